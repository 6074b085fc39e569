/*
 * Inserts one record into a raft's bar array, opening the slot after growing the storage.
 */
#include "model/reinforcement/raft_bar_table.h"

#include <cstring>

bool InsertRaftBarRecord(RaftReinfRecord& record, int position, const RaftBarRecord* bar) {
  const int count = record.barCount;
  if (position < 1 || count < 0) return false;
  if (position > count + 1) position = count + 1;
  if (!GrowRaftBars(record, count + 1)) return false;
  RaftBarRecord* bars = RaftBars(record);
  if (!bars) return false;
  const int at = position - 1;
  // Source and destination overlap, hence memmove; with 3 bars, position 2 moves two records.
  if (count > at) std::memmove(&bars[at + 1], &bars[at], sizeof(RaftBarRecord) * static_cast<size_t>(count - at));
  bars[at] = bar ? *bar : RaftBarRecord{};
  return true;
}
