#pragma once

#include "platform/db/CellStore.h"
#include "platform/db/SqlBuilder.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <string>
#include <vector>

class Database;

// The query object of every window: opens a statement with bound values, fetches all
// rows at once (exact count, local re-sorting), and keeps a current row with BOF/EOF
// marks. Values are held compactly (CellStore) so that a million lines fit and open
// quickly; QString/QVariant are made only for the cells that are read.
class RecordSet : public QObject {
    Q_OBJECT
public:
    enum class FieldKind { Unknown, Integer, Float, Text, Date, DateTime, Blob };

    // How rows are read: through the engine's own client interface where there is one
    // (SQLite, PostgreSQL), or always through Qt's driver (kept for SQL Server; tests
    // compare the two).
    enum class Reader { Native, Generic };

    explicit RecordSet(Database* db = nullptr, QObject* parent = nullptr);
    ~RecordSet() override;

    void setReader(Reader reader) { reader_ = reader; }
    // The reader the last open actually used.
    Reader usedReader() const { return usedReader_; }

    void setDatabase(Database* db) { db_ = db; }

    // Watches long reads: called about every 5 000 rows with the rows read so far. It may
    // let the program breathe (a progress window); false abandons the read: open throws
    // FetchAbandoned and the set is left closed. An empty monitor watches nothing.
    using FetchMonitor = std::function<bool(int rows)>;
    void setFetchMonitor(FetchMonitor monitor) { monitor_ = std::move(monitor); }
    Database* database() const { return db_; }

    // Runs the statement and fetches every row; throws DbError (also when called while
    // this set is still reading). The current row is the first one; a stored sort is not
    // kept.
    void open(const SqlBuilder& statement);
    // Runs the same statement again, keeps the sort and, where it still exists, the
    // current record (by F_ID).
    void requery();
    void close();
    bool isOpen() const { return open_; }
    const SqlBuilder& statement() const { return statement_; }

    int rowCount() const { return static_cast<int>(order_.size()); }
    int recordCount() const { return rowCount(); }
    int columnCount() const { return static_cast<int>(fields_.size()); }
    QString fieldName(int column) const { return fields_.at(column).name; }
    QStringList fieldNames() const;
    FieldKind fieldKind(int column) const { return fields_.at(column).kind; }
    int fieldIndex(const QString& name) const;   // without case; -1 when absent

    // Cells by row in the current order.
    QVariant value(int row, int column) const;
    QString text(int row, int column) const;     // dates as stored text, null as ""
    bool isNull(int row, int column) const;
    double number(int row, int column) const;

    // The current row: -1 only when there is no row.
    int currentRow() const { return current_; }
    void setCurrentRow(int row);
    bool bof() const { return bof_; }
    bool eof() const { return eof_; }
    bool isEmpty() const { return order_.empty(); }
    void first();
    void prior();
    void next();
    void last();

    QVariant field(const QString& name) const;
    QString fieldText(const QString& name) const;
    int fieldInt(const QString& name) const { return field(name).toInt(); }
    double fieldFloat(const QString& name) const { return field(name).toDouble(); }

    // Moves to the first row whose field equals value (text compared without case);
    // the current row is left unchanged when none does.
    bool locate(const QString& field, const QVariant& value);

    // Orders rows locally by a sort text such as "f_code DESC,f_name ASC," (direction
    // optional, ASC by default); an empty text restores the fetch order.
    void sort(const QString& spec);
    const QString& sortSpec() const { return sortSpec_; }

    // Edit the current row and write the changed fields back with one update by F_ID.
    void setUpdateTable(const QString& table) { updateTable_ = table; }
    QString updateTable() const;
    void edit();
    void setField(const QString& name, const QVariant& value);
    void post();     // throws DbError; nothing is kept of the edit on failure
    void cancel();
    bool isEditing() const { return editing_; }

signals:
    void aboutToReset();
    void didReset();          // rows, order or columns changed as a whole
    void rowChanged(int row); // one row's values changed in place
    void afterScroll();       // the current row changed

private:
    struct Field {
        QString name;
        FieldKind kind = FieldKind::Unknown;
    };

    void fetch();
    // Every few thousand rows: asks the monitor whether to go on.
    void watch(size_t cells);
    void fetchSqlite();
    // False when the statement holds a type only Qt's driver reads; nothing is kept then.
    bool fetchPostgres();
    void fetchGeneric();
    // Names the columns and starts an empty store for them.
    void setFields(std::vector<Field> fields);
    size_t cellAt(int row, int column) const
    {
        return static_cast<size_t>(order_.at(row)) * fields_.size() + static_cast<size_t>(column);
    }
    QVariant toVariant(size_t cell) const;
    void applySort();
    void moveTo(int row);

    Database* db_ = nullptr;
    SqlBuilder statement_;
    bool open_ = false;
    std::vector<Field> fields_;
    QHash<QString, int> fieldIndex_;
    CellStore store_;                // storage rows, row-major
    std::vector<int> order_;         // visible row -> storage row
    int current_ = -1;
    bool bof_ = true;
    bool eof_ = true;
    QString sortSpec_;
    QString updateTable_;
    bool editing_ = false;
    QVariantMap pending_;
    FetchMonitor monitor_;
    bool fetching_ = false;
    Reader reader_ = Reader::Native;
    Reader usedReader_ = Reader::Generic;
};
