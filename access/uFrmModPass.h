#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// "更改密码": the logged-in operator replaces their own password after giving the old one.
// The dialog closes after "确定(&O)" whatever the outcome.
class TfrmModPass : public QDialog {
    Q_OBJECT
public:
    explicit TfrmModPass(QWidget* parent = nullptr);

    QLabel* lblOper;             // "当前操作员：" + OperName
    QLineEdit* edtOldPass;       // "旧密码："
    QLineEdit* edtNewPass;       // "新密码："
    QLineEdit* edtAdjustPass;    // "再输一遍："
    QPushButton* btnOk;          // "确定(&O)"
    QPushButton* btnCancel;      // "取消(&C)"

    void btnOkClick();
};
