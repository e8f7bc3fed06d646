// The installer and the connection tool: the rows a new database holds, refusing to
// overwrite, and a database that the program then opens.
#include "app/AppPaths.h"
#include "app/DataDm.h"
#include "app/IniFile.h"
#include "app/PubUnit.h"
#include "platform/db/NetworkFileSystem.h"
#include "platform/db/RecordSet.h"
#include "platform/PassCodec.h"
#include "tests/support/TestSupport.h"
#include "tools/ostrel/ConnectionSettings.h"
#include "tools/ostrel/OstrelWindow.h"
#include "tools/quillan/Installer.h"
#include "tools/quillan/InstallJob.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QSet>
#include <QTest>

// Each private slot runs as a Qt Test case, and a slot with a _data partner runs once for every
// row that partner adds.
class TestInstaller : public QObject {
    Q_OBJECT
private slots:
    // addEngineRows must supply the QString column named engine that the test body fetches, so the
    // shipped-rows checks repeat once per engine row.
    void shippedRows_data() { addEngineRows(); }
    void shippedRows()
    {
        QFETCH(QString, engine);
        TestDatabase t(engine);
        // Every action code of the main window has exactly one permission, offered in the list.
        const QStringList codes = QStringLiteral(
            "101 102 103 104 105 106 108 201 202 203 204 205 206 207 208 209 210 211 212 213 214 301 302 303 304 305 "
            "306 307 308 309 310 311 401 402 403 404 405 406 407 408 409 501 502 503 504 505 506 901 902 903 904 905 906 907")
                                      .split(QLatin1Char(' '));
        // Each code must match exactly one flagged row. Together with the two totals below, this
        // means Limits holds exactly these 54 codes, one row each, and every row has its own
        // F_name.
        for (const QString& code : codes)
            QVERIFY2(t->scalar(SqlBuilder(QStringLiteral("select count(*) from Limits where F_code = ? and F_flag = 1"), code))
                             .toInt() == 1,
                     qPrintable(code));
        // Equal to the length of the code list, so no row exists outside it, whether flagged or
        // not.
        QCOMPARE(t->scalar(QStringLiteral("select count(*) from Limits")).toInt(), codes.size());
        QCOMPARE(t->scalar(QStringLiteral("select count(distinct F_name) from Limits")).toInt(), codes.size());

        RecordSet kv(&t.db());
        kv.open(QStringLiteral("select * from KeyValue order by F_ID"));
        // Row indexes are zero-based positions in F_ID order: row 0 is the first entry, row 10 the
        // eleventh, and rows 11 to 13 must each hold the text 2.
        QCOMPARE(kv.recordCount(), 15);
        kv.setCurrentRow(0);
        QCOMPARE(kv.fieldText("F_Value"), QStringLiteral("字符项一"));
        kv.setCurrentRow(10);
        QCOMPARE(kv.fieldText("F_Value"), QStringLiteral("日期项三"));
        for (int row : {11, 12, 13}) {
            kv.setCurrentRow(row);
            QCOMPARE(kv.fieldText("F_Value"), QStringLiteral("2"));
        }

        // coalesce turns a NULL password into an empty string, so an admin row with either a NULL
        // or an empty password passes.
        QCOMPARE(t->scalar(QStringLiteral("select coalesce(F_PassWord,'') from OperList where F_Name = 'admin'")).toString(),
                 QString());
        QCOMPARE(t->scalar(QStringLiteral("select count(*) from SysInfo")).toInt(), 1);
        // Only one status entry may carry this name, so a duplicate seeded row fails the count.
        QCOMPARE(t->scalar(SqlBuilder(QStringLiteral("select count(*) from t_code where F_type = ? and F_name = ?"),
                                      "status", "未执行"))
                     .toInt(),
                 1);
        // These code lists only need to be non-empty; their sizes are not pinned.
        for (const char* list : {"priceunit", "dept", "awoketime", "txcaption"})
            QVERIFY(t->scalar(SqlBuilder(QStringLiteral("select count(*) from t_code where F_type = ?"), list)).toInt() > 0);

        RecordSet grid(&t.db());
        grid.open(SqlBuilder(QStringLiteral("select * from cfg_Grid where F_name = ? order by F_Order"), "ClientMain"));
        // The ClientMain grid has 29 columns. fields collects their names in F_Order order, so
        // positions 0 to 5 and 17 are checked against fixed names.
        QCOMPARE(grid.recordCount(), 29);
        QStringList fields;
        for (int r = 0; r < grid.recordCount(); ++r) fields << grid.text(r, grid.fieldIndex("F_fieldname"));
        QCOMPARE(fields.mid(0, 6), (QStringList{"F_code", "F_name", "F_type", "F_empname", "F_date", "F_totalPrice"}));
        QCOMPARE(fields.at(17), QStringLiteral("F_GDflag"));
        // fieldInt then reads from the row that locate moved to, the F_totalPrice column.
        QVERIFY(grid.locate("F_fieldname", "F_totalPrice"));
        QCOMPARE(grid.fieldInt("F_FooterType"), 2);

        // Tree paths follow the codes: a child's path extends its parent's.
        RecordSet tree(&t.db());
        // Only rows flagged type are loaded, ordered by code, so locate searches that tree alone.
        tree.open(SqlBuilder(QStringLiteral("select * from t_treecode where F_flag = ? order by F_code"), "type"));
        QVERIFY(tree.locate("F_code", "001001"));
        // The C++ literal is two backslashes, a first segment, one backslash and a second segment.
        // Under the rule above, the first segment belongs to the parent 001 and the second to the
        // child 001001.
        QCOMPARE(tree.fieldText("F_likecode"), QStringLiteral("\\\\工程合同\\施工"));
    }

