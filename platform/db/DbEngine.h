#pragma once

#include <QString>

// The database engines Lumora runs on. The embedded file is the single-workstation
// default; the networked engines are shared by several workstations.
enum class DbEngine { Sqlite, Postgres, SqlServer };

QString engineName(DbEngine engine);                 // "sqlite", "postgres", "sqlserver"
bool engineFromName(const QString& name, DbEngine* engine);
