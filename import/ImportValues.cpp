/*
 * Turns a cell's text into the value bound for its schema column, or a Chinese message saying why
 * it does not fit. convert() trims the text and picks a check by column type. Memo and text
 * columns take the text, text with a length check. Blanks become null or the unset date. All other
 * text goes to number, integer, direction, flag or date parsing. Dates go through parseDate, whose
 * fast path isoDate handles plain yyyy-MM-dd before a regular expression tries the other written
 * forms.
 */
#include "import/ImportValues.h"

#include "platform/db/DateText.h"
#include "platform/db/Schema.h"

#include <QDate>
#include <QLocale>
#include <QRegularExpression>
#include <QTime>
#include <cmath>

namespace ImportValues {
namespace {

QString quoted(const QString& text)
{
    return QStringLiteral("“") + text + QStringLiteral("”");
}

Converted problem(const QString& what)
{
    return {QVariant(), what};
}

// Counts code points, not UTF-16 units: a surrogate pair counts once. "𠀀a" has size 3 but counts
// 2.
int codePoints(const QString& text)
{
    int n = 0;
    for (qsizetype i = 0; i < text.size(); ++i)
        if (!text.at(i).isLowSurrogate()) ++n;
    return n;
}

Converted number(const QString& text)
{
    QString t = text;
    // Thousands separators (ASCII and full-width commas) and spaces are dropped before parsing, so
    // "1,234.5" becomes 1234.5.
    t.remove(QLatin1Char(',')).remove(QChar(0xFF0C)).remove(QLatin1Char(' '));
    bool ok = false;
    const double v = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(v)) return problem(QStringLiteral("的值") + quoted(text) + QStringLiteral("不是数字"));
    return {v, {}};
}

Converted integer(const QString& text)
{
    bool ok = false;
    const double v = QLocale::c().toDouble(text, &ok);
    // "3.0" passes as 3, while "3.5" and anything beyond the int range fail. No separators are
    // removed here, so "1,000" fails.
    if (!ok || v != std::trunc(v) || std::fabs(v) > 2147483647.0)
        return problem(QStringLiteral("的值") + quoted(text) + QStringLiteral("不是整数"));
    return {static_cast<int>(v), {}};
}

// The direction of a contract as people write it.
Converted direction(const QString& text)
{
    static const QStringList receivable{QStringLiteral("收款"), QStringLiteral("应收"), QStringLiteral("收"),
                                        QStringLiteral("1")};
    static const QStringList payable{QStringLiteral("付款"), QStringLiteral("应付"), QStringLiteral("付"),
                                     QStringLiteral("-1")};
    // Exact matches only, on text already trimmed by convert; "1" means receivable and "-1"
    // payable.
    if (receivable.contains(text)) return {1, {}};
    if (payable.contains(text)) return {-1, {}};
    return problem(QStringLiteral("的值") + quoted(text) + QStringLiteral("应为“收款”或“付款”"));
}

Converted flag(const QString& text)
{
    static const QStringList yes{QStringLiteral("1"), QStringLiteral("是"), QStringLiteral("√"),
                                 QStringLiteral("true"), QStringLiteral("y"), QStringLiteral("yes")};
    static const QStringList no{QStringLiteral("0"), QStringLiteral("否"), QStringLiteral("false"),
                                QStringLiteral("n"), QStringLiteral("no")};
    // Case is ignored, so "YES" and "Y" give 1.
    if (yes.contains(text, Qt::CaseInsensitive)) return {1, {}};
    if (no.contains(text, Qt::CaseInsensitive)) return {0, {}};
    return problem(QStringLiteral("的值") + quoted(text) + QStringLiteral("应为“是”或“否”"));
}

Converted date(const QString& text, bool withTime)
{
    const QString d = parseDate(text, withTime);
    if (d.isEmpty()) return problem(QStringLiteral("的值") + quoted(text) + QStringLiteral("不是日期（例如2024-03-15）"));
    // Earlier dates would read back as "not set".
    if (d < DateText::kShownFrom)
        return problem(QStringLiteral("的日期") + quoted(text) + QStringLiteral("早于") + DateText::kShownFrom);
    return {d, {}};
}

}  // namespace

