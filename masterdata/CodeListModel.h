#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <vector>

class Database;

// One code list (the t_code rows of one key) with the edits of the code list window
// held in memory until they are sent together. Appended rows, changed texts and removed
// rows are kept apart so that a save writes exactly those, in one transaction, and a
// cancel brings back what was loaded.
class CodeListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit CodeListModel(QObject* parent = nullptr);

    // Loads the entries of a key in entry order and forgets every pending edit.
    // Throws DbError.
    void load(Database& db, const QString& key);
    const QString& key() const { return key_; }

    void setTitle(const QString& title);
    const QString& title() const { return title_; }
    // Whether the texts can be changed in the view.
    void setEditable(bool editable) { editable_ = editable; }
    bool isEditable() const { return editable_; }

    QString name(int row) const { return rows_.at(row).name; }
    qint64 id(int row) const { return rows_.at(row).id; }
    int appendRow();            // an empty entry at the end; its row
    void removeEntry(int row);  // removed from the list; from the database on the next save
    bool hasChanges() const;

    // Sends the pending edits in one transaction (every row written carries the current
    // key) and reloads the list. On failure nothing is written, the edits stay pending
    // and DbError is thrown.
    void save(Database& db);
    // Forgets the pending edits: the list is again as loaded.
    void discard();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    struct Entry {
        qint64 id = 0;        // 0 for an appended entry
        QString name;
        bool changed = false;
    };

    QString key_;
    QString title_;
    bool editable_ = false;
    std::vector<Entry> rows_;
    std::vector<Entry> loaded_;
    std::vector<qint64> removed_;
};
