#pragma once

#include "platform/db/DbEngine.h"

#include <QString>
#include <QStringList>
#include <vector>

class Database;

// The tables Lumora keeps, declared once as data; the DDL of each engine is derived
// from it. Text compares without case on every engine (NOCASE, citext, the default
// collation of SQL Server).
namespace Schema {

enum class ColType {
    Id,       // integer key assigned by the engine
    Int,
    Float,    // money and quantities
    Bit,      // 0/1 flag; null counts as 0
    Date,     // a calendar date, written as "yyyy-MM-dd"
    Moment,   // a date and time of entry
    Text,     // text of at most `size` characters
    Memo,     // long text
    Blob,     // file bytes
};

struct Column {
    QString name;
    ColType type;
    int size = 0;
};

struct Index {
    Index(const char* name, const char* columns, bool unique = false, const char* where = "")
        : name(QString::fromUtf8(name)), columns(QString::fromUtf8(columns)), unique(unique), where(QString::fromUtf8(where)) {}
    Index(const QString& name, const QString& columns) : name(name), columns(columns) {}

    QString name;
    QString columns;   // "F_flag,F_code"
    bool unique = false;
    QString where;     // a partial index: only rows of this condition
};

struct Table {
    QString name;
    std::vector<Column> columns;
    std::vector<Index> indexes;

    const Column* column(const QString& name) const;
};

const std::vector<Table>& tables();
const Table* table(const QString& name);

QString columnType(DbEngine engine, const Column& column);
// Every statement that creates the schema on an empty database, in order.
QStringList createStatements(DbEngine engine);
// The statements that create one table with its indexes.
QStringList tableStatements(DbEngine engine, const Table& table);
QString indexStatement(const Table& table, const Index& index);
// Tables added after databases were first installed: a database may lack them until
// upgrade() has run on it, and a backup made before them is still a backup.
const QStringList& laterTables();
// Creates the later tables a database lacks (each in its own transaction; nothing when
// all are there); the names of those created. Runs at every start. Throws DbError.
QStringList upgrade(Database& db);
// Creates the indexes added since a database was installed, the names of those created.
// Unique ones are left out: rows already there may break them. Throws DbError.
QStringList addMissingIndexes(Database& db);
// Creates every table and index in one transaction.
void install(Database& db);

}  // namespace Schema
