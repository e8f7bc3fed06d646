// Opening the main contract list: RecordSet against stepping the same statement with
// the raw sqlite3 interface, on a generated register (default 100 000 contracts with
// about ten receipt lines each); then the main window's own list answering keystrokes
// in its search box.
//   bench_contract_list [--contracts=N] [google benchmark flags]
// LUMORA_BENCH_DB=path keeps the generated database between runs.
#include "app/DataDm.h"
#include "app/grid/DBGridEh.h"
#include "app/PubUnit.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/RecordSet.h"
#include "records/ReceiptKind.h"
#include "shell/uFrmMain.h"
#include "tools/quillan/DemoData.h"
#include "tools/quillan/Installer.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <sqlite3.h>

namespace {

const QString kMainList = QStringLiteral("select * from Contract where (1=1) and coalesce(F_GDflag,0) = 0 order by F_date");

std::unique_ptr<Database> db;
QString dbFile;
QString searchText;   // a name fragment matching about 1% of the contracts

void prepareDatabase(int contracts)
{
    static QTemporaryDir dir;
    dbFile = qEnvironmentVariable("LUMORA_BENCH_DB");
    if (dbFile.isEmpty()) dbFile = dir.filePath(QStringLiteral("bench.db"));
    ConnectionParams p = ConnectionParams::sqliteFile(dbFile);
    if (!QFile::exists(dbFile)) {
        std::fprintf(stderr, "Generating %d contracts with about 10 receipts each ...\n", contracts);
        QElapsedTimer t;
        t.start();
        Installer::createDatabase(p, true);
        auto fresh = Database::connect(p);
        Installer::installSchemaAndRows(*fresh);
        DemoData::Options o;
        o.contracts = contracts;
        o.receiptsPerContract = 10;
        o.otherRecords = false;
        DemoData::install(*fresh, o);
        std::fprintf(stderr, "... done in %.1f s\n", t.elapsed() / 1000.0);
    }
    db = Database::connect(p);

    // Pick the two-character fragment of contract names whose share is nearest 1%.
    const int total = db->scalar(QStringLiteral("select count(*) from Contract")).toInt();
    QHash<QString, int> counts;
    QSqlQuery q = db->exec(QStringLiteral("select F_name from Contract limit 5000"));
    int sampled = 0;
    while (q.next()) {
        const QString name = q.value(0).toString();
        QSet<QString> seen;
        for (int i = 0; i + 2 <= name.size(); ++i) seen.insert(name.mid(i, 2));
        for (const QString& s : seen) ++counts[s];
        ++sampled;
    }
    double best = 1e9;
    QStringList fragments = counts.keys();
    fragments.sort();   // the same choice on every run
    for (const QString& f : fragments) {
        const double share = double(counts.value(f)) / std::max(1, sampled);
        if (std::abs(share - 0.01) < best) {
            best = std::abs(share - 0.01);
            searchText = f;
        }
    }
    const int hits = db->scalar(SqlBuilder(QStringLiteral("select count(*) from Contract where F_name like ?"),
                                           QLatin1Char('%') + searchText + QLatin1Char('%')))
                         .toInt();
    std::fprintf(stderr, "Contracts: %d; search text \"%s\" matches %d (%.2f%%)\n", total,
                 searchText.toUtf8().constData(), hits, 100.0 * hits / std::max(1, total));
}

void BM_RecordSetOpen(benchmark::State& state)
{
    RecordSet rs(db.get());
    for (auto _ : state) {
        rs.open(kMainList);
        benchmark::DoNotOptimize(rs.recordCount());
    }
    state.counters["rows"] = rs.recordCount();
}

// The floor: the engine's own stepping, reading every column as the list needs it.
void stepRaw(const QByteArray& sql, const QByteArray& bound, benchmark::State& state)
{
    sqlite3* h = nullptr;
    sqlite3_open_v2(dbFile.toUtf8().constData(), &h, SQLITE_OPEN_READONLY, nullptr);
    int rows = 0;
    for (auto _ : state) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(h, sql.constData(), -1, &st, nullptr);
        if (!bound.isEmpty()) sqlite3_bind_text(st, 1, bound.constData(), -1, SQLITE_TRANSIENT);
        const int cols = sqlite3_column_count(st);
        rows = 0;
        size_t bytes = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int c = 0; c < cols; ++c) {
                switch (sqlite3_column_type(st, c)) {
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

void BM_RawSqliteStep(benchmark::State& state)
{
    stepRaw(kMainList.toUtf8(), {}, state);
}

void BM_RecordSetOpenWithSearch(benchmark::State& state)
{
    RecordSet rs(db.get());
    SqlBuilder q(kMainList.left(kMainList.indexOf(QStringLiteral("order by"))));
    q.add(QStringLiteral("and coalesce(F_name,'') like ? order by F_date"), QLatin1Char('%') + searchText + QLatin1Char('%'));
    for (auto _ : state) {
        rs.open(q);
        benchmark::DoNotOptimize(rs.recordCount());
    }
    state.counters["rows"] = rs.recordCount();
}

void BM_RawSqliteStepWithSearch(benchmark::State& state)
{
    const QString sql = kMainList.left(kMainList.indexOf(QStringLiteral("order by"))) +
                        QStringLiteral("and coalesce(F_name,'') like ? order by F_date");
    stepRaw(db->dialect().adapt(sql).toUtf8(), (QLatin1Char('%') + searchText + QLatin1Char('%')).toUtf8(), state);
}

// The receipts manager with both dates unticked: every money line of the register
// (about a million) with its contract, the longest list an operator can ask for.
void BM_ReceiptListAllDates(benchmark::State& state)
{
    OperName = QStringLiteral("admin");
    DataScope = 0;
    const SqlBuilder statement = RecordListQuery::listStatement(Receipts::kind(), RecordListFilter{});
    RecordSet rs(db.get());
    for (auto _ : state) {
        rs.open(statement);
        benchmark::DoNotOptimize(rs.recordCount());
    }
    state.counters["rows"] = rs.recordCount();
}

// The main window as an operator uses it: the search field "合同名称" chosen, and each
// keystroke in the search box reading the list again through RefreshContractList (the
// list statement with every filter, the open, the detail pane, the count) and painting
// the grid. The keystrokes type the two characters of the search text and delete them
// again, so the lists alternate between every contract and about 1% of them.
std::unique_ptr<TdmData> dataModule;
std::unique_ptr<TFrmMain> mainWindow;

void openMainWindow()
{
    if (mainWindow) return;
    dataModule = std::make_unique<TdmData>();
    dataModule->ADOcnn = Database::connect(ConnectionParams::sqliteFile(dbFile));
    dmData = dataModule.get();
    OperName = QStringLiteral("admin");
    DataScope = 0;
    mainWindow = std::make_unique<TFrmMain>();
    mainWindow->resize(1280, 800);
    mainWindow->show();
    QCoreApplication::processEvents();
    mainWindow->ComboBox1->setCurrentIndex(1);
}

void keystroke(const QString& text)
{
    mainWindow->Edit1->setText(text);
    mainWindow->RefreshContractList();   // what the pause after the keystroke runs
    mainWindow->DBGridEh1->viewport()->repaint();
}

void BM_KeystrokeSearch(benchmark::State& state)
{
    openMainWindow();
    const QStringList texts{searchText.left(1), searchText, searchText.left(1), QString()};
    qint64 rows = 0;
    int i = 0;
    for (auto _ : state) {
        keystroke(texts.at(i++ % texts.size()));
        rows += mainWindow->QryMain->rowCount();
    }
    state.counters["rows/keystroke"] = benchmark::Counter(double(rows) / std::max<int64_t>(1, state.iterations()));
}

// The keystroke that narrows the list to about 1% of the contracts, alone.
void BM_KeystrokeNarrowSearch(benchmark::State& state)
{
    openMainWindow();
    for (auto _ : state) keystroke(searchText);
    state.counters["rows"] = mainWindow->QryMain->rowCount();
}

BENCHMARK(BM_RecordSetOpen)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_RawSqliteStep)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_RecordSetOpenWithSearch)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_RawSqliteStepWithSearch)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_ReceiptListAllDates)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_KeystrokeSearch)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_KeystrokeNarrowSearch)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// Keeps each benchmark's time per iteration for the ratios printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration) msPerRun[r.run_name.function_name] = r.GetAdjustedRealTime();
    }
    std::map<std::string, double> msPerRun;
};

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int contracts = 100000;
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--contracts=", 12) == 0) contracts = std::atoi(argv[i] + 12);
        else rest.push_back(argv[i]);
    }
    int restCount = static_cast<int>(rest.size());
    benchmark::Initialize(&restCount, rest.data());
    try {
        prepareDatabase(contracts);
    } catch (const DbError& e) {
        std::fprintf(stderr, "%s\n", e.message().toUtf8().constData());
        return 1;
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto ratio = [&](const char* a, const char* b) {
        const auto x = reporter.msPerRun.find(a), y = reporter.msPerRun.find(b);
        if (x != reporter.msPerRun.end() && y != reporter.msPerRun.end() && y->second > 0)
            std::printf("%s / %s = %.2f\n", a, b, x->second / y->second);
    };
    ratio("BM_RecordSetOpen", "BM_RawSqliteStep");
    ratio("BM_RecordSetOpenWithSearch", "BM_RawSqliteStepWithSearch");
    ratio("BM_KeystrokeNarrowSearch", "BM_RawSqliteStepWithSearch");
    mainWindow.reset();
    dmData = nullptr;
    dataModule.reset();
    db.reset();
    benchmark::Shutdown();
    return 0;
}