    // With Database=Mine in Config.ini, a default request installs into Mine.db in the home
    // folder. A second install must refuse and leave the kept row, and a forced demo install must
    // replace the file.
    void refusesToOverwriteWithoutForce()
    {
        TestHome home;
        home.writeConfig(QStringLiteral("[DBconn]\nDatabase=Mine\n"));
        QStringList log;
        const auto logger = [&](const QString& l) { log << l; };
        InstallOutcome first = runInstall({}, logger);
        QVERIFY2(first.ok, qPrintable(first.message));
        QVERIFY(QFile::exists(home.file("Mine.db")));
        {
            // The braces close this connection before the next install runs.
            auto db = Database::connect(ConnectionParams::sqliteFile(home.file("Mine.db")));
            db->execute(SqlBuilder(QStringLiteral("insert into Contract (F_cltID, F_name) values (?, ?)"), 1, "保留"));
        }
        InstallOutcome second = runInstall({}, logger);
        QVERIFY(!second.ok);
        // The refusal message has to name the option that overrides it.
        QVERIFY(second.message.contains(QStringLiteral("--force")));
        {
            auto db = Database::connect(ConnectionParams::sqliteFile(home.file("Mine.db")));
            // One row left proves the refused run did not touch the existing file.
            QCOMPARE(db->scalar(QStringLiteral("select count(*) from Contract")).toInt(), 1);
        }
        InstallRequest force;
        force.force = true;
        force.demo = true;
        force.demoContracts = 40;
        InstallOutcome third = runInstall(force, logger);
        QVERIFY2(third.ok, qPrintable(third.message));
        auto db = Database::connect(ConnectionParams::sqliteFile(home.file("Mine.db")));
        // 40 rather than 41 shows the forced run rebuilt the database instead of adding demo rows
        // to the kept one.
        QCOMPARE(db->scalar(QStringLiteral("select count(*) from Contract")).toInt(), 40);
    }

