/*
 * Builds the start-up window: a fixed 480×280 frameless, always-on-top widget, centred on the
 * primary screen, with one status label pushed to the bottom by a stretch. The background is
 * painted by hand. setStatus changes the label and redraws it at once, and paintEvent draws a
 * gradient, slanted lines, the application title and version, and a frame.
 */
#include "app/uFrmSplash.h"

#include "app/PubUnit.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

TfrmSplash::TfrmSplash(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("frmSplash"));
    setFixedSize(480, 280);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(28, 28, 28, 20);
    layout->addStretch();
    Label1 = new QLabel(QStringLiteral("系统正在启动，请稍候 ....."), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setStyleSheet(QStringLiteral("color: white; font-size: 13px;"));
    layout->addWidget(Label1);
    // Without a primary screen the window keeps its default position.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect r(QPoint(0, 0), size());
        r.moveCenter(screen->availableGeometry().center());
        move(r.topLeft());
    }
}

void TfrmSplash::setStatus(const QString& text)
{
    Label1->setText(text);
    // repaint() redraws the label straight away rather than waiting for the event loop.
    Label1->repaint();
}

QString TfrmSplash::status() const
{
    return Label1->text();
}

void TfrmSplash::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QLinearGradient g(0, 0, width(), height());
    g.setColorAt(0, QColor(24, 74, 140));
    g.setColorAt(1, QColor(12, 36, 78));
    p.fillRect(rect(), g);
    p.setPen(QColor(255, 255, 255, 40));
    // Six faint lines, 30 pixels apart, slant down to the right; on the 480-wide window the first
    // runs from x=300 at the top to x=420 at the bottom.
    for (int i = 0; i < 6; ++i) p.drawLine(width() - 180 + i * 30, 0, width() - 60 + i * 30, height());
    p.setPen(Qt::white);
    QFont title = font();
    title.setPointSize(22);
    title.setBold(true);
    p.setFont(title);
    p.drawText(QRect(28, 60, width() - 56, 50), Qt::AlignLeft | Qt::AlignVCenter, AppTitle.trimmed());
    QFont sub = font();
    sub.setPointSize(11);
    p.setFont(sub);
    p.setPen(QColor(200, 220, 255));
    p.drawText(QRect(30, 112, width() - 56, 30), Qt::AlignLeft | Qt::AlignVCenter, AppVersion.trimmed());
    p.setPen(QColor(255, 255, 255, 90));
    // The adjustment by -1 keeps the right and bottom edges of the frame inside the widget.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}
