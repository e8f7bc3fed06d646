#pragma once

#include "platform/db/Database.h"

#include <QString>
#include <QStringList>
#include <functional>

// Creates Lumora databases: the empty database on its engine, the schema, and the rows
// the program expects (permissions, settings, the administrator, code lists, grid
// layouts), kept as readable data files, one per table.
namespace Installer {

using Log = std::function<void(const QString&)>;

// True when the database already exists (for SQLite: a file that holds anything).
bool databaseExists(const ConnectionParams& params);
// Creates the empty database (a networked engine is reached through its maintenance
// database; SQLite creates the file). With replace, an existing one is dropped first.
void createDatabase(const ConnectionParams& params, bool replace);
void dropDatabase(const ConnectionParams& params);

// The schema and the shipped rows, in one go.
void installSchemaAndRows(Database& db, const Log& log = {});
// Loads one data file "Table.tsv" into its table; the number of rows.
int loadRows(Database& db, const QString& table, const QString& tsvText);
// The names of the shipped data files (tables), in load order.
QStringList shippedTables();
QString shippedText(const QString& table);

}  // namespace Installer
