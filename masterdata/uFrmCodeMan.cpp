/*
 * A code-list maintenance window: six tabs each show one t_code list through a single
 * CodeListModel and one QTableView that moves into the tab being shown. SetEditState switches
 * between two states. In browse state, the tabs and 新增, 修改, 删除, 打印, 刷新 and 退出 work. In edit state,
 * only 保存 and 取消 work and closing is refused. Edits stay in the model until 保存 sends them in one
 * transaction or 取消 drops them, while 删除 saves at once. handleKey routes keys to the toolbar
 * buttons and, while editing, to gridKey, which walks down the rows and appends new ones.
 */
#include "masterdata/uFrmCodeMan.h"

#include "app/DataDm.h"
#include "app/PubUnit.h"
#include "app/widgets/PubWidgets.h"
#include "app/TextLimits.h"
#include "app/grid/DBGridEh.h"
#include "app/grid/DialogRunner.h"
#include "app/PubUnit.h"
#include "app/report/Reports.h"
#include "app/widgets/FormKeys.h"
#include "app/widgets/PubWidgets.h"
#include "masterdata/CodeListModel.h"
#include "platform/db/DbError.h"
#include "platform/db/RecordSet.h"
#include "platform/Messages.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QStatusBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Tab page, caption as shown, and the list key (the page name without its first letter).
struct CodeTab {
    // The page object name; the letters after the first are the t_code key, so tdept gives dept.
    const char* page;
    // Padded with spaces for the tab; PageControl1Change copies this text into the model's title,
    // which printing uses.
    const char* caption;
};
const CodeTab kTabs[] = {
    {"tempname", " 业 务 员 "},  {"tstatus", " 合同状态 "},    {"tpriceunit", " 合同币种 "},
    {"tdept", " 部    门 "},     {"tawoketime", " 提醒时间 "}, {"ttxcaption", " 提醒主题 "},
};

QString keyOfPage(const QWidget* page)
{
    // A null page, or a page with no name, gives an empty key.
    return page ? page->objectName().mid(1) : QString();
}
}  // namespace

TFrmCodeMan::TFrmCodeMan(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmCodeMan"));
    setWindowTitle(QStringLiteral("选项设置..."));
    resize(520, 480);

    ToolBar1 = MakeListToolBar(this);
    auto addButton = [this](const char* name, const QString& text, QStyle::StandardPixmap icon) {
        return AddToolButton(ToolBar1, name, text, icon);
    };
    tbNew = addButton("tbNew", QStringLiteral("新增"), QStyle::SP_FileIcon);
    tbEdit = addButton("tbEdit", QStringLiteral("修改"), QStyle::SP_FileDialogDetailedView);
    tbDel = addButton("tbDel", QStringLiteral("删除"), QStyle::SP_TrashIcon);
    ToolBar1->addSeparator();
    tbSave = addButton("tbSave", QStringLiteral("保存"), QStyle::SP_DialogSaveButton);
    tbCancel = addButton("tbCancel", QStringLiteral("取消"), QStyle::SP_DialogCancelButton);
    ToolBar1->addSeparator();
    tbPrint = addButton("tbPrint", QStringLiteral("打印"), QStyle::SP_FileDialogContentsView);
    tbRefresh = addButton("tbRefresh", QStringLiteral("刷新"), QStyle::SP_BrowserReload);
    ToolBar1->addSeparator();
    tbExit = addButton("tbExit", QStringLiteral("退出"), QStyle::SP_DialogCloseButton);
    connect(tbNew, &QToolButton::clicked, this, &TFrmCodeMan::tbNewClick);
    connect(tbEdit, &QToolButton::clicked, this, &TFrmCodeMan::tbEditClick);
    connect(tbDel, &QToolButton::clicked, this, &TFrmCodeMan::tbDelClick);
    connect(tbSave, &QToolButton::clicked, this, &TFrmCodeMan::tbSaveClick);
    connect(tbCancel, &QToolButton::clicked, this, &TFrmCodeMan::tbCancelClick);
    connect(tbPrint, &QToolButton::clicked, this, &TFrmCodeMan::tbPrintClick);
    connect(tbRefresh, &QToolButton::clicked, this, &TFrmCodeMan::tbRefreshClick);
    connect(tbExit, &QToolButton::clicked, this, &TFrmCodeMan::tbExitClick);

    QryTable = new CodeListModel(this);
    QryTable->setObjectName(QStringLiteral("QryTable"));

    DBGridEh1 = new QTableView(this);
    DBGridEh1->setObjectName(QStringLiteral("DBGridEh1"));
    DBGridEh1->setModel(QryTable);
    DBGridEh1->setItemDelegateForColumn(0, ColumnLimitDelegate(QStringLiteral("t_code"), QStringLiteral("F_name"), DBGridEh1));
    DBGridEh1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGridEh1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGridEh1->horizontalHeader()->setStretchLastSection(true);
    DBGridEh1->verticalHeader()->setDefaultSectionSize(DBGridEh1->fontMetrics().height() + 10);
    DBGridEh1->verticalHeader()->setFixedWidth(18);
    DBGridEh1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    DBGridEh1->setAlternatingRowColors(true);
    DBGridEh1->setProperty("imeMode", QStringLiteral("chinese"));
    // A double-click goes through DBGridEh1DblClick, which starts 修改 only in browse state.
    connect(DBGridEh1, &QTableView::doubleClicked, this, [this] { DBGridEh1DblClick(); });

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setDocumentMode(true);
    for (const CodeTab& tab : kTabs) {
        auto* page = new QWidget(PageControl1);
        page->setObjectName(QLatin1String(tab.page));
        auto* pageLayout = new QVBoxLayout(page);
        pageLayout->setContentsMargins(0, 4, 0, 0);
        PageControl1->addTab(page, QString::fromUtf8(tab.caption));
    }
    // One grid serves every tab: it moves into the page shown.
    PageControl1->widget(0)->layout()->addWidget(DBGridEh1);
    // Switching tabs moves the grid and reloads the list; while editing, the other tabs are
    // disabled, so the user cannot switch away from pending edits.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] { PageControl1Change(); });

    StatusBar = MakeStatusBar(this, QStringLiteral("StatusBar"), StatusPanels, 4);
    StatusPanels[3]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 0);
    layout->setSpacing(4);
    layout->addWidget(ToolBar1);
    layout->addWidget(PageControl1, 1);
    layout->addWidget(StatusBar);

    // Starts in browse state with the grid read-only.
    SetEditState(false);
    FormKeys::install(this, [this](QKeyEvent* key, QWidget* focus) { return handleKey(key, focus); });
}

