// The commands of the main window and where they appear: menus, tool bars, pop-ups.
#include "app/grid/DBGridEh.h"
#include "contracts/DetailPanes.h"
#include "shell/FeatureCommands.h"
#include "shell/MainActions.h"
#include "shell/uFrmMain.h"

#include <QAbstractItemView>
#include <QAction>
#include <QKeySequence>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <algorithm>
#include <utility>

namespace {

QAction* command(QObject* parent, const QString& name, const QString& caption, MainIcon icon = MainIcon::None)
{
    auto* a = new QAction(caption, parent);
    a->setObjectName(name);
    if (icon != MainIcon::None) a->setIcon(mainIcon(icon));
    a->setIconVisibleInMenu(true);
    return a;
}

}  // namespace

void TFrmMain::createActions()
{
    for (const MainActionDef& def : MainActionTable()) {
        QAction* a = command(this, QStringLiteral("Action%1").arg(def.code), QString::fromUtf8(def.caption), def.icon);
        a->setProperty("code", def.code);
        a->setProperty("category", QString::fromUtf8(def.category));
        this->*def.member = a;
    }
    // The window answers these keys itself (FormKeyDown), whatever has the focus; the menus
    // show them beside their commands. Tied to no widget that takes the focus, they never
    // run a command a second time.
    const std::pair<QAction*, QKeySequence> keys[] = {{Action201, QKeySequence(Qt::CTRL | Qt::Key_A)},
                                                      {Action202, QKeySequence(Qt::CTRL | Qt::Key_E)},
                                                      {Action203, QKeySequence(Qt::CTRL | Qt::Key_S)}};
    for (const auto& [action, key] : keys) {
        action->setShortcut(key);
        action->setShortcutContext(Qt::WidgetShortcut);
    }
    tbLogin = command(this, QStringLiteral("tbLogin"), QStringLiteral("重新登录"), MainIcon::Login);
    tbClose = command(this, QStringLiteral("tbClose"), QStringLiteral("关闭"), MainIcon::Close);
    tbSH = command(this, QStringLiteral("tbSH"), QStringLiteral("审批"), MainIcon::Approve);
    tbPZ = command(this, QStringLiteral("tbPZ"), QStringLiteral("批准"), MainIcon::Approve);
    miRelogin = command(this, QStringLiteral("miRelogin"), QStringLiteral("重新登录"), MainIcon::Login);
    miExit = command(this, QStringLiteral("miExit"), QStringLiteral("退出系统"), MainIcon::Close);
    miToolBar = command(this, QStringLiteral("miToolBar"), QStringLiteral("工具栏"));
    miNavTree = command(this, QStringLiteral("miNavTree"), QStringLiteral("导航树"));
    miStatusBar = command(this, QStringLiteral("miStatusBar"), QStringLiteral("状态栏"));
    for (QAction* toggle : {miToolBar, miNavTree, miStatusBar}) {
        toggle->setCheckable(true);
        toggle->setChecked(true);
    }
    miCalc = command(this, QStringLiteral("miCalc"), QStringLiteral("计算器"), MainIcon::Calculator);
    miNotepad = command(this, QStringLiteral("miNotepad"), QStringLiteral("笔记本"), MainIcon::Notepad);
    miHelpFile = command(this, QStringLiteral("miHelpFile"), QStringLiteral("帮助文件"), MainIcon::Help);
    miReadme = command(this, QStringLiteral("miReadme"), QStringLiteral("自述文件"));
    miWhatsNew = command(this, QStringLiteral("miWhatsNew"), QStringLiteral("最新功能"));
    miAbout = command(this, QStringLiteral("miAbout"), QStringLiteral("关于我们"), MainIcon::About);
    miWebsite = command(this, QStringLiteral("miWebsite"), QStringLiteral("浏览作者的网站"), MainIcon::Website);
    pmBatchType = command(this, QStringLiteral("pmBatchType"), Action213->text());
    pmBatchDept = command(this, QStringLiteral("pmBatchDept"), Action214->text());
}

