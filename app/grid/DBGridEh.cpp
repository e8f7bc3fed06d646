/*
 * A table view over a RecordSet with sortable titles and a footer row. GridModel maps each grid
 * column to a record-set field and exposes its rows. It follows the set's reset, row-change and
 * destruction signals, and calls back into the grid to recompute the footer and restore the
 * current row. GridHeader draws a sort marker on each marked column, and GridFooter paints the
 * footer texts in a strip below the viewport, lined up with the header's sections. Public column
 * methods take visual positions, which the header turns into logical indexes. syncing_ keeps the
 * view's current row and the set's current row following each other without looping.
 */
#include "app/grid/DBGridEh.h"

#include "platform/db/DbError.h"
#include "platform/db/RecordSet.h"
#include "platform/Messages.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QStyleOptionHeader>

// The columns of the grid over the rows of its record set. Rows are announced as
// removed and inserted (never as a model reset), so the header keeps the widths and the
// order the user gave the columns while the list is re-queried or re-sorted.
class GridModel : public QAbstractTableModel {
public:
    // Parented to the grid, so Qt deletes it with the grid.
    explicit GridModel(DBGridEh* grid) : QAbstractTableModel(grid), grid_(grid) {}

    RecordSet* records() const { return records_; }

    void setRecords(RecordSet* records)
    {
        // Drops every connection from the old set to this model first, so a reset of a set the
        // grid no longer shows cannot touch these rows.
        if (records_) disconnect(records_, nullptr, this, nullptr);
        clearRows();
        records_ = records;
        if (records_) {
            // Rows are removed before the set changes and inserted after it, so the view never
            // asks for a row beyond the new count.
            connect(records_, &RecordSet::aboutToReset, this, [this] { clearRows(); });
            connect(records_, &RecordSet::didReset, this, [this] { fillRows(); });
            connect(records_, &RecordSet::rowChanged, this, [this](int row) {
                // The row's values may have changed its colours, so the per-row colour cache is
                // dropped; a row outside the known range only updates the footer.
                cachedRow_ = -1;
                if (row >= 0 && row < rows_) emit dataChanged(index(row, 0), index(row, columnCount() - 1));
                grid_->recomputeFooter();
            });
            // records_ is already null through QPointer here; clearing the rows also tells the
            // view they are gone.
            connect(records_, &QObject::destroyed, this, [this] {
                records_ = nullptr;
                clearRows();
                grid_->recomputeFooter();
            });
            fillRows();
        }
    }

    const QList<GridColumn>& columns() const { return columns_; }
    GridColumn& column(int logical) { return columns_[logical]; }
    // -1 for a column outside the list or one whose field was not found; callers check for >= 0
    // before using the index.
    int field(int logical) const { return logical >= 0 && logical < int(fields_.size()) ? fields_[logical] : -1; }

    // A full model reset is used here because the column count itself changes; row changes
    // elsewhere avoid resets.
    void setColumns(const QList<GridColumn>& columns)
    {
        beginResetModel();
        columns_ = columns;
        resolveFields();
        endResetModel();
    }

    // Fields are resolved again because the whole GridColumn, its fieldName included, may have
    // been replaced.
    void columnChanged(int logical)
    {
        resolveFields();
        emit headerDataChanged(Qt::Horizontal, logical, logical);
        if (rows_ > 0) emit dataChanged(index(0, logical), index(rows_ - 1, logical));
    }

    // An explicit alignment wins. Otherwise a column is right-aligned only when a record set
    // exists and isNumericField says its field is numeric, and left-aligned in every other case.
    Qt::Alignment alignment(int logical) const
    {
        const GridColumn& c = columns_.at(logical);
        switch (c.alignment) {
        case GridAlign::Left: return Qt::AlignLeft;
        case GridAlign::Center: return Qt::AlignHCenter;
        case GridAlign::Right: return Qt::AlignRight;
        case GridAlign::Default: break;
        }
        return records_ && isNumericField(*records_, field(logical)) ? Qt::AlignRight : Qt::AlignLeft;
    }

