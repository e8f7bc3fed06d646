/*
 * Small helpers that need no widgets. The picture helpers match only a file name's last suffix,
 * lower-cased, against fixed extensions. DateRangeTitle builds a report title from two optional
 * dates and falls back to fixed wording when a date is unchecked or the prefix is blank.
 */
#include "app/PubHelpers.h"

#include <QFileInfo>

namespace {
QString extension(const QString& fileName)
{
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    // A name with no suffix gives empty text, which matches none of the extensions.
    return suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix;
}
}  // namespace

bool IsJpegFile(const QString& fileName)
{
    const QString e = extension(fileName);
    return e == QLatin1String(".jpg") || e == QLatin1String(".jpeg");
}

int PictureKind(const QString& fileName)
{
    const QString e = extension(fileName);
    if (e == QLatin1String(".bmp")) return 1;
    if (e == QLatin1String(".gif")) return 3;
    if (IsJpegFile(fileName)) return 2;
    return 0;
}

QString DateRangeTitle(const QDate& from, bool fromChecked, const QDate& to, bool toChecked, const QString& prefix)
{
    const QString format = QStringLiteral("yyyy年MM月dd日");
    const QString p = prefix.trimmed().isEmpty() ? QStringLiteral("统计") : prefix.trimmed();
    // The date values are ignored when their boxes are unchecked; only the fixed wording appears.
    const QString start = fromChecked ? from.toString(format) : QStringLiteral("启用系统");
    const QString end = toChecked ? to.toString(format) : QStringLiteral("记帐最后一天");
    return p + QStringLiteral("日期：自 ") + start + QStringLiteral(" 至 ") + end;
}
