#pragma once

#include "stats/StatListKind.h"
#include "platform/db/SqlBuilder.h"

// The receipt summaries: for the contracts that pass a filter, the contract amount, the
// money received (paid) and invoiced, and what is still outstanding, one row per
// contract or per pair of parties. One statement computes them; nothing is written, so
// workstations summarising at the same time never see each other's rows.
namespace ReceiptSummary {

// The rows with the columns of the summary table (F_HTcode, F_HTname, F_EmpName,
// F_dept, F_client1, F_client2, F_totalPrice, F_SKprice, F_wSKprice, F_KPprice,
// F_wKPprice, F_priceUnit, F_flag, F_OperFlag). conditions narrow the contracts, with
// the contract aliased "c"; receipt lines whose contract is gone meet them as a
// contract with every column null.
//
// Per contract: contracts alike in code, name, salesperson, department, parties,
// currency and direction form one row, ordered by code. Per pair of parties: one row
// per party A, party B, currency and direction, code, name and salesperson empty.
SqlBuilder statement(StatSummary by, const SqlBuilder& conditions);

}  // namespace ReceiptSummary
