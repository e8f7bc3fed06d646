/*
 * Builds category trees from t_treecode rows and keeps a TreeNodeData record on each item under
 * Qt::UserRole. LoadTreeCodes attaches each row under the nearest code-prefix ancestor.
 * ShowCategoryCounts stores counts under a second role and installs a delegate that draws them.
 * Because of this, item text stays the bare name that TreeNodePath reads.
 */
#include "app/TreeCodes.h"

#include "app/DataDm.h"
#include "platform/db/DbError.h"
#include "platform/Messages.h"

#include <QSqlQuery>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace {

// A separate role from Qt::UserRole, which holds the node record.
constexpr int kCountRole = Qt::UserRole + 1;

// Draws a node's count after its name, the name itself untouched.
class CountDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        const QVariant count = index.data(kCountRole);
        // Items with no stored count are drawn with their name only.
        if (count.isValid()) option->text += QStringLiteral(" (%1)").arg(count.toLongLong());
    }
};

}  // namespace

TreeNodeData treeNodeData(const QTreeWidgetItem* item)
{
    // A null item gives a default record: length 0 and empty texts.
    return item ? item->data(0, Qt::UserRole).value<TreeNodeData>() : TreeNodeData();
}

void setTreeNodeData(QTreeWidgetItem* item, const TreeNodeData& data)
{
    item->setData(0, Qt::UserRole, QVariant::fromValue(data));
}

void LoadTreeCodes(QTreeWidget* tree, const QString& rootCaption, const QString& flag)
{
    tree->clear();
    auto* root = new QTreeWidgetItem(tree, {rootCaption});
    setTreeNodeData(root, {0, QStringLiteral("000"), rootCaption, QStringLiteral("\\\\")});
    root->setExpanded(true);

    // Rows come sorted by code, so a row's parent is always the last added item or one of its
    // ancestors.
    QTreeWidgetItem* last = root;
    try {
        QSqlQuery q = dmData->db()->exec(SqlBuilder(
            QStringLiteral("select F_code,F_name,F_likecode from t_treecode where F_flag = ? order by F_code"), flag));
        while (q.next()) {
            const TreeNodeData row{static_cast<int>(q.value(0).toString().size()), q.value(0).toString(),
                                   q.value(1).toString(), q.value(2).toString()};
            // Under the nearest preceding row whose code is a shorter beginning of this one:
            // its parent, or the nearest ancestor present when rows in between are missing
            // (imported or hand-edited data); the root when none is.
            QTreeWidgetItem* parent = last;
            while (parent != root) {
                const TreeNodeData above = treeNodeData(parent);
                // Example: the last item is "001002" and the row is "001002003", so the row goes
                // under it. A row "002" finds no prefix and climbs to the root.
                if (above.length < row.length && row.code.startsWith(above.code)) break;
                parent = parent->parent();
            }
            last = new QTreeWidgetItem(parent, {row.name});
            setTreeNodeData(last, row);
            if (parent == root) last->setExpanded(true);
        }
    } catch (const DbError&) {
        // Items added before the failure stay in the tree.
        ShowMess(QStringLiteral("操作失败，请检查数据连接... "), MessError);
    }
}

QString TreeNodePath(const QTreeWidgetItem* node, int mode)
{
    const QTreeWidgetItem* from = mode == 1 ? node : (node ? node->parent() : nullptr);
    // In the default mode a level-1 node has the root as its start, which has no parent, so it
    // gives empty text too.
    if (!from || !from->parent()) return {};
    QString path;
    // Example: for B under A with mode 1, "\B" and then "\A" are prepended, and the final leading
    // "\" gives "\\A\B".
    for (const QTreeWidgetItem* n = from; n && n->parent(); n = n->parent())
        path.prepend(QLatin1Char('\\') + n->text(0));
    return QLatin1Char('\\') + path;
}

void ShowCategoryCounts(QTreeWidget* tree, const std::function<std::optional<qint64>(const QString& likecode)>& countOf)
{
    // The check keeps repeated calls from installing a new delegate each time.
    if (!dynamic_cast<CountDelegate*>(tree->itemDelegate())) tree->setItemDelegate(new CountDelegate(tree));
    // The iterator visits every item, the root included, so countOf also receives the root's
    // likecode.
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        const std::optional<qint64> count = countOf(treeNodeData(*it).likecode);
        (*it)->setData(0, kCountRole, count ? QVariant(*count) : QVariant());
    }
}

qint64 CategoryCount(const QTreeWidgetItem* node)
{
    const QVariant count = node ? node->data(0, kCountRole) : QVariant();
    // -1 covers both a null node and a node with no count.
    return count.isValid() ? count.toLongLong() : -1;
}
