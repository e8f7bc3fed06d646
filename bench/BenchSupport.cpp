/*
 * Provides the shared frame of the benchmark programs. It builds or reuses the generated registers
 * on SQLite and, when a server is named, on PostgreSQL. It times the program's RecordSet reads
 * against raw engine floors, samples process memory and prints time ratios. runBenchProgram fixes
 * the order of steps: parse the options, initialise Google Benchmark, prepare, register, run
 * everything through a RatioReporter, then print the ratios from what it recorded.
 */
#include "bench/BenchSupport.h"

#include "platform/db/DbError.h"
#include "platform/db/PgReader.h"
#include "platform/db/RecordSet.h"
#include "platform/db/Schema.h"
#include "tools/quillan/DemoData.h"
#include "tools/quillan/Installer.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <libpq-fe.h>
#include <sqlite3.h>

void prepareRegister(const ConnectionParams& params, int contracts)
{
    // An existing register is reused only if it opens and holds at least one contract. A failed
    // connection or query throws DbError and falls through to regeneration.
    if (Installer::databaseExists(params)) {
        try {
            auto db = Database::connect(params);
            if (db->scalar(QStringLiteral("select count(*) from Contract")).toInt() > 0) {
                // A register kept from an earlier run gets what the program adds at start.
                Schema::addMissingIndexes(*db);
                return;
            }
        } catch (const DbError&) {
            // not a complete register: made again below
        }
    }
    std::fprintf(stderr, "Generating %d contracts with about 10 receipts each on %s ...\n", contracts,
                 engineName(params.engine).toUtf8().constData());
    QElapsedTimer t;
    t.start();
    Installer::createDatabase(params, true);
    auto fresh = Database::connect(params);
    Installer::installSchemaAndRows(*fresh);
    DemoData::Options o;
    o.contracts = contracts;
    o.receiptsPerContract = 10;
    o.otherRecords = false;
    DemoData::install(*fresh, o);
    // analyze collects planner statistics for the tables just loaded, so the timed queries are
    // planned on their real sizes.
    if (params.engine == DbEngine::Postgres) fresh->execute(QStringLiteral("analyze"));
    std::fprintf(stderr, "... done in %.1f s\n", t.elapsed() / 1000.0);
}

std::optional<ConnectionParams> benchPostgres(const QString& database)
{
    const QString named = qEnvironmentVariable("LUMORA_TEST_PG");
    if (named.isEmpty()) return std::nullopt;
    ConnectionParams p;
    p.engine = DbEngine::Postgres;
    // The variable is split on spaces into key=value parts, and unknown keys are ignored. A part
    // with no "=" gives eq = -1, so key and value are both the whole part. For example, "host=/tmp
    // port=5432" sets server "/tmp" and port 5432.
    for (const QString& part : named.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const int eq = part.indexOf(QLatin1Char('='));
        const QString key = part.left(eq), value = part.mid(eq + 1);
        if (key == QLatin1String("host")) p.server = value;
        else if (key == QLatin1String("port")) p.port = value.toInt();
        else if (key == QLatin1String("user")) p.user = value;
        else if (key == QLatin1String("password")) p.password = value;
    }
    p.database = database;
    return p;
}

BenchRegisters prepareRegisters(int contracts)
{
    // It is static so the folder, and the bench.db inside it, lasts until the process exits; a
    // local would delete it when this function returns.
    static QTemporaryDir dir;
    BenchRegisters r;
    r.sqliteFile = qEnvironmentVariable("LUMORA_BENCH_DB");
    if (r.sqliteFile.isEmpty()) r.sqliteFile = dir.filePath(QStringLiteral("bench.db"));
    prepareRegister(ConnectionParams::sqliteFile(r.sqliteFile), contracts);
    r.sqlite = Database::connect(ConnectionParams::sqliteFile(r.sqliteFile));
    r.postgresParams = benchPostgres(QStringLiteral("lumora_bench"));
    if (r.postgresParams) {
        prepareRegister(*r.postgresParams, contracts);
        r.postgres = Database::connect(*r.postgresParams);
    }
    return r;
}

