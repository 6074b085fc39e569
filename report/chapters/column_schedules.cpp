// The schedules of the columns and walls: per column stack the bar runs with
// their bar groups, lengths and weights, and the stirrups of every storey;
// per level the face areas and the stirrup layout of every column there.
// They read the designed runs and stirrups through the column stack and
// change nothing but the stack's two working totals.
#include "report/chapters/column_schedules.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "design/base/bar_functions.h"
#include "design/base/design_base.h"
#include "design/columns/column_stack.h"
#include "model/records/bar_type.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/section_type.h"
#include "model/reinforcement/reinf_tables.h"
#include "platform/text.h"
#include "report/chapters/column_cells.h"
#include "report/chapters/report_format.h"
#include "report/chapters/table_kit.h"

namespace {

// Faces 0 to 3 by their words; 4 and over bars on a circle.
std::string FaceWord(int face) {
  // A negative face gives an empty cell rather than an index below the table's face words.
  if (face < 0) return "";
  if (face >= 4) return "Circolare";
  // The face words occupy entries 13 to 16 of the table, directly before the foot and head words
  // at 17 and 18 that ZoneWords uses.
  return BarWordTable[13 + face];
}

// "piede liv.n" or "testa liv.n" for zone z (1-based) of a stack whose
// storeys stand on `storeyLevels`; blank outside the stack.
std::string ZoneWords(int z, const std::vector<int>& storeyLevels) {
  // The test for z below 1 cannot be dropped: for z = 0 the quotient -1 / 2 is 0 in C++ and would
  // pass the upper bound.
  if (z < 1 || (z - 1) / 2 >= static_cast<int>(storeyLevels.size())) return "";
  // Zones 1 and 2 belong to the first storey, 3 and 4 to the second. For z = 4 the storey index is
  // 1 and the remainder 1 picks the head word; a storey level of 2 is then printed as liv.3.
  return BarWordTable[17 + (z - 1) % 2] + " liv." + std::to_string(storeyLevels[static_cast<size_t>((z - 1) / 2)] + 1);
}

// Legs in H, legs in B, diameter in mm and spacing in cm: 2 and 3 legs of 8 mm every 15 cm read as
// 2+3, the diameter sign, then 8/15.
std::string StirrupWords(const ColumnStirrupRecord& s) {
  return std::to_string(s.legsMain) + "+" + std::to_string(s.legsSecondary) + DiameterSign +
         std::to_string(s.diameter) + "/" + std::to_string(s.spacing);
}

}  // namespace

// Forms the ten cells of one run and its weight. The eleventh column, the total, is left to the
// caller, which alone knows when the last run is reached.
ColumnRunRow ColumnRunCells(const ColumnBarRun& run, const std::vector<ColumnBarPiece>& pieces,
                            const std::vector<int>& storeyLevels) {
  ColumnRunRow out;
  int64_t total = 0;
  // Widened to 64 bits before multiplying, so many long bars cannot overflow the sum. Lengths are
  // in mm.
  for (const ColumnBarPiece& p : pieces) total += static_cast<int64_t>(p.bars) * p.length;
  // 7.85e-6 is the density of steel in kg per mm3: 200 mm2 over 12000 mm weighs 18.84 kg.
  out.weight = static_cast<double>(BarArea(run.diameter)) * static_cast<double>(total) * 7.85e-6;
  out.cells = {std::to_string(run.count) + DiameterSign + std::to_string(run.diameter), FaceWord(run.side), "",
               ZoneWords(run.firstZone, storeyLevels), ZoneWords(run.lastZone, storeyLevels)};
  // The table has room for three pieces. Further ones are not listed, but they remain in the total
  // length and in the weight. Four bars of 3250 mm print as 4x325.
  for (size_t i = 0; i < 3; ++i)
    out.cells.push_back(i < pieces.size()
                            ? std::to_string(pieces[i].bars) + "x" + std::to_string(pieces[i].length / 10)
                            : "");
  out.cells.push_back(std::to_string(total / 10));
  out.cells.push_back(ReportFixed(out.weight, 8, 2));
  return out;
}

