/*
 * Sizes the steel of the current footing, the one GeoPln holds, and compares its resistances,
 * stresses and soil pressures with their limits. Data passes through GeoPln: the envelopes leave
 * face moments and shears there, MinimumSteel sets the floors, ChooseBarDiameters picks two
 * diameters from moments and floors, DesignLimitState reworks the areas one limit state at a time
 * and MakeBarRecords turns them into bar groups. The checks read the same sides and add messages,
 * failure counts and smallest ratios. Direction d owns sides 2d and 2d + 1, and the design gives
 * both the same steel.
 */
#include "design/footings/footing_design.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "design/footings/footing.h"
#include "design/footings/footing_envelopes.h"
#include "design/sections/slu_rect.h"
#include "model/fields.h"
#include "model/messages.h"
#include "model/records/concrete.h"
#include "model/records/footing_type.h"
#include "model/records/limit_state.h"
#include "model/records/project.h"
#include "model/reinforcement/footing_bar_table.h"
#include "model/reinforcement/reinf_tables.h"
#include "model/reinforcement/stored_bar_limits.h"
#include "platform/strings.h"

namespace {

enum {
  kMsgSoilExceeded = 10132,
  kMsgSteelRatio = 10146,
  kMsgStressBending = 10193,
  kMsgStressShear = 10194,
  kMsgStressPunching = 10195,
  kMsgStrengthBending = 10196,
  kMsgStrengthShear = 10197,
  kMsgStrengthPunching = 10198,
  // Base of a run of ids: Report adds the limit state index, so index 3 reads message 10343.
  kMsgLimitStateName = 10340,
  kMsgGroupBeyondTheRecord = 29663,
};

cGeoPln& Footing() { return *GeoPln; }

// The column line is 0-based in the record and 1-based in messages.
int Number() { return GeoPln->columnLine + 1; }

void Report(int id, int limitState) {
  AddCheckMessage(FormatResStringIS(id, Number(), FormatResString(kMsgLimitStateName + limitState)),
                  MessageObjectFooting, static_cast<int16_t>(Number()), -1);
}

// A design value into the integers, held within them (0 for no number: a
// concrete of no strength can give one).
int Truncated(double v) { return v == v ? static_cast<int>(std::clamp(v, -2147483647.0, 2147483647.0)) : 0; }

// Types are numbered from 1 and 0 stands for none, so type 3 is table entry 2. A number outside
// the table gives null, which callers must test.
const FootingTypeRecord* CurrentType() {
  const int t = GeoPln ? GeoPln->footingType : 0;
  if (t < 1 || t > FootingTypeTable.Capacity()) return nullptr;
  return &FootingTypeTable[t - 1];
}

// The cracked section of a footing direction: neutral axis and moment of
// inertia (homogenised) for the bottom area As at depth dd and the top area
// As' at a0.
struct Cracked {
  double x = 0, I = 0;
};
Cracked CrackedSection(double b, double As, double Asc, double a0, double dd, double n) {
  Cracked c;
  if (b <= 0) return c;
  const double o = n * (As + Asc) / b;
  c.x = std::sqrt(o * o + 2 * n * (Asc * a0 + As * dd) / b) - o;
  c.I = n * As * dd * dd + n * Asc * a0 * a0 - c.x * c.x * b * (o + 2 * c.x / 3);
  return c;
}

// The distance of a bar's axis from the face it lies on: the cover to the
// bar plus half its diameter.
double BarAxis(const cGeoPln& g, int diameter) { return g.cover + 0.5 * std::max(diameter, 0); }

// The bar diameter whose axis gives the lever of a direction: the largest
// bar laid in it, or, before the bars are laid (the design), the larger of
// the two diameters chosen for them.
int LeverDiameter(const cGeoPln& g, int direction, bool laidBars) {
  // The first side of the pair speaks for the direction; a diameter of 0 means no bar is laid and
  // falls through to the chosen ones.
  const int laid = g.sides[2 * direction].maxBarDiameter;
  if (laidBars && laid > 0) return laid;
  return std::max(g.openBarDiameter, g.closedBarDiameter);
}

}  // namespace

