// The seismic results of the elastic analysis: modes and periods, the
// equivalent static analysis, storey stiffness, and the excited mass of the
// modes that drive the pushover.
#include <cmath>
#include <string>

#include "analysis/seismic/modal_analysis.h"
#include "analysis/seismic/seismic_action.h"
#include "analysis/seismic/storey_torsion.h"
#include "app/grids/result_grid_helpers.h"
#include "app/grids/result_grids.h"
#include "model/hub/window_names.h"
#include "model/messages.h"
#include "platform/strings.h"

using namespace results;

// Fills four result tables from the records of the seismic analysis. Each constructor chooses the
// columns and then calls Reload, which hands FillRows a current row, a row count and a caption.
// GetCellValue works out one cell at a time from the records and leaves the value as it came when
// there is nothing to show. RowSelected turns a 0-based row back into a selection in Flux, the
// state shared with the other windows. The row count functions are asked again for cells, so a row
// beyond the present results stays empty.
TgrDin* grDin = nullptr;
TgrSta* grSta = nullptr;
TgrPia* grPia = nullptr;
TgrMecc* grMecc = nullptr;

namespace {

constexpr double kPi = 3.14159265358979323846;

// ---- modes and periods ------------------------------------------------------------------

GridColumnDef ModeColumns16[] = {
    {GridText, 0, 36, 0, 0, 0, 1, GridAlignCentre},  // modo
    {GridReal, 0, 42, 0, 0, 3, 1, GridAlignRight},   // Ti SLV
    {GridReal, 0, 42, 0, 0, 3, 1, GridAlignRight},   // Ti SLD
    {GridReal, 0, 42, 0, 0, 3, 1, GridAlignRight},   // Ti SLO
    {GridReal, 0, 38, 0, 0, 3, 1, GridAlignRight},   // mx
    {GridReal, 0, 38, 0, 0, 3, 1, GridAlignRight},   // my
    {GridReal, 0, 38, 0, 0, 3, 1, GridAlignRight},   // mz
    {GridReal, 0, 38, 0, 0, 3, 1, GridAlignRight},   // mch
    {GridReal, 0, 42, 0, 0, 3, 1, GridAlignRight},   // mcv
    {GridText, 0, 60, 0, 0, 0, 1, GridAlignCentre},  // forma
    {GridReal, 0, 46, 0, 0, 3, 1, GridAlignRight},   // Aso(u)
    {GridReal, 0, 46, 0, 0, 3, 1, GridAlignRight},   // Asv(u)
    {GridReal, 0, 46, 0, 0, 3, 1, GridAlignRight},   // Aso(d)
    {GridReal, 0, 46, 0, 0, 3, 1, GridAlignRight},   // Asv(d)
    {GridReal, 0, 46, 0, 0, 3, 1, GridAlignRight},   // Aso(o)
    {GridReal, 0, 46, 0, 0, 3, 1, GridAlignRight},   // Asv(o)
};

// The order here must match kModeCells8, which tells GetCellValue what each of these columns
// holds.
GridColumnDef ModeColumns8[] = {
    {GridText, 0, 36, 0, 0, 0, 1, GridAlignCentre},  // modo
    {GridReal, 0, 42, 0, 0, 3, 1, GridAlignRight},   // T
    {GridReal, 0, 38, 0, 0, 3, 1, GridAlignRight},   // mx
    {GridReal, 0, 38, 0, 0, 3, 1, GridAlignRight},   // my
    {GridReal, 0, 38, 0, 0, 3, 1, GridAlignRight},   // mz
    {GridReal, 0, 42, 0, 0, 3, 1, GridAlignRight},   // mch
    {GridText, 0, 60, 0, 0, 0, 1, GridAlignCentre},  // forma
    {GridReal, 0, 46, 0, 0, 3, 1, GridAlignRight},   // Aso
};

// What a cell of the mode grid shows, in the terms of the 16-column layout.
enum ModeCell {
  // The order is the column order of ModeColumns16, because GetCellValue casts the column number
  // straight to this type: column 9 is Shape, column 10 AccHu. A column moved or added there has
  // to be moved or added here too.
  ModeName, PeriodSlv, PeriodSld, PeriodSlo, MassX, MassY, MassZ, CumulativeH, CumulativeV, Shape,
  AccHu, AccVu, AccHd, AccVd, AccHo, AccVo
};
// Maps a column of the short layout to its cell, so both layouts share one switch: column 5 gives
// CumulativeH and column 7 gives AccHu. The one period and the one acceleration are those of the
// SLV cells.
const ModeCell kModeCells8[] = {ModeName, PeriodSlv, MassX, MassY, MassZ, CumulativeH, Shape, AccHu};

// Mode records in the grid: the records of the analysis, never more than the
// count of the dimensions.
int ModeRows() {
  if (!Analysed()) return 0;
  const int records = static_cast<int>(LoadSlotTables.seismicCases.size());
  // Taking the smaller count keeps the row index inside the records: nmod 12 with 9 records gives
  // 9 rows. A negative nmod gives none.
  return std::max(0, std::min<int>(Dimensions.nmod, records));
}

// A whole percentage of the stored tenths, rounded.
int WholePercent(int tenths) { return (tenths + 5) / 10; }

// A spectral acceleration through the analysis's spectra, with the factor
// given as 1 / q of the code (not applicable when q is 0 or the spectra are
// not there).
bool FactorSpectrum(bool vertical, int code, double factor, double period, double& out) {
  // The result is written to out even when it is not finite, so a caller must look at the return
  // value before using it.
  out = vertical ? ComputeVerticalSpectrum(code, factor, period) : ComputeHorizontalSpectrum(code, factor, period);
  return std::isfinite(out);
}

bool InverseQSpectrum(bool vertical, int code, double period, double& out) {
  const double q = vertical ? GetVerticalBehaviourFactor(code) : GetHorizontalBehaviourFactor(code);
  // Stops before the division; out is then left untouched. A q of 4 goes on as the factor 0.25.
  if (q == 0.0 || !std::isfinite(q)) return false;
  return FactorSpectrum(vertical, code, 1.0 / q, period, out);
}

// ---- equivalent static analysis -------------------------------------------------------------

GridColumnDef StaticColumns[] = {
    {GridInteger, 0, 26, 0, 0, 0, 1, GridAlignCentre},  // liv.
    {GridReal, 0, 56, 0, 0, 2, 1, GridAlignRight},      // M
    {GridReal, 0, 46, 0, 0, 2, 1, GridAlignRight},      // Xt
    {GridReal, 0, 46, 0, 0, 2, 1, GridAlignRight},      // Yt
    {GridReal, 0, 56, 0, 0, 2, 1, GridAlignRight},      // T slu
    {GridReal, 0, 56, 0, 0, 2, 1, GridAlignRight},      // T sld
};

// Level 0 has no row: with nl = 5 there are four rows, for levels 4 down to 1.
int StaticRows() { return Analysed() ? std::max(0, Dimensions.nl - 1) : 0; }

// ---- storey stiffness -------------------------------------------------------------------------

GridColumnDef StoreyColumns[] = {
    {GridText, 0, 42, 0, 0, 0, 1, GridAlignCentre},  // livelli
    {GridReal, 0, 56, 0, 0, 2, 1, GridAlignRight},   // Mtot
    {GridReal, 0, 56, 0, 0, 2, 1, GridAlignRight},   // Xm
    {GridReal, 0, 56, 0, 0, 2, 1, GridAlignRight},   // Ym
    {GridReal, 0, 56, 0, 0, 2, 1, GridAlignRight},   // dirK1
    {GridReal, 0, 56, 0, 0, 2, 1, GridAlignRight},   // Xr
    {GridReal, 0, 56, 0, 0, 2, 1, GridAlignRight},   // Yr
    {GridReal, 0, 100, 0, 0, 2, 1, GridAlignRight},  // K1
    {GridReal, 0, 100, 0, 0, 2, 1, GridAlignRight},  // K2
    {GridReal, 0, 100, 0, 0, 2, 1, GridAlignRight},  // Kt
    {GridReal, 0, 56, 0, 0, 1, 1, GridAlignRight},   // r
    {GridReal, 0, 56, 0, 0, 1, 1, GridAlignRight},   // ls
    {GridReal, 0, 56, 0, 0, 2, 1, GridAlignRight},   // r/ls
    {GridReal, 0, 56, 0, 0, 4, 1, GridAlignRight},   // teta
};

// The storey groups: from the first up to the first whose upper level is
// not positive, at most one per level.
int StoreyRows() {
  if (!Analysed()) return 0;
  int n = 0;
  while (n < Dimensions.nl) {
    const LevelRecord* l = Level(n);
    // Stopping at the first gap, and not skipping it, keeps the row number equal to the index of
    // the level record that holds the group. GetCellValue and RowSelected rely on this when they
    // call Level(row).
    if (!l || ReadStoreyGroup(*l).upper <= 0) break;
    ++n;
  }
  return n;
}

// ---- excited mass of the pushover modes ------------------------------------------------------

const GridColumnDef kExcitedMassColumns[7] = {
    {GridText, 0, 56, 0, 0, 0, 1, GridAlignLeft},   // alfa
    {GridReal, 0, 52, 0, 0, 2, 1, GridAlignRight},  // modo
    {GridReal, 0, 52, 0, 0, 2, 1, GridAlignRight},
    {GridReal, 0, 52, 0, 0, 2, 1, GridAlignRight},
    {GridReal, 0, 48, 0, 0, 2, 1, GridAlignRight},
    {GridReal, 0, 48, 0, 0, 2, 1, GridAlignRight},
    {GridReal, 0, 48, 0, 0, 2, 1, GridAlignRight},
};

// Held to 0..16, which also bounds the index row / 2 that TgrMecc uses on the mode records.
int PushoverDirections() { return std::max(0, std::min<int>(ProjectParameters.pushoverDirections, 16)); }

}  // namespace

