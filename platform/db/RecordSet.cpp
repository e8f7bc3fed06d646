#include "RecordSet.h"

#include "Database.h"
#include "DateText.h"
#include "DbError.h"
#include "TextWidths.h"

#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <cstring>
#include <sqlite3.h>

namespace {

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

int foldedCompare(const char* a, quint32 la, const char* b, quint32 lb)
{
    const quint32 n = std::min(la, lb);
    for (quint32 i = 0; i < n; ++i) {
        unsigned char ca = static_cast<unsigned char>(a[i]);
        unsigned char cb = static_cast<unsigned char>(b[i]);
        if (ca >= 'A' && ca <= 'Z') ca += 32;
        if (cb >= 'A' && cb <= 'Z') cb += 32;
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    return la == lb ? 0 : (la < lb ? -1 : 1);
}

struct SortKey {
    int column;
    bool descending;
};

}  // namespace

RecordSet::RecordSet(Database* db, QObject* parent) : QObject(parent), db_(db) {}

RecordSet::~RecordSet() = default;

void RecordSet::open(const SqlBuilder& statement)
{
    if (!db_) throw DbError(QStringLiteral("查询没有数据连接"), statement.sql());
    // A monitor that lets events through must not start a second read of the same set.
    if (fetching_) throw DbError(QStringLiteral("查询正在读取数据"), statement.sql());
    statement_ = statement;
    sortSpec_.clear();
    emit aboutToReset();
    try {
        fetching_ = true;
        fetch();
        fetching_ = false;
    } catch (...) {
        fetching_ = false;
        open_ = false;
        fields_.clear();
        fieldIndex_.clear();
        cells_.clear();
        order_.clear();
        arena_.clear();
        current_ = -1;
        bof_ = eof_ = true;
        emit didReset();
        throw;
    }
    open_ = true;
    current_ = order_.empty() ? -1 : 0;
    bof_ = true;
    eof_ = order_.empty();
    emit didReset();
    emit afterScroll();
}

void RecordSet::requery()
{
    if (statement_.isEmpty()) return;
    const int idColumn = fieldIndex(QStringLiteral("F_ID"));
    const QVariant currentId = (idColumn >= 0 && current_ >= 0) ? value(current_, idColumn) : QVariant();
    const int oldRow = current_;
    const QString keepSort = sortSpec_;
    open(SqlBuilder(statement_));
    if (!keepSort.isEmpty()) sort(keepSort);
    if (currentId.isValid() && locate(QStringLiteral("F_ID"), currentId)) return;
    if (oldRow >= 0 && !order_.empty()) setCurrentRow(std::min(oldRow, rowCount() - 1));
}

void RecordSet::close()
{
    emit aboutToReset();
    open_ = false;
    fields_.clear();
    fieldIndex_.clear();
    cells_.clear();
    order_.clear();
    arena_.clear();
    arena_.shrink_to_fit();
    current_ = -1;
    bof_ = eof_ = true;
    editing_ = false;
    pending_.clear();
    emit didReset();
}

void RecordSet::setFields(std::vector<Field> fields)
{
    fields_ = std::move(fields);
    fieldIndex_.clear();
    for (int i = 0; i < static_cast<int>(fields_.size()); ++i) {
        const QString key = fields_[i].name.toLower();
        if (!fieldIndex_.contains(key)) fieldIndex_.insert(key, i);
    }
}

void RecordSet::watch(size_t cells)
{
    constexpr size_t kRowsBetweenLooks = 5000;
    const size_t cols = fields_.empty() ? 1 : fields_.size();
    if (!monitor_ || cells == 0 || cells % (cols * kRowsBetweenLooks) != 0) return;
    if (!monitor_(static_cast<int>(cells / cols)))
        throw FetchAbandoned(QStringLiteral("读取已停止"), statement_.sql());
}

void RecordSet::fetch()
{
    cells_.clear();
    order_.clear();
    arena_.clear();
    editing_ = false;
    pending_.clear();
    if (db_ && db_->sqliteHandle()) fetchSqlite();
    else fetchGeneric();

    const int cols = columnCount();
    const int rows = cols ? static_cast<int>(cells_.size() / cols) : 0;
    order_.resize(rows);
    for (int r = 0; r < rows; ++r) order_[r] = r;
    // Expression columns have no declared type: take it from the first value.
    for (int c = 0; c < cols; ++c) {
        if (fields_[c].kind != FieldKind::Unknown) continue;
        for (int r = 0; r < rows; ++r) {
            const Cell& x = cells_[static_cast<size_t>(r) * cols + c];
            if (x.type == Cell::Null) continue;
            fields_[c].kind = x.type == Cell::Int ? FieldKind::Integer
                            : x.type == Cell::Real ? FieldKind::Float
                            : x.type == Cell::Bytes ? FieldKind::Blob : FieldKind::Text;
            break;
        }
    }
}

// The embedded engine is read through its own interface: it is the hot path of every
// list and avoids a QVariant per cell.
void RecordSet::fetchSqlite()
{
    sqlite3* h = db_->sqliteHandle();
    const QByteArray sql = db_->dialect().adapt(statement_.sql()).toUtf8();
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(h, sql.constData(), static_cast<int>(sql.size()), &st, nullptr) != SQLITE_OK) {
        const QString err = QString::fromUtf8(sqlite3_errmsg(h));
        sqlite3_finalize(st);
        throw DbError(err, statement_.sql());
    }
    struct Finalizer {
        sqlite3_stmt* s;
        ~Finalizer() { sqlite3_finalize(s); }
    } finalizer{st};

