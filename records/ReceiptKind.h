#pragma once

#include "records/RecordKind.h"
#include <QDate>
#include <QString>
#include <optional>

// Receipts and payments (t_SKrec): one money line of a contract.
namespace Receipts {

const RecordKind& kind();

}  // namespace Receipts
