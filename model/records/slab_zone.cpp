/*
 * Maintains the plan polygons of slabs, whose vertices are column line numbers, together with the
 * slab field each zone has on each level. Both tables share the zone index, so insertion and
 * deletion move them in step, with Dimensions.ns as the count. Normalising brings a vertex list
 * into one standard order, which lets repeated zones be found by comparing lists entry by entry.
 * Cutting and pasting act on the level held in Flux, and picking starts from its current zone. The
 * support search compares slab and beam heights to name the beam section that carries an edge.
 */
#include "model/records/slab_zone.h"

#include <algorithm>
#include <cstdlib>

#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/hub/flux.h"
#include "model/records/level.h"
#include "model/records/section_type.h"
#include "model/records/slab_type.h"
#include "model/records/span.h"
#include "platform/ui.h"

RecordTable<SlabZoneRecord> SlabZoneTable;
LevelRowTable<SlabFieldRecord> LevelSlabFieldTable;

namespace {

constexpr SlabZoneRecord MakeDefaultSlabZone() {
  SlabZoneRecord r{};
  r.v[0] = 1;
  r.v[1] = 2;
  r.v[2] = 4;
  r.v[3] = 3;
  r.nv = 4;
  return r;
}

constexpr SlabFieldRecord MakeSlabFieldTemplate(int16_t slabType) {
  SlabFieldRecord r{};
  r.impalcato = slabType;
  r.idv = 3;
  r.crs = 33;
  return r;
}

}  // namespace

const SlabZoneRecord kDefaultSlabZone = MakeDefaultSlabZone();
// Entry 0 has no slab type and serves level 0; entry 1 has type 1 and serves the other levels.
const SlabFieldRecord kDefaultSlabFields[2] = {MakeSlabFieldTemplate(0), MakeSlabFieldTemplate(1)};
const SlabFieldRecord kDefaultSlabFieldTemplate = MakeSlabFieldTemplate(1);

int VertexCount(const SlabZoneRecord& zone) {
  const int n = zone.nv;
  return n < 0 ? 0 : std::min<int>(n, kMaxSlabZoneVertices);
}

void ClearSlabZoneRecord(SlabZoneRecord& record) { record = SlabZoneRecord{}; }

void InitSlabFieldTemplate(SlabFieldRecord& record, int16_t slabType) { record = MakeSlabFieldTemplate(slabType); }

const SlabFieldRecord& DefaultSlabFieldRecord(int level) { return kDefaultSlabFields[level == 0 ? 0 : 1]; }

