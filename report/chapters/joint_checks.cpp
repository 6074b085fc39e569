// The tables that look at whole column stacks: the sliding shear of the wall
// zones and the beam-column joints at the life-safety state, and the
// resisting moments of beams and columns meeting at the joints of a level
// for capacity design.
//
// Every row rebuilds the stack of its column line with the stored bars and
// re-runs the checks of the design before reading what they leave in the
// zones; the joint-moment rows rebuild the beam lines framing into the joint
// (once per report run, stack and beam line, while it keeps rows).
// The sliding values exist only where the sliding check ran (2008 code,
// seismic site, life-safety strengths): elsewhere their cells stay empty.
#include "report/chapters/joint_checks.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "design/beams/beam_design.h"
#include "design/beams/beam_envelopes.h"
#include "design/beams/beam_line.h"
#include "design/columns/column_check_support.h"
#include "design/columns/column_design.h"
#include "design/columns/column_envelopes.h"
#include "design/columns/column_stack.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/frame.h"
#include "model/records/limit_state.h"
#include "model/records/project.h"
#include "model/records/span.h"
#include "model/reinforcement/reinf_tables.h"
#include "report/chapters/column_cells.h"
#include "report/chapters/kept_rows.h"
#include "report/chapters/report_format.h"
#include "report/chapters/table_kit.h"

