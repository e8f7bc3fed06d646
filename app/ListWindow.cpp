/*
 * Builds and runs a dialog that lists rows of one record set, following a ListWindowSetup, and
 * leaves the list statement, editor and delete question to a subclass. The constructor lays out
 * tool bar or picker buttons, filter bar, splitter with grid, optional button bar and status bar
 * in that order. Filter widgets feed a single-shot timer that calls RefreshList, which opens the
 * list through the subclass's openList and then listReset updates the row count and navigation
 * buttons. Commands call settleList first so a pending search runs before they act. Keys pass
 * through handleKey: window keys first, then command keys, then picker and search-box Enter
 * handling.
 */
#include "app/ListWindow.h"

#include "app/DataDm.h"
#include "app/widgets/CheckDateEdit.h"
#include "app/widgets/FormKeys.h"
#include "app/PubUnit.h"
#include "app/widgets/PubWidgets.h"
#include "app/grid/DBGridEh.h"
#include "app/grid/GridLayout.h"
#include "app/report/Reports.h"
#include "platform/Messages.h"
#include "platform/db/DbError.h"
#include "platform/db/RecordSet.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// What every list window does for a command: its icon and its key. Keys marked
// textKey edit the text of a search box unless the window lets them act on the list.
struct CommandLook {
    // Which command this look belongs to; look() finds the entry by it.
    ListCommand command;
    QStyle::StandardPixmap icon;
    // Qt key code; 0 means the command has no key and commandKey skips it.
    int key;
    Qt::KeyboardModifiers modifiers;
    // Key text handed to AddToolButton along with the caption.
    const char* keyName;
    // True for Home, End, PgUp, PgDn and Delete, which commandKey leaves to a focused text box
    // unless setup says otherwise.
    bool textKey;
};

// Print, Design and Export carry no key, so only their buttons reach them.
const CommandLook kCommands[] = {
    {ListCommand::New, QStyle::SP_FileIcon, Qt::Key_A, Qt::ControlModifier, "Ctrl+A", false},
    {ListCommand::Edit, QStyle::SP_FileDialogDetailedView, Qt::Key_E, Qt::ControlModifier, "Ctrl+E", false},
    {ListCommand::Delete, QStyle::SP_TrashIcon, Qt::Key_Delete, Qt::NoModifier, "Delete", true},
    {ListCommand::Query, QStyle::SP_BrowserReload, Qt::Key_Q, Qt::ControlModifier, "Ctrl+Q", false},
    {ListCommand::First, QStyle::SP_MediaSkipBackward, Qt::Key_Home, Qt::NoModifier, "Home", true},
    {ListCommand::Prior, QStyle::SP_MediaSeekBackward, Qt::Key_PageUp, Qt::NoModifier, "PgUp", true},
    {ListCommand::Next, QStyle::SP_MediaSeekForward, Qt::Key_PageDown, Qt::NoModifier, "PgDn", true},
    {ListCommand::Last, QStyle::SP_MediaSkipForward, Qt::Key_End, Qt::NoModifier, "End", true},
    {ListCommand::Print, QStyle::SP_FileDialogContentsView, 0, Qt::NoModifier, "", false},
    {ListCommand::Design, QStyle::SP_FileDialogInfoView, 0, Qt::NoModifier, "", false},
    {ListCommand::Export, QStyle::SP_DialogSaveButton, 0, Qt::NoModifier, "", false},
    {ListCommand::Exit, QStyle::SP_DialogCloseButton, Qt::Key_Escape, Qt::NoModifier, "Esc", false},
};

const CommandLook& look(ListCommand command)
{
    for (const CommandLook& c : kCommands)
        if (c.command == command) return c;
    // A command missing from the table would get the New look; the table lists every ListCommand
    // value.
    return kCommands[0];
}

// Clears the wait cursor however the list's opening ends.
struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

}  // namespace

namespace {

// 首项 前项 后项 末项 | 打印 设置 导出 | 退出: what every list's tool bar ends with.
QList<ListToolButton> browseButtons(const char* designName, const char* exportName)
{
    // groupStart is set on First, Print and Exit, so createToolBar puts a separator before each of
    // these three groups.
    return {{ListCommand::First, "tbFirst", QStringLiteral("首项"), true},
            {ListCommand::Prior, "tbPrior", QStringLiteral("前项")},
            {ListCommand::Next, "tbNext", QStringLiteral("后项")},
            {ListCommand::Last, "tbLast", QStringLiteral("末项")},
            {ListCommand::Print, "tbPrint", QStringLiteral("打印"), true},
            {ListCommand::Design, designName, QStringLiteral("设置")},
            {ListCommand::Export, exportName, QStringLiteral("导出")},
            {ListCommand::Exit, "tbExit", QStringLiteral("退出"), true}};
}

}  // namespace

