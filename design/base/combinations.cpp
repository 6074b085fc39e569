#include "design/base/combinations.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <mutex>
#include <utility>
#include <vector>

#include "design/base/design_base.h"
#include "design/base/design_run.h"
#include "model/fields.h"
#include "model/records/combination_factors.h"
#include "model/records/dimensions.h"
#include "model/records/project.h"
#include "model/records/results.h"
#include "model/records/span.h"
#include "platform/parallel.h"

namespace {

// The beam results of `slot` for `element`, or null.
const BeamResultRecord* BeamResultAt(int slot, int element) {
  if (slot < 0 || slot >= kResultSlots || element < 0) return nullptr;
  const std::vector<BeamResultRecord>& table = BeamResults[slot];
  return element < static_cast<int>(table.size()) ? &table[static_cast<size_t>(element)] : nullptr;
}

const int32_t* Component(const BeamResultRecord& r, int component) {
  return component == 0 ? r.moment : component == 1 ? r.shear : r.torque;
}

}  // namespace

namespace {

// The stations of one span kept for a design run, per limit state, with the
// span's fields that enter them.
struct KeptStations {
  bool made = false;
  int16_t sb = 0;
  bool foundationBeam = false;
  BeamStationEnvelopeRecord stations{};
};

std::vector<KeptStations> KeptBeamStations;

BeamStationEnvelopeRecord MakeBeamSpanStations(const SpanRecord& span, int limitState, const LimitStateRecord* states = nullptr);

// The stations of every beam element in every limit state with a check,
// made on the machine's cores when a run first asks for them: each element
// from the first of its spans met level by level, each into its own slot
// (the stations read the results and the tables only).
void FillBeamStations() {
  const int checks = CheckBitStrength | CheckBitStress | CheckBitCrack;
  std::vector<const SpanRecord*> spans(static_cast<size_t>(std::max<int>(Dimensions.nbt, 0)), nullptr);
  const int levels = std::min<int>(Dimensions.nl, LevelSpanTable.Levels());
  const int count = std::min<int>(Dimensions.nb, LevelSpanTable.RowCapacity());
  for (int level = 0; level < levels; ++level)
    for (int s = 0; s < count; ++s) {
      const SpanRecord& span = LevelSpanTable.At(level, s);
      if (span.beamNumber >= 0 && span.beamNumber < static_cast<int>(spans.size()) &&
          !spans[static_cast<size_t>(span.beamNumber)])
        spans[static_cast<size_t>(span.beamNumber)] = &span;
    }
  std::vector<std::pair<const SpanRecord*, int>> work;
  for (const SpanRecord* span : spans)
    for (int L = 0; span && L < kLimitStateCount; ++L)
      if (LimitStateTable[L].checkFlags & checks) work.emplace_back(span, L);
  ParallelFor(static_cast<int>(work.size()), [&work](int i) {
    const SpanRecord& span = *work[static_cast<size_t>(i)].first;
    const int L = work[static_cast<size_t>(i)].second;
    KeptStations& kept = KeptBeamStations[static_cast<size_t>(span.beamNumber) * kLimitStateCount + static_cast<size_t>(L)];
    kept.stations = MakeBeamSpanStations(span, L);
    kept.sb = span.sb;
    kept.foundationBeam = span.foundationBeam != 0;
    kept.made = true;
  });
}

}  // namespace

// Whether the stations are made (members checked side by side read them
// without a lock once they are; the first to ask makes them).
std::atomic<bool> KeptBeamStationsMade{false};
std::mutex KeptBeamStationsLock;

void DropKeptBeamStations() {
  KeptBeamStations = {};
  KeptBeamStationsMade = false;
}

bool PrepareKeptBeamStations() {
  if (!EnvelopesKept() || DesignRunFlags.shakedownRunning || DesignRunFlags.pushoverRunning) return false;
  const size_t slots = static_cast<size_t>(std::max<int>(Dimensions.nbt, 0)) * kLimitStateCount;
  if (KeptBeamStationsMade.load(std::memory_order_acquire) && KeptBeamStations.size() == slots) return true;
  std::lock_guard<std::mutex> hold(KeptBeamStationsLock);
  if (KeptBeamStations.size() != slots) {
    KeptBeamStations.assign(slots, KeptStations{});
    FillBeamStations();
  }
  KeptBeamStationsMade.store(true, std::memory_order_release);
  return true;
}

BeamStationEnvelopeRecord BeamSpanStations(const SpanRecord& span, int limitState) {
  const int element = span.beamNumber;
  if (element < 0 || element >= std::max<int>(Dimensions.nbt, 0) || limitState < 0 || limitState >= kLimitStateCount ||
      !PrepareKeptBeamStations())
    return MakeBeamSpanStations(span, limitState);
  KeptStations& kept = KeptBeamStations[static_cast<size_t>(element) * kLimitStateCount + static_cast<size_t>(limitState)];
  const bool foundation = span.foundationBeam != 0;
  if (!kept.made || kept.sb != span.sb || kept.foundationBeam != foundation) {
    kept.stations = MakeBeamSpanStations(span, limitState);
    kept.made = true;
    kept.sb = span.sb;
    kept.foundationBeam = foundation;
  }
  return kept.stations;
}