    const QVariantList& values = statement_.values();
    if (sqlite3_bind_parameter_count(st) != values.size())
        throw DbError(QStringLiteral("参数个数不符"), statement_.sql());
    for (int i = 0; i < values.size(); ++i) {
        const QVariant& v = values[i];
        int rc;
        if (v.isNull()) {
            rc = sqlite3_bind_null(st, i + 1);
        } else {
            switch (v.typeId()) {
            case QMetaType::Int: case QMetaType::LongLong: case QMetaType::UInt: case QMetaType::Bool:
                rc = sqlite3_bind_int64(st, i + 1, v.toLongLong());
                break;
            case QMetaType::Double: case QMetaType::Float:
                rc = sqlite3_bind_double(st, i + 1, v.toDouble());
                break;
            case QMetaType::QByteArray: {
                const QByteArray b = v.toByteArray();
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
            switch (sqlite3_column_type(st, c)) {
            case SQLITE_INTEGER: {
                Cell x;
                x.type = Cell::Int;
                x.i = sqlite3_column_int64(st, c);
                cells_.push_back(x);
                break;
            }
            case SQLITE_FLOAT: {
                Cell x;
                x.type = Cell::Real;
                x.d = sqlite3_column_double(st, c);
                cells_.push_back(x);
                break;
            }
            case SQLITE_TEXT: {
                const char* t = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
                cells_.push_back(makeText(t, sqlite3_column_bytes(st, c)));
                break;
            }
            case SQLITE_BLOB: {
                const char* b = static_cast<const char*>(sqlite3_column_blob(st, c));
                cells_.push_back(makeBytes(b, sqlite3_column_bytes(st, c)));
                break;
            }
            default:
                cells_.emplace_back();
            }
        }
        watch(cells_.size());
    }
    if (rc != SQLITE_DONE) throw DbError(QString::fromUtf8(sqlite3_errmsg(h)), statement_.sql());
}

void RecordSet::fetchGeneric()
{
    QSqlQuery q = db_->exec(statement_);
    const QSqlRecord rec = q.record();
    const int cols = rec.count();
    std::vector<Field> fields(cols);
    for (int c = 0; c < cols; ++c) {
        fields[c].name = rec.fieldName(c);
        fields[c].kind = kindFromMeta(rec.field(c).metaType().id());
    }
    setFields(std::move(fields));
    while (q.next()) {
        for (int c = 0; c < cols; ++c) cells_.push_back(makeCell(q.value(c), fields_[c].kind));
        watch(cells_.size());
    }
    if (q.lastError().isValid())
        throw DbError(q.lastError().text(), statement_.sql());
}

RecordSet::Cell RecordSet::makeText(const char* data, int len)
{
    Cell x;
    x.type = Cell::Text;
    x.len = static_cast<quint32>(len);
    x.off = arena_.size();
    if (len > 0) arena_.append(data, static_cast<size_t>(len));
    return x;
}

RecordSet::Cell RecordSet::makeBytes(const char* data, int len)
{
    Cell x = makeText(data, len);
    x.type = Cell::Bytes;
    return x;
}

RecordSet::Cell RecordSet::makeCell(const QVariant& v, FieldKind kind)
{
    if (v.isNull()) return Cell();
    if (kind == FieldKind::Date || kind == FieldKind::DateTime || v.typeId() == QMetaType::QDate ||
        v.typeId() == QMetaType::QDateTime) {
        const QByteArray t = DateText::fromDb(v).toUtf8();
        return makeText(t.constData(), static_cast<int>(t.size()));
    }
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Bool: case QMetaType::Char: {
        Cell x;
        x.type = Cell::Int;
        x.i = v.toLongLong();
        return x;
    }
    case QMetaType::Double: case QMetaType::Float: {
        Cell x;
        x.type = Cell::Real;
        x.d = v.toDouble();
        return x;
    }
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        return makeBytes(b.constData(), static_cast<int>(b.size()));
    }
    default: {
        const QByteArray t = v.toString().toUtf8();
        return makeText(t.constData(), static_cast<int>(t.size()));
    }
    }
}

