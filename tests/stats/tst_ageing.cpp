// The ageing of open money lines: the buckets at their edges (due today, 30, 31, 60, 61,
// 90, 91 days ago), lines received in part, in full or over, lines without a due date or
// a contract; per contract and per client with the filters and the data scope; the
// window with its chart, print and export, and the command's right on an older database.
#include "app/DatabaseUpgrade.h"
#include "app/grid/DBGridEh.h"
#include "app/PubUnit.h"
#include "app/report/uFrmReportPreview.h"
#include "app/widgets/RadioGroup.h"
#include "platform/db/DateText.h"
#include "platform/db/RecordSet.h"
#include "stats/AgeingQuery.h"
#include "stats/StatFilterPanel.h"
#include "stats/StatListQuery.h"
#include "stats/StatLists.h"
#include "stats/StatWindows.h"
#include "stats/uFrmZLfxTJ.h"
#include "tests/support/TestSupport.h"

#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QFileInfo>
#include <QLabel>
#include <QRadioButton>
#include <QTest>
#include <algorithm>
#include <optional>

namespace {

const QDate kToday(2025, 6, 30);

void addContract(Database& db, int cltId, const QString& code, const QString& client1, const QString& client2,
                 int direction, int archived, const QString& emp)
{
    db.execute(SqlBuilder(QStringLiteral("insert into Contract (F_cltID,F_code,F_name,F_empName,F_client1,F_client2,"
                                         "F_SFflag,F_GDflag,F_totalPrice,F_priceUnit) values (?,?,?,?,?,?,?,?,?,?)"),
                          cltId, code, QStringLiteral("合同") + code, emp, client1, client2, direction, archived, 0.0,
                          QStringLiteral("人民币")));
}

// A line due the given number of days before today (none: no due date).
void addLine(Database& db, int cltId, double due, double received, std::optional<int> daysAgo, const QDate& today)
{
    const QString dueDate = daysAgo ? DateText::of(today.addDays(-*daysAgo)) : DateText::kUnsetDate;
    db.execute(SqlBuilder(QStringLiteral("insert into t_SKrec (F_cltID,F_date,F_YSprice,F_YSdate,F_SKprice,F_SKdate,"
                                         "F_KPprice,F_operName) values (?,?,?,?,?,?,?,?)"),
                          cltId, DateText::of(today), due, dueDate, received, DateText::kUnsetDate, 0.0,
                          QStringLiteral("admin")));
}

// Receivable of 甲一, archived A-03 of 甲二, payable P-01 to 乙一, and a line
// of a contract that is gone.
void seed(Database& db, const QDate& today)
{
    addContract(db, 1, QStringLiteral("A-01"), QStringLiteral("甲一"), QStringLiteral("本公司"), 1, 0, QStringLiteral("张伟"));
    addContract(db, 2, QStringLiteral("A-02"), QStringLiteral("甲一"), QStringLiteral("本公司"), 1, 0, QStringLiteral("王芳"));
    addContract(db, 3, QStringLiteral("A-03"), QStringLiteral("甲二"), QStringLiteral("本公司"), 1, 1, QStringLiteral("张伟"));
    addContract(db, 4, QStringLiteral("P-01"), QStringLiteral("本公司"), QStringLiteral("乙一"), -1, 0, QStringLiteral("张伟"));
    addLine(db, 1, 100, 0, 0, today);       // due today: not yet due
    addLine(db, 1, 200, 0, 30, today);      // 1-30
    addLine(db, 1, 400, 0, 31, today);      // 31-60
    addLine(db, 1, 800, 0, 90, today);      // 61-90
    addLine(db, 1, 1600, 0, 91, today);     // over 90
    addLine(db, 1, 1000, 250, 1, today);    // received in part: 750 in 1-30
    addLine(db, 1, 50, 50, 100, today);     // received in full
    addLine(db, 1, 70, 100, 100, today);    // received over: nothing open, nothing taken off
    addLine(db, 1, 30, 0, std::nullopt, today);   // no due date: not yet due
    addLine(db, 1, 0, 500, 5, today);       // a receipt on a line of its own
    addLine(db, 2, 5, 0, -1, today);        // due tomorrow
    addLine(db, 2, 7, 0, 60, today);        // 31-60
    addLine(db, 2, 9, 0, 61, today);        // 61-90
    addLine(db, 3, 11, 0, 5, today);
    addLine(db, 4, 300, 0, 45, today);
    addLine(db, 99, 999, 0, 45, today);     // its contract is gone
}

// Rows as "code|client|count|unit|direction|buckets...|open", amounts in cents.
QStringList rows(Database& db, const SqlBuilder& statement)
{
    RecordSet rs(&db);
    rs.open(statement);
    QStringList out;
    for (int r = 0; r < rs.rowCount(); ++r) {
        QStringList cells;
        for (const char* f : {"F_HTcode", "F_client", "F_count", "F_priceUnit", "F_OperFlag"})
            cells << DateText::asText(rs.value(r, rs.fieldIndex(QLatin1String(f))));
        for (const QString& f : AgeingQuery::bucketFields() + QStringList{QStringLiteral("F_open")})
            cells << QString::number(rs.number(r, rs.fieldIndex(f)), 'f', 2);
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

StatListFilter filterOf(int view, int direction = 0, int archive = 0)
{
    StatListFilter f;
    f.today = kToday;
    f.choices.insert(QStringLiteral("RadioGroup1"), direction);
    f.choices.insert(QStringLiteral("RadioGroup2"), archive);
    f.choices.insert(QStringLiteral("RadioGroup3"), view);
    return f;
}

const QString kA01 = QStringLiteral("A-01|甲一|1|人民币|1|130.00|950.00|400.00|800.00|1600.00|3880.00");
const QString kA02 = QStringLiteral("A-02|甲一|1|人民币|1|5.00|0.00|7.00|9.00|0.00|21.00");
const QString kA03 = QStringLiteral("A-03|甲二|1|人民币|1|0.00|11.00|0.00|0.00|0.00|11.00");
const QString kP01 = QStringLiteral("P-01|乙一|1|人民币|-1|0.00|0.00|300.00|0.00|0.00|300.00");

}  // namespace

class TestAgeing : public QObject {
    Q_OBJECT
private slots:
    void buckets_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("oper");
        QTest::addColumn<int>("scope");
        QTest::addColumn<int>("view");
        QTest::addColumn<int>("direction");
        QTest::addColumn<int>("archive");
        QTest::addColumn<QStringList>("expected");
        for (const QString& e : testEngines()) {
            auto row = [&](const char* name) -> QTestData& {
                return QTest::newRow(qPrintable(e + QStringLiteral(": ") + QString::fromUtf8(name))) << e;
            };
            row("per contract, every edge") << "admin" << 0 << 0 << 0 << 0 << QStringList{kA01, kA02, kA03, kP01};
            row("receivables not archived") << "admin" << 0 << 0 << 1 << 1 << QStringList{kA01, kA02};
            row("payables: party B") << "admin" << 0 << 0 << 2 << 0 << QStringList{kP01};
            row("the operator's own contracts") << "王芳" << 1 << 0 << 0 << 0 << QStringList{kA02};
            row("per client") << "admin" << 0 << 1 << 0 << 0
                              << QStringList{"|乙一|1|人民币|-1|0.00|0.00|300.00|0.00|0.00|300.00",
                                             "|甲一|2|人民币|1|135.00|950.00|407.00|809.00|1600.00|3901.00",
                                             "|甲二|1|人民币|1|0.00|11.00|0.00|0.00|0.00|11.00"};
        }
    }
    void buckets()
    {
        QFETCH(QString, engine);
        QFETCH(QString, oper);
        QFETCH(int, scope);
        QFETCH(int, view);
        QFETCH(int, direction);
        QFETCH(int, archive);
        QFETCH(QStringList, expected);
        TestSession s(engine, oper, scope);
        seed(s.db(), kToday);
        QStringList got = rows(s.db(), StatListQuery::listStatement(StatLists::ageing(), filterOf(view, direction, archive)));
        // Clients are ordered by the engine's collation.
        if (view == 1) {
            std::sort(got.begin(), got.end());
            std::sort(expected.begin(), expected.end());
        }
        QCOMPARE(got, expected);
    }

    // The window: 查询 per contract, then per client without the contract's columns; the
    // chart shows the receivable and payable buckets of the rows listed; print and export.
    void window()
    {
        TestSession s(QStringLiteral("sqlite"));
        const QDate today = QDate::currentDate();
        seed(s.db(), today);
        SysCode = QStringLiteral("测试单位");
        TfrmZLfxTJ form;
        form.FormShow();
        QCOMPARE(form.windowTitle(), QStringLiteral("账龄分析"));
        QCOMPARE(form.DBGridEh1->columns(), StatLists::ageing().columns);
        form.tbQueryClick();
        QCOMPARE(form.QryTable->rowCount(), 4);
        QCOMPARE(form.StatusPanels[2]->text(), QStringLiteral("记录数/4"));
        QCOMPARE(form.DBGridEh1->footerText(form.DBGridEh1->columnPosition(QStringLiteral("F_open"))),
                 QStringLiteral("4,212.00"));
        QCOMPARE(form.bucketTotals(1), (QList<double>{135, 961, 407, 809, 1600}));
        QCOMPARE(form.bucketTotals(-1), (QList<double>{0, 0, 300, 0, 0}));
        auto* series = qobject_cast<QBarSeries*>(form.DBChart1->chart()->series().value(0));
        QVERIFY(series);
        QCOMPARE(series->count(), 2);
        QCOMPARE(series->barSets().at(1)->label(), QStringLiteral("应付"));
        QCOMPARE(series->barSets().at(0)->at(1), 961.0);

        form.filters()->radioGroup(QStringLiteral("RadioGroup3"))->item(1)->click();
        form.filters()->radioGroup(QStringLiteral("RadioGroup1"))->item(1)->click();
        form.tbQueryClick();
        QCOMPARE(form.QryTable->rowCount(), 2);
        QVERIFY(form.DBGridEh1->isColumnHidden(form.DBGridEh1->logicalColumn(
            form.DBGridEh1->columnPosition(QStringLiteral("F_HTcode")))));
        series = qobject_cast<QBarSeries*>(form.DBChart1->chart()->series().value(0));
        QCOMPARE(series->count(), 1);   // nothing payable listed

        QString html;
        DialogScript script([&](QDialog* d) {
            if (auto* preview = qobject_cast<TfrmReportPreview*>(d)) html = preview->html;
            return int(QDialog::Rejected);
        });
        form.tbPrintClick();
        SysCode.clear();
        QVERIFY(html.contains(QStringLiteral("账龄分析")) && html.contains(QStringLiteral("测试单位")));
        QVERIFY(html.contains(QStringLiteral("甲一")));
        const QString xlsx = s.home.file(QStringLiteral("ageing.xlsx"));
        s.desk.fileAnswers.enqueue(xlsx);
        form.tbExportClick();
        QVERIFY(QFileInfo(xlsx).size() > 0);
        QVERIFY(s.desk.proposed.value(0).endsWith(QStringLiteral("账龄分析.xlsx")));
        QVERIFY(s.messages.shown().isEmpty());
    }

    // An older database gains the command's right at start-up, once; the installer ships
    // it with the others.
    void rightAddedToAnOlderDatabase_data() { addEngineRows(); }
    void rightAddedToAnOlderDatabase()
    {
        QFETCH(QString, engine);
        TestDatabase db(engine);
        auto count = [&] {
            return db->scalar(QStringLiteral("select count(*) from Limits where F_code = '409'")).toInt();
        };
        QCOMPARE(count(), 1);
        db->execute(QStringLiteral("delete from Limits where F_code = '409'"));
        DatabaseUpgrade::run(db.db());
        DatabaseUpgrade::run(db.db());
        QCOMPARE(count(), 1);
        QCOMPARE(db->scalar(QStringLiteral("select F_name from Limits where F_code = '409'")).toString(),
                 QStringLiteral("统计-账龄分析"));
    }
};

QTEST_MAIN(TestAgeing)
#include "tst_ageing.moc"
