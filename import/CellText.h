#pragma once

#include <QString>
#include <QStringList>
#include <vector>

struct SheetData;

// How cell values become the text a spreadsheet shows.
namespace CellText {

// A number as the "General" format shows it: integers without decimals, others with up
// to 15 significant digits ("0.1 + 0.2" shows 0.3).
QString number(double value);

// A date cell's serial number as "yyyy-MM-dd", with " hh:mm:ss" when it has a time of
// day, or "hh:mm:ss" for a time alone (withDate false). date1904: the Mac date system.
QString dateTime(double serial, bool date1904, bool withDate = true);

// Whether a number format shows a date or a time (built-in ids and format codes).
bool isDateFormatId(int id);
bool isDateFormatCode(const QString& code);

// Collects cells row by row and makes the sheet: headings from the first row that has a
// value, empty rows left out, every row padded to the widest one.
class SheetCollector {
public:
    // row and column from 0 in the spreadsheet's own numbering; cells of a row may come
    // in any order but rows come in ascending order.
    void set(int row, int column, const QString& text);
    SheetData finish(const QString& name);

private:
    void closeRow();

    int currentRow_ = -1;
    QStringList current_;
    std::vector<QStringList> rows_;
    std::vector<int> numbers_;
};

}  // namespace CellText
