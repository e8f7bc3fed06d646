#pragma once

#include "records/RecordKind.h"

#include <QList>

// Every record kind and every detail pane, in one place: the detail panes, their
// commands and the deletion of a contract with its records loop over these. Adding a
// kind means adding its description here; until then its pane is described alone.
namespace RecordKinds {

constexpr int kPaneCount = 6;

// The record kinds, in pane order.
const QList<const RecordKind*>& all();
// The kind of a detail pane (1..6); null for a pane without one.
const RecordKind* ofPane(int pane);

// The detail panes in page order: a kind's own pane, or the pane described alone.
const QList<PaneSpec>& panes();
// A detail pane (1..6); null otherwise.
const PaneSpec* pane(int number);

}  // namespace RecordKinds
