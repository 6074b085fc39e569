// Loads of the 3D frame: element and node load terms, the static load
// vectors with the reduction of the variable loads along the column lines,
// the starting imposed forces of the column compressibility setting, and the
// equivalent static seismic forces with the storey masses.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <vector>

#include "analysis/frame/element_loads.h"
#include "analysis/frame/member_fields.h"
#include "analysis/frame/slab_load_transfer.h"
#include "analysis/frame/telaio3d.h"
#include "analysis/seismic/seismic_action.h"
#include "model/fields.h"
#include "model/messages.h"
#include "model/records/column.h"
#include "model/records/concrete.h"
#include "model/records/dimensions.h"
#include "model/records/level.h"
#include "model/records/load_condition.h"
#include "model/records/project.h"
#include "model/records/results.h"
#include "model/records/section_type.h"
#include "model/records/span.h"
#include "model/fields.h"

// Turns the load fields of the level records into element and node terms, and those into one
// right-hand side per load slot. ComputeMemberLoads needs the element stiffnesses and leaves its
// terms in the beams, columns and nodes. AllocateLoadVectors gives zeroed vectors,
// BuildLoadVectors fills the static slots from those terms, and ApplyColumnCompressibility reads
// slot 0 afterwards. BuildSeismicLoads writes the four slots after the static ones and then the
// storey data of the levels. Slots count from 0, conditions in the records from 1, and
// StaticSlots() is the first seismic slot.
int StaticSlots() { return std::clamp<int>(Dimensions.nlod, 0, kLoadSlots); }

namespace {

double UnitWeight(int concrete) {
  // The index is 0-based here, while SectionOf takes a 1-based type. Out of range gives weight 0,
  // so the member simply has no self-weight.
  if (concrete < 0 || concrete >= ConcreteClassTable.Capacity()) return 0.0;
  return ConcreteClassTable[concrete].ps;
}

const SectionTypeRecord* SectionOf(const RecordTable<SectionTypeRecord>& table, int oneBased) {
  // Null for type 0 or a type past the table; callers then use a self-weight of 0.
  if (oneBased < 1 || oneBased > table.Capacity()) return nullptr;
  return &table[oneBased - 1];
}

// The share (%) of the variable load that counts as mass: the record's own
// percentage under the 1996 codes, the condition's psi2 under the 2008 code.
double MassPercent(int16_t recordPercent, int condition) {
  // `condition` is 0-based, so callers pass rec.idv - 1, whereas VariableSlot takes idv as it
  // stands.
  if (ProjectParameters.designCode != 0) return recordPercent;
  if (condition < 0 || condition >= LoadConditionTable.Capacity()) return 0.0;
  return LoadConditionTable[condition].psi_2;
}

// The variable-load slot of a 1-based condition; -1 when it names no static slot.
int VariableSlot(int condition) {
  // With 6 static slots, condition 6 gives slot 5, while 0 and 7 give -1. A load with -1 enters
  // neither the load terms nor the mass of a beam.
  const int c = condition - 1;
  return c >= 0 && c < StaticSlots() ? c : -1;
}

// Walks every column line from the top level down, with the load v of slot
// vector f at the head of each column that starts at a level (0 when the
// head is restrained, else the last one met) and the sum S of the loads of
// the columns above it down to the last level without a column section:
// visit(column record, bottom uz equation, v, S), then S += v.
template <class Visit>
void WalkColumnLines(const AnalysisNode* nodes, int topLevel, int32_t F, const double* f, Visit visit) {
  const int lines = Dimensions.nc;
  for (int line = 0; line < lines; ++line) {
    // Both restart for each line. Within a line v outlives a missing section while S does not, so
    // a restrained head can reuse a load from further up.
    double S = 0.0, v = 0.0;
    for (int L = topLevel; L >= 1; --L) {
      const ColumnRecord& rec = LevelColumnTable.At(L, line);
      if (rec.sezione == 0) S = 0.0;
      const int s = ColumnStoreySpan(rec);
      if (s == 0) continue;
      // The record at level L describes the column standing on level L - 1. With L = 2 and a span
      // of 3 storeys the bottom node is at level 1 and the head at level 4; the limit keeps the
      // head inside the node array.
      const int head = std::min(L - 1 + s, topLevel);
      const int32_t top = nodes[head * lines + line].eq[2];
      if (f && top >= 0 && top < F) v = f[top];
      // S grows after the visit, so it excludes the column's own head load: head loads 10, 20, 30
      // from the top give (v, S) = (10, 0), (20, 10), (30, 30). A visitor may change f at the
      // bottom equation, and the next column down then reads the changed value as v.
      visit(rec, nodes[(L - 1) * lines + line].eq[2], v, S);
      S += v;
    }
  }
}

}  // namespace

