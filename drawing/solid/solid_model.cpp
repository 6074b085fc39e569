/*
 * Turns the building's record tables into a list of solids with faces and normals. The cModelgl
 * constructor counts the objects the tables call for, sizes the store once, attaches the objects
 * to shared vertex and face pools and computes the node points; SolidBuilder then fills the store
 * through a cursor, level by level. Beams note their ends at each node as they are built, and the
 * joints read those notes in a second pass, so joints must come last. An element that cannot be
 * shaped still takes up its object but leaves it empty, which keeps counting and filling in step.
 */
#include "drawing/solid/solid_model.h"

#include <algorithm>
#include <cmath>

#include "drawing/solid/solid_options.h"
#include "drawing/solid/triangulate.h"
#include "model/messages.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/footing_type.h"
#include "model/records/frame.h"
#include "model/records/level.h"
#include "model/records/section_type.h"
#include "model/records/slab_type.h"
#include "model/records/slab_zone.h"
#include "model/records/span.h"
#include "platform/numbers.h"

const SolidColour kSolidConcrete = {192, 192, 192};
const SolidColour kSolidBrick = {192, 120, 92};

namespace {


double Round(double v) { return std::round(v); }

int LevelCount() { return std::max(0, std::min<int>(Dimensions.nl, LevelCapacity())); }
int LineCount() { return std::max(0, std::min<int>(Dimensions.nc, ColumnLineTable.Capacity())); }
int SpanCount() { return std::max(0, std::min<int>(Dimensions.nb, SpanDefinitionTable.Capacity())); }
int ZoneCount() { return std::max(0, std::min<int>(Dimensions.ns, SlabZoneTable.Capacity())); }
int WallLineCount() { return std::clamp<int>(Dimensions.dnc, 0, LineCount()); }

// Levels outside the table are clamped to the nearest one, so callers may pass a level below 0 or
// past the top; without any levels the result is 0.
int32_t Quota(int level) {
  const int n = LevelCount();
  if (n == 0) return 0;
  return LevelTable[std::clamp(level, 0, n - 1)].quota;
}

// Section numbers are 1-based. Zero or a number past the table gives null, which BeamDepth and
// BeamWidth turn into a size of 0.
const SectionTypeRecord* BeamSection(int16_t section) {
  if (section < 1 || section > BeamSectionTable.Capacity()) return nullptr;
  return &BeamSectionTable[section - 1];
}
const SectionTypeRecord* ColumnSection(int16_t section) {
  if (section < 1 || section > ColumnSectionTable.Capacity()) return nullptr;
  return &ColumnSectionTable[section - 1];
}
int32_t BeamDepth(const SpanRecord& r) {
  const SectionTypeRecord* s = BeamSection(r.sezione);
  return s ? s->h : 0;
}
int32_t BeamWidth(const SpanRecord& r) {
  const SectionTypeRecord* s = BeamSection(r.sezione);
  return s ? s->b : 0;
}

}  // namespace

// Each kind has its own switch in the level's flags, except kinds 0 and 6, which share bit 1. Kind
// 2 tests bit 5, so a flag value of 32 shows it. An object on a level past the table counts as
// visible, an unknown kind as hidden.
bool IsObjectVisible(const cObjectgl& object) {
  static const int kBit[7] = {1, 0, 5, 2, 3, 4, 1};
  if (object.kind < 0 || object.kind > 6) return false;
  if (object.level >= LevelCount()) return true;
  return (LevelTable[object.level].levelFlags >> kBit[object.kind]) & 1;
}

// Uses the first three vertices alone, so these must not be in line or the normal stays zero. The
// order of the product points it against the right-hand rule: (0,0), (1,0), (1,1),
// counter-clockwise from above, gives a normal pointing down.
void ComputeFaceNormal(cFacegl& face, const SolidRange<Vector3>& vertices) {
  face.normal = {0, 0, 0};
  if (face.count < 3) return;
  const Vector3& p0 = vertices[face.v[0]];
  const Vector3& p1 = vertices[face.v[1]];
  const Vector3& p2 = vertices[face.v[2]];
  const Vector3 n = Vector3Cross(Vector3Sub(p0, p1), Vector3Sub(p2, p1));
  const double l = Vector3Length(n);
  if (l > 0) face.normal = Vector3Scale(n, 1 / l);
}

// The axis runs from q to p, and the result is the member's length. A return of 0 means that the
// points coincide or the axis is parallel to the reference axis; frame is then left as the caller
// set it, so the return value has to be checked first.
double BuildMemberFrame(int mode, const Vector3& p, const Vector3& q, double angle, Vector3 frame[3]) {
  const Vector3 d = Vector3Sub(p, q);
  const double len = Vector3Length(d);
  if (len == 0) return 0;
  const Vector3 u = Vector3Scale(d, 1 / len);
  const double along = mode == 0 ? u.z : u.y;
  const double m = 1 - along * along;
  if (m <= 0) return 0;  // the member lies along the axis the frame is built about
  const double o = std::sqrt(m);
  // 1 / m - 1 equals along² / m, so the root is |along| / o; the test keeps a rounding result
  // below zero out of the root. In mode 0 with along = 0.6, o is 0.8 and r becomes -0.75, which
  // tilts w just enough to stay square to the axis.
  double r = 1 / m - 1;
  if (r > 0) r = std::sqrt(r);
  if (along > 0) r = -r;
  Vector3 v, w;
  if (mode == 0) {
    v = {-u.y / o, u.x / o, 0};
    w = {u.x * r, u.y * r, o};
  } else {
    v = {u.x * r, -o, u.y * r};
    w = {u.z / o, 0, -u.x / o};
  }
  const double c = std::cos(angle), s = std::sin(angle);
  frame[0] = u;
  frame[1] = Vector3Add(Vector3Scale(v, c), Vector3Scale(w, s));
  frame[2] = Vector3Sub(Vector3Scale(w, c), Vector3Scale(v, s));
  return len;
}

