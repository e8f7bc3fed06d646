#pragma once

#include "records/RecordKind.h"

// The reminder editor's own part: a topic is required, and after a save the pane shows
// the first reminder of the day saved.
namespace Reminders {

RecordHooks editorHooks();

}  // namespace Reminders
