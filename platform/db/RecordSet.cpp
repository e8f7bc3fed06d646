/*
 * Runs one select statement, copies every row into a compact CellStore and then serves, navigates,
 * re-sorts and edits those rows in memory. fetch picks a reader: SQLite's own interface when the
 * database gives a SQLite handle, PgReader when it accepts the statement and every column type,
 * and otherwise Qt's QSqlQuery. Each reader must call setFields before adding any cell, then add
 * cells row by row, column by column. order_ maps each visible row to a storage row, so sorting
 * only reorders that vector, and current_ indexes order_. An edit gathers values in pending_ until
 * post writes them with one update by F_ID and copies them into the store.
 */
#include "platform/db/RecordSet.h"

#include "platform/db/Database.h"
#include "platform/db/DateText.h"
#include "platform/db/DbError.h"
#include "platform/db/PgReader.h"
#include "platform/db/Database.h"
#include "platform/db/DateText.h"
#include "platform/db/DbError.h"
#include "platform/db/TextWidths.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <charconv>
#include <cstring>
#include <sqlite3.h>

namespace {

// Checks run in a set order: "DATETIME" also contains "DATE", so the date-and-time test must come
// first. "DOUBLE PRECISION" gives Float, while a name matching no test, such as "NUMERIC" or
// "VARCHAR(20)", gives Text. A null declaration, as for an expression column, gives Unknown, which
// fetch later settles from the first value.
RecordSet::FieldKind kindFromDecl(const char* decl)
{
    using K = RecordSet::FieldKind;
    if (!decl) return K::Unknown;
    const QByteArray d = QByteArray(decl).toUpper();
    if (d.contains("DATETIME") || d.contains("TIMESTAMP")) return K::DateTime;
    if (d.contains("DATE")) return K::Date;
    if (d.contains("INT") || d.contains("BIT")) return K::Integer;
    if (d.contains("REAL") || d.contains("FLOA") || d.contains("DOUB")) return K::Float;
    if (d.contains("BLOB")) return K::Blob;
    return K::Text;
}

// Bool and Char count as Integer. UnknownType stays Unknown so that fetch can settle it from the
// data, as it does for SQLite expression columns.
RecordSet::FieldKind kindFromMeta(int typeId)
{
    using K = RecordSet::FieldKind;
    switch (typeId) {
    case QMetaType::QDate: return K::Date;
    case QMetaType::QDateTime: return K::DateTime;
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Bool: case QMetaType::Char:
        return K::Integer;
    case QMetaType::Double: case QMetaType::Float: return K::Float;
    case QMetaType::QByteArray: return K::Blob;
    case QMetaType::UnknownType: return K::Unknown;
    default: return K::Text;
    }
}

// One parsed term of a sort text: the column index and whether it sorts descending.
struct SortKey {
    int column;
    bool descending;
};

// Hands a value read through Qt's driver (or set by an edit) to the store the way the
// engine readers hand theirs: dates as their text, numbers inline.
template <class Sink>
void passVariant(const QVariant& v, RecordSet::FieldKind kind, Sink&& sink)
{
    using K = RecordSet::FieldKind;
    // Null is handled first, so a null date never reaches the date formatting below.
    if (v.isNull()) return sink.null();
    if (kind == K::Date || kind == K::DateTime || v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime)
        return sink.text(DateText::fromDb(v).toUtf8());
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Bool: case QMetaType::Char:
        return sink.integer(v.toLongLong());
    case QMetaType::Double: case QMetaType::Float:
        return sink.real(v.toDouble());
    case QMetaType::QByteArray:
        return sink.bytes(v.toByteArray());
    default:
        return sink.text(v.toString().toUtf8());
    }
}

// The view points into b's buffer, so it is valid only while b lives. The sinks below pass it on
// within the same call.
std::string_view view(const QByteArray& b)
{
    return {b.constData(), static_cast<size_t>(b.size())};
}

// Sink that appends the next cell at the end of the store. It relies on cells arriving in
// row-major order, one row after another.
struct Appender {
    CellStore& store;
    void null() { store.addNull(); }
    void integer(qint64 v) { store.addInt(v); }
    void real(double v) { store.addReal(v); }
    void text(const QByteArray& t) { store.addText(view(t)); }
    void bytes(const QByteArray& b) { store.addBytes(view(b)); }
};

