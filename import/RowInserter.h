#pragma once

#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <vector>

class Database;
struct sqlite3_stmt;

// One statement prepared once and run for many rows, every value bound. On SQLite it runs
// through the engine's own interface on the connection's handle, as RecordSet reads do:
// the driver's work per row doubled the time of a large import. Elsewhere through Qt.
class RowInserter {
public:
    // Throws DbError.
    RowInserter(Database& db, const QString& sql);
    ~RowInserter();
    RowInserter(const RowInserter&) = delete;
    RowInserter& operator=(const RowInserter&) = delete;

    // Values in placeholder order: null, int, double, or anything else as text. Throws DbError.
    void run(const std::vector<QVariant>& values);

private:
    QString sql_;
    sqlite3_stmt* statement_ = nullptr;
    QSqlQuery query_;
};
