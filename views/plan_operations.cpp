// The per-object operations of the plan editor: what a click (and, for the
// two-step operations, the release or a second click) does for each object
// kind and tool. Every change goes through the table operations the grids
// use and is reported to the hub, so the open grids and views follow.
#include <algorithm>

#include "drawing/dxf/dxf_reader.h"
#include "drawing/plan/plan_underlay.h"
#include "model/beam_outline.h"
#include "model/building.h"
#include "model/hub/flux.h"
#include "model/layers.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/slab_type.h"
#include "model/records/slab_zone.h"
#include "model/records/span.h"
#include "platform/qt/qt_ui.h"
#include "platform/strings.h"
#include "views/current_object_windows.h"
#include "views/plan_view.h"

namespace {

// Why an editing click did nothing (string table).
enum EditorRefusal {
  kRibbedSlabAtBase = 10242,
  kColumnLineThere = 10243,
  kDuplicateSpan = 10244,
  kColumnThere = 10245,
  kBeamThere = 10246,
  kSlabThere = 10247,
  kLevelNotAllowed = 10248,
  kTooManyVertices = 10249,
  kNoUnderlayPoint = 10250,
};

const uint32_t kSnapMarkBlue = 0xFF0000;  // 0x00BBGGRR

// ---- the items of the current level by 1-based number (null outside the tables) ----

bool InTable(int n, int count, int capacity) { return n >= 1 && n <= count && n <= capacity; }

ColumnLineRecord* ColumnLine(int line) {
  return InTable(line, Dimensions.nc, ColumnLineTable.Capacity()) ? &ColumnLineTable[line - 1] : nullptr;
}

// The level of the span's foundation beam: the higher foundation level of
// its two end lines.
int SpanBaseLevel(int span) {
  if (!InTable(span, Dimensions.nb, SpanDefinitionTable.Capacity())) return 0;
  const SpanDefinition& d = SpanDefinitionTable[span - 1];
  const ColumnLineRecord* i = ColumnLine(d.i);
  const ColumnLineRecord* j = ColumnLine(d.j);
  if (!i || !j) return d.lf;
  return std::max(i->lf, j->lf);
}

// The zone's base level (where its slab is a raft): the highest foundation
// level of its vertex lines.
int ZoneBaseLevel(int zone) {
  if (!InTable(zone, Dimensions.ns, SlabZoneTable.Capacity())) return 0;
  SlabZoneRecord copy = SlabZoneTable[zone - 1];
  UpdateSlabZoneFoundationLevel(copy);
  return copy.lf;
}

// At a zone's base level only a solid slab ("soletta") may be laid; the
// ribbed kinds are refused there.
bool SlabTypeAllowed(const SlabFieldRecord& field, int baseLevel) {
  if (Flux.level != baseLevel) return true;
  const int type = field.impalcato;
  if (!InTable(type, Dimensions.nf, SlabTypeTable.Capacity())) return true;
  const int kind = SlabTypeTable[type - 1].tipo;
  return kind != SlabRibbed && kind != SlabRibbedTwoWay;
}

bool ApplyX() { return frmCurMon && frmCurMon->ApplyX(); }
bool ApplyY() { return frmCurMon && frmCurMon->ApplyY(); }

}  // namespace

// ---- outcome of a click ----

void TfrmVistaPia::RefuseEdit(const std::string& reason) {
  editorOutcome_ = FromCp1252(reason);
  SetStatusText(2, EditorStatus());
}

void TfrmVistaPia::RefuseEdit(int stringId) { RefuseEdit(LoadResString(stringId)); }

void TfrmVistaPia::RefuseWithHubText() {
  if (!Flux.statusText.empty()) RefuseEdit(Flux.statusText);
}

// ---- column lines ----

