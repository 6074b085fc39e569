/*
 * Turns the steel area required on each face of a column stack into bar runs stored in a
 * reinforcement record. SetupLevels comes first, since it fills the per-level diameters, cover and
 * spacings that the other methods read through LevelOf; MinimumSteel and ChooseDiameters then work
 * from those. PlaceStoreyBars resets the bar tallies, so it has to precede PlaceZoneBars and
 * ExtendRuns, which build on them. The shared state is the global stack, where storey i owns zones
 * 2*i (foot) and 2*i+1 (head). Steel areas are multiplied by the homogenisation factor, so
 * requirements and bar areas compare directly.
 */
#include "design/columns/column_design.h"

#include <algorithm>
#include <cmath>

#include "design/columns/column_stack.h"
#include "design/columns/column_stack_steps.h"
#include "model/fields.h"
#include "platform/numbers.h"
#include "model/records/bar_type.h"
#include "model/records/limit_state.h"
#include "model/records/project.h"
#include "model/reinforcement/reinf_tables.h"

namespace {


// Dereferences the global without a check, so GeoPil must point to a stack before a method that
// uses zones or storeys is called.
cGeoPil& Stack() { return *GeoPil; }

const LevelSpecTable<BarSpecRecord>& SpecTableOf(bool wall) { return wall ? WallSpecTable : ColumnSpecTable; }

// Appends a run to the line's record (zones 0-based here, 1-based there).
void InsertRun(ColumnReinfRecord& record, int count, int diameter, int side, int firstZone, int lastZone) {
  // A zero count is a normal result when nothing is required, so it simply leaves the record
  // unchanged.
  if (count <= 0 || diameter <= 0) return;
  const int at = record.runCount;
  if (!GrowColumnRuns(record, at + 1)) return;
  // The run array is fetched only after growing, because growth may move it. ExtendRuns fetches
  // its pointer again for the same reason.
  ColumnBarRun& r = ColumnRuns(record)[at];
  r = ColumnBarRun{};
  // The record stores 16-bit values, so the count is capped instead of wrapping to a negative
  // number.
  r.count = static_cast<int16_t>(std::min(count, 32767));
  r.diameter = static_cast<int16_t>(diameter);
  r.side = static_cast<int16_t>(side);
  r.firstZone = static_cast<int16_t>(firstZone + 1);
  r.lastZone = static_cast<int16_t>(lastZone + 1);
}

// A negative steel area counts as no requirement.
int Need(const ColumnFaceBlock& f) { return std::max(0, f.steelArea); }

}  // namespace

// Works on a copy, so the specification passed in keeps its original values. Each of the 13 words
// is forced into its own range.
DetailingSpecRecord ClampedColumnDetailing(const DetailingSpecRecord& detailing) {
  DetailingSpecRecord d = detailing;
  for (int w = 0; w < 13; ++w)
    d.word[w] = std::clamp(d.word[w], kColumnDetailingRanges[w].lo, kColumnDetailingRanges[w].hi);
  return d;
}

// Produces four diameters in descending order without zeros or duplicates, then repeats the last
// one to fill the array. For example 12, 0, 16, 12 becomes 16, 12, 12, 12. ChooseDiameters depends
// on this order when it scans from large to small.
void ColumnCandidateDiameters(const int16_t in[4], int32_t out[4]) {
  int v[4] = {in[0], in[1], in[2], in[3]};
  std::sort(v, v + 4, [](int a, int b) { return a > b; });
  int k = 0;
  for (int i = 0; i < 4; ++i) {
    if (v[i] <= 0) continue;
    if (k > 0 && v[i] == out[k - 1]) continue;
    out[k++] = v[i];
  }
  // With no positive input all four entries become 6, so callers still get a usable diameter.
  if (k == 0) out[k++] = 6;
  out[0] = std::max(out[0], 6);
  for (int i = k; i < 4; ++i) out[i] = out[k - 1];
}

