#include "analysis/frame/member_forces.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "analysis/frame/element_loads.h"
#include "analysis/frame/kept_results.h"
#include "analysis/frame/result_slots.h"
#include "analysis/frame/telaio3d.h"
#include "analysis/seismic/modal_combination.h"
#include "model/fields.h"
#include "model/files/column_base_loads.h"
#include "model/messages.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/footing_type.h"
#include "model/records/project.h"
#include "model/records/results.h"
#include "model/records/section_type.h"
#include "platform/strings.h"
#include "platform/ui.h"

const double kBeamStationXi[kBeamStations] = {0.0, 0.1, 0.35, 0.5, 0.65, 0.9, 1.0};
const double kBeamStationShape[kBeamStations] = {1.0, 0.46, -0.365, -0.5, -0.365, 0.46, 1.0};

namespace {

bool SeismicZone() { return ProjectParameters.seismicZone != 0; }

// The six natural-mode deformations of an element for u; restrained
// equations count as 0.
void Deformations(const double (*B)[12], const int32_t eq[12], int32_t F, const double* u, double e[6]) {
  double un[12];
  for (int i = 0; i < 12; ++i) un[i] = eq[i] >= 0 && eq[i] < F ? u[eq[i]] : 0.0;
  for (int r = 0; r < 6; ++r) {
    double s = 0.0;
    for (int i = 0; i < 12; ++i) s += B[r][i] * un[i];
    e[r] = s;
  }
}

// Column loads reach the model only for columns deformable in both planes.
bool ColumnCarriesLoads(const ColumnElement& col) { return col.L1 > 1.0 && col.L2 > 1.0; }

// The share of a beam's self weight carried as simply supported (1 for a
// slab-edge beam).
double SimplySupportedShare(const BeamElement& beam) {
  if (beam.section == 0) return 1.0;
  if (beam.section < 1 || beam.section > BeamSectionTable.Capacity()) return 0.0;
  return BeamSectionTable[beam.section - 1].ap * 0.01;
}

// The level and column line of a node.
int NodeLevel(int32_t node) { return Dimensions.nc > 0 ? node / Dimensions.nc : 0; }
int NodeLine(int32_t node) { return Dimensions.nc > 0 ? node % Dimensions.nc : 0; }

// A node at or below its column line's base level: restrained, a support.
bool AtBase(int32_t node) {
  const int line = NodeLine(node);
  if (line < 0 || line >= ColumnLineTable.Capacity()) return false;
  return NodeLevel(node) <= ColumnLineTable[line].lf;
}

// The elevation of a column line's base, mm (written by the data check).
int32_t ColumnLineBaseElevationMm(int line) {
  int32_t v;
  std::memcpy(&v, ColumnLineTable[line].reserved56, sizeof v);
  return v;
}

double* BaseForces(int slot, int line) {
  std::vector<double>& v = LoadSlotTables.columnBaseForces[static_cast<size_t>(slot)];
  if (line < 0 || static_cast<size_t>(line) * 3 + 3 > v.size()) return nullptr;
  return v.data() + static_cast<size_t>(line) * 3;
}

// The imposed axial force an element carries in a slot: the column's share
// of the permanent loads in slot 0, the imposed strains in slot 1.
double ColumnImposedAxial(const ColumnElement& col, int slot) {
  if (slot == 0) return col.axialInitDead;
  if (slot == 1) return col.axialThermal;
  return 0.0;
}
double BeamImposedAxial(const BeamElement& beam, int slot) { return slot == 1 ? beam.axialThermal : 0.0; }

// The vertical load of a column that falls on its foot in a static slot and
// that the solution never sees, the foot being restrained.
double ColumnFootLoad(const ColumnElement& col, int slot) {
  if (!ColumnCarriesLoads(col)) return 0.0;
  double f = 0.0;
  if (slot == 0) f += col.loadUnit[0][2] * col.selfWeight;
  if (slot == col.panelSlot)
    f += col.loadUnit[1][2] * col.panelLoad[0] + col.loadUnit[2][2] * col.panelLoad[1] +
         col.loadUnit[3][2] * col.panelLoad[2];
  return -f;
}

// The 12 end forces of a beam acting on it in a slot, with every load of the
// slot taken off (also the pair and the simply-supported share of the self
// weight, which BeamEndForces leaves), so that the forces at a restrained end
// are the support's.
void BeamSupportForces(const BeamElement& beam, const double* u, int32_t F, int slot, bool staticSlot,
                       double out[12]) {
  BeamEndForces(beam, u, F, slot, staticSlot, out);
  if (!staticSlot || slot < 0 || slot >= kLoadSlots) return;
  out[2] -= beam.pair[slot];
  out[8] += beam.pair[slot];
  if (slot == 0) {
    const double c = SimplySupportedShare(beam) * beam.selfWeight;
    for (int k = 0; k < 2; ++k) {
      out[3 + k] += c * beam.femUnit[k];
      out[9 + k] -= c * beam.femUnit[k];
    }
  }
}

// The forces of one column element in one case, before the loads of its
// slot.
struct ColumnCaseForces {
  double axialExact;  // compression positive
  int32_t N, s, p, q, a, b, c, V1, V2, T;
};

ColumnCaseForces ColumnForcesOfCase(const ColumnElement& col, const double* u, int32_t F, int slot) {
  double e[6];
  Deformations(col.B, col.eq, F, u, e);
  ColumnCaseForces r;
  r.axialExact = -(e[ModeAxial] * col.k[ModeAxial] + ColumnImposedAxial(col, slot)) / col.L;
  r.N = RoundToInt(r.axialExact);
  const double t = e[ModeSymmetric1] * col.k[ModeSymmetric1];
  const double uu = e[ModeAntisymmetric1] * col.k[ModeAntisymmetric1];
  r.s = RoundToInt((t + uu) / 2.0);
  r.p = RoundToInt(t / 2.0);
  r.q = RoundToInt((t - uu) / 2.0);
  r.V1 = RoundToInt(uu / col.L1);
  const double A = e[ModeAntisymmetric2] * col.k[ModeAntisymmetric2];
  const double B = e[ModeSymmetric2] * col.k[ModeSymmetric2];
  r.a = RoundToInt((A + B) / 2.0);
  r.b = RoundToInt(B / 2.0);
  r.c = RoundToInt((B - A) / 2.0);
  r.V2 = RoundToInt(A / col.L2);
  r.T = RoundToInt(-(e[ModeTorsion] * col.k[ModeTorsion]));  // negated before rounding: held at the limit
  return r;
}

// The record of a static slot: the case's forces with the column's own
// loads of that slot (self weight in slot 0, the wall-panel terms in their
// slot).
ColumnResultRecord StaticColumnRecord(const ColumnElement& col, const ColumnCaseForces& f, int slot) {
  const bool loads = ColumnCarriesLoads(col);
  const int32_t ell = loads && slot == 0 ? TruncateToInt(col.selfWeight * col.L / 2.0) : 0;
  int32_t m = 0, o = 0, v = 0;
  if (loads && slot == col.panelSlot) {
    m = TruncateToInt(col.panelLoad[0] * col.L1 / 2.0);
    o = TruncateToInt(col.panelLoad[1] * col.L2 / 2.0);
    v = TruncateToInt(col.panelLoad[2] * col.L2 * 0.1);
  }
  const int32_t tp = TruncateToInt(m * col.L1 / 6.0);
  const int32_t up = TruncateToInt(o * col.L2 / 6.0);
  const int32_t wp = TruncateToInt(v * col.L2 / 12.0);
  ColumnResultRecord r{};
  using W = int64_t;  // the sums in 64 bits, saturated
  r.moment[0] = SaturateToInt(W(f.s) + tp);
  r.moment[1] = SaturateToInt(W(up) + f.a - wp);
  r.moment[2] = SaturateToInt(W(f.p) - tp / 2);
  r.moment[3] = SaturateToInt(W(f.b) - up / 2);
  r.moment[4] = SaturateToInt(W(tp) + f.q);
  r.moment[5] = SaturateToInt(W(up) + f.c + wp);
  r.axial[0] = r.axial[1] = SaturateToInt(W(f.N) - ell);
  r.axial[2] = r.axial[3] = f.N;
  r.axial[4] = r.axial[5] = SaturateToInt(W(f.N) + ell);
  r.shear[0] = SaturateToInt(W(m) + f.V1);
  r.shear[1] = SaturateToInt(W(o) + f.V2 - v);
  r.shear[2] = SaturateToInt(W(f.V1) - m);
  r.shear[3] = SaturateToInt(W(f.V2) - o - v);
  r.torque = f.T;
  for (int i = 0; i < 6; ++i) r.otherMoment[i] = r.moment[i ^ 1];
  return r;
}

// The record of a seismic case: no loads of its own.
ColumnResultRecord SeismicColumnRecord(const ColumnCaseForces& f) {
  ColumnResultRecord r{};
  const int32_t m[6] = {f.s, f.a, f.p, f.b, f.q, f.c};
  for (int i = 0; i < 6; ++i) {
    r.moment[i] = m[i];
    r.axial[i] = f.N;
  }
  r.shear[0] = r.shear[2] = f.V1;
  r.shear[1] = r.shear[3] = f.V2;
  r.torque = f.T;
  for (int i = 0; i < 6; ++i) r.otherMoment[i] = r.moment[i ^ 1];
  return r;
}

// The values of every field of the column records over the slots, for the
// seismic combination.
struct ColumnSlotValues {
  explicit ColumnSlotValues(size_t slots) {
    for (auto& v : moment) v.assign(slots, 0);
    for (auto& v : other) v.assign(slots, 0);
    for (auto& v : axial) v.assign(slots, 0);
    for (auto& v : shear) v.assign(slots, 0);
    torque.assign(slots, 0);
  }
  void Clear() {
    for (auto& v : moment) std::fill(v.begin(), v.end(), 0);
    for (auto& v : other) std::fill(v.begin(), v.end(), 0);
    for (auto& v : axial) std::fill(v.begin(), v.end(), 0);
    for (auto& v : shear) std::fill(v.begin(), v.end(), 0);
    std::fill(torque.begin(), torque.end(), 0);
  }
  void Set(int slot, const ColumnResultRecord& r) {
    for (int i = 0; i < 6; ++i) {
      moment[i][slot] = r.moment[i];
      other[i][slot] = r.otherMoment[i];
      axial[i][slot] = r.axial[i];
    }
    shear[0][slot] = r.shear[0];
    shear[1][slot] = r.shear[1];
    torque[slot] = r.torque;
  }
  std::vector<int32_t> moment[6], other[6], axial[6], shear[2], torque;
};

ColumnResultRecord CombineColumnRecord(const ColumnSlotValues& v) {
  ColumnResultRecord r{};
  for (int i = 0; i < 6; ++i)
    CombineModalResponseWithCompanions(0, r.axial[i], r.otherMoment[i], r.moment[i], v.axial[i].data(),
                                       v.other[i].data(), v.moment[i].data());
  r.shear[0] = r.shear[2] = CombineModalResponse(0, v.shear[0].data());
  r.shear[1] = r.shear[3] = CombineModalResponse(0, v.shear[1].data());
  r.torque = CombineModalResponse(0, v.torque.data());
  return r;
}

}  // namespace

