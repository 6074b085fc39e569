/*
 * Holds the current selection of the model (level, frame, column line, load case and so on) and
 * moves it. SetCurrent is the main path: it finds the field for a kind, clamps the value to the
 * bounds from Range, and refreshes the views only when the value changes. The Step methods search
 * in a circle for the next acceptable entry and hand it to SetCurrent. The Select methods first
 * have Design() build the member and move the selection only if that succeeds. Separately,
 * PostFormCommand passes command codes to windows inside their tags.
 */
#include "model/hub/flux.h"

#include <cstring>

#include "model/layers.h"
#include "model/records/dimensions.h"
#include "model/records/limit_state.h"
#include "model/records/load_condition.h"
#include "model/records/project.h"
#include "model/reinforcement/reinf_tables.h"
#include "platform/ui.h"

cFlux Flux;
CurrentObjectTemplatesRecord CurrentObjectTemplates;

namespace {

int Clamp(int value, int lo, int hi) {
  if (value > hi) value = hi;
  // The lower bound is applied last so that it wins for an empty range: 5 in 1..0 becomes 0, then
  // 1.
  if (value < lo) value = lo;
  return value;
}

// The storeys a column spans, derived by the data check.
int ColumnStoreyCount(const ColumnRecord& column) { return column.memberStoreys; }

// Bar runs of the reinforcement record of the current beam line (level, 1-based frame).
int BeamBarRunCount(int level, int frame) {
  // Levels count from 0 and frames from 1. Out of range the count is 0, which Range passes on as
  // an empty range.
  if (level < 0 || level >= BeamReinfTable.Levels() || frame < 1 || frame > BeamReinfTable.Frames()) return 0;
  return BeamReinfTable.At(level, frame - 1).runCount;
}

int ColumnBarRunCount(int columnLine) {
  if (columnLine < 1 || columnLine > ColumnReinfTable.Count()) return 0;
  return ColumnReinfTable[columnLine - 1].runCount;
}

int FootingBarCount(int columnLine) {
  if (columnLine < 1 || columnLine > FootingReinfTable.Count()) return 0;
  return FootingReinfTable[columnLine - 1].barCount;
}

}  // namespace

bool ColumnReachesLevel(int columnLine, int level) {
  if (columnLine < 1 || columnLine > LevelColumnTable.RowCapacity()) return false;
  if (level < 0) return false;
  // Walks down from the level to find a column that starts at l and is tall enough. For level 3, a
  // column stored at level 1 needs 3 storeys (1, 2 and 3). A level above the table starts at its
  // last row but still measures to the requested level.
  for (int l = level < LevelColumnTable.Levels() ? level : LevelColumnTable.Levels() - 1; l >= 0; --l)
    if (ColumnStoreyCount(LevelColumnTable.At(l, columnLine - 1)) >= level - l + 1) return true;
  return false;
}

void cFlux::Reset() {
  level = 0;
  frame = span = columnLine = slabZone = loadCase = 1;
  // Depends on the design code, so the project parameters must be in place before the reset. The
  // fields are assigned directly and no view is refreshed.
  limitState = ProjectParameters.designCode == DesignCodeAllowable96 ? LimitStateAllowable : 0;
  curve = beamSection = columnSection = spareItem = slabType = concrete = barType = mode = 1;
  beamBar = columnBar = raftBar = footingBar = beamLineZone = stackRow = footingType = curvePage = 1;

  CurrentObjectTemplatesRecord& t = CurrentObjectTemplates;
  // Replaces the working templates with the built-in defaults, discarding changes made to them.
  t.level = DefaultLevelRecord(1);
  t.columnLine = kDefaultColumnLineTemplate;
  t.column = kDefaultColumnTemplate;
  t.span = kDefaultSpanTemplate;
  t.beam = kDefaultBeamTemplate;
  t.slabZone = kDefaultSlabZone;
  t.slabField = kDefaultSlabFieldTemplate;
  t.slabType = kDefaultSlabTypeTemplate;
  t.section = kDefaultSectionTemplate;
  t.barType = kDefaultBarTypeTemplate;
  t.concrete = kDefaultConcreteTemplate;
  t.footingType = kDefaultFootingTemplate;
}