void TfrmVistaPia::ColumnLineDown() {
  editorOutcome_.clear();
  const TPoint p = downModel_;
  ColumnLineRecord& line = CurrentObjectTemplates.columnLine;
  switch (tool_) {
    case PlanToolInsert: {
      // A typed coordinate of "Montante Corrente" is kept while clicking.
      const int32_t x = ApplyX() ? line.xf : p.x;
      const int32_t y = ApplyY() ? line.yf : p.y;
      if (FindColumnLineAt(p.x, p.y) || ((x != p.x || y != p.y) && FindColumnLineAt(x, y))) {
        RefuseEdit(kColumnLineThere);
        return;
      }
      line.xf = x;
      line.yf = y;
      if (Dimensions.nc > 0) Flux.NotifyChange(ChangeColumnLineData, InvalidationStructure);
      if (InsertColumnLine(Dimensions.nc - Dimensions.dnc + 1, line)) {
        Flux.NotifyChange(ChangeColumnLineData, InvalidationStructure);
        RefreshTemplateWindow(PlanObjectColumnLine);
      } else {
        RefuseWithHubText();
      }
      RefreshDrawing();
      break;
    }
    case PlanToolDelete:
      if (FindColumnLineAt(p.x, p.y)) {
        DeleteColumnLine(Flux.columnLine, &line);
        RefreshDrawing();
      }
      break;
    case PlanToolMove:
      if (FindColumnLineAt(p.x, p.y)) {
        movedColumnLine_ = Flux.columnLine;
        tracking_ = true;
      }
      break;
    case PlanToolModify:
      if (FindColumnLineAt(p.x, p.y)) {
        if (ColumnLineRecord* target = ColumnLine(Flux.columnLine); target && frmCurMon)
          frmCurMon->ApplyTemplate(*target);
        RefreshDrawing();
      }
      break;
    default: break;
  }
}

void TfrmVistaPia::ColumnLineUp() {
  if (tool_ == PlanToolMove && movedColumnLine_ != 0) {
    if (ColumnLineRecord* line = ColumnLine(movedColumnLine_)) {
      line->xf = upModel_.x;
      line->yf = upModel_.y;
      // The hub places the columns and the beams of the line it reports on.
      if (Flux.columnLine != movedColumnLine_) Flux.SetCurrent(SelectionColumnLine, movedColumnLine_);
      Flux.NotifyChange(ChangeColumnLineData, InvalidationStructure);
    }
    movedColumnLine_ = 0;
    RefreshDrawing();
  }
  tracking_ = false;
}

// ---- spans ----

void TfrmVistaPia::SpanDown() {
  editorOutcome_.clear();
  const TPoint p = downModel_;
  switch (tool_) {
    case PlanToolInsert:
      if (!FindColumnLineAt(p.x, p.y)) return;
      if (tracking_) {
        // The second end chosen by a click of its own.
        upModel_ = p;
        SpanUp();
        return;
      }
      CurrentObjectTemplates.span.i = static_cast<int16_t>(Flux.columnLine);
      tracking_ = true;
      if (plan_) {
        const TPoint w = plan_->ModelToWindow(p);
        rubberAnchor_ = QPoint(w.x, w.y);
      }
      break;
    case PlanToolDelete:
      if (FindSpanAt(p.x, p.y)) {
        DeleteSpan(Flux.span, &CurrentObjectTemplates.span);
        RefreshDrawing();
      }
      break;
    case PlanToolDimension: CycleDimensionLine(p, false); break;
    default: break;
  }
}

void TfrmVistaPia::SpanUp() {
  if (tool_ != PlanToolInsert) return;
  SpanDefinition& span = CurrentObjectTemplates.span;
  // Released on no line or on the first end: the second end may be clicked later.
  if (!FindColumnLineAt(upModel_.x, upModel_.y) || Flux.columnLine == span.i) return;
  span.j = static_cast<int16_t>(Flux.columnLine);
  if (FindDuplicateSpan(span) != 0) {
    RefuseEdit(kDuplicateSpan);
  } else {
    if (Dimensions.nb > 0) Flux.NotifyChange(ChangeSpanDefinitionData, InvalidationStructure);
    if (InsertSpan(Dimensions.nb - Dimensions.dnb + 1, span)) {
      // The template may carry the foundation level of a span it was copied from.
      UpdateSpanFoundationLevel(Flux.span);
      Flux.NotifyChange(ChangeSpanDefinitionData, InvalidationStructure);
      Analysis().LinkSpansToColumnLines();
    } else {
      RefuseWithHubText();
    }
  }
  tracking_ = false;
  RefreshDrawing();
}

void TfrmVistaPia::CycleDimensionLine(TPoint p, bool beamFirst) {
  const bool hit = beamFirst ? (FindBeamAt(p.x, p.y) || FindSpanAt(p.x, p.y))
                             : (FindSpanAt(p.x, p.y) || FindBeamAt(p.x, p.y));
  if (!hit) return;
  SpanRecord* beam = CurrentLevelBeam(Flux.span);
  if (!beam) return;
  const int code = SpanDimensionCode(*beam);
  SetSpanDimensionCode(*beam, static_cast<int16_t>((code % 5 + 5 + 1) % 5));
  RefreshDrawing();
  // Only the drawing changes: nothing is reported, the building is unsaved.
  MarkBuildingUnsaved();
}