// ==== TgrDin ===================================================================================

TgrDin::TgrDin() : TnsGrid(WindowName::grDin, 1), limitStates_(ProjectParameters.seismicLimitStates != 0) {
  // The project flag is read once, at construction, and kept in limitStates_. Captions and cells
  // go by the kept value, so a later change of the project setting cannot make the columns
  // disagree with their contents.
  if (limitStates_)
    SetColumns(ModeColumns16, 16, 21111, 21131);
  else
    SetColumns(ModeColumns8, 8, 21151, 21161);
  SetHint(LoadResString(21100));
  SetHelpContext(726);
  Reload();
}

TgrDin::~TgrDin() {
  // The test spares the pointer when it already names another instance.
  if (grDin == this) grDin = nullptr;
}

void TgrDin::Reload() {
  // The shares are stored in tenths of a percent: 853 shows as 85 and 857 as 86. A direction
  // completed by a complement mode counts as 100 whatever its stored share.
  const int16_t* share = ProjectParameters.modalMassShare;
  const int x = ProjectParameters.modalComplementH ? 100 : WholePercent(share[0]);
  const int y = ProjectParameters.modalComplementH ? 100 : WholePercent(share[1]);
  const int z = ProjectParameters.modalComplementV ? 100 : WholePercent(share[2]);
  const std::string caption = limitStates_ ? FormatResStringIII(9059, x, y, z) : FormatResStringII(9060, x, y);
  // Flux.mode counts from 1, as RowSelected stores row + 1.
  FillRows(Flux.mode, ModeRows(), caption);
}

