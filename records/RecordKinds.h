#pragma once

#include "records/RecordKind.h"

#include <QList>

// Every record kind and every detail pane, in one place: the detail panes, their
// commands and the deletion of a contract with its records loop over these. Adding a
// kind means adding its description here.
namespace RecordKinds {

// The record kinds, in pane order.
const QList<const RecordKind*>& all();
// The kind of a detail pane (1..6); null for a pane without one.
const RecordKind* ofPane(int pane);

}  // namespace RecordKinds
