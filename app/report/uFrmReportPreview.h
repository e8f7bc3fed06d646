#pragma once

#include <QPrintPreviewDialog>
#include <QString>
#include <functional>

class QAction;
class QPrinter;

// The print preview of reports and grids: print, page set-up and zoom of the platform's
// preview, and "导出PDF". The pages come from a painter function, called again whenever
// the page set-up changes.
class TfrmReportPreview : public QPrintPreviewDialog {
    Q_OBJECT
public:
    using Painter = std::function<int(QPrinter*)>;   // paints every page; the number of pages

    // The printer belongs to the caller and must outlive the dialog.
    TfrmReportPreview(const QString& title, Painter painter, QPrinter* printer, QWidget* parent = nullptr);

    // Writes the pages to a PDF file with the current page set-up; false when it cannot.
    bool ExportPdf(const QString& path);
    // "导出PDF": asks for the file, writes it and says where it went.
    void actExportPdfClick();
    // The file "导出PDF" proposes: the report's title and today's date.
    QString pdfFileName() const;

    int pageCount() const { return pages_; }
    // The rendered report text (empty for a grid print); what the report's pages show.
    QString html;

    QAction* actExportPdf;

private:
    Painter painter_;
    QString title_;
    int pages_ = 0;
};
