#include "contracts/ContractStore.h"

#include "app/AuditTrail.h"
#include "app/CodeSeries.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/SqlBuilder.h"
#include "platform/db/TextWidths.h"

namespace ContractStore {

namespace {

// A save that keeps meeting numbers taken by others is given up rather than run forever.
constexpr int kMaxAttempts = 20;

// A date column takes null rather than an empty text, which no engine reads as a date.
QVariant dateValue(const QString& text)
{
    return text.trimmed().isEmpty() ? QVariant() : QVariant(text);
}

void bindFields(SqlBuilder& q, int key, const Fields& f)
{
    q.add(QString(), key, f.code, f.name, f.type, f.empName, dateValue(f.date), f.totalPrice, dateValue(f.beginDate),
          dateValue(f.endDate), f.status, f.memo1, f.filePath, f.memo2, f.gdFlag, f.gdPath, dateValue(f.editDate),
          f.client1, f.client2, f.fzr1, f.fzr2, f.sfFlag, f.priceUnit, f.dept);
    for (const QString& v : f.zf) q.add(QString(), v);
    for (double v : f.sz) q.add(QString(), v);
    for (const QString& v : f.rq) q.add(QString(), dateValue(v));
}

qint64 insertRow(Database& db, int key, const Fields& f)
{
    SqlBuilder q(QStringLiteral(
        "Insert into Contract(F_cltID,F_Code,F_Name,F_Type,F_empName, F_date,F_totalPrice,F_beginDate,F_endDate,"
        "F_status,F_memo1,F_filePath, F_memo2,F_GDflag,F_GDpath,F_editDate,F_client1,F_client2,F_FZR1, F_FZR2,"
        "F_SFflag,F_priceUnit,F_dept,F_ZF1,F_ZF2,F_ZF3,F_ZF4,F_ZF5, F_SZ1,F_SZ2,F_SZ3,F_RQ1,F_RQ2,F_RQ3) "
        "Values(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"));
    bindFields(q, key, f);
    return db.insert(q);
}

// The rows changed: 0 when the contract is no longer there.
int updateRow(Database& db, qint64 id, int key, const Fields& f)
{
    SqlBuilder q(QStringLiteral(
        "Update Contract Set F_cltID = ?,F_code = ?,F_name = ?, F_Type = ?,F_empName = ?,F_date = ?,"
        "F_totalPrice = ?, F_beginDate = ?,F_endDate = ?,F_status = ?, F_memo1 = ?,F_filePath = ?,F_memo2 = ?,"
        "F_GDflag = ?, F_GDpath = ?,F_editDate = ?,F_client1 = ?, F_client2 = ?,F_FZR1 = ?,F_FZR2 = ?,F_SFflag = ?, "
        "F_priceUnit = ?,F_dept = ?,F_ZF1 = ?,F_ZF2 = ?, F_ZF3 = ?,F_ZF4 = ?,F_ZF5 = ?,F_SZ1 = ?,F_SZ2 = ?, "
        "F_SZ3 = ?,F_RQ1 = ?,F_RQ2 = ?,F_RQ3 = ? Where F_ID = ?"));
    bindFields(q, key, f);
    q.add(QString(), id);
    return db.execute(q);
}

void checkWidths(const Fields& f)
{
    TextWidths::check(QStringLiteral("Contract"),
                      {{"F_code", f.code}, {"F_name", f.name}, {"F_type", f.type}, {"F_empName", f.empName},
                       {"F_status", f.status}, {"F_filePath", f.filePath}, {"F_GDpath", f.gdPath},
                       {"F_client1", f.client1}, {"F_client2", f.client2}, {"F_FZR1", f.fzr1}, {"F_FZR2", f.fzr2},
                       {"F_priceUnit", f.priceUnit}, {"F_dept", f.dept}, {"F_ZF1", f.zf[0]}, {"F_ZF2", f.zf[1]},
                       {"F_ZF3", f.zf[2]}, {"F_ZF4", f.zf[3]}, {"F_ZF5", f.zf[4]}});
}

bool keyUsedByOther(Database& db, int key, qint64 except)
{
    return db.scalar(SqlBuilder(QStringLiteral("select count(*) from Contract where F_cltID = ? and F_ID <> ?"), key,
                                except))
               .toInt() > 0;
}

}  // namespace

int nextKey(Database& db)
{
    return db.scalar(QStringLiteral("select coalesce(max(F_cltID),0) from Contract")).toInt() + 1;
}

qint64 codeHolder(Database& db, const QString& code, qint64 except)
{
    return db.scalar(SqlBuilder(QStringLiteral("Select F_ID From Contract Where F_code = ? and F_ID <> ? "), code, except))
        .toLongLong();
}

qint64 nameHolder(Database& db, const QString& name, qint64 except)
{
    return db.scalar(SqlBuilder(QStringLiteral("Select F_ID From Contract Where F_name = ? and F_ID <> ? "), name, except))
        .toLongLong();
}

SaveResult save(Database& db, Fields fields, qint64 id, int key, bool autoNumbering, const QDate& today)
{
    checkWidths(fields);
    for (int attempt = 1;; ++attempt) {
        try {
            Transaction t(db);
            // Other writers wait until this save ends (SQLite's write transaction already
            // excludes them), so the number and the key below stay free until the row is in.
            db.lockTable(QStringLiteral("Contract"));
            SaveResult r;
            // A number stored by another workstation since the editor showed it: an
            // automatic number is replaced by the next one, taken here under the lock; a
            // typed one is refused.
            if (!fields.code.isEmpty() && codeHolder(db, fields.code, id) != 0) {
                if (!autoNumbering) {
                    r.code = fields.code;
                    return r;   // nothing written; the transaction ends unused
                }
                fields.code = CodeSeries::nextContractCode(db, today);
            }
            r.code = fields.code;
            if (id > 0) {
                r.id = id;
                r.key = key;
                if (r.key < 1) {
                    r.key = static_cast<int>(id);
                    // The row's own key must not merge its records with another contract's.
                    if (keyUsedByOther(db, r.key, id)) r.key = nextKey(db);
                }
                const AuditTrail::Row before = AuditTrail::snapshot(db, QStringLiteral("Contract"), id);
                if (updateRow(db, id, r.key, fields) == 0) {
                    r.gone = true;
                    return r;
                }
                AuditTrail::recordChange(db, QStringLiteral("Contract"), id, before);
            } else {
                r.key = key;
                if (r.key < 1 || keyUsedByOther(db, r.key, 0)) r.key = nextKey(db);
                r.id = insertRow(db, r.key, fields);
                AuditTrail::recordInsert(db, QStringLiteral("Contract"), r.id);
            }
            t.commit();
            r.saved = true;
            return r;
        } catch (const DbError&) {
            // A writer that does not take the table lock may still store the number between
            // the check and the insert; the unique index refuses ours, and the next attempt
            // checks again. Any other failure goes to the caller.
            if (fields.code.isEmpty() || attempt >= kMaxAttempts || codeHolder(db, fields.code, id) == 0) throw;
        }
    }
}

}  // namespace ContractStore
