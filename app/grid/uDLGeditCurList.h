#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

// The one-line entry "批量修改当前列": a label, the box edtCurValue, 确定 and 取消. Used
// to enter a value for many rows (spreadsheet import) and to name a picture.
class TDLGeditCurList : public QDialog {
    Q_OBJECT
public:
    explicit TDLGeditCurList(QWidget* parent = nullptr);

    // Value entry: the caller's label (the default one when empty). The typed text on
    // 确定, an empty text on 取消.
    static QString EnterValue(const QString& label = {}, const QString& initial = {}, QWidget* parent = nullptr);
    // Naming entry: the same with the caption "提示 "; the box limited to the width of
    // the text column the name is saved into, when one is given.
    static QString EnterName(const QString& label, const QString& initial = {}, QWidget* parent = nullptr,
                             const QString& table = {}, const QString& column = {});

    // 确定: refuses an empty value and, when naming a picture, a name already used by a
    // file in images/.
    void btnOKClick();
    void btnCancelClick();

    QLabel* Label1;
    QLineEdit* edtCurValue;
    QPushButton* btnOK;
    QPushButton* btnCancel;
    // Naming entry: the value becomes a file name in images/ (a value for many rows does not).
    bool namingPicture = true;
};
