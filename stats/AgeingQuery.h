#pragma once

#include "platform/db/SqlBuilder.h"

#include <QDate>
#include <QStringList>

// Receivable (and payable) ageing: the money lines still open (due amount not yet
// received or paid) summed by how long their due date lies behind today, per contract or
// per client (party A of a receivable contract, party B of a payable one). Buckets are
// compared as dates, with today and the bucket edges bound, so the due date's index
// serves and every engine reads the same statement.
//
// A line is open by its amounts: due minus received, when above zero (a line paid in
// part is open for the rest). A line without a due date is not overdue: it counts as not
// yet due. Lines whose contract is gone are left out: nothing says whose money they are.
namespace AgeingQuery {

enum class View { PerContract, PerClient };

// The columns of the buckets, in order, and their titles: not yet due, 1-30, 31-60,
// 61-90 and over 90 days overdue.
QStringList bucketFields();
QStringList bucketTitles();

// The rows: F_HTcode, F_HTname, F_client, F_EmpName, F_count (contracts), F_priceUnit,
// F_OperFlag (direction), the buckets and F_open (their sum). Per contract ordered by
// code; per client one row per client, currency and direction (code, name and
// salesperson empty), ordered by client. conditions narrow the contracts ("c") and
// lines ("s"), each piece starting with "and".
SqlBuilder statement(View view, const SqlBuilder& conditions, const QDate& today);

}  // namespace AgeingQuery
