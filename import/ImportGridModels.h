#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <vector>

struct SheetData;
struct MappingRow;
struct PreviewTable;

// The wizard's three grids over data the wizard owns; reset() after the data is replaced.

// A sheet's rows, read-only, its headings as titles and its row numbers down the side.
class SheetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit SheetModel(const SheetData* sheet, QObject* parent = nullptr);
    void reset();
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    const SheetData* sheet_;
};

// The mapping: "源字段名" read-only, "对应的Excel字段" editable.
class MappingModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit MappingModel(std::vector<MappingRow>* rows, QObject* parent = nullptr);
    void reset();
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::vector<MappingRow>* rows_;
};

// The rows to import, every cell editable, the sheet's row numbers down the side.
class PreviewModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit PreviewModel(PreviewTable* table, QObject* parent = nullptr);
    void reset();
    // Removes the rows (any order, duplicates ignored).
    void removeRowList(QList<int> rows);
    // Sets one column of the rows to a value.
    void setColumn(const QList<int>& rows, int column, const QString& value);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    PreviewTable* table_;
};
