#pragma once

#include <QList>
#include <QString>

class Database;

// Brings a database installed by an earlier release up to what this program expects, at
// start-up. Every step looks before it writes: it runs at each start and does nothing
// once done.
namespace DatabaseUpgrade {

// A right the installer ships (Limits) that older databases lack.
struct AddedRight {
    QString name;   // Limits.F_name, as the rights list shows it
    QString code;   // Limits.F_code, the command's code
};

// The rights added since the first release, in the installer's order.
QList<AddedRight> addedRights();

// Adds whatever is missing: the rights in one transaction, then the indexes. Throws
// DbError.
void run(Database& db);

}  // namespace DatabaseUpgrade