namespace joint_checks {

// These two are indices: they select the limit state passed to the envelopes and checks, and the
// second also selects the entry in the per-state arrays of the beam and column zones. They must
// follow the numbering the design code uses.
constexpr int kLifeSafety = 4;
constexpr int kCapacityDesign = 7;

std::string F2(double value) { return ReportFixed(value, 5, 2); }
std::string F1(double value) { return ReportFixed(value, 8, 1); }
std::string F0(double value) { return ReportFixed(value, 8, 0); }

// The column lines that are not wall lines: the walls have no joints.
int PlainColumnLines() { return std::clamp(ColumnLinesInUse() - std::max<int>(0, Dimensions.dnc), 0, ColumnLinesInUse()); }

// Tells whether zone z exists in the current stack and was not skipped. An index of -1 is accepted
// and gives false, and the bounds are tested before the array is read.
bool ZoneHasSection(const cGeoPil& g, int z) {
  return z >= 0 && z < g.zoneCount && (g.zones[static_cast<size_t>(z)].flags & ZoneSkipped) == 0;
}

// ---- wall sliding -----------------------------------------------------------

bool RowWallSlidingShearChecks(cRelazione& r, int line, int j, bool checked) {
  const cGeoPil& g = *GeoPil;
  if (!ZoneHasSection(g, j)) return false;
  const ColumnStackZone& zone = g.zones[static_cast<size_t>(j)];
  const ColumnStoreyRecord& st = g.storeys[static_cast<size_t>(zone.storey)];
  // Zones come in pairs per storey: even indices are the foot and odd ones the head, so zones 4
  // and 5 belong to storey 2.
  const bool foot = j % 2 == 0;
  // Adds the steel of all faces of the zone; the factor 0.01 further down gives square
  // centimetres, so 3200 is shown as 32.
  int area = 0;
  for (const ColumnFaceBlock& f : zone.faces) area += f.steelArea;
  // The label and angle go with the first zone of the stack, the levels and section with the foot
  // zones. The head row below leaves them empty, so the storey reads as one block.
  r.Cells = {j == 0 ? ColumnLabelCell(line) : "", j == 0 ? AngleCell(ColumnLineTable[line].alfa) : "",
             foot ? LevelRangeCell(st.bottomLevel, st.topLevel) : "", foot ? SectionSizeCell(st.b, st.h) : "",
             foot ? "piede" : "testa", F2(area * 0.01)};
  if (!checked) {
    // The check did not run: no values of an earlier run are shown.
    r.Cells.insert(r.Cells.end(), 9, "");
    return true;
  }
  bool holds = true;
  for (int c = 0; c < 2; ++c) {
    r.Cells.push_back(F2(zone.slidingAxialForce[c] * 0.001));
    r.Cells.push_back(F2(zone.slidingMoment[c] * 1e-6));
    r.Cells.push_back(F2(zone.slidingDemand[c] * 0.001));
    r.Cells.push_back(F2(zone.slidingResistance[c] * 0.001));
    // The demand may have either sign, so its size is compared; equality passes. A demand of
    // -12000 against a resistance of 11500 fails, and one failed check is enough to mark the row.
    holds = holds && std::fabs(zone.slidingDemand[c]) <= zone.slidingResistance[c];
  }
  r.Cells.push_back(holds ? "" : "!");
  return true;
}

void TableWallSlidingShearChecks(cRelazione& r) {
  BeginReportTable(r,
                   "Verifiche resistenza a taglio-scorrimento nelle pareti per combinazione " +
                       LimitStateName(kLifeSafety, true),
                   {{"<70    |>60 |^90  |^90|<60 |>65|>270           |>270           |>18",
                     "Pil/Par|alfa|li-ls|BxH|Zona| As|     Verifica I|    Verifica II|   "},
                    {"<70    |>60 |^90  |^90|<60 |>65|>70|>70|>65|>65|>70|>70|>65|>65|>18",
                     "       |    |     |   |    |   | Ne| Me| Ve| Vr| Ne| Me| Ve| Vr|   "}},
                   8);
  if (!GeoPil) return;
  cGeoPil& g = *GeoPil;
  const int lines = ColumnLinesInUse();
  for (int line = 0; line < lines; ++line) {
    // Makes this line the current stack of the shared geometry object. The calls that follow work
    // on that state, so their order matters: stored bars first, then the envelopes, then the check
    // that fills the sliding values read by the rows.
    if (!g.BuildColumnStack(line)) continue;
    g.LoadZoneReinforcement();
    ColumnEnvelopes(kLifeSafety, kLifeSafety);
    // The result tells whether the check ran at all, not whether the wall passes;
    // RowWallSlidingShearChecks judges that from the values.
    const bool checked = g.CheckWallSliding(false);
    // A stack may mix wall and column storeys, so the wall flag is read through the storey of each
    // zone.
    for (int j = 0; j < g.zoneCount; ++j)
      if (g.storeys[static_cast<size_t>(g.zones[static_cast<size_t>(j)].storey)].isWall &&
          RowWallSlidingShearChecks(r, line, j, checked))
        r.WriteTableRow();
  }
}

// The wall table makes no progress step of its own.
class WallSlidingTable : public ReportTable {
 public:
  WallSlidingTable() : ReportTable("TableWallSlidingShearChecks") {}
  int DriverSteps(const ReportTableArgs&) const override { return 0; }
  void Write(cRelazione& r, const ReportTableArgs&) override { TableWallSlidingShearChecks(r); }
};
WallSlidingTable wallSlidingTable;

// ---- joints -----------------------------------------------------------------

std::string StirrupCell(const ColumnStirrupRecord& s) {
  // With 2 main and 3 secondary legs, diameter 8 and spacing 100, the cell reads 2+3, the diameter
  // sign, then 8/100.
  return std::to_string(s.legsMain) + "+" + std::to_string(s.legsSecondary) + DiameterSign +
         std::to_string(s.diameter) + "/" + std::to_string(s.spacing);
}

// Writes two rows, H and B, for the joint on top of each column storey that passes the filters.
// The heading is begun first, so without column geometry the table has no rows.
void TableJointChecks(cRelazione& r, int s) {
  CPrgPil design;
  BeginReportTable(r, "Verifiche dei nodi trave-pilastro per combinazione " + LimitStateName(s, true),
                   {{"<45|<35|^70|>95   |^40|>30|>55|>10|>180       |>210           |>10|>210           |>10",
                     "Pil|liv|BxH|Staffe|Cnf|dir|   ||  Forze agenti|  C/T diagonale||C/T diagonale Cl.A| "},
                    {"<45|<35|^70|>95   |^40|>30|>55|>10|>60|>60|>60|>60|>50|>50|>50|>10|>60|>50|>50|>50|>10",
                     "   |   |   |      |   |   |Rst||    Va| Vb|  N|scc|fcd|sct|fct||    sc|fcd|sst|fyd| "}},
                   8);
  if (!GeoPil) return;
  cGeoPil& g = *GeoPil;
  const int lines = PlainColumnLines();
  for (int line = 0; line < lines; ++line) {
    if (!g.BuildColumnStack(line)) continue;
    g.LoadZoneReinforcement();
    // Envelopes and framing beam forces are prepared for the current stack and for the same state
    // s before the first joint value is asked for. A new line needs the whole sequence again.
    ColumnEnvelopes(s, s);
    g.FramingBeamForces(s);
    // Storey e is paired with joint e + 1, the one at its top, so joint 0 at the base gets no row.
    // The second condition keeps e + 1 inside the joint list.
    for (int e = 0; e < g.storeyCount && e + 1 < g.jointCount; ++e) {
      const ColumnStoreyRecord& st = g.storeys[static_cast<size_t>(e)];
      if (st.isWall || g.IsNextToWallPanel(e)) continue;
      // A storey whose stirrup record the line does not hold has no joint row.
      const ColumnStirrupRecord* stirrups = column_checks::StoreyStirrups(line, e, 0);
      if (!stirrups) continue;
      const ColumnJointValues v = g.JointCheckValues(e + 1, s);
      const bool confined = g.joints[static_cast<size_t>(e + 1)].confined != 0;
      // Direction 0 is H and 1 is B. The H row carries the data common to both directions and the
      // B row leaves those five cells empty.
      for (int d = 0; d < 2; ++d) {
        if (d == 0)
          r.Cells = {e == 0 ? ColumnLabelCell(line) : "", std::to_string(st.topLevel), SectionSizeCell(st.b, st.h),
                     StirrupCell(*stirrups), confined ? "si" : "no", "H"};
        else
          r.Cells = {"", "", "", "", "", "B"};
        // Gathers the values for one direction. The limits come from the joint as a whole and are
        // the same in both rows; the forces, stresses and stirrup ratio are taken per direction.
        JointRowValues row;
        row.confined = confined;
        row.stirrupRatio = v.stirrupIndex[d];
        row.amplifiedShear = v.amplifiedShear[d];
        row.coreShear = v.jointShear[d];
        row.axialForce = v.axialForce[d];
        row.compression = v.principalCompression[d];
        row.compressionLimit = v.strength.compressionLimit;
        row.tension = v.principalTension[d];
        row.tensionLimit = v.strength.tensionLimit;
        row.classACompression = v.compressionRatio[d];
        row.classALimit = v.fcd;
        row.stirrupStress = v.stirrupStress[d];
        row.stirrupLimit = v.fydStirrups;
        AppendJointForceCells(r.Cells, row);
        r.WriteTableRow();
      }
    }
  }
}

// The joints are checked at the life-safety state only: any other limit
// state writes nothing and makes no step.
GatedReportTable joints(
    "TableJointChecks", [](const ReportTableArgs& a) { return a.limitState == kLifeSafety; },
    [](cRelazione& r, const ReportTableArgs& a) { TableJointChecks(r, a.limitState); });

// ---- joint moments ----------------------------------------------------------

// What the joint moment rows read of a beam line of frame f at level L,
// checked in bending at the capacity-design state: per span, its end column
// lines and the end zones at them (3s at the start, 3s + 2 at the end).
struct BeamEndZone {
  bool exists = false;  // the line holds the zone
  // 0-based index into the span definitions; the rows print it plus one. RowJointMoments checks
  // its range before using it.
  int spanNumber = -1;
  // The two bending resistances of the zone at the capacity-design state. AddJointBeam receives
  // them as muA and muB and decides which one opposes which rotation.
  double resistingMoment[2] = {};
};
struct BeamLineEnds {
  bool built = false;  // the line builds and its bars lay out
  struct Span {
    // The -1 matches no column line, as those are numbered from 0.
    int startColumnLine = -1, endColumnLine = -1;
    BeamEndZone start, end;
  };
  std::vector<Span> spans;
};

// Builds the beam line of a frame at a level, re-runs its bending check and copies out the end
// moments. It replaces whatever line the shared beam geometry held. That geometry must not be
// null; RowJointMoments tests it first.
BeamLineEnds ReadBeamLineEnds(int f, int level) {
  BeamLineEnds ends;
  cGeoTrv* beams = BeamLineGeometry;
  // On failure the result has built false and no spans. While rows are kept, that result is stored
  // too, so a line that cannot be built is not tried again for its next joint.
  if (!beams->BuildBeamLine(f, level) || !beams->LayoutBars()) return ends;
  ends.built = true;
  beams->LoadZoneReinforcement();
  BeamEnvelopes(0, kLimitStateCount - 1);
  CPrgTrv design;
  design.CheckBending(kCapacityDesign, kCapacityDesign);
  // Copies the values out of the zone record, because the next beam line built reuses the same
  // geometry object. A zone beyond the end of the list comes back with exists false.
  const auto zone = [beams](int z) {
    BeamEndZone e;
    if (z >= beams->zoneCount) return e;
    const BeamZoneRecord& rec = beams->zones[static_cast<size_t>(z)];
    e.exists = true;
    e.spanNumber = rec.spanNumber;
    e.resistingMoment[0] = rec.slot[kCapacityDesign].resistingMoment[0];
    e.resistingMoment[1] = rec.slot[kCapacityDesign].resistingMoment[1];
    return e;
  };
  for (int s = 0; s < beams->spanCount; ++s) {
    const BeamSpanRecord& span = beams->spans[static_cast<size_t>(s)];
    // Each span has three zones: span 2 owns zones 6, 7 and 8, of which 6 and 8 are read here and
    // the middle one is skipped.
    ends.spans.push_back({span.startColumnLine, span.endColumnLine, zone(3 * s), zone(3 * s + 2)});
  }
  return ends;
}

// The beam lines read for the report run, by frame and level.
std::map<std::pair<int, int>, BeamLineEnds> KeptBeamLineEnds;

// Row d of the joint of column line `line` at level L between storeys
// `below` and `above` of the current stack. Every beam line through the
// joint is built and checked for the row, or read once per report run while
// the report keeps rows.
bool RowJointMoments(cRelazione& r, int line, int level, int below, int above, int d) {
  // Sums the resisting moments of the beams at the joint, split by side and by sense of rotation,
  // then sets them against the columns below and above. The column stack must already be built and
  // checked for capacity design, because its zones are read directly at the end. Returns false
  // when there is no row to write.
  if (!BeamLineGeometry) return false;
  const ColumnLineRecord& cl = ColumnLineTable[line];
  // Direction cosines of the column line's own axis; beams are measured along it for d = 0 and
  // across it for d = 1.
  const double ca = cl.dirCos[0], sa = cl.dirCos[1];
  const int spans = std::min<int>(Dimensions.nb, SpanDefinitionTable.Capacity());
  const bool kept = ReportRowsKept();
  JointMomentSums sums;
  const int frames = std::min<int>(Dimensions.nt, FrameTable.Capacity());
  for (int f = 0; f < frames; ++f) {
    const int16_t* nodes = FrameNodes(f);
    if (!nodes) continue;
    for (int k = 0; k < FrameTable[f].nNodes; ++k) {
      if (nodes[k] != line) continue;
      // Declared outside the branch so that it outlives the reference `ends`, which points to it
      // when nothing is kept.
      BeamLineEnds fresh;
      if (!kept) fresh = ReadBeamLineEnds(f, level);
      const auto it = kept ? KeptBeamLineEnds.find({f, level}) : KeptBeamLineEnds.end();
      // Each branch gives an existing object, so `ends` is bound without a copy: the fresh result,
      // the entry found, or the entry just inserted and assigned. References into a std::map stay
      // valid when later entries are added.
      const BeamLineEnds& ends =
          !kept ? fresh : it != KeptBeamLineEnds.end() ? it->second
                                                       : KeptBeamLineEnds[{f, level}] = ReadBeamLineEnds(f, level);
      if (!ends.built) continue;
      for (const BeamLineEnds::Span& span : ends.spans) {
        // A span that does not touch this column line is passed over. For one that does, the end
        // at the joint decides which zone is read and which way the beam points.
        const bool first = span.startColumnLine == line;
        if (!first && span.endColumnLine != line) continue;
        const BeamEndZone& zone = first ? span.start : span.end;
        if (!zone.exists) continue;
        if (zone.spanNumber < 0 || zone.spanNumber >= spans) continue;
        const SpanDefinition& def = SpanDefinitionTable[zone.spanNumber];
        // Direction of the beam as seen leaving the joint. The definition runs from start to end,
        // so it is reversed when the joint is at the span's end.
        const double o = first ? def.dirCos[0] : -def.dirCos[0];
        const double t = first ? def.dirCos[1] : -def.dirCos[1];
        // Projects that direction on the axis (ca, sa) for d = 0 and on the perpendicular (sa,
        // -ca) for d = 1. With the column along X, a beam leaving along X gives 1 in the first row
        // and 0 in the second.
        const double u = d == 0 ? ca * o + sa * t : sa * o - ca * t;
        // Beams nearly across the axis are ignored inside this call, so the projection can be
        // passed on as it is.
        AddJointBeam(sums, u, zone.resistingMoment[0], zone.resistingMoment[1], zone.spanNumber + 1);
      }
    }
  }
  const cGeoPil& g = *GeoPil;
  // The two column sections next to the joint: the head of the storey below and the foot of the
  // storey above. With below 1 and above 2 these are the neighbouring zones 3 and 4.
  const ColumnZoneState& head = g.zones[static_cast<size_t>(2 * below + 1)].states[kCapacityDesign];
  const ColumnZoneState& foot = g.zones[static_cast<size_t>(2 * above)].states[kCapacityDesign];
  // Check cases (H, I), (H, II), (B, I), (B, II).
  const int a = d == 0 ? 0 : 3, b = d == 0 ? 1 : 2;
  // For one sense of rotation the head and the foot take opposite bending cases. For d = 0, plus
  // takes case 0 at the head and case 1 at the foot, and minus swaps them; for d = 1 the pairs are
  // 3 and 2. Index 0 is the lower column and index 1 the upper.
  const double plus[2] = {head.resistingMoment[a] * 1e-6, foot.resistingMoment[b] * 1e-6};
  const double minus[2] = {head.resistingMoment[b] * 1e-6, foot.resistingMoment[a] * 1e-6};
  // The angle is stored in tenths of a degree: 300 gives 30 degrees for the first row and 120 for
  // the second. The label goes in the first row only.
  return JointMomentCells(r.Cells, d == 0 ? ColumnLabelCell(line) : "", cl.alfa * 0.1 + 90.0 * d, sums, plus, minus);
}

// The storeys of the current stack below and above the joint at `level`
// when the joint has a row: a column (no wall) above, not next to a wall
// panel, both zones with a section.
bool JointStoreys(const cGeoPil& g, int level, int& below, int& above) {
  // The joint needs a storey ending at the level and another starting there. The base and the top
  // of a stack lack one of the two, so they have no row. Both outputs are reset first, so values
  // from an earlier line cannot remain.
  below = above = -1;
  for (int e = 0; e < g.storeyCount; ++e) {
    if (g.storeys[static_cast<size_t>(e)].topLevel == level) below = e;
    if (g.storeys[static_cast<size_t>(e)].bottomLevel == level) above = e;
  }
  // The tests for -1 come first and stop the evaluation before `above` is used as an index.
  return below >= 0 && above >= 0 && !g.storeys[static_cast<size_t>(above)].isWall && !g.IsNextToWallPanel(below) &&
         ZoneHasSection(g, 2 * below + 1) && ZoneHasSection(g, 2 * above);
}

// The capacity-design resisting moments of the current stack.
void PrepareJointMoments(CPrgPil& design) {
  // Works on the stack already built in GeoPil, so it must follow BuildColumnStack. The bars are
  // loaded first, the envelopes cover the states from life safety to the last, and the
  // capacity-design step comes before the bending check, whose resistances RowJointMoments reads.
  GeoPil->LoadZoneReinforcement();
  ColumnEnvelopes(kLifeSafety, kLimitStateCount - 1);
  ColumnCapacityDesign();
  design.CheckBending(kCapacityDesign, kCapacityDesign);
}

void TableJointMoments(cRelazione& r, int level) {
  BeginReportTable(r, "Momenti nei nodi trave-pilastro per Gerarchia resistenze al livello " + std::to_string(level),
                   {{"<50|>50|>80  |>50|>130    |>140       |>50|>130    |>140       |>130           ",
                     "   |   |Travi|   |Mu travi|Mu pilastri|   |Mu travi|Mu pilastri|Rapporti totali"},
                    {"<50|>50|>80  |>50|>60 |>70|>70  |>70  |>50|>60 |>70|>70  |>70  |>80     |>50   ",
                     "mon|dir|   id|rot| Mts|Mtd|  Mpi|  Mps|rot| Mts|Mtd|  Mpi|  Mps|  Mp/Mt+|Mp/Mt-"}},
                   8);
  CPrgPil design;
  if (!GeoPil || !BeamLineGeometry) return;
  cGeoPil& g = *GeoPil;
  const int lines = PlainColumnLines();
  int below = -1, above = -1;
  // Without kept rows each call rebuilds and prepares the stacks for its own level. The costly
  // preparation runs after JointStoreys has found a joint there.
  if (!ReportRowsKept()) {
    for (int line = 0; line < lines; ++line) {
      if (!g.BuildColumnStack(line) || !JointStoreys(g, level, below, above)) continue;
      PrepareJointMoments(design);
      for (int d = 0; d < 2; ++d)
        if (RowJointMoments(r, line, level, below, above, d)) r.WriteTableRow();
    }
    return;
  }
  // Each stack prepared once for the joints of this level and the ones above.
  KeptLevelRows& kept = KeptRowsOf("TableJointMoments", kCapacityDesign);
  // The first call fills the rows for its own level and those above, and later calls only take
  // theirs. Levels must therefore be asked for in rising order: after a first call for level 2,
  // the rows of level 1 have not been built.
  if (!kept.filled) {
    kept.filled = true;
    const int levels = std::max<int>(0, Dimensions.nl);
    for (int line = 0; line < lines; ++line) {
      if (!g.BuildColumnStack(line)) continue;
      // The preparation waits for the first joint found and then serves the other joints of the
      // stack. A stack without any joint in range is never prepared.
      bool prepared = false;
      for (int l = level; l < levels; ++l) {
        if (!JointStoreys(g, l, below, above)) continue;
        if (!prepared) {
          PrepareJointMoments(design);
          prepared = true;
        }
        // r.Cells serves as a work buffer here; the rows are stored under their level and written
        // by the loop at the end.
        for (int d = 0; d < 2; ++d)
          if (RowJointMoments(r, line, l, below, above, d)) kept.Add(l, r.Cells);
      }
    }
  }
  // The cells are moved into the report, so the strings of the kept rows are not usable
  // afterwards.
  for (std::vector<std::string>& cells : kept.Take(level)) {
    r.Cells = std::move(cells);
    r.WriteTableRow();
  }
}

GatedReportTable jointMoments(
    "TableJointMoments", [](const ReportTableArgs&) { return true; },
    [](cRelazione& r, const ReportTableArgs& a) { TableJointMoments(r, a.level); });

// ---- legends ----------------------------------------------------------------

ReportLegend wallSlidingLegend("LegendWallSlidingShearChecks", [](cRelazione& r) {
  // The last row has no symbol of its own and explains the "!" in the unnamed closing column.
  WriteLegendRows(r, "Verifiche resistenza a taglio-scorrimento nelle pareti",
                  {{"Pil/Par", "Indice del pilastro o dei due montanti della parete"},
                   {"alfa", "Angolo di orientamento del lato H rispetto all'asse X", "gradi"},
                   {"li-ls", "Livelli inferiore e superiore dell'elemento"},
                   {"BxH", "Dimensioni BxH della sezione", "cm"},
                   {"Zona", "Zona di verifica: piede/testa"},
                   {"As", "Area ferro verticale totale intersecante il piano di scorrimento", "cmq"},
                   {"Ne Me", "Sforzo normale e momento agente per inflessione in dir. del lato H", "t tm"},
                   {"Ve Vr", "Taglio agente e taglio resistente a scorrimento in dir. del lato H", "t"},
                   {"", "Esito verifica: non soddisfatta se viene riportato il simbolo !"}});
});

ReportLegend jointLegend("LegendJointChecks", [](cRelazione& r) {
  // The two diagonal checks use similar symbols, so each group is introduced by a row with the
  // name of its group heading.
  WriteLegendRows(r, "Verifiche dei nodi trave-pilastro",
                  {{"Pil", "Indice del pilastro"},
                   {"liv", "Livello del nodo", "cm"},
                   {"BxH", "Dimensioni BxH del nodo in pianta", "cm"},
                   {"Staffe", "Staffatura nel nodo: n.bracci (dir.H/B), diametro, passo"},
                   {"Cnf", "Nodo confinato o non confinato", "si/no"},
                   {"dir", "Direzione di verifica riferita alla sezione del pilastro", "H/B"},
                   {"Rst", "Rapporto di staffatura: ok se Rs>=0.05 [p.74623]"},
                   {"Va", "Taglio orizzontale agente nel nucleo del nodo amplificato per Cd A", "kg"},
                   {"Vb", "Taglio orizzontale agente nel nucleo del nodo", "kg"},
                   {"N", "Sforzo normale di verifica agente nel nodo", "kg"},
                   {"C/T diagonale", "Verifica a compressione/trazione diagonale per nodi non confinati [p.C8.7.2.5]"},
                   {"scc fcd", "Tensione di compressione agente e resistente nel cls", "kg/cmq"},
                   {"sct fct", "Tensione di trazione agente e resistente nel cls", "kg/cmq"},
                   {"C/T diagonale CdA", "Verifica a compressione/trazione diagonale per Cd A [p.7.4.4.3.1]"},
                   {"sc fcd", "Tensione di compressione agente e resistente nel cls", "kg/cmq"},
                   {"sst fyd", "Tensione di trazione agente e resistente nelle staffe", "kg/cmq"}});
});

ReportLegend jointMomentsLegend("LegendJointMoments", [](cRelazione& r) {
  // Follows the column order but names each moment once, though the table repeats the four moments
  // for the + and the - rotation.
  WriteLegendRows(r, "Momenti nei nodi trave-pilastro per Gerarchia resistenze",
                  {{"mon", "Indice del montante"},
                   {"dir", "Direzione di inflessione del pilastro (rispetto asse X)", "°"},
                   {"Travi id", "Indici delle travi per la direzione indicata"},
                   {"rot", "Verso di rotazione considerato: + orario, - antiorario"},
                   {"Mts", "Momento ultimo resistente delle travi a sinistra", "tm"},
                   {"Mtd", "Momento ultimo resistente delle travi a destra", "tm"},
                   {"Mpi", "Momento ultimo resistente del pilastro inferiore", "tm"},
                   {"Mps", "Momento ultimo resistente del pilastro superiore", "tm"},
                   {"Mp/Mt", "Rapporti totali M.pilastri/M.travi per i due versi"}});
});

}  // namespace joint_checks

