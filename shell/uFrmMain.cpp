/*
 * Builds the main window. The constructor creates actions, menus, toolbars, the panes and
 * splitters, and the status bar, then wires commands, the browser and the panes. A one-second
 * timer keeps the status bar clock current. SetLimits shows each action only when the operator
 * holds its right in OperLimit, and it runs again whenever the session reports a new operator. The
 * first show runs FormShow once to load the tree, value list, contract list and first pane.
 * Closing asks first, then stops timers, closes every query and may offer a backup. An
 * application-wide event filter routes this window's keys to commands.
 */
#include "shell/uFrmMain.h"

#include "access/Session.h"
#include "app/AutoBackup.h"
#include "app/DataDm.h"
#include "app/grid/DBGridEh.h"
#include "app/grid/GridLayout.h"
#include "app/IniFile.h"
#include "app/PubUnit.h"
#include "app/TreeCodes.h"
#include "app/widgets/MainIcons.h"
#include "app/widgets/ValueList.h"
#include "platform/db/RecordSet.h"
#include "platform/Messages.h"
#include "shell/CloseBackup.h"
#include "shell/MainActions.h"
#include "shell/uFrmAboutInfo.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QSet>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

QString clockText()
{
    // The leading space matches the other status panel texts, which also start with a space. The
    // time is shown in 24-hour form with seconds.
    return QLatin1Char(' ') + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

// Hides the separators of a bar that would stand at an end or next to another one once
// some of its commands are hidden.
void tidySeparators(QWidget* bar)
{
    // pending holds the last separator met after a visible item; it is shown only when another
    // visible item follows. For example, with [A visible, sep1, B hidden, sep2, C visible], sep1
    // becomes pending after A, sep2 is skipped because no item came since, and C shows sep1 while
    // sep2 stays hidden.
    QAction* pending = nullptr;
    // Whether a visible item has appeared since the last separator was taken as pending. This
    // keeps two separators in a row from both showing.
    bool itemSince = false;
    for (QAction* a : bar->actions()) {
        if (a->isSeparator()) {
            a->setVisible(false);
            if (itemSince) {
                pending = a;
                itemSince = false;
            }
        } else if (a->isVisible()) {
            if (pending) pending->setVisible(true);
            pending = nullptr;
            itemSince = true;
        }
    }
}

}  // namespace

TFrmMain::TFrmMain(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("FrmMain"));
    setWindowTitle(AppTitle + AppVersion);
    // The program's icon, which every window without one of its own shows too.
    QApplication::setWindowIcon(productIcon());
    resize(1180, 760);
    // Fits an 800×600 screen with its task bar; below it the panes would overlap.
    setMinimumSize(760, 520);
    QryMain = new RecordSet(nullptr, this);
    QryMain->setObjectName(QStringLiteral("QryMain"));

    createActions();
    createMenus();
    // createToolBars must run before createPlaces, which moves ToolBar2 into the detail area. The
    // connect steps come after every widget they wire exists.
    createToolBars();
    createPlaces();
    createStatusBar();
    connectCommands();
    connectBrowser();
    connectPanes();
    BuildPaneList();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // One tick per second, each rewriting the clock panel.
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &TFrmMain::Timer1Timer);
    Timer1->start();

    // Another operator: other rights, another name in the status bar.
    connect(&sessionEvents(), &SessionEvents::operatorChanged, this, [this] {
        // The rights come first, so the menus and panes match the new operator before the
        // operator's name is shown.
        SetLimits();
        ShowOperator();
    });

    // The window sees every key before its controls.
    qApp->installEventFilter(this);
}

TFrmMain::~TFrmMain() = default;

QAction* TFrmMain::action(int code) const
{
    const auto it = actions_.find(code);
    // std::map lookup; an unknown code gives nullptr, not a new entry.
    return it == actions_.end() ? nullptr : it->second;
}

