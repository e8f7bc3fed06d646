#include "records/RecordManager.h"

#include "app/DataDm.h"
#include "app/grid/DBGridEh.h"
#include "app/grid/GridLayout.h"
#include "app/PubUnit.h"
#include "app/report/Reports.h"
#include "app/widgets/CheckDateEdit.h"
#include "app/widgets/FormKeys.h"
#include "app/widgets/PubWidgets.h"
#include "platform/db/DateText.h"
#include "platform/db/DbError.h"
#include "platform/db/RecordSet.h"
#include "platform/Messages.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kAll = QStringLiteral("全部");

// Moves the value list's current row without counting as the user's click.
void setListRow(QTableWidget* list, int row)
{
    const QSignalBlocker block(list);
    list->setCurrentCell(row, 1);
}

void addListRow(QTableWidget* list, const QString& key, const QString& value)
{
    const int row = list->rowCount();
    list->insertRow(row);
    auto* keyItem = new QTableWidgetItem(key);
    keyItem->setForeground(list->palette().color(QPalette::PlaceholderText));
    list->setItem(row, 0, keyItem);
    list->setItem(row, 1, new QTableWidgetItem(value));
}

}  // namespace

RecordManager::RecordManager(const RecordKind& kind, QWidget* parent) : QDialog(parent), kind_(kind)
{
    setWindowTitle(kind.caption);
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    resize(1100, 680);

    ToolBar1 = MakeListToolBar(this);
    auto addButton = [this](const char* name, const QString& text, QStyle::StandardPixmap icon, const QString& tip) {
        return AddToolButton(ToolBar1, name, text, icon, tip);
    };
    tbNew = addButton("tbNew", QStringLiteral("新增"), QStyle::SP_FileIcon, QStringLiteral("Ctrl+A"));
    tbEdit = addButton("tbEdit", QStringLiteral("修改"), QStyle::SP_FileDialogDetailedView, QStringLiteral("Ctrl+E"));
    tbDel = addButton("tbDel", QStringLiteral("删除"), QStyle::SP_TrashIcon, QStringLiteral("Delete"));
    ToolBar1->addSeparator();
    tbFirst = addButton("tbFirst", QStringLiteral("首项"), QStyle::SP_MediaSkipBackward, QStringLiteral("Home"));
    tbPrior = addButton("tbPrior", QStringLiteral("前项"), QStyle::SP_MediaSeekBackward, QStringLiteral("PgUp"));
    tbNext = addButton("tbNext", QStringLiteral("后项"), QStyle::SP_MediaSeekForward, QStringLiteral("PgDn"));
    tbLast = addButton("tbLast", QStringLiteral("末项"), QStyle::SP_MediaSkipForward, QStringLiteral("End"));
    ToolBar1->addSeparator();
    tbPrint = addButton("tbPrint", QStringLiteral("打印"), QStyle::SP_FileDialogContentsView, {});
    tbset = addButton("tbset", QStringLiteral("设置"), QStyle::SP_FileDialogInfoView, {});
    tbExport = addButton("tbExport", QStringLiteral("导出"), QStyle::SP_DialogSaveButton, {});
    ToolBar1->addSeparator();
    tbExit = addButton("tbExit", QStringLiteral("退出"), QStyle::SP_DialogCloseButton, QStringLiteral("Esc"));
    connect(tbNew, &QToolButton::clicked, this, &RecordManager::tbNewClick);
    connect(tbEdit, &QToolButton::clicked, this, &RecordManager::tbEditClick);
    connect(tbDel, &QToolButton::clicked, this, &RecordManager::tbDelClick);
    connect(tbFirst, &QToolButton::clicked, this, &RecordManager::tbFirstClick);
    connect(tbPrior, &QToolButton::clicked, this, &RecordManager::tbPriorClick);
    connect(tbNext, &QToolButton::clicked, this, &RecordManager::tbNextClick);
    connect(tbLast, &QToolButton::clicked, this, &RecordManager::tbLastClick);
    connect(tbPrint, &QToolButton::clicked, this, &RecordManager::tbPrintClick);
    connect(tbset, &QToolButton::clicked, this, &RecordManager::tbsetClick);
    connect(tbExport, &QToolButton::clicked, this, &RecordManager::tbExportClick);
    connect(tbExit, &QToolButton::clicked, this, &RecordManager::tbExitClick);

    // Filter bar.
    SpeedButton2 = new QToolButton(this);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    SpeedButton2->setIcon(style()->standardIcon(QStyle::SP_FileDialogListView));
    SpeedButton2->setToolTip(QStringLiteral("显示或隐藏项目列表"));
    SpeedButton2->setAccessibleName(QStringLiteral("显示或隐藏项目列表"));
    SpeedButton2->setCheckable(true);
    SpeedButton2->setChecked(true);
    SpeedButton2->setFocusPolicy(Qt::NoFocus);
    connect(SpeedButton2, &QToolButton::clicked, this, &RecordManager::SpeedButton2Click);

    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    for (const RecordSearchField& f : kind.searchFields) ComboBox1->addItem(f.caption);
    ComboBox1->setCurrentIndex(-1);
    ComboBox1->setPlaceholderText(QStringLiteral("选择查询字段"));
    ComboBox1->setMinimumWidth(100);
    auto* fieldLabel = new QLabel(QStringLiteral("查询类型："), this);
    fieldLabel->setBuddy(ComboBox1);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setProperty("imeMode", QStringLiteral("chinese"));
    Edit1->setMinimumWidth(160);
    auto* textLabel = new QLabel(QStringLiteral("查询内容："), this);
    textLabel->setBuddy(Edit1);
    dtpFromDate = new CheckDateEdit(this);
    dtpFromDate->setObjectName(QStringLiteral("dtpFromDate"));
    dtpFromDate->dateEdit()->setAccessibleName(QStringLiteral("日期自"));
    dtpFromDate->checkBox()->setAccessibleName(QStringLiteral("限定起始日期"));
    dtpFromDate->dateEdit()->setMinimumWidth(110);
    auto* fromLabel = new QLabel(QStringLiteral("日    期：自"), this);
    fromLabel->setBuddy(dtpFromDate->dateEdit());
    dtpToDate = new CheckDateEdit(this);
    dtpToDate->setObjectName(QStringLiteral("dtpToDate"));
    dtpToDate->dateEdit()->setAccessibleName(QStringLiteral("日期至"));
    dtpToDate->checkBox()->setAccessibleName(QStringLiteral("限定截止日期"));
    dtpToDate->dateEdit()->setMinimumWidth(110);
    auto* toLabel = new QLabel(QStringLiteral("至"), this);
    toLabel->setBuddy(dtpToDate->dateEdit());
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("查询"));
    SpeedButton1->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    SpeedButton1->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    SpeedButton1->setAccessibleName(QStringLiteral("查询"));
    connect(SpeedButton1, &QToolButton::clicked, this, &RecordManager::SpeedButton1Click);

    searchTimer_ = new QTimer(this);
    searchTimer_->setSingleShot(true);
    searchTimer_->setInterval(kTypingPauseMs);
    connect(searchTimer_, &QTimer::timeout, this, &RecordManager::RefreshList);
    connect(Edit1, &QLineEdit::textChanged, this, &RecordManager::filtersChanged);
    connect(dtpFromDate, &CheckDateEdit::changed, this, &RecordManager::filtersChanged);
    connect(dtpToDate, &CheckDateEdit::changed, this, &RecordManager::filtersChanged);
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, &RecordManager::ComboBox1Change);

    // Value list panel.
    pnlLeft = new QWidget(this);
    pnlLeft->setObjectName(QStringLiteral("pnlLeft"));
    vleList = new QTableWidget(0, 2, pnlLeft);
    vleList->setObjectName(QStringLiteral("vleList"));
    vleList->setAccessibleName(QStringLiteral("项目列表"));
    vleList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    vleList->setSelectionBehavior(QAbstractItemView::SelectRows);
    vleList->setSelectionMode(QAbstractItemView::SingleSelection);
    vleList->setTabKeyNavigation(false);
    vleList->setWordWrap(false);
    vleList->setAlternatingRowColors(true);
    vleList->verticalHeader()->hide();
    vleList->verticalHeader()->setDefaultSectionSize(vleList->fontMetrics().height() + 8);
    vleList->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
    vleList->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    vleList->horizontalHeader()->setHighlightSections(false);
    vleList->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    vleList->setColumnWidth(0, vleList->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 8);
    vleList->setHorizontalHeaderLabels({QString(), QString()});
    // A row chosen with the mouse or the keys filters the list; clicking the chosen row
    // again reads the list again.
    connect(vleList, &QTableWidget::currentCellChanged, this, [this](int row, int, int previous, int) {
        if (row >= 0 && row != previous && QApplication::mouseButtons() == Qt::NoButton) vleListClick();
    });
    connect(vleList, &QTableWidget::cellClicked, this, [this] { vleListClick(); });
    cbbListType = new QComboBox(pnlLeft);
    cbbListType->setObjectName(QStringLiteral("cbbListType"));
    cbbListType->setAccessibleName(QStringLiteral("项目类型"));
    for (const RecordValueKind& v : kind.valueKinds) cbbListType->addItem(v.caption);
    cbbListType->setCurrentIndex(0);
    connect(cbbListType, &QComboBox::activated, this, &RecordManager::cbbListTypeChange);
    Button1 = new QPushButton(QStringLiteral("刷新列表"), pnlLeft);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setAutoDefault(false);
    connect(Button1, &QPushButton::clicked, this, &RecordManager::Button1Click);
    auto* left = new QVBoxLayout(pnlLeft);
    left->setContentsMargins(0, 0, 0, 0);
    left->setSpacing(4);
    left->addWidget(vleList, 1);
    left->addWidget(cbbListType);
    left->addWidget(Button1);

    // The list.
    QryTable = new RecordSet(dmData->db(), this);
    QryTable->setObjectName(QStringLiteral("QryTable"));
    DBGridEh1 = new DBGridEh(this);
    DBGridEh1->setObjectName(QStringLiteral("DBGridEh1"));
    DBGridEh1->setAccessibleName(kind.gridName);
    DBGridEh1->setColumns(kind.columns);
    DBGridEh1->setFooterVisible(true);
    DBGridEh1->setTitleSort(DBGridEh::TitleSort::SkipMemo);
    DBGridEh1->setRecords(QryTable);
    connect(DBGridEh1, &QTableView::doubleClicked, this, [this] { DBGridEh1DblClick(); });
    connect(QryTable, &RecordSet::didReset, this, &RecordManager::showCount);
    pmGrid = GridLayoutMenu(DBGridEh1, kind.saveLayoutName);
    pmGrid->setObjectName(QStringLiteral("pmGrid"));

    Splitter1 = new QSplitter(Qt::Horizontal, this);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Splitter1->addWidget(pnlLeft);
    Splitter1->addWidget(DBGridEh1);
    Splitter1->setStretchFactor(1, 1);
    Splitter1->setSizes({170, 930});
    Splitter1->setChildrenCollapsible(false);

    StatusBar1 = MakeStatusBar(this, QStringLiteral("StatusBar1"), StatusPanels, 4);
    for (int i = 0; i < 4; ++i) StatusPanels[i]->setMinimumWidth(i < 2 ? 60 : 140);
    StatusPanels[3]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    auto* filters = new QHBoxLayout;
    filters->setSpacing(6);
    filters->addWidget(SpeedButton2);
    filters->addSpacing(8);
    filters->addWidget(fieldLabel);
    filters->addWidget(ComboBox1);
    filters->addWidget(textLabel);
    filters->addWidget(Edit1, 1);
    filters->addSpacing(8);
    filters->addWidget(fromLabel);
    filters->addWidget(dtpFromDate);
    filters->addWidget(toLabel);
    filters->addWidget(dtpToDate);
    filters->addWidget(SpeedButton1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 0);
    layout->setSpacing(4);
    layout->addWidget(ToolBar1);
    layout->addLayout(filters);
    layout->addWidget(Splitter1, 1);
    layout->addWidget(StatusBar1);

    setTabOrder(ComboBox1, Edit1);
    setTabOrder(Edit1, dtpFromDate->checkBox());
    setTabOrder(dtpFromDate->checkBox(), dtpFromDate->dateEdit());
    setTabOrder(dtpFromDate->dateEdit(), dtpToDate->checkBox());
    setTabOrder(dtpToDate->checkBox(), dtpToDate->dateEdit());
    setTabOrder(dtpToDate->dateEdit(), SpeedButton1);
    setTabOrder(SpeedButton1, DBGridEh1);

    FormKeys::install(this, [this](QKeyEvent* key, QWidget* focus) { return handleKey(key, focus); });
}

