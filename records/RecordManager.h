#pragma once

#include "records/RecordKind.h"
#include "app/ListWindow.h"

class CheckDateEdit;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

// The record manager of every record kind: the records of all contracts the operator
// may see, joined with their contract's main columns, with a search field and text, a
// ticked date range, a value list, add, change, delete, print, report design and
// export (the kind's command, 209 for receipts). Everything comes from the kind's
// description; the list window gives the rest.
class RecordManager : public ListWindow {
    Q_OBJECT
public:
    RecordManager(const RecordKind& kind, QWidget* parent = nullptr);
    ~RecordManager() override;

    // Creates the manager of a kind, places it over the main window, shows it modally and
    // frees it; true when one of its saves also changed a contract.
    static bool Execute(const RecordKind& kind, QWidget* parent = nullptr);
    bool contractsWritten() const { return contractsWritten_; }

    const RecordKind& kind() const { return kind_; }

    // Refills the value list from a statement (the kind's fixed values after its rows),
    // titles it by the value kind (1-based) and refreshes the list.
    void FillValueList(const SqlBuilder& statement, int kind);
    RecordListFilter ListFilter() const;
    // A report variable while printing: "memoDate" the date range, "sCurKHname" the
    // organisation; anything else is left to the report.
    QVariant GetReportValue(const QString& name) const override;

    void cbbListTypeChange();
    void Button1Click();        // "刷新列表"
    void vleListClick();
    void SpeedButton1Click();   // "查询"
    void SpeedButton2Click() { togglePanel(); }
    void ComboBox1Change();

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

protected:
    // Default filters (this month up to today), the status value list and with it the
    // first list.
    void prepare() override;
    void openList() override;
    // The kind's editor from the manager, over the manager's list.
    void openEditor(int mode) override;
    QString deleteQuestion() const override;

private:
    const RecordKind& kind_;
    bool contractsWritten_ = false;
};
