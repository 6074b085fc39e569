// The required steel of the current beam line turned into bar runs: side
// bars, straight span bars, joins at the nodes, extensions over short
// supports, bent bars, zone-by-zone bars and the second diameter. Each run
// placed lowers the remaining requirement (the face areas) of its zones.
#include <algorithm>
#include <cstdint>

#include "design/base/bar_functions.h"
#include "design/beams/beam_design.h"
#include "design/beams/beam_design_support.h"
#include "design/beams/beam_line.h"
#include "model/fields.h"
#include "model/reinforcement/reinf_tables.h"

namespace {

constexpr int kRunLimit = 30000;  // far above any real line; stops a runaway

// Appends a run (zones 0-based, bends 1-based or 0); false when the record
// cannot grow.
bool AppendBeamRun(BeamReinfRecord& record, int face, int count, int diameter, int first, int last, int bend1 = 0,
                   int bend2 = 0) {
  const int n = record.runCount;
  if (n >= kRunLimit || !GrowBeamRuns(record, n + 1)) return false;
  BeamBarRun& r = BeamRuns(record)[n];
  r = BeamBarRun{};
  // A count of 0 is stored rather than refused; the later passes and UsableRun pass over such runs
  // by their count.
  r.count = static_cast<int16_t>(std::clamp(count, 0, 32767));
  r.diameter = static_cast<int16_t>(diameter);
  r.face = static_cast<int16_t>(face);
  r.firstZone = static_cast<int16_t>(first + 1);
  r.lastZone = static_cast<int16_t>(last + 1);
  r.firstBend = static_cast<int16_t>(bend1);
  r.secondBend = static_cast<int16_t>(bend2);
  return true;
}

// Positive means steel still to be placed; zero or less means the zone is covered, with the
// surplus kept as a negative value.
int& Need(cGeoTrv& g, int zone, int face) { return g.zones[static_cast<size_t>(zone)].faces[face].barArea; }

bool SpanDesigned(const cGeoTrv& g, int span) { return !g.spans[static_cast<size_t>(span)].sectionTooSmall; }

}  // namespace

// The bars run through the whole range, so each zone loses the full area, not a share: 400 over
// zones 0 to 2 takes 400 from all three.
void CPrgTrv::DeductPlacedBars(int face, int first, int last, int area, int diameter) {
  cGeoTrv& g = DesignLine();
  for (int z = std::max(first, 0); z <= last && z < g.zoneCount; ++z) {
    BeamZoneRecord& zone = g.zones[static_cast<size_t>(z)];
    zone.faces[face].barArea -= area;
    zone.minBarDiameter = std::min<int32_t>(zone.minBarDiameter, diameter);
    zone.maxBarDiameter = std::max<int32_t>(zone.maxBarDiameter, diameter);
  }
}

// Tests the boundary between zones z and z + 1: both sides must be continuous on this face, and
// the two support parts together must stay under length. The last zone has no neighbour and gives
// false.
bool CPrgTrv::ZonesLinked(int face, int z, int length) const {
  const cGeoTrv& g = *BeamLineGeometry;
  if (z < 0 || z + 1 >= g.zoneCount) return false;
  const BeamZoneRecord& a = g.zones[static_cast<size_t>(z)];
  const BeamZoneRecord& b = g.zones[static_cast<size_t>(z + 1)];
  return a.faces[face].continuousAtEnd && b.faces[face].continuousAtStart &&
         static_cast<int64_t>(a.supportPart) + b.supportPart < length;
}

// sideCounts holds three values per span: left, centre, right. The counts are doubled when stored,
// which matches LayoutBars halving a face 1 count again. No requirement is deducted here.
void CPrgTrv::PlaceSideBars(BeamReinfRecord& record, const int32_t* sideCounts) {
  cGeoTrv& g = DesignLine();
  if (!sideCounts) return;
  std::vector<int> l(static_cast<size_t>(g.spanCount)), c(l), r(l);
  bool any = false;
  for (int s = 0; s < g.spanCount; ++s) {
    int L = sideCounts[3 * s], C = sideCounts[3 * s + 1], R = sideCounts[3 * s + 2];
    // The centre bars run the full span, so they are raised to half the larger end count and the
    // ends get only the rest. Left 4, centre 1, right 2 gives C = 2, L = 2, R = 0.
    C = std::max(C, std::max(L, R) / 2);
    L = std::max(L - C, 0);
    R = std::max(R - C, 0);
    l[static_cast<size_t>(s)] = L;
    c[static_cast<size_t>(s)] = C;
    r[static_cast<size_t>(s)] = R;
    any = any || (C != 0 && SpanDesigned(g, s));
  }
  if (!any) return;
  for (int s = 0; s < g.spanCount; ++s) {
    if (!SpanDesigned(g, s)) continue;
    const size_t i = static_cast<size_t>(s);
    AppendBeamRun(record, 1, 2 * c[i], sideDiameter, 3 * s, 3 * s + 2);
    AppendBeamRun(record, 1, 2 * l[i], sideDiameter, 3 * s, 3 * s);
    AppendBeamRun(record, 1, 2 * r[i], sideDiameter, 3 * s + 2, 3 * s + 2);
  }
}

