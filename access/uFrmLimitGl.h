#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QToolButton;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class RecordSet;
class RadioGroup;

// "操作员": one operator with its password, description, marks, data scope and rights.
// Adding stays open for the next operator after each save; editing closes on save.
// Editing cannot show the stored password (it is a one-way hash): both password boxes
// start empty, and leaving them empty keeps it.
class TFrmLimitGl : public QDialog {
    Q_OBJECT
public:
    enum Mode { Adding = 0, Editing = 1 };
    // current: the operator list's query positioned on the row to edit (editing only).
    TFrmLimitGl(Mode mode, const RecordSet* current, QWidget* parent = nullptr);

    Mode mode() const { return mode_; }
    qint64 editId() const { return editId_; }

    QComboBox* cbbName;          // "用户名称："
    QLineEdit* edtPassWord;      // "初始密码："
    QLineEdit* edtRepPass;       // "密码确认："
    QPlainTextEdit* Mem1;        // "详细描述："
    QCheckBox* CheckBox1;        // "用户禁用"
    QCheckBox* cbSHflag;         // "合同审批"
    RadioGroup* rgXTflag;        // the data scope, index 0..2 = F_xtFlag
    QWidget* pDept;              // shown for scope 2 only
    QToolButton* sbDept;         // opens the department chooser
    QLineEdit* edtDept;          // departments; the stored list form or names separated by commas
    QListWidget* clbOperLimt;    // the rights, ticked when granted
    QPushButton* btnSelAll;      // "全选"
    QPushButton* btnClear;       // "清除"
    QPushButton* btnSave;        // "保存"
    QPushButton* btnClose;       // "关闭"

    void btnSaveClick();
    void btnSelAllClick();
    void btnClearClick();
    void rgXTflagClick();
    void sbDeptClick();
    // Entering the name box offers the salespersons, so that an operator limited to own
    // contracts carries the name the contracts use.
    void cbbNameEnter();
    // Empties the dialog for a new operator.
    void ClearForNew();

signals:
    void saved(const QString& name);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void loadRights();
    void loadOperator(const RecordSet& current);
    void setAllRights(bool ticked);

    Mode mode_;
    qint64 editId_ = 0;
};

// The three data scopes of an operator ("数据范围"), index 0..2 = OperList.F_xtFlag; none
// chosen at the start. Shared by the operator list and this dialog.
RadioGroup* NewScopeRadioGroup(QWidget* parent);
