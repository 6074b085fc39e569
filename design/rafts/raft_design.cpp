/*
 * Designs and checks the reinforcement of foundation rafts, taken as strips one metre wide: strips
 * 0 and 1 are the mesh, those from 2 on the edges. RaftEnvelopes combines stored element results
 * into moments and line reactions per limit state, and both design and check read these, so it has
 * to run first. The design raises the strip areas from state to state and finally replaces them
 * with the steel of the bars laid. The check works back from bar areas to resistances, stresses,
 * crack widths and percentages. The drivers rebuild one shared geometry object for zone after
 * zone.
 */
#include "design/rafts/raft_design.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "design/sections/slf_rect.h"
#include "platform/numbers.h"
#include "design/sections/slu_rect.h"
#include "model/fields.h"
#include "model/messages.h"
#include "model/records/combination_factors.h"
#include "model/records/concrete.h"
#include "model/records/dimensions.h"
#include "model/records/level.h"
#include "model/records/limit_state.h"
#include "model/records/load_condition.h"
#include "model/records/project.h"
#include "model/records/results.h"
#include "model/reinforcement/raft_bar_table.h"
#include "model/reinforcement/reinf_rules.h"
#include "model/reinforcement/stored_bar_limits.h"

namespace {

enum {
  kMsgEdgeDiameterGrown = 10180,
  kMsgMeshDiameterGrown = 10181,
  kMsgBending = 10182,
  kMsgBendingStress = 10183,
  kMsgShear = 10184,
  kMsgShearStress = 10185,
  kMsgCrackWidth = 10186,
  kMsgUnderDesigned = 10187,
  kMsgMaxRatioEdge = 10188,
  kMsgMaxRatioMesh = 10189,
  kMsgDecompression = 29213,
  kLimitStateNames = 10340,
};

// The largest bar any raft record takes: the bill of quantities holds bars up
// to 40 mm.
constexpr int kLargestRaftBar = 32;

// NaN becomes 0 and values beyond the 32-bit range are clamped before the cast, because converting
// an out-of-range double to an integer is undefined behaviour.
int32_t RaftTrunc(double x) {
  if (!(x == x)) return 0;
  return static_cast<int32_t>(std::max(std::min(std::trunc(x), 2147483647.0), -2147483648.0));
}

// Halves move away from zero: 2.5 gives 3 and -2.5 gives -3.
int RaftRoundHalfAway(double x) { return RaftTrunc(x < 0 ? x - 0.5 : x + 0.5); }

// A limit state outside the table reads as having no check bits, so callers that test a bit skip
// it without testing the range themselves.
int RaftCheckFlags(int L) {
  if (L < 0 || L >= kLimitStateCount || LimitStateTable.Capacity() <= L) return 0;
  return LimitStateTable[L].checkFlags;
}

// The ratio is passed on whether or not the strip fails; `count` decides only whether a failure is
// added to the tally.
void RaftFail(int column, int L, double ratio, bool count) {
  if (count) CountCheckFailure(column, L);
  LowerCheckRatio(column, L, ratio);
}

// A bending or shear failure the check counts marks the raft for the view.
void MarkRaftFailed(cGeoPlt& raft, uint8_t bit) { raft.checkFlags = static_cast<uint8_t>(raft.checkFlags | bit); }

// The name strings follow one another from kLimitStateNames, one per limit state, so the state's
// index is the offset.
std::string RaftLimitStateName(int L) { return FormatResString(kLimitStateNames + L); }

// An unknown class yields a static record of zeros. Being static, it outlives the call, so the
// returned reference stays valid.
const ConcreteClassRecord& RaftConcreteOf(int cls) {
  static const ConcreteClassRecord zero{};
  if (cls < 0 || cls >= Dimensions.ncls || cls >= ConcreteClassTable.Capacity()) return zero;
  return ConcreteClassTable[cls];
}

}  // namespace

// ---- rules and closed forms ----------------------------------------------------

RaftDesignRules RaftDesignRules::FromProject(int concreteClass) {
  // Gathers the project's settings into one value, so that the design reads its diameters,
  // spacings and steel limits from `rules`. Row 0 of fx and fm serves the mesh and row 1 the
  // edges.
  RaftDesignRules r;
  for (int k = 0; k < 4; ++k) {
    r.meshDiameters[k] = RaftSpecTable.bars[RaftRowDistributed].diameters[k];
    r.edgeDiameters[k] = RaftSpecTable.bars[RaftRowEdge].diameters[k];
  }
  for (int row = 0; row < 2; ++row) {
    r.fx[row] = RaftSpecTable.detailing[row].fx;
    r.fm[row] = RaftSpecTable.detailing[row].fm;
  }
  const ProjectParametersRecord& p = ProjectParameters;
  r.minSidePct = p.raftMinSteelEdge;
  r.maxSidePct = p.raftMaxSteelEdge;
  r.minCentralPct = p.raftMinSteelCentre;
  r.maxCentralPct = p.raftMaxSteelCentre;
  // A ratio that is not positive becomes 15, since the stress formulas divide the steel stress by
  // it.
  r.homogenisation = p.homogenisation > 0 ? p.homogenisation : int16_t{15};
  r.designCode = p.designCode;
  r.fck = RaftConcreteOf(concreteClass).fck;
  return r;
}

// fx is a spacing in centimetres, held between 10 and 40, which also rules out a division by zero.
// The integer division drops a part bar: 30 gives 3 bars per metre.
int RaftBarsAtLargestSpacing(int fx) { return 100 / std::clamp(fx, 10, 40); }

double ShearStrengthNtc(double rho, double d, double fck) {
  // The strength is scaled by 1/0.102 on the way in and the result by 0.102 on the way out, so the
  // formula itself works in N/mm² while callers stay in kgf/mm².
  const double f = fck * 9.803921568627452;
  // The size factor falls with depth in mm: 800 gives 1.5, and 200 or less gives the ceiling of 2.
  const double k = d > 0 ? std::min(1 + std::sqrt(200 / d), 2.0) : 2.0;
  const double v = 0.18 * k * std::cbrt(100 * rho * f) * 2 / 3;
  // This floor does not depend on the steel, so a strip with rho 0, where the first term vanishes,
  // still has a resistance.
  const double vmin = 0.035 * std::pow(k, 1.5) * std::sqrt(std::max(f, 0.0));
  return std::max(v, vmin) * 0.102;
}

// DM 1996 4.2.2.2: V_Rd1 = 0.25 fctd r (1 + 50 rho) b d, r = 1.6 - d (m)
// not below 1; per unit of b d.
double ShearStrengthDm96(double rho, double d, double fctd) {
  // A depth of 200 mm gives 1.4; from 600 mm on the factor stays at 1.
  const double r = std::max(1.6 - 0.001 * d, 1.0);
  return 0.25 * fctd * r * (1 + 50 * rho);
}

// Finds the concrete stress under r times the balanced moment, with q the steel stress over the
// homogenisation ratio. The moment is proportional to s g (3 - g), where g is the neutral axis
// depth over d, so each step solves for s using the g of the previous step. With r = 1 the start
// value sigmaC is already the answer. No moment returns 0 at once, since g would be 0 and the step
// would divide by it.
double SolveConcreteStress(double r, double sigmaC, double q) {
  if (r <= 0) return 0;
  const double k0 = sigmaC / (sigmaC + q);
  double s = r * sigmaC;
  for (int i = 0; i < 200; ++i) {
    const double g = s / (q + s);
    const double next = k0 * (3 - k0) * r * sigmaC / (g * (3 - g));
    const double change = std::fabs(next - s);
    s = next;
    // Stops when a step moves the stress by at most 0.001; otherwise the value after 200 steps is
    // returned.
    if (change <= 0.001) break;
  }
  return s;
}

// ---- envelopes -------------------------------------------------------------------

