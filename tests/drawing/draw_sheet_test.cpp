// Drawing sheets: the page geometry, the layout and centring of items, the
// single preview's placements, the composition of plans and the DXF files
// written per sheet. The page printer is a fake of 600 dots per inch with a
// physical page of 4960 x 7015 pixels and offsets (and gutters) of 100.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "drawing/core/drawing.h"
#include "drawing/sheet/composition.h"
#include "drawing/sheet/draw_sheet.h"
#include "model/hub/flux.h"
#include "model/records/dimensions.h"
#include "model/records/limit_state.h"
#include "model/records/project.h"
#include "model/records/settings.h"
#include "platform/numbers.h"
#include "platform/page_printer.h"
#include "tests/drawing/drawing_test_support.h"
#include "tests/report/fake_page_printer.h"
#include "tests/support/fresh_building.h"
#include "tests/support/grid_building.h"
#include "tests/support/layer_doubles.h"

namespace {

class FakeSheetPrinter : public FakePagePrinter {
 public:
  int dpi = 600, width = 4960, height = 7015, offset = 100, gutter = 100;
  int DpiX() const override { return dpi; }
  int DpiY() const override { return dpi; }
  int PhysicalWidthPx() const override { return width; }
  int PhysicalHeightPx() const override { return height; }
  int PhysicalOffsetX() const override { return offset; }
  int PhysicalOffsetY() const override { return offset; }
  int GutterX() const override { return gutter; }
  int GutterY() const override { return gutter; }
};

class DrawSheetTest : public FreshBuildingTest {
 protected:
  void SetUp() override {
    FreshBuildingTest::SetUp();
    DrawingPageSettings = kDefaultDrawingPageSettings;
    // Laid out as they fall; the centring tests switch it on.
    DrawingPageSettings.centred = 0;
    DrawingOptionsTable = kDefaultDrawingOptionsTable;
    CompositionSettings = kDefaultCompositionSettings;
    Flux.printerOrientation = 0;
  }
  void TearDown() override {
    DrawingPageSettings = kDefaultDrawingPageSettings;
    DrawingOptionsTable = kDefaultDrawingOptionsTable;
    CompositionSettings = kDefaultCompositionSettings;
    Flux.printerOrientation = 0;
    FreshBuildingTest::TearDown();
  }
  // An item of a given box size, appended without a drawing.
  static void Put(cDrawSheet& sheet, int kind, int width, int height, int breakCode = 0) {
    sheet.Reserve(sheet.itemCount + 1);
    SheetItem& item = sheet.items[static_cast<size_t>(sheet.itemCount++)];
    InitSheetItem(item, kind, 1, 0, 0, 0, 0, 0, 0, 0, 100, breakCode);
    item.width = width;
    item.height = height;
  }
  FakeSheetPrinter printer;
};

TEST_F(DrawSheetTest, DefaultSettingsGiveTheMarginsAndPrintableArea) {
  cDrawSheet sheet(printer, 16, 0);
  EXPECT_EQ(118, sheet.marginLeft);
  EXPECT_EQ(118, sheet.marginRight);
  EXPECT_EQ(354, sheet.marginTop);
  EXPECT_EQ(354, sheet.marginBottom);
  EXPECT_EQ(4724, sheet.printableWidth);
  EXPECT_EQ(6307, sheet.printableHeight);
  EXPECT_EQ(0, sheet.titleWidth + sheet.titleHeight);
  EXPECT_NEAR(600 / 25.4, sheet.resolution, 1e-9);
  EXPECT_EQ(0, sheet.canvasOffsetX);
  // 10 mm between boxes.
  EXPECT_EQ(236, SheetGap(sheet));
}

TEST_F(DrawSheetTest, MarginsComeFromTheSettingsOrThePrinterOffset) {
  DrawingPageSettings.marginLeft = 5;
  printer.offset = 150;
  cDrawSheet sheet(printer, 16, 0);
  EXPECT_EQ(150, sheet.marginLeft) << "5 mm is 118 pixels: the 150-pixel offset wins";
  EXPECT_EQ(354, sheet.marginTop);
  printer.offset = 0;
  sheet.MeasurePage(printer);
  EXPECT_EQ(118, sheet.marginLeft);

  // Landscape: the top margin from the right setting, the left from the top.
  DrawingPageSettings.marginTop = 15;
  DrawingPageSettings.marginRight = 5;
  Flux.printerOrientation = 1;
  sheet.MeasurePage(printer);
  EXPECT_EQ(118, sheet.marginTop);
  EXPECT_EQ(354, sheet.marginLeft);
}

TEST_F(DrawSheetTest, TitleAreaOfBoxesAndBands) {
  printer.offset = 0;
  printer.width = 4800;
  printer.height = 6600;
  DrawingPageSettings.marginTop = DrawingPageSettings.marginBottom = 0;
  DrawingPageSettings.marginLeft = DrawingPageSettings.marginRight = 0;
  DrawingPageSettings.titlePosition = 3;
  DrawingPageSettings.titleBoxSize = 0;
  cDrawSheet sheet(printer, 16, 0);
  EXPECT_EQ(1200, sheet.titleWidth);
  EXPECT_EQ(1650, sheet.titleHeight);
  EXPECT_EQ(4800 - 1200, sheet.titleX);
  EXPECT_EQ(6600 - 1650, sheet.titleY);
  // Box size 1 would be 2400 x 3300: within the A4 caps.
  DrawingPageSettings.titleBoxSize = 1;
  sheet.MeasurePage(printer);
  EXPECT_EQ(2400, sheet.titleWidth);
  EXPECT_EQ(3300, sheet.titleHeight);

  // A 10 cm band is 2362 pixels wide (left) or high (top).
  DrawingPageSettings.titleBandSize = 4;
  DrawingPageSettings.titlePosition = 5;
  sheet.MeasurePage(printer);
  EXPECT_EQ(2362, sheet.titleWidth);
  EXPECT_EQ(6600, sheet.titleHeight);
  DrawingPageSettings.titlePosition = 8;
  sheet.MeasurePage(printer);
  EXPECT_EQ(4800, sheet.titleWidth);
  EXPECT_EQ(2362, sheet.titleHeight);
  EXPECT_EQ(0, sheet.titleY);
}

TEST_F(DrawSheetTest, CapacityStartsAtOneAndGrowsBySixteen) {
  cDrawSheet sheet(printer, 0, 0);
  EXPECT_EQ(1, sheet.itemCapacity);
  std::vector<int> capacities;
  for (int i = 0; i < 18; ++i) {
    SheetItem item;
    InitSheetItem(item, DrawingPicture3D, 1, 0, 0, 0, 0, 0, 0, 0, 100, 0);
    ASSERT_TRUE(sheet.AddItem(item)) << "the 3D picture always has its item";
    capacities.push_back(sheet.itemCapacity);
  }
  EXPECT_EQ(1, capacities[0]);
  EXPECT_EQ(17, capacities[1]);
  EXPECT_EQ(17, capacities[16]);
  EXPECT_EQ(33, capacities[17]);
  EXPECT_EQ(18, sheet.itemCount);
}

TEST_F(DrawSheetTest, KindsWithoutADrawingAreRefusedAndTheSheetStaysAsItWas) {
  cDrawSheet sheet(printer, 16, 0);
  for (int kind : {DrawingBeamReinf, DrawingColumnReinf, DrawingStackReinf, DrawingFootingReinf, DrawingRaftReinf}) {
    SheetItem item;
    InitSheetItem(item, kind, 1, 0, 0, 0, 1, 1, 0, 0, 100, 2);
    EXPECT_FALSE(sheet.AddItem(item)) << kind;
  }
  EXPECT_EQ(0, sheet.itemCount);
  // The response spectra have their chart.
  SheetItem spectra;
  InitSheetItem(spectra, DrawingSpectra, 1, 0, 0, 0, 1, 1, 0, 0, 100, 2);
  EXPECT_TRUE(sheet.AddItem(spectra));
  EXPECT_EQ(1, sheet.itemCount);
  EXPECT_NE(nullptr, sheet.Item(0).drawing);
  EXPECT_GT(sheet.Item(0).width, 0);
}

TEST_F(DrawSheetTest, ThreeItemsByRowsBesideATopLeftBox) {
  DrawingPageSettings.titlePosition = 1;
  DrawingPageSettings.titleBoxSize = 0;
  cDrawSheet sheet(printer, 16, 0);
  EXPECT_EQ(1181, sheet.titleWidth);
  EXPECT_EQ(1576, sheet.titleHeight);
  EXPECT_EQ(118, sheet.titleX);
  EXPECT_EQ(354, sheet.titleY);
  for (int i = 0; i < 3; ++i) Put(sheet, DrawingPlan, 2000, 1500, i == 0 ? 2 : 0);
  sheet.LayOut();
  EXPECT_EQ(1, sheet.pageCount);
  const int expected[3][3] = {{1299, 1854, 0}, {118, 3590, 1}, {2354, 3590, 1}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(expected[i][0], sheet.Item(i).x) << i;
    EXPECT_EQ(expected[i][1], sheet.Item(i).y) << i;
    EXPECT_EQ(expected[i][2], sheet.Item(i).row) << i;
    EXPECT_EQ(0, sheet.Item(i).page);
  }
}

// The 3D view's picture in the single preview, asked for at 250 %: drawn at
// the printer's 1200 dpi from a panel of 700 x 500 (4375 x 3125 pixels, half
// the panel's size on paper), laid on a sheet of 300 dpi. At p % its box is
// p / 100 x twice the picture, in the sheet's dots: 2187.5 x 1562.5 at 100 %.
// A4 at 300 dpi leaves 2362 x 3154 inside the margins (5 mm at the sides, 15
// at top and bottom): 125 % (2734 wide) does not fit, 100 % does and is the
// scale taken, the largest of the list that fits.
TEST_F(DrawSheetTest, ThePictureTakesTheLargestPercentageThatFitsTheSheet) {
  struct Printer1200 : PrinterMetricsSource {
    PrinterPageMetrics Metrics() const override {
      PrinterPageMetrics m;
      m.dpiX = m.dpiY = 1200;
      m.pageWidthPx = 9921;
      m.pageHeightPx = 14032;
      return m;
    }
  } printerMetrics;
  InstallPrinterMetricsSource(&printerMetrics);
  TestViewLayer views;
  views.solidPictureSize = [](int& width, int& height) {
    width = 4375;
    height = 3125;
    return true;
  };
  printer.dpi = 300;
  printer.width = 2480;
  printer.height = 3508;
  printer.offset = printer.gutter = 50;
  cDrawSheet sheet(printer, 1, 1);
  ASSERT_EQ(2362, sheet.printableWidth);
  ASSERT_EQ(3154, sheet.printableHeight);
  SheetItem item;
  InitSheetItem(item, DrawingPicture3D, 1, 0, 0, 0, 0, 0, 0, 0, 250, 2);
  ASSERT_TRUE(sheet.AddItem(item));
  EXPECT_EQ(5468, sheet.Item(0).width);  // 2.5 x 2187.5
  const std::vector<SheetScaleChange> changes = FitSheetItems(sheet, true);
  ASSERT_EQ(1u, changes.size());
  EXPECT_EQ(250, changes[0].from);
  EXPECT_EQ(100, changes[0].to);
  EXPECT_TRUE(changes[0].fits);
  EXPECT_EQ(100, sheet.Item(0).scale);
  EXPECT_EQ(2187, sheet.Item(0).width);
  EXPECT_EQ(1562, sheet.Item(0).height);
  InstallPrinterMetricsSource(nullptr);
}

TEST_F(DrawSheetTest, SheetOrdinalsCountThePagesOfAKind) {
  cDrawSheet sheet(printer, 16, 0);
  Put(sheet, DrawingPlan, 2000, 1500, 2);
  Put(sheet, DrawingPlan, 2000, 1500, 2);
  Put(sheet, DrawingPicture3D, 2000, 1500, 2);
  Put(sheet, DrawingPicture3D, 2000, 1500, 0);
  sheet.LayOut();
  EXPECT_EQ(3, sheet.pageCount);
  const int pages[4] = {0, 1, 2, 2}, ordinals[4] = {0, 1, 0, 0};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(pages[i], sheet.Item(i).page) << i;
    EXPECT_EQ(ordinals[i], sheet.Item(i).sheetOrdinal) << i;
  }
}