void TransferToFooting(const double F[6], double out[6], double a, double b) {
  const double Fx = F[0], Fy = F[1], Fz = F[2], Mx = F[3], My = F[4], Mz = F[5];
  out[0] = Fx;
  out[1] = Fy;
  out[2] = Fz;
  out[3] = Mx - a * Fz;
  out[4] = My + b * Fz;
  out[5] = a * Fx + Mz - b * Fy;
}

void ComputeColumnForces() {
  cTelaio3d* T = Telaio3d;
  if (!T || !T->columns) return;
  const DimensionsRecord& d = Dimensions;
  const int n = std::max<int>(d.nlod, 0);
  const int cases = ResultCaseCount(T->vectorLength);
  const int32_t F = T->equationCount;
  const bool seismic = SeismicZone() && n < kResultSlots;
  // The base forces are rebuilt whole: the bottom columns set them, the
  // beams add to them.
  for (int j = 0; j < cases && j < static_cast<int>(LoadSlotTables.columnBaseForces.size()); ++j)
    std::fill(LoadSlotTables.columnBaseForces[j].begin(), LoadSlotTables.columnBaseForces[j].end(), 0.0);
  ColumnSlotValues values(SlotValueCount());
  for (int c = 0; c < d.nct; ++c) {
    const ColumnElement& col = T->columns[c];
    if (col.L == 0.0) continue;
    const int line = col.line;
    const bool bottom = line >= 0 && line < ColumnLineTable.Capacity() && line < d.nc &&
                        NodeLevel(col.node1) == ColumnLineTable[line].lf;
    if (seismic) values.Clear();
    for (int j = 0; j < cases; ++j) {
      const ColumnCaseForces f = ColumnForcesOfCase(col, LoadSlotTables.displacements[j].data(), F, j);
      const ColumnResultRecord r = j < n ? StaticColumnRecord(col, f, j) : SeismicColumnRecord(f);
      if (j < n && static_cast<size_t>(c) < ColumnResults[j].size()) ColumnResults[j][c] = r;
      if (seismic) values.Set(j, r);
      if (bottom && j < static_cast<int>(LoadSlotTables.columnBaseForces.size())) {
        double* base = BaseForces(j, line);
        if (!base) continue;
        const double ca = col.planDirection[0], sa = col.planDirection[1];
        const double q = r.moment[4], cc = r.moment[5];
        base[0] = f.axialExact + (j < n ? ColumnFootLoad(col, j) : 0.0);
        base[1] = q * ca - cc * sa;
        base[2] = q * sa + cc * ca;
      }
    }
    if (seismic && static_cast<size_t>(c) < ColumnResults[n].size()) ColumnResults[n][c] = CombineColumnRecord(values);
  }
}

