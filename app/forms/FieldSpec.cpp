/*
 * Chainable setters that fill in a FieldSpec, each returning the object itself so that a field is
 * described in one expression. Also, in FieldSpecs, the helpers that derive grid columns, a select
 * list, a column lookup and bound insert and update statements from a list of them. Insert and
 * update first pass every value through TextWidths::check against the table's column, then bind
 * the values by position. The order of the value list therefore decides both the column order in
 * the text and the binding order.
 */
#include "app/forms/FieldSpec.h"
#include "platform/db/TextWidths.h"

FieldSpec& FieldSpec::left()
{
    align = GridAlign::Left;
    return *this;
}

FieldSpec& FieldSpec::centred()
{
    align = GridAlign::Center;
    return *this;
}

// Always makes the column right-aligned, so any left() or centred() earlier in the chain is lost;
// call them after number() to keep them.
FieldSpec& FieldSpec::number(const QString& displayFormat, FooterKind footerKind)
{
    align = GridAlign::Right;
    format = displayFormat;
    footer = footerKind;
    return *this;
}

// The footer becomes Static even if number() asked for another kind; the text given is what the
// footer shows.
FieldSpec& FieldSpec::total(const QString& text)
{
    footer = FooterKind::Static;
    footerText = text;
    return *this;
}

FieldSpec& FieldSpec::as(const QString& name)
{
    listAs = name;
    return *this;
}

FieldSpec& FieldSpec::hidden()
{
    inGrid = false;
    return *this;
}

// All four editor settings are overwritten together; with secondLabel left out, otherLabel ends up
// empty.
FieldSpec& FieldSpec::edit(FieldBox kind, const QString& name, const QString& editorLabel, const QString& secondLabel)
{
    box = kind;
    boxName = name;
    label = editorLabel;
    otherLabel = secondLabel;
    return *this;
}

FieldSpec& FieldSpec::typed()
{
    asTyped = true;
    return *this;
}

FieldSpec& FieldSpec::wide()
{
    wholeRow = true;
    return *this;
}

FieldSpec& FieldSpec::codes(const QString& type)
{
    codeType = type;
    return *this;
}

FieldSpec& FieldSpec::starts(FieldStart value)
{
    start = value;
    return *this;
}

FieldSpec& FieldSpec::from(FieldSource value)
{
    source = value;
    return *this;
}

// Assigns the mask instead of adding bits to it; for example, passing WriteOnInsert alone (1)
// means the column is never written by an update.
FieldSpec& FieldSpec::writtenOn(unsigned when)
{
    write = when;
    return *this;
}

namespace FieldSpecs {

// Only fields with inGrid set become columns, in field order. Each column takes the field's
// listName(), so it finds the renamed column of a joined list.
QList<GridColumn> gridColumns(const QList<FieldSpec>& fields)
{
    QList<GridColumn> columns;
    for (const FieldSpec& f : fields) {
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

// Every field is listed, including those hidden from the grid. Alias "c" with F_ID and F_date
// renamed to c_date gives "c.F_ID,c.F_date as c_date".
QString selectList(const QString& alias, const QList<FieldSpec>& fields)
{
    QStringList items;
    for (const FieldSpec& f : fields) {
        QString item = alias + QLatin1Char('.') + f.column;
        if (!f.listAs.isEmpty()) item += QStringLiteral(" as ") + f.listAs;
        items << item;
    }
    return items.join(QLatin1Char(','));
}

// The pointer refers into fields and goes stale if that list is changed or destroyed. The
// comparison ignores case, and nullptr means no field matches.
const FieldSpec* find(const QList<FieldSpec>& fields, const QString& column)
{
    for (const FieldSpec& f : fields)
        if (f.column.compare(column, Qt::CaseInsensitive) == 0) return &f;
    return nullptr;
}

// Checks every value before building anything, so a rejected value leaves no half-built statement.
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
    // Values are added unnamed in list order, one for each question mark.
    for (const ColumnValue& v : values) q.add(QString(), v.value);
    return q;
}

SqlBuilder updateStatement(const QString& table, const QList<ColumnValue>& values, qint64 id)
{
    QStringList sets;
    for (const ColumnValue& v : values) {
        TextWidths::check(table, v.column, v.value);
        sets << v.column + QStringLiteral(" = ?");
    }
    // The key is added after all set values, matching the last question mark (F_ID).
    SqlBuilder q(QStringLiteral("Update ") + table + QStringLiteral(" Set ") + sets.join(QLatin1Char(',')) +
                 QStringLiteral(" Where F_ID = ?"));
    for (const ColumnValue& v : values) q.add(QString(), v.value);
    q.add(QString(), id);
    return q;
}

}  // namespace FieldSpecs
