// The commands of the main window that this window carries out itself: login and
// operators, the connection tool, the view, the desktop tools and the help.
#include "access/uFrmOperLogin.h"
#include "app/AppPaths.h"
#include "platform/Messages.h"
#include "platform/ui/Desktop.h"
#include "shell/ExternalTools.h"
#include "shell/uFrmAboutInfo.h"
#include "shell/uFrmMain.h"
#include "shell/uFrmZDYset.h"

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

// Hands the first of the files that exists to its default program. None existing is
// reported under the name of the last one, with the folders it was looked for in.
void openFile(const QStringList& candidates, const QString& shippedName)
{
    for (const QString& file : candidates) {
        if (file.isEmpty() || !QFileInfo::exists(file)) continue;
        if (!desktop().openUrl(QFileInfo(file).absoluteFilePath()))
            ShowMess(QStringLiteral("不能打开文件“") + QDir::toNativeSeparators(file) + QStringLiteral("”！"), MessWarning);
        return;
    }
    ShowMess(AppPaths::notFoundText(shippedName), MessWarning);
}

}  // namespace

void TFrmMain::tbLoginClick()
{
    ShowLogin(1, this);
    emit reloginFinished();
}

void TFrmMain::miReloginClick()
{
    // Another operator may see other contracts: the list must not keep showing the
    // previous operator's rows.
    if (ShowLogin(1, this)) emit reloginFinished();
}

void TFrmMain::Action108Execute()
{
    TfrmZDYset form(this);
    form.exec();
}

void TFrmMain::Action505Execute()
{
    const QString tool = AppPaths::siblingProgram(QStringLiteral("ostrel"));
    // Without the tool the run goes on: ending it would leave the user with neither.
    if (!QFileInfo(tool).isExecutable() || !desktop().startProgram(tool)) {
        ShowMess(QStringLiteral("不能启动连接设置程序“") + QDir::toNativeSeparators(tool) + QStringLiteral("”！"), MessError);
        return;
    }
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

// A compiled help file wins where one is installed; the help shipped with the program is
// a page that every desktop can open.
void TFrmMain::miHelpFileClick()
{
    openFile({AppPaths::findShipped(QStringLiteral("help.CHM")), QStringLiteral("help.CHM"),
              AppPaths::findShipped(QStringLiteral("help.html"))},
             QStringLiteral("help.html"));
}

// The texts are looked for in the current directory, then where the program's files are,
// so that they open however the program was started.
void TFrmMain::miReadmeClick()
{
    openFile({QStringLiteral("readme.txt"), AppPaths::findShipped(QStringLiteral("readme.txt"))},
             QStringLiteral("readme.txt"));
}

void TFrmMain::miWhatsNewClick()
{
    openFile({QStringLiteral("whatisnew.txt"), AppPaths::findShipped(QStringLiteral("whatisnew.txt"))},
             QStringLiteral("whatisnew.txt"));
}

void TFrmMain::miAboutClick()
{
    TfrmAboutInfo form(this);
    form.exec();
}

void TFrmMain::miWebsiteClick()
{
    if (!desktop().openUrl(Maker::Website))
        ShowMess(QStringLiteral("不能打开网址“") + Maker::Website + QStringLiteral("”，请检查是否装有浏览器！"), MessWarning);
}
