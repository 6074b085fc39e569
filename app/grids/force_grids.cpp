// The member forces of the elastic analysis for one load condition at a
// time: beams and columns of the current level, wall panels, rafts.
#include <cstdio>
#include <string>

#include "app/grids/grid_helpers.h"
#include "app/grids/result_grid_helpers.h"
#include "app/grids/result_grids.h"
#include "model/frame_ops.h"
#include "model/hub/window_names.h"
#include "platform/strings.h"

using namespace results;

TgrStrv* grStrv = nullptr;
TgrSpil* grSpil = nullptr;
TgrSpan* grSpan = nullptr;
TgrSplt* grSplt = nullptr;

namespace {

// One t m is 1000 kg times 100 cm, so 250000 kg cm shows as 2.50.
constexpr double kMoment = 1e-5;  // kg cm to t m
constexpr double kForce = 0.001;  // kg to t

// "<text><level>, <condition>": the caption of the grids of one level.
std::string LevelCaption(int textId) {
  return LoadResString(textId) + std::to_string(Flux.level) + ", " + LoadCaseName(Flux.loadCase);
}

// ---- beams ----------------------------------------------------------------------------

GridColumnDef BeamColumns[] = {
    {GridInteger, 0, 26, 0, 0, 0, 1, GridAlignCentre},  // id
    {GridText, 0, 40, 0, 0, 0, 1, GridAlignCentre},     // i-j
    {GridReal, 0, 40, 0, 0, 2, 1, GridAlignRight},      // Mi
    {GridReal, 0, 40, 0, 0, 2, 1, GridAlignRight},      // Mc
    {GridReal, 0, 40, 0, 0, 2, 1, GridAlignRight},      // Mj
    {GridReal, 0, 40, 0, 0, 2, 1, GridAlignRight},      // N
    {GridReal, 0, 40, 0, 0, 2, 1, GridAlignRight},      // Ti
    {GridReal, 0, 40, 0, 0, 2, 1, GridAlignRight},      // Tj
    {GridReal, 0, 40, 0, 0, 2, 1, GridAlignRight},      // Mti
    {GridReal, 0, 40, 0, 0, 2, 1, GridAlignRight},      // Mtc
    {GridReal, 0, 40, 0, 0, 2, 1, GridAlignRight},      // Mtj
};

// Without analysis results the grid has no rows, and GetCellValue leaves its cells empty by the
// same count.
int BeamRows() { return Analysed() ? UserSpans() : 0; }

// The beam a span's row shows at level L (0-based span), -1 when the row does
// not apply.
int ShownBeam(int span, int level) {
  const SpanDefinition* def = SpanDef(span);
  const SpanRecord* beam = Beam(level, span);
  // A span whose foundation level lf lies above this level has no beam here.
  if (!def || !beam || def->lf > level) return -1;
  // half1 and half2 are 1-based span numbers, 0 for none. A span with both halves gets no row at
  // its own foundation level, nor where the beam's pan is positive.
  if (def->half1 != 0 && def->half2 != 0 && (def->lf == level || beam->pan > 0)) return -1;
  const int shown = ShownSpan(*def, span, level);
  // ShownSpan may name another span than the row's, so the record is fetched again before its
  // member count is tested.
  const SpanRecord* b = Beam(level, shown);
  if (!b || b->memberCount == 0) return -1;
  if (const RigidEndRecord* e = BeamEnds(b->beamNumber)) {
    // Rigid ends longer than the clear value leave no beam to show: 300 with ends of 180 and 150
    // gives -30, then -3, and the row stays blank.
    if ((e->clear - e->first - e->second) / 10 < 0) return -1;
  }
  return shown;
}

// ---- columns and wall panels --------------------------------------------------------------

GridColumnDef ColumnColumns[] = {
    {GridInteger, 0, 26, 0, 0, 0, 1, GridAlignCentre},  // id
    {GridText, 0, 30, 0, 0, 0, 1, GridAlignRight},      // dir
    {GridReal, 0, 40, 0, 0, 2, 1, GridAlignRight},      // Mt
    {GridReal, 0, 40, 0, 0, 2, 1, GridAlignRight},      // Nt
    {GridReal, 0, 40, 0, 0, 2, 1, GridAlignRight},      // Mc
    {GridReal, 0, 40, 0, 0, 2, 1, GridAlignRight},      // Nc
    {GridReal, 0, 40, 0, 0, 2, 1, GridAlignRight},      // Mp
    {GridReal, 0, 40, 0, 0, 2, 1, GridAlignRight},      // Np
    {GridReal, 0, 40, 0, 0, 2, 1, GridAlignRight},      // Tt
    {GridReal, 0, 40, 0, 0, 2, 1, GridAlignRight},      // Tp
};
// Empty until the TgrSpan constructor copies ColumnColumns into it, which must happen before
// SetColumns is given the table.
GridColumnDef PanelColumns[10];

// The cells of the two rows of column line `line` (0-based) at the current
// level; the line number cell on the H row is the caller's.
void ColumnForceCell(int line, int column, int row, GridValue& value) {
  const int level = Flux.level;
  const ColumnLineRecord* l = Line(line);
  const ColumnRecord* c = Column(level, line);
  // The same conditions as in ColumnRowApplies; keep the two in step, or a line number would stand
  // beside empty forces or the reverse.
  if (!l || !c || c->memberStoreys == 0 || l->lf >= level) return;
  const int d = row % 2;
  if (column == 1) {
    value = GridValue::Str(d == 0 ? "H" : "B");
    return;
  }
  // Flux counts load cases from 1, the result tables from 0.
  const ColumnResultRecord* s = ColumnResult(Flux.loadCase - 1, c->columnNumber);
  if (!s) return;
  // The result arrays hold pairs, the H value first and the B value second, for the sections t, c
  // and p in turn. Column 6 on a B row therefore reads moment[4 + 1]. Shear has only the pairs of
  // t and p.
  switch (column) {
    case 2: value = GridValue::Number(s->moment[d] * kMoment); break;
    case 3: value = GridValue::Number(s->axial[d] * kForce); break;
    case 4: value = GridValue::Number(s->moment[2 + d] * kMoment); break;
    case 5: value = GridValue::Number(s->axial[2 + d] * kForce); break;
    case 6: value = GridValue::Number(s->moment[4 + d] * kMoment); break;
    case 7: value = GridValue::Number(s->axial[4 + d] * kForce); break;
    case 8: value = GridValue::Number(s->shear[d] * kForce); break;
    case 9: value = GridValue::Number(s->shear[2 + d] * kForce); break;
    default: break;
  }
}

bool ColumnRowApplies(int line) {
  const ColumnLineRecord* l = Line(line);
  const ColumnRecord* c = Column(Flux.level, line);
  // The column of a level stands below it, so a line founded at level 1 has its first row at level
  // 2.
  return l && c && c->memberStoreys != 0 && l->lf < Flux.level;
}

int ColumnRows() { return Analysed() ? 2 * UserColumnLines() : 0; }

// Wall panels: the generated column lines, the last of the table.
int PanelCount() { return Analysed() ? std::max(0, std::min<int>(Dimensions.dnc, Dimensions.nc)) : 0; }
int PanelLine(int panel) { return Dimensions.nc - Dimensions.dnc + panel; }  // 0-based panel
int PanelWallSpan(int panel) {
  const ColumnLineRecord* l = Line(PanelLine(panel));
  return l ? l->splitSpan : 0;
}

// ---- rafts ----------------------------------------------------------------------------------

GridColumnDef RaftColumn(int kind, int width, int align) {
  // The casts are needed because brace initialisation refuses to narrow an int to the unsigned
  // fields.
  return GridColumnDef{static_cast<uint32_t>(kind), 0, width, 0, 0, 0, 1, static_cast<uint8_t>(align)};
}

// A slab zone with a slab at its own foundation level: a raft.
bool IsRaft(int zone) {
  const SlabZoneRecord* z = Zone(zone);
  if (!z) return false;
  const SlabFieldRecord* f = Field(z->lf, zone);
  // A true result also means that the zone and its field at level lf exist; TgrSplt::GetCellValue
  // uses both without testing them again.
  return f && f->impalcato != 0;
}

int RaftSides(int zone) {
  const SlabZoneRecord* z = Zone(zone);
  // A missing zone has no sides, and the stored count is limited so that it can serve as an index
  // bound for the zone's vertices and sides.
  return z ? std::max(0, std::min<int>(z->nv, kMaxSlabZoneVertices)) : 0;
}

std::string Fixed2(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.2f", v);
  return buf;
}

// The four raft values (moments of sides 1 and 2, then reactions) of the
// edge beam of a zone side, and whether the side's first vertex is the
// beam's end j.
const FoundationBeamResult* SideResult(int zone, int side, bool& atEndJ) {
  const SlabZoneRecord* z = Zone(zone);
  if (!z) return nullptr;
  const int n = RaftSides(zone);
  if (side < 0 || side >= n) return nullptr;
  // The zone stores 1-based span numbers, while SpanDef and Beam take 0-based ones.
  const int spanNumber = z->l[side];
  const SpanDefinition* def = SpanDef(spanNumber - 1);
  if (!def) return nullptr;
  int shown = spanNumber - 1;
  // For a span with two halves the results are read from the beam of the first half.
  if (def->half1 != 0 && def->half2 != 0) shown = def->half1 - 1;
  const SpanRecord* beam = Beam(def->lf, shown);
  if (!beam) return nullptr;
  // Side k starts at vertex k - 1, and side 0 at the last one: with four vertices, (0 - 1 + 4) % 4
  // = 3. Adding n first matters because % of a negative number is not positive in C++.
  const int firstVertex = z->v[(side - 1 + n) % n];
  atEndJ = def->j == firstVertex;
  return FoundationResult(Flux.loadCase - 1, beam->beamNumber);
}

}  // namespace

