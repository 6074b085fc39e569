/*
 * Tests how the hub answers a selection or an edit: it first updates the data derived from the
 * current items, then posts reloads to the open windows and runs the matching view operations.
 * Doubles stand in for windows and layers and append to one shared log, so a single joined string
 * checks which targets were reached and in what order. Each test builds the default plan, opens
 * windows, sets the hub's current items and the tables, and then triggers the hub. Item numbers in
 * the hub count from 1 while table indexes count from 0, so span 3 is slot 2.
 */
#include "model/hub/refresh.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "model/building.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/hub/flux.h"
#include "model/records/footing_type.h"
#include "model/records/frame.h"
#include "model/hub/invalidate.h"
#include "model/records/project.h"
#include "model/reinforcement/reinf_tables.h"
#include "model/records/section_type.h"
#include "model/records/slab_type.h"
#include "model/records/slab_zone.h"
#include "model/records/span.h"
#include "model/hub/window_names.h"
#include "tests/support/layer_doubles.h"
#include "tests/support/recording_ui.h"
#include "tests/support/square_plan.h"
#include "tests/support/fresh_building.h"

namespace {

// Everything the fan-out did, in order: "grLiv" for a Reload posted to grLiv,
// "grLiv:16" for another code, "x grLiv" for a close, and the calls of the
// hooks the test installed.
std::vector<std::string> gLog;

// Puts one space between entries and none at the ends, so a log can be compared with a plain
// string. An empty log gives "", which is what the rows for kinds without windows expect.
std::string Joined() {
  std::string s;
  for (const std::string& e : gLog) s += (s.empty() ? "" : " ") + e;
  return s;
}

// Logs a post or a close and still passes it to the base class, so the window registry keeps
// following the real state while the order is recorded.
class LoggingWindow : public RecordingWindow {
 public:
  explicit LoggingWindow(const std::string& name) : RecordingWindow(name) {}
  void SetTag(int value) override {
    RecordingWindow::SetTag(value);
    // Only the remainder modulo 32 is the command, so a tag raised by any multiple of 32 logs the
    // same entry. A value of 48, for example, gives 48 % 32 = 16 and logs "name:16".
    gLog.push_back(value % 32 == FormCommandReload ? name : name + ":" + std::to_string(value % 32));
  }
  void Close() override {
    gLog.push_back("x " + name);
    RecordingWindow::Close();
  }
};

// The returned hook keeps the pointer and not a copy of the text, so the argument must outlive it.
// The string literals passed here do.
std::function<void()> Logs(const char* what) {
  return [what] { gLog.push_back(what); };
}

// A new default building (2 levels, 4 column lines, 4 spans, 1 slab zone),
// the hub at its start, layers that do nothing until a test says so, no
// open windows.
class Fanout : public FreshBuildingTest {
 protected:
  void SetUp() override {
    FreshBuildingTest::SetUp();
    MakeSquarePlan();
    Flux.Reset();
    Flux.lastKind = 0;
    Flux.navigationPending = 0;
    Windows().Clear();
    // Cleared last, so nothing logged by the preceding steps can show up in a test's expected
    // string.
    gLog.clear();
  }
  void TearDown() override {
    // Destroys the windows before the base class tears the building down. Left to the fixture's
    // destructor, they would live until after TearDown.
    windows_.clear();
    // Runs after every test, including those that never allocated a frame table and one that has
    // already freed it, so the call must tolerate both. The counts below are reset with it because
    // they are globals that would carry over to the next test.
    FreeFrameTable();
    Dimensions.nt = Dimensions.nit = 0;
    gLog.clear();
    FreshBuildingTest::TearDown();
  }
  // Takes names separated by blanks, in the same form as the expected logs, so one string can
  // serve both to open windows and to check them.
  void Open(const std::string& names) {
    std::istringstream in(names);
    std::string name;
    while (in >> name) windows_.push_back(std::make_unique<LoggingWindow>(name));
  }
  // Opens every name in the table, so a target absent from the log was left out by the fan-out and
  // not skipped for being closed.
  void OpenAll() {
    for (const char* name : kWindowNames) windows_.push_back(std::make_unique<LoggingWindow>(name));
  }
  // The view operations and re-layouts, logged by name.
  void LogViewOperations() {
    views_.flashCurrentFrame = Logs("FlashCurrentFrame");
    views_.flashCurrentBeam = Logs("FlashCurrentBeam");
    views_.flashCurrentColumn = Logs("FlashCurrentColumn");
    views_.flashCurrentSlab = Logs("FlashCurrentSlab");
    views_.repaintFrameViewOnBeamChange = Logs("RepaintOnBeamChange");
    views_.repaintFrameViewOnColumnChange = Logs("RepaintOnColumnChange");
    views_.showCurrentBeamBar = Logs("ShowBeamBar");
    views_.showCurrentColumnBar = Logs("ShowColumnBar");
    views_.showCurrentStackBar = Logs("ShowStackBar");
    views_.showCurrentFootingBar = Logs("ShowFootingBar");
    views_.showCurrentRaftBar = Logs("ShowRaftBar");
    // The re-layouts belong to the design layer and not to the view layer, but they write to the
    // same log, which lets a test check that they come before the window posts.
    design_.relayoutBeamLine = Logs("RelayoutBeamLine");
    design_.relayoutColumnStack = Logs("RelayoutColumnStack");
    design_.relayoutFooting = Logs("RelayoutFooting");
    design_.relayoutRaft = Logs("RelayoutRaft");
  }
  LoggingWindow* Window(const std::string& name) {
    for (auto& w : windows_)
      if (w->name == name) return w.get();
    return nullptr;
  }