namespace {

int LevelsInUse() { return std::min<int>(Dimensions.nl, LevelSlabFieldTable.Levels()); }

int ZonesInUse() { return std::min<int>(Dimensions.ns, SlabZoneTable.Capacity()); }

bool IsColumnLine(int line) { return line >= 1 && line <= Dimensions.nc && line <= ColumnLineTable.Capacity(); }

// The plan position of column line `line` (1-based); (0, 0) for no line.
TPoint LinePoint(int line) {
  if (!IsColumnLine(line)) return TPoint{0, 0};
  const ColumnLineRecord& c = ColumnLineTable[line - 1];
  return TPoint{c.xf, c.yf};
}

// The elevation of a level, mm; levels beyond the table take the nearest one.
int32_t LevelQuota(int level) {
  const int n = std::min<int>(Dimensions.nl, LevelTable.Capacity());
  if (n <= 0) return 0;
  if (level < 0) level = 0;
  if (level >= n) level = n - 1;
  return LevelTable[level].quota;
}

// The lowering of a column line's top when `level` is its top level.
int32_t TopLowering(int line, int level) {
  if (!IsColumnLine(line)) return 0;
  const ColumnLineRecord& c = ColumnLineTable[line - 1];
  return level == c.topLevel ? c.rc : 0;
}

// The first edge m of the old list joining the vertices p and q (either
// order), as its span; 0 when the old list has no such edge.
int16_t EdgeSpanBetween(const int16_t* v, const int16_t* l, int n, int16_t p, int16_t q) {
  for (int m = 0; m < n; ++m) {
    // Edge m ends at vertex m, and edge 0 closes the polygon from the last vertex. With vertices
    // 1, 2, 4, 3, l[0] is the edge 3-1 and l[1] the edge 1-2.
    const int16_t a = v[m == 0 ? n - 1 : m - 1], b = v[m];
    if ((a == p && b == q) || (a == q && b == p)) return l[m];
  }
  return 0;
}

// Rearranges zone `zone` after its vertex list became `order` (old positions
// of the new vertices, newCount of them): edges follow their vertex pairs,
// and the dp and dv of its slab field on every level follow their vertex.
void ApplyVertexOrder(SlabZoneRecord& zone, int zoneIndex, const int16_t* order, int newCount) {
  const int oldCount = VertexCount(zone);
  int16_t oldV[kMaxSlabZoneVertices], oldL[kMaxSlabZoneVertices];
  std::copy(zone.v, zone.v + kMaxSlabZoneVertices, oldV);
  std::copy(zone.l, zone.l + kMaxSlabZoneVertices, oldL);
  for (int k = 0; k < kMaxSlabZoneVertices; ++k) {
    zone.v[k] = k < newCount ? oldV[order[k]] : 0;
    zone.l[k] = 0;
  }
  // Edges are looked up by vertex pair because they don't follow the vertex positions: reversing
  // 1, 2, 4, 3 into 3, 4, 2, 1 keeps edge 0 in place and swaps edges 1 and 3. A pair that was not
  // an edge before gets 0.
  for (int k = 0; k < newCount; ++k)
    zone.l[k] = EdgeSpanBetween(oldV, oldL, oldCount, zone.v[k == 0 ? newCount - 1 : k - 1], zone.v[k]);
  zone.nv = static_cast<int16_t>(newCount);
  // A negative index marks a record outside the table, which has no slab fields to rearrange.
  if (zoneIndex < 0) return;
  for (int level = 0; level < LevelsInUse(); ++level) {
    if (zoneIndex >= LevelSlabFieldTable.RowCapacity()) break;
    SlabFieldRecord& f = LevelSlabFieldTable.At(level, zoneIndex);
    int16_t dp[kMaxSlabZoneVertices], dv[kMaxSlabZoneVertices];
    for (int k = 0; k < kMaxSlabZoneVertices; ++k) {
      dp[k] = k < newCount ? f.dp[order[k]] : 0;
      dv[k] = k < newCount ? f.dv[order[k]] : 0;
    }
    std::copy(dp, dp + kMaxSlabZoneVertices, f.dp);
    std::copy(dv, dv + kMaxSlabZoneVertices, f.dv);
  }
}

// Covers the levels the table holds, not only those in use, so no field is left behind under the
// old zone number.
void MoveZone(int from, int to) {
  SlabZoneTable[to] = SlabZoneTable[from];
  for (int level = 0; level < LevelSlabFieldTable.Levels(); ++level)
    LevelSlabFieldTable.At(level, to) = LevelSlabFieldTable.At(level, from);
}

}  // namespace

// Expects Dimensions.ns to be raised already and sizes both tables from it. If the second one
// fails, the first goes back to its old capacity, so the two stay in step.
bool GrowSlabZoneTables() {
  const int count = Dimensions.ns;
  if (count <= SlabZoneTable.Capacity() && count <= LevelSlabFieldTable.RowCapacity()) return true;
  const int oldCapacity = SlabZoneTable.Capacity();
  const int capacity = std::max(count, oldCapacity);
  if (!SlabZoneTable.Reallocate(capacity)) return false;
  if (!LevelSlabFieldTable.ReallocateRows(capacity)) {
    SlabZoneTable.Reallocate(oldCapacity);  // back to the old block, records kept
    return false;
  }
  return true;
}

