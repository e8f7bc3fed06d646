/*
 * Turns a number into display text under a spreadsheet-like format of ";"-separated sections for
 * positive, negative and zero values. FormatNumber splits the format with DisplayFormatSections
 * and rounds once with fixedText to pick a section. formatSection then finds the placeholder span
 * in that section and rebuilds the digits with fixedText. It applies minimum digits and grouping,
 * and copies the text around the span literally. fixedText works on the magnitude only, so a sign
 * comes either from a negative section's own text or from the "-" that FormatNumber adds.
 */
#include "app/NumberFormat.h"

#include <QLocale>
#include <QStringList>
#include <algorithm>
#include <cmath>

QString MakeNumberFormat(int decimals, int kind)
{
    // A negative count is treated as zero, so kind 1 then gives "0." and kinds 2 and 3 give ",0.".
    // The formatter drops the point when no digit follows it.
    decimals = std::max(0, decimals);
    if (kind == 1) return QStringLiteral("0.") + QString(decimals, QLatin1Char('#'));
    if (kind == 2 || kind == 3) {
        QString tail;
        // Example: decimals 4 gives the tail "00##", so the format is ",0.00##". Decimals 1 gives
        // ",0.0".
        for (int i = 0; i < decimals; ++i) tail += i < 2 ? QLatin1Char('0') : QLatin1Char('#');
        return QStringLiteral(",0.") + tail;
    }
    // Any kind other than 1, 2 or 3 gives an empty format, which FormatNumber shows in shortest
    // form.
    return {};
}

namespace {

// Drops every quote character of either kind and keeps what lies between them.
QString unquote(const QString& text)
{
    QString out;
    for (QChar c : text)
        if (c != QLatin1Char('"') && c != QLatin1Char('\'')) out += c;
    return out;
}

// |value| in fixed notation with `decimals` places, rounded half away from zero on the
// number as written to 15 significant digits, as spreadsheets show it: an amount stored
// as 1.005 (in binary a hair below) shows 1.01, and 0.1 + 0.2 shows 0.30.
QString fixedText(double magnitude, int decimals)
{
    // The sign is dropped here, so callers decide how a negative value shows.
    magnitude = std::fabs(magnitude);
    if (magnitude >= 1e15) return QString::number(magnitude, 'f', decimals);   // no digits left to mend
    // Fifteen significant digits: one before the point and fourteen after it in scientific form.
    const QString sci = QString::number(magnitude, 'e', 14);                    // d.dddddddddddddde±xx
    const int e = static_cast<int>(sci.indexOf(QLatin1Char('e')));
    QString digits = sci.left(e);
    digits.remove(QLatin1Char('.'));
    // The exponent plus one is the count of integer digits. Example: 1.005 gives
    // "1.00500000000000e+00", so digits are "100500000000000" and point is 1.
    int point = sci.mid(e + 1).toInt() + 1;   // digits before the decimal point
    // For values below 0.1 the point falls left of the first digit, so zeros are put in front.
    // Example: 0.00123 has exponent -3, so point is -2, and two zeros are prepended to make
    // "00123…" with point 0.
    if (point < 0) {
        digits.prepend(QString(-point, QLatin1Char('0')));
        point = 0;
    }
    const int keep = point + decimals;
    // Rounds half up on the written digits. In the 1.005 example with 2 decimals, keep is 3 and
    // digit '5' rounds "100" up to "101", giving "1.01".
    if (keep < digits.size()) {
        const bool up = digits.at(keep) >= QLatin1Char('5');
        digits.truncate(keep);
        if (up) {
            int i = keep - 1;
            while (i >= 0 && digits.at(i) == QLatin1Char('9')) digits[i--] = QLatin1Char('0');
            // A carry through all nines adds a leading digit. Example: 9.996 at 2 decimals becomes
            // "999" → "000" → "1000" with point 2, giving "10.00".
            if (i < 0) {
                digits.prepend(QLatin1Char('1'));
                ++point;
            } else {
                digits[i] = QChar(digits.at(i).unicode() + 1);
            }
        }
    } else {
        // When fewer digits are available than asked, the shortfall is filled with zeros.
        digits += QString(keep - digits.size(), QLatin1Char('0'));
    }
    QString whole = digits.left(point);
    // Only a value below one leaves no integer digits, and it shows a single "0".
    if (whole.isEmpty()) whole = QStringLiteral("0");
    return decimals > 0 ? whole + QLatin1Char('.') + digits.mid(point, decimals) : whole;
}

// Formats |value| by one section.
QString formatSection(double value, const QString& section)
{
    // The number pattern is the span of placeholders outside quotes; the rest is literal.
    int first = -1, last = -1;
    QChar quote;
    for (int i = 0; i < section.size(); ++i) {
        const QChar c = section.at(i);
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
            continue;
        }
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
            continue;
        }
        if (IsNumberPlaceholder(c)) {
            if (first < 0) first = i;
            last = i;
        }
    }
    // A section with no placeholder shows only its literal text; the value itself does not appear.
    if (first < 0) return unquote(section);
    const QString prefix = unquote(section.left(first));
    const QString suffix = unquote(section.mid(last + 1));
    // The span runs from the first to the last placeholder outside quotes, and any characters
    // between them are part of the pattern.
    const QString pattern = section.mid(first, last - first + 1);

    const int point = pattern.indexOf(QLatin1Char('.'));
    const QString intPart = point < 0 ? pattern : pattern.left(point);
    const QString fracPart = point < 0 ? QString() : pattern.mid(point + 1);
    const bool grouping = pattern.contains(QLatin1Char(','));
    const int minInt = static_cast<int>(intPart.count(QLatin1Char('0')));
    const int minFrac = static_cast<int>(fracPart.count(QLatin1Char('0')));
    // Example ",0.00##": minInt 1, minFrac 2, maxFrac 4.
    const int maxFrac = minFrac + static_cast<int>(fracPart.count(QLatin1Char('#')));

    // Rounds to the most decimals, then trims zeros back down to the minimum. Example: 1234.5
    // gives "1234.5000", which trims to "50".
    QString digits = fixedText(value, maxFrac);
    QString whole = digits, frac;
    const int dot = digits.indexOf(QLatin1Char('.'));
    if (dot >= 0) {
        whole = digits.left(dot);
        frac = digits.mid(dot + 1);
    }
    while (frac.size() > minFrac && frac.endsWith(QLatin1Char('0'))) frac.chop(1);
    // With no "0" before the point, a zero integer part disappears, so "#.##" shows 0.5 as ".5".
    if (whole == QLatin1String("0") && minInt == 0) whole.clear();
    while (whole.size() < minInt) whole.prepend(QLatin1Char('0'));
    if (grouping && whole.size() > 3) {
        QString grouped;
        const int n = static_cast<int>(whole.size());
        for (int i = 0; i < n; ++i) {
            // Commas go where the digits still to come are a multiple of three. Example: "1234"
            // has n 4, so a comma goes before index 1, giving "1,234".
            if (i > 0 && (n - i) % 3 == 0) grouped += QLatin1Char(',');
            grouped += whole.at(i);
        }
        whole = grouped;
    }
    return prefix + whole + (frac.isEmpty() ? QString() : QLatin1Char('.') + frac) + suffix;
}

