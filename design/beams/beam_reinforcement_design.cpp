// The required steel of every zone of the current beam line: side bars,
// minimum steel, diameters, allowable-stress and ultimate-state steel, the
// crack design, the torsion steel and the symmetry rules.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "design/base/bar_functions.h"
#include "design/beams/beam_design.h"
#include "design/beams/beam_design_support.h"
#include "design/beams/beam_line.h"
#include "design/sections/slf_rect.h"
#include "design/sections/slu_rect.h"
#include "model/fields.h"
#include "model/records/limit_state.h"
#include "model/records/project.h"
#include "model/records/section_type.h"
#include "model/reinforcement/reinf_rules.h"

namespace {

// Indices into zone.faces. The section calculations number faces their own way: crack results use
// 1 for the bottom and 0 for the top, ultimate-state areas 0 for the bottom and 1 for the top, so
// StrengthDesign has to translate between them.
constexpr int kTopFace = 0, kSideFace = 1, kBottomFace = 2;

// The negated comparisons also catch NaN, which comes out as the lower limit instead of reaching
// an undefined cast. Values in range are truncated toward zero.
int TruncToDesignInt(double v) {
  if (!(v > -2147483647.0)) return -2147483647;
  if (!(v < 2147483647.0)) return 2147483647;
  return static_cast<int>(v);
}

// Truncates, so a percentage of a small area can drop to 0: 25 percent of 3 gives 0.
int PercentOf(int pct, int value) { return TruncToDesignInt(pct * 0.01 * value); }

}  // namespace

// ---- shared helpers ----

cGeoTrv& DesignLine() { return *BeamLineGeometry; }

// True when the state carries at least one of the given bits; callers that accept any of the three
// lowest bits pass 7. The index is tested before the table is read, so an out-of-range state
// simply counts as unchecked.
bool LimitStateChecked(int i, int bits) {
  return i >= 0 && i < kLimitStateCount && i < LimitStateTable.Capacity() && (LimitStateTable[i].checkFlags & bits) != 0;
}

// A span without a member or section type gets the default terms and no section pointer, so
// callers must test section before they read its dimensions.
BeamSectionTerms SectionTerms(const BeamSpanRecord& span) {
  BeamSectionTerms t;
  const SectionTypeRecord* s = span.member ? BeamSectionType(span.member->type) : nullptr;
  if (!s) return t;
  t.perimeter = 2.0 * (s->b + s->h + s->b1 + s->b2);
  t.area = s->EA;
  t.section = s;
  return t;
}

// Longitudinal steel for a torsion T, proportional to the section perimeter over its area. Missing
// area, missing steel stress or a torsion that is not positive all give 0, so the division never
// sees a zero.
double TorsionSteel(double T, const BeamSectionTerms& t, double fy) {
  if (t.area <= 0 || fy <= 0 || T <= 0) return 0;
  return T * t.perimeter / (t.area * 200.0 * fy);
}

// Works on a copy and leaves the caller's record alone. Bar spacings and leg counts are later
// found by dividing by some of these words, so the design methods take them from here rather than
// from the raw record.
DetailingSpecRecord ClampedBeamDetailing(const DetailingSpecRecord& detailing) {
  DetailingSpecRecord r = detailing;
  for (int w = 0; w < kBeamDetailingWords; ++w)
    r.word[w] = static_cast<int16_t>(std::clamp<int>(r.word[w], kBeamDetailingRanges[w].lo, kBeamDetailingRanges[w].hi));
  return r;
}

// ---- CPrgTrv ----