void ComputeBeamForces() {
  cTelaio3d* T = Telaio3d;
  if (!T || !T->beams) return;
  const DimensionsRecord& d = Dimensions;
  const int n = std::max<int>(d.nlod, 0);
  const int cases = ResultCaseCount(T->vectorLength);
  const int32_t F = T->equationCount;
  const bool seismic = SeismicZone() && n < kResultSlots;
  const size_t slots = SlotValueCount();
  std::vector<int32_t> moment[kBeamStations], shear[kBeamStations], torque[kBeamStations], axial(slots, 0);
  for (int k = 0; k < kBeamStations; ++k) {
    moment[k].assign(slots, 0);
    shear[k].assign(slots, 0);
    torque[k].assign(slots, 0);
  }
  const int beams = d.nbt + T->slabEdgeBeamCount;
  for (int b = 0; b < beams; ++b) {
    const BeamElement& beam = T->beams[b];
    if (beam.L == 0.0) continue;
    const double L = beam.L;
    const bool stored = beam.section != 0;
    const double kb = beam.k[ModeBubble1] + beam.kSlab[ModeBubble1];
    const double extra0 =
        SimplySupportedShare(beam) * beam.selfWeight * std::hypot(beam.femUnit[0], beam.femUnit[1]);
    const bool ends[2] = {AtBase(beam.node1), AtBase(beam.node2)};
    for (int j = 0; j < cases; ++j) {
      const double* u = LoadSlotTables.displacements[j].data();
      double e[6];
      Deformations(beam.B, beam.eq, F, u, e);
      const double Q = -u[beam.eqBubble[0]] * kb;
      const double N =
          (e[ModeAxial] * (beam.k[ModeAxial] + beam.kSlab[ModeAxial]) + BeamImposedAxial(beam, j)) / L;
      const double Tq = e[ModeTorsion] * (beam.k[ModeTorsion] + beam.kSlab[ModeTorsion]);
      const double Ms = e[ModeSymmetric1] * (beam.k[ModeSymmetric1] + beam.kSlab[ModeSymmetric1]);
      const double Ma = e[ModeAntisymmetric1] * (beam.k[ModeAntisymmetric1] + beam.kSlab[ModeAntisymmetric1]);
      const double bt = j < n && j < kLoadSlots ? beam.t[j] * L / 2.0 : 0.0;
      const double E = j == 0 ? extra0 : 0.0;
      const double h = 0.9375 * Q;
      const double C = h * L / 6.0;
      BeamResultRecord r{};
      for (int k = 0; k < kBeamStations; ++k) {
        const double xi = kBeamStationXi[k], phi = kBeamStationShape[k];
        r.moment[k] = RoundToInt(-(Ms - Ma) / 2.0 + (-(Ms + Ma) / 2.0 + (Ms - Ma) / 2.0) * xi - phi * C + E);
        r.shear[k] = RoundToInt((h - Ma / L) + ((-Ma / L - h) - (h - Ma / L)) * xi);
        r.torque[k] = RoundToInt((bt - Tq) + ((-Tq - bt) - (bt - Tq)) * xi);
      }
      r.axial = RoundToInt(N);
      if (stored && j < n && static_cast<size_t>(b) < BeamResults[j].size()) {
        BeamResultRecord& out = BeamResults[j][b];
        std::memcpy(out.moment, r.moment, sizeof r.moment);
        std::memcpy(out.shear, r.shear, sizeof r.shear);
        std::memcpy(out.torque, r.torque, sizeof r.torque);
        out.axial = r.axial;
      }
      if (seismic && stored) {
        for (int k = 0; k < kBeamStations; ++k) {
          moment[k][j] = r.moment[k];
          shear[k][j] = r.shear[k];
          torque[k][j] = r.torque[k];
        }
        axial[j] = r.axial;
      }
      if ((ends[0] || ends[1]) && j < static_cast<int>(LoadSlotTables.columnBaseForces.size())) {
        double f[12];
        BeamSupportForces(beam, u, F, j, j < n, f);
        for (int end = 0; end < 2; ++end) {
          if (!ends[end]) continue;
          double* base = BaseForces(j, NodeLine(end == 0 ? beam.node1 : beam.node2));
          if (!base) continue;
          base[0] += f[6 * end + 2];
          base[1] -= f[6 * end + 3];
          base[2] += f[6 * end + 4];
        }
      }
    }
    if (seismic && stored && static_cast<size_t>(b) < BeamResults[n].size()) {
      BeamResultRecord& out = BeamResults[n][b];
      for (int k = 0; k < kBeamStations; ++k) {
        out.moment[k] = CombineModalResponse(0, moment[k].data());
        out.shear[k] = CombineModalResponse(0, shear[k].data());
        out.torque[k] = CombineModalResponse(0, torque[k].data());
      }
      out.axial = CombineModalResponse(0, axial.data());
    }
  }
}

