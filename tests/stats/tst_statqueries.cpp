// The statements of the statistics: each detail list over its filters, the receipt
// summaries against the scratch-table sequence they replace, the chart's groupings.
#include "tests/stats/ScratchSummary.h"
#include "tests/stats/StatFixtures.h"
#include "platform/db/DateText.h"
#include "platform/db/RecordSet.h"
#include "stats/ChartQuery.h"
#include "stats/ReceiptSummary.h"
#include "stats/StatListQuery.h"
#include "stats/StatLists.h"
#include "tests/support/TestSupport.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

using namespace StatFixtures;

namespace {

// A filter from "key=value" items: from, to, approvedFrom, approvedTo, year, picked
// (the type path last picked), a radio group's name with its item, any other name a
// text box with its text.
StatListFilter filterOf(const QStringList& items)
{
    // Each item splits at its first '=': the key is before it and the value is everything after,
    // so a value may itself contain '='. Text values keep their spaces, so "cbbDept= 工程部 " stores
    // " 工程部 ". Every value is also parsed as an ISO date, but only the four date keys use that
    // result.
    StatListFilter f;
    for (const QString& item : items) {
        const QString key = item.section(QLatin1Char('='), 0, 0);
        const QString value = item.section(QLatin1Char('='), 1);
        const QDate date = QDate::fromString(value, Qt::ISODate);
        if (key == QLatin1String("from")) f.from = date;
        else if (key == QLatin1String("to")) f.to = date;
        else if (key == QLatin1String("approvedFrom")) f.approvedFrom = date;
        else if (key == QLatin1String("approvedTo")) f.approvedTo = date;
        else if (key == QLatin1String("year")) f.year = value.toInt();
        else if (key == QLatin1String("picked")) f.pickedType = value;
        else if (key.startsWith(QLatin1String("RadioGroup"))) f.choices.insert(key, value.toInt());
        else f.texts.insert(key, value);
    }
    // Keys starting with RadioGroup go into choices as integers, and every other key is treated as
    // a text box. An item without '=' becomes a text entry with an empty value.
    return f;
}

// Opens a RecordSet over the statement and returns one column as text, row by row in result order.
QStringList column(Database& db, const SqlBuilder& statement, const QString& field)
{
    RecordSet rs(&db);
    rs.open(statement);
    QStringList out;
    const int c = rs.fieldIndex(field);
    for (int r = 0; r < rs.rowCount(); ++r) out << DateText::asText(rs.value(r, c));
    return out;
}

// A summary row as comparable text: the flags as integers, amounts rounded to cents
// (sums may be added up in another order), null apart from empty and zero.
const QStringList kSummaryColumns = {"F_HTcode",  "F_HTname",  "F_EmpName", "F_dept",     "F_client1",
                                     "F_client2", "F_priceUnit", "F_flag",  "F_OperFlag", "F_totalPrice",
                                     "F_SKprice", "F_wSKprice", "F_KPprice", "F_wKPprice"};

// Turns each result row into one '|'-joined string. Indices 0 to 6 are taken as text, 7 and 8 (the
// flags) as integers, and 9 to 13 (the amounts) with two decimals. Any null becomes "∅", so null
// stays distinct from "" and from 0.00. For example, S-04 reads
// "…|美元|1|1|700.00|0.00|700.00|0.00|700.00".
QStringList summaryRows(Database& db, const SqlBuilder& statement)
{
    QStringList rows;
    QSqlQuery q = db.exec(statement);
    while (q.next()) {
        QStringList cells;
        for (int i = 0; i < kSummaryColumns.size(); ++i) {
            const QVariant v = q.value(q.record().indexOf(kSummaryColumns.at(i)));
            if (v.isNull()) cells << QStringLiteral("∅");
            else if (i >= 9) cells << QString::number(v.toDouble(), 'f', 2);
            else if (i >= 7) cells << QString::number(v.toInt());
            else cells << v.toString();
        }
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

// The row of a summary whose first columns read so.
QString rowStarting(const QStringList& rows, const QString& start)
{
    for (const QString& r : rows)
        if (r.startsWith(start)) return r;
    return {};
}

// Sorts a copy taken by value, so two lists can be compared without regard to order.
QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

}  // namespace

class TestStatQueries : public QObject {
    Q_OBJECT
private slots:
    // Year wins over from: with year 2026 the line spans the whole of 2026 even though from is
    // set. Without year, from is the start and the open end reads 当前日期. Without from, the start
    // reads 启用系统.
    void changeListDateLine()
    {
        StatListFilter f;
        f.year = 2026;
        f.from = QDate(2020, 5, 6);
        QCOMPARE(StatListQuery::periodTitle(f), QStringLiteral("日    期：自 2026年01月01日 至 2026年12月31日"));
        f.year.reset();
        QCOMPARE(StatListQuery::periodTitle(f), QStringLiteral("日    期：自 2020年05月06日 至 当前日期"));
        f.from.reset();
        f.to = QDate(2021, 1, 2);
        QCOMPARE(StatListQuery::periodTitle(f), QStringLiteral("日    期：自 启用系统 至 2021年01月02日"));
    }

    // Each detail list over its filter pieces: alone, a few together, the data scopes.
    // ids are the rows' marks, in list order where "ordered".
    void detailLists_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<int>("list");   // 0 receipts, 1 execution, 2 reminders, 3 changes
        QTest::addColumn<int>("scope");
        QTest::addColumn<QString>("oper");
        QTest::addColumn<QStringList>("filter");
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<bool>("ordered");
        // This item chooses "this year" for the change list, as the window's item 0 does.
        const QString year = QStringLiteral("year=") + QString::number(kYear);
        struct Row {
            const char* name;
            int list, scope;
            const char* oper;
            QStringList filter, ids;
            bool ordered;
        };
        // Each row gives the list, the scope (0 everyone, 1 own contracts, 2 departments), the
        // operator, the filter items, and the expected marks in order when ordered is true.
        const QList<Row> rows = {
            // Receipts: ordered by contract code and line date; the gone contract's line
            // has no code and is checked apart.
            {"receipts, nothing set", 0, 0, "", {}, {"R1", "R2", "R3", "R4", "R5"}, true},
            {"receipts, name with %", 0, 0, "", {"edtname=100%"}, {"R3"}, false},
            {"receipts, name with _", 0, 0, "", {"edtname=_"}, {"R4"}, false},
            {"receipts, code is a beginning", 0, 0, "", {"edtcode=HT"}, {"R1", "R2", "R3", "R4"}, false},
            {"receipts, code inside", 0, 0, "", {"edtcode=T-0"}, {}, false},
            {"receipts, picked type and below", 0, 0, "", {"cbeType=\\\\工程", "picked=\\\\工程"}, {"R1", "R2", "R5"},
             false},
            {"receipts, typed type", 0, 0, "", {"cbeType=\\\\工程"}, {"R1", "R2", "R3", "R5"}, false},
            {"receipts, salesperson", 0, 0, "", {"cbbempname=张"}, {"R1", "R2", "R4"}, false},
            {"receipts, department", 0, 0, "", {"cbbDept= 工程部 "}, {"R3", "R4"}, false},
            {"receipts, state inside", 0, 0, "", {"cbbStatus=执行"}, {"R1", "R2", "R4", "R5"}, false},
            {"receipts, party A", 0, 0, "", {"cbeClient1=甲"}, {"R1", "R2", "R3", "R5"}, false},
            {"receipts, party B", 0, 0, "", {"cbeClient2=乙"}, {"R1", "R2", "R4", "R5"}, false},
            {"receipts, receivable", 0, 0, "", {"RadioGroup1=1"}, {"R1", "R2", "R5"}, false},
            {"receipts, payable", 0, 0, "", {"RadioGroup1=2"}, {"R3", "R4"}, false},
            {"receipts, not archived", 0, 0, "", {"RadioGroup2=1"}, {"R1", "R2", "R4", "R6"}, false},
            {"receipts, payable and archived", 0, 0, "", {"RadioGroup1=2", "RadioGroup2=2"}, {"R3"}, false},
            {"receipts, from date", 0, 0, "", {"from=2024-05-20"}, {"R3", "R4", "R5", "R6"}, false},
            {"receipts, to date only, inclusive", 0, 0, "", {"to=2024-04-01"}, {"R1", "R2"}, false},
            {"receipts, dates and party", 0, 0, "", {"from=2024-04-01", "to=2025-01-31", "cbeClient1=甲"}, {"R2", "R3"},
             false},
            {"receipts, own contracts", 0, 1, "张伟", {}, {"R1", "R2", "R4"}, true},
            {"receipts, own contracts, other's name", 0, 1, "张伟", {"edtname=北京分部"}, {}, false},
            {"receipts, departments", 0, 2, "x", {}, {"R3", "R4"}, true},
            // Execution: its own salesperson and remark, ordered by date.
            {"execution, nothing set", 1, 0, "", {}, {"Z1", "Z2", "Z3"}, true},
            {"execution, record's salesperson", 1, 0, "", {"cbbempname=张"}, {"Z2"}, false},
            {"execution, remark with _", 1, 0, "", {"edtMemo1=_"}, {"Z2"}, false},
            {"execution, payable", 1, 0, "", {"RadioGroup1=2"}, {"Z2", "Z3"}, true},
            {"execution, archived", 1, 0, "", {"RadioGroup2=2"}, {"Z2"}, false},
            {"execution, dates", 1, 0, "", {"from=2024-03-11", "to=2024-12-31"}, {"Z2"}, false},
            {"execution, own contracts", 1, 1, "张伟", {}, {"Z1", "Z3"}, true},
            // Reminders: ordered by contract code and entry moment; one radio group.
            {"reminders, nothing set", 2, 0, "", {}, {"T2", "T1", "T3", "T4"}, true},
            {"reminders, topic", 2, 0, "", {"cbbCaption=付款"}, {"T1", "T3"}, true},
            {"reminders, archived", 2, 0, "", {"RadioGroup1=2"}, {"T3", "T4"}, true},
            {"reminders, reminder dates", 2, 0, "", {"from=2025-01-01"}, {"T3", "T4"}, true},
            {"reminders, departments", 2, 2, "x", {}, {"T3"}, false},
            // Changes: this year or the pickers, approval dates, scope by contract key.
            {"changes, this year", 3, 0, "", {year, "from=2024-01-01"}, {"B2", "B4"}, true},
            {"changes, history, nothing ticked", 3, 0, "", {}, {"B1", "B3", "B2", "B4"}, true},
            {"changes, history from", 3, 0, "", {"from=2021-01-01", "to=3000-01-01"}, {"B3", "B2", "B4"}, true},
            {"changes, approved from", 3, 0, "", {"approvedFrom=2021-01-01"}, {"B3", "B2", "B4"}, true},
            {"changes, approved until", 3, 0, "", {"approvedTo=2020-03-20"}, {"B1"}, false},
            {"changes, applicant", 3, 0, "", {"cbbSTemp=张"}, {"B1", "B3"}, true},
            {"changes, approver", 3, 0, "", {"cbbPZemp=李"}, {"B1", "B3", "B4"}, true},
            {"changes, contract name with %", 3, 0, "", {"edtHTname=100%"}, {"B2"}, false},
            {"changes, value before", 3, 0, "", {"edtBGbegin=人民"}, {"B3"}, false},
            {"changes, reason", 3, 0, "", {"edtBGreason=人员"}, {"B2"}, false},
            {"changes, item", 3, 0, "", {"cbbBGitem=合同"}, {"B1", "B4"}, true},
            {"changes, value after inside", 3, 0, "", {"edtBGend=000"}, {"B1"}, false},
            {"changes, remark with %", 3, 0, "", {"edtMemo1=%"}, {"B1"}, false},
            {"changes, own contracts", 3, 1, "张伟", {}, {"B1", "B3"}, true},
            {"changes, departments, this year", 3, 2, "x", {year}, {"B2"}, false},
        };
        // Every row runs once per engine, named with the engine first.
        for (const QString& e : testEngines())
            for (const Row& r : rows)
                QTest::newRow(qPrintable(e + QStringLiteral(": ") + QString::fromUtf8(r.name)))
                    << e << r.list << r.scope << QString::fromUtf8(r.oper) << r.filter << r.ids << r.ordered;
    }
    void detailLists()
    {
        QFETCH(QString, engine);
        QFETCH(int, list);
        QFETCH(int, scope);
        QFETCH(QString, oper);
        QFETCH(QStringList, filter);
        QFETCH(QStringList, ids);
        QFETCH(bool, ordered);
        // An empty operator becomes "admin". The last argument is the quoted department list that
        // scope 2 limits to.
        TestSession s(engine, oper.isEmpty() ? QStringLiteral("admin") : oper, scope, QStringLiteral("'工程部'"));
        seedLists(s.db());
        // kinds and marks are indexed by the data's list number 0 to 3. Each mark is the column
        // that tells the seeded rows apart.
        const StatListKind* kinds[] = {&StatLists::receipts(), &StatLists::execution(), &StatLists::reminders(),
                                       &StatLists::changes()};
        const char* marks[] = {"F_oldcode", "F_GZL", "F_awokeTime", "F_operName"};
        QStringList got = column(s.db(), StatListQuery::listStatement(*kinds[list], filterOf(filter)),
                                 QString::fromLatin1(marks[list]));
        // Where the engine puts a line without a contract code is its own affair.
        if (list == 0 && !ids.contains(QStringLiteral("R6")) && got.contains(QStringLiteral("R6"))) {
            QVERIFY2(scope == 0, "a limited operator sees a line of a contract that is gone");
            got.removeAll(QStringLiteral("R6"));
            QVERIFY(filter.isEmpty());
        }
        // Ordered rows must match exactly; the others are compared as sorted sets.
        if (ordered) QCOMPARE(got, ids);
        else QCOMPARE(sorted(got), sorted(ids));
    }

    // Amounts of the receipts list carry the contract's direction; a line whose contract
    // is gone has none.
    void receiptAmountsAreSigned_data() { addEngineRows(); }
    void receiptAmountsAreSigned()
    {
        QFETCH(QString, engine);
        TestSession s(engine);
        seedLists(s.db());
        RecordSet rs(&s.db());
        // An empty filter lists every line, so R1, R3 and R6 can all be located.
        rs.open(StatListQuery::listStatement(StatLists::receipts(), {}));
        QVERIFY(rs.locate(QStringLiteral("F_oldcode"), QStringLiteral("R3")));
        // R3 belongs to a payable contract, so its amount, received and invoiced values come out
        // negated and F_SFflag is -1. R1 stays positive.
        QCOMPARE(rs.fieldFloat(QStringLiteral("F_ysPrice")), -100.0);
        QCOMPARE(rs.fieldFloat(QStringLiteral("F_skPrice")), -60.0);
        QCOMPARE(rs.fieldFloat(QStringLiteral("F_kpPrice")), -40.0);
        QCOMPARE(rs.fieldInt(QStringLiteral("F_SFflag")), -1);
        QVERIFY(rs.locate(QStringLiteral("F_oldcode"), QStringLiteral("R1")));
        QCOMPARE(rs.fieldFloat(QStringLiteral("F_skPrice")), 100.0);
        QVERIFY(rs.locate(QStringLiteral("F_oldcode"), QStringLiteral("R6")));
        // R6 has no contract to join, so both its direction-dependent amount and its contract code
        // are null.
        QVERIFY(rs.field(QStringLiteral("F_ysPrice")).isNull());
        QVERIFY(rs.field(QStringLiteral("F_code")).isNull());
    }

    // The one summary statement gives exactly the rows of the scratch-table sequence it
    // replaces, under every kind of filter, per contract in the same order.
    void summariesMatchScratchSequence_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<bool>("perParties");
        QTest::addColumn<int>("scope");
        QTest::addColumn<QString>("oper");
        QTest::addColumn<QStringList>("filter");
        struct Row {
            const char* name;
            int scope;
            const char* oper;
            QStringList filter;
        };
        const QList<Row> rows = {
            {"nothing set", 0, "admin", {}},
            {"not archived lets lines without contract in", 0, "admin", {"RadioGroup2=1"}},
            {"archived", 0, "admin", {"RadioGroup2=2"}},
            {"payable", 0, "admin", {"RadioGroup1=2"}},
            {"receivable, party A", 0, "admin", {"RadioGroup1=1", "cbeClient1=甲"}},
            {"signing dates", 0, "admin", {"from=2024-03-01", "to=2024-12-31"}},
            {"name and state", 0, "admin", {"edtname=甲乙", "cbbStatus=执行"}},
            {"picked type", 0, "admin", {"cbeType=\\\\工程", "picked=\\\\工程"}},
            {"nothing matches", 0, "admin", {"edtname=不存在"}},
            {"own contracts", 1, "张伟", {}},
            {"departments", 2, "x", {"RadioGroup2=1"}},
        };
        // Every filter row runs for both summary kinds and on every engine.
        for (const QString& e : testEngines())
            for (const bool parties : {false, true})
                for (const Row& r : rows)
                    QTest::newRow(qPrintable(e + (parties ? QStringLiteral(" per parties: ") : QStringLiteral(" per contract: ")) +
                                             QString::fromUtf8(r.name)))
                        << e << parties << r.scope << QString::fromUtf8(r.oper) << r.filter;
    }
    void summariesMatchScratchSequence()
    {
        QFETCH(QString, engine);
        QFETCH(bool, perParties);
        QFETCH(int, scope);
        QFETCH(QString, oper);
        QFETCH(QStringList, filter);
        TestSession s(engine, oper, scope, QStringLiteral("'工程部'"));
        seedSummaries(s.db());
        const StatListKind& kind = perParties ? StatLists::partySummary() : StatLists::contractSummary();
        const StatListFilter f = filterOf(filter);

        // The same kind and filter feed both sides. The single statement gives one set of rows;
        // the scratch tables are rebuilt from the same conditions and then listed.
        const QStringList rows = summaryRows(s.db(), StatListQuery::listStatement(kind, f));
        ScratchSummary::rebuild(s.db(), kind.summary, StatListQuery::conditions(kind, f));
        const QStringList scratch = summaryRows(s.db(), ScratchSummary::listStatement());

        // The rows are compared as sorted multisets. A result may be empty only for the name that
        // matches nothing.
        QCOMPARE(sorted(rows), sorted(scratch));
        QCOMPARE(rows.isEmpty(), filter.contains(QStringLiteral("edtname=不存在")));
        // Per contract, the order of the code column must match as well. Per pair of parties only
        // the sets are compared.
        if (!perParties) {
            const auto codes = [](const QStringList& list) {
                QStringList out;
                for (const QString& r : list) out << r.section(QLatin1Char('|'), 0, 0);
                return out;
            };
            QCOMPARE(codes(rows), codes(scratch));
        }
    }

