#pragma once

#include "import/ImportMapping.h"
#include "import/Workbook.h"

#include <QString>
#include <QStringList>
#include <vector>

// The rows about to be imported, as the preview grid shows and edits them: one column per
// mapping row (unmapped ones empty, for the user to fill), one row per sheet row.
struct PreviewTable {
    QStringList fields;              // target columns
    QStringList titles;              // their display names
    QStringList headings;            // the sheet heading of each column; empty when unmapped
    std::vector<QStringList> rows;
    std::vector<int> sheetRows;      // the spreadsheet row each row came from

    int rowCount() const { return static_cast<int>(rows.size()); }
    int columnCount() const { return static_cast<int>(fields.size()); }
    int column(const QString& field) const;   // without case; -1 when absent
    void removeRow(int row);
    // "第N行“标题”": where a value sits, by the sheet's row and heading.
    QString place(int row, int column) const;
};

namespace ImportPreview {

// Only the columns, no rows.
PreviewTable columns(const std::vector<MappingRow>& mapping);

struct FillResult {
    PreviewTable table;
    QString missingHeading;   // a mapped heading the sheet does not have; the fill stopped
    bool cancelled = false;
};

// Copies every sheet row through the mapping. With no heading mapped nothing is added.
// progress is asked now and then (rows done, total); false stops the fill.
FillResult fill(const SheetData& sheet, const std::vector<MappingRow>& mapping, const ReadProgress& progress = {});

}  // namespace ImportPreview
