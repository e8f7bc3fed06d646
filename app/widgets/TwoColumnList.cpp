/*
 * Lays the items out left to right, wrapping into two equal columns, and recomputes the cell size
 * from the viewport width on every resize or layoutColumns call.
 */
#include "app/widgets/TwoColumnList.h"

TwoColumnList::TwoColumnList(QWidget* parent) : QListWidget(parent)
{
    setFlow(QListView::LeftToRight);
    setWrapping(true);
    setResizeMode(QListView::Adjust);
}

void TwoColumnList::layoutColumns()
{
    const QSize cell((viewport()->width() - 2) / 2, fontMetrics().height() + 8);
    for (int i = 0; i < count(); ++i) item(i)->setSizeHint(cell);
    setGridSize(cell);
}

void TwoColumnList::resizeEvent(QResizeEvent* event)
{
    QListWidget::resizeEvent(event);
    layoutColumns();
}