// Entries are keyed by frame and level alone, so a change of bars or model does not replace them.
// They must be dropped before beam lines are read for other data.
void report_run::DropBeamEndMoments() { joint_checks::KeptBeamLineEnds.clear(); }

// ---- the cells ------------------------------------------------------------------

void AppendJointForceCells(std::vector<std::string>& cells, const JointRowValues& v) {
  using joint_checks::F0;
  using joint_checks::F1;
  // A confined joint needs no diagonal check, so ten cells are filled with dashes and blank marks,
  // the same number the other branch appends. With the six cells before them and the five class A
  // cells after them, a row has 21.
  if (v.confined) {
    cells.insert(cells.end(), {"--", "", "--", "--", "--", "--", "--", "--", "--", ""});
  } else {
    // A ratio below 0.05 is marked: 0.049 gets the "!", exactly 0.05 does not.
    cells.push_back(ReportFixed(v.stirrupRatio, 8, 3));
    cells.push_back(v.stirrupRatio < 0.05 ? "!" : "");
    cells.insert(cells.end(), {F0(v.amplifiedShear), F0(v.coreShear), F0(v.axialForce)});
    bool holds = true;
    // A factor below 1 switches the compression check off: its two cells stay empty and it cannot
    // fail the joint. The tension check below works the same way with its own factor. Here a
    // stress equal to the limit already fails.
    if (ProjectParameters.jointCompressionFactor >= 1) {
      cells.insert(cells.end(), {F1(v.compression * 100), F1(v.compressionLimit * 100)});
      holds = holds && v.compression < v.compressionLimit;
    } else {
      cells.insert(cells.end(), 2, "");
    }
    if (ProjectParameters.jointTensionFactor >= 1) {
      cells.insert(cells.end(), {F1(v.tension * 100), F1(v.tensionLimit * 100)});
      holds = holds && v.tension < v.tensionLimit;
    } else {
      cells.insert(cells.end(), 2, "");
    }
    cells.push_back(holds ? "" : "!");
  }
  // The class A columns are filled when ductilityClass is 0; otherwise five blanks close the row.
  // This applies to confined joints as well.
  if (ProjectParameters.ductilityClass != 0) {
    cells.insert(cells.end(), 5, "");
    return;
  }
  // Stresses are multiplied by 100 to reach the kg/cmq of the legend: 0.25 becomes 25. Unlike the
  // diagonal check above, a value equal to its limit passes.
  cells.insert(cells.end(), {F1(v.classACompression * 100), F1(v.classALimit * 100), F0(v.stirrupStress * 100),
                             F0(v.stirrupLimit * 100),
                             v.classACompression > v.classALimit || v.stirrupStress > v.stirrupLimit ? "!" : ""});
}

