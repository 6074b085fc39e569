/*
 * Cuts a polygon into triangles by walking a circular linked list of its vertices and unlinking
 * each ear as it is written. The sign of one exact cross product decides both convexity and
 * containment.
 */
#include "drawing/solid/triangulate.h"

#include <limits>

int64_t PolygonTurn(const TPoint* points, int a, int b, int c) {
  const TPoint& pa = points[a];
  const TPoint& pb = points[b];
  const TPoint& pc = points[c];
  // Coordinate differences reach 2^32, so the products need more than 64 bits.
  const __int128 v = static_cast<__int128>(int64_t(pb.x) - pa.x) * (int64_t(pc.y) - pb.y) -
                     static_cast<__int128>(int64_t(pc.x) - pb.x) * (int64_t(pb.y) - pa.y);
  if (v > std::numeric_limits<int64_t>::max()) return std::numeric_limits<int64_t>::max();
  if (v < std::numeric_limits<int64_t>::min()) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(v);
}

namespace {

// True when no vertex still linked, other than p, c and q, lies inside or on
// the border of the triangle p, c, q.
bool EarIsEmpty(const TPoint* points, const int16_t* next, int p, int c, int q) {
  for (int x = next[q]; x != p; x = next[x]) {
    // A vertex on the border counts as inside and blocks the ear.
    if (PolygonTurn(points, c, q, x) >= 0 && PolygonTurn(points, q, p, x) >= 0 && PolygonTurn(points, p, c, x) >= 0)
      return false;
  }
  return true;
}

}  // namespace

int TriangulatePolygon(int n, const TPoint* points, int16_t* out, int capacity) {
  if (n < 3 || n > kTriangulateMaxVertices || points == nullptr || out == nullptr) return 0;
  int16_t prev[kTriangulateMaxVertices];
  int16_t next[kTriangulateMaxVertices];
  for (int i = 0; i < n; ++i) {
    prev[i] = static_cast<int16_t>(i == 0 ? n - 1 : i - 1);
    next[i] = static_cast<int16_t>((i + 1) % n);
  }
  int c = 0, remaining = n, misses = 0, written = 0;
  auto unlink = [&](int v) {
    next[prev[v]] = next[v];
    prev[next[v]] = prev[v];
    --remaining;
    misses = 0;
  };
  // Every unlink resets misses, so the walk ends after one full lap without a cut. A
  // counter-clockwise square gives 3,0,1 and then 3,1,2.
  while (remaining > 2 && misses < remaining) {
    const int p = prev[c], q = next[c];
    const int64_t t = PolygonTurn(points, p, c, q);
    if (t == 0) {
      unlink(c);
    } else if (t > 0 && EarIsEmpty(points, next, p, c, q)) {
      if (written + 3 > capacity) break;
      out[written++] = static_cast<int16_t>(p);
      out[written++] = static_cast<int16_t>(c);
      out[written++] = static_cast<int16_t>(q);
      unlink(c);
    } else {
      ++misses;
    }
    // An unlinked vertex keeps its own links, so this step works after a cut too.
    c = next[c];
  }
  return written;
}
