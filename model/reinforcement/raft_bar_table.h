// The bar records of a raft (RaftReinfTable, model/reinforcement/reinf_tables.h):
// insertion in the design's order. The item array grows in steps of 3 like
// the other reinforcement tables.
#pragma once

#include "model/reinforcement/reinf_tables.h"

// Grows the record by one bar, shifts the bars from `position` (1-based; past
// the end appends) up by one and stores a copy of `bar` there, or a zeroed
// record when `bar` is null. False, the record unchanged, when the growth
// fails or the position is below 1.
bool InsertRaftBarRecord(RaftReinfRecord& record, int position, const RaftBarRecord* bar);