  TestAnalysisLayer analysis_;
  TestDesignLayer design_;
  TestViewLayer views_;
  // Owns the windows. A closed window leaves the registry but its object stays here until
  // TearDown.
  std::vector<std::unique_ptr<LoggingWindow>> windows_;
};

TEST(WindowNames, EveryGridViewAndPanelHasOneDistinctName) {
  std::set<std::string> names;
  int grids = 0;
  for (const char* name : kWindowNames) {
    EXPECT_TRUE(names.insert(name).second) << name;
    // Searching backwards from position 0 can match only at the start, so this is a prefix test
    // and counts names beginning with "gr".
    if (std::string(name).rfind("gr", 0) == 0) ++grids;
  }
  EXPECT_EQ(grids, 50);  // the data-entry and result grids
  EXPECT_STREQ(WindowName::glMdl, "glMdl");
  EXPECT_STREQ(WindowName::frmVistaDiaTrv, "frmVistaDiaTrv");
}

// Every row of the fan-out with every window open: the windows posted and the
// view operations called, in order.
TEST_F(Fanout, EachKindReachesItsWindowsInOrder) {
  const std::string level =
      "grAlt grAtt grFep grFet grLiv grPil grSol grSpp grSta grSca grSpt grSppl grSpa grFepa grOdm grTrv grStrv grSpil grScf grSpan "
      "grSzt grSzp grVspt grVsco frmVistaPia frmVistaTel frmVistaTrv frmVistaPil frmVistaDiaTrv frmVistaDiaPil grDso";
  const std::string frame = "grAlt grAtt frmVistaTrv frmVistaTel FlashCurrentFrame frmVistaDiaTrv frmVistaDiaPil";
  const std::string span =
      "grCam grTrv grTer grStrv grSpan grSzt grVsco grSca frmVistaTrv FlashCurrentBeam RepaintOnBeamChange "
      "frmVistaDiaTrv frmDis";
  const std::string columnLine =
      "grAlp grApl grAtp grMon grPil grSpil grScf grSzp grVspt frmVistaPil frmVistaPls frmVistaPln "
      "FlashCurrentColumn RepaintOnColumnChange frmVistaDiaPil frmDis";
  const std::string slabZone = "grCso grSol grTso grAplt grSplt frmVistaPlt FlashCurrentSlab grDso frmDis";
  const std::string limitState =
      "RelayoutBeamLine RelayoutColumnStack RelayoutFooting frmVistaTrv frmVistaPil frmVistaPls frmVistaPln "
      "frmVistaPlt frmVistaDiaTrv frmVistaDiaPil glMdl grSlv grVsco grVspt";
  const std::string curve = "frmVistaPsh grRks grPsh grEqp glMdl";
  const std::string loadCase = "grLod grStrv grSpil grScf grSpan grSplt grSca glMdl";
  const std::string design = "tbPsm tbPsmQ tbGre grSlv tbOve frmVistaSpe grCls grBat tbSpg tbOan";
  const std::string parameters = "grGen grSol grTrv grPil tbPsm tbPsmQ tbGre tbOve tbSpg frmVistaSpe";
  // Kinds in one row must give exactly the same log. Where an edit does more than the selection of
  // the same item it has its own row: ChangeBeamBars logs RelayoutBeamLine and then the three
  // entries of SelectionBeamBar.
  const struct {
    std::vector<int> kinds;
    std::string expected;
  } rows[] = {
      {{SelectionLevel, ChangeLevelData}, level},
      {{SelectionFrame, ChangeFrameData}, frame},
      {{SelectionSpan, ChangeBeamData, ChangeSpanDefinitionData}, span},
      {{SelectionColumnLine, ChangeColumnData}, columnLine},
      {{ChangeColumnLineData}, "grCam grCso " + columnLine},
      {{SelectionSlabZone, ChangeSlabFieldData, ChangeSlabZoneData}, slabZone},
      {{SelectionLimitState, ChangeLimitStateData}, limitState},
      {{SelectionPushoverCurve, SelectionCurvePage}, curve},
      {{ChangeBeamSectionData}, "grTrv frmVistaPia frmVistaTel grSzt"},
      {{SelectionBeamSection}, "grSzt"},
      {{ChangeColumnSectionData}, "grPil frmVistaPia frmVistaTel grSzp"},
      {{SelectionColumnSection}, "grSzp"},
      {{ChangeSectionUse}, "grTrv grPil frmVistaPia frmVistaTel"},
      {{SelectionSlabType, ChangeSlabTypeData}, "grTso grSol"},
      {{SelectionConcrete, ChangeConcreteData}, "grCls grLiv"},
      {{SelectionBarType, ChangeBarTypeData}, "grBat"},
      {{SelectionMode, ChangeModeData}, "grDin glMdl frmVistaSpe"},
      {{ChangeBeamBars}, "RelayoutBeamLine grAlt grAtt ShowBeamBar"},
      {{SelectionBeamBar}, "grAlt grAtt ShowBeamBar"},
      {{ChangeColumnBars}, "RelayoutColumnStack grAlp ShowColumnBar ShowStackBar"},
      {{SelectionColumnBar}, "grAlp ShowColumnBar ShowStackBar"},
      {{ChangeFootingBars}, "RelayoutFooting grAlp grApl ShowFootingBar"},
      {{SelectionFootingBar}, "grApl ShowFootingBar"},
      {{ChangeRaftBars}, "RelayoutRaft grAplt ShowRaftBar"},
      {{SelectionRaftBar}, "grAplt ShowRaftBar"},
      {{ChangeFootingTypeData}, "grMon grPln"},
      {{SelectionFootingType}, "grPln"},
      {{SelectionLoadCase, ChangeLoadConditionData}, loadCase},
      {{ChangeDesignSettings, 26}, design},
      {{ChangeGeneralData, ChangeParameters}, parameters},
      {{0, SelectionSpare, 17, SelectionBeamLineZone, 22, 28, 36, 44, 56, -1}, ""},
  };
  OpenAll();
  LogViewOperations();
  for (const auto& row : rows) {
    for (int kind : row.kinds) {
      gLog.clear();
      // Setting the kind directly and calling RefreshViews tests the fan-out alone: no current
      // item changes and no derived data is recomputed, so the order of the rows does not matter.
      Flux.lastKind = kind;
      Flux.RefreshViews();
      EXPECT_EQ(Joined(), row.expected) << "kind " << kind;
    }
  }

  gLog.clear();
  RefreshDataGrids();
  // This order belongs to RefreshDataGrids alone and follows none of the rows above. No view,
  // panel or hook appears in it, although all are open or installed.
  EXPECT_EQ(Joined(),
            "grLiv grMon grCam grCso grSzt grSzp grTso grBat grTrv grPil grSol grAlt grAtt grAlp grAtp grApl grAplt "
            "grSta grDin grPia grTer grFep grFet grSpp grSpt grSppl grSpa grFepa grSlv grQve grGen grScf grCls grPln grOdm");
}

TEST_F(Fanout, ClosedWindowsAreSkippedAndTheirViewOperationsNotRun) {
  Open("grTrv frmVistaTel");
  LogViewOperations();
  Flux.lastKind = SelectionSpan;
  Flux.RefreshViews();
  // The repaint is logged while frmVistaTel is open, yet that view gets no post of its own for a
  // span. FlashCurrentBeam goes with frmVistaTrv, which is closed here.
  EXPECT_EQ(Joined(), "grTrv RepaintOnBeamChange");  // no plan view, no flash
}

TEST_F(Fanout, TheSeismicCaseIsNotPostedToThe3DView) {
  Open("grLod glMdl");
  // Load cases count from 1, so the last ordinary condition has the number nlod and the seismic
  // case is nlod + 1, a valid selection just past the table's count.
  const int conditions = Dimensions.nlod;
  ASSERT_TRUE(Flux.SetCurrent(SelectionLoadCase, conditions + 1));  // the seismic case
  EXPECT_EQ(Joined(), "grLod");
  gLog.clear();
  ASSERT_TRUE(Flux.SetCurrent(SelectionLoadCase, conditions));
  EXPECT_EQ(Joined(), "grLod glMdl");
}

// Frame 1 holds spans 1 and 5 (5 being the first half of span 4, split by the
// data check), frame 2 spans 3 and 4.
class SpanFrames : public Fanout {
 protected:
  void SetUp() override {
    Fanout::SetUp();
    Dimensions.nb = 5;
    Dimensions.dnb = 1;
    // half1 holds a span number counted from 1, whereas the frame lists below hold indexes from 0.
    // The same span 5 is therefore written as 5 here and as 4 in FrameSpans(0)[1].
    SpanDefinitionTable[3].half1 = 5;
    SpanDefinitionTable[3].half2 = 0;
    Dimensions.nit = 0;
    ASSERT_TRUE(AllocFrameTable(2, 10));
    Dimensions.nt = 2;
    // Each frame's list needs its two places reserved before FrameSpans can be written.
    ASSERT_EQ(ReserveFrameLists(0, 2), 2);
    ASSERT_EQ(ReserveFrameLists(1, 2), 2);
    FrameSpans(0)[0] = 0;
    FrameSpans(0)[1] = 4;
    FrameSpans(1)[0] = 2;
    FrameSpans(1)[1] = 3;
  }
};

TEST_F(SpanFrames, SelectingASpanMakesItsFrameCurrentAndTakesItsBeamSection) {
  Open("grAlt grCam");
  // Slot 2 at level 0 is span 3, given a section other than the default so that the hub's value
  // must have come from this record. Section 0 in the next line means that span 2 carries no beam.
  LevelSpanTable.At(0, 2).sezione = 4;
  LevelSpanTable.At(0, 1).sezione = 0;

  ASSERT_TRUE(Flux.SetCurrent(SelectionSpan, 3));
  EXPECT_EQ(Flux.frame, 2);
  EXPECT_EQ(Flux.beamSection, 4);
  EXPECT_EQ(Joined(), "grAlt grCam");  // the frame's windows, then the span's

  gLog.clear();
  // A failed lookup keeps the earlier values: frame 2 and section 4 remain from span 3 and are not
  // reset to 0. As the frame does not change, its window grAlt is not posted either.
  ASSERT_TRUE(Flux.SetCurrent(SelectionSpan, 2));  // no frame holds it, no beam on it
  EXPECT_EQ(Flux.frame, 2);
  EXPECT_EQ(Flux.beamSection, 4);
  EXPECT_EQ(Joined(), "grCam");

  // Frame 2 lists span 4 itself and frame 1 lists its half, span 5. Getting frame 1 shows that the
  // half is what is looked up for a split span.
  ASSERT_TRUE(Flux.SetCurrent(SelectionSpan, 4));  // split: found through its first half
  EXPECT_EQ(Flux.frame, 1);
  EXPECT_EQ(Flux.beamSection, 1);  // the default foundation beam

  gLog.clear();
  FreeFrameTable();  // no frames: the current frame stays
  ASSERT_TRUE(Flux.SetCurrent(SelectionSpan, 3));
  EXPECT_EQ(Flux.frame, 1);
  EXPECT_EQ(Joined(), "grCam");
}

// Tells whether a beam's outline has been computed: an untouched one is all zeros, while a
// computed one has width and so at least one corner off the origin. Tests use it to see which
// beams an edit reached.
bool HasOutline(const SpanRecord& beam) {
  for (const TPoint& p : beam.webOutline)
    if (p.x != 0 || p.y != 0) return true;
  return false;
}

TEST_F(Fanout, AColumnLineEditUpdatesItsSpansZonesAndColumnsThenReloads) {
  Open("grCam grCso grMon");
  // Line 2 moves to (6000, 0); spans 1 (1-2) and 4 (2-4) meet it. Line 3
  // goes one level down into the ground, so the zone loses its slab field at
  // level 0.
  ColumnLineTable[1].xf = 6000;
  // The edit finds the spans to update through this list on the line, so the test fills it by hand
  // with span numbers counted from 1.
  ColumnLineTable[1].nSpans = 2;
  ColumnLineTable[1].spans[0] = 1;
  ColumnLineTable[1].spans[1] = 4;
  ColumnLineTable[2].lf = 1;
  // A type other than the 1 kept at level 1, so the two levels can be told apart after the cut:
  // level 0 must drop from 2 to 0 while level 1 keeps its 1.
  LevelSlabFieldTable.At(0, 0).impalcato = 2;
  Flux.columnLine = 2;
  Flux.level = 1;

  EXPECT_EQ(Flux.NotifyChange(ChangeColumnLineData, InvalidationNone), 1);
  EXPECT_EQ(SpanDefinitionTable[0].luce, 600);
  // Span 4 now runs from (6000, 0) to (5000, 5000), which gives 5099.02 mm and so 509 cm after
  // truncation.
  EXPECT_EQ(SpanDefinitionTable[3].luce, 509);  // sqrt(1000^2 + 5000^2) mm, truncated to cm
  EXPECT_EQ(SpanDefinitionTable[1].luce, 0);    // not on the line
  for (int l = 0; l < 2; ++l) {
    const SpanRecord& beam = LevelSpanTable.At(l, 0);
    const int32_t halfWidth = BeamSectionTable[beam.sezione - 1].b / 2;
    EXPECT_EQ(beam.webOutline[0].x, 0) << l;  // corner 1, at line 1
    EXPECT_EQ(beam.webOutline[0].y, -halfWidth) << l;
    EXPECT_TRUE(HasOutline(LevelSpanTable.At(l, 3))) << l;
    EXPECT_FALSE(HasOutline(LevelSpanTable.At(l, 1))) << l;
  }
  EXPECT_EQ(LevelColumnTable.At(1, 1).xc, 6000);
  EXPECT_EQ(LevelSlabFieldTable.At(0, 0).impalcato, 0);  // cut, reporting its own change
  EXPECT_EQ(LevelSlabFieldTable.At(1, 0).impalcato, 1);
  EXPECT_EQ(SlabZoneTable[0].lf, 1);
  // Both levels were updated, yet the current level must still be the one set before the edit.
  EXPECT_EQ(Flux.level, 1);
  EXPECT_EQ(Flux.columnSection, 3);
  // The first grCso comes from the slab field's own change, sent while the derived data is being
  // updated. The other three are the line edit's fan-out, which must come after that update so
  // that the windows reload finished data.
  EXPECT_EQ(Joined(), "grCso grCam grCso grMon");
}

TEST_F(Fanout, AColumnLineEditRefinesTheUserSpanOfASplitHalf) {
  // Span 5 is the generated first half of span 1 and the only span on line 2.
  Dimensions.nb = 5;
  Dimensions.dnb = 1;
  SpanDefinitionTable[4] = kDefaultSpans[0];
  SpanDefinitionTable[0].half1 = 5;
  for (int l = 0; l < 2; ++l) LevelSpanTable.At(l, 4) = DefaultBeamRecord(l);
  // Computed before the line moves, so span 1 starts with a length of 500 and the checks below can
  // show that this value is kept.
  ComputeSpanGeometry(1);
  ColumnLineTable[1].xf = 6000;
  ColumnLineTable[1].nSpans = 1;
  ColumnLineTable[1].spans[0] = 5;
  Flux.columnLine = 2;

  Flux.NotifyChange(ChangeColumnLineData, InvalidationNone);
  EXPECT_EQ(SpanDefinitionTable[4].luce, 600);
  EXPECT_EQ(SpanDefinitionTable[0].luce, 500);  // the user span's geometry is not the half's business
  for (int l = 0; l < 2; ++l) {
    EXPECT_EQ(LevelSpanTable.At(l, 4).webOutline[1].x, 6000) << l;
    // The user span's beam outline is redone through its half even though its stored length stays
    // at 500: the corner at end j moves from x = 5000 to 6000.
    EXPECT_EQ(LevelSpanTable.At(l, 0).webOutline[1].x, 6000) << l;  // its end j follows the line
  }
}

TEST_F(Fanout, AColumnTakesItsPlaceFromTheLineOrFromTheColumnAbove) {
  ColumnLineTable[0].xf = 100;
  ColumnLineTable[0].yf = 200;
  const struct {
    // lf is the line's foundation level and level is the one being edited. The two points are the
    // centres expected afterwards at level 0 and level 1, whichever of them is the foundation.
    int lf, level;
    bool columnAbove;
    TPoint foundation, above;
  } cases[] = {
      {0, 1, true, {7, 7}, {100, 200}},       // above the foundation: placed from the line
      {0, 0, true, {1234, -56}, {1234, -56}},  // the foundation column takes the centre above it
      {0, 0, false, {100, 200}, {1234, -56}},  // nothing above: placed from the line
      {1, 1, true, {7, 7}, {1234, -56}},       // foundation at the top level: left as it is
      {1, 0, true, {7, 7}, {1234, -56}},
  };
  for (const auto& c : cases) {
    ColumnLineTable[0].lf = static_cast<int16_t>(c.lf);
    // Section 0 means no column, so the centre stored at level 1 must then be ignored. In the
    // third case it is still (1234, -56), but the foundation column goes to the line at (100,
    // 200).
    LevelColumnTable.At(1, 0).sezione = c.columnAbove ? 3 : 0;
    LevelColumnTable.At(1, 0).xc = 1234;
    LevelColumnTable.At(1, 0).yc = -56;
    // The 7s mark a record that nobody has written: a case expecting {7, 7} checks that the edit
    // left level 0 alone.
    LevelColumnTable.At(0, 0).xc = LevelColumnTable.At(0, 0).yc = 7;
    Flux.columnLine = 1;
    Flux.level = c.level;
    Flux.NotifyChange(ChangeColumnData, InvalidationNone);
    EXPECT_EQ(LevelColumnTable.At(0, 0).xc, c.foundation.x) << c.lf << " " << c.level;
    EXPECT_EQ(LevelColumnTable.At(0, 0).yc, c.foundation.y) << c.lf << " " << c.level;
    EXPECT_EQ(LevelColumnTable.At(1, 0).xc, c.above.x) << c.lf << " " << c.level;
    EXPECT_EQ(LevelColumnTable.At(1, 0).yc, c.above.y) << c.lf << " " << c.level;
  }
}

TEST_F(Fanout, ASectionEditRefinesEveryBeamOfThatSectionAtEveryLevel) {
  Open("grTrv grSzt");
  // Default beams: section 1 at the foundation, 2 above; span 3 at level 0
  // moved to section 2, span 2 at level 1 without a beam; span 5, generated
  // by the data check, is not the user's.
  Dimensions.nb = 5;
  Dimensions.dnb = 1;
  SpanDefinitionTable[4] = kDefaultSpans[0];
  // Gives all five spans their plan geometry first, so span 5 cannot be left out merely for
  // lacking it. This step fills no beam outline, as the expected string below shows.
  for (int s = 1; s <= 5; ++s) ComputeSpanGeometry(s);
  LevelSpanTable.At(0, 2).sezione = 2;
  LevelSpanTable.At(1, 4) = DefaultBeamRecord(1);
  LevelSpanTable.At(1, 1).sezione = 0;
  Flux.beamSection = 2;
  Flux.level = 1;
  Flux.NotifyChange(ChangeBeamSectionData, InvalidationNone);
  std::string refined;
  for (int l = 0; l < 2; ++l)
    for (int s = 0; s < 5; ++s)
      if (HasOutline(LevelSpanTable.At(l, s))) refined += std::to_string(s + 1) + "@" + std::to_string(l) + " ";
  // Entries read span@level. Level 0 has only span 3, the one moved to section 2. Level 1 lacks
  // span 2, which has no beam, and span 5, which is generated.
  EXPECT_EQ(refined, "3@0 1@1 3@1 4@1 ");
  EXPECT_EQ(Flux.level, 1);
  EXPECT_EQ(Joined(), "grTrv grSzt");
}

TEST_F(Fanout, SpanAndSlabZoneEditsUpdateTheirOwnDerivedDataFirst) {
  Open("grCam grCso");
  Flux.span = 2;
  Flux.level = 1;
  Flux.NotifyChange(ChangeSpanDefinitionData, InvalidationNone);
  EXPECT_EQ(SpanDefinitionTable[1].luce, 500);
  EXPECT_EQ(SpanDefinitionTable[1].alfa, 0);
  EXPECT_TRUE(HasOutline(LevelSpanTable.At(0, 1)));
  EXPECT_TRUE(HasOutline(LevelSpanTable.At(1, 1)));
  EXPECT_EQ(Flux.level, 1);
  // Taken from the span's beam at the current level 1, where the default section is 2; at level 0
  // it would be 1.
  EXPECT_EQ(Flux.beamSection, 2);
  EXPECT_EQ(Joined(), "grCam");

  gLog.clear();
  Flux.slabZone = 1;
  // Starts at 1 so that the 2 expected below can only come from the zone's slab field at the
  // current level.
  Flux.slabType = 1;
  LevelSlabFieldTable.At(1, 0).impalcato = 2;
  Flux.NotifyChange(ChangeSlabZoneData, InvalidationNone);
  // Vertices 1, 2, 4, 3: the edges 3-1, 1-2, 2-4 and 4-3.
  EXPECT_EQ(std::vector<int>(SlabZoneTable[0].l, SlabZoneTable[0].l + 4), (std::vector<int>{3, 1, 4, 2}));
  EXPECT_EQ(Flux.slabType, 2);
  EXPECT_EQ(Joined(), "grCso");
}

TEST_F(Fanout, TypeEditsRecomputeTheCurrentType) {
  SlabTypeTable[1].tipo = SlabSolid;
  SlabTypeTable[1].hm = 200;
  SlabTypeTable[1].hp = 0;
  // The results are zeroed beforehand, here and for the footing, so that values left from the
  // default building cannot satisfy the checks.
  SlabTypeTable[1].pt = 0;
  FootingTypeTable[0].computed = 0;
  FootingTypeTable[0].area = 0;
  Flux.slabType = 2;
  Flux.footingType = 1;
  Flux.NotifyChange(ChangeSlabTypeData, InvalidationNone);
  Flux.NotifyChange(ChangeFootingTypeData, InvalidationNone);
  EXPECT_EQ(SlabTypeTable[1].pt, 500);
  EXPECT_EQ(FootingTypeTable[0].computed, 1);
  EXPECT_EQ(double(FootingTypeTable[0].area), 8100.0);
  Flux.slabType = 9;  // no such type: nothing to compute
  // No check follows: the test asks only that a type number beyond the table is handled without a
  // failure.
  Flux.NotifyChange(ChangeSlabTypeData, InvalidationNone);
}

TEST_F(Fanout, DesignSettingsDecideTheSeismicLimitStates) {
  const struct {
    int code, zone, expected;
  } cases[] = {{DesignCode2008, 2, 1}, {DesignCode2008, 0, 0}, {DesignCodeAllowable96, 2, 0},
               {DesignCodeLimitStates96, 1, 0}};
  for (const auto& c : cases) {
    ProjectParameters.designCode = static_cast<int16_t>(c.code);
    ProjectParameters.seismicZone = static_cast<int16_t>(c.zone);
    // 7 is neither of the expected results, so the edit must write the field in every case,
    // including those that end at 0.
    ProjectParameters.seismicLimitStates = 7;
    Flux.NotifyChange(ChangeDesignSettings, InvalidationNone);
    EXPECT_EQ(ProjectParameters.seismicLimitStates, c.expected) << c.code << " " << c.zone;
  }
}

TEST_F(Fanout, DrawingViewsCloseWithoutAModelAndReloadWithOne) {
  const std::string views =
      "frmVistaPia frmVistaSpe frmVistaTrv frmVistaPil frmVistaPln frmVistaTel frmVistaPlt frmVistaPls "
      "frmVistaDiaTrv frmVistaDiaPil";
  Open(views);
  bool model = true;
  // The hook captures the variable by reference, so changing model below changes the answer
  // without installing another hook.
  analysis_.structuralModelExists = [&] { return model; };
  RefreshDrawingViews();
  EXPECT_EQ(Joined(), views);

  gLog.clear();
  model = false;
  RefreshDrawingViews();
  EXPECT_EQ(Joined(),
            "frmVistaPia frmVistaSpe x frmVistaTrv x frmVistaPil x frmVistaPln x frmVistaTel x frmVistaPlt "
            "x frmVistaPls x frmVistaDiaTrv x frmVistaDiaPil");
  EXPECT_TRUE(Windows().IsOpen(WindowName::frmVistaPia));
  EXPECT_TRUE(Windows().IsOpen(WindowName::frmVistaSpe));
  EXPECT_EQ(Windows().OpenNames().size(), 2u);
}

}  // namespace
