#include "design/beam_line_bars.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "design/beams/beam_line.h"
#include "design/columns/column_checks.h"
#include "design/columns/column_stack.h"
#include "design/design_command.h"
#include "design/footings/footing.h"
#include "design/rafts/raft_geometry.h"
#include "model/hub/flux.h"
#include "model/hub/invalidate.h"
#include "model/layers.h"
#include "model/messages.h"
#include "model/records/limit_state.h"
#include "model/records/project.h"
#include "model/reinforcement/reinf_tables.h"

namespace {

bool ElasticAnalysisExists() { return ProjectStateFlags.flag[FlagElastic] != 0; }

// The column lines (0-based, ascending) that the spans of `line` stand on.
std::vector<int> ColumnLinesUnder(const cGeoTrv& line) {
  std::vector<int> lines;
  if (!line.built) return lines;
  for (int s = 0; s < line.spanCount && s < static_cast<int>(line.spans.size()); ++s) {
    const BeamSpanRecord& span = line.spans[static_cast<size_t>(s)];
    for (const int c : {span.startColumnLine, span.endColumnLine})
      if (c >= 0 && std::find(lines.begin(), lines.end(), c) == lines.end()) lines.push_back(c);
  }
  std::sort(lines.begin(), lines.end());
  return lines;
}

// While alive, the members are built in a beam line, a column stack and a
// footing of its own; the current ones come back after, and so do the
// current level, frame, column line, bars and zone that building members and
// making them current again set, and the kind the hub last reported (the
// edit's). The one raft geometry is built again on the zone it held.
class MembersOfItsOwn {
 public:
  MembersOfItsOwn() : line_(BeamLineGeometry), stack_(GeoPil), footing_(GeoPln) {
    if (line_) {
      ownLine_ = std::make_unique<cGeoTrv>(line_->spanCapacity + 1);
      BeamLineGeometry = ownLine_.get();
    }
    if (stack_) {
      ownStack_ = std::make_unique<cGeoPil>(static_cast<int>(stack_->joints.size()));
      GeoPil = ownStack_.get();
    }
    if (footing_) {
      ownFooting_ = std::make_unique<cGeoPln>();
      GeoPln = ownFooting_.get();
    }
    if (RaftGeometry && RaftGeometry->valid) raftZone_ = RaftGeometry->slabZone;
  }
  ~MembersOfItsOwn() {
    BeamLineGeometry = line_;
    GeoPil = stack_;
    GeoPln = footing_;
    if (raftZone_ >= 0 && RaftGeometry && (!RaftGeometry->valid || RaftGeometry->slabZone != raftZone_)) {
      // Built afresh, as the checks build every zone.
      const uint8_t designed = ProjectStateFlags.flag[FlagRaftsDesigned];
      ProjectStateFlags.flag[FlagRaftsDesigned] = 0;
      if (RaftGeometry->BuildRaft(raftZone_)) RaftGeometry->LayoutBars();
      ProjectStateFlags.flag[FlagRaftsDesigned] = designed;
    }
    Flux.level = level_;
    Flux.frame = frame_;
    Flux.columnLine = columnLine_;
    Flux.beamBar = beamBar_;
    Flux.columnBar = columnBar_;
    Flux.beamLineZone = beamLineZone_;
    Flux.lastKind = lastKind_;
  }
  MembersOfItsOwn(const MembersOfItsOwn&) = delete;
  MembersOfItsOwn& operator=(const MembersOfItsOwn&) = delete;

  // The current stack, laid out, holds the checks it made on the bars before
  // (the column views draw them): checked again where it stands, its joints'
  // beam steel read afresh, when its line is among `lines` (null: any line).
  void CheckCurrentStack(const std::vector<int>* lines) {
    cGeoPil* stack = stack_;
    if (!stack || !stack->isValid || stack->layoutPending || stack->columnLine < 0 ||
        !ProjectStateFlags.flag[FlagColumnsDesigned])
      return;
    if (lines && std::find(lines->begin(), lines->end(), stack->columnLine) == lines->end()) return;
    GeoPil = stack;
    if (stack->BuildColumnStack(stack->columnLine)) stack->CheckReinforcement();
    GeoPil = ownStack_.get();
  }

