/*
 * A dialog that installs the database named in the program's config file and then starts the
 * program. The target label is filled from installTarget() at construction and again after the
 * connection settings are accepted in OstrelWindow. Install builds an InstallRequest from the two
 * check boxes and hands it to runInstall on the GUI thread, streaming each log line into the
 * read-only text box. Button states mark progress: Install is turned off by a successful run and
 * comes back only after the settings are accepted again.
 */
#include "tools/quillan/QuillanWindow.h"

#include "app/AppPaths.h"
#include "app/IniFile.h"
#include "platform/Messages.h"
#include "platform/ui/Desktop.h"
#include "tools/ostrel/OstrelWindow.h"
#include "tools/quillan/InstallJob.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

QuillanWindow::QuillanWindow(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("安装配置数据库"));
    resize(560, 360);
    auto* layout = new QVBoxLayout(this);
    lblTarget = new QLabel(this);
    lblTarget->setWordWrap(true);
    layout->addWidget(lblTarget);
    layout->addWidget(new QLabel(QStringLiteral("连接设置在 %1 中，可用“连接设置”修改。")
                                     .arg(QDir::toNativeSeparators(AppPaths::configFile())),
                                 this));
    chkDemo = new QCheckBox(QStringLiteral("加入演示数据"), this);
    chkForce = new QCheckBox(QStringLiteral("数据库已存在时删除并重建（原有数据将全部丢失）"), this);
    layout->addWidget(chkDemo);
    layout->addWidget(chkForce);
    memoLog = new QPlainTextEdit(this);
    memoLog->setReadOnly(true);
    layout->addWidget(memoLog, 1);
    auto* buttons = new QDialogButtonBox(this);
    btnSettings = buttons->addButton(QStringLiteral("连接设置..."), QDialogButtonBox::ActionRole);
    btnInstall = buttons->addButton(QStringLiteral("安装"), QDialogButtonBox::ActionRole);
    btnStart = buttons->addButton(QStringLiteral("启动程序"), QDialogButtonBox::ActionRole);
    buttons->addButton(QStringLiteral("关闭"), QDialogButtonBox::RejectRole);
    btnInstall->setDefault(true);
    layout->addWidget(buttons);
    connect(btnSettings, &QPushButton::clicked, this, &QuillanWindow::btnSettingsClick);
    connect(btnInstall, &QPushButton::clicked, this, &QuillanWindow::btnInstallClick);
    connect(btnStart, &QPushButton::clicked, this, &QuillanWindow::btnStartClick);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Fills the target label once at startup; btnSettingsClick refreshes it after each accepted
    // settings change.
    showTarget();
}

void QuillanWindow::showTarget()
{
    lblTarget->setText(QStringLiteral("目标：") + installTarget());
}

void QuillanWindow::btnSettingsClick()
{
    TIniFile ini(AppPaths::configFile());
    QString iniError;
    // The settings dialog edits this loaded file. If it cannot be read, a warning is shown and no
    // dialog opens.
    if (!ini.load(&iniError)) {
        ShowMess(QStringLiteral("无法读取 %1：%2").arg(ini.path(), iniError), MessWarning);
        return;
    }
    OstrelWindow settings(&ini, this);
    // Install is re-enabled here because a successful install leaves it off, so a changed
    // connection can be installed again.
    if (settings.exec() == QDialog::Accepted) {
        showTarget();
        btnInstall->setEnabled(true);
    }
}

void QuillanWindow::btnInstallClick()
{
    // Replacing a database is never the default: it is ticked, then confirmed.
    if (chkForce->isChecked() &&
        ShowMess(QStringLiteral("已有的数据库将被删除，其中的数据全部丢失：\n%1\n确实要删除并重建吗？").arg(installTarget()),
                 MessQuestion) != 1)
        return;
    // Both buttons stay off for the whole run, so no second install or settings edit can start
    // while runInstall works.
    btnInstall->setEnabled(false);
    btnSettings->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    InstallRequest request;
    request.demo = chkDemo->isChecked();
    request.force = chkForce->isChecked();
    // The install runs on this thread, so processEvents after each appended line is what lets the
    // log repaint while work continues.
    const InstallOutcome outcome = runInstall(request, [this](const QString& line) {
        memoLog->appendPlainText(line);
        QApplication::processEvents();
    });
    QApplication::restoreOverrideCursor();
    memoLog->appendPlainText(outcome.message);
    // After a failure, Install comes back for a retry; after a success it stays off and Start
    // becomes the default button.
    btnInstall->setEnabled(!outcome.ok);
    btnSettings->setEnabled(true);
    if (outcome.ok) btnStart->setDefault(true);
}

void QuillanWindow::btnStartClick()
{
    // The program reads the same program directory when --home chose it; otherwise it
    // finds the same files by the same rule.
    if (!AppPaths::chosenDir().isEmpty()) qputenv("LUMORA_HOME", QFile::encodeName(AppPaths::chosenDir()));
    // If the program cannot be started, an error is shown and the dialog stays open; accept()
    // closes it only after a successful start.
    if (!desktop().startProgram(AppPaths::siblingProgram(QStringLiteral("lumora")), {})) {
        ShowMess(QStringLiteral("无法启动 %1").arg(AppPaths::siblingProgram(QStringLiteral("lumora"))), MessError);
        return;
    }
    accept();
}
