#pragma once

#include "app/grid/GridColumn.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// A statistics list as data: what it reads, how each of its filters narrows it, how it
// is shown, printed and exported. The list window and the statement builder are written
// once; each list (receipts, execution, reminders, changes, the two receipt summaries)
// is one of these.

// How the text of a filter box narrows the list. A box counts only when its trimmed
// text is not empty.
enum class StatMatch {
    ContainsAsTyped,   // the text as typed, blanks included, anywhere in the column
    Contains,          // the trimmed text anywhere in the column
    StartsWith,        // the column starts with the trimmed text
    Category,          // a picked category path: itself and every path below it; typed: starts with
};

// The kind of control a text filter is shown as.
enum class StatControl {
    Edit,           // a text box
    Combo,          // an editable drop-down of code-list values
    TypeBrowse,     // a text box whose button picks a contract type
    ClientBrowse,   // a text box whose button picks a client
};

struct StatTextFilter {
    QString control;            // object name of the box ("edtname")
    QString label;              // "合同名称："
    StatControl kind = StatControl::Edit;
    StatMatch match = StatMatch::StartsWith;
    QString column;             // the column compared ("c.F_name")
    QString codeType;           // Combo: t_code F_type of the values read when it takes the focus
    bool scopeList = false;     // Combo: filled when the window opens by the operator's data scope
    QStringList fixedItems;     // Combo: values offered without reading the code list
};

// A radio group of the filters; its first item ("全部") adds nothing.
enum class StatChoice {
    Direction,   // items: all, receivable (1), payable (-1)
    Archive,     // items: all, not archived (0), archived (1)
    View,        // items: how the rows are grouped (the ageing: per contract, per client); no condition
};

struct StatChoiceFilter {
    QString control;            // "RadioGroup1"
    StatChoice kind = StatChoice::Direction;
    QString column;             // "c.F_SFflag"
    QStringList items;          // captions, "全部" first
};

// How the operator's data scope limits the rows.
enum class StatScope {
    Contract,         // the statement reads Contract itself, unaliased
    ContractAlias,    // the contract is joined as "c"
    ContractKey,      // the record's F_cltID is one of the contracts in scope
};

// What a click on a column title does.
enum class StatTitleSort { Off, SkipMemo, All };

// The receipt summaries and the ageing list a computed result instead of the joined records.
enum class StatSummary { None, PerContract, PerParties, Ageing };

struct StatListKind {
    QString caption;            // window title
    // The select up to (not including) its where clause.
    QString baseSelect;
    StatScope scope = StatScope::ContractAlias;
    QString dateColumn;         // limited by the two ticked date pickers
    QString dateLabel;          // "款项日期："
    // The change list: its dates are "本年" (the year given) or the pickers, whose open
    // ends are the far past and far future; a record without the date is never listed.
    bool yearPeriod = false;
    QString approvalDateColumn; // a second pair of date pickers; empty: none
    QString approvalDateLabel;
    QList<StatTextFilter> texts;
    QList<StatChoiceFilter> choices;
    QString orderBy;            // " order by ..."
    StatSummary summary = StatSummary::None;

    QString layoutName;         // stored grid layout
    QString reportName;         // template of 打印 and 设置
    QString exportTitle;        // spreadsheet title of 导出
    StatTitleSort titleSort = StatTitleSort::All;
    QString payableField;       // rows whose field is -1 are drawn red; empty: none
    bool footer = true;         // the grid has a footer row
    QList<GridColumn> columns;  // the designed columns, replaced by the stored layout
};

// The filters of a statistics list as they stand.
struct StatListFilter {
    std::optional<QDate> from;          // ticked date pickers
    std::optional<QDate> to;
    std::optional<QDate> approvedFrom;  // the change list's approval dates
    std::optional<QDate> approvedTo;
    std::optional<int> year;            // the change list's "本年": this year
    QHash<QString, QString> texts;      // by control name, as the box holds it
    QString pickedType;                 // the category path last picked into the type box
    QHash<QString, int> choices;        // by control name: the item chosen
    QDate today;                        // the day ages count to; invalid: the workstation's today
};
