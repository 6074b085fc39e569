// Storey groups, stiffness centres and torsional properties on frames
// generated from grid buildings, with a lumped mass on the node translations.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "analysis/check/check_data.h"
#include "analysis/frame/telaio3d.h"
#include "analysis/model/modello.h"
#include "analysis/seismic/storey_torsion.h"
#include "analysis/solver/skyline.h"
#include "model/building.h"
#include "model/messages.h"
#include "model/records/dimensions.h"
#include "model/records/level.h"
#include "model/records/project.h"
#include "tests/support/fresh_building.h"
#include "tests/support/grid_building.h"

namespace {

class StoreyTorsionTest : public FreshBuildingTest {
 protected:
  void SetUp() override {
    FreshBuildingTest::SetUp();
    CreateBuilding();
  }
  void TearDown() override {
    delete Telaio3d;
    Telaio3d = nullptr;
    FreshBuildingTest::TearDown();
  }
  // The factorized frame of a grid building and a mass of `mass` on the x
  // and y translation of every node at levels from `fromLevel` up to
  // `toLevel`.
  void Frame(int nx, int ny, int storeys, double mass = 10.0, int fromLevel = 1, int toLevel = 99) {
    MakeGridBuilding(nx, ny, storeys);
    ASSERT_TRUE(CheckData());
    Telaio3d = new cTelaio3d();
    ASSERT_TRUE(Telaio3d->DefineElements());
    Telaio3d->AssembleStiffness();
    FactorizeSkyline(Telaio3d->skyline, Telaio3d->equationCount);
    const cTelaio3d& t = *Telaio3d;
    masses.assign(static_cast<size_t>(t.equationCount), 0.0);
    const int lines = t.nodeCount / Dimensions.nl;
    for (int i = 0; i < t.nodeCount; ++i) {
      const int level = i / lines;
      if (!t.nodes[i].used || level < fromLevel || level > toLevel) continue;
      for (int d = 0; d < 2; ++d)
        if (t.nodes[i].eq[d] < t.equationCount) masses[t.nodes[i].eq[d]] = mass;
    }
  }
  // The diagonal mass of the test.
  struct DiagonalMass : MassOperator {
    explicit DiagonalMass(const std::vector<double>& m) : m(m) {}
    double MultiplyMass(int32_t n, const double* x, bool zero, double* y) override {
      double dot = 0.0;
      for (int32_t i = 0; i < n; ++i) {
        y[i] = (zero ? 0.0 : y[i]) + (i < static_cast<int32_t>(m.size()) ? m[i] : 0.0) * x[i];
        dot += x[i] * y[i];
      }
      return dot;
    }
    const std::vector<double>& m;
  };
  int Run() {
    DiagonalMass mass(masses);
    return ComputeLevelTorsion(*Telaio3d, mass, Telaio3d->equationCount);
  }
  std::vector<double> masses;
};

TEST_F(StoreyTorsionTest, DoublySymmetricPlanHasItsStiffnessCentreOnItsMassCentre) {
  Frame(2, 2, 3);
  ASSERT_EQ(Run(), 3);
  for (int g = 0; g < 3; ++g) {
    const StoreyGroupRecord r = ReadStoreyGroup(LevelTable[g]);
    // Numbered from the top down.
    EXPECT_EQ(r.upper, 3 - g);
    EXPECT_EQ(r.lower, 2 - g);
    EXPECT_NEAR(r.stiffnessCentre[0], r.massCentre[0], 1e-6 * std::fabs(r.massCentre[0]) + 1e-6) << g;
    EXPECT_NEAR(r.stiffnessCentre[1], r.massCentre[1], 1e-6 * std::fabs(r.massCentre[1]) + 1e-6) << g;
    // Principal directions along the axes of symmetry.
    EXPECT_NEAR(std::sin(2 * r.angle), 0.0, 1e-6) << g;
    EXPECT_NEAR(r.matrix[0][1], 0.0, 1e-6 * r.principal[0]) << g;
    EXPECT_GT(r.principal[1], 0.0);
    EXPECT_GT(r.torsional, 0.0);
    EXPECT_GT(r.radius, 0.0);
    // 2 bays of 5 m each way: ls = sqrt((1000^2 + 1000^2) / 12).
    EXPECT_NEAR(r.gyration, std::sqrt(2e6 / 12), 1e-9);
    // The masses run from the top down: group g carries g + 1 floors of 9 nodes.
    EXPECT_NEAR(r.weight, (g + 1) * 9 * 10.0 * 981, 1e-6);
  }
  EXPECT_EQ(ReadStoreyGroup(LevelTable[3]).upper, 0);  // the block after the last group
}

TEST_F(StoreyTorsionTest, AGroupWithoutMassStoresZeroAndWarns) {
  Frame(2, 2, 2, 10.0, 1, 1);  // no mass on the top floor
  ProjectPhase = PhaseElastic;
  MessageList.ClearAll();
  ASSERT_EQ(Run(), 2);
  const StoreyGroupRecord top = ReadStoreyGroup(LevelTable[0]);
  EXPECT_EQ(top.upper, 2);
  EXPECT_EQ(top.weight, 0.0);
  EXPECT_EQ(top.torsional, 0.0);
  EXPECT_EQ(top.stiffnessCentre[0], 0.0);
  ASSERT_EQ(MessageList.count[PhaseElastic], 1);
  EXPECT_EQ(MessageList.items[PhaseElastic][0].text,
            " Piano dal liv. 1 al liv. 2: rigidezze di piano non calcolate (masse nulle o nessun pilastro)");
  // The group below still has its properties.
  const StoreyGroupRecord bottom = ReadStoreyGroup(LevelTable[1]);
  EXPECT_GT(bottom.weight, 0.0);
  EXPECT_GT(bottom.torsional, 0.0);
}

TEST_F(StoreyTorsionTest, ReductionOfAKnownEnergyMatrix) {
  // E = diag(4, 9, 1) and R = diag(2, 3, 1): C = R E^-1 R^T = identity.
  StoreyGroupRecord g{};
  g.matrix[0][0] = 4;
  g.matrix[1][1] = 9;
  g.matrix[2][2] = 1;
  g.rows[0][0] = 2;
  g.rows[1][1] = 3;
  g.rows[2][2] = 1;
  ASSERT_TRUE(ReduceStoreyMatrix(g));
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(g.matrix[i][j], i == j ? 1.0 : 0.0, 1e-15);
  StoreyGroupRecord singular{};
  EXPECT_FALSE(ReduceStoreyMatrix(singular));
}

TEST_F(StoreyTorsionTest, TorsionalStiffnessIsTakenAboutTheStiffnessCentre) {
  // x stiffness 100 with its line of action 2 cm off in y, y stiffness 400
  // 3 cm off in x: C20 = -100 ey, C21 = 400 ex.
  StoreyGroupRecord g{};
  g.massCentre[0] = 50;
  g.massCentre[1] = 20;
  const double ex = 3, ey = 2, k0 = 5000;  // k0: torsional stiffness about the stiffness centre
  g.matrix[0][0] = 100;
  g.matrix[1][1] = 400;
  g.matrix[2][0] = g.matrix[0][2] = -100 * ey;
  g.matrix[2][1] = g.matrix[1][2] = 400 * ex;
  g.matrix[2][2] = k0 + 100 * ey * ey + 400 * ex * ex;
  SetStoreyStiffnessProperties(g);
  EXPECT_DOUBLE_EQ(g.stiffnessCentre[0], 53);
  EXPECT_DOUBLE_EQ(g.stiffnessCentre[1], 22);
  EXPECT_DOUBLE_EQ(g.torsional, k0);  // not k0 + 2 x 100 ey^2
  EXPECT_DOUBLE_EQ(g.principal[0], 400);
  EXPECT_DOUBLE_EQ(g.principal[1], 100);
  EXPECT_DOUBLE_EQ(g.angle, 0.0);
}

}  // namespace