QList<ListToolButton> ListWindowSetup::managerToolBar(const char* exportName)
{
    // The design button's object name is passed in because this bar and the query bar name it
    // differently ("tbset" here).
    return QList<ListToolButton>{{ListCommand::New, "tbNew", QStringLiteral("新增")},
                                 {ListCommand::Edit, "tbEdit", QStringLiteral("修改")},
                                 {ListCommand::Delete, "tbDel", QStringLiteral("删除")}} +
           browseButtons("tbset", exportName);
}

QList<ListToolButton> ListWindowSetup::queryToolBar(const char* exportName)
{
    return QList<ListToolButton>{{ListCommand::Query, "tbQuery", QStringLiteral("查询")}} +
           browseButtons("tbSet", exportName);
}

// setup is copied into setup_, so the caller's value may go away after construction.
ListWindow::ListWindow(const ListWindowSetup& setup, QWidget* parent) : QDialog(parent), setup_(setup)
{
    setObjectName(setup.name);
    setWindowTitle(setup.caption);
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    resize(setup.size);

    // The tool bar is built first so the navigation button pointers exist when followCurrentRow
    // runs further down.
    if (!setup.toolBar.isEmpty()) createToolBar();
    filterBar_ = new QHBoxLayout;
    filterBar_->setSpacing(6);

    // With no data module the record set gets a null database.
    QryTable = new RecordSet(dmData ? dmData->db() : nullptr, this);
    QryTable->setObjectName(QLatin1String(setup.recordsName));
    DBGridEh1 = new DBGridEh(this);
    DBGridEh1->setObjectName(QStringLiteral("DBGridEh1"));
    DBGridEh1->setAccessibleName(setup.gridName);
    DBGridEh1->setColumns(setup.columns);
    DBGridEh1->setFooterVisible(setup.footer);
    DBGridEh1->setRecords(QryTable);
    // Double-click goes through DBGridEh1DblClick, which either takes the row (picker) or edits
    // it.
    connect(DBGridEh1, &QTableView::doubleClicked, this, [this] { DBGridEh1DblClick(); });
    // Any reset of the record set's rows, including ones caused outside this class, refreshes the
    // count and navigation state.
    connect(QryTable, &RecordSet::didReset, this, &ListWindow::listReset);
    if (setup.navigation == ListWindowSetup::Navigation::ByPosition) {
        connect(QryTable, &RecordSet::afterScroll, this, &ListWindow::followCurrentRow);
        // Called once now so the buttons start in a state that matches the still unopened list,
        // before any scroll signal arrives.
        followCurrentRow();
    }
    if (!setup.saveLayoutName.isEmpty()) {
        // The grid pop-up menu exists only when a layout save name is given; otherwise pmGrid
        // stays null.
        pmGrid = GridLayoutMenu(DBGridEh1, setup.saveLayoutName);
        pmGrid->setObjectName(QStringLiteral("pmGrid"));
    }

    Splitter1 = new QSplitter(Qt::Horizontal, this);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Splitter1->setChildrenCollapsible(false);
    Splitter1->addWidget(DBGridEh1);

    if (setup.statusPanels > 0) {
        StatusPanels.resize(setup.statusPanels);
        StatusBar1 = MakeStatusBar(this, QStringLiteral("StatusBar1"), StatusPanels.data(), setup.statusPanels);
        // The count panel and the last (publisher) panel get 140 pixels, the rest 60; e.g. three
        // panels with countPanel 0 give 140, 60, 140.
        for (int i = 0; i < StatusPanels.size(); ++i)
            StatusPanels[i]->setMinimumWidth(i == setup.countPanel || i == StatusPanels.size() - 1 ? 140 : 60);
        StatusPanels.last()->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    if (setup.picker) createPickerButtons();

    auto* layout = new QVBoxLayout(this);
    // With a status bar the bottom margin is 0 so the bar sits on the window edge.
    layout->setContentsMargins(6, 6, 6, StatusBar1 ? 0 : 6);
    layout->setSpacing(4);
    if (ToolBar1) layout->addWidget(ToolBar1);
    layout->addLayout(filterBar_);
    layout->addWidget(Splitter1, 1);
    if (buttonBar_) layout->addLayout(buttonBar_);
    if (StatusBar1) layout->addWidget(StatusBar1);

    // Each filter change restarts this single-shot timer, so only the pause after the last change
    // fires RefreshList.
    searchTimer_ = new QTimer(this);
    searchTimer_->setSingleShot(true);
    searchTimer_->setInterval(kTypingPauseMs);
    connect(searchTimer_, &QTimer::timeout, this, &ListWindow::RefreshList);

    // All keys reaching the dialog are routed to handleKey, whose true result marks them as used.
    FormKeys::install(this, [this](QKeyEvent* key, QWidget* focus) { return handleKey(key, focus); });
}

ListWindow::~ListWindow() = default;

void ListWindow::createToolBar()
{
    ToolBar1 = MakeListToolBar(this);
    for (const ListToolButton& b : setup_.toolBar) {
        if (b.groupStart) ToolBar1->addSeparator();
        const CommandLook& l = look(b.command);
        QToolButton* button = AddToolButton(ToolBar1, b.name, b.text, l.icon, QString::fromLatin1(l.keyName));
        // Keyed by the command's int value so button() and commandKey can find the button without
        // the named members.
        buttons_.insert(int(b.command), button);
        QToolButton** member = nullptr;
        void (ListWindow::*handler)() = nullptr;
        switch (b.command) {
        case ListCommand::New: member = &tbNew; handler = &ListWindow::tbNewClick; break;
        case ListCommand::Edit: member = &tbEdit; handler = &ListWindow::tbEditClick; break;
        case ListCommand::Delete: member = &tbDel; handler = &ListWindow::tbDelClick; break;
        case ListCommand::Query: member = &tbQuery; handler = &ListWindow::tbQueryClick; break;
        case ListCommand::First: member = &tbFirst; handler = &ListWindow::tbFirstClick; break;
        case ListCommand::Prior: member = &tbPrior; handler = &ListWindow::tbPriorClick; break;
        case ListCommand::Next: member = &tbNext; handler = &ListWindow::tbNextClick; break;
        case ListCommand::Last: member = &tbLast; handler = &ListWindow::tbLastClick; break;
        case ListCommand::Print: member = &tbPrint; handler = &ListWindow::tbPrintClick; break;
        case ListCommand::Design: member = &tbset; handler = &ListWindow::tbsetClick; break;
        case ListCommand::Export: member = &tbExport; handler = &ListWindow::tbExportClick; break;
        case ListCommand::Exit: member = &tbExit; handler = &ListWindow::tbExitClick; break;
        }
        *member = button;
        // Each command's click goes to its fixed handler; the switch covers every ListCommand
        // value.
        connect(button, &QToolButton::clicked, this, handler);
    }
}

void ListWindow::createPickerButtons()
{
    // OK is the default button, so Enter not taken by handleKey can press it; cancel is kept from
    // becoming default.
    BitBtn1 = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), QStringLiteral("确定"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);
    BitBtn2 = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), setup_.cancelText, this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setAutoDefault(false);
    connect(BitBtn1, &QPushButton::clicked, this, &ListWindow::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &ListWindow::BitBtn2Click);
    // buttonBar_ stays null without a picker, and the constructor only adds it to the layout when
    // set.
    buttonBar_ = new QHBoxLayout;
    buttonBar_->addStretch(1);
    buttonBar_->addWidget(BitBtn1);
    buttonBar_->addWidget(BitBtn2);
}

