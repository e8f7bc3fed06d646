/*
 * Turns the date values each engine returns into the text form the program stores and shows, and
 * back. fromDb normalizes the value, and asText, display and toDate build on it. isUnset decides
 * by plain string order against kShownFrom, which works because the text is zero-padded
 * yyyy-MM-dd.
 */
#include "platform/db/DateText.h"

#include <QDateTime>
#include <QTime>

namespace DateText {

QString fromDb(const QVariant& value)
{
    if (value.isNull()) return {};
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case QMetaType::QDateTime: {
        // Read the wall-clock value the engine holds, never a converted one.
        const QDateTime dt = value.toDateTime();
        if (dt.time() == QTime(0, 0)) return dt.date().toString(QStringLiteral("yyyy-MM-dd"));
        return dt.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    }
    // Text from the engine, such as "yyyy-MM-ddThh:mm:ss.zzz+zz": the T becomes a space, the first
    // 19 characters are kept, giving "yyyy-MM-dd hh:mm:ss", and a midnight time is chopped to the
    // bare date.
    default: {
        QString s = value.toString().trimmed();
        s.replace(QLatin1Char('T'), QLatin1Char(' '));
        if (s.size() > 19) s.truncate(19);   // drop fractions of seconds and zones
        if (s.endsWith(QLatin1String(" 00:00:00"))) s.chop(9);
        return s;
    }
    }
}

QString asText(const QVariant& value)
{
    if (value.isNull()) return {};
    const int type = value.typeId();
    if (type == QMetaType::QDate || type == QMetaType::QDateTime) return fromDb(value);
    return value.toString();
}

QString of(const QDate& date)
{
    return date.isValid() ? date.toString(QStringLiteral("yyyy-MM-dd")) : kUnsetDate;
}

bool isUnset(const QString& text)
{
    const QString t = text.trimmed();
    return t.isEmpty() || t < kShownFrom;
}

QString display(const QVariant& value)
{
    const QString t = fromDb(value);
    return isUnset(t) ? QString() : t.left(10);
}

QDate toDate(const QString& text)
{
    if (isUnset(text)) return {};
    return QDate::fromString(text.trimmed().left(10), QStringLiteral("yyyy-MM-dd"));
}

}  // namespace DateText