void TFrmMain::createPlaces()
{
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("pnlMain"));
    auto* outer = new QVBoxLayout(central);
    outer->setContentsMargins(4, 4, 4, 0);

    mainSplit_ = new QSplitter(Qt::Horizontal, central);
    mainSplit_->setObjectName(QStringLiteral("splMain"));
    // Neither side of a splitter can be dragged down to nothing.
    mainSplit_->setChildrenCollapsible(false);
    pnlLeft = new QWidget(mainSplit_);
    pnlLeft->setObjectName(QStringLiteral("pnlLeft"));
    pnlLeft->setMinimumWidth(180);
    createNavigation();

    auto* rightSplit = new QSplitter(Qt::Vertical, mainSplit_);
    rightSplit->setObjectName(QStringLiteral("splRight"));
    rightSplit->setChildrenCollapsible(false);

    auto* top = new QWidget(rightSplit);
    auto* topLayout = new QVBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    topLayout->setSpacing(4);
    pnlSearch = new QWidget(top);
    pnlSearch->setObjectName(QStringLiteral("pnlSearch"));
    createSearchBar();
    pnlList = new QWidget(top);
    pnlList->setObjectName(QStringLiteral("pnlList"));
    createList();
    topLayout->addWidget(pnlSearch);
    topLayout->addWidget(pnlList, 1);

    pnlDetail = new QWidget(rightSplit);
    pnlDetail->setObjectName(QStringLiteral("pnlDetail"));
    auto* detailLayout = new QVBoxLayout(pnlDetail);
    detailLayout->setContentsMargins(0, 0, 0, 0);
    detailLayout->setSpacing(2);
    // ToolBar2 leaves the main window's toolbar area and sits above the panes inside pnlDetail.
    ToolBar2->setParent(pnlDetail);
    detailLayout->addWidget(ToolBar2);
    pnlPanes = new QWidget(pnlDetail);
    pnlPanes->setObjectName(QStringLiteral("pnlPanes"));
    createPanes();
    detailLayout->addWidget(pnlPanes, 1);

    rightSplit->addWidget(top);
    rightSplit->addWidget(pnlDetail);
    // Extra height is shared 3:2 between the list and the detail area; the starting split is 420
    // over 280.
    rightSplit->setStretchFactor(0, 3);
    rightSplit->setStretchFactor(1, 2);
    rightSplit->setSizes({420, 280});
    mainSplit_->addWidget(pnlLeft);
    mainSplit_->addWidget(rightSplit);
    mainSplit_->setStretchFactor(1, 1);
    // 230 + 950 = 1180, the window's starting width. The right side takes all later growth.
    mainSplit_->setSizes({230, 950});
    outer->addWidget(mainSplit_);
    setCentralWidget(central);
}

void TFrmMain::createStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    bar->setSizeGripEnabled(true);
    // One text per panel index. Panel 3 starts with the time, so it is not blank before the first
    // timer tick.
    const QString texts[5] = {QStringLiteral(" 当前用户"), QString(), QStringLiteral(" 当前日期时间"), clockText(),
                              AppTitle.trimmed() + QStringLiteral("  技术支持：") + Maker::SupportPhone +
                                  QStringLiteral("  销售热线：") + Maker::SalesPhone + QLatin1Char(' ')};
    // A width of 0 means no minimum; panel 4 sizes itself by its stretch instead.
    const int widths[5] = {72, 120, 96, 150, 0};
    for (int i = 0; i < 5; ++i) {
        auto* panel = new QLabel(texts[i], bar);
        panel->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        panel->setContentsMargins(2, 0, 6, 0);
        if (widths[i] > 0) panel->setMinimumWidth(widths[i]);
        if (i == 4) {
            panel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The maker's line takes what room is left; it never widens the window past a small screen.
            panel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            panel->setToolTip(texts[i].trimmed());
        }
        // Only panel 4 gets stretch 1, so it takes the spare width of the bar.
        bar->addWidget(panel, i == 4 ? 1 : 0);
        panels_[i] = panel;
    }
}

QLabel* TFrmMain::statusPanel(int index) const
{
    // An index outside 0..4 gives nullptr, which setStatusPanel then ignores.
    return index >= 0 && index < 5 ? panels_[index] : nullptr;
}

