/*
 * Money-line editor opened from the receipts manager. It puts the contract block from
 * RecordManagerEditor above the ReceiptBoxes fields. Clearing and loading fill the contract first,
 * then the line. Saving builds the line with CurCltID, the contract set through the picker, so
 * picking another contract moves the line to it.
 */
#include "records/ufrmShouKuanEdit1.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLineEdit>
#include <QVBoxLayout>

TfrmShouKuanEdit1::TfrmShouKuanEdit1(RecordSet* list, QWidget* parent)
    : RecordManagerEditor(list, 1, QStringLiteral("  收付款项记录  "), parent)
{
    setObjectName(QStringLiteral("frmShouKuanEdit1"));
    recordArea()->addLayout(createReceiptBoxes(this, QStringLiteral("录入人员：")), 1);
    CheckBox1->setChecked(false);
    setAmountFormat(Receipts::kAmountFormat);
    // Tab goes from the contract code straight to the date, past the contract block's shown
    // fields.
    QWidget::setTabOrder(cbeHTcode, dtpDate);
    resize(720, 470);
}

QString TfrmShouKuanEdit1::modeCaption(int mode) const
{
    return mode == NewMode ? QStringLiteral("合同收付款项 - 新增") : QStringLiteral("合同收付款项 - 修改");
}

void TfrmShouKuanEdit1::clearFields()
{
    clearContract();
    clearReceipt();
}

void TfrmShouKuanEdit1::loadFields(const RecordSet& row)
{
    loadContract(row);
    loadReceipt(row);
}

SqlBuilder TfrmShouKuanEdit1::saveStatement(int mode, qint64 id)
{
    const Receipts::Line line = receiptLine(CurCltID);
    return mode == NewMode ? Receipts::insertStatement(line) : Receipts::updateStatement(line, id, true);
}

QWidget* TfrmShouKuanEdit1::firstField() const
{
    return dtpDate;
}

QWidget* TfrmShouKuanEdit1::startField() const
{
    // A new line starts with its contract; a change with the line itself.
    return editMode() == NewMode ? static_cast<QWidget*>(cbeHTcode) : dtpDate;
}
