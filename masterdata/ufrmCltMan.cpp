/*
 * Builds the client archive window on ListWindow from a fixed setup, then adds a search bar, an
 * include-stopped check box and a category tree as its side panel. Opening the list combines the
 * tree's current node, the search field, the search text and the check box into one ClientStore
 * query that fills QryTable. Ticking the check box or double-clicking a category runs that query
 * again. prepare loads the tree before the first read, editing runs TfrmCltEdit over QryTable, and
 * Enter in the grid moves between columns.
 */
#include "masterdata/ufrmCltMan.h"

#include "app/DataDm.h"
#include "app/widgets/FormKeys.h"
#include "app/TreeCodes.h"
#include "app/grid/DBGridEh.h"
#include "app/grid/DialogRunner.h"
#include "masterdata/ClientStore.h"
#include "masterdata/ufrmCltEdit.h"
#include "platform/Messages.h"
#include "platform/db/RecordSet.h"
#include "platform/ui/FormPlacement.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// Fixed settings of the archive: the grid columns by field, caption and width, the layout and
// report names, and deletion from the Client table after a kind-4 confirmation.
ListWindowSetup archiveSetup()
{
    ListWindowSetup s;
    s.name = QStringLiteral("frmCltMan");
    s.caption = QStringLiteral("客户档案资料管理");
    s.size = QSize(980, 620);
    s.toolBar = ListWindowSetup::managerToolBar("ToolButton1");
    s.navigation = ListWindowSetup::Navigation::ByPosition;
    s.searchEnter = ListWindowSetup::SearchEnter::ToList;
    s.gridName = QStringLiteral("客户档案");
    s.columns = {GridColumn(QStringLiteral("F_type"), QStringLiteral("单位类型"), 120),
                 GridColumn(QStringLiteral("F_Code"), QStringLiteral("单位编码"), 70),
                 GridColumn(QStringLiteral("F_Name"), QStringLiteral("单位名称"), 200),
                 GridColumn(QStringLiteral("F_LinkMan"), QStringLiteral("联 系 人"), 70),
                 GridColumn(QStringLiteral("F_HandPhone"), QStringLiteral("手    机"), 100),
                 GridColumn(QStringLiteral("F_Fax"), QStringLiteral("传   真"), 112),
                 GridColumn(QStringLiteral("F_PostCode"), QStringLiteral("邮    编"), 60),
                 GridColumn(QStringLiteral("F_Address"), QStringLiteral("地    址"), 200),
                 GridColumn(QStringLiteral("F_Phone"), QStringLiteral("电    话"), 112),
                 GridColumn(QStringLiteral("F_Bank"), QStringLiteral("开户银行"), 140),
                 GridColumn(QStringLiteral("F_Homepage"), QStringLiteral("公司主页"), 140),
                 GridColumn(QStringLiteral("F_Email"), QStringLiteral("电子邮箱"), 140),
                 GridColumn(QStringLiteral("F_Enrol"), QStringLiteral("法    人"), 70),
                 GridColumn(QStringLiteral("F_Mem"), QStringLiteral("备    注"), 200)};
    s.footer = false;
    s.layoutName = QStringLiteral("cltman");
    s.saveLayoutName = QStringLiteral("cltman");
    s.sidePanelWidth = 200;
    s.reportName = QStringLiteral("frCltMan");
    s.exportTitle = QStringLiteral("往来单位资料");
    s.deleteTable = QStringLiteral("Client");
    s.deleteAskKind = MessConfirm;
    s.statusPanels = 3;
    s.countPanel = 1;
    return s;
}

}  // namespace

