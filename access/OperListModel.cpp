/*
 * Shows a RecordSet of operators as a one-column Qt table, reading each value from the record set
 * when asked instead of copying it. The constructor turns the record set's reset and row-change
 * signals into the model's reset and dataChanged notifications, so views refresh when the query
 * reopens or a row changes. A nonzero F_Flag marks a row as disabled.
 */
#include "access/OperListModel.h"

#include "platform/db/RecordSet.h"

#include <QApplication>
#include <QColor>
#include <QPalette>

OperListModel::OperListModel(RecordSet* records, QObject* parent) : QAbstractTableModel(parent), records_(records)
{
    connect(records_, &RecordSet::aboutToReset, this, [this] { beginResetModel(); });
    connect(records_, &RecordSet::didReset, this, [this] { endResetModel(); });
    connect(records_, &RecordSet::rowChanged, this, [this](int row) { emit dataChanged(index(row, 0), index(row, 0)); });
}

int OperListModel::rowCount(const QModelIndex& parent) const
{
    // A closed record set reports zero rows, so views stay empty instead of reading a query that
    // is not open.
    return parent.isValid() || !records_->isOpen() ? 0 : records_->rowCount();
}

int OperListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 1;
}

QVariant OperListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount()) return {};
    // Field positions are looked up on every call. A missing column gives -1, which yields an
    // empty name or treats the row as enabled.
    const int name = records_->fieldIndex(QStringLiteral("F_Name"));
    const int flag = records_->fieldIndex(QStringLiteral("F_Flag"));
    // Any nonzero F_Flag counts as disabled; a null value converts to 0, which means enabled.
    const bool disabled = flag >= 0 && records_->value(index.row(), flag).toInt() != 0;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return name >= 0 ? records_->text(index.row(), name) : QString();
    case Qt::ForegroundRole:
        if (disabled) return QColor(Qt::red);
        break;
    case Qt::BackgroundRole:
        if (disabled) return QApplication::palette().color(QPalette::Button);
        break;
    default:
        break;
    }
    return {};
}

QVariant OperListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && section == 0 && role == Qt::DisplayRole) return QStringLiteral("操作员");
    return QAbstractTableModel::headerData(section, orientation, role);
}