// Sink that overwrites one existing cell by its storage index. post uses it to copy written values
// into the store.
struct Replacer {
    CellStore& store;
    size_t cell;
    void null() { store.setNull(cell); }
    void integer(qint64 v) { store.setInt(cell, v); }
    void real(double v) { store.setReal(cell, v); }
    void text(const QByteArray& t) { store.setText(cell, view(t)); }
    void bytes(const QByteArray& b) { store.setBytes(cell, view(b)); }
};

}  // namespace

RecordSet::RecordSet(Database* db, QObject* parent) : QObject(parent), db_(db) {}

RecordSet::~RecordSet() = default;

void RecordSet::open(const SqlBuilder& statement)
{
    if (!db_) throw DbError(QStringLiteral("查询没有数据连接"), statement.sql());
    // A monitor that lets events through must not start a second read of the same set.
    if (fetching_) throw DbError(QStringLiteral("查询正在读取数据"), statement.sql());
    // statement_ is set before fetch because every reader reads statement_.
    statement_ = statement;
    // A new open drops the stored sort; requery sets it again afterwards.
    sortSpec_.clear();
    emit aboutToReset();
    // Any failure, including FetchAbandoned from the monitor, empties and closes the set. didReset
    // is still sent, so views that got aboutToReset see a consistent empty set before the
    // exception goes on.
    try {
        fetching_ = true;
        fetch();
        fetching_ = false;
    } catch (...) {
        fetching_ = false;
        open_ = false;
        fields_.clear();
        fieldIndex_.clear();
        store_.reset(0);
        store_.trim();
        order_.clear();
        current_ = -1;
        bof_ = eof_ = true;
        emit didReset();
        throw;
    }
    open_ = true;
    // After a successful open, bof is always set and eof only when there are no rows.
    current_ = order_.empty() ? -1 : 0;
    bof_ = true;
    eof_ = order_.empty();
    emit didReset();
    emit afterScroll();
}

void RecordSet::requery()
{
    // A set that was never opened has an empty statement, so there is nothing to run again.
    if (statement_.isEmpty()) return;
    const int idColumn = fieldIndex(QStringLiteral("F_ID"));
    // The current record's F_ID is taken before open replaces the rows, so the same record can be
    // found again afterwards.
    const QVariant currentId = (idColumn >= 0 && current_ >= 0) ? value(current_, idColumn) : QVariant();
    const int oldRow = current_;
    const QString keepSort = sortSpec_;
    open(SqlBuilder(statement_));
    // The sort is applied again because open cleared sortSpec_.
    if (!keepSort.isEmpty()) sort(keepSort);
    if (currentId.isValid() && locate(QStringLiteral("F_ID"), currentId)) return;
    // Without a matching F_ID, the same position is kept, clamped to the new size. For example,
    // old row 7 with 5 new rows becomes row 4.
    if (oldRow >= 0 && !order_.empty()) setCurrentRow(std::min(oldRow, rowCount() - 1));
}

void RecordSet::close()
{
    // statement_ is kept, so requery can reopen a closed set. Memory is given back through trim
    // and shrink_to_fit, and any pending edit is dropped.
    emit aboutToReset();
    open_ = false;
    fields_.clear();
    fieldIndex_.clear();
    store_.reset(0);
    store_.trim();
    order_.clear();
    order_.shrink_to_fit();
    current_ = -1;
    bof_ = eof_ = true;
    editing_ = false;
    pending_.clear();
    emit didReset();
}

// reset gives the store its column count, and row counts follow from it, so this must run before
// the first cell is added. Names are keyed in lower case. When two columns share a name, such as
// F_ID in a join, the first column keeps the key.
void RecordSet::setFields(std::vector<Field> fields)
{
    fields_ = std::move(fields);
    store_.reset(static_cast<int>(fields_.size()));
    fieldIndex_.clear();
    for (int i = 0; i < static_cast<int>(fields_.size()); ++i) {
        const QString key = fields_[i].name.toLower();
        if (!fieldIndex_.contains(key)) fieldIndex_.insert(key, i);
    }
}

// Called after each row with the total cell count. It fires when that count is a multiple of
// columns × 5000. With 3 columns, row 5000 brings 15000 cells, and the monitor gets 5000. With no
// columns, 1 is used as the divisor.
void RecordSet::watch(size_t cells)
{
    constexpr size_t kRowsBetweenLooks = 5000;
    const size_t cols = fields_.empty() ? 1 : fields_.size();
    if (!monitor_ || cells == 0 || cells % (cols * kRowsBetweenLooks) != 0) return;
    if (!monitor_(static_cast<int>(cells / cols)))
        throw FetchAbandoned(QStringLiteral("读取已停止"), statement_.sql());
}