void CPrgTrv::PlaceSpanBars(BeamReinfRecord& record, int maxSpacing) {
  cGeoTrv& g = DesignLine();
  const int s = std::max(1, maxSpacing);
  if (mainBarArea <= 0) return;
  for (const int face : {0, 2}) {
    for (int k = 0; k < g.spanCount; ++k) {
      if (!SpanDesigned(g, k)) continue;
      const BeamSpanRecord& span = g.spans[static_cast<size_t>(k)];
      // Enough bars to keep the gaps within s: a width of 300 with an axis depth of 40 leaves 220,
      // and for s = 200 that is 219 / 200 + 2 = 3 bars. Two is the floor.
      const int least = std::max((std::min(span.topWidth, span.bottomWidth) - 2 * barAxisDepth - 1) / s + 2, 2);
      const int z0 = 3 * k;
      int diameter = mainDiameter, area = mainBarArea;
      int n[3];
      for (int j = 0; j < 3; ++j) n[j] = CeilDiv(Need(g, z0 + j, face), area);
      // If the main diameter needs fewer bars than the spacing asks for, summed over the three
      // zones, the whole span is counted again with the second diameter.
      if (secondDiameter && secondBarArea > 0 && n[0] + n[1] + n[2] < 3 * least) {
        diameter = secondDiameter;
        area = secondBarArea;
        for (int j = 0; j < 3; ++j) n[j] = CeilDiv(Need(g, z0 + j, face), area);
      }
      for (int& v : n) v = std::max(v, least);
      // Bars shared by left and centre (o), centre and right (v) and all three zones (w). Counts
      // 2, 5, 3 give 2, 3, 0. Counts 4, 3, 2 give 1, 0, 2; the bar still missing on the left stays
      // in the zone's need for PlaceZoneBars.
      const int o = std::min(n[0], std::max(n[1] - n[2], 0));
      const int v = std::min(n[2], std::max(n[1] - n[0], 0));
      const int w = std::max(n[1] - o - v, 0);
      auto place = [&](int count, int first, int last) {
        if (count <= 0) return;
        if (AppendBeamRun(record, face, count, diameter, first, last)) DeductPlacedBars(face, first, last, SaturateToInt(int64_t{count} * area), diameter);
      };
      place(o, z0, z0 + 1);
      place(v, z0 + 1, z0 + 2);
      place(w, z0, z0 + 2);
    }
  }
}

