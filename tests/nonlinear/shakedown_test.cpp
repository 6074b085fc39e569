// The shakedown of a portal made in code, its limits filled by hand through
// the replaceable limits step, against the closed forms of plastic theory.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "analysis/frame/elastic_analysis.h"
#include "analysis/frame/telaio3d.h"
#include "model/building.h"
#include "model/files/project_file.h"
#include "model/messages.h"
#include "model/records/concrete.h"
#include "model/records/dimensions.h"
#include "model/records/project.h"
#include "model/records/results.h"
#include "model/records/section_type.h"
#include "model/records/shakedown_summary.h"
#include "nonlinear/pushover/riks.h"
#include "nonlinear/shakedown/shake.h"
#include "tests/support/analysis_fixture.h"
#include "tests/support/build_paths.h"
#include "tests/support/grid_building.h"
#include "tests/support/recording_ui.h"

namespace {

// Every beam that takes part gets the same three-section envelope and
// resisting moments; every column capacities far above anything it carries
// and no envelope.
class HandLimits : public ShakedownLimits {
 public:
  int32_t max[3] = {-100000, 50000, -100000};
  int32_t min[3] = {-100000, 50000, -100000};
  int32_t pos[3] = {100000, 100000, 100000};
  int32_t neg[3] = {100000, 100000, 100000};
  int32_t column = 100000000;
  bool fail = false;
  int calls = 0;
  bool LoadShakedownLimits(cShake& shake, int, std::string& error) override {
    ++calls;
    for (ShakeColumnRecord& c : shake.columns)
      for (int k = 0; k < 4; ++k) c.resistingPos[k] = c.resistingNeg[k] = column;
    for (int i = 0; i < shake.beamCount; ++i) {
      if (!shake.BeamCounts(i)) continue;
      ShakeBeamRecord& b = shake.beams[static_cast<size_t>(i)];
      for (int s = 0; s < 3; ++s) {
        b.envelopeMax[s] = max[s];
        b.envelopeMin[s] = min[s];
        b.resistingPos[s] = pos[s];
        b.resistingNeg[s] = neg[s];
      }
    }
    if (fail) error = "Trave 1 livello 1 sottodimensionata a flessione";
    return !fail;
  }
};

class Shakedown : public AnalysisTest {
 protected:
  // The one-bay portal of one storey of 3 m along X: columns 30 x 30, beam
  // 30 x 50 over 5 m, no slabs.
  void MakePortal() {
    MakeGridBuilding(1, 0, 1, 5000, false);
    for (int i = 0; i < ColumnSectionTable.Capacity(); ++i) InitSectionType(ColumnSectionTable[i], "P", 300, 300, 0);
    for (int i = 0; i < BeamSectionTable.Capacity(); ++i) InitSectionType(BeamSectionTable[i], "T", 300, 500, 0);
    ProjectParameters.seismicZone = 0;
    ASSERT_TRUE(RunElasticAnalysisAction());
    ASSERT_NE(Telaio3d, nullptr);
  }
  // The regular beam elements of the frame.
  std::vector<int> Beams() const {
    std::vector<int> v;
    cShake probe(Telaio3d);
    probe.beamCount = Telaio3d->beamCount;
    probe.edgeBeamCount = Telaio3d->slabEdgeBeamCount;
    for (int i = 0; i < Telaio3d->beamCount; ++i)
      if (probe.BeamCounts(i)) v.push_back(i);
    return v;
  }
  RecordingUserInterface ui_;
};

// A fixed-ended span under one uniform load q has -qL^2/12 at the ends and
// +qL^2/24 at mid-span: -100,000, +50,000, -100,000 kg cm (qL^2 = 1.2e6).
// With Mp = 100,000 at every section:
//   elastic limit  Mp / (qL^2 / 12) = 100,000 / 100,000 = 1.0000
//   beam mechanism (hinges at both ends and mid-span): lambda qL^2 / 8 = 2 Mp,
//   lambda = 16 Mp / qL^2 = 1.6e6 / 1.2e6 = 1.3333.
// The columns, far stronger, let the residual moments redistribute up to it.
TEST_F(Shakedown, FixedEndBeamReachesTheBeamMechanism) {
  MakePortal();
  const std::vector<int> beams = Beams();
  ASSERT_EQ(beams.size(), 1u);
  HandLimits limits;
  const int slot = UltimateShakedownSlot();
  ShakedownOutcome outcome;
  ASSERT_TRUE(RunShakedown(slot, &limits, &outcome)) << outcome.message;
  EXPECT_EQ(limits.calls, 1);

  const double Mp = 100000, qL2 = 12 * 100000.0;
  const double elastic = Mp / (qL2 / 12);
  const double mechanism = 16 * Mp / qL2;
  EXPECT_NEAR(elastic, 1.0, 1e-12);
  EXPECT_NEAR(mechanism, 1.3333, 1e-4);

  const ShakedownSummaryRecord& s = ShakedownSummary;
  EXPECT_NEAR(s.elasticLimit[0], elastic, 1e-9);
  EXPECT_NEAR(s.shakedownFactor[0], mechanism, 0.01 * mechanism);
  EXPECT_LE(s.shakedownFactor[0], mechanism + 1e-9);
  EXPECT_EQ(s.collapseEstimate[0], 0.0);
  EXPECT_GT(outcome.solves, 0);

  // The residual moments of the slot at stations 0, 0.5 and 1.0 keep the
  // three sections within their resisting moments at the factor found.
  const double lambda = s.shakedownFactor[0];
  const BeamResultRecord& r = BeamResults[slot][static_cast<size_t>(beams[0])];
  const int station[3] = {0, 3, 6};
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    const double R = r.moment[station[k]];
    EXPECT_LE(lambda * limits.max[k] + R, limits.pos[k] * 1.01);
    EXPECT_GE(lambda * limits.min[k] + R, -limits.neg[k] * 1.01);
  }
  // The field is symmetric: the residual moment is nearly constant along
  // the beam, 100,000 (lambda - 1) at the ends at the mechanism.
  EXPECT_NEAR(r.moment[0], r.moment[6], 0.01 * Mp);
  EXPECT_NEAR(r.moment[0], Mp * (mechanism - 1), 0.02 * Mp);
}

