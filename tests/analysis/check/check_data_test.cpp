// The data check as a whole: the order of its groups, the counts, repeated
// runs, the model it creates and what it calls in work built elsewhere.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "analysis/check/check_data.h"
#include "analysis/frame/frame_geometry.h"
#include "analysis/model/modello.h"
#include "model/hub/flux.h"
#include "model/hub/invalidate.h"
#include "model/layers.h"
#include "model/messages.h"
#include "model/records/dimensions.h"
#include "model/records/frame.h"
#include "model/records/load_condition.h"
#include "model/records/project.h"
#include "model/records/section_type.h"
#include "model/records/slab_zone.h"
#include "model/records/span.h"
#include "model/reinforcement/reinf_tables.h"
#include "platform/strings.h"
#include "tests/analysis/check/check_fixture.h"
#include "tests/support/failing_allocation.h"
#include "tests/support/grid_building.h"
#include "tests/support/layer_doubles.h"

namespace {

using DataCheck = CheckFixture;

TEST_F(DataCheck, AGridBuildingMakesAModel) {
  MakeGridBuilding(3, 2, 3);
  // The member geometries of the design layer go with the frame geometry.
  TestDesignLayer design;
  int allocations = 0;
  design.createMemberGeometries = [&](int supports, int levels) {
    ++allocations;
    EXPECT_EQ(supports, 4);
    EXPECT_EQ(levels, 4);
  };
  EXPECT_TRUE(Check());
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(allocations, 1);
  ASSERT_EQ(FrameGeometryTable.size(), 7u);
  for (const FrameGeometry& g : FrameGeometryTable) EXPECT_EQ(g.nodes.size(), 4u * 4u);
  EXPECT_EQ(Dimensions.nt, 7);
  EXPECT_EQ(Dimensions.nnt, 4);
  EXPECT_EQ(Dimensions.nbt, 4 * 17);
  EXPECT_EQ(Dimensions.nct, 3 * 12);
  EXPECT_EQ(Dimensions.npt, 0);
  EXPECT_EQ(Dimensions.nst, 3 * 6);
  EXPECT_EQ(Dimensions.nplt, 0);
  EXPECT_EQ(Dimensions.nla, 3);
  EXPECT_NE(Modello, nullptr);
  EXPECT_TRUE(StructuralModelExists());
  EXPECT_EQ(ColumnReinfTable.Count(), 12);
  EXPECT_EQ(BeamReinfTable.Frames(), 7);
  EXPECT_EQ(Flux.confirmEdits, 1);
}

// Whenever the model is made the conditions in use follow the elements:
// the permanent condition always, the variable condition of every element
// with a section, none that no element names.
TEST_F(DataCheck, TheModelMarksTheConditionsInUse) {
  MakeGridBuilding(1, 1, 1);
  for (int i = 0; i < Dimensions.nlod; ++i) LoadConditionTable[i].u = i == 6 ? 1 : 0;  // as a text file leaves them
  LevelSpanTable.At(1, 0).idv = 5;
  EXPECT_TRUE(Check());
  EXPECT_EQ(LoadConditionTable[0].u & 0xFF, 1);
  EXPECT_EQ(LoadConditionTable[4].u & 0xFF, 1);
  EXPECT_EQ(LoadConditionTable[6].u & 0xFF, 0);
  int used = 0;
  for (int i = 0; i < Dimensions.nlod; ++i) used += LoadConditionTable[i].u & 0xFF;
  EXPECT_GE(used, 2);
}

TEST_F(DataCheck, RunningTwiceGivesTheSameMessagesAndCounts) {
  MakeGridBuilding(3, 2, 2);
  BeamSectionTable[1].inDesign = 0;  // warnings 10199 on every upper beam
  ASSERT_TRUE(Check());
  const auto first = Messages();
  const DimensionsRecord counts = Dimensions;
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first[0], Text(10199, {1, 1}));
  InvalidateModel();
  ASSERT_TRUE(Check());
  EXPECT_EQ(Messages(), first);
  EXPECT_EQ(std::memcmp(&counts, &Dimensions, sizeof counts), 0);
}

TEST_F(DataCheck, WithTheModelFlagSetNothingIsChecked) {
  MakeGridBuilding(1, 1, 1);
  MessageList.count[0] = 0;
  AddCheckMessage(" kept", 0, -1, -1);
  ProjectStateFlags.flag[FlagModel] = 1;
  Dimensions.nt = 99;
  EXPECT_TRUE(CheckData());
  EXPECT_EQ(Dimensions.nt, 99);
  EXPECT_EQ(Messages(), std::vector<std::string>{" kept"});
}

