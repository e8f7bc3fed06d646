/*
 * Prints a grid's visible columns onto a QPrinter as paged tables. The constructor keeps the
 * visible columns and their grid positions, which cellText and footerText use to ask the grid for
 * text. print sizes the columns to the page width and measures row heights, wrapping text only in
 * fit mode 0. It then splits the rows into pages, with the title on the first page and the footer
 * after the last row. Finally it draws each page with its column titles, the rows in the grid's
 * colours and the page decoration.
 */
#include "app/report/GridPrint.h"

#include "app/grid/DBGridEh.h"
#include "platform/db/RecordSet.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>

namespace {

// Every printed font uses one family, with a sans-serif style hint for when that family is absent.
QFont printFont(double points, bool bold)
{
    QFont f(QStringLiteral("Noto Sans CJK SC"));
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

// Holds one page's plan. A page that holds only the footer has first = rows and last = rows - 1,
// so its row loop runs zero times.
struct PrintPage {
    int first = 0;          // first row on the page
    int last = -1;          // last row (first - 1 when none)
    bool title = false;
    bool footer = false;
};

}  // namespace

GridPrintJob::GridPrintJob(const DBGridEh* grid, const QString& title, int fitMode, const QString& footerText,
                           const QString& headerText)
    : grid_(grid), title_(title), fitMode_(fitMode)
{
    // Blank texts leave the decoration's defaults in place.
    if (!headerText.trimmed().isEmpty()) decor_.headerLeft = headerText;
    if (!footerText.trimmed().isEmpty())
        decor_.footerRight = footerText == QLatin1String("date") ? printDateText() : footerText;
    if (!grid_) return;
    const QList<GridColumn> all = grid_->columns();
    // Hidden columns are skipped, so positions_[i] is the grid position of columns_[i]. With
    // columns A (visible), B (hidden) and C (visible), columns_ is A, C and positions_ is 0, 2.
    for (int p = 0; p < all.size(); ++p) {
        if (!all.at(p).visible) continue;
        columns_ << all.at(p);
        positions_.push_back(p);
    }
}

int GridPrintJob::rowCount() const
{
    const RecordSet* rs = grid_ ? grid_->records() : nullptr;
    // No grid, or a record set that is not open, prints no rows.
    return rs && rs->isOpen() ? rs->rowCount() : 0;
}

QString GridPrintJob::cellText(int row, int column) const
{
    // column is an index into the visible columns, translated here to its grid position.
    return grid_->cellText(row, positions_.at(column));
}

QString GridPrintJob::footerText(int column) const
{
    return grid_->footerVisible() ? grid_->footerText(positions_.at(column)) : QString();
}

bool GridPrintJob::hasFooter() const
{
    if (!grid_ || !grid_->footerVisible()) return false;
    // A footer row is printed only when at least one visible column has footer text.
    for (int c = 0; c < columns_.size(); ++c)
        if (!footerText(c).isEmpty()) return true;
    return false;
}

int GridPrintJob::print(QPrinter* printer) const
{
    QPainter p(printer);
    // If the painter cannot begin on the printer, nothing is printed and 0 pages are reported.
    if (!p.isActive()) return 0;
    // This is device pixels per millimetre: at 600 dpi, 600 / 25.4 ≈ 23.6.
    const double mm = printer->resolution() / 25.4;
    const QRectF body = pageBody(printer);
    const QFont bodyFont = printFont(9, false);
    const QFont headFont = printFont(9, true);
    const QFont titleFont = printFont(15, true);
    const QFontMetricsF fm(bodyFont, printer);
    const QFontMetricsF hm(headFont, printer);
    const QFontMetricsF tm(titleFont, printer);
    const double pad = 1.2 * mm;
    const double lineH = fm.height() + 2 * pad;
    const double headH = hm.height() + 2 * pad;
    // The title line has one body line of space above it and one below.
    const double titleH = fm.height() + tm.height() + fm.height();

    // Columns share the page width in proportion to their widths on screen.
    std::vector<double> widths;
    double total = 0;
    // Each width counts as at least 1, so a zero-width column still gets a sliver. Widths 100, 0
    // and 300 over a 1000-pixel body give about 249.4, 2.5 and 748.1.
    for (const GridColumn& c : columns_) total += std::max(1, c.width);
    for (const GridColumn& c : columns_) widths.push_back(total > 0 ? body.width() * std::max(1, c.width) / total : 0);

    // Text columns wrap in fit mode 0; numbers and dates (right or centre aligned) stay
    // on one line, where a broken or cut-off amount would misinform.
    std::vector<bool> wraps;
    for (int c = 0; c < columns_.size(); ++c)
        wraps.push_back(wrapsRows() && (grid_->cellAlignment(positions_[c]) & Qt::AlignLeft));

    const int rows = rowCount();
    std::vector<double> heights(rows, lineH);
    if (wrapsRows()) {
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < columns_.size(); ++c) {
                if (!wraps[c]) continue;
                const QString t = cellText(r, c);
                if (t.isEmpty()) continue;
                const QRectF br = fm.boundingRect(QRectF(0, 0, std::max(1.0, widths[c] - 2 * pad), 1e7),
                                                  int(Qt::TextWordWrap), t);
                // A row is as tall as its tallest wrapped cell, capped at the body height less the
                // column titles and one line.
                heights[r] = std::max(heights[r], std::min(br.height() + 2 * pad, body.height() - headH - lineH));
            }
        }
    }

    // Pages: the title on the first, the column titles on each, the footer after the last row.
    std::vector<PrintPage> pages;
    PrintPage page;
    page.title = true;
    double y = body.top() + titleH + headH;
    for (int r = 0; r < rows; ++r) {
        // A row that would pass the bottom starts a new page, but the page.last test keeps at
        // least one row on every page.
        if (y + heights[r] > body.bottom() && page.last >= page.first) {
            pages.push_back(page);
            page = PrintPage();
            page.first = r;
            y = body.top() + headH;
        }
        page.last = r;
        y += heights[r];
    }
    if (hasFooter()) {
        // If the footer line does not fit under the last row, it goes on an extra page of its own,
        // under the column titles.
        if (y + lineH > body.bottom() && page.last >= page.first) {
            pages.push_back(page);
            page = PrintPage();
            page.first = rows;
            page.last = rows - 1;
        }
        page.footer = true;
    }
    // The current page is always added, so zero rows still print one page with the title and the
    // column titles.
    pages.push_back(page);

    const QPen gridPen(QColor(0x8a, 0x8a, 0x8a), 0.15 * mm);
    // Draws one band of cells across all columns. text gives each column's text; an invalid bg
    // means no fill, and an invalid fg means black text. centre forces centred text, as used for
    // the column titles.
    auto drawRow = [&](double top, double height, const std::function<QString(int)>& text, const QFont& font,
                       const QColor& fg, const QColor& bg, bool wrapText, bool centre) {
        double x = body.left();
        p.setFont(font);
        const QFontMetricsF m(font, printer);
        for (int c = 0; c < columns_.size(); ++c) {
            const QRectF cell(x, top, widths[c], height);
            if (bg.isValid()) p.fillRect(cell, bg);
            p.setPen(gridPen);
            p.drawRect(cell);
            const QString t = text(c);
            if (!t.isEmpty()) {
                const QRectF inner = cell.adjusted(pad, pad * 0.5, -pad, -pad * 0.5);
                const Qt::Alignment align = centre ? Qt::AlignHCenter : grid_->cellAlignment(positions_[c]);
                p.setPen(fg.isValid() ? fg : QColor(Qt::black));
                p.save();
                // The clip keeps overflowing text inside its own cell.
                p.setClipRect(cell);
                if (wrapText && wraps[c]) {
                    p.drawText(inner, int(align | Qt::AlignVCenter | Qt::TextWordWrap), t);
                } else {
                    // An amount that does not fit is first set a little smaller, so that it
                    // keeps its digits where it can; then it is cut off like any text.
                    const double wide = m.horizontalAdvance(t);
                    if (wide > inner.width() && !centre && (align & Qt::AlignRight)) {
                        QFont smaller = font;
                        // The font shrinks by the fit ratio but to no less than 75%. An amount 120
                        // wide in a 100-wide cell prints at about 83% of 9 pt; one 200 wide prints
                        // at 75% and is then elided.
                        smaller.setPointSizeF(font.pointSizeF() * std::max(0.75, inner.width() / wide));
                        p.setFont(smaller);
                        const QFontMetricsF sm(smaller, printer);
                        p.drawText(inner, int(align | Qt::AlignVCenter), sm.elidedText(t, Qt::ElideRight, inner.width()));
                        p.setFont(font);
                    } else {
                        p.drawText(inner, int(align | Qt::AlignVCenter), m.elidedText(t, Qt::ElideRight, inner.width()));
                    }
                }
                p.restore();
            }
            x += widths[c];
        }
    };

    const QColor headBg(0xe4, 0xe8, 0xee);
    for (size_t i = 0; i < pages.size(); ++i) {
        // newPage comes before every page but the first, so no blank page ends the job.
        if (i > 0) printer->newPage();
        const PrintPage& pg = pages[i];
        double top = body.top();
        if (pg.title) {
            p.setFont(titleFont);
            p.setPen(Qt::black);
            p.drawText(QRectF(body.left(), top + fm.height(), body.width(), tm.height()), int(Qt::AlignCenter), title_);
            top += titleH;
        }
        drawRow(top, headH, [&](int c) { return columns_.at(c).title; }, headFont, QColor(), headBg, false, true);
        top += headH;
        for (int r = pg.first; r <= pg.last; ++r) {
            QColor fg, bg;
            // Row colours come from the grid; invalid colours fall back as drawRow describes.
            grid_->rowColors(r, &fg, &bg);
            drawRow(top, heights[r], [&](int c) { return cellText(r, c); }, bodyFont, fg, bg, wrapsRows(), false);
            top += heights[r];
        }
        if (pg.footer)
            drawRow(top, lineH, [&](int c) { return footerText(c); }, headFont, QColor(), headBg, false, false);
        // The page total is known before drawing starts, because every page is planned first.
        drawPageDecor(p, printer, decor_, int(i) + 1, int(pages.size()));
    }
    return int(pages.size());
}
