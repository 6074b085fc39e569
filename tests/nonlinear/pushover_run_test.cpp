// The pushover of small frames made in code, their hinges filled by hand
// through the replaceable capacity step, against closed forms.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "analysis/frame/elastic_analysis.h"
#include "analysis/frame/telaio3d.h"
#include "model/records/concrete.h"
#include "model/records/dimensions.h"
#include "model/records/project.h"
#include "model/records/results.h"
#include "model/records/section_type.h"
#include "nonlinear/pushover/pushover_records.h"
#include "nonlinear/pushover/pushover_run.h"
#include "nonlinear/pushover/riks.h"
#include "tests/support/analysis_fixture.h"
#include "tests/support/grid_building.h"
#include "tests/support/pushover_portal.h"
#include "model/messages.h"
#include "platform/strings.h"
#include "tests/support/recording_ui.h"

namespace {

constexpr double kEc = kPortalEc;
constexpr double kTopWeight = kPortalNodeWeight;  // kg on each node above the base

// Columns 12 tm about both axes and both signs, beams 8 tm at their three
// sections, yield rotations 0.005, ultimate plastic rotations 0.02; shear and
// joint terms left out (1e20, joints exempt).
class HandHinges : public PushoverCapacities {
 public:
  double column = 12e5, beam = 8e5;  // kg cm
  double beamGravity = 0;            // gravity moment at the beams' three sections
  double midGravity = 0;             // added at mid-span
  int calls = 0;
  bool ComputeHingeCapacities(cRiks& riks, std::string&) override {
    ++calls;
    for (ColumnHingeRecord& h : riks.columnHinges)
      for (int k = 0; k < 4; ++k) {
        h.posCapacity[k] = h.negCapacity[k] = column;
        h.posYield[k] = h.negYield[k] = 0.005;
        h.posUltimate[k] = h.negUltimate[k] = 0.02;
      }
    for (BeamHingeRecord& h : riks.beamHinges)
      for (int s = 0; s < 3; ++s) {
        h.posCapacity[s] = h.negCapacity[s] = beam;
        h.posYield[s] = h.negYield[s] = 0.005;
        h.posUltimate[s] = h.negUltimate[s] = 0.02;
        h.gravityMoment[s] = beamGravity + (s == 1 ? midGravity : 0.0);
      }
    return true;
  }
};

class Pushover : public AnalysisTest {
 protected:
  void TearDown() override {
    FreePushoverResults();
    AnalysisTest::TearDown();
  }
  // The one-bay portal (pushover_portal.h), both distributions.
  void MakePortal(int storeys = 1, int baysX = 1, int baysY = 0) {
    ASSERT_TRUE(MakePushoverPortal(storeys, baysX, baysY, 2));
  }
  RecordingUserInterface ui_;
};

const PushoverRecordImage& Record(int i) { return PushoverResults()[static_cast<size_t>(i)].image; }

// Closed forms of the portal (h 300 cm, L 500 cm, W = 20,000 kg):
//   Ic = 30^4 / 12 = 67,500 cm4, Ib = 30 x 50^3 / 12 = 312,500 cm4,
//   k = (Ib / L) / (Ic / h) = 625 / 225 = 2.778
//   K = 24 E Ic / h^3 x (6k + 1) / (6k + 4) = 14,618 kg/cm; K / W = 0.7309 g/cm
//   0 and 180 degrees: M_top = (H h / 2) 3k / (6k + 1) reaches the beam's 8 tm
//   first: H = 8e5 / (150 x 3k / (6k + 1)), first yield H / W = 0.5653;
//   mechanism with the column feet and the beam ends: H h = 2 x 12 + 2 x 8 tm,
//   peak (2 x 12 + 2 x 8) / (3 x 20) = 0.6667
//   90 and 270 degrees (no beam in that plane): cantilevers, first yield and
//   peak 2 x 12 / (3 x 20) = 0.4000
TEST_F(Pushover, PortalFrameAgainstClosedForms) {
  MakePortal();
  HandHinges hinges;
  PushoverOutcome outcome;
  ASSERT_TRUE(RunPushover(&hinges, &outcome, 1)) << outcome.message;
  EXPECT_EQ(hinges.calls, 1);
  ASSERT_EQ(PushoverResults().size(), 8u);

  const double Ic = 67500, Ib = 312500, h = 300, L = 500, W = 2 * kTopWeight;
  const double k = (Ib / L) / (Ic / h);
  const double K = 24 * kEc * Ic / (h * h * h) * (6 * k + 1) / (6 * k + 4);
  EXPECT_NEAR(K, 14618, 1);
  const double stiffness = K / W;
  const double firstYield = 8e5 / (h / 2 * 3 * k / (6 * k + 1)) / W;
  EXPECT_NEAR(firstYield, 0.5653, 1e-4);
  const double peak = (2 * 12 + 2 * 8) / (3.0 * 20);
  const double cantilever = 2 * 12 / (3.0 * 20);
  // Across the frame the columns stand as cantilevers: 2 x 3 E Ic / h^3.
  const double across = 2 * 3 * kEc * Ic / (h * h * h) / W;
  EXPECT_NEAR(across, 0.21375, 1e-5);

  const int directions[8] = {0, 0, 90, 90, 180, 180, 270, 270};
  for (int i = 0; i < 8; ++i) {
    const PushoverRecordImage& r = Record(i);
    SCOPED_TRACE(i);
    EXPECT_EQ(r.runNumber, i + 1);
    EXPECT_EQ(r.direction, directions[i]);
    EXPECT_EQ(r.distribution, i % 2 == 0 ? 0 : 2);
    EXPECT_NEAR(r.totalWeight, W, 1e-6);
    const bool inPlane = directions[i] % 180 == 0;
    EXPECT_NEAR(r.initialStiffness, inPlane ? stiffness : across, 0.02 * r.initialStiffness);
    EXPECT_NEAR(r.firstYieldFactor, inPlane ? firstYield : cantilever, (inPlane ? 0.02 : 0.01) * r.firstYieldFactor);
    EXPECT_NEAR(r.peakFactor, inPlane ? peak : cantilever, 0.01 * r.peakFactor);
    EXPECT_GT(r.pointCount, 10);
    // A run ended by the collapse test ends at 1 / 1.16 of its peak.
    if (r.endState == EndCollapseTest) {
      EXPECT_NEAR(r.points[r.pointCount - 1][PointLoadFactor], 0.8620689655172414 * r.peakFactor, 1e-5);
    }
    EXPECT_NE(r.endState, EndLoadFactorLimit);
    for (int p = 0; p < r.pointCount; ++p)
      for (int v = 0; v < kPushoverPointValues; ++v) EXPECT_TRUE(std::isfinite(r.points[p][v]));
  }
  // Both distributions give the same factors on one storey.
  for (int i = 0; i < 8; i += 2) {
    EXPECT_NEAR(Record(i).firstYieldFactor, Record(i + 1).firstYieldFactor, 1e-9);
    EXPECT_NEAR(Record(i).peakFactor, Record(i + 1).peakFactor, 1e-6);
  }
  EXPECT_GT(outcome.solves, 0);
}

// Three storeys of 3 m with equal masses: the resultant of the constant
// pattern at (3^2 + 6^2 + 9^2) / (3 + 6 + 9) x 100 = 700 cm, of the linear one
// at (3^3 + 6^3 + 9^3) / (3^2 + 6^2 + 9^2) x 100 = 771.4 cm (truncated 771),
// the linear shape factor (sum m z)^2 / (M sum m z^2) = 18^2 / (3 x 126) = 6/7.
TEST_F(Pushover, PatternResultantHeightAndShapeFactor) {
  MakePortal(3);
  cRiks riks(Telaio3d);
  ASSERT_TRUE(riks.PrepareAnalysis());
  PushoverRecordImage constant{}, linear{};
  riks.SetPattern(0, 4, constant, 0);
  linear.distribution = 2;
  riks.SetPattern(0, 4, linear, 0);
  EXPECT_EQ(constant.resultantHeight, 700);
  EXPECT_DOUBLE_EQ(constant.shapeFactor, 1.0);
  EXPECT_NEAR(constant.totalWeight, 6 * kTopWeight, 1e-6);
  EXPECT_EQ(linear.resultantHeight, 771);
  EXPECT_NEAR(linear.shapeFactor, 6.0 / 7.0, 1e-6);
  // Directions j x 360 / n in whole degrees.
  const int expected[16] = {0, 22, 45, 67, 90, 112, 135, 157, 180, 202, 225, 247, 270, 292, 315, 337};
  for (int j = 0; j < 16; ++j) {
    riks.SetPattern(j, 16, constant, 0);
    EXPECT_EQ(constant.direction, expected[j]);
  }
  riks.SetPattern(2, 3, constant, 0);
  EXPECT_EQ(constant.direction, 240);
}

// 16 directions, both distributions and the eccentricity on: 96 records, the
// most the engagement blocks hold, in run order; on every core they are the
// bytes of the one-thread run, engagement blocks included.
TEST_F(Pushover, NinetySixRunsSideBySideAreTheOneThreadRuns) {
  MakePortal();
  ProjectParameters.pushoverDirections = 16;
  ProjectParameters.pushoverEccentricity = 5;
  ProjectParameters.pushoverEccentricityOn = 1;
  HandHinges hinges;
  PushoverOutcome outcome;
  ASSERT_TRUE(RunPushover(&hinges, &outcome, 1)) << outcome.message;
  ASSERT_EQ(PushoverResults().size(), 96u);
  const std::vector<cNolinRiks> one = PushoverResults();
  const std::vector<CheckResultRecord> columns = ColumnCheckResults, beams = BeamCheckResults;
  for (int i = 0; i < 96; ++i) {
    const PushoverRecordImage& r = Record(i);
    EXPECT_EQ(r.runNumber, i + 1);
    EXPECT_EQ(r.eccentricity, i < 32 ? 0 : i < 64 ? 5 : -5) << i;
    EXPECT_EQ(r.distribution, i % 2 == 0 ? 0 : 2) << i;
    EXPECT_EQ(r.direction, (i % 32) / 2 * 360 / 16) << i;
  }
  // Every run engaged the columns at SLC, the last run's block included.
  EXPECT_GT(ColumnCheckResults[ColumnCheckResults.size() - 1].pushoverSlcPct[95] +
                ColumnCheckResults[0].pushoverSlcPct[95], 0);

  ASSERT_TRUE(RunPushover(&hinges, &outcome, 8)) << outcome.message;
  ASSERT_EQ(PushoverResults().size(), 96u);
  for (size_t i = 0; i < 96; ++i) {
    const cNolinRiks& r = PushoverResults()[i];
    EXPECT_EQ(std::memcmp(&r.image, &one[i].image, sizeof r.image), 0) << i;
    EXPECT_EQ(r.slo, one[i].slo) << i;
    EXPECT_EQ(r.slv, one[i].slv) << i;
  }
  for (size_t i = 0; i < columns.size(); ++i)
    EXPECT_EQ(std::memcmp(&columns[i], &ColumnCheckResults[i], sizeof columns[i]), 0) << i;
  for (size_t i = 0; i < beams.size(); ++i)
    EXPECT_EQ(std::memcmp(&beams[i], &BeamCheckResults[i], sizeof beams[i]), 0) << i;
}

// A frame of 3 x 3 bays on 4 storeys (384 equations): the 8 runs side by
// side on three workers, each worker taking the next run when its own is
// done, leave the bytes of the runs one after the other; each run reports
// its own solves, the same on one thread and on three, which with the
// pre-check's make the pushover's.
TEST_F(Pushover, RunsOnThreeWorkersAreTheOneThreadRuns) {
  MakePortal(4, 3, 3);
  ASSERT_GT(Telaio3d->equationCount, 300);
  HandHinges hinges;
  PushoverOutcome one, shared;
  ASSERT_TRUE(RunPushover(&hinges, &one, 1)) << one.message;
  ASSERT_EQ(PushoverResults().size(), 8u);
  const std::vector<cNolinRiks> first = PushoverResults();
  const std::vector<CheckResultRecord> columns = ColumnCheckResults, beams = BeamCheckResults;
  ASSERT_TRUE(RunPushover(&hinges, &shared, 3)) << shared.message;
  EXPECT_EQ(shared.solves, one.solves);
  ASSERT_EQ(PushoverResults().size(), 8u);
  for (size_t i = 0; i < 8; ++i) {
    const cNolinRiks& r = PushoverResults()[i];
    EXPECT_GT(r.image.pointCount, 6) << i;
    EXPECT_EQ(std::memcmp(&r.image, &first[i].image, sizeof r.image), 0) << i;
    EXPECT_EQ(r.slo, first[i].slo) << i;
    EXPECT_EQ(r.sld, first[i].sld) << i;
    EXPECT_EQ(r.slv, first[i].slv) << i;
  }
  for (size_t i = 0; i < columns.size(); ++i)
    EXPECT_EQ(std::memcmp(&columns[i], &ColumnCheckResults[i], sizeof columns[i]), 0) << i;
  for (size_t i = 0; i < beams.size(); ++i)
    EXPECT_EQ(std::memcmp(&beams[i], &BeamCheckResults[i], sizeof beams[i]), 0) << i;

  // No gravity overload: the pre-check solves nothing, every solve is a run's.
  EXPECT_EQ(one.staticCheck, 0);
  ASSERT_EQ(one.runs.size(), 8u);
  ASSERT_EQ(shared.runs.size(), 8u);
  int64_t sum = 0;
  for (size_t i = 0; i < 8; ++i) {
    // A run solves at least the reference displacement and, per curve point
    // past the elastic ones, one pass of its step.
    EXPECT_GE(one.runs[i].solves, 1 + first[i].image.pointCount - kPushoverElasticPoints) << i;
    EXPECT_EQ(shared.runs[i].solves, one.runs[i].solves) << i;
    for (const PushoverRunFigures* f : {&one.runs[i], &shared.runs[i]}) {
      EXPECT_GT(f->seconds, 0.0) << i;
      EXPECT_GE(f->seconds, f->solveSeconds) << i;
      EXPECT_GE(f->processorSeconds, 0.0) << i;
    }
    sum += one.runs[i].solves;
  }
  EXPECT_EQ(sum, one.solves);
}

// The hand hinges with columns that do not bend about their first axis
// (capacities of 1e20).
struct NoSecondAxis : HandHinges {
  bool ComputeHingeCapacities(cRiks& riks, std::string& error) override {
    HandHinges::ComputeHingeCapacities(riks, error);
    for (ColumnHingeRecord& h : riks.columnHinges)
      for (int k = 0; k < 2; ++k) h.posCapacity[k] = h.negCapacity[k] = 1e20;
    return true;
  }
};

// Columns without bending capacities about their first axis (1e20): the
// third run (90 degrees, only the columns bend) pushes to the load factor's
// limit of 999, failure 4, after the first two pushed to collapse. Side by
// side on four workers every run is made, but the pushover ends as the runs
// one after the other do: the failure, its message and the records (those
// after the failed run zero) are the one thread's.
TEST_F(Pushover, AFailedRunSideBySideEndsThePushoverAsOneAfterTheOther) {
  MakePortal();
  NoSecondAxis hinges;
  PushoverOutcome one, side;
  EXPECT_FALSE(RunPushover(&hinges, &one, 1));
  EXPECT_EQ(one.failure, PushoverNoPattern);
  const std::vector<cNolinRiks> first = PushoverResults();
  ASSERT_EQ(first.size(), 8u);
  EXPECT_EQ(one.message, "Il moltiplicatore dei carichi ha raggiunto il limite 999 (analisi 3).");
  for (size_t k = 0; k < first.size(); ++k) EXPECT_EQ(first[k].image.runNumber, k < 3 ? k + 1 : 0) << k;
  EXPECT_EQ(first[0].image.endState, EndCollapseTest);
  EXPECT_EQ(first[2].image.endState, EndLoadFactorLimit);

  EXPECT_FALSE(RunPushover(&hinges, &side, 4));
  EXPECT_EQ(side.failure, one.failure);
  EXPECT_EQ(side.message, one.message);
  ASSERT_EQ(PushoverResults().size(), 8u);
  for (size_t i = 0; i < 8; ++i) {
    const cNolinRiks& r = PushoverResults()[i];
    EXPECT_EQ(std::memcmp(&r.image, &first[i].image, sizeof r.image), 0) << i;
    EXPECT_EQ(r.slv, first[i].slv) << i;
  }
}

// A pushover that fails leaves the members' check records as it found them:
// here marked engagement blocks (an earlier pushover's, whose settings then
// changed), whatever the runs made before the failure wrote (the first two
// runs to collapse above) and whatever a failure before any run cleared
// (the static check of a severe gravity overload, below).
TEST_F(Pushover, AFailedPushoverLeavesTheCheckRecordsAsItFoundThem) {
  MakePortal();
  NoSecondAxis runThreeFails;
  HandHinges overloaded;
  overloaded.beamGravity = 3 * overloaded.beam;
  struct Case {
    const char* name;
    PushoverCapacities* hinges;
    int failure;
  };
  const Case cases[2] = {{"the third run fails", &runThreeFails, PushoverNoPattern},
                         {"no equilibrium under the static loads", &overloaded, PushoverStaticFailure}};
  const auto marked = [](int16_t& v, size_t element, int k) { v = static_cast<int16_t>(7 + element + k); };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (std::vector<CheckResultRecord>* table : {&ColumnCheckResults, &BeamCheckResults}) {
      ASSERT_FALSE(table->empty());
      for (size_t e = 0; e < table->size(); ++e)
        for (int k = 0; k < kPushoverRuns; ++k)
          for (int16_t* block : {(*table)[e].pushoverSloPct, (*table)[e].pushoverSldPct, (*table)[e].pushoverSlvPct,
                                 (*table)[e].pushoverSlcPct})
            marked(block[k], e, k);
    }
    const std::vector<CheckResultRecord> columns = ColumnCheckResults, beams = BeamCheckResults;
    PushoverOutcome outcome;
    EXPECT_FALSE(RunPushover(c.hinges, &outcome, 1));
    EXPECT_EQ(outcome.failure, c.failure) << outcome.message;
    EXPECT_TRUE(std::memcmp(ColumnCheckResults.data(), columns.data(), columns.size() * sizeof columns[0]) == 0);
    EXPECT_TRUE(std::memcmp(BeamCheckResults.data(), beams.data(), beams.size() * sizeof beams[0]) == 0);
  }
  // The same runs to collapse in a pushover that succeeds do write there.
  HandHinges sound;
  PushoverOutcome outcome;
  ASSERT_TRUE(RunPushover(&sound, &outcome, 1)) << outcome.message;
  int16_t written = 0;
  for (const CheckResultRecord& r : BeamCheckResults) written = std::max(written, r.pushoverSlvPct[0]);
  EXPECT_GT(written, 0);
}

