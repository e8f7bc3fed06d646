// Where files live: a program directory, or the XDG folders of an installed program, and
// where shipped read-only files are found.
#include "app/AppPaths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using AppPaths::Inputs;
using AppPaths::Layout;

namespace {

// Tests AppPaths in two ways: layoutFor is checked as a pure mapping from an Inputs record to a
// Layout, while setProgramDir and setShippedDirs change state shared by the other AppPaths calls.
// Every test that sets that state resets it with empty values before it ends, so the tests do not
// depend on their order. kExe and kShared are the executable's directory and the package's shared
// directory used in the layout rows; the file tests use temporary directories, so nothing outside
// them is written.
const QString kExe = QStringLiteral("/opt/lumora/bin");
const QString kShared = QStringLiteral("/opt/lumora/share/lumora");

// Creates the parent folders first so a path such as Qr/name can be written into an empty
// temporary directory; a failed open fails the test but returns from this helper only.
void write(const QString& path, const QByteArray& text)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(text);
}

// Returns an empty array when the file cannot be opened, so a missing or empty path reads as no
// data.
QByteArray read(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

class TestAppPaths : public QObject {
    Q_OBJECT
private slots:
    void layout_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<bool>("writable");
        QTest::addColumn<bool>("installed");
        // The three entries are the XDG config, data and cache homes, in that order; empty strings
        // mean the variable is unset.
        QTest::addColumn<QStringList>("xdg");   // config, data, cache
        QTest::addColumn<bool>("perUser");
        QTest::addColumn<QString>("configDir");
        QTest::addColumn<QString>("dataDir");
        QTest::addColumn<QString>("tempDir");
        QTest::addColumn<QStringList>("shipped");

        const QStringList noXdg{QString(), QString(), QString()};
        const QStringList xdg{QStringLiteral("/x/cfg"), QStringLiteral("/x/data"), QStringLiteral("/x/cache")};
        const QString home = QStringLiteral("/srv/contracts");
        // A chosen directory overrides everything: config and data go into it, temporary files
        // into its temp subfolder, and both the executable and shared directories are searched for
        // shipped files.
        QTest::newRow("LUMORA_HOME set") << home << false << true << xdg << false << home << home
                                         << home + QStringLiteral("/temp") << QStringList{kExe, kShared};
        // A writable, uninstalled program keeps its files beside the executable, so only the
        // shared directory remains as a separate shipped location.
        QTest::newRow("writable program directory")
            << QString() << true << false << xdg << false << kExe << kExe << kExe + QStringLiteral("/temp")
            << QStringList{kShared};
        // Per-user layouts append the program's folder name to each XDG home, and the cache home
        // holds the temporary directory.
        QTest::newRow("read-only, XDG variables")
            << QString() << false << false << xdg << true << QStringLiteral("/x/cfg/lumora")
            << QStringLiteral("/x/data/lumora") << QStringLiteral("/x/cache/lumora") << QStringList{kExe, kShared};
        // Without XDG variables the folders fall back to .config, .local/share and .cache under
        // the user's home.
        QTest::newRow("read-only, no XDG variables")
            << QString() << false << false << noXdg << true << QStringLiteral("/home/u/.config/lumora")
            << QStringLiteral("/home/u/.local/share/lumora") << QStringLiteral("/home/u/.cache/lumora")
            << QStringList{kExe, kShared};
        // Root may write /usr/bin, yet an installed program keeps its user's files apart.
        QTest::newRow("installed, writable by root")
            << QString() << true << true << noXdg << true << QStringLiteral("/home/u/.config/lumora")
            << QStringLiteral("/home/u/.local/share/lumora") << QStringLiteral("/home/u/.cache/lumora")
            << QStringList{kExe, kShared};
        // Relative values are to be ignored, as the XDG specification says.
        QTest::newRow("relative XDG variables")
            << QString() << false << false << QStringList{QStringLiteral("cfg"), QStringLiteral("data/"),
                                                          QStringLiteral("./cache")}
            << true << QStringLiteral("/home/u/.config/lumora") << QStringLiteral("/home/u/.local/share/lumora")
            << QStringLiteral("/home/u/.cache/lumora") << QStringList{kExe, kShared};
    }
    void layout()
    {
        QFETCH(QString, chosen);
        QFETCH(bool, writable);
        QFETCH(bool, installed);
        QFETCH(QStringList, xdg);
        Inputs in;
        in.chosenDir = chosen;
        in.executableDir = kExe;
        in.executableDirWritable = writable;
        in.installed = installed;
        in.xdgConfigHome = xdg.at(0);
        in.xdgDataHome = xdg.at(1);
        in.xdgCacheHome = xdg.at(2);
        // userHome is the same for every row, so the fallback paths in the expected columns all
        // start with /home/u.
        in.userHome = QStringLiteral("/home/u");
        const Layout layout = AppPaths::layoutFor(in);
        QTEST(layout.perUser, "perUser");
        QTEST(layout.configDir, "configDir");
        QTEST(layout.dataDir, "dataDir");
        QTEST(layout.tempDir, "tempDir");
        QTEST(layout.shippedDirs, "shipped");
    }

    void theProgramDirectoryHoldsEverythingItWrites()
    {
        QTemporaryDir home;
        AppPaths::setProgramDir(home.path());
        // An explicit program directory turns off the per-user layout and places config, reports
        // and temp files under it.
        QVERIFY(!AppPaths::perUser());
        QCOMPARE(AppPaths::configFile(), home.filePath(QStringLiteral("Config.ini")));
        QCOMPARE(AppPaths::dataDir(), home.path());
        QCOMPARE(AppPaths::reportDir(), home.filePath(QStringLiteral("Qr")));
        QCOMPARE(AppPaths::tempDir(), home.filePath(QStringLiteral("temp")));
        // Preparing succeeds but must create nothing here, not even the temp folder, since the
        // directory listing stays empty.
        QVERIFY(AppPaths::prepareUserDirs());
        QCOMPARE(QDir(home.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
        // Resets the shared state so later tests see the default layout.
        AppPaths::setProgramDir({});
    }

    void userFoldersAreTheOwnersAlone()
    {
        QTemporaryDir base;
        Inputs in;
        in.executableDir = kExe;
        // A read-only executable directory with absolute XDG homes gives a per-user layout inside
        // the temporary base.
        in.executableDirWritable = false;
        in.xdgConfigHome = base.filePath(QStringLiteral("config"));
        in.xdgDataHome = base.filePath(QStringLiteral("data"));
        in.xdgCacheHome = base.filePath(QStringLiteral("cache"));
        const Layout layout = AppPaths::layoutFor(in);
        QVERIFY(AppPaths::prepareUserDirs(layout));
        for (const QString& dir : {layout.configDir, layout.dataDir, layout.tempDir}) {
            QVERIFY2(QFileInfo(dir).isDir(), qPrintable(dir));
            // The User flags describe the current user's access and are masked out; what remains
            // must be exactly the owner's read, write and execute, so group and others get no
            // access.
            QCOMPARE(QFile::permissions(dir) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
                     QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
    }

    // The user's copy wins over the installed one, the copy beside the executable over the
    // package's; the last part of the name is matched without case.
    void shippedFilesAreFoundWhereTheProgramIsInstalled()
    {
        QTemporaryDir home, beside, shared;
        AppPaths::setProgramDir(home.path());
        AppPaths::setShippedDirs({beside.path(), shared.path()});
        const QString name = QStringLiteral("Qr/frHtList.html");
        // Before any copy exists the lookup gives an empty string.
        QCOMPARE(AppPaths::findShipped(name), QString());
        // Only the last part differs in case from the requested name, and the lookup still finds
        // it.
        write(shared.filePath(QStringLiteral("Qr/FRHTLIST.html")), "shared");
        QCOMPARE(read(AppPaths::findShipped(name)), QByteArray("shared"));
        write(beside.filePath(name), "beside");
        QCOMPARE(read(AppPaths::findShipped(name)), QByteArray("beside"));
        // Here the extension differs in case as well, and this copy in the program directory is
        // still chosen before both shipped directories.
        write(home.filePath(QStringLiteral("Qr/frhtlist.HTML")), "designed");
        QCOMPARE(read(AppPaths::findShipped(name)), QByteArray("designed"));

        const QString text = AppPaths::notFoundText(QStringLiteral("help.html"));
        QVERIFY(text.startsWith(QStringLiteral("找不到文件“help.html”！")));
        // The not-found text names every directory searched, in the platform's native separator
        // form.
        for (const QString& dir : {home.path(), beside.path(), shared.path()})
            QVERIFY2(text.contains(QDir::toNativeSeparators(dir)), qPrintable(text));
        AppPaths::setShippedDirs({});
        AppPaths::setProgramDir({});
    }
};

QTEST_GUILESS_MAIN(TestAppPaths)
#include "tst_apppaths.moc"
