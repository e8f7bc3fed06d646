/*
 * A dialog that edits section DBconn of the ini file it is given. The constructor fills the fields
 * from that file. It picks the engine from the stored driver or, when that is missing or unknown,
 * from the server name. store turns the fields into key/value pairs and writes each one through
 * ConnectionSettings::set, stopping at the first refusal. Saving writes to the given file. Testing
 * writes to a temporary copy and connects with that copy, so the given file is left as it was. The
 * dialog keeps the ini pointer and uses it when saving, so the file object must outlive the
 * dialog.
 */
#include "tools/ostrel/OstrelWindow.h"

#include "app/AppPaths.h"
#include "app/ConnectionPassword.h"
#include "app/IniFile.h"
#include "platform/Messages.h"
#include "platform/PassCodec.h"
#include "tools/ostrel/ConnectionSettings.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>

OstrelWindow::OstrelWindow(TIniFile* ini, QWidget* parent) : QDialog(parent), ini_(ini)
{
    setWindowTitle(QStringLiteral("连接网络数据库"));
    setMinimumWidth(460);
    auto* form = new QFormLayout(this);
    cbbDriver = new QComboBox(this);
    cbbDriver->setObjectName(QStringLiteral("cbbDriver"));
    cbbDriver->addItem(QStringLiteral("本机数据库文件（SQLite，单机使用）"), QStringLiteral("sqlite"));
    cbbDriver->addItem(QStringLiteral("PostgreSQL 服务器（多台工作站共用）"), QStringLiteral("postgres"));
    cbbDriver->addItem(QStringLiteral("SQL Server 服务器（ODBC）"), QStringLiteral("sqlserver"));
    edtServer = new QLineEdit(this);
    edtServer->setObjectName(QStringLiteral("edtServer"));
    edtServer->setPlaceholderText(QStringLiteral("主机名、IP 地址或套接字目录"));
    edtPort = new QSpinBox(this);
    edtPort->setObjectName(QStringLiteral("edtPort"));
    // The range matches what ConnectionSettings::set accepts. 0 is shown as the special text and
    // is stored as an empty port.
    edtPort->setRange(0, 65535);
    edtPort->setSpecialValueText(QStringLiteral("默认"));
    edtDatabase = new QLineEdit(this);
    edtDatabase->setObjectName(QStringLiteral("edtDatabase"));
    edtUser = new QLineEdit(this);
    edtUser->setObjectName(QStringLiteral("edtUser"));
    edtPassword = new QLineEdit(this);
    edtPassword->setObjectName(QStringLiteral("edtPassword"));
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
    // findData compares with the item data ("sqlite", "postgres", "sqlserver"), so the stored name
    // is trimmed and lowercased first.
    int index = cbbDriver->findData(driver.trimmed().toLower());
    // With no recognised driver, a server of "(Local)" (also the default when the key is missing)
    // selects SQLite at index 0. Any other server selects SQL Server at index 2. For example, a
    // missing driver with server "db1" gives index 2.
    if (index < 0) index = server.trimmed().compare(QLatin1String("(Local)"), Qt::CaseInsensitive) == 0 ? 0 : 2;
    cbbDriver->setCurrentIndex(index);
    edtServer->setText(server);
    edtPort->setValue(ini_->readInteger(section, QStringLiteral("port"), 0));
    edtDatabase->setText(ini_->readString(section, QStringLiteral("Database"), QStringLiteral("Pactora")));
    edtUser->setText(ini_->readString(section, QStringLiteral("user"), QStringLiteral("sa")));
    // The stored password goes through ConnectionPassword::recall before it is shown.
    edtPassword->setText(ConnectionPassword::recall(ini_->readString(section, QStringLiteral("password"))));
    // Called directly because setCurrentIndex above ran before the signal was connected, so the
    // fields would otherwise keep their initial enabled state.
    driverChanged();

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* test = buttons->addButton(QStringLiteral("测试连接"), QDialogButtonBox::ActionRole);
    QPushButton* save = buttons->addButton(QStringLiteral("保存"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
    save->setDefault(true);
    form->addRow(buttons);
    connect(cbbDriver, &QComboBox::currentIndexChanged, this, &OstrelWindow::driverChanged);
    connect(test, &QPushButton::clicked, this, &OstrelWindow::btnTestClick);
    // The dialog closes only when btnSaveClick succeeds. On failure it stays open after the
    // warning has been shown.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        if (btnSaveClick()) accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void OstrelWindow::driverChanged()
{
    // The embedded file needs only its name; the server fields belong to the servers.
    const bool server = cbbDriver->currentData().toString() != QLatin1String("sqlite");
    // The database field is left out of this list, so it stays enabled for every engine.
    for (QWidget* w : {static_cast<QWidget*>(edtServer), static_cast<QWidget*>(edtPort), static_cast<QWidget*>(edtUser),
                       static_cast<QWidget*>(edtPassword)})
        w->setEnabled(server);
}

bool OstrelWindow::store(TIniFile& ini, bool mayUseKeyring)
{
    const bool embedded = cbbDriver->currentData().toString() == QLatin1String("sqlite");
    const QList<QPair<QString, QString>> values = {
        {QStringLiteral("driver"), cbbDriver->currentData().toString()},
        {QStringLiteral("server"), embedded ? QStringLiteral("(Local)") : edtServer->text()},
        {QStringLiteral("port"), edtPort->value() ? QString::number(edtPort->value()) : QString()},
        {QStringLiteral("Database"), edtDatabase->text()},
        {QStringLiteral("user"), edtUser->text()},
        {QStringLiteral("password"), edtPassword->text()},
    };
    // Keys are written in list order and the loop returns at the first refusal. Keys before the
    // refused one have already been written to ini by then.
    for (const auto& [key, value] : values) {
        QString error;
        if (!ConnectionSettings::set(ini, key, value, &error, mayUseKeyring)) {
            ShowMess(error, MessWarning);
            return false;
        }
    }
    return true;
}

bool OstrelWindow::btnSaveClick()
{
    // The database name is the only field checked here. The others may be empty, and an empty
    // value clears its key.
    if (edtDatabase->text().trimmed().isEmpty()) {
        ShowMess(QStringLiteral("请填写数据库名称。"), MessWarning);
        edtDatabase->setFocus();
        return false;
    }
    return store(*ini_);
}

bool OstrelWindow::btnTestClick()
{
    // The typed settings go to a scratch copy: testing must not change Config.ini.
    QTemporaryDir scratch;
    // The scratch file lies inside the temporary directory, which is removed when scratch goes out
    // of scope at the end of this method.
    TIniFile probe(scratch.filePath(QStringLiteral("Config.ini")));
    // If the temporary directory could not be made, store is not called and false is returned
    // without a message. Passing false keeps the password in the scratch file.
    if (!scratch.isValid() || !store(probe, false)) return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The data directory is passed as programDir, which readDbConfig receives inside test.
    const QString problem = ConnectionSettings::test(probe, AppPaths::dataDir());
    // The wait cursor is restored before the result box appears, so the box is not shown under a
    // busy cursor.
    QApplication::restoreOverrideCursor();
    if (problem.isEmpty()) ShowMess(QStringLiteral("连接成功。"), MessInfo);
    else ShowMess(QStringLiteral("连接失败：%1").arg(problem), MessWarning);
    return problem.isEmpty();
}