// A project holding 20 directions would make 120 runs, past the 96 values of
// the engagement blocks: refused before anything is allocated.
TEST_F(Pushover, DirectionCountOutsideTwoToSixteenIsRefused) {
  MakePortal();
  HandHinges hinges;
  PushoverOutcome outcome;
  for (int n : {20, 1, 0}) {
    ProjectParameters.pushoverDirections = static_cast<int16_t>(n);
    EXPECT_FALSE(RunPushover(&hinges, &outcome, 1));
    EXPECT_EQ(outcome.failure, PushoverRefused);
    EXPECT_FALSE(outcome.message.empty());
    EXPECT_FALSE(PushoverResultsAllocated());
  }
  EXPECT_EQ(hinges.calls, 0);
}

// Without masses the pattern has no force: the run would divide by a zero
// energy. It ends as failure 4, with a message, and nothing infinite.
TEST_F(Pushover, APatternWithoutForcesIsFailureFour) {
  MakePortal();
  for (int32_t n = 0; n < Telaio3d->nodeCount; ++n) Telaio3d->nodes[n].weight = 0;
  HandHinges hinges;
  PushoverOutcome outcome;
  EXPECT_FALSE(RunPushover(&hinges, &outcome, 1));
  EXPECT_EQ(outcome.failure, PushoverNoPattern);
  EXPECT_FALSE(outcome.message.empty());
  for (const cNolinRiks& r : PushoverResults()) {
    EXPECT_TRUE(std::isfinite(r.image.initialStiffness));
    EXPECT_TRUE(std::isfinite(r.image.firstYieldFactor));
  }
}

