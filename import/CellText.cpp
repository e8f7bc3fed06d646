/*
 * Turns spreadsheet cell values into display text and gathers one sheet's cells into rows. number
 * and dateTime format numeric cells, with dateTime reading day serials in the 1900 or 1904 date
 * system, while isDateFormatId and isDateFormatCode decide whether a cell's number format marks a
 * date or time. SheetCollector receives cells through set, keeps only rows holding some non-blank
 * text, and finish turns the first kept row into headings and the rest into data rows padded to
 * the widest row.
 */
#include "import/CellText.h"

#include "import/Workbook.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <cmath>

namespace CellText {

QString number(double value)
{
    if (!std::isfinite(value)) return QString();
    // Whole values below 1e15 print without a decimal point, so 3.0 gives "3"; any other value
    // keeps 15 significant digits.
    if (value == std::trunc(value) && std::fabs(value) < 1e15) return QString::number(static_cast<qint64>(value));
    return QString::number(value, 'g', 15);
}

QString dateTime(double serial, bool date1904, bool withDate)
{
    // Serials outside this range are shown as plain numbers.
    if (!std::isfinite(serial) || serial < 0 || serial > 2958465.0) return number(serial);
    // Rounding to whole seconds comes before the split, so 45000.75 gives 3888064800 seconds, that
    // is 45000 days and 64800 seconds, or 18:00:00.
    qint64 seconds = std::llround(serial * 86400.0);
    const qint64 days = seconds / 86400;
    seconds %= 86400;
    const QTime time = QTime(0, 0).addSecs(static_cast<int>(seconds));
    if (!withDate) return time.toString(QStringLiteral("hh:mm:ss"));
    // The 1900 system counts a 29 February 1900 that never was: serials before it are
    // one day off from the usual epoch.
    QDate date = date1904 ? QDate(1904, 1, 1).addDays(days)
                 : days < 60 ? QDate(1899, 12, 31).addDays(days)
                             : QDate(1899, 12, 30).addDays(days);
    const QString day = date.toString(QStringLiteral("yyyy-MM-dd"));
    // A time of exactly midnight shows the date alone.
    return seconds == 0 ? day : day + QLatin1Char(' ') + time.toString(QStringLiteral("hh:mm:ss"));
}

bool isDateFormatId(int id)
{
    // 14-22 dates and times; 27-36 and 50-58 the dates of East Asian locales; 45-47 times.
    return (id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) || (id >= 50 && id <= 58);
}

bool isDateFormatCode(const QString& code)
{
    // Only the first section counts; quoted text, escaped characters and bracketed parts
    // (colours, conditions, locales) say nothing about dates.
    bool quoted = false, bracket = false;
    for (int i = 0; i < code.size(); ++i) {
        const QChar c = code.at(i);
        if (quoted) {
            if (c == QLatin1Char('"')) quoted = false;
            continue;
        }
        if (bracket) {
            if (c == QLatin1Char(']')) bracket = false;
            continue;
        }
        switch (c.unicode()) {
        case '"': quoted = true; break;
        case '[':
            // [h], [mm], [ss]: elapsed time
            if (i + 1 < code.size() && QStringLiteral("hHmMsS").contains(code.at(i + 1))) return true;
            bracket = true;
            break;
        // These characters take the next one as literal or padding text, so it is skipped.
        case '\\': case '_': case '*': ++i; break;
        // A semicolon ends the first section.
        case ';': return false;
        case 'y': case 'Y': case 'm': case 'M': case 'd': case 'D': case 'h': case 'H': case 's': case 'S':
            return true;
        default: break;
        }
    }
    return false;
}

void SheetCollector::set(int row, int column, const QString& text)
{
    // A new row number closes the previous row, so the cells of one row must arrive together; a
    // row seen again after another is kept as a separate row.
    if (row != currentRow_) {
        closeRow();
        currentRow_ = row;
    }
    // Empty text still moves to its row but adds no cell.
    if (text.isEmpty() || column < 0) return;
    if (current_.size() <= column) current_.resize(column + 1);
    current_[column] = text;
}

void SheetCollector::closeRow()
{
    if (currentRow_ >= 0 && !current_.isEmpty()) {
        bool any = false;
        for (const QString& cell : current_)
            if (!cell.trimmed().isEmpty()) { any = true; break; }
        if (any) {
            rows_.push_back(current_);
            // Sheet rows are stored 1-based.
            numbers_.push_back(currentRow_ + 1);
        }
    }
    current_.clear();
    currentRow_ = -1;
}

SheetData SheetCollector::finish(const QString& name)
{
    closeRow();
    SheetData sheet;
    sheet.name = name;
    if (rows_.empty()) return sheet;
    qsizetype width = 0;
    for (const QStringList& r : rows_) width = std::max(width, r.size());
    QStringList headings = rows_.front();
    headings.resize(width);
    for (qsizetype c = 0; c < width; ++c) {
        headings[c] = headings[c].trimmed();
        // A blank heading becomes F plus its column number, such as "F3" for the third column.
        if (headings[c].isEmpty()) headings[c] = QStringLiteral("F%1").arg(c + 1);
    }
    sheet.headings = headings;
    sheet.rows.reserve(rows_.size() - 1);
    sheet.rowNumbers.reserve(rows_.size() - 1);
    // The first kept row is skipped as the headings, and rowNumbers stays parallel to rows.
    for (size_t i = 1; i < rows_.size(); ++i) {
        QStringList cells = std::move(rows_[i]);
        cells.resize(width);
        sheet.rows.push_back(std::move(cells));
        sheet.rowNumbers.push_back(numbers_[i]);
    }
    // Clearing lets the same collector gather another sheet.
    rows_.clear();
    numbers_.clear();
    return sheet;
}

}  // namespace CellText