// Previous cells, order and any edit are discarded before reading. fields_ is replaced by the
// reader through setFields.
void RecordSet::fetch()
{
    store_.reset(0);
    order_.clear();
    editing_ = false;
    pending_.clear();
    usedReader_ = Reader::Native;
    // The SQLite path is used only with the Native reader and a SQLite handle. Otherwise
    // PostgreSQL is tried, and its refusal or canRead's refusal falls back to Qt's driver.
    if (reader_ == Reader::Native && db_->sqliteHandle()) {
        fetchSqlite();
    } else if (!(reader_ == Reader::Native && PgReader::canRead(*db_, statement_) && fetchPostgres())) {
        usedReader_ = Reader::Generic;
        fetchGeneric();
    }

    store_.trim();
    const int cols = columnCount();
    const int rows = store_.rows();
    // A fresh fetch shows rows in the order they were read, so the mapping starts as the identity.
    order_.resize(rows);
    order_.shrink_to_fit();
    for (int r = 0; r < rows; ++r) order_[r] = r;
    // Expression columns have no declared type: take it from the first value.
    for (int c = 0; c < cols; ++c) {
        if (fields_[c].kind != FieldKind::Unknown) continue;
        for (int r = 0; r < rows; ++r) {
            const CellStore::Type t = store_.type(static_cast<size_t>(r) * cols + c);
            if (t == CellStore::Null) continue;
            // Text, Date and Moment cells all make the column Text. A column whose cells are all
            // null stays Unknown.
            fields_[c].kind = t == CellStore::Int ? FieldKind::Integer
                            : t == CellStore::Real ? FieldKind::Float
                            : t == CellStore::Bytes ? FieldKind::Blob : FieldKind::Text;
            break;
        }
    }
}

// The embedded engine is read through its own interface: it is the hot path of every
// list and avoids a QVariant per cell.
void RecordSet::fetchSqlite()
{
    sqlite3* h = db_->sqliteHandle();
    // The statement text is passed through the dialect's adapt before SQLite prepares it.
    const QByteArray sql = db_->dialect().adapt(statement_.sql()).toUtf8();
    sqlite3_stmt* st = nullptr;
    // The error message is read before finalize, since finalizing may change the handle's error
    // state.
    if (sqlite3_prepare_v2(h, sql.constData(), static_cast<int>(sql.size()), &st, nullptr) != SQLITE_OK) {
        const QString err = QString::fromUtf8(sqlite3_errmsg(h));
        sqlite3_finalize(st);
        throw DbError(err, statement_.sql());
    }
    // Finalizes the statement on every exit, including DbError or FetchAbandoned thrown while
    // stepping.
    struct Finalizer {
        sqlite3_stmt* s;
        ~Finalizer() { sqlite3_finalize(s); }
    } finalizer{st};

    const QVariantList& values = statement_.values();
    // The count of placeholders must equal the count of bound values, so a mismatch fails before
    // any binding.
    if (sqlite3_bind_parameter_count(st) != values.size())
        throw DbError(QStringLiteral("参数个数不符"), statement_.sql());
    for (int i = 0; i < values.size(); ++i) {
        const QVariant& v = values[i];
        int rc;
        if (v.isNull()) {
            rc = sqlite3_bind_null(st, i + 1);
        } else {
            switch (v.typeId()) {
            // Only these integer types bind as int64. Others, such as Short or ULongLong, fall
            // through to the text branch below.
            case QMetaType::Int: case QMetaType::LongLong: case QMetaType::UInt: case QMetaType::Bool:
                rc = sqlite3_bind_int64(st, i + 1, v.toLongLong());
                break;
            case QMetaType::Double: case QMetaType::Float:
                rc = sqlite3_bind_double(st, i + 1, v.toDouble());
                break;
            case QMetaType::QByteArray: {
                const QByteArray b = v.toByteArray();
                // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because b is
                // destroyed at the end of this case.
                rc = sqlite3_bind_blob64(st, i + 1, b.constData(), b.size(), SQLITE_TRANSIENT);
                break;
            }
            default: {
                const QByteArray t = SqlBuilder::normalized(v).toString().toUtf8();
                rc = sqlite3_bind_text64(st, i + 1, t.constData(), t.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
            }
            }
        }
        if (rc != SQLITE_OK) throw DbError(QString::fromUtf8(sqlite3_errmsg(h)), statement_.sql());
    }

    // Columns are named from the prepared statement before stepping, so a result with no rows
    // still has its fields.
    const int cols = sqlite3_column_count(st);
    std::vector<Field> fields(cols);
    for (int c = 0; c < cols; ++c) {
        fields[c].name = QString::fromUtf8(sqlite3_column_name(st, c));
        fields[c].kind = kindFromDecl(sqlite3_column_decltype(st, c));
    }
    setFields(std::move(fields));

    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        for (int c = 0; c < cols; ++c) {
            // Each cell is stored by the storage class of the value in that row, not by the
            // declared type, so a column declared INT may still hold text cells.
            switch (sqlite3_column_type(st, c)) {
            case SQLITE_INTEGER:
                store_.addInt(sqlite3_column_int64(st, c));
                break;
            case SQLITE_FLOAT:
                store_.addReal(sqlite3_column_double(st, c));
                break;
            case SQLITE_TEXT: {
                // The text pointer is fetched before sqlite3_column_bytes, the order SQLite needs
                // for the byte count to match that text.
                const char* t = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
                store_.addText({t, static_cast<size_t>(sqlite3_column_bytes(st, c))});
                break;
            }
            case SQLITE_BLOB: {
                const char* b = static_cast<const char*>(sqlite3_column_blob(st, c));
                store_.addBytes({b, static_cast<size_t>(sqlite3_column_bytes(st, c))});
                break;
            }
            default:
                store_.addNull();
            }
        }
        watch(store_.cellCount());
    }
    // Stepping ends either with SQLITE_DONE or with an error, which is reported with SQLite's
    // message.
    if (rc != SQLITE_DONE) throw DbError(QString::fromUtf8(sqlite3_errmsg(h)), statement_.sql());
}

