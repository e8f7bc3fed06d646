// The clearing of chosen tables, and the maintenance commands of the main window.
#include "access/Session.h"
#include "admin/DataClear.h"
#include "admin/uFrmDataBack.h"
#include "admin/uFrmDataClear.h"
#include "app/DataDm.h"
#include "platform/db/RecordSet.h"
#include "shell/uFrmMain.h"
#include "tests/admin/AdminFixtures.h"
#include "tests/support/TestSupport.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

// Drives the data-clearing dialog, the ClearData function and the main window's maintenance
// actions against test sessions, checking which tables lose their rows and which messages are
// shown. A TestSession supplies the database and a message recorder whose queued answers take the
// user's replies, so each answer must be queued before the call that asks. Most tests fill the
// database with addDemoRows and compare snapshots taken before and after, so an unchanged snapshot
// proves nothing was deleted. kRecordTables lists the six record tables that, with Contract, must
// empty when the first box is ticked and the clearing confirmed.
const QStringList kRecordTables{"t_SKrec", "t_ZXrec", "t_TXrec", "t_BGrec", "t_TPrec", "t_FJrec"};

// Reads the tick state of every box in the form's CheckBoxes order, so index i of the result
// matches box i.
QList<bool> ticks(const TFrmDataClear& form)
{
    QList<bool> out;
    for (const QCheckBox* box : form.CheckBoxes) out << box->isChecked();
    return out;
}

}  // namespace

class TestDataClear : public QObject {
    Q_OBJECT
private slots:
    void boxesInOrder()
    {
        TestSession s(QStringLiteral("sqlite"));
        TFrmDataClear form;
        QStringList captions;
        for (const QCheckBox* box : form.CheckBoxes) captions << box->text();
        QCOMPARE(captions, (QStringList{"合同档案资料", "收付款项资料", "合同执行情况", "合同提醒", "合同变更情况",
                                        "合同扫描图片", "客户附件资料", "客户档案资料", "客户类型", "工程项目资料",
                                        "项目类型", "合同类型", "选项资料"}));
        // The thirteenth box, at index 12, keeps a name numbered from one.
        QCOMPARE(form.CheckBoxes.at(12)->objectName(), QStringLiteral("CheckBox13"));
        QCOMPARE(form.lblWarning->text(), QStringLiteral("    清理掉不需要的数据，及测试数据，数据被清理将不能恢复，请做好备份"));
    }

    void tickingTheContractsTicksTheirRecords()
    {
        TestSession s(QStringLiteral("sqlite"));
        TFrmDataClear form;
        form.show();
        // Box 9 is ticked beforehand to show that the click on box 0 adds ticks without clearing
        // the others.
        form.CheckBoxes.at(9)->setChecked(true);
        QTest::mouseClick(form.CheckBoxes.at(0), Qt::LeftButton);
        // Clicking box 0 ticks boxes 0 to 6; boxes 7, 8 and 10 to 12 stay clear, and box 9 keeps
        // its earlier tick.
        const QList<bool> contractsAndRecords{true, true, true, true, true, true, true, false, false, true, false, false, false};
        QCOMPARE(ticks(form), contractsAndRecords);
        form.CheckBoxes.at(3)->setChecked(false);
        QTest::mouseClick(form.CheckBoxes.at(0), Qt::LeftButton);   // unticking changes nothing else
        QList<bool> expected = contractsAndRecords;
        expected[0] = false;
        expected[3] = false;
        QCOMPARE(ticks(form), expected);
        // Button3 ticks all thirteen boxes and Button4 clears all of them.
        QTest::mouseClick(form.Button3, Qt::LeftButton);
        QCOMPARE(ticks(form), QList<bool>(13, true));
        QTest::mouseClick(form.Button4, Qt::LeftButton);
        QCOMPARE(ticks(form), QList<bool>(13, false));
    }

