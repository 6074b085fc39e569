// The steel areas and the bar and stirrup schedules of the beams of a level:
// one row per span with the face areas and stirrups of its three zones, one
// row per bar group of every beam line with its weight and the line's total,
// and one row per span with the stirrup positions, lengths and weight of its
// three stirrup zones. They read the designed bars through the beam-line geometry
// and change nothing but the geometry's two working totals.
#include "report/chapters/beam_schedules.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "design/base/bar_functions.h"
#include "design/base/design_base.h"
#include "design/beams/beam_design_support.h"
#include "design/beams/beam_line.h"
#include "model/records/bar_type.h"
#include "model/records/dimensions.h"
#include "model/records/frame.h"
#include "model/records/section_type.h"
#include "model/records/span.h"
#include "model/reinforcement/reinf_rules.h"
#include "model/reinforcement/reinf_tables.h"
#include "platform/text.h"
#include "report/chapters/report_format.h"
#include "report/chapters/table_kit.h"

namespace {

// The stirrup positions of a zone: an end zone l/s + 1, the middle one
// l/s - 1 (0 when l/s is 0).
int Positions(const BeamStirrupZone& z, bool middle) {
  // Integer division, so the spacing must not be zero; SpanStirrupCells refuses such zones first.
  // A length of 1000 at spacing 150 gives 6, hence 7 positions in an end zone and 5 in the middle
  // one, whose two limits are already counted by its neighbours.
  const int n = z.length / z.spacing;
  if (!middle) return n + 1;
  return n == 0 ? 0 : n - 1;
}

}  // namespace

// Area in mm2 times length in mm times the density of steel, 7.85e-6 kg/mm3. Four bars of 314 mm2,
// 5000 mm long, weigh 49.30 kg. The cast comes first so that the whole product is computed in
// floating point and cannot overflow an int.
double BarGroupWeight(int diameter, int count, int length) {
  return static_cast<double>(BarArea(diameter)) * count * length * 7.85e-6;
}

// Returns 18 cells, five per zone and then flange length, tie length and weight, with the
// unrounded weight beside them for the caller's total.
BeamSpanStirrups SpanStirrupCells(const BeamStirrupZone zones[3], const BeamStirrupSection& section, int cover,
                                  double hook) {
  BeamSpanStirrups out;
  for (int i = 0; i < 3; ++i)
    if (zones[i].spacing <= 0) {
      // One zone without a valid spacing blanks the whole span. The 18 empty cells keep the
      // columns in step with the heading, and no weight is added.
      out.cells.assign(18, "");
      return out;
    }
  const int c = cover - zones[0].diameter / 2;
  // An odd number of legs needs a single tie besides the closed stirrups. One length, from the
  // diameter of the left zone, serves all three zones, and it stays 0 when no zone has an odd
  // number.
  const bool anyTie = zones[0].legs % 2 || zones[1].legs % 2 || zones[2].legs % 2;
  const int lg = anyTie ? TieLength(section.h, c, hook, zones[0].diameter) / 10 : 0;
  int q = 0, r = 0;
  // Flange stirrups exist for shapes 1 and 2 alone. With equal flange heights one stirrup spans
  // the web and both flanges: b 300 and flanges of 250 give a width of 800. With unequal heights
  // there are two, q and r, each spanning the web and one flange, here 550 wide.
  if (section.shape == 1 || section.shape == 2) {
    if (section.h2 == section.h1) {
      q = StirrupLength(section.b + section.b2 + section.b1, section.h2, c, 0, zones[1].diameter, hook) / 10;
    } else {
      q = StirrupLength(section.b + section.b2, section.h2, c, 0, zones[0].diameter, hook) / 10;
      r = StirrupLength(section.b + section.b1, section.h1, c, 0, zones[0].diameter, hook) / 10;
    }
  }
  for (int i = 0; i < 3; ++i) {
    const BeamStirrupZone& z = zones[i];
    const int positions = Positions(z, i == 1);
    const int n = z.legs;
    // Splits the legs into closed stirrups of two and at most one tie: 5 legs give k = 2 and t =
    // 1, 4 legs give k = 2 and t = 0, a single leg gives a tie alone.
    const int t = n % 2;
    const int k = n >= 2 ? n / 2 : 0;
    int lsta = 0;
    if (k > 0) {
      // The web stirrups overlap, each spanning part of the width. For b = 300, 2 or 3 legs give
      // the full 300, 4 legs give 100 * 2 = 200 and 5 legs 75 * 3 = 225. The test on k ensures n
      // is at least 2, so the divisor is not zero.
      const int w = (section.b / (n - 1)) * ((n + 1) / 2);
      lsta = StirrupLength(w, section.h, c, 0, z.diameter, hook) / 10;
    }
    // Lengths are in cm here, so the density factor is ten times that of BarGroupWeight. Seven
    // positions with one stirrup of 150 cm and an area of 50 mm2 weigh 7 * 150 * 50 * 0.0000785 =
    // 4.12 kg.
    out.weight += static_cast<double>(positions) * (k * lsta + q + r + t * lg) * BarArea(z.diameter) * 0.0000785;
    out.cells.push_back(DiameterSign + std::to_string(z.diameter));
    out.cells.push_back(std::to_string(positions * t));
    // Counts positions, not pieces: where the flanges need two stirrups, q and r together count
    // once.
    out.cells.push_back(std::to_string(q > 0 || r > 0 ? positions : 0));
    out.cells.push_back(std::to_string(positions * k));
    out.cells.push_back(std::to_string(lsta));
  }
  // Two different flange stirrups are shown as a sum, such as "150+130"; a single one as a plain
  // number, which is 0 for a section without flanges.
  out.cells.push_back(std::to_string(q) + (r >= 1 ? "+" + std::to_string(r) : ""));
  out.cells.push_back(std::to_string(lg));
  out.cells.push_back(ReportFixed(out.weight, 8, 2));
  return out;
}

