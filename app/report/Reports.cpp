/*
 * Connects the list windows and other callers to the report renderer, the print preview, grid
 * printing and spreadsheet export. Report calls build a ReportBinding (a list window's query
 * becomes the source "frxDM"), fill in the default variables and check that the template exists.
 * PreviewReportText then renders the template and hands the HTML to the preview, whose print
 * callback lays it out on each printer it is given. Grid printing and export skip templates: they
 * print through a GridPrintJob or write an .xlsx file. The busy cursor is held only while
 * rendering or writing, so message boxes come up with the normal cursor.
 */
#include "app/report/Reports.h"

#include "app/AppPaths.h"
#include "app/grid/DBGridEh.h"
#include "app/grid/DialogRunner.h"
#include "app/PubUnit.h"
#include "app/report/GridPrint.h"
#include "app/report/ReportPages.h"
#include "app/report/uFrmReportDesign.h"
#include "app/report/uFrmReportPreview.h"
#include "app/report/XlsxExport.h"
#include "platform/db/RecordSet.h"
#include "platform/Messages.h"
#include "platform/ui/Desktop.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QPrinter>
#include <QProgressDialog>
#include <QStandardPaths>

namespace {

const QString kOrganisation = QStringLiteral("sCurKHname");
const QString kDateRange = QStringLiteral("memoDate");
// Today as documents write it, for every report.
const QString kPrintDate = QStringLiteral("printDate");

QString printDay()
{
    // Formatted afresh on each call, so a report shows the date of its own rendering.
    return QDate::currentDate().toString(QStringLiteral("yyyy年MM月dd日"));
}
// Beyond this many rows a preview takes long enough to ask first.
constexpr int kLargeReport = 20000;
// From this many rows an export shows its progress.
constexpr int kLargeExport = 2000;

class BusyCursor {
public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    // The override cursor is a stack in Qt, so each constructor must be matched by exactly this
    // one restore; scoping the object guarantees that even when rendering throws.
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
};

QWidget* dialogParent(const QWidget* preferred = nullptr)
{
    return preferred ? preferred->window() : QApplication::activeWindow();
}

void addDefaultVariables(ReportBinding& binding)
{
    // Only missing variables are filled, so a caller's own value for any of the three is kept.
    if (!binding.variables.contains(kOrganisation)) binding.variables.insert(kOrganisation, SysCode);
    if (!binding.variables.contains(kDateRange)) binding.variables.insert(kDateRange, QString());
    if (!binding.variables.contains(kPrintDate)) binding.variables.insert(kPrintDate, printDay());
}

ReportBinding listBinding(RecordSet* query, const DBGridEh* grid)
{
    ReportBinding b;
    b.addSource(QStringLiteral("frxDM"), query, grid ? grid->columns() : QList<GridColumn>());
    return b;
}

// A preview of a missing template would be an empty page that looks like an empty list.
bool templateFound(const QString& name)
{
    if (reportTemplateExists(name)) return true;
    ShowMess(missingTemplateText(name), MessWarning);
    return false;
}

QString documentsPath(const QString& fileName)
{
    QString safe = fileName;
    for (QChar& c : safe)
        if (QStringLiteral("\\/:*?\"<>|").contains(c)) c = QLatin1Char('_');
    const QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // When the system reports no Documents folder, or it does not exist, the file is offered in
    // the application's data directory.
    return QDir(docs.isEmpty() || !QDir(docs).exists() ? AppPaths::dataDir() : docs).filePath(safe);
}

}  // namespace

ReportSource GridReportSource(const QString& name, const DBGridEh* grid)
{
    return ReportSource{name, grid ? grid->records() : nullptr, grid ? grid->columns() : QList<GridColumn>()};
}

void PreviewReport(const QString& name, RecordSet* query, const ReportValueHandler& values, const DBGridEh* grid)
{
    // An absent, closed or empty query returns without any message, and the template is not even
    // looked up.
    if (!query || !query->isOpen() || query->isEmpty()) return;
    ReportBinding b = listBinding(query, grid);
    addDefaultVariables(b);
    if (values) {
        // Only these two variables are asked of the handler; printDate always stays today.
        for (const QString& variable : {kOrganisation, kDateRange}) {
            const QVariant v = values(variable);
            if (v.isValid()) b.variables.insert(variable, v.toString());
        }
    }
    // The template check comes after the binding is built, so a missing template costs only the
    // warning and no preview opens.
    if (!templateFound(name)) return;
    PreviewReportText(name, loadReportTemplate(name), b, dialogParent(grid));
}

void DesignReport(const QString& name, RecordSet* query, const DBGridEh* grid)
{
    ReportBinding b = listBinding(query, grid);
    DesignReport(name, b);
}

void PreviewReport(const QString& name, const ReportBinding& binding)
{
    ReportBinding b = binding;
    addDefaultVariables(b);
    if (!templateFound(name)) return;
    PreviewReportText(name, loadReportTemplate(name), b, dialogParent());
}