// Splits the storey height into two end stretches and the middle between them. Elevations come in
// mm, while endZone and the results are in cm.
ColumnStirrupStretches StoreyStirrupStretches(const ColumnStoreyElevations& e, int endZone) {
  ColumnStirrupStretches s;
  // The higher of the two framings at the foot and the lower of the two at the top are taken, so
  // an end stretch covers the deeper framing of the two directions.
  const int below = std::max(e.footFraming[0], e.footFraming[1]) - e.foot;
  const int above = e.top - std::min(e.topFraming[0], e.topFraming[1]);
  // Framing that does not reach into the storey counts as zero and never shortens the end zone.
  s.lower = std::max(below, 0) / 10 + endZone;
  s.upper = std::max(above, 0) / 10 + endZone;
  // Example: foot 0, top 3000, foot framing at 0, top framing at 2500 and 2700, endZone 50. The
  // lower stretch is 50, the upper 500 / 10 + 50 = 100, and the middle 300 - 50 - 100 = 150.
  s.middle = (e.top - e.foot) / 10 - s.lower - s.upper;
  return s;
}

// Counts the stirrups and ties of one storey, multiplies them by their lengths and weighs them.
// Every path returns 14 cells, so that the caller's total stays in its column.
ColumnStoreyStirrups StoreyStirrupCells(const ColumnStirrupRecord& end, const ColumnStirrupRecord& middle,
                                        const ColumnStoreyElevations& e, const ColumnStirrupSection& section,
                                        double hook, bool doNotFit) {
  ColumnStoreyStirrups out;
  // Also keeps a zero spacing out of the divisions below.
  if (doNotFit || end.spacing <= 0 || middle.spacing <= 0) {
    out.cells.assign(14, "");
    return out;
  }
  const ColumnStirrupStretches L = StoreyStirrupStretches(e, end.length);
  // The quotients divide whole numbers; the counts round them as the rules do.
  const int q1 = (L.lower + L.upper) / end.spacing;
  const int q2 = L.middle / middle.spacing;
  // q1 is already whole, so this yields q1 + 1, the extra one closing the row of end stirrups.
  // With stretches of 50 and 100 cm at 10 cm, q1 = 15 and n1 = 16.
  const int n1 = static_cast<int>(q1 + 1.5);
  // The middle gets no extra stirrup, since the ends already bound it: 150 cm at 20 cm gives q2 =
  // 7 and n2 = 7.
  const int n2 = static_cast<int>(q2 + 0.5);
  // Ties per position: the legs beyond the two of the closed stirrup; in a
  // wall every leg is a tie.
  const int spare = section.wall ? 0 : 2;
  // Clamped at zero, so a column with fewer than two legs does not subtract ties. Four legs leave
  // two ties in a column and four in a wall.
  const auto ties = [spare](int legs) { return std::max(legs - spare, 0); };
  const int hEnd = ties(end.legsMain) * n1, hMid = ties(middle.legsMain) * n2;
  const int bEnd = ties(end.legsSecondary) * n1, bMid = ties(middle.legsSecondary) * n2;
  const int d1 = end.diameter, d2 = middle.diameter;
  // Half the diameter comes off the cover before the lengths are computed. The diameter of the end
  // stirrups serves for the lengths of both stretches.
  const int c = section.cover - d1 / 2;
  // A wall has no closed stirrup, so its length is zero and the stirrup count adds nothing to the
  // total.
  const int lst = section.wall ? 0 : StirrupLength(section.h, section.b, c, section.shape, d1, hook) / 10;
  // In a wall the tie along H is the side plus 300 mm: a side of 250 mm gives 55 cm.
  const int lg1 = section.wall ? (section.h + 300) / 10 : TieLength(section.h, c, hook, d1) / 10;
  const int lg2 = TieLength(section.b, c, hook, d1) / 10;
  // Total length in cm, computed in 64 bits. With 16 H ties of 50 cm, 23 stirrups of 120 cm and no
  // B ties it is 800 + 2760 = 3560.
  const auto length = [&](int64_t h, int64_t n, int64_t b) { return h * lg1 + lst * n + b * lg2; };
  out.cells = {std::to_string(lst), std::to_string(lg1), std::to_string(lg2)};
  // With one diameter both stretches are merged into the first group, and dashes fill the five
  // cells of the second.
  if (d1 == d2) {
    const int64_t ltot = length(hEnd + hMid, n1 + n2, bEnd + bMid);
    // The steel density again, now per mm2 of area and cm of length: 50 mm2 over 3560 cm weighs
    // 13.97 kg.
    out.weight = static_cast<double>(BarArea(d1)) * static_cast<double>(ltot) * 0.0000785;
    out.cells.insert(out.cells.end(),
                     {DiameterSign + std::to_string(d1), std::to_string(n1 + n2), std::to_string(hEnd + hMid),
                      std::to_string(bEnd + bMid), ReportFixed(static_cast<double>(ltot), 8, 0), "-", "-", "-", "-",
                      "-"});
  } else {
    // With two diameters the lengths must stay apart, because each is weighed with the bar area of
    // its own diameter.
    const int64_t ltot1 = length(hEnd, n1, bEnd), ltot2 = length(hMid, n2, bMid);
    out.weight = (static_cast<double>(BarArea(d1)) * static_cast<double>(ltot1) +
                  static_cast<double>(BarArea(d2)) * static_cast<double>(ltot2)) *
                 0.0000785;
    out.cells.insert(out.cells.end(),
                     {DiameterSign + std::to_string(d1), std::to_string(n1), std::to_string(hEnd), std::to_string(bEnd),
                      ReportFixed(static_cast<double>(ltot1), 8, 0), DiameterSign + std::to_string(d2),
                      std::to_string(n2), std::to_string(hMid), std::to_string(bMid),
                      ReportFixed(static_cast<double>(ltot2), 8, 0)});
  }
  out.cells.push_back(ReportFixed(out.weight, 8, 2));
  return out;
}

