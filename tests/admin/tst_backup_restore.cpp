// Backup and restore on every engine, and the window that runs them.
#include "access/OperatorStore.h"
#include "admin/uDlgSelectPath.h"
#include "admin/uFrmDataBack.h"
#include "app/AutoBackup.h"
#include "app/DataDm.h"
#include "app/IniFile.h"
#include "app/PubUnit.h"
#include "app/widgets/RadioGroup.h"
#include "platform/db/DatabaseBackup.h"
#include "platform/db/SqlDialect.h"
#include "tests/admin/AdminFixtures.h"
#include "tests/support/TestSupport.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

namespace {

QString todaysFile(const QString& folder)
{
    // BackupFileName gives the name used for a day's backup in the given folder, so the tests find
    // the file the window writes.
    return BackupFileName(folder, QDate::currentDate());
}

// Every file in a folder, hidden ones too.
QStringList filesIn(const QString& folder)
{
    // Hidden files are listed too, so a temporary file left beside a backup fails the comparisons.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden);
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    // On failure, QVERIFY records it and returns from this helper only, not from the calling test.
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    // A missing or unreadable file reads as an empty array.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Changes rows of several tables, so that a restore has something to undo.
void changeData(Database& db)
{
    // A delete, an update, an insert and another delete across four tables, so a restore must
    // bring back removed rows and old values and drop a new row.
    db.execute(QStringLiteral("delete from t_SKrec"));
    db.execute(SqlBuilder(QStringLiteral("update Client set F_Name = ?"), QStringLiteral("改过的客户")));
    db.execute(SqlBuilder(QStringLiteral("insert into Contract (F_cltID, F_code, F_name) values (?, ?, ?)"), 9999,
                          QStringLiteral("HT-NEW"), QStringLiteral("备份之后")));
    db.execute(QStringLiteral("delete from t_code"));
}

// The installed operator admin with a password of its own.
void setAdminPassword(Database& db, const QString& password)
{
    // StoreOperPass takes the operator's F_ID, which is looked up here by the name admin.
    StoreOperPass(db, db.scalar(QStringLiteral("select F_ID from OperList where F_Name = 'admin'")).toLongLong(), password);
}

// Plays the restore password box: types the text and confirms, or cancels for a null text.
DialogRunner typePassword(const QString& password, int* boxes)
{
    // The runner counts each box it meets. A null text cancels, while an empty but non-null text
    // is typed and confirmed, so QString() and "" test different paths.
    return [password, boxes](QDialog* box) {
        ++*boxes;
        if (password.isNull()) return int(QDialog::Rejected);
        box->findChild<QLineEdit*>(QStringLiteral("edtPassword"))->setText(password);
        return int(QDialog::Accepted);
    };
}

// Keeps the automatic backup settings of a test in a Config.ini of its own.
struct BackupSettings {
    // The constructor points the global IniFile at this test's Config.ini. The destructor clears
    // it and sets BackupMode back to 0; its body runs before ini is destroyed, so IniFile is
    // cleared while ini still exists.
    explicit BackupSettings(const TestHome& home) : ini(home.file(QStringLiteral("Config.ini")))
    {
        IniFile = &ini;
    }
    ~BackupSettings()
    {
        IniFile = nullptr;
        BackupMode = 0;
    }
    TIniFile ini;
};

// A PostgreSQL login of its own for one test, without any right beyond connecting
// (removed again afterwards).
class PgLogin {
public:
    // The user name carries the process id, so runs sharing one server use different roles. The
    // password is set on the role and also kept in params_ for connecting.
    explicit PgLogin(Database& admin) : admin_(admin), params_(admin.params())
    {
        params_.user = QStringLiteral("lumora_login_%1").arg(QCoreApplication::applicationPid());
        params_.password = QStringLiteral("login pw");
        admin_.execute(QStringLiteral("create role %1 login password 'login pw'").arg(params_.user));
    }
    // PostgreSQL will not drop a role that still owns objects, so drop owned comes first.
    ~PgLogin()
    {
        admin_.execute(QStringLiteral("drop owned by %1").arg(params_.user));
        admin_.execute(QStringLiteral("drop role %1").arg(params_.user));
    }
    const ConnectionParams& params() const { return params_; }

private:
    Database& admin_;
    ConnectionParams params_;
};

// What the backup window shows at each message it raises.
class WindowAtMessages final : public MessageSink {
public:
    // setMessageSink installs this sink and returns the previous one, which is kept in next_ and
    // put back by the destructor.
    explicit WindowAtMessages(const TFrmDataBack& form) : form_(form), next_(setMessageSink(this)) {}
    ~WindowAtMessages() override { setMessageSink(next_); }
    // Records the title and whether RecoverData is enabled at the moment of each message, then
    // passes the message on so that queued answers still apply.
    int show(const QString& text, int kind) override
    {
        states << form_.windowTitle() + (form_.RecoverData->isEnabled() ? QStringLiteral(" 恢复可用") : QStringLiteral(" 恢复不可用"));
        return next_->show(text, kind);
    }
    QStringList states;

private:
    const TFrmDataBack& form_;
    MessageSink* next_;
};

}  // namespace

class TestBackupRestore : public QObject {
    Q_OBJECT
private slots:
    // ---- the engine operations -----------------------------------------------------