// The builders of the solids; one pass over the tables fills the objects in
// the order the deformed shape and the picking rely on.
struct SolidBuilder {
  cModelgl& m;
  explicit SolidBuilder(cModelgl& model) : m(model) {}

  int nc = 0;
  int nl = 0;

  // There is no range check: level and line must already be valid 0-based indices.
  const Vector3& Node(int level, int line) const { return m.nodes[static_cast<size_t>(level) * nc + line]; }

  // The next object, or null (counted as skipped) when the store is full.
  cObjectgl* Next(int16_t kind, int level, int number, const SolidColour* colour = &kSolidConcrete) {
    // The store never grows here, so object pointers and indices handed out earlier stay valid
    // during the build. Each call uses up one object even if the caller then gives it no shape.
    if (m.cursor_ >= m.objectCount) {
      ++m.skipped;
      return nullptr;
    }
    cObjectgl& o = m.objects[m.cursor_++];
    o.kind = kind;
    o.level = static_cast<uint8_t>(level);
    o.number = static_cast<int16_t>(number);
    o.colour = colour;
    return &o;
  }

  // The m.res segment objects of one member, null where the store is full.
  std::vector<cObjectgl*> NextSegments(int16_t kind, int level, int number, int32_t element) {
    // The result has m.res entries, with nulls where the store ran out, so callers can index it by
    // segment. The objects lie next to each other in segment order, which the deformed shape
    // relies on to find a member's run.
    std::vector<cObjectgl*> objs;
    for (int k = 0; k < m.res; ++k) {
      cObjectgl* o = Next(kind, level, number);
      if (o) {
        o->segment = static_cast<int16_t>(k);
        o->element = element;
      }
      objs.push_back(o);
    }
    return objs;
  }

  // The point k / m.res of the way from a to b.
  Vector3 SegmentPoint(const Vector3& a, const Vector3& b, int k) const {
    return Vector3Add(a, Vector3Scale(Vector3Sub(b, a), double(k) / m.res));
  }

  cFacegl* AddFace(cObjectgl& o, int primitive, std::initializer_list<int> v) {
    cFacegl f;
    f.primitive = static_cast<int16_t>(primitive);
    for (int i : v) f.v[f.count++] = static_cast<int16_t>(i);
    // The vertices must be in place before a face is added, because the normal is computed from
    // them at once.
    ComputeFaceNormal(f, o.vertices);
    o.faces.push_back(f);
    return &o.faces.back();
  }

  // ---- columns and footings ----
  void BuildPrismSolid(cObjectgl& o, const TPoint* outline, int n, const Vector3& p0, const Vector3& p1, bool bottomCap,
                       bool topCap, double angle) {
    Vector3 frame[3] = {{0, 0, 1}, {0, -1, 0}, {1, 0, 0}};
    // For an upright member at angle 0 the outline's x axis falls on -Y and its y axis on +X. At
    // alfa = 900, which is 90 degrees, both coincide with the plan axes.
    const double len = BuildMemberFrame(1, p1, p0, angle, frame);
    // A piece shorter than 20 or with fewer than three outline points leaves the object empty,
    // without counting as skipped.
    if (len < 20 || n < 3) return;
    // Vertex indices are stored in 16 bits and a cap holds the whole outline in one face, so an
    // outline beyond either limit cannot be represented.
    if (2 * n > 32767 || n > kFaceVertexMax) {
      ++m.skipped;
      return;
    }
    o.vertices.resize(static_cast<size_t>(2 * n));
    for (int i = 0; i < n; ++i) {
      // The outline is enlarged by 2 percent about the column point: a corner at 150 is placed at
      // 153.
      const Vector3 off = Vector3Add(Vector3Scale(frame[1], 1.02 * outline[i].x), Vector3Scale(frame[2], 1.02 * outline[i].y));
      o.vertices[i] = Vector3Add(p0, off);
      o.vertices[n + i] = Vector3Add(p1, off);
    }
    // Vertex i of the lower ring sits under vertex n + i of the upper one, and the modulo closes
    // the ring at the last side.
    for (int i = 0; i < n; ++i) AddFace(o, kSolidQuads, {i, (i + 1) % n, n + (i + 1) % n, n + i});
    if (bottomCap) {
      cFacegl f;
      f.primitive = kSolidPolygon;
      // The lower cap runs through the outline backwards so that its winding is opposite to that
      // of the upper cap.
      for (int i = n - 1; i >= 0; --i) f.v[f.count++] = static_cast<int16_t>(i);
      ComputeFaceNormal(f, o.vertices);
      o.faces.push_back(f);
    }
    if (topCap) {
      cFacegl f;
      f.primitive = kSolidPolygon;
      for (int i = 0; i < n; ++i) f.v[f.count++] = static_cast<int16_t>(n + i);
      ComputeFaceNormal(f, o.vertices);
      o.faces.push_back(f);
    }
  }

