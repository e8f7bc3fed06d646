/*
 * Holds two groups of controls in a grid and puts the second group either beside the first at cell
 * (0,1) or under it at (1,0). Each resize compares the new width with the room a single row needs.
 * The group is moved only when that choice flips, and minimumSizeHint then reports the matching
 * height.
 */
#include "app/widgets/WrappingBar.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QResizeEvent>

WrappingBar::WrappingBar(QWidget* parent) : QWidget(parent)
{
    grid_ = new QGridLayout(this);
    grid_->setContentsMargins(0, 0, 0, 0);
    grid_->setSpacing(4);
    first_ = new QWidget(this);
    second_ = new QWidget(this);
    firstRow_ = new QHBoxLayout(first_);
    secondRow_ = new QHBoxLayout(second_);
    for (QHBoxLayout* row : {firstRow_, secondRow_}) {
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(6);
    }
    grid_->addWidget(first_, 0, 0);
    place(false);
}

QSize WrappingBar::minimumSizeHint() const
{
    // Narrow enough for the wider group alone: below that the bar wraps, never overlaps.
    const QSize a = first_->minimumSizeHint();
    const QSize b = second_->minimumSizeHint();
    return {qMax(a.width(), b.width()), wrapped_ ? a.height() + b.height() + grid_->verticalSpacing()
                                                 : qMax(a.height(), b.height())};
}

void WrappingBar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A single row needs the first group at its preferred width plus the second at its minimum.
    // For example, 300 + 4 + 200 = 504, so a width of 500 wraps.
    const int oneRow = first_->sizeHint().width() + grid_->horizontalSpacing() + second_->minimumSizeHint().width();
    const bool wrap = event->size().width() < oneRow;
    if (wrap != wrapped_) place(wrap);
}

void WrappingBar::place(bool wrapped)
{
    wrapped_ = wrapped;
    grid_->removeWidget(second_);
    if (wrapped) {
        grid_->addWidget(second_, 1, 0);
        grid_->setColumnStretch(1, 0);
    } else {
        grid_->addWidget(second_, 0, 1);
    }
    grid_->setColumnStretch(0, 1);
    // The minimum height has changed, so the parent layout is asked to query minimumSizeHint
    // again.
    updateGeometry();
}
