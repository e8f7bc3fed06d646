#include "records/RecordKinds.h"

#include "records/ReceiptKind.h"

namespace RecordKinds {

const QList<const RecordKind*>& all()
{
    static const QList<const RecordKind*> kinds{&Receipts::kind()};
    return kinds;
}

const RecordKind* ofPane(int pane)
{
    for (const RecordKind* kind : all())
        if (kind->pane.pane == pane) return kind;
    return nullptr;
}

}  // namespace RecordKinds