void RaftStripEnvelope(const RaftStrip& strip, int L, int32_t out[4]) {
  // The result holds the largest and smallest moment, then the largest and smallest line reaction.
  // It starts at zero, so an early return means no effect, and a mesh strip leaves the last two at
  // zero.
  out[0] = out[1] = out[2] = out[3] = 0;
  const int n = Dimensions.nlod;
  // The slots read go up to n + 2: the load conditions, the seismic slot n and two residual slots
  // behind it. All must lie inside the result tables.
  if (n < 0 || n > kMaxCombinedConditions || n + 2 >= kResultSlots || L < 0 || L >= kLimitStateCount) return;
  if (LoadConditionTable.Capacity() < n || LimitStateTable.Capacity() <= L) return;
  const ProjectParametersRecord& p = ProjectParameters;
  double seismic = 1.0;
  // Capacity design raises the seismic effects on foundations, in the life safety state alone.
  // gammaFoundation is held in hundredths, so 110 multiplies by 1.1.
  if (p.seismicLimitStates != 0 && (p.capacityDesignRules & CapacityFoundationLoads) && L == LimitStateSeismicLife)
    seismic = p.gammaFoundation * 0.01;
  const bool mesh = strip.IsMesh();
  // slabElement counts from 1 and beamElement from 0; after this line a negative index means the
  // strip has no element and its envelope stays zero.
  const int element = mesh ? strip.slabElement - 1 : strip.beamElement;
  if (element < 0) return;
  // The quantities of one slot: moment, line reaction.
  auto read = [&](int slot, double q[2]) {
    // An element beyond the stored results contributes zero instead of reading past the table.
    q[0] = q[1] = 0;
    if (mesh) {
      const auto& t = SlabElementResults[slot];
      if (static_cast<size_t>(element) < t.size()) q[0] = t[static_cast<size_t>(element)].moment[strip.serial != 0 ? 1 : 0];
    } else {
      const auto& t = FoundationBeamResults[slot];
      if (static_cast<size_t>(element) < t.size()) {
        const FoundationBeamResult& r = t[static_cast<size_t>(element)];
        // A strip of kind 0 takes side 1 of its beam and other kinds side 0. RaftStressEnvelope
        // picks the side by the same rule, and the two must agree.
        const int side = strip.kind == 0 ? 1 : 0;
        q[0] = r.edgeMoment[side];
        q[1] = r.lineReaction[side];
      }
    }
  };
  double effects[2][kMaxCombinedConditions + 1];
  for (int s = 0; s <= n; ++s) {
    double q[2];
    read(s, q);
    // Only slot n, the seismic one, takes the foundation factor; the ordinary load conditions stay
    // as stored.
    effects[0][s] = q[0] * (s == n ? seismic : 1.0);
    effects[1][s] = q[1] * (s == n ? seismic : 1.0);
  }
  const LimitStateRecord& ls = LimitStateTable[L];
  const LoadConditionRecord* conditions = n > 0 ? &LoadConditionTable[0] : nullptr;
  double factors[kMaxCombinedConditions + 1];
  for (int c = 0; c < (mesh ? 1 : 2); ++c) {
    out[2 * c] = RaftRoundHalfAway(CombineMax(ls, conditions, n, effects[c], factors));
    out[2 * c + 1] = RaftRoundHalfAway(CombineMin(ls, conditions, n, effects[c], factors));
  }
  // The residual effects of shakedown sit in slot n + 1 for the ultimate state and n + 2 for the
  // life safety state. They are added after the combination, to the maximum and minimum alike, so
  // they carry no combination factor.
  int residual = -1;
  if (L == LimitStateUltimate && ProjectStateFlags.flag[FlagShakedownUL]) residual = n + 1;
  if (L == LimitStateSeismicLife && ProjectStateFlags.flag[FlagShakedownSV]) residual = n + 2;
  if (residual > 0) {
    double q[2];
    read(residual, q);
    for (int c = 0; c < (mesh ? 1 : 2); ++c) {
      // Saturated: stored results of any size add without wrapping.
      out[2 * c] = SaturateToInt(static_cast<int64_t>(out[2 * c]) + RaftTrunc(q[c]));
      out[2 * c + 1] = SaturateToInt(static_cast<int64_t>(out[2 * c + 1]) + RaftTrunc(q[c]));
    }
  }
}

// Fills moments and shear for the states a to b that have a strength or stress bit. A state with
// neither bit keeps what the strip held before.
void RaftEnvelopes(cGeoPlt& raft, int a, int b) {
  for (RaftStrip& s : raft.strips) {
    if (!s.Exists()) continue;
    for (int L = std::max(a, 0); L <= b && L < kLimitStateCount; ++L) {
      if (!(RaftCheckFlags(L) & (CheckBitStrength | CheckBitStress))) continue;
      int32_t e[4];
      RaftStripEnvelope(s, L, e);
      RaftStripLimitState& r = s.limitStates[L];
      // Both moments are stored as magnitudes, ten times the combined value: a minimum of -1200
      // gives a negativeMoment of 12000, and a minimum above zero gives 0. The product is formed
      // in 64 bits so that it can be saturated and does not wrap.
      r.negativeMoment = SaturateToInt(-10 * static_cast<int64_t>(std::min(e[1], 0)));
      r.positiveMoment = SaturateToInt(10 * static_cast<int64_t>(std::max(e[0], 0)));
      // The line reaction of the larger magnitude, as the beam shears.
      r.shear = std::abs(e[2]) >= std::abs(e[3]) ? e[2] : e[3];
    }
  }
}

// ---- the design -----------------------------------------------------------------

CPrgPlt::CPrgPlt(cGeoPlt& g, const RaftDesignRules& r, bool fillRecords) : raft(g), rules(r) {
  // Without level data the records stay unfilled, and the steps that divide by their stresses skip
  // such strips.
  if (!fillRecords || !HasLevelData()) return;
  const ConcreteClassRecord& concrete = RaftConcreteOf(raft.concreteClass);
  // The level has a single record, so it is filled and copied twice: first with steel 0 leading
  // for the mesh, then with the two steels exchanged for the edges. The mesh copy has to be taken
  // before the second fill.
  FillLevelDesignData(raft.level, FoundationSteel(0), concrete, FoundationSteel(1));
  meshRecord = LevelDesignData(raft.level);
  // When strips dominate, the edge bars come from the mesh row, so the edges also take the mesh's
  // design stresses.
  if (raft.stripsDominate) {
    edgeRecord = meshRecord;
  } else {
    FillLevelDesignData(raft.level, FoundationSteel(1), concrete, FoundationSteel(0));
    edgeRecord = LevelDesignData(raft.level);
  }
}

void CPrgPlt::Message(const std::string& text, int strip) const {
  const RaftStrip& s = raft.strips[static_cast<size_t>(strip)];
  // The message names the level of the part the strip belongs to, or the raft's own level when
  // there is no such part. Zones are numbered from 1 for the user.
  const cPlateaL* part = raft.parts[s.part].get();
  AddCheckMessage(text, MessageObjectRaft, static_cast<int16_t>(raft.slabZone + 1), part ? part->level : raft.level);
}

// Sets the least steel of each strip: the larger of the given bars at their widest spacing and the
// minimum percentage. Percentages are in hundredths and the strip is 1000 mm wide, so 20 at a
// thickness of 500 gives 20 * 500 / 10 = 1000 mm².
void CPrgPlt::MinimumAreas(int dm, int de) {
  const int nm = RaftBarsAtLargestSpacing(rules.fx[0]);
  const int ne = RaftBarsAtLargestSpacing(rules.fx[1]);
  const int Am = BarArea(dm) * nm, Ae = BarArea(de) * ne;
  for (int i = 0; i < raft.stripCount; ++i) {
    RaftStrip& s = raft.strips[static_cast<size_t>(i)];
    if (!s.Exists()) continue;
    const int h = s.thickness;
    const int central = std::max(Am, rules.minCentralPct * h / 10);
    // An edge strip has the mesh minimum on top, because its top steel is the mesh running over
    // it; only its bottom face has bars of its own.
    if (i >= 2) {
      s.minTopArea = central;
      s.minBottomArea = std::max(Ae, rules.minSidePct * h / 10);
    } else {
      s.minTopArea = s.minBottomArea = central;
    }
  }
}

