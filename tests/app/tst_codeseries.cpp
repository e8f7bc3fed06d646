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
    // The day's contract numbers stored → the next one. Only "HT-" + day + "-" followed by
    // digits is the series; its highest is the greatest number.
    void dateCodes_data()
    {
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QString>("next");
        // Puts the head "HT-", the test day's eight digits and a dash before a serial, so each row
        // lists only the serials.
        const auto d = [](const char* serial) { return QStringLiteral("HT-20240105-") + QLatin1String(serial); };
        QTest::newRow("first of the day") << QStringList{} << d("001");
        QTest::newRow("next") << QStringList{d("008"), d("009")} << d("010");
        QTest::newRow("carry") << QStringList{d("099")} << d("100");
        // The width of 3 is a minimum, not a limit: 999 plus one gives 1000 rather than wrapping
        // to 000.
        QTest::newRow("full serial widens") << QStringList{d("999")} << d("1000");
        // Compared as text, "999" sorts above "2000" and "1999", which would give 1000. Compared
        // as numbers, the greatest is 2000, so the next code is 2001.
        QTest::newRow("widened goes on, not the last as text") << QStringList{d("999"), d("1999"), d("2000")} << d("2001");
        // "001-1" is not all digits after the day's dash, so it is left out. The greatest of 1, 2
        // and 7 is 7, which gives 008.
        QTest::newRow("suffix typed by hand is no number")
            << QStringList{d("001"), d("002"), d("007"), d("001-1")} << d("008");
        QTest::newRow("letters after the serial") << QStringList{d("001"), QStringLiteral("HT-20240105-002补")} << d("002");
        QTest::newRow("nothing but hand-typed codes") << QStringList{d("abc"), d("")} << d("001");
        // The narrower "10" still counts as the number 10. The next number, 11, is padded back to
        // the width of 3 as "011".
        QTest::newRow("shorter serial typed by hand") << QStringList{d("009"), d("10")} << d("011");
        // A serial wider than 3 keeps its own width: 0099 plus one becomes 0100, not 100.
        QTest::newRow("wider serial keeps its width") << QStringList{d("0099")} << d("0100");
        QTest::newRow("full-width digits are no digits") << QStringList{d("005"), QStringLiteral("HT-20240105-０１２")} << d("006");
        // The head matches regardless of letter case, but the result uses the head exactly as
        // passed, "HT-".
        QTest::newRow("letter case of the head") << QStringList{QStringLiteral("ht-20240105-041")} << d("042");
        // Codes from another day belong to another series, so today's series starts again at 001.
        QTest::newRow("another day") << QStringList{QStringLiteral("HT-20240104-555")} << d("001");
    }
    void dateCodes()
    {
        QFETCH(QStringList, stored);
        QFETCH(QString, next);
        QCOMPARE(CodeSeries::nextDateCode(stored, "HT-", 3, QDate(2024, 1, 5)), next);
    }

    // Client numbers stored → the next one: the series of the highest number (as text)
    // ending in four digits, continued from its greatest number and keeping what precedes
    // the four digits.
    void serialCodes_data()
    {
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QString>("next");
        QTest::newRow("no clients") << QStringList{} << "0001";
        QTest::newRow("next") << QStringList{"0001", "0041"} << "0042";
        // As text "A0099" is the highest, because letters sort after digits. Its prefix "A" is
        // kept and 99 goes on to 100.
        QTest::newRow("letters kept") << QStringList{"0041", "A0099"} << "A0100";
        QTest::newRow("full widens") << QStringList{"0041", "9999"} << "10000";
        // "9999" is the highest as text, yet the series goes on from its greatest number, 10001,
        // giving 10002.
        QTest::newRow("widened goes on, not the last as text") << QStringList{"9999", "10000", "10001"} << "10002";
        // Only the last four digits form the serial: "C19999" splits into the prefix "C1" and
        // 9999. 9999 plus one gives 10000, and the result is "C1" followed by "10000".
        QTest::newRow("digits before the serial are kept") << QStringList{"C19998", "C19999"} << "C110000";
        // A code of digits shorter than four is read as the number 7, and 8 is padded to "0008".
        QTest::newRow("short code of digits padded") << QStringList{"7"} << "0008";
        // Codes that do not end in four digits are skipped when a series that can go on exists, so
        // they raise no error here.
        QTest::newRow("hand-typed codes of other shapes ignored")
            << QStringList{"0001", "0041", "C'01", "ZZZZZZ-X", "KH12"} << "0042";
        // "2345" is the highest as text, but 12345 is the greatest number in the series, so the
        // next code is 12346.
        QTest::newRow("greatest number, not the last as text") << QStringList{"0041", "12345", "2345"} << "12346";
    }
    void serialCodes()
    {
        QFETCH(QStringList, stored);
        QFETCH(QString, next);
        QCOMPARE(CodeSeries::nextSerialCode(stored, 4), next);
    }

    // Nothing to continue: codes there are, but none of the series' shape.
    void codesThatCannotGoOnAreRefused_data()
    {
        QTest::addColumn<QStringList>("stored");
        QTest::newRow("hand-typed number") << QStringList{"C'01"};
        QTest::newRow("no digits at the end") << QStringList{"ABC", "KH-A"};
        QTest::newRow("full-width digits") << QStringList{QStringLiteral("KH１２３４")};
    }
    void codesThatCannotGoOnAreRefused()
    {
        QFETCH(QStringList, stored);
        // nextSerialCode must throw CodeSeriesError for these rows; QFAIL is reached only if it
        // returned a code instead.
        try {
            CodeSeries::nextSerialCode(stored, 4);
            QFAIL("a number was made up");
        } catch (const CodeSeriesError& e) {
            // The error has to name the last stored code, the one the series would have continued.
            // The message is printed if the check fails.
            QVERIFY2(e.message().contains(stored.last()), qPrintable(e.message()));
        }
    }

    // The tree codes of the category trees, against real rows.
    void treeCodes_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("next");
        // Each engine gets the same five rows, named with the engine first so row names stay
        // unique.
        for (const QString& e : testEngines()) {
            const QString p = e + QLatin1Char(' ');
            // Judged from the rows, mode 1 asks for the next sibling of the given code and mode 2
            // for its next child. An empty code with mode 2 gives the first top-level code, "001".
            QTest::newRow(qPrintable(p + "first node of an empty tree")) << e << QStringList{} << "" << 2 << "001";
            // Gaps are not reused: the sibling after 002 goes on from the level's greatest code,
            // 005, and gives 006.
            QTest::newRow(qPrintable(p + "first-level sibling")) << e << QStringList{"002", "005"} << "002" << 1 << "006";
            QTest::newRow(qPrintable(p + "sibling of 001002")) << e << QStringList{"001", "001002", "001003"} << "001002" << 1
                                                                << "001004";
            QTest::newRow(qPrintable(p + "first child")) << e << QStringList{"001"} << "001" << 2 << "001001";
            // 001002005 is a grandchild, three levels deep, so it does not count among the
            // children of 001. Those end at 001002, giving 001003.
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
        // Clears the gctype tree first, so only this row's codes decide the result.
        s.db().execute(SqlBuilder(QStringLiteral("delete from t_treecode where F_flag = ?"), "gctype"));
        for (const QString& c : existing)
            s.db().execute(SqlBuilder(QStringLiteral("insert into t_treecode (F_flag, F_code, F_name) values (?, ?, ?)"),
                                      "gctype", c, c));
        // Another tree's codes never count.
        s.db().execute(SqlBuilder(QStringLiteral("insert into t_treecode (F_flag, F_code, F_name) values (?, ?, ?)"), "dept",
                                  "009", "x"));
        QCOMPARE(s.dm().NextTreeCode(code, QStringLiteral("gctype"), mode), next);
        // A code that can be made raises no message.
        QVERIFY(s.messages.shown().isEmpty());
    }

    void fullTreeLevelIsRefused()
    {
        TestSession s(QStringLiteral("sqlite"));
        s.db().execute(SqlBuilder(QStringLiteral("insert into t_treecode (F_flag, F_code, F_name) values (?, ?, ?), (?, ?, ?)"),
                                  "gctype", "001", "a", "gctype", "001999", "b"));
        // 001999 fills the last three-digit child slot under 001. NextTreeCode returns an empty
        // string and shows one report, with 3 as its second member, naming 999.
        QCOMPARE(s.dm().NextTreeCode(QStringLiteral("001"), QStringLiteral("gctype"), 2), QString());
        QCOMPARE(s.messages.shown().size(), 1);
        QCOMPARE(s.messages.shown().at(0).second, 3);
        QVERIFY(s.messages.shown().at(0).first.contains(QStringLiteral("999")));
    }

    // The services read the stored codes of the series.
    void contractAndClientSeries_data() { addEngineRows(); }
    void contractAndClientSeries()
    {
        QFETCH(QString, engine);
        TestSession s(engine);
        // NextContractCode works on today's date, so the expected prefix is built the same way.
        const QString day = QStringLiteral("HT-") + QDate::currentDate().toString(QStringLiteral("yyyyMMdd")) + QLatin1Char('-');
        QCOMPARE(s.dm().NextContractCode(), day + QStringLiteral("001"));
        for (const QString& serial : {QStringLiteral("998"), QStringLiteral("999"), QStringLiteral("1000"),
                                      QStringLiteral("999-1"), QStringLiteral("1000补")})
            s.db().execute(SqlBuilder(QStringLiteral("insert into Contract (F_cltID, F_code) values (?, ?)"), 1, day + serial));
        s.db().execute(SqlBuilder(QStringLiteral("insert into Contract (F_cltID, F_code) values (?, ?)"), 2, "HT-20000101-5555"));
        // The stored serials 998, 999 and 1000 give 1001. "999-1" and "1000补" are not all digits,
        // and the other day's code is outside the series.
        QCOMPARE(s.dm().NextContractCode(), day + QStringLiteral("1001"));

        QCOMPARE(s.dm().NextClientCode(), QStringLiteral("0001"));
        s.db().execute(SqlBuilder(QStringLiteral("insert into Client (F_Code, F_Name) values (?, ?)"), "C'01", "甲"));
        // "C'01" is the only client code and no series can go on from it. The result is empty and
        // one report names the code.
        QCOMPARE(s.dm().NextClientCode(), QString());   // reported, nothing made up
        QCOMPARE(s.messages.shown().size(), 1);
        QCOMPARE(s.messages.shown().at(0).second, 3);
        QVERIFY(s.messages.shown().at(0).first.contains(QStringLiteral("C'01")));
        s.db().execute(SqlBuilder(QStringLiteral("insert into Client (F_Code, F_Name) values (?, ?), (?, ?)"), "9999", "乙",
                                  "0041", "丙"));
        // Among codes ending in four digits, "9999" is the highest as text, giving 10000. "C'01"
        // is now skipped, so the message count stays at one.
        QCOMPARE(s.dm().NextClientCode(), QStringLiteral("10000"));
        QCOMPARE(s.messages.shown().size(), 1);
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
        // LoadTreeCodes puts a single root above the stored codes, carrying code "000" and the
        // likecode of two backslashes. Nodes hang by code length in steps of three.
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
        // A node's length is the length of its code: 001001 has six characters.
        QCOMPARE(treeNodeData(building).length, 6);
        QVERIFY(root->child(0)->isExpanded());

        QCOMPARE(TreeNodePath(root->child(0), 1), QStringLiteral("\\\\工程"));
        QCOMPARE(TreeNodePath(building, 1), QStringLiteral("\\\\工程\\施工"));
        // With 1 the path runs to the node itself. With 2 it stops at the parent, so 土建 gives its
        // parent's path. The root itself gives an empty path.
        QCOMPARE(TreeNodePath(building->child(0), 2), QStringLiteral("\\\\工程\\施工"));
        QCOMPARE(TreeNodePath(root, 1), QString());
    }
};

// QTEST_MAIN builds the application object and runs each private slot, after first filling its
// rows from the matching _data slot.
QTEST_MAIN(TestCodeSeries)
#include "tst_codeseries.moc"
