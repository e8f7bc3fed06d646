/*
 * Shows one category tree and either maintains it or lets the caller pick a category from it.
 * LoadKind must run after construction: it fills the tree, sets the store flag and decides whether
 * this window picks and whether the operator may edit. Each command acts on selectedNode and
 * writes to the database through TreeCodeStore first. Only after a successful write does it change
 * the tree widget and set changed_. done() turns any close of a changed maintenance window into
 * Accepted, so Execute can report the change.
 */
#include "masterdata/uFrmTreeCodeMan.h"

#include "app/DataDm.h"
#include "app/TextLimits.h"
#include "app/TreeCodes.h"
#include "app/grid/DialogRunner.h"
#include "app/TreeCodes.h"
#include "app/widgets/FormKeys.h"
#include "masterdata/TreeCodeStore.h"
#include "masterdata/uDLGenterCaption.h"
#include "platform/db/DbError.h"
#include "platform/Messages.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <functional>

namespace {
// Shown when an insert or a rename of the category itself fails; kOperationFailed covers deletes,
// rewriting the records' paths and a transaction that cannot begin.
const QString kConnectionFailed = QStringLiteral("数据连接失败，请与作者联系... ");
const QString kOperationFailed = QStringLiteral("操作失败，请检查数据连接... ");

// Every node below (not including) a node, depth first.
void forEachBelow(QTreeWidgetItem* node, const std::function<void(QTreeWidgetItem*)>& visit)
{
    // Pre-order: each child is visited before its own descendants. With root→B→C and root→D, the
    // order is B, C, D.
    for (int i = 0; i < node->childCount(); ++i) {
        visit(node->child(i));
        forEachBelow(node->child(i), visit);
    }
}
}  // namespace

