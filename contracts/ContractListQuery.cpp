/*
 * Turns the main window's filter choices into SqlBuilder statements for the contract list, the
 * per-category counts of the category tree and the value list, and sums those counts up the
 * category paths. listStatement and categoryCountStatement share the direction and archive
 * conditions through addDirectionAndArchive, so a node's total covers the same contracts the list
 * shows before its search and value filters. Column names come from small switch tables keyed by
 * the header's enums.
 */
#include "contracts/ContractListQuery.h"

#include "app/DataScope.h"
#include "app/PubUnit.h"

namespace ContractListQuery {

QStringList searchFieldCaptions()
{
    return {QStringLiteral("合同编号"), QStringLiteral("合同名称"), QStringLiteral("甲方单位"),
            QStringLiteral("乙方单位"), QStringLiteral("主要内容"), QStringLiteral("异常描述")};
}

QStringList valueKindCaptions()
{
    return {QStringLiteral("合同状态"), QStringLiteral("业 务 员"), QStringLiteral("部    门")};
}

// A kind outside the caption list falls to QList::value's default, an empty caption.
QString valueKindTitle(ValueKind kind)
{
    return valueKindCaptions().value(static_cast<int>(kind));
}

namespace {

// None yields an empty name, which listStatement takes as no search condition.
QString searchColumn(SearchField field)
{
    switch (field) {
    case SearchField::Code: return QStringLiteral("f_code");
    case SearchField::Name: return QStringLiteral("f_name");
    case SearchField::Client1: return QStringLiteral("f_client1");
    case SearchField::Client2: return QStringLiteral("f_client2");
    case SearchField::Memo1: return QStringLiteral("F_memo1");
    case SearchField::Memo2: return QStringLiteral("F_memo2");
    case SearchField::None: break;
    }
    return {};
}

QString valueColumn(ValueKind kind)
{
    switch (kind) {
    case ValueKind::Status: return QStringLiteral("F_status");
    case ValueKind::Salesperson: return QStringLiteral("F_empName");
    case ValueKind::Department: return QStringLiteral("F_dept");
    }
    return {};
}

// The t_code F_type under which each kind's values are stored; valueListStatement binds it as the
// first parameter.
QString codeListType(ValueKind kind)
{
    switch (kind) {
    case ValueKind::Status: return QStringLiteral("status");
    case ValueKind::Salesperson: return QStringLiteral("empName");
    case ValueKind::Department: return QStringLiteral("dept");
    }
    return {};
}

// F_SFflag 1 is receivable and -1 payable. A null flag reads as 0, so it matches neither direction
// and shows only under All. Unless archived contracts are included, only rows whose F_GDflag is 0
// or null remain.
void addDirectionAndArchive(SqlBuilder& q, const Filter& filter)
{
    if (filter.direction == Direction::Receivable) q.add(QStringLiteral("and coalesce(F_SFflag,0) = 1 "));
    else if (filter.direction == Direction::Payable) q.add(QStringLiteral("and coalesce(F_SFflag,0) = -1 "));

    if (!filter.includeArchived) q.add(QStringLiteral("and coalesce(F_GDflag,0) = 0 "));
}

}  // namespace

SqlBuilder listStatement(const Filter& filter)
{
    SqlBuilder q = DataScopeSql::mainListStart();

    const QString column = searchColumn(filter.searchField);
    if (!column.isEmpty())
        q.add(SqlBuilder::likeContains(QStringLiteral("and coalesce(") + column + QStringLiteral(",'')"),
                                       filter.searchText.trimmed()));

    // A bare prefix would take category 工程队 in with 工程: the category itself, or a
    // path going on below it.
    if (!filter.categoryPath.isEmpty())
        q.add(QStringLiteral("and "))
            .add(SqlBuilder::pathOrBelow(QStringLiteral("coalesce(f_type,'')"), filter.categoryPath, u'\\'));

    addDirectionAndArchive(q, filter);

    // A set value is compared exactly with the kind's column, and a null column is read as an
    // empty text.
    if (filter.value)
        q.add(QStringLiteral("and coalesce(") + valueColumn(filter.valueKind) + QStringLiteral(",'') = ? "),
              *filter.value);

    q.add(QStringLiteral(" order by F_date"));
    return q;
}

SqlBuilder categoryCountStatement(const Filter& filter)
{
    // Grouped by the bare column, so that the engine reads its index in order; an unset
    // category (null) comes back as its own row and counts in the root alone, as "" does.
    SqlBuilder q(QStringLiteral("select F_type,count(*) as F_count from Contract where (1=1) "));
    q.add(DataScopeSql::filter(false));
    addDirectionAndArchive(q, filter);
    q.add(QStringLiteral("group by F_type"));
    return q;
}

QString categoryKey(const QString& path)
{
    return path.toCaseFolded();
}

// Each count goes to the root, and a type under the root also adds it to every prefix that ends
// before a later backslash and to its full path. For example, type "\\Work\Site" with 3 adds 3 to
// "\\", "\\work" and "\\work\site". A null, empty or bare "\\" type, or one not starting with the
// root, adds only to the root.
QHash<QString, qint64> categoryTotals(const QList<QPair<QString, qint64>>& countsByType)
{
    const QString root = QStringLiteral("\\\\");
    QHash<QString, qint64> totals;
    for (const auto& [type, count] : countsByType) {
        totals[root] += count;
        if (!type.startsWith(root) || type.size() == root.size()) continue;
        // Every node on the way down the path: "\\A", "\\A\B", ...
        const QString key = categoryKey(type);
        // The search starts past the root's two backslashes, so the first cut falls at the end of
        // the first segment.
        for (qsizetype at = key.indexOf(QLatin1Char('\\'), root.size()); at >= 0;
             at = key.indexOf(QLatin1Char('\\'), at + 1))
            totals[key.left(at)] += count;
        totals[key] += count;
    }
    return totals;
}

SqlBuilder valueListStatement(ValueKind kind)
{
    SqlBuilder q(QStringLiteral("select F_name from t_code where (F_name <> '') and F_type = ? "), codeListType(kind));
    // With DataScope 2, the department list keeps only the names DataScopeSql::deptNames gives for
    // DeptList.
    if (kind == ValueKind::Department && DataScope == 2)
        q.addIn(QStringLiteral("and ("), QStringLiteral("F_name"), DataScopeSql::deptNames(DeptList),
                QStringLiteral(") "));
    q.add(QStringLiteral("order by F_ID"));
    return q;
}

}  // namespace ContractListQuery