    void clearingTheContracts_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<int>("answer");
        for (const QString& engine : testEngines()) {
            // Answer 1 confirms the question and answer 2 declines it; each engine gets both rows.
            QTest::newRow(qPrintable(engine + QStringLiteral(", confirmed"))) << engine << 1;
            QTest::newRow(qPrintable(engine + QStringLiteral(", declined"))) << engine << 2;
        }
    }
    void clearingTheContracts()
    {
        QFETCH(QString, engine);
        QFETCH(int, answer);
        TestSession s(engine);
        addDemoRows(s.db());
        const auto before = snapshot(s.db());
        // Guards the test: a table that was already empty would pass the clearing check without
        // anything being deleted.
        for (const QString& table : kRecordTables + QStringList{"Contract", "Client", "t_code", "t_treecode"})
            QVERIFY2(rowCount(s.db(), table) > 0, qPrintable(table));
        int reread = 0;
        // The callback counts how often the form asks its caller to reread data; it must run once
        // after a confirmed clearing and never otherwise.
        TFrmDataClear form([&reread] { ++reread; });
        form.show();
        QTest::mouseClick(form.CheckBoxes.at(0), Qt::LeftButton);
        // Queued before Button1Click, which asks the question and consumes this answer.
        s.messages.answer(answer);
        QCOMPARE(form.Button1Click(), answer == 1);

        const QString question = QStringLiteral("数据清理，将删除所有列表框所选中的所有数据表的数据，\n"
                                                "建议您在清理之前，备份当前数据，真的要清除当前数据吗？");
        if (answer == 2) {
            QCOMPARE(s.messages.texts(), QStringList{question});
            QCOMPARE(snapshot(s.db()), before);
            QCOMPARE(reread, 0);
            return;
        }
        QCOMPARE(s.messages.texts(), (QStringList{question, QStringLiteral("数据清理成功！")}));
        // The success message is shown with kind 0, the second field of each recorded pair.
        QCOMPARE(s.messages.shown().last().second, 0);
        const auto after = snapshot(s.db());
        for (auto it = before.begin(); it != before.end(); ++it) {
            // Only Contract and the record tables must be empty; every other table must hold
            // exactly its earlier rows.
            const bool cleared = it.key() == QLatin1String("Contract") || kRecordTables.contains(it.key());
            QCOMPARE(after.value(it.key()), cleared ? QStringList() : it.value());
        }
        QCOMPARE(reread, 1);
    }

    void treesAndProjectsByTheirBoxes_data() { addEngineRows(); }
    void treesAndProjectsByTheirBoxes()
    {
        QFETCH(QString, engine);
        TestSession s(engine);
        Database& db = s.db();
        // One row per flag lets each delete be checked on its own: three flags belong to ticked or
        // unticked type boxes, dept to none of the boxes.
        for (const char* flag : {"clttype", "gctype", "type", "dept"})
            db.execute(SqlBuilder("insert into t_treecode (F_code, F_name, F_likecode, F_flag) values ('001', 'A', '\\\\A', ?)",
                                  QString::fromLatin1(flag)));
        db.execute("insert into GCitem (F_name) values ('工程')");
        // Counted after the inserts, so the later check proves the dept rows survive whatever else
        // the table holds.
        const int departments = db.scalar("select count(*) from t_treecode where F_flag = 'dept'").toInt();
        ClearData(db, {8, 9, 11});   // 客户类型, 工程项目资料, 合同类型
        QCOMPARE(db.scalar("select count(*) from t_treecode where F_flag in ('clttype', 'type')").toInt(), 0);
        // The gctype row stays although box 9 empties GCitem, so clearing the projects leaves
        // their type rows alone.
        QCOMPARE(db.scalar("select count(*) from t_treecode where F_flag = 'gctype'").toInt(), 1);
        QCOMPARE(db.scalar("select count(*) from t_treecode where F_flag = 'dept'").toInt(), departments);
        QCOMPARE(rowCount(db, "GCitem"), 0);
    }

    void failingStatementDeletesNothing_data() { addEngineRows(); }
    void failingStatementDeletesNothing()
    {
        QFETCH(QString, engine);
        TestSession s(engine);
        addDemoRows(s.db());
        // With every box ticked, deletes on t_code fail, so the deletes already run for the other
        // boxes must be undone as well.
        refuseDeletes(s.db(), QStringLiteral("t_code"));   // the last box's table
        const auto before = snapshot(s.db());
        int reread = 0;
        TFrmDataClear form([&reread] { ++reread; });
        form.Button3Click();
        s.messages.answer(1);
        QVERIFY(!form.Button1Click());
        // Failure is reported with kind 3 and the database must match its snapshot, so the deletes
        // run in one transaction that is rolled back and not left open.
        QCOMPARE(s.messages.shown().last(), (QPair<QString, int>(QStringLiteral("操作失败，请检查连接..."), 3)));
        QCOMPARE(snapshot(s.db()), before);
        QCOMPARE(reread, 0);
        QVERIFY(!s.db().inTransaction());
    }

    void nothingTickedAsksNothing()
    {
        TestSession s(QStringLiteral("sqlite"));
        TFrmDataClear form;
        // With no box ticked the form shows only a kind-2 prompt and never asks for confirmation,
        // so no answer needs to be queued.
        QVERIFY(!form.Button1Click());
        QCOMPARE(s.messages.shown(), (QList<QPair<QString, int>>{{QStringLiteral("请选择要清理的数据！"), 2}}));
    }

    // ---- the commands of the main window ---------------------------------------------

    void mainWindowCommands()
    {
        TestSession s(QStringLiteral("sqlite"));
        addDemoRows(s.db());
        TFrmMain main;
        ApplyLogin(QStringLiteral("admin"));
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        // Actions 502 and 503 must be usable after an admin login, and the main list must hold
        // rows for the final emptiness check to mean anything.
        QVERIFY(main.action(502)->isEnabled() && main.action(502)->isVisible());
        QVERIFY(main.action(503)->isEnabled() && main.action(503)->isVisible());
        QVERIFY(!main.QryMain->isEmpty());

        QStringList shown;
        // Receives each dialog the main window opens, records its name and returns Rejected; in
        // the clearing dialog it ticks box 0 and runs the clearing first, so the form's reread
        // callback must refresh the main list.
        DialogScript script([&](QDialog* dialog) {
            shown << dialog->objectName();
            if (auto* clear = qobject_cast<TFrmDataClear*>(dialog)) {
                QTest::mouseClick(clear->CheckBoxes.at(0), Qt::LeftButton);
                clear->Button1Click();
            }
            return int(QDialog::Rejected);
        });
        main.action(503)->trigger();
        // The confirming answer is queued after the backup dialog closes and before the clearing
        // dialog asks its question.
        s.messages.answer(1);
        main.action(502)->trigger();
        QCOMPARE(shown, (QStringList{"FrmDataBack", "FrmDataClear"}));
        // The list no longer offers the deleted contracts.
        QVERIFY(main.QryMain->isEmpty());
        s.messages.answer(1);
        main.close();
    }
};

QTEST_MAIN(TestDataClear)
#include "tst_dataclear.moc"