int32_t cTelaio3d::BeamSlots() const { return beamCapacity_; }

int32_t cTelaio3d::MassVectorLength() const {
  // With distributed mass the elements' bubble DOFs are numbered from equationCount up, so mass
  // products need the longer vector; with lumped mass the node equations are enough.
  return ProjectParameters.massLumping != 0 ? equationCount : vectorLength;
}

// Clears the terms of an earlier run first, because the level loop and its += would otherwise add
// to them. Beams come from the span records; columns and nodes come from the column records.
void cTelaio3d::ComputeMemberLoads() {
  const DimensionsRecord& d = Dimensions;
  const int lines = d.nc;
  const int n = StaticSlots();
  for (int32_t b = 0; b < beamCapacity_; ++b) {
    BeamElement& beam = beams[b];
    std::memset(beam.q, 0, sizeof beam.q);
    std::memset(beam.t, 0, sizeof beam.t);
    std::memset(beam.pair, 0, sizeof beam.pair);
    beam.weight = beam.axialThermal = 0.0;
    if (beam.section != 0) beam.selfWeight = 0.0;
  }
  for (int32_t i = 0; i < nodeCount; ++i) {
    AnalysisNode& node = nodes[i];
    std::memset(node.force, 0, sizeof node.force);
    std::memset(node.moment, 0, sizeof node.moment);
    node.weight = 0.0;
  }
  // Three steps follow per level: after its beams, after its nodes and after its slabs. A change
  // to the ProgressStep(1) calls below must change this factor too.
  ProgressStep(-3 * std::max(topLevel, 1));
  for (int L = topLevel; L >= 1; --L) {
    const double tBeam = UnitWeight(LevelTable[L].clsTrv);
    const double tColumn = UnitWeight(LevelTable[L].clsPil);
    for (int s = 0; s < d.nb; ++s) {
      const SpanRecord& rec = LevelSpanTable.At(L, s);
      // A span gets beam loads strictly above its foundation level: with lf = 1 they start at
      // level 2.
      if (SpanRun(rec) == 0 || SpanDefinitionTable[s].lf >= L) continue;
      const int index = SpanElementIndex(rec);
      if (index < 0 || index >= d.nbt || index >= beamCapacity_) continue;
      BeamElement& beam = beams[index];
      const SectionTypeRecord* section = SectionOf(BeamSectionTable, rec.sezione);
      const int c = VariableSlot(rec.idv);
      // A percentage applied to the mass alone: fv = 200 with g = 30 puts the full 2.0 in q[c] but
      // 2.0 x 30 / 100 = 0.6 in beam.weight.
      const double g = MassPercent(rec.crs, rec.idv - 1);
      // The element may run against its span. A torque then changes sign, so mp = 50 gives t =
      // -50, while the vertical load q does not depend on the direction.
      const double sign = BeamFollowsSpanDirection(beam, nodes, s) ? 1.0 : -1.0;
      beam.selfWeight = section ? section->EA * tBeam * 1e-6 : 0.0;
      const double permanent = rec.fp * 0.01 + beam.selfWeight;
      const double variable = rec.fv * 0.01;
      beam.q[0] += permanent;
      beam.t[0] += sign * rec.mp;
      // The variable load adds to its condition's slot, the permanent one
      // included when the condition is the first.
      if (c >= 0) {
        beam.q[c] += variable;
        beam.t[c] += sign * rec.mv;
      }
      // The seismic masses are the weights (the code, DM 2008 §3.2.4: G + psi2 Q):
      // an upward load acts on the frame but adds no mass.
      beam.weight = beam.selfWeight + std::max(rec.fp * 0.01, 0.0) +
                    (c >= 0 ? std::max(variable, 0.0) : 0.0) * g / 100.0;
      // Proportional to the axial stiffness, so k must be computed before this method runs. A
      // positive dt gives a negative term.
      beam.axialThermal = rec.dt * -1e-5 * beam.k[ModeAxial];
    }
    ProgressStep(1);
    for (int line = 0; line < lines; ++line) {
      const ColumnRecord& rec = LevelColumnTable.At(L, line);
      const int c = VariableSlot(rec.idv);
      // Without a column section the variable head load still acts on the node, but its share in
      // the mass is 0.
      const double g = rec.sezione != 0 ? MassPercent(rec.crs, rec.idv - 1) : 0.0;
      if (ColumnStoreySpan(rec) != 0) {
        const int index = ColumnElementIndex(rec);
        if (index >= 0 && index < columnCapacity_) {
          ColumnElement& col = columns[index];
          const SectionTypeRecord* section = SectionOf(ColumnSectionTable, rec.sezione);
          // Columns take no distributed load from their record, so their mass is the self-weight
          // alone.
          col.selfWeight = col.weight = section ? section->EA * tColumn * 1e-6 : 0.0;
          col.axialThermal = rec.dt * -1e-5 * col.k[ModeAxial];
        }
      }
      // The head loads of the record go to the node at its own level L, the level above the
      // column's foot.
      AnalysisNode& node = nodes[L * lines + line];
      const bool loaded = rec.fpz || rec.fvz || rec.mpx || rec.mpy || rec.mvx || rec.mvy || rec.fpx ||
                          rec.fpy || rec.fvx || rec.fvy;
      // The message does not stop the work: the loads are still stored in the unused node below.
      if (!node.used && loaded)
        AddCheckMessage(FormatResStringII(10190, line + 1, L), 9, static_cast<int16_t>(line + 1),
                        static_cast<int16_t>(L));
      // Hundredths of a tonne and of a tonne-metre; Fz positive downwards.
      node.force[0][0] += 10.0 * rec.fpx;
      node.force[0][1] += 10.0 * rec.fpy;
      node.force[0][2] += -10.0 * rec.fpz;
      // The factors lead to kg and kg cm: 0.01 t is 10 kg and 0.01 t m is 1000 kg cm. The record's
      // y moment goes to component 0 with its sign changed and its x moment to component 1, so mpy
      // = 50 (0.5 t m) gives -50000.
      node.moment[0][0] += -1000.0 * rec.mpy;
      node.moment[0][1] += 1000.0 * rec.mpx;
      if (c >= 0) {
        node.force[c][0] += 10.0 * rec.fvx;
        node.force[c][1] += 10.0 * rec.fvy;
        node.force[c][2] += -10.0 * rec.fvz;
        node.moment[c][0] += -1000.0 * rec.mvy;
        node.moment[c][1] += 1000.0 * rec.mvx;
      }
      // Masses from the downward loads only: an upward head load is a load.
      node.weight = 10.0 * std::max<int16_t>(rec.fpz, 0) + 10.0 * std::max<int16_t>(rec.fvz, 0) * g / 100.0;
    }
    ProgressStep(1);
  }
  // Resets the slab loads at each span's foundation level before AnalyzeLevelSlabs runs, so that
  // values of an earlier run do not remain.
  for (int s = 0; s < d.nb; ++s) {
    const int base = SpanDefinitionTable[s].lf;
    if (base < 0 || base >= d.nl) continue;
    SpanRecord& rec = LevelSpanTable.At(base, s);
    SetFoundationSlabLoad(rec, 0, 0);
    SetFoundationSlabLoad(rec, 1, 0);
  }
  for (int L = topLevel; L >= 1; --L) {
    AnalyzeLevelSlabs(L, *this);
    ProgressStep(1);
  }
  // Copied after the slab analysis, which receives this object and may still change q and t. The
  // factor 100 returns to the records' hundredths: fp = 250 with a self-weight of 0.4 gives q =
  // 2.9 and load = 290. Torques were never scaled.
  for (int32_t b = 0; b < d.nbt && b < beamCapacity_; ++b) {
    const BeamElement& beam = beams[b];
    if (beam.section == 0) continue;
    for (int k = 0; k < kResultSlots; ++k) {
      if (static_cast<size_t>(b) >= BeamResults[k].size()) continue;
      BeamResultRecord& r = BeamResults[k][b];
      r.load = RoundToInt(beam.q[k] * 100.0);
      r.torqueLoad = RoundToInt(beam.t[k]);
    }
  }
  (void)n;
}

