/*
 * Implements the record manager, a list window whose filters, columns, value list and editor all
 * come from a RecordKind. The constructor builds the filter bar and the side panel with the value
 * list. prepare sets this month's dates and fills the value list for the first value kind, and
 * that fill refreshes the list. openList turns the widgets' state into a RecordListFilter and runs
 * the kind's list statement into QryTable. openEditor opens the kind's editor over that table and
 * notes when a save also wrote a contract, which Execute returns.
 */
#include "records/RecordManager.h"

#include "app/widgets/CheckDateEdit.h"
#include "app/DataDm.h"
#include "app/PubUnit.h"
#include "app/widgets/PubWidgets.h"
#include "app/grid/DBGridEh.h"
#include "app/grid/DialogRunner.h"
#include "platform/Messages.h"
#include "platform/db/DateText.h"
#include "platform/db/RecordSet.h"
#include "platform/ui/FormPlacement.h"
#include "records/RecordEditor.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kAll = QStringLiteral("全部");

// Every manager shares size, toolbar, status panels and side-panel width. The columns, layouts,
// report, export title and table to delete from come from the kind.
ListWindowSetup managerSetup(const RecordKind& kind)
{
    ListWindowSetup s;
    s.name = kind.managerName;
    s.caption = kind.caption;
    s.size = QSize(1100, 680);
    s.toolBar = ListWindowSetup::managerToolBar();
    s.listKeysWhileTyping = true;
    s.gridName = kind.gridName;
    s.columns = kind.columns();
    s.layoutName = kind.layoutName;
    s.saveLayoutName = kind.saveLayoutName;
    s.sidePanelWidth = 170;
    s.reportName = kind.reportName;
    s.exportTitle = kind.exportTitle;
    s.deleteTable = kind.table();
    s.deleteAskKind = MessQuestion;
    s.statusPanels = 4;
    s.countPanel = 2;
    return s;
}

// Moves the value list's current row without counting as the user's click.
void setListRow(QTableWidget* list, int row)
{
    // Blocking signals keeps currentCellChanged from firing, so the move starts no refresh of its
    // own; column 1 is the value column.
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

RecordManager::RecordManager(const RecordKind& kind, QWidget* parent)
    : ListWindow(managerSetup(kind), parent), kind_(kind)
{
    // Filter bar.
    SpeedButton2 = addPanelToggle("SpeedButton2", {}, QStyle::SP_FileDialogListView, QStringLiteral("显示或隐藏项目列表"));
    QStringList fields;
    // Captions go in searchFields order, so the box's index is the searchField index that
    // listStatement checks.
    for (const RecordSearchField& f : kind.searchFields) fields << f.caption;
    const FieldSearch search = addFieldSearch(QStringLiteral("查询类型："), fields);
    ComboBox1 = search.field;
    Edit1 = search.text;
    filterBar()->addSpacing(8);
    dtpFromDate = addDateFilter("dtpFromDate", QStringLiteral("日    期：自"), QStringLiteral("日期自"),
                                QStringLiteral("限定起始日期"));
    dtpToDate = addDateFilter("dtpToDate", QStringLiteral("至"), QStringLiteral("日期至"), QStringLiteral("限定截止日期"));
    SpeedButton1 = addSearchButton("SpeedButton1", QStringLiteral("查询"));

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
        // With a mouse button down, the row change comes from a click that cellClicked handles, so
        // skipping it here avoids reading the list twice. Key moves arrive with no button down.
        if (row >= 0 && row != previous && QApplication::mouseButtons() == Qt::NoButton) vleListClick();
    });
    // cellClicked fires even on the row already chosen, which lets a second click read the list
    // again.
    connect(vleList, &QTableWidget::cellClicked, this, [this] { vleListClick(); });
    cbbListType = new QComboBox(pnlLeft);
    cbbListType->setObjectName(QStringLiteral("cbbListType"));
    cbbListType->setAccessibleName(QStringLiteral("项目类型"));
    // Items follow valueKinds order, so the combo index is the value kind index used by ListFilter
    // and cbbListTypeChange.
    for (const RecordValueKind& v : kind.valueKinds) cbbListType->addItem(v.caption);
    cbbListType->setCurrentIndex(0);
    // activated fires only for the user's choice, not for setCurrentIndex in prepare.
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
    setSidePanel(pnlLeft);

    setTabOrder(ComboBox1, Edit1);
    setTabOrder(Edit1, dtpFromDate->checkBox());
    setTabOrder(dtpFromDate->checkBox(), dtpFromDate->dateEdit());
    setTabOrder(dtpFromDate->dateEdit(), dtpToDate->checkBox());
    setTabOrder(dtpToDate->checkBox(), dtpToDate->dateEdit());
    setTabOrder(dtpToDate->dateEdit(), SpeedButton1);
    setTabOrder(SpeedButton1, DBGridEh1);
}