RecordManager::~RecordManager() = default;

void RecordManager::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!shown_) FormShow();
}

void RecordManager::FormShow()
{
    shown_ = true;
    {
        // The defaults are one change, read once below.
        const QScopedValueRollback<bool> quiet(filling_, true);
        const QDate today = QDate::currentDate();
        dtpFromDate->setDate(QDate(today.year(), today.month(), 1));
        dtpFromDate->setChecked(true);
        dtpToDate->setDate(today);
        dtpToDate->setChecked(true);
    }
    LoadGridLayout(DBGridEh1, kind_.layoutName);
    cbbListType->setCurrentIndex(0);
    FillValueList(RecordListQuery::valueListStatement(kind_.valueKinds.value(0)), 1);
    StatusPanels[3]->setText(PublisherText + QStringLiteral("  "));
    Edit1->setFocus();
}

RecordListFilter RecordManager::ListFilter() const
{
    RecordListFilter f;
    if (dtpFromDate->isChecked()) f.from = dtpFromDate->date();
    if (dtpToDate->isChecked()) f.to = dtpToDate->date();
    f.searchField = ComboBox1->currentIndex();
    f.searchText = Edit1->text().trimmed();
    f.valueKind = cbbListType->currentIndex();
    const int row = vleList->currentRow();
    if (row > 0 && row < vleList->rowCount()) f.value = vleList->item(row, 1)->text();
    return f;
}

