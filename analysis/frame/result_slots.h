// The load slots that the member-force and displacement results run over.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "model/records/dimensions.h"
#include "model/records/results.h"

// The load slots that hold a displacement vector of the frame model's
// `vectorLength` (at most the 16 of the member tables; a short vector ends
// them).
inline int ResultCaseCount(int32_t vectorLength) {
  const int n = static_cast<int>(std::min<size_t>(LoadSlotTables.displacements.size(), kResultSlots));
  for (int j = 0; j < n; ++j)
    if (LoadSlotTables.displacements[static_cast<size_t>(j)].size() < static_cast<size_t>(vectorLength)) return j;
  return n;
}

// The length of an array of one response per load slot as the seismic
// combination reads it: room for every slot a seismic case record can name.
inline size_t SlotValueCount() {
  int count = std::max<int>(kResultSlots, Dimensions.nlc);
  for (const SeismicCaseRecord& r : LoadSlotTables.seismicCases) count = std::max(count, r.slot + 1);
  return static_cast<size_t>(count);
}