int cFlux::CurvesPerPage() {
  // With 4 directions and distribution 2 a page holds 8 curves.
  return ProjectParameters.pushoverDirections * (ProjectParameters.pushoverDistribution == 2 ? 2 : 1);
}

int cFlux::CurvePages() {
  return ProjectParameters.pushoverEccentricityOn != 0 && ProjectParameters.pushoverEccentricity != 0 ? 3 : 1;
}

// Page and curve count from 1, the index from 0: with 8 curves per page, curve 3 of page 2 is 8 *
// 1 + 3 - 1 = 10.
int cFlux::CurrentCurveIndex() const { return CurvesPerPage() * (curvePage - 1) + curve - 1; }

// Several upper bounds depend on the current level, frame or column line, so they must be asked
// for again after those change. An empty table gives hi below lo; an unknown kind returns false
// with hi unset.
bool cFlux::Range(int kind, int& lo, int& hi) const {
  const DimensionsRecord& d = Dimensions;
  lo = 1;
  switch (kind) {
    case SelectionLevel: lo = 0; hi = d.nl - 1; break;
    case SelectionFrame: hi = d.nt; break;
    case SelectionSpan: hi = d.nb; break;
    case SelectionColumnLine: hi = d.nc; break;
    case SelectionSlabZone: hi = d.ns; break;
    case SelectionLimitState:
      lo = 0;
      if (ProjectParameters.seismicLimitStates != 0) {
        hi = 7;
      } else if (ProjectParameters.designCode == DesignCodeAllowable96) {
        // Equal bounds pin the selection to this one state.
        lo = hi = LimitStateAllowable;
      } else {
        hi = 3;
      }
      break;
    case SelectionPushoverCurve: hi = CurvesPerPage(); break;
    case SelectionBeamSection: hi = d.nzt; break;
    case SelectionColumnSection: hi = d.nzp; break;
    case SelectionSpare: hi = d.nzpx; break;
    case SelectionSlabType: hi = d.nf; break;
    case SelectionConcrete: hi = d.ncls; break;
    case SelectionBarType: hi = d.na; break;
    case SelectionMode: hi = d.nmod; break;
    case SelectionBeamBar: hi = BeamBarRunCount(level, frame); break;
    case SelectionColumnBar: hi = ColumnBarRunCount(columnLine); break;
    case SelectionRaftBar: hi = 4 + 4 * Design().RaftOutlineEdgeCount(); break;
    case SelectionBeamLineZone: hi = Design().BeamLineZoneCount(); break;
    case SelectionFootingBar: hi = FootingBarCount(columnLine); break;
    case SelectionFootingType: hi = d.ntpln; break;
    // With 3 load conditions the last case is 4, or 5 when the flag is set.
    case SelectionLoadCase: hi = d.nlod + 1 + (ProjectStateFlags.flag[FlagShakedownUL] ? 1 : 0); break;
    case SelectionCurvePage: hi = CurvePages(); break;
    default: return false;
  }
  return true;
}

