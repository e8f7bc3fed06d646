// Config.ini, the password codec and the connection the settings describe.
#include "app/AppPaths.h"
#include "app/ConnectionPassword.h"
#include "app/DbConfig.h"
#include "app/IniFile.h"
#include "platform/PassCodec.h"
#include "platform/SecretStore.h"
#include "tests/support/TestSupport.h"

#include <QFile>
#include <QMap>
#include <QTest>

namespace {

// A keyring held in memory, installed while it lives.
class FakeKeyring final : public SecretStore {
public:
    // The constructor installs the fake and keeps the store it replaced; the destructor puts that
    // store back, so each test leaves the global store as it found it.
    FakeKeyring() : previous_(setSecretStore(this)) {}
    ~FakeKeyring() override { setSecretStore(previous_); }
    // A refusing keyring reports an error and stores nothing; otherwise a write replaces any
    // secret already held under the same key.
    bool write(const QString& key, const QString& secret, QString* error) override
    {
        if (refuses) {
            *error = QStringLiteral("refused");
            return false;
        }
        entries[key] = secret;
        return true;
    }
    // A missing key gives nullopt and an error text. Callers pass a non-null error pointer, which
    // is written only when the call fails.
    std::optional<QString> read(const QString& key, QString* error) override
    {
        if (!entries.contains(key)) {
            *error = QStringLiteral("密钥环中没有这一项");
            return std::nullopt;
        }
        return entries.value(key);
    }
    void remove(const QString& key) override { entries.remove(key); }

    QMap<QString, QString> entries;
    bool refuses = false;   // a keyring that is there but takes nothing (locked, denied)

private:
    SecretStore* previous_;
};

// A file that cannot be opened gives an empty array.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

class TestSettings : public QObject {
    Q_OBJECT
private slots:
    void passwordsRoundTrip_data()
    {
        QTest::addColumn<QString>("plain");
        QTest::newRow("empty") << QString();
        QTest::newRow("chinese") << QStringLiteral("合同密码123");
        QTest::newRow("separators") << QStringLiteral("a;b c=d'e\"f\\g");
        QTest::newRow("long") << QString(5000, QLatin1Char('x')) + QStringLiteral("尾");
    }
    // Encoding and then decoding must give back the original text. A non-empty text must not
    // appear inside its encoding and must encode differently on each call; an empty text encodes
    // to an empty one.
    void passwordsRoundTrip()
    {
        QFETCH(QString, plain);
        const QString encoded = SavePass(plain);
        QCOMPARE(GetPass(encoded), plain);
        if (!plain.isEmpty()) {
            QVERIFY(!encoded.contains(plain));
            QVERIFY(encoded != SavePass(plain));   // a fresh nonce each time
        } else {
            QVERIFY(encoded.isEmpty());
        }
    }

    void damagedPasswordsDecodeToEmpty_data()
    {
        QTest::addColumn<QString>("encoded");
        // Index 10 of a good encoding is swapped between A and B, which changes it whatever
        // character it held. The truncated row drops the last eight characters, and a text that
        // was never encoded counts as damaged too. Every row must decode to an empty text, never
        // to partial content.
        const QString good = SavePass(QStringLiteral("secret"));
        QString flipped = good;
        flipped[10] = flipped[10] == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
        QTest::newRow("not base64") << QStringLiteral("%%%***");
        QTest::newRow("too short") << QStringLiteral("AAAA");
        QTest::newRow("tampered") << flipped;
        QTest::newRow("truncated") << good.left(good.size() - 8);
        QTest::newRow("old plain text") << QStringLiteral("sa123");
    }
    void damagedPasswordsDecodeToEmpty()
    {
        QFETCH(QString, encoded);
        QCOMPARE(GetPass(encoded), QString());
    }

    // Two headers that differ only in letter case count as one section: curopername is found under
    // config and ibak under Config. Absent keys and absent sections give the default that was
    // passed in.
    void iniSectionsAndKeysIgnoreCase()
    {
        TestHome home;
        home.writeConfig(QStringLiteral("; kept comment\n[Config]\nCurOperName=张三\n[config]\nibak=2\n[SYS]\nbZDcode=1\n"));
        TIniFile ini(AppPaths::configFile());
        QVERIFY(ini.load());
        QCOMPARE(ini.readString("config", "curopername"), QStringLiteral("张三"));
        QCOMPARE(ini.readInteger("Config", "ibak", 0), 2);
        QVERIFY(ini.readBool("sys", "bZDcode", false));
        QVERIFY(!ini.readBool("sys", "bZDHTcode", false));
        QCOMPARE(ini.readInteger("set", "awokeday", 7), 7);
        QCOMPARE(ini.readString("DBconn", "Database", "Pactora"), QStringLiteral("Pactora"));
    }

