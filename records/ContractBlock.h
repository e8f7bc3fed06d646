#pragma once

#include <QGroupBox>

class NumberBox;
class QLineEdit;
class RecordSet;
struct PickedContract;

// "  合同档案信息  ": the contract of a record opened from a manager, shown read-only,
// with the button (F4) that chooses it with the contract picker.
class ContractBlock : public QGroupBox {
    Q_OBJECT
public:
    explicit ContractBlock(QWidget* parent = nullptr);

    // Empty boxes.
    void clear();
    // The boxes from a list row's contract columns (the signing date as "c_date"); the
    // salesperson column is "F_empName" or, where the record has its own, "c_empName".
    void load(const RecordSet& row, const QString& salespersonField);
    // The boxes from a contract the picker chose.
    void showContract(const PickedContract& contract);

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

signals:
    // The picker button (or F4, Alt+Down in the number box).
    void pickRequested();
};