// Two bays of 5 m in one storey, both beams given the envelope of an end
// span of a continuous beam (start -50,000, middle +70,000, end -120,000
// kg cm, one load so Mmax = Mmin) and Mp = 100,000 at every section; the
// columns far stronger and without envelope.
//   elastic limit  1 / max(50,000, 70,000, 120,000) / 100,000 = 1 / 1.2 = 0.8333
//   beam mechanism (hinges at both ends and mid-span):
//     lambda (70,000 + (50,000 + 120,000) / 2) = 100,000 + (100,000 + 100,000) / 2
//     lambda = 200,000 / 155,000 = 1.2903
//   a static field reaching it: residual moments linear along each beam with
//     R_start = -Mp + 50,000 lambda = -35,484, R_end = -Mp + 120,000 lambda = 54,839,
//     R_mid = (R_start + R_end) / 2 = 9,677 = Mp - 70,000 lambda;
//   the columns, unlimited, balance the joints; so the factor is 1.2903.
TEST_F(Shakedown, TwoBayFrameReachesTheBeamMechanism) {
  MakeGridBuilding(2, 0, 1, 5000, false);
  for (int i = 0; i < ColumnSectionTable.Capacity(); ++i) InitSectionType(ColumnSectionTable[i], "P", 300, 300, 0);
  for (int i = 0; i < BeamSectionTable.Capacity(); ++i) InitSectionType(BeamSectionTable[i], "T", 300, 500, 0);
  ProjectParameters.seismicZone = 0;
  ASSERT_TRUE(RunElasticAnalysisAction());
  const std::vector<int> beams = Beams();
  ASSERT_EQ(beams.size(), 2u);
  HandLimits limits;
  const int32_t m[3] = {-50000, 70000, -120000};
  for (int s = 0; s < 3; ++s) limits.max[s] = limits.min[s] = m[s];
  const int slot = UltimateShakedownSlot();
  ShakedownOutcome outcome;
  ASSERT_TRUE(RunShakedown(slot, &limits, &outcome)) << outcome.message;

  const double Mp = 100000;
  const double elastic = Mp / 120000.0;
  const double mechanism = (Mp + (Mp + Mp) / 2) / (70000 + (50000 + 120000) / 2.0);
  EXPECT_NEAR(elastic, 0.8333, 1e-4);
  EXPECT_NEAR(mechanism, 1.2903, 1e-4);
  const ShakedownSummaryRecord& s = ShakedownSummary;
  EXPECT_NEAR(s.elasticLimit[0], elastic, 1e-9);
  EXPECT_GT(s.shakedownFactor[0], elastic * 1.5);
  EXPECT_NEAR(s.shakedownFactor[0], mechanism, 0.01 * mechanism);
  EXPECT_LE(s.shakedownFactor[0], mechanism + 1e-9);

  const double lambda = s.shakedownFactor[0];
  const int station[3] = {0, 3, 6};
  for (int beam : beams) {
    const BeamResultRecord& r = BeamResults[slot][static_cast<size_t>(beam)];
    for (int k = 0; k < 3; ++k) {
      SCOPED_TRACE(testing::Message() << "beam " << beam << " section " << k);
      const double R = r.moment[station[k]];
      EXPECT_LE(lambda * m[k] + R, Mp * 1.01);
      EXPECT_GE(lambda * m[k] + R, -Mp * 1.01);
    }
    EXPECT_NEAR(r.moment[0], -Mp + 50000 * mechanism, 0.02 * Mp);
    EXPECT_NEAR(r.moment[6], -Mp + 120000 * mechanism, 0.02 * Mp);
  }
  // Station 0 is the beam's first node, station 6 its second, as in the
  // elastic results: at an outer joint (one beam) the residual moment of the
  // column below balances the beam's, so the column carries the station's
  // value (35,484 or 54,839, told apart; the rigid arms shift it by a few
  // per cent).
  int checked = 0;
  for (int beam : beams) {
    const BeamElement& e = Telaio3d->beams[beam];
    const int node[2] = {e.node1, e.node2};
    for (int end = 0; end < 2; ++end) {
      int framing = 0;
      for (int other : beams)
        if (Telaio3d->beams[other].node1 == node[end] || Telaio3d->beams[other].node2 == node[end]) ++framing;
      if (framing != 1) continue;
      for (int c = 0; c < Telaio3d->columnCount; ++c) {
        if (Telaio3d->columns[c].node2 != node[end]) continue;
        const ColumnResultRecord& col = ColumnResults[slot][static_cast<size_t>(c)];
        const double head = std::max(std::abs(col.moment[0]), std::abs(col.moment[1]));
        const double station = std::abs(BeamResults[slot][static_cast<size_t>(beam)].moment[end == 0 ? 0 : 6]);
        SCOPED_TRACE(testing::Message() << "beam " << beam << " end " << end);
        EXPECT_NEAR(head, station, 0.15 * station);
        ++checked;
      }
    }
  }
  EXPECT_EQ(checked, 2);
}

