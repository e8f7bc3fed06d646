// Lists read through the engine's own client interface give exactly what Qt's driver
// gives, and a read that is stopped or interleaved leaves the connection sound.
#include "platform/db/Database.h"
#include "platform/db/DateText.h"
#include "platform/db/DbError.h"
#include "platform/db/PgReader.h"
#include "platform/db/RecordSet.h"
#include "tests/support/TestSupport.h"

#include <QTest>
#include <ctime>

namespace {

// Sets the process's time zone for one test and restores it after.
class ClientZone {
public:
    // Keeps the TZ value from before the test so the destructor can put it back. The C runtime
    // reads TZ into its own state, so each change is followed by tzset() before local-time
    // conversions in this process follow it.
    explicit ClientZone(const QByteArray& zone) : old_(qgetenv("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~ClientZone()
    {
        // qgetenv gives an empty array both when TZ was unset and when it was empty, so either
        // case ends with TZ removed rather than set to an empty zone.
        if (old_.isEmpty()) qunsetenv("TZ");
        else qputenv("TZ", old_);
        tzset();
    }

private:
    // TZ as it was at construction, empty when it was not set.
    QByteArray old_;
};

// A long list made by the engine itself: i and "line i" for i = 1..count.
QString numberedLines(const QString& engine, int count)
{
    return engine == QLatin1String("postgres")
               ? QStringLiteral("select i, 'line ' || i as t from generate_series(1, %1) as i").arg(count)
               : QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < %1) "
                                "select i, 'line ' || i as t from n")
                     .arg(count);
}

// Three contracts and three pictures that cover the awkward cases for a reader: quotes, newlines,
// backslashes and a '?' inside bound text, empty text next to null, a leap day, the unset-date
// constant, negative, tiny and large numbers, and binary, empty and null pictures.
void fillEveryKind(Database& db)
{
    const QString insert = QStringLiteral(
        "insert into Contract (F_cltID, F_code, F_name, F_type, F_empName, F_date, F_totalPrice, F_beginDate, "
        "F_GDflag, F_editDate, F_memo1, F_SZ1, F_SZ2, F_SFflag) values (?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
    // In row 1, F_type is an empty string and F_empName is null (QVariant()). The checks below
    // read this difference back. The memo's '?' is bound data and must not count as a placeholder.
    db.execute(SqlBuilder(insert, 1, QStringLiteral("HT-1"), QStringLiteral("工程合同（一）“甲”"), QString(""), QVariant(),
                          QStringLiteral("2024-02-29"), 1234.56, DateText::kUnsetDate, 1,
                          QStringLiteral("2024-01-05 23:30:00"), QStringLiteral("第一行\n第二行 ' \" \\ ?"), -0.1,
                          123456789012.25, 1));
    // Row 2 swaps the empty and null text. It also has an entry time at exactly midnight, which is
    // later read back as a date alone.
    db.execute(SqlBuilder(insert, 2, QStringLiteral("HT-2"), QStringLiteral("Ab"), QVariant(), QStringLiteral(""),
                          QStringLiteral("1999-12-31"), 0.0, QStringLiteral("2000-01-01"), 0,
                          QStringLiteral("2024-03-10 00:00:00"), QVariant(), QVariant(), 1e-7, -1));
    // Row 3 sets only the key, so every other column of that row is null.
    db.execute(SqlBuilder(QStringLiteral("insert into Contract (F_cltID) values (?)"), 3));
    const QString picture = QStringLiteral("insert into t_TPrec (F_cltID, F_FileName, F_HTimage) values (?,?,?)");
    // The explicit length 6 keeps the leading zero byte, which would otherwise end the literal as
    // a C string.
    db.execute(SqlBuilder(picture, 1, QStringLiteral("a.jpg"), QVariant(QByteArray("\x00\xff\x10\\x'", 6))));
    // An empty but non-null picture, to be told apart from the null one in the next row.
    db.execute(SqlBuilder(picture, 1, QStringLiteral("empty"), QVariant(QByteArray(""))));
    db.execute(SqlBuilder(picture, 2, QStringLiteral("none"), QVariant(QMetaType(QMetaType::QByteArray))));
}

// Opens the same statement twice: once with the default reader, which must turn out to be Native,
// and once forced to Generic. It then compares names, row counts, column kinds, every value and
// every null flag. The type ids are compared as well as the values because QVariant equality can
// hold across types.
void compareReaders(Database& db, const SqlBuilder& statement)
{
    RecordSet native(&db);
    RecordSet generic(&db);
    generic.setReader(RecordSet::Reader::Generic);
    native.open(statement);
    generic.open(statement);
    QCOMPARE(native.usedReader(), RecordSet::Reader::Native);
    QCOMPARE(generic.usedReader(), RecordSet::Reader::Generic);
    QCOMPARE(native.fieldNames(), generic.fieldNames());
    QCOMPARE(native.rowCount(), generic.rowCount());
    // With no rows the loops below would check nothing, so an empty result fails here.
    QVERIFY(native.rowCount() > 0);
    for (int c = 0; c < native.columnCount(); ++c) {
        QCOMPARE(native.fieldKind(c), generic.fieldKind(c));
        for (int r = 0; r < native.rowCount(); ++r) {
            // Names the column and row in the failure message, e.g. "F_name row 1".
            const QByteArray where = native.fieldName(c).toUtf8() + " row " + QByteArray::number(r);
            const QVariant a = native.value(r, c);
            const QVariant b = generic.value(r, c);
            QVERIFY2(a.typeId() == b.typeId() && a == b,
                     where + ": " + a.toString().toUtf8() + " / " + b.toString().toUtf8());
            QCOMPARE(native.isNull(r, c), generic.isNull(r, c));
        }
    }
}

}  // namespace

class TestRecordReaders : public QObject {
    Q_OBJECT
private slots:
    // Each row sets different zones for the process (clientZone) and the server session
    // (serverZone). Any conversion of dates or times between the two then shows up as a mismatch
    // between the readers.
    void postgresReaderMatchesQtDriver_data()
    {
        QTest::addColumn<QByteArray>("clientZone");
        QTest::addColumn<QString>("serverZone");
        QTest::newRow("Shanghai/UTC") << QByteArray("Asia/Shanghai") << "UTC";
        QTest::newRow("UTC/Shanghai") << QByteArray("UTC") << "Asia/Shanghai";
        QTest::newRow("New York/Tokyo") << QByteArray("America/New_York") << "Asia/Tokyo";
    }
    void postgresReaderMatchesQtDriver()
    {
        // This test runs only when PostgreSQL is among the engines under test.
        if (!testEngines().contains(QStringLiteral("postgres"))) QSKIP("LUMORA_TEST_PG is not set");
        QFETCH(QByteArray, clientZone);
        QFETCH(QString, serverZone);
        // Lives until the end of the test, so the process zone is restored however the test
        // leaves.
        const ClientZone zone(clientZone);
        TestDatabase t(QStringLiteral("postgres"));
        // Sets the zone of this session only.
        t->execute(QStringLiteral("set time zone '%1'").arg(serverZone));
        fillEveryKind(t.db());

        // Every column of both filled tables, in key order, so the rows line up between the two
        // readers.
        compareReaders(t.db(), QStringLiteral("select * from Contract order by F_cltID"));
        compareReaders(t.db(), QStringLiteral("select * from t_TPrec order by F_ID"));
        // Expressions of every result type, bound values of every kind, a "?" that is text.
        compareReaders(t.db(),
                       SqlBuilder(QStringLiteral(
                                      "select F_cltID, F_totalPrice * 2 as twice, cast(F_totalPrice as numeric(14,3)) as dec, "
                                      "F_GDflag = 1 as archived, count(*) over () as n, sum(F_SZ2) over () as total, "
                                      "cast(? as timestamptz) as moment, cast(? as text) as bound, '?' as mark, "
                                      "cast(F_date as timestamp) as midnight "
                                      "from Contract where coalesce(F_name,'') <> ? and F_cltID < ? and "
                                      "coalesce(F_totalPrice,0) >= ? and F_date >= ? order by F_cltID"),
                                  QStringLiteral("2024-01-05 23:30:00+00"), QStringLiteral("名称"), QStringLiteral("无"),
                                  10, -0.5, QDate(1999, 1, 1)));

        // What both read is what was stored, whatever the zones.
        RecordSet rs(&t.db());
        // The readers already agree; these checks show that what they read is exactly what
        // fillEveryKind stored, in whatever zones.
        rs.open(QStringLiteral("select F_date, F_beginDate, F_editDate, F_type, F_empName from Contract order by F_cltID"));
        QCOMPARE(rs.text(0, 0), QStringLiteral("2024-02-29"));
        QCOMPARE(rs.text(0, 1), DateText::kUnsetDate);
        QCOMPARE(rs.text(0, 2), QStringLiteral("2024-01-05 23:30:00"));
        // The midnight entry time of row 2 comes back as the date alone, with no 00:00:00.
        QCOMPARE(rs.text(1, 2), QStringLiteral("2024-03-10"));
        // An empty string stays non-null and the null next to it stays null.
        QVERIFY(!rs.isNull(0, 3) && rs.text(0, 3).isEmpty());
        QVERIFY(rs.isNull(0, 4));
        rs.open(QStringLiteral("select F_HTimage from t_TPrec order by F_ID"));
        // The picture bytes come back whole, including the leading zero byte.
        QCOMPARE(rs.value(0, 0).toByteArray(), QByteArray("\x00\xff\x10\\x'", 6));
        // The empty picture stays non-null; the third picture is null.
        QVERIFY(!rs.isNull(1, 0) && rs.value(1, 0).toByteArray().isEmpty());
        QVERIFY(rs.isNull(2, 0));
    }

