/*
 * Builds the PreviewTable that sits between the sheet and the writer. columns() lays out one
 * column per mapping row. fill() first resolves each mapped heading to a sheet column, then copies
 * every sheet row through that lookup together with its spreadsheet row number. The table keeps
 * rows and sheetRows index for index. place() turns a row and column into the text used in error
 * messages.
 */
#include "import/ImportPreview.h"

int PreviewTable::column(const QString& field) const
{
    for (int c = 0; c < fields.size(); ++c)
        if (fields.at(c).compare(field, Qt::CaseInsensitive) == 0) return c;
    return -1;
}

void PreviewTable::removeRow(int row)
{
    // Both vectors lose the same index, so rows and sheetRows stay paired; row must be in range.
    rows.erase(rows.begin() + row);
    sheetRows.erase(sheetRows.begin() + row);
}

QString PreviewTable::place(int row, int column) const
{
    const QString heading = headings.value(column).isEmpty() ? titles.value(column) : headings.value(column);
    // For a row outside the table, place() assumes the headings are on spreadsheet row 1, so row 0
    // reads as 2.
    const int number = row >= 0 && row < rowCount() ? sheetRows[row] : row + 2;
    return QStringLiteral("第%1行“%2”").arg(number).arg(heading);
}

namespace ImportPreview {

PreviewTable columns(const std::vector<MappingRow>& mapping)
{
    PreviewTable t;
    for (const MappingRow& m : mapping) {
        t.fields << m.field;
        t.titles << m.fieldName;
        t.headings << m.heading;
    }
    return t;
}

FillResult fill(const SheetData& sheet, const std::vector<MappingRow>& mapping, const ReadProgress& progress)
{
    FillResult result;
    result.table = columns(mapping);
    PreviewTable& t = result.table;
    // With no sheet rows or no heading chosen, the result has columns but no rows, and no error.
    if (sheet.rows.empty() || !ImportMapping::anyMapped(mapping)) return result;

    // Where each preview column takes its value from; -1 for none.
    std::vector<int> source;
    for (const MappingRow& m : mapping) {
        if (m.heading.isEmpty()) {
            source.push_back(-1);
            continue;
        }
        // A heading that is not in the sheet stops everything: the result has columns, no rows,
        // and names the missing heading.
        const int at = sheet.headingIndex(m.heading);
        if (at < 0) {
            result.missingHeading = m.heading;
            return result;
        }
        source.push_back(at);
    }
    const qint64 total = static_cast<qint64>(sheet.rows.size());
    t.rows.reserve(sheet.rows.size());
    t.sheetRows.reserve(sheet.rows.size());
    for (size_t r = 0; r < sheet.rows.size(); ++r) {
        // Progress is asked every 500 rows. On a cancel, the rows copied so far are cleared, so a
        // cancelled result never holds half a sheet.
        if (progress && r % 500 == 0 && !progress(static_cast<qint64>(r), total)) {
            result.cancelled = true;
            result.table.rows.clear();
            result.table.sheetRows.clear();
            return result;
        }
        const QStringList& cells = sheet.rows[r];
        QStringList row;
        row.reserve(static_cast<qsizetype>(source.size()));
        // Unmapped columns start as empty text for the user to fill.
        for (const int at : source) row << (at < 0 ? QString() : cells.at(at));
        t.rows.push_back(std::move(row));
        t.sheetRows.push_back(sheet.rowNumbers[r]);
    }
    if (progress) progress(total, total);
    return result;
}

}  // namespace ImportPreview
