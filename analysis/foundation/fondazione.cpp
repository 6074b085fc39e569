/*
 * Solves the foundation as a grid of beams on elastic soil, with footings or column bases as
 * springs and short column stubs where beams end away from a line's base level. Each node has a
 * settlement and two rotations. The constructor builds elements, equations and storage and sets
 * ok; Run then assembles loads and matrix, factorizes once, solves per load slot and stores
 * forces, pressures and raft actions. Slot 0 treats all slots together, including a modal
 * combination of the seismic ones, while another slot repeats the analysis for that single result
 * case. CheckSoilPressureUnderBeams later compares the pressure envelopes left by such a run with
 * the soil's limit.
 */
#include "analysis/foundation/fondazione.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>
#include <string>

#include "analysis/frame/member_fields.h"
#include "analysis/frame/result_slots.h"
#include "analysis/frame/telaio3d.h"
#include "analysis/seismic/modal_combination.h"
#include "model/fields.h"
#include "model/messages.h"
#include "model/records/column.h"
#include "model/records/combination_factors.h"
#include "model/records/concrete.h"
#include "model/records/dimensions.h"
#include "model/records/footing_type.h"
#include "model/records/frame.h"
#include "model/records/level.h"
#include "model/records/limit_state.h"
#include "model/records/load_condition.h"
#include "model/records/project.h"
#include "model/records/results.h"
#include "model/records/section_type.h"
#include "model/records/slab_zone.h"
#include "model/records/span.h"
#include "platform/strings.h"
#include "platform/ui.h"

namespace {

// Fractions of the clear length at which forces and pressures are evaluated. BeamForces averages
// the settlement over indices 2 to 4, so a change here changes that mean too.
const double kStationXi[kBeamStations] = {0.0, 0.1, 0.35, 0.5, 0.65, 0.9, 1.0};

// Both the declared number of levels and the table's capacity limit the index, as in the counts
// below.
bool LevelValid(int level) { return level >= 0 && level < Dimensions.nl && level < LevelTable.Capacity(); }
int SpanCount() { return std::min<int>(std::max<int>(Dimensions.nb, 0), SpanDefinitionTable.Capacity()); }
int LineCount() { return std::min<int>(std::max<int>(Dimensions.nc, 0), ColumnLineTable.Capacity()); }

const SectionTypeRecord* SectionAt(const RecordTable<SectionTypeRecord>& table, int oneBased) {
  // Section numbers are 1-based and 0 means none, so callers must expect null.
  if (oneBased < 1 || oneBased > table.Capacity()) return nullptr;
  return &table[oneBased - 1];
}

double ConcreteModulus(int concrete) {
  if (concrete < 0 || concrete >= ConcreteClassTable.Capacity()) return 0.0;
  return ConcreteClassTable[concrete].Ec;
}
double ConcreteUnitWeight(int concrete) {
  if (concrete < 0 || concrete >= ConcreteClassTable.Capacity()) return 0.0;
  return ConcreteClassTable[concrete].ps * 1e-6;
}

const FootingTypeRecord* FootingOf(int line) {
  const int t = ColumnLineTable[line].plinto;
  if (t < 1 || t > Dimensions.ntpln || t > FootingTypeTable.Capacity()) return nullptr;
  return &FootingTypeTable[t - 1];
}

// The column just above the line's base (its record at base level + 1),
// null when there is none.
const ColumnRecord* ColumnAboveBase(int line) {
  const int base = ColumnLineTable[line].lf;
  if (!LevelValid(base + 1)) return nullptr;
  const ColumnRecord& c = LevelColumnTable.At(base + 1, line);
  return ColumnStoreySpan(c) != 0 && c.sezione != 0 ? &c : nullptr;
}

// Section (b, h in cm) of the column above the line's base; false when there
// is none.
bool StubColumnSection(int line, double& b, double& h) {
  const ColumnRecord* c = ColumnAboveBase(line);
  const SectionTypeRecord* s = c ? SectionAt(ColumnSectionTable, c->sezione) : nullptr;
  if (!s || s->b <= 0 || s->h <= 0) return false;
  // Sections are stored in mm: 300 becomes 30 cm.
  b = s->b * 0.1;
  h = s->h * 0.1;
  return true;
}

// The clear part of a beam element: its start x0 and length c (cm) inside
// the element's length L0.
void ClearPart(int element, double& x0, double& c, double& L0) {
  x0 = 0.0;
  // The defaults of 1 cm remain for a beam without an element and keep the ratio L0 / c finite.
  c = L0 = 1.0;
  if (element < 0 || static_cast<size_t>(element) >= BeamRigidEnds.size()) return;
  const RigidEndRecord& r = BeamRigidEnds[static_cast<size_t>(element)];
  L0 = std::abs(static_cast<double>(r.clear));
  // A negative length marks a beam whose rigid ends are not deducted: the whole of it counts as
  // clear.
  if (r.clear < 0) {
    x0 = 0.0;
    c = L0;
  } else {
    x0 = r.first;
    // Clear 5000 with ends 200 and 300 gives a start of 20, a clear part of 450 and a length of
    // 500 cm. The floor of 10 mm holds when the rigid ends use up the element.
    c = std::max(L0 - r.first - r.second, 10.0);
  }
  x0 *= 0.1;
  c *= 0.1;
  L0 = std::max(L0, 10.0) * 0.1;
}

int32_t Truncated(double x) {
  // Only a NaN differs from itself. It becomes 0, and the clamp precedes the cast because
  // converting an out-of-range double to an integer is undefined.
  if (!(x == x)) return 0;
  return static_cast<int32_t>(std::clamp(std::trunc(x), -2147483648.0, 2147483647.0));
}
int32_t Rounded(double x) {
  if (!(x == x)) return 0;
  return RoundToInt(std::clamp(x, -2147483000.0, 2147483000.0));
}
int16_t Rounded16(double x) { return static_cast<int16_t>(std::clamp(Rounded(x), -32768, 32767)); }

bool SoilCheckAt(int l) {
  return l >= 0 && l < LimitStateTable.Capacity() && LimitStateTable[l].soilPressureCheck != 0;
}

// The raft slab zones: a zone whose field at its base level has a slab type.
bool IsRaftZone(int z) {
  const SlabZoneRecord& Z = SlabZoneTable[z];
  return LevelValid(Z.lf) && z < LevelSlabFieldTable.RowCapacity() && LevelSlabFieldTable.At(Z.lf, z).impalcato != 0;
}
int ZoneCount() { return std::min<int>(std::max<int>(Dimensions.ns, 0), SlabZoneTable.Capacity()); }

// The centre of line `line` at `level` (mm): the column's, else the line's.
void LineCentre(int line, int level, double& x, double& y) {
  const ColumnLineRecord& L = ColumnLineTable[line];
  x = L.xf;
  y = L.yf;
  // The column at the level itself comes first, then the one above it; a centre of (0, 0) reads as
  // not set.
  for (int l : {level, level + 1}) {
    if (!LevelValid(l)) continue;
    const ColumnRecord& c = LevelColumnTable.At(l, line);
    if (c.xc != 0 || c.yc != 0) {
      x = c.xc;
      y = c.yc;
      return;
    }
  }
}

}  // namespace

