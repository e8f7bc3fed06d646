// The main window frame: its commands and where they appear, what an operator's rights
// show, the status bar, the view toggles, the desktop tools and help, and closing.
#include "access/OperatorStore.h"
#include "access/Session.h"
#include "access/uFrmOperLogin.h"
#include "app/AppPaths.h"
#include "app/DataDm.h"
#include "app/grid/DBGridEh.h"
#include "app/IniFile.h"
#include "app/PubUnit.h"
#include "contracts/DetailPanes.h"
#include "shell/CloseBackup.h"
#include "shell/uFrmAboutInfo.h"
#include "shell/uFrmMain.h"
#include "tests/support/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>

namespace {

// The entries of a menu or bar as shown: captions, "—" for a separator; hidden entries
// left out when visibleOnly.
QStringList entries(const QWidget* bar, bool visibleOnly = false)
{
    QStringList out;
    for (QAction* a : bar->actions()) {
        // Hidden actions are still returned by actions(), so they are skipped here only on
        // request; the rights tests use this to compare just what the operator sees, while the
        // layout test lists everything a bar holds.
        if (visibleOnly && !a->isVisible()) continue;
        out << (a->isSeparator() ? QStringLiteral("—") : a->text());
    }
    return out;
}

// Each top-level menu is an action of the menu bar; only the ones left visible are collected, in
// bar order, so a rights row can compare the whole visible menu row at once.
QStringList visibleMenus(const TFrmMain& main)
{
    QStringList out;
    for (QAction* a : main.menuBar()->actions())
        if (a->isVisible()) out << a->text();
    return out;
}

// Writes an operator record whose rights are stored as names looked up in Limits, one per code
// given, not as the codes themselves; canApprove is false unless a row asks for it, and the name
// is later passed to ApplyLogin.
void grant(Database& db, const QString& name, const QStringList& codes, bool canApprove = false)
{
    OperatorRecord op;
    op.name = name;
    op.canApprove = canApprove;
    for (const QString& code : codes)
        op.rights << db.scalar(SqlBuilder("select F_name from Limits where F_code = ?", code)).toString();
    SaveOperator(db, op, 0);
}

// Puts the program directory's Config.ini in place as the program's settings.
struct Settings {
    // The file is loaded before the global IniFile points at it, and tests write their values into
    // ini before building TFrmMain, so the window reads those values when it is constructed.
    Settings() : ini(AppPaths::configFile()) { ini.load(); IniFile = &ini; }
    // IniFile and BackupMode are globals; clearing both here keeps one test's settings and backup
    // mode out of the next test.
    ~Settings() { IniFile = nullptr; BackupMode = 0; }
    TIniFile ini;
};

// Restores PATH after a test that chose its own.
struct PathGuard {
    // PATH is saved when the guard is built, so the guard has to exist before the test changes
    // PATH for the destructor to put back the caller's value.
    PathGuard() : saved(qgetenv("PATH")) {}
    ~PathGuard() { qputenv("PATH", saved); }
    QByteArray saved;
};

}  // namespace

