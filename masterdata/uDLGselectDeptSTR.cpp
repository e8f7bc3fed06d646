/*
 * Fills a checkable list with the department names from the code list and ticks those named in the
 * current value. On 确定 it joins the ticked names into the stored value through DeptSelection. The
 * list is cleared and rebuilt on each call, so one dialog can be asked more than once. When there
 * are no departments, the current value comes back without the dialog being shown.
 */
#include "masterdata/uDLGselectDeptSTR.h"

#include "app/DataDm.h"
#include "app/grid/DialogRunner.h"
#include "app/widgets/TwoColumnList.h"
#include "masterdata/DeptSelection.h"
#include "platform/Messages.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TDLGselectDeptSTR::TDLGselectDeptSTR(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DLGselectDeptSTR"));
    setWindowTitle(QStringLiteral("部门选择"));
    resize(360, 360);
    Label1 = new QLabel(QStringLiteral("请从以下列表中勾选所需项目："), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    clbItemList = new TwoColumnList(this);
    clbItemList->setObjectName(QStringLiteral("clbItemList"));
    clbItemList->setAccessibleName(QStringLiteral("部门"));
    Label1->setBuddy(clbItemList);
    btnOK = new QPushButton(QStringLiteral("确定"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("取消"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(clbItemList, 1);
    layout->addLayout(buttons);
}

QString TDLGselectDeptSTR::SelectDepartments(const QString& current)
{
    clbItemList->clear();
    const QStringList names = dmData->QueryList(
        SqlBuilder(QStringLiteral("select F_name from t_code where F_name <> '' and F_type = ? order by F_ID"), "dept"));
    if (names.isEmpty()) {
        // After the notice, current is returned as it was, so the caller keeps its value.
        ShowMess(QStringLiteral("没有部门选择！"), MessInfo);
        return current;
    }
    for (const QString& name : names) {
        auto* item = new QListWidgetItem(name, clbItemList);
        // Items can be ticked and selected but not edited.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        item->setCheckState(Qt::Unchecked);
    }
    // The columns are laid out only after every item exists.
    static_cast<TwoColumnList*>(clbItemList)->layoutColumns();
    MarkCurrentDepartments(current);
    if (RunDialog(this) != QDialog::Accepted) return current;
    // Names come back in list order, not in the order of the current value; ticking none gives an
    // empty value.
    return DeptSelection::valueOf(CheckedDepartments());
}

void TDLGselectDeptSTR::MarkCurrentDepartments(const QString& current)
{
    const QStringList chosen = DeptSelection::currentNames(current);
    for (int i = 0; i < clbItemList->count(); ++i) {
        QListWidgetItem* item = clbItemList->item(i);
        // Every item is set explicitly, so ticks left from an earlier call are cleared.
        item->setCheckState(DeptSelection::isChosen(item->text(), chosen) ? Qt::Checked : Qt::Unchecked);
    }
}

QStringList TDLGselectDeptSTR::CheckedDepartments() const
{
    QStringList checked;
    for (int i = 0; i < clbItemList->count(); ++i)
        if (clbItemList->item(i)->checkState() == Qt::Checked) checked << clbItemList->item(i)->text();
    return checked;
}
