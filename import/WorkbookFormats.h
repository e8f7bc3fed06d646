#pragma once

#include "import/Workbook.h"

// The readers behind Workbook::open, one per file format. Each throws SheetError.
std::unique_ptr<Workbook> openXlsWorkbook(const QString& path);
std::unique_ptr<Workbook> openXlsxWorkbook(const QString& path);
std::unique_ptr<Workbook> openCsvWorkbook(const QString& path);