TEST_F(DrawSheetTest, ItemsThatDoNotFitGoToTheNextRowAndPage) {
  cDrawSheet sheet(printer, 16, 0);
  // 4724 x 6307 printable: two 2000-wide boxes a row, two 3000-high rows a
  // page (354 + 3000 + 236 + 3000 = 6590 is within the bottom margin at 6661).
  for (int i = 0; i < 6; ++i) Put(sheet, DrawingPlan, 2000, 3000, i == 0 ? 2 : 0);
  sheet.LayOut();
  EXPECT_EQ(2, sheet.pageCount);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(i / 4, sheet.Item(i).page) << i;
    EXPECT_EQ(i % 4 / 2, sheet.Item(i).row) << i;
  }
  EXPECT_EQ(118, sheet.Item(0).x);
  EXPECT_EQ(354 + 3000, sheet.Item(0).y);
  EXPECT_EQ(118 + 2000 + 236, sheet.Item(1).x);
  // An item larger than the page starts a page of its own and overflows it.
  cDrawSheet big(printer, 16, 0);
  Put(big, DrawingPlan, 9000, 9000, 2);
  Put(big, DrawingPlan, 9000, 9000, 0);
  big.LayOut();
  EXPECT_EQ(2, big.pageCount);
  EXPECT_EQ(118, big.Item(1).x);
  EXPECT_EQ(354 + 9000, big.Item(1).y);
}

