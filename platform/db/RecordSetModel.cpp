/*
 * Presents a RecordSet as a flat Qt table. The constructor turns the record set's reset and row
 * signals into the model's own notifications. data() renders each cell by its field kind, showing
 * unset dates and blobs as empty. Rows and columns come straight from the record set, and a valid
 * parent has no children.
 */
#include "platform/db/RecordSetModel.h"

#include "platform/db/DateText.h"
#include "platform/db/RecordSet.h"

RecordSetModel::RecordSetModel(RecordSet* records, QObject* parent)
    : QAbstractTableModel(parent), records_(records)
{
    // The reset brackets the record set's change, so views drop their indexes before it and read
    // everything again after it.
    connect(records_, &RecordSet::aboutToReset, this, [this] { beginResetModel(); });
    connect(records_, &RecordSet::didReset, this, [this] { endResetModel(); });
    connect(records_, &RecordSet::rowChanged, this, [this](int row) {
        // A changed row repaints all of its cells: row 3 of a five-column set spans (3,0) to
        // (3,4).
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    });
}

int RecordSetModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : records_->rowCount();
}

int RecordSetModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : records_->columnCount();
}

QVariant RecordSetModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) return {};
    using K = RecordSet::FieldKind;
    const K kind = records_->fieldKind(index.column());
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        if (kind == K::Date || kind == K::DateTime) {
            const QString t = records_->text(index.row(), index.column());
            // A Date keeps only its first ten characters, so text of the form "yyyy-MM-dd
            // hh:mm:ss" shows as "yyyy-MM-dd".
            return DateText::isUnset(t) ? QString() : (kind == K::Date ? t.left(10) : t);
        }
        if (kind == K::Blob) return {};
        return records_->value(index.row(), index.column());
    }
    if (role == Qt::TextAlignmentRole) {
        if (kind == K::Integer || kind == K::Float) return int(Qt::AlignRight | Qt::AlignVCenter);
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    }
    return {};
}

QVariant RecordSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Horizontal && section < columnCount()) return records_->fieldName(section);
    // Row headers count from 1, so section 0 shows 1.
    if (orientation == Qt::Vertical) return section + 1;
    return {};
}
