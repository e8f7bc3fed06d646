#pragma once

#include "app/grid/GridColumn.h"

#include <QColor>
#include <QList>
#include <QTableView>
#include <functional>
#include <vector>

class RecordSet;
class GridModel;
class GridHeader;
class GridFooter;

enum class SortMarker { None, Ascending, Descending };

// The data grid of every list window: a table over a RecordSet whose columns are
// described as data (GridColumn), with one footer row, sort markers on the titles,
// optional multi-row selection and a per-row colour hook. Positions are display
// positions (what the user sees, hidden columns included); columns() reports them in
// that order with the widths the user left, ready to be saved.
//
// The model makes text only for the cells the view asks for, and footer sums are
// computed once per change of the rows, so lists of 100 000 rows open at once.
class DBGridEh : public QTableView {
    Q_OBJECT
public:
    enum class TitleSort { Off, SkipMemo, All };
    // Paints a whole row: leave a colour invalid to keep the grid's own.
    using RowColors = std::function<void(int row, QColor& text, QColor& background)>;

    explicit DBGridEh(QWidget* parent = nullptr);
    ~DBGridEh() override;

    void setRecords(RecordSet* records);
    RecordSet* records() const;

    // Columns, in display order.
    void setColumns(const QList<GridColumn>& columns);
    QList<GridColumn> columns() const;
    int columnTotal() const;
    GridColumn gridColumn(int position) const;
    void setGridColumn(int position, const GridColumn& column);
    void setColumnTitle(int position, const QString& title);
    void setColumnVisible(int position, bool visible);
    int columnPosition(const QString& fieldName) const;   // first column of the field, -1 when none

    // The one footer row.
    bool footerVisible() const { return footerVisible_; }
    void setFooterVisible(bool visible);
    QString footerText(int position) const;
    void recomputeFooter();

    // Title clicks: cycle the column's marker (none or descending → ascending →
    // descending) and re-sort the loaded rows on the client; memo columns only change
    // their marker with SkipMemo. Nothing happens while the records are not open.
    TitleSort titleSort() const { return titleSort_; }
    void setTitleSort(TitleSort mode) { titleSort_ = mode; }
    void TitleClick(int position);
    SortMarker sortMarker(int position) const;

    void setMultiSelect(bool on);
    bool multiSelect() const;
    // Record rows of the selection in the order they were selected (the current row
    // alone counts only when it is selected).
    QList<int> SelectedRows() const;

    void setRowColors(RowColors hook);
    bool rowColors(int row, QColor* text, QColor* background) const;

    // In-place editing of the columns that are not read-only (off by default).
    void setReadOnly(bool readOnly);
    bool isReadOnly() const { return readOnly_; }

    // A cell as shown: record row, display position.
    QString cellText(int row, int position) const;
    Qt::Alignment cellAlignment(int position) const;
    int logicalColumn(int position) const;

signals:
    void titleClicked(int position);

protected:
    void updateGeometries() override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;

private:
    friend class GridHeader;
    friend class GridFooter;
    friend class GridModel;

    void recordsReset();
    void recordsScrolled();
    void showCurrentRecord(bool afterReset);
    void applyHeaderState();
    void placeFooter();
    int footerHeight() const;

    GridModel* model_ = nullptr;
    GridHeader* header_ = nullptr;
    GridFooter* footer_ = nullptr;
    bool footerVisible_ = true;
    bool readOnly_ = true;
    bool syncing_ = false;
    bool inGeometry_ = false;
    TitleSort titleSort_ = TitleSort::SkipMemo;
    std::vector<SortMarker> markers_;          // by logical column
    std::vector<QString> footerTexts_;         // by logical column
    QList<int> selectionOrder_;                // record rows, oldest first
    RowColors rowColors_;
};
