#pragma once

#include <QMetaType>
#include <functional>
#include <optional>
#include <QString>

class SqlBuilder;

class QTreeWidget;
class QTreeWidgetItem;

// The record each category tree node carries. The root has length 0, code "000", the
// root caption as name and the path "\\".
struct TreeNodeData {
    int length = 0;
    QString code;
    QString name;
    QString likecode;
};
Q_DECLARE_METATYPE(TreeNodeData)

TreeNodeData treeNodeData(const QTreeWidgetItem* item);
void setTreeNodeData(QTreeWidgetItem* item, const TreeNodeData& data);

// Fills a tree with the category tree flag (rows in code order put every parent before
// its children); level-1 nodes are expanded. Reports database failures itself.
void LoadTreeCodes(QTreeWidget* tree, const QString& rootCaption, const QString& flag);

// Mode 1: the caption path of the node itself; other modes: of its parent. Level 1 node A
// gives "\\A", its child B "\\A\B". The node the path starts from must lie at level 1
// or deeper; for the root an empty text is returned.
QString TreeNodePath(const QTreeWidgetItem* node, int mode);

// Shows after each node's name a count ("工程 (123)"): countOf is given each node's
// category code and answers its count, or nothing to show none. The names stay the
// nodes' texts (paths are built from them); the counts are drawn after them.
void ShowCategoryCounts(QTreeWidget* tree, const std::function<std::optional<qint64>(const QString& likecode)>& countOf);
// The count a node shows; -1 when none is shown.
qint64 CategoryCount(const QTreeWidgetItem* node);