// "yyyy-MM-dd", the form date cells are read in and by far the most common, without the
// regular expression; an empty text for anything else.
QString isoDate(const QString& t)
{
    // The fast path takes only exactly ten characters with dashes at positions 4 and 7. Any other
    // shape returns empty, and parseDate falls back to the regular expression.
    if (t.size() != 10 || t.at(4) != QLatin1Char('-') || t.at(7) != QLatin1Char('-')) return {};
    auto digits = [&t](int from, int count) {
        int n = 0;
        for (int i = from; i < from + count; ++i) {
            const char16_t c = t.at(i).unicode();
            // A non-digit makes that part -1, which QDate rejects, so "2024-0a-15" gives an empty
            // result.
            if (c < u'0' || c > u'9') return -1;
            n = n * 10 + (c - u'0');
        }
        return n;
    };
    // A valid date is returned as given. "2024-02-30" fails here and again in the regular
    // expression, ending as no date.
    return QDate(digits(0, 4), digits(5, 2), digits(8, 2)).isValid() ? t : QString();
}

QString parseDate(const QString& text, bool withTime)
{
    if (const QString iso = isoDate(text); !iso.isEmpty()) return iso;
    static const QRegularExpression form(QStringLiteral(
        R"(^(\d{4})\s*(?:[-/.年]\s*(\d{1,2})\s*[-/.月]\s*(\d{1,2})\s*日?|(\d{2})(\d{2}))(?:(?:\s+|T)(\d{1,2}):(\d{2})(?::(\d{2}))?)?$)"));
    const QRegularExpressionMatch m = form.match(text.trimmed());
    if (!m.hasMatch()) return {};
    const int year = m.captured(1).toInt();
    // Which alternative matched is told by whether group 2 captured anything; "20240315" leaves it
    // empty and takes groups 4 and 5.
    const int month = (m.capturedLength(2) ? m.captured(2) : m.captured(4)).toInt();
    const int day = (m.capturedLength(3) ? m.captured(3) : m.captured(5)).toInt();
    const QDate d(year, month, day);
    if (!d.isValid()) return {};
    QString out = d.toString(QStringLiteral("yyyy-MM-dd"));
    if (m.capturedLength(6)) {
        // Missing seconds capture as empty, which toInt turns into 0.
        const QTime t(m.captured(6).toInt(), m.captured(7).toInt(), m.captured(8).toInt());
        if (!t.isValid()) return {};
        // A time is always checked for validity, but it is kept only with withTime and when it is
        // not midnight. So "2024-03-05 00:00" stays a plain date.
        if (withTime && t != QTime(0, 0)) out += QLatin1Char(' ') + t.toString(QStringLiteral("hh:mm:ss"));
    }
    return out;
}

Converted convert(const Schema::Column& column, const QString& raw)
{
    using Schema::ColType;
    const QString text = raw.trimmed();
    // Memo keeps the raw text with its surrounding spaces and has no length limit.
    if (column.type == ColType::Memo) return {raw, {}};
    if (column.type == ColType::Text) {
        // A size of zero or less means no limit.
        if (column.size > 0 && codePoints(text) > column.size)
            return problem(QStringLiteral("超过了%1个字符").arg(column.size));
        return {text, {}};
    }
    // Blanks are handled before the type switch, so every remaining column type accepts an empty
    // cell.
    if (text.isEmpty()) {
        if (column.type == ColType::Date || column.type == ColType::Moment) return {DateText::kUnsetDate, {}};
        return {QVariant(), {}};
    }
    switch (column.type) {
    case ColType::Float: return number(text);
    case ColType::Int:
        // The Int column F_SFflag takes direction words like "收款"; every other Int column must
        // hold a whole number.
        return column.name.compare(QLatin1String("F_SFflag"), Qt::CaseInsensitive) == 0 ? direction(text) : integer(text);
    case ColType::Bit: return flag(text);
    case ColType::Date: return date(text, false);
    case ColType::Moment: return date(text, true);
    case ColType::Blob: return problem(QStringLiteral("不能从表格导入"));
    // Column types with no check of their own take the trimmed text as is.
    default: return {text, {}};
    }
}

}  // namespace ImportValues
