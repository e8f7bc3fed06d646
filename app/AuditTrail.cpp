/*
 * Keeps the audit trail for the tables listed in auditedTables. Each record* function resolves the
 * table through auditedTable and returns at once for any other table. Rows are read as (column,
 * text) pairs by readRows and valueText, and write inserts one t_AuditLog row per Entry, with one
 * timestamp, operator and workstation shared by all of them. recordChange needs a Row taken by
 * snapshot before the update and compares it position by position with a fresh snapshot taken
 * after.
 */
#include "app/AuditTrail.h"

#include "app/PubUnit.h"
#include "platform/db/Database.h"
#include "platform/db/DateText.h"
#include "platform/db/Schema.h"
#include "platform/db/SqlBuilder.h"

#include <QDateTime>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSysInfo>

namespace AuditTrail {

namespace {

const Schema::Table* auditedTable(const QString& table)
{
    // Null for a table outside the trail; every caller stops on null.
    return isAudited(table) ? Schema::table(table) : nullptr;
}

// The columns an entry shows: all but file contents.
QStringList describingColumns(const Schema::Table& t)
{
    QStringList out;
    for (const Schema::Column& c : t.columns)
        if (c.type != Schema::ColType::Blob) out << c.name;
    return out;
}

// One engine-independent text per value, so that an unchanged value never reads as
// changed (dates come back as text or QDate, flags as null or 0).
QString valueText(const Schema::Column& column, const QVariant& v)
{
    switch (column.type) {
    case Schema::ColType::Date:
    // A date that DateText counts as unset reads as empty, so an unset date and a null date
    // compare equal.
    case Schema::ColType::Moment: return DateText::isUnset(DateText::fromDb(v)) ? QString() : DateText::fromDb(v);
    // Null and 0 both read as "0".
    case Schema::ColType::Bit: return v.toInt() ? QStringLiteral("1") : QStringLiteral("0");
    // Fifteen significant digits hide binary noise: 0.1 reads as "0.1" whether the engine returns
    // it as float or as text.
    case Schema::ColType::Float: return v.isNull() ? QString() : QString::number(v.toDouble(), 'g', 15);
    case Schema::ColType::Id:
    case Schema::ColType::Int: return v.isNull() ? QString() : QString::number(v.toLongLong());
    default: return v.toString();
    }
}

QList<Row> readRows(Database& db, const Schema::Table& t, const QString& column, const QVariant& value)
{
    const QStringList columns = describingColumns(t);
    // Names come from the schema, never from input; the value is bound.
    QSqlQuery q = db.exec(SqlBuilder(QStringLiteral("select %1 from %2 where %3 = ?")
                                         .arg(columns.join(QLatin1Char(',')), t.name, column),
                                     value));
    QList<Row> rows;
    while (q.next()) {
        Row row;
        // columns drives both the select list and this loop, so q.value(i) belongs to columns[i].
        // t.column cannot miss, because each name came from t.columns.
        for (int i = 0; i < columns.size(); ++i) row.append({columns[i], valueText(*t.column(columns[i]), q.value(i))});
        rows.append(row);
    }
    return rows;
}

QString valueOf(const Row& row, const QString& column)
{
    // Matched without case, so "F_ID" finds the key however the schema spells it; empty when the
    // column is absent.
    for (const auto& [name, value] : row)
        if (name.compare(column, Qt::CaseInsensitive) == 0) return value;
    return {};
}

// "F_code=HT-1; F_name=…": the row's filled columns but its key.
QString summary(const Row& row)
{
    QStringList parts;
    for (const auto& [name, value] : row)
        if (!value.isEmpty() && name.compare(QLatin1String("F_ID"), Qt::CaseInsensitive) != 0)
            parts << name + QLatin1Char('=') + value;
    return parts.join(QStringLiteral("; "));
}

struct Entry {
    QString action, field, oldValue, newValue;
};

void write(Database& db, const Schema::Table& t, const Row& row, const QList<Entry>& entries)
{
    // Computed once, so every entry of one change shares the same F_time.
    const QString moment = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    // An empty or missing F_ID text converts to 0.
    const qint64 key = valueOf(row, QStringLiteral("F_ID")).toLongLong();
    const QString contractKey = valueOf(row, QStringLiteral("F_cltID"));
    // A table without F_cltID, or a row with it empty, binds a typed LongLong null, so F_cltID is
    // stored as NULL rather than 0.
    const QVariant clt = contractKey.isEmpty() ? QVariant(QMetaType(QMetaType::LongLong)) : QVariant(contractKey.toLongLong());
    // Each insert runs on the caller's connection, so it commits or rolls back with the caller's
    // transaction.
    for (const Entry& e : entries)
        db.execute(SqlBuilder(QStringLiteral("insert into t_AuditLog (F_time, F_operName, F_station, F_table, F_key, "
                                             "F_cltID, F_action, F_field, F_oldValue, F_newValue) "
                                             "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                              moment, operatorName(), workstation(), t.name, key, clt, e.action, e.field, e.oldValue,
                              e.newValue));
}

}  // namespace

const QList<AuditedTable>& auditedTables()
{
    // Built on first call; each entry gives the table, its caption and its grid layout name.
    static const QList<AuditedTable> tables = {
        {QStringLiteral("Contract"), QStringLiteral("合同"), QStringLiteral("clientmain")},
        {QStringLiteral("t_SKrec"), QStringLiteral("收付款项"), QStringLiteral("ShouKuanMan")},
        {QStringLiteral("t_ZXrec"), QStringLiteral("合同执行"), QStringLiteral("detail3")},
        {QStringLiteral("t_BGrec"), QStringLiteral("合同变更"), QStringLiteral("detail5")},
        {QStringLiteral("t_FJrec"), QStringLiteral("合同附件"), QStringLiteral("detail6")},
        {QStringLiteral("t_TXrec"), QStringLiteral("合同提醒"), QStringLiteral("detail4")},
        {QStringLiteral("Client"), QStringLiteral("客户档案"), QStringLiteral("cltman")},
    };
    return tables;
}

bool isAudited(const QString& table)
{
    for (const AuditedTable& t : auditedTables())
        if (t.table.compare(table, Qt::CaseInsensitive) == 0) return true;
    return false;
}

Row snapshot(Database& db, const QString& table, qint64 id)
{
    const Schema::Table* t = auditedTable(table);
    if (!t) return {};
    // value(0) yields an empty Row when no row has that id.
    return readRows(db, *t, QStringLiteral("F_ID"), id).value(0);
}

void recordInsert(Database& db, const QString& table, qint64 id)
{
    const Schema::Table* t = auditedTable(table);
    if (!t) return;
    const Row row = snapshot(db, table, id);
    // A row that cannot be read leaves no entry.
    if (!row.isEmpty()) write(db, *t, row, {{kInsert, QString(), QString(), summary(row)}});
}

void recordChange(Database& db, const QString& table, qint64 id, const Row& before)
{
    const Schema::Table* t = auditedTable(table);
    if (!t || before.isEmpty()) return;
    const Row after = snapshot(db, table, id);
    QList<Entry> changes;
    // Pairs columns by position, which holds because both Rows come from describingColumns of the
    // same table, so before must be a snapshot of that table. If F_name went from "A" to "B", one
    // entry names F_name with old value "A" and new value "B". A row deleted meanwhile gives an
    // empty after, and no entry is written.
    for (int i = 0; i < after.size() && i < before.size(); ++i)
        if (after[i].second != before[i].second) changes.append({kChange, after[i].first, before[i].second, after[i].second});
    if (!changes.isEmpty()) write(db, *t, after, changes);
}

void recordDelete(Database& db, const QString& table, qint64 id)
{
    recordDeleteWhere(db, table, QStringLiteral("F_ID"), id);
}

void recordDeleteWhere(Database& db, const QString& table, const QString& column, const QVariant& value)
{
    const Schema::Table* t = auditedTable(table);
    if (!t) return;
    // The rows are read while they still exist, so this must run before the delete; each row
    // becomes one entry with its summary as the old value.
    for (const Row& row : readRows(db, *t, column, value)) write(db, *t, row, {{kDelete, QString(), summary(row), QString()}});
}

void recordImport(Database& db, const QString& table, qint64 lastIdBefore, qint64 rows)
{
    const Schema::Table* t = auditedTable(table);
    if (!t || rows <= 0) return;
    const Row row = {{QStringLiteral("F_ID"), QString::number(lastIdBefore + 1)}};
    write(db, *t, row,
          {{kInsert, QString(), QString(),
            QStringLiteral("导入 %1 行（F_ID 自 %2 起）").arg(rows).arg(lastIdBefore + 1)}});
}

QString operatorName()
{
    // OperName is kept to its first 50 characters.
    return OperName.left(50);
}

QString workstation()
{
    // Read once per process and kept to 100 characters.
    static const QString name = QSysInfo::machineHostName().left(100);
    return name;
}

}  // namespace AuditTrail