const RecordSet::Cell& RecordSet::cell(int row, int column) const
{
    return cells_[static_cast<size_t>(order_.at(row)) * fields_.size() + column];
}

QVariant RecordSet::toVariant(const Cell& c) const
{
    switch (c.type) {
    case Cell::Null: return {};
    case Cell::Int: return QVariant(static_cast<qlonglong>(c.i));
    case Cell::Real: return QVariant(c.d);
    case Cell::Text: return QString::fromUtf8(arena_.data() + c.off, c.len);
    case Cell::Bytes: return QByteArray(arena_.data() + c.off, c.len);
    }
    return {};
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
    return toVariant(cell(row, column));
}

QString RecordSet::text(int row, int column) const
{
    const Cell& c = cell(row, column);
    switch (c.type) {
    case Cell::Null: return {};
    case Cell::Text: return QString::fromUtf8(arena_.data() + c.off, c.len);
    default: return toVariant(c).toString();
    }
}

bool RecordSet::isNull(int row, int column) const
{
    return cell(row, column).type == Cell::Null;
}

double RecordSet::number(int row, int column) const
{
    const Cell& c = cell(row, column);
    switch (c.type) {
    case Cell::Int: return static_cast<double>(c.i);
    case Cell::Real: return c.d;
    case Cell::Text: return text(row, column).toDouble();
    default: return 0.0;
    }
}

void RecordSet::moveTo(int row)
{
    if (row == current_) return;
    current_ = row;
    emit afterScroll();
}

void RecordSet::setCurrentRow(int row)
{
    if (order_.empty()) return;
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
    if (order_.empty() || current_ >= rowCount() - 1) {
        eof_ = true;
        return;
    }
    bof_ = eof_ = false;
    moveTo(current_ + 1);
}

void RecordSet::prior()
{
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
    const bool numeric = wanted.typeId() == QMetaType::Int || wanted.typeId() == QMetaType::LongLong ||
                         wanted.typeId() == QMetaType::Double;
    const QString wantedText = wanted.toString();
    for (int r = 0; r < rowCount(); ++r) {
        const Cell& x = cell(r, c);
        bool match;
        if (x.type == Cell::Null) match = wanted.isNull();
        else if (numeric && (x.type == Cell::Int || x.type == Cell::Real)) match = number(r, c) == wanted.toDouble();
        else match = text(r, c).compare(wantedText, Qt::CaseInsensitive) == 0;
        if (match) {
            setCurrentRow(r);
            return true;
        }
    }
    return false;
}

