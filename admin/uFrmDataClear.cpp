/*
 * Offers one check box per DataClearItems entry and passes the indexes of the ticked ones to
 * ClearData. A box's index in CheckBoxes equals its item's index, and Button1Click relies on that.
 * Ticking the contract box also ticks the record boxes that follow it. The afterClear callback
 * runs only after ClearData returns without a DbError.
 */
#include "admin/uFrmDataClear.h"

#include "admin/DataClear.h"
#include "app/DataDm.h"
#include "app/widgets/FormKeys.h"
#include "platform/db/DbError.h"
#include "platform/Messages.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

TFrmDataClear::TFrmDataClear(std::function<void()> afterClear, QWidget* parent)
    : QDialog(parent), afterClear_(std::move(afterClear))
{
    setObjectName(QStringLiteral("FrmDataClear"));
    setWindowTitle(QStringLiteral("数据清理"));
    auto* layout = new QVBoxLayout(this);

    // The contracts and their records in the first column, the rest in the second.
    auto* boxes = new QGroupBox(this);
    auto* grid = new QGridLayout(boxes);
    const auto& items = DataClearItems();
    // firstColumn counts the items up to and including the contract's records: e.g. with the
    // contract item at 0 and six record items it is 7, so boxes 0..6 fill column 0 and boxes 7 on
    // start again at row 0 of column 1.
    const int firstColumn = kContractItem + 1 + kContractRecordItems;
    for (int i = 0; i < int(items.size()); ++i) {
        auto* box = new QCheckBox(items[size_t(i)].caption, boxes);
        // The names are 1-based: item 0 is CheckBox1.
        box->setObjectName(QStringLiteral("CheckBox%1").arg(i + 1));
        grid->addWidget(box, i < firstColumn ? i : i - firstColumn, i < firstColumn ? 0 : 1);
        // Appended in item order, which keeps each box's index equal to its item's index.
        CheckBoxes << box;
    }
    layout->addWidget(boxes);

    lblWarning = new QLabel(QStringLiteral("    清理掉不需要的数据，及测试数据，数据被清理将不能恢复，请做好备份"), this);
    lblWarning->setObjectName(QStringLiteral("lblWarning"));
    lblWarning->setWordWrap(true);
    lblWarning->setStyleSheet(QStringLiteral("color: #c00000;"));
    layout->addWidget(lblWarning);

    auto* buttons = new QHBoxLayout;
    Button3 = new QPushButton(QStringLiteral("全选"), this);
    Button4 = new QPushButton(QStringLiteral("不选"), this);
    Button1 = new QPushButton(QStringLiteral("确定"), this);
    Button2 = new QPushButton(QStringLiteral("关闭"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2->setObjectName(QStringLiteral("Button2"));
    Button3->setObjectName(QStringLiteral("Button3"));
    Button4->setObjectName(QStringLiteral("Button4"));
    for (QPushButton* b : {Button1, Button2, Button3, Button4}) b->setAutoDefault(false);
    buttons->addWidget(Button3);
    buttons->addWidget(Button4);
    buttons->addStretch(1);
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    layout->addLayout(buttons);

    // clicked fires on the user's clicks but not on setChecked, so 全选 and 不选 do not run
    // CheckBox1Click.
    connect(CheckBoxes.at(kContractItem), &QCheckBox::clicked, this, &TFrmDataClear::CheckBox1Click);
    connect(Button1, &QPushButton::clicked, this, &TFrmDataClear::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    connect(Button3, &QPushButton::clicked, this, &TFrmDataClear::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TFrmDataClear::Button4Click);
    FormKeys::install(this, &FormKeys::enterMovesFocus);
}

void TFrmDataClear::Button3Click()
{
    for (QCheckBox* box : CheckBoxes) box->setChecked(true);
}

void TFrmDataClear::Button4Click()
{
    for (QCheckBox* box : CheckBoxes) box->setChecked(false);
}

void TFrmDataClear::CheckBox1Click()
{
    // Unticking the contract box leaves its record boxes as they are.
    if (!CheckBoxes.at(kContractItem)->isChecked()) return;
    // The contract's record items are the kContractRecordItems entries directly after it.
    for (int i = 1; i <= kContractRecordItems; ++i) CheckBoxes.at(kContractItem + i)->setChecked(true);
}

bool TFrmDataClear::Button1Click()
{
    // The indexes are collected in ascending order, and each is an index into DataClearItems.
    QList<int> chosen;
    for (int i = 0; i < CheckBoxes.size(); ++i)
        if (CheckBoxes.at(i)->isChecked()) chosen << i;
    if (chosen.isEmpty()) {
        ShowMess(QStringLiteral("请选择要清理的数据！"), MessWarning);
        return false;
    }
    // 2 is No; nothing is deleted then.
    if (ShowMess(QStringLiteral("数据清理，将删除所有列表框所选中的所有数据表的数据，\n"
                                "建议您在清理之前，备份当前数据，真的要清除当前数据吗？"),
                 MessQuestion) == 2)
        return false;
    bool cleared = true;
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const auto normalCursor = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
        try {
            // Any DbError leaves cleared false, and the guard has restored the cursor before the
            // message appears.
            ClearData(*dmData->db(), chosen);
        } catch (const DbError&) {
            cleared = false;
        }
    }
    if (!cleared) {
        ShowMess(QStringLiteral("操作失败，请检查连接..."), MessError);
        return false;
    }
    // A list still showing deleted rows would invite edits of rows that are gone.
    if (afterClear_) afterClear_();
    // Shown after the opener has re-read its lists.
    ShowMess(QStringLiteral("数据清理成功！"), MessInfo);
    return true;
}
