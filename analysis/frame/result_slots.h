// The load slots that the member-force and displacement results run over.
#pragma once

#include <algorithm>
#include <cstddef>

#include "model/records/dimensions.h"
#include "model/records/results.h"

// The load slots that hold a displacement vector (at most the 16 of the
// member tables).
inline int ResultCaseCount() {
  return static_cast<int>(std::min<size_t>(LoadSlotTables.displacements.size(), kResultSlots));
}

// The length of an array of one response per load slot as the seismic
// combination reads it: room for every slot a seismic case record can name.
inline size_t SlotValueCount() {
  int count = std::max<int>(kResultSlots, Dimensions.nlc);
  for (const SeismicCaseRecord& r : LoadSlotTables.seismicCases) count = std::max(count, r.slot + 1);
  return static_cast<size_t>(count);
}
