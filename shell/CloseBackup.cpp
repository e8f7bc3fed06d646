/*
 * Decides from the mode and the date alone; Qt counts days of the week from Monday.
 */
#include "shell/CloseBackup.h"

bool BackupDueOnClose(int backupMode, const QDate& today)
{
    switch (backupMode) {
    case 1: return true;
    case 2: return today.dayOfWeek() == Qt::Monday;
    case 3: return today.day() == 1;
    default: return false;
    }
}