double CPrgTrv::BalancedConcreteStress(double ratio, double fc, double fy, double n) {
  // Written as a negated test so that a NaN ratio also returns 0.
  if (!(ratio > 0) || fc <= 0 || fy <= 0 || n <= 0) return 0;
  // With k = fy / n, the relative neutral axis at concrete stress s is s / (s + k). R is the
  // moment term that s must reproduce; at ratio 1 the answer is fc itself. For fc 10, fy 150, n 15
  // and ratio 0.5: k = 10, xb = 0.5, R = 6.25, and the root is about 6.2.
  const double k = fy / n;
  const double xb = fc / (fc + k);
  const double R = ratio * fc * xb * (3 - xb);
  // s xi (3 - xi) = s^2 (2 s + 3 k) / (s + k)^2 rises steadily from 0: the
  // root is bracketed and found by Newton steps kept inside the bracket.
  auto f = [k, R](double s) { return s * s * (2 * s + 3 * k) / ((s + k) * (s + k)) - R; };
  // For a ratio below 1 the stress falls more slowly than the moment, so ratio * fc lies under the
  // root and the upper end has to be doubled until it encloses it.
  double lo = 0, hi = std::max(1.0, ratio * fc);
  while (f(hi) < 0 && hi < 1e12) hi *= 2;
  double s = 0.5 * (lo + hi);
  for (int pass = 0; pass < 200; ++pass) {
    const double v = f(s);
    if (v == 0) break;
    // Each evaluation tightens the bracket before the Newton step, so the fallback midpoint below
    // uses the updated ends.
    if (v < 0) lo = s; else hi = s;
    const double q = (s + k);
    const double dv = (6 * s * s + 6 * k * s) / (q * q) - 2 * s * s * (2 * s + 3 * k) / (q * q * q);
    double next = dv > 0 ? s - v / dv : 0.5 * (lo + hi);
    // A step that leaves the bracket, or is NaN, is replaced by bisection. This keeps the search
    // converging where the slope is poor.
    if (!(next > lo && next < hi)) next = 0.5 * (lo + hi);
    if (std::fabs(next - s) <= 1e-13 * std::max(1.0, s)) {
      s = next;
      break;
    }
    s = next;
  }
  return s;
}

// Solves the same equation by plain substitution, s = R / (xi (3 - xi)), from the start value
// ratio * fc. With fc 10, k 10 and ratio 0.5 it goes 5, 7.03, 5.85 and closes in from both sides.
// It stops at a change of 0.001 or after maxPasses, and then returns the last value even if it has
// not settled; passes, when given, receives the number of steps done.
double CPrgTrv::BalancedConcreteStressIterated(double ratio, double fc, double fy, double n, int maxPasses,
                                               int* passes) {
  if (passes) *passes = 0;
  if (!(ratio > 0) || fc <= 0 || fy <= 0 || n <= 0) return 0;
  const double k = fy / n;
  const double xb = fc / (fc + k);
  const double R = ratio * fc * xb * (3 - xb);
  double s = ratio * fc;
  for (int pass = 1; pass <= maxPasses; ++pass) {
    const double xi = s / (s + k);
    const double next = R / (xi * (3 - xi));
    const double change = std::fabs(next - s);
    s = next;
    if (passes) *passes = pass;
    if (change <= 0.001) break;
  }
  return s;
}

