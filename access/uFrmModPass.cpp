/*
 * Lets the logged-in operator change their own password. The constructor builds three masked boxes
 * in one loop and stores each into its member through a pointer to that member. btnOkClick reads
 * the OperList row for OperName and verifies the old password against the stored hash. It then
 * checks that the new password was typed twice alike and stores its hash through StoreOperPass.
 * The dialog closes on every press of OK, whatever the outcome.
 */
#include "access/uFrmModPass.h"

#include "access/OperatorStore.h"
#include "access/PasswordHash.h"
#include "app/DataDm.h"
#include "app/PubUnit.h"
#include "app/widgets/FormKeys.h"
#include "platform/db/RecordSet.h"
#include "platform/Messages.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>

TfrmModPass::TfrmModPass(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmModPass"));
    setWindowTitle(QStringLiteral("更改密码"));

    // OperName is read once, when the dialog is built; the label does not follow a later login
    // while it is open.
    lblOper = new QLabel(QStringLiteral("当前操作员：") + OperName + QLatin1Char(' '), this);
    lblOper->setObjectName(QStringLiteral("lblOper"));
    auto* form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Each row pairs a label with the address of the member it fills, so one loop builds all three
    // boxes and assigns edtOldPass, edtNewPass and edtAdjustPass.
    const QList<QPair<QString, QLineEdit**>> rows = {{QStringLiteral("旧密码："), &edtOldPass},
                                                     {QStringLiteral("新密码："), &edtNewPass},
                                                     {QStringLiteral("再输一遍："), &edtAdjustPass}};
    // Names follow the same order as rows; i advances once per row, so each box gets its matching
    // name.
    const QString names[3] = {QStringLiteral("edtOldPass"), QStringLiteral("edtNewPass"), QStringLiteral("edtAdjustPass")};
    int i = 0;
    for (const auto& [text, field] : rows) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(names[i++]);
        edit->setEchoMode(QLineEdit::Password);
        edit->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
        edit->setMaxLength(128);
        edit->setMinimumWidth(200);
        edit->setAccessibleName(QString(text).remove(QChar(u'：')));
        auto* label = new QLabel(text, this);
        label->setBuddy(edit);
        form->addRow(label, edit);
        *field = edit;
    }

    btnOk = new QPushButton(QStringLiteral("确定(&O)"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnCancel = new QPushButton(QStringLiteral("取消(&C)"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    // Neither button is auto-default, so Enter follows the focus handling installed below instead
    // of pressing OK.
    for (QPushButton* b : {btnOk, btnCancel}) b->setAutoDefault(false);
    connect(btnOk, &QPushButton::clicked, this, &TfrmModPass::btnOkClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(20, 16, 20, 14);
    outer->addWidget(lblOper);
    outer->addSpacing(4);
    outer->addLayout(form);
    outer->addSpacing(6);
    outer->addLayout(buttons);
    // The dialog is fixed at its layout's preferred size and cannot be resized.
    setFixedSize(sizeHint());

    FormKeys::install(this, &FormKeys::enterMovesFocus);
}

void TfrmModPass::btnOkClick()
{
    RecordSet oper;
    // If the row cannot be read or is not found, no message is shown and the dialog simply closes.
    if (dmData->OpenQuery(SqlBuilder(QStringLiteral("Select F_ID,F_PassWord From OperList Where (F_Name = ?)"), OperName),
                          &oper) &&
        !oper.isEmpty()) {
        // An empty stored password accepts only an empty old password; a stored value that is not
        // a hash accepts none.
        if (!VerifyOperPass(oper.fieldText(QStringLiteral("F_PassWord")), edtOldPass->text())) {
            ShowMess(QStringLiteral("旧口令输入错误，不能更改！"), MessWarning);
        } else if (edtNewPass->text() != edtAdjustPass->text()) {
            // Compared as typed: the repetition confirms exactly what will be stored.
            ShowMess(QStringLiteral("新口令错误，不能更改！"), MessInfo);
            // Both new boxes are cleared after a mismatch, but the dialog still closes below.
            edtNewPass->clear();
            edtAdjustPass->clear();
        } else {
            try {
                // An empty new password is stored as empty text, because HashOperPass returns
                // empty for empty input.
                StoreOperPass(*dmData->db(), oper.field(QStringLiteral("F_ID")).toLongLong(), edtNewPass->text());
                ShowMess(QStringLiteral("更改口令成功！"), MessInfo);
            } catch (const std::exception&) {
                ShowMess(QStringLiteral("操作失败，请检查数据连接... "), MessError);
            }
        }
    }
    // accept runs after every branch, so a failed check also closes the dialog.
    accept();
}
