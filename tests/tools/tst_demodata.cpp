// The demo register: whole and consistent, dates as text, and the same seed giving the
// same rows.
#include "platform/db/Database.h"
#include "platform/db/DateText.h"
#include "tools/quillan/DemoData.h"
#include "tools/quillan/Installer.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <memory>

namespace {

// A fixed today makes every date check reproducible; demoOptions hands it to the generator and the
// tests compare against it.
const QDate kToday(2024, 6, 15);

// Each call makes a new SQLite file in dir with the schema and starter rows installed, the state
// that DemoData::install adds to.
std::unique_ptr<Database> freshDatabase(const QTemporaryDir& dir, const QString& file)
{
    ConnectionParams p;
    p.engine = DbEngine::Sqlite;
    p.database = dir.filePath(file);
    p.createIfMissing = true;
    auto db = Database::connect(p);
    Installer::installSchemaAndRows(*db);
    return db;
}

// Only today is set. Contract count, seed and the rest keep their defaults, which
// countsMatchTheSummary expects to give 300 contracts and 60 clients.
DemoData::Options demoOptions()
{
    DemoData::Options o;
    o.today = kToday;
    return o;
}

// Binds values to the placeholders in order and returns the first column as an int. A null result,
// such as max over no rows, reads as 0.
template <typename... Values>
int count(Database& db, const QString& sql, const Values&... values)
{
    return db.scalar(SqlBuilder(sql, values...)).toInt();
}

// Turns each result row into one text with its columns joined by '|', so whole result sets compare
// as string lists.
QStringList texts(Database& db, const SqlBuilder& statement)
{
    QStringList out;
    QSqlQuery q = db.exec(statement);
    while (q.next()) {
        QStringList row;
        for (int i = 0; i < q.record().count(); ++i) row << q.value(i).toString();
        out << row.join(QLatin1Char('|'));
    }
    return out;
}

// Everything that identifies a register: contracts with their amounts and parties, and
// the instalments.
QStringList fingerprint(Database& db)
{
    // Both queries are ordered by key, so two registers with the same rows give equal lists. The
    // list holds one entry per contract plus one per instalment.
    return texts(db, QStringLiteral("select F_cltID, F_code, F_name, F_type, F_totalPrice, F_date, F_endDate, "
                                    "F_client1, F_client2 from Contract order by F_cltID")) +
           texts(db, QStringLiteral("select F_cltID, F_YSprice, F_YSdate, F_SKprice from t_SKrec order by F_ID"));
}

// These are the tables summed into Summary::otherRecords; instalments are not among them. The
// benchmark run expects all of them to stay empty.
const char* const kOtherTables[] = {"t_ZXrec", "t_BGrec", "t_TXrec", "t_FJrec"};

}  // namespace

