// The section checks of the foundations: per limit state the stress or the
// strength checks of every footing (punching and its four cantilevers), and
// per level and limit state the stress, strength, crack-width and
// decompression checks of every raft at its two centres and along each edge
// beam. Every table rebuilds each footing or raft, lays its bars out again,
// runs its whole check and prints what the check left for its limit state.
#include "report/chapters/foundation_checks.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "design/footings/footing.h"
#include "design/footings/footing_design.h"
#include "design/rafts/raft_design.h"
#include "design/rafts/raft_geometry.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/footing_type.h"
#include "model/records/limit_state.h"
#include "model/records/slab_zone.h"
#include "platform/text.h"
#include "report/chapters/report_format.h"
#include "report/chapters/table_kit.h"

namespace foundation_checks {

// This spelling carries the RTF superscript markup for the unit, and kStressPreview is the same
// unit as plain text. StressRow passes both, so a change of unit has to be made in the two
// constants together.
const char* const kStress = "kg/cm{\\super 2}";
const char* const kStressPreview = "kg/cmq";
// The index is the side index of cGeoPln::sides: 0 and 1 are the two faces of the main direction,
// 2 and 3 those of the secondary one. FootingCheckCells uses the same j for the name, the side and
// the limit state results.
const char* const kFaceNames[4] = {"des", "sin", "sup", "inf"};

// Guards the per-limit-state arrays, which are indexed directly by s. The gates test it before a
// table is written, and the two cell builders test it again because they can be called without a
// gate.
bool LimitStateInRange(int s) { return s >= 0 && s < kLimitStateCount; }

// The limit state name is converted from code page 1252 to UTF-8 before it is joined to the title,
// so accented letters survive.
std::string Title(const char* text, int s) { return text + Cp1252ToUtf8(LimitStateName(s, true)); }

std::string LevelTitle(const char* text, int level, int s) {
  return text + std::to_string(level) + " per combinazione " + Cp1252ToUtf8(LimitStateName(s, true));
}

// "b/10" "x" "h/10" of two sides in mm.
std::string Size(int32_t b, int32_t h) { return std::to_string(b / 10) + "x" + std::to_string(h / 10); }

// The footing type number is 1-based, so type 1 reads entry 0 of the table. A number below 1,
// above the types in use or above the table's capacity gives null, which the caller prints as an
// empty size cell.
const FootingTypeRecord* FootingTypeOf(const cGeoPln& g) {
  const int t = g.footingType;
  if (t < 1 || t > Dimensions.ntpln || t > FootingTypeTable.Capacity()) return nullptr;
  return &FootingTypeTable[t - 1];
}

// The cells of face j: stress table sf, sc, tc, sfo; strength table M, Mu,
// T, Tu.
void FaceCells(std::vector<std::string>& c, const cGeoPln& g, int s, int j, bool strength) {
  // The resistances and the soil pressure are read from the side, the acting forces and the
  // stresses from the limit state's slot. Both must already be filled by CheckReinforcement, since
  // nothing is computed here.
  const FootingSideRecord& face = g.sides[j];
  const FootingLimitStateRecord& slot = g.limitStates[s];
  if (strength) {
    // Moments are held in kg mm and shears in kg, so a moment of 12500000 prints as 12.50 t m and
    // a shear of 8400 as 8.4 t.
    c.push_back(ReportFixed(slot.faceMoment[j] * 1e-6, 6, 2));
    c.push_back(ReportFixed(face.resistingMoment * 1e-6, 6, 2));
    c.push_back(ReportFixed(slot.faceShear[j] * 0.001, 4, 1));
    c.push_back(ReportFixed(face.shearResistance * 0.001, 4, 1));
  } else {
    // Stresses are multiplied by 100 to go from kg/mm2 to the kg/cm2 of the legend. The soil
    // pressure is multiplied by 0.01 instead, because it is stored on another scale; the two
    // factors are not interchangeable.
    c.push_back(ReportFixed(slot.steelStress[j] * 100, 4, 0));
    c.push_back(ReportFixed(slot.concreteStress[j] * 100, 4, 1));
    c.push_back(ReportFixed(slot.shearStress[j] * 100, 4, 1));
    c.push_back(ReportFixed(face.maxSoilPressure[s] * 0.01, 4, 2));
  }
}

// The footings of the building, each checked with its bars; `row` (footing)
// writes its rows.
template <class Row>
void ForEachCheckedFooting(Row row) {
  // GeoPln is one shared object that every pass overwrites with the next footing. The row callback
  // must therefore take what it needs before it returns and must not keep the reference.
  cGeoPln* g = GeoPln;
  if (!g) return;
  const int lines = std::min<int>(Dimensions.nc, ColumnLineTable.Capacity());
  for (int i = 0; i < lines; ++i) {
    // The order matters: the bars are laid out on the geometry just built, and the check runs on
    // those bars. A column line for which either step fails is skipped and leaves no row.
    if (!g->BuildFooting(i) || !g->LayoutBars()) continue;
    g->CheckReinforcement();
    row(*g);
  }
}

// Both footing tables share this writer. Each header's second line defines 17 columns, the last
// one untitled for the failure mark, and FootingCheckCells must return as many cells: 4 for the
// footing, 6 for each of two faces and 1 mark.
void WriteFootingTable(cRelazione& r, int s, bool strength) {
  const char* top = "   |       |Punzonamento|   |Mensole dir. principale|   |Mensole dir. secondaria";
  if (strength)
    BeginReportTable(r, Title("Verifiche di resistenza nei plinti per combinazione ", s),
                     {{"<30|<90    |>120        |>40|>340                   |>40|>340                   ", top},
                      {"<30|<90    |>60  |>60   |>50|>90  |>50|>60 |>50 |>50|>50|>90  |>50|>60 |>50 |>50|<20",
                       "Pln|Sezione|    P|  Plim|lmb| BxH|   M|  Mu|   T| Tu|lmb| BxH|   M|  Mu|   T| Tu|"}},
                     8);
  else
    BeginReportTable(r, Title("Verifiche tensionali nei plinti per combinazione ", s),
                     {{"<32|<95    |>140        |>50|>316                   |>50|>316                   ", top},
                      {"<32|<95    |>70  |>70   |>50|>84  |>53|>63 |>58 |>58|>50|>84  |>53|>63 |>58 |>58|<20",
                       "Pln|Sezione|    P|  Plim|lmb|  BxH| sf|  sc|  tc|sfo|lmb|  BxH| sf|  sc|  tc|sfo|"}},
                     8);
  // Each footing takes two rows, because its four faces are printed two by two. The cells are
  // replaced whole before each row is written, so nothing carries over from the row before.
  ForEachCheckedFooting([&](const cGeoPln& g) {
    for (int half = 0; half < 2; ++half) {
      r.Cells = FootingCheckCells(g, s, half, strength);
      r.WriteTableRow();
    }
  });
}

// ---- rafts ----

// The design's own strength tests of what a row shows: at a centre the
// hogging moment over its resistance, on an edge beam the sagging moment and
// the shear over theirs (moments in whole tenths of t m, as the design
// compares them).
bool RaftStripFails(const RaftStrip& strip, const RaftStripLimitState& slot, bool centre) {
  // Both sides are cut to whole tenths of t m before they are compared, 100000 kg mm being one
  // tenth. A moment of 1250000 against a resistance of 1210000 gives 12 against 12 and passes,
  // while 1300000 against 1290000 gives 13 against 12 and fails.
  const auto tenths = [](double kgmm) { return static_cast<long long>(std::trunc(kgmm / 100000.0)); };
  // The hogging resistance is taken by magnitude, whatever sign it is stored with, while the
  // acting hogging moment is compared as it stands. Shear is not tested at a centre, and its cells
  // are left blank there.
  if (centre) return tenths(std::fabs(strip.negativeResistingMoment)) < tenths(slot.negativeMoment);
  // The shear is compared unrounded and by magnitude, unlike the moments. A shear equal to its
  // resistance passes.
  return tenths(strip.positiveResistingMoment) < tenths(slot.positiveMoment) ||
         std::abs(static_cast<double>(slot.shear)) > slot.shearResistance;
}

// Indexed by the numeric value of RaftCheckKind, as is valueCells in RaftCheckCells. Reordering or
// extending the enumeration means changing both arrays.
const char* const kRaftTitles[4] = {"Verifiche tensionali nelle platee al piano ",
                                    "Verifiche di resistenza nelle platee al piano ",
                                    "Verifica fessurazione platee al piano ",
                                    "Verifica decompressione platee al piano "};

void BeginRaftTable(cRelazione& r, RaftCheckKind kind, int level, int s) {
  const std::string title = LevelTitle(kRaftTitles[static_cast<int>(kind)], level, s);
  // The second line of each header fixes the cells a row must have: 8 for stress, 8 for strength
  // with the untitled mark column, 7 for cracking and 5 for decompression. RaftCheckCells returns
  // these counts for blank rows too, so the two must be changed together.
  switch (kind) {
    case RaftCheckKind::Stress:
      BeginReportTable(r, title,
                       {{"<32|^74|>105     |^525                   ", "   |   |         |   Tensioni ai lembi   "},
                        {"<32|^74|^105     |>105|>105|>105|>105|>105", "Plt| h |Posizione| Sfs| Scs| Sfi| Sci|  Tc"}},
                       8);
      break;
    case RaftCheckKind::Strength:
      BeginReportTable(r, title,
                       {{"<32|^74|>105     |^420               ", "   |   |         |  Valori ai lembi  "},
                        {"<32|^74|^105     |>105|>105|>105|>105|<20", "Plt| h |Posizione|  Md|  Mu|  Td|  Tu|"}},
                       8);
      break;
    case RaftCheckKind::Cracking:
      BeginReportTable(r, title,
                       {{"<32|^74|^158     |^263           |>150", "   |   |         |Valori ai lembi|Valore ammissibile"},
                        {"<32|^74|^158     |>105 |>105 |>53|>150              ",
                         "Plt| h |Posizione| wsup| winf|   |                mm"}},
                       8);
      break;
    case RaftCheckKind::Decompression:
      BeginReportTable(r, title,
                       {{"<32|^74|^158     |^211           |>105", "   |   |         |               |Valore ammissibile"},
                        {"<32|^74|^158     |^211           |>105", "Plt| h |Posizione|Rapporti Md/Ma |min. 1.0"}},
                       8);
      break;
  }
}

void WriteRaftTable(cRelazione& r, RaftCheckKind kind, int level, int s) {
  // The table is begun before any zone is looked at, so a level without rafts still gets this call
  // and then no rows.
  BeginRaftTable(r, kind, level, s);
  // The raft geometry is shared, and BuildRaft refills it for each zone. The rows of a zone have
  // to be written before the loop moves on.
  cGeoPlt& raft = CurrentRaftGeometry();
  const int zones = std::min<int>(Dimensions.ns, SlabZoneTable.Capacity());
  for (int z = 0; z < zones; ++z) {
    // A zone belongs to the table of its own raft level only, so each raft is listed at one level.
    if (SlabZoneTable[z].lf != level) continue;
    // As with the footings, geometry comes first, then bars, then the check. A zone whose outline
    // or bars cannot be made is skipped without a row.
    if (!raft.BuildRaft(z) || !raft.LayoutBars()) continue;
    CheckRaftReinforcement(raft);
    // Asked only after BuildRaft, because the number of rows depends on the vertices of the raft
    // just built.
    const int positions = RaftPositionCount(raft);
    for (int j = 0; j < positions; ++j) {
      r.Cells = RaftCheckCells(raft, kind, j, s);
      r.WriteTableRow();
    }
  }
}

// The raft tables of a level and limit state; the crack results exist for
// limit states 0 to 2 only, and no crack or decompression table is written
// (or counted) above them.
bool RaftTableGate(RaftCheckKind kind, const ReportTableArgs& a) {
  // The range test comes first, so the limit of 2 for the crack tables only narrows states that
  // are already valid. Limit state 3 is refused for cracking and decompression, while stress and
  // strength accept it as long as it is below kLimitStateCount.
  if (a.level < 0 || !LimitStateInRange(a.limitState)) return false;
  if (kind == RaftCheckKind::Cracking || kind == RaftCheckKind::Decompression) return a.limitState <= 2;
  return true;
}

// The kind is a template argument so that each table gets a plain function taking nothing but the
// report arguments, the form in which a gate is handed to GatedReportTable. RaftBody does the same
// for the writer.
template <RaftCheckKind kKind>
bool RaftGate(const ReportTableArgs& a) {
  return RaftTableGate(kKind, a);
}

template <RaftCheckKind kKind>
void RaftBody(cRelazione& r, const ReportTableArgs& a) {
  WriteRaftTable(r, kKind, a.level, a.limitState);
}

// Only the limit state is tested: the footing tables cover the whole building, so the level in the
// arguments plays no part.
const auto kFootingGate = [](const ReportTableArgs& a) { return LimitStateInRange(a.limitState); };

// The two footing tables differ only in the flag they pass to the common writer, which selects the
// header, the face cells and the failure tests together.
GatedReportTable footingStress("TableFootingStressChecks", kFootingGate,
                               [](cRelazione& r, const ReportTableArgs& a) { WriteFootingTable(r, a.limitState, false); });
GatedReportTable footingStrength("TableFootingStrengthChecks", kFootingGate, [](cRelazione& r, const ReportTableArgs& a) {
  WriteFootingTable(r, a.limitState, true);
});
GatedReportTable raftStress("TableRaftStressChecks", RaftGate<RaftCheckKind::Stress>, RaftBody<RaftCheckKind::Stress>);
GatedReportTable raftStrength("TableRaftStrengthChecks", RaftGate<RaftCheckKind::Strength>,
                              RaftBody<RaftCheckKind::Strength>);
GatedReportTable raftCracking("TableRaftCrackingChecks", RaftGate<RaftCheckKind::Cracking>,
                              RaftBody<RaftCheckKind::Cracking>);
GatedReportTable raftDecompression("TableRaftDecompressionChecks", RaftGate<RaftCheckKind::Decompression>,
                                   RaftBody<RaftCheckKind::Decompression>);

// ---- legends ----

// A legend whose first rows are `head` and then `rows`.
template <size_t N, class... Rows>
void LegendWithHead(cRelazione& r, const char* title, const LegendRow (&head)[N], Rows... rows) {
  // N is deduced from the head array. The rows are passed on as a braced list, which cannot be
  // made from an array, so each length needs its elements spelled out in a branch of its own. A
  // head of another length stops the build here.
  static_assert(N == 3 || N == 6, "the footing or the raft head");
  if constexpr (N == 3)
    WriteLegendRows(r, title, {head[0], head[1], head[2], rows...});
  else
    WriteLegendRows(r, title, {head[0], head[1], head[2], head[3], head[4], head[5], rows...});
}

// The columns the stress and strength tables of the footings have in common. Both legends print
// these rows first, so a change here shows in both.
const LegendRow kFootingHead[6] = {{"Pln", "Indice del plinto"},
                                   {"Sezione", "Dimensioni del plinto", "cm"},
                                   {"P", "Punzonamento agente", "t"},
                                   {"Plim", "Punzonamento resistente limite", "t"},
                                   {"lmb", "Lembo di verifica"},
                                   {"BxH", "Dimensioni BxH della sezione verticale resistente", "cm"}};
// The three leading columns shared by all four raft tables, in the order RaftCheckCells fills
// them.
const LegendRow kRaftHead[3] = {
    {"Plt", "Indice platea"}, {"h", "Spessore platea", "cm"}, {"Posizione", "Posizione della zona in esame"}};

LegendRow StressRow(const char* symbol, const char* description) {
  return {symbol, description, kStress, kStressPreview};
}

ReportLegend footingStressLegend("LegendFootingStressChecks", [](cRelazione& r) {
  LegendWithHead(r, "Verifiche tensionali nei plinti", kFootingHead,
                 StressRow("sf", "Tensione di trazione nei ferri longitudinali"),
                 StressRow("sc", "Tensione di compressione nel calcestruzzo"),
                 StressRow("tc", "Tensione tangenziale nel cls"), StressRow("sfo", "Tensione massima sul terreno"),
                 LegendRow{"!", "Verifica non soddisfatta"});
});

ReportLegend footingStrengthLegend("LegendFootingStrengthChecks", [](cRelazione& r) {
  LegendWithHead(r, "Verifiche di resistenza nei plinti", kFootingHead, LegendRow{"M", "Momento agente", "t m"},
                 LegendRow{"Mu", "Momento resistente limite", "t m"}, LegendRow{"T", "Taglio agente", "t"},
                 LegendRow{"Tu", "Taglio resistente limite", "t"}, LegendRow{"!", "Verifica non soddisfatta"});
});

// This legend has no row for the "!" mark because the stress rows of the rafts end with the fifth
// stress and carry no mark. Of the raft tables only the strength one has it.
ReportLegend raftStressLegend("LegendRaftStressChecks", [](cRelazione& r) {
  LegendWithHead(r, "Verifiche tensionali nelle platee", kRaftHead,
                 StressRow("Sfs", "Tensione di trazione nei ferri superiori"),
                 StressRow("Scs", "Tensione di compressione nel cls superiore"),
                 StressRow("Sfi", "Tensione di trazione nei ferri inferiori"),
                 StressRow("Sci", "Tensione di compressione nel cls inferiore"),
                 StressRow("Tc", "Tensione tangenziale nel cls"));
});

ReportLegend raftStrengthLegend("LegendRaftStrengthChecks", [](cRelazione& r) {
  LegendWithHead(r, "Verifiche di resistenza nelle platee", kRaftHead, LegendRow{"Md", "Momento agente", "tm/ml"},
                 LegendRow{"Mu", "Momento resistente", "tm/ml"}, LegendRow{"Td", "Taglio agente", "t/ml"},
                 LegendRow{"Tu", "Taglio resistente", "t/ml"}, LegendRow{"!", "Verifica non soddisfatta"});
});

ReportLegend raftCrackingLegend("LegendRaftCrackingChecks", [](cRelazione& r) {
  LegendWithHead(r, "Verifiche alla fessurazione delle platee", kRaftHead,
                 LegendRow{"wsup", "Ampiezza fessure al lembo superiore", "mm"},
                 LegendRow{"winf", "Ampiezza fessure al lembo inferiore", "mm"});
});

ReportLegend raftDecompressionLegend("LegendRaftDecompressionChecks", [](cRelazione& r) {
  LegendWithHead(r, "Verifiche di decompressione delle platee", kRaftHead,
                 LegendRow{"Rapporti Md/Ma", "Rapporti Momento di decompressione su Momento agente"});
});

}  // namespace foundation_checks

