// The pushover result records: their count, their allocation, and their way
// through the binary project file (image with its address slots written as
// zero, then the three displacement vectors).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

#include "analysis/frame/telaio3d.h"
#include "analysis/model/modello.h"
#include "model/building.h"
#include "model/files/project_file.h"
#include "model/hub/flux.h"
#include "model/layers.h"
#include "model/records/dimensions.h"
#include "model/records/load_condition.h"
#include "model/records/project.h"
#include "nonlinear/pushover/pushover_records.h"
#include "platform/strings.h"
#include "tests/support/failing_allocation.h"
#include "tests/support/recording_ui.h"
#include "tests/support/row_frame.h"
#include "tests/support/test_folder.h"

namespace {

// The record count of a configuration, case by case.
TEST(PushoverRecordCount, FollowsDirectionsDistributionAndEccentricity) {
  struct Case {
    int directions, distribution, eccentricity;
    bool on;
    int records;
  };
  const Case cases[] = {
      {4, 2, 5, true, 24},    // three passes of 4 directions, both distributions
      {4, 2, 0, true, 8},     // switch on with eccentricity 0: one pass
      {4, 2, 5, false, 8},    // switch off: one pass
      {4, 1, 0, false, 4},    // linear only
      {4, 0, 0, false, 4},    // constant only
      {3, 0, -2, true, 9},    // any eccentricity other than 0 makes three passes
      {16, 2, 10, true, 96},  // the most the engagement blocks hold
      {20, 2, 10, true, 120},
      {0, 2, 0, false, 0},
  };
  for (const Case& c : cases) {
    PushoverRecordPlan plan;
    plan.directions = c.directions;
    plan.distribution = c.distribution;
    plan.eccentricity = c.eccentricity;
    plan.eccentricityOn = c.on;
    EXPECT_EQ(PushoverRecordCount(plan), c.records) << c.directions << " " << c.distribution << " " << c.eccentricity;
  }
}

class PushoverRecords : public ::testing::Test {
 protected:
  void SetUp() override {
    MakeRowFrameBuilding();
    Modello = new cModello();
    ProjectStateFlags.flag[FlagModel] = 1;
    ProjectParameters.seismicZone = 0;
    SetupLoadSlots(false);
    Telaio3d = new cTelaio3d();
    ASSERT_TRUE(Telaio3d->DefineElements());
    ASSERT_TRUE(Modello->AllocateResults(Dimensions.nlc));
    ProjectStateFlags.flag[FlagElastic] = 1;
    ProjectParameters.pushoverDirections = 4;
    ProjectParameters.pushoverDistribution = 2;
    ProjectParameters.pushoverEccentricity = 5;
    ProjectParameters.pushoverEccentricityOn = 1;
    path_ = (TestScratchFolder() / "pushover-records.pel").string();
  }
  void TearDown() override {
    CreateBuilding();
    delete Telaio3d;
    Telaio3d = nullptr;
    delete Modello;
    Modello = nullptr;
    FreePushoverResults();
    std::remove(path_.c_str());
    std::remove((path_ + "2").c_str());
  }
  // Every record filled with values of its own, the address slots dirty.
  void FillRecords() {
    std::vector<cNolinRiks>& records = MutablePushoverResults();
    for (size_t i = 0; i < records.size(); ++i) {
      PushoverRecordImage& r = records[i].image;
      r.runNumber = static_cast<int16_t>(i + 1);
      r.pointCount = static_cast<int16_t>(20 + i);
      // The runs of the settings in their order: 4 directions, each
      // constant then linear, at eccentricity 0, then +5 and -5 cm.
      r.direction = static_cast<int16_t>(90 * (i % 8 / 2));
      r.distribution = static_cast<int16_t>(i % 2 * 2);
      r.eccentricity = static_cast<int16_t>(i < 8 ? 0 : i < 16 ? 5 : -5);
      r.slvStep = 17;
      r.peakFactor = 0.25 + 0.01 * static_cast<double>(i);
      r.shapeFactor = 6.0 / 7.0;
      r.points[0][PointLoadFactor] = 0.125f;
      r.points[1023][PointShearJointRatio] = 2.5f;
      r.evaluation.limitStates[3].capacityAg = 0.375;
      r.evaluation.limitStates[3].spectralShape = 2.5;
      r.evaluation.limitStates[3].ag = 0.32;
      r.evaluation.ownerSlot = 0xdeadbeef;
      r.sloVectorSlot = r.sldVectorSlot = r.slvVectorSlot = 0x12345678;
      const int32_t n = Telaio3d->equationCount;
      records[i].slo[0] = 1.0 + static_cast<double>(i);
      records[i].sld[static_cast<size_t>(n) - 1] = -2.0;
      records[i].slv[static_cast<size_t>(n) / 2] = 0.5 * static_cast<double>(i);
    }
  }
  bool SaveAndReopen() {
    if (!SaveProject(ProjectFileBinary, path_)) return false;
    CreateBuilding();
    return Building->Open(ProjectFileBinary, path_);
  }
  static std::vector<char> Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  std::string path_;
  RecordingUserInterface ui_;
};

TEST_F(PushoverRecords, AllocationMakesZeroRecordsWithVectorsOfTheFrame) {
  ASSERT_TRUE(AllocPushoverResults(24));
  ASSERT_EQ(PushoverResults().size(), 24u);
  for (const cNolinRiks& r : PushoverResults()) {
    EXPECT_EQ(r.slo.size(), static_cast<size_t>(Telaio3d->vectorLength));
    EXPECT_EQ(r.slv.size(), static_cast<size_t>(Telaio3d->vectorLength));
    const PushoverRecordImage zero{};
    EXPECT_EQ(std::memcmp(&r.image, &zero, sizeof zero), 0);
  }
  FreePushoverResults();
  EXPECT_TRUE(PushoverResults().empty());
  EXPECT_FALSE(PushoverResultsAllocated());
  FreePushoverResults();  // safe without records
}

// More records than the engagement blocks hold, none, or no frame: refused
// with a message and nothing allocated.
TEST_F(PushoverRecords, AllocationRefusesCountsOutsideTheBlocksAndAMissingFrame) {
  std::string error;
  EXPECT_FALSE(AllocPushoverResults(97, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(PushoverResultsAllocated());
  EXPECT_FALSE(AllocPushoverResults(0));
  EXPECT_TRUE(AllocPushoverResults(96));
  delete Telaio3d;
  Telaio3d = nullptr;
  error.clear();
  EXPECT_FALSE(AllocPushoverResults(8, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(PushoverResults().empty());
}

// Memory running out half-way through the vectors: no records, a message.
TEST_F(PushoverRecords, AllocationThatRunsOutLeavesNoRecords) {
  std::string error;
  {
    FailingAllocation fail(static_cast<size_t>(Telaio3d->vectorLength) * sizeof(double), 5);
    EXPECT_FALSE(AllocPushoverResults(8, &error));
    EXPECT_EQ(fail.Failures(), 1);
  }
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(PushoverResultsAllocated());
  EXPECT_TRUE(PushoverResults().empty());
}

// 24 records saved and opened again give the same images and vectors, the
// address slots zero; a second save writes the same bytes.
TEST_F(PushoverRecords, SaveAndOpenKeepTheRecordsAndTheirVectors) {
  ASSERT_TRUE(AllocPushoverResults(PushoverRecordCount(CurrentPushoverPlan())));
  ASSERT_EQ(PushoverResults().size(), 24u);
  FillRecords();
  std::vector<cNolinRiks> before = PushoverResults();
  ProjectStateFlags.flag[FlagPushover] = 1;
  EXPECT_EQ(BinaryFlagsForWriting().flag[FlagPushover], 1);
  // The equation count before the building goes.
  const int32_t equations = Telaio3d->equationCount;
  const int32_t length = Telaio3d->vectorLength;

  ASSERT_TRUE(SaveAndReopen());
  EXPECT_TRUE(ui_.messageBoxes.empty());
  EXPECT_EQ(ProjectStateFlags.flag[FlagPushover], 1);
  ASSERT_NE(Telaio3d, nullptr);
  ASSERT_EQ(PushoverResults().size(), 24u);
  for (size_t i = 0; i < before.size(); ++i) {
    PushoverRecordImage expected = before[i].image;
    expected.sloVectorSlot = expected.sldVectorSlot = expected.slvVectorSlot = 0;
    expected.evaluation.ownerSlot = 0;
    const cNolinRiks& r = PushoverResults()[i];
    EXPECT_EQ(std::memcmp(&r.image, &expected, sizeof expected), 0) << "record " << i;
    ASSERT_EQ(r.slo.size(), static_cast<size_t>(length));
    // The file holds the free equations; the rest of each vector is 0.
    std::vector<double> slo = before[i].slo, sld = before[i].sld, slv = before[i].slv;
    for (auto* v : {&slo, &sld, &slv}) std::fill(v->begin() + equations, v->end(), 0.0);
    EXPECT_EQ(r.slo, slo);
    EXPECT_EQ(r.sld, sld);
    EXPECT_EQ(r.slv, slv);
  }
  EXPECT_EQ(PushoverResults()[23].image.peakFactor, 0.25 + 0.23);
  EXPECT_EQ(PushoverResults()[5].image.points[1023][PointShearJointRatio], 2.5f);

  // The image in the file: the address slots of the first record are zero.
  // The records close the file; saved again (the reader sets some modelling
  // switches of the parameters, so only the records are compared) they are
  // the same bytes.
  const std::vector<char> first = Bytes(path_);
  ASSERT_TRUE(SaveProject(ProjectFileBinary, path_ + "2"));
  const std::vector<char> second = Bytes(path_ + "2");
  const size_t blocks = 24 * (sizeof(PushoverRecordImage) + 3 * sizeof(double) * static_cast<size_t>(equations));
  ASSERT_GE(first.size(), blocks);
  ASSERT_EQ(second.size(), first.size());
  EXPECT_TRUE(std::equal(first.end() - static_cast<long>(blocks), first.end(), second.end() - static_cast<long>(blocks)));
  const char* image = first.data() + (first.size() - blocks);
  int16_t run = 0;
  std::memcpy(&run, image, sizeof run);
  EXPECT_EQ(run, 1);
  for (size_t offset : {size_t{28744 + 632}, size_t{29380}, size_t{29384}, size_t{29388}}) {
    uint32_t slot = 1;
    std::memcpy(&slot, image + offset, sizeof slot);
    EXPECT_EQ(slot, 0u) << offset;
  }
}

// The 3D view draws the SLV displacements of the current curve.
TEST_F(PushoverRecords, TheViewGetsTheSlvDisplacementsOfTheCurrentCurve) {
  ASSERT_TRUE(Nonlinear().Provides(NonlinearLayer::Operation::PushoverSlvDisplacements));
  EXPECT_EQ(Nonlinear().PushoverSlvDisplacements(), nullptr);
  ASSERT_TRUE(AllocPushoverResults(24));
  FillRecords();
  Flux.curvePage = 1;
  Flux.curve = 3;
  EXPECT_EQ(Nonlinear().PushoverSlvDisplacements(), PushoverResults()[2].slv.data());
  Flux.curve = 1;
  EXPECT_EQ(Nonlinear().PushoverSlvDisplacements(), PushoverResults()[0].slv.data());
}

// The invalidation of the pushover, a new model and the end of the building
// free the records.
TEST_F(PushoverRecords, InvalidationAndANewBuildingFreeTheRecords) {
  ASSERT_TRUE(AllocPushoverResults(8));
  Flux.Invalidate(InvalidationPushoverResults);
  EXPECT_FALSE(PushoverResultsAllocated());
  ASSERT_TRUE(AllocPushoverResults(8));
  Flux.Invalidate(InvalidationModel);
  EXPECT_FALSE(PushoverResultsAllocated());
  // A new model generation makes a new frame; the records went with the old one.
  Telaio3d = new cTelaio3d();
  ASSERT_TRUE(Telaio3d->DefineElements());
  ASSERT_TRUE(AllocPushoverResults(8));
  CreateBuilding();
  EXPECT_FALSE(PushoverResultsAllocated());
}

// A file cut inside the pushover records opens without them, and says so;
// the model and the elastic results stay.
TEST_F(PushoverRecords, AFileCutInsideTheRecordsDropsTheResults) {
  ASSERT_TRUE(AllocPushoverResults(24));
  FillRecords();
  ProjectStateFlags.flag[FlagPushover] = 1;
  ASSERT_TRUE(SaveProject(ProjectFileBinary, path_));
  ASSERT_TRUE(CutFileEnd(path_, 100));
  CreateBuilding();
  ASSERT_TRUE(Building->Open(ProjectFileBinary, path_));
  EXPECT_EQ(ProjectStateFlags.flag[FlagPushover], 0);
  EXPECT_EQ(ProjectStateFlags.flag[FlagModel], 1);
  EXPECT_EQ(ProjectStateFlags.flag[FlagElastic], 1);
  EXPECT_TRUE(PushoverResults().empty());
  ASSERT_EQ(ui_.messageBoxes.size(), 1u);
  EXPECT_EQ(ui_.messageBoxes[0].text, LoadResString(29816));
}

// The block as an evaluation leaves it, on the values FillRecords put in
// it: the run's weight and, at each limit state, a real bilinear (yield
// force 0.3 g at 1.5 cm, capacity 5 cm over a demand of 4 cm).
void GiveEvaluation(cNolinRiks& r) {
  PushoverEvaluation& e = r.image.evaluation;
  e.totalWeight = 250000;
  for (LimitStateEvaluation& l : e.limitStates) {
    l.yieldForce = 0.3;
    l.yieldDisplacement = 1.5;
    l.capacityDisplacement = 5;
    l.displacementDemand = 4;
  }
}

// Stored records holding what no run writes (a damaged file: a load factor
// of 1e30 that the chart placed past the integers, an evaluation that is no
// number, which the report printed as "NAN", a count past the curve) drop
// the pushover results on opening, with one message that counts the values;
// the elastic results and the rest of the file stay. Values at the edges of
// their fields open as saved.
TEST_F(PushoverRecords, RecordsBeyondTheirFieldsDropThePushoverAlone) {
  struct Case {
    const char* what;
    std::function<void(cNolinRiks&)> damage;
    int faults = 1;
  };
  const Case cases[] = {
      {"load factor 1e30", [](cNolinRiks& r) { r.image.points[3][PointLoadFactor] = 1e30f; }},
      {"displacement beyond the curve's count", [](cNolinRiks& r) { r.image.points[1000][PointDisplacement] = NAN; }},
      {"SLV capacity ag no number", [](cNolinRiks& r) { r.image.evaluation.limitStates[2].capacityAg = NAN; }},
      {"weight -inf", [](cNolinRiks& r) { r.image.evaluation.totalWeight = -INFINITY; }},
      {"peak 4.5e200", [](cNolinRiks& r) { r.image.peakFactor = 4.5e200; }},
      {"behaviour factor 1e7", [](cNolinRiks& r) { r.image.evaluation.overstrengthBehaviourFactor = 1.0000001e6; }},
      {"1025 points", [](cNolinRiks& r) { r.image.pointCount = 1025; }},
      {"end state 7", [](cNolinRiks& r) { r.image.endState = 7; }},
      {"SLV step past the points", [](cNolinRiks& r) { r.image.slvStep = 30000; }},
      {"distribution 1", [](cNolinRiks& r) { r.image.distribution = 1; }},
      {"run number of another record", [](cNolinRiks& r) { r.image.runNumber = 9; }},
      {"direction 360", [](cNolinRiks& r) { r.image.direction = 360; }},
      {"eccentricity 32767 cm", [](cNolinRiks& r) { r.image.eccentricity = 32767; }},
      {"SLV displacement no number", [](cNolinRiks& r) { r.slv[0] = NAN; }},
      // The PGAs beyond what an evaluation writes: a demand ag beyond the
      // 32.767 g of the project's 16-bit thousandths (the SLO one of 50 g
      // drew the chart's bars off the page) or below 0; a capacity ag whose
      // spectral acceleration (x the spectral shape 2.5 beside it) passes the
      // 25.25 g the search reaches, one below 0, one over no spectral shape.
      {"SLO ag 50 g", [](cNolinRiks& r) { r.image.evaluation.limitStates[0].ag = 50; }},
      {"SLD ag -0.1 g", [](cNolinRiks& r) { r.image.evaluation.limitStates[1].ag = -0.1; }},
      {"SLC capacity ag 10.2 g over sh 2.5",
       [](cNolinRiks& r) { r.image.evaluation.limitStates[3].capacityAg = 10.2; }},
      {"SLC capacity ag -0.375 g", [](cNolinRiks& r) { r.image.evaluation.limitStates[3].capacityAg = -0.375; }},
      {"SLC capacity ag over no spectral shape",
       [](cNolinRiks& r) { r.image.evaluation.limitStates[3].spectralShape = 0; }},
      // Each value of the evaluation within its own range, not only their
      // product: a capacity ag of 10^6 g beside a spectral shape of 10^-300
      // makes 10^-294 g of spectral acceleration, and the report printed
      // "1000000.000". A capacity ag beyond the 32.767 g of the ags, a
      // positive shape below what any spectrum gives at the longest period
      // an evaluation reaches, a period beyond it, a ductility q beyond the
      // search's 1 .. 9.
      {"SLC capacity ag 10^6 g beside a spectral shape of 10^-300",
       [](cNolinRiks& r) {
         r.image.evaluation.limitStates[3].capacityAg = 1e6;
         r.image.evaluation.limitStates[3].spectralShape = 1e-300;
       },
       2},
      {"SLC capacity ag 33 g beside a spectral shape of 0.5",
       [](cNolinRiks& r) {
         r.image.evaluation.limitStates[3].capacityAg = 33;
         r.image.evaluation.limitStates[3].spectralShape = 0.5;
       }},
      {"SLV spectral shape 10^-300 with no capacity ag",
       [](cNolinRiks& r) { r.image.evaluation.limitStates[2].spectralShape = 1e-300; }},
      {"SLO period 3000 s", [](cNolinRiks& r) { r.image.evaluation.limitStates[0].period = 3000; }},
      {"ductility q 9.5", [](cNolinRiks& r) { r.image.evaluation.ductilityBehaviourFactor = 9.5; }},
      // An evaluation only of a real bilinear: a block that holds one (its
      // weight above 0) with a yield force, a yield displacement or a
      // capacity displacement not above 0 at a limit state, which the
      // evaluation no longer writes (the panel showed a capacity over demand
      // of -0.384 of such a block).
      {"evaluated SLV yield force -0.000095 g",
       [](cNolinRiks& r) {
         GiveEvaluation(r);
         r.image.evaluation.limitStates[2].yieldForce = -0.000095;
       }},
      {"evaluated SLO yield displacement 0",
       [](cNolinRiks& r) {
         GiveEvaluation(r);
         r.image.evaluation.limitStates[0].yieldDisplacement = 0;
       }},
      {"evaluated SLD capacity displacement -0.0646 cm",
       [](cNolinRiks& r) {
         GiveEvaluation(r);
         r.image.evaluation.limitStates[1].capacityDisplacement = -0.0646;
       }},
      // What the report prints of a block, within its field: a demand ag
      // below the project's thousandth (10^-300 g printed a capacity over
      // demand ag of "99999999.999!"), an au more than 10^6 times the ae it
      // is printed over.
      {"SLV demand ag 10^-300 g", [](cNolinRiks& r) { r.image.evaluation.limitStates[2].ag = 1e-300; }},
      {"SLD demand ag 0.0009 g", [](cNolinRiks& r) { r.image.evaluation.limitStates[1].ag = 0.0009; }},
      {"au 10^7 times ae",
       [](cNolinRiks& r) {
         r.image.evaluation.firstYieldLoad = 1e-7;
         r.image.evaluation.limitStates[3].limitLoadFactor = 1;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NE(Telaio3d, nullptr);
    ASSERT_TRUE(AllocPushoverResults(PushoverRecordCount(CurrentPushoverPlan())));
    FillRecords();
    for (size_t i = 0; i < PushoverResults().size(); ++i)
      EXPECT_EQ(PushoverRecordFaults(PushoverResults()[i], static_cast<int>(i)), 0) << i;
    c.damage(MutablePushoverResults()[5]);
    EXPECT_EQ(PushoverRecordFaults(PushoverResults()[5], 5), c.faults);
    ProjectStateFlags.flag[FlagPushover] = 1;
    ProjectStateFlags.flag[FlagPushoverCurves] = 1;
    ui_.Reset();
    ASSERT_TRUE(SaveAndReopen());
    EXPECT_EQ(ProjectStateFlags.flag[FlagPushover], 0);
    EXPECT_EQ(ProjectStateFlags.flag[FlagPushoverCurves], 0);
    EXPECT_TRUE(PushoverResults().empty());
    EXPECT_EQ(ProjectStateFlags.flag[FlagElastic], 1);
    EXPECT_EQ(ProjectStateFlags.flag[FlagModel], 1);
    ASSERT_EQ(ui_.messageBoxes.size(), 1u);
    EXPECT_EQ(ui_.MessageTextUtf8(0),
              "Risultati dell'analisi pushover non validi (valori non numerici o fuori misura): " +
                  std::to_string(c.faults) + (c.faults == 1 ? " valore" : " valori") +
                  "; i risultati "
                  "pushover sono stati scartati, ripetere l'analisi");
    // Saved again, the project holds no pushover.
    EXPECT_EQ(BinaryFlagsForWriting().flag[FlagPushover], 0);
  }

  // At the edges: kept as saved, no message.
  ASSERT_TRUE(AllocPushoverResults(PushoverRecordCount(CurrentPushoverPlan())));
  FillRecords();
  cNolinRiks& r = MutablePushoverResults()[5];
  r.image.points[3][PointLoadFactor] = 999.0f;
  r.image.points[4][PointDisplacement] = -1e6f;
  GiveEvaluation(r);
  r.image.evaluation.totalWeight = 1e10;
  // au/ae at its edge, 10^6; the smallest demand ag, one thousandth.
  r.image.evaluation.firstYieldLoad = 1e-6;
  r.image.evaluation.limitStates[3].limitLoadFactor = 1;
  r.image.evaluation.limitStates[1].ag = 0.001;
  // The largest capacity ag over the spectral shape that gives 25.25 g of
  // spectral acceleration with it, and the largest demand ag.
  r.image.evaluation.limitStates[3].spectralShape = 25.25 / 32.767;
  r.image.evaluation.limitStates[3].capacityAg = 32.767;
  r.image.evaluation.limitStates[0].ag = 32.767;
  r.image.pointCount = 1024;
  r.image.slvStep = 1024;
  r.image.sloStep = -1;
  r.image.endState = EndStepLimit;
  // A run not reached, whose record says no run of the settings.
  cNolinRiks& notReached = MutablePushoverResults()[6];
  notReached.image.runNumber = 0;
  notReached.image.direction = 359;
  notReached.image.eccentricity = -999;
  r.slv[0] = -1e6;
  ProjectStateFlags.flag[FlagPushover] = 1;
  ui_.Reset();
  ASSERT_TRUE(SaveAndReopen());
  EXPECT_TRUE(ui_.messageBoxes.empty());
  EXPECT_EQ(ProjectStateFlags.flag[FlagPushover], 1);
  ASSERT_EQ(PushoverResults().size(), 24u);
  EXPECT_EQ(PushoverResults()[5].image.points[3][PointLoadFactor], 999.0f);
  EXPECT_EQ(PushoverResults()[5].image.evaluation.limitStates[3].capacityAg, 32.767);
  EXPECT_EQ(PushoverResults()[5].image.evaluation.limitStates[0].ag, 32.767);
  EXPECT_EQ(PushoverResults()[5].image.evaluation.limitStates[1].ag, 0.001);
  EXPECT_EQ(PushoverResults()[5].image.evaluation.limitStates[3].limitLoadFactor, 1.0);
}

}  // namespace
