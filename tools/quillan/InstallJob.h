#pragma once

#include <QString>
#include <functional>

// One run of the installer on the database that Config.ini of the program directory
// describes: the same database the program will open.
struct InstallRequest {
    bool demo = false;
    bool force = false;
    int demoContracts = 300;
};

struct InstallOutcome {
    bool ok = false;
    QString message;   // what was done, or why nothing was
};

InstallOutcome runInstall(const InstallRequest& request, const std::function<void(const QString&)>& log);
// A one-line description of the target ("SQLite 文件 /x/Pactora.db").
QString installTarget();
