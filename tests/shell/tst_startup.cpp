// Start-up: every way the connection can fail, with its message, its kind and whether
// the installer is started; and the successful path.
#include "app/AppPaths.h"
#include "app/DataDm.h"
#include "app/PubUnit.h"
#include "app/uFrmSplash.h"
#include "platform/PassCodec.h"
#include "platform/ui/FormPlacement.h"
#include "platform/ui/MessageBoxSink.h"
#include "tests/support/TestSupport.h"
#include "tools/quillan/Installer.h"

#include <QFile>
#include <QLabel>
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QDir>
#include <QDialog>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {
// Every failure that offers the installer opens its message with this question; the reason follows
// after a blank line, as the empty-file test compares in full.
const QString kAskInstall = QStringLiteral("数据连接失败，是否要安装配置数据库？");

// Creates the SQLite file name plus `.db` in the test home, then fills it through a connection, so
// start-up finds a database it can open. The default name is the one start-up uses when no
// settings name another.
void installEmbedded(const TestHome& home, const QString& name = QStringLiteral("Pactora"))
{
    ConnectionParams p;
    p.engine = DbEngine::Sqlite;
    p.database = home.file(name + QStringLiteral(".db"));
    Installer::createDatabase(p, true);
    auto db = Database::connect(p);
    Installer::installSchemaAndRows(*db);
}
}  // namespace

// Each slot runs start-up through `TdmData::DataModuleCreate` in a fresh test home and checks what
// came out. It checks the message texts and kinds recorded by `ScriptedMessages`, the programs
// `ScriptedDesktop` was asked to start, and the `ConnectOK` and `TerminateRequested` flags.
class TestStartup : public QObject {
    Q_OBJECT
private slots:
    // With no `Config.ini`, start-up opens the embedded default. It connects without any message,
    // reports exactly two progress texts in order, and writes no settings file.
    void noConfigOpensTheEmbeddedDefault()
    {
        TestHome home;
        installEmbedded(home);
        // Messages are recorded instead of shown, so an empty list proves start-up asked and
        // warned nothing.
        ScriptedMessages messages;
        ScriptedDesktop desk;
        TdmData dm;
        QStringList progress;
        // Collects each status text in the order start-up reports it.
        dm.progress = [&](const QString& t) { progress << t; };
        dm.DataModuleCreate();
        QVERIFY(dm.ConnectOK);
        QVERIFY(!dm.TerminateRequested);
        QVERIFY(messages.shown().isEmpty());
        QCOMPARE(DBName, QStringLiteral("Pactora"));
        QCOMPARE(dm.db()->engine(), DbEngine::Sqlite);
        QCOMPARE(progress, (QStringList{"正在连接数据库 .....", "连接成功，正在登录 ..."}));
        // The settings object exists although no file was present; the next check shows that
        // building it wrote nothing to disk.
        QVERIFY(IniFile);
        QVERIFY(!QFile::exists(home.file("Config.ini")));   // reading creates nothing
    }

    // Columns: settings text written to `Config.ini`, whether the default database is installed
    // first, the scripted answer, and the reason. A reason containing `%1` has it replaced by the
    // home path.
    void failuresAskToInstall_data()
    {
        QTest::addColumn<QString>("config");
        QTest::addColumn<bool>("installDb");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("reason");   // told after the question
        // The default database is installed, yet a blank `Database` value still fails and offers
        // the installer.
        QTest::newRow("blank database name, yes") << "[DBconn]\nDatabase=\n" << true << 1 << "数据库名称（[DBconn] Database）为空";
        QTest::newRow("missing file, no") << "[DBconn]\nDatabase=Other\n" << true << 2 << "数据库文件不存在：%1/Other.db";
        // The null config of this row means no `Config.ini` is written, so start-up looks for
        // `Pactora.db`, which was not installed.
        QTest::newRow("missing file, yes") << QString() << false << 1 << "数据库文件不存在：%1/Pactora.db";
        // Postgres pointed at a socket directory that does not exist, so the server cannot be
        // reached.
        QTest::newRow("unreachable server, no")
            << "[DBconn]\ndriver=postgres\nserver=/nonexistent-socket-dir\nDatabase=x\n" << false << 2
            << "服务器 /nonexistent-socket-dir，数据库 x：无法连接服务器";
    }
    // Every such failure closes the splash and asks exactly one question of kind `MessQuestion`,
    // then ends start-up. Only answer 1 starts a program, and its path must end in `/quillan`.
    void failuresAskToInstall()
    {
        QFETCH(QString, config);
        QFETCH(bool, installDb);
        QFETCH(int, answer);
        QFETCH(QString, reason);
        TestHome home;
        if (installDb) installEmbedded(home);
        // Only a null string skips writing; any other value, even an empty one, would create the
        // file.
        if (!config.isNull()) home.writeConfig(config);
        ScriptedMessages messages;
        // Queues the reply to the single question: 1 for yes and 2 for no, the values `ShowMess`
        // returns for those buttons in the message box test.
        messages.answer(answer);
        ScriptedDesktop desk;
        bool splashClosed = false;
        TdmData dm;
        dm.closeSplash = [&] { splashClosed = true; };
        dm.DataModuleCreate();
        QVERIFY(!dm.ConnectOK);
        QVERIFY(dm.TerminateRequested);
        QVERIFY(splashClosed);
        QCOMPARE(messages.shown().size(), 1);
        QVERIFY(messages.shown().at(0).first.startsWith(kAskInstall));
        // On failure, the whole message is printed so the mismatch can be seen.
        QVERIFY2(messages.shown().at(0).first.contains(reason.contains(QLatin1String("%1")) ? reason.arg(home.path()) : reason),
                 qPrintable(messages.shown().at(0).first));
        QCOMPARE(messages.shown().at(0).second, int(MessQuestion));
        if (answer == 1) {
            QCOMPARE(desk.started.size(), 1);
            QVERIFY(desk.started.at(0).endsWith(QStringLiteral("/quillan")));
        } else {
            QVERIFY(desk.started.isEmpty());
        }
    }

