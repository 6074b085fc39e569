#include "model/reinforcement/stored_bar_limits.h"

#include <algorithm>

#include "model/reinforcement/column_bar_table.h"
#include "model/reinforcement/reinf_rules.h"

namespace {

// Holds `v` within lo..hi, counting the change.
struct Holder {
  int changed = 0;
  void operator()(int16_t& v, int lo, int hi) {
    const int16_t held = static_cast<int16_t>(std::clamp<int>(v, lo, std::max(lo, hi)));
    if (held != v) ++changed;
    v = held;
  }
};

}  // namespace

int ClampStoredColumnReinf(ColumnReinfRecord& record) {
  Holder hold;
  ColumnBarRun* runs = record.runCount > 0 ? ColumnRuns(record) : nullptr;
  for (int i = 0; runs && i < record.runCount; ++i) {
    ColumnBarRun& r = runs[i];
    hold(r.count, 0, kStoredRunBarsMax);
    hold(r.diameter, 0, kStoredBarDiameterMax);
    hold(r.side, 0, 4);
  }
  ColumnStirrupRecord* stirrups = record.zoneCount > 0 ? ColumnStirrups(record) : nullptr;
  for (int z = 0; stirrups && z < record.zoneCount; ++z) {
    ColumnStirrupRecord& s = stirrups[z];
    hold(s.legsMain, 0, kStoredStirrupLegsMax);
    hold(s.legsSecondary, 0, kStoredStirrupLegsMax);
    hold(s.diameter, 0, kStoredBarDiameterMax);
    hold(s.spacing, 0, kStoredStirrupSpacingMax);
  }
  return hold.changed;
}

int ClampStoredBeamReinf(BeamReinfRecord& record) {
  Holder hold;
  const int zones = std::max<int>(record.zoneCount, 1);
  BeamBarRun* runs = record.runCount > 0 ? BeamRuns(record) : nullptr;
  for (int i = 0; runs && i < record.runCount; ++i) {
    BeamBarRun& r = runs[i];
    hold(r.count, 0, kStoredRunBarsMax);
    hold(r.diameter, 0, kStoredBarDiameterMax);
    hold(r.face, 0, 2);
    // A run without bars (a record not yet filled) may keep zone 0.
    hold(r.firstZone, r.count > 0 ? 1 : 0, zones);
    hold(r.lastZone, r.firstZone, zones);
    hold(r.firstBend, 0, zones);
    hold(r.secondBend, 0, zones);
    hold(r.heightPosition, 0, INT16_MAX);
    hold(r.length, 0, INT16_MAX);
  }
  BeamStirrupZone* stirrups = record.zoneCount > 0 ? BeamStirrups(record) : nullptr;
  for (int z = 0; stirrups && z < record.zoneCount; ++z) {
    BeamStirrupZone& s = stirrups[z];
    hold(s.legs, 0, kStoredStirrupLegsMax);
    hold(s.diameter, 0, kStoredBarDiameterMax);
    hold(s.spacing, 0, kStoredBeamSpacingMax);
    hold(s.length, 0, INT16_MAX);
  }
  return hold.changed;
}

int ClampStoredFootingReinf(FootingReinfRecord& record) {
  Holder hold;
  FootingBarRecord* bars = record.barCount > 0 ? FootingBars(record) : nullptr;
  for (int i = 0; bars && i < record.barCount; ++i) {
    FootingBarRecord& b = bars[i];
    hold(b.count, 0, kStoredFootingBarsMax);
    hold(b.diameter, 0, kStoredBarDiameterMax);
    hold(b.barKind, 0, 3);
  }
  return hold.changed;
}

int ClampStoredRaftReinf(RaftReinfRecord& record) {
  Holder hold;
  RaftBarRecord* bars = record.barCount > 0 ? RaftBars(record) : nullptr;
  for (int i = 0; bars && i < record.barCount; ++i) {
    RaftBarRecord& b = bars[i];
    hold(b.diameter, 0, kStoredRaftDiameterMax);
    // 0 is no bars; any other spacing within what the grid lets in.
    if (b.spacing != 0) hold(b.spacing, kStoredRaftSpacingMin, kStoredRaftSpacingMax);
    hold(b.length, 0, INT16_MAX);
    hold(b.anchorage, 0, kStoredRaftAnchorageMax);
    const int perMetre = b.spacing > 0 ? 1000 / b.spacing : 0;
    hold(b.barsPerMetre, perMetre, perMetre);
  }
  return hold.changed;
}
