// The reminder centre as the operator meets it: its keys, red rows for today, empty unset
// dates, 报表设置 for admin, locating a contract in the main list, and the start-up.
#include "app/AppPaths.h"
#include "app/IniFile.h"
#include "app/PubUnit.h"
#include "app/commands/CommandTable.h"
#include "app/grid/DBGridEh.h"
#include "app/report/uFrmReportPreview.h"
#include "platform/db/DateText.h"
#include "platform/db/RecordSet.h"
#include "shell/uFrmMain.h"
#include "shell/uFrmZDYset.h"
#include "stats/AwokeTray.h"
#include "stats/AwokeLists.h"
#include "stats/uFrmAwokeGl.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QPushButton>
#include <QSpinBox>
#include <QSystemTrayIcon>
#include <QTabWidget>
#include <QTest>

namespace {

struct Settings {
    Settings() : ini(AppPaths::configFile()) { ini.load(); IniFile = &ini; }
    ~Settings() { IniFile = nullptr; AwokeAtStart = false; }
    TIniFile ini;
};

// A receivable contract ending `days` from today, without a start date; archived ones are
// not in the main list as it opens.
void addEnding(Database& db, int clt, const QString& code, int days, bool archived = false)
{
    db.execute(SqlBuilder(QStringLiteral("insert into Contract (F_cltID,F_code,F_name,F_SFflag,F_GDflag,F_beginDate,"
                                         "F_endDate) values (?,?,?,1,?,?,?)"),
                          clt, code, QStringLiteral("合同") + code, archived ? 1 : 0, DateText::kUnsetDate,
                          QDate::currentDate().addDays(days)));
}

// A window to open the centre over, without a contract list.
struct BareHost : CommandHost {
    QWidget window;
    QWidget* hostWindow() override { return &window; }
    RecordSet* contractList() override { return nullptr; }
    void refreshContracts() override {}
    bool locateContract(qint64) override { return false; }
};

QList<TfrmAwokeGl*> centres()
{
    QList<TfrmAwokeGl*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* c = qobject_cast<TfrmAwokeGl*>(w)) out << c;
    return out;
}

}  // namespace

class TestAwokeWindow : public QObject {
    Q_OBJECT

private slots:
    void absentKeysOpenAtOneAndAreWrittenBackOnClose()
    {
        TestSession s(QStringLiteral("sqlite"));
        Settings settings;
        TfrmAwokeGl form(nullptr);
        form.show();
        for (QSpinBox* days : form.rseDates) QCOMPARE(days->value(), 1);
        QVERIFY(!form.CheckBox1->isChecked());
        QCOMPARE(form.PageControl1->tabText(1), QStringLiteral("合同截止日提醒  "));
        // The shipped layouts are the designed columns.
        for (int number = 1; number <= AwokeLists::kCount; ++number)
            QCOMPARE(form.grids[number - 1]->columns(), AwokeLists::list(number).columns);
        form.rseDates[2]->setValue(7);
        form.close();
        TIniFile written(AppPaths::configFile());
        QVERIFY(written.load());
        QCOMPARE(written.readString("set", "awokeflag"), QStringLiteral("0"));
        QCOMPARE(written.readInteger("set", "awokeday", -1), 1);
        QCOMPARE(written.readInteger("set", "awokeday1", -1), 1);
        QCOMPARE(written.readInteger("set", "awokeday2", -1), 7);

        // Stored counts outside the boxes' range are brought into it.
        settings.ini.writeInteger("set", "awokeday", 99);
        settings.ini.writeInteger("set", "awokeday1", -5);
        TfrmAwokeGl again(nullptr);
        again.show();
        QCOMPARE(again.rseDates[0]->value(), 31);
        QCOMPARE(again.rseDates[1]->value(), 1);
    }

    void dueTodayIsRedAndUnsetDatesAreEmpty()
    {
        TestSession s(QStringLiteral("sqlite"));
        Settings settings;
        settings.ini.writeInteger("set", "awokeday1", 3);
        addEnding(s.db(), 1, "HT-1", 0);
        addEnding(s.db(), 2, "HT-2", 3);
        TfrmAwokeGl form(nullptr);
        form.show();
        DBGridEh* grid = form.grids[2];
        QCOMPARE(form.queries[2]->rowCount(), 2);
        QColor text, background;
        QVERIFY(grid->rowColors(0, &text, &background));
        QCOMPARE(text, QColor(Qt::red));
        QVERIFY(!grid->rowColors(1, &text, &background) || text != QColor(Qt::red));
        QCOMPARE(grid->cellText(0, grid->columnPosition("F_beginDate")), QString());
        QCOMPARE(grid->cellText(1, grid->columnPosition("F_endDate")), DateText::of(QDate::currentDate().addDays(3)));
        QCOMPARE(grid->cellText(1, grid->columnPosition("f_num")), QStringLiteral("3"));

        // 打印 prints the tab shown: its template over its two lists.
        QString html;
        DialogScript script([&](QDialog* d) {
            if (auto* preview = qobject_cast<TfrmReportPreview*>(d)) html = preview->html;
            return int(QDialog::Rejected);
        });
        form.PageControl1->setCurrentIndex(1);
        form.Button2Click();
        QVERIFY(html.contains(QStringLiteral("HT-2")));
        QVERIFY(html.contains(QStringLiteral("供应商合同到期提醒列表")));

        // 导出日历 writes what the lists hold to the file named, .ics added.
        s.desk.fileAnswers.enqueue(s.home.file(QStringLiteral("due")));
        form.btnCalendarClick();
        QFile ics(s.home.file(QStringLiteral("due.ics")));
        QVERIFY(ics.open(QIODevice::ReadOnly));
        QCOMPARE(ics.readAll().count("BEGIN:VEVENT"), 2);
        QVERIFY(s.messages.texts().last().startsWith(QStringLiteral("已导出 2 项到日历文件")));
    }

