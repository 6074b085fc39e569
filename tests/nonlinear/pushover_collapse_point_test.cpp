// Where a run ends: the collapse point on the last step of the curve, worked
// out by hand on a context whose state is set in the test; the runs of a
// building of columns without beams, whose load falls below its share of
// the peak right after the first yield, before the collapse test applies.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "analysis/frame/elastic_analysis.h"
#include "analysis/frame/telaio3d.h"
#include "model/building.h"
#include "model/files/project_file.h"
#include "model/layers.h"
#include "model/messages.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/project.h"
#include "nonlinear/pushover/pushover_records.h"
#include "nonlinear/pushover/pushover_run.h"
#include "nonlinear/pushover/riks.h"
#include "tests/support/analysis_fixture.h"
#include "tests/support/build_paths.h"
#include "tests/support/grid_building.h"
#include "tests/support/pushover_portal.h"
#include "tests/support/recording_ui.h"
#include "tests/support/seismic_site.h"
#include "tests/support/test_folder.h"

namespace {

namespace fs = std::filesystem;

constexpr double kShare = 0.8620689655172414;  // 1 / 1.16

class CollapsePoint : public AnalysisTest {
 protected:
  void TearDown() override {
    FreePushoverResults();
    AnalysisTest::TearDown();
  }
  RecordingUserInterface ui_;
};

// The state of a context after an accepted step, set by hand: every
// displacement of the step's end T_k = 1 + k / 100 with the step's increment
// D_k = 0.5 + k / 1000, every plastic rotation 0.004 with the step's
// increment 0.001 (columns) and 0.003 with 0.002 (beams), at the point of
// index `step`, the peak 1.0.
void SetStepEnd(cRiks& riks, int step, double load, double lastStepLoad) {
  riks.stepCount = step;
  riks.peakFactor = 1.0;
  riks.loadFactor = load;
  riks.lastStepLoad = lastStepLoad;
  for (int32_t k = 0; k < riks.equationCount; ++k) {
    riks.total[static_cast<size_t>(k)] = 1 + k / 100.0;
    riks.lastStepDisplacement[static_cast<size_t>(k)] = 0.5 + k / 1000.0;
  }
  for (ColumnHingeRecord& h : riks.columnHinges)
    for (int k = 0; k < 4; ++k) {
      h.plastic[k] = 0.004;
      h.plasticStep[k] = 0.001;
    }
  for (BeamHingeRecord& h : riks.beamHinges)
    for (int k = 0; k < 3; ++k) {
      h.plastic[k] = 0.003;
      h.plasticStep[k] = 0.002;
    }
}

// The collapse test on the portal's context (one bay, one storey: two
// columns, one beam), the peak 1.0 g and its share 0.8621 g:
// - the step from 0.90 to 0.80 g crosses the share at t = (0.90 - 0.8621) /
//   (0.90 - 0.80) = 0.3793 of the step from the point before, f = t - 1 =
//   -0.6207 from its end: the load 0.8621 g, every displacement T_k + f D_k,
//   every plastic rotation its value + f x its increment;
// - the step from 0.87 to 0.85 g at point 10, the first the test applies
//   to, crosses it at t = (0.87 - 0.8621) / 0.02 = 0.3966;
// - a step that leaves the load below the share and went there before it
//   (0.81 to 0.80 g, or up from 0.79 to 0.80 g, or no change of the load):
//   no crossing on the step; the run ends at its end as computed, nothing
//   moved (the test moved the state by b / (load change) = 6.2, -6.2 and
//   gave up on the step without a load change, far off the curve);
// - before the point of index 10, or at or above the share: no collapse.
TEST_F(CollapsePoint, TheCollapsePointLiesOnTheLastStepOrTheRunEndsAtItsLastPoint) {
  ASSERT_TRUE(MakePushoverPortal(1, 1, 0, 0));
  cRiks riks(Telaio3d);
  ASSERT_TRUE(riks.PrepareRecords());
  ASSERT_GT(riks.equationCount, 0);
  ASSERT_EQ(riks.columnHinges.size(), 2u);
  ASSERT_GE(riks.beamHinges.size(), 1u);
  struct Case {
    int step;
    double before, after;
    bool fires, crosses;
  };
  const Case cases[] = {
      {12, 0.90, 0.80, true, true},   {10, 0.87, 0.85, true, true},  {12, 0.81, 0.80, true, false},
      {10, 0.79, 0.80, true, false},  {10, 0.80, 0.80, true, false}, {9, 0.90, 0.80, false, false},
      {12, 0.95, 0.90, false, false}, {12, 0.90, kShare, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "step " << c.step << ": " << c.before << " to " << c.after << " g");
    SetStepEnd(riks, c.step, c.after, c.after - c.before);
    EXPECT_EQ(riks.ApplyCollapseTest(), c.fires);
    EXPECT_EQ(riks.collapseAtLastPoint, c.fires && !c.crosses);
    EXPECT_EQ(riks.peakFactor, 1.0);
    // Where along the step the run ends: 0 its end, -1 the point before.
    const double t = (kShare - c.before) / (c.after - c.before);
    const double f = c.crosses ? t - 1 : 0.0;
    if (c.crosses) {
      ASSERT_GE(t, 0.0);
      ASSERT_LE(t, 1.0);
    }
    EXPECT_NEAR(riks.loadFactor, c.crosses ? kShare : c.after, 1e-12);
    for (int32_t k = 0; k < riks.equationCount; ++k)
      ASSERT_NEAR(riks.total[static_cast<size_t>(k)], 1 + k / 100.0 + f * (0.5 + k / 1000.0), 1e-12) << k;
    for (const ColumnHingeRecord& h : riks.columnHinges)
      for (int k = 0; k < 4; ++k) EXPECT_NEAR(h.plastic[k], 0.004 + f * 0.001, 1e-15);
    for (size_t b = 0; b < riks.beamHinges.size(); ++b) {
      if (!riks.BeamHasHinges(static_cast<int>(b))) continue;
      for (int k = 0; k < 3; ++k) EXPECT_NEAR(riks.beamHinges[b].plastic[k], 0.003 + f * 0.002, 1e-15);
    }
  }
}

// The portal's hinges a thousand times as strong (columns 12,000 tm, beams
// 8,000 tm, yield rotations 0.005) and never losing strength: the first
// yield 1000 times as far, at 773 cm in the frame's plane and at 0.4000 g /
// 0.21375 g/cm x 1000 = 1,871 cm across it (the closed forms of the portal,
// pushover_run_test.cpp), then a plateau that runs on past the
// 10^6 cm a record keeps. A run stops at the point whose value the record
// cannot keep, with the points before it, its reason kept and said: at 90
// and 270 degrees the control displacement at point 586 (1,000,890 cm), at
// 0 and 180 degrees the SLO drift ratio at point 869. The run goes there by
// its own steps: its curve has no collapse to end it.
struct StrongEndlessHinges : PushoverCapacities {
  bool ComputeHingeCapacities(cRiks& riks, std::string&) override {
    for (ColumnHingeRecord& h : riks.columnHinges)
      for (int k = 0; k < 4; ++k) {
        h.posCapacity[k] = h.negCapacity[k] = 12e8;
        h.posYield[k] = h.negYield[k] = 0.005;
        h.posUltimate[k] = h.negUltimate[k] = 1e20;
      }
    for (BeamHingeRecord& h : riks.beamHinges)
      for (int s = 0; s < 3; ++s) {
        h.posCapacity[s] = h.negCapacity[s] = 8e8;
        h.posYield[s] = h.negYield[s] = 0.005;
        h.posUltimate[s] = h.negUltimate[s] = 1e20;
      }
    return true;
  }
};

TEST_F(CollapsePoint, ARunStopsAtThePointItsRecordCannotKeep) {
  ASSERT_TRUE(MakePushoverPortal(1, 1, 0, 0));
  StrongEndlessHinges hinges;
  MessageList.ClearAll();
  PushoverOutcome outcome;
  ASSERT_TRUE(RunPushover(&hinges, &outcome, 1)) << outcome.message;
  const std::vector<cNolinRiks>& records = PushoverResults();
  ASSERT_EQ(records.size(), 4u);
  ASSERT_EQ(MessageList.count[PhasePushover], 4);
  for (size_t i = 0; i < 4; ++i) {
    const PushoverRecordImage& r = records[i].image;
    SCOPED_TRACE(r.direction);
    const bool acrossTheFrame = i % 2 == 1;
    const int kept = acrossTheFrame ? 585 : 868;
    const int value = acrossTheFrame ? PointDisplacement : PointDriftRatioSlo;
    EXPECT_EQ(r.endState, EndRunFailed);
    EXPECT_EQ(r.stopReason, StopPointValue + value);
    ASSERT_EQ(r.pointCount, kept);
    EXPECT_NEAR(r.points[5][PointDisplacement], acrossTheFrame ? 0.4 / 0.21375 * 1000 : 773.49, 0.5);
    EXPECT_LT(std::fabs(r.points[kept - 1][value]), 1e6);
    for (int v = 0; v < kPushoverPointValues; ++v) EXPECT_EQ(r.points[kept][v], 0.0f) << v;
    EXPECT_EQ(PushoverRecordFaults(records[i], static_cast<int>(i)), 0);
    EXPECT_EQ(MessageList.items[PhasePushover][i].text.rfind("!Analisi pushover " + std::to_string(i + 1) +
                                                                  " interrotta al punto " + std::to_string(kept + 1) +
                                                                  ", il primo non registrato: ",
                                                              0),
              0u)
        << MessageList.items[PhasePushover][i].text;
  }
}

// Six columns on two storeys (column lines at 0, 5 and 10 m by 0 and 5 m),
// no beams, no slabs, a footing under each line: symmetric about its centre
// in plan, so that opposite directions push it alike.
class ColumnsWithoutBeams : public CollapsePoint {
 protected:
  void SetUp() override {
    CollapsePoint::SetUp();
    dir_ = FreshTestFolder("columns-without-beams");
    savedFolder_ = ProgramFolder;
    ProgramFolder = TestBuildDir() + "/";
  }
  void TearDown() override {
    ProgramFolder = savedFolder_;
    CollapsePoint::TearDown();
  }
  // Saved as a text project file and opened from it, analysed on the
  // modal seismic site, its columns designed.
  void MakeDesigned() {
    MakeGridBuilding(2, 1, 2, 5000, false);
    Dimensions.nb = 0;
    for (int i = 0; i < Dimensions.nc; ++i) ColumnLineTable[i].plinto = 1;
    ASSERT_TRUE(SetModalSeismicSite(6));
    const std::string path = (dir_ / "columns.txt").string();
    ASSERT_TRUE(Building->Save(ProjectFileText, path));
    DeleteFrameAnalysis();
    DeleteStructuralModel();
    CreateBuilding();
    ASSERT_TRUE(Building->Open(ProjectFileText, path));
    ASSERT_EQ(Dimensions.nb, 0);
    ASSERT_TRUE(RunElasticAnalysisAction());
    for (int phase : {PhaseBeams, PhaseColumns}) {
      ProjectPhase = phase;
      if (phase == PhaseBeams) {
        Design().DesignBeams();
        Design().CheckAllBeams();
      } else {
        Design().DesignColumns();
        Design().CheckAllColumns();
      }
    }
    ProjectStateFlags.flag[FlagBeamsDesigned] = ProjectStateFlags.flag[FlagColumnsDesigned] = 1;
  }
  fs::path dir_;
  std::string savedFolder_;
};

// The pushover in 16 directions with both distributions: 32 runs, run 2j + 1
// and 2j + 2 in direction j x 22.5 degrees. Every run ends by the collapse
// test, every point finite. A run whose last point stands at 1 / 1.16 of
// its peak crossed it on its last step: the point before stands at or above
// it and the last point lies ahead of it along the step, within the reach of
// the curve (it lay at 13,476 cm after points up to 0.68 cm). A run whose
// last point stands below that share fell there before the test applies (at
// 67.5, 112.5, 247.5 and 292.5 degrees the load falls from its first yield,
// 1.69 g at point 6, to 1.33 g at point 7): it ends at its point 11 as
// computed, below the share since point 7, and says so. Opposite directions
// give the same curve, point by point.
TEST_F(ColumnsWithoutBeams, EveryRunEndsOnItsCurve) {
  ASSERT_NO_FATAL_FAILURE(MakeDesigned());
  ProjectParameters.pushoverDirections = 16;
  ProjectParameters.pushoverDistribution = 2;
  ProjectParameters.pushoverEccentricityOn = 0;
  MessageList.ClearAll();
  PushoverOutcome outcome;
  ASSERT_TRUE(RunPushover(nullptr, &outcome)) << outcome.message;
  const std::vector<cNolinRiks>& records = PushoverResults();
  ASSERT_EQ(records.size(), 32u);
  std::vector<std::string> messages;
  for (int k = 0; k < MessageList.count[PhasePushover]; ++k) messages.push_back(MessageList.items[PhasePushover][k].text);
  int atLastPoint = 0;
  for (size_t i = 0; i < records.size(); ++i) {
    const PushoverRecordImage& r = records[i].image;
    SCOPED_TRACE(testing::Message() << "run " << i + 1 << " at " << r.direction << " degrees");
    ASSERT_EQ(r.endState, EndCollapseTest);
    const int n = r.pointCount;
    ASSERT_GT(n, 10);
    double reach = 0;
    for (int p = 0; p < n; ++p) {
      for (int v = 0; v < kPushoverPointValues; ++v) ASSERT_TRUE(std::isfinite(r.points[p][v])) << p;
      if (p < n - 1) reach = std::max(reach, std::fabs(static_cast<double>(r.points[p][PointDisplacement])));
    }
    const double share = kShare * r.peakFactor;
    const double lastLoad = r.points[n - 1][PointLoadFactor], lastDisp = r.points[n - 1][PointDisplacement];
    const double beforeLoad = r.points[n - 2][PointLoadFactor], beforeDisp = r.points[n - 2][PointDisplacement];
    EXPECT_LE(std::fabs(lastDisp), 2 * reach);
    const std::string said = " Analisi pushover " + std::to_string(i + 1) +
                             ": il moltiplicatore dei carichi \xE8 sceso sotto 1/1,16 del picco al punto 7, prima "
                             "che si applichi la verifica di collasso; l'analisi termina al punto 11, l'ultimo "
                             "calcolato, senza punto di collasso estrapolato";
    const bool told = std::find(messages.begin(), messages.end(), said) != messages.end();
    if (std::fabs(lastLoad - share) <= 1e-5 * share) {
      EXPECT_GE(beforeLoad, share * (1 - 1e-6));
      EXPECT_GE(lastDisp, beforeDisp);
      EXPECT_FALSE(told);
      continue;
    }
    ++atLastPoint;
    EXPECT_LT(lastLoad, share);
    ASSERT_EQ(n, 11);
    EXPECT_GE(r.points[5][PointLoadFactor], share * (1 - 1e-6));
    for (int p = 6; p < n; ++p) EXPECT_LT(r.points[p][PointLoadFactor], share) << p;
    EXPECT_GE(lastDisp, beforeDisp);
    EXPECT_TRUE(told);
  }
  EXPECT_EQ(atLastPoint, 8);
  for (size_t i = 0; i < 16; ++i) {
    const PushoverRecordImage& a = records[i].image;
    const PushoverRecordImage& b = records[i + 16].image;
    SCOPED_TRACE(testing::Message() << a.direction << " against " << b.direction << " degrees");
    ASSERT_EQ(a.pointCount, b.pointCount);
    for (int p = 0; p < a.pointCount; ++p)
      for (int v : {PointLoadFactor, PointDisplacement}) {
        const double x = a.points[p][v], y = b.points[p][v];
        EXPECT_NEAR(y, x, 1e-4 * std::max(1.0, std::fabs(x))) << p;
      }
  }
}

}  // namespace
