#pragma once

#include <QDate>

// Whether closing the main window offers the automatic backup: mode 1 at every close,
// 2 on Mondays, 3 on the first day of a month; 0 (and anything else) never.
bool BackupDueOnClose(int backupMode, const QDate& today);