// Gives five cells: count and diameter, type, first zone, last zone, and count by length in cm.
std::vector<std::string> BarGroupCells(const BeamBarRun& run, int count, int length) {
  const bool plural = count > 1;
  const bool bent = run.firstBend != 0 || run.secondBend != 0;
  std::string type;
  // The type joins two words. Entries 0 to 3 depend on bent and plural, entries 4 to 9 on face and
  // plural: two bent bars on face 2 take entries 3 and 9. A face outside 0 to 2 leaves the type
  // empty, which keeps the index inside these groups.
  if (run.face >= 0 && run.face <= 2)
    type = BarWordTable[(bent ? 2 : 0) + (plural ? 1 : 0)] + BarWordTable[4 + 2 * run.face + (plural ? 1 : 0)];
  // Zones are numbered from 1 along the whole line, three to a span: zone 5 gives word 10 + 1 and
  // span 2. A number below 1 gives an empty cell.
  const auto zone = [](int z) {
    if (z < 1) return std::string();
    return BarWordTable[10 + (z - 1) % 3] + " trv." + std::to_string((z - 1) / 3 + 1);
  };
  return {std::to_string(count) + DiameterSign + std::to_string(run.diameter), type, zone(run.firstZone),
          zone(run.lastZone), std::to_string(count) + " x " + std::to_string(length / 10)};
}

// Gives five cells per zone, with or without stirrups, so that the three zones of a row stay
// aligned. Areas are divided by 100, so 1256 prints as 12.6; stirrup spacing and zone length go
// from mm to cm.
std::vector<std::string> BeamZoneAreaCells(const int areas[3], const BeamStirrupZone* stirrups) {
  std::vector<std::string> cells;
  for (int f = 0; f < 3; ++f) cells.push_back(ReportFixed(areas[f] * 0.01, 8, 1));
  if (!stirrups) {
    cells.insert(cells.end(), 2, "");
    return cells;
  }
  cells.push_back(std::to_string(stirrups->legs) + DiameterSign + std::to_string(stirrups->diameter) + "/" +
                  std::to_string(stirrups->spacing / 10));
  cells.push_back(std::to_string(stirrups->length / 10));
  return cells;
}