namespace {

// The smallest listed diameter not below `want` (zero entries skipped), the
// largest when none reaches it. The list is sorted largest first.
int RaftPickDiameter(const int* list, int want) {
  // With 20, 16, 12 and 0 listed, a wanted 13 gives 16 and a wanted 25 gives 20. A list of zeros
  // gives 0.
  int best = 0, largest = 0;
  for (int k = 0; k < 4; ++k) {
    if (list[k] <= 0) continue;
    largest = std::max(largest, list[k]);
    if (list[k] >= want && (best == 0 || list[k] < best)) best = list[k];
  }
  return best ? best : largest;
}

}  // namespace

void CPrgPlt::ChooseBarDiameters(const int* meshList, const int* edgeList, int sm, int se) {
  // Half the mean of the four listed diameters, taken off the depth to reach the bar centres. Zero
  // entries count in the mean: 20, 16, 12 and 0 give 48 / 8 = 6.
  const int c = (meshList[0] + meshList[1] + meshList[2] + meshList[3]) / 8;
  const int e = (edgeList[0] + edgeList[1] + edgeList[2] + edgeList[3]) / 8;
  const int n = raft.VertexCount();
  // The spacings divide as reals: sm / 1000 of a metre.
  const double fm = sm / 1000.0, fe = (raft.stripsDominate ? sm : se) / 1000.0;
  // `a` is the largest area needed for one mesh bar in any state, and `s` the largest sum over the
  // edges of squared areas for one edge bar.
  double a = 0, s = 0;
  for (int L = 0; L < kLimitStateCount; ++L) {
    if (!(RaftCheckFlags(L) & (CheckBitStrength | CheckBitStress))) continue;
    const RaftStrip& m0 = raft.strips[0];
    const double M = std::max(m0.limitStates[L].negativeMoment, raft.strips[1].limitStates[L].negativeMoment);
    const double zm = (m0.thickness - m0.cover - c) * 0.9 * meshRecord.barSteel[L];
    // M / zm is steel per metre; times the spacing in metres it becomes the steel of one bar. A
    // need of 1000 mm² at a spacing of 200 mm asks for a bar of 200 mm².
    if (zm > 0) a = std::max(a, fm * M / zm);
    double sum = 0;
    for (int i = 2; i < n + 2; ++i) {
      const RaftStrip& st = raft.strips[static_cast<size_t>(i)];
      if (!st.Exists()) continue;
      const double z = (st.thickness - st.cover - e) * 0.9 * edgeRecord.barSteel[L];
      if (z <= 0) continue;
      // The mesh already passes under the edge strip, so its bottom area is taken off before the
      // rest is shared among the edge bars.
      const double t = (st.limitStates[L].positiveMoment / z - m0.bottomArea) * fe;
      sum += t * t;
    }
    s = std::max(s, sum);
  }
  // The diameter of a round bar with that area, cut to whole millimetres: 201 mm² gives 15.99,
  // hence 15, and the pick then goes up to a listed 16.
  const int dm = RaftTrunc(2 * std::sqrt(a / kPi));
  // The edge bar follows from the root mean square over all the edges, so one diameter serves the
  // whole raft and no single edge sets it alone.
  const int de = n > 0 ? RaftTrunc(2 * std::sqrt(std::sqrt(s / n) / kPi)) : 0;
  meshDiameter = RaftPickDiameter(meshList, dm);
  edgeDiameter = RaftPickDiameter(raft.stripsDominate ? meshList : edgeList, de);
  meshSpacing = sm;
  edgeSpacing = raft.stripsDominate ? sm : se;
  meshBarArea = BarArea(meshDiameter);
  edgeBarArea = BarArea(edgeDiameter);
}

// Gives a first estimate of both faces from closed formulas, which DesignLimitState then refines
// with the real cracked section. The areas are only raised, so steel found for an earlier state is
// kept.
void CPrgPlt::AllowableStressPresize(int L) {
  if (!(RaftCheckFlags(L) & CheckBitStress)) return;
  for (int i = 0; i < raft.stripCount; ++i) {
    RaftStrip& s = raft.strips[static_cast<size_t>(i)];
    if (!s.Exists()) continue;
    const LevelDesignRecord& rec = RecordOf(i);
    const double d = s.thickness - s.cover, c = s.cover;
    const double sc = rec.concreteCompression[L], ss = rec.barSteel[L], n = rules.homogenisation;
    if (sc <= 0 || ss <= 0 || d <= 0) continue;
    // The balanced section, where concrete and steel reach their limits together. With d 450, sc
    // 1, ss 30 and n 15: xb = 450 / 3 = 150, z = 400, Mb = 30,000,000 and Ab = 2500.
    const double xb = d * sc / (sc + ss / n);
    const double z = d - xb / 3;
    const double Mb = 0.5 * 1000 * sc * xb * z;
    const int Ab = RaftTrunc(Mb / (z * ss));
    int A[2] = {}, Ac[2] = {};
    const double moments[2] = {static_cast<double>(s.limitStates[L].negativeMoment),
                               static_cast<double>(s.limitStates[L].positiveMoment)};
    for (int k = 0; k < 2; ++k) {
      const double M = moments[k];
      if (M > Mb) {
        // Beyond Mb the concrete is exhausted, so the surplus moment is carried by a pair of steel
        // areas at the distance d - c. With the numbers above, c 50 and M 42,000,000, dA is
        // 12,000,000 / 400 / 30 = 1000. The compressed bars lie nearer the neutral axis, work at a
        // lower stress and need 1000 * 300 / 100 = 3000.
        const int dA = RaftTrunc((M - Mb) / (d - c) / ss);
        Ac[k] = RaftTrunc(dA * (d - xb) / (xb - c));
        A[k] = dA + Ab;
      } else {
        // Below the balanced moment the steel is kept at its limit and the concrete stress is
        // solved for, which gives the neutral axis and the lever arm. A zero moment ends with a
        // zero area.
        const double sigma = SolveConcreteStress(M / Mb, sc, ss / n);
        const double x = d * sigma / (sigma + ss / n);
        A[k] = RaftTrunc(M / (d - x / 3) / ss);
      }
    }
    // Hogging (index 0) pulls the top and presses the bottom, sagging (index 1) the reverse, so
    // each face takes the tension steel of one moment and the compression steel of the other.
    const double top = std::max({A[0], Ac[1], s.minTopArea});
    const double bottom = std::max({A[1], Ac[0], s.minBottomArea});
    s.topArea = std::max(s.topArea, top);
    s.bottomArea = std::max(s.bottomArea, bottom);
  }
}

namespace {

// The stresses of a cracked strip 1000 mm wide with the compressed face's
// area Ac at depth c and the tension area At at depth d, under M.
void RaftCrackedStresses(double At, double Ac, double d, double c, double n, double M, double& sigmaC, double& sigmaS) {
  // The neutral axis follows from balancing the first moments of the compressed concrete and the
  // homogenised steel. For At 2500, Ac 0, d 450 and n 15, o is 37.5 and x is 187.5 - 37.5 = 150.
  const double o = n * (At + Ac) / 1000;
  const double x = std::sqrt(o * o + 2 * n * (At * d + Ac * c) / 1000) - o;
  const double I = 1000 * x * x * x / 3 + n * Ac * (x - c) * (x - c) + n * At * (d - x) * (d - x);
  sigmaC = I > 0 ? x * M / I : 0;
  sigmaS = I > 0 ? n * (d - x) * M / I : 0;
}

}  // namespace

// Reports a strip with more steel than the rules allow but leaves its area alone. The mesh is
// judged by its top face, an edge by its bottom face, and a limit of 0 or less turns the test off.
void CPrgPlt::MaxSteelRatio(int i) {
  const RaftStrip& s = raft.strips[static_cast<size_t>(i)];
  if (i >= raft.VertexCount() + 2 || s.thickness <= 0) return;  // own strips only
  const bool mesh = i < 2;
  const int limit = mesh ? rules.maxCentralPct : rules.maxSidePct;  // hundredths of a per cent
  if (limit <= 0) return;
  const double area = mesh ? s.topArea : s.bottomArea;
  // The ratio in hundredths of a per cent, as the minimum ratios.
  const int ratio = RaftTrunc(area / s.thickness / 1000 * 10000);
  if (ratio <= limit) return;
  // The excess is a percentage of the limit itself: 2500 mm² in a 500 mm strip is a ratio of 50,
  // and against a limit of 40 that reports 25.
  const int excess = RaftTrunc((ratio - limit) * 100.0 / limit);
  if (mesh)
    Message(FormatResStringII(kMsgMaxRatioMesh, excess, raft.slabZone + 1), i);
  else
    Message(FormatResStringIII(kMsgMaxRatioEdge, excess, raft.slabZone + 1,
                               raft.parts[0] ? raft.parts[0]->edgeSpans[s.edge] : 0),
            i);
}