void TFrmCodeMan::Execute(QWidget* parent)
{
    TFrmCodeMan form(parent);
    // The form lives on the stack and is destroyed when the dialog returns.
    RunDialog(&form);
}

void TFrmCodeMan::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The list is loaded on the first show only; later shows keep the current tab and list.
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
}

void TFrmCodeMan::closeEvent(QCloseEvent* event)
{
    // Edits are sent by 保存 or dropped by 取消; the window is left in browse state only.
    if (editing_) {
        ShowMess(QStringLiteral("请先保存或取消当前的修改！"), MessInfo);
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void TFrmCodeMan::FormShow()
{
    shown_ = true;
    {
        // Signals are blocked so the reset to tab 0 does not run PageControl1Change; the list is
        // opened explicitly below.
        const QSignalBlocker block(PageControl1);
        PageControl1->setCurrentIndex(0);
    }
    // The first tab's caption without its padding.
    QryTable->setTitle(QStringLiteral("业 务 员"));
    openList(QStringLiteral("empname"));
    StatusPanels[3]->setText(PublisherText + QStringLiteral("  "));
}

const QString& TFrmCodeMan::currentKey() const
{
    return QryTable->key();
}

QString TFrmCodeMan::tabCaption(int index) const
{
    return PageControl1->tabText(index);
}

void TFrmCodeMan::openList(const QString& key)
{
    try {
        // load forgets pending edits; the handlers that call it (tab change, 刷新) are disabled in
        // edit state.
        QryTable->load(*dmData->db(), key);
    } catch (const DbError&) {
        ShowMess(QStringLiteral("打开操作失败，请检查数据连接... "), MessError);
        return;
    }
    // The first row becomes current, so 修改 and 删除 have a row to act on.
    if (QryTable->rowCount() > 0) DBGridEh1->setCurrentIndex(QryTable->index(0, 0));
}

void TFrmCodeMan::PageControl1Change()
{
    QWidget* page = PageControl1->currentWidget();
    if (!page) return;
    // Adding the grid to the new page's layout moves it out of the old page.
    page->layout()->addWidget(DBGridEh1);
    DBGridEh1->show();
    // The title used for printing is the tab caption, padding included.
    QryTable->setTitle(PageControl1->tabText(PageControl1->currentIndex()));
    openList(keyOfPage(page));
}

void TFrmCodeMan::SetEditState(bool editing)
{
    editing_ = editing;
    // In edit state, every button that would reload, print, leave or start another edit is
    // disabled.
    for (QToolButton* b : {tbNew, tbEdit, tbDel, tbExit, tbRefresh, tbPrint}) b->setEnabled(!editing);
    PageControl1->tabBar()->setEnabled(!editing);
    // Ctrl+Tab and Ctrl+PageDown pass over a disabled tab bar: the other tabs themselves
    // are shut while the current list has pending edits.
    for (int i = 0; i < PageControl1->count(); ++i)
        if (i != PageControl1->currentIndex()) PageControl1->setTabEnabled(i, !editing);
    tbSave->setEnabled(editing);
    tbCancel->setEnabled(editing);
}

void TFrmCodeMan::setGridEditable(bool editable)
{
    QryTable->setEditable(editable);
    // Editing starts on a double-click, F2, any typed key or a click on the selected cell; a
    // read-only grid reacts to none of these.
    DBGridEh1->setEditTriggers(editable ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                              QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked
                                        : QAbstractItemView::NoEditTriggers);
}

void TFrmCodeMan::commitEditor()
{
    // Moving the current cell away commits an open editor, as leaving a cell does.
    const QModelIndex current = DBGridEh1->currentIndex();
    DBGridEh1->setCurrentIndex(QModelIndex());
    // An invalid index had no editor to commit, and nothing is restored.
    if (current.isValid()) DBGridEh1->setCurrentIndex(current);
}

void TFrmCodeMan::tbNewClick()
{
    // Each handler ignores a call while its button is disabled, so keys and double-clicks follow
    // the same state as the toolbar.
    if (!tbNew->isEnabled()) return;
    SetEditState(true);
    setGridEditable(true);
    // The new row is appended at the end, and its editor opens at once.
    const QModelIndex added = QryTable->index(QryTable->appendRow(), 0);
    DBGridEh1->setCurrentIndex(added);
    DBGridEh1->setFocus();
    DBGridEh1->edit(added);
}

void TFrmCodeMan::tbEditClick()
{
    if (!tbEdit->isEnabled()) return;
    if (QryTable->rowCount() == 0) {
        ShowMess(QStringLiteral("此表为空，没有记录需要修改！"), MessError);
        return;
    }
    SetEditState(true);
    setGridEditable(true);
    // With no current cell, the first row is made current.
    if (!DBGridEh1->currentIndex().isValid()) DBGridEh1->setCurrentIndex(QryTable->index(0, 0));
    DBGridEh1->setFocus();
}

void TFrmCodeMan::tbSaveClick()
{
    if (!tbSave->isEnabled()) return;
    // The open editor is committed first, so the text being typed is included in the save.
    commitEditor();
    // Browse state is set before saving and restored on failure, so a failed save leaves the
    // window editable with its edits.
    SetEditState(false);
    setGridEditable(false);
    // The row is remembered because save reloads the list, and it is clamped back into range
    // afterwards: row 7 in a list now of 5 becomes row 4.
    const int row = DBGridEh1->currentIndex().row();
    try {
        QryTable->save(*dmData->db());
    } catch (const DbError& e) {
        // The edits stay in the window until they are saved again or cancelled.
        ShowSaveFailure(e, QStringLiteral("保存失败：") + e.message());
        SetEditState(true);
        setGridEditable(true);
        return;
    }
    if (QryTable->rowCount() > 0) DBGridEh1->setCurrentIndex(QryTable->index(qBound(0, row, QryTable->rowCount() - 1), 0));
}

void TFrmCodeMan::tbCancelClick()
{
    if (!tbCancel->isEnabled()) return;
    DBGridEh1->setCurrentIndex(QModelIndex());   // an open editor is dropped with the edits
    SetEditState(false);
    setGridEditable(false);
    // discard brings back the loaded list, dropping appended rows as well.
    QryTable->discard();
    if (QryTable->rowCount() > 0) DBGridEh1->setCurrentIndex(QryTable->index(0, 0));
}

void TFrmCodeMan::tbDelClick()
{
    if (!tbDel->isEnabled()) return;
    if (QryTable->rowCount() == 0) {
        ShowMess(QStringLiteral("此表是空表，不需要删除！"), MessInfo);
        return;
    }
    // With no current row, the question is asked about the first row.
    const int row = qMax(0, DBGridEh1->currentIndex().row());
    const QString caption = PageControl1->tabText(PageControl1->currentIndex());
    const QString question = QStringLiteral("真的要删除 \"") + caption + QStringLiteral("\"") + QryTable->name(row) +
                             QStringLiteral("吗？");
    // A reply of 2 leaves the list as it was; any other reply goes on to delete.
    if (ShowMess(question, MessQuestion) == 2) return;
    // The removal is saved at once; this runs only in browse state, so no other edits are pending,
    // and on failure discard restores the row.
    QryTable->removeEntry(row);
    try {
        QryTable->save(*dmData->db());
    } catch (const DbError& e) {
        ShowMess(QStringLiteral("删除失败：") + e.message(), MessError);
        QryTable->discard();
        return;
    }
    // Stays on the same row number, or moves to the new last row when the removed row was last.
    if (QryTable->rowCount() > 0) DBGridEh1->setCurrentIndex(QryTable->index(qMin(row, QryTable->rowCount() - 1), 0));
}

void TFrmCodeMan::tbPrintClick()
{
    if (!tbPrint->isEnabled()) return;
    // Printing is offered in browse state only, where the stored list is the one shown:
    // a print grid over it gives the printed page the grid's look.
    RecordSet rows(dmData->db());
    if (!dmData->OpenQuery(SqlBuilder(QStringLiteral("Select * From t_code where F_type = ? order by F_ID"), QryTable->key()),
                           &rows))
        return;
    DBGridEh grid(this);
    grid.hide();
    // The print column takes the shown column's width, but at least 120.
    GridColumn name(QStringLiteral("F_Name"), QryTable->title(), qMax(120, DBGridEh1->columnWidth(0)));
    grid.setColumns({name});
    grid.setFooterVisible(false);
    grid.setRecords(&rows);
    PrintGrid(&grid, QryTable->title() + QStringLiteral("设置"), 1, QStringLiteral("date"), QString());
}

void TFrmCodeMan::tbRefreshClick()
{
    if (!tbRefresh->isEnabled()) return;
    // The current row is kept, by number, only if the reloaded list still has that row.
    const int row = DBGridEh1->currentIndex().row();
    openList(QryTable->key());
    if (row >= 0 && row < QryTable->rowCount()) DBGridEh1->setCurrentIndex(QryTable->index(row, 0));
}

void TFrmCodeMan::tbExitClick()
{
    if (!tbExit->isEnabled()) return;
    close();
}

void TFrmCodeMan::DBGridEh1DblClick()
{
    if (tbEdit->isEnabled()) tbEditClick();
}

bool TFrmCodeMan::gridKey(QKeyEvent* key)
{
    // While editing, Enter (or Down) on the last row appends the next entry, unless that
    // row is still empty; elsewhere Enter goes on to the next row.
    const bool enter = FormKeys::isEnter(key);
    const bool down = key->key() == Qt::Key_Down && key->modifiers() == Qt::NoModifier;
    if (!enter && !down) return false;
    // The editor is committed first, so the last row's name is seen as typed.
    commitEditor();
    const int row = DBGridEh1->currentIndex().row();
    const int last = QryTable->rowCount() - 1;
    QModelIndex next;
    if (row < last) {
        next = QryTable->index(row + 1, 0);
    } else if (last < 0 || !QryTable->name(last).isEmpty()) {
        next = QryTable->index(QryTable->appendRow(), 0);
    } else {
        // A last row that is still empty stays current, and no second blank row is added.
        next = QryTable->index(last, 0);
    }
    DBGridEh1->setCurrentIndex(next);
    // Down opens an editor only on an empty row; Enter always opens one.
    if (enter || QryTable->name(next.row()).isEmpty()) DBGridEh1->edit(next);
    return true;
}

bool TFrmCodeMan::handleKey(QKeyEvent* key, QWidget* focus)
{
    // The keypad modifier is dropped, so keypad keys count as plain keys.
    const auto mods = key->modifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier);
    if (mods == Qt::ControlModifier) {
        // Ctrl+A, Ctrl+E and Ctrl+S map to 新增, 修改 and 保存; other Ctrl keys pass through.
        QToolButton* target = key->key() == Qt::Key_A   ? tbNew
                              : key->key() == Qt::Key_E ? tbEdit
                              : key->key() == Qt::Key_S ? tbSave
                                                        : nullptr;
        if (!target) return false;
        if (target->isEnabled()) target->click();
        // The key is consumed even when the target button is disabled.
        return true;
    }
    if (mods != Qt::NoModifier) return false;
    // Escape cancels the edits when there are any; otherwise it closes the window.
    if (key->key() == Qt::Key_Escape) {
        if (tbCancel->isEnabled()) tbCancel->click();
        else tbExit->click();
        return true;
    }
    if (key->key() == Qt::Key_Delete && tbDel->isEnabled()) {
        tbDel->click();
        return true;
    }
    // An open cell editor lies inside the grid, so keys typed in it count as grid keys.
    const bool inGrid = focus == DBGridEh1 || DBGridEh1->isAncestorOf(focus);
    if (inGrid && editing_) return gridKey(key);
    // Outside the grid, or in browse state, the key goes to FormKeys::enterMovesFocus.
    return FormKeys::enterMovesFocus(key, focus);
}
