#include "platform/ui/FormPlacement.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {

QWidget* mainWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->inherits("QMainWindow") && w->isVisible()) return w;
    return nullptr;
}

}  // namespace

void DispFormPos(QWidget* form, int mode)
{
    if (!form) return;
    QWidget* main = mainWindow();
    QWidget* anchor = mode == 1 ? QApplication::activeWindow() : main;
    if (anchor == form) anchor = main;
    QScreen* screen = anchor ? anchor->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();

    // A dialog nobody has sized yet still carries Qt's placeholder size; it takes its
    // layout's size when shown. Take that size now to place it, and leave it unsized so
    // that showing it sizes it again by its content then.
    if (!form->testAttribute(Qt::WA_Resized)) {
        form->adjustSize();
        form->setAttribute(Qt::WA_Resized, false);
    }
    QSize size = form->size();
    if (size.width() > area.width() || size.height() > area.height()) {
        size = size.boundedTo(area.size());
        form->resize(size);
    }

    QPoint centre = area.center();
    if (mode != 0 && anchor) centre = anchor->frameGeometry().center();
    QRect target(QPoint(0, 0), size);
    target.moveCenter(centre);
    if (target.right() > area.right()) target.moveRight(area.right());
    if (target.bottom() > area.bottom()) target.moveBottom(area.bottom());
    if (target.left() < area.left()) target.moveLeft(area.left());
    if (target.top() < area.top()) target.moveTop(area.top());
    form->move(target.topLeft());
}
