// The plan's DXF underlay state: opening a file, the "Sfondo Dxf" and
// "Fillature solide" switches, the file name, the unit ratios, the one colour
// table of the underlay window and the plan drawing, and the reload posted
// to the plan view.
#include "drawing/plan/plan_underlay.h"

#include <gtest/gtest.h>

#include <string>

#include "model/hub/window_names.h"
#include "model/records/settings.h"
#include "platform/ui.h"
#include "tests/drawing/drawing_test_support.h"
#include "tests/support/recording_ui.h"
#include "tests/support/underlay_file.h"

namespace {

// Drives the underlay's global state through its free functions and checks what each call leaves
// behind: the file name, the loaded and shown switches, the solid fills, the placed extents and
// the code waiting at the plan window. That state outlives a test, so the fixture resets it before
// and after each one and writes a small rectangle file anew. Tests that read extents open this
// file first. Those that check the post register a recording window just before the call of
// interest, so the pending code comes from that call.
class PlanUnderlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Windows().Clear();
    DrawingOptionsTable = kDefaultDrawingOptionsTable;
    DeleteUnderlay();
    ResetUnderlaySettings();
    path_ = TempPath("pianta architettonica.dxf");
    // Written for each test because one of them overwrites the file with an empty ENTITIES
    // section.
    WriteWholeFile(path_, RectangleDxf());
  }
  void TearDown() override {
    DeleteUnderlay();
    ResetUnderlaySettings();
    DrawingOptionsTable = kDefaultDrawingOptionsTable;
    Windows().Clear();
  }
  // Left, bottom, right, top in model mm, copied out so that a later refit cannot change a result
  // already taken. Needs an opened underlay.
  static std::vector<int32_t> Extents() {
    const int32_t* e = PlanUnderlay->ModelExtents();
    return {e[0], e[1], e[2], e[3]};
  }
  std::string path_;
};

TEST_F(PlanUnderlayTest, StartsAsTheUnderlayWindowShowsIt) {
  EXPECT_EQ(UnderlayFileName, "nessuno");
  EXPECT_FALSE(UnderlayLoaded());
  EXPECT_EQ(UnderlaySettings.unitsMode, 1);
  EXPECT_EQ(UnderlaySettings.unitIndex, 3);
  // The ratio agrees with unit index 3: UnderlayUnitRatio(3) is 1000, metres to mm.
  EXPECT_EQ(UnderlaySettings.unitsRatio, 1000.0);
  EXPECT_EQ(UnderlaySettings.anchor, 0);
  EXPECT_EQ(UnderlaySettings.colourIndex, 5);
  // One value, two names.
  UnderlaySettings.offsetX = 2500;
  EXPECT_EQ(DxfUnderlayOffsetX, 2500);
  DxfUnderlayUnitsRatio = 10.0;
  EXPECT_EQ(UnderlaySettings.unitsRatio, 10.0);
  PlanUnderlayColourIndex = 15;
  EXPECT_EQ(UnderlaySettings.colourIndex, 15);
}

TEST_F(PlanUnderlayTest, ColourTableIsTheListOfTheUnderlayWindow) {
  // "Viola", "Turchese" (the default), "Grigio chiaro" = "Argento", "Marrone", "Nero"; 0x00BBGGRR.
  EXPECT_EQ(UnderlayColourTable[0], 0x800080u);
  // Red sits in the low byte, so 0x0000FF is pure red and 0x800000 below is a dark blue.
  EXPECT_EQ(UnderlayColourTable[1], 0x0000FFu);
  EXPECT_EQ(UnderlayColourTable[3], 0x00FF00u);
  EXPECT_EQ(UnderlayColourTable[4], 0x008080u);
  EXPECT_EQ(UnderlayColourTable[kDefaultUnderlayColour], 0x808000u);
  EXPECT_EQ(UnderlayColourTable[8], 0x800000u);
  // Two entries share one colour, so an index cannot be told from its colour value.
  EXPECT_EQ(UnderlayColourTable[12], UnderlayColourTable[13]);
  EXPECT_EQ(UnderlayColourTable[14], 0x000080u);
  EXPECT_EQ(UnderlayColourTable[15], 0x000000u);
}

TEST_F(PlanUnderlayTest, FileNameIsWhatFollowsTheLastSlashOrBackslash) {
  EXPECT_EQ(UnderlayFileNameOf("/home/studio/piano terra.dxf"), "piano terra.dxf");
  EXPECT_EQ(UnderlayFileNameOf("C:\\Progetti\\casa\\pt.dxf"), "pt.dxf");
  EXPECT_EQ(UnderlayFileNameOf("a\\b/c.dxf"), "c.dxf");
  EXPECT_EQ(UnderlayFileNameOf("solo.dxf"), "solo.dxf");
  EXPECT_EQ(UnderlayFileNameOf("cartella/"), "");
}

TEST_F(PlanUnderlayTest, UnitRatiosArePowersOfTen) {
  const double expected[kUnderlayUnits] = {1, 10, 100, 1000, 10000, 100000, 1000000};
  for (int i = 0; i < kUnderlayUnits; ++i) EXPECT_EQ(UnderlayUnitRatio(i), expected[i]) << i;
  // An index outside the table takes the nearest end: -1 gives the first ratio, 9 the last.
  EXPECT_EQ(UnderlayUnitRatio(-1), 1.0);
  EXPECT_EQ(UnderlayUnitRatio(9), 1000000.0);
}

