#pragma once

#include "app/grid/GridColumn.h"
#include "platform/db/SqlBuilder.h"

#include <QDate>
#include <QList>
#include <QString>

class Database;
class SqlDialect;

// The six lists of the reminder centre, as data, and their statements. Three tabs (money
// falling due, contracts ending, dated reminders), each with the receivable list above
// and the payable list below. Lists are numbered 1..6 as the centre shows them.
//
// "Today" is the workstation's date, bound as a value, so that a server in another time
// zone lists what the person at the desk expects. Each list limits its date column by a
// range (from today to the day after the last day, exclusive), which an index serves and
// which takes in a date stored with a time of day; f_num, the whole days from today to
// the row's date, is computed only for the rows listed.
namespace AwokeLists {

inline constexpr int kCount = 6;
inline constexpr int kMinDays = 1;
inline constexpr int kMaxDays = 31;

enum class Source { Money, ContractEnd, Reminder };

struct List {
    int number = 0;              // 1..6
    Source source = Source::Money;
    int direction = 1;           // F_SFflag of the contracts listed
    QString caption;             // "应收款提醒列表"
    QString layoutName;          // stored grid layout "awokegl1"..
    QString dateField;           // the field of the row's date ("F_YSdate")
    QList<GridColumn> columns;   // default columns, replaced by the stored layout
};

// 1..6; the tab of a list is (number - 1) / 2.
const List& list(int number);
int tabOf(int number);
// The tab captions as shown, blanks included.
QString tabCaption(int tab);
// The template printed for a tab: frAwokeFx, frAwokeFx1, frAwokeFx2.
QString reportName(int tab);

// A day count as the spin boxes hold it: brought into 1..31.
int boundedDays(int days);

// The statement of a list for the next `days` days from `today`, both included (0: today
// only; more than 31 counts as 31). Rows
// carry the contract's F_ID (to locate it), F_recID (the money line's or reminder's own
// key; the contract's for the ending lists) and f_num.
SqlBuilder statement(const SqlDialect& dialect, int number, int days, const QDate& today);

// What falls due on a day: money lines to receive and to pay, contracts ending, reminders.
struct DueCounts {
    int receivables = 0;
    int payables = 0;
    int contracts = 0;
    int reminders = 0;
    bool any() const { return receivables + payables + contracts + reminders > 0; }
};
// Throws DbError.
DueCounts dueOn(Database& db, const QDate& day);
// "今日到期：应收款 2 笔，应付款 0 笔，到期合同 1 份，事务提醒 3 条".
QString dueText(const DueCounts& counts);

}  // namespace AwokeLists