namespace {

BeamStationEnvelopeRecord MakeBeamSpanStations(const SpanRecord& span, int limitState, const LimitStateRecord* states) {
  BeamStationEnvelopeRecord out{};
  const int n = Dimensions.nlod;
  if (n < 0 || n > kMaxCombinedConditions || n >= kResultSlots || limitState < 0 || limitState >= kLimitStateCount)
    return out;
  if (LoadConditionTable.Capacity() < n) return out;
  const int element = span.beamNumber;
  const BeamResultRecord* slots[kMaxCombinedConditions + 1];
  for (int s = 0; s < n; ++s) {
    slots[s] = BeamResultAt(s, element);
    if (!slots[s]) return out;
  }
  // Without a seismic analysis the seismic slot holds nothing: it counts 0.
  slots[n] = BeamResultAt(n, element);
  const ProjectParametersRecord& p = ProjectParameters;
  const bool seismicDesign = p.seismicLimitStates != 0;
  const double loadFactor =
      !seismicDesign && p.seismicZone != 0 && span.sb != 0 ? 1 + 0.004 * p.protectionCoefficient : 1.0;
  double seismicScale = 1.0;
  if (seismicDesign && (p.capacityDesignRules & CapacityFoundationLoads) && limitState == LimitStateSeismicLife &&
      span.foundationBeam)
    seismicScale = p.gammaFoundation * 0.01;
  if (DesignRunFlags.shakedownRunning || DesignRunFlags.pushoverRunning) seismicScale = 0.0;
  // The shakedown residual slot of this limit state, when there is one.
  const BeamResultRecord* residual = nullptr;
  // The shakedown's own limits are the elastic envelope: no residuals of an
  // earlier run in it.
  if (!DesignRunFlags.shakedownRunning && limitState == LimitStateUltimate && ProjectStateFlags.flag[FlagShakedownUL]) residual = BeamResultAt(n + 1, element);
  if (!DesignRunFlags.shakedownRunning && limitState == LimitStateSeismicLife && ProjectStateFlags.flag[FlagShakedownSV]) residual = BeamResultAt(n + 2, element);

  const LimitStateRecord& L = states ? *states : LimitStateTable[limitState];
  const LoadConditionRecord* conditions = n > 0 ? &LoadConditionTable[0] : nullptr;
  CombinationFactorTable table;
  MakeCombinationFactorTable(L, conditions, n, table);
  int32_t (*stations[3])[2] = {out.moment, out.shear, out.torsion};
  double effects[kMaxCombinedConditions + 1];
  for (int component = 0; component < 3; ++component) {
    for (int k = kBeamStations - 1; k >= 0; --k) {
      for (int s = 0; s < n; ++s) effects[s] = Component(*slots[s], component)[k] * loadFactor;
      effects[n] = slots[n] ? Component(*slots[n], component)[k] * seismicScale : 0.0;
      double largest, smallest;
      CombineMaxMin(table, effects, largest, smallest);
      int32_t hi = RoundToInt(largest);
      int32_t lo = RoundToInt(smallest);
      if (residual) {
        // A stored shakedown force may stand at the integer limit.
        hi = SaturateToInt(static_cast<int64_t>(hi) + Component(*residual, component)[k]);
        lo = SaturateToInt(static_cast<int64_t>(lo) + Component(*residual, component)[k]);
      }
      stations[component][k][0] = hi;
      stations[component][k][1] = lo;
    }
  }
  return out;
}

}  // namespace

namespace {

// The zones' pairs of the stations: 0-1 left, 2-4 centre, 5-6 right.
BeamSpanEnvelopeRecord ZoneEnvelope(const BeamStationEnvelopeRecord& st) {
  BeamSpanEnvelopeRecord out{};
  const int32_t (*stations[3])[2] = {st.moment, st.shear, st.torsion};
  int32_t (*zones[3])[2] = {out.moment, out.shear, out.torsion};
  for (int component = 0; component < 3; ++component) {
    int32_t (*zone)[2] = zones[component];
    for (int z = 0; z < 3; ++z) {
      zone[z][0] = INT32_MIN;
      zone[z][1] = INT32_MAX;
    }
    for (int k = 0; k < kBeamStations; ++k) {
      const int z = k <= 1 ? 0 : k <= 4 ? 1 : 2;
      zone[z][0] = std::max(zone[z][0], stations[component][k][0]);
      zone[z][1] = std::min(zone[z][1], stations[component][k][1]);
    }
  }
  return out;
}

}  // namespace

BeamSpanEnvelopeRecord BeamSpanEnvelope(const SpanRecord& span, int limitState) {
  return ZoneEnvelope(BeamSpanStations(span, limitState));
}

BeamSpanEnvelopeRecord BeamSpanEnvelopeUnder(const SpanRecord& span, int limitState, const LimitStateRecord& factors) {
  return ZoneEnvelope(MakeBeamSpanStations(span, limitState, &factors));
}
