// The data module's services: results, neutral results and messages on failure.
#include "app/DataDm.h"
#include "app/PubUnit.h"
#include "platform/db/RecordSet.h"
#include "tests/support/TestSupport.h"

#include <QComboBox>
#include <QTest>

class TestServices : public QObject {
    Q_OBJECT
private slots:
    void servicesReportFailuresWithNeutralResults_data() { addEngineRows(); }
    // Each service is called with a query against a missing table and must return its neutral
    // value: false, an empty text, 0, or an emptied combo box. Exactly one message per failing
    // call, each of type 3, is recorded in call order. Opening and deleting have their own message
    // texts.
    void servicesReportFailuresWithNeutralResults()
    {
        QFETCH(QString, engine);
        TestSession s(engine);
        const QString broken = QStringLiteral("select nothing from NoSuchTable");
        const QString failed = QStringLiteral("操作失败，请检查数据连接... ");

        QCOMPARE(s.dm().ExecSql(broken), false);
        QCOMPARE(s.dm().QueryString(broken), QString());
        QCOMPARE(s.dm().QueryInt(broken), 0);
        RecordSet rs;
        QCOMPARE(s.dm().OpenQuery(broken, &rs), false);
        QCOMPARE(s.dm().DeleteRecord(QStringLiteral("NoSuchTable"), 1), false);
        QComboBox combo;
        combo.addItem(QStringLiteral("old"));
        // The old item is gone even though the query failed, so a failed fill leaves the box
        // empty.
        s.dm().FillComboBox(broken, &combo);
        QCOMPARE(combo.count(), 0);
        s.dm().WriteLog(QStringLiteral("登录失败！"));   // works: no message

        const QList<QPair<QString, int>> expected = {
            {failed, 3}, {failed, 3}, {failed, 3}, {QStringLiteral("打开操作失败，请检查数据连接... "), 3},
            {QStringLiteral("删除操作失败，请检查数据连接... "), 3}, {failed, 3}};
        QCOMPARE(s.messages.shown(), expected);
    }

    void servicesReturnWhatTheDatabaseHolds_data() { addEngineRows(); }
    // Three names are stored under a type written in lower case and read back under empName, which
    // is expected to match on every engine. The blank-only name is left out of the box, the padded
    // name keeps its spaces, and the editable box starts with no current text. Only the last two
    // items are compared, since the box may hold other names as well.
    void servicesReturnWhatTheDatabaseHolds()
    {
        QFETCH(QString, engine);
        TestSession s(engine);
        QVERIFY(s.dm().ExecSql(SqlBuilder(QStringLiteral("insert into t_code (F_type, F_name) values (?, ?), (?, ?), (?, ?)"),
                                          "empname", " 赵六 ", "empname", "  ", "empname", "O'Neil")));
        QComboBox combo;
        combo.setEditable(true);
        s.dm().FillComboBox(SqlBuilder(QStringLiteral("select F_name from t_code where F_type = ? order by F_ID"), "empName"),
                            &combo);
        QStringList items;
        for (int i = 0; i < combo.count(); ++i) items << combo.itemText(i);
        QCOMPARE(items.mid(items.size() - 2), (QStringList{" 赵六 ", "O'Neil"}));   // blanks kept, empty left out
        QVERIFY(!items.contains(QStringLiteral("  ")));
        QCOMPARE(combo.currentText(), QString());

        // The lookup finds the apostrophe name whatever its letter case; a lookup with no match
        // gives an empty text.
        QCOMPARE(s.dm().QueryString(SqlBuilder(QStringLiteral("select F_name from t_code where F_name = ?"), "o'neil")),
                 QStringLiteral("O'Neil"));
        QCOMPARE(s.dm().QueryString(SqlBuilder(QStringLiteral("select F_name from t_code where F_name = ?"), "none")), QString());
        // A fresh session's database holds 15 KeyValue rows.
        QCOMPARE(s.dm().QueryInt(QStringLiteral("select count(*) from KeyValue")), 15);

        const qint64 id = s.db().scalar(SqlBuilder(QStringLiteral("select F_ID from t_code where F_name = ?"), "O'Neil")).toLongLong();
        QVERIFY(s.dm().DeleteRecord(QStringLiteral("t_code"), id));
        QCOMPARE(s.dm().QueryInt(SqlBuilder(QStringLiteral("select count(*) from t_code where F_ID = ?"), id)), 0);

        // WriteLog stores the global OperName together with the text, today's date as yyyy-MM-dd,
        // and a time that parses as hh:mm:ss.
        OperName = QStringLiteral("张三");
        s.dm().WriteLog(QStringLiteral("更换操作员失败！"));
        RecordSet log(&s.db());
        log.open(QStringLiteral("select * from LogRec"));
        QCOMPARE(log.recordCount(), 1);
        QCOMPARE(log.fieldText("F_EmpName"), QStringLiteral("张三"));
        QCOMPARE(log.fieldText("F_OperType"), QStringLiteral("更换操作员失败！"));
        QCOMPARE(log.fieldText("F_OperDate"), QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
        QVERIFY(QTime::fromString(log.fieldText("F_OperTime"), QStringLiteral("hh:mm:ss")).isValid());
        QVERIFY(s.messages.shown().isEmpty());
    }

    void hasRightFollowsGrants_data() { addEngineRows(); }
    // The grant links the operator, written in lower case, to the name of limit 201, so HasRight
    // matches the operator regardless of case. Code 202, a code made of quotes, and another
    // operator all get false, and none of these calls shows a message.
    void hasRightFollowsGrants()
    {
        QFETCH(QString, engine);
        TestSession s(engine, QStringLiteral("O'Brien"));
        const QString name201 = s.dm().QueryString(SqlBuilder(QStringLiteral("select F_name from Limits where F_code = ?"), "201"));
        QVERIFY(!name201.isEmpty());
        QVERIFY(s.dm().ExecSql(SqlBuilder(QStringLiteral("insert into OperLimit (F_OperName, F_lmtName) values (?, ?)"),
                                          "o'brien", name201)));
        QVERIFY(s.dm().HasRight(QStringLiteral("201")));
        QVERIFY(!s.dm().HasRight(QStringLiteral("202")));
        QVERIFY(!s.dm().HasRight(QStringLiteral("' or '1'='1")));
        OperName = QStringLiteral("someone else");
        QVERIFY(!s.dm().HasRight(QStringLiteral("201")));
        QVERIFY(s.messages.shown().isEmpty());
    }
};

QTEST_MAIN(TestServices)
#include "tst_services.moc"