// A capacity of 0 (a face without bars) is floored: the runs end with finite
// points.
TEST_F(Pushover, ZeroCapacitiesLeaveNoInfinityInTheRuns) {
  MakePortal();
  HandHinges hinges;
  hinges.beam = 0;
  PushoverOutcome outcome;
  EXPECT_TRUE(RunPushover(&hinges, &outcome, 1)) << outcome.message;
  ASSERT_EQ(PushoverResults().size(), 8u);
  for (const cNolinRiks& r : PushoverResults()) {
    EXPECT_GT(r.image.pointCount, kPushoverElasticPoints);
    EXPECT_GT(r.image.peakFactor, 0.0);
    for (double v : {r.image.initialStiffness, r.image.firstYieldFactor, r.image.peakFactor})
      EXPECT_TRUE(std::isfinite(v));
    for (int p = 0; p < r.image.pointCount; ++p)
      for (int v = 0; v < kPushoverPointValues; ++v) EXPECT_TRUE(std::isfinite(r.image.points[p][v]));
  }
}

// Gravity moments three times the capacities: no equilibrium under the
// static loads; text 9029 names the beam and no run is made, the records
// stay allocated and zero.
TEST_F(Pushover, SevereGravityOverloadMakesNoRun) {
  MakePortal();
  HandHinges hinges;
  hinges.beamGravity = 3 * hinges.beam;
  PushoverOutcome outcome;
  EXPECT_FALSE(RunPushover(&hinges, &outcome, 1));
  EXPECT_EQ(outcome.staticCheck, 2);
  EXPECT_EQ(outcome.failure, PushoverStaticFailure);
  ASSERT_EQ(ui_.messageBoxes.size(), 1u);
  EXPECT_EQ(ui_.messageBoxes[0].text, LoadResString(9029) + " Trv.1 liv.1");
  EXPECT_EQ(ui_.messageBoxes[0].caption, "Analisi pushover");
  ASSERT_EQ(PushoverResults().size(), 8u);
  for (const cNolinRiks& r : PushoverResults()) EXPECT_EQ(r.image.pointCount, 0);
}

