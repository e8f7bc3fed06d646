/*
 * Describes and builds the contract statistics chart query. A fixed list description supplies the
 * date and radio filters, and statement() groups the contracts by one chosen column. Its where
 * conditions come from StatListQuery::conditions, so the chart filters exactly as the detail lists
 * do.
 */
#include "stats/ChartQuery.h"

#include "stats/StatListQuery.h"

namespace ChartQuery {

namespace {

// Scope Contract because the chart statement reads contract without an alias; the choice columns
// likewise carry no "c." prefix.
StatListKind makeKind()
{
    StatListKind k;
    k.caption = QStringLiteral("合同统计分析图表");
    k.scope = StatScope::Contract;
    k.dateColumn = QStringLiteral("F_date");
    k.dateLabel = QStringLiteral("日    期：自");
    k.choices = {{QStringLiteral("RadioGroup1"), StatChoice::Direction, QStringLiteral("F_SFflag"),
                  {QStringLiteral("全  部"), QStringLiteral("收  款"), QStringLiteral("付  款")}},
                 {QStringLiteral("RadioGroup2"), StatChoice::Archive, QStringLiteral("F_GDflag"),
                  {QStringLiteral("全部"), QStringLiteral("未归档"), QStringLiteral("已归档")}}};
    k.reportName = QStringLiteral("frStatFx");
    return k;
}

// The return after the switch only answers a value outside the four enumerators.
QString groupColumn(Grouping grouping)
{
    switch (grouping) {
    case Grouping::Type: return QStringLiteral("F_type");
    case Grouping::Salesman: return QStringLiteral("F_empname");
    case Grouping::Department: return QStringLiteral("F_dept");
    case Grouping::Status: return QStringLiteral("F_status");
    }
    return QStringLiteral("F_type");
}

}  // namespace

QStringList captions()
{
    return {QStringLiteral("合同类型"), QStringLiteral("业 务 员"), QStringLiteral("部    门"), QStringLiteral("合同状态")};
}

const StatListKind& kind()
{
    // Built on the first call and shared by every later caller, so the returned reference stays
    // valid for the rest of the program.
    static const StatListKind k = makeKind();
    return k;
}

SqlBuilder statement(Grouping grouping, const StatListFilter& filter)
{
    // A group value left empty and one never set are the same empty group. Ordered by
    // the group value, so that a pie keeps its slices where they were when drawn again.
    const QString group = QStringLiteral("coalesce(") + groupColumn(grouping) + QStringLiteral(",'')");
    // The where (1=1) lets every condition that follows begin with "and".
    SqlBuilder q(QStringLiteral("select ") + group +
                 QStringLiteral(" as F_name,count(*) as F_num,sum(F_totalprice) as F_totalprice from contract "
                                "where (1=1) "));
    q.add(StatListQuery::conditions(kind(), filter));
    q.add(QStringLiteral("group by ") + group + QStringLiteral(" order by ") + group);
    return q;
}

}  // namespace ChartQuery
