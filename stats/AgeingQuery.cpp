/*
 * Builds the receivable and payable ageing statement. Each open money line (amount due minus
 * amount received, above zero) is joined to its contract, and its open amount is summed into one
 * of five columns by how far its due date lies before today, with the total in F_open. Today and
 * the 30, 60 and 90 day edges are bound as parameters, and each bucket column adds its own pair in
 * the order of its placeholders. The caller's conditions go after the open-amount filter and
 * before the grouping, which yields one row per contract or one per client, currency and
 * direction.
 */
#include "stats/AgeingQuery.h"

#include "platform/db/DateText.h"

namespace AgeingQuery {

namespace {

// Nulls count as zero, so a line with nothing received is open for its whole due amount; the same
// text serves in the sums and in the where filter.
const QString kOpen = QStringLiteral("(coalesce(s.F_YSprice,0) - coalesce(s.F_SKprice,0))");
// F_SFflag -1 picks the second party and any other value the first; the per-client grouping
// repeats this expression, so the grouped value and the selected F_client agree.
const QString kClient = QStringLiteral("case when c.F_SFflag = -1 then c.F_client2 else c.F_client1 end");

// sum(case when due < upper and due >= lower then open else 0 end): lines overdue by
// more than the days of upper and at most the days of lower.
SqlBuilder overdueBetween(const QString& upper, const QString& lower, const QString& as)
{
    // upper is bound before lower, as the placeholders appear. With day0 and day30, a line due 10
    // days ago is below day0 and not below day30, so it counts in F_age30; a line due today is not
    // below day0 and stays out.
    return SqlBuilder(QStringLiteral(",sum(case when s.F_YSdate < ? and s.F_YSdate >= ? then ") + kOpen +
                          QStringLiteral(" else 0 end) as ") + as,
                      upper, lower);
}

}  // namespace

QStringList bucketFields()
{
    return {QStringLiteral("F_age0"), QStringLiteral("F_age30"), QStringLiteral("F_age60"), QStringLiteral("F_age90"),
            QStringLiteral("F_ageOver")};
}

QStringList bucketTitles()
{
    return {QStringLiteral("未到期"), QStringLiteral("1-30天"), QStringLiteral("31-60天"), QStringLiteral("61-90天"),
            QStringLiteral("90天以上")};
}

SqlBuilder statement(View view, const SqlBuilder& conditions, const QDate& today)
{
    const bool perContract = view == View::PerContract;
    const QString day0 = DateText::of(today);
    const QString day30 = DateText::of(today.addDays(-30));
    const QString day60 = DateText::of(today.addDays(-60));
    const QString day90 = DateText::of(today.addDays(-90));
    // A date before the shown range is an unset one: never overdue.
    const QString unset = DateText::kShownFrom;
    const QStringList fields = bucketFields();

    SqlBuilder q(perContract ? QStringLiteral("select c.F_code as F_HTcode,c.F_name as F_HTname,") + kClient +
                                   QStringLiteral(" as F_client,c.F_empName as F_EmpName,1 as F_count,")
                             : QStringLiteral("select '' as F_HTcode,'' as F_HTname,") + kClient +
                                   QStringLiteral(" as F_client,'' as F_EmpName,count(distinct c.F_cltID) as F_count,"));
    q.add(QStringLiteral("c.F_priceUnit as F_priceUnit,c.F_SFflag as F_OperFlag"));
    // The not-yet-due column takes the complement of the overdue range [unset, today): a line due
    // today or later, or dated before kShownFrom, lands here.
    q.add(QStringLiteral(",sum(case when s.F_YSdate < ? and s.F_YSdate >= ? then 0 else ") + kOpen +
              QStringLiteral(" end) as ") + fields.at(0),
          day0, unset);
    q.add(overdueBetween(day0, day30, fields.at(1)));
    q.add(overdueBetween(day30, day60, fields.at(2)));
    q.add(overdueBetween(day60, day90, fields.at(3)));
    // The lower edge of the oldest bucket is the unset date, so an unset due date is never counted
    // as over 90 days.
    q.add(overdueBetween(day90, unset, fields.at(4)));
    // The inner join drops lines without a contract, and only lines with an open amount above zero
    // are summed.
    q.add(QStringLiteral(",sum(") + kOpen + QStringLiteral(") as F_open from t_SKrec as s inner join Contract as c "
                                                          "on s.F_cltID = c.F_cltID where ") +
          kOpen + QStringLiteral(" > 0 "));
    // The conditions come before the grouping, so they narrow single lines and contracts rather
    // than finished groups.
    q.add(conditions);
    // F_cltID is part of the grouping, so two contracts sharing a code still give two rows.
    if (perContract)
        q.add(QStringLiteral("group by c.F_cltID,c.F_code,c.F_name,c.F_client1,c.F_client2,c.F_empName,c.F_priceUnit,"
                             "c.F_SFflag order by c.F_code,c.F_cltID"));
    else
        q.add(QStringLiteral("group by ") + kClient + QStringLiteral(",c.F_priceUnit,c.F_SFflag order by F_client,"
                                                                     "F_priceUnit,F_OperFlag desc"));
    return q;
}

}  // namespace AgeingQuery