  void ColumnsAndFootings(int s) {
    const int ordinary = nc - WallLineCount();
    for (int j = 0; j < ordinary; ++j) {
      const ColumnLineRecord& cl = ColumnLineTable[j];
      const ColumnRecord& col = LevelColumnTable.At(s, j);
      const int L = col.memberStoreys;
      const double angle = cl.alfa * kPi / 1800;
      if (s >= 1 && L >= 1) {
        const SectionTypeRecord* sec = ColumnSection(col.sezione);
        // The member is recorded at its lowest storey and runs from level s - 1 up over L storeys:
        // s = 2 and L = 3 go from level 1 to level 4. The top level limits it.
        const int top = std::min(s - 1 + L, nl - 1);
        int32_t hf = 0;
        // A column that starts on level 0 stands on top of its footing, so its foot is raised by
        // the footing's height. The extra 2 at each end keeps the column just clear of what it
        // meets.
        if (s == 1 && cl.plinto >= 1 && cl.plinto <= FootingTypeTable.Capacity()) hf = FootingTypeTable[cl.plinto - 1].ht;
        const Vector3 b = {double(col.xc), double(col.yc), double(Quota(s - 1)) + hf + 2};
        const Vector3 t = {double(col.xc), double(col.yc), Node(top, j).z - 2};
        for (int k = 0; k < m.res; ++k) {
          cObjectgl* o = Next(SolidColumn, s, j + 1);
          if (!o) continue;
          o->segment = static_cast<int16_t>(k);
          o->element = col.columnNumber;
          // Without a valid section the segments keep their number and element but have no faces,
          // and the deformed shape passes over them.
          if (!sec) continue;
          BuildPrismSolid(*o, sec->contour, std::clamp<int>(sec->nvert, 0, kSectionContourMax), SegmentPoint(b, t, k),
                          SegmentPoint(b, t, k + 1), k == 0,
                          k == m.res - 1, angle);
        }
      } else if (L == 0 && s == cl.lf && cl.plinto >= 1 && cl.plinto <= FootingTypeTable.Capacity()) {
        const FootingTypeRecord& ft = FootingTypeTable[cl.plinto - 1];
        cObjectgl* o = Next(SolidFooting, s, j + 1);
        if (!o) continue;
        // On level 0 the footing rises from the level, matching the raised column foot above; on
        // other levels it hangs below. With ht = 500 and a quota of 3000 it fills 2500 to 3000.
        const double z0 = s == 0 ? Quota(0) : Quota(s) - ft.ht;
        const double z1 = s == 0 ? Quota(0) + ft.ht : Quota(s);
        BuildPrismSolid(*o, ft.outline, 4, {double(col.xc), double(col.yc), z0}, {double(col.xc), double(col.yc), z1},
                        true, true, angle);
      }
    }
  }

  // ---- wall panels ----
  void BuildWallSolid(cObjectgl& o, const Vector3 p[4], int32_t t, double a, bool bottomCap, bool topCap) {
    // The panel is made 2 thinner than the wall: t = 200 gives 99 on each side of the axis. The
    // caller passes an even t, so the integer division loses nothing.
    const double half = (t - 2) / 2;
    const Vector3 w = {-std::sin(a) * half, std::cos(a) * half, 0};
    // Vertices 0 to 3 are the lower ring and 4 to 7 the upper one, the same halves as in a column,
    // so one loop can deform both.
    o.vertices = {Vector3Add(p[0], w), Vector3Add(p[1], w), Vector3Sub(p[1], w), Vector3Sub(p[0], w),
                  Vector3Add(p[3], w), Vector3Add(p[2], w), Vector3Sub(p[2], w), Vector3Sub(p[3], w)};
    for (int i = 0; i < 4; ++i) {
      cFacegl* f = AddFace(o, kSolidQuads, {i, (i + 1) % 4, 4 + (i + 1) % 4, 4 + i});
      f->normal = Vector3Scale(f->normal, -1);
    }
    if (bottomCap) AddFace(o, kSolidPolygon, {3, 2, 1, 0});
    if (topCap) AddFace(o, kSolidPolygon, {4, 5, 6, 7});
  }

