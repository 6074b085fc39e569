// The bar layout of a column stack: the bars of every run placed in the
// slots of their face, their lengths, ends and laps, and the starter bars.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <new>
#include <vector>

#include "design/base/design_base.h"
#include "design/columns/column_design.h"
#include "design/columns/column_stack.h"
#include "design/columns/column_stack_steps.h"
#include "model/records/column.h"
#include "model/records/project.h"
#include "model/reinforcement/reinf_rules.h"
#include "model/reinforcement/reinf_tables.h"
#include "platform/numbers.h"

using namespace column_stack;

// ---- bar layout ----

namespace {

constexpr int kMaxBarGroupCapacity = 1 << 20;

}  // namespace

// Named: cGeoPil::LayoutFace holds them.
namespace column_bar_layout_impl {

struct BarSlot {
  int occupant = 0;  // 0 free, else taken
  int halfSpacing = 0;
  int coordinate = 0;
};

// The slots of one face over the zones while its bars are laid out.
struct FaceSlots {
  std::vector<int> count;                 // slots set up per zone
  std::vector<std::vector<BarSlot>> slot;  // per zone
  std::vector<int> spacing;               // per zone, for the ordering
  std::vector<int> order;                 // zones in laying order
};

}  // namespace column_bar_layout_impl
using namespace column_bar_layout_impl;

namespace {

// Whether no side of a zone holds more bars than one full run may (the most
// a file brings, see ClampStoredColumnReinf): a design from absurd demands
// may ask for more, which no section holds and whose layout (a slot for each
// bar of a side in every zone it crosses) would not end.
bool SidesWithinOneRun(const ColumnBarRun* runs, int runCount, int zoneCount) {
  std::vector<int> bars(static_cast<size_t>(5 * std::max(zoneCount, 0)), 0);
  for (int i = 0; i < runCount; ++i) {
    const ColumnBarRun& r = runs[i];
    const int side = std::max<int>(r.side, 0);
    if (side > 4 || r.count <= 0) continue;
    for (int z = std::max<int>(r.firstZone, 1); z <= r.lastZone && z <= zoneCount; ++z) {
      int& n = bars[static_cast<size_t>(5 * (z - 1) + side)];
      n += r.count;
      if (n > kStoredRunBarsMax) return false;
    }
  }
  return true;
}

}  // namespace

const ColumnBarRun* cGeoPil::RunOf(const ColumnBarGroup& g) const {
  return g.run >= 0 && g.run < runCount_ && runs_ ? &runs_[g.run] : nullptr;
}

bool cGeoPil::EnsureBarGroupCapacity(int n) {
  if (n > kMaxBarGroupCapacity) return false;
  if (static_cast<int>(barGroups.size()) >= n) return true;
  try {
    barGroups.assign(static_cast<size_t>(n), ColumnBarGroup());
  } catch (const std::exception&) {
    barGroups.clear();
    return false;
  }
  return true;
}

int cGeoPil::Anchorage(const CProgetto& design, int level, int diameter) const {
  const LevelDesignRecord& d = design.LevelDesignData(level);
  return RoundUp50(std::max(d.anchorageDiameters, d.minAnchorageDiameters) * diameter);
}

int cGeoPil::ZonesLength(int a, int b) const {
  int sum = 0;
  for (int z = std::max(0, a); z <= b && z < zoneCount; ++z) sum += StoreySpan(z / 2) / 2;
  return sum;
}

int cGeoPil::HeadEndCode(const ColumnBarGroup& g) const {
  const ColumnBarRun* run = RunOf(g);
  if (!run) return 0;
  const int z1 = run->lastZone - 1;
  if (z1 >= zoneCount - 1) return 0;
  if (!IsHeadZone(z1)) return 2;
  const int s = z1 / 2;
  if (storeys[static_cast<size_t>(s)].next != s + 1) return 0;
  const int f = FaceIndex(run->side);
  const ColumnFaceBlock& lower = zones[static_cast<size_t>(z1)].faces[f];
  const ColumnFaceBlock& upper = zones[static_cast<size_t>(z1 + 1)].faces[f];
  if (run->side < 4 && std::abs(g.coordinate - upper.centre) > upper.width / 2) return 0;
  if (upper.depth >= lower.depth) return 2;
  const int diff = std::abs(upper.position - lower.position);
  if (diff <= ProjectParameters.maxOffset) return diff < 1 ? 2 : 1;
  return 0;
}

