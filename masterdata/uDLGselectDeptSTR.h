#pragma once

#include <QDialog>
#include <QStringList>

class QLabel;
class QListWidget;
class QPushButton;

// The department multi-picker: the departments of the code list, ticked by the operator;
// the result is the stored department list value ("'销售部','财务部'").
class TDLGselectDeptSTR : public QDialog {
    Q_OBJECT
public:
    explicit TDLGselectDeptSTR(QWidget* parent = nullptr);

    // The departments chosen with 确定 (empty when none is ticked); current unchanged on
    // 取消 or when there is no department to choose from.
    QString SelectDepartments(const QString& current);
    // Ticks the departments named in a current value, unticks the others.
    void MarkCurrentDepartments(const QString& current);
    QStringList CheckedDepartments() const;

    QLabel* Label1;
    QListWidget* clbItemList;
    QPushButton* btnOK;       // "确定"
    QPushButton* btnCancel;   // "取消"
};
