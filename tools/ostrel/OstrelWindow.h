#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class QSpinBox;
class TIniFile;

// The connection settings as a small window: engine, server, database, user, password.
// "测试连接" tries what is typed without storing it; "保存" stores it.
class OstrelWindow : public QDialog {
    Q_OBJECT
public:
    explicit OstrelWindow(TIniFile* ini, QWidget* parent = nullptr);

    // Stores the typed settings in section DBconn; false (after saying why) when a value
    // is not acceptable or the file cannot be written.
    bool btnSaveClick();
    // Tries the typed settings and says how it went; true when the connection works.
    bool btnTestClick();

    QComboBox* cbbDriver;
    QLineEdit* edtServer;
    QSpinBox* edtPort;
    QLineEdit* edtDatabase;
    QLineEdit* edtUser;
    QLineEdit* edtPassword;

private:
    bool store(TIniFile& ini, bool mayUseKeyring = true);
    void driverChanged();

    TIniFile* ini_;
};
