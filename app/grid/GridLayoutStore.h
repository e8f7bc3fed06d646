#pragma once

#include "app/grid/GridColumn.h"
#include "platform/db/SqlBuilder.h"

#include <QList>
#include <QString>

class Database;

// The stored grid layouts (table cfg_Grid): one row per column of a named grid. Names
// compare without case; rows with an empty field name are never shown.
namespace GridLayoutStore {

// The stored columns of a grid in their order; empty when the grid has no rows.
// Throws DbError.
QList<GridColumn> read(Database& db, const QString& gridName);

// The update that writes one column back to its existing row (position from 0).
// No row is ever inserted: a column without a stored row stays unsaved.
SqlBuilder updateStatement(const QString& gridName, int position, const GridColumn& column, bool numericField);

}  // namespace GridLayoutStore
