// Import of sheet rows into contracts and clients on every engine: the mapping, the
// preview, the checks before writing and the one transaction of the write.
#include "tests/import/ImportFixtures.h"
#include "tests/support/TestSupport.h"
#include "import/ImportMapping.h"
#include "import/ImportPreview.h"
#include "import/ImportWriter.h"
#include "import/Workbook.h"
#include "platform/db/DateText.h"
#include "platform/db/DbError.h"
#include "tools/quillan/DemoData.h"

#include <QSqlQuery>
#include <QTest>

namespace {

// Returns the row count of a table. The name is joined into the statement text, so only literal
// table names are passed.
int count(Database& db, const QString& table)
{
    return db.scalar(SqlBuilder(QStringLiteral("select count(*) from ") + table)).toInt();
}

QString sample(const QString& name)
{
    // A path under the source tree's shipped samples.
    return QStringLiteral(LUMORA_SOURCE_DIR "/data/samples/") + name;
}

// A contract preview of a few columns, as the grid holds it; sheet rows from 2.
PreviewTable contracts(const std::vector<QStringList>& rows)
{
    PreviewTable t;
    t.fields = QStringList{"F_code", "F_name", "F_date", "F_totalPrice", "F_SFflag"};
    t.titles = QStringList{"合同编号", "合同名称", "签订日期", "合同金额", "收付类型"};
    // The date has no heading, so messages about it use the title 签订日期 instead.
    t.headings = QStringList{"编号", "名称", "", "金额", "收付"};
    for (const QStringList& r : rows) {
        t.rows.push_back(r);
        // Sheet rows are numbered from 2, right under the heading. The second preview row (index
        // 1) is therefore sheet row 3, which is the 第3行 in the messages below.
        t.sheetRows.push_back(static_cast<int>(t.sheetRows.size()) + 2);
    }
    return t;
}

void insertContract(Database& db, const QVariant& code, const QVariant& name, int key)
{
    // F_cltID is the contract key. It is given explicitly so the tests can set up keys that are
    // already taken.
    db.execute(SqlBuilder(QStringLiteral("insert into Contract (F_code, F_name, F_cltID) values (?, ?, ?)"), code, name, key));
}

// The database refuses to store a contract of that name.
void refuseContractNamed(Database& db, const QString& name)
{
    // SQLite can abort inside the trigger body. PostgreSQL needs a plpgsql trigger function plus a
    // per-row trigger that calls it, and the exception it raises is what makes the write throw.
    if (db.engine() == DbEngine::Sqlite) {
        db.execute(QStringLiteral("create trigger refuse_insert before insert on Contract when new.F_name = '%1' "
                                  "begin select raise(abort, 'refused'); end").arg(name));
        return;
    }
    db.execute(QStringLiteral("create function refuse_insert() returns trigger language plpgsql as $$ begin "
                              "if new.F_name = '%1' then raise exception 'refused'; end if; return new; end $$").arg(name));
    db.execute(QStringLiteral("create trigger refuse_insert before insert on Contract for each row "
                              "execute function refuse_insert()"));
}

}  // namespace

