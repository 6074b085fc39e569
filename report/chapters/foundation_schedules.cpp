// The schedules of the foundations: the steel areas of the two verification
// cantilevers of every footing, the bar schedule of every footing and the
// bar schedule of the rafts of a level (the two meshes and the stitching bars
// along the beams). They read the designed bars through the footing and raft
// geometries, weigh the bars themselves and change no design data.
#include "report/chapters/foundation_schedules.h"

#include <algorithm>
#include <string>
#include <vector>

#include "design/base/bar_functions.h"
#include "design/footings/footing.h"
#include "design/rafts/raft_design.h"
#include "design/rafts/raft_geometry.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/footing_type.h"
#include "model/records/slab_zone.h"
#include "model/reinforcement/reinf_tables.h"
#include "platform/grid_text.h"
#include "platform/strings.h"
#include "report/chapters/beam_schedules.h"
#include "report/chapters/report_format.h"
#include "report/chapters/table_kit.h"

// Lengths arrive in mm and the weight uses them in full, while the Lfe cell prints whole cm, cut
// and not rounded: 5 bars of 2405 mm show as "5 x 240".
FootingBarRow FootingBarCells(const FootingBarRecord& bar, int length) {
  FootingBarRow row;
  const std::string count = std::to_string(bar.count);
  row.weight = BarGroupWeight(bar.diameter, bar.count, length);
  // The kind is checked against 0..3 before it indexes the name list, so a stray stored code gives
  // an empty Tipo cell instead of a read past the list. The cell itself is kept, which holds the
  // Lfe and Peso cells in their columns.
  row.cells = {count + DiameterSign + std::to_string(bar.diameter),
               bar.barKind >= 0 && bar.barKind <= 3 ? FootingBarKindNames[bar.barKind] : "",
               count + " x " + std::to_string(length / 10), ReportFixed(row.weight, 8, 2)};
  return row;
}

// Unlike the footing rows, the lengths here are already in cm. The factor turns mm2 times cm into
// kg of steel (7850 kg/m3): 1000 cm of a 100 mm2 bar weigh 100 x 1000 x 0.0000785 = 7.85 kg, or
// 3.925 kg when the line is shared.
RaftBarRow RaftBarCells(const RaftBarLine& line) {
  RaftBarRow row;
  const double factor = line.shared ? 0.5 : 1.0;
  // The counts are widened to double before the product, so long totals cannot overflow an int. A
  // stitching line leaves countB and lengthB at 0 and its second term drops out.
  const double cm = static_cast<double>(line.countB) * line.lengthB + static_cast<double>(line.countA) * line.lengthA;
  row.weight = BarArea(line.diameter) * cm * factor * 0.0000785;
  const std::string d = DiameterSign + std::to_string(line.diameter);
  const auto lengths = [](int count, int cm) { return std::to_string(count) + " x " + std::to_string(cm); };
  // Seven cells are written for both kinds of line, with blanks where one does not apply: a mesh
  // has no Trv, a stitching bar no Lfe2, and frp is filled for shared bars only. A mesh of 20 and
  // 15 bars reads "20+15" before the diameter.
  row.cells = {line.mesh ? "" : std::to_string(line.span),
               line.mesh ? std::to_string(line.countA) + "+" + std::to_string(line.countB) + d
                         : std::to_string(line.countA) + d,
               std::to_string(line.spacing / 10),
               lengths(line.countA, line.lengthA),
               line.mesh ? lengths(line.countB, line.lengthB) : "",
               factor < 1 ? ReportFixed(factor, 8, 1) : "",
               ReportFixed(row.weight, 8, 2)};
  return row;
}

