#include "model/records/results.h"
#include "model/records/shakedown_summary.h"

#include <cstring>
#include <new>
#include <stdexcept>

#include "model/records/dimensions.h"

std::vector<RigidEndRecord> ColumnRigidEnds[2];
std::vector<RigidEndRecord> BeamRigidEnds;
std::vector<ColumnResultRecord> ColumnResults[kResultSlots];
std::vector<BeamResultRecord> BeamResults[kResultSlots];
std::vector<FoundationBeamResult> FoundationBeamResults[kResultSlots];
std::vector<RaftSettlementResult> SlabElementResults[kResultSlots];
std::vector<FootingPressureResult> ColumnLineResults[kResultSlots];
std::vector<CheckResultRecord> ColumnCheckResults;
std::vector<CheckResultRecord> BeamCheckResults;
std::vector<CheckResultRecord> FootingCheckResults;
std::vector<CheckResultRecord> RaftCheckResults;
std::vector<CheckResultRecord> NodeCheckResults;
LoadSlotTablesRecord LoadSlotTables;

namespace {

template <class R>
void Zeroed(std::vector<R>& v, int count) {
  v.assign(static_cast<size_t>(count > 0 ? count : 0), R{});
}

template <class R>
void Release(std::vector<R>& v) {
  std::vector<R>().swap(v);
}

}  // namespace

bool AllocateModelResultArrays() {
  const DimensionsRecord& d = Dimensions;
  try {
    for (auto& plane : ColumnRigidEnds) Zeroed(plane, d.nct);
    Zeroed(BeamRigidEnds, d.nbt);
    for (int s = 0; s < kResultSlots; ++s) {
      Zeroed(ColumnResults[s], d.nct);
      Zeroed(BeamResults[s], d.nbt);
      Zeroed(FoundationBeamResults[s], d.nbt);
      Zeroed(SlabElementResults[s], d.nst);
      Zeroed(ColumnLineResults[s], d.nc);
    }
    Zeroed(ColumnCheckResults, d.nct);
    Zeroed(BeamCheckResults, d.nbt);
    Zeroed(FootingCheckResults, d.nc);
    Zeroed(RaftCheckResults, d.ns);
    Zeroed(NodeCheckResults, static_cast<int>(d.nc) * d.nl);
  } catch (const std::bad_alloc&) {
    FreeModelResultArrays();
    return false;
  } catch (const std::length_error&) {
    FreeModelResultArrays();
    return false;
  }
  return true;
}

void FreeModelResultArrays() {
  for (auto& plane : ColumnRigidEnds) Release(plane);
  Release(BeamRigidEnds);
  for (int s = 0; s < kResultSlots; ++s) {
    Release(ColumnResults[s]);
    Release(BeamResults[s]);
    Release(FoundationBeamResults[s]);
    Release(SlabElementResults[s]);
    Release(ColumnLineResults[s]);
  }
  Release(ColumnCheckResults);
  Release(BeamCheckResults);
  Release(FootingCheckResults);
  Release(RaftCheckResults);
  Release(NodeCheckResults);
}

bool ModelResultArraysHoldCounts() {
  const DimensionsRecord& d = Dimensions;
  return static_cast<int>(ColumnRigidEnds[0].size()) == d.nct &&
         static_cast<int>(ColumnRigidEnds[1].size()) == d.nct &&
         static_cast<int>(BeamRigidEnds.size()) == d.nbt &&
         static_cast<int>(ColumnCheckResults.size()) == d.nct &&
         static_cast<int>(BeamCheckResults.size()) == d.nbt;
}

// ---- the shakedown summary (model/records/shakedown_summary.h) ----

ShakedownSummaryRecord ShakedownSummary = {};

int ShakedownSummaryElement(int slot) { return slot == Dimensions.nlod + 1 ? 0 : 1; }

void ClearShakedownSummaryElement(int element) {
  if (element < 0 || element > 1) return;
  ShakedownSummaryRecord& s = ShakedownSummary;
  s.meanRatio[element] = s.maxRatio[element] = s.elasticLimit[element] = 0.0;
  s.collapseEstimate[element] = s.shakedownFactor[element] = 0.0;
}

void ClearShakedownSummary() { std::memset(&ShakedownSummary, 0, sizeof ShakedownSummary); }
