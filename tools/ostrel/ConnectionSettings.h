#pragma once

#include <QString>
#include <QStringList>

class TIniFile;

// Writing section DBconn of Config.ini: the keys the program reads to connect.
namespace ConnectionSettings {

// driver, server, Database, user, password, port
QStringList keys();
// Stores one key (the password in the user's keyring when there is one, else encoded);
// false with *error when the key or value is not acceptable or the file cannot be
// written. mayUseKeyring false keeps the password in the file (a scratch copy).
bool set(TIniFile& ini, const QString& key, const QString& value, QString* error, bool mayUseKeyring = true);
// Tries to connect with the settings of ini; empty on success, else the reason.
QString test(const TIniFile& ini, const QString& programDir);

}  // namespace ConnectionSettings
