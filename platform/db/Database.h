#pragma once

#include "platform/db/DbEngine.h"
#include "platform/db/SqlBuilder.h"
#include "platform/db/SqlDialect.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <memory>

struct sqlite3;
struct pg_conn;

// Where and how to connect. Each value stays a separate parameter all the way to the
// driver, so a ";" or a blank in a password cannot change the meaning of the others.
struct ConnectionParams {
    DbEngine engine = DbEngine::Sqlite;
    QString server;      // host name or socket directory; empty or "(Local)" = this machine
    QString database;    // database name; for SQLite the path of the file
    QString user;
    QString password;
    int port = 0;        // 0 = the engine's default
    bool createIfMissing = false;   // SQLite only: the installer may create the file

    static ConnectionParams sqliteFile(const QString& file)
    {
        ConnectionParams p;
        p.database = file;
        return p;
    }
};

// The one connection of a process (or of a test), with its dialect and transactions.
// Every failure throws DbError carrying the statement and the driver's message.
class Database {
public:
    static std::unique_ptr<Database> connect(const ConnectionParams& params);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    DbEngine engine() const { return params_.engine; }
    const SqlDialect& dialect() const { return dialect_; }
    const ConnectionParams& params() const { return params_; }
    QSqlDatabase qt() const { return QSqlDatabase::database(connectionName_, false); }
    // The embedded engine's own handle of the open connection; nullptr on the other engines.
    sqlite3* sqliteHandle() const;
    // What every SQLite connection is set to for reading, as "name=value" pragmas (the
    // benchmarks give the raw engine the same to show the program's own cost).
    static QStringList sqliteReadSettings();
    // The client library's handle of the open PostgreSQL connection; nullptr elsewhere.
    pg_conn* postgresHandle() const;
    // A statement run outside exec() failed: a transaction in progress can only roll back.
    void noteFailedStatement();

    // Prepares, binds and runs a statement; the query is positioned before the first row.
    QSqlQuery exec(const SqlBuilder& statement);
    // Runs a statement that returns no rows; the number of rows it affected.
    int execute(const SqlBuilder& statement);
    // First column of the first row; a null QVariant when there is no row.
    QVariant scalar(const SqlBuilder& statement);
    // Runs an insert into a table whose key is the identity column F_ID; the new key.
    qint64 insert(const SqlBuilder& statement);
    bool tableExists(const QString& table);
    // The names of the indexes there are, in lower case.
    QStringList indexNames();

    // Closes the connection and opens it again with the same parameters, as after a
    // restore replaced what the engine holds. Not inside a transaction.
    void reopen();

    // Write transactions. On SQLite the write lock is taken at the start (BEGIN
    // IMMEDIATE) so that two writers wait for each other instead of one failing.
    // Nested calls join the outer transaction.
    void begin();
    void commit();
    void rollback();
    // Inside a transaction: no other connection writes the table until it ends.
    void lockTable(const QString& table);
    bool inTransaction() const { return depth_ > 0; }

private:
    Database(const ConnectionParams& params, const QString& connectionName);
    void open();
    void addConnection();
    void runPlain(const QString& sql);

    ConnectionParams params_;
    SqlDialect dialect_;
    QString connectionName_;
    int depth_ = 0;
    bool rollbackOnly_ = false;
};

// Begins on construction, rolls back on destruction unless committed.
class Transaction {
public:
    explicit Transaction(Database& db) : db_(db) { db_.begin(); }
    ~Transaction();
    void commit();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

private:
    Database& db_;
    bool done_ = false;
};

// Whether a server name means this machine: empty or "(Local)".
bool isLocalServer(const QString& server);

// ODBC connection-string value quoting: {value} with "}" doubled.
QString odbcQuote(const QString& value);