// ---- slab zones ----

void TfrmVistaPia::SlabZoneDown() {
  editorOutcome_.clear();
  const TPoint p = downModel_;
  SlabZoneRecord& zone = CurrentObjectTemplates.slabZone;
  switch (tool_) {
    case PlanToolInsert: {
      if (!FindColumnLineAt(p.x, p.y)) return;
      const int n = std::clamp<int>(zone.nv, 0, kMaxSlabZoneVertices);
      zone.nv = static_cast<int16_t>(n);
      const int16_t line = static_cast<int16_t>(Flux.columnLine);
      // A vertex clicked again is the click that closes the polygon (on release).
      if (std::find(zone.v, zone.v + n, line) != zone.v + n) return;
      tracking_ = true;
      rubberAnchor_ = downWindow_;
      if (n >= kMaxSlabZoneVertices) {
        RefuseEdit(kTooManyVertices);
        return;
      }
      zone.v[n] = line;
      zone.nv = static_cast<int16_t>(n + 1);
      break;
    }
    case PlanToolDelete:
      if (FindSlabZoneAt(p.x, p.y)) {
        tracking_ = false;
        DeleteSlabZone(Flux.slabZone, &zone);
        RefreshDrawing();
      }
      break;
    default: break;
  }
}

void TfrmVistaPia::SlabZoneUp() {
  if (tool_ != PlanToolInsert) {
    tracking_ = false;
    return;
  }
  SlabZoneRecord& zone = CurrentObjectTemplates.slabZone;
  if (zone.nv < 3 || zone.nv > kMaxSlabZoneVertices) return;
  if (!FindColumnLineAt(upModel_.x, upModel_.y) || Flux.columnLine != zone.v[0]) return;
  // The zone is stored with its edge spans and its base level.
  LinkSlabZoneEdges(zone);
  UpdateSlabZoneFoundationLevel(zone);
  Flux.statusText.clear();
  if (!InsertSlabZone(Dimensions.ns + 1, &zone)) RefuseWithHubText();
  tracking_ = false;
  RefreshDrawing();
  std::fill(zone.v, zone.v + kMaxSlabZoneVertices, int16_t{0});
  std::fill(zone.l, zone.l + kMaxSlabZoneVertices, int16_t{0});
  zone.nv = 0;
}

// ---- columns ----

void TfrmVistaPia::ColumnDown() {
  editorOutcome_.clear();
  const TPoint p = downModel_;
  ColumnRecord& column = CurrentObjectTemplates.column;
  switch (tool_) {
    case PlanToolInsert: {
      if (!FindColumnLineAt(p.x, p.y)) return;
      const int line = Flux.columnLine;
      const ColumnRecord* here = CurrentLevelColumn(line);
      const ColumnLineRecord* record = ColumnLine(line);
      if (!here || !record) return;
      if (here->sezione != 0) {
        RefuseEdit(kColumnThere);
        return;
      }
      if (record->lf >= Flux.level) {
        RefuseEdit(kLevelNotAllowed);
        return;
      }
      tracking_ = true;
      PasteColumn(line, column);
      Flux.NotifyChange(ChangeColumnData, InvalidationStructure);
      RefreshTemplateWindow(PlanObjectColumn);
      RefreshDrawing();
      break;
    }
    case PlanToolDelete:
      if (FindColumnAt(p.x, p.y)) {
        tracking_ = true;
        CutColumn(Flux.columnLine, &column);
        Flux.NotifyChange(ChangeColumnData, InvalidationStructure);
        RefreshDrawing();
      }
      break;
    case PlanToolModify:
      if (FindColumnAt(p.x, p.y) || FindColumnLineAt(p.x, p.y)) {
        tracking_ = true;
        if (ColumnRecord* target = CurrentLevelColumn(Flux.columnLine); target && frmCurPil) frmCurPil->ApplyTemplate(*target);
        RefreshDrawing();
      }
      break;
    default: break;
  }
}

void TfrmVistaPia::ColumnUp() { tracking_ = false; }

// ---- beams ----

