/*
 * Describes the reminder record kind: the pane's table, captions, empty-list and delete texts and
 * grid columns, then the editable fields with their boxes and code lists. makeKind joins these
 * parts with the pane editor's add and change captions and size. kind() keeps the result in a
 * function-local static, built on the first call and shared by every later caller.
 */
#include "records/ReminderKind.h"

namespace Reminders {

namespace {

PaneSpec pane()
{
    PaneSpec p;
    p.pane = 3;
    p.caption = QStringLiteral("合同提醒");
    p.table = QStringLiteral("t_TXrec");
    p.addEmpty = QStringLiteral("请先选择要增加提醒事务的合同！");
    p.changeEmpty = QStringLiteral("此表为空，没有提醒记录需要修改！");
    p.dateField = QStringLiteral("F_editdate");
    p.deleteEnding = QStringLiteral("日的事务提醒记录吗？");
    p.exportTitle = p.gridName = QStringLiteral("合同提醒");
    // Field names are turned from Latin-1 and titles from UTF-8 bytes, hence the two conversions.
    auto column = [](const char* field, const char* title, int width) {
        return GridColumn(QString::fromLatin1(field), QString::fromUtf8(title), width);
    };
    // This is the order of the columns in the pane's grid; each width equals its field's width in
    // fields().
    p.columns = {column("F_awokeDate", "提醒日期", 90), column("F_awokeTime", "提醒时间", 80),
                 column("F_caption", "事务主题", 160), column("F_memo1", "详细描述", 220),
                 column("F_editDate", "编辑日期", 145), column("F_operName", "录入人员", 80)};
    return p;
}

QList<FieldDef> fields()
{
    // The box names dtpAwokeDate and cbbCaption are the ones the editor hooks look up by name, so
    // renaming either here breaks those lookups.
    return {
        FieldDef(QStringLiteral("F_awokeDate"), QStringLiteral("提醒日期"), 90)
            .edit(FieldBox::Date, QStringLiteral("dtpAwokeDate"), QStringLiteral("提醒日期：")),
        FieldDef(QStringLiteral("F_awokeTime"), QStringLiteral("提醒时间"), 80)
            .edit(FieldBox::CodeList, QStringLiteral("cbbAwokeTime"), QStringLiteral("提醒时间："))
            .codes(QStringLiteral("awoketime")),
        FieldDef(QStringLiteral("F_caption"), QStringLiteral("事务主题"), 160)
            .edit(FieldBox::CodeList, QStringLiteral("cbbCaption"), QStringLiteral("事务主题："))
            .codes(QStringLiteral("txcaption")).wide(),
        FieldDef(QStringLiteral("F_memo1"), QStringLiteral("详细描述"), 220)
            .edit(FieldBox::Memo, QStringLiteral("Mem1"), QStringLiteral("详细描述：")).typed(),
        // Who entered the reminder and when: written once, kept on every change.
        FieldDef(QStringLiteral("F_operName"), QStringLiteral("录入人员"), 80)
            .edit(FieldBox::Shown, QStringLiteral("edtOperName"), QStringLiteral("录入人员："))
            .starts(FieldStart::Operator).from(FieldSource::Operator).writtenOn(WriteOnInsert),
        FieldDef(QStringLiteral("F_editDate"), QStringLiteral("录入日期"), 145)
            .edit(FieldBox::Shown, QStringLiteral("edtEditDate"), QStringLiteral("录入日期："))
            .starts(FieldStart::Now).from(FieldSource::SaveMoment).writtenOn(WriteOnInsert),
    };
}

RecordKind makeKind()
{
    RecordKind k;
    k.pane = pane();
    k.fields = fields();
    // No manager: the pane's editor only.
    k.paneEditor = {QStringLiteral("frmAwokeEdit"), QStringLiteral("事务提醒记录 - 新增"),
                    QStringLiteral("事务提醒记录 - 修改"), true, QSize(680, 330), {}};
    return k;
}

}  // namespace

const RecordKind& kind()
{
    // Built once, on the first call; the language makes this initialisation run once even when
    // callers arrive together.
    static const RecordKind k = makeKind();
    return k;
}

}  // namespace Reminders