    // A '?' inside single quotes (with '' as an escaped quote), a double-quoted name, a line
    // comment or a block comment stays as it is. Only the two bare ones are numbered, in order, as
    // $1 and $2.
    void placeholdersAreNumberedOutsideQuotes()
    {
        QCOMPARE(PgReader::numberedPlaceholders(
                     QStringLiteral("select '?', \"a?\", 'it''s ?' from t -- ?\nwhere a = ? /* ? */ and b like ?")),
                 QByteArray("select '?', \"a?\", 'it''s ?' from t -- ?\nwhere a = $1 /* ? */ and b like $2"));
    }

    // A stopped read ends its cursor and its transaction: the list is closed and the next
    // statement, read or write, runs as usual. Inside the caller's transaction it neither
    // commits nor ends that transaction.
    void stoppedReadLeavesConnectionUsable_data() { addEngineRows(); }
    void stoppedReadLeavesConnectionUsable()
    {
        QFETCH(QString, engine);
        TestDatabase t(engine);
        const QString rows = numberedLines(engine, 23000);
        RecordSet rs(&t.db());
        // The monitor answers false from 10000 rows read on. With 23000 rows, open stops partway
        // through and reports this as FetchAbandoned.
        rs.setFetchMonitor([](int read) { return read < 10000; });
        QVERIFY_THROWS_EXCEPTION(FetchAbandoned, rs.open(rows));
        // The stopped read leaves no half list: rs is closed and counts no records.
        QVERIFY(!rs.isOpen());
        QCOMPARE(rs.recordCount(), 0);
        // The connection still answers a plain query after the stopped read.
        QCOMPARE(t->scalar(QStringLiteral("select 41 + 1")).toInt(), 42);
        // So does a statement the engine refuses.
        QVERIFY_THROWS_EXCEPTION(DbError, rs.open(QStringLiteral("select * from NoSuchTable")));
        // After a refused statement the connection also still works.
        QCOMPARE(t->scalar(QStringLiteral("select 41 + 1")).toInt(), 42);
        {
            // The transaction ends at the closing brace without a commit.
            Transaction tx(t.db());
            t->execute(SqlBuilder(QStringLiteral("insert into Contract (F_cltID, F_name) values (?,?)"), 7, "在事务中"));
            // A read stopped inside the caller's transaction must leave that transaction open.
            QVERIFY_THROWS_EXCEPTION(FetchAbandoned, rs.open(rows));
            // An empty monitor lets the next read run to the end.
            rs.setFetchMonitor({});
            rs.open(QStringLiteral("select F_name from Contract where F_cltID = 7"));
            // The row inserted before the stopped read is still visible, so the stopped read did
            // not end the transaction.
            QCOMPARE(rs.recordCount(), 1);
            // Still the caller's transaction: rolling it back takes the row away.
        }
        // A count of 0 shows the stopped read had not committed the insert before the rollback.
        QCOMPARE(t->scalar(QStringLiteral("select count(*) from Contract")).toInt(), 0);
        rs.open(rows);
        QCOMPARE(rs.recordCount(), 23000);
        // Row index 22999 is the last of 23000; column 1 is the text column.
        QCOMPARE(rs.text(22999, 1), QStringLiteral("line 23000"));

        // A sort too large for one run of the engine's sorter, whose runs a helper thread
        // sorts: stopped, then read whole and in order.
        const QString sorted = QStringLiteral("select * from (%1) as s order by t desc").arg(numberedLines(engine, 150000));
        // The stopped read is repeated on a sorted query of 150000 rows.
        rs.setFetchMonitor([](int read) { return read < 10000; });
        QVERIFY_THROWS_EXCEPTION(FetchAbandoned, rs.open(sorted));
        QCOMPARE(t->scalar(QStringLiteral("select 41 + 1")).toInt(), 42);
        rs.setFetchMonitor({});
        rs.open(sorted);
        QCOMPARE(rs.recordCount(), 150000);
        QCOMPARE(rs.text(0, 1), QStringLiteral("line 99999"));
        QCOMPARE(rs.text(149999, 1), QStringLiteral("line 1"));
    }