// Only zone ranges and counts change: the steel was deducted when the runs were placed, so the
// requirement is left alone.
void CPrgTrv::JoinRunsAtNodes(BeamReinfRecord& record) {
  cGeoTrv& g = DesignLine();
  for (int k = 0; k + 1 < g.spanCount; ++k) {
    const BeamSpanRecord& a = g.spans[static_cast<size_t>(k)];
    const BeamSpanRecord& b = g.spans[static_cast<size_t>(k + 1)];
    if (a.depth != b.depth) continue;
    const int R = 3 * k + 2, L = 3 * k + 3;  // 0-based zones at the node
    // The zone ranges (1-based) of the first run and of its partner.
    const int passes[3][4] = {{R, R + 1, L + 1, L + 2}, {R, R + 1, L + 1, L + 3}, {R - 1, R + 1, L + 1, L + 2}};
    // At the first node the pairs are zones 2-3 with 4-5, 2-3 with 4-6, and 1-3 with 4-5; two
    // full-span runs are not paired.
    for (const auto& p : passes) {
      for (int i = 0; i < record.runCount; ++i) {
        BeamBarRun* runs = BeamRuns(record);
        BeamBarRun& first = runs[i];
        if (first.firstZone != p[0] || first.lastZone != p[1]) continue;
        for (int j = i + 1; j < record.runCount && first.count > 0; ++j) {
          BeamBarRun& second = runs[j];
          if (second.firstZone != p[2] || second.lastZone != p[3]) continue;
          if (second.count <= 0 || second.face != first.face || second.diameter != first.diameter) continue;
          const int face = first.face;
          const BeamZoneRecord& zr = g.zones[static_cast<size_t>(R)];
          const BeamZoneRecord& zl = g.zones[static_cast<size_t>(L)];
          if (!zr.faces[face].continuousAtEnd || !zl.faces[face].continuousAtStart ||
              static_cast<int64_t>(zr.supportPart) + zl.supportPart >= 32000)
            continue;
          if (face == 1) {
            if (first.count != second.count) continue;
            first.lastZone = second.lastZone;
            second.count = 0;
            break;
          }
          if (first.count < second.count) {
            first.lastZone = second.lastZone;
            second.count = static_cast<int16_t>(second.count - first.count);
            break;  // the first run now covers both ranges: no other partner fits
          }
          // First 5, second 3: the second becomes the through run and the first keeps 2, free to
          // meet another partner. Equal counts leave the first at 0, which ends the search.
          second.firstZone = first.firstZone;
          first.count = static_cast<int16_t>(first.count - second.count);
        }
      }
    }
  }
}

void CPrgTrv::ExtendRuns(BeamReinfRecord& record, const LevelDesignRecord& level, int firstRun, bool bentOnly) {
  cGeoTrv& g = DesignLine();
  const int ka = std::max(level.anchorageDiameters, level.minAnchorageDiameters);
  // runCount is read afresh each round, so runs split off here are visited too and can go on into
  // the next zone.
  for (int i = std::max(firstRun, 0); i < record.runCount && i < kRunLimit; ++i) {
    for (const bool backwards : {true, false}) {
      // Copied again for each direction, because the backward step may have changed the run and an
      // append may have moved the array.
      const BeamBarRun run = BeamRuns(record)[i];
      if (run.count <= 0 || run.diameter <= 0) break;
      if (bentOnly && run.face != 0) break;
      if (bentOnly && (backwards ? run.firstBend == 0 : run.secondBend == 0)) continue;
      const int face = run.face;
      const int first = run.firstZone - 1, last = run.lastZone - 1;
      const int a = BarAreaOf(run.diameter);
      const int La3 = 3 * ka * run.diameter;
      const int reached = backwards ? first - 1 : last + 1;
      if (a <= 0 || reached < 0 || reached >= g.zoneCount) continue;
      if (!ZonesLinked(face, backwards ? reached : last, La3)) continue;
      int& need = Need(g, reached, face);
      if (need <= 0) continue;
      int f = CeilDiv(need, a);
      // With 4 bars in the run and 2 needed, a new run of 2 covers the longer range and the old
      // one keeps 2. If all are needed, the run itself is lengthened.
      if (f < run.count) {
        if (!AppendBeamRun(record, face, f, run.diameter, backwards ? reached : first, backwards ? last : reached,
                           run.firstBend, run.secondBend))
          continue;
        BeamRuns(record)[i].count = static_cast<int16_t>(run.count - f);
      } else {
        f = run.count;
        BeamBarRun& r = BeamRuns(record)[i];
        if (backwards)
          r.firstZone = static_cast<int16_t>(reached + 1);
        else
          r.lastZone = static_cast<int16_t>(reached + 1);
      }
      // Only the reached zone is lowered; the run's other zones had these bars deducted when it
      // was placed.
      need -= f * a;
    }
  }
}

void CPrgTrv::ExtendOverShortSupports(BeamReinfRecord& record, const LevelDesignRecord& level, int firstRun) {
  ExtendRuns(record, level, firstRun, false);
}

void CPrgTrv::ExtendBentRuns(BeamReinfRecord& record, const LevelDesignRecord& level, int firstRun) {
  ExtendRuns(record, level, firstRun, true);
}

