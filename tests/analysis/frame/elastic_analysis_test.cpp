#include "analysis/frame/elastic_analysis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "analysis/check/check_data.h"
#include "analysis/frame/element_loads.h"
#include "analysis/frame/member_fields.h"
#include "analysis/frame/telaio3d.h"
#include "analysis/model/modello.h"
#include "model/building.h"
#include "model/hub/flux.h"
#include "model/layers.h"
#include "model/messages.h"
#include "model/records/column.h"
#include "model/records/concrete.h"
#include "model/records/dimensions.h"
#include "model/records/level.h"
#include "model/records/load_condition.h"
#include "model/records/project.h"
#include "model/records/results.h"
#include "model/records/section_type.h"
#include "model/records/span.h"
#include "tests/support/analysis_fixture.h"
#include "tests/support/failing_allocation.h"
#include "tests/support/grid_building.h"
#include "tests/support/test_folder.h"

namespace {

constexpr double kEc = 285000.0;

class ElasticAnalysis : public AnalysisTest {
 protected:

  // A grid building with columns of `column` (B x H mm) and beams of `beam`,
  // every concrete of modulus kEc, no seismic zone.
  void Make(int nx, int ny, int storeys, bool slabs, int32_t colB = 300, int32_t colH = 300) {
    MakeGridBuilding(nx, ny, storeys, 5000, slabs);
    for (int i = 0; i < ConcreteClassTable.Capacity(); ++i) ConcreteClassTable[i].Ec = static_cast<int32_t>(kEc);
    for (int i = 0; i < ColumnSectionTable.Capacity(); ++i)
      InitSectionType(ColumnSectionTable[i], "P", colB, colH, 0);
    for (int i = 0; i < BeamSectionTable.Capacity(); ++i) InitSectionType(BeamSectionTable[i], "T", 300, 500, 0);
    ProjectParameters.seismicZone = 0;
  }
  // Turns off what the closed forms leave out.
  void BareElements() {
    ProjectParameters.shearDeformation = 0;
    ProjectParameters.nodeOffsets = 0;
    ProjectParameters.finiteNodeSize = 0;
  }
  int Line(int nx, int ix, int iy) const { return iy * (nx + 1) + ix; }
  const AnalysisNode& Node(int level, int line) const {
    return Telaio3d->nodes[level * Dimensions.nc + line];
  }
  const std::vector<double>& Slot(int s) const { return LoadSlotTables.displacements[static_cast<size_t>(s)]; }
  double At(int s, int32_t eq) const { return eq < Telaio3d->equationCount ? Slot(s)[eq] : 0.0; }
  // The node forces of every element for the displacements of slot s.
  std::vector<double> NodeForces(int s) const {
    std::vector<double> r(static_cast<size_t>(Telaio3d->vectorLength), 0.0);
    // Slot 0 keeps its imposed column forces in axialInitDead.
    Telaio3d->PrepareSlotSolution(s == 0 ? 2 : s, Slot(s).data());
    if (s == 0)
      for (int32_t c = 0; c < Telaio3d->ColumnSlots(); ++c)
        Telaio3d->columns[c].axialInit = Telaio3d->columns[c].axialInitDead;
    Telaio3d->InternalForces(Slot(s).data(), r.data());
    return r;
  }
};

// One column 30 x 30, 3 m, fixed at its foot, 1 t across at its head:
// PL^3 / 3EI at the head, the support reacting with 1000 kg and 300000 kg cm.
// (Two free-standing columns on a foundation beam; the second unloaded.)
TEST_F(ElasticAnalysis, CantileverColumn) {
  Make(1, 0, 1, false);
  BareElements();
  LevelSpanTable.At(1, 0).sezione = 0;
  ColumnRecord& c = LevelColumnTable.At(1, 0);
  c.fvx = 100;  // hundredths of a tonne, in the variable condition (slot 2)
  c.idv = 3;
  ASSERT_TRUE(RunElasticAnalysisAction());
  EXPECT_EQ(ProjectStateFlags.flag[FlagElastic], 1);
  EXPECT_EQ(Telaio3d->stage, StageMemberForcesDone);
  const double I = 30.0 * 30.0 * 30.0 * 30.0 / 12.0;
  const double expected = 1000.0 * 300.0 * 300.0 * 300.0 / (3.0 * kEc * I);
  EXPECT_NEAR(expected, 0.4678, 0.0001);
  const double top = At(2, Node(1, 0).eq[0]);
  EXPECT_NEAR(top, expected, expected * 1e-3);
  EXPECT_NEAR(At(2, Node(1, 0).eq[1]), 0.0, 1e-12);
  // Reactions at the foot: the element's node forces at the restrained DOFs.
  const std::vector<double> r = NodeForces(2);
  const int32_t* foot = Node(0, 0).eq;
  EXPECT_NEAR(r[foot[0]], -1000.0, 1e-3);
  EXPECT_NEAR(std::fabs(r[foot[4]]), 300000.0, 1.0);
  // The member results: at the foot (moments 4, 5; shears 2, 3) the moment
  // and the shear of the plane the load bends.
  const ColumnResultRecord& res = ColumnResults[2][ColumnElementIndex(c)];
  EXPECT_NEAR(std::max(std::abs(res.moment[4]), std::abs(res.moment[5])), 300000, 1);
  EXPECT_NEAR(std::max(std::abs(res.shear[2]), std::abs(res.shear[3])), 1000, 1);
  EXPECT_EQ(std::min(std::abs(res.moment[4]), std::abs(res.moment[5])), 0);
  // What the slot puts on the supports balances the load.
  double support[3];
  SumSupportReactions(*Telaio3d, 2, support);
  EXPECT_NEAR(support[0], 1000.0, 1e-6);
  EXPECT_NEAR(support[2], 0.0, 1e-6);
}

// A one-bay portal frame under a horizontal top load H (H/2 at each head):
// slope-deflection with the joint rotation theta and the sway psi = D / h,
// both joints alike, the beam in antisymmetric bending (6 E Ib / L):
//   column top:  Mt = 2 E Ic / h (2 theta - 3 psi), base Mb = 2 E Ic / h (theta - 3 psi)
//   joint:       Mt + 6 E Ib theta / L = 0
//   shear:       2 (Mt + Mb) / h = -H
TEST_F(ElasticAnalysis, PortalFrameMatchesSlopeDeflection) {
  Make(1, 0, 1, false);
  BareElements();
  ProjectParameters.axialDeformation = 0;
  for (int line = 0; line < 2; ++line) {
    LevelColumnTable.At(1, line).fvx = 100;  // 1 t at each head: H = 2 t
    LevelColumnTable.At(1, line).idv = 3;
  }
  ASSERT_TRUE(RunElasticAnalysisAction());
  const double E = kEc, h = 300.0, L = 500.0, H = 2000.0;
  const double Ic = 30.0 * 30.0 * 30.0 * 30.0 / 12.0, Ib = 30.0 * 50.0 * 50.0 * 50.0 / 12.0;
  const double kc = 2.0 * E * Ic / h, kb = 6.0 * E * Ib / L;
  // (2 kc + kb) theta - 3 kc psi = 0;  2 kc (3 theta - 6 psi) / h = -H
  const double a11 = 2.0 * kc + kb, a12 = -3.0 * kc;
  const double a21 = 6.0 * kc / h, a22 = -12.0 * kc / h;
  const double det = a11 * a22 - a12 * a21;
  const double theta = (0.0 * a22 - a12 * -H) / det;
  const double psi = (a11 * -H - a21 * 0.0) / det;
  const double sway = -psi * h;  // psi < 0 for a sway along +x in this sign convention
  const double Mt = kc * (2.0 * theta - 3.0 * psi), Mb = kc * (theta - 3.0 * psi);
  for (int line = 0; line < 2; ++line) {
    const double d = At(2, Node(1, line).eq[0]);
    EXPECT_NEAR(d, std::fabs(sway), std::fabs(sway) * 1e-3) << line;
  }
  // Column end moments from the column's node forces.
  const std::vector<double> r = NodeForces(2);
  EXPECT_NEAR(std::fabs(r[Node(0, 0).eq[4]]), std::fabs(Mb), std::fabs(Mb) * 2e-3);
  EXPECT_NEAR(std::fabs(r[Node(0, 1).eq[4]]), std::fabs(Mb), std::fabs(Mb) * 2e-3);
  // The head moment of a column is the beam's end moment: the column's own
  // node force at the head.
  const ColumnElement& col = Telaio3d->columns[ColumnElementIndex(LevelColumnTable.At(1, 0))];
  std::vector<double> own(static_cast<size_t>(Telaio3d->vectorLength), 0.0);
  AddColumnNodeForces(col, Slot(2).data(), own.data());
  EXPECT_NEAR(std::fabs(own[Node(1, 0).eq[4]]), std::fabs(Mt), std::fabs(Mt) * 2e-3);
}

// Every static slot balances: the support reactions carry the loads that
// reach the free equations, with the column compressibility iteration of
// slot 0 and the slabs on.
TEST_F(ElasticAnalysis, EverySlotIsInEquilibrium) {
  Make(2, 2, 2, true);
  ProjectParameters.columnCompressibility = 30;
  for (int s = 0; s < Dimensions.nb; ++s) LevelSpanTable.At(1, s).fv = 200;
  ASSERT_TRUE(RunElasticAnalysisAction());
  cTelaio3d& t = *Telaio3d;
  for (int s = 0; s < Dimensions.nlod; ++s) {
    const std::vector<double> r = NodeForces(s);
    const double* f = t.loadVectors[s];
    double applied = 0.0, reacted = 0.0, residual = 0.0, scale = 0.0;
    for (int32_t i = 0; i < t.nodeCount; ++i) {
      const int32_t e = t.nodes[i].eq[2];
      if (e < t.equationCount) {
        applied += f[e];
        residual = std::max(residual, std::fabs(f[e] - r[e]));
        scale = std::max(scale, std::fabs(f[e]));
      } else {
        reacted += r[e];
      }
    }
    if (scale == 0.0) continue;
    EXPECT_NEAR(applied + reacted, 0.0, 1e-6 * std::fabs(applied)) << "slot " << s;
    EXPECT_LT(residual, 1e-6 * scale) << "slot " << s;
  }
  // The variable load sits in slot 2 and weighs there.
  double variable = 0.0;
  for (int32_t i = 0; i < t.nodeCount; ++i)
    if (t.nodes[i].eq[2] < t.equationCount) variable += t.loadVectors[2][t.nodes[i].eq[2]];
  EXPECT_LT(variable, 0.0);
}

// With the column compressibility reduced to 0 the columns do not shorten
// under the permanent loads; at 100 they do as the elastic model says.
TEST_F(ElasticAnalysis, ColumnCompressibilityScalesTheShortening) {
  Make(1, 1, 2, true);
  auto shortening = [this] { return At(0, Node(1, 0).eq[2]) - At(0, Node(0, 0).eq[2]); };
  ProjectParameters.columnCompressibility = 100;
  ASSERT_TRUE(RunElasticAnalysisAction());
  const double full = shortening();
  EXPECT_LT(full, 0.0);
  ProjectParameters.columnCompressibility = 0;
  Flux.Invalidate(InvalidationAnalysisSettings);
  ASSERT_TRUE(RunElasticAnalysisAction());
  EXPECT_LT(std::fabs(shortening()), 1e-6 * std::fabs(full));
  ProjectParameters.columnCompressibility = 50;
  Flux.Invalidate(InvalidationAnalysisSettings);
  ASSERT_TRUE(RunElasticAnalysisAction());
  EXPECT_LT(std::fabs(shortening()), std::fabs(full));
  EXPECT_GT(std::fabs(shortening()), 0.1 * std::fabs(full));
}

// The variable loads of slot 2 at the foot of each column lose (100 - A) %
// of the load at its head and (100 - B) % of the loads of the columns higher
// up, walking down from the top.
TEST_F(ElasticAnalysis, VariableLoadsAreReducedDownTheColumnLines) {
  Make(1, 0, 3, false);
  for (int l = 1; l <= 3; ++l) LevelSpanTable.At(l, 0).fv = 400;
  ProjectParameters.liveReductionAbove = 100;
  ProjectParameters.liveReductionUpper = 100;
  ASSERT_TRUE(RunElasticAnalysisAction());
  double base[4];
  for (int l = 1; l <= 3; ++l) base[l] = Telaio3d->loadVectors[2][Node(l, 0).eq[2]];
  EXPECT_NEAR(base[3], -1000.0, 1e-9);  // half of 4 kg/cm over 5 m
  ProjectParameters.liveReductionAbove = 60;
  ProjectParameters.liveReductionUpper = 80;
  Flux.Invalidate(InvalidationAnalysisSettings);
  ASSERT_TRUE(RunElasticAnalysisAction());
  const double* f = Telaio3d->loadVectors[2];
  const double v3 = base[3];
  const double at2 = base[2] - 0.4 * v3;
  const double at1 = base[1] - 0.4 * at2 - 0.2 * v3;
  EXPECT_NEAR(f[Node(3, 0).eq[2]], base[3], 1e-9);
  EXPECT_NEAR(f[Node(2, 0).eq[2]], at2, 1e-9);
  EXPECT_NEAR(f[Node(1, 0).eq[2]], at1, 1e-9);
}

// A variable load in the first condition adds to the permanent load of
// slot 0 instead of replacing it. (The data check sends such references to
// the third condition; the frame's loads do not rely on it.)
TEST_F(ElasticAnalysis, VariableLoadOfTheFirstConditionAddsToThePermanentOne) {
  Make(1, 0, 1, false);
  SpanRecord& span = LevelSpanTable.At(1, 0);
  span.fp = 300;
  span.fv = 200;
  ASSERT_TRUE(RunElasticAnalysisAction());
  const BeamElement& beam = Telaio3d->beams[SpanElementIndex(span)];
  EXPECT_GT(beam.selfWeight, 0.0);
  EXPECT_NEAR(beam.q[0], 3.0 + beam.selfWeight, 1e-12);
  EXPECT_NEAR(beam.q[2], 2.0, 1e-12);
  EXPECT_EQ(BeamResults[0][SpanElementIndex(span)].load, static_cast<int32_t>(std::lround(beam.q[0] * 100.0)));
  span.idv = 1;
  Telaio3d->ComputeMemberLoads();
  EXPECT_NEAR(beam.q[0], 3.0 + 2.0 + beam.selfWeight, 1e-12);
  EXPECT_NEAR(beam.q[2], 0.0, 1e-12);
}

// A second run returns at once with the same results; a change of the
// analysis settings rebuilds the loads and solves again on the factorized
// matrix (factorizing it twice would spoil the results).
TEST_F(ElasticAnalysis, ResumesFromTheStageItReached) {
  Make(1, 1, 2, true);
  ASSERT_TRUE(RunElasticAnalysisAction());
  const int32_t e = Node(2, 0).eq[2];
  const double first = At(0, e);
  EXPECT_LT(first, 0.0);
  // Nothing is redone: a load changed without telling anyone stays unseen.
  for (int s = 0; s < Dimensions.nb; ++s) LevelSpanTable.At(2, s).fp += 500;
  ASSERT_TRUE(Telaio3d->RunElasticAnalysis());
  EXPECT_EQ(At(0, e), first);
  // The analysis settings level lowers the stage to the loads.
  Flux.Invalidate(InvalidationAnalysisSettings);
  EXPECT_EQ(Telaio3d->stage, StageFactorized);
  ASSERT_TRUE(RunElasticAnalysisAction());
  const double second = At(0, e);
  EXPECT_LT(second, first);
  // The same as a fresh analysis of the changed building.
  DeleteFrameAnalysis();
  ASSERT_TRUE(RunElasticAnalysisAction());
  EXPECT_NEAR(At(0, e), second, 1e-9 * std::fabs(second));
}

// The frame analysis cannot be had (no memory for it): the run fails with a
// message, the flag stays clear and the building stays as it was; the next
// run, with memory, analyses it, the modal analysis included.
TEST_F(ElasticAnalysis, AFailedRunLeavesTheFlagClearAndTheDataIntact) {
  Make(1, 0, 1, false);
  ProjectParameters.seismicZone = 1;
  ProjectParameters.analysisKind = 1;
  ProjectParameters.modeCount = 3;
  EnsureModel(-1);
  const SpanRecord before = LevelSpanTable.At(1, 0);
  {
    FailingAllocation fail(sizeof(cTelaio3d));
    EXPECT_FALSE(RunElasticAnalysisAction());
    EXPECT_EQ(fail.Failures(), 1);
  }
  EXPECT_EQ(ProjectStateFlags.flag[FlagElastic], 0);
  EXPECT_EQ(Telaio3d, nullptr);
  EXPECT_EQ(std::memcmp(&before, &LevelSpanTable.At(1, 0), sizeof before), 0);
  bool told = false;
  for (int i = 0; i < MessageList.count[PhaseElastic]; ++i)
    told |= MessageList.items[PhaseElastic][i].text == FormatResString(10040);
  EXPECT_TRUE(told);
  EXPECT_TRUE(RunElasticAnalysisAction());
  EXPECT_EQ(ProjectStateFlags.flag[FlagElastic], 1);
  ASSERT_NE(Telaio3d, nullptr);
  EXPECT_EQ(Telaio3d->stage, StageMemberForcesDone);
  EXPECT_GT(Dimensions.modesInUse, 0);
}

// Analysed, saved and opened again: the same results, the stage reached, no
// new run; a later change runs the analysis again from the stiffness.
TEST_F(ElasticAnalysis, ResultsSurviveTheProjectFile) {
  const std::filesystem::path dir = FreshTestFolder("pelsar-elastic");
  Make(2, 1, 2, true);
  for (int s = 0; s < Dimensions.nb; ++s) LevelSpanTable.At(2, s).fv = 250;
  ASSERT_TRUE(RunElasticAnalysisAction());
  const int32_t F = Telaio3d->equationCount;
  const int slots = Dimensions.nlod;
  std::vector<std::vector<double>> disp;
  for (int s = 0; s < slots; ++s) disp.emplace_back(Slot(s).begin(), Slot(s).begin() + F);
  const std::vector<BeamResultRecord> beams = BeamResults[0];
  const int32_t weight = LevelTable[2].storeyWeight;
  double support[2][3];
  SumSupportReactions(*Telaio3d, 0, support[0]);
  SumSupportReactions(*Telaio3d, 2, support[1]);
  const std::string path = (dir / "analysed.pel").string();
  ASSERT_TRUE(Building->Save(1, path));
  DeleteFrameAnalysis();
  DeleteStructuralModel();
  DestroyBuilding();
  CreateBuilding();
  ASSERT_TRUE(Building->Open(1, path));
  ASSERT_NE(Telaio3d, nullptr);
  EXPECT_EQ(ProjectStateFlags.flag[FlagElastic], 1);
  EXPECT_EQ(Telaio3d->stage, StageMemberForcesDone);
  ASSERT_EQ(Telaio3d->equationCount, F);
  for (int s = 0; s < slots; ++s)
    for (int32_t k = 0; k < F; ++k) ASSERT_EQ(Slot(s)[k], disp[s][k]) << s << " " << k;
  ASSERT_EQ(BeamResults[0].size(), beams.size());
  EXPECT_EQ(std::memcmp(BeamResults[0].data(), beams.data(), beams.size() * sizeof(BeamResultRecord)), 0);
  EXPECT_EQ(LevelTable[2].storeyWeight, weight);
  // No new run: the loads stage would write the beam results again.
  BeamResults[0][0].load = 123456;
  ASSERT_TRUE(RunElasticAnalysisAction());
  EXPECT_EQ(BeamResults[0][0].load, 123456);
  // Asked of the frame itself, the results need its working state: rebuilt.
  double again[3];
  SumSupportReactions(*Telaio3d, 0, again);
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(again[k], support[0][k], 1e-6 * (std::fabs(support[0][k]) + 1.0));
  SumSupportReactions(*Telaio3d, 2, again);
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(again[k], support[1][k], 1e-6 * (std::fabs(support[1][k]) + 1.0));
  EXPECT_FALSE(Telaio3d->restoredResults);
  // A change of the settings: the whole analysis again, the same results.
  Flux.Invalidate(InvalidationAnalysisSettings);
  ASSERT_TRUE(RunElasticAnalysisAction());
  EXPECT_EQ(BeamResults[0][0].load, beams[0].load);
  for (int s = 0; s < slots; ++s)
    for (int32_t k = 0; k < F; ++k)
      ASSERT_NEAR(Slot(s)[k], disp[s][k], 1e-9 * (std::fabs(disp[s][k]) + 1e-6)) << s << " " << k;
  std::filesystem::remove_all(dir);
}

// ---- seismic forces and storey masses ------------------------------------------------------------

class SeismicLoads : public ElasticAnalysis {};

TEST_F(SeismicLoads, UniformAndHeightProportionalTotals) {
  Make(1, 1, 3, true);
  ASSERT_TRUE(RunElasticAnalysisAction());
  cTelaio3d& t = *Telaio3d;
  std::vector<double> v(static_cast<size_t>(t.vectorLength), 0.0);
  const double Mt = t.MassTimesDirection(nullptr, v.data(), 0.0, 0.0, 1.0);
  EXPECT_GT(Mt, 0.0);
  double ratio = -1.0;
  const double uniform = t.BuildSeismicForces(v.data(), false, ratio, 0.2, 0.0, 0.0, 1.0);
  EXPECT_NEAR(uniform, 0.2 * Mt * kGravity, 1e-9 * uniform);
  EXPECT_EQ(ratio, 1.0);
  const double height = t.BuildSeismicForces(v.data(), true, ratio, 0.2, 0.0, 0.0, 1.0);
  EXPECT_GT(ratio, 0.0);
  EXPECT_LE(ratio, 1.0);
  EXPECT_NEAR(height, 0.2 * Mt * kGravity * ratio, 1e-9 * height);
  // Forces grow with the height; nothing on the restrained equations.
  EXPECT_GT(v[Node(3, 0).eq[0]], v[Node(1, 0).eq[0]]);
  for (int line = 0; line < Dimensions.nc; ++line) EXPECT_EQ(v[Node(0, line).eq[0]], 0.0);
  // Storey masses: a symmetric plan has its mass centre in the middle.
  std::vector<double> mx(static_cast<size_t>(t.vectorLength)), my(mx.size());
  t.MassTimesDirection(nullptr, mx.data(), 0.0, 0.0, 1.0);
  t.MassTimesDirection(nullptr, my.data(), 0.0, 1.0, 0.0);
  t.ComputeStoreyMasses(mx.data(), my.data());
  double W = 0.0;
  for (int l = 1; l <= 3; ++l) {
    EXPECT_NEAR(LevelTable[l].massCentreXMm, 2500, 1) << l;
    EXPECT_NEAR(LevelTable[l].massCentreYMm, 2500, 1) << l;
    W += LevelTable[l].storeyWeight;
  }
  EXPECT_NEAR(W, Mt * kGravity, 3.0);
}

// The equivalent static analysis of the 1996 codes: X and Y forces
// proportional to the height with the product of the four coefficients, a
// zero vertical case, the torsion case about the centre of the forces, all
// solved; the storey shears are the coefficient times the running weight.
TEST_F(SeismicLoads, EquivalentStaticCasesOfThe1996Codes) {
  Make(2, 1, 3, true);
  ProjectParameters.designCode = 1;
  ProjectParameters.seismicLimitStates = 0;
  ProjectParameters.seismicZone = 2;
  ProjectParameters.analysisKind = 0;
  ProjectParameters.seismicCoefficient96 = 7;
  ProjectParameters.foundationCoefficient96 = 100;
  ProjectParameters.structureCoefficient96 = 100;
  ProjectParameters.protectionCoefficient = 100;
  ProjectParameters.extraEccentricity = 50;
  ASSERT_TRUE(RunElasticAnalysisAction());
  cTelaio3d& t = *Telaio3d;
  const int n = Dimensions.nlod;
  // Four cases solved; the combinations of the 1996 codes take three.
  EXPECT_EQ(Dimensions.seismicCases, 3);
  ASSERT_GE(LoadSlotTables.seismicCases.size(), 4u);
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(LoadSlotTables.seismicCases[k].slot, n + k);
    EXPECT_EQ(LoadSlotTables.seismicCases[k].period[0], 0.0);
  }
  EXPECT_EQ(LoadSlotTables.seismicCases[0].factor[0], 1.0);
  EXPECT_EQ(LoadSlotTables.seismicCases[2].factor[0], 0.0);  // no vertical action
  double X[3], Y[3], Z[3], R[3];
  SumSupportReactions(t, n, X);
  SumSupportReactions(t, n + 1, Y);
  SumSupportReactions(t, n + 2, Z);
  SumSupportReactions(t, n + 3, R);
  EXPECT_GT(X[0], 0.0);
  EXPECT_NEAR(X[1], 0.0, 1e-6 * X[0]);
  EXPECT_GT(Y[1], 0.0);
  EXPECT_EQ(Z[2], 0.0);
  EXPECT_NEAR(R[0], 0.0, 1e-6 * X[0]);  // a pure torque
  // The base shear is at most the coefficient times the weight, the storey
  // shear of level 1 the coefficient times the whole weight.
  double W = 0.0;
  for (int l = 1; l <= 3; ++l) W += LevelTable[l].storeyWeight;
  EXPECT_LE(X[0], 0.07 * W * 1.0001);
  EXPECT_GT(X[0], 0.07 * W * 0.8);
  EXPECT_EQ(LevelTable[1].storeyShear[0], static_cast<int32_t>(0.07 * W));
  EXPECT_EQ(LevelTable[3].storeyShear[0], static_cast<int32_t>(0.07 * LevelTable[3].storeyWeight));
  EXPECT_EQ(LevelTable[1].storeyShear[1], 0);
  // The X forces grow with the height.
  EXPECT_GT(t.loadVectors[n][Node(3, 0).eq[0]], t.loadVectors[n][Node(1, 0).eq[0]]);
}

// A level whose nodes are all restrained has no mass centre: 0, no division.
TEST_F(SeismicLoads, ALevelWithoutFreeNodesStoresZero) {
  Make(1, 0, 2, false);
  for (int line = 0; line < 2; ++line) ColumnLineTable[line].lf = 1;
  ASSERT_TRUE(RunElasticAnalysisAction());
  cTelaio3d& t = *Telaio3d;
  std::vector<double> mx(static_cast<size_t>(t.vectorLength)), my(mx.size());
  t.MassTimesDirection(nullptr, mx.data(), 0.0, 0.0, 1.0);
  t.MassTimesDirection(nullptr, my.data(), 0.0, 1.0, 0.0);
  LevelTable[1].massCentreXMm = LevelTable[1].massCentreYMm = 77;
  t.ComputeStoreyMasses(mx.data(), my.data());
  EXPECT_EQ(LevelTable[1].massCentreXMm, 0);
  EXPECT_EQ(LevelTable[1].massCentreYMm, 0);
  EXPECT_EQ(LevelTable[1].storeyWeight, 0);
  EXPECT_GT(LevelTable[2].storeyWeight, 0);
}

}  // namespace