class TestImport : public QObject {
    Q_OBJECT
private slots:
    // The shipped samples, read through the shipped mapping, import whole.
    void shippedSamplesImport_data() { addEngineRows(); }
    void shippedSamplesImport()
    {
        QFETCH(QString, engine);
        TestDatabase db(engine);
        // Into a register that already holds contracts and clients, as the demo's.
        DemoData::Options demo;
        // Adds 40 demo contracts and no other kinds of records.
        demo.contracts = 40;
        demo.otherRecords = false;
        DemoData::install(db.db(), demo);
        const int contractsBefore = count(db.db(), "Contract"), clientsBefore = count(db.db(), "Client");
        // The highest key before the import, so the keys of the new contracts can be told apart
        // below.
        const int keysBefore = db->scalar(QStringLiteral("select max(F_cltID) from Contract")).toInt();
        // For each shipped mapping, every mapped heading must exist in its sample (QVERIFY2 prints
        // the heading that is missing), the fill must report none missing, and every sheet row
        // must be written.
        for (const char* table : {"contract", "client"}) {
            const std::vector<MappingRow> mapping = ImportMapping::load(db.db(), QLatin1String(table));
            QVERIFY(ImportMapping::anyMapped(mapping));
            auto book = Workbook::open(sample(QLatin1String(table) == QLatin1String("contract") ? "sample1.xls" : "sample2.xls"));
            const SheetData sheet = book->sheet(0);
            for (const MappingRow& m : mapping)
                if (!m.heading.isEmpty()) QVERIFY2(sheet.headingIndex(m.heading) >= 0, qPrintable(m.heading));
            const ImportPreview::FillResult filled = ImportPreview::fill(sheet, mapping);
            QVERIFY(filled.missingHeading.isEmpty());
            const ImportWriter::Result r = ImportWriter::write(db.db(), QLatin1String(table), filled.table);
            QCOMPARE(r.status, ImportWriter::Result::Written);
            QCOMPARE(r.written, static_cast<int>(sheet.rows.size()));
        }
        // sample1.xls adds 5 contracts and sample2.xls adds 4 clients on top of the demo rows.
        QCOMPARE(count(db.db(), "Contract"), contractsBefore + 5);
        QCOMPARE(count(db.db(), "Client"), clientsBefore + 4);
        QSqlQuery q = db->exec(SqlBuilder(QStringLiteral("select F_totalPrice, F_SFflag, F_date, F_endDate, F_type, F_priceUnit "
                                                         "from Contract where F_code = ?"), "HT2024-002"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toDouble(), 426500.5);
        // -1 is the stored payment direction, the value acceptedForms expects for 付款 and for -1.
        QCOMPARE(q.value(1).toInt(), -1);
        QCOMPARE(DateText::fromDb(q.value(2)), QStringLiteral("2024-02-18"));
        QCOMPARE(DateText::fromDb(q.value(3)), QStringLiteral("2024-05-31"));
        // The literal is the text \\采购合同\设备, and it is stored exactly as written.
        QCOMPARE(q.value(4).toString(), QStringLiteral("\\\\采购合同\\设备"));
        QCOMPARE(q.value(5).toString(), QStringLiteral("人民币"));
        // A date left empty in the sheet is the unset date.
        QCOMPARE(DateText::fromDb(db->scalar(SqlBuilder(QStringLiteral("select F_endDate from Contract where F_code = ?"),
                                                        "HT2024-005"))),
                 DateText::kUnsetDate);
        // An account of digits and spaces stays text, with its spaces kept.
        QCOMPARE(db->scalar(SqlBuilder(QStringLiteral("select F_account from Client where F_Code = ?"), "0901")).toString(),
                 QStringLiteral("1001 2345 6789 0123 456"));
        // Every imported contract has a key of its own.
        QCOMPARE(db->scalar(SqlBuilder(QStringLiteral("select count(distinct F_cltID) from Contract where F_cltID > ?"),
                                       keysBefore)).toInt(),
                 5);
    }

    void emptyMappingImportsNothing_data() { addEngineRows(); }
    void emptyMappingImportsNothing()
    {
        QFETCH(QString, engine);
        TestDatabase db(engine);
        std::vector<MappingRow> mapping = ImportMapping::load(db.db(), QStringLiteral("contract"));
        // Clearing every heading leaves nothing to read, so the fill gives no rows but still one
        // column per mapping row, and the write stores nothing.
        for (MappingRow& m : mapping) m.heading.clear();
        const SheetData sheet = Workbook::open(sample(QStringLiteral("sample1.xls")))->sheet(0);
        const ImportPreview::FillResult filled = ImportPreview::fill(sheet, mapping);
        QCOMPARE(filled.table.rowCount(), 0);
        QCOMPARE(filled.table.columnCount(), static_cast<int>(mapping.size()));
        QCOMPARE(ImportWriter::write(db.db(), QStringLiteral("contract"), filled.table).written, 0);
        QCOMPARE(count(db.db(), "Contract"), 0);
    }

    // A heading the mapping does not name is left out; one it names and the sheet lacks
    // stops the fill with that heading.
    void headingsOfTheMapping()
    {
        SheetData sheet;
        sheet.headings = QStringList{"编号", "名称", "无关列"};
        sheet.rows = {{"A-1", "甲", "忽略"}, {"A-2", "乙", "忽略"}};
        // Row numbers need not follow each other, and the fill carries them into sheetRows
        // unchanged.
        sheet.rowNumbers = {2, 4};
        std::vector<MappingRow> mapping{{"F_code", "合同编号", "编号"}, {"F_name", "合同名称", "名称"},
                                        {"F_status", "合同状态", ""}};
        ImportPreview::FillResult filled = ImportPreview::fill(sheet, mapping);
        // 无关列 is not named by the mapping and is dropped. F_status has no heading, so its cells
        // are empty.
        QCOMPARE(filled.table.rows, (std::vector<QStringList>{{"A-1", "甲", ""}, {"A-2", "乙", ""}}));
        QCOMPARE(filled.table.sheetRows, (std::vector<int>{2, 4}));
        // A progress callback that returns false cancels the fill.
        QVERIFY(ImportPreview::fill(sheet, mapping, [](qint64, qint64) { return false; }).cancelled);
        // Now the mapping names 状态, which the sheet lacks, so the fill names it and returns no
        // rows.
        mapping[2].heading = QStringLiteral("状态");
        filled = ImportPreview::fill(sheet, mapping);
        QCOMPARE(filled.missingHeading, QStringLiteral("状态"));
        QCOMPARE(filled.table.rowCount(), 0);
    }

    // Only the schema's own column names reach the insert statement.
    void mappingKeepsOnlyColumnsOfTheTable_data() { addEngineRows(); }
    void mappingKeepsOnlyColumnsOfTheTable()
    {
        QFETCH(QString, engine);
        TestDatabase db(engine);
        const size_t shipped = ImportMapping::load(db.db(), QStringLiteral("contract")).size();
        QCOMPARE(shipped, size_t(31));
        // Four rows with the flag 1 are added: the key column, a text holding SQL, F_code and
        // F_HTimage. One more row with the flag 0 follows for a real field.
        for (const char* field : {"F_ID", "F_name) values (1); drop table Contract; --", "F_code", "F_HTimage"})
            db->execute(SqlBuilder(QStringLiteral("insert into cfg_import (F_tablename, S_Field, F_FieldName, F_Field, F_iFlag) "
                                                  "values ('contract', ?, 'x', 'x', 1)"), field));
        db->execute(SqlBuilder(QStringLiteral("insert into cfg_import (F_tablename, S_Field, F_FieldName, F_iFlag) "
                                              "values ('contract', 'F_SHemp', '审批人', 0)")));
        const std::vector<MappingRow> mapping = ImportMapping::load(db.db(), QStringLiteral("contract"));
        // F_HTimage is a real column (of pictures, not contracts): none of the extra rows loads.
        QCOMPARE(mapping.size(), shipped);
        // A table with no mapping rows loads an empty mapping.
        QVERIFY(ImportMapping::load(db.db(), QStringLiteral("OperList")).empty());
    }

    // Rows without number and name are not written, and nothing else in the table is
    // touched; each imported contract gets a key no other contract holds.
    void emptyRowsAndKeys_data() { addEngineRows(); }
    void emptyRowsAndKeys()
    {
        QFETCH(QString, engine);
        TestDatabase db(engine);
        insertContract(db.db(), QString(), QString(), 2);     // made by hand: no number, no name
        insertContract(db.db(), "HT-OLD", "旧合同", 0);        // no key yet
        const PreviewTable rows = contracts({{"HT-1", "一", "", "", ""},
                                             {"", "", "2024-01-01", "5", "收款"},
                                             {"", "只有名称", "", "", ""},
                                             {"  ", " ", "", "", ""}});
        const ImportWriter::Result r = ImportWriter::write(db.db(), QStringLiteral("contract"), rows);
        QCOMPARE(r.status, ImportWriter::Result::Written);
        QCOMPARE(r.written, 2);
        QCOMPARE(r.skipped, 2);
        QCOMPARE(count(db.db(), "Contract"), 4);
        QSqlQuery q = db->exec(QStringLiteral("select coalesce(F_name,''), F_cltID from Contract order by F_ID"));
        QStringList seen;
        while (q.next()) seen << q.value(0).toString() + QLatin1Char('=') + q.value(1).toString();
        // New keys continue after the highest one; rows already in the table keep theirs.
        QCOMPARE(seen, (QStringList{"=2", "旧合同=0", "一=3", "只有名称=4"}));
    }

    void keysNeverJoinAnotherContract_data() { addEngineRows(); }
    void keysNeverJoinAnotherContract()
    {
        QFETCH(QString, engine);
        TestDatabase db(engine);
        // F_ID 1 holds key 2: a new row with F_ID 2 must not take key 2 as well.
        insertContract(db.db(), "HT-A", "甲", 2);
        // A receipt row tied to key 2, which a new contract must not take.
        db->execute(QStringLiteral("insert into t_SKrec (F_cltID, F_SKprice) values (2, 100)"));
        QCOMPARE(ImportWriter::write(db.db(), QStringLiteral("contract"), contracts({{"HT-B", "乙", "", "", ""}})).written, 1);
        QCOMPARE(db->scalar(QStringLiteral("select count(*) from Contract where F_cltID = 2")).toInt(), 1);
        // HT-B gets 3, one above the highest key, and not 2, even though its F_ID may be 2.
        QCOMPARE(db->scalar(SqlBuilder(QStringLiteral("select F_cltID from Contract where F_code = ?"), "HT-B")).toInt(), 3);
    }

    void acceptedForms_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("direction");
        QTest::addColumn<QString>("storedDate");
        QTest::addColumn<double>("storedAmount");
        QTest::addColumn<int>("storedDirection");
        // All date forms store 2024-03-05, and a time part is dropped. Amounts accept separators,
        // padding and an exponent. 收款, 1 and 应收 store 1; 付款 and -1 store -1; an empty direction
        // reads 0 through coalesce.
        QTest::newRow("iso") << "2024-03-05" << "1234.5" << "收款" << "2024-03-05" << 1234.5 << 1;
        QTest::newRow("slashes") << "2024/3/5" << "1,234.50" << "付款" << "2024-03-05" << 1234.5 << -1;
        QTest::newRow("chinese") << "2024年3月5日" << " 80000 " << "1" << "2024-03-05" << 80000.0 << 1;
        QTest::newRow("dots") << "2024.03.05" << "-3" << "-1" << "2024-03-05" << -3.0 << -1;
        QTest::newRow("date cell with time") << "2024-03-05 08:30:00" << "0.3" << "" << "2024-03-05" << 0.3 << 0;
        QTest::newRow("digits") << "20240305" << "1e3" << "应收" << "2024-03-05" << 1000.0 << 1;
    }
    void acceptedForms()
    {
        QFETCH(QString, date);
        QFETCH(QString, amount);
        QFETCH(QString, direction);
        QFETCH(QString, storedDate);
        QFETCH(double, storedAmount);
        QFETCH(int, storedDirection);
        TestDatabase db(QStringLiteral("sqlite"));
        const ImportWriter::Result r =
            ImportWriter::write(db.db(), QStringLiteral("contract"), contracts({{"HT-1", "一", date, amount, direction}}));
        QCOMPARE(r.status, ImportWriter::Result::Written);
        QSqlQuery q = db->exec(QStringLiteral("select F_date, F_totalPrice, coalesce(F_SFflag, 0) from Contract"));
        QVERIFY(q.next());
        QCOMPARE(DateText::fromDb(q.value(0)), storedDate);
        QCOMPARE(q.value(1).toDouble(), storedAmount);
        QCOMPARE(q.value(2).toInt(), storedDirection);
    }

