#include "design/columns/column_envelopes.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

#include "design/base/combinations.h"
#include "design/base/design_base.h"
#include "design/base/design_run.h"
#include "design/columns/column_stack.h"
#include "model/fields.h"
#include "model/records/column.h"
#include "model/records/combination_factors.h"
#include "model/records/dimensions.h"
#include "model/records/project.h"
#include "model/records/results.h"
#include "model/records/section_type.h"
#include "platform/parallel.h"

namespace {

// Entry e (0..22) of a column result record.
int32_t Entry(const ColumnResultRecord& r, int e) {
  if (e < 6) return r.moment[e];
  if (e < 12) return r.axial[e - 6];
  if (e < 16) return r.shear[e - 12];
  if (e == 16) return r.torque;
  return r.otherMoment[e - 17];
}

const ColumnResultRecord* ResultAt(int slot, int element) {
  if (slot < 0 || slot >= kResultSlots || element < 0) return nullptr;
  const std::vector<ColumnResultRecord>& t = ColumnResults[slot];
  return element < static_cast<int>(t.size()) ? &t[static_cast<size_t>(element)] : nullptr;
}

struct Combiner {
  CombinationFactorTable table;
  int n = 0;
  const ColumnResultRecord* slots[kMaxCombinedConditions + 1] = {};
  double seismicScale = 1;

  void Effects(int e, double* out) const {
    for (int s = 0; s < n; ++s) out[s] = Entry(*slots[s], e);
    out[n] = slots[n] ? Entry(*slots[n], e) * seismicScale : 0.0;
  }
  double Max(int e, double* f) const {
    double x[kMaxCombinedConditions + 1];
    Effects(e, x);
    return CombineMax(table, x, f);
  }
  double Min(int e, double* f) const {
    double x[kMaxCombinedConditions + 1];
    Effects(e, x);
    return CombineMin(table, x, f);
  }
  // The largest and the smallest, rounded, without their factors.
  void MaxMin(int e, int32_t& hi, int32_t& lo) const {
    double x[kMaxCombinedConditions + 1];
    Effects(e, x);
    double largest, smallest;
    CombineMaxMin(table, x, largest, smallest);
    hi = RoundToInt(largest);
    lo = RoundToInt(smallest);
  }
  double Value(int e, const double* f) const {
    double x[kMaxCombinedConditions + 1];
    Effects(e, x);
    return CombinationValue(x, f, n);
  }
};

// One block (moment entry m, axial entry a, other-axis entry o): the two
// cases, the moment or the axial force governing; true when the axial force
// governs.
bool Block(const Combiner& c, int m, int a, int o, double s, int32_t out[6]) {
  double fMx[kMaxCombinedConditions + 1], fMn[kMaxCombinedConditions + 1];
  double fNx[kMaxCombinedConditions + 1], fNn[kMaxCombinedConditions + 1];
  const double Mmax = c.Max(m, fMx), Mmin = c.Min(m, fMn);
  const double Nmax = c.Max(a, fNx), Nmin = c.Min(a, fNn);
  const bool axialGoverns = s > 0 && Nmax - Nmin > (Mmax - Mmin) * 1.5 * 60 / s;
  if (axialGoverns) {
    out[0] = RoundToInt(c.Value(m, fNx));
    out[1] = RoundToInt(c.Value(m, fNn));
    out[2] = RoundToInt(Nmax);
    out[3] = RoundToInt(Nmin);
    out[4] = RoundToInt(c.Value(o, fNx));
    out[5] = RoundToInt(c.Value(o, fNn));
  } else {
    out[0] = RoundToInt(Mmax);
    out[1] = RoundToInt(Mmin);
    out[2] = RoundToInt(c.Value(a, fMx));
    out[3] = RoundToInt(c.Value(a, fMn));
    out[4] = RoundToInt(c.Value(o, fMx));
    out[5] = RoundToInt(c.Value(o, fMn));
  }
  return axialGoverns;
}

}  // namespace