void RecordManager::RefreshList()
{
    searchTimer_->stop();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    dmData->OpenQuery(RecordListQuery::listStatement(kind_, ListFilter()), QryTable);
    QApplication::restoreOverrideCursor();
    showCount();
}

void RecordManager::showCount()
{
    // Kept current on every change of the rows, a delete or an editor's save included.
    StatusPanels[2]->setText(QryTable->isOpen() ? QStringLiteral("记录数：") + QString::number(QryTable->rowCount())
                                                : QString());
}

void RecordManager::filtersChanged()
{
    if (!filling_) searchTimer_->start();
}

void RecordManager::settleList()
{
    // A search still waiting for typing to pause would reopen the list under an editor,
    // a question or a report and move its current row away from the record acted on.
    if (searchTimer_->isActive()) RefreshList();
}

void RecordManager::FillValueList(const SqlBuilder& statement, int kind)
{
    const RecordValueKind valueKind = kind_.valueKinds.value(kind - 1);
    QStringList values = dmData->QueryList(statement);
    values += valueKind.fixedValues;
    {
        const QSignalBlocker block(vleList);
        vleList->setRowCount(0);
        addListRow(vleList, QStringLiteral("0"), kAll);
        for (int i = 0; i < values.size(); ++i) addListRow(vleList, QString::number(i + 1), values.at(i));
        vleList->setHorizontalHeaderLabels({QString(), valueKind.title});
    }
    setListRow(vleList, 0);
    RefreshList();
}