// Adds one beam to the sums of a joint. u is the cosine between the beam, seen leaving the joint,
// and the row's axis; its sign gives the side, and its size scales the moment. With u = 0.8 and
// muA = 50000000, rightPlus grows by 40. Returns false, with the sums unchanged, when the beam
// does not count in this direction.
bool AddJointBeam(JointMomentSums& sums, double u, double muA, double muB, int spanNumber) {
  // The limit of 0.5 corresponds to 60 degrees from the axis. A beam at 45 degrees has a
  // projection of about 0.71 on both axes and so counts in both rows of the joint.
  if (u > 0.5) {
    sums.rightPlus += std::fabs(u * muA) * 1e-6;
    sums.rightMinus += std::fabs(u * muB) * 1e-6;
  } else if (u < -0.5) {
    // On the left the two moments change places: the rotation that calls on A at a right-hand beam
    // calls on B at a left-hand one.
    sums.leftPlus += std::fabs(u * muB) * 1e-6;
    sums.leftMinus += std::fabs(u * muA) * 1e-6;
  } else {
    return false;
  }
  // Lists the beams that were counted, with a blank after each, for the id column.
  sums.beams += std::to_string(spanNumber) + " ";
  return true;
}

// Builds the 15 cells of a joint moment row. In plus and minus, index 0 is the column below the
// joint and index 1 the column above. When it returns false, `cells` is left as it was.
bool JointMomentCells(std::vector<std::string>& cells, const std::string& label, double directionDegrees,
                      const JointMomentSums& sums, const double plus[2], const double minus[2]) {
  using joint_checks::F2;
  const double totalPlus = sums.leftPlus + sums.rightPlus, totalMinus = sums.leftMinus + sums.rightMinus;
  // No beam gives any real resistance in this direction, so there is nothing to compare the
  // columns with.
  if (totalPlus < 0.001 && totalMinus < 0.001) return false;
  cells = {label, ReportFixed(directionDegrees, 8, 1) + "\xB0", sums.beams, "+"};
  // A sense of rotation without beam resistance keeps its four cells empty, even though the column
  // moments are known.
  if (totalPlus > 0)
    cells.insert(cells.end(), {F2(sums.leftPlus), F2(sums.rightPlus), F2(plus[0]), F2(plus[1])});
  else
    cells.insert(cells.end(), 4, "");
  cells.push_back("-");
  if (totalMinus > 0)
    cells.insert(cells.end(), {F2(sums.leftMinus), F2(sums.rightMinus), F2(minus[0]), F2(minus[1])});
  else
    cells.insert(cells.end(), 4, "");
  // The sum of both column moments over the sum of the beam moments on both sides: columns of 12
  // and 10 against beams totalling 16 give 1.375. The cell stays empty for a total of 0, which
  // also avoids the division by zero.
  cells.push_back(totalPlus > 0 ? F2((plus[0] + plus[1]) / totalPlus) : "");
  cells.push_back(totalMinus > 0 ? F2((minus[0] + minus[1]) / totalMinus) : "");
  return true;
}