int cGeoPil::FootEndCode(const ColumnBarGroup& g) const {
  const ColumnBarRun* run = RunOf(g);
  if (!run) return 0;
  const int z0 = run->firstZone - 1;
  if (z0 <= 0) return 0;
  if (IsHeadZone(z0)) return 2;
  const int s = z0 / 2;
  const int f = FaceIndex(run->side);
  const ColumnFaceBlock& here = zones[static_cast<size_t>(z0)].faces[f];
  const ColumnFaceBlock& below = zones[static_cast<size_t>(z0 - 1)].faces[f];
  if (std::abs(here.position - below.position) > 20) return 0;
  if (storeys[static_cast<size_t>(s)].previous != s - 1) return 0;
  if (run->side < 4 && std::abs(g.coordinate - below.centre) > below.width / 2) return 0;
  return 1;
}

int cGeoPil::LengthAbove(const ColumnBarGroup& g) const {
  const ColumnBarRun* run = RunOf(g);
  if (!run) return 0;
  const int z1 = run->lastZone - 1;
  if (!IsHeadZone(z1)) return StoreySpan(z1 / 2) / 2;
  if (g.headEnd == 0 || z1 >= zoneCount - 2) return 0;
  const int side = std::min<int>(4, std::max<int>(0, run->side));
  int s = z1 / 2 + 1;
  int length = StoreySpan(s);
  while (s + 1 < storeyCount && zones[static_cast<size_t>(2 * s + 1)].continues[side]) {
    ++s;
    length += StoreySpan(s);
  }
  return length;
}

int cGeoPil::LengthBelow(const ColumnBarGroup& g) const {
  const ColumnBarRun* run = RunOf(g);
  if (!run) return 0;
  const int z0 = run->firstZone - 1;
  if (g.footEnd == 0) return joints[static_cast<size_t>(std::max(0, z0 / 2))].depth;
  if (IsHeadZone(z0)) return StoreySpan(z0 / 2) / 2;
  if (z0 < 2) return 0;
  const int side = std::min<int>(4, std::max<int>(0, run->side));
  int s = z0 / 2 - 1;
  int length = StoreySpan(s);
  while (s - 1 >= 0 && zones[static_cast<size_t>(2 * s)].continues[side]) {
    --s;
    length += StoreySpan(s);
  }
  return length;
}

void cGeoPil::ExtendFoot(ColumnBarGroup& g, int a) {
  const ColumnBarRun* run = RunOf(g);
  if (!run) return;
  const int minLap = ProjectParameters.minLapLength;
  a = std::max(a, minLap);
  const bool fromZoneOne = run->firstZone <= 1;
  if (ProjectParameters.barContinuation == 1) {
    int d = 0;
    if (fromZoneOne) {
      if (g.length < 3 * minLap) {
        g.flags |= kBarFootExtended;
        return;
      }
      const int e = joints[0].depth;
      if (2 * minLap < g.length - e) {
        g.start += e;
        g.length -= e;
        d = e;
      }
    } else {
      d = std::min(LengthBelow(g), a);
    }
    if (d > 0) {
      g.lapLength = d + std::min(g.length, a);
      g.lapBelow = d;
      g.zone = 0;
      g.flags |= kBarFootExtended;
      return;
    }
    g.lapLength = g.lapBelow = 0;
  } else if (!fromZoneOne) {
    const int d = std::min(LengthBelow(g), a);
    g.start -= d;
    g.length += d;
  }
  g.zone = static_cast<int16_t>(run->firstZone - 1);
  g.flags |= kBarFootExtended;
}

