/*
 * Checks how the shared selection state in Flux clamps, steps and reports changes, and how command
 * codes reach windows through their tags. The selection tests set counts in Dimensions and options
 * in ProjectParameters, call Flux and read its fields back; ranges come from those globals at the
 * time of the call, so the counts have to be set before the request. Compound selections depend on
 * callbacks of the design layer double, which a test assigns when it wants geometry built. Flux,
 * the tables and the window list are global, so the fixtures put them back between tests.
 */
#include "model/hub/flux.h"

#include <gtest/gtest.h>

#include <cstring>

#include "model/building.h"
#include "model/records/dimensions.h"
#include "model/records/limit_state.h"
#include "model/records/load_condition.h"
#include "model/records/project.h"
#include "model/reinforcement/reinf_tables.h"
#include "tests/support/layer_doubles.h"
#include "tests/support/recording_ui.h"
#include "tests/support/fresh_building.h"

namespace {

// A new default building, the selection hub back to its start, a design
// layer that builds nothing until a test says so, no open windows.
class SelectionHub : public FreshBuildingTest {
 protected:

  // Sets a column's storey count, which the data check derives into byte 36.
  static void SetStoreys(int level, int columnLine, int16_t storeys) {
    // The line number is 1-based and the table's second index 0-based, while the level is passed
    // as it is. Copying the bytes avoids reading the record through a pointer to another type.
    std::memcpy(reinterpret_cast<unsigned char*>(&LevelColumnTable.At(level, columnLine - 1)) + 36, &storeys,
                sizeof storeys);
  }

