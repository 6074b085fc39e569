// The operations on the bars of one footing's reinforcement record: the
// user's edits (normalise, insert, remove) and the tidy pass that the
// footing design and the re-check run over them.
#pragma once

#include "model/reinforcement/reinf_tables.h"

// The bar group the footing view's delete tool keeps and its insert tool
// copies: one closed bar of 12 mm in the primary direction until a group is
// removed.
extern FootingBarRecord FootingBarTemplate;

// Clamps a bar group: count 1..127 (kStoredFootingBarsMax, what a project
// file keeps), diameter 6..32 mm, kind 0..3, spare 0.
void NormalizeFootingBar(const FootingReinfRecord& record, FootingBarRecord& bar);
// Grows the record by one bar group at `position` (1-based), the later ones
// moved up, holding a copy of `bar` or a zeroed group; the current footing
// bar of cFlux becomes the position. False (nothing changed) when memory is
// short.
bool InsertFootingBarRecord(FootingReinfRecord& record, int position, const FootingBarRecord* bar);
// The same with a group made of the values.
bool InsertFootingBar(FootingReinfRecord& record, int position, int kind, int count, int diameter);
// Removes the group at `position` (copied out when asked); refused (false)
// while the record holds fewer than 3 groups. The current footing bar of
// cFlux becomes the previous position, at least 1.
bool RemoveFootingBar(FootingReinfRecord& record, int position, FootingBarRecord* removed);
// Drops the groups with no bars; with `full` sorts and merges the groups of
// equal diameter and kind; then sorts: kind ascending, diameter descending,
// ties in their order.
void TidyFootingBars(FootingReinfRecord& record, bool full);
