// The supernodal factor: small matrices worked by hand, a frame stiffness
// against the profile solver, the count of negative pivots against a dense
// eigen solution, a singular matrix, an entry outside the pattern.
#include "analysis/solver/supernodal.h"

#include <gtest/gtest.h>

#include <Eigen/Dense>
#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "analysis/solver/skyline.h"
#include "tests/support/frame_pattern.h"

namespace {

// Lower-triangle rows of a dense symmetric matrix given row-major.
CompressedRows Lower(const std::vector<double>& a, int32_t n) {
  CompressedRowsBuilder b(n);
  for (int32_t r = 0; r < n; ++r)
    for (int32_t c = 0; c <= r; ++c) b.Add(r, c, a[static_cast<size_t>(r) * n + c]);
  CompressedRows out;
  EXPECT_TRUE(b.Build(out));
  return out;
}

// The full pattern of an n x n matrix, for the analysis.
CompressedRows FullPattern(int32_t n) {
  std::vector<double> ones(static_cast<size_t>(n) * n, 1.0);
  return Lower(ones, n);
}

// A = [2 1 0; 1 -3 1; 0 1 4]. Its leading minors are 2, -7 and -30: the
// pivots of L D L^T in this order are 2, -7/2 and 30/7, one negative (and
// in any order one negative eigenvalue, by Sylvester's law). With
// x = (1, 2, 3): b = A x = (4, -2, 14) and b . x = 4 - 4 + 42 = 42.
// A - 5 I has the minors -3, 23, -20: three negative pivots; A - I the
// minors 1, -5, -16: one.
struct SmallCase {
  const char* name;
  std::vector<int32_t> group;  // empty: every equation alone
};

class SupernodalSmall : public ::testing::TestWithParam<SmallCase> {};

TEST_P(SupernodalSmall, ThreeByThreeIndefiniteByHand) {
  const std::vector<double> a = {2, 1, 0, 1, -3, 1, 0, 1, 4};
  SupernodalFactor f;
  const std::vector<int32_t>& group = GetParam().group;
  ASSERT_TRUE(f.Analyse(FullPattern(3), group.empty() ? nullptr : group.data()));
  ASSERT_EQ(f.Factorize(Lower(a, 3)), 0);
  std::vector<double> b = {4, -2, 14};
  const double energy = f.Solve(b.data());
  EXPECT_NEAR(b[0], 1.0, 1e-14);
  EXPECT_NEAR(b[1], 2.0, 1e-14);
  EXPECT_NEAR(b[2], 3.0, 1e-14);
  EXPECT_NEAR(energy, 42.0, 1e-12);
  EXPECT_EQ(f.CountNegativePivots(Lower(a, 3)), 1);
  EXPECT_EQ(f.CountNegativePivots(Lower({-3, 1, 0, 1, -8, 1, 0, 1, -1}, 3)), 3);
  EXPECT_EQ(f.CountNegativePivots(Lower({1, 1, 0, 1, -4, 1, 0, 1, 3}, 3)), 1);
  // The count keeps the factor.
  std::vector<double> again = {4, -2, 14};
  f.Solve(again.data());
  EXPECT_EQ(again, b);
}

INSTANTIATE_TEST_SUITE_P(Groups, SupernodalSmall,
                         ::testing::Values(SmallCase{"Alone", {}}, SmallCase{"TwoAndOne", {7, 7, 2}},
                                           SmallCase{"OneNode", {0, 0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A = [1 1 0; 1 1 0; 0 0 4] is singular: one pivot falls to 0 and is
// replaced, which pins its equation; b = (2, 2, 8) is in the range of A,
// and the solution still satisfies A x = b with x[2] = 2.
TEST(Supernodal, SingularMatrixReplacesOnePivot) {
  SupernodalFactor f;
  ASSERT_TRUE(f.Analyse(FullPattern(3), nullptr));
  const std::vector<double> a = {1, 1, 0, 1, 1, 0, 0, 0, 4};
  ASSERT_EQ(f.Factorize(Lower(a, 3)), 1);
  EXPECT_EQ(f.Replaced(0) + f.Replaced(1) + f.Replaced(2), 1);
  EXPECT_FALSE(f.Replaced(2));
  std::vector<double> x = {2, 2, 8};
  f.Solve(x.data());
  EXPECT_NEAR(x[0] + x[1], 2.0, 1e-12);
  EXPECT_NEAR(x[2], 2.0, 1e-14);
  // A pivot that is not a number is replaced too.
  const std::vector<double> nan = {1, 0, 0, 0, std::nan(""), 0, 0, 0, 4};
  EXPECT_EQ(f.Factorize(Lower(nan, 3)), 1);
  EXPECT_TRUE(f.Replaced(1));
}

TEST(Supernodal, EntryOutsideThePatternIsRefused) {
  SupernodalFactor f;
  CompressedRows diagonal = Lower({1, 0, 0, 0, 1, 0, 0, 0, 1}, 3);
  ASSERT_TRUE(f.Analyse(diagonal, nullptr));
  EXPECT_EQ(f.Factorize(Lower({2, 0, 0, 1, 2, 0, 0, 0, 2}, 3)), SupernodalFactor::kOutsidePattern);
  EXPECT_FALSE(f.Factorized());
  EXPECT_EQ(f.CountNegativePivots(Lower({2, 0, 0, 1, 2, 0, 0, 0, 2}, 3)), SupernodalFactor::kOutsidePattern);
  EXPECT_EQ(f.Factorize(Lower({2, 0, 0, 0, -2, 0, 0, 0, 2}, 3)), 0);
}

// A frame of 6 x 5 column lines on 8 storeys (scrambled node numbers), its
// stiffness in the profile and in compressed rows, and each equation's node.
struct FrameSystem {
  frame_pattern::Frame f;
  CompressedRows k;
  std::vector<int32_t> node;
  FrameSystem() = default;
  FrameSystem(const FrameSystem&) = delete;
  FrameSystem& operator=(const FrameSystem&) = delete;
  ~FrameSystem() { FreeSkyline(f.rows.data(), f.neq); }
};

void MakeFrame(FrameSystem& s, int linesX, int linesY, int storeys) {
  using namespace frame_pattern;
  s.f = BuildRegularFrame(linesX, linesY, storeys, 11);
  ASSERT_TRUE(NumberAndAllocate(s.f));
  Assemble(s.f);
  const int32_t n = s.f.neq;
  CompressedRowsBuilder b(n);
  for (int32_t r = 0; r < n; ++r)
    for (int32_t c = r - s.f.rows[r].height; c <= r; ++c) b.Add(r, c, GetSkylineEntry(s.f.rows.data(), r, c));
  ASSERT_TRUE(b.Build(s.k));
  s.node.assign(static_cast<size_t>(n), -1);
  for (int32_t i = 0; i < s.f.nodeCount; ++i)
    for (int d = 0; d < 6; ++d) {
      const int32_t e = s.f.codes[static_cast<size_t>(i) * 6 + d];
      if (e < n) s.node[e] = i;
    }
}

TEST(Supernodal, FrameSolutionsAreTheProfileSolversAndShareNoBits) {
  FrameSystem s;
  MakeFrame(s, 6, 5, 8);
  const int32_t n = s.f.neq;
  SupernodalFactor f;
  ASSERT_TRUE(f.Analyse(s.k, s.node.data()));
  ASSERT_EQ(f.Factorize(s.k), 0);
  ASSERT_EQ(FactorizeSkyline(s.f.rows.data(), n), 0);
  constexpr int kVectors = 11;
  std::mt19937 gen(5);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  std::vector<std::vector<double>> want(kVectors, std::vector<double>(n)), many = want, alone = want;
  for (auto& v : want)
    for (double& x : v) x = u(gen);
  many = alone = want;
  std::vector<double*> pointers;
  for (auto& v : many) pointers.push_back(v.data());
  std::vector<double> energies(kVectors);
  f.Solve(pointers.data(), kVectors, energies.data());
  for (int v = 0; v < kVectors; ++v) {
    const double wantEnergy = SolveSkyline(s.f.rows.data(), n, want[v].data());
    const double energy = f.Solve(alone[v].data());
    double scale = 0.0;
    for (double x : want[v]) scale = std::max(scale, std::fabs(x));
    for (int32_t i = 0; i < n; ++i) {
      ASSERT_NEAR(alone[v][i], want[v][i], 1e-10 * scale) << v << " " << i;
      // The same bits whichever vectors share the pass.
      ASSERT_EQ(many[v][i], alone[v][i]) << v << " " << i;
    }
    EXPECT_NEAR(energy, wantEnergy, 1e-10 * std::fabs(wantEnergy));
    EXPECT_EQ(energies[v], energy);
  }
}

// The count of the negative pivots of K - sigma M, M a diagonal of node
// masses, against the eigenvalues of K x = lambda M x from a dense solve:
// at shifts halfway between consecutive eigenvalues the count is the number
// below the shift.
TEST(Supernodal, CountIsTheNumberOfEigenvaluesBelowTheShift) {
  FrameSystem s;
  MakeFrame(s, 3, 3, 4);
  const int32_t n = s.f.neq;
  std::vector<double> mass(static_cast<size_t>(n));
  for (int32_t e = 0; e < n; ++e) mass[e] = 1.0 + 0.25 * ((e * 7) % 5);
  Eigen::MatrixXd kd = Eigen::MatrixXd::Zero(n, n), md = Eigen::MatrixXd::Zero(n, n);
  for (int32_t r = 0; r < n; ++r) {
    md(r, r) = mass[r];
    for (int64_t p = s.k.start[r]; p < s.k.start[r + 1]; ++p) kd(r, s.k.column[p]) = kd(s.k.column[p], r) = s.k.value[p];
  }
  Eigen::GeneralizedSelfAdjointEigenSolver<Eigen::MatrixXd> dense(kd, md, Eigen::EigenvaluesOnly);
  ASSERT_EQ(dense.info(), Eigen::Success);
  const Eigen::VectorXd& lambda = dense.eigenvalues();  // increasing
  SupernodalFactor f;
  ASSERT_TRUE(f.Analyse(s.k, s.node.data()));
  int checked = 0;
  for (int i : {0, 1, 2, 5, 11, 23, 40, n / 2, n - 2}) {
    if (lambda(i + 1) < lambda(i) * (1 + 1e-8)) continue;  // an equal pair
    const double sigma = 0.5 * (lambda(i) + lambda(i + 1));
    CompressedRows shifted = s.k;
    for (int32_t r = 0; r < n; ++r) shifted.value[shifted.start[r + 1] - 1] -= sigma * mass[r];
    EXPECT_EQ(f.CountNegativePivots(shifted), i + 1) << "between eigenvalues " << i + 1 << " and " << i + 2;
    ++checked;
  }
  EXPECT_GE(checked, 6);
  // Below the first eigenvalue no pivot is negative.
  EXPECT_EQ(f.CountNegativePivots(s.k), 0);
}

}  // namespace
