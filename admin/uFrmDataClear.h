#pragma once

#include <QDialog>
#include <QList>
#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;

// "数据清理": deletes every row of the chosen tables, all in one transaction.
class TFrmDataClear : public QDialog {
    Q_OBJECT
public:
    // afterClear re-reads what the opener shows once rows are gone.
    explicit TFrmDataClear(std::function<void()> afterClear = {}, QWidget* parent = nullptr);

    void Button3Click();    // "全选"
    void Button4Click();    // "不选"
    void CheckBox1Click();  // "合同档案资料" ticked: the contracts' six record boxes too
    bool Button1Click();    // "确定": true when the chosen tables were cleared

    QList<QCheckBox*> CheckBoxes;   // CheckBox1..CheckBox13 in order
    QLabel* lblWarning;
    QPushButton* Button1;   // "确定"
    QPushButton* Button2;   // "关闭"
    QPushButton* Button3;   // "全选"
    QPushButton* Button4;   // "不选"

private:
    std::function<void()> afterClear_;
};
