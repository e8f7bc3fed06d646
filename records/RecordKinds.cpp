/*
 * Lists the record kinds and the detail panes made from them. all() fixes the kinds in pane order,
 * and ofPane scans it by pane number. panes() builds, once, one PaneSpec per page from 1 to
 * kPaneCount. Each takes a kind's pane, or paneOnly's description when no kind owns the page.
 */
#include "records/RecordKinds.h"

#include "records/AttachmentKind.h"
#include "records/ChangeKind.h"
#include "records/ExecutionKind.h"
#include "records/ReceiptKind.h"
#include "records/ReminderKind.h"

namespace RecordKinds {

namespace {

// The picture pane: its pictures are no record kind.
PaneSpec paneOnly(int pane)
{
    PaneSpec p;
    p.pane = pane;
    // Only pane 5, the pictures, is described here; any other page without a kind gets a PaneSpec
    // holding just its number.
    switch (pane) {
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
    static const QList<const RecordKind*> kinds{&Receipts::kind(), &Execution::kind(), &Reminders::kind(),
                                                &Changes::kind(), &Attachments::kind()};
    return kinds;
}

const RecordKind* ofPane(int pane)
{
    for (const RecordKind* kind : all())
        if (kind->pane.pane == pane) return kind;
    // Null when no kind claims that page.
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
    // A number outside 1..panes().size() gives null; otherwise pane 1 is entry 0.
    if (number < 1 || number > panes().size()) return nullptr;
    return &panes().at(number - 1);
}

}  // namespace RecordKinds
