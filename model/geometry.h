// Plan-geometry and vector helpers.
//
// Plan coordinates are integers (mm in the building, drawing units in
// drawings). Every conversion of a computed double to an integer coordinate
// truncates toward zero unless a helper says it rounds. The tolerances are
// absolute and differ from helper to helper on purpose.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// An integer plan point (mm in the building, drawing units in drawings).
struct TPoint {
  int32_t x;
  int32_t y;
};

struct Vector2 {
  double x;
  double y;
};

// A vector of the 3D solid model.
struct Vector3 {
  double x;
  double y;
  double z;
};

// A point of the DXF reader and of the drawing previews.
struct Point3d {
  double x;
  double y;
  double z;
};

// A plan segment with its length and unit direction (dirX, dirY).
struct LineSegment {
  TPoint start;
  TPoint end;
  double length;
  double dirX;
  double dirY;
};

inline bool operator==(const TPoint& a, const TPoint& b) { return a.x == b.x && a.y == b.y; }
inline bool operator!=(const TPoint& a, const TPoint& b) { return !(a == b); }

// A computed coordinate as an integer: truncated toward zero; beyond the
// 32-bit range the nearest bound, NaN 0.
int32_t TruncToInt32(double v);

// ---- integer points ----
TPoint ClearPoint();
TPoint PointAdd(TPoint a, TPoint b);
TPoint PointSub(TPoint a, TPoint b);
TPoint PointScale(int32_t k, TPoint a);
// ((a.x + b.x) / 2, (a.y + b.y) / 2), integer division truncating toward zero.
TPoint PointMid(TPoint a, TPoint b);
void PointAddTo(TPoint& a, TPoint b);

// The corners a, (b.x, a.y), b, (a.x, b.y) written to out[0..3].
void RectOutline(TPoint a, TPoint b, TPoint* out);
// The same corners as a closed outline: a fifth point repeats a.
std::array<TPoint, 5> RectOutline(TPoint a, TPoint b);

// Rotates about the origin by the angle of cosine c and sine s:
// (x, y) -> (trunc(c x - s y), trunc(s x + c y)).
void RotatePoints(TPoint* points, int n, double c, double s);
// (x, y) -> (trunc(x + dx), trunc(y + dy)).
void TranslatePoints(TPoint* points, int n, double dx, double dy);

// n zeroed buffers of `size` bytes each.
std::vector<std::vector<uint8_t>> AllocBufferArray(int n, size_t size);

// ---- vectors (no tolerance, no checks: a division by zero is the caller's) ----
void ClearVector2(Vector2& v);
void ClearVector3(Vector3& v);
void ClearPoint3d(Point3d& p);
Vector3 MakeVector3(double x, double y, double z);
void SetVector3(Vector3& v, double x, double y, double z);
Point3d MakePoint3d(double x, double y, double z);
Vector3 Vector3Negate(const Vector3& a);
Vector3 Vector3Add(const Vector3& a, const Vector3& b);
Vector3 Vector3Sub(const Vector3& a, const Vector3& b);
Vector3 Vector3Scale(const Vector3& a, double k);
Vector3 Vector3Divide(const Vector3& a, double k);
void Vector3DivideInPlace(Vector3& a, double k);
double Vector3Length(const Vector3& a);
double Vector3Dot(const Vector3& a, const Vector3& b);
Vector3 Vector3Cross(const Vector3& a, const Vector3& b);
// u' = u cos + v sin, v' = v cos - u sin, both from the old u and v.
void RotateVectorPair(Vector3& u, Vector3& v, double angle);

// ---- segments and lines ----
// "cross" of two directions u, w is u.x w.y - u.y w.x.
inline Vector2 SegmentDirection(const LineSegment& s) { return Vector2{s.dirX, s.dirY}; }

LineSegment MakeSegment(TPoint p, TPoint q);
// Sets and returns the length of end - start.
double ComputeSegmentLength(LineSegment& s);
// Sets the length and the unit direction; a zero-length segment gets (1, 0).
void ComputeSegmentDirection(LineSegment& s);
// Start and end exchanged, direction negated, length kept.
LineSegment ReverseSegment(const LineSegment& s);
// (a.end - a.start) . (b.end - b.start).
double SegmentDot(const LineSegment& a, const LineSegment& b);
bool IsSegmentDegenerate(const LineSegment& s);
// Equal starts and equal ends (orientation matters).
bool SegmentsEqual(const LineSegment& a, const LineSegment& b);
// Moves the start to p, shortening the length by the truncated distance from
// the old start to p, taking the direction of `other`, and recomputing the
// end from p along that direction (truncated).
void MoveSegmentStart(LineSegment& seg, const LineSegment& other, TPoint p);

// The intersection of the line through p1 along u1 with the line through p2
// along u2, each coordinate truncated, when |cross(u1, u2)| > 0.1; otherwise
// the midpoint of p1 and p2 (integer division).
TPoint IntersectLines(TPoint p1, Vector2 u1, TPoint p2, Vector2 u2);
// p1 itself when p1 equals p2; the intersection when |cross| > 0.01; the
// midpoint when the two points lie on one line (|cross(u2, p1 - p2)| < 0.01);
// otherwise false and `out` untouched.
bool TryIntersectLines(TPoint p1, Vector2 u1, TPoint p2, Vector2 u2, TPoint& out);
// X := IntersectLines of a's line (through a's start) and b's line (through
// b's end); a's end and b's start become X, which is returned.
TPoint JoinSegments(LineSegment& a, LineSegment& b);
// False when the segment and the line through q along v are parallel
// (|cross| < 0.1). Otherwise `out` receives their intersection, and the result
// says whether it lies on the segment (the truncated coordinates along the
// segment, ends included).
bool IntersectLineWithSegment(const LineSegment& seg, TPoint q, Vector2 v, TPoint& out);
// Where a crosses b shifted sideways by `offset` (positive to the left of
// b's direction). False when the two are nearly parallel (|cross| <= 0.001),
// when a does not reach b's line, or when the crossing is not strictly
// inside b. Coordinates in b's frame are truncated.
bool SegmentCrossingPoint(const LineSegment& a, const LineSegment& b, int32_t offset, TPoint& out);
// SegmentCrossingPoint after a quick rejection in a's frame: b at least 5
// long, within 3 of a's line across it, overlapping a widened by 2 along it,
// and not of the same direction.
bool FindSegmentCrossing(const LineSegment& a, const LineSegment& b, int32_t offset, TPoint& out);
// p on a line along u, q on a line along w. When |cross(u, w)| > 0.2 both
// become the lines' intersection; otherwise each moves to the foot of the
// perpendicular from r on its own line. Rounded halves away from zero.
void MovePointsToLineIntersection(TPoint& p, TPoint& q, Vector2 u, Vector2 w, TPoint r);
// |p.x - q.x| < tolerance and |p.y - q.y| < tolerance.
bool PointsNearlyEqual(double tolerance, TPoint p, TPoint q);
// Inside or on an edge of a counter-clockwise (y up) convex polygon.
bool PointInConvexPolygon(const TPoint* vertices, int n, TPoint p);
// Returns the signed area (positive counter-clockwise) and sets the centroid,
// truncated; (0, 0) for a zero area.
double PolygonCentroid(const TPoint* vertices, int n, TPoint& centroid);
// The angle a / b (radians) rounded to a whole degree (adding 0.5 and
// truncating), as its cosine and sine.
void WholeDegreeCosSin(double a, double b, double& c, double& s);
