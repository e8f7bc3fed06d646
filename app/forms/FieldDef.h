#pragma once

#include "app/grid/GridColumn.h"
#include "platform/db/SqlBuilder.h"

#include <QList>
#include <QString>
#include <QVariant>

// A column of a record described once: how a list shows it (grid column), how an editor
// edits it (box, label) and when and from where it is written. Lists, grids, statements
// and editors are derived from a list of these, so a column is named in one place.

// The editor box of a field (FieldBoxes makes them).
enum class FieldBox {
    None,           // not edited: only listed, or written by its source
    Text,           // one line
    Memo,           // several lines
    Date,           // a date, always set
    OptionalDate,   // a date behind a tick box; unticked stores the unset date
    Amount,         // a number with four decimals
    CodeList,       // free text offering the values of a code list (t_code F_type)
    Shown,          // shown only (who entered the record, when)
};

// Where a written value comes from.
enum class FieldSource {
    Box,            // the box
    SaveMoment,     // the time of saving, "yyyy-MM-dd hh:mm:ss"
    SaveDay,        // the day of saving, "yyyy-MM-dd"
    Operator,       // the operator saving
};

// What the box of a new record shows (dates start today, amounts at 0 anyway).
enum class FieldStart { Empty, Operator, Now, Today };

// When a field's column is written.
enum FieldWrite : unsigned {
    WriteNever = 0,
    WriteOnInsert = 1,
    WriteOnChange = 2,          // a change from the contract's detail pane
    WriteOnManagerChange = 4,   // a change from the manager (where the contract may change too)
    WriteAlways = 7,
};

struct FieldDef {
    QString column;                 // the table's column ("F_YSprice")
    QString caption;                // grid title
    int width = 80;
    GridAlign align = GridAlign::Default;
    QString format;                 // display format of cells and footer
    FooterKind footer = FooterKind::None;
    QString footerText;
    bool inGrid = true;             // a design column of the list
    QString listAs;                 // its name in a joined list when it differs ("c_date")

    FieldBox box = FieldBox::None;
    QString boxName;                // object name of the box ("ceYSprice")
    QString label;                  // the editor's label ("应收(付)金额：")
    QString otherLabel;             // the label in a second editor of the record, when it differs
    QString codeType;               // CodeList: the code list offered
    bool asTyped = false;           // text written as typed, not trimmed
    bool wholeRow = false;          // a one-line box on a row of its own (a path)
    FieldStart start = FieldStart::Empty;

    FieldSource source = FieldSource::Box;
    unsigned write = WriteAlways;

    FieldDef() = default;
    FieldDef(const QString& column, const QString& caption, int width) : column(column), caption(caption), width(width) {}

    // Description helpers, so that a kind reads as a table.
    FieldDef& left();
    FieldDef& centred();
    FieldDef& number(const QString& displayFormat, FooterKind footerKind = FooterKind::None);
    FieldDef& total(const QString& text);   // the footer's static text
    FieldDef& as(const QString& name);
    FieldDef& hidden();                     // no grid column
    FieldDef& edit(FieldBox kind, const QString& name, const QString& editorLabel, const QString& secondLabel = {});
    FieldDef& typed();
    FieldDef& wide();
    FieldDef& codes(const QString& type);
    FieldDef& starts(FieldStart value);
    FieldDef& from(FieldSource value);
    FieldDef& writtenOn(unsigned when);

    // The name the list gives the column.
    QString listName() const { return listAs.isEmpty() ? column : listAs; }
    bool isWrittenOn(FieldWrite when) const { return (write & when) != 0; }
};

// A column and the value written into it.
struct ColumnValue {
    QString column;
    QVariant value;
};

namespace FieldDefs {

// The grid columns of the fields listed in a grid, in order.
QList<GridColumn> gridColumns(const QList<FieldDef>& fields);
// "alias.column" (with " as name" where renamed) of every field, comma separated.
QString selectList(const QString& alias, const QList<FieldDef>& fields);
// The field of a column (without case); null when none.
const FieldDef* find(const QList<FieldDef>& fields, const QString& column);

// "Insert into table(c1,c2,..) Values(?,?,..)" with the values bound. Both throw
// FieldTooLong for a text longer than its column, before the engine sees it.
SqlBuilder insertStatement(const QString& table, const QList<ColumnValue>& values);
// "Update table Set c1 = ?,c2 = ? Where F_ID = ?" with the values and the key bound.
SqlBuilder updateStatement(const QString& table, const QList<ColumnValue>& values, qint64 id);

}  // namespace FieldDefs