// Raises the strip areas until one limit state is satisfied, by allowable stresses, by strength or
// by both, depending on its bits. The mesh strips come first, because the edge strips have to
// start from the final mesh top.
void CPrgPlt::DesignLimitState(int L) {
  const int flags = RaftCheckFlags(L);
  if (flags & CheckBitStress) {
    for (int i = 0; i < raft.stripCount; ++i) {
      RaftStrip& s = raft.strips[static_cast<size_t>(i)];
      if (!s.Exists()) continue;
      const LevelDesignRecord& rec = RecordOf(i);
      const double sc = rec.concreteCompression[L], ss = rec.barSteel[L];
      const double d = s.thickness - s.cover, c = s.cover, n = rules.homogenisation;
      double At = s.topArea, Ab = s.bottomArea;
      RaftStripLimitState& r = s.limitStates[L];
      // Each round computes the stresses and enlarges the overstressed face, for at most 25
      // rounds. Both faces are handled together, since each is the other's compression steel. The
      // guard also protects the divisions by the two limits.
      if (sc > 0 && ss > 0 && d > 0)
        for (int it = 0; it < 25; ++it) {
          double scp, ssp, scn, ssn;
          // Sagging pulls the bottom bars and hogging the top ones, which is why the two areas
          // change places between the calls.
          RaftCrackedStresses(Ab, At, d, c, n, r.positiveMoment, scp, ssp);
          RaftCrackedStresses(At, Ab, d, c, n, r.negativeMoment, scn, ssn);
          r.steelStressPositive = ssp;
          r.steelStressNegative = ssn;
          // The relative overstress the top steel can cure: its own tension under hogging, or the
          // concrete beside it pressed by sagging. A stress of 33 against 30 gives 0.1 and turns
          // 2000 mm² into 2200.
          double kt = std::max((ssn - ss) / ss, (scp - sc) / sc);
          At = RaftTrunc((kt + 1) * At);
          // The area may not fall below what the strip already has; a face held there counts as
          // settled, so it does not keep the loop running.
          if (At <= s.topArea) At = s.topArea, kt = 0;
          double kb = std::max((ssp - ss) / ss, (scn - sc) / sc);
          Ab = RaftTrunc((kb + 1) * Ab);
          if (Ab <= s.bottomArea) Ab = s.bottomArea, kb = 0;
          s.topArea = At;
          s.bottomArea = Ab;
          if (std::fabs(kb) + std::fabs(kt) <= 0.01) break;
        }
      // Has to follow the loop, because the crack widths are computed from the steel stresses it
      // leaves in the strip.
      CrackingDesign(i >= 2, s, L);
      MaxSteelRatio(i);
      // Once both mesh directions are sized, their top steel is passed to the edge strips before
      // those are designed.
      if (i == 1) SpreadMeshTop();
    }
  }
  if ((flags & CheckBitStrength) && L != LimitStateCapacityDesign) {
    for (int i = 0; i < raft.stripCount; ++i) {
      RaftStrip& s = raft.strips[static_cast<size_t>(i)];
      if (!s.Exists()) continue;
      const cPlateaL* part = raft.parts[s.part].get();
      const int level = part ? part->level : raft.level;
      CPrgSluRet r;
      // The concrete is that of the level of the strip's own part, with class 0 when the level
      // lies outside the table.
      CPrgSluRet::Setup(r, RecordOf(i), L, RaftConcreteOf(level < LevelTable.Capacity() ? LevelTable[level].clsTrv : 0));
      RaftFieldRecord field;
      field.thickness = s.thickness;
      field.cover = s.cover;
      // Areas go into the field bottom first, moments hogging first, and the designed areas come
      // back bottom first. Changing one of these orders alone would swap the faces.
      field.barArea[0] = RaftTrunc(s.bottomArea);
      field.barArea[1] = RaftTrunc(s.topArea);
      field.designMoment[L][0] = s.limitStates[L].negativeMoment;
      field.designMoment[L][1] = s.limitStates[L].positiveMoment;
      CPrgSluRet::DesignRaft(r, field);
      s.bottomArea = std::max(s.bottomArea, static_cast<double>(RaftTrunc(r.area[0])));
      s.topArea = std::max(s.topArea, static_cast<double>(RaftTrunc(r.area[1])));
      MaxSteelRatio(i);
      if (i == 1) SpreadMeshTop();
    }
  }
}

namespace {

// Packs a strip for the crack width routines. Bars and areas go in top first, moments and steel
// stresses sagging first, and the widths are read back bottom first.
RaftStripRecord RaftStripCrackRecord(const RaftStrip& s, int L) {
  RaftStripRecord r;
  r.thickness = s.thickness;
  r.cover = s.cover;
  r.barPerimeter = s.barPerimeter;
  r.barCount[0] = RaftTrunc(s.topBarsPerMetre);
  r.barCount[1] = RaftTrunc(s.bottomBarsPerMetre);
  r.barArea[0] = s.topArea;
  r.barArea[1] = s.bottomArea;
  r.designMoment[L][0] = s.limitStates[L].positiveMoment;
  r.designMoment[L][1] = s.limitStates[L].negativeMoment;
  r.steelStress[L][0] = s.limitStates[L].steelStressPositive;
  r.steelStress[L][1] = s.limitStates[L].steelStressNegative;
  return r;
}

void RaftSetupCrack(CPrgSlfRet& r, const LevelDesignRecord& rec, int L, int n) { CPrgSlfRet::SetMaterials(r, rec, L, n); }

}  // namespace

void CPrgPlt::CrackingDesign(bool edge, RaftStrip& s, int L) {
  // Only the first three limit states are sized for crack width.
  if (L > 2 || LimitStateTable.Capacity() <= L) return;
  const double w = LimitStateTable[L].crackWidthLimit;
  // A limit of 0 asks for decompression, which CheckCracking handles and added bars do not serve.
  // The mesh bar area is a divisor below, so the diameters must have been chosen already.
  if (w == 0 || meshBarArea <= 0) return;
  const double a = edge ? edgeBarArea : meshBarArea;
  // Under an edge strip the mesh bottom bars run through, so they are counted first and the edge
  // bars cover only what remains. Part bars are dropped: 1000 mm² of 201 mm² bars counts as 4.
  const double m = edge ? raft.strips[0].bottomArea : 0;
  const int nm = RaftTrunc(m / meshBarArea);
  const int ne = a > 0 ? RaftTrunc(std::max(s.bottomArea - m, 0.0) / a) : 0;
  s.bottomBarsPerMetre = nm + ne;
  s.topBarsPerMetre = RaftTrunc(s.topArea / meshBarArea);
  CPrgSlfRet r;
  RaftSetupCrack(r, edge ? edgeRecord : meshRecord, L, rules.homogenisation);
  const RaftStripRecord rec = RaftStripCrackRecord(s, L);
  CPrgSlfRet::RaftCrackWidths(r, rec, L);
  const double bottom = r.result[0][0], top = r.result[0][1];
  if (bottom > w) {
    // The mean diameter of the bottom bars; a strip without bottom bars
    // takes the mesh diameter.
    const int d = nm + ne > 0 ? std::max(RaftTrunc((meshDiameter * nm + edgeDiameter * ne) / (nm + ne)), 6)
                              : std::max(meshDiameter, 6);
    s.bottomArea = std::max(s.bottomArea, static_cast<double>(CPrgSlfRet::SizeBarsForCrackWidth(r, 0, 0, w, d, true)));
  }
  // The top is sized with the mesh diameter even for an edge strip, because its top bars are those
  // of the mesh.
  if (top > w)
    s.topArea = std::max(s.topArea, static_cast<double>(CPrgSlfRet::SizeBarsForCrackWidth(r, 0, 1, w, meshDiameter, true)));
}

