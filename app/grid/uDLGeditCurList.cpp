/*
 * A small modal dialog that asks for one line of text, either as a value or as the name of a
 * picture file. Both static entry points go through run. run configures the dialog, shows it
 * through RunDialog, and returns the edited text when the dialog is accepted, or an empty string
 * otherwise. The OK handler validates the input before accepting. Blank input is refused, and in
 * naming mode a name that already exists in the images folder is refused too.
 */
#include "app/grid/uDLGeditCurList.h"

#include "app/AppPaths.h"
#include "app/grid/DialogRunner.h"
#include "app/TextLimits.h"
#include "platform/Messages.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString kDefaultLabel = QStringLiteral("请输入要填写的字段值：");

QString run(const QString& caption, const QString& label, const QString& initial, bool naming, QWidget* parent,
            const QString& table = {}, const QString& column = {})
{
    TDLGeditCurList dlg(parent);
    dlg.namingPicture = naming;
    // A table and column are given only by EnterName; then LimitToColumn ties the edit to that
    // column.
    if (!table.isEmpty()) LimitToColumn(dlg.edtCurValue, table, column);
    // An empty caption or label keeps the constructor's defaults.
    if (!caption.isEmpty()) dlg.setWindowTitle(caption);
    if (!label.isEmpty()) dlg.Label1->setText(label);
    dlg.edtCurValue->setText(initial);
    // Selecting the initial text lets the first keystroke replace it.
    dlg.edtCurValue->selectAll();
    // For input confirmed through btnOK, an empty result can only mean the dialog was not
    // accepted, because blank input is refused there.
    return RunDialog(&dlg) == QDialog::Accepted ? dlg.edtCurValue->text() : QString();
}
}  // namespace

TDLGeditCurList::TDLGeditCurList(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("批量修改当前列"));
    setObjectName(QStringLiteral("DLGeditCurList"));

    Label1 = new QLabel(kDefaultLabel, this);
    Label1->setObjectName(QStringLiteral("Label1"));
    edtCurValue = new QLineEdit(this);
    edtCurValue->setObjectName(QStringLiteral("edtCurValue"));
    edtCurValue->setMinimumWidth(280);
    Label1->setBuddy(edtCurValue);

    btnOK = new QPushButton(QStringLiteral("确定"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("取消"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(btnOK, QDialogButtonBox::AcceptRole);
    buttons->addButton(btnCancel, QDialogButtonBox::RejectRole);
    // The buttons are connected directly, not through the box's accepted signal, so OK always runs
    // the validation before accept().
    connect(btnOK, &QPushButton::clicked, this, &TDLGeditCurList::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &TDLGeditCurList::btnCancelClick);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(edtCurValue);
    layout->addSpacing(6);
    layout->addWidget(buttons);
    // Fixing the height to the size hint stops the dialog from growing vertically, while its width
    // stays free.
    setFixedHeight(sizeHint().height());
}

QString TDLGeditCurList::EnterValue(const QString& label, const QString& initial, QWidget* parent)
{
    return run(QString(), label, initial, false, parent);
}

QString TDLGeditCurList::EnterName(const QString& label, const QString& initial, QWidget* parent, const QString& table,
                                   const QString& column)
{
    // Naming mode switches on the file-existence check in btnOKClick.
    return run(QStringLiteral("提示 "), label, initial, true, parent, table, column);
}

void TDLGeditCurList::btnOKClick()
{
    const QString value = edtCurValue->text();
    // Whitespace-only input counts as empty, yet an accepted value is returned untrimmed.
    if (value.trimmed().isEmpty()) {
        ShowMess(QStringLiteral("当前输入不能为空！"), MessInfo);
        // Focus returns to the edit so the user can correct the value without closing the dialog.
        edtCurValue->setFocus();
        return;
    }
    // The check uses the value exactly as typed, joined to the images folder path.
    if (namingPicture && QFileInfo::exists(QDir(AppPaths::imagesDir()).filePath(value))) {
        ShowMess(QStringLiteral("当前文件名已经存在，请更换图片名！"), MessInfo);
        edtCurValue->setFocus();
        return;
    }
    accept();
}

void TDLGeditCurList::btnCancelClick()
{
    reject();
}
