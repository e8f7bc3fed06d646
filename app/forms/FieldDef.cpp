/*
 * Chainable setters that fill in a FieldDef, each returning the same object so that a field reads
 * as one expression. Also the helpers that turn a field list into grid columns, a select list, a
 * column lookup and bound insert and update statements. The statement builders take a list of
 * ColumnValue, such as FieldBoxes::values returns, and check every value against the table's
 * column width first. They then bind the values by position in list order, so the order of the
 * question marks and the order of the add calls must stay the same.
 */
#include "app/forms/FieldDef.h"
#include "platform/db/TextWidths.h"

FieldDef& FieldDef::left()
{
    align = GridAlign::Left;
    return *this;
}

FieldDef& FieldDef::centred()
{
    align = GridAlign::Center;
    return *this;
}

// Sets right alignment every time, overriding an earlier left() or centred(); a left() placed
// after number() in the chain makes the column left-aligned again.
FieldDef& FieldDef::number(const QString& displayFormat, FooterKind footerKind)
{
    align = GridAlign::Right;
    format = displayFormat;
    footer = footerKind;
    return *this;
}

// Forces a Static footer, replacing any kind that number() set; number("0.00",
// FooterKind::Sum).total("Total") shows the fixed text, not the sum.
FieldDef& FieldDef::total(const QString& text)
{
    footer = FooterKind::Static;
    footerText = text;
    return *this;
}

FieldDef& FieldDef::as(const QString& name)
{
    listAs = name;
    return *this;
}

FieldDef& FieldDef::hidden()
{
    inGrid = false;
    return *this;
}

// Replaces all four editor settings at once; leaving out secondLabel resets otherLabel to empty,
// even if it was set before.
FieldDef& FieldDef::edit(FieldBox kind, const QString& name, const QString& editorLabel, const QString& secondLabel)
{
    box = kind;
    boxName = name;
    label = editorLabel;
    otherLabel = secondLabel;
    return *this;
}

FieldDef& FieldDef::typed()
{
    asTyped = true;
    return *this;
}

FieldDef& FieldDef::wide()
{
    wholeRow = true;
    return *this;
}

FieldDef& FieldDef::codes(const QString& type)
{
    codeType = type;
    return *this;
}

FieldDef& FieldDef::starts(FieldStart value)
{
    start = value;
    return *this;
}

FieldDef& FieldDef::from(FieldSource value)
{
    source = value;
    return *this;
}

// Replaces the whole mask rather than adding to it; WriteOnInsert | WriteOnChange (3) leaves out
// WriteOnManagerChange.
FieldDef& FieldDef::writtenOn(unsigned when)
{
    write = when;
    return *this;
}

namespace FieldDefs {

// Fields with inGrid false are skipped, so a grid column's index need not equal its field's index.
// Each column is named by listName(), so a renamed field matches the alias the select list gives
// it.
QList<GridColumn> gridColumns(const QList<FieldDef>& fields)
{
    QList<GridColumn> columns;
    for (const FieldDef& f : fields) {
        if (!f.inGrid) continue;
        GridColumn c(f.listName(), f.caption, f.width);
        c.alignment = f.align;
        c.displayFormat = f.format;
        c.footerKind = f.footer;
        c.footerText = f.footerText;
        columns << c;
    }
    return columns;
}

// Lists every field, hidden ones included; an empty list gives an empty string. Alias "a" with
// F_date as c_date and F_x gives "a.F_date as c_date,a.F_x".
QString selectList(const QString& alias, const QList<FieldDef>& fields)
{
    QStringList items;
    for (const FieldDef& f : fields) {
        QString item = alias + QLatin1Char('.') + f.column;
        if (!f.listAs.isEmpty()) item += QStringLiteral(" as ") + f.listAs;
        items << item;
    }
    return items.join(QLatin1Char(','));
}

// Returns a pointer into the given list, valid only while that list lives unchanged; when two
// fields share a column, the first wins.
const FieldDef* find(const QList<FieldDef>& fields, const QString& column)
{
    for (const FieldDef& f : fields)
        if (f.column.compare(column, Qt::CaseInsensitive) == 0) return &f;
    return nullptr;
}

// All values are checked before the statement is built, so a value that is too long stops the
// insert before anything is bound; an empty list gives "Insert into t() Values()".
SqlBuilder insertStatement(const QString& table, const QList<ColumnValue>& values)
{
    QStringList columns, marks;
    for (const ColumnValue& v : values) {
        TextWidths::check(table, v.column, v.value);
        columns << v.column;
        marks << QStringLiteral("?");
    }
    SqlBuilder q(QStringLiteral("Insert into ") + table + QLatin1Char('(') + columns.join(QLatin1Char(',')) +
                 QStringLiteral(") Values(") + marks.join(QLatin1Char(',')) + QLatin1Char(')'));
    // Bound by position with no name, in the same order as the column list above.
    for (const ColumnValue& v : values) q.add(QString(), v.value);
    return q;
}

// The values fill the set clauses in order and the key is bound last, matching the final question
// mark of the Where clause.
SqlBuilder updateStatement(const QString& table, const QList<ColumnValue>& values, qint64 id)
{
    QStringList sets;
    for (const ColumnValue& v : values) {
        TextWidths::check(table, v.column, v.value);
        sets << v.column + QStringLiteral(" = ?");
    }
    SqlBuilder q(QStringLiteral("Update ") + table + QStringLiteral(" Set ") + sets.join(QLatin1Char(',')) +
                 QStringLiteral(" Where F_ID = ?"));
    for (const ColumnValue& v : values) q.add(QString(), v.value);
    q.add(QString(), id);
    return q;
}

}  // namespace FieldDefs
