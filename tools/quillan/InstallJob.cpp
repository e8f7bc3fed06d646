/*
 * Reads the database settings from the program's config file and turns them into either a one-line
 * target description or a full install run. runInstall checks, in order, that the settings were
 * understood, that a database name is set, that a SQLite file is not on a network file system, and
 * that the target does not already exist unless force is set. Only then does it create the
 * database, connect to it, load schema and shipped rows, and optionally add demo rows. A DbError
 * from these steps becomes a failed outcome naming the target instead of escaping.
 */
#include "tools/quillan/InstallJob.h"

#include "app/AppPaths.h"
#include "app/DbConfig.h"
#include "app/IniFile.h"
#include "platform/db/DbError.h"
#include "platform/db/NetworkFileSystem.h"
#include "tools/quillan/DemoData.h"
#include "tools/quillan/Installer.h"

namespace {

// The settings, or why they cannot be used (a file that is not understood must not
// send the installer to the default database).
DbConfig targetConfig()
{
    TIniFile ini(AppPaths::configFile());
    QString error;
    // A failed load yields a default DbConfig carrying only the problem text, so every caller must
    // test problem before using params.
    if (!ini.load(&error)) {
        DbConfig none;
        none.problem = QStringLiteral("%1：%2").arg(ini.path(), error);
        return none;
    }
    DbConfig cfg = readDbConfig(ini, AppPaths::dataDir());
    // The file path is prefixed so the message says which file could not be used.
    if (!cfg.problem.isEmpty()) cfg.problem = QStringLiteral("%1：%2").arg(ini.path(), cfg.problem);
    return cfg;
}

}  // namespace

QString installTarget()
{
    const DbConfig cfg = targetConfig();
    // runInstall tests the problem itself before calling this, so there the result is always a
    // real target description.
    if (!cfg.problem.isEmpty()) return QStringLiteral("配置文件出错：") + cfg.problem;
    const ConnectionParams& p = cfg.params;
    switch (p.engine) {
    case DbEngine::Sqlite: return QStringLiteral("SQLite 文件 %1").arg(p.database);
    case DbEngine::Postgres:
        return QStringLiteral("PostgreSQL 数据库 %1（服务器 %2，用户 %3）").arg(p.database, p.server, p.user);
    case DbEngine::SqlServer:
        return QStringLiteral("SQL Server 数据库 %1（服务器 %2，用户 %3）").arg(p.database, p.server, p.user);
    }
    // Reached only when engine holds a value outside the three cases; the description is then
    // empty.
    return {};
}

InstallOutcome runInstall(const InstallRequest& request, const std::function<void(const QString&)>& log)
{
    const DbConfig cfg = targetConfig();
    if (!cfg.problem.isEmpty()) return {false, QStringLiteral("配置文件出错，未安装。") + cfg.problem};
    const QString target = installTarget();
    // Refused here so that databaseExists never queries a server, or diagnoses a file, under an
    // empty name.
    if (cfg.params.database.trimmed().isEmpty())
        return {false, QStringLiteral("Config.ini 中的数据库名称为空，未安装。")};
    QString fsType;
    if (cfg.params.engine == DbEngine::Sqlite && NetworkFileSystem::isOnNetwork(cfg.params.database, &fsType))
        return {false, NetworkFileSystem::refusal(fsType)};
    try {
        // With force, createDatabase drops the existing database first, so this refusal is what
        // protects existing data.
        if (Installer::databaseExists(cfg.params) && !request.force)
            return {false, QStringLiteral("%1 已存在，未做任何改动。要重新安装（原有数据将全部删除），"
                                          "请加 --force（窗口中勾选“数据库已存在时删除并重建”）。").arg(target)};
        log(QStringLiteral("正在建立 %1 ...").arg(target));
        Installer::createDatabase(cfg.params, request.force);
        auto db = Database::connect(cfg.params);
        Installer::installSchemaAndRows(*db, log);
        QString done = QStringLiteral("已安装 %1。").arg(target);
        if (request.demo) {
            log(QStringLiteral("正在加入演示数据 ..."));
            DemoData::Options options;
            options.contracts = request.demoContracts;
            // Only the contract count comes from the request; the other options keep their
            // defaults, and no progress callback is passed. If this throws, the schema and shipped
            // rows already committed stay.
            const DemoData::Summary s = DemoData::install(*db, options);
            done += QStringLiteral("演示数据：%1 个合同，%2 个往来单位，%3 条收付款记录，%4 条其他记录。")
                        .arg(s.contracts).arg(s.clients).arg(s.receipts).arg(s.otherRecords);
        }
        return {true, done};
    } catch (const DbError& e) {
        return {false, QStringLiteral("安装 %1 失败：%2").arg(target, e.message())};
    }
}