    // After a yes, a failed start of the installer adds a second message, an error that names
    // `quillan`.
    void missingInstallerIsReported()
    {
        TestHome home;
        home.writeConfig(QStringLiteral("[DBconn]\nDatabase=\n"));
        ScriptedMessages messages;
        messages.answer(1);
        ScriptedDesktop desk;
        // Makes the scripted desktop refuse to start programs.
        desk.programsStart = false;
        TdmData dm;
        dm.DataModuleCreate();
        QVERIFY(dm.TerminateRequested);
        QCOMPARE(messages.shown().size(), 2);
        QCOMPARE(messages.shown().at(1).second, int(MessError));
        QVERIFY(messages.shown().at(1).first.contains(QStringLiteral("quillan")));
    }

    // An existing file with no tables counts as not installed. The installer is offered, and the
    // message ends with the file's full path.
    void fileWithoutAnyTableIsOfferedTheInstaller()
    {
        TestHome home;
        // Opening for writing and closing at once leaves a zero-byte file.
        QFile junk(home.file("Pactora.db"));
        QVERIFY(junk.open(QIODevice::WriteOnly));
        junk.close();
        ScriptedMessages messages;
        messages.answer(2);
        ScriptedDesktop desk;
        TdmData dm;
        dm.DataModuleCreate();
        QVERIFY(!dm.ConnectOK);
        QCOMPARE(messages.texts(), QStringList{kAskInstall + "\n\n数据库文件中还没有数据表（尚未安装）：" + home.file("Pactora.db")});
    }

    // A file that holds something is never offered to the installer: the message says what
    // is wrong with which file, and what to do instead.
    void unusableFilesAreExplainedNotReinstalled_data()
    {
        // Each row either damages an installed file at an offset or, with empty damage, builds a
        // foreign database instead.
        QTest::addColumn<int>("offset");
        QTest::addColumn<QByteArray>("damage");   // written over an installed file at offset
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("advice");
        // The file's opening bytes are replaced by ones that do not start a database.
        QTest::newRow("not a database") << 0 << QByteArray("PK\x03\x04 a zip archive", 22)
                                        << "该文件不是数据库文件，或已被损坏" << "数据备份恢复";
        // Replaces 3996 bytes from offset 100 of an installed file with one repeated byte.
        QTest::newRow("table list damaged") << 100 << QByteArray(3996, '\x5a') << "数据库文件已损坏" << "数据备份恢复";
        // A valid database whose only table is `Orders`, which is a database but not this
        // program's.
        QTest::newRow("another program's") << 0 << QByteArray() << "该文件不是本程序的数据库" << "连接网络数据库";
    }
    void unusableFilesAreExplainedNotReinstalled()
    {
        QFETCH(int, offset);
        QFETCH(QByteArray, damage);
        QFETCH(QString, reason);
        QFETCH(QString, advice);
        TestHome home;
        const QString file = home.file("Pactora.db");
        // An empty damage array takes this branch and never installs the schema.
        if (damage.isEmpty()) {
            ConnectionParams p = ConnectionParams::sqliteFile(file);
            p.createIfMissing = true;
            Database::connect(p)->execute(QStringLiteral("create table Orders (a)"));
        } else {
            installEmbedded(home);
            QFile f(file);
            QVERIFY(f.open(QIODevice::ReadWrite));
            // `ReadWrite`, unlike `WriteOnly`, does not truncate, so only the bytes at the offset
            // change and the rest of the installed file stays.
            QVERIFY(f.seek(offset));
            f.write(damage);
        }
        ScriptedMessages messages;   // a question would fail the test: none is queued
        ScriptedDesktop desk;
        TdmData dm;
        dm.DataModuleCreate();
        QVERIFY(!dm.ConnectOK);
        QVERIFY(dm.TerminateRequested);
        // No installer starts and the single message is an error, not a question, so the file is
        // never reinstalled over.
        QVERIFY(desk.started.isEmpty());
        QCOMPARE(messages.shown().size(), 1);
        const QString text = messages.shown().at(0).first;
        QCOMPARE(messages.shown().at(0).second, int(MessError));
        // The text must begin with the failure prefix and the row's reason, name the file, and
        // carry the row's advice.
        QVERIFY2(text.startsWith(QStringLiteral("数据连接失败：") + reason) && text.contains(file) && text.contains(advice),
                 qPrintable(text));
    }

