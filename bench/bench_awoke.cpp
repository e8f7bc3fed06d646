// The reminder centre on a generated register (default 100 000 contracts with their money
// lines, end dates and reminders), on SQLite and, when LUMORA_TEST_PG names a server, on
// PostgreSQL: the six lists as the centre reads them (date ranges, into RecordSets)
// against the same lists written as a day difference computed for every row
// ("DateDiff(day, today, date) >= 0 and ... <= N") stepped with the engine's own
// interface. Both read the same rows.
//   bench_awoke [--contracts=N] [--days=N] [google benchmark flags]
// LUMORA_BENCH_DB=path keeps the generated SQLite file between runs.
#include "bench/BenchSupport.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "stats/AwokeLists.h"

#include <QCoreApplication>
#include <QDate>
#include <benchmark/benchmark.h>
#include <cstdlib>

namespace {

BenchRegisters registers;
int days = 7;

// A list as a day difference tested on every row, the contract joined as the centre does.
SqlBuilder perRowStatement(const SqlDialect& dialect, int number, const QDate& today)
{
    const AwokeLists::List& l = AwokeLists::list(number);
    const QString side = l.direction == 1 ? QStringLiteral("1") : QStringLiteral("2");
    QString select, from, column;
    switch (l.source) {
    case AwokeLists::Source::Money:
        select = QStringLiteral("select SK.F_ID as F_recID,SK.F_OLDcode,SK.F_YSprice,SK.F_YSdate,SK.F_KPprice,SK.F_memo1, "
                                "c.F_ID,c.F_cltID,c.F_code,c.F_Name,c.F_client%1,c.F_FZR%1, ").arg(side);
        from = QStringLiteral(" as f_num from t_SKrec as SK join Contract as c on SK.F_cltID = c.F_cltID "
                              "where c.F_SFflag = ? and SK.F_SKdate <= '1901-08-14' and ");
        column = QStringLiteral("SK.F_YSdate");
        break;
    case AwokeLists::Source::ContractEnd:
        select = QStringLiteral("select c.F_ID as F_recID,c.F_ID,c.F_cltID,c.F_code,c.F_Name,c.F_type,c.F_empName,c.F_date, "
                                "c.F_totalprice,c.F_priceUnit,c.F_beginDate,c.F_endDate,c.F_dept,c.F_memo1, "
                                "c.F_client%1,c.F_FZR%1,c.F_status, ").arg(side);
        from = QStringLiteral(" as f_num from Contract as c where c.F_SFflag = ? and c.F_endDate >= '1901-08-14' and ");
        column = QStringLiteral("c.F_endDate");
        break;
    case AwokeLists::Source::Reminder:
        select = QStringLiteral("select t.F_ID as F_recID, c.F_ID,c.F_cltID,c.F_code,c.F_name,c.F_client%1,c.F_FZR%1, "
                                "t.F_awokeDate,t.F_awokeTime,t.F_caption,t.F_memo1,t.F_editDate,t.F_operName, ").arg(side);
        from = QStringLiteral(" as f_num from t_TXrec as t join Contract as c on t.F_cltID = c.F_cltID "
                              "where c.F_SFflag = ? and ");
        column = QStringLiteral("t.F_awokeDate");
        break;
    }
    SqlBuilder q(select);
    q.add(dialect.daysFromToday(column, today));
    // The fixed numbers are written into the text, as the literal statements do (SQLite's
    // raw stepping binds every value as text, which compares unlike a number).
    q.add(from.replace(QStringLiteral("= ?"), QStringLiteral("= ") + QString::number(l.direction)));
    q.add(dialect.daysFromToday(column, today));
    q.add(QStringLiteral(" >= 0 and "));
    q.add(dialect.daysFromToday(column, today));
    q.add(QStringLiteral(" <= ") + QString::number(days));
    return q;
}

// One list as the centre reads it: into a RecordSet.
void centreList(benchmark::State& state, Database* db, int number)
{
    readIntoRecordSet(state, db, AwokeLists::statement(db->dialect(), number, days, QDate::currentDate()));
}

void registerBenchmarks()
{
    for (const BenchEngine& e : registers.engines()) {
        Database* db = e.db;
        const auto raw = e.raw;
        for (int n = 1; n <= AwokeLists::kCount; ++n) {
            addBenchmark(e.prefix + "CentreList" + std::to_string(n), 1.0, [=](auto& s) { centreList(s, db, n); });
            addBenchmark(e.prefix + "RawPerRowList" + std::to_string(n), 1.0,
                [=](auto& s) { raw(s, perRowStatement(db->dialect(), n, QDate::currentDate())); });
        }
    }
}

// Below 0.5: the centre's list in at most half the time of the per-row statement.
void printRatios(const RatioReporter& reporter)
{
    for (const char* prefix : {"", "Pg"})
        for (int n = 1; n <= AwokeLists::kCount; ++n) {
            const std::string list = std::to_string(n);
            reporter.printRatio((prefix + ("CentreList" + list)).c_str(), (prefix + ("RawPerRowList" + list)).c_str());
        }
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int code = runBenchProgram(argc, argv,
                                     {{{"--days=", [](const char* value) { days = std::atoi(value); }}},
                                      [](int contracts) { registers = prepareRegisters(contracts); },
                                      registerBenchmarks,
                                      printRatios});
    registers = {};
    return code;
}
