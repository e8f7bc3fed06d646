/*
 * Rebuilds the receipt summary in the shared table `tempSKrec` with statements that must run in
 * order, and supplies the statement that lists the result. `rebuild` empties the table and inserts
 * working rows with `F_Flag` 0. It adds summary rows with `F_Flag` 1 grouped from them, deletes
 * the working rows and fills the outstanding columns. `listStatement` reads what the last
 * `rebuild` left in that table.
 */
#include "tests/stats/ScratchSummary.h"

#include "platform/db/Database.h"

namespace ScratchSummary {

void rebuild(Database& db, StatSummary by, const SqlBuilder& conditions)
{
    // Every kind except `PerParties` groups per contract and keeps the department column;
    // `PerParties` drops it.
    const bool perContract = by != StatSummary::PerParties;
    const QString dept = perContract ? QStringLiteral("F_dept,") : QString();
    const QString cDept = perContract ? QStringLiteral("c.F_dept,") : QString();
    const QString columns = QStringLiteral("insert into tempSKrec(F_HTcode,F_HTname,F_EmpName,") + dept +
                            QStringLiteral("F_client1,F_client2, F_totalPrice,F_priceUnit,F_SKprice,F_wSKprice,"
                                           "F_KPprice,F_wKPprice,F_Flag, F_OperFlag)");

    db.execute(QStringLiteral("delete from tempSKrec"));
    // Receipt lines are left-joined to their contracts and carry a zero total. The contract rows
    // inserted next carry zero amounts, so summing the two gives both figures.
    SqlBuilder lines(columns + QStringLiteral(" select c.F_code,c.F_name,c.F_empName,") + cDept +
                     QStringLiteral("c.F_client1,c.F_client2,0,c.F_priceUnit, SK.F_SKprice,0,SK.F_KPprice,0,0,"
                                    "c.F_SFflag from t_SKrec as SK Left join contract as c on SK.F_cltID = "
                                    "c.F_cltID Where (1=1) "));
    lines.add(conditions);
    db.execute(lines);
    SqlBuilder contracts(columns + QStringLiteral(" select c.F_code,c.F_name,c.F_empName,") + cDept +
                         QStringLiteral("c.F_client1,c.F_client2,c.F_totalPrice, c.F_priceUnit,0,0,0,0,0,c.F_SFflag "
                                        "from contract as c Where (1=1) "));
    contracts.add(conditions);
    db.execute(contracts);
    // Summary rows get `F_Flag` 1 so the following delete keeps them. Per-party rows leave code,
    // name and employee empty.
    if (perContract)
        db.execute(columns + QStringLiteral(
            "select F_HTcode,F_HTname,F_EmpName,F_dept,F_client1,F_client2, sum(F_totalPrice) as F_totalPrice,"
            "F_priceUnit,sum(F_SKprice) as F_SKprice, 0,sum(F_KPprice) as F_KPprice,0,1,F_OperFlag from tempSKrec "
            "group by F_HTcode,F_HTname,F_EmpName,F_dept,F_client1,F_client2,F_priceUnit,F_OperFlag"));
    else
        db.execute(columns + QStringLiteral(
            "select '','','',F_client1,F_client2, sum(F_totalPrice) as F_totalPrice,F_priceUnit,"
            "sum(F_SKprice) as F_SKprice, 0,sum(F_KPprice) as F_KPprice,0,1,F_OperFlag from tempSKrec "
            "group by F_client1,F_client2,F_priceUnit,F_OperFlag"));
    db.execute(QStringLiteral("delete from tempSKrec where F_flag = 0 "));
    // Example: contract S-01 totals 10000 with received 3000 and 2000 and invoiced 4000 and 0. It
    // ends with `F_SKprice` 5000 and `F_wSKprice` 5000, `F_KPprice` 4000 and `F_wKPprice` 6000.
    db.execute(QStringLiteral("update tempSKrec set F_wSKprice = F_totalPrice - F_SKprice, "
                              "F_wKPprice = F_totalPrice - F_KPprice "));
}

SqlBuilder listStatement()
{
    return SqlBuilder(QStringLiteral("select * from tempSKrec Order By F_HTcode"));
}

}  // namespace ScratchSummary