// ==== TgrStrv ==================================================================================

TgrStrv::TgrStrv() : TLoadCaseGrid(WindowName::grStrv, 48) {
  SetColumns(BeamColumns, 11, 23511, 23531);
  SetHint(LoadResString(23500));
  SetHelpContext(771);
  Reload();
}

TgrStrv::~TgrStrv() {
  if (grStrv == this) grStrv = nullptr;
}

// FillRows takes the current row counted from 1, which for one row per span is the span number
// itself.
void TgrStrv::Reload() { FillRows(Flux.span, BeamRows(), LevelCaption(23501)); }

void TgrStrv::GetCellValue(int column, int row, GridValue& value) {
  if (row >= BeamRows()) return;
  const int shown = ShownBeam(row, Flux.level);
  if (shown < 0) return;
  const SpanRecord* b = Beam(Flux.level, shown);
  switch (column) {
    // The number is that of the row's own span, even when the end lines and forces come from
    // another span chosen by ShownBeam.
    case 0: value = GridValue::Int(row + 1); return;
    case 1: {
      // The ends are 0-based lines; an end left at -1 would print as 0.
      int first = -1, last = -1;
      GetBeamLineEndColumnLines(shown, b->memberCount, first, last);
      value = GridValue::Str(Pair(first + 1, last + 1));
      return;
    }
    default: break;
  }
  const BeamResultRecord* s = BeamResult(Flux.loadCase - 1, b->beamNumber);
  if (!s) return;
  // Index 0 is end i, 3 the middle and 6 end j; shear is shown at the two ends only.
  switch (column) {
    case 2: value = GridValue::Number(s->moment[0] * kMoment); break;
    case 3: value = GridValue::Number(s->moment[3] * kMoment); break;
    case 4: value = GridValue::Number(s->moment[6] * kMoment); break;
    case 5: value = GridValue::Number(s->axial * kForce); break;
    case 6: value = GridValue::Number(s->shear[0] * kForce); break;
    case 7: value = GridValue::Number(s->shear[6] * kForce); break;
    case 8: value = GridValue::Number(s->torque[0] * kMoment); break;
    case 9: value = GridValue::Number(s->torque[3] * kMoment); break;
    case 10: value = GridValue::Number(s->torque[6] * kMoment); break;
    default: break;
  }
}

