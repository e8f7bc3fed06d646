#pragma once

#include "stats/StatListKind.h"
#include "platform/db/SqlBuilder.h"

// The statements of the statistics lists, built from a list's description and its
// filters. Every typed, picked or stored value is bound; typed wildcards match only
// themselves.
namespace StatListQuery {

// The pieces that narrow a list after its where clause, each starting with "and": the
// data scope of the operator now logged in (DataScope, OperName, DeptList), the dates,
// the text boxes, the radio groups.
SqlBuilder conditions(const StatListKind& kind, const StatListFilter& filter);

// The whole statement of a list: the base, its where clause, the conditions, the order.
// The receipt summaries compute their rows in the statement (ReceiptSummary).
SqlBuilder listStatement(const StatListKind& kind, const StatListFilter& filter);

// The date line of the change list's reports: "日    期：自 " + start + " 至 " + end, this
// year's first and last day, or each ticked picker; an open start reads "启用系统", an
// open end "当前日期".
QString periodTitle(const StatListFilter& filter);

}  // namespace StatListQuery
