#pragma once

#include "platform/db/SqlBuilder.h"

#include <QByteArray>
#include <QString>
#include <string_view>

class Database;
struct pg_conn;
struct pg_result;

// Reads the rows of one select statement through the client library on the
// connection Qt opened, a batch at a time, in text form. A server-side cursor keeps
// the client's memory to one batch and lets the reader stop between batches; outside a
// transaction it runs in a read-only one of its own, so that a write slipped in
// between two batches fails aloud instead of being undone with the reader's work.
class PgReader {
public:
    // What a column holds, by its type on the server.
    enum class Kind { Integer, Boolean, Float, Text, Date, Timestamp, TimestampTz, Blob, Unsupported };

    // Whether this reader can take the statement on this connection now: a select,
    // and no other result still pending on the connection (Qt's own forward reads).
    static bool canRead(Database& db, const SqlBuilder& statement);

    // Declares the cursor with the statement's bound values; throws DbError.
    PgReader(Database& db, const SqlBuilder& statement, int batchRows = 5000);
    // Closes the cursor and ends the reader's own transaction; never throws.
    ~PgReader();
    PgReader(const PgReader&) = delete;
    PgReader& operator=(const PgReader&) = delete;

    // Fetches the next batch; false once every row was read. The columns are known
    // after the first call, even when there is no row. Throws DbError.
    bool fetch();
    // Closes the cursor and commits the reader's own transaction; throws DbError.
    void finish();

    int columnCount() const { return columns_; }
    QString columnName(int column) const;
    Kind kind(int column) const;

    int rows() const { return rows_; }
    bool isNull(int row, int column) const;
    std::string_view value(int row, int column) const;

    // The statement with its "?" marks numbered ($1, $2, ...) for the server; marks
    // inside quoted text, quoted names and comments are left alone.
    static QByteArray numberedPlaceholders(const QString& sql);

private:
    void clearBatch();
    [[noreturn]] void fail(const QString& message);
    bool run(const QByteArray& command);

    Database& db_;
    pg_conn* conn_;
    QString statementText_;
    QByteArray cursor_;
    QByteArray fetchCommand_;
    bool ownTransaction_ = false;
    bool cursorOpen_ = false;
    pg_result* batch_ = nullptr;
    int rows_ = 0;
    int columns_ = 0;
};
