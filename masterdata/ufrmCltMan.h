#pragma once

#include <QDialog>

class DBGridEh;
class QCheckBox;
class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QSplitter;
class QStatusBar;
class QTimer;
class QToolBar;
class QToolButton;
class QTreeWidget;
class RecordSet;

// "客户档案资料管理": the client archive, filtered by client category, search field
// and text, with clients out of use shown on request (in red).
class TfrmCltMan : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCltMan(QWidget* parent = nullptr);

    // Creates the window, places it over the main window, shows it modally and frees it.
    static void Execute(QWidget* parent = nullptr);

    void FormShow();
    void RefreshClientList();
    void tbNewClick();
    void tbEditClick();
    void tbDelClick();
    void tbFirstClick();
    void tbPriorClick();
    void tbNextClick();
    void tbLastClick();
    void tbPrintClick();
    void tbsetClick();
    void ToolButton1Click();   // "导出"
    void tbExitClick();
    void SpeedButton2Click();  // shows or hides the category tree
    void DBGridEh1DblClick();

    QToolBar* ToolBar1;
    QToolButton* tbNew;
    QToolButton* tbEdit;
    QToolButton* tbDel;
    QToolButton* tbFirst;
    QToolButton* tbPrior;
    QToolButton* tbNext;
    QToolButton* tbLast;
    QToolButton* tbPrint;
    QToolButton* tbset;
    QToolButton* ToolButton1;
    QToolButton* tbExit;
    QToolButton* SpeedButton2;
    QComboBox* ComboBox1;      // search field
    QLineEdit* Edit1;          // search text
    QToolButton* SpeedButton1; // search now
    QCheckBox* CheckBox2;      // "包含已停用"
    QSplitter* Splitter1;
    QTreeWidget* tvTree;
    DBGridEh* DBGridEh1;
    RecordSet* QryTable;
    QMenu* pmGrid;
    QStatusBar* StatusBar1;
    QLabel* StatusPanels[3];

protected:
    void showEvent(QShowEvent* event) override;

private:
    void afterListChange();
    void followCurrentRow();
    bool handleKey(QKeyEvent* key, QWidget* focus);

    QTimer* searchTimer_;
    bool shown_ = false;
};
