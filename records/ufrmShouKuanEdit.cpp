/*
 * Money-line editor opened from the main window's receipts pane, with its contract fixed when it
 * is built. The boxes come from ReceiptBoxes, and clearing, loading and saving all go to it. Each
 * save writes the line under the contractKey given to the constructor. The editor itself adds only
 * the captions, the first field and the amount format.
 */
#include "records/ufrmShouKuanEdit.h"

#include "app/PubUnit.h"
#include "app/widgets/NumberBox.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QVBoxLayout>

TfrmShouKuanEdit::TfrmShouKuanEdit(RecordSet* receipts, int contractKey, const QString& contractSummary, QWidget* parent)
    : RecordPaneEditor(receipts, contractKey, contractSummary, parent)
{
    setObjectName(QStringLiteral("frmShouKuanEdit"));
    recordArea()->addLayout(createReceiptBoxes(this, QStringLiteral("登记人员：")), 1);
    // Starts checked here, while the manager's editor starts it unchecked.
    CheckBox1->setChecked(true);
    resize(760, 360);
}

QString TfrmShouKuanEdit::modeCaption(int mode) const
{
    return mode == NewMode ? QStringLiteral("合同收(付)款记录 - 新增") : QStringLiteral("合同收(付)款记录 - 修改");
}

void TfrmShouKuanEdit::clearFields()
{
    clearReceipt();
}

void TfrmShouKuanEdit::loadFields(const RecordSet& row)
{
    loadReceipt(row);
}

SqlBuilder TfrmShouKuanEdit::saveStatement(int mode, qint64 id)
{
    const Receipts::Line line = receiptLine(contractKey());
    return mode == NewMode ? Receipts::insertStatement(line) : Receipts::updateStatement(line, id, false);
}

QWidget* TfrmShouKuanEdit::firstField() const
{
    return dtpDate;
}

void TfrmShouKuanEdit::kindShow()
{
    // The program's amount format; the boxes keep their own until one has been set.
    if (!TotalFormat.trimmed().isEmpty()) setAmountFormat(TotalFormat);
}
