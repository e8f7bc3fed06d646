/*
 * Reads the DBconn section into connection parameters and a problem text. The engine comes from
 * the driver key, or, when that key is absent, from whether the server is "(Local)". The password
 * is recalled only for the networked engines. The database key becomes an absolute .db path for
 * SQLite and is passed through unchanged otherwise.
 */
#include "app/DbConfig.h"

#include "app/IniFile.h"
#include "platform/PassCodec.h"
#include "app/IniFile.h"
#include "app/ConnectionPassword.h"

#include <QDir>

DbConfig readDbConfig(const TIniFile& ini, const QString& programDir)
{
    const QString section = QStringLiteral("DBconn");
    DbConfig cfg;
    cfg.databaseName = ini.readString(section, QStringLiteral("Database"), QStringLiteral("Pactora"));
    const QString server = ini.readString(section, QStringLiteral("server"), QStringLiteral("(Local)"));
    const QString driver = ini.readString(section, QStringLiteral("driver")).trimmed();

    DbEngine engine = DbEngine::SqlServer;
    if (driver.isEmpty()) {
        // Compared trimmed and without regard to case, so " (local) " also selects the embedded
        // file.
        engine = server.trimmed().compare(QLatin1String("(Local)"), Qt::CaseInsensitive) == 0 ? DbEngine::Sqlite
                                                                                               : DbEngine::SqlServer;
    } else if (!engineFromName(driver, &engine)) {
        // Taking an unknown name for one of the engines would connect somewhere unintended.
        cfg.problem = QStringLiteral("[DBconn] 中的 driver=%1 无法识别（应为 sqlite、postgres 或 sqlserver）").arg(driver);
        // Setting problem stops start-up. The engine still gets a value so the parameters stay
        // complete.
        engine = DbEngine::SqlServer;
    }

    ConnectionParams& p = cfg.params;
    p.engine = engine;
    p.server = server;
    p.port = ini.readInteger(section, QStringLiteral("port"), 0);
    // The embedded file needs no password (and no keyring asked for one).
    if (engine != DbEngine::Sqlite) {
        QString passwordProblem;
        p.password = ConnectionPassword::recall(ini.readString(section, QStringLiteral("password")), &passwordProblem);
        // An unknown-driver problem is kept in preference to a password problem, so only one
        // reason is reported.
        if (cfg.problem.isEmpty()) cfg.problem = passwordProblem;
    }
    p.user = ini.readString(section, QStringLiteral("user"), QStringLiteral("sa")).trimmed();
    if (p.user.isEmpty()) p.user = QStringLiteral("sa");
    const QString name = cfg.databaseName.trimmed();
    if (engine == DbEngine::Sqlite) {
        if (name.isEmpty()) p.database.clear();
        else {
            // For example, Database=Sales gives programDir/Sales.db, while Sales.DB is used as
            // written.
            const QString file = name.endsWith(QLatin1String(".db"), Qt::CaseInsensitive) ? name : name + QStringLiteral(".db");
            p.database = QDir(programDir).absoluteFilePath(file);
        }
    } else {
        p.database = name;
    }
    return cfg;
}