// Finds the side bar count of each zone as the largest over the checked limit states. MinimumSteel
// later reads the side area left here, and AddTorsionSteel starts from the count.
void CPrgTrv::SideBars(const LevelDesignRecord& level, const DetailingSpecRecord& detailingIn, int32_t* sideCounts) {
  cGeoTrv& g = DesignLine();
  const DetailingSpecRecord detailing = ClampedBeamDetailing(detailingIn);
  const int spacing = 10 * detailing.beam.px;
  const int sideArea2 = 2 * BarArea(sideDiameter);
  // The counts are built up with a maximum over the limit states, so values from an earlier design
  // must be cleared first.
  for (int z = 0; z < g.zoneCount; ++z) g.zones[static_cast<size_t>(z)].sideBarCount = 0;
  for (int i = 0; i < kLimitStateCount; ++i) {
    if (!LimitStateChecked(i, 7)) continue;
    const double fy = level.barSteel[i];
    for (int z = 0; z < g.zoneCount; ++z) {
      BeamZoneRecord& zone = g.zones[static_cast<size_t>(z)];
      const BeamSpanRecord& span = g.spans[static_cast<size_t>(zone.span)];
      const int h = span.depth;
      const int hs = h - 2 * barAxisDepth;
      int count = 0;
      // No side bars where the beam is more than twice as wide as deep, where the height between
      // the bar axes is less than one spacing, or where the state has no steel stress.
      if (2 * h < std::min(span.topWidth, span.bottomWidth) || hs < spacing || fy <= 0) {
        zone.faces[kSideFace].barArea = 0;
      } else {
        const BeamSectionTerms t = SectionTerms(span);
        const BeamZoneSlot& slot = zone.slot[i];
        // The share of the shear, pp percent, that is carried by longitudinal steel on the sides.
        const int AV = TruncToDesignInt(static_cast<double>(slot.shear) * detailing.beam.pp * 0.01 / fy);
        const double AT = TorsionSteel(slot.torsion, t, fy);
        const int A = TruncToDesignInt(static_cast<double>(TruncToDesignInt(AT / 2)) + AV);
        // The count must supply the steel area and also keep the greatest spacing; the next line
        // then limits it to one per 100 of height. With hs 500 and spacing 300 the spacing asks
        // for 1 and the limit is 5, so a steel demand of 7 is cut to 5.
        count = std::max(sideArea2 > 0 ? CeilDiv(A, sideArea2) : 0, hs / spacing);
        count = std::min(count, hs / 100);
        // Half the torsion steel counts for the number of bars but is taken off the stored area,
        // because AddTorsionSteel adds the torsion share to this face itself.
        zone.faces[kSideFace].barArea = TruncToDesignInt(A - AT / 2);
      }
      // The count is stored in one byte, hence the limit of 255.
      zone.sideBarCount = static_cast<uint8_t>(std::clamp<int>(std::max<int>(zone.sideBarCount, count), 0, 255));
      if (sideCounts) sideCounts[z] = zone.sideBarCount;
    }
  }
}

// Sets the least steel area and the bar count of the top and bottom faces. It reads the side face
// area, so SideBars has to run before it.
void CPrgTrv::MinimumSteel(int diameter, int maxSpacing) {
  cGeoTrv& g = DesignLine();
  // Guards the divisions below against a zero or negative spacing.
  const int s = std::max(1, maxSpacing);
  for (int k = 0; k < g.spanCount; ++k) {
    const BeamSpanRecord& span = g.spans[static_cast<size_t>(k)];
    const BeamSectionTerms t = SectionTerms(span);
    const bool foundation = span.member && span.member->isFoundation;
    const int pct = foundation ? ProjectParameters.beamMinSteelFoundation : ProjectParameters.beamMinSteel;
    const int Amin = TruncToDesignInt(pct * 0.0001 * t.area * 100);
    // Bars needed so that no gap exceeds s, with at least two. The -1 keeps an exact fit from
    // gaining a bar: 200 between the outer bars with s 200 gives 2, while 220 gives 3.
    const int nb = std::max(2, (span.bottomWidth - 2 * barAxisDepth - 1) / s + 2);
    const int nt = std::max(2, (span.topWidth - 2 * barAxisDepth - 1) / s + 2);
    const int a = BarArea(diameter);
    for (int j = 0; j < 3; ++j) {
      BeamZoneRecord& zone = g.zones[static_cast<size_t>(3 * k + j)];
      const int As2 = zone.faces[kSideFace].barArea / 2;
      // Half of the side steel is credited to the two faces in proportion to their bar counts.
      // With As2 200, nb 3 and nt 2 the bottom is relieved of 120 and the top of 80, but neither
      // goes below its bars at the given diameter.
      zone.minBottomArea = std::max(Amin - (As2 * nb) / (nb + nt), a * nb);
      zone.minTopArea = std::max(Amin - (As2 * nt) / (nb + nt), a * nt);
      zone.faces[kBottomFace].barCount = nb;
      zone.faces[kTopFace].barCount = nt;
    }
  }
}

