#pragma once

#include "stats/StatListKind.h"
#include "platform/db/SqlBuilder.h"

#include <QStringList>

// The contract statistics chart: contracts counted and their amounts summed per group.
namespace ChartQuery {

// The groupings in list order: contract type, salesperson, department, state.
enum class Grouping { Type = 0, Salesman, Department, Status };
constexpr int kGroupingCount = 4;

// Captions of the groupings, in list order ("合同类型", "业 务 员", "部    门", "合同状态").
QStringList captions();

// The chart's filters: signing dates, direction (RadioGroup1), archive (RadioGroup2).
const StatListKind& kind();

// F_name (the group value), F_num (contracts), F_totalprice (their amounts) per group of
// the contracts in the operator's scope that pass the filter, ordered by group value.
SqlBuilder statement(Grouping grouping, const StatListFilter& filter);

}  // namespace ChartQuery
