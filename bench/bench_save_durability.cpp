// What flushing the embedded database's log at every commit costs a save: a new contract
// through ContractStore::save, and a contract with three money lines in one transaction,
// with synchronous=NORMAL (the log reaches the disk at checkpoints) and FULL (at every
// commit); the same rows inserted with the raw sqlite3 interface are the floor.
//   bench_save_durability [google benchmark flags]
// LUMORA_BENCH_DIR=folder puts the database there (the disk the user's file would be on).
#include "contracts/ContractStore.h"
#include "platform/db/Database.h"
#include "app/forms/FieldDef.h"
#include "tools/quillan/Installer.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <sqlite3.h>

namespace {

const char* syncName(int64_t mode)
{
    return mode == 2 ? "FULL" : "NORMAL";
}

// Each call installs a new database under the same name in dir. The installing connection closes
// when this returns.
QString freshDatabase(QTemporaryDir& dir)
{
    const QString file = dir.filePath(QStringLiteral("durability.db"));
    const ConnectionParams p = ConnectionParams::sqliteFile(file);
    Installer::createDatabase(p, true);
    auto db = Database::connect(p);
    Installer::installSchemaAndRows(*db);
    return file;
}

// With LUMORA_BENCH_DIR set, QTemporaryDir replaces XXXXXX with a unique suffix inside that
// folder; otherwise the system's temporary location is used. The folder is removed when the
// pointer is released.
std::unique_ptr<QTemporaryDir> scratch()
{
    const QString base = qEnvironmentVariable("LUMORA_BENCH_DIR");
    auto dir = base.isEmpty() ? std::make_unique<QTemporaryDir>()
                              : std::make_unique<QTemporaryDir>(QDir(base).filePath(QStringLiteral("durability-XXXXXX")));
    return dir;
}

// n keeps each saved contract's name and total distinct: n=3 gives "耐久测试合同 3" and 10003.
ContractStore::Fields contractFields(int n)
{
    ContractStore::Fields f;
    f.name = QStringLiteral("耐久测试合同 %1").arg(n);
    f.type = QStringLiteral("\\\\工程");
    f.date = QStringLiteral("2026-03-01");
    f.editDate = f.date;
    f.totalPrice = 10000 + n;
    f.beginDate = QStringLiteral("1900-08-14");
    f.endDate = f.beginDate;
    f.status = QStringLiteral("未执行");
    // Every rq date is set to the same begin date.
    for (QString& d : f.rq) d = f.beginDate;
    return f;
}

void saveContract(benchmark::State& state, int lines)
{
    auto dir = scratch();
    const QString file = freshDatabase(*dir);
    auto db = Database::connect(ConnectionParams::sqliteFile(file));
    db->execute(QStringLiteral("PRAGMA synchronous=%1").arg(QLatin1String(syncName(state.range(0)))));
    int n = 0;
    for (auto _ : state) {
        // The contract and its lines share one transaction, so each iteration pays exactly one
        // commit. Under FULL, that commit flushes the log.
        Transaction t(*db);
        const ContractStore::SaveResult r = ContractStore::save(*db, contractFields(++n), 0, 0, false);
        for (int i = 0; i < lines; ++i) {
            // Each line points at the new contract through the key the save returned.
            db->execute(FieldDefs::insertStatement(
                QStringLiteral("t_SKrec"), {{QStringLiteral("F_cltID"), r.key},
                                            {QStringLiteral("F_date"), QStringLiteral("2026-03-01")},
                                            {QStringLiteral("F_YSprice"), 1000},
                                            {QStringLiteral("F_memo1"), QStringLiteral("第 %1 期").arg(i + 1)}}));
        }
        t.commit();
    }
    state.SetLabel(syncName(state.range(0)));
}

void BM_ContractSave(benchmark::State& state)
{
    saveContract(state, 0);
}

void BM_ContractWithLinesSave(benchmark::State& state)
{
    saveContract(state, 3);
}

// The floor: the engine alone commits one row per transaction.
void BM_RawSqliteCommit(benchmark::State& state)
{
    auto dir = scratch();
    const QString file = freshDatabase(*dir);
    sqlite3* raw = nullptr;
    sqlite3_open(QFile::encodeName(file).constData(), &raw);
    sqlite3_exec(raw, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    sqlite3_exec(raw, state.range(0) == 2 ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL", nullptr, nullptr,
                 nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(raw, "insert into Contract(F_cltID, F_name, F_totalPrice) values (?, 'raw', 1)", -1, &insert,
                       nullptr);
    int n = 0;
    for (auto _ : state) {
        // One row per transaction, with a fresh F_cltID from ++n, so each iteration measures one
        // commit.
        sqlite3_exec(raw, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_bind_int(insert, 1, ++n);
        sqlite3_step(insert);
        sqlite3_reset(insert);
        sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr);
    }
    sqlite3_finalize(insert);
    sqlite3_close(raw);
    state.SetLabel(syncName(state.range(0)));
}

}  // namespace

// Real time is measured because time spent waiting for the disk to flush is not counted as CPU
// time.
BENCHMARK(BM_RawSqliteCommit)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ContractSave)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ContractWithLinesSave)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
