/*
 * Builds the SQL fragments that limit contract lists to an operator's data scope, and converts the
 * stored department list to and from a list of names. Scope 1 binds OperName against the
 * salesperson column, and scope 2 binds each department name in an IN list. Any other scope adds
 * nothing in filter and an always-true condition in mainListStart.
 */
#include "app/DataScope.h"

#include "app/PubUnit.h"

namespace DataScopeSql {

SqlBuilder filter(bool aliased)
{
    // coalesce turns a null column into '', so a contract with no salesperson or department
    // compares as an empty name instead of dropping out through null.
    const QString c = aliased ? QStringLiteral("c.") : QString();
    SqlBuilder q;
    if (DataScope == 1)
        q.add(QStringLiteral("and (coalesce(") + c + QStringLiteral("F_empName,'') = ?) "), OperName);
    else if (DataScope == 2)
        q.addIn(QStringLiteral("and ("), QStringLiteral("coalesce(") + c + QStringLiteral("F_dept,'')"),
                deptNames(DeptList), QStringLiteral(") "));
    return q;
}

SqlBuilder mainListStart()
{
    SqlBuilder q(QStringLiteral("select * from Contract where "));
    if (DataScope == 1)
        q.add(QStringLiteral("(coalesce(F_empName,'') = ?)"), OperName);
    else if (DataScope == 2)
        q.addIn(QStringLiteral("("), QStringLiteral("coalesce(F_dept,'')"), deptNames(DeptList), QStringLiteral(") "));
    else
        q.add(QStringLiteral("(1=1) "));
    return q;
}

QStringList deptNames(const QString& deptList)
{
    QStringList names;
    QString current;
    bool quoted = false, any = false;
    const QString text = deptList.trimmed();
    for (int i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        if (quoted) {
            if (ch == QLatin1Char('\'')) {
                // A doubled quote inside a quoted name stands for one quote, so 'O''Brien' gives
                // O'Brien.
                if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\'')) {
                    current += ch;
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                current += ch;
            }
        } else if (ch == QLatin1Char('\'')) {
            quoted = true;
            any = true;
        } else if (ch == QLatin1Char(',')) {
            // A comma ends a name only when one was started, so ",," adds nothing, while a pair of
            // quotes with nothing between them adds an empty name.
            if (any) names << current;
            current.clear();
            any = false;
        } else if (!ch.isSpace()) {
            current += ch;   // an unquoted name is taken as written
            any = true;
        }
    }
    if (any) names << current;
    return names;
}

QString deptListOf(const QStringList& names)
{
    // The stored form, not SQL: the list is always bound name by name.
    const QChar quote(u'\'');
    QStringList quoted;
    // Each name is quoted with its own quotes doubled, so O'Brien becomes 'O''Brien' and deptNames
    // reads it back unchanged.
    for (QString n : names) quoted << quote + n.replace(quote, QStringLiteral("''")) + quote;
    return quoted.join(QLatin1Char(','));
}

}  // namespace DataScopeSql
