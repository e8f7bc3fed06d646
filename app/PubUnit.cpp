/*
 * Defines the process-wide globals the header declares, each starting empty, zero, false or null.
 */
#include "app/PubUnit.h"

TIniFile* IniFile = nullptr;
QString DBName;
QString OperName;
QString SysCode;
QString TotalFormat;
QString ImeName;
QString DeptList;
int DataScope = 0;
bool CanApprove = false;
bool bAutoCltCode = false;
bool bAutoHTCode = false;
int BackupMode = 0;
bool AwokeAtStart = false;
std::array<QString, 16> KeyValues;