void TgrStrv::RowSelected(int row) { Flux.SetCurrent(SelectionSpan, row + 1); }

// ==== TgrSpil ==================================================================================

TgrSpil::TgrSpil() : TLoadCaseGrid(WindowName::grSpil, 48) {
  SetColumns(ColumnColumns, 10, 22911, 22931);
  SetHint(LoadResString(22900));
  SetHelpContext(772);
  Reload();
}

TgrSpil::~TgrSpil() {
  if (grSpil == this) grSpil = nullptr;
}

void TgrSpil::Reload() { FillRows(2 * Flux.columnLine - 1, ColumnRows(), LevelCaption(22901)); }

void TgrSpil::GetCellValue(int column, int row, GridValue& value) {
  if (row >= ColumnRows()) return;
  const int line = row / 2;
  if (column == 0) {
    // The number stands on the H row only, once for each pair of rows.
    if (row % 2 == 0 && ColumnRowApplies(line)) value = GridValue::Int(line + 1);
    return;
  }
  ColumnForceCell(line, column, row, value);
}

void TgrSpil::RowSelected(int row) { Flux.SetCurrent(SelectionColumnLine, row / 2 + 1); }

// ==== TgrSpan ==================================================================================

TgrSpan::TgrSpan() : TLoadCaseGrid(WindowName::grSpan, 48) {
  for (int i = 0; i < 10; ++i) PanelColumns[i] = ColumnColumns[i];
  SetColumns(PanelColumns, 10, 22811, 22831);
  SetHint(LoadResString(22800));
  SetHelpContext(773);
  Reload();
}

TgrSpan::~TgrSpan() {
  if (grSpan == this) grSpan = nullptr;
}

void TgrSpan::Reload() {
  // The panel of the current span, looking from the last panel down to the
  // second; the first when none matches.
  int panel = 0;
  // When several panels belong to the span, the last one wins. Panel 0 needs no test, being the
  // default already.
  for (int k = PanelCount() - 1; k >= 1; --k) {
    if (PanelWallSpan(k) == Flux.span) {
      panel = k;
      break;
    }
  }
  FillRows(2 * panel + 1, 2 * PanelCount(), LevelCaption(22801));
}

