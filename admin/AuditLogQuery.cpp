#include "admin/AuditLogQuery.h"

#include "app/AuditTrail.h"
#include "platform/db/DateText.h"

namespace AuditLogQuery {

SqlBuilder statement(const Filter& f)
{
    SqlBuilder q(QStringLiteral("select a.F_ID, a.F_time, a.F_operName, a.F_station, case a.F_table"));
    for (const AuditTrail::AuditedTable& t : AuditTrail::auditedTables())
        q.add(QStringLiteral(" when ? then ?"), t.table, t.caption);
    q.add(QStringLiteral(" else a.F_table end as F_tableName, a.F_table, a.F_key, a.F_cltID, a.F_action, a.F_field, "));
    // A column is named as the table's stored grid names it (as the user may have renamed it).
    q.add(QStringLiteral("coalesce((select min(replace(g.F_Caption, ' ', '')) from cfg_Grid g where g.F_fieldname = "
                         "a.F_field and g.F_name = case a.F_table"));
    for (const AuditTrail::AuditedTable& t : AuditTrail::auditedTables())
        q.add(QStringLiteral(" when ? then ?"), t.table, t.layout);
    q.add(QStringLiteral(" end), a.F_field) as F_fieldCaption, a.F_oldValue, a.F_newValue from t_AuditLog a where (1=1) "));
    // A moment compares with the day's first instant on every engine: from the first
    // second of `from` to before the day after `to`.
    if (f.from) q.add(QStringLiteral("and a.F_time >= ? "), DateText::of(*f.from) + QStringLiteral(" 00:00:00"));
    if (f.to) q.add(QStringLiteral("and a.F_time < ? "), DateText::of(f.to->addDays(1)) + QStringLiteral(" 00:00:00"));
    if (!f.operatorName.trimmed().isEmpty()) q.add(QStringLiteral("and a.F_operName = ? "), f.operatorName.trimmed());
    if (!f.table.isEmpty()) q.add(QStringLiteral("and a.F_table = ? "), f.table);
    const QString text = f.text.trimmed();
    if (!text.isEmpty()) {
        q.add(SqlBuilder::likeContains(QStringLiteral("and (coalesce(a.F_field,'')"), text));
        q.add(SqlBuilder::likeContains(QStringLiteral("or coalesce(a.F_oldValue,'')"), text));
        q.add(SqlBuilder::likeContains(QStringLiteral("or coalesce(a.F_newValue,'')"), text));
        // A typed number is also the key of the row or of its contract.
        bool number = false;
        const qint64 key = text.toLongLong(&number);
        if (number) q.add(QStringLiteral("or a.F_key = ? or a.F_cltID = ? "), key, key);
        q.add(QStringLiteral(") "));
    }
    q.add(QStringLiteral("order by a.F_ID desc"));
    return q;
}

SqlBuilder operators()
{
    return SqlBuilder(QStringLiteral("select distinct F_operName from t_AuditLog order by F_operName"));
}

}  // namespace AuditLogQuery