// initTestCase installs one default register that most tests only read. sameSeedSameRegister,
// addsAfterExistingRows and benchmarkShape each build their own databases in temporary folders.
class TestDemoData : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        db_ = freshDatabase(dir_, QStringLiteral("demo.db"));
        summary_ = DemoData::install(*db_, demoOptions());
    }

    void countsMatchTheSummary()
    {
        QCOMPARE(summary_.contracts, 300);
        QCOMPARE(summary_.clients, 60);
        QCOMPARE(count(*db_, QStringLiteral("select count(*) from Contract")), summary_.contracts);
        QCOMPARE(count(*db_, QStringLiteral("select count(*) from Client")), summary_.clients);
        QCOMPARE(count(*db_, QStringLiteral("select count(*) from t_SKrec")), summary_.receipts);
        // Each of these tables must hold rows, and together they must match the summary's total.
        int others = 0;
        for (const char* table : kOtherTables) {
            const int n = count(*db_, QStringLiteral("select count(*) from %1").arg(QLatin1String(table)));
            QVERIFY2(n > 0, table);
            others += n;
        }
        QCOMPARE(others, summary_.otherRecords);
        // About three instalments a contract.
        QVERIFY2(summary_.receipts > 600 && summary_.receipts < 1200, qPrintable(QString::number(summary_.receipts)));
    }

    void keysAndCodesAreUnique()
    {
        QCOMPARE(count(*db_, QStringLiteral("select count(distinct F_cltID) from Contract")), summary_.contracts);
        // As many distinct keys as contracts, with minimum 1 and maximum equal to the count, means
        // the keys are exactly 1 to N with no gaps.
        QCOMPARE(count(*db_, QStringLiteral("select min(F_cltID) from Contract")), 1);
        QCOMPARE(count(*db_, QStringLiteral("select max(F_cltID) from Contract")), summary_.contracts);
        QCOMPARE(count(*db_, QStringLiteral("select count(distinct F_code) from Contract")), summary_.contracts);
        QCOMPARE(count(*db_, QStringLiteral("select count(distinct F_Code) from Client")), summary_.clients);
        QCOMPARE(count(*db_, QStringLiteral("select count(distinct F_Name) from Client")), summary_.clients);

        // The code carries the signing day.
        static const QRegularExpression shape(QStringLiteral("^HT-(\\d{8})-\\d{3,}$"));
        // A code must look like HT-20240615-001. Its eight digits must equal the signing date with
        // the dashes removed, so 2024-06-15 gives 20240615.
        QSqlQuery q = db_->exec(QStringLiteral("select F_code, F_date from Contract"));
        while (q.next()) {
            const QString code = q.value(0).toString();
            const auto m = shape.match(code);
            QVERIFY2(m.hasMatch(), qPrintable(code));
            QCOMPARE(m.captured(1), q.value(1).toString().remove(QLatin1Char('-')));
        }
    }

    void recordsBelongToContracts()
    {
        // A record whose F_cltID matches no contract is an orphan; every table must have none.
        for (const char* table : {"t_SKrec", "t_ZXrec", "t_BGrec", "t_TXrec", "t_FJrec"}) {
            const QString sql =
                QStringLiteral("select count(*) from %1 where F_cltID not in (select F_cltID from Contract)")
                    .arg(QLatin1String(table));
            QVERIFY2(count(*db_, sql) == 0, table);
        }
        // Change records also carry the contract code, which must match the code of the contract
        // they point to.
        QCOMPARE(count(*db_, QStringLiteral("select count(*) from t_BGrec b join Contract c on c.F_cltID = b.F_cltID "
                                            "where b.F_HTcode <> c.F_code")),
                 0);
        // Every client named by a contract exists.
        QCOMPARE(count(*db_, QStringLiteral("select count(*) from Contract where F_SFflag = 1 and F_client1 not in "
                                            "(select F_Name from Client)")),
                 0);
        // Payable contracts (F_SFflag -1) keep their party in F_client2 instead of F_client1.
        QCOMPARE(count(*db_, QStringLiteral("select count(*) from Contract where F_SFflag = -1 and F_client2 not in "
                                            "(select F_Name from Client)")),
                 0);
    }

    // Values drawn from the code lists and category trees must be ones those lists hold,
    // or the filters and trees of the program never find them.
    void valuesComeFromTheStarterLists_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("list");
        QTest::addColumn<bool>("tree");
        QTest::newRow("contract type") << "Contract" << "F_type" << "type" << true;
        QTest::newRow("client type") << "Client" << "F_Type" << "clttype" << true;
        QTest::newRow("status") << "Contract" << "F_status" << "status" << false;
        QTest::newRow("salesman") << "Contract" << "F_empName" << "empname" << false;
        QTest::newRow("department") << "Contract" << "F_dept" << "dept" << false;
        QTest::newRow("currency") << "Contract" << "F_priceUnit" << "priceunit" << false;
        QTest::newRow("reminder caption") << "t_TXrec" << "F_caption" << "txcaption" << false;
        QTest::newRow("reminder time") << "t_TXrec" << "F_awokeTime" << "awoketime" << false;
    }
    void valuesComeFromTheStarterLists()
    {
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(QString, list);
        QFETCH(bool, tree);
        // Tree columns are checked against t_treecode's F_likecode for the flag, and flat ones
        // against t_code's F_name for the type. The list name is bound as the subquery's
        // parameter, so the count is the rows holding a value the list lacks.
        const QString known = tree ? QStringLiteral("select F_likecode from t_treecode where F_flag = ?")
                                   : QStringLiteral("select F_name from t_code where F_type = ?");
        QCOMPARE(count(*db_, QStringLiteral("select count(*) from %1 where %2 not in (%3)").arg(table, column, known), list),
                 0);
    }

    void datesAreText_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<bool>("moment");
        QTest::addColumn<bool>("notAfterToday");   // what was done cannot lie ahead
        QTest::newRow("signed") << "Contract" << "F_date" << false << true;
        QTest::newRow("begin") << "Contract" << "F_beginDate" << false << false;
        QTest::newRow("end") << "Contract" << "F_endDate" << false << false;
        QTest::newRow("contract edited") << "Contract" << "F_editDate" << true << true;
        QTest::newRow("receipt") << "t_SKrec" << "F_date" << false << true;
        QTest::newRow("due") << "t_SKrec" << "F_YSdate" << false << false;
        QTest::newRow("received") << "t_SKrec" << "F_SKdate" << false << true;
        QTest::newRow("executed") << "t_ZXrec" << "F_ZXdate" << false << true;
        QTest::newRow("approved") << "t_BGrec" << "F_PZdate" << false << true;
        QTest::newRow("change edited") << "t_BGrec" << "F_editDate" << true << true;
        QTest::newRow("awoke") << "t_TXrec" << "F_awokeDate" << false << false;
        QTest::newRow("reminder edited") << "t_TXrec" << "F_editDate" << false << true;
        QTest::newRow("attachment edited") << "t_FJrec" << "F_editDate" << true << true;
    }
    void datesAreText()
    {
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(bool, moment);
        QFETCH(bool, notAfterToday);
        const QString today = DateText::of(kToday);
        // typeof gives SQLite's storage class, so this catches dates stored as numbers or other
        // non-text values.
        QSqlQuery q = db_->exec(QStringLiteral("select %1, typeof(%1) from %2").arg(column, table));
        int rows = 0;
        while (q.next()) {
            const QString value = q.value(0).toString();
            QCOMPARE(q.value(1).toString(), QStringLiteral("text"));
            // A plain date must parse as yyyy-MM-dd and be 10 characters long. A moment must parse
            // as yyyy-MM-dd hh:mm:ss and be 19 characters, e.g. 2024-06-15 09:30:00.
            const bool valid = moment ? QDateTime::fromString(value, QStringLiteral("yyyy-MM-dd hh:mm:ss")).isValid()
                                      : QDate::fromString(value, QStringLiteral("yyyy-MM-dd")).isValid();
            QVERIFY2(valid && value.size() == (moment ? 19 : 10), qPrintable(value));
            // In both forms the first ten characters are the date, compared with today's text as
            // strings. So 2024-06-15 09:30:00 passes against 2024-06-15.
            if (notAfterToday) QVERIFY2(value.left(10) <= today, qPrintable(value));
            ++rows;
        }
        // Without this check, an empty column would pass every check above.
        QVERIFY(rows > 0);
    }

    void bothDirectionsAboutSixtyForty()
    {
        const int receivable = count(*db_, QStringLiteral("select count(*) from Contract where F_SFflag = 1"));
        const int payable = count(*db_, QStringLiteral("select count(*) from Contract where F_SFflag = -1"));
        QCOMPARE(receivable + payable, summary_.contracts);
        // The receivable share must lie between 0.45 and 0.75, a band around 0.6. With 300
        // contracts that means more than 135 and fewer than 225.
        const double share = double(receivable) / summary_.contracts;
        QVERIFY2(share > 0.45 && share < 0.75, qPrintable(QString::number(share)));
        // The party sits in the column of its direction, the other one stays empty.
        const QString none = QStringLiteral("");
        // A receivable contract is counted when its party or F_FZR1 equals the empty text, or when
        // F_client2 holds anything. The payable check mirrors this with the columns swapped.
        QCOMPARE(count(*db_, QStringLiteral("select count(*) from Contract where F_SFflag = 1 and "
                                            "(F_client1 = ? or F_FZR1 = ? or F_client2 <> ?)"),
                       none, none, none),
                 0);
        QCOMPARE(count(*db_, QStringLiteral("select count(*) from Contract where F_SFflag = -1 and "
                                            "(F_client2 = ? or F_FZR2 = ? or F_client1 <> ?)"),
                       none, none, none),
                 0);
    }

    void somethingFallsDueInTheComingDays()
    {
        // The window runs twenty days, from 2024-06-15 to 2024-07-05.
        const QString from = DateText::of(kToday);
        const QString to = DateText::of(kToday.addDays(20));
        QVERIFY(count(*db_, QStringLiteral("select count(*) from Contract where F_endDate >= ? and F_endDate <= ?"),
                      from, to) >= 3);
        // Something is due today: a contract ends and its reminder falls on the day.
        QVERIFY(count(*db_, QStringLiteral("select count(*) from Contract where F_endDate = ?"), from) > 0);
        QVERIFY(count(*db_, QStringLiteral("select count(*) from t_TXrec where F_awokeDate = ?"), from) > 0);
        // Looks for open instalments due after today but inside the window, with nothing received
        // yet.
        QVERIFY(count(*db_, QStringLiteral("select count(*) from t_SKrec where F_YSdate > ? and F_YSdate <= ? "
                                           "and F_SKprice = 0"),
                      from, to) > 0);
        QVERIFY(count(*db_, QStringLiteral("select count(*) from t_TXrec where F_awokeDate >= ? and F_awokeDate <= ?"),
                      from, to) > 0);
        // Some optional dates are left unset, as users leave them.
        QVERIFY(count(*db_, QStringLiteral("select count(*) from Contract where F_endDate = ?"), DateText::kUnsetDate) > 0);
    }

    void instalmentsAddUpToTheContract()
    {
        // The join keeps only contracts that have instalments, so equal counts at the end mean
        // every contract has at least one.
        QSqlQuery q = db_->exec(QStringLiteral("select c.F_code, c.F_totalPrice, sum(r.F_YSprice) "
                                               "from Contract c join t_SKrec r on r.F_cltID = c.F_cltID "
                                               "group by c.F_code, c.F_totalPrice"));
        int contracts = 0;
        while (q.next()) {
            const double difference = q.value(1).toDouble() - q.value(2).toDouble();
            // Sums may differ by less than half a cent, allowing for rounding of floating amounts.
            QVERIFY2(std::abs(difference) < 0.005, qPrintable(q.value(0).toString()));
            ++contracts;
        }
        QCOMPARE(contracts, summary_.contracts);

        // Open instalments have nothing received and no date; received ones have both,
        // never more than was due and never after today.
        QCOMPARE(count(*db_, QStringLiteral("select count(*) from t_SKrec where (F_SKprice = 0) <> (F_SKdate = ?)"),
                       DateText::kUnsetDate),
                 0);
        // The amount received may never exceed the amount due, within 0.001, and every due amount
        // must be positive.
        QCOMPARE(count(*db_, QStringLiteral("select count(*) from t_SKrec where F_SKprice > F_YSprice + 0.001 "
                                            "or F_YSprice <= 0")),
                 0);
        QCOMPARE(count(*db_, QStringLiteral("select count(*) from t_SKrec where F_SKprice > 0 and F_SKdate > ?"),
                       DateText::of(kToday)),
                 0);
        // Both kinds of instalment must occur, or the checks above could pass on a register that
        // is all open or all received.
        QVERIFY(count(*db_, QStringLiteral("select count(*) from t_SKrec where F_SKprice > 0")) > 0);
        QVERIFY(count(*db_, QStringLiteral("select count(*) from t_SKrec where F_SKprice = 0")) > 0);
    }

    void attachmentsHoldTheirText()
    {
        // Each attachment is a .txt file whose bytes, read as UTF-8, must name the code of its
        // contract.
        QSqlQuery q = db_->exec(QStringLiteral("select F_fileOLE, F_fileExt, F_cltID from t_FJrec"));
        while (q.next()) {
            QCOMPARE(q.value(1).toString(), QStringLiteral(".txt"));
            const QString text = QString::fromUtf8(q.value(0).toByteArray());
            const QString code = db_->scalar(SqlBuilder(QStringLiteral("select F_code from Contract where F_cltID = ?"),
                                                        q.value(2).toInt()))
                                     .toString();
            QVERIFY2(text.contains(code), qPrintable(text));
        }
    }

    void sameSeedSameRegister()
    {
        QTemporaryDir dir;
        DemoData::Options o = demoOptions();
        // Three registers of 120 contracts each: a and b share a seed, and c uses the next seed.
        o.contracts = 120;
        auto a = freshDatabase(dir, QStringLiteral("a.db"));
        auto b = freshDatabase(dir, QStringLiteral("b.db"));
        auto c = freshDatabase(dir, QStringLiteral("c.db"));
        DemoData::install(*a, o);
        DemoData::install(*b, o);
        o.seed += 1;
        DemoData::install(*c, o);
        const QStringList first = fingerprint(*a);
        // The fingerprint has one line per contract plus one per instalment; this size check
        // confirms it covers the whole register.
        QCOMPARE(first.size(), 120 + count(*a, QStringLiteral("select count(*) from t_SKrec")));
        QCOMPARE(fingerprint(*b), first);
        // A different seed must change something; otherwise the seed would have no effect.
        QVERIFY(fingerprint(*c) != first);
    }

    // A second run adds to what is there: keys, contract codes and client codes go on
    // after the existing ones.
    void addsAfterExistingRows()
    {
        QTemporaryDir dir;
        auto db = freshDatabase(dir, QStringLiteral("twice.db"));
        DemoData::Options o = demoOptions();
        o.contracts = 100;
        const DemoData::Summary one = DemoData::install(*db, o);
        // The second install goes into the same file, so its keys and codes must continue after
        // the first run's: 100 plus 100 gives 200 distinct of each.
        const DemoData::Summary two = DemoData::install(*db, o);
        QCOMPARE(count(*db, QStringLiteral("select count(*) from Contract")), one.contracts + two.contracts);
        QCOMPARE(count(*db, QStringLiteral("select count(distinct F_cltID) from Contract")), 200);
        QCOMPARE(count(*db, QStringLiteral("select count(distinct F_code) from Contract")), 200);
        // Client codes and names must also stay distinct across both runs.
        QCOMPARE(count(*db, QStringLiteral("select count(distinct F_Code) from Client")), one.clients + two.clients);
        QCOMPARE(count(*db, QStringLiteral("select count(distinct F_Name) from Client")), one.clients + two.clients);
        QCOMPARE(count(*db, QStringLiteral("select count(*) from t_SKrec")), one.receipts + two.receipts);
    }

    // The benchmark shape: only contracts and instalments, ten a contract on average,
    // with progress reported in rising steps up to the total.
    void benchmarkShape()
    {
        QTemporaryDir dir;
        auto db = freshDatabase(dir, QStringLiteral("bench.db"));
        DemoData::Options o = demoOptions();
        o.contracts = 1000;
        // 1000 contracts at ten instalments on average gives about 10000 instalments. The bound
        // below allows 10 percent either way.
        o.receiptsPerContract = 10;
        o.otherRecords = false;
        QList<QPair<int, int>> calls;
        const DemoData::Summary s =
            DemoData::install(*db, o, [&](int done, int total) { calls.append({done, total}); });
        QCOMPARE(s.otherRecords, 0);
        for (const char* table : kOtherTables)
            QVERIFY2(count(*db, QStringLiteral("select count(*) from %1").arg(QLatin1String(table))) == 0, table);
        QVERIFY2(s.receipts > 9000 && s.receipts < 11000, qPrintable(QString::number(s.receipts)));
        QCOMPARE(count(*db, QStringLiteral("select count(*) from t_SKrec")), s.receipts);

        // More than one transaction's worth of rows: progress came in steps.
        QVERIFY(calls.size() > 1);
        // Progress must never go backwards between reports.
        for (int i = 1; i < calls.size(); ++i) QVERIFY(calls[i].first >= calls[i - 1].first);
        // The last report must be complete, with done and total both equal to clients plus
        // contracts. Progress therefore counts clients and contracts, not instalments.
        QCOMPARE(calls.last(), qMakePair(s.clients + s.contracts, s.clients + s.contracts));
    }

private:
    // Holds demo.db for the shared register. It is declared before db_, so the connection is
    // destroyed before the folder.
    QTemporaryDir dir_;
    std::unique_ptr<Database> db_;
    // Holds the counts DemoData::install reported for the shared register, which the tests check
    // against the tables.
    DemoData::Summary summary_;
};

// Runs the tests under a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(TestDemoData)
#include "tst_demodata.moc"
