#pragma once

#include <QDate>
#include <QString>

// Small helpers shared by the windows that need no widgets.

// The extension, lower-cased, is ".jpg" or ".jpeg".
bool IsJpegFile(const QString& fileName);
// 1 ".bmp", 2 ".jpg"/".jpeg", 3 ".gif", 0 anything else.
int PictureKind(const QString& fileName);
// "<prefix>日期：自 <start> 至 <end>": an unchecked start reads "启用系统", an unchecked end
// "记帐最后一天"; an empty prefix is "统计".
QString DateRangeTitle(const QDate& from, bool fromChecked, const QDate& to, bool toChecked, const QString& prefix);
