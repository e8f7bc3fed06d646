// The commands of the main window that this window carries out itself: login and
// operators, the connection tool, the view, the desktop tools and the help.
#include "ExternalTools.h"
#include "uFrmAboutInfo.h"
#include "uFrmMain.h"
#include "uFrmZDYset.h"
#include "admin/uFrmUserInfo.h"
#include "access/uFrmModPass.h"
#include "access/uFrmOperGl.h"
#include "access/uFrmOperLogin.h"
#include "app/AppPaths.h"
#include "platform/Messages.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/FormPlacement.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

void startTool(const QStringList& candidates, const QString& missing)
{
    const QString program = ExternalTools::findFirst(candidates);
    if (program.isEmpty()) {
        ShowMess(missing, MessWarning);
        return;
    }
    if (!desktop().startProgram(program))
        ShowMess(QStringLiteral("不能启动“") + QFileInfo(program).fileName() + QStringLiteral("”！"), MessWarning);
}

// Hands a file to its default program; a missing file is reported instead of being
// taken for a web address.
void openFile(const QString& file)
{
    if (!QFileInfo::exists(file)) {
        ShowMess(QStringLiteral("找不到文件“") + QDir::toNativeSeparators(file) + QStringLiteral("”！"), MessWarning);
        return;
    }
    if (!desktop().openUrl(QFileInfo(file).absoluteFilePath()))
        ShowMess(QStringLiteral("不能打开文件“") + QDir::toNativeSeparators(file) + QStringLiteral("”！"), MessWarning);
}

}  // namespace

void TFrmMain::tbLoginClick()
{
    ShowLogin(1);
    emit reloginFinished();
}

void TFrmMain::miReloginClick()
{
    ShowLogin(1);
}

void TFrmMain::Action101Execute()
{
    TFrmUserInfo form(this);
    form.exec();
}

void TFrmMain::Action108Execute()
{
    TfrmZDYset form(this);
    form.exec();
}

void TFrmMain::Action102Execute()
{
    TfrmModPass form(this);
    form.exec();
}

void TFrmMain::Action103Execute()
{
    TfrmOperGl form(this);
    DispFormPos(&form, 2);
    form.exec();
}

void TFrmMain::Action505Execute()
{
    desktop().startProgram(AppPaths::siblingProgram(QStringLiteral("ostrel")));
    // Ends the run at once, like the end of the message loop: no exit question.
    QCoreApplication::exit(0);
}

void TFrmMain::miToolBarClick()
{
    miToolBar->toggle();
}

void TFrmMain::miNavTreeClick()
{
    miNavTree->toggle();
}

void TFrmMain::miStatusBarClick()
{
    miStatusBar->toggle();
}

void TFrmMain::miCalcClick()
{
    startTool(ExternalTools::calculators(), QStringLiteral("没有找到计算器程序，请先安装 gnome-calculator 或 kcalc！"));
}

void TFrmMain::miNotepadClick()
{
    startTool(ExternalTools::textEditors(), QStringLiteral("没有找到文本编辑器程序，请先安装 gnome-text-editor 或 kate！"));
}

void TFrmMain::miHelpFileClick()
{
    const QString beside = QDir(AppPaths::programDir()).filePath(QStringLiteral("help.CHM"));
    openFile(QFileInfo::exists(beside) ? beside : QStringLiteral("help.CHM"));
}

void TFrmMain::miReadmeClick()
{
    openFile(QStringLiteral("readme.txt"));
}

void TFrmMain::miWhatsNewClick()
{
    openFile(QStringLiteral("whatisnew.txt"));
}

void TFrmMain::miAboutClick()
{
    TfrmAboutInfo form(this);
    form.exec();
}

void TFrmMain::miWebsiteClick()
{
    desktop().openUrl(Maker::Website);
}
