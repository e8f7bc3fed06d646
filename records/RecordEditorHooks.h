#pragma once

#include "records/RecordKind.h"

// The kind descriptions carry no widgets (they are read where no window exists: the
// detail panes' tables, deleting a contract with its records). What a kind's editor
// adds with widgets (its own boxes, pickers, checks and writes) is its editor part, in
// the windows' library, listed here once by the kind's table.
namespace RecordEditorHooks {

// The hooks a kind's description carries, when it has any; otherwise those listed for
// its table; none for a kind without an editor part.
const RecordHooks& of(const RecordKind& kind);

}  // namespace RecordEditorHooks
