// Foundation loads, the loads of the slabs on the beams, soil pressures under
// the foundation beams, and the drift and displacement checks.
#include <algorithm>
#include <string>
#include <vector>

#include "analysis/frame/displacement_results.h"
#include "analysis/frame/member_fields.h"
#include "analysis/seismic/modal_combination.h"
#include "app/grids/grid_helpers.h"
#include "app/grids/result_grid_helpers.h"
#include "app/grids/result_grids.h"
#include "model/frame_ops.h"
#include "model/hub/window_names.h"
#include "platform/strings.h"

using namespace results;

// Each grid's destructor clears its pointer here, but only while the pointer still names that
// grid, so a second grid of the same class is not lost when the first one goes.
TgrScf* grScf = nullptr;
TgrSca* grSca = nullptr;
TgrTer* grTer = nullptr;
TgrVsco* grVsco = nullptr;
TgrVspt* grVspt = nullptr;

namespace {

// " [<limit state>]" of the check grids.
std::string StateSuffix() { return " [" + LimitStateShortName(Flux.limitState) + "]"; }

// ---- foundation loads ----------------------------------------------------------------------

GridColumnDef FoundationColumns[] = {
    {GridText, 0, 60, 0, 0, 0, 1, GridAlignCentre},          // id
    {GridRangedInteger, 0, 30, 0, 0, 0, 1, GridAlignCentre},  // liv
    {GridReal, 0, 70, 0, 0, 3, 1, GridAlignRight},           // F
    {GridReal, 0, 70, 0, 0, 3, 1, GridAlignRight},           // Mx
    {GridReal, 0, 70, 0, 0, 3, 1, GridAlignRight},           // My
};

// One base force component of a line for load condition c: the static case
// itself, or for the seismic condition the modal combination of the cases.
bool BaseForce(int line, int c, int component, double& out) {
  // Load conditions are numbered from 1 and slots from 0: condition 1 reads slot 0.
  const int slot = c - 1;
  if (slot < LoadSlotLayout.seismic) {
    const double* f = BaseForces(slot, line);
    if (!f) return false;
    out = f[component];
    return true;
  }
  // Of the remaining slots only the seismic one has a result. A line without forces in that slot
  // is refused too, and the caller leaves the cell blank.
  if (slot != LoadSlotLayout.seismic || !BaseForces(slot, line)) return false;
  // Every load slot a seismic record can name.
  size_t slotCount = LoadSlotTables.columnBaseForces.size();
  // The array is indexed by slot, so it must reach the highest slot any record names: a record
  // with slot 12 makes it at least 13 long. A negative slot counts as 0 here.
  for (const SeismicCaseRecord& r : LoadSlotTables.seismicCases)
    slotCount = std::max(slotCount, static_cast<size_t>(std::max<int>(r.slot, 0)) + 1);
  std::vector<int32_t> values(slotCount, 0);
  // The combination takes whole numbers, so each component is cut towards zero: 1234.9 becomes
  // 1234. A slot without forces for this line contributes 0.
  for (size_t k = 0; k < values.size(); ++k) {
    const double* f = BaseForces(static_cast<int>(k), line);
    values[k] = f ? static_cast<int32_t>(f[component]) : 0;
  }
  out = CombineModalResponse(0, values.data());
  return true;
}

// ---- slab loads on the beams --------------------------------------------------------------------

GridColumnDef SlabLoadColumns[] = {
    {GridInteger, 0, 25, 0, 0, 0, 1, GridAlignCentre},  // id
    {GridText, 0, 45, 0, 0, 0, 1, GridAlignCentre},     // i-j
    {GridReal, 0, 70, 0, 0, 0, 1, GridAlignRight},      // fs
    {GridReal, 0, 70, 0, 0, 0, 1, GridAlignRight},      // mt
};

// Counts the user's own spans, without those the data check appends. Before an analysis it is 0,
// and the grid then shows a single blank row.
int SpanRows() { return Analysed() ? UserSpans() : 0; }

// "first-last": the 1-based column lines at the ends of the beam run of a span.
std::string EndLines(int span, int members) {
  // The ends come back counted from 0, hence the + 1 below. An end that stayed at -1 would read 0
  // in the cell.
  int first = -1, last = -1;
  GetBeamLineEndColumnLines(span, members, first, last);
  return Pair(first + 1, last + 1);
}

// ---- soil pressures --------------------------------------------------------------------------

GridColumnDef SoilColumns[] = {
    {GridInteger, 0, 26, 0, 0, 0, 1, GridAlignCentre},  // trv
    {GridInteger, 0, 30, 0, 0, 0, 1, GridAlignCentre},  // liv
    {GridText, 0, 50, 0, 0, 0, 1, GridAlignCentre},     // i-j
    {GridReal, 0, 40, 0, 0, 2, 1, GridAlignRight},      // tam
    {GridReal, 0, 40, 0, 0, 2, 1, GridAlignRight},      // ti
    {GridReal, 0, 40, 0, 0, 2, 1, GridAlignRight},      // tc
    {GridReal, 0, 40, 0, 0, 2, 1, GridAlignRight},      // tj
};

// The soil pressures of a span row: the allowable one and the largest at i,
// at mid-span and at j (hundredths of kg/cm2), with the end column lines.
struct SpanPressures {
  bool applies = false;    // columns 1 .. 6
  bool hasAllowed = false; // a soil-stress factor to divide by
  // Kept in the same hundredths as ti, tc and tj so that they compare directly, but as a real so
  // that the fraction counts.
  double allowed = 0.0;
  // Separate from `applies`: a span can show its ends and its allowable pressure while it has no
  // pressure record.
  bool hasValues = false;
  int ti = 0, tc = 0, tj = 0;
  std::string ends;
};

// The record holds one run of kBeamStations values per limit state. State 2, station 3 reads
// value[2 * kBeamStations + 2]. A missing record gives 0; the state must be one the record has.
int Largest(const SpanSoilPressureRecord* p, int state, int k) {  // k = 1..7
  return p ? p->value[state * kBeamStations + (k - 1)] : 0;
}

int OtherEnd(const SpanDefinition& half, int shared) { return half.i == shared ? half.j : half.i; }

// Works in stages and returns as soon as something is missing; the flags set up to then tell the
// caller which cells can be filled.
SpanPressures PressuresOf(int span, int state) {
  SpanPressures out;
  const SpanDefinition* def = SpanDef(span);
  if (!def) return out;
  const SpanRecord* beam = Beam(def->lf, span);
  const bool split = def->half1 != 0 && def->half2 != 0;
  // A beam without members still passes when it refers to a half, because a split span takes its
  // pressures from the halves and not from its own record.
  if (!beam || (beam->memberCount == 0 && def->half1 == 0 && def->half2 == 0)) return out;
  out.applies = true;
  const LevelRecord* level = Level(def->lf);
  const LimitStateRecord* ls = LimitState(state);
  if (level && ls) {
    // A soil factor that is not set reduces nothing, as in the checks.
    out.hasAllowed = true;
    // The result is in hundredths. With tdw 20 and an effective factor of 250 it is 200 / 2.5 =
    // 80, which the grid shows as 0.80.
    out.allowed = level->tdw * 10.0 / (EffectiveSoilFactor(*ls) * 0.01);
  }
  if (!split) {
    const SpanSoilPressureRecord* p = SoilPressure(span);
    // Set before the record is looked up, so the end lines appear even when there are no
    // pressures.
    out.ends = EndLines(span, beam->memberCount);
    if (!p) return out;
    out.hasValues = true;
    // The seven stations are shared out as 1-2 for end i, 3-5 for mid-span and 6-7 for end j,
    // taking the largest of each group.
    out.ti = std::max(Largest(p, state, 1), Largest(p, state, 2));
    out.tc = std::max({Largest(p, state, 3), Largest(p, state, 4), Largest(p, state, 5)});
    out.tj = std::max(Largest(p, state, 6), Largest(p, state, 7));
    return out;
  }
  // Half references count from 1, with 0 for none. The swap puts the half that supplies end i
  // first, and everything below relies on that order.
  int first = def->half1 - 1, second = def->half2 - 1;
  if (!IsSpanForwardInFrame(first)) std::swap(first, second);
  const SpanDefinition* a = SpanDef(first);
  const SpanDefinition* b = SpanDef(second);
  if (!a || !b) return out;
  // The halves meet at one column line. With a = 3-7 and b = 7-9, a's i matches neither end of b,
  // so 7 is the shared line and the ends read 3 and 9.
  const int shared = (a->i == b->i || a->i == b->j) ? a->i : a->j;
  out.ends = Pair(OtherEnd(*a, shared), OtherEnd(*b, shared));
  const SpanSoilPressureRecord* pa = SoilPressure(first);
  const SpanSoilPressureRecord* pb = SoilPressure(second);
  if (!pa || !pb) return out;
  out.hasValues = true;
  out.ti = std::max(Largest(pa, state, 1), Largest(pa, state, 2));
  // Mid-span of the whole beam is where the halves meet, so it takes the last two stations of the
  // first half and the first two of the second.
  out.tc = std::max({Largest(pa, state, 6), Largest(pa, state, 7), Largest(pb, state, 1), Largest(pb, state, 2)});
  out.tj = std::max(Largest(pb, state, 6), Largest(pb, state, 7));
  return out;
}

// A limit state without a record counts as not checked.
bool SoilCheckOn(int state) {
  const LimitStateRecord* ls = LimitState(state);
  return ls && ls->soilPressureCheck != 0;
}

// ---- drifts and displacements ----------------------------------------------------------------

GridColumnDef DriftColumns[] = {
    {GridInteger, 0, 26, 0, 0, 0, 1, GridAlignCentre},  // cam
    {GridText, 0, 50, 0, 0, 0, 1, GridAlignCentre},     // i-j
    {GridReal, 0, 70, 0, 0, 3, 1, GridAlignRight},      // sr
};

// Column 1 is axis 0 and column 2 is axis 1 for LineDisplacement. The table is not const because
// SetColumns writes the captions and hints into it.
GridColumnDef DisplacementColumns[] = {
    {GridInteger, 0, 26, 0, 0, 0, 1, GridAlignCentre},  // mon
    {GridReal, 0, 70, 0, 0, 3, 1, GridAlignRight},      // sx
    {GridReal, 0, 70, 0, 0, 3, 1, GridAlignRight},      // sy
};

// The larger drift ratio of a span at the current level and limit state, in
// percent; false when the span's drift is not checked there.
bool SpanDrift(int span, double& out) {
  // Both the limit state and the span at this level must ask for the check; otherwise the cell
  // stays blank instead of showing a zero drift.
  const int level = Flux.level, state = Flux.limitState;
  if (!DriftCheckOn(state) || !DriftCheckApplies(span, level)) return false;
  int32_t v[2] = {0, 0};
  if (!ComputeSpanSlip(span, state, level, v)) return false;
  // The computed ratios are whole numbers in units of 0.0001 percent: 5000 gives 0.5.
  out = std::max(v[0], v[1]) * 0.0001;
  return true;
}

// The larger x (axis 0) or y (axis 1) displacement ratio of a column line, in
// percent; false when the line's displacement is not checked there.
bool LineDisplacement(int line, int axis, double& out) {
  const int level = Flux.level, state = Flux.limitState;
  if (!DisplacementCheckOn(state) || !DisplacementCheckApplies(line, level)) return false;
  int32_t y[2] = {0, 0}, x[2] = {0, 0};
  // The y pair is passed before the x pair, the reverse of the axis numbering, so the choice on
  // the next line must not be swapped.
  if (!ComputeColumnLineDisplacement(line, state, level, y, x)) return false;
  const int32_t* v = axis == 0 ? x : y;
  out = std::max(v[0], v[1]) * 0.0001;
  return true;
}

// Unlike SpanRows, this and LineRows count the whole table, including the items appended by the
// data check.
int DriftRows() { return Analysed() ? std::max<int>(0, Dimensions.nb) : 0; }
int LineRows() { return Analysed() ? std::max<int>(0, Dimensions.nc) : 0; }

}  // namespace