// With every ratio 0.5 (one per beam, one per column plane) the mean is
// 0.5: the sum 0.5 x (1 beam + 2 x 2 column planes) = 2.5 divided by the 5
// ratios added, not by the 3 elements (which gave 0.8333, above the maximum).
TEST_F(Shakedown, MeanRatioDividesByTheRatiosAdded) {
  MakePortal();
  cShake shake(Telaio3d);
  ASSERT_TRUE(shake.PrepareAnalysis());
  ASSERT_EQ(shake.columnCount, 2);
  ASSERT_EQ(shake.beamCount - shake.edgeBeamCount, 1);
  const double Mu = 80000, R = 0.5 * Mu;
  for (ShakeBeamRecord& b : shake.beams) {
    for (int s = 0; s < 3; ++s) b.resistingPos[s] = b.resistingNeg[s] = static_cast<int32_t>(Mu);
    // F3 = 0, F2 = -2R: the residual moment R at the three sections.
    b.committed[ShakeComponent(2)] = -2 * R;
  }
  for (ShakeColumnRecord& c : shake.columns) {
    for (int k = 0; k < 4; ++k) c.resistingPos[k] = c.resistingNeg[k] = static_cast<int32_t>(Mu);
    // Q = 0, P = 2R: the residual moment R at both ends of both planes.
    c.committed[ShakeComponent(2)] = c.committed[ShakeComponent(4)] = 2 * R;
  }
  shake.StoreResults(UltimateShakedownSlot());
  EXPECT_NEAR(shake.maxRatio, 0.5, 1e-12);
  EXPECT_NEAR(shake.meanRatio, 0.5, 1e-12);
}

