/*
 * Describes each statistics list as data in a StatListKind: base statement, filter scope, date
 * column and label, text boxes, radio groups, order, layout and report names, and grid columns.
 * Small helpers turn UTF-8 literals into columns and filters, so each maker reads as a table.
 * contractTexts and contractColumns hold the contract boxes and columns that several lists share.
 * Each public accessor keeps its description in a function-local static that is built on first
 * use, so every later call returns the same object, which StatListWindow holds by reference.
 */
#include "stats/StatLists.h"

#include "stats/AgeingQuery.h"

namespace StatLists {

namespace {

// Money display format: thousands separator and two decimals.
const QString kMoney = QStringLiteral(",0.00");
// Static footer text placed in the first text column of the lists that sum.
const QString kTotalText = QStringLiteral("合  计");
// Archived contracts are ticked, the others left blank.
const QString kTick = QStringLiteral("\"√\";\"√\";\"\"");

// Defaults give a left-aligned column with no display format and no footer.
GridColumn column(const char* field, const char* title, int width, GridAlign align = GridAlign::Left,
                  const QString& format = {}, FooterKind footer = FooterKind::None, const QString& footerText = {})
{
    return GridColumn(QString::fromUtf8(field), QString::fromUtf8(title), width, align, format, footer, footerText);
}

// A right-aligned money column whose footer sums it; most amount columns use the default width of
// 100.
GridColumn money(const char* field, const char* title, int width = 100)
{
    return column(field, title, width, GridAlign::Right, kMoney, FooterKind::Sum);
}

// Every date column is 86 wide and centred, with no format of its own.
GridColumn date(const char* field, const char* title)
{
    return column(field, title, 86, GridAlign::Center);
}

// Copies each argument into the filter as given. codeType stays empty and scopeList false unless
// passed; only the salesperson and department boxes pass scopeList true.
StatTextFilter text(const char* control, const char* label, StatControl kind, StatMatch match, const char* column,
                    const char* codeType = "", bool scopeList = false)
{
    StatTextFilter f;
    f.control = QString::fromUtf8(control);
    f.label = QString::fromUtf8(label);
    f.kind = kind;
    f.match = match;
    f.column = QString::fromUtf8(column);
    f.codeType = QString::fromUtf8(codeType);
    f.scopeList = scopeList;
    return f;
}

// The contract filters of the lists that join the contract: name, code, type, the
// salesperson (the contract's or the record's own), department, the list's own box,
// the parties.
QList<StatTextFilter> contractTexts(const char* salesColumn, const StatTextFilter& own)
{
    using C = StatControl;
    using M = StatMatch;
    // Box order follows this list, so the list's own box always comes sixth, between department
    // and the parties. The salesperson box matches on whichever column the caller passes and fills
    // itself from code type "empname".
    return {text("edtname", "合同名称：", C::Edit, M::ContainsAsTyped, "c.F_name"),
            text("edtcode", "合同编号：", C::Edit, M::StartsWith, "c.F_code"),
            text("cbeType", "合同类型：", C::TypeBrowse, M::Category, "c.F_type"),
            text("cbbempname", "业 务 员：", C::Combo, M::StartsWith, salesColumn, "empname", true),
            text("cbbDept", "所属部门：", C::Combo, M::StartsWith, "c.F_dept", "", true),
            own,
            text("cbeClient1", "甲方单位：", C::ClientBrowse, M::StartsWith, "c.F_client1"),
            text("cbeClient2", "乙方单位：", C::ClientBrowse, M::StartsWith, "c.F_client2")};
}

// The status box matches by Contains and takes its items from code type "status"; lists with no
// box of their own put it sixth.
StatTextFilter statusFilter()
{
    return text("cbbStatus", "合同状态：", StatControl::Combo, StatMatch::Contains, "c.F_status", "status");
}

// The first caption, 全部, is the unfiltered choice; the column is the same flag the receipt list
// multiplies its amounts by.
StatChoiceFilter directionChoice(const char* control)
{
    return {QString::fromUtf8(control), StatChoice::Direction, QStringLiteral("c.F_SFflag"),
            {QStringLiteral("全部"), QStringLiteral("收款"), QStringLiteral("付款")}};
}

// Three choices on c.F_GDflag: all, not archived, archived.
StatChoiceFilter archiveChoice(const char* control)
{
    return {QString::fromUtf8(control), StatChoice::Archive, QStringLiteral("c.F_GDflag"),
            {QStringLiteral("全部"), QStringLiteral("未归档"), QStringLiteral("已归档")}};
}

// The contract's own columns as the execution and reminder lists show them. These lists
// have no amounts of their own (a contract's amount repeats on each of its records), so
// nothing is summed.
QList<GridColumn> contractColumns(const char* salesField)
{
    // F_totalPrice has the money format but no footer, so a contract's amount is never added once
    // per record.
    return {column("F_code", "合同编号", 150),
            column("F_name", "合同名称", 180),
            column("F_type", "合同类型", 120),
            column(salesField, "业务员", 64, GridAlign::Center),
            date("c_date", "签订日期"),
            column("F_totalPrice", "合同金额", 100, GridAlign::Right, kMoney),
            date("F_beginDate", "合同开始日期"),
            date("F_endDate", "合同截止日期"),
            column("F_client1", "甲方单位", 150),
            column("F_fzr1", "负责人", 64, GridAlign::Center),
            column("F_client2", "乙方单位", 150),
            column("F_fzr2", "负责人", 64, GridAlign::Center),
            column("F_status", "合同状态", 70, GridAlign::Center)};
}

// Each amount is multiplied by the contract's F_SFflag. A line of 500 under a contract whose flag
// is -1 lists as -500, and the same flag, the payable field, paints that row red.
StatListKind makeReceipts()
{
    StatListKind k;
    k.caption = QStringLiteral("合同收款明细统计列表");
    // The left join keeps money lines whose contract is missing, with null contract columns.
    // c.F_date is renamed c_date so it does not clash with s.F_date. The trailing space lets the
    // where clause follow.
    k.baseSelect = QStringLiteral(
        "select s.F_date,s.F_oldcode,(s.F_ysPrice * c.F_SFflag) as F_ysPrice, s.F_ysDate,(s.F_skPrice * c.F_SFflag) "
        "as F_skPrice, s.F_skDate,(s.F_kpPrice * c.F_SFflag) as F_kpPrice,s.F_operName,s.F_memo1, c.F_code,c.F_name,"
        "c.F_type,c.F_empname,c.F_date as c_date,c.F_dept, c.F_totalPrice, c.F_beginDate,c.F_endDate,c.F_client1,"
        "c.F_client2,c.F_fzr1, c.F_fzr2,c.F_status,c.F_GDflag,c.F_SFflag from t_SKrec as s left join Contract as c "
        "on s.F_cltID = c.F_cltID ");
    k.scope = StatScope::ContractAlias;
    k.dateColumn = QStringLiteral("s.F_date");
    k.dateLabel = QStringLiteral("款项日期：");
    // The salesperson box matches the contract's salesperson, not the money line's.
    k.texts = contractTexts("c.F_empName", statusFilter());
    k.choices = {directionChoice("RadioGroup1"), archiveChoice("RadioGroup2")};
    // Sorted by contract code, then line date, so each contract's lines stand together.
    k.orderBy = QStringLiteral("Order By c.F_code,s.F_Date");
    k.layoutName = QStringLiteral("skdetailtj");
    k.reportName = QStringLiteral("frSKdetailTj");
    k.exportTitle = QStringLiteral("合同收款明细统计列表");
    k.titleSort = StatTitleSort::SkipMemo;
    // F_SFflag is selected by the base statement, which the row colour callback needs in order to
    // find it.
    k.payableField = QStringLiteral("F_SFflag");
    // The 合计 text sits under the contract name; only the three signed amounts are summed.
    k.columns = {column("F_code", "合同编号", 150),
                 column("F_name", "合同名称", 180, GridAlign::Left, {}, FooterKind::Static, kTotalText),
                 column("F_type", "合同类型", 120),
                 column("F_empname", "业务员", 64, GridAlign::Center),
                 date("c_date", "签订日期"),
                 column("F_totalPrice", "合同金额", 100, GridAlign::Right, kMoney),
                 column("F_client1", "甲方单位", 150),
                 column("F_fzr1", "负责人", 64, GridAlign::Center),
                 column("F_client2", "乙方单位", 150),
                 column("F_fzr2", "负责人", 64, GridAlign::Center),
                 column("F_status", "合同状态", 70, GridAlign::Center),
                 column("F_GDflag", "是否归档", 60, GridAlign::Center, kTick),
                 date("F_date", "发生日期"),
                 column("F_oldcode", "原始单号", 120),
                 money("F_ysPrice", "应收金额"),
                 date("F_ysDate", "应收日期"),
                 money("F_skPrice", "实收金额"),
                 date("F_skDate", "实收日期"),
                 money("F_kpPrice", "开票金额"),
                 column("F_operName", "操作员", 64, GridAlign::Center),
                 column("F_memo1", "备  注", 180)};
    return k;
}

// No base statement is set. The summary value makes the statement compute its rows, so both
// summaries share the filters and the date column c.F_date. They differ only in caption, layout,
// report, title sorting and leading columns.
StatListKind makeSummary(StatSummary by)
{
    const bool perContract = by == StatSummary::PerContract;
    StatListKind k;
    k.caption = perContract ? QStringLiteral("合同收款汇总统计列表") : QStringLiteral("客户合同收款汇总统计列表");
    k.summary = by;
    k.scope = StatScope::ContractAlias;
    k.dateColumn = QStringLiteral("c.F_date");
    k.dateLabel = QStringLiteral("合同日期：");
    k.texts = contractTexts("c.F_empName", statusFilter());
    k.choices = {directionChoice("RadioGroup1"), archiveChoice("RadioGroup2")};
    k.layoutName = perContract ? QStringLiteral("sktotaltj") : QStringLiteral("khsktotaltj");
    k.reportName = perContract ? QStringLiteral("frSKtotalTj") : QStringLiteral("frKHSKtotalTj");
    k.exportTitle = k.caption;
    k.titleSort = perContract ? StatTitleSort::SkipMemo : StatTitleSort::All;
    // Summary rows are painted by F_OperFlag rather than by the contract's F_SFflag.
    k.payableField = QStringLiteral("F_OperFlag");
    // The totals are named in the first text column.
    if (perContract)
        k.columns = {column("F_HTcode", "合同编号", 150),
                     column("F_HTname", "合同名称", 180, GridAlign::Left, {}, FooterKind::Static, kTotalText),
                     column("F_client1", "甲方单位", 180), column("F_client2", "乙方单位", 180),
                     column("F_EmpName", "业务员", 64, GridAlign::Center)};
    else
        k.columns = {column("F_client1", "甲方单位", 180, GridAlign::Left, {}, FooterKind::Static, kTotalText),
                     column("F_client2", "乙方单位", 180)};
    // Appended to both shapes. The five amounts are summed, but the currency is not.
    k.columns += {money("F_totalPrice", "合同金额"), column("F_priceUnit", "币种", 50, GridAlign::Center),
                  money("F_SKprice", "已收金额"), money("F_wSKprice", "欠款余额"), money("F_KPprice", "开票金额"),
                  money("F_wKPprice", "未开票金额")};
    return k;
}

// z.* brings the execution record's own F_empName, so the contract's salesperson is renamed
// c_empname to keep the two apart. The grid's 业务员 column and the salesperson box both use the
// record's.
StatListKind makeExecution()
{
    StatListKind k;
    k.caption = QStringLiteral("合同执行情况统计列表");
    k.baseSelect = QStringLiteral(
        "select z.*,c.F_code,c.F_name,c.F_type,c.F_empname as c_empname, c.F_date as c_date,c.F_totalPrice,"
        "c.F_beginDate,c.F_endDate,c.F_client1, c.F_client2,c.F_fzr1,c.F_fzr2,c.F_status,c.F_GDflag,c.F_dept "
        "from t_ZXrec as z left join Contract as c on z.F_cltID = c.F_cltID ");
    k.scope = StatScope::ContractAlias;
    k.dateColumn = QStringLiteral("z.F_date");
    k.dateLabel = QStringLiteral("日    期：");
    // The salesperson box asks for the execution record's own salesperson.
    k.texts = contractTexts("z.F_empName", text("edtMemo1", "合同执行情况：", StatControl::Edit, StatMatch::Contains,
                                                "z.F_Memo1"));
    k.choices = {directionChoice("RadioGroup1"), archiveChoice("RadioGroup2")};
    // Sorted by execution record date only, across contracts.
    k.orderBy = QStringLiteral("Order By z.F_Date");
    k.layoutName = QStringLiteral("zxdetailtj");
    k.reportName = QStringLiteral("frZXdetailTj");
    k.exportTitle = k.caption;
    k.titleSort = StatTitleSort::All;
    // No payableField is set, so no execution row is coloured.
    k.columns = contractColumns("F_empName");
    k.columns += {date("F_ZXdate", "执行时间"), column("F_ZXmem", "执行情况", 200), column("F_GZL", "执行工作量", 90),
                  column("F_JD", "执行进度", 80), column("F_YWemp", "执行业务员", 70, GridAlign::Center),
                  column("F_Memo1", "备注", 180)};
    return k;
}

// The reminder date drives the date filter. There is no direction group, so the archive group
// takes the name RadioGroup1.
StatListKind makeReminders()
{
    StatListKind k;
    k.caption = QStringLiteral("合同提醒统计列表");
    k.baseSelect = QStringLiteral(
        "select s.*,c.F_code,c.F_name,c.F_type,c.F_empname,c.F_date as c_date, c.F_totalPrice, c.F_beginDate,"
        "c.F_endDate,c.F_client1,c.F_client2,c.F_fzr1, c.F_fzr2,c.F_status,c.F_GDflag,c.F_dept from t_TXrec as s "
        "left join Contract as c on s.F_cltID = c.F_cltID ");
    k.scope = StatScope::ContractAlias;
    k.dateColumn = QStringLiteral("s.F_awokeDate");
    k.dateLabel = QStringLiteral("提醒日期：");
    k.texts = contractTexts("c.F_empName", text("cbbCaption", "提醒主题：", StatControl::Combo, StatMatch::Contains,
                                                "s.F_caption", "txcaption"));
    k.choices = {archiveChoice("RadioGroup1")};
    // Sorted by contract code, then the reminder's edit date.
    k.orderBy = QStringLiteral("Order By c.F_code,s.F_editDate");
    k.layoutName = QStringLiteral("txdetailtj");
    k.reportName = QStringLiteral("frTXdetailTj");
    // The list's own title: a reminder list exported as a list of money lines misleads.
    k.exportTitle = k.caption;
    k.titleSort = StatTitleSort::All;
    k.columns = contractColumns("F_empname");
    k.columns += {date("F_awokeDate", "提醒日期"), column("F_awokeTime", "提醒时间", 70, GridAlign::Center),
                  column("F_caption", "主  题", 160), column("F_memo1", "备注", 200)};
    return k;
}

// Reads t_BGrec without a join, so every column is unqualified and the filter scope is by contract
// key. yearPeriod opens on this year's first and last day, and a second date filter covers the
// approval date.
StatListKind makeChanges()
{
    using C = StatControl;
    using M = StatMatch;
    StatListKind k;
    k.caption = QStringLiteral("合同变更记录查询统计列表");
    k.baseSelect = QStringLiteral("select * from t_BGrec ");
    k.scope = StatScope::ContractKey;
    k.dateColumn = QStringLiteral("F_BGdate");
    k.dateLabel = QStringLiteral("变更日期：自");
    k.yearPeriod = true;
    k.approvalDateColumn = QStringLiteral("F_PZdate");
    k.approvalDateLabel = QStringLiteral("批准日期：");
    // The change item box is filled from changeItems, not from a code type.
    StatTextFilter item = text("cbbBGitem", "变更项目：", C::Combo, M::StartsWith, "F_BGitem");
    item.fixedItems = changeItems();
    k.texts = {text("cbbSTemp", "申请人员：", C::Combo, M::StartsWith, "F_STemp", "empname"),
               text("cbbPZemp", "批准人员：", C::Combo, M::StartsWith, "F_PZemp", "empname"),
               text("edtHTname", "合同名称：", C::Edit, M::Contains, "F_HTname"),
               text("edtBGbegin", "变 更 前：", C::Edit, M::StartsWith, "F_BGbegin"),
               text("edtBGreason", "变更理由：", C::Edit, M::StartsWith, "F_BGreason"),
               item,
               text("edtBGend", "变 更 后：", C::Edit, M::Contains, "F_BGend"),
               text("edtMemo1", "备    注：", C::Edit, M::Contains, "F_memo1")};
    k.orderBy = QStringLiteral("Order By F_BGdate ");
    k.layoutName = QStringLiteral("bgdetailtj");
    k.reportName = QStringLiteral("frBGdetailTJ");
    // The list's own title: the records are contract changes.
    k.exportTitle = k.caption;
    // Title clicks never sort this list.
    k.titleSort = StatTitleSort::Off;
    // false hides the footer even when a stored layout asks for sums.
    k.footer = false;
    k.columns = {column("F_HTname", "合同名称", 180),        column("F_BGitem", "变更项目", 90),
                 column("F_BGreason", "变更理由", 180),      column("F_BGbegin", "变更前", 140),
                 column("F_BGend", "变更后", 140),           date("F_BGdate", "变更日期"),
                 column("F_STemp", "申请人", 64, GridAlign::Center), date("F_STdate", "申请日期"),
                 column("F_PZemp", "批准人", 64, GridAlign::Center), date("F_PZdate", "批准日期"),
                 column("F_memo1", "备注", 180)};
    return k;
}

// Open money lines by how long they are overdue, per contract or per client.
StatListKind makeAgeing()
{
    // The third radio group has no column. It does not filter, but switches the rows between per
    // contract and per client.
    StatListKind k;
    k.caption = QStringLiteral("账龄分析");
    k.summary = StatSummary::Ageing;
    k.scope = StatScope::ContractAlias;
    k.dateColumn = QStringLiteral("s.F_YSdate");
    k.dateLabel = QStringLiteral("应收日期：");
    k.texts = contractTexts("c.F_empName", statusFilter());
    k.choices = {directionChoice("RadioGroup1"), archiveChoice("RadioGroup2"),
                 {QStringLiteral("RadioGroup3"), StatChoice::View, {},
                  {QStringLiteral("按合同"), QStringLiteral("按客户")}}};
    k.layoutName = QStringLiteral("zlfxtj");
    k.reportName = QStringLiteral("frZLfxTj");
    k.exportTitle = k.caption;
    k.titleSort = StatTitleSort::All;
    k.payableField = QStringLiteral("F_OperFlag");
    k.columns = {column("F_HTcode", "合同编号", 150),
                 column("F_HTname", "合同名称", 180, GridAlign::Left, {}, FooterKind::Static, kTotalText),
                 column("F_client", "客户单位", 180),
                 column("F_EmpName", "业务员", 64, GridAlign::Center),
                 column("F_count", "合同数", 60, GridAlign::Right, QStringLiteral("0"), FooterKind::Sum),
                 column("F_priceUnit", "币种", 50, GridAlign::Center)};
    const QStringList fields = AgeingQuery::bucketFields();
    const QStringList titles = AgeingQuery::bucketTitles();
    // Fields and titles are paired by index, so bucketTitles must have at least as many entries as
    // bucketFields; each bucket becomes a summed money column.
    for (int i = 0; i < fields.size(); ++i)
        k.columns += GridColumn(fields.at(i), titles.at(i), 100, GridAlign::Right, kMoney, FooterKind::Sum, {});
    // The open total always comes last, after every bucket.
    k.columns += money("F_open", "未收合计");
    return k;
}

}  // namespace

// Built on the first call; C++ static initialisation runs it once even when threads race. Later
// calls return the same object.
const StatListKind& receipts()
{
    static const StatListKind k = makeReceipts();
    return k;
}

const StatListKind& contractSummary()
{
    static const StatListKind k = makeSummary(StatSummary::PerContract);
    return k;
}

const StatListKind& partySummary()
{
    static const StatListKind k = makeSummary(StatSummary::PerParties);
    return k;
}

const StatListKind& execution()
{
    static const StatListKind k = makeExecution();
    return k;
}

const StatListKind& reminders()
{
    static const StatListKind k = makeReminders();
    return k;
}

const StatListKind& changes()
{
    static const StatListKind k = makeChanges();
    return k;
}

const StatListKind& ageing()
{
    static const StatListKind k = makeAgeing();
    return k;
}

// Same order as commands 403 to 409.
QList<const StatListKind*> all()
{
    return {&receipts(), &contractSummary(), &partySummary(), &execution(), &reminders(), &changes(), &ageing()};
}

// Builds a new list on each call; makeChanges copies it into the 变更项目 box.
QStringList changeItems()
{
    return {QStringLiteral("合同名称"), QStringLiteral("合同类型"),     QStringLiteral("业务员"),
            QStringLiteral("签订日期"), QStringLiteral("所属部门"),     QStringLiteral("合同金额"),
            QStringLiteral("币种"),     QStringLiteral("合同开始日期"), QStringLiteral("合同截止日期"),
            QStringLiteral("甲方单位"), QStringLiteral("乙方单位"),     QStringLiteral("合同主要内容")};
}

}  // namespace StatLists