QToolButton* ListWindow::button(ListCommand command) const
{
    // Returns null for commands not in setup.toolBar, including every command of a picker without
    // a tool bar.
    return buttons_.value(int(command));
}

void ListWindow::setSidePanel(QWidget* panel)
{
    sidePanel_ = panel;
    // The panel goes left of the grid; stretch 0 for it and 1 for the grid hands extra width to
    // the grid on resize.
    Splitter1->insertWidget(0, panel);
    Splitter1->setStretchFactor(0, 0);
    Splitter1->setStretchFactor(1, 1);
    // Starting sizes split the window width: with the default 1000 and 180 the panel gets 180 and
    // the grid 820.
    Splitter1->setSizes({setup_.sidePanelWidth, setup_.size.width() - setup_.sidePanelWidth});
}

QToolButton* ListWindow::addPanelToggle(const char* name, const QString& text, QStyle::StandardPixmap icon,
                                        const QString& tip)
{
    panelToggle_ = new QToolButton(this);
    panelToggle_->setObjectName(QLatin1String(name));
    panelToggle_->setIcon(style()->standardIcon(icon));
    if (!text.isEmpty()) {
        panelToggle_->setText(text);
        panelToggle_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    }
    panelToggle_->setToolTip(tip);
    panelToggle_->setAccessibleName(tip);
    panelToggle_->setCheckable(true);
    // Starts checked because the side panel starts visible; NoFocus keeps it from taking focus
    // from a search box.
    panelToggle_->setChecked(true);
    panelToggle_->setFocusPolicy(Qt::NoFocus);
    connect(panelToggle_, &QToolButton::clicked, this, &ListWindow::togglePanel);
    filterBar_->addWidget(panelToggle_);
    filterBar_->addSpacing(8);
    return panelToggle_;
}

