/*
 * Writes operators to OperList and their grants to OperLimit, and brings typed department lists
 * into stored form. SaveOperator hashes the password and checks text widths before opening the
 * transaction. It then updates or inserts the row and rewrites every grant under the operator name
 * before committing. StoreOperPass changes only the password column, in a single statement.
 */
#include "access/OperatorStore.h"

#include "access/PasswordHash.h"
#include "app/DataScope.h"
#include "platform/db/Database.h"
#include "platform/db/TextWidths.h"

qint64 SaveOperator(Database& db, const OperatorRecord& op, qint64 editId)
{
    // Hash before the transaction: it takes a while and must not hold the write lock.
    const QString hash = op.keepPassword ? QString() : HashOperPass(op.password);
    // Departments are kept only for scope 2; for other scopes F_dept is written empty.
    const QString dept = op.scope == 2 ? NormalizeDeptList(op.dept) : QString();
    TextWidths::check(QStringLiteral("OperList"), {{"F_Name", op.name}, {"F_dept", dept}});

    Transaction tx(db);
    qint64 id = editId;
    if (editId > 0) {
        SqlBuilder update(QStringLiteral("Update OperList Set F_Name = ?"), op.name);
        // With keepPassword set, the column is left out of the SET list, so the stored hash is
        // untouched.
        if (!op.keepPassword) update.add(QStringLiteral(",F_Password = ?"), hash);
        update.add(QStringLiteral(", F_mem = ?,F_Flag = ?,F_xtFlag = ?,F_SHflag = ?, F_dept = ? Where F_ID = ?"), op.mem,
                   op.disabled, op.scope, op.canApprove, dept, editId);
        db.execute(update);
    } else {
        id = db.insert(SqlBuilder(QStringLiteral("Insert into OperList(F_Name,F_password,F_mem,F_flag,F_xtFlag, F_SHflag,F_dept) "
                                                 "Values(?,?,?,?,?,?,?) "),
                                  op.name, hash, op.mem, op.disabled, op.scope, op.canApprove, dept));
    }
    // Grants are keyed by name, not F_ID. Deleting them all and inserting the ticked ones replaces
    // the whole set, and an empty rights list leaves none.
    db.execute(SqlBuilder(QStringLiteral("delete from OperLimit where F_OperName = ? "), op.name));
    for (const QString& right : op.rights)
        db.execute(SqlBuilder(QStringLiteral("insert into OperLimit(F_OperName,F_lmtName)Values(?,?)"), op.name, right));
    tx.commit();
    return id;
}

void StoreOperPass(Database& db, qint64 id, const QString& plain)
{
    db.execute(SqlBuilder(QStringLiteral("update OperList set F_PassWord = ? where F_ID = ?"), HashOperPass(plain), id));
}

QString NormalizeDeptList(const QString& text)
{
    QString list = text.trimmed();
    // Typed lists are often separated the Chinese way.
    list.replace(QChar(u'，'), QLatin1Char(',')).replace(QChar(u'、'), QLatin1Char(','));
    return DataScopeSql::deptListOf(DataScopeSql::deptNames(list));
}
