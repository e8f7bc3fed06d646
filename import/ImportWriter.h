#pragma once

#include "import/ImportPreview.h"

#include <QString>

class Database;

// Writes the preview's rows into the target table, all or nothing.
//
// Every value is checked first (ImportValues), and so are the numbers of contracts and
// clients: a non-empty number may not repeat inside the rows nor exist in the database.
// Rows whose number and name are both empty are not written. Imported contracts without a
// contract key get fresh ones, as a new contract does (highest key + 1), taken while the
// table is locked against other workstations. One transaction holds the checks against
// the database and every insert: a failure or a cancel leaves the table as it was.
namespace ImportWriter {

struct Problem {
    int row = -1;       // preview row; -1: no problem
    int column = -1;    // preview column
    QString message;    // for the user, naming the sheet row and heading
};

struct Result {
    enum Status { Written, Refused, Cancelled };
    Status status = Written;
    int written = 0;    // rows inserted
    int skipped = 0;    // rows without number and name
    Problem problem;    // why the rows were refused
};

// Throws DbError when the database fails; nothing is written then.
Result write(Database& db, const QString& table, const PreviewTable& rows, const ReadProgress& progress = {});

}  // namespace ImportWriter