void ListWindow::searchOnEnter(QWidget* control)
{
    searchControls_ << control;
}

void ListWindow::togglePanel()
{
    if (!sidePanel_) return;
    // Flips visibility; the toggle's check is set again so it matches when togglePanel is called
    // from code rather than by clicking.
    sidePanel_->setVisible(sidePanel_->isHidden());
    if (panelToggle_) panelToggle_->setChecked(!sidePanel_->isHidden());
}

QLineEdit* ListWindow::addSearchEdit(const char* name, const QString& label, bool chinese)
{
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QLatin1String(name));
    edit->setClearButtonEnabled(true);
    edit->setMinimumWidth(120);
    if (chinese) edit->setProperty("imeMode", QStringLiteral("chinese"));
    // The accessible name is the label without the full-width colon and spaces, e.g. "查询内容：" gives
    // "查询内容".
    edit->setAccessibleName(QString(label).remove(QStringLiteral("：")).remove(QLatin1Char(' ')));
    auto* caption = new QLabel(label, this);
    caption->setBuddy(edit);
    filterBar_->addWidget(caption);
    filterBar_->addWidget(edit, 1);
    // Typing does not search at once; it restarts the pause timer.
    connect(edit, &QLineEdit::textChanged, this, &ListWindow::searchAfterPause);
    searchOnEnter(edit);
    return edit;
}

ListWindow::FieldSearch ListWindow::addFieldSearch(const QString& fieldLabel, const QStringList& fields)
{
    auto* field = new QComboBox(this);
    field->setObjectName(QStringLiteral("ComboBox1"));
    field->addItems(fields);
    // Index -1 leaves no field chosen so the placeholder text shows until the user picks one.
    field->setCurrentIndex(-1);
    field->setPlaceholderText(QStringLiteral("选择查询字段"));
    field->setMinimumWidth(100);
    auto* caption = new QLabel(fieldLabel, this);
    caption->setBuddy(field);
    filterBar_->addWidget(caption);
    filterBar_->addWidget(field);
    QLineEdit* text = addSearchEdit("Edit1", QStringLiteral("查询内容："), true);
    text->setMinimumWidth(160);
    // Another field starts an empty search; a text there refreshes through its change.
    connect(field, &QComboBox::currentIndexChanged, text, &QLineEdit::clear);
    return {field, text};
}

CheckDateEdit* ListWindow::addDateFilter(const char* name, const QString& label, const QString& dateName,
                                         const QString& tickName)
{
    auto* box = new CheckDateEdit(this);
    box->setObjectName(QLatin1String(name));
    box->dateEdit()->setAccessibleName(dateName);
    box->checkBox()->setAccessibleName(tickName);
    box->dateEdit()->setMinimumWidth(110);
    auto* caption = new QLabel(label, this);
    caption->setBuddy(box->dateEdit());
    filterBar_->addWidget(caption);
    filterBar_->addWidget(box);
    // A date or tick change waits for the same pause as typing, so quick changes give one search.
    connect(box, &CheckDateEdit::changed, this, &ListWindow::searchAfterPause);
    return box;
}

QToolButton* ListWindow::addSearchButton(const char* name, const QString& text)
{
    auto* button = new QToolButton(this);
    button->setObjectName(QLatin1String(name));
    button->setText(text);
    button->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAccessibleName(text);
    // Searches at once, bypassing the pause timer.
    connect(button, &QToolButton::clicked, this, &ListWindow::RefreshList);
    filterBar_->addWidget(button);
    return button;
}

void ListWindow::showEvent(QShowEvent* event)
{
    // The base handler runs first; FormShow follows only on the first show, as shown_ then stays
    // true.
    QDialog::showEvent(event);
    if (!shown_) FormShow();
}