bool cTelaio3d::AllocateLoadVectors() {
  // The 4 extra slots are the seismic X, Y, vertical and torsion vectors: 6 static slots need 10
  // vectors. Those past the count are freed and set to null, which BuildSeismicLoads tests for.
  const int used = std::min<int>(StaticSlots() + 4, kLoadSlots);
  for (int i = 0; i < kLoadSlots; ++i) {
    if (i >= used) {
      delete[] loadVectors[i];
      loadVectors[i] = nullptr;
      continue;
    }
    // An existing vector is reused and zeroed, not resized, which relies on vectorLength being
    // what it was at its allocation. On failure the vectors already made stay owned by the object.
    if (!loadVectors[i]) loadVectors[i] = new (std::nothrow) double[std::max(vectorLength, 1)];
    if (!loadVectors[i]) return false;
    std::fill(loadVectors[i], loadVectors[i] + std::max(vectorLength, 1), 0.0);
  }
  return true;
}

// Adds the terms left by ComputeMemberLoads into the vectors, so it must run once per
// AllocateLoadVectors, which zeroes them.
void cTelaio3d::BuildLoadVectors() {
  const int n = StaticSlots();
  const int32_t F = equationCount;
  for (int32_t b = 0; b < beamCapacity_; ++b) AddBeamLoads(beams[b], loadVectors, n, F);
  for (int32_t c = 0; c < columnCapacity_; ++c) AddColumnLoads(columns[c], loadVectors, n, F);
  for (int32_t i = 0; i < nodeCount; ++i) AddNodeLoads(nodes[i], loadVectors, n, F);
  if (n <= 2 || !loadVectors[2]) return;
  // Variable loads of slot 2: the columns below a storey keep A % of the load
  // of the storey above them and B % of those higher up.
  const double A = ProjectParameters.liveReductionAbove, B = ProjectParameters.liveReductionUpper;
  double* f = loadVectors[2];
  // Downward loads are negative, so subtracting a part of them lightens the column. With A = 80, B
  // = 50, v = -1000 and S = -2000 the bottom equation gains 200 + 1000 = 1200 upwards. That
  // equation is normally the head of the next column down, so the walk from the top matters. A = B
  // = 100 changes nothing.
  WalkColumnLines(nodes, topLevel, F, f, [&](const ColumnRecord&, int32_t bottom, double v, double S) {
    if (bottom >= 0 && bottom < F) f[bottom] -= v * (100.0 - A) / 100.0 + S * (100.0 - B) / 100.0;
  });
}

