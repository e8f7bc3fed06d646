#pragma once

// The automatic backup made when the main window closes (by BackupMode): at most one a
// day, into the backup folder of SysInfo, asking before it creates a missing folder.
// Reports its own failures.
void AutoBackup();