// ==== TgrScf ===================================================================================

TgrScf::TgrScf() : TLoadCaseGrid(WindowName::grScf, 16) {
  // The columns must be set before Reload, which sizes the rows by them. Captions are read from
  // five consecutive string numbers, 22511 to 22515, and hints from 22521 to 22525.
  SetColumns(FoundationColumns, 5, 22511, 22521);
  SetHint(LoadResString(22500));
  SetHelpContext(770);
  Reload();
}

TgrScf::~TgrScf() {
  if (grScf == this) grScf = nullptr;
}

void TgrScf::Reload() {
  FillRows(Flux.columnLine, LineRows(), LoadResString(22501) + LoadCaseName(Flux.loadCase));
}

// Every early return leaves `value` unassigned, which RefreshRow turns into a blank cell in the
// not-applicable colour.
void TgrScf::GetCellValue(int column, int row, GridValue& value) {
  if (row >= LineRows()) return;
  const ColumnLineRecord* l = Line(row);
  // Lines starting at the last level or above have no base here: with nl = 4, lines with lf 0 to 2
  // are shown. Conditions past the seismic slot are blank as well.
  if (!l || Flux.loadCase - 1 > LoadSlotLayout.seismic || l->lf >= Dimensions.nl - 1) return;
  switch (column) {
    case 0: value = GridValue::Str(ColumnLineName(row)); return;
    case 1: value = GridValue::Int(l->lf); return;
    default: break;
  }
  double f = 0.0;
  if (column < 2 || column > 4 || !BaseForce(row, Flux.loadCase, column - 2, f)) return;
  // Column 2 is component 0, scaled by 0.001; the other two are scaled by 1e-5. A raw 12500 shows
  // as 12.5 in column 2, a raw 250000 as 2.5 in the others.
  value = GridValue::Number(f * (column == 2 ? 0.001 : 1e-5));
}