double FootingShearResistance(double b, double d, double tensionArea, double fck, double fctd) {
  // Written as negated comparisons so that a NaN is turned away too; d falls to 0 or below when
  // the bar axis lies outside the height.
  if (!(b > 0) || !(d > 0)) return 0;
  const double rho = std::min(std::max(tensionArea, 0.0) / (b * d), 0.02);
  if (ProjectParameters.designCode != DesignCode2008) {
    // DM 1996 4.2.2.2: V_Rd1 = 0.25 fctd r (1 + 50 rho) b d, r = 1.6 - d (m), not below 1.
    const double r = std::max(1.6 - 0.001 * d, 1.0);
    // Codes other than DM 2008 take this branch. The size factor r is 1.1 at d = 500 and stays at
    // 1 from d = 600 on.
    return 0.25 * std::max(fctd, 0.0) * r * (1 + 50 * rho) * b * d;
  }
  // DM 2008 4.1.2.1.3.1 without axial force, fck in N/mm2, the result in kg.
  const double k = std::min(1 + std::sqrt(200 / d), 2.0);
  const double f = std::max(fck, 0.0);
  const double vmin = 0.035 * std::pow(k, 1.5) * std::sqrt(f);
  // The floor vmin governs lightly reinforced sections. With b = 1000, d = 500, 1000 mm2 and fck =
  // 25, rho is 0.002, the first term about 0.335 and vmin about 0.365 N/mm2, which gives about
  // 18600 kg.
  const double v = std::max(0.18 * k * std::cbrt(100 * rho * f) / 1.5, vmin);
  // The factor 0.102 turns newtons into kg.
  return v * b * d * 0.102;
}

namespace {

// The footing record of the section routines: both directions with their
// present bars, their bar axes at the cover plus half a diameter, and the
// face moments of `limitState`.
FootingRecord SectionRecord(int limitState, bool laidBars) {
  const cGeoPln& g = Footing();
  FootingRecord r;
  r.cover = g.cover;
  for (int d = 0; d < 2; ++d) {
    const FootingSideRecord& s = g.sides[2 * d];
    FootingDirection& dir = r.direction[d];
    dir.width = s.width;
    dir.height = s.height;
    dir.bottomAxis = dir.topAxis = BarAxis(g, LeverDiameter(g, d, laidBars));
    // Side 2d supplies the steel for both ends of the direction, which holds as long as the pair
    // has equal areas, as SetDirection writes them. The two face moments below stay separate.
    dir.bottomArea[0] = dir.bottomArea[1] = s.bottomSteelArea;
    dir.topArea[0] = dir.topArea[1] = s.topSteelArea;
    r.designMoment[limitState][d][0] = g.limitStates[limitState].faceMoment[2 * d];
    r.designMoment[limitState][d][1] = g.limitStates[limitState].faceMoment[2 * d + 1];
  }
  return r;
}

// Writes both sides of the pair, which keeps them equal for the code that reads just one. It
// dereferences GeoPln, so the caller must have tested it for null.
void SetDirection(int d, int bottom, int top) {
  for (int s = 2 * d; s < 2 * d + 2; ++s) {
    Footing().sides[s].bottomSteelArea = bottom;
    Footing().sides[s].topSteelArea = top;
  }
}

int Clamped(int v, const SpecRange& r) { return std::clamp<int>(v, r.lo, r.hi); }

}  // namespace

DetailingSpecRecord FootingDetailing() {
  // Works on a copy, so the table keeps its own values. With an empty table the zeros are brought
  // into the ranges by the clamps below.
  DetailingSpecRecord d{};
  if (ColumnSpecTable.detailing.Capacity() > 0) d = ColumnSpecTable.detailing[0];
  d.column.fx = static_cast<int16_t>(Clamped(d.column.fx, kColumnDetailingRanges[0]));
  d.column.fm = static_cast<int16_t>(Clamped(d.column.fm, kColumnDetailingRanges[1]));
  d.column.sx = static_cast<int16_t>(Clamped(d.column.sx, kColumnDetailingRanges[2]));
  return d;
}

CPrgPln::CPrgPln() {
  // Without level data there is no column steel or concrete to read, and the fill is skipped.
  if (!HasLevelData()) return;
  FillLevelDesignData(0, ColumnBarSteel(0), ColumnConcrete(0), ColumnBarSteel(0));
}