TEST_F(DrawSheetTest, CentringByRowsMovesALoneItemByHalfTheFreeWidth) {
  printer.offset = 0;
  printer.width = 5000;
  printer.height = 7000;
  DrawingPageSettings.marginTop = DrawingPageSettings.marginBottom = 0;
  DrawingPageSettings.marginLeft = DrawingPageSettings.marginRight = 0;
  DrawingPageSettings.centred = 1;
  cDrawSheet sheet(printer, 16, 0);
  Put(sheet, DrawingPlan, 1000, 1000, 2);
  sheet.LayOut();
  EXPECT_EQ(2000, sheet.Item(0).x);
  // Without a title block the page's items also move down by half the room below.
  EXPECT_EQ(1000 + 3000, sheet.Item(0).y);
}

TEST_F(DrawSheetTest, ATopBandPushesTheFirstDrawingBelowIt) {
  DrawingPageSettings.titlePosition = 8;
  DrawingPageSettings.titleBandSize = 1;  // 4 cm
  cDrawSheet sheet(printer, 16, 0);
  Put(sheet, DrawingPlan, 2000, 1500, 2);
  sheet.LayOut();
  EXPECT_EQ(TruncToInt32(600 * 4 * 0.39370078740157477), sheet.titleHeight);
  EXPECT_EQ(118, sheet.Item(0).x);
  EXPECT_EQ(sheet.marginTop + sheet.titleHeight, sheet.Item(0).y - sheet.Item(0).height);
}