TPoint cGeoPil::BarPlanPoint(const ColumnBarGroup& g) const {
  const ColumnBarRun* run = RunOf(g);
  if (!run) return TPoint{0, 0};
  const ColumnStackZone& z = zones[static_cast<size_t>(run->lastZone - 1)];
  const int side = run->side;
  if (side >= 4) {
    const double r = z.faces[0].width / 2 - z.cover;
    double c, s;
    WholeDegreeCosSin(g.coordinate, r, c, s);
    const double t = r - run->diameter / 2;
    return TPoint{static_cast<int32_t>((z.faces[0].position + z.faces[1].position) / 2 + t * c),
                  static_cast<int32_t>((z.faces[2].position + z.faces[3].position) / 2 + t * s)};
  }
  const int p = z.faces[side].position;
  const int gap = z.cover + run->diameter / 2;
  switch (side) {
    case 0: return TPoint{p - gap, g.coordinate};
    case 1: return TPoint{p + gap, g.coordinate};
    case 2: return TPoint{g.coordinate, p - gap};
    default: return TPoint{g.coordinate, p + gap};
  }
}

// The slots of one face over the zones while its bars are laid out: the
// face, its consecutive runs [first, end), and the bars of each run still to
// place.
struct cGeoPil::LayoutFace {
  int face = 0;
  int first = 0, end = 0;
  FaceSlots slots;
  std::vector<int>* remaining = nullptr;
  int& Remaining(int run) { return (*remaining)[static_cast<size_t>(run)]; }
};

bool cGeoPil::UsableRun(const ColumnBarRun& r) const {
  return r.side < 5 && r.count > 0 && r.firstZone >= 1 && r.firstZone <= r.lastZone && r.lastZone <= zoneCount;
}

bool cGeoPil::LayoutBars() {
  if (!layoutPending) return barGroupCount > 0;
  if (columnLine < 0 || columnLine >= ColumnReinfTable.Count() || zoneCount <= 0) return false;
  ColumnReinfRecord& record = ColumnReinfTable[columnLine];
  ColumnBarRun* runs = ColumnRuns(record);
  if (!runs || record.runCount <= 0 || !SidesWithinOneRun(runs, record.runCount, zoneCount)) return false;
  runs_ = runs;
  runCount_ = record.runCount;
  CPrgPil design;

  if (!ReserveBarGroups()) return false;
  // The laps are counted again by this layout.
  for (ColumnStackZone& zone : zones)
    for (ColumnFaceBlock& face : zone.faces) face.lapArea = 0;
  std::vector<int> remaining(static_cast<size_t>(runCount_), 0);
  // Face by face, with its consecutive runs.
  for (int first = 0; first < runCount_;) {
    const int face = runs[first].side;
    int end = first;
    while (end < runCount_ && runs[end].side == face) ++end;
    if (face <= 4) {
      LayoutFace f;
      f.face = face;
      f.first = first;
      f.end = end;
      f.remaining = &remaining;
      SetUpFaceSlots(f);
      PlaceCornerBars(f);
      OrderZonesNarrowFirst(f);
      PlaceRemainingBars(f);
    }
    first = end;
  }
  for (int i = 0; i < barGroupCount; ++i) barGroups[static_cast<size_t>(i)].planPoint = BarPlanPoint(barGroups[static_cast<size_t>(i)]);
  LoadZoneReinforcement();

  const int laid = barGroupCount;
  SetBarLengthsAndLaps(design, laid);
  LinkContinuedBars(laid);
  ExtendBarFeet(design, laid);
  AddStarterBars(laid);
  for (int i = 0; i < barGroupCount; ++i) {
    ColumnBarGroup& g = barGroups[static_cast<size_t>(i)];
    g.end = g.start + g.length;
  }
  layoutPending = 0;
  // Bars laid out anew are checked again before their checks are shown (or
  // take the check kept for them: EnsureChecked).
  checked = 0;
  return barGroupCount > 0;
}

void cGeoPil::LoadLaidReinforcement() {
  layoutPending = 1;
  if (!LayoutBars()) LoadZoneReinforcement();
}