// Returns true only when the stored value changes, so false can also mean that the clamped value
// was already current. A new kind needs a case both here and in Range.
bool cFlux::SetCurrent(SelectionKind kind, int value) {
  int32_t* field = nullptr;
  switch (kind) {
    case SelectionLevel: field = &level; break;
    case SelectionFrame: field = &frame; break;
    case SelectionSpan: field = &span; break;
    case SelectionColumnLine: field = &columnLine; break;
    case SelectionSlabZone: field = &slabZone; break;
    case SelectionLimitState: field = &limitState; break;
    case SelectionPushoverCurve: field = &curve; break;
    case SelectionBeamSection: field = &beamSection; break;
    case SelectionColumnSection: field = &columnSection; break;
    case SelectionSpare: field = &spareItem; break;
    case SelectionSlabType: field = &slabType; break;
    case SelectionConcrete: field = &concrete; break;
    case SelectionBarType: field = &barType; break;
    case SelectionMode: field = &mode; break;
    case SelectionBeamBar: field = &beamBar; break;
    case SelectionColumnBar: field = &columnBar; break;
    case SelectionRaftBar: field = &raftBar; break;
    case SelectionBeamLineZone: field = &beamLineZone; break;
    case SelectionFootingBar: field = &footingBar; break;
    case SelectionFootingType: field = &footingType; break;
    case SelectionLoadCase: field = &loadCase; break;
    case SelectionCurvePage: field = &curvePage; break;
    default: return false;
  }
  int lo, hi;
  // The result can be ignored because each kind that gets past the switch above has a case in
  // Range.
  Range(kind, lo, hi);
  if (kind == SelectionPushoverCurve) {
    // Stepping past the last curve of a page goes to the first of the next
    // page, and before the first to the last of the previous page.
    const int pages = CurvePages();
    // With 8 curves per page, stepping to 9 on page 1 of 3 gives curve 1 of page 2; on the last
    // page 9 is left for the clamp, which returns it to 8.
    if (value > hi && curvePage < pages) {
      ++curvePage;
      value = 1;
    }
    if (value < 1 && curvePage > 1) {
      --curvePage;
      value = hi;
    }
  }
  value = Clamp(value, lo, hi);
  if (value == *field) {
    lastKind = 0;
    return false;
  }
  *field = value;
  // Set before the refresh, so lastKind already names this change while the views update.
  lastKind = kind;
  RefreshViews();
  return true;
}

int cFlux::NotifyChange(ChangeKind changeKind, InvalidationLevel invalidationLevel) {
  lastKind = changeKind;
  // A zero kind skips the refresh, but the invalidation below still runs.
  if (changeKind != 0) RefreshViews();
  Invalidate(invalidationLevel);
  return 1;
}

// cFlux::RefreshViews is defined with the fan-out (refresh.cpp) and
// cFlux::Invalidate with the cascade (invalidate.cpp).

bool cFlux::StepLoadCondition(int direction) {
  const int conditions = Dimensions.nlod;
  const int n = ProjectParameters.seismicZone > 0 ? conditions + 1 : conditions;
  for (int i = 1; i < n; ++i) {
    // Going back by i is written as going forward by n - i, which keeps the remainder from turning
    // negative. With n = 4 and load case 1, a step back gives (0 + 3) % 4 = 3, thus case 4. The
    // loop stops before i = n, so the current case is not offered again.
    const int b = (loadCase - 1 + (direction > 0 ? i : n - i)) % n;
    bool accepted = b == conditions;  // the seismic case
    if (!accepted && b >= 0 && b < LoadConditionTable.Capacity())
      accepted = (LoadConditionTable[b].u & 0xFF) != 0;
    if (accepted) {
      SetCurrent(SelectionLoadCase, b + 1);
      return true;
    }
  }
  return false;
}

// Matches the bounds 0..7 and 0..3 that Range gives for the same setting.
int DiagramLimitStateSpan() { return ProjectParameters.seismicLimitStates != 0 ? 8 : 4; }

bool cFlux::StepLimitState(int direction) {
  const int n = DiagramLimitStateSpan();
  for (int i = 1; i < n; ++i) {
    const int b = (limitState + (direction > 0 ? i : n - i)) % n;
    // Skips the capacity design state and indices outside the table before the entry is read.
    if (b == LimitStateCapacityDesign || b < 0 || b >= LimitStateTable.Capacity()) continue;
    // A state qualifies when at least one of its three lowest check flags is set.
    if ((LimitStateTable[b].checkFlags & 7) != 0) {
      SetCurrent(SelectionLimitState, b);
      return true;
    }
  }
  return false;
}