// Beside a 2 cm left band (472 pixels at 600 dots per inch) an item as wide
// as the room the band leaves (4724 - 472) and as high as the printable area
// (6307) goes through a new row (it reaches the right edge) to a new page
// (the row below has no room): it takes the first page all the same, and no
// empty page is printed before it. The item stays clear of the band.
TEST_F(DrawSheetTest, AnItemFillingTheRoomBesideALeftBandTakesTheFirstPage) {
  DrawingPageSettings.titlePosition = 5;
  DrawingPageSettings.titleBandSize = 0;
  cDrawSheet sheet(printer, 16, 0);
  ASSERT_EQ(472, sheet.titleWidth);
  Put(sheet, DrawingPlan, 4724 - 472, 6307, 2);
  EXPECT_TRUE(sheet.FitsEmptyPage(sheet.Item(0)));
  sheet.LayOut();
  EXPECT_EQ(1, sheet.pageCount);
  EXPECT_EQ(0, sheet.Item(0).page);
  EXPECT_EQ(118 + 472, sheet.Item(0).x);
  EXPECT_EQ(354 + 6307, sheet.Item(0).y);
  // One pixel wider: it fits no more.
  sheet.Item(0).width += 1;
  EXPECT_FALSE(sheet.FitsEmptyPage(sheet.Item(0)));
}