void TFrmMain::setStatusPanel(int index, const QString& text)
{
    if (QLabel* panel = statusPanel(index)) panel->setText(text);
}

void TFrmMain::Timer1Timer()
{
    setStatusPanel(3, clockText());
}

void TFrmMain::SetLimits()
{
    // The operator name is trimmed and compared without case, so " Admin " counts as admin and
    // sees every action without a query.
    const bool admin = OperName.trimmed().compare(QLatin1String("admin"), Qt::CaseInsensitive) == 0;
    QSet<QString> held;
    // Without a data module, a non-admin operator holds no codes, so every governed action is
    // hidden.
    if (!admin && dmData) {
        // The codes of every right the operator holds, asked once instead of once per action.
        const QStringList codes = dmData->QueryList(
            SqlBuilder(QStringLiteral("Select l.F_code from OperLimit as O left join Limits as l On O.F_lmtName = L.F_name "
                                      "Where (O.F_OperName = ?) "),
                       OperName));
        // Codes are trimmed so padded column values match QString::number, e.g. "201 " matches
        // action 201.
        for (const QString& code : codes) held.insert(code.trimmed());
    }
    for (const MainActionDef& def : MainActionTable()) {
        // 31 is skipped here and set after the loop to whatever 301 ended up with.
        if (def.code == 31) continue;
        action(def.code)->setVisible(admin || held.contains(QString::number(def.code)));
    }
    action(31)->setVisible(action(301)->isVisible());
    pmBatchType->setVisible(action(902)->isVisible());
    pmBatchDept->setVisible(action(902)->isVisible());
    tbSH->setVisible(CanApprove);
    tbPZ->setVisible(CanApprove);

    // A governed menu shows when at least one of its commands does.
    for (QMenu* menu : {mnuFile, mnuEdit, mnuOutput, mnuStat, mnuData}) {
        bool any = false;
        for (QAction* a : menu->actions())
            if (!a->isSeparator() && a->property("code").isValid() && a->isVisible()) any = true;
        menu->menuAction()->setVisible(any);
    }
    tidySeparators(ToolBar1);
    tidySeparators(ToolBar2);

    // Another operator may see other panes, and the pane commands follow the pane.
    if (shown_) {
        // CurPane is 1-based, while each item stores its 0-based page in Qt::UserRole. Pane 3 is
        // therefore looked up as page 2.
        const int page = CurPane - 1;
        BuildPaneList();
        int row = 0;
        for (int i = 0; i < ListView1->count(); ++i)
            if (ListView1->item(i)->data(Qt::UserRole).toInt() == page) row = i;
        // Signals are blocked, so setCurrentRow does not call the selection handler;
        // ListView1SelectItem then runs exactly once.
        const QSignalBlocker quiet(ListView1);
        if (ListView1->count() > 0) ListView1->setCurrentRow(row);
        ListView1SelectItem();
    }
}

void TFrmMain::ShowOperator()
{
    setStatusPanel(1, QLatin1Char(' ') + OperName);
    setStatusPanel(3, clockText());
}

void TFrmMain::FormShow()
{
    setWindowTitle(AppTitle + AppVersion);
    ShowOperator();
    // With no ini file, backup mode 0 is used.
    BackupMode = IniFile ? IniFile->readInteger(QStringLiteral("config"), QStringLiteral("ibak"), 0) : 0;
    // Without an open database, the tree and lists are not loaded, but a pane is still selected
    // below.
    if (dmData && dmData->db()) {
        LoadTreeCodes(tvTree, QStringLiteral("合同类型"), QStringLiteral("type"));
        // The first top-level category is expanded and made current, so Enter on the tree works at
        // once.
        if (QTreeWidgetItem* root = tvTree->topLevelItem(0)) {
            root->setExpanded(true);
            tvTree->setCurrentItem(root);
        }
        {
            // Signals are blocked so resetting the list type does not trigger its change handler;
            // the value list is filled explicitly next.
            const QSignalBlocker quiet(cbbListType);
            cbbListType->setCurrentIndex(0);
        }
        // The list is read once, below, with every filter in place.
        fillValueList(ContractListQuery::valueListStatement(ContractListQuery::ValueKind::Status), 1, false);
        BuildPaneList();
        RefreshContractList();
        LoadGridLayout(DBGridEh1, QStringLiteral("clientmain"));
        ApplyGridFormats(DBGridEh1);
    }
    // The first listed pane is shown, whichever it is.
    if (ListView1->count() > 0) ListView1->setCurrentRow(0);
    else ListView1SelectItem();
    AwokeAtStart = IniFile ? IniFile->readBool(QStringLiteral("set"), QStringLiteral("awokeflag"), false) : false;
}

