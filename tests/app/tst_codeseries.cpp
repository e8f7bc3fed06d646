// Numbered series and category trees.
#include "app/CodeSeries.h"
#include "app/DataDm.h"
#include "app/TreeCodes.h"
#include "tests/support/TestSupport.h"

#include <QTest>
#include <QTreeWidget>

class TestCodeSeries : public QObject {
    Q_OBJECT
private slots:
    void dateCodes_data()
    {
        QTest::addColumn<QString>("highest");
        QTest::addColumn<QString>("next");
        QTest::newRow("first of the day") << "" << "HT-20240105-001";
        QTest::newRow("next") << "HT-20240105-009" << "HT-20240105-010";
        QTest::newRow("carry") << "HT-20240105-099" << "HT-20240105-100";
        QTest::newRow("full serial widens") << "HT-20240105-999" << "HT-20240105-1000";
        QTest::newRow("widened goes on") << "HT-20240105-1999" << "HT-20240105-2000";
    }
    void dateCodes()
    {
        QFETCH(QString, highest);
        QFETCH(QString, next);
        QCOMPARE(CodeSeries::nextDateCode(highest, "HT-", 3, QDate(2024, 1, 5)), next);
    }

    void serialCodes_data()
    {
        QTest::addColumn<QString>("highest");
        QTest::addColumn<QString>("next");
        QTest::newRow("no clients") << "" << "0001";
        QTest::newRow("next") << "0041" << "0042";
        QTest::newRow("letters kept") << "A0099" << "A0100";
        QTest::newRow("full widens") << "9999" << "10000";
        QTest::newRow("short code padded") << "7" << "0008";
    }
    void serialCodes()
    {
        QFETCH(QString, highest);
        QFETCH(QString, next);
        QCOMPARE(CodeSeries::nextSerialCode(highest, 4), next);
    }

    void codesThatCannotGoOnAreRefused_data()
    {
        QTest::addColumn<QString>("highest");
        QTest::newRow("no digits at the end") << "HT-ABC";
        QTest::newRow("full-width digits") << QStringLiteral("HT-１２");
    }
    void codesThatCannotGoOnAreRefused()
    {
        QFETCH(QString, highest);
        QVERIFY_THROWS_EXCEPTION(CodeSeriesError, CodeSeries::nextSerialCode(highest, 4));
        QVERIFY_THROWS_EXCEPTION(CodeSeriesError, CodeSeries::nextDateCode(highest, "HT-", 3, QDate(2024, 1, 5)));
    }

