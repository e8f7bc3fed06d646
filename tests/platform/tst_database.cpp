// The database layer on every configured engine: schema, case-insensitive text,
// like with backslashes, dates that never shift, transactions, RecordSet.
#include "platform/db/Database.h"
#include "platform/db/DateText.h"
#include "platform/db/DbError.h"
#include "platform/db/RecordSet.h"
#include "platform/db/Schema.h"
#include "tests/support/TestSupport.h"

#include <QProcess>
#include <QSignalSpy>
#include <QSqlRecord>
#include <QTest>
#include <ctime>

namespace {

// Inserts one Contract row through bound parameters, so quotes and backslashes in the code, name
// or type reach the engine as data and never as SQL. F_beginDate always gets DateText::kUnsetDate
// and F_SFflag gets 1. Date and price default to 2024-01-05 and 100.0 for tests that do not care
// about them.
void addContract(Database& db, int cltId, const QString& code, const QString& name, const QString& type = {},
                 const QString& date = QStringLiteral("2024-01-05"), double price = 100.0)
{
    db.execute(SqlBuilder(QStringLiteral("insert into Contract (F_cltID, F_code, F_name, F_type, F_date, F_totalPrice, "
                                         "F_beginDate, F_SFflag) values (?,?,?,?,?,?,?,?)"),
                          cltId, code, name, type, date, price, DateText::kUnsetDate, 1));
}

// Collects one column of the set as display text, in the set's present row order, so a whole sort
// result can be compared as one list. The field name is resolved once through fieldIndex, and the
// rows are then read by position.
QStringList column(RecordSet& rs, const QString& field)
{
    QStringList out;
    const int c = rs.fieldIndex(field);
    // Reads every row by index from 0 to rowCount()-1. A set with no rows gives an empty list.
    for (int r = 0; r < rs.rowCount(); ++r) out << rs.text(r, c);
    return out;
}

}  // namespace

// Each slot with a matching _data slot that calls addEngineRows runs once per configured engine
// and reads its engine name with QFETCH. Slots without one test text-only pieces and open no
// connection, or pick their engine themselves.
class TestDatabaseLayer : public QObject {
    Q_OBJECT
private slots:
    void schemaHasEveryTableAndColumn_data() { addEngineRows(); }
    // Checks that every table and column listed by the Schema code exists on the engine.
    void schemaHasEveryTableAndColumn()
    {
        QFETCH(QString, engine);
        TestDatabase t(engine);
        for (const Schema::Table& table : Schema::tables()) {
            QVERIFY2(t->tableExists(table.name), qPrintable(table.name));
            // Postgres folds unquoted identifiers to lower case, so the record is looked up there
            // by the lower-case table name. For example, Contract is looked up as contract.
            const QSqlRecord rec = t->qt().record(engine == QLatin1String("postgres") ? table.name.toLower() : table.name);
            // A column counts as present under its listed spelling or its lower-cased one, which
            // covers engines that keep case and engines that fold it.
            for (const Schema::Column& c : table.columns)
                QVERIFY2(rec.indexOf(c.name) >= 0 || rec.indexOf(c.name.toLower()) >= 0,
                         qPrintable(table.name + QLatin1Char('.') + c.name));
        }
    }

    // The tables and columns the windows rely on, listed independently of the schema code.
    void documentedColumnsExist_data() { addEngineRows(); }
    // Unlike the schema check above, this check does not read Schema::tables(), so a column
    // dropped from the schema code still fails here.
    void documentedColumnsExist()
    {
        QFETCH(QString, engine);
        TestDatabase t(engine);
        // Each entry pairs a table with a space-separated list of columns. t_GCdetail has an empty
        // list, so only the existence of that table is checked.
        const QList<QPair<QString, QString>> tables = {
            {"Contract", "F_ID F_cltID F_code F_name F_type F_empName F_date F_totalPrice F_priceUnit F_beginDate "
                         "F_endDate F_status F_memo1 F_memo2 F_filePath F_GDflag F_GDpath F_editDate F_OperName "
                         "F_client1 F_client2 F_FZR1 F_FZR2 F_SFflag F_dept F_ZF1 F_ZF2 F_ZF3 F_ZF4 F_ZF5 F_SZ1 F_SZ2 "
                         "F_SZ3 F_SZ4 F_SZ5 F_RQ1 F_RQ2 F_RQ3 F_RQ4 F_RQ5 F_SHemp"},
            {"t_SKrec", "F_ID F_cltID F_date F_OldCode F_YSprice F_YSdate F_SKprice F_SKdate F_KPprice F_memo1 F_operName"},
            {"t_ZXrec", "F_ID F_cltID F_date F_ZXdate F_ZXmem F_GZL F_JD F_YWemp F_empName F_editDate F_Memo1"},
            {"t_TXrec", "F_ID F_cltID F_awokeDate F_awokeTime F_caption F_memo1 F_editDate F_operName"},
            {"t_BGrec", "F_ID F_cltID F_HTcode F_HTname F_BGitem F_BGbegin F_BGend F_BGreason F_STemp F_STdate F_PZemp "
                        "F_PZdate F_BGdate F_operName F_editDate F_memo1"},
            {"t_TPrec", "F_ID F_cltID F_FileName F_FileExt F_imagePath F_HTimage"},
            {"t_FJrec", "F_ID F_cltID F_fileName F_filePos F_fileExt F_fileOLE F_memo1 F_empName F_editDate"},
            {"Client", "F_ID F_Code F_Name F_Type F_LinkMan F_Phone F_handPhone F_fax F_Address F_Postcode F_Mem "
                       "F_useFlag F_bank F_account F_ratecode F_homepage F_Email F_Enrol"},
            {"t_code", "F_ID F_type F_name"},
            {"t_treecode", "F_code F_name F_likecode F_flag"},
            {"OperList", "F_ID F_Name F_PassWord F_Mem F_Flag F_shFlag F_xtFlag F_dept"},
            {"Limits", "F_name F_code F_flag"},
            {"OperLimit", "F_ID F_OperName F_lmtName"},
            {"LogRec", "F_EmpName F_OperType F_OperDate F_OperTime"},
            {"SysInfo", "F_ID F_Code F_Name F_Manager F_Phone F_HandPhone F_Email F_Homepage F_Enroler F_Mem F_BakPath"},
            {"KeyValue", "F_ID F_Value"},
            {"cfg_Grid", "F_name F_fieldname F_Caption F_Width F_Visible F_ReadOnly F_Order F_Alignment "
                         "F_DisplayFormat F_FooterValue F_FooterType"},
            {"cfg_import", "F_tablename S_Field F_FieldName F_Field F_iFlag"},
            {"tempSKrec", "F_HTcode F_HTname F_EmpName F_dept F_client1 F_client2 F_totalPrice F_SKprice F_wSKprice "
                          "F_KPprice F_wKPprice F_priceUnit F_flag F_OperFlag"},
            {"GCitem", "F_type"},
            {"t_GCdetail", ""},
            {"t_AuditLog", "F_ID F_time F_operName F_station F_table F_key F_cltID F_action F_field F_oldValue F_newValue"},
        };
        for (const auto& [table, columns] : tables) {
            QVERIFY2(t->tableExists(table), qPrintable(table));
            // SkipEmptyParts turns an empty list into no columns and ignores doubled spaces.
            for (const QString& column : columns.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                // Selecting the column by name is what every statement of the program does.
                bool ok = true;
                try {
                    // "where 1=0" returns no rows, so the statement fails only when the column or
                    // table name cannot be resolved. Catching DbError for each column lets the
                    // failure message name the exact table.column.
                    t->exec(QStringLiteral("select %1 from %2 where 1=0").arg(column, table));
                } catch (const DbError&) {
                    ok = false;
                }
                QVERIFY2(ok, qPrintable(table + QLatin1Char('.') + column));
            }
        }
    }

