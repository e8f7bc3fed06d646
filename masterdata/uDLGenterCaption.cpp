/*
 * Builds a small entry dialog: a label, one line edit with a browse button beside it, and 确定/取消.
 * EnterCaption uses the same text for the title and the label, runs the dialog, and returns the
 * edit's text only when the dialog is accepted. The browse button opens the category tree in a
 * pick mode chosen from the label and writes the pick back into the edit. Button1Click refuses a
 * blank entry while the edit is shown.
 */
#include "masterdata/uDLGenterCaption.h"

#include "app/grid/DialogRunner.h"
#include "masterdata/uFrmTreeCodeMan.h"
#include "platform/Messages.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

TDLGenterCaption::TDLGenterCaption(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DLGenterCaption"));
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    edtCurValue = new QLineEdit(this);
    edtCurValue->setObjectName(QStringLiteral("edtCurValue"));
    edtCurValue->setMinimumWidth(280);
    edtCurValue->setProperty("imeMode", QStringLiteral("chinese"));
    Label1->setBuddy(edtCurValue);
    sbtype = new QToolButton(this);
    sbtype->setObjectName(QStringLiteral("sbtype"));
    sbtype->setText(QStringLiteral("..."));
    sbtype->setAccessibleName(QStringLiteral("选择"));
    sbtype->setToolTip(QStringLiteral("选择"));
    // NoFocus takes the button out of the Tab order, so Tab moves between the edit and the push
    // buttons.
    sbtype->setFocusPolicy(Qt::NoFocus);
    Button1 = new QPushButton(QStringLiteral("确定"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    // As the default button, Enter in the edit goes through Button1Click's blank check.
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("取消"), this);
    Button2->setObjectName(QStringLiteral("Button2"));

    auto* entry = new QHBoxLayout;
    entry->setSpacing(2);
    entry->addWidget(edtCurValue, 1);
    entry->addWidget(sbtype);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addLayout(entry);
    layout->addSpacing(8);
    layout->addLayout(buttons);

    connect(Button1, &QPushButton::clicked, this, &TDLGenterCaption::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TDLGenterCaption::Button2Click);
    connect(sbtype, &QToolButton::clicked, this, &TDLGenterCaption::sbtypeClick);
}

QString TDLGenterCaption::EnterCaption(const QString& title)
{
    setWindowTitle(title);
    Label1->setText(title);
    edtCurValue->setFocus();
    // Selecting the prefilled text lets typing replace it at once.
    edtCurValue->selectAll();
    return RunDialog(this) == QDialog::Accepted ? edtCurValue->text() : QString();
}

void TDLGenterCaption::setBrowseVisible(bool visible)
{
    sbtype->setVisible(visible);
}

void TDLGenterCaption::Button1Click()
{
    // The check applies only while the edit is shown; because the text is trimmed, spaces alone
    // count as empty.
    if (!edtCurValue->isHidden() && edtCurValue->text().trimmed().isEmpty()) {
        ShowMess(QStringLiteral("部门名称不能为空！"), MessInfo);
        edtCurValue->setFocus();
        return;
    }
    accept();
}

void TDLGenterCaption::Button2Click()
{
    reject();
}

void TDLGenterCaption::sbtypeClick()
{
    TFrmTreeCodeMan picker(this);
    // The label text chooses the tree: 部门名称 opens mode 8 (departments), and any other label opens
    // mode 2 (contract types).
    picker.LoadKind(Label1->text() == QStringLiteral("部门名称") ? 8 : 2);
    // The current text is passed to the picker, and whatever PickCategory returns replaces it.
    edtCurValue->setText(picker.PickCategory(edtCurValue->text()));
}
