#pragma once

#include "platform/db/DbEngine.h"
#include "platform/db/SqlBuilder.h"

#include <QDate>
#include <QString>

// The few pieces of SQL that differ between engines. Everything else is written once,
// in portable form (coalesce, like, max, count, sum, group by, joins).
class SqlDialect {
public:
    explicit SqlDialect(DbEngine engine) : engine_(engine) {}

    DbEngine engine() const { return engine_; }

    // Engine adjustments applied to every statement before it is prepared.
    // PostgreSQL reads a backslash in a like pattern as an escape character; category
    // paths are full of backslashes, so every like gets an explicit empty escape there.
    QString adapt(const QString& sql) const;

    // "select <columns> ... " limited to the first n rows.
    QString selectTop(int n, const QString& afterSelect) const;
    QString length(const QString& expr) const;
    QString right(const QString& expr, int n) const;
    QString concat(const QString& a, const QString& b) const;
    // Whole days from today to the date in expr (negative when it lies in the past).
    // "Today" is the workstation's date, bound as a value: a server in another time zone
    // would count from its own date.
    SqlBuilder daysFromToday(const QString& expr, const QDate& today) const;
    // Keeps other writers out of a table until the transaction ends, so that a key taken
    // as max + 1 cannot be taken twice; empty where the engine's write lock already does
    // that (SQLite's BEGIN IMMEDIATE).
    QString lockTableStatement(const QString& table) const;
    // Reclaims free space of the open database.
    QString shrinkStatement(const QString& databaseName) const;
    // Writes a complete copy of the open database to the file given as the one bound
    // value (SQLite: a compacted copy on this machine; SQL Server: a backup on the
    // server's disk that replaces what the file held). Empty on PostgreSQL, whose copy is
    // made by pg_dump.
    QString backupStatement(const QString& databaseName) const;
    // A name (of a database, a table) as an identifier of this engine, whatever it holds:
    // [name] with "]" doubled on SQL Server, "name" with '"' doubled elsewhere.
    QString quoteIdentifier(const QString& name) const;

private:
    DbEngine engine_;
};
