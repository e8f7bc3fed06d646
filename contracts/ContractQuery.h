#pragma once

#include "platform/db/SqlBuilder.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

// The statements of the contract query dialog and of the contract picker, built from
// their conditions in a fixed order. Every typed or stored value is bound, so texts with
// quotes find what they say.
namespace ContractQuery {

// The archive choice of the query dialog, in its item order.
enum class Archive { All = 0, Archived = 1, NotArchived = 2 };

// The date columns the query dialog can limit, in the order of its ranges: signing date,
// contract (begin) date and the three user-defined dates.
enum DateColumn { SignDate = 0, BeginDate, Date1, Date2, Date3, DateColumnCount };
QString dateColumnName(int column);

// One range: off unless ticked; an end left empty is open.
struct DateRange {
    bool on = false;
    std::optional<QDate> from;
    std::optional<QDate> to;
};

// The conditions of the query dialog; texts are trimmed here and an empty one adds no
// condition.
struct Conditions {
    QString name;          // contains
    QString code;          // begins with
    QString category;      // begins with; see categoryPicked
    // The category came from the category picker as a whole path: it takes in itself and
    // the categories below it, not a sibling whose name merely begins alike.
    bool categoryPicked = false;
    QString empName;       // begins with
    QString memo1;         // contains
    QString memo2;         // contains
    QString client1;       // contains
    QString client2;       // contains
    QString status;        // begins with
    QString dept;          // begins with
    std::array<QString, 5> custom;   // F_ZF1..F_ZF5, contains
    Archive archive = Archive::All;
    std::array<DateRange, DateColumnCount> ranges;
};

// The advanced query of the contract list for the operator now logged in: every column
// of every contract in the operator's data scope that meets the conditions, unordered.
SqlBuilder advancedStatement(const Conditions& conditions);

// The value list kinds of the picker (1 status, 2 salesperson, 3 department) with their
// captions, which are also the items of its kind box.
QStringList pickValueKindCaptions();
QString pickValueKindTitle(int kind);
// The values of a kind in list order; the picker lists every department whatever the
// operator's scope.
SqlBuilder pickValueListStatement(int kind);

struct PickFilter {
    QString code;                  // contains
    QString name;                  // contains
    QString memo1;                 // contains
    int valueKind = 1;
    std::optional<QString> value;  // the value list's row; none for "全部"
};

// The picker's list: every contract, archived or not and whatever the operator's scope,
// ordered by number.
SqlBuilder pickListStatement(const PickFilter& filter);

}  // namespace ContractQuery
