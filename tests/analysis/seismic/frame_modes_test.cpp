// The modes of grid buildings without slabs on a seismic site, held against
// a dense generalized eigen solution of the same K and M written in the
// test; the count of the eigenvalues below the last mode; the assembled mass
// against the element-by-element product.
#include <gtest/gtest.h>

#include <Eigen/Dense>
#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "analysis/frame/elastic_analysis.h"
#include "analysis/frame/telaio3d.h"
#include "analysis/seismic/frame_modal.h"
#include "analysis/solver/compressed_rows.h"
#include "analysis/solver/lanczos.h"
#include "model/building.h"
#include "model/records/dimensions.h"
#include "model/records/project.h"
#include "model/records/results.h"
#include "tests/support/analysis_fixture.h"
#include "tests/support/grid_building.h"
#include "tests/support/seismic_site.h"

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr int kModes = 24;

Eigen::MatrixXd Dense(const CompressedRows& a) {
  Eigen::MatrixXd d = Eigen::MatrixXd::Zero(a.rows, a.rows);
  for (int32_t r = 0; r < a.rows; ++r)
    for (int64_t p = a.start[r]; p < a.start[r + 1]; ++p) {
      d(r, a.column[p]) = a.value[p];
      d(a.column[p], r) = a.value[p];
    }
  return d;
}

struct Grid {
  int bays, storeys;
  bool lumped;
  bool supernodal = false;  // the stiffness factorized by supernodes at any size
};

std::string GridName(const ::testing::TestParamInfo<Grid>& info) {
  return std::to_string(info.param.bays) + "x" + std::to_string(info.param.bays) + "x" +
         std::to_string(info.param.storeys) + (info.param.lumped ? "Lumped" : "Distributed") +
         (info.param.supernodal ? "Supernodal" : "");
}

class FrameModes : public AnalysisTest, public ::testing::WithParamInterface<Grid> {
 protected:
  void SetUp() override {
    AnalysisTest::SetUp();
  }
  void TearDown() override {
    SupernodalMinEquations = minEquations_;
    AnalysisTest::TearDown();
  }
  const int32_t minEquations_ = SupernodalMinEquations;
  // The building analysed: its frame, or null.
  static cTelaio3d* Analyse(const Grid& g) {
    if (g.supernodal) SupernodalMinEquations = 0;
    MakeGridBuilding(g.bays, g.bays, g.storeys, 5000, false);
    if (!SetModalSeismicSite(kModes)) return nullptr;
    ProjectParameters.massLumping = g.lumped ? 1 : 0;
    return RunElasticAnalysisAction() ? Telaio3d : nullptr;
  }
};

TEST_P(FrameModes, AreTheLowestModesOfADenseSolveInIncreasingPeriod) {
  cTelaio3d* frame = Analyse(GetParam());
  ASSERT_NE(frame, nullptr);
  // The analysis proved its modes by one count of the eigenvalues.
  EXPECT_EQ(frame->eigenvalueCounts, 1);
  CompressedRows k, m;
  ASSERT_TRUE(frame->ModalMatrices(k, m, nullptr));
  // M x = theta K x with K positive definite: theta = 1 / w^2 directly.
  Eigen::GeneralizedSelfAdjointEigenSolver<Eigen::MatrixXd> dense(Dense(m), Dense(k), Eigen::EigenvaluesOnly);
  ASSERT_EQ(dense.info(), Eigen::Success);
  const Eigen::VectorXd& all = dense.eigenvalues();  // increasing
  const int rows = static_cast<int>(all.size());

  const int32_t n = frame->MassVectorLength();
  std::vector<std::vector<double>> storage(kModes, std::vector<double>(static_cast<size_t>(n)));
  std::vector<double*> vectors;
  for (auto& v : storage) vectors.push_back(v.data());
  std::vector<double> values(kModes, 0.0);
  const int maximum = GetParam().lumped ? frame->equationCount / 2 : frame->vectorLength;
  FrameEigenOperators operators(*frame);
  ASSERT_EQ(SolveEigenModes(operators, n, maximum, kModes, values.data(), vectors.data()), kModes);
  int pairs = 0;
  for (int i = 0; i < kModes; ++i) {
    const double expected = kTwoPi * std::sqrt(all(rows - 1 - i));
    EXPECT_NEAR(kTwoPi * std::sqrt(values[i]), expected, 1e-6 * expected) << "mode " << i + 1;
    if (i > 0) {
      EXPECT_LE(values[i], values[i - 1]) << i;
      if (all(rows - 1 - i) > all(rows - i) * (1 - 1e-9)) ++pairs;
    }
  }
  // The analysis printed the same periods.
  EXPECT_EQ(ProjectParameters.modeCount, kModes);
  // The count of the eigenvalues at the last period.
  EXPECT_EQ(frame->CountModesAbove(values[kModes - 1] * (1 - 1e-6)), kModes);
  EXPECT_EQ(frame->CountModesAbove(values[kModes - 1] * (1 + 1e-6)), kModes - 1);
  // Just above and just below every one of the lowest periods, against the
  // dense values: an equal pair enters the count together.
  for (int i = 0; i < kModes + 2; ++i)
    for (double side : {1 - 1e-7, 1 + 1e-7}) {
      const double theta = all(rows - 1 - i) * side;
      const int32_t expected = static_cast<int32_t>((all.array() > theta).count());
      EXPECT_EQ(frame->CountModesAbove(theta), expected) << "mode " << i + 1 << " side " << side;
    }
  RecordProperty("equal_pairs", pairs);
}

