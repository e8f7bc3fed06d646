#pragma once

#include <QIcon>
#include <QList>
#include <QPixmap>

// An icon from an SVG file (the pictures ship as SVG in the program's resources, so a
// designer changes them without touching code), drawn sharp at the size it is shown at,
// when it is first shown. The sizes are those it offers where a size is chosen from a
// list (a window's icon). Drawn here rather than through Qt's SVG icon plug-in, which a
// bare system may lack.
QIcon svgIcon(const QString& file, const QList<int>& sizes = {16, 24, 32, 48});
QPixmap svgPixmap(const QString& file, int size);
