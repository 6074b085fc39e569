// The model arrays and the analysis results through the binary project file.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <unistd.h>

#include "analysis/frame/telaio3d.h"
#include "analysis/model/modello.h"
#include "model/building.h"
#include "model/files/project_file.h"
#include "model/hub/invalidate.h"
#include "model/layers.h"
#include "model/records/dimensions.h"
#include "model/records/load_condition.h"
#include "model/records/project.h"
#include "model/records/results.h"
#include "model/records/shakedown_summary.h"
#include "tests/support/recording_ui.h"
#include "tests/support/row_frame.h"
#include "tests/support/test_folder.h"

namespace {

class ModelFile : public ::testing::Test {
 protected:
  void SetUp() override {
    MakeRowFrameBuilding();
    Modello = new cModello();
    ProjectStateFlags.flag[FlagModel] = 1;
    path_ = (TestScratchFolder() / "model-file.pel").string();
  }
  void TearDown() override {
    CreateBuilding();
    delete Telaio3d;
    Telaio3d = nullptr;
    delete Modello;
    Modello = nullptr;
    std::remove(path_.c_str());
  }
  // The frame model and empty result tables of the static load slots, as an
  // analysis leaves them.
  bool SetUpResults() {
    ProjectParameters.seismicZone = 0;
    SetupLoadSlots(false);
    Telaio3d = new cTelaio3d();
    if (!Telaio3d->DefineElements() || !Modello->AllocateResults(Dimensions.nlc)) return false;
    ProjectStateFlags.flag[FlagElastic] = 1;
    return true;
  }
  bool SaveAndReopen() {
    if (!SaveProject(ProjectFileBinary, path_)) return false;
    CreateBuilding();
    return Building->Open(ProjectFileBinary, path_);
  }
  std::string path_;
  RecordingUserInterface ui_;
};

TEST_F(ModelFile, ModelArraysRoundTrip) {
  BeamRigidEnds[2].first = 123;
  ColumnRigidEnds[1][4].second = 77;
  EXPECT_EQ(BinaryFlagsForWriting().flag[FlagModel], 1);
  ASSERT_TRUE(SaveAndReopen());
  EXPECT_EQ(ProjectStateFlags.flag[FlagModel], 1);
  ASSERT_NE(Modello, nullptr);
  EXPECT_EQ(BeamRigidEnds[2].first, 123);
  EXPECT_EQ(ColumnRigidEnds[1][4].second, 77);
  EXPECT_EQ(Dimensions.nct, 11);
  EXPECT_TRUE(ui_.messageBoxes.empty());
}

TEST_F(ModelFile, AnalysisResultsRoundTrip) {
  ASSERT_TRUE(SetUpResults());
  const int32_t eq = Telaio3d->nodes[3 * kRowFrameLines + RowA].eq[0];
  LoadSlotTables.displacements[0][eq] = 1.5;
  LoadSlotTables.spanSlips[1][0] = 9;
  LoadSlotTables.columnLineDisplacements[2][1] = -4;
  LoadSlotTables.spanSoilPressures[0].value[5] = 31;
  LoadSlotTables.columnBaseForces[0][4] = 2.25;
  BeamResults[2][1].moment[3] = 77;
  ColumnResults[15][10].torque = -5;
  FoundationBeamResults[1][0].lineReaction[1] = 8;
  ColumnLineResults[3][6].value[4] = 0.5f;
  ColumnCheckResults[0].reinforcementPct = 50;
  BeamCheckResults[6].loadConditionStressPct[16] = 12;
  FootingCheckResults[3].steelCheckPct[8] = 99;
  EXPECT_EQ(BinaryFlagsForWriting().flag[FlagElastic], 1);

  ASSERT_TRUE(SaveAndReopen());
  EXPECT_EQ(ProjectStateFlags.flag[FlagElastic], 1);
  ASSERT_NE(Telaio3d, nullptr);
  // The results stand for a finished analysis: no new run until a change.
  EXPECT_EQ(Telaio3d->stage, StageMemberForcesDone);
  EXPECT_TRUE(Telaio3d->restoredResults);
  EXPECT_EQ(LoadSlotTables.displacements[0][eq], 1.5);
  EXPECT_EQ(LoadSlotTables.spanSlips[1][0], 9);
  EXPECT_EQ(LoadSlotTables.columnLineDisplacements[2][1], -4);
  EXPECT_EQ(LoadSlotTables.spanSoilPressures[0].value[5], 31);
  EXPECT_EQ(LoadSlotTables.columnBaseForces[0][4], 2.25);
  EXPECT_EQ(BeamResults[2][1].moment[3], 77);
  EXPECT_EQ(ColumnResults[15][10].torque, -5);
  EXPECT_EQ(FoundationBeamResults[1][0].lineReaction[1], 8);
  EXPECT_EQ(ColumnLineResults[3][6].value[4], 0.5f);
  EXPECT_EQ(ColumnCheckResults[0].reinforcementPct, 50);
  EXPECT_EQ(BeamCheckResults[6].loadConditionStressPct[16], 12);
  EXPECT_EQ(FootingCheckResults[3].steelCheckPct[8], 99);
  EXPECT_TRUE(ui_.messageBoxes.empty());
}

// Stored results beyond the fields the report prints them in, as a damaged
// file brings them (a column force at the integer limit, 2,147,483 t; a
// beam's load of 1,660,940 t/m; a displacement that is no number), mean the
// results are damaged: held, they would be wrong results printed as true
// ones, and their combinations would pass the fields again. The file opens
// with its data, the model part dropped after the count of such values and
// message 9037; values at their limits are sound and open as saved.
TEST_F(ModelFile, ResultsBeyondTheirFieldsDropTheModelPart) {
  ASSERT_TRUE(SetUpResults());
  ColumnResults[0][2].axial[1] = 99999000;         // at the limit: sound
  BeamResults[0][1].load = -999999;                // at the limit: sound
  ColumnResults[1][3].moment[0] = 2000000000;      // a moment in kg cm fits its field
  ASSERT_TRUE(SaveAndReopen());
  ASSERT_EQ(ProjectStateFlags.flag[FlagElastic], 1) << (ui_.messageBoxes.empty() ? "" : ui_.MessageTextUtf8(0));
  EXPECT_EQ(ColumnResults[0][2].axial[1], 99999000);
  EXPECT_EQ(BeamResults[0][1].load, -999999);
  EXPECT_EQ(ColumnResults[1][3].moment[0], 2000000000);
  EXPECT_TRUE(ui_.messageBoxes.empty());

  ColumnResults[0][2].axial[1] = INT32_MAX;
  ColumnResults[1][3].shear[0] = -2000000000;
  BeamResults[0][1].load = -1660940000;
  BeamResults[0][1].shear[2] = 363677032;
  LoadSlotTables.displacements[0][0] = -INFINITY;
  ASSERT_TRUE(SaveAndReopen());
  EXPECT_EQ(Dimensions.nc, kRowFrameLines);
  EXPECT_EQ(ProjectStateFlags.flag[FlagElastic], 0);
  EXPECT_EQ(ProjectStateFlags.flag[FlagModel], 0);
  ASSERT_EQ(ui_.messageBoxes.size(), 2u);
  EXPECT_NE(ui_.MessageTextUtf8(0).find("Risultati dell'analisi fuori dai limiti dei loro campi (forze oltre 99999 t, "
                                        "carichi oltre 999999 kg/m, valori non numerici o fuori misura): 5 valori"),
            std::string::npos)
      << ui_.MessageTextUtf8(0);
  EXPECT_NE(ui_.MessageTextUtf8(1).find("Impossibile leggere risultati di analisi"), std::string::npos)
      << ui_.MessageTextUtf8(1);
}

// The shakedown slots and summary hold what the shakedown writes: a
// damaged file's moment at the integer minimum (which the envelopes added to
// the elastic ones past the integers), a force past its field or a factor
// that is no number, below 0 or out of order with the others (a shakedown
// factor below the elastic limit, a collapse estimate) drop that shakedown
// alone, its slot zeroed and its flag cleared, with one message; the other
// shakedown and the elastic results stay.
TEST_F(ModelFile, ShakedownResultsBeyondTheirFieldsDropThatShakedownAlone) {
  ASSERT_TRUE(SetUpResults());
  const int ultimate = Dimensions.nlod + 1, lifeSafety = Dimensions.nlod + 2;
  ASSERT_LT(lifeSafety, static_cast<int>(kResultSlots));
  struct Case {
    const char* what;
    void (*damage)(int slot);
    int element;  // the summary element of the damaged slot
  };
  const Case cases[] = {
      {"beam moment at the integer minimum", [](int slot) { BeamResults[slot][1].moment[2] = INT32_MIN; }, 0},
      {"column torque at the integer minimum", [](int slot) { ColumnResults[slot][4].torque = INT32_MIN; }, 1},
      {"column shear past 99999 t", [](int slot) { ColumnResults[slot][2].shear[3] = 99999001; }, 0},
      {"footing action no number", [](int slot) { ColumnLineResults[slot][1].value[2] = NAN; }, 1},
      {"raft moment at the integer minimum", [](int slot) { FoundationBeamResults[slot][0].edgeMoment[1] = INT32_MIN; }, 0},
      {"shakedown factor no number", [](int) { ShakedownSummary.shakedownFactor[1] = NAN; }, 1},
      {"elastic limit 1e300", [](int) { ShakedownSummary.elasticLimit[0] = 1e300; }, 0},
      // Each summary value in its own range, as the shakedown writes it.
      {"elastic limit below 0", [](int) { ShakedownSummary.elasticLimit[1] = -1.25; }, 1},
      {"mean ratio below 0", [](int) { ShakedownSummary.meanRatio[0] = -0.5; }, 0},
      {"collapse estimate not 0", [](int) { ShakedownSummary.collapseEstimate[1] = 0.5; }, 1},
      {"shakedown factor below the elastic limit", [](int) { ShakedownSummary.shakedownFactor[0] = 1.0; }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(ProjectStateFlags.flag[FlagElastic], 1);
    ProjectStateFlags.flag[FlagShakedownUL] = ProjectStateFlags.flag[FlagShakedownSV] = 1;
    for (int slot : {ultimate, lifeSafety}) {
      BeamResults[slot][1].moment[2] = -2147483647;  // what the shakedown writes at most
      ColumnResults[slot][4].torque = 12;
      ColumnResults[slot][2].shear[3] = -99999000;
      ColumnLineResults[slot][1].value[2] = 0.25f;
      FoundationBeamResults[slot][0].edgeMoment[1] = 7;
    }
    for (int e = 0; e < 2; ++e) {
      ShakedownSummary.elasticLimit[e] = 1.25;
      ShakedownSummary.shakedownFactor[e] = 1.5;
    }
    c.damage(c.element == 0 ? ultimate : lifeSafety);
    const int dropped = c.element == 0 ? ultimate : lifeSafety, kept = c.element == 0 ? lifeSafety : ultimate;
    ui_.Reset();
    ASSERT_TRUE(SaveAndReopen());
    EXPECT_EQ(ProjectStateFlags.flag[FlagElastic], 1);
    EXPECT_EQ(ProjectStateFlags.flag[FlagShakedownUL], c.element == 0 ? 0 : 1);
    EXPECT_EQ(ProjectStateFlags.flag[FlagShakedownSV], c.element == 0 ? 1 : 0);
    ASSERT_EQ(ui_.messageBoxes.size(), 1u);
    EXPECT_EQ(ui_.MessageTextUtf8(0),
              "Risultati dell'adattamento plastico non validi (valori non numerici o fuori misura): 1 valore; i "
              "risultati dell'adattamento plastico sono stati scartati, ripetere l'analisi");
    EXPECT_EQ(BeamResults[dropped][1].moment[2], 0);
    EXPECT_EQ(ColumnResults[dropped][4].torque, 0);
    EXPECT_EQ(ColumnLineResults[dropped][1].value[2], 0.0f);
    EXPECT_EQ(ShakedownSummary.shakedownFactor[c.element], 0.0);
    EXPECT_EQ(BeamResults[kept][1].moment[2], -2147483647);
    EXPECT_EQ(ColumnResults[kept][2].shear[3], -99999000);
    EXPECT_EQ(ColumnLineResults[kept][1].value[2], 0.25f);
    EXPECT_EQ(ShakedownSummary.shakedownFactor[1 - c.element], 1.5);
    EXPECT_EQ(ShakedownSummary.elasticLimit[1 - c.element], 1.25);
  }
  ProjectStateFlags.flag[FlagShakedownUL] = ProjectStateFlags.flag[FlagShakedownSV] = 0;
  ClearShakedownSummary();
}

// The seismic cases the modal analysis stores: a period of 1E+272 s and a
// mass ratio that is no number (the report printed them so) are held; the
// sound values stay.
TEST(StoredResults, SeismicCasesBeyondTheirFieldsAreHeld) {
  LoadSlotTables.seismicCases.assign(2, SeismicCaseRecord{});
  SeismicCaseRecord& c = LoadSlotTables.seismicCases[1];
  c.period[0] = 1.1056008e272;          // to 10^6 s
  c.period[1] = 0.35;                   // kept
  c.effectiveMass[1] = std::nan("");    // to 0
  c.effectiveMass[0] = 0.62;            // kept
  c.participation[2] = -INFINITY;       // to 0
  c.modal = 1.0000000000000002;         // a sum of ratios past 1 by its rounding: kept
  c.factor[2] = 9.9658915e88;           // to 10^6
  EXPECT_EQ(HoldStoredResults(), 4);
  EXPECT_EQ(c.period[0], 1e6);
  EXPECT_EQ(c.period[1], 0.35);
  EXPECT_EQ(c.effectiveMass[1], 0.0);
  EXPECT_EQ(c.effectiveMass[0], 0.62);
  EXPECT_EQ(c.participation[2], 0.0);
  EXPECT_EQ(c.modal, 1.0000000000000002);
  EXPECT_EQ(c.factor[2], 1e6);
  EXPECT_EQ(HoldStoredResults(), 0);
  LoadSlotTables.seismicCases.clear();
}

// A file cut inside the results opens with the building and the model, the
// results dropped after message 9037.
TEST_F(ModelFile, TruncatedResultsAreDropped) {
  ASSERT_TRUE(SetUpResults());
  ASSERT_TRUE(SaveProject(ProjectFileBinary, path_));
  ASSERT_TRUE(CutFileEnd(path_, 500));
  CreateBuilding();
  ASSERT_TRUE(Building->Open(ProjectFileBinary, path_));
  EXPECT_EQ(Dimensions.nc, kRowFrameLines);
  EXPECT_EQ(ProjectStateFlags.flag[FlagElastic], 0);
  ASSERT_EQ(ui_.messageBoxes.size(), 1u);
}

// The shakedowns go with the results they were made from: a file cut
// inside its results opened with the life-safety shakedown still marked
// done (the model's invalidation leaves that flag), over no results.
TEST_F(ModelFile, TruncatedResultsDropTheShakedownsToo) {
  ASSERT_TRUE(SetUpResults());
  ProjectStateFlags.flag[FlagShakedownUL] = ProjectStateFlags.flag[FlagShakedownSV] = 1;
  ShakedownSummary.shakedownFactor[1] = 1.5;
  ASSERT_TRUE(SaveProject(ProjectFileBinary, path_));
  ASSERT_TRUE(CutFileEnd(path_, 500));
  CreateBuilding();
  ASSERT_TRUE(Building->Open(ProjectFileBinary, path_));
  EXPECT_EQ(ProjectStateFlags.flag[FlagElastic], 0);
  EXPECT_EQ(ProjectStateFlags.flag[FlagShakedownUL], 0);
  EXPECT_EQ(ProjectStateFlags.flag[FlagShakedownSV], 0);
  EXPECT_EQ(ShakedownSummary.shakedownFactor[1], 0.0);
  ASSERT_EQ(ui_.messageBoxes.size(), 1u);
}

TEST_F(ModelFile, DeletingTheBuildingEndsTheModel) {
  Telaio3d = new cTelaio3d();
  EXPECT_TRUE(StructuralModelExists());
  ASSERT_NE(Analysis().FrameAnalysisStage(), nullptr);
  EXPECT_EQ(*Analysis().FrameAnalysisStage(), StageDefineElements);
  CreateBuilding();
  EXPECT_EQ(Modello, nullptr);
  EXPECT_EQ(Telaio3d, nullptr);
}

}  // namespace