void cGeoPil::LaidZoneBars(int z, ColumnLaidBars laid[4]) const {
  for (int f = 0; f < 4; ++f) laid[f].count = 0;
  if (layoutPending || barGroupCount <= 0 || z < 0 || z >= zoneCount) return;
  const ColumnStackZone& zone = zones[static_cast<size_t>(z)];
  if (zone.shape == kCircularSection) return;
  // The two bar layers across faces 2 and 3 (those of faces 0 and 1) and
  // across faces 0 and 1 (those of faces 2 and 3).
  const double x0 = zone.faces[0].position - zone.faces[0].axisDistance;
  const double x1 = zone.faces[1].position + zone.faces[1].axisDistance;
  const double y2 = zone.faces[2].position - zone.faces[2].axisDistance;
  const double y3 = zone.faces[3].position + zone.faces[3].axisDistance;
  bool full[4] = {false, false, false, false};
  for (int i = 0; i < barGroupCount; ++i) {
    const ColumnBarGroup& g = barGroups[static_cast<size_t>(i)];
    const ColumnBarRun* run = RunOf(g);
    if (!run || g.isStarter || run->side < 0 || run->side > 3 || run->firstZone > z + 1 || run->lastZone < z + 1)
      continue;
    const int f = run->side;
    ColumnLaidBars& face = laid[f];
    if (face.count >= kLaidFaceBars) {
      full[f] = true;
      continue;
    }
    const double from = f < 2 ? y2 : x0, to = f < 2 ? y3 : x1;
    const double at = from != to ? (from - g.coordinate) / (from - to) : 0.5;
    face.at[face.count] = static_cast<float>(std::clamp(at, 0.0, 1.0));
    face.area[face.count] = static_cast<float>(BarArea(run->diameter));
    ++face.count;
  }
  for (int f = 0; f < 4; ++f)
    if (full[f]) laid[f].count = 0;
}

// Room for every bar twice (its starter); the groups start empty.
bool cGeoPil::ReserveBarGroups() {
  int bars = 0;
  for (int i = 0; i < runCount_; ++i) {
    if (runs_[i].side < 0) runs_[i].side = 0;
    if (runs_[i].side < 5) bars += std::max<int>(0, runs_[i].count);
  }
  barGroupCount = 0;
  if (!EnsureBarGroupCapacity(2 * bars)) return false;
  std::fill(barGroups.begin(), barGroups.end(), ColumnBarGroup());
  return true;
}

// The slots of the face in every zone: as many as the runs crossing the zone
// lay there (two more on the middle faces, whose end slots belong to the
// corners), evenly spaced between the covers, or round the circle.
void cGeoPil::SetUpFaceSlots(LayoutFace& f) {
  FaceSlots& fs = f.slots;
  const int face = f.face;
  fs.count.assign(static_cast<size_t>(zoneCount), 0);
  fs.spacing.assign(static_cast<size_t>(zoneCount), 0);
  for (int i = f.first; i < f.end; ++i) {
    if (!UsableRun(runs_[i])) continue;
    f.Remaining(i) = runs_[i].count;
    for (int z = runs_[i].firstZone - 1; z < runs_[i].lastZone; ++z) fs.count[static_cast<size_t>(z)] += runs_[i].count;
  }
  const bool middleFace = face == 2 || face == 3;
  int u = 0;
  for (int& c : fs.count) {
    if (middleFace) c += 2;
    u = std::max(u, c);
  }
  fs.slot.assign(static_cast<size_t>(zoneCount), std::vector<BarSlot>(static_cast<size_t>(u)));
  for (int z = 0; z < zoneCount; ++z) {
    const ColumnStackZone& zone = zones[static_cast<size_t>(z)];
    const int c = fs.count[static_cast<size_t>(z)];
    const int w = zone.faces[FaceIndex(face)].width;
    if (c <= 0) {
      fs.spacing[static_cast<size_t>(z)] = w;
      continue;
    }
    const int d = zone.cover + 10;
    double spacing, start;
    if (face == 4) {
      spacing = static_cast<double>(static_cast<int>(kPi * (zone.faces[0].width - 2 * zone.cover))) / c;
      start = 0;
    } else {
      spacing = static_cast<double>(w - 2 * d) / (c > 1 ? c - 1 : 1);
      start = ColumnFaceOffset(columnLine, w, w, face < 2 ? 3 : 1) + d;
    }
    std::vector<BarSlot>& slots = fs.slot[static_cast<size_t>(z)];
    for (int k = 0; k < c; ++k) {
      slots[static_cast<size_t>(k)].coordinate = static_cast<int>(start + k * spacing);
      slots[static_cast<size_t>(k)].halfSpacing = static_cast<int>(spacing) / 2;
    }
    if (middleFace) slots[0].occupant = slots[static_cast<size_t>(c - 1)].occupant = -1;
    fs.spacing[static_cast<size_t>(z)] = static_cast<int>(spacing);
  }
  fs.order.resize(static_cast<size_t>(zoneCount));
  for (int z = 0; z < zoneCount; ++z) fs.order[static_cast<size_t>(z)] = z;
}

