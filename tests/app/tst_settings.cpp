// Config.ini, the password codec and the connection the settings describe.
#include "app/AppPaths.h"
#include "app/DbConfig.h"
#include "app/IniFile.h"
#include "platform/PassCodec.h"
#include "tests/support/TestSupport.h"

#include <QFile>
#include <QTest>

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

    void configHoldingAPasswordIsPrivate()
    {
        TestHome home;
        TIniFile ini(AppPaths::configFile());
        QVERIFY(ini.writeString("DBconn", "server", "db.example"));
        QVERIFY(ini.writeString("DBconn", "password", SavePass("x")));
        QCOMPARE(QFile::permissions(AppPaths::configFile()) & (QFile::ReadOther | QFile::ReadGroup),
                 QFile::Permissions());
    }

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
        if (!config.isNull()) home.writeConfig(config);
        TIniFile ini(AppPaths::configFile());
        QVERIFY(ini.load());
        const DbConfig cfg = readDbConfig(ini, home.path());
        QCOMPARE(int(cfg.params.engine), engine);
        QCOMPARE(cfg.params.user, user);
        if (engine == int(DbEngine::Sqlite) && !database.isEmpty())
            QCOMPARE(cfg.params.database, home.file(database));
        else
            QCOMPARE(cfg.params.database, database);
    }

    void connectionPasswordIsDecoded()
    {
        TestHome home;
        home.writeConfig(QStringLiteral("[DBconn]\ndriver=postgres\npassword=") + SavePass(QStringLiteral("p;w d")) +
                         QLatin1Char('\n'));
        TIniFile ini(AppPaths::configFile());
        QVERIFY(ini.load());
        QCOMPARE(readDbConfig(ini, home.path()).params.password, QStringLiteral("p;w d"));
    }
};

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
