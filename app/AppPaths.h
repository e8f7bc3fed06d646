#pragma once

#include <QString>
#include <QStringList>

// Where Lumora's files live; the one place that decides it.
//
// A *program directory* — chosen by --home of the tools or LUMORA_HOME, or else the
// executable's directory when the user may write there (a build folder, an unpacked copy)
// — holds everything: Config.ini, the embedded database, Qr/, temp/, images/.
// An installed program (its directory not writable, or the package's shared folder
// ../share/lumora beside it) keeps each user's files in the XDG folders instead:
// Config.ini in $XDG_CONFIG_HOME/lumora, the database, designed templates and images in
// $XDG_DATA_HOME/lumora, temporary copies in $XDG_CACHE_HOME/lumora.
//
// Shipped read-only files (templates, help, samples) are looked up in the user's folder
// first, so that a template saved by the designer wins, then beside the executable, then
// in ../share/lumora.
namespace AppPaths {

// What the decision depends on, gathered from the environment by currentInputs().
struct Inputs {
    QString chosenDir;                  // --home or LUMORA_HOME; empty when neither
    QString executableDir;
    bool executableDirWritable = true;
    bool installed = false;             // the shared folder ../share/lumora exists
    QString xdgConfigHome, xdgDataHome, xdgCacheHome;   // empty when unset
    QString userHome;
};

struct Layout {
    bool perUser = false;
    QString configDir;       // Config.ini
    QString dataDir;         // the embedded database, Qr/ the designer writes, images/
    QString tempDir;         // copies of attached files opened for viewing
    QStringList shippedDirs; // read-only installed files, after dataDir
};

Layout layoutFor(const Inputs& in);
Inputs currentInputs();

QString programDir();                     // the chosen directory, else the executable's
void setProgramDir(const QString& dir);   // an explicit choice wins over LUMORA_HOME
QString chosenDir();                      // --home or LUMORA_HOME; empty when neither
bool perUser();                           // the XDG folders hold the user's files
QString configFile();                     // Config.ini
QString dataDir();                        // the embedded database and the user's files
QString reportDir();                      // Qr the designer saves into
QString tempDir();                        // temp
QString imagesDir();                      // images

// Where shipped files are looked for after the user's own folder.
QStringList shippedDirs();
// Tests: look for shipped files only here (empty: the real places).
void setShippedDirs(const QStringList& dirs);
// The folders searched for a shipped file, the user's folder first.
QStringList searchDirs();
// The first existing copy of a shipped file (a path relative to those folders, matched
// without case in its last part); empty when there is none.
QString findShipped(const QString& relativePath);
// "找不到文件…" naming the file and every folder searched for it.
QString notFoundText(const QString& relativePath);

// Creates the per-user folders, readable by their owner only; nothing for a program
// directory. False when one cannot be made.
bool prepareUserDirs();
bool prepareUserDirs(const Layout& layout);

// Another program of the suite (quillan, ostrel), looked up beside this executable.
QString siblingProgram(const QString& name);

}  // namespace AppPaths
