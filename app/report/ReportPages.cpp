#include "ReportPages.h"

#include <QAbstractTextDocumentLayout>
#include <QDate>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QTextDocument>
#include <memory>

namespace {

double mm(QPrinter* printer)
{
    return printer->resolution() / 25.4;
}

QFont decorFont(QPrinter* printer)
{
    QFont f(QStringLiteral("Noto Sans CJK SC"));
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(8.0);
    Q_UNUSED(printer);
    return f;
}

}  // namespace

QPageLayout defaultReportPage(QPageLayout::Orientation orientation)
{
    return QPageLayout(QPageSize(QPageSize::A4), orientation, QMarginsF(15, 12, 15, 12), QPageLayout::Millimeter);
}

QRectF pageBody(QPrinter* printer)
{
    const QSizeF area = printer->pageRect(QPrinter::DevicePixel).size();
    const double band = 8 * mm(printer);
    return QRectF(0, band, area.width(), std::max(1.0, area.height() - 2 * band));
}

void drawPageDecor(QPainter& painter, QPrinter* printer, const PageDecor& decor, int page, int pages)
{
    const QSizeF area = printer->pageRect(QPrinter::DevicePixel).size();
    const double band = 8 * mm(printer);
    painter.save();
    painter.setFont(decorFont(printer));
    painter.setPen(QColor(0x55, 0x55, 0x55));
    const QRectF top(0, 0, area.width(), band * 0.8);
    const QRectF bottom(0, area.height() - band * 0.8, area.width(), band * 0.8);
    if (!decor.headerLeft.trimmed().isEmpty())
        painter.drawText(top, int(Qt::AlignLeft | Qt::AlignVCenter), decor.headerLeft);
    if (!decor.footerRight.trimmed().isEmpty())
        painter.drawText(bottom, int(Qt::AlignRight | Qt::AlignVCenter), decor.footerRight);
    if (decor.pageNumbers)
        painter.drawText(bottom, int(Qt::AlignHCenter | Qt::AlignVCenter),
                         QStringLiteral("第 %1 页 / 共 %2 页").arg(page).arg(pages));
    painter.restore();
}

int printTextDocument(QPrinter* printer, const QTextDocument& document, const PageDecor& decor)
{
    QPainter painter(printer);
    if (!painter.isActive()) return 0;
    // The document is laid out at 96 dots per inch, as on screen, and scaled onto the
    // printer: every length of a template (points, pixels, indents) then means on paper
    // what it means in the designer's preview.
    QImage layoutDevice(1, 1, QImage::Format_RGB32);
    layoutDevice.setDotsPerMeterX(qRound(96 / 0.0254));
    layoutDevice.setDotsPerMeterY(qRound(96 / 0.0254));
    std::unique_ptr<QTextDocument> doc(document.clone());
    doc->documentLayout()->setPaintDevice(&layoutDevice);
    doc->setDocumentMargin(0);
    const QRectF body = pageBody(printer);
    const double scale = printer->resolution() / 96.0;
    const QSizeF page(body.width() / scale, body.height() / scale);
    doc->setPageSize(page);
    const int pages = std::max(1, doc->pageCount());
    for (int i = 0; i < pages; ++i) {
        if (i > 0) printer->newPage();
        painter.save();
        painter.translate(body.topLeft());
        painter.scale(scale, scale);
        painter.translate(0, -i * page.height());
        QAbstractTextDocumentLayout::PaintContext ctx;
        ctx.clip = QRectF(0, i * page.height(), page.width(), page.height());
        ctx.palette.setColor(QPalette::Text, Qt::black);
        painter.setClipRect(ctx.clip);
        doc->documentLayout()->draw(&painter, ctx);
        painter.restore();
        drawPageDecor(painter, printer, decor, i + 1, pages);
    }
    return pages;
}

QString printDateText()
{
    return QStringLiteral("打印日期：") + QDate::currentDate().toString(QStringLiteral("yyyy年MM月dd日"));
}
