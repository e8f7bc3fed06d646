#pragma once

#include <QAbstractTableModel>

class RecordSet;

// Shows a RecordSet in a view: one column per field, unset dates empty.
class RecordSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit RecordSetModel(RecordSet* records, QObject* parent = nullptr);

    RecordSet* records() const { return records_; }
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    RecordSet* records_;
};
