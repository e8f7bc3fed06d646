#pragma once

#include <QDate>
#include <QString>

// The backup of a day: folder/dp<yyyymmdd>.back.
QString BackupFileName(const QString& folder, const QDate& day);

// Makes sure a backup folder exists: a missing one is created with its parents after the
// question "当前目录<folder> 不存在，是否创建！". false when the user declines or the folder
// cannot be made; a failure shows `createFailed` (kind 3).
bool EnsureBackupFolder(const QString& folder, const QString& createFailed);

// The automatic backup made when the main window closes (by BackupMode): at most one a
// day, into the backup folder of SysInfo, asking before it creates a missing folder.
// Reports its own failures.
void AutoBackup();