// The step rules: a step that stopped at iteration 3 makes the next one
// 1 - 0.8 (3 - 5) / (3 + 5) = 1.2 times larger, one of 50 iterations
// 1 - 0.8 x 45 / 55 = 0.34545 times; the displacement predictor follows, the
// factor advances by the step taken and the trial values are committed.
TEST_F(Shakedown, CommittedStepsResizeTheNextStep) {
  MakePortal();
  cShake shake(Telaio3d);
  ASSERT_TRUE(shake.PrepareAnalysis());
  ASSERT_GT(shake.equationCount, 0);
  struct Case {
    int iterations;
    double factor;
  };
  const Case cases[2] = {{3, 1.2}, {50, 1 - 0.8 * 45 / 55.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.iterations);
    shake.loadFactor = 1.0;
    shake.step = 0.01;
    std::fill(shake.increment.begin(), shake.increment.end(), 2.0);
    shake.beams[0].trial[1] = 7.0;
    shake.CommitStep(c.iterations);
    EXPECT_NEAR(shake.step, 0.01 * c.factor, 1e-15);
    EXPECT_NEAR(shake.loadFactor, 1.01, 1e-15);
    EXPECT_NEAR(shake.increment[0], 2.0 * c.factor, 1e-15);
    EXPECT_EQ(shake.beams[0].committed[1], 7.0);
  }
}

// An upper bound less than 0.001 above the elastic limit fails the run: a
// section reaching both resisting moments at once (Mmax = -Mmin = Mu gives
// 1 at the elastic limit and 2 Mu / 2 Mu = 1 for the section's upper bound).
// A run that gives no result leaves the project as it was: both summary
// elements and the slot's force records keep what they held before it.
TEST_F(Shakedown, NoReserveAboveTheElasticLimitFailsAndLeavesTheSlotAsItWas) {
  MakePortal();
  HandLimits limits;
  for (int s = 0; s < 3; ++s) {
    limits.max[s] = 100000;
    limits.min[s] = -100000;
  }
  const int slot = UltimateShakedownSlot();
  ShakedownSummaryRecord& s = ShakedownSummary;
  for (int e = 0; e < 2; ++e)
    s.meanRatio[e] = s.maxRatio[e] = s.elasticLimit[e] = s.collapseEstimate[e] = s.shakedownFactor[e] = 7.0;
  for (BeamResultRecord& r : BeamResults[slot]) r.moment[3] = 123;
  for (ColumnResultRecord& r : ColumnResults[slot]) r.moment[0] = 123;
  ShakedownOutcome outcome;
  s.status = 5;
  EXPECT_FALSE(RunShakedown(slot, &limits, &outcome));
  EXPECT_NE(outcome.message.find("0,001"), std::string::npos) << outcome.message;
  for (int e = 0; e < 2; ++e) {
    EXPECT_EQ(s.elasticLimit[e], 7.0) << e;
    EXPECT_EQ(s.shakedownFactor[e], 7.0) << e;
    EXPECT_EQ(s.meanRatio[e], 7.0) << e;
    EXPECT_EQ(s.maxRatio[e], 7.0) << e;
    EXPECT_EQ(s.collapseEstimate[e], 7.0) << e;
  }
  EXPECT_EQ(s.status, 5);
  ASSERT_FALSE(BeamResults[slot].empty());
  ASSERT_FALSE(ColumnResults[slot].empty());
  for (const BeamResultRecord& r : BeamResults[slot]) EXPECT_EQ(r.moment[3], 123);
  for (const ColumnResultRecord& r : ColumnResults[slot]) EXPECT_EQ(r.moment[0], 123);
  ClearShakedownSummary();
}

