#pragma once

#include <QString>
#include <QStringList>

// The department list value of an operator's limit: each name in single quotes, joined
// by commas ("'销售部','财务部'"); empty when no department is chosen.
namespace DeptSelection {

// The names a current value holds, in its stored form or typed as names separated by
// commas (full-width commas too).
QStringList currentNames(const QString& current);
// Whether a department is among those names (whole names only, so that 销售 is not
// taken for 销售部).
bool isChosen(const QString& department, const QStringList& names);
// The stored value of the chosen names, in their order.
QString valueOf(const QStringList& chosen);

}  // namespace DeptSelection
