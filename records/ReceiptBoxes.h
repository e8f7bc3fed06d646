#pragma once

#include "records/ReceiptKind.h"

class NumberBox;
class CheckDateEdit;
class QDateEdit;
class QGridLayout;
class QLineEdit;
class QPlainTextEdit;
class QWidget;
class RecordSet;

// The record boxes of both receipts editors, with what they load and save. The editors
// hold them as their own members (dtpDate, ceYSprice, ...).
struct ReceiptBoxes {
    QDateEdit* dtpDate = nullptr;
    QLineEdit* edtOldcode = nullptr;
    NumberBox* ceYSprice = nullptr;
    CheckDateEdit* dtpYSdate = nullptr;
    NumberBox* ceSKprice = nullptr;
    CheckDateEdit* dtpSKdate = nullptr;
    NumberBox* ceKPprice = nullptr;
    QPlainTextEdit* memo1 = nullptr;
    QLineEdit* edtOperName = nullptr;

    // Creates the boxes on parent, laid out in a grid; operatorLabel is "登记人员："
    // or "录入人员：".
    QGridLayout* createReceiptBoxes(QWidget* parent, const QString& operatorLabel);
    // A new line: dated today, optional dates unticked, no amounts, this operator.
    void clearReceipt();
    // The list's current line; unset optional dates show today, unticked.
    void loadReceipt(const RecordSet& row);
    // The line as the boxes hold it.
    Receipts::Line receiptLine(int cltId) const;
    void setAmountFormat(const QString& format);
};