    void reportDesignIsForAdminInAnyCase_data()
    {
        QTest::addColumn<QString>("oper");
        QTest::addColumn<bool>("shown");
        QTest::newRow("Admin") << "Admin" << true;
        QTest::newRow("admin") << "admin" << true;
        QTest::newRow("ann") << "ann" << false;
    }
    void reportDesignIsForAdminInAnyCase()
    {
        QFETCH(QString, oper);
        QFETCH(bool, shown);
        TestSession s(QStringLiteral("sqlite"), oper);
        Settings settings;
        TfrmAwokeGl form(nullptr);
        form.show();
        QCOMPARE(form.Button4->isVisible(), shown);
    }

    // A contract in the main list becomes its current one and the modal centre closes; one
    // outside the list (archived, not shown) leaves the list where it was.
    void locatingMovesTheMainListOnlyToListedContracts()
    {
        TestSession s(QStringLiteral("sqlite"));
        Settings settings;
        addEnding(s.db(), 1, "HT-1", 0);
        addEnding(s.db(), 2, "HT-2", 1);
        addEnding(s.db(), 3, "HT-3", 0, true);
        TFrmMain main;
        main.show();
        RecordSet* list = main.contractList();
        QCOMPARE(list->rowCount(), 2);
        list->locate("F_code", "HT-1");
        const auto currentCode = [list] { return list->fieldText("F_code"); };

        TfrmAwokeGl form(&main, &main);
        form.setModal(true);
        form.show();
        form.PageControl1->setCurrentIndex(1);
        RecordSet* ending = form.queries[2];
        QCOMPARE(ending->rowCount(), 3);   // today: HT-1, HT-3; tomorrow: HT-2
        ending->locate("F_code", "HT-3");
        form.locateContract(0);
        QCOMPARE(currentCode(), QStringLiteral("HT-1"));
        ending->locate("F_code", "HT-2");
        form.locateContract(0);
        QCOMPARE(currentCode(), QStringLiteral("HT-2"));
        QCOMPARE(form.result(), int(QDialog::Accepted));
        QVERIFY(!form.isVisible());

        // The start-up centre stays open.
        AwokeAtStart = true;
        TfrmAwokeGl* start = ShowAwokeAtStart(main);
        QVERIFY(start);
        QVERIFY(start->isVisible());
        QVERIFY(!start->isModal());
        QVERIFY(start->windowFlags() & Qt::WindowStaysOnTopHint);
        start->PageControl1->setCurrentIndex(1);
        start->queries[2]->locate("F_code", "HT-1");
        start->locateContract(0);
        QCOMPARE(currentCode(), QStringLiteral("HT-1"));
        QVERIFY(start->isVisible());
        start->close();
        s.messages.answer(2);
        main.close();
    }

    // 自定义设置 switches the notice; it is on until switched off, and counts today's items
    // where the desktop has a tray.
    void trayNoticeFollowsItsSwitch()
    {
        TestSession s(QStringLiteral("sqlite"));
        Settings settings;
        addEnding(s.db(), 1, "HT-1", 0);
        addEnding(s.db(), 2, "HT-2", 1);
        BareHost host;
        AwokeTray tray(host);
        TfrmZDYset custom;
        custom.LoadSettings();
        QVERIFY(custom.cbAwokeTray->isChecked());
        custom.cbAwokeTray->setChecked(false);
        QVERIFY(custom.Button2Click());
        TIniFile written(AppPaths::configFile());
        QVERIFY(written.load());
        QVERIFY(!written.readBool("set", "awoketray", true));
        QVERIFY(!tray.iconShown());
        QVERIFY(!tray.countedDay().isValid());

        AwokeTray::setEnabled(true);
        AwokeTray::applySwitch();
        if (!QSystemTrayIcon::isSystemTrayAvailable()) {
            QVERIFY(!tray.iconShown());
            return;
        }
        QVERIFY(tray.iconShown());
        QCOMPARE(tray.countedDay(), QDate::currentDate());
        QCOMPARE(tray.counts().contracts, 1);
        QVERIFY(tray.icon()->toolTip().contains(QStringLiteral("到期合同 1 份")));
    }

    void startUpWithNothingDueLeavesNoWindow()
    {
        TestSession s(QStringLiteral("sqlite"));
        Settings settings;
        settings.ini.writeBool("set", "awokeflag", true);
        addEnding(s.db(), 1, "HT-1", 5);   // beyond the one day looked ahead
        TFrmMain main;
        main.show();
        QVERIFY(AwokeAtStart);
        QCOMPARE(ShowAwokeAtStart(main), nullptr);
        QVERIFY(centres().isEmpty());
        // Its keys were written back as on closing.
        TIniFile written(AppPaths::configFile());
        QVERIFY(written.load());
        QCOMPARE(written.readInteger("set", "awokeday1", -1), 1);
        AwokeAtStart = false;
        QCOMPARE(ShowAwokeAtStart(main), nullptr);
        s.messages.answer(2);
        main.close();
    }
};

QTEST_MAIN(TestAwokeWindow)
#include "tst_awokewindow.moc"