  // The current footing, laid out, holds the check it made before the
  // stress pass (the footing view draws it): checked again where it stands.
  void CheckCurrentFooting() {
    cGeoPln* footing = footing_;
    if (!footing || !footing->valid || footing->barsStale || footing->columnLine < 0 ||
        !ProjectStateFlags.flag[FlagFootingsDesigned])
      return;
    GeoPln = footing;
    footing->CheckReinforcement();
    GeoPln = ownFooting_.get();
  }

 private:
  cGeoTrv* const line_;
  cGeoPil* const stack_;
  cGeoPln* const footing_;
  std::unique_ptr<cGeoTrv> ownLine_;
  std::unique_ptr<cGeoPil> ownStack_;
  std::unique_ptr<cGeoPln> ownFooting_;
  int raftZone_ = -1;
  const int32_t level_ = Flux.level, frame_ = Flux.frame, columnLine_ = Flux.columnLine;
  const int32_t beamBar_ = Flux.beamBar, columnBar_ = Flux.columnBar, beamLineZone_ = Flux.beamLineZone;
  const int32_t lastKind_ = Flux.lastKind;
};

}  // namespace

BarsChange::BarsChange(BarsOf member) : member_(member), shaken_(ShakedownStandsOnTheBars()) {}

void BarsChange::Finish() {
  const bool shaken = shaken_;
  shaken_ = false;
  if (!ElasticAnalysisExists()) return;
  std::vector<int> stacks;
  if (!shaken) {
    // Only the columns read other members' bars: the beams'.
    if (member_ != BarsOf::BeamLine) return;
    if (!ProjectStateFlags.flag[FlagColumnsDesigned] || !BeamLineGeometry) return;
    stacks = ColumnLinesUnder(*BeamLineGeometry);
    if (stacks.empty()) return;
  }
  const CheckSummaryTableRecord summary = CheckSummaryTable;
  const WallSlidingSummaryRecord sliding = WallSlidingSummary;
  const int32_t phase = ProjectPhase;
  {
    MembersOfItsOwn members;
    if (shaken) {
      // Every stored percentage counted the residual forces.
      Design().EnvelopeStresses();
      RecheckDesigns();
      members.CheckCurrentStack(nullptr);
      members.CheckCurrentFooting();
    } else {
      CheckColumnStacks(stacks);
      members.CheckCurrentStack(&stacks);
    }
  }
  ProjectPhase = phase;
  WallSlidingSummary = sliding;
  CheckSummaryTable = summary;
  // The stress pass leaves its status box open.
  if (shaken) ShowStatusText(std::string());
}

void ReportBeamBarsEdited() {
  BarsChange change(BarsOf::BeamLine);
  NotifyBarsEdited(BarsOf::BeamLine);
  cGeoTrv* line = BeamLineGeometry;
  if (ElasticAnalysisExists() && line && line->built && line->level >= 0 && line->frame >= 0 &&
      line->level < BeamReinfTable.Levels() && line->frame < BeamReinfTable.Frames()) {
    line->barsPending = 1;
    line->LayoutBars();
    line->RecheckAfterEdit();
  }
  change.Finish();
}

void NotifyBarsEdited(BarsOf member) {
  ChangeKind kind = ChangeBeamBars;
  if (member == BarsOf::ColumnStack) kind = ChangeColumnBars;
  if (member == BarsOf::Footing) kind = ChangeFootingBars;
  if (member == BarsOf::Raft) kind = ChangeRaftBars;
  Flux.NotifyChange(kind, InvalidationReinforcement);
}

void ReportBarsEdited(BarsOf member) {
  BarsChange change(member);
  NotifyBarsEdited(member);
  change.Finish();
}

void RedesignCurrentBeamLine() {
  BarsChange change(BarsOf::BeamLine);
  DropWhatStandsOnTheBars();
  Design().DesignBeamLine();
  // Reported as any edit of the bars: the open views and the 3D view follow.
  NotifyBarsEdited(BarsOf::BeamLine);
  change.Finish();
}

void RedesignCurrentColumnStack() {
  BarsChange change(BarsOf::ColumnStack);
  DropWhatStandsOnTheBars();
  Design().DesignColumnStack();
  NotifyBarsEdited(BarsOf::ColumnStack);
  change.Finish();
}