    // Each row pairs a config the installer cannot accept with a substring its message must
    // contain.
    void settingsThatAreNotUnderstoodInstallNothing_data()
    {
        QTest::addColumn<QString>("config");
        QTest::addColumn<QString>("reason");
        QTest::newRow("unknown driver") << "[DBconn]\ndriver=mysql\nDatabase=Mine\n" << "driver=mysql";
        // The third line is neither a section header nor a key=value pair.
        QTest::newRow("not a settings file") << "[DBconn]\nDatabase=Mine\nrm -rf /\n" << "第 3 行无法识别";
    }
    void settingsThatAreNotUnderstoodInstallNothing()
    {
        QFETCH(QString, config);
        QFETCH(QString, reason);
        TestHome home;
        home.writeConfig(config);
        const InstallOutcome outcome = runInstall({}, [](const QString&) {});
        QVERIFY(!outcome.ok);
        // The message must carry both the reason and the full path of the Config.ini it came from.
        QVERIFY2(outcome.message.contains(reason) && outcome.message.contains(home.file("Config.ini")),
                 qPrintable(outcome.message));
        // No .db file may appear in the home folder, so a rejected config creates nothing.
        QCOMPARE(QDir(home.path()).entryList({QStringLiteral("*.db")}, QDir::Files), QStringList());
    }