void ListWindow::FormShow()
{
    // Set before the work so a show during prepare does not run FormShow again.
    shown_ = true;
    // The stored layout is loaded before the first list opens, replacing the design columns.
    if (!setup_.layoutName.isEmpty()) LoadGridLayout(DBGridEh1, setup_.layoutName);
    if (!StatusPanels.isEmpty()) StatusPanels.last()->setText(PublisherText + QStringLiteral("  "));
    prepare();
}

void ListWindow::RefreshList()
{
    // Stops a pending timer so the search it stood for does not run a second time after this one.
    searchTimer_->stop();
    {
        // The inner scope restores the cursor as soon as openList returns or throws, before the
        // count is drawn.
        const WaitCursor wait;
        openList();
    }
    listReset();
}

void ListWindow::listReset()
{
    // Kept current on every change of the rows, a delete or an editor's save included.
    if (setup_.countPanel >= 0 && setup_.countPanel < StatusPanels.size())
        StatusPanels[setup_.countPanel]->setText(
            QryTable->isOpen() ? setup_.countText + QString::number(QryTable->rowCount()) : QString());
    // By position the buttons follow the current row after any reset; by marks they are left as
    // the last press set them.
    if (setup_.navigation == ListWindowSetup::Navigation::ByPosition) followCurrentRow();
    listChanged();
}

void ListWindow::searchAfterPause()
{
    // While the program sets filters itself (fillingFilters) changes start no search.
    if (!fillingFilters) searchTimer_->start();
}

void ListWindow::settleList()
{
    // A search still waiting for typing to pause would reopen the list under an editor,
    // a question or a report and move its current row away from the record acted on.
    if (searchTimer_->isActive()) RefreshList();
}

QVariant ListWindow::GetReportValue(const QString& /*name*/) const
{
    return {};
}

void ListWindow::tbNewClick()
{
    settleList();
    // listReset afterwards keeps count and buttons current even when the editor's save raised no
    // reset.
    openEditor(0);
    listReset();
}

void ListWindow::tbEditClick()
{
    settleList();
    // An empty list gets an error message and no editor.
    if (QryTable->isEmpty()) {
        ShowMess(QStringLiteral("此表为空，没有记录需要修改！"), MessError);
        return;
    }
    openEditor(1);
    listReset();
}

void ListWindow::tbDelClick()
{
    settleList();
    if (QryTable->isEmpty()) return;
    // The record named in the question is the one deleted, whatever happens meanwhile.
    const qint64 id = QryTable->field(QStringLiteral("F_ID")).toLongLong();
    // Only the answer 1 goes on; deleteAskKind decides which question kind ShowMess shows.
    if (ShowMess(deleteQuestion(), setup_.deleteAskKind) != 1) return;
    // A failed delete leaves the list as it was, without requery.
    if (!dmData->DeleteRecord(setup_.deleteTable, id)) return;
    try {
        // A failed requery shows a connection message; listReset still runs and clears the count
        // if the set is closed.
        QryTable->requery();
    } catch (const DbError&) {
        ShowMess(QStringLiteral("打开操作失败，请检查数据连接... "), MessError);
    }
    listReset();
}

void ListWindow::tbQueryClick()
{
    RefreshList();
}

// By marks, the navigation buttons only move the list and switch each other on and off:
// the beginning and end marks of the list decide, as the user sees them move. By
// position they follow the current row (followCurrentRow).
void ListWindow::tbFirstClick()
{
    settleList();
    QryTable->first();
    // Only by marks does the press set the buttons; by position the afterScroll signal already did
    // it.
    if (setup_.navigation != ListWindowSetup::Navigation::ByMarks) return;
    tbFirst->setEnabled(false);
    tbPrior->setEnabled(false);
    tbNext->setEnabled(true);
    tbLast->setEnabled(true);
}

void ListWindow::tbPriorClick()
{
    settleList();
    // Read before moving: at the beginning mark the press only switches First and Prior off;
    // otherwise it steps back and enables Next and Last.
    const bool atStart = QryTable->bof();
    if (!atStart) QryTable->prior();
    if (setup_.navigation != ListWindowSetup::Navigation::ByMarks) return;
    if (atStart) {
        tbFirst->setEnabled(false);
        tbPrior->setEnabled(false);
    }
    tbNext->setEnabled(true);
    tbLast->setEnabled(true);
}

