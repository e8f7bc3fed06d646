/*
 * Checks and writes single connection keys in section DBconn of an ini file, and tests whether the
 * stored settings reach a database that already has the program's tables. set matches the key
 * against keys() without regard to case, normalises the value for that key, and only then writes
 * it. test reads the whole section back through readDbConfig and opens a connection. Both report
 * problems as text for the caller to show.
 */
#include "tools/ostrel/ConnectionSettings.h"

#include "app/ConnectionPassword.h"
#include "app/DbConfig.h"
#include "app/IniFile.h"
#include "platform/db/DbError.h"
#include "platform/PassCodec.h"

namespace ConnectionSettings {

QStringList keys()
{
    return {QStringLiteral("driver"), QStringLiteral("server"), QStringLiteral("Database"),
            QStringLiteral("user"), QStringLiteral("password"), QStringLiteral("port")};
}

bool set(TIniFile& ini, const QString& key, const QString& value, QString* error, bool mayUseKeyring)
{
    // canonical stays empty when nothing matches. A match is written with the spelling from
    // keys(), so "DATABASE" is stored as "Database".
    QString canonical;
    for (const QString& k : keys())
        if (k.compare(key.trimmed(), Qt::CaseInsensitive) == 0) canonical = k;
    if (canonical.isEmpty()) {
        *error = QStringLiteral("未知的设置项 %1（可用：%2）").arg(key, keys().join(QStringLiteral(", ")));
        return false;
    }
    QString stored = value;
    if (canonical == QLatin1String("driver")) {
        DbEngine engine;
        // An empty driver is accepted and clears the key. Any other text must be a name that
        // engineFromName accepts.
        if (!value.trimmed().isEmpty() && !engineFromName(value, &engine)) {
            *error = QStringLiteral("driver 只能是 sqlite、postgres 或 sqlserver");
            return false;
        }
        // What is written is engineName(engine), not the typed text, so the file holds the name
        // that engineName gives.
        stored = value.trimmed().isEmpty() ? QString() : engineName(engine);
    } else if (canonical == QLatin1String("port")) {
        bool ok = false;
        const int port = value.trimmed().toInt(&ok);
        // An empty port clears the key. "abc", "-1" and "70000" are refused, while "0" is
        // accepted.
        if (!value.trimmed().isEmpty() && (!ok || port < 0 || port > 65535)) {
            *error = QStringLiteral("端口必须是 0 到 65535 之间的数字");
            return false;
        }
        stored = value.trimmed();
    } else if (canonical == QLatin1String("password")) {
        // The value now in the file is handed to ConnectionPassword::store along with the new
        // password, and whatever it returns is what gets written.
        stored = ConnectionPassword::store(value, ini.readString(QStringLiteral("DBconn"), QStringLiteral("password")),
                                           mayUseKeyring);
    } else {
        stored = value.trimmed();
    }
    if (!ini.writeString(QStringLiteral("DBconn"), canonical, stored)) {
        *error = QStringLiteral("无法写入 %1").arg(ini.path());
        return false;
    }
    return true;
}

QString test(const TIniFile& ini, const QString& programDir)
{
    const DbConfig cfg = readDbConfig(ini, programDir);
    // A problem found while reading the settings is returned before any connection is tried.
    if (!cfg.problem.isEmpty()) return cfg.problem;
    try {
        auto db = Database::connect(cfg.params);
        // Connecting is not enough: a database without the Contract table is reported as not yet
        // set up.
        if (!db->tableExists(QStringLiteral("Contract")))
            return QStringLiteral("已连接，但数据库中还没有 Lumora 的数据表（请用 quillan 安装）");
        return {};
    } catch (const DbError& e) {
        return e.message();
    }
}

}  // namespace ConnectionSettings
