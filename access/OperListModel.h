#pragma once

#include <QAbstractTableModel>

class RecordSet;

// The operator grid: one column "操作员" (F_Name); disabled operators are drawn in red on
// the button-face colour.
class OperListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit OperListModel(RecordSet* records, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    RecordSet* records_;
};
