#pragma once

#include <QString>
#include <array>

class TIniFile;

// Process-wide globals: set at start-up and login, read everywhere.
inline const QString AppTitle = QStringLiteral("Lumora合同管理软件 ");
inline const QString AppVersion = QStringLiteral("v2.20(网络版) ");
// Shown after two blanks in the status bar of the list and statistics windows.
inline const QString PublisherText = QStringLiteral("Lumora 合同管理 · 技术支持 400-820-6175");

extern TIniFile* IniFile;     // Config.ini of this workstation
extern QString DBName;        // database name, for backup, restore and shrink
extern QString OperName;      // logged-in operator, trimmed as typed
extern QString SysCode;       // organisation name for report titles
extern QString TotalFormat;   // money display format
extern QString ImeName;       // default Chinese input method; empty until chosen in a run
extern QString DeptList;      // the operator's departments: 'a','b'
extern int DataScope;         // 0 all contracts, 1 own, 2 listed departments
extern bool CanApprove;
extern bool bAutoCltCode;
extern bool bAutoHTCode;
extern int BackupMode;        // 0..3
extern bool AwokeAtStart;
extern std::array<QString, 16> KeyValues;   // settings rows 1..15 (index 0 unused)
