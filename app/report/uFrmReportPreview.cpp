/*
 * Wraps the platform print preview around a Painter callback that draws the report onto a printer
 * and returns its page count. The callback runs for the on-screen preview on each paintRequested,
 * and again onto a separate PDF printer that copies the preview's page layout when exporting. The
 * constructor renames the platform's commands in Chinese and moves print, page setup and PDF
 * export to the front of the toolbar.
 */
#include "app/report/uFrmReportPreview.h"

#include "app/AppPaths.h"
#include "platform/Messages.h"
#include "platform/ui/Desktop.h"

#include <QAction>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QPrinter>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QToolBar>
#include <QToolButton>

TfrmReportPreview::TfrmReportPreview(const QString& title, Painter painter, QPrinter* printer, QWidget* parent)
    : QPrintPreviewDialog(printer, parent), painter_(std::move(painter)), title_(title)
{
    setObjectName(QStringLiteral("frmReportPreview"));
    setWindowTitle(QStringLiteral("打印预览 - ") + title);
    // pages_ keeps the last painted page count, or 0 when there is no painter.
    connect(this, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* p) { pages_ = painter_ ? painter_(p) : 0; });

    actExportPdf = new QAction(QStringLiteral("导出PDF"), this);
    actExportPdf->setObjectName(QStringLiteral("actExportPdf"));
    actExportPdf->setToolTip(QStringLiteral("导出为 PDF 文件"));
    connect(actExportPdf, &QAction::triggered, this, &TfrmReportPreview::actExportPdfClick);
    // The platform's preview speaks English unless Qt's own translations are installed;
    // its commands are named here as the rest of the program names things.
    static const QHash<QString, QString> chinese = {
        {QStringLiteral("Next page"), QStringLiteral("下一页")},
        {QStringLiteral("Previous page"), QStringLiteral("上一页")},
        {QStringLiteral("First page"), QStringLiteral("首页")},
        {QStringLiteral("Last page"), QStringLiteral("末页")},
        {QStringLiteral("Fit width"), QStringLiteral("适合宽度")},
        {QStringLiteral("Fit page"), QStringLiteral("适合页面")},
        {QStringLiteral("Zoom in"), QStringLiteral("放大")},
        {QStringLiteral("Zoom out"), QStringLiteral("缩小")},
        {QStringLiteral("Portrait"), QStringLiteral("纵向")},
        {QStringLiteral("Landscape"), QStringLiteral("横向")},
        {QStringLiteral("Show single page"), QStringLiteral("单页显示")},
        {QStringLiteral("Show facing pages"), QStringLiteral("双页显示")},
        {QStringLiteral("Show overview of all pages"), QStringLiteral("全部页面")},
        {QStringLiteral("Print"), QStringLiteral("打印")},
        {QStringLiteral("Page setup"), QStringLiteral("页面设置")},
        {QStringLiteral("Close"), QStringLiteral("关闭")},
    };
    // Actions are matched by their English text; any not in the table keep their text.
    for (QAction* action : findChildren<QAction*>()) {
        const auto it = chinese.constFind(action->text());
        if (it == chinese.constEnd()) continue;
        action->setText(*it);
        action->setToolTip(*it);
    }
    // This runs after the renaming above because print and page setup are found by their Chinese
    // names.
    if (auto* bar = findChild<QToolBar*>()) {
        // Printing and exporting lead the bar with their names, the view commands follow as
        // icons: on a narrow screen what does not fit is zooming and paging, never these.
        QAction* first = bar->actions().value(0);
        QList<QAction*> output;
        for (QAction* action : bar->actions())
            if (action->text() == QStringLiteral("打印") || action->text() == QStringLiteral("页面设置")) output << action;
        output << actExportPdf;
        // Each output action is inserted before the bar's original first action, and a separator
        // then divides them from the rest.
        for (QAction* action : output) bar->insertAction(first, action);
        bar->insertSeparator(first);
        // Icons only for the whole bar, then text beside the icon for the three output buttons.
        bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
        for (QAction* action : output)
            if (auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action)))
                button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    } else {
        // Without a toolbar the export action is added to the dialog itself.
        addAction(actExportPdf);
    }
    resize(1200, 820);
}

QString TfrmReportPreview::pdfFileName() const
{
    // The title and the day, without what a file name cannot hold.
    static const QRegularExpression unsafe(QStringLiteral(R"([\\/:*?"<>|\x00-\x1f])"));
    // A title "A/B" becomes "A_B", giving "A_B yyyy-MM-dd.pdf" with today's date; a name left
    // empty becomes "报表".
    QString name = QString(title_).replace(unsafe, QStringLiteral("_")).trimmed();
    if (name.isEmpty()) name = QStringLiteral("报表");
    return name + QLatin1Char(' ') + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(".pdf");
}

bool TfrmReportPreview::ExportPdf(const QString& path)
{
    if (path.trimmed().isEmpty() || !painter_) return false;
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(path);
    // The PDF gets the paper and orientation chosen in the preview.
    pdf.setPageLayout(printer()->pageLayout());
    pdf.setDocName(title_);
    // Success needs at least one painted page and a non-empty file on disk.
    if (painter_(&pdf) <= 0) return false;
    const QFileInfo written(path);
    return written.exists() && written.size() > 0;
}

void TfrmReportPreview::actExportPdfClick()
{
    const QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Starts in the user's documents folder, or in the application's data folder when there is
    // none.
    const QString start = QDir(docs.isEmpty() ? AppPaths::dataDir() : docs).filePath(pdfFileName());
    QString path = desktop().saveFileName(this, QStringLiteral("导出PDF"), start, QStringLiteral("PDF 文件 (*.pdf)"));
    if (path.isEmpty()) return;
    // The extension check ignores case, so "x.PDF" is kept as it is.
    if (!path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) path += QStringLiteral(".pdf");
    if (ExportPdf(path))
        ShowMess(QStringLiteral("已导出PDF文件：") + QDir::toNativeSeparators(path), MessInfo);
    else
        ShowMess(QStringLiteral("导出PDF失败，不能写入文件：") + QDir::toNativeSeparators(path), MessError);
}
