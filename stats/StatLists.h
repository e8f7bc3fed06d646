#pragma once

#include "stats/StatListKind.h"

// The statistics lists of the program, each as data.
namespace StatLists {

const StatListKind& receipts();          // 403 "合同收款明细统计列表"
const StatListKind& contractSummary();   // 404 "合同收款汇总统计列表"
const StatListKind& partySummary();      // 405 "客户合同收款汇总统计列表"
const StatListKind& execution();         // 406 "合同执行情况统计列表"
const StatListKind& reminders();         // 407 "合同提醒统计列表"
const StatListKind& changes();           // 408 "合同变更记录查询统计列表"
const StatListKind& ageing();            // 409 "账龄分析"

// Every list above, for what is done to all of them alike (shipped layouts, tests).
QList<const StatListKind*> all();

// The items of the change list's 变更项目 box: the items the change editors record.
QStringList changeItems();

}  // namespace StatLists
