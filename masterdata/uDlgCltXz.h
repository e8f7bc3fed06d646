#pragma once

#include <QDialog>

class DBGridEh;
class QKeyEvent;
class QLineEdit;
class QPushButton;
class QTimer;
class QTreeWidget;
class RecordSet;

// "往来单位选择": picks a client in use by category, number, name and address; a client
// can be added from here.
class TDlgCltXz : public QDialog {
    Q_OBJECT
public:
    explicit TDlgCltXz(QWidget* parent = nullptr);

    // The name of the client chosen with 确定, otherwise current unchanged; picked (when
    // given) tells which, since a client may be chosen again under its current name.
    QString PickClient(const QString& current, bool* picked = nullptr);
    // Creates a picker, asks it and frees it.
    static QString Pick(const QString& current, QWidget* parent = nullptr, bool* picked = nullptr);

    void RefreshPickList();
    void BitBtn1Click();   // "确定"
    void BitBtn2Click();   // "取消"
    void BitBtn4Click();   // "新增单位"

    QTreeWidget* tvTree;
    QLineEdit* edtCode;
    QLineEdit* edtName;
    QLineEdit* edtAddress;
    QPushButton* BitBtn3;   // "查询"
    DBGridEh* DBGridEh1;
    RecordSet* QryClient;
    QPushButton* BitBtn4;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;

private:
    bool handleKey(QKeyEvent* key, QWidget* focus);

    QTimer* searchTimer_;
};
