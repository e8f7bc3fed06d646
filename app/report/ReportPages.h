#pragma once

#include <QFont>
#include <QPageLayout>
#include <QString>
#include <memory>

class QPaintDevice;
class QPainter;
class QPrinter;
class QRectF;
class QSizeF;
class QTextDocument;

// What is printed on every page besides the body.
struct PageDecor {
    QString headerLeft;    // left of the page header
    QString footerRight;   // right of the page footer
    bool pageNumbers = true;
};

// A4 with 15 mm side and 12 mm top and bottom margins, the page every report starts on.
QPageLayout defaultReportPage(QPageLayout::Orientation orientation = QPageLayout::Portrait);

// The body of a page in printer device pixels (below the header band, above the footer
// band), with the painter's origin at the printable area's corner.
QRectF pageBody(QPrinter* printer);

// Header, footer and "第 n 页 / 共 m 页" of one page.
void drawPageDecor(QPainter& painter, QPrinter* printer, const PageDecor& decor, int page, int pages);

// The font a report's text starts in.
QFont reportFont();

// A rendered report laid out on pages of the given size (in the device's pixels), its
// table rows kept whole where they fit a page: Qt itself moves a row to the next page
// only when none of its cells can start on the current one.
std::unique_ptr<QTextDocument> paginateReport(const QString& html, const QSizeF& page, QPaintDevice* device);

// Prints a rendered report page by page (preview, printer, PDF), keeping table rows
// whole where they fit a page; the number of pages.
int printTextDocument(QPrinter* printer, const QString& html, const PageDecor& decor = {});

// "打印日期：" + the date as yyyy年MM月dd日.
QString printDateText();
