/*
 * Returns the hooks an editor uses for a kind. The attachment and reminder kinds, matched by
 * address, get their editor parts' hooks, built once. Any other kind keeps its description's
 * hooks.
 */
#include "records/RecordKindHooks.h"

#include "records/AttachmentEditor.h"
#include "records/AttachmentKind.h"
#include "records/ReminderEditor.h"
#include "records/ReminderKind.h"

namespace RecordKindHooks {

const RecordHooks& of(const RecordKind& kind)
{
    if (&kind == &Attachments::kind()) {
        static const RecordHooks hooks = Attachments::editorHooks();
        return hooks;
    }
    if (&kind == &Reminders::kind()) {
        static const RecordHooks hooks = Reminders::editorHooks();
        return hooks;
    }
    return kind.hooks;
}

}  // namespace RecordKindHooks
