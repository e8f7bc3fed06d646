/*
 * Builds and drives the money-line boxes shared by the receipts editors. createReceiptBoxes
 * creates every box on the parent and lays each caption and box pair into a grid, storing the
 * boxes in the struct's members. The other methods read and write only those members, so
 * createReceiptBoxes must run first. clearReceipt and loadReceipt fill the boxes from defaults or
 * from a stored row, and receiptLine reads them back into a Receipts::Line; an optional date comes
 * back unset whenever its tick is off.
 */
#include "ReceiptBoxes.h"

#include "app/NumberBox.h"
#include "RecordEditor.h"
#include "app/CheckDateEdit.h"
#include "app/DateBox.h"
#include "app/PubUnit.h"
#include "app/TextLimits.h"
#include "platform/db/DateText.h"
#include "platform/db/RecordSet.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

// Date of a stored optional date: ticked with the date, or unticked on today.
void showOptionalDate(CheckDateEdit* box, const QVariant& stored)
{
    // A stored value that DateText does not turn into a valid date counts as unset. The box then
    // shows today, so ticking it starts from a usable date, but it stays unticked and receiptLine
    // writes no date for it.
    const QDate date = DateText::toDate(DateText::fromDb(stored));
    box->setDate(date.isValid() ? date : QDate::currentDate());
    box->setChecked(date.isValid());
}

}  // namespace

