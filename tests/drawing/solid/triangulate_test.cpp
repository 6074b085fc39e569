// Ear clipping of plan polygons (the slab faces of the 3D view).
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "drawing/solid/triangulate.h"

namespace {

std::vector<int16_t> Cut(const std::vector<TPoint>& p, int capacity = 200) {
  std::vector<int16_t> out(static_cast<size_t>(capacity));
  const int n = TriangulatePolygon(static_cast<int>(p.size()), p.data(), out.data(), capacity);
  out.resize(static_cast<size_t>(n));
  return out;
}

// Twice the area of a triangle of the polygon (positive counter-clockwise).
int64_t Area2(const std::vector<TPoint>& p, int a, int b, int c) { return PolygonTurn(p.data(), a, b, c); }

TEST(Triangulation, ACounterClockwiseSquareGivesTwoTriangles) {
  const std::vector<TPoint> square = {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}};
  EXPECT_EQ(Cut(square), (std::vector<int16_t>{3, 0, 1, 3, 1, 2}));
}

TEST(Triangulation, DegenerateInputsGiveNothing) {
  const std::vector<TPoint> two = {{0, 0}, {1000, 0}};
  EXPECT_TRUE(Cut(two).empty());
  EXPECT_TRUE(Cut({}).empty());
  // A convex polygon given clockwise: every turn is negative.
  const std::vector<TPoint> clockwise = {{0, 0}, {0, 1000}, {1000, 1000}, {1000, 0}};
  EXPECT_TRUE(Cut(clockwise).empty());
  // Beyond the working store of 64 vertices.
  std::vector<TPoint> many;
  for (int i = 0; i < 65; ++i) many.push_back({i * 10, i * i});
  EXPECT_TRUE(Cut(many).empty());
}

TEST(Triangulation, APointOnAnEdgeMakesNoTriangleOfItsOwn) {
  // The walk meets the middle point with its own neighbours first.
  const std::vector<TPoint> five = {{500, 0}, {1000, 0}, {1000, 1000}, {0, 1000}, {0, 0}};
  const std::vector<int16_t> t = Cut(five);
  ASSERT_EQ(t.size(), 6u);
  for (size_t k = 0; k < t.size(); k += 3) EXPECT_NE(Area2(five, t[k], t[k + 1], t[k + 2]), 0);
}

TEST(Triangulation, AnLShapeIsCutWithoutCoveringTheNotch) {
  // The notch is the square (1000..2000, 1000..2000).
  const std::vector<TPoint> l = {{0, 0}, {2000, 0}, {2000, 1000}, {1000, 1000}, {1000, 2000}, {0, 2000}};
  const std::vector<int16_t> t = Cut(l);
  ASSERT_EQ(t.size(), 12u);
  int64_t total = 0;
  for (size_t k = 0; k < t.size(); k += 3) {
    const int64_t a = Area2(l, t[k], t[k + 1], t[k + 2]);
    EXPECT_GT(a, 0);
    total += a;
    // No triangle holds the centre of the notch.
    const TPoint probe[1] = {{1500, 1500}};
    std::vector<TPoint> q = l;
    q.push_back(probe[0]);
    const int x = static_cast<int>(q.size()) - 1;
    const bool inside = PolygonTurn(q.data(), t[k], t[k + 1], x) > 0 && PolygonTurn(q.data(), t[k + 1], t[k + 2], x) > 0 &&
                        PolygonTurn(q.data(), t[k + 2], t[k], x) > 0;
    EXPECT_FALSE(inside) << k / 3;
  }
  EXPECT_EQ(total, 2 * 3000000);  // the L's area, 3 m2, twice
}

TEST(Triangulation, AVertexOnTheBorderOfAnEarBlocksIt) {
  // The reflex vertex 3 (1000, 1000) lies on the diagonal 4-1 of the first
  // ear met, (4, 0, 1): that ear is blocked.
  const std::vector<TPoint> p = {{0, 0}, {2000, 0}, {2000, 2000}, {1000, 1000}, {0, 2000}};
  const std::vector<int16_t> t = Cut(p);
  int64_t total = 0;
  for (size_t k = 0; k < t.size(); k += 3) total += Area2(p, t[k], t[k + 1], t[k + 2]);
  EXPECT_EQ(total, 2 * 3000000);
  ASSERT_GE(t.size(), 3u);
  EXPECT_FALSE(t[0] == 4 && t[1] == 0 && t[2] == 1);
}

TEST(Triangulation, TheTurnIsExactForOutlinesOfAnySize) {
  // Differences of 4e9 mm: products beyond 64 bits.
  const std::vector<TPoint> big = {{-2000000000, -2000000000}, {2000000000, -2000000000}, {2000000000, 2000000000},
                                   {-2000000000, 2000000000}};
  EXPECT_EQ(Cut(big).size(), 6u);
  EXPECT_GT(PolygonTurn(big.data(), 0, 1, 2), 0);
  EXPECT_LT(PolygonTurn(big.data(), 2, 1, 0), 0);
}

TEST(Triangulation, NeverWritesPastTheCallersRoom) {
  const std::vector<TPoint> hexagon = {{0, 0}, {2000, 0}, {3000, 1000}, {2000, 2000}, {0, 2000}, {-1000, 1000}};
  EXPECT_EQ(Cut(hexagon).size(), 12u);
  std::vector<int16_t> out(8, -7);
  const int n = TriangulatePolygon(6, hexagon.data(), out.data(), 6);
  EXPECT_EQ(n, 6);
  EXPECT_EQ(out[6], -7);
  EXPECT_EQ(out[7], -7);
}

}  // namespace