void TFrmMain::showEvent(QShowEvent* event)
{
    // shown_ makes FormShow run only once, even though showEvent also comes after a minimize and
    // restore.
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
    QMainWindow::showEvent(event);
}

bool TFrmMain::FormCloseQuery()
{
    // ShowMess gives 1 for a yes, so any other answer keeps the program open.
    return ShowMess(QStringLiteral("真的要退出“") + AppTitle + QStringLiteral("”软件吗？"), MessQuestion) == 1;
}

void TFrmMain::FormClose()
{
    // The clock and any waiting search stop before the queries close, so neither runs against a
    // closed record set.
    Timer1->stop();
    searchTimer_->stop();
    // Disconnected first, so closing QryMain triggers none of this window's afterScroll handlers.
    disconnect(QryMain, &RecordSet::afterScroll, this, nullptr);
    QryMain->close();
    for (int pane = 1; pane <= 6; ++pane) detailQuery(pane)->close();
    // The backup question is asked only when BackupDueOnClose says the mode and today's date call
    // for it.
    if (BackupDueOnClose(BackupMode, QDate::currentDate()) &&
        ShowMess(QStringLiteral("软件关闭，要备份当前数据吗？"), MessQuestion) == 1)
        AutoBackup();
}

void TFrmMain::closeEvent(QCloseEvent* event)
{
    // A declined question ignores the event, and the window stays open with nothing closed.
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

bool TFrmMain::FormKeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    // The keypad flag is dropped, so keypad keys count as plain keys.
    modifiers &= ~Qt::KeypadModifier;
    auto run = [](QAction* a) {
        // A hidden action is not triggered, and the false result lets the key go on to the focused
        // control.
        if (!a->isVisible()) return false;
        a->trigger();
        return true;
    };
    if (modifiers == Qt::ControlModifier) {
        // Ctrl+A runs 201, Ctrl+E runs 202, and Ctrl+S runs 203; Delete below also runs 203.
        if (key == Qt::Key_A) return run(action(201));
        if (key == Qt::Key_E) return run(action(202));
        if (key == Qt::Key_S) return run(action(203));
        return false;
    }
    // Keys combined with Shift, Alt or more than Ctrl are left to the controls.
    if (modifiers != Qt::NoModifier) return false;
    if (key == Qt::Key_Escape) {
        close();
        return true;
    }
    if (key == Qt::Key_Delete) return run(action(203));
    return false;
}

bool TFrmMain::eventFilter(QObject* watched, QEvent* event)
{
    // A key used here is consumed, so it is never passed on to a parent and used twice.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == this) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (FormKeyDown(key->key(), key->modifiers())) return true;
        // Enter on a category reads the list as a double-click does, after the search field
        // it moves on to the search text, and on a contract it opens the contract.
        const bool enter = (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
                           (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        if (enter && watched == tvTree && tvTree->currentItem()) {
            tvTreeDblClick();
            return true;
        }
        if (enter && watched == ComboBox1) {
            Edit1->setFocus();
            return true;
        }
        // On an empty list, Enter is passed on to the grid unchanged.
        if (enter && watched == DBGridEh1 && !QryMain->isEmpty()) {
            DBGridEh1DblClick();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

QMenu* TFrmMain::createPopupMenu()
{
    // Returning nullptr removes the right-click menu of the toolbars and docks.
    return nullptr;   // the bars are shown and hidden through 视图 only
}