// Edge strips get no top bars of their own in MakeBarRecords, so each must show at least the
// larger mesh top. Areas are raised, not replaced.
void CPrgPlt::SpreadMeshTop() {
  const double top = std::max(raft.strips[0].topArea, raft.strips[1].topArea);
  for (int i = 2; i < raft.stripCount; ++i) {
    RaftStrip& s = raft.strips[static_cast<size_t>(i)];
    if (s.Exists()) s.topArea = std::max(s.topArea, top);
  }
}

// Shear force carried by a metre of strip without stirrups. The steel ratio counts up to 0.02, so
// steel beyond that adds nothing. The two 1996 codes use the concrete's tensile strength, the
// others its characteristic strength.
double CPrgPlt::ShearResistance(double area, int32_t d, int L) const {
  if (d <= 0) return 0;
  const double rho = std::min(area / (1000.0 * d), 0.02);
  const double v = rules.designCode == DesignCodeAllowable96 || rules.designCode == DesignCodeLimitStates96
                       ? ShearStrengthDm96(rho, d, edgeRecord.concreteTension[L])
                       : ShearStrengthNtc(rho, d, rules.fck * 0.0001);
  return 1000.0 * d * v;
}

// Adds longitudinal steel until the strip resists V, raising the ratio by 0.001 at a time up to
// 0.02. At that cap the area is returned even if V is still larger, and CheckShear then reports
// it.
double CPrgPlt::DesignShearArea(double area, int32_t d, double V, int L) const {
  if (d <= 0) return area;
  double rho = std::min(area / (1000.0 * d), 0.02);
  auto resists = [&](double r) { return ShearResistance(r * 1000.0 * d, d, L); };
  if (resists(rho) >= V || rho >= 0.02) return area;
  while (resists(rho) < V && rho < 0.02) rho = std::min(rho + 0.001, 0.02);
  // The small addition keeps a product such as 1799.9999999 from being cut to 1799 when 1800 is
  // meant.
  return std::max(area, static_cast<double>(RaftTrunc(1000.0 * d * rho + 1e-6)));
}

// Starts at strip 2 because the envelope gives mesh strips no line reaction.
void CPrgPlt::DesignShear(int L) {
  if (!(RaftCheckFlags(L) & CheckBitStrength) || L == LimitStateCapacityDesign) return;
  for (int i = 2; i < raft.stripCount; ++i) {
    RaftStrip& s = raft.strips[static_cast<size_t>(i)];
    if (!s.Exists()) continue;
    const double V = std::abs(s.limitStates[L].shear);
    // The bottom face, the top one only when both moments hog.
    const bool top = s.limitStates[L].negativeMoment > 0 && s.limitStates[L].positiveMoment == 0;
    // A reference, so the enlarged area is written back to whichever face was chosen.
    double& area = top ? s.topArea : s.bottomArea;
    area = DesignShearArea(area, s.thickness - s.cover, V, L);
  }
}

// The mesh is laid over the whole raft, so its top must satisfy the most demanding edge strip as
// well. The bottom follows the edges only when strips dominate. It has to run before
// MakeBarRecords, which turns these areas into bars.
void CPrgPlt::MeshFromEdges() {
  const int n = raft.VertexCount();
  double T = std::max(raft.strips[0].topArea, raft.strips[1].topArea);
  double B = std::max(raft.strips[0].bottomArea, raft.strips[1].bottomArea);
  for (int i = 2; i < n + 2; ++i) {
    const RaftStrip& s = raft.strips[static_cast<size_t>(i)];
    if (!s.Exists()) continue;
    T = std::max(T, s.topArea);
    if (raft.stripsDominate) B = std::max(B, s.bottomArea);
  }
  for (int i = 0; i < 2; ++i) raft.strips[static_cast<size_t>(i)].topArea = T, raft.strips[static_cast<size_t>(i)].bottomArea = B;
}

// Appends two records per strip, top then bottom. A strip that does not exist still gets a record
// with a diameter and no bars, so a record's position follows from the strip's index.
void CPrgPlt::MakeBarRecords(RaftReinfRecord& record) {
  const int n = raft.VertexCount();
  // The steel laid in the mesh, by face. It is zero while the mesh strips are handled and is then
  // taken off the need of each edge strip.
  double provided[2] = {};
  for (int i = 0; i < n + 2; ++i) {
    RaftStrip& s = raft.strips[static_cast<size_t>(i)];
    const bool edge = i > 1;
    const LevelDesignRecord& rec = RecordOf(i);
    for (int f = 0; f < 2; ++f) {
      const bool edgeBars = edge || (f == 1 && raft.stripsDominate);
      int dd = edgeBars ? edgeDiameter : meshDiameter;
      const int designSpacing = edgeBars ? edgeSpacing : meshSpacing;
      const int fx = std::clamp<int>(rules.fx[edge ? 1 : 0], 10, 40);
      // The largest bar of the row's list, at most 32 mm.
      const int16_t* list = edgeBars && !raft.stripsDominate ? rules.edgeDiameters : rules.meshDiameters;
      int limit = 0;
      for (int k = 0; k < 4; ++k) limit = std::max<int>(limit, list[k]);
      // Raised to the chosen diameter if that is larger, so the growth loop below can only enlarge
      // a bar.
      limit = std::max(std::min(limit > 0 ? limit : kLargestRaftBar, kLargestRaftBar), dd);
      double& area = f == 0 ? s.topArea : s.bottomArea;
      if (!s.Exists()) {
        RaftBarRecord none{};
        none.diameter = static_cast<int16_t>(dd);
        InsertRaftBarRecord(record, record.barCount + 1, &none);
        continue;
      }
      const double need = std::max(area - provided[f], 0.0);
      // The widest spacing that supplies the need, rounded down to a multiple of 50 mm. A need of
      // 1500 mm² with 201 mm² bars takes 8 bars, 1000 / 8 = 125, hence 100. More than 20 bars per
      // metre gives 0, and so does no need at all.
      auto spacingFor = [&](int diameter) {
        if (need <= 0) return 0;
        const int bars = static_cast<int>(std::ceil(need / BarArea(diameter)));
        return 1000 / std::max(bars, 1) / 50 * 50;
      };
      int sp = spacingFor(dd);
      // The detailing rule caps the spacing; fx is in centimetres, hence the factor 10.
      if (need > 0) sp = std::min(sp, fx * 10);
      bool grew = false, short_ = false;
      if (sp < 50 && need > 0) {
        // A larger bar at the spacing 50, grown in steps of 2 mm up to the
        // largest bar of the list: past it the strip is under-designed.
        while (dd < limit && spacingFor(dd) < std::min(designSpacing, 1000)) dd = std::min(dd + 2, limit);
        grew = dd != (edgeBars ? edgeDiameter : meshDiameter);
        // Even the last diameter tried does not reach the design spacing. The record is still
        // written, at 50 mm, and the message names the strip.
        short_ = spacingFor(dd) < std::min(designSpacing, 1000);
        sp = 50;
      }
      int perMetre = sp > 0 ? 1000 / sp : 0;
      // The top of an edge strip is covered by the mesh, so its own record holds no bars and its
      // area becomes the mesh's.
      if (edge && f == 0) sp = perMetre = 0;
      RaftBarRecord bar{};
      bar.diameter = static_cast<int16_t>(dd);
      bar.spacing = static_cast<int16_t>(sp);
      bar.barsPerMetre = static_cast<int16_t>(perMetre);
      // Within what the record keeps (the design holds both at the limit).
      bar.anchorage = static_cast<int16_t>(
          std::clamp<int>(std::max(rec.anchorageDiameters, rec.minAnchorageDiameters), 0, kStoredRaftAnchorageMax));
      InsertRaftBarRecord(record, record.barCount + 1, &bar);
      // From here on the strip holds the steel laid, not the steel needed: the need of 1500 above
      // becomes 10 bars of 201 mm², or 2010.
      area = static_cast<double>(perMetre) * BarArea(dd) + provided[f];
      if (f == 0) s.topBarsPerMetre = perMetre;
      else s.bottomBarsPerMetre = perMetre;
      // Taken after strip 1, so the second mesh direction is the one credited to the edges.
      if (i == 1) provided[f] = area;
      if (grew) {
        // One message per raft for the edges and one for the mesh, however many strips needed
        // larger bars.
        bool& once = edge ? grewEdge_ : grewMesh_;
        if (!once) Message(FormatResStringII(edge ? kMsgEdgeDiameterGrown : kMsgMeshDiameterGrown, dd, raft.slabZone + 1), i);
        once = true;
      }
      if (short_) Message(FormatResStringII(kMsgUnderDesigned, raft.slabZone + 1, i + 1), i);
    }
  }
}

