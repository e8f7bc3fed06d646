// ostrel: the connection settings of Lumora (section DBconn of Config.ini).
//   ostrel [--home DIR]                       the settings window
//   ostrel [--home DIR] --set key=value ...   keys: driver server Database user password port
//   ostrel [--home DIR] --password-stdin      the password from the first line of the input,
//                                             so that it shows in no process list or history
//   ostrel [--home DIR] --test                try the connection
#include "app/AppPaths.h"
#include "app/IniFile.h"
#include "app/ProgramLocale.h"
#include "platform/ui/MessageBoxSink.h"
#include "platform/keyring/KeyringStore.h"
#include "platform/ui/ProgramLook.h"
#include "tools/ostrel/ConnectionSettings.h"
#include "tools/ostrel/OstrelWindow.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTextStream>
#include <cstdio>

namespace {
// Writes one line to standard output in the local 8-bit encoding.
void print(const QString& line)
{
    std::printf("%s\n", line.toLocal8Bit().constData());
}
}  // namespace

int main(int argc, char** argv)
{
    bool commandLine = false;
    // The arguments are scanned by hand because the kind of application object has to be chosen
    // before QCommandLineParser can run. Any one of these flags means a console run that shows no
    // window.
    for (int i = 1; i < argc; ++i)
        if (qstrcmp(argv[i], "--set") == 0 || qstrcmp(argv[i], "--test") == 0 || qstrcmp(argv[i], "--help") == 0 ||
            qstrcmp(argv[i], "-h") == 0 || qstrcmp(argv[i], "--password-stdin") == 0)
            commandLine = true;
    // A QCoreApplication needs no display, so the command-line forms can run without one. The cast
    // in the window branch below depends on QApplication being chosen here whenever commandLine is
    // false.
    std::unique_ptr<QCoreApplication> app(commandLine ? new QCoreApplication(argc, argv)
                                                      : new QApplication(argc, argv));
    QCoreApplication::setApplicationName(QStringLiteral("ostrel"));
    UseProgramLocale();

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Lumora 数据库连接设置"));
    parser.addHelpOption();
    const QCommandLineOption home(QStringLiteral("home"), QStringLiteral("程序目录（Config.ini 所在目录）"),
                                  QStringLiteral("DIR"));
    const QCommandLineOption set(QStringLiteral("set"), QStringLiteral("写入一项设置"), QStringLiteral("key=value"));
    const QCommandLineOption test(QStringLiteral("test"), QStringLiteral("测试连接"));
    const QCommandLineOption passwordStdin(QStringLiteral("password-stdin"), QStringLiteral("从标准输入读取一行作为连接密码"));
    parser.addOptions({home, set, test, passwordStdin});
    // process handles --help itself and stops the program, so --help never reaches the code below.
    parser.process(*app);
    // --home has to take effect before configFile and dataDir are read below.
    if (parser.isSet(home)) AppPaths::setProgramDir(parser.value(home));
    AppPaths::prepareUserDirs();
    UseDesktopKeyring();

    TIniFile ini(AppPaths::configFile());
    QString iniError;
    // A config file that cannot be loaded ends either mode with status 1 before anything is shown
    // or written.
    if (!ini.load(&iniError)) {
        print(QStringLiteral("无法读取 %1：%2").arg(ini.path(), iniError));
        return 1;
    }
    if (!commandLine) {
        // This cast is valid only because commandLine false made app a QApplication.
        setUpProgramLook(*static_cast<QApplication*>(app.get()));
        MessageBoxSink messageBoxes;
        // The sink is installed before the window exists, and messageBoxes lives until exec
        // returns, so messages shown from the window use message boxes for the whole session.
        setMessageSink(&messageBoxes);
        OstrelWindow w(&ini);
        w.show();
        return QApplication::exec();
    }
    for (const QString& assignment : parser.values(set)) {
        // eq <= 0 rejects both a missing '=' (index -1) and an empty key ("=x" gives 0). An empty
        // value after '=' is allowed and clears that key.
        const int eq = assignment.indexOf(QLatin1Char('='));
        QString error;
        // Repeated --set options are applied in the order given. The first failure ends the run
        // with status 1, and the keys written before it stay written.
        if (eq <= 0 || !ConnectionSettings::set(ini, assignment.left(eq), assignment.mid(eq + 1), &error)) {
            print(eq <= 0 ? QStringLiteral("格式应为 key=value：%1").arg(assignment) : error);
            return 1;
        }
        print(QStringLiteral("已写入 %1").arg(assignment.left(eq)));
    }
    if (parser.isSet(passwordStdin)) {
        QTextStream in(stdin);
        // readLine returns a null string only when the input is at its end. An empty first line
        // gives an empty, non-null string, which is stored as an empty password.
        QString password = in.readLine();
        if (password.isNull()) {
            print(QStringLiteral("标准输入中没有密码"));
            return 1;
        }
        // Removes a trailing carriage return if one is left on the line.
        if (password.endsWith(QLatin1Char('\r'))) password.chop(1);
        QString error;
        if (!ConnectionSettings::set(ini, QStringLiteral("password"), password, &error)) {
            print(error);
            return 1;
        }
        print(QStringLiteral("已写入 password"));
    }
    // The test runs after all --set and --password-stdin writes, so it checks the values just
    // stored. The exit status is 0 only when the connection works.
    if (parser.isSet(test)) {
        const QString problem = ConnectionSettings::test(ini, AppPaths::dataDir());
        print(problem.isEmpty() ? QStringLiteral("连接成功") : QStringLiteral("连接失败：%1").arg(problem));
        return problem.isEmpty() ? 0 : 1;
    }
    // A run that only writes settings ends here with status 0.
    return 0;
}
