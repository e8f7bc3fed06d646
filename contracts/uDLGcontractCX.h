#pragma once

#include "contracts/ContractQuery.h"

#include <QDialog>

class CheckDateEdit;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

// "合同查询对话框": conditions on almost every contract column and five date ranges.
// The main window creates it, asks BuildContractQuery and shows the statement as its
// list. Every opening starts from empty conditions and the current month.
class TDLGcontractCX : public QDialog {
    Q_OBJECT
public:
    explicit TDLGcontractCX(QWidget* parent = nullptr);

    // Shows the dialog modally; the statement of the conditions after "查询(&P)", empty
    // after "关闭(&C)".
    SqlBuilder BuildContractQuery();

    // What the dialog would return now.
    ContractQuery::Conditions conditions() const;

    void FormShow();
    void Button1Click();   // "查询(&P)"
    void Button2Click();   // "关闭(&C)"
    void cbeTypeButtonClick();
    void cbeClient1ButtonClick();
    void cbeClient2ButtonClick();
    void cbbempnameEnter();
    void cbbStatusEnter();

    QLineEdit* edtName;
    QLineEdit* edtcode;
    QLineEdit* cbeType;
    QComboBox* cbbempname;
    QPlainTextEdit* Memo1;
    QPlainTextEdit* Memo2;
    QLineEdit* cbeClient1;
    QLineEdit* cbeClient2;
    QComboBox* cbbStatus;
    QComboBox* cbbDept;
    std::array<QLabel*, 5> lblZF{};       // lblZF1..lblZF5
    std::array<QLineEdit*, 5> edtZF{};    // edtZF1..edtZF5
    QGroupBox* RadioGroup1;               // the archive choice
    QRadioButton* rbAll;                  // "全    部"
    QRadioButton* rbArchived;             // "已归档"
    QRadioButton* rbNotArchived;          // "未归档"

    // The date ranges in the order of ContractQuery::DateColumn: the check box that
    // enables a range (CheckBox1..CheckBox5) and its pickers (dtpfromDate/dtptoDate,
    // dtpfromDate1/dtptoDate1 .. dtpfromDate4/dtptoDate4).
    std::array<QCheckBox*, ContractQuery::DateColumnCount> cbRange{};
    std::array<CheckDateEdit*, ContractQuery::DateColumnCount> dtpFrom{};
    std::array<CheckDateEdit*, ContractQuery::DateColumnCount> dtpTo{};

    QPushButton* Button1;
    QPushButton* Button2;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildForm();
    void pickClient(QLineEdit* client);
    void rangeClicked(int range);

    // The category text as the picker last gave it.
    QString pickedCategory_;
};
