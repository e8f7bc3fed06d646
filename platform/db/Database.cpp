/*
 * Opens one named Qt SQL connection per Database, set up for SQLite, PostgreSQL or SQL Server
 * through ODBC, and runs statements through exec(), which adapts them to the dialect, binds their
 * values and throws DbError on failure. Nested begin calls are counted in depth_, and only the
 * outermost begin and commit reach the engine. A failed statement or an inner rollback marks the
 * transaction rollback-only, so the final commit rolls back and throws. Transaction pairs begin
 * with a rollback on destruction unless committed. The constructor is private, so connect() is the
 * way in, and open() runs there and in reopen().
 */
#include "platform/db/Database.h"

#include "platform/db/DbError.h"

#include <QAtomicInt>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>

namespace {

// Numbers the connections so each Database gets its own Qt connection name (lumora_0, lumora_1,
// …); relaxed ordering is enough because only distinct values matter.
QAtomicInt connectionCounter;

// Gives the database text alone when it already contains the driver text, "driver: database" when
// it does not, and the driver text when the database says nothing; the result can be empty.
QString driverText(const QSqlError& error)
{
    QString text = error.databaseText().trimmed();
    const QString driver = error.driverText().trimmed();
    if (text.isEmpty()) return driver;
    if (!driver.isEmpty() && !text.contains(driver)) text = driver + QStringLiteral(": ") + text;
    return text;
}

}  // namespace

bool isLocalServer(const QString& server)
{
    const QString s = server.trimmed();
    return s.isEmpty() || s.compare(QLatin1String("(Local)"), Qt::CaseInsensitive) == 0;
}

// A password a}b becomes {a}}b}, so a "}" or ";" inside the value cannot end it early.
QString odbcQuote(const QString& value)
{
    QString v = value;
    v.replace(QLatin1Char('}'), QLatin1String("}}"));
    return QLatin1Char('{') + v + QLatin1Char('}');
}

std::unique_ptr<Database> Database::connect(const ConnectionParams& params)
{
    const QString name = QStringLiteral("lumora_%1").arg(connectionCounter.fetchAndAddRelaxed(1));
    std::unique_ptr<Database> db(new Database(params, name));
    db->open();
    return db;
}

Database::Database(const ConnectionParams& params, const QString& connectionName)
    : params_(params), dialect_(params.engine), connectionName_(connectionName)
{
}

Database::~Database()
{
    {
        // The inner block destroys this QSqlDatabase copy before removeDatabase, which cannot
        // release a connection still referenced.
        QSqlDatabase db = QSqlDatabase::database(connectionName_, false);
        if (db.isOpen()) db.close();
    }
    QSqlDatabase::removeDatabase(connectionName_);
}

void Database::addConnection()
{
    QSqlDatabase db;
    switch (params_.engine) {
    case DbEngine::Sqlite: {
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName_);
        db.setDatabaseName(params_.database);
        // A statement waits up to 30 s for another connection's lock before failing as busy.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=30000"));
        break;
    }
    case DbEngine::Postgres: {
        db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connectionName_);
        // With no host name set, the client library connects to this machine by its default route.
        if (!isLocalServer(params_.server)) db.setHostName(params_.server.trimmed());
        if (params_.port > 0) db.setPort(params_.port);
        db.setDatabaseName(params_.database);
        db.setUserName(params_.user);
        db.setPassword(params_.password);
        db.setConnectOptions(QStringLiteral("connect_timeout=10"));
        break;
    }
    case DbEngine::SqlServer: {
        db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), connectionName_);
        // The FreeTDS string always names a server, so "this machine" becomes localhost.
        QString server = isLocalServer(params_.server) ? QStringLiteral("localhost") : params_.server.trimmed();
        QString cs = QStringLiteral("DRIVER={FreeTDS};SERVER=%1;DATABASE=%2;UID=%3;PWD=%4;"
                                    "TDS_Version=7.4;ClientCharset=UTF-8;")
                         .arg(odbcQuote(server), odbcQuote(params_.database), odbcQuote(params_.user),
                              odbcQuote(params_.password));
        if (params_.port > 0) cs += QStringLiteral("PORT=%1;").arg(params_.port);
        db.setDatabaseName(cs);
        break;
    }
    }
}

