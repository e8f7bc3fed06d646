#include "masterdata/ufrmCltMan.h"

#include "app/DataDm.h"
#include "app/grid/DBGridEh.h"
#include "app/grid/DialogRunner.h"
#include "app/grid/GridLayout.h"
#include "app/PubUnit.h"
#include "app/report/Reports.h"
#include "app/TreeCodes.h"
#include "app/widgets/FormKeys.h"
#include "app/widgets/PubWidgets.h"
#include "masterdata/ClientStore.h"
#include "masterdata/ufrmCltEdit.h"
#include "platform/db/DbError.h"
#include "platform/db/RecordSet.h"
#include "platform/Messages.h"
#include "platform/ui/FormPlacement.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
QList<GridColumn> designColumns()
{
    return {GridColumn(QStringLiteral("F_type"), QStringLiteral("单位类型"), 120),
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
}
}  // namespace

TfrmCltMan::TfrmCltMan(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCltMan"));
    setWindowTitle(QStringLiteral("客户档案资料管理"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    resize(980, 620);

    ToolBar1 = MakeListToolBar(this);
    auto addButton = [this](const char* name, const QString& text, QStyle::StandardPixmap icon) {
        return AddToolButton(ToolBar1, name, text, icon);
    };
    tbNew = addButton("tbNew", QStringLiteral("新增"), QStyle::SP_FileIcon);
    tbEdit = addButton("tbEdit", QStringLiteral("修改"), QStyle::SP_FileDialogDetailedView);
    tbDel = addButton("tbDel", QStringLiteral("删除"), QStyle::SP_TrashIcon);
    ToolBar1->addSeparator();
    tbFirst = addButton("tbFirst", QStringLiteral("首项"), QStyle::SP_MediaSkipBackward);
    tbPrior = addButton("tbPrior", QStringLiteral("前项"), QStyle::SP_MediaSeekBackward);
    tbNext = addButton("tbNext", QStringLiteral("后项"), QStyle::SP_MediaSeekForward);
    tbLast = addButton("tbLast", QStringLiteral("末项"), QStyle::SP_MediaSkipForward);
    ToolBar1->addSeparator();
    tbPrint = addButton("tbPrint", QStringLiteral("打印"), QStyle::SP_FileDialogContentsView);
    tbset = addButton("tbset", QStringLiteral("设置"), QStyle::SP_FileDialogInfoView);
    ToolButton1 = addButton("ToolButton1", QStringLiteral("导出"), QStyle::SP_DialogSaveButton);
    ToolBar1->addSeparator();
    tbExit = addButton("tbExit", QStringLiteral("退出"), QStyle::SP_DialogCloseButton);
    connect(tbNew, &QToolButton::clicked, this, &TfrmCltMan::tbNewClick);
    connect(tbEdit, &QToolButton::clicked, this, &TfrmCltMan::tbEditClick);
    connect(tbDel, &QToolButton::clicked, this, &TfrmCltMan::tbDelClick);
    connect(tbFirst, &QToolButton::clicked, this, &TfrmCltMan::tbFirstClick);
    connect(tbPrior, &QToolButton::clicked, this, &TfrmCltMan::tbPriorClick);
    connect(tbNext, &QToolButton::clicked, this, &TfrmCltMan::tbNextClick);
    connect(tbLast, &QToolButton::clicked, this, &TfrmCltMan::tbLastClick);
    connect(tbPrint, &QToolButton::clicked, this, &TfrmCltMan::tbPrintClick);
    connect(tbset, &QToolButton::clicked, this, &TfrmCltMan::tbsetClick);
    connect(ToolButton1, &QToolButton::clicked, this, &TfrmCltMan::ToolButton1Click);
    connect(tbExit, &QToolButton::clicked, this, &TfrmCltMan::tbExitClick);

    SpeedButton2 = new QToolButton(this);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    SpeedButton2->setText(QStringLiteral("类别"));
    SpeedButton2->setIcon(style()->standardIcon(QStyle::SP_DirClosedIcon));
    SpeedButton2->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    SpeedButton2->setToolTip(QStringLiteral("显示或隐藏单位类型"));
    SpeedButton2->setAccessibleName(QStringLiteral("显示或隐藏单位类型"));
    SpeedButton2->setCheckable(true);
    SpeedButton2->setChecked(true);
    connect(SpeedButton2, &QToolButton::clicked, this, &TfrmCltMan::SpeedButton2Click);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->addItems({QStringLiteral("单位编号"), QStringLiteral("单位名称"), QStringLiteral("联 系 人"),
                         QStringLiteral("单位地址")});
    ComboBox1->setCurrentIndex(-1);
    ComboBox1->setPlaceholderText(QStringLiteral("选择查询字段"));
    ComboBox1->setMinimumWidth(110);
    auto* fieldLabel = new QLabel(QStringLiteral("查询字段："), this);
    fieldLabel->setBuddy(ComboBox1);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setProperty("imeMode", QStringLiteral("chinese"));
    Edit1->setClearButtonEnabled(true);
    Edit1->setMinimumWidth(200);
    auto* textLabel = new QLabel(QStringLiteral("查询内容："), this);
    textLabel->setBuddy(Edit1);
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("查询"));
    SpeedButton1->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    SpeedButton1->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    SpeedButton1->setAccessibleName(QStringLiteral("查询"));
    CheckBox2 = new QCheckBox(QStringLiteral("包含已停用"), this);
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));

    searchTimer_ = new QTimer(this);
    searchTimer_->setSingleShot(true);
    searchTimer_->setInterval(kTypingPauseMs);
    connect(searchTimer_, &QTimer::timeout, this, &TfrmCltMan::RefreshClientList);
    // The list follows the search text when typing pauses.
    connect(Edit1, &QLineEdit::textChanged, searchTimer_, qOverload<>(&QTimer::start));
    connect(ComboBox1, &QComboBox::currentIndexChanged, Edit1, &QLineEdit::clear);
    connect(SpeedButton1, &QToolButton::clicked, this, &TfrmCltMan::RefreshClientList);
    connect(CheckBox2, &QCheckBox::clicked, this, &TfrmCltMan::RefreshClientList);

    tvTree = new QTreeWidget(this);
    tvTree->setObjectName(QStringLiteral("tvTree"));
    tvTree->setHeaderHidden(true);
    tvTree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvTree->setAccessibleName(QStringLiteral("单位类型"));
    connect(tvTree, &QTreeWidget::itemDoubleClicked, this, [this] { RefreshClientList(); });

    QryTable = new RecordSet(dmData->db(), this);
    QryTable->setObjectName(QStringLiteral("QryTable"));
    DBGridEh1 = new DBGridEh(this);
    DBGridEh1->setObjectName(QStringLiteral("DBGridEh1"));
    DBGridEh1->setAccessibleName(QStringLiteral("客户档案"));
    DBGridEh1->setColumns(designColumns());
    DBGridEh1->setFooterVisible(false);
    DBGridEh1->setRecords(QryTable);
    DBGridEh1->setRowColors([this](int row, QColor& text, QColor& background) {
        const int flag = QryTable->fieldIndex(QStringLiteral("F_UseFlag"));
        if (flag >= 0 && QryTable->value(row, flag).toInt() != 0) {
            text = Qt::red;
            background = palette().color(QPalette::Button);
        }
    });
    DBGridEh1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGridEh1, &QTableView::doubleClicked, this, [this] { DBGridEh1DblClick(); });
    connect(QryTable, &RecordSet::afterScroll, this, [this] { followCurrentRow(); });
    connect(QryTable, &RecordSet::didReset, this, [this] { afterListChange(); });

    pmGrid = GridLayoutMenu(DBGridEh1, QStringLiteral("cltman"));
    pmGrid->setObjectName(QStringLiteral("pmGrid"));

    Splitter1 = new QSplitter(Qt::Horizontal, this);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Splitter1->addWidget(tvTree);
    Splitter1->addWidget(DBGridEh1);
    Splitter1->setStretchFactor(1, 1);
    Splitter1->setSizes({200, 780});
    Splitter1->setChildrenCollapsible(false);

    StatusBar1 = MakeStatusBar(this, QStringLiteral("StatusBar1"), StatusPanels, 3);
    for (int i = 0; i < 3; ++i) StatusPanels[i]->setMinimumWidth(i == 0 ? 40 : 140);
    StatusPanels[2]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    auto* search = new QHBoxLayout;
    search->setSpacing(6);
    search->addWidget(SpeedButton2);
    search->addSpacing(10);
    search->addWidget(fieldLabel);
    search->addWidget(ComboBox1);
    search->addWidget(textLabel);
    search->addWidget(Edit1, 1);
    search->addWidget(SpeedButton1);
    search->addSpacing(10);
    search->addWidget(CheckBox2);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 0);
    layout->setSpacing(4);
    layout->addWidget(ToolBar1);
    layout->addLayout(search);
    layout->addWidget(Splitter1, 1);
    layout->addWidget(StatusBar1);

    afterListChange();
    FormKeys::install(this, [this](QKeyEvent* key, QWidget* focus) { return handleKey(key, focus); });
}

