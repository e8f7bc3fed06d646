#pragma once

#include "platform/db/Database.h"

#include <benchmark/benchmark.h>
#include <map>
#include <optional>
#include <string>

// The generated register the benchmarks read: made through the installer's schema and
// the demo generator (deterministic), once, and kept while the database exists with
// contracts in it.
void prepareRegister(const ConnectionParams& params, int contracts);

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

// Keeps each benchmark's time per iteration for the ratios printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override;
    void printRatio(const char* program, const char* raw) const;

private:
    std::map<std::string, double> msPerRun_;
};