    // A write made while a list is being read (a window saving as the progress window
    // lets events through) is either kept or reported, never silently undone.
    void writeDuringReadIsKeptOrReported_data() { addEngineRows(); }
    void writeDuringReadIsKeptOrReported()
    {
        QFETCH(QString, engine);
        TestDatabase t(engine);
        const QString rows = numberedLines(engine, 12000);
        RecordSet rs(&t.db());
        bool reported = false;
        bool tried = false;
        // Runs its body only on the first call. While the read is in progress it inserts a row
        // through the same connection and notes whether the engine refused the insert. It always
        // returns true so that the read goes on.
        rs.setFetchMonitor([&](int) {
            if (tried) return true;
            tried = true;
            try {
                t->execute(SqlBuilder(QStringLiteral("insert into Contract (F_cltID) values (?)"), 9));
            } catch (const DbError&) {
                reported = true;
            }
            return true;
        });
        // open may fail after the interleaved write. That failure is ignored here: the test judges
        // only the outcome of the insert.
        try {
            rs.open(rows);
        } catch (const DbError&) {
        }
        // With 12000 rows the monitor must have been called at least once.
        QVERIFY(tried);
        const int kept = t->scalar(QStringLiteral("select count(*) from Contract where F_cltID = 9")).toInt();
        // The insert either failed loudly (count 0) or was kept (count 1). A silent loss fails
        // here.
        QCOMPARE(kept, reported ? 0 : 1);
    }
};

// Starts the test without a GUI application object.
QTEST_GUILESS_MAIN(TestRecordReaders)
#include "tst_recordreaders.moc"
