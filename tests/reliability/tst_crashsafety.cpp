// A program killed in the middle of saving leaves a sound database: a child process saves
// contracts with money lines in a loop (new ones, changes, deletions with all records)
// and is killed with SIGKILL at random moments. After each kill the file passes the
// engine's integrity check, every contract has exactly the lines its save wrote, no line
// is left without its contract, and every save the child saw committed is there.
#include "platform/db/Database.h"
#include "tests/support/TestSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTest>
#include <QThread>

namespace {

constexpr int kKills = 25;

// The last sequence number the child printed after its commit; -1 for none.
qint64 lastAcknowledged(const QByteArray& output)
{
    qint64 last = -1;
    for (const QByteArray& line : output.split('\n')) {
        bool ok = false;
        const qint64 v = line.trimmed().toLongLong(&ok);
        if (ok) last = v;
    }
    return last;
}

}  // namespace

class TestCrashSafety : public QObject {
    Q_OBJECT
private slots:
    void killedWhileSavingLeavesNoPartialSave_data() { addEngineRows(); }
    void killedWhileSavingLeavesNoPartialSave()
    {
        QFETCH(QString, engine);
        TestDatabase t(engine);
        t->execute(QStringLiteral("insert into t_code (F_type, F_name) values ('crashseq', '0')"));
        const QString saver = QCoreApplication::applicationDirPath() + QStringLiteral("/crash_saver");
        QRandomGenerator rng(QRandomGenerator::global()->generate());
        qint64 acknowledged = 0;
        int contractsSeen = 0;
        for (int kill = 0; kill < kKills; ++kill) {
            QProcess child;
            child.start(saver, {engine, t.params().database, QString::number(rng.generate())});
            QVERIFY2(child.waitForStarted(), qPrintable(saver));
            QByteArray output;
            // Killed at a random moment once the first saves are under way.
            while (!output.contains("ready\n")) {
                QVERIFY2(child.waitForReadyRead(20000), child.readAllStandardError().constData());
                output += child.readAllStandardOutput();
            }
            QThread::msleep(rng.bounded(5, 250));
            child.kill();
            QVERIFY(child.waitForFinished(10000));
            output += child.readAllStandardOutput();
            QCOMPARE(child.exitStatus(), QProcess::CrashExit);
            const qint64 acked = lastAcknowledged(output);
            if (acked > 0) acknowledged = acked;

            // A fresh connection, as the next start of the program would open it.
            auto db = Database::connect(t.params());
            if (db->engine() == DbEngine::Sqlite)
                QCOMPARE(db->scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
            const qint64 stored =
                db->scalar(QStringLiteral("select F_name from t_code where F_type = 'crashseq'")).toLongLong();
            // The save in flight at the kill may have committed before it could say so.
            QVERIFY2(stored == acknowledged || stored == acknowledged + 1,
                     qPrintable(QStringLiteral("stored %1, acknowledged %2").arg(stored).arg(acknowledged)));
            acknowledged = stored;

            QSqlQuery contracts = db->exec(QStringLiteral(
                "select c.F_cltID, c.F_ZF1, c.F_ZF2, length(c.F_memo1), "
                "(select count(*) from t_SKrec s where s.F_cltID = c.F_cltID), "
                "(select count(*) from t_SKrec s where s.F_cltID = c.F_cltID and s.F_OldCode = 'L' || c.F_cltID) "
                "from Contract c"));
            contractsSeen = 0;
            while (contracts.next()) {
                ++contractsSeen;
                const QString key = contracts.value(0).toString();
                QVERIFY2(contracts.value(1).toInt() == contracts.value(4).toInt(),
                         qPrintable(QStringLiteral("contract %1: %2 lines saved, %3 stored")
                                        .arg(key, contracts.value(1).toString(), contracts.value(4).toString())));
                QCOMPARE(contracts.value(5).toInt(), contracts.value(4).toInt());
                QCOMPARE(contracts.value(3).toInt(), contracts.value(2).toInt());
            }
            QCOMPARE(db->scalar(QStringLiteral("select count(*) from t_SKrec where F_cltID not in "
                                               "(select F_cltID from Contract)"))
                         .toInt(),
                     0);
        }
        // The kills fell among real saves, not before the first one.
        QVERIFY2(acknowledged > kKills, qPrintable(QString::number(acknowledged)));
        QVERIFY(contractsSeen > 0);
    }
};

QTEST_GUILESS_MAIN(TestCrashSafety)
#include "tst_crashsafety.moc"