// Returns 13 cells on every path: eight face areas, the steel ratio and four for the stirrups.
// Blanks replace whatever cannot be stated.
std::vector<std::string> ColumnAreaCells(const ColumnAreaInput& in) {
  std::vector<std::string> cells;
  const bool bars = !(in.flags & ZoneUndersized);
  int64_t sum = 0;
  // Head before foot, in the order of the table's two column groups; the faces keep their stored
  // order.
  for (const int* zone : {in.head, in.foot})
    for (int f = 0; f < 4; ++f) {
      // From mm2 to cm2: 1256 prints as 12.56.
      cells.push_back(bars ? ReportFixed(zone[f] * 0.01, 8, 2) : "");
      sum += zone[f];
    }
  // Half the sum is the mean of the head and foot totals. With the section area in cm2, mm2 over
  // cm2 is already a percentage: 1800 over 900 prints as 2.00. A section area of zero leaves the
  // cell blank instead of dividing by it.
  cells.push_back(bars && in.sectionArea > 0 ? ReportFixed(static_cast<double>(sum / 2) / in.sectionArea, 8, 2) : "");
  if ((in.flags & ZoneShearNotCovered) || !in.end || !in.middle) {
    cells.insert(cells.end(), 4, "");
    return cells;
  }
  const ColumnStirrupRecord& end = *in.end;
  const ColumnStirrupRecord& mid = *in.middle;
  // The end-zone length is left out of the comparison: when layouts match, it separates nothing,
  // and one entry covers the full storey height.
  if (end.legsMain == mid.legsMain && end.legsSecondary == mid.legsSecondary && end.diameter == mid.diameter &&
      end.spacing == mid.spacing) {
    cells.insert(cells.end(),
                 {StirrupWords(end), std::to_string((in.elevations.top - in.elevations.foot) / 10), "", ""});
    return cells;
  }
  const ColumnStirrupStretches L = StoreyStirrupStretches(in.elevations, end.length);
  // Both end stretches share one cell, such as 50+100, because their lengths differ when the
  // framing at foot and top does.
  cells.insert(cells.end(), {StirrupWords(end), std::to_string(L.lower) + "+" + std::to_string(L.upper),
                             StirrupWords(mid), std::to_string(L.middle)});
  return cells;
}

