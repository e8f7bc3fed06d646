// What is wrong with an embedded database file, told from real files: missing, empty,
// other kinds of file, damaged in different places, another program's database, and
// files and folders without the permissions the program needs (checked as an
// unprivileged user, since root may read and write anything).
#include "platform/db/Database.h"
#include "platform/db/EmbeddedFile.h"
#include "tests/support/TestSupport.h"
#include "tools/quillan/Installer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <unistd.h>

using EmbeddedFile::Problem;
// Registering Problem lets it serve as a QTest data column and be fetched with QFETCH.
Q_DECLARE_METATYPE(Problem)

namespace {

// The offsets of the damage cases below are counted in units of 4096 bytes.
constexpr int kPage = 4096;

// Creates the program's database in the given file and fills in its schema and rows. The "sound"
// case and every damage and permission case start from this file.
void installAt(const QString& file)
{
    const ConnectionParams p = ConnectionParams::sqliteFile(file);
    Installer::createDatabase(p, true);
    auto db = Database::connect(p);
    Installer::installSchemaAndRows(*db);
}

// Replaces bytes at the offset in place and leaves the rest of the file as it was. A failing
// QVERIFY here returns only from this helper, which is why the caller checks
// QTest::currentTestFailed().
void overwrite(const QString& file, qint64 offset, const QByteArray& bytes)
{
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(f.seek(offset));
    QCOMPARE(f.write(bytes), bytes.size());
}

// Creates or truncates the file and writes exactly the given bytes; empty bytes leave a
// zero-length file.
void writeFile(const QString& file, const QByteArray& bytes)
{
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Creates a SQLite file if it is missing and runs the given statements, without any of the
// program's tables.
void plainDatabase(const QString& file, const QStringList& statements)
{
    auto db = Database::connect([&] {
        ConnectionParams p = ConnectionParams::sqliteFile(file);
        p.createIfMissing = true;
        return p;
    }());
    for (const QString& s : statements) db->execute(s);
}

// The file of one case in folder, made as the case says.
void makeCase(const QString& kind, const QString& folder, const QString& file)
{
    // Each permission change is verified, so a refused chmod fails the case instead of giving a
    // misleading result.
    const auto chmod = [](const QString& path, QFile::Permissions p) { QVERIFY(QFile::setPermissions(path, p)); };
    const QFile::Permissions all = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther |
                                   QFile::WriteOther | QFile::ExeOther | QFile::ReadGroup | QFile::WriteGroup |
                                   QFile::ExeGroup;
    const QFile::Permissions readOnly = QFile::ReadOwner | QFile::ReadOther | QFile::ReadGroup;
    // Cases that need no installed database return before installAt, and the permission cases come
    // last, after every content case.
    if (kind == "missing") return;
    if (kind == "zero bytes") return writeFile(file, {});
    if (kind == "text file") return writeFile(file, QByteArray("[DBconn]\nDatabase=Pactora\n").repeated(200));
    // Creating and then dropping a table leaves a valid database file with no tables, which is
    // expected to count as Empty.
    if (kind == "empty database") return plainDatabase(file, {"create table x (a)", "drop table x"});
    if (kind == "other program's database") return plainDatabase(file, {"create table Orders (a)"});
    installAt(file);
    if (kind == "sound") return;
    // Zeroing the 100-byte SQLite header makes the file unrecognisable as a database.
    if (kind == "header destroyed") return overwrite(file, 0, QByteArray(100, '\0'));
    // The rest of page 1 is overwritten while the header stays intact, so the file is still a
    // database but its table list is unusable.
    if (kind == "table list destroyed") return overwrite(file, 100, QByteArray(kPage - 100, '\x5a'));
    // Three pages are overwritten, from byte 12288 to byte 24575.
    if (kind == "pages destroyed") return overwrite(file, 3 * kPage, QByteArray(3 * kPage, '\x5a'));
    if (kind == "truncated") {
        QFile f(file);
        // The file is cut to half its size.
        QVERIFY(f.resize(f.size() / 2));
        return;
    }
    // All permission bits are set first, so each case below narrows access from a known starting
    // state.
    chmod(folder, all);
    chmod(file, all);
    if (kind == "unreadable file") return chmod(file, QFile::Permissions());
    if (kind == "read-only file") return chmod(file, readOnly);
    // The folder keeps its execute bits, so the file can still be reached, but nothing can be
    // created in the folder.
    if (kind == "read-only folder") return chmod(folder, readOnly | QFile::ExeOwner | QFile::ExeOther | QFile::ExeGroup);
    // Without execute bits, the folder cannot be entered, even though it can be listed.
    if (kind == "folder not enterable") return chmod(folder, readOnly);
    QFAIL(qPrintable("unknown case " + kind));
}

}  // namespace

class TestEmbeddedFile : public QObject {
    Q_OBJECT
private slots:
    void problemsAreToldFromTheFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<Problem>("expected");
        QTest::addColumn<bool>("installerMayHelp");
        QTest::addColumn<bool>("unprivileged");   // only an ordinary user meets the permission
        const QList<std::tuple<const char*, Problem, bool, bool>> rows = {
            {"sound", Problem::None, false, false},
            {"missing", Problem::Missing, true, false},
            {"zero bytes", Problem::Empty, true, false},
            {"empty database", Problem::Empty, true, false},
            {"text file", Problem::NotADatabase, false, false},
            {"header destroyed", Problem::NotADatabase, false, false},
            {"table list destroyed", Problem::Damaged, false, false},
            {"pages destroyed", Problem::Damaged, false, false},
            {"truncated", Problem::Damaged, false, false},
            {"other program's database", Problem::Foreign, false, false},
            {"unreadable file", Problem::Unreadable, false, true},
            {"read-only file", Problem::ReadOnlyFile, false, true},
            {"read-only folder", Problem::ReadOnlyFolder, false, true},
            {"folder not enterable", Problem::FolderUnreachable, false, true},
        };
        for (const auto& [kind, expected, installer, unprivileged] : rows)
            QTest::newRow(kind) << QString::fromUtf8(kind) << expected << installer << unprivileged;
    }
    void problemsAreToldFromTheFile()
    {
        QFETCH(QString, kind);
        QFETCH(Problem, expected);
        QFETCH(bool, installerMayHelp);
        QFETCH(bool, unprivileged);
        // The file sits in a "home" subfolder, so folder permissions can change while the
        // temporary base folder stays under the test's control.
        QTemporaryDir base;
        const QString folder = base.filePath(QStringLiteral("home"));
        QVERIFY(QDir().mkpath(folder));
        const QString file = folder + QStringLiteral("/Pactora.db");
        makeCase(kind, folder, file);
        // Setup helpers report through QVERIFY, which returns only from the helper, so a failed
        // setup is caught here.
        if (QTest::currentTestFailed()) return;

        Problem found;
        // Root passes every permission check, so the permission cases are probed as another user.
        if (unprivileged && ::geteuid() == 0) {
            // Root is refused nothing: the probe runs as "nobody", through folders it may enter.
            QVERIFY(QFile::setPermissions(base.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                           QFile::ReadOther | QFile::ExeOther));
            QProcess probe;
            // setpriv runs the probe helper as nobody:nogroup with no extra groups. The probe
            // prints the Problem it finds as a number.
            probe.start(QStringLiteral("setpriv"),
                        {"--reuid=nobody", "--regid=nogroup", "--clear-groups",
                         QCoreApplication::applicationDirPath() + QStringLiteral("/embedded_probe"), file});
            QVERIFY(probe.waitForFinished(20000));
            QVERIFY2(probe.exitCode() == 0, probe.readAllStandardError().constData());
            // The probe's trimmed output is read as an integer and cast back to Problem.
            found = Problem(probe.readAllStandardOutput().trimmed().toInt());
            // Let the temporary folder be removed again.
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        } else {
            found = EmbeddedFile::diagnose(file).problem;
            // The folder's permissions are restored so the temporary folder can be deleted
            // afterwards.
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        QCOMPARE(found, expected);
        // Per the table above, the installer is expected to help only with Missing and Empty
        // files.
        QCOMPARE(EmbeddedFile::installerMayHelp(found), installerMayHelp);
        // Only Problem::None gives an empty reason, and every other reason ends with the file
        // path.
        const QString reason = EmbeddedFile::reasonText({found, file});
        QCOMPARE(reason.isEmpty(), expected == Problem::None);
        if (!reason.isEmpty()) QVERIFY(reason.endsWith(file));
        // For unrecognisable or damaged files, the advice text must contain the given phrase.
        if (expected == Problem::NotADatabase || expected == Problem::Damaged)
            QVERIFY(EmbeddedFile::adviceText(found).contains(QStringLiteral("数据备份恢复")));
    }

    void installerNeverTakesAFileThatHoldsSomething_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("exists");
        QTest::newRow("missing") << "missing" << false;
        QTest::newRow("zero bytes") << "zero bytes" << false;
        QTest::newRow("empty database") << "empty database" << false;
        QTest::newRow("text file") << "text file" << true;
        QTest::newRow("damaged") << "pages destroyed" << true;
        QTest::newRow("installed") << "sound" << true;
    }
    // Checks that databaseExists reports true for every file holding anything, so only missing,
    // zero-byte and table-less files are installed into.
    void installerNeverTakesAFileThatHoldsSomething()
    {
        QFETCH(QString, kind);
        QFETCH(bool, exists);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("Pactora.db"));
        makeCase(kind, dir.path(), file);
        // Only the text file, the damaged file and the installed file count as existing; the three
        // empty forms do not.
        QCOMPARE(Installer::databaseExists(ConnectionParams::sqliteFile(file)), exists);
        if (exists) return;
        // What holds nothing is installed into without being replaced.
        Installer::createDatabase(ConnectionParams::sqliteFile(file), false);
        auto db = Database::connect(ConnectionParams::sqliteFile(file));
        Installer::installSchemaAndRows(*db);
        // After the install, the program's tables are found in the file.
        QVERIFY(EmbeddedFile::holdsProgramTables(*db));
    }
};

QTEST_GUILESS_MAIN(TestEmbeddedFile)
#include "tst_embeddedfile.moc"