QGridLayout* ReceiptBoxes::createReceiptBoxes(QWidget* parent, const QString& operatorLabel)
{
    // Each logical column c takes two grid columns: 2c holds the caption and 2c+1 holds the box.
    // The two logical columns therefore fill grid columns 0 to 3.
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(6);
    // The buddy can differ from the box placed in the grid. For the optional dates the caption
    // points at the inner date edit, not the composite widget. The accessible name drops the
    // full-width colon and the spaces, so "日    期：" becomes "日期".
    auto place = [parent, grid](QWidget* box, QWidget* buddy, const QString& label, int row, int column) {
        auto* caption = new QLabel(label, parent);
        caption->setBuddy(buddy);
        caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        buddy->setAccessibleName(QString(label).remove(QStringLiteral("：")).remove(QLatin1Char(' ')));
        grid->addWidget(caption, row, column * 2);
        grid->addWidget(box, row, column * 2 + 1);
    };
    auto amount = [parent](const char* name) {
        auto* box = new NumberBox(parent);
        box->setObjectName(QLatin1String(name));
        box->setTypedDecimals(4);   // money lines keep four decimals whatever the format shows
        box->setMinimumWidth(130);
        return box;
    };
    // The tick box gets a name of its own, separate from the date edit's name, which place sets
    // from the caption.
    auto optionalDate = [parent](const char* name, const QString& tick) {
        auto* box = new CheckDateEdit(parent);
        box->setObjectName(QLatin1String(name));
        box->checkBox()->setAccessibleName(tick);
        return box;
    };

    dtpDate = new DateBox(parent);
    dtpDate->setObjectName(QStringLiteral("dtpDate"));
    edtOldcode = new QLineEdit(parent);
    edtOldcode->setObjectName(QStringLiteral("edtOldcode"));
    LimitToColumn(edtOldcode, QStringLiteral("t_SKrec"), QStringLiteral("F_OldCode"));
    ceYSprice = amount("ceYSprice");
    dtpYSdate = optionalDate("dtpYSdate", QStringLiteral("有应收(付)日期"));
    ceSKprice = amount("ceSKprice");
    dtpSKdate = optionalDate("dtpSKdate", QStringLiteral("有实收(付)日期"));
    ceKPprice = amount("ceKPprice");
    memo1 = new QPlainTextEdit(parent);
    memo1->setObjectName(QStringLiteral("memo1"));
    memo1->setProperty("imeMode", QStringLiteral("chinese"));
    memo1->setTabChangesFocus(true);
    memo1->setMinimumHeight(70);
    edtOperName = new QLineEdit(parent);
    edtOperName->setObjectName(QStringLiteral("edtOperName"));
    ShowOnly(edtOperName);

    // Rows 0 to 3 hold two pairs each: the date and the old code, then due, received and invoiced
    // amounts, each amount beside its date or the operator.
    place(dtpDate, dtpDate, QStringLiteral("日    期："), 0, 0);
    place(edtOldcode, edtOldcode, QStringLiteral("原始单号："), 0, 1);
    place(ceYSprice, ceYSprice, QStringLiteral("应收(付)金额："), 1, 0);
    place(dtpYSdate, dtpYSdate->dateEdit(), QStringLiteral("应收(付)日期："), 1, 1);
    place(ceSKprice, ceSKprice, QStringLiteral("实收(付)金额："), 2, 0);
    place(dtpSKdate, dtpSKdate->dateEdit(), QStringLiteral("实收(付)日期："), 2, 1);
    place(ceKPprice, ceKPprice, QStringLiteral("开票金额："), 3, 0);
    place(edtOperName, edtOperName, operatorLabel, 3, 1);
    // The memo is placed by hand rather than through place, because it spans grid columns 1 to 3
    // and its caption sits at the top instead of centred.
    auto* memoLabel = new QLabel(QStringLiteral("备    注："), parent);
    memoLabel->setBuddy(memo1);
    memoLabel->setAlignment(Qt::AlignRight | Qt::AlignTop);
    memo1->setAccessibleName(QStringLiteral("备注"));
    grid->addWidget(memoLabel, 4, 0);
    grid->addWidget(memo1, 4, 1, 1, 3);
    // Extra height goes to the memo row. Extra width goes only to the box columns 1 and 3, so the
    // captions keep their natural width.
    grid->setRowStretch(4, 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    // Tab and Enter go down the first column, then the second, as the eye reads a line.
    QWidget::setTabOrder(dtpDate, edtOldcode);
    QWidget::setTabOrder(edtOldcode, ceYSprice);
    // Each optional date takes two stops, the tick box and then the date edit, so a user can pass
    // an unset date without ticking it.
    QWidget::setTabOrder(ceYSprice, dtpYSdate->checkBox());
    QWidget::setTabOrder(dtpYSdate->checkBox(), dtpYSdate->dateEdit());
    QWidget::setTabOrder(dtpYSdate->dateEdit(), ceSKprice);
    QWidget::setTabOrder(ceSKprice, dtpSKdate->checkBox());
    QWidget::setTabOrder(dtpSKdate->checkBox(), dtpSKdate->dateEdit());
    QWidget::setTabOrder(dtpSKdate->dateEdit(), ceKPprice);
    // The chain ends at the memo: edtOperName is never linked into it.
    QWidget::setTabOrder(ceKPprice, memo1);
    return grid;
}

void ReceiptBoxes::clearReceipt()
{
    // The optional dates also get today while unticked, so ticking one shows today rather than an
    // old date.
    const QDate today = QDate::currentDate();
    dtpDate->setDate(today);
    dtpYSdate->setDate(today);
    dtpYSdate->setChecked(false);
    dtpSKdate->setDate(today);
    dtpSKdate->setChecked(false);
    edtOldcode->clear();
    memo1->clear();
    ceYSprice->setValue(0);
    ceSKprice->setValue(0);
    ceKPprice->setValue(0);
    // A new line shows the signed-in operator name held in OperName.
    edtOperName->setText(OperName);
}

void ReceiptBoxes::loadReceipt(const RecordSet& row)
{
    // Same rule as showOptionalDate, except that this date has no tick and always shows a date.
    const QDate date = DateText::toDate(DateText::fromDb(row.field(QStringLiteral("F_date"))));
    dtpDate->setDate(date.isValid() ? date : QDate::currentDate());
    edtOldcode->setText(row.fieldText(QStringLiteral("F_OldCode")));
    ceYSprice->setValue(row.fieldFloat(QStringLiteral("F_YSprice")));
    ceSKprice->setValue(row.fieldFloat(QStringLiteral("F_SKprice")));
    ceKPprice->setValue(row.fieldFloat(QStringLiteral("F_KPprice")));
    memo1->setPlainText(row.fieldText(QStringLiteral("F_memo1")));
    edtOperName->setText(row.fieldText(QStringLiteral("F_operName")));
    showOptionalDate(dtpYSdate, row.field(QStringLiteral("F_YSdate")));
    showOptionalDate(dtpSKdate, row.field(QStringLiteral("F_SKdate")));
}

// Old code and operator are trimmed and the memo is kept as typed. An unticked date leaves its
// optional empty, so the today shown in an unticked box is never written.
Receipts::Line ReceiptBoxes::receiptLine(int cltId) const
{
    Receipts::Line line;
    line.cltId = cltId;
    line.date = dtpDate->date();
    line.oldCode = edtOldcode->text().trimmed();
    line.ysPrice = ceYSprice->value();
    if (dtpYSdate->isChecked()) line.ysDate = dtpYSdate->date();
    line.skPrice = ceSKprice->value();
    if (dtpSKdate->isChecked()) line.skDate = dtpSKdate->date();
    line.kpPrice = ceKPprice->value();
    line.memo1 = memo1->toPlainText();
    line.operName = edtOperName->text().trimmed();
    return line;
}

// Changes only how the three amounts display. The four typed decimals set in createReceiptBoxes
// stay as they are.
void ReceiptBoxes::setAmountFormat(const QString& format)
{
    for (NumberBox* box : {ceYSprice, ceSKprice, ceKPprice}) box->setDisplayFormat(format);
}
