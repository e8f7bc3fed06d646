#pragma once

#include "platform/db/SqlBuilder.h"

#include <QString>

class Database;

// The client archive (table Client): the statements of the archive list and of the
// client picker, and the writing of one client.
namespace ClientStore {

// What the search box of the archive looks in ("单位编号", "单位名称", "联 系 人",
// "单位地址" in the search field list); None appends no condition.
enum class SearchField { None = -1, Code = 0, Name = 1, LinkMan = 2, Address = 3 };

// A category filter for the path of a tree node: the category itself and everything
// below it, whole path segments only (a category 工程 does not take in 工程队). An empty
// path (the root) filters nothing.
SqlBuilder categoryFilter(const QString& path);

// The archive list: numbers begin with the text, the other fields contain it; clients
// out of use only when asked for; ordered by number.
SqlBuilder archiveList(SearchField field, const QString& text, const QString& categoryPath, bool includeStopped);
// The picker list: clients in use whose number begins with code and whose name and
// address contain the texts given (empty texts filter nothing).
SqlBuilder pickList(const QString& code, const QString& name, const QString& address, const QString& categoryPath);

struct Fields {
    QString code, name, type, linkMan, phone, handPhone, fax, address, postcode, bank, account, rateCode, homePage,
        email, enrol, mem;
    bool useFlag = false;   // out of use
};

// The new row's key. Throws DbError (FieldTooLong for a text longer than its column).
qint64 insert(Database& db, const Fields& f);
void update(Database& db, qint64 id, const Fields& f);

struct SaveResult {
    bool saved = false;   // false: the number is another client's (manual numbering)
    qint64 id = 0;        // F_ID of the row written
    QString code;         // the number written
};

// Writes one client in its own transaction, an update of row `id` when id > 0, else an
// insert, with the table locked against other writers of clients. A number that another
// client holds (stored by another workstation since the editor showed it) is replaced by
// the next automatic number, taken under the lock, or refused with manual numbering.
// Throws DbError, and CodeSeriesError when the next number cannot be made.
SaveResult save(Database& db, Fields fields, qint64 id, bool autoNumbering);

}  // namespace ClientStore