TfrmCltMan::TfrmCltMan(QWidget* parent) : ListWindow(archiveSetup(), parent)
{
    SpeedButton2 = addPanelToggle("SpeedButton2", QStringLiteral("类别"), QStyle::SP_DirClosedIcon,
                                  QStringLiteral("显示或隐藏单位类型"));
    // The order of the items is the search field's number: openList casts the current index to
    // ClientStore::SearchField, so 0 is the client number and 3 the address, and the items must
    // keep that enum's order.
    const FieldSearch search = addFieldSearch(QStringLiteral("查询字段："), {QStringLiteral("单位编号"), QStringLiteral("单位名称"),
                                                                         QStringLiteral("联 系 人"), QStringLiteral("单位地址")});
    ComboBox1 = search.field;
    Edit1 = search.text;
    Edit1->setMinimumWidth(200);
    SpeedButton1 = addSearchButton("SpeedButton1", QStringLiteral("查询"));
    filterBar()->addSpacing(10);
    CheckBox2 = new QCheckBox(QStringLiteral("包含已停用"), this);
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    filterBar()->addWidget(CheckBox2);
    // Ticking or clearing the box reads the list again at once.
    connect(CheckBox2, &QCheckBox::clicked, this, &TfrmCltMan::RefreshList);

    tvTree = new QTreeWidget(this);
    tvTree->setObjectName(QStringLiteral("tvTree"));
    tvTree->setHeaderHidden(true);
    tvTree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvTree->setAccessibleName(QStringLiteral("单位类型"));
    connect(tvTree, &QTreeWidget::itemDoubleClicked, this, &TfrmCltMan::RefreshList);
    // The category just chosen applies at once, without waiting for a double-click.
    searchOnEnter(tvTree);
    setSidePanel(tvTree);

    // Rows whose F_UseFlag is non-zero are drawn red on the button colour; if the list has no such
    // column, every row keeps its usual colours.
    DBGridEh1->setRowColors([this](int row, QColor& text, QColor& background) {
        const int flag = QryTable->fieldIndex(QStringLiteral("F_UseFlag"));
        if (flag >= 0 && QryTable->value(row, flag).toInt() != 0) {
            text = Qt::red;
            background = palette().color(QPalette::Button);
        }
    });
    // Sets the print and export buttons for the list as it stands before the first read.
    listChanged();
}

void TfrmCltMan::Execute(QWidget* parent)
{
    // The window lives on the stack and is freed when RunDialog returns.
    TfrmCltMan form(parent);
    DispFormPos(&form, 2);
    RunDialog(&form);
}

void TfrmCltMan::prepare()
{
    // The tree is filled before the first read, since openList does nothing while the tree has no
    // current node.
    LoadTreeCodes(tvTree, QStringLiteral("往来单位类型"), QStringLiteral("clttype"));
    if (QTreeWidgetItem* root = tvTree->topLevelItem(0)) {
        root->setExpanded(true);
        // The archive opens with every client in use listed.
        tvTree->setCurrentItem(root);
    }
    RefreshList();
}

void TfrmCltMan::openList()
{
    QTreeWidgetItem* node = tvTree->currentItem();
    if (!node) return;
    // The root stands for every category, so it gives an empty path; any other node narrows the
    // list to its own path.
    const QString path = node->parent() ? TreeNodePath(node, 1) : QString();
    const auto field = static_cast<ClientStore::SearchField>(ComboBox1->currentIndex());
    dmData->OpenQuery(ClientStore::archiveList(field, Edit1->text(), path, CheckBox2->isChecked()), QryTable);
}

void TfrmCltMan::listChanged()
{
    // Printing and exporting are offered only while the list has rows.
    const bool any = !QryTable->isEmpty();
    tbPrint->setEnabled(any);
    tbExport->setEnabled(any);
}

void TfrmCltMan::openEditor(int mode)
{
    // Modal: the window waits here until the editor closes, and the editor's result is not used.
    TfrmCltEdit editor(QryTable, this);
    DispFormPos(&editor, 1);
    editor.EditClient(mode);
}

QString TfrmCltMan::deleteQuestion() const
{
    // The client name in the current row goes into the question.
    return QStringLiteral("真的要删除当前客户") + QryTable->fieldText(QStringLiteral("F_Name")) + QStringLiteral("吗？");
}

bool TfrmCltMan::windowKey(QKeyEvent* key, QWidget* focus)
{
    // Only Enter in the grid is handled here; every other key is handed back with false.
    if (!FormKeys::isEnter(key) || focus != DBGridEh1) return false;
    // Enter in the list goes on to the next column, from the last back to the first.
    const QModelIndex at = DBGridEh1->currentIndex();
    QHeaderView* header = DBGridEh1->horizontalHeader();
    // Enter is consumed even when there is no current cell.
    if (!at.isValid() || header->count() == 0) return true;
    // Steps run over on-screen positions, so moved columns are followed in the order shown and
    // hidden ones are skipped. Example: with 14 visible columns and the cursor at position 13, (13
    // + 1) % 14 = 0 gives the first column. After count steps the loop stops, at worst back on the
    // starting column.
    int visual = header->visualIndex(at.column());
    for (int step = 0; step < header->count(); ++step) {
        visual = (visual + 1) % header->count();
        const int logical = header->logicalIndex(visual);
        if (!header->isSectionHidden(logical)) {
            DBGridEh1->setCurrentIndex(DBGridEh1->model()->index(at.row(), logical));
            break;
        }
    }
    return true;
}