namespace column_schedules {

// Whether column line `line` is a wall: a line the data check made at a wall
// panel, labelled by the two column lines of its span.
bool IsWallLine(int line) {
  const int span = ColumnLineTable[line].splitSpan;
  // Spans count from 1, so 0 means no wall. The upper bound is the smaller of the model's span
  // count and the table's capacity.
  return span >= 1 && span <= std::min<int>(Dimensions.nb, SpanDefinitionTable.Capacity());
}

std::string StackTitle(const char* column, const char* wall, int line) {
  return std::string(IsWallLine(line) ? wall : column) + ColumnLabelCell(line);
}

// The stack of `line` with its bars, when its schedules are written: the
// line's column above its foundation level is active, the stack builds, and
// (with `needBars`) its bars lay out; in every case some zone's bars fit.
cGeoPil* ScheduledStack(int line, bool needBars) {
  // These bounds come first because the line indexes both tables further down.
  if (!GeoPil || line < 0 || line >= ColumnLinesInUse() || line >= ColumnReinfTable.Count()) return nullptr;
  const int base = ColumnLineTable[line].lf + 1;
  if (base < 0 || base >= LevelColumnTable.Levels()) return nullptr;
  const ColumnRecord& first = LevelColumnTable.At(base, line);
  // A column with no section or no storeys has nothing to schedule, so the shared stack is not
  // rebuilt for it.
  if (first.sezione == 0 || first.memberStoreys <= 0) return nullptr;
  cGeoPil* g = GeoPil;
  // This rebuilds the shared GeoPil, and the pointer returned is that same object. It holds this
  // line only until the next build, and the caller does not own it.
  if (!g->BuildColumnStack(line)) return nullptr;
  if (needBars) {
    if (!g->LayoutBars()) return nullptr;
    // Groups are brought up to date from the bar layout before they are merged; the schedule reads
    // the merged result.
    g->UpdateBarGroups();
    g->MergeBarGroups();
  }
  bool anyFits = false;
  // One zone with bars that fit is enough. A stack where none fits gets no table at all, not even
  // a title.
  for (int z = 0; z < g->zoneCount; ++z) anyFits |= !(g->zones[static_cast<size_t>(z)].flags & ZoneUndersized);
  return anyFits ? g : nullptr;
}

ColumnStoreyElevations Elevations(const ColumnStoreyRecord& s) {
  ColumnStoreyElevations e;
  e.foot = s.bottomY;
  e.top = s.topY;
  // The two entries are the two directions, and StoreyStirrupStretches takes the governing one at
  // each end.
  for (int j = 0; j < 2; ++j) {
    e.footFraming[j] = s.clearStart[j];
    e.topFraming[j] = s.clearEnd[j];
  }
  return e;
}

// The two stirrup records of storey s of the stack; false when the line's
// table holds none for it.
bool StoreyStirrupRecords(const cGeoPil& g, int s, const ColumnStirrupRecord*& end,
                          const ColumnStirrupRecord*& middle) {
  const ColumnReinfRecord& r = ColumnReinfTable[g.columnLine];
  const ColumnStirrupRecord* st = ColumnStirrups(r);
  // Each storey holds two records, the ends at 2s and the middle at 2s + 1, so storey 3 needs at
  // least eight. On failure the two output pointers are left as they were.
  if (!st || s < 0 || 2 * s + 1 >= r.zoneCount) return false;
  end = st + 2 * s;
  middle = st + 2 * s + 1;
  return true;
}

void WriteColumnBars(cRelazione& r, const ReportTableArgs& args) {
  const int line = args.columnLine;
  // Returning before the table is begun keeps an empty heading out of the report.
  cGeoPil* g = ScheduledStack(line, true);
  if (!g) return;
  BeginReportTable(r, StackTitle("Distinta ferri nel pilastro ", "Distinta ferri nella parete ", line),
                   {{"<100 |>90  |>50|<120       |<120      |<70|<70|<70|<110|>80 |>90     ",
                     "Ferri|Lembo|   |dalla zona |alla zona |Lf1|Lf2|Lf3|Ltot|Peso|Peso tot"}},
                   6);
  // Bottom levels by storey, which ZoneWords needs to turn a run's zone numbers into level names.
  std::vector<int> levels;
  for (int s = 0; s < g->storeyCount; ++s) levels.push_back(g->storeys[static_cast<size_t>(s)].bottomLevel);
  const ColumnReinfRecord& record = ColumnReinfTable[line];
  const ColumnBarRun* runs = ColumnRuns(record);
  // A line without stored runs gets a count of zero, and so the headings with no rows.
  const int count = runs ? record.runCount : 0;
  double total = 0;
  for (int i = 0; i < count; ++i) {
    std::vector<ColumnBarPiece> pieces;
    for (int k = 0; k < g->barGroupCount; ++k) {
      const ColumnBarGroup& group = g->barGroups[static_cast<size_t>(k)];
      // Pieces are matched to the run by its index in the stored list. Groups without bars are
      // passed over so that they do not use up one of the three length cells.
      if (group.run == i && group.barCount > 0) pieces.push_back({group.barCount, group.length});
    }
    const ColumnRunRow row = ColumnRunCells(runs[i], pieces, levels);
    total += row.weight;
    r.Cells = row.cells;
    // The sum over the runs is shown only on the last row; the others push a blank to fill the
    // column.
    r.Cells.push_back(i == count - 1 ? ReportFixed(total, 8, 2) : "");
    r.WriteTableRow();
  }
}

void WriteColumnStirrups(cRelazione& r, const ReportTableArgs& args) {
  const int line = args.columnLine;
  // Stirrups do not depend on the bar layout, so that step is not asked for.
  cGeoPil* g = ScheduledStack(line, false);
  if (!g) return;
  BeginReportTable(
      r, StackTitle("Distinta staffe nel pilastro ", "Distinta staffe nella parete ", line),
      {{"<70  |<150    |<140            |<220                |<220                |>80 |>90     ",
        "     |Pilastro|Lunghezza staffe|Staffatura tipo     |Staffatura tipo     |Peso|Peso tot"},
       {"<70  |<80|<70 |<50 |<40  |<50  |<36|<38|<38|<38|<70 |<36|<38|<38|<38|<70 |>80 |>90     ",
        "li-ls|BxH|Luce|Lst |Lg1  |Lg2  |d  |nst|ng1|ng2|Ltot|d  |nst|ng1|ng2|Ltot|    |        "}},
      6);
  double total = 0;
  for (int s = 0; s < g->storeyCount; ++s) {
    const ColumnStoreyRecord& storey = g->storeys[static_cast<size_t>(s)];
    // The foot zone provides shape, cover and the shear flag for the whole storey.
    const ColumnStackZone& foot = g->zones[static_cast<size_t>(2 * s)];
    r.Cells = {LevelRangeCell(storey.bottomLevel, storey.topLevel), SectionSizeCell(storey.b, storey.h),
               std::to_string((storey.topY - storey.bottomY) / 10)};
    const ColumnStirrupRecord *end = nullptr, *middle = nullptr;
    ColumnStoreyStirrups row;
    if (StoreyStirrupRecords(*g, s, end, middle)) {
      const ColumnStirrupSection section{storey.b, storey.h, foot.shape, foot.cover, storey.isWall != 0};
      row = StoreyStirrupCells(*end, *middle, Elevations(storey), section,
                               ColumnStirrupSteel(storey.bottomLevel).gs, (foot.flags & ZoneShearNotCovered) != 0);
    } else {
      // The blanks keep the weight total in its column when the storey has no stirrup records.
      row.cells.assign(14, "");
    }
    total += row.weight;
    r.Cells.insert(r.Cells.end(), row.cells.begin(), row.cells.end());
    r.Cells.push_back(s == g->storeyCount - 1 ? ReportFixed(total, 8, 2) : "");
    r.WriteTableRow();
  }
}

void WriteColumnSteelAreas(cRelazione& r, const ReportTableArgs& args) {
  // The 0 fills the limit state's place: this table shows stored reinforcement and runs no section
  // check, so its title names no combination.
  WriteCheckedColumnLevelTable(
      r, args.level, "TableColumnSteelAreas", 0, "Area ferri nei pilastri al piano " + std::to_string(args.level),
      {{"<70|^70|>237               |>237               |^58  |^324        ",
        "   |   |   Sezione di testa|   Sezione di piede|     | Staffatura "},
       {"<70|^70|>63 |>58 |>58 |>58 |>63 |>58 |>58 |>58 |^58  |>100   |^82|>100   |^42",
        "Pil|BxH|Ades|Asin|Asup|Ainf|Ades|Asin|Asup|Ainf|Af/Ac|Estremi|Lz|Mezzeria|Lz"}},
      [](CPrgPil&) { GeoPil->LoadZoneReinforcement(); },
      [&r](CPrgPil&, int line, int z, const auto& emit) {
        cGeoPil& g = *GeoPil;
        const ColumnStackZone& foot = g.zones[static_cast<size_t>(z)];
        // Returning without emitting leaves the storey out of the table.
        if (foot.flags & ZoneSkipped) return;
        const int s = foot.storey;
        // z is the foot zone and its head is read at z + 1, so that zone must exist too.
        if (s < 0 || s >= g.storeyCount || z + 1 >= g.zoneCount) return;
        const ColumnStoreyRecord& storey = g.storeys[static_cast<size_t>(s)];
        const ColumnStackZone& head = g.zones[static_cast<size_t>(z + 1)];
        ColumnAreaInput in;
        for (int f = 0; f < 4; ++f) {
          in.head[f] = head.faces[f].steelArea;
          in.foot[f] = foot.faces[f].steelArea;
        }
        // Without a column or section type the area becomes 0, which ColumnAreaCells shows as a
        // blank ratio.
        const SectionTypeRecord* type = storey.column ? ColumnSectionType(storey.column->sezione) : nullptr;
        in.sectionArea = type ? type->EA : 0;
        // Only the foot's flags are passed on, so they decide the blanks for the head areas as
        // well.
        in.flags = foot.flags;
        in.elevations = Elevations(storey);
        // The result can be ignored because ColumnAreaCells tests the two pointers itself.
        StoreyStirrupRecords(g, s, in.end, in.middle);
        r.Cells = {ColumnLabelCell(line), SectionSizeCell(storey.b, storey.h)};
        const std::vector<std::string> cells = ColumnAreaCells(in);
        r.Cells.insert(r.Cells.end(), cells.begin(), cells.end());
        emit();
      });
}

// The two schedules of a stack need a column line, the area table a level; a negative number fails
// the gate.
const auto kPerLine = [](const ReportTableArgs& args) { return args.columnLine >= 0; };
const auto kAtLevel = [](const ReportTableArgs& args) { return args.level >= 0; };

GatedReportTable columnBars("TableColumnBars", kPerLine, WriteColumnBars);
GatedReportTable columnStirrups("TableColumnStirrups", kPerLine, WriteColumnStirrups);
GatedReportTable columnSteelAreas("TableColumnSteelAreas", kAtLevel, WriteColumnSteelAreas);

ReportLegend columnBarsLegend("LegendColumnBars", [](cRelazione& r) {
  // The single entry for lengths explains all three piece columns, whose cells read as number of
  // bars x length.
  WriteLegendRows(r, "Distinta ferri nei pilastri",
                  {{"Ferri", "Numero e diametro del gruppo di ferri"},
                   {"Lembo", "Lembo di posizione dei ferri: sin/des/sup/inf/cir"},
                   {"dalla zona", "Zona di inizio del gruppo di ferri"},
                   {"alla zona", "Zona di fine del gruppo di ferri"},
                   {"Lfe", "Lunghezza ferri (n.ferri x L.ferro)", "cm"},
                   {"Peso", "Peso del gruppo di ferri", "kg"},
                   {"Peso tot", "Peso totale dei ferri presenti nella pilastrata", "kg"}});
});

ReportLegend columnStirrupsLegend("LegendColumnStirrups", [](cRelazione& r) {
  // Lengths are in cm and diameters in mm, as StoreyStirrupCells writes them; the entries for d,
  // the counts and Ltot serve both groups of columns.
  WriteLegendRows(r, "Distinta staffe nei pilastri",
                  {{"li-ls", "Livelli inferiore e superiore del pilastro"},
                   {"BxH", "Dimensioni della sezione", "cm"},
                   {"Luce", "Luce del pilastro (estradosso-estradosso livelli)", "cm"},
                   {"Lst", "Lunghezza della singola staffa", "cm"},
                   {"Lg1", "Lunghezza del singolo gancio in direzione H", "cm"},
                   {"Lg2", "Lunghezza del singolo gancio in direzione B", "cm"},
                   {"d", "Diametro staffe", "mm"},
                   {"nst", "Numero totale staffe"},
                   {"ng1", "Numero totale ganci in direzione H"},
                   {"ng2", "Numero totale ganci in direzione B"},
                   {"Ltot", "Lunghezza di sviluppo totale della staffatura", "cm"},
                   {"Peso", "Peso staffatura del singolo pilastro", "kg"},
                   {"Peso tot", "Peso totale staffatura per tutta la pilastrata", "kg"}});
});

ReportLegend columnSteelAreasLegend("LegendColumnSteelAreas", [](cRelazione& r) {
  // Each stirrup entry describes two columns together: the text built by StirrupWords and the
  // stretch length beside it.
  WriteLegendRows(r, "Area ferri nei pilastri",
                  {{"Pil", "Indice del pilastro"},
                   {"BxH", "Dimensioni BxH della sezione", "cm"},
                   {"Ades Asin ...", "Area di armatura posta sul lembo"},
                   {"Af/Ac", "Rapporto medio Area di ferro/Area di calcestruzzo", "%"},
                   {"Staffe estremi", "N.bracci (in dir.H/B), diametro, passo, lunghezza zona di infittimento"},
                   {"Staffe mezzeria", "N.bracci (in dir.H/B), diametro, passo, lunghezza zona centrale"}});
});

}  // namespace column_schedules