  // Callbacks assigned here capture locals of the test body by reference, and this member outlives
  // that body, so they may not be called once the body has returned.
  TestDesignLayer design;
};

TEST_F(SelectionHub, ResetReturnsEveryItemToItsFirstAndReloadsTheTemplates) {
  Flux.level = 3;
  // Each starting value differs from the one expected after Reset, so an item that Reset skipped
  // would show up.
  Flux.frame = Flux.loadCase = Flux.curvePage = Flux.stackRow = Flux.mode = 9;
  Flux.limitState = 5;
  Flux.drawingKind = 4;
  std::strcpy(CurrentObjectTemplates.section.nome, "altro");
  CurrentObjectTemplates.span.i = 7;
  std::memset(&CurrentObjectTemplates.level, 0x55, sizeof CurrentObjectTemplates.level);

  Flux.Reset();
  EXPECT_EQ(Flux.level, 0);
  EXPECT_EQ(Flux.frame, 1);
  EXPECT_EQ(Flux.loadCase, 1);
  EXPECT_EQ(Flux.curvePage, 1);
  EXPECT_EQ(Flux.stackRow, 1);
  EXPECT_EQ(Flux.mode, 1);
  EXPECT_EQ(Flux.limitState, 0);
  EXPECT_EQ(Flux.drawingKind, 4);  // not one of the current items

  EXPECT_STREQ(CurrentObjectTemplates.section.nome, "30x30");
  EXPECT_EQ(CurrentObjectTemplates.span.i, 1);
  EXPECT_EQ(CurrentObjectTemplates.span.j, 2);
  EXPECT_STREQ(CurrentObjectTemplates.level.nome, "Nuovo livello");
  // memcmp compares whole records, padding included, so the defaults must arrive as exact byte
  // copies and not just equal field by field.
  EXPECT_EQ(std::memcmp(&CurrentObjectTemplates.barType, &kDefaultBarTypeTemplate, sizeof(BarTypeRecord)), 0);
  EXPECT_EQ(std::memcmp(&CurrentObjectTemplates.beam, &kDefaultBeamTemplate, sizeof(SpanRecord)), 0);

  // The first limit state depends on the design code, so Reset has to consult the project and
  // cannot store a fixed 0.
  ProjectParameters.designCode = DesignCodeAllowable96;
  Flux.Reset();
  EXPECT_EQ(Flux.limitState, LimitStateAllowable);
}

// A request below the range becomes its lower end and one above becomes its upper end: with nb =
// 4, span 0 gives 1 and span 9 gives 4. When a count is 0 the lower end wins, so the frame is 1
// although there are no frames.
TEST_F(SelectionHub, SetCurrentClampsToTheCountsOfTheMoment) {
  Dimensions.nl = 0;
  Dimensions.nt = 0;
  Dimensions.nb = 4;
  Dimensions.nc = 6;
  struct {
    SelectionKind kind;
    int request, stored;
  } cases[] = {
      {SelectionLevel, 5, 0},       // no levels: the lower bound 0
      {SelectionFrame, 3, 1},       // no frames: the lower bound 1
      {SelectionSpan, 0, 1},
      {SelectionSpan, 9, 4},
      {SelectionColumnLine, -2, 1},
      {SelectionColumnLine, 6, 6},
      {SelectionBarType, 100, Dimensions.na},
      {SelectionFootingType, 2, 1},  // one footing type
  };
  for (const auto& c : cases) {
    Flux.SetCurrent(c.kind, c.request);
    int lo, hi;
    // Range has to know each kind that SetCurrent stores; its bounds are not compared here.
    ASSERT_TRUE(Flux.Range(c.kind, lo, hi));
    // The last branch catches whatever is left, so a kind added to the table needs its own branch
    // or it would be compared with footingType.
    int stored = c.kind == SelectionLevel ? Flux.level
                 : c.kind == SelectionFrame ? Flux.frame
                 : c.kind == SelectionSpan ? Flux.span
                 : c.kind == SelectionColumnLine ? Flux.columnLine
                 : c.kind == SelectionBarType ? Flux.barType
                 : Flux.footingType;
    EXPECT_EQ(stored, c.stored) << "kind " << c.kind << " request " << c.request;
  }
}

// The return value tells whether the stored value changed after clamping, not whether the request
// differed. Span 2 asked for 0 becomes 1 and returns true; asking for 0 again clamps to 1, equals
// the stored value and returns false.
TEST_F(SelectionHub, AnUnchangedValueReturnsFalseAndClearsLastKind) {
  Dimensions.nb = 4;
  Flux.span = 2;
  EXPECT_TRUE(Flux.SetCurrent(SelectionSpan, 0));
  EXPECT_EQ(Flux.span, 1);
  EXPECT_EQ(Flux.lastKind, SelectionSpan);
  EXPECT_FALSE(Flux.SetCurrent(SelectionSpan, 0));  // clamps to the current value
  EXPECT_EQ(Flux.lastKind, 0);

  // Values that are no SelectionKind change nothing, not even lastKind.
  Flux.lastKind = SelectionSpan;
  // SetCurrent and Range must agree on which numbers are kinds, so both are asked. A rejected kind
  // differs from an unchanged value, which does clear lastKind.
  for (int kind : {0, 2, 17, 22, 26, 28, 1000}) {
    EXPECT_FALSE(Flux.SetCurrent(static_cast<SelectionKind>(kind), 1)) << kind;
    int lo, hi;
    EXPECT_FALSE(Flux.Range(kind, lo, hi)) << kind;
  }
  EXPECT_EQ(Flux.lastKind, SelectionSpan);
}

TEST_F(SelectionHub, LimitStateRangeFollowsTheDesignCode) {
  ProjectParameters.designCode = DesignCodeAllowable96;
  ProjectParameters.seismicLimitStates = 0;
  // Under this code the range is the single value 8, so requests below, at and above it all end
  // there.
  for (int request : {0, 3, 7, 8, 12}) {
    Flux.SetCurrent(SelectionLimitState, request);
    EXPECT_EQ(Flux.limitState, 8) << request;
  }
  ProjectParameters.designCode = DesignCode2008;
  // Under this code the upper end is 3, or 7 once the seismic limit states are on; the lower end
  // is 0 in the last request below.
  Flux.SetCurrent(SelectionLimitState, 8);
  EXPECT_EQ(Flux.limitState, 3);
  ProjectParameters.seismicLimitStates = 1;
  Flux.SetCurrent(SelectionLimitState, 8);
  EXPECT_EQ(Flux.limitState, 7);
  Flux.SetCurrent(SelectionLimitState, -1);
  EXPECT_EQ(Flux.limitState, 0);
}

TEST_F(SelectionHub, LoadCaseCountsTheSeismicAndShakedownCases) {
  Dimensions.nlod = 4;
  // With four load conditions the highest case is 5, one past the conditions; the shakedown flag
  // adds another, 6.
  Flux.SetCurrent(SelectionLoadCase, 99);
  EXPECT_EQ(Flux.loadCase, 5);
  ProjectStateFlags.flag[FlagShakedownUL] = 1;
  Flux.SetCurrent(SelectionLoadCase, 99);
  EXPECT_EQ(Flux.loadCase, 6);
}

// A curve number one outside the page moves to the neighbouring page instead of clamping, as long
// as such a page exists. From page 1, curve 4, request 5 lands on page 2, curve 1.
TEST_F(SelectionHub, PushoverCurvesPageAcrossPages) {
  ProjectParameters.pushoverDirections = 2;
  ProjectParameters.pushoverDistribution = 2;  // both distributions: 4 curves per page
  ProjectParameters.pushoverEccentricity = 5;
  ProjectParameters.pushoverEccentricityOn = 1;  // 3 pages
  ASSERT_EQ(cFlux::CurvesPerPage(), 4);
  ASSERT_EQ(cFlux::CurvePages(), 3);

  Flux.curvePage = 1;
  Flux.curve = 4;
  EXPECT_TRUE(Flux.SetCurrent(SelectionPushoverCurve, 5));
  EXPECT_EQ(Flux.curvePage, 2);
  EXPECT_EQ(Flux.curve, 1);
  // The index is 0-based and runs across pages: (2 - 1) x 4 + (1 - 1) = 4. Page 3, curve 4 below
  // gives 2 x 4 + 3 = 11.
  EXPECT_EQ(Flux.CurrentCurveIndex(), 4);

  EXPECT_TRUE(Flux.SetCurrent(SelectionPushoverCurve, 0));
  EXPECT_EQ(Flux.curvePage, 1);
  EXPECT_EQ(Flux.curve, 4);

  // There is no page after the third, so request 5 clamps to curve 4. Starting from curve 3 keeps
  // this a real change, hence the true result.
  Flux.curvePage = 3;
  Flux.curve = 3;
  EXPECT_TRUE(Flux.SetCurrent(SelectionPushoverCurve, 5));
  EXPECT_EQ(Flux.curvePage, 3);
  EXPECT_EQ(Flux.curve, 4);
  EXPECT_EQ(Flux.CurrentCurveIndex(), 11);

  // Without the eccentricity there is one page and no paging.
  ProjectParameters.pushoverEccentricityOn = 0;
  Flux.curvePage = 1;
  Flux.SetCurrent(SelectionPushoverCurve, 9);
  EXPECT_EQ(Flux.curvePage, 1);
  EXPECT_EQ(Flux.curve, 4);
  Flux.SetCurrent(SelectionCurvePage, 3);
  EXPECT_EQ(Flux.curvePage, 1);
}

TEST_F(SelectionHub, BarRangesComeFromTheReinforcementAndTheGeometry) {
  Dimensions.nc = 2;
  ASSERT_TRUE(AllocColumnReinf());
  ASSERT_TRUE(GrowColumnRuns(ColumnReinfTable[1], 3));
  Flux.columnLine = 2;
  Flux.SetCurrent(SelectionColumnBar, 10);
  EXPECT_EQ(Flux.columnBar, 3);
  Flux.columnLine = 1;  // no runs
  Flux.SetCurrent(SelectionColumnBar, 10);
  EXPECT_EQ(Flux.columnBar, 1);
  // A current line beyond the table must not be used as an index; the bar falls back to 1, as for
  // a line without runs.
  Flux.columnLine = 7;  // beyond the table
  Flux.SetCurrent(SelectionColumnBar, 10);
  EXPECT_EQ(Flux.columnBar, 1);

  // Without the design layer's geometry the raft allows its 4 fixed bars.
  Flux.SetCurrent(SelectionRaftBar, 50);
  EXPECT_EQ(Flux.raftBar, 4);
  // Five outline edges raise the limit from 4 to 24, which fits four further bars for each edge: 4
  // + 4 x 5.
  design.raftOutlineEdgeCount = [] { return 5; };
  Flux.SetCurrent(SelectionRaftBar, 50);
  EXPECT_EQ(Flux.raftBar, 24);
}

TEST_F(SelectionHub, StepLoadConditionSkipsConditionsNotInUse) {
  Dimensions.nlod = 4;
  // The table is 0-based and loadCase 1-based, so the conditions in use are cases 2 and 4.
  for (int i = 0; i < 4; ++i) LoadConditionTable[i].u = (i == 1 || i == 3) ? 1 : 0;

  ProjectParameters.seismicZone = 0;
  Flux.loadCase = 4;
  EXPECT_TRUE(Flux.StepLoadCondition(1));  // wraps to the first condition in use
  EXPECT_EQ(Flux.loadCase, 2);
  EXPECT_TRUE(Flux.StepLoadCondition(0));  // 0 steps backwards
  EXPECT_EQ(Flux.loadCase, 4);

  // With a seismic zone, case nlod + 1 = 5 joins the cycle after the conditions. From 5 the step
  // wraps, passes the unused case 1 and stops at 2.
  ProjectParameters.seismicZone = 2;
  EXPECT_TRUE(Flux.StepLoadCondition(1));  // stops at the seismic case
  EXPECT_EQ(Flux.loadCase, 5);
  EXPECT_TRUE(Flux.StepLoadCondition(1));
  EXPECT_EQ(Flux.loadCase, 2);

  // With no condition in use and no seismic case the search has to end by itself, return false and
  // keep the current case.
  for (int i = 0; i < 4; ++i) LoadConditionTable[i].u = 0;
  ProjectParameters.seismicZone = 0;
  EXPECT_FALSE(Flux.StepLoadCondition(1));
  EXPECT_EQ(Flux.loadCase, 2);
}

TEST_F(SelectionHub, StepLimitStateSkipsStatesWithoutChecksAndCapacityDesign) {
  ProjectParameters.designCode = DesignCode2008;
  ProjectParameters.seismicLimitStates = 1;
  // Clearing the flags first leaves only the states flagged below as candidates, and shows that a
  // step with no candidate fails without moving.
  for (int i = 0; i < kLimitStateCount; ++i) LimitStateTable[i].checkFlags = 0;
  Flux.limitState = 1;
  EXPECT_FALSE(Flux.StepLimitState(1));
  EXPECT_EQ(Flux.limitState, 1);

  // Capacity design is skipped even though it has a strength check, so the step excludes it by its
  // identity and not by its flags.
  LimitStateTable[LimitStateCapacityDesign].checkFlags = CheckBitStrength;
  LimitStateTable[LimitStateSeismicDamage].checkFlags = CheckBitAbsoluteDrift;  // no bit of the lowest three
  LimitStateTable[LimitStateQuasiPermanent].checkFlags = CheckBitCrack;
  LimitStateTable[LimitStateSeismicLife].checkFlags = CheckBitStress;
  EXPECT_TRUE(Flux.StepLimitState(1));
  EXPECT_EQ(Flux.limitState, LimitStateSeismicLife);
  EXPECT_TRUE(Flux.StepLimitState(1));  // past 5, 6 and 7 round to 0
  EXPECT_EQ(Flux.limitState, LimitStateQuasiPermanent);
  // Going back from the quasi-permanent state wraps to the top and again passes over capacity
  // design and the damage state.
  EXPECT_TRUE(Flux.StepLimitState(-1));
  EXPECT_EQ(Flux.limitState, LimitStateSeismicLife);
}

TEST_F(SelectionHub, CompoundSelectionsFailWithoutTheirGeometry) {
  Dimensions.nc = 3;
  Dimensions.nt = 4;
  Flux.columnLine = 1;
  Flux.frame = 1;
  // No callback is assigned yet, so each selection fails, and the line and frame must keep their
  // values: nothing may be stored before the geometry exists.
  EXPECT_FALSE(Flux.SelectFooting(2));
  EXPECT_FALSE(Flux.SelectBeam(1, 3, true));
  EXPECT_FALSE(Flux.SelectColumn(2));
  EXPECT_FALSE(Flux.SelectRaft(1));
  EXPECT_EQ(Flux.columnLine, 1);
  EXPECT_EQ(Flux.frame, 1);

  // A callback that is present but reports failure counts the same as a missing one.
  bool built = false;
  design.buildBeamLine = [&](int, int, bool) { return built; };
  EXPECT_FALSE(Flux.SelectBeam(1, 3, true));
  EXPECT_EQ(Flux.frame, 1);
}

TEST_F(SelectionHub, SelectBeamStoresSilentlyOrThroughSetCurrent) {
  Dimensions.nt = 4;
  int calls = 0;
  bool bars = false;
  design.buildBeamLine = [&](int level, int frame, bool withBars) {
    ++calls;
    bars = withBars;
    // Only level 1 with frame 3 succeeds, so swapped arguments would fail the selection.
    return level == 1 && frame == 3;
  };
  Flux.lastKind = 0;
  ASSERT_TRUE(Flux.SelectBeam(1, 3, false));
  EXPECT_EQ(Flux.frame, 3);
  EXPECT_EQ(Flux.level, 1);
  EXPECT_EQ(Flux.lastKind, 0);  // stored without SetCurrent
  EXPECT_FALSE(bars);

  // Moving level and frame away makes the next selection a real change; storing equal values
  // through SetCurrent would leave lastKind at 0.
  Flux.level = 0;
  Flux.frame = 1;
  Flux.beamLineZone = 5;
  ASSERT_TRUE(Flux.SelectBeamWithBars(1, 3, true));
  EXPECT_TRUE(bars);
  EXPECT_EQ(Flux.frame, 3);
  EXPECT_EQ(Flux.level, 1);
  EXPECT_EQ(Flux.lastKind, SelectionLevel);  // the level was made current last
  EXPECT_EQ(Flux.beamLineZone, 1);
  // One build for each selection: storing the frame and then the level does not build the line
  // again.
  EXPECT_EQ(calls, 2);
}

TEST_F(SelectionHub, AColumnStackIsSelectedOnlyAtALevelItsColumnReaches) {
  Dimensions.nl = 4;
  Dimensions.nc = 2;
  ASSERT_TRUE(LevelColumnTable.Allocate(4, 2));
  SetStoreys(1, 2, 2);  // line 2: a column from level 1 spanning 2 storeys
  // The arguments are line, then level. A column starting at level 1 with 2 storeys reaches levels
  // 1 and 2, so the level equal to start plus storeys is already outside.
  EXPECT_FALSE(ColumnReachesLevel(2, 0));
  EXPECT_TRUE(ColumnReachesLevel(2, 1));
  EXPECT_TRUE(ColumnReachesLevel(2, 2));
  EXPECT_FALSE(ColumnReachesLevel(2, 3));
  EXPECT_FALSE(ColumnReachesLevel(1, 1));
  EXPECT_FALSE(ColumnReachesLevel(3, 1));  // no such line
  EXPECT_FALSE(ColumnReachesLevel(2, 9));  // no such level

  int calls = 0;
  design.buildColumnStackAtLevel = [&](int, int) {
    ++calls;
    return true;
  };
  EXPECT_FALSE(Flux.SelectColumnStackAtLevel(3, 2, true));
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(Flux.level, 0);
  ASSERT_TRUE(Flux.SelectColumnStackAtLevel(2, 2, true));
  EXPECT_EQ(Flux.columnLine, 2);
  EXPECT_EQ(Flux.level, 2);
}

TEST_F(SelectionHub, NotifyChangeAndInvalidateMarkTheBuildingUnsaved) {
  ASSERT_EQ(Building->saved, 1);
  EXPECT_EQ(Flux.NotifyChange(ChangeLevelData, InvalidationNone), 1);
  EXPECT_EQ(Flux.lastKind, ChangeLevelData);
  EXPECT_EQ(Building->saved, 1);  // level 0 leaves even the saved mark
  Flux.Invalidate(7);             // no such level
  EXPECT_EQ(Building->saved, 1);

  for (int level : {1, 2, 3, 4, 5, 6, 11, 12, 13, 21, 61}) {
    // The mark is set again on each pass, so each level has to clear it by itself.
    Building->saved = 1;
    EXPECT_EQ(Flux.NotifyChange(ChangeNone, static_cast<InvalidationLevel>(level)), 1);
    EXPECT_EQ(Flux.lastKind, 0);
    EXPECT_EQ(Building->saved, 0) << level;
  }
}

// These tests need no building. The window list and the pending navigation flag are global, so
// both are cleared before and after each test.
class FormCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    Windows().Clear();
    Flux.navigationPending = 0;
  }
  void TearDown() override {
    Windows().Clear();
    Flux.navigationPending = 0;
  }
};

