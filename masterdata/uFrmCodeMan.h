#pragma once

#include <QDialog>

class CodeListModel;
class QKeyEvent;
class QLabel;
class QStatusBar;
class QTabWidget;
class QTableView;
class QToolBar;
class QToolButton;

// "选项设置...": the six short pick-lists of t_code, one tab each. Edits are held in the
// window until "保存" sends them together; "取消" forgets them.
class TFrmCodeMan : public QDialog {
    Q_OBJECT
public:
    explicit TFrmCodeMan(QWidget* parent = nullptr);

    // Creates the window, shows it modally and frees it.
    static void Execute(QWidget* parent = nullptr);

    void FormShow();
    void PageControl1Change();
    void tbNewClick();
    void tbEditClick();
    void tbDelClick();
    void tbSaveClick();
    void tbCancelClick();
    void tbPrintClick();
    void tbRefreshClick();
    void tbExitClick();
    void DBGridEh1DblClick();

    bool isEditing() const { return editing_; }
    const QString& currentKey() const;
    QString tabCaption(int index) const;

    QToolBar* ToolBar1;
    QToolButton* tbNew;
    QToolButton* tbEdit;
    QToolButton* tbDel;
    QToolButton* tbSave;
    QToolButton* tbCancel;
    QToolButton* tbPrint;
    QToolButton* tbRefresh;
    QToolButton* tbExit;
    QTabWidget* PageControl1;   // pages tempname, tstatus, tpriceunit, tdept, tawoketime, ttxcaption
    QTableView* DBGridEh1;
    CodeListModel* QryTable;
    QStatusBar* StatusBar;
    QLabel* StatusPanels[4];

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void SetEditState(bool editing);
    void setGridEditable(bool editable);
    void openList(const QString& key);
    void commitEditor();
    bool handleKey(QKeyEvent* key, QWidget* focus);
    bool gridKey(QKeyEvent* key);

    bool editing_ = false;
    bool shown_ = false;
};
