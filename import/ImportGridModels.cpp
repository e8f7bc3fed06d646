/*
 * Three Qt table models over the wizard's data. SheetModel shows a SheetData, MappingModel edits
 * the headings of a MappingRow vector, and PreviewModel edits a PreviewTable. Each holds a plain
 * pointer to data it neither copies nor owns, so that data must outlive the model. reset()
 * brackets nothing between beginResetModel and endResetModel: the owner replaces the data first,
 * then calls reset() so views re-read counts and cells. Vertical headers show the spreadsheet's
 * own row numbers, not view positions.
 */
#include "import/ImportGridModels.h"

#include "import/ImportPreview.h"

#include <algorithm>

// The sheet is only pointed to; every call reads it live, so it must stay alive and unchanged
// between resets.
SheetModel::SheetModel(const SheetData* sheet, QObject* parent) : QAbstractTableModel(parent), sheet_(sheet) {}

// Empty on purpose: the data has already been swapped, and the reset pair only makes attached
// views drop what they cached.
void SheetModel::reset()
{
    beginResetModel();
    endResetModel();
}

int SheetModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent gets zero rows, which keeps the model a flat table with no children.
    return parent.isValid() ? 0 : static_cast<int>(sheet_->rows.size());
}

int SheetModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(sheet_->headings.size());
}

QVariant SheetModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole)) return {};
    // The tooltip repeats the cell text, so a cell cut off in a narrow column can still be read in
    // full.
    return sheet_->rows[static_cast<size_t>(index.row())].at(index.column());
}

QVariant SheetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Horizontal) return sheet_->headings.value(section);
    // Row headers are the spreadsheet's numbers. Empty rows were left out, so a gap such as 4, 7
    // shows where they were.
    return section < rowCount() ? QVariant(sheet_->rowNumbers[static_cast<size_t>(section)]) : QVariant();
}

MappingModel::MappingModel(std::vector<MappingRow>* rows, QObject* parent) : QAbstractTableModel(parent), rows_(rows) {}

void MappingModel::reset()
{
    beginResetModel();
    endResetModel();
}

int MappingModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(rows_->size());
}

int MappingModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant MappingModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
    const MappingRow& row = (*rows_)[static_cast<size_t>(index.row())];
    // Column 0 is the display name (源字段名), column 1 the chosen sheet heading.
    return index.column() == 0 ? row.fieldName : row.heading;
}

bool MappingModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // Only the heading column accepts edits. The text is trimmed, so " 编号 " maps to the heading
    // "编号". An empty text leaves the field unmapped.
    if (!index.isValid() || index.column() != 1 || role != Qt::EditRole) return false;
    (*rows_)[static_cast<size_t>(index.row())].heading = value.toString().trimmed();
    emit dataChanged(index, index);
    return true;
}

Qt::ItemFlags MappingModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // Matches setData: only column 1 gets the editable flag, so the field names cannot be edited
    // in the view.
    if (index.column() == 1) f |= Qt::ItemIsEditable;
    return f;
}

QVariant MappingModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal) return {};
    return section == 0 ? QStringLiteral("源字段名") : QStringLiteral("对应的Excel字段");
}

PreviewModel::PreviewModel(PreviewTable* table, QObject* parent) : QAbstractTableModel(parent), table_(table) {}

void PreviewModel::reset()
{
    beginResetModel();
    endResetModel();
}

void PreviewModel::removeRowList(QList<int> rows)
{
    // Removing from the highest index down keeps the indices still to come valid. For example, {2,
    // 5, 2} sorts to {5, 2, 2}, unique makes it {5, 2}, then row 5 goes first and row 2 second.
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    for (const int r : rows) {
        if (r < 0 || r >= table_->rowCount()) continue;
        // Each row gets its own begin/end pair, so views move their selection and scroll position
        // along with every single removal.
        beginRemoveRows({}, r, r);
        table_->removeRow(r);
        endRemoveRows();
    }
}

void PreviewModel::setColumn(const QList<int>& rows, int column, const QString& value)
{
    // A bad column ignores the whole call; bad rows are skipped one by one.
    if (column < 0 || column >= table_->columnCount()) return;
    for (const int r : rows) {
        if (r < 0 || r >= table_->rowCount()) continue;
        table_->rows[static_cast<size_t>(r)][column] = value;
        emit dataChanged(index(r, column), index(r, column));
    }
}

int PreviewModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : table_->rowCount();
}

int PreviewModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : table_->columnCount();
}

QVariant PreviewModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid()) return {};
    // Every cell is left-aligned, numbers included, because all values here are still text.
    if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
    return table_->rows[static_cast<size_t>(index.row())].at(index.column());
}

bool PreviewModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole) return false;
    // Stored exactly as typed; trimming and type checks come later, when ImportValues converts the
    // row for writing.
    table_->rows[static_cast<size_t>(index.row())][index.column()] = value.toString();
    emit dataChanged(index, index);
    return true;
}

Qt::ItemFlags PreviewModel::flags(const QModelIndex& index) const
{
    return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
}

QVariant PreviewModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal) {
        if (role == Qt::DisplayRole) return table_->titles.value(section);
        if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::AlignCenter);
        return {};
    }
    if (role != Qt::DisplayRole || section >= table_->rowCount()) return {};
    // sheetRows runs alongside rows, so the header shows the spreadsheet row the data came from,
    // even after rows are removed.
    return table_->sheetRows[static_cast<size_t>(section)];
}
