/*
 * Reads, from the cfg_import table, which sheet headings feed which columns of the contract or
 * client table. targetTable() limits imports to those two tables. load() turns the enabled
 * configuration rows into MappingRows checked against the schema, and anyMapped() tells whether
 * any heading was chosen.
 */
#include "import/ImportMapping.h"

#include "platform/db/Database.h"
#include "platform/db/Schema.h"

#include <QSqlQuery>
#include <algorithm>

namespace ImportMapping {

const Schema::Table* targetTable(const QString& table)
{
    // Names are compared without case, so "Contract" and "CLIENT" pass; any other table yields
    // nullptr before the schema is asked.
    if (table.compare(QLatin1String("contract"), Qt::CaseInsensitive) != 0
        && table.compare(QLatin1String("client"), Qt::CaseInsensitive) != 0)
        return nullptr;
    return Schema::table(table);
}

std::vector<MappingRow> load(Database& db, const QString& table)
{
    std::vector<MappingRow> rows;
    const Schema::Table* target = targetTable(table);
    if (!target) return rows;
    QSqlQuery q = db.exec(SqlBuilder(
        QStringLiteral("select S_Field, F_FieldName, F_Field from cfg_import where (F_tablename = ?) and (F_iFlag = 1)"),
        table));
    while (q.next()) {
        const Schema::Column* column = target->column(q.value(0).toString().trimmed());
        // Rows naming an unknown column or an Id column are dropped without an error.
        if (!column || column->type == Schema::ColType::Id) continue;
        // A column named twice would be written twice by one insert.
        if (std::any_of(rows.begin(), rows.end(), [&](const MappingRow& m) { return m.field == column->name; })) continue;
        // The schema's spelling of the column name is stored, not the database text, so later SQL
        // only ever uses schema identifiers.
        rows.push_back({column->name, q.value(1).toString(), q.value(2).toString().trimmed()});
    }
    return rows;
}

bool anyMapped(const std::vector<MappingRow>& mapping)
{
    for (const MappingRow& m : mapping)
        if (!m.heading.isEmpty()) return true;
    return false;
}

}  // namespace ImportMapping