namespace beam_schedules {

// The beam line of frame f at `level` with its bars laid out; null when the
// frame has no beams there or no bars.
cGeoTrv* LineWithBars(int f, int level) {
  // The pointer returned is the shared geometry object, so its contents hold until the next call
  // builds another line. No checks are run on it, unlike in the check tables.
  cGeoTrv* g = BeamLineGeometry;
  if (!g || !g->BuildBeamLine(f, level) || !g->LayoutBars()) return nullptr;
  return g;
}

int FrameCount() { return std::min<int>(Dimensions.nt, FrameTable.Capacity()); }

// The span number a beam table shows for span `span` (0-based) of the
// level: a half the data check made at a wall panel by the span it split.
int UserSpanNumber(int span) {
  // With nb = 12 and dnb = 2, span 9 prints as 10, while span 10 becomes 11 and is translated. The
  // result is for printing; the tables are still indexed with the untranslated number.
  const int n = span + 1;
  return n > Dimensions.nb - Dimensions.dnb ? GetUserSpanNumber(n) : n;
}

void WriteBeamSteelAreas(cRelazione& r, const ReportTableArgs& args) {
  BeginReportTable(r, "Area ferri nelle travi al piano " + std::to_string(args.level),
                   {{"<42|>74|>294                 |>294                 |>294                 ",
                     "   |   |     Zona di sinistra|     Zona di mezzeria|       Zona di destra"},
                    {"<42|>74|>63|>53|>53|>73  |>52|>63|>53|>53|>73  |>52|>63|>53|>53|>73  |>52",
                     "Trv|BxH| As| Ap| Ai|Staffe|Lz| As| Ap| Ai|Staffe|Lz| As| Ap| Ai|Staffe|Lz"}},
                   8);
  const int levelSpans = std::min<int>(Dimensions.nb, LevelSpanTable.RowCapacity());
  const bool levelInTable = args.level < LevelSpanTable.Levels();
  for (int f = 0; f < FrameCount(); ++f) {
    cGeoTrv* g = LineWithBars(f, args.level);
    if (!g) continue;
    // Done after the bars are laid out and before the zone areas are read below.
    g->LoadZoneReinforcement();
    const BeamReinfRecord* record = g->ReinforcementRecord();
    const BeamStirrupZone* stirrups = record ? BeamStirrups(*record) : nullptr;
    // Zero when the record or its stirrups are absent, so the zones below get a null pointer and
    // two blank cells.
    const int stirrupCount = stirrups ? record->zoneCount : 0;
    for (int z = 0; z + 2 < g->zoneCount; z += 3) {
      const BeamZoneRecord& left = g->zones[static_cast<size_t>(z)];
      const int number = left.spanNumber;
      // The order of the tests matters: the level and the number are proved in range before
      // LevelSpanTable is read. A span whose sezione is 0 at this level gets no row.
      if (!levelInTable || number < 0 || number >= levelSpans || LevelSpanTable.At(args.level, number).sezione == 0)
        continue;
      std::string size;
      // The size comes from the section type, not from the span's own widths as in the check
      // tables, and stays blank when there is no section.
      if (left.span >= 0 && left.span < g->spanCount)
        if (const SectionTypeRecord* t = SectionTerms(g->spans[static_cast<size_t>(left.span)]).section)
          size = std::to_string(t->b / 10) + "x" + std::to_string(t->h / 10);
      r.Cells = {std::to_string(UserSpanNumber(number)), size};
      for (int k = z; k < z + 3; ++k) {
        const BeamZoneRecord& zone = g->zones[static_cast<size_t>(k)];
        const int areas[3] = {zone.faces[0].barArea, zone.faces[1].barArea, zone.faces[2].barArea};
        // The stirrup zones are numbered along the whole line, like k, so they are addressed with
        // k and not with the position within the span.
        const std::vector<std::string> cells = BeamZoneAreaCells(areas, k < stirrupCount ? stirrups + k : nullptr);
        r.Cells.insert(r.Cells.end(), cells.begin(), cells.end());
      }
      r.WriteTableRow();
    }
  }
}

void WriteBeamBars(cRelazione& r, const ReportTableArgs& args) {
  BeginReportTable(r, "Distinta ferri nelle travi al piano " + std::to_string(args.level),
                   {{"<60|>60|>40|>40|<80|<140|<120      |<120     |<70|>80 |>100    ",
                     "Tel|i-j|ntr| |Ferri|Tipo|dalla zona|alla zona|Lfe|Peso|Peso tot"}},
                   8);
  for (int f = 0; f < FrameCount(); ++f) {
    cGeoTrv* g = LineWithBars(f, args.level);
    if (!g) continue;
    double total = 0;
    int undersized = 0;
    // A single zone with this flag bit is enough to blank the bar cells of all the groups of the
    // line, whose total then stays 0.
    for (int z = 0; z < g->zoneCount; ++z)
      if (g->zones[static_cast<size_t>(z)].flags & 2) ++undersized;
    const int groups = g->barGroupCount;
    for (int i = 0; i < groups; ++i) {
      const BeamBarGroup& group = g->barGroups[static_cast<size_t>(i)];
      r.Cells.clear();
      if (i == 0) {
        // The last node is found through nodeCount rather than the end of the vector. Column lines
        // are stored from 0 and printed from 1.
        const std::string ij = g->nodeCount > 0 ? std::to_string(g->nodes.front().columnLine + 1) + "-" +
                                                      std::to_string(g->nodes[g->nodeCount - 1].columnLine + 1)
                                                : "";
        r.Cells = {std::to_string(f + 1), ij, std::to_string(FrameTable[f].nSpans), ""};
      } else {
        r.Cells = {"", "", "", ""};
      }
      if (undersized > 0 || !group.run) {
        // Six blanks stand for the five cells of BarGroupCells and the weight, so the row still
        // has 11 cells.
        r.Cells.insert(r.Cells.end(), 6, "");
      } else {
        const std::vector<std::string> cells = BarGroupCells(*group.run, group.barCount, group.length);
        r.Cells.insert(r.Cells.end(), cells.begin(), cells.end());
        const double weight = BarGroupWeight(group.run->diameter, group.barCount, group.length);
        // Sums the unrounded weights, so the total can differ in the last digit from the sum of
        // the printed ones. It appears on the last row of the line, and a line without groups
        // prints nothing.
        total += weight;
        r.Cells.push_back(ReportFixed(weight, 8, 2));
      }
      r.Cells.push_back(i == groups - 1 ? ReportFixed(total, 8, 2) : "");
      r.WriteTableRow();
    }
  }
}

void WriteBeamStirrups(cRelazione& r, const ReportTableArgs& args) {
  BeginReportTable(
      r, "Distinta staffe nelle travi al piano " + std::to_string(args.level),
      {{"<40|<80  |<190                  |<190                  |<190                  |<90 |<40|>80 |>90     ",
        "Tel|Trv  |Staffatura a sinistra |Staffatura in mezzeria|Staffatura a destra   |    |   |Peso|Peso tot"},
       {"<40|<80  |<32|<36|<36 |<36 |<50 |<32|<36|<36 |<36 |<50 |<32|<36|<36 |<36 |<50 |<90 |<40|>80 |>90     ",
        "   |mi-mj|d  |ng |nstp|nsta|Lsta|d  |ng |nstp|nsta|Lsta|d  |ng |nstp|nsta|Lsta|Lstp|Lg |    |        "}},
      8);
  // A level outside the table leaves no specification, and the cover is then taken as 0.
  const BeamBarSpecRecord* spec =
      args.level >= 0 && args.level < BeamSpecTable.bars.Capacity() ? &BeamSpecTable.bars[args.level] : nullptr;
  const int cover = spec ? spec->cf : 0;
  const double hook = BeamStirrupSteel(args.level).gs;
  for (int f = 0; f < FrameCount(); ++f) {
    cGeoTrv* g = LineWithBars(f, args.level);
    if (!g) continue;
    const BeamReinfRecord* record = g->ReinforcementRecord();
    const BeamStirrupZone* stirrups = record ? BeamStirrups(*record) : nullptr;
    double total = 0;
    for (int s = 0; s < g->spanCount; ++s) {
      const BeamSpanRecord& span = g->spans[static_cast<size_t>(s)];
      r.Cells = {s == 0 ? std::to_string(f + 1) : "",
                 std::to_string(span.startColumnLine + 1) + "-" + std::to_string(span.endColumnLine + 1)};
      BeamSpanStirrups row;
      // Span s uses stirrup zones 3s to 3s + 2, so the record must hold at least 3s + 3: the
      // second span needs 6 and reads zones 3 to 5.
      if (stirrups && record->zoneCount >= 3 * s + 3) {
        BeamStirrupSection section;
        if (const SectionTypeRecord* t = SectionTerms(span).section)
          section = {t->forma, t->b, t->h, t->b1, t->h1, t->b2, t->h2};
        row = SpanStirrupCells(stirrups + 3 * s, section, cover, hook);
      } else {
        row.cells.assign(18, "");
      }
      // A blank row adds nothing, so the total covers the spans whose stirrups could be computed.
      // It is printed on the row of the last span.
      total += row.weight;
      r.Cells.insert(r.Cells.end(), row.cells.begin(), row.cells.end());
      r.Cells.push_back(s == g->spanCount - 1 ? ReportFixed(total, 8, 2) : "");
      r.WriteTableRow();
    }
  }
}

// The level has no upper bound here; WriteBeamSteelAreas and WriteBeamStirrups test it against
// their own tables before indexing them.
const auto kAtLevel = [](const ReportTableArgs& args) { return args.level >= 0; };

GatedReportTable beamSteelAreas("TableBeamSteelAreas", kAtLevel, WriteBeamSteelAreas);
GatedReportTable beamBars("TableBeamBars", kAtLevel, WriteBeamBars);
GatedReportTable beamStirrups("TableBeamStirrups", kAtLevel, WriteBeamStirrups);

ReportLegend beamBarsLegend("LegendBeamBars", [](cRelazione& r) {
  WriteLegendRows(r, "Distinta ferri nelle travi",
                  {{"Tel", "Indice del telaio"},
                   {"i-j", "Montanti iniziale e finale della travata di telaio"},
                   {"ntr", "Numero travi presenti nella travata"},
                   {"Ferri", "Numero e diametro del gruppo di ferri"},
                   {"Tipo", "Tipo e posizione dei ferri"},
                   {"dalla zona", "Zona di inizio del gruppo di ferri"},
                   {"alla zona", "Zona di fine del gruppo di ferri"},
                   {"Lfe", "Lunghezza ferri (n.ferri x L.ferro)", "cm"},
                   {"Peso", "Peso del gruppo di ferri", "kg"},
                   {"Peso tot", "Peso totale dei ferri presenti nella travata", "kg"}});
});

// One entry stands for the three columns of the same name, one per zone. Lstp and Lg have a single
// column because their lengths are shared by the three zones of the span.
ReportLegend beamStirrupsLegend("LegendBeamStirrups", [](cRelazione& r) {
  WriteLegendRows(r, "Distinta staffe nelle travi",
                  {{"Tel", "Indice del telaio"},
                   {"Trv", "Montanti iniziale e finale della trave"},
                   {"d", "Diametro staffe in una zona (sinistra, mezzeria, destra)", "mm"},
                   {"ng", "Numero totale ganci nella zona"},
                   {"nstp", "Numero totale staffe di piattabanda (solo per travi a T)"},
                   {"nsta", "Numero totale staffe d'anima"},
                   {"Lsta", "Lunghezza della singola staffa d'anima", "cm"},
                   {"Lstp", "Lunghezza delle staffe di piattabanda", "cm"},
                   {"Lg", "Lunghezza del gancio di legatura", "cm"},
                   {"Peso", "Peso staffatura sulla singola trave", "kg"},
                   {"Peso tot", "Peso totale staffatura per tutta la travata", "kg"}});
});

// As, Ap and Ai follow the face order 0, 1, 2 in which WriteBeamSteelAreas passes the areas. The
// Staffe entry also covers the Lz column, the zone length.
ReportLegend beamSteelAreasLegend("LegendBeamSteelAreas", [](cRelazione& r) {
  WriteLegendRows(r, "Area ferri nelle travi",
                  {{"Trv", "Indice della trave"},
                   {"BxH", "Dimensioni BxH della sezione", "cm"},
                   {"As Ap Ai", "Area di armatura superiore, di parete, inferiore"},
                   {"Staffe", "N.bracci, diametro, passo, lunghezza zona di staffatura"}});
});

}  // namespace beam_schedules