  void Walls(int s) {
    if (s < 1) return;
    for (int j = nc - WallLineCount(); j < nc; ++j) {
      const ColumnLineRecord& cl = ColumnLineTable[j];
      const ColumnRecord& col = LevelColumnTable.At(s, j);
      if (col.memberStoreys < 1) continue;
      const int span = cl.splitSpan;
      // The objects are taken before the span is checked, because the constructor counted them
      // from memberStoreys alone.
      const std::vector<cObjectgl*> objs = NextSegments(SolidWall, s, j + 1, col.columnNumber);
      if (span < 1 || span > SpanCount()) continue;
      const SpanDefinition& d = SpanDefinitionTable[span - 1];
      if (d.i < 1 || d.i > nc || d.j < 1 || d.j > nc) continue;
      const SpanRecord& r = LevelSpanTable.At(s, span - 1);
      const SpanRecord& h = LevelSpanTable.At(s - 1, span - 1);
      // r is the beam over the panel and h the one under it: the panel's thickness comes from the
      // upper record, the width it is placed against from the lower.
      const int32_t hw = BeamWidth(h) / 2, ht = r.pan / 2;
      const int ends[2] = {d.i - 1, d.j - 1};
      const int16_t offs[2] = {r.dfi, r.dfj};
      const int16_t dvTop[2] = {r.dvi, r.dvj};
      const int16_t dvBot[2] = {h.dvi, h.dvj};
      Vector3 bottom[2], top[2];
      for (int e = 0; e < 2; ++e) {
        const ColumnLineRecord& line = ColumnLineTable[ends[e]];
        double x = line.xf, y = line.yf;
        const int o = offs[e];
        if (o != 0) {
          // An offset places the panel from the edge of the lower beam. With hw = 150 and ht =
          // 100, an offset of 200 gives 50 + 100 = 150 and one of 100 gives 0 + 100; negative
          // offsets mirror this. A positive shift goes to the right of the span's direction.
          const double shift = o < 0 ? std::min(o + hw, 0) - ht : std::max(o - hw, 0) + ht;
          x = Round(x + shift * d.dirCos[1]);
          y = Round(y - shift * d.dirCos[0]);
        }
        // The panel fills the height between the beams. On the first storey it starts a beam depth
        // higher, since BuildBeamSolid raises foundation beams by their depth; its top stops at
        // the underside of the upper beam.
        bottom[e] = {x, y, Node(s - 1, ends[e]).z + dvBot[e] + (s == 1 ? BeamDepth(h) : 0)};
        top[e] = {x, y, Node(s, ends[e]).z + dvTop[e] - BeamDepth(r)};
      }
      const Vector3 A = bottom[0], B = bottom[1], C = top[1], D = top[0];
      const double a = d.alfa * kPi / 1800;
      for (int k = 0; k < m.res; ++k) {
        if (!objs[k]) continue;
        const Vector3 p[4] = {SegmentPoint(A, D, k), SegmentPoint(B, C, k), SegmentPoint(B, C, k + 1),
                              SegmentPoint(A, D, k + 1)};
        BuildWallSolid(*objs[k], p, 2 * (r.pan / 2), a, k == 0, k == m.res - 1);
      }
    }
  }

  // ---- beams ----
  struct BeamEnd {
    int level, line;
    int transverse, vertical;
  };

  // Corners 0 to 3 come from the web outline and 4 to 7 from the flange outline, both in plan; the
  // web and flange index sets used below follow this split.
  static TPoint Corner(const SpanRecord& r, int q) { return q < 4 ? r.webOutline[q] : r.flangeOutline[q - 4]; }

