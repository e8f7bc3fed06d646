#pragma once

#include "platform/db/DbError.h"

#include <QString>
#include <QStringList>

class Database;

// Backup and restore of the whole database, on each engine. Paths reach the engines only
// as bound values or as single arguments of the client tools (never through a shell).

// A file offered for a restore that is no sound backup of this program's database: no
// database at all, damaged or cut short, or another program's. Nothing was touched.
class BackupRefused : public DbError {
public:
    using DbError::DbError;
};

// The other sessions on the database could not be ended (the login may not end them).
// Nothing was touched.
class DatabaseInUse : public DbError {
public:
    using DbError::DbError;
};

// The backup file could not be written, flushed or put in place (the folder takes no
// files, the disk is full). No file was left under the backup's name.
class BackupFileError : public DbError {
public:
    using DbError::DbError;
};

// Writes a complete copy of the database to `file` on this workstation (SQL Server: on
// the server's disk, replacing what the file held). SQLite and PostgreSQL write under a
// temporary name beside `file`, flush it to disk and then rename it over `file`, so a
// failure or a crash never leaves a file under that name that could pass for a backup.
// Not inside a transaction. Throws BackupFileError or DbError.
void BackupDatabase(Database& db, const QString& file);

// Throws BackupRefused unless `file` is a complete, undamaged backup for the engine of
// `db` holding every table of this program. Only reads the file.
void CheckBackupFile(Database& db, const QString& file);

// Replaces the whole content of the database by the backup in `file`: checks the file as
// CheckBackupFile does, ends the other sessions on the database, then replaces the
// content in one transaction, so that any failure leaves the database as it was. The
// connection of `db` is open again afterwards, whatever happened. Throws BackupRefused,
// DatabaseInUse or DbError.
void RestoreDatabase(Database& db, const QString& file);

// The statements a SQL Server restore runs, in order, on the server's master database;
// the backup file is the one bound value of each statement that holds a "?".
QStringList SqlServerRestoreStatements(const QString& databaseName);
// Reads a backup file on the server through and fails unless it is complete.
QString SqlServerVerifyStatement();