void SoilPressureLimitStates(int& l0, int& l1) {
  const int code = ProjectParameters.designCode;
  // Both ends are included: the allowable-stress code uses state 8 alone, the 2008 code states 0
  // to 7, and other codes 0 to 8.
  l0 = code == DesignCodeAllowable96 ? 8 : 0;
  l1 = code == DesignCode2008 ? 7 : 8;
}

// ---- construction ------------------------------------------------------------------------------

cFondazione::cFondazione(int slot) {
  // An early return leaves ok unset, which Run takes as nothing to do and RunFoundationAnalysis as
  // a failure.
  singleCase = slot;
  const DimensionsRecord& d = Dimensions;
  lineCount = LineCount();
  staticSlots = StaticSlots();
  const int spans = SpanCount();
  if (singleCase != 0) {
    // A single case reads the column forces of an earlier frame analysis, so it needs a result
    // table covering all columns.
    if (singleCase < 0 || singleCase >= kResultSlots || ColumnResults[singleCase].size() < static_cast<size_t>(std::max<int>(d.nct, 0)))
      return;
    slotCount = 1;
  } else {
    slotCount = static_cast<int32_t>(LoadSlotTables.columnBaseForces.size());
    // The slots are limited to the cases the frame solution really holds.
    if (Telaio3d && Telaio3d->vectorLength > 0) slotCount = std::min(slotCount, ResultCaseCount(Telaio3d->vectorLength));
    if (slotCount < staticSlots || staticSlots > kMaxCombinedConditions) return;
    // The combined seismic result is stored in the slot just after the static ones, which
    // therefore has to exist in the result tables.
    seismic = ProjectParameters.seismicZone != 0 && staticSlots < kResultSlots && slotCount > staticSlots;
  }
  // Two sums per span, permanent then variable load. They must be complete before BuildElements,
  // which adds them to the beam loads.
  stripLoads.assign(static_cast<size_t>(spans) * 2, 0);
  AddRaftStripLoads();
  BuildElements();
  connectivity.assign(static_cast<size_t>(elementCount) * 4, 0);
  for (int32_t e = 0; e < elementCount; ++e) {
    connectivity[4 * e] = elements[e].node[0];
    connectivity[4 * e + 1] = elements[e].node[1];
  }
  // One value per static slot and a last one for the seismic combination.
  spanSettlement.assign(static_cast<size_t>(spans) * (staticSlots + 1), 0.0);
  const int32_t total = nodeCount * 3;
  skyline.assign(static_cast<size_t>(std::max(total, 1)), SkylineRow{nullptr, 0});
  // A code below equationCount is a free equation; anything from equationCount up is a suppressed
  // movement, and the load, matrix and movement functions skip it.
  dofCodes.assign(static_cast<size_t>(std::max(total, 1)), -1);
  equationCount = 0;
  if (total > 0 && elementCount > 0)
    NumberEquations(skyline.data(), connectivity.data(), nodeCount, 3, elementCount, 0, &equationCount,
                    dofCodes.data());
  else
    for (int32_t i = 0; i < total; ++i) dofCodes[static_cast<size_t>(i)] = total;
  // A column line that no beam reaches still stands on its footing or on the
  // soil under its column: its three equations come after the others.
  constexpr int32_t kNewEquation = -2;
  bool added = false;
  for (int c = 0; c < lineCount; ++c) {
    bool untouched = true;
    for (int k = 0; k < 3; ++k) untouched = untouched && dofCodes[3 * static_cast<size_t>(c) + k] >= equationCount;
    double b, h;
    if (!untouched || (!FootingOf(c) && !StubColumnSection(c, b, h))) continue;
    // Only marked here, because the test above compares with equationCount, which must not change
    // until all lines have been examined.
    for (int k = 0; k < 3; ++k) dofCodes[3 * static_cast<size_t>(c) + k] = kNewEquation;
    added = true;
  }
  if (added) {
    // The suppressed degrees of freedom keep numbers above the free ones.
    int32_t down = total - 1;
    // With 9 codes, 3 free equations and 3 marked ones, the other 3 become 8, 7 and 6; the marked
    // ones then take 3, 4 and 5, and equationCount ends at 6. Done the other way round, the new
    // equations would be mistaken for suppressed ones.
    for (int32_t i = 0; i < total; ++i)
      if (dofCodes[static_cast<size_t>(i)] >= equationCount) dofCodes[static_cast<size_t>(i)] = down--;
    for (int32_t i = 0; i < total; ++i)
      if (dofCodes[static_cast<size_t>(i)] == kNewEquation) {
        // The new equations couple only within their own node, so the column heights are 0, 1 and
        // 2.
        skyline[static_cast<size_t>(equationCount)].height = i % 3;
        dofCodes[static_cast<size_t>(i)] = equationCount++;
      }
  }
  // On failure the skylineAllocated_ flag is not set, and the destructor leaves the skyline alone.
  if (equationCount > 0 && !AllocSkyline(skyline.data(), equationCount)) return;
  skylineAllocated_ = equationCount > 0;
  // One row per slot: it holds the loads until the solution and the movements after it.
  loadVectors.assign(static_cast<size_t>(slotCount) * std::max(equationCount, 1), 0.0);
  // Ordered by beam, then slot, then station; BeamForces fills the rows with the same index
  // formula.
  pressureRows.assign(static_cast<size_t>(beamCount) * slotCount * kBeamStations, 0);
  slotValues_ = SlotValueCount();
  for (auto& row : slotInts_) row.assign(slotValues_, 0);
  slotReals_.assign(slotValues_, 0.0);
  ok = true;
}

cFondazione::~cFondazione() {
  if (skylineAllocated_) FreeSkyline(skyline.data(), equationCount);
}

void cFondazione::AddRaftStripLoads() {
  const int spans = SpanCount();
  for (int z = 0; z < ZoneCount(); ++z) {
    if (!IsRaftZone(z)) continue;
    const SlabZoneRecord& Z = SlabZoneTable[z];
    const SlabFieldRecord& F = LevelSlabFieldTable.At(Z.lf, z);
    const int nv = std::clamp<int>(Z.nv, 0, kMaxSlabZoneVertices);
    for (int i = 0; i < nv; ++i) {
      const int q = Z.l[i] - 1;
      if (q < 0 || q >= spans) continue;
      const SpanDefinition& def = SpanDefinitionTable[q];
      // Edge i runs from vertex i-1 to vertex i. A span whose end j is vertex i runs with the
      // ring, which decides on which of its two sides the raft lies.
      const bool second = def.j == Z.v[i];
      const SpanRecord& rec = LevelSpanTable.At(Z.lf, q);
      const SectionTypeRecord* S = SectionAt(BeamSectionTable, rec.sezione);
      const double halfWeb = S ? S->b / 2.0 : 0.0;
      auto add = [&](int span, const SpanRecord& side) {
        // Half the web plus the raft strip on that side, in mm: a 400 web and a 600 strip make
        // 800, so a slab load of 500 adds 400 per metre of beam.
        const double strip = halfWeb + (second ? side.raftStripWidth2Mm : side.raftStripWidth1Mm);
        stripLoads[2 * static_cast<size_t>(span)] += Truncated(F.scp * 0.001 * strip);
        stripLoads[2 * static_cast<size_t>(span) + 1] += Truncated(F.scv * 0.001 * strip);
      };
      add(q, rec);
      for (int half : {def.half1, def.half2})
        if (def.half1 != 0 && def.half2 != 0 && half >= 1 && half <= spans)
          add(half - 1, LevelSpanTable.At(Z.lf, half - 1));
    }
  }
}