// Needs slot 0 complete, hence a call after BuildLoadVectors. The setting P takes away its share
// of the starting force: S + v = -25000 with P = 60 leaves -10000, times L; P = 100 leaves 0.
void cTelaio3d::ApplyColumnCompressibility() {
  const double P = ProjectParameters.columnCompressibility;
  WalkColumnLines(nodes, topLevel, equationCount, loadVectors[0],
                  [&](const ColumnRecord& rec, int32_t, double v, double S) {
                    const int index = ColumnElementIndex(rec);
                    if (index < 0 || index >= columnCapacity_) return;
                    // The generalized axial force (force x L) of the load
                    // carried from above, compression negative.
                    ColumnElement& col = columns[index];
                    col.axialInit = (S + v) * col.L * (100.0 - P) / 100.0;
                  });
}

double cTelaio3d::BuildSeismicForces(double* v, bool height, double& massRatio, double a, double dz,
                                     double dy, double dx) {
  // v first receives mass times direction and is then scaled in place into forces. The direction
  // arguments run dz, dy, dx, the reverse of comp, so the vertical case passes 1.0 first.
  const double Mt = MassTimesDirection(nullptr, v, dz, dy, dx);
  const int32_t F = equationCount;
  const double comp[3] = {dx, dy, dz};
  double total = 0.0;
  std::vector<char> keep(static_cast<size_t>(MassVectorLength()), 0);
  if (!height) {
    massRatio = 1.0;
    for (int32_t i = 0; i < nodeCount; ++i)
      for (int k = 0; k < 6; ++k) {
        const int32_t e = nodes[i].eq[k];
        if (e < 0 || e >= F) continue;
        // Without the height distribution each equation gets its mass times the same acceleration.
        // Rotations are scaled too, but only translations count in the returned total.
        v[e] *= kGravity * a;
        if (k < 3) total += v[e] * comp[k];
        keep[e] = 1;
      }
  } else {
    double s1 = 0.0, s2 = 0.0;
    for (int32_t i = 0; i < nodeCount; ++i) {
      const double z = nodes[i].z * 0.1;
      for (int k = 0; k < 3; ++k) {
        const int32_t e = nodes[i].eq[k];
        if (e < 0 || e >= F) continue;
        s1 += comp[k] * v[e] * z;
        s2 += comp[k] * v[e] * z * z;
      }
    }
    // The forces follow mass times height, and massRatio is the share of the mass a linear mode
    // shape moves. Masses 10 and 10 at heights 3 and 6 give s1 = 90, s2 = 450, Mt = 20 and a ratio
    // of 8100 / 9000 = 0.9; the forces are 6 and 12 times kGravity a, in total 0.9 x 20. The 0.1
    // on z cancels out, and a node at z = 0 gets no force.
    massRatio = Mt * s2 != 0.0 ? s1 * s1 / (Mt * s2) : 0.0;
    const double scale = s1 != 0.0 ? kGravity * a * (massRatio * Mt / s1) : 0.0;
    for (int32_t i = 0; i < nodeCount; ++i) {
      const double z = nodes[i].z * 0.1;
      for (int k = 0; k < 6; ++k) {
        const int32_t e = nodes[i].eq[k];
        if (e < 0 || e >= F) continue;
        v[e] *= z * scale;
        if (k < 3) total += v[e] * comp[k];
        keep[e] = 1;
      }
    }
  }
  // Equations that belong to no node, such as the bubble DOFs, still hold mass times direction and
  // not a force, so they are cleared.
  for (size_t e = 0; e < keep.size(); ++e)
    if (!keep[e]) v[e] = 0.0;
  return total;
}