// Picks the main and second diameters for the whole line from four candidates, which the search
// expects in descending order with unused places at the end set to 0. The size aimed at comes from
// the root mean square of the steel demand per bar over all zones, taken for the worst limit
// state.
void CPrgTrv::ChooseDiameters(const LevelDesignRecord& level, const int* candidates, int spacingScale) {
  cGeoTrv& g = DesignLine();
  double largest = 0;
  for (int i = 0; i < kLimitStateCount; ++i) {
    if (!LimitStateChecked(i, 7)) continue;
    const double fy = level.barSteel[i];
    if (fy <= 0) continue;
    double sum = 0;
    for (int k = 0; k < g.spanCount; ++k) {
      const BeamSpanRecord& span = g.spans[static_cast<size_t>(k)];
      const double w = std::min(span.topWidth, span.bottomWidth);
      const double lever = 0.9 * (span.depth - barAxisDepth);
      if (w <= 0 || lever <= 0) continue;
      const BeamSectionTerms t = SectionTerms(span);
      for (int j = 0; j < 3; ++j) {
        const BeamZoneRecord& zone = g.zones[static_cast<size_t>(3 * k + j)];
        // The middle zone is sized by its sagging moment, the two end zones by their hogging
        // moment.
        const double M = j == 1 ? zone.slot[i].designMoment[1] : zone.slot[i].designMoment[0];
        double demand = M / (lever * fy) + 0.25 * TorsionSteel(zone.slot[0].torsion, t, fy);
        demand = std::max(demand, static_cast<double>(zone.minBottomArea + zone.minTopArea));
        // Steel falling to one bar when bars stand spacingScale apart across the width w.
        const double perBar = demand * spacingScale / w;
        sum += perBar * perBar;
      }
    }
    largest = std::max(largest, sum);
  }
  // Diameter of the round bar whose area equals the root mean square demand; a line without zones
  // gives 0.
  const int D = g.zoneCount > 0 ? TruncToDesignInt(2 * std::sqrt(std::sqrt(largest / g.zoneCount) / kPi)) : 0;
  int i = 0;
  while (i < 4 && candidates[i] >= D) ++i;
  // No candidate lies below D, so the last place is taken, and the next loop steps back over empty
  // places.
  if (i == 4) i = 3;
  while (i > 0 && candidates[i] == 0) --i;
  mainDiameter = candidates[i];
  secondDiameter = 0;
  // The chosen candidate becomes the second diameter and the next larger one the main. From 20,
  // 16, 14, 12 with D = 15 the search stops at 14, giving main 16 and second 14. With D = 25 it
  // stops at 20, which stays the only diameter.
  if (i > 0 && candidates[i - 1] != candidates[i]) {
    mainDiameter = candidates[i - 1];
    secondDiameter = candidates[i];
  }
  mainBarArea = BarArea(mainDiameter);
  secondBarArea = secondDiameter ? BarArea(secondDiameter) : 0;
}

// Overwrites the top and bottom areas with the minimum found by MinimumSteel. StressDesign only
// raises the areas it finds, so this must come before it, or steel from an earlier design would
// remain.
void CPrgTrv::StartFromMinimum(int depth) {
  cGeoTrv& g = DesignLine();
  for (int z = 0; z < g.zoneCount; ++z) {
    BeamZoneRecord& zone = g.zones[static_cast<size_t>(z)];
    zone.faces[kTopFace].barArea = zone.minTopArea;
    zone.faces[kBottomFace].barArea = zone.minBottomArea;
    zone.topBarDepth = zone.bottomBarDepth = depth;
  }
}

