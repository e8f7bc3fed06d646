#include "ReceiptKind.h"

#include "platform/db/DateText.h"
#include "platform/db/TextWidths.h"

namespace Receipts {

namespace {

GridColumn column(const char* field, const char* title, int width, GridAlign align, const QString& format = {},
                  FooterKind footer = FooterKind::None, const QString& footerText = {})
{
    GridColumn c(QString::fromUtf8(field), QString::fromUtf8(title), width);
    c.alignment = align;
    c.displayFormat = format;
    c.footerKind = footer;
    c.footerText = footerText;
    return c;
}

RecordKind makeKind()
{
    RecordKind k;
    k.caption = QStringLiteral("合同收付款管理");
    k.baseSelect = QStringLiteral(
        "select c.F_cltID,c.F_code,c.F_name,c.F_type,c.F_date as c_date,c.F_totalprice, c.F_priceUnit,c.F_beginDate,"
        "c.F_endDate,c.F_dept,c.F_status,c.F_empName, sk.F_ID,sk.F_date,sk.F_Oldcode,sk.F_YSprice,sk.F_YSdate,"
        "sk.F_SKprice,sk.F_SKdate, sk.F_KPprice,sk.F_memo1,sk.F_operName FROM t_SKrec as sk Left join contract as c "
        "on sk.F_cltID = c.F_cltID where (1=1) ");
    k.dateColumn = QStringLiteral("sk.F_date");
    k.orderBy = QStringLiteral("order by sk.F_date ");
    k.searchFields = {{QStringLiteral("合同编号"), QStringLiteral("c.F_code")},
                      {QStringLiteral("合同名称"), QStringLiteral("c.F_name")},
                      {QStringLiteral("原始单号"), QStringLiteral("sk.F_OLDcode")},
                      {QStringLiteral("备    注"), QStringLiteral("sk.F_memo1")}};
    k.valueKinds = {
        {QStringLiteral("合同状态"), QStringLiteral("合同状态"), QStringLiteral("status"), {}, false, QStringLiteral("c.F_status")},
        {QStringLiteral("业 务 员"), QStringLiteral("业 务 员"), QStringLiteral("empName"), {}, false, QStringLiteral("c.F_empName")},
        {QStringLiteral("部    门"), QStringLiteral("部    门"), QStringLiteral("dept"), {}, true, QStringLiteral("c.F_dept")}};
    k.table = QStringLiteral("t_SKrec");
    k.deleteDateField = QStringLiteral("F_date");
    k.deleteEnding = QStringLiteral("日的收付款记录吗？");
    k.layoutName = QStringLiteral("ShouKuanMan");
    k.saveLayoutName = QStringLiteral("shouKuanMan");
    k.reportName = QStringLiteral("frShouKuanMan");
    k.exportTitle = QStringLiteral("合同收付款记录统计列表");
    k.gridName = QStringLiteral("收付款记录");
    const QString money = QStringLiteral(",0.00");
    const QString amount = QStringLiteral(",0.00##");
    k.columns = {column("F_code", "合同编号", 150, GridAlign::Left),
                 column("F_name", "合同名称", 180, GridAlign::Left, {}, FooterKind::Static, QStringLiteral("合  计")),
                 column("F_type", "类型", 120, GridAlign::Left),
                 column("c_date", "签订日期", 86, GridAlign::Center),
                 column("F_totalprice", "合同金额", 100, GridAlign::Right, money),
                 column("F_priceUnit", "币种", 50, GridAlign::Center),
                 column("F_beginDate", "合同开始日期", 90, GridAlign::Center),
                 column("F_endDate", "合同截止日期", 90, GridAlign::Center),
                 column("F_dept", "所属部门", 80, GridAlign::Center),
                 column("F_status", "合同状态", 70, GridAlign::Center),
                 column("F_empName", "业务员", 64, GridAlign::Center),
                 column("F_date", "日期", 86, GridAlign::Center),
                 column("F_Oldcode", "原始单号", 120, GridAlign::Left),
                 column("F_YSprice", "应收(付)金额", 100, GridAlign::Right, amount, FooterKind::Sum),
                 column("F_YSdate", "应收(付)日期", 90, GridAlign::Center),
                 column("F_SKprice", "实收(付)金额", 100, GridAlign::Right, amount, FooterKind::Sum),
                 column("F_SKdate", "实收(付)日期", 90, GridAlign::Center),
                 column("F_KPprice", "开票金额", 100, GridAlign::Right, amount, FooterKind::Sum),
                 column("F_memo1", "备注", 180, GridAlign::Left),
                 column("F_operName", "录入人员", 64, GridAlign::Center)};
    return k;
}

QVariant optionalDate(const std::optional<QDate>& date)
{
    return date ? DateText::of(*date) : DateText::kUnsetDate;
}

void bindLine(SqlBuilder& q, const Line& line)
{
    TextWidths::check(QStringLiteral("t_SKrec"), {{"F_OldCode", line.oldCode}, {"F_operName", line.operName}});
    q.add(QString(), DateText::of(line.date), line.oldCode, line.ysPrice, optionalDate(line.ysDate), line.skPrice,
          optionalDate(line.skDate), line.kpPrice, line.memo1, line.operName);
}

}  // namespace

const RecordKind& kind()
{
    static const RecordKind k = makeKind();
    return k;
}

SqlBuilder insertStatement(const Line& line)
{
    SqlBuilder q(QStringLiteral("Insert into t_SKrec(F_cltID,F_date,F_Oldcode,F_YSprice,F_YSdate, F_SKprice,F_SKdate,"
                                "F_KPprice,F_memo1,F_operName) Values(?,?,?,?,?,?,?,?,?,?)"),
                 line.cltId);
    bindLine(q, line);
    return q;
}

SqlBuilder updateStatement(const Line& line, qint64 id, bool setContract)
{
    SqlBuilder q(QStringLiteral("Update t_SKrec Set "));
    if (setContract) q.add(QStringLiteral("F_cltID = ?,"), line.cltId);
    q.add(QStringLiteral("F_date = ?,F_OldCode = ?, F_YSprice = ?,F_YSdate = ?,F_SKprice = ?, F_SKdate = ?,"
                         "F_KPprice = ?,F_memo1 = ?, F_OperName = ? Where F_ID = ?"));
    bindLine(q, line);
    q.add(QString(), id);
    return q;
}

}  // namespace Receipts
