#pragma once

#include "platform/db/Database.h"

class TIniFile;

// The connection described by section DBconn of Config.ini.
//  - no driver key: server "(Local)" (the default) is the embedded SQLite file
//    <Database>.db in the program directory; any other server is SQL Server;
//  - driver=sqlite / postgres / sqlserver choose the engine explicitly;
//  - the networked engines log in as "sa" unless a user key is given.
struct DbConfig {
    ConnectionParams params;
    QString databaseName;   // DBName: the Database key as written
    // Why the section cannot be used (an unknown driver, a password in a keyring that
    // cannot be read); empty when it can.
    QString problem;
};

DbConfig readDbConfig(const TIniFile& ini, const QString& programDir);
