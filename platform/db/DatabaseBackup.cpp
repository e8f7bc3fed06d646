#include "platform/db/DatabaseBackup.h"

#include "platform/db/Database.h"
#include "platform/db/Schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryFile>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <sqlite3.h>
#include <unistd.h>

namespace {

const QString kNotABackup = QStringLiteral("不是本系统的备份文件");

// The tables of this program that a list of table names lacks (compared without case).
QStringList missingTables(const QStringList& found)
{
    QSet<QString> have;
    for (const QString& t : found) have.insert(t.toLower());
    QStringList missing;
    for (const Schema::Table& t : Schema::tables())
        if (!have.contains(t.name.toLower()) && !Schema::laterTables().contains(t.name)) missing << t.name;
    return missing;
}

void requireProgramTables(const QStringList& found, const QString& file)
{
    const QStringList missing = missingTables(found);
    if (!missing.isEmpty())
        throw BackupRefused(kNotABackup + QStringLiteral("（缺少数据表 %1）").arg(missing.join(QLatin1Char(','))), file);
}

// Makes what was written to a file, and its name in its folder, survive a power cut.
void flushToDisk(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY);
    if (fd < 0 || ::fsync(fd) != 0) {
        if (fd >= 0) ::close(fd);
        throw BackupFileError(QStringLiteral("无法写入磁盘：%1").arg(path));
    }
    ::close(fd);
}

// Renames the finished copy over the final name in one step (an older file of that name
// is replaced, never removed first).
void moveIntoPlace(const QString& from, const QString& to)
{
    std::error_code error;
    std::filesystem::rename(QFile::encodeName(from).toStdString(), QFile::encodeName(to).toStdString(), error);
    if (error) throw BackupFileError(QString::fromLocal8Bit(error.message().c_str()), to);
    flushToDisk(QFileInfo(to).absolutePath());
}

// ---- the embedded engine -------------------------------------------------------------