    // Returns empty for any row or column out of range or when there are no records; otherwise the
    // column's displayFormat is applied through gridCellText.
    QString text(int row, int logical) const
    {
        if (!records_ || row < 0 || row >= rows_ || logical < 0 || logical >= columns_.size()) return {};
        return gridCellText(*records_, row, field(logical), columns_.at(logical).displayFormat);
    }

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : rows_; }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(columns_.size()); }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || index.row() >= rows_ || index.column() >= columns_.size()) return {};
        switch (role) {
        case Qt::DisplayRole: {
            QString t = text(index.row(), index.column());
            // A memo shows on one line in the list.
            if (t.contains(QLatin1Char('\n')) || t.contains(QLatin1Char('\r'))) {
                // "\r\n" is replaced first so that a Windows line end becomes one space, not two:
                // "a\r\nb" gives "a b".
                t.replace(QLatin1String("\r\n"), QLatin1String(" "));
                t.replace(QLatin1Char('\n'), QLatin1Char(' '));
                t.replace(QLatin1Char('\r'), QLatin1Char(' '));
            }
            return t;
        }
        // Gives the raw text with its line breaks; setData compares against this value to detect
        // an unchanged edit.
        case Qt::EditRole:
            return text(index.row(), index.column());
        case Qt::ToolTipRole: {
            const QString t = text(index.row(), index.column());
            // A tooltip appears only for text over 40 characters or spanning lines.
            return t.size() > 40 || t.contains(QLatin1Char('\n')) ? QVariant(t) : QVariant();
        }
        case Qt::TextAlignmentRole:
            return int(alignment(index.column()) | Qt::AlignVCenter);
        case Qt::ForegroundRole:
        case Qt::BackgroundRole: {
            // Colours are fetched once per row, not once per cell and role; cachedRow_ is reset
            // whenever the rows or the colour hook change.
            if (cachedRow_ != index.row()) {
                cachedFg_ = QColor();
                cachedBg_ = QColor();
                grid_->rowColors(index.row(), &cachedFg_, &cachedBg_);
                cachedRow_ = index.row();
            }
            const QColor& c = role == Qt::ForegroundRole ? cachedFg_ : cachedBg_;
            return c.isValid() ? QVariant(c) : QVariant();
        }
        default:
            return {};
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || section < 0 || section >= columns_.size()) return {};
        if (role == Qt::DisplayRole) return columns_.at(section).title;
        if (role == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
        if (role == Qt::AccessibleTextRole) return columns_.at(section).title;
        return {};
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        Qt::ItemFlags f = QAbstractTableModel::flags(index);
        // A cell is editable only when the grid is writable, the column is not readOnly and its
        // field resolved.
        if (index.isValid() && !grid_->isReadOnly() && !columns_.at(index.column()).readOnly && field(index.column()) >= 0)
            f |= Qt::ItemIsEditable;
        return f;
    }

    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        if (role != Qt::EditRole || !records_ || !(flags(index) & Qt::ItemIsEditable)) return false;
        // An unchanged value counts as success without starting an edit, so nothing is posted.
        if (value.toString() == text(index.row(), index.column())) return true;
        try {
            // The set is moved to the row, then edited, set and posted; a DbError cancels the
            // pending edit, shows a message and returns false.
            records_->setCurrentRow(index.row());
            records_->edit();
            records_->setField(records_->fieldName(field(index.column())), value);
            records_->post();
            return true;
        } catch (const DbError&) {
            records_->cancel();
            ShowMess(QStringLiteral("操作失败，请检查数据连接... "), MessError);
            return false;
        }
    }

    void invalidateColours() { cachedRow_ = -1; }

private:
    void resolveFields()
    {
        // fields_ always gets one entry per column, so field() stays in range; all entries stay -1
        // while the set is closed.
        fields_.assign(columns_.size(), -1);
        if (!records_ || !records_->isOpen()) return;
        for (int i = 0; i < columns_.size(); ++i) fields_[i] = records_->fieldIndex(columns_.at(i).fieldName);
    }

    void clearRows()
    {
        cachedRow_ = -1;
        // Skipped when empty, since beginRemoveRows(0, -1) would be an invalid range.
        if (rows_ == 0) return;
        beginRemoveRows({}, 0, rows_ - 1);
        rows_ = 0;
        endRemoveRows();
    }

    void fillRows()
    {
        clearRows();
        resolveFields();
        // A closed set counts as zero rows.
        const int n = records_ && records_->isOpen() ? records_->rowCount() : 0;
        if (n > 0) {
            beginInsertRows({}, 0, n - 1);
            rows_ = n;
            endInsertRows();
        }
        // With no columns, max(0, ...) keeps the range at 0..0 instead of 0..-1.
        emit headerDataChanged(Qt::Horizontal, 0, std::max(0, int(columns_.size()) - 1));
        // The grid then resets its markers, footer and current row for the new rows.
        grid_->recordsReset();
    }

    DBGridEh* grid_;
    QPointer<RecordSet> records_;
    QList<GridColumn> columns_;
    std::vector<int> fields_;
    int rows_ = 0;
    // mutable because data(), a const method, fills the cache.
    mutable int cachedRow_ = -1;
    mutable QColor cachedFg_;
    mutable QColor cachedBg_;
};

