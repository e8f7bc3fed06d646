/*
 * Asks for an operator name and password in a dialog that can only be left through leave, which
 * marks the exit so closeEvent lets it through; other close requests and Escape are swallowed. The
 * constructor offers every non-empty operator name and pre-fills the name from the ini file.
 * btnOkClick checks that the name exists, verifies the typed password against the stored one with
 * VerifyOperPass and on success calls ApplyLogin. Wrong passwords are counted, and the fourth
 * writes a log row and rejects. ShowLogin builds a new dialog each time, so the count starts at
 * zero on every showing.
 */
#include "access/uFrmOperLogin.h"

#include "access/PasswordHash.h"
#include "access/Session.h"
#include "app/DataDm.h"
#include "app/IniFile.h"
#include "app/PubUnit.h"
#include "app/widgets/FormKeys.h"
#include "platform/Messages.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmOperLogin::TfrmOperLogin(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmOperLogin"));
    setWindowTitle(QStringLiteral("登录窗口"));
    // No close box: the dialog is left through its buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    auto* title = new QLabel(AppTitle.trimmed(), this);
    QFont big = title->font();
    // The title is 1.3 times the normal size; for example a 9 pt font becomes 11.7 pt.
    big.setPointSizeF(big.pointSizeF() * 1.3);
    big.setBold(true);
    title->setFont(big);
    auto* version = new QLabel(AppVersion.trimmed(), this);
    version->setEnabled(false);
    // The program's icon, set by the main window before anyone logs in.
    auto* mark = new QLabel(this);
    mark->setPixmap(QApplication::windowIcon().pixmap(QSize(48, 48)));
    mark->setFixedSize(48, 48);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(title);
    titles->addWidget(version);
    auto* header = new QHBoxLayout;
    header->setSpacing(12);
    header->addWidget(mark, 0, Qt::AlignTop);
    header->addLayout(titles, 1);

    lblHint = new QLabel(QStringLiteral("请输入正确的操作员编号及密码，系统管理员“admin”，系统初始密码为空："), this);
    lblHint->setObjectName(QStringLiteral("lblHint"));
    lblHint->setWordWrap(true);

    cbbOperName = new QComboBox(this);
    cbbOperName->setObjectName(QStringLiteral("cbbOperName"));
    cbbOperName->setEditable(true);
    // Names typed into the editable box are not added to its list, so it keeps offering only
    // stored operators.
    cbbOperName->setInsertPolicy(QComboBox::NoInsert);
    cbbOperName->setMinimumWidth(220);
    edtPassWord = new QLineEdit(this);
    edtPassWord->setObjectName(QStringLiteral("edtPassWord"));
    edtPassWord->setEchoMode(QLineEdit::Password);
    edtPassWord->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));

    auto* form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* lblName = new QLabel(QStringLiteral("操作员："), this);
    lblName->setBuddy(cbbOperName);
    auto* lblPass = new QLabel(QStringLiteral("密码："), this);
    lblPass->setBuddy(edtPassWord);
    cbbOperName->setAccessibleName(QStringLiteral("操作员"));
    edtPassWord->setAccessibleName(QStringLiteral("密码"));
    form->addRow(lblName, cbbOperName);
    form->addRow(lblPass, edtPassWord);

    btnOk = new QPushButton(QStringLiteral("确定"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnCancel = new QPushButton(QStringLiteral("取消"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    for (QPushButton* b : {btnOk, btnCancel}) {
        b->setAutoDefault(false);
        b->setMinimumWidth(80);
    }
    connect(btnOk, &QPushButton::clicked, this, &TfrmOperLogin::btnOkClick);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmOperLogin::btnCancelClick);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(22, 18, 22, 16);
    outer->setSpacing(10);
    outer->addLayout(header);
    outer->addSpacing(2);
    outer->addWidget(lblHint);
    outer->addSpacing(4);
    outer->addLayout(form);
    outer->addSpacing(6);
    outer->addLayout(buttons);
    setFixedWidth(420);

    FormKeys::install(this, &FormKeys::enterMovesFocus);

    // Every operator is offered, disabled ones too: the mark is not a login matter.
    dmData->FillComboBox(SqlBuilder(QStringLiteral("select F_name from OperList where F_name <> '' order by F_ID")), cbbOperName);
    // Pre-fills the last operator from Config/CurOperName; with no IniFile the box starts empty.
    cbbOperName->setEditText(
        IniFile ? IniFile->readString(QStringLiteral("Config"), QStringLiteral("CurOperName")) : QString());
}

void TfrmOperLogin::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // When a name is already filled in, the cursor goes straight to the password.
    if (cbbOperName->currentText().trimmed().isEmpty()) cbbOperName->setFocus();
    else edtPassWord->setFocus();
}

void TfrmOperLogin::btnOkClick()
{
    // The trimmed name is used for both queries, so spaces around a picked or typed name do not
    // make it unknown.
    const QString name = cbbOperName->currentText().trimmed();
    if (name.isEmpty()) {
        ShowMess(QStringLiteral("请选择用户！"), MessInfo);
        cbbOperName->setFocus();
        return;
    }
    // No matching row, or an F_ID of zero or below, counts as a missing operator and does not
    // count as a failed attempt.
    if (dmData->QueryInt(SqlBuilder(QStringLiteral("select F_ID from OperList where F_name = ? "), name)) <= 0) {
        ShowMess(QStringLiteral("此操作员并不存在，请重新选择操作员！"), MessInfo);
        cbbOperName->setFocus();
        return;
    }
    const QString stored =
        dmData->QueryString(SqlBuilder(QStringLiteral("select f_PassWord from OperList Where F_Name = ? "), name));
    // The stored value is read by the same name, and VerifyOperPass decides the match.
    if (VerifyOperPass(stored, edtPassWord->text())) {
        ApplyLogin(cbbOperName->currentText());
        leave(Accepted);
        return;
    }
    // Attempts 1 to 3 only show a retry message; the fourth wrong password makes FailCount 4 and
    // ends the dialog as rejected.
    if (++FailCount >= 4) {
        // The log row carries the operator logged in now: nobody at start-up.
        if (ChangeMode) {
            dmData->WriteLog(QStringLiteral("更换操作员失败！"));
            ShowMess(QStringLiteral("更换操作员失败!"), MessError);
        } else {
            dmData->WriteLog(QStringLiteral("登录失败！"));
            ShowMess(QStringLiteral("非法操作员!"), MessError);
        }
        leave(Rejected);
        return;
    }
    ShowMess(QStringLiteral("用户名或密码不正确，请重新输入！"), MessInfo);
    edtPassWord->setFocus();
    edtPassWord->selectAll();
}

void TfrmOperLogin::btnCancelClick()
{
    leave(Rejected);
}

void TfrmOperLogin::leave(int result)
{
    // The flag is set before done so that the close the dialog then goes through is not ignored.
    leaving_ = true;
    done(result);
}

void TfrmOperLogin::closeEvent(QCloseEvent* event)
{
    // Alt+F4 and the window manager's close request are swallowed.
    if (!leaving_) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void TfrmOperLogin::keyPressEvent(QKeyEvent* event)
{
    // Escape would otherwise reject the dialog through QDialog, and Alt+F4 delivered as a key
    // would close it; both are consumed.
    if (event->key() == Qt::Key_Escape || (event->key() == Qt::Key_F4 && (event->modifiers() & Qt::AltModifier))) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool ShowLogin(int mode, QWidget* parent)
{
    TfrmOperLogin form(parent);
    // Only mode 1 is a change of operator; any other value behaves as start-up.
    form.ChangeMode = mode == 1;
    return form.exec() == QDialog::Accepted;
}