// Each slot builds its own TestSession and TFrmMain, so no window or operator record is shared
// between tests; globals that a test changes are reset by hand inside that test.
class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    // Finds the command actions by object name and checks three things for each: action(code)
    // returns that same object, and the action carries its code and its menu category as
    // properties.
    void everyCommandIsAnActionWithItsCaptionAndCategory()
    {
        TestSession s(QStringLiteral("sqlite"));
        TFrmMain main;
        QCOMPARE(main.windowTitle(), QStringLiteral("Lumora合同管理软件 v2.20(网络版) "));
        // Only names made of Action followed by digits match; toggles such as miToolBar and
        // miAbout fall outside the pattern and are not counted in the 56.
        const QList<QAction*> actions = main.findChildren<QAction*>(QRegularExpression(QStringLiteral("^Action\\d+$")));
        QCOMPARE(actions.size(), 56);
        for (QAction* a : actions) {
            // mid(6) drops the six letters of Action; for example Action213 gives 213 and Action31
            // gives 31.
            const int code = a->objectName().mid(6).toInt();
            QCOMPARE(main.action(code), a);
            QCOMPARE(a->property("code").toInt(), code);
            const QString category = a->property("category").toString();
            // The category comes from the hundreds digit: code / 100 - 1 indexes the five names,
            // so 213 gives 2 - 1 = 1, that is 编辑, and 505 gives 4, 数据; code 31 and every code from
            // 900 up belong to 从编辑 instead.
            const QString expected = code == 31 || code >= 900 ? QStringLiteral("从编辑")
                                     : QStringList{"文件", "编辑", "输出", "统计", "数据"}.value(code / 100 - 1);
            QCOMPARE(category, expected);
        }
        QVERIFY(!main.action(107));   // 项目类型 has no action
        // Captions are spot-checked across the categories, including one from 从编辑 (907) and the
        // lone two-digit code 31.
        QCOMPARE(main.action(104)->text(), QStringLiteral("选项..."));
        QCOMPARE(main.action(213)->text(), QStringLiteral("批量修改合同类型"));
        QCOMPARE(main.action(907)->text(), QStringLiteral("更名"));
        QCOMPARE(main.action(31)->text(), QStringLiteral("导出"));
        QCOMPARE(main.action(505)->text(), QStringLiteral("连接网络数据库"));
    }

    // The features' commands reach the window through the command table: each registered
    // code has its action and is on.
    void featureCommandsRunTheirHandlerAndTheRestAreGreyed()
    {
        TestSession s(QStringLiteral("sqlite"));
        TFrmMain main;
        // codes() lists what the command table holds; the fixed list below is the least that must
        // be registered, not the whole set.
        const QList<int> registered = main.commands().codes();
        for (int code : {101, 102, 103, 104, 106, 208, 209, 210, 211, 212, 401, 402, 403, 404, 405, 406, 407, 408, 409, 501, 502, 503, 504, 506, 507})
            QVERIFY2(registered.contains(code), qPrintable(QString::number(code)));
        // Every registered code, including any beyond the fixed list, must have an action that is
        // enabled after construction.
        for (int code : registered) {
            QVERIFY2(main.action(code), qPrintable(QString::number(code)));
            QVERIFY2(main.action(code)->isEnabled(), qPrintable(QString::number(code)));
        }
    }

    // Each row names a menu, toolbar or pop-up by object name and lists its entries in drawing
    // order, with "—" where a separator sits; the pane toolbar has none.
    void menusBarsAndPopupsHoldTheirEntriesInOrder_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("文件") << "mnuFile"
                            << QStringList{"公司信息", "更改密码", "用户权限", "—", "选项...", "合同类型", "单位类型",
                                           "自定义设置", "—", "重新登录", "退出系统"};
        QTest::newRow("编辑") << "mnuEdit"
                            << QStringList{"新增", "复制", "修改", "删除", "排序...", "导出", "—", "客户档案", "收付款项",
                                           "合同执行", "合同变更", "合同附件", "—", "显示字段选择", "保存当前网格"};
        QTest::newRow("输出") << "mnuOutput"
                            << QStringList{"导出", "报表设计", "—", "当前合同详单", "当前合同列表", "当前合同及往来款项",
                                           "当前合同及执行情况", "当前合同及变更情况", "合同样式一", "合同样式二",
                                           "合同样式三", "合同样式四"};
        QTest::newRow("统计") << "mnuStat"
                            << QStringList{"统计", "业务提醒", "—", "合同收付款明细统计", "合同收付款汇总统计",
                                           "客户收付款汇总统计", "合同执行统计列表", "合同提醒统计列表", "合同变更查询统计",
                                           "账龄分析"};
        QTest::newRow("数据") << "mnuData"
                            << QStringList{"导入合同资料", "导入客户资料", "系统数据清理", "数据备份恢复", "—",
                                           "压缩修复数据库", "连接网络数据库", "—", "操作日志"};
        QTest::newRow("视图") << "mnuView" << QStringList{"工具栏", "导航树", "状态栏"};
        QTest::newRow("工具") << "mnuTools" << QStringList{"计算器", "笔记本"};
        QTest::newRow("帮助") << "mnuHelp" << QStringList{"帮助文件", "自述文件", "最新功能", "关于我们", "浏览作者的网站"};
        QTest::newRow("main toolbar")
            << "ToolBar1"
            << QStringList{"重新登录", "—", "客户档案", "收付款项", "合同执行", "合同变更", "合同附件", "—", "新增",
                           "复制", "修改", "删除", "—", "审批", "业务提醒", "—", "关闭"};
        QTest::newRow("pane toolbar") << "ToolBar2" << QStringList{"新增", "修改", "删除", "更名", "排序...", "导出", "批准"};
        QTest::newRow("list pop-up") << "PopupMenu1"
                                     << QStringList{"新增", "复制", "修改", "删除", "—", "排序...", "导出", "显示字段选择",
                                                    "保存当前网格", "批量修改合同类型", "批量修改合同部门"};
        QTest::newRow("pane pop-up") << "PopupMenu4"
                                     << QStringList{"新增", "修改", "删除", "—", "排序...", "导出", "显示字段选择",
                                                    "保存当前网格"};
    }
    // No login is applied and entries() is called without visibleOnly, so each row checks what a
    // bar holds rather than what some operator is shown.
    void menusBarsAndPopupsHoldTheirEntriesInOrder()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, expected);
        TestSession s(QStringLiteral("sqlite"));
        TFrmMain main;
        // findChild by object name reaches menus and toolbars alike, since both are widgets.
        auto* bar = main.findChild<QWidget*>(name);
        QVERIFY(bar);
        QCOMPARE(entries(bar), expected);
        const QStringList topMenus{"文件", "编辑", "输出", "统计", "数据", "视图", "工具", "帮助"};
        // The eight top-level menus and their order are checked again in every row.
        QCOMPARE(entries(main.menuBar()), topMenus);
    }

    // Rows are repeated for each engine from testEngines(); the engine name is put in front of
    // each row name so the names stay unique.
    void rightsShowOnlyWhatTheOperatorMayUse_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("operatorName");
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<bool>("canApprove");
        QTest::addColumn<QStringList>("menus");
        QTest::addColumn<QStringList>("editMenu");
        QTest::addColumn<QStringList>("toolbar");
        // 视图, 工具 and 帮助 are expected for every operator, so they are added to the end of each
        // row's menu list.
        const QStringList always{"视图", "工具", "帮助"};
        for (const QString& e : testEngines()) {
            const QByteArray n = e.toLatin1();
            // With 201 and 202 only, the edit menu is expected to show just 新增 and 修改, and the
            // toolbar keeps its login and close entries plus those two, each group set apart by
            // one separator.
            QTest::newRow(n + " new and change only")
                << e << "clerk" << QStringList{"201", "202"} << false << QStringList{"编辑"} + always
                << QStringList{"新增", "修改"} << QStringList{"重新登录", "—", "新增", "修改", "—", "关闭"};
            // The approver row mixes rights from three menus; the edit menu is expected to show
            // only 收付款项, and approving adds 审批 and 业务提醒 to the toolbar.
            QTest::newRow(n + " approver with records")
                << e << "boss" << QStringList{"209", "402", "103"} << true << QStringList{"文件", "编辑", "统计"} + always
                << QStringList{"收付款项"}
                << QStringList{"重新登录", "—", "收付款项", "—", "审批", "业务提醒", "—", "关闭"};
            // A menu shows exactly when one of the commands it holds does: never empty, and
            // never hiding a command the operator may use.
            QTest::newRow(n + " batch changes only")
                << e << "batch" << QStringList{"213", "214"} << false << always << QStringList{}
                << QStringList{"重新登录", "—", "关闭"};
            // Right 301 is expected to show both the 编辑 and 输出 menus; the toolbar carries no
            // export, so only login and close remain there.
            QTest::newRow(n + " export only")
                << e << "exporter" << QStringList{"301"} << false << QStringList{"编辑", "输出"} + always
                << QStringList{"导出"} << QStringList{"重新登录", "—", "关闭"};
            // No rights are stored for this row; the upper-case name is expected to see every
            // menu, every edit entry and the full toolbar.
            QTest::newRow(n + " admin in capitals")
                << e << "ADMIN" << QStringList{} << true
                << QStringList{"文件", "编辑", "输出", "统计", "数据"} + always
                << QStringList{"新增", "复制", "修改", "删除", "排序...", "导出", "客户档案", "收付款项", "合同执行",
                               "合同变更", "合同附件", "显示字段选择", "保存当前网格"}
                << QStringList{"重新登录", "—", "客户档案", "收付款项", "合同执行", "合同变更", "合同附件", "—", "新增",
                               "复制", "修改", "删除", "—", "审批", "业务提醒", "—", "关闭"};
        }
    }
    void rightsShowOnlyWhatTheOperatorMayUse()
    {
        QFETCH(QString, engine);
        QFETCH(QString, operatorName);
        QFETCH(QStringList, codes);
        QFETCH(bool, canApprove);
        QFETCH(QStringList, menus);
        QFETCH(QStringList, editMenu);
        QFETCH(QStringList, toolbar);
        TestSession s(engine);
        // The admin row passes no codes, so no operator record is written for it.
        if (!codes.isEmpty()) grant(s.db(), operatorName, codes, canApprove);
        TFrmMain main;
        // ApplyLogin runs after the window is built, so the visibility checked below is applied to
        // a window that already exists.
        ApplyLogin(operatorName);
        // CanApprove is the global flag that the login sets from the operator's record.
        QCOMPARE(CanApprove, canApprove);
        QCOMPARE(visibleMenus(main), menus);
        QStringList edit = entries(main.mnuEdit, true);
        edit.removeAll(QStringLiteral("—"));   // a menu does not draw separators at its ends or twice
        QCOMPARE(edit, editMenu);
        // Separators stay in this comparison: the expected lists show that a separator between
        // hidden groups is hidden too, leaving a single one between 重新登录 and 关闭 when no group
        // shows.
        QCOMPARE(entries(main.ToolBar1, true), toolbar);
        // The approve buttons follow canApprove alone, whatever rights the row grants.
        QCOMPARE(main.tbSH->isVisible(), canApprove);
        QCOMPARE(main.tbPZ->isVisible(), canApprove);
        // Panel 1 holds the operator name after one leading space.
        QCOMPARE(main.statusPanel(1)->text(), QLatin1Char(' ') + operatorName);
    }

    // In these rows the pane export action 31 follows right 301, and the pane's batch entries
    // follow 902, not the batch rights 213 and 214.
    void paneExportAndBatchEntriesFollowTheirRights_data()
    {
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<bool>("export31");
        QTest::addColumn<bool>("batch");
        QTest::newRow("nothing") << QStringList{} << false << false;
        QTest::newRow("export") << QStringList{"301"} << true << false;
        QTest::newRow("batch rights without 902") << QStringList{"213", "214"} << false << false;
        QTest::newRow("902 without batch rights") << QStringList{"902"} << false << true;
    }
    void paneExportAndBatchEntriesFollowTheirRights()
    {
        QFETCH(QStringList, codes);
        QFETCH(bool, export31);
        QFETCH(bool, batch);
        TestSession s(QStringLiteral("sqlite"));
        // The nothing row grants 402, which it expects to leave every entry checked here hidden.
        grant(s.db(), QStringLiteral("ann"), codes.isEmpty() ? QStringList{"402"} : codes);
        TFrmMain main;
        ApplyLogin(QStringLiteral("ann"));
        QCOMPARE(main.action(31)->isVisible(), export31);
        // Both pop-up batch entries share one expected value.
        QCOMPARE(main.pmBatchType->isVisible(), batch);
        QCOMPARE(main.pmBatchDept->isVisible(), batch);
        // Action 213 itself shows exactly when 213 is granted, apart from the pop-up batch entries
        // above.
        QCOMPARE(main.action(213)->isVisible(), codes.contains(QStringLiteral("213")));
    }

    void panePopupServesThePanesWhenItHasCommands_data()
    {
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<bool>("shown");
        QTest::newRow("pane commands") << QStringList{"901"} << true;
        QTest::newRow("none of them") << QStringList{"201"} << false;
    }
    void panePopupServesThePanesWhenItHasCommands()
    {
        QFETCH(QStringList, codes);
        QFETCH(bool, shown);
        TestSession s(QStringLiteral("sqlite"));
        grant(s.db(), QStringLiteral("clerk"), codes);
        TFrmMain main;
        ApplyLogin(QStringLiteral("clerk"));
        // The window is shown and exposed first, so isVisibleTo and the pop-up's visibility
        // reflect the real widgets.
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        // The pane bar, too, is there only with a command on it.
        QCOMPARE(main.ToolBar2->isVisibleTo(&main), shown);
        // The context-menu signal is emitted directly on two pane grids and on ListView2; all
        // three are expected to bring up the same PopupMenu4, or none when the operator has no
        // pane command.
        for (QWidget* view : {static_cast<QWidget*>(main.panes->grid(1)), static_cast<QWidget*>(main.panes->grid(6)),
                              static_cast<QWidget*>(main.panes->ListView2)}) {
            QVERIFY(view);
            emit view->customContextMenuRequested(QPoint(4, 4));
            QCOMPARE(main.PopupMenu4->isVisible(), shown);
            // Closed after each check so the next view's request has to show it again.
            main.PopupMenu4->close();
        }
        // Closing asks the exit question; the queued answer 1 is the one the closing test shows
        // lets the window close.
        s.messages.answer(1);
        main.close();
    }

    void statusBarShowsOperatorAndClock()
    {
        TestSession s(QStringLiteral("sqlite"));
        // Settings is created before the window so that ibak and awokeflag are read from it when
        // the window is built.
        Settings settings;
        // The window is expected to copy ibak into the global BackupMode and awokeflag into
        // AwokeAtStart, checked below.
        settings.ini.writeInteger("config", "ibak", 2);
        settings.ini.writeBool("set", "awokeflag", true);
        OperName = QStringLiteral("admin");
        TFrmMain main;
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        QCOMPARE(main.statusBar()->objectName(), QStringLiteral("StatusBar1"));
        QCOMPARE(main.statusPanel(0)->text(), QStringLiteral(" 当前用户"));
        QCOMPARE(main.statusPanel(1)->text(), QStringLiteral(" admin"));
        QCOMPARE(main.statusPanel(2)->text(), QStringLiteral(" 当前日期时间"));
        QVERIFY(main.statusPanel(4)->text().contains(QStringLiteral("400-820-6175")));
        QCOMPARE(BackupMode, 2);
        QVERIFY(AwokeAtStart);
        QCOMPARE(main.Timer1->interval(), 1000);
        QVERIFY(main.Timer1->isActive());
        const QRegularExpression clock(QStringLiteral("^ \\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}$"));
        // Clearing panel 3 first means any text found later came from a timer tick, not from
        // construction.
        main.setStatusPanel(3, QString());
        QTRY_VERIFY_WITH_TIMEOUT(!main.statusPanel(3)->text().isEmpty(), 3000);   // the clock ticks by itself
        QVERIFY(clock.match(main.statusPanel(3)->text()).hasMatch());
        // AwokeAtStart is a global; resetting it keeps later tests from starting with it set.
        AwokeAtStart = false;
        s.messages.answer(2);   // the test ends without closing
        main.close();
    }

    void viewTogglesShowAndHideTheirParts_data()
    {
        QTest::addColumn<QString>("toggle");
        QTest::addColumn<QString>("part");
        QTest::newRow("工具栏") << "miToolBar" << "ToolBar1";
        QTest::newRow("导航树") << "miNavTree" << "pnlLeft";
        QTest::newRow("状态栏") << "miStatusBar" << "StatusBar1";
    }
    void viewTogglesShowAndHideTheirParts()
    {
        QFETCH(QString, toggle);
        QFETCH(QString, part);
        TestSession s(QStringLiteral("sqlite"));
        TFrmMain main;
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        auto* action = main.findChild<QAction*>(toggle);
        auto* widget = main.findChild<QWidget*>(part);
        QVERIFY(action && widget);
        // Each part starts visible with its toggle checked.
        QVERIFY(action->isChecked() && widget->isVisible());
        action->trigger();
        QVERIFY(!action->isChecked());
        QVERIFY(!widget->isVisible());
        // Showing the part again goes through the click handler instead of trigger(), so the
        // action path and the handler path must agree on the checked state.
        if (toggle == QLatin1String("miToolBar")) main.miToolBarClick();
        else if (toggle == QLatin1String("miNavTree")) main.miNavTreeClick();
        else main.miStatusBarClick();
        QVERIFY(action->isChecked());
        QVERIFY(widget->isVisible());
        s.messages.answer(2);
        main.close();
    }

    void toolsStartTheProgramsFoundOnThePath()
    {
        TestSession s(QStringLiteral("sqlite"));
        TFrmMain main;
        // Built before PATH is changed, so the guard saves and later restores the caller's PATH.
        PathGuard guard;
        QTemporaryDir bin;
        // The tools are expected to look up kcalc and mousepad by name on PATH; each file is given
        // a shell line and made executable for its owner.
        for (const char* name : {"kcalc", "mousepad"}) {
            QFile f(bin.filePath(QString::fromLatin1(name)));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("#!/bin/sh\n");
            f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        // PATH holds only the temporary directory, so no other installed program can be found.
        qputenv("PATH", QFile::encodeName(bin.path()));
        main.miCalc->trigger();
        main.miNotepad->trigger();
        // s.desk records the starts; what it records is the full path found on PATH, in trigger
        // order.
        QCOMPARE(s.desk.started, (QStringList{bin.filePath("kcalc"), bin.filePath("mousepad")}));
        QVERIFY(s.messages.shown().isEmpty());

        // An empty directory on PATH makes both lookups fail.
        QTemporaryDir empty;
        qputenv("PATH", QFile::encodeName(empty.path()));
        main.miCalcClick();
        main.miNotepadClick();
        // No new start is recorded, and each tool shows one warning naming what it looked for.
        QCOMPARE(s.desk.started.size(), 2);
        QCOMPARE(s.messages.shown().size(), 2);
        QCOMPARE(s.messages.shown().at(0).second, int(MessWarning));
        QVERIFY(s.messages.shown().at(0).first.contains(QStringLiteral("计算器")));
        QVERIFY(s.messages.shown().at(1).first.contains(QStringLiteral("文本编辑器")));
    }

    void helpOpensItsFiles()
    {
        TestSession s(QStringLiteral("sqlite"));
        TFrmMain main;
        QTemporaryDir cwd;
        QTemporaryDir installed;   // where the package puts the shipped files
        // Installed files are looked up in these directories; the list is emptied again near the
        // end so later tests do not inherit it.
        AppPaths::setShippedDirs({installed.path()});
        const QString previous = QDir::currentPath();
        // The current directory becomes an empty temporary one, so a bare file name can only
        // resolve to files this test writes there.
        QDir::setCurrent(cwd.path());
        auto write = [](const QString& path) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
        };
        // help.CHM beside the program wins; otherwise the bare name in the current directory.
        write(cwd.filePath("help.CHM"));
        // Only cwd holds help.CHM, so the bare-name fallback is what opens.
        main.miHelpFileClick();
        write(s.home.file("help.CHM"));
        // Now s.home holds a copy too, and that copy is opened instead.
        main.miHelpFileClick();
        write(cwd.filePath("readme.txt"));
        main.miReadmeClick();
        main.miWhatsNewClick();   // missing: reported, not taken for a web address
        main.miWebsiteClick();
        // However the program was started, the texts and the help page where the program is
        // installed open; a copy in the program directory wins.
        QFile::remove(cwd.filePath("readme.txt"));
        // With the cwd readme removed, the installed copy is opened.
        write(installed.filePath("readme.txt"));
        main.miReadmeClick();
        // A copy in s.home is preferred to the installed one.
        write(s.home.file("readme.txt"));
        main.miReadmeClick();
        // With both help.CHM copies gone and no help.html written yet, the next click can only
        // report a missing file.
        QFile::remove(cwd.filePath("help.CHM"));
        QFile::remove(s.home.file("help.CHM"));
        main.miHelpFileClick();   // nothing to open yet
        write(installed.filePath("help.html"));
        main.miHelpFileClick();
        write(s.home.file("help.html"));
        main.miHelpFileClick();
        // Restored before the comparisons, so a failing check does not leave the process inside a
        // temporary directory that is removed when cwd goes out of scope.
        QDir::setCurrent(previous);
        // The expected messages are built while the shipped directories are still set, since the
        // message lists the places searched.
        const QString missingNews = AppPaths::notFoundText(QStringLiteral("whatisnew.txt"));
        const QString missingHelp = AppPaths::notFoundText(QStringLiteral("help.html"));
        AppPaths::setShippedDirs({});
        // Paths are passed through absoluteFilePath so they compare with the paths the desktop
        // recorded.
        auto path = [](const QString& file) { return QFileInfo(file).absoluteFilePath(); };
        // Eight opens in click order: cwd then s.home help.CHM, the cwd readme, the website,
        // installed then s.home readme, installed then s.home help.html; the two misses add
        // nothing here.
        QCOMPARE(s.desk.opened, (QStringList{path(cwd.filePath("help.CHM")), path(s.home.file("help.CHM")),
                                             path(cwd.filePath("readme.txt")), Maker::Website,
                                             path(installed.filePath("readme.txt")), path(s.home.file("readme.txt")),
                                             path(installed.filePath("help.html")), path(s.home.file("help.html"))}));
        // The message names the file it looked for and where.
        const QList<QPair<QString, int>> shown = s.messages.shown();
        QCOMPARE(shown.size(), 2);
        // Both misses are reported with message kind 2, each naming its file.
        QCOMPARE(shown.at(0), (QPair<QString, int>{missingNews, 2}));
        QCOMPARE(shown.at(1), (QPair<QString, int>{missingHelp, 2}));
        QVERIFY(shown.at(1).first.startsWith(QStringLiteral("找不到文件“help.html”！")));
        QVERIFY(shown.at(1).first.contains(QDir::toNativeSeparators(installed.path())));
        QVERIFY(shown.at(1).first.contains(QDir::toNativeSeparators(s.home.path())));
    }

    void aboutBoxAndPasswordDialogOpenModally()
    {
        TestSession s(QStringLiteral("sqlite"));
        TFrmMain main;
        QStringList titles;
        // Arms a zero-delay timer that runs inside the modal dialog's own event loop, records its
        // title and closes it; it is armed before each trigger because trigger() blocks until the
        // dialog closes.
        auto closeNext = [&titles] {
            QTimer::singleShot(0, [&titles] {
                QWidget* modal = QApplication::activeModalWidget();
                QVERIFY(modal);
                titles << modal->windowTitle();
                modal->close();
            });
        };
        closeNext();
        main.miAbout->trigger();
        closeNext();
        main.action(102)->trigger();
        closeNext();
        main.action(103)->trigger();
        // Titles arrive in trigger order; action 103 opens a dialog titled 操作员权限管理.
        QCOMPARE(titles, (QStringList{"关于我们", "更改密码", "操作员权限管理"}));
    }

    void reloginReadsTheListForANewOperator_data()
    {
        QTest::addColumn<bool>("toolbar");
        QTest::addColumn<bool>("login");
        QTest::addColumn<bool>("refreshed");
        // The toolbar reads the list whatever the outcome; the menu when someone logged
        // in, so that the list never shows the previous operator's contracts.
        QTest::newRow("toolbar, cancelled") << true << false << true;
        QTest::newRow("toolbar, logged in") << true << true << true;
        QTest::newRow("menu, cancelled") << false << false << false;
        QTest::newRow("menu, logged in") << false << true << true;
    }
    void reloginReadsTheListForANewOperator()
    {
        QFETCH(bool, toolbar);
        QFETCH(bool, login);
        QFETCH(bool, refreshed);
        TestSession s(QStringLiteral("sqlite"));
        grant(s.db(), QStringLiteral("clerk"), {"201"});
        TFrmMain main;
        // reloginFinished is counted as the list being read again after the login form closes.
        QSignalSpy refresh(&main, &TFrmMain::reloginFinished);
        // The login form is modal, so this zero-delay timer fires inside its loop; ChangeMode is
        // expected to be set because the form was opened to switch operators.
        QTimer::singleShot(0, [login] {
            auto* form = qobject_cast<TfrmOperLogin*>(QApplication::activeModalWidget());
            QVERIFY(form && form->ChangeMode);
            if (!login) {
                form->btnCancelClick();
                return;
            }
            form->cbbOperName->setEditText(QStringLiteral("clerk"));
            form->btnOkClick();
        });
        (toolbar ? main.tbLogin : main.miRelogin)->trigger();
        QCOMPARE(refresh.count(), refreshed ? 1 : 0);
        // On cancel OperName keeps admin, the operator the session starts with.
        QCOMPARE(OperName, login ? QStringLiteral("clerk") : QStringLiteral("admin"));
    }

    void connectionToolIsStartedAndTheRunEnds()
    {
        TestSession s(QStringLiteral("sqlite"));
        TFrmMain main;
        // Triggered from inside the loop so that exec() below is already running when action 505
        // ends the run.
        QTimer::singleShot(0, &main, [&main] { main.action(505)->trigger(); });
        QTimer guard;   // ends the loop should the action not
        guard.setSingleShot(true);
        // Exit code 7 marks the guard having fired; the action ending the run returns 0.
        connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(7); });
        guard.start(10000);
        const int rc = QCoreApplication::exec();
        guard.stop();
        QCOMPARE(rc, 0);
        QCOMPARE(s.desk.started.size(), 1);
        // Only the program's file name is checked, not the directory it was started from.
        QVERIFY(s.desk.started.at(0).endsWith(QStringLiteral("/ostrel")));
        QVERIFY(s.messages.shown().isEmpty());   // no exit question
    }

    void connectionToolThatCannotStartLeavesTheRunGoing()
    {
        // A desktop that cannot start programs.
        struct NoPrograms final : Desktop {
            // The object installs itself as the desktop and puts the previous one back in its
            // destructor; declared after the session, it is destroyed first.
            NoPrograms() : previous(setDesktop(this)) {}
            ~NoPrograms() override { setDesktop(previous); }
            // Every desktop operation fails or comes back empty; only program starts are recorded,
            // in tried.
            bool openUrl(const QString&) override { return false; }
            bool startProgram(const QString& program, const QStringList&) override
            {
                tried << program;
                return false;
            }
            QString openFileName(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
            QString saveFileName(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
            QString existingDirectory(QWidget*, const QString&, const QString&) override { return {}; }
            bool inputText(QWidget*, const QString&, const QString&, QString*) override { return false; }
            Desktop* previous;
            QStringList tried;
        };
        TestSession s(QStringLiteral("sqlite"));
        NoPrograms desk;
        TFrmMain main;
        QTimer::singleShot(0, &main, [&main] { main.action(505)->trigger(); });
        QTimer::singleShot(300, [] { QCoreApplication::exit(7); });   // the run is still going
        // Exit code 7 shows the run was ended by the timer above, not by the failed action.
        QCOMPARE(QCoreApplication::exec(), 7);
        QCOMPARE(desk.tried.size(), 1);
        QCOMPARE(s.messages.shown().size(), 1);
        QVERIFY(s.messages.shown().at(0).first.startsWith(QStringLiteral("不能启动连接设置程序“")));
        // A failed start is reported as an error, while the website failure below is only a
        // warning.
        QCOMPARE(s.messages.shown().at(0).second, int(MessError));

        // The website that cannot be opened is reported too.
        main.miWebsiteClick();
        QCOMPARE(s.messages.shown().size(), 2);
        QCOMPARE(s.messages.shown().at(1).second, int(MessWarning));
    }

    void closingAsksAndOffersTheBackup_data()
    {
        QTest::addColumn<int>("backupMode");
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<QStringList>("questions");
        const QString exitQuestion = QStringLiteral("真的要退出“Lumora合同管理软件 ”软件吗？");
        const QString backupQuestion = QStringLiteral("软件关闭，要备份当前数据吗？");
        // Answers are used in the order the questions come; answer 2 to the exit question keeps
        // the window open and nothing more is asked.
        QTest::newRow("stay") << 1 << QList<int>{2} << false << QStringList{exitQuestion};
        QTest::newRow("no backup mode") << 0 << QList<int>{1} << true << QStringList{exitQuestion};
        // Mode 1 is due every day, so confirming the exit brings the backup question; answer 2
        // declines it and the window still closes.
        QTest::newRow("backup declined") << 1 << QList<int>{1, 2} << true << QStringList{exitQuestion, backupQuestion};
    }
    void closingAsksAndOffersTheBackup()
    {
        QFETCH(int, backupMode);
        QFETCH(QList<int>, answers);
        QFETCH(bool, closed);
        QFETCH(QStringList, questions);
        TestSession s(QStringLiteral("sqlite"));
        Settings settings;
        // Written before the window is built so that BackupMode picks up this row's mode.
        settings.ini.writeInteger("config", "ibak", backupMode);
        TFrmMain main;
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        for (int a : answers) s.messages.answer(a);
        // Escape is expected to start the close path with its questions.
        QTest::keyClick(&main, Qt::Key_Escape);
        QCOMPARE(s.messages.texts(), questions);
        QCOMPARE(main.isVisible(), !closed);
        // When the window stayed open, the mode is cleared and an exit answer queued, so the
        // closing here asks no backup question.
        if (!closed) {
            s.messages.answer(1);
            settings.ini.writeInteger("config", "ibak", 0);
            BackupMode = 0;
            main.close();
        }
    }

    void backupIsDueByMode_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QDate>("day");
        QTest::addColumn<bool>("due");
        const QDate monday(2024, 7, 1);   // also the first of the month
        const QDate tuesday(2024, 7, 2);
        const QDate mondayMidMonth(2024, 7, 15);
        QTest::newRow("never") << 0 << monday << false;
        QTest::newRow("always") << 1 << tuesday << true;
        // Mode 2 is due on any Monday, whatever the day of the month.
        QTest::newRow("monday, on a monday") << 2 << mondayMidMonth << true;
        QTest::newRow("monday, on a tuesday") << 2 << tuesday << false;
        // Mode 3 is due on the first of the month, whatever the weekday.
        QTest::newRow("first, on the first") << 3 << monday << true;
        QTest::newRow("first, on the fifteenth") << 3 << mondayMidMonth << false;
        // Mode 7, outside the listed ones, is not due.
        QTest::newRow("unknown mode") << 7 << monday << false;
    }
    void backupIsDueByMode()
    {
        QFETCH(int, mode);
        QFETCH(QDate, day);
        QFETCH(bool, due);
        // BackupDueOnClose takes only a mode and a date, so this test needs no session or window.
        QCOMPARE(BackupDueOnClose(mode, day), due);
    }

    void keysRunTheirCommandsWhenVisible()
    {
        TestSession s(QStringLiteral("sqlite"));
        // Rights 201 and 203 allow adding and deleting; change (202) is left out so its key can be
        // checked to do nothing.
        grant(s.db(), QStringLiteral("clerk"), {"201", "203"});
        TFrmMain main;
        ApplyLogin(QStringLiteral("clerk"));
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        // The window must be active for its key shortcuts to be delivered.
        QApplication::setActiveWindow(&main);
        QStringList opened;   // the contract editor, closed at once
        // Rejects each dialog at once and records its title; only the add editor is expected to
        // open.
        DialogScript editor([&opened](QDialog* d) {
            opened << d->windowTitle();
            return int(QDialog::Rejected);
        });
        QSignalSpy added(main.action(201), &QAction::triggered);
        QSignalSpy changed(main.action(202), &QAction::triggered);
        QSignalSpy deleted(main.action(203), &QAction::triggered);
        QTest::keyClick(&main, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(&main, Qt::Key_E, Qt::ControlModifier);   // 202 is hidden: nothing
        // Ctrl+S and Delete are both expected to trigger 203, so the count of deletions reaches
        // two.
        QTest::keyClick(&main, Qt::Key_S, Qt::ControlModifier);
        QTest::keyClick(&main, Qt::Key_Delete);
        QCOMPARE(added.count(), 1);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(deleted.count(), 2);
        QCOMPARE(opened, QStringList{"合同档案 - 新增"});
        // Answer 1 is queued so the exit question lets close() finish.
        s.messages.answer(1);
        main.close();
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
