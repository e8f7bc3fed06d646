/*
 * Tells whether a path lies on a network file system, judging by the statfs type number of its
 * directory and by the type name the mount table gives for it, and words the refusal shown in that
 * case.
 */
#include "platform/db/NetworkFileSystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sys/vfs.h>

namespace NetworkFileSystem {

namespace {

// Values of statfs f_type that isNetworkType accepts directly; the type-name list covers file
// systems whose number is not among them.
constexpr unsigned long kNfs = 0x6969;
constexpr unsigned long kSmb = 0x517B;
constexpr unsigned long kCifs = 0xFF534D42;
constexpr unsigned long kSmb2 = 0xFE534D42;
constexpr unsigned long kAfs = 0x5346414F;
constexpr unsigned long kCeph = 0x00C36400;

// The type of the mount that holds path, from the mount table (longest mount point).
QString mountType(const QString& path)
{
    QFile mounts(QStringLiteral("/proc/self/mounts"));
    if (!mounts.open(QIODevice::ReadOnly)) return {};
    QString best, bestType;
    const QStringList lines = QString::fromUtf8(mounts.readAll()).split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        const QStringList f = line.split(QLatin1Char(' '));
        if (f.size() < 3) continue;
        QString point = f.at(1);
        point.replace(QLatin1String("\\040"), QLatin1String(" "));
        const bool inside = path == point || path.startsWith(point.endsWith(QLatin1Char('/')) ? point : point + QLatin1Char('/'));
        if (inside && point.size() >= best.size()) {
            best = point;
            bestType = f.at(2);
        }
    }
    return bestType;
}

}  // namespace

bool isNetworkType(unsigned long magic, const QString& typeName)
{
    switch (magic) {
    case kNfs: case kSmb: case kCifs: case kSmb2: case kAfs: case kCeph:
        return true;
    default:
        break;
    }
    const QString t = typeName.toLower();
    static const char* const remote[] = {"nfs", "nfs4", "cifs", "smb3", "smbfs", "9p", "afs", "ceph",
                                         "fuse.sshfs", "sshfs", "fuse.rclone", "davfs", "fuse.davfs"};
    for (const char* r : remote)
        if (t == QLatin1String(r)) return true;
    return false;
}

bool isOnNetwork(const QString& path, QString* typeName)
{
    // The canonical path resolves symbolic links; a directory that does not exist gives an empty
    // path and so false, as does a failing statfs.
    const QString dir = QFileInfo(path).absoluteDir().canonicalPath();
    if (dir.isEmpty()) return false;
    struct statfs info {};
    if (statfs(QFile::encodeName(dir).constData(), &info) != 0) return false;
    const QString type = mountType(dir);
    const bool remote = isNetworkType(static_cast<unsigned long>(info.f_type), type);
    if (remote && typeName) *typeName = type;
    return remote;
}

QString refusal(const QString& typeName)
{
    const QString where = typeName.isEmpty() ? QStringLiteral("网络文件系统") : QStringLiteral("网络文件系统（%1）").arg(typeName);
    return QStringLiteral("数据库文件位于%1上，内嵌数据库在网络文件系统上不能安全加锁。"
                          "多台工作站共用数据时请使用 PostgreSQL 数据库（用连接工具 ostrel 设置连接）。")
        .arg(where);
}

}  // namespace NetworkFileSystem
