// The contract statistics chart: what opening shows, each trigger computing again, the
// pie and the list agreeing, an empty period keeping the last pie, printing.
#include "tests/stats/StatFixtures.h"
#include "app/widgets/CheckDateEdit.h"
#include "app/PubUnit.h"
#include "app/grid/DBGridEh.h"
#include "app/report/uFrmReportPreview.h"
#include "app/widgets/RadioGroup.h"
#include "platform/db/RecordSet.h"
#include "stats/uFrmCltStatCx.h"
#include "tests/support/TestSupport.h"

#include <QChart>
#include <QChartView>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPieSeries>
#include <QPieSlice>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

using namespace StatFixtures;

namespace {

QStringList sliceTexts(const QPieSeries* series)
{
    QStringList out;
    for (const QPieSlice* s : series->slices()) out << s->label() + QLatin1Char('=') + QString::number(s->value());
    out.sort();
    return out;
}

// Both dates unticked: the whole register.
void everyDate(TfrmCltStatCx& form)
{
    form.dtpfromDate->setChecked(false);
    form.dtptoDate->setChecked(false);
}

}  // namespace

class TestStatChart : public QObject {
    Q_OBJECT
private slots:
    void opensWithoutComputing()
    {
        TestSession s(QStringLiteral("sqlite"));
        seedLists(s.db());
        TfrmCltStatCx form;
        form.FormShow();
        const QDate today = QDate::currentDate();
        QCOMPARE(form.windowTitle(), QStringLiteral("合同统计分析图表"));
        QCOMPARE(form.lblTitle->text(), QStringLiteral("合同档案统计分析图表"));
        QVERIFY(form.dtpfromDate->isChecked() && form.dtptoDate->isChecked());
        QCOMPARE(form.dtpfromDate->date(), QDate(today.year(), today.month(), 1));
        QCOMPARE(form.dtptoDate->date(), today);
        QCOMPARE(form.ListBox1->currentRow(), 0);
        QCOMPARE(form.ListBox1->count(), 4);
        QCOMPARE(form.ListBox1->item(2)->text(), QStringLiteral("部    门"));
        QCOMPARE(form.PageControl1->tabText(0), QStringLiteral(" 图解显示 "));
        QCOMPARE(form.PageControl1->tabText(1), QStringLiteral(" 列表显示 "));
        QVERIFY(!form.QryStat->isOpen());
        QCOMPARE(form.Series1->count(), 0);
        QVERIFY(form.DBChart1->chart()->title().isEmpty());
        QCOMPARE(form.StatusPanels[3]->text(), PublisherText + QStringLiteral(" "));
    }

    // Every contract counted once; a slice per group naming its share; the list's footer
    // sums are the totals; the first column is titled by the grouping.
    void countsEveryContractOnce_data() { addEngineRows(); }
    void countsEveryContractOnce()
    {
        QFETCH(QString, engine);
        TestSession s(engine);
        seedLists(s.db());
        TfrmCltStatCx form;
        form.FormShow();
        everyDate(form);
        form.btnCXClick();
        QCOMPARE(form.StatusPanels[2]->text(), QStringLiteral("记录总数：4"));
        QCOMPARE(form.DBChart1->chart()->title(), QStringLiteral("合同类型/合同档案统计分析直方图"));
        QCOMPARE(sliceTexts(form.Series1),
                 (QStringList{"\\\\工程  25.0%=1", "\\\\工程\\施工  25.0%=1", "\\\\工程队  25.0%=1", "\\\\服务  25.0%=1"}));
        QVERIFY(form.Series1->slices().first()->isLabelVisible());
        QCOMPARE(form.DBGridEh1->gridColumn(0).title, QStringLiteral("合同类型"));
        QCOMPARE(form.DBGridEh1->footerText(0), QStringLiteral("合    计"));
        QCOMPARE(form.DBGridEh1->footerText(1), QStringLiteral("4"));
        QCOMPARE(form.DBGridEh1->footerText(2), QStringLiteral("21,500.00"));

        // A click on another grouping computes again.
        QListWidgetItem* salespeople = form.ListBox1->item(1);
        QTest::mouseClick(form.ListBox1->viewport(), Qt::LeftButton, {},
                          form.ListBox1->visualItemRect(salespeople).center());
        QCOMPARE(form.ListBox1->currentRow(), 1);
        QCOMPARE(form.DBChart1->chart()->title(), QStringLiteral("业 务 员/合同档案统计分析直方图"));
        QCOMPARE(sliceTexts(form.Series1), (QStringList{"张伟  50.0%=2", "李娜  25.0%=1", "王芳  25.0%=1"}));
        QCOMPARE(form.DBGridEh1->gridColumn(0).title, QStringLiteral("业 务 员"));

        // "付  款": payable contracts only, the footer sums those shown.
        form.RadioGroup1->item(2)->click();
        QCOMPARE(sliceTexts(form.Series1), (QStringList{"张伟  50.0%=1", "王芳  50.0%=1"}));
        QCOMPARE(form.DBGridEh1->footerText(1), QStringLiteral("2"));
        QCOMPARE(form.DBGridEh1->footerText(2), QStringLiteral("11,000.00"));
        QCOMPARE(form.StatusPanels[2]->text(), QStringLiteral("记录总数：2"));
        QVERIFY(s.messages.shown().isEmpty());
    }