// A limits step that meets an under-sized zone fails the run the same way,
// and the panel's run names the reason in a message box and in the list of
// the shakedown phase; no limits at all (every ratio 0) is refused with its
// own message instead of a division by zero.
TEST_F(Shakedown, FailedLimitsAndMissingLimitsAreReported) {
  MakePortal();
  HandLimits limits;
  limits.fail = true;
  const int slot = LifeSafetyShakedownSlot();
  MessageList.Clear(PhaseShakedown);
  ShakedownOutcome outcome;
  EXPECT_FALSE(RunShakedownSlot(slot, &limits, &outcome));
  EXPECT_EQ(limits.calls, 1);
  EXPECT_EQ(ShakedownSummary.shakedownFactor[1], 0.0);
  ASSERT_EQ(ui_.messageBoxes.size(), 1u);
  EXPECT_NE(ui_.messageBoxes[0].text.find("s.l. SV: Trave 1 livello 1"), std::string::npos) << ui_.messageBoxes[0].text;
  ASSERT_EQ(MessageList.count[PhaseShakedown], 1);
  EXPECT_NE(std::string(MessageList.items[PhaseShakedown][0].text).find("sottodimensionata"), std::string::npos);

  class NoLimits : public ShakedownLimits {
   public:
    bool LoadShakedownLimits(cShake&, int, std::string&) override { return true; }
  } none;
  EXPECT_FALSE(RunShakedown(UltimateShakedownSlot(), &none, &outcome));
  EXPECT_NE(outcome.message.find("Nessun elemento"), std::string::npos) << outcome.message;
  EXPECT_TRUE(std::isfinite(ShakedownSummary.elasticLimit[0]));
  EXPECT_EQ(ShakedownSummary.elasticLimit[0], 0.0);
}