QStringList Database::sqliteReadSettings()
{
    // Chosen on the million-line receipts list and the main list (bench/README.md).
    return {
        // A long list's sort spills to a temporary file (the engine's default): held in
        // memory it stayed alive while the rows were copied, 570 MB at the peak of the
        // million-line list against 375 MB, and sorted slower.
        QStringLiteral("temp_store=DEFAULT"),
        // The page cache also bounds the sort's runs: small runs sort within the
        // processor's cache, and the large list took 3.9 s with 64 MB against 3.1 s with
        // the engine's default 2 MB (peak 378 MB against 252 MB). The main list lost
        // 10 ms of 160.
        QStringLiteral("cache_size=-2000"),
        // One helper thread sorts those runs while the rows are read: 2.4 s.
        QStringLiteral("threads=1"),
    };
}

void Database::open()
{
    // Checked before opening because SQLite would otherwise create an empty file at that path.
    if (params_.engine == DbEngine::Sqlite && !params_.createIfMissing && !QFileInfo::exists(params_.database))
        throw DbError(QStringLiteral("数据库文件不存在：%1").arg(params_.database));
    // reopen() finds the connection already registered and only opens it again.
    if (!QSqlDatabase::contains(connectionName_)) addConnection();
    QSqlDatabase db = qt();
    if (!db.open()) {
        const QString text = driverText(db.lastError());
        throw DbError(text.isEmpty() ? QStringLiteral("无法连接数据库") : text);
    }
    switch (params_.engine) {
    case DbEngine::Sqlite:
        runPlain(QStringLiteral("PRAGMA journal_mode=WAL"));
        // Every acknowledged save survives a power cut: the log is flushed at each commit.
        // That is one flush of the disk per save, about 5 ms (bench_save_durability).
        runPlain(QStringLiteral("PRAGMA synchronous=FULL"));
        for (const QString& setting : sqliteReadSettings()) runPlain(QStringLiteral("PRAGMA ") + setting);
        break;
    case DbEngine::Postgres:
        // Dates come back as YYYY-MM-DD whatever the server's default style.
        runPlain(QStringLiteral("SET datestyle = 'ISO, YMD'"));
        runPlain(QStringLiteral("SET client_min_messages = warning"));
        // Lists are read through cursors to the last row: plan them for every row, not
        // for the first tenth. Blobs arrive in the hex form the reader decodes.
        runPlain(QStringLiteral("SET cursor_tuple_fraction = 1"));
        runPlain(QStringLiteral("SET bytea_output = 'hex'"));
        break;
    case DbEngine::SqlServer:
        runPlain(QStringLiteral("SET DATEFORMAT ymd"));
        break;
    }
}

sqlite3* Database::sqliteHandle() const
{
    if (params_.engine != DbEngine::Sqlite) return nullptr;
    // The driver gives its handle inside a QVariant; checking the type name keeps another driver's
    // handle from being read as sqlite3*.
    const QVariant h = qt().driver()->handle();
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0) return nullptr;
    return *static_cast<sqlite3* const*>(h.constData());
}

pg_conn* Database::postgresHandle() const
{
    if (params_.engine != DbEngine::Postgres) return nullptr;
    const QVariant h = qt().driver()->handle();
    // Qt names the type by the structure behind libpq's typedef.
    if (!h.isValid() || (qstrcmp(h.typeName(), "pg_conn*") != 0 && qstrcmp(h.typeName(), "PGconn*") != 0))
        return nullptr;
    return *static_cast<pg_conn* const*>(h.constData());
}

void Database::noteFailedStatement()
{
    // Outside SQLite, a failure inside a transaction makes the final commit roll back and throw;
    // on SQLite the transaction carries on.
    if (params_.engine != DbEngine::Sqlite && inTransaction()) rollbackOnly_ = true;
}

void Database::reopen()
{
    // Closing would drop the open transaction while depth_ still counted it, so reopen is refused
    // then.
    if (depth_ > 0) throw DbError(QStringLiteral("事务进行中，不能重新连接"), QStringLiteral("reopen"));
    qt().close();
    open();
}

void Database::runPlain(const QString& sql)
{
    QSqlQuery q(qt());
    if (!q.exec(sql)) throw DbError(driverText(q.lastError()), sql);
}

QSqlQuery Database::exec(const SqlBuilder& statement)
{
    // Forward-only keeps Qt from caching rows for moving backwards, since callers read each row
    // once.
    const QString sql = dialect_.adapt(statement.sql());
    QSqlQuery q(qt());
    q.setForwardOnly(true);
    bool ok;
    // Statements without values run directly, with no prepare.
    if (statement.values().isEmpty()) {
        ok = q.exec(sql);
    } else {
        ok = q.prepare(sql);
        if (ok) {
            for (const QVariant& v : statement.values()) q.addBindValue(v);
            ok = q.exec();
        }
    }
    if (!ok) {
        // Marked before throwing, so a caller that catches the error still cannot commit the rest.
        noteFailedStatement();
        throw DbError(driverText(q.lastError()), statement.sql());
    }
    return q;
}

