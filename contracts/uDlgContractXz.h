#pragma once

#include "app/ListWindow.h"

#include <QString>

class QComboBox;
class QLineEdit;
class QPushButton;
class QToolButton;
class QWidget;
class SqlBuilder;
class ValueList;

// The fields of the chosen contract that the record editors show (dates as stored text).
// An unset date (before 1901-08-14) is given as an empty text, as the editors show it.
struct PickedContract { int cltId = 0; QString code, name, type, date, priceUnit, beginDate, endDate, dept, status, empName; double totalPrice = 0; };
// Shows the picker modally (kind 1 receipts, 2 execution, 3 changes, 4 attachments).
// On OK returns the chosen F_cltID (0 for an empty list) and fills *picked when the list is not empty;
// on cancel returns currentKey and leaves *picked untouched.
int PickContract(int currentKey, int callerKind, PickedContract* picked, QWidget* parent = nullptr);

// "合同档案记录选择": the record editors' contract picker. Every contract is offered,
// archived or not and whatever the operator's data scope, narrowed by number, name,
// main content and one value of the value list.
class TDlgContractXz : public ListWindow {
    Q_OBJECT
public:
    explicit TDlgContractXz(QWidget* parent = nullptr);

    // The picker's part of PickContract: loads the layout and the value list, shows the
    // dialog and gives the chosen key (see PickContract).
    int PickContract(int currentKey, int callerKind, PickedContract* picked);

    // The current row of the list as an editor takes it.
    PickedContract currentContract() const;

    void RefreshPickList() { RefreshList(); }
    // Refills the value list from a statement of a kind (1 status, 2 salesperson,
    // 3 department) with "全部" chosen, and reads the list again.
    void FillValueList(const SqlBuilder& statement, int kind);
    void cbbListTypeChange();
    void Button1Click();      // "刷新列表"
    void sbFindClick() { RefreshList(); }       // "查询(F8)"
    void SpeedButton4Click() { togglePanel(); } // shows or hides the left panel
    void vleListClick() { RefreshList(); }

    int callerKind() const { return callerKind_; }
    int valueKind() const { return valueKind_; }

    QLineEdit* edtCode;
    QLineEdit* edtName;
    QLineEdit* edtMemo1;
    QToolButton* sbFind;
    QToolButton* SpeedButton4;
    QWidget* pnlLeft;
    ValueList* vleList;
    QComboBox* cbbListType;
    QPushButton* Button1;

protected:
    void prepare() override;
    void openList() override;
    bool windowKey(QKeyEvent* key, QWidget* focus) override;

private:
    int callerKind_ = 0;
    int valueKind_ = 1;
};
