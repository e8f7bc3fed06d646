#pragma once

#include <QDate>
#include <QString>
#include <array>

class Database;

// The writing of one contract (table Contract) and the look-ups its editor makes.
//
// Several workstations add contracts at once. The save locks the table against other
// writers for its transaction; inside it the number is checked and, with automatic
// numbering, a number another workstation stored since the editor showed it is replaced
// by the next one, and a contract key (F_cltID) is taken from the current maximum. So two
// saves never take the same number or key. With manual numbering a number already stored
// is refused and nothing is written. Non-empty numbers are also unique in the database.
namespace ContractStore {

struct Fields {
    QString code, name, type, empName;
    QString date, editDate;              // "yyyy-MM-dd"
    double totalPrice = 0;
    QString beginDate, endDate;          // "yyyy-MM-dd", or the unset date
    QString status, memo1, filePath, memo2;
    bool gdFlag = false;
    QString gdPath, client1, client2, fzr1, fzr2;
    int sfFlag = 1;                      // 1 receivable, -1 payable
    QString priceUnit, dept;
    std::array<QString, 5> zf;
    std::array<double, 3> sz{};
    std::array<QString, 3> rq;           // "yyyy-MM-dd", or the unset date
};

// The key a new contract would take now: the highest key + 1 (1 on an empty table).
int nextKey(Database& db);
// F_ID of a contract other than `except` that holds the number, or the name; 0 for none.
qint64 codeHolder(Database& db, const QString& code, qint64 except);
qint64 nameHolder(Database& db, const QString& name, qint64 except);

struct SaveResult {
    bool saved = false;   // false: the number is another contract's (manual numbering), or gone
    bool gone = false;    // the contract to update is no longer in the database
    qint64 id = 0;        // F_ID of the row written
    int key = 0;          // the key written
    QString code;         // the number written
};

// Writes one contract in its own transaction: an update of row `id` when id > 0, else an
// insert. `key` is the key the editor prepared; a new contract whose key is taken (or
// not positive) gets the next free one, a changed contract without a positive key takes
// its own F_ID unless another contract uses that as its key. F_SHemp and F_OperName are
// never written, so an approved contract stays approved. Throws DbError (FieldTooLong for
// a text longer than its column, before anything is written), and CodeSeriesError when a
// new number is needed and cannot be made.
SaveResult save(Database& db, Fields fields, qint64 id, int key, bool autoNumbering,
                const QDate& today = QDate::currentDate());

}  // namespace ContractStore
