#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "登录窗口": an operator name and a password. At start-up (ChangeMode false) a cancel
// or the fourth wrong password ends the program; when changing the operator
// (ChangeMode true) they leave the previous operator logged in. The dialog can be left
// through its buttons only.
class TfrmOperLogin : public QDialog {
    Q_OBJECT
public:
    explicit TfrmOperLogin(QWidget* parent = nullptr);

    bool ChangeMode = false;
    int FailCount = 0;   // wrong passwords in this showing

    QLabel* lblHint;
    QComboBox* cbbOperName;
    QLineEdit* edtPassWord;
    QPushButton* btnOk;
    QPushButton* btnCancel;

    void btnOkClick();
    void btnCancelClick();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void leave(int result);
    bool leaving_ = false;
};

// Shows the login dialog: mode 0 at start-up, mode 1 to change the operator. true when an
// operator logged in; at start-up false means the program must end.
bool ShowLogin(int mode, QWidget* parent = nullptr);
