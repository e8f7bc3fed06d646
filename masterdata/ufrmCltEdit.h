#pragma once

#include <QDialog>

class DBNavigator;
class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class RecordSet;

// The client editor: a new client (mode 0) or the list's current client (mode 1). The
// list is the archive's (or, in picker mode, the picker's): it gives the row to change
// and is re-read after a save.
class TfrmCltEdit : public QDialog {
    Q_OBJECT
public:
    TfrmCltEdit(RecordSet* list, QWidget* parent = nullptr);

    // Shows the editor modally in a mode; its result. A new client whose number cannot be
    // generated is not begun (Rejected).
    int EditClient(int mode);
    void SetPickerMode(bool on);
    void SetEditMode(bool change);
    // false when automatic numbering could not give a number.
    bool LoadClientFields(bool change);

    void Button1Click();   // "确定"
    void Button2Click();   // "取消"
    void cbeTypeButtonClick();
    void NavigatorClick(int button);   // 0 first, 1 prior, 2 next, 3 last

    bool isChangeMode() const { return change_; }
    bool isPickerMode() const { return picker_; }

    QLineEdit* edtcode;
    QLineEdit* edtName;
    QLineEdit* cbeType;
    QLineEdit* edtLinkman;
    QLineEdit* edtphone;
    QLineEdit* edthandphone;
    QLineEdit* edtFax;
    QLineEdit* edtAddress;
    QLineEdit* edtPostcode;
    QLineEdit* edtbank;
    QLineEdit* edtAccount;
    QLineEdit* edtRateCode;
    QLineEdit* edthomePage;
    QLineEdit* edtEmail;
    QLineEdit* edtEnrol;
    QPlainTextEdit* Mem;
    QCheckBox* cbUseFlag;    // "停用"
    QCheckBox* CheckBox1;    // "连续新增"
    DBNavigator* DBNavigator1;
    QPushButton* Button1;
    QPushButton* Button2;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void setCodeLocked(bool locked);
    void clearFields();

    RecordSet* list_;
    bool change_ = false;
    bool picker_ = false;
};