// A mid-span gravity moment a little past the capacity redistributes: text
// 9031, and the runs start from zero (six zero points, no first yield).
TEST_F(Pushover, MildGravityOverloadStartsTheRunsFromZero) {
  MakePortal();
  HandHinges hinges;
  hinges.midGravity = 1.2 * hinges.beam;
  PushoverOutcome outcome;
  EXPECT_TRUE(RunPushover(&hinges, &outcome, 1)) << outcome.message;
  EXPECT_EQ(outcome.staticCheck, 1);
  ASSERT_EQ(ui_.messageBoxes.size(), 1u);
  EXPECT_EQ(ui_.messageBoxes[0].text, LoadResString(9031) + " Trv.1 liv.1");
  const PushoverRecordImage& r = Record(0);
  EXPECT_EQ(r.firstYieldFactor, 0.0);
  for (int p = 0; p < kPushoverElasticPoints; ++p) EXPECT_EQ(r.points[p][PointLoadFactor], 0.0f);
  EXPECT_GT(r.peakFactor, 0.0);
}

// A joint without area (a column whose joints are checked) is left out of
// the joint terms with a warning of the pushover, and the runs go on.
TEST_F(Pushover, AJointWithoutAreaIsLeftOutWithAWarning) {
  MakePortal();
  class JointHinges : public HandHinges {
   public:
    bool ComputeHingeCapacities(cRiks& riks, std::string& e) override {
      HandHinges::ComputeHingeCapacities(riks, e);
      for (ColumnHingeRecord& h : riks.columnHinges) {
        h.shearTerm[0] = h.shearTerm[1] = 1e15;
        h.jointExempt = false;
        h.jointTension[0] = h.jointTension[1] = h.jointCompression[0] = h.jointCompression[1] = 1e15;
      }
      riks.ComputeJointGravityStresses();
      return true;
    }
  } hinges;
  MessageList.Clear(PhasePushover);
  PushoverOutcome outcome;
  EXPECT_TRUE(RunPushover(&hinges, &outcome, 1)) << outcome.message;
  ASSERT_EQ(MessageList.count[PhasePushover], 1);
  EXPECT_NE(MessageList.items[PhasePushover][0].text.find("senza area"), std::string::npos);
  EXPECT_EQ(MessageTextSeverity(MessageList.items[PhasePushover][0].text), SeverityWarning);
}

