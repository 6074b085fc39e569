#include "app/rule_changes.h"

#include "model/hub/invalidate.h"
#include "model/records/project.h"

void FollowChangedRules(uint8_t readers, ChangeKind kind) {
  if (readers & ReadByShakedown)
    Flux.Invalidate(InvalidationReinforcement);
  else if ((readers & ReadByPushover) &&
           (ProjectStateFlags.flag[FlagPushover] || ProjectStateFlags.flag[FlagPushoverCurves]))
    Flux.Invalidate(InvalidationPushoverSettings);
  Flux.NotifyChange(kind, (readers & (ReadByChecks | ReadByShakedown)) ? InvalidationRecheck : InvalidationUnsaved);
}
