// The automatic backup when the program closes.
#include "app/AutoBackup.h"
#include "app/DataDm.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {
// Builds the backup file name AutoBackup is expected to write: the folder, then "dp", today's date
// as eight digits (year, month, day), then ".back". The date is read at each call, so a file
// counts as today's only if it was written on the same day the check runs.
QString todaysFile(const QString& folder)
{
    return QDir(folder).filePath(QStringLiteral("dp") + QDate::currentDate().toString(QStringLiteral("yyyyMMdd")) +
                                 QStringLiteral(".back"));
}
}  // namespace

class TestBackup : public QObject {
    Q_OBJECT
private slots:
    void oneBackupADay_data() { addEngineRows(); }
    // Runs once per engine row from addEngineRows. The backup folder is two levels deep and does
    // not exist yet. The first AutoBackup must ask to create it and then write today's file. The
    // second call on the same day must neither rewrite the file nor ask again.
    void oneBackupADay()
    {
        QFETCH(QString, engine);
        TestSession s(engine);
        const QString folder = s.home.file(QStringLiteral("bak/deeper"));
        // AutoBackup takes its target folder from SysInfo.F_BakPath, so the folder has to be
        // stored there before each call.
        s.db().execute(SqlBuilder(QStringLiteral("update SysInfo set F_BakPath = ?"), folder));
        s.messages.answer(1);   // create the missing folder
        AutoBackup();
        QCOMPARE(s.messages.texts(),
                 QStringList{QStringLiteral("当前目录") + folder + QStringLiteral(" 不存在，是否创建！")});
        const QString file = todaysFile(folder);
        QVERIFY(QFile::exists(file));
        const QDateTime first = QFileInfo(file).lastModified();
        const qint64 size = QFileInfo(file).size();
        QVERIFY(size > 0);
        QTest::qWait(1100);
        AutoBackup();   // the same day: nothing more
        QCOMPARE(QDir(folder).entryList(QDir::Files).size(), 1);
        QCOMPARE(QFileInfo(file).lastModified(), first);
        // Only the creation prompt from the first call may have been shown.
        QCOMPARE(s.messages.shown().size(), 1);
        if (engine == QLatin1String("sqlite")) {
            // The copy is a working database.
            auto copy = Database::connect(ConnectionParams::sqliteFile(file));
            // A count from the copied Limits table proves the file opens as an SQLite database and
            // holds rows, not just bytes.
            QCOMPARE(copy->scalar(QStringLiteral("select count(*) from Limits")).toInt(), 54);
        }
    }

    void declinedFolderMakesNothing()
    {
        TestSession s(QStringLiteral("sqlite"));
        const QString folder = s.home.file(QStringLiteral("none"));
        s.db().execute(SqlBuilder(QStringLiteral("update SysInfo set F_BakPath = ?"), folder));
        // The queued answer 2 turns down the creation prompt, so no folder may appear afterwards.
        s.messages.answer(2);
        AutoBackup();
        QVERIFY(!QFileInfo::exists(folder));
    }

    void unwritableFolderReportsFailure()
    {
        TestSession s(QStringLiteral("sqlite"));
        // A folder path that runs through a file can be neither created nor written.
        QFile blocker(s.home.file(QStringLiteral("file")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const QString folder = s.home.file(QStringLiteral("file/sub"));
        s.db().execute(SqlBuilder(QStringLiteral("update SysInfo set F_BakPath = ?"), folder));
        s.messages.answer(1);
        AutoBackup();
        QCOMPARE(s.messages.shown().last().first,
                 QStringLiteral("目录") + folder + QStringLiteral(" 创建失败,请检测路径是否合法!"));
        // Failure reports in this file all carry 3 as the second member of the shown pair.
        QCOMPARE(s.messages.shown().last().second, 3);
    }

    void readOnlyFolderReportsFailure_data() { addEngineRows(); }
    void readOnlyFolderReportsFailure()
    {
        // A folder that is there but takes no files, even for the superuser.
        QFETCH(QString, engine);
        TestSession s(engine);
        // /proc already exists, so no creation prompt comes up and the only message is the failure
        // report.
        s.db().execute(SqlBuilder(QStringLiteral("update SysInfo set F_BakPath = ?"), QStringLiteral("/proc")));
        AutoBackup();
        QCOMPARE(s.messages.texts(), QStringList{QStringLiteral("备份失败，请与管理员联系！")});
        QCOMPARE(s.messages.shown().at(0).second, 3);
    }

    void failedBackupIsReported()
    {
        TestSession s(QStringLiteral("sqlite"));
        const QString folder = s.home.file(QStringLiteral("bak"));
        QVERIFY(QDir().mkpath(folder));
        s.db().execute(SqlBuilder(QStringLiteral("update SysInfo set F_BakPath = ?"), folder));
        s.db().begin();   // the engine cannot copy a database in the middle of a write
        AutoBackup();
        // The rollback comes after AutoBackup so the backup runs while the write is open, and the
        // session still ends with no open transaction.
        s.db().rollback();
        QCOMPARE(s.messages.texts(), QStringList{QStringLiteral("备份失败，请与管理员联系！")});
        QCOMPARE(s.messages.shown().at(0).second, 3);
        // A failed backup must leave no partial file behind.
        QVERIFY(!QFile::exists(todaysFile(folder)));
    }
};

QTEST_MAIN(TestBackup)
#include "tst_backup.moc"