int Database::execute(const SqlBuilder& statement)
{
    QSqlQuery q = exec(statement);
    return q.numRowsAffected();
}

QVariant Database::scalar(const SqlBuilder& statement)
{
    QSqlQuery q = exec(statement);
    if (!q.next()) return {};
    return q.value(0);
}

qint64 Database::insert(const SqlBuilder& statement)
{
    // On PostgreSQL the key comes from an appended returning clause, so the statement must end
    // where that clause fits.
    if (params_.engine == DbEngine::Postgres) {
        SqlBuilder withKey = statement;
        withKey.add(QStringLiteral(" returning F_ID"));
        return scalar(withKey).toLongLong();
    }
    QSqlQuery q = exec(statement);
    const QVariant id = q.lastInsertId();
    if (id.isValid()) return id.toLongLong();
    // When the driver reports no insert id, the key is asked of the same connection with
    // scope_identity().
    return scalar(QStringLiteral("select scope_identity()")).toLongLong();
}

bool Database::tableExists(const QString& table)
{
    const QStringList tables = qt().tables(QSql::Tables);
    // Compared without case because engines fold table names differently.
    for (const QString& t : tables)
        if (t.compare(table, Qt::CaseInsensitive) == 0) return true;
    return false;
}

QStringList Database::indexNames()
{
    QString sql;
    switch (params_.engine) {
    case DbEngine::Sqlite:
        sql = QStringLiteral("select lower(name) from sqlite_master where type = 'index'");
        break;
    case DbEngine::Postgres:
        sql = QStringLiteral("select lower(indexname) from pg_indexes where schemaname = current_schema()");
        break;
    case DbEngine::SqlServer:
        sql = QStringLiteral("select lower(name) from sys.indexes where name is not null");
        break;
    }
    QStringList names;
    QSqlQuery q = exec(SqlBuilder(sql));
    while (q.next()) names << q.value(0).toString();
    return names;
}

void Database::begin()
{
    // begin, begin gives depth 2 and sends one BEGIN; the second call only counts.
    if (depth_++ > 0) return;
    rollbackOnly_ = false;
    try {
        if (params_.engine == DbEngine::Sqlite) {
            runPlain(QStringLiteral("BEGIN IMMEDIATE"));
        } else if (!qt().transaction()) {
            throw DbError(driverText(qt().lastError()), QStringLiteral("begin"));
        }
    } catch (...) {
        // A failed begin leaves no transaction counted, so a later begin starts afresh.
        depth_ = 0;
        throw;
    }
}

void Database::commit()
{
    if (depth_ == 0) throw DbError(QStringLiteral("没有进行中的事务"), QStringLiteral("commit"));
    // An inner commit only lowers the count; nothing is written until depth reaches 0.
    if (--depth_ > 0) return;
    if (rollbackOnly_) {
        rollback();
        throw DbError(QStringLiteral("事务中的语句已失败，已回滚"), QStringLiteral("commit"));
    }
    if (params_.engine == DbEngine::Sqlite) {
        try {
            runPlain(QStringLiteral("COMMIT"));
        } catch (...) {
            // COMMIT failed, so ROLLBACK ends whatever is still open and frees the write lock; its
            // own result is ignored and depth_ is already 0.
            QSqlQuery(qt()).exec(QStringLiteral("ROLLBACK"));
            throw;
        }
    } else if (!qt().commit()) {
        // The message is taken first because the rollback can replace lastError.
        const QString text = driverText(qt().lastError());
        qt().rollback();
        throw DbError(text, QStringLiteral("commit"));
    }
}

void Database::rollback()
{
    if (depth_ > 1) {          // an inner failure dooms the whole transaction
        --depth_;
        rollbackOnly_ = true;
        return;
    }
    // The outermost rollback, or one with no transaction counted, always resets the state and
    // sends the rollback to the engine.
    depth_ = 0;
    rollbackOnly_ = false;
    if (params_.engine == DbEngine::Sqlite) QSqlQuery(qt()).exec(QStringLiteral("ROLLBACK"));
    else qt().rollback();
}

void Database::lockTable(const QString& table)
{
    const QString sql = dialect_.lockTableStatement(table);
    // An empty statement from the dialect means there is no lock to take, and nothing runs.
    if (!sql.isEmpty()) execute(sql);
}

Transaction::~Transaction()
{
    // Also runs when an exception unwinds past an uncommitted Transaction.
    if (!done_) db_.rollback();
}

void Transaction::commit()
{
    // Set before commit so that, if commit throws after its own rollback, the destructor does not
    // roll back again.
    done_ = true;
    db_.commit();
}