namespace foundation_schedules {

// The count is held to the table's capacity, so the loops over column lines cannot index past it
// even if the stored count is larger.
int ColumnLineCount() { return std::min<int>(Dimensions.nc, ColumnLineTable.Capacity()); }

// The Pln, Sezione, dir and lf cells of the footing of column line `line`.
std::vector<std::string> FootingCells(int line, const cGeoPln& footing) {
  const ColumnLineRecord& cl = ColumnLineTable[line];
  const int type = footing.footingType;
  // Footing types count from 1, so type 1 reads entry 0, and a 0 means no entry. The range tests
  // must come before the lookup.
  const std::string name = type >= 1 && type <= Dimensions.ntpln && type <= FootingTypeTable.Capacity()
                               ? FieldText(FootingTypeTable[type - 1].nome)
                               : "";
  // An odd orientation code prints Y and an even one X; the line index is printed from 1.
  return {std::to_string(line + 1), name, cl.ot % 2 ? "Y" : "X", std::to_string(cl.lf)};
}

// B x H, L, Ai, As of a verification cantilever.
void AddCantilever(std::vector<std::string>& cells, const FootingSideRecord& side) {
  // Dimensions go from mm to whole cm with the remainder dropped, areas from mm2 to cm2: 1257 mm2
  // prints as 12.57.
  cells.push_back(std::to_string(side.width / 10) + " x " + std::to_string(side.height / 10));
  cells.push_back(std::to_string(side.projection / 10));
  cells.push_back(ReportFixed(side.bottomSteelArea * 0.01, 8, 2));
  cells.push_back(ReportFixed(side.topSteelArea * 0.01, 8, 2));
}

// One geometry object serves every footing, so each row is finished before the next line is built.
// A row has 13 cells: four that identify the footing, four per cantilever and a blank one between
// the two groups, matching the column spec.
void WriteFootingSteelAreas(cRelazione& r, const ReportTableArgs&) {
  BeginReportTable(
      r, "Area ferri nei plinti",
      {{"<42|<140   |^32|<70|<310                           |<60|<310                           ",
        "   |       |   |   |Mensole in direzione principale|   |Mensole in direzione secondaria"},
       {"<42|<140   |^32|<70|<90     |>74   |>84     |>62   |<60|<90     |>74    |>84    |>62   ",
        "Pln|Sezione|dir|lf |BxH     |     L|      Ai|    As|   |BxH     |      L|     Ai|    As"}},
      8);
  // Without a footing geometry the loop never starts and the table consists of its headings.
  cGeoPln* footing = GeoPln;
  for (int line = 0; footing && line < ColumnLineCount(); ++line) {
    // A line whose footing cannot be built is skipped without a row, so the printed Pln numbers
    // can have gaps. The sums are made after the build and before the sides are read.
    if (!footing->BuildFooting(line)) continue;
    footing->SumBarAreas();
    r.Cells = FootingCells(line, *footing);
    // Side 0 fills the columns of the main direction and side 2 those of the secondary one.
    AddCantilever(r.Cells, footing->sides[0]);
    r.Cells.push_back("");
    AddCantilever(r.Cells, footing->sides[2]);
    r.WriteTableRow();
  }
}

void WriteFootingBars(cRelazione& r, const ReportTableArgs&) {
  const char* spec = "<42|<140   |^32|<70|<100 |<120|<100|>80 |>90     ";
  BeginReportTable(r, "Distinta ferri nei plinti",
                   {{spec, "Pln|       |   |   |Ferri|Tipo|Lfe |Peso|Peso tot"},
                    {spec, "   |Sezione|dir|lf |     |    |    |    |        "}},
                   6);
  cGeoPln* footing = GeoPln;
  for (int line = 0; footing && line < ColumnLineCount(); ++line) {
    // The bars are laid out only after a successful build, and the lengths printed below come from
    // that layout.
    if (!footing->BuildFooting(line) || !footing->LayoutBars()) continue;
    if (line >= FootingReinfTable.Count()) continue;
    const FootingReinfRecord& record = FootingReinfTable[line];
    const FootingBarRecord* bars = FootingBars(record);
    // Record i supplies the diameter and count, shape i the length. Taking the smaller of the two
    // counts keeps every index valid in both lists.
    const int count = std::min<int>(record.barCount, footing->barShapeCount);
    double total = 0;
    for (int i = 0; bars && i < count; ++i) {
      // Only the first row names the footing; the following rows start with four blanks so that
      // their bar cells stay in the same columns.
      r.Cells = i == 0 ? FootingCells(line, *footing) : std::vector<std::string>(4);
      const FootingBarRow row = FootingBarCells(bars[i], footing->barShapes[static_cast<size_t>(i)].length);
      total += row.weight;
      r.Cells.insert(r.Cells.end(), row.cells.begin(), row.cells.end());
      // The total appears once, beside the footing's last bar row, when all weights have been
      // added.
      r.Cells.push_back(i == count - 1 ? ReportFixed(total, 8, 2) : "");
      r.WriteTableRow();
    }
  }
}

// The schedule lines of the raft just laid out: its two meshes, then the
// stitching bars of every strip its bar grid lists.
std::vector<RaftBarLine> RaftLines(const cGeoPlt& raft) {
  // The raft must have been built and laid out, and parts[0] must be set, because the stitching
  // lines read the edge spans through it. A zone without bar records returns an empty list.
  std::vector<RaftBarLine> lines;
  const RaftReinfRecord* record = cGeoPlt::ReinfOf(raft.slabZone);
  const RaftBarRecord* bars = record ? RaftBars(*record) : nullptr;
  if (!bars) return lines;
  // The first two bar records are the meshes; a record with fewer gives fewer mesh lines.
  for (int j = 0; j < std::min<int>(2, record->barCount); ++j) {
    RaftBarLine line;
    int count[2], length[2];
    raft.StripBarSummary(j, count, length);
    line.diameter = bars[j].diameter;
    line.spacing = bars[j].spacing;
    line.countA = count[0], line.lengthA = length[0];
    line.countB = count[1], line.lengthB = length[1];
    lines.push_back(line);
  }
  const int n = raft.VertexCount();
  for (int s : raft.ListedStitchStrips()) {
    const RaftBarRecord* bar = raft.StitchRecord(s);
    // The test on n also protects the modulo below from a division by zero.
    if (!bar || n <= 0) continue;
    // Strip 2 + k runs along edge k inside this raft, strip 2 + n + k along
    // the same edge inside the raft across its beam; with a raft on both
    // sides of the beam both rafts list the bars, each weighing half.
    const int edge = (s - 2) % n;
    // With 4 edges, strips 3 and 7 both give edge 1, and strip 7 is the one tested below to see
    // whether a raft lies across the beam.
    const RaftStrip& strip = raft.strips[static_cast<size_t>(s)];
    RaftBarLine line;
    line.mesh = false;
    line.diameter = bar->diameter;
    line.spacing = bar->spacing;
    line.countA = strip.bottomBarCount;
    // The stored length is in mm and the line holds cm: 1250 becomes 125.
    line.lengthA = bar->length / 10;
    line.span = raft.parts[0]->edgeSpans[edge];
    line.shared = raft.strips[static_cast<size_t>(2 + n + edge)].Exists();
    lines.push_back(line);
  }
  return lines;
}

void WriteRaftBars(cRelazione& r, const ReportTableArgs& args) {
  BeginReportTable(r, "Distinta ferri nelle platee al piano " + std::to_string(args.level),
                   {{"<50|<280      |<36|<100 |<74  |<80 |<80 |>80|>80 |>90     ",
                     "Plt|Tipo ferro|Trv|Ferri|Passo|Lfe1|Lfe2|frp|Peso|Peso tot"}},
                   8);
  cGeoPlt& raft = CurrentRaftGeometry();
  const int zones = std::min<int>(Dimensions.ns, SlabZoneTable.Capacity());
  for (int z = 0; z < zones; ++z) {
    if (SlabZoneTable[z].lf != args.level) continue;
    // The order matters: the layout needs the built raft, and RaftLines needs both the layout and
    // parts[0].
    if (!raft.BuildRaft(z) || !raft.LayoutBars() || !raft.parts[0]) continue;
    const std::vector<RaftBarLine> lines = RaftLines(raft);
    double total = 0;
    for (size_t j = 0; j < lines.size(); ++j) {
      const RaftBarRow row = RaftBarCells(lines[j]);
      total += row.weight;
      // The zone number stands on the first row only. Rows 0 and 1 take texts 9082 and 9083, and
      // all later rows share 9084.
      r.Cells = {j == 0 ? std::to_string(z + 1) : "", LoadResString(9082 + static_cast<int>(std::min<size_t>(j, 2)))};
      r.Cells.insert(r.Cells.end(), row.cells.begin(), row.cells.end());
      r.Cells.push_back(j + 1 == lines.size() ? ReportFixed(total, 8, 2) : "");
      r.WriteTableRow();
    }
  }
}

const auto kAlways = [](const ReportTableArgs&) { return true; };
// The raft schedule belongs to one level, so a negative level gives no table.
const auto kAtLevel = [](const ReportTableArgs& args) { return args.level >= 0; };

GatedReportTable footingSteelAreas("TableFootingSteelAreas", kAlways, WriteFootingSteelAreas);
GatedReportTable footingBars("TableFootingBars", kAlways, WriteFootingBars);
GatedReportTable raftBars("TableRaftBars", kAtLevel, WriteRaftBars);

// Each row holds the column's heading, its meaning and, for measured quantities, the unit.
ReportLegend footingBarsLegend("LegendFootingBars", [](cRelazione& r) {
  WriteLegendRows(r, "Distinta ferri nei plinti",
                  {{"Pln", "Indice del plinto"},
                   {"Sezione", "Sigla della sezione in pianta"},
                   {"dir", "Direzione di orientazione della sezione"},
                   {"lf", "Livello di fondazione"},
                   {"Ferri", "Numero e diametro del gruppo di ferri"},
                   {"Tipo", "Tipo del ferro: aperto/chiuso (sup/inf)"},
                   {"Lfe", "Lunghezza ferri (n.ferri x L.ferro)", "cm"},
                   {"Peso", "Peso del gruppo di ferri", "kg"},
                   {"Peso tot", "Peso totale dei ferri presenti nel plinto", "kg"}});
});

ReportLegend footingSteelAreasLegend("LegendFootingSteelAreas", [](cRelazione& r) {
  WriteLegendRows(r, "Area ferri nei plinti",
                  {{"Pln", "Indice del plinto"},
                   {"Sezione", "Sigla della sezione in pianta"},
                   {"dir", "Direzione di orientazione della sezione"},
                   {"lf", "Livello di fondazione"},
                   {"BxH", "Dimensioni B ed H delle mensole di verifica all'attacco col pilastro", "cm"},
                   {"L", "Luce di inflessione delle mensole di verifica", "cm"},
                   {"Ai As", "Area armatura inferiore e superiore", "cmq"}});
});

ReportLegend raftBarsLegend("LegendRaftBars", [](cRelazione& r) {
  WriteLegendRows(r, "Area ferri nelle platee",
                  {{"Plt", "Indice della platea"},
                   {"Tipo", "Tipo di ferro"},
                   {"Trv", "Trave di riferimento posizione"},
                   {"Ferri", "Numero e diametro del gruppo di ferri"},
                   {"Passo", "Passo di disposizione dei ferri", "cm"},
                   {"Lfe1 Lfe2", "Lunghezza media ferri in due direzioni (n.ferri x L)", "cm"},
                   {"frp", "Riduzione peso ferri condivisi (0.5 se condivisi)", "%"},
                   {"Peso", "Peso del gruppo di ferri", "kg"},
                   {"Peso tot", "Peso totale dei ferri presenti nella platea", "kg"}});
});

}  // namespace foundation_schedules
