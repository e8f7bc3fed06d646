/*
 * Decides where the configuration, data, temporary and shipped files live. layoutFor is a pure
 * function of Inputs, which currentInputs gathers from the environment. current() joins the two
 * and applies the shipped-folder override, and every public getter recomputes the layout on each
 * call rather than caching it. Two function-local statics hold overrides: the folder given to
 * setProgramDir, which chosenDir prefers over LUMORA_HOME, and the list given to setShippedDirs.
 * findShipped and notFoundText walk the same searchDirs order, so the message names exactly the
 * folders that were searched.
 */
#include "app/AppPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace AppPaths {

namespace {

const QString kLumora = QStringLiteral("lumora");

// A function-local static is built on first use, whatever the order of static initialisation;
// empty means no explicit choice was made.
QString& overrideDir()
{
    static QString dir;
    return dir;
}

// Empty leaves the shipped folders to layoutFor; any non-empty list replaces them entirely in
// current().
QStringList& overrideShipped()
{
    static QStringList dirs;
    return dirs;
}

// An XDG variable counts only with an absolute path, as the XDG base directory rules
// ask; otherwise its default under the home folder applies.
QString xdgBase(const QString& value, const QString& home, const QString& fallback)
{
    // A relative value is ignored: XDG_CONFIG_HOME="cfg" with home "/home/a" gives
    // "/home/a/.config".
    if (!value.isEmpty() && QDir::isAbsolutePath(value)) return QDir::cleanPath(value);
    return QDir::cleanPath(home + QLatin1Char('/') + fallback);
}

QString sharedDir(const QString& executableDir)
{
    // cleanPath folds the "..": an executable folder "/usr/bin" gives "/usr/share/lumora".
    return QDir::cleanPath(executableDir + QStringLiteral("/../share/lumora"));
}

Layout current()
{
    Layout layout = layoutFor(currentInputs());
    // The override replaces the whole list, including the executable's own folder.
    if (!overrideShipped().isEmpty()) layout.shippedDirs = overrideShipped();
    return layout;
}

// The last part of a relative path as it is spelled on disk (templates are named without
// regard to case); the path as given when no entry matches.
QString existingSpelling(const QDir& base, const QString& relativePath)
{
    // The exact spelling is tried first; only when it is absent are the parent folder's files
    // scanned for a match without case. Only the last part is matched this way, and findShipped
    // treats an empty result as not found and moves on to the next folder.
    const QFileInfo wanted(base.filePath(relativePath));
    if (wanted.exists()) return wanted.filePath();
    const QDir dir = wanted.dir();
    if (!dir.exists()) return {};
    for (const QString& entry : dir.entryList(QDir::Files))
        if (entry.compare(wanted.fileName(), Qt::CaseInsensitive) == 0) return dir.filePath(entry);
    return {};
}

}  // namespace

Layout layoutFor(const Inputs& in)
{
    Layout layout;
    const QString shared = sharedDir(in.executableDir);
    // Program-directory mode applies when a folder was chosen, or when the program runs
    // uninstalled from a writable folder. A writable folder that has ../share/lumora beside it
    // still counts as installed. For example, a writable build folder /src/build with no shared
    // folder puts everything in /src/build, with temp in /src/build/temp.
    if (!in.chosenDir.isEmpty() || (!in.installed && in.executableDirWritable)) {
        const QString dir = in.chosenDir.isEmpty() ? in.executableDir : in.chosenDir;
        layout.configDir = dir;
        layout.dataDir = dir;
        layout.tempDir = QDir(dir).filePath(QStringLiteral("temp"));
    } else {
        // Root included: an installed program never writes beside itself.
        layout.perUser = true;
        layout.configDir = QDir(xdgBase(in.xdgConfigHome, in.userHome, QStringLiteral(".config"))).filePath(kLumora);
        layout.dataDir = QDir(xdgBase(in.xdgDataHome, in.userHome, QStringLiteral(".local/share"))).filePath(kLumora);
        layout.tempDir = QDir(xdgBase(in.xdgCacheHome, in.userHome, QStringLiteral(".cache"))).filePath(kLumora);
    }
    // The executable's folder comes first, then the shared one. A folder equal to dataDir is
    // skipped because searchDirs already puts dataDir first, and a duplicate is skipped too. In
    // program-directory mode on the executable's folder, only the shared folder is left.
    for (const QString& dir : {in.executableDir, shared})
        if (dir != layout.dataDir && !layout.shippedDirs.contains(dir)) layout.shippedDirs << dir;
    return layout;
}