void TgrDin::GetCellValue(int column, int row, GridValue& value) {
  if (row >= ModeRows()) return;
  const SeismicCaseRecord* m = SeismicCase(row);
  if (!m || column < 0) return;
  // The long layout casts directly and the short one goes through its table. A column past the
  // eighth falls back to ModeName, so the table is not read beyond its end.
  const ModeCell cell = limitStates_ ? static_cast<ModeCell>(column) : (column < 8 ? kModeCells8[column] : ModeName);
  switch (cell) {
    case ModeName: {
      // The three slots from LoadSlotLayout.seismic on, as long as they lie before firstMode, are
      // the complements: offsets 0, 1 and 2 show as "cx", "cy" and "cz". Other rows show their
      // position counted from 1.
      const int complement = m->slot - LoadSlotLayout.seismic;
      if (m->slot < LoadSlotLayout.firstMode && complement >= 0 && complement <= 2)
        value = GridValue::Str(std::string("c") + "xyz"[complement]);
      else
        value = GridValue::Str(std::to_string(row + 1));
      break;
    }
    case PeriodSlv: value = GridValue::Number(m->period[0]); break;
    case PeriodSld: value = GridValue::Number(m->period[1]); break;
    case PeriodSlo: value = GridValue::Number(m->period[2]); break;
    // Masses are stored as fractions of one and shown as percentages: 0.85 becomes 85.
    case MassX: value = GridValue::Number(m->effectiveMass[0] * 100.0); break;
    case MassY: value = GridValue::Number(m->effectiveMass[1] * 100.0); break;
    case MassZ: value = GridValue::Number(m->effectiveMass[2] * 100.0); break;
    case CumulativeH: value = GridValue::Number(m->modal * 100.0); break;
    case CumulativeV: value = GridValue::Number(m->modalVertical * 100.0); break;
    case Shape:
      // The names are consecutive strings, so direction 3 loads 10303. A direction outside 0..7
      // leaves the cell without a value.
      if (m->direction >= 0 && m->direction <= 7) value = GridValue::Str(LoadResString(10300 + m->direction));
      break;
    // The six accelerations share this branch, because each can fail: the value is set when the
    // spectrum gave a finite number, otherwise the cell stays as it came.
    default: {
      double a = 0.0;
      bool ok = false;
      // The factors are stored in hundredths, horizontal before vertical: entries 0 and 1 serve
      // the SLO cells, 2 and 3 the SLD cells. The SLV cells do not use them and take 1 / q
      // instead.
      const int16_t* f = ProjectParameters.spectrumFactors;
      switch (cell) {
        case AccHu: ok = InverseQSpectrum(false, 4, m->period[0], a); break;
        case AccVu: ok = InverseQSpectrum(true, 4, m->period[0], a); break;
        case AccHd: ok = FactorSpectrum(false, 5, f[2] * 0.01, m->period[1], a); break;
        case AccVd: ok = FactorSpectrum(true, 5, f[3] * 0.01, m->period[1], a); break;
        case AccHo: ok = FactorSpectrum(false, 6, f[0] * 0.01, m->period[2], a); break;
        case AccVo: ok = FactorSpectrum(true, 6, f[1] * 0.01, m->period[2], a); break;
        default: break;
      }
      if (ok) value = GridValue::Number(a);
      break;
    }
  }
}

