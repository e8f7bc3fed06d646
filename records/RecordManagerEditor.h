#pragma once

#include "records/RecordEditor.h"

class NumberBox;
class QGroupBox;
class QLineEdit;

// The editor opened from a record manager: the record's contract is chosen with the
// contract picker and shown read-only in the contract block; only its key (CurCltID)
// is saved with the record. The list is the manager's.
class RecordManagerEditor : public RecordEditor {
    Q_OBJECT
public:
    // pickerKind: what the picker is told about its caller (1 receipts, 2 execution,
    // 3 changes, 4 attachments); recordCaption heads the record section.
    RecordManagerEditor(RecordSet* managerList, int pickerKind, const QString& recordCaption,
                        QWidget* parent = nullptr);

    // The contract of the record; -1 while none has been picked for a new record.
    int CurCltID = -1;

    // The button of cbeHTcode: the contract picker, its choice into the block.
    void cbeHTcodeButtonClick();

    QGroupBox* gbContract;       // "  合同档案信息  "
    QGroupBox* gbRecord;         // the record section
    QLineEdit* cbeHTcode;        // with the picker button
    QLineEdit* edtHTname;
    QLineEdit* edtEmpName;
    QLineEdit* edtType;
    NumberBox* ceTotalPrice;
    QLineEdit* edtPriceUnit;
    QLineEdit* edtDept;
    QLineEdit* edtBeginDate;
    QLineEdit* edtDate;
    QLineEdit* edtEndDate;
    QLineEdit* edtStatus;

protected:
    // The record boxes go here.
    QVBoxLayout* recordArea() const { return recordArea_; }
    // Empty block, no contract.
    void clearContract();
    // The block from the list's contract columns; the salesperson column is named
    // "F_empName" or, where the record has its own, "c_empName".
    void loadContract(const RecordSet& row, const QString& salespersonField = QStringLiteral("F_empName"));
    // A record needs its contract: "合同名称不能为空！" otherwise.
    bool checkFields() override;

private:
    int pickerKind_;
    QVBoxLayout* recordArea_;
};
