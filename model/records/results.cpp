/*
 * Owns the global result tables of the structural model and the operations that act on them as a
 * whole. AllocateModelResultArrays sizes them from Dimensions, and the functions further down rely
 * on those sizes and loop over whatever the vectors hold. The shakedown results take the two slots
 * after Dimensions.nlod, each paired with one element of ShakedownSummary: nlod + 1 with element
 * 0, nlod + 2 with element 1. Values can be clamped in place, or a shakedown slot can be counted
 * for faults, zeroed, or copied and put back.
 */
#include "model/records/results.h"
#include "model/records/shakedown_summary.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <stdexcept>

#include "model/building.h"
#include "model/records/dimensions.h"
#include "model/records/project.h"

std::vector<RigidEndRecord> ColumnRigidEnds[2];
std::vector<RigidEndRecord> BeamRigidEnds;
// The slot is the outer index and the element the inner one. The vectors start empty, so loops
// over an unallocated slot simply do nothing.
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
// Neither sized nor freed by the allocation functions below; HoldStoredResults only clamps what it
// already contains.
LoadSlotTablesRecord LoadSlotTables;

namespace {

// A negative count gives an empty table; without the test the cast to size_t would turn it into an
// enormous length.
template <class R>
void Zeroed(std::vector<R>& v, int count) {
  v.assign(static_cast<size_t>(count > 0 ? count : 0), R{});
}

// Swapping with an empty temporary gives the memory back, whereas clear() would keep the capacity.
template <class R>
void Release(std::vector<R>& v) {
  std::vector<R>().swap(v);
}

}  // namespace

// Old contents are overwritten, not carried over. Both exceptions a vector can raise for its size
// end in freeing every table, so a failure never leaves some tables at the new counts and others
// at the old.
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
    // One record for each pair of column line and level: 40 lines on 5 levels give 200.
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

// Only the rigid ends and the check results of columns and beams are compared; a true answer says
// nothing about the tables sized by slab elements, column lines or slab zones. With counts of 0,
// empty tables match.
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

// Every slot other than nlod + 1 gives 1, so the answer has meaning only for the two shakedown
// slots. With nlod = 3, slot 4 gives 0 and slot 5 gives 1.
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
    // Infinities also become 0 rather than the nearer bound, since isfinite rejects them as it
    // does NaN.
    const double kept = std::isfinite(v) ? std::clamp(v, lo, hi) : 0.0;
    // Written as a negated equality so that a NaN, which equals nothing, is counted.
    held += !(kept == v);
    v = kept;
  }
  void operator()(float& v, double limit) {
    // Goes through the double overload to share its handling of NaN. The force limit 99999000 is a
    // multiple of 8, the float spacing at that size, so narrowing the clamped value does not round
    // it past the limit.
    double d = v;
    (*this)(d, -limit, limit);
    v = static_cast<float>(d);
  }
};

}  // namespace

// Moments and torques of the members, and the raft moments, are left as they are; only the fields
// named here are clamped.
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
  // Within these bounds a value can be converted to int32_t without overflow.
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
  // Negative factors down to the limit stay, although ShakedownSlotFaults counts them as faults.
  for (double* pair : {k.meanRatio, k.maxRatio, k.elasticLimit, k.collapseEstimate, k.shakedownFactor})
    for (int e = 0; e < 2; ++e) hold(pair[e], -kShakedownSummaryLimit, kShakedownSummaryLimit);
  return hold.held;
}

