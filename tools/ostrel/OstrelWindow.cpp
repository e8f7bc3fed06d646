#include "OstrelWindow.h"

#include "ConnectionSettings.h"
#include "app/AppPaths.h"
#include "app/IniFile.h"
#include "platform/PassCodec.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>

OstrelWindow::OstrelWindow(TIniFile* ini, QWidget* parent) : QDialog(parent), ini_(ini)
{
    setWindowTitle(QStringLiteral("连接网络数据库"));
    auto* form = new QFormLayout(this);
    cbbDriver = new QComboBox(this);
    cbbDriver->addItem(QStringLiteral("本机数据库文件（SQLite，单机使用）"), QStringLiteral("sqlite"));
    cbbDriver->addItem(QStringLiteral("PostgreSQL 服务器（多台工作站共用）"), QStringLiteral("postgres"));
    cbbDriver->addItem(QStringLiteral("SQL Server 服务器（ODBC）"), QStringLiteral("sqlserver"));
    edtServer = new QLineEdit(this);
    edtPort = new QSpinBox(this);
    edtPort->setRange(0, 65535);
    edtPort->setSpecialValueText(QStringLiteral("默认"));
    edtDatabase = new QLineEdit(this);
    edtUser = new QLineEdit(this);
    edtPassword = new QLineEdit(this);
    edtPassword->setEchoMode(QLineEdit::Password);
    form->addRow(QStringLiteral("数据库类型："), cbbDriver);
    form->addRow(QStringLiteral("服务器："), edtServer);
    form->addRow(QStringLiteral("端口："), edtPort);
    form->addRow(QStringLiteral("数据库名称："), edtDatabase);
    form->addRow(QStringLiteral("用户名："), edtUser);
    form->addRow(QStringLiteral("密码："), edtPassword);

    const QString section = QStringLiteral("DBconn");
    const QString driver = ini_->readString(section, QStringLiteral("driver"));
    const QString server = ini_->readString(section, QStringLiteral("server"), QStringLiteral("(Local)"));
    int index = cbbDriver->findData(driver.toLower());
    if (index < 0) index = server.compare(QLatin1String("(Local)"), Qt::CaseInsensitive) == 0 ? 0 : 2;
    cbbDriver->setCurrentIndex(index);
    edtServer->setText(server);
    edtPort->setValue(ini_->readInteger(section, QStringLiteral("port"), 0));
    edtDatabase->setText(ini_->readString(section, QStringLiteral("Database"), QStringLiteral("Pactora")));
    edtUser->setText(ini_->readString(section, QStringLiteral("user"), QStringLiteral("sa")));
    edtPassword->setText(GetPass(ini_->readString(section, QStringLiteral("password"))));

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* test = buttons->addButton(QStringLiteral("测试连接"), QDialogButtonBox::ActionRole);
    buttons->addButton(QStringLiteral("保存"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
    form->addRow(buttons);
    connect(test, &QPushButton::clicked, this, &OstrelWindow::testConnection);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        if (save()) accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

bool OstrelWindow::save()
{
    const QList<QPair<QString, QString>> values = {
        {QStringLiteral("driver"), cbbDriver->currentData().toString()},
        {QStringLiteral("server"), edtServer->text()},
        {QStringLiteral("port"), edtPort->value() ? QString::number(edtPort->value()) : QString()},
        {QStringLiteral("Database"), edtDatabase->text()},
        {QStringLiteral("user"), edtUser->text()},
        {QStringLiteral("password"), edtPassword->text()},
    };
    for (const auto& [key, value] : values) {
        QString error;
        if (!ConnectionSettings::set(*ini_, key, value, &error)) {
            QMessageBox::warning(this, windowTitle(), error);
            return false;
        }
    }
    return true;
}

void OstrelWindow::testConnection()
{
    if (!save()) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString problem = ConnectionSettings::test(*ini_, AppPaths::programDir());
    QApplication::restoreOverrideCursor();
    if (problem.isEmpty())
        QMessageBox::information(this, windowTitle(), QStringLiteral("连接成功。"));
    else
        QMessageBox::warning(this, windowTitle(), QStringLiteral("连接失败：%1").arg(problem));
}