Inputs currentInputs()
{
    Inputs in;
    in.chosenDir = chosenDir();
    in.executableDir = QCoreApplication::applicationDirPath();
    in.executableDirWritable = QFileInfo(in.executableDir).isWritable();
    // "Installed" is judged only by whether the shared folder exists, not by how the program was
    // started.
    in.installed = QFileInfo(sharedDir(in.executableDir)).isDir();
    in.xdgConfigHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    in.xdgDataHome = qEnvironmentVariable("XDG_DATA_HOME");
    in.xdgCacheHome = qEnvironmentVariable("XDG_CACHE_HOME");
    in.userHome = QDir::homePath();
    return in;
}

QString chosenDir()
{
    if (!overrideDir().isEmpty()) return overrideDir();
    const QString home = qEnvironmentVariable("LUMORA_HOME").trimmed();
    // A value of only whitespace counts as unset; a relative value is resolved against the working
    // directory at the time of the call.
    return home.isEmpty() ? QString() : QDir(home).absolutePath();
}

QString programDir()
{
    const QString chosen = chosenDir();
    return chosen.isEmpty() ? QCoreApplication::applicationDirPath() : chosen;
}

void setProgramDir(const QString& dir)
{
    // An empty argument clears the choice, so LUMORA_HOME applies again.
    overrideDir() = dir.isEmpty() ? QString() : QDir(dir).absolutePath();
}

bool perUser() { return current().perUser; }
QString configFile() { return QDir(current().configDir).filePath(QStringLiteral("Config.ini")); }
QString dataDir() { return current().dataDir; }
QString reportDir() { return QDir(dataDir()).filePath(QStringLiteral("Qr")); }
QString tempDir() { return current().tempDir; }
QString imagesDir() { return QDir(dataDir()).filePath(QStringLiteral("images")); }
QStringList shippedDirs() { return current().shippedDirs; }

void setShippedDirs(const QStringList& dirs)
{
    overrideShipped() = dirs;
}

QStringList searchDirs()
{
    const Layout layout = current();
    // dataDir comes first so that a template saved by the designer shadows the shipped copy.
    return QStringList{layout.dataDir} + layout.shippedDirs;
}

QString findShipped(const QString& relativePath)
{
    for (const QString& dir : searchDirs()) {
        const QString found = existingSpelling(QDir(dir), relativePath);
        if (!found.isEmpty()) return found;
    }
    return {};
}

QString notFoundText(const QString& relativePath)
{
    QStringList looked;
    for (const QString& dir : searchDirs())
        looked << QDir::toNativeSeparators(QFileInfo(QDir(dir).filePath(relativePath)).path());
    return QStringLiteral("找不到文件“") + QFileInfo(relativePath).fileName() + QStringLiteral("”！\n查找位置：") +
           looked.join(QStringLiteral("；"));
}

bool prepareUserDirs()
{
    return prepareUserDirs(current());
}

bool prepareUserDirs(const Layout& layout)
{
    // A program directory is used as it is: nothing is created and nothing fails.
    if (!layout.perUser) return true;
    bool ok = true;
    // mkpath runs before setPermissions, which needs an existing path. ok is combined last, so a
    // failure on one folder still lets the remaining folders be attempted.
    for (const QString& dir : {layout.configDir, layout.dataDir, layout.tempDir}) {
        // Made owner-only before anything is written into it.
        ok = QDir().mkpath(dir) &&
             QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner) && ok;
    }
    return ok;
}

QString siblingProgram(const QString& name)
{
    // Always the executable's folder, never the chosen program directory.
    return QDir(QCoreApplication::applicationDirPath()).filePath(name);
}

}  // namespace AppPaths
