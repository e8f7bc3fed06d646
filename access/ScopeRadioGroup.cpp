/*
 * Builds a titled group box holding three exclusive radio buttons, whose button-group ids 0, 1 and
 * 2 serve directly as the scope index. itemIndex and setItemIndex read and set the checked id, and
 * each user click is passed on as itemClicked with that id.
 */
#include "ScopeRadioGroup.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

ScopeRadioGroup::ScopeRadioGroup(QWidget* parent) : QGroupBox(QStringLiteral("数据范围"), parent)
{
    setObjectName(QStringLiteral("rgXTflag"));
    group_ = new QButtonGroup(this);
    auto* layout = new QVBoxLayout(this);
    const QString texts[3] = {QStringLiteral("全部  所有  合同"), QStringLiteral("只管理自己的合同"),
                              QStringLiteral("管理所列部门合同")};
    for (int i = 0; i < 3; ++i) {
        auto* button = new QRadioButton(texts[i], this);
        // Object names rgXTflag0 to rgXTflag2 match the id each button carries.
        button->setObjectName(QStringLiteral("rgXTflag%1").arg(i));
        group_->addButton(button, i);
        layout->addWidget(button);
    }
    connect(group_, &QButtonGroup::idClicked, this, &ScopeRadioGroup::itemClicked);
}

int ScopeRadioGroup::itemIndex() const
{
    // checkedId gives -1 while no button is checked.
    return group_->checkedId();
}

void ScopeRadioGroup::setItemIndex(int index)
{
    if (QAbstractButton* b = group_->button(index)) {
        b->setChecked(true);
        return;
    }
    // An exclusive group will not let its checked button be unchecked, so exclusivity is turned
    // off while all buttons are cleared and turned back on afterwards.
    group_->setExclusive(false);
    for (QAbstractButton* b : group_->buttons()) b->setChecked(false);
    group_->setExclusive(true);
}

QRadioButton* ScopeRadioGroup::item(int index) const
{
    return qobject_cast<QRadioButton*>(group_->button(index));
}
