// pelsar-batch dump-matrices: the K and M it writes, solved in the test by a
// dense generalized eigen solver, give the program's first period, and every
// period that pelsar-batch analyse stores with its results.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <Eigen/Dense>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "model/building.h"
#include "model/records/dimensions.h"
#include "model/records/project.h"
#include "model/records/results.h"
#include "tests/support/build_paths.h"
#include "tests/support/grid_building.h"
#include "tests/support/seismic_site.h"
#include "tests/support/test_folder.h"

namespace fs = std::filesystem;

namespace {

constexpr double kTwoPi = 6.283185307179586;

// A Matrix Market file of a real symmetric matrix (lower triangle, 1-based)
// read as a dense matrix; the header lines in `header`.
bool ReadSymmetric(const fs::path& path, Eigen::MatrixXd& out, std::string& header) {
  std::ifstream in(path);
  std::string line;
  if (!std::getline(in, line) || line != "%%MatrixMarket matrix coordinate real symmetric") return false;
  while (std::getline(in, line) && !line.empty() && line[0] == '%') header += line + "\n";
  std::istringstream size(line);
  long rows = 0, cols = 0, entries = 0;
  if (!(size >> rows >> cols >> entries) || rows != cols || rows <= 0) return false;
  out = Eigen::MatrixXd::Zero(rows, rows);
  for (long e = 0; e < entries; ++e) {
    long i = 0, j = 0;
    double v = 0;
    if (!(in >> i >> j >> v) || j > i || i > rows || j < 1) return false;
    out(i - 1, j - 1) = out(j - 1, i - 1) = v;
  }
  return true;
}

class BatchDumpMatrices : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = FreshTestFolder("pelsar-batch-dump");
    CreateBuilding();
  }
  void TearDown() override {
    DestroyBuilding();
    fs::remove_all(dir_);
  }
  int Run(const std::string& args, std::string& text, const char* command = "dump-matrices") {
    const std::string cmd = "cd '" + dir_.string() + "' && '" + BatchExe() + "' " + command + " " + args +
                            " >dump.stdout 2>dump.stderr";
    const int raw = std::system(cmd.c_str());
    std::ifstream o(dir_ / "dump.stdout", std::ios::binary);
    text.assign(std::istreambuf_iterator<char>(o), std::istreambuf_iterator<char>());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  }
  fs::path dir_;
};

TEST_F(BatchDumpMatrices, AnOutsideSolveOfTheMatricesGivesTheFirstPeriod) {
  MakeGridBuilding(4, 4, 5, 5000, false);
  ASSERT_TRUE(SetModalSeismicSite(24));
  ASSERT_TRUE(Building->Save(1, (dir_ / "grid.pel").string()));
  std::string out;
  ASSERT_EQ(Run("grid.pel grid", out), 0) << out;
  double period = 0;
  int rows = 0;
  long long kEntries = 0, mEntries = 0;
  const size_t at = out.find("mode 1 period_s ");
  ASSERT_NE(at, std::string::npos) << out;
  ASSERT_EQ(std::sscanf(out.c_str() + at, "mode 1 period_s %lf", &period), 1);
  ASSERT_EQ(std::sscanf(out.c_str(), "rows %d k_entries %lld m_entries %lld", &rows, &kEntries, &mEntries), 3) << out;

  Eigen::MatrixXd k, m;
  std::string kHeader, mHeader;
  ASSERT_TRUE(ReadSymmetric(dir_ / "grid_K.mtx", k, kHeader));
  ASSERT_TRUE(ReadSymmetric(dir_ / "grid_M.mtx", m, mHeader));
  ASSERT_EQ(k.rows(), rows);
  ASSERT_EQ(m.rows(), rows);
  // Every row is named in the header: the equations by node and DOF.
  EXPECT_NE(kHeader.find("% row 1: node "), std::string::npos);
  EXPECT_NE(kHeader.find("% row " + std::to_string(rows) + ": "), std::string::npos);
  EXPECT_NE(mHeader.find("bubble"), std::string::npos);
  // M x = theta K x, K positive definite: the largest theta is the first
  // period's.
  Eigen::GeneralizedSelfAdjointEigenSolver<Eigen::MatrixXd> dense(m, k, Eigen::EigenvaluesOnly);
  ASSERT_EQ(dense.info(), Eigen::Success);
  const double expected = kTwoPi * std::sqrt(dense.eigenvalues()(rows - 1));
  EXPECT_NEAR(period, expected, 1e-8 * expected);
}

// The 24 periods that analyse stores against the dense solution of the K and
// M that dump-matrices writes of the same building: each the period of the
// dense problem's eigenvalue of the same rank, to 1e-10 relative (the
// stored periods are doubles; the dense solve, a Cholesky factor of K and a
// symmetric eigen solution, is good to a few units of 1e-13 here).
TEST_F(BatchDumpMatrices, EveryPeriodAnalyseStoresIsTheDenseSolveOfTheDumpedMatrices) {
  constexpr int kModes = 24;
  MakeGridBuilding(3, 2, 4, 5000, false);
  ASSERT_TRUE(SetModalSeismicSite(kModes));
  ASSERT_TRUE(Building->Save(1, (dir_ / "grid.pel").string()));
  std::string out;
  ASSERT_EQ(Run("grid.pel grid", out), 0) << out;
  ASSERT_EQ(Run("grid.pel done.pel", out, "analyse"), 0) << out;
  ASSERT_NE(out.find("mode 24 period_s "), std::string::npos) << out;

  Eigen::MatrixXd k, m;
  std::string kHeader, mHeader;
  ASSERT_TRUE(ReadSymmetric(dir_ / "grid_K.mtx", k, kHeader));
  ASSERT_TRUE(ReadSymmetric(dir_ / "grid_M.mtx", m, mHeader));
  // M x = theta K x, K positive definite: theta = 1 / w^2, T = 2 pi sqrt(theta).
  Eigen::GeneralizedSelfAdjointEigenSolver<Eigen::MatrixXd> dense(m, k, Eigen::EigenvaluesOnly);
  ASSERT_EQ(dense.info(), Eigen::Success);
  const Eigen::VectorXd& theta = dense.eigenvalues();  // increasing
  const long rows = theta.size();
  ASSERT_GT(rows, 2 * kModes);

  DestroyBuilding();
  CreateBuilding();
  ASSERT_TRUE(Building->Open(1, (dir_ / "done.pel").string()));
  ASSERT_EQ(Dimensions.modesInUse, kModes);
  ASSERT_GE(LoadSlotTables.seismicCases.size(), static_cast<size_t>(kModes));
  for (int i = 0; i < kModes; ++i) {
    const double expected = kTwoPi * std::sqrt(theta(rows - 1 - i));
    const double period = LoadSlotTables.seismicCases[static_cast<size_t>(i)].period[0];
    EXPECT_NEAR(period, expected, 1e-10 * expected) << "mode " << i + 1;
  }
}

TEST_F(BatchDumpMatrices, AFileThatCannotBeReadExitsWithTwo) {
  std::string out;
  EXPECT_EQ(Run("missing.pel x", out), 2);
  EXPECT_FALSE(fs::exists(dir_ / "x_K.mtx"));
}

}  // namespace