    // Every bad value is found before anything is written; the message names the sheet
    // row and the heading (the display name where no heading is mapped).
    void badValuesAreRefused_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        // Appended to every expected message.
        const QString tail = QStringLiteral("，请修改后再导入！");
        for (const QString& e : testEngines()) {
            auto row = [&](const char* name, int column, const QString& value, const QString& what) {
                // Each case is named with its engine so every refusal runs on every engine.
                QTest::newRow(qPrintable(e + QLatin1Char(' ') + QLatin1String(name))) << e << column << value << what + tail;
            };
            row("amount", 3, "十二万", "第3行“金额”的值“十二万”不是数字");
            row("impossible date", 2, "2024-02-30", "第3行“签订日期”的值“2024-02-30”不是日期（例如2024-03-15）");
            row("words for a date", 2, "明天", "第3行“签订日期”的值“明天”不是日期（例如2024-03-15）");
            // The message itself gives the earliest date that is accepted.
            row("date read as unset", 2, "1900-01-01", "第3行“签订日期”的日期“1900-01-01”早于1901-08-14");
            row("direction", 4, "应收款", "第3行“收付”的值“应收款”应为“收款”或“付款”");
            // 51 digits is one more than the 50-character limit.
            row("long number", 0, QString(51, QLatin1Char('9')), "第3行“编号”超过了50个字符");
            // ht-1 clashes with HT-1 in sheet row 2, so the duplicate check ignores case. The same
            // holds for ht-exists against HT-EXISTS in the database.
            row("number twice in the file", 0, "ht-1", "第3行“编号”的编号“ht-1”与第2行重复");
            row("number in the database", 0, "ht-exists", "第3行“编号”的编号“ht-exists”在系统中已经存在");
        }
    }
    void badValuesAreRefused()
    {
        QFETCH(QString, engine);
        QFETCH(int, column);
        QFETCH(QString, value);
        QFETCH(QString, message);
        TestDatabase db(engine);
        insertContract(db.db(), "HT-EXISTS", "已有", 1);
        QStringList bad{"HT-2", "二", "2024-01-01", "10", "付款"};
        bad[column] = value;
        // Valid rows come before and after the bad one. The count staying at 1 (only HT-EXISTS)
        // shows they are not written either.
        const PreviewTable rows = contracts({{"HT-1", "一", "2024-01-01", "5", "收款"}, bad, {"HT-3", "三", "", "", ""}});
        const ImportWriter::Result r = ImportWriter::write(db.db(), QStringLiteral("contract"), rows);
        QCOMPARE(r.status, ImportWriter::Result::Refused);
        QCOMPARE(r.problem.message, message);
        // row and column point into the preview, so the grid can select the bad cell.
        QCOMPARE(r.problem.row, 1);
        QCOMPARE(r.problem.column, column);
        QCOMPARE(count(db.db(), "Contract"), 1);
    }

    void clientNumbersAreUnique_data() { addEngineRows(); }
    void clientNumbersAreUnique()
    {
        QFETCH(QString, engine);
        TestDatabase db(engine);
        db->execute(QStringLiteral("insert into Client (F_Code, F_Name) values ('0007', '老客户')"));
        PreviewTable rows;
        rows.fields = QStringList{"F_Code", "F_Name"};
        rows.titles = QStringList{"单位编码", "单位名称"};
        rows.headings = QStringList{"单位编码", "单位名称"};
        // Two clients share an empty number, and 0007 clashes with the stored client. The sheet
        // row 9 in the message comes from sheetRows, not from the position in the list.
        rows.rows = {{"0001", "甲"}, {"", "乙"}, {"", "丙"}, {"0007", "丁"}};
        rows.sheetRows = {2, 3, 4, 9};
        const ImportWriter::Result r = ImportWriter::write(db.db(), QStringLiteral("client"), rows);
        QCOMPARE(r.problem.message, QStringLiteral("第9行“单位编码”的编号“0007”在系统中已经存在，请修改后再导入！"));
        QCOMPARE(count(db.db(), "Client"), 1);
        // Without the clashing row, all 3 are written, including both clients that have no number.
        rows.rows.pop_back();
        rows.sheetRows.pop_back();
        // Clients without a number may be many.
        QCOMPARE(ImportWriter::write(db.db(), QStringLiteral("client"), rows).written, 3);
    }

    void failureInTheMiddleLeavesNothing_data() { addEngineRows(); }
    void failureInTheMiddleLeavesNothing()
    {
        QFETCH(QString, engine);
        TestDatabase db(engine);
        insertContract(db.db(), "HT-0", "原有", 1);
        refuseContractNamed(db.db(), QStringLiteral("坏行"));
        const PreviewTable rows = contracts({{"HT-1", "一", "", "", ""}, {"HT-2", "坏行", "", "", ""}, {"HT-3", "三", "", "", ""}});
        // The refused second row makes the write throw DbError. HT-1 is not kept, and no
        // transaction is left open.
        QVERIFY_THROWS_EXCEPTION(DbError, ImportWriter::write(db.db(), QStringLiteral("contract"), rows));
        QCOMPARE(count(db.db(), "Contract"), 1);
        QVERIFY(!db->inTransaction());
    }

    void cancelledWriteWritesNothing_data() { addEngineRows(); }
    void cancelledWriteWritesNothing()
    {
        QFETCH(QString, engine);
        TestDatabase db(engine);
        std::vector<QStringList> many;
        for (int i = 0; i < 450; ++i) many.push_back({QStringLiteral("HT-%1").arg(i), QStringLiteral("合同"), "", "", ""});
        int calls = 0;
        const ImportWriter::Result r = ImportWriter::write(db.db(), QStringLiteral("contract"), contracts(many),
                                                           [&](qint64, qint64) { return ++calls < 3; });
        QCOMPARE(r.status, ImportWriter::Result::Cancelled);
        QCOMPARE(calls, 3);
        QCOMPARE(count(db.db(), "Contract"), 0);
    }
};

// No widgets are used here, so no GUI application is needed.
QTEST_GUILESS_MAIN(TestImport)
#include "tst_import.moc"