void TgrDin::RowSelected(int row) { Flux.SetCurrent(SelectionMode, row + 1); }

// ==== TgrSta ===================================================================================

TgrSta::TgrSta() : TnsGrid(WindowName::grSta, 1), limitStates_(ProjectParameters.seismicLimitStates != 0) {
  // Both layouts use the same array; without limit states the count of 5 drops the last column, T
  // sld.
  SetColumns(StaticColumns, limitStates_ ? 6 : 5, 23411, 23421);
  SetHint(LoadResString(23400));
  Reload();
}

TgrSta::~TgrSta() {
  if (grSta == this) grSta = nullptr;
}

void TgrSta::Reload() {
  // Row r shows level n - 1 - r: the current level L is the 1-based row n - L.
  FillRows(Dimensions.nl - Flux.level, StaticRows(), LoadResString(23401));
}

void TgrSta::GetCellValue(int column, int row, GridValue& value) {
  if (row >= StaticRows()) return;
  // The highest level comes first: with nl = 5, row 0 is level 4 and row 3 is level 1. RowSelected
  // uses the same formula, and the two must change together.
  const int level = Dimensions.nl - 1 - row;
  const LevelRecord* l = Level(level);
  if (!l) return;
  switch (column) {
    case 0: value = GridValue::Int(level); break;
    case 1: value = GridValue::Number(l->storeyWeight * 0.001); break;
    case 2: value = GridValue::Number(l->cumulativeMassCentreXMm * 0.001); break;
    case 3: value = GridValue::Number(l->cumulativeMassCentreYMm * 0.001); break;
    case 4: value = GridValue::Number(l->storeyShear[0] * 0.001); break;
    case 5: value = GridValue::Number(l->storeyShear[1] * 0.001); break;
    default: break;
  }
}

void TgrSta::RowSelected(int row) { Flux.SetCurrent(SelectionLevel, Dimensions.nl - 1 - row); }

// ==== TgrPia ===================================================================================

TgrPia::TgrPia() : TnsGrid(WindowName::grPia, 0) {
  SetColumns(StoreyColumns, 14, 25211, 25231);
  SetHint(LoadResString(25200));
  Reload();
}

TgrPia::~TgrPia() {
  if (grPia == this) grPia = nullptr;
}

// Passes 1 as the current row whatever level is selected in Flux, unlike the other grids here.
void TgrPia::Reload() { FillRows(1, StoreyRows(), LoadResString(25201)); }

