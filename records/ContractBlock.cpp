/*
 * Builds the read-only contract group box and fills it either from a list row or from a contract
 * the picker chose. The constructor creates the code box with a picker action and the display
 * boxes, then lays out each box with a right-aligned caption in three caption-and-box column
 * pairs. The action's trigger is only re-emitted as pickRequested, so the owner does the choosing
 * and then calls showContract. clear, load and showContract only set the boxes' texts and the
 * amount.
 */
#include "app/widgets/NumberBox.h"
#include "records/ContractBlock.h"
#include "app/forms/FieldBoxes.h"
#include "contracts/uDlgContractXz.h"
#include "platform/db/DateText.h"
#include "platform/db/RecordSet.h"
#include "platform/Messages.h"

#include <QAction>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>

ContractBlock::ContractBlock(QWidget* parent) : QGroupBox(QStringLiteral("  合同档案信息  "), parent)
{
    setObjectName(QStringLiteral("gbContract"));
    auto* grid = new QGridLayout(this);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(6);
    // Each display box is given an object name so it can be found by name, then handed to
    // ShowOnly.
    auto shown = [this](const char* name) {
        auto* box = new QLineEdit(this);
        box->setObjectName(QLatin1String(name));
        ShowOnly(box);
        return box;
    };
    // Grid columns come in pairs: logical column c puts its caption at grid column 2c and its box
    // at 2c+1, and a span of n covers 2n-1 cells. For example, the name box at column 1 with span
    // 2 has its caption at 2 and runs over three cells, from 3 to 5.
    auto place = [this, grid](QWidget* box, const QString& label, int row, int column, int span = 1) {
        auto* caption = new QLabel(label, this);
        caption->setBuddy(box);
        caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The accessible name is the caption with its full-width colon and all spaces removed.
        box->setAccessibleName(QString(label).remove(QStringLiteral("：")).remove(QLatin1Char(' ')));
        grid->addWidget(caption, row, column * 2);
        grid->addWidget(box, row, column * 2 + 1, 1, span * 2 - 1);
    };
    cbeHTcode = new QLineEdit(this);
    cbeHTcode->setObjectName(QStringLiteral("cbeHTcode"));
    // The code box is read-only, so the contract can change only through the picker action.
    cbeHTcode->setReadOnly(true);
    cbeHTcode->setPlaceholderText(QStringLiteral("按 F4 选择合同"));
    auto* pick = new QAction(style()->standardIcon(QStyle::SP_FileDialogContentsView), QStringLiteral("选择合同"), cbeHTcode);
    pick->setObjectName(QStringLiteral("actPickContract"));
    pick->setToolTip(QStringLiteral("选择合同 (F4)"));
    pick->setShortcuts({QKeySequence(Qt::Key_F4), QKeySequence(Qt::ALT | Qt::Key_Down)});
    // With WidgetShortcut, F4 and Alt+Down fire the action only while the code box has the focus.
    pick->setShortcutContext(Qt::WidgetShortcut);
    cbeHTcode->addAction(pick, QLineEdit::TrailingPosition);
    connect(pick, &QAction::triggered, this, &ContractBlock::pickRequested);
    edtHTname = shown("edtHTname");
    edtEmpName = shown("edtEmpName");
    edtType = shown("edtType");
    ceTotalPrice = new NumberBox(this);
    ceTotalPrice->setObjectName(QStringLiteral("ceTotalPrice"));
    ShowOnly(ceTotalPrice);
    edtPriceUnit = shown("edtPriceUnit");
    edtDept = shown("edtDept");
    edtBeginDate = shown("edtBeginDate");
    edtDate = shown("edtDate");
    edtEndDate = shown("edtEndDate");
    edtStatus = shown("edtStatus");
    place(cbeHTcode, QStringLiteral("合同编号："), 0, 0);
    place(edtHTname, QStringLiteral("合同名称："), 0, 1, 2);
    place(edtType, QStringLiteral("合同类型："), 1, 0);
    place(edtEmpName, QStringLiteral("业 务 员："), 1, 1);
    place(edtStatus, QStringLiteral("合同状态："), 1, 2);
    place(ceTotalPrice, QStringLiteral("合同金额："), 2, 0);
    place(edtPriceUnit, QStringLiteral("币    种："), 2, 1);
    place(edtDept, QStringLiteral("所属部门："), 2, 2);
    place(edtDate, QStringLiteral("签订日期："), 3, 0);
    place(edtBeginDate, QStringLiteral("合同开始日期："), 3, 1);
    place(edtEndDate, QStringLiteral("截止日期："), 3, 2);
    // Only the box columns 1, 3 and 5 stretch; the caption columns keep their natural width.
    for (int c : {1, 3, 5}) grid->setColumnStretch(c, 1);
}

void ContractBlock::clear()
{
    for (QLineEdit* box : {cbeHTcode, edtHTname, edtEmpName, edtType, edtPriceUnit, edtDept, edtBeginDate, edtDate,
                           edtEndDate, edtStatus})
        box->clear();
    // The amount box holds a number, so clearing it resets it to 0.
    ceTotalPrice->setValue(0);
}

void ContractBlock::load(const RecordSet& row, const QString& salespersonField)
{
    cbeHTcode->setText(row.fieldText(QStringLiteral("F_code")));
    edtHTname->setText(row.fieldText(QStringLiteral("F_name")));
    edtType->setText(row.fieldText(QStringLiteral("F_type")));
    // The signing date comes from the row's c_date column, not F_date, and it is shown through
    // DateText::display like the other dates.
    edtDate->setText(DateText::display(row.field(QStringLiteral("c_date"))));
    ceTotalPrice->setValue(row.fieldFloat(QStringLiteral("F_totalprice")));
    edtPriceUnit->setText(row.fieldText(QStringLiteral("F_priceUnit")));
    edtBeginDate->setText(DateText::display(row.field(QStringLiteral("F_beginDate"))));
    edtEndDate->setText(DateText::display(row.field(QStringLiteral("F_endDate"))));
    edtDept->setText(row.fieldText(QStringLiteral("F_dept")));
    edtStatus->setText(row.fieldText(QStringLiteral("F_status")));
    // The caller names the salesperson column, so a kind whose record has its own F_empName can
    // still show the contract's salesperson.
    edtEmpName->setText(row.fieldText(salespersonField));
}

void ContractBlock::showContract(const PickedContract& picked)
{
    cbeHTcode->setText(picked.code);
    edtHTname->setText(picked.name);
    edtType->setText(picked.type);
    edtDate->setText(DateText::display(picked.date));
    ceTotalPrice->setValue(picked.totalPrice);
    edtPriceUnit->setText(picked.priceUnit);
    edtBeginDate->setText(DateText::display(picked.beginDate));
    edtEndDate->setText(DateText::display(picked.endDate));
    edtDept->setText(picked.dept);
    edtStatus->setText(picked.status);
    edtEmpName->setText(picked.empName);
}
