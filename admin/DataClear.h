#pragma once

#include "platform/db/SqlBuilder.h"

#include <QList>
#include <QString>
#include <vector>

class Database;

// One box of the clearing window: its caption and the statements it runs, in order.
struct ClearItem {
    QString caption;
    std::vector<SqlBuilder> statements;
};

// The thirteen boxes in their order.
const std::vector<ClearItem>& DataClearItems();
// The box "合同档案资料" and how many boxes after it belong to the contracts (their records).
constexpr int kContractItem = 0;
constexpr int kContractRecordItems = 6;

// Runs the statements of the chosen boxes (indexes into DataClearItems) in the order of
// the boxes, all in one transaction. Throws DbError; nothing is deleted then.
void ClearData(Database& db, const QList<int>& chosen);