    void restoreGivesBackTheBackedUpRows_data() { addEngineRows(); }
    void restoreGivesBackTheBackedUpRows()
    {
        QFETCH(QString, engine);
        TestSession s(engine);
        addDemoRows(s.db());
        // The folder name holds an apostrophe and a space; the backup path must work with both.
        const QString folder = s.home.file(QStringLiteral("it's a folder"));
        QVERIFY(QDir().mkpath(folder));
        const QString file = todaysFile(folder);
        BackupDatabase(s.db(), file);
        QCOMPARE(filesIn(folder), QStringList{QFileInfo(file).fileName()});   // nothing half-made beside it
        const auto backedUp = snapshot(s.db());

        changeData(s.db());
        QVERIFY(snapshot(s.db()) != backedUp);
        // Another workstation is still connected.
        auto other = Database::connect(s.db().params());
        // Querying once makes the second connection an active session before the restore.
        other->scalar(QStringLiteral("select count(*) from Contract"));

        RestoreDatabase(s.db(), file);
        const auto restored = snapshot(s.db());
        // Only the tables in the backed-up snapshot are compared, each one whole.
        for (auto it = backedUp.begin(); it != backedUp.end(); ++it) QCOMPARE(restored.value(it.key()), it.value());
        // Keys go on from the restored rows, and the connection works for writing.
        const qint64 before = s.db().scalar(QStringLiteral("select max(F_ID) from Contract")).toLongLong();
        const qint64 id = s.db().insert(SqlBuilder(QStringLiteral("insert into Contract (F_cltID, F_name) values (?, ?)"),
                                                   8888, QStringLiteral("之后")));
        QVERIFY(id > before);
        // On SQLite, the other connection's count is compared with the backed-up t_SKrec rows,
        // which changeData had deleted. A view still showing the changed data would give zero.
        if (engine == QLatin1String("postgres")) {
            // The other session was ended.
            QVERIFY_THROWS_EXCEPTION(DbError, other->scalar(QStringLiteral("select 1")));
        } else {
            // The other connection sees the restored rows; no safety copy is left behind.
            QCOMPARE(other->scalar(QStringLiteral("select count(*) from t_SKrec")).toInt(), backedUp.value("t_SKrec").size());
            const QFileInfo live(s.db().params().database);
            // The pattern matches the live file's name followed by ".before-restore" and any
            // suffix, so no such copy of any name may remain.
            QCOMPARE(QDir(live.path()).entryList({live.fileName() + QStringLiteral(".before-restore*")}, QDir::Files),
                     QStringList());
        }
    }

