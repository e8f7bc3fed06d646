#pragma once

#include "app/grid/GridColumn.h"
#include "app/report/ReportPages.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

class DBGridEh;
class QPrinter;

// A grid printed as it is shown: title lines, the visible columns in their order with
// their formats, the rows in the grid's order and colours, and the footer row. The
// columns are fitted to the page width in proportion to their widths; fit mode 0 lets
// rows grow to their wrapped text, any other mode keeps rows on one line.
class GridPrintJob {
public:
    GridPrintJob(const DBGridEh* grid, const QString& title, int fitMode, const QString& footerText,
                 const QString& headerText);

    QStringList titleLines() const { return {QString(), title_, QString()}; }
    const PageDecor& decor() const { return decor_; }
    const QList<GridColumn>& columns() const { return columns_; }
    bool wrapsRows() const { return fitMode_ == 0; }
    int rowCount() const;
    QString cellText(int row, int column) const;
    QString footerText(int column) const;
    bool hasFooter() const;

    // Prints every page; the number of pages.
    int print(QPrinter* printer) const;

private:
    const DBGridEh* grid_;
    QString title_;
    int fitMode_;
    PageDecor decor_;
    QList<GridColumn> columns_;      // visible, in display order
    std::vector<int> positions_;     // their display positions in the grid
};
