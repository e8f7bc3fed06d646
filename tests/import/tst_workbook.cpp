// Reading workbooks: every format shows the same texts; damaged files are refused with a
// message, never a crash.
#include "tests/import/ImportFixtures.h"
#include "import/CellText.h"
#include "import/Workbook.h"

#include <QTemporaryDir>
#include <QTest>

namespace {
// Headings that every format must yield for the first sheet, in column order; each expected row
// below has one text per heading, eight in all.
const QStringList kHeadings{QStringLiteral("合同编号"), QStringLiteral("合同名称"), QStringLiteral("签订日期"),
                            QStringLiteral("合同金额"), QStringLiteral("收付类型"), QStringLiteral("甲方单位"),
                            QStringLiteral("内部备注"), QStringLiteral("F8")};
}

// Reads one set of fixture files through every supported format and checks that texts, sheet
// names, row numbers and refusals agree. All files live in dir_, which lasts for the whole run, so
// initTestCase must write them before any test reads them.
class TestWorkbook : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;

    QString path(const QString& name) const { return dir_.filePath(name); }

private slots:
    void initTestCase()
    {
        // The fixture workbooks come first; the CSV variants and the renamed copy below are built
        // from them or from the same contract text.
        QVERIFY(makeWorkbookFixtures(dir_.path()));
        writeFile(path(QStringLiteral("utf8.csv")), contractsCsv().toUtf8());
        // The same UTF-8 text behind the three-byte byte order mark, which must not end up in the
        // first heading.
        writeFile(path(QStringLiteral("bom.csv")), QByteArray("\xEF\xBB\xBF") + contractsCsv().toUtf8());
        // The same text in GB18030, so the reader has to tell the encoding apart without any
        // marker.
        writeFile(path(QStringLiteral("gb18030.csv")), encoded(contractsCsv(), "GB18030"));
        // An xlsx file under an .xls name. Its row expects the same texts as the real xlsx, so the
        // format must come from the content, not the extension.
        QVERIFY(QFile::copy(path(QStringLiteral("contracts.xlsx")), path(QStringLiteral("renamed.xls"))));
    }

    void everyFormatReadsTheSameTexts_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("sheetName");
        // For workbooks the sheet name comes from the file. For CSV it is the file name without
        // its extension, as the rows show.
        QTest::newRow("xls") << "contracts.xls" << "合同";
        QTest::newRow("xlsx") << "contracts.xlsx" << "合同";
        QTest::newRow("xlsx named .xls") << "renamed.xls" << "合同";
        QTest::newRow("csv utf-8") << "utf8.csv" << "utf8";
        QTest::newRow("csv utf-8 with BOM") << "bom.csv" << "bom";
        QTest::newRow("csv gb18030") << "gb18030.csv" << "gb18030";
    }
    void everyFormatReadsTheSameTexts()
    {
        QFETCH(QString, file);
        QFETCH(QString, sheetName);
        auto book = Workbook::open(path(file));
        QCOMPARE(book->sheetNames().first(), sheetName);
        const SheetData sheet = book->sheet(0);
        QCOMPARE(sheet.name, sheetName);
        QCOMPARE(sheet.headings, kHeadings);
        // The expected texts show what reading keeps: a quote and a comma inside a cell, the
        // leading zeros of 0012, a number as 12345.5, and dates with and without a time as text. A
        // row whose only filled cell is the remark counts as not empty.
        const std::vector<QStringList> rows{
            {"HT-001", "供水管网改造\"一期\"", "2024-03-05", "12345.5", "收款", "城东水务", "", ""},
            {"HT-002", "设备采购", "2024-12-31", "80000", "付款", "", "", "x"},
            {"", "", "", "", "", "", "只有备注", ""},
            {"0012", "数控, 机床", "2024-01-02 08:30:00", "0.3", "", "13816628801", "", ""},
        };
        // The count is checked first so that the loop below never indexes past the shorter list.
        QCOMPARE(sheet.rows.size(), rows.size());
        // Compared row by row so that a failure names the first row that differs. With the heading
        // in row 1, the numbers checked next (2, 3, 5, 6) show that a blank row 4 was dropped
        // without renumbering the rows after it.
        for (size_t r = 0; r < rows.size(); ++r) QCOMPARE(sheet.rows[r], rows[r]);
        // Empty rows are left out; the rest keep the spreadsheet's row numbers.
        QCOMPARE(sheet.rowNumbers, (std::vector<int>{2, 3, 5, 6}));
    }

    void workbooksListEverySheet_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("xls") << "contracts.xls";
        QTest::newRow("xlsx") << "contracts.xlsx";
    }
    void workbooksListEverySheet()
    {
        QFETCH(QString, file);
        auto book = Workbook::open(path(file));
        // Both workbook formats list their sheets in file order. The second sheet is read by
        // index, and its code keeps the leading zeros of 0001.
        QCOMPARE(book->sheetNames(), (QStringList{QStringLiteral("合同"), QStringLiteral("客户")}));
        const SheetData clients = book->sheet(1);
        QCOMPARE(clients.headings, (QStringList{QStringLiteral("单位编码"), QStringLiteral("单位名称")}));
        QCOMPARE(clients.rows.at(0), (QStringList{QStringLiteral("0001"), QStringLiteral("城东水务投资有限公司")}));
    }

    void unreadableFilesAreRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        // Damaged inputs are derived from the good fixtures, so initTestCase must have run first.
        const QByteArray xls = readFile(path(QStringLiteral("contracts.xls")));
        const QByteArray xlsx = readFile(path(QStringLiteral("contracts.xlsx")));
        QByteArray noise(4096, '\0');
        // Deterministic bytes, each below 251, so every run writes the same noise and a failure
        // can be repeated.
        for (int i = 0; i < noise.size(); ++i) noise[i] = static_cast<char>((i * 7919 + 13) % 251);
        QByteArray corrupted = xlsx;
        // Flips every third byte from offset 200 up to 200 bytes before the end. The first and
        // last 200 bytes stay as in the good workbook, so only the body is damaged.
        for (int i = 200; i < corrupted.size() - 200; i += 3) corrupted[i] = static_cast<char>(corrupted[i] ^ 0x5A);
        const QString unreadable = SheetMessages::unreadable();
        // Every row expects the same general message; the kind of damage must not change what the
        // user is told.
        QTest::newRow("empty .xls") << "empty.xls" << QByteArray() << unreadable;
        QTest::newRow("random bytes .xls") << "noise.xls" << noise << unreadable;
        QTest::newRow("text named .xls") << "text.xls" << contractsCsv().toUtf8() << unreadable;
        // The first 1536 bytes of the real .xls: a valid start that breaks off in the middle of
        // the file.
        QTest::newRow("truncated .xls") << "cut.xls" << xls.left(1536) << unreadable;
        // Only the first 512 bytes, which the row name calls the compound-file header.
        QTest::newRow("compound header only") << "header.xls" << xls.left(512) << unreadable;
        QTest::newRow("truncated .xlsx") << "cut.xlsx" << xlsx.left(xlsx.size() / 2) << unreadable;
        QTest::newRow("damaged .xlsx") << "bad.xlsx" << corrupted << unreadable;
        // As its name says, a zip archive that holds no workbook, so it must be refused for
        // lacking content rather than for bad bytes.
        QTest::newRow("zip without workbook") << "other.xlsx" << QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0')
                                              << unreadable;
    }
    // Writes the row's bytes under the row's file name, then opens the file and reads every listed
    // sheet. Reaching QFAIL means no SheetError was thrown; otherwise the error's message must
    // equal the expected one.
    void unreadableFilesAreRefused()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        writeFile(path(name), bytes);
        // Refused when opened or, at the latest, when the sheet is read.
        try {
            auto book = Workbook::open(path(name));
            // Some damage may only show when a sheet is read, so every sheet is read before the
            // case declares a failure.
            for (int i = 0; i < book->sheetNames().size(); ++i) book->sheet(i);
            QFAIL("a damaged file was read");
        } catch (const SheetError& e) {
            QCOMPARE(e.message(), message);
        }
    }

    void missingFileIsNamed()
    {
        const QString missing = path(QStringLiteral("nowhere.xls"));
        try {
            Workbook::open(missing);
            QFAIL("no error");
        } catch (const SheetError& e) {
            // The message for a missing file includes its full path.
            QCOMPARE(e.message(), SheetMessages::missing(missing));
        }
    }

    // Each format is read twice. A progress callback that returns false must end the read with
    // SheetCancelled, and one that returns true must be called at least once while the sheet is
    // read to the end.
    void readingCanBeStopped()
    {
        for (const char* file : {"contracts.xls", "contracts.xlsx", "utf8.csv"}) {
            auto book = Workbook::open(path(QLatin1String(file)));
            QVERIFY_THROWS_EXCEPTION(SheetCancelled, book->sheet(0, [](qint64, qint64) { return false; }));
            int calls = 0;
            // done <= total holds for progress that stays in range, so this read runs to the end;
            // returning false would throw as above.
            book->sheet(0, [&](qint64 done, qint64 total) { ++calls; return done <= total; });
            QVERIFY2(calls > 0, file);
        }
    }

    void cellTexts_data()
    {
        QTest::addColumn<double>("serial");
        QTest::addColumn<bool>("date1904");
        QTest::addColumn<QString>("text");
        // Serial 45356 in the 1900 system is 2024-03-05, and a whole serial gives a date without a
        // time.
        QTest::newRow("1900 system") << 45356.0 << false << "2024-03-05";
        // Serial 59 is the last day before the nonexistent 1900-02-29, which the 1900 system
        // counts as serial 60.
        QTest::newRow("before the phantom leap day") << 59.0 << false << "1900-02-28";
        // The fraction 0.3541666667 of a day is 8.5 hours, shown as 08:30:00.
        QTest::newRow("with a time") << 45293.3541666667 << false << "2024-01-02 08:30:00";
        // The 1904 system counts 1462 days fewer, so 45356 - 1462 = 43894 gives the same date.
        QTest::newRow("1904 system") << 43894.0 << true << "2024-03-05";
    }
    void cellTexts()
    {
        QFETCH(double, serial);
        QFETCH(bool, date1904);
        QFETCH(QString, text);
        QCOMPARE(CellText::dateTime(serial, date1904), text);
    }

    void dateFormats()
    {
        // Date and time codes must be recognised, including codes with quoted literal text, a
        // locale prefix and elapsed hours.
        for (const char* code : {"yyyy-mm-dd", "yyyy\"年\"m\"月\"d\"日\"", "[$-804]yyyy/m/d", "h:mm", "[h]:mm:ss"})
            QVERIFY2(CellText::isDateFormatCode(QString::fromUtf8(code)), code);
        // Number, text and colour codes must not be taken for dates, even when they have quoted
        // literals or several sections.
        for (const char* code : {"General", "0.00", "#,##0.00\"元\"", "[Red]0.0", "0.00E+00", "@", "0;[Red]-0"})
            QVERIFY2(!CellText::isDateFormatCode(QString::fromUtf8(code)), code);
        // Large numbers use exponent form, and whole numbers lose the decimal point: -42.0 becomes
        // -42.
        QCOMPARE(CellText::number(1e15), QStringLiteral("1e+15"));
        QCOMPARE(CellText::number(-42.0), QStringLiteral("-42"));
    }
};

// A GUI-less application is enough, since this suite opens no window.
QTEST_GUILESS_MAIN(TestWorkbook)
#include "tst_workbook.moc"
