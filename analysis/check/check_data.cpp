#include "analysis/check/check_data.h"

#include <algorithm>

#include "analysis/check/check_messages.h"
#include "analysis/check/check_tables.h"
#include "analysis/check/frames.h"
#include "analysis/check/members.h"
#include "analysis/check/plan_checks.h"
#include "analysis/check/slab_checks.h"
#include "model/layers.h"
#include "analysis/check/wall_panels.h"
#include "analysis/check/zone_outlines.h"
#include "analysis/frame/frame_geometry.h"
#include "analysis/frame/telaio3d.h"
#include "analysis/model/modello.h"
#include "analysis/raft/platea.h"
#include "model/hub/flux.h"
#include "model/hub/refresh.h"
#include "model/messages.h"
#include "model/records/column.h"
#include "model/records/frame.h"
#include "model/records/load_condition.h"
#include "model/records/project.h"
#include "model/reinforcement/reinf_tables.h"
#include "platform/ui.h"

using namespace check;

void RemoveGeneratedItems() {
  DimensionsRecord& d = Dimensions;
  const bool spansRemoved = d.dnb > 0 || d.dnc > 0;
  d.nzt = static_cast<int16_t>(std::max(0, d.nzt - std::max<int>(d.dnzt, 0)));
  d.nzp = static_cast<int16_t>(std::max(0, d.nzp - std::max<int>(d.dnzp, 0)));
  d.nc = static_cast<int16_t>(std::max(0, d.nc - std::max<int>(d.dnc, 0)));
  d.nb = static_cast<int16_t>(std::max(0, d.nb - std::max<int>(d.dnb, 0)));
  d.dnzt = d.dnzp = d.dnc = d.dnb = 0;
  if (!spansRemoved) return;
  // The end lines of a split span listed its halves: list the user spans again.
  for (int s = 0; s < Spans(); ++s) Span(s).half1 = Span(s).half2 = 0;
  LinkSpansToColumnLines();
}

