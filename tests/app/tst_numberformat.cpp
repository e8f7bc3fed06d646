// Number display formats: the format texts the program builds and how values look.
#include "app/NumberFormat.h"

#include <QTest>

class TestNumberFormat : public QObject {
    Q_OBJECT
private slots:
    // Judged from the rows, kind 1 gives "0." followed by one "#" per decimal, with no grouping.
    // Kind 2 gives ",0." followed by one "0" per decimal. Kind 3 makes at most two decimals
    // required and the rest optional: 4 decimals give ",0.00##" and 1 gives ",0.0". Any other kind
    // gives an empty format.
    void makeNumberFormat_data()
    {
        QTest::addColumn<int>("decimals");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("format");
        QTest::newRow("0 decimals, kind 3") << 0 << 3 << ",0.";
        QTest::newRow("2 decimals, kind 1") << 2 << 1 << "0.##";
        QTest::newRow("2 decimals, kind 2") << 2 << 2 << ",0.00";
        QTest::newRow("4 decimals, kind 3") << 4 << 3 << ",0.00##";
        QTest::newRow("1 decimal, kind 3") << 1 << 3 << ",0.0";
        QTest::newRow("other kind") << 2 << 0 << "";
    }
    void makeNumberFormat()
    {
        QFETCH(int, decimals);
        QFETCH(int, kind);
        QFETCH(QString, format);
        QCOMPARE(MakeNumberFormat(decimals, kind), format);
    }

    void formatNumber_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("shown");
        QTest::newRow("grouped money") << 1234567.891 << ",0.00" << "1,234,567.89";
        QTest::newRow("optional decimals used") << 1234.5678 << ",0.00##" << "1,234.5678";
        QTest::newRow("optional decimals dropped") << 1234.5 << ",0.00##" << "1,234.50";
        // Sections are split by ";": the first for positives, the second for negatives, the third
        // for zero.
        QTest::newRow("negative section") << -1234.5 << ",0.00##;-,0.00##" << "-1,234.50";
        QTest::newRow("negative without section") << -0.5 << ",0.00" << "-0.50";
        QTest::newRow("zero") << 0.0 << ",0.00" << "0.00";
        // The value is rounded before its sign is chosen, so -0.001 shows as "0.00" with no minus.
        QTest::newRow("rounds to zero, no minus") << -0.001 << ",0.00;-,0.00" << "0.00";
        // The zero section is a quoted literal, shown in place of the number.
        QTest::newRow("zero section") << 0.0 << ",0.00;-,0.00;\"无\"" << "无";
        // With no decimals the point is dropped and the value is rounded: 1234.56 shows as 1,235.
        QTest::newRow("no decimals, point left out") << 1234.56 << ",0." << "1,235";
        QTest::newRow("hash decimals") << 2.0 << "0.##" << "2";
        QTest::newRow("hash decimals used") << 2.5 << "0.##" << "2.5";
        QTest::newRow("large") << 123456789012.0 << ",0.00" << "123,456,789,012.00";
        QTest::newRow("rounding carries") << 999.996 << ",0.00" << "1,000.00";
        QTest::newRow("literal suffix") << 12.0 << "0.00元" << "12.00元";
        // A "#" in the integer part shows no digit for a zero integer, so 0.5 shows as ".5".
        QTest::newRow("no integer digit required") << 0.5 << "#.##" << ".5";
        QTest::newRow("leading zeros") << 7.0 << "000" << "007";
        QTest::newRow("empty format") << 0.1 << "" << "0.1";
        // Amounts round as written, not by their binary approximation.
        QTest::newRow("half rounds up") << 1.005 << ",0.00" << "1.01";
        QTest::newRow("half rounds up, negative") << -2.675 << ",0.00;-,0.00" << "-2.68";
        QTest::newRow("sum of tenths") << 0.1 + 0.2 << "0.00##" << "0.30";
        QTest::newRow("tiny") << 0.0000004 << "0.00" << "0.00";
        QTest::newRow("half cent to zero decimals") << 0.5 << ",0." << "1";
        // Values past fifteen significant digits still show every integer digit in groups, with no
        // exponent.
        QTest::newRow("beyond 15 digits") << 1e20 << ",0." << "100,000,000,000,000,000,000";
    }
    void formatNumber()
    {
        QFETCH(double, value);
        QFETCH(QString, format);
        QFETCH(QString, shown);
        QCOMPARE(FormatNumber(value, format), shown);
    }
};

// QTEST_GUILESS_MAIN runs these slots without a GUI application, since only text is formatted.
QTEST_GUILESS_MAIN(TestNumberFormat)
#include "tst_numberformat.moc"
