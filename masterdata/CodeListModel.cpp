/*
 * Holds the names stored in t_code for one F_type key as a one-column table model, with every edit
 * kept in memory until save. rows_ holds the working list, loaded_ the last loaded copy for
 * discard, and removed_ the ids of deleted stored rows. save deletes, updates and inserts in one
 * transaction, then reloads, which clears all pending state.
 */
#include "masterdata/CodeListModel.h"

#include "platform/db/Database.h"
#include "platform/db/TextWidths.h"

CodeListModel::CodeListModel(QObject* parent) : QAbstractTableModel(parent) {}

void CodeListModel::load(Database& db, const QString& key)
{
    std::vector<Entry> rows;
    // Rows come back ordered by F_ID, so entries keep their insertion order.
    QSqlQuery q = db.exec(SqlBuilder(QStringLiteral("Select F_ID, F_name From t_code where F_type = ? order by F_ID"), key));
    while (q.next()) rows.push_back({q.value(0).toLongLong(), q.value(1).toString(), false});
    beginResetModel();
    key_ = key;
    // Both copies get the same rows, so discard() can return to exactly what was loaded.
    rows_ = rows;
    loaded_ = std::move(rows);
    removed_.clear();
    endResetModel();
}

void CodeListModel::setTitle(const QString& title)
{
    title_ = title;
    emit headerDataChanged(Qt::Horizontal, 0, 0);
}

int CodeListModel::appendRow()
{
    const int row = static_cast<int>(rows_.size());
    beginInsertRows({}, row, row);
    // A new row has id 0 and starts marked changed, so save inserts it even if it is left blank.
    rows_.push_back({0, QString(), true});
    endInsertRows();
    return row;
}

void CodeListModel::removeEntry(int row)
{
    if (row < 0 || row >= rowCount()) return;
    beginRemoveRows({}, row, row);
    // Only stored rows, those with an id above 0, need a delete. An unsaved new row is simply
    // dropped.
    if (rows_[row].id > 0) removed_.push_back(rows_[row].id);
    rows_.erase(rows_.begin() + row);
    endRemoveRows();
}

bool CodeListModel::hasChanges() const
{
    if (!removed_.empty()) return true;
    for (const Entry& e : rows_)
        if (e.changed) return true;
    return false;
}

void CodeListModel::save(Database& db)
{
    {
        Transaction t(db);
        for (qint64 id : removed_) db.execute(SqlBuilder(QStringLiteral("delete from t_code where F_ID = ?"), id));
        for (const Entry& e : rows_) {
            if (!e.changed) continue;
            // Throws on an over-wide name before its statement runs. Since commit is never
            // reached, none of the deletes or writes in this pass are kept.
            TextWidths::check(QStringLiteral("t_code"), QStringLiteral("F_name"), e.name);
            if (e.id > 0)
                db.execute(SqlBuilder(QStringLiteral("update t_code set F_type = ?, F_name = ? where F_ID = ?"), key_, e.name,
                                      e.id));
            else
                db.execute(SqlBuilder(QStringLiteral("insert into t_code (F_type, F_name) values (?, ?)"), key_, e.name));
        }
        t.commit();
    }
    // Reloading gives inserted rows their new ids and clears every changed flag.
    load(db, key_);
}

void CodeListModel::discard()
{
    beginResetModel();
    // Unsaved new rows vanish and removed rows come back, because loaded_ never takes edits.
    rows_ = loaded_;
    removed_.clear();
    endResetModel();
}

int CodeListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int CodeListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 1;
}

QVariant CodeListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() != 0) return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole) return rows_[index.row()].name;
    return {};
}

bool CodeListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // Edits are refused unless flags() reports the item editable, which depends on editable_.
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable)) return false;
    Entry& e = rows_[index.row()];
    const QString text = value.toString();
    // Text equal to the current name returns true without marking the row changed, so hasChanges()
    // stays false.
    if (text == e.name) return true;
    e.name = text;
    e.changed = true;
    emit dataChanged(index, index);
    return true;
}

Qt::ItemFlags CodeListModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && editable_) f |= Qt::ItemIsEditable;
    return f;
}

QVariant CodeListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && section == 0 &&
        (role == Qt::DisplayRole || role == Qt::AccessibleTextRole))
        return title_;
    if (orientation == Qt::Horizontal && role == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
    return QAbstractTableModel::headerData(section, orientation, role);
}