    // The worked example and the cases the summaries exist for.
    void summaryFigures_data() { addEngineRows(); }
    void summaryFigures()
    {
        QFETCH(QString, engine);
        TestSession s(engine);
        seedSummaries(s.db());
        // Columns: code|name|salesperson|department|party A|party B|currency|flag|direction|
        // amount|received|outstanding|invoiced|not invoiced.
        const QStringList perContract =
            summaryRows(s.db(), StatListQuery::listStatement(StatLists::contractSummary(), {}));
        // S-01's outstanding amount is 10000 − 5000 = 5000, and its uninvoiced amount is 10000 −
        // 4000 = 6000.
        QCOMPARE(rowStarting(perContract, "S-01|"),
                 QStringLiteral("S-01|甲乙工程|张伟|销售部|甲|乙|人民币|1|1|10000.00|5000.00|5000.00|4000.00|6000.00"));
        // S-04 stays in its own currency with nothing received. S-08 has no lines, so its
        // outstanding and uninvoiced amounts equal its full 900.
        QCOMPARE(rowStarting(perContract, "S-04|"),
                 QStringLiteral("S-04|外币合同|李娜|工程部|甲|乙|美元|1|1|700.00|0.00|700.00|0.00|700.00"));
        QCOMPARE(rowStarting(perContract, "S-08|"),
                 QStringLiteral("S-08|无收款|张伟|销售部|甲|丙|人民币|1|1|900.00|0.00|900.00|0.00|900.00"));
        // Alike in every listed column: one row.
        QCOMPARE(rowStarting(perContract, "|同名|"),
                 QStringLiteral("|同名|赵六||戊|己|人民币|1|1|500.00|50.00|450.00|50.00|450.00"));
        // The lines of contracts that are gone: one row without code or parties.
        QCOMPARE(rowStarting(perContract, "∅|"),
                 QStringLiteral("∅|∅|∅|∅|∅|∅|∅|1|∅|0.00|105.00|-105.00|75.00|-75.00"));
        // Contracts alike in every listed column collapse into one row with an empty code. Lines
        // of contracts that are gone form one all-null row with amount 0, received 105 and
        // invoiced 75, giving -105 and -75. That makes 8 rows in all.
        QCOMPARE(perContract.size(), 8);

        // Signing dates choose the contracts; their lines count whatever their dates.
        StatListFilter dates;
        // Signing dates choose the contracts, but every line of a chosen contract counts, so S-01
        // still shows 5000 received in column 10. Three contracts qualify.
        dates.from = QDate(2024, 3, 1);
        dates.to = QDate(2024, 12, 31);
        const QStringList signedIn =
            summaryRows(s.db(), StatListQuery::listStatement(StatLists::contractSummary(), dates));
        QCOMPARE(rowStarting(signedIn, "S-01|").section(QLatin1Char('|'), 10, 10), QStringLiteral("5000.00"));
        QCOMPARE(signedIn.size(), 3);

        // Per pair of parties: the two receivable contracts in one row, the payable one
        // in a second row, another currency in a third.
        StatListFilter partyA;
        // Per pair of parties, the code, name and salesperson columns are empty and the department
        // is null. The rows split by currency and by direction: the receivable 人民币 row sums two
        // contracts to 15000, the payable one stands alone at 8000, and the 美元 contract is its own
        // row.
        partyA.texts.insert(QStringLiteral("cbeClient1"), QStringLiteral("甲"));
        partyA.texts.insert(QStringLiteral("cbeClient2"), QStringLiteral("乙"));
        const QStringList perParties =
            summaryRows(s.db(), StatListQuery::listStatement(StatLists::partySummary(), partyA));
        QCOMPARE(sorted(perParties),
                 sorted({QStringLiteral("|||∅|甲|乙|人民币|1|1|15000.00|6000.00|9000.00|5000.00|10000.00"),
                         QStringLiteral("|||∅|甲|乙|人民币|1|-1|8000.00|500.00|7500.00|500.00|7500.00"),
                         QStringLiteral("|||∅|甲|乙|美元|1|1|700.00|0.00|700.00|0.00|700.00")}));
    }

