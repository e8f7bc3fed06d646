#pragma once

#include "contracts/ContractStore.h"

#include <QDialog>

class CheckDateEdit;
class DBNavigator;
class NumberBox;
class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;
class RecordSet;

// "合同档案编辑": adds a contract, changes the current contract of a contract list, or
// adds a copy of it. The list gives the row to change or copy and its navigator moves that
// list; after each save the editor reports the contract written, and its opener reads the
// list again.
class TfrmContractEdit : public QDialog {
    Q_OBJECT
public:
    explicit TfrmContractEdit(RecordSet* list, QWidget* parent = nullptr);

    // The category a new contract starts in (the opener's chosen category); empty for none.
    void setCategory(const QString& path) { category_ = path; }

    // 0 new, 1 change, 2 copy: prepares the window, shows it modally and returns when it
    // closes. A new contract whose number cannot be generated is not begun.
    void EditContract(int mode);

    void SetEditMode(bool change);
    // A new contract (false) or the current row of the main window's list (true); false
    // when automatic numbering could not give a number or there is no current row.
    bool LoadContractFields(bool fromCurrent);
    // An approved contract's main fields cannot be changed; an empty approver frees them.
    void LockApproved(const QString& approver);

    void FormShow();
    void Button1Click();   // "确定"
    void Button2Click();   // "取消"
    void cbeTypeButtonClick();
    void cbeClient1ButtonClick();
    void cbeClient2ButtonClick();
    void cbeFilePathButtonClick();
    void sbFilePathClick();
    void cbeGDpathButtonClick();
    void sbGDpathClick();
    void cbGDflagClick();
    void cbbStatusEnter();
    void cbbPriceUnitEnter();
    void NavigatorClick(int button);   // 0 first, 1 prior, 2 next, 3 last

    bool isChangeMode() const { return change_; }
    RecordSet* list() const { return list_; }
    int contractKey() const { return key_; }

    QLineEdit* edtcode;
    QLineEdit* edtName;
    QLineEdit* cbeType;
    QComboBox* cbbEmpName;
    QDateEdit* dtpeditdate;
    QDateEdit* dtpDate;
    NumberBox* ceTotalPrice;
    CheckDateEdit* dtpBeginDate;
    CheckDateEdit* dtpEndDate;
    QLineEdit* cbeFilePath;
    QPushButton* sbFilePath;     // "打开"
    QCheckBox* cbGDflag;         // "合同归档"
    QLabel* lblGDpath;
    QLineEdit* cbeGDpath;
    QPushButton* sbGDpath;       // "打开"
    QComboBox* cbbStatus;
    QLineEdit* cbeClient1;
    QLineEdit* edtFZR1;
    QLineEdit* cbeClient2;
    QLineEdit* edtFZR2;
    QGroupBox* RadioGroup1;
    QRadioButton* rbReceive;     // "收款"
    QRadioButton* rbPay;         // "付款"
    QComboBox* cbbPriceUnit;
    QComboBox* cbbDept;
    QTabWidget* PageControl1;
    QPlainTextEdit* Memo1;       // "合同主要内容"
    QPlainTextEdit* Memo2;       // "合同异常描述"
    QLabel *lblZF1, *lblZF2, *lblZF3, *lblZF4, *lblZF5;
    QLineEdit *edtZF1, *edtZF2, *edtZF3, *edtZF4, *edtZF5;
    QLabel *lblSZ1, *lblSZ2, *lblSZ3;
    NumberBox *rceSZ1, *rceSZ2, *rceSZ3;
    QLabel *lblRQ1, *lblRQ2, *lblRQ3;
    CheckDateEdit *dtpRQ1, *dtpRQ2, *dtpRQ3;
    QCheckBox* CheckBox1;        // "连续新增"
    DBNavigator* DBNavigator1;
    QPushButton* Button1;
    QPushButton* Button2;

signals:
    // A contract was written: its F_ID, and whether it was added (new or copy).
    void contractSaved(qint64 id, bool added);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildForm();
    void applySettings();
    void setCodeLocked(bool locked);
    void applyScope();
    void showArchiveRow();
    void pickClient(QLineEdit* client, QLineEdit* responsible);
    void fillPickList(QComboBox* combo, const char* type);
    void openWithShell(const QString& path);
    ContractStore::Fields collectFields() const;

    RecordSet* list_;
    QString category_;
    bool change_ = false;
    int key_ = 0;
    // F_ID of the contract the boxes were loaded from: a change is saved into it, never
    // into whatever row of the list is current when 确定 is pressed.
    qint64 id_ = 0;
};
