/*
 * Inspects the embedded database file step by step and reports the first problem found, with the
 * path it concerns, then turns that problem into a message, advice and whether the installer may
 * be offered. diagnose runs cheap file-system checks first: folder access, existence, permissions
 * and the 16-byte header. It then opens the file read-only through the SQLite library to list its
 * tables. Only when deep is set does it run the engine's page check, which reads the whole file.
 */
#include "platform/db/EmbeddedFile.h"

#include "platform/db/Database.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <cerrno>
#include <sqlite3.h>
#include <unistd.h>

namespace EmbeddedFile {

namespace {

// The permission is refused (as opposed to the path not being there).
bool refused(const QString& path, int mode)
{
    // A successful access means allowed; only a denial errno counts as refused, so a missing path
    // (ENOENT) is left for the existence check, and a read-only file system counts only for write
    // checks.
    if (::access(QFile::encodeName(path).constData(), mode) == 0) return false;
    return errno == EACCES || errno == EPERM || (mode == W_OK && errno == EROFS);
}

bool hasDatabaseHeader(const QString& path, qint64* size)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    *size = f.size();
    return f.read(16) == QByteArray("SQLite format 3\0", 16);
}

struct Reading {
    int code = SQLITE_OK;   // primary result code of the first failure
    QSet<QString> tables;   // lower case
    bool checked = false;   // quick_check said "ok"
};

// The engine's view of the file, opened for reading only.
Reading readWithEngine(const QString& path, bool check)
{
    Reading r;
    sqlite3* handle = nullptr;
    // Masking with 0xff keeps the primary result code and drops the extended one; the handle is
    // closed at the end even when opening failed.
    r.code = sqlite3_open_v2(QFile::encodeName(path).constData(), &handle, SQLITE_OPEN_READONLY, nullptr) & 0xff;
    // Steps the statement to its end, passing each row to row; SQLITE_DONE maps to SQLITE_OK, and
    // a failed prepare skips the loop and returns its own code.
    auto run = [&](const char* sql, auto&& row) {
        sqlite3_stmt* st = nullptr;
        int rc = sqlite3_prepare_v2(handle, sql, -1, &st, nullptr);
        while (rc == SQLITE_OK || rc == SQLITE_ROW) {
            rc = sqlite3_step(st);
            if (rc == SQLITE_ROW) row(st);
        }
        sqlite3_finalize(st);
        return rc == SQLITE_DONE ? SQLITE_OK : rc & 0xff;
    };
    if (r.code == SQLITE_OK)
        r.code = run("select name from sqlite_master where type = 'table'", [&](sqlite3_stmt* st) {
            r.tables.insert(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))).toLower());
        });
    if (r.code == SQLITE_OK && check) {
        QString verdict;
        // With a limit of one the check yields a single row, which reads "ok" only when no problem
        // was found.
        r.code = run("PRAGMA quick_check(1)", [&](sqlite3_stmt* st) {
            verdict = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        });
        r.checked = r.code == SQLITE_OK && verdict == QLatin1String("ok");
    }
    sqlite3_close(handle);
    return r;
}

bool holdsProgramTables(const QSet<QString>& tables)
{
    return tables.contains(QStringLiteral("contract")) && tables.contains(QStringLiteral("operlist"));
}

}  // namespace

// Asks an open connection, unlike the overload above, which works on the lowered name set that
// diagnose collects.
bool holdsProgramTables(Database& db)
{
    return db.tableExists(QStringLiteral("Contract")) && db.tableExists(QStringLiteral("OperList"));
}

