/*
 * Edits the bar groups of one footing record in place and keeps them sorted and merged. Inserting
 * or removing a single group also moves Flux.footingBar, so the current position follows the edit,
 * while the tidy pass leaves it alone. The helpers work on the array from FootingBars and on
 * barCount together, and both must stay in step.
 */
#include "model/reinforcement/footing_bar_table.h"

#include <algorithm>
#include <climits>

#include "model/fields.h"
#include "model/hub/flux.h"
#include "model/reinforcement/reinf_rules.h"
#include "model/reinforcement/stored_bar_limits.h"

FootingBarRecord FootingBarTemplate = {1, 12, 1, 0};

namespace {


// Closes the gap, zeroes the vacated last slot and lowers barCount without reallocating, so the
// caller's pointer to the array stays valid. `i` must be below barCount.
void RemoveAt(FootingReinfRecord& record, int i) {
  FootingBarRecord* bars = FootingBars(record);
  for (int k = i; k + 1 < record.barCount; ++k) bars[k] = bars[k + 1];
  bars[record.barCount - 1] = FootingBarRecord{};
  record.barCount = SaturateToShort(record.barCount - 1);
}

bool Before(const FootingBarRecord& a, const FootingBarRecord& b) {
  if (a.barKind != b.barKind) return a.barKind < b.barKind;
  return a.diameter > b.diameter;
}

// Exchange passes until nothing moves: equal keys never swap.
void SortBars(FootingReinfRecord& record) {
  FootingBarRecord* bars = FootingBars(record);
  if (!bars) return;
  for (bool moved = true; moved;) {
    moved = false;
    for (int i = 0; i + 1 < record.barCount; ++i)
      if (Before(bars[i + 1], bars[i])) {
        std::swap(bars[i], bars[i + 1]);
        moved = true;
      }
  }
}

}  // namespace

void NormalizeFootingBar(const FootingReinfRecord&, FootingBarRecord& bar) {
  // What the grid lets in and a project file keeps.
  bar.count = SaturateToShort(std::clamp<int>(bar.count, 1, kStoredFootingBarsMax));
  bar.diameter = SaturateToShort(std::clamp<int>(bar.diameter, 6, kStoredBarDiameterMax));
  bar.barKind = SaturateToShort(std::clamp<int>(bar.barKind, 0, 3));
  bar.spare = 0;
}

bool InsertFootingBarRecord(FootingReinfRecord& record, int position, const FootingBarRecord* bar) {
  const int n = std::max<int>(record.barCount, 0);
  position = std::clamp(position, 1, n + 1);
  if (!GrowFootingBars(record, n + 1)) return false;
  // Read after the growth, so the pointer is to the grown array.
  FootingBarRecord* bars = FootingBars(record);
  // Runs from the top down so no group is overwritten before it has moved: with 3 groups and
  // position 2, slot 2 goes to 3, then slot 1 to 2.
  for (int k = n; k >= position; --k) bars[k] = bars[k - 1];
  bars[position - 1] = bar ? *bar : FootingBarRecord{};
  Flux.footingBar = position;
  return true;
}

bool InsertFootingBar(FootingReinfRecord& record, int position, int kind, int count, int diameter) {
  FootingBarRecord bar{};
  bar.count = SaturateToShort(count);
  bar.diameter = SaturateToShort(diameter);
  bar.barKind = SaturateToShort(kind);
  return InsertFootingBarRecord(record, position, &bar);
}

bool RemoveFootingBar(FootingReinfRecord& record, int position, FootingBarRecord* removed) {
  if (position < 1 || position > record.barCount) return false;
  if (removed) *removed = FootingBars(record)[position - 1];
  // The copy-out comes first, so this refusal still fills `removed`.
  if (record.barCount < 3) return false;
  RemoveAt(record, position - 1);
  Flux.footingBar = std::max(position - 1, 1);
  return true;
}

void TidyFootingBars(FootingReinfRecord& record, bool full) {
  FootingBarRecord* bars = FootingBars(record);
  if (!bars) return;
  // Backwards, so the groups that slide into a freed slot have already been checked.
  for (int i = record.barCount - 1; i >= 0; --i)
    if (bars[i].count < 1) RemoveAt(record, i);
  if (full) {
    SortBars(record);
    // Later equal groups add their count to the first: 4 and 3 bars of one kind and diameter
    // become 7.
    for (int i = 0; i < record.barCount; ++i)
      for (int j = record.barCount - 1; j > i; --j)
        if (bars[j].diameter == bars[i].diameter && bars[j].barKind == bars[i].barKind) {
          bars[i].count = SaturateToShort(bars[i].count + bars[j].count);
          RemoveAt(record, j);
        }
  }
  SortBars(record);
}