// Beams are first collected from the frames, because the nodes can be numbered only when all lines
// met away from their base level are known.
void cFondazione::BuildElements() {
  const DimensionsRecord& d = Dimensions;
  struct BeamPlace {
    int span, level, run, element, lines[2];
  };
  std::vector<BeamPlace> places;
  std::vector<char> marked(static_cast<size_t>(lineCount), 0);
  const int frames = std::min<int>(std::max<int>(d.nt, 0), FrameTable.Capacity());
  for (int t = 0; t < frames; ++t) {
    const int16_t* spans = FrameSpans(t);
    const int16_t* nodes = FrameNodes(t);
    if (!spans || !nodes) continue;
    const int nS = FrameTable[t].nSpans;
    for (int p = 0; p < nS; ++p) {
      const int q = spans[p];
      if (q < 0 || q >= SpanCount()) continue;
      const int f = SpanDefinitionTable[q].lf;
      if (!LevelValid(f)) continue;
      const SpanRecord& rec = LevelSpanTable.At(f, q);
      const int m = SpanRun(rec);
      // A beam may cover several frame spans; it is taken where its run starts, with its end nodes
      // at p and p + m. Positions with no run, no section or a run past the frame's end are
      // skipped.
      if (m <= 0 || rec.sezione == 0 || p + m > nS) continue;
      BeamPlace b{q, f, m, SpanElementIndex(rec), {nodes[p], nodes[p + m]}};
      if (b.lines[0] < 0 || b.lines[0] >= lineCount || b.lines[1] < 0 || b.lines[1] >= lineCount) continue;
      // The beam meets this line at another level than the line's base, so it cannot use the base
      // node.
      for (int line : b.lines)
        if (ColumnLineTable[line].lf != f) marked[static_cast<size_t>(line)] = 1;
      places.push_back(b);
    }
  }
  beamCount = static_cast<int32_t>(places.size());
  // Every marked line gets an extra node where its beams end; a stub joins
  // it to the line's base when there is a column just above the base.
  std::vector<int32_t> extra(static_cast<size_t>(lineCount), -1);
  std::vector<int32_t> stubLines;
  int32_t extraCount = 0;
  for (int c = 0; c < lineCount; ++c) {
    if (!marked[static_cast<size_t>(c)]) continue;
    // Extra nodes follow the column lines: with 10 lines, of which 3 and 7 are marked, they become
    // nodes 10 and 11.
    extra[static_cast<size_t>(c)] = lineCount + extraCount++;
    if (ColumnAboveBase(c)) stubLines.push_back(c);
  }
  stubCount = static_cast<int32_t>(stubLines.size());
  nodeCount = lineCount + extraCount;
  // Beams come first and stubs after them, so a beam's index is the same in elements, beamTerms
  // and the pressure rows.
  elementCount = beamCount + stubCount;
  elements.assign(static_cast<size_t>(elementCount), FoundationElement{});
  beamTerms.assign(static_cast<size_t>(beamCount), FoundationBeamTerms{});

  const double E0 = LevelValid(0) ? ConcreteModulus(LevelTable[0].clsTrv) : 0.0;
  for (int32_t b = 0; b < beamCount; ++b) {
    const BeamPlace& P = places[static_cast<size_t>(b)];
    FoundationElement& e = elements[static_cast<size_t>(b)];
    const SpanRecord& rec = LevelSpanTable.At(P.level, P.span);
    e.span = P.span;
    e.level = P.level;
    e.beamElement = P.element;
    for (int k = 0; k < 2; ++k) {
      const int line = P.lines[k];
      if (ColumnLineTable[line].lf == P.level) {
        e.node[k] = line;
        continue;
      }
      e.node[k] = extra[static_cast<size_t>(line)];
      // With no column there is no stub to tie the extra node to the base, so the user is told;
      // the beam itself stays in the model.
      if (!ColumnAboveBase(line)) {
        const int user = GetUserSpanNumber(P.span + 1);
        AddCheckMessage(FormatResStringII(kMsgBeamEndWithoutColumn, user, line + 1), MessageObjectBeam,
                        static_cast<int16_t>(user), static_cast<int16_t>(P.level));
      }
    }
    double x0, c, L0;
    ClearPart(P.element, x0, c, L0);
    e.lengthMm = static_cast<int32_t>(std::lround(L0 * 10.0));
    double xa, ya, xb, yb;
    LineCentre(P.lines[0], P.level, xa, ya);
    LineCentre(P.lines[1], P.level, xb, yb);
    const double dist = std::hypot(xb - xa, yb - ya);
    // The direction follows the column centres, which may be off the fixed lines; the span's own
    // direction serves when both centres coincide.
    if (dist > 0.0) {
      e.cosA = (xb - xa) / dist;
      e.sinA = (yb - ya) / dist;
    } else {
      e.cosA = SpanDefinitionTable[P.span].dirCos[0];
      e.sinA = SpanDefinitionTable[P.span].dirCos[1];
    }
    if (const SectionTypeRecord* S = SectionAt(BeamSectionTable, rec.sezione))
      FoundationBeamSection(e, *S, rec.raftStripWidth2Mm, rec.raftThickness2Mm, rec.raftStripWidth1Mm,
                            rec.raftThickness1Mm);
    // The rigid ends are allowed for by a stiffer material along the whole length: 500 cm with 450
    // clear multiplies the modulus by about 1.23.
    e.modulus = E0 * (L0 / c) * (L0 / c);
    // Side 2 goes to index 0, the same order as in the section call above; the two must be changed
    // together.
    e.flangeWinkler[0] = rec.raftWinkler2 * 0.001;
    e.flangeWinkler[1] = rec.raftWinkler1 * 0.001;
    const LevelRecord& level = LevelTable[P.level];
    // The beam's own load, the load of the slabs on it and the raft strips, first permanent and
    // then variable.
    const double qp = rec.fp + FoundationSlabLoad(rec, 0) + stripLoads[2 * static_cast<size_t>(P.span)];
    const double qv = rec.fv + FoundationSlabLoad(rec, 1) + stripLoads[2 * static_cast<size_t>(P.span) + 1];
    beamTerms[static_cast<size_t>(b)] =
        WinklerBeamStiffness(e, level.kw * 0.1, qp, qv, ConcreteUnitWeight(level.clsTrv));
    // No soil reaction under the beam, so it rests on its end nodes alone. BeamForces tests g
    // again before dividing by it.
    if (beamTerms[static_cast<size_t>(b)].g <= 0.0) {
      const int user = GetUserSpanNumber(P.span + 1);
      AddCheckMessage(FormatResStringI(kMsgBeamWithoutSoil, user), MessageObjectBeam, static_cast<int16_t>(user),
                      static_cast<int16_t>(P.level));
    }
  }
  for (int32_t s = 0; s < stubCount; ++s) {
    const int line = stubLines[static_cast<size_t>(s)];
    FoundationElement& e = elements[static_cast<size_t>(beamCount + s)];
    const ColumnRecord* col = ColumnAboveBase(line);
    const int base = ColumnLineTable[line].lf;
    e.line = line;
    e.node[0] = line;
    e.node[1] = extra[static_cast<size_t>(line)];
    e.columnSection = col->sezione;
    const int index = ColumnElementIndex(*col);
    double clear = 0.0;
    for (int plane = 0; plane < 2; ++plane)
      if (index >= 0 && static_cast<size_t>(index) < ColumnRigidEnds[plane].size())
        clear += std::abs(static_cast<double>(ColumnRigidEnds[plane][static_cast<size_t>(index)].clear));
    // The mean of the clear heights in the two bending planes: 2800 and 2600 give 2700 mm. The
    // floor of 10 mm matters because the stiffnesses below divide by the length.
    e.lengthMm = static_cast<int32_t>(std::max(clear / 2.0, 10.0));
    e.cosA = ColumnLineTable[line].dirCos[0];
    e.sinA = ColumnLineTable[line].dirCos[1];
    double b = 0.0, h = 0.0;
    StubColumnSection(line, b, h);
    // The stub is the column between the line's base and the beam's level:
    // a member fixed at both ends, of the column's concrete.
    const double E = ConcreteModulus(LevelTable[base + 1].clsPil);
    const double L = e.lengthMm * 0.1;
    e.area = b * h;
    // Axial stiffness EA / L, followed by EI / L for bending in the two planes, in cm.
    e.stubAxial = E * b * h / L;
    e.stubBending[0] = E * (b * h * h * h / 12.0) / L;
    e.stubBending[1] = E * (h * b * b * b / 12.0) / L;
  }
}

