#include "records/RecordKinds.h"

#include "records/AttachmentKind.h"
#include "records/ReceiptKind.h"
#include "records/ReminderKind.h"

namespace RecordKinds {

namespace {

GridColumn column(const char* field, const char* title)
{
    return GridColumn(QString::fromLatin1(field), QString::fromUtf8(title), 90);
}

// The panes whose records have no kind of their own yet, and the picture pane.
PaneSpec paneOnly(int pane)
{
    PaneSpec p;
    p.pane = pane;
    switch (pane) {
    case 2:
        p.caption = QStringLiteral("执行情况");
        p.table = QStringLiteral("t_ZXrec");
        p.actionCode = QStringLiteral("210");
        p.addEmpty = QStringLiteral("请先选择要增加执行情况的合同！");
        p.changeEmpty = QStringLiteral("此表为空，没有执行情况记录需要修改！");
        p.dateField = QStringLiteral("F_date");
        p.deleteEnding = QStringLiteral("日的合同执行情况记录吗？");
        p.exportTitle = p.gridName = QStringLiteral("执行情况");
        p.columns = {column("F_ZXdate", "执行时间"), column("F_ZXmem", "执行情况"), column("F_GZL", "执行工作量"),
                     column("F_JD", "执行进度"), column("F_empName", "业务员"), column("F_editDate", "编辑日期"),
                     column("F_Memo1", "备注")};
        break;
    case 4:
        p.caption = QStringLiteral("合同变更");
        p.table = QStringLiteral("t_BGrec");
        p.actionCode = QStringLiteral("211");
        p.addEmpty = QStringLiteral("请先选择要增加变更记录的合同！");
        p.changeEmpty = QStringLiteral("此表为空，没有合同变更记录需要修改！");
        p.dateField = QStringLiteral("F_editdate");
        p.deleteEnding = QStringLiteral("日的合同变更记录吗？");
        p.exportTitle = p.gridName = QStringLiteral("合同变更");
        p.memoName = QStringLiteral("DBMemo2");
        p.columns = {column("F_HTcode", "合同编号"), column("F_HTname", "合同名称"), column("F_BGitem", "变更项目"),
                     column("F_BGreason", "变更理由"), column("F_BGbegin", "变 更 前"), column("F_BGend", "变 更 后"),
                     column("F_STemp", "申请人"), column("F_STdate", "申请日期"), column("F_PZemp", "批准人"),
                     column("F_PZdate", "批准日期"), column("F_operName", "操作员"), column("F_editDate", "制单日期"),
                     column("F_memo1", "备注")};
        break;
    case 5:
        p.caption = QStringLiteral("合同扫描");
        p.table = QStringLiteral("t_TPrec");
        p.addEmpty = QStringLiteral("请先选择要增加合同扫描图片的合同！");
        p.changeEmpty = QStringLiteral("此表为空，没有合同图片需要修改！");
        p.gridName = QStringLiteral("合同扫描");
        p.pictures = true;
        break;
    default:
        break;
    }
    return p;
}

}  // namespace

const QList<const RecordKind*>& all()
{
    static const QList<const RecordKind*> kinds{
        &Receipts::kind(),
        &Reminders::kind(),
        &Attachments::kind(),
    };
    return kinds;
}

const RecordKind* ofPane(int pane)
{
    for (const RecordKind* kind : all())
        if (kind->pane.pane == pane) return kind;
    return nullptr;
}

const QList<PaneSpec>& panes()
{
    static const QList<PaneSpec> list = [] {
        QList<PaneSpec> out;
        for (int pane = 1; pane <= kPaneCount; ++pane) {
            const RecordKind* kind = ofPane(pane);
            out << (kind ? kind->pane : paneOnly(pane));
        }
        return out;
    }();
    return list;
}

const PaneSpec* pane(int number)
{
    if (number < 1 || number > panes().size()) return nullptr;
    return &panes().at(number - 1);
}

}  // namespace RecordKinds
