#pragma once

#include "platform/db/SqlBuilder.h"

#include <QDate>
#include <QString>
#include <optional>

// The list of the audit trail (t_AuditLog), newest first, as its window filters it.
namespace AuditLogQuery {

struct Filter {
    std::optional<QDate> from;   // entries of this day and later
    std::optional<QDate> to;     // entries up to the end of this day
    QString operatorName;        // exactly this operator (without case); empty: all
    QString table;               // entries of this table (t_SKrec); empty: all
    QString text;                // found in the field, the old or the new value, or the key; empty: all
};

// Columns: F_ID, F_time, F_operName, F_station, F_tableName (the table's caption),
// F_table, F_key, F_cltID, F_action, F_field, F_fieldCaption (the column's caption, else
// its name), F_oldValue, F_newValue.
SqlBuilder statement(const Filter& filter);

// The operators who appear in the trail, in name order.
SqlBuilder operators();

}  // namespace AuditLogQuery