Diagnosis diagnose(const QString& file, bool deep)
{
    const QString path = QFileInfo(file).absoluteFilePath();
    const QString folder = QFileInfo(path).absolutePath();
    if (refused(folder, X_OK)) return {Problem::FolderUnreachable, folder};
    if (!QFileInfo::exists(path)) return {Problem::Missing, path};
    if (refused(path, R_OK)) return {Problem::Unreadable, path};
    qint64 size = 0;
    const bool header = hasDatabaseHeader(path, &size);
    if (size == 0) return {Problem::Empty, path};   // the engine takes an empty file for an empty database
    if (!header) return {Problem::NotADatabase, path};

    const Reading quick = readWithEngine(path, false);
    // After the header matched, the engine's own verdict separates a foreign file from a damaged
    // one.
    if (quick.code == SQLITE_NOTADB) return {Problem::NotADatabase, path};
    if (quick.code == SQLITE_CORRUPT) return {Problem::Damaged, path};
    if (quick.code != SQLITE_OK) {
        // A database in WAL mode can only be read where its shared-memory file can be made.
        if (refused(folder, W_OK)) return {Problem::ReadOnlyFolder, folder};
        return {Problem::Damaged, path};
    }
    // Readable but without any table: reported like a missing file, so the installer may be
    // offered.
    if (quick.tables.isEmpty()) return {Problem::Empty, path};
    if (!holdsProgramTables(quick.tables)) return {Problem::Foreign, path};
    if (refused(path, W_OK)) return {Problem::ReadOnlyFile, path};
    // A read-only folder is tolerated only when both the -wal and the -shm file already exist
    // beside the database.
    if (refused(folder, W_OK) &&
        !(QFileInfo::exists(path + QStringLiteral("-wal")) && QFileInfo::exists(path + QStringLiteral("-shm"))))
        return {Problem::ReadOnlyFolder, folder};
    // The page check runs last because it reads the whole file; it is skipped when deep is false.
    if (deep && !readWithEngine(path, true).checked) return {Problem::Damaged, path};
    return {Problem::None, path};
}

bool isReadOnly(Database& db)
{
    // A null handle gives false.
    sqlite3* handle = db.sqliteHandle();
    return handle && sqlite3_db_readonly(handle, "main") == 1;
}

QString reasonText(const Diagnosis& d)
{
    switch (d.problem) {
    case Problem::None: return {};
    case Problem::FolderUnreachable: return QStringLiteral("无法进入数据库所在的文件夹（没有权限）：%1").arg(d.path);
    case Problem::Missing: return QStringLiteral("数据库文件不存在：%1").arg(d.path);
    case Problem::Unreadable: return QStringLiteral("没有读取数据库文件的权限：%1").arg(d.path);
    case Problem::NotADatabase: return QStringLiteral("该文件不是数据库文件，或已被损坏：%1").arg(d.path);
    case Problem::Damaged: return QStringLiteral("数据库文件已损坏：%1").arg(d.path);
    case Problem::ReadOnlyFile: return QStringLiteral("数据库文件只读，不能保存数据：%1").arg(d.path);
    case Problem::ReadOnlyFolder:
        return QStringLiteral("数据库所在的文件夹只读，不能建立数据库的日志文件：%1").arg(d.path);
    case Problem::Empty: return QStringLiteral("数据库文件中还没有数据表（尚未安装）：%1").arg(d.path);
    case Problem::Foreign: return QStringLiteral("该文件不是本程序的数据库（其中没有合同表）：%1").arg(d.path);
    }
    return {};
}

// Missing and Empty only; these are also the problems for which adviceText returns empty text.
bool installerMayHelp(Problem problem)
{
    return problem == Problem::Missing || problem == Problem::Empty;
}

QString adviceText(Problem problem)
{
    switch (problem) {
    case Problem::NotADatabase:
    case Problem::Damaged:
        return QStringLiteral("请用“数据备份恢复”所做的备份恢复：把最近的备份文件（dp日期.back）复制为上面的文件，"
                              "再启动程序。请不要重新安装，那会删除其中的全部数据。");
    case Problem::FolderUnreachable:
    case Problem::Unreadable:
    case Problem::ReadOnlyFile:
    case Problem::ReadOnlyFolder:
        return QStringLiteral("请检查该文件和所在文件夹的权限，或请系统管理员处理。");
    case Problem::Foreign:
        return QStringLiteral("请用“连接网络数据库”检查 Config.ini 中的数据库名称。");
    case Problem::None:
    case Problem::Missing:
    case Problem::Empty:
        break;
    }
    return {};
}

}  // namespace EmbeddedFile