// An invalid slot or element returns 0 and leaves `first` unwritten. The scan order decides which
// fault is the first: beams, columns, foundation beams, slab elements, column lines, then the
// summary.
int ShakedownSlotFaults(int slot, int element, ShakedownFault* first) {
  if (slot < 0 || slot >= kResultSlots || element < 0 || element > 1) return 0;
  int faults = 0;
  ShakedownFault found;
  // Counts a value beyond, the first one's place kept.
  const auto beyond = [&](bool out, ShakedownFaultPlace place, size_t index) {
    if (!out) return;
    // The old count is tested, so only the first fault is recorded while later ones just add to
    // the total.
    if (faults++ == 0) found = {place, static_cast<int>(index)};
  };
  const auto force = [](int32_t v) { return v < -kResultForceLimitKg || v > kResultForceLimitKg; };
  const auto load = [](int32_t v) { return v < -kResultLoadLimitKgM || v > kResultLoadLimitKgM; };
  // Only INT32_MIN lies below -INT32_MAX, so a single comparison is enough.
  const auto moment = [](int32_t v) { return v < -kShakedownMomentLimit; };
  for (size_t i = 0; i < BeamResults[slot].size(); ++i) {
    const BeamResultRecord& r = BeamResults[slot][i];
    const auto at = [&](bool out) { beyond(out, ShakedownFaultBeam, i); };
    for (int32_t v : r.moment) at(moment(v));
    for (int32_t v : r.torque) at(moment(v));
    for (int32_t v : r.shear) at(force(v));
    at(force(r.axial));
    at(load(r.load));
    at(load(r.torqueLoad));
  }
  for (size_t i = 0; i < ColumnResults[slot].size(); ++i) {
    const ColumnResultRecord& r = ColumnResults[slot][i];
    const auto at = [&](bool out) { beyond(out, ShakedownFaultColumn, i); };
    for (int32_t v : r.moment) at(moment(v));
    for (int32_t v : r.otherMoment) at(moment(v));
    at(moment(r.torque));
    for (int32_t v : r.axial) at(force(v));
    for (int32_t v : r.shear) at(force(v));
  }
  for (size_t i = 0; i < FoundationBeamResults[slot].size(); ++i) {
    const FoundationBeamResult& r = FoundationBeamResults[slot][i];
    for (int32_t v : r.edgeMoment) beyond(moment(v), ShakedownFaultFoundationBeam, i);
    for (int32_t v : r.lineReaction) beyond(force(v), ShakedownFaultFoundationBeam, i);
  }
  for (size_t i = 0; i < SlabElementResults[slot].size(); ++i)
    for (int32_t v : SlabElementResults[slot][i].moment) beyond(moment(v), ShakedownFaultSlabElement, i);
  // The negated comparison makes a NaN count as beyond; a plain `>` would let it pass.
  for (size_t i = 0; i < ColumnLineResults[slot].size(); ++i)
    for (float v : ColumnLineResults[slot][i].value)
      beyond(!(std::fabs(v) <= kResultForceLimitKg), ShakedownFaultColumnLine, i);
  // The summary as the shakedown writes it: ratios and factors of 0 and
  // above, no collapse estimate, the shakedown factor never below the
  // elastic limit it starts from (all five 0 where no run gave them).
  const ShakedownSummaryRecord& k = ShakedownSummary;
  // Negated for the same reason: a NaN fails both comparisons and so is out of range.
  const auto outOfRange = [](double v) { return !(v >= 0 && v <= kShakedownSummaryLimit); };
  const auto summary = [&](bool out) { beyond(out, ShakedownFaultSummary, static_cast<size_t>(element)); };
  for (double v : {k.meanRatio[element], k.maxRatio[element], k.elasticLimit[element], k.shakedownFactor[element]})
    summary(outOfRange(v));
  // The order test after this skips factors already counted, so one bad factor is not counted
  // twice. An elastic limit of 1.5 with a shakedown factor of 1.2 adds one fault.
  summary(k.collapseEstimate[element] != 0);
  // The order of the two factors, once each is within its range.
  if (!outOfRange(k.elasticLimit[element]) && !outOfRange(k.shakedownFactor[element]))
    summary(k.shakedownFactor[element] < k.elasticLimit[element]);
  // Without faults this stores ShakedownFaultNone and index -1.
  if (first) *first = found;
  return faults;
}

namespace {

// Keeps the table's length, so it still fits the element counts. The slot is not checked here; the
// caller does that.
template <class R>
void ZeroSlot(std::vector<R>* tables, int slot) {
  std::fill(tables[slot].begin(), tables[slot].end(), R{});
}

}  // namespace

// Slot and element are checked separately: a slot outside the tables still has its summary element
// zeroed.
void ClearShakedownSlot(int slot, int element) {
  if (slot >= 0 && slot < kResultSlots) {
    ZeroSlot(BeamResults, slot);
    ZeroSlot(ColumnResults, slot);
    ZeroSlot(FoundationBeamResults, slot);
    ZeroSlot(SlabElementResults, slot);
    ZeroSlot(ColumnLineResults, slot);
  }
  ClearShakedownSummaryElement(element);
}

// The state flags are not touched here, unlike in DropDamagedShakedownResults. With nlod = 15 both
// slots fall outside the 16 and only the summary is cleared.
void ClearShakedownResults() {
  NoteBuildingDataChange();
  ClearShakedownSlot(Dimensions.nlod + 1, 0);
  ClearShakedownSlot(Dimensions.nlod + 2, 1);
  ClearShakedownSummary();
}

// The summary is copied whole, both elements, even when the slot is out of range and no table is
// copied.
ShakedownSlotCopy::ShakedownSlotCopy(int slot) : slot_(slot), summary_(ShakedownSummary) {
  if (slot < 0 || slot >= kResultSlots) return;
  columns_ = ColumnResults[slot];
  beams_ = BeamResults[slot];
  foundationBeams_ = FoundationBeamResults[slot];
  slabElements_ = SlabElementResults[slot];
  columnLines_ = ColumnLineResults[slot];
}

// Both summary elements return to their state at the copy, so anything written since for the other
// shakedown is undone too. The assignments also bring back the old table lengths, so a copy must
// not be restored after the tables were allocated for other counts.
void ShakedownSlotCopy::Restore() const {
  ShakedownSummary = summary_;
  if (slot_ < 0 || slot_ >= kResultSlots) return;
  ColumnResults[slot_] = columns_;
  BeamResults[slot_] = beams_;
  FoundationBeamResults[slot_] = foundationBeams_;
  SlabElementResults[slot_] = slabElements_;
  ColumnLineResults[slot_] = columnLines_;
}

// The index e ties together slot, flag and summary element. Run after HoldStoredResults it would
// miss clamped forces: 200000000 would already be 99999000 and count as within.
int DropDamagedShakedownResults() {
  const int slots[2] = {Dimensions.nlod + 1, Dimensions.nlod + 2};
  const int flags[2] = {FlagShakedownUL, FlagShakedownSV};
  int faults = 0;
  for (int e = 0; e < 2; ++e) {
    const int slot = slots[e];
    // A slot whose flag is clear is skipped, and its contents stay as they are.
    if (!ProjectStateFlags.flag[flags[e]] || slot < 0 || slot >= kResultSlots) continue;
    const int found = ShakedownSlotFaults(slot, e);
    if (found == 0) continue;
    faults += found;
    ClearShakedownSlot(slot, e);
    ProjectStateFlags.flag[flags[e]] = 0;
  }
  return faults;
}
