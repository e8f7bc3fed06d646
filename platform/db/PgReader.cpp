/*
 * Reads the rows of a select from PostgreSQL in batches through a server-side cursor, so a long
 * list never has to arrive at once. The constructor declares the cursor, in a read-only
 * transaction of its own when the connection is idle, else in the caller's transaction. fetch
 * replaces the current batch with the next, and kind, isNull and value read cells of that batch
 * only. finish closes the cursor and commits, throwing on failure; the destructor does the same
 * quietly when finish was not reached.
 */
#include "platform/db/PgReader.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"

#include <QAtomicInt>
#include <QVariant>
#include <charconv>
#include <libpq-fe.h>
#include <vector>

namespace {

// Numbers cursor names so every reader in the process gets its own; only uniqueness matters, hence
// the relaxed ordering.
QAtomicInt cursorCounter;

// Type numbers of the server's built-in types (pg_type.oid; fixed across versions).
enum : Oid {
    kBool = 16, kBytea = 17, kInt8 = 20, kInt2 = 21, kInt4 = 23, kOid = 26, kFloat4 = 700, kFloat8 = 701,
    kDate = 1082, kTime = 1083, kTimestamp = 1114, kTimestampTz = 1184, kTimeTz = 1266, kNumeric = 1700,
};

QString serverMessage(const PGresult* result, PGconn* conn)
{
    // The result's message is preferred; a null result or an empty message falls back to the
    // connection's last error.
    const char* text = result ? PQresultErrorMessage(result) : nullptr;
    if (!text || !*text) text = PQerrorMessage(conn);
    return QString::fromUtf8(text).trimmed();
}

bool startsWithSelect(const QString& sql)
{
    // Skips blanks and opening parentheses, then wants the word select standing alone: " (select
    // a" passes, "selection" does not.
    int i = 0;
    while (i < sql.size() && (sql.at(i).isSpace() || sql.at(i) == QLatin1Char('('))) ++i;
    return sql.mid(i, 6).compare(QLatin1String("select"), Qt::CaseInsensitive) == 0 &&
           (i + 6 >= sql.size() || !sql.at(i + 6).isLetterOrNumber());
}

// The bound values as the server's text form (bytes as binary), kept alive for the call.
struct Parameters {
    std::vector<QByteArray> storage;
    std::vector<const char*> values;
    std::vector<int> lengths;
    std::vector<int> formats;
    std::vector<Oid> types;

    explicit Parameters(const QVariantList& list)
    {
        // Reserving the full size keeps storage from reallocating while values holds pointers into
        // its elements.
        storage.reserve(list.size());
        for (const QVariant& raw : list) {
            const QVariant v = SqlBuilder::normalized(raw);
            Oid type = 0;   // left to the server, which infers it from where the value stands
            int format = 0;
            if (v.isNull()) {
                // A null gets an empty entry and a null value pointer, which libpq sends as SQL
                // null.
                storage.emplace_back();
            } else {
                switch (v.typeId()) {
                case QMetaType::Int: case QMetaType::LongLong: case QMetaType::UInt: case QMetaType::ULongLong:
                case QMetaType::Short: case QMetaType::UShort:
                    storage.push_back(QByteArray::number(v.toLongLong()));
                    break;
                case QMetaType::Double: case QMetaType::Float: {
                    char buffer[32];
                    const auto end = std::to_chars(buffer, buffer + sizeof buffer, v.toDouble()).ptr;
                    storage.emplace_back(buffer, static_cast<qsizetype>(end - buffer));
                    break;
                }
                case QMetaType::QByteArray:
                    storage.push_back(v.toByteArray());
                    // Bytes go in binary format typed as bytea, so they need no escaping.
                    type = kBytea;
                    format = 1;
                    break;
                default:
                    storage.push_back(v.toString().toUtf8());
                }
            }
            values.push_back(v.isNull() ? nullptr : storage.back().constData());
            lengths.push_back(static_cast<int>(storage.back().size()));
            formats.push_back(format);
            types.push_back(type);
        }
    }
};

}  // namespace

