#include "admin/AuditLogQuery.h"

#include "app/AuditTrail.h"
#include "platform/db/DateText.h"

namespace AuditLogQuery {

SqlBuilder statement(const Filter& f)
{
    SqlBuilder q(QStringLiteral("select F_ID, F_time, F_operName, F_station, case F_table"));
    for (const auto& [table, caption] : AuditTrail::auditedTables()) q.add(QStringLiteral(" when ? then ?"), table, caption);
    q.add(QStringLiteral(" else F_table end as F_tableName, F_table, F_key, F_cltID, F_action, F_field, F_oldValue, "
                         "F_newValue from t_AuditLog where (1=1) "));
    // A moment compares with the day's first instant on every engine: from the first
    // second of `from` to before the day after `to`.
    if (f.from) q.add(QStringLiteral("and F_time >= ? "), DateText::of(*f.from) + QStringLiteral(" 00:00:00"));
    if (f.to) q.add(QStringLiteral("and F_time < ? "), DateText::of(f.to->addDays(1)) + QStringLiteral(" 00:00:00"));
    if (!f.operatorName.trimmed().isEmpty()) q.add(QStringLiteral("and F_operName = ? "), f.operatorName.trimmed());
    if (!f.table.isEmpty()) q.add(QStringLiteral("and F_table = ? "), f.table);
    const QString text = f.text.trimmed();
    if (!text.isEmpty()) {
        q.add(SqlBuilder::likeContains(QStringLiteral("and (coalesce(F_field,'')"), text));
        q.add(SqlBuilder::likeContains(QStringLiteral("or coalesce(F_oldValue,'')"), text));
        q.add(SqlBuilder::likeContains(QStringLiteral("or coalesce(F_newValue,'')"), text));
        // A typed number is also the key of the row or of its contract.
        bool number = false;
        const qint64 key = text.toLongLong(&number);
        if (number) q.add(QStringLiteral("or F_key = ? or F_cltID = ? "), key, key);
        q.add(QStringLiteral(") "));
    }
    q.add(QStringLiteral("order by F_ID desc"));
    return q;
}

SqlBuilder operators()
{
    return SqlBuilder(QStringLiteral("select distinct F_operName from t_AuditLog order by F_operName"));
}

}  // namespace AuditLogQuery
