#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

// Dates are kept as text "yyyy-MM-dd" (with " hh:mm:ss" for moments). An optional date
// left unset is stored as the sentinel below; anything that sorts before the threshold
// is shown empty.
namespace DateText {

inline const QString kUnsetDate = QStringLiteral("1900-08-14");
inline const QString kShownFrom = QStringLiteral("1901-08-14");
inline const QString kOpenLower = QStringLiteral("1900-08-14");
inline const QString kOpenUpper = QStringLiteral("3000-08-14");

// Any engine's date value (text, QDate, QDateTime) as "yyyy-MM-dd" or
// "yyyy-MM-dd hh:mm:ss" (time kept only when it is not midnight); null gives "".
QString fromDb(const QVariant& value);

// Any database value as text: dates and moments in their text form, everything else
// unchanged (blanks kept); null gives "".
QString asText(const QVariant& value);

// The text of a date for binding.
QString of(const QDate& date);

// True for null/empty and for dates before 1901-08-14: shown empty, editors unchecked.
bool isUnset(const QString& text);

// Display text: empty for unset dates, else the date part "yyyy-MM-dd".
QString display(const QVariant& value);

// A date from its stored text; an invalid date for unset values.
QDate toDate(const QString& text);

}  // namespace DateText
