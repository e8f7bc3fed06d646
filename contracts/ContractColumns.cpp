/*
 * Builds the grid columns of a contract list, each with its field name, caption and width, then
 * sets number formats on two of them by position.
 */
#include "contracts/ContractColumns.h"

QList<GridColumn> ContractDesignColumns()
{
    QList<GridColumn> c = {
        {"F_code", "合同编号", 140},       {"F_name", "合同名称", 200},      {"F_type", "合同类型", 140},
        {"F_empname", "业务员", 70},       {"F_date", "签订日期", 90},       {"F_totalPrice", "合同金额", 130},
        {"F_priceunit", "币种", 60},       {"F_dept", "部门", 90},           {"F_beginDate", "合同开始日期", 100},
        {"F_endDate", "合同截止日期", 100}, {"F_status", "合同状态", 80},     {"F_memo1", "合同主要内容", 200},
        {"F_memo2", "合同异常描述", 160},   {"F_client1", "甲方单位", 180},   {"F_FZR1", "负责人", 70},
        {"F_client2", "乙方单位", 180},    {"F_FZR2", "负责人", 70},         {"F_GDflag", "归档", 50},
    };
    // Positions follow the list above: 5 is F_totalPrice and 17 is F_GDflag. Adding or moving a
    // column means these indices must move too.
    c[5].displayFormat = QStringLiteral(",0.00");
    // An archived contract is ticked; the others stay blank instead of showing 0.
    c[17].displayFormat = QStringLiteral("\"√\";\"√\";\"\"");
    return c;
}