void MergeMidHeightExtremes(int32_t block[6], bool axialGoverns, int32_t cmax, int32_t cmin) {
  if (!axialGoverns) {
    // The two cases are the extreme end moments: each takes the mid-height
    // extreme of its side when that one is larger.
    block[0] = std::max(block[0], cmax);
    block[1] = std::min(block[1], cmin);
    return;
  }
  // The cases of the largest and of the smallest axial force, each with its
  // own end moment, whatever its sign. A mid-height extreme goes to a case
  // of its own sign (of the two the one farther from zero, the largest axial
  // force's on a tie) and replaces that case's moment only when it is larger;
  // with no case of its sign it takes the place of the case nearer to zero
  // (the smallest axial force's on a tie), so that the mid-height moment of
  // that sign is still checked. Mirror-image forces (every moment of the
  // other sign) thus give mirror-image cases.
  int32_t& a = block[0];
  int32_t& b = block[1];
  const int64_t la = std::llabs(static_cast<long long>(a)), lb = std::llabs(static_cast<long long>(b));
  int32_t* farther = lb > la ? &b : &a;
  int32_t* nearer = lb > la ? &a : &b;
  const bool positive = a > 0 || b > 0, negative = a < 0 || b < 0;
  const bool needPositive = cmax > 0, needNegative = cmin < 0;
  if (needPositive) {
    if (positive) {
      int32_t& p = a > 0 && b > 0 ? *farther : (a > 0 ? a : b);
      p = std::max(p, cmax);
    } else if (negative) {
      *nearer = cmax;
    } else {
      a = cmax;  // both zero
    }
  }
  if (needNegative) {
    if (negative) {
      int32_t& q = a < 0 && b < 0 ? *farther : (a < 0 ? a : b);
      q = std::min(q, cmin);
    } else if (positive) {
      *nearer = cmin;
    } else {
      b = cmin;  // both zero
    }
  }
}