// Runs the whole design of one raft, whose envelopes must already be filled. The minimum areas and
// the diameters come first because the passes over the limit states read them, and bars are made
// once every state has raised the areas.
void CPrgPlt::Design(RaftReinfRecord& record) {
  int mesh[4], edge[4];
  for (int k = 0; k < 4; ++k) mesh[k] = rules.meshDiameters[k], edge[k] = rules.edgeDiameters[k];
  std::sort(mesh, mesh + 4, [](int a, int b) { return a > b; });
  std::sort(edge, edge + 4, [](int a, int b) { return a > b; });
  auto smallest = [](const int* list) {
    int s = 0;
    for (int k = 0; k < 4; ++k)
      if (list[k] > 0 && (s == 0 || list[k] < s)) s = list[k];
    return s;
  };
  // No diameter has been chosen yet, so the minimum is counted with the smallest bar listed, zero
  // entries skipped.
  MinimumAreas(smallest(mesh), smallest(edge));
  // fm is the design spacing in centimetres, passed on in millimetres.
  ChooseBarDiameters(mesh, edge, rules.fm[0] * 10, rules.fm[1] * 10);
  for (int L = 0; L < kLimitStateCount; ++L) {
    if (!(RaftCheckFlags(L) & (CheckBitStrength | CheckBitStress | CheckBitCrack))) continue;
    AllowableStressPresize(L);
    DesignLimitState(L);
    DesignShear(L);
  }
  MeshFromEdges();
  MakeBarRecords(record);
}

// ---- checks ---------------------------------------------------------------------

void CPrgPlt::CheckBending(int a, int b) {
  // Strips beyond the raft's own still get results and lower the recorded ratio, but they raise no
  // message, no counted failure and no mark. Each state sends at most one message for strength and
  // one for stress.
  const int own = raft.VertexCount() + 2;
  for (int L = std::max(a, 0); L <= b && L < kLimitStateCount; ++L) {
    const int flags = RaftCheckFlags(L);
    if (!(flags & (CheckBitStrength | CheckBitStress)) || L == LimitStateCapacityDesign) continue;
    bool reported[2] = {};
    for (int i = 0; i < raft.stripCount; ++i) {
      RaftStrip& s = raft.strips[static_cast<size_t>(i)];
      if (!s.Exists()) continue;
      RaftStripLimitState& r = s.limitStates[L];
      const LevelDesignRecord& rec = RecordOf(i);
      if (flags & CheckBitStrength) {
        const cPlateaL* part = raft.parts[s.part].get();
        const int level = part ? part->level : raft.level;
        CPrgSluRet sr;
        CPrgSluRet::Setup(sr, rec, L, RaftConcreteOf(level < LevelTable.Capacity() ? LevelTable[level].clsTrv : 0));
        RaftFieldRecord field;
        field.thickness = s.thickness;
        field.cover = s.cover;
        field.barArea[0] = RaftTrunc(s.bottomArea);
        field.barArea[1] = RaftTrunc(s.topArea);
        CPrgSluRet::CheckRaft(sr, field);
        s.positiveResistingMoment = field.resistingMoment[L][0];
        s.negativeResistingMoment = field.resistingMoment[L][1];
        // Both sides are cut to whole units of 100000 before they are compared: a resistance of
        // 1,210,000 passes against 1,290,000, since both give 12.
        const bool fails = RaftTrunc(s.positiveResistingMoment / 100000) < RaftTrunc(r.positiveMoment / 100000.0) ||
                           RaftTrunc(std::fabs(s.negativeResistingMoment) / 100000) < RaftTrunc(r.negativeMoment / 100000.0);
        if (fails && i < own && !reported[0]) {
          Message(FormatResStringIS(kMsgBending, raft.slabZone + 1, RaftLimitStateName(L)), i);
          reported[0] = true;
        }
        // The divisors are at least 1, so a strip without moment gives a large ratio instead of a
        // division by zero.
        const double ratio = std::min(s.positiveResistingMoment / std::max(std::abs(r.positiveMoment), 1),
                                      s.negativeResistingMoment / std::max(std::abs(r.negativeMoment), 1));
        RaftFail(CheckStrength, L, ratio, fails && i < own);
        if (fails && i < own) MarkRaftFailed(raft, RaftBendingUndersized);
      }
      if (flags & CheckBitStress) {
        const double d = s.thickness - s.cover, c = s.cover, n = rules.homogenisation;
        RaftCrackedStresses(s.bottomArea, s.topArea, d, c, n, r.positiveMoment, r.concreteStressPositive,
                        r.steelStressPositive);
        RaftCrackedStresses(s.topArea, s.bottomArea, d, c, n, r.negativeMoment, r.concreteStressNegative,
                        r.steelStressNegative);
        const double sc = std::max(r.concreteStressPositive, r.concreteStressNegative);
        const double ss = std::max(r.steelStressPositive, r.steelStressNegative);
        // The small allowances keep rounding in the stresses from failing a strip that sits
        // exactly at its limit.
        const bool fails = sc > rec.concreteCompression[L] + 0.0005 || ss > rec.barSteel[L] + 0.005;
        if (fails && i < own && !reported[1]) {
          Message(FormatResStringIS(kMsgBendingStress, raft.slabZone + 1, RaftLimitStateName(L)), i);
          reported[1] = true;
        }
        const double ratio = std::min(rec.concreteCompression[L] / std::max(sc, 0.01), rec.barSteel[L] / std::max(ss, 0.01));
        RaftFail(CheckStress, L, ratio, fails && i < own);
        if (fails && i < own) MarkRaftFailed(raft, RaftBendingUndersized);
      }
    }
  }
}

void CPrgPlt::CheckShear(int a, int b) {
  const int own = raft.VertexCount() + 2;
  for (int L = std::max(a, 0); L <= b && L < kLimitStateCount; ++L) {
    const int flags = RaftCheckFlags(L);
    bool reported[2] = {};
    for (int i = 2; i < raft.stripCount; ++i) {
      RaftStrip& s = raft.strips[static_cast<size_t>(i)];
      if (!s.Exists()) continue;
      RaftStripLimitState& r = s.limitStates[L];
      const int32_t d = s.thickness - s.cover;
      // Without an effective depth there is neither a resistance nor a stress to compute, and the
      // stress would divide by zero.
      if (d <= 0) continue;
      // The line reaction acts with either sign: its magnitude is checked.
      const double V = std::abs(r.shear);
      if ((flags & CheckBitStrength) && L != LimitStateCapacityDesign) {
        // The resistance counts the bottom steel as the longitudinal reinforcement, whatever the
        // sign of the moments.
        const double VRd = ShearResistance(s.bottomArea, d, L);
        r.shearResistance = VRd;
        const bool fails = V > VRd;
        if (fails && i < own && !reported[0]) {
          Message(FormatResStringIS(kMsgShear, raft.slabZone + 1, RaftLimitStateName(L)), i);
          reported[0] = true;
        }
        RaftFail(CheckStrength, L, VRd / std::max(V, 0.01), fails && i < own);
        if (fails && i < own) MarkRaftFailed(raft, RaftShearUndersized);
      }
      if (flags & CheckBitStress) {
        // The mean stress over the metre of width and the effective depth, compared with the edge
        // steel and concrete record's shear limit.
        const double tau = V / (1000.0 * d);
        r.shearStress = tau;
        const bool fails = tau > edgeRecord.shearLimit[L];
        if (fails && i < own && !reported[1]) {
          Message(FormatResStringIS(kMsgShearStress, raft.slabZone + 1, RaftLimitStateName(L)), i);
          reported[1] = true;
        }
        RaftFail(CheckStress, L, edgeRecord.shearLimit[L] / std::max(tau, 0.01), fails && i < own);
        if (fails && i < own) MarkRaftFailed(raft, RaftShearUndersized);
      }
    }
  }
}

