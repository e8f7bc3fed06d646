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

// The parent owns the action. The object name lets it be found by name, an icon is set only when
// one is given, and the icon is shown in menus even where the platform would hide it.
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
    // One action is made per table row, named Action followed by its code. It carries its code and
    // category as properties and is stored in actions_ under its code, which is where action()
    // looks it up.
    for (const MainActionDef& def : MainActionTable()) {
        QAction* a = command(this, QStringLiteral("Action%1").arg(def.code), QString::fromUtf8(def.caption), def.icon);
        a->setProperty("code", def.code);
        a->setProperty("category", QString::fromUtf8(def.category));
        actions_[def.code] = a;
    }
    // The window answers these keys itself (FormKeyDown), whatever has the focus; the menus
    // show them beside their commands. Tied to no widget that takes the focus, they never
    // run a command a second time.
    const std::pair<QAction*, QKeySequence> keys[] = {{action(201), QKeySequence(Qt::CTRL | Qt::Key_A)},
                                                      {action(202), QKeySequence(Qt::CTRL | Qt::Key_E)},
                                                      {action(203), QKeySequence(Qt::CTRL | Qt::Key_S)}};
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
    // The three view toggles start checked to match the visible tool bar, tree and status bar.
    // connectCommands ties their toggled signal to those widgets.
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
    // These are separate actions that only copy the captions of 213 and 214, so the pop-up entries
    // can be shown or hidden independently of the menu commands.
    pmBatchType = command(this, QStringLiteral("pmBatchType"), action(213)->text());
    pmBatchDept = command(this, QStringLiteral("pmBatchDept"), action(214)->text());
}

void TFrmMain::createMenus()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    // Each top-level menu is named, and its menu action gets the same name followed by Item.
    auto menu = [&](const QString& name, const QString& title) {
        QMenu* m = bar->addMenu(title);
        m->setObjectName(name);
        m->menuAction()->setObjectName(name + QStringLiteral("Item"));
        return m;
    };
    // Fills a menu or bar: an action, or a separator for nullptr.
    auto fill = [](QWidget* target, std::initializer_list<QAction*> items) {
        // A nullptr given to a target that is neither a QMenu nor a QToolBar is dropped.
        for (QAction* a : items) {
            if (a) target->addAction(a);
            else if (auto* m = qobject_cast<QMenu*>(target)) m->addSeparator();
            else if (auto* t = qobject_cast<QToolBar*>(target)) t->addSeparator();
        }
    };

    mnuFile = menu(QStringLiteral("mnuFile"), QStringLiteral("文件"));
    // An action placed in several menus or bars is the same object everywhere, so hiding or
    // disabling it changes every place at once; 301, for example, is in the Edit menu, the Output
    // menu and PopupMenu1.
    fill(mnuFile, {action(101), action(102), action(103), nullptr, action(104), action(105), action(106), action(108), nullptr,
                   miRelogin, miExit});
    mnuEdit = menu(QStringLiteral("mnuEdit"), QStringLiteral("编辑"));
    fill(mnuEdit, {action(201), action(207), action(202), action(203), action(204), action(301), nullptr, action(208), action(209),
                   action(210), action(211), action(212), nullptr, action(205), action(206)});
    mnuOutput = menu(QStringLiteral("mnuOutput"), QStringLiteral("输出"));
    fill(mnuOutput, {action(301), action(302), nullptr, action(303), action(307), action(304), action(305), action(306), action(308),
                     action(309), action(310), action(311)});
    mnuStat = menu(QStringLiteral("mnuStat"), QStringLiteral("统计"));
    fill(mnuStat, {action(401), action(402), nullptr, action(403), action(404), action(405), action(406), action(407), action(408), action(409)});
    mnuData = menu(QStringLiteral("mnuData"), QStringLiteral("数据"));
    fill(mnuData, {action(501), action(506), action(502), action(503), nullptr, action(504), action(505), nullptr, action(507)});
    mnuView = menu(QStringLiteral("mnuView"), QStringLiteral("视图"));
    fill(mnuView, {miToolBar, miNavTree, miStatusBar});
    mnuTools = menu(QStringLiteral("mnuTools"), QStringLiteral("工具"));
    fill(mnuTools, {miCalc, miNotepad});
    mnuHelp = menu(QStringLiteral("mnuHelp"), QStringLiteral("帮助"));
    fill(mnuHelp, {miHelpFile, miReadme, miWhatsNew, miAbout, miWebsite});

    // PopupMenu1 gathers the contract commands and the two batch entries. PopupMenu4 holds the
    // pane commands and is shown by the handler that connectCommands installs on the pane views.
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    fill(PopupMenu1, {action(201), action(207), action(202), action(203), nullptr, action(204), action(301), action(205), action(206),
                      pmBatchType, pmBatchDept});
    PopupMenu4 = new QMenu(this);
    PopupMenu4->setObjectName(QStringLiteral("PopupMenu4"));
    fill(PopupMenu4, {action(901), action(902), action(903), nullptr, action(904), action(31), action(905), action(906)});
}