// One bar of run `runIndex` near `x`: in every zone of the run, in laying
// order, the free slot nearest the bar's position so far; the bar stands at
// the mean of its slots weighted by the narrowness of their spacing, or at
// the middle of the face where it found itself there between two slots.
void cGeoPil::PlaceBar(LayoutFace& f, int runIndex, int x) {
  if (barGroupCount >= static_cast<int>(barGroups.size())) return;
  FaceSlots& fs = f.slots;
  const ColumnBarRun& run = runs_[runIndex];
  ColumnBarGroup& g = barGroups[static_cast<size_t>(barGroupCount)];
  g = ColumnBarGroup();
  g.run = runIndex;
  long double sumW = 0, sumWX = 0;
  int cx = x;
  bool centred = false;
  int centre = x;
  for (int z : fs.order) {
    if (z < run.firstZone - 1 || z > run.lastZone - 1) continue;
    const int c = fs.count[static_cast<size_t>(z)];
    std::vector<BarSlot>& slots = fs.slot[static_cast<size_t>(z)];
    // Of two free slots equally near, the one farther from the middle of
    // the face: a bar laid from the high end then takes the mirror image of
    // the slot its partner from the low end took, and the bars of a face
    // stand symmetric about its middle wherever its zones allow it.
    const long long twiceMiddle = c > 0 ? static_cast<long long>(slots[0].coordinate) + slots[static_cast<size_t>(c - 1)].coordinate : 0;
    auto outward = [&](int k) { return std::llabs(2LL * slots[static_cast<size_t>(k)].coordinate - twiceMiddle); };
    int best = -1;
    bool between = false;
    for (int k = 0; k < c; ++k) {
      if (slots[static_cast<size_t>(k)].occupant != 0) continue;
      if (best < 0) {
        best = k;
        continue;
      }
      const int dk = std::abs(slots[static_cast<size_t>(k)].coordinate - cx);
      const int db = std::abs(slots[static_cast<size_t>(best)].coordinate - cx);
      if (dk < db || (dk == db && outward(k) > outward(best))) {
        best = k;
        between = false;
      } else if (dk == db && outward(k) == outward(best) && slots[static_cast<size_t>(k)].coordinate != slots[static_cast<size_t>(best)].coordinate) {
        between = true;
      }
    }
    if (best < 0) continue;
    // Two free slots on either side of a bar at the middle of the face (a
    // zone of an even count beside one of an odd count): the bar keeps the
    // middle, where the zone that holds it alone has it symmetric, and takes
    // the first of the two.
    if (between && !centred) {
      centred = true;
      centre = cx;
    }
    BarSlot& s = slots[static_cast<size_t>(best)];
    s.occupant = barGroupCount + 1;
    int coordinate = s.coordinate;
    const int shift = run.diameter / 2 - 10;
    if (best == c - 1)
      coordinate -= shift;
    else if (best == 0)
      coordinate += shift;
    const long long root = 8192 / std::max(1, s.halfSpacing - 10);
    const long double weight = static_cast<long double>(root * root);
    sumW += weight;
    sumWX += weight * coordinate;
    // A slot whose half spacing passes 8,202 mm weighs nothing (a damaged
    // section's): the bar goes on from where it was.
    if (sumW > 0) cx = static_cast<int>(sumWX / sumW);
  }
  g.coordinate = centred ? centre : sumW > 0 ? static_cast<int32_t>(sumWX / sumW) : x;
  --f.Remaining(runIndex);
  ++barGroupCount;
}