// The beam's bars pull on the joint with its end moment over their lever:
// beam 30 x 50 cm, cover 3.8 cm, lever 0.9 x (50 - 3.8) = 41.58 cm; a
// gravity end moment of 8 tm gives 8e5 / 41.58 = 19,240 kg on the column
// head's joint in the beam's plane, none across it (no column shear, no
// stirrup deduction).
TEST_F(Pushover, TheJointShearIsTheBeamMomentOverTheBarsLever) {
  MakePortal();
  cRiks riks(Telaio3d);
  ASSERT_TRUE(riks.PrepareAnalysis());
  for (BeamHingeRecord& h : riks.beamHinges) h.gravityMoment[0] = h.gravityMoment[2] = 8e5;
  for (ColumnHingeRecord& h : riks.columnHinges)
    for (int k = 0; k < 4; ++k) h.jointDeduction[k] = 0;
  riks.ComputeJointShears(true);
  const double lever = 0.9 * (50 - 3.8);
  ASSERT_EQ(riks.columnHinges.size(), 2u);
  for (const ColumnHingeRecord& h : riks.columnHinges) {
    // The upper joint: the whole force on the component in the beam's plane.
    EXPECT_NEAR(std::max(h.jointShear[2], h.jointShear[3]), 8e5 / lever, 1.0);
    EXPECT_NEAR(std::min(h.jointShear[2], h.jointShear[3]), 0.0, 1e-6);
    // The foot: no beam.
    EXPECT_NEAR(h.jointShear[0], 0.0, 1e-6);
    EXPECT_NEAR(h.jointShear[1], 0.0, 1e-6);
  }
  EXPECT_NEAR(8e5 / lever, 19240, 1);
}

