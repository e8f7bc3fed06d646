// Spreadsheet import of a generated 10 000-row contract sheet: reading it from .xls and
// .xlsx, filling the preview through the shipped mapping, and the checked write in one
// transaction, against inserting the same rows with one prepared statement in one
// transaction through the raw sqlite3 interface.
//   bench_import [--rows=N] [google benchmark flags]
#include "import/ImportMapping.h"
#include "import/ImportPreview.h"
#include "import/ImportValues.h"
#include "import/ImportWriter.h"
#include "import/Workbook.h"
#include "platform/db/Database.h"
#include "platform/db/Schema.h"
#include "tools/quillan/Installer.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <memory>
#include <sqlite3.h>

namespace {

// Default row count for the generated sheet. main replaces it with the value of --rows=N before
// setUp runs, because makeSheet reads it. Every benchmark reports it as the "rows" counter, and
// BM_ImportWrite compares the written count against it.
int rowCount = 10000;
// Created in setUp and deleted at the end of main. It holds the template database, import.db,
// raw.db, rows.tsv and the generated workbooks.
QTemporaryDir* workDir;
QString templateDb;
// The sheet, the mapping and the preview are built once in setUp, in that order, because the
// preview is filled from the first two. The benchmarks then only read them.
SheetData sheet;
std::vector<MappingRow> mapping;
PreviewTable preview;

// Seventeen headings, in the same order as the seventeen values each row gets in makeSheet. They
// also form the first line of rows.tsv.
const QStringList kHeadings{"合同编号", "合同名称", "合同类型", "收付类型", "业务员", "部门", "签订日期", "合同金额",
                            "币种", "开始日期", "截止日期", "合同状态", "甲方单位", "甲方负责人", "乙方单位",
                            "乙方负责人", "主要内容"};

// The rows a user's register might hold, deterministic.
void makeSheet()
{
    // Each of these lists is picked by i modulo its size, so row 4 gets types.at(1), people.at(4)
    // and depts.at(1).
    const QStringList types{"\\\\工程合同\\施工", "\\\\采购合同\\设备", "\\\\服务合同"};
    const QStringList people{"张伟", "王芳", "李娜", "刘洋", "陈静"};
    const QStringList depts{"销售部", "采购部", "工程部"};
    sheet.name = QStringLiteral("合同");
    sheet.headings = kHeadings;
    const QDate start(2020, 1, 1);
    for (int i = 0; i < rowCount; ++i) {
        // Signing dates cycle every 1500 days. For example, i=1501 gives 2020-01-02 and the code
        // "HT-20200102-01501".
        const QDate signed_ = start.addDays(i % 1500);
        // Every third row, starting at 0, is a payment. Receipt rows fill the first party's unit
        // and contact and leave the second party's empty; payment rows do the reverse.
        const bool receivable = i % 3 != 0;
        // The amount is 10000 + (i*7919) mod 900000 with ".5" appended, so i=2 gives "25838.5".
        // The end date uses the yyyy/M/d format instead of yyyy-MM-dd, so i=0 ends on "2021/1/10"
        // (2020-01-01 plus 375 days, across the leap year).
        sheet.rows.push_back({QStringLiteral("HT-%1-%2").arg(signed_.toString("yyyyMMdd")).arg(i, 5, 10, QLatin1Char('0')),
                              QStringLiteral("第%1号设备安装及维护服务合同").arg(i),
                              types.at(i % 3),
                              receivable ? QStringLiteral("收款") : QStringLiteral("付款"),
                              people.at(i % 5),
                              depts.at(i % 3),
                              signed_.toString("yyyy-MM-dd"),
                              QString::number(10000 + (i * 7919) % 900000) + QStringLiteral(".5"),
                              QStringLiteral("人民币"),
                              signed_.addDays(10).toString("yyyy-MM-dd"),
                              signed_.addDays(375).toString("yyyy/M/d"),
                              QStringLiteral("执行中"),
                              receivable ? QStringLiteral("客户单位%1有限公司").arg(i % 400) : QString(),
                              receivable ? people.at((i + 1) % 5) : QString(),
                              receivable ? QString() : QStringLiteral("供应商%1有限公司").arg(i % 300),
                              receivable ? QString() : people.at((i + 2) % 5),
                              QStringLiteral("设备安装、调试、培训及一年维护，按进度分三期付款。")});
        // Row 1 of the sheet is the heading row, so data row i is sheet row i+2.
        sheet.rowNumbers.push_back(i + 2);
    }
}

// Removes the old file and its -wal and -shm companions first. QFile::copy does not overwrite an
// existing file, and a leftover log would otherwise sit beside the fresh copy.
std::unique_ptr<Database> freshDatabase(const QString& name)
{
    const QString file = workDir->filePath(name);
    QFile::remove(file);
    QFile::remove(file + QStringLiteral("-wal"));
    QFile::remove(file + QStringLiteral("-shm"));
    QFile::copy(templateDb, file);
    return Database::connect(ConnectionParams::sqliteFile(file));
}

void setUp()
{
    // The database is built into the temporary folder.
    workDir = new QTemporaryDir;
    templateDb = workDir->filePath(QStringLiteral("template.db"));
    ConnectionParams p = ConnectionParams::sqliteFile(templateDb);
    Installer::createDatabase(p, true);
    {
        auto db = Database::connect(p);
        Installer::installSchemaAndRows(*db);
        mapping = ImportMapping::load(*db, QStringLiteral("contract"));
        // Moves everything in the write-ahead log into the main file before the connection closes.
        // This way, copying template.db alone carries the installed schema and rows.
        db->execute(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    }
    makeSheet();
    // Filled once here. BM_ImportWrite writes this table, and BM_ConvertValues and
    // BM_RawSqliteInsert convert its cells.
    preview = ImportPreview::fill(sheet, mapping).table;
}

// The same sheet written to .xls (xlwt) and .xlsx (openpyxl), when Python has them.
QString writeWorkbook(const QString& suffix)
{
    const QString file = workDir->filePath(QStringLiteral("contracts.") + suffix);
    // A workbook already written earlier in this run is reused, so only the first call for each
    // suffix runs Python.
    if (QFile::exists(file)) return file;
    QFile csv(workDir->filePath(QStringLiteral("rows.tsv")));
    // The xls and xlsx writers share one tab-separated copy of the rows, written on the first call
    // only. None of the generated values contain a tab or a newline.
    if (!csv.exists() && csv.open(QIODevice::WriteOnly)) {
        csv.write(kHeadings.join('\t').toUtf8() + '\n');
        for (const QStringList& r : sheet.rows) csv.write(r.join('\t').toUtf8() + '\n');
        csv.close();
    }
    // v turns every numeric-looking cell after the heading row into a float, so amounts become
    // number cells while dates stay text. The .xls branch skips empty cells.
    const QString script = QStringLiteral(
        "import sys\n"
        "rows=[l.rstrip('\\n').split('\\t') for l in open(sys.argv[1],encoding='utf-8')]\n"
        "def v(x):\n"
        "  try: return float(x)\n"
        "  except ValueError: return x\n"
        "if sys.argv[2].endswith('.xls'):\n"
        "  import xlwt; b=xlwt.Workbook(encoding='utf-8'); s=b.add_sheet('合同')\n"
        "  [s.write(i,j,v(c) if i else c) for i,r in enumerate(rows) for j,c in enumerate(r) if c]\n"
        "  b.save(sys.argv[2])\n"
        "else:\n"
        "  import openpyxl; b=openpyxl.Workbook(); s=b.active; s.title='合同'\n"
        "  [s.append([v(c) if i else c for c in r]) for i,r in enumerate(rows)]\n"
        "  b.save(sys.argv[2])\n");
    QProcess py;
    py.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script, csv.fileName(), file});
    // Waits up to ten minutes. Failure is judged only by whether the file exists; an empty result
    // makes readWorkbook skip the benchmark.
    py.waitForFinished(600000);
    return QFile::exists(file) ? file : QString();
}