// ---- loads and matrix -----------------------------------------------------------------------------

void cFondazione::AddNodeLoad(int j, int node, int k, double value) {
  // A load on a suppressed movement is dropped, so callers need not test for it.
  const int32_t eq = dofCodes[3 * static_cast<size_t>(node) + k];
  if (eq >= 0 && eq < equationCount) Load(j)[eq] += value;
}

double cFondazione::Movement(int j, int node, int k) const {
  // Gives movements only after the slot has been solved; before that the same array holds loads. A
  // suppressed movement reads as 0.
  if (node < 0 || node >= nodeCount || j < 0 || j >= slotCount) return 0.0;
  const int32_t eq = dofCodes[3 * static_cast<size_t>(node) + k];
  return eq >= 0 && eq < equationCount ? Load(j)[eq] : 0.0;
}

double cFondazione::BeamLoad(int b, int j) const {
  // A single case carries no distributed load: the column forces are its whole loading.
  if (singleCase != 0) return 0.0;
  const FoundationBeamTerms& t = beamTerms[static_cast<size_t>(b)];
  if (j == 0) return t.loadP;
  // Slot 2 receives the variable load, and only when more than two static slots exist.
  if (j == 2 && staticSlots > 2) return t.loadV;
  return 0.0;
}

int32_t cFondazione::SlotPressure(int b, int slot, int k) {
  if (singleCase != 0 || b < 0 || b >= beamCount || slot < 0) return 0;
  if (slot < staticSlots) return slot < slotCount ? Pressure(b, slot, k) : 0;
  // Beyond the static slots only the seismic one can be asked for. It is combined on request from
  // the stored pressures of all seismic cases.
  if (!seismic || slot != staticSlots) return 0;
  std::vector<int32_t>& values = slotInts_[2];
  // The static positions must be 0, since the whole array goes to the combination. The array is
  // shared with BeamForces and FootingPressures, so nothing in it outlasts a call.
  std::fill(values.begin(), values.end(), 0);
  for (int j = staticSlots; j < slotCount && static_cast<size_t>(j) < slotValues_; ++j)
    values[static_cast<size_t>(j)] = Pressure(b, j, k);
  return CombineModalResponse(0, values.data());
}

double cFondazione::SpanSettlement(int q, int slot) const {
  const size_t perSpan = static_cast<size_t>(staticSlots) + 1;
  // A single case keeps its settlements in the first position, whichever slot was asked for.
  const size_t j = singleCase != 0 ? 0 : static_cast<size_t>(slot);
  if (q < 0 || j >= perSpan || static_cast<size_t>(q) * perSpan + j >= spanSettlement.size()) return 0.0;
  return spanSettlement[static_cast<size_t>(q) * perSpan + j];
}

void cFondazione::BuildLoads() {
  const int n = staticSlots;
  for (int j = 0; j < slotCount; ++j) {
    const std::vector<double>& base = LoadSlotTables.columnBaseForces[static_cast<size_t>(j)];
    for (int c = 0; c < lineCount; ++c) {
      // A shorter force table ends the loop; the remaining lines get no column forces in this
      // slot.
      if (static_cast<size_t>(c) * 3 + 3 > base.size()) break;
      for (int k = 0; k < 3; ++k) AddNodeLoad(j, c, k, base[3 * static_cast<size_t>(c) + k]);
    }
  }
  if (n == 0) return;
  for (int c = 0; c < lineCount; ++c) {
    const int lf = ColumnLineTable[c].lf;
    if (!LevelValid(lf)) continue;
    const ColumnRecord& rec = LevelColumnTable.At(lf, c);
    AddNodeLoad(0, c, 0, 10.0 * rec.fpz);
    AddNodeLoad(0, c, 1, 1000.0 * rec.mpx);
    AddNodeLoad(0, c, 2, 1000.0 * rec.mpy);
    // The footing's own weight, with concrete at 0.0025 kg/cm3: an area of 10000 cm2 and a height
    // of 500 mm give 1250 kg. It belongs to the permanent slot.
    if (const FootingTypeRecord* T = FootingOf(c)) AddNodeLoad(0, c, 0, T->area * 0.0025 * T->ht * 0.1);
    // idv counts load conditions from 1, so 0 becomes -1 and adds no variable load.
    const int v = rec.idv - 1;
    if (v >= 0 && v < n) {
      AddNodeLoad(v, c, 0, 10.0 * rec.fvz);
      AddNodeLoad(v, c, 1, 1000.0 * rec.mvx);
      AddNodeLoad(v, c, 2, 1000.0 * rec.mvy);
    }
  }
}

