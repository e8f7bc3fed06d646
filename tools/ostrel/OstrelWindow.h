#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class QSpinBox;
class TIniFile;

// The connection settings as a small window: engine, server, database, user, password.
class OstrelWindow : public QDialog {
    Q_OBJECT
public:
    explicit OstrelWindow(TIniFile* ini, QWidget* parent = nullptr);

private:
    bool save();
    void testConnection();

    TIniFile* ini_;
    QComboBox* cbbDriver;
    QLineEdit* edtServer;
    QSpinBox* edtPort;
    QLineEdit* edtDatabase;
    QLineEdit* edtUser;
    QLineEdit* edtPassword;
};
