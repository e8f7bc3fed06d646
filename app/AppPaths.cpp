#include "AppPaths.h"

#include <QCoreApplication>
#include <QDir>

namespace AppPaths {

namespace {
QString& overrideDir()
{
    static QString dir;
    return dir;
}
}  // namespace

QString programDir()
{
    if (!overrideDir().isEmpty()) return overrideDir();
    const QString home = qEnvironmentVariable("LUMORA_HOME");
    if (!home.trimmed().isEmpty()) return QDir(home.trimmed()).absolutePath();
    return QCoreApplication::applicationDirPath();
}

void setProgramDir(const QString& dir)
{
    overrideDir() = dir.isEmpty() ? QString() : QDir(dir).absolutePath();
}

QString configFile() { return QDir(programDir()).filePath(QStringLiteral("Config.ini")); }
QString reportDir() { return QDir(programDir()).filePath(QStringLiteral("Qr")); }
QString tempDir() { return QDir(programDir()).filePath(QStringLiteral("temp")); }
QString imagesDir() { return QDir(programDir()).filePath(QStringLiteral("images")); }

QString siblingProgram(const QString& name)
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(name);
}

}  // namespace AppPaths
