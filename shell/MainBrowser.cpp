// The contract browser of the main window: the search bar, the navigation panel
// (category tree, value list, direction), the contract list and the statement that
// every filter feeds.
#include "app/DataDm.h"
#include "app/grid/DBGridEh.h"
#include "app/TreeCodes.h"
#include "shell/CategoryCounts.h"
#include "app/widgets/PubWidgets.h"
#include "app/widgets/RadioGroup.h"
#include "app/widgets/ValueList.h"
#include "app/widgets/WrappingBar.h"
#include "contracts/ContractColumns.h"
#include "contracts/ContractListQuery.h"
#include "contracts/uDLGcontractCX.h"
#include "platform/db/RecordSet.h"
#include "shell/uFrmMain.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace ContractListQuery;

namespace {

// Starts from the contract design columns and adds footers: column 1 gets the fixed 合  计 label and
// column 5 the sum of its values. The design list therefore has to keep at least six columns in
// that order.
QList<GridColumn> designColumns()
{
    QList<GridColumn> c = ContractDesignColumns();
    c[1].footerKind = FooterKind::Static;
    c[1].footerText = QStringLiteral("合  计");
    c[5].footerKind = FooterKind::Sum;
    // Eleven more fields (five F_ZF, three F_SZ, three F_RQ) are added after every design column,
    // each with no title and a width of 90.
    for (const char* f : {"F_ZF1", "F_ZF2", "F_ZF3", "F_ZF4", "F_ZF5", "F_SZ1", "F_SZ2", "F_SZ3", "F_RQ1", "F_RQ2",
                          "F_RQ3"})
        c.append(GridColumn(QString::fromLatin1(f), QString(), 90));
    return c;
}

// Alt with the label's underlined letter moves focus to buddy; the label is parented to the given
// widget.
QLabel* buddyLabel(const QString& text, QWidget* buddy, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

}  // namespace

void TFrmMain::createSearchBar()
{
    // The search on the first row; the archive box, the advanced search and the count move
    // under it when the window is too narrow for one row.
    auto* outer = new QHBoxLayout(pnlSearch);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* bar = new WrappingBar(pnlSearch);
    bar->setObjectName(QStringLiteral("barSearch"));
    outer->addWidget(bar);
    QHBoxLayout* layout = bar->firstRow();
    QHBoxLayout* second = bar->secondRow();

    SpeedButton1 = new QToolButton(pnlSearch);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setIcon(style()->standardIcon(QStyle::SP_FileDialogListView));
    SpeedButton1->setAutoRaise(true);
    SpeedButton1->setToolTip(QStringLiteral("显示或隐藏导航树"));
    SpeedButton1->setAccessibleName(QStringLiteral("导航树"));

    ComboBox1 = new QComboBox(pnlSearch);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->addItems(searchFieldCaptions());
    // Index -1 leaves no search field chosen, so the placeholder shows until the user picks one.
    ComboBox1->setCurrentIndex(-1);
    ComboBox1->setPlaceholderText(QStringLiteral("选择查找字段"));
    ComboBox1->setMinimumWidth(110);
    Edit1 = new QLineEdit(pnlSearch);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setProperty("imeMode", QStringLiteral("chinese"));
    Edit1->setClearButtonEnabled(true);
    Edit1->setMinimumWidth(120);

    BitBtn1 = new QPushButton(style()->standardIcon(QStyle::SP_FileDialogContentsView), QStringLiteral("查找(F3)"),
                              pnlSearch);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setAutoDefault(false);
    // Read by ListFilter as includeArchived; a click reads the list again and recounts the
    // categories.
    CheckBox1 = new QCheckBox(QStringLiteral("包含已归档"), pnlSearch);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    SpeedButton2 = new QToolButton(pnlSearch);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    SpeedButton2->setText(QStringLiteral("高级查找..."));
    SpeedButton2->setCheckable(true);
    SpeedButton2->setToolButtonStyle(Qt::ToolButtonTextOnly);

    lblHTnum = new QLabel(QStringLiteral("合同总数： 0 个"), pnlSearch);
    lblHTnum->setObjectName(QStringLiteral("lblHTnum"));

    layout->addWidget(SpeedButton1);
    layout->addWidget(buddyLabel(QStringLiteral("搜索(&V)"), ComboBox1, pnlSearch));
    layout->addWidget(ComboBox1);
    layout->addWidget(buddyLabel(QStringLiteral("值(&V)"), Edit1, pnlSearch));
    layout->addWidget(Edit1, 1);
    layout->addWidget(BitBtn1);
    second->addWidget(CheckBox1);
    second->addWidget(SpeedButton2);
    second->addStretch(1);
    second->addSpacing(12);
    second->addWidget(lblHTnum);

    // Edit1Change restarts this single-shot timer on each keystroke, so the typed search runs once
    // typing pauses for kTypingPauseMs. ReadContractList stops the timer whenever another read
    // comes first.
    searchTimer_ = new QTimer(this);
    searchTimer_->setObjectName(QStringLiteral("searchTimer"));
    searchTimer_->setSingleShot(true);
    searchTimer_->setInterval(kTypingPauseMs);
}

void TFrmMain::createNavigation()
{
    auto* layout = new QVBoxLayout(pnlLeft);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);