namespace {

void ElementEnvelope(const ColumnRecord& column, int limitState, bool diagram, ColumnEndEnvelopeRecord out[2]) {
  out[0] = out[1] = ColumnEndEnvelopeRecord{};
  const int n = Dimensions.nlod;
  if (n < 0 || n > kMaxCombinedConditions || n >= kResultSlots || limitState < 0 || limitState >= kLimitStateCount)
    return;
  if (LoadConditionTable.Capacity() < n) return;
  const int element = column.columnNumber;
  Combiner c;
  c.n = n;
  for (int s = 0; s < n; ++s) {
    c.slots[s] = ResultAt(s, element);
    if (!c.slots[s]) return;
  }
  c.slots[n] = ResultAt(n, element);
  MakeCombinationFactorTable(LimitStateTable[limitState], n > 0 ? &LoadConditionTable[0] : nullptr, n, c.table);
  if (DesignRunFlags.shakedownRunning || DesignRunFlags.pushoverRunning) c.seismicScale = 0;
  const ColumnResultRecord* residual = nullptr;
  // The shakedown's own limits are the elastic envelope: no residuals of an
  // earlier run in it.
  if (!DesignRunFlags.shakedownRunning && limitState == LimitStateUltimate && ProjectStateFlags.flag[FlagShakedownUL]) residual = ResultAt(n + 1, element);
  if (!DesignRunFlags.shakedownRunning && limitState == LimitStateSeismicLife && ProjectStateFlags.flag[FlagShakedownSV]) residual = ResultAt(n + 2, element);
  const SectionTypeRecord* sec = ColumnSectionType(column.sezione);
  for (int d = 1; d >= 0; --d) {
    ColumnEndEnvelopeRecord& r = out[d];
    const double s = sec ? (d == 0 ? sec->h : sec->b) : 0;
    int32_t cmax, cmin;
    c.MaxMin(2 + d, cmax, cmin);
    const bool headAxial = Block(c, 0 + d, 6 + d, 17 + d, s, r.head);
    const bool footAxial = Block(c, 4 + d, 10 + d, 21 + d, s, r.foot);
    if (diagram) {
      Block(c, 2 + d, 8 + d, 19 + d, s, r.centre);
    } else {
      MergeMidHeightExtremes(r.head, headAxial, cmax, cmin);
      if (limitState != LimitStateCapacityDesign) MergeMidHeightExtremes(r.foot, footAxial, cmax, cmin);
    }
    c.MaxMin(12 + d, r.shear[0], r.shear[1]);
    c.MaxMin(14 + d, r.shear[2], r.shear[3]);
    if (d == 0) c.MaxMin(16, r.torsion[0], r.torsion[1]);
    if (residual) {
      // A stored shakedown force may stand at the integer limit.
      auto add = [](int32_t& v, int32_t residualForce) { v = SaturateToInt(static_cast<int64_t>(v) + residualForce); };
      for (int k = 0; k < 2; ++k) {
        add(r.head[k], Entry(*residual, 0 + d));
        add(r.foot[k], Entry(*residual, 4 + d));
        add(r.head[2 + k], Entry(*residual, 6 + d));
        add(r.foot[2 + k], Entry(*residual, 10 + d));
        add(r.shear[k], Entry(*residual, 12 + d));
        add(r.shear[2 + k], Entry(*residual, 14 + d));
        if (d == 0) add(r.torsion[k], Entry(*residual, 16));
      }
    }
  }
}

int32_t Times10(int32_t v) { return SaturateToInt(static_cast<int64_t>(v) * 10); }
int32_t Magnitude(int32_t a, int32_t b) {
  return SaturateToInt(std::max(std::llabs(static_cast<long long>(a)), std::llabs(static_cast<long long>(b))));
}

// One end's state from the two direction blocks (head or foot).
void WriteEnd(ColumnZoneState& st, const ColumnEndEnvelopeRecord e[2], bool head, const ColumnStoreyRecord& s) {
  for (int d = 0; d < 2; ++d) {
    const int32_t* b = head ? e[d].head : e[d].foot;
    const bool on = s.clearHeight[d] > 0;
    st.moment[2 * d] = on ? Times10(b[0]) : 0;
    st.moment[2 * d + 1] = on ? SaturateToInt(-static_cast<int64_t>(b[1]) * 10) : 0;
    st.otherMoment[2 * d] = on ? Times10(b[4]) : 0;
    st.otherMoment[2 * d + 1] = on ? Times10(b[5]) : 0;
    st.axialForce[2 * d] = on ? b[2] : 0;
    st.axialForce[2 * d + 1] = on ? b[3] : 0;
    st.shear[d] = on ? (head ? Magnitude(e[d].shear[0], e[d].shear[1]) : Magnitude(e[d].shear[2], e[d].shear[3])) : 0;
  }
}

bool StoreyDesigned(const ColumnStoreyRecord& s) { return s.column && s.column->memberStoreys != 0; }

}  // namespace

