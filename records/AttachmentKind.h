#pragma once

#include "records/RecordKind.h"

// Attachments (t_FJrec): a document of a contract kept in the database, its bytes in
// F_fileOLE. The lists never read the bytes; they are read for one record when it is
// opened (AttachmentStore).
namespace Attachments {

const RecordKind& kind();

}  // namespace Attachments