// Designs both faces of each zone for one limit state by allowable stresses. The result counts
// three zones for each span whose section is large enough, and is returned even when the state is
// not checked and no steel is computed.
int CPrgTrv::StressDesign(const LevelDesignRecord& level, int i) {
  cGeoTrv& g = DesignLine();
  int designed = 0;
  for (int k = 0; k < g.spanCount; ++k)
    if (!g.spans[static_cast<size_t>(k)].sectionTooSmall) designed += 3;
  if (!LimitStateChecked(i, CheckBitStress)) return designed;
  const double fc = level.concreteCompression[i], fy = level.barSteel[i], n = ProjectParameters.homogenisation;
  if (fc <= 0 || fy <= 0 || n <= 0) return designed;
  const int facesPct = ProjectParameters.beamSymmetryFaces;
  for (int z = 0; z < g.zoneCount; ++z) {
    BeamZoneRecord& zone = g.zones[static_cast<size_t>(z)];
    const BeamSpanRecord& span = g.spans[static_cast<size_t>(zone.span)];
    if (span.sectionTooSmall) continue;
    const double d = span.depth - barAxisDepth, d2 = d - barAxisDepth;
    if (d <= 0 || d2 <= 0) continue;
    // Neutral axis depth and lever arm when concrete and steel reach their allowable stresses
    // together. With d 450, fc 10, fy 150 and n 15, xb is 225 and zb is 375.
    const double xb = d * fc / (fc + fy / n), zb = d - xb / 3;
    // Tension and compression steel of a moment on a section whose
    // compressed width is b.
    auto design = [&](double M, double b, int& tension, int& compression) {
      tension = compression = 0;
      const double Mb = 0.5 * fc * b * xb * zb;
      if (M <= 0 || Mb <= 0) return;
      // Tension steel of the balanced section. Continuing those numbers with b 300, Ab comes to
      // 2250.
      const int Ab = TruncToDesignInt(Mb / (zb * fy));
      if (M > Mb) {
        // Above the balanced moment the concrete can give no more, so the excess is carried by a
        // steel couple with arm d2, the distance between the two bar layers.
        const int dA = TruncToDesignInt((M - Mb) / (d2 * fy));
        tension = Ab + dA;
        compression = PercentOf(facesPct, dA);
      } else {
        // Below the balanced moment the concrete stress that goes with full steel stress is found
        // first, since it fixes the neutral axis and so the true lever arm.
        const double s = BalancedConcreteStress(M / Mb, fc, fy, n);
        const double x = d * s / (s + fy / n);
        tension = TruncToDesignInt(M / ((d - x / 3) * fy));
      }
    };
    int sagT, sagC, hogT, hogC;
    // A sagging moment compresses the top, so the top width counts and the tension steel belongs
    // to the bottom; hogging reverses both.
    design(zone.slot[i].designMoment[1], span.topWidth, sagT, sagC);
    design(zone.slot[i].designMoment[0], span.bottomWidth, hogT, hogC);
    const int top = std::max({hogT, sagC, zone.minTopArea});
    const int bottom = std::max({sagT, hogC, zone.minBottomArea});
    // The stored area may already be higher, from another limit state or from a neighbouring zone
    // through ApplySymmetry, so it is never lowered here.
    zone.faces[kTopFace].barArea = std::max(zone.faces[kTopFace].barArea, top);
    zone.faces[kBottomFace].barArea = std::max(zone.faces[kBottomFace].barArea, bottom);
    ApplySymmetry(z);
  }
  return designed;
}

// Raises the opposite face of a zone and then the other two zones of the same span; nothing is
// ever lowered. With 50 percent between faces and 25 between ends, an end zone with 1000 on top
// and 200 below gets 500 below, gives the middle 250 and 125, and the far end 62 and 31.
void CPrgTrv::ApplySymmetry(int z) {
  cGeoTrv& g = DesignLine();
  if (z < 0 || z >= g.zoneCount) return;
  const int facesPct = ProjectParameters.beamSymmetryFaces, endsPct = ProjectParameters.beamSymmetryEnds;
  BeamZoneRecord& zone = g.zones[static_cast<size_t>(z)];
  int& top = zone.faces[kTopFace].barArea;
  int& bottom = zone.faces[kBottomFace].barArea;
  // Both faces are compared with the values from before the rule, so that raising one does not
  // feed back into the other.
  const int top0 = top, bottom0 = bottom;
  top = std::max(top, PercentOf(facesPct, bottom0));
  bottom = std::max(bottom, PercentOf(facesPct, top0));
  const int t = PercentOf(endsPct, top), b = PercentOf(endsPct, bottom);
  const int k = z % 3, first = z - k;
  auto raise = [&](int other, int tv, int bv) {
    BeamZoneRecord& o = g.zones[static_cast<size_t>(other)];
    o.faces[kTopFace].barArea = std::max(o.faces[kTopFace].barArea, tv);
    o.faces[kBottomFace].barArea = std::max(o.faces[kBottomFace].barArea, bv);
  };
  if (k == 1) {
    raise(first, t, b);
    raise(first + 2, t, b);
  } else {
    raise(first + 1, t, b);
    // The far end receives the percentage twice, because it is two zones away; from the middle
    // zone both ends are one step away.
    raise(k == 0 ? first + 2 : first, PercentOf(endsPct, t), PercentOf(endsPct, b));
  }
}