void TfrmVistaPia::BeamDown() {
  editorOutcome_.clear();
  const TPoint p = downModel_;
  SpanRecord& beam = CurrentObjectTemplates.beam;
  switch (tool_) {
    case PlanToolInsert: {
      if (!FindSpanAt(p.x, p.y)) return;
      const int span = Flux.span;
      const SpanRecord* here = CurrentLevelBeam(span);
      if (!here) return;
      if (here->sezione != 0) {
        RefuseEdit(kBeamThere);
        return;
      }
      if (SpanBaseLevel(span) > Flux.level) {
        RefuseEdit(kLevelNotAllowed);
        return;
      }
      tracking_ = true;
      PasteSpanRecord(span, beam);
      Flux.NotifyChange(ChangeBeamData, InvalidationStructure);
      RefreshTemplateWindow(PlanObjectBeam);
      RefreshDrawing();
      break;
    }
    case PlanToolDelete:
      if (FindBeamAt(p.x, p.y)) {
        tracking_ = true;
        CutSpanRecord(Flux.span, &beam);
        RefreshDrawing();
      }
      break;
    case PlanToolModify:
      if (FindBeamAt(p.x, p.y) || FindSpanAt(p.x, p.y)) {
        tracking_ = true;
        if (CurrentLevelBeam(Flux.span) && frmCurTrv) frmCurTrv->ApplyTemplate(Flux.level, Flux.span);
        RefreshDrawing();
      }
      break;
    case PlanToolDimension: CycleDimensionLine(p, true); break;
    default: break;
  }
}

void TfrmVistaPia::BeamUp() {
  tracking_ = false;
  if (tool_ == PlanToolMove || tool_ == PlanToolDimension) RefreshDrawing();
}

// ---- slab fields ----

void TfrmVistaPia::SlabDown() {
  editorOutcome_.clear();
  const TPoint p = downModel_;
  SlabFieldRecord& slab = CurrentObjectTemplates.slabField;
  switch (tool_) {
    case PlanToolInsert: {
      if (!FindSlabZoneAt(p.x, p.y)) return;
      const int zone = Flux.slabZone;
      const SlabFieldRecord* here = CurrentLevelSlab(zone);
      if (!here) return;
      const int base = ZoneBaseLevel(zone);
      if (here->impalcato != 0) {
        RefuseEdit(kSlabThere);
        return;
      }
      if (base > Flux.level) {
        RefuseEdit(kLevelNotAllowed);
        return;
      }
      if (!SlabTypeAllowed(slab, base)) {
        RefuseEdit(kRibbedSlabAtBase);
        return;
      }
      tracking_ = true;
      PasteSlabField(zone, &slab);
      RefreshTemplateWindow(PlanObjectSlabField);
      RefreshDrawing();
      break;
    }
    case PlanToolDelete:
      if (FindSlabFieldAt(p.x, p.y)) {
        tracking_ = true;
        CutSlabField(Flux.slabZone, &slab);
        RefreshDrawing();
      }
      break;
    case PlanToolModify:
      if (FindSlabFieldAt(p.x, p.y) || FindSlabZoneAt(p.x, p.y)) {
        const int zone = Flux.slabZone;
        if (!SlabTypeAllowed(slab, ZoneBaseLevel(zone)) && frmCurSol && frmCurSol->ApplySlabType()) {
          RefuseEdit(kRibbedSlabAtBase);
          return;
        }
        tracking_ = true;
        if (SlabFieldRecord* target = CurrentLevelSlab(zone); target && frmCurSol) frmCurSol->ApplyTemplate(*target, Flux.level, zone);
        RefreshDrawing();
      }
      break;
    default: break;
  }
}

void TfrmVistaPia::SlabUp() {}

// ---- the DXF underlay ----

void TfrmVistaPia::UnderlayDown() {
  editorOutcome_.clear();
  if (tool_ != PlanToolMove || !PlanUnderlay) return;
  TPoint p = downModel_;
  if (!PlanUnderlay->SnapToLine(p)) {
    RefuseEdit(kNoUnderlayPoint);
    return;
  }
  downModel_ = p;
  tracking_ = true;
  if (plan_) {
    const TPoint w = plan_->ModelToWindow(p);
    downWindow_ = previousWindow_ = currentWindow_ = QPoint(w.x, w.y);
  }
  DrawSnapMark(kSnapMarkBlue, downWindow_);
}

void TfrmVistaPia::UnderlayUp() {
  if (tool_ == PlanToolMove && PlanUnderlay) {
    MoveUnderlayOffset(int64_t{upModel_.x} - downModel_.x, int64_t{upModel_.y} - downModel_.y);
    PlanUnderlay->FitToView();
    PostFormCommand(this, FormCommandReload);
  }
  tracking_ = false;
  RefreshDrawing();
}
