#pragma once

#include <QString>
#include <vector>

class Database;
namespace Schema { struct Table; }

// One importable column of a target table (a cfg_import row offered in the wizard).
struct MappingRow {
    QString field;       // S_Field: the target column
    QString fieldName;   // F_FieldName: its display name, "源字段名"
    QString heading;     // F_Field: the sheet heading mapped to it; empty = not imported
};

namespace ImportMapping {

// The schema table an import action names ("contract", "client"); nullptr for another name.
const Schema::Table* targetTable(const QString& table);

// The rows of cfg_import for a target table with F_iFlag = 1, in table order. Rows that
// name no writable column of the table are left out: a column name from the database
// becomes part of the insert statement, so only the schema's own names may. Throws DbError.
std::vector<MappingRow> load(Database& db, const QString& table);

// Whether any row names a heading.
bool anyMapped(const std::vector<MappingRow>& mapping);

}  // namespace ImportMapping