TEST_F(PlanUnderlayTest, AFileInMetresIsCentredAtMillimetreScaleAndShownThroughThePlan) {
  RecordingWindow plan(WindowName::frmVistaPia);
  ASSERT_TRUE(OpenUnderlay(path_));
  EXPECT_EQ(UnderlayFileName, path_.substr(path_.rfind('/') + 1));
  EXPECT_NE(UnderlayFileName.find("pianta architettonica.dxf"), std::string::npos);
  ASSERT_TRUE(UnderlayLoaded());
  // The rectangle is 4 by 3 units; at 1000 mm each that is 4000 by 3000, half of it on either side
  // of the origin.
  EXPECT_EQ(Extents(), (std::vector<int32_t>{-2000, -1500, 2000, 1500}));
  EXPECT_TRUE(UnderlayShown());
  EXPECT_FALSE(PlanSolidFills());
  EXPECT_EQ(plan.PendingCode(), 1);
}

TEST_F(PlanUnderlayTest, AFileThatCannotBeReadLeavesNone) {
  ASSERT_TRUE(OpenUnderlay(path_));
  RecordingWindow plan(WindowName::frmVistaPia);
  EXPECT_FALSE(OpenUnderlay(path_ + ".mancante"));
  // A failed open also drops the file that was loaded before it.
  EXPECT_FALSE(UnderlayLoaded());
  EXPECT_EQ(UnderlayFileName, "nessuno");
  EXPECT_FALSE(UnderlayShown());
  EXPECT_EQ(plan.PendingCode(), 1);
  // A file without lines reads as nothing too.
  WriteWholeFile(path_, "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n  0\r\nENDSEC\r\n  0\r\nEOF\r\n");
  EXPECT_FALSE(OpenUnderlay(path_));
  EXPECT_EQ(UnderlayFileName, "nessuno");
}

TEST_F(PlanUnderlayTest, HideAndShowAgainKeepTheFills) {
  ASSERT_TRUE(OpenUnderlay(path_));
  UnderlaySettings.offsetX = 2500;  // placed when shown again
  EXPECT_FALSE(ToggleUnderlay());
  EXPECT_FALSE(UnderlayShown());
  // Opening left the fills off; hiding turns them on, and showing the underlay again does not take
  // them away.
  EXPECT_TRUE(PlanSolidFills());
  EXPECT_EQ(Extents()[0], -2000);  // hidden: not placed again
  EXPECT_TRUE(ToggleUnderlay());
  EXPECT_TRUE(UnderlayShown());
  EXPECT_TRUE(PlanSolidFills());
  // The offset of 2500 set while shown takes effect here: -2000 + 2500 = 500 and 2000 + 2500 =
  // 4500.
  EXPECT_EQ(Extents(), (std::vector<int32_t>{500, -1500, 4500, 1500}));
}

TEST_F(PlanUnderlayTest, WithoutAFileTheSwitchStaysOff) {
  SetUnderlayShown(false);
  // Off beforehand, so that the fills found on below can only come from the toggle.
  SetPlanSolidFills(false);
  EXPECT_FALSE(ToggleUnderlay());
  EXPECT_FALSE(UnderlayShown());
  EXPECT_TRUE(PlanSolidFills());
}

TEST_F(PlanUnderlayTest, TheEditorsDeleteHidesButKeepsTheFile) {
  ASSERT_TRUE(OpenUnderlay(path_));
  RecordingWindow plan(WindowName::frmVistaPia);
  HideUnderlay();
  EXPECT_TRUE(UnderlayLoaded());
  EXPECT_FALSE(UnderlayShown());
  EXPECT_TRUE(PlanSolidFills());
  EXPECT_EQ(plan.PendingCode(), 1);
}

TEST_F(PlanUnderlayTest, RefitOnlyWhileShown) {
  ASSERT_TRUE(OpenUnderlay(path_));
  UnderlaySettings.unitsRatio = 10.0;
  SetUnderlayShown(false);
  RefitUnderlay();
  // The new ratio is already set, but a refit of a hidden underlay leaves the extents of the old
  // one.
  EXPECT_EQ(Extents()[2], 2000);
  SetUnderlayShown(true);
  RefitUnderlay();
  // 4 by 3 units at ratio 10 make 40 by 30, again centred.
  EXPECT_EQ(Extents(), (std::vector<int32_t>{-20, -15, 20, 15}));
}

TEST_F(PlanUnderlayTest, NothingIsPostedWhenThePlanViewIsClosed) {
  // No window registered: the operations simply go on.
  EXPECT_TRUE(OpenUnderlay(path_));
  HideUnderlay();
  // True because hiding kept the file; without one the toggle returns false.
  EXPECT_TRUE(ToggleUnderlay());
}

TEST_F(PlanUnderlayTest, MovesAddUpWithinTheUnderlaysBound) {
  MoveUnderlayOffset(2500, -1000);
  EXPECT_EQ(DxfUnderlayOffsetX, 2500);
  EXPECT_EQ(DxfUnderlayOffsetY, -1000);
  // The first pass stops 2500 and 1000 short of the limits, the second reaches them and the rest
  // must not go beyond. The limit is widened to 64 bits before its sign is changed.
  for (int i = 0; i < 5; ++i) MoveUnderlayOffset(-int64_t{kUnderlayModelLimit}, int64_t{kUnderlayModelLimit});
  EXPECT_EQ(DxfUnderlayOffsetX, -kUnderlayModelLimit);
  EXPECT_EQ(DxfUnderlayOffsetY, kUnderlayModelLimit);
}

}  // namespace