void TgrSpan::GetCellValue(int column, int row, GridValue& value) {
  if (row >= 2 * PanelCount()) return;
  const int line = PanelLine(row / 2);
  if (column == 0) {
    // This is the number of the column line in the whole table, not the position of the panel in
    // this grid.
    if (row % 2 == 0 && ColumnRowApplies(line)) value = GridValue::Int(line + 1);
    return;
  }
  ColumnForceCell(line, column, row, value);
}

void TgrSpan::RowSelected(int row) {
  // The lower bound matters because -1 / 2 is 0 in C++, so row -1 would select the span of the
  // first panel.
  if (row < 0 || row >= 2 * PanelCount()) return;
  Flux.SetCurrent(SelectionSpan, PanelWallSpan(row / 2));
}

// ==== TgrSplt ==================================================================================

TgrSplt::TgrSplt() : TLoadCaseGrid(WindowName::grSplt, 16) {
  columns_[0] = RaftColumn(GridInteger, 26, GridAlignCentre);
  for (int i = 1; i < 20; ++i) columns_[i] = RaftColumn(GridText, 40, GridAlignLeft);
  int sides = 0;
  // The widest raft sets the number of columns: rafts with 4 and 6 sides give 4 + 6 = 10.
  for (int z = 0; z < Dimensions.ns; ++z)
    if (IsRaft(z)) sides = std::max(sides, RaftSides(z));
  // Captions: 23111..23114, then the sides "L.1" .. "L.16" at 23115..
  SetColumns(columns_, 4 + sides, 23111, 23141);
  SetHint(LoadResString(23100));
  SetHelpContext(774);
  Reload();
}

TgrSplt::~TgrSplt() {
  if (grSplt == this) grSplt = nullptr;
}

void TgrSplt::Reload() {
  // Zones that are not rafts keep their three blank rows, so that row / 3 remains the zone index.
  const int rows = Analysed() ? 3 * Dimensions.ns : 0;
  FillRows(3 * Flux.slabZone - 2, rows, LoadResString(23101) + LoadCaseName(Flux.loadCase));
}

void TgrSplt::GetCellValue(int column, int row, GridValue& value) {
  if (!Analysed() || row < 0 || row >= 3 * Dimensions.ns) return;
  const int zone = row / 3, kind = row % 3;  // 0 index, 1 moment, 2 shear
  if (!IsRaft(zone)) return;
  const SlabZoneRecord* z = Zone(zone);
  const int n = RaftSides(zone);
  // A raft narrower than the widest leaves its last cells empty: with 4 sides the columns 4 to 7
  // are filled and 8 is not.
  if (column > 3 + n) return;
  switch (column) {
    case 0:
      if (kind == 0) value = GridValue::Int(zone + 1);
      return;
    case 1: value = GridValue::Str(kind == 0 ? "idx" : kind == 1 ? "mom" : "tag"); return;
    case 2:
    case 3: {
      const SlabFieldRecord* f = Field(z->lf, zone);
      if (kind == 0) {
        // Column 3 is the direction at right angles to column 2: alfa 30 shows as 30 and 120. The
        // degree sign is a single Latin-1 byte, so this text is not UTF-8.
        value = GridValue::Str(std::to_string(f->alfa + (column == 3 ? 90 : 0)) + "\xB0");
      } else if (kind == 1) {
        // Columns 2 and 3 have moments only; on the third row of the zone they stay empty.
        if (const RaftSettlementResult* m = SlabResult(Flux.loadCase - 1, f->fieldNumber))
          value = GridValue::Str(Fixed2(m->moment[column - 2] * kMoment));
      }
      return;
    }
    default: break;
  }
  const int side = column - 4;
  if (kind == 0) {
    value = GridValue::Str(std::to_string(z->l[side]));
    return;
  }
  bool atEndJ = false;
  const FoundationBeamResult* s = SideResult(zone, side, atEndJ);
  if (!s) return;
  // Both result arrays are indexed by beam end, 0 for i and 1 for j, so the value shown belongs to
  // the side's first vertex whichever way the span runs.
  const int end = atEndJ ? 1 : 0;
  if (kind == 1)
    value = GridValue::Str(Fixed2(s->edgeMoment[end] * kMoment));
  else
    value = GridValue::Str(Fixed2(s->lineReaction[end] * kForce));
}

// The inverse of Reload: zone 2 has the 0-based rows 3 to 5, and each of them gives 2 again.
void TgrSplt::RowSelected(int row) { Flux.SetCurrent(SelectionSlabZone, row / 3 + 1); }