// Tries to bring the bar diameters of the whole line down to suit phi, the largest diameter that
// crack control allows. The new pair is adopted only if the bars still fit in each designed zone;
// otherwise the current diameters stay. The result tells whether the main diameter now in force is
// within phi.
bool CPrgTrv::FitDiameters(int phi, const int* candidates, const DetailingSpecRecord& detailingIn) {
  cGeoTrv& g = DesignLine();
  const DetailingSpecRecord detailing = ClampedBeamDetailing(detailingIn);
  int idx = -1;
  for (int i = 0; i < 4; ++i)
    if (candidates[i] > 0 && candidates[i] < phi) {
      idx = i;
      break;
    }
  // No candidate is below phi: the last one in use, the smallest of a descending list, is the best
  // that can be offered.
  if (idx < 0) {
    idx = 3;
    while (idx > 0 && candidates[idx] == 0) --idx;
  }
  int newMain = candidates[idx], newSecond = 0;
  // When phi is itself a candidate it can serve as the main bar. From 20, 16, 14, 12 a phi of 16
  // gives main 16 and second 14, while a phi of 15 gives 14 alone.
  if (idx > 0 && candidates[idx - 1] == phi && candidates[idx - 1] != newMain) {
    newSecond = newMain;
    newMain = phi;
  }
  const int mainArea = BarArea(newMain);
  if (mainArea > 0) {
    const int fm = detailing.beam.fm;
    int s = 20 * fm;
    for (int z = 0; z < g.zoneCount; ++z) {
      const BeamZoneRecord& zone = g.zones[static_cast<size_t>(z)];
      const BeamSpanRecord& span = g.spans[static_cast<size_t>(zone.span)];
      if (span.sectionTooSmall) continue;
      const int wt = std::max(0, span.topWidth - 2 * zone.topBarDepth);
      const int wb = std::max(0, span.bottomWidth - 2 * zone.bottomBarDepth);
      // Bars needed for the area, one extra for the remainder and at least two, so the gap count
      // below is never zero. An area of 1000 with bars of 201 gives 5 bars, which over a width of
      // 240 stand 60 apart.
      const int nt = std::max(zone.faces[kTopFace].barArea / mainArea + 1, 2);
      const int nb = std::max(zone.faces[kBottomFace].barArea / mainArea + 1, 2);
      s = std::min({s, wt / (nt - 1), wb / (nb - 1)});
    }
    // The tightest gap of the line decides, because the diameters are shared by all its zones.
    if (s > 8 * fm) {
      mainDiameter = newMain;
      secondDiameter = newSecond;
      mainBarArea = mainArea;
      secondBarArea = newSecond ? BarArea(newSecond) : 0;
    }
  }
  return phi >= mainDiameter;
}

