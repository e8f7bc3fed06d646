#include "QuillanWindow.h"

#include "InstallJob.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

QuillanWindow::QuillanWindow(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("安装配置数据库"));
    resize(560, 360);
    auto* layout = new QVBoxLayout(this);
    auto* target = new QLabel(QStringLiteral("目标：") + installTarget(), this);
    target->setWordWrap(true);
    layout->addWidget(target);
    layout->addWidget(new QLabel(QStringLiteral("连接设置在 Config.ini 的 [DBconn] 节中，可用 ostrel 修改。"), this));
    chkDemo = new QCheckBox(QStringLiteral("加入演示数据"), this);
    chkForce = new QCheckBox(QStringLiteral("数据库已存在时删除并重建（原有数据将全部丢失）"), this);
    layout->addWidget(chkDemo);
    layout->addWidget(chkForce);
    memoLog = new QPlainTextEdit(this);
    memoLog->setReadOnly(true);
    layout->addWidget(memoLog, 1);
    auto* buttons = new QDialogButtonBox(this);
    btnInstall = buttons->addButton(QStringLiteral("安装"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("关闭"), QDialogButtonBox::RejectRole);
    layout->addWidget(buttons);
    connect(btnInstall, &QPushButton::clicked, this, &QuillanWindow::install);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void QuillanWindow::install()
{
    btnInstall->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    InstallRequest request;
    request.demo = chkDemo->isChecked();
    request.force = chkForce->isChecked();
    const InstallOutcome outcome = runInstall(request, [this](const QString& line) {
        memoLog->appendPlainText(line);
        QApplication::processEvents();
    });
    QApplication::restoreOverrideCursor();
    memoLog->appendPlainText(outcome.message);
    btnInstall->setEnabled(!outcome.ok);
}
