#include "platform/ui/ProgramLook.h"

#include "platform/ui/SvgIcon.h"

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QScreen>
#include <QWidget>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

// The program speaks Chinese whatever the desktop's language is.
void loadQtTranslation(QApplication& app)
{
    auto* translator = new QTranslator(&app);
    if (translator->load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
    else
        delete translator;
}

// A desktop whose fonts lack CJK glyphs would otherwise show boxes or whatever font
// fontconfig happens to pick per character.
void preferNotoCjk()
{
    const QString sans = QStringLiteral("Noto Sans CJK SC");
    for (const QString& family : {QApplication::font().family(), QStringLiteral("Sans Serif"),
                                  QStringLiteral("sans-serif")})
        QFont::insertSubstitution(family, sans);
    // Printed pages name the fonts of the reports they imitate.
    for (const QString& family : {QStringLiteral("SimSun"), QStringLiteral("宋体")})
        QFont::insertSubstitution(family, QStringLiteral("Noto Serif CJK SC"));
    QFont::insertSubstitution(QStringLiteral("SimHei"), sans);
}

// Windows are designed for a large screen; on a small one (1366 x 768) each is made to fit,
// title bar included, the first time it is shown.
class FitOnScreen final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Show || !watched->isWidgetType()) return false;
        auto* w = static_cast<QWidget*>(watched);
        if (!w->isWindow() || w->property(kFitted).toBool() || w->isMaximized() || w->isFullScreen()) return false;
        const Qt::WindowType type = w->windowType();
        if (type != Qt::Window && type != Qt::Dialog) return false;
        w->setProperty(kFitted, true);
        QScreen* screen = w->screen();
        if (!screen) return false;
        // The frame is not known before the window manager has drawn it once.
        const QMargins frame(4, 32, 4, 4);
        const QRect area = screen->availableGeometry().marginsRemoved(frame);
        QRect target = w->geometry();
        target.setSize(target.size().boundedTo(area.size()).expandedTo(w->minimumSize()));
        if (target.right() > area.right()) target.moveRight(area.right());
        if (target.bottom() > area.bottom()) target.moveBottom(area.bottom());
        if (target.left() < area.left()) target.moveLeft(area.left());
        if (target.top() < area.top()) target.moveTop(area.top());
        if (target != w->geometry()) w->setGeometry(target);
        return false;
    }

private:
    static constexpr const char* kFitted = "lumoraFittedOnScreen";
};

}  // namespace

void setUpProgramLook(QApplication& app)
{
    loadQtTranslation(app);
    preferNotoCjk();
    QApplication::setWindowIcon(svgIcon(QStringLiteral(":/icons/lumora.svg"), {16, 24, 32, 48, 64, 128, 256}));
    // Ties the windows to the menu entry (task bars, Wayland).
    QApplication::setDesktopFileName(QStringLiteral("lumora"));
    app.installEventFilter(new FitOnScreen(&app));
}
