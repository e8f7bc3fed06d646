// Printing a grid as it is shown.
#include "app/grid/DBGridEh.h"
#include "app/report/GridPrint.h"
#include "app/report/Reports.h"
#include "app/report/uFrmReportPreview.h"
#include "platform/db/RecordSet.h"
#include "tests/report/ReportFixtures.h"
#include "tests/support/TestSupport.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QTest>

namespace {

// Four columns, of which the print keeps three: the hidden F_type is dropped. The code column
// carries a fixed footer text, and the amount has both the ,0.00 format and a sum footer.
QList<GridColumn> printColumns()
{
    GridColumn code(QStringLiteral("F_code"), QStringLiteral("合同编号"), 100);
    code.footerKind = FooterKind::Static;
    code.footerText = QStringLiteral("合  计");
    GridColumn hidden(QStringLiteral("F_type"), QStringLiteral("类型"), 80);
    hidden.visible = false;
    GridColumn amount(QStringLiteral("F_totalPrice"), QStringLiteral("合同金额"), 100);
    amount.displayFormat = QStringLiteral(",0.00");
    amount.footerKind = FooterKind::Sum;
    return {code, hidden, GridColumn(QStringLiteral("F_memo1"), QStringLiteral("合同主要内容"), 200), amount};
}

// Prints the job to a PDF at high resolution on the default report page and returns what
// GridPrintJob::print returns, which the tests compare as a page count.
int pdfPages(const GridPrintJob& job, const QString& path)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageLayout(defaultReportPage());
    return job.print(&printer);
}

}  // namespace

class TestPrintGrid : public QObject {
    Q_OBJECT
private slots:
    void printShowsTheVisibleColumnsAsFormatted()
    {
        TestSession s(QStringLiteral("sqlite"));
        addContract(s.db(), 1, "HT-001", "甲", 1234.5, "2024-01-01", "主要内容");
        addContract(s.db(), 2, "HT-002", "乙", 10, "2024-01-01");
        RecordSet rs(&s.db());
        rs.open(QStringLiteral("select * from Contract order by F_code"));
        DBGridEh grid;
        grid.setColumns(printColumns());
        grid.setRecords(&rs);

        // After the title come the fit mode (1 keeps rows to one line, 0 lets them wrap), the
        // footer-right text, where date gives the print date, and the header-left text, which a
        // blank value leaves empty.
        GridPrintJob job(&grid, QStringLiteral("合同状态设置"), 1, QStringLiteral("date"), QStringLiteral("  "));
        // The title sits between two empty lines.
        QCOMPARE(job.titleLines(), (QStringList{QString(), QStringLiteral("合同状态设置"), QString()}));
        QCOMPARE(job.decor().footerRight,
                 QStringLiteral("打印日期：") + QDate::currentDate().toString(QStringLiteral("yyyy年MM月dd日")));
        QCOMPARE(job.decor().headerLeft, QString());
        // Three rather than four, because the hidden column is left out; the memo moves to index 1
        // and the amount to index 2.
        QCOMPARE(job.columns().size(), 3);
        QCOMPARE(job.columns().at(1).title, QStringLiteral("合同主要内容"));
        // Row 0 is HT-001 because the query orders by F_code.
        QCOMPARE(job.cellText(0, 2), QStringLiteral("1,234.50"));
        QCOMPARE(job.footerText(0), QStringLiteral("合  计"));
        // The sum footer is 1234.5 + 10 = 1244.5, printed in the column's format.
        QCOMPARE(job.footerText(2), QStringLiteral("1,244.50"));
        QVERIFY(!job.wrapsRows());

        GridPrintJob other(&grid, QStringLiteral("合同档案统计分析图表"), 0, QStringLiteral("第一组"), QStringLiteral("示范公司"));
        QCOMPARE(other.decor().footerRight, QStringLiteral("第一组"));
        QCOMPARE(other.decor().headerLeft, QStringLiteral("示范公司"));
        QVERIFY(other.wrapsRows());
        // In fit mode 0, two short rows still fit on one page.
        QCOMPARE(pdfPages(other, QDir(s.home.path()).filePath(QStringLiteral("g.pdf"))), 1);
    }

    void rowsGrowToTheirTextOnlyInFitModeZero()
    {
        TestSession s(QStringLiteral("sqlite"));
        // 300 characters in a column 200 wide take many lines once rows may wrap.
        const QString longText = QString(300, QChar(0x5185));   // a memo of many lines in its column
        for (int i = 1; i <= 25; ++i) addContract(s.db(), i, QStringLiteral("HT-%1").arg(i), "名", i, "2024-01-01", longText);
        RecordSet rs(&s.db());
        rs.open(QStringLiteral("select * from Contract order by F_cltID"));
        DBGridEh grid;
        grid.setColumns(printColumns());
        grid.setRecords(&rs);
        const int oneLine = pdfPages(GridPrintJob(&grid, QStringLiteral("t"), 1, {}, {}),
                                     QDir(s.home.path()).filePath(QStringLiteral("a.pdf")));
        const int wrapped = pdfPages(GridPrintJob(&grid, QStringLiteral("t"), 0, {}, {}),
                                     QDir(s.home.path()).filePath(QStringLiteral("b.pdf")));
        // Clipped to one line, the 25 rows fit one page; wrapped, the same rows need more than
        // three.
        QCOMPARE(oneLine, 1);
        QVERIFY2(wrapped > 3, qPrintable(QString::number(wrapped)));
    }

    void printGridOpensThePreview()
    {
        TestSession s(QStringLiteral("sqlite"));
        for (int i = 1; i <= 150; ++i) addContract(s.db(), i, QStringLiteral("HT-%1").arg(i), "名", i);
        RecordSet rs(&s.db());
        rs.open(QStringLiteral("select * from Contract order by F_cltID"));
        DBGridEh grid;
        grid.setColumns(printColumns());
        grid.setRecords(&rs);
        QString title;
        bool exported = false;
        const QString pdf = QDir(s.home.path()).filePath(QStringLiteral("grid.pdf"));
        // The script receives the preview dialog instead of it being shown, records its title,
        // exports its pages to PDF and accepts it.
        DialogScript look([&](QDialog* d) {
            auto* p = qobject_cast<TfrmReportPreview*>(d);
            title = p->windowTitle();
            exported = p->ExportPdf(pdf);
            return int(QDialog::Accepted);
        });
        PrintGrid(&grid, QStringLiteral("合同档案统计分析图表"), 1, QStringLiteral("date"), QString());
        // The preview's title is a fixed prefix followed by the report title.
        QCOMPARE(title, QStringLiteral("打印预览 - 合同档案统计分析图表"));
        QVERIFY(exported);
        // A file over 1000 bytes rules out an empty or failed PDF.
        QVERIFY(QFile(pdf).size() > 1000);
    }
};

QTEST_MAIN(TestPrintGrid)
#include "tst_printgrid.moc"
