#include "ProgramLook.h"

#include "SvgIcon.h"

#include <QApplication>
#include <QFont>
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

}  // namespace

void setUpProgramLook(QApplication& app)
{
    loadQtTranslation(app);
    preferNotoCjk();
    QApplication::setWindowIcon(svgIcon(QStringLiteral(":/icons/lumora.svg"), {16, 24, 32, 48, 64, 128, 256}));
    // Ties the windows to the menu entry (task bars, Wayland).
    QApplication::setDesktopFileName(QStringLiteral("lumora"));
}
