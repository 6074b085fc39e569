#include "analysis/frame/kept_results.h"

#include <algorithm>
#include <cstddef>
#include <new>
#include <utility>
#include <vector>

#include "analysis/frame/telaio3d.h"
#include "model/records/dimensions.h"
#include "model/records/results.h"

// What the project file keeps of an elastic analysis (its result blocks),
// the check records aside: those follow the designs and are made again by
// whoever changes them.
struct KeptElasticResults::Tables {
  DimensionsRecord dimensions;
  LoadSlotTablesRecord slots;
  std::vector<ColumnResultRecord> columns[kResultSlots];
  std::vector<BeamResultRecord> beams[kResultSlots];
  std::vector<FoundationBeamResult> foundationBeams[kResultSlots];
  std::vector<RaftSettlementResult> raftElements[kResultSlots];
  std::vector<FootingPressureResult> columnLines[kResultSlots];
};

KeptElasticResults::KeptElasticResults(const cTelaio3d* frame) {
  if (!frame || !frame->restoredResults) return;
  try {
    auto t = std::make_unique<Tables>();
    t->dimensions = Dimensions;
    t->slots = LoadSlotTables;
    for (int s = 0; s < kResultSlots; ++s) {
      t->columns[s] = ColumnResults[s];
      t->beams[s] = BeamResults[s];
      t->foundationBeams[s] = FoundationBeamResults[s];
      t->raftElements[s] = SlabElementResults[s];
      t->columnLines[s] = ColumnLineResults[s];
    }
    kept_ = std::move(t);
    equationCount_ = frame->equationCount;
  } catch (const std::bad_alloc&) {
    // Without the room for a copy the frame is not analysed again in place
    // of nothing: the caller asks Held().
    kept_.reset();
  }
}

KeptElasticResults::~KeptElasticResults() {
  if (!kept_) return;
  Tables& t = *kept_;
  Dimensions = t.dimensions;
  std::vector<std::vector<double>>& fresh = LoadSlotTables.displacements;
  for (size_t i = 0; i < t.slots.displacements.size() && i < fresh.size(); ++i) {
    std::vector<double>& kept = t.slots.displacements[i];
    const size_t free = static_cast<size_t>(equationCount_ > 0 ? equationCount_ : 0);
    if (kept.size() != fresh[i].size() || free > kept.size()) continue;
    std::copy(fresh[i].begin() + static_cast<std::ptrdiff_t>(free), fresh[i].end(),
              kept.begin() + static_cast<std::ptrdiff_t>(free));
  }
  // The column-line reactions, which no file keeps, stay as the work that
  // asked for the frame made them (the column-base loads export).
  t.slots.columnLineReactions = std::move(LoadSlotTables.columnLineReactions);
  LoadSlotTables = std::move(t.slots);
  for (int s = 0; s < kResultSlots; ++s) {
    ColumnResults[s] = std::move(t.columns[s]);
    BeamResults[s] = std::move(t.beams[s]);
    FoundationBeamResults[s] = std::move(t.foundationBeams[s]);
    SlabElementResults[s] = std::move(t.raftElements[s]);
    ColumnLineResults[s] = std::move(t.columnLines[s]);
  }
}