// The number of decimals a section shows at most (to decide its sign after rounding).
int maxDecimals(const QString& section)
{
    // Counts the placeholders from the first "." up to the first non-placeholder, without looking
    // at quotes and without counting commas. Example: "0.00##" gives 4.
    const int point = section.indexOf(QLatin1Char('.'));
    if (point < 0) return 0;
    int n = 0;
    for (int i = point + 1; i < section.size() && IsNumberPlaceholder(section.at(i)); ++i)
        if (section.at(i) != QLatin1Char(',')) ++n;
    return n;
}

}  // namespace

QString FormatNumber(double value, const QString& displayFormat)
{
    // NaN and infinities show as empty text.
    if (!std::isfinite(value)) return {};
    if (displayFormat.trimmed().isEmpty())
        return QLocale::c().toString(value, 'g', QLocale::FloatingPointShortest);
    const QStringList parts = DisplayFormatSections(displayFormat);
    const QString& positive = parts.at(0);
    // A value that rounds to zero is shown as zero, never as "-0.00".
    const QString shown = fixedText(value, maxDecimals(positive));
    const bool zero = std::none_of(shown.begin(), shown.end(),
                                   [](QChar c) { return c >= QLatin1Char('1') && c <= QLatin1Char('9'); });
    if (zero) {
        // The zero section is used only when a third section exists and is not empty; otherwise
        // the positive section formats 0.
        if (parts.size() > 2 && !parts.at(2).isEmpty()) return formatSection(0.0, parts.at(2));
        return formatSection(0.0, positive);
    }
    if (value < 0) {
        if (parts.size() > 1 && !parts.at(1).isEmpty()) return formatSection(value, parts.at(1));
        // With no negative section, "-" is put before the whole positive rendering, prefix text
        // included.
        return QLatin1Char('-') + formatSection(value, positive);
    }
    return formatSection(value, positive);
}

QStringList DisplayFormatSections(const QString& displayFormat)
{
    // Starts with one empty piece, so the list is never empty and parts.at(0) is always valid.
    QStringList out{QString()};
    QChar quote;
    for (QChar c : displayFormat) {
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
        } else if (c == QLatin1Char(';')) {
            // A ";" outside quotes starts a new piece and is not kept, so a trailing ";" yields a
            // final empty section.
            out << QString();
            continue;
        }
        // Quote characters themselves are kept in the pieces; formatSection removes them later.
        out.last() += c;
    }
    return out;
}

bool IsNumberPlaceholder(QChar c)
{
    return c == QLatin1Char('0') || c == QLatin1Char('#') || c == QLatin1Char('.') || c == QLatin1Char(',');
}