void CPrgTrv::PlaceBentBars(BeamReinfRecord& record) {
  cGeoTrv& g = DesignLine();
  const int a = mainBarArea;
  if (a <= 0) return;
  for (int k = 0; k < g.spanCount; ++k) {
    if (!SpanDesigned(g, k)) continue;
    const int z0 = 3 * k;
    const int centreNeed = Need(g, z0 + 1, 2);
    if (centreNeed <= 0) continue;
    const int nc = CeilDiv(centreNeed, a);
    int xL = nc - CeilDiv(Need(g, z0, 0), a);
    int xR = nc - CeilDiv(Need(g, z0 + 2, 0), a);
    // The larger share is capped first and the smaller gets at most what is left of nc, so f
    // cannot fall below zero.
    if (xL > xR) {
      xL = std::min(nc, xL);
      xR = std::min(nc - xL, xR);
    } else {
      xR = std::min(nc, xR);
      xL = std::min(nc - xR, xL);
    }
    const int f = nc - xL - xR;
    auto place = [&](int count, int first, int last, int bend1, int bend2) {
      if (count <= 0) return;
      if (!AppendBeamRun(record, 0, count, mainDiameter, first, last, bend1, bend2)) return;
      // This also lowers face 0 in the centre, where the bars lie on face 2. The two lines below
      // put that back and lower face 2 instead.
      DeductPlacedBars(0, first, last, count * a, mainDiameter);
      // In the centre the bars lie at the bottom.
      Need(g, z0 + 1, 0) += count * a;
      Need(g, z0 + 1, 2) -= count * a;
    };
    place(f, z0, z0 + 2, z0 + 1, z0 + 3);
    place(xL, z0, z0 + 1, z0 + 1, 0);
    place(xR, z0 + 1, z0 + 2, 0, z0 + 3);
  }
}

void CPrgTrv::PlaceZoneBars(BeamReinfRecord& record, const LevelDesignRecord& level, int face) {
  cGeoTrv& g = DesignLine();
  const int a = mainBarArea;
  if (a <= 0) return;
  const int ka = std::max(level.anchorageDiameters, level.minAnchorageDiameters);
  const int La3 = 3 * ka * mainDiameter;
  for (int z = 0; z < g.zoneCount; ++z) {
    const int need = Need(g, z, face);
    if (need <= 0) continue;
    int e = CeilDiv(need, a);
    if (z + 1 < g.zoneCount && ZonesLinked(face, z, La3) && Need(g, z + 1, face) > 0) {
      // If this zone needs 4 bars and the next one 2, a run of 2 covers both and 2 more stay in
      // this zone alone.
      const int m = std::min(CeilDiv(Need(g, z + 1, face), a), e);
      if (AppendBeamRun(record, face, m, mainDiameter, z, z + 1)) {
        DeductPlacedBars(face, z, z + 1, m * a, mainDiameter);
        e -= m;
      }
    }
    if (AppendBeamRun(record, face, e, mainDiameter, z, z)) DeductPlacedBars(face, z, z, e * a, mainDiameter);
  }
}

void CPrgTrv::UseSecondDiameter(BeamReinfRecord& record, int firstRun) {
  cGeoTrv& g = DesignLine();
  const int divisor = secondBarArea - mainBarArea;
  if (!secondDiameter || divisor >= 0) return;
  // Fixed before the loop, so that runs appended below are not visited.
  const int end = record.runCount;
  for (int i = std::max(firstRun, 0); i < end; ++i) {
    const BeamBarRun run = BeamRuns(record)[i];
    if (run.count <= 0 || run.diameter != mainDiameter) continue;
    const int first = run.firstZone - 1, last = run.lastZone - 1;
    if (first < 0 || last >= g.zoneCount) continue;
    // Surplus makes both numbers negative. With bar areas 201 and 113 the divisor is -88; needs of
    // -200 and -300 give -200 / -88 = 2 bars to swap, and the tighter need rises to -24. A
    // positive need gives f < 1.
    const int f = std::max(Need(g, first, run.face), Need(g, last, run.face)) / divisor;
    if (f < 1) continue;
    if (f < run.count) {
      // Lowered before the append and put back if that fails, so the number of bars stays the same
      // either way. The deducted area is negative and so raises the need by the steel lost.
      BeamRuns(record)[i].count = static_cast<int16_t>(run.count - f);
      if (AppendBeamRun(record, run.face, f, secondDiameter, first, last, run.firstBend, run.secondBend))
        DeductPlacedBars(run.face, first, last, divisor * f, secondDiameter);
      else
        BeamRuns(record)[i].count = run.count;
    } else {
      BeamRuns(record)[i].diameter = static_cast<int16_t>(secondDiameter);
      for (int z = first; z <= last; ++z) Need(g, z, run.face) += (mainBarArea - secondBarArea) * run.count;
    }
  }
}