void TgrPia::GetCellValue(int column, int row, GridValue& value) {
  if (row >= StoreyRows()) return;
  const LevelRecord* l = Level(row);
  if (!l) return;
  const StoreyGroupRecord g = ReadStoreyGroup(*l);
  double v = 0.0;
  switch (column) {
    // The text cell returns at once, since the common end of the method writes v as a number.
    case 0: value = GridValue::Str(std::to_string(g.upper) + " - " + std::to_string(g.lower)); return;
    case 1: v = g.weight * 0.001; break;
    case 2: v = g.massCentre[0] * 0.01; break;
    case 3: v = g.massCentre[1] * 0.01; break;
    // The angle is stored in radians: pi / 2 shows as 90.
    case 4: v = g.angle * 180.0 / kPi; break;
    case 5: v = g.stiffnessCentre[0] * 0.01; break;
    case 6: v = g.stiffnessCentre[1] * 0.01; break;
    case 7: v = g.principal[0] * 0.001; break;
    case 8: v = g.principal[1] * 0.001; break;
    case 9: v = g.torsional * 1e-8; break;
    case 10: v = g.radius; break;
    case 11: v = g.gyration; break;
    case 12:
      // A group without extent in plan has no ratio.
      if (g.gyration == 0.0) return;
      v = g.radius / g.gyration;
      break;
    case 13: v = g.driftIndex; break;
    default: return;
  }
  // One test for all the numeric columns: a value that is infinite or not a number leaves the cell
  // without a value.
  if (std::isfinite(v)) value = GridValue::Number(v);
}

void TgrPia::RowSelected(int row) {
  const LevelRecord* l = Level(row);
  // Selects the upper level of the group, which need not equal the row number.
  if (l) Flux.SetCurrent(SelectionLevel, ReadStoreyGroup(*l).upper);
}

// ==== TgrMecc ==================================================================================

TgrMecc::TgrMecc() : TnsGrid(WindowName::grMecc, 1) {
  // The grid works on its own copy because Reload appends mode numbers to the captions, which must
  // not reach the shared constant table.
  for (int i = 0; i < 7; ++i) columns_[i] = kExcitedMassColumns[i];
  SetHint(LoadResString(25100));
  SetHelpContext(7261);
  Reload();
}

TgrMecc::~TgrMecc() {
  if (grMecc == this) grMecc = nullptr;
}

void TgrMecc::Reload() {
  // This comes first because the column count, the captions and the cell checks all depend on
  // selected_. The clamp keeps it within the mode table and the columns that follow from it.
  selected_ = std::max(0, std::min(SelectPushoverModes(), static_cast<int>(kPushoverModes)));
  // With no mode selected one mode column still remains, and GetCellValue leaves it empty. With
  // three modes there are four columns, the first being the angle.
  SetColumns(columns_, 1 + std::max(selected_, 1), 25111, 25121);
  // The numbers are added after SetColumns, to the captions in place by then. Modes are stored
  // from 0, so mode 0 shows as 1.
  for (int k = 0; k < selected_; ++k) columns_[k + 1].Caption += std::to_string(PushoverModeTable.modes[k].mode + 1);
  FillRows(Flux.curve, 2 * PushoverDirections(), LoadResString(25101));
}

void TgrMecc::GetCellValue(int column, int row, GridValue& value) {
  const int directions = PushoverDirections();
  // With no directions every row is refused here, which also keeps the division by directions
  // below from meeting a zero.
  if (row < 0 || row >= 2 * directions) return;
  if (column == 0) {
    // Two rows share a direction, the even one C and the odd one L: with 8 directions, row 5 is
    // direction 2, at 90 degrees, L.
    const int angle = (row / 2) * 360 / directions;
    // The space after \xB0 is needed: a hexadecimal escape takes every hex digit that follows, and
    // C is one.
    value = GridValue::Str(std::to_string(angle) + (row % 2 == 0 ? "\xB0 C " : "\xB0 L "));
    return;
  }
  if (column < 1 || column > selected_) return;
  const PushoverModeRecord& m = PushoverModeTable.modes[column - 1];
  const double v = row % 2 == 0 ? m.first[row / 2] : m.second[row / 2];
  // The stored value is squared, so its sign is lost: 0.9 and -0.9 both show as 81 percent.
  value = GridValue::Number(100.0 * v * v);
}

GridTextStyle TgrMecc::CellTextStyle(int column, int row) {
  // The same column limits as in GetCellValue; without them column 0 would read the mode table at
  // index -1.
  if (column < 1 || column > selected_) return TextNormal;
  return PushoverModeTable.modes[column - 1].direction == row ? TextBold : TextNormal;
}

void TgrMecc::RowSelected(int row) { Flux.SetCurrent(SelectionPushoverCurve, (row + 1) / 2); }