// The limits on m keep the denominators away from zero: m = 0 for kind 1, m = 1 otherwise. For m =
// 2 the results are about 0.111 for kind 1 and 1 for other kinds.
double SideBarCoefficient(int kind, int m) {
  if (kind == 1) return m >= 1 ? (2.0 / (m + 1) + 1) * (m + 2) / (3.0 * m) - 2.0 / m : 0;
  return m >= 2 ? (2.0 / (m - 1) + 1) / 3 : 0;
}

// The limit is in hundredths of a percent of the gross section: a setting of 400 on a 30 by 50
// section gives 0.04 * 1500 = 60. For a circle, the width of face 0 is the diameter.
int MaxColumnSteelArea(const ColumnStackZone& zone) {
  const ColumnFaceBlock& f = zone.faces[0];
  const double ac = zone.shape == kCircularSection ? kPi * f.width * f.width / 4 : static_cast<double>(f.width) * f.depth;
  return TruncateToInt(ProjectParameters.columnMaxSteel * 0.0001 * ac);
}

CPrgPil::CPrgPil() {
  // Kept at 1 or more because ChooseDiameters divides by it and bar areas are multiplied by it.
  homogenisation = std::max<int>(1, ProjectParameters.homogenisation);
  if (!HasLevelData()) return;
  for (int l = 0; l < LevelCount(); ++l)
    FillLevelDesignData(l, ColumnBarSteel(l), ColumnConcrete(l), ColumnStirrupSteel(l));
}

// Grows the table on demand. A resize may move the entries, so don't hold a returned reference
// across a call for a higher level.
ColumnLevelDesign& CPrgPil::LevelOf(int storey) {
  const int l = Stack().storeys[static_cast<size_t>(storey)].level;
  if (static_cast<int>(levelDesign.size()) <= l) levelDesign.resize(static_cast<size_t>(l) + 1);
  return levelDesign[static_cast<size_t>(l)];
}

// Rebuilds the table from scratch, discarding diameters picked earlier by ChooseDiameters. Storeys
// on the same level write to the same entry.
void CPrgPil::SetupLevels() {
  cGeoPil& g = Stack();
  levelDesign.assign(static_cast<size_t>(std::max(LevelCount(), 1)), ColumnLevelDesign{});
  const int n = homogenisation;
  for (int i = 0; i < g.storeyCount; ++i) {
    const ColumnStoreyRecord& s = g.storeys[static_cast<size_t>(i)];
    ColumnLevelDesign& d = LevelOf(i);
    const LevelSpecTable<BarSpecRecord>& t = SpecTableOf(s.isWall != 0);
    BarSpecRecord bars{};
    // A level outside the table keeps the zeroed record. Unless the view supplies the values, the
    // clamps below then give diameters of 6 and a cover of 0.
    if (s.level >= 0 && s.level < t.bars.Capacity()) bars = t.bars[s.level];
    DetailingSpecRecord det{};
    if (s.level >= 0 && s.level < t.detailing.Capacity()) det = t.detailing[s.level];
    d.stirrupDiameter = bars.ds;
    // View values replace the table's diameters and five detailing words, while fm and the cover
    // still come from the table. This must happen before the detailing is clamped, so that view
    // input is held to the same ranges.
    if (DesignRunFlags.columnFromView) {
      const ColumnWorkingSpecsRecord& w = ColumnWorkingSpecs;
      d.candidateDiameters[0] = w.d0;
      d.candidateDiameters[1] = d.candidateDiameters[2] = d.candidateDiameters[3] = w.d1;
      ColumnDetailingWords& c = det.column;
      c.fx = w.fx;
      c.sx = w.sx;
      c.se = w.se;
      c.bx = w.bx;
      c.be = w.be;
      d.stirrupDiameter = w.ds;
    } else {
      ColumnCandidateDiameters(bars.diameters, d.candidateDiameters);
    }
    for (int32_t& c : d.candidateDiameters) c = std::clamp(c, 6, 32);
    d.stirrupDiameter = std::clamp<int32_t>(d.stirrupDiameter, 6, 24);
    d.detailing = ClampedColumnDetailing(det);
    d.cover = std::max<int32_t>(bars.cf, 0);
    d.spare = 0;
    d.oppositeFacePct = ProjectParameters.columnSymmetryFaces;
    d.maxBarSpacing = 10 * d.detailing.column.fx;
    d.minBarSpacingUnit = 10 * d.detailing.column.fm;
    d.smallestDiameter = d.candidateDiameters[3];
    for (int k = 0; k < 2; ++k) {
      // Provisional choice, largest candidate as main bar and last candidate as second bar, which
      // MinimumSteel can use before ChooseDiameters refines it.
      d.faceDiameter[k] = d.candidateDiameters[0];
      d.secondDiameter[k] = d.smallestDiameter;
      d.axisDistance[k] = d.cover + d.faceDiameter[k] / 2;
      d.faceBarArea[k] = n * BarArea(d.faceDiameter[k]);
      d.secondBarArea[k] = n * BarArea(d.secondDiameter[k]);
    }
  }
}

