/*
 * Describes the contract attachment record kind (table t_FJrec, alias fj): its pane, list columns,
 * edit fields, search and filter choices, and its two editor forms. kind() builds the description
 * once, on first use, and hands out the same constant object after that.
 */
#include "records/AttachmentKind.h"

namespace Attachments {

namespace {

PaneSpec pane()
{
    PaneSpec p;
    // Fixed pane number 6 and action code "212": identifiers the record framework uses for this
    // kind.
    p.pane = 6;
    p.caption = QStringLiteral("合同附件");
    p.table = QStringLiteral("t_FJrec");
    p.actionCode = QStringLiteral("212");
    p.addEmpty = QStringLiteral("请先选择要增加合同附件的合同！");
    p.changeEmpty = QStringLiteral("此表为空，没有合同附件记录需要修改！");
    p.dateField = QStringLiteral("F_editDate");
    p.deleteEnding = QStringLiteral("日的合同附件记录吗？");
    p.gridName = QStringLiteral("合同附件");   // no export of its own
    auto column = [](const char* field, const char* title, int width) {
        return GridColumn(QString::fromLatin1(field), QString::fromUtf8(title), width);
    };
    // Only four of the table's columns are shown in the pane's grid; the key, contract and
    // operator columns are read but not listed.
    p.columns = {column("F_fileName", "文件名", 160), column("F_filePos", "所在位置", 220),
                 column("F_fileExt", "文件类型", 80), column("F_memo1", "主要内容", 240)};
    // Everything but the content: a contract with many large files is not read whole
    // each time the list moves.
    p.readColumns = QStringLiteral("F_ID,F_cltID,F_fileName,F_filePos,F_fileExt,F_memo1,F_empName,F_editDate");
    // The column list leaves out F_fileOLE, so the bytes are read only by
    // AttachmentStore::storedContent.
    return p;
}

QList<FieldDef> fields()
{
    // Each FieldDef joins a list column (name, title, width, alignment) to its edit box. The edit
    // names edtFilePos, edtFileName and edtFileExt must stay as they are, because AttachmentEditor
    // finds these boxes by name.
    return {
        FieldDef(QStringLiteral("F_filePos"), QStringLiteral("文档位置"), 220).left()
            .edit(FieldBox::Text, QStringLiteral("edtFilePos"), QStringLiteral("文档位置：")).wide(),
        FieldDef(QStringLiteral("F_fileName"), QStringLiteral("文件名称"), 140).left()
            .edit(FieldBox::Text, QStringLiteral("edtFileName"), QStringLiteral("文件名称：")),
        FieldDef(QStringLiteral("F_fileExt"), QStringLiteral("文件类型"), 64).centred()
            .edit(FieldBox::Text, QStringLiteral("edtFileExt"), QStringLiteral("文件类型：")),
        FieldDef(QStringLiteral("F_memo1"), QStringLiteral("备注"), 180).left()
            .edit(FieldBox::Memo, QStringLiteral("Memo1"), QStringLiteral("备    注：")).typed(),
        FieldDef(QStringLiteral("F_empName"), QStringLiteral("经手人员"), 64).centred()
            .edit(FieldBox::CodeList, QStringLiteral("cbbEmpName"), QStringLiteral("业务人员："), QStringLiteral("经 手 人："))
            .codes(QStringLiteral("empname")).starts(FieldStart::Operator),
        // The entry time: set on a new record; the manager stamps it again at every change.
        FieldDef(QStringLiteral("F_editDate"), QStringLiteral("录入日期"), 145).centred()
            .edit(FieldBox::Shown, QStringLiteral("edtEditDate"), QStringLiteral("录入日期："))
            .starts(FieldStart::Now).from(FieldSource::SaveMoment).writtenOn(WriteOnInsert | WriteOnManagerChange),
    };
}

RecordKind makeKind()
{
    RecordKind k;
    k.pane = pane();
    k.pickerKind = 4;
    k.alias = QStringLiteral("fj");
    k.contractFields = RecordKind::standardContractFields(QStringLiteral("c_empName"));
    k.fields = fields();
    // The entry time; a from date counts from one second after midnight.
    k.dateColumn = QStringLiteral("F_editDate");
    // Together with the to time, a date range of one day covers 00:00:01 to 23:59:59 of that day.
    k.dateFromTime = QStringLiteral("00:00:01");
    k.dateToTime = QStringLiteral("23:59:59");

    k.managerName = QStringLiteral("frmHTFJman");
    k.caption = QStringLiteral("合同附件管理");
    // Each entry pairs a caption with a qualified column. "c." columns belong to the contract, and
    // "fj." columns to this table under the alias set above.
    k.searchFields = {{QStringLiteral("合同编号"), QStringLiteral("c.F_code")},
                      {QStringLiteral("合同名称"), QStringLiteral("c.F_name")},
                      {QStringLiteral("文件名称"), QStringLiteral("fj.F_fileName")},
                      {QStringLiteral("文件类型"), QStringLiteral("fj.F_fileExt")},
                      {QStringLiteral("备    注"), QStringLiteral("fj.F_memo1")}};
    // Three entries filter by columns of the contract, and the last filters by this record's own
    // operator; only the department entry has its flag set.
    k.valueKinds = {
        {QStringLiteral("合同状态"), QStringLiteral("合同状态"), QStringLiteral("status"), {}, false, QStringLiteral("c.F_status")},
        {QStringLiteral("业 务 员"), QStringLiteral("业 务 员"), QStringLiteral("empName"), {}, false, QStringLiteral("c.F_empName")},
        {QStringLiteral("部    门"), QStringLiteral("部    门"), QStringLiteral("dept"), {}, true, QStringLiteral("c.F_dept")},
        {QStringLiteral("经 手 人"), QStringLiteral("经 手 人"), QStringLiteral("empName"), {}, false, QStringLiteral("fj.F_empName")}};
    k.deleteDateField = QStringLiteral("F_editDate");
    // The layout is read and saved under the same name.
    k.layoutName = k.saveLayoutName = QStringLiteral("HTFJman");
    k.reportName = QStringLiteral("frHTFJman");
    k.exportTitle = QStringLiteral("合同附件记录统计列表");
    k.gridName = QStringLiteral("合同附件记录");

    // Two editor forms: one opened from the pane and one from the manager. They differ in form
    // name, captions, size, a flag, and a caption given only to the manager's form.
    k.paneEditor = {QStringLiteral("frmHTFJedit"), QStringLiteral("合同附件记录 - 新增"),
                    QStringLiteral("合同附件记录 - 修改"), true, QSize(780, 360), {}};
    k.managerEditor = {QStringLiteral("frmHTFJedit1"), QStringLiteral("合同附件 - 新增"),
                       QStringLiteral("合同附件 - 修改"), false, QSize(740, 500), QStringLiteral("  合同附件记录  ")};
    return k;
}

}  // namespace

const RecordKind& kind()
{
    // A function-local static is built once, on the first call, and C++ makes that first build
    // thread-safe.
    static const RecordKind k = makeKind();
    return k;
}

}  // namespace Attachments
