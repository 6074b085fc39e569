/*
 * Turns the kind last reported to the hub into recomputed records and reload commands.
 * RefreshViews dispatches on lastKind: a selection goes straight to the row function of its
 * subject, while many edits first run a work function that updates derived geometry or properties
 * and then share that row. The work and row functions read the current items of the cFlux object
 * and reach the records through lookups that give null outside the tables. Some of them also move
 * other current items, so one selection can carry a frame, section or slab type along. The posting
 * and closing helpers and the two bulk refreshes at the end also serve the invalidation cascade.
 */
#include "model/hub/refresh.h"

#include <algorithm>
#include <initializer_list>

#include "model/beam_outline.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/hub/flux.h"
#include "model/records/footing_type.h"
#include "model/records/frame.h"
#include "model/hub/invalidate.h"
#include "model/layers.h"
#include "model/records/level.h"
#include "model/records/limit_state.h"
#include "model/records/project.h"
#include "model/records/section_type.h"
#include "model/records/slab_type.h"
#include "model/records/slab_zone.h"
#include "model/records/span.h"
#include "model/hub/window_names.h"
#include "platform/ui.h"

// Find's result goes on unchecked because PostFormCommand ignores a null window, so names of
// closed windows may be listed freely. The code occupies the low bits of the window's Tag and
// replaces what was pending there, so several posts before the next paint end in one reload.
void PostReload(const std::string& windowName) { PostFormCommand(Windows().Find(windowName), FormCommandReload); }
void PostReload(std::initializer_list<const char*> windowNames) {
  for (const char* name : windowNames) PostReload(std::string(name));
}

// Unlike a post, Close is called through the pointer, so the lookup has to be tested first.
void CloseWindowIfOpen(const std::string& windowName) {
  if (WindowHandle* window = Windows().Find(windowName)) window->Close();
}

