/*
 * Maps each engine to its configuration name and back.
 */
#include "platform/db/DbEngine.h"

QString engineName(DbEngine engine)
{
    switch (engine) {
    case DbEngine::Sqlite: return QStringLiteral("sqlite");
    case DbEngine::Postgres: return QStringLiteral("postgres");
    case DbEngine::SqlServer: return QStringLiteral("sqlserver");
    }
    return {};
}

// Case and surrounding blanks are ignored, and "postgresql" and "mssql" are accepted as aliases;
// on an unknown name *engine is left untouched and false is returned.
bool engineFromName(const QString& name, DbEngine* engine)
{
    const QString n = name.trimmed().toLower();
    if (n == QLatin1String("sqlite")) *engine = DbEngine::Sqlite;
    else if (n == QLatin1String("postgres") || n == QLatin1String("postgresql")) *engine = DbEngine::Postgres;
    else if (n == QLatin1String("sqlserver") || n == QLatin1String("mssql")) *engine = DbEngine::SqlServer;
    else return false;
    return true;
}
