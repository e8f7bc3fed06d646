#pragma once

#include "records/RecordKind.h"

// Reminders (t_TXrec): a dated note of a contract, kept from its pane only (no manager).
namespace Reminders {

const RecordKind& kind();

}  // namespace Reminders