void TfrmCltMan::Execute(QWidget* parent)
{
    TfrmCltMan form(parent);
    DispFormPos(&form, 2);
    RunDialog(&form);
}

void TfrmCltMan::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!shown_) FormShow();
}

void TfrmCltMan::FormShow()
{
    shown_ = true;
    LoadGridLayout(DBGridEh1, QStringLiteral("cltman"));
    LoadTreeCodes(tvTree, QStringLiteral("往来单位类型"), QStringLiteral("clttype"));
    if (QTreeWidgetItem* root = tvTree->topLevelItem(0)) {
        root->setExpanded(true);
        // The archive opens with every client in use listed.
        tvTree->setCurrentItem(root);
    }
    StatusPanels[2]->setText(PublisherText + QStringLiteral("  "));
    RefreshClientList();
}

void TfrmCltMan::RefreshClientList()
{
    searchTimer_->stop();
    QTreeWidgetItem* node = tvTree->currentItem();
    if (!node) return;
    const QString path = node->parent() ? TreeNodePath(node, 1) : QString();
    const auto field = static_cast<ClientStore::SearchField>(ComboBox1->currentIndex());
    dmData->OpenQuery(ClientStore::archiveList(field, Edit1->text(), path, CheckBox2->isChecked()), QryTable);
    afterListChange();
}

