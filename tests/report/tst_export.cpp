// Spreadsheet export, read back with an independent reader (python3-openpyxl).
#include "app/grid/DBGridEh.h"
#include "app/report/Reports.h"
#include "app/report/XlsxExport.h"
#include "platform/db/RecordSet.h"
#include "tests/report/ReportFixtures.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>

namespace {

// The first sheet of a workbook as openpyxl reads it: its name, and per cell the value,
// the data type ('s' text, 'n' number, 'f' formula) and the number format.
struct Sheet {
    // Sheet names of the workbook in order; the export tests expect exactly one.
    QStringList names;
    // One JSON array per sheet row, from row 1 (the header) to the last used row; an empty cell is
    // JSON null, any other is an object with the keys v, t and f.
    QJsonArray rows;
    bool inlineStrings = false;   // the constant-memory writer stores strings in the cells
    // Takes a 1-based row and column as the spreadsheet counts them, so cell(2, 1) is A2; a
    // position out of range gives an undefined value rather than failing, which is what callers
    // see after readBack gave up.
    QJsonValue cell(int row, int column) const { return rows.at(row - 1).toArray().at(column - 1); }
    // Gives an empty string for an empty cell, because a null value converts to an empty object.
    QString text(int row, int column) const { return cell(row, column).toObject().value("v").toString(); }
};

// Runs python3 with openpyxl on the file and parses the JSON it prints. If the process fails to
// start, runs past 60 seconds or exits nonzero, the current test is marked failed and an empty
// Sheet comes back, so the caller goes on and reads blank cells.
Sheet readBack(const QString& path)
{
    // ensure_ascii=False keeps Chinese text as raw UTF-8, which QJsonDocument::fromJson reads as
    // it is; the inline flag comes from the raw sheet1.xml text, where inline-string cells carry
    // the inlineStr type.
    static const char* script = R"(
import json, sys, zipfile, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
ws = wb.worksheets[0]
rows = []
for row in ws.iter_rows(min_row=1, max_row=ws.max_row, max_col=ws.max_column):
    rows.append([None if c.value is None else {"v": c.value, "t": c.data_type, "f": c.number_format} for c in row])
sheet = zipfile.ZipFile(sys.argv[1]).read("xl/worksheets/sheet1.xml").decode()
print(json.dumps({"names": wb.sheetnames, "rows": rows, "inline": "inlineStr" in sheet}, ensure_ascii=False))
)";
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromUtf8(script), path});
    Sheet sheet;
    if (!python.waitForFinished(60000) || python.exitCode() != 0) {
        QTest::qFail(qPrintable(QStringLiteral("reading the workbook back needs python3-openpyxl: ") +
                                QString::fromUtf8(python.readAllStandardError())),
                     __FILE__, __LINE__);
        return sheet;
    }
    // Output that is not valid JSON gives an empty object, so every field below keeps its default.
    const QJsonObject o = QJsonDocument::fromJson(python.readAllStandardOutput()).object();
    for (const auto& n : o.value("names").toArray()) sheet.names << n.toString();
    sheet.rows = o.value("rows").toArray();
    sheet.inlineStrings = o.value("inline").toBool();
    return sheet;
}

// Six grid columns as the export sees them. The memo is hidden but stays second, so the tests can
// check that column B is left empty. The amount carries the display format ,0.00, and F_cltID has
// no format, which the export writes as text.
QList<GridColumn> exportColumns()
{
    GridColumn memo(QStringLiteral("F_memo1"), QStringLiteral("合同主要内容"));
    memo.visible = false;
    GridColumn amount(QStringLiteral("F_totalPrice"), QStringLiteral("合同金额"));
    amount.displayFormat = QStringLiteral(",0.00");
    return {GridColumn(QStringLiteral("F_code"), QStringLiteral("合同编号")), memo,
            GridColumn(QStringLiteral("F_name"), QStringLiteral("合同名称")), amount,
            GridColumn(QStringLiteral("F_beginDate"), QStringLiteral("合同开始日期")),
            GridColumn(QStringLiteral("F_cltID"), QStringLiteral("合同号"))};
}

}  // namespace

