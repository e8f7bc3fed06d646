#include "records/RecordKind.h"

#include "app/DataScope.h"
#include "app/PubUnit.h"
#include "platform/db/DateText.h"

namespace RecordListQuery {

SqlBuilder listStatement(const RecordKind& kind, const RecordListFilter& filter)
{
    SqlBuilder q(kind.baseSelect);
    // Records whose contract is gone have no salesperson or department: a limited
    // operator does not see them, an operator of scope 0 does.
    q.add(DataScopeSql::filter(true));
    if (filter.from) q.add(QStringLiteral("and ") + kind.dateColumn + QStringLiteral(" >= ? "), DateText::of(*filter.from));
    if (filter.to) q.add(QStringLiteral("and ") + kind.dateColumn + QStringLiteral(" <= ? "), DateText::of(*filter.to));
    if (filter.searchField >= 0 && filter.searchField < kind.searchFields.size()) {
        const QString column = kind.searchFields.at(filter.searchField).column;
        if (!column.isEmpty())
            q.add(QStringLiteral("and coalesce(") + column + QStringLiteral(",'') like ? "),
                  QLatin1Char('%') + filter.searchText.trimmed() + QLatin1Char('%'));
    }
    if (filter.value && filter.valueKind >= 0 && filter.valueKind < kind.valueKinds.size()) {
        const QString column = kind.valueKinds.at(filter.valueKind).filterColumn;
        if (!column.isEmpty()) q.add(QStringLiteral("and coalesce(") + column + QStringLiteral(",'') = ? "), *filter.value);
    }
    q.add(kind.orderBy);
    return q;
}

SqlBuilder valueListStatement(const RecordValueKind& kind)
{
    if (kind.codeType.isEmpty()) return SqlBuilder(QStringLiteral("select F_name from t_code where (1<>1)"));
    SqlBuilder q(QStringLiteral("select F_name from t_code where (F_name <> '') and F_type = ? "), kind.codeType);
    if (kind.ownDepartments && DataScope == 2)
        q.addIn(QStringLiteral("and ("), QStringLiteral("F_name"), DataScopeSql::deptNames(DeptList), QStringLiteral(") "));
    q.add(QStringLiteral("order by F_ID"));
    return q;
}

}  // namespace RecordListQuery