  // Builds segment k of the member between S and E. P holds the plan corners of the whole member,
  // with 0, 3, 4, 7 at the start and 1, 2, 5, 6 at the end. Note that last comes before first in
  // the parameter list; they decide which end caps are made.
  void BuildBeamSolid(cObjectgl& o, const SpanRecord& r, const TPoint P[8], bool last, bool first, bool reversed,
                      bool foundation, int k, const Vector3& S, const Vector3& E) {
    double c = r.axisCos[0], sn = r.axisCos[1];
    if (reversed) c = -c, sn = -sn;
    const double sx = Round(S.x), sy = Round(S.y), ex = Round(E.x), ey = Round(E.y);
    const double Lh = (ex * c + ey * sn) - (sx * c + sy * sn);
    const double dz = E.z - S.z;
    if (std::sqrt(Lh * Lh + dz * dz) == 0) return;
    const double slope = Lh != 0 ? dz / Lh : 0;
    const double sl = Lh / m.res;
    const SectionTypeRecord* sec = BeamSection(r.sezione);
    const int32_t h = sec ? sec->h : 0;
    // The 64-bit product keeps large coordinates from overflowing. Both segments at a boundary
    // compute the same truncated point, so they meet exactly: from 0 to 1000 in 3 steps gives 333,
    // 666, 1000.
    auto step = [&](const TPoint& a, const TPoint& b, int i) {
      return TPoint{a.x + static_cast<int32_t>(int64_t(i) * (int64_t(b.x) - a.x) / m.res),
                    a.y + static_cast<int32_t>(int64_t(i) * (int64_t(b.y) - a.y) / m.res)};
    };
    const TPoint cs[8] = {step(P[0], P[1], k), step(P[0], P[1], k + 1), step(P[3], P[2], k + 1), step(P[3], P[2], k),
                          step(P[4], P[5], k), step(P[4], P[5], k + 1), step(P[7], P[6], k + 1), step(P[7], P[6], k)};
    // A foundation beam stands on its level instead of hanging from it, so its underside ends up
    // at the level's height.
    const double raise = foundation ? h : 0;
    const double z0 = Round(S.z + slope * sl * k) + raise, z1 = Round(S.z + slope * sl * (k + 1)) + raise;
    double z[8];
    for (int i : {0, 3, 4, 7}) z[i] = z0;
    for (int i : {1, 2, 5, 6}) z[i] = z1;
    auto at = [&](int i, double dz2) { return Vector3{double(cs[i].x), double(cs[i].y), z[i] - dz2}; };
    const bool flanged = sec && (sec->forma == 1 || sec->forma == 2);
    o.vertices.clear();
    for (int i = 0; i < 4; ++i) o.vertices.push_back(at(i, 0));
    for (int i = 0; i < 4; ++i) o.vertices.push_back(at(i, h));
    AddFace(o, kSolidQuads, {0, 1, 2, 3});
    AddFace(o, kSolidQuads, {4, 7, 6, 5});
    AddFace(o, kSolidQuads, {0, 4, 5, 1});
    AddFace(o, kSolidQuads, {2, 6, 7, 3});
    if (flanged) {
      double t1 = sec->h1, t2 = sec->h2;
      // A member built against its span's direction has its sides exchanged, so the two flange
      // thicknesses change places too.
      if (reversed) std::swap(t1, t2);
      // Depth of the flange's upper face below the beam's top. With h = 500 and a thickness of
      // 200, form 2 puts the flange from 300 to 500, at the bottom, while form 1 has it from 0 to
      // 200.
      const double f1 = sec->forma == 2 ? h - t1 : 0, f2 = sec->forma == 2 ? h - t2 : 0;
      // This order gives vertices 8, 9, 12, 13, 16, 17, 20, 21 to the segment's start and the rest
      // to its end. The corner lists of the deformed shape repeat that split and must change with
      // it.
      for (int i : {0, 4, 5, 1}) o.vertices.push_back(at(i, f1));
      for (int i : {0, 4, 5, 1}) o.vertices.push_back(at(i, f1 + t1));
      for (int i : {7, 3, 2, 6}) o.vertices.push_back(at(i, f2));
      for (int i : {7, 3, 2, 6}) o.vertices.push_back(at(i, f2 + t2));
      AddFace(o, kSolidQuads, {8, 9, 10, 11});
      AddFace(o, kSolidQuads, {12, 15, 14, 13});
      AddFace(o, kSolidQuads, {16, 17, 18, 19});
      AddFace(o, kSolidQuads, {20, 23, 22, 21});
      AddFace(o, kSolidQuads, {9, 13, 14, 10});
      AddFace(o, kSolidQuads, {16, 19, 23, 20});
      if (first) AddFace(o, kSolidQuads, {8, 12, 13, 9});
      if (last) AddFace(o, kSolidQuads, {11, 10, 14, 15});
      if (first) AddFace(o, kSolidQuads, {16, 20, 21, 17});
      if (last) AddFace(o, kSolidQuads, {22, 18, 19, 23});
    }
    if (first) AddFace(o, kSolidQuads, {0, 4, 7, 3});
    if (last) AddFace(o, kSolidQuads, {1, 2, 6, 5});
  }

  static void ExtendOutlinePoint(TPoint& p, const Vector3& end, double dx, double dy) {
    const double e = (end.x - p.x) * dx + (end.y - p.y) * dy;
    // Corners are only ever moved outwards along the axis, and only when the end lies more than 1
    // beyond them: an end 40 further on moves the corner by 40, one 40 short leaves it alone. The
    // sideways position is kept apart from rounding.
    if (e > 1) {
      p.x = static_cast<int32_t>(Round(p.x + e * dx));
      p.y = static_cast<int32_t>(Round(p.y + e * dy));
    }
  }

  void AddNodeEnd(int level, int line, int object, bool starts) {
    if (level < 0 || level >= nl || line < 0 || line >= nc) return;
    NodeBeamEnds& n = m.nodeEnds[static_cast<size_t>(level) * nc + line];
    // The entry array has a fixed size; further beam ends are counted as skipped and do not take
    // part in the joint.
    if (n.count >= kNodeBeamEndMax) {
      ++m.skipped;
      return;
    }
    n.object[n.count] = object;
    n.starts[n.count] = starts ? 1 : 0;
    ++n.count;
  }

