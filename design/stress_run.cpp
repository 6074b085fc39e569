/*
 * Walks every member of the model in two separate passes: one computes stress envelopes, the other
 * tidies stored bars. Both work through shared geometry objects that hold one member at a time, so
 * each member is built first and used at once, before the next build replaces it. A member that
 * does not build is passed over.
 */
#include "design/stress_run.h"

#include <algorithm>

#include "design/base/design_base.h"
#include "design/beams/beam_design.h"
#include "design/beams/beam_line.h"
#include "design/columns/column_stack.h"
#include "design/footings/footing.h"
#include "design/rafts/raft_design.h"
#include "model/messages.h"
#include "model/records/bar_type.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/project.h"
#include "model/records/slab_zone.h"
#include "model/reinforcement/beam_bar_table.h"
#include "model/reinforcement/column_bar_table.h"
#include "model/reinforcement/footing_bar_table.h"
#include "model/reinforcement/reinf_tables.h"

namespace {

enum { kMsgStressEnvelope = 10037 };


}  // namespace

void EnvelopeStresses() {
  const int lines = ColumnLinesInUse();
  // Negative dimensions count as none, which keeps the progress total and the loops in agreement.
  const int frames = std::max<int>(0, Dimensions.nt), levels = std::max<int>(0, Dimensions.nl);
  const int zones = std::max<int>(0, Dimensions.ns);
  ShowStatusTextId(kMsgStressEnvelope);
  // The total must match the single steps below: 10 lines, 4 frames, 3 levels and 2 zones make 20
  // + 12 + 2 = 34. Members that do not build therefore step too.
  ProgressStep(-(2 * lines + frames * levels + zones));

  // Cleared before the first stack, so that no maximum of an earlier run survives; the beam maxima
  // below likewise.
  std::fill(std::begin(Dimensions.stackMaxima), std::end(Dimensions.stackMaxima), 0);
  for (int line = 0; line < lines; ++line) {
    if (GeoPil && GeoPil->BuildColumnStack(line)) GeoPil->StressEnvelope(0);
    ProgressStep(1);
  }
  for (int line = 0; line < lines; ++line) {
    if (GeoPln && GeoPln->BuildFooting(line)) GeoPln->StressEnvelope(0);
    ProgressStep(1);
  }
  BeamMomentMaxFoundation = BeamMomentMaxElevation = 0;
  for (int level = 0; level < levels; ++level)
    for (int frame = 0; frame < frames; ++frame) {
      if (BeamLineGeometry && BeamLineGeometry->BuildBeamLine(frame, level)) BeamLineGeometry->StressEnvelope(0);
      ProgressStep(1);
    }
  // The raft geometry exists after the run even without slab zones.
  cGeoPlt& raft = CurrentRaftGeometry();
  const uint8_t designed = ProjectStateFlags.flag[FlagRaftsDesigned];
  ProjectStateFlags.flag[FlagRaftsDesigned] = 0;  // every zone is built afresh
  for (int zone = 0; zone < zones; ++zone) {
    if (raft.BuildRaft(zone)) RaftStressEnvelope(raft, 0);
    ProgressStep(1);
  }
  // Put back as found; a return added between the clearing and this line would leave the flag at
  // 0.
  ProjectStateFlags.flag[FlagRaftsDesigned] = designed;
}

// Despite the name no table is emptied here: the stored bars go through the tidy functions, whose
// false argument means no merging.
void ClearDesignedReinforcement() {
  const int lines = ColumnLinesInUse();
  if (BeamReinfTable.Levels() > 0 && BeamLineGeometry) {
    // The tables may have been sized for another model, so the loops stop at the smaller of model
    // and table.
    const int levels = std::min<int>(Dimensions.nl, BeamReinfTable.Levels());
    const int frames = std::min<int>(Dimensions.nt, BeamReinfTable.Frames());
    CPrgTrv design;
    for (int level = 0; level < levels; ++level) {
      // The larger of the two anchorage values applies, found once for all frames of the level.
      const int anchorage =
          std::max<int>(design.LevelDesignData(level).anchorageDiameters, BeamBarSteel(level).la);
      for (int frame = 0; frame < frames; ++frame)
        if (BeamLineGeometry->BuildBeamLine(frame, level)) TidyBeamBars(BeamReinfTable.At(level, frame), false, anchorage);
    }
  }
  if (ColumnReinfTable.Count() > 0 && GeoPil)
    for (int line = 0; line < lines && line < ColumnReinfTable.Count(); ++line)
      if (GeoPil->BuildColumnStack(line)) TidyColumnBars(ColumnReinfTable[line], false);
  if (FootingReinfTable.Count() > 0 && GeoPln)
    for (int line = 0; line < lines && line < FootingReinfTable.Count(); ++line)
      if (GeoPln->BuildFooting(line)) TidyFootingBars(FootingReinfTable[line], false);
}