namespace {

// The envelopes of one element kept for a design run: per limit state, the
// plain and the diagram kind, with the section they were made for.
struct KeptColumnEnvelope {
  bool made = false;
  int16_t section = 0;
  ColumnEndEnvelopeRecord ends[2];
};

std::vector<KeptColumnEnvelope> KeptColumnEnvelopes;

// The plain envelopes of every column element in every limit state with a
// check, made on the machine's cores when a run first asks for one: each
// element from the first of its records met level by level, each into its
// own slot (the envelopes read the results and the tables only).
void FillColumnEnvelopes() {
  const int checks = CheckBitStrength | CheckBitStress | CheckBitCrack;
  std::vector<const ColumnRecord*> records(static_cast<size_t>(std::max<int>(Dimensions.nct, 0)), nullptr);
  const int levels = std::min<int>(Dimensions.nl, LevelColumnTable.Levels());
  const int lines = std::min<int>(Dimensions.nc, LevelColumnTable.RowCapacity());
  for (int level = 0; level < levels; ++level)
    for (int line = 0; line < lines; ++line) {
      const ColumnRecord& c = LevelColumnTable.At(level, line);
      if (c.columnNumber >= 0 && c.columnNumber < static_cast<int>(records.size()) &&
          !records[static_cast<size_t>(c.columnNumber)])
        records[static_cast<size_t>(c.columnNumber)] = &c;
    }
  std::vector<std::pair<const ColumnRecord*, int>> work;
  for (const ColumnRecord* c : records)
    for (int L = 0; c && L < kLimitStateCount; ++L)
      if (LimitStateTable[L].checkFlags & checks) work.emplace_back(c, L);
  ParallelFor(static_cast<int>(work.size()), [&work](int i) {
    const ColumnRecord& c = *work[static_cast<size_t>(i)].first;
    const int L = work[static_cast<size_t>(i)].second;
    KeptColumnEnvelope& kept =
        KeptColumnEnvelopes[(static_cast<size_t>(c.columnNumber) * kLimitStateCount + static_cast<size_t>(L)) * 2];
    ElementEnvelope(c, L, false, kept.ends);
    kept.section = c.sezione;
    kept.made = true;
  });
}

// The kept envelopes sized and those of the checked limit states made, when
// they are not yet (a design run lives).
void PrepareKeptColumnEnvelopes() {
  const size_t slots = static_cast<size_t>(std::max<int>(Dimensions.nct, 0)) * kLimitStateCount * 2;
  if (KeptColumnEnvelopes.size() != slots) {
    KeptColumnEnvelopes.assign(slots, KeptColumnEnvelope{});
    FillColumnEnvelopes();
  }
}

// ElementEnvelope, through the values kept while a design run lives (not
// while the shakedown or the pushover scale the seismic action).
void KeptElementEnvelope(const ColumnRecord& column, int limitState, bool diagram, ColumnEndEnvelopeRecord out[2]) {
  const int element = column.columnNumber;
  if (!EnvelopesKept() || DesignRunFlags.shakedownRunning || DesignRunFlags.pushoverRunning || element < 0 ||
      element >= std::max<int>(Dimensions.nct, 0) || limitState < 0 || limitState >= kLimitStateCount) {
    ElementEnvelope(column, limitState, diagram, out);
    return;
  }
  PrepareKeptColumnEnvelopes();
  KeptColumnEnvelope& kept =
      KeptColumnEnvelopes[(static_cast<size_t>(element) * kLimitStateCount + static_cast<size_t>(limitState)) * 2 +
                          (diagram ? 1 : 0)];
  if (!kept.made || kept.section != column.sezione) {
    ElementEnvelope(column, limitState, diagram, kept.ends);
    kept.made = true;
    kept.section = column.sezione;
  }
  out[0] = kept.ends[0];
  out[1] = kept.ends[1];
}

}  // namespace

void PrepareKeptColumnEnvelopesOfARun() {
  if (!EnvelopesKept() || DesignRunFlags.shakedownRunning || DesignRunFlags.pushoverRunning) return;
  PrepareKeptColumnEnvelopes();
}

void PrepareKeptEnvelopes() {
  if (!PrepareKeptBeamStations()) return;
  PrepareKeptColumnEnvelopes();
}

void design_run::DropEnvelopes() {
  KeptColumnEnvelopes = {};
  DropKeptBeamStations();
}

void ColumnElementEnvelope(const ColumnRecord& column, int limitState, ColumnEndEnvelopeRecord out[2]) {
  KeptElementEnvelope(column, limitState, false, out);
}

void ColumnElementDiagramEnvelope(const ColumnRecord& column, int limitState, ColumnEndEnvelopeRecord out[2]) {
  KeptElementEnvelope(column, limitState, true, out);
}

void ColumnEnvelopes(int first, int last) {
  cGeoPil* g = GeoPil;
  if (!g) return;
  first = std::max(first, 0);
  last = std::min(last, kLimitStateCount - 1);
  const int checks = CheckBitStrength | CheckBitStress | CheckBitCrack;
  for (int i = 0; i < g->storeyCount; ++i) {
    const ColumnStoreyRecord& s = g->storeys[static_cast<size_t>(i)];
    if (!StoreyDesigned(s)) continue;
    for (int L = first; L <= last; ++L) {
      if (!(LimitStateTable[L].checkFlags & checks)) continue;
      ColumnEndEnvelopeRecord e[2];
      ColumnElementEnvelope(*s.column, L, e);
      WriteEnd(g->zones[static_cast<size_t>(2 * i)].states[L], e, false, s);
      WriteEnd(g->zones[static_cast<size_t>(2 * i + 1)].states[L], e, true, s);
    }
  }
}

