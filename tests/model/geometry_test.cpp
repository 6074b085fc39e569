/*
 * Pins down the numeric rules of the geometry helpers: where integer points truncate or round, how
 * near to parallel two lines may be, and whether ends and limits are included. Each test passes
 * literal values to free functions and shares no state, so the order of tests does not matter.
 * Integer points are compared exactly, and computed doubles mostly within a small tolerance. Where
 * two helpers treat the same input differently, both get the same figures so that the difference
 * is visible.
 */
#include "model/geometry.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/numbers.h"

namespace {

::testing::AssertionResult PointIs(TPoint p, int32_t x, int32_t y) {
  // Returning an AssertionResult lets EXPECT_TRUE print both points when they differ.
  if (p.x == x && p.y == y) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << p.x << ", " << p.y << ") instead of (" << x << ", " << y << ")";
}

TEST(Geometry, IntegerPointsTruncateTowardZero) {
  EXPECT_TRUE(PointIs(PointAdd({1, 2}, {3, -5}), 4, -3));
  EXPECT_TRUE(PointIs(PointSub({1, 2}, {3, -5}), -2, 7));
  EXPECT_TRUE(PointIs(PointScale(-3, {1, 2}), -3, -6));
  // -3 / 2 gives -1 and 3 / 2 gives 1, so midpoints lean toward zero on both sides.
  EXPECT_TRUE(PointIs(PointMid({-3, 3}, {0, 0}), -1, 1));
  // The sum of these two coordinates does not fit in 32 bits, so the midpoint cannot be formed by
  // a plain 32-bit addition.
  EXPECT_TRUE(PointIs(PointMid({2147483647, 1}, {2147483647, 1}), 2147483647, 1));
  TPoint a{1, 1};
  PointAddTo(a, {2, 3});
  EXPECT_TRUE(PointIs(a, 3, 4));
  EXPECT_TRUE(PointIs(ClearPoint(), 0, 0));

  auto outline = RectOutline({0, 0}, {4, 2});
  EXPECT_TRUE(PointIs(outline[1], 4, 0));
  EXPECT_TRUE(PointIs(outline[2], 4, 2));
  EXPECT_TRUE(PointIs(outline[3], 0, 2));
  // The fifth point repeats the first, so the outline is already closed for drawing.
  EXPECT_TRUE(PointIs(outline[4], 0, 0));
}

TEST(Geometry, RotationsAndTranslationsTruncate) {
  TPoint p[3] = {{10, 0}, {-10, 0}, {0, 0}};
  double c, s;
  WholeDegreeCosSin(kPi / 4, 1.0, c, s);
  RotatePoints(p, 3, c, s);
  EXPECT_TRUE(PointIs(p[0], 7, 7));    // 7.07 truncated, not rounded
  EXPECT_TRUE(PointIs(p[1], -7, -7));  // toward zero, not down

  TPoint q{10, 0};
  // The cosine of kPi / 2 is a tiny non-zero number in floating point; truncation removes it from
  // x.
  RotatePoints(&q, 1, std::cos(kPi / 2), std::sin(kPi / 2));
  EXPECT_TRUE(PointIs(q, 0, 10));

  // The offsets are doubles and the result is truncated after adding: -0.7 becomes 0 and 2.9
  // becomes 2.
  TranslatePoints(&p[2], 1, -0.7, 2.9);
  EXPECT_TRUE(PointIs(p[2], 0, 2));
}

TEST(Geometry, WholeDegreesAddHalfAndTruncate) {
  double c, s;
  WholeDegreeCosSin(0.7, 1.0, c, s);  // 40.1 degrees -> 40
  EXPECT_NEAR(c, std::cos(40 * kPi / 180), 1e-15);
  EXPECT_NEAR(s, std::sin(40 * kPi / 180), 1e-15);
  // Adding half before truncating rounds correctly only for positive angles: -39.6 becomes -39,
  // although -40 is nearer.
  WholeDegreeCosSin(-0.7, 1.0, c, s);  // -40.1 + 0.5 truncates to -39
  EXPECT_NEAR(s, std::sin(-39 * kPi / 180), 1e-15);
  // The angle is the first argument divided by the second: 3 / 4 = 0.75 radians.
  WholeDegreeCosSin(3.0, 4.0, c, s);  // 42.97 -> 43
  EXPECT_NEAR(c, std::cos(43 * kPi / 180), 1e-15);
}

TEST(Geometry, Vectors) {
  const Vector3 a = MakeVector3(1, 2, 3), b = MakeVector3(4, -5, 6);
  EXPECT_DOUBLE_EQ(Vector3Dot(a, b), 12);
  const Vector3 x = Vector3Cross(MakeVector3(1, 0, 0), MakeVector3(0, 1, 0));
  EXPECT_EQ(x.z, 1.0);
  EXPECT_DOUBLE_EQ(Vector3Length(MakeVector3(2, 3, 6)), 7);
  // (a + b) - (-a) is 2a + b = (6, -1, 12), halved to (3, -0.5, 6).
  const Vector3 d = Vector3Divide(Vector3Sub(Vector3Add(a, b), Vector3Negate(a)), 2);
  EXPECT_DOUBLE_EQ(d.x, 3);
  EXPECT_DOUBLE_EQ(d.y, -0.5);

  Vector3 u = MakeVector3(1, 0, 0), v = MakeVector3(0, 1, 0);
  // If v were computed from the already turned u, it would come out as (0, -1) instead of (-1, 0).
  RotateVectorPair(u, v, kPi / 2);  // both from the old pair: u -> v, v -> -u
  EXPECT_NEAR(u.y, 1, 1e-15);
  EXPECT_NEAR(v.x, -1, 1e-15);
  EXPECT_NEAR(v.y, 0, 1e-15);
}

TEST(Geometry, Segments) {
  const LineSegment s = MakeSegment({0, 0}, {30, 40});
  EXPECT_DOUBLE_EQ(s.length, 50);
  EXPECT_DOUBLE_EQ(s.dirX, 0.6);
  EXPECT_DOUBLE_EQ(s.dirY, 0.8);
  const LineSegment r = ReverseSegment(s);
  EXPECT_TRUE(PointIs(r.start, 30, 40));
  EXPECT_DOUBLE_EQ(r.dirX, -0.6);
  EXPECT_DOUBLE_EQ(r.length, 50);
  EXPECT_FALSE(SegmentsEqual(s, r));
  EXPECT_DOUBLE_EQ(SegmentDot(s, r), -2500);

  // Coincident ends give no direction to divide out, so the segment takes the X axis as its
  // direction.
  const LineSegment z = MakeSegment({5, 5}, {5, 5});
  EXPECT_TRUE(IsSegmentDegenerate(z));
  EXPECT_EQ(z.dirX, 1.0);
  EXPECT_EQ(z.dirY, 0.0);

  LineSegment m = MakeSegment({0, 0}, {100, 0});
  // The direction comes from the second segment and only the length from the first: from (1, 1),
  // 99 along Y ends at (1, 100).
  MoveSegmentStart(m, MakeSegment({0, 0}, {0, 7}), {1, 1});  // 1.41 away: the length loses 1
  EXPECT_DOUBLE_EQ(m.length, 99);
  EXPECT_TRUE(PointIs(m.start, 1, 1));
  EXPECT_TRUE(PointIs(m.end, 1, 100));
}

TEST(Geometry, LineIntersections) {
  // Non-parallel: the intersection, truncated.
  EXPECT_TRUE(PointIs(IntersectLines({0, 0}, {1, 0}, {0, 13}, {-0.6, -0.8}), -9, 0));  // -9.75
  // Parallel: the midpoint of the two given points.
  EXPECT_TRUE(PointIs(IntersectLines({0, 0}, {1, 0}, {-5, -3}, {-1, 0}), -2, -1));

  // |cross| = 0.05 lies between the two tolerances.
  const Vector2 shallow{std::sqrt(1 - 0.0025), 0.05};
  // IntersectLines already treats this angle as parallel and returns the midpoint (0, 5).
  // TryIntersectLines has the finer tolerance and finds the real crossing, near x = -199.75.
  EXPECT_TRUE(PointIs(IntersectLines({0, 0}, {1, 0}, {0, 10}, shallow), 0, 5));
  TPoint out{99, 99};
  ASSERT_TRUE(TryIntersectLines({0, 0}, {1, 0}, {0, 10}, shallow, out));
  EXPECT_EQ(out.y, 0);
  EXPECT_LT(out.x, -190);

  // The marker value shows that a failed call leaves the output point as it was.
  out = TPoint{99, 99};
  EXPECT_FALSE(TryIntersectLines({0, 0}, {1, 0}, {0, 10}, {1, 0}, out));  // parallel, distinct
  EXPECT_TRUE(PointIs(out, 99, 99));
  EXPECT_TRUE(TryIntersectLines({0, 0}, {1, 0}, {20, 0}, {-1, 0}, out));  // one line: midpoint
  EXPECT_TRUE(PointIs(out, 10, 0));
  EXPECT_TRUE(TryIntersectLines({4, 4}, {1, 0}, {4, 4}, {1, 0}, out));    // one point
  EXPECT_TRUE(PointIs(out, 4, 4));

  LineSegment a = MakeSegment({0, 0}, {10, 0}), b = MakeSegment({20, 5}, {20, 20});
  // Both segments are changed: a is extended to x = 20 and b's start drops to y = 0, while their
  // far ends stay.
  EXPECT_TRUE(PointIs(JoinSegments(a, b), 20, 0));
  EXPECT_TRUE(PointIs(a.end, 20, 0));
  EXPECT_TRUE(PointIs(b.start, 20, 0));
  EXPECT_TRUE(PointIs(b.end, 20, 20));
}

TEST(Geometry, MovePointsToLineIntersectionRounds) {
  TPoint p{0, 0}, q{0, 13};
  MovePointsToLineIntersection(p, q, {1, 0}, {-0.6, -0.8}, {0, 0});
  EXPECT_TRUE(PointIs(p, -10, 0));  // -9.75 rounded, where IntersectLines truncates to -9
  EXPECT_TRUE(PointIs(q, -10, 0));

  // Nearly parallel: each point drops onto its own line from r.
  p = {0, 0};
  q = {0, 10};
  MovePointsToLineIntersection(p, q, {0.6, 0.8}, {0.6, 0.8}, {-2, 0});
  EXPECT_TRUE(PointIs(p, -1, -1));  // (-0.72, -0.96) rounded
  // Added to q, this gives (-5.52, 2.64), which rounds to (-6, 3).
  EXPECT_TRUE(PointIs(q, -6, 3));   // (0.6, 0.8) x (0.6 x -2 + 0.8 x -10) = (-5.52, -7.36)
}

TEST(Geometry, LineWithSegment) {
  const LineSegment diagonal = MakeSegment({0, 0}, {100, 100});
  TPoint x{};
  // y = x met by the line from (0, 5) along (0.6, -0.8) at (2.14, 2.14).
  EXPECT_TRUE(IntersectLineWithSegment(diagonal, {0, 5}, {0.6, -0.8}, x));
  EXPECT_TRUE(PointIs(x, 2, 2));
  // A line crossing the extension beyond the end: the point is given, the answer is false.
  EXPECT_FALSE(IntersectLineWithSegment(diagonal, {200, 0}, {0, 1}, x));
  // The tolerance of 1 allows for truncation of a result that falls just short of 200.
  EXPECT_NEAR(x.x, 200, 1);
  EXPECT_NEAR(x.y, 200, 1);
  // Parallel.
  EXPECT_FALSE(IntersectLineWithSegment(diagonal, {20, 0}, {0.70710678, 0.70710678}, x));

  // The ends are included.
  const LineSegment flat = MakeSegment({0, 0}, {10, 0});
  EXPECT_TRUE(IntersectLineWithSegment(flat, {10, -5}, {0, 1}, x));
  EXPECT_TRUE(PointIs(x, 10, 0));
  // The line has no ends and its direction may point either way; only the segment limits the
  // answer.
  EXPECT_TRUE(IntersectLineWithSegment(flat, {0, 7}, {0, -1}, x));
  EXPECT_FALSE(IntersectLineWithSegment(flat, {11, 7}, {0, -1}, x));
}

TEST(Geometry, SegmentCrossings) {
  const LineSegment a = MakeSegment({0, 0}, {100, 0});
  const LineSegment b = MakeSegment({50, -50}, {50, 50});
  TPoint x{};
  ASSERT_TRUE(FindSegmentCrossing(a, b, 0, x));
  EXPECT_TRUE(PointIs(x, 50, 0));
  // b points up, so its left is toward smaller x: 50 - 10 = 40.
  ASSERT_TRUE(FindSegmentCrossing(a, b, 10, x));  // b shifted 10 to its left
  EXPECT_TRUE(PointIs(x, 40, 0));

  // b of length 4 never crosses.
  EXPECT_FALSE(FindSegmentCrossing(a, MakeSegment({50, -2}, {50, 2}), 0, x));
  // A crossing at an end of b is not strictly inside it.
  EXPECT_FALSE(SegmentCrossingPoint(a, MakeSegment({50, 0}, {50, 50}), 0, x));
  // b's across range more than 3 away from a.
  EXPECT_FALSE(FindSegmentCrossing(a, MakeSegment({50, 4}, {50, 60}), 0, x));
  // Parallel or of the same direction.
  EXPECT_FALSE(SegmentCrossingPoint(a, MakeSegment({0, 5}, {100, 5}), 0, x));
  // Lying on the same line does not count as crossing, even though the segments overlap.
  EXPECT_FALSE(FindSegmentCrossing(a, MakeSegment({10, 0}, {90, 0}), 0, x));
  // a not reaching b's line.
  EXPECT_FALSE(SegmentCrossingPoint(MakeSegment({0, 0}, {40, 0}), b, 0, x));
}

TEST(Geometry, Polygons) {
  const TPoint ccw[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  const TPoint cw[] = {{0, 0}, {0, 10}, {10, 10}, {10, 0}};
  EXPECT_TRUE(PointInConvexPolygon(ccw, 4, {10, 10}));  // a vertex
  EXPECT_TRUE(PointInConvexPolygon(ccw, 4, {5, 0}));    // an edge
  EXPECT_TRUE(PointInConvexPolygon(ccw, 4, {5, 5}));
  EXPECT_FALSE(PointInConvexPolygon(ccw, 4, {11, 5}));

  TPoint c{};
  EXPECT_DOUBLE_EQ(PolygonCentroid(ccw, 4, c), 100);
  EXPECT_TRUE(PointIs(c, 5, 5));
  // The area carries the sign of the winding, positive when counterclockwise; the sign cancels in
  // the centroid, so both orders give (5, 5).
  EXPECT_DOUBLE_EQ(PolygonCentroid(cw, 4, c), -100);
  EXPECT_TRUE(PointIs(c, 5, 5));

  const TPoint triangle[] = {{0, 0}, {-10, 0}, {0, -10}};
  EXPECT_DOUBLE_EQ(PolygonCentroid(triangle, 3, c), 50);
  EXPECT_TRUE(PointIs(c, -3, -3));  // -3.33 toward zero

  const TPoint flat[] = {{0, 0}, {5, 5}, {10, 10}};
  // Collinear points have zero area, which cannot be divided by. Unlike a failed
  // TryIntersectLines, this overwrites the output, with (0, 0).
  c = TPoint{7, 7};
  EXPECT_EQ(PolygonCentroid(flat, 3, c), 0.0);
  EXPECT_TRUE(PointIs(c, 0, 0));

  // A difference equal to the tolerance already counts as apart.
  EXPECT_TRUE(PointsNearlyEqual(3, {0, 0}, {2, -2}));
  EXPECT_FALSE(PointsNearlyEqual(3, {0, 0}, {3, 0}));  // strict
}

TEST(Geometry, BufferArrays) {
  // Buffers arrive zero-filled, and a count of 0 gives an empty array, not an error.
  auto buffers = AllocBufferArray(3, 16);
  ASSERT_EQ(buffers.size(), 3u);
  for (const auto& b : buffers) {
    ASSERT_EQ(b.size(), 16u);
    for (uint8_t byte : b) EXPECT_EQ(byte, 0);
  }
  EXPECT_TRUE(AllocBufferArray(0, 16).empty());
}

}  // namespace
