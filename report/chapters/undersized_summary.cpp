// The under-sized sections of footings, beams, columns and walls, and rafts,
// and the summary of the least safety factors, each with its legend (see
// undersized_summary.h).
#include "report/chapters/undersized_summary.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "design/beams/beam_design.h"
#include "design/beams/beam_envelopes.h"
#include "design/beams/beam_line.h"
#include "design/columns/column_design.h"
#include "design/columns/column_envelopes.h"
#include "design/columns/column_stack.h"
#include "design/footings/footing.h"
#include "design/rafts/raft_design.h"
#include "design/rafts/raft_geometry.h"
#include "model/layers.h"
#include "model/messages.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/footing_type.h"
#include "model/records/frame.h"
#include "model/records/limit_state.h"
#include "model/records/project.h"
#include "model/records/slab_zone.h"
#include "model/records/span.h"
#include "platform/strings.h"
#include "platform/text.h"
#include "platform/ui.h"
#include "report/chapters/column_cells.h"
#include "report/chapters/report_format.h"
#include "report/chapters/table_kit.h"

namespace undersized {

namespace {

// Indexed by the footing face in FootingFaceCells and by the case number in ColumnCaseCells, so
// the order here must stay that of both.
const char* const kFaceNames[4] = {"des", "sin", "sup", "inf"};
const char* const kZoneNames[3] = {"sin", "mez", "des"};

bool StateInRange(int s) { return s >= 0 && s < kLimitStateCount; }

// Six integer digits for moments and four for forces: a force of 12345.6 t does not fit and prints
// as "9999.9!" instead of widening its column.
std::string Moment(double tm) { return ReportFixed(tm, 6, 2); }
std::string Force(double t) { return ReportFixed(t, 4, 1); }

// An acting and a resisting value: both formatted when the acting one
// exceeds the other, else two filler cells.
void Pair(std::vector<std::string>& cells, bool exceeds, const std::string& acting, const std::string& resisting,
          const char* filler) {
  // Two cells are pushed in either case, so the values that follow stay under their own headings
  // when only one of the checks of a row fails.
  cells.push_back(exceeds ? acting : filler);
  cells.push_back(exceeds ? resisting : filler);
}

}  // namespace

// A state is listed when the report options select it and its own flags ask for the strength
// check. The range test comes first because s indexes both the options and the table.
bool LimitStateListed(const cRelazione& r, int s) {
  if (!StateInRange(s) || s >= LimitStateTable.Capacity()) return false;
  return r.ReportOptions.LimitStateSelected[s] != 0 && (LimitStateTable[s].checkFlags & CheckBitStrength) != 0;
}

// Works on the footing as it was last built and checked. `cells` is emptied before any test, so a
// false return leaves no row behind; a true one means that bending, shear or both exceed their
// resistance on this face.
bool FootingFaceCells(const cGeoPln& g, int face, int s, std::vector<std::string>& cells) {
  cells.clear();
  if (face < 0 || face > 3 || !StateInRange(s)) return false;
  const FootingLimitStateRecord& slot = g.limitStates[s];
  // The acting values belong to the limit state, while the resisting ones belong to the side and
  // are the same for each s. The factors give t m and t: a stored moment of 12500000 is 12.50 t m,
  // a stored shear of 8300 is 8.3 t.
  const double ma = slot.faceMoment[face] * 1e-6, mr = g.sides[face].resistingMoment * 1e-6;
  const double ta = slot.faceShear[face] * 0.001, tr = g.sides[face].shearResistance * 0.001;
  // Compared before rounding, and equality passes. A moment of 12.504 against 12.501 is therefore
  // listed although both print as 12.50.
  const bool bending = ma > mr, shear = ta > tr;
  if (!bending && !shear) return false;
  std::string size;
  const int t = g.footingType;
  // Type numbers count from 1. A number outside the table only leaves the size cell empty; the
  // failing face is still listed.
  if (t >= 1 && t <= Dimensions.ntpln && t <= FootingTypeTable.Capacity()) {
    const FootingTypeRecord& type = FootingTypeTable[t - 1];
    // Whole division drops the last digit: a b1 of 1255 prints as 125.
    size = std::to_string(type.b1 / 10) + "x" + std::to_string(type.b2 / 10);
  }
  cells = {std::to_string(g.columnLine + 1), size, kFaceNames[face], LimitStateName(s, false)};
  Pair(cells, bending, Moment(ma), Moment(mr), "");
  Pair(cells, shear, Force(ta), Force(tr), "");
  return true;
}

// Reads the results that the bending and shear checks left in the zones of `line`, so those must
// have run for this line and level. Each index is tested before use, and a zone that cannot be
// placed gives no row.
bool BeamZoneCells(const cGeoTrv& line, int level, int k, int s, std::vector<std::string>& cells) {
  cells.clear();
  if (!StateInRange(s) || k < 0 || k >= line.zoneCount || k >= static_cast<int>(line.zones.size())) return false;
  const BeamZoneRecord& zone = line.zones[static_cast<size_t>(k)];
  if (zone.span < 0 || zone.span >= line.spanCount || zone.span >= static_cast<int>(line.spans.size())) return false;
  const BeamSpanRecord& span = line.spans[static_cast<size_t>(zone.span)];
  const int spans = std::min({static_cast<int>(Dimensions.nb), SpanDefinitionTable.Capacity(),
                              LevelSpanTable.RowCapacity()});
  // Two indices are in play: zone.span is the place of the span within this beam line,
  // zone.spanNumber its 0-based place in the span tables of the whole model.
  const int index = zone.spanNumber;
  if (index < 0 || index >= spans || level < 0 || level >= LevelSpanTable.Levels()) return false;
  int n = index + 1;
  // Numbers above nb - dnb are the halves appended for divided spans, and the row shows the number
  // of the span the user entered. With nb = 12 and dnb = 4, numbers 9 to 12 are translated and 1
  // to 8 stay as they are.
  if (n > Dimensions.nb - Dimensions.dnb) n = GetUserSpanNumber(n);
  if (n < 1 || n > spans) return false;
  const SpanDefinition& d = SpanDefinitionTable[n - 1];
  // Tested on the user's span, so after the translation above: both halves of a divided span are
  // left out at its foundation level, and still listed at other levels.
  if ((d.half1 != 0 || d.half2 != 0) && d.lf == level) return false;
  if (span.excluded || span.sectionTooSmall) return false;

  const BeamZoneSlot& slot = zone.slot[s];
  // Index 0 holds the pair shown as Ma- and Mr-, index 1 the pair shown as Ma+ and Mr+. The
  // moments are compared as stored, whereas the shear may have either sign and is taken by its
  // size.
  const double maNeg = slot.designMoment[0] * 1e-6, mrNeg = slot.resistingMoment[0] * 1e-6;
  const double maPos = slot.designMoment[1] * 1e-6, mrPos = slot.resistingMoment[1] * 1e-6;
  const double ta = std::fabs(static_cast<double>(slot.shear)) * 0.001, tr = slot.resistingShear * 0.001;
  const bool hogging = maNeg > mrNeg, sagging = maPos > mrPos, shear = ta > tr;
  if (!hogging && !sagging && !shear) return false;

  // Taken from the element's own span, which may be a half, while i-j below come from the user's
  // span. At level 2 a jump of 1 prints "2-3" and a jump of 0 prints "2".
  const int jump = LevelSpanTable.At(level, index).dp;
  // The narrower of the two widths stands for B: a top width of 600, a bottom width of 300 and a
  // depth of 500 print as "30x50".
  const int b = std::min(span.topWidth, span.bottomWidth);
  // The zone name relies on three zones per span stored in the order sin, mez, des: k = 4 is the
  // middle zone of the second span of the line.
  cells = {std::to_string(n),
           std::to_string(d.i) + "-" + std::to_string(d.j),
           jump != 0 ? std::to_string(level) + "-" + std::to_string(level + jump) : std::to_string(level),
           std::to_string(b / 10) + "x" + std::to_string(span.depth / 10),
           kZoneNames[k % 3],
           LimitStateName(s, false)};
  Pair(cells, hogging, Moment(maNeg), Moment(mrNeg), "-");
  Pair(cells, sagging, Moment(maPos), Moment(mrPos), "-");
  Pair(cells, shear, Force(ta), Force(tr), "-");
  return true;
}

// Each zone has four cases: c / 2 selects the direction and the low bit the largest (0) or the
// smallest (1) values in it. Bending is judged for each case, shear for each direction.
bool ColumnCaseCells(const cGeoPil& g, int line, int z, int s, int c, std::vector<std::string>& cells) {
  cells.clear();
  if (!StateInRange(s) || c < 0 || c > 3 || z < 0 || z >= g.zoneCount || z >= static_cast<int>(g.zones.size()))
    return false;
  const ColumnStackZone& zone = g.zones[static_cast<size_t>(z)];
  if ((zone.flags & ZoneSkipped) || zone.storey < 0 || zone.storey >= static_cast<int>(g.storeys.size()))
    return false;
  if (line < 0 || line >= ColumnLineTable.Capacity()) return false;
  const ColumnStoreyRecord& st = g.storeys[static_cast<size_t>(zone.storey)];
  const ColumnZoneState& v = zone.states[s];
  // The smallest values of a direction come negated: their moment is given
  // back its sign.
  const double ma1 = v.moment[c] * 1e-6 * ((c & 1) ? -1 : 1), ma2 = v.otherMoment[c] * 1e-6;
  // Both resisting moments belong to the same case as the acting ones, because the resistance is
  // stored per case and not once per section.
  const double mr1 = v.resistingMoment[c] * 1e-6, mr2 = v.otherResistingMoment[c] * 1e-6;
  // The floor of 0.001 t m keeps a zero resistance from dividing by zero. The squares are then
  // added, so two directions that each pass alone can fail together: ratios of 0.6 and 0.9 give
  // 0.36 + 0.81 = 1.17, which is above 1.
  const double a = ma1 / std::max(mr1, 0.001), b = ma2 / std::max(mr2, 0.001);
  // Beyond the section's axial capacity the case resists no moment at all.
  const double fd = v.axialBeyond[c] ? HUGE_VAL : a * a + b * b;
  // Cases 0 and 1 share shear 0, cases 2 and 3 share shear 1. A shear failure in one direction is
  // thus listed under both of its cases, even when neither fails in bending.
  const double ta = std::fabs(static_cast<double>(v.shear[c / 2])) * 0.001, tr = v.shearCapacity[c / 2] * 0.001;
  const bool bending = fd > 1, shear = ta > tr;
  if (!bending && !shear) return false;
  // Zones alternate along the stack: an even z is the foot of a storey and an odd z its head.
  cells = {ColumnLabelCell(line),
           AngleCell(ColumnLineTable[line].alfa),
           SectionSizeCell(st.b, st.h),
           LevelRangeCell(st.bottomLevel, st.topLevel),
           (z & 1) ? "testa" : "piede",
           kFaceNames[c],
           LimitStateName(s, false)};
  if (bending) {
    cells.insert(cells.end(), {Moment(ma1), Moment(mr1), Moment(ma2), Moment(mr2)});
    // An infinite fd from the axial test also ends here as ">10", so it never reaches ReportFixed,
    // which would print it as a field of nines with the failure mark.
    cells.push_back(fd > 10 ? ">10" : ReportFixed(fd, 6, 2));
  } else {
    // Five fillers stand for Ma1, Mr1, Ma2, Mr2 and fd, which keeps Ta and Tr in the last two
    // columns.
    cells.insert(cells.end(), 5, "-");
  }
  Pair(cells, shear, Force(ta), Force(tr), "-");
  return true;
}

// Positions 0 and 1 are the two centres and those from 2 on follow the edges of the outline, so a
// raft with four vertices has positions 0 to 5. The strips must already carry their resistances
// from the reinforcement check.
bool RaftPositionCells(const cGeoPlt& raft, int j, int s, std::vector<std::string>& cells) {
  cells.clear();
  // The clamp keeps j - 2, used below as an edge index, under kMaxSlabZoneVertices whatever the
  // vertex count says.
  const int positions = 2 + std::clamp(raft.VertexCount(), 0, static_cast<int>(kMaxSlabZoneVertices));
  if (!StateInRange(s) || j < 0 || j >= positions || j >= raft.stripCount ||
      j >= static_cast<int>(raft.strips.size()))
    return false;
  const RaftStrip& strip = raft.strips[static_cast<size_t>(j)];
  if (!strip.Exists()) return false;
  // May be null. The row is still given then, with a thickness of 0 and no span number.
  const cPlateaL* outline = raft.parts[0].get();
  const RaftStripLimitState& slot = strip.limitStates[s];
  // The negative resisting moment is taken by its size because it is compared with an acting
  // moment that counts as positive when it tends to exceed it. Both resisting moments belong to
  // the strip, while the shear resistance belongs to the limit state.
  const double maNeg = slot.negativeMoment * 1e-6, mrNeg = std::fabs(strip.negativeResistingMoment) * 1e-6;
  const double maPos = slot.positiveMoment * 1e-6, mrPos = strip.positiveResistingMoment * 1e-6;
  const double ta = std::fabs(static_cast<double>(slot.shear)) * 0.001, tr = slot.shearResistance * 0.001;
  const bool hogging = maNeg > mrNeg, sagging = maPos > mrPos, shear = ta > tr;
  if (!hogging && !sagging && !shear) return false;
  std::string where;
  if (j < 2) {
    where = j == 0 ? "Centro 1" : "Centro 2";
  } else {
    // Position 2 is edge 0. An edge whose entry is not positive has no span to name, and prints
    // "Trave " without a number.
    const int span = outline ? outline->edgeSpans[j - 2] : 0;
    where = span > 0 ? "Trave " + std::to_string(span) : "Trave ";
  }
  // B is the fixed 100 cm strip width and only the thickness varies: a stored thickness of 500
  // prints as "100x50".
  cells = {std::to_string(raft.slabZone + 1), "100x" + std::to_string((outline ? outline->thickness : 0) / 10), where,
           LimitStateName(s, false)};
  Pair(cells, hogging, Moment(maNeg), Moment(mrNeg), "-");
  Pair(cells, sagging, Moment(maPos), Moment(mrPos), "-");
  Pair(cells, shear, Force(ta), Force(tr), "-");
  return true;
}

namespace {

// The rows of the safety summary and the kind of check each shows.
const int kSummaryKinds[6] = {CheckStress, CheckCrack, CheckStrength, CheckInterstoreyDrift, CheckAbsoluteDrift,
                              CheckSoilPressure};

}  // namespace

// Only formats what CheckSummaryTable holds; RebuildCheckSummary has to fill it first. A row
// outside 0 to 5 leaves Cells empty.
void RowSafetySummary(cRelazione& r, int row) {
  r.Cells.clear();
  if (row < 0 || row > 5) return;
  // The row names are consecutive string resources, 22231 for row 0 to 22236 for row 5, and must
  // keep the order of kSummaryKinds.
  r.Cells.push_back(LoadResString(22231 + row));
  const int kind = kSummaryKinds[row];
  // Not checked, or checked with nothing to check (the no-value placeholder
  // still in place): no factor.
  for (int s = 0; s < kLimitStateCount; ++s) {
    const double ratio = CheckSummaryTable.minRatio[kind][s];
    r.Cells.push_back(CheckSummaryTable.failures[kind][s] < 0 || ratio == kCheckSummaryNoRatio ? "--"
                                                                                               : ReportFixed(ratio, 8, 2));
  }
}

// Used twice, for the steps announced by the table and for the advance after the re-checks, so
// both always agree. With 5 frames, 3 levels, 20 column lines and 8 lines in use for footings it
// gives 15 + 20 + 8 = 43.
int SafetySummaryRecheckSteps() {
  const int beams = std::max(0, static_cast<int>(Dimensions.nt)) * std::max(0, static_cast<int>(Dimensions.nl));
  const int columns = std::max(0, std::min<int>(Dimensions.nc, ColumnLineTable.Capacity()));
  const int footings = std::max(0, ColumnLinesInUse());
  return beams + columns + footings;
}

namespace {

// The title and the header lines of an under-sized table, set and given
// their room; the header itself is written before the first row only.
class UndersizedRows {
 public:
  // The title and header lines wait in the report object until the first Add. No other table may
  // be started on the same report in between, or its header would be written over these rows.
  UndersizedRows(cRelazione& r, const char* title, std::initializer_list<TableHeaderLine> lines) : r_(r) {
    r.TableTitle = Utf8ToCp1252(title);
    r.HeaderLines.clear();
    r.ColumnSpecs.clear();
    for (const TableHeaderLine& line : lines) {
      r.ColumnSpecs.push_back(line.spec);
      r.HeaderLines.push_back(Utf8ToCp1252(line.text));
    }
    r.EnsurePageRoom(8);
  }
  // Lists the row when `cells` holds one.
  void Add(std::vector<std::string>& cells) {
    // The cell builders empty the vector when they refuse a row, so an empty one means there is
    // nothing to list and must not bring out the header.
    if (cells.empty()) return;
    if (!headerWritten_) {
      r_.WriteTableHeader();
      headerWritten_ = true;
    }
    // The caller's vector is left in an unspecified state by the move. It can be passed on again
    // because each builder clears it before filling it.
    r_.Cells = std::move(cells);
    r_.WriteTableRow();
    r_.Cells.clear();
  }

