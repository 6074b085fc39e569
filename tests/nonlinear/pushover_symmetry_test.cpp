// Pushed in opposite directions, a building symmetric in plan, loads and
// bars gives the same curve: regular grids made in code, saved as a text
// project file and opened from it, analysed, designed and pushed with the
// hinges of their designed bars. The capacities of a column hinge are taken
// at the axial force of the runs' gravity state, checked against a strain
// compatibility calculation written here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "analysis/frame/elastic_analysis.h"
#include "analysis/frame/telaio3d.h"
#include "design/base/design_base.h"
#include "design/columns/column_design.h"
#include "design/columns/column_stack.h"
#include "model/building.h"
#include "model/files/project_file.h"
#include "model/layers.h"
#include "model/records/column.h"
#include "model/records/concrete.h"
#include "model/records/dimensions.h"
#include "model/records/limit_state.h"
#include "model/records/load_condition.h"
#include "model/records/project.h"
#include "model/records/results.h"
#include "model/reinforcement/reinf_tables.h"
#include "nonlinear/pushover/pushover_records.h"
#include "nonlinear/pushover/pushover_run.h"
#include "nonlinear/pushover/riks.h"
#include "tests/support/analysis_fixture.h"
#include "tests/support/frame_elements.h"
#include "tests/support/build_paths.h"
#include "tests/support/grid_building.h"
#include "tests/support/seismic_site.h"
#include "tests/support/test_folder.h"

namespace {

namespace fs = std::filesystem;

class PushoverSymmetry : public AnalysisTest {
 protected:
  void SetUp() override {
    AnalysisTest::SetUp();
    dir_ = FreshTestFolder("pushover-symmetry");
    savedFolder_ = ProgramFolder;
    ProgramFolder = TestBuildDir() + "/";
  }
  void TearDown() override {
    FreePushoverResults();
    ProgramFolder = savedFolder_;
    AnalysisTest::TearDown();
    fs::remove_all(dir_);
  }

  // The grid of nx x ny bays of 5 m and `storeys` storeys, seismic (2008
  // code, zone 2, modal analysis) or not, saved as a text project file and
  // opened from it, analysed, its beams and columns designed.
  void MakeDesigned(int nx, int ny, int storeys, bool slabs, bool seismic) {
    MakeGridBuilding(nx, ny, storeys, 5000, slabs);
    if (seismic) {
      ASSERT_TRUE(SetModalSeismicSite(3 * storeys));
    } else {
      ProjectParameters.seismicZone = 0;
    }
    const std::string path = (dir_ / "grid.txt").string();
    ASSERT_TRUE(Building->Save(ProjectFileText, path));
    DeleteFrameAnalysis();
    DeleteStructuralModel();
    CreateBuilding();
    ASSERT_TRUE(Building->Open(ProjectFileText, path));
    ASSERT_TRUE(RunElasticAnalysisAction());
    ProjectStateFlags.flag[FlagBeamsDesigned] = 0;
    ProjectPhase = PhaseBeams;
    Design().DesignBeams();
    Design().CheckAllBeams();
    ProjectStateFlags.flag[FlagBeamsDesigned] = 1;
    ProjectStateFlags.flag[FlagColumnsDesigned] = 0;
    ProjectPhase = PhaseColumns;
    Design().DesignColumns();
    Design().CheckAllColumns();
    ProjectStateFlags.flag[FlagColumnsDesigned] = 1;
  }

  // The default eight runs (four directions, both distributions, no
  // eccentricity): opposite directions of each distribution give first
  // yields and peaks equal within 0.5 %.
  void ExpectOppositeDirectionsAlike() {
    ProjectParameters.pushoverDirections = 4;
    ProjectParameters.pushoverDistribution = 2;
    ProjectParameters.pushoverEccentricityOn = 0;
    PushoverOutcome outcome;
    RunPushover(nullptr, &outcome, 0);
    ASSERT_EQ(outcome.failure, PushoverDone) << outcome.message;
    const std::vector<cNolinRiks>& records = PushoverResults();
    ASSERT_EQ(records.size(), 8u);
    // Runs 1-8: 0, 0, 90, 90, 180, 180, 270, 270 degrees, constant then
    // linear distribution.
    for (int i = 0; i < 4; ++i) {
      const PushoverRecordImage& a = records[static_cast<size_t>(i)].image;
      const PushoverRecordImage& b = records[static_cast<size_t>(i + 4)].image;
      SCOPED_TRACE(testing::Message() << a.direction << " against " << b.direction << " degrees, distribution "
                                      << a.distribution);
      ASSERT_EQ(b.direction, a.direction + 180);
      ASSERT_EQ(b.distribution, a.distribution);
      ASSERT_GT(a.firstYieldFactor, 0);
      ASSERT_GT(a.peakFactor, 0);
      EXPECT_NEAR(b.firstYieldFactor, a.firstYieldFactor, 0.005 * a.firstYieldFactor);
      EXPECT_NEAR(b.peakFactor, a.peakFactor, 0.005 * a.peakFactor);
    }
  }

