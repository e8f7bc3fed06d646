/*
 * Fills the contract, receipt, execution, reminder and change tables with fixed rows through
 * bound-parameter inserts. `addContract` and `addReceipt` insert one row each. `seedLists` builds
 * a mixed set for the lists, and `seedSummaries` a set of contracts and receipt lines with nulls,
 * duplicates and orphans.
 */
#include "tests/stats/StatFixtures.h"

#include "platform/db/DateText.h"

namespace StatFixtures {

namespace {

// Prefixes the current test year: with `kYear` 2025, "01-15" becomes "2025-01-15".
QString thisYear(const char* monthDay)
{
    return QString::number(kYear) + QLatin1Char('-') + QLatin1String(monthDay);
}

}  // namespace

// The total is a `QVariant` so a contract can be stored without an amount. Every contract gets the
// same two `F_FZR` names.
void addContract(Database& db, int cltId, const QString& code, const QString& name, const QString& type,
                 const QString& emp, const QString& dept, const QString& status, const QString& client1,
                 const QString& client2, int direction, int archived, const QString& date, const QVariant& total,
                 const QString& unit)
{
    db.execute(SqlBuilder(QStringLiteral("insert into Contract (F_cltID,F_code,F_name,F_type,F_empName,F_dept,F_status,"
                                         "F_client1,F_client2,F_SFflag,F_GDflag,F_date,F_totalPrice,F_priceUnit,"
                                         "F_FZR1,F_FZR2) values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
                          cltId, code, name, type, emp, dept, status, client1, client2, direction, archived, date, total,
                          unit, QStringLiteral("刘一"), QStringLiteral("陈二")));
}

// `F_SKdate` repeats the line's date, and `F_YSdate` is always the unset date. The contract id is
// a `QVariant` so a line can have none.
void addReceipt(Database& db, const QVariant& cltId, const QString& id, const QString& date, const QVariant& ys,
                const QVariant& sk, const QVariant& kp)
{
    db.execute(SqlBuilder(QStringLiteral("insert into t_SKrec (F_cltID,F_OldCode,F_date,F_YSprice,F_YSdate,F_SKprice,"
                                         "F_SKdate,F_KPprice,F_operName) values (?,?,?,?,?,?,?,?,?)"),
                          cltId, id, date, ys, DateText::kUnsetDate, sk, date, kp, QStringLiteral("admin")));
}

void seedLists(Database& db)
{
    // Types start with two literal backslashes, and some names and memos hold `%` or `_`, which
    // are wildcards in SQL `LIKE`.
    addContract(db, 1, "HT-001", "北京大楼", "\\\\工程\\施工", "张伟", "销售部", "执行中", "甲公司", "乙公司", 1, 0,
                "2024-03-01", 10000.0, "人民币");
    addContract(db, 2, "HT-002", "上海100%项目", "\\\\工程队", "王芳", "工程部", "已完成", "甲公司", "丙公司", -1, 1,
                "2024-05-10", 8000.0, "人民币");
    addContract(db, 3, "HT-003", "广州_仓库", "\\\\服务", "张伟", "工程部", "执行中", "丁公司", "乙公司", -1, 0,
                "2025-01-15", 3000.0, "美元");
    // The only code starting `HX-`, unlike the `HT-` codes of the other three.
    addContract(db, 4, "HX-004", "北京分部", "\\\\工程", "李娜", "销售部", "未执行", "甲公司", "乙公司", 1, 1,
                "2025-02-01", 500.0, "人民币");

    // Receipts are inserted out of date order. R6 points at contract 99, which is never inserted.
    addReceipt(db, 2, "R3", "2024-05-20", 100.0, 60.0, 40.0);
    addReceipt(db, 1, "R2", "2024-04-01", 200.0, 200.0, 0.0);
    addReceipt(db, 1, "R1", "2024-03-05", 100.0, 100.0, 100.0);
    addReceipt(db, 3, "R4", "2025-01-20", 300.0, 300.0, 300.0);
    addReceipt(db, 4, "R5", "2025-02-10", 50.0, 50.0, 50.0);
    addReceipt(db, 99, "R6", "2025-02-11", 70.0, 70.0, 70.0);

    // Each execution record uses the same date for `F_date` and `F_ZXdate`.
    const auto execution = [&db](int clt, const char* id, const char* date, const char* emp, const char* memo) {
        db.execute(SqlBuilder(QStringLiteral("insert into t_ZXrec (F_cltID,F_GZL,F_date,F_ZXdate,F_empName,F_Memo1,"
                                             "F_ZXmem) values (?,?,?,?,?,?,?)"),
                              clt, id, date, date, emp, memo, QStringLiteral("施工")));
    };
    execution(3, "Z3", "2025-01-25", "王芳", "完成");
    execution(1, "Z1", "2024-03-10", "赵六", "进度正常");
    execution(2, "Z2", "2024-06-01", "张伟", "延期_50%");

    const auto reminder = [&db](int clt, const char* id, const char* date, const char* caption, const char* edited) {
        db.execute(SqlBuilder(QStringLiteral("insert into t_TXrec (F_cltID,F_awokeTime,F_awokeDate,F_caption,F_editDate,"
                                             "F_memo1) values (?,?,?,?,?,?)"),
                              clt, id, date, caption, edited, QStringLiteral("备注")));
    };
    // Reminders are inserted out of date order, and contract 1 has two of them.
    reminder(4, "T4", "2025-03-01", "其他", "2025-01-01 08:00:00");
    reminder(1, "T1", "2024-03-15", "付款提醒", "2024-03-02 10:00:00");
    reminder(2, "T3", "2025-01-01", "付款提醒", "2024-12-01 10:00:00");
    reminder(1, "T2", "2024-02-01", "到期提醒", "2024-01-01 09:00:00");

    const auto change = [&db](int clt, const char* id, const QString& bgDate, const QString& pzDate, const char* name,
                              const char* item, const char* before, const char* after, const char* reason,
                              const char* applicant, const char* approver, const char* memo) {
        db.execute(SqlBuilder(QStringLiteral("insert into t_BGrec (F_cltID,F_operName,F_BGdate,F_PZdate,F_HTname,F_BGitem,"
                                             "F_BGbegin,F_BGend,F_BGreason,F_STemp,F_PZemp,F_memo1,F_STdate) "
                                             "values (?,?,?,?,?,?,?,?,?,?,?,?,?)"),
                              clt, id, bgDate, pzDate, name, item, before, after, reason, applicant, approver, memo,
                              DateText::kUnsetDate));
    };
    // One change falls in the year before `kYear`, two in `kYear`, and one in 2020; B4 belongs to
    // contract 99, which has no contract row.
    change(3, "B3", QString::number(kYear - 1) + "-06-30", QString::number(kYear - 1) + "-07-01", "广州_仓库", "币种",
           "人民币", "美元", "客户要求", "张伟", "李总", "已通知");
    change(2, "B2", thisYear("01-15"), thisYear("01-20"), "上海100%项目", "业务员", "王芳", "张伟", "人员调整",
           "王芳", "陈总", "");
    change(1, "B1", "2020-03-18", "2020-03-20", "北京大楼", "合同金额", "10000", "12000", "增加工程量", "张伟", "李总",
           "10%预付");
    change(99, "B4", thisYear("02-01"), thisYear("02-02"), "旧合同", "合同名称", "旧", "新", "更名", "赵六", "李总", "");
}

void seedSummaries(Database& db)
{
    addContract(db, 11, "S-01", "甲乙工程", "\\\\工程", "张伟", "销售部", "执行中", "甲", "乙", 1, 0, "2024-03-01",
                10000.0, "人民币");
    addContract(db, 12, "S-02", "甲乙维护", "\\\\工程\\维护", "王芳", "工程部", "执行中", "甲", "乙", 1, 0,
                "2024-06-01", 5000.0, "人民币");
    addContract(db, 13, "S-03", "甲乙采购", "\\\\采购", "张伟", "销售部", "已完成", "甲", "乙", -1, 0, "2024-07-01",
                8000.0, "人民币");
    addContract(db, 14, "S-04", "外币合同", "\\\\工程队", "李娜", "工程部", "未执行", "甲", "乙", 1, 1, "2025-01-01",
                700.0, "美元");
    // Contract 15 has a null total.
    addContract(db, 15, "S-05", "无金额", "\\\\服务", "张伟", "销售部", "执行中", "丙", "丁", 1, 0, "2024-02-01",
                QVariant(), "人民币");
    // Contracts 16 and 17 share an empty code, name, employee and parties, and differ only in id
    // and total (300 and 200).
    addContract(db, 16, "", "同名", "\\\\服务", "赵六", "", "执行中", "戊", "己", 1, 0, "2024-02-01", 300.0, "人民币");
    addContract(db, 17, "", "同名", "\\\\服务", "赵六", "", "执行中", "戊", "己", 1, 0, "2024-02-01", 200.0, "人民币");
    addContract(db, 18, "S-08", "无收款", "\\\\服务", "张伟", "销售部", "执行中", "甲", "丙", 1, 0, "2024-01-01", 900.0,
                "人民币");
    // Received 3000 and 2000, invoiced 4000 and nothing; the first line before the
    // contract's signing date.
    addReceipt(db, 11, "a", "2023-12-01", 3000.0, 3000.0, 4000.0);
    addReceipt(db, 11, "b", "2024-04-01", 2000.0, 2000.0, 0.0);
    addReceipt(db, 12, "c", "2024-06-05", 1000.0, 1000.0, 1000.0);
    addReceipt(db, 13, "d", "2024-07-05", 500.0, 500.0, 500.0);
    // Line e has a null invoiced amount; line g below has all three amounts null.
    addReceipt(db, 15, "e", "2024-02-05", 100.0, 100.0, QVariant());
    addReceipt(db, 17, "f", "2024-02-05", 50.0, 50.0, 50.0);
    addReceipt(db, 18, "g", "2024-02-05", QVariant(), QVariant(), QVariant());
    // Lines h and i belong to contract 99, which does not exist, and line j has no contract id at
    // all.
    addReceipt(db, 99, "h", "2024-02-05", 70.0, 70.0, 70.0);
    addReceipt(db, 99, "i", "2024-02-05", 30.0, 30.0, QVariant());
    addReceipt(db, QVariant(), "j", "2024-02-05", 5.0, 5.0, 5.0);
}

}  // namespace StatFixtures