bool NormalizeSlabZone(int16_t* vertices, int16_t& count, int16_t* order) {
  if (!vertices || count < 0) return false;
  // Nothing is written to the caller's arrays until the checks here and the three-vertex minimum
  // below have passed, so on false they are unchanged.
  for (int k = 0; k < count; ++k)
    if (!IsColumnLine(vertices[k])) return false;
  int16_t kept[kMaxSlabZoneVertices], from[kMaxSlabZoneVertices];
  int n = 0;
  for (int k = 0; k < count && n < kMaxSlabZoneVertices; ++k) {
    // A repeated line keeps its first occurrence, and from remembers where each kept one stood in
    // the input.
    if (std::find(kept, kept + n, vertices[k]) != kept + n) continue;
    kept[n] = vertices[k];
    from[n] = static_cast<int16_t>(k);
    ++n;
  }
  if (n < 3) return false;
  int s = 0;
  for (int k = 1; k < n; ++k)
    if (kept[k] < kept[s]) s = k;
  TPoint points[kMaxSlabZoneVertices];
  for (int k = 0; k < n; ++k) points[k] = LinePoint(kept[k]);
  TPoint centroid;
  const bool counterClockwise = PolygonCentroid(points, n, centroid) > 0.0;
  int16_t newOrder[kMaxSlabZoneVertices];
  // The lowest line number comes first and the list is walked backwards when it isn't
  // counterclockwise, so one polygon gives one list. A clockwise 5, 3, 8 has s = 1 and takes
  // positions 1, 0, 2, giving 3, 5, 8. Adding n keeps the remainder from going negative.
  for (int k = 0; k < n; ++k) newOrder[k] = counterClockwise ? static_cast<int16_t>((s + k) % n)
                                                             : static_cast<int16_t>((s - k + n) % n);
  const int oldCount = count;
  for (int k = 0; k < n; ++k) {
    vertices[k] = kept[newOrder[k]];
    if (order) order[k] = from[newOrder[k]];
  }
  for (int k = n; k < oldCount; ++k) vertices[k] = 0;
  count = static_cast<int16_t>(n);
  return true;
}

// Compares position by position, so a rotated or reversed list counts as different; both lists
// need the normalised order first.
bool SameVertexList(int countA, const int16_t* a, int countB, const int16_t* b) {
  if (countA != countB) return false;
  for (int k = 0; k < countA; ++k)
    if (a[k] != b[k]) return false;
  return true;
}

// Takes a 0-based zone but returns a 1-based number, 0 for no match. Two zones without vertices
// count as equal.
int FindDuplicateSlabZone(int zone) {
  if (zone < 0 || zone >= ZonesInUse()) return 0;
  const SlabZoneRecord& z = SlabZoneTable[zone];
  for (int k = 0; k < ZonesInUse(); ++k) {
    if (k == zone) continue;
    const SlabZoneRecord& other = SlabZoneTable[k];
    if (SameVertexList(VertexCount(z), z.v, VertexCount(other), other.v)) return k + 1;
  }
  return 0;
}

bool NormalizeStoredSlabZone(int zone) {
  if (zone < 0 || zone >= ZonesInUse()) return false;
  SlabZoneRecord& z = SlabZoneTable[zone];
  int16_t vertices[kMaxSlabZoneVertices];
  std::copy(z.v, z.v + kMaxSlabZoneVertices, vertices);
  int16_t count = static_cast<int16_t>(VertexCount(z));
  int16_t order[kMaxSlabZoneVertices];
  if (!NormalizeSlabZone(vertices, count, order)) return false;
  ApplyVertexOrder(z, zone, order, count);
  return true;
}

void ReverseSlabZone(int zone) {
  if (zone < 0 || zone >= ZonesInUse()) return;
  SlabZoneRecord& z = SlabZoneTable[zone];
  const int n = VertexCount(z);
  int16_t order[kMaxSlabZoneVertices];
  for (int k = 0; k < n; ++k) order[k] = static_cast<int16_t>(n - 1 - k);
  ApplyVertexOrder(z, zone, order, n);
}