std::vector<std::string> FootingCheckCells(const cGeoPln& g, int s, int half, bool strength) {
  using namespace foundation_checks;
  std::vector<std::string> c;
  // A limit state out of range gives an empty vector, not a row of blanks; any other call returns
  // the full 17 cells.
  if (!LimitStateInRange(s)) return c;
  const FootingLimitStateRecord& slot = g.limitStates[s];
  if (half == 0) {
    // A footing is numbered after its column line, shown 1-based.
    c.push_back(std::to_string(g.columnLine + 1));
    const FootingTypeRecord* type = FootingTypeOf(g);
    // Size divides whole millimetres by 10 and drops the remainder, so 1250 by 1400 prints as
    // "125x140" and 1255 also shows as 125.
    c.push_back(type ? Size(type->b1, type->b2) : "");
    c.push_back(ReportFixed(slot.punchingForce * 0.001, 4, 2));
    c.push_back(ReportFixed(slot.punchingResistance * 0.001, 4, 2));
  } else {
    // The second row leaves the footing's own four cells empty, which keeps its faces under the
    // right columns.
    c.assign(4, "");
  }
  // Half 0 the faces "des" (0) and "sup" (2); half 1 "sin" (1) and "inf" (3).
  for (int j = half == 0 ? 0 : 1; j < 4; j += 2) {
    c.push_back(kFaceNames[j]);
    // The section is printed on the first row only, from sides 0 and 2; the row of sides 1 and 3
    // leaves the cell empty.
    c.push_back(half == 0 ? Size(g.sides[j].width, g.sides[j].height) : "");
    FaceCells(c, g, s, j, strength);
  }
  // The failure mark, by the design's own tests: punching (on the row of
  // the footing), then bending and shear of the row's two faces, against
  // their resistances or against the allowable stresses of the limit state.
  bool failed = half == 0 && std::abs(static_cast<double>(slot.punchingForce)) > slot.punchingResistance + 0.0005;
  // At this point failed holds the punching result, which counts in both tables. The face tests
  // can only set it and never clear it, so one failing test is enough to mark the row.
  if (strength) {
    for (int j = half == 0 ? 0 : 1; j < 4; j += 2) {
      const FootingSideRecord& face = g.sides[j];
      // The 0.0005 is added to the resistance, so a face whose moment or shear equals its
      // resistance is not marked.
      if (face.resistingMoment + 0.0005 < slot.faceMoment[j] || face.shearResistance + 0.0005 < slot.faceShear[j])
        failed = true;
    }
  } else {
    // The allowable stresses are taken from the design data of level 0 for every footing. R refers
    // to data obtained from design, so that object has to stay alive until the loop ends.
    CPrgPln design;
    const LevelDesignRecord& R = design.LevelDesignData(0);
    for (int j = half == 0 ? 0 : 1; j < 4; j += 2)
      if (slot.concreteStress[j] > R.concreteCompression[s] + 0.0005 || slot.steelStress[j] > R.barSteel[s] + 0.0005 ||
          slot.shearStress[j] > R.shearBase[s] + 0.0005)
        failed = true;
  }
  // A blank is pushed when nothing failed, so the mark column is filled in either case and the
  // cell count stays the same.
  c.push_back(failed ? "!" : " ");
  return c;
}

