#include "app/report/ReportPages.h"

#include <QAbstractTextDocumentLayout>
#include <QDate>
#include <QImage>
#include <QMap>
#include <QPainter>
#include <QPrinter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <cmath>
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

// Top of a block's first line and bottom of its last, in document coordinates (the
// bounding rectangle of a block covers its lines, not its margins).
double firstLineTop(const QAbstractTextDocumentLayout* layout, const QTextBlock& block)
{
    return layout->blockBoundingRect(block).top();
}

double lastLineBottom(const QAbstractTextDocumentLayout* layout, const QTextBlock& block)
{
    return layout->blockBoundingRect(block).bottom();
}

void collectTables(QTextFrame* frame, QList<QTextTable*>& tables)
{
    for (QTextFrame* child : frame->childFrames()) {
        if (auto* table = qobject_cast<QTextTable*>(child)) tables << table;
        collectTables(child, tables);
    }
}

QList<QTextTable*> tablesOf(QTextDocument& doc)
{
    QList<QTextTable*> tables;
    collectTables(doc.rootFrame(), tables);
    return tables;
}

// The top of a row's first line and the bottom of its last (over its cells); false for
// a row without a cell of its own.
bool rowExtent(const QAbstractTextDocumentLayout* layout, QTextTable* table, int row, double* top, double* bottom)
{
    *top = 1e300;
    *bottom = -1e300;
    for (int c = 0; c < table->columns(); ++c) {
        const QTextTableCell cell = table->cellAt(row, c);
        if (cell.row() != row || cell.column() != c || cell.rowSpan() > 1) continue;
        *top = std::min(*top, firstLineTop(layout, cell.firstCursorPosition().block()));
        *bottom = std::max(*bottom, lastLineBottom(layout, cell.lastCursorPosition().block()));
    }
    return *bottom > *top;
}

// Keeps the rows of a paged document's tables whole. Qt moves a row to the next page only
// when none of its cells can start on the current one, so a row of several lines is
// otherwise cut in two at a page end. The row above such a row is lengthened until no
// line of it fits any more: the layout then moves the whole row to the next page, under
// the repeated column titles. Header rows, the first row under them and rows taller than
// half a page may still be cut. A table also keeps its heading and its last row company.
//
// Each relayout costs a whole table, so the page ends are foreseen from the rows' own
// heights (a layout without pages) once one moved row shows where a page's rows begin;
// the layout is then checked, and a wrong guess is corrected from that row on.
class RowKeeper {
public:
    // flat: the same text laid out without pages.
    RowKeeper(QTextDocument& doc, QTextDocument& flat) : doc_(doc), flat_(flat), pageHeight_(doc.pageSize().height()) {}

    void run()
    {
        if (pageHeight_ <= 0) return;
        const QList<QTextTable*> tables = tablesOf(doc_);
        const QList<QTextTable*> flatTables = tablesOf(flat_);
        for (int t = 0; t < tables.size() && t < flatTables.size(); ++t) {
            keepHeadingWithTable(tables.at(t));
            keepTable(tables.at(t), flatTables.at(t));
        }
    }

private:
    static constexpr double kSlack = 6.0;   // cell padding and border under the last line
    static constexpr int kMostRows = 5000;

    double pageOf(double y) const { return std::floor(y / pageHeight_); }

    // The first row from start on that a page end cuts, and how far its first line is
    // above that end; -1 when none is cut.
    int firstCutRow(QTextTable* table, int start, double* gap) const
    {
        const QAbstractTextDocumentLayout* layout = doc_.documentLayout();
        for (int r = start; r < table->rows(); ++r) {
            double top, bottom;
            if (!rowExtent(layout, table, r, &top, &bottom) || bottom - top > pageHeight_ / 2) continue;
            if (pageOf(bottom - 1) <= pageOf(top)) continue;
            *gap = (pageOf(top) + 1) * pageHeight_ - top;
            return r;
        }
        return -1;
    }

    // Lengthens the row above row by extra (replacing what it was lengthened by before).
    void setExtra(QTextTable* table, int row, double extra)
    {
        const double delta = extra - extra_.value(row, 0.0);
        if (std::fabs(delta) < 0.01) return;
        extra_.insert(row, extra);
        for (int c = 0; c < table->columns(); ++c) {
            QTextTableCell cell = table->cellAt(row - 1, c);
            if (cell.row() != row - 1 || cell.column() != c || cell.rowSpan() > 1) continue;
            QTextTableCellFormat f = cell.format().toTableCellFormat();
            f.setBottomPadding(std::max(0.0, f.bottomPadding() + delta));
            cell.setFormat(f);
        }
    }

