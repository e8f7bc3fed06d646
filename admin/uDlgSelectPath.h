#pragma once

#include <QDeadlineTimer>
#include <QDialog>

class QComboBox;
class QFileSystemModel;
class QLabel;
class QTreeView;

// "选择文件路径": a folder chosen from the mounted volumes (in place of drives) and a
// folder tree.
class TDlgSelectPath : public QDialog {
    Q_OBJECT
public:
    explicit TDlgSelectPath(QWidget* parent = nullptr);

    // Opens on the volume and the nearest existing folder of `current`; the chosen
    // folder's full path (trimmed) on "确定", `current` on "取消".
    QString SelectPath(const QString& current);
    // The folder chosen in the tree; empty when none is.
    QString ChosenFolder() const;
    // Shows a folder in the tree (and its volume in the list) and chooses it.
    void ShowFolder(const QString& folder);

    QComboBox* cbbDrive;        // "驱动器:" the mounted volumes by their root folders
    QTreeView* tvPath;          // "路径名：" the folders
    QLabel* lblPath;            // the chosen folder in full

protected:
    void showEvent(QShowEvent* event) override;

private:
    void cbbDriveChange();
    void revealChosen();   // the chosen folder unfolded and in view
    QFileSystemModel* model_;
    QDeadlineTimer revealFor_;   // while the folders around the chosen one are still arriving
};