    // Rows cover a binary file, a line that is not `key=value` (reported with its line number, 3),
    // a section header missing its closing bracket, and a driver outside the three accepted.
    void unusableSettingsAreExplained_data()
    {
        QTest::addColumn<QByteArray>("config");
        QTest::addColumn<QString>("reason");
        // The explicit length of 10 keeps the bytes after the first NUL, which the `QByteArray`
        // constructor would otherwise stop at.
        QTest::newRow("binary") << QByteArray("\x7f" "ELF\x02\x01\x01\0\0\0", 10) << "不是文本文件";
        QTest::newRow("not key=value") << QByteArray("[DBconn]\nserver=(Local)\nthis line means nothing\n")
                                       << "第 3 行无法识别：this line means nothing";
        QTest::newRow("broken section") << QByteArray("[DBconn\nserver=(Local)\n") << "第 1 行的节名缺少“]”";
        QTest::newRow("unknown driver") << QByteArray("[DBconn]\ndriver=mysql\nDatabase=HT\n")
                                        << "driver=mysql 无法识别（应为 sqlite、postgres 或 sqlserver）";
    }
    // Bad settings give one warning, not a question, and no installer starts. The text begins with
    // the settings prefix and names `Config.ini` and the reason.
    void unusableSettingsAreExplained()
    {
        QFETCH(QByteArray, config);
        QFETCH(QString, reason);
        TestHome home;
        installEmbedded(home);   // a database that would open: the settings alone are wrong
        // Written raw through `QFile`, so binary bytes reach the file unchanged.
        QFile f(home.file("Config.ini"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(config);
        f.close();
        ScriptedMessages messages;
        ScriptedDesktop desk;
        TdmData dm;
        dm.DataModuleCreate();
        QVERIFY(!dm.ConnectOK);
        QVERIFY(dm.TerminateRequested);
        QVERIFY(desk.started.isEmpty());
        QCOMPARE(messages.shown().size(), 1);
        const QString text = messages.shown().at(0).first;
        QCOMPARE(messages.shown().at(0).second, int(MessWarning));
        QVERIFY2(text.startsWith(QStringLiteral("配置文件不存在或出错，请先配置系统！")) &&
                     text.contains(home.file("Config.ini")) && text.contains(reason),
                 qPrintable(text));
    }

    // A directory named `Config.ini` gets the same warning prefix, the path, and a reason of its
    // own, compared as the whole text.
    void unreadableConfigWarnsAndEnds()
    {
        TestHome home;
        installEmbedded(home);
        QVERIFY(QDir(home.path()).mkdir(QStringLiteral("Config.ini")));   // there, but no file to read
        ScriptedMessages messages;
        ScriptedDesktop desk;
        TdmData dm;
        dm.DataModuleCreate();
        QCOMPARE(messages.shown().size(), 1);
        QCOMPARE(messages.shown().value(0).first, QStringLiteral("配置文件不存在或出错，请先配置系统！\n%1\n这是一个文件夹，不是文件")
                                                      .arg(home.file("Config.ini")));
        QCOMPARE(messages.shown().value(0).second, int(MessWarning));
        QVERIFY(dm.TerminateRequested);
        QVERIFY(!dm.ConnectOK);
    }

    // Runs only when the postgres engine is enabled for tests. Every connection field comes from
    // the settings file, and start-up must open that database under the configured name.
    void postgresFromSettings()
    {
        if (!testEngines().contains(QStringLiteral("postgres"))) QSKIP("LUMORA_TEST_PG is not set");
        TestDatabase t(QStringLiteral("postgres"));
        TestHome home;
        const ConnectionParams& p = t.params();
        home.writeConfig(QStringLiteral("[DBconn]\ndriver=postgres\nserver=%1\nport=%2\nDatabase=%3\nuser=%4\npassword=%5\n")
                             .arg(p.server).arg(p.port).arg(p.database, p.user, SavePass(p.password)));
        ScriptedMessages messages;
        ScriptedDesktop desk;
        TdmData dm;
        dm.DataModuleCreate();
        QVERIFY(dm.ConnectOK);
        QCOMPARE(dm.db()->engine(), DbEngine::Postgres);
        QCOMPARE(DBName, p.database);
    }

    // For both kinds, `ShowMess` shows two Chinese buttons in order, returns 1 for the first and 2
    // for the second, and uses the Question icon. Only the confirm kind's title is checked.
    void messageBoxAsksWithChineseButtons_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("result");
        QTest::addColumn<QStringList>("buttons");
        const QStringList yesNo{"是", "否"}, okCancel{"确定", "取消"};
        QTest::newRow("yes") << int(MessQuestion) << QStringLiteral("是") << 1 << yesNo;
        QTest::newRow("no") << int(MessQuestion) << QStringLiteral("否") << 2 << yesNo;
        QTest::newRow("confirm ok") << int(MessConfirm) << QStringLiteral("确定") << 1 << okCancel;
        QTest::newRow("confirm cancel") << int(MessConfirm) << QStringLiteral("取消") << 2 << okCancel;
    }
    void messageBoxAsksWithChineseButtons()
    {
        QFETCH(int, kind);
        QFETCH(QString, button);
        QFETCH(int, result);
        QFETCH(QStringList, buttons);
        MessageBoxSink sink;
        // Swaps in the real message box sink and keeps the previous one, which is restored once
        // `ShowMess` returns.
        MessageSink* previous = setMessageSink(&sink);
        QStringList shown;
        QString title;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        // `ShowMess` blocks in the modal box, so a zero-delay timer inspects the box and clicks
        // from inside that modal loop.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            icon = box->icon();
            title = box->windowTitle();
            for (QAbstractButton* b : box->buttons()) {
                shown << b->text();
                // Clicking does not end the loop over buttons, so every label is still recorded in
                // order.
                if (b->text() == button) b->click();
            }
        });
        QCOMPARE(ShowMess(QStringLiteral("真的要删除吗？"), kind), result);
        setMessageSink(previous);
        QCOMPARE(shown, buttons);
        QCOMPARE(icon, QMessageBox::Question);
        if (kind == MessConfirm) QCOMPARE(title, QStringLiteral("系统提示"));
    }

    void dialogsArePlacedOnScreen_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("statistics") << 0;
        QTest::newRow("editor") << 1;
        QTest::newRow("manager") << 2;
    }
    // Every mode of `DispFormPos` must fit a far too wide form inside the primary screen's
    // available area. Mode 0 must also centre it vertically.
    void dialogsArePlacedOnScreen()
    {
        QFETCH(int, mode);
        QWidget form;
        form.resize(20000, 300);   // larger than any screen
        DispFormPos(&form, mode);
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY(area.contains(QRect(form.pos(), form.size())));
        if (mode == 0) QCOMPARE(QRect(form.pos(), form.size()).center().y(), area.center().y());
    }

    // A dialog sized only by its layout keeps the size `DispFormPos` gave it once shown, and ends
    // up horizontally centred on the screen.
    void unsizedDialogKeepsItsLayoutSize()
    {
        QDialog form;
        auto* layout = new QVBoxLayout(&form);
        layout->addWidget(new QLineEdit(&form));
        DispFormPos(&form, 0);
        const QSize placed = form.size();
        form.show();
        // Waiting for exposure lets the window system apply the frame, so size and frame geometry
        // are final before comparing.
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(form.size(), placed);
        QVERIFY(form.width() < 640);   // not the placeholder size of an unsized window
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY(qAbs(form.frameGeometry().center().x() - area.center().x()) <= 4);   // a frame is not known before showing
    }

    // `setStatus` changes the label reached both as the `Label1` member and by object name.
    void splashShowsItsTexts()
    {
        TfrmSplash splash;
        QCOMPARE(splash.Label1->text(), QStringLiteral("系统正在启动，请稍候 ....."));
        splash.setStatus(QStringLiteral("连接成功，正在登录 ....."));
        QCOMPARE(splash.findChild<QLabel*>("Label1")->text(), QStringLiteral("连接成功，正在登录 ....."));
    }
};

// Creates the application object the message box and screen checks need, then runs every slot.
QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
