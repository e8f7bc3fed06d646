/*
 * Writes preview rows into the contract or client table in one transaction, refusing the whole
 * import on the first problem. write() maps each preview column to a schema column. It then
 * converts every written row with ImportValues and checks the numbers for duplicates among
 * themselves. Next, under a table lock, it checks them against rows already stored. Only then does
 * it insert row by row through one prepared statement, giving contracts new F_cltID keys, record
 * an audit entry and commit. A Refused result carries the problem's row and column; a cancel
 * leaves nothing committed.
 */
#include "import/ImportWriter.h"

#include "app/AuditTrail.h"
#include "import/ImportValues.h"
#include "import/RowInserter.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Schema.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <optional>
#include <vector>

namespace ImportWriter {
namespace {

// What write() learns about the target once, before any row is looked at. The three indices point
// into preview columns, not into the table.
struct Target {
    const Schema::Table* table = nullptr;
    std::vector<const Schema::Column*> columns;   // by preview column
    int codeColumn = -1;    // preview column of the number (F_code), -1 when not imported
    int nameColumn = -1;
    int keyColumn = -1;     // F_cltID of a contract
    bool needsKeys = false;
};

bool isContract(const Schema::Table* t)
{
    return t->name.compare(QLatin1String("Contract"), Qt::CaseInsensitive) == 0;
}

Problem problemAt(const PreviewTable& rows, int row, int column, const QString& what)
{
    return {row, column, rows.place(row, column) + what + QStringLiteral("，请修改后再导入！")};
}

bool blank(const PreviewTable& rows, int row, int column)
{
    // A column of -1 counts as blank. So with neither a number nor a name column imported, no row
    // is written.
    return column < 0 || rows.rows[row].at(column).trimmed().isEmpty();
}

// Rows that are written: those with a number or a name.
bool written(const PreviewTable& rows, const Target& t, int row)
{
    // A row with only an amount filled in, but no number and no name, is skipped and counted in
    // Result::skipped.
    return !blank(rows, row, t.codeColumn) || !blank(rows, row, t.nameColumn);
}

// Values of every written row, converted; the first problem when one does not fit.
Problem convertAll(const PreviewTable& rows, const Target& t, std::vector<std::vector<QVariant>>& out)
{
    // Duplicates are matched on the converted, case-folded number, so "ab-1" and "AB-1" clash.
    QHash<QString, int> numbers;   // case-folded number -> first preview row
    for (int r = 0; r < rows.rowCount(); ++r) {
        if (!written(rows, t, r)) continue;
        std::vector<QVariant> values;
        values.reserve(t.columns.size());
        for (int c = 0; c < rows.columnCount(); ++c) {
            const ImportValues::Converted v = ImportValues::convert(*t.columns[c], rows.rows[r].at(c));
            // Checks run row by row, left to right, and the first value that fails ends the whole
            // conversion.
            if (!v.ok()) return problemAt(rows, r, c, v.problem);
            values.push_back(v.value);
        }
        if (t.codeColumn >= 0 && !blank(rows, r, t.codeColumn)) {
            const QString key = values[t.codeColumn].toString().toCaseFolded();
            const auto seen = numbers.constFind(key);
            if (seen != numbers.constEnd())
                return problemAt(rows, r, t.codeColumn,
                                 QStringLiteral("的编号“%1”与第%2行重复").arg(values[t.codeColumn].toString())
                                     .arg(rows.sheetRows[*seen]));
            numbers.insert(key, r);
        }
        out.push_back(std::move(values));
    }
    return {};
}

// The first written row whose number the table already holds. The numbers are looked up
// a hundred at a time through one prepared statement (a short last batch repeats its first
// number), which costs far less than preparing a statement per batch.
Problem checkExisting(Database& db, const PreviewTable& rows, const Target& t)
{
    if (t.codeColumn < 0) return {};
    constexpr int kBatch = 100;
    const QString codeField = t.columns[t.codeColumn]->name;
    QStringList marks;
    // The statement always has 100 placeholders, so a single prepare serves every batch.
    for (int i = 0; i < kBatch; ++i) marks << QStringLiteral("?");
    const QString sql = QStringLiteral("select %1 from %2 where %1 in (%3)")
                            .arg(codeField, t.table->name, marks.join(QLatin1Char(',')));
    QSqlQuery lookup(db.qt());
    if (!lookup.prepare(sql)) throw DbError(lookup.lastError().text(), sql);

    QHash<QString, int> byNumber;
    QStringList batch;
    Problem found;
    auto flush = [&] {
        // Once a clash is found, later flushes do nothing. found.row below zero means none was
        // found yet.
        if (batch.isEmpty() || found.row >= 0) return;
        // A short batch is padded with its first number. For example, a batch [a, b, c] binds a,
        // b, c, a, a…, and the repeats can only match rows that a already matches.
        for (int i = 0; i < kBatch; ++i) lookup.bindValue(i, batch.value(i, batch.front()));
        if (!lookup.exec()) throw DbError(lookup.lastError().text(), sql);
        int first = -1;
        while (lookup.next()) {
            // Stored numbers are trimmed and case-folded like the keys. Of all matches in a batch,
            // the lowest preview row is reported.
            const int r = byNumber.value(lookup.value(0).toString().trimmed().toCaseFolded(), -1);
            if (r >= 0 && (first < 0 || r < first)) first = r;
        }
        // finish() releases the result set before the same statement is bound and executed again.
        lookup.finish();
        if (first >= 0)
            found = problemAt(rows, first, t.codeColumn,
                              QStringLiteral("的编号“%1”在系统中已经存在").arg(rows.rows[first].at(t.codeColumn).trimmed()));
        batch.clear();
    };
    for (int r = 0; r < rows.rowCount() && found.row < 0; ++r) {
        if (!written(rows, t, r) || blank(rows, r, t.codeColumn)) continue;
        const QString number = rows.rows[r].at(t.codeColumn).trimmed();
        byNumber.insert(number.toCaseFolded(), r);
        batch << number;
        if (batch.size() == kBatch) flush();
    }
    flush();
    return found;
}

}  // namespace

Result write(Database& db, const QString& table, const PreviewTable& rows, const ReadProgress& progress)
{
    Result result;
    Target t;
    t.table = ImportMapping::targetTable(table);
    // Only contract and client can be targets. Any other name is an error, not a refusal.
    if (!t.table) throw DbError(QStringLiteral("不能导入到表 %1").arg(table));
    for (int c = 0; c < rows.columnCount(); ++c) {
        const Schema::Column* column = t.table->column(rows.fields.at(c));
        // Each field is checked against the schema again, because its name goes into the insert
        // statement. An unknown or Id field stops the write with an error.
        if (!column || column->type == Schema::ColType::Id)
            throw DbError(QStringLiteral("表 %1 没有可以导入的字段 %2").arg(t.table->name, rows.fields.at(c)));
        t.columns.push_back(column);
        if (column->name.compare(QLatin1String("F_code"), Qt::CaseInsensitive) == 0) t.codeColumn = c;
        else if (column->name.compare(QLatin1String("F_name"), Qt::CaseInsensitive) == 0) t.nameColumn = c;
        else if (column->name.compare(QLatin1String("F_cltID"), Qt::CaseInsensitive) == 0) t.keyColumn = c;
    }
    t.needsKeys = isContract(t.table);

    std::vector<std::vector<QVariant>> values;
    values.reserve(rows.rows.size());
    result.problem = convertAll(rows, t, values);
    if (result.problem.row >= 0) {
        result.status = Result::Refused;
        return result;
    }
    // Rows with neither number nor name are counted as skipped, not refused.
    result.skipped = rows.rowCount() - static_cast<int>(values.size());

    // Made before the transaction so that it is released after the rollback: a prepared
    // statement cannot be released inside a failed transaction.
    std::optional<RowInserter> insert;
    Transaction tx(db);
    // Numbers and keys are checked and taken while no other workstation writes the table.
    db.lockTable(t.table->name);
    result.problem = checkExisting(db, rows, t);
    if (result.problem.row >= 0) {
        result.status = Result::Refused;
        return result;
    }

    QStringList names, marks;
    for (const Schema::Column* c : t.columns) {
        names << c->name;
        marks << QStringLiteral("?");
    }
    // A contract import without an F_cltID column still needs keys, so one is appended as the last
    // column of every row.
    const bool addKey = t.needsKeys && t.keyColumn < 0;
    if (addKey) {
        names << QStringLiteral("F_cltID");
        marks << QStringLiteral("?");
    }
    const qint64 lastIdBefore =
        db.scalar(QStringLiteral("select coalesce(max(F_ID),0) from ") + t.table->name).toLongLong();
    int nextKey = 0;
    // For contracts, keys continue from the largest stored F_cltID. On an empty table, max is
    // null, toInt gives 0, and the first key is 1.
    if (t.needsKeys) nextKey = db.scalar(QStringLiteral("select max(F_cltID) from Contract")).toInt() + 1;

    // One prepared statement for every row: identifiers come from the schema only.
    const QString sql = QStringLiteral("insert into %1 (%2) values (%3)")
                            .arg(t.table->name, names.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
    insert.emplace(db, sql);
    const qint64 total = static_cast<qint64>(values.size());
    for (qint64 i = 0; i < total; ++i) {
        // Progress is asked every 200 rows. Returning before commit leaves the transaction
        // uncommitted, so no rows of a cancelled import remain.
        if (progress && i % 200 == 0 && !progress(i, total)) {
            result.status = Result::Cancelled;
            return result;
        }
        std::vector<QVariant>& row = values[static_cast<size_t>(i)];
        if (t.keyColumn >= 0) {
            QVariant& key = row[static_cast<size_t>(t.keyColumn)];
            // An imported key that is blank, zero or negative gets the next free number; a
            // positive one is kept. With nextKey 41, two blank keys become 41 and 42.
            if (key.isNull() || key.toInt() <= 0) key = nextKey++;
        }
        if (addKey) row.push_back(nextKey++);
        insert->run(row);
    }
    if (progress && !progress(total, total)) {
        result.status = Result::Cancelled;
        return result;
    }
    AuditTrail::recordImport(db, t.table->name, lastIdBefore, total);
    tx.commit();
    result.written = static_cast<int>(total);
    return result;
}

}  // namespace ImportWriter
