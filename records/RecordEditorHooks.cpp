/*
 * Chooses the hooks a record kind's editor runs. Hooks carried by the kind's own description win.
 * Otherwise a fixed list keyed by table name supplies the execution, change, attachment or
 * reminder part, and a kind found nowhere gets an empty set.
 */
#include "records/RecordEditorHooks.h"

#include "app/forms/FieldBoxes.h"
#include "records/AttachmentEditor.h"
#include "records/ChangeEditor.h"
#include "records/RecordEditor.h"
#include "records/ReminderEditor.h"

#include <QComboBox>
#include <QHash>

namespace RecordEditorHooks {

namespace {

// Execution records: the manager editor's handler box takes any name and offers no list.
RecordHooks execution()
{
    RecordHooks h;
    h.editor = [](RecordEditor& editor) {
        // Only the editor opened from the manager changes; the pane editor's handler box keeps the
        // boxes' event filter.
        if (editor.place() != RecordEditor::Manager) return;
        if (auto* handler = editor.box<QComboBox>(QStringLiteral("cbbEmpName"))) handler->removeEventFilter(editor.boxes());
    };
    return h;
}

}  // namespace

const RecordHooks& of(const RecordKind& kind)
{
    if (kind.hooks.any()) return kind.hooks;
    static const QHash<QString, RecordHooks> listed{
        {QStringLiteral("t_zxrec"), execution()},
        {QStringLiteral("t_bgrec"), Changes::editorHooks()},
        {QStringLiteral("t_fjrec"), Attachments::editorHooks()},
        {QStringLiteral("t_txrec"), Reminders::editorHooks()},
    };
    static const RecordHooks none;
    // Lowercasing the table makes the lookup ignore case, so "T_ZXREC" still finds the execution
    // hooks.
    const auto found = listed.constFind(kind.table().toLower());
    return found == listed.constEnd() ? none : *found;
}

}  // namespace RecordEditorHooks
