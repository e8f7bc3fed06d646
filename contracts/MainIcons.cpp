/*
 * Draws every command picture of the main window with QPainter, so no image files are needed.
 * Shapes are laid out in a 24-unit grid. Small helpers (sheet, ruled lines, badge, figure, arrow)
 * are combined inside one switch over the icon kind. render paints a transparent square pixmap and
 * scales the painter by size/24, so the same strokes fit any pixel size. mainIcon gathers several
 * such renditions into one QIcon. productMark and productIcon do the same for the program's own
 * mark, on a 64-unit grid.
 */
#include "MainIcons.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <cmath>

namespace {

// Drawn on a 24 x 24 grid and scaled.
const QColor kInk(0x3b, 0x4a, 0x5c);
const QColor kPaper(0xfd, 0xfd, 0xfb);
const QColor kBlue(0x2f, 0x6f, 0xc4);
const QColor kGreen(0x2e, 0x9d, 0x4f);
const QColor kRed(0xd2, 0x3f, 0x31);
const QColor kOrange(0xe8, 0x8a, 0x1a);
const QColor kGold(0xf2, 0xb7, 0x22);

// Round caps and joins soften short strokes and corners. The width is in grid units and shrinks or
// grows with the painter's scale: 1.4 becomes about 0.93 px on a 16 px icon.
QPen pen(const QColor& c, qreal w = 1.4)
{
    return QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// A sheet with its top-right corner cut off by 4 units. The two extra lines draw the fold crease.
// With the defaults the sheet runs from (4,2) to (18,21).
void page(QPainter& p, qreal x = 4, qreal y = 2, qreal w = 14, qreal h = 19)
{
    QPainterPath path;
    path.moveTo(x, y);
    path.lineTo(x + w - 4, y);
    path.lineTo(x + w, y + 4);
    path.lineTo(x + w, y + h);
    path.lineTo(x, y + h);
    path.closeSubpath();
    p.setPen(pen(kInk, 1.2));
    p.setBrush(kPaper);
    p.drawPath(path);
    p.drawLine(QPointF(x + w - 4, y), QPointF(x + w - 4, y + 4));
    p.drawLine(QPointF(x + w - 4, y + 4), QPointF(x + w, y + 4));
}

void pageLines(QPainter& p, qreal x = 7, qreal y = 8, int n = 4, qreal w = 8)
{
    p.setPen(pen(QColor(0x9a, 0xa7, 0xb6), 1.1));
    for (int i = 0; i < n; ++i) p.drawLine(QPointF(x, y + i * 3), QPointF(x + w, y + i * 3));
}

// The white outline sets the disc apart from the sheet it overlaps. By default it sits on the
// sheet's lower right: centre (17,17), radius 5.5, reaching 22.5.
void badge(QPainter& p, const QColor& c, qreal cx = 17, qreal cy = 17, qreal r = 5.5)
{
    p.setPen(pen(Qt::white, 1.2));
    p.setBrush(c);
    p.drawEllipse(QPointF(cx, cy), r, r);
}

// Draws a head circle and a shoulder shape closed from one cubic curve. scale multiplies every
// offset, so at scale 1 the figure spans top to top+17 and 14 units across cx.
void person(QPainter& p, qreal cx, qreal top, qreal scale, const QColor& c)
{
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawEllipse(QPointF(cx, top + 4 * scale), 3.6 * scale, 3.6 * scale);
    QPainterPath body;
    body.moveTo(cx - 7 * scale, top + 17 * scale);
    body.cubicTo(cx - 7 * scale, top + 10 * scale, cx + 7 * scale, top + 10 * scale, cx + 7 * scale, top + 17 * scale);
    body.closeSubpath();
    p.drawPath(body);
}

// The head is two strokes 4.2 long, turned ±0.6 rad from the reversed direction. atan2 lets any
// direction work. For (4,8)→(19,8) the angle is 0 and the barbs end near (15.5, 5.6) and (15.5,
// 10.4).
void arrow(QPainter& p, QPointF from, QPointF to, const QColor& c, qreal w = 2.2)
{
    p.setPen(pen(c, w));
    p.drawLine(from, to);
    const qreal angle = std::atan2(to.y() - from.y(), to.x() - from.x());
    const qreal head = 4.2;
    for (qreal side : {-0.6, 0.6})
        p.drawLine(to, to - QPointF(std::cos(angle + side) * head, std::sin(angle + side) * head));
}

// Each case draws in absolute grid coordinates. Pen and brush carry over from the helpers it
// calls, so a case sets its own pen and brush before its strokes. None draws nothing.
void draw(QPainter& p, MainIcon kind)
{
    switch (kind) {
    case MainIcon::None: break;
    case MainIcon::Add:
        page(p);
        pageLines(p, 7, 8, 2, 6);
        // The plus is two white strokes 6 units long, crossing at the badge centre (17,17).
        badge(p, kGreen);
        p.setPen(pen(Qt::white, 1.8));
        p.drawLine(QPointF(14, 17), QPointF(20, 17));
        p.drawLine(QPointF(17, 14), QPointF(17, 20));
        break;
    case MainIcon::Edit: {
        page(p);
        pageLines(p, 7, 8, 3, 6);
        // The pencil is drawn upright in local coordinates, then turned 45° about (16,15). The
        // body ends at y 4, where the tip begins, and the tip comes to a point at y 8. restore
        // drops the transform.
        p.save();
        p.translate(16, 15);
        p.rotate(45);
        p.setPen(pen(kInk, 1));
        p.setBrush(kOrange);
        p.drawRect(QRectF(-2, -9, 4, 13));
        p.setBrush(QColor(0xf3, 0xd9, 0xb1));
        QPolygonF tip{QPointF(-2, 4), QPointF(2, 4), QPointF(0, 8)};
        p.drawPolygon(tip);
        p.restore();
        break;
    }
    case MainIcon::Delete:
        page(p);
        pageLines(p, 7, 8, 3, 6);
        badge(p, kRed);
        p.setPen(pen(Qt::white, 1.8));
        p.drawLine(QPointF(14.8, 14.8), QPointF(19.2, 19.2));
        p.drawLine(QPointF(19.2, 14.8), QPointF(14.8, 19.2));
        break;
    case MainIcon::Copy:
        // The second sheet is drawn later, so it covers part of the first. The lines go on the
        // front sheet only.
        page(p, 3, 2, 12, 16);
        page(p, 9, 6, 12, 16);
        pageLines(p, 11.5, 12, 3, 6);
        break;
    case MainIcon::Client:
        person(p, 12, 2, 1.15, kBlue);
        break;
    case MainIcon::Users:
        // The lighter figure behind is drawn first so the front figure covers it.
        person(p, 15.5, 3, 0.95, QColor(0x7d, 0xa4, 0xdb));
        person(p, 9, 4, 1.05, kBlue);
        break;
    case MainIcon::Money: {
        // A gold coin with a Y of three strokes crossed by two bars.
        p.setPen(pen(QColor(0xb7, 0x83, 0x0b), 1.3));
        p.setBrush(kGold);
        p.drawEllipse(QPointF(12, 12), 9.5, 9.5);
        p.setPen(pen(QColor(0x7a, 0x52, 0x00), 1.7));
        p.drawLine(QPointF(8.5, 6.5), QPointF(12, 11));
        p.drawLine(QPointF(15.5, 6.5), QPointF(12, 11));
        p.drawLine(QPointF(12, 11), QPointF(12, 18));
        p.drawLine(QPointF(8.5, 12), QPointF(15.5, 12));
        p.drawLine(QPointF(8.5, 15), QPointF(15.5, 15));
        break;
    }
    case MainIcon::Execute: {
        // A clipboard with its clip at the top and three rows 4 units apart (y 10, 14, 18), each a
        // green check mark followed by a grey line.
        p.setPen(pen(kInk, 1.2));
        p.setBrush(kPaper);
        p.drawRoundedRect(QRectF(4, 3, 16, 19), 2, 2);
        p.setBrush(QColor(0xa8, 0xb4, 0xc2));
        p.drawRoundedRect(QRectF(8, 1.5, 8, 4), 1.5, 1.5);
        p.setPen(pen(kGreen, 1.8));
        for (int i = 0; i < 3; ++i) {
            const qreal y = 10 + i * 4;
            p.drawLine(QPointF(7, y), QPointF(8.5, y + 1.5));
            p.drawLine(QPointF(8.5, y + 1.5), QPointF(11, y - 1.2));
        }
        p.setPen(pen(QColor(0x9a, 0xa7, 0xb6), 1.1));
        for (int i = 0; i < 3; ++i) p.drawLine(QPointF(13, 10.2 + i * 4), QPointF(17, 10.2 + i * 4));
        break;
    }
    case MainIcon::Change:
        arrow(p, QPointF(4, 8), QPointF(19, 8), kOrange);
        arrow(p, QPointF(20, 16), QPointF(5, 16), kBlue);
        break;
    case MainIcon::Attach: {
        page(p, 3, 3, 13, 18);
        pageLines(p, 6, 9, 3, 6);
        QPainterPath clip;
        clip.moveTo(15, 19);
        clip.lineTo(15, 6);
        clip.arcTo(QRectF(15, 2, 5, 5), 180, -180);
        clip.lineTo(20, 17);
        clip.arcTo(QRectF(13, 14, 7, 7), 0, -180);
        clip.lineTo(13, 8);
        p.setPen(pen(QColor(0x6b, 0x7b, 0x8c), 1.5));
        // With no brush the open clip path is only stroked. A brush would fill it as if it were
        // closed.
        p.setBrush(Qt::NoBrush);
        p.drawPath(clip);
        break;
    }
    case MainIcon::Approve:
        p.setPen(pen(QColor(0x1f, 0x7a, 0x3a), 1.2));
        p.setBrush(kGreen);
        p.drawEllipse(QPointF(12, 12), 9.5, 9.5);
        p.setPen(pen(Qt::white, 2.4));
        p.drawLine(QPointF(7.5, 12.5), QPointF(10.8, 15.8));
        p.drawLine(QPointF(10.8, 15.8), QPointF(16.8, 8.5));
        break;
    case MainIcon::Remind: {
        // The bell outline is three cubics closed at the rim. A small circle below at (12,19) and
        // a short stem above complete it.
        QPainterPath bell;
        bell.moveTo(5, 17);
        bell.cubicTo(7, 15, 6.5, 12, 7, 9);
        bell.cubicTo(7.5, 5, 16.5, 5, 17, 9);
        bell.cubicTo(17.5, 12, 17, 15, 19, 17);
        bell.closeSubpath();
        p.setPen(pen(QColor(0xb7, 0x83, 0x0b), 1.2));
        p.setBrush(kGold);
        p.drawPath(bell);
        p.drawEllipse(QPointF(12, 19), 2, 2);
        p.drawLine(QPointF(12, 3), QPointF(12, 5));
        break;
    }
    case MainIcon::Close: {
        p.setPen(pen(kRed, 2.4));
        p.setBrush(Qt::NoBrush);
        // Angles are in sixteenths of a degree. The arc starts at 120° and spans 300°, ending at
        // 60°, so it leaves a 60° gap at the top where the vertical stroke stands.
        p.drawArc(QRectF(4, 4.5, 16, 16), 120 * 16, 300 * 16);
        p.drawLine(QPointF(12, 2.5), QPointF(12, 11));
        break;
    }
    case MainIcon::Login:
        person(p, 10, 2, 1.0, kBlue);
        p.setPen(pen(kGreen, 2));
        p.setBrush(Qt::NoBrush);
        // An arc from 30° spanning 270° around (17,17). The two short strokes meeting at
        // (21.4,12.2) form the arrowhead at its open end.
        p.drawArc(QRectF(12.5, 12.5, 9, 9), 30 * 16, 270 * 16);
        p.drawLine(QPointF(21.4, 12.2), QPointF(20.9, 15.3));
        p.drawLine(QPointF(21.4, 12.2), QPointF(18.2, 12.6));
        break;
    // Three bars shortening from 8 to 6 to 4 units beside a downward arrow.
    case MainIcon::Sort:
        p.setPen(pen(kInk, 1.8));
        p.drawLine(QPointF(4, 6), QPointF(12, 6));
        p.drawLine(QPointF(4, 11), QPointF(10, 11));
        p.drawLine(QPointF(4, 16), QPointF(8, 16));
        arrow(p, QPointF(17, 4), QPointF(17, 20), kBlue, 2);
        break;
    case MainIcon::Export:
        // Export puts the sheet on the left with the arrow leaving it to the right. Import below
        // mirrors this, with the arrow entering the sheet from the left.
        page(p, 3, 2, 13, 19);
        pageLines(p, 6, 8, 4, 6);
        arrow(p, QPointF(11, 15), QPointF(21, 15), kGreen, 2.2);
        break;
    case MainIcon::Import:
        page(p, 8, 2, 13, 19);
        pageLines(p, 11, 8, 4, 6);
        arrow(p, QPointF(2, 15), QPointF(12, 15), kBlue, 2.2);
        break;
    case MainIcon::Rename: {
        p.setPen(pen(kInk, 1.2));
        p.setBrush(kPaper);
        // A text box with a letter and a cursor bar. The font's pixel size of 10 is in grid units,
        // so the letter scales with the painter.
        p.drawRoundedRect(QRectF(2, 6, 20, 12), 2, 2);
        QFont f;
        f.setPixelSize(10);
        f.setBold(true);
        p.setFont(f);
        p.setPen(kBlue);
        p.drawText(QRectF(3, 6, 12, 12), Qt::AlignCenter, QStringLiteral("A"));
        p.setPen(pen(kInk, 1.4));
        p.drawLine(QPointF(16, 8), QPointF(16, 16));
        break;
    }
    case MainIcon::Columns:
        // A header band and two dividers 6 units apart make three columns.
        p.setPen(pen(kInk, 1.2));
        p.setBrush(kPaper);
        p.drawRect(QRectF(3, 4, 18, 16));
        p.setBrush(QColor(0xc9, 0xdb, 0xf2));
        p.drawRect(QRectF(3, 4, 18, 4));
        p.drawLine(QPointF(9, 4), QPointF(9, 20));
        p.drawLine(QPointF(15, 4), QPointF(15, 20));
        break;
    case MainIcon::SaveGrid:
        // The pale rectangle at the top and the larger one at the bottom sit inside the blue
        // rounded square.
        p.setPen(pen(QColor(0x1f, 0x4f, 0x8f), 1.2));
        p.setBrush(kBlue);
        p.drawRoundedRect(QRectF(3, 3, 18, 18), 2, 2);
        p.setBrush(kPaper);
        p.drawRect(QRectF(7, 3, 10, 6));
        p.setBrush(QColor(0xdd, 0xe6, 0xf2));
        p.drawRect(QRectF(6, 13, 12, 8));
        break;
    case MainIcon::Report:
        page(p);
        pageLines(p, 7, 8, 4, 8);
        // A short blue mark below the ruled lines of the sheet.
        p.setPen(Qt::NoPen);
        p.setBrush(kBlue);
        p.drawRect(QRectF(7, 18, 3, 1.5));
        break;
    case MainIcon::Password: {
        // A key: the bow with a white hole, a shaft to x 21, and two teeth of unequal length.
        p.setPen(pen(QColor(0xb7, 0x83, 0x0b), 1.3));
        p.setBrush(kGold);
        p.drawEllipse(QPointF(8, 12), 5, 5);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(7, 12), 1.6, 1.6);
        p.setPen(pen(QColor(0xb7, 0x83, 0x0b), 2.4));
        p.drawLine(QPointF(13, 12), QPointF(21, 12));
        p.drawLine(QPointF(19, 12), QPointF(19, 16));
        p.drawLine(QPointF(16.5, 12), QPointF(16.5, 15));
        break;
    }
    case MainIcon::Chart:
        // Three bars standing on y 20, 8, 14 and 11 units tall, above a baseline at y 21.
        p.setPen(pen(kInk, 1.3));
        p.drawLine(QPointF(3, 21), QPointF(21, 21));
        p.setPen(Qt::NoPen);
        p.setBrush(kBlue);
        p.drawRect(QRectF(5, 12, 3.5, 8));
        p.setBrush(kGreen);
        p.drawRect(QRectF(10.5, 6, 3.5, 14));
        p.setBrush(kOrange);
        p.drawRect(QRectF(16, 9, 3.5, 11));
        break;
    case MainIcon::Backup: {
        p.setPen(pen(QColor(0x1f, 0x4f, 0x8f), 1.2));
        p.setBrush(QColor(0x6d, 0x9b, 0xd8));
        // A cylinder. The pen-less rectangle covers the upper half of the bottom ellipse so only
        // its lower curve shows. The side lines are then redrawn because that cover hid them. The
        // lighter top ellipse is drawn last.
        p.drawRect(QRectF(5, 6, 14, 13));
        p.drawEllipse(QRectF(5, 16, 14, 5));
        p.setPen(Qt::NoPen);
        p.drawRect(QRectF(5.6, 15, 12.8, 3.5));
        p.setPen(pen(QColor(0x1f, 0x4f, 0x8f), 1.2));
        p.drawLine(QPointF(5, 6), QPointF(5, 18.5));
        p.drawLine(QPointF(19, 6), QPointF(19, 18.5));
        p.setBrush(QColor(0xa9, 0xc7, 0xee));
        p.drawEllipse(QRectF(5, 3.5, 14, 5));
        break;
    }
    case MainIcon::Connect:
        // A globe: a circle, one meridian ellipse, the equator and two parallels.
        p.setPen(pen(kBlue, 1.3));
        p.setBrush(QColor(0xe3, 0xee, 0xfb));
        p.drawEllipse(QPointF(12, 12), 9.5, 9.5);
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(12, 12), 4.2, 9.5);
        p.drawLine(QPointF(2.5, 12), QPointF(21.5, 12));
        p.drawLine(QPointF(4, 7), QPointF(20, 7));
        p.drawLine(QPointF(4, 17), QPointF(20, 17));
        break;
    case MainIcon::Company:
        p.setPen(pen(kInk, 1.2));
        p.setBrush(QColor(0xc9, 0xdb, 0xf2));
        p.drawRect(QRectF(4, 4, 11, 17));
        p.setBrush(QColor(0xe3, 0xee, 0xfb));
        p.drawRect(QRectF(15, 10, 6, 11));
        p.setPen(Qt::NoPen);
        p.setBrush(kBlue);
        // Windows in 4 rows and 2 columns, 4 units apart across and 3.5 units down.
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 2; ++c) p.drawRect(QRectF(6.3 + c * 4, 6.5 + r * 3.5, 2.2, 2));
        break;
    case MainIcon::Settings: {
        p.setPen(pen(kInk, 1.2));
        p.setBrush(QColor(0xa8, 0xb4, 0xc2));
        p.save();
        p.translate(12, 12);
        // Each pass draws a tooth at the top and turns 45°, so eight teeth go round the full
        // circle. The body and hole drawn afterwards cover the teeth's inner ends. restore undoes
        // the translation and the turns.
        for (int i = 0; i < 8; ++i) {
            p.drawRect(QRectF(-1.8, -10, 3.6, 4));
            p.rotate(45);
        }
        p.drawEllipse(QPointF(0, 0), 7, 7);
        p.setBrush(kPaper);
        p.drawEllipse(QPointF(0, 0), 2.6, 2.6);
        p.restore();
        break;
    }
    case MainIcon::Picture: {
        p.setPen(pen(kInk, 1.2));
        p.setBrush(kPaper);
        p.drawRoundedRect(QRectF(2.5, 4.5, 19, 15), 1.5, 1.5);
        p.setPen(Qt::NoPen);
        p.setBrush(kGold);
        p.drawEllipse(QPointF(16.5, 9), 2, 2);
        // Sun first, then the green hills over the lower frame.
        QPainterPath hills;
        hills.moveTo(4, 18);
        hills.lineTo(9, 11);
        hills.lineTo(13, 15.5);
        hills.lineTo(15.5, 13);
        hills.lineTo(20, 18);
        hills.closeSubpath();
        p.setBrush(kGreen);
        p.drawPath(hills);
        break;
    }
    case MainIcon::Tree: {
        p.setPen(pen(kInk, 1.2));
        // The connectors are drawn before the boxes so the boxes cover their ends.
        p.drawLine(QPointF(6, 7), QPointF(6, 18));
        p.drawLine(QPointF(6, 12), QPointF(12, 12));
        p.drawLine(QPointF(6, 18), QPointF(12, 18));
        p.setBrush(kGold);
        p.drawRoundedRect(QRectF(2.5, 2.5, 8, 5), 1, 1);
        p.setBrush(QColor(0xc9, 0xdb, 0xf2));
        p.drawRoundedRect(QRectF(12, 9.5, 9, 5), 1, 1);
        p.drawRoundedRect(QRectF(12, 15.5, 9, 5), 1, 1);
        break;
    }
    case MainIcon::Customize:
        p.setPen(pen(kInk, 1.4));
        // Three tracks 6 units apart, each with a knob at a different position.
        for (int i = 0; i < 3; ++i) p.drawLine(QPointF(4, 6 + i * 6), QPointF(20, 6 + i * 6));
        p.setBrush(kBlue);
        p.setPen(pen(Qt::white, 1.2));
        p.drawEllipse(QPointF(15, 6), 2.8, 2.8);
        p.drawEllipse(QPointF(8, 12), 2.8, 2.8);
        p.drawEllipse(QPointF(13, 18), 2.8, 2.8);
        break;
    case MainIcon::Clean: {
        p.save();
        p.translate(12, 12);
        // The broom is drawn straight in local coordinates and tilted 35° about the centre: a
        // handle above, a trapezoid of bristles below.
        p.rotate(35);
        p.setPen(pen(QColor(0x8a, 0x5a, 0x1e), 1.6));
        p.drawLine(QPointF(0, -11), QPointF(0, 1));
        p.setPen(pen(QColor(0xb7, 0x83, 0x0b), 1.1));
        p.setBrush(kGold);
        QPolygonF brush{QPointF(-4.5, 1), QPointF(4.5, 1), QPointF(6, 10), QPointF(-6, 10)};
        p.drawPolygon(brush);
        p.restore();
        break;
    }
    case MainIcon::Compress:
        p.setPen(pen(QColor(0x1f, 0x4f, 0x8f), 1.2));
        p.setBrush(QColor(0x6d, 0x9b, 0xd8));
        p.drawRoundedRect(QRectF(6, 8, 12, 8), 1.5, 1.5);
        // Two arrows pointing at the box from above and below.
        arrow(p, QPointF(12, 1.5), QPointF(12, 7), kGreen, 2);
        arrow(p, QPointF(12, 22.5), QPointF(12, 17), kGreen, 2);
        break;
    case MainIcon::Calculator:
        p.setPen(pen(kInk, 1.2));
        p.setBrush(QColor(0xdd, 0xe3, 0xea));
        p.drawRoundedRect(QRectF(4.5, 2, 15, 20), 2, 2);
        p.setBrush(QColor(0xc8, 0xe6, 0xc9));
        p.drawRect(QRectF(7, 4.5, 10, 4));
        p.setPen(Qt::NoPen);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) {
                // A 3 x 3 key grid; only the bottom-right key is orange.
                p.setBrush(r == 2 && c == 2 ? kOrange : kInk);
                p.drawRect(QRectF(7 + c * 3.7, 10.8 + r * 3.6, 2.4, 2.2));
            }
        break;
    case MainIcon::Notepad:
        page(p, 4, 3, 15, 19);
        pageLines(p, 7, 9, 4, 9);
        p.setPen(pen(kBlue, 1.6));
        // Four short blue strokes across the top edge of the sheet.
        for (int i = 0; i < 4; ++i) p.drawLine(QPointF(6.5 + i * 3.3, 1.5), QPointF(6.5 + i * 3.3, 4.5));
        break;
    case MainIcon::Help:
    case MainIcon::About: {
        p.setPen(pen(QColor(0x1f, 0x4f, 0x8f), 1.2));
        // Help and About share the drawing. kind picks the fill and the glyph.
        p.setBrush(kind == MainIcon::Help ? kBlue : kGreen);
        p.drawEllipse(QPointF(12, 12), 9.5, 9.5);
        QFont f;
        f.setPixelSize(14);
        f.setBold(true);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(QRectF(2.5, 2.5, 19, 19), Qt::AlignCenter,
                   kind == MainIcon::Help ? QStringLiteral("?") : QStringLiteral("i"));
        break;
    }
    case MainIcon::Website:
        p.setPen(pen(kInk, 1.2));
        p.setBrush(kPaper);
        p.drawRoundedRect(QRectF(2.5, 3.5, 19, 16), 1.5, 1.5);
        p.setBrush(QColor(0xc9, 0xdb, 0xf2));
        p.drawRect(QRectF(2.5, 3.5, 19, 4));
        p.setPen(pen(kBlue, 1.1));
        p.setBrush(Qt::NoBrush);
        // A globe of one circle, one meridian and one line, inside a window with a title band.
        p.drawEllipse(QPointF(12, 13.5), 4.5, 4.5);
        p.drawEllipse(QPointF(12, 13.5), 2, 4.5);
        p.drawLine(QPointF(7.5, 13.5), QPointF(16.5, 13.5));
        break;
    }
}