INSTANTIATE_TEST_SUITE_P(GridBuildings, FrameModes,
                         ::testing::Values(Grid{2, 3, false}, Grid{4, 5, false}, Grid{2, 3, true},
                                           Grid{2, 3, false, true}, Grid{4, 5, false, true},
                                           Grid{2, 3, true, true}),
                         GridName);

// The count between the 10th and 11th periods leaves the factors of K as
// they were; it needs the kept stiffness.
TEST_P(FrameModes, CountBetweenTwoPeriodsKeepsTheFactorsAndNeedsTheKeptStiffness) {
  if (GetParam().lumped || GetParam().bays != 2) GTEST_SKIP() << "one building is enough";
  cTelaio3d* frame = Analyse(Grid{2, 3, false, GetParam().supernodal});
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->sparseFactor.Factorized(), GetParam().supernodal);
  const int32_t n = frame->vectorLength;
  std::vector<double> before(n), after(n);
  for (int32_t i = 0; i < n; ++i) before[i] = after[i] = std::cos(0.1 * i);
  frame->SolveScaled(before.data());
  const double period = 0.5 * (LoadSlotTables.seismicCases[9].period[0] + LoadSlotTables.seismicCases[10].period[0]);
  const double theta = period * period / (kTwoPi * kTwoPi);
  EXPECT_EQ(frame->CountModesAbove(theta), 10);
  frame->SolveScaled(after.data());
  for (int32_t i = 0; i < n; ++i) ASSERT_EQ(before[i], after[i]) << i;
  // Without the kept stiffness there is no count; the matrices are
  // assembled again on demand, the same, the factors stay, and the count
  // is back.
  CompressedRows k, m, k2, m2;
  ASSERT_TRUE(frame->ModalMatrices(k, m, nullptr));
  frame->assembledStiffness.Clear();
  EXPECT_EQ(frame->CountModesAbove(theta), -1);
  ASSERT_TRUE(frame->ModalMatrices(k2, m2, nullptr));
  EXPECT_EQ(k.value, k2.value);
  EXPECT_EQ(m.value, m2.value);
  EXPECT_EQ(frame->CountModesAbove(theta), 10);
  std::fill(after.begin(), after.end(), 0.0);
  for (int32_t i = 0; i < n; ++i) after[i] = std::cos(0.1 * i);
  frame->SolveScaled(after.data());
  for (int32_t i = 0; i < n; ++i) ASSERT_EQ(before[i], after[i]) << i;
}

