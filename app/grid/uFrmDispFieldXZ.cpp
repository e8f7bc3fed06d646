/*
 * Shows a dialog of checkable rows, one per grid column, each ticked when its column is visible.
 * LoadColumns fills the list from the columns in their given order, and Ticks reads the check
 * states back in that same order. The caller therefore matches the returned list to its columns by
 * index after 确定 closes the dialog with accept.
 */
#include "app/grid/uFrmDispFieldXZ.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TFrmDispFieldXZ::TFrmDispFieldXZ(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("字段列表"));
    setObjectName(QStringLiteral("FrmDispFieldXZ"));

    auto* label = new QLabel(QStringLiteral("勾选要显示的字段(&F)："), this);
    CheckListBox1 = new QListWidget(this);
    CheckListBox1->setObjectName(QStringLiteral("CheckListBox1"));
    CheckListBox1->setAccessibleName(QStringLiteral("字段列表"));
    CheckListBox1->setAlternatingRowColors(true);
    // The "&F" in the label's text makes Alt+F move focus to the list through this buddy.
    label->setBuddy(CheckListBox1);

    btnOK = new QPushButton(QStringLiteral("确定"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("取消"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(btnOK, QDialogButtonBox::AcceptRole);
    buttons->addButton(btnCancel, QDialogButtonBox::RejectRole);
    connect(btnOK, &QPushButton::clicked, this, &TFrmDispFieldXZ::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &TFrmDispFieldXZ::btnCancelClick);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(CheckListBox1, 1);
    layout->addWidget(buttons);
    resize(280, 420);
}

void TFrmDispFieldXZ::LoadColumns(const QList<GridColumn>& columns)
{
    // The list is cleared first, so a second call replaces the rows instead of adding to them.
    CheckListBox1->clear();
    for (const GridColumn& c : columns) {
        // A column without a caption is still listed, under its field, so it can be found.
        auto* item = new QListWidgetItem(c.title.trimmed().isEmpty() ? c.fieldName : c.title, CheckListBox1);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(c.visible ? Qt::Checked : Qt::Unchecked);
        item->setToolTip(c.fieldName);
    }
    // Selects the first row so the keyboard starts on it; an empty list gets no current row.
    if (CheckListBox1->count() > 0) CheckListBox1->setCurrentRow(0);
}

// Gives one entry per listed row, so a list that was never loaded gives an empty list.
QList<bool> TFrmDispFieldXZ::Ticks() const
{
    QList<bool> ticks;
    for (int i = 0; i < CheckListBox1->count(); ++i) ticks << (CheckListBox1->item(i)->checkState() == Qt::Checked);
    return ticks;
}

void TFrmDispFieldXZ::btnOKClick()
{
    accept();
}

void TFrmDispFieldXZ::btnCancelClick()
{
    reject();
}