TFrmTreeCodeMan::TFrmTreeCodeMan(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmTreeCodeMan"));
    resize(560, 500);

    // LoadKind shows this hint only when the tree is editable.
    lblHint = new QLabel(QStringLiteral("    增加节点，需先选中左边框里的节点成灰色，然后才能选择增加同级节点或子节点"), this);
    lblHint->setObjectName(QStringLiteral("lblHint"));
    lblHint->setStyleSheet(QStringLiteral("color: red;"));
    lblHint->setWordWrap(true);

    tvTree = new QTreeWidget(this);
    tvTree->setObjectName(QStringLiteral("tvTree"));
    tvTree->setHeaderHidden(true);
    tvTree->setColumnCount(1);
    // Names change only through acEditExecute, which writes the store before the item text, so
    // in-place editing stays off.
    tvTree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvTree->setDragEnabled(false);
    tvTree->setDragDropMode(QAbstractItemView::NoDragDrop);
    tvTree->setSelectionMode(QAbstractItemView::SingleSelection);
    tvTree->setContextMenuPolicy(Qt::CustomContextMenu);
    tvTree->setAccessibleName(QStringLiteral("类别"));

    acAdd = new QAction(QStringLiteral("添加同类(&A)"), this);
    acAdd->setObjectName(QStringLiteral("acAdd"));
    acAddChild = new QAction(QStringLiteral("添加子类(&C)"), this);
    acAddChild->setObjectName(QStringLiteral("acAddChild"));
    acEdit = new QAction(QStringLiteral("修    改"), this);
    acEdit->setObjectName(QStringLiteral("acEdit"));
    acDelete = new QAction(QStringLiteral("删除(包含子类)"), this);
    acDelete->setObjectName(QStringLiteral("acDelete"));
    connect(acAdd, &QAction::triggered, this, &TFrmTreeCodeMan::acAddExecute);
    connect(acAddChild, &QAction::triggered, this, &TFrmTreeCodeMan::acAddChildExecute);
    connect(acEdit, &QAction::triggered, this, &TFrmTreeCodeMan::acEditExecute);
    connect(acDelete, &QAction::triggered, this, &TFrmTreeCodeMan::acDeleteExecute);

    pmTree = new QMenu(this);
    pmTree->setObjectName(QStringLiteral("pmTree"));
    pmTree->addAction(acAdd);
    pmTree->addAction(acAddChild);
    pmTree->addAction(acEdit);
    pmTree->addSeparator();
    pmTree->addAction(acDelete);
    connect(tvTree, &QTreeWidget::customContextMenuRequested, this,
            [this](const QPoint& at) {
                // The requested position is in viewport coordinates, so it is mapped to the screen
                // before the menu pops up. When the operator may not edit, no menu appears.
                if (editable_) pmTree->popup(tvTree->viewport()->mapToGlobal(at));
            });

    // The button triggers its action and follows the action's enabled state, so a button and its
    // menu entry share one handler and one on/off switch. autoDefault is off so that Enter reaches
    // handleKey instead of pressing a button.
    auto makeButton = [this](QAction* action, const char* name) {
        auto* b = new QPushButton(action->text(), this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, action, &QAction::trigger);
        connect(action, &QAction::enabledChanged, b, &QPushButton::setEnabled);
        return b;
    };
    btnAdd = makeButton(acAdd, "btnAdd");
    btnAddChild = makeButton(acAddChild, "btnAddChild");
    btnEdit = makeButton(acEdit, "btnEdit");
    btnDelete = makeButton(acDelete, "btnDelete");
    btnOK = new QPushButton(QStringLiteral("确定"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setAutoDefault(false);
    btnCancel = new QPushButton(QStringLiteral("取消"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setAutoDefault(false);
    connect(btnOK, &QPushButton::clicked, this, &TFrmTreeCodeMan::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &TFrmTreeCodeMan::btnCancelClick);
    connect(tvTree, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* node) { tvTreeDblClick(node); });

    auto* commands = new QVBoxLayout;
    commands->addWidget(btnAdd);
    commands->addWidget(btnAddChild);
    commands->addWidget(btnEdit);
    commands->addSpacing(12);
    commands->addWidget(btnDelete);
    commands->addStretch(1);
    commands->addWidget(btnOK);
    commands->addWidget(btnCancel);
    auto* body = new QHBoxLayout;
    body->addWidget(tvTree, 1);
    body->addLayout(commands);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblHint);
    layout->addLayout(body, 1);

    // Hidden until LoadKind or PickCategory turns picking on.
    btnOK->setVisible(false);
    btnCancel->setVisible(false);

    FormKeys::install(this, [this](QKeyEvent* key, QWidget* focus) { return handleKey(key, focus); });
}

bool TFrmTreeCodeMan::Execute(int mode, QWidget* parent)
{
    // LoadKind runs before the window is shown. Accepted comes either from a pick or from done()
    // after a change.
    TFrmTreeCodeMan form(parent);
    form.LoadKind(mode);
    return RunDialog(&form) == QDialog::Accepted;
}

void TFrmTreeCodeMan::LoadKind(int mode)
{
    // An unknown mode falls back to mode 1.
    mode_ = TreeCodeStore::isKnownMode(mode) ? mode : 1;
    const QString caption = TreeCodeStore::captionOfMode(mode_);
    setWindowTitle(caption);
    // flag_ selects this tree's rows in every later store call, such as NextTreeCode,
    // insertCategory, PropagateRename and deleteBranch.
    flag_ = TreeCodeStore::flagOfMode(mode_);
    LoadTreeCodes(tvTree, caption, flag_);
    // The root is made current so that the commands have a target before the operator clicks
    // anything.
    if (QTreeWidgetItem* root = rootNode()) {
        root->setExpanded(true);
        tvTree->setCurrentItem(root);
    }
    picking_ = TreeCodeStore::isPickMode(mode_);
    btnOK->setVisible(picking_);
    btnCancel->setVisible(picking_);

    // A picker offers the tree's commands only to an operator who may keep that tree.
    const QString right = TreeCodeStore::rightOfMode(mode_);
    // An empty right leaves the tree open to everyone; a non-empty right with no data module
    // denies editing.
    editable_ = right.isEmpty() || (dmData && dmData->OperatorMay(right));
    lblHint->setVisible(editable_);
    // Disabling an action also disables its button through the enabledChanged connection made in
    // makeButton.
    for (QAction* a : {acAdd, acAddChild, acEdit, acDelete}) {
        a->setEnabled(editable_);
        a->setVisible(editable_);
    }
    for (QPushButton* b : {btnAdd, btnAddChild, btnEdit, btnDelete}) b->setVisible(editable_);
}

QTreeWidgetItem* TFrmTreeCodeMan::rootNode() const
{
    // The first top-level item is treated as the tree's root; an empty tree has none.
    return tvTree->topLevelItemCount() > 0 ? tvTree->topLevelItem(0) : nullptr;
}

QTreeWidgetItem* TFrmTreeCodeMan::selectedNode() const
{
    QTreeWidgetItem* node = tvTree->currentItem();
    // With no current item the commands act on the root, so adding a child still works.
    return node ? node : rootNode();
}

QString TFrmTreeCodeMan::PickCategory(const QString& current)
{
    // Picking is turned on whatever mode LoadKind chose, so done() no longer forces Accepted for a
    // changed tree.
    picking_ = true;
    btnOK->setVisible(true);
    btnCancel->setVisible(true);
    QTreeWidgetItem* found = nullptr;
    if (QTreeWidgetItem* root = rootNode()) {
        // Only nodes below the root are compared. If several paths match current, the last one
        // visited is selected, and every ancestor is expanded so it shows.
        forEachBelow(root, [&](QTreeWidgetItem* node) {
            if (TreeNodePath(node, 1) != current) return;
            for (QTreeWidgetItem* up = node; up; up = up->parent()) up->setExpanded(true);
            found = node;
        });
    }
    if (found) tvTree->setCurrentItem(found);
    if (RunDialog(this) != QDialog::Accepted) return current;
    QTreeWidgetItem* node = tvTree->currentItem();
    // Accepted with the root or no item current gives back current unchanged, as cancelling does.
    return node && node->parent() ? TreeNodePath(node, 1) : current;
}

void TFrmTreeCodeMan::done(int result)
{
    // Whatever closes a maintenance window, a changed tree is reported so that the
    // caller reloads it. A picker reports only a pick.
    if (changed_ && !picking_) result = QDialog::Accepted;
    // Example: in maintenance mode the operator adds a category and presses Esc; reject() passes
    // Rejected, this turns it into Accepted, and Execute returns true.
    QDialog::done(result);
}

QString TFrmTreeCodeMan::askName(const QString& title, const QString& current)
{
    // The entered name is limited to the length of t_treecode.F_name. Callers treat a blank result
    // as nothing to do.
    TDLGenterCaption dlg(this);
    dlg.setBrowseVisible(false);
    LimitToColumn(dlg.edtCurValue, QStringLiteral("t_treecode"), QStringLiteral("F_name"));
    dlg.edtCurValue->setText(current);
    return dlg.EnterCaption(title);
}

QString TFrmTreeCodeMan::parentPath(QTreeWidgetItem* node) const
{
    // The path of the node's parent. A node directly under the root gets the same root prefix
    // literal that acAddChildExecute uses at the root.
    return node && node->parent() && node->parent()->parent() ? TreeNodePath(node, 2) : QStringLiteral("\\\\");
}

// except is the node being renamed, so its own current name is not reported as a clash. With a
// null parent only the backslash rule is checked.
bool TFrmTreeCodeMan::nameIsUsable(const QString& name, QTreeWidgetItem* parent, QTreeWidgetItem* except)
{
    // A backslash would read as a further level of the path.
    if (name.contains(QLatin1Char('\\'))) {
        ShowMess(QStringLiteral("类别名称中不能含有“\\”字符！"), MessInfo);
        return false;
    }
    // Two categories of one parent with the same name would share one path, and the
    // records could not tell them apart.
    for (int i = 0; parent && i < parent->childCount(); ++i) {
        QTreeWidgetItem* sibling = parent->child(i);
        // Blanks around the name and letter case are ignored, so "Shop" and " shop " clash.
        if (sibling != except && sibling->text(0).trimmed().compare(name.trimmed(), Qt::CaseInsensitive) == 0) {
            ShowMess(QStringLiteral("同一级中已经有名称为“") + name.trimmed() + QStringLiteral("”的类别！"), MessInfo);
            return false;
        }
    }
    return true;
}

void TFrmTreeCodeMan::acAddExecute()
{
    if (!editable_) return;
    QTreeWidgetItem* node = selectedNode();
    if (!node) return;
    // The root has no parent to hold a sibling.
    if (!node->parent()) {
        ShowMess(QStringLiteral("不能增加根节点的同类节点，该节点只能增加子节点！"), MessInfo);
        return;
    }
    const TreeNodeData sel = treeNodeData(node);
    // The code comes from the store before the name is asked for. An empty code stops the command
    // with nothing written.
    const QString code = dmData->NextTreeCode(sel.code, flag_, 1);
    if (code.isEmpty()) return;
    const QString name =
        askName(QStringLiteral("添加 ") + sel.code + QLatin1Char(' ') + sel.name + QStringLiteral(" 同类"), QString());
    if (name.trimmed().isEmpty() || !nameIsUsable(name, node->parent(), nullptr)) return;
    const QString path = TreeCodeStore::childPath(parentPath(node), name);
    // The row is inserted first; on failure the tree widget stays untouched and changed_ stays
    // false.
    try {
        TreeCodeStore::insertCategory(*dmData->db(), flag_, code, name, path);
    } catch (const DbError& e) {
        ShowSaveFailure(e, kConnectionFailed);
        return;
    }
    auto* added = new QTreeWidgetItem(node->parent(), {name});
    // The stored length is the code's character count.
    setTreeNodeData(added, {static_cast<int>(code.size()), code, name, path});
    changed_ = true;
}

void TFrmTreeCodeMan::acAddChildExecute()
{
    if (!editable_) return;
    QTreeWidgetItem* node = selectedNode();
    if (!node) return;
    const bool atRoot = !node->parent();
    const TreeNodeData sel = treeNodeData(node);
    // Under the root the code is drawn with no base code, and the path is built on the root
    // prefix.
    const QString code = dmData->NextTreeCode(atRoot ? QString() : sel.code, flag_, 2);
    if (code.isEmpty()) return;
    const QString name =
        askName(QStringLiteral("添加 ") + sel.code + QLatin1Char(' ') + sel.name + QStringLiteral(" 子类"), QString());
    if (name.trimmed().isEmpty() || !nameIsUsable(name, node, nullptr)) return;
    const QString path = TreeCodeStore::childPath(atRoot ? QStringLiteral("\\\\") : TreeNodePath(node, 1), name);
    try {
        TreeCodeStore::insertCategory(*dmData->db(), flag_, code, name, path);
    } catch (const DbError& e) {
        ShowSaveFailure(e, kConnectionFailed);
        return;
    }
    auto* added = new QTreeWidgetItem(node, {name});
    setTreeNodeData(added, {static_cast<int>(code.size()), code, name, path});
    // The parent is expanded so the new child is visible.
    node->setExpanded(true);
    changed_ = true;
}

void TFrmTreeCodeMan::acEditExecute()
{
    if (!editable_) return;
    QTreeWidgetItem* node = selectedNode();
    // The root cannot be renamed.
    if (!node || !node->parent()) return;
    const TreeNodeData sel = treeNodeData(node);
    const QString oldPath = TreeNodePath(node, 1);
    const QString name = askName(
        QStringLiteral("修改类别 ") + sel.code + QLatin1Char(' ') + sel.name + QStringLiteral(" 子类"), node->text(0));
    if (name.trimmed().isEmpty()) return;
    // Only letter case or blanks around the name differ: the stored paths stay as they are.
    if (name.trimmed().compare(node->text(0).trimmed(), Qt::CaseInsensitive) == 0) return;
    if (!nameIsUsable(name, node->parent(), node)) return;
    // The new path keeps the parent part and replaces only the last level.
    const QString newPath = TreeCodeStore::childPath(parentPath(node), name);

    // The paths in the records, in the tree and the category itself change together.
    Database& db = *dmData->db();
    try {
        Transaction t(db);
        try {
            // A failure in either step returns before commit(), and the tree is left as it was.
            TreeCodeStore::PropagateRename(db, flag_, oldPath, newPath);
        } catch (const DbError& e) {
            ShowSaveFailure(e, kOperationFailed);
            return;
        }
        try {
            TreeCodeStore::renameCategory(db, flag_, sel.code, name, newPath);
            t.commit();
        } catch (const DbError& e) {
            ShowSaveFailure(e, kConnectionFailed);
            return;
        }
    } catch (const DbError&) {
        ShowMess(kOperationFailed, MessError);   // the transaction could not begin
        return;
    }

    node->setText(0, name);
    // The code and length stay the same; only the name and path change.
    setTreeNodeData(node, {sel.length, sel.code, name, newPath});
    // Descendants keep their codes; only the old path prefix in each likecode is rewritten,
    // matching what PropagateRename did in the records.
    forEachBelow(node, [&](QTreeWidgetItem* below) {
        TreeNodeData d = treeNodeData(below);
        d.likecode = TreeCodeStore::renamedPath(d.likecode, oldPath, newPath);
        setTreeNodeData(below, d);
    });
    changed_ = true;
}

void TFrmTreeCodeMan::acDeleteExecute()
{
    if (!editable_) return;
    QTreeWidgetItem* node = selectedNode();
    if (!node) return;
    if (!node->parent()) {
        ShowMess(QStringLiteral("不能删除根节点！"), MessInfo);
        return;
    }
    const TreeNodeData sel = treeNodeData(node);
    const QString question = node->childCount() > 0
                                 ? QStringLiteral("此节点包含有子节点，真的要删除所有的子节点吗？")
                                 : QStringLiteral("真的要删除当前节点 “") + sel.code + node->text(0) + QStringLiteral("” 吗？");
    // A reply of 2 leaves the tree and the database as they are.
    if (ShowMess(question, MessQuestion) == 2) return;
    try {
        // The branch is removed by the selected code; the question above is the only warning that
        // children go with it.
        TreeCodeStore::deleteBranch(*dmData->db(), flag_, sel.code);
    } catch (const DbError&) {
        ShowMess(kOperationFailed, MessError);
        return;
    }
    // Deleting the item also removes its child items from the widget.
    delete node;
    changed_ = true;
}

void TFrmTreeCodeMan::pick()
{
    QTreeWidgetItem* node = selectedNode();
    // The root is not a category and cannot be returned.
    if (!node || !node->parent()) {
        ShowMess(QStringLiteral("不能选择根节点！"), MessInfo);
        return;
    }
    accept();
}

void TFrmTreeCodeMan::btnOKClick()
{
    pick();
}

void TFrmTreeCodeMan::btnCancelClick()
{
    reject();
}

void TFrmTreeCodeMan::tvTreeDblClick(QTreeWidgetItem* node)
{
    // The root refusal appears in maintenance mode too; a double click on another node does
    // nothing unless picking.
    if (node && !node->parent()) {
        ShowMess(QStringLiteral("不能选择根节点！"), MessInfo);
        return;
    }
    if (picking_) pick();
}

bool TFrmTreeCodeMan::handleKey(QKeyEvent* key, QWidget* focus)
{
    // Ctrl+S is swallowed even when renaming is disabled.
    if (key->key() == Qt::Key_S && key->modifiers() == Qt::ControlModifier) {
        if (acEdit->isEnabled()) acEdit->trigger();
        return true;
    }
    if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
        // Esc goes through done(), so a changed maintenance tree is still reported.
        reject();
        return true;
    }
    // Delete is consumed only when the command is enabled; otherwise the key passes on.
    if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier && acDelete->isEnabled()) {
        acDelete->trigger();
        return true;
    }
    if (FormKeys::isEnter(key) && focus == tvTree && picking_) {
        pick();
        return true;
    }
    // Keys not handled here go back to FormKeys.
    return false;
}
