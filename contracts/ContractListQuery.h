#pragma once

#include "platform/db/SqlBuilder.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <optional>

// The statements of the main window's contract list and of its value list, built from
// the window's filters in a fixed order: data scope, search, category, direction,
// archive, value, order. Every typed or stored value is bound.
namespace ContractListQuery {

// The search field box, in its item order; None when no field is chosen.
enum class SearchField { None = -1, Code = 0, Name, Client1, Client2, Memo1, Memo2 };
// The direction radio group, in its item order.
enum class Direction { All = 0, Receivable = 1, Payable = 2 };
// The value list kind box, in its item order.
enum class ValueKind { Status = 0, Salesperson = 1, Department = 2 };

struct Filter {
    SearchField searchField = SearchField::None;
    QString searchText;                  // trimmed here; an empty text matches every row
    QString categoryPath;                // the node's path; empty for the root (no filter)
    Direction direction = Direction::All;
    bool includeArchived = false;
    ValueKind valueKind = ValueKind::Status;
    std::optional<QString> value;        // the value list's row; none for "全部"
};

// Items of the search field box and of the value list kind box.
QStringList searchFieldCaptions();
QStringList valueKindCaptions();
// The caption over the values of a value list kind.
QString valueKindTitle(ValueKind kind);

// The list statement for the operator now logged in (DataScope, OperName, DeptList).
// A category takes in itself and everything below it, whole path segments only.
SqlBuilder listStatement(const Filter& filter);

// The contracts per category path (F_type, null for none, and the count) within the
// operator's scope and the filter's direction and archive choice; the search, category
// and value filters do not narrow it.
SqlBuilder categoryCountStatement(const Filter& filter);

// What each category node shows: the contracts of its path and of every path below it,
// whole segments only ("\\工程" takes "\\工程\施工" in, not "\\工程队"); the root path
// "\\" counts them all. Keys are case-folded paths (categoryKey): paths compare without
// case, as in the list's filter.
QHash<QString, qint64> categoryTotals(const QList<QPair<QString, qint64>>& countsByType);
QString categoryKey(const QString& path);

// The values of a value list kind in list order. The department list of an operator
// limited to departments holds only those departments.
SqlBuilder valueListStatement(ValueKind kind);

}  // namespace ContractListQuery