// Refines the steel of one limit state. For a stress check it grows the areas until the cracked
// section stays within its allowable stresses, then limits crack widths; for a strength check it
// takes the areas from the ultimate-state design. It may also change the line's bar diameters,
// which then apply to the zones that follow.
void CPrgTrv::StrengthDesign(const LevelDesignRecord& level, int levelIndex, const int* candidates, int i,
                             const DetailingSpecRecord& detailing) {
  cGeoTrv& g = DesignLine();
  const double n = ProjectParameters.homogenisation;
  const int facesPct = ProjectParameters.beamSymmetryFaces;
  const double fc = level.concreteCompression[i], fy = level.barSteel[i];
  if (LimitStateChecked(i, CheckBitStress) && fc > 0 && fy > 0 && n > 0) {
    const int wlim = LimitStateTable[i].crackWidthLimit;
    const double c = barAxisDepth;
    for (int z = 0; z < g.zoneCount; ++z) {
      BeamZoneRecord& zone = g.zones[static_cast<size_t>(z)];
      const BeamSpanRecord& span = g.spans[static_cast<size_t>(zone.span)];
      if (span.sectionTooSmall) continue;
      const double h = span.depth, d = h - c;
      int& top = zone.faces[kTopFace].barArea;
      int& bottom = zone.faces[kBottomFace].barArea;
      // The areas on entry are the floor of the iteration: it may give back steel that it added,
      // but nothing below them.
      const int top0 = top, bottom0 = bottom;
      const double side = zone.faces[kSideFace].barArea;
      const double k = BarSpreadFactor(true, zone.sideBarCount);
      for (int pass = 0; pass < 25; ++pass) {
        // Area, first and second moment of the steel about the top edge, multiplied by n to count
        // as concrete. The side bars act at mid-depth, with the factor k for their spread over the
        // height.
        const double A = n * (static_cast<double>(top) + bottom + side);
        const double S = n * (top * c + bottom * d + side * h / 2);
        const double J = n * (top * c * c + bottom * d * d + side * (k * (h - 2 * c) * (h - 2 * c) / 4 + h * h / 4));
        const CrackedSectionStresses sag =
            CrackedBeamStresses(A, S, J, span.topWidth, h, c, zone.slot[i].designMoment[1], static_cast<int>(n), true);
        const CrackedSectionStresses hog =
            CrackedBeamStresses(A, S, J, span.bottomWidth, h, c, zone.slot[i].designMoment[0], static_cast<int>(n), false);
        BeamBendingStresses st{sag.concrete, sag.steel, hog.concrete, hog.steel};
        // Without any steel there are no usable stresses. Three times the allowable value makes
        // both excesses 2, so each face starts with an area of 1 and the next pass has a section
        // to work on.
        if (A <= 0) {
          st.hogConcrete = 3 * fc;
          st.hogSteel = 3 * fy;
        }
        zone.slot[i].steelStress[0] = st.hogSteel;
        zone.slot[i].steelStress[1] = st.sagSteel;
        // More top steel helps both the concrete at the top under sagging and the steel at the top
        // under hogging, so the worse of the two drives it. A stress 10 percent too high raises an
        // area of 1000 to about 1101; the extra 1 keeps small areas from stalling on truncation.
        double et = std::max((st.sagConcrete - fc) / fc, (st.hogSteel - fy) / fy);
        double eb = std::max((st.hogConcrete - fc) / fc, (st.sagSteel - fy) / fy);
        int newTop = TruncToDesignInt((1 + et) * top + 1), newBottom = TruncToDesignInt((1 + eb) * bottom + 1);
        if (newTop < top0) {
          newTop = top0;
          et = 0;
        }
        if (newBottom < bottom0) {
          newBottom = bottom0;
          eb = 0;
        }
        if (newTop < newBottom)
          newTop = std::max(newTop, PercentOf(facesPct, newBottom));
        else
          newBottom = std::max(newBottom, PercentOf(facesPct, newTop));
        top = newTop;
        bottom = newBottom;
        // Only over-stress counts: a face below its allowable stress has no excess.
        if (std::max(et, 0.0) + std::max(eb, 0.0) <= 0.002) break;
      }
      ApplySymmetry(z);
      // Crack widths are treated only for the first three limit states, and only where a limit is
      // set.
      if (wlim == 0 || i > 2) continue;
      // The crack design of the zone.
      if (mainBarArea > 0) {
        zone.faces[kTopFace].barCount = std::max(zone.faces[kTopFace].barCount, top / mainBarArea);
        zone.faces[kBottomFace].barCount = std::max(zone.faces[kBottomFace].barCount, bottom / mainBarArea);
      }
      LoadZoneSection(zone, span, g.barCover);
      CPrgSlfRet r;
      CPrgSlfRet::SetMaterials(r, level, i, static_cast<int>(n));
      CPrgSlfRet::BeamCrackWidths(r, zone, i);
      for (const int f : {1, 0}) {  // the bottom face, then the top face
        if (!(r.result[0][f] > wlim)) continue;
        const int phi = CPrgSlfRet::MaxBarDiameterForCrackWidth(r, 0, f, static_cast<double>(wlim));
        FitDiameters(phi, candidates, detailing);
        // The diameter could not be reduced far enough, so the area of the face is raised instead.
        // The sizing runs on a copy because r is still needed for the other face.
        if (mainDiameter > phi) {
          CPrgSlfRet q = r;
          const int area = CPrgSlfRet::SizeBarsForCrackWidth(q, 0, f, wlim, mainDiameter, true);
          int& face = zone.faces[f == 1 ? kBottomFace : kTopFace].barArea;
          face = std::max(face, area);
        }
      }
    }
  }
  if (LimitStateChecked(i, CheckBitStrength) && fc > 0 && fy > 0) {
    const ConcreteClassRecord& concrete = BeamConcrete(levelIndex);
    for (int z = 0; z < g.zoneCount; ++z) {
      BeamZoneRecord& zone = g.zones[static_cast<size_t>(z)];
      const BeamSpanRecord& span = g.spans[static_cast<size_t>(zone.span)];
      if (span.sectionTooSmall) continue;
      LoadZoneSection(zone, span, g.barCover);
      CPrgSluRet r;
      CPrgSluRet::Setup(r, level, i, concrete);
      CPrgSluRet::DesignBeam(r, zone);
      zone.faces[kBottomFace].barArea = TruncToDesignInt(r.area[0]);
      zone.faces[kTopFace].barArea = TruncToDesignInt(r.area[1]);
      ApplySymmetry(z);
    }
  }
}