// Replaces each ? outside quoted runs and comments by $1, $2 and so on in order: "a = ? and b =
// '?' -- ?" followed by a line "and c = ?" becomes "a = $1 and b = '?' -- ?" and "and c = $2".
QByteArray PgReader::numberedPlaceholders(const QString& sql)
{
    QString out;
    out.reserve(sql.size() + 16);
    int number = 0;
    for (int i = 0; i < sql.size(); ++i) {
        const QChar ch = sql.at(i);
        if (ch == QLatin1Char('\'') || ch == QLatin1Char('"')) {
            // A quoted run ends at the next lone quote of the same kind; doubled ones stay inside.
            int j = i + 1;
            while (j < sql.size()) {
                if (sql.at(j) == ch) {
                    if (j + 1 < sql.size() && sql.at(j + 1) == ch) j += 2;
                    else break;
                } else {
                    ++j;
                }
            }
            // An unterminated quote leaves j at the end, so the min copies the rest without
            // reading past it.
            out += QStringView(sql).mid(i, std::min<qsizetype>(j + 1, sql.size()) - i);
            i = j;
        } else if (ch == QLatin1Char('-') && i + 1 < sql.size() && sql.at(i + 1) == QLatin1Char('-')) {
            const qsizetype end = sql.indexOf(QLatin1Char('\n'), i);
            const qsizetype stop = end < 0 ? sql.size() : end;
            out += QStringView(sql).mid(i, stop - i);
            // Stopping before the newline lets the next pass copy it; the minus one offsets the
            // loop's ++i.
            i = static_cast<int>(stop) - 1;
        } else if (ch == QLatin1Char('/') && i + 1 < sql.size() && sql.at(i + 1) == QLatin1Char('*')) {
            const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
            const qsizetype stop = end < 0 ? sql.size() : end + 2;
            out += QStringView(sql).mid(i, stop - i);
            i = static_cast<int>(stop) - 1;
        } else if (ch == QLatin1Char('?')) {
            out += QLatin1Char('$') + QString::number(++number);
        } else {
            out += ch;
        }
    }
    return out.toUtf8();
}

bool PgReader::canRead(Database& db, const SqlBuilder& statement)
{
    PGconn* conn = db.postgresHandle();
    // Besides being a select, the statement needs a connection that is up, has no asynchronous
    // command pending and is not inside an active command.
    return conn && PQstatus(conn) == CONNECTION_OK && !PQisBusy(conn) &&
           PQtransactionStatus(conn) != PQTRANS_ACTIVE && startsWithSelect(statement.sql());
}

PgReader::PgReader(Database& db, const SqlBuilder& statement, int batchRows)
    : db_(db), conn_(db.postgresHandle()), statementText_(statement.sql())
{
    if (!conn_) throw DbError(QStringLiteral("查询没有数据连接"), statementText_);
    cursor_ = "lumora_read_" + QByteArray::number(cursorCounter.fetchAndAddRelaxed(1));
    fetchCommand_ = "fetch forward " + QByteArray::number(batchRows) + " from " + cursor_;

    // A cursor lives only inside a transaction: an idle connection gets its own read-only one,
    // otherwise the cursor joins the caller's.
    if (PQtransactionStatus(conn_) == PQTRANS_IDLE) {
        if (!run("begin read only")) fail(serverMessage(nullptr, conn_));
        ownTransaction_ = true;
    }
    const QByteArray sql = "declare " + cursor_ + " no scroll cursor for " +
                           numberedPlaceholders(db.dialect().adapt(statement.sql()));
    const Parameters p(statement.values());
    // The final 0 asks for every result column in text form, which value and kind expect.
    PGresult* r = PQexecParams(conn_, sql.constData(), static_cast<int>(p.values.size()), p.types.data(),
                               p.values.data(), p.lengths.data(), p.formats.data(), 0);
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
    const QString message = ok ? QString() : serverMessage(r, conn_);
    PQclear(r);
    if (!ok) fail(message);
    cursorOpen_ = true;
}