TEST_F(DataCheck, ANewRunDiscardsThePreviousModelAndTheLaterPhasesMessages) {
  MakeGridBuilding(1, 1, 1);
  ASSERT_TRUE(Check());
  ProjectPhase = PhaseBeams;
  AddCheckMessage("! old", 0, -1, -1);
  // A new model replaces the old one (its designed reinforcement cleared).
  TestDesignLayer design;
  int models = 0;
  design.clearDesignedReinforcement = [&models] { ++models; };
  ASSERT_TRUE(Check());
  EXPECT_EQ(models, 1);
  EXPECT_NE(Modello, nullptr);
  EXPECT_EQ(MessageList.count[PhaseBeams], 0);
  EXPECT_EQ(ProjectPhase, PhaseModel);
}

// The raft geometry of the design layer is dropped with the frames and, with
// rafts, once more before the model: one raft geometry at a time, even when
// the third group fails.
TEST_F(DataCheck, OneRaftGeometryAtATime) {
  MakeGridBuilding(1, 1, 1);
  TestDesignLayer design;
  int deleted = 0;
  design.deleteRaftGeometry = [&] { ++deleted; };
  ASSERT_TRUE(Check());
  EXPECT_EQ(deleted, 1);  // without rafts: with the frames only
  LevelSlabFieldTable.At(0, 0).impalcato = 2;  // a raft
  deleted = 0;
  InvalidateModel();
  ASSERT_TRUE(Check());
  EXPECT_EQ(deleted, 2);
  EXPECT_EQ(Dimensions.nplt, 1);
  LevelSpanTable.At(0, 0).sezione = 0;  // the raft lacks an edge beam: 10119
  deleted = 0;
  InvalidateModel();
  EXPECT_FALSE(Check());
  EXPECT_TRUE(Raised(10119));
  EXPECT_EQ(deleted, 2);
}

// No memory for the frame geometry refuses the model with the frames'
// message (10205) and leaves the building as it was: the next check makes
// the same model with the same messages.
TEST_F(DataCheck, AFailedFrameGeometryRefusesTheModel) {
  MakeGridBuilding(2, 1, 2);
  ASSERT_TRUE(Check());
  const auto messages = Messages();
  const DimensionsRecord counts = Dimensions;
  const size_t frames = FrameGeometryTable.size();
  ASSERT_GT(frames, 0u);
  InvalidateModel();
  {
    FailingAllocation fail(frames * sizeof(FrameGeometry));
    EXPECT_FALSE(Check());
    EXPECT_EQ(fail.Failures(), 1);
  }
  EXPECT_EQ(Count(10205), 1);
  EXPECT_TRUE(FrameGeometryTable.empty());
  EXPECT_FALSE(StructuralModelExists());
  EXPECT_EQ(ProjectStateFlags.flag[FlagModel], 0);

  InvalidateModel();
  ASSERT_TRUE(Check());
  EXPECT_EQ(Messages(), messages);
  EXPECT_EQ(std::memcmp(&counts, &Dimensions, sizeof counts), 0);
  EXPECT_EQ(FrameGeometryTable.size(), frames);
}

TEST_F(DataCheck, EnsureModelStoresTheResultAndShowsTheRefusal) {
  MakeGridBuilding(1, 1, 1);
  TestViewLayer views;
  int shown = 0;
  views.showModelWindow = [&shown] { ++shown; };
  EnsureModel(0);
  EXPECT_EQ(ProjectStateFlags.flag[FlagModel], 1);
  EXPECT_EQ(shown, 1);
  EXPECT_TRUE(ui.messageBoxes.empty());
  EnsureModel(-1);
  EXPECT_EQ(shown, 1);

  InvalidateModel();
  for (int l = 0; l < Dimensions.nl; ++l)
    for (int m = 0; m < Dimensions.nc; ++m) LevelColumnTable.At(l, m).sezione = 0;
  EnsureModel(PhaseElastic);  // refused; the elastic list is empty: no window
  EXPECT_EQ(ProjectStateFlags.flag[FlagModel], 0);
  ASSERT_EQ(ui.messageBoxes.size(), 1u);
  EXPECT_EQ(ui.messageBoxes[0].text, LoadResString(10010));
  EXPECT_EQ(ui.messageBoxes[0].caption, LoadResString(9016));
  EXPECT_EQ(shown, 1);
}

TEST_F(DataCheck, EnsureModelWithoutColumnLinesDoesNothing) {
  EnsureModel(0);
  EXPECT_EQ(ProjectStateFlags.flag[FlagModel], 0);
  EXPECT_TRUE(ui.messageBoxes.empty());
}

TEST_F(DataCheck, TheHubRegeneratesThroughTheInstalledLayers) {
  MakeGridBuilding(1, 1, 1);
  ASSERT_TRUE(Check());
  ProjectStateFlags.flag[FlagModel] = 1;
  Flux.Invalidate(InvalidationStructure);
  EXPECT_FALSE(StructuralModelExists());
  EXPECT_EQ(ProjectStateFlags.flag[FlagModel], 0);
  Analysis().EnsureModel();
  EXPECT_EQ(ProjectStateFlags.flag[FlagModel], 1);
}

}  // namespace