// Each slot exports through the public entry points or the workbook writer, then checks the file
// as openpyxl reads it back.
class TestExport : public QObject {
    Q_OBJECT
private slots:
    // Runs the test once for each engine row that addEngineRows adds.
    void cellsFollowTheGrid_data() { addEngineRows(); }
    void cellsFollowTheGrid()
    {
        QFETCH(QString, engine);
        TestSession s(engine);
        // Contract 7 tests leading zeros, text that looks like a formula, a begin date equal to
        // the sentinel and a hidden memo; contract 8 has a name equal to the sentinel and a
        // negative amount.
        addContract(s.db(), 7, "0012", "=SUM(A1:A9)", 1234.5, "1900-08-14", "隐藏的内容");
        addContract(s.db(), 8, "HT-2", "1900-08-14", -0.5, "2024-05-06");
        RecordSet rs(&s.db());
        // Ordering by F_cltID puts contract 7 on sheet row 2 and contract 8 on row 3, below the
        // header.
        rs.open(QStringLiteral("select * from Contract order by F_cltID"));
        DBGridEh grid;
        grid.setColumns(exportColumns());
        grid.setRecords(&rs);
        // Setting a current row other than the first shows whether the export puts the list back
        // where it was after walking it.
        rs.setCurrentRow(1);

        // The path has no extension on purpose, because the export must append .xlsx.
        const QString path = QDir(s.home.path()).filePath(QStringLiteral("合同"));
        // The queued path answers the save dialog; with nothing queued the dialog counts as
        // cancelled, which failureSaysWhatFailedAndCancelDoesNothing relies on.
        s.desk.fileAnswers.enqueue(path);
        // The final true asks for the finished file to be opened, which the check on opened paths
        // confirms; overlongTextIsCutWithANote passes false and expects nothing opened.
        ExportGridToExcel(&grid, QStringLiteral("合同管理资料"), true);
        QCOMPARE(s.desk.opened, QStringList{path + QStringLiteral(".xlsx")});   // the extension is added
        QVERIFY(s.messages.shown().isEmpty());
        QCOMPARE(rs.currentRow(), 1);   // the list stays where the user was

        const Sheet sheet = readBack(path + QStringLiteral(".xlsx"));
        QCOMPARE(sheet.names, QStringList{QStringLiteral("合同管理资料")});
        QCOMPARE(sheet.text(1, 1), QStringLiteral("合同编号"));
        QVERIFY(sheet.cell(1, 2).isNull());                 // the hidden column leaves B empty
        QCOMPARE(sheet.text(1, 3), QStringLiteral("合同名称"));
        QVERIFY(sheet.cell(2, 2).isNull());

        const QJsonObject code = sheet.cell(2, 1).toObject();
        QCOMPARE(code.value("v").toString(), QStringLiteral("0012"));   // text keeps its leading zeros
        QCOMPARE(code.value("t").toString(), QStringLiteral("s"));
        const QJsonObject formulaLike = sheet.cell(2, 3).toObject();
        QCOMPARE(formulaLike.value("v").toString(), QStringLiteral("=SUM(A1:A9)"));   // text, never a formula
        QCOMPARE(formulaLike.value("t").toString(), QStringLiteral("s"));
        // An amount whose grid column has a format becomes a number cell carrying the converted
        // format, here ,0.00 turned into #,##0.00.
        const QJsonObject amount = sheet.cell(2, 4).toObject();
        QCOMPARE(amount.value("v").toDouble(), 1234.5);
        QCOMPARE(amount.value("t").toString(), QStringLiteral("n"));
        QCOMPARE(amount.value("f").toString(), QStringLiteral("#,##0.00"));
        QCOMPARE(sheet.cell(3, 4).toObject().value("v").toDouble(), -0.5);
        QVERIFY(sheet.cell(2, 5).isNull());                 // the unset date is empty
        QCOMPARE(sheet.text(3, 5), QStringLiteral("2024-05-06"));
        QVERIFY(sheet.cell(3, 3).isNull());                 // a text that is the sentinel is emptied too
        const QJsonObject id = sheet.cell(2, 6).toObject();
        QCOMPARE(id.value("v").toString(), QStringLiteral("7"));   // no format: text
        QCOMPARE(id.value("t").toString(), QStringLiteral("s"));
        // The ordinary writer keeps strings in the shared table, unlike the constant-memory writer
        // checked in the next test.
        QVERIFY(!sheet.inlineStrings);
    }

