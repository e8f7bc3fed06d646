#pragma once

#include "platform/db/SqlBuilder.h"

#include <QStringList>

// The data scope limits an operator to some contracts: 0 all, 1 those whose salesperson
// is the operator, 2 those of the operator's departments. Built from the globals
// DataScope, OperName and DeptList; every value bound.
namespace DataScopeSql {

// The condition appended to a statement that already has a where clause; aliased uses
// the contract table's alias "c.". Scope 2 with no departments holds for no contract.
SqlBuilder filter(bool aliased);
// The start of the main contract list: "select * from Contract where <scope> ".
SqlBuilder mainListStart();

// The department names of a stored department list "'销售部','O''Brien'".
QStringList deptNames(const QString& deptList);
// The stored form of department names (each quoted, quotes doubled, joined by commas).
QString deptListOf(const QStringList& names);

}  // namespace DataScopeSql