bool InsertSlabZone(int position, SlabZoneRecord* record) {
  if (!record || position < 1 || position > Dimensions.ns + 1) return false;
  if (record->nv < 0 || record->nv > kMaxSlabZoneVertices) return false;
  if (record->nv > 0) {
    int16_t order[kMaxSlabZoneVertices];
    int16_t count = record->nv;
    int16_t vertices[kMaxSlabZoneVertices];
    std::copy(record->v, record->v + kMaxSlabZoneVertices, vertices);
    if (!NormalizeSlabZone(vertices, count, order)) return false;
    // The caller's own record is put in order here, and stays so even if the zone is then refused
    // as repeated.
    ApplyVertexOrder(*record, -1, order, count);
    for (int k = 0; k < ZonesInUse(); ++k) {
      const SlabZoneRecord& other = SlabZoneTable[k];
      if (SameVertexList(record->nv, record->v, VertexCount(other), other.v)) {
        Flux.statusText = " Operazione annullata [Zona ripetuta]";
        return false;
      }
    }
  }
  const SlabZoneRecord copy = *record;  // the record may live in the table itself
  int16_t& count = Dimensions.ns;
  // The count goes up first because GrowSlabZoneTables sizes the tables from it; a failure takes
  // it back.
  ++count;
  if (!GrowSlabZoneTables()) {
    --count;
    Flux.statusText = "Operazione annullata [Memoria non disponibile]";
    return false;
  }
  // Runs from the top down so that no zone is overwritten before it has moved. With count now 5
  // and position 3, index 3 goes to 4, then 2 to 3.
  for (int k = count - 1; k >= position; --k) MoveZone(k - 1, k);
  Flux.SetCurrent(SelectionSlabZone, position);
  SlabZoneTable[position - 1] = copy;
  // The shift only copies, so this slot can still have the fields of the zone that moved up;
  // zeroing them leaves the new zone with no slab on any level.
  for (int level = 0; level < LevelSlabFieldTable.Levels(); ++level)
    ZeroRecord(LevelSlabFieldTable.At(level, position - 1));
  Flux.NotifyChange(ChangeSlabZoneData, InvalidationStructure);
  Flux.statusText.clear();
  return true;
}

bool DeleteSlabZone(int position, SlabZoneRecord* out) {
  int16_t& count = Dimensions.ns;
  if (position < 1 || position > ZonesInUse()) return false;
  if (out) *out = SlabZoneTable[position - 1];
  bool used = false;
  for (int level = 0; level < LevelsInUse(); ++level)
    used = used || LevelSlabFieldTable.At(level, position - 1).impalcato != 0;
  // The question appears only if a level in use has a slab here. Any answer but yes leaves the
  // tables untouched, though out is already filled.
  if (used && ShowMessage(10009, 10000, IconQuestion, ButtonsYesNo) != AnswerYes) return false;
  const uint8_t confirm = Flux.confirmEdits;
  const int32_t currentLevel = Flux.level;
  Flux.confirmEdits = 0;
  // CutSlabField works on Flux.level, so the level is set for each cut and restored afterwards, as
  // is confirmEdits. Level 0 gets no cut of its own; its field goes when the zones shift down.
  for (int level = LevelsInUse() - 1; level >= 1; --level) {
    if (LevelSlabFieldTable.At(level, position - 1).impalcato == 0) continue;
    Flux.level = level;
    CutSlabField(position, nullptr);
  }
  Flux.level = currentLevel;
  Flux.confirmEdits = confirm;
  // Runs upwards, since each zone moves one place down: with count 5 and position 3, index 3 goes
  // to 2, then 4 to 3, and the last slot is zeroed.
  for (int k = position; k < count; ++k) MoveZone(k, k - 1);
  ZeroRecord(SlabZoneTable[count - 1]);
  for (int level = 0; level < LevelSlabFieldTable.Levels(); ++level)
    ZeroRecord(LevelSlabFieldTable.At(level, count - 1));
  --count;
  Flux.slabZone = position - 1 < 1 ? 1 : position - 1;
  Flux.NotifyChange(ChangeSlabZoneData, InvalidationStructure);
  return true;
}

// Stores for each edge the 1-based number of the first span that joins its two column lines in
// either direction, or 0. The result is true only when every edge has a span. An nv above the
// maximum is cut down in the record itself.
bool LinkSlabZoneEdges(SlabZoneRecord& zone) {
  if (zone.nv <= 0) return false;
  if (zone.nv > kMaxSlabZoneVertices) zone.nv = kMaxSlabZoneVertices;
  const int n = zone.nv;
  const int spans = std::min<int>(Dimensions.nb, SpanDefinitionTable.Capacity());
  bool all = true;
  for (int k = 0; k < n; ++k) {
    const int16_t prev = zone.v[k == 0 ? n - 1 : k - 1], cur = zone.v[k];
    zone.l[k] = 0;
    for (int s = 0; s < spans; ++s) {
      const SpanDefinition& d = SpanDefinitionTable[s];
      if ((d.i == prev && d.j == cur) || (d.i == cur && d.j == prev)) {
        zone.l[k] = static_cast<int16_t>(s + 1);
        break;
      }
    }
    all = all && zone.l[k] != 0;
  }
  return all;
}