// Compares crack widths with their limit in the first three states or, where that limit is 0,
// tests for decompression. Each kind of failure is named once per raft.
void CPrgPlt::CheckCracking() {
  const int own = raft.VertexCount() + 2;
  bool reported = false, decompressionReported = false;
  for (int i = 0; i < raft.stripCount; ++i) {
    RaftStrip& s = raft.strips[static_cast<size_t>(i)];
    if (!s.Exists()) continue;
    for (int L = 0; L <= 2 && L < LimitStateTable.Capacity(); ++L) {
      if (!LimitStateTable[L].crackCheck) continue;
      const double w = LimitStateTable[L].crackWidthLimit;
      CPrgSlfRet r;
      RaftSetupCrack(r, RecordOf(i), L, rules.homogenisation);
      if (w != 0) {
        CPrgSlfRet::RaftCrackWidths(r, RaftStripCrackRecord(s, L), L);
        const double bottom = r.result[0][0], top = r.result[0][1];
        s.crackWidthBottom[L] = bottom, s.crackWidthTop[L] = top;
        const double wmax = std::max(bottom, top);
        if (wmax > w && i < own && !reported) {
          // The message gives the excess as a percentage of the limit: 0.375 against 0.25 reports
          // 50.
          Message(FormatResStringII(kMsgCrackWidth, RaftTrunc((wmax - w) * 100 / w), raft.slabZone + 1), i);
          reported = true;
          RaftFail(CheckCrack, L, w / wmax, true);
        }
      } else {
        // Decompression required: no tension anywhere in the strip under
        // the state's moments. A raft strip carries no axial force, so the
        // decompression moment of either face is 0 and the ratio Md/Ma is 0
        // under a moment that puts the face in tension (sagging the bottom,
        // hogging the top), 2.0 under none, as for the beams. The ratios are
        // kept where the crack widths go, where the report reads them; a
        // face in tension fails the strip, and the raft is named once.
        CPrgSlfRet::ClearRaftCrackWidths(r);
        const RaftStripLimitState& m = s.limitStates[L];
        const double top = m.negativeMoment > 0 ? 0.0 : 2.0;
        const double bottom = m.positiveMoment > 0 ? 0.0 : 2.0;
        s.crackWidthTop[L] = top, s.crackWidthBottom[L] = bottom;
        const double ratio = std::min(top, bottom);
        if (ratio < 1 && i < own) {
          if (!decompressionReported) {
            Message(FormatResStringI(kMsgDecompression, raft.slabZone + 1), i);
            decompressionReported = true;
          }
          // Stored as 0.01 where the strip's ratio is 0, so a failing state keeps a ratio above
          // zero.
          RaftFail(CheckCrack, L, std::max(ratio, 0.01), true);
        }
      }
    }
  }
}

// ---- stress indices ---------------------------------------------------------------

namespace {

CheckResultRecord* RaftCheckResultOf(int zone) {
  if (zone < 0 || static_cast<size_t>(zone) >= RaftCheckResults.size()) return nullptr;
  return &RaftCheckResults[static_cast<size_t>(zone)];
}

// Held between 0 and 100, which also makes the cast to 16 bits lossless.
int16_t RaftPct(double x) { return static_cast<int16_t>(std::min(100, std::max(0, RaftTrunc(x)))); }

}  // namespace

// Inertia in cm⁴ of a solid section 100 cm wide, with h in mm; 8.3333 is 100 / 12. A thickness of
// 500 gives 125000 * 8.3333, about 1,041,662.
double RaftSectionInertia(int h) { return std::pow(h * 0.1, 3) * 8.3333; }

// The integer division drops an odd millimetre: 505 gives 25.2 cm.
double RaftHalfDepth(int h) { return (h / 2) * 0.1; }

// Bending stress of the uncracked section as a percentage of fr. For M 10,000,000, h 500 and fr
// 100 it is 1,000,000 / 1,041,662 * 25, so 24. Without a reference strength the result is 0.
int RaftStressPct(int32_t M, int h, double fr) {
  const double I = RaftSectionInertia(h);
  if (fr <= 0 || I <= 0) return 0;
  return RaftPct(std::fabs((M / 10) / I * RaftHalfDepth(h)) / fr * 100);
}

// The steel of both faces as a share of a 4 per cent ceiling, which counts as 100. Two faces of
// 2500 mm² in 500 mm are 1 per cent, hence 25.
int RaftReinforcementPct(double top, double bottom, int h) {
  if (h <= 0) return 0;
  return RaftTrunc(std::min((top + bottom) / (h * 10.0), 4.0) * 0.25 * 100);
}

double RaftReferenceStrength(const ConcreteClassRecord& concrete, int code, int factor) {
  if (code == DesignCodeAllowable96) return concrete.fca * 0.01;
  // A zero factor gives a strength of 0, which RaftStressPct answers with 0 per cent.
  return factor != 0 ? static_cast<double>(concrete.fck / factor) : 0.0;
}