// Resisting moments of 2 x 10^9 kg cm against an envelope of 2 kg cm (the
// scaled fixed-end span: upper bound 4/3 of the elastic limit) put the
// elastic limit at 2 x 10^9 / 2 = 10^9, beyond the 10^6 the summary keeps:
// the slot fails by name (once, in the message box and the shakedown
// messages), and its results, foundation ones included, and both summary
// elements are left as they were before the run, which gave none.
TEST_F(Shakedown, AFactorBeyondWhatTheSummaryKeepsFailsTheSlot) {
  MakePortal();
  HandLimits limits;
  const int32_t m[3] = {-2, 1, -2};
  for (int s = 0; s < 3; ++s) {
    limits.max[s] = limits.min[s] = m[s];
    limits.pos[s] = limits.neg[s] = 2000000000;
  }
  const int slot = UltimateShakedownSlot();
  ShakedownSummaryRecord& s = ShakedownSummary;
  s.elasticLimit[1] = 1.25;
  s.shakedownFactor[1] = 1.5;
  for (BeamResultRecord& r : BeamResults[slot]) r.moment[3] = 123;
  for (ColumnResultRecord& r : ColumnResults[slot]) r.moment[0] = 123;
  for (FootingPressureResult& r : ColumnLineResults[slot]) r.value[0] = 123;
  MessageList.Clear(PhaseShakedown);
  ShakedownOutcome outcome;
  EXPECT_FALSE(RunShakedownSlot(slot, &limits, &outcome));
  EXPECT_TRUE(outcome.beyondFields);
  const std::string text = "s.l. UL: Fattori o rapporti di ridistribuzione oltre i limiti dei risultati";
  EXPECT_EQ(outcome.message.rfind(text, 0), 0u) << outcome.message;
  ASSERT_EQ(ui_.messageBoxes.size(), 1u);
  EXPECT_EQ(ui_.messageBoxes[0].text, outcome.message);
  ASSERT_EQ(MessageList.count[PhaseShakedown], 1);
  EXPECT_EQ(s.elasticLimit[0], 0.0);
  EXPECT_EQ(s.shakedownFactor[0], 0.0);
  EXPECT_EQ(s.elasticLimit[1], 1.25);
  EXPECT_EQ(s.shakedownFactor[1], 1.5);
  EXPECT_EQ(ShakedownSlotFaults(slot, 0), 0);
  ASSERT_FALSE(ColumnLineResults[slot].empty());
  for (const BeamResultRecord& r : BeamResults[slot]) EXPECT_EQ(r.moment[3], 123);
  for (const ColumnResultRecord& r : ColumnResults[slot]) EXPECT_EQ(r.moment[0], 123);
  for (const FootingPressureResult& r : ColumnLineResults[slot]) EXPECT_EQ(r.value[0], 123.0f);
  ClearShakedownSummary();
}

// Moments of a few kg cm (a scaled copy of the fixed-end span: elastic
// limit 2 / 2 = 1, mechanism (1 + 2) / (2 + 2) = 0.75, upper bound 1.3333)
// are searched like any others: the factor reaches the bound from below,
// within the search's final interval (1e-4 of the factor), and never passes
// it, in a few halvings.
TEST_F(Shakedown, AllElasticApproachesTheUpperBound) {
  MakePortal();
  HandLimits limits;
  const int32_t m[3] = {-2, 1, -2};
  for (int s = 0; s < 3; ++s) {
    limits.max[s] = limits.min[s] = m[s];
    limits.pos[s] = limits.neg[s] = 2;
  }
  ShakedownOutcome outcome;
  ASSERT_TRUE(RunShakedown(UltimateShakedownSlot(), &limits, &outcome)) << outcome.message;
  const double ratio = (1 - (-2 + -2) / 2.0) / ((2 + 2) / 2.0 + 2);  // 0.75
  const double upper = 1 / ratio;
  EXPECT_NEAR(upper, 4.0 / 3.0, 1e-12);
  EXPECT_NEAR(ShakedownSummary.elasticLimit[0], 1.0, 1e-12);
  EXPECT_LE(ShakedownSummary.shakedownFactor[0], upper);
  EXPECT_GT(ShakedownSummary.shakedownFactor[0], upper * (1 - 2e-4));
  EXPECT_EQ(ShakedownSummary.status, 0);
  EXPECT_LT(outcome.cycles, 1000);
}

// A beam element of no length gets no shear in the results.
TEST_F(Shakedown, ZeroLengthBeamGetsNoShear) {
  MakePortal();
  cShake shake(Telaio3d);
  ASSERT_TRUE(shake.PrepareAnalysis());
  const int beam = Beams()[0];
  shake.beams[static_cast<size_t>(beam)].committed[ShakeComponent(3)] = 5000;
  const int slot = UltimateShakedownSlot();
  const double L = Telaio3d->beams[beam].L;
  shake.StoreResults(slot);
  // The shear is dM/dx: the end moment -(F2 + F3) / 2 less the start
  // moment -(F2 - F3) / 2 over L, -F3 / L.
  EXPECT_EQ(BeamResults[slot][static_cast<size_t>(beam)].shear[0], static_cast<int32_t>(std::trunc(-5000 / L)));
  Telaio3d->beams[beam].L = 0;
  shake.StoreResults(slot);
  Telaio3d->beams[beam].L = L;
  EXPECT_EQ(BeamResults[slot][static_cast<size_t>(beam)].shear[0], 0);
}

}  // namespace

