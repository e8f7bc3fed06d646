#pragma once

#include "app/forms/FieldDef.h"
#include "app/grid/GridColumn.h"
#include "platform/db/SqlBuilder.h"

#include <QDate>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class Database;
class RecordEditor;
class RecordSet;

// A record kind (receipts, execution, changes, attachments, reminders) described as
// data: its fields, its detail pane, its manager and its two editors. The list window,
// the record manager, the record editor and the detail panes are written once and read
// these; what is truly a kind's own is a hook.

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

// The detail pane of a kind below the contract list. The panes without a record kind
// of their own (pictures; kinds still to come) are described by this alone.
struct PaneSpec {
    int pane = 0;               // 1..6: the page of the detail panes
    QString caption;            // the pane list's item ("收付款项")
    QString table;              // the records, by F_cltID
    QString actionCode;         // the kind's manager command; the pane is listed while it is
                                // allowed. Empty: always listed.
    QString addEmpty;           // 901 without a contract
    QString changeEmpty;        // 902 on an empty pane
    QString dateField;          // the date named by the delete question
    QString deleteEnding;       // the delete question after the date
    QString exportTitle;        // spreadsheet title of the pane's export; empty: no export
    QString gridName;           // accessible name of the pane's grid
    QString memoName;           // a memo of F_memo1 under the grid ("DBMemo1"); empty: none
    QList<GridColumn> columns;  // design columns, replaced by the stored layout
    QString readColumns;        // the columns the pane reads ("F_ID,F_cltID,.."); empty: all
    bool pictures = false;      // the picture list instead of a grid

    // "DBGridEh2".."DBGridEh6" (page 6 keeps its own number) and "detail2".."detail6".
    QString gridObjectName() const;
    QString layoutName() const;
};

// One of a kind's two editors.
struct RecordEditorSpec {
    QString name;               // object name
    QString newCaption;
    QString changeCaption;
    bool continueNew = false;   // "连续新增" ticked when the editor opens
    QSize size;
    QString recordCaption;      // the manager editor's heading over the record boxes
};

// What a save is about to write, shown to a kind before anything is written.
struct RecordSave {
    Database* db = nullptr;
    qint64 id = 0;                  // the record changed; 0 for a new one
    int contract = -1;              // the contract the record will belong to
    QList<ColumnValue> values;      // the record's columns written, with their values
    // The value written to a column (names compare without case); invalid when not written.
    QVariant value(const QString& column) const;
};

// What only a kind does, called by the record editor.
struct RecordHooks {
    // After the boxes are made: boxes or buttons of the kind's own (a file chooser, the
    // change editor's item pages).
    std::function<void(RecordEditor&)> editor;
    // Before anything is written; false stops the save (after its own message).
    std::function<bool(RecordEditor&)> check;
    // After the boxes are loaded: the kind's own boxes from the row, or for a new record
    // (row null) their start.
    std::function<void(RecordEditor&, const RecordSet* row)> load;
    // The columns the kind's own boxes write on that occasion, added to the statement.
    std::function<QList<ColumnValue>(const RecordEditor&, FieldWrite when)> values;
    // Inside the save's transaction, after the record is written: what must stand or fall
    // with it. True when it changed the record's contract (the contract list then is read
    // again and kept on that contract).
    std::function<bool(RecordEditor&, Database&)> alsoWrite;

    // After a save read the list again: puts it on the row to show; false leaves it on the
    // record written.
    std::function<bool(RecordEditor&, RecordSet& list)> position;

    // Last, with the values about to be written: may ask the user. Returns the column
    // whose box takes the focus when the save stops there; empty to go on.
    std::function<QString(const RecordSave&)> confirm;

    bool any() const { return editor || check || load || values || alsoWrite || position || confirm; }
};

struct RecordKind {
    PaneSpec pane;
    int pickerKind = 0;             // what the contract picker is told about its caller
    QString alias;                  // the record table's alias in the manager's list ("sk")
    QList<FieldDef> contractFields;   // the contract columns of the manager's list
    QList<FieldDef> fields;        // the record's own columns
    QString dateColumn;             // the record column the manager's dates limit and order
    QString dateFromTime;           // a moment column: the times of day of the two bounds
    QString dateToTime;             // ("00:00:01", "23:59:59"); empty for a date column

    // The manager.
    QString managerName;            // object name
    QString caption;                // window title
    QList<RecordSearchField> searchFields;
    QList<RecordValueKind> valueKinds;
    QString deleteDateField;        // the date the delete question names (ending as the pane's)
    QString layoutName;             // stored grid layout, loaded
    QString saveLayoutName;         // the same layout, saved (names compare without case)
    QString reportName;             // report template for 打印 and 设置
    QString exportTitle;            // spreadsheet title for 导出
    QString gridName;               // accessible name of the list

    RecordEditorSpec paneEditor;
    RecordEditorSpec managerEditor;
    RecordHooks hooks;

    const QString& table() const { return pane.table; }
    // The manager's list up to "where (1=1) ": the contract's key and columns, the
    // record's key and columns, records without a contract included.
    QString baseSelect() const;
    // The manager's design columns: the contract's, then the record's.
    QList<GridColumn> columns() const;
    // The contract columns as most managers list them; salesperson names the contract's
    // F_empName in the list when the record has a salesperson of its own ("c_empName").
    static QList<FieldDef> standardContractFields(const QString& salesperson = QStringLiteral("F_empName"));
    // The value list kinds every manager has: the contract's status, salesperson and
    // department (an operator of data scope 2 sees only his departments).
    static QList<RecordValueKind> standardValueKinds();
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