// Finds one minimum for the whole section, shares it among the faces by bar count, and never lets
// a face fall below the area of its spacing bars in the second diameter. Both zones of the storey
// get the same result, using the dimensions of the foot zone.
void CPrgPil::MinimumSteel() {
  cGeoPil& g = Stack();
  const int n = homogenisation;
  for (int i = 0; i < g.storeyCount; ++i) {
    const ColumnStoreyRecord& s = g.storeys[static_cast<size_t>(i)];
    const ColumnLevelDesign& d = LevelOf(i);
    const LevelDesignRecord& lv = LevelDesignData(s.level);
    ColumnStackZone* zs[2] = {&g.zones[static_cast<size_t>(2 * i)], &g.zones[static_cast<size_t>(2 * i + 1)]};
    const ColumnFaceBlock& f0 = zs[0]->faces[0];
    const int D1 = f0.width, D2 = f0.depth, c = zs[0]->cover;
    double areqd = 0;
    int32_t largestRare = 0;
    for (int L = 0; L < kLimitStateCount; ++L) {
      // Only limit states flagged for a stress check contribute, and a non-positive concrete
      // stress is skipped because it is the divisor below.
      if (!(LimitStateTable[L].checkFlags & CheckBitStress)) continue;
      const double fc = lv.concreteCompression[L];
      if (fc <= 0) continue;
      for (ColumnStackZone* z : zs)
        for (int k = 0; k < 4; ++k) areqd = std::max(areqd, z->states[L].axialForce[k] / (0.7 * fc));
    }
    for (ColumnStackZone* z : zs)
      for (int k = 0; k < 4; ++k) largestRare = std::max(largestRare, z->states[LimitStateRare].axialForce[k]);
    const bool circle = zs[0]->shape == kCircularSection;
    const int spacing = std::max(d.maxBarSpacing, 1);
    double ac;
    int pct, cA, cB = 0, minA, minB = 0, g2;
    if (circle) {
      ac = RoundToInt(kPi * D1 * D1 / 4.0);
      cA = std::max(TruncateToInt((D1 - c) * kPi / spacing) + 1, 6);
      pct = ProjectParameters.columnMinSteel;
      minA = n * BarArea(d.secondDiameter[0]) * cA;
      g2 = 1;
    } else {
      ac = static_cast<double>(D1) * D2;
      // At least two bars on the first pair of faces also keeps g2 at 4 or more, so the later
      // division by g2 is valid.
      cA = std::max((D1 - c) / spacing, 2);
      cB = std::max((D2 - c) / spacing, 0);
      pct = s.isWall ? ProjectParameters.wallMinSteel : ProjectParameters.columnMinSteel;
      minA = n * BarArea(d.secondDiameter[0]) * cA;
      minB = n * BarArea(d.secondDiameter[1]) * cB;
      g2 = 2 * cA + 2 * cB;
    }
    // The larger of 0.8% of the concrete area needed for the axial force and the configured share
    // of the actual section. With n = 15, pct = 100, ac = 900 and areqd = 800, this is 15 *
    // max(6.4, 9) = 135.
    double M = n * std::max(0.008 * areqd, pct * 0.0001 * ac);
    if (areqd - ac > M) M = areqd - ac;
    // The cap at the gross section comes before the design code floor below, so that floor can
    // still raise the result above it.
    M = std::min(M, ac);
    if (ProjectParameters.designCode == 1) {
      const BarTypeRecord& bt = ColumnBarSteel(s.level);
      if (bt.ts > 0) M = std::max(M, n * 15.0 * largestRare / bt.ts);
    }
    int faceA, faceB;
    if (circle) {
      faceA = std::max(TruncateToInt(M), minA);
      faceB = 0;
    } else {
      // Each face takes its share by bar count: with M = 135, cA = 3 and cB = 2, g2 is 10 and the
      // shares are 40 and 27 after truncation.
      faceA = std::max(TruncateToInt(cA * M / g2), minA);
      faceB = std::max(TruncateToInt(cB * M / g2), minB);
    }
    for (ColumnStackZone* z : zs) {
      z->minSteel[0] = faceA;
      z->minSteel[1] = faceB;
      for (int f = 0; f < 4; ++f) {
        ColumnFaceBlock& fb = z->faces[f];
        if (circle)
          fb.barCount = std::max(TruncateToInt(kPi * (D1 - 2 * d.axisDistance[0])) / std::max(spacing - 1, 1) + 1, 6);
        else
          fb.barCount = f < 2 ? cA : cB;
        fb.maxDiameter = d.candidateDiameters[0];
        fb.minDiameter = d.secondDiameter[f < 2 ? 0 : 1];
        // Uses the zone's own cover and the smaller bar, unlike the level's axisDistance, which is
        // based on the main bar.
        fb.axisDistance = z->cover + fb.minDiameter / 2;
      }
    }
  }
}

