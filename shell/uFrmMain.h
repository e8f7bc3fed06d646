#pragma once

#include "app/commands/CommandTable.h"
#include "app/report/ReportRender.h"
#include "contracts/ContractListQuery.h"
#include "platform/db/SqlBuilder.h"


#include <QMainWindow>
#include <QVariant>
#include <array>
#include <functional>
#include <map>

class DBGridEh;
class QAction;
class QCheckBox;
class QColor;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QSplitter;
class DetailPanes;
class QStackedWidget;
class QTabWidget;
class QTimer;
class QToolBar;
class QToolButton;
class QTreeWidget;
class RadioGroup;
class RecordSet;
class ValueList;

// The main window: the only top-level window of the program and the launch point of
// every other window through its actions. Created before the login and shown after it.
//
// The frame holds the places that the contract browser fills: pnlLeft (navigation
// panel), pnlSearch (search bar) and pnlList (contract list) on the right, and below them
// pnlDetail, whose pane toolbar ToolBar2 stands above pnlPanes (pane list and panes).
class TFrmMain : public QMainWindow, public CommandHost {
    Q_OBJECT
public:
    explicit TFrmMain(QWidget* parent = nullptr);
    ~TFrmMain() override;

    // What the features' commands use of the main window.
    QWidget* hostWindow() override { return this; }
    RecordSet* contractList() override { return QryMain; }
    void refreshContracts() override;
    bool locateContract(qint64 contractId) override;
    // The handlers the features registered, by command code.
    const CommandTable& commands() const { return commands_; }

    // Every command is an action in the action table (shell/MainActions.cpp), named Action +
    // its number; each is visible only when the operator holds the right of that number
    // (SetLimits). Action31 follows Action301.
    // The action of a number; nullptr for a number that has none.
    QAction* action(int code) const;

    // Commands outside the action table.
    QAction* tbLogin = nullptr;      // "重新登录" on the main toolbar: re-login, then the list is refreshed
    QAction* tbClose = nullptr;      // "关闭"
    QAction* tbSH = nullptr;         // "审批": contract approval, for operators who may approve
    QAction* tbPZ = nullptr;         // "批准": change approval on the pane toolbar
    QAction* miRelogin = nullptr;    // 文件 "重新登录": re-login; the list follows a new operator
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
    DBGridEh* DBGridEh1 = nullptr;   // multi-row selection, one footer row, layout "clientmain"
    // The contract category tree of the navigation panel.
    QTreeWidget* tvTree = nullptr;
    // Runs the list statement again with every filter of the window: rebinds the current
    // pane and rewrites the count label. Raises the advanced query.
    void RefreshContractList();
    // The same for a typed search: the category counts stay as they are.
    void SearchContractList();
    // Runs a search still waiting for typing to pause, keeping the current contract when
    // the new list holds it. Every command runs it first, so that no list is re-read
    // under a command's question or editor.
    void RunPendingSearch();
    // The filters of the window as they stand.
    ContractListQuery::Filter ListFilter() const;

    QWidget* pnlLeft = nullptr;     // navigation panel
    QWidget* pnlSearch = nullptr;   // search bar
    QWidget* pnlList = nullptr;
    QWidget* pnlDetail = nullptr;
    QWidget* pnlPanes = nullptr;

    // Search bar.
    QComboBox* ComboBox1 = nullptr;     // search field, none chosen at the start
    QLineEdit* Edit1 = nullptr;         // search text: the list follows it as typing pauses
    QPushButton* BitBtn1 = nullptr;     // "查找(F3)"
    QCheckBox* CheckBox1 = nullptr;     // "包含已归档"
    QToolButton* SpeedButton2 = nullptr;   // "高级查找...", down while the list shows an advanced query
    QToolButton* SpeedButton1 = nullptr;   // shows or hides the navigation panel
    QLabel* lblHTnum = nullptr;         // "合同总数： n 个"
    // Navigation panel: the category tree page and the value list page, the direction below.
    QTabWidget* PageControl1 = nullptr;
    ValueList* vleList = nullptr;
    QComboBox* cbbListType = nullptr;   // "合同状态", "业 务 员", "部    门"
    QPushButton* Button1 = nullptr;     // "刷新列表"
    RadioGroup* RadioGroup1 = nullptr;  // "全部", "收款", "付款"

    // The advanced query: shows the query dialog and gives its statement, empty when the
    // dialog was closed without querying.
    std::function<SqlBuilder()> AdvancedQuery;

