/*
 * Reads the contract count per type with one statement and rolls the rows up into category totals.
 * It then gives ShowCategoryCounts a lookup for each tree node's path.
 */
#include "shell/CategoryCounts.h"

#include "app/DataDm.h"
#include "app/TreeCodes.h"
#include "contracts/ContractListQuery.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"

#include <QHash>
#include <QSqlQuery>

void ShowContractCounts(QTreeWidget* tree, const SqlBuilder& countsByType)
{
    QHash<QString, qint64> totals;
    bool read = false;
    try {
        QList<QPair<QString, qint64>> rows;
        QSqlQuery q = dmData->db()->exec(countsByType);
        while (q.next()) rows.append({q.value(0).toString(), q.value(1).toLongLong()});
        totals = ContractListQuery::categoryTotals(rows);
        read = true;
    } catch (const DbError&) {
    }
    // After a failed read every node gets nullopt, so no count is shown; a node with no total gets
    // 0 from QHash::value.
    ShowCategoryCounts(tree, [&](const QString& likecode) -> std::optional<qint64> {
        if (!read) return std::nullopt;
        return totals.value(ContractListQuery::categoryKey(likecode));
    });
}
