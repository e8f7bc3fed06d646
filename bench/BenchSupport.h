#pragma once

#include "platform/db/Database.h"

#include <benchmark/benchmark.h>
#include <map>
#include <string>

// The generated register the benchmarks read: made through the installer's schema and
// the demo generator (deterministic), once, and kept while the database exists with
// contracts in it.
void prepareRegister(const ConnectionParams& params, int contracts);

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
