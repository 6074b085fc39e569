#include "analysis/solver/skyline.h"

#include <gtest/gtest.h>

#include <Eigen/Dense>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "model/messages.h"
#include "tests/support/frame_pattern.h"
#include "tests/support/recording_ui.h"

namespace {

// A profile matrix built from its heights, owning its rows.
struct Profile {
  std::vector<SkylineRow> rows;
  int32_t n = 0;
  explicit Profile(const std::vector<int32_t>& heights) : n(static_cast<int32_t>(heights.size())) {
    rows.assign(heights.size(), SkylineRow{nullptr, 0});
    for (size_t i = 0; i < heights.size(); ++i) rows[i].height = heights[i];
    EXPECT_TRUE(AllocSkyline(rows.data(), n));
  }
  ~Profile() { FreeSkyline(rows.data(), n); }
  SkylineRow* data() { return rows.data(); }
};

// The plain row-by-row factorization with every inner product in extended
// precision, as the reference for the blocked one.
int32_t FactorizeReference(SkylineRow* m, int32_t n) {
  int32_t replaced = 0;
  for (int32_t r = 0; r < n; ++r) {
    const int32_t s = r - m[r].height;
    double* row = m[r].values;
    for (int32_t i = s; i < r; ++i) {
      const int32_t fi = i - m[i].height;
      const int32_t e = std::max(fi, s);
      if (e < i)
        row[i - s] = static_cast<double>(row[i - s] - DotProduct(m[i].values + (e - fi), row + (e - s), i - e));
    }
    double d = row[r - s];
    for (int32_t j = s; j < r; ++j) {
      const double t = row[j - s];
      const double l = t / m[j].values[m[j].height];
      row[j - s] = l;
      d -= t * l;
    }
    if (std::fabs(d) < kSmallPivot) {
      d = kReplacedPivot;
      ++replaced;
    }
    row[r - s] = d;
  }
  return replaced;
}

// A 1-DOF chain of `count` nodes whose indices follow `order` along the
// chain.
struct Chain {
  std::vector<int32_t> elements, codes;
  std::vector<SkylineRow> rows;
  int32_t neq = 0;
  Chain(const std::vector<int32_t>& order) {
    const int32_t n = static_cast<int32_t>(order.size());
    for (int32_t k = 0; k + 1 < n; ++k) elements.insert(elements.end(), {order[k], order[k + 1], 0, 0});
    codes.assign(order.size(), 0);
    rows.assign(order.size(), SkylineRow{nullptr, 0});
    NumberEquations(rows.data(), elements.data(), n, 1, n - 1, 0, &neq, codes.data());
  }
  ~Chain() { FreeSkyline(rows.data(), neq); }
};

std::vector<int32_t> Scrambled(int32_t n, unsigned seed) {
  std::vector<int32_t> v(static_cast<size_t>(n));
  std::iota(v.begin(), v.end(), 0);
  std::shuffle(v.begin(), v.end(), std::mt19937(seed));
  return v;
}

TEST(SkylineSolver, ScrambledChainGivesTheClosedForm) {
  const std::vector<int32_t> order = Scrambled(100, 7);
  Chain c(order);
  ASSERT_EQ(c.neq, 100);
  for (int32_t e = 0; e < c.neq; ++e) EXPECT_LE(c.rows[e].height, 1) << e;
  ASSERT_TRUE(AllocSkyline(c.rows.data(), c.neq));
  for (int32_t k = 0; k < 100; ++k) AddToSkyline(c.rows.data(), k, k, 2.0);
  for (int32_t k = 0; k + 1 < 100; ++k) {
    const int32_t a = c.codes[order[k]], b = c.codes[order[k + 1]];
    AddToSkyline(c.rows.data(), std::min(a, b), std::max(a, b), -1.0);
  }
  EXPECT_EQ(FactorizeSkyline(c.rows.data(), c.neq), 0);
  std::vector<double> b(100, 1.0);
  const double energy = SolveSkyline(c.rows.data(), c.neq, b.data());
  EXPECT_NEAR(b[c.codes[order[0]]], 50.0, 1e-9);
  EXPECT_NEAR(b[c.codes[order[49]]], 1275.0, 1e-9);
  EXPECT_NEAR(energy, 85850.0, 1e-7);
}

struct PivotCase {
  const char* name;
  double last;        // the second diagonal of [[1, 1], [1, 1 + last]]
  bool replaced;
};

class PivotReplacement : public ::testing::TestWithParam<PivotCase> {};

TEST_P(PivotReplacement, SmallPivotsAreReplacedAndCountedOnce) {
  const PivotCase& pc = GetParam();
  Profile p({0, 1, 0});
  SkylineRow* m = p.data();
  AddToSkyline(m, 0, 0, 1.0);
  AddToSkyline(m, 0, 1, 1.0);
  AddToSkyline(m, 1, 1, 1.0 + pc.last);
  AddToSkyline(m, 2, 2, 4.0);
  EXPECT_EQ(FactorizeSkyline(m, 3), pc.replaced ? 1 : 0);
  const double d = m[1].values[1];
  if (pc.replaced) {
    EXPECT_EQ(d, kReplacedPivot);
  } else {
    EXPECT_NEAR(d, pc.last, 1e-15);
  }
  std::vector<double> b = {1.0, 2.0, 4.0};
  SolveSkyline(m, 3, b.data());
  EXPECT_DOUBLE_EQ(b[2], 1.0);
  if (pc.replaced) {
    EXPECT_LT(std::fabs(b[1]), 1e-30);
  }
}

INSTANTIATE_TEST_SUITE_P(Pivots, PivotReplacement,
                         ::testing::Values(PivotCase{"Zero", 0.0, true},
                                           PivotCase{"FiveTimesTenToMinusNine", 5e-9, true},
                                           PivotCase{"NegativeMicro", -1e-6, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A symmetric profile matrix given row by row to the count of negative
// pivots: its entries are kept dense beside the heights.
struct RowsOf : SkylineRowSource {
  std::vector<int32_t> heights;
  Eigen::MatrixXd dense;
  int32_t rowsAsked = 0;
  bool Row(int32_t r, double* values) override {
    RowsOf& a = *this;
    EXPECT_EQ(r, a.rowsAsked++) << "rows come in order, once";
    const int32_t h = a.heights[r];
    for (int32_t p = 0; p <= h; ++p) {
      EXPECT_EQ(values[p], 0.0);
      values[p] = a.dense(r, r - h + p);
    }
    return true;
  }
};

struct InertiaCase {
  const char* name;
  int32_t n;
  int32_t band;      // usual height
  int32_t longRow;   // every this many rows one reaching back to row 0 (0: none)
  double shift;      // subtracted from the diagonal of a positive definite matrix
};

class ProfileInertia : public ::testing::TestWithParam<InertiaCase> {};

// The count equals the negative eigenvalues of a dense solve and the
// negative pivots of the factorization kept whole: ragged profiles whose
// window grows and shrinks and turns round the ring many times, rows that
// reach back to the first, and shifts from none to beyond half the spectrum.
TEST_P(ProfileInertia, NegativePivotsAreTheNegativeEigenvalues) {
  const InertiaCase& c = GetParam();
  std::mt19937 random(4711u + static_cast<unsigned>(c.n));
  RowsOf a;
  a.heights.resize(static_cast<size_t>(c.n));
  for (int32_t r = 0; r < c.n; ++r) {
    int32_t h = std::min<int32_t>(r, static_cast<int32_t>(random() % (c.band + 1)));
    if (c.longRow > 0 && r > 0 && r % c.longRow == 0) h = r;
    a.heights[r] = h;
  }
  a.dense = Eigen::MatrixXd::Zero(c.n, c.n);
  std::uniform_real_distribution<double> entry(-1.0, 1.0);
  for (int32_t r = 0; r < c.n; ++r)
    for (int32_t j = r - a.heights[r]; j < r; ++j) a.dense(r, j) = a.dense(j, r) = entry(random);
  // Diagonally dominant, then shifted.
  for (int32_t r = 0; r < c.n; ++r) {
    double sum = 0.0;
    for (int32_t j = 0; j < c.n; ++j)
      if (j != r) sum += std::fabs(a.dense(r, j));
    a.dense(r, r) = sum + 1.0 + std::fabs(entry(random)) - c.shift;
  }
  Eigen::SelfAdjointEigenSolver<Eigen::MatrixXd> dense(a.dense, Eigen::EigenvaluesOnly);
  int32_t expected = 0;
  for (int32_t i = 0; i < c.n; ++i) {
    ASSERT_GT(std::fabs(dense.eigenvalues()(i)), 1e-6) << "a shift too close to an eigenvalue";
    if (dense.eigenvalues()(i) < 0.0) ++expected;
  }
  EXPECT_EQ(CountNegativePivots(a.heights.data(), c.n, a), expected);
  EXPECT_EQ(a.rowsAsked, c.n);

  Profile whole(a.heights);
  for (int32_t r = 0; r < c.n; ++r)
    for (int32_t j = r - a.heights[r]; j <= r; ++j) AddToSkyline(whole.data(), j, r, a.dense(r, j));
  ASSERT_EQ(FactorizeSkyline(whole.data(), c.n), 0);
  int32_t pivots = 0;
  for (int32_t r = 0; r < c.n; ++r) pivots += whole.rows[r].values[whole.rows[r].height] < 0.0;
  EXPECT_EQ(pivots, expected);
}

INSTANTIATE_TEST_SUITE_P(
    SkylineSolver, ProfileInertia,
    ::testing::Values(InertiaCase{"Definite", 300, 40, 0, 0.0}, InertiaCase{"ShiftedNarrow", 600, 12, 0, 8.0},
                      InertiaCase{"ShiftedWide", 500, 90, 0, 60.0},
                      InertiaCase{"LongRows", 400, 30, 97, 25.0}, InertiaCase{"MostlyNegative", 250, 60, 0, 140.0},
                      InertiaCase{"Diagonal", 50, 0, 0, 1.5}),
    [](const ::testing::TestParamInfo<InertiaCase>& info) { return std::string(info.param.name); });

// A row that cannot be formed stops the count.
TEST(SkylineSolver, ARowThatCannotBeFormedGivesNoCount) {
  const std::vector<int32_t> heights = {0, 1, 1, 2};
  struct Refuse : SkylineRowSource {
    bool Row(int32_t r, double* values) override {
      values[0] = 1.0;
      return r < 2;
    }
  } refuse;
  EXPECT_EQ(CountNegativePivots(heights.data(), 4, refuse), -1);
}

TEST(SkylineSolver, IdentityReturnsBAndItsSquare) {
  Profile p(std::vector<int32_t>(5, 0));
  for (int32_t k = 0; k < 5; ++k) AddToSkyline(p.data(), k, k, 1.0);
  EXPECT_EQ(FactorizeSkyline(p.data(), 5), 0);
  std::vector<double> b = {1.0, -2.0, 3.0, 0.5, 0.0};
  const std::vector<double> b0 = b;
  EXPECT_DOUBLE_EQ(SolveSkyline(p.data(), 5, b.data()), 1 + 4 + 9 + 0.25);
  EXPECT_EQ(b, b0);
}

TEST(SkylineSolver, EntriesAreReadFromTheRowOfTheLargerIndex) {
  Profile p({0, 1, 2});
  AddToSkyline(p.data(), 0, 2, 3.0);
  AddToSkyline(p.data(), 2, 0, 5.0);  // above the diagonal: not stored
  EXPECT_EQ(GetSkylineEntry(p.data(), 0, 2), 3.0);
  EXPECT_EQ(GetSkylineEntry(p.data(), 2, 0), 3.0);
  EXPECT_EQ(FixZeroDiagonals(p.data(), 3), 3);
  EXPECT_EQ(GetSkylineEntry(p.data(), 1, 1), 1e20);
  ClearSkyline(p.data(), 3);
  EXPECT_EQ(GetSkylineEntry(p.data(), 1, 1), 0.0);
}

TEST(EquationNumbering, DisconnectedPartsAreNumberedOneAfterTheOther) {
  // Part A on the even nodes, part B on the odd ones, each a chain.
  std::vector<int32_t> elements;
  for (int32_t k = 0; k + 2 < 10; k += 2) elements.insert(elements.end(), {k, k + 2, 0, 0});
  for (int32_t k = 1; k + 2 < 10; k += 2) elements.insert(elements.end(), {k, k + 2, 0, 0});
  std::vector<int32_t> codes(20, 0);
  std::vector<SkylineRow> rows(20, SkylineRow{nullptr, 0});
  int32_t neq = 0;
  EXPECT_EQ(NumberEquations(rows.data(), elements.data(), 10, 2, 8, 0, &neq, codes.data()), 20);
  EXPECT_EQ(neq, 20);
  std::set<int32_t> a, b;
  for (int32_t node = 0; node < 10; ++node)
    for (int d = 0; d < 2; ++d) (node % 2 ? b : a).insert(codes[node * 2 + d]);
  EXPECT_EQ(*a.rbegin() - *a.begin(), 9);
  EXPECT_EQ(*b.rbegin() - *b.begin(), 9);
  EXPECT_TRUE(*a.rbegin() < *b.begin() || *b.rbegin() < *a.begin());
  // The first equation of the second part couples with nothing before it.
  const int32_t secondStart = std::max(*a.begin(), *b.begin());
  EXPECT_EQ(rows[secondStart].height, 0);
  // The parts are reversed breadth-first orders from an end: every node after
  // the first of its part couples only with the node before it.
  for (int32_t e = 0; e < 20; ++e) EXPECT_LE(rows[e].height, 3) << e;
}

TEST(EquationNumbering, UntouchedNodeGetsNoEquation) {
  const std::vector<int32_t> elements = {0, 1, 0, 0, 1, 3, 0, 0};
  std::vector<int32_t> codes(8, 0);
  codes[1 * 2 + 1] = 1;  // node 1, DOF 1 suppressed
  std::vector<SkylineRow> rows(8, SkylineRow{nullptr, 0});
  int32_t neq = 0;
  NumberEquations(rows.data(), elements.data(), 4, 2, 2, 0, &neq, codes.data());
  EXPECT_EQ(neq, 5);
  EXPECT_GE(codes[2 * 2], neq);
  EXPECT_GE(codes[2 * 2 + 1], neq);
  EXPECT_GE(codes[1 * 2 + 1], neq);
  std::vector<int32_t> sorted = codes;
  std::sort(sorted.begin(), sorted.end());
  for (int32_t k = 0; k < 8; ++k) EXPECT_EQ(sorted[k], k);
}

TEST(EquationNumbering, DoubledElementsGiveTheSameNumbering) {
  const std::vector<int32_t> single = {0, 1, 0, 0, 1, 2, 0, 0, 2, 3, 0, 0};
  std::vector<int32_t> doubled = single;
  doubled.insert(doubled.end(), {1, 2, 0, 0});
  std::vector<int32_t> c1(12, 0), c2(12, 0);
  std::vector<SkylineRow> r1(12, SkylineRow{nullptr, 0}), r2(12, SkylineRow{nullptr, 0});
  int32_t n1 = 0, n2 = 0;
  NumberEquations(r1.data(), single.data(), 4, 3, 3, 0, &n1, c1.data());
  NumberEquations(r2.data(), doubled.data(), 4, 3, 4, 0, &n2, c2.data());
  EXPECT_EQ(n1, 12);
  EXPECT_EQ(n2, 12);
  EXPECT_EQ(c1, c2);
  for (int32_t e = 0; e < 12; ++e) EXPECT_EQ(r1[e].height, r2[e].height) << e;
}

// A star whose numbering no start can improve on within the first bound,
// next to a chain that is renumbered: the two keep distinct numbers.
TEST(EquationNumbering, ComponentLeftInIndexOrderDoesNotCollide) {
  std::vector<int32_t> elements;
  // Star: centre 5, leaves 0..4 and 6..10; its front of ten is above the
  // bound any start must beat.
  for (int32_t leaf = 0; leaf <= 10; ++leaf)
    if (leaf != 5) elements.insert(elements.end(), {leaf, 5, 0, 0});
  // Chain 11-12-13, renumbered from the first free number.
  elements.insert(elements.end(), {11, 12, 0, 0, 12, 13, 0, 0});
  const int32_t elementCount = static_cast<int32_t>(elements.size() / 4);
  std::vector<int32_t> codes(14, 0);
  std::vector<SkylineRow> rows(14, SkylineRow{nullptr, 0});
  int32_t neq = 0;
  NumberEquations(rows.data(), elements.data(), 14, 1, elementCount, 0, &neq, codes.data());
  EXPECT_EQ(neq, 14);
  std::vector<int32_t> sorted = codes;
  std::sort(sorted.begin(), sorted.end());
  for (int32_t k = 0; k < 14; ++k) EXPECT_EQ(sorted[k], k);
}

// Beyond 32,767 nodes the numbering still works on the true indices.
TEST(EquationNumbering, ChainOfFortyThousandNodes) {
  const int32_t n = 40000;
  const std::vector<int32_t> order = Scrambled(n, 11);
  Chain c(order);
  ASSERT_EQ(c.neq, n);
  std::vector<int32_t> sorted = c.codes;
  std::sort(sorted.begin(), sorted.end());
  for (int32_t k = 0; k < n; ++k) ASSERT_EQ(sorted[k], k);
  for (int32_t e = 0; e < n; ++e) ASSERT_LE(c.rows[e].height, 1) << e;
  ASSERT_TRUE(AllocSkyline(c.rows.data(), c.neq));
  for (int32_t k = 0; k < n; ++k) AddToSkyline(c.rows.data(), k, k, 4.0);
  for (int32_t k = 0; k + 1 < n; ++k) {
    const int32_t a = c.codes[order[k]], b = c.codes[order[k + 1]];
    AddToSkyline(c.rows.data(), std::min(a, b), std::max(a, b), -1.0);
  }
  EXPECT_EQ(FactorizeSkyline(c.rows.data(), n), 0);
  // x = 1 along the chain solves 4 - 1 - 1 = 2 inside, 3 at the ends.
  std::vector<double> b(n, 2.0);
  b[c.codes[order[0]]] = 3.0;
  b[c.codes[order[n - 1]]] = 3.0;
  SolveSkyline(c.rows.data(), n, b.data());
  for (int32_t k = 0; k < n; ++k) ASSERT_NEAR(b[k], 1.0, 1e-12);
}

// The blocked factorization against the plain extended-precision one on a
// scrambled frame, with a loose node that gives zero pivots.
TEST(SkylineSolver, BlockedFactorizationMatchesTheExtendedReference) {
  using namespace frame_pattern;
  Frame f = BuildRegularFrame(7, 7, 12, 1234);
  // A loose node tied to the frame by an axial bar only: its bending and
  // torsion DOFs have no stiffness.
  const int32_t loose = f.nodeCount;
  f.nodeCount += 1;
  f.elements.insert(f.elements.end(), {f.elements[4 * 5 + 1], loose, 0, 0});
  f.axis.push_back(-1);
  f.codes.insert(f.codes.end(), 6, 0);
  f.rows.resize(f.rows.size() + 6, SkylineRow{nullptr, 0});
  ASSERT_TRUE(NumberAndAllocate(f));
  EXPECT_GT(f.neq, 3000);
  const Matrix12 k[3] = {ElementStiffness(0), ElementStiffness(1), ElementStiffness(2)};
  for (size_t e = 0; e < f.axis.size(); ++e) {
    if (f.axis[e] >= 0) {
      AssembleElement(f, static_cast<int>(e), k[f.axis[e]]);
    } else {
      Matrix12 bar{};
      const double a = 1e5;
      bar[0][0] = bar[6][6] = a;
      bar[0][6] = bar[6][0] = -a;
      AssembleElement(f, static_cast<int>(e), bar);
    }
  }
  std::vector<SkylineRow> copy = f.rows;
  ASSERT_TRUE(AllocSkyline(copy.data(), f.neq));
  for (int32_t r = 0; r < f.neq; ++r)
    std::copy(f.rows[r].values, f.rows[r].values + f.rows[r].height + 1, copy[r].values);

  const int32_t replaced = FactorizeSkyline(f.rows.data(), f.neq);
  const int32_t replacedRef = FactorizeReference(copy.data(), f.neq);
  EXPECT_EQ(replaced, 5);
  EXPECT_EQ(replaced, replacedRef);
  for (int32_t r = 0; r < f.neq; ++r)
    ASSERT_EQ(f.rows[r].values[f.rows[r].height] == kReplacedPivot,
              copy[r].values[copy[r].height] == kReplacedPivot) << r;

  std::mt19937 gen(5);
  std::uniform_real_distribution<double> load(-1000.0, 1000.0);
  std::vector<double> b(static_cast<size_t>(f.neq));
  for (double& v : b) v = load(gen);
  std::vector<double> bRef = b;
  const double w = SolveSkyline(f.rows.data(), f.neq, b.data());
  const double wRef = SolveSkyline(copy.data(), f.neq, bRef.data());
  double norm = 0.0, diff = 0.0;
  for (int32_t k = 0; k < f.neq; ++k) {
    norm = std::max(norm, std::fabs(bRef[k]));
    diff = std::max(diff, std::fabs(b[k] - bRef[k]));
  }
  EXPECT_LT(diff / norm, 1e-10);
  EXPECT_NEAR(w, wRef, 1e-10 * std::fabs(wRef));
  FreeSkyline(copy.data(), f.neq);
  FreeSkyline(f.rows.data(), f.neq);
}

// A factorization of n equations advances a run of n steps to its end, in
// about twenty calls.
TEST(SkylineSolver, FactorizationAdvancesTheProgressBar) {
  RecordingUserInterface ui;
  ShowStatusText("Fattorizzazione");
  ProgressStep(-100);
  Profile p(std::vector<int32_t>(100, 0));
  for (int32_t k = 0; k < 100; ++k) AddToSkyline(p.data(), k, k, 1.0);
  FactorizeSkyline(p.data(), 100);
  int last = -1, moves = 0;
  for (const auto& e : ui.statusEvents)
    if (e.kind == RecordingUserInterface::StatusPosition) {
      last = e.value;
      ++moves;
    }
  EXPECT_EQ(last, 10);
  EXPECT_LE(moves, 21);
  ShowStatusText("");
}

TEST(SkylineSolver, DotProductSumsInExtendedPrecision) {
  const double x[6] = {1e16, 1.0, -1e16, 1.0, 1.0, 1.0};
  const double y[6] = {1.0, 1.0, 1.0, 1.0, 1.0, 1.0};
  EXPECT_EQ(static_cast<double>(DotProduct(x, y, 6)), 4.0);
  EXPECT_EQ(static_cast<double>(DotProduct(x, y, 2)), 1e16 + 1.0);
}

}  // namespace

// Several vectors solved in one pass over the profile give each the solution
// and energy of SolveSkyline on that vector alone, for group sizes that fill
// the passes of four vectors exactly and leave one, two or three over. The
// frame's profile is large enough to be mapped in huge pages.
class SolveMany : public ::testing::TestWithParam<int> {};

TEST_P(SolveMany, EachVectorGetsItsOwnSolution) {
  using namespace frame_pattern;
  Frame f = BuildRegularFrame(8, 8, 14, 99);
  ASSERT_TRUE(NumberAndAllocate(f));
  size_t profile = 0;
  for (int32_t r = 0; r < f.neq; ++r) profile += static_cast<size_t>(f.rows[r].height) + 1;
  EXPECT_GT(profile * sizeof(double), size_t{8} << 20);
  const Matrix12 k[3] = {ElementStiffness(0), ElementStiffness(1), ElementStiffness(2)};
  for (size_t e = 0; e < f.axis.size(); ++e) AssembleElement(f, static_cast<int>(e), k[f.axis[e]]);
  ASSERT_EQ(FactorizeSkyline(f.rows.data(), f.neq), 0);

  const int count = GetParam();
  std::mt19937 gen(static_cast<unsigned>(count));
  std::uniform_real_distribution<double> load(-1000.0, 1000.0);
  std::vector<std::vector<double>> together(static_cast<size_t>(count)), alone;
  std::vector<double*> pointers;
  for (auto& v : together) {
    v.resize(static_cast<size_t>(f.neq));
    for (double& x : v) x = load(gen);
    pointers.push_back(v.data());
  }
  alone = together;
  std::vector<double> energies(static_cast<size_t>(count), -1.0);
  SolveSkylineMany(f.rows.data(), f.neq, pointers.data(), count, energies.data());
  for (int v = 0; v < count; ++v) {
    const double energy = SolveSkyline(f.rows.data(), f.neq, alone[v].data());
    EXPECT_NEAR(energies[v], energy, 1e-14 * std::fabs(energy)) << v;
    double norm = 0.0, diff = 0.0;
    for (int32_t e = 0; e < f.neq; ++e) {
      norm = std::max(norm, std::fabs(alone[v][e]));
      diff = std::max(diff, std::fabs(together[v][e] - alone[v][e]));
    }
    EXPECT_LE(diff, 1e-14 * norm) << v;
  }
  FreeSkyline(f.rows.data(), f.neq);
}

INSTANTIATE_TEST_SUITE_P(Vectors, SolveMany, ::testing::Values(1, 2, 3, 4, 5, 9),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::to_string(info.param) + "Vectors";
                         });
