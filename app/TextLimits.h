#pragma once

#include <QString>
#include <initializer_list>

class QObject;
class QStyledItemDelegate;
class QWidget;

// Edit boxes take no more characters than the text column they are saved into holds
// (the widths come from the schema). Typing and pasting stop at the width, as a maximum
// length would; a longer text put into the box by the program (a value stored before, a
// picked category) is shown whole rather than cut, so that saving it names the field
// instead of storing a cut text unseen. Line edits and editable combo boxes are limited;
// other widgets are left alone.
struct BoxColumn {
    QWidget* box;
    const char* column;
};
void LimitToColumn(QWidget* box, const QString& table, const QString& column);
void LimitToColumns(const QString& table, std::initializer_list<BoxColumn> boxes);

// A delegate for a grid column whose cells are saved into a text column: its editor is
// limited the same way.
QStyledItemDelegate* ColumnLimitDelegate(const QString& table, const QString& column, QObject* parent);
