#include "platform/ui/SvgIcon.h"

#include <QApplication>
#include <QFile>
#include <QIconEngine>
#include <QPainter>
#include <QPixmapCache>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>

namespace {

// Each picture at each size is drawn once and kept in the program's pixmap cache: every
// window that shows it afterwards takes the same pixmap.
QPixmap drawnOnce(const QString& file, int size)
{
    const QString key = QStringLiteral("lumora-svg:%1@%2").arg(file).arg(size);
    QPixmap pm;
    if (QPixmapCache::find(key, &pm)) return pm;
    pm = svgPixmap(file, size);
    if (!pm.isNull()) QPixmapCache::insert(key, pm);
    return pm;
}

// Draws the picture only at a size something actually shows, when it first shows it: a
// window with dozens of commands draws the few on its tool bar instead of every command
// at every size while it is being built.
class SvgIconEngine final : public QIconEngine {
public:
    SvgIconEngine(QString file, QList<int> sizes) : file_(std::move(file)), sizes_(std::move(sizes)) {}

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override
    {
        const QPixmap pm = drawnOnce(file_, qMax(1, qMin(size.width(), size.height())));
        if (mode == QIcon::Normal || mode == QIcon::Active || pm.isNull()) return pm;
        // Greyed and selected looks as the style makes them for any icon.
        const auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
        if (!app) return pm;
        QStyleOption option;
        option.palette = QApplication::palette();
        return QApplication::style()->generatedIconPixmap(mode, pm, &option);
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        QPixmap pm = pixmap(rect.size() * ratio, mode, state);
        pm.setDevicePixelRatio(ratio);
        painter->drawPixmap(rect, pm);
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        const int side = qMin(size.width(), size.height());
        return {side, side};
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> sizes;
        for (int size : sizes_) sizes << QSize(size, size);
        return sizes;
    }

    bool isNull() override { return !QFile::exists(file_); }
    QString key() const override { return QStringLiteral("LumoraSvg"); }
    QIconEngine* clone() const override { return new SvgIconEngine(*this); }

private:
    QString file_;
    QList<int> sizes_;
};

}  // namespace

QPixmap svgPixmap(const QString& file, int size)
{
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QSvgRenderer renderer(file);
    if (!renderer.isValid()) return {};
    QPainter p(&pm);
    renderer.render(&p);
    return pm;
}

QIcon svgIcon(const QString& file, const QList<int>& sizes)
{
    return QIcon(new SvgIconEngine(file, sizes));
}
