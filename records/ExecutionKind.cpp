/*
 * Describes the execution-record kind in the same shape as the change kind: the pane settings and
 * grid columns for t_ZXrec, the editable record fields, the contract columns shown beside a
 * record, and the manager window's search, grouping, report and editor settings. kind() builds the
 * RecordKind once through makeKind and hands out that one object on every later call.
 */
#include "records/ExecutionKind.h"


namespace Execution {

namespace {

// All grid columns share a width of 90.
GridColumn column(const char* field, const char* title)
{
    return GridColumn(QString::fromLatin1(field), QString::fromUtf8(title), 90);
}

PaneSpec pane()
{
    PaneSpec p;
    p.pane = 2;
    p.caption = QStringLiteral("执行情况");
    p.table = QStringLiteral("t_ZXrec");
    p.actionCode = QStringLiteral("210");
    p.addEmpty = QStringLiteral("请先选择要增加执行情况的合同！");
    p.changeEmpty = QStringLiteral("此表为空，没有执行情况记录需要修改！");
    // The execution date: these windows never write the table's F_date, so a question
    // naming it would name no day at all.
    p.dateField = QStringLiteral("F_ZXdate");
    p.deleteEnding = QStringLiteral("日的合同执行情况记录吗？");
    p.exportTitle = p.gridName = QStringLiteral("执行情况");
    p.columns = {column("F_ZXdate", "执行时间"), column("F_ZXmem", "执行情况"), column("F_GZL", "执行工作量"),
                 column("F_JD", "执行进度"), column("F_empName", "业务员"), column("F_editDate", "编辑日期"),
                 column("F_Memo1", "备注")};
    return p;
}

QList<FieldDef> fields()
{
    // Every field here has an edit box; F_editDate is filled from the save moment and written only
    // on insert, and F_memo1 is the only field marked typed().
    return {
        FieldDef(QStringLiteral("F_ZXdate"), QStringLiteral("执行日期"), 86).centred()
            .edit(FieldBox::Date, QStringLiteral("dtpZXdate"), QStringLiteral("执行时间：")),
        FieldDef(QStringLiteral("F_ZXmem"), QStringLiteral("执行情况"), 200).left()
            .edit(FieldBox::Memo, QStringLiteral("ZXmem"), QStringLiteral("执行情况：")),
        FieldDef(QStringLiteral("F_GZL"), QStringLiteral("执行工作量"), 100).left()
            .edit(FieldBox::Text, QStringLiteral("edtGZL"), QStringLiteral("执行工作量")),
        FieldDef(QStringLiteral("F_JD"), QStringLiteral("执行进度"), 80).left()
            .edit(FieldBox::Text, QStringLiteral("edtJD"), QStringLiteral("执行进度：")),
        // The handler, offered the salespeople from the pane only; any name is taken.
        FieldDef(QStringLiteral("F_empName"), QStringLiteral("经手人"), 64).centred()
            .edit(FieldBox::CodeList, QStringLiteral("cbbEmpName"), QStringLiteral("业务人员："), QStringLiteral("经手人员："))
            .codes(QStringLiteral("empname")).starts(FieldStart::Operator),
        // When the record was entered: written once, never by a change.
        FieldDef(QStringLiteral("F_editDate"), QStringLiteral("录入日期"), 130).centred()
            .edit(FieldBox::Shown, QStringLiteral("edtEditDate"), QStringLiteral("登记日期："), QStringLiteral("录入日期："))
            .starts(FieldStart::Now).from(FieldSource::SaveMoment).writtenOn(WriteOnInsert),
        FieldDef(QStringLiteral("F_memo1"), QStringLiteral("备注"), 180).left()
            .edit(FieldBox::Memo, QStringLiteral("Memo1"), QStringLiteral("备    注：")).typed(),
    };
}

QList<FieldDef> contractFields()
{
    // The contract's salesperson is read as c_empName because the record's own F_empName holds its
    // handler; after that, three captions are shortened.
    QList<FieldDef> fields = RecordKind::standardContractFields(QStringLiteral("c_empName"));
    for (FieldDef& f : fields) {
        if (f.column == QLatin1String("F_date")) f.caption = QStringLiteral("日期");
        else if (f.column == QLatin1String("F_totalprice")) f.caption = QStringLiteral("金额");
        else if (f.column == QLatin1String("F_dept")) f.caption = QStringLiteral("部门");
    }
    return fields;
}

RecordKind makeKind()
{
    RecordKind k;
    k.pane = pane();
    // pickerKind 2 and alias zx set this kind apart; the alias qualifies the record's columns in
    // searchFields and valueKinds, for example zx.F_GZL.
    k.pickerKind = 2;
    k.alias = QStringLiteral("zx");
    k.contractFields = contractFields();
    k.fields = fields();
    // The execution date serves as the kind's date column, as the pane's dateField and as the
    // delete date, so all three name the same day.
    k.dateColumn = QStringLiteral("F_ZXdate");

    k.managerName = QStringLiteral("frmHTZXman");
    k.caption = QStringLiteral("合同执行情况管理");
    // Searches run over two contract columns, qualified with c., and four record columns,
    // qualified with zx.
    k.searchFields = {{QStringLiteral("合同编号"), QStringLiteral("c.F_code")},
                      {QStringLiteral("合同名称"), QStringLiteral("c.F_name")},
                      {QStringLiteral("执和工作量"), QStringLiteral("zx.F_GZL")},
                      {QStringLiteral("执行情况"), QStringLiteral("zx.F_ZXmem")},
                      {QStringLiteral("执行进度"), QStringLiteral("zx.F_JD")},
                      {QStringLiteral("备    注"), QStringLiteral("zx.F_memo1")}};
    // The record's own handler, not the contract's salesperson.
    k.valueKinds = RecordKind::standardValueKinds() +
                   QList<RecordValueKind>{{QStringLiteral("经手人员"), QStringLiteral("经手人员"), QStringLiteral("empName"),
                                           {}, false, QStringLiteral("zx.F_empName")}};
    k.deleteDateField = QStringLiteral("F_ZXdate");
    k.layoutName = QStringLiteral("HTZXman");
    k.saveLayoutName = QStringLiteral("HTZXman");
    k.reportName = QStringLiteral("frHTZXman");
    k.exportTitle = QStringLiteral("合同执行情况统计列表");
    k.gridName = QStringLiteral("执行情况记录");

    // The fourth editor value is true for the pane editor and false for the manager editor; the
    // two also differ in size, and only the manager editor has a group caption.
    k.paneEditor = {QStringLiteral("frmHTZXedit"), QStringLiteral("合同执行情况 - 新增"),
                    QStringLiteral("合同执行情况 - 修改"), true, QSize(760, 420), {}};
    k.managerEditor = {QStringLiteral("frmHTZXedit1"), QStringLiteral("合同执行情况 - 新增"),
                       QStringLiteral("合同执行情况 - 修改"), false, QSize(720, 540), QStringLiteral("  合同执行情况  ")};
    return k;
}

}  // namespace

const RecordKind& kind()
{
    // Built on the first call; every later call returns the same object.
    static const RecordKind k = makeKind();
    return k;
}

}  // namespace Execution