void RecordManager::cbbListTypeChange()
{
    const int item = cbbListType->currentIndex();
    if (item < 0 || item >= kind_.valueKinds.size()) return;
    FillValueList(RecordListQuery::valueListStatement(kind_.valueKinds.at(item)), item + 1);
}

void RecordManager::Button1Click()
{
    cbbListTypeChange();
}

void RecordManager::vleListClick()
{
    RefreshList();
}

void RecordManager::SpeedButton1Click()
{
    RefreshList();
}

void RecordManager::SpeedButton2Click()
{
    pnlLeft->setVisible(!pnlLeft->isVisible());
    SpeedButton2->setChecked(pnlLeft->isVisible());
}

void RecordManager::ComboBox1Change()
{
    // Another field starts an empty search; a text there refreshes through its change.
    Edit1->clear();
}

void RecordManager::tbNewClick()
{
    settleList();
    openEditor(0);
}

void RecordManager::tbEditClick()
{
    settleList();
    if (QryTable->isEmpty()) {
        ShowMess(QStringLiteral("此表为空，没有记录需要修改！"), MessError);
        return;
    }
    openEditor(1);
}

void RecordManager::tbDelClick()
{
    settleList();
    if (QryTable->isEmpty()) return;
    // The record named in the question is the one deleted, whatever happens meanwhile.
    const qint64 id = QryTable->field(QStringLiteral("F_ID")).toLongLong();
    const QString question = QStringLiteral("真的要删除当前") +
                             DateText::asText(QryTable->field(kind_.deleteDateField)) + kind_.deleteEnding;
    if (ShowMess(question, MessQuestion) == 2) return;
    if (!dmData->DeleteRecord(kind_.table, id)) return;
    try {
        QryTable->requery();
    } catch (const DbError&) {
        ShowMess(QStringLiteral("打开操作失败，请检查数据连接... "), MessError);
    }
    showCount();
}

