#include "app/DatabaseUpgrade.h"

#include "platform/db/Database.h"
#include "platform/db/Schema.h"

namespace DatabaseUpgrade {

QList<AddedRight> addedRights()
{
    return {{QStringLiteral("统计-账龄分析"), QStringLiteral("409")}};
}

void run(Database& db)
{
    Transaction transaction(db);
    for (const AddedRight& right : addedRights()) {
        // Looked for and added in one statement: a database that has the right (from the
        // installer or an earlier start) is left as it is.
        db.execute(SqlBuilder(QStringLiteral("insert into Limits (F_name, F_code, F_flag) select ?, ?, 1 "
                                             "where not exists (select 1 from Limits where F_code = ?)"),
                              right.name, right.code, right.code));
    }
    transaction.commit();
    // Indexes last: a login that may not create them still gets its rights.
    Schema::addMissingIndexes(db);
}

}  // namespace DatabaseUpgrade
