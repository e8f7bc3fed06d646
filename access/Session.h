#pragma once

#include <QString>

// The steps after a correct password: the operator globals from OperList (admin holds
// every right and sees all contracts), Config.ini's last operator, the settings stored in
// the database, and the main window's commands by the operator's rights.
void ApplyLogin(const QString& operatorText);
