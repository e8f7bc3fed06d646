#pragma once

#include "app/grid/GridColumn.h"

#include <QList>

// The design columns of a contract list, up to the archive flag, as the main list and the
// contract picker show them: amounts as money, an archived contract ticked.
QList<GridColumn> ContractDesignColumns();
