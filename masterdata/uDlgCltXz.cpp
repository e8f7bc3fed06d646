/*
 * A client picker built on ListWindow: a category tree and three search edits narrow the client
 * list, and 确定 returns the current row's name. prepare loads the clttype tree, selects its root
 * and opens the list. openList turns the selected node and the edits into ClientStore's pick query
 * on QryClient, which is the base class's QryTable. Pick creates and frees a picker for a one-off
 * call. 新增单位 opens the client editor over the same record set for operators who hold right 208.
 */
#include "masterdata/uDlgCltXz.h"

#include "app/DataDm.h"
#include "app/TreeCodes.h"
#include "app/grid/DBGridEh.h"
#include "app/grid/DialogRunner.h"
#include "masterdata/ClientStore.h"
#include "masterdata/ufrmCltEdit.h"
#include "platform/db/RecordSet.h"
#include "platform/ui/FormPlacement.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace {

ListWindowSetup pickerSetup()
{
    ListWindowSetup s;
    s.name = QStringLiteral("DlgCltXz");
    s.caption = QStringLiteral("往来单位选择");
    s.size = QSize(900, 560);
    s.picker = true;
    s.searchEnter = ListWindowSetup::SearchEnter::ToList;
    s.recordsName = "QryClient";
    s.gridName = QStringLiteral("往来单位");
    GridColumn code(QStringLiteral("F_Code"), QStringLiteral("编号"), 70);
    // The code column's footer shows the fixed label 合  计.
    code.footerKind = FooterKind::Static;
    code.footerText = QStringLiteral("合  计");
    s.columns = {code,
                 GridColumn(QStringLiteral("F_Name"), QStringLiteral("名称"), 200),
                 GridColumn(QStringLiteral("F_Address"), QStringLiteral("地址"), 180),
                 GridColumn(QStringLiteral("F_LinkMan"), QStringLiteral("联系人"), 70),
                 GridColumn(QStringLiteral("F_HandPhone"), QStringLiteral("手机"), 100),
                 GridColumn(QStringLiteral("F_Fax"), QStringLiteral("传真"), 112),
                 GridColumn(QStringLiteral("F_Phone"), QStringLiteral("电话"), 112),
                 GridColumn(QStringLiteral("F_type"), QStringLiteral("类型"), 120),
                 GridColumn(QStringLiteral("F_EmpName"), QStringLiteral("业务员"), 70),
                 GridColumn(QStringLiteral("F_Mem"), QStringLiteral("备注"), 160)};
    return s;
}

}  // namespace

// QryClient is bound to the same record set as QryTable.
TDlgCltXz::TDlgCltXz(QWidget* parent) : ListWindow(pickerSetup(), parent), QryClient(QryTable)
{
    edtCode = addSearchEdit("edtCode", QStringLiteral("单位编码："), false);
    edtName = addSearchEdit("edtName", QStringLiteral("单位名称："), true);
    edtAddress = addSearchEdit("edtAddress", QStringLiteral("地    址："), true);
    BitBtn3 = addSearchButton("BitBtn3", QStringLiteral("查询"));

    tvTree = new QTreeWidget(this);
    tvTree->setObjectName(QStringLiteral("tvTree"));
    tvTree->setHeaderHidden(true);
    tvTree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvTree->setAccessibleName(QStringLiteral("客户类型"));
    // Double-clicking a category reopens the list for that category.
    connect(tvTree, &QTreeWidget::itemDoubleClicked, this, &TDlgCltXz::RefreshList);
    searchOnEnter(tvTree);
    setSidePanel(tvTree);

    BitBtn4 = new QPushButton(QStringLiteral("新增单位"), this);
    BitBtn4->setObjectName(QStringLiteral("BitBtn4"));
    BitBtn4->setAutoDefault(false);
    // Adding a client is the client archive's command, and takes its right wherever it is offered.
    BitBtn4->setVisible(dmData && dmData->OperatorMay(QStringLiteral("208")));
    connect(BitBtn4, &QPushButton::clicked, this, &TDlgCltXz::BitBtn4Click);
    buttonBar()->insertWidget(0, BitBtn4);
}

QString TDlgCltXz::Pick(const QString& current, QWidget* parent, bool* picked)
{
    TDlgCltXz picker(parent);
    return picker.PickClient(current, picked);
}

QString TDlgCltXz::PickClient(const QString& current, bool* picked)
{
    if (picked) *picked = false;
    FormShow();
    // Tries to position on the row whose F_Name equals the trimmed current text, so reopening on a
    // chosen client lands on it.
    if (!current.trimmed().isEmpty()) QryClient->locate(QStringLiteral("F_Name"), current.trimmed());
    DBGridEh1->setFocus();
    // An empty list counts as no choice even after 确定, and current is returned unchanged.
    if (RunDialog(this) != QDialog::Accepted || QryClient->isEmpty()) return current;
    if (picked) *picked = true;
    return QryClient->fieldText(QStringLiteral("F_Name"));
}

void TDlgCltXz::prepare()
{
    LoadTreeCodes(tvTree, QStringLiteral("客户类型"), QStringLiteral("clttype"));
    // With no root there is no current item, and openList then opens nothing.
    if (QTreeWidgetItem* root = tvTree->topLevelItem(0)) {
        root->setExpanded(true);
        // The picker opens with every client in use offered.
        tvTree->setCurrentItem(root);
    }
    RefreshList();
}

void TDlgCltXz::openList()
{
    QTreeWidgetItem* node = tvTree->currentItem();
    if (!node) return;
    // The root node stands for every category and gives an empty path; any other node gives
    // TreeNodePath's path.
    const QString path = node->parent() ? TreeNodePath(node, 1) : QString();
    dmData->OpenQuery(ClientStore::pickList(edtCode->text(), edtName->text(), edtAddress->text(), path), QryClient);
}

void TDlgCltXz::BitBtn4Click()
{
    // The right is checked here as well as in the button's visibility.
    if (!dmData || !dmData->OperatorMay(QStringLiteral("208"))) return;
    // The editor works on QryClient, and picker mode is set before EditClient starts it.
    TfrmCltEdit editor(QryClient, this);
    DispFormPos(&editor, 1);
    editor.SetPickerMode(true);
    editor.EditClient(0);
}