// Without refresh the values are stored as given: no clamping, no lastKind and no view update, so
// the caller must pass valid ones. A kind other than SelectionFrame is taken as a column line.
void cFlux::StoreLineAndLevel(SelectionKind lineKind, int line, int newLevel, bool refresh) {
  if (refresh) {
    SetCurrent(lineKind, line);
    SetCurrent(SelectionLevel, newLevel);
  } else {
    (lineKind == SelectionFrame ? frame : columnLine) = line;
    level = newLevel;
  }
}

bool cFlux::SelectFooting(int line) {
  // Building comes first, so a failure leaves the selection where it was.
  if (!Design().BuildFooting(line)) return false;
  SetCurrent(SelectionColumnLine, line);
  return true;
}

bool cFlux::BuildBeamLine(int newLevel, int newFrame, bool refresh, bool withBars) {
  if (!Design().BuildBeamLine(newLevel, newFrame, withBars)) return false;
  StoreLineAndLevel(SelectionFrame, newFrame, newLevel, refresh);
  return true;
}

bool cFlux::SelectBeam(int newLevel, int newFrame, bool refresh) {
  return BuildBeamLine(newLevel, newFrame, refresh, false);
}

bool cFlux::SelectBeamWithBars(int newLevel, int newFrame, bool refresh) {
  if (!BuildBeamLine(newLevel, newFrame, refresh, true)) return false;
  // The zone number belonged to the previous beam line and may not exist in this one.
  beamLineZone = 1;
  return true;
}

bool cFlux::SelectCurrentOrFirstBeamWithBars(bool refresh) {
  if (SelectBeamWithBars(level, frame, refresh)) return true;
  // Falls back to the first beam line that builds, level by level and frame by frame, leaving out
  // the pair already tried. Failed attempts do not move level or frame, so the comparison stays
  // valid.
  for (int l = 0; l < Dimensions.nl; ++l)
    for (int f = 1; f <= Dimensions.nt; ++f)
      if ((l != level || f != frame) && SelectBeamWithBars(l, f, refresh)) return true;
  return false;
}

bool cFlux::SelectColumnStackAtLevel(int newLevel, int line, bool refresh) {
  // Checked before building, so a line with no column at this level costs no build.
  if (!ColumnReachesLevel(line, newLevel)) return false;
  if (!Design().BuildColumnStackAtLevel(newLevel, line)) return false;
  StoreLineAndLevel(SelectionColumnLine, line, newLevel, refresh);
  return true;
}

bool cFlux::SelectColumnWithBars(int line) {
  if (!Design().BuildColumnStack(line, true)) return false;
  SetCurrent(SelectionColumnLine, line);
  return true;
}

bool cFlux::SelectColumn(int line) {
  if (!Design().BuildColumnStack(line, false)) return false;
  SetCurrent(SelectionColumnLine, line);
  return true;
}

bool cFlux::SelectRaft(int zone) {
  if (!Design().BuildRaft(zone)) return false;
  SetCurrent(SelectionSlabZone, zone);
  return true;
}

void PostFormCommand(WindowHandle* window, int code) {
  if (!window) return;
  const int oldTag = window->Tag();
  // The code replaces the low five bits and the rest of the tag is kept: tag 70 with code 3
  // becomes 64 + 3 = 67. The code must lie in 0..31 or it would spill into the upper part.
  window->SetTag(oldTag / 32 * 32 + code);
  const bool active = Windows().Active() == window;
  // The active window is not repainted for a plain post, only when navigation is pending or its
  // tag asks for a repaint on every post. Code 0 clears the command without repainting.
  if (code != 0 && (!active || Flux.navigationPending != 0 || (AcceptedCommands(oldTag) & RepaintOnEveryPost) != 0))
    window->Repaint();
  // Only a post to the active window ends the pending navigation; posts to other windows leave it
  // set.
  if (active) Flux.navigationPending = 0;
}

// A null lookup result is ignored by the overload above.
void PostFormCommand(const std::string& windowName, int code) { PostFormCommand(Windows().Find(windowName), code); }

// Reads back what PostFormCommand stored: 67 % 32 = 3.
int GetFormCommand(int tag) { return tag % 32; }