RecordManager::~RecordManager() = default;

bool RecordManager::Execute(const RecordKind& kind, QWidget* parent)
{
    // The manager lives on the stack and is freed when Execute returns; the flag is read after the
    // modal run ends.
    RecordManager form(kind, parent);
    DispFormPos(&form, 2);
    RunDialog(&form);
    return form.contractsWritten();
}

void RecordManager::openEditor(int mode)
{
    RecordEditor editor(kind_, RecordEditor::Manager, QryTable, this);
    // Set by the editor when a save also changed a contract; Execute reports it.
    editor.contractWritten = [this] { contractsWritten_ = true; };
    DispFormPos(&editor, 1);
    editor.EditRecord(mode);
}

void RecordManager::prepare()
{
    {
        // The defaults are one change, read once below.
        const QScopedValueRollback<bool> quiet(fillingFilters, true);
        const QDate today = QDate::currentDate();
        dtpFromDate->setDate(QDate(today.year(), today.month(), 1));
        dtpFromDate->setChecked(true);
        dtpToDate->setDate(today);
        dtpToDate->setChecked(true);
    }
    cbbListType->setCurrentIndex(0);
    // value(0) gives an empty value kind when the description lists none. Its empty codeType
    // yields a statement with no rows, leaving only 全部.
    FillValueList(RecordListQuery::valueListStatement(kind_.valueKinds.value(0)), 1);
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
    // Row 0 is 全部, and a row out of range means nothing is chosen. Both leave value unset, so
    // listStatement adds no value condition.
    if (row > 0 && row < vleList->rowCount()) f.value = vleList->item(row, 1)->text();
    return f;
}

void RecordManager::openList()
{
    dmData->OpenQuery(RecordListQuery::listStatement(kind_, ListFilter()), QryTable);
}

void RecordManager::FillValueList(const SqlBuilder& statement, int kind)
{
    // kind is 1-based; an index outside valueKinds gives a default value kind with no title and no
    // fixed values.
    const RecordValueKind valueKind = kind_.valueKinds.value(kind - 1);
    QStringList values = dmData->QueryList(statement);
    values += valueKind.fixedValues;
    {
        // Signals stay blocked while rows are cleared and added, so the rebuild starts no refresh;
        // the one refresh comes at the end.
        const QSignalBlocker block(vleList);
        vleList->setRowCount(0);
        addListRow(vleList, QStringLiteral("0"), kAll);
        // Keys number the rows: with values A and B the list reads 0 全部, 1 A, 2 B.
        for (int i = 0; i < values.size(); ++i) addListRow(vleList, QString::number(i + 1), values.at(i));
        vleList->setHorizontalHeaderLabels({QString(), valueKind.title});
    }
    // Each refill puts the list back on 全部 before reading the records.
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
    // Rereads the current value kind's values, which also resets to 全部 and reads the list again.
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

void RecordManager::ComboBox1Change()
{
    Edit1->clear();
}

QString RecordManager::deleteQuestion() const
{
    // The question joins a fixed opening, the current row's deleteDateField shown as text, and the
    // pane's deleteEnding.
    return QStringLiteral("真的要删除当前") + DateText::asText(QryTable->field(kind_.deleteDateField)) +
           kind_.pane.deleteEnding;
}

QVariant RecordManager::GetReportValue(const QString& name) const
{
    // Variable names compare without case; memoDate is titled from the two date filters.
    if (name.compare(QStringLiteral("memoDate"), Qt::CaseInsensitive) == 0)
        return DateRangeTitle(dtpFromDate, dtpToDate, QString());
    if (name.compare(QStringLiteral("sCurKHname"), Qt::CaseInsensitive) == 0) return SysCode;
    return {};
}