void DesignReport(const QString& name, const ReportBinding& binding)
{
    ReportBinding b = binding;
    // At design time both variables are there, and empty.
    b.variables.insert(kOrganisation, QString());
    b.variables.insert(kDateRange, QString());
    if (!b.variables.contains(kPrintDate)) b.variables.insert(kPrintDate, printDay());
    TfrmReportDesign designer(name, b, dialogParent());
    RunDialog(&designer);
}

bool PreviewReportText(const QString& name, const QString& templateText, const ReportBinding& binding, QWidget* parent)
{
    const int rows = reportRowsUsed(templateText, binding);
    // Any answer other than 1 to the question cancels, and the function returns false without
    // rendering.
    if (rows > kLargeReport &&
        ShowMess(QStringLiteral("报表共有 %1 行数据，生成预览需要较长时间，是否继续？").arg(rows), MessQuestion) != 1)
        return false;

    ReportOutput out;
    {
        BusyCursor busy;
        out = renderReport(templateText, binding);
    }
    if (!out.ok()) {
        ShowMess(QStringLiteral("报表模板“") + name + QStringLiteral("”有错误：") + out.error, MessError);
        return false;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(defaultReportPage(reportWantsLandscape(out.html) ? QPageLayout::Landscape
                                                                           : QPageLayout::Portrait));
    // The report is known by its title (a template's file name means nothing to a reader).
    const QString title = reportTitle(out.html).isEmpty() ? name : reportTitle(out.html);
    printer.setDocName(title);
    // The print callback captures this copy by reference; it stays valid because the preview runs
    // modally and is destroyed within this scope.
    const QString html = out.html;
    TfrmReportPreview preview(
        title,
        [&html](QPrinter* p) {
            BusyCursor busy;
            // Printing uses the default PageDecor: page numbers on, no header or footer text.
            return printTextDocument(p, html);
        },
        &printer, parent);
    preview.html = out.html;
    RunDialog(&preview);
    return true;
}

void PrintGrid(DBGridEh* grid, const QString& title, int fitMode, const QString& footerText, const QString& headerText)
{
    if (!grid) return;
    GridPrintJob job(grid, title, fitMode, footerText, headerText);
    int width = 0;
    for (const GridColumn& c : job.columns()) width += c.width;
    QPrinter printer(QPrinter::HighResolution);
    // Wide grids read better across the page.
    printer.setPageLayout(defaultReportPage(width > 900 ? QPageLayout::Landscape : QPageLayout::Portrait));
    printer.setDocName(title);
    TfrmReportPreview preview(title, [&job](QPrinter* p) { return job.print(p); }, &printer, grid->window());
    RunDialog(&preview);
}

void ExportGridToExcel(DBGridEh* grid, const QString& title, bool show)
{
    if (!grid) return;
    QWidget* parent = grid->window();
    const QString offered = documentsPath(title + QStringLiteral(".xlsx"));
    QString path = desktop().saveFileName(parent, QStringLiteral("导出到Excel文件"), offered,
                                          QStringLiteral("Excel 工作簿 (*.xlsx)"));
    // A blank path means the user cancelled the dialog.
    if (path.trimmed().isEmpty()) return;
    if (!path.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive)) path += QStringLiteral(".xlsx");

    RecordSet empty;
    // Without records the workbook is written from an unopened RecordSet, and no progress dialog
    // appears.
    const RecordSet& rows = grid->records() ? *grid->records() : empty;
    XlsxExportOptions options;
    std::unique_ptr<QProgressDialog> progress;
    if (rows.isOpen() && rows.rowCount() >= kLargeExport) {
        progress = std::make_unique<QProgressDialog>(QStringLiteral("正在导出“") + title + QStringLiteral("”..."),
                                                     QStringLiteral("取消"), 0, rows.rowCount(), parent);
        progress->setWindowTitle(QStringLiteral("导出"));
        progress->setWindowModality(Qt::WindowModal);
        progress->setMinimumDuration(300);
        // Events are processed on each report so the dialog repaints and its button works;
        // returning false after a cancel stops the export.
        options.progress = [&progress](int done, int) {
            progress->setValue(done);
            QCoreApplication::processEvents();
            return !progress->wasCanceled();
        };
    }
    XlsxExportResult result;
    {
        BusyCursor busy;
        result = writeGridWorkbook(path, title, grid->columns(), rows, options);
    }
    // The progress dialog is closed before any message so it cannot sit over it.
    progress.reset();
    // A cancelled export returns without any message.
    if (result.cancelled) return;
    if (!result.ok) {
        ShowMess(QStringLiteral("导出失败：") + result.error, MessError);
        return;
    }
    if (result.truncatedCells > 0)
        ShowMess(QStringLiteral("有 %1 个单元格的内容超过电子表格单元格的容量（32767 个字符），导出时已截断。")
                     .arg(result.truncatedCells),
                 MessInfo);
    // When show is set and the desktop cannot open the file, the message still tells the user
    // where it was written.
    if (show && !desktop().openUrl(path))
        ShowMess(QStringLiteral("数据已导出到文件：") + QDir::toNativeSeparators(path) +
                     QStringLiteral("\n系统中没有可以打开它的电子表格软件。"),
                 MessInfo);
}
