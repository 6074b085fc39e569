// The load slots that the member-force and displacement results run over.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "model/records/dimensions.h"
#include "model/records/results.h"

// The load slots that hold a displacement vector of the frame model's
// `vectorLength`, in order until a short one: the static conditions, the
// seismic cases and every mode case, also those beyond the 16 slots of the
// member tables (only the static slots and the seismic combination are
// stored there; the combination runs over every case).
inline int ResultCaseCount(int32_t vectorLength) {
  const int n = static_cast<int>(LoadSlotTables.displacements.size());
  for (int j = 0; j < n; ++j)
    if (LoadSlotTables.displacements[static_cast<size_t>(j)].size() < static_cast<size_t>(vectorLength)) return j;
  return n;
}

// The length of an array of one response per load slot as the seismic
// combination reads it: room for every slot a seismic case record can name
// and for every case with a displacement vector (a modal run that finds fewer
// modes than asked lowers the case count below the vectors already there).
inline size_t SlotValueCount() {
  int count = std::max<int>(kResultSlots, Dimensions.nlc);
  for (const SeismicCaseRecord& r : LoadSlotTables.seismicCases) count = std::max(count, r.slot + 1);
  return std::max(static_cast<size_t>(count), LoadSlotTables.displacements.size());
}
