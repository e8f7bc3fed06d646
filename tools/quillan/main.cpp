// quillan: creates the Lumora database that Config.ini describes.
//   quillan [--home DIR] [--demo] [--force] [--gui]
#include "app/AppPaths.h"
#include "app/ProgramLocale.h"
#include "platform/ui/MessageBoxSink.h"
#include "platform/keyring/KeyringStore.h"
#include "platform/ui/ProgramLook.h"
#include "tools/quillan/InstallJob.h"
#include "tools/quillan/QuillanWindow.h"

#include <QApplication>
#include <QCommandLineParser>
#include <cstdio>

int main(int argc, char** argv)
{
    // Scans the raw arguments for --gui before any application object exists. The choice between
    // QApplication and QCoreApplication has to be made at construction, while the parser needs an
    // application object already built.
    const bool gui = [&] {
        for (int i = 1; i < argc; ++i)
            if (qstrcmp(argv[i], "--gui") == 0) return true;
        return false;
    }();
    std::unique_ptr<QCoreApplication> app(gui ? new QApplication(argc, argv) : new QCoreApplication(argc, argv));
    QCoreApplication::setApplicationName(QStringLiteral("quillan"));
    UseProgramLocale();

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("建立 Lumora 数据库（按程序目录中 Config.ini 的连接设置）"));
    parser.addHelpOption();
    const QCommandLineOption home(QStringLiteral("home"), QStringLiteral("程序目录（Config.ini 所在目录）"),
                                  QStringLiteral("DIR"));
    const QCommandLineOption demo(QStringLiteral("demo"), QStringLiteral("加入演示数据"));
    const QCommandLineOption force(QStringLiteral("force"), QStringLiteral("删除已有的数据库并重建"));
    const QCommandLineOption contracts(QStringLiteral("contracts"), QStringLiteral("演示合同数量"), QStringLiteral("N"),
                                       QStringLiteral("300"));
    const QCommandLineOption window(QStringLiteral("gui"), QStringLiteral("以窗口方式运行"));
    parser.addOptions({home, demo, force, contracts, window});
    parser.process(*app);
    // The --home directory is set before the user directories are prepared and the keyring is
    // chosen.
    if (parser.isSet(home)) AppPaths::setProgramDir(parser.value(home));
    AppPaths::prepareUserDirs();
    UseDesktopKeyring();

    if (gui) {
        // The cast holds only because the gui flag built a QApplication above.
        setUpProgramLook(*static_cast<QApplication*>(app.get()));
        MessageBoxSink messageBoxes;
        // The sink lives on this stack frame until exec returns, so its registered pointer stays
        // valid while the window runs.
        setMessageSink(&messageBoxes);
        QuillanWindow w;
        w.show();
        return QApplication::exec();
    }

    InstallRequest request;
    request.demo = parser.isSet(demo);
    request.force = parser.isSet(force);
    // Non-numeric, zero or negative input gives a value below 1 and is raised to 1; the default
    // "300" gives 300.
    request.demoContracts = std::max(1, parser.value(contracts).toInt());
    const InstallOutcome outcome = runInstall(request, [](const QString& line) {
        // Flushing after each line makes progress appear at once even when the output is piped.
        std::printf("%s\n", line.toLocal8Bit().constData());
        std::fflush(stdout);
    });
    std::printf("%s\n", outcome.message.toLocal8Bit().constData());
    // Exit status is 0 on success and 1 on failure, after the outcome message is printed.
    return outcome.ok ? 0 : 1;
}