// The shared selection counts from 1 while rows count from 0; FillRows undoes the same shift on
// the next reload.
void TgrScf::RowSelected(int row) { Flux.SetCurrent(SelectionColumnLine, row + 1); }

// ==== TgrSca ===================================================================================

TgrSca::TgrSca() : TLoadCaseGrid(WindowName::grSca, 48) {
  SetColumns(SlabLoadColumns, 4, 22411, 22421);
  SetHint(LoadResString(22400));
  SetHelpContext(771);
  Reload();
}

TgrSca::~TgrSca() {
  if (grSca == this) grSca = nullptr;
}

void TgrSca::Reload() {
  FillRows(Flux.span, SpanRows(),
           LoadResString(22401) + std::to_string(Flux.level) + " : " + LoadCaseName(Flux.loadCase));
}

void TgrSca::GetCellValue(int column, int row, GridValue& value) {
  if (row >= SpanRows()) return;
  const int level = Flux.level, c = Flux.loadCase;
  const SpanDefinition* def = SpanDef(row);
  // Two records are in play: the row's own, read for `pan`, and that of the span ShownSpan picks,
  // which supplies the loads. Both must exist, and the second must have members.
  const SpanRecord* own = Beam(level, row);
  if (!def || !own) return;
  const bool split = def->half1 != 0 && def->half2 != 0;
  const int shown = ShownSpan(*def, row, level);
  const SpanRecord* b = Beam(level, shown);
  if (!b || b->memberCount == 0) return;
  switch (column) {
    case 0: value = GridValue::Int(row + 1); return;
    case 1:
      if (split && (def->lf == level || own->pan > 0))
        value = GridValue::Str(Pair(def->i, def->j));
      else
        value = GridValue::Str(EndLines(shown, b->memberCount));
      return;
    default: break;
  }
  if (def->lf == level) {
    // The foundation beam's own loads.
    double load = 0.0;
    // Condition 1 takes the fp part and condition idv the fv part, each with its slab share. Other
    // conditions show 0, as does the mt column at this level; should idv be 1, the first branch
    // wins.
    if (c == 1)
      load = b->fp + FoundationSlabLoad(*b, 0);
    else if (c == b->idv)
      load = b->fv + FoundationSlabLoad(*b, 1);
    value = GridValue::Number(column == 2 ? load : 0.0);
    return;
  }
  // Above the foundation the loads come from the analysis results, found by the slot of the
  // condition and the beam number. Without a result the cell stays blank.
  const BeamResultRecord* s = BeamResult(c - 1, b->beamNumber);
  if (!s) return;
  value = GridValue::Number(column == 2 ? s->load : s->torqueLoad);
}