// The server's text of each value becomes a cell at once: no QVariant, and dates and
// moments keep the text the server sends (its datestyle is ISO), so no time-zone
// rules are consulted on the way.
bool RecordSet::fetchPostgres()
{
    using K = PgReader::Kind;
    PgReader reader(*db_, statement_);
    // The first batch is fetched before the loop because the columns are known only after the
    // first fetch.
    bool more = reader.fetch();
    const int cols = reader.columnCount();
    std::vector<K> kinds(cols);
    std::vector<Field> fields(cols);
    for (int c = 0; c < cols; ++c) {
        kinds[c] = reader.kind(c);
        // Any unsupported column returns false before setFields, so the store stays empty and
        // fetch falls back to Qt's driver. The reader's destructor closes the cursor.
        if (kinds[c] == K::Unsupported) return false;
        fields[c].name = reader.columnName(c);
        switch (kinds[c]) {
        case K::Integer: case K::Boolean: fields[c].kind = FieldKind::Integer; break;
        case K::Float: fields[c].kind = FieldKind::Float; break;
        case K::Date: fields[c].kind = FieldKind::Date; break;
        case K::Timestamp: case K::TimestampTz: fields[c].kind = FieldKind::DateTime; break;
        case K::Blob: fields[c].kind = FieldKind::Blob; break;
        default: fields[c].kind = FieldKind::Text;
        }
    }
    setFields(std::move(fields));

    // One buffer is reused for every blob cell of the read.
    std::string bytes;
    for (; more; more = reader.fetch()) {
        const int rows = reader.rows();
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < cols; ++c) {
                if (reader.isNull(r, c)) {
                    store_.addNull();
                    continue;
                }
                const std::string_view v = reader.value(r, c);
                switch (kinds[c]) {
                case K::Integer: {
                    qint64 i;
                    // Text that from_chars cannot read as int64, such as a value beyond its range,
                    // is kept as text.
                    if (std::from_chars(v.data(), v.data() + v.size(), i).ec == std::errc()) store_.addInt(i);
                    else store_.addText(v);
                    break;
                }
                case K::Boolean:
                    // The server's boolean text "t" becomes 1; any other value becomes 0.
                    store_.addInt(v == "t" ? 1 : 0);
                    break;
                case K::Float: {
                    double d;
                    if (std::from_chars(v.data(), v.data() + v.size(), d).ec == std::errc()) store_.addReal(d);
                    else store_.addText(v);
                    break;
                }
                case K::Timestamp: {
                    // "yyyy-MM-dd hh:mm:ss[.ffffff]": seconds kept, midnight shown as the day alone.
                    std::string_view t = v.substr(0, 19);
                    // Fractions are cut off. "yyyy-MM-dd 00:00:00" becomes "yyyy-MM-dd", and text
                    // shorter than 19 characters is stored unchanged.
                    if (t.size() == 19 && t.substr(10) == " 00:00:00") t = t.substr(0, 10);
                    store_.addText(t);
                    break;
                }
                case K::TimestampTz: {
                    // A moment with its offset is shown in this workstation's time.
                    const QDateTime moment = QDateTime::fromString(
                        QString::fromLatin1(v.data(), static_cast<qsizetype>(v.size())), Qt::ISODateWithMs);
                    // The moment is parsed as ISO text with milliseconds, moved to local time and
                    // formatted like values read through Qt's driver.
                    store_.addText(view(DateText::fromDb(moment.toLocalTime()).toUtf8()));
                    break;
                }
                case K::Blob: {
                    // bytea in its hex form: a backslash, "x", then two hex digits a byte
                    bytes.clear();
                    // Maps '0'–'9' directly. For letters, | 0x20 lowercases 'A'–'F', so both cases
                    // give 10–15.
                    const auto nibble = [](char h) {
                        return h <= '9' ? h - '0' : (h | 0x20) - 'a' + 10;
                    };
                    // Starts after the two-character prefix and takes pairs. A trailing odd
                    // character is ignored, so "\x4a" gives the single byte 0x4a.
                    for (size_t i = 2; i + 1 < v.size(); i += 2)
                        bytes.push_back(static_cast<char>(nibble(v[i]) << 4 | nibble(v[i + 1])));
                    store_.addBytes(bytes);
                    break;
                }
                default:
                    store_.addText(v);
                }
            }
            watch(store_.cellCount());
        }
    }
    // finish closes the cursor and commits on success only. An exception thrown earlier leaves
    // cleanup to the destructor.
    reader.finish();
    return true;
}

