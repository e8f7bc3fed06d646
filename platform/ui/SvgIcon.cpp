#include "platform/ui/SvgIcon.h"

#include <QPainter>
#include <QSvgRenderer>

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
    QIcon icon;
    for (int size : sizes) {
        const QPixmap pm = svgPixmap(file, size);
        if (!pm.isNull()) icon.addPixmap(pm);
    }
    return icon;
}
