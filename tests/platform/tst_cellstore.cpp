// The compact value store behind every list: what goes in comes out unchanged, in
// whatever form it came (packed dates, shared texts, long texts, chunk edges), and
// orders as the texts themselves would.
#include "platform/db/CellStore.h"

#include <QTest>
#include <string>

namespace {

std::string read(const CellStore& s, size_t cell)
{
    char buffer[20];
    return std::string(s.bytes(cell, buffer));
}

}  // namespace

class TestCellStore : public QObject {
    Q_OBJECT
private slots:
    // Texts that look like dates are packed only when their form can be given back
    // byte for byte; everything else stays text.
    void textsComeBackUnchanged_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("type");
        QTest::newRow("date") << QByteArray("2024-02-29") << int(CellStore::Date);
        QTest::newRow("unset date") << QByteArray("1900-08-14") << int(CellStore::Date);
        QTest::newRow("moment") << QByteArray("2024-01-05 23:30:00") << int(CellStore::Moment);
        QTest::newRow("midnight kept as written") << QByteArray("2024-01-05 00:00:00") << int(CellStore::Moment);
        QTest::newRow("impossible date, same digits") << QByteArray("2024-13-45") << int(CellStore::Date);
        QTest::newRow("short month") << QByteArray("2024-1-05x") << int(CellStore::Text);
        QTest::newRow("T separator") << QByteArray("2024-01-05T23:30:00") << int(CellStore::Text);
        QTest::newRow("fraction") << QByteArray("2024-01-05 23:30:00.5") << int(CellStore::Text);
        QTest::newRow("slashes") << QByteArray("2024/01/05") << int(CellStore::Text);
        QTest::newRow("CJK") << QByteArray("工程合同（一）") << int(CellStore::Text);
        QTest::newRow("empty") << QByteArray("") << int(CellStore::Text);
        QTest::newRow("long") << QByteArray(70000, 'x') << int(CellStore::Text);
        QTest::newRow("varint edge") << QByteArray(128, 'y') << int(CellStore::Text);
    }
    void textsComeBackUnchanged()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, type);
        CellStore s;
        s.reset(2);
        for (int i = 0; i < 3; ++i) {
            s.addText({text.constData(), size_t(text.size())});
            s.addInt(i);
        }
        for (size_t cell : {0u, 2u, 4u}) {
            QCOMPARE(int(s.type(cell)), type);
            QCOMPARE(QByteArray::fromStdString(read(s, cell)), text);
        }
        QCOMPARE(s.intValue(5), 2);
    }

    // Many rows across chunk and block edges, texts shared within a column and not
    // across columns, a second read into the same store smaller than the first, and
    // edits after the read.
    void storesManyRowsAndIsReused()
    {
        CellStore s;
        // Long enough that the texts of one column fill several blocks.
        const auto line = [](int r) { return "行" + std::to_string(r) + std::string(24, 'x'); };
        for (int round = 0; round < 2; ++round) {
            const int rows = round == 0 ? 150000 : 70000;
            s.reset(4);
            for (int r = 0; r < rows; ++r) {
                s.addText("合同" + std::to_string(r % 997));
                s.addText(line(r));
                if (r % 5 == 0) s.addNull();
                else s.addReal(r / 4.0);
                s.addText(r % 2 ? "2024-01-05" : "");
            }
            s.trim();
            QCOMPARE(s.rows(), rows);
            for (int r = 0; r < rows; ++r) {
                const size_t at = size_t(r) * 4;
                QCOMPARE(read(s, at), "合同" + std::to_string(r % 997));
                QCOMPARE(read(s, at + 1), line(r));
                QCOMPARE(s.type(at + 2), r % 5 ? CellStore::Real : CellStore::Null);
                if (r % 5) QCOMPARE(s.realValue(at + 2), r / 4.0);
                QCOMPARE(read(s, at + 3), std::string(r % 2 ? "2024-01-05" : ""));
            }
        }
        s.setText(4, "改过");
        s.setInt(5, 7);
        s.setBytes(6, std::string("\0\1", 2));
        QCOMPARE(read(s, 4), std::string("改过"));
        QCOMPARE(s.intValue(5), 7);
        QCOMPARE(read(s, 6), std::string("\0\1", 2));
        QCOMPARE(read(s, 998 * 4), std::string("合同1"));   // the text it shared is unchanged
    }

    // Order: null, then numbers by value, then texts by bytes with ASCII letters folded;
    // packed dates order as their texts do, against each other and against text.
    void ordersAsTexts()
    {
        CellStore s;
        s.reset(1);
        s.addNull();                      // 0
        s.addInt(-3);                     // 1
        s.addReal(2.5);                   // 2
        s.addText("2024-01-05");          // 3
        s.addText("2024-01-05 08:00:00"); // 4
        s.addText("2024-01-05 x");        // 5
        s.addText("abc");                 // 6
        s.addText("ABD");                 // 7
        s.addText("1999-12-31");          // 8
        s.addText("2024-1");              // 9
        const auto order = [&](size_t a, size_t b) { return s.compare(a, b); };
        QCOMPARE(order(0, 1), -1);
        QCOMPARE(order(1, 2), -1);
        QCOMPARE(order(2, 8), -1);
        QCOMPARE(order(8, 3), -1);
        QCOMPARE(order(3, 4), -1);
        QCOMPARE(order(4, 5), -1);
        QCOMPARE(order(3, 9), -1);   // "2024-01-05" < "2024-1" as text
        QCOMPARE(order(6, 7), -1);
        QCOMPARE(order(7, 6), 1);
        QCOMPARE(order(3, 3), 0);
    }
};

QTEST_GUILESS_MAIN(TestCellStore)
#include "tst_cellstore.moc"