void cFondazione::BuildSingleCaseLoads() {
  const std::vector<ColumnResultRecord>& results = ColumnResults[singleCase];
  for (int c = 0; c < lineCount; ++c) {
    const ColumnRecord* col = ColumnAboveBase(c);
    if (!col) continue;
    const int index = ColumnElementIndex(*col);
    if (index < 0 || static_cast<size_t>(index) >= results.size()) continue;
    const ColumnResultRecord& r = results[static_cast<size_t>(index)];
    const double cb = ColumnLineTable[c].dirCos[0], sb = ColumnLineTable[c].dirCos[1];
    // The mean of two axial values, summed in 64 bits so that two large 32-bit results cannot
    // overflow.
    const int64_t sum = static_cast<int64_t>(r.axial[4]) + r.axial[5];
    AddNodeLoad(0, c, 0, static_cast<double>(sum / 2));
    const double M1 = r.moment[4], M2 = r.moment[5];
    // Turns the moments from the line's axes to the global ones: for a line direction of (0, 1)
    // they become -M2 and M1.
    AddNodeLoad(0, c, 1, cb * M1 - sb * M2);
    AddNodeLoad(0, c, 2, sb * M1 + cb * M2);
  }
}

void cFondazione::AddElementMatrix(const FoundationElement& e, const double K[6][6]) {
  int32_t eq[6];
  for (int n = 0; n < 2; ++n)
    for (int k = 0; k < 3; ++k) eq[3 * n + k] = dofCodes[3 * static_cast<size_t>(e.node[n]) + k];
  for (int a = 0; a < 6; ++a) {
    if (eq[a] < 0 || eq[a] >= equationCount) continue;
    for (int b = 0; b < 6; ++b) {
      // The matrix is symmetric and the skyline stores one half, so of each pair only the entry
      // with the smaller equation first is added.
      if (eq[b] < 0 || eq[b] >= equationCount || eq[b] > eq[a]) continue;
      // A node joined to itself would add the pair twice; elements never are.
      AddToSkyline(skyline.data(), eq[b], eq[a], K[a][b]);
    }
  }
}

void cFondazione::AssembleBeams() {
  double K[6][6], f[6];
  for (int32_t b = 0; b < beamCount; ++b) {
    const FoundationElement& e = elements[static_cast<size_t>(b)];
    const FoundationBeamTerms& t = beamTerms[static_cast<size_t>(b)];
    BeamStiffness6(e, t, K);
    AddElementMatrix(e, K);
    if (singleCase != 0) continue;
    // The two slots for which BeamLoad can return a load. Their end forces are added to the column
    // forces already in the vectors.
    for (int j : {0, 2}) {
      const double q = BeamLoad(b, j);
      if (q == 0.0 || j >= slotCount) continue;
      BeamLoadVector(e, t, q, f);
      for (int n = 0; n < 2; ++n)
        for (int k = 0; k < 3; ++k) AddNodeLoad(j, e.node[n], k, f[3 * n + k]);
    }
  }
  for (int32_t s = 0; s < stubCount; ++s) {
    const FoundationElement& e = elements[static_cast<size_t>(beamCount + s)];
    StubStiffness6(e, K);
    AddElementMatrix(e, K);
  }
}

void cFondazione::AddSupportSprings() {
  auto add = [this](int node, int a, int b, double v) {
    const int32_t i = dofCodes[3 * static_cast<size_t>(node) + a], j = dofCodes[3 * static_cast<size_t>(node) + b];
    if (i < 0 || j < 0 || i >= equationCount || j >= equationCount) return;
    // The smaller equation goes first, as AddElementMatrix does it, whatever order the node's
    // codes have.
    AddToSkyline(skyline.data(), std::min(i, j), std::max(i, j), v);
  };
  for (int c = 0; c < lineCount; ++c) {
    const ColumnLineRecord& L = ColumnLineTable[c];
    const double cb = L.dirCos[0], sb = L.dirCos[1];
    const FootingTypeRecord* T = FootingOf(c);
    double a = 0.0, b = 0.0, k = 0.0;
    if (T) {
      a = T->b1 * 0.1;
      // Without a footing the column's own base area rests on the soil of its level. With neither,
      // the line gets no spring.
      b = T->b2 * 0.1;
      k = FootingWinkler(T->kw * 0.1, a, b);
    } else if (StubColumnSection(c, b, a) && LevelValid(L.lf)) {
      // (h, b) of the column: h along the line's first axis.
      k = FootingWinkler(LevelTable[L.lf].kw * 0.1, a, b);
    } else {
      continue;
    }
    // A uniform soil under a rectangle: with k = 1, a = 200 and b = 100, Kv is 20000, Ia about
    // 16.7 million and Ib about 66.7 million.
    const double Kv = k * a * b, Ia = Kv * b * b / 12.0, Ib = Kv * a * a / 12.0;
    add(c, 0, 0, Kv);
    // Rotates the two principal stiffnesses to the global axes. The mixed term vanishes when the
    // line is parallel to an axis or the footing is square.
    add(c, 1, 1, Ia * cb * cb + Ib * sb * sb);
    add(c, 2, 2, Ib * cb * cb + Ia * sb * sb);
    add(c, 1, 2, (Ia - Ib) * cb * sb);
    // A bare column base takes nothing away from the beams; the deduction below concerns footings
    // alone.
    if (!T || !LevelValid(L.lf)) continue;
    // The soil under the footing is not also under the beams that end there.
    for (int32_t e = 0; e < beamCount; ++e) {
      const FoundationElement& E = elements[static_cast<size_t>(e)];
      if (E.node[0] != c && E.node[1] != c) continue;
      const double vx = E.cosA, vy = E.sinA;
      const double along = vx * cb + vy * sb, across = vy * cb - vx * sb;
      const double al = along * along * b + across * across * a;
      const double at = across * across * b + along * along * a;
      // The shared strip is no wider than the footing or the beam's contact width.
      const double w = std::min(at, E.contact);
      // The beam ends at the node, so half the footing length lies under it: w = 50 and al = 200
      // give Ao = 5000 and Io about 16.7 million, the second moment of that half about the node.
      const double Ao = w * al / 2.0, Io = w * al * al * al / 24.0;
      const double kb = WidthCorrectedWinkler(LevelTable[L.lf].kw * 0.1, E.contact);
      add(c, 0, 0, -Ao * kb);
      add(c, 1, 1, -Io * kb * vx * vx);
      add(c, 2, 2, -Io * kb * vy * vy);
      add(c, 1, 2, -Io * kb * vx * vy);
    }
  }
  // Comes after all stiffness has been added and before the factorization, which divides by the
  // diagonal.
  FixZeroDiagonals(skyline.data(), equationCount);
}

// ---- the run -------------------------------------------------------------------------------------