int StoreColumnLineReactions() {
  cTelaio3d* T = Telaio3d;
  if (!T || !T->columns || !T->beams || !T->nodes) return 0;
  const DimensionsRecord& d = Dimensions;
  const int n = std::max<int>(d.nlod, 0);
  // Every case with a displacement vector has its reactions, the mode cases
  // too (the table is not stored with the project: it is made on demand).
  int cases = ResultCaseCount(T->vectorLength);
  try {
    if (LoadSlotTables.columnLineReactions.size() < static_cast<size_t>(cases))
      LoadSlotTables.columnLineReactions.resize(static_cast<size_t>(cases),
                                                std::vector<int32_t>(static_cast<size_t>(std::max<int>(d.nc, 0)) * 6, 0));
  } catch (const std::bad_alloc&) {
  } catch (const std::length_error&) {
  }
  cases = std::min<int>(cases, static_cast<int>(LoadSlotTables.columnLineReactions.size()));
  const size_t size = static_cast<size_t>(T->nodeCount) * 6;
  // The forces the elements at the supports put on their nodes, and their
  // loads there (which a restrained node never passes to the solution):
  // their difference at a support is what the support receives.
  std::vector<double> forces(size), loads(size);
  const int beams = d.nbt + T->slabEdgeBeamCount;
  const int32_t everywhere = std::numeric_limits<int32_t>::max();
  auto hasFooting = [&](int line) {
    return ColumnLineTable[line].plinto >= 1 && ColumnLineTable[line].plinto <= FootingTypeTable.Capacity();
  };
  // A reaction beyond its 32-bit field (a building far past any real one:
  // storeys and bays of hundreds of metres) is held to the field and counted.
  // Rounding is symmetric: the reaction of -F rounds to minus that of F.
  int held = 0;
  auto field = [&held](double v) {
    if (!(std::fabs(v) < 2147483647.0)) ++held;
    return RoundToInt(v);
  };
  auto store = [&](int slot, int line, int32_t node, double a, double b, double lever) {
    double F[6], Fp[6];
    for (int k = 0; k < 6; ++k) {
      const int32_t eq = T->nodes[node].eq[k];
      F[k] = eq >= 0 && static_cast<size_t>(eq) < size ? forces[eq] - loads[eq] : 0.0;
    }
    TransferToFooting(F, Fp, a, b);
    int32_t* out = LoadSlotTables.columnLineReactions[slot].data() + static_cast<size_t>(line) * 6;
    out[0] = field(-Fp[0]);
    out[1] = field(-Fp[1]);
    out[2] = field(-Fp[2]);
    out[3] = field(-(lever * Fp[1] + Fp[3]));
    out[4] = field(-(Fp[4] - lever * Fp[0]));
    out[5] = field(-Fp[5]);
  };
  for (int i = 0; i < cases; ++i) {
    std::vector<int32_t>& reactions = LoadSlotTables.columnLineReactions[i];
    std::fill(reactions.begin(), reactions.end(), 0);
    if (reactions.size() < static_cast<size_t>(d.nc) * 6) continue;
    std::fill(forces.begin(), forces.end(), 0.0);
    std::fill(loads.begin(), loads.end(), 0.0);
    const double* u = LoadSlotTables.displacements[i].data();
    double* slotLoads[kLoadSlots] = {};
    const int loadSlots = i < n && i < kLoadSlots ? i + 1 : 0;
    if (loadSlots) slotLoads[i] = loads.data();
    for (int c = 0; c < d.nct; ++c) {
      ColumnElement& col = T->columns[c];
      if (col.L == 0.0 || !AtBase(col.node1)) continue;
      const double held = col.axialInit;
      col.axialInit = ColumnImposedAxial(col, i);
      AddColumnNodeForces(col, u, forces.data());
      col.axialInit = held;
      if (loadSlots) AddColumnUnitLoads(col, slotLoads, loadSlots, everywhere);
    }
    for (int b = 0; b < beams; ++b) {
      BeamElement& beam = T->beams[b];
      if (beam.L == 0.0 || !(AtBase(beam.node1) || AtBase(beam.node2))) continue;
      const double held = beam.axialInit;
      beam.axialInit = BeamImposedAxial(beam, i);
      AddBeamNodeForces(beam, u, forces.data());
      beam.axialInit = held;
      if (loadSlots) AddBeamLoads(beam, slotLoads, loadSlots, everywhere);
    }
    for (int b = 0; b < beams; ++b) {
      const BeamElement& beam = T->beams[b];
      if (beam.L == 0.0) continue;
      for (int end = 0; end < 2; ++end) {
        const int32_t node = end == 0 ? beam.node1 : beam.node2;
        const int line = NodeLine(node);
        if (!AtBase(node) || line >= d.nc || !hasFooting(line)) continue;
        const double* off = end == 0 ? beam.off1 : beam.off2;
        const double lever = NodeLevel(node) == 0 ? ColumnLineBaseElevationMm(line) * 0.1 : 0.0;
        store(i, line, node, off[1], off[0], lever);
      }
    }
    for (int c = 0; c < d.nct; ++c) {
      const ColumnElement& col = T->columns[c];
      const int line = col.line;
      if (col.L == 0.0 || !AtBase(col.node1) || line < 0 || line >= d.nc) continue;
      const bool footing = hasFooting(line);
      if (!footing && line < d.nc - d.dnc) continue;
      const bool groundFooting = footing && NodeLevel(col.node1) == 0;
      const double lever = groundFooting ? FootingTypeTable[ColumnLineTable[line].plinto - 1].ht * 0.1 : 0.0;
      store(i, line, col.node1, col.offY, col.offX, lever);
    }
  }
  return held;
}