void TgrSca::RowSelected(int row) { Flux.SetCurrent(SelectionSpan, row + 1); }

// ==== TgrTer ===================================================================================

TgrTer::TgrTer() : TLimitStateGrid(WindowName::grTer, 16) {
  SetColumns(SoilColumns, 7, 23611, 23621);
  SetHint(LoadResString(23600));
  SetHelpContext(729);
  Reload();
}

TgrTer::~TgrTer() {
  if (grTer == this) grTer = nullptr;
}

void TgrTer::Reload() { FillRows(Flux.span, SpanRows(), LoadResString(23601) + StateSuffix()); }

void TgrTer::GetCellValue(int column, int row, GridValue& value) {
  if (row >= SpanRows()) return;
  // Answered before PressuresOf, so every span keeps its number even when the remaining columns do
  // not apply to it.
  if (column == 0) {
    value = GridValue::Int(row + 1);
    return;
  }
  const SpanPressures p = PressuresOf(row, Flux.limitState);
  if (!p.applies) return;
  switch (column) {
    // The definition can be used without a test because `applies` is set only after PressuresOf
    // has found it.
    case 1: value = GridValue::Int(SpanDef(row)->lf); return;
    case 2: value = GridValue::Str(p.ends); return;
    default: break;
  }
  // Placed after the level and end columns, so a limit state without the soil check blanks only
  // the pressures.
  if (!SoilCheckOn(Flux.limitState)) return;
  switch (column) {
    case 3:
      // A limit state without a soil-stress factor has no allowable pressure.
      if (p.hasAllowed) value = GridValue::Number(p.allowed * 0.01);
      break;
    case 4: if (p.hasValues) value = GridValue::Number(p.ti * 0.01); break;
    case 5: if (p.hasValues) value = GridValue::Number(p.tc * 0.01); break;
    case 6: if (p.hasValues) value = GridValue::Number(p.tj * 0.01); break;
    default: break;
  }
}