    PageControl1 = new QTabWidget(pnlLeft);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setDocumentMode(true);

    tvTree = new QTreeWidget(PageControl1);
    tvTree->setObjectName(QStringLiteral("tvTree"));
    tvTree->setHeaderHidden(true);
    tvTree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvTree->setAccessibleName(QStringLiteral("合同类型"));
    PageControl1->addTab(tvTree, QStringLiteral(" 合同类型 "));

    auto* items = new QWidget(PageControl1);
    items->setObjectName(QStringLiteral("tsItems"));
    auto* itemsLayout = new QVBoxLayout(items);
    itemsLayout->setContentsMargins(0, 0, 0, 0);
    itemsLayout->setSpacing(4);
    vleList = new ValueList(items);
    vleList->setObjectName(QStringLiteral("vleList"));
    vleList->setAccessibleName(QStringLiteral("项目"));
    cbbListType = new QComboBox(items);
    cbbListType->setObjectName(QStringLiteral("cbbListType"));
    // The captions' order must match ValueKind, since ListFilter and cbbListTypeChange cast the
    // index straight to it.
    cbbListType->addItems(valueKindCaptions());
    cbbListType->setCurrentIndex(0);
    cbbListType->setAccessibleName(QStringLiteral("项目类别"));
    Button1 = new QPushButton(QStringLiteral("刷新列表"), items);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setAutoDefault(false);
    auto* choose = new QHBoxLayout;
    choose->setContentsMargins(2, 0, 2, 2);
    choose->addWidget(cbbListType, 1);
    choose->addWidget(Button1);
    itemsLayout->addWidget(vleList, 1);
    itemsLayout->addLayout(choose);
    PageControl1->addTab(items, QStringLiteral(" 项    目 "));
    // The items page shows first; the category tree stays on the first tab and still feeds
    // ListFilter through its current node.
    PageControl1->setCurrentIndex(1);

    // The button order must match Direction, since ListFilter casts the chosen index to it.
    RadioGroup1 = new RadioGroup({QStringLiteral("全部"), QStringLiteral("收款"), QStringLiteral("付款")}, pnlLeft);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    RadioGroup1->setAccessibleName(QStringLiteral("收付方向"));

    layout->addWidget(PageControl1, 1);
    layout->addWidget(RadioGroup1);
}

void TFrmMain::createList()
{
    auto* layout = new QVBoxLayout(pnlList);
    layout->setContentsMargins(0, 0, 0, 0);
    DBGridEh1 = new DBGridEh(pnlList);
    DBGridEh1->setObjectName(QStringLiteral("DBGridEh1"));
    DBGridEh1->setAccessibleName(QStringLiteral("合同列表"));
    DBGridEh1->setColumns(designColumns());
    DBGridEh1->setRecords(QryMain);
    DBGridEh1->setMultiSelect(true);
    DBGridEh1->setFooterVisible(true);
    DBGridEh1->setTitleSort(DBGridEh::TitleSort::SkipMemo);
    // Colours are chosen for each row by DBGridEh1RowColors, from QryMain's approver and archive
    // columns.
    DBGridEh1->setRowColors(
        [this](int row, QColor& text, QColor& background) { DBGridEh1RowColors(row, text, background); });
    // A right-click then emits customContextMenuRequested, which connectBrowser turns into
    // PopupMenu1 at the clicked point.
    DBGridEh1->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(DBGridEh1);
}