// Titles, centred, with a marker on every column that has one (not only the last
// clicked, as a plain header would show).
class GridHeader : public QHeaderView {
public:
    explicit GridHeader(DBGridEh* grid) : QHeaderView(Qt::Horizontal, grid), grid_(grid) {}

protected:
    void initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const override
    {
        QHeaderView::initStyleOptionForIndex(option, logicalIndex);
        option->textAlignment = Qt::AlignCenter;
        // Markers are indexed by logical column; a column beyond the list shows none.
        const SortMarker m = logicalIndex < int(grid_->markers_.size()) ? grid_->markers_[logicalIndex] : SortMarker::None;
        // The style draws "SortDown" for an ascending order, as QHeaderView does.
        option->sortIndicator = m == SortMarker::Ascending    ? QStyleOptionHeader::SortDown
                                : m == SortMarker::Descending ? QStyleOptionHeader::SortUp
                                                              : QStyleOptionHeader::None;
    }

private:
    DBGridEh* grid_;
};

// The footer row, drawn under the rows and kept in line with the header's sections.
class GridFooter : public QWidget {
public:
    // A child of the grid, positioned by placeFooter in the viewport's bottom margin.
    explicit GridFooter(DBGridEh* grid) : QWidget(grid), grid_(grid) { setAutoFillBackground(false); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const QPalette& pal = palette();
        p.fillRect(rect(), pal.button());
        QFont f = font();
        f.setBold(true);
        p.setFont(f);
        QHeaderView* h = grid_->horizontalHeader();
        p.setPen(pal.mid().color());
        p.drawLine(0, 0, width(), 0);
        // Walks visual positions and takes each section's place from the header, so the footer
        // follows moved, resized and scrolled columns; sections fully off-screen are skipped.
        for (int v = 0; v < h->count(); ++v) {
            const int logical = h->logicalIndex(v);
            if (h->isSectionHidden(logical)) continue;
            const int x = h->sectionViewportPosition(logical);
            const int w = h->sectionSize(logical);
            if (x + w < 0 || x > width()) continue;
            const QRect cell(x, 1, w, height() - 1);
            p.setPen(pal.mid().color());
            p.drawLine(cell.right(), cell.top(), cell.right(), cell.bottom());
            const QString t = logical < int(grid_->footerTexts_.size()) ? grid_->footerTexts_[logical] : QString();
            if (t.isEmpty()) continue;
            p.setPen(pal.buttonText().color());
            const QRect textRect = cell.adjusted(4, 0, -5, 0);
            // cellAlignment takes the visual position v, so a footer text aligns like the cells of
            // its column.
            p.drawText(textRect, int(grid_->cellAlignment(v) | Qt::AlignVCenter),
                       p.fontMetrics().elidedText(t, Qt::ElideRight, textRect.width()));
        }
    }

private:
    DBGridEh* grid_;
};

DBGridEh::DBGridEh(QWidget* parent) : QTableView(parent)
{
    footer_ = new GridFooter(this);
    model_ = new GridModel(this);
    header_ = new GridHeader(this);
    setHorizontalHeader(header_);
    setModel(model_);

    header_->setSectionsMovable(true);
    header_->setSectionsClickable(true);
    header_->setHighlightSections(false);
    header_->setStretchLastSection(false);
    header_->setSectionResizeMode(QHeaderView::Interactive);
    header_->setMinimumSectionSize(12);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Editing stays off until setReadOnly(false) turns the triggers on.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setWordWrap(false);
    setTextElideMode(Qt::ElideRight);
    setAlternatingRowColors(true);
    setTabKeyNavigation(false);

    // The header reports a logical section, and TitleClick expects a visual position, so it is
    // converted first.
    connect(header_, &QHeaderView::sectionClicked, this, [this](int logical) { TitleClick(header_->visualIndex(logical)); });
    connect(header_, &QHeaderView::sectionResized, this, [this](int logical, int, int size) {
        // The user's width is saved into the GridColumn, so columns() returns it; size 0 (a hidden
        // section) is ignored so that hiding keeps the width.
        if (size > 0 && !header_->isSectionHidden(logical) && logical < model_->columns().size())
            model_->column(logical).width = size;
        footer_->update();
    });
    connect(header_, &QHeaderView::sectionMoved, footer_, qOverload<>(&QWidget::update));
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, footer_, qOverload<>(&QWidget::update));
}

