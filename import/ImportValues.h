#pragma once

#include <QString>
#include <QVariant>

namespace Schema { struct Column; }

// The value a cell's text becomes in its target column, checked before anything is
// written: numbers must be numbers, dates dates, texts must fit the column.
namespace ImportValues {

struct Converted {
    QVariant value;    // what is bound: double, int, "yyyy-MM-dd" text, or text
    QString problem;   // empty when the text fits; else what is wrong, e.g. "的值“x”不是数字"
    bool ok() const { return problem.isEmpty(); }
};

// Empty texts become null numbers and flags, the unset date for dates, empty text for texts.
Converted convert(const Schema::Column& column, const QString& text);

// A date in one of the forms people type or spreadsheets show: yyyy-MM-dd, yyyy/M/d,
// yyyy.M.d, yyyy年M月d日, yyyyMMdd, each optionally with a time "h:mm[:ss]". As
// "yyyy-MM-dd" (with " hh:mm:ss" when withTime and a time was given); empty when the
// text is no date.
QString parseDate(const QString& text, bool withTime = false);

}  // namespace ImportValues