namespace {

using namespace WindowName;

// A view's own operation runs only while the view is open.
void CallView(const char* view, void (ViewLayer::*operation)()) {
  if (Windows().IsOpen(view)) (Views().*operation)();
}

// ---- records by 1-based number (null outside the table) ----

bool InTable(int n, int count, int capacity) { return n >= 1 && n <= count && n <= capacity; }
// Levels count from 0 while spans, lines and zones count from 1: with nl = 5, levels 0 to 4 pass
// and 5 fails. The table's own level count is tested as well, so a table allocated for fewer
// levels is not read past its end.
bool LevelInTable(int level, int levels) { return level >= 0 && level < Dimensions.nl && level < levels; }

// The pointer refers into the table itself, so it must not be kept across a call that may rebuild
// the tables.
SpanDefinition* SpanDefinitionAt(int span) {
  return InTable(span, Dimensions.nb, SpanDefinitionTable.Capacity()) ? &SpanDefinitionTable[span - 1] : nullptr;
}

SpanRecord* BeamAt(int level, int span) {
  if (!LevelInTable(level, LevelSpanTable.Levels()) || !InTable(span, Dimensions.nb, LevelSpanTable.RowCapacity()))
    return nullptr;
  return &LevelSpanTable.At(level, span - 1);
}

ColumnLineRecord* ColumnLineAt(int line) {
  return InTable(line, Dimensions.nc, ColumnLineTable.Capacity()) ? &ColumnLineTable[line - 1] : nullptr;
}

ColumnRecord* ColumnAt(int level, int line) {
  if (!LevelInTable(level, LevelColumnTable.Levels()) || !InTable(line, Dimensions.nc, LevelColumnTable.RowCapacity()))
    return nullptr;
  return &LevelColumnTable.At(level, line - 1);
}

SlabZoneRecord* SlabZoneAt(int zone) {
  return InTable(zone, Dimensions.ns, SlabZoneTable.Capacity()) ? &SlabZoneTable[zone - 1] : nullptr;
}

SlabFieldRecord* SlabFieldAt(int level, int zone) {
  if (!LevelInTable(level, LevelSlabFieldTable.Levels()) ||
      !InTable(zone, Dimensions.ns, LevelSlabFieldTable.RowCapacity()))
    return nullptr;
  return &LevelSlabFieldTable.At(level, zone - 1);
}

// The current level runs over every level from 0 upwards while `step` runs
// (the outline computations read it) and is restored afterwards.
template <class Step>
void ForEachLevel(cFlux& flux, Step step) {
  // The level is assigned directly rather than through SetCurrent, so the sweep neither refreshes
  // views nor touches lastKind.
  const int32_t saved = flux.level;
  for (int l = 0; l < Dimensions.nl; ++l) {
    flux.level = l;
    step(l);
  }
  flux.level = saved;
}

// 1-based number of the first frame whose span list holds span `span`
// (1-based); 0 when none.
int FrameHoldingSpan(int span) {
  // The frame's span list holds 0-based numbers, hence the span - 1 in the comparison: span 7 is
  // found as entry 6, and a hit in FrameTable[2] returns 3. The smaller of nt and the capacity
  // keeps the scan inside the table.
  const int frames = Dimensions.nt < FrameTable.Capacity() ? Dimensions.nt : FrameTable.Capacity();
  for (int f = 0; f < frames; ++f) {
    const int16_t* spans = FrameSpans(f);
    if (!spans) continue;
    for (int k = 0; k < FrameTable[f].nSpans; ++k)
      if (spans[k] == span - 1) return f + 1;
  }
  return 0;
}

// ---- the rows of the fan-out ----

// The wall rule grids (grSpa, grFepa) and the solid-model options
// (grOdm) have one row per level like their siblings, so they follow every
// level change too.
void LevelRow() {
  PostReload({grAlt, grAtt, grFep, grFet, grLiv, grPil, grSol, grSpp, grSta, grSca, grSpt, grSppl, grSpa, grFepa,
        grOdm, grTrv, grStrv, grSpil, grScf, grSpan, grSzt, grSzp, grVspt, grVsco, frmVistaPia, frmVistaTel,
        frmVistaTrv, frmVistaPil, frmVistaDiaTrv, frmVistaDiaPil, grDso});
}

void FrameRow() {
  PostReload({grAlt, grAtt, frmVistaTrv, frmVistaTel});
  CallView(frmVistaPia, &ViewLayer::FlashCurrentFrame);
  PostReload({frmVistaDiaTrv, frmVistaDiaPil});
}

// The outlines of the beam of span `span` (1-based) at the current level.
void RefineBeam(int span) {
  // The lookup serves only as a range check. RefineBeamOutline takes a 0-based span and no level;
  // it works on the current level, which is why sweeps over the levels go through ForEachLevel.
  if (SpanDefinitionAt(span)) RefineBeamOutline(span - 1);
}

// The geometry belongs to the span as a whole and is computed once; the outlines are then refined
// on each level. The span number is held in a local so that all passes work on the same span.
void SpanDefinitionWork(cFlux& flux) {
  const int span = flux.span;
  ComputeSpanGeometry(span);
  ForEachLevel(flux, [&](int) { RefineBeam(span); });
}

// A beam record belongs to one level, so an edit of it needs the outline of the current level
// only.
void BeamDataWork(cFlux& flux) { RefineBeam(flux.span); }

// Makes the frame and the beam section follow the span. SetCurrent runs a nested refresh when the
// frame changes and sets lastKind either way, so lastKind no longer names the span afterwards. The
// section is assigned directly, without its own refresh, and grSzt is therefore in the list below.
void SpanRow(cFlux& flux) {
  if (FrameTable.Allocated()) {
    // A span split by the data check lies in its frame as its two halves.
    int number = flux.span;
    if (const SpanDefinition* d = SpanDefinitionAt(flux.span))
      if (d->half1 != 0) number = d->half1;
    const int frame = FrameHoldingSpan(number);
    // A result of 0 means that no frame holds the span; the current frame then stays as it is.
    if (frame > 0) flux.SetCurrent(SelectionFrame, frame);
  }
  if (const SpanRecord* beam = BeamAt(flux.level, flux.span))
    if (beam->sezione != 0) flux.beamSection = beam->sezione;
  PostReload({grCam, grTrv, grTer, grStrv, grSpan, grSzt, grVsco, grSca, frmVistaTrv});
  CallView(frmVistaPia, &ViewLayer::FlashCurrentBeam);
  CallView(frmVistaTel, &ViewLayer::RepaintFrameViewOnBeamChange);
  PostReload({frmVistaDiaTrv, frmDis});
}

// Works outwards from the line: its link to a frame and its copies on the levels first, then the
// spans listed on it, then the foundation levels of the slab zones. The later steps use what the
// earlier ones update, so the order matters.
void ColumnLineDataWork(cFlux& flux) {
  const int line = flux.columnLine;
  LinkColumnLineToFrame(line);
  PropagateColumnLineToLevels(line);

  // The list is copied: a beam cut by its outline reports its own change,
  // and the cascade that follows may rebuild the tables.
  int16_t spans[kMaxColumnLineSpans] = {};
  int n = 0;
  if (const ColumnLineRecord* record = ColumnLineAt(line)) {
    // The cap keeps the copy inside the local array; a line outside the table leaves n at 0 and
    // the span loop does nothing.
    n = std::min<int>(record->nSpans, kMaxColumnLineSpans);
    for (int k = 0; k < n; ++k) spans[k] = record->spans[k];
  }
  for (int k = 0; k < n; ++k) {
    // These entries are 1-based, unlike the 0-based ones in a frame's span list, so they go to
    // SpanDefinitionAt unchanged.
    const int span = spans[k];
    if (!SpanDefinitionAt(span)) continue;
    ComputeSpanGeometry(span);
    UpdateSpanFoundationLevel(span);
    // The user number can differ from the span's own, and then both outlines are refined on each
    // level; when they are equal the second call would only repeat the first.
    const int user = GetUserSpanNumber(span);
    ForEachLevel(flux, [&](int) {
      RefineBeam(span);
      if (user != span) RefineBeam(user);
    });
  }

  // A zone whose foundation level rose loses its slab fields below it.
  for (int zone = 1; zone <= Dimensions.ns; ++zone) {
    SlabZoneRecord* record = SlabZoneAt(zone);
    if (!record) continue;
    UpdateSlabZoneFoundationLevel(*record);
    // Copied before the sweep, which may cut fields. With lf = 2, fields in use on levels 0 and 1
    // are cut, and those from level 2 upwards stay. CutSlabField is given no level; ForEachLevel
    // has already made l the current one.
    const int lf = record->lf;
    ForEachLevel(flux, [&](int l) {
      const SlabFieldRecord* field = SlabFieldAt(l, zone);
      if (l < lf && field && field->impalcato != 0) CutSlabField(zone, nullptr);
    });
  }
  PostReload({grCam, grCso});
}

// Places a column after an edit of it or of its line. A line number outside the table leaves
// everything untouched.
void ColumnDataWork(cFlux& flux) {
  const int line = flux.columnLine;
  const ColumnLineRecord* record = ColumnLineAt(line);
  if (!record) return;
  // The foundation levels of a line carry the position of the first column
  // above them; every other column is placed from the line.
  const int f = record->lf;
  // The test admits lf = -1, for which the level above is 0, and fails when lf is the top level,
  // so that ColumnAt is asked only for a level that exists.
  const bool nextIsLevel = f + 1 >= 0 && f + 1 < Dimensions.nl;
  const ColumnRecord* above = nextIsLevel ? ColumnAt(f + 1, line) : nullptr;
  const bool columnAbove = above && above->sezione != 0;
  // With lf = 1 and current level 3, the column on level 3 is placed from the line. With current
  // level 1, the column on level 1 takes the position of the one on level 2 if that has a section,
  // and is placed from the line otherwise. When lf is the top level and the current level is not
  // above it, neither branch runs and the position stays.
  if (f < flux.level || (nextIsLevel && !columnAbove)) {
    if (ColumnRecord* column = ColumnAt(flux.level, line)) PlaceColumn(*column, line);
  } else if (columnAbove) {
    if (ColumnRecord* foundation = ColumnAt(f, line)) {
      foundation->xc = above->xc;
      foundation->yc = above->yc;
    }
  }
}

// Also runs for a plain selection, so the frame link is renewed here and not only after an edit.
// The column section follows the column on the current level; a column with section 0 leaves the
// previous choice standing.
void ColumnLineRow(cFlux& flux) {
  LinkColumnLineToFrame(flux.columnLine);
  if (const ColumnRecord* column = ColumnAt(flux.level, flux.columnLine))
    if (column->sezione != 0) flux.columnSection = column->sezione;
  PostReload({grAlp, grApl, grAtp, grMon, grPil, grSpil, grScf, grSzp, grVspt, frmVistaPil, frmVistaPls, frmVistaPln});
  CallView(frmVistaPia, &ViewLayer::FlashCurrentColumn);
  CallView(frmVistaTel, &ViewLayer::RepaintFrameViewOnColumnChange);
  PostReload({frmVistaDiaPil, frmDis});
}

// The slab type follows the field on the current level unless that field has none (0). It is
// assigned without a refresh of its own, so grTso is reloaded from here.
void SlabZoneRow(cFlux& flux) {
  if (const SlabFieldRecord* field = SlabFieldAt(flux.level, flux.slabZone))
    if (field->impalcato != 0) flux.slabType = field->impalcato;
  PostReload({grCso, grSol, grTso, grAplt, grSplt, frmVistaPlt});
  CallView(frmVistaPia, &ViewLayer::FlashCurrentSlab);
  PostReload({grDso, frmDis});
}

// The layouts are renewed before the posts, so that the reloads they leave pending find them
// already in line with the new limit state.
void LimitStateRow() {
  Design().RelayoutBeamLine();
  Design().RelayoutColumnStack();
  Design().RelayoutFooting();
  PostReload({frmVistaTrv, frmVistaPil, frmVistaPls, frmVistaPln, frmVistaPlt, frmVistaDiaTrv, frmVistaDiaPil, glMdl,
        grSlv, grVsco, grVspt});
}

// The section's properties are computed before the outlines of the beams that use it, on all
// levels and not just the current one.
void BeamSectionDataWork(cFlux& flux) {
  const int section = flux.beamSection;
  if (InTable(section, Dimensions.nzt, BeamSectionTable.Capacity()))
    ComputeSectionProperties(BeamSectionTable[section - 1]);
  // The last dnb spans are left out: with nb = 12 and dnb = 2, spans 1 to 10 are examined.
  const int userSpans = Dimensions.nb - Dimensions.dnb;
  ForEachLevel(flux, [&](int l) {
    for (int span = 1; span <= userSpans; ++span) {
      const SpanRecord* beam = BeamAt(l, span);
      if (beam && beam->sezione == section) RefineBeam(span);
    }
  });
  PostReload({grTrv, frmVistaPia, frmVistaTel});
}

void ColumnSectionDataWork(cFlux& flux) {
  const int section = flux.columnSection;
  if (InTable(section, Dimensions.nzp, ColumnSectionTable.Capacity()))
    ComputeSectionProperties(ColumnSectionTable[section - 1]);
  PostReload({grPil, frmVistaPia, frmVistaTel});
}

// Posts nothing itself; RefreshViews reloads the windows after it.
void SlabTypeDataWork(cFlux& flux) {
  if (InTable(flux.slabType, Dimensions.nf, SlabTypeTable.Capacity()))
    ComputeSlabTypeWeight(SlabTypeTable[flux.slabType - 1]);
}

void FootingTypeDataWork(cFlux& flux) {
  if (InTable(flux.footingType, Dimensions.ntpln, FootingTypeTable.Capacity()))
    ComputeFootingTypeProperties(FootingTypeTable[flux.footingType - 1]);
  PostReload({grMon});
}

// Bar selections are shown by a direct call to the open view instead of a reload; only the listed
// windows receive the command.
void BeamBarRow() {
  PostReload({grAlt, grAtt});
  CallView(frmVistaTrv, &ViewLayer::ShowCurrentBeamBar);
}

void ColumnBarRow() {
  PostReload({grAlp});
  CallView(frmVistaPil, &ViewLayer::ShowCurrentColumnBar);
  CallView(frmVistaPls, &ViewLayer::ShowCurrentStackBar);
}

void FootingBarRow() {
  PostReload({grApl});
  CallView(frmVistaPln, &ViewLayer::ShowCurrentFootingBar);
}

void RaftBarRow() {
  PostReload({grAplt});
  CallView(frmVistaPlt, &ViewLayer::ShowCurrentRaftBar);
}

// Case numbers up to nlod are load conditions: with nlod = 4, cases 1 to 4 reload the 3D view,
// while 5, the seismic case, does not.
void LoadCaseRow(cFlux& flux) {
  PostReload({grLod, grStrv, grSpil, grScf, grSpan, grSplt, grSca});
  // The 3D view shows the loads of a load condition, not the seismic or the
  // shakedown case.
  if (flux.loadCase >= 1 && flux.loadCase <= Dimensions.nlod) PostReload(glMdl);
}

// seismicLimitStates is derived afresh on each call, so a value stored there by other means does
// not survive. It is settled before the limit-state defaults and names are set again, and the
// windows are told to reload last.
void DesignSettingsRow() {
  ProjectParameters.seismicLimitStates =
      ProjectParameters.designCode == DesignCode2008 && ProjectParameters.seismicZone > 0 ? 1 : 0;
  SetLimitStateDefaults();
  ResetLimitStateNames();
  PostReload({tbPsm, tbPsmQ, tbGre, grSlv, tbOve, frmVistaSpe, grCls, grBat, tbSpg, tbOan});
}

void ParametersRow() {
  PostReload({grGen, grSol, grTrv, grPil, tbPsm, tbPsmQ, tbGre, tbOve, tbSpg, frmVistaSpe});
}

}  // namespace