// Spreads the largest torsion steel of the checked limit states over the faces. It adds to the
// stored areas, so it must run once per design: a second call would add the torsion again.
void CPrgTrv::AddTorsionSteel(const LevelDesignRecord& level, int32_t* sideCounts) {
  cGeoTrv& g = DesignLine();
  const int sideArea = BarArea(sideDiameter);
  for (int z = 0; z < g.zoneCount; ++z) {
    BeamZoneRecord& zone = g.zones[static_cast<size_t>(z)];
    const BeamSpanRecord& span = g.spans[static_cast<size_t>(zone.span)];
    if (span.sectionTooSmall) continue;
    const BeamSectionTerms t = SectionTerms(span);
    int AT = 0;
    for (int i = 0; i < kLimitStateCount; ++i)
      if (LimitStateChecked(i, 7)) AT = std::max(AT, TruncToDesignInt(TorsionSteel(zone.slot[i].torsion, t, level.barSteel[i])));
    if (AT <= 0) continue;
    // The caller's list takes precedence over the zone's own count when it is given.
    const int count = sideCounts ? sideCounts[z] : zone.sideBarCount;
    // The areas of a damaged file's torsion reach the integer limit: added
    // in 64 bits and held there.
    auto add = [](int& area, int more) { area = SaturateToInt(int64_t{area} + more); };
    // Without side bars top and bottom take half each; otherwise they take a quarter each and the
    // sides the other half.
    if (count == 0) {
      add(zone.faces[kTopFace].barArea, AT / 2);
      add(zone.faces[kBottomFace].barArea, AT / 2);
    } else {
      add(zone.faces[kTopFace].barArea, AT / 4);
      add(zone.faces[kBottomFace].barArea, AT / 4);
      add(zone.faces[kSideFace].barArea, AT / 2);
      const int q = sideArea > 0 ? (AT / 2) / sideArea : 0;
      // The added side bars are rounded up to an even number. With AT 900 and bars of 113, q is 3
      // and the count grows by 4.
      const int grown = count + q + (q % 2 == 1 ? 1 : 0);
      if (sideCounts) sideCounts[z] = grown;
      zone.sideBarCount = static_cast<uint8_t>(std::clamp(grown, 0, 255));
    }
  }
}