// Spreads an accidental torque over the nodes as the inertia forces of a rigid rotation about the
// centre of the given X and Y forces. `work`, when given, must hold MassVectorLength() values and
// is overwritten.
double cTelaio3d::BuildTorsionForces(const double* fx, const double* fy, double eccentricity, double* out,
                                     double* work) {
  const int32_t F = equationCount;
  double Fx = 0.0, Fy = 0.0, mx = 0.0, my = 0.0;
  for (int32_t i = 0; i < nodeCount; ++i) {
    const AnalysisNode& n = nodes[i];
    const int32_t ex = n.eq[0], ey = n.eq[1];
    if (ex >= 0 && ex < F) {
      Fx += fx[ex];
      mx += fx[ex] * (n.y + n.dy);
    }
    if (ey >= 0 && ey < F) {
      Fy += fy[ey];
      my += fy[ey] * (n.x + n.dx);
    }
  }
  const double Yc = Fx != 0.0 ? mx / Fx : 0.0;
  const double Xc = Fy != 0.0 ? my / Fy : 0.0;
  // The torque uses the mean of the two resultants: eccentricity 5 with Fx = 100 and Fy = 200
  // gives 5 x 10 x 150 = 7500.
  const double T = eccentricity * 10.0 * (Fx + Fy) / 2.0;
  const int32_t length = MassVectorLength();
  std::vector<double> temp;
  double* p = work;
  if (!p) {
    temp.assign(static_cast<size_t>(length), 0.0);
    p = temp.data();
  } else {
    std::fill(p, p + length, 0.0);
  }
  for (int32_t i = 0; i < nodeCount; ++i) {
    const AnalysisNode& n = nodes[i];
    // A unit rotation about (Xc, Yc): ux = -(y - Yc), uy = x - Xc, rz = 1. Bubble DOFs stay 0 in
    // p.
    const double value[3] = {-((n.y + n.dy) - Yc), (n.x + n.dx) - Xc, 1.0};
    const int which[3] = {0, 1, 5};
    for (int k = 0; k < 3; ++k) {
      const int32_t e = n.eq[which[k]];
      if (e >= 0 && e < F) p[e] = value[k];
    }
  }
  const double E = MultiplyMass(length, p, true, out);
  // E is the rotational inertia of that motion, so scaling by T / E makes the forces' torque equal
  // T. T = 600 with E = 3000 gives f = 0.2 and returns 0.04 x 3000 = 120. Without inertia the
  // forces are 0.
  const double f = E != 0.0 ? T / E : 0.0;
  for (int32_t k = 0; k < length; ++k) out[k] *= f;
  return f * f * E;
}