std::vector<BenchEngine> BenchRegisters::engines() const
{
    // The raw functions capture copies of the file name and the parameters rather than this, so
    // they keep no reference to this BenchRegisters.
    const QString file = sqliteFile;
    // SQLite comes first with an empty prefix and PostgreSQL second with "Pg"; the benchmark and
    // ratio names are built from these prefixes.
    std::vector<BenchEngine> out{{"", sqlite.get(), [file](auto& s, const SqlBuilder& q) { stepRawSqlite(s, file, q); }}};
    if (postgres) {
        const ConnectionParams params = *postgresParams;
        out.push_back({"Pg", postgres.get(), [params](auto& s, const SqlBuilder& q) { stepRawLibpq(s, params, q); }});
    }
    return out;
}

int runBenchProgram(int argc, char** argv, const BenchProgram& program)
{
    int contracts = 100000;
    std::vector<char*> rest;
    // argv[0] is tested too; it matches no prefix, so it reaches benchmark::Initialize as the
    // program name.
    for (int i = 0; i < argc; ++i) {
        const auto own = std::find_if(program.options.begin(), program.options.end(), [&](const BenchOption& o) {
            return std::strncmp(argv[i], o.prefix, std::strlen(o.prefix)) == 0;
        });
        // --contracts= is checked before the program's own options. atoi turns a non-number into
        // 0.
        if (std::strncmp(argv[i], "--contracts=", 12) == 0) contracts = std::atoi(argv[i] + 12);
        else if (own != program.options.end()) own->take(argv[i] + std::strlen(own->prefix));
        else rest.push_back(argv[i]);
    }
    int restCount = static_cast<int>(rest.size());
    benchmark::Initialize(&restCount, rest.data());
    try {
        program.prepare(contracts);
    } catch (const DbError& e) {
        std::fprintf(stderr, "%s\n", e.message().toUtf8().constData());
        return 1;
    }
    program.registerBenchmarks();
    RatioReporter reporter;
    // printRatios only finds benchmarks that actually ran through this reporter, so a benchmark
    // removed by a filter prints no ratio.
    benchmark::RunSpecifiedBenchmarks(&reporter);
    program.printRatios(reporter);
    benchmark::Shutdown();
    return 0;
}

void addBenchmark(const std::string& name, double minTime, std::function<void(benchmark::State&)> run)
{
    benchmark::RegisterBenchmark(name.c_str(), [run](benchmark::State& s) { run(s); })
        ->Unit(benchmark::kMillisecond)
        ->MinTime(minTime);
}

void readIntoRecordSet(benchmark::State& state, Database* db, const SqlBuilder& statement)
{
    RecordSet rs(db);
    // The same RecordSet is reopened on every iteration. The rows counter reports the last read.
    for (auto _ : state) {
        rs.open(statement);
        benchmark::DoNotOptimize(rs.recordCount());
    }
    state.counters["rows"] = rs.recordCount();
}

// The floor on SQLite: the engine's own stepping with its default settings, reading
// every column as the list needs it.
void stepRawSqlite(benchmark::State& state, const QString& file, const SqlBuilder& statement,
                   const QStringList& pragmas)
{
    // The statement is adapted to SQLite once, outside the timed loop. Preparing, binding and
    // finalising happen on every iteration.
    const QByteArray sql = SqlDialect(DbEngine::Sqlite).adapt(statement.sql()).toUtf8();
    sqlite3* h = nullptr;
    sqlite3_open_v2(file.toUtf8().constData(), &h, SQLITE_OPEN_READONLY, nullptr);
    for (const QString& p : pragmas) sqlite3_exec(h, ("PRAGMA " + p.toUtf8()).constData(), nullptr, nullptr, nullptr);
    int rows = 0;
    for (auto _ : state) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(h, sql.constData(), -1, &st, nullptr);
        for (int i = 0; i < statement.values().size(); ++i) {
            const QByteArray v = statement.values().at(i).toString().toUtf8();
            // Every value is bound as text, whatever its type. SQLITE_TRANSIENT makes SQLite copy
            // v before v goes out of scope.
            sqlite3_bind_text(st, i + 1, v.constData(), int(v.size()), SQLITE_TRANSIENT);
        }
        const int cols = sqlite3_column_count(st);
        rows = 0;
        size_t bytes = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int c = 0; c < cols; ++c) {
                switch (sqlite3_column_type(st, c)) {
                // Each column is read through its typed accessor and folded into bytes, so no read
                // can be optimised away. Numbers add at most 1, while text and blobs add their
                // length.
                case SQLITE_INTEGER: bytes += sqlite3_column_int64(st, c) & 1; break;
                case SQLITE_FLOAT: bytes += sqlite3_column_double(st, c) > 0; break;
                case SQLITE_TEXT:
                    benchmark::DoNotOptimize(sqlite3_column_text(st, c));
                    bytes += sqlite3_column_bytes(st, c);
                    break;
                case SQLITE_BLOB:
                    benchmark::DoNotOptimize(sqlite3_column_blob(st, c));
                    bytes += sqlite3_column_bytes(st, c);
                    break;
                default: break;
                }
            }
            ++rows;
        }
        benchmark::DoNotOptimize(bytes);
        sqlite3_finalize(st);
    }
    sqlite3_close(h);
    state.counters["rows"] = rows;
}