    // Loading a missing file succeeds with no content. Each write reaches the file at once, as a
    // second reader shows. A write in a different letter case replaces the existing key, and
    // sections keep the spelling they were first written with.
    void everyWriteReachesTheFileAtOnce()
    {
        TestHome home;
        TIniFile ini(AppPaths::configFile());
        QVERIFY(ini.load());   // no file yet: empty, not an error
        QVERIFY(!ini.exists());
        QVERIFY(ini.writeString("Config", "CurOperName", "admin"));
        QVERIFY(ini.writeBool("sys", "bZDHTcode", true));
        QVERIFY(ini.writeString("CONFIG", "curOperName", "李四"));   // same section, same key
        TIniFile other(AppPaths::configFile());
        QVERIFY(other.load());
        QCOMPARE(other.readString("Config", "CurOperName"), QStringLiteral("李四"));
        QCOMPARE(other.sections(), (QStringList{"Config", "sys"}));
        QFile f(AppPaths::configFile());
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(f.readAll());
        QCOMPARE(text.count(QStringLiteral("CurOperName")), 1);
        QVERIFY(text.contains(QStringLiteral("bZDHTcode=1")));
    }

    // Once the connection section holds a password, the file must not be readable by group or
    // others.
    void configHoldingAPasswordIsPrivate()
    {
        TestHome home;
        TIniFile ini(AppPaths::configFile());
        QVERIFY(ini.writeString("DBconn", "server", "db.example"));
        QVERIFY(ini.writeString("DBconn", "password", SavePass("x")));
        QCOMPARE(QFile::permissions(AppPaths::configFile()) & (QFile::ReadOther | QFile::ReadGroup),
                 QFile::Permissions());
    }

    // With no file, the result is the embedded SQLite engine with the default file name and user
    // sa. A server of (Local) stays embedded and adds .db to the database name. Any other server
    // without a driver selects the SqlServer engine, and driver=postgres selects Postgres and
    // takes the user. A blank database name stays empty.
    void connectionFromSettings_data()
    {
        QTest::addColumn<QString>("config");
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("database");
        QTest::addColumn<QString>("user");
        QTest::newRow("no file") << QString() << int(DbEngine::Sqlite) << "Pactora.db" << "sa";
        QTest::newRow("local server") << "[DBconn]\nserver=(Local)\nDatabase=Demo\n" << int(DbEngine::Sqlite) << "Demo.db" << "sa";
        QTest::newRow("remote server without driver") << "[dbconn]\nserver=10.0.0.5\nDatabase=HT\n" << int(DbEngine::SqlServer)
                                                      << "HT" << "sa";
        QTest::newRow("postgres") << "[DBconn]\ndriver=postgres\nserver=pg.local\nDatabase=ht\nuser=lumora\n"
                                  << int(DbEngine::Postgres) << "ht" << "lumora";
        QTest::newRow("blank database") << "[DBconn]\nDatabase=  \n" << int(DbEngine::Sqlite) << "" << "sa";
    }
    void connectionFromSettings()
    {
        QFETCH(QString, config);
        QFETCH(int, engine);
        QFETCH(QString, database);
        QFETCH(QString, user);
        TestHome home;
        // A null config means no file is written at all, unlike an empty text, which would write
        // an empty file.
        if (!config.isNull()) home.writeConfig(config);
        TIniFile ini(AppPaths::configFile());
        QVERIFY(ini.load());
        const DbConfig cfg = readDbConfig(ini, home.path());
        QCOMPARE(int(cfg.params.engine), engine);
        QCOMPARE(cfg.params.user, user);
        // For the embedded engine a named database is resolved inside the home directory, so it is
        // compared as a path there.
        if (engine == int(DbEngine::Sqlite) && !database.isEmpty())
            QCOMPARE(cfg.params.database, home.file(database));
        else
            QCOMPARE(cfg.params.database, database);
    }

    void connectionPasswordIsDecoded()
    {
        TestHome home;
        // The file holds the encoded password, which readDbConfig decodes; the semicolon and the
        // space survive the ini format.
        home.writeConfig(QStringLiteral("[DBconn]\ndriver=postgres\npassword=") + SavePass(QStringLiteral("p;w d")) +
                         QLatin1Char('\n'));
        TIniFile ini(AppPaths::configFile());
        QVERIFY(ini.load());
        QCOMPARE(readDbConfig(ini, home.path()).params.password, QStringLiteral("p;w d"));
    }

