// The lists of the program against the raw engine reading the same statement in the
// same process, on a generated register (default 100 000 contracts with about ten
// receipt lines each): the main contract list, a search in it, the receipts list with
// no dates (about a million lines), each into a reused and into a new RecordSet; the
// main window opening on its list and answering keystrokes; the peak memory of the
// million-line list. On PostgreSQL too when LUMORA_TEST_PG names a server.
//   bench_contract_list [--contracts=N] [--sqlite-pragmas="temp_store=FILE;cache_size=-16384"]
//                       [google benchmark flags]
// --sqlite-pragmas tries other engine settings on the program's SQLite connections.
// LUMORA_BENCH_DB=path keeps the generated SQLite file between runs; the PostgreSQL
// register (database lumora_bench) is kept on the server.
#include "bench/BenchSupport.h"
#include "app/DataDm.h"
#include "app/grid/DBGridEh.h"
#include "app/PubUnit.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/RecordSet.h"
#include "records/ReceiptKind.h"
#include "shell/uFrmMain.h"

#include <QApplication>
#include <QComboBox>
#include <QHash>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSet>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>

namespace {

const QString kMainList = QStringLiteral("select * from Contract where (1=1) and coalesce(F_GDflag,0) = 0 order by F_date");

std::unique_ptr<Database> db;     // SQLite
std::unique_ptr<Database> pgDb;   // PostgreSQL, when a server is named
QString dbFile;
std::optional<ConnectionParams> pgParams;
QString searchText;   // a name fragment matching about 1% of the contracts
QStringList sqlitePragmas;

std::unique_ptr<Database> connectSqlite()
{
    auto c = Database::connect(ConnectionParams::sqliteFile(dbFile));
    // A setting cannot be a bound value: only "name=value" of letters, digits and "-" pass.
    static const QRegularExpression setting(QStringLiteral("^[a-z_]+=[-A-Za-z0-9]+$"));
    for (const QString& p : sqlitePragmas) {
        if (!setting.match(p).hasMatch()) throw DbError(QStringLiteral("not a setting: %1").arg(p));
        c->execute(QStringLiteral("PRAGMA ") + p);
    }
    return c;
}

SqlBuilder mainList()
{
    return SqlBuilder(kMainList);
}

SqlBuilder searchList()
{
    SqlBuilder q(kMainList.left(kMainList.indexOf(QStringLiteral("order by"))));
    q.add(QStringLiteral("and coalesce(F_name,'') like ? order by F_date"), QLatin1Char('%') + searchText + QLatin1Char('%'));
    return q;
}

// The receipts manager with both dates unticked: every money line of the register
// with its contract, the longest list an operator can ask for.
SqlBuilder receiptList()
{
    OperName = QStringLiteral("admin");
    DataScope = 0;
    return RecordListQuery::listStatement(Receipts::kind(), RecordListFilter{});
}

void chooseSearchText()
{
    // The two-character fragment of contract names whose share is nearest 1%.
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

void prepareDatabases(int contracts)
{
    BenchRegisters registers = prepareRegisters(contracts);
    dbFile = registers.sqliteFile;
    pgParams = registers.postgresParams;
    pgDb = std::move(registers.postgres);
    db = connectSqlite();   // with the settings tried
    chooseSearchText();
}

// The program's reading: one RecordSet reused (a list window reading again) or a new
// one each time (a window opening).
void openList(benchmark::State& state, Database* on, const SqlBuilder& statement, bool fresh)
{
    RecordSet reused(on);
    // A window reading its list again has read it before: its store is already there.
    if (!fresh) reused.open(statement);
    int rows = 0;
    for (auto _ : state) {
        if (fresh) {
            RecordSet rs(on);
            rs.open(statement);
            rows = rs.recordCount();
        } else {
            reused.open(statement);
            rows = reused.recordCount();
        }
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = rows;
}

// The floors: the engines' own interfaces reading the same statement.
void rawSqlite(benchmark::State& state, const SqlBuilder& statement)
{
    stepRawSqlite(state, dbFile, statement);
}

// The engine alone with the program's settings: what remains between it and the program
// is the program's own work.
void rawSqliteProgramSettings(benchmark::State& state, const SqlBuilder& statement)
{
    stepRawSqlite(state, dbFile, statement, Database::sqliteReadSettings() + sqlitePragmas);
}

void rawLibpq(benchmark::State& state, const SqlBuilder& statement)
{
    stepRawLibpq(state, *pgParams, statement);
}

// The process's peak while a new RecordSet reads the list (run alone for a clean figure:
// --benchmark_filter=PeakMemory).
void peakMemory(benchmark::State& state, Database* on, const SqlBuilder& statement)
{
    double before = 0, peak = 0, held = 0;
    int rows = 0;
    for (auto _ : state) {
        before = residentMemoryMb();
        resetPeakMemory();
        RecordSet rs(on);
        rs.open(statement);
        rows = rs.recordCount();
        held = residentMemoryMb() - before;
        peak = peakMemoryMb();
    }
    state.counters["rows"] = rows;
    state.counters["startMB"] = before;
    state.counters["peakMB"] = peak;
    state.counters["residentMB"] = held;   // what the read left resident: the list and the engine's caches
}

// The main window as an operator meets it after logging in: built, shown, its list
// read and painted.
std::unique_ptr<TdmData> dataModule;

void useDataModule(const ConnectionParams& params)
{
    // One for the process: the keystrokes' window keeps using it whichever benchmark
    // runs in between (--benchmark_enable_random_interleaving).
    if (dataModule) return;
    dataModule = std::make_unique<TdmData>();
    dataModule->ADOcnn = params.engine == DbEngine::Sqlite ? connectSqlite() : Database::connect(params);
    dmData = dataModule.get();
    OperName = QStringLiteral("admin");
    DataScope = 0;
}

void mainWindowOpens(benchmark::State& state)
{
    useDataModule(ConnectionParams::sqliteFile(dbFile));
    int rows = 0;
    for (auto _ : state) {
        TFrmMain window;
        window.resize(1280, 800);
        window.show();
        QCoreApplication::processEvents();
        window.DBGridEh1->viewport()->repaint();
        rows = window.QryMain->rowCount();
    }
    state.counters["rows"] = rows;
}

// Each keystroke in the search box (search field "合同名称") runs what the typing pause
// runs, SearchContractList, and repaints the grid. The keystrokes type the two
// characters of the search text and delete them again, so the lists alternate between
// every contract and about 1% of them.
std::unique_ptr<TFrmMain> mainWindow;

void openMainWindow()
{
    if (mainWindow) return;
    useDataModule(ConnectionParams::sqliteFile(dbFile));
    mainWindow = std::make_unique<TFrmMain>();
    mainWindow->resize(1280, 800);
    mainWindow->show();
    QCoreApplication::processEvents();
    mainWindow->ComboBox1->setCurrentIndex(1);
}

void keystroke(const QString& text)
{
    mainWindow->Edit1->setText(text);
    mainWindow->SearchContractList();
    mainWindow->DBGridEh1->viewport()->repaint();
}

void keystrokeSearch(benchmark::State& state)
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

void keystrokeNarrowSearch(benchmark::State& state)
{
    openMainWindow();
    for (auto _ : state) keystroke(searchText);
    state.counters["rows"] = mainWindow->QryMain->rowCount();
}

void registerBenchmarks()
{
    Database* lite = db.get();
    addBenchmark("RecordSetOpen", 2.0, [=](auto& s) { openList(s, lite, mainList(), false); });
    addBenchmark("RecordSetOpenNew", 2.0, [=](auto& s) { openList(s, lite, mainList(), true); });
    addBenchmark("RawSqliteStep", 2.0, [](auto& s) { rawSqlite(s, mainList()); });
    addBenchmark("RecordSetOpenWithSearch", 1.0, [=](auto& s) { openList(s, lite, searchList(), false); });
    addBenchmark("RawSqliteStepWithSearch", 1.0, [](auto& s) { rawSqlite(s, searchList()); });
    addBenchmark("ReceiptListAllDates", 1.0, [=](auto& s) { openList(s, lite, receiptList(), false); });
    addBenchmark("ReceiptListAllDatesNew", 1.0, [=](auto& s) { openList(s, lite, receiptList(), true); });
    addBenchmark("RawSqliteReceipts", 1.0, [](auto& s) { rawSqlite(s, receiptList()); });
    addBenchmark("RawSqliteReceiptsProgramSettings", 1.0, [](auto& s) { rawSqliteProgramSettings(s, receiptList()); });
    addBenchmark("MainWindowOpens", 2.0, mainWindowOpens);
    addBenchmark("KeystrokeSearch", 2.0, keystrokeSearch);
    addBenchmark("KeystrokeNarrowSearch", 1.0, keystrokeNarrowSearch);
    benchmark::RegisterBenchmark("ReceiptListPeakMemory", [=](benchmark::State& s) { peakMemory(s, lite, receiptList()); })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    if (!pgDb) return;
    Database* pg = pgDb.get();
    addBenchmark("PgRecordSetOpen", 2.0, [=](auto& s) { openList(s, pg, mainList(), false); });
    addBenchmark("PgRecordSetOpenNew", 2.0, [=](auto& s) { openList(s, pg, mainList(), true); });
    addBenchmark("PgRawLibpq", 2.0, [](auto& s) { rawLibpq(s, mainList()); });
    addBenchmark("PgRecordSetOpenWithSearch", 1.0, [=](auto& s) { openList(s, pg, searchList(), false); });
    addBenchmark("PgRawLibpqWithSearch", 1.0, [](auto& s) { rawLibpq(s, searchList()); });
    addBenchmark("PgReceiptListAllDates", 1.0, [=](auto& s) { openList(s, pg, receiptList(), false); });
    addBenchmark("PgReceiptListAllDatesNew", 1.0, [=](auto& s) { openList(s, pg, receiptList(), true); });
    addBenchmark("PgRawLibpqReceipts", 1.0, [](auto& s) { rawLibpq(s, receiptList()); });
    benchmark::RegisterBenchmark("PgReceiptListPeakMemory", [=](benchmark::State& s) { peakMemory(s, pg, receiptList()); })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
}

void printRatios(const RatioReporter& reporter)
{
    reporter.printRatio("RecordSetOpen", "RawSqliteStep");
    reporter.printRatio("RecordSetOpenNew", "RawSqliteStep");
    reporter.printRatio("RecordSetOpenWithSearch", "RawSqliteStepWithSearch");
    reporter.printRatio("ReceiptListAllDates", "RawSqliteReceipts");
    reporter.printRatio("ReceiptListAllDatesNew", "RawSqliteReceipts");
    reporter.printRatio("ReceiptListAllDates", "RawSqliteReceiptsProgramSettings");
    reporter.printRatio("MainWindowOpens", "RawSqliteStep");
    reporter.printRatio("KeystrokeNarrowSearch", "RawSqliteStepWithSearch");
    reporter.printRatio("PgRecordSetOpen", "PgRawLibpq");
    reporter.printRatio("PgRecordSetOpenNew", "PgRawLibpq");
    reporter.printRatio("PgRecordSetOpenWithSearch", "PgRawLibpqWithSearch");
    reporter.printRatio("PgReceiptListAllDates", "PgRawLibpqReceipts");
    reporter.printRatio("PgReceiptListAllDatesNew", "PgRawLibpqReceipts");
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const auto takePragmas = [](const char* value) {
        sqlitePragmas = QString::fromUtf8(value).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    };
    const int code = runBenchProgram(
        argc, argv, {{{"--sqlite-pragmas=", takePragmas}}, prepareDatabases, registerBenchmarks, printRatios});
    mainWindow.reset();
    dmData = nullptr;
    dataModule.reset();
    db.reset();
    pgDb.reset();
    return code;
}
