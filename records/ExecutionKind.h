#pragma once

#include "records/RecordKind.h"

// Execution records (t_ZXrec): how a contract is being carried out, day by day.
namespace Execution {

const RecordKind& kind();

}  // namespace Execution