DBGridEh::~DBGridEh() = default;

void DBGridEh::setRecords(RecordSet* records)
{
    // Row numbers in the selection order belong to the old set, so they are dropped.
    if (model_->records()) disconnect(model_->records(), &RecordSet::afterScroll, this, nullptr);
    selectionOrder_.clear();
    model_->setRecords(records);
    if (records) connect(records, &RecordSet::afterScroll, this, &DBGridEh::recordsScrolled);
    recomputeFooter();
}

RecordSet* DBGridEh::records() const
{
    return model_->records();
}

void DBGridEh::setColumns(const QList<GridColumn>& columns)
{
    model_->setColumns(columns);
    // One marker per column, all cleared, because markers are indexed by logical column.
    markers_.assign(columns.size(), SortMarker::None);
    applyHeaderState();
    recomputeFooter();
    // The model reset lost the current index, so the set's current row is selected again.
    showCurrentRecord(true);
}

// After the model's columns change the header starts afresh: give it the widths and
// the visibility of the columns, in their given order.
void DBGridEh::applyHeaderState()
{
    const QList<GridColumn>& cols = model_->columns();
    // A header keeps the moves the user made across a model reset; the new columns come
    // in their own order.
    for (int i = 0; i < cols.size(); ++i)
        if (header_->visualIndex(i) != i) header_->moveSection(header_->visualIndex(i), i);
    for (int i = 0; i < cols.size(); ++i) {
        // 12 matches the header's minimum section size set in the constructor.
        header_->resizeSection(i, std::max(12, cols.at(i).width));
        header_->setSectionHidden(i, !cols.at(i).visible);
    }
}

QList<GridColumn> DBGridEh::columns() const
{
    QList<GridColumn> out;
    const QList<GridColumn>& cols = model_->columns();
    // Returned in visual order, so the user's column moves show in the result.
    for (int v = 0; v < cols.size(); ++v) out << cols.at(header_->logicalIndex(v));
    return out;
}

int DBGridEh::columnTotal() const
{
    return int(model_->columns().size());
}

int DBGridEh::logicalColumn(int position) const
{
    // Every public method that takes a position goes through here; -1 means the position is out of
    // range.
    if (position < 0 || position >= columnTotal()) return -1;
    return header_->logicalIndex(position);
}

GridColumn DBGridEh::gridColumn(int position) const
{
    const int logical = logicalColumn(position);
    return logical < 0 ? GridColumn() : model_->columns().at(logical);
}

void DBGridEh::setGridColumn(int position, const GridColumn& column)
{
    const int logical = logicalColumn(position);
    if (logical < 0) return;
    // The whole column is replaced, fieldName and footer kind included, so fields are re-resolved
    // and the footer is recomputed below.
    model_->column(logical) = column;
    header_->resizeSection(logical, std::max(12, column.width));
    header_->setSectionHidden(logical, !column.visible);
    model_->column(logical).width = column.width;   // resizing a hidden section reports nothing
    model_->columnChanged(logical);
    recomputeFooter();
}

void DBGridEh::setColumnTitle(int position, const QString& title)
{
    const int logical = logicalColumn(position);
    if (logical < 0) return;
    model_->column(logical).title = title;
    model_->columnChanged(logical);
}

void DBGridEh::setColumnVisible(int position, bool visible)
{
    const int logical = logicalColumn(position);
    if (logical < 0) return;
    model_->column(logical).visible = visible;
    header_->setSectionHidden(logical, !visible);
    // A section shown again may report size 0, so the stored width is restored.
    if (visible && header_->sectionSize(logical) <= 0)
        header_->resizeSection(logical, std::max(12, model_->column(logical).width));
    footer_->update();
}