// Sums the cross products of consecutive vertices, so the sign follows the direction of the list.
// Coordinates are scaled by 0.1: a rectangle 4000 by 5000 counts as 400 by 500 and gives 200000 in
// size.
double SlabZoneArea(const SlabZoneRecord& zone) {
  const int n = VertexCount(zone);
  if (n < 3) return 0.0;
  double sum = 0.0;
  for (int k = 0; k < n; ++k) {
    const TPoint p = LinePoint(zone.v[k == 0 ? n - 1 : k - 1]), q = LinePoint(zone.v[k]);
    const double px = p.x * 0.1, py = p.y * 0.1, qx = q.x * 0.1, qy = q.y * 0.1;
    sum += px * qy - qx * py;
  }
  return sum / 2.0;
}

void UpdateSlabZoneFoundationLevel(SlabZoneRecord& zone) {
  // The zone takes the highest lf among its columns, never less than 0; FindSlabFieldAt ignores
  // fields on levels below it.
  int16_t lf = 0;
  for (int k = 0; k < VertexCount(zone); ++k)
    if (IsColumnLine(zone.v[k])) lf = std::max(lf, ColumnLineTable[zone.v[k] - 1].lf);
  zone.lf = lf;
}

bool FindSlabZoneAt(int32_t x, int32_t y) {
  const int n = ZonesInUse();
  const TPoint p{x, y};
  for (int step = 0; step < n; ++step) {
    // slabZone is 1-based, so used as an index it already points to the next zone. With zone 2 of
    // 5 current, indices 2, 3, 4, 0, 1 are tried, so repeated calls at one point step through
    // overlapping zones.
    const int z = (Flux.slabZone + step) % n;  // the zone after the current one first
    const SlabZoneRecord& zone = SlabZoneTable[z];
    const int count = VertexCount(zone);
    if (count < 3) continue;
    TPoint points[kMaxSlabZoneVertices];
    for (int k = 0; k < count; ++k) points[k] = LinePoint(zone.v[k]);
    if (!PointInConvexPolygon(points, count, p)) continue;
    Flux.SetCurrent(SelectionSlabZone, z + 1);
    return true;
  }
  return false;
}

// The zone found stays selected even when the result is false because it has no slab on this level
// or the level is below its lf.
bool FindSlabFieldAt(int32_t x, int32_t y) {
  if (!FindSlabZoneAt(x, y)) return false;
  const int z = Flux.slabZone - 1, level = Flux.level;
  if (z < 0 || z >= ZonesInUse() || level < 0 || level >= LevelsInUse()) return false;
  return LevelSlabFieldTable.At(level, z).impalcato != 0 && SlabZoneTable[z].lf <= level;
}

bool PasteSlabField(int zone, const SlabFieldRecord* record) {
  const int level = Flux.level;
  if (!record || zone < 1 || zone > ZonesInUse() || zone > LevelSlabFieldTable.RowCapacity() || level < 0 ||
      level >= LevelSlabFieldTable.Levels())
    return false;
  SlabFieldRecord& f = LevelSlabFieldTable.At(level, zone - 1);
  f = *record;
  if (f.idv < 3) f.idv = 3;
  Flux.slabZone = zone;
  Flux.NotifyChange(ChangeSlabFieldData, InvalidationStructure);
  return true;
}

bool CutSlabField(int zone, SlabFieldRecord* out) {
  const int level = Flux.level;
  if (zone < 1 || zone > ZonesInUse() || zone > LevelSlabFieldTable.RowCapacity() || level < 0 ||
      level >= LevelSlabFieldTable.Levels())
    return false;
  SlabFieldRecord& f = LevelSlabFieldTable.At(level, zone - 1);
  if (out) *out = f;
  ZeroRecord(f);
  Flux.slabZone = zone;
  Flux.NotifyChange(ChangeSlabFieldData, InvalidationStructure);
  return true;
}

