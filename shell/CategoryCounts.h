#pragma once

class QTreeWidget;
class SqlBuilder;

// The contract category tree's counts: reads the count per category path (F_type,
// F_count) with one statement, adds each category's sub-categories and shows the sums
// after the nodes' names. A reading that fails leaves the counts out (the list's own
// reading reports the connection).
void ShowContractCounts(QTreeWidget* tree, const SqlBuilder& countsByType);