// Without the beam and column designs every capacity would stay at 1e20:
// the pushover is refused at once (failure 5) with a message, nothing run.
TEST_F(Pushover, TheDesignsAreRequired) {
  MakePortal();
  ProjectStateFlags.flag[FlagBeamsDesigned] = 1;
  ProjectStateFlags.flag[FlagColumnsDesigned] = 0;
  PushoverOutcome outcome;
  EXPECT_FALSE(RunPushover(nullptr, &outcome, 1));
  EXPECT_EQ(outcome.failure, PushoverNoCapacities);
  EXPECT_NE(outcome.message.find("pilastri"), std::string::npos) << outcome.message;
  EXPECT_FALSE(PushoverResultsAllocated());
}


// Hinges that never lose strength (no ultimate rotation to reach, no shear,
// no joints): the portal's curve reaches its plateau and stays there, with
// no collapse to end it.
struct EndlessHinges : HandHinges {
  bool ComputeHingeCapacities(cRiks& riks, std::string& error) override {
    HandHinges::ComputeHingeCapacities(riks, error);
    for (ColumnHingeRecord& h : riks.columnHinges)
      for (int k = 0; k < 4; ++k) h.posUltimate[k] = h.negUltimate[k] = 1e20;
    for (BeamHingeRecord& h : riks.beamHinges)
      for (int s = 0; s < 3; ++s) h.posUltimate[s] = h.negUltimate[s] = 1e20;
    return true;
  }
};