// Fills the raft's percentages in two ways. Flag 0 uses the uncracked section under load
// conditions and combinations and computes the envelopes itself. Any other flag reads the areas,
// resisting moments and stresses left in the strips, so CheckBending must have run first.
void RaftStressEnvelope(cGeoPlt& raft, int flag) {
  CheckResultRecord* out = RaftCheckResultOf(raft.slabZone);
  if (!out || !raft.parts[0]) return;
  // Built only for its edge record, whose limits serve for the mesh strips as well.
  CPrgPlt design(raft, RaftDesignRules::FromProject(raft.concreteClass));
  const LevelDesignRecord& rec = design.edgeRecord;
  std::fill(std::begin(out->pushoverSloPct), std::end(out->pushoverSloPct), 0);
  std::fill(std::begin(out->pushoverSldPct), std::end(out->pushoverSldPct), 0);
  std::fill(std::begin(out->pushoverSlvPct), std::end(out->pushoverSlvPct), 0);
  std::fill(std::begin(out->pushoverSlcPct), std::end(out->pushoverSlcPct), 0);
  const int h = raft.parts[0]->thickness;
  const int own = raft.VertexCount() + 2;
  if (flag == 0) {
    std::fill(std::begin(out->loadConditionStressPct), std::end(out->loadConditionStressPct), 0);
    std::fill(std::begin(out->combinationStressPct), std::end(out->combinationStressPct), 0);
    RaftEnvelopes(raft, 0, 8);
    const ConcreteClassRecord& cc = RaftConcreteOf(raft.concreteClass);
    const int factor = LimitStateTable.Capacity() > 3 ? LimitStateTable[3].concreteCompressionFactor : 0;
    const double fr = RaftReferenceStrength(cc, ProjectParameters.designCode, factor);
    for (int i = 0; i < own && i < raft.stripCount; ++i) {
      const RaftStrip& s = raft.strips[static_cast<size_t>(i)];
      if (!s.Exists()) continue;
      for (int k = 0; k < 7 && k < kCheckLoadSlots; ++k) {
        int32_t M = 0;
        if (s.IsMesh()) {
          const auto& t = SlabElementResults[k];
          const int e = raft.parts[0]->slabElement;
          if (e >= 0 && static_cast<size_t>(e) < t.size())
            M = std::max(t[static_cast<size_t>(e)].moment[0], t[static_cast<size_t>(e)].moment[1]);
        } else {
          const auto& t = FoundationBeamResults[k];
          if (s.beamElement >= 0 && static_cast<size_t>(s.beamElement) < t.size())
            M = t[static_cast<size_t>(s.beamElement)].edgeMoment[s.kind == 0 ? 1 : 0];
        }
        const int16_t v = static_cast<int16_t>(RaftStressPct(M, h, fr));
        // The largest value over the strips is kept for each load condition.
        out->loadConditionStressPct[k] = std::max(out->loadConditionStressPct[k], v);
      }
      for (int L = 0; L < kCheckLimitStates; ++L) {
        if (!(RaftCheckFlags(L) & (CheckBitStrength | CheckBitStress))) continue;
        const int32_t M = std::max(s.limitStates[L].negativeMoment, s.limitStates[L].positiveMoment);
        // The factor 100 turns the limit from per mm² into per cm², matching the section values in
        // centimetres.
        out->combinationStressPct[L] = std::max(
            out->combinationStressPct[L], static_cast<int16_t>(RaftStressPct(M, h, rec.concreteCompression[L] * 100)));
      }
    }
    return;
  }
  for (int i = 0; i < own && i < raft.stripCount; ++i) {
    const RaftStrip& s = raft.strips[static_cast<size_t>(i)];
    if (!s.Exists()) continue;
    // This value and the check percentages below are raised here, not cleared, unlike the arrays
    // reset above.
    out->reinforcementPct = std::max<int16_t>(out->reinforcementPct,
                                              static_cast<int16_t>(RaftReinforcementPct(s.topArea, s.bottomArea, h)));
    for (int L = 0; L < kCheckLimitStates; ++L) {
      const int flags = RaftCheckFlags(L);
      const RaftStripLimitState& r = s.limitStates[L];
      if (flags & CheckBitStrength) {
        double v = 0;
        if (s.negativeResistingMoment != 0) v = std::max(v, r.negativeMoment * 100.0 / s.negativeResistingMoment);
        if (s.positiveResistingMoment != 0) v = std::max(v, r.positiveMoment * 100.0 / s.positiveResistingMoment);
        out->concreteCheckPct[L] = std::max(out->concreteCheckPct[L], RaftPct(v));
        // A resisting moment does not separate the two materials, so the strength check gives both
        // the same percentage.
        out->steelCheckPct[L] = out->concreteCheckPct[L];
      }
      if (flags & CheckBitStress) {
        // The stress check has a limit for each material, so concrete and steel are raised
        // separately here, and a missing limit leaves its value alone.
        if (rec.concreteCompression[L] > 0)
          out->concreteCheckPct[L] = std::max(
              out->concreteCheckPct[L],
              RaftPct(std::max(r.concreteStressPositive, r.concreteStressNegative) * 100 / rec.concreteCompression[L]));
        if (rec.barSteel[L] > 0)
          out->steelCheckPct[L] = std::max(
              out->steelCheckPct[L], RaftPct(std::max(r.steelStressPositive, r.steelStressNegative) * 100 / rec.barSteel[L]));
      }
    }
  }
}

void CheckRaftReinforcement(cGeoPlt& raft) {
  // MarkRaftFailed only adds bits, so the marks of an earlier check have to be cleared first.
  raft.checkFlags = 0;
  raft.LoadBarAreas();
  // Areas and envelopes must both be in the strips before the checks, which read nothing else of
  // the loads. RaftStressEnvelope comes last because it reads what the checks leave behind.
  RaftEnvelopes(raft, 0, 8);
  CPrgPlt design(raft, RaftDesignRules::FromProject(raft.concreteClass));
  design.CheckBending(0, 8);
  design.CheckShear(0, 8);
  if (ProjectParameters.designCode != DesignCodeAllowable96) design.CheckCracking();
  raft.checkDone = 1;
  RaftStressEnvelope(raft, 1);
}

// Runs the check on first demand. CheckRaftReinforcement sets checkDone, so later calls return at
// once until the flag is cleared.
void cGeoPlt::EnsureChecked() {
  if (valid && !checkDone && ProjectStateFlags.flag[FlagElastic]) CheckRaftReinforcement(*this);
}

// ---- drivers ------------------------------------------------------------------------

namespace {
// Owns the one geometry object; RaftGeometry is a plain pointer to the same object.
std::unique_ptr<cGeoPlt> g_raft;
}

cGeoPlt& CurrentRaftGeometry() {
  // Created on first use and then reused, so the reference shows whichever zone was built last and
  // ends with DeleteCurrentRaftGeometry.
  if (!g_raft) {
    g_raft = std::make_unique<cGeoPlt>();
    RaftGeometry = g_raft.get();
  }
  return *g_raft;
}

void DeleteCurrentRaftGeometry() {
  g_raft.reset();
  // Cleared together with the owner, so the plain pointer does not outlive the object.
  RaftGeometry = nullptr;
}

// Works in three passes over the zones: design, matching of stitching bars between neighbours, and
// layout. Matching needs the records of both rafts, and the layout needs the matched bars, so the
// passes cannot be merged.
void DesignAllRafts() {
  if (RaftReinfTable.Count() < Dimensions.ns && !AllocRaftReinf()) return;
  cGeoPlt& raft = CurrentRaftGeometry();
  const uint8_t designed = ProjectStateFlags.flag[FlagRaftsDesigned];
  ProjectStateFlags.flag[FlagRaftsDesigned] = 0;  // every zone is built afresh
  for (int z = 0; z < Dimensions.ns && z < RaftReinfTable.Count(); ++z) {
    RaftReinfRecord& record = RaftReinfTable[z];
    if (!raft.BuildRaft(z)) continue;
    RaftEnvelopes(raft, 0, 8);
    // MakeBarRecords appends at the end of the record, so the old bars must be gone before the
    // design.
    ClearRaftReinf(record);
    CPrgPlt design(raft, RaftDesignRules::FromProject(raft.concreteClass));
    design.Design(record);
    ProgressStep(1);
  }
  if (ProjectParameters.raftSymmetryUnderBeams) {
    // Across a shared beam both rafts take the stitching bars with more steel.
    for (int z = 0; z < Dimensions.ns && z < RaftReinfTable.Count(); ++z) {
      if (!raft.BuildRaft(z)) continue;
      const int n = raft.VertexCount();
      RaftReinfRecord& own = RaftReinfTable[z];
      for (int k = 0; k < n; ++k) {
        const int o = raft.neighbourZone[k];
        if (o < 0 || o >= RaftReinfTable.Count()) continue;
        RaftReinfRecord& other = RaftReinfTable[o];
        // The same shared edge has its own index in each raft: k here and neighbourEdge[k] in the
        // neighbour.
        const int oi = RaftStitchRecord(k, 1), ni = RaftStitchRecord(raft.neighbourEdge[k], 1);
        // A neighbour without bars, or with too few records to hold this one, is left unmatched.
        if (oi >= own.barCount || ni >= other.barCount || !RaftBars(own) || !RaftBars(other)) continue;
        MatchStitchingBars(RaftBars(own)[oi], RaftBars(other)[ni]);
      }
    }
  }
  // The layout writes the stitching bars' rounded lengths into the records.
  for (int z = 0; z < Dimensions.ns && z < RaftReinfTable.Count(); ++z)
    if (raft.BuildRaft(z)) raft.LayoutBars();
  // Gives back the value saved at the start. A return added between the two places would leave the
  // flag at 0.
  ProjectStateFlags.flag[FlagRaftsDesigned] = designed;
}

void CheckAllRafts(RaftCheckObserver* observer) {
  cGeoPlt& raft = CurrentRaftGeometry();
  const uint8_t designed = ProjectStateFlags.flag[FlagRaftsDesigned];
  ProjectStateFlags.flag[FlagRaftsDesigned] = 0;
  for (int z = 0; z < Dimensions.ns && z < RaftReinfTable.Count(); ++z) {
    // A zone without bar records has nothing to check and is passed over before its geometry is
    // built.
    if (RaftReinfTable[z].barCount <= 0 || !raft.BuildRaft(z)) continue;
    CheckRaftReinforcement(raft);
    // The observer sees the shared geometry, which the next zone overwrites, so it must copy what
    // it wants to keep.
    if (observer) observer->RaftChecked(raft);
    ProgressStep(1);
  }
  ProjectStateFlags.flag[FlagRaftsDesigned] = designed;
}

void CheckAllRafts() { CheckAllRafts(nullptr); }