// SoilCheckOn need not be asked again, since RefreshRow requests a style only for cells that
// received a value.
GridTextStyle TgrTer::CellTextStyle(int column, int row) {
  if (column < 4 || column > 6) return TextNormal;
  const SpanPressures p = PressuresOf(row, Flux.limitState);
  if (!p.hasAllowed || !p.hasValues) return TextNormal;
  const int t = column == 4 ? p.ti : column == 5 ? p.tc : p.tj;
  // Compared in hundredths and strictly: with an allowable pressure of 80, a value of 80 stays
  // normal and 81 turns red.
  return t > p.allowed ? TextRed : TextNormal;
}

void TgrTer::RowSelected(int row) { Flux.SetCurrent(SelectionSpan, row + 1); }

// ==== TgrVsco ==================================================================================

TgrVsco::TgrVsco() : TLimitStateGrid(WindowName::grVsco, 48) {
  SetColumns(DriftColumns, 3, 24311, 24321);
  SetHint(LoadResString(24300));
  SetHelpContext(776);
  Reload();
}

TgrVsco::~TgrVsco() {
  if (grVsco == this) grVsco = nullptr;
}

void TgrVsco::Reload() {
  FillRows(Flux.span, DriftRows(), LoadResString(24301) + std::to_string(Flux.level) + StateSuffix());
}

