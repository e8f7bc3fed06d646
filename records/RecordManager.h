#pragma once

#include "records/RecordKind.h"

#include <QDialog>
#include <QVariant>

class CheckDateEdit;
class DBGridEh;
class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QSplitter;
class QStatusBar;
class QTableWidget;
class QTimer;
class QToolBar;
class QToolButton;
class RecordSet;

// The record manager of every record kind: the records of all contracts the operator
// may see, joined with their contract's main columns, with a search field and text, a
// ticked date range, a value list, add, change, delete, print, report design and
// export. A kind gives its RecordKind and opens its own manager editor; everything
// else is here.
class RecordManager : public QDialog {
    Q_OBJECT
public:
    RecordManager(const RecordKind& kind, QWidget* parent = nullptr);
    ~RecordManager() override;

    const RecordKind& kind() const { return kind_; }

    // Default filters (this month up to today), stored layout, the status value list
    // and with it the first list.
    void FormShow();
    // Builds the list statement from the filters, opens it and shows the row count.
    void RefreshList();
    // Refills the value list from a statement (the kind's fixed values after its rows),
    // titles it by the value kind (1-based) and refreshes the list.
    void FillValueList(const SqlBuilder& statement, int kind);
    RecordListFilter ListFilter() const;
    // A report variable while printing: "memoDate" the date range, "sCurKHname" the
    // organisation; anything else is left to the report.
    QVariant GetReportValue(const QString& name) const;

    void cbbListTypeChange();
    void Button1Click();        // "刷新列表"
    void vleListClick();
    void SpeedButton1Click();   // "查询"
    void SpeedButton2Click();   // shows or hides the value list panel
    void ComboBox1Change();
    void tbNewClick();
    void tbEditClick();
    void tbDelClick();
    void tbFirstClick();
    void tbPriorClick();
    void tbNextClick();
    void tbLastClick();
    void tbPrintClick();
    void tbsetClick();
    void tbExportClick();
    void tbExitClick();
    void DBGridEh1DblClick();
    void DBGridEh1TitleClick(int position);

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
    QToolButton* tbExport;
    QToolButton* tbExit;
    QComboBox* ComboBox1;        // search field, none chosen at the start
    QLineEdit* Edit1;            // search text
    CheckDateEdit* dtpFromDate;
    CheckDateEdit* dtpToDate;
    QToolButton* SpeedButton1;   // "查询"
    QToolButton* SpeedButton2;   // the value list panel
    QWidget* pnlLeft;
    QTableWidget* vleList;       // key, value; row 0 is "全部"
    QComboBox* cbbListType;
    QPushButton* Button1;        // "刷新列表"
    QSplitter* Splitter1;
    DBGridEh* DBGridEh1;
    RecordSet* QryTable;
    QMenu* pmGrid;
    QStatusBar* StatusBar1;
    QLabel* StatusPanels[4];

protected:
    // The kind's manager editor over QryTable: created, placed, EditRecord(mode), freed.
    virtual void openEditor(int mode) = 0;
    void showEvent(QShowEvent* event) override;

private:
    bool handleKey(QKeyEvent* key, QWidget* focus);
    void showCount();
    void filtersChanged();
    // Runs a pending search now, before the list is acted on.
    void settleList();

    const RecordKind& kind_;
    QTimer* searchTimer_;
    bool shown_ = false;
    bool filling_ = false;    // filters set by the program: no refresh per change
};