TEST_F(AnalysisTest, AssembledMassGivesTheElementProduct) {
  MakeGridBuilding(2, 3, 2, 5000, true);
  ASSERT_TRUE(SetModalSeismicSite(6));
  for (int lumping = 0; lumping <= 1; ++lumping) {
    ProjectParameters.massLumping = static_cast<int16_t>(lumping);
    DeleteFrameAnalysis();
    ASSERT_TRUE(RunElasticAnalysisAction());
    cTelaio3d& frame = *Telaio3d;
    ASSERT_TRUE(frame.AssembleMassMatrix());
    const int32_t n = frame.MassVectorLength();
    std::vector<double> x(n), a(n, 1.0), b(n, 1.0);
    for (int32_t i = 0; i < n; ++i) x[i] = std::sin(0.37 * i + 1.0) * (1 + i % 5);
    const double ea = frame.MultiplyMass(n, x.data(), false, a.data());
    const double eb = frame.MultiplyAssembledMass(n, x.data(), false, b.data());
    double scale = 0.0;
    for (double v : a) scale = std::max(scale, std::fabs(v));
    ASSERT_GT(scale, 1.0);
    for (int32_t i = 0; i < n; ++i) ASSERT_NEAR(a[i], b[i], 1e-12 * scale) << lumping << " " << i;
    EXPECT_NEAR(ea, eb, 1e-12 * std::fabs(ea));
  }
}

}  // namespace

// The frame's stiffness factorized by supernodes gives the results of the
// profile factor: the periods, and the displacements of every load slot
// (static loads, modes, residual cases); its count proves the modes.
namespace {

struct SupernodalRun {
  std::vector<double> periods;
  std::vector<std::vector<double>> displacements;
  int64_t counts = 0;
  bool sparse = false;
};

class SupernodalFrame : public AnalysisTest, public ::testing::WithParamInterface<bool> {
 protected:
  void TearDown() override {
    SupernodalMinEquations = kDefault;
    AnalysisTest::TearDown();
  }
  const int32_t kDefault = SupernodalMinEquations;

  // The 4 x 3 x 5 grid analysed with 12 modes, the supernodes used from
  // `minEquations` equations on.
  static SupernodalRun Analyse(int32_t minEquations, bool lumped) {
    SupernodalMinEquations = minEquations;
    DeleteFrameAnalysis();
    DeleteStructuralModel();
    DestroyBuilding();
    CreateBuilding();
    MakeGridBuilding(4, 3, 5, 5000, false);
    SupernodalRun r;
    if (!SetModalSeismicSite(12)) return r;
    ProjectParameters.massLumping = lumped ? 1 : 0;
    if (!RunElasticAnalysisAction() || !Telaio3d) return r;
    for (int i = 0; i < Dimensions.modesInUse; ++i) r.periods.push_back(LoadSlotTables.seismicCases[i].period[0]);
    r.displacements = LoadSlotTables.displacements;
    r.counts = Telaio3d->eigenvalueCounts;
    r.sparse = Telaio3d->sparseFactor.Factorized();
    return r;
  }
};

TEST_P(SupernodalFrame, GivesTheProfilesPeriodsAndDisplacements) {
  const bool lumped = GetParam();
  const SupernodalRun profile = Analyse(INT_MAX, lumped);
  const SupernodalRun sparse = Analyse(0, lumped);
  EXPECT_FALSE(profile.sparse);
  EXPECT_TRUE(sparse.sparse);
  ASSERT_EQ(profile.periods.size(), 12u);
  ASSERT_EQ(sparse.periods.size(), profile.periods.size());
  // The modes proven by one count each time.
  EXPECT_EQ(profile.counts, 1);
  EXPECT_EQ(sparse.counts, 1);
  for (size_t i = 0; i < profile.periods.size(); ++i)
    EXPECT_NEAR(sparse.periods[i], profile.periods[i], 1e-10 * profile.periods[i]) << "mode " << i + 1;
  ASSERT_EQ(sparse.displacements.size(), profile.displacements.size());
  int compared = 0;
  for (size_t s = 0; s < profile.displacements.size(); ++s) {
    const std::vector<double>& a = profile.displacements[s];
    const std::vector<double>& b = sparse.displacements[s];
    ASSERT_EQ(a.size(), b.size()) << "slot " << s;
    double scale = 0.0;
    for (double v : a) scale = std::max(scale, std::fabs(v));
    if (scale == 0.0) continue;
    ++compared;
    // The modes keep their signs: a mode slot holds the mode times its
    // participation, the same whichever sign the solver gave the mode.
    for (size_t e = 0; e < a.size(); ++e) ASSERT_NEAR(b[e], a[e], 1e-10 * scale) << "slot " << s << " entry " << e;
  }
  EXPECT_GE(compared, 12 + 2);
}

INSTANTIATE_TEST_SUITE_P(Masses, SupernodalFrame, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "Lumped" : "Distributed"); });

}  // namespace