namespace {

// Results read with the project come without their matrix: the shakedown
// assembles and factorises it once, leaves the results as they were read,
// finds the factor of the analysed frame, and the summary it writes is
// saved and read back with the results.
TEST_F(Shakedown, AFrameReadFromTheFileIsFactorisedOnceAndTheSummaryKept) {
  MakePortal();
  HandLimits limits;
  const int slot = UltimateShakedownSlot();
  ASSERT_TRUE(RunShakedown(slot, &limits));
  const double fresh = ShakedownSummary.shakedownFactor[0];
  const std::string path =
      (std::filesystem::temp_directory_path() / ("pelsar-shakedown-" + std::to_string(::getpid()) + ".pel")).string();
  ProjectStateFlags.flag[FlagShakedownUL] = 1;
  ASSERT_TRUE(SaveProject(ProjectFileBinary, path));
  CreateBuilding();
  ASSERT_TRUE(Building->Open(ProjectFileBinary, path));
  std::remove(path.c_str());
  ASSERT_NE(Telaio3d, nullptr);
  ASSERT_TRUE(Telaio3d->restoredResults);
  EXPECT_EQ(ProjectStateFlags.flag[FlagShakedownUL], 1);
  EXPECT_NEAR(ShakedownSummary.shakedownFactor[0], fresh, 1e-12);
  EXPECT_NEAR(ShakedownSummary.elasticLimit[0], 1.0, 1e-12);
  const int32_t moment = BeamResults[0][0].moment[3];
  ShakedownOutcome outcome;
  ASSERT_TRUE(RunShakedown(slot, &limits, &outcome)) << outcome.message;
  EXPECT_EQ(Telaio3d->stage, StageFactorized);
  EXPECT_FALSE(Telaio3d->restoredResults);
  EXPECT_EQ(BeamResults[0][0].moment[3], moment);
  EXPECT_NEAR(ShakedownSummary.shakedownFactor[0], fresh, 1e-9);
}

}  // namespace

namespace {

// The palazzina of the pushover regressions whose life-safety slot shakes
// down to residual forces that give the footing of column line 5 an action
// beyond what the slot keeps: the run of the slot as the panel makes it
// fails after the foundation analysis, and every table of the slot,
// foundation ones included, and the summary are left as they were before
// it (here marked values, which the run would overwrite).
TEST_F(Shakedown, AFoundationResultBeyondTheSlotLeavesTheSlotAsItWas) {
  const std::string file = (std::filesystem::path(TestSourceDir()) / "tests" / "fuzz" / "pushover_regressions" /
                            "shakedown-footing-actions-past-their-field-under-column-moments-at-the-limit.pel")
                               .string();
  ASSERT_TRUE(Building->Open(ProjectFileBinary, file));
  ASSERT_EQ(ProjectStateFlags.flag[FlagShakedownSV], 0);
  const int slot = LifeSafetyShakedownSlot();
  for (BeamResultRecord& r : BeamResults[slot]) r.moment[0] = 321;
  for (ColumnResultRecord& r : ColumnResults[slot]) r.moment[4] = 321;
  for (FootingPressureResult& r : ColumnLineResults[slot]) r.value[0] = 321;
  for (FoundationBeamResult& r : FoundationBeamResults[slot]) r.edgeMoment[0] = 321;
  ShakedownSummary.shakedownFactor[1] = 2.5;
  ShakedownSummary.elasticLimit[1] = 2.0;
  ShakedownOutcome outcome;
  MessageList.Clear(PhaseShakedown);
  EXPECT_FALSE(RunShakedownSlot(slot, nullptr, &outcome));
  EXPECT_TRUE(outcome.beyondFields);
  EXPECT_NE(outcome.message.find("Montante 5: azioni sul plinto oltre i limiti"), std::string::npos)
      << outcome.message;
  ASSERT_FALSE(ColumnLineResults[slot].empty());
  for (const BeamResultRecord& r : BeamResults[slot]) EXPECT_EQ(r.moment[0], 321);
  for (const ColumnResultRecord& r : ColumnResults[slot]) EXPECT_EQ(r.moment[4], 321);
  for (const FootingPressureResult& r : ColumnLineResults[slot]) EXPECT_EQ(r.value[0], 321.0f);
  for (const FoundationBeamResult& r : FoundationBeamResults[slot]) EXPECT_EQ(r.edgeMoment[0], 321);
  EXPECT_EQ(ShakedownSummary.shakedownFactor[1], 2.5);
  EXPECT_EQ(ShakedownSummary.elasticLimit[1], 2.0);
  ClearShakedownSummary();
}

}  // namespace

