/*
 * Describes the receipts and payments record kind, table t_SKrec, as data. pane gives the detail
 * pane's grid, fields gives the editor's boxes and list columns, and makeKind joins them with the
 * manager's names, search fields, editor specs and a confirm hook. kind builds that RecordKind on
 * its first call and returns the same instance afterwards. The one piece of behaviour is
 * confirmAmounts, which the editor calls before saving: it turns the values about to be written
 * into an OverCollection::Line and asks each over-limit question in turn.
 */
#include "records/ReceiptKind.h"
#include "platform/db/DateText.h"
#include "platform/db/DbError.h"
#include "platform/db/TextWidths.h"
#include "platform/Messages.h"
#include "records/OverCollection.h"

namespace Receipts {

namespace {

PaneSpec pane()
{
    PaneSpec p;
    p.pane = 1;
    p.caption = QStringLiteral("收付款项");
    p.table = QStringLiteral("t_SKrec");
    // registerRecordCommands parses this string as an integer. Because makeKind also sets a
    // managerName, the kind's manager is registered as command 209.
    p.actionCode = QStringLiteral("209");
    p.addEmpty = QStringLiteral("请先选择要增加收付款项记录的合同！");
    p.changeEmpty = QStringLiteral("此表为空，没有收付款记录需要修改！");
    p.dateField = QStringLiteral("F_date");
    p.deleteEnding = QStringLiteral("日的收付款记录吗？");
    p.exportTitle = QStringLiteral("收付款项");
    p.gridName = QStringLiteral("收付款项");
    p.memoName = QStringLiteral("DBMemo1");
    const QString money = QStringLiteral(",0.00");
    // The date column's footer shows the fixed text "合  计", so it labels the totals row. Each
    // column built by amount sums its figures in the footer under that label.
    GridColumn date(QStringLiteral("F_date"), QStringLiteral("发生日期"), 90);
    date.footerKind = FooterKind::Static;
    date.footerText = QStringLiteral("合  计");
    // The amount columns take a width of 90 and the ",0.00" format.
    auto amount = [&money](const char* field, const char* title) {
        GridColumn c(QString::fromLatin1(field), QString::fromUtf8(title), 90);
        c.displayFormat = money;
        c.footerKind = FooterKind::Sum;
        return c;
    };
    p.columns = {date,
                 GridColumn(QStringLiteral("F_OldCode"), QStringLiteral("票据号码"), 90),
                 amount("F_YSprice", "应收金额"),
                 GridColumn(QStringLiteral("F_YSdate"), QStringLiteral("应收日期"), 90),
                 amount("F_SKprice", "收款金额"),
                 GridColumn(QStringLiteral("F_SKdate"), QStringLiteral("收款日期"), 90),
                 amount("F_KPprice", "开票金额")};
    return p;
}

QList<FieldDef> fields()
{
    const QString amount = QStringLiteral(",0.00##");
    return {
        FieldDef(QStringLiteral("F_date"), QStringLiteral("日期"), 86).centred()
            .edit(FieldBox::Date, QStringLiteral("dtpDate"), QStringLiteral("日    期：")),
        FieldDef(QStringLiteral("F_Oldcode"), QStringLiteral("原始单号"), 120).left()
            .edit(FieldBox::Text, QStringLiteral("edtOldcode"), QStringLiteral("原始单号：")),
        FieldDef(QStringLiteral("F_YSprice"), QStringLiteral("应收(付)金额"), 100).number(amount, FooterKind::Sum)
            .edit(FieldBox::Amount, QStringLiteral("ceYSprice"), QStringLiteral("应收(付)金额：")),
        FieldDef(QStringLiteral("F_YSdate"), QStringLiteral("应收(付)日期"), 90).centred()
            .edit(FieldBox::OptionalDate, QStringLiteral("dtpYSdate"), QStringLiteral("应收(付)日期：")),
        FieldDef(QStringLiteral("F_SKprice"), QStringLiteral("实收(付)金额"), 100).number(amount, FooterKind::Sum)
            .edit(FieldBox::Amount, QStringLiteral("ceSKprice"), QStringLiteral("实收(付)金额：")),
        FieldDef(QStringLiteral("F_SKdate"), QStringLiteral("实收(付)日期"), 90).centred()
            .edit(FieldBox::OptionalDate, QStringLiteral("dtpSKdate"), QStringLiteral("实收(付)日期：")),
        FieldDef(QStringLiteral("F_KPprice"), QStringLiteral("开票金额"), 100).number(amount, FooterKind::Sum)
            .edit(FieldBox::Amount, QStringLiteral("ceKPprice"), QStringLiteral("开票金额：")),
        FieldDef(QStringLiteral("F_memo1"), QStringLiteral("备注"), 180).left()
            .edit(FieldBox::Memo, QStringLiteral("memo1"), QStringLiteral("备    注：")).typed(),
        // Shown, and written back as loaded: a change keeps whoever entered the line.
        FieldDef(QStringLiteral("F_operName"), QStringLiteral("录入人员"), 64).centred()
            .edit(FieldBox::Shown, QStringLiteral("edtOperName"), QStringLiteral("登记人员："), QStringLiteral("录入人员："))
            .starts(FieldStart::Operator),
    };
}

// Asks before a line takes money over its limits; "否" returns to the amount's box.
QString confirmAmounts(const RecordSave& save)
{
    // With no database there is nothing to compare against, so no question is asked and the save
    // goes on.
    if (!save.db) return {};
    OverCollection::Line line;
    // For a new line the editor passes 0. The contract is the editor's CurCltID, which can still
    // be -1 in the manager if no contract has been picked.
    line.id = save.id;
    line.contract = save.contract;
    // The amounts come from the values the save is about to write. The figures that count are
    // therefore those in the boxes, not those stored in the row.
    line.due = save.value(QStringLiteral("F_YSprice")).toDouble();
    line.received = save.value(QStringLiteral("F_SKprice")).toDouble();
    line.invoiced = save.value(QStringLiteral("F_KPprice")).toDouble();
    QList<OverCollection::Question> questions;
    try {
        questions = OverCollection::questions(*save.db, line);
    } catch (const DbError&) {
        return {};   // the save that follows meets the same failure and reports it
    }
    // Questions are asked in order. The first answer other than 1 stops the loop and returns that
    // question's column, so the editor focuses its box and any later questions are never asked.
    for (const OverCollection::Question& q : questions)
        if (ShowMess(q.text, MessQuestion) != 1) return q.column;
    // Reached when every answer was 1 or there were no questions. The empty string lets the save
    // go ahead.
    return {};
}

RecordKind makeKind()
{
    RecordKind k;
    k.pane = pane();
    k.pickerKind = 1;
    // The alias "sk" matches the "sk." prefixes in searchFields below, while "c." names the
    // contract's columns.
    k.alias = QStringLiteral("sk");
    k.contractFields = RecordKind::standardContractFields();
    k.fields = fields();
    k.dateColumn = QStringLiteral("F_date");
    // RecordEditor::confirmSave calls this hook between its field checks and the transaction.
    k.hooks.confirm = confirmAmounts;

    k.managerName = QStringLiteral("frmShouKuanMan");
    k.caption = QStringLiteral("合同收付款管理");
    k.searchFields = {{QStringLiteral("合同编号"), QStringLiteral("c.F_code")},
                      {QStringLiteral("合同名称"), QStringLiteral("c.F_name")},
                      {QStringLiteral("原始单号"), QStringLiteral("sk.F_OLDcode")},
                      {QStringLiteral("备    注"), QStringLiteral("sk.F_memo1")}};
    k.valueKinds = RecordKind::standardValueKinds();
    k.deleteDateField = QStringLiteral("F_date");
    k.layoutName = QStringLiteral("ShouKuanMan");
    k.saveLayoutName = QStringLiteral("shouKuanMan");
    k.reportName = QStringLiteral("frShouKuanMan");
    k.exportTitle = QStringLiteral("合同收付款记录统计列表");
    k.gridName = QStringLiteral("收付款记录");

    // The pane editor has "连续新增" ticked by default and no record caption. The manager editor
    // starts unticked and titles its record group box.
    k.paneEditor = {QStringLiteral("frmShouKuanEdit"), QStringLiteral("合同收(付)款记录 - 新增"),
                    QStringLiteral("合同收(付)款记录 - 修改"), true, QSize(760, 360), {}};
    k.managerEditor = {QStringLiteral("frmShouKuanEdit1"), QStringLiteral("合同收付款项 - 新增"),
                       QStringLiteral("合同收付款项 - 修改"), false, QSize(720, 470), QStringLiteral("  收付款项记录  ")};
    return k;
}

}  // namespace

const RecordKind& kind()
{
    // A function-local static is built once, and its initialisation is thread-safe. The reference
    // returned stays valid for the program's lifetime, which matters because RecordEditor keeps it
    // as kind_.
    static const RecordKind k = makeKind();
    return k;
}

}  // namespace Receipts