// The tag holds the command code in its low part, below 32, and the accepted bits above it as
// multiples of 32. A post repaints when the code is not none and the window is inactive, a
// navigation is pending or the window asks for a repaint on every post.
TEST_F(FormCommands, APostWaitsInTheTagAndRepaintsUnlessTheWindowIsActive) {
  struct {
    bool active;
    bool navigation;
    int acceptedBits;
    int code;
    bool repaints;
  } cases[] = {
      {false, false, 0, FormCommandReload, true},
      {true, false, 0, FormCommandReload, false},  // the active grid updated itself already
      {true, true, 0, FormCommandNext, true},      // the tool bar started the action
      {true, false, RepaintOnEveryPost, FormCommandReload, true},
      {false, false, 0, FormCommandNone, false},
      {true, true, AcceptsPreviousNext, FormCommandNone, false},
  };
  for (const auto& c : cases) {
    // A delete code is already waiting in the tag, so the post has to replace it and not add to
    // it.
    RecordingWindow grid("grLiv", (c.acceptedBits | AcceptsInsertDelete) * 32 + FormCommandDelete);
    if (c.active) grid.MakeActive();
    Flux.navigationPending = c.navigation;
    PostFormCommand(&grid, c.code);
    EXPECT_EQ(grid.repaints, c.repaints ? 1 : 0) << c.active << c.navigation << c.acceptedBits << c.code;
    EXPECT_EQ(GetFormCommand(grid.tag), c.code);
    EXPECT_EQ(AcceptedCommands(grid.tag), c.acceptedBits | AcceptsInsertDelete);  // the high bits stay
    // A post to the active window uses up the pending navigation, even when the code is none and
    // nothing is repainted.
    EXPECT_EQ(Flux.navigationPending, c.active ? 0 : c.navigation);
    Windows().Clear();
  }
}