  fs::path dir_;
  std::string savedFolder_;
};

// A bar of a rectangular section: its area (mm2) and its depth (mm) from
// the compressed edge.
struct HandBar {
  double area, depth;
};

// The resisting moment (kg mm, about mid-depth) of a b x h rectangle with
// `bars` under the axial force N (kg, compression positive), by strain
// compatibility: plane sections; concrete parabola-rectangle (fcd at
// eps_c2 = 0.002, crushing at eps_cu = 0.0035, no tension), integrated over
// 4000 strips; bars elastic-perfectly plastic (fyd, Es); at the ultimate
// state either the compressed edge is at eps_cu or the deepest bar at
// eps_su. The neutral-axis depth x that balances N is found by bisection.
double HandResistingMoment(double b, double h, const std::vector<HandBar>& bars, double N, double fcd, double fyd,
                           double Es, double esu) {
  const double ec2 = 0.002, ecu = 0.0035;
  double d = 0;
  for (const HandBar& s : bars) d = std::max(d, s.depth);
  // Strain (compression positive) at depth y for neutral-axis depth x.
  auto strain = [&](double x, double y) {
    const double xLimit = d * ecu / (ecu + esu);
    const double curvature = x >= xLimit ? ecu / x : esu / (d - x);
    return curvature * (x - y);
  };
  auto concrete = [&](double e) {
    if (e <= 0) return 0.0;
    if (e >= ec2) return fcd;
    return fcd * (2 * e / ec2 - (e / ec2) * (e / ec2));
  };
  auto steel = [&](double e) { return std::clamp(Es * e, -fyd, fyd); };
  const int strips = 4000;
  auto forces = [&](double x, double* moment) {
    double n = 0, m = 0;
    for (int i = 0; i < strips; ++i) {
      const double y = (i + 0.5) * h / strips;
      const double f = concrete(strain(x, y)) * b * h / strips;
      n += f;
      m += f * (h / 2 - y);
    }
    for (const HandBar& s : bars) {
      const double f = steel(strain(x, s.depth)) * s.area;
      n += f;
      m += f * (h / 2 - s.depth);
    }
    if (moment) *moment = m;
    return n;
  };
  double lo = 1e-6 * h, hi = h;
  EXPECT_LT(forces(lo, nullptr), N);
  EXPECT_GT(forces(hi, nullptr), N) << "the axial force needs a section compressed all over";
  for (int k = 0; k < 200; ++k) {
    const double x = 0.5 * (lo + hi);
    (forces(x, nullptr) < N ? lo : hi) = x;
  }
  double m = 0;
  forces(0.5 * (lo + hi), &m);
  return m;
}

TEST_F(PushoverSymmetry, TwoBaysOneStoreyNotSeismic) {
  ASSERT_NO_FATAL_FAILURE(MakeDesigned(2, 1, 1, false, false));
  ExpectOppositeDirectionsAlike();
}

TEST_F(PushoverSymmetry, TwoBaysOneStoreySeismic) {
  ASSERT_NO_FATAL_FAILURE(MakeDesigned(2, 1, 1, false, true));
  ExpectOppositeDirectionsAlike();
}

TEST_F(PushoverSymmetry, OneBayTwoStoreysNotSeismic) {
  ASSERT_NO_FATAL_FAILURE(MakeDesigned(1, 1, 2, false, false));
  ExpectOppositeDirectionsAlike();
}

TEST_F(PushoverSymmetry, OneBayTwoStoreysSeismic) {
  ASSERT_NO_FATAL_FAILURE(MakeDesigned(1, 1, 2, false, true));
  ExpectOppositeDirectionsAlike();
}

TEST_F(PushoverSymmetry, ThreeByTwoBaysThreeStoreysWithSlabsNotSeismic) {
  ASSERT_NO_FATAL_FAILURE(MakeDesigned(3, 2, 3, true, false));
  ExpectOppositeDirectionsAlike();
}

TEST_F(PushoverSymmetry, ThreeByTwoBaysThreeStoreysWithSlabsSeismic) {
  ASSERT_NO_FATAL_FAILURE(MakeDesigned(3, 2, 3, true, true));
  ExpectOppositeDirectionsAlike();
}

// The middle column foot of the 2 x 1 building (line 2, of lines 1 2 3 on
// the first row): its hinge resists alike in both signs about each axis, at
// the axial force of the gravity state the runs start from (permanent
// conditions whole, variable ones times psi2, at the foot, the mean of the
// two planes), as the strain compatibility above gives it for the laid bars
// and the strengths of the capacity limit state (life safety, or the
// ultimate one without a seismic site).
TEST_F(PushoverSymmetry, MiddleColumnFootResistsAlikeBothWaysAtTheGravityAxialForce) {
  for (const bool seismic : {false, true}) {
    SCOPED_TRACE(seismic ? "seismic" : "not seismic");
    ASSERT_NO_FATAL_FAILURE(MakeDesigned(2, 1, 1, false, seismic));
    cRiks riks(Telaio3d);
    ASSERT_TRUE(riks.PrepareAnalysis());
    DesignedHingeCapacities designed(1);
    std::string error;
    ASSERT_TRUE(designed.ComputeHingeCapacities(riks, error)) << error;
    const int line = 1, element = ColumnElementOf(line, 0);
    ASSERT_GE(element, 0);
    const ColumnHingeRecord& hinge = riks.columnHinges[static_cast<size_t>(element)];

    // The gravity axial force at the foot.
    double N = 0;
    for (int slot = 0; slot < StaticSlots(); ++slot) {
      const LoadConditionRecord& lc = LoadConditionTable[slot];
      const int kind = LoadConditionKind(lc);
      const double f = kind == LoadClassPermanent ? 1.0 : kind == 0 ? 0.0 : lc.psi_2 * 0.01;
      const ColumnResultRecord& r = ColumnResults[static_cast<size_t>(slot)][static_cast<size_t>(element)];
      N += f * (r.axial[4] + static_cast<double>(r.axial[5])) / 2;
    }
    ASSERT_GT(N, 1000);

    // The foot zone's bars as laid, and the strengths.
    cGeoPil& g = *GeoPil;
    g.columnLine = -1;
    ASSERT_TRUE(g.BuildColumnStack(line));
    ASSERT_TRUE(g.LayoutBars());
    const ColumnStackZone& zone = g.zones[0];
    ColumnLaidBars laid[4];
    g.LaidZoneBars(0, laid);
    const int ls = LimitStateHasStrengths(LimitStateSeismicLife) ? LimitStateSeismicLife : LimitStateUltimate;
    EXPECT_EQ(ls, seismic ? LimitStateSeismicLife : LimitStateUltimate);
    CPrgPil design;
    const int level = g.storeys[0].level;
    design.FillLevelDesignData(level, ColumnBarSteel(level), ColumnConcrete(level), ColumnStirrupSteel(level));
    const LevelDesignRecord& strengths = design.LevelDesignData(level);
    const ConcreteClassRecord& concrete = ColumnConcrete(level);
    ASSERT_EQ(concrete.ec, 20);
    ASSERT_EQ(concrete.ecu, 35);
    const double fcd = strengths.concreteCompression[ls], fyd = strengths.barSteel[ls];
    const double Es = strengths.steelModulus, esu = strengths.steelUltimateStrain;

    for (int axis = 0; axis < 2; ++axis) {
      SCOPED_TRACE(axis == 0 ? "axis 1" : "axis 2");
      // Axis 1 bends across faces 0 and 1 (depth their `depth`), its side
      // bars those of faces 2 and 3; axis 2 across faces 2 and 3, whose
      // layers hold the corner bars of faces 0 and 1.
      const int a = 2 * axis;
      const double h = zone.faces[a].depth, b = zone.faces[a].width;
      const double c0 = zone.faces[a].axisDistance, c1 = zone.faces[a + 1].axisDistance;
      const double L = h - c0 - c1;
      std::vector<HandBar> bars;
      if (axis == 0) {
        bars.push_back({static_cast<double>(zone.faces[0].steelArea), c0});
        bars.push_back({static_cast<double>(zone.faces[1].steelArea), h - c1});
        for (int f = 2; f < 4; ++f) {
          double sum = 0;
          for (int k = 0; k < laid[f].count; ++k) sum += laid[f].area[k];
          for (int k = 0; k < laid[f].count; ++k)
            bars.push_back({zone.faces[f].steelArea * laid[f].area[k] / sum, c0 + laid[f].at[k] * L});
        }
      } else {
        // Each layer of faces 0 and 1 spans this axis' depth: its outermost
        // bars (the corners) in the layers of faces 2 and 3, the others at
        // their places between.
        for (int f = 0; f < 2; ++f) {
          double sum = 0;
          for (int k = 0; k < laid[f].count; ++k) sum += laid[f].area[k];
          for (int k = 0; k < laid[f].count; ++k)
            bars.push_back({zone.faces[f].steelArea * laid[f].area[k] / sum, c0 + laid[f].at[k] * L});
        }
        bars.push_back({static_cast<double>(zone.faces[2].steelArea), c0});
        bars.push_back({static_cast<double>(zone.faces[3].steelArea), h - c1});
      }
      // The other sign: the section turned over.
      std::vector<HandBar> turned = bars;
      for (HandBar& s : turned) s.depth = h - s.depth;
      const double positive = HandResistingMoment(b, h, bars, N, fcd, fyd, Es, esu);
      const double negative = HandResistingMoment(b, h, turned, N, fcd, fyd, Es, esu);
      // Equal magnitudes: the bars stand symmetric about the middle.
      EXPECT_NEAR(positive, negative, 1e-6 * positive);
      const int end1 = 2 * axis;  // component of the foot
      EXPECT_NEAR(hinge.posCapacity[end1], hinge.negCapacity[end1], 1e-9 * hinge.posCapacity[end1]);
      // The record holds kg cm.
      EXPECT_NEAR(hinge.posCapacity[end1] * 10, positive, 0.003 * positive);
      EXPECT_NEAR(hinge.negCapacity[end1] * 10, negative, 0.003 * negative);
    }
    FreePushoverResults();
    DeleteFrameAnalysis();
    DeleteStructuralModel();
    CreateBuilding();
  }
}

}  // namespace
