#pragma once

#include "platform/db/Database.h"

#include <benchmark/benchmark.h>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The generated register the benchmarks read: made through the installer's schema and
// the demo generator (deterministic), once, and kept while the database exists with
// contracts in it.
void prepareRegister(const ConnectionParams& params, int contracts);

// One engine a benchmark program measures: its connection and the raw floor reading a
// statement on it. Benchmarks on PostgreSQL are named with the prefix "Pg".
struct BenchEngine {
    std::string prefix;
    Database* db;
    std::function<void(benchmark::State&, const SqlBuilder&)> raw;
};

// The registers a benchmark program reads, generated once and connected: the SQLite file
// (LUMORA_BENCH_DB, or one in a temporary folder) and, when LUMORA_TEST_PG names a
// server, the database lumora_bench on it (shared by the benchmark programs).
struct BenchRegisters {
    QString sqliteFile;
    std::optional<ConnectionParams> postgresParams;
    std::unique_ptr<Database> sqlite;
    std::unique_ptr<Database> postgres;   // none without a server
    std::vector<BenchEngine> engines() const;
};
// Throws DbError.
BenchRegisters prepareRegisters(int contracts);

// A benchmark timed in milliseconds, each run lasting at least minTime seconds.
void addBenchmark(const std::string& name, double minTime, std::function<void(benchmark::State&)> run);

// The program's reading: the statement into one RecordSet, again each iteration.
void readIntoRecordSet(benchmark::State& state, Database* db, const SqlBuilder& statement);

// The server LUMORA_TEST_PG names ("host=/socket/dir port=5432 user=u password=p"), with
// the database given; none when it names none.
std::optional<ConnectionParams> benchPostgres(const QString& database);

// The floors the program's readings are measured against, each on a connection of its
// own with the engine's default settings (or the pragmas given, "name=value"), every
// value of every row looked at: SQLite's own stepping, and libpq reading the whole
// result at once (as psql does).
void stepRawSqlite(benchmark::State& state, const QString& file, const SqlBuilder& statement,
                   const QStringList& pragmas = {});
void stepRawLibpq(benchmark::State& state, const ConnectionParams& params, const SqlBuilder& statement);

// The process's peak resident memory since the last reset, in MB (Linux).
void resetPeakMemory();
double peakMemoryMb();
double residentMemoryMb();

class RatioReporter;

// What a benchmark program does around its own benchmarks: reads --contracts=N (default
// 100 000) and its own options ("--name=" and what to do with the value), passes the
// rest to Google Benchmark, prepares its registers (a DbError is printed and ends the
// program with 1), registers and runs its benchmarks and prints its ratios.
struct BenchOption {
    const char* prefix;
    std::function<void(const char* value)> take;
};
struct BenchProgram {
    std::vector<BenchOption> options;
    std::function<void(int contracts)> prepare;
    std::function<void()> registerBenchmarks;
    std::function<void(const RatioReporter&)> printRatios;
};
int runBenchProgram(int argc, char** argv, const BenchProgram& program);

// Keeps each benchmark's time per iteration for the ratios printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override;
    void printRatio(const char* program, const char* raw) const;

private:
    std::map<std::string, double> msPerRun_;
};