void CPrgPln::MinimumSteel(const DetailingSpecRecord& spec, int smallestDiameter) {
  if (!GeoPln) return;
  cGeoPln& g = Footing();
  // Spacing in cm becomes mm, and the floor of 1 cm keeps the division below from meeting a zero.
  const int s = std::max<int>(spec.column.fx, 1) * 10;
  for (int d = 0; d < 2; ++d) {
    const FootingSideRecord& r = g.sides[2 * d];
    // Gaps rounded up plus one bar. A width of 1000 with cover 50 and s = 200 leaves 900, so 899 /
    // 200 + 2 = 6 bars; a clear 800 gives 5.
    const int n = (r.width - 2 * g.cover - 1) / s + 2;
    // The percentage is held in hundredths of a percent: 15 on a 1000 by 500 section gives 750
    // mm2.
    const int A1 = Truncated(ProjectParameters.beamMinSteel * 0.0001 * r.width * r.height);
    // At least two bars are counted, and the product is formed in 64 bits before it is cut to the
    // integer range.
    const int A2 = SaturateToInt(static_cast<int64_t>(BarArea(smallestDiameter)) * std::max(n, 2));
    const int A = std::max(A1, A2);
    for (int k = 2 * d; k < 2 * d + 2; ++k) g.sides[k].minSteelArea = A;
    // This overwrites steel from an earlier design, so it must run before the limit states are
    // designed. The same value stays in minSteelArea as the floor for later steps.
    SetDirection(d, A, A);
  }
}

// For each limit state with a strength or stress check it estimates the steel of both directions,
// turns it into the area one bar would carry at the given spacing and combines the two as a sum of
// squares. The worst state decides the diameters. MinimumSteel has to run first, since
// minSteelArea is the lower bound of the estimate.
void CPrgPln::ChooseBarDiameters(const LevelDesignRecord& record, const int sorted[4], int spacing) {
  if (!GeoPln) return;
  const cGeoPln& g = Footing();
  double largest = 0;
  for (int i = 0; i < kLimitStateCount; ++i) {
    if (!(LimitStateTable[i].checkFlags & (CheckBitStrength | CheckBitStress))) continue;
    double sum = 0;
    for (int d = 0; d < 2; ++d) {
      const FootingSideRecord& r = g.sides[2 * d];
      const double M = std::max(g.limitStates[i].faceMoment[2 * d], g.limitStates[i].faceMoment[2 * d + 1]);
      // Moment carried per mm2 of steel, with a lever of 0.9 of the depth below the cover. When it
      // is not positive the minimum steel is used instead of a division.
      const double arm = 0.9 * (r.height - g.cover) * record.barSteel[i];
      const double A = std::max(arm > 0 ? M / arm : 0.0, static_cast<double>(r.minSteelArea));
      const double a = r.width > 0 ? A * spacing / r.width : 0.0;
      sum += a * a;
    }
    largest = std::max(largest, sum);
  }
  // Root mean square of the two directions: bar areas of 300 and 400 mm2 give about 354, hence a
  // diameter of 21 after truncation.
  const double a = std::sqrt(largest * 0.5);
  const int equivalent = Truncated(2 * std::sqrt(a / M_PI));
  int k = 0;
  while (k < 4 && sorted[k] >= equivalent) ++k;
  // The list descends, so k stops at the first diameter below the equivalent one. From 24, 20, 16,
  // 12 and an equivalent of 18, the closed bars get 16 and the open ones 20. If no entry is
  // smaller, k is held at the last; if the first is already smaller, both take the first.
  k = std::min(k, 3);
  closedBarDiameter = sorted[k];
  openBarDiameter = sorted[std::max(k - 1, 0)];
  closedBarArea = BarArea(closedBarDiameter);
  openBarArea = BarArea(openBarDiameter);
  // DesignLimitState uses this distance for the top and the bottom steel alike: a closed bar of 16
  // under a cover of 40 gives 48 mm.
  barAxisDistance = closedBarDiameter / 2 + g.cover;
}