// Without a collapse the runs spend the step budget on the plateau of the
// mechanism (the closed forms above: 0.6667 g at 0 and 180 degrees, 0.4000 g
// at 90 and 270): end state 2, every record within what the reader keeps,
// and the note under a table of the runs names them all.
TEST_F(Pushover, RunsWithoutAMechanismAtTheStepLimitAreSaidSo) {
  MakePortal();
  EndlessHinges hinges;
  PushoverOutcome outcome;
  ASSERT_TRUE(RunPushover(&hinges, &outcome, 1)) << outcome.message;
  ASSERT_EQ(PushoverResults().size(), 8u);
  for (size_t k = 0; k < 8; ++k) {
    const cNolinRiks& r = PushoverResults()[k];
    EXPECT_EQ(r.image.endState, EndStepLimit) << k;
    EXPECT_EQ(r.image.pointCount, kPushoverCurvePoints) << k;
    EXPECT_NEAR(r.image.peakFactor, (k / 2) % 2 == 0 ? 0.6667 : 0.4000, 0.001) << k;
    EXPECT_EQ(PushoverRecordFaults(r, static_cast<int>(k)), 0) << k;
  }
  const std::vector<std::string> notes = PushoverRunEndNotes(0, 8);
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0], LoadResString(29702) + " 1, 2, 3, 4, 5, 6, 7, 8");
  // The second page of four runs numbers them from 1.
  EXPECT_EQ(PushoverRunEndNotes(4, 4)[0], LoadResString(29702) + " 1, 2, 3, 4");
}