    // A period without contracts: the list empties and counts 0, the pie stays.
    void emptyPeriodKeepsThePie()
    {
        TestSession s(QStringLiteral("sqlite"));
        seedLists(s.db());
        TfrmCltStatCx form;
        form.FormShow();
        everyDate(form);
        form.RunStatistics();
        const QStringList pie = sliceTexts(form.Series1);
        form.dtpfromDate->setChecked(true);
        form.dtpfromDate->setDate(QDate(2030, 1, 1));
        QTRY_COMPARE(form.StatusPanels[2]->text(), QStringLiteral("记录总数：0"));   // after the typing pause
        QVERIFY(form.QryStat->isOpen() && form.QryStat->isEmpty());
        QCOMPARE(sliceTexts(form.Series1), pie);
        // Another grouping (by the keys) computes at once, over no contracts either.
        form.ListBox1->setCurrentRow(3);
        QCOMPARE(form.DBGridEh1->gridColumn(0).title, QStringLiteral("合同状态"));
        QCOMPARE(form.DBChart1->chart()->title(), QStringLiteral("合同类型/合同档案统计分析直方图"));
        QCOMPARE(sliceTexts(form.Series1), pie);
        // Nothing to print from the template.
        int opened = 0;
        DialogScript none([&](QDialog*) { ++opened; return 0; });
        form.Button1Click();
        QCOMPARE(opened, 0);
    }

    // An operator limited to his own contracts sees only their groups.
    void ownContractsOnly()
    {
        TestSession s(QStringLiteral("sqlite"), QStringLiteral("张伟"), 1);
        seedLists(s.db());
        TfrmCltStatCx form;
        form.FormShow();
        everyDate(form);
        form.ListBox1->setCurrentRow(3);
        QCOMPARE(sliceTexts(form.Series1), QStringList{"执行中  100.0%=2"});
    }

    // A failing statement is reported; the pie stays as it was.
    void failureKeepsThePie()
    {
        TestSession s(QStringLiteral("sqlite"));
        seedLists(s.db());
        TfrmCltStatCx form;
        form.FormShow();
        everyDate(form);
        form.RunStatistics();
        const QStringList pie = sliceTexts(form.Series1);
        s.db().execute(QStringLiteral("alter table Contract rename to Contract_gone"));
        form.RunStatistics();
        QCOMPARE(s.messages.texts(), QStringList{"打开操作失败，请检查数据连接... "});
        QCOMPARE(s.messages.shown().first().second, 3);
        QCOMPARE(sliceTexts(form.Series1), pie);
        QCOMPARE(form.StatusPanels[2]->text(), QStringLiteral("记录总数：0"));
    }

    // 打印 on the chart tab previews the pie on a page, on the list tab the grid; the
    // second 打印 fills the template with the chart's title and the grouping.
    void printing()
    {
        TestSession s(QStringLiteral("sqlite"));
        seedLists(s.db());
        TfrmCltStatCx form;
        form.resize(900, 600);
        form.FormShow();
        everyDate(form);
        form.RunStatistics();

        QStringList opened;
        QString html;
        bool exported = false;
        const QString pdf = s.home.file(QStringLiteral("chart.pdf"));
        DialogScript script([&](QDialog* d) {
            opened << d->metaObject()->className() + QLatin1Char(':') + d->windowTitle();
            if (auto* preview = qobject_cast<TfrmReportPreview*>(d)) {
                html = preview->html;
                if (opened.size() == 1) {
                    exported = preview->ExportPdf(pdf);
                }
            }
            return 0;
        });
        form.PageControl1->setCurrentIndex(0);
        form.btnDYClick();
        QVERIFY(exported);
        QFile written(pdf);
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QByteArray bytes = written.readAll();
        QVERIFY(bytes.startsWith("%PDF"));
        QCOMPARE(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r\n"), 1);
        form.PageControl1->setCurrentIndex(1);
        form.btnDYClick();
        form.Button1Click();
        QCOMPARE(opened.size(), 3);
        QVERIFY(opened.at(0).startsWith(QStringLiteral("TfrmReportPreview:")));
        QVERIFY(opened.at(1).contains(QStringLiteral("合同档案统计分析图表")));
        QVERIFY(html.contains(QStringLiteral("合同类型/合同档案统计分析直方图")));
        QVERIFY(html.contains(QStringLiteral("<th width=\"44%\">合同类型</th>")));
        QVERIFY(html.contains(QStringLiteral("\\\\工程队")));
        QVERIFY(s.messages.shown().isEmpty());
    }
};

QTEST_MAIN(TestStatChart)
#include "tst_statchart.moc"
