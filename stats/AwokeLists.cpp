/*
 * Defines the reminder centre's six lists as fixed data and builds their SQL. Each list pairs a
 * source (money lines, contract end dates, dated reminders) with a direction: odd numbers are the
 * receivable side (F_SFflag 1), even numbers the payable side (-1). list() hands out entries of
 * one shared table, and statement() selects the fields the default columns name, plus F_recID and
 * f_num, limited to the direction and a half-open date range. dueOn runs the statements for a
 * single day and counts their rows for the tray notice.
 */
#include "stats/AwokeLists.h"

#include "platform/db/Database.h"
#include "platform/db/DateText.h"
#include "platform/db/SqlDialect.h"

#include <QSqlQuery>
#include <QtGlobal>
#include <array>

namespace AwokeLists {

namespace {

// Display format for money columns, grouped with two decimals.
const QString kMoney = QStringLiteral(",0.00");

GridColumn column(const char* field, const char* title, int width, GridAlign align = GridAlign::Left,
                  const QString& format = {})
{
    return GridColumn(QString::fromUtf8(field), QString::fromUtf8(title), width, align, format);
}

GridColumn date(const char* field, const char* title) { return column(field, title, 86, GridAlign::Center); }
// The field name matches the "as f_num" alias of every statement.
GridColumn days() { return column("f_num", "天数", 50, GridAlign::Center); }

// The parties' columns of a side: the receivable side names the first party, the payable
// side the second.
GridColumn party(int direction)
{
    // Any direction other than 1 is treated as the payable side.
    return direction == 1 ? column("F_client1", "甲方单位", 160) : column("F_client2", "乙方单位", 160);
}
GridColumn manager(int direction) { return column(direction == 1 ? "F_FZR1" : "F_FZR2", "负责人", 60); }

// The number names the stored layout: money(1, 1) uses "awokegl1".
List money(int number, int direction)
{
    const bool in = direction == 1;
    List l{number, Source::Money, direction, in ? QStringLiteral("应收款提醒列表") : QStringLiteral("应付款提醒列表"),
           QStringLiteral("awokegl%1").arg(number), QStringLiteral("F_YSdate"), {}};
    l.columns = {column("F_code", "合同编号", 150),
                 column("F_Name", "合同名称", 180),
                 party(direction),
                 manager(direction),
                 column("F_OLDcode", "原始单号", 90),
                 column("F_YSprice", in ? "应收金额" : "应付金额", 100, GridAlign::Right, kMoney),
                 date("F_YSdate", in ? "应收日期" : "应付日期"),
                 column("F_KPprice", "开票金额", 100, GridAlign::Right, kMoney),
                 column("F_memo1", "备注", 200),
                 days()};
    return l;
}

List ending(int number, int direction)
{
    List l{number, Source::ContractEnd, direction,
           direction == 1 ? QStringLiteral("客户合同到期提醒列表") : QStringLiteral("供应商合同到期提醒列表"),
           QStringLiteral("awokegl%1").arg(number), QStringLiteral("F_endDate"), {}};
    l.columns = {column("F_code", "合同编号", 150),
                 column("F_Name", "合同名称", 180),
                 column("F_type", "合同类型", 120),
                 column("F_empName", "经手人", 60),
                 date("F_date", "签订日期"),
                 column("F_totalprice", "合同金额", 100, GridAlign::Right, kMoney),
                 column("F_priceUnit", "币种", 50, GridAlign::Center),
                 date("F_beginDate", "合同开始日期"),
                 date("F_endDate", "合同截止日期"),
                 column("F_dept", "部门", 80),
                 column("F_memo1", "合同主要内容", 200),
                 party(direction),
                 manager(direction),
                 column("F_status", "合同状态", 70),
                 days()};
    return l;
}

List reminders(int number, int direction)
{
    List l{number, Source::Reminder, direction,
           direction == 1 ? QStringLiteral("客户合同事务列表") : QStringLiteral("供应商合同事务列表"),
           QStringLiteral("awokegl%1").arg(number), QStringLiteral("F_awokeDate"), {}};
    l.columns = {column("F_code", "合同编号", 150),
                 column("F_name", "合同名称", 180),
                 party(direction),
                 manager(direction),
                 date("F_awokeDate", "提醒日期"),
                 column("F_awokeTime", "提醒时间", 70, GridAlign::Center),
                 column("F_caption", "业务主题", 160),
                 column("F_memo1", "备注", 200),
                 days()};
    return l;
}

// Built once on first use; the array index is the list number minus one.
const std::array<List, kCount>& lists()
{
    static const std::array<List, kCount> all = {money(1, 1),  money(2, -1),     ending(3, 1),
                                                 ending(4, -1), reminders(5, 1), reminders(6, -1)};
    return all;
}

// The contract's own columns a list of a side reads.
QString sideColumns(int direction, const char* nameColumn)
{
    // Example: direction -1 with "F_Name" gives
    // "c.F_ID,c.F_cltID,c.F_code,c.F_Name,c.F_client2,c.F_FZR2". The name column is passed in
    // because money lists read F_Name and reminders F_name, matching their grid columns.
    const int party = direction == 1 ? 1 : 2;
    return QStringLiteral("c.F_ID,c.F_cltID,c.F_code,c.%1,c.F_client%2,c.F_FZR%2")
        .arg(QString::fromUtf8(nameColumn))
        .arg(party);
}

}  // namespace

const List& list(int number)
{
    // An out-of-range number asserts in debug builds; otherwise it is clamped, so 0 reads list 1
    // and 9 reads list 6.
    Q_ASSERT(number >= 1 && number <= kCount);
    return lists().at(std::size_t(qBound(1, number, kCount) - 1));
}

// Lists 1 and 2 give tab 0, lists 3 and 4 tab 1, lists 5 and 6 tab 2.
int tabOf(int number) { return (number - 1) / 2; }

QString tabCaption(int tab)
{
    switch (tab) {
    case 0: return QStringLiteral("合同收(付)款提醒");
    case 1: return QStringLiteral("合同截止日提醒  ");
    default: return QStringLiteral("合同业务提醒    ");
    }
}

QString reportName(int tab)
{
    // Tab 0 has no suffix, tabs 1 and 2 take their number.
    return tab == 0 ? QStringLiteral("frAwokeFx") : QStringLiteral("frAwokeFx%1").arg(tab);
}

int boundedDays(int days) { return qBound(kMinDays, days, kMaxDays); }

SqlBuilder statement(const SqlDialect& dialect, int number, int days, const QDate& today)
{
    const List& l = list(number);
    const QDate first = today;
    // The day after the last one, excluded: a date stored with a time of day on the last
    // day is still listed.
    const QDate after = today.addDays(qBound(0, days, kMaxDays) + 1);
    SqlBuilder q;
    switch (l.source) {
    case Source::Money:
        q.add(QStringLiteral("select SK.F_ID as F_recID,SK.F_OLDcode,SK.F_YSprice,SK.F_YSdate,SK.F_KPprice,SK.F_memo1, ") +
              sideColumns(l.direction, "F_Name") + QStringLiteral(", "));
        q.add(dialect.daysFromToday(QStringLiteral("SK.F_YSdate"), today));
        // Money lines are listed only when their F_SKdate is not after kShownFrom, so a line with
        // a received date in the shown range drops out. Values bind in the order direction,
        // kShownFrom, first, after; the trailing ID keeps the order of rows on the same date and
        // code fixed.
        q.add(QStringLiteral(" as f_num from t_SKrec as SK join Contract as c on SK.F_cltID = c.F_cltID "
                             "where c.F_SFflag = ? and SK.F_SKdate <= ? and SK.F_YSdate >= ? and SK.F_YSdate < ? "
                             "order by SK.F_YSdate,c.F_code,SK.F_ID"),
              l.direction, DateText::kShownFrom, first, after);
        break;
    case Source::ContractEnd:
        // F_ID is selected twice: as F_recID for the calendar uid and as F_ID for locating the
        // contract.
        q.add(QStringLiteral("select c.F_ID as F_recID,c.F_ID,c.F_cltID,c.F_code,c.F_Name,c.F_type,c.F_empName,c.F_date, "
                             "c.F_totalprice,c.F_priceUnit,c.F_beginDate,c.F_endDate,c.F_dept,c.F_memo1, "
                             "c.F_client%1,c.F_FZR%1,c.F_status, ")
                  .arg(l.direction == 1 ? 1 : 2));
        q.add(dialect.daysFromToday(QStringLiteral("c.F_endDate"), today));
        q.add(QStringLiteral(" as f_num from Contract as c "
                             "where c.F_SFflag = ? and c.F_endDate >= ? and c.F_endDate < ? "
                             "order by c.F_endDate,c.F_code,c.F_ID"),
              l.direction, first, after);
        break;
    case Source::Reminder:
        // Reminder rows also carry F_editDate and F_operName, which no default column shows.
        q.add(QStringLiteral("select t.F_ID as F_recID, ") + sideColumns(l.direction, "F_name") +
              QStringLiteral(", t.F_awokeDate,t.F_awokeTime,t.F_caption,t.F_memo1,t.F_editDate,t.F_operName, "));
        q.add(dialect.daysFromToday(QStringLiteral("t.F_awokeDate"), today));
        q.add(QStringLiteral(" as f_num from t_TXrec as t join Contract as c on t.F_cltID = c.F_cltID "
                             "where c.F_SFflag = ? and t.F_awokeDate >= ? and t.F_awokeDate < ? "
                             "order by t.F_awokeDate,t.F_awokeTime,c.F_code,t.F_ID"),
              l.direction, first, after);
        break;
    }
    return q;
}

DueCounts dueOn(Database& db, const QDate& day)
{
    // Counts by stepping through the result; a days value of 0 limits each list to the single day.
    const auto rows = [&db, &day](int number) {
        QSqlQuery q = db.exec(statement(db.dialect(), number, 0, day));
        int n = 0;
        while (q.next()) ++n;
        return n;
    };
    DueCounts c;
    c.receivables = rows(1);
    c.payables = rows(2);
    // Contracts and reminders add up both sides, while money keeps receivables and payables apart.
    c.contracts = rows(3) + rows(4);
    c.reminders = rows(5) + rows(6);
    return c;
}

QString dueText(const DueCounts& counts)
{
    return QStringLiteral("今日到期：应收款 %1 笔，应付款 %2 笔，到期合同 %3 份，事务提醒 %4 条")
        .arg(counts.receivables)
        .arg(counts.payables)
        .arg(counts.contracts)
        .arg(counts.reminders);
}

}  // namespace AwokeLists