void cTelaio3d::ComputeStoreyMasses(const double* massX, const double* massY) {
  const DimensionsRecord& d = Dimensions;
  const int32_t F = equationCount;
  // A restrained or out-of-range equation reads as 0, so the node adds nothing in that direction.
  auto at = [F](const double* v, int32_t e) { return e >= 0 && e < F ? v[e] : 0.0; };
  for (int L = topLevel; L >= 1; --L) {
    double sx = 0.0, sy = 0.0, cx = 0.0, cy = 0.0;
    for (int line = 0; line < d.nc; ++line) {
      const AnalysisNode& n = nodes[L * d.nc + line];
      // Nodes whose uz is restrained are left out of the storey's weight and centre.
      if (!n.used || n.eq[2] < 0 || n.eq[2] >= F) continue;
      const double mx = at(massX, n.eq[0]), my = at(massY, n.eq[1]);
      sx += mx;
      sy += my;
      cx += my * (n.x + n.dx) + 10.0 * at(massY, n.eq[4]);
      cy += mx * (n.y + n.dy) - 10.0 * at(massX, n.eq[3]);
    }
    LevelRecord& level = LevelTable[L];
    // The mean of the weights in the two directions, which differ when a node is free in one of
    // them only.
    level.storeyWeight = RoundToInt((sx + sy) * kGravity / 2.0);
    // A level without a free node has no mass centre: 0.
    level.massCentreXMm = sy != 0.0 ? RoundToInt(cx / sy) : 0;
    level.massCentreYMm = sx != 0.0 ? RoundToInt(cy / sx) : 0;
  }
}