TEST_F(DrawSheetTest, SinglePreviewPlacementsAndMoves) {
  cDrawSheet sheet(printer, 16, 1);
  ApplySheetMargins(sheet, printer);
  EXPECT_EQ(100, sheet.canvasOffsetX);
  Put(sheet, DrawingPlan, 2000, 1500, 2);
  SheetItem& item = sheet.Item(0);
  PlaceSingleItem(sheet, item, PlacementCentre);
  EXPECT_EQ(1380, item.x);
  EXPECT_EQ(4157, item.y);
  EXPECT_EQ(118, FiveMillimetres(600));
  PlaceSingleItem(sheet, item, PlacementTopLeft);
  EXPECT_EQ(18, item.x);
  EXPECT_EQ(354 + 1500 - 100, item.y);
  PlaceSingleItem(sheet, item, PlacementBottomRight);
  EXPECT_EQ(118 + 4724 - 2000 - 100, item.x);
  EXPECT_EQ(354 + 6307 - 100, item.y);
  PlaceSingleItem(sheet, item, PlacementFree);
  EXPECT_EQ(354 + 6307 - 100, item.y) << "free leaves the position";
}

struct LimitStateCase {
  const char* name;
  int designCode;
  int seismic;
  std::vector<int> states;
};

class EnvelopeStates : public DrawSheetTest, public ::testing::WithParamInterface<LimitStateCase> {};

TEST_P(EnvelopeStates, AreThoseTheDiagramViewsStepThrough) {
  ProjectParameters.designCode = static_cast<int16_t>(GetParam().designCode);
  ProjectParameters.seismicLimitStates = static_cast<int16_t>(GetParam().seismic);
  EXPECT_EQ(GetParam().states, EnvelopeDiagramLimitStates());
  // The views' step never leaves the same set.
  if (GetParam().designCode != DesignCodeAllowable96) {
    for (int k = 0; k < kLimitStateCount; ++k) LimitStateTable[k].checkFlags = 1;
    Flux.limitState = 0;
    std::vector<int> seen = {0};
    for (size_t i = 1; i < GetParam().states.size(); ++i) {
      ASSERT_TRUE(Flux.StepLimitState(1));
      seen.push_back(Flux.limitState);
    }
    EXPECT_EQ(GetParam().states, seen);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Codes, EnvelopeStates,
    ::testing::Values(LimitStateCase{"Code2008Seismic", DesignCode2008, 1, {0, 1, 2, 3, 4, 5, 6}},
                      LimitStateCase{"Code2008NoSeismic", DesignCode2008, 0, {0, 1, 2, 3}},
                      LimitStateCase{"LimitStates96", DesignCodeLimitStates96, 0, {0, 1, 2, 3}},
                      LimitStateCase{"Allowable96", DesignCodeAllowable96, 1, {LimitStateAllowable}}),
    [](const ::testing::TestParamInfo<LimitStateCase>& info) { return std::string(info.param.name); });

class SheetComposition : public DrawSheetTest {
 protected:
  void SetUp() override {
    DrawSheetTest::SetUp();
    MakeGridBuilding(2, 2, 3);
  }
  CompositionSelection PlansOfEveryLevel(int32_t scale) {
    CompositionSelection s;
    s.SetAll(true);
    s.TakeSettings(CompositionSettings);
    s.switches[ComposePlans] = true;
    s.scales[ScalePlans] = scale;
    return s;
  }
};

TEST_F(SheetComposition, SelectedLevelsGiveOnePlanEachTheFirstStartingAPage) {
  ASSERT_GE(Dimensions.nl, 3);
  CompositionSelection s = PlansOfEveryLevel(500);
  std::fill(s.levels.begin(), s.levels.end(), 0);
  for (int l = 0; l < 3; ++l) s.levels[static_cast<size_t>(l)] = 1;
  cDrawSheet sheet(printer, 16, 0);
  Flux.level = 1;
  ComposeSheet(sheet, s);
  ASSERT_EQ(3, sheet.itemCount);
  const int breaks[3] = {2, 0, 0};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(DrawingPlan, sheet.Item(i).kind);
    EXPECT_EQ(i, sheet.Item(i).element1);
    EXPECT_EQ(breaks[i], sheet.Item(i).breakCode);
    EXPECT_EQ(500, sheet.Item(i).scale);
    EXPECT_GT(sheet.Item(i).width, 0);
  }
  EXPECT_EQ(1, Flux.level) << "the current level is put back";
}