void TFrmMain::connectBrowser()
{
    connect(SpeedButton1, &QToolButton::clicked, this, &TFrmMain::SpeedButton1Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &TFrmMain::SpeedButton2Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TFrmMain::BitBtn1Click);
    // F3 clicks the search button from anywhere in the main window, as the button's caption says.
    auto* f3 = new QShortcut(QKeySequence(Qt::Key_F3), this);
    connect(f3, &QShortcut::activated, BitBtn1, &QPushButton::click);
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, &TFrmMain::ComboBox1Change);
    connect(Edit1, &QLineEdit::textChanged, this, &TFrmMain::Edit1Change);
    // Enter searches at once without recounting; that read stops the timer, so no second search
    // follows.
    connect(Edit1, &QLineEdit::returnPressed, this, &TFrmMain::SearchContractList);
    connect(searchTimer_, &QTimer::timeout, this, &TFrmMain::SearchContractList);
    connect(CheckBox1, &QCheckBox::clicked, this, &TFrmMain::CheckBox1Click);
    connect(RadioGroup1, &RadioGroup::itemClicked, this, &TFrmMain::RadioGroup1Click);
    connect(tvTree, &QTreeWidget::itemDoubleClicked, this, &TFrmMain::tvTreeDblClick);
    connect(vleList, &ValueList::valueChosen, this, &TFrmMain::vleListClick);
    connect(cbbListType, &QComboBox::currentIndexChanged, this, &TFrmMain::cbbListTypeChange);
    connect(Button1, &QPushButton::clicked, this, &TFrmMain::Button1Click);
    connect(DBGridEh1, &QAbstractItemView::doubleClicked, this, &TFrmMain::DBGridEh1DblClick);
    connect(DBGridEh1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(DBGridEh1->viewport()->mapToGlobal(at)); });
    // After a login the list is read again with its counts.
    connect(this, &TFrmMain::reloginFinished, this, &TFrmMain::RefreshContractList);
    // Whoever reads the list again (an editor's save, a deletion), the count follows it.
    connect(QryMain, &RecordSet::didReset, this, &TFrmMain::showCount);
    // SpeedButton2Click calls this and treats an empty statement as a cancelled dialog; the dialog
    // lasts only for the call.
    AdvancedQuery = [this] {
        TDLGcontractCX dialog(this);
        return dialog.BuildContractQuery();
    };
}

ContractListQuery::Filter TFrmMain::ListFilter() const
{
    Filter f;
    f.searchField = static_cast<SearchField>(ComboBox1->currentIndex());
    f.searchText = Edit1->text();
    const QTreeWidgetItem* node = tvTree->currentItem();
    // Only a node with a parent narrows the list by category; a top-level node leaves categoryPath
    // empty, so every category is listed.
    if (node && node->parent()) f.categoryPath = treeNodeData(node).likecode;
    // qMax turns a negative index (no button chosen) into 0, the first direction; the value kind
    // below is clamped the same way.
    f.direction = static_cast<Direction>(qMax(0, RadioGroup1->itemIndex()));
    f.includeArchived = CheckBox1->isChecked();
    f.valueKind = static_cast<ValueKind>(qMax(0, cbbListType->currentIndex()));
    f.value = vleList->chosenValue();
    return f;
}

void TFrmMain::RefreshContractList()
{
    ReadContractList(true);
}

void TFrmMain::SearchContractList()
{
    // The category counts depend on neither the search nor the chosen category: a typed
    // search does not count the whole register again.
    ReadContractList(false);
}

// Every filter read goes through here: the list first, then the category counts for the same
// filter when recount is set, then the details and the count label.
void TFrmMain::ReadContractList(bool recount)
{
    // Stops a pending typed search so that it does not read the list again after this read.
    searchTimer_->stop();
    // With no data module or no database nothing is read, and the list keeps its rows.
    if (!dmData || !dmData->db()) return;
    // A filter read replaces any advanced result, so the advanced-search button is released and
    // loses its red text.
    setAdvancedQuery(false);
    const Filter filter = ListFilter();
    dmData->OpenQuery(listStatement(filter), QryMain);
    if (recount) ShowContractCounts(tvTree, categoryCountStatement(filter));
    ReloadDetails(false);
    showCount();
}

void TFrmMain::RunPendingSearch()
{
    // Does nothing unless a typed search is still waiting on the timer.
    if (!searchTimer_->isActive()) return;
    // The waiting search runs now and the same contract stays current: its F_ID is taken before
    // the read and located again after it, only while the list is open with rows both times.
    const QVariant id = QryMain->isOpen() && !QryMain->isEmpty() ? QryMain->field(QStringLiteral("F_ID")) : QVariant();
    SearchContractList();
    if (!id.isNull() && QryMain->isOpen() && !QryMain->isEmpty()) QryMain->locate(QStringLiteral("F_ID"), id);
}

void TFrmMain::showCount()
{
    // Example: 42 rows give 合同总数： 42 个 in the label and, if the status panel holds a count,
    // 合同总数：42 there.
    const QString rows = QString::number(QryMain->rowCount());
    lblHTnum->setText(QStringLiteral("合同总数： ") + rows + QStringLiteral(" 个"));
    // The contract editor's save puts the count into the status bar; from then on it is
    // the count of the list on show (another filter, another operator's scope), never a
    // figure left from that save.
    const QString prefix = QStringLiteral("合同总数：");
    // statusPanel(2) may be null; any other text in that panel is left as it is.
    if (QLabel* panel = statusPanel(2); panel && panel->text().startsWith(prefix)) panel->setText(prefix + rows);
}