void cFondazione::Run() {
  if (!ok) return;
  // The 60 covers the fixed steps below: 20 + 20 + 10 + 5 + 5.
  ProgressStep(-(equationCount + 60));
  ShowStatusTextId(kMsgFoundationStatus);
  if (singleCase != 0)
    BuildSingleCaseLoads();
  else
    BuildLoads();
  ProgressStep(20);
  AssembleBeams();
  ProgressStep(20);
  AddSupportSprings();
  if (equationCount > 0) {
    // One factorization serves all slots, since they differ only in their loads. Replaced pivots
    // mean an unstable system; that is reported, and the solution still goes on.
    replacedPivots = FactorizeSkyline(skyline.data(), equationCount);
    if (replacedPivots > 0) {
      const std::string text =
          LoadResString(kMsgUnstablePrefix) + std::to_string(replacedPivots) + LoadResString(kMsgUnstableSuffix);
      if (showUnstableBox) UI().MessageBox(text, LoadResString(kMsgSolutionCaption), IconError, ButtonsOk);
      AddCheckMessage(text, 0, -1, -1);
    }
    // Each solution overwrites its load vector, and from here on Movement returns settlements and
    // rotations.
    for (int j = 0; j < slotCount; ++j) SolveSkyline(skyline.data(), equationCount, Load(j));
  }
  ProgressStep(10);
  // Must precede the raft effects, which read the span settlements stored by it.
  StoreBeamResults();
  ProgressStep(5);
  RaftEdgeEffects();
  ProgressStep(equationCount / 5);
  AllFootingPressures();
  ProgressStep(5);
}

// ---- results -------------------------------------------------------------------------------------

bool cFondazione::StoresSlot(int j) const {
  const int slot = ResultSlot(j);
  // In a full run the individual seismic cases are not stored; only their combination reaches the
  // result tables.
  return slot >= 0 && slot < kResultSlots && (singleCase != 0 || j < staticSlots);
}

BeamEndForces cFondazione::EndState(int b, int j, double q, double& wA, double& thetaA) const {
  const FoundationElement& e = elements[static_cast<size_t>(b)];
  const int A = e.node[0], B = e.node[1];
  wA = Movement(j, A, 0);
  // The component of the two global rotations that bends the beam in its own vertical plane.
  thetaA = e.cosA * Movement(j, A, 1) + e.sinA * Movement(j, A, 2);
  const double wB = Movement(j, B, 0);
  const double thetaB = e.cosA * Movement(j, B, 1) + e.sinA * Movement(j, B, 2);
  return FoundationBeamEndForces(beamTerms[static_cast<size_t>(b)], wA, thetaA, wB, thetaB, q);
}

void cFondazione::BeamForces(int b) {
  const FoundationElement& e = elements[static_cast<size_t>(b)];
  const FoundationBeamTerms& T = beamTerms[static_cast<size_t>(b)];
  const int n = staticSlots;
  const int q = e.span;
  double x0, c, L0;
  ClearPart(e.beamElement, x0, c, L0);
  WinklerStation f[kBeamStations];
  // These depend on the beam and the position but not on the load, so they are computed once and
  // used for all slots.
  for (int k = 0; k < kBeamStations; ++k) f[k] = WinklerStationFunctions(x0 + kStationXi[k] * c, T.g, T.EI);
  const SpanRecord& rec = LevelSpanTable.At(e.level, q);
  const int32_t element = e.beamElement;
  const size_t perSpan = static_cast<size_t>(n) + 1;
  // Entries of the static slots have to stay 0 because the combinations receive the whole arrays.
  if (seismic)
    for (auto& row : slotInts_) std::fill(row.begin(), row.end(), 0);
  std::fill(slotReals_.begin(), slotReals_.end(), 0.0);
  // The settlements of the seismic cases wait in slotReals_ for their
  // combination.
  auto settleRaft = [&](int slot, double settlement) {
    if (slot < 0 || slot >= kResultSlots || element < 0 ||
        static_cast<size_t>(element) >= FoundationBeamResults[slot].size())
      return;
    FoundationBeamResult& out = FoundationBeamResults[slot][static_cast<size_t>(element)];
    // The span record holds the raft actions per unit of settlement, so they are scaled by the
    // settlement found.
    out.edgeMoment[0] = Rounded(rec.raftEdgeMoment1 * settlement);
    out.edgeMoment[1] = Rounded(rec.raftEdgeMoment2 * settlement);
    out.lineReaction[0] = Rounded(rec.raftLineReaction1 * settlement);
    out.lineReaction[1] = Rounded(rec.raftLineReaction2 * settlement);
  };
  for (int j = 0; j < slotCount; ++j) {
    const double load = BeamLoad(b, j);
    // The uniform settlement under the beam's own distributed load. It is deducted below, so the
    // raft actions follow only what exceeds it.
    const double w0 = T.g > 0.0 ? load / T.g : 0.0;
    const double ps = (singleCase == 0 && j == 0) ? T.pg : 0.0;
    double wA, thA;
    const BeamEndForces end = EndState(b, j, load, wA, thA);
    BeamResultRecord* out = nullptr;
    const int slot = ResultSlot(j);
    if (StoresSlot(j) && element >= 0 && static_cast<size_t>(element) < BeamResults[slot].size())
      out = &BeamResults[slot][static_cast<size_t>(element)];
    double settlement = 0.0;
    int32_t* row = pressureRows.data() + (static_cast<size_t>(b) * slotCount + j) * kBeamStations;
    const bool seismicCase = seismic && j >= n && static_cast<size_t>(j) < slotValues_;
    for (int k = 0; k < kBeamStations; ++k) {
      const BeamStationValues v = FoundationBeamStation(T, f[k], wA, thA, end, load);
      const int32_t M = Rounded(v.moment), V = Rounded(v.shear);
      if (out) {
        out->moment[k] = M;
        out->shear[k] = V;
      }
      // Pressures are kept as integers in hundredths: 1.25 is stored as 125. The soil check
      // depends on this scale.
      row[k] = Rounded((v.pressure + ps) * 100.0);
      // Stations at 0.35, 0.5 and 0.65 of the clear length; the division by 3 further down makes
      // this their mean.
      if (k >= 2 && k <= 4) settlement += v.settlement - w0;
    }
    settlement = std::fabs(settlement) / 3.0;
    if (singleCase != 0) {
      spanSettlement[static_cast<size_t>(q) * perSpan] = settlement;
      settleRaft(slot, settlement);
    } else if (j < n) {
      spanSettlement[static_cast<size_t>(q) * perSpan + j] = settlement;
      settleRaft(j, settlement);
    } else if (seismicCase) {
      // Not stored as a result of its own: it waits for the signed combination after the loop.
      slotReals_[static_cast<size_t>(j)] = settlement;
    }
  }
  if (seismic) {
    // The seismic slot: the modal combinations of the seismic cases.
    BeamResultRecord* out = element >= 0 && static_cast<size_t>(element) < BeamResults[n].size()
                                ? &BeamResults[n][static_cast<size_t>(element)]
                                : nullptr;
    for (int k = 0; k < kBeamStations && out; ++k) {
      std::vector<int32_t>& moments = slotInts_[0];
      std::vector<int32_t>& shears = slotInts_[1];
      std::fill(moments.begin(), moments.end(), 0);
      std::fill(shears.begin(), shears.end(), 0);
      // The stations' forces of every seismic case, from the solutions again
      // (cheap: seven functions per case).
      for (int j = n; j < slotCount && static_cast<size_t>(j) < slotValues_; ++j) {
        double wA, thA;
        const BeamEndForces end = EndState(b, j, 0.0, wA, thA);
        const BeamStationValues v = FoundationBeamStation(T, f[k], wA, thA, end, 0.0);
        moments[static_cast<size_t>(j)] = Rounded(v.moment);
        shears[static_cast<size_t>(j)] = Rounded(v.shear);
      }
      out->moment[k] = CombineModalResponse(0, moments.data());
      out->shear[k] = CombineModalResponse(0, shears.data());
    }
    const double combined = CombineModalResponseSigned(0, slotReals_.data());
    spanSettlement[static_cast<size_t>(q) * perSpan + n] = combined;
    settleRaft(n, combined);
  }
  if (singleCase != 0 || q < 0 || static_cast<size_t>(q) >= LoadSlotTables.spanSoilPressures.size()) return;
  // The pressure envelopes per limit state.
  SpanSoilPressureRecord& P = LoadSlotTables.spanSoilPressures[static_cast<size_t>(q)];
  // Limit states that are not checked keep 0, which CheckSoilPressureUnderBeams reads as no
  // pressure.
  std::fill(std::begin(P.value), std::end(P.value), int16_t{0});
  int l0, l1;
  SoilPressureLimitStates(l0, l1);
  const ProjectParametersRecord& p = ProjectParameters;
  const bool seismicDesign = p.seismicLimitStates != 0;
  const LoadConditionRecord* conditions = n > 0 && LoadConditionTable.Capacity() >= n ? &LoadConditionTable[0] : nullptr;
  if (n > 0 && !conditions) return;
  double effects[kMaxCombinedConditions + 1];
  double factors[kMaxCombinedConditions + 1];
  for (int l = l0; l <= l1 && l < kLimitStateCount; ++l) {
    if (!SoilCheckAt(l)) continue;
    // Capacity design raises the seismic part alone, in the life-safety state: gammaFoundation 110
    // gives a factor of 1.1.
    const double scale = (l == LimitStateSeismicLife && seismicDesign && (p.capacityDesignRules & CapacityFoundationLoads))
                             ? p.gammaFoundation * 0.01
                             : 1.0;
    const LimitStateRecord& state = LimitStateTable[l];
    for (int k = 0; k < kBeamStations; ++k) {
      // The static conditions fill positions 0 to n - 1 and the combined seismic effect position
      // n, which stays 0 without seismic cases.
      for (int i = 0; i < n; ++i) effects[i] = Pressure(b, i, k);
      effects[n] = 0.0;
      if (seismic) {
        std::vector<int32_t>& values = slotInts_[2];
        std::fill(values.begin(), values.end(), 0);
        for (int j = n; j < slotCount && static_cast<size_t>(j) < slotValues_; ++j)
          values[static_cast<size_t>(j)] = Pressure(b, j, k);
        // The damage state is combined with selector 1, the other states with 0.
        effects[n] = CombineModalResponse(l == LimitStateSeismicDamage ? 1 : 0, values.data()) * scale;
      }
      // Maxima fill the first block and minima a second one that starts after kCheckLimitStates
      // rows. Values beyond 16 bits are held at the limit.
      P.value[l * kBeamStations + k] = Rounded16(CombineMax(state, conditions, n, effects, factors));
      P.value[kCheckLimitStates * kBeamStations + l * kBeamStations + k] =
          Rounded16(CombineMin(state, conditions, n, effects, factors));
    }
  }
}