void ColumnBiaxialMoments(int first, int last) {
  cGeoPil* g = GeoPil;
  if (!g) return;
  first = std::max(first, 0);
  last = std::min(last, kLimitStateCount - 1);
  const int checks = CheckBitStrength | CheckBitStress;
  static const int kOpposite[4] = {1, 0, 3, 2};
  for (int i = 0; i < g->storeyCount; ++i) {
    if (!StoreyDesigned(g->storeys[static_cast<size_t>(i)])) continue;
    for (int e = 0; e < 2; ++e) {
      ColumnStackZone& z = g->zones[static_cast<size_t>(2 * i + e)];
      if (z.shape == kCircularSection) {
        for (int L = first; L <= last; ++L) {
          if (!(LimitStateTable[L].checkFlags & checks) || L == LimitStateCapacityDesign) continue;
          ColumnZoneState& st = z.states[L];
          for (int c = 0; c < 4; ++c) {
            const double m = st.moment[c], o = st.otherMoment[c];
            const double r = std::sqrt(m * m + o * o);
            st.designMoment[c] = TruncateToInt(m <= 0 ? -r : r);
          }
        }
        continue;
      }
      auto faceOf = [](int c, int32_t m) { return m > 0 ? c : kOpposite[c]; };
      auto otherFaceOf = [](int c, int32_t o) { return c < 2 ? (o > 0 ? 2 : 3) : (o > 0 ? 0 : 1); };
      auto factor = [](int L) { return L == 3 || L == 4 || L == 7 ? 1.3 : 1.0; };
      double F[4] = {1, 1, 1, 1};
      for (int L = first; L <= last; ++L) {
        if (!(LimitStateTable[L].checkFlags & checks)) continue;
        const ColumnZoneState& st = z.states[L];
        const double gL = factor(L);
        for (int c = 0; c < 4; ++c) {
          double& a = F[faceOf(c, st.moment[c])];
          a = std::max(a, std::fabs(static_cast<double>(st.moment[c])) / gL);
          double& b = F[otherFaceOf(c, st.otherMoment[c])];
          b = std::max(b, std::fabs(static_cast<double>(st.otherMoment[c])) / gL);
        }
      }
      const double sym = ProjectParameters.columnSymmetryFaces * 0.01;
      double Fs[4];
      for (int k = 0; k < 4; ++k) Fs[k] = std::max(F[k], sym * F[kOpposite[k]]);
      for (int L = first; L <= last; ++L) {
        if (!(LimitStateTable[L].checkFlags & checks)) continue;
        ColumnZoneState& st = z.states[L];
        const double gL = factor(L);
        for (int c = 0; c < 4; ++c) {
          const double x = std::fabs(static_cast<double>(st.moment[c])) / (Fs[faceOf(c, st.moment[c])] * gL);
          const double y =
              std::fabs(static_cast<double>(st.otherMoment[c])) / (Fs[otherFaceOf(c, st.otherMoment[c])] * gL);
          const double q = x * x + y * y;
          st.designMoment[c] = q > 1 ? TruncateToInt(st.moment[c] * std::sqrt(q)) : st.moment[c];
        }
      }
    }
  }
}

void StoreColumnEndForces(int zone, const ColumnEndEnvelopeRecord& a, const ColumnEndEnvelopeRecord& b) {
  cGeoPil* g = GeoPil;
  if (!g || zone < 0 || zone + 1 >= g->zoneCount) return;
  ColumnZoneState& foot = g->zones[static_cast<size_t>(zone)].states[LimitStateUltimate];
  ColumnZoneState& head = g->zones[static_cast<size_t>(zone + 1)].states[LimitStateUltimate];
  const int32_t fa[4] = {a.foot[2], a.foot[3], b.foot[2], b.foot[3]};
  const int32_t ha[4] = {a.head[2], a.head[3], b.head[2], b.head[3]};
  for (int c = 0; c < 4; ++c) {
    foot.axialForce[c] = fa[c];
    head.axialForce[c] = ha[c];
  }
}