void TFrmMain::createMenus()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    auto menu = [&](const QString& name, const QString& title) {
        QMenu* m = bar->addMenu(title);
        m->setObjectName(name);
        m->menuAction()->setObjectName(name + QStringLiteral("Item"));
        return m;
    };
    // Fills a menu or bar: an action, or a separator for nullptr.
    auto fill = [](QWidget* target, std::initializer_list<QAction*> items) {
        for (QAction* a : items) {
            if (a) target->addAction(a);
            else if (auto* m = qobject_cast<QMenu*>(target)) m->addSeparator();
            else if (auto* t = qobject_cast<QToolBar*>(target)) t->addSeparator();
        }
    };

    mnuFile = menu(QStringLiteral("mnuFile"), QStringLiteral("文件"));
    fill(mnuFile, {Action101, Action102, Action103, nullptr, Action104, Action105, Action106, Action108, nullptr,
                   miRelogin, miExit});
    mnuEdit = menu(QStringLiteral("mnuEdit"), QStringLiteral("编辑"));
    fill(mnuEdit, {Action201, Action207, Action202, Action203, Action204, Action301, nullptr, Action208, Action209,
                   Action210, Action211, Action212, nullptr, Action205, Action206});
    mnuOutput = menu(QStringLiteral("mnuOutput"), QStringLiteral("输出"));
    fill(mnuOutput, {Action301, Action302, nullptr, Action303, Action307, Action304, Action305, Action306, Action308,
                     Action309, Action310, Action311});
    mnuStat = menu(QStringLiteral("mnuStat"), QStringLiteral("统计"));
    fill(mnuStat, {Action401, Action402, nullptr, Action403, Action404, Action405, Action406, Action407, Action408, Action409});
    mnuData = menu(QStringLiteral("mnuData"), QStringLiteral("数据"));
    fill(mnuData, {Action501, Action506, Action502, Action503, nullptr, Action504, Action505});
    mnuView = menu(QStringLiteral("mnuView"), QStringLiteral("视图"));
    fill(mnuView, {miToolBar, miNavTree, miStatusBar});
    mnuTools = menu(QStringLiteral("mnuTools"), QStringLiteral("工具"));
    fill(mnuTools, {miCalc, miNotepad});
    mnuHelp = menu(QStringLiteral("mnuHelp"), QStringLiteral("帮助"));
    fill(mnuHelp, {miHelpFile, miReadme, miWhatsNew, miAbout, miWebsite});

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    fill(PopupMenu1, {Action201, Action207, Action202, Action203, nullptr, Action204, Action301, Action205, Action206,
                      pmBatchType, pmBatchDept});
    PopupMenu4 = new QMenu(this);
    PopupMenu4->setObjectName(QStringLiteral("PopupMenu4"));
    fill(PopupMenu4, {Action901, Action902, Action903, nullptr, Action904, Action31, Action905, Action906});
}

void TFrmMain::createToolBars()
{
    ToolBar1 = addToolBar(QStringLiteral("ToolBar1"));
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setMovable(false);
    ToolBar1->setIconSize(QSize(24, 24));
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    for (QAction* a : {tbLogin, static_cast<QAction*>(nullptr), Action208, Action209, Action210, Action211, Action212,
                       static_cast<QAction*>(nullptr), Action201, Action207, Action202, Action203,
                       static_cast<QAction*>(nullptr), tbSH, Action402, static_cast<QAction*>(nullptr), tbClose}) {
        if (a) ToolBar1->addAction(a);
        else ToolBar1->addSeparator();
    }

    // The pane tool bar stands above the detail panes, not in the window's tool bar area.
    ToolBar2 = new QToolBar(QStringLiteral("ToolBar2"), this);
    ToolBar2->setObjectName(QStringLiteral("ToolBar2"));
    ToolBar2->setMovable(false);
    ToolBar2->setIconSize(QSize(16, 16));
    ToolBar2->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    for (QAction* a : {Action901, Action902, Action903, Action907, Action904, Action31, tbPZ}) ToolBar2->addAction(a);
    // With none of its commands allowed the pane bar is not left as an empty strip.
    const QList<QAction*> paneCommands = ToolBar2->actions();
    auto followCommands = [this, paneCommands] {
        ToolBar2->setVisible(std::any_of(paneCommands.begin(), paneCommands.end(),
                                         [](QAction* a) { return !a->isSeparator() && a->isVisible(); }));
    };
    for (QAction* a : paneCommands) connect(a, &QAction::changed, ToolBar2, followCommands);
}