// The strength design writes its areas first, then the stress iteration starts from them, and at
// the end the pair is levelled to its larger values. Both steps read the diameters or axis
// distance chosen before, so ChooseBarDiameters must have run and its diameters must be in GeoPln.
void CPrgPln::DesignLimitState(const LevelDesignRecord& R, int L) {
  if (!GeoPln || L < 0 || L >= kLimitStateCount) return;
  cGeoPln& g = Footing();
  const int flags = LimitStateTable[L].checkFlags;
  if (flags & CheckBitStrength) {
    CPrgSluRet r;
    CPrgSluRet::Setup(r, R, L, ColumnConcrete(0));
    // Built once before the loop, so both directions start from the steel present on entry.
    const FootingRecord f = SectionRecord(L, false);
    for (int d = 0; d < 2; ++d) {
      CPrgSluRet::DesignFooting(r, f, d);
      SetDirection(d, Truncated(r.area[0]), Truncated(r.area[1]));
    }
  }
  if (flags & (CheckBitStress | CheckBitCrack)) {
    const double sc = R.concreteCompression[L], ss = R.barSteel[L];
    // Both limits are divisors below, so a limit state without positive ones skips the iteration.
    for (int d = 0; d < 2 && sc > 0 && ss > 0; ++d) {
      FootingSideRecord& r = g.sides[2 * d];
      const double M = std::max(g.limitStates[L].faceMoment[2 * d], g.limitStates[L].faceMoment[2 * d + 1]);
      const double a0 = barAxisDistance, dd = r.height - a0, n = ProjectParameters.homogenisation;
      // Fixed-point iteration: each area is scaled by the ratio of its stress to the limit. Steel
      // of 1000 mm2 stressed to 24 against 20 has es = 0.2 and becomes 1200. The section changes
      // with the areas, so the step repeats, 25 times at most.
      for (int pass = 0; pass < 25; ++pass) {
        const double As = r.bottomSteelArea, Asc = r.topSteelArea;
        const Cracked c = CrackedSection(r.width, As, Asc, a0, dd, n);
        if (!(c.I > 0)) break;
        double ec = (c.x * M / c.I - sc) / sc;
        int top = Truncated((ec + 1) * Asc);
        if (top < r.minSteelArea) {
          top = r.minSteelArea;
          // An area held at its floor can't shrink further, so its error is dropped; otherwise the
          // convergence test would never pass.
          ec = 0;
        }
        double es = (n * M * (dd - c.x) / c.I - ss) / ss;
        int bottom = Truncated((es + 1) * As);
        if (bottom < r.minSteelArea) {
          bottom = r.minSteelArea;
          es = 0;
        }
        r.topSteelArea = top;
        r.bottomSteelArea = bottom;
        // Converged when the two relative errors together are within 0.2 percent.
        if (std::fabs(es) + std::fabs(ec) <= 0.002) break;
      }
      // The iteration works on side 2d and may shrink it below what earlier states required. Side
      // 2d + 1 still has that earlier steel, so taking the larger here, and again when the pair is
      // levelled, keeps it.
      FootingSideRecord& o = g.sides[2 * d + 1];
      o.bottomSteelArea = std::max(o.bottomSteelArea, r.bottomSteelArea);
      o.topSteelArea = std::max(o.topSteelArea, r.topSteelArea);
    }
  }
  if (flags & (CheckBitStrength | CheckBitStress | CheckBitCrack)) {
    for (int d = 0; d < 2; ++d) {
      const FootingSideRecord& a = g.sides[2 * d];
      const FootingSideRecord& b = g.sides[2 * d + 1];
      const int bottom = std::max(a.bottomSteelArea, b.bottomSteelArea);
      const int top = std::max(a.topSteelArea, b.topSteelArea);
      SetDirection(d, bottom, top);
      const double section = static_cast<double>(a.width) * a.height;
      // Either area may stand at the integer limit: the sum in doubles.
      const int ratio = section > 0 ? Truncated((static_cast<double>(bottom) + top) * 10000.0 / section) : 0;
      // The ratio is in hundredths of a percent and the message rounds it up to a whole percent:
      // 401 is shown as 5, 400 as 4. The areas are kept as they are.
      if (ratio > ProjectParameters.beamMaxSteel)
        AddCheckMessage(FormatResStringIII(kMsgSteelRatio, (ratio - 1) / 100 + 1, d + 1, Number()),
                        MessageObjectFooting, static_cast<int16_t>(Number()), -1);
    }
  }
  // Clears bits 0 and 1 and leaves bit 2, the mark of an unbalanced load. BarsWithinTheRecord sets
  // bit 0, so the bar groups must be made after the last limit state.
  g.flags = static_cast<uint8_t>(g.flags & ~3);
}

