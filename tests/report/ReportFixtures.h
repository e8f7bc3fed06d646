/*
 * Inserts one Contract row for the report tests through the given Database, always with F_SFflag
 * 1, a fixed contract date and the end date 1900-08-14, the date the tests treat as unset.
 */
#pragma once

#include "tests/support/TestSupport.h"

#include "app/grid/DialogRunner.h"
#include "platform/db/Database.h"

#include <QString>
#include <functional>


inline void addContract(Database& db, int cltId, const QString& code, const QString& name, double amount,
                        const QString& begin = QStringLiteral("2024-05-06"), const QString& memo = {})
{
    db.execute(SqlBuilder(QStringLiteral("insert into Contract (F_cltID, F_code, F_name, F_totalPrice, F_date, "
                                         "F_beginDate, F_endDate, F_memo1, F_SFflag) values (?, ?, ?, ?, ?, ?, ?, ?, 1)"),
                          cltId, code, name, amount, "2024-03-01", begin, "1900-08-14", memo));
}