 private:
  cRelazione& r_;
  bool headerWritten_ = false;
};

// The check messages of the re-checks go among those of their element kind,
// as the design's own re-checks file them; the work phase in force is put
// back afterwards.
class PhaseScope {
 public:
  // Takes the phase at construction, so it must be declared before the first call that may change
  // it; the destructor then restores it on whichever path the function is left.
  PhaseScope() : phase_(ProjectPhase) {}
  ~PhaseScope() { ProjectPhase = phase_; }
  PhaseScope(const PhaseScope&) = delete;
  PhaseScope& operator=(const PhaseScope&) = delete;

 private:
  int phase_;
};

// Rebuilds and re-checks each footing in the one shared footing object, so its rows have to be
// taken before the next column line is built.
void WriteUndersizedFootings(cRelazione& r) {
  UndersizedRows rows(r, "Sezioni sotto dimensionate nei plinti",
                      {{"<30|<120   |<50|<40|>180   |>170    ", "   |Sezione|   |   |Momento|  Taglio"},
                       {"<30|<120   |<50|<40|>90|>90|>100|>70", "Pln|BxH    |dir|sl | Ma| Mr|  Ta| Tr"}});
  cGeoPln* g = GeoPln;
  if (!g) return;
  PhaseScope phase;
  const int lines = std::min<int>(Dimensions.nc, ColumnLineTable.Capacity());
  std::vector<std::string> cells;
  for (int i = 0; i < lines; ++i) {
    // The order matters: geometry first, then bars, then the check whose results FootingFaceCells
    // reads. A line without a footing, or one whose bars cannot be laid out, is passed over.
    if (!g->BuildFooting(i) || !g->LayoutBars()) continue;
    g->CheckReinforcement();
    for (int k = 0; k < 4; ++k)
      for (int s = 0; s < kLimitStateCount; ++s)
        if (LimitStateListed(r, s) && FootingFaceCells(*g, k, s, cells)) rows.Add(cells);
  }
}

void WriteUndersizedBeams(cRelazione& r) {
  UndersizedRows rows(
      r, "Sezioni sotto dimensionate nelle travi",
      {{"<70|<50|<50|<80|<50 |<40|>180    |>180    |>180   ", "   |   |   |   |    |   |Momento-|Momento+| Taglio"},
       {"<70|<50|<50|<80|<50 |<40|>100|>80|>100|>80|>100|>80", "Trv|i-j|liv|BxH|zona|sl | Ma-|Mr-| Ma+|Mr+|  Ta| Tr"}});
  CPrgTrv design;
  cGeoTrv* line = BeamLineGeometry;
  if (!line) return;
  PhaseScope phase;
  const int frames = std::max(0, std::min<int>(Dimensions.nt, FrameTable.Capacity()));
  std::vector<std::string> cells;
  // Rows come out by level, then frame, zone and limit state.
  for (int d = 0; d < Dimensions.nl; ++d)
    for (int f = 0; f < frames; ++f) {
      if (!line->BuildBeamLine(f, d) || !line->LayoutBars()) continue;
      // Set again for each line, after it is built and before the checks that may file messages.
      ProjectPhase = PhaseBeams;
      // Each step feeds the next: the bars of the zones give the resistances, the envelopes the
      // acting values, and the two checks compare them. None of these calls is given the line, so
      // `line` must remain the current beam line throughout.
      line->LoadZoneReinforcement();
      BeamEnvelopes(0, kLimitStateCount - 1);
      // The whole range of limit states is checked in one pass; the report's selection acts only
      // afterwards, when LimitStateListed picks the rows.
      design.CheckBending(0, kLimitStateCount - 1);
      design.CheckShear(0, kLimitStateCount - 1, 0);
      for (int k = 0; k < line->zoneCount; ++k)
        for (int s = 0; s < kLimitStateCount; ++s)
          if (LimitStateListed(r, s) && BeamZoneCells(*line, d, k, s, cells)) rows.Add(cells);
    }
}

void WriteUndersizedColumns(cRelazione& r) {
  UndersizedRows rows(r, "Sezioni sotto dimensionate nei pilastri",
                      {{"<74|<70 |<80|<50|<50 |<40|<40|>170      |>170      |>70|>170    ",
                        "   |    |   |   |    |   |   |Momento M1|Momento M2|   |  Taglio"},
                       {"<74|<70 |<80|<50|<50 |<40|<40|>90  |>80 |>90  |>80 |>70|>90 |>80",
                        "Pil|alfa|BxH|liv|zona|dir| sl|  Ma1| Mr1|  Ma2| Mr2| fd|  Ta| Tr"}});
  CPrgPil design;
  cGeoPil* g = GeoPil;
  if (!g) return;
  PhaseScope phase;
  const int lines = std::max(0, std::min<int>(Dimensions.nc, ColumnLineTable.Capacity()));
  std::vector<std::string> cells;
  for (int i = 0; i < lines; ++i) {
    // No bar layout is asked for here, unlike footings, beams and rafts: the reinforcement is
    // loaded straight into the zones of the stack just built.
    if (!g->BuildColumnStack(i)) continue;
    g->LoadZoneReinforcement();
    // The envelopes come before the checks, as for beams. The results stay in the stack's zones
    // only until the next column line is built.
    ColumnEnvelopes(0, kLimitStateCount - 1);
    design.CheckBending(0, kLimitStateCount - 1);
    design.CheckShear(0, kLimitStateCount - 1, 0);
    for (int z = 0; z < g->zoneCount; ++z)
      for (int s = 0; s < kLimitStateCount; ++s)
        for (int c = 0; c < 4; ++c)
          if (LimitStateListed(r, s) && ColumnCaseCells(*g, i, z, s, c, cells)) rows.Add(cells);
  }
}

void WriteUndersizedRafts(cRelazione& r) {
  UndersizedRows rows(
      r, "Sezioni sotto dimensionate nelle platee",
      {{"<70|<80|<70 |<40|>170    |>170    |>170   ", "   |   |    |   |Momento-|Momento+| Taglio"},
       {"<70|<80|<70 |<40|>90 |>80|>90 |>80|>90|>80", "Plt|BxH|zona|sl | Ma-|Mr-| Ma+| Mr+| Ta| Tr"}});
  // A reference to the shared current raft, so there is no null case to leave early for.
  cGeoPlt& raft = CurrentRaftGeometry();
  PhaseScope phase;
  const int zones = std::max(0, std::min<int>(Dimensions.ns, SlabZoneTable.Capacity()));
  std::vector<std::string> cells;
  for (int z = 0; z < zones; ++z) {
    if (!raft.BuildRaft(z) || !raft.LayoutBars()) continue;
    CheckRaftReinforcement(raft);
    // The same bound as in RaftPositionCells, which further refuses the positions beyond the
    // strips the raft really has.
    const int positions = 2 + std::clamp(raft.VertexCount(), 0, static_cast<int>(kMaxSlabZoneVertices));
    for (int j = 0; j < positions; ++j)
      for (int s = 0; s < kLimitStateCount; ++s)
        if (LimitStateListed(r, s) && RaftPositionCells(raft, j, s, cells)) rows.Add(cells);
  }
}

// The progress run of the report goes on after the re-checks, which start
// runs of their own: it is put back as it stood and advanced by the steps
// the re-checks made.
class ProgressRunScope {
 public:
  // The box's figures are read only when it is open; otherwise they stay 0 and the destructor does
  // not use them.
  ProgressRunScope() : saved_(Progress) {
    UserInterface& ui = UI();
    open_ = ui.StatusBoxOpen();
    if (open_) {
      maximum_ = ui.StatusBoxMaximum();
      position_ = ui.StatusBoxPosition();
    }
  }
  // The box is touched only if it was open at the start and still is. The maximum is set before
  // the position, so that the position is placed on the scale it was read from.
  ~ProgressRunScope() {
    Progress = saved_;
    UserInterface& ui = UI();
    if (open_ && ui.StatusBoxOpen()) {
      ui.StatusBoxSetMaximum(maximum_);
      ui.StatusBoxSetPosition(position_);
    }
  }
  ProgressRunScope(const ProgressRunScope&) = delete;
  ProgressRunScope& operator=(const ProgressRunScope&) = delete;

