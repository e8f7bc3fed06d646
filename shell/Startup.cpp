#include "shell/Startup.h"

#include "access/uFrmOperLogin.h"
#include "app/AppPaths.h"
#include "app/DataDm.h"
#include "app/ProgramLocale.h"
#include "app/PubUnit.h"
#include "app/uFrmSplash.h"
#include "platform/ui/MessageBoxSink.h"
#include "platform/ui/ProgramLook.h"
#include "shell/uFrmMain.h"
#include "stats/AwokeTray.h"
#include "stats/uFrmAwokeGl.h"

#include <QApplication>
#include <QTimer>
#include <memory>

int runLumora(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lumora"));
    UseProgramLocale();
    setUpProgramLook(app);
    AppPaths::prepareUserDirs();
    MessageBoxSink messageBoxes;
    setMessageSink(&messageBoxes);

    auto splash = std::make_unique<TfrmSplash>();
    splash->show();
    splash->repaint();
    QApplication::processEvents();
    // The application title, shown by the message boxes. Not Qt's display name: the platform
    // would append that to the title bar of every window, the main window's included.
    QApplication::instance()->setProperty("applicationTitle", QStringLiteral("Lumora合同管理软件(网络版)"));

    TdmData data;
    dmData = &data;
    data.progress = [&splash](const QString& text) {
        if (splash) splash->setStatus(text);
    };
    data.closeSplash = [&splash] { splash.reset(); };
    data.DataModuleCreate();
    if (!data.ConnectOK || data.TerminateRequested) {
        dmData = nullptr;
        return data.ConnectOK ? 0 : 1;
    }

    splash->setStatus(QStringLiteral("连接成功，正在登录 ....."));
    splash.reset();

    // The login window comes first: the operator types while nothing else is built, and a
    // cancelled or failed login ends the run before the main window exists.
    if (!ShowLogin(0)) {
        dmData = nullptr;
        return 0;
    }
    TFrmMain main;
    // The login was applied before there was a window to show the operator's rights.
    main.SetLimits();
    // The register opens on the whole screen; restoring returns to the window's own size.
    main.showMaximized();
    // Once the main window is on screen: the reminder centre when asked for at start-up, and
    // the tray notice of what falls due today.
    AwokeTray tray(main);
    QTimer::singleShot(0, &main, [&main, &tray] {
        ShowAwokeAtStart(main);
        tray.refresh();
    });
    const int rc = QApplication::exec();
    dmData = nullptr;
    return rc;
}
