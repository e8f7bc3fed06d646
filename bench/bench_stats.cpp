// The statistics on a generated register (default 100 000 contracts with about ten
// receipt lines each), on SQLite and, when LUMORA_TEST_PG names a server, on PostgreSQL:
//  - each receipt summary as one statement read into a RecordSet, against the
//    scratch-table sequence of six statements it replaces and its list (the rows of both
//    are compared first);
//  - the receipts detail list with no dates ticked, the chart's type grouping and the
//    ageing per contract and per client read into a RecordSet, against the same
//    statements read with the engine's own interface.
//   bench_stats [--contracts=N] [google benchmark flags]
// LUMORA_BENCH_DB=path keeps the generated SQLite file between runs; the PostgreSQL
// register (database lumora_bench, shared with bench_contract_list) is kept on the server.
#include "bench/BenchSupport.h"
#include "app/PubUnit.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/RecordSet.h"
#include "stats/ChartQuery.h"
#include "stats/StatListQuery.h"
#include "stats/StatLists.h"
#include "tests/stats/ScratchSummary.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QSqlRecord>
#include <benchmark/benchmark.h>
#include <cmath>
#include <functional>
#include <map>
#include <vector>

namespace {

BenchRegisters registers;

SqlBuilder asAdmin(const std::function<SqlBuilder()>& make)
{
    OperName = QStringLiteral("admin");
    DataScope = 0;
    return make();
}

SqlBuilder receiptDetailList()
{
    return asAdmin([] { return StatListQuery::listStatement(StatLists::receipts(), {}); });
}

SqlBuilder chartByType()
{
    return asAdmin([] { return ChartQuery::statement(ChartQuery::Grouping::Type, {}); });
}

SqlBuilder ageing(int view)
{
    return asAdmin([view] {
        StatListFilter filter;
        filter.choices.insert(QStringLiteral("RadioGroup3"), view);
        return StatListQuery::listStatement(StatLists::ageing(), filter);
    });
}

const StatListKind& summaryKind(bool perParties)
{
    return perParties ? StatLists::partySummary() : StatLists::contractSummary();
}

// The rows of a summary by their listed columns, with their amounts.
using SummaryRows = std::map<QString, std::vector<double>>;

SummaryRows summaryRows(Database& db, const SqlBuilder& statement)
{
    SummaryRows rows;
    QSqlQuery q = db.exec(statement);
    const QSqlRecord r = q.record();
    while (q.next()) {
        QStringList key;
        for (const char* c : {"F_HTcode", "F_HTname", "F_EmpName", "F_dept", "F_client1", "F_client2", "F_priceUnit",
                              "F_OperFlag"}) {
            const int i = r.indexOf(QLatin1String(c));
            key << (q.isNull(i) ? QStringLiteral("∅") : q.value(i).toString());
        }
        std::vector<double>& amounts = rows[key.join(QLatin1Char('|'))];
        for (const char* c : {"F_totalPrice", "F_SKprice", "F_wSKprice", "F_KPprice", "F_wKPprice"})
            amounts.push_back(q.value(r.indexOf(QLatin1String(c))).toDouble());
    }
    return rows;
}

// The same rows with the same amounts, to the cent: lines summed per contract first are
// added up in another order.
bool sameRows(const SummaryRows& a, const SummaryRows& b)
{
    if (a.size() != b.size()) return false;
    for (auto x = a.begin(), y = b.begin(); x != a.end(); ++x, ++y) {
        if (x->first != y->first || x->second.size() != y->second.size()) return false;
        for (size_t i = 0; i < x->second.size(); ++i)
            if (std::abs(x->second[i] - y->second[i]) > 0.005) return false;
    }
    return true;
}

// The summary as the window reads it: its one statement into a RecordSet.
void summary(benchmark::State& state, Database* db, bool perParties)
{
    const StatListKind& kind = summaryKind(perParties);
    const SqlBuilder statement = asAdmin([&] { return StatListQuery::listStatement(kind, {}); });
    ScratchSummary::rebuild(*db, kind.summary, StatListQuery::conditions(kind, {}));
    if (!sameRows(summaryRows(*db, statement), summaryRows(*db, ScratchSummary::listStatement()))) {
        state.SkipWithError("the summary differs from the scratch-table sequence");
        return;
    }
    RecordSet rs(db);
    for (auto _ : state) {
        rs.open(statement);
        benchmark::DoNotOptimize(rs.recordCount());
    }
    state.counters["rows"] = rs.recordCount();
}

// The six statements on the scratch table, then its list read into a RecordSet.
void scratchSummary(benchmark::State& state, Database* db, bool perParties)
{
    const StatListKind& kind = summaryKind(perParties);
    const SqlBuilder conditions = asAdmin([&] { return StatListQuery::conditions(kind, {}); });
    RecordSet rs(db);
    for (auto _ : state) {
        ScratchSummary::rebuild(*db, kind.summary, conditions);
        rs.open(ScratchSummary::listStatement());
        benchmark::DoNotOptimize(rs.recordCount());
    }
    state.counters["rows"] = rs.recordCount();
}

void registerBenchmarks()
{
    for (const BenchEngine& e : registers.engines()) {
        Database* db = e.db;
        const auto raw = e.raw;
        addBenchmark(e.prefix + "SummaryPerContract", 2.0, [=](auto& s) { summary(s, db, false); });
        addBenchmark(e.prefix + "ScratchSummaryPerContract", 2.0, [=](auto& s) { scratchSummary(s, db, false); });
        addBenchmark(e.prefix + "SummaryPerParties", 2.0, [=](auto& s) { summary(s, db, true); });
        addBenchmark(e.prefix + "ScratchSummaryPerParties", 2.0, [=](auto& s) { scratchSummary(s, db, true); });
        addBenchmark(e.prefix + "ReceiptDetailAllDates", 2.0, [=](auto& s) { readIntoRecordSet(s, db, receiptDetailList()); });
        addBenchmark(e.prefix + "RawReceiptDetailAllDates", 2.0, [=](auto& s) { raw(s, receiptDetailList()); });
        addBenchmark(e.prefix + "ChartByType", 1.0, [=](auto& s) { readIntoRecordSet(s, db, chartByType()); });
        addBenchmark(e.prefix + "RawChartByType", 1.0, [=](auto& s) { raw(s, chartByType()); });
        addBenchmark(e.prefix + "AgeingPerContract", 2.0, [=](auto& s) { readIntoRecordSet(s, db, ageing(0)); });
        addBenchmark(e.prefix + "RawAgeingPerContract", 2.0, [=](auto& s) { raw(s, ageing(0)); });
        addBenchmark(e.prefix + "AgeingPerClient", 1.0, [=](auto& s) { readIntoRecordSet(s, db, ageing(1)); });
        addBenchmark(e.prefix + "RawAgeingPerClient", 1.0, [=](auto& s) { raw(s, ageing(1)); });
    }
}

// Above 1: how many times faster the one statement is; at most 1.5: the lists.
void printRatios(const RatioReporter& reporter)
{
    for (const char* prefix : {"", "Pg"}) {
        const auto name = [prefix](const char* n) { return std::string(prefix) + n; };
        reporter.printRatio(name("ScratchSummaryPerContract").c_str(), name("SummaryPerContract").c_str());
        reporter.printRatio(name("ScratchSummaryPerParties").c_str(), name("SummaryPerParties").c_str());
        reporter.printRatio(name("ReceiptDetailAllDates").c_str(), name("RawReceiptDetailAllDates").c_str());
        reporter.printRatio(name("ChartByType").c_str(), name("RawChartByType").c_str());
        reporter.printRatio(name("AgeingPerContract").c_str(), name("RawAgeingPerContract").c_str());
        reporter.printRatio(name("AgeingPerClient").c_str(), name("RawAgeingPerClient").c_str());
    }
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int code = runBenchProgram(
        argc, argv, {{}, [](int contracts) { registers = prepareRegisters(contracts); }, registerBenchmarks, printRatios});
    registers = {};
    return code;
}