    void changeRecordsHoldAnyContractName_data() { addEngineRows(); }
    // Checks that t_BGrec's copies of the contract number and name are as wide as the originals.
    void changeRecordsHoldAnyContractName()
    {
        // A change record copies its contract's number and name; the longest ones must fit.
        QFETCH(QString, engine);
        TestDatabase t(engine);
        // 50 and 255 characters are the widths that sqlServerDdlKeepsSizesAndTypes expects for
        // F_code and F_name (nvarchar(50), nvarchar(255)). Non-ASCII characters also catch columns
        // that count bytes instead of characters.
        const QString code(50, QChar(u'号'));
        const QString name(255, QChar(u'合'));
        t->execute(SqlBuilder(QStringLiteral("insert into Contract (F_cltID, F_code, F_name) values (?, ?, ?)"), 7, code, name));
        // Insert-select copies the values on the server. A narrower F_HTcode or F_HTname column
        // therefore fails or truncates, and the final compare catches truncation.
        t->execute(SqlBuilder(QStringLiteral("insert into t_BGrec (F_cltID, F_HTcode, F_HTname) "
                                             "select F_cltID, F_code, F_name from Contract where F_cltID = ?"),
                              7));
        QCOMPARE(t->scalar(QStringLiteral("select F_HTname from t_BGrec")).toString(), name);
    }

    // A database installed before an index was added gets it at the next start; a unique
    // index is not added afterwards, as rows already there may break it.
    void missingIndexesAreAdded_data() { addEngineRows(); }
    // Checks that a database made from the schema reports no missing indexes, and that after three
    // indexes are dropped, only the two non-unique ones are restored.
    void missingIndexesAreAdded()
    {
        QFETCH(QString, engine);
        TestDatabase t(engine);
        // A freshly built database lacks nothing, so the first call returns an empty list.
        QCOMPARE(Schema::addMissingIndexes(t.db()), QStringList());
        for (const char* index : {"ix_contract_type", "ix_t_skrec_ysdate", "ux_contract_code"})
            t->execute(QStringLiteral("drop index ") + QString::fromLatin1(index));
        // All three indexes were dropped, but only the two ix_ ones are added back, in this order.
        // ux_contract_code stays absent under the rule in the comment above.
        QCOMPARE(Schema::addMissingIndexes(t.db()),
                 (QStringList{QStringLiteral("ix_contract_type"), QStringLiteral("ix_t_skrec_ysdate")}));
        const QStringList present = t->indexNames();
        QVERIFY(present.contains(QStringLiteral("ix_contract_type")));
        QVERIFY(!present.contains(QStringLiteral("ux_contract_code")));
        // A second call after the repair finds nothing to add, so repeated starts are harmless.
        QCOMPARE(Schema::addMissingIndexes(t.db()), QStringList());
    }