void ListWindow::tbNextClick()
{
    settleList();
    // Same as tbPriorClick mirrored: at the end mark Next and Last go off, otherwise it steps on
    // and First and Prior come on.
    const bool atEnd = QryTable->eof();
    if (!atEnd) QryTable->next();
    if (setup_.navigation != ListWindowSetup::Navigation::ByMarks) return;
    if (atEnd) {
        tbLast->setEnabled(false);
        tbNext->setEnabled(false);
    }
    tbFirst->setEnabled(true);
    tbPrior->setEnabled(true);
}

void ListWindow::tbLastClick()
{
    settleList();
    QryTable->last();
    if (setup_.navigation != ListWindowSetup::Navigation::ByMarks) return;
    tbFirst->setEnabled(true);
    tbPrior->setEnabled(true);
    tbLast->setEnabled(false);
    tbNext->setEnabled(false);
}

void ListWindow::followCurrentRow()
{
    // Windows without navigation buttons skip this; tbFirst stands for all four, which come as one
    // group.
    if (!tbFirst) return;
    const int row = QryTable->currentRow();
    // With 5 rows last is 4: row 0 disables First and Prior, row 4 disables Next and Last, row 2
    // enables all; a row below 0 disables all four.
    const int last = QryTable->rowCount() - 1;
    tbFirst->setEnabled(row > 0);
    tbPrior->setEnabled(row > 0);
    tbNext->setEnabled(row >= 0 && row < last);
    tbLast->setEnabled(row >= 0 && row < last);
}

void ListWindow::tbPrintClick()
{
    settleList();
    // Report variables are looked up through the virtual GetReportValue, so a subclass supplies
    // its own.
    PreviewReport(setup_.reportName, QryTable, [this](const QString& name) { return GetReportValue(name); },
                  DBGridEh1);
}

void ListWindow::tbsetClick()
{
    settleList();
    DesignReport(setup_.reportName, QryTable, DBGridEh1);
}

void ListWindow::tbExportClick()
{
    settleList();
    ExportGridToExcel(DBGridEh1, setup_.exportTitle, true);
}

void ListWindow::tbExitClick()
{
    close();
}

void ListWindow::BitBtn1Click()
{
    accept();
}

void ListWindow::BitBtn2Click()
{
    reject();
}

void ListWindow::DBGridEh1DblClick()
{
    // In a picker a double-click takes the row; otherwise it edits only when the Edit button
    // exists and is enabled.
    if (setup_.picker)
        BitBtn1Click();
    else if (tbEdit && tbEdit->isEnabled())
        tbEditClick();
}

void ListWindow::DBGridEh1TitleClick(int position)
{
    DBGridEh1->TitleClick(position);
}

bool ListWindow::commandKey(QKeyEvent* key, QWidget* focus)
{
    // The keypad flag is dropped so keypad Home, End, PgUp, PgDn and Delete match the table's
    // plain keys.
    const auto mods = key->modifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier);
    for (const CommandLook& c : kCommands) {
        if (c.key == 0 || key->key() != c.key || mods != c.modifiers) continue;
        // Returning false lets the focused text box receive the key as editing.
        if (c.textKey && !setup_.listKeysWhileTyping && FormKeys::isTextEntry(focus)) return false;
        QToolButton* b = button(c.command);
        // A command with no button on this window leaves the key free, e.g. Escape in a picker
        // reaches handleKey's own Escape case.
        if (!b) return false;
        // A disabled button still consumes its key, so the key does nothing instead of falling
        // through.
        if (b->isEnabled()) b->click();
        return true;
    }
    return false;
}

bool ListWindow::handleKey(QKeyEvent* key, QWidget* focus)
{
    // Window keys come first, so a subclass can take over any shared key.
    if (windowKey(key, focus)) return true;
    if (commandKey(key, focus)) return true;
    const bool enter = FormKeys::isEnter(key);
    if (setup_.picker) {
        const auto mods = key->modifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier);
        // Reached only when commandKey did not take Escape, i.e. when the picker offers no Exit
        // button.
        if (mods == Qt::NoModifier && key->key() == Qt::Key_Escape) {
            BitBtn2Click();
            return true;
        }
        // Enter on the list takes the row, as a double-click does.
        if (enter && focus == DBGridEh1) {
            BitBtn1Click();
            return true;
        }
    }
    if (enter && searchControls_.contains(focus)) {
        // Left to the default button, Enter would act on a list the search has not read yet.
        if (setup_.searchEnter == ListWindowSetup::SearchEnter::ToList) {
            RefreshList();
            DBGridEh1->setFocus();
            return true;
        }
        // Otherwise the pending search runs now and Enter goes on to FormKeys for focus movement.
        settleList();
    }
    return FormKeys::enterMovesFocus(key, focus);
}
