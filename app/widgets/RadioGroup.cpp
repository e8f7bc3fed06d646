/*
 * Builds a group box of radio buttons from a list of labels. Each button joins one exclusive
 * QButtonGroup under its list position as id, so a button's id and its index are the same number.
 * The first button starts checked, and each click is passed on as itemClicked with that id.
 */
#include "app/widgets/RadioGroup.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QRadioButton>

RadioGroup::RadioGroup(const QStringList& items, QWidget* parent, Qt::Orientation orientation) : QGroupBox(parent)
{
    group_ = new QButtonGroup(this);
    const bool row = orientation == Qt::Horizontal;
    auto* layout = new QBoxLayout(row ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, this);
    // Only a row gets tighter margins; a column keeps the layout's default margins.
    if (row) layout->setContentsMargins(6, 2, 6, 2);
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items.at(i), this);
        // Because the id is the position, itemIndex and setItemIndex need no lookup. For items
        // {"A","B","C"}, checking "C" gives checkedId 2.
        group_->addButton(button, i);
        layout->addWidget(button);
    }
    if (row) layout->addStretch(1);
    if (!items.isEmpty()) group_->button(0)->setChecked(true);
    connect(group_, &QButtonGroup::idClicked, this, &RadioGroup::itemClicked);
}

int RadioGroup::itemIndex() const
{
    return group_->checkedId();
}

void RadioGroup::setItemIndex(int index)
{
    if (QAbstractButton* b = group_->button(index)) {
        b->setChecked(true);
        return;
    }
    // An exclusive group never unchecks its last button by itself.
    group_->setExclusive(false);
    for (QAbstractButton* b : group_->buttons()) b->setChecked(false);
    group_->setExclusive(true);
}

QRadioButton* RadioGroup::item(int index) const
{
    return qobject_cast<QRadioButton*>(group_->button(index));
}

int RadioGroup::count() const
{
    return static_cast<int>(group_->buttons().size());
}
