#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;

// "自定义设置": captions of the eleven custom contract fields, money decimals, the default
// Chinese input method and the automatic numbering switches of this workstation.
class TfrmZDYset : public QDialog {
    Q_OBJECT
public:
    explicit TfrmZDYset(QWidget* parent = nullptr);

    void LoadSettings();
    bool Button2Click();   // "确定"
    void Button1Click();   // client renumbering

    QTabWidget* PageControl1;
    QLineEdit* edtZF[6] = {};   // 1..5
    QLineEdit* edtSZ[4] = {};   // 1..3
    QLineEdit* edtRQ[4] = {};   // 1..3
    QSpinBox* rsAmount;
    QSpinBox* rsPrice;
    QSpinBox* rsTotal;
    QComboBox* cbbImeName;
    QCheckBox* cbZDcode;
    QCheckBox* cbZDHTcode;
    QCheckBox* cbAwokeTray;   // the tray notice of what falls due today
    QPushButton* Button1;
    QPushButton* Button2;
    QPushButton* Button3;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillInputMethods();
};