    // The chart counts each contract of the operator's scope once in its group.
    void chartGroups_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<int>("grouping");
        QTest::addColumn<int>("scope");
        QTest::addColumn<QString>("oper");
        QTest::addColumn<QStringList>("filter");
        // Each group is written as name:count:amount.
        QTest::addColumn<QStringList>("groups");   // name:count:amount
        struct Row {
            const char* name;
            ChartQuery::Grouping grouping;
            int scope;
            const char* oper;
            QStringList filter, groups;
        };
        using G = ChartQuery::Grouping;
        const QList<Row> rows = {
            {"types", G::Type, 0, "admin", {},
             {"\\\\工程\\施工:1:10000", "\\\\工程队:1:8000", "\\\\服务:1:3000", "\\\\工程:1:500"}},
            {"salespeople", G::Salesman, 0, "admin", {}, {"张伟:2:13000", "王芳:1:8000", "李娜:1:500"}},
            {"departments, payable", G::Department, 0, "admin", {"RadioGroup1=2"}, {"工程部:2:11000"}},
            {"states, receivable, archived", G::Status, 0, "admin", {"RadioGroup1=1", "RadioGroup2=2"}, {"未执行:1:500"}},
            {"states, signing dates", G::Status, 0, "admin", {"from=2024-05-10", "to=2025-01-15"},
             {"已完成:1:8000", "执行中:1:3000"}},
            {"own contracts", G::Status, 1, "张伟", {}, {"执行中:2:13000"}},
            {"departments scope", G::Department, 2, "x", {}, {"工程部:2:11000"}},
            {"no contracts in the period", G::Type, 0, "admin", {"from=2030-01-01"}, {}},
            {"an empty value and none are one group", G::Department, 0, "admin", {"to=2023-12-31", "unset"}, {":2:300"}},
        };
        // Every grouping row runs on every engine.
        for (const QString& e : testEngines())
            for (const Row& r : rows)
                QTest::newRow(qPrintable(e + QStringLiteral(": ") + QString::fromUtf8(r.name)))
                    << e << int(r.grouping) << r.scope << QString::fromUtf8(r.oper) << r.filter << r.groups;
    }
    void chartGroups()
    {
        QFETCH(QString, engine);
        QFETCH(int, grouping);
        QFETCH(int, scope);
        QFETCH(QString, oper);
        QFETCH(QStringList, filter);
        QFETCH(QStringList, groups);
        TestSession s(engine, oper, scope, QStringLiteral("'工程部'"));
        seedLists(s.db());
        // "unset" is a marker, not a filter item; removeAll both strips it and reports it. It adds
        // two 2023 contracts, one with an empty department and one whose department is set to
        // null, which must then merge into the single group ":2:300" (100 + 200).
        if (filter.removeAll(QStringLiteral("unset"))) {
            // Two old contracts, one department left empty and one never set.
            addContract(s.db(), 5, "OLD-1", "旧", "", "", "", "", "", "", 1, 0, "2023-01-01", 100.0, "");
            addContract(s.db(), 6, "OLD-2", "旧", "", "", "", "", "", "", 1, 0, "2023-01-01", 200.0, "");
            s.db().execute(SqlBuilder(QStringLiteral("update Contract set F_dept = null where F_code = ?"), "OLD-2"));
        }
        // Amounts are printed with QString::number(double), so 10000.0 reads "10000", which is the
        // form the expected groups use.
        QSqlQuery q = s.db().exec(ChartQuery::statement(ChartQuery::Grouping(grouping), filterOf(filter)));
        QStringList got;
        while (q.next())
            got << q.value(QStringLiteral("F_name")).toString() + QLatin1Char(':') +
                       QString::number(q.value(QStringLiteral("F_num")).toInt()) + QLatin1Char(':') +
                       QString::number(q.value(QStringLiteral("F_totalprice")).toDouble());
        // Groups are compared as sorted sets, because the statement's row order is not checked.
        QCOMPARE(sorted(got), sorted(groups));
    }
};

// These tests only run statements, so no widgets or GUI application are needed.
QTEST_GUILESS_MAIN(TestStatQueries)
#include "tst_statqueries.moc"