namespace {

// A group needing `bars` keeps what a project file keeps; one that needs
// more is said, naming the footing, the direction and the bars, and marks
// the footing under-sized in bending.
int BarsWithinTheRecord(int64_t bars, int direction, bool closed) {
  if (bars <= kStoredFootingBarsMax) return static_cast<int>(bars);
  cGeoPln& g = Footing();
  g.flags = static_cast<uint8_t>(g.flags | 1);
  const std::string name = direction == 0 ? "principale" : "secondaria", kind = closed ? "chiusi" : "aperti";
  const FormatArg args[] = {FormatArg(static_cast<int32_t>(Number())), FormatArg(name),
                            FormatArg(static_cast<int32_t>(kStoredFootingBarsMax)), FormatArg(kind)};
  AddCheckMessage(FormatTextArgs(LoadResString(kMsgGroupBeyondTheRecord), args, 4), MessageObjectFooting,
                  static_cast<int16_t>(Number()), -1);
  return kStoredFootingBarsMax;
}

}  // namespace

// Closed bars are counted first, from the spacing and the top steel, and also serve the bottom;
// open bars cover what bottom steel remains. On false, groups already appended stay in the record.
bool CPrgPln::MakeBarRecords(FootingReinfRecord& record) {
  if (!GeoPln) return false;
  cGeoPln& g = Footing();
  const int s = FootingDetailing().column.sx * 10;
  // The floor of 1 mm2 guards the divisions when a diameter has no area.
  const int closedArea = std::max(BarArea(g.closedBarDiameter), 1);
  const int openArea = std::max(BarArea(g.openBarDiameter), 1);
  for (int d = 0; d < 2; ++d) {
    const FootingSideRecord& a = g.sides[2 * d];
    const FootingSideRecord& b = g.sides[2 * d + 1];
    const int top = std::max(a.topSteelArea, b.topSteelArea);
    const int bottom = std::max(a.bottomSteelArea, b.bottomSteelArea);
    SetDirection(d, bottom, top);
    // The counts in 64 bits: an area at the integer limit over a bar of
    // 1 mm2 passes them. The open bars lay what the closed ones cut to the
    // record's limit leave of the bottom steel.
    const int nc = BarsWithinTheRecord(std::max<int64_t>(a.width / s, top / closedArea) + 1, d, true);
    // Closed groups carry the odd kind 2d + 1 and open ones the even kind 2d, so the kind also
    // tells the direction.
    if (!InsertFootingBar(record, record.barCount + 1, 2 * d + 1, nc, g.closedBarDiameter)) return false;
    // Width 1000 at 200 mm, top 900 and closed bars of 201 mm2 give max(5, 4) + 1 = 6 bars, or
    // 1206 mm2. A bottom need of 2000 leaves 794, and open bars of 314 mm2 then number 2 + 1 = 3.
    const int64_t rest = bottom - static_cast<int64_t>(nc) * closedArea;
    if (rest <= 0) continue;
    const int no = BarsWithinTheRecord(rest / openArea + 1, d, false);
    if (!InsertFootingBar(record, record.barCount + 1, 2 * d, no, g.openBarDiameter)) return false;
  }
  return true;
}