  void Beams(int s) {
    const int frames = std::max(0, std::min<int>(Dimensions.nt, FrameTable.Capacity()));
    const int spans = SpanCount();
    for (int f = 0; f < frames; ++f) {
      const int16_t* nodes = FrameNodes(f);
      const int16_t* list = FrameSpans(f);
      if (!nodes || !list) continue;
      const int ns = FrameTable[f].nSpans;
      for (int p = 0; p < ns; ++p) {
        const int sigma = list[p];
        if (sigma < 0 || sigma >= spans) continue;
        const SpanRecord& R = LevelSpanTable.At(s, sigma);
        const int n = R.memberCount;
        // A count of zero means that no member starts at this span. Otherwise the member covers n
        // spans of the frame: p = 1 and n = 3 end at position 3, or at the frame's last span if
        // that comes first.
        if (n == 0) continue;
        const int first = m.cursor_;
        // The cursor is saved first because it is the index of segment 0, which AddNodeEnd needs.
        // The objects are taken before the later checks, since the constructor counted them from
        // memberCount.
        const std::vector<cObjectgl*> objs = NextSegments(SolidBeam, s, sigma + 1, R.beamNumber);
        const int lastPos = std::min(p + n - 1, ns - 1);
        const int lastSpan = list[lastPos];
        if (lastSpan < 0 || lastSpan >= spans) continue;
        const SpanRecord& R2 = LevelSpanTable.At(s, lastSpan);
        const SpanDefinition& D = SpanDefinitionTable[sigma];
        const SpanDefinition& D2 = SpanDefinitionTable[lastSpan];
        // A span may be defined against the direction of the frame. The member then starts at the
        // span's j end, and the sideways offset changes sign because right and left are exchanged.
        const bool forward = D.i - 1 == nodes[p];
        const bool endForward = D2.j - 1 == nodes[lastPos + 1];
        BeamEnd start = forward ? BeamEnd{s, D.i - 1, R.dfi, R.dvi} : BeamEnd{s + R.dp, D.j - 1, -R.dfj, R.dvj};
        BeamEnd end = endForward ? BeamEnd{s + R2.dp, D2.j - 1, R2.dfj, R2.dvj} : BeamEnd{s, D2.i - 1, -R2.dfi, R2.dvi};
        if (start.line < 0 || start.line >= nc || end.line < 0 || end.line >= nc) continue;
        start.level = std::clamp(start.level, 0, nl - 1);
        end.level = std::clamp(end.level, 0, nl - 1);
        TPoint P[8];
        if (forward) {
          P[0] = Corner(R, 0), P[3] = Corner(R, 3), P[4] = Corner(R, 4), P[7] = Corner(R, 7);
        } else {
          // The outline is turned by half a turn, so the same side of the member stays on the same
          // side when seen along the frame.
          P[0] = Corner(R, 2), P[3] = Corner(R, 1), P[4] = Corner(R, 6), P[7] = Corner(R, 5);
        }
        if (endForward) {
          P[1] = Corner(R2, 1), P[2] = Corner(R2, 2), P[5] = Corner(R2, 5), P[6] = Corner(R2, 6);
        } else {
          P[1] = Corner(R2, 3), P[2] = Corner(R2, 0), P[5] = Corner(R2, 7), P[6] = Corner(R2, 4);
        }
        Vector3 S = Node(start.level, start.line), E = Node(end.level, end.line);
        const double px = E.x - S.x, py = E.y - S.y, pl = std::sqrt(px * px + py * py);
        if (pl == 0) continue;
        const double dx = px / pl, dy = py / pl;
        // A positive transverse offset moves the end to the right of the direction of travel. The
        // direction was taken from the bare nodes beforehand, so the offsets do not turn it.
        S = {S.x + start.transverse * dy, S.y - start.transverse * dx, S.z + start.vertical};
        E = {E.x + end.transverse * dy, E.y - end.transverse * dx, E.z + end.vertical};
        for (int i : {0, 3, 4, 7}) ExtendOutlinePoint(P[i], S, -dx, -dy);
        for (int i : {1, 2, 5, 6}) ExtendOutlinePoint(P[i], E, dx, dy);
        // The joint uses the first segment at the starting node and the last one at the ending
        // node; a null means that the store was full and there is no object to refer to.
        if (objs.front()) AddNodeEnd(start.level, start.line, first, true);
        if (objs.back()) AddNodeEnd(end.level, end.line, first + m.res - 1, false);
        const bool foundation = start.level == 0 && end.level == 0 && D.lf == 0;
        for (int k = 0; k < m.res; ++k)
          if (objs[k]) BuildBeamSolid(*objs[k], R, P, k == m.res - 1, k == 0, !forward, foundation, k, S, E);
      }
    }
  }

