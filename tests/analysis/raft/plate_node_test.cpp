// The plate node element: side terms, curvature operator and patch stiffness.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "analysis/raft/plate_node.h"
#include "analysis/raft/tri_mesh.h"

namespace {

// Initialised in the order h, E, nu, k: a plate 40 cm thick on soil of constant 5 kg/cm3.
const PlateMaterial kMaterial{40.0, 300000.0, 0.24, 5.0};

// Four nodes: the side 0 -> 1 at angle `deg`, node 2 on its left, node 3 on its right.
struct SideFixture {
  std::vector<cNode> nodes = std::vector<cNode>(4);
  cSide side;
  explicit SideFixture(double deg, bool withRight = true) {
    const double a = deg * 3.14159265358979323846 / 180.0, c = std::cos(a), s = std::sin(a);
    const double local[4][2] = {{0, 0}, {100, 0}, {40, 60}, {70, -50}};
    for (int n = 0; n < 4; ++n) {
      nodes[n].x = c * local[n][0] - s * local[n][1];
      nodes[n].y = s * local[n][0] + c * local[n][1];
    }
    // A side holds only node indices, which are resolved through this global, so it must point at
    // these nodes while the terms are computed.
    PlateNodeArray = nodes.data();
    side.i = 0, side.j = 1, side.k = 2, side.l = withRight ? 3 : -1;
  }
};

TEST(PlateSideTerms, AlongXRowOneIsMinusHalfLengthRowTwoZero) {
  SideFixture f(0.0);
  double t[3][4];
  ComputeSideTerms(f.side, t);
  for (int c = 0; c < 4; ++c) {
    // Without this check, a routine that returned all zeros would pass the two comparisons below.
    EXPECT_NE(t[0][c], 0.0);
    EXPECT_NEAR(t[1][c], -t[0][c], 1e-12);  // weight (L/2)(v2 - u2) = -L/2
    EXPECT_NEAR(t[2][c], 0.0, 1e-12);
  }
}

// Here u = v = 1/sqrt(2), so (L/2)(v2 - u2) vanishes and L u v = 100 x 0.5 = 50, the same weight
// as row zero.
TEST(PlateSideTerms, At45DegreesRowOneZeroRowTwoHalfLength) {
  SideFixture f(45.0);
  double t[3][4];
  ComputeSideTerms(f.side, t);
  for (int c = 0; c < 4; ++c) {
    EXPECT_NEAR(t[1][c], 0.0, 1e-12);
    EXPECT_NEAR(t[2][c], t[0][c], 1e-12);  // weight L u v = L/2
  }
}

TEST(PlateSideTerms, CoefficientsSumToZeroAndMissingTriangleGivesNothing) {
  for (bool withRight : {true, false}) {
    SideFixture f(30.0, withRight);
    double t[3][4];
    ComputeSideTerms(f.side, t);
    // Equal deflections of the four nodes must cause no rotation, hence the zero sum in each row.
    for (int p = 0; p < 3; ++p) EXPECT_NEAR(t[p][0] + t[p][1] + t[p][2] + t[p][3], 0.0, 1e-12);
    // Column 2 belongs to the right node and column 3 to the left one, so l = -1 must leave column
    // 2 exactly zero.
    if (!withRight) {
      EXPECT_EQ(t[0][2], 0.0);
    }
    // Hand value: the left node's hinge coefficient L/Tk with Tk twice the area.
    EXPECT_NEAR(t[0][3], 50.0 * (100.0 / (100.0 * 60.0)), 1e-12);
  }
}

TEST(PlateSideAngle, GrowsCounterClockwiseFromMinusY) {
  std::vector<cNode> nodes(5);
  const double xy[5][2] = {{0, 0}, {0, -1}, {1, 0}, {0, 1}, {-1, 0}};
  for (int n = 0; n < 5; ++n) nodes[n].x = xy[n][0], nodes[n].y = xy[n][1];
  PlateNodeArray = nodes.data();
  const double pi = 3.14159265358979323846;
  const double expected[4] = {0.0, pi / 2, pi, 3 * pi / 2};
  for (int n = 1; n <= 4; ++n) {
    cSide s;
    s.i = 0, s.j = n;
    EXPECT_DOUBLE_EQ(SideAngle(s), expected[n - 1]);
  }
  // Halfway between -y (0) and +x (pi/2), to test a direction off the axes.
  nodes[1].x = 1, nodes[1].y = -1;
  cSide s;
  s.i = 0, s.j = 1;
  EXPECT_DOUBLE_EQ(SideAngle(s), pi / 4);
}

// A meshed L-shaped raft with its node matrices computed and every node free.
class PlateMesh : public ::testing::Test {
 protected:
  void SetUp() override {
    const double xs[] = {0, 300, 300, 150, 150, 0};
    const double ys[] = {0, 0, 150, 150, 300, 300};
    mesh = std::make_unique<cTriMesh>(1);
    ASSERT_TRUE(SetRaftOutline(*mesh, xs, ys, 6));
    ASSERT_TRUE(Triangulate(*mesh));
    // Equation numbers equal node indices, so deflections, residuals and matrix rows can all be
    // indexed by node below.
    for (int n = 0; n < mesh->finalNodeCount; ++n) mesh->nodes[n].equation = n;
    for (cNode& node : mesh->nodes) ASSERT_TRUE(node.ComputeMatrices(kMaterial));
  }
  std::vector<double> Residual(const std::vector<double>& u) {
    // Starts at zero because the contributions of all the nodes accumulate in the same vector.
    std::vector<double> r(u.size(), 0.0);
    for (cNode& node : mesh->nodes) node.Residual(r.data(), u.data());
    return r;
  }
  std::unique_ptr<cTriMesh> mesh;
};

TEST_F(PlateMesh, UniformDeflectionGivesZeroMomentsOnlySoilReacts) {
  std::vector<double> u(mesh->finalNodeCount, -1.0);
  // Must come before GetMoments, which takes no deflections and relies on what this pass left in
  // each node.
  const std::vector<double> r = Residual(u);
  for (int n = 0; n < mesh->finalNodeCount; ++n) {
    const cNode& node = mesh->nodes[n];
    double mx, my, mxy;
    node.GetMoments(mx, my, mxy);
    // E h^3 / area is the size of moment that a unit deflection can produce, so the tolerance
    // follows the stiffness instead of being absolute.
    const double scale = kMaterial.E * std::pow(kMaterial.h, 3) / node.area;
    EXPECT_NEAR(mx, 0.0, 1e-9 * scale);
    EXPECT_NEAR(my, 0.0, 1e-9 * scale);
    EXPECT_NEAR(mxy, 0.0, 1e-9 * scale);
    EXPECT_NEAR(r[n], -node.soilSpring, 1e-6 * node.soilSpring);
  }
}

TEST_F(PlateMesh, PlaneGivesZeroCurvatureAtInteriorNodes) {
  std::vector<double> u(mesh->finalNodeCount);
  for (int n = 0; n < mesh->finalNodeCount; ++n) u[n] = 0.3 + 0.01 * mesh->nodes[n].x - 0.02 * mesh->nodes[n].y;
  int interior = 0;
  for (cNode& node : mesh->nodes) {
    node.ComputeCurvatures(u.data());
    // Zero curvature is expected only where each side has a triangle on both hands; boundary nodes
    // lack one.
    if (node.boundary) continue;
    ++interior;
    for (double k : node.kappa) EXPECT_NEAR(k, 0.0, 1e-9);
  }
  // Guards against a mesh with no interior node, where the loop would check nothing.
  EXPECT_GT(interior, 0);
}

TEST_F(PlateMesh, SidesRunCounterClockwiseAroundEveryNode) {
  for (const cNode& node : mesh->nodes) {
    const int n = node.SideCount();
    ASSERT_GE(n, 2);
    ASSERT_LE(n, kMaxNodeSides);
    for (int s = 0; s < n; ++s) {
      const cSide& side = node.sides[s];
      // The right node of a side is the end of the previous side and the left node the end of the
      // next, cyclically: with n = 6, side 0 has l = sides[5].j and k = sides[1].j. Adding n - 1
      // keeps the index from going negative.
      if (side.l >= 0) {
        EXPECT_EQ(side.l, node.sides[(s + n - 1) % n].j);
      }
      if (side.k >= 0) {
        EXPECT_EQ(side.k, node.sides[(s + 1) % n].j);
      }
      if (!node.boundary) {
        EXPECT_TRUE(side.k >= 0 && side.l >= 0);
      }
    }
  }
}

TEST_F(PlateMesh, AssembledMatrixTimesDeflectionIsTheResidual) {
  const int n = mesh->finalNodeCount;
  std::vector<double> K(static_cast<size_t>(n) * n, 0.0);
  for (cNode& node : mesh->nodes)
    ASSERT_TRUE(node.Assemble(kMaterial, n, [&](int row, int col, double v) {
      // Assemble delivers the lower triangle only. A failed assertion leaves just this lambda,
      // before K is written.
      ASSERT_GE(row, col);
      K[static_cast<size_t>(row) * n + col] += v;
      // Mirrors the entry to fill the full matrix; the diagonal is skipped so that it isn't
      // counted twice.
      if (row != col) K[static_cast<size_t>(col) * n + row] += v;
    }));
  std::vector<double> u(n);
  // An uneven deflection, so that bending and soil terms both enter the comparison.
  for (int i = 0; i < n; ++i) u[i] = std::sin(0.37 * i) + 0.001 * mesh->nodes[i].x;
  const std::vector<double> r = Residual(u);
  for (int i = 0; i < n; ++i) {
    double ku = 0.0, mag = 0.0;
    for (int j = 0; j < n; ++j) {
      ku += K[static_cast<size_t>(i) * n + j] * u[j];
      // Large terms of opposite sign cancel in the row sum, so the rounding allowance is scaled by
      // the sum of their magnitudes.
      mag += std::fabs(K[static_cast<size_t>(i) * n + j] * u[j]);
    }
    EXPECT_NEAR(ku, r[i], 1e-9 * mag + 1e-12);
  }
}

TEST(PlateNode, RefusesMoreSidesThanThePatchHolds) {
  std::vector<cNode> nodes(13);
  PlateNodeArray = nodes.data();
  // Steps of 0.5 rad end at 6.0, short of a full turn (6.283), so the twelve directions are
  // distinct and run counter-clockwise.
  for (int s = 1; s <= 12; ++s) {
    nodes[s].x = std::cos(s * 0.5), nodes[s].y = std::sin(s * 0.5);
    cSide side;
    side.i = 0, side.j = s;
    nodes[0].sides.push_back(side);
  }
  // A non-zero area, so that the refusal can't be put down to an empty node.
  nodes[0].area = 1.0;
  EXPECT_FALSE(nodes[0].ComputeMatrices(kMaterial));
}

}  // namespace