 private:
  ProgressState saved_;
  bool open_ = false;
  int maximum_ = 0, position_ = 0;
};

// The summary is rebuilt as the command "Quadro verifiche" rebuilds it.
void RebuildCheckSummary() {
  PhaseScope phase;
  {
    // This inner block ends the scope before ProgressStep below, so the step is counted on the
    // report's own run and not on the last run a re-check started.
    ProgressRunScope run;
    // Has to precede the checks, which file their results into the summary it prepares.
    InitCheckSummary();
    Analysis().CheckDisplacementLimits();
    Design().CheckAllBeams();
    Design().CheckAllColumns();
    Design().CheckAllFootings();
    Design().CheckAllRafts();
    Analysis().CheckSoilPressureUnderBeams();
  }
  // Advances in one go by the amount OwnSteps announced for this table.
  ProgressStep(SafetySummaryRecheckSteps());
}

void WriteSafetySummary(cRelazione& r) {
  BeginReportTable(r, "Quadro complessivo dei fattori di sicurezza delle verifiche",
                   {{"<180    |>80|>70|>70|>70|>70|>70|>70|>70|>70", "Verifica| QP| FR| RA| UL|SLV|SLD|SLO| GR| TA"}},
                   8);
  // The header is already on the page; the rebuild must still come before the loop, since the rows
  // read the summary table directly.
  RebuildCheckSummary();
  for (int row = 0; row < 6; ++row) {
    RowSafetySummary(r, row);
    r.WriteTableRow();
  }
}

// The four under-sized tables make no progress step.
class UndersizedTable : public ReportTable {
 public:
  using ReportTable::ReportTable;
  int DriverSteps(const ReportTableArgs&) const override { return 0; }
};

// The table classes differ only in the name they register under and the writer they call; the work
// is in the free functions above.
class UndersizedFootingsTable : public UndersizedTable {
 public:
  UndersizedFootingsTable() : UndersizedTable("TableUndersizedFootings") {}
  void Write(cRelazione& r, const ReportTableArgs&) override { WriteUndersizedFootings(r); }
};

class UndersizedBeamsTable : public UndersizedTable {
 public:
  UndersizedBeamsTable() : UndersizedTable("TableUndersizedBeams") {}
  void Write(cRelazione& r, const ReportTableArgs&) override { WriteUndersizedBeams(r); }
};

class UndersizedColumnsTable : public UndersizedTable {
 public:
  UndersizedColumnsTable() : UndersizedTable("TableUndersizedColumns") {}
  void Write(cRelazione& r, const ReportTableArgs&) override { WriteUndersizedColumns(r); }
};

class UndersizedRaftsTable : public UndersizedTable {
 public:
  UndersizedRaftsTable() : UndersizedTable("TableUndersizedRafts") {}
  void Write(cRelazione& r, const ReportTableArgs&) override { WriteUndersizedRafts(r); }
};

// Built at program start, when each hands its name to the ReportTable constructor. Nothing here
// refers to these variables again.
UndersizedFootingsTable footingTable;
UndersizedBeamsTable beamTable;
UndersizedColumnsTable columnTable;
UndersizedRaftsTable raftTable;

class SafetySummaryTable : public ReportTable {
 public:
  SafetySummaryTable() : ReportTable("TableSafetySummary") {}
  // Must equal what RebuildCheckSummary adds to the progress run, which is why both call the same
  // function.
  int OwnSteps(const ReportTableArgs&) const override { return SafetySummaryRecheckSteps(); }
  void Write(cRelazione& r, const ReportTableArgs&) override { WriteSafetySummary(r); }
};

SafetySummaryTable safetySummaryTable;

ReportLegend footingLegend("LegendUndersizedFootings", [](cRelazione& r) {
  WriteLegendRows(r, "Sezioni sotto dimensionate nei plinti",
                  {{"Pln", "Indice del plinto"},
                   {"dir", "Direzione della mensola di verifica"},
                   {"sl", "Stato limite di verifica"},
                   {"Ma", "Momento agente", "t m"},
                   {"Mr", "Momento resistente", "t m"},
                   {"Ta", "Taglio agente", "t"},
                   {"Tr", "Taglio resistente", "t"}});
});

ReportLegend beamLegend("LegendUndersizedBeams", [](cRelazione& r) {
  // The accented letter is UTF-8 here and becomes a single Windows-1252 character in
  // WriteLegendRows.
  WriteLegendRows(r, "Sezioni sotto dimensionate nelle travi",
                  {{"Trv", "Indice della trave"},
                   {"i-j", "Indici dei due montanti di estremità"},
                   {"liv", "Livello dei due nodi estremali"},
                   {"BxH", "Dimensioni BxH della sezione", "cm"},
                   {"zona", "Zona di riferimento per la verifica: sin/mez/des"},
                   {"i-j", "Montanti iniziale e finale della travata di telaio"},
                   {"sl", "Stato limite di verifica"},
                   {"Ma-", "Momento agente che tende le fibre sup.", "t m"},
                   {"Mr-", "Momento resistente associato", "t m"},
                   {"Ma+", "Momento agente che tende le fibre inf.", "t m"},
                   {"Mr+", "Momento resistente associato", "t m"},
                   {"Ta+", "Taglio agente", "t"},
                   {"Tr-", "Taglio resistente", "t"}});
});

ReportLegend columnLegend("LegendUndersizedColumns", [](cRelazione& r) {
  // The condition given for fd is the one ColumnCaseCells applies: a value of exactly 1 passes.
  WriteLegendRows(r, "Sezioni sotto dimensionate nei pilastri o nelle pareti",
                  {{"Pil", "Indice del pilastro/Indice dei due montanti nel caso di parete"},
                   {"alfa", "Angolo di orientamento del lato H rispetto all'asse X", "gradi"},
                   {"BxH", "Dimensioni BxH della sezione", "cm"},
                   {"liv", "Livelli inferiore e superiore del pilastro"},
                   {"zn", "Zona di riferimento per la verifica: testa o piede"},
                   {"dir", "Direzione di inflessione per momento M1: lato H o lato B"},
                   {"sl", "Stato limite di verifica"},
                   {"Ma1", "Momento agente nella direzione indicata", "t m"},
                   {"Mr1", "Momento resistente associato", "t m"},
                   {"Ma2", "Momento agente nella direzione indicata", "t m"},
                   {"Mr2", "Momento resistente associato", "t m"},
                   {"fd", "Fattore impegno a p.flessione deviata: v.non soddisfatta se fd>1"},
                   {"Ta+", "Taglio agente nella direzione indicata", "t"},
                   {"Tr-", "Taglio resistente", "t"}});
});

ReportLegend raftLegend("LegendUndersizedRafts", [](cRelazione& r) {
  WriteLegendRows(r, "Sezioni sotto dimensionate nelle platee",
                  {{"Plt", "Indice della platea"},
                   {"BxH", "Dimensioni BxH della sezione (B assunta par a 100 cm)", "cm"},
                   {"zona", "Zona di riferimento per la verifica: Centro1/Centro2/Trave...)"},
                   {"sl", "Stato limite di verifica"},
                   {"Ma-", "Momento agente che tende le fibre sup.", "t m"},
                   {"Mr-", "Momento resistente associato", "t m"},
                   {"Ma+", "Momento agente che tende le fibre inf.", "t m"},
                   {"Mr+", "Momento resistente associato", "t m"},
                   {"Ta+", "Taglio agente", "t"},
                   {"Tr-", "Taglio resistente", "t"}});
});

ReportLegend summaryLegend("LegendSafetySummary", [](cRelazione& r) {
  // The factors follow the row order of kSummaryKinds. They are ratios and so carry no unit, and
  // the last entry has no symbol because it states the passing condition for all of them.
  WriteLegendRows(r, "Quadro complessivo dei fattori di sicurezza minimi delle verifiche",
                  {{"Stato limite", "Stato limite di verifica"},
                   {"Fs ten", "Fattore di sicurezza su verifiche tensionali"},
                   {"Fs fes", "Fattore di sicurezza su verifiche fessurazione"},
                   {"Fs res", "Fattore di sicurezza su verifiche resistenza ultima"},
                   {"Fs sre", "Fattore di sicurezza su verifiche spostamenti relativi"},
                   {"Fs sas", "Fattore di sicurezza su verifiche spostamenti assoluti"},
                   {"Fs fnd", "Fattore di sicurezza su verifiche terreno di fondazione"},
                   {"", "Verifica soddisfatta se Fs>=1"}});
});

}  // namespace

}  // namespace undersized