// Picks diameters separately for each pair of opposite faces, from the steel required at both ends
// of the storey.
void CPrgPil::ChooseDiameters() {
  cGeoPil& g = Stack();
  const int n = homogenisation;
  for (int i = 0; i < g.storeyCount; ++i) {
    ColumnLevelDesign& d = LevelOf(i);
    const int fm = d.detailing.column.fm;
    for (int k = 0; k < 2; ++k) {
      double s = 0;
      for (int e = 0; e < 2; ++e) {
        const ColumnStackZone& z = g.zones[static_cast<size_t>(2 * i + e)];
        for (int f = 2 * k; f < 2 * k + 2; ++f) {
          const ColumnFaceBlock& fb = z.faces[f];
          const double q = fb.depth > 0 ? static_cast<double>(std::max(fb.steelArea, 0) / fb.depth) : 0;
          s += q * q;
        }
      }
      // The quadratic mean of the four face values, times the spacing 10 * fm, is the steel one
      // bar must supply. Dividing by n and pi and taking the root gives that bar's radius, hence
      // the comparison with 2 * e.
      const double e = std::sqrt(10.0 * fm * std::sqrt(s / 4) / n / kPi);
      int j = 0;
      while (j < 4 && !(d.candidateDiameters[j] < 2 * e)) ++j;
      // The first candidate below the ideal diameter becomes the second bar and the next larger
      // one the main bar. With 20, 16, 14, 12 and an ideal of 15, that is 14 and 16. If none is
      // below, the last two candidates are used; if the first already is, both are equal.
      const int found = std::min(j, 3);
      d.faceDiameter[k] = d.candidateDiameters[std::max(found - 1, 0)];
      d.secondDiameter[k] = d.candidateDiameters[found];
      d.faceBarArea[k] = n * BarArea(d.faceDiameter[k]);
      d.secondBarArea[k] = n * BarArea(d.secondDiameter[k]);
      d.axisDistance[k] = d.faceDiameter[k] / 2 + d.cover;
    }
    d.smallestDiameter = std::min(d.secondDiameter[0], d.secondDiameter[1]);
  }
}

// The largest area decides the diameter and the least area decides the count, so a run through two
// zones is sized for the lesser need but leaves room for the rest. Returns the homogenised area of
// one bar.
int CPrgPil::ChooseBar(const ColumnLevelDesign& level, int x, int faceLength, int barsThere, int leastArea,
                       int largestArea, int& diameter, int& count) const {
  diameter = level.secondDiameter[x];
  int area = std::max(level.secondBarArea[x], 1);
  const int c = CeilDiv(largestArea, area);
  // Changes to the main diameter when the bars would sit closer than 0.7 of the minimum spacing.
  // With length 300, unit 50, 2 bars there and 7 more needed, 3000 < 3150, so the larger bar is
  // taken. The 64-bit products avoid overflow.
  if (static_cast<int64_t>(faceLength) * 10 < static_cast<int64_t>(barsThere + c) * level.minBarSpacingUnit * 7) {
    diameter = level.faceDiameter[x];
    area = std::max(level.faceBarArea[x], 1);
  }
  count = CeilDiv(leastArea, area);
  return area;
}