void readWorkbook(benchmark::State& state, const QString& suffix)
{
    const QString file = writeWorkbook(suffix);
    if (file.isEmpty()) {
        state.SkipWithError("python3 with xlwt and openpyxl is needed to write the workbook");
        return;
    }
    for (auto _ : state) {
        // The workbook is opened and parsed afresh on every iteration, so the time covers the
        // whole read of the first sheet.
        const SheetData s = Workbook::open(file)->sheet(0);
        benchmark::DoNotOptimize(s.rows.size());
    }
    state.counters["rows"] = rowCount;
}

void BM_ReadXls(benchmark::State& state) { readWorkbook(state, QStringLiteral("xls")); }
void BM_ReadXlsx(benchmark::State& state) { readWorkbook(state, QStringLiteral("xlsx")); }

void BM_PreviewFill(benchmark::State& state)
{
    for (auto _ : state) {
        const ImportPreview::FillResult r = ImportPreview::fill(sheet, mapping);
        benchmark::DoNotOptimize(r.table.rows.size());
    }
    state.counters["rows"] = rowCount;
}

void BM_ImportWrite(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        // The database copy and the connection close happen with the timer paused. Only
        // ImportWriter::write is timed.
        auto db = freshDatabase(QStringLiteral("import.db"));
        state.ResumeTiming();
        const ImportWriter::Result r = ImportWriter::write(*db, QStringLiteral("contract"), preview);
        if (r.written != rowCount) state.SkipWithError("not every row was written");
        state.PauseTiming();
        db.reset();
        state.ResumeTiming();
    }
    state.counters["rows"] = rowCount;
}