void cFondazione::StoreBeamResults() {
  for (int32_t b = 0; b < beamCount; ++b) BeamForces(b);
  // A span split in two halves: both halves carry the mean raft actions.
  const int spans = SpanCount();
  // Generated halves stand at the end of the span table: with 12 spans and dnb 2, the first 10 are
  // the user's.
  const int user = spans - std::max<int>(Dimensions.dnb, 0);
  for (int q = 0; q < user; ++q) {
    const SpanDefinition& def = SpanDefinitionTable[q];
    if (def.half1 == 0 || def.half2 == 0 || !LevelValid(def.lf)) continue;
    if (LevelSpanTable.At(def.lf, q).sezione == 0) continue;
    if (def.half1 < 1 || def.half1 > spans || def.half2 < 1 || def.half2 > spans) continue;
    const int e1 = SpanElementIndex(LevelSpanTable.At(SpanDefinitionTable[def.half1 - 1].lf, def.half1 - 1));
    const int e2 = SpanElementIndex(LevelSpanTable.At(SpanDefinitionTable[def.half2 - 1].lf, def.half2 - 1));
    const int first = singleCase != 0 ? singleCase : 0;
    const int last = singleCase != 0 ? singleCase : std::min<int>(staticSlots + (seismic ? 1 : 0), kResultSlots) - 1;
    for (int slot = first; slot <= last; ++slot) {
      std::vector<FoundationBeamResult>& table = FoundationBeamResults[slot];
      if (e1 < 0 || e2 < 0 || static_cast<size_t>(std::max(e1, e2)) >= table.size()) continue;
      FoundationBeamResult& a = table[static_cast<size_t>(e1)];
      FoundationBeamResult& c = table[static_cast<size_t>(e2)];
      for (int k = 0; k < 2; ++k) {
        // Both halves receive the same mean, so it does not matter which half is read later. The
        // sum is taken in 64 bits.
        a.edgeMoment[k] = c.edgeMoment[k] = static_cast<int32_t>((static_cast<int64_t>(a.edgeMoment[k]) + c.edgeMoment[k]) / 2);
        a.lineReaction[k] = c.lineReaction[k] =
            static_cast<int32_t>((static_cast<int64_t>(a.lineReaction[k]) + c.lineReaction[k]) / 2);
      }
    }
  }
}

void cFondazione::RaftEdgeEffects() {
  const int spans = SpanCount();
  const size_t perSpan = static_cast<size_t>(staticSlots) + 1;
  auto settlementOf = [&](int q, int j) {
    const SpanDefinition& def = SpanDefinitionTable[q];
    // A split span takes the mean of its halves, which stand for it in the model.
    if (def.half1 >= 1 && def.half2 >= 1 && def.half1 <= spans && def.half2 <= spans)
      return (spanSettlement[static_cast<size_t>(def.half1 - 1) * perSpan + j] +
              spanSettlement[static_cast<size_t>(def.half2 - 1) * perSpan + j]) /
             2.0;
    return spanSettlement[static_cast<size_t>(q) * perSpan + j];
  };
  const int count = singleCase != 0 ? 1 : staticSlots + (seismic ? 1 : 0);
  for (int z = 0; z < ZoneCount(); ++z) {
    if (!IsRaftZone(z)) continue;
    const SlabZoneRecord& Z = SlabZoneTable[z];
    const SlabFieldRecord& F = LevelSlabFieldTable.At(Z.lf, z);
    const int element = SlabFieldElementIndex(F);
    const int nv = std::clamp<int>(Z.nv, 0, kMaxSlabZoneVertices);
    if (nv == 0 || element < 0) continue;
    for (int j = 0; j < count; ++j) {
      const int slot = ResultSlot(j);
      if (slot < 0 || slot >= kResultSlots || static_cast<size_t>(element) >= SlabElementResults[slot].size()) continue;
      double sum = 0.0;
      for (int i = 0; i < nv; ++i) {
        const int q = Z.l[i] - 1;
        // An edge without a span adds nothing but still counts in nv, which lowers the mean.
        if (q >= 0 && q < spans) sum += settlementOf(q, j);
      }
      RaftSettlementResult& out = SlabElementResults[slot][static_cast<size_t>(element)];
      out.moment[0] = Rounded(sum * F.raftMoment1 / nv);
      out.moment[1] = Rounded(sum * F.raftMoment2 / nv);
    }
  }
}