void TfrmCltMan::afterListChange()
{
    StatusPanels[1]->setText(QryTable->isOpen() ? QStringLiteral("记录数：") + QString::number(QryTable->rowCount())
                                                : QString());
    const bool any = !QryTable->isEmpty();
    tbEdit->setEnabled(true);
    tbDel->setEnabled(true);
    tbPrint->setEnabled(any);
    ToolButton1->setEnabled(any);
    followCurrentRow();
}

void TfrmCltMan::followCurrentRow()
{
    const int row = QryTable->currentRow();
    const int last = QryTable->rowCount() - 1;
    tbFirst->setEnabled(row > 0);
    tbPrior->setEnabled(row > 0);
    tbNext->setEnabled(row >= 0 && row < last);
    tbLast->setEnabled(row >= 0 && row < last);
}

void TfrmCltMan::tbNewClick()
{
    if (!tbNew->isEnabled()) return;
    TfrmCltEdit editor(QryTable, this);
    DispFormPos(&editor, 1);
    editor.EditClient(0);
    afterListChange();
}

void TfrmCltMan::tbEditClick()
{
    if (!tbEdit->isEnabled()) return;
    if (QryTable->isEmpty()) {
        ShowMess(QStringLiteral("此表为空，没有记录需要修改！"), MessError);
        return;
    }
    TfrmCltEdit editor(QryTable, this);
    DispFormPos(&editor, 1);
    editor.EditClient(1);
    afterListChange();
}

void TfrmCltMan::tbDelClick()
{
    if (!tbDel->isEnabled() || QryTable->isEmpty()) return;
    const QString question =
        QStringLiteral("真的要删除当前客户") + QryTable->fieldText(QStringLiteral("F_Name")) + QStringLiteral("吗？");
    if (ShowMess(question, MessConfirm) != 1) return;
    if (!dmData->DeleteRecord(QStringLiteral("Client"), QryTable->field(QStringLiteral("F_ID")).toLongLong())) return;
    try {
        QryTable->requery();
    } catch (const DbError&) {
        ShowMess(QStringLiteral("打开操作失败，请检查数据连接... "), MessError);
    }
    afterListChange();
}

void TfrmCltMan::tbFirstClick()
{
    QryTable->first();
    followCurrentRow();
}

void TfrmCltMan::tbPriorClick()
{
    QryTable->prior();
    followCurrentRow();
}

void TfrmCltMan::tbNextClick()
{
    QryTable->next();
    followCurrentRow();
}

void TfrmCltMan::tbLastClick()
{
    QryTable->last();
    followCurrentRow();
}

void TfrmCltMan::tbPrintClick()
{
    PreviewReport(QStringLiteral("frCltMan"), QryTable, {}, DBGridEh1);
}

void TfrmCltMan::tbsetClick()
{
    DesignReport(QStringLiteral("frCltMan"), QryTable, DBGridEh1);
}

void TfrmCltMan::ToolButton1Click()
{
    ExportGridToExcel(DBGridEh1, QStringLiteral("往来单位资料"), true);
}

void TfrmCltMan::tbExitClick()
{
    close();
}

void TfrmCltMan::SpeedButton2Click()
{
    tvTree->setVisible(!tvTree->isVisible());
    SpeedButton2->setChecked(tvTree->isVisible());
}

void TfrmCltMan::DBGridEh1DblClick()
{
    if (tbEdit->isEnabled()) tbEditClick();
}

bool TfrmCltMan::handleKey(QKeyEvent* key, QWidget* focus)
{
    // In the search box the list keys but Esc edit the text.
    if (FormKeys::listKeys(key, focus, {tbNew, tbEdit, tbDel, tbFirst, tbPrior, tbNext, tbLast, tbExit}, false))
        return true;
    if (FormKeys::isEnter(key) && (focus == Edit1 || focus == tvTree)) {
        // The search text or the category just chosen applies at once, without waiting
        // for the pause in typing or a double-click.
        RefreshClientList();
        DBGridEh1->setFocus();
        return true;
    }
    if (FormKeys::isEnter(key) && focus == DBGridEh1) {
        // Enter in the list goes on to the next column, from the last back to the first.
        const QModelIndex at = DBGridEh1->currentIndex();
        QHeaderView* header = DBGridEh1->horizontalHeader();
        if (!at.isValid() || header->count() == 0) return true;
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
    return FormKeys::enterMovesFocus(key, focus);
}