// Places runs spanning foot and head of each storey, sized on faces for the lesser of the two
// needs; PlaceZoneBars covers what remains in single zones.
void CPrgPil::PlaceStoreyBars(ColumnReinfRecord& record) {
  cGeoPil& g = Stack();
  for (int z = 0; z < g.zoneCount; ++z)
    for (ColumnFaceBlock& f : g.zones[static_cast<size_t>(z)].faces) {
      // Clears the counts MinimumSteel left here, so that only bars actually placed are tallied.
      f.providedArea = 0;
      f.barCount = 0;
    }
  for (int i = 0; i < g.storeyCount; ++i) {
    const int a = 2 * i, b = 2 * i + 1;
    ColumnStackZone& za = g.zones[static_cast<size_t>(a)];
    ColumnStackZone& zb = g.zones[static_cast<size_t>(b)];
    if (za.flags & ZoneSkipped) continue;
    const ColumnLevelDesign& d = LevelOf(i);
    if (za.shape == kCircularSection) {
      const int D = zb.faces[0].width, ax = d.axisDistance[0];
      const int l = TruncateToInt(kPi * (D - 2 * ax));
      const int cs = l / std::max(d.maxBarSpacing - 1, 1) + 1;
      const int lo = std::min(Need(za.faces[0]), Need(zb.faces[0])), hi = std::max(Need(za.faces[0]), Need(zb.faces[0]));
      int diam, cnt;
      const int area = ChooseBar(d, 0, l, 0, lo, hi, diam, cnt);
      // The ring must satisfy the lesser need, the maximum spacing and a floor of six bars.
      const int o = std::max({cnt, cs, 6});
      const int t = std::max(CeilDiv(hi, area), o);
      // Tries half of the full count, rounded up, as the through ring. With o = 6, t = 14 gives 7
      // bars, but t = 10 gives 5, which is too few, so all 10 run through.
      int u = (t - 1) / 2 + 1;
      if (u < o) u = t;
      InsertRun(record, u, diam, 4, a, b);
      g.AddBarsToZones(0, u, area, a, b);
      // The requirement is read again after the through ring is added, so a second ring of the
      // same size goes only into the end that still needs it.
      for (int z : {a, b})
        if (g.zones[static_cast<size_t>(z)].faces[0].steelArea > 0) {
          InsertRun(record, u, diam, 4, z, z);
          g.AddBarsToZones(0, u, area, z, z);
        }
      continue;
    }
    for (int j = 0; j < 4; ++j) {
      const int x = j < 2 ? 0 : 1;
      const ColumnFaceBlock& fa = za.faces[j];
      const ColumnFaceBlock& fb = zb.faces[j];
      const int lo = std::min(Need(fa), Need(fb)), hi = std::max(Need(fa), Need(fb));
      const int there = std::max(fa.barCount, fb.barCount) - 1;
      int diam, cnt;
      const int area = ChooseBar(d, x, fa.width, std::max(there, 0), lo, hi, diam, cnt);
      // Spacing can demand more bars than strength does, and can produce a run even where the
      // lesser need is zero.
      cnt = std::max(cnt, d.barsBySpacing[x]);
      if (cnt <= 0) continue;
      InsertRun(record, cnt, diam, j, a, b);
      g.AddBarsToZones(j, cnt, area, a, b);
    }
  }
}