    void connectionToolReadsThePasswordFromItsInput()
    {
        TestHome home;
        // The password mixes a semicolon, spaces, non-ASCII text, a quote and a backslash, so any
        // quoting or splitting slip in the stored value would show.
        const QString password = QStringLiteral("p;w d 密码'\\");
        QProcess ostrel;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));   // no keyring: the file keeps it encoded
        env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        ostrel.setProcessEnvironment(env);
        // The tool binary is expected beside the test executable.
        ostrel.start(QCoreApplication::applicationDirPath() + QStringLiteral("/ostrel"),
                     {QStringLiteral("--home"), home.path(), QStringLiteral("--set"), QStringLiteral("driver=postgres"),
                      QStringLiteral("--password-stdin")});
        QVERIFY(ostrel.waitForStarted());
        // The second line must be ignored. If the tool read to the end of its input, the stored
        // password would differ.
        ostrel.write((password + QStringLiteral("\nnext line is not read\n")).toUtf8());
        // Closing the write channel gives the tool end of input, so it cannot wait forever for
        // more.
        ostrel.closeWriteChannel();
        QVERIFY(ostrel.waitForFinished(30000));
        QCOMPARE(ostrel.exitCode(), 0);
        TIniFile ini(home.file("Config.ini"));
        QVERIFY(ini.load());
        const QString stored = ini.readString("DBconn", "password");
        // The stored form must not contain the plain text, yet GetPass has to restore it exactly.
        QVERIFY(!stored.contains(QStringLiteral("p;w")));
        QCOMPARE(GetPass(stored), password);

        // No line at all changes nothing.
        ostrel.start(QCoreApplication::applicationDirPath() + QStringLiteral("/ostrel"),
                     {QStringLiteral("--home"), home.path(), QStringLiteral("--password-stdin")});
        // The second run gets no line at all, closed right after start.
        QVERIFY(ostrel.waitForStarted());
        ostrel.closeWriteChannel();
        QVERIFY(ostrel.waitForFinished(30000));
        // Exit code 1 with the stored value unchanged means an empty input is refused rather than
        // saved as an empty password.
        QCOMPARE(ostrel.exitCode(), 1);
        QVERIFY(ini.load());
        QCOMPARE(ini.readString("DBconn", "password"), stored);
    }

    void installedPostgresOpensInTheProgram()
    {
        // Runs only when testEngines lists postgres; otherwise it is skipped with the reason
        // shown.
        if (!testEngines().contains(QStringLiteral("postgres"))) QSKIP("LUMORA_TEST_PG is not set");
        TestHome home;
        const ConnectionParams server = postgresServer();
        // The process id keeps parallel runs from sharing a database name on the same server.
        const QString name = QStringLiteral("lumora_quillan_%1").arg(QCoreApplication::applicationPid());
        TIniFile ini(AppPaths::configFile());
        QString error;
        // Every value goes through the same setter the tool uses, written to AppPaths::configFile,
        // which runInstall and TdmData then read.
        for (const auto& [k, v] : QList<QPair<QString, QString>>{{"driver", "postgres"},
                                                                  {"server", server.server},
                                                                  {"port", QString::number(server.port)},
                                                                  {"Database", name},
                                                                  {"user", server.user},
                                                                  {"password", server.password}})
            QVERIFY2(ConnectionSettings::set(ini, k, v, &error), qPrintable(error));
        InstallRequest request;
        request.force = true;
        // force replaces any database of the same name left behind.
        const InstallOutcome outcome = runInstall(request, [](const QString&) {});
        QVERIFY2(outcome.ok, qPrintable(outcome.message));
        {
            // The braces destroy dm and its helpers before the drop below, because PostgreSQL will
            // not drop a database that still has sessions.
            ScriptedMessages messages;
            ScriptedDesktop desk;
            TdmData dm;
            dm.DataModuleCreate();
            QVERIFY(dm.ConnectOK);
            // 54 is the length of the code list checked in shippedRows.
            QCOMPARE(dm.db()->scalar(QStringLiteral("select count(*) from Limits")).toInt(), 54);
        }
        ConnectionParams p = server;
        p.database = name;
        Installer::dropDatabase(p);
    }

    // set matches keys regardless of case, trims values and maps the PostgreSQL alias to postgres.
    // It rejects an unknown driver, a port above 65535 and an unknown key.
    void connectionToolWritesSettings()
    {
        TestHome home;
        TIniFile ini(AppPaths::configFile());
        QString error;
        QVERIFY(ConnectionSettings::set(ini, "DATABASE", " HT2024 ", &error));
        QVERIFY(ConnectionSettings::set(ini, "password", "p;w d", &error));
        QVERIFY(ConnectionSettings::set(ini, "driver", "PostgreSQL", &error));
        QVERIFY(!ConnectionSettings::set(ini, "driver", "oracle", &error));
        QVERIFY(!ConnectionSettings::set(ini, "port", "70000", &error));
        QVERIFY(!ConnectionSettings::set(ini, "colour", "red", &error));
        // A fresh TIniFile reads the file from disk, so these checks see what set wrote, not state
        // held in memory.
        TIniFile back(AppPaths::configFile());
        QVERIFY(back.load());
        QCOMPARE(back.readString("DBconn", "Database"), QStringLiteral("HT2024"));
        QCOMPARE(back.readString("DBconn", "driver"), QStringLiteral("postgres"));
        QVERIFY(back.readString("DBconn", "password") != QStringLiteral("p;w d"));
        QCOMPARE(GetPass(back.readString("DBconn", "password")), QStringLiteral("p;w d"));
        // The config holds the encoded password, so other users must not be able to read the file.
        QVERIFY(!(QFile::permissions(ini.path()) & QFile::ReadOther));
    }

    void connectionWindowTestsWithoutStoring()
    {
        TestHome home;
        ConnectionParams p = ConnectionParams::sqliteFile(home.file(QStringLiteral("Book.db")));
        Installer::createDatabase(p, true);
        Installer::installSchemaAndRows(*Database::connect(p));
        // The section name is lower case and the password is stored encoded. The window must still
        // find the section and show the decoded text.
        home.writeConfig(QStringLiteral("[dbconn]\ndriver=postgres\nserver=db1\nDatabase=Old\npassword=%1\n")
                             .arg(SavePass(QStringLiteral("p; w"))));
        // A raw byte snapshot, empty if unreadable, compared later to prove testing wrote nothing.
        const QByteArray before = [&] {
            QFile f(home.file("Config.ini"));
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        TIniFile ini(AppPaths::configFile());
        QVERIFY(ini.load());
        ScriptedMessages messages;
        OstrelWindow w(&ini);
        QCOMPARE(w.edtPassword->text(), QStringLiteral("p; w"));
        QCOMPARE(w.cbbDriver->currentData().toString(), QStringLiteral("postgres"));
        QVERIFY(w.edtServer->isEnabled());

        // The embedded file: the server fields do not apply; testing leaves Config.ini alone.
        w.cbbDriver->setCurrentIndex(w.cbbDriver->findData(QStringLiteral("sqlite")));
        // Choosing the embedded driver disables the server and password fields.
        QVERIFY(!w.edtServer->isEnabled() && !w.edtPassword->isEnabled());
        // The bare name matches the Book.db created above.
        w.edtDatabase->setText(QStringLiteral("Book"));
        QVERIFY(w.btnTestClick());
        // Exactly one message may appear, the success notice.
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("连接成功。")});
        QFile f(home.file("Config.ini"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);
        f.close();

        // A database name is required before anything is stored.
        messages.clear();
        w.edtDatabase->clear();
        QVERIFY(!w.btnSaveClick());
        // value(0) yields a default pair when nothing was shown, so a missing warning fails the
        // comparison instead of crashing.
        QCOMPARE(messages.shown().value(0).second, int(MessWarning));

        w.edtDatabase->setText(QStringLiteral("Book"));
        // After saving, a new TdmData must connect using the stored settings and take DBName from
        // them.
        QVERIFY(w.btnSaveClick());
        TdmData dm;
        dm.DataModuleCreate();
        QVERIFY(dm.ConnectOK);
        QCOMPARE(dm.db()->engine(), DbEngine::Sqlite);
        QCOMPARE(DBName, QStringLiteral("Book"));
    }

    void networkFileSystemsAreRecognised_data()
    {
        QTest::addColumn<quint32>("magic");
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("remote");
        QTest::newRow("ext4") << quint32(0xEF53) << "ext4" << false;
        QTest::newRow("tmpfs") << quint32(0x01021994) << "tmpfs" << false;
        // These rows leave the type name empty, so the magic number alone must mark them remote.
        QTest::newRow("nfs by magic") << quint32(0x6969) << "" << true;
        QTest::newRow("cifs by magic") << quint32(0xFF534D42) << "" << true;
        QTest::newRow("sshfs by name") << quint32(0x65735546) << "fuse.sshfs" << true;
        // Here the magic is 0, so the name alone must mark it remote.
        QTest::newRow("nfs4 by name") << quint32(0) << "nfs4" << true;
    }
    void networkFileSystemsAreRecognised()
    {
        QFETCH(quint32, magic);
        QFETCH(QString, type);
        QFETCH(bool, remote);
        QCOMPARE(NetworkFileSystem::isNetworkType(magic, type), remote);
        // The system temp folder is taken to be local.
        QVERIFY(!NetworkFileSystem::isOnNetwork(QDir::tempPath() + QStringLiteral("/x.db")));
        // The refusal for a network file system has to point the user to PostgreSQL.
        QVERIFY(NetworkFileSystem::refusal(QStringLiteral("nfs4")).contains(QStringLiteral("PostgreSQL")));
    }

    // No Config.ini is written, so the install uses Pactora.db and must first create the missing
    // program directory.
    void installerCreatesAMissingProgramDirectory()
    {
        TestHome home;
        AppPaths::setProgramDir(home.file(QStringLiteral("new/program")));
        const InstallOutcome outcome = runInstall({}, [](const QString&) {});
        // The override is reset before the verify, so a failing install cannot leave it set for
        // later tests.
        AppPaths::setProgramDir(QString());
        QVERIFY2(outcome.ok, qPrintable(outcome.message));
        QVERIFY(QFile::exists(home.file(QStringLiteral("new/program/Pactora.db"))));
    }
};

// QTEST_MAIN creates the application object that the connection window and the data module need.
QTEST_MAIN(TestInstaller)
#include "tst_installer.moc"