QPixmap render(MainIcon kind, int size)
{
    QPixmap pm(size, size);
    // The pixmap is filled transparent first, so areas left unpainted stay see-through. The scale
    // maps the grid onto the size: 16/24 ≈ 0.67 at 16 px, 2 at 48 px.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.scale(size / 24.0, size / 24.0);
    draw(p, kind);
    return pm;
}

}  // namespace

QIcon mainIcon(MainIcon kind)
{
    // None gives a null icon without rendering anything.
    if (kind == MainIcon::None) return {};
    QIcon icon;
    // Four sizes let QIcon pick the closest rendition for each place it is shown.
    for (int size : {16, 24, 32, 48}) icon.addPixmap(render(kind, size));
    return icon;
}

QPixmap productMark(int size)
{
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // A vertical gradient over the rounded square; the corner radius is 18% of size.
    QLinearGradient fill(0, 0, 0, size);
    fill.setColorAt(0, QColor(0x3f, 0x86, 0xdc));
    fill.setColorAt(1, QColor(0x1f, 0x4f, 0x8f));
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(0, 0, size, size), size * 0.18, size * 0.18);
    // s maps a 64-unit grid onto size. At 16 px s is 0.25, so the sheet sits at (4,2.5) and is 8 x
    // 11 px.
    const qreal s = size / 64.0;
    p.setBrush(kPaper);
    p.drawRoundedRect(QRectF(16 * s, 10 * s, 32 * s, 44 * s), 3 * s, 3 * s);
    p.setPen(QPen(QColor(0x9a, 0xa7, 0xb6), 2.2 * s, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 4; ++i) p.drawLine(QPointF(22 * s, (20 + i * 7) * s), QPointF(42 * s, (20 + i * 7) * s));
    p.setPen(Qt::NoPen);
    p.setBrush(kRed);
    p.drawEllipse(QPointF(40 * s, 46 * s), 6 * s, 6 * s);
    return pm;
}

QIcon productIcon()
{
    QIcon icon;
    // Six sizes, up to 128 px.
    for (int size : {16, 24, 32, 48, 64, 128}) icon.addPixmap(productMark(size));
    return icon;
}
