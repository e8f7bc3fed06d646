#pragma once

#include "app/grid/GridColumn.h"

#include <QList>
#include <QString>
#include <functional>

class RecordSet;

// Writes a grid's rows to an .xlsx workbook of one sheet named after the title. Row 1
// holds the titles of the visible columns at their grid positions (a hidden column
// leaves its spreadsheet column empty); below, one row per record in the grid's order:
//  - a column with a display format gets numbers in the matching spreadsheet format;
//  - every other column is text (leading zeros kept, "=..." never a formula);
//  - dates as "yyyy-MM-dd", unset dates and the "1900-08-14" sentinel empty;
//  - a text longer than a cell holds is cut (and counted in the result).
// Large lists are written in the writer's constant-memory mode.
struct XlsxExportResult {
    bool ok = false;
    bool cancelled = false;
    QString error;
    int truncatedCells = 0;
};

struct XlsxExportOptions {
    int constantMemoryFrom = 5000;                     // rows from which memory stays constant
    std::function<bool(int done, int total)> progress;  // false cancels (the file is removed)
};

XlsxExportResult writeGridWorkbook(const QString& path, const QString& title, const QList<GridColumn>& columns,
                                   const RecordSet& records, const XlsxExportOptions& options = {});

// A display format as a spreadsheet number format: ",0.00" → "#,##0.00".
QString excelNumberFormat(const QString& displayFormat);

// A valid sheet name for a title: at most 31 characters, none of []:*?/\ .
QString excelSheetName(const QString& title);