namespace {

bool gRunning = false;

// Deletes the frame analysis and the structural model and clears their
// pointers.
void DeleteModel() {
  DeleteFrameAnalysis();
  DeleteStructuralModel();
}

// The structural model as the global one, after the frame analysis and the
// model before it; true when its arrays could be allocated.
bool CreateModel() {
  DeleteModel();
  Modello = new cModello();
  if (Modello->arraysAllocated) return true;
  DeleteStructuralModel();
  return false;
}

// Allocates the reinforcement tables that do not exist yet (columns,
// footings, beams, rafts), stopping at the first failure; true when all four
// exist.
bool EnsureReinforcementTables() {
  if (ColumnReinfTable.Count() == 0 && Dimensions.nc > 0 && !AllocColumnReinf()) return false;
  if (FootingReinfTable.Count() == 0 && Dimensions.nc > 0 && !AllocFootingReinf()) return false;
  if (BeamReinfTable.Levels() == 0 && !AllocBeamReinf()) return false;
  if (RaftReinfTable.Count() == 0 && Dimensions.ns > 0 && !AllocRaftReinf()) return false;
  return true;
}

// An upward load at a column head (a negative vertical load) acts on the
// frame but is no weight: the seismic masses leave it out. Said once per
// column, as a warning.
void NoteUpwardColumnHeadLoads() {
  const DimensionsRecord& d = Dimensions;
  const int levels = std::min<int>(d.nl, LevelColumnTable.Levels());
  const int lines = std::min<int>(d.nc, LevelColumnTable.RowCapacity());
  for (int L = 1; L < levels; ++L)
    for (int line = 0; line < lines; ++line) {
      const ColumnRecord& c = LevelColumnTable.At(L, line);
      if (c.fpz < 0 || c.fvz < 0)
        AddCheckMessage(FormatResStringII(29740, line + 1, L), MessageObjectColumn, static_cast<int16_t>(line + 1),
                        static_cast<int16_t>(L));
    }
}

bool RunGroups() {
  DimensionsRecord& d = Dimensions;
  // The stored references and ranges first: nothing is derived from a record
  // that names what does not exist or holds what no grid lets in.
  RecordFaults faults;
  if (CheckBuildingRecords(&faults) != 0) {
    for (const RecordFault& f : faults) ReportRecordFault(f);
    return false;
  }
  NoteUpwardColumnHeadLoads();
  // First group: every step runs; the marked ones decide.
  ComputePlanExtentsAndElevations();
  CheckFootingTypes();
  bool ok = CheckSectionTypes();
  ok &= CheckCoincidentColumnLines();
  // The levels a line spans start from its foundation level, held first.
  ok &= ClampFoundationLevels();
  ok &= ComputeColumnLineLevelRanges();
  ok &= CountSpanBeams();
  ok &= CheckSpans();
  ok &= CheckDeltaLevels();
  ok &= CheckMemberHeights();
  LinkSpansToColumnLines();
  ComputeBeamOutlines();
  ClearPanelStiffnessTerms();
  if (!ok) return false;

  // Second group: walls and foundations. A wall panel without support stops
  // the splitting.
  bool walls = CheckWallPanels();
  if (walls) walls = SplitSpansAtWallPanels();
  ok = walls;
  ok &= CheckColumnFoundations();
  ResetLoadConditionReferences();
  if (!ok) return false;

  // Third group: slabs, frames and members.
  if (d.dnb > 0) ComputeBeamOutlines();
  ok = ComputeSlabFieldOutlines();
  ok &= CheckSlabZoneOutlines();
  ok &= CheckSlabZonesAndFields();
  // A raft whose outline the mesher would refuse, refused here.
  if (ok) ok &= CheckRaftOutlines();
  ok &= BuildFrames();
  ok &= PropagateAllColumnLines();
  ok &= BuildMembers();
  ok &= CheckFoundationJumps();
  ok &= CheckVerticalOffsets();
  // No memory for the geometry of frames the steps above found sound refuses
  // the model with the frames' message.
  // One raft geometry at a time: the previous one goes first, and the new
  // model's comes with the member geometries of the frame geometry.
  if (d.nplt != 0) Design().DeleteRaftGeometry();
  const bool geometry = AllocateFrameGeometry(d.nt, d.nnt, d.nl);
  if (ok && !geometry && d.nt > 0 && d.nnt > 0 && d.nl > 0) FramesOutOfMemory();
  ok &= geometry;
  if (!ok) return false;

  // A frame whose geometry cannot be built (it says why) refuses the model.
  for (int f = 0; f < d.nt; ++f)
    if (!BuildFrameGeometry(f)) return false;
  if (CreateModel() && EnsureReinforcementTables()) MarkColumnMemberTops();
  // The new frame geometry starts with no beam steel: the beams' stored bars
  // (kept for a re-check even when the design flags are cleared) give their
  // zone areas back, which the column joint checks read.
  Design().BuildBeamLines();
  return true;
}

}  // namespace

bool CheckData() {
  if (ProjectStateFlags.flag[FlagModel]) return true;
  if (gRunning) return false;
  gRunning = true;
  ProjectPhase = PhaseModel;
  MessageList.Clear(PhaseModel);
  Flux.confirmEdits = 0;
  if (Modello) {
    DeleteModel();
    for (int category = 1; category < kMessageCategories; ++category) MessageList.Clear(category);
  }
  Dimensions.nt = 0;
  RemoveGeneratedItems();

  const bool ok = RunGroups();
  // The conditions in use follow the building whenever the model is made:
  // the export, the text project file and the grids read them.
  MarkUsedLoadConditions();

  Flux.confirmEdits = 1;
  RefreshDataGrids();
  RefreshDrawingViews();
  if (!ok) RemoveGeneratedItems();
  gRunning = false;
  return ok;
}

void EnsureModel(int phase) {
  // Asked for from inside a running check (a deletion's refresh): that run decides.
  if (gRunning || Dimensions.nc <= 0) return;
  if (!ProjectStateFlags.flag[FlagModel]) {
    // Through the layer, so that a substitute check can stand in.
    ProjectStateFlags.flag[FlagModel] = Analysis().CheckData() ? 1 : 0;
    if (!ProjectStateFlags.flag[FlagModel]) ShowMessage(10010, 9016, IconError, ButtonsOk);
  }
  if (phase == 0 || (phase > 0 && phase < kMessageCategories && MessageList.count[phase] > 0))
    Views().ShowModelWindow();
}