void RecordSet::fetchGeneric()
{
    QSqlQuery q = db_->exec(statement_);
    const QSqlRecord rec = q.record();
    const int cols = rec.count();
    std::vector<Field> fields(cols);
    for (int c = 0; c < cols; ++c) {
        fields[c].name = rec.fieldName(c);
        // The kind comes from the driver's type for the column; UnknownType is settled later in
        // fetch.
        fields[c].kind = kindFromMeta(rec.field(c).metaType().id());
    }
    setFields(std::move(fields));
    while (q.next()) {
        for (int c = 0; c < cols; ++c) passVariant(q.value(c), fields_[c].kind, Appender{store_});
        watch(store_.cellCount());
    }
    // A failure during next() simply ends the loop, so the error is checked and thrown here.
    if (q.lastError().isValid())
        throw DbError(q.lastError().text(), statement_.sql());
}

QVariant RecordSet::toVariant(size_t cell) const
{
    switch (store_.type(cell)) {
    case CellStore::Null: return {};
    case CellStore::Int: return QVariant(static_cast<qlonglong>(store_.intValue(cell)));
    case CellStore::Real: return QVariant(store_.realValue(cell));
    case CellStore::Bytes: {
        // The bytes accessor is given a local 20-character buffer. The view is copied into a
        // QByteArray before that buffer goes out of scope.
        char unused[20];
        const std::string_view b = store_.bytes(cell, unused);
        return QByteArray(b.data(), static_cast<qsizetype>(b.size()));
    }
    // Text, Date and Moment cells come back as QString.
    default: return store_.text(cell);
    }
}

QStringList RecordSet::fieldNames() const
{
    QStringList names;
    for (const Field& f : fields_) names << f.name;
    return names;
}

int RecordSet::fieldIndex(const QString& name) const
{
    return fieldIndex_.value(name.toLower(), -1);
}

QVariant RecordSet::value(int row, int column) const
{
    return toVariant(cellAt(row, column));
}

QString RecordSet::text(int row, int column) const
{
    const size_t cell = cellAt(row, column);
    switch (store_.type(cell)) {
    case CellStore::Null: return {};
    case CellStore::Text: case CellStore::Date: case CellStore::Moment: return store_.text(cell);
    // Numbers and bytes are turned into text through QVariant.
    default: return toVariant(cell).toString();
    }
}

bool RecordSet::isNull(int row, int column) const
{
    return store_.type(cellAt(row, column)) == CellStore::Null;
}