    void connectionPasswordIsKeptInTheKeyringWhenOneAnswers()
    {
        FakeKeyring keyring;
        TestHome home;
        TIniFile ini(AppPaths::configFile());
        // With a keyring answering, store returns a marker for the file and keeps the secret in
        // the keyring. Neither the file's bytes nor GetPass on the marker reveal the secret, and
        // readDbConfig follows the marker back without reporting a problem.
        const QString stored = ConnectionPassword::store(QStringLiteral("p;w d"), {});
        QVERIFY(ConnectionPassword::isKeyringMarker(stored));
        QCOMPARE(keyring.entries.values(), QStringList{QStringLiteral("p;w d")});
        QVERIFY(ini.writeString("DBconn", "driver", "postgres"));
        QVERIFY(ini.writeString("DBconn", "password", stored));
        QVERIFY(!fileBytes(ini.path()).contains("p;w d"));
        QCOMPARE(GetPass(stored), QString());   // the file alone gives nothing away

        TIniFile back(AppPaths::configFile());
        QVERIFY(back.load());
        const DbConfig cfg = readDbConfig(back, home.path());
        QCOMPARE(cfg.params.password, QStringLiteral("p;w d"));
        QCOMPARE(cfg.problem, QString());

        // A new password replaces the entry the marker names; clearing it removes the entry.
        QCOMPARE(ConnectionPassword::store(QStringLiteral("新密码"), stored), stored);
        // Passing the marker as the previous value reuses it and replaces its keyring entry. An
        // empty password returns an empty value and deletes the entry.
        QCOMPARE(keyring.entries.values(), QStringList{QStringLiteral("新密码")});
        QCOMPARE(ConnectionPassword::store(QString(), stored), QString());
        QVERIFY(keyring.entries.isEmpty());
    }

    void connectionPasswordFallsBackToTheFile_data()
    {
        QTest::addColumn<bool>("keyringThere");
        QTest::newRow("no keyring") << false;
        QTest::newRow("keyring refuses") << true;
    }
    // The previous value is stored while the keyring still accepts. After that, either the fake
    // refuses or no store is installed at all. In both cases store must fall back to an encoded
    // value in the file, which GetPass and recall both decode.
    void connectionPasswordFallsBackToTheFile()
    {
        QFETCH(bool, keyringThere);
        FakeKeyring keyring;
        const QString previous = ConnectionPassword::store(QStringLiteral("old"), {});
        QVERIFY(ConnectionPassword::isKeyringMarker(previous));
        SecretStore* installed = nullptr;
        // Without a keyring, the fake is uninstalled for the call and reinstalled before its
        // destructor runs, which keeps the restore chain intact.
        if (keyringThere) keyring.refuses = true;
        else installed = setSecretStore(nullptr);

        const QString stored = ConnectionPassword::store(QStringLiteral("p;w d"), previous);
        QVERIFY(!ConnectionPassword::isKeyringMarker(stored));
        QCOMPARE(GetPass(stored), QStringLiteral("p;w d"));
        QCOMPARE(ConnectionPassword::recall(stored), QStringLiteral("p;w d"));
        // The entry the file no longer names is not left behind where the keyring answers.
        if (keyringThere) QVERIFY(keyring.entries.isEmpty());
        else setSecretStore(installed);
    }

    // A keyring marker in the file, with no keyring in the session, leaves the password empty and
    // explains why in problem.
    void unreadableKeyringPasswordIsExplained()
    {
        TestHome home;
        home.writeConfig(QStringLiteral("[DBconn]\ndriver=postgres\npassword=keyring:6d1f\n"));
        TIniFile ini(AppPaths::configFile());
        QVERIFY(ini.load());
        const DbConfig cfg = readDbConfig(ini, home.path());   // no keyring in this session
        QCOMPARE(cfg.params.password, QString());
        QVERIFY2(cfg.problem.contains(QStringLiteral("系统密钥环")) && cfg.problem.contains(QStringLiteral("连接网络数据库")),
                 qPrintable(cfg.problem));

        // The embedded file needs no password: nothing to explain there.
        home.writeConfig(QStringLiteral("[DBconn]\npassword=keyring:6d1f\n"));
        QVERIFY(ini.load());
        QCOMPARE(readDbConfig(ini, home.path()).problem, QString());
    }

    // An unrecognised driver is reported by quoting its driver line, rather than being read as a
    // server engine.
    void unknownDriverIsNotTakenForAServer()
    {
        TestHome home;
        home.writeConfig(QStringLiteral("[DBconn]\ndriver=mysql\nserver=db1\n"));
        TIniFile ini(AppPaths::configFile());
        QVERIFY(ini.load());
        QVERIFY(readDbConfig(ini, home.path()).problem.contains(QStringLiteral("driver=mysql")));
    }
};

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