TEST_F(FormCommands, TheWindowActsOnTheLastPostAtItsPaint) {
  RecordingWindow grid("grTrv", 2 * 32);
  std::vector<int> ran;
  // The handler reads the tag at paint time, so it sees the code as it is then, not as it was when
  // posted.
  grid.onRepaint = [&](RecordingWindow& w) { ran.push_back(GetFormCommand(w.Tag())); };
  grid.MakeActive();
  PostFormCommand(&grid, FormCommandReload);
  // The tag has room for one code, so the second post overwrites the first and Reload is never
  // run. The window is active, so neither post repaints it.
  PostFormCommand(&grid, FormCommandRefreshRow);
  EXPECT_TRUE(ran.empty());
  EXPECT_EQ(grid.PendingCode(), FormCommandRefreshRow);
  grid.Repaint();  // its next paint
  EXPECT_EQ(ran, std::vector<int>{FormCommandRefreshRow});
}

TEST_F(FormCommands, PostsByNameReachOnlyOpenWindowsAndNullIsIgnored) {
  PostFormCommand(nullptr, FormCommandReload);
  PostFormCommand("grLiv", FormCommandReload);  // not open
  RecordingWindow view("frmVistaPia");
  PostFormCommand("frmVistaPia", FormCommandClose);
  EXPECT_EQ(view.tag, FormCommandClose);
  EXPECT_EQ(view.repaints, 1);
  // After closing, the name no longer finds the window, but the object still exists, so its tag
  // can show that the later post did not arrive.
  view.Close();
  PostFormCommand("frmVistaPia", FormCommandReload);
  EXPECT_EQ(view.tag, FormCommandClose);

  EXPECT_EQ(GetFormCommand(4 * 32 + 9), 9);
  // The C++ remainder takes the sign of the dividend: -33 % 32 is -1. Code that switches on the
  // result must allow for values below 0.
  EXPECT_EQ(GetFormCommand(-33), -1);  // a negative Tag gives a negative remainder
}

}  // namespace
