#pragma once

#include "records/RecordKind.h"

// Change records (t_BGrec): a change of one term of a contract, its values before and
// after, why, who applied and who approved; on request also written into the contract.
namespace Changes {

const RecordKind& kind();

}  // namespace Changes
