#pragma once

#include <QMainWindow>

class QAction;
class QLabel;
class QTreeWidget;
class RecordSet;
class QMenu;
class QSplitter;
class QTimer;
class QToolBar;

// The main window: the only top-level window of the program and the launch point of
// every other window through its actions. Created before the login and shown after it.
//
// The frame holds the places that the contract browser fills: pnlLeft (navigation
// panel), pnlSearch (search bar) and pnlList (contract list) on the right, and below them
// pnlDetail, whose pane toolbar ToolBar2 stands above pnlPanes (pane list and panes).
class TFrmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit TFrmMain(QWidget* parent = nullptr);
    ~TFrmMain() override;

    // Every command is an action, named Action + its number; each is visible only when the
    // operator holds the right of that number (SetLimits). Action31 follows Action301.
    QAction *Action101 = nullptr, *Action102 = nullptr, *Action103 = nullptr, *Action104 = nullptr,
            *Action105 = nullptr, *Action106 = nullptr, *Action108 = nullptr;
    QAction *Action201 = nullptr, *Action202 = nullptr, *Action203 = nullptr, *Action204 = nullptr,
            *Action205 = nullptr, *Action206 = nullptr, *Action207 = nullptr, *Action208 = nullptr,
            *Action209 = nullptr, *Action210 = nullptr, *Action211 = nullptr, *Action212 = nullptr,
            *Action213 = nullptr, *Action214 = nullptr;
    QAction *Action301 = nullptr, *Action302 = nullptr, *Action303 = nullptr, *Action304 = nullptr,
            *Action305 = nullptr, *Action306 = nullptr, *Action307 = nullptr, *Action308 = nullptr,
            *Action309 = nullptr, *Action310 = nullptr, *Action311 = nullptr;
    QAction *Action401 = nullptr, *Action402 = nullptr, *Action403 = nullptr, *Action404 = nullptr,
            *Action405 = nullptr, *Action406 = nullptr, *Action407 = nullptr, *Action408 = nullptr;
    QAction *Action501 = nullptr, *Action502 = nullptr, *Action503 = nullptr, *Action504 = nullptr,
            *Action505 = nullptr, *Action506 = nullptr;
    QAction *Action901 = nullptr, *Action902 = nullptr, *Action903 = nullptr, *Action904 = nullptr,
            *Action905 = nullptr, *Action906 = nullptr, *Action907 = nullptr, *Action31 = nullptr;
    // The action of a number; nullptr for a number that has none.
    QAction* action(int code) const;

    // Commands outside the action table.
    QAction* tbLogin = nullptr;      // "重新登录" on the main toolbar: re-login, then the list is refreshed
    QAction* tbClose = nullptr;      // "关闭"
    QAction* tbSH = nullptr;         // "审批": contract approval, for operators who may approve
    QAction* tbPZ = nullptr;         // "批准": change approval on the pane toolbar
    QAction* miRelogin = nullptr;    // 文件 "重新登录": re-login without refreshing the list
    QAction* miExit = nullptr;       // 文件 "退出系统"
    QAction* miToolBar = nullptr;    // 视图 "工具栏"
    QAction* miNavTree = nullptr;    // 视图 "导航树"
    QAction* miStatusBar = nullptr;  // 视图 "状态栏"
    QAction* miCalc = nullptr;       // 工具 "计算器"
    QAction* miNotepad = nullptr;    // 工具 "笔记本"
    QAction* miHelpFile = nullptr;   // 帮助 "帮助文件"
    QAction* miReadme = nullptr;     // 帮助 "自述文件"
    QAction* miWhatsNew = nullptr;   // 帮助 "最新功能"
    QAction* miAbout = nullptr;      // 帮助 "关于我们"
    QAction* miWebsite = nullptr;    // 帮助 "浏览作者的网站"
    // Entries of the contract list's pop-up for 213 and 214; they follow Action902.
    QAction* pmBatchType = nullptr;
    QAction* pmBatchDept = nullptr;

    QMenu *mnuFile = nullptr, *mnuEdit = nullptr, *mnuOutput = nullptr, *mnuStat = nullptr, *mnuData = nullptr,
          *mnuView = nullptr, *mnuTools = nullptr, *mnuHelp = nullptr;
    QMenu* PopupMenu1 = nullptr;   // contract list
    QMenu* PopupMenu4 = nullptr;   // detail panes and picture list
    QToolBar* ToolBar1 = nullptr;  // main toolbar
    QToolBar* ToolBar2 = nullptr;  // pane toolbar
    QTimer* Timer1 = nullptr;      // the status bar clock

    // The contract list: its current row is the current contract of the whole program.
    RecordSet* QryMain = nullptr;
    // The contract category tree of the navigation panel.
    QTreeWidget* tvTree = nullptr;
    // Runs the list statement again with every filter of the window.
    void RefreshContractList();

    QWidget* pnlLeft = nullptr;
    QWidget* pnlSearch = nullptr;
    QWidget* pnlList = nullptr;
    QWidget* pnlDetail = nullptr;
    QWidget* pnlPanes = nullptr;

    // Status bar: 0 " 当前用户", 1 the operator, 2 " 当前日期时间" (editors may write their
    // own text there), 3 the clock, 4 the product and its support numbers.
    QLabel* statusPanel(int index) const;
    void setStatusPanel(int index, const QString& text);

    // Shows and hides every action by the rights of the operator now logged in, and the
    // menus, pop-up entries and approval buttons that follow them.
    void SetLimits();
    // What the login changes on the window besides the rights (operator panel, clock).
    void ShowOperator();

    void FormShow();            // once, after the login: caption, status bar, settings
    void Timer1Timer();
    bool FormCloseQuery();      // the exit question
    void FormClose();           // the closing work, including the automatic backup
    // The keys the window sees before its controls; true when the key was used.
    bool FormKeyDown(int key, Qt::KeyboardModifiers modifiers);

    void tbLoginClick();
    void miReloginClick();
    void Action101Execute();
    void Action102Execute();
    void Action103Execute();
    void Action108Execute();
    void Action505Execute();
    void miToolBarClick();
    void miNavTreeClick();
    void miStatusBarClick();
    void miCalcClick();
    void miNotepadClick();
    void miHelpFileClick();
    void miReadmeClick();
    void miWhatsNewClick();
    void miAboutClick();
    void miWebsiteClick();

signals:
    // The toolbar's re-login has ended, whatever its outcome: the list is read again.
    void reloginFinished();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    QMenu* createPopupMenu() override;

private:
    void createActions();
    void createMenus();
    void createToolBars();
    void createStatusBar();
    void createPlaces();
    void connectCommands();

    QLabel* panels_[5] = {};
    QSplitter* mainSplit_ = nullptr;
    bool shown_ = false;
};

// The one main window while it exists.
extern TFrmMain* FrmMain;
