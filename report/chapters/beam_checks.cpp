// The beam check tables of a level, each with its legend. Every table
// re-checks the beam lines of the level with their designed bars (see
// beam_checks.h) and prints one row per listed span (two for the strength
// table), the zones left, middle and right in turn.
#include "report/chapters/beam_checks.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "design/beams/beam_design.h"
#include "design/beams/beam_envelopes.h"
#include "design/beams/beam_line.h"
#include "model/messages.h"
#include "model/records/dimensions.h"
#include "model/records/frame.h"
#include "model/records/limit_state.h"
#include "model/records/project.h"
#include "model/records/span.h"
#include "platform/text.h"
#include "report/chapters/report_format.h"
#include "report/chapters/table_kit.h"

namespace beam_checks {

namespace {

// Crack results are kept for the quasi-permanent, frequent and rare limit
// states only.
constexpr int kLastCrackState = LimitStateRare;

// The two decimals are fixed here; the integer argument goes to ReportFixed as its precision.
std::string F2(double value, int precision) { return ReportFixed(value, precision, 2); }

// The Trv and BxH cells of the span whose left zone is `zone`, after the
// skips common to every beam check row; false when the span is not listed.
bool SpanCells(const cGeoTrv& line, int level, int zone, std::vector<std::string>& cells) {
  // The left zone of a span sits at a multiple of 3, and its two neighbours must lie within both
  // the zone count and the stored vector. The row operations rely on this test when they read zone
  // to zone + 2 through Zone, which checks nothing.
  if (zone < 0 || zone % 3 != 0 || zone + 2 >= line.zoneCount ||
      zone + 2 >= static_cast<int>(line.zones.size()))
    return false;
  const BeamZoneRecord& z = line.zones[static_cast<size_t>(zone)];
  // z.span indexes the spans of this beam line, while z.spanNumber, used below, is the 0-based
  // number of the span in the level tables. The two must not be swapped.
  if (z.span < 0 || z.span >= line.spanCount || z.span >= static_cast<int>(line.spans.size())) return false;
  const BeamSpanRecord& span = line.spans[static_cast<size_t>(z.span)];
  // The smallest of the span count and the two table capacities, so one bound covers the lookups
  // in both LevelSpanTable and SpanDefinitionTable.
  const int spans = std::min({static_cast<int>(Dimensions.nb), SpanDefinitionTable.Capacity(),
                              LevelSpanTable.RowCapacity()});
  const int index = z.spanNumber;
  if (index < 0 || index >= spans || level < 0 || level >= LevelSpanTable.Levels()) return false;
  if (LevelSpanTable.At(level, index).memberCount == 0) return false;
  // The last Dimensions.dnb numbers are translated to the span number shown to the user. With nb =
  // 12 and dnb = 2, index 9 stays span 10, while index 10 gives 11, which is past 10 and goes
  // through GetUserSpanNumber.
  int user = index + 1;
  if (user > Dimensions.nb - Dimensions.dnb) user = GetUserSpanNumber(user);
  // The translated number is tested again because it is about to index SpanDefinitionTable, as
  // user - 1.
  if (user < 1 || user > spans) return false;
  const SpanDefinition& d = SpanDefinitionTable[user - 1];
  // Either half being set marks a split span; it is dropped just at the level equal to lf and
  // still listed at the others.
  if ((d.half1 != 0 || d.half2 != 0) && d.lf == level) return false;
  if (span.excluded || span.sectionTooSmall) return false;
  // The narrower of the two widths is printed, in whole centimetres by integer division: top 800,
  // bottom 300 and depth 500 give "30x50".
  const int b = std::min(span.topWidth, span.bottomWidth);
  // The cells are assigned after the last test, so a refused span leaves the caller's vector as it
  // was.
  cells = {std::to_string(user), std::to_string(b / 10) + "x" + std::to_string(span.depth / 10)};
  return true;
}

// Unchecked access: call it after SpanCells has accepted the left zone, and for that zone and the
// next two.
const BeamZoneRecord& Zone(const cGeoTrv& line, int zone) { return line.zones[static_cast<size_t>(zone)]; }

// Guards the index into BeamZoneRecord::slot, so it must be tested before any slot is read.
bool StateOk(int s) { return s >= 0 && s < kLimitStateCount; }
bool CrackStateOk(int s) { return s >= 0 && s <= kLastCrackState; }

// The crack result of the top (face 0 of the line) and of the bottom face.
double TopCrack(const BeamZoneRecord& z, int s) { return z.faces[0].crackWidth[s]; }
// Faces run top, side, bottom, so index 2 is the bottom face; the side face at index 1 has no cell
// in the crack and decompression tables.
double BottomCrack(const BeamZoneRecord& z, int s) { return z.faces[2].crackWidth[s]; }

}  // namespace

// Collects the cells in a local vector and moves them into r.Cells at the end, so a refusal keeps
// the previous cells. The result is 20 cells, two for the span and six for each of the three
// zones, matching the heading of WriteStressTable.
bool RowBeamStressChecks(cRelazione& r, const cGeoTrv& line, int level, int zone, int limitState) {
  std::vector<std::string> cells;
  if (!StateOk(limitState) || !SpanCells(line, level, zone, cells)) return false;
  for (int k = 0; k < 3; ++k) {
    const BeamZoneSlot& slot = Zone(line, zone + k).slot[limitState];
    // Index 0 holds the hogging results (top bars pulled, bottom concrete
    // pressed), index 1 the sagging ones.
    cells.push_back(ReportFixed(slot.steelStress[0] * 100, 8, 0));
    // The concrete index is crossed with the steel index: the top concrete is pressed under
    // sagging, so Scs comes from index 1 and Sci, two cells on, from index 0. The factor 100 turns
    // kg/mm2 into the kg/cm2 of the legend, so 24.5 prints as 2450.
    cells.push_back(ReportFixed(slot.concreteStress[1] * 100, 8, 1));
    cells.push_back(ReportFixed(slot.steelStress[1] * 100, 8, 0));
    cells.push_back(ReportFixed(slot.concreteStress[0] * 100, 8, 1));
    cells.push_back(ReportFixed(slot.stirrupStress * 100, 8, 0));
    cells.push_back(ReportFixed(slot.shearStress * 100, 8, 1));
  }
  r.Cells = std::move(cells);
  return true;
}

// Fills one of the two rows of a span, 13 cells in both cases: span, section, kind of values,
// three values per zone and the mark. Any kind other than 0 gives the resisting row.
bool RowBeamStrengthChecks(cRelazione& r, const cGeoTrv& line, int level, int zone, int limitState, int kind) {
  std::vector<std::string> cells;
  if (!StateOk(limitState) || !SpanCells(line, level, zone, cells)) return false;
  // SpanCells still has to run for the resisting row, since it decides whether the span is listed;
  // its two cells are then blanked so that the row reads as a continuation of the acting one.
  if (kind != 0) cells = {"", ""};
  cells.push_back(kind == 0 ? "agenti" : "resist.");
  for (int k = 0; k < 3; ++k) {
    const BeamZoneSlot& slot = Zone(line, zone + k).slot[limitState];
    if (kind == 0) {
      // Moments go from kg mm to t m and shears from kg to t: 12500000 prints as 12.50 and a shear
      // of 8400 as 8.40. Index 0 is the M- column, index 1 the M+ column.
      cells.push_back(F2(slot.designMoment[0] * 1e-6, 5));
      cells.push_back(F2(slot.designMoment[1] * 1e-6, 5));
      cells.push_back(F2(slot.shear * 0.001, 5));
    } else {
      cells.push_back(F2(slot.resistingMoment[0] * 1e-6, 5));
      cells.push_back(F2(slot.resistingMoment[1] * 1e-6, 5));
      cells.push_back(F2(slot.resistingShear * 0.001, 5));
    }
  }
  // The resisting row ends with the failure mark: a zone whose moment
  // exceeds its resistance (as the check compares them) or whose shear
  // exceeds the resisting shear.
  bool failed = false;
  // The kind test in the loop condition skips the whole comparison for the acting row, whose last
  // cell stays empty.
  for (int k = 0; k < 3 && kind != 0; ++k) {
    const BeamZoneSlot& slot = Zone(line, zone + k).slot[limitState];
    // Both signs of moment go through BendingStrengthFails, the shared test, rather than a
    // comparison written here, so the mark cannot disagree with that function.
    for (int side = 0; side < 2; ++side)
      if (BendingStrengthFails(slot.designMoment[side], slot.resistingMoment[side])) failed = true;
    // The comparison is strict: a shear equal to the resistance gets no mark. One failing zone out
    // of the three is enough to mark the row.
    if (slot.shear > slot.resistingShear) failed = true;
  }
  cells.push_back(kind == 0 ? "" : failed ? "!" : " ");
  r.Cells = std::move(cells);
  return true;
}

// Reads the left and right zones of the span, at zone and zone + 2, and leaves out the middle one.
// The cells after the span run in pairs, left then right: acting shears, resisting shears,
// factors.
bool RowBeamCapacityDesignChecks(cRelazione& r, const cGeoTrv& line, int level, int zone) {
  std::vector<std::string> cells;
  if (!SpanCells(line, level, zone, cells)) return false;
  const BeamZoneSlot* ends[2] = {&Zone(line, zone).slot[LimitStateCapacityDesign],
                                 &Zone(line, zone + 2).slot[LimitStateCapacityDesign]};
  // The life-safety shears are the divisors of the factors. The check of this table names just the
  // capacity-design state, so these slots depend on CheckedBeamLines computing the envelopes over
  // the whole range of limit states.
  const BeamZoneSlot* life[2] = {&Zone(line, zone).slot[LimitStateSeismicLife],
                                 &Zone(line, zone + 2).slot[LimitStateSeismicLife]};
  for (const BeamZoneSlot* end : ends) cells.push_back(F2(end->shear * 0.001, 5));
  for (const BeamZoneSlot* end : ends) cells.push_back(F2(end->resistingShear * 0.001, 5));
  for (int k = 0; k < 2; ++k) {
    // The factor compares magnitudes, so the signs of the two shears do not matter: -15000 over
    // 10000 gives 1.50. A zero life-safety shear prints 0.00 instead of dividing by zero.
    const double v = std::fabs(static_cast<double>(life[k]->shear));
    cells.push_back(F2(v != 0 ? std::fabs(static_cast<double>(ends[k]->shear)) / v : 0.0, 5));
  }
  r.Cells = std::move(cells);
  return true;
}

// Takes the widths from the crack results of one limit state, with three cells per zone: top,
// bottom and mark. The limit closes the row, making 12 cells.
bool RowBeamCrackingChecks(cRelazione& r, const cGeoTrv& line, int level, int zone, double crackLimit,
                           int limitState) {
  std::vector<std::string> cells;
  if (!CrackStateOk(limitState) || !SpanCells(line, level, zone, cells)) return false;
  for (int k = 0; k < 3; ++k) {
    const BeamZoneRecord& z = Zone(line, zone + k);
    const double top = TopCrack(z, limitState), bottom = BottomCrack(z, limitState);
    // Widths and limit are held in tenths of a millimetre and scaled for printing alone; the
    // comparison below uses the stored unit on both sides. With a limit of 3, widths 2 and 3.5
    // print as 0.20 and 0.35, with the mark, against "max 0.30".
    cells.push_back(F2(top * 0.1, 8));
    cells.push_back(F2(bottom * 0.1, 8));
    cells.push_back(std::max(top, bottom) > crackLimit ? "!" : " ");
  }
  cells.push_back("max " + F2(crackLimit * 0.1, 8));
  r.Cells = std::move(cells);
  return true;
}

// Reads the same face results as the cracking row but takes them as ratios, so they are printed
// unscaled. The test is reversed too: here the smaller of the two faces decides, and low values
// fail.
bool RowBeamDecompressionChecks(cRelazione& r, const cGeoTrv& line, int level, int zone, int limitState) {
  std::vector<std::string> cells;
  if (!CrackStateOk(limitState) || !SpanCells(line, level, zone, cells)) return false;
  for (int k = 0; k < 3; ++k) {
    const BeamZoneRecord& z = Zone(line, zone + k);
    const double top = TopCrack(z, limitState), bottom = BottomCrack(z, limitState);
    cells.push_back(F2(top, 8));
    cells.push_back(F2(bottom, 8));
    // As the check decides: a face whose ratio is below 1 is in tension.
    cells.push_back(std::min(top, bottom) < 1 ? "!" : " ");
  }
  cells.push_back("min 1.0");
  r.Cells = std::move(cells);
  return true;
}

namespace {

std::string Title(const char* text, const ReportTableArgs& a) {
  // The limit state indexes the name lookup, so the gates at the end of the file must have
  // accepted it. The name arrives in code page 1252 and is converted because the rest of the title
  // is joined to it as UTF-8.
  return text + std::to_string(a.level) + " per combinazione " + Cp1252ToUtf8(LimitStateName(a.limitState, true));
}

// Bounded by the capacity of the frame table and by zero, so a negative count gives no frames.
int FrameCount() { return std::max(0, std::min<int>(Dimensions.nt, FrameTable.Capacity())); }

// The body of every beam check table: a beam design object for the table,
// then every beam line of the level that has bars, its zones loaded and its
// envelopes computed, checked by `check` (design) and listed span by span by
// `rows` (line, left zone of the span). The checks file their messages among
// the beams' as the design's re-check does; the work phase in force before
// the table is put back after it.
template <class Check, class Rows>
void CheckedBeamLines(int level, Check check, Rows rows) {
  CPrgTrv design;
  // One shared geometry object serves all the frames: building the next beam line replaces the
  // zones of the current one, so the rows of a frame must be written before the loop moves on.
  cGeoTrv* line = BeamLineGeometry;
  if (!line) return;
  // Saved after the early return above, so that exit has no phase to put back.
  const int phase = ProjectPhase;
  for (int f = 0; f < FrameCount(); ++f) {
    // The order matters: the line is built first and its bars laid out on it. A frame that fails
    // either step is skipped before the phase is touched or a check is run.
    if (!line->BuildBeamLine(f, level) || !line->LayoutBars()) continue;
    ProjectPhase = PhaseBeams;
    line->LoadZoneReinforcement();
    // The envelopes cover all the limit states, though a table checks one or a few, and they must
    // come before the check, which works on the forces they leave.
    BeamEnvelopes(0, kLimitStateCount - 1);
    check(design);
    // Steps from left zone to left zone. If the last span had fewer than three zones, SpanCells
    // would refuse it.
    for (int zone = 0; zone < line->zoneCount; zone += 3) rows(*line, zone);
  }
  ProjectPhase = phase;
}

// The checks of the stress and strength tables, and those of the crack and
// decompression tables, for limit state s.
auto BendingAndShear(int s) {
  // The state is captured by value because the returned function is called after this one has
  // ended. Passing s twice makes it both the first and the last state of the range, so the other
  // states are not re-checked.
  return [s](CPrgTrv& design) {
    design.CheckBending(s, s);
    design.CheckShear(s, s, 0);
  };
}
auto BendingAndCracking(int s) {
  return [s](CPrgTrv& design) {
    design.CheckBending(s, s);
    // CheckCracking takes no limit state, unlike the bending check before it; the selection of
    // state s happens later, when the row reads its crack results.
    design.CheckCracking();
  };
}

// Writes the row when `row` fills it.
template <class Row>
void Write(cRelazione& r, Row row) {
  // A row that returns false must not be written, because r.Cells would still hold the cells of an
  // earlier row.
  if (row()) r.WriteTableRow();
}

// The widths of the two heading lines must agree: the 294 of a zone is the sum of its six columns,
// 57 + 47 + 53 + 47 + 53 + 37. A column added to the row needs a change in both lines.
void WriteStressTable(cRelazione& r, const ReportTableArgs& a) {
  BeginReportTable(
      r, Title("Verifiche tensionali nelle travi al piano ", a),
      {{"<50|^70|>294                     |>294                     |>294                   ",
        "   |   |Tensioni zona di sinistra|Tensioni zona di mezzeria|Tensioni zona di destra"},
       {"<50|^70|>57 |>47|>53 |>47|>53|>37|>57 |>47|>53 |>47|>53|>37|>57|>47|>53|>47|>53|>37",
        "Trv|BxH| Sfs|Scs| Sfi|Sci|Sst| Tc| Sfs|Scs| Sfi|Sci|Sst| Tc|Sfs|Scs|Sfi|Sci|Sst| Tc"}},
      8);
  const int s = a.limitState;
  CheckedBeamLines(
      a.level, BendingAndShear(s),
      [&](const cGeoTrv& line, int zone) {
        Write(r, [&] { return RowBeamStressChecks(r, line, a.level, zone, s); });
      });
}

void WriteStrengthTable(cRelazione& r, const ReportTableArgs& a) {
  BeginReportTable(r, Title("Verifiche di resistenza nelle travi al piano ", a),
                   {{"<52|^90|>90   |>254            |>254            |>254            ",
                     "   |   |      |Zona di sinistra|Zona di mezzeria|  Zona di destra"},
                    {"<52|^90|>90   |>90   |>84 |>80 |>90   |>84 |>80 |>90   |>84 |>80 |<20",
                     "Trv|BxH|Valori|    M-|  M+|   T|    M-|  M+|   T|    M-|  M+|   T|"}},
                   8);
  const int s = a.limitState;
  CheckedBeamLines(
      a.level, BendingAndShear(s),
      [&](const cGeoTrv& line, int zone) {
        // Acting row first, resisting row second. Both apply the same listing test, so a span gets
        // both rows or neither.
        for (int kind = 0; kind < 2; ++kind)
          Write(r, [&] { return RowBeamStrengthChecks(r, line, a.level, zone, s, kind); });
      });
}

void WriteCapacityDesignTable(cRelazione& r, const ReportTableArgs& a) {
  // The title is built by hand because this table has no limit state of its own to name; it does
  // not read a.limitState.
  BeginReportTable(r, "Verifiche di gerarchia resistenza sismica nelle travi al piano " + std::to_string(a.level),
                   {{"<52|^90|>170        |>170            |>150   ",
                     "   |   |Tagli agenti|Tagli resistenti|Fattori"},
                    {"<52|^90|>90   |>80  |>90    |>80     |>80|>70",
                     "Trv|BxH|    Ts|   Td|    Tra|     Trd|fts|ftd"}},
                   8);
  CheckedBeamLines(
      a.level,
      [](CPrgTrv& design) {
        // Keep this order: the capacity design follows the bending check and comes before the
        // shear check, so that the shears are checked on what it leaves. It takes no argument and
        // thus works on shared state, and it is skipped when the project has no seismic limit
        // states.
        design.CheckBending(LimitStateCapacityDesign, LimitStateCapacityDesign);
        if (ProjectParameters.seismicLimitStates != 0) BeamCapacityDesign();
        design.CheckShear(LimitStateCapacityDesign, LimitStateCapacityDesign, 0);
      },
      [&](const cGeoTrv& line, int zone) {
        Write(r, [&] { return RowBeamCapacityDesignChecks(r, line, a.level, zone); });
      });
}

// The limit is in tenths of a millimetre. A state outside the table gives 0, against which any
// positive width is marked.
double CrackLimit(int s) {
  return s >= 0 && s < LimitStateTable.Capacity() ? static_cast<double>(LimitStateTable[s].crackWidthLimit) : 0.0;
}

void WriteCrackingTable(cRelazione& r, const ReportTableArgs& a) {
  const int s = a.limitState;
  // Read once before the lines are checked, so all the rows are judged against, and print, the
  // same limit.
  const double limit = CrackLimit(s);
  BeginReportTable(r, Title("Verifica fessurazione travi al piano ", a),
                   {{"<50|^90|^540                                 |^30|>150    ",
                     "   |   | Ampiezza delle fessure sulla trave  |   |        "},
                    {"<50|^90|>80 |>80 |^30|>80 |>80 |^30|>80 |>80 |^30|>150    ",
                     "Trv|BxH| wss| wsi|   | wcs| wci|   | wds| wdi|   |w limite"}},
                   8);
  CheckedBeamLines(
      a.level, BendingAndCracking(s),
      [&](const cGeoTrv& line, int zone) {
        Write(r, [&] { return RowBeamCrackingChecks(r, line, a.level, zone, limit, s); });
      });
}

void WriteDecompressionTable(cRelazione& r, const ReportTableArgs& a) {
  const int s = a.limitState;
  BeginReportTable(r, Title("Verifica decompressione travi al piano ", a),
                   {{"<50|^80|>160          |^32|>160          |^32|>160        |^32|>150    ",
                     "   |   |Md/Ma sinistra|   |Md/Ma mezzeria|   |Md/Ma destra|   |        "},
                    {"<50|^80|>80   |>80    |^32|>80   |>80    |^32|>80   |>80  |^32|>150    ",
                     "Trv|BxH|  rsup|  rinf|    |  rsup|   rinf|   |  rsup| rinf|   |r limite"}},
                   8);
  // The same re-check as for the cracking table; the two tables differ in how the rows read its
  // results, and here the limit is the constant 1, so CrackLimit is not needed.
  CheckedBeamLines(
      a.level, BendingAndCracking(s),
      [&](const cGeoTrv& line, int zone) {
        Write(r, [&] { return RowBeamDecompressionChecks(r, line, a.level, zone, s); });
      });
}

// Stops negative levels but not those past the level table; for these SpanCells refuses the spans
// one by one.
const auto kAtLevel = [](const ReportTableArgs& a) { return a.level >= 0; };
const auto kAtLevelAndState = [](const ReportTableArgs& a) { return a.level >= 0 && StateOk(a.limitState); };
// The crack results exist for the limit states 0 to 2 only: for any other
// limit state, whatever its crack switch, the table is neither written nor
// counted.
const auto kAtLevelAndCrackState = [](const ReportTableArgs& a) { return a.level >= 0 && CrackStateOk(a.limitState); };

// Each of these objects ties a table name to a gate and a writer. The writers do not test the
// limit state themselves, so a table whose title or checks use it needs a gate that does.
GatedReportTable stressTable("TableBeamStressChecks", kAtLevelAndState, WriteStressTable);
GatedReportTable strengthTable("TableBeamStrengthChecks", kAtLevelAndState, WriteStrengthTable);
GatedReportTable capacityTable("TableBeamCapacityDesignChecks", kAtLevel, WriteCapacityDesignTable);
GatedReportTable crackingTable("TableBeamCrackingChecks", kAtLevelAndCrackState, WriteCrackingTable);
GatedReportTable decompressionTable("TableBeamDecompressionChecks", kAtLevelAndCrackState, WriteDecompressionTable);

// Two spellings of one unit: the first holds the rich text code for a superscript, the second is
// plain text for a place where that code would show as typed.
const char* const kStressUnit = "kg/cm{\\super 2}";
const char* const kStressPreviewUnit = "kg/cmq";

// The abbreviations must stay the same as the column names in the heading of WriteStressTable,
// since the reader matches them by text.
ReportLegend stressLegend("LegendBeamStressChecks", [](cRelazione& r) {
  WriteLegendRows(r, "Verifiche tensionali nelle travi",
                  {{"Trv", "Indice della trave"},
                   {"BxH", "Dimensioni BxH della sezione", "cm"},
                   {"Sfs", "Tensione di trazione nei ferri superiori", kStressUnit, kStressPreviewUnit},
                   {"Sfi", "Tensione di trazione nei ferri inferiori", kStressUnit, kStressPreviewUnit},
                   {"Scs", "Tensione di compressione nel cls superiore", kStressUnit, kStressPreviewUnit},
                   {"Sci", "Tensione di compressione nel cls inferiore", kStressUnit, kStressPreviewUnit},
                   {"Sst", "Tensione di trazione nelle staffe", kStressUnit, kStressPreviewUnit},
                   {"Tc", "Tensione tangenziale nel cls", kStressUnit, kStressPreviewUnit}});
});

ReportLegend strengthLegend("LegendBeamStrengthChecks", [](cRelazione& r) {
  WriteLegendRows(r, "Verifiche di resistenza nelle travi",
                  {{"Trv", "Indice della trave"},
                   {"BxH", "Dimensioni BxH della sezione", "cm"},
                   {"Valori", "Tipo dei valori riportati sulla riga: agenti o resistenti"},
                   {"M+ M- T", "Momento massimo, momento minimo, taglio", "tm t"},
                   {"!", "Verifica non soddisfatta"}});
});

ReportLegend capacityLegend("LegendBeamCapacityDesignChecks", [](cRelazione& r) {
  WriteLegendRows(r, "Verifiche di gerarchia resistenza sismica nelle travi",
                  {{"Trv", "Indice della trave"},
                   {"BxH", "Dimensioni BxH della sezione", "cm"},
                   {"Ts Td", "Tagli per gerarchia resistenza agli estremi sinistro/destro", "t"},
                   {"Tra Trd", "Tagli resistenti agli estremi sinistro/destro", "t"},
                   {"fts ftd", "Fattori maggiorativi dei tagli rispetto ai valori di calcolo", "t"}});
});

// The names are built from letters: the second gives the zone (s left, c middle, d right) and the
// third the face (s top, i bottom).
ReportLegend crackingLegend("LegendBeamCrackingChecks", [](cRelazione& r) {
  WriteLegendRows(r, "Verifiche alla fessurazione delle travi",
                  {{"Trv", "Indice della trave"},
                   {"BxH", "Dimensioni BxH della sezione", "cm"},
                   {"wss", "Ampiezza fessure zona sinistra lembo superiore", "mm"},
                   {"wsi", "Ampiezza fessure zona sinistra lembo inferiore", "mm"},
                   {"wcs", "Ampiezza fessure zona centrale lembo superiore", "mm"},
                   {"wci", "Ampiezza fessure zona centrale lembo inferiore", "mm"},
                   {"wds", "Ampiezza fessure zona destra lembo superiore", "mm"},
                   {"wdi", "Ampiezza fessure zona destra lembo inferiore", "mm"},
                   {"!", "Verifica non soddisfatta"},
                   {"w limite", "Limite massimo ammissibile per le fessure", "mm"}});
});

// Unlike the crack legend, one entry covers rsup and rinf for all three zones. The ratios have no
// unit, so the unit column is left out.
ReportLegend decompressionLegend("LegendBeamDecompressionChecks", [](cRelazione& r) {
  WriteLegendRows(r, "Verifiche di decompressione delle travi",
                  {{"Trv", "Indice della trave"},
                   {"BxH", "Dimensioni BxH della sezione", "cm"},
                   {"Rapporti Md/Ma", "Rapporti Momento di decompressione su Momento agente"},
                   {"rsup rinf", "Rapporti Md/Ma al lembo superiore ed inferiore"},
                   {"!", "Verifica non soddisfatta"},
                   {"r limite", "Limite minimo ammissibile del rapporto Md/Ma"}});
});

}  // namespace

}  // namespace beam_checks