namespace {

// The bytes of every table of a load slot.
template <class T>
void AddBytes(std::vector<uint8_t>& out, const std::vector<T>& table) {
  const uint8_t* p = reinterpret_cast<const uint8_t*>(table.data());
  out.insert(out.end(), p, p + table.size() * sizeof(T));
}
std::vector<uint8_t> SlotBytes(int slot) {
  std::vector<uint8_t> b;
  AddBytes(b, BeamResults[slot]);
  AddBytes(b, ColumnResults[slot]);
  AddBytes(b, FoundationBeamResults[slot]);
  AddBytes(b, SlabElementResults[slot]);
  AddBytes(b, ColumnLineResults[slot]);
  return b;
}

// The portal, on no seismic site, shaken down in both slots and saved; read
// again, its frame has no factor, and the pushover analyses it again from
// its stiffness before its runs. That analysis gives every slot what the
// file held: the static ones the same results, and the shakedown slots the
// residual forces the shakedowns wrote, which their flags still announce.
TEST_F(Shakedown, TheAnalysisThePushoverRunsAgainKeepsTheResidualForces) {
  MakePortal();
  HandLimits limits;
  const int slots[2] = {UltimateShakedownSlot(), LifeSafetyShakedownSlot()};
  for (int slot : slots) ASSERT_TRUE(RunShakedown(slot, &limits));
  ProjectStateFlags.flag[FlagShakedownUL] = ProjectStateFlags.flag[FlagShakedownSV] = 1;
  const std::string path =
      (std::filesystem::temp_directory_path() / ("pelsar-shakedown-kept-" + std::to_string(::getpid()) + ".pel"))
          .string();
  ASSERT_TRUE(SaveProject(ProjectFileBinary, path));
  CreateBuilding();
  ASSERT_TRUE(Building->Open(ProjectFileBinary, path));
  std::remove(path.c_str());
  ASSERT_EQ(ProjectParameters.seismicZone, 0);
  ASSERT_TRUE(Telaio3d && Telaio3d->restoredResults);
  std::vector<std::vector<uint8_t>> held;
  for (int s = 0; s < kResultSlots; ++s) held.push_back(SlotBytes(s));
  for (int slot : slots) {
    int64_t sum = 0;
    for (const BeamResultRecord& r : BeamResults[slot]) sum += std::abs(r.moment[0]);
    ASSERT_GT(sum, 0) << slot;
  }
  cRiks riks(Telaio3d);
  std::string error;
  ASSERT_TRUE(riks.PrepareAnalysis(&error)) << error;
  EXPECT_FALSE(Telaio3d->restoredResults);
  for (int s = 0; s < kResultSlots; ++s) EXPECT_TRUE(SlotBytes(s) == held[static_cast<size_t>(s)]) << "slot " << s;
  EXPECT_EQ(ProjectStateFlags.flag[FlagShakedownUL], 1);
  EXPECT_EQ(ProjectStateFlags.flag[FlagShakedownSV], 1);
  ClearShakedownSummary();
}

}  // namespace