// Expects lastKind to be set already, as SetCurrent and NotifyChange do. Nested reports can
// overwrite it, so it need not hold the original kind on return.
void cFlux::RefreshViews() {
  // The rows of the edits run their own work, then continue with the row of
  // the selection of the same subject. The kind is read once: the work may
  // select other items (the frame of a span) or report changes of its own.
  const int kind = lastKind;
  switch (kind) {
    case SelectionLevel:
    case ChangeLevelData:
      LevelRow();
      break;
    case SelectionFrame:
    case ChangeFrameData:
      FrameRow();
      break;
    case ChangeSpanDefinitionData:
      // The three steps run from the widest to the narrowest: the outlines on all levels, the beam
      // on the current level, then the frame, section and windows that follow the span.
      SpanDefinitionWork(*this);
      BeamDataWork(*this);
      SpanRow(*this);
      break;
    case ChangeBeamData:
      BeamDataWork(*this);
      SpanRow(*this);
      break;
    case SelectionSpan:
      SpanRow(*this);
      break;
    case ChangeColumnLineData:
      // Columns are placed from their line, so the line's own data has to be brought up to date
      // first.
      ColumnLineDataWork(*this);
      ColumnDataWork(*this);
      ColumnLineRow(*this);
      break;
    case ChangeColumnData:
      ColumnDataWork(*this);
      ColumnLineRow(*this);
      break;
    case SelectionColumnLine:
      ColumnLineRow(*this);
      break;
    case ChangeSlabZoneData:
      // Only an edit of the zone itself links its edges again; a slab field edit leaves the zone's
      // shape alone and shares just the row. For a zone outside the table the link is skipped, but
      // the row still runs.
      if (SlabZoneRecord* zone = SlabZoneAt(slabZone)) LinkSlabZoneEdges(*zone);
      SlabZoneRow(*this);
      break;
    case SelectionSlabZone:
    case ChangeSlabFieldData:
      SlabZoneRow(*this);
      break;
    case SelectionLimitState:
    case ChangeLimitStateData:
      LimitStateRow();
      break;
    case SelectionPushoverCurve:
    case SelectionCurvePage:
      PostReload({frmVistaPsh, grRks, grPsh, grEqp, glMdl});
      break;
    case ChangeBeamSectionData:
      BeamSectionDataWork(*this);
      PostReload({grSzt});
      break;
    case SelectionBeamSection:
      PostReload({grSzt});
      break;
    case ChangeColumnSectionData:
      ColumnSectionDataWork(*this);
      PostReload({grSzp});
      break;
    case SelectionColumnSection:
      PostReload({grSzp});
      break;
    case ChangeSectionUse:
      PostReload({grTrv, grPil, frmVistaPia, frmVistaTel});
      break;
    case ChangeSlabTypeData:
      SlabTypeDataWork(*this);
      PostReload({grTso, grSol});
      break;
    case SelectionSlabType:
      PostReload({grTso, grSol});
      break;
    case SelectionConcrete:
    case ChangeConcreteData:
      PostReload({grCls, grLiv});
      break;
    case SelectionBarType:
    case ChangeBarTypeData:
      PostReload({grBat});
      break;
    case SelectionMode:
    case ChangeModeData:
      PostReload({grDin, glMdl, frmVistaSpe});
      break;
    case ChangeBeamBars:
      // The bars changed, so the line is laid out again before the view is asked to show the
      // current bar. A mere bar selection skips this step, and the column, footing and raft bars
      // follow the same pattern.
      Design().RelayoutBeamLine();
      BeamBarRow();
      break;
    case SelectionBeamBar:
      BeamBarRow();
      break;
    case ChangeColumnBars:
      Design().RelayoutColumnStack();
      ColumnBarRow();
      break;
    case SelectionColumnBar:
      ColumnBarRow();
      break;
    case ChangeFootingBars:
      Design().RelayoutFooting();
      PostReload({grAlp});
      FootingBarRow();
      break;
    case SelectionFootingBar:
      FootingBarRow();
      break;
    case ChangeRaftBars:
      Design().RelayoutRaft();
      RaftBarRow();
      break;
    case SelectionRaftBar:
      RaftBarRow();
      break;
    case ChangeFootingTypeData:
      FootingTypeDataWork(*this);
      PostReload({grPln});
      break;
    case SelectionFootingType:
      PostReload({grPln});
      break;
    case SelectionLoadCase:
    case ChangeLoadConditionData:
      LoadCaseRow(*this);
      break;
    case ChangeDesignSettings:
    case 26:  // no SelectionKind; reported with the design settings' row
      DesignSettingsRow();
      break;
    case ChangeGeneralData:
    case ChangeParameters:
      ParametersRow();
      break;
    default:
      break;  // 0, 12 (spare), 17, 21 (beam-line zone), 22, 28, 36, 44: nothing
  }
}

// Run by the cascade after the structural model may have been deleted or generated again, so the
// element views are either reloaded or closed according to the outcome.
void RefreshDrawingViews() {
  PostReload({frmVistaPia, frmVistaSpe});
  static const char* const kElementViews[] = {frmVistaTrv, frmVistaPil,    frmVistaPln,    frmVistaTel,
                                              frmVistaPlt, frmVistaPls,    frmVistaDiaTrv, frmVistaDiaPil};
  // Read once, so that all element views get the same treatment.
  const bool model = StructuralModelExists();
  for (const char* view : kElementViews) {
    if (model)
      PostReload(view);
    else
      CloseWindowIfOpen(view);
  }
}

// Covers the data windows only; the drawing views have their own function above, and the refresh
// of everything (level 5) calls both.
void RefreshDataGrids() {
  PostReload({grLiv, grMon, grCam, grCso, grSzt, grSzp, grTso, grBat, grTrv, grPil, grSol, grAlt, grAtt, grAlp, grAtp,
        grApl, grAplt, grSta, grDin, grPia, grTer, grFep, grFet, grSpp, grSpt, grSppl, grSpa, grFepa, grSlv, grQve,
        grGen, grScf, grCls, grPln, grOdm});
}