    // Calls writeGridWorkbook directly, with the constant-memory threshold lowered to 10 so that
    // 40 rows are enough to trigger it.
    void largeListsAreWrittenInConstantMemory()
    {
        TestSession s(QStringLiteral("sqlite"));
        // Codes are padded with zeros to four digits, so 1 gives 0001 and 40 gives 0040; each
        // amount equals its contract number.
        for (int i = 1; i <= 40; ++i) addContract(s.db(), i, QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0')), "名", i);
        RecordSet rs(&s.db());
        rs.open(QStringLiteral("select * from Contract order by F_cltID"));
        const QString path = QDir(s.home.path()).filePath(QStringLiteral("big.xlsx"));
        XlsxExportOptions options;
        options.constantMemoryFrom = 10;
        QList<int> progress;
        // Records each progress report; returning true keeps the export going, and false cancels
        // it.
        options.progress = [&](int done, int total) {
            progress << done;
            return done <= total;
        };
        const XlsxExportResult result = writeGridWorkbook(path, QStringLiteral("合同"), exportColumns(), rs, options);
        QVERIFY2(result.ok, qPrintable(result.error));
        // Exactly one progress call is expected, with all 40 rows done.
        QCOMPARE(progress, QList<int>{40});
        const Sheet sheet = readBack(path);
        QVERIFY(sheet.inlineStrings);
        // 41 rows: the header plus 40 contracts.
        QCOMPARE(sheet.rows.size(), 41);
        QCOMPARE(sheet.text(41, 1), QStringLiteral("0040"));
        QCOMPARE(sheet.cell(41, 4).toObject().value("v").toDouble(), 40.0);
        QCOMPARE(sheet.text(1, 3), QStringLiteral("合同名称"));

        // A cancelled export leaves no file behind.
        options.progress = [](int, int) { return false; };
        const XlsxExportResult cancelled = writeGridWorkbook(path, QStringLiteral("合同"), exportColumns(), rs, options);
        QVERIFY(cancelled.cancelled);
        // The first export already left a file at this path, so its absence shows that cancelling
        // deletes the file, not merely that nothing was written.
        QVERIFY(!QFile::exists(path));
    }

    void overlongTextIsCutWithANote()
    {
        TestSession s(QStringLiteral("sqlite"));
        // The memo holds 20000 characters of three UTF-8 bytes each. At most 10922 whole
        // characters fit within the 32767 bytes checked below, since 32767 / 3 is 10922.3.
        addContract(s.db(), 1, "HT-1", "名", 1, "2024-01-01", QString(20000, QChar(0x5408)));   // 60 000 bytes of 合
        RecordSet rs(&s.db());
        rs.open(QStringLiteral("select * from Contract"));
        DBGridEh grid;
        grid.setColumns({GridColumn(QStringLiteral("F_memo1"), QStringLiteral("内容"))});
        grid.setRecords(&rs);
        const QString path = QDir(s.home.path()).filePath(QStringLiteral("long.xlsx"));
        s.desk.fileAnswers.enqueue(path);
        // Passing false writes the file without opening it; the single message reports the cell
        // that was cut.
        ExportGridToExcel(&grid, QStringLiteral("长文本"), false);
        QVERIFY(s.desk.opened.isEmpty());   // not asked to show it
        QCOMPARE(s.messages.shown().size(), 1);
        QVERIFY(s.messages.shown().at(0).first.startsWith(QStringLiteral("有 1 个单元格的内容超过电子表格单元格的容量")));
        // The note's second value is expected to be 0, where a failed export gives 3.
        QCOMPARE(s.messages.shown().at(0).second, 0);
        const QString cut = readBack(path).text(2, 1);
        // More than 10000 characters shows the cut was not made at a byte count applied to
        // characters; fewer than 20000 shows a cut was made.
        QVERIFY(cut.size() > 10000 && cut.size() < 20000);
        QVERIFY(cut.toUtf8().size() <= 32767);
        QCOMPARE(cut, QString(cut.size(), QChar(0x5408)));   // cut between characters
    }

    // With no queued file answer the save dialog returns nothing, and the export stops without a
    // message.
    void failureSaysWhatFailedAndCancelDoesNothing()
    {
        TestSession s(QStringLiteral("sqlite"));
        addContract(s.db(), 1, "HT-1", "名", 1);
        RecordSet rs(&s.db());
        rs.open(QStringLiteral("select * from Contract"));
        DBGridEh grid;
        grid.setColumns(exportColumns());
        grid.setRecords(&rs);

        ExportGridToExcel(&grid, QStringLiteral("合同管理资料"), true);   // the save dialog cancelled
        QVERIFY(s.messages.shown().isEmpty());

        // Writing into a folder that does not exist fails. The path already ends in .xlsx, so the
        // message must quote it unchanged.
        const QString bad = QDir(s.home.path()).filePath(QStringLiteral("no/such/folder/x.xlsx"));
        s.desk.fileAnswers.enqueue(bad);
        ExportGridToExcel(&grid, QStringLiteral("合同管理资料"), true);
        QCOMPARE(s.messages.shown().size(), 1);
        QVERIFY2(s.messages.shown().at(0).first.startsWith(QStringLiteral("导出失败：")) &&
                     s.messages.shown().at(0).first.contains(bad),
                 qPrintable(s.messages.shown().at(0).first));
        // A failed export gives a message whose second value is 3.
        QCOMPARE(s.messages.shown().at(0).second, 3);
        QVERIFY(s.desk.opened.isEmpty());
    }

    // Converts display formats to spreadsheet formats. A leading comma means grouping (#,##0), and
    // a trailing point means a whole number. Sections split at ; are converted one by one. Bare
    // text is quoted, text already in quotes is kept, and a blank format gives General.
    void numberFormats_data()
    {
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("excel");
        QTest::newRow("money") << ",0.00" << "#,##0.00";
        QTest::newRow("optional decimals") << ",0.00##" << "#,##0.00##";
        QTest::newRow("no grouping") << "0.##" << "0.##";
        QTest::newRow("whole") << ",0." << "#,##0";
        QTest::newRow("plain") << "0" << "0";
        QTest::newRow("sections") << ",0.00##;-,0.00##" << "#,##0.00##;-#,##0.00##";
        QTest::newRow("text") << "0.00元" << "0.00\"元\"";
        QTest::newRow("quoted") << "\"¥\",0.00" << "\"¥\"#,##0.00";
        QTest::newRow("none") << "  " << "General";
    }
    void numberFormats()
    {
        QFETCH(QString, display);
        QFETCH(QString, excel);
        QCOMPARE(excelNumberFormat(display), excel);
    }

    // Each of / : [ ] * ? and backslash becomes one underscore, so the 11-character title stays 11
    // long. A longer title is cut to 31 characters, and a blank title falls back to Sheet1.
    void sheetNames_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << "合同收付款记录统计列表" << "合同收付款记录统计列表";
        QTest::newRow("forbidden") << "a/b:c[d]*?\\" << "a_b_c_d____";
        QTest::newRow("long") << QString(40, QLatin1Char('x')) << QString(31, QLatin1Char('x'));
        QTest::newRow("empty") << " " << "Sheet1";
    }
    void sheetNames()
    {
        QFETCH(QString, title);
        QFETCH(QString, name);
        QCOMPARE(excelSheetName(title), name);
    }
};

QTEST_MAIN(TestExport)
#include "tst_export.moc"