// Returns the section number of the beam that carries the edge, with its level in supportLevel, or
// 0 if none does. Both edge and zone are 0-based. The beam of a span split under a wall panel is
// tried first, then the levels from the bottom up, and the first beam that meets the slab at both
// ends wins.
int FindSlabEdgeSupport(int edge, int zone, int level, int& supportLevel) {
  supportLevel = level;
  if (zone < 0 || zone >= ZonesInUse() || zone >= LevelSlabFieldTable.RowCapacity() || level < 0 ||
      level >= LevelsInUse())
    return 0;
  const SlabZoneRecord& z = SlabZoneTable[zone];
  const int n = VertexCount(z);
  if (edge < 0 || edge >= n) return 0;
  const SlabFieldRecord& field = LevelSlabFieldTable.At(level, zone);

  // The two ends of the edge: their level and vertical offset.
  const int vertex[2] = {edge == 0 ? n - 1 : edge - 1, edge};
  int16_t line[2];
  int endLevel[2];
  int32_t offset[2];
  for (int e = 0; e < 2; ++e) {
    line[e] = z.v[vertex[e]];
    endLevel[e] = level + field.dp[vertex[e]];
    offset[e] = field.dv[vertex[e]] - TopLowering(line[e], endLevel[e]);
  }
  const int span = z.l[edge];
  const bool hasSpan = span >= 1 && span <= Dimensions.nb && span <= SpanDefinitionTable.Capacity() &&
                       span <= LevelSpanTable.RowCapacity();
  // The edge may run from j to i; swapping puts its ends in the span's order, so index 0 matches
  // d.i in the height comparison.
  if (hasSpan && SpanDefinitionTable[span - 1].i != line[0]) {
    std::swap(line[0], line[1]);
    std::swap(endLevel[0], endLevel[1]);
    std::swap(offset[0], offset[1]);
  }

  int32_t t = 0;
  if (field.impalcato >= 1 && field.impalcato <= Dimensions.nf && field.impalcato <= SlabTypeTable.Capacity()) {
    const SlabTypeRecord& type = SlabTypeTable[field.impalcato - 1];
    t = type.hp + type.hm;
  }
  // On level 0 the slab is raised by its own thickness, in keeping with foundation beams, which
  // also stand above their level.
  const int32_t raise = level == 0 ? t : 0;

  if (hasSpan) {
    const SpanDefinition& d = SpanDefinitionTable[span - 1];
    const int levels = std::min<int>(Dimensions.nl, LevelSpanTable.Levels());
    if (d.half1 != 0 && d.half2 != 0) {
      // A span split under a wall panel: the panel's beam at the higher end carries the edge.
      const int top = std::max(endLevel[0], endLevel[1]);
      if (top >= 0 && top < levels) {
        const SpanRecord& beam = LevelSpanTable.At(top, span - 1);
        if (beam.sezione != 0 && beam.pan > 0) {
          supportLevel = top;
          return beam.sezione;
        }
      }
    }
    for (int i = 0; i < levels; ++i) {
      const SpanRecord& beam = LevelSpanTable.At(i, span - 1);
      if (beam.sezione < 1 || beam.sezione > Dimensions.nzt || beam.sezione > BeamSectionTable.Capacity())
        continue;
      const int32_t hb = BeamSectionTable[beam.sezione - 1].h;
      const int lj = i + beam.dp;
      int32_t top[2] = {LevelQuota(i) + beam.dvi - TopLowering(d.i, i),
                        LevelQuota(lj) + beam.dvj - TopLowering(d.j, lj)};
      int32_t bottom[2] = {top[0] - hb, top[1] - hb};
      if (i == 0) {
        // Foundation beams stand above their level.
        for (int e = 0; e < 2; ++e) {
          bottom[e] = top[e];
          top[e] += hb;
        }
      }
      bool carries = true;
      for (int e = 0; e < 2; ++e) {
        // Slab and beam must overlap in height at both ends; touching isn't enough. A slab 200
        // thick with its top at 3000 meets a beam from 2500 to 3000, as 0 and -300 are both below
        // 200. A beam with its top at 2800 fails, because the difference of 200 isn't below 200.
        const int32_t slabTop = LevelQuota(endLevel[e]) + offset[e] + raise, slabBottom = slabTop - t;
        carries = carries && slabTop - top[e] < t && bottom[e] - slabBottom < t;
      }
      if (carries) {
        supportLevel = i;
        return beam.sezione;
      }
    }
  }
  // Without a beam, the level is that of the end farther from the slab's own level, or of the
  // second end on a tie: for level 3 with ends at 4 and 3 it is 4.
  supportLevel = std::abs(endLevel[0] - level) > std::abs(endLevel[1] - level) ? endLevel[0] : endLevel[1];
  return 0;
}
