#pragma once

#include "platform/db/SqlBuilder.h"
#include "stats/StatListKind.h"

class Database;

// The receipt summaries the old way, kept to check the one-statement summaries against:
// the shared table tempSKrec emptied and filled by six statements in a row (working rows
// per receipt line and per contract, summary rows grouped from them, working rows
// deleted, outstanding amounts updated), then listed.
namespace ScratchSummary {

// Runs the six statements; conditions narrow the contracts (aliased "c"), as the
// summary's own statement gets them.
void rebuild(Database& db, StatSummary by, const SqlBuilder& conditions);

// "select * from tempSKrec Order By F_HTcode".
SqlBuilder listStatement();

}  // namespace ScratchSummary