// A backup file opened for reading only: checking a file never changes it.
class SqliteFile {
public:
    explicit SqliteFile(const QString& file)
    {
        if (!QFileInfo(file).isFile()) throw BackupRefused(QStringLiteral("文件不存在"), file);
        const QByteArray name = QFile::encodeName(file);
        if (sqlite3_open_v2(name.constData(), &handle_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
            throw BackupRefused(kNotABackup, file);
    }
    ~SqliteFile() { sqlite3_close(handle_); }
    SqliteFile(const SqliteFile&) = delete;
    SqliteFile& operator=(const SqliteFile&) = delete;

    sqlite3* handle() const { return handle_; }

    // The first column of every row; throws BackupRefused when the engine cannot read it.
    QStringList column(const char* sql, const QString& file) const
    {
        sqlite3_stmt* st = nullptr;
        QStringList rows;
        int rc = sqlite3_prepare_v2(handle_, sql, -1, &st, nullptr);
        if (rc == SQLITE_OK)
            while ((rc = sqlite3_step(st)) == SQLITE_ROW)
                rows << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
        if (rc != SQLITE_DONE) throw BackupRefused(kNotABackup + QStringLiteral("（") +
                                                       QString::fromUtf8(sqlite3_errmsg(handle_)) + QStringLiteral("）"),
                                                   file);
        rows.removeAll(QString());
        return rows;
    }

private:
    sqlite3* handle_ = nullptr;
};

void checkSqliteFile(const SqliteFile& source, const QString& file)
{
    const QStringList integrity = source.column("PRAGMA integrity_check", file);
    if (integrity != QStringList{QStringLiteral("ok")})
        throw BackupRefused(kNotABackup + QStringLiteral("（文件已损坏）"), file);
    requireProgramTables(source.column("select name from sqlite_master where type = 'table'", file), file);
}

// The engine's online backup copies every page of the backup into the live database in
// one write transaction: other connections to the file stay valid and see either the old
// or the new content, and any failure rolls the copy back.
void restoreSqlite(Database& db, const QString& file)
{
    if (db.inTransaction()) throw DbError(QStringLiteral("事务进行中，不能恢复"), file);
    const SqliteFile source(file);
    checkSqliteFile(source, file);

    // The current content stays beside the database until the new one is in place.
    const QString live = db.params().database;
    QTemporaryFile safety(live + QStringLiteral(".before-restore-XXXXXX"));
    if (!safety.open()) throw DbError(QStringLiteral("无法创建安全副本"), safety.fileTemplate());
    safety.close();
    db.execute(SqlBuilder(db.dialect().backupStatement(QString()), safety.fileName()));

    sqlite3* dest = db.sqliteHandle();
    sqlite3_backup* copy = sqlite3_backup_init(dest, "main", source.handle(), "main");
    if (!copy) throw DatabaseInUse(QString::fromUtf8(sqlite3_errmsg(dest)), file);
    const int rc = sqlite3_backup_step(copy, -1);
    sqlite3_backup_finish(copy);
    if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) throw DatabaseInUse(QString::fromUtf8(sqlite3_errstr(rc)), file);
    if (rc != SQLITE_DONE) throw DbError(QString::fromUtf8(sqlite3_errstr(rc)), file);
    db.reopen();
}

// ---- PostgreSQL through its client tools ---------------------------------------------

struct ToolRun {
    QByteArray output;
    QString errors;
    bool ok = false;
};

// Runs a client tool with its arguments as they are (no shell). With `server`, the tool
// connects to the database of those parameters; the password travels in the
// environment, never on the command line.
ToolRun runPgTool(const QString& program, QStringList args, const ConnectionParams* server = nullptr,
                  const QString& outputFile = {})
{
    QProcess tool;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (server) {
        env.insert(QStringLiteral("PGPASSWORD"), server->password);
        // A restore waits so long for a table that another session holds, then gives up.
        env.insert(QStringLiteral("PGOPTIONS"), QStringLiteral("-c lock_timeout=30000"));
        args << QStringLiteral("--username=") + server->user << QStringLiteral("--no-password");
        if (!isLocalServer(server->server)) args << QStringLiteral("--host=") + server->server.trimmed();
        if (server->port > 0) args << QStringLiteral("--port=%1").arg(server->port);
        args << QStringLiteral("--dbname=") + server->database;
    }
    tool.setProcessEnvironment(env);
    if (!outputFile.isEmpty()) tool.setStandardOutputFile(outputFile);
    tool.start(program, args);
    if (!tool.waitForStarted(10000))
        throw DbError(QStringLiteral("无法启动 %1（请安装 PostgreSQL 客户端）").arg(program), program);
    tool.waitForFinished(-1);
    ToolRun run;
    run.output = tool.readAllStandardOutput();
    run.errors = QString::fromLocal8Bit(tool.readAllStandardError()).trimmed();
    run.ok = tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
    return run;
}

// The archive's table of contents, one entry a line.
QStringList postgresContents(const QString& file)
{
    if (!QFileInfo(file).isFile()) throw BackupRefused(QStringLiteral("文件不存在"), file);
    const ToolRun list = runPgTool(QStringLiteral("pg_restore"), {QStringLiteral("--list"), file});
    if (!list.ok) throw BackupRefused(kNotABackup, file);
    return QString::fromUtf8(list.output).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The contents of a sound archive of this program; refuses any other file.
QStringList checkPostgresFile(const QString& file)
{
    const QStringList contents = postgresContents(file);
    static const QRegularExpression table(QStringLiteral(R"(^\d+; \d+ \d+ TABLE \S+ (\S+) )"));
    QStringList tables;
    for (const QString& line : contents) {
        const QRegularExpressionMatch m = table.match(line);
        if (m.hasMatch()) tables << m.captured(1);
    }
    requireProgramTables(tables, file);
    // Reading the whole archive finds a copy that was cut short.
    if (!runPgTool(QStringLiteral("pg_restore"), {QStringLiteral("--file=") + QProcess::nullDevice(), file}).ok)
        throw BackupRefused(kNotABackup + QStringLiteral("（文件不完整）"), file);
    return contents;
}

// Ends every other client session on the database; DatabaseInUse when one cannot be ended.
void endOtherSessions(Database& db)
{
    int left = 0;
    try {
        // A login without the right to read other users' statistics sees their sessions
        // without a backend type; background workers have no user.
        left = db.scalar(QStringLiteral("with others as materialized (select pid from pg_stat_activity "
                                        "where datname = current_database() and pid <> pg_backend_pid() "
                                        "and (backend_type = 'client backend' or "
                                        "(backend_type is null and usesysid is not null))) "
                                        "select count(*) from others where not pg_terminate_backend(pid)"))
                   .toInt();
    } catch (const DbError& e) {
        throw DatabaseInUse(e.message(), e.statement());
    }
    if (left > 0) throw DatabaseInUse(QStringLiteral("有 %1 个会话无法结束").arg(left));
}

void restorePostgres(Database& db, const QString& file)
{
    if (db.inTransaction()) throw DbError(QStringLiteral("事务进行中，不能恢复"), file);
    const QStringList contents = checkPostgresFile(file);
    // The extension the text columns rest on stays as installed: dropping it needs rights
    // a workstation's login may not have, and the database has it already.
    QTemporaryFile list(QDir::temp().filePath(QStringLiteral("lumora-restore-XXXXXX.list")));
    if (!list.open()) throw DbError(QStringLiteral("无法创建临时文件"), list.fileTemplate());
    for (const QString& line : contents)
        if (!line.contains(QLatin1String(" EXTENSION "))) list.write(line.toUtf8() + '\n');
    list.close();

    endOtherSessions(db);
    db.qt().close();
    const ToolRun restore =
        runPgTool(QStringLiteral("pg_restore"),
                  {QStringLiteral("--clean"), QStringLiteral("--if-exists"), QStringLiteral("--single-transaction"),
                   QStringLiteral("--no-owner"), QStringLiteral("--use-list=") + list.fileName(), file},
                  &db.params());
    db.reopen();
    if (!restore.ok) throw DbError(restore.errors, QStringLiteral("pg_restore"));
}

void backupPostgres(Database& db, const QString& file)
{
    const ToolRun dump = runPgTool(QStringLiteral("pg_dump"), {QStringLiteral("--format=custom"), QStringLiteral("--file=") + file},
                                   &db.params());
    if (!dump.ok) throw DbError(dump.errors, QStringLiteral("pg_dump"));
}

// ---- SQL Server: the server reads and writes the file itself -------------------------

std::unique_ptr<Database> connectMaster(const Database& db)
{
    ConnectionParams master = db.params();
    master.database = QStringLiteral("master");
    return Database::connect(master);
}

void checkSqlServerFile(Database& db, const QString& file)
{
    try {
        connectMaster(db)->execute(SqlBuilder(SqlServerVerifyStatement(), file));
    } catch (const DbError& e) {
        throw BackupRefused(kNotABackup + QStringLiteral("（") + e.message() + QStringLiteral("）"), file);
    }
}

void restoreSqlServer(Database& db, const QString& file)
{
    if (db.inTransaction()) throw DbError(QStringLiteral("事务进行中，不能恢复"), file);
    checkSqlServerFile(db, file);
    const auto master = connectMaster(db);
    const QStringList steps = SqlServerRestoreStatements(db.params().database);
    try {
        master->execute(steps.at(0));
    } catch (const DbError& e) {
        throw DatabaseInUse(e.message(), e.statement());
    }
    db.qt().close();
    QString failure;
    try {
        master->execute(SqlBuilder(steps.at(1), file));
    } catch (const DbError& e) {
        failure = e.message();
    }
    master->execute(steps.at(2));   // back to every user, whatever the restore did
    db.reopen();
    if (!failure.isEmpty()) throw DbError(failure, steps.at(1));
}

}  // namespace

QStringList SqlServerRestoreStatements(const QString& databaseName)
{
    const QString name = SqlDialect(DbEngine::SqlServer).quoteIdentifier(databaseName);
    return {QStringLiteral("alter database %1 set single_user with rollback immediate").arg(name),
            QStringLiteral("restore database %1 from disk = ? with replace").arg(name),
            QStringLiteral("alter database %1 set multi_user").arg(name)};
}

QString SqlServerVerifyStatement()
{
    return QStringLiteral("restore verifyonly from disk = ?");
}

void BackupDatabase(Database& db, const QString& file)
{
    if (db.engine() == DbEngine::SqlServer) {
        db.execute(SqlBuilder(db.dialect().backupStatement(db.params().database), file));
        return;
    }
    const QFileInfo target(file);
    // Hidden and with its own ending, the unfinished copy never passes for a backup.
    QTemporaryFile partial(target.absoluteDir().filePath(QStringLiteral(".") + target.fileName() +
                                                          QStringLiteral(".XXXXXX.part")));
    if (!partial.open()) throw BackupFileError(QStringLiteral("无法在备份目录中写入文件"), file);
    partial.close();   // left empty: the engine writes it
    if (db.engine() == DbEngine::Sqlite) db.execute(SqlBuilder(db.dialect().backupStatement(QString()), partial.fileName()));
    else backupPostgres(db, partial.fileName());
    flushToDisk(partial.fileName());
    moveIntoPlace(partial.fileName(), file);
    partial.setAutoRemove(false);   // it is the backup now
}

void CheckBackupFile(Database& db, const QString& file)
{
    switch (db.engine()) {
    case DbEngine::Sqlite: {
        const SqliteFile source(file);
        checkSqliteFile(source, file);
        return;
    }
    case DbEngine::Postgres: checkPostgresFile(file); return;
    case DbEngine::SqlServer: checkSqlServerFile(db, file); return;
    }
}

void RestoreDatabase(Database& db, const QString& file)
{
    switch (db.engine()) {
    case DbEngine::Sqlite: restoreSqlite(db, file); break;
    case DbEngine::Postgres: restorePostgres(db, file); break;
    case DbEngine::SqlServer: restoreSqlServer(db, file); break;
    }
    // A backup made before a table was added comes back without it.
    Schema::upgrade(db);
}