// The first free slot of zone `z` from the low (or high) end, -1 when none.
int cGeoPil::FreeSlot(const LayoutFace& f, int z, bool fromLow) {
  const int c = f.slots.count[static_cast<size_t>(z)];
  const std::vector<BarSlot>& slots = f.slots.slot[static_cast<size_t>(z)];
  for (int i = 0; i < c; ++i) {
    const int k = fromLow ? i : c - 1 - i;
    if (slots[static_cast<size_t>(k)].occupant == 0) return k;
  }
  return -1;
}

// The corners first, on faces 0 and 1: each run's end slots in its last zone.
void cGeoPil::PlaceCornerBars(LayoutFace& f) {
  if (f.face >= 2) return;
  for (int i = f.first; i < f.end; ++i) {
    if (!UsableRun(runs_[i])) continue;
    const int z = runs_[i].lastZone - 1;
    const int c = f.slots.count[static_cast<size_t>(z)];
    std::vector<BarSlot>& slots = f.slots.slot[static_cast<size_t>(z)];
    if (f.Remaining(i) > 0 && slots[0].occupant == 0) PlaceBar(f, i, slots[0].coordinate);
    if (f.Remaining(i) > 0 && slots[static_cast<size_t>(c - 1)].occupant == 0)
      PlaceBar(f, i, slots[static_cast<size_t>(c - 1)].coordinate);
  }
}

// The zones in laying order: narrow faces first, then the wider spacing
// (a shell sort, stable enough for the order the bars have always had).
void cGeoPil::OrderZonesNarrowFirst(LayoutFace& f) {
  FaceSlots& fs = f.slots;
  const int n = zoneCount;
  for (int gap = n / 2; gap > 0; gap /= 2)
    for (int i = gap; i < n; ++i)
      for (int j = i; j >= gap; j -= gap) {
        const int a = fs.order[static_cast<size_t>(j)], b = fs.order[static_cast<size_t>(j - gap)];
        const int wa = zones[static_cast<size_t>(a)].faces[FaceIndex(f.face)].width;
        const int wb = zones[static_cast<size_t>(b)].faces[FaceIndex(f.face)].width;
        if (wa > wb || (wa == wb && fs.spacing[static_cast<size_t>(a)] < fs.spacing[static_cast<size_t>(b)])) break;
        std::swap(fs.order[static_cast<size_t>(j)], fs.order[static_cast<size_t>(j - gap)]);
      }
}

// The rest, zone by zone in laying order, from both ends alternately.
void cGeoPil::PlaceRemainingBars(LayoutFace& f) {
  for (int z : f.slots.order)
    for (int i = f.first; i < f.end; ++i) {
      if (!UsableRun(runs_[i]) || z < runs_[i].firstZone - 1 || z > runs_[i].lastZone - 1) continue;
      while (f.Remaining(i) > 0) {
        int k = FreeSlot(f, z, true);
        if (k < 0) break;
        PlaceBar(f, i, f.slots.slot[static_cast<size_t>(z)][static_cast<size_t>(k)].coordinate);
        if (f.Remaining(i) <= 0) break;
        k = FreeSlot(f, z, false);
        if (k < 0) break;
        PlaceBar(f, i, f.slots.slot[static_cast<size_t>(z)][static_cast<size_t>(k)].coordinate);
      }
    }
}

