/*
 * Translates what reads a changed value into the invalidations sent through Flux.
 * FollowSeismicFactorChanges compares the record before and after an edit, collects the reader
 * bits, sends the analysis and spectrum levels itself and leaves the rest to FollowChangedRules,
 * which ends with the notice to the views.
 */
#include "app/rule_changes.h"

#include <cstring>

#include "model/hub/invalidate.h"
#include "model/layers.h"
#include "model/records/project.h"

namespace {

// The member geometries held for the views (the beam line, the column stack,
// the footing, the raft) lay their bars out again at their next use, with
// the rules as they are now.
void RelayoutHeldMembers() {
  DesignLayer& design = Design();
  design.RelayoutBeamLine();
  design.RelayoutColumnStack();
  design.RelayoutFooting();
  design.RelayoutRaft();
}

}  // namespace

void FollowChangedRules(uint8_t readers, ChangeKind kind) {
  if (readers & ReadByShakedown) {
    RelayoutHeldMembers();
    Flux.Invalidate(InvalidationReinforcement);
  } else if ((readers & ReadByPushover) &&
             (ProjectStateFlags.flag[FlagPushover] || ProjectStateFlags.flag[FlagPushoverCurves])) {
    Flux.Invalidate(InvalidationPushoverSettings);
  }
  Flux.NotifyChange(kind, (readers & (ReadByChecks | ReadByShakedown)) ? InvalidationRecheck : InvalidationUnsaved);
}

bool FollowTableRowChange(bool done) {
  if (done) Flux.Invalidate(InvalidationUnsaved);
  return done;
}

void FollowSeismicFactorChanges(const ProjectParametersRecord& before) {
  const ProjectParametersRecord& p = ProjectParameters;
  if (std::memcmp(&before, &p, sizeof p) == 0) return;
  uint8_t readers = ReadersOfChangedParameters(before, p);
  // The exclusive or leaves just the switches that differ, so turning one on and turning it off
  // count alike.
  const int rulesChanged = before.capacityDesignRules ^ p.capacityDesignRules;
  if (rulesChanged & CapacityFoundationLoads) readers |= ReadByAnalysis;
  if (rulesChanged & ~CapacityFoundationLoads) readers |= ReadByChecks;
  if (readers & ReadByAnalysis) Flux.Invalidate(InvalidationAnalysisSettings);
  // The factors lie in pairs per limit state, horizontal then vertical, so q and q + 1 are the two
  // of SLV.
  const int q = 2 * SeismicSLV;
  if (before.spectrumFactors[q] != p.spectrumFactors[q] || before.spectrumFactors[q + 1] != p.spectrumFactors[q + 1])
    Flux.Invalidate(InvalidationPushover);
  if (before.kr != p.kr || before.kw != p.kw || before.ka != p.ka) readers |= ReadByPushover;
  // The analysis bit was dealt with above and is taken out here.
  FollowChangedRules(static_cast<uint8_t>(readers & ~ReadByAnalysis));
}