    void keepTable(QTextTable* table, QTextTable* flatTable)
    {
        extra_.clear();
        const int firstBody = std::max(0, table->format().headerRowCount()) + 1;
        const int rows = table->rows();
        // Each pass lays the whole table out again: a list of thousands of pages is
        // printed as Qt lays it, rather than taking several times as long.
        if (rows <= firstBody || flatTable->rows() != rows || rows > kMostRows) return;
        std::vector<double> flatTop(rows, 0.0), flatHeight(rows, -1.0);
        const QAbstractTextDocumentLayout* flatLayout = flat_.documentLayout();
        for (int r = 0; r < rows; ++r) {
            double top, bottom;
            if (rowExtent(flatLayout, flatTable, r, &top, &bottom)) {
                flatTop[r] = top;
                flatHeight[r] = bottom - top;
            }
        }

        int start = firstBody;
        double gap = 0;
        for (int cut; (cut = firstCutRow(table, start, &gap)) >= 0; start = cut + 1) {
            {
                QTextCursor edit(&doc_);
                edit.beginEditBlock();   // the table is laid out again once, not once per cell
                setExtra(table, cut, extra_.value(cut, 0.0) + std::max(1.0, gap - 2.0));
                edit.endEditBlock();
            }
            double top, bottom;
            if (!rowExtent(doc_.documentLayout(), table, cut, &top, &bottom)) continue;
            // Where the rows of a page begin, now that one has moved there.
            const double pageStart = top - pageOf(top) * pageHeight_;

            QMap<int, double> planned;
            double y = top;
            for (int r = cut + 1; r < rows; ++r) {
                if (flatHeight[r] < 0 || flatHeight[r - 1] < 0 || flatHeight[r] > pageHeight_ / 2) break;
                y += flatTop[r] - flatTop[r - 1];
                const double end = (pageOf(y) + 1) * pageHeight_;
                if (y + flatHeight[r] <= end - kSlack) continue;
                if (end - y - 2.0 > 0) planned.insert(r, end - y - 2.0);
                y = end + pageStart;
            }
            QTextCursor edit(&doc_);
            edit.beginEditBlock();
            for (int r = cut + 1; r < rows; ++r) setExtra(table, r, planned.value(r, 0.0));
            edit.endEditBlock();
        }
        keepLastRowCompany(table, firstBody);
    }

    // A short paragraph right above a table (its heading) does not end a page while the
    // table begins the next: it starts the next page too.
    void keepHeadingWithTable(QTextTable* table)
    {
        QTextFrame* parent = table->parentFrame();
        if (!parent) return;
        QTextBlock heading;
        for (auto it = parent->begin(); !it.atEnd(); ++it) {
            if (it.currentFrame() == table) break;
            heading = it.currentFrame() ? QTextBlock() : it.currentBlock();
        }
        if (!heading.isValid() || heading.text().trimmed().isEmpty()) return;
        const QAbstractTextDocumentLayout* layout = doc_.documentLayout();
        const QRectF head = layout->blockBoundingRect(heading);
        double top, bottom;
        if (head.height() > pageHeight_ / 4 || !rowExtent(layout, table, 0, &top, &bottom)) return;
        // (A heading that already begins its page stays: moving it would only leave a blank page.)
        if (pageOf(top) <= pageOf(head.bottom() - 1) || head.top() - pageOf(head.top()) * pageHeight_ < 1.0) return;
        QTextCursor cursor(heading);
        QTextBlockFormat f = cursor.blockFormat();
        f.setPageBreakPolicy(f.pageBreakPolicy() | QTextFormat::PageBreak_AlwaysBefore);
        cursor.setBlockFormat(f);
    }

    // The last row (a list's total) does not begin a page alone: the row above goes with it.
    void keepLastRowCompany(QTextTable* table, int firstBody)
    {
        const int last = table->rows() - 1;
        if (last - 1 <= firstBody) return;
        const QAbstractTextDocumentLayout* layout = doc_.documentLayout();
        double lastTop, lastBottom, top, bottom;
        if (!rowExtent(layout, table, last, &lastTop, &lastBottom) || !rowExtent(layout, table, last - 1, &top, &bottom))
            return;
        if (pageOf(lastTop) <= pageOf(bottom - 1) || bottom - top > pageHeight_ / 4) return;
        QTextCursor edit(&doc_);
        edit.beginEditBlock();
        setExtra(table, last - 1, extra_.value(last - 1, 0.0) + std::max(1.0, (pageOf(top) + 1) * pageHeight_ - top - 2.0));
        edit.endEditBlock();
    }

    QTextDocument& doc_;
    QTextDocument& flat_;
    const double pageHeight_;
    QMap<int, double> extra_;   // by moved row: how much the row above it was lengthened
};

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

QFont reportFont()
{
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(10);
    return font;
}

std::unique_ptr<QTextDocument> paginateReport(const QString& html, const QSizeF& page, QPaintDevice* device)
{
    // Parsing the text again is much cheaper than cloning a laid-out document.
    auto makeDocument = [&] {
        auto doc = std::make_unique<QTextDocument>();
        doc->documentLayout()->setPaintDevice(device);
        doc->setDefaultFont(reportFont());
        doc->setDocumentMargin(0);
        doc->setHtml(html);
        return doc;
    };
    std::unique_ptr<QTextDocument> doc = makeDocument();
    doc->setPageSize(page);
    if (html.contains(QLatin1String("<table"), Qt::CaseInsensitive)) {
        const std::unique_ptr<QTextDocument> flat = makeDocument();
        flat->setTextWidth(page.width());
        RowKeeper(*doc, *flat).run();
    }
    return doc;
}

int printTextDocument(QPrinter* printer, const QString& html, const PageDecor& decor)
{
    QPainter painter(printer);
    if (!painter.isActive()) return 0;
    // The document is laid out at 96 dots per inch, as on screen, and scaled onto the
    // printer: every length of a template (points, pixels, indents) then means on paper
    // what it means in the designer's preview.
    QImage layoutDevice(1, 1, QImage::Format_RGB32);
    layoutDevice.setDotsPerMeterX(qRound(96 / 0.0254));
    layoutDevice.setDotsPerMeterY(qRound(96 / 0.0254));
    const QRectF body = pageBody(printer);
    const double scale = printer->resolution() / 96.0;
    const QSizeF page(body.width() / scale, body.height() / scale);
    const std::unique_ptr<QTextDocument> doc = paginateReport(html, page, &layoutDevice);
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