// Lengths, ends, and the laps into the storey above, of the `laid` bars.
void cGeoPil::SetBarLengthsAndLaps(const CProgetto& design, int laid) {
  for (int i = 0; i < laid; ++i) {
    ColumnBarGroup& g = barGroups[static_cast<size_t>(i)];
    const ColumnBarRun& run = runs_[g.run];
    const int z0 = run.firstZone - 1, z1 = run.lastZone - 1;
    const int a = Anchorage(design, storeys[static_cast<size_t>(z1 / 2)].topLevel, run.diameter);
    g.isStarter = 0;
    g.headEnd = static_cast<int16_t>(HeadEndCode(g));
    g.footEnd = static_cast<int16_t>(FootEndCode(g));
    g.length = RoundUp50(ZonesLength(z0, z1));
    const ColumnStoreyRecord& s0 = storeys[static_cast<size_t>(z0 / 2)];
    if (IsHeadZone(z0)) {
      const int H = s0.headLimit - s0.zoneBase;
      g.start = s0.zoneBase + H / 2 - std::min(H / 2, a);
      g.length += std::min(H / 2, a);
      g.flags |= kBarFootExtended;
    } else {
      g.start = s0.zoneBase;
      g.flags &= static_cast<uint8_t>(~kBarFootExtended);
    }
    if (IsHeadZone(z1)) {
      const int e = std::min(LengthAbove(g), std::max<int>(a, ProjectParameters.minLapLength));
      g.length -= 50;
      if (e > 0) {
        g.length += e + 50;
        if (z1 + 1 < zoneCount) zones[static_cast<size_t>(z1 + 1)].faces[FaceIndex(run.side)].lapArea += BarArea(run.diameter);
      }
    }
    g.flags &= static_cast<uint8_t>(~kBarContinuedAbove);
  }
}

// A bar that starts above the line's first storey continues a bar of its
// face ending in the head zone below (of no smaller diameter, within the
// anchor radius): that one is marked continued, this one's foot extended.
// The first such bar in the order of the bars is taken. The bars are found
// through their side and last zone (bars of each kept in their order): a
// stack of many storeys does not look at every bar for every bar.
void cGeoPil::LinkContinuedBars(int laid) {
  // Per key side x (zoneCount + 1) + lastZone, the bars ending there in
  // their order: first[key] .. first[key + 1] in `order`.
  thread_local std::vector<int> first, order;
  const int keys = 5 * (zoneCount + 1);
  // Every laid bar comes from a usable run; should one not, each bar looks
  // at every other.
  for (int k = 0; k < laid; ++k)
    if (!UsableRun(runs_[barGroups[static_cast<size_t>(k)].run])) {
      LinkContinuedBarsByScan(laid);
      return;
    }
  first.assign(static_cast<size_t>(keys) + 1, 0);
  order.resize(static_cast<size_t>(std::max(laid, 0)));
  auto key = [this](const ColumnBarRun& run) { return run.side * (zoneCount + 1) + run.lastZone; };
  for (int k = 0; k < laid; ++k) ++first[static_cast<size_t>(key(runs_[barGroups[static_cast<size_t>(k)].run])) + 1];
  for (int c = 0; c < keys; ++c) first[static_cast<size_t>(c) + 1] += first[static_cast<size_t>(c)];
  {
    thread_local std::vector<int> next;
    next.assign(first.begin(), first.end() - 1);
    for (int k = 0; k < laid; ++k)
      order[static_cast<size_t>(next[static_cast<size_t>(key(runs_[barGroups[static_cast<size_t>(k)].run]))]++)] = k;
  }
  for (int i = 0; i < laid; ++i) {
    ColumnBarGroup& r = barGroups[static_cast<size_t>(i)];
    const ColumnBarRun& rr = runs_[r.run];
    const ColumnStoreyRecord& firstStorey = storeys[static_cast<size_t>((rr.firstZone - 1) / 2)];
    if (!(rr.firstZone > 1 || firstStorey.bottomLevel > ColumnLineTable[columnLine].lf)) continue;
    // The bars of the same side whose last zone is the head zone below.
    if (!IsHeadZone(rr.firstZone - 2)) continue;
    const int below = rr.side * (zoneCount + 1) + rr.firstZone - 1;
    for (int at = first[static_cast<size_t>(below)]; at < first[static_cast<size_t>(below) + 1]; ++at) {
      const int k = order[static_cast<size_t>(at)];
      ColumnBarGroup& t = barGroups[static_cast<size_t>(k)];
      const ColumnBarRun& tr = runs_[t.run];
      if (k == i) continue;
      if (tr.diameter < rr.diameter || (t.flags & kBarContinuedAbove) || t.headEnd == 0) continue;
      if (std::abs(t.coordinate - r.coordinate) >= ProjectParameters.anchorRadius) continue;
      t.flags |= kBarContinuedAbove;
      r.flags |= kBarFootExtended;
      break;
    }
  }
}

