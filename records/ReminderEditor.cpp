/*
 * Supplies the reminder editor's hooks. The check refuses a save while the topic box holds only
 * blanks: it shows a message and puts focus on the box. The position hook finds the saved
 * reminder's row by the date in the date box.
 */
#include "records/ReminderEditor.h"

#include "platform/db/DateText.h"
#include "platform/db/RecordSet.h"
#include "platform/Messages.h"
#include "records/RecordEditor.h"

#include <QComboBox>
#include <QDateEdit>

namespace Reminders {

RecordHooks editorHooks()
{
    RecordHooks hooks;
    hooks.check = [](RecordEditor& editor) {
        auto* caption = editor.box<QComboBox>(QStringLiteral("cbbCaption"));
        // Trimming makes a topic made only of spaces count as empty.
        if (!caption->currentText().trimmed().isEmpty()) return true;
        ShowMess(QStringLiteral("事务主题不能为空！"), MessInfo);
        caption->setFocus();
        return false;
    };
    // The pane's first reminder of that day, whichever of them was saved.
    hooks.position = [](RecordEditor& editor, RecordSet& list) {
        const QDate day = editor.box<QDateEdit>(QStringLiteral("dtpAwokeDate"))->date();
        return list.locate(QStringLiteral("F_awokeDate"), DateText::of(day));
    };
    return hooks;
}

}  // namespace Reminders