void TFrmMain::FillValueList(const SqlBuilder& statement, int kind)
{
    fillValueList(statement, kind, true);
}

void TFrmMain::fillValueList(const SqlBuilder& statement, int kind, bool refresh)
{
    const QStringList values = dmData ? dmData->QueryList(statement) : QStringList();
    // kind is 1-based: kind 1 stands for ValueKind 0.
    const QString title = valueKindTitle(static_cast<ValueKind>(kind - 1));
    // "全部" is chosen first, so that the list read now has no value filter.
    vleList->reset(title);
    // The list is read while vleList is reset, and the new values go in only after that read.
    if (refresh) RefreshContractList();
    vleList->fill(title, values);
}

void TFrmMain::cbbListTypeChange()
{
    const auto kind = static_cast<ValueKind>(qMax(0, cbbListType->currentIndex()));
    // FillValueList takes a 1-based kind: index 2 goes in as 3, and fillValueList turns it back
    // into ValueKind 2.
    FillValueList(valueListStatement(kind), static_cast<int>(kind) + 1);
}

void TFrmMain::Button1Click()
{
    cbbListTypeChange();
}

void TFrmMain::BitBtn1Click()
{
    RefreshContractList();
}

void TFrmMain::ComboBox1Change()
{
    // A new search field starts from an empty text.
    const QSignalBlocker quiet(Edit1);
    // The blocker above keeps this clear() from emitting textChanged, which would start the timer
    // and read the list again after this refresh. The blocker lifts when the method returns.
    Edit1->clear();
    RefreshContractList();
}

void TFrmMain::Edit1Change()
{
    searchTimer_->start();
}

void TFrmMain::RadioGroup1Click()
{
    RefreshContractList();
}

void TFrmMain::CheckBox1Click()
{
    RefreshContractList();
}

void TFrmMain::tvTreeDblClick()
{
    // Only a double click reads the list; a single click only moves the current node, which the
    // next read of any kind then uses.
    RefreshContractList();
}

void TFrmMain::vleListClick()
{
    RefreshContractList();
}

void TFrmMain::SpeedButton1Click()
{
    // Goes through the menu item, so the tree is shown or hidden exactly as from the menu.
    miNavTree->trigger();
}

void TFrmMain::setAdvancedQuery(bool down)
{
    SpeedButton2->setChecked(down);
    QPalette p = SpeedButton2->palette();
    // Red text marks an advanced result; once released, the button takes the window's own text
    // colour.
    p.setColor(QPalette::ButtonText, down ? QColor(Qt::red) : palette().color(QPalette::ButtonText));
    SpeedButton2->setPalette(p);
}

void TFrmMain::SpeedButton2Click()
{
    // The click has already flipped the checkable button. Unchecked means the user released it, so
    // the filter list is read again with counts.
    if (!SpeedButton2->isChecked()) {
        setAdvancedQuery(false);
        RefreshContractList();
        return;
    }
    const SqlBuilder statement = AdvancedQuery ? AdvancedQuery() : SqlBuilder();
    // An empty statement (dialog left, or no AdvancedQuery set) unchecks the button and keeps the
    // list as it was.
    if (statement.isEmpty()) {
        setAdvancedQuery(false);
        return;
    }
    setAdvancedQuery(true);
    // Otherwise a waiting typed search would replace the advanced result when its timer fires.
    searchTimer_->stop();
    dmData->OpenQuery(statement, QryMain);
    ReloadDetails(false);
    showCount();
}

void TFrmMain::DBGridEh1TitleClick(int column)
{
    DBGridEh1->TitleClick(column);
}

void TFrmMain::DBGridEh1DblClick()
{
    // Runs action 202 only while that action is visible; otherwise a double click does nothing.
    if (action(202)->isVisible()) action(202)->trigger();
}

void TFrmMain::DBGridEh1RowColors(int row, QColor& text, QColor& background) const
{
    const int approver = QryMain->fieldIndex(QStringLiteral("F_SHemp"));
    const int archived = QryMain->fieldIndex(QStringLiteral("F_GDflag"));
    // An approved row (non-blank F_SHemp) is blue on the tooltip colour and wins over an archived
    // row (nonzero F_GDflag), which is red on the button colour. A column missing from the query
    // (index -1) skips its test, and other rows keep the colours passed in.
    if (approver >= 0 && !QryMain->text(row, approver).trimmed().isEmpty()) {
        text = Qt::blue;
        background = palette().color(QPalette::ToolTipBase);
    } else if (archived >= 0 && QryMain->number(row, archived) != 0) {
        text = Qt::red;
        background = palette().color(QPalette::Button);
    }
}
