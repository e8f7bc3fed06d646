/*
 * Turns a statistics list description and the filters as they stand into one SQL statement with
 * bound values. listStatement dispatches: the ageing list and the receipt summaries wrap
 * conditions() in their own statements. Every other list is baseSelect, then whereClause, then
 * conditions(), then orderBy. Each condition piece begins with "and", so it must follow a where
 * clause ending in (1=1) or the change list's period.
 */
#include "stats/StatListQuery.h"

#include "stats/AgeingQuery.h"
#include "stats/ReceiptSummary.h"
#include "app/DataScope.h"
#include "app/PubUnit.h"
#include "platform/db/DateText.h"

namespace StatListQuery {

namespace {

void addScope(SqlBuilder& q, StatScope scope)
{
    switch (scope) {
    case StatScope::Contract: q.add(DataScopeSql::filter(false)); return;
    case StatScope::ContractAlias: q.add(DataScopeSql::filter(true)); return;
    // For ContractKey, DataScope 1 keeps records whose contract's F_empName is OperName, and 2
    // those whose contract's F_dept is among DeptList's names; any other value adds nothing.
    case StatScope::ContractKey:
        // The record table has no salesperson or department of its own.
        if (DataScope == 1)
            q.add(QStringLiteral("and (F_cltID in (select F_cltID from contract where (coalesce(F_empName,'') = ?)) ) "),
                  OperName);
        else if (DataScope == 2)
            q.addIn(QStringLiteral("and (F_cltID in (select F_cltID from contract where ("),
                    QStringLiteral("coalesce(F_dept,'')"), DataScopeSql::deptNames(DeptList), QStringLiteral(")) ) "));
        return;
    }
}

void addText(SqlBuilder& q, const StatTextFilter& f, const StatListFilter& filter)
{
    const QString typed = filter.texts.value(f.control);
    const QString text = typed.trimmed();
    // Nothing is added when the trimmed text is empty; coalesce lets a null column be compared as
    // ''.
    if (text.isEmpty()) return;
    const QString before = QStringLiteral("and coalesce(") + f.column + QStringLiteral(",'')");
    switch (f.match) {
    case StatMatch::ContainsAsTyped: q.add(SqlBuilder::likeContains(before, typed)); return;
    case StatMatch::Contains: q.add(SqlBuilder::likeContains(before, text)); return;
    case StatMatch::StartsWith: q.add(SqlBuilder::likeStartsWith(before, text)); return;
    case StatMatch::Category:
        // A prefix would take 工程队 in with 工程: a picked category is itself or a path
        // going on below it. A typed beginning of a path stays a prefix.
        if (text == filter.pickedType.trimmed()) {
            q.add(QStringLiteral("and "));
            q.add(SqlBuilder::pathOrBelow(QStringLiteral("coalesce(") + f.column + QStringLiteral(",'')"), text,
                                          QLatin1Char('\\')));
        } else {
            q.add(SqlBuilder::likeStartsWith(before, text));
        }
        return;
    }
}

void addChoice(SqlBuilder& q, const StatChoiceFilter& f, const StatListFilter& filter)
{
    const int item = filter.choices.value(f.control, 0);
    // Item 0 (全部), a missing entry, a View group and any index above 2 add nothing. Direction maps
    // item 1 to 1 and item 2 to -1; Archive maps item 1 to 0 and item 2 to 1. With
    // coalesce(...,0), a null archive flag counts as not archived.
    if (f.kind == StatChoice::View || (item != 1 && item != 2)) return;
    const bool second = item == 1;
    const char* value = f.kind == StatChoice::Direction ? (second ? "1" : "-1") : (second ? "0" : "1");
    q.add(QStringLiteral("and coalesce(") + f.column + QStringLiteral(",0) = ") + QLatin1String(value) +
          QLatin1Char(' '));
}

void addRange(SqlBuilder& q, const QString& column, const std::optional<QDate>& from, const std::optional<QDate>& to)
{
    if (column.isEmpty()) return;
    // Both ends are inclusive; an empty column, as for a list without approval dates, adds
    // nothing.
    if (from) q.add(QStringLiteral("and ") + column + QStringLiteral(" >= ? "), DateText::of(*from));
    if (to) q.add(QStringLiteral("and ") + column + QStringLiteral(" <= ? "), DateText::of(*to));
}

// The where clause the conditions follow: the change list's period, or none.
SqlBuilder whereClause(const StatListKind& kind, const StatListFilter& filter)
{
    if (!kind.yearPeriod) return SqlBuilder(QStringLiteral("where (1=1) "));
    QString from, to;
    // Example: year 2024 gives 2024-01-01 to 2024-12-31. Without a year, each unticked end becomes
    // an open constant, and a null date column fails both comparisons.
    if (filter.year) {
        from = QStringLiteral("%1-01-01").arg(*filter.year, 4, 10, QLatin1Char('0'));
        to = QStringLiteral("%1-12-31").arg(*filter.year, 4, 10, QLatin1Char('0'));
    } else {
        from = filter.from ? DateText::of(*filter.from) : DateText::kOpenLower;
        to = filter.to ? DateText::of(*filter.to) : DateText::kOpenUpper;
    }
    return SqlBuilder(QStringLiteral("where (") + kind.dateColumn + QStringLiteral(" >= ? and ") + kind.dateColumn +
                          QStringLiteral(" <= ?) "),
                      from, to);
}

SqlBuilder ageingStatement(const StatListKind& kind, const StatListFilter& filter)
{
    AgeingQuery::View view = AgeingQuery::View::PerContract;
    for (const StatChoiceFilter& f : kind.choices)
        if (f.kind == StatChoice::View && filter.choices.value(f.control, 0) == 1) view = AgeingQuery::View::PerClient;
    const QDate today = filter.today.isValid() ? filter.today : QDate::currentDate();
    return AgeingQuery::statement(view, conditions(kind, filter), today);
}

}  // namespace

QString periodTitle(const StatListFilter& filter)
{
    const QString format = QStringLiteral("yyyy年MM月dd日");
    QString start, end;
    // Example: year 2024 gives 自 2024年01月01日 至 2024年12月31日; unticked ends read 启用系统 and 当前日期.
    if (filter.year) {
        start = QDate(*filter.year, 1, 1).toString(format);
        end = QDate(*filter.year, 12, 31).toString(format);
    } else {
        start = filter.from ? filter.from->toString(format) : QStringLiteral("启用系统");
        end = filter.to ? filter.to->toString(format) : QStringLiteral("当前日期");
    }
    return QStringLiteral("日    期：自 ") + start + QStringLiteral(" 至 ") + end;
}

SqlBuilder conditions(const StatListKind& kind, const StatListFilter& filter)
{
    SqlBuilder q;
    addScope(q, kind.scope);
    // The change list's period is in whereClause, not here, so its dates are not added twice.
    if (!kind.yearPeriod) addRange(q, kind.dateColumn, filter.from, filter.to);
    addRange(q, kind.approvalDateColumn, filter.approvedFrom, filter.approvedTo);
    for (const StatTextFilter& f : kind.texts) addText(q, f, filter);
    for (const StatChoiceFilter& f : kind.choices) addChoice(q, f, filter);
    return q;
}

SqlBuilder listStatement(const StatListKind& kind, const StatListFilter& filter)
{
    if (kind.summary == StatSummary::Ageing) return ageingStatement(kind, filter);
    if (kind.summary != StatSummary::None) return ReceiptSummary::statement(kind.summary, conditions(kind, filter));
    SqlBuilder q(kind.baseSelect);
    q.add(whereClause(kind, filter));
    q.add(conditions(kind, filter));
    q.add(kind.orderBy);
    return q;
}

}  // namespace StatListQuery