    // Checks the generated SQL Server text only; no connection is made.
    void sqlServerDdlKeepsSizesAndTypes()
    {
        const QStringList ddl = Schema::createStatements(DbEngine::SqlServer);
        // The trailing space in the filter keeps tables whose names merely start with Contract
        // from matching. If nothing matches, value(0) gives an empty string, and the contains
        // checks then fail instead of crashing.
        const QString contract = ddl.filter(QStringLiteral("create table Contract ")).value(0);
        QVERIFY(contract.contains(QStringLiteral("F_ID int identity(1,1) primary key")));
        QVERIFY(contract.contains(QStringLiteral("F_code nvarchar(50)")));
        QVERIFY(contract.contains(QStringLiteral("F_name nvarchar(255)")));
        QVERIFY(contract.contains(QStringLiteral("F_memo1 nvarchar(max)")));
        QVERIFY(contract.contains(QStringLiteral("F_date date")));
        QVERIFY(contract.contains(QStringLiteral("F_GDflag bit")));
        QVERIFY(contract.contains(QStringLiteral("F_totalPrice float")));
        QVERIFY(ddl.contains(QStringLiteral("create index ix_t_treecode_flag_code on t_treecode (F_flag,F_code)")));
        QVERIFY(ddl.filter(QStringLiteral("create table t_TPrec ")).value(0).contains(QStringLiteral("varbinary(max)")));
        // Every table of the schema is created, and nothing twice.
        QCOMPARE(ddl.filter(QStringLiteral("create table ")).size(), static_cast<int>(Schema::tables().size()));
    }

    void textComparesWithoutCase_data() { addEngineRows(); }
    // One row is stored in mixed case, and every query below searches with a different case and
    // must still count it exactly once.
    void textComparesWithoutCase()
    {
        QFETCH(QString, engine);
        TestDatabase t(engine);
        // Stores the single row ("empName", "Zhang") that the following queries look for.
        t->execute(SqlBuilder(QStringLiteral("insert into t_code (F_type, F_name) values (?, ?)"), "empName", "Zhang"));
        QCOMPARE(t->scalar(SqlBuilder(QStringLiteral("select count(*) from t_code where F_type = ? and F_name = ?"),
                                      "empname", "zhang"))
                     .toInt(),
                 1);
        // "%HAN%" must match "Zhang", so like also ignores case.
        QCOMPARE(t->scalar(SqlBuilder(QStringLiteral("select count(*) from t_code where F_name like ?"), "%HAN%")).toInt(), 1);
        // No OperList row is inserted here, so this counts on the row the test database already
        // holds for that name, matched without case.
        QCOMPARE(t->scalar(SqlBuilder(QStringLiteral("select count(*) from OperList where F_Name = ?"), "ADMIN")).toInt(), 1);
        // Wrapping the column in coalesce must not lose case-insensitivity. dialectPieces shows
        // the SQLite form of this expression being given collate nocase.
        QCOMPARE(t->scalar(SqlBuilder(QStringLiteral("select count(*) from t_code where coalesce(F_name,'') = ?"), "ZHANG")).toInt(),
                 1);
        // The same rule holds for in-lists: "zHaNg" matches "Zhang".
        QCOMPARE(t->scalar(SqlBuilder(QStringLiteral("select count(*) from t_code where coalesce(F_name,'') in (?, ?)"), "x",
                                      "zHaNg"))
                     .toInt(),
                 1);
    }

    void likeMatchesCategoryPathsLiterally_data() { addEngineRows(); }
    // Checks that backslashes in a like pattern are plain characters, never escapes.
    void likeMatchesCategoryPathsLiterally()
    {
        QFETCH(QString, engine);
        TestDatabase t(engine);
        // The C++ literal holds the text \\工程\施工: two leading backslashes, then one separator
        // backslash between the path parts.
        addContract(t.db(), 1, "HT-1", "A", QStringLiteral("\\\\工程\\施工"));
        addContract(t.db(), 2, "HT-2", "B", QStringLiteral("\\\\工程\\监理"));
        addContract(t.db(), 3, "HT-3", "C", QStringLiteral("\\\\工程队\\施工"));
        addContract(t.db(), 4, "HT-4", "D'E", QStringLiteral("\\\\采购"));
        const auto count = [&](const QString& pattern) {
            return t->scalar(SqlBuilder(QStringLiteral("select count(*) from Contract where F_type like ?"), pattern)).toInt();
        };
        // Matches only contract 1. A backslash treated as an escape would change what the pattern
        // means. dialectPieces shows Postgres being given escape '' for this reason.
        QCOMPARE(count(QStringLiteral("\\\\工程\\施工%")), 1);
        // Matches contracts 1 and 2 but not 3, because in \\工程队\施工 the character after 工程 is 队,
        // not a backslash.
        QCOMPARE(count(QStringLiteral("\\\\工程\\%")), 2);
        // Matches contracts 1, 2 and 3, since the prefix also covers 工程队. Only \\采购 is left out.
        QCOMPARE(count(QStringLiteral("\\\\工程%")), 3);
        // A quote in a value is data, not the end of a literal.
        QCOMPARE(t->scalar(SqlBuilder(QStringLiteral("select count(*) from Contract where F_name like ?"), "%'%")).toInt(), 1);
    }