// Handles each zone alone, with its remaining need as both least and largest area, so the chosen
// count covers that need in full.
void CPrgPil::PlaceZoneBars(ColumnReinfRecord& record) {
  cGeoPil& g = Stack();
  for (int z = 0; z < g.zoneCount; ++z) {
    ColumnStackZone& zone = g.zones[static_cast<size_t>(z)];
    if (zone.flags & ZoneSkipped) continue;
    const ColumnLevelDesign& d = LevelOf(zone.storey);
    if (zone.shape == kCircularSection) {
      const int need = Need(zone.faces[0]);
      if (need <= 0) continue;
      const int l = TruncateToInt(kPi * (zone.faces[0].width - 2 * d.axisDistance[0]));
      int diam, cnt;
      const int area = ChooseBar(d, 0, l, zone.faces[0].barCount, need, need, diam, cnt);
      InsertRun(record, cnt, diam, 4, z, z);
      g.AddBarsToZones(0, cnt, area, z, z);
      continue;
    }
    for (int j = 0; j < 4; ++j) {
      const int need = Need(zone.faces[j]);
      if (need <= 0) continue;
      int diam, cnt;
      const int area =
          ChooseBar(d, j < 2 ? 0 : 1, zone.faces[j].depth, std::max(zone.faces[j].barCount - 1, 0), need, need, diam, cnt);
      InsertRun(record, cnt, diam, j, z, z);
      g.AddBarsToZones(j, cnt, area, z, z);
    }
  }
}

// Lets existing runs reach one zone further up and down where steel is still required. Runs
// appended by a split are visited too, because runCount is read again on each pass; a split always
// leaves a smaller count, so the loop ends.
void CPrgPil::ExtendRuns(ColumnReinfRecord& record) {
  cGeoPil& g = Stack();
  const int n = homogenisation;
  // Whether zone `to` (next to `from` in direction dir) is reached on face f.
  auto reached = [&](int from, int dir, int f) {
    const int to = from + dir;
    if (to < 0 || to >= g.zoneCount) return false;
    if (dir > 0) {
      // From a foot, the next zone up is the head of the same storey. From a head it belongs to
      // the storey above, so that storey must exist and the face must continue into it.
      if (!column_stack::IsHeadZone(from)) return true;
      const int s = g.zones[static_cast<size_t>(from)].storey;
      return g.storeys[static_cast<size_t>(s)].next >= 0 && g.zones[static_cast<size_t>(from)].continues[f] != 0;
    }
    if (column_stack::IsHeadZone(to) == false) return true;  // the foot of the same storey
    const int s = g.zones[static_cast<size_t>(to)].storey;
    return g.storeys[static_cast<size_t>(s)].next >= 0 && g.zones[static_cast<size_t>(to)].continues[f] != 0;
  };
  for (int i = 0; i < record.runCount; ++i) {
    for (int dir : {1, -1}) {
      ColumnBarRun* runs = ColumnRuns(record);
      // A copy, because InsertRun below may move the array. It is taken anew for each direction,
      // so the downward pass sees the upward result.
      ColumnBarRun r = runs[i];
      const int f = column_stack::FaceIndex(r.side);
      const int a = n * BarArea(r.diameter);
      if (a <= 0) continue;
      const int edge = dir > 0 ? r.lastZone - 1 : r.firstZone - 1;
      if (!reached(edge, dir, r.side >= 4 ? 0 : f)) continue;
      const int z = edge + dir;
      const int need = Need(g.zones[static_cast<size_t>(z)].faces[f]);
      if (need <= 0) continue;
      const int m = CeilDiv(need, a);
      // Only the bars needed are extended; the rest stay behind as a new run over the old zones.
      // For 6 bars in zones 3 to 4 with 4 needed in zone 5, a run of 2 is added for 3 to 4 and the
      // original becomes 4 bars for 3 to 5.
      if (m < r.count) {
        InsertRun(record, r.count - m, r.diameter, r.side, r.firstZone - 1, r.lastZone - 1);
        runs = ColumnRuns(record);
        runs[i].count = static_cast<int16_t>(m);
      }
      if (dir > 0)
        runs[i].lastZone = static_cast<int16_t>(runs[i].lastZone + 1);
      else
        runs[i].firstZone = static_cast<int16_t>(runs[i].firstZone - 1);
      // Only the newly reached zone is credited, since the run's earlier zones were counted when
      // it was placed.
      g.AddBarsToZones(f, runs[i].count, a, z, z);
    }
  }
}