// The navigation buttons only move the list and switch each other on and off; the
// beginning and end marks of the list decide, as the user sees them move.
void RecordManager::tbFirstClick()
{
    settleList();
    QryTable->first();
    tbFirst->setEnabled(false);
    tbPrior->setEnabled(false);
    tbNext->setEnabled(true);
    tbLast->setEnabled(true);
}

void RecordManager::tbPriorClick()
{
    settleList();
    if (QryTable->bof()) {
        tbFirst->setEnabled(false);
        tbPrior->setEnabled(false);
    } else {
        QryTable->prior();
    }
    tbNext->setEnabled(true);
    tbLast->setEnabled(true);
}

void RecordManager::tbNextClick()
{
    settleList();
    if (QryTable->eof()) {
        tbLast->setEnabled(false);
        tbNext->setEnabled(false);
    } else {
        QryTable->next();
    }
    tbFirst->setEnabled(true);
    tbPrior->setEnabled(true);
}

void RecordManager::tbLastClick()
{
    settleList();
    QryTable->last();
    tbFirst->setEnabled(true);
    tbPrior->setEnabled(true);
    tbLast->setEnabled(false);
    tbNext->setEnabled(false);
}

QVariant RecordManager::GetReportValue(const QString& name) const
{
    if (name.compare(QStringLiteral("memoDate"), Qt::CaseInsensitive) == 0)
        return DateRangeTitle(dtpFromDate, dtpToDate, QString());
    if (name.compare(QStringLiteral("sCurKHname"), Qt::CaseInsensitive) == 0) return SysCode;
    return {};
}

void RecordManager::tbPrintClick()
{
    settleList();
    PreviewReport(kind_.reportName, QryTable, [this](const QString& name) { return GetReportValue(name); }, DBGridEh1);
}

void RecordManager::tbsetClick()
{
    settleList();
    DesignReport(kind_.reportName, QryTable, DBGridEh1);
}

void RecordManager::tbExportClick()
{
    settleList();
    ExportGridToExcel(DBGridEh1, kind_.exportTitle, true);
}

void RecordManager::tbExitClick()
{
    close();
}

void RecordManager::DBGridEh1DblClick()
{
    if (tbEdit->isEnabled()) tbEditClick();
}

void RecordManager::DBGridEh1TitleClick(int position)
{
    DBGridEh1->TitleClick(position);
}

bool RecordManager::handleKey(QKeyEvent* key, QWidget* focus)
{
    // The list keys act wherever the focus is, the search box included.
    if (FormKeys::listKeys(key, focus, {tbNew, tbEdit, tbDel, tbFirst, tbPrior, tbNext, tbLast, tbExit}, true))
        return true;
    // Enter in the search box searches at once, then moves on.
    if (focus == Edit1 && FormKeys::isEnter(key)) settleList();
    return FormKeys::enterMovesFocus(key, focus);
}
