#include "design/design_command.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "design/base/design_run.h"
#include "model/design_state.h"
#include "model/hub/flux.h"
#include "model/messages.h"
#include "model/records/dimensions.h"
#include "model/records/limit_state.h"
#include "model/records/project.h"

namespace {

constexpr unsigned Bit(DesignKind kind) { return 1u << static_cast<int>(kind); }

// The columns' check reads the beams' bars: the capacity design of a stack
// sums the resisting moments of the beams framing into each joint, and the
// joint checks take the beams' bar areas there. Neither the beams, nor the
// footings, nor the rafts read bars of another kind.
const DesignKindFacts kDesignKindFacts[kDesignKinds] = {
    {PhaseBeams, FlagBeamsDesigned, DesignLayer::Operation::DesignBeams, &DesignLayer::DesignBeams,
     &DesignLayer::CheckAllBeams, 0},
    {PhaseColumns, FlagColumnsDesigned, DesignLayer::Operation::DesignColumns, &DesignLayer::DesignColumns,
     &DesignLayer::CheckAllColumns, Bit(DesignKind::Beams)},
    {PhaseFootings, FlagFootingsDesigned, DesignLayer::Operation::DesignFootings, &DesignLayer::DesignFootings,
     &DesignLayer::CheckAllFootings, 0},
    {PhaseRafts, FlagRaftsDesigned, DesignLayer::Operation::DesignRafts, &DesignLayer::DesignRafts,
     &DesignLayer::CheckAllRafts, 0},
};

uint8_t& StateFlag(int flag) { return ProjectStateFlags.flag[flag]; }

}  // namespace

const DesignKindFacts& FactsOfDesignKind(DesignKind kind) { return kDesignKindFacts[static_cast<int>(kind)]; }

bool DesignKindPresent(DesignKind kind) {
  // A model without beam elements (column lines on their footings) has no
  // beam to design: its beams count as designed (KindDesigned), nothing is
  // asked or cleared and a pushover stays.
  if (NothingToDesign(FactsOfDesignKind(kind).designedFlag)) return false;
  if (kind == DesignKind::Footings) return Dimensions.npl > 0;
  if (kind == DesignKind::Rafts) return Dimensions.nplt > 0;
  return true;
}

void DesignKindCheck::Check(DesignKind kind) { (Design().*FactsOfDesignKind(kind).check)(); }

bool ShakedownStandsOnTheBars() { return StateFlag(FlagShakedownUL) || StateFlag(FlagShakedownSV); }

bool DropWhatStandsOnTheBars() {
  const bool shaken = ShakedownStandsOnTheBars();
  if (!shaken && !StateFlag(FlagPushover) && !StateFlag(FlagPushoverCurves)) return false;
  // The steps of the notice every design ends with (level 4): the flags,
  // the residual forces and the shakedown summary, the pushover runs and
  // their engagement in the check records, the windows that show them.
  Flux.Invalidate(InvalidationReinforcement);
  if (!shaken) return false;
  // Envelopes a run keeps were made with the residual forces.
  if (EnvelopesKept()) {
    design_run::DropEnvelopes();
    design_run::DropJointMomentSums();
    design_run::DropFramingTensions();
  }
  return true;
}

void DesignCommand::Run(DesignKind kind) {
  const DesignKindFacts& facts = FactsOfDesignKind(kind);
  const bool present = DesignKindPresent(kind);
  if (present && DropWhatStandsOnTheBars()) residualsDropped_ = true;
  StateFlag(facts.designedFlag) = 0;
  ProjectPhase = facts.phase;
  MessageList.Clear(facts.phase);
  DesignLayer& design = Design();
  (design.*facts.design)();
  if (check_)
    check_->Check(kind);
  else
    (design.*facts.check)();
  StateFlag(facts.designedFlag) = 1;
  // The bars are laid before the check, which reads them.
  if (present) laidAt_[static_cast<int>(kind)] = ++steps_;
  checkedAt_[static_cast<int>(kind)] = ++steps_;
  MarkBuildingUnsaved();
}

bool DesignCommand::ReadsBarsLaidSince(int kind) const {
  const unsigned reads = kDesignKindFacts[kind].checkReadsBarsOf;
  for (int k = 0; k < kDesignKinds; ++k)
    if ((reads & (1u << k)) && laidAt_[k] > checkedAt_[kind]) return true;
  return false;
}

void DesignCommand::Finish() {
  const bool residuals = residualsDropped_;
  residualsDropped_ = false;
  bool stale[kDesignKinds] = {};
  bool any = residuals;
  for (int k = 0; k < kDesignKinds; ++k) {
    if (!StateFlag(kDesignKindFacts[k].designedFlag)) continue;
    stale[k] = (residuals && checkedAt_[k] == 0) || ReadsBarsLaidSince(k);
    any = any || stale[k];
  }
  std::fill(std::begin(laidAt_), std::end(laidAt_), 0);
  std::fill(std::begin(checkedAt_), std::end(checkedAt_), 0);
  steps_ = 0;
  if (!any) return;
  // These re-checks only bring the stored percentages up to date: the
  // summary of the failures stays that of the command's own checks.
  const CheckSummaryTableRecord summary = CheckSummaryTable;
  const int32_t phase = ProjectPhase;
  DesignLayer& design = Design();
  if (residuals) design.EnvelopeStresses();
  for (int k = 0; k < kDesignKinds; ++k) {
    if (!stale[k]) continue;
    const DesignKindFacts& facts = kDesignKindFacts[k];
    ProjectPhase = facts.phase;
    (design.*facts.check)();
  }
  ProjectPhase = phase;
  CheckSummaryTable = summary;
  ShowStatusText(std::string());
}