void cFondazione::AllFootingPressures() {
  for (int c = 0; c < lineCount; ++c) {
    const int t = ColumnLineTable[c].plinto;
    // The sine is passed before the cosine, the reverse of the order used elsewhere here.
    if (FootingOf(c)) FootingPressures(c, t, ColumnLineTable[c].dirCos[1], ColumnLineTable[c].dirCos[0]);
  }
}

void cFondazione::FootingPressures(int c, int footingType, double sb, double cb) {
  const FootingTypeRecord& T = FootingTypeTable[footingType - 1];
  const double k = FootingWinkler(T.kw * 0.1, T.b2 * 0.1, T.b1 * 0.1);
  const int n = staticSlots;
  if (seismic)
    for (auto& row : slotInts_) std::fill(row.begin(), row.end(), 0);
  for (int j = 0; j < slotCount; ++j) {
    const double w = Movement(j, c, 0), t1 = Movement(j, c, 1), t2 = Movement(j, c, 2);
    // Soil stiffness times movement gives the resultant under the footing. The rotations are first
    // turned to the line's own axes.
    const int32_t N = Truncated(k * T.area * w);
    const int32_t M1 = Truncated(k * T.inertia1 * (cb * t1 + sb * t2));
    const int32_t M2 = Truncated(k * T.inertia2 * (cb * t2 - sb * t1));
    if (StoresSlot(j)) {
      const int slot = ResultSlot(j);
      if (static_cast<size_t>(c) < ColumnLineResults[slot].size()) {
        FootingPressureResult& out = ColumnLineResults[slot][static_cast<size_t>(c)];
        // The record holds two pairs, axial force with first moment and axial force with second
        // moment. In a static slot both share the same force.
        out.value[0] = out.value[3] = static_cast<float>(N);
        out.value[1] = static_cast<float>(M1);
        out.value[4] = static_cast<float>(M2);
      }
    } else if (seismic && j >= n && static_cast<size_t>(j) < slotValues_) {
      // Seismic cases are collected here, axial force, first and second moment in that order,
      // until the combination below.
      slotInts_[0][static_cast<size_t>(j)] = N;
      slotInts_[1][static_cast<size_t>(j)] = M1;
      slotInts_[2][static_cast<size_t>(j)] = M2;
    }
  }
  if (!seismic || static_cast<size_t>(c) >= ColumnLineResults[n].size()) return;
  FootingPressureResult& out = ColumnLineResults[n][static_cast<size_t>(c)];
  int32_t N1 = 0, other = 0, M1 = 0, N2 = 0, M2 = 0;
  // One combination for each moment, so the axial forces stored in positions 0 and 3 may differ in
  // the seismic slot.
  CombineModalResponseWithCompanions(0, N1, other, M1, slotInts_[0].data(), slotInts_[2].data(), slotInts_[1].data());
  CombineModalResponseWithCompanions(0, N2, other, M2, slotInts_[0].data(), slotInts_[1].data(), slotInts_[2].data());
  out.value[0] = static_cast<float>(N1);
  out.value[1] = static_cast<float>(M1);
  out.value[3] = static_cast<float>(N2);
  out.value[4] = static_cast<float>(M2);
}

// ---- entry points ----------------------------------------------------------------------------------

bool RunFoundationAnalysis(int slot) {
  bool done = false;
  if (slot >= 0 && slot < kResultSlots) {
    try {
      // The model lives inside the try block, so its storage is released before the outcome is
      // reported.
      cFondazione model(slot);
      if (model.ok) {
        model.Run();
        done = true;
      }
    } catch (const std::bad_alloc&) {
      done = false;
    }
  }
  // What could not be analysed is said, never passed over as a success.
  if (!done) AddCheckMessage(LoadResString(kMsgAnalysisInterrupted), 0, -1, -1);
  return done;
}

void CheckSoilPressureUnderBeams() {
  const int spans = SpanCount();
  int l0, l1;
  SoilPressureLimitStates(l0, l1);
  for (int q = 0; q < spans; ++q) {
    const int f = SpanDefinitionTable[q].lf;
    if (!LevelValid(f) || SpanRun(LevelSpanTable.At(f, q)) == 0) continue;
    if (static_cast<size_t>(q) >= LoadSlotTables.spanSoilPressures.size()) break;
    const SpanSoilPressureRecord& R = LoadSlotTables.spanSoilPressures[static_cast<size_t>(q)];
    for (int l = l0; l <= l1 && l < kLimitStateCount; ++l) {
      if (!SoilCheckAt(l)) continue;
      // Starting from 0 leaves negative values out. Maxima and minima are both searched for the
      // largest pressure.
      int P = 0;
      for (int k = 0; k < kBeamStations; ++k) {
        P = std::max<int>(P, R.value[l * kBeamStations + k]);
        P = std::max<int>(P, R.value[kCheckLimitStates * kBeamStations + l * kBeamStations + k]);
      }
      // A soil factor that is not positive reduces nothing.
      const double divisor = EffectiveSoilFactor(LimitStateTable[l]) * 0.01;
      // The factor is in hundredths: tdw 20 with a factor of 200 gives 20 * 10 / 2 = 100, in the
      // same hundredths as the stored pressures.
      const int A = Rounded(LevelTable[f].tdw * 10.0 / divisor);
      if (A < P) {
        const int user = GetUserSpanNumber(q + 1);
        AddCheckMessage(FormatResStringDIS(kMsgSoilPressureExceeded, (P - A) * 0.01, user,
                                           LoadResString(kMsgLimitStateNames + l)),
                        MessageObjectBeam, static_cast<int16_t>(user), 0);
        ++CheckSummaryTable.failures[CheckSoilPressure][l];
      }
      // A beam with no pressure leaves the smallest ratio as it is.
      // (The summary is a packed record: its doubles are read by value.)
      if (P > 0) {
        const double smallest = CheckSummaryTable.minRatio[CheckSoilPressure][l];
        // Limit over acting pressure, so values below 1 are failures: 100 against 80 gives 1.25.
        // The smallest of all beams is kept for each limit state.
        const double ratio = static_cast<double>(A) / P;
        if (ratio < smallest) CheckSummaryTable.minRatio[CheckSoilPressure][l] = ratio;
      }
    }
  }
}
