#pragma once

#include <QList>
#include <QString>

class Database;

// Before a money line is saved: whether it would take the contract's received (paid) or
// invoiced total over the contract amount, or its own received amount over its due
// amount. Only what the save itself raises counts: a line changed in its remarks alone
// asks nothing, even on a contract already over. Figures compare in whole cents, so an
// amount equal to its limit is fine and a cent over is not. A contract without an amount
// and a line without a due amount (a receipt entered on its own line) set no limit.
namespace OverCollection {

// The money line about to be written.
struct Line {
    qint64 id = 0;          // the line changed; 0 for a new one
    int contract = -1;      // the contract it will belong to
    double due = 0;         // F_YSprice
    double received = 0;    // F_SKprice
    double invoiced = 0;    // F_KPprice
};

// A question to ask before saving, and the column whose box the user returns to on "否".
struct Question {
    QString text;
    QString column;
};

// The questions for a line, in the order they are asked; reads the contract and its
// other lines. Throws DbError when they cannot be read.
QList<Question> questions(Database& db, const Line& line);

}  // namespace OverCollection
