#include "records/RecordKinds.h"

#include "records/ChangeKind.h"
#include "records/ExecutionKind.h"
#include "records/ReceiptKind.h"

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
    case 3:
        p.caption = QStringLiteral("合同提醒");
        p.table = QStringLiteral("t_TXrec");
        p.addEmpty = QStringLiteral("请先选择要增加提醒事务的合同！");
        p.changeEmpty = QStringLiteral("此表为空，没有提醒记录需要修改！");
        p.dateField = QStringLiteral("F_editdate");
        p.deleteEnding = QStringLiteral("日的事务提醒记录吗？");
        p.exportTitle = p.gridName = QStringLiteral("合同提醒");
        p.columns = {column("F_awokeDate", "提醒日期"), column("F_awokeTime", "提醒时间"), column("F_caption", "事务主题"),
                     column("F_memo1", "详细描述"), column("F_editDate", "编辑日期"), column("F_operName", "录入人员")};
        break;
    case 5:
        p.caption = QStringLiteral("合同扫描");
        p.table = QStringLiteral("t_TPrec");
        p.addEmpty = QStringLiteral("请先选择要增加合同扫描图片的合同！");
        p.changeEmpty = QStringLiteral("此表为空，没有合同图片需要修改！");
        p.gridName = QStringLiteral("合同扫描");
        p.pictures = true;
        break;
    case 6:
        p.caption = QStringLiteral("合同附件");
        p.table = QStringLiteral("t_FJrec");
        p.actionCode = QStringLiteral("212");
        p.addEmpty = QStringLiteral("请先选择要增加合同附件的合同！");
        p.changeEmpty = QStringLiteral("此表为空，没有合同附件记录需要修改！");
        p.dateField = QStringLiteral("F_editDate");
        p.deleteEnding = QStringLiteral("日的合同附件记录吗？");
        p.gridName = QStringLiteral("合同附件");   // no export of its own
        p.columns = {column("F_fileName", "文件名"), column("F_filePos", "所在位置"), column("F_fileExt", "文件类型"),
                     column("F_memo1", "主要内容")};
        break;
    default:
        break;
    }
    return p;
}

}  // namespace

const QList<const RecordKind*>& all()
{
    static const QList<const RecordKind*> kinds{&Receipts::kind(), &Execution::kind(), &Changes::kind()};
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
