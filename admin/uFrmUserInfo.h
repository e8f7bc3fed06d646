#pragma once

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;
class QTabWidget;

// "公司信息": the organisation's own particulars, one SysInfo row; its name titles the
// reports.
class TFrmUserInfo : public QDialog {
    Q_OBJECT
public:
    explicit TFrmUserInfo(QWidget* parent = nullptr);

    void LoadInfo();          // shown and "修改": every box from the row
    void btnClearClick();     // "重填": empty every box, nothing written
    bool btnSaveClick();      // "保存"
    void edtHomepageDblClick();
    void edtEmailDblClick();

    QTabWidget* PageControl1;
    QLineEdit* edtCode;
    QLineEdit* edtName;
    QLineEdit* edtManager;
    QLineEdit* edtPhone;
    QLineEdit* edtMovePhone;
    QLineEdit* edtHomepage;
    QLineEdit* edtEmail;
    QLineEdit* edtEnroler;
    QPlainTextEdit* Mem;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
};
