#include "stats/ReceiptSummary.h"

namespace ReceiptSummary {

SqlBuilder statement(StatSummary by, const SqlBuilder& conditions)
{
    const bool perContract = by != StatSummary::PerParties;
    const QString contractColumns =
        perContract ? QStringLiteral("c.F_code as F_HTcode,c.F_name as F_HTname,c.F_empName as F_EmpName,"
                                     "c.F_dept as F_dept,")
                    : QString();
    const QString keys = perContract
                             ? QStringLiteral("F_HTcode,F_HTname,F_EmpName,F_dept,F_client1,F_client2,F_priceUnit,F_OperFlag")
                             : QStringLiteral("F_client1,F_client2,F_priceUnit,F_OperFlag");
    const QString head = perContract ? QStringLiteral("select F_HTcode,F_HTname,F_EmpName,F_dept,")
                                     : QStringLiteral("select '' as F_HTcode,'' as F_HTname,'' as F_EmpName,"
                                                      "null as F_dept,");

    // Each contract gives its amount once; the receipt lines are summed per contract key
    // before they meet the contracts, so a contract's row is the sum of two rows however
    // many lines it has. A line whose contract is gone meets the conditions with every
    // contract column null, as it would in a left join line by line.
    SqlBuilder q(head + QStringLiteral(
        "F_client1,F_client2,sum(F_totalPrice) as F_totalPrice,sum(F_SKprice) as F_SKprice,"
        "sum(F_totalPrice) - sum(F_SKprice) as F_wSKprice,sum(F_KPprice) as F_KPprice,"
        "sum(F_totalPrice) - sum(F_KPprice) as F_wKPprice,F_priceUnit,1 as F_flag,F_OperFlag from (select ") +
        contractColumns + QStringLiteral(
        "c.F_client1 as F_client1,c.F_client2 as F_client2,c.F_totalPrice as F_totalPrice,0.0 as F_SKprice,"
        "0.0 as F_KPprice,c.F_priceUnit as F_priceUnit,c.F_SFflag as F_OperFlag from Contract as c where (1=1) "));
    q.add(conditions);
    q.add(QStringLiteral("union all select ") + contractColumns + QStringLiteral(
        "c.F_client1,c.F_client2,0.0,sk.F_SKprice,sk.F_KPprice,c.F_priceUnit,c.F_SFflag from (select F_cltID,"
        "sum(F_SKprice) as F_SKprice,sum(F_KPprice) as F_KPprice from t_SKrec group by F_cltID) as sk "
        "left join Contract as c on sk.F_cltID = c.F_cltID where (1=1) "));
    q.add(conditions);
    q.add(QStringLiteral(") as r group by ") + keys + QStringLiteral(" order by ") + keys);
    return q;
}

}  // namespace ReceiptSummary