void CPrgPln::CheckBending(int first, int last) {
  if (!GeoPln) return;
  cGeoPln& g = Footing();
  // Bit 2 means the envelopes found a load the footing can't balance and zeroed the face values of
  // that case, so comparing them with resistances would tell nothing.
  if (g.flags & 4) return;
  const LevelDesignRecord& R = LevelDesignData(0);
  const double n = ProjectParameters.homogenisation;
  for (int L = std::max(first, 0); L <= std::min(last, kLimitStateCount - 1); ++L) {
    const int flags = LimitStateTable[L].checkFlags;
    FootingLimitStateRecord& ls = g.limitStates[L];
    if (flags & CheckBitStrength) {
      CPrgSluRet r;
      CPrgSluRet::Setup(r, R, L, ColumnConcrete(0));
      FootingRecord f = SectionRecord(L, true);
      CPrgSluRet::CheckFooting(r, f);
      // One resistance serves both sides of a direction. The field is overwritten at each strength
      // limit state and ends with the last one's value.
      for (int j = 0; j < 4; ++j) g.sides[j].resistingMoment = f.direction[j / 2].resistingMoment[0];
      double ratio = 1000.0;
      bool failed = false;
      for (int j = 0; j < 4; ++j) {
        const double M = ls.faceMoment[j], MR = g.sides[j].resistingMoment;
        // The small margin keeps rounding from turning an exact match into a failure.
        if (MR + 0.0005 < M) failed = true;
        // A zero moment sets no ratio; with none at all the starting value of 1000 stands.
        if (std::fabs(M) > 0) ratio = std::min(ratio, MR / std::fabs(M));
      }
      // Up to four failing sides still make one count and one message per limit state.
      if (failed) {
        CountCheckFailure(CheckStrength, L);
        Report(kMsgStrengthBending, L);
        g.checkFlags = static_cast<uint8_t>(g.checkFlags | FootingBendingUndersized);
      }
      LowerCheckRatio(CheckStrength, L, ratio);
    }
    if (flags & CheckBitStress) {
      const double sc = R.concreteCompression[L], ss = R.barSteel[L];
      double ratio = 1000.0;
      bool failed = false;
      for (int j = 0; j < 4; ++j) {
        const FootingSideRecord& s = g.sides[j];
        // Here each side is taken with its own laid diameter and areas, unlike the design, which
        // uses one axis distance for all.
        const double a0 = BarAxis(g, s.maxBarDiameter), dd = s.height - a0;
        const Cracked c = CrackedSection(s.width, s.bottomSteelArea, s.topSteelArea, a0, dd, n);
        const double M = ls.faceMoment[j];
        const double sigmaC = c.I > 0 ? c.x * M / c.I : 0.0;
        const double sigmaS = c.I > 0 ? n * M * (dd - c.x) / c.I : 0.0;
        ls.concreteStress[j] = sigmaC;
        ls.steelStress[j] = sigmaS;
        ls.shearStress[j] = dd > 0 && s.width > 0 ? ls.faceShear[j] / (0.9 * dd * s.width) : 0.0;
        if (sigmaC > sc + 0.0005 || sigmaS > ss + 0.0005) failed = true;
        // The floor of 0.01 avoids dividing by a zero or negative stress, so an unstressed side
        // yields a large ratio.
        ratio = std::min({ratio, sc / std::max(sigmaC, 0.01), ss / std::max(sigmaS, 0.01)});
      }
      if (failed) {
        CountCheckFailure(CheckStress, L);
        Report(kMsgStressBending, L);
        g.checkFlags = static_cast<uint8_t>(g.checkFlags | FootingBendingUndersized);
      }
      LowerCheckRatio(CheckStress, L, ratio);
    }
  }
}