double RecordSet::number(int row, int column) const
{
    const size_t cell = cellAt(row, column);
    switch (store_.type(cell)) {
    case CellStore::Int: return static_cast<double>(store_.intValue(cell));
    case CellStore::Real: return store_.realValue(cell);
    case CellStore::Text: case CellStore::Date: case CellStore::Moment: return store_.text(cell).toDouble();
    default: return 0.0;
    }
}

void RecordSet::moveTo(int row)
{
    // afterScroll is sent only when the row really changes.
    if (row == current_) return;
    current_ = row;
    emit afterScroll();
}

void RecordSet::setCurrentRow(int row)
{
    if (order_.empty()) return;
    // Out-of-range rows are clamped: with 10 rows, 12 becomes 9 and -3 becomes 0.
    row = std::clamp(row, 0, rowCount() - 1);
    bof_ = eof_ = false;
    moveTo(row);
}

void RecordSet::first()
{
    bof_ = true;
    eof_ = order_.empty();
    if (!order_.empty()) moveTo(0);
}

void RecordSet::last()
{
    eof_ = true;
    bof_ = order_.empty();
    if (!order_.empty()) moveTo(rowCount() - 1);
}

void RecordSet::next()
{
    // At the last row, next sets eof and leaves the current row where it is.
    if (order_.empty() || current_ >= rowCount() - 1) {
        eof_ = true;
        return;
    }
    bof_ = eof_ = false;
    moveTo(current_ + 1);
}

void RecordSet::prior()
{
    // At the first row, prior sets bof and leaves the current row where it is.
    if (order_.empty() || current_ <= 0) {
        bof_ = true;
        return;
    }
    bof_ = eof_ = false;
    moveTo(current_ - 1);
}

QVariant RecordSet::field(const QString& name) const
{
    const int c = fieldIndex(name);
    if (c < 0 || current_ < 0) return {};
    // While editing, a pending value wins over the stored one. Keys are compared without case, as
    // fieldIndex does.
    if (editing_) {
        for (auto it = pending_.cbegin(); it != pending_.cend(); ++it)
            if (it.key().compare(name, Qt::CaseInsensitive) == 0) return it.value();
    }
    return value(current_, c);
}

QString RecordSet::fieldText(const QString& name) const
{
    const QVariant v = field(name);
    return v.isNull() ? QString() : v.toString();
}

bool RecordSet::locate(const QString& fieldName, const QVariant& wanted)
{
    const int c = fieldIndex(fieldName);
    if (c < 0) return false;
    // Numbers are compared as numbers only when the wanted value is Int, LongLong or Double and
    // the cell holds Int or Real. For example, 5 matches a Real 5.0, while a Text cell "5" matches
    // through the text comparison.
    const bool numeric = wanted.typeId() == QMetaType::Int || wanted.typeId() == QMetaType::LongLong ||
                         wanted.typeId() == QMetaType::Double;
    const QString wantedText = wanted.toString();
    // Rows are scanned in the visible order, so the first match under the current sort is chosen.
    for (int r = 0; r < rowCount(); ++r) {
        const CellStore::Type t = store_.type(cellAt(r, c));
        bool match;
        if (t == CellStore::Null) match = wanted.isNull();
        else if (numeric && (t == CellStore::Int || t == CellStore::Real)) match = number(r, c) == wanted.toDouble();
        else match = text(r, c).compare(wantedText, Qt::CaseInsensitive) == 0;
        if (match) {
            setCurrentRow(r);
            return true;
        }
    }
    return false;
}

void RecordSet::sort(const QString& spec)
{
    sortSpec_ = spec;
    // The current record is remembered by its storage row, so it survives the reorder. If it was
    // at visible row 0 and lands at 17, current becomes 17.
    const int keepStorageRow = current_ >= 0 ? order_[current_] : -1;
    emit aboutToReset();
    applySort();
    emit didReset();
    if (keepStorageRow >= 0) {
        const auto it = std::find(order_.begin(), order_.end(), keepStorageRow);
        current_ = static_cast<int>(it - order_.begin());
        emit afterScroll();
    }
}

