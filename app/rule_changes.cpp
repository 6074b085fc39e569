#include "app/rule_changes.h"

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
