// Rules every source keeps: values reach SQL only as bound values (no source line splices
// text between quotes), and every program sets the program's locale.
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

class TestSources : public QObject {
    Q_OBJECT
private slots:
    void noValueIsSplicedIntoSql()
    {
        const QRegularExpression spliced(QStringLiteral(R"re("[^"]*'"\s*\+|\+\s*"'[^"]*"|%\d'|'%\d|\+\s*QLatin1Char\('\\''\))re"));
        QStringList offenders;
        int files = 0;
        for (const char* folder : {"app", "access", "contracts", "records", "stats", "masterdata", "admin", "import", "platform", "shell", "tools"}) {
            QDirIterator it(QStringLiteral(LUMORA_SOURCE_DIR "/") + QLatin1String(folder),
                            {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                QFile f(it.next());
                QVERIFY(f.open(QIODevice::ReadOnly));
                ++files;
                int line = 0;
                for (const QByteArray& raw : f.readAll().split('\n')) {
                    ++line;
                    if (spliced.match(QString::fromUtf8(raw)).hasMatch())
                        offenders << QStringLiteral("%1:%2: %3").arg(f.fileName()).arg(line).arg(QString::fromUtf8(raw).trimmed());
                }
            }
        }
        QVERIFY(files > 20);
        QVERIFY2(offenders.isEmpty(), qPrintable(offenders.join(QLatin1Char('\n'))));
    }

    // Each program sets the program's locale before it builds a window, so that dates
    // and calendars read Chinese on any system.
    void everyProgramSetsTheProgramsLocale()
    {
        for (const char* entry : {"shell/Startup.cpp", "tools/quillan/main.cpp", "tools/ostrel/main.cpp"}) {
            QFile f(QStringLiteral(LUMORA_SOURCE_DIR "/") + QLatin1String(entry));
            QVERIFY(f.open(QIODevice::ReadOnly));
            QVERIFY2(f.readAll().contains("UseProgramLocale();"), entry);
        }
    }
};

QTEST_GUILESS_MAIN(TestSources)
#include "tst_sources.moc"