  // ---- slab and raft fields ----
  void BuildSlabSolid(cObjectgl& o, const SlabFieldRecord& F, const SlabZoneRecord& zone, int s, bool raft,
                      int32_t t, double zs) {
    const int c = std::clamp<int>(zone.nv, 0, kMaxSlabZoneVertices);
    if (c < 3) return;
    o.vertices.resize(static_cast<size_t>(2 * c));
    for (int i = 0; i < c; ++i) {
      const int line = zone.v[i] - 1;
      const int vl = std::clamp(s + F.dp[i], 0, nl - 1);
      const double dzi = F.dp[i] == 0 ? 0 : double(Quota(vl)) - Quota(s);
      double hi = 0;
      // The node of a line is lowered by rc at the line's top level, so a slab corner there is
      // lowered by the same amount.
      if (line >= 0 && line < nc && vl == ColumnLineTable[line].topLevel) hi = ColumnLineTable[line].rc;
      // For a floor slab with zs = 3000, dv = -50 and t = 240, the top is 2948 and the underside
      // 2708. A raft is raised by its thickness, which puts its underside near zs instead.
      const double top = zs - hi + (raft ? t : 0) - 2 + dzi + F.dv[i];
      o.vertices[c + i] = {double(F.outline[i].x), double(F.outline[i].y), top};
      o.vertices[i] = {double(F.outline[i].x), double(F.outline[i].y), top - t};
    }
    // Normal from the longest edge.
    int k = 0;
    // Edge e joins corners e - 1 and e, so the longest span gives a long base line for the normal.
    // If no edge has a valid span, edge 0 is used.
    int32_t longest = -1;
    for (int e = 0; e < c; ++e) {
      const int span = zone.l[e];
      if (span >= 1 && span <= SpanCount() && SpanDefinitionTable[span - 1].luce > longest) {
        longest = SpanDefinitionTable[span - 1].luce;
        k = e;
      }
    }
    const Vector3 a = o.vertices[(k + c - 1) % c], b = o.vertices[k];
    Vector3 best{0, 0, 0};
    double bestLen = 0;
    for (int j = 0; j < c; ++j) {
      const Vector3 n = Vector3Cross(Vector3Sub(b, a), Vector3Sub(o.vertices[j], a));
      const double l = Vector3Length(n);
      // The corner spanning the largest triangle with the base line wins, which avoids a normal
      // from nearly aligned points. If all corners are in line the normal stays zero.
      if (l > bestLen) bestLen = l, best = n;
    }
    if (bestLen > 0) best = Vector3Scale(best, 1 / bestLen);
    if (best.z < 0) best = Vector3Scale(best, -1);
    int16_t tri[3 * (kMaxSlabZoneVertices - 2)];
    const int count = std::min(TriangulatePolygon(c, F.outline, tri, 3 * (kMaxSlabZoneVertices - 2)), int(kFaceVertexMax));
    cFacegl bottom, top;
    bottom.primitive = top.primitive = kSolidTriangles;
    for (int i = 0; i < count; ++i) {
      bottom.v[bottom.count++] = tri[i];
      top.v[top.count++] = static_cast<int16_t>(tri[i] + c);
    }
    // The upward normal goes to the lower face and its opposite to the upper one.
    bottom.normal = best;
    top.normal = Vector3Scale(best, -1);
    o.faces.push_back(bottom);
    o.faces.push_back(top);
    for (int l = 0; l < c; ++l) AddFace(o, kSolidQuads, {l, (l + 1) % c, c + (l + 1) % c, c + l});
  }

  void Slabs(int s) {
    const int zones = ZoneCount();
    for (int z = 0; z < zones; ++z) {
      const SlabFieldRecord& F = LevelSlabFieldTable.At(s, z);
      if (F.impalcato == 0) continue;
      const SlabZoneRecord& zone = SlabZoneTable[z];
      // A zone on its own foundation level becomes a raft. The separate kind matters later,
      // because the deformed shape moves slabs but leaves rafts in place.
      const bool raft = zone.lf == s;
      const SlabTypeRecord* type =
          F.impalcato >= 1 && F.impalcato <= SlabTypeTable.Capacity() ? &SlabTypeTable[F.impalcato - 1] : nullptr;
      cObjectgl* o = Next(raft ? SolidRaft : SolidSlab, s, z + 1,
                          type && type->tipo != 2 ? &kSolidBrick : &kSolidConcrete);
      // An unknown slab type has already taken its object, which stays without faces.
      if (!o || !type) continue;
      const int32_t t = type->hp + type->hm;
      double M = 0;
      if (raft && s > 0) {
        for (int e = 0; e < std::clamp<int>(zone.nv, 0, kMaxSlabZoneVertices); ++e) {
          if (zone.l[e] >= 1 && zone.l[e] <= SpanCount()) {
            // Above level 0 a raft is lowered by the depth of the first edge beam found, so its
            // underside lies about level with that of the beam.
            M = BeamDepth(LevelSpanTable.At(s, zone.l[e] - 1));
            break;
          }
        }
      }
      BuildSlabSolid(*o, F, zone, s, raft, t, Quota(s) - M);
    }
  }

  // ---- node joints ----
  void BuildNodeJoint(int line, int s, cObjectgl& o) {
    const NodeBeamEnds& ends = m.nodeEnds[static_cast<size_t>(s) * nc + line];
    struct Entry {
      int angle;
      Vector3 top;
    };
    Entry e[kNodeBeamEndMax];
    int count = 0;
    double hmin = 999999;
    for (int i = 0; i < ends.count; ++i) {
      const cObjectgl& b = m.objects[ends.object[i]];
      if (b.vertices.size() < 8) continue;
      const double vx = b.vertices[1].x - b.vertices[0].x, vy = b.vertices[1].y - b.vertices[0].y;
      const double vl = std::sqrt(vx * vx + vy * vy);
      if (vl == 0) continue;
      const double dx = vx / vl, dy = vy / vl;
      double a;
      // Dividing by the larger component avoids a zero divisor. A direction of (0.6, -0.8) takes
      // the second branch: 900 + 369 + 1800 = 3069 tenths of a degree.
      if (std::fabs(dx) > std::fabs(dy)) {
        a = std::atan(dy / dx) * 1800 / kPi + (dx <= 0 ? 1800 : 0);
      } else {
        a = 900 - std::atan(dx / dy) * 1800 / kPi + (dy <= 0 ? 1800 : 0);
      }
      int ang = static_cast<int>(Round(a));
      ang = ((ang + 3600) % 3600 + 3600) % 3600;
      // Angles are measured leaving the node, so a beam that arrives is turned by 180 degrees. For
      // the same reason its corner is vertex 2 instead of 0: seen from the node, both lie on the
      // same side of their beam.
      if (!ends.starts[i]) ang = (ang + 1800) % 3600;
      e[count].angle = ang;
      e[count].top = ends.starts[i] ? b.vertices[0] : b.vertices[2];
      const int span = b.number - 1;
      const double depth = span >= 0 && span < SpanCount() ? BeamDepth(LevelSpanTable.At(b.level, span)) : 0;
      // The plate is as thick as the shallowest beam, so it does not reach below any of them.
      hmin = std::min(hmin, depth);
      ++count;
    }
    // Sorting by angle puts the corners in order around the node; unsorted, the triangle fan below
    // would cross itself.
    std::stable_sort(e, e + count, [](const Entry& a, const Entry& b) { return a.angle < b.angle; });
    // Two beam ends or fewer enclose no area, so the object stays empty.
    if (count < 3) return;
    o.vertices.resize(static_cast<size_t>(2 * count));
    for (int i = 0; i < count; ++i) {
      o.vertices[i] = e[i].top;
      o.vertices[count + i] = {e[i].top.x, e[i].top.y, e[i].top.z - hmin};
    }
    for (int i = 0; i + 2 < count; ++i) {
      AddFace(o, kSolidTriangles, {0, i + 1, i + 2});
      AddFace(o, kSolidTriangles, {count, count + i + 2, count + i + 1});
    }
  }

