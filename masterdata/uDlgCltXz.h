#pragma once

#include "app/ListWindow.h"

class QLineEdit;
class QTreeWidget;

// "往来单位选择": picks a client in use by category, number, name and address; a client
// can be added from here.
class TDlgCltXz : public ListWindow {
    Q_OBJECT
public:
    explicit TDlgCltXz(QWidget* parent = nullptr);

    // The name of the client chosen with 确定, otherwise current unchanged; picked (when
    // given) tells which, since a client may be chosen again under its current name.
    QString PickClient(const QString& current, bool* picked = nullptr);
    // Creates a picker, asks it and frees it.
    static QString Pick(const QString& current, QWidget* parent = nullptr, bool* picked = nullptr);

    void RefreshPickList() { RefreshList(); }
    void BitBtn4Click();   // "新增单位"

    QTreeWidget* tvTree;
    QLineEdit* edtCode;
    QLineEdit* edtName;
    QLineEdit* edtAddress;
    QToolButton* BitBtn3;   // "查询"
    RecordSet* QryClient;
    QPushButton* BitBtn4;

protected:
    void prepare() override;
    void openList() override;
};
