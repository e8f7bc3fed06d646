#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

class Database;

// Who inserted, changed or deleted which contract, record or client, and when (table
// t_AuditLog). Every entry is written on the caller's connection inside the caller's
// transaction, so it is stored exactly when the change itself is: a save that rolls back
// leaves no entry. Tables not kept in the trail are passed over, so a generic writer may
// call these for any table.
//
// One entry row per inserted or deleted row (F_field empty, the row's values as one text
// "F_code=HT-1; F_name=…" in F_newValue or F_oldValue) and one per changed column of a
// changed row (old and new value). Only describing columns are read: file contents are
// never copied into the trail.
namespace AuditTrail {

inline const QString kTable = QStringLiteral("t_AuditLog");
inline const QString kInsert = QStringLiteral("新增");
inline const QString kChange = QStringLiteral("修改");
inline const QString kDelete = QStringLiteral("删除");

// The values of one row as text (column name, value), in schema order; empty when the
// row is not there or its table is not kept in the trail.
using Row = QList<QPair<QString, QString>>;

// Contracts, their records (money lines, execution, changes, attachments, reminders)
// and clients.
bool isAudited(const QString& table);
struct AuditedTable {
    QString table;
    QString caption;   // the name a user knows it by ("合同", "收付款项")
    QString layout;    // the stored grid layout whose captions name its columns
};
// The tables kept in the trail.
const QList<AuditedTable>& auditedTables();

// The row with key F_ID = id as it stands now; read before an update so the entry can
// name the old values.
Row snapshot(Database& db, const QString& table, qint64 id);

// Call after the insert of row id.
void recordInsert(Database& db, const QString& table, qint64 id);
// Call after the update of row id with what snapshot() read before it; one entry per
// column whose value differs. Nothing when nothing changed or the row is gone.
void recordChange(Database& db, const QString& table, qint64 id, const Row& before);
// Call before deleting row id.
void recordDelete(Database& db, const QString& table, qint64 id);
// Call before deleting the rows whose `column` equals `value` (a contract's records).
void recordDeleteWhere(Database& db, const QString& table, const QString& column, const QVariant& value);

// Call after a spreadsheet import wrote `rows` rows whose F_ID are above `lastIdBefore`:
// one entry for the whole import, so that a large import stays fast.
void recordImport(Database& db, const QString& table, qint64 lastIdBefore, qint64 rows);

// Who is acting: the logged-in operator and this workstation's name.
QString operatorName();
QString workstation();

}  // namespace AuditTrail