TEST_F(SheetComposition, CountsTheDrawingsForTheProgressBar) {
  CompositionSelection s;
  s.Resize();
  ASSERT_GE(s.columnLines.size(), 3u);
  s.levels[0] = s.levels[1] = 1;
  for (int i = 0; i < 3; ++i) s.columnLines[static_cast<size_t>(i)] = 1;
  s.switches[ComposeColumns] = true;
  EXPECT_EQ(6, CountDrawings(s));
  s.switches[ComposePlans] = true;
  EXPECT_EQ(8, CountDrawings(s));
  s.SetAll(false);
  EXPECT_EQ(0, CountDrawings(s));
}

TEST_F(SheetComposition, SelectionFlagsFollowTheBuildingsCounts) {
  CompositionSelection s;
  s.Resize();
  EXPECT_EQ(static_cast<size_t>(Dimensions.nl), s.levels.size());
  // The column-line count already holds the lines the data check added:
  // one flag per line, none past the table.
  ++Dimensions.dnc;
  s.Resize();
  EXPECT_EQ(static_cast<size_t>(Dimensions.nc), s.columnLines.size());
  --Dimensions.dnc;
  s.levels.back() = 1;
  const size_t before = s.levels.size();
  ++Dimensions.nl;
  s.Resize();
  EXPECT_EQ(before + 1, s.levels.size());
  EXPECT_EQ(1, s.levels[before - 1]);
  EXPECT_EQ(0, s.levels[before]);
  --Dimensions.nl;
}

TEST_F(SheetComposition, ThreePagesWriteThreeDxfFilesEachWithItsTitleBlock) {
  DrawingPageSettings.titlePosition = 1;
  cDrawSheet sheet(printer, 16, 0);
  // At 1:10 every plan fills more than a page.
  CompositionSelection s = PlansOfEveryLevel(10);
  std::fill(s.levels.begin(), s.levels.end(), 0);
  for (int l = 0; l < 3; ++l) s.levels[static_cast<size_t>(l)] = 1;
  ComposeSheet(sheet, s);
  ApplySheetMargins(sheet, printer);
  sheet.LayOut();
  ASSERT_EQ(3, sheet.pageCount);
  const std::string folder = std::filesystem::path(TempPath("sheets0.dxf")).parent_path().string() + "/";
  const SheetDxfResult result = WriteSheetDxfFiles(sheet, folder, "base");
  ASSERT_TRUE(result.ok) << result.failedPath;
  ASSERT_EQ(3u, result.files.size());
  for (int p = 0; p < 3; ++p) {
    const std::string path = folder + "base" + std::to_string(p) + ".dxf";
    EXPECT_EQ(path, result.files[static_cast<size_t>(p)].path);
    ASSERT_TRUE(std::filesystem::exists(path)) << path;
    const std::string text = ReadWholeFile(path);
    // The title block once: its first label.
    size_t count = 0;
    for (size_t at = text.find("Localit"); at != std::string::npos; at = text.find("Localit", at + 1)) ++count;
    EXPECT_EQ(1u, count) << path;
    EXPECT_NE(std::string::npos, text.find("Pilastri")) << "the plan's layer set";
  }
  // The drawings are made again for the pages after the export.
  for (int i = 0; i < sheet.itemCount; ++i) EXPECT_NE(OutputDxf, sheet.Item(i).drawing->output);

  const std::string python = PythonWithEzdxf();
  REQUIRE_EZDXF();
  for (int p = 0; p < 3; ++p) {
    const std::string path = folder + "base" + std::to_string(p) + ".dxf";
    int status = -1;
    const std::string out = RunCommand(
        python +
            " -c \"import sys; from ezdxf import recover; d,a=recover.readfile(sys.argv[1]); au=d.audit(); "
            "print(len(a.errors)+len(au.errors)+len(a.fixes)+len(au.fixes), len(d.modelspace()), "
            "int(all(d.layers.has_entry(e.dxf.layer) for e in d.modelspace())), int(d.layers.has_entry('Travi')))\" " +
            path,
        &status);
    ASSERT_EQ(0, status) << out;
    int errors = -1, entities = 0, layered = 0, plan = 0;
    ASSERT_EQ(4, std::sscanf(out.c_str(), "%d %d %d %d", &errors, &entities, &layered, &plan)) << out;
    EXPECT_EQ(0, errors) << path;
    EXPECT_EQ(result.files[static_cast<size_t>(p)].entities, entities) << path;
    EXPECT_EQ(1, layered);
    EXPECT_EQ(1, plan);
  }
}

