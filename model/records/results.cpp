#include "model/records/results.h"
#include "model/records/shakedown_summary.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <stdexcept>

#include "model/records/dimensions.h"
#include "model/records/project.h"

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

namespace {

// Holds values within lo..hi (a double that is no number becomes 0),
// counting the changes.
struct ResultHolder {
  int held = 0;
  void operator()(int32_t& v, int32_t limit) {
    const int32_t kept = std::clamp(v, -limit, limit);
    held += kept != v;
    v = kept;
  }
  void operator()(double& v, double lo, double hi) {
    const double kept = std::isfinite(v) ? std::clamp(v, lo, hi) : 0.0;
    held += !(kept == v);
    v = kept;
  }
  void operator()(float& v, double limit) {
    double d = v;
    (*this)(d, -limit, limit);
    v = static_cast<float>(d);
  }
};

}  // namespace

int HoldStoredResults() {
  ResultHolder hold;
  constexpr double kLarge = 1e6, kForce = kResultForceLimitKg;
  for (int s = 0; s < kResultSlots; ++s) {
    for (BeamResultRecord& r : BeamResults[s]) {
      for (int32_t& v : r.shear) hold(v, kResultForceLimitKg);
      hold(r.axial, kResultForceLimitKg);
      hold(r.load, kResultLoadLimitKgM);
      hold(r.torqueLoad, kResultLoadLimitKgM);
    }
    for (ColumnResultRecord& r : ColumnResults[s]) {
      for (int32_t& v : r.axial) hold(v, kResultForceLimitKg);
      for (int32_t& v : r.shear) hold(v, kResultForceLimitKg);
    }
    for (FoundationBeamResult& r : FoundationBeamResults[s])
      for (int32_t& v : r.lineReaction) hold(v, kResultForceLimitKg);
    for (FootingPressureResult& r : ColumnLineResults[s])
      for (float& v : r.value) hold(v, kForce);
  }
  LoadSlotTablesRecord& t = LoadSlotTables;
  for (auto& vector : t.displacements)
    for (double& v : vector) hold(v, -kLarge, kLarge);
  for (auto& row : t.columnBaseForces)
    for (double& v : row) hold(v, -INT32_MAX, INT32_MAX);
  for (SeismicCaseRecord& c : t.seismicCases) {
    for (double& v : c.period) hold(v, -kLarge, kLarge);
    for (double& v : c.factor) hold(v, -kLarge, kLarge);
    // Ratios of at most 1, with room for rounding.
    hold(c.modal, -2, 2);
    hold(c.modalVertical, -2, 2);
    for (double& v : c.effectiveMass) hold(v, -2, 2);
    for (double& v : c.participation) hold(v, -2, 2);
    for (double& v : c.loadParticipation) hold(v, -kLarge, kLarge);
  }
  ShakedownSummaryRecord& k = ShakedownSummary;
  for (double* pair : {k.meanRatio, k.maxRatio, k.elasticLimit, k.collapseEstimate, k.shakedownFactor})
    for (int e = 0; e < 2; ++e) hold(pair[e], -kShakedownSummaryLimit, kShakedownSummaryLimit);
  return hold.held;
}

namespace {

// How many values of the shakedown slot `slot` and of its summary element
// are beyond what the shakedown writes.
int ShakedownSlotFaults(int slot, int element) {
  int faults = 0;
  const auto force = [&faults](int32_t v) { faults += v < -kResultForceLimitKg || v > kResultForceLimitKg; };
  const auto load = [&faults](int32_t v) { faults += v < -kResultLoadLimitKgM || v > kResultLoadLimitKgM; };
  // The shakedown writes its moments truncated within -(2^31 - 1) .. 2^31 - 1.
  const auto moment = [&faults](int32_t v) { faults += v == INT32_MIN; };
  for (const BeamResultRecord& r : BeamResults[slot]) {
    for (int32_t v : r.moment) moment(v);
    for (int32_t v : r.torque) moment(v);
    for (int32_t v : r.shear) force(v);
    force(r.axial);
    load(r.load);
    load(r.torqueLoad);
  }
  for (const ColumnResultRecord& r : ColumnResults[slot]) {
    for (int32_t v : r.moment) moment(v);
    for (int32_t v : r.otherMoment) moment(v);
    moment(r.torque);
    for (int32_t v : r.axial) force(v);
    for (int32_t v : r.shear) force(v);
  }
  for (const FoundationBeamResult& r : FoundationBeamResults[slot]) {
    for (int32_t v : r.edgeMoment) moment(v);
    for (int32_t v : r.lineReaction) force(v);
  }
  for (const RaftSettlementResult& r : SlabElementResults[slot])
    for (int32_t v : r.moment) moment(v);
  for (const FootingPressureResult& r : ColumnLineResults[slot])
    for (float v : r.value) faults += !(std::fabs(v) <= kResultForceLimitKg);
  const ShakedownSummaryRecord& k = ShakedownSummary;
  for (double v : {k.meanRatio[element], k.maxRatio[element], k.elasticLimit[element], k.collapseEstimate[element],
                   k.shakedownFactor[element]})
    faults += !(std::fabs(v) <= kShakedownSummaryLimit);
  return faults;
}

template <class R>
void ZeroSlot(std::vector<R>* tables, int slot) {
  std::fill(tables[slot].begin(), tables[slot].end(), R{});
}

}  // namespace

int DropDamagedShakedownResults() {
  const int slots[2] = {Dimensions.nlod + 1, Dimensions.nlod + 2};
  const int flags[2] = {FlagShakedownUL, FlagShakedownSV};
  int faults = 0;
  for (int e = 0; e < 2; ++e) {
    const int slot = slots[e];
    if (!ProjectStateFlags.flag[flags[e]] || slot < 0 || slot >= kResultSlots) continue;
    const int found = ShakedownSlotFaults(slot, e);
    if (found == 0) continue;
    faults += found;
    ZeroSlot(BeamResults, slot);
    ZeroSlot(ColumnResults, slot);
    ZeroSlot(FoundationBeamResults, slot);
    ZeroSlot(SlabElementResults, slot);
    ZeroSlot(ColumnLineResults, slot);
    ClearShakedownSummaryElement(e);
    ProjectStateFlags.flag[flags[e]] = 0;
  }
  return faults;
}