void TFrmMain::createToolBars()
{
    ToolBar1 = addToolBar(QStringLiteral("ToolBar1"));
    // The object name is what QMainWindow::saveState and restoreState use to identify a tool bar.
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setMovable(false);
    ToolBar1->setIconSize(QSize(24, 24));
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // The static_cast gives the braced list a single element type; a bare nullptr mixed with
    // QAction pointers would not deduce an initializer_list.
    for (QAction* a : {tbLogin, static_cast<QAction*>(nullptr), action(208), action(209), action(210), action(211), action(212),
                       static_cast<QAction*>(nullptr), action(201), action(207), action(202), action(203),
                       static_cast<QAction*>(nullptr), tbSH, action(402), static_cast<QAction*>(nullptr), tbClose}) {
        if (a) ToolBar1->addAction(a);
        else ToolBar1->addSeparator();
    }

    // The pane tool bar stands above the detail panes, not in the window's tool bar area.
    ToolBar2 = new QToolBar(QStringLiteral("ToolBar2"), this);
    ToolBar2->setObjectName(QStringLiteral("ToolBar2"));
    ToolBar2->setMovable(false);
    ToolBar2->setIconSize(QSize(16, 16));
    ToolBar2->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    for (QAction* a : {action(901), action(902), action(903), action(907), action(904), action(31), tbPZ}) ToolBar2->addAction(a);
    // With none of its commands allowed the pane bar is not left as an empty strip.
    const QList<QAction*> paneCommands = ToolBar2->actions();
    auto followCommands = [this, paneCommands] {
        ToolBar2->setVisible(std::any_of(paneCommands.begin(), paneCommands.end(),
                                         [](QAction* a) { return !a->isSeparator() && a->isVisible(); }));
    };
    // QAction::changed fires on any property change, visibility included, so showing or hiding a
    // single pane command updates the bar.
    for (QAction* a : paneCommands) connect(a, &QAction::changed, ToolBar2, followCommands);
}

void TFrmMain::connectCommands()
{
    // Connected before any command's own handler, so it runs first.
    for (const MainActionDef& def : MainActionTable())
        connect(action(def.code), &QAction::triggered, this, &TFrmMain::RunPendingSearch);
    // These four actions are outside the table but also run the pending search before their own
    // work.
    for (QAction* a : {tbSH, tbPZ, pmBatchType, pmBatchDept})
        connect(a, &QAction::triggered, this, &TFrmMain::RunPendingSearch);
    connect(tbLogin, &QAction::triggered, this, &TFrmMain::tbLoginClick);
    connect(tbClose, &QAction::triggered, this, &QWidget::close);
    connect(miRelogin, &QAction::triggered, this, &TFrmMain::miReloginClick);
    connect(miExit, &QAction::triggered, this, &QWidget::close);
    connect(action(108), &QAction::triggered, this, &TFrmMain::Action108Execute);
    connect(action(505), &QAction::triggered, this, &TFrmMain::Action505Execute);
    connect(action(105), &QAction::triggered, this, &TFrmMain::Action105Execute);
    connect(action(201), &QAction::triggered, this, &TFrmMain::Action201Execute);
    connect(action(202), &QAction::triggered, this, &TFrmMain::Action202Execute);
    connect(action(207), &QAction::triggered, this, &TFrmMain::Action207Execute);
    connect(action(204), &QAction::triggered, this, &TFrmMain::Action204Execute);
    connect(action(205), &QAction::triggered, this, &TFrmMain::Action205Execute);
    connect(action(206), &QAction::triggered, this, &TFrmMain::Action206Execute);
    connect(action(213), &QAction::triggered, this, &TFrmMain::Action213Execute);
    connect(action(214), &QAction::triggered, this, &TFrmMain::Action214Execute);
    connect(action(301), &QAction::triggered, this, &TFrmMain::Action301Execute);
    connect(action(302), &QAction::triggered, this, &TFrmMain::Action302Execute);
    connect(action(303), &QAction::triggered, this, &TFrmMain::Action303Execute);
    // Each of these actions previews its report template through ContractReportExecute. The name
    // is copied into the lambda, so the table need not outlive the connection.
    const std::pair<QAction*, const char*> reports[] = {
        {action(304), "frHtShouKuan"}, {action(305), "frHtZhiXing"},  {action(306), "frHtBianGeng"},
        {action(307), "frHtList"},     {action(308), "frHTreport1"},  {action(309), "frHTreport2"},
        {action(310), "frHTreport3"},  {action(311), "frHTreport4"},
    };
    for (const auto& [action, report] : reports) {
        const QString name = QString::fromLatin1(report);
        connect(action, &QAction::triggered, this, [this, name] { ContractReportExecute(name); });
    }
    // The commands the features registered run their handler on this window.
    registerFeatureCommands(commands_);
    // find returns null for codes with no registered handler, which are then left unconnected. The
    // connection holds a pointer into commands_, so its entries must stay in place for as long as
    // the actions live.
    for (const MainActionDef& def : MainActionTable()) {
        const CommandHandler* handler = commands_.find(def.code);
        if (handler) connect(action(def.code), &QAction::triggered, this, [this, handler] { (*handler)(*this); });
    }
    // The toggles start checked, so the widgets start visible and follow each later toggle.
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
    // Panes without a grid return null and are skipped; the picture list is always included.
    for (int pane = 1; pane <= 6; ++pane)
        if (DBGridEh* grid = panes->grid(pane)) paneViews << grid;
    for (QAbstractItemView* view : paneViews) {
        view->setContextMenuPolicy(Qt::CustomContextMenu);
        // The position arrives in viewport coordinates, so it is mapped from the viewport. When
        // every entry is a separator or hidden, the right click shows nothing.
        connect(view, &QWidget::customContextMenuRequested, this, [this, view](const QPoint& at) {
            const QList<QAction*> entries = PopupMenu4->actions();
            if (std::any_of(entries.begin(), entries.end(), [](QAction* a) { return !a->isSeparator() && a->isVisible(); }))
                PopupMenu4->popup(view->viewport()->mapToGlobal(at));
        });
    }
    // The pop-up entries run the batch changes of 213 and 214 but show by the right 902.
    connect(pmBatchType, &QAction::triggered, action(213), [this] { emit action(213)->triggered(false); });
    connect(pmBatchDept, &QAction::triggered, action(214), [this] { emit action(214)->triggered(false); });
}
