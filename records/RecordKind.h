#pragma once

#include "app/grid/GridColumn.h"
#include "platform/db/SqlBuilder.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// What one record kind (receipts, execution, changes, attachments) gives the shared
// record manager: its texts, its list statement and its filters, as data. The manager
// window and its editors are written once; a kind adds only this and its editor.

// An item of the search field box: the column searched with "contains", or none for
// an item that adds nothing.
struct RecordSearchField {
    QString caption;
    QString column;    // qualified column ("c.F_code"); empty: no condition
};

// An item of the value list kind box: where its values come from and what they filter.
struct RecordValueKind {
    QString caption;            // item of cbbListType
    QString title;              // caption over the values
    QString codeType;           // t_code F_type of the values; empty: none from the code list
    QStringList fixedValues;    // values listed after the code-list rows
    bool ownDepartments = false;   // an operator of data scope 2 sees only his departments
    QString filterColumn;       // qualified column compared with the chosen value
};

struct RecordKind {
    QString caption;            // the manager's window title
    QString baseSelect;         // the joined select up to "where (1=1) "
    QString dateColumn;         // the column the two date pickers limit
    QString orderBy;            // "order by sk.F_date "
    QList<RecordSearchField> searchFields;
    QList<RecordValueKind> valueKinds;
    QString table;              // the record table, for deleting
    QString deleteDateField;    // the list field named in the delete question
    QString deleteEnding;       // the question's ending after the date
    QString layoutName;         // stored grid layout, loaded
    QString saveLayoutName;     // the same layout, saved (names compare without case)
    QString reportName;         // report template for 打印 and 设置
    QString exportTitle;        // spreadsheet title for 导出
    QString gridName;           // accessible name of the list
    QList<GridColumn> columns;  // design columns, replaced by the stored layout
};

// The manager's filters as they stand.
struct RecordListFilter {
    std::optional<QDate> from;          // ticked from-date
    std::optional<QDate> to;            // ticked to-date
    int searchField = -1;               // item of the search field box; -1 none
    QString searchText;                 // trimmed here; empty matches every row
    int valueKind = 0;                  // item of the value list kind box
    std::optional<QString> value;       // the value list's row; none for "全部"
};

namespace RecordListQuery {

// The list statement: base, data scope of the operator now logged in, dates, search,
// value, order. Typed and listed values are bound, so a quote cannot end a literal.
SqlBuilder listStatement(const RecordKind& kind, const RecordListFilter& filter);

// The values of a value list kind in list order (the fixed values come on top of it).
SqlBuilder valueListStatement(const RecordValueKind& kind);

}  // namespace RecordListQuery
