#include "bench/BenchSupport.h"

#include "platform/db/DbError.h"
#include "tools/quillan/DemoData.h"
#include "tools/quillan/Installer.h"

#include <QElapsedTimer>
#include <QFile>
#include <cstdio>

void prepareRegister(const ConnectionParams& params, int contracts)
{
    if (Installer::databaseExists(params)) {
        try {
            auto db = Database::connect(params);
            if (db->scalar(QStringLiteral("select count(*) from Contract")).toInt() > 0) return;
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
    if (params.engine == DbEngine::Postgres) fresh->execute(QStringLiteral("analyze"));
    std::fprintf(stderr, "... done in %.1f s\n", t.elapsed() / 1000.0);
}

namespace {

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
    for (const Run& r : runs)
        if (r.run_type == Run::RT_Iteration) msPerRun_[r.run_name.function_name] = r.GetAdjustedRealTime();
}

void RatioReporter::printRatio(const char* program, const char* raw) const
{
    const auto x = msPerRun_.find(program), y = msPerRun_.find(raw);
    if (x != msPerRun_.end() && y != msPerRun_.end() && y->second > 0)
        std::printf("%s / %s = %.2f\n", program, raw, x->second / y->second);
}