bool ComputeColumnLineReactions() {
  if (!Telaio3d) return false;
  // The reactions come from the frame's own forces: a frame that holds
  // results read with the project is analysed again for them, and the
  // project keeps its results once the reactions are made.
  const KeptElasticResults kept(Telaio3d);
  if (Telaio3d->restoredResults && !kept.Held()) return false;
  const bool done = Telaio3d->RunElasticAnalysis();
  ShowStatusText("");
  if (!done) return false;
  if (const int held = StoreColumnLineReactions())
    UI().MessageBox(FormatResStringI(29805, held), LoadResString(10030), IconWarning, ButtonsOk);
  return true;
}

namespace {

class ReactionResults : public ColumnBaseLoadResults {
 public:
  bool ComputeReactions() override { return ComputeColumnLineReactions(); }
  int SeismicCaseCount() const override { return std::max<int>(Dimensions.seismicCases, 0); }
  int SeismicCaseSlot(int k) const override {
    if (k < 0 || static_cast<size_t>(k) >= LoadSlotTables.seismicCases.size()) return -1;
    return LoadSlotTables.seismicCases[static_cast<size_t>(k)].slot;
  }
  bool BaseReaction(int slot, int line, int32_t values[6]) const override {
    for (int k = 0; k < 6; ++k) values[k] = 0;
    const auto& table = LoadSlotTables.columnLineReactions;
    if (slot < 0 || static_cast<size_t>(slot) >= table.size() || line < 0 ||
        static_cast<size_t>(line) * 6 + 6 > table[static_cast<size_t>(slot)].size())
      return false;
    const int32_t* v = table[static_cast<size_t>(slot)].data() + static_cast<size_t>(line) * 6;
    for (int k = 0; k < 6; ++k) values[k] = v[k];
    return true;
  }
};

}  // namespace

ColumnBaseLoadResults* ColumnLineReactionResults() {
  static ReactionResults results;
  return Telaio3d ? &results : nullptr;
}
