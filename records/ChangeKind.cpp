/*
 * Describes the change-record kind: the pane's table, captions and grid columns, the record's
 * fields, the contract columns shown beside a record, and the manager window's search, grouping,
 * layout and editor settings. makeKind fills one RecordKind from the helper functions here, and
 * kind() builds it on first use and returns that same object afterwards. The fields marked
 * WriteNever are only listed here and are never written through the generic field path.
 */
#include "records/ChangeKind.h"

#include "records/ChangeItems.h"

namespace Changes {

namespace {

// Every grid column is 90 wide; the field name is read as Latin-1 and the title as UTF-8, to match
// the literals passed in.
GridColumn column(const char* field, const char* title)
{
    return GridColumn(QString::fromLatin1(field), QString::fromUtf8(title), 90);
}

PaneSpec pane()
{
    PaneSpec p;
    p.pane = 4;
    p.caption = QStringLiteral("合同变更");
    p.table = QStringLiteral("t_BGrec");
    p.actionCode = QStringLiteral("211");
    p.addEmpty = QStringLiteral("请先选择要增加变更记录的合同！");
    p.changeEmpty = QStringLiteral("此表为空，没有合同变更记录需要修改！");
    // The pane's date is the entry date F_editdate, not the change date F_BGdate that makeKind
    // sets as the kind's dateColumn.
    p.dateField = QStringLiteral("F_editdate");
    p.deleteEnding = QStringLiteral("日的合同变更记录吗？");
    p.exportTitle = p.gridName = QStringLiteral("合同变更");
    p.memoName = QStringLiteral("DBMemo2");
    p.columns = {column("F_HTcode", "合同编号"), column("F_HTname", "合同名称"), column("F_BGitem", "变更项目"),
                 column("F_BGreason", "变更理由"), column("F_BGbegin", "变 更 前"), column("F_BGend", "变 更 后"),
                 column("F_STemp", "申请人"), column("F_STdate", "申请日期"), column("F_PZemp", "批准人"),
                 column("F_PZdate", "批准日期"), column("F_operName", "操作员"), column("F_editDate", "制单日期"),
                 column("F_memo1", "备注")};
    return p;
}

// The item, its values, the contract's number and name and the approval are written by
// the change editor's own part (records/ChangeEditor); the fields only list them.
QList<FieldDef> fields()
{
    // Only F_STdate, F_BGreason, F_STemp, F_memo1 and F_BGdate get editable boxes; the two
    // operator fields are display boxes filled at save, and the rest are WriteNever.
    return {
        FieldDef(QStringLiteral("F_STdate"), QStringLiteral("申请日期"), 86).centred()
            .edit(FieldBox::Date, QStringLiteral("dtpSTdate"), QStringLiteral("申请日期：")),
        FieldDef(QStringLiteral("F_BGitem"), QStringLiteral("变更项目"), 90).left().writtenOn(WriteNever),
        FieldDef(QStringLiteral("F_HTcode"), QStringLiteral("合同编号"), 120).hidden().writtenOn(WriteNever),
        FieldDef(QStringLiteral("F_HTname"), QStringLiteral("合同名称"), 160).hidden().writtenOn(WriteNever),
        FieldDef(QStringLiteral("F_BGbegin"), QStringLiteral("变更前"), 100).left().writtenOn(WriteNever),
        FieldDef(QStringLiteral("F_BGend"), QStringLiteral("变更后"), 100).left().writtenOn(WriteNever),
        FieldDef(QStringLiteral("F_BGreason"), QStringLiteral("变列理由"), 160).left()
            .edit(FieldBox::Memo, QStringLiteral("memBGreason"), QStringLiteral("变更理由：")),
        FieldDef(QStringLiteral("F_STemp"), QStringLiteral("申请人"), 64).centred()
            .edit(FieldBox::CodeList, QStringLiteral("cbbSTemp"), QStringLiteral("申 请 人："))
            .codes(QStringLiteral("empname")),
        FieldDef(QStringLiteral("F_memo1"), QStringLiteral("备注"), 160).left()
            .edit(FieldBox::Memo, QStringLiteral("Memo1"), QStringLiteral("备    注：")),
        FieldDef(QStringLiteral("F_PZemp"), QStringLiteral("批准人"), 64).centred().writtenOn(WriteNever),
        FieldDef(QStringLiteral("F_PZdate"), QStringLiteral("批准日期"), 86).centred().writtenOn(WriteNever),
        // Who saved last and when: every save writes them.
        FieldDef(QStringLiteral("F_operName"), QStringLiteral("录入人员"), 64).centred()
            .edit(FieldBox::Shown, QStringLiteral("edtOperName"), QStringLiteral("制 单 人："))
            .starts(FieldStart::Operator).from(FieldSource::Operator),
        FieldDef(QStringLiteral("F_editDate"), QStringLiteral("录入日期"), 86).centred()
            .edit(FieldBox::Shown, QStringLiteral("edtEditDate"), QStringLiteral("制单日期："))
            .starts(FieldStart::Today).from(FieldSource::SaveDay),
        FieldDef(QStringLiteral("F_BGdate"), QStringLiteral("变更日期"), 86).centred()
            .edit(FieldBox::Date, QStringLiteral("dtpBGdate"), QStringLiteral("变更日期：")),
    };
}

QList<FieldDef> contractFields()
{
    // Starts from the standard contract columns and only shortens the captions of the amount and
    // the department; no column is added or removed.
    QList<FieldDef> fields = RecordKind::standardContractFields();
    for (FieldDef& f : fields) {
        if (f.column == QLatin1String("F_totalprice")) f.caption = QStringLiteral("金额");
        else if (f.column == QLatin1String("F_dept")) f.caption = QStringLiteral("部门");
    }
    return fields;
}

RecordKind makeKind()
{
    RecordKind k;
    k.pane = pane();
    // pickerKind 3 and alias bg set this kind apart from execution's 2 and zx; the alias qualifies
    // the record's columns in searchFields and valueKinds, as c. does the contract's.
    k.pickerKind = 3;
    k.alias = QStringLiteral("bg");
    k.contractFields = contractFields();
    k.fields = fields();
    // The manager dates records by the change date, while deletes go by the entry date F_editDate
    // set in deleteDateField below.
    k.dateColumn = QStringLiteral("F_BGdate");

    k.managerName = QStringLiteral("frmContractBGman");
    k.caption = QStringLiteral("合同变更记录管理");
    // Each search entry pairs a caption with a qualified column; the last entry has an empty
    // column.
    k.searchFields = {{QStringLiteral("合同编号"), QStringLiteral("c.F_code")},
                      {QStringLiteral("合同名称"), QStringLiteral("c.F_name")},
                      {QStringLiteral("变更理由"), QStringLiteral("bg.F_BGreason")},
                      {QStringLiteral("备    注"), QStringLiteral("bg.F_memo1")},
                      {QStringLiteral(" "), QString()}};
    // The items are always the twelve, whatever the records hold.
    k.valueKinds = RecordKind::standardValueKinds() +
                   QList<RecordValueKind>{
                       {QStringLiteral("变更项目"), QStringLiteral("变更项目"), {}, ChangeItems::texts(), false,
                        QStringLiteral("bg.F_BGitem")},
                       {QStringLiteral("申请人员"), QStringLiteral("申请人员"), QStringLiteral("empName"), {}, false,
                        QStringLiteral("bg.F_STemp")}};
    k.deleteDateField = QStringLiteral("F_editDate");
    k.layoutName = QStringLiteral("contractBGman");
    k.saveLayoutName = QStringLiteral("ContractBGman");
    k.reportName = QStringLiteral("frContractBGman");
    k.exportTitle = QStringLiteral("合同变更记录统计列表");
    k.gridName = QStringLiteral("变更记录");

    // The pane editor and the manager editor differ in window name and size, and only the manager
    // editor has a group caption; the fourth value is false for both.
    k.paneEditor = {QStringLiteral("frmContractBGedit"), QStringLiteral("合同变更记录 - 新增"),
                    QStringLiteral("合同变更记录 - 修改"), false, QSize(800, 500), {}};
    k.managerEditor = {QStringLiteral("frmContractBGedit1"), QStringLiteral("合同变更记录 - 新增"),
                       QStringLiteral("合同变更记录 - 修改"), false, QSize(760, 640), QStringLiteral("  合同变更记录  ")};
    return k;
}

}  // namespace

const RecordKind& kind()
{
    // Built on the first call and shared afterwards, so every caller reads the same RecordKind.
    static const RecordKind k = makeKind();
    return k;
}

}  // namespace Changes
