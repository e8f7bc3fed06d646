#pragma once

#include "records/RecordKind.h"

// The hooks of the kinds whose own part is made of windows (a file chooser, a button
// that opens a document): that code lives with the windows, so a kind's description,
// which needs none, cannot name it. The editor takes a kind's hooks from here; a kind
// listed nowhere keeps the hooks of its description.
namespace RecordKindHooks {

const RecordHooks& of(const RecordKind& kind);

}  // namespace RecordKindHooks