void cGeoPil::LinkContinuedBarsByScan(int laid) {
  for (int i = 0; i < laid; ++i) {
    ColumnBarGroup& r = barGroups[static_cast<size_t>(i)];
    const ColumnBarRun& rr = runs_[r.run];
    const ColumnStoreyRecord& first = storeys[static_cast<size_t>((rr.firstZone - 1) / 2)];
    if (!(rr.firstZone > 1 || first.bottomLevel > ColumnLineTable[columnLine].lf)) continue;
    for (int k = 0; k < laid; ++k) {
      ColumnBarGroup& t = barGroups[static_cast<size_t>(k)];
      const ColumnBarRun& tr = runs_[t.run];
      if (k == i || FaceIndex(tr.side) != FaceIndex(rr.side) || tr.side != rr.side) continue;
      if (tr.lastZone != rr.firstZone - 1 || !IsHeadZone(tr.lastZone - 1)) continue;
      if (tr.diameter < rr.diameter || (t.flags & kBarContinuedAbove) || t.headEnd == 0) continue;
      if (std::abs(t.coordinate - r.coordinate) >= ProjectParameters.anchorRadius) continue;
      t.flags |= kBarContinuedAbove;
      r.flags |= kBarFootExtended;
      break;
    }
  }
}

// The feet of the bars starting in a foot zone that nothing continues: down
// by an anchorage where the storey below does not lap enough steel.
void cGeoPil::ExtendBarFeet(const CProgetto& design, int laid) {
  for (int i = 0; i < laid; ++i) {
    ColumnBarGroup& g = barGroups[static_cast<size_t>(i)];
    const ColumnBarRun& run = runs_[g.run];
    const int z0 = run.firstZone - 1;
    if ((g.flags & kBarFootExtended) || IsHeadZone(z0)) continue;
    const ColumnStoreyRecord& s = storeys[static_cast<size_t>(z0 / 2)];
    const ColumnFaceBlock& f = zones[static_cast<size_t>(z0)].faces[FaceIndex(run.side)];
    if (s.previous < 0 || f.lapArea < f.steelArea) ExtendFoot(g, Anchorage(design, s.topLevel, run.diameter));
  }
}

// A starter bar beside every bar with a lap below, one diameter towards the
// face's centre.
void cGeoPil::AddStarterBars(int laid) {
  for (int i = 0; i < laid; ++i) {
    const ColumnBarGroup& g = barGroups[static_cast<size_t>(i)];
    if (g.lapLength <= 0 || barGroupCount >= static_cast<int>(barGroups.size())) continue;
    const ColumnBarRun& run = runs_[g.run];
    ColumnBarGroup starter = g;
    starter.start = g.start - g.lapBelow;
    starter.length = g.lapLength;
    if (run.side < 4) {
      const int centre = zones[static_cast<size_t>(run.firstZone - 1)].faces[run.side].centre;
      starter.coordinate += g.coordinate < centre ? run.diameter : -run.diameter;
    }
    starter.zone = static_cast<int16_t>(run.firstZone - 1);
    starter.flags = kBarContinuedAbove | kBarFootExtended;
    starter.isStarter = 1;
    starter.planPoint = BarPlanPoint(starter);
    barGroups[static_cast<size_t>(barGroupCount++)] = starter;
  }
}