void TgrVsco::GetCellValue(int column, int row, GridValue& value) {
  if (row >= DriftRows()) return;
  const SpanDefinition* def = SpanDef(row);
  if (!def) return;
  double v = 0.0;
  switch (column) {
    case 0: value = GridValue::Int(row + 1); break;
    case 1: value = GridValue::Str(Pair(def->i, def->j)); break;
    case 2: if (SpanDrift(row, v)) value = GridValue::Number(v); break;
    default: break;
  }
}

GridTextStyle TgrVsco::CellTextStyle(int column, int row) {
  double v = 0.0;
  const LimitStateRecord* ls = LimitState(Flux.limitState);
  if (column != 2 || !ls || !SpanDrift(row, v)) return TextNormal;
  // The limit is stored in hundredths of a percent, so 50 means 0.5 and matches the percentage
  // from SpanDrift. A drift equal to the limit passes.
  return v > ls->interstoreyDriftLimit * 0.01 ? TextRed : TextNormal;
}

void TgrVsco::RowSelected(int row) { Flux.SetCurrent(SelectionSpan, row + 1); }

// Explains a blank drift column, from the widest reason to the narrowest: level, limit state, then
// spans. The text is empty when there are no rows or at least one span is checked.
std::string TgrVsco::Note() {
  if (DriftRows() == 0) return std::string();
  if (Flux.level == 0) return "Al livello di fondazione gli scorrimenti non si verificano.";
  if (!DriftCheckOn(Flux.limitState))
    return "La verifica degli scorrimenti non \xE8 attiva per lo stato limite " + LimitStateShortName(Flux.limitState) +
           ".";
  if (AnyDriftCheckAt(Flux.level)) return std::string();
  return "A questo livello nessuna campata \xE8 da verificare: lo scorrimento si verifica sulle travi con "
         "l'opzione di verifica a scorrimento (\"vs\" dei dati travi).";
}

// ==== TgrVspt ==================================================================================

TgrVspt::TgrVspt() : TLimitStateGrid(WindowName::grVspt, 48) {
  SetColumns(DisplacementColumns, 3, 24211, 24221);
  SetHint(LoadResString(24200));
  SetHelpContext(775);
  Reload();
}

TgrVspt::~TgrVspt() {
  if (grVspt == this) grVspt = nullptr;
}

void TgrVspt::Reload() {
  FillRows(Flux.columnLine, LineRows(), LoadResString(24201) + std::to_string(Flux.level) + StateSuffix());
}

void TgrVspt::GetCellValue(int column, int row, GridValue& value) {
  if (row >= LineRows()) return;
  double v = 0.0;
  // The number is given for every line, while the two displacement columns stay blank where
  // LineDisplacement reports no check.
  if (column == 0)
    value = GridValue::Int(row + 1);
  else if ((column == 1 || column == 2) && LineDisplacement(row, column - 1, v))
    value = GridValue::Number(v);
}

GridTextStyle TgrVspt::CellTextStyle(int column, int row) {
  double v = 0.0;
  const LimitStateRecord* ls = LimitState(Flux.limitState);
  // Tests the same value the cell shows, with the same column-to-axis shift as GetCellValue.
  if ((column != 1 && column != 2) || !ls || !LineDisplacement(row, column - 1, v)) return TextNormal;
  return v > ls->absoluteDriftLimit * 0.01 ? TextRed : TextNormal;
}

void TgrVspt::RowSelected(int row) { Flux.SetCurrent(SelectionColumnLine, row + 1); }

// The reasons are tried in the same order as in TgrVsco::Note, so the third text appears only when
// both the level and the limit state allow the check.
std::string TgrVspt::Note() {
  if (LineRows() == 0) return std::string();
  if (Flux.level == 0) return "Al livello di fondazione gli spostamenti non si verificano.";
  if (!DisplacementCheckOn(Flux.limitState))
    return "La verifica degli spostamenti non \xE8 attiva per lo stato limite " +
           LimitStateShortName(Flux.limitState) + ".";
  if (AnyDisplacementCheckAt(Flux.level)) return std::string();
  return "A questo livello nessun nodo \xE8 da verificare: nessun montante vi ha un nodo.";
}