void RecordSet::applySort()
{
    const int cols = columnCount();
    const int rows = store_.rows();
    order_.resize(rows);
    // Resetting to fetch order first makes an empty text, or one naming no known column, restore
    // the fetch order.
    for (int r = 0; r < rows; ++r) order_[r] = r;

    std::vector<SortKey> keys;
    const QStringList parts = sortSpec_.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        const QStringList words = part.simplified().split(QLatin1Char(' '));
        if (words.isEmpty()) continue;
        const int c = fieldIndex(words.first());
        if (c < 0) continue;
        // A term's second word selects descending only when it is DESC. Any other word, or none,
        // sorts ascending.
        const bool desc = words.size() > 1 && words.at(1).compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0;
        keys.push_back({c, desc});
    }
    if (keys.empty()) return;
    // A stable sort keeps fetch order among rows whose keys are all equal. Each key compares the
    // two storage cells through the store, and the first non-zero result decides.
    std::stable_sort(order_.begin(), order_.end(), [&](int ra, int rb) {
        for (const SortKey& k : keys) {
            const int r = store_.compare(static_cast<size_t>(ra) * cols + k.column,
                                         static_cast<size_t>(rb) * cols + k.column);
            if (r != 0) return k.descending ? r > 0 : r < 0;
        }
        return false;
    });
}

QString RecordSet::updateTable() const
{
    if (!updateTable_.isEmpty()) return updateTable_;
    // Without an explicit table, the first name after "from" is used. For "select * from t_order o
    // join ...", that gives t_order.
    static const QRegularExpression from(QStringLiteral(R"(\bfrom\s+([A-Za-z_][A-Za-z0-9_]*))"),
                                         QRegularExpression::CaseInsensitiveOption);
    const auto m = from.match(statement_.sql());
    return m.hasMatch() ? m.captured(1) : QString();
}

void RecordSet::edit()
{
    // Editing needs a current row; starting an edit drops any earlier pending values.
    if (current_ < 0) throw DbError(QStringLiteral("没有可以修改的记录"));
    editing_ = true;
    pending_.clear();
}

void RecordSet::setField(const QString& name, const QVariant& value)
{
    if (!editing_) edit();
    if (fieldIndex(name) < 0) throw DbError(QStringLiteral("字段不存在：%1").arg(name));
    // The key is the column's own name, so "f_name" and "F_NAME" collapse into one pending entry.
    pending_.insert(fields_[fieldIndex(name)].name, value);
}

void RecordSet::post()
{
    if (!editing_) return;
    const int idColumn = fieldIndex(QStringLiteral("F_ID"));
    const QString table = updateTable();
    // Writing back needs both an F_ID column and a table name; otherwise the edit is dropped
    // before the throw.
    if (idColumn < 0 || table.isEmpty()) {
        cancel();
        throw DbError(QStringLiteral("此查询不能修改"), statement_.sql());
    }
    if (pending_.isEmpty()) {
        editing_ = false;
        return;
    }
    try {
        // Every value's width is checked before any SQL runs. A failure drops the edit and leaves
        // the store unchanged.
        for (auto it = pending_.cbegin(); it != pending_.cend(); ++it) TextWidths::check(table, it.key(), it.value());
    } catch (...) {
        cancel();
        throw;
    }
    // This builds "update T set a = ?, b = ? where F_ID = ?", with the values bound in the same
    // order as the marks.
    SqlBuilder update(QStringLiteral("update ") + table + QStringLiteral(" set "));
    bool firstField = true;
    for (auto it = pending_.cbegin(); it != pending_.cend(); ++it) {
        update.add((firstField ? QString() : QStringLiteral(", ")) + it.key() + QStringLiteral(" = ?"), it.value());
        firstField = false;
    }
    // The key comes from the stored row, not from pending_.
    update.add(QStringLiteral(" where F_ID = ?"), value(current_, idColumn));
    try {
        db_->execute(update);
    } catch (...) {
        cancel();
        throw;
    }
    // The storage row is found through order_, so the written values reach the right cells under
    // any sort. Rows are not sorted again after the write.
    const size_t base = static_cast<size_t>(order_[current_]) * fields_.size();
    for (auto it = pending_.cbegin(); it != pending_.cend(); ++it) {
        const int c = fieldIndex(it.key());
        // Values are normalized as for binding, then stored the way a fetch would store them.
        passVariant(SqlBuilder::normalized(it.value()), fields_[c].kind, Replacer{store_, base + c});
    }
    editing_ = false;
    pending_.clear();
    emit rowChanged(current_);
}

void RecordSet::cancel()
{
    // The store is not touched, since post copies values into it only after the update succeeds.
    editing_ = false;
    pending_.clear();
}