TEST_F(SheetComposition, APageWithoutItemsWritesNothing) {
  cDrawSheet sheet(printer, 16, 0);
  const std::string path = TempPath("single.dxf");
  std::filesystem::remove(path);
  const SheetDxfResult none = WritePageDxfFile(sheet, 0, path, true, true);
  EXPECT_FALSE(none.ok);
  EXPECT_TRUE(none.failedPath.empty());
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_FALSE(WriteSheetDxfFiles(sheet, "", "x").ok);
}

TEST_F(SheetComposition, AFileThatCannotBeCreatedIsReported) {
  cDrawSheet sheet(printer, 16, 0);
  ComposeSheet(sheet, PlansOfEveryLevel(100));
  sheet.LayOut();
  const SheetDxfResult r = WriteSheetDxfFiles(sheet, "/nonexistent-folder/", "t");
  EXPECT_FALSE(r.ok);
  EXPECT_EQ("/nonexistent-folder/t0.dxf", r.failedPath);
  const SheetDxfResult single = WritePageDxfFile(sheet, 0, "/nonexistent-folder/t.dxf", false, false);
  EXPECT_FALSE(single.ok);
  EXPECT_EQ("/nonexistent-folder/t.dxf", single.failedPath);
}

// The pages are saved as one batch: a page that cannot be written stops the
// writing and is named, the pages finished before it are in place, those
// after it keep their old files, and no temporary file is left.
TEST_F(SheetComposition, APageThatCannotBeWrittenStopsTheFilesAfterIt) {
  cDrawSheet sheet(printer, 16, 0);
  CompositionSelection s = PlansOfEveryLevel(10);
  std::fill(s.levels.begin(), s.levels.end(), 0);
  for (int l = 0; l < 3; ++l) s.levels[static_cast<size_t>(l)] = 1;
  ComposeSheet(sheet, s);
  ApplySheetMargins(sheet, printer);
  sheet.LayOut();
  ASSERT_EQ(3, sheet.pageCount);
  const std::filesystem::path folder = std::filesystem::path(TempPath("pages")) / "batch";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder / "p1.dxf");  // no file can take its place
  WriteWholeFile((folder / "p0.dxf").string(), "old");
  WriteWholeFile((folder / "p2.dxf").string(), "old");
  const SheetDxfResult result = WriteSheetDxfFiles(sheet, folder.string() + "/", "p");
  EXPECT_FALSE(result.ok);
  EXPECT_EQ((folder / "p1.dxf").string(), result.failedPath);
  ASSERT_EQ(1u, result.files.size());
  EXPECT_EQ((folder / "p0.dxf").string(), result.files[0].path);
  EXPECT_EQ("  0\r\nSECTION\r\n", ReadWholeFile((folder / "p0.dxf").string()).substr(0, 14));
  EXPECT_EQ("old", ReadWholeFile((folder / "p2.dxf").string()));
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ((std::vector<std::string>{"p0.dxf", "p1.dxf", "p2.dxf"}), names);
  std::filesystem::remove_all(folder);
}