    void refusedFilesTouchNothing_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("kind");
        // One row per engine and kind of bad file; the row name joins both, e.g. "sqlite empty".
        for (const QString& engine : testEngines())
            for (const char* kind : {"cut short", "text", "empty", "another database", "missing"})
                QTest::newRow(qPrintable(engine + QLatin1Char(' ') + QLatin1String(kind))) << engine << QString::fromLatin1(kind);
    }
    void refusedFilesTouchNothing()
    {
        QFETCH(QString, engine);
        QFETCH(QString, kind);
        TestSession s(engine);
        addDemoRows(s.db());
        const QString good = s.home.file(QStringLiteral("good.back"));
        BackupDatabase(s.db(), good);
        changeData(s.db());
        const auto before = snapshot(s.db());

        const QString file = s.home.file(QStringLiteral("offered.back"));
        // cut short keeps the first two thirds of a sound backup: with integer division, 3000
        // bytes become 2000.
        if (kind == QLatin1String("cut short")) {
            const QByteArray whole = readFile(good);
            writeFile(file, whole.left(whole.size() * 2 / 3));
        } else if (kind == QLatin1String("text")) {
            // text is 200 copies of one line of Chinese text, and empty is zero bytes. missing
            // writes nothing, so the path does not exist.
            writeFile(file, QByteArray("这不是备份文件\n").repeated(200));
        } else if (kind == QLatin1String("empty")) {
            writeFile(file, QByteArray());
        } else if (kind == QLatin1String("another database")) {
            // A real backup, but of a different database that has only its own Contract table.
            TestDatabase foreign(engine, false);
            foreign->execute(QStringLiteral("create table Contract (F_ID int, F_name varchar(20))"));
            BackupDatabase(foreign.db(), file);
        }
        // This connection is opened before the refusals so the test can show that no session was
        // ended.
        auto other = Database::connect(s.db().params());
        // CheckBackupFile and RestoreDatabase both refuse every kind with BackupRefused before
        // anything in the database changes.
        QVERIFY_THROWS_EXCEPTION(BackupRefused, CheckBackupFile(s.db(), file));
        QVERIFY_THROWS_EXCEPTION(BackupRefused, RestoreDatabase(s.db(), file));
        QCOMPARE(snapshot(s.db()), before);
        other->scalar(QStringLiteral("select 1"));   // nobody was disconnected
        CheckBackupFile(s.db(), good);               // a sound backup passes
    }

    void failedBackupLeavesNoFile_data() { addEngineRows(); }
    void failedBackupLeavesNoFile()
    {
        QFETCH(QString, engine);
        TestSession s(engine);
        const QString folder = s.home.file(QStringLiteral("bak"));
        QVERIFY(QDir().mkpath(folder));
        const QString file = todaysFile(folder);
        // A login that may not read every table cannot copy the database; neither can
        // the embedded engine in the middle of a write.
        std::unique_ptr<PgLogin> login;
        std::unique_ptr<Database> limited;
        // On SQLite limited stays empty, so db below is the test's own connection, with a
        // transaction open.
        if (engine == QLatin1String("postgres")) {
            login = std::make_unique<PgLogin>(s.db());
            limited = Database::connect(login->params());
        } else {
            s.db().begin();
        }
        Database& db = limited ? *limited : s.db();
        QVERIFY_THROWS_EXCEPTION(DbError, BackupDatabase(db, file));
        QCOMPARE(filesIn(folder), QStringList());
        // Over an earlier backup of the day, the earlier one stays as it was.
        writeFile(file, "earlier backup");
        QVERIFY_THROWS_EXCEPTION(DbError, BackupDatabase(db, file));
        QCOMPARE(readFile(file), QByteArray("earlier backup"));
        QCOMPARE(filesIn(folder), QStringList{QFileInfo(file).fileName()});
        // The limited connection closes before its role is dropped; on SQLite the open transaction
        // is rolled back.
        limited.reset();
        if (!login) s.db().rollback();
    }