void TFrmMain::connectCommands()
{
    // Connected before any command's own handler, so it runs first.
    for (const MainActionDef& def : MainActionTable())
        connect(this->*def.member, &QAction::triggered, this, &TFrmMain::RunPendingSearch);
    for (QAction* a : {tbSH, tbPZ, pmBatchType, pmBatchDept})
        connect(a, &QAction::triggered, this, &TFrmMain::RunPendingSearch);
    connect(tbLogin, &QAction::triggered, this, &TFrmMain::tbLoginClick);
    connect(tbClose, &QAction::triggered, this, &QWidget::close);
    connect(miRelogin, &QAction::triggered, this, &TFrmMain::miReloginClick);
    connect(miExit, &QAction::triggered, this, &QWidget::close);
    connect(Action101, &QAction::triggered, this, &TFrmMain::Action101Execute);
    connect(Action102, &QAction::triggered, this, &TFrmMain::Action102Execute);
    connect(Action108, &QAction::triggered, this, &TFrmMain::Action108Execute);
    connect(Action103, &QAction::triggered, this, &TFrmMain::Action103Execute);
    connect(Action505, &QAction::triggered, this, &TFrmMain::Action505Execute);
    connect(Action104, &QAction::triggered, this, &TFrmMain::Action104Execute);
    connect(Action105, &QAction::triggered, this, &TFrmMain::Action105Execute);
    connect(Action106, &QAction::triggered, this, &TFrmMain::Action106Execute);
    connect(Action201, &QAction::triggered, this, &TFrmMain::Action201Execute);
    connect(Action202, &QAction::triggered, this, &TFrmMain::Action202Execute);
    connect(Action207, &QAction::triggered, this, &TFrmMain::Action207Execute);
    connect(Action204, &QAction::triggered, this, &TFrmMain::Action204Execute);
    connect(Action205, &QAction::triggered, this, &TFrmMain::Action205Execute);
    connect(Action206, &QAction::triggered, this, &TFrmMain::Action206Execute);
    connect(Action208, &QAction::triggered, this, &TFrmMain::Action208Execute);
    connect(Action213, &QAction::triggered, this, &TFrmMain::Action213Execute);
    connect(Action214, &QAction::triggered, this, &TFrmMain::Action214Execute);
    connect(Action301, &QAction::triggered, this, &TFrmMain::Action301Execute);
    connect(Action302, &QAction::triggered, this, &TFrmMain::Action302Execute);
    connect(Action303, &QAction::triggered, this, &TFrmMain::Action303Execute);
    const std::pair<QAction*, const char*> reports[] = {
        {Action304, "frHtShouKuan"}, {Action305, "frHtZhiXing"},  {Action306, "frHtBianGeng"},
        {Action307, "frHtList"},     {Action308, "frHTreport1"},  {Action309, "frHTreport2"},
        {Action310, "frHTreport3"},  {Action311, "frHTreport4"},
    };
    for (const auto& [action, report] : reports) {
        const QString name = QString::fromLatin1(report);
        connect(action, &QAction::triggered, this, [this, name] { ContractReportExecute(name); });
    }
    connect(Action504, &QAction::triggered, this, &TFrmMain::Action504Execute);
    // The commands the features registered run their handler on this window.
    registerFeatureCommands(commands_);
    for (const MainActionDef& def : MainActionTable()) {
        const CommandHandler* handler = commands_.find(def.code);
        if (handler) connect(this->*def.member, &QAction::triggered, this, [this, handler] { (*handler)(*this); });
    }
    // Commands whose windows the program does not have yet stay in their places, greyed,
    // instead of doing nothing when chosen. Each leaves this list when its window arrives.
    for (const MainActionDef& def : MainActionTable()) {
        if (commands_.find(def.code) || !QList<int>{210, 211, 212, 402}.contains(def.code)) continue;
        QAction* pending = this->*def.member;
        pending->setEnabled(false);
        pending->setToolTip(pending->text() + QStringLiteral("（本版本尚未提供）"));
    }
    connect(miToolBar, &QAction::toggled, ToolBar1, &QWidget::setVisible);
    connect(miNavTree, &QAction::toggled, pnlLeft, &QWidget::setVisible);
    connect(miStatusBar, &QAction::toggled, statusBar(), &QWidget::setVisible);
    connect(miCalc, &QAction::triggered, this, &TFrmMain::miCalcClick);
    connect(miNotepad, &QAction::triggered, this, &TFrmMain::miNotepadClick);
    connect(miHelpFile, &QAction::triggered, this, &TFrmMain::miHelpFileClick);
    connect(miReadme, &QAction::triggered, this, &TFrmMain::miReadmeClick);
    connect(miWhatsNew, &QAction::triggered, this, &TFrmMain::miWhatsNewClick);
    connect(miAbout, &QAction::triggered, this, &TFrmMain::miAboutClick);
    connect(miWebsite, &QAction::triggered, this, &TFrmMain::miWebsiteClick);
    // The pop-up of the panes serves every pane's grid and the picture list; with none of
    // its commands allowed there is nothing to show.
    QList<QAbstractItemView*> paneViews{panes->ListView2};
    for (int pane = 1; pane <= 6; ++pane)
        if (DBGridEh* grid = panes->grid(pane)) paneViews << grid;
    for (QAbstractItemView* view : paneViews) {
        view->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(view, &QWidget::customContextMenuRequested, this, [this, view](const QPoint& at) {
            const QList<QAction*> entries = PopupMenu4->actions();
            if (std::any_of(entries.begin(), entries.end(), [](QAction* a) { return !a->isSeparator() && a->isVisible(); }))
                PopupMenu4->popup(view->viewport()->mapToGlobal(at));
        });
    }
    // The pop-up entries run the batch changes of 213 and 214 but show by the right 902.
    connect(pmBatchType, &QAction::triggered, Action213, [this] { emit Action213->triggered(false); });
    connect(pmBatchDept, &QAction::triggered, Action214, [this] { emit Action214->triggered(false); });
}