  void Build() {
    nc = m.lineCount;
    nl = m.levelCount;
    // Five steps for each level are announced beforehand: four builders in the first loop and the
    // joints in the second. A new pass with its own step has to raise this number.
    ProgressStep(-5 * std::max(nl, 1));
    for (int s = 0; s < nl; ++s) {
      ColumnsAndFootings(s);
      ProgressStep(1);
      Walls(s);
      ProgressStep(1);
      Beams(s);
      ProgressStep(1);
      Slabs(s);
      ProgressStep(1);
    }
    // Joints wait until the beams of all levels exist, because the far end of a beam can lie on a
    // level other than the one being built.
    for (int s = 0; s < nl; ++s) {
      for (int j = 0; j < nc; ++j) {
        cObjectgl* o = Next(SolidJoint, s, j + 1);
        if (o) BuildNodeJoint(j, s, *o);
      }
      ProgressStep(1);
    }
  }
};

cModelgl::cModelgl() {
  levelCount = LevelCount();
  lineCount = LineCount();
  nodeCount = levelCount * lineCount;
  // Must be at least 1: the builder divides by it and takes the first and last segment of each
  // beam.
  res = SolidResolution();
  // Objects: column and wall segments, footings, beam segments, slab fields, joints.
  int64_t count = nodeCount;
  for (int j = 0; j < lineCount; ++j) {
    if (ColumnLineTable[j].plinto != 0) ++count;
    for (int s = 1; s < levelCount; ++s)
      if (LevelColumnTable.At(s, j).memberStoreys >= 1) count += res;
  }
  for (int s = 0; s < levelCount; ++s) {
    for (int k = 0; k < SpanCount(); ++k)
      if (LevelSpanTable.At(s, k).memberCount != 0) count += res;
    for (int z = 0; z < ZoneCount(); ++z)
      if (LevelSlabFieldTable.At(s, z).impalcato != 0) ++count;
  }
  // The 64-bit count is capped before it is narrowed. If the cap applies, Next returns null for
  // the remainder and counts it as skipped.
  objectCount = static_cast<int32_t>(std::min<int64_t>(count, 50000000));
  objects.resize(static_cast<size_t>(objectCount));
  // The reservation assumes a box per object, 8 vertices and 6 faces; flanged beams and many-sided
  // columns need more.
  vertexPool.reserve(static_cast<size_t>(objectCount) * 8);
  facePool.reserve(static_cast<size_t>(objectCount) * 6);
  for (cObjectgl& o : objects) {
    o.vertices.Attach(&vertexPool);
    o.faces.Attach(&facePool);
  }
  nodeEnds.resize(static_cast<size_t>(nodeCount));
  nodes.resize(static_cast<size_t>(nodeCount));
  for (int s = 0; s < levelCount; ++s)
    for (int j = 0; j < lineCount; ++j) {
      const ColumnLineRecord& cl = ColumnLineTable[j];
      // A node sits at its level's height, less rc at the line's top level.
      nodes[static_cast<size_t>(s) * lineCount + j] = {double(cl.xf), double(cl.yf),
                                                       double(LevelTable[s].quota) - (s == cl.topLevel ? cl.rc : 0)};
    }
  // Nodes, beam-end lists and pools have to be ready by now, since the builder reads or fills all
  // of them.
  SolidBuilder(*this).Build();
  // The extent is taken from the nodes, not from the solids, so parts that stick out are not
  // included. Nodes spread over 3000 by 4000 on one level give a size of 5000.
  Vector3 lo{1e20, 1e20, 1e20}, hi{-1e20, -1e20, -1e20};
  for (const Vector3& p : nodes) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
  }
  if (nodes.empty()) lo = hi = {0, 0, 0};
  size = Vector3Length(Vector3Sub(hi, lo));
  centre = Vector3Scale(Vector3Add(hi, lo), 0.5);
}