    // Each engine runs twice, with the client and server zones swapped. Asia/Shanghai is UTC+8, so
    // a 23:30 value moved by that offset would land on another day.
    void datesNeverShift_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QByteArray>("clientZone");
        QTest::addColumn<QString>("serverZone");
        for (const QString& e : testEngines()) {
            QTest::newRow(qPrintable(e + " Shanghai/UTC")) << e << QByteArray("Asia/Shanghai") << "UTC";
            QTest::newRow(qPrintable(e + " UTC/Shanghai")) << e << QByteArray("UTC") << "Asia/Shanghai";
        }
    }
    // Checks that dates and timestamps read back as written, whatever the client and server time
    // zones.
    void datesNeverShift()
    {
        QFETCH(QString, engine);
        QFETCH(QByteArray, clientZone);
        QFETCH(QString, serverZone);
        // The old TZ is saved so it can be restored afterwards. tzset() makes the C library reread
        // TZ after each change.
        const QByteArray oldZone = qgetenv("TZ");
        qputenv("TZ", clientZone);
        tzset();
        {
            TestDatabase t(engine);
            // Only Postgres gets a session time zone here; the other engines see only the client
            // zone.
            if (engine == QLatin1String("postgres"))
                t->execute(QStringLiteral("set time zone '%1'").arg(serverZone));
            // F_date is bound as a QDate and F_editDate as text. Both forms must come back
            // unchanged.
            t->execute(SqlBuilder(QStringLiteral("insert into Contract (F_cltID, F_date, F_beginDate, F_editDate) values (?,?,?,?)"),
                                  1, QDate(2024, 1, 5), DateText::kUnsetDate, QStringLiteral("2024-01-05 23:30:00")));
            RecordSet rs(&t.db());
            rs.open(QStringLiteral("select F_date, F_beginDate, F_editDate from Contract"));
            QCOMPARE(rs.fieldText("F_date"), QStringLiteral("2024-01-05"));
            // kUnsetDate reads back as the text 1900-08-14.
            QCOMPARE(rs.fieldText("F_beginDate"), QStringLiteral("1900-08-14"));
            QCOMPARE(rs.fieldText("F_editDate"), QStringLiteral("2024-01-05 23:30:00"));
            // DateText::fromDb turns the raw value of a date column into date-only text as well.
            QCOMPARE(DateText::fromDb(t->scalar(QStringLiteral("select F_date from Contract"))), QStringLiteral("2024-01-05"));
            // Date comparisons work on the text form on every engine.
            QCOMPARE(t->scalar(SqlBuilder(QStringLiteral("select count(*) from Contract where F_date >= ? and F_date <= ?"),
                                          "2024-01-05", "2024-01-05"))
                         .toInt(),
                     1);
        }
        // An empty saved value means TZ was absent, so it is removed rather than set to empty,
        // because a present but empty TZ is not the same as none.
        if (oldZone.isEmpty()) qunsetenv("TZ");
        else qputenv("TZ", oldZone);
        tzset();
    }

    void unsetDatesShowEmpty()
    {
        // isUnset holds for 1900-08-14, for 1901-08-13 and for empty text, but not for 1901-08-14,
        // so the cut-off lies between those last two days.
        QVERIFY(DateText::isUnset(QStringLiteral("1900-08-14")));
        QVERIFY(DateText::isUnset(QStringLiteral("1901-08-13")));
        QVERIFY(DateText::isUnset(QString()));
        QVERIFY(!DateText::isUnset(QStringLiteral("1901-08-14")));
        // An unset date still reads as unset when a time part follows it, and it displays as
        // empty.
        QCOMPARE(DateText::display(QStringLiteral("1900-08-14 00:00:00")), QString());
        QCOMPARE(DateText::display(QDate(2024, 2, 29)), QStringLiteral("2024-02-29"));
        // A QDateTime keeps its seconds in yyyy-MM-dd HH:mm:ss form, while this midnight ISO text
        // with milliseconds comes back as the date alone.
        QCOMPARE(DateText::fromDb(QDateTime(QDate(2024, 2, 29), QTime(8, 5, 1))), QStringLiteral("2024-02-29 08:05:01"));
        QCOMPARE(DateText::fromDb(QStringLiteral("2024-02-29T00:00:00.000")), QStringLiteral("2024-02-29"));
    }

    void contractNumbersAreUnique_data() { addEngineRows(); }
    // Checks that contract numbers must be unique, ignoring case, while empty numbers may repeat.
    void contractNumbersAreUnique()
    {
        QFETCH(QString, engine);
        TestDatabase t(engine);
        addContract(t.db(), 1, "HT-20240105-001", "A");
        addContract(t.db(), 2, "", "B");
        addContract(t.db(), 3, "", "C");   // empty numbers may repeat
        // This number differs from HT-20240105-001 only in case, so uniqueness ignores case and
        // the insert throws DbError.
        QVERIFY_THROWS_EXCEPTION(DbError, addContract(t.db(), 4, "ht-20240105-001", "D"));
        // The refused insert leaves the three earlier rows and nothing more.
        QCOMPARE(t->scalar(QStringLiteral("select count(*) from Contract")).toInt(), 3);
    }

    void tableLockKeepsOtherWritersOut()
    {
        // This needs a second real Postgres session, so it runs only when Postgres is among the
        // test engines.
        if (!testEngines().contains(QStringLiteral("postgres"))) QSKIP("LUMORA_TEST_PG is not set");
        TestDatabase t(QStringLiteral("postgres"));
        auto other = Database::connect(t.params());
        // With a 300 ms lock timeout, the blocked insert fails quickly with DbError instead of
        // waiting for the lock to be released.
        other->execute(QStringLiteral("set lock_timeout = '300ms'"));
        t->begin();
        // The lock is taken inside the open transaction and holds until rollback.
        t->lockTable(QStringLiteral("Contract"));
        QVERIFY_THROWS_EXCEPTION(DbError, addContract(*other, 9, "HT-X", "blocked"));
        // Rollback releases the lock, so the same insert from the other session now succeeds.
        t->rollback();
        addContract(*other, 9, "HT-X", "free again");
        // Counted from the first session, only the second insert exists. The blocked one left
        // nothing behind.
        QCOMPARE(t->scalar(QStringLiteral("select count(*) from Contract")).toInt(), 1);
    }

    void transactionRollsBackAndNests_data() { addEngineRows(); }
    // Checks rollback on scope exit, nested commits and rollback after a failing statement.
    void transactionRollsBackAndNests()
    {
        QFETCH(QString, engine);
        TestDatabase t(engine);
        {
            // The Transaction is destroyed without commit(), so its insert is rolled back.
            Transaction tx(t.db());
            addContract(t.db(), 1, "HT-1", "A");
        }   // not committed
        QCOMPARE(t->scalar(QStringLiteral("select count(*) from Contract")).toInt(), 0);
        {
            Transaction outer(t.db());
            addContract(t.db(), 1, "HT-1", "A");
            {
                // The inner commit does not end the work on its own. The count of 2 below is
                // checked only after the outer commit as well.
                Transaction inner(t.db());
                addContract(t.db(), 2, "HT-2", "B");
                inner.commit();
            }
            outer.commit();
        }
        QCOMPARE(t->scalar(QStringLiteral("select count(*) from Contract")).toInt(), 2);
        // A failing statement dooms the transaction; nothing of it is kept.
        try {
            // The failing execute throws before commit(), and unwinding destroys tx, which rolls
            // back the HT-3 insert as well.
            Transaction tx(t.db());
            addContract(t.db(), 3, "HT-3", "C");
            t->execute(QStringLiteral("insert into NoSuchTable values (1)"));
            tx.commit();
            QFAIL("the statement should have failed");
        } catch (const DbError& e) {
            // DbError carries both the driver's message and the text of the statement that failed.
            QVERIFY(!e.message().isEmpty());
            QVERIFY(e.statement().contains(QStringLiteral("NoSuchTable")));
        }
        QCOMPARE(t->scalar(QStringLiteral("select count(*) from Contract")).toInt(), 2);
        // After the rollback, no transaction is left open on the connection.
        QVERIFY(!t->inTransaction());
    }

    // Checks that two separate processes writing to one SQLite file both finish without losing
    // rows.
    void twoWritersOnOneFileBothSucceed()
    {
        TestDatabase t(QStringLiteral("sqlite"));
        // Each helper process gets the database file, a starting number and 1000. Only the
        // starting number differs between them, and 2 × 1000 makes the 2000 rows checked at the
        // end.
        const QString writer = QCoreApplication::applicationDirPath() + QStringLiteral("/concurrent_writer");
        QProcess a, b;
        a.start(writer, {t.params().database, QStringLiteral("1"), QStringLiteral("1000")});
        b.start(writer, {t.params().database, QStringLiteral("100001"), QStringLiteral("1000")});
        // Each process is given up to 120 s.
        QVERIFY(a.waitForFinished(120000));
        QVERIFY(b.waitForFinished(120000));
        QCOMPARE(a.exitCode(), 0);
        QCOMPARE(b.exitCode(), 0);
        // Exit code 0 from both processes and 2000 rows mean neither writer failed and no row was
        // lost.
        QCOMPARE(t->scalar(QStringLiteral("select count(*) from Contract")).toInt(), 2000);
    }

    // Checks that a password full of separator and quote characters still connects, and that a
    // wrong one is refused.
    void passwordWithSeparatorsConnects()
    {
        if (!testEngines().contains(QStringLiteral("postgres"))) QSKIP("LUMORA_TEST_PG is not set");
        TestDatabase t(QStringLiteral("postgres"), false);
        // The password holds a semicolon, a space, a quote, an equals sign and a backslash, all
        // characters that separate or quote values in connection strings.
        const QString password = QStringLiteral("p;a ss'wo=rd\\x");
        // The process id in the role name keeps simultaneous runs apart, and "drop role if exists"
        // clears any role left by an earlier run.
        const QString role = QStringLiteral("lumora_semi_%1").arg(QCoreApplication::applicationPid());
        t->execute(QStringLiteral("drop role if exists %1").arg(role));
        // Role passwords cannot be bound; the literal is escaped by doubling quotes.
        QString literal = password;
        // For example, p;a ss'wo=rd\x becomes p;a ss''wo=rd\x between the surrounding quotes.
        literal.replace(QLatin1Char('\''), QStringLiteral("''"));
        t->execute(QStringLiteral("create role %1 login password ").arg(role) + QLatin1Char('\'') + literal + QLatin1Char('\''));
        ConnectionParams p = t.params();
        p.user = role;
        p.password = password;
        {
            // The connection lives only inside this block, so it is closed before the
            // wrong-password attempt and before the role is dropped.
            auto db = Database::connect(p);
            QCOMPARE(db->scalar(QStringLiteral("select current_user")).toString(), role);
        }
        p.password = QStringLiteral("p");
        // A wrong password makes connect throw DbError rather than return a dead connection.
        QVERIFY_THROWS_EXCEPTION(DbError, Database::connect(p));
        t->execute(QStringLiteral("drop role %1").arg(role));
    }

    void recordSetOpensSortsLocatesAndEdits_data() { addEngineRows(); }
    // Checks opening, sorting, locating, moving, editing and requerying a RecordSet on one set of
    // four contracts.
    void recordSetOpensSortsLocatesAndEdits()
    {
        QFETCH(QString, engine);
        TestDatabase t(engine);
        // The four rows have distinct prices and dates. Two codes are empty and one is lower case,
        // which gives sort and locate ties and case to work on.
        addContract(t.db(), 1, "HT-B", "乙", {}, "2024-01-02", 300);
        addContract(t.db(), 2, "", "甲", {}, "2024-01-03", 100);
        addContract(t.db(), 3, "ht-c", "丙", {}, "2024-01-01", 200);
        addContract(t.db(), 4, "", "丁", {}, "2024-01-04", 50);

        RecordSet rs(&t.db());
        QSignalSpy scrolled(&rs, &RecordSet::afterScroll);
        // The price bound of 50 admits all four rows, and "order by F_cltID" makes the starting
        // order 1, 2, 3, 4.
        rs.open(SqlBuilder(QStringLiteral("select * from Contract where F_totalPrice >= ? order by F_cltID"), 50.0));
        QCOMPARE(rs.recordCount(), 4);
        // bof and eof mean the current record is the first or the last one, not a position past
        // the ends. Right after open, on row 0 of four, bof holds and eof does not.
        QVERIFY(rs.bof());
        QVERIFY(!rs.eof());
        // Field names are looked up without regard to case.
        QCOMPARE(rs.fieldText("f_CODE"), QStringLiteral("HT-B"));
        QCOMPARE(rs.fieldKind(rs.fieldIndex("F_date")), RecordSet::FieldKind::Date);
        QCOMPARE(rs.fieldKind(rs.fieldIndex("F_totalPrice")), RecordSet::FieldKind::Float);

        // The sort spec is a comma-separated list of fields with an optional ASC or DESC. A
        // trailing comma and any case in field names are accepted. The two empty codes tie and are
        // ordered by name, so 丁 comes before 甲.
        rs.sort(QStringLiteral("f_code DESC,f_name ASC,"));
        QCOMPARE(column(rs, "F_code"), (QStringList{"ht-c", "HT-B", "", ""}));
        QCOMPARE(column(rs, "F_name"), (QStringList{"丙", "乙", "丁", "甲"}));
        QCOMPARE(rs.fieldText("F_code"), QStringLiteral("HT-B"));   // the current record stays
        // Ascending price is 50, 100, 200, 300, which gives contracts 4, 2, 3, 1.
        rs.sort(QStringLiteral("F_totalPrice,"));
        QCOMPARE(column(rs, "F_cltID"), (QStringList{"4", "2", "3", "1"}));
        // An empty spec drops the sort and brings back the statement's own order.
        rs.sort(QString());
        QCOMPARE(column(rs, "F_cltID"), (QStringList{"1", "2", "3", "4"}));

        // locate compares without case, so HT-C finds ht-c and makes contract 3 the current
        // record.
        QVERIFY(rs.locate("F_code", "HT-C"));
        QCOMPARE(rs.fieldInt("F_cltID"), 3);
        // A failed locate returns false and leaves the current record where it was.
        QVERIFY(!rs.locate("F_code", "HT-X"));
        QCOMPARE(rs.fieldInt("F_cltID"), 3);

        // last() then next() stays on row 3 with eof set, and first() then prior() stays on row 0.
        // Moving past either end is never an error.
        rs.last();
        QVERIFY(rs.eof());
        rs.next();
        QVERIFY(rs.eof());
        QCOMPARE(rs.currentRow(), 3);
        rs.first();
        rs.prior();
        QVERIFY(rs.bof());
        QCOMPARE(rs.currentRow(), 0);
        // Every move above should raise afterScroll, so the spy has counted at least one signal.
        QVERIFY(scrolled.count() > 0);

        rs.locate("F_cltID", 2);
        // edit, setField and post write the change to the table. A quote in the name and a QDate
        // value must both survive the round trip.
        rs.edit();
        rs.setField("F_name", QStringLiteral("甲'改"));
        rs.setField("F_endDate", QDate(2025, 3, 1));
        rs.post();
        // After post, the set shows the new values without a requery, and the table row holds them
        // too.
        QCOMPARE(rs.fieldText("F_name"), QStringLiteral("甲'改"));
        QCOMPARE(rs.fieldText("F_endDate"), QStringLiteral("2025-03-01"));
        QCOMPARE(t->scalar(SqlBuilder(QStringLiteral("select F_name from Contract where F_cltID = ?"), 2)).toString(),
                 QStringLiteral("甲'改"));

        // requery sees new rows, keeps the sort and the current record.
        rs.sort(QStringLiteral("F_cltID DESC"));
        addContract(t.db(), 5, "HT-E", "戊", {}, "2024-01-05", 70);
        // requery runs the statement again, so the new contract 5 appears. It is sorted first by
        // the DESC sort, and contract 2, made current by the earlier locate, stays current.
        rs.requery();
        QCOMPARE(rs.recordCount(), 5);
        QCOMPARE(column(rs, "F_cltID").first(), QStringLiteral("5"));
        QCOMPARE(rs.fieldInt("F_cltID"), 2);

        // A requery with nothing changed must simply succeed, since any exception fails the test.
        rs.requery();

        // A broken statement reports the driver's text and leaves an empty, closed set.
        QVERIFY_THROWS_EXCEPTION(DbError, rs.open(QStringLiteral("select * from NoSuchTable")));
        // After a failed open, the set is closed and empty, with bof and eof both true.
        QVERIFY(!rs.isOpen());
        QCOMPARE(rs.recordCount(), 0);
        QVERIFY(rs.bof() && rs.eof());
    }

    void emptyRecordSet_data() { addEngineRows(); }
    // Checks the state and limits of a set whose statement returns no rows.
    void emptyRecordSet()
    {
        QFETCH(QString, engine);
        TestDatabase t(engine);
        RecordSet rs(&t.db());
        rs.open(SqlBuilder(QStringLiteral("select * from Contract where F_name = ?"), "none"));
        QVERIFY(rs.isEmpty());
        QVERIFY(rs.bof() && rs.eof());
        // An empty set has no current row, which is reported as -1, with bof and eof both true.
        QCOMPARE(rs.currentRow(), -1);
        // Even with no rows, "select *" still yields Contract's columns, which number more than
        // 40.
        QVERIFY(rs.columnCount() > 40);
        // Reading a field with no current record gives an invalid QVariant rather than throwing.
        QVERIFY(!rs.field("F_name").isValid());
        // next() on an empty set is harmless, but edit() throws because there is no record to
        // edit.
        rs.next();
        QVERIFY_THROWS_EXCEPTION(DbError, rs.edit());
    }

    // A long read is watched as it goes; the watcher can abandon it, and the set then is
    // closed, empty and ready for the next statement. A watcher that lets events through
    // cannot start a second read of the same set.
    void longReadsAreWatchedAndCanBeAbandoned_data() { addEngineRows(); }
    void longReadsAreWatchedAndCanBeAbandoned()
    {
        QFETCH(QString, engine);
        TestDatabase t(engine);
        // Both statements produce the numbers 1 to 23000. Postgres uses generate_series, and the
        // other engines use a recursive common table expression.
        const QString rows = engine == QLatin1String("postgres")
                                 ? QStringLiteral("select generate_series(1, 23000) as i")
                                 : QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n "
                                                  "where i < 23000) select i from n");
        RecordSet rs(&t.db());
        QList<int> seen;
        bool secondReadRefused = false;
        // The monitor receives the count of rows read so far, and returning true lets the read go
        // on. Its attempt to reopen the same set while the read is running must throw DbError.
        rs.setFetchMonitor([&](int read) {
            seen << read;
            try {
                rs.open(QStringLiteral("select 1"));
            } catch (const DbError&) {
                secondReadRefused = true;
            }
            return true;
        });
        rs.open(rows);
        QCOMPARE(rs.recordCount(), 23000);
        // The monitor is called at every 5000 rows. 23000 is not a multiple of 5000, so there are
        // four calls, the last at 20000.
        QCOMPARE(seen, (QList<int>{5000, 10000, 15000, 20000}));
        QVERIFY(secondReadRefused);

        // The monitor returns true at 5000 and false at 10000, because 10000 < 10000 fails, so the
        // second call abandons the read.
        rs.setFetchMonitor([](int read) { return read < 10000; });
        QVERIFY_THROWS_EXCEPTION(FetchAbandoned, rs.open(rows));
        // An abandoned read leaves the set closed, empty and with no current row.
        QVERIFY(!rs.isOpen());
        QCOMPARE(rs.recordCount(), 0);
        QCOMPARE(rs.currentRow(), -1);

        // An empty function removes the monitor, and the same set then reads all rows again.
        rs.setFetchMonitor({});
        rs.open(rows);
        QCOMPARE(rs.recordCount(), 23000);
    }

    void emptyInListHoldsForNoRow_data() { addEngineRows(); }
    // Checks that an empty in-list matches no row, and that values with quotes are bound correctly
    // in a non-empty one.
    void emptyInListHoldsForNoRow()
    {
        QFETCH(QString, engine);
        TestDatabase t(engine);
        addContract(t.db(), 1, "HT-1", "A");
        SqlBuilder none(QStringLiteral("select count(*) from Contract where "));
        // With an empty list, addIn must produce a condition that holds for no row. The count is 0
        // even though a contract exists.
        none.addIn(QString(), QStringLiteral("coalesce(F_dept,'')"), {});
        QCOMPARE(t->scalar(none).toInt(), 0);
        t->execute(SqlBuilder(QStringLiteral("update Contract set F_dept = ?"), "O'Brien部"));
        SqlBuilder some(QStringLiteral("select count(*) from Contract where "));
        // Both values are bound, so the quote in O'Brien部 is data. Only that value matches the
        // stored row, which gives a count of 1.
        some.addIn(QString(), QStringLiteral("coalesce(F_dept,'')"), {QStringLiteral("销售部"), QStringLiteral("O'Brien部")});
        QCOMPARE(t->scalar(some).toInt(), 1);
    }

    void insertReturnsTheNewKey_data() { addEngineRows(); }
    // Checks that insert() returns the key the engine gave the new row.
    void insertReturnsTheNewKey()
    {
        QFETCH(QString, engine);
        TestDatabase t(engine);
        const qint64 a = t->insert(SqlBuilder(QStringLiteral("insert into t_code (F_type, F_name) values (?, ?)"), "dept", "一"));
        const qint64 b = t->insert(SqlBuilder(QStringLiteral("insert into t_code (F_type, F_name) values (?, ?)"), "dept", "二"));
        QVERIFY(a > 0);
        // On a fresh table, the two inserts receive consecutive keys, and the second key finds the
        // second row.
        QCOMPARE(b, a + 1);
        QCOMPARE(t->scalar(SqlBuilder(QStringLiteral("select F_name from t_code where F_ID = ?"), b)).toString(),
                 QStringLiteral("二"));
    }

    // Checks the text each engine's dialect produces; no connection is made.
    void dialectPieces()
    {
        const SqlDialect pg(DbEngine::Postgres), lite(DbEngine::Sqlite), ms(DbEngine::SqlServer);
        // Postgres gets escape '' appended after every like, in any case, so backslashes in
        // patterns stay literal. A like that already has an escape clause is left alone.
        QCOMPARE(pg.adapt(QStringLiteral("select * from t where a like ? and b LIKE 'x%'")),
                 QStringLiteral("select * from t where a like ? escape '' and b LIKE 'x%' escape ''"));
        QCOMPARE(pg.adapt(QStringLiteral("where a like ? escape '!'")), QStringLiteral("where a like ? escape '!'"));
        // SQLite's like is left as written.
        QCOMPARE(lite.adapt(QStringLiteral("a like ?")), QStringLiteral("a like ?"));
        // For SQLite, a coalesce over a text default is wrapped in collate nocase, and the space
        // after the comma is dropped. The numeric coalesce(F_GDflag,0) is left untouched.
        QCOMPARE(lite.adapt(QStringLiteral("where coalesce(c.F_empName, '') = ? and coalesce(F_GDflag,0) = 0")),
                 QStringLiteral("where (coalesce(c.F_empName,'') collate nocase) = ? and coalesce(F_GDflag,0) = 0"));
        // SQL Server places "top n" after select, while SQLite appends "limit n" at the end.
        QCOMPARE(ms.selectTop(1, QStringLiteral("F_code from Contract")), QStringLiteral("select top 1 F_code from Contract"));
        QCOMPARE(lite.selectTop(1, QStringLiteral("F_code from Contract")), QStringLiteral("select F_code from Contract limit 1"));
        // SQL Server spells length as len, and Postgres joins text with || inside parentheses.
        QCOMPARE(ms.length(QStringLiteral("F_code")), QStringLiteral("len(F_code)"));
        QCOMPARE(pg.concat(QStringLiteral("a"), QStringLiteral("b")), QStringLiteral("(a || b)"));
    }

    // Today is the workstation's day on every engine: a server session in a time zone a
    // day away (the two zones are 26 hours apart, so one of them always is) counts from it.
    void daysFromTodayCountsFromTheWorkstationsDay_data()
    {
        // Engines other than Postgres get a single row with no zone. Postgres gets one row for
        // each of the two far-apart zones.
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("zone");
        for (const QString& e : testEngines()) {
            if (e != QLatin1String("postgres")) {
                QTest::newRow(qPrintable(e)) << e << QString();
                continue;
            }
            // Etc/GMT+12 follows the POSIX sign rule, so it lies 12 hours behind UTC.
            for (const char* zone : {"Pacific/Kiritimati", "Etc/GMT+12"})
                QTest::newRow(qPrintable(e + QLatin1Char(' ') + QLatin1String(zone))) << e << QString::fromLatin1(zone);
        }
    }
    void daysFromTodayCountsFromTheWorkstationsDay()
    {
        QFETCH(QString, engine);
        QFETCH(QString, zone);
        TestDatabase t(engine);
        // Passing false to set_config makes the zone last for the whole session, not just one
        // transaction. The zone name is bound as a parameter.
        if (!zone.isEmpty()) t->scalar(SqlBuilder(QStringLiteral("select set_config('TimeZone', ?, false)"), zone));
        // Today comes from the workstation clock and is handed to the dialect below.
        const QDate today = QDate::currentDate();
        // Each row's F_cltID is its day offset, so every row's expected count is its own key: -1,
        // 0 and 7.
        for (int days : {-1, 0, 7})
            t->execute(SqlBuilder(QStringLiteral("insert into Contract (F_cltID, F_endDate) values (?, ?)"), days,
                                  today.addDays(days)));
        SqlBuilder q(QStringLiteral("select F_cltID, "));
        q.add(t->dialect().daysFromToday(QStringLiteral("F_endDate"), today));
        q.add(QStringLiteral(" from Contract order by F_cltID"));
        QSqlQuery rows = t->exec(q);
        QList<int> counted;
        while (rows.next()) {
            // Column 1, the counted days, must equal column 0, the offset the row was written
            // with.
            QCOMPARE(rows.value(1).toInt(), rows.value(0).toInt());
            counted << rows.value(1).toInt();
        }
        QCOMPARE(counted, (QList<int>{-1, 0, 7}));
    }

    // Names become identifiers whatever they hold.
    void identifiersAreQuoted_data() { addEngineRows(); }
    // Checks that quoteIdentifier keeps any text as a single identifier on every engine.
    void identifiersAreQuoted()
    {
        QFETCH(QString, engine);
        TestDatabase t(engine);
        // The name holds a double quote, a semicolon, a second statement, a comment marker and a
        // closing bracket, and it must still name one table.
        const QString name = QStringLiteral("表\"; drop table Contract; --]");
        const QString table = t->dialect().quoteIdentifier(name);
        t->execute(QStringLiteral("create table ") + table + QStringLiteral(" (F_ID integer)"));
        t->execute(QStringLiteral("insert into ") + table + QStringLiteral(" values (1)"));
        QCOMPARE(t->scalar(QStringLiteral("select count(*) from ") + table).toInt(), 1);
        // Contract still exists, so nothing after the quote ran as a statement.
        QVERIFY(t->tableExists(QStringLiteral("Contract")));
        // SQL Server doubles a ] inside its brackets, and Postgres doubles a " inside its double
        // quotes.
        QCOMPARE(SqlDialect(DbEngine::SqlServer).quoteIdentifier(QStringLiteral("合同]库")), QStringLiteral("[合同]]库]"));
        QCOMPARE(SqlDialect(DbEngine::Postgres).quoteIdentifier(QStringLiteral("a\"b")), QStringLiteral("\"a\"\"b\""));
    }

    void odbcValuesAreQuoted()
    {
        // odbcQuote wraps the value in braces and doubles each } inside it, while ; needs no
        // change within the braces.
        QCOMPARE(odbcQuote(QStringLiteral("a;b}c")), QStringLiteral("{a;b}}c}"));
    }
};

QTEST_GUILESS_MAIN(TestDatabaseLayer)
#include "tst_database.moc"
