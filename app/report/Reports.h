#pragma once

#include "app/report/ReportRender.h"

#include <QString>
#include <QVariant>
#include <functional>

class DBGridEh;
class QWidget;
class RecordSet;

// The report, print and export services of the data module.

// The calling window's answer to a report variable (sCurKHname, memoDate); an invalid
// QVariant leaves the variable as it is (sCurKHname: the organisation name, memoDate:
// empty). Every report also has printDate, today as yyyy年MM月dd日.
using ReportValueHandler = std::function<QVariant(const QString& name)>;

// A data source over a grid's records, formatted as the grid shows them.
ReportSource GridReportSource(const QString& name, const DBGridEh* grid);

// "打印" of the list windows: the template <name> over the list as "frxDM", in the print
// preview. An empty list shows nothing; a missing template shows an empty report.
// grid, when given, formats the fields as it shows them.
void PreviewReport(const QString& name, RecordSet* query, const ReportValueHandler& values = {},
                   const DBGridEh* grid = nullptr);
// "设置": the report designer on the same binding, with both variables empty; it opens
// also on an empty list.
void DesignReport(const QString& name, RecordSet* query, const DBGridEh* grid = nullptr);

// The same for reports whose sources the caller binds (the main window's frxMain and
// frxDetail1..6, the reminder centre's frxDBD1 and frxDBD2, the chart's Memo1 and Memo2).
void PreviewReport(const QString& name, const ReportBinding& binding);
void DesignReport(const QString& name, const ReportBinding& binding);

// Renders a template text and shows it in the print preview; false when it could not
// (a faulty template is reported).
bool PreviewReportText(const QString& name, const QString& templateText, const ReportBinding& binding,
                       QWidget* parent = nullptr);

// Prints a grid as shown (the print preview): title, fit mode 0 (rows grow to their
// text) or 1 (columns by their widths, one line per row), the footer text at the right
// of the page footer ("date" prints "打印日期：" and today), the header text at the left
// of the page header.
void PrintGrid(DBGridEh* grid, const QString& title, int fitMode, const QString& footerText,
               const QString& headerText);

// "导出": the grid's rows to an .xlsx file the user names (title + ".xlsx" offered),
// then opened in the desktop's spreadsheet program when show is set.
void ExportGridToExcel(DBGridEh* grid, const QString& title, bool show = true);
