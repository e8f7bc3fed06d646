#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

// The installer as a small window, for when the program starts it after a failed
// connection: shows the database Config.ini names, lets the connection be corrected,
// installs, and starts the program on the new database.
class QuillanWindow : public QDialog {
    Q_OBJECT
public:
    explicit QuillanWindow(QWidget* parent = nullptr);

    void btnInstallClick();
    void btnSettingsClick();
    void btnStartClick();

    QLabel* lblTarget;
    QCheckBox* chkDemo;
    QCheckBox* chkForce;
    QPlainTextEdit* memoLog;
    QPushButton* btnInstall;
    QPushButton* btnSettings;
    QPushButton* btnStart;

private:
    void showTarget();
};