    // Detail panes: the pane list, the pages, and one query per pane bound to the current
    // contract (1 receipts, 2 execution, 3 reminders, 4 changes, 5 pictures, 6 attachments).
    QListWidget* ListView1 = nullptr;
    QStackedWidget* rpcList = nullptr;
    DetailPanes* panes = nullptr;   // the record panes of the current contract
    int CurPane = 1;
    RecordSet *QryDetail1 = nullptr, *QryDetail2 = nullptr, *QryDetail3 = nullptr, *QryDetail4 = nullptr,
              *QryDetail5 = nullptr, *QryDetail6 = nullptr;
    RecordSet* detailQuery(int pane) const;
    // Binds the current pane's query to the current contract (re-run even when bound), or
    // with all every query that is not open yet.
    void ReloadDetails(bool all);
    void BuildPaneList();
    void ListView1SelectItem();

    void FillValueList(const SqlBuilder& statement, int kind);
    void cbbListTypeChange();
    void Button1Click();
    void BitBtn1Click();
    void ComboBox1Change();
    void Edit1Change();
    void RadioGroup1Click();
    void CheckBox1Click();
    void tvTreeDblClick();
    void vleListClick();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void DBGridEh1TitleClick(int column);
    void DBGridEh1DblClick();
    // Row colours: approved blue on the tooltip colour, else archived red on the button colour.
    void DBGridEh1RowColors(int row, QColor& text, QColor& background) const;

    // The report sources of the window: frxMain over the list, frxDetail1..6 over the panes.
    ReportBinding ContractReportBinding() const;

    // Status bar: 0 " 当前用户", 1 the operator, 2 " 当前日期时间" (editors may write their
    // own text there), 3 the clock, 4 the product and its support numbers.
    QLabel* statusPanel(int index) const;
    void setStatusPanel(int index, const QString& text);

    // Shows and hides every action by the rights of the operator now logged in, and the
    // menus, pop-up entries and approval buttons that follow them.
    void SetLimits();
    // What the login changes on the window besides the rights (operator panel, clock).
    void ShowOperator();

    // Once, after the login: caption, status bar, settings, the category tree, the value
    // list, the contract list read once with every filter in place, its layout, the first pane.
    void FormShow();
    void Timer1Timer();
    bool FormCloseQuery();      // the exit question
    void FormClose();           // the closing work, including the automatic backup
    // The keys the window sees before its controls; true when the key was used.
    bool FormKeyDown(int key, Qt::KeyboardModifiers modifiers);

    void tbLoginClick();
    void miReloginClick();
    void Action105Execute();
    void Action108Execute();
    // Opens the contract editor on the list (0 new, 1 change, 2 copy); after each save the
    // list is read again on the contract written. The editor's result.
    int OpenContractEditor(int mode);
    void ContractSaved(qint64 id, bool added);
    // Reads the list again as it stands and counts it in the status bar.
    void ReadContractsAgain();
    void ReadContractList(bool recount);
    void Action201Execute();
    void Action202Execute();
    void Action207Execute();
    void Action204Execute();
    void Action205Execute();
    void Action206Execute();
    void Action213Execute();
    void Action214Execute();
    void Action301Execute();
    void Action302Execute();
    void Action303Execute();
    // 304 to 311: a contract report over the sources as they stand.
    void ContractReportExecute(const QString& templateName);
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
    // A re-login has ended and the list is read again: the toolbar's whatever its outcome,
    // the menu's when an operator logged in.
    void reloginFinished();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    QMenu* createPopupMenu() override;

private:
    CommandTable commands_;
    std::map<int, QAction*> actions_;   // by command number
    void createActions();
    void createMenus();
    void createToolBars();
    void createStatusBar();
    void createPlaces();
    void createSearchBar();
    void createNavigation();
    void createList();
    void createPanes();
    void connectCommands();
    void connectBrowser();

    void showCount();
    void fillValueList(const SqlBuilder& statement, int kind, bool refresh);
    void setAdvancedQuery(bool down);
    void connectPanes();
    void BatchChange(const QString& column, const QString& question, const QString& caption, const QString& noSelection);

    QLabel* panels_[5] = {};
    QSplitter* mainSplit_ = nullptr;
    QTimer* searchTimer_ = nullptr;
    bool shown_ = false;
    // The contract key each open detail query was last bound with.
};