    void sessionsThatCannotBeEndedStopTheRestore()
    {
        // QSKIP ends the test as skipped when testEngines lists no PostgreSQL server.
        if (!testEngines().contains(QStringLiteral("postgres"))) QSKIP("needs a PostgreSQL server (LUMORA_TEST_PG)");
        TestSession s(QStringLiteral("postgres"));
        addDemoRows(s.db());
        const QString file = s.home.file(QStringLiteral("good.back"));
        BackupDatabase(s.db(), file);
        changeData(s.db());
        const auto before = snapshot(s.db());
        // A login without the right to end the sessions of others (s.db() is a superuser's).
        const PgLogin login(s.db());
        auto clerk = Database::connect(login.params());
        // With this login RestoreDatabase cannot end the sessions of others, so it throws
        // DatabaseInUse; the data stays as before.
        QVERIFY_THROWS_EXCEPTION(DatabaseInUse, RestoreDatabase(*clerk, file));
        clerk->scalar(QStringLiteral("select 1"));   // its own connection is usable again
        // clerk is closed before login's destructor drops its role.
        clerk.reset();
        QCOMPARE(snapshot(s.db()), before);
    }

    void sqlServerStatements_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("expected");
        // The statements come from a SqlServer dialect without any connection. The name holds ],
        // which is doubled inside brackets: 合同]库 becomes [合同]]库].
        const SqlDialect mssql(DbEngine::SqlServer);
        const QString name = QStringLiteral("合同]库");
        // The three restore steps come in order. value() gives an empty string for a missing step,
        // so a shorter list fails the comparison instead of crashing.
        const QStringList restore = SqlServerRestoreStatements(name);
        QTest::newRow("backup") << mssql.backupStatement(name) << "backup database [合同]]库] to disk = ? with init";
        QTest::newRow("shrink") << mssql.shrinkStatement(name) << "dbcc shrinkdatabase([合同]]库])";
        // File paths are left as ? so that they are bound as values.
        QTest::newRow("verify") << SqlServerVerifyStatement() << "restore verifyonly from disk = ?";
        QTest::newRow("sessions") << restore.value(0) << "alter database [合同]]库] set single_user with rollback immediate";
        QTest::newRow("restore") << restore.value(1) << "restore database [合同]]库] from disk = ? with replace";
        QTest::newRow("reopen") << restore.value(2) << "alter database [合同]]库] set multi_user";
    }
    void sqlServerStatements()
    {
        QFETCH(QString, statement);
        QFETCH(QString, expected);
        QCOMPARE(statement, expected);
    }

    // ---- the window ------------------------------------------------------------------

    void windowShowsFolderAndRule()
    {
        // The form reads F_BakPath and the global BackupMode when it is built.
        TestSession s(QStringLiteral("sqlite"));
        BackupSettings settings(s.home);
        s.db().execute(SqlBuilder(QStringLiteral("update SysInfo set F_BakPath = ?"), QStringLiteral("/srv/备份")));
        BackupMode = 2;
        TFrmDataBack form;
        QCOMPARE(form.edtBackPath->text(), QStringLiteral("/srv/备份"));
        QCOMPARE(form.RadioGroup1->itemIndex(), 2);
        QCOMPARE(form.RadioGroup1->title(), QStringLiteral("自动备份"));
        QCOMPARE(form.lblNote->text(), QStringLiteral("注意：路径指的是数据库所在机器上的目录"));
    }

    // answer 0 queues no reply, since an existing folder raises no question. 1 creates a missing
    // folder; 2 declines, and then nothing is kept.
    void okKeepsFolderAndRule_data()
    {
        QTest::addColumn<bool>("exists");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("kept");
        QTest::newRow("existing folder") << true << 0 << true;
        QTest::newRow("missing folder, created") << false << 1 << true;
        QTest::newRow("missing folder, declined") << false << 2 << false;
    }
    void okKeepsFolderAndRule()
    {
        QFETCH(bool, exists);
        QFETCH(int, answer);
        QFETCH(bool, kept);
        TestSession s(QStringLiteral("sqlite"));
        BackupSettings settings(s.home);
        const QString folder = s.home.file(QStringLiteral("O'Brien 的备份/每日"));
        if (exists) QVERIFY(QDir().mkpath(folder));
        if (answer) s.messages.answer(answer);
        TFrmDataBack form;
        // Spaces around the path are trimmed before the folder is made and stored.
        form.edtBackPath->setText(QStringLiteral("  ") + folder + QStringLiteral(" "));
        form.RadioGroup1->setItemIndex(3);
        // Button1Click returns whether the settings were kept. Item 3 goes both to ibak under
        // [config] in the ini and to BackupMode, and the dialog is accepted only when the settings
        // are kept.
        QCOMPARE(form.Button1Click(), kept);
        QCOMPARE(QFileInfo(folder).isDir(), kept);
        QCOMPARE(s.db().scalar(QStringLiteral("select F_BakPath from SysInfo")).toString(), kept ? folder : QString());
        QCOMPARE(settings.ini.readInteger(QStringLiteral("config"), QStringLiteral("ibak"), 0), kept ? 3 : 0);
        QCOMPARE(BackupMode, kept ? 3 : 0);
        QCOMPARE(s.messages.texts().contains(QStringLiteral("当前软件设置更改成功！")), kept);
        QCOMPARE(form.result(), kept ? int(QDialog::Accepted) : int(QDialog::Rejected));
    }

    // The folder would lie under a plain file, so it cannot be created.
    void folderThatCannotBeMade()
    {
        TestSession s(QStringLiteral("sqlite"));
        BackupSettings settings(s.home);
        writeFile(s.home.file(QStringLiteral("file")), "x");
        const QString folder = s.home.file(QStringLiteral("file/sub"));
        TFrmDataBack form;
        form.edtBackPath->setText(folder);
        // Each button asks to create the folder (answer 1) and then reports failure with kind 3.
        // Messages 0 and 2 are the questions; 1 and 3 are the failures from the backup button and
        // the OK button, whose texts differ in the spaces around the path.
        s.messages.answer(1);
        QVERIFY(!form.BackDataClick());
        s.messages.answer(1);
        QVERIFY(!form.Button1Click());
        QCOMPARE(s.messages.shown().at(1), (QPair<QString, int>(QStringLiteral("目录 ") + folder + QStringLiteral(" 创建失败,请检测路径是否合法!"), 3)));
        QCOMPARE(s.messages.shown().at(3), (QPair<QString, int>(QStringLiteral("目录") + folder + QStringLiteral("创建失败,请检测路径是否合法!"), 3)));
        // Neither click stored the folder.
        QCOMPARE(s.db().scalar(QStringLiteral("select F_BakPath from SysInfo")).toString(), QString());
    }

    void backupAsksBeforeOverwriting_data() { addEngineRows(); }
    void backupAsksBeforeOverwriting()
    {
        QFETCH(QString, engine);
        TestSession s(engine);
        const QString folder = s.home.file(QStringLiteral("my backups"));
        TFrmDataBack form;
        form.edtBackPath->setText(folder);
        // The folder is missing, so the first backup also asks to create it.
        s.messages.answer(1);   // create the folder
        QVERIFY(form.BackDataClick());
        const QString file = todaysFile(folder);
        QVERIFY(QFileInfo(file).size() > 0);
        CheckBackupFile(s.db(), file);
        // The success message has kind 0.
        QCOMPARE(s.messages.shown().last(), (QPair<QString, int>(QStringLiteral("数据备份成功！"), 0)));

        // New content in the day's file makes it an earlier backup that the next click must ask
        // about.
        writeFile(file, "yesterday's copy");
        s.messages.clear();
        s.messages.answer(2);   // keep the earlier backup
        QVERIFY(!form.BackDataClick());
        QCOMPARE(s.messages.texts(), QStringList{QStringLiteral("真的要覆盖以前备份吗？")});
        QCOMPARE(readFile(file), QByteArray("yesterday's copy"));

        s.messages.clear();
        s.messages.answer(1);   // overwrite
        QVERIFY(form.BackDataClick());
        QCOMPARE(s.messages.texts(), (QStringList{QStringLiteral("真的要覆盖以前备份吗？"), QStringLiteral("数据备份成功！")}));
        CheckBackupFile(s.db(), file);
        // After the overwrite, only the one backup file is in the folder.
        QCOMPARE(filesIn(folder), QStringList{QFileInfo(file).fileName()});
    }

    void wrongPasswordChangesNothing_data()
    {
        // The admin password is set to "secret 1", so "SECRET 1" shows that case matters. A null
        // text cancels the box and shows no message.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("the old fixed password") << "482937" << QStringList{QStringLiteral("对不起,恢复密码错误，你没有恢复数据的权限！")};
        QTest::newRow("empty") << "" << QStringList{QStringLiteral("对不起,恢复密码错误，你没有恢复数据的权限！")};
        QTest::newRow("another case") << "SECRET 1" << QStringList{QStringLiteral("对不起,恢复密码错误，你没有恢复数据的权限！")};
        QTest::newRow("box cancelled") << QString() << QStringList{};
    }
    void wrongPasswordChangesNothing()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, messages);
        TestSession s(QStringLiteral("sqlite"));
        setAdminPassword(s.db(), QStringLiteral("secret 1"));
        const QString file = s.home.file(QStringLiteral("good.back"));
        BackupDatabase(s.db(), file);
        changeData(s.db());
        const auto before = snapshot(s.db());
        int boxes = 0;
        // DialogScript answers the password box with typePassword. The queued file answer must
        // stay unused.
        DialogScript script(typePassword(typed, &boxes));
        s.desk.fileAnswers.enqueue(file);
        TFrmDataBack form;
        form.RecoverDataClick();
        // Exactly one password box appears, and a wrong password gives one message of kind 3. The
        // file answer still queued shows that the file dialog never opened.
        QCOMPARE(boxes, 1);
        QCOMPARE(s.messages.texts(), messages);
        if (!messages.isEmpty()) QCOMPARE(s.messages.shown().at(0).second, 3);
        QCOMPARE(s.desk.fileAnswers.size(), 1);   // no file was asked for
        QVERIFY(form.RecoverData->isEnabled());
        QCOMPARE(form.windowTitle(), QStringLiteral("系统备份及恢复"));
        QCOMPARE(snapshot(s.db()), before);
    }

    void restoreFromTheWindow_data()
    {
        QTest::addColumn<QString>("engine");
        // restart is the reply to the restart question: 2 goes on, 1 restarts.
        QTest::addColumn<int>("restart");
        for (const QString& engine : testEngines()) {
            QTest::newRow(qPrintable(engine + QStringLiteral(", go on"))) << engine << 2;
            QTest::newRow(qPrintable(engine + QStringLiteral(", restart"))) << engine << 1;
        }
    }
    void restoreFromTheWindow()
    {
        QFETCH(QString, engine);
        QFETCH(int, restart);
        TestSession s(engine);
        addDemoRows(s.db());
        setAdminPassword(s.db(), QStringLiteral("secret 1"));
        const QString folder = s.home.file(QStringLiteral("bak"));
        s.db().execute(SqlBuilder(QStringLiteral("update SysInfo set F_BakPath = ?"), folder));
        // The backup file sits in the folder configured in SysInfo.
        const QString file = s.home.file(QStringLiteral("bak/dp20240115.back"));
        QVERIFY(QDir().mkpath(folder));
        BackupDatabase(s.db(), file);
        const auto backedUp = snapshot(s.db());
        changeData(s.db());

        int boxes = 0, reread = 0;
        DialogScript script(typePassword(QStringLiteral("secret 1"), &boxes));
        s.desk.fileAnswers.enqueue(file);
        s.messages.answer(1);         // lose what changed since
        s.messages.answer(restart);   // "重新启动当前程序吗？"
        // The form's callback counts rereads. WindowAtMessages is built after the form because it
        // keeps a reference to it.
        TFrmDataBack form([&reread] { ++reread; });
        WindowAtMessages watch(form);
        form.RecoverDataClick();

        QCOMPARE(s.messages.texts(), (QStringList{QStringLiteral("此操作将使上次备份以来的所有数据丢失，是否继续？"),
                                                  QStringLiteral("数据恢复成功,重新启动当前程序吗？")}));
        // At both messages the title shows the restore is running and RecoverData is disabled, so
        // the button cannot be clicked again during the restore.
        QCOMPARE(watch.states, (QStringList{QStringLiteral("正在恢复数据.... 恢复不可用"), QStringLiteral("正在恢复数据.... 恢复不可用")}));
        QCOMPARE(snapshot(s.db()), backedUp);
        // Going on rereads once and starts nothing. Restarting starts the program's own path
        // through s.desk and rereads nothing.
        QCOMPARE(reread, restart == 2 ? 1 : 0);
        QCOMPARE(s.desk.started, restart == 1 ? QStringList{QCoreApplication::applicationFilePath()} : QStringList());
        // Afterwards the button is enabled again and the title is set back.
        QVERIFY(form.RecoverData->isEnabled());
        QCOMPARE(form.windowTitle(), QStringLiteral("数据备份及恢复"));
    }

    void refusedFileFromTheWindow()
    {
        TestSession s(QStringLiteral("sqlite"));
        addDemoRows(s.db());
        const auto before = snapshot(s.db());
        const QString file = s.home.file(QStringLiteral("notes.back"));
        writeFile(file, "meeting notes");
        int boxes = 0;
        DialogScript script(typePassword(QStringLiteral(""), &boxes));   // admin's installed password is empty
        s.desk.fileAnswers.enqueue(file);
        // Answer 1 confirms the loss question, so the refusal comes from the file check: a message
        // of kind 3, with nothing changed.
        s.messages.answer(1);
        TFrmDataBack form;
        form.RecoverDataClick();
        QCOMPARE(s.messages.shown().last(),
                 (QPair<QString, int>(QStringLiteral("所选文件不是本系统的有效备份文件，数据库没有改动！"), 3)));
        QCOMPARE(snapshot(s.db()), before);
        QVERIFY(form.RecoverData->isEnabled());
    }

    // ---- choosing the folder ---------------------------------------------------------

    void selectPathReturnsTheChosenFolder_data()
    {
        QTest::addColumn<bool>("confirm");
        QTest::newRow("确定") << true;
        QTest::newRow("取消") << false;
    }
    void selectPathReturnsTheChosenFolder()
    {
        QFETCH(bool, confirm);
        TestHome home;
        // The current folder does not exist, so the dialog must open on its nearest existing
        // parent, "a b".
        const QString chosen = home.file(QStringLiteral("a b/c"));
        QVERIFY(QDir().mkpath(chosen));
        const QString current = home.file(QStringLiteral("a b/missing/deeper"));
        QString openedOn;
        DialogScript script([&](QDialog* dialog) {
            auto* dlg = static_cast<TDlgSelectPath*>(dialog);
            openedOn = dlg->ChosenFolder();
            // The script moves the dialog to chosen before closing it. SelectPath returns chosen
            // on confirm and the current text on cancel.
            dlg->ShowFolder(chosen);
            return confirm ? int(QDialog::Accepted) : int(QDialog::Rejected);
        });
        TDlgSelectPath dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("选择文件路径"));
        // cbbDrive lists at least one drive or root.
        QVERIFY(dialog.cbbDrive->count() > 0);
        QCOMPARE(dialog.SelectPath(current), confirm ? chosen : current);
        QCOMPARE(openedOn, home.file(QStringLiteral("a b")));   // the nearest folder that exists
    }

    void browseReplacesTheFolderText()
    {
        TestSession s(QStringLiteral("sqlite"));
        const QString chosen = s.home.file(QStringLiteral("备份"));
        QVERIFY(QDir().mkpath(chosen));
        bool confirm = true;
        DialogScript script([&](QDialog* dialog) {
            // When accepted, the chosen folder replaces the text. When cancelled, the text stays
            // as typed, spaces included.
            static_cast<TDlgSelectPath*>(dialog)->ShowFolder(chosen);
            return confirm ? int(QDialog::Accepted) : int(QDialog::Rejected);
        });
        TFrmDataBack form;
        form.edtBackPath->setText(QStringLiteral(" /nowhere "));
        form.SpeedButton1Click();
        QCOMPARE(form.edtBackPath->text(), chosen);
        confirm = false;
        form.edtBackPath->setText(QStringLiteral(" /nowhere "));
        form.SpeedButton1Click();
        QCOMPARE(form.edtBackPath->text(), QStringLiteral(" /nowhere "));   // cancelled: the text as typed
    }
};

QTEST_MAIN(TestBackupRestore)
#include "tst_backup_restore.moc"
