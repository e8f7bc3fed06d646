/*
 * Converts between a department list value and the names in it for the department picker;
 * DataScopeSql does the parsing and building, and only full-width commas and blank names are
 * handled here.
 */
#include "masterdata/DeptSelection.h"

#include "app/DataScope.h"

namespace DeptSelection {

QStringList currentNames(const QString& current)
{
    QString text = current;
    text.replace(QChar(0xFF0C), QLatin1Char(','));   // full-width comma
    QStringList names;
    for (const QString& n : DataScopeSql::deptNames(text))
        if (!n.trimmed().isEmpty()) names << n.trimmed();
    return names;
}

bool isChosen(const QString& department, const QStringList& names)
{
    const QString name = department.trimmed();
    return !name.isEmpty() && names.contains(name);
}

QString valueOf(const QStringList& chosen)
{
    return DataScopeSql::deptListOf(chosen);
}

}  // namespace DeptSelection