    // The tree codes of the category trees, against real rows.
    void treeCodes_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("next");
        for (const QString& e : testEngines()) {
            const QString p = e + QLatin1Char(' ');
            QTest::newRow(qPrintable(p + "first node of an empty tree")) << e << QStringList{} << "" << 2 << "001";
            QTest::newRow(qPrintable(p + "first-level sibling")) << e << QStringList{"002", "005"} << "002" << 1 << "006";
            QTest::newRow(qPrintable(p + "sibling of 001002")) << e << QStringList{"001", "001002", "001003"} << "001002" << 1
                                                                << "001004";
            QTest::newRow(qPrintable(p + "first child")) << e << QStringList{"001"} << "001" << 2 << "001001";
            QTest::newRow(qPrintable(p + "child past a grandchild"))
                << e << QStringList{"001", "001001", "001002", "001002005"} << "001" << 2 << "001003";
        }
    }
    void treeCodes()
    {
        QFETCH(QString, engine);
        QFETCH(QStringList, existing);
        QFETCH(QString, code);
        QFETCH(int, mode);
        QFETCH(QString, next);
        TestSession s(engine);
        s.db().execute(SqlBuilder(QStringLiteral("delete from t_treecode where F_flag = ?"), "gctype"));
        for (const QString& c : existing)
            s.db().execute(SqlBuilder(QStringLiteral("insert into t_treecode (F_flag, F_code, F_name) values (?, ?, ?)"),
                                      "gctype", c, c));
        // Another tree's codes never count.
        s.db().execute(SqlBuilder(QStringLiteral("insert into t_treecode (F_flag, F_code, F_name) values (?, ?, ?)"), "dept",
                                  "009", "x"));
        QCOMPARE(s.dm().NextTreeCode(code, QStringLiteral("gctype"), mode), next);
        QVERIFY(s.messages.shown().isEmpty());
    }

    void fullTreeLevelIsRefused()
    {
        TestSession s(QStringLiteral("sqlite"));
        s.db().execute(SqlBuilder(QStringLiteral("insert into t_treecode (F_flag, F_code, F_name) values (?, ?, ?), (?, ?, ?)"),
                                  "gctype", "001", "a", "gctype", "001999", "b"));
        QCOMPARE(s.dm().NextTreeCode(QStringLiteral("001"), QStringLiteral("gctype"), 2), QString());
        QCOMPARE(s.messages.shown().size(), 1);
        QCOMPARE(s.messages.shown().at(0).second, 3);
        QVERIFY(s.messages.shown().at(0).first.contains(QStringLiteral("999")));
    }

    void contractAndClientSeries_data() { addEngineRows(); }
    void contractAndClientSeries()
    {
        QFETCH(QString, engine);
        TestSession s(engine);
        const QString day = QStringLiteral("HT-") + QDate::currentDate().toString(QStringLiteral("yyyyMMdd")) + QLatin1Char('-');
        QCOMPARE(s.dm().NextContractCode(), day + QStringLiteral("001"));
        for (const QString& serial : {QStringLiteral("998"), QStringLiteral("999"), QStringLiteral("1000")})
            s.db().execute(SqlBuilder(QStringLiteral("insert into Contract (F_cltID, F_code) values (?, ?)"), 1, day + serial));
        s.db().execute(SqlBuilder(QStringLiteral("insert into Contract (F_cltID, F_code) values (?, ?)"), 2, "HT-20000101-555"));
        QCOMPARE(s.dm().NextContractCode(), day + QStringLiteral("1001"));

        QCOMPARE(s.dm().NextClientCode(), QStringLiteral("0001"));
        s.db().execute(SqlBuilder(QStringLiteral("insert into Client (F_Code, F_Name) values (?, ?), (?, ?)"), "9999", "甲",
                                  "0041", "乙"));
        QCOMPARE(s.dm().NextClientCode(), QStringLiteral("10000"));

        s.db().execute(SqlBuilder(QStringLiteral("insert into Client (F_Code, F_Name) values (?, ?)"), "ZZZZZZ-X", "丙"));
        QCOMPARE(s.dm().NextClientCode(), QString());   // reported, nothing made up
        QCOMPARE(s.messages.shown().size(), 1);
        QCOMPARE(s.messages.shown().at(0).second, 3);
    }

    void treeLoadsInCodeOrderAndGivesPaths()
    {
        TestSession s(QStringLiteral("sqlite"));
        s.db().execute(SqlBuilder(QStringLiteral("delete from t_treecode where F_flag = ?"), "type"));
        const QList<QStringList> rows = {{"001", "工程"}, {"001001", "施工"}, {"001001001", "土建"}, {"001002", "监理"},
                                         {"002", "采购"}, {"002001", "设备"}, {"003", "服务"}};
        for (const QStringList& r : rows)
            s.db().execute(SqlBuilder(QStringLiteral("insert into t_treecode (F_flag, F_code, F_name, F_likecode) values (?, ?, ?, ?)"),
                                      "type", r[0], r[1], QString()));
        QTreeWidget tree;
        LoadTreeCodes(&tree, QStringLiteral("合同类型"), QStringLiteral("type"));
        QCOMPARE(tree.topLevelItemCount(), 1);
        QTreeWidgetItem* root = tree.topLevelItem(0);
        QCOMPARE(treeNodeData(root).code, QStringLiteral("000"));
        QCOMPARE(treeNodeData(root).likecode, QStringLiteral("\\\\"));
        QCOMPARE(root->childCount(), 3);
        QTreeWidgetItem* building = root->child(0)->child(0);
        QCOMPARE(building->text(0), QStringLiteral("施工"));
        QCOMPARE(building->child(0)->text(0), QStringLiteral("土建"));
        QCOMPARE(root->child(0)->child(1)->text(0), QStringLiteral("监理"));   // back up one level
        QCOMPARE(root->child(1)->child(0)->text(0), QStringLiteral("设备"));   // back up two levels
        QCOMPARE(root->child(2)->text(0), QStringLiteral("服务"));
        QCOMPARE(treeNodeData(building).length, 6);
        QVERIFY(root->child(0)->isExpanded());

        QCOMPARE(TreeNodePath(root->child(0), 1), QStringLiteral("\\\\工程"));
        QCOMPARE(TreeNodePath(building, 1), QStringLiteral("\\\\工程\\施工"));
        QCOMPARE(TreeNodePath(building->child(0), 2), QStringLiteral("\\\\工程\\施工"));
        QCOMPARE(TreeNodePath(root, 1), QString());
    }
};

QTEST_MAIN(TestCodeSeries)
#include "tst_codeseries.moc"