int DBGridEh::columnPosition(const QString& fieldName) const
{
    // findColumn searches the visual-ordered list, so the result is a visual position.
    const QList<GridColumn> cols = columns();
    return findColumn(cols, fieldName);
}

void DBGridEh::setFooterVisible(bool visible)
{
    footerVisible_ = visible;
    footer_->setVisible(visible);
    // Re-running the geometry adds or removes the bottom margin at once.
    updateGeometries();
}

QString DBGridEh::footerText(int position) const
{
    const int logical = logicalColumn(position);
    return logical < 0 || logical >= int(footerTexts_.size()) ? QString() : footerTexts_[logical];
}

void DBGridEh::recomputeFooter()
{
    const QList<GridColumn>& cols = model_->columns();
    footerTexts_.assign(cols.size(), QString());
    RecordSet* rs = model_->records();
    for (int i = 0; i < cols.size(); ++i) {
        const GridColumn& c = cols.at(i);
        if (c.footerKind == FooterKind::Static) {
            footerTexts_[i] = c.footerText;
        } else if (c.footerKind == FooterKind::Sum && rs && rs->isOpen()) {
            const int f = model_->field(i);
            // A Sum is computed only for an open set and a resolved field; any other column keeps
            // an empty text.
            if (f >= 0) footerTexts_[i] = gridColumnSum(*rs, f, c.displayFormat);
        }
    }
    footer_->update();
}

void DBGridEh::TitleClick(int position)
{
    const int logical = logicalColumn(position);
    RecordSet* rs = records();
    // Nothing happens when sorting is off, there is no open set or the position is out of range.
    if (logical < 0 || titleSort_ == TitleSort::Off || !rs || !rs->isOpen()) return;
    SortMarker& m = markers_[logical];
    // The first click on any column sorts it ascending, and later clicks toggle it; other columns
    // keep their markers, so several can show at once.
    m = m == SortMarker::Ascending ? SortMarker::Descending : SortMarker::Ascending;
    const QString field = model_->columns().at(logical).fieldName;
    const QString sortText = field + (m == SortMarker::Ascending ? QStringLiteral(" ASC") : QStringLiteral(" DESC"));
    header_->viewport()->update();
    emit titleClicked(position);
    // With SkipMemo, a memo column still changes its marker and emits the signal, but is not
    // sorted.
    if (titleSort_ == TitleSort::SkipMemo && isMemoField(field)) return;
    // For example "F_date DESC".
    rs->sort(sortText);
}

SortMarker DBGridEh::sortMarker(int position) const
{
    const int logical = logicalColumn(position);
    return logical < 0 || logical >= int(markers_.size()) ? SortMarker::None : markers_[logical];
}