// The floor on PostgreSQL: the client library on a connection of its own, the whole
// result at once (as psql reads it), every value looked at.
void stepRawLibpq(benchmark::State& state, const ConnectionParams& params, const SqlBuilder& statement)
{
    // The connection string is the raw LUMORA_TEST_PG text plus dbname, not the parsed params, so
    // libpq reads host, port, user and password itself.
    const QByteArray conninfo = qgetenv("LUMORA_TEST_PG") + " dbname=" + params.database.toUtf8();
    PGconn* conn = PQconnectdb(conninfo.constData());
    PQclear(PQexec(conn, "set datestyle = 'ISO, YMD'"));
    // PQexecParams takes numbered parameters, so the adapted statement goes through
    // PgReader::numberedPlaceholders once, before timing.
    const QByteArray sql = PgReader::numberedPlaceholders(SqlDialect(DbEngine::Postgres).adapt(statement.sql()));
    std::vector<QByteArray> values;
    std::vector<const char*> pointers;
    // The parameter texts are built once, outside the loop, and are sent as text with no types or
    // formats given.
    for (const QVariant& v : statement.values()) values.push_back(v.toString().toUtf8());
    for (const QByteArray& v : values) pointers.push_back(v.constData());
    int rows = 0;
    for (auto _ : state) {
        PGresult* r = PQexecParams(conn, sql.constData(), int(pointers.size()), nullptr, pointers.data(), nullptr,
                                   nullptr, 0);
        // Any status other than returned rows stops this benchmark with the server's message.
        if (PQresultStatus(r) != PGRES_TUPLES_OK) {
            state.SkipWithError(PQresultErrorMessage(r));
            PQclear(r);
            break;
        }
        rows = PQntuples(r);
        const int cols = PQnfields(r);
        size_t bytes = 0;
        for (int i = 0; i < rows; ++i)
            for (int c = 0; c < cols; ++c) {
                benchmark::DoNotOptimize(PQgetvalue(r, i, c));
                bytes += size_t(PQgetlength(r, i, c));
            }
        benchmark::DoNotOptimize(bytes);
        PQclear(r);
    }
    PQfinish(conn);
    state.counters["rows"] = rows;
}

namespace {

// Returns the number after key in /proc/self/status, which is in kB, divided by 1024 to give MB. A
// missing file or key gives 0. For "VmHWM:   20480 kB" it returns 20.
double statusMb(const char* key)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(key)) return line.mid(int(qstrlen(key))).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

}  // namespace

void resetPeakMemory()
{
    // "5" sets the peak back to what is resident now.
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly)) f.write("5");
}

double peakMemoryMb()
{
    return statusMb("VmHWM:");
}

double residentMemoryMb()
{
    return statusMb("VmRSS:");
}

void RatioReporter::ReportRuns(const std::vector<Run>& runs)
{
    ConsoleReporter::ReportRuns(runs);
    // Only per-iteration runs are kept, not aggregates; a later run with the same function name
    // overwrites the earlier one.
    for (const Run& r : runs)
        if (r.run_type == Run::RT_Iteration) msPerRun_[r.run_name.function_name] = r.GetAdjustedRealTime();
}

void RatioReporter::printRatio(const char* program, const char* raw) const
{
    const auto x = msPerRun_.find(program), y = msPerRun_.find(raw);
    // A ratio prints only when both benchmarks ran and the raw time is positive. For example, 12
    // ms over 8 ms prints 1.50.
    if (x != msPerRun_.end() && y != msPerRun_.end() && y->second > 0)
        std::printf("%s / %s = %.2f\n", program, raw, x->second / y->second);
}

