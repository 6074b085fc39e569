// The bar layout of the current beam line: the runs of its reinforcement
// record placed at stations inside the zones, split into tapered groups and
// traced as polylines in the elevation, lengths rounded up to the cutting
// step; and the zone bar data the checks and schedules read.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "design/base/bar_functions.h"
#include "design/base/design_base.h"
#include "design/beams/beam_level_data.h"
#include "design/beams/beam_line.h"
#include "model/records/bar_type.h"
#include "model/records/project.h"
#include "model/reinforcement/beam_bar_faces.h"
#include "model/reinforcement/stored_bar_limits.h"
#include "model/reinforcement/reinf_tables.h"
#include "platform/numbers.h"

namespace {


int OtherFace(int f) { return f == 0 ? 2 : f == 2 ? 0 : f; }

// Bars a layout and the zone sums can take: a run read from a damaged file
// may hold any diameter.
constexpr int kMaxBarDiameter = 100;
bool UsableRun(const BeamBarRun& r) { return r.count >= 1 && r.diameter >= 1 && r.diameter <= kMaxBarDiameter; }

// a += b, held within the 32-bit range.
void AddSaturated(int32_t& a, int64_t b) {
  const int64_t sum = static_cast<int64_t>(a) + b;
  a = static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

bool RunZonesIn(const BeamBarRun& run, int zoneCount) {
  return run.firstZone >= 1 && run.lastZone >= run.firstZone && run.lastZone <= zoneCount;
}

// A positive offset lies to the right of the direction: from (0, 500) along (1, 0), distance 100
// and offset 30 give (100, 470). Top bars therefore take +barCover and bottom bars -barCover to
// lie inside the concrete.
TPoint Along(const LineSegment& line, double distance, double offset) {
  const double x = line.start.x + distance * line.dirX + offset * line.dirY;
  const double y = line.start.y + distance * line.dirY - offset * line.dirX;
  return TPoint{TruncToInt32(x), TruncToInt32(y)};
}

LineSegment Directed(TPoint a, TPoint b) {
  LineSegment s = MakeSegment(a, b);
  ComputeSegmentDirection(s);
  return s;
}

}  // namespace

BeamReinfRecord* cGeoTrv::ReinforcementRecord() const {
  if (level < 0 || frame < 0 || level >= BeamReinfTable.Levels() || frame >= BeamReinfTable.Frames()) return nullptr;
  return &BeamReinfTable.At(level, frame);
}

// Growing discards the old groups instead of copying them, which suits LayoutBars, as it refills
// from zero. If memory runs out, the old array and its capacity stay as they were.
bool cGeoTrv::EnsureBarGroupCapacity(int n) {
  if (barGroupCapacity >= n) return true;
  try {
    std::vector<BeamBarGroup> fresh(static_cast<size_t>(n));
    barGroups.swap(fresh);
  } catch (...) {
    return false;
  }
  barGroupCapacity = n;
  return true;
}

// A length for ranking runs in OrderBarRuns, not the cut length that BuildBarGroupPolyline works
// out. Runs outside the line get 0.
int cGeoTrv::BarGroupLength(const BeamBarRun& run) const {
  if (!RunZonesIn(run, zoneCount)) return 0;
  const int la = level >= 0 ? std::clamp<int>(BeamBarSteel(level).la, 0, kAnchorageDiameterLimit) : 0;
  int sum = 2 * la * std::clamp<int>(run.diameter, 0, kMaxBarDiameter) + ZonesLength(run.firstZone - 1, run.lastZone - 1);
  for (int z = run.firstZone; z <= run.lastZone - 1; ++z)  // 0-based zones after the first
    if (z % 3 == 0) sum += 2 * spans[static_cast<size_t>(zones[static_cast<size_t>(z)].span)].startOffset;
  return sum / 10;
}

int cGeoTrv::BarPointCount(const BeamBarGroup& group) const {
  return group.run && group.run->firstBend > 0 ? 6 : 4;
}

bool cGeoTrv::BarFaceIsNot2(const BeamBarGroup& group) const { return !group.run || group.run->face != 2; }

// Does the work only while barsPending is set and clears it on reaching the end; an early return
// leaves it set, so the next call tries again. The order is fixed: group counts, then stations,
// then bar groups, each needing the one before.
bool cGeoTrv::LayoutBars() {
  if (!barsPending) return barGroupCount > 0;
  barGroupCount = 0;
  BeamReinfRecord* record = ReinforcementRecord();
  if (!record || record->runCount <= 0 || !BeamRuns(*record)) return false;
  TidyBeamBars(*record, false, 0);
  BeamBarRun* runs = BeamRuns(*record);
  const int runCount = record->runCount;
  const int taper = std::clamp<int>(ProjectParameters.taperGroups, 1, 5);

  // 3. Groups starting and ending in every zone, per face.
  for (int z = 0; z < zoneCount; ++z)
    for (int f = 0; f < 3; ++f) zones[static_cast<size_t>(z)].startStation[f] = zones[static_cast<size_t>(z)].endStation[f] = 0;
  int groups = 0;
  for (int i = 0; i < runCount; ++i) {
    const BeamBarRun& r = runs[i];
    if (!RunZonesIn(r, zoneCount) || !UsableRun(r)) continue;
    int f = r.face;
    // Bars are grouped in twos, rounded up, and on faces 0 and 2 limited by taper: 7 bars with
    // taper 3 make min(3, 4) = 3 groups.
    const int g = f == 1 ? (r.count + 1) / 2 : std::min(taper, (r.count + 1) / 2);
    // In this step the station fields serve as counters; SetZoneBarStations reads the counts and
    // overwrites them with positions.
    zones[static_cast<size_t>(r.firstZone - 1)].startStation[f] += g;
    if (r.firstBend >= 1 && r.firstBend <= zoneCount) {
      zones[static_cast<size_t>(r.firstBend - 1)].endStation[f] += g;
      f = OtherFace(f);
    }
    if (r.secondBend >= 1 && r.secondBend <= zoneCount) {
      zones[static_cast<size_t>(r.secondBend - 1)].startStation[f] += g;
      f = OtherFace(f);
    }
    zones[static_cast<size_t>(r.lastZone - 1)].endStation[f] += g;
    groups += g;
  }
  if (groups > INT16_MAX) return false;
  // 4.
  for (int s = 0; s < spanCount; ++s) SetZoneBarStations(s);
  // 5.
  const BeamLevelBars bars = LevelBeamBars(level);
  anchorageDiameters = bars.anchorageDiameters;
  minAnchorageDiameters = bars.minAnchorageDiameters;
  hookDiameters = bars.hookDiameters;
  // 6.
  std::vector<int> order;
  if (!EnsureBarGroupCapacity(std::max(groups, runCount)) || !OrderBarRuns(runs, runCount, order)) {
    barGroupCount = 0;
    return false;
  }
  // 7.
  barGroupCount = 0;
  for (const int index : order) {
    const BeamBarRun& r = runs[index];
    if (!RunZonesIn(r, zoneCount) || !UsableRun(r)) continue;
    const int f = r.face;
    const BeamZoneRecord& first = zones[static_cast<size_t>(r.firstZone - 1)];
    const BeamZoneRecord& last = zones[static_cast<size_t>(r.lastZone - 1)];
    // Splitting serves bent and staggered runs; a run with neither keeps all its bars in one
    // group.
    const bool bent = r.firstBend > 0 || first.startStagger[f] != 0 || last.endStagger[f] != 0;
    const int n = f == 1 ? r.count / 2 : (bent ? std::min(taper, (r.count + 1) / 2) : 1);
    const int firstGroup = barGroupCount;
    int m = r.count;
    const int depth = spans[static_cast<size_t>(first.span)].depth;
    for (int i = n; i >= 1 && barGroupCount < barGroupCapacity; --i) {
      // Rounding up gives the remainder to the first groups: 7 bars in 3 groups become 3, 2, 2.
      const int k = std::min(m, (m + i - 1) / i);
      BeamBarGroup& group = barGroups[static_cast<size_t>(barGroupCount)];
      group = BeamBarGroup{};
      // Points into the record's run array, so the groups are valid only while that array stays
      // put.
      group.run = &r;
      group.barCount = static_cast<int16_t>(k);
      group.multiplicity = 1;
      // Side rows lie an even step apart: depth 600 and 4 bars give 2 rows and a step of 600 / 3 =
      // 200, so the offsets are heightPosition - 200, then heightPosition.
      const int32_t offset =
          f == 0 ? barCover : f == 2 ? -barCover : r.heightPosition - (depth / (r.count / 2 + 1)) * (i - 1);
      // Outside face 1 each call also moves the zone's stations on by one stagger, so the groups
      // must be built one after another and only once.
      BuildBarGroupPolyline(group, offset);
      m -= k;
      ++barGroupCount;
    }
    if (f != 1) continue;
    // Rows with the same point count and segment lengths within 2.0 collapse into the first: three
    // alike end with multiplicity 3, 0, 0, and the zeros stay in the list.
    for (int a = firstGroup; a < barGroupCount; ++a) {
      BeamBarGroup& ga = barGroups[static_cast<size_t>(a)];
      for (int b = a + 1; b < barGroupCount; ++b) {
        BeamBarGroup& gb = barGroups[static_cast<size_t>(b)];
        if (ga.multiplicity <= 0 || gb.multiplicity <= 0 || ga.pointCount != gb.pointCount) continue;
        bool same = true;
        for (int s = 0; s + 1 < ga.pointCount; ++s)
          same = same && std::fabs(ga.segments[s].length - gb.segments[s].length) <= 2.0;
        if (!same) continue;
        ga.multiplicity = static_cast<int16_t>(ga.multiplicity + 1);
        gb.multiplicity = 0;
      }
    }
  }
  barsPending = 0;
  return barGroupCount > 0;
}

// Turns the group counts into positions along the span, measured along the bottom line's
// direction. LayoutBars must have filled the counts first.
void cGeoTrv::SetZoneBarStations(int s) {
  const BeamSpanRecord& span = spans[static_cast<size_t>(s)];
  const double c0 = span.bottomLine.dirX, s0 = span.bottomLine.dirY;
  auto localX = [c0, s0](TPoint p) { return c0 * p.x + s0 * p.y; };
  const double ts = localX(span.topLine.start), te = localX(span.topLine.end);
  const double bs = localX(span.bottomLine.start), be = localX(span.bottomLine.end);
  const bool startColumn = NodeHasColumn(span.startNode) && !span.inclined;
  const bool endColumn = NodeHasColumn(span.endNode) && !span.inclined;
  // Beside a column the inner of the top and bottom ends counts, otherwise the outer one, so
  // between two columns c is the shorter, clear length.
  const double origin = startColumn ? std::max(ts, bs) : std::min(ts, bs);
  const double end = endColumn ? std::min(te, be) : std::max(te, be);
  const int c = TruncToInt32(end - origin);
  const int d = c / 4;
  // Along measures from the start of the face's own line, so the common origin is shifted by b for
  // the top line and by e for the bottom line.
  const double b = origin - ts, e = origin - bs;
  // The step between groups is a quarter of the length divided by their number: c = 6000 and 3
  // groups give 1500 / 3 = 500. No groups give 0, which avoids a division by zero.
  auto plus = [d](int n) { return n > 0 ? d / n : 0; };
  // Half a step is added so the groups sit evenly in their quarter. With c = 6000, no shift and a
  // step of -500, the left zone's top bars end at 2100 - 250 = 1850, then 1350 and 850.
  auto at = [](double v, int step) { return TruncToInt32(v + step / 2); };
  BeamZoneRecord& L = zones[static_cast<size_t>(3 * s)];
  BeamZoneRecord& C = zones[static_cast<size_t>(3 * s + 1)];
  BeamZoneRecord& R = zones[static_cast<size_t>(3 * s + 2)];
  // The counts of step 3, before they become stations.
  const int ls[3] = {L.startStation[0], L.startStation[1], L.startStation[2]};
  const int le[3] = {L.endStation[0], L.endStation[1], L.endStation[2]};
  const int cs[3] = {C.startStation[0], C.startStation[1], C.startStation[2]};
  const int ce[3] = {C.endStation[0], C.endStation[1], C.endStation[2]};
  const int rs[3] = {R.startStation[0], R.startStation[1], R.startStation[2]};
  (void)ls;
  (void)rs;
  auto set = [&](BeamZoneRecord& z, const int ss[3], const int es[3], const double sf[3], const double ef[3]) {
    for (int f = 0; f < 3; ++f) {
      z.startStagger[f] = ss[f];
      z.endStagger[f] = es[f];
      const double base = f == 2 ? e : b;
      z.startStation[f] = at(sf[f] * c + base, ss[f]);
      z.endStation[f] = at(ef[f] * c + base, es[f]);
    }
  };
  {
    // Top bars end further into the span than bottom bars, at 0.35 against 0.1, and the signs make
    // later top groups shorter and later bottom groups longer. Bars start together at the support,
    // so the start has no stagger.
    const int ss[3] = {0, 0, 0}, es[3] = {-plus(le[0]), 0, plus(le[2])};
    const double sf[3] = {0, 0, 0}, ef[3] = {0.35, 0.225, 0.1};
    set(L, ss, es, sf, ef);
  }
  {
    const int ss[3] = {plus(cs[0]), 0, -plus(cs[2])}, es[3] = {-plus(ce[0]), 0, plus(ce[2])};
    const double sf[3] = {0.1, 0.225, 0.35}, ef[3] = {0.9, 0.775, 0.65};
    set(C, ss, es, sf, ef);
  }
  {
    const int ss[3] = {plus(rs[0]), 0, -plus(rs[2])}, es[3] = {0, 0, 0};
    const double sf[3] = {0.65, 0.775, 0.9}, ef[3] = {1, 1, 1};
    set(R, ss, es, sf, ef);
  }
}

// Picks one run per pass: lowest key first, then the lowest occupied level over its zones, then
// the longest, and on a full tie the earlier index. Every index ends up in order, also those of
// unusable runs, which LayoutBars skips.
bool cGeoTrv::OrderBarRuns(const BeamBarRun* runs, int count, std::vector<int>& order) const {
  order.clear();
  std::vector<uint8_t> slots, taken;
  std::vector<int> keys, lengths;
  try {
    // Two slots per zone and two spare, as a run also takes the pair after its last zone: zone 1
    // alone takes slots 0 to 3 and zone 2 starts at slot 2, so neighbours count as overlapping.
    slots.assign(static_cast<size_t>(2 * zoneCount + 2), 0);
    taken.assign(static_cast<size_t>(count), 0);
    keys.resize(static_cast<size_t>(count));
    lengths.resize(static_cast<size_t>(count));
    order.reserve(static_cast<size_t>(count));
  } catch (...) {
    return false;
  }
  for (int i = 0; i < count; ++i) {
    const BeamBarRun& r = runs[i];
    const bool bend = r.firstBend > 0 || r.secondBend > 0;
    keys[static_cast<size_t>(i)] = r.face == 0 ? (bend ? 1 : 0) : r.face == 1 ? (bend ? 1 : 2) : (bend ? 3 : 4);
    lengths[static_cast<size_t>(i)] = BarGroupLength(r);
  }
  auto levelOf = [&](const BeamBarRun& r) {
    int v = 0;
    if (!RunZonesIn(r, zoneCount)) return v;
    for (int k = 2 * r.firstZone - 2; k <= 2 * r.lastZone + 1 && k < static_cast<int>(slots.size()); ++k)
      v = std::max<int>(v, slots[static_cast<size_t>(k)]);
    return v;
  };
  for (int pass = 0; pass < count; ++pass) {
    int best = -1, bestLevel = 0;
    for (int i = 0; i < count; ++i) {
      if (taken[static_cast<size_t>(i)]) continue;
      const int lv = levelOf(runs[i]);
      if (best < 0) {
        best = i;
        bestLevel = lv;
        continue;
      }
      const int ki = keys[static_cast<size_t>(i)], kb = keys[static_cast<size_t>(best)];
      const bool better = ki < kb || (ki == kb && (lv < bestLevel || (lv == bestLevel && lengths[static_cast<size_t>(i)] >
                                                                                          lengths[static_cast<size_t>(best)])));
      if (better) {
        best = i;
        bestLevel = lv;
      }
    }
    taken[static_cast<size_t>(best)] = 1;
    order.push_back(best);
    const BeamBarRun& r = runs[best];
    if (!RunZonesIn(r, zoneCount)) continue;
    // The level is capped at 255 so that the byte does not wrap round to a free level.
    for (int k = 2 * r.firstZone - 2; k <= 2 * r.lastZone + 1 && k < static_cast<int>(slots.size()); ++k)
      slots[static_cast<size_t>(k)] = static_cast<uint8_t>(std::min(255, bestLevel + 1));
  }
  return true;
}

// Needs a run whose zones lie in the line, which LayoutBars checks. Builds the straight part as
// one to five segments, lengthens it at both ends, then stores points, segments, length and label.
void cGeoTrv::BuildBarGroupPolyline(BeamBarGroup& group, int32_t offset) {
  const BeamBarRun& run = *group.run;
  const int phi = run.diameter;
  int f = run.face;
  const int z1 = run.firstZone - 1, z2 = run.lastZone - 1;
  const int b1 = run.firstBend >= 1 && run.firstBend <= zoneCount ? run.firstBend - 1 : -1;
  const int b2 = b1 >= 0 && run.secondBend >= 1 && run.secondBend <= zoneCount ? run.secondBend - 1 : -1;
  BeamZoneRecord& first = zones[static_cast<size_t>(z1)];
  BeamZoneRecord& last = zones[static_cast<size_t>(z2)];

  // 1, 2.
  const int A = std::max(anchorageDiameters, minAnchorageDiameters) * phi;
  const int H = hookDiameters * phi;
  const int endFace = BeamBarFaceAtZone(run, z2);
  // Half the stagger is taken off the anchorage, but at least half of the anchorage stays: A = 640
  // gives 390 for a stagger of 500 and 320 for one of 1000. At span ends these values are replaced
  // below.
  int startExt = std::max(A - std::abs(first.startStagger[f] / 2), A / 2);
  int endExt = std::max(A - std::abs(last.endStagger[endFace] / 2), A / 2);

  // 3. The straight part.
  auto faceLine = [this](int zone, int face) -> const LineSegment& {
    const BeamSpanRecord& sp = spans[static_cast<size_t>(zones[static_cast<size_t>(zone)].span)];
    return face == 2 ? sp.bottomLine : sp.topLine;
  };
  auto spanOf = [this](int zone) -> const BeamSpanRecord& {
    return spans[static_cast<size_t>(zones[static_cast<size_t>(zone)].span)];
  };
  LineSegment lines[5];
  int count = 0;
  {
    const LineSegment& line = faceLine(z1, f);
    const int k = spanOf(z1).startContinuity[f] == 2 ? 0 : barCover + 10;
    const int station = first.startStation[f];
    if (f != 1) first.startStation[f] += first.startStagger[f];
    lines[count++] = Directed(Along(line, station + k, offset), Along(line, station + k + 100, offset));
  }
  if (b1 >= 0 && f != 1) {
    BeamZoneRecord& zb = zones[static_cast<size_t>(b1)];
    const LineSegment& line = faceLine(b1, f);
    const int station = zb.endStation[f];
    zb.endStation[f] += zb.endStagger[f];
    const TPoint p = Along(line, station, offset);
    // Equal steps of 100 along and across make the bend 45 degrees: on a level top line q lies 100
    // to the right of p and 100 below it.
    const double toward = f == 0 ? 100.0 : -100.0;  // toward the other face
    const TPoint q{TruncToInt32(p.x + 100 * line.dirX + toward * line.dirY),
                   TruncToInt32(p.y + 100 * line.dirY - toward * line.dirX)};
    lines[count++] = Directed(p, q);
    f = OtherFace(f);
    offset = f == 0 ? barCover : -barCover;
    if (b2 >= 0) {
      const LineSegment& across = faceLine(b1, f);
      // Between two bends the whole line of the other face is laid down and the joints cut it to
      // length. With one bend the last segment already lies on that face.
      lines[count++] = Directed(Along(across, 0, offset), Along(across, across.length, offset));
      f = OtherFace(f);
      offset = f == 0 ? barCover : -barCover;
      BeamZoneRecord& zc = zones[static_cast<size_t>(b2)];
      const LineSegment& arrive = faceLine(b2, f);
      const int st = zc.startStation[f];
      zc.startStation[f] += zc.startStagger[f];
      const TPoint r = Along(arrive, st, offset);
      const double inside = f == 0 ? 100.0 : -100.0;
      const TPoint s{TruncToInt32(r.x - 100 * arrive.dirX + inside * arrive.dirY),
                     TruncToInt32(r.y - 100 * arrive.dirY - inside * arrive.dirX)};
      lines[count++] = Directed(s, r);
    }
  }
  {
    const LineSegment& line = faceLine(z2, f);
    const int k = spanOf(z2).endContinuity[f] == 2 ? 0 : barCover + 10;
    const int station = last.endStation[f];
    if (f != 1) last.endStation[f] += last.endStagger[f];
    lines[count++] = Directed(Along(line, station - k - 100, offset), Along(line, station - k, offset));
  }
  // Two pieces with the same direction have no corner to join at, so a straight bar becomes a
  // single segment from the first start to the last end.
  if (count == 2 && std::fabs(lines[0].dirX - lines[1].dirX) < 1e-9 && std::fabs(lines[0].dirY - lines[1].dirY) < 1e-9) {
    lines[0] = Directed(lines[0].start, lines[1].end);
    count = 1;
  } else {
    for (int i = 0; i + 1 < count; ++i) JoinSegments(lines[i], lines[i + 1]);
    for (int i = 0; i < count; ++i) ComputeSegmentDirection(lines[i]);
  }
  TPoint straight[6];
  straight[0] = lines[0].start;
  double total = 0;
  for (int i = 0; i < count; ++i) {
    straight[i + 1] = lines[i].end;
    total += lines[i].length;
  }
  int32_t length = TruncToInt32(total);
  const int dir = lines[0].dirX >= 0 ? 1 : -1;
  (void)dir;

  // 4, 5. Anchorage over the supports at the line's zone ends.
  const int lap = ProjectParameters.jointLapLength;
  // At the start of a span the extension is the room to the node's outer edge plus 15 diameters
  // and the hook, capped by the lap but not under A. Room 400, phi 16 and H 160 give K = 800; with
  // A = 640 and a lap of 1500, startExt is 800.
  if (z1 % 3 == 0) {
    const BeamNodeRecord& node = nodes[static_cast<size_t>(spanOf(z1).startNode)];
    const int x0 = std::min(node.topFaceLine.start.x, node.bottomFaceLine.start.x);
    const int K = straight[0].x + 15 * phi + H - x0;
    startExt = std::max(A, std::min(K, lap));
    if (ProjectParameters.designCode == 0 && NodeHasColumn(spanOf(z1).startNode))
      startExt = std::max(startExt, TruncToInt32(1.25 * anchorageDiameters * phi));
  }
  if (z2 % 3 == 2) {
    const BeamNodeRecord& node = nodes[static_cast<size_t>(spanOf(z2).endNode)];
    const int x1 = std::max(node.topFaceLine.end.x, node.bottomFaceLine.end.x);
    const int K = x1 + 15 * phi + H - straight[count].x;
    endExt = std::max(A, std::min(K, lap));
    if (ProjectParameters.designCode == 0 && NodeHasColumn(spanOf(z2).endNode))
      endExt = std::max(endExt, TruncToInt32(1.25 * anchorageDiameters * phi));
  }

  // 6. Rounding up to the cutting step.
  const RoundedBarLength rounded =
      RoundToCuttingStep(startExt + length + endExt, 10 * std::max<int>(1, ProjectParameters.shearResolution));
  // The rounding extras go into the extensions so that the drawn points match the rounded length.
  startExt += rounded.startExtra;
  endExt += rounded.endExtra;
  group.length = rounded.length;

  // 7, 8. The extensions, straight back along the first and forward along
  // the last segment, with a hook where the steel asks for one.
  const LineSegment& s0 = lines[0];
  const LineSegment& sn = lines[count - 1];
  TPoint pts[kBarGroupPoints];
  int n = 0;
  // Moves p back by H along the bar and returns the tip H to the side, so the length stays the
  // same. A level bar ending at (5000, 470) on face 0 with H = 160 gets p = (4840, 470) and a tip
  // at (4840, 310).
  auto hook = [&](TPoint& p, const LineSegment& seg, bool atEnd, int face) {
    const int c = TruncToInt32(H * seg.dirX), d = TruncToInt32(H * seg.dirY);
    if (atEnd) {
      p.x -= c;
      p.y -= d;
    } else {
      p.x += c;
      p.y += d;
    }
    return face == 0 ? TPoint{p.x + d, p.y - c} : TPoint{p.x - d, p.y + c};
  };
  // The extensions follow the concrete round the joints: back from the end
  // of the first straight segment, forward from the start of the last one.
  TPoint startPts[4], endPts[4];
  const int startCount = BarStartPolyline(zones[static_cast<size_t>(z1)].span, run.face, s0.end, startExt + s0.length, startPts);
  const int endCount = BarEndPolyline(zones[static_cast<size_t>(z2)].span, endFace, sn.start, endExt + sn.length, endPts);
  // A hook is added only if the extension is one straight piece; one that follows the concrete
  // round a joint has more points.
  const bool startHook = startCount == 1 && H > 0, endHook = endCount == 1 && H > 0;
  const int startFace = run.face;
  // The hook must come first: it shifts startPts[0], which the next line copies. The start points
  // then go in from the outermost inwards.
  if (startHook) pts[n++] = hook(startPts[0], s0, false, startFace);
  for (int i = startCount - 1; i >= 0; --i) pts[n++] = startPts[i];
  for (int i = 1; i < count; ++i) pts[n++] = straight[i];
  for (int i = 0; i < endCount; ++i) pts[n++] = endPts[i];
  if (endHook) {
    const TPoint h = hook(pts[n - 1], sn, true, endFace);
    pts[n++] = h;
  }
  // The straight part starts at point 3: the start extension's points before it.
  const int firstPoint = std::max(0, 3 - (startCount - 1) - (startHook ? 1 : 0));
  for (int i = 0; i < n && firstPoint + i < kBarGroupPoints; ++i) group.points[firstPoint + i] = pts[i];
  group.firstPoint = static_cast<int16_t>(firstPoint);
  group.pointCount = static_cast<int16_t>(std::min(n, kBarGroupPoints - firstPoint));

  // 9. The label, over the first column of the line that the bar reaches.
  group.labelPoint = TPoint{kNoLabel, kNoLabel};
  for (int z = z1; startCount == 1 && endCount == 1 && z <= z2; ++z) {
    const int k = z % 3;
    if (k == 1) continue;
    const BeamSpanRecord& sp = spanOf(z);
    const BeamNodeRecord& node = nodes[static_cast<size_t>(k == 0 ? sp.startNode : sp.endNode)];
    const BeamNodeMember* column = FindColumnAtLineNode(node);
    if (!column || column->member->kind != FrameMemberKind::Column) continue;
    const TPoint a = group.points[3], b = group.points[4];
    const TPoint corner = column->corners[k == 0 ? 1 : 0];
    if (a.x == b.x) break;
    const double t = static_cast<double>(corner.x - a.x) / (b.x - a.x);
    group.labelPoint = TPoint{corner.x, TruncToInt32(a.y + t * (b.y - a.y))};
    break;
  }

  // 10.
  for (int i = 0; i + 1 < group.pointCount; ++i)
    group.segments[i] = Directed(group.points[group.firstPoint + i], group.points[group.firstPoint + i + 1]);
}

// Rebuilds the zone sums from the runs themselves, so the layout need not have been built.
// Resetting first makes it repeatable but also wipes any remaining requirement the placing code
// keeps in barArea. Without runs the sums stay zero.
void cGeoTrv::LoadZoneReinforcement() {
  for (int z = 0; z < zoneCount; ++z) {
    BeamZoneRecord& zone = zones[static_cast<size_t>(z)];
    for (BeamZoneFace& face : zone.faces) face.maxDiameter = face.barCount = face.barArea = 0;
    zone.homogenisedSteelArea = zone.barPerimeter = zone.topBarDepth = zone.bottomBarDepth = 0;
    zone.steelFirstMoment = zone.steelSecondMoment = 0;
    zone.minBarDiameter = 32;
    zone.maxBarDiameter = 0;
  }
  const BeamReinfRecord* record = ReinforcementRecord();
  const BeamBarRun* runs = record ? BeamRuns(*record) : nullptr;
  const double nh = ProjectParameters.homogenisation;
  if (runs) {
    for (int i = 0; i < record->runCount; ++i) {
      const BeamBarRun& r = runs[i];
      const int first = std::max(1, static_cast<int>(r.firstZone)), last = std::min<int>(r.lastZone, zoneCount);
      if (!UsableRun(r)) continue;
      const int A = r.count * BarArea(r.diameter);
      const int c = barCover + r.diameter / 2;
      const double nA = nh * A;
      for (int z = first - 1; z <= last - 1; ++z) {
        BeamZoneRecord& zone = zones[static_cast<size_t>(z)];
        // Asked for every zone, because a bent bar changes face along its length.
        const int f = BeamBarFaceAtZone(r, z);
        if (f < 0 || f > 2) continue;
        BeamZoneFace& face = zone.faces[f];
        AddSaturated(face.barArea, A);
        AddSaturated(face.barCount, r.count);
        face.maxDiameter = std::max<int32_t>(face.maxDiameter, r.diameter);
        zone.maxBarDiameter = std::max<int32_t>(zone.maxBarDiameter, r.diameter);
        zone.minBarDiameter = std::min<int32_t>(zone.minBarDiameter, r.diameter);
        AddSaturated(zone.barPerimeter, TruncToInt32(r.count * r.diameter * kPi));
        // Side bars add to the sums above but enter the moments only in the loop below, once the
        // bar depths of both faces are final.
        if (f == 1) continue;
        if (f == 0) zone.topBarDepth = std::max(zone.topBarDepth, c);
        if (f == 2) zone.bottomBarDepth = std::max(zone.bottomBarDepth, c);
        // Measured from the top: with c = 38 and depth 500, top bars lie at 38 and bottom bars at
        // 462. Both moments are taken about the top edge.
        const double y = f == 0 ? c : spans[static_cast<size_t>(zone.span)].depth - c;
        zone.homogenisedSteelArea = TruncToInt32(zone.homogenisedSteelArea + nA);
        zone.steelFirstMoment += nA * y;
        zone.steelSecondMoment += nA * y * y;
      }
    }
  }
  // The side bars as a layer spread over the web.
  for (int z = 0; z < zoneCount; ++z) {
    BeamZoneRecord& zone = zones[static_cast<size_t>(z)];
    const double h = spans[static_cast<size_t>(zone.span)].depth;
    const double hw = h - zone.bottomBarDepth - zone.topBarDepth;
    const double S = nh * zone.faces[1].barArea;
    const double k = BarSpreadFactor(true, zone.faces[1].barCount / 2);
    zone.homogenisedSteelArea = TruncToInt32(zone.homogenisedSteelArea + S);
    zone.steelFirstMoment += S * h / 2;
    // The side steel acts at mid-height, which gives S * h * h / 4; the other term adds its own
    // spread over hw.
    zone.steelSecondMoment += (hw * hw * k + h * h) * S / 4;
  }
}

// Copies what barArea holds at the time: the steel placed after LoadZoneReinforcement, the
// remaining requirement while runs are being placed.
void cGeoTrv::StoreZoneAreas() {
  for (int s = 0; s < spanCount; ++s) {
    FrameMember* m = spans[static_cast<size_t>(s)].member;
    if (!m) continue;
    // Stored by face, then zone: face 2 in the centre zone goes to index 3 * 2 + 1 = 7.
    for (int k = 0; k < 3; ++k)
      for (int f = 0; f < 3; ++f) m->zoneBarAreas[3 * f + k] = zones[static_cast<size_t>(3 * s + k)].faces[f].barArea;
  }
}