void DBGridEh::setMultiSelect(bool on)
{
    setSelectionMode(on ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

bool DBGridEh::multiSelect() const
{
    return selectionMode() == QAbstractItemView::ExtendedSelection;
}

QList<int> DBGridEh::SelectedRows() const
{
    return selectionOrder_;
}

void DBGridEh::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    QTableView::selectionChanged(selected, deselected);
    // Rows are kept in the order the user selected them. A deselected range drops a row only when
    // no part of it is still selected, and a newly selected row is added once.
    for (const QItemSelectionRange& r : deselected)
        for (int row = r.top(); row <= r.bottom(); ++row)
            if (!selectionModel()->isRowSelected(row, {})) selectionOrder_.removeAll(row);
    for (const QItemSelectionRange& r : selected)
        for (int row = r.top(); row <= r.bottom(); ++row)
            if (!selectionOrder_.contains(row)) selectionOrder_ << row;
}

void DBGridEh::setRowColors(RowColors hook)
{
    rowColors_ = std::move(hook);
    model_->invalidateColours();
    viewport()->update();
}

bool DBGridEh::rowColors(int row, QColor* text, QColor* background) const
{
    // Rows outside the set and a missing hook give false; otherwise the result is true when the
    // hook set either colour.
    if (!rowColors_ || !records() || row < 0 || row >= records()->rowCount()) return false;
    QColor fg, bg;
    rowColors_(row, fg, bg);
    if (text) *text = fg;
    if (background) *background = bg;
    return fg.isValid() || bg.isValid();
}

void DBGridEh::setReadOnly(bool readOnly)
{
    readOnly_ = readOnly;
    // The model's flags check readOnly_ as well, so both must allow an edit.
    setEditTriggers(readOnly ? QAbstractItemView::NoEditTriggers
                             : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                   QAbstractItemView::AnyKeyPressed);
}

QString DBGridEh::cellText(int row, int position) const
{
    return model_->text(row, logicalColumn(position));
}

Qt::Alignment DBGridEh::cellAlignment(int position) const
{
    const int logical = logicalColumn(position);
    return logical < 0 ? Qt::AlignLeft : model_->alignment(logical);
}

void DBGridEh::recordsReset()
{
    selectionOrder_.clear();
    RecordSet* rs = records();
    // A fresh statement forgets the markers of the old order.
    if (rs && rs->sortSpec().isEmpty()) {
        std::fill(markers_.begin(), markers_.end(), SortMarker::None);
        header_->viewport()->update();
    }
    recomputeFooter();
    showCurrentRecord(true);
}

void DBGridEh::recordsScrolled()
{
    showCurrentRecord(false);
}

void DBGridEh::showCurrentRecord(bool afterReset)
{
    RecordSet* rs = records();
    // syncing_ stops a loop: setCurrentIndex below calls currentChanged, which would otherwise
    // write the row back to the set.
    if (syncing_ || !rs || rs->currentRow() < 0 || rs->currentRow() >= model_->rowCount()) return;
    int column = currentIndex().isValid() ? currentIndex().column() : -1;
    // With no usable current column, the first visible one in visual order is taken; if all are
    // hidden, column 0 is used.
    if (column < 0 || header_->isSectionHidden(column)) {
        column = 0;
        for (int v = 0; v < header_->count(); ++v) {
            if (!header_->isSectionHidden(header_->logicalIndex(v))) {
                column = header_->logicalIndex(v);
                break;
            }
        }
    }
    const QModelIndex idx = model_->index(rs->currentRow(), column);
    if (!idx.isValid()) return;
    syncing_ = true;
    // The selection follows the current record, except that moving the record must not
    // drop a selection of several rows the user made.
    const bool keep = multiSelect() && !afterReset && selectionOrder_.size() > 1;
    const auto command = keep ? QItemSelectionModel::NoUpdate
                              : QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
    selectionModel()->setCurrentIndex(idx, command);
    scrollTo(idx);
    syncing_ = false;
}

void DBGridEh::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    RecordSet* rs = records();
    // Only a row that differs from the set's current row is pushed back to the set.
    if (syncing_ || !rs || !current.isValid() || current.row() == rs->currentRow()) return;
    syncing_ = true;
    rs->setCurrentRow(current.row());
    syncing_ = false;
}

int DBGridEh::footerHeight() const
{
    // One row height plus 4 pixels, or 0 while the footer is hidden.
    return footerVisible_ ? verticalHeader()->defaultSectionSize() + 4 : 0;
}

// The footer lives in a bottom margin of the viewport. The table sets its margins (and
// the scroll range) as if there were none, so the bottom margin and the vertical range
// are put right after it.
void DBGridEh::updateGeometries()
{
    // setViewportMargins below calls updateGeometries again; the flag turns that nested call into
    // a no-op.
    if (inGeometry_) return;
    inGeometry_ = true;
    QTableView::updateGeometries();
    QMargins m = viewportMargins();
    if (m.bottom() != footerHeight()) {
        m.setBottom(footerHeight());
        setViewportMargins(m);
    }
    QScrollBar* vs = verticalScrollBar();
    const int length = verticalHeader()->length();
    const int page = viewport()->height();
    vs->setPageStep(page);
    vs->setSingleStep(verticalHeader()->defaultSectionSize());
    // For 50 rows of 24 px (1200) and a 300 px viewport, the range is 0..900 with a page of 300.
    vs->setRange(0, std::max(0, length - page));
    placeFooter();
    inGeometry_ = false;
}

void DBGridEh::placeFooter()
{
    const QRect vg = viewport()->geometry();
    // Placed right under the viewport at the same left edge and width, so the header's section
    // positions map directly onto the footer.
    footer_->setGeometry(vg.left(), vg.bottom() + 1, vg.width(), footerHeight());
    footer_->setVisible(footerVisible_);
    footer_->update();
}