PgReader::~PgReader()
{
    clearBatch();
    // Closing is attempted only while the transaction is still usable; in an aborted one the
    // server would refuse it.
    if (cursorOpen_ && PQtransactionStatus(conn_) == PQTRANS_INTRANS) run("close " + cursor_);
    // Our own transaction only read; ending it keeps whatever else ran meanwhile.
    if (ownTransaction_) {
        if (PQtransactionStatus(conn_) == PQTRANS_INERROR) run("rollback");
        else if (PQtransactionStatus(conn_) == PQTRANS_INTRANS) run("commit");
    }
}

bool PgReader::run(const QByteArray& command)
{
    PGresult* r = PQexec(conn_, command.constData());
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
    PQclear(r);
    return ok;
}

void PgReader::fail(const QString& message)
{
    // A failed statement dooms the transaction it ran in: ours is rolled back here (a
    // throwing constructor runs no destructor), the caller's is marked for its owner.
    if (ownTransaction_) {
        run("rollback");
        ownTransaction_ = false;
        cursorOpen_ = false;
    } else {
        db_.noteFailedStatement();
    }
    throw DbError(message.isEmpty() ? QStringLiteral("读取数据失败") : message, statementText_);
}

void PgReader::clearBatch()
{
    if (batch_) PQclear(batch_);
    batch_ = nullptr;
    rows_ = 0;
}

bool PgReader::fetch()
{
    // Returns false after finish or a failure closed the cursor, and false on an empty batch,
    // which ends the read. Each call frees the previous batch, so views from value taken earlier
    // become invalid.
    if (!cursorOpen_) return false;
    clearBatch();
    batch_ = PQexec(conn_, fetchCommand_.constData());
    if (PQresultStatus(batch_) != PGRES_TUPLES_OK) {
        const QString message = serverMessage(batch_, conn_);
        clearBatch();
        fail(message);
    }
    rows_ = PQntuples(batch_);
    columns_ = PQnfields(batch_);
    return rows_ > 0;
}

void PgReader::finish()
{
    clearBatch();
    if (cursorOpen_) {
        // The flags are cleared before each command, so the destructor never repeats a close or
        // commit that failed.
        cursorOpen_ = false;
        if (!run("close " + cursor_)) fail(serverMessage(nullptr, conn_));
    }
    if (ownTransaction_) {
        ownTransaction_ = false;
        if (!run("commit")) fail(serverMessage(nullptr, conn_));
    }
}

QString PgReader::columnName(int column) const
{
    return batch_ ? QString::fromUtf8(PQfname(batch_, column)) : QString();
}

PgReader::Kind PgReader::kind(int column) const
{
    switch (batch_ ? PQftype(batch_, column) : 0) {
    case kInt2: case kInt4: case kInt8: case kOid: return Kind::Integer;
    case kBool: return Kind::Boolean;
    case kFloat4: case kFloat8: case kNumeric: return Kind::Float;
    case kDate: return Kind::Date;
    case kTimestamp: return Kind::Timestamp;
    case kTimestampTz: return Kind::TimestampTz;
    case kBytea: return Kind::Blob;
    case kTime: case kTimeTz: return Kind::Unsupported;
    default: return Kind::Text;   // text, citext, varchar and every other type read as its text
    }
}

bool PgReader::isNull(int row, int column) const
{
    // Needs a batch from a fetch that returned true, and a row below rows_.
    return PQgetisnull(batch_, row, column) != 0;
}

std::string_view PgReader::value(int row, int column) const
{
    // A view into the batch's text, valid until the next fetch, finish or destruction; the length
    // comes from the server, not from a terminating zero.
    return {PQgetvalue(batch_, row, column), static_cast<size_t>(PQgetlength(batch_, row, column))};
}