// Converting and checking every value alone, the part of the write before the inserts.
void BM_ConvertValues(benchmark::State& state)
{
    const Schema::Table* table = Schema::table(QStringLiteral("Contract"));
    std::vector<const Schema::Column*> columns;
    // Columns are collected in preview.fields order, so columns[c] describes row.at(c).
    for (const QString& f : preview.fields) columns.push_back(table->column(f));
    for (auto _ : state) {
        int ok = 0;
        for (const QStringList& row : preview.rows)
            for (int c = 0; c < preview.columnCount(); ++c) ok += ImportValues::convert(*columns[c], row.at(c)).ok();
        benchmark::DoNotOptimize(ok);
    }
    state.counters["rows"] = rowCount;
}

// The floor: the same rows, already converted, through one prepared statement.
void BM_RawSqliteInsert(benchmark::State& state)
{
    const Schema::Table* table = Schema::table(QStringLiteral("Contract"));
    std::vector<std::vector<QVariant>> values;
    // All values are converted before the loop, so the raw benchmark times only binding, stepping
    // and the commit.
    for (const QStringList& row : preview.rows) {
        std::vector<QVariant> v;
        for (int c = 0; c < preview.columnCount(); ++c)
            v.push_back(ImportValues::convert(*table->column(preview.fields.at(c)), row.at(c)).value);
        values.push_back(std::move(v));
    }
    QStringList marks;
    // The `<=` yields one mark more than there are fields, for F_cltID appended at the end: n
    // fields give n+1 marks.
    for (int c = 0; c <= preview.columnCount(); ++c) marks << QStringLiteral("?");
    const QByteArray sql = QStringLiteral("insert into Contract (%1,F_cltID) values (%2)")
                               .arg(preview.fields.join(','), marks.join(','))
                               .toUtf8();
    for (auto _ : state) {
        state.PauseTiming();
        // The copy is made through freshDatabase and its connection is closed at once, so the file
        // can be reopened through the raw interface with WAL and synchronous=NORMAL.
        freshDatabase(QStringLiteral("raw.db")).reset();
        sqlite3* h = nullptr;
        sqlite3_open(workDir->filePath(QStringLiteral("raw.db")).toUtf8().constData(), &h);
        sqlite3_exec(h, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", nullptr, nullptr, nullptr);
        state.ResumeTiming();
        // One immediate transaction holds every insert, as the checked write does.
        sqlite3_exec(h, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(h, sql.constData(), -1, &st, nullptr);
        int key = 1;
        for (const std::vector<QVariant>& row : values) {
            int at = 1;
            for (const QVariant& v : row) {
                // Binding follows the variant's type: null, double, int, or else UTF-8 text.
                // SQLITE_TRANSIENT makes SQLite copy the text, because the QByteArray dies at the
                // end of this block.
                if (v.isNull()) sqlite3_bind_null(st, at);
                else if (v.typeId() == QMetaType::Double) sqlite3_bind_double(st, at, v.toDouble());
                else if (v.typeId() == QMetaType::Int) sqlite3_bind_int(st, at, v.toInt());
                else {
                    const QByteArray text = v.toString().toUtf8();
                    sqlite3_bind_text(st, at, text.constData(), int(text.size()), SQLITE_TRANSIENT);
                }
                ++at;
            }
            // The last slot gets a key counting from 1, so each row of a fresh file has a distinct
            // F_cltID.
            sqlite3_bind_int(st, at, key++);
            if (sqlite3_step(st) != SQLITE_DONE) state.SkipWithError(sqlite3_errmsg(h));
            // Reset lets the same prepared statement be stepped again for the next row.
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
        state.PauseTiming();
        sqlite3_close(h);
        state.ResumeTiming();
    }
    state.counters["rows"] = rowCount;
}

}  // namespace

BENCHMARK(BM_ReadXls)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadXlsx)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreviewFill)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConvertValues)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawSqliteInsert)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--rows=", 7) == 0) rowCount = std::atoi(argv[i] + 7);
    setUp();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Deleting the QTemporaryDir removes the folder with every database and workbook in it.
    delete workDir;
    return 0;
}
