#pragma once

#include <QDialog>

class QCheckBox;
class QPlainTextEdit;
class QPushButton;

// The installer as a small window, for when the program starts it after a failed
// connection.
class QuillanWindow : public QDialog {
    Q_OBJECT
public:
    explicit QuillanWindow(QWidget* parent = nullptr);

private:
    void install();

    QCheckBox* chkDemo;
    QCheckBox* chkForce;
    QPlainTextEdit* memoLog;
    QPushButton* btnInstall;
};