int RecordSet::compareCells(const Cell& a, const Cell& b) const
{
    if (a.type == Cell::Null || b.type == Cell::Null) {
        if (a.type == b.type) return 0;
        return a.type == Cell::Null ? -1 : 1;
    }
    const bool an = a.type == Cell::Int || a.type == Cell::Real;
    const bool bn = b.type == Cell::Int || b.type == Cell::Real;
    if (an && bn) {
        if (a.type == Cell::Int && b.type == Cell::Int) return a.i < b.i ? -1 : (a.i > b.i ? 1 : 0);
        const double x = a.type == Cell::Int ? static_cast<double>(a.i) : a.d;
        const double y = b.type == Cell::Int ? static_cast<double>(b.i) : b.d;
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (an != bn) return an ? -1 : 1;
    return foldedCompare(arena_.data() + a.off, a.len, arena_.data() + b.off, b.len);
}

void RecordSet::sort(const QString& spec)
{
    sortSpec_ = spec;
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
    const int rows = cols ? static_cast<int>(cells_.size() / cols) : 0;
    order_.resize(rows);
    for (int r = 0; r < rows; ++r) order_[r] = r;

    std::vector<SortKey> keys;
    const QStringList parts = sortSpec_.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        const QStringList words = part.simplified().split(QLatin1Char(' '));
        if (words.isEmpty()) continue;
        const int c = fieldIndex(words.first());
        if (c < 0) continue;
        const bool desc = words.size() > 1 && words.at(1).compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0;
        keys.push_back({c, desc});
    }
    if (keys.empty()) return;
    std::stable_sort(order_.begin(), order_.end(), [&](int ra, int rb) {
        for (const SortKey& k : keys) {
            const int r = compareCells(cells_[static_cast<size_t>(ra) * cols + k.column],
                                       cells_[static_cast<size_t>(rb) * cols + k.column]);
            if (r != 0) return k.descending ? r > 0 : r < 0;
        }
        return false;
    });
}

QString RecordSet::updateTable() const
{
    if (!updateTable_.isEmpty()) return updateTable_;
    static const QRegularExpression from(QStringLiteral(R"(\bfrom\s+([A-Za-z_][A-Za-z0-9_]*))"),
                                         QRegularExpression::CaseInsensitiveOption);
    const auto m = from.match(statement_.sql());
    return m.hasMatch() ? m.captured(1) : QString();
}

void RecordSet::edit()
{
    if (current_ < 0) throw DbError(QStringLiteral("没有可以修改的记录"));
    editing_ = true;
    pending_.clear();
}

void RecordSet::setField(const QString& name, const QVariant& value)
{
    if (!editing_) edit();
    if (fieldIndex(name) < 0) throw DbError(QStringLiteral("字段不存在：%1").arg(name));
    pending_.insert(fields_[fieldIndex(name)].name, value);
}

void RecordSet::post()
{
    if (!editing_) return;
    const int idColumn = fieldIndex(QStringLiteral("F_ID"));
    const QString table = updateTable();
    if (idColumn < 0 || table.isEmpty()) {
        cancel();
        throw DbError(QStringLiteral("此查询不能修改"), statement_.sql());
    }
    if (pending_.isEmpty()) {
        editing_ = false;
        return;
    }
    try {
        for (auto it = pending_.cbegin(); it != pending_.cend(); ++it) TextWidths::check(table, it.key(), it.value());
    } catch (...) {
        cancel();
        throw;
    }
    SqlBuilder update(QStringLiteral("update ") + table + QStringLiteral(" set "));
    bool firstField = true;
    for (auto it = pending_.cbegin(); it != pending_.cend(); ++it) {
        update.add((firstField ? QString() : QStringLiteral(", ")) + it.key() + QStringLiteral(" = ?"), it.value());
        firstField = false;
    }
    update.add(QStringLiteral(" where F_ID = ?"), value(current_, idColumn));
    try {
        db_->execute(update);
    } catch (...) {
        cancel();
        throw;
    }
    const size_t base = static_cast<size_t>(order_[current_]) * fields_.size();
    for (auto it = pending_.cbegin(); it != pending_.cend(); ++it) {
        const int c = fieldIndex(it.key());
        cells_[base + c] = makeCell(SqlBuilder::normalized(it.value()), fields_[c].kind);
    }
    editing_ = false;
    pending_.clear();
    emit rowChanged(current_);
}

void RecordSet::cancel()
{
    editing_ = false;
    pending_.clear();
}