// The note under a table of runs names the runs that stopped before their
// end by the reason their records keep, so that it holds after the project
// is reopened without the run's messages: one line per reason, the reasons
// in their order; a record that keeps no reason (a file of an older
// version) or one outside the list is named without one.
TEST_F(Pushover, TheNoteUnderTheRunsSaysWhyTheyStopped) {
  MakePortal();
  HandHinges hinges;
  PushoverOutcome outcome;
  ASSERT_TRUE(RunPushover(&hinges, &outcome, 1)) << outcome.message;
  ASSERT_EQ(PushoverResults().size(), 8u);
  struct Run {
    int16_t end, reason;
  };
  const Run runs[8] = {{EndRunFailed, StopPointValue + PointDisplacement},
                       {EndRunFailed, StopNoEquilibrium},
                       {EndRunFailed, StopReasonNone},
                       {EndRunFailed, StopPointValue + PointDisplacement},
                       {EndStepLimit, StopReasonNone},
                       {EndRunFailed, 99},
                       {EndCollapseTest, StopReasonNone},
                       {EndRunFailed, StopResultantHeight}};
  for (size_t k = 0; k < 8; ++k) {
    MutablePushoverResults()[k].image.endState = runs[k].end;
    MutablePushoverResults()[k].image.stopReason = runs[k].reason;
  }
  const std::vector<std::string> expected = {
      LoadResString(29702) + " 5",
      "Analisi interrotte prima della fine, senza risultato: 3, 6",
      "Analisi interrotte prima della fine, senza risultato, per altezza della risultante (cm) oltre il limite dei "
      "risultati registrati: 8",
      "Analisi interrotte prima della fine, senza risultato, per spostamento di controllo (cm) oltre il limite dei "
      "risultati registrati: 1, 4",
      "Analisi interrotte prima della fine, senza risultato, per passi di fila senza equilibrio vicino all'origine "
      "della curva: 2"};
  EXPECT_EQ(PushoverRunEndNotes(0, 8), expected);
  // The second page of four runs numbers them from 1.
  const std::vector<std::string> second = {
      LoadResString(29702) + " 1", "Analisi interrotte prima della fine, senza risultato: 2",
      "Analisi interrotte prima della fine, senza risultato, per altezza della risultante (cm) oltre il limite dei "
      "risultati registrati: 4"};
  EXPECT_EQ(PushoverRunEndNotes(4, 4), second);
}

}  // namespace