int RaftPositionCount(const cGeoPlt& raft) {
  // The two centres come first, then one position for each edge: 4 vertices give 6 positions. The
  // clamp keeps edge indexes inside the outline's span array, and a negative count leaves just the
  // centres.
  return 2 + std::clamp(raft.VertexCount(), 0, static_cast<int>(kMaxSlabZoneVertices));
}

std::vector<std::string> RaftCheckCells(const cGeoPlt& raft, RaftCheckKind kind, int j, int s) {
  using namespace foundation_checks;
  // A borrowed pointer, since the raft keeps ownership. It may be null, in which case the
  // thickness prints as zero and every edge row is blank.
  const cPlateaL* outline = raft.parts[0].get();
  std::vector<std::string> c;
  // The zone number appears on the first row of the raft only, while the thickness is repeated on
  // each.
  c.push_back(j == 0 ? std::to_string(raft.slabZone + 1) : "");
  c.push_back(ReportFixed((outline ? outline->thickness : 0) * 0.1, 8, 1));
  const bool centre = j < 2;
  const bool serviceability = kind == RaftCheckKind::Cracking || kind == RaftCheckKind::Decompression;
  // The table capacity is tested as well because LimitStateTable[s] is read further down for the
  // crack limit. The serviceability kinds stop at 2, the last state with crack results.
  const bool inRange = LimitStateInRange(s) && s < LimitStateTable.Capacity() && (!serviceability || s <= 2);
  // Position j is also the strip index: 0 and 1 are the centres and 2 + i is edge i. Testing
  // stripCount as well keeps a position for which the raft has no strip from being read.
  bool blank = !inRange || j < 0 || j >= RaftPositionCount(raft) || j >= raft.stripCount;
  if (centre) {
    c.push_back(j == 0 ? "Centro 1" : "Centro 2");
  } else {
    const int span = outline && j - 2 < kMaxSlabZoneVertices ? outline->edgeSpans[j - 2] : 0;
    // Position 5 is edge 3, so if edgeSpans[3] is 12 the cell reads "Trave 12". An edge without a
    // span keeps the bare word, and its values are blanked by the next line.
    c.push_back(span > 0 ? "Trave " + std::to_string(span) : "Trave ");
    blank = blank || span <= 0;
  }
  const RaftStrip* strip = blank ? nullptr : &raft.strips[static_cast<size_t>(j)];
  if (strip && !strip->Exists()) strip = nullptr;
  // Value cells after the three leading ones, in the order of RaftCheckKind. They must equal what
  // the switch below pushes for each kind.
  const int valueCells[4] = {5, 5, 4, 2};  // the strength cells end with the mark
  if (!strip) {
    // The resize appends empty strings, so a row without a strip is as long as a full one. The
    // last cell of the two serviceability kinds is the limit column, which is why it can be filled
    // through back().
    c.resize(c.size() + valueCells[static_cast<int>(kind)]);
    // The limit of the two serviceability tables holds for every row.
    if (kind == RaftCheckKind::Cracking && inRange)
      c.back() = "max " + ReportFixed(LimitStateTable[s].crackWidthLimit * 0.1, 8, 2);
    // This limit is a fixed text, so it needs no valid limit state, unlike the crack limit, which
    // is read from the table.
    if (kind == RaftCheckKind::Decompression) c.back() = "min 1.0";
    return c;
  }
  const RaftStripLimitState& slot = strip->limitStates[s];
  // The crack arrays are indexed with s only for the two kinds already limited to 0 to 2. For
  // stress and strength s may be larger, and 0 stands in as a valid index that those cases do not
  // use.
  const int crack = serviceability ? s : 0;
  switch (kind) {
    case RaftCheckKind::Stress:
      // The cells go by face, not by sign of the moment: a hogging moment pulls the top bars and a
      // sagging one compresses the top concrete. The top pair therefore joins the negative steel
      // stress with the positive concrete stress, and the bottom pair the reverse.
      c.push_back(ReportFixed(slot.steelStressNegative * 100, 8, 0));
      c.push_back(ReportFixed(slot.concreteStressPositive * 100, 8, 1));
      c.push_back(ReportFixed(slot.steelStressPositive * 100, 8, 0));
      c.push_back(ReportFixed(slot.concreteStressNegative * 100, 8, 1));
      c.push_back(ReportFixed(slot.shearStress * 100, 8, 1));
      break;
    case RaftCheckKind::Strength:
      if (centre) {
        // A centre shows its hogging moment and resistance, an edge its sagging ones with the
        // shear. These are the same quantities RaftStripFails compares, so the mark refers to
        // figures visible on the row.
        c.push_back(ReportFixed(slot.negativeMoment * 1e-6, 5, 2));
        c.push_back(ReportFixed(strip->negativeResistingMoment * 1e-6, 5, 2));
        // Two empty cells stand for the shear columns, so the mark still falls in the eighth.
        c.push_back("");
        c.push_back("");
      } else {
        c.push_back(ReportFixed(slot.positiveMoment * 1e-6, 5, 2));
        c.push_back(ReportFixed(strip->positiveResistingMoment * 1e-6, 5, 2));
        c.push_back(ReportFixed(slot.shear * 0.001, 5, 2));
        c.push_back(ReportFixed(slot.shearResistance * 0.001, 5, 2));
      }
      // The mark comes from the stored values cut to tenths, not from the printed ones. A moment
      // shown as 1.25 beside a resistance of 1.21 therefore stays unmarked.
      c.push_back(RaftStripFails(*strip, slot, centre) ? "!" : " ");
      break;
    case RaftCheckKind::Cracking:
      // The factor 0.1 turns the stored widths into the millimetres of the legend, and the limit
      // is scaled the same way: a stored 3 prints as 0.30.
      c.push_back(ReportFixed(strip->crackWidthTop[crack] * 0.1, 8, 2));
      c.push_back(ReportFixed(strip->crackWidthBottom[crack] * 0.1, 8, 2));
      c.push_back("");
      c.push_back("max " + ReportFixed(LimitStateTable[s].crackWidthLimit * 0.1, 8, 2));
      break;
    case RaftCheckKind::Decompression:
      // As the check decides: the smaller ratio of the two faces, that of
      // a face in tension when there is one.
      c.push_back(ReportFixed(std::min(strip->crackWidthTop[crack], strip->crackWidthBottom[crack]), 8, 2));
      // For this kind the two crack-width fields are printed as ratios, without the 0.1 of the
      // cracking rows. Ratios of 1.35 and 1.10 print as 1.10, to be read against this minimum.
      c.push_back("min 1.0");
      break;
  }
  return c;
}
