#pragma once

#include <QDialog>

class OperListModel;
class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class RecordSet;
class RadioGroup;

// "操作员权限管理": the operators with read-only views of the current one; adds, changes
// and deletes them. The built-in admin can be neither changed nor deleted here.
class TfrmOperGl : public QDialog {
    Q_OBJECT
public:
    explicit TfrmOperGl(QWidget* parent = nullptr);

    RecordSet* QryOper;
    QTableView* DBGridEh1;
    QPlainTextEdit* edtMem;      // F_Mem, "其他描述"
    QCheckBox* cbSHflag;         // "审批合同"
    RadioGroup* rgXTflag;
    QWidget* pDept;              // the department list, shown for scope 2
    QLineEdit* edtDept;
    QCheckBox* CheckBox1;        // "显示禁用操作员"
    QPushButton* btnAdd;
    QPushButton* btnEdit;
    QPushButton* btnDel;
    QPushButton* btnClose;

    // Reads the list again (disabled operators only when CheckBox1 is ticked) and stays
    // on the operator of F_ID keepId where it is still listed.
    void LoadOperators(qint64 keepId = 0);
    void CheckBox1Click();
    void btnAddClick();
    void btnEditClick();
    void btnDelClick();
    void DBGridEh1DblClick();
    // After the operator dialog saved: the list shows that operator.
    void OperatorSaved(const QString& name);

protected:
    // On the list, Enter changes and Delete deletes the current operator.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showCurrent();
    void followRecords();
    OperListModel* model_;
};
