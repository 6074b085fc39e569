/*
 * Implements integer plan geometry and 3D vector arithmetic as free functions that share no state.
 * Plan calculations widen coordinates to double or 64 bits before combining them and narrow the
 * result to 32 bits at the end. Line helpers compare the cross product of two directions with a
 * limit before dividing by it. The segment crossing tests turn the points into the frame of one
 * segment, where its line has a constant across coordinate and the checks become comparisons of
 * numbers.
 */
#include "model/geometry.h"

#include <cmath>

#include "model/fields.h"

int32_t TruncToInt32(double v) { return TruncateToInt(v); }

namespace {

int32_t Trunc(double v) { return TruncToInt32(v); }

double Cross(Vector2 u, Vector2 w) { return u.x * w.y - u.y * w.x; }

TPoint Midpoint(TPoint a, TPoint b) {
  // The sum of two 32-bit coordinates may need 33 bits, while their mean fits again.
  return TPoint{static_cast<int32_t>((static_cast<int64_t>(a.x) + b.x) / 2),
                static_cast<int32_t>((static_cast<int64_t>(a.y) + b.y) / 2)};
}

// The intersection of two non-parallel lines, in doubles.
void LineIntersection(TPoint p1, Vector2 u1, TPoint p2, Vector2 u2, double& x, double& y) {
  const Vector2 d{static_cast<double>(p2.x) - p1.x, static_cast<double>(p2.y) - p1.y};
  // Crossing p1 + t u1 = p2 + s u2 with u2 removes s and leaves t. The divisor must not be zero,
  // so callers test it first. With p1 (0, 0), u1 (1, 0), p2 (5, -3) and u2 (0, 1), t is 5 and the
  // point (5, 0).
  const double t = Cross(d, u2) / Cross(u1, u2);
  x = p1.x + t * u1.x;
  y = p1.y + t * u1.y;
}

// A point in the frame of direction d: the coordinate along d and across it
// (positive to the left), both truncated.
void ToFrame(TPoint p, Vector2 d, int32_t& along, int32_t& across) {
  // Needs a unit d to give true distances. For d (0, 1) the point (3, 7) has along 7 and across
  // -3, to the right of d.
  along = Trunc(p.x * d.x + p.y * d.y);
  across = Trunc(-p.x * d.y + p.y * d.x);
}

}  // namespace

TPoint ClearPoint() { return TPoint{0, 0}; }
// Sums and products of coordinates saturate at the 32-bit bounds.
TPoint PointAdd(TPoint a, TPoint b) {
  // A double holds the sum of two 32-bit integers exactly, so the overflow is met by the
  // saturating conversion and not by integer addition.
  return TPoint{Trunc(double(a.x) + b.x), Trunc(double(a.y) + b.y)};
}
TPoint PointSub(TPoint a, TPoint b) {
  return TPoint{Trunc(double(a.x) - b.x), Trunc(double(a.y) - b.y)};
}
TPoint PointScale(int32_t k, TPoint a) { return TPoint{Trunc(double(k) * a.x), Trunc(double(k) * a.y)}; }
TPoint PointMid(TPoint a, TPoint b) { return Midpoint(a, b); }
void PointAddTo(TPoint& a, TPoint b) { a = PointAdd(a, b); }

void RectOutline(TPoint a, TPoint b, TPoint* out) {
  if (!out) return;
  out[0] = a;
  out[1] = TPoint{b.x, a.y};
  out[2] = b;
  out[3] = TPoint{a.x, b.y};
}

std::array<TPoint, 5> RectOutline(TPoint a, TPoint b) {
  std::array<TPoint, 5> outline;
  RectOutline(a, b, outline.data());
  outline[4] = a;
  return outline;
}

void RotatePoints(TPoint* points, int n, double c, double s) {
  for (int i = 0; i < n; ++i) {
    // Both old coordinates are read first because each new one depends on both. With c 0 and s 1,
    // (10, 0) becomes (0, 10).
    const double x = points[i].x, y = points[i].y;
    points[i] = TPoint{Trunc(c * x - s * y), Trunc(s * x + c * y)};
  }
}