void CPrgPln::CheckShearAndPunching(int first, int last) {
  if (!GeoPln) return;
  cGeoPln& g = Footing();
  const FootingTypeRecord* type = CurrentType();
  const LevelDesignRecord& R = LevelDesignData(0);
  // FootingShearResistance wants N/mm2: a stored 25500 becomes 25.
  const double fck = ColumnConcrete(0).fck / 1020.0;
  for (int L = std::max(first, 0); L <= std::min(last, kLimitStateCount - 1); ++L) {
    const int flags = LimitStateTable[L].checkFlags;
    FootingLimitStateRecord& ls = g.limitStates[L];
    const double fctd = R.concreteTension[L];
    double stressRatio = 1000.0, strengthRatio = 1000.0;
    bool stressFailed = false, strengthFailed = false;
    for (int j = 0; j < 4; ++j) {
      FootingSideRecord& s = g.sides[j];
      // The effective depth to the axis of the bottom bars, in tension under
      // the soil's push; the lever of the stresses is 0.9 of it.
      const double b = s.width, d = s.height - BarAxis(g, s.maxBarDiameter), z = 0.9 * d;
      const double V = ls.faceShear[j];
      if (flags & CheckBitStrength) {
        // Bottom steel is the tension steel here, and the resistance is cut to whole kg before it
        // is compared.
        s.shearResistance = Truncated(FootingShearResistance(b, d, s.bottomSteelArea, fck, fctd));
        if (s.shearResistance + 0.0005 < V) strengthFailed = true;
        strengthRatio = std::min(strengthRatio, s.shearResistance / std::max(std::fabs(V), 0.01));
      }
      if (flags & CheckBitStress) {
        const double tau = z > 0 && b > 0 ? V / (z * b) : 0.0;
        ls.shearStress[j] = tau;
        if (tau > R.shearBase[L] + 0.0005) stressFailed = true;
        stressRatio = std::min(stressRatio, R.shearBase[L] / std::max(std::fabs(tau), 0.01));
      }
    }
    int Nmax = 0;
    // Starting from 0, the largest of the four axial forces can't come out negative.
    for (int j = 0; j < 4; ++j) Nmax = std::max(Nmax, ls.axialForce[j]);
    if (flags & (CheckBitStrength | CheckBitStress)) {
      const double p = type && type->area > 0 ? Nmax / type->area : 0.0;
      // The allowable-stress state takes the base shear stress, the others half the design tensile
      // strength.
      const double f = L == LimitStateAllowable ? R.shearBase[LimitStateAllowable] : 0.5 * fctd;
      // The factor 10 brings the perimeter from cm to mm: height 500, perimeter 400 and f = 0.05
      // give about 100000 kg.
      ls.punchingResistance = Truncated(static_cast<double>(g.height) * g.punchingPerimeter * 10 * f);
      // The soil under the punching area carries its share directly. With 100000 kg on 40000 cm2
      // the pressure is 2.5, and a punching area of 10000 cm2 leaves 75000 kg.
      ls.punchingForce = Truncated(Nmax - g.punchingArea * p);
    } else {
      // Zeros on both sides make the comparison below pass for states without these checks.
      ls.punchingResistance = ls.punchingForce = 0;
    }
    // A shear or punching failure marks the footing under-sized in shear.
    const auto shearFailed = [&g] { g.checkFlags = static_cast<uint8_t>(g.checkFlags | FootingShearUndersized); };
    if (stressFailed) {
      CountCheckFailure(CheckStress, L);
      Report(kMsgStressShear, L);
      shearFailed();
    }
    if (flags & CheckBitStress) LowerCheckRatio(CheckStress, L, stressRatio);
    if (strengthFailed) {
      CountCheckFailure(CheckStrength, L);
      Report(kMsgStrengthShear, L);
      shearFailed();
    }
    if (flags & CheckBitStrength) LowerCheckRatio(CheckStrength, L, strengthRatio);
    const double force = std::fabs(static_cast<double>(ls.punchingForce));
    if (force > ls.punchingResistance + 0.0005) {
      if (flags & CheckBitStrength) {
        CountCheckFailure(CheckStrength, L);
        Report(kMsgStrengthPunching, L);
        shearFailed();
      }
      if (flags & CheckBitStress) {
        CountCheckFailure(CheckStress, L);
        Report(kMsgStressPunching, L);
        shearFailed();
      }
      // A ratio is recorded just when punching fails, and a resistance of 0 gives none.
      if (ls.punchingResistance > 0) {
        LowerCheckRatio(CheckStrength, L, ls.punchingResistance / force);
        LowerCheckRatio(CheckStress, L, ls.punchingResistance / force);
      }
    }
  }
}

void CPrgPln::CheckSoilPressure() {
  if (!GeoPln) return;
  const cGeoPln& g = Footing();
  const FootingTypeRecord* type = CurrentType();
  if (!type) return;
  const int code = ProjectParameters.designCode;
  // The project's code selects the range: the allowable state alone, the states up to capacity
  // design, or those up to the allowable one.
  const int first = code == DesignCodeAllowable96 ? LimitStateAllowable : 0;
  const int last = code == DesignCode2008 ? LimitStateCapacityDesign : LimitStateAllowable;
  for (int L = first; L <= last; ++L) {
    if (!LimitStateTable[L].soilPressureCheck) continue;
    const double pa = type->td * 0.1 / FootingSoilDivisor(L);
    int worst = 0;
    for (const FootingSideRecord& s : g.sides)
      worst = std::max({worst, s.maxSoilPressure[L], s.minSoilPressure[L]});
    // Pressures are stored in hundredths of kg/cm2, so 250 reads as 2.5.
    const double p = worst * 0.01;
    if (p > pa) {
      AddCheckMessage(FormatResStringDIS(kMsgSoilExceeded, p - pa, Number(), FormatResString(kMsgLimitStateName + L)),
                      MessageObjectFooting, static_cast<int16_t>(Number()), -1);
      // The scope operator picks the global check kind; inside this class the plain name means the
      // method itself.
      CountCheckFailure(::CheckSoilPressure, L);
    }
    // A footing with no pressure leaves the smallest ratio as it is.
    if (p > 0) LowerCheckRatio(::CheckSoilPressure, L, pa / p);
  }
}
