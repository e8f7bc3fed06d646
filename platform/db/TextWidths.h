#pragma once

#include "platform/db/DbError.h"

#include <QString>
#include <QVariant>
#include <initializer_list>

// A text longer than its column holds. Refused before the engine sees it, so that every
// engine answers alike (one would cut it, one store it whole, one refuse it) and the
// message names the field the way users know it.
class FieldTooLong : public DbError {
public:
    FieldTooLong(const QString& table, const QString& column, int width, int length);

    const QString& table() const { return table_; }
    const QString& column() const { return column_; }
    int width() const { return width_; }

private:
    QString table_;
    QString column_;
    int width_;
};

// The widths of the text columns, read from the schema (the one place they are set).
// A width counts UTF-16 units, as an edit box's maximum length does; no engine counts
// more characters in a text than that.
namespace TextWidths {

// The most characters the column holds; 0 when it is no sized text column (memo, number,
// unknown column).
int of(const QString& table, const QString& column);
// The name users know the column by ("合同名称"); the column's own name when it has none.
QString caption(const QString& table, const QString& column);

struct Field {
    const char* column;
    QVariant value;   // only texts are measured
};
// Throws FieldTooLong for the first text longer than its column.
void check(const QString& table, std::initializer_list<Field> fields);
void check(const QString& table, const QString& column, const QVariant& value);

}  // namespace TextWidths
