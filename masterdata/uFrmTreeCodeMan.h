#pragma once

#include <QDialog>

class QAction;
class QKeyEvent;
class QLabel;
class QMenu;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// A category tree (contract types, client types, project types, departments): kept in
// the odd modes, picked from in the even ones (see TreeCodeStore::captionOfMode). The
// caller creates the window, calls LoadKind, then shows it or calls PickCategory.
class TFrmTreeCodeMan : public QDialog {
    Q_OBJECT
public:
    explicit TFrmTreeCodeMan(QWidget* parent = nullptr);

    // Opens the tree of a maintenance mode modally; true when something was added,
    // renamed or deleted (the caller then reloads what shows the tree).
    static bool Execute(int mode, QWidget* parent = nullptr);

    void LoadKind(int mode);
    // The path of the category chosen with 确定, else current unchanged. The category
    // whose path equals current is selected at the start.
    QString PickCategory(const QString& current);

    int mode() const { return mode_; }
    const QString& flag() const { return flag_; }
    bool isChanged() const { return changed_; }
    bool isPicking() const { return picking_; }
    // Whether the tree's commands (add, rename, delete) are offered: the operator holds
    // the right that governs the tree (TreeCodeStore::rightOfMode).
    bool isEditable() const { return editable_; }
    QTreeWidgetItem* rootNode() const;

    void acAddExecute();
    void acAddChildExecute();
    void acEditExecute();
    void acDeleteExecute();
    void btnOKClick();
    void btnCancelClick();
    void tvTreeDblClick(QTreeWidgetItem* node);

    QLabel* lblHint;
    QTreeWidget* tvTree;
    QAction* acAdd;        // "添加同类(&A)"
    QAction* acAddChild;   // "添加子类(&C)"
    QAction* acEdit;       // "修    改"
    QAction* acDelete;     // "删除(包含子类)"
    QPushButton* btnAdd;
    QPushButton* btnAddChild;
    QPushButton* btnEdit;
    QPushButton* btnDelete;
    QPushButton* btnOK;       // "确定", pick modes only
    QPushButton* btnCancel;   // "取消", pick modes only
    QMenu* pmTree;

public slots:
    void done(int result) override;

private:
    QTreeWidgetItem* selectedNode() const;
    QString askName(const QString& title, const QString& current);
    bool nameIsUsable(const QString& name, QTreeWidgetItem* parent, QTreeWidgetItem* except);
    QString parentPath(QTreeWidgetItem* node) const;
    void pick();
    bool handleKey(QKeyEvent* key, QWidget* focus);

    int mode_ = 1;
    QString flag_ = QStringLiteral("type");
    bool changed_ = false;
    bool picking_ = false;   // closing with 确定 returns a category
    bool editable_ = true;
};