void TranslatePoints(TPoint* points, int n, double dx, double dy) {
  for (int i = 0; i < n; ++i) points[i] = TPoint{Trunc(points[i].x + dx), Trunc(points[i].y + dy)};
}

std::vector<std::vector<uint8_t>> AllocBufferArray(int n, size_t size) {
  // A negative n would turn into a huge unsigned count, so it yields an empty array.
  return std::vector<std::vector<uint8_t>>(n > 0 ? static_cast<size_t>(n) : 0, std::vector<uint8_t>(size, 0));
}

void ClearVector2(Vector2& v) { v = Vector2{0, 0}; }
void ClearVector3(Vector3& v) { v = Vector3{0, 0, 0}; }
void ClearPoint3d(Point3d& p) { p = Point3d{0, 0, 0}; }
Vector3 MakeVector3(double x, double y, double z) { return Vector3{x, y, z}; }
void SetVector3(Vector3& v, double x, double y, double z) { v = Vector3{x, y, z}; }
Point3d MakePoint3d(double x, double y, double z) { return Point3d{x, y, z}; }
Vector3 Vector3Negate(const Vector3& a) { return Vector3{-a.x, -a.y, -a.z}; }
Vector3 Vector3Add(const Vector3& a, const Vector3& b) { return Vector3{a.x + b.x, a.y + b.y, a.z + b.z}; }
Vector3 Vector3Sub(const Vector3& a, const Vector3& b) { return Vector3{a.x - b.x, a.y - b.y, a.z - b.z}; }
Vector3 Vector3Scale(const Vector3& a, double k) { return Vector3{a.x * k, a.y * k, a.z * k}; }
Vector3 Vector3Divide(const Vector3& a, double k) { return Vector3{a.x / k, a.y / k, a.z / k}; }
void Vector3DivideInPlace(Vector3& a, double k) { a = Vector3Divide(a, k); }
double Vector3Length(const Vector3& a) { return std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z); }
double Vector3Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vector3 Vector3Cross(const Vector3& a, const Vector3& b) {
  return Vector3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

void RotateVectorPair(Vector3& u, Vector3& v, double angle) {
  const double c = std::cos(angle), s = std::sin(angle);
  // The second formula needs the old u, which the first has already replaced.
  const Vector3 u0 = u, v0 = v;
  u = Vector3Add(Vector3Scale(u0, c), Vector3Scale(v0, s));
  v = Vector3Sub(Vector3Scale(v0, c), Vector3Scale(u0, s));
}

LineSegment MakeSegment(TPoint p, TPoint q) {
  // Length and direction here are placeholders that the next call overwrites.
  LineSegment s{p, q, 0.0, 1.0, 0.0};
  ComputeSegmentDirection(s);
  return s;
}

// Refreshes the length only; the stored direction stays as it was.
double ComputeSegmentLength(LineSegment& s) {
  const double dx = static_cast<double>(s.end.x) - s.start.x, dy = static_cast<double>(s.end.y) - s.start.y;
  s.length = std::sqrt(dx * dx + dy * dy);
  return s.length;
}

void ComputeSegmentDirection(LineSegment& s) {
  ComputeSegmentLength(s);
  // Avoids a division by zero and still leaves a unit direction for code that uses it.
  if (s.length == 0.0) {
    s.dirX = 1.0;
    s.dirY = 0.0;
    return;
  }
  s.dirX = (static_cast<double>(s.end.x) - s.start.x) / s.length;
  s.dirY = (static_cast<double>(s.end.y) - s.start.y) / s.length;
}

// Negates the stored direction without recomputing it, so a zero-length segment with (1, 0) comes
// back with (-1, 0).
LineSegment ReverseSegment(const LineSegment& s) { return LineSegment{s.end, s.start, s.length, -s.dirX, -s.dirY}; }

double SegmentDot(const LineSegment& a, const LineSegment& b) {
  // Works on the end points, not the stored unit directions, so the result scales with both
  // lengths.
  return (static_cast<double>(a.end.x) - a.start.x) * (static_cast<double>(b.end.x) - b.start.x) +
         (static_cast<double>(a.end.y) - a.start.y) * (static_cast<double>(b.end.y) - b.start.y);
}

bool IsSegmentDegenerate(const LineSegment& s) { return s.start == s.end; }

bool SegmentsEqual(const LineSegment& a, const LineSegment& b) { return a.start == b.start && a.end == b.end; }

void MoveSegmentStart(LineSegment& seg, const LineSegment& other, TPoint p) {
  const double dx = static_cast<double>(p.x) - seg.start.x, dy = static_cast<double>(p.y) - seg.start.y;
  // The distance must be taken before the start is overwritten. Moving the start of (0, 0)-(100,
  // 0) to (30, 0) along the same direction leaves length 70 and end (100, 0).
  seg.length -= std::trunc(std::sqrt(dx * dx + dy * dy));
  seg.dirX = other.dirX;
  seg.dirY = other.dirY;
  seg.start = p;
  seg.end = TPoint{Trunc(p.x + seg.length * seg.dirX), Trunc(p.y + seg.length * seg.dirY)};
}

TPoint IntersectLines(TPoint p1, Vector2 u1, TPoint p2, Vector2 u2) {
  // For unit directions the cross product is the sine of the angle between them, so 0.1 is about
  // 5.7 degrees.
  if (std::fabs(Cross(u1, u2)) > 0.1) {
    double x, y;
    LineIntersection(p1, u1, p2, u2, x, y);
    return TPoint{Trunc(x), Trunc(y)};
  }
  return Midpoint(p1, p2);
}

bool TryIntersectLines(TPoint p1, Vector2 u1, TPoint p2, Vector2 u2, TPoint& out) {
  // Tested before the directions, so coincident points give an answer even for parallel lines.
  if (p1 == p2) {
    out = p1;
    return true;
  }
  if (std::fabs(Cross(u1, u2)) > 0.01) {
    double x, y;
    LineIntersection(p1, u1, p2, u2, x, y);
    out = TPoint{Trunc(x), Trunc(y)};
    return true;
  }
  const Vector2 d{static_cast<double>(p1.x) - p2.x, static_cast<double>(p1.y) - p2.y};
  // With a unit u2 this is the distance of p1 from the second line, so only practically coincident
  // parallels get a midpoint.
  if (std::fabs(Cross(u2, d)) < 0.01) {
    out = Midpoint(p1, p2);
    return true;
  }
  return false;
}

TPoint JoinSegments(LineSegment& a, LineSegment& b) {
  // Uses the outer ends, a's start and b's end, as anchors because the inner ends are the ones
  // replaced. Lengths and directions are not refreshed, so a caller that needs them must recompute
  // them.
  const TPoint x = IntersectLines(a.start, SegmentDirection(a), b.end, SegmentDirection(b));
  a.end = x;
  b.start = x;
  return x;
}

bool IntersectLineWithSegment(const LineSegment& seg, TPoint q, Vector2 v, TPoint& out) {
  const double dx = static_cast<double>(seg.end.x) - seg.start.x, dy = static_cast<double>(seg.end.y) - seg.start.y;
  const double length = std::sqrt(dx * dx + dy * dy);
  // The direction comes from the end points, so the stored one need not be current.
  const Vector2 u = length == 0.0 ? Vector2{1.0, 0.0} : Vector2{dx / length, dy / length};
  // Below this limit IntersectLines would answer with a midpoint, which is no crossing; out stays
  // untouched.
  if (std::fabs(Cross(u, v)) < 0.1) return false;
  out = IntersectLines(seg.start, u, q, v);
  // All three positions are truncated alike, so a crossing at an end compares equal to it. Since u
  // points from start to end, from does not exceed to.
  const int32_t along = Trunc(out.x * u.x + out.y * u.y);
  const int32_t from = Trunc(seg.start.x * u.x + seg.start.y * u.y);
  const int32_t to = Trunc(seg.end.x * u.x + seg.end.y * u.y);
  return from <= along && along <= to;
}

bool SegmentCrossingPoint(const LineSegment& a, const LineSegment& b, int32_t offset, TPoint& out) {
  const Vector2 d = SegmentDirection(b);
  if (std::fabs(Cross(SegmentDirection(a), d)) <= 0.001) return false;
  int32_t xb1, y, xb2, yb2, xa1, ya1, xa2, ya2;
  // In b's frame b lies along the constant across value y, so a crosses its line where a's across
  // coordinate passes y.
  ToFrame(b.start, d, xb1, y);
  ToFrame(b.end, d, xb2, yb2);
  ToFrame(a.start, d, xa1, ya1);
  ToFrame(a.end, d, xa2, ya2);
  if (y < (ya1 < ya2 ? ya1 : ya2) || y > (ya1 < ya2 ? ya2 : ya1)) return false;
  // Truncation can put both ends of a very short a on b's line: no single crossing.
  if (ya1 == ya2) return false;
  auto crossingAt = [&](double line) {
    // Interpolates along a; the check above guarantees that the divisor is not zero.
    return std::trunc(xa1 + (line - ya1) * (static_cast<double>(xa2) - xa1) / (static_cast<double>(ya2) - ya1));
  };
  const double x = crossingAt(y);
  // The test uses b's own line, the offset only moves the reported point. The comparison is
  // strict, so meeting b exactly at an end does not count.
  if (!(xb1 < x && x < xb2)) return false;
  const double shifted = static_cast<double>(y) + offset;
  const double xs = crossingAt(shifted);
  // Turns the point back from b's frame. For b (0, 0)-(100, 0), a (40, -10)-(40, 10) and offset 5,
  // the crossing is at 40 and out is (40, 5).
  out = TPoint{Trunc(xs * d.x - shifted * d.y), Trunc(xs * d.y + shifted * d.x)};
  return true;
}

bool FindSegmentCrossing(const LineSegment& a, const LineSegment& b, int32_t offset, TPoint& out) {
  // Reads the stored length, which must be up to date.
  if (b.length < 5) return false;
  const Vector2 d = SegmentDirection(a);
  int32_t xa1, y, xa2, ya2, xb1, yb1, xb2, yb2;
  ToFrame(a.start, d, xa1, y);
  ToFrame(a.end, d, xa2, ya2);
  ToFrame(b.start, d, xb1, yb1);
  ToFrame(b.end, d, xb2, yb2);
  const int32_t bAcrossMin = yb1 < yb2 ? yb1 : yb2, bAcrossMax = yb1 < yb2 ? yb2 : yb1;
  const int32_t bAlongMin = xb1 < xb2 ? xb1 : xb2, bAlongMax = xb1 < xb2 ? xb2 : xb1;
  const int32_t aAlongMin = xa1 < xa2 ? xa1 : xa2, aAlongMax = xa1 < xa2 ? xa2 : xa1;
  // The margins only let borderline pairs through; SegmentCrossingPoint makes the final decision.
  const bool nearAcross = bAcrossMin <= y + 3 && bAcrossMax >= y - 3;
  const bool overlapsAlong = bAlongMax >= aAlongMin - 2 && bAlongMin <= aAlongMax + 2;
  // Exact equality catches only identical directions; opposite ones are refused later by the cross
  // product test.
  const bool sameDirection = a.dirX == b.dirX && a.dirY == b.dirY;
  if (!nearAcross || !overlapsAlong || sameDirection) return false;
  return SegmentCrossingPoint(a, b, offset, out);
}

void MovePointsToLineIntersection(TPoint& p, TPoint& q, Vector2 u, Vector2 w, TPoint r) {
  if (std::fabs(Cross(u, w)) > 0.2) {
    double x, y;
    LineIntersection(p, u, q, w, x, y);
    p = q = TPoint{RoundToInt(x), RoundToInt(y)};
    return;
  }
  // For a unit u this is the signed distance from p to the foot of the perpendicular. With p (0,
  // 0), u (1, 0) and r (30, 40) it is 30, and p moves to (30, 0).
  const double tp = u.x * (static_cast<double>(r.x) - p.x) + u.y * (static_cast<double>(r.y) - p.y);
  const double tq = w.x * (static_cast<double>(r.x) - q.x) + w.y * (static_cast<double>(r.y) - q.y);
  // Points of a damaged plan may lie far apart: moved in 64 bits, held within the integers.
  p.x = SaturateToInt(static_cast<int64_t>(p.x) + RoundToInt(u.x * tp));
  p.y = SaturateToInt(static_cast<int64_t>(p.y) + RoundToInt(u.y * tp));
  q.x = SaturateToInt(static_cast<int64_t>(q.x) + RoundToInt(w.x * tq));
  q.y = SaturateToInt(static_cast<int64_t>(q.y) + RoundToInt(w.y * tq));
}

bool PointsNearlyEqual(double tolerance, TPoint p, TPoint q) {
  // Tests a square, not a circle: with tolerance 5, (0, 0) and (4, 4) match although they are 5.7
  // apart. A tolerance of 0 rejects even equal points.
  return std::fabs(static_cast<double>(p.x) - q.x) < tolerance && std::fabs(static_cast<double>(p.y) - q.y) < tolerance;
}

bool PointInConvexPolygon(const TPoint* vertices, int n, TPoint p) {
  for (int i = 0; i < n; ++i) {
    const TPoint& a = vertices[i];
    const TPoint& b = vertices[i + 1 < n ? i + 1 : 0];
    // Positive when p lies left of the edge from a to b, zero on its line. One negative side is
    // enough to be outside, which holds only for a convex outline in counter-clockwise order.
    const int64_t side = (static_cast<int64_t>(p.y) - a.y) * (static_cast<int64_t>(b.x) - a.x) -
                         (static_cast<int64_t>(p.x) - a.x) * (static_cast<int64_t>(b.y) - a.y);
    if (side < 0) return false;
  }
  return true;
}

double PolygonCentroid(const TPoint* vertices, int n, TPoint& centroid) {
  double sum = 0.0, sx = 0.0, sy = 0.0;
  for (int i = 0; i < n; ++i) {
    // The first vertex pairs with the last, so the outline must not depend on a repeated closing
    // point.
    const TPoint& prev = vertices[i == 0 ? n - 1 : i - 1];
    const TPoint& cur = vertices[i];
    const double a = static_cast<double>(prev.x) * cur.y - static_cast<double>(cur.x) * prev.y;
    sum += a;
    sx += a * (static_cast<double>(prev.x) + cur.x);
    sy += a * (static_cast<double>(prev.y) + cur.y);
  }
  const double area = 0.5 * sum;
  if (area == 0.0) {
    centroid = TPoint{0, 0};
    return area;
  }
  // The sign of the area cancels here, so both orientations give the same centroid. For the square
  // (0, 0)-(10, 10), sum is 200, area 100 and sx 3000, which gives x = 5.
  centroid = TPoint{Trunc(sx / 6.0 / area), Trunc(sy / 6.0 / area)};
  return area;
}

void WholeDegreeCosSin(double a, double b, double& c, double& s) {
  const double pi = 3.14159265358979323846;
  // A ratio of 0.79 is 45.26 degrees; adding 0.5 and truncating gives 45.
  const double degrees = std::trunc(a / b * 360.0 / (2.0 * pi) + 0.5);
  const double radians = degrees * pi / 180.0;
  c = std::cos(radians);
  s = std::sin(radians);
}
