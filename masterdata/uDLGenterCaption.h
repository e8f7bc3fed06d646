#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// The one-line entry dialog: a caption, a label, one edit box with a browse button that
// picks a category (a department when the label reads "部门名称", else a contract type).
class TDLGenterCaption : public QDialog {
    Q_OBJECT
public:
    explicit TDLGenterCaption(QWidget* parent = nullptr);

    // Shows the dialog titled title; the text as typed on 确定, otherwise an empty text.
    // A caller that edits an existing value fills edtCurValue first.
    QString EnterCaption(const QString& title);
    // The browse button is of no use where a plain name is asked for.
    void setBrowseVisible(bool visible);

    void Button1Click();
    void Button2Click();
    void sbtypeClick();

    QLabel* Label1;
    QLineEdit* edtCurValue;
    QToolButton* sbtype;
    QPushButton* Button1;   // "确定"
    QPushButton* Button2;   // "取消"
};