// Needs the vectors from AllocateLoadVectors and the weights from ComputeMemberLoads. The vectors
// hold the forces for hv and vv alone; the other limit states are kept as factors on them.
void cTelaio3d::BuildSeismicLoads() {
  const int n = StaticSlots();
  const bool design = ProjectParameters.seismicLimitStates != 0;
  double hv = 0, vv = 0, hd = 0, vd = 0, ho = 0, vo = 0, T1 = 0;
  double* X = n < kLoadSlots ? loadVectors[n] : nullptr;
  double* Y = n + 1 < kLoadSlots ? loadVectors[n + 1] : nullptr;
  double* Z = n + 2 < kLoadSlots ? loadVectors[n + 2] : nullptr;
  double* R = n + 3 < kLoadSlots ? loadVectors[n + 3] : nullptr;
  const int32_t length = MassVectorLength();
  auto clear = [length](double* v) {
    if (v) std::fill(v, v + length, 0.0);
  };
  double ratio = 0.0, torsion = 0.0;
  if (design) {
    T1 = ComputeStaticSeismicCoefficients(4, hv, vv);
    ComputeStaticSeismicCoefficients(5, hd, vd);
    ComputeStaticSeismicCoefficients(6, ho, vo);
  } else {
    ComputeStaticSeismicCoefficients(3, hv, vv);
    vv = 0.0;
  }
  if (X && Y && hv != 0.0) {
    BuildSeismicForces(X, true, ratio, hv, 0.0, 0.0, 1.0);
    BuildSeismicForces(Y, true, ratio, hv, 0.0, 1.0, 0.0);
  } else {
    clear(X);
    clear(Y);
  }
  if (Z && vv != 0.0)
    BuildSeismicForces(Z, false, ratio, vv, 1.0, 0.0, 0.0);
  else
    clear(Z);
  // Must follow X and Y, whose forces give the centre and the torque. If they were cleared, the
  // torque and R are 0 as well.
  if (R && X && Y) torsion = BuildTorsionForces(X, Y, ProjectParameters.extraEccentricity, R, nullptr);
  std::vector<SeismicCaseRecord>& cases = LoadSlotTables.seismicCases;
  if (cases.size() < 4) cases.resize(4, SeismicCaseRecord{});
  for (int k = 0; k < 4; ++k) {
    SeismicCaseRecord& r = cases[static_cast<size_t>(k)];
    const double value = design ? (k < 3 ? T1 : torsion) : 0.0;
    r.slot = static_cast<int16_t>(n + k);
    r.period[0] = r.period[1] = r.period[2] = value;
    const double slv = k == 2 ? vv : hv;
    // The vertical case uses the vertical coefficients, the other three the horizontal ones. With
    // hv = 0.20 and hd = 0.08, factor[1] is 0.4. A zero slv gives factors of 0 and avoids the
    // division.
    const double sld = k == 2 ? vd : hd, slo = k == 2 ? vo : ho;
    r.factor[0] = slv != 0.0 ? 1.0 : 0.0;
    r.factor[1] = design && slv != 0.0 ? sld / slv : 0.0;
    r.factor[2] = design && slv != 0.0 ? slo / slv : 0.0;
  }
  Dimensions.seismicCases = 4;
  // Storey data.
  std::vector<double> mx(static_cast<size_t>(length), 0.0), my(static_cast<size_t>(length), 0.0);
  // Computed afresh, because X and Y now hold forces instead of masses.
  MassTimesDirection(nullptr, mx.data(), 0.0, 0.0, 1.0);
  MassTimesDirection(nullptr, my.data(), 0.0, 1.0, 0.0);
  ComputeStoreyMasses(mx.data(), my.data());
  double W = 0.0, wx = 0.0, wy = 0.0;
  for (int L = topLevel; L >= 1; --L) {
    LevelRecord& level = LevelTable[L];
    // Sums from the top, so W is the weight at and above the level. Weights 100 at x = 2000 and
    // 300 at x = 4000 below it give a cumulative centre of 1400000 / 400 = 3500 and, with hv =
    // 0.2, a shear of 80. The casts cut off decimals.
    W += level.storeyWeight;
    wx += double(level.storeyWeight) * level.massCentreXMm;
    wy += double(level.storeyWeight) * level.massCentreYMm;
    level.cumulativeMassCentreXMm = W != 0.0 ? static_cast<int32_t>(wx / W) : 0;
    level.cumulativeMassCentreYMm = W != 0.0 ? static_cast<int32_t>(wy / W) : 0;
    level.storeyShear[0] = static_cast<int32_t>(hv * W);
    level.storeyShear[1] = static_cast<int32_t>(hd * W);
    level.storeyShear[2] = static_cast<int32_t>(ho * W);
  }
}