// With the pages written side by side a failure still cuts the run where
// one after the other would: the pages before the failed one are in place,
// those after it (written by other workers meanwhile or not) keep their old
// files, and no temporary file is left. The failed page first, in the
// middle and last.
class SheetPageFailureWithWorkers : public SheetComposition, public ::testing::WithParamInterface<int> {};

TEST_P(SheetPageFailureWithWorkers, PagesAfterTheFailedOneKeepTheirOldFiles) {
  const int failed = GetParam();
  cDrawSheet sheet(printer, 16, 0);
  CompositionSelection s = PlansOfEveryLevel(10);
  // Each plan fills a page at 1:10: every level twice, six pages.
  ComposeSheet(sheet, s);
  ComposeSheet(sheet, s);
  ApplySheetMargins(sheet, printer);
  sheet.LayOut();
  const int pages = sheet.pageCount;
  ASSERT_EQ(2 * Dimensions.nl, pages);
  const std::filesystem::path folder = std::filesystem::path(TempPath("pages")) / "workers";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  auto name = [](int p) { return "w" + std::to_string(p) + ".dxf"; };
  for (int p = 0; p < pages; ++p) {
    if (p == failed) std::filesystem::create_directories(folder / name(p));  // no file can take its place
    else WriteWholeFile((folder / name(p)).string(), "old");
  }
  const char* before = std::getenv("PELSAR_THREADS");
  const std::string saved = before ? before : "";
  setenv("PELSAR_THREADS", "4", 1);
  const SheetDxfResult result = WriteSheetDxfFiles(sheet, folder.string() + "/", "w");
  if (before) setenv("PELSAR_THREADS", saved.c_str(), 1); else unsetenv("PELSAR_THREADS");
  EXPECT_FALSE(result.ok);
  EXPECT_EQ((folder / name(failed)).string(), result.failedPath);
  ASSERT_EQ(static_cast<size_t>(failed), result.files.size());
  for (int p = 0; p < pages; ++p) {
    if (p == failed) {
      EXPECT_TRUE(std::filesystem::is_directory(folder / name(p)));
      continue;
    }
    const std::string text = ReadWholeFile((folder / name(p)).string());
    if (p < failed) {
      EXPECT_EQ((folder / name(p)).string(), result.files[static_cast<size_t>(p)].path);
      EXPECT_EQ("  0\r\nSECTION\r\n", text.substr(0, 14)) << name(p);
    } else {
      EXPECT_EQ("old", text.substr(0, 16)) << name(p);
    }
  }
  std::vector<std::string> names, expected;
  for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
  for (int p = 0; p < pages; ++p) expected.push_back(name(p));
  std::sort(names.begin(), names.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(expected, names);
  // The drawings are made again for the pages after the export.
  for (int i = 0; i < sheet.itemCount; ++i) EXPECT_NE(OutputDxf, sheet.Item(i).drawing->output);
  std::filesystem::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(FailedPage, SheetPageFailureWithWorkers, ::testing::Values(0, 2, 5));

TEST_F(SheetComposition, PlacingDrawsThePlanInsideItsBoxAndTheFrame) {
  DrawingPageSettings.framed = 1;
  cDrawSheet sheet(printer, 16, 0);
  ComposeSheet(sheet, PlansOfEveryLevel(200));
  ASSERT_GT(sheet.itemCount, 0);
  ApplySheetMargins(sheet, printer);
  sheet.LayOut();
  DrawSheet = &sheet;
  RecordingCanvas canvas;
  SheetItem& item = sheet.Item(0);
  PlaceSheetItem(item, &canvas, nullptr);
  DrawSheet = nullptr;
  ASSERT_FALSE(canvas.calls.empty());
  // The last call is the frame, offset by the gutters.
  char frame[200];
  std::snprintf(frame, sizeof frame, "polyline %d %d", item.x - 100, item.y - 100);
  EXPECT_EQ(0u, canvas.calls.back().find(frame)) << canvas.calls.back();
  EXPECT_GT(canvas.calls.size(), 20u) << "the plan itself";
}

}  // namespace
