// The beam reinforcement drawing on the two-span line of the fixture: the
// shared frame (sheet scales, DXF factors), the layout, the stirrups, the
// sections, the bar schedule, the check diagrams and what the view picks.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "design/beams/beam_line.h"
#include "model/hub/flux.h"
#include "model/records/bar_type.h"
#include "model/records/dimensions.h"
#include "model/reinforcement/reinf_rules.h"
#include "model/records/limit_state.h"
#include "model/records/project.h"
#include "model/records/settings.h"
#include "platform/canvas.h"
#include "tests/rebardrawing/beam_rebar_fixture.h"

namespace {


class BeamRebarDrawing : public BeamRebarFixture {
 protected:
  // The check diagrams of the ultimate state's strength, as the single
  // preview of the beam view draws them, with the zones' values the test
  // sets (the line counts as checked).
  static cGeoTrv& ShowTheStrengthDiagrams() {
    reinterpret_cast<uint8_t*>(DrawingOptionsTable.row[DrawingBeamReinf])[61] = 1;
    ProjectStateFlags.flag[FlagElastic] = 1;
    Flux.limitState = 3;
    LimitStateTable[3].strengthCheck = 1;
    LimitStateTable[3].stressCheck = 0;
    cGeoTrv& line = *BeamLineGeometry;
    line.checked = 1;  // keep the values set here
    return line;
  }
};

TEST_F(BeamRebarDrawing, SheetScalesAndTheLayoutOfTheFixture) {
  auto d = SheetDrawing();
  EXPECT_DOUBLE_EQ(d->xScale, 0.2);
  EXPECT_DOUBLE_EQ(d->yScale, -0.2);
  EXPECT_DOUBLE_EQ(d->textFactor, 5.0);
  EXPECT_DOUBLE_EQ(d->lineFactor, 5.0);
  const int32_t ymax = BeamLineGeometry->extentMaxY, xmax = BeamLineGeometry->extentMaxX;
  EXPECT_EQ(d->textHeights[0], 250);
  EXPECT_EQ(d->textHeights[1], 200);
  EXPECT_EQ(d->textHeights[2], 150);
  EXPECT_EQ(d->textHeights[3], 150);
  EXPECT_EQ(d->dimensionOffset, 700);
  EXPECT_EQ(d->bandReserve, 360);
  EXPECT_EQ(d->textRowY, ymax + 350);
  EXPECT_EQ(d->checkBaseY, ymax + 500);
  EXPECT_EQ(d->titleY, ymax + 1100);
  EXPECT_EQ(d->sectionAreaX, xmax + 200);
  // With the check diagrams (options flag set, elastic results present).
  reinterpret_cast<uint8_t*>(DrawingOptionsTable.row[DrawingBeamReinf])[61] = 1;
  ProjectStateFlags.flag[FlagElastic] = 1;
  d->ComputeExtents();
  // Text row + h2, then the span's section text (from 1.5 h2 to 1.5 h2 + h1
  // over the text row), h3 clear, and the two bands of 600:
  // 350 + 150 + 75 + 200 + 150 + 1200; the title h3 + h1 + h0 higher.
  EXPECT_EQ(d->checkBaseY, ymax + 2125);
  EXPECT_EQ(d->titleY, ymax + 2725);
  // A composed sheet (options flag clear) never shows them.
  auto composed = SheetDrawing(0);
  EXPECT_EQ(composed->checkBaseY, ymax + 500);
  EXPECT_EQ(composed->titleShown, 1);
  // Placed into a DXF writer: text factor scale x 0.1, line factor 0.1.
  PlaceIntoDxf(*d);
  EXPECT_DOUBLE_EQ(d->textFactor, 5.0);
  EXPECT_DOUBLE_EQ(d->lineFactor, 0.1);
}

TEST_F(BeamRebarDrawing, StirrupsOfEachSpanTheirTextsAndDimensions) {
  for (int s = 0; s < 2; ++s) {
    const SpanStirrupPlan plan = cDisArmTrv::PlanSpanStirrups(*BeamLineGeometry, s);
    EXPECT_EQ(plan.clearLength, 4600);
    // 0, 100 .. 1000 from each end; 4600 - 2000 = 2600 at 200: 13 steps, 12 inside.
    EXPECT_EQ(plan.stations[0].size(), 11u);
    EXPECT_EQ(plan.stations[1].size(), 12u);
    EXPECT_EQ(plan.stations[2].size(), 11u);
    EXPECT_EQ(plan.stations[1].front(), 1200);
    EXPECT_EQ(plan.stations[1].back(), 3400);
  }
  auto d = SheetDrawing();
  const auto entities = PlaceIntoDxf(*d);
  int lines = 0;
  for (const Entity& e : entities)
    if (e.layer == "Staffe_in_trave" && e.type == "LWPOLYLINE") {
      ++lines;
      ASSERT_EQ(e.y.size(), 2u);
      EXPECT_NEAR(std::fabs(e.y[1] - e.y[0]), 500 - 2 * 30 + 2 * 8, 1);  // h - 2c + 2d
    }
  EXPECT_EQ(lines, 68);
  EXPECT_TRUE(HasText(entities, "Quotature_staffe", "11" + kPhi + "8/10"));
  EXPECT_TRUE(HasText(entities, "Quotature_staffe", "12" + kPhi + "8/20"));
  // The dimensions of the three zones: 1000, 2600 between the end zones, 1000 (cm).
  EXPECT_TRUE(HasText(entities, "Quotature_staffe", "100"));
  EXPECT_TRUE(HasText(entities, "Quotature_staffe", "260"));
}

struct StirrupCase {
  const char* name;
  int32_t clear;
  int16_t left, right, spacing;
  int32_t leftDrawn, rightDrawn;
  size_t total;
};

class StirrupCases : public BeamRebarFixture, public ::testing::WithParamInterface<StirrupCase> {};

TEST_P(StirrupCases, EndZonesAndBadRecords) {
  const StirrupCase& c = GetParam();
  BeamLineGeometry->spans[0].clearLength = c.clear;
  Stirrup(0).length = c.left;
  Stirrup(2).length = c.right;
  Stirrup(1).spacing = c.spacing;
  const SpanStirrupPlan plan = cDisArmTrv::PlanSpanStirrups(*BeamLineGeometry, 0);
  EXPECT_EQ(plan.zoneLength[0], c.leftDrawn);
  EXPECT_EQ(plan.zoneLength[2], c.rightDrawn);
  EXPECT_EQ(plan.stations[0].size() + plan.stations[1].size() + plan.stations[2].size(), c.total);
}

INSTANTIATE_TEST_SUITE_P(
    Plans, StirrupCases,
    ::testing::Values(StirrupCase{"EndZonesScaledIntoTheClearLength", 1500, 1200, 800, 200, 900, 600, 10 + 7},
                      StirrupCase{"ZeroSpacingShowsNothing", 4600, 1000, 1000, 0, 0, 0, 0},
                      StirrupCase{"NegativeSpacingShowsNothing", 4600, 1000, 1000, -200, 0, 0, 0},
                      StirrupCase{"NegativeClearLengthIsSkipped", -300, 0, 0, 200, 0, 0, 0},
                      StirrupCase{"ZeroClearLengthIsSkipped", 0, 1000, 1000, 200, 0, 0, 0}),
    [](const ::testing::TestParamInfo<StirrupCase>& info) { return std::string(info.param.name); });

TEST_F(BeamRebarDrawing, SectionsAreLetteredFromAToZThenWithASuffix) {
  const std::vector<BeamSectionMark> marks = cDisArmTrv::Sections(*BeamLineGeometry);
  ASSERT_EQ(marks.size(), 6u);
  std::string letters;
  for (size_t i = 0; i < marks.size(); ++i) letters += cDisArmTrv::SectionLetter(static_cast<int>(i));
  EXPECT_EQ(letters, "ABCDEF");
  EXPECT_EQ(marks[0].zone, 0);
  EXPECT_EQ(marks[4].zone, 4);
  struct {
    int n;
    const char* letter;
  } cases[] = {{0, "A"}, {25, "Z"}, {26, "A1"}, {51, "Z1"}, {52, "A2"}, {53, "B2"}, {77, "Z2"}, {78, "A3"}};
  for (const auto& c : cases) EXPECT_EQ(cDisArmTrv::SectionLetter(c.n), c.letter) << c.n;
  // Alike zones: one section at mid-span.
  Stirrup(0) = Stirrup(1);
  Stirrup(2) = Stirrup(1);
  EXPECT_EQ(cDisArmTrv::Sections(*BeamLineGeometry).size(), 4u);
}

TEST_F(BeamRebarDrawing, StirrupShapeAndTieTexts) {
  // 300 x 500, 8 mm, hook 10 diameters, cover 30.
  EXPECT_EQ(cDisArmTrv::StirrupSizeText(300, 8, 30), "  25.6");  // (300 + 16 - 60) / 10
  EXPECT_EQ(cDisArmTrv::StirrupSizeText(500, 8, 30), "  45.6");
  EXPECT_EQ(cDisArmTrv::StirrupCutText(300, 500, 10, 8, 30), "(163)");  // (800 + 8 x 17 - 120) / 5
  EXPECT_EQ(cDisArmTrv::TieCutText(500, 10, 8, 30), "(68)");           // (500 + 8 + 30 x 8 - 60) / 10
}

// The stirrups' cut length in the sections reads the hook of the steel the
// level's beam rules name for the stirrups (a 0-based reference).
TEST_F(BeamRebarDrawing, TheStirrupHookIsThatOfTheStirrupSteel) {
  const int steel = BeamSpecTable.bars[BeamLineGeometry->level].ts;
  ASSERT_GE(steel, 0);
  ASSERT_LT(steel, Dimensions.na);
  for (int i = 0; i < Dimensions.na; ++i) BarTypeTable[i].gs = 6;
  BarTypeTable[steel].gs = 20;
  auto d = SheetDrawing();
  // 300 x 500, 8 mm, cover 30, hook 20: (800 + 8 x 27 - 120) / 5.
  ASSERT_EQ(cDisArmTrv::StirrupCutText(300, 500, 20, 8, 30), "(179)");
  EXPECT_TRUE(HasText(PlaceIntoDxf(*d), "", "(179)"));
}

TEST_F(BeamRebarDrawing, LegsGiveClosedStirrupsAndTies) {
  auto shapes = [this](int legs) {
    for (int z = 0; z < 6; ++z) Stirrup(z).legs = static_cast<int16_t>(legs);
    auto d = SheetDrawing();
    return Count(PlaceIntoDxf(*d), "Staffe_in_distinta", "LWPOLYLINE");
  };
  const int two = shapes(2);
  // Six sections of one closed stirrup: outline and hooks each.
  EXPECT_EQ(two, 6 * 2);
  // Five legs: two closed stirrups and a tie.
  EXPECT_EQ(shapes(5), 6 * (2 * 2 + 1));
  // A damaged record of one or no leg draws two.
  EXPECT_EQ(shapes(1), two);
  EXPECT_EQ(shapes(0), two);
}

TEST_F(BeamRebarDrawing, SectionRowsAndNoAreaWithoutSections) {
  auto d = SheetDrawing();
  // Room for three rows of the mean entry height m = 10 + 2 x 200 + 2 x 150 +
  // (500 + 150 - 10) = 1350: six sections in rows of two.
  d->scheduleBottomY = d->sectionAreaY - 2 * 1350 - 1;
  EXPECT_EQ(d->SectionLayout().perRow, 2);
  // Seven sections with a third span would be 3, 3, 1; here a single row
  // when there is room for one only.
  d->scheduleBottomY = d->sectionAreaY - 1;
  EXPECT_EQ(d->SectionLayout().perRow, 6);
  for (BeamSpanRecord& span : BeamLineGeometry->spans) span.excluded = 1;
  const cDisArmTrv::SectionRows rows = d->SectionLayout();
  EXPECT_EQ(rows.rowWidth, 0);
  EXPECT_EQ(rows.areaHeight, 0);
  bool drawn = false;
  PlaceIntoDxf(*d, &drawn);
  EXPECT_TRUE(drawn);
}

TEST_F(BeamRebarDrawing, LabelsSegmentLengthsAndTheSchedule) {
  EXPECT_EQ(cDisArmTrv::BarLabel(3, 16, 5205), "3" + kPhi + "16 (520)");
  EXPECT_EQ(cDisArmTrv::SegmentCentimetres(404), 40);
  EXPECT_EQ(cDisArmTrv::SegmentCentimetres(405), 41);
  auto d = SheetDrawing();
  const cGeoTrv& line = *BeamLineGeometry;
  ASSERT_EQ(d->scheduleOffsets.size(), static_cast<size_t>(line.barGroupCount));
  // Every schedule bar lies below the beam and no two touch: where their x
  // ranges overlap their polylines keep apart.
  struct Placed {
    std::vector<TPoint> p;
  };
  std::vector<Placed> placed;
  for (int g = 0; g < line.barGroupCount; ++g) {
    const BeamBarGroup& group = line.barGroups[static_cast<size_t>(g)];
    if (!cDisArmTrv::InSchedule(group)) continue;
    EXPECT_LE(d->scheduleOffsets[static_cast<size_t>(g)], 0);
    TPoint p[16];
    const int n = cDisArmTrv::GroupPoints(group, p);
    Placed b;
    for (int i = 0; i < n; ++i) b.p.push_back({p[i].x, p[i].y + d->scheduleOffsets[static_cast<size_t>(g)]});
    for (const TPoint& q : b.p) EXPECT_LT(q.y, line.extentMinY);
    placed.push_back(b);
  }
  auto yAt = [](const Placed& b, double x, double& y) {
    for (size_t i = 0; i + 1 < b.p.size(); ++i) {
      const double x0 = std::min(b.p[i].x, b.p[i + 1].x), x1 = std::max(b.p[i].x, b.p[i + 1].x);
      if (x < x0 || x > x1 || x1 == x0) continue;
      y = b.p[i].y + (b.p[i + 1].y - b.p[i].y) * (x - b.p[i].x) / (b.p[i + 1].x - b.p[i].x);
      return true;
    }
    return false;
  };
  ASSERT_GE(placed.size(), 4u);
  for (size_t a = 0; a < placed.size(); ++a)
    for (size_t b = a + 1; b < placed.size(); ++b)
      for (int x = line.extentMinX; x <= line.extentMaxX; x += 50) {
        double ya = 0, yb = 0;
        if (yAt(placed[a], x, ya) && yAt(placed[b], x, yb)) {
          EXPECT_GT(std::fabs(ya - yb), 1.0) << a << " " << b << " at " << x;
        }
      }
}

TEST_F(BeamRebarDrawing, DxfLayersTitleAndNoScale) {
  auto d = SheetDrawing();
  bool drawn = false;
  const auto entities = PlaceIntoDxf(*d, &drawn);
  ASSERT_TRUE(drawn);
  const std::vector<DxfLayer> set = DxfLayerSet(DrawingBeamReinf);
  ASSERT_EQ(set.size(), 11u);
  for (const Entity& e : entities) {
    bool known = false;
    for (const DxfLayer& l : set) known |= e.layer == l.name;
    EXPECT_TRUE(known) << e.layer;
  }
  EXPECT_TRUE(HasText(entities, "Contorni_cls", "Telaio 1 al livello 1"));
  for (const Entity& e : entities) EXPECT_EQ(e.text.find("Scala"), std::string::npos);
  EXPECT_GT(Count(entities, "Ferri_in_trave"), 0);
  EXPECT_GT(Count(entities, "Ferri_in_distinta"), 0);
  EXPECT_GT(Count(entities, "Fili_pilastri"), 0);
  EXPECT_TRUE(HasText(entities, "Quotature_ferri", kPhi + "16 ("));
}

TEST_F(BeamRebarDrawing, ScreenDrawingPaintsTheCurrentRunRedAndNothingWithoutALine) {
  // On a sheet (page canvas) every bar is black; the screen puts the current
  // run on top in red (covered by the window tests with the Qt canvas).
  auto d = SheetDrawing();
  MeasuringCanvas canvas;
  EXPECT_TRUE(d->PlaceOn(&canvas, nullptr, 0, 0));
  EXPECT_EQ(d->savedPointCount, 0);
  // No beam line: blank and false.
  BeamLineGeometry->built = 0;
  EXPECT_FALSE(d->PlaceOn(&canvas, nullptr, 0, 0));
  d->ComputeExtents();
  EXPECT_EQ(d->extents[2], 6000);
  EXPECT_EQ(d->extents[3], 3000);
}

// ---- check diagrams ---------------------------------------------------------------

TEST(BeamCheckDiagramScales, StressAndStrengthBands) {
  // Steel at 13.0 of an allowable 26.0 fills half the band.
  EXPECT_EQ(cDisArmTrv::DiagramHeight(13.0, cDisArmTrv::StressScale(2600)), 300);
  EXPECT_EQ(cDisArmTrv::DiagramHeight(26.0, cDisArmTrv::StressScale(2600)), 600);
  // A zero allowable value: no bar, scale 0.
  EXPECT_EQ(cDisArmTrv::StressScale(0), 0.0);
  EXPECT_EQ(cDisArmTrv::StressScale(-5), 0.0);
  // 25,400 kg: 26 t fill the band; 10,612 kg stands 244 high.
  EXPECT_EQ(cDisArmTrv::StrengthUnits(25400, false), 26);
  EXPECT_EQ(cDisArmTrv::DiagramHeight(10612, 600.0 / 26 / 1000), 244);
  EXPECT_EQ(cDisArmTrv::StrengthUnits(0, false), 1);
  // Bending on magnitudes: a hogging resistance stored negative scales too.
  EXPECT_EQ(cDisArmTrv::StrengthUnits(-35.2e6, true), 36);
  EXPECT_EQ(cDisArmTrv::DiagramHeight(1e15, 1.0), INT32_MAX);
  EXPECT_EQ(cDisArmTrv::DiagramHeight(-1e15, 1.0), INT32_MIN);
}

TEST_F(BeamRebarDrawing, StrengthDiagramInShearHasNoLowerBandAndBendingStaysInItsBands) {
  ProjectParameters.designCode = 1;
  cGeoTrv& line = ShowTheStrengthDiagrams();
  for (int z = 0; z < line.zoneCount; ++z) {
    BeamZoneSlot& slot = line.zones[static_cast<size_t>(z)].slot[3];
    slot.resistingShear = z == 1 ? 25400 : 20000;
    slot.shear = 10612;
    slot.resistingMoment[0] = -35.2e6;  // hogging stored negative
    slot.resistingMoment[1] = 20.0e6;
    slot.designMoment[0] = -30.0e6;
    slot.designMoment[1] = 15.0e6;
  }
  for (int kind = 0; kind < 2; ++kind) {
    DrawingOptionsTable.row[DrawingBeamReinf][17] = static_cast<int16_t>(kind);
    auto d = SheetDrawing();
    const int32_t base = d->checkBaseY - 600;
    const auto entities = PlaceIntoDxf(*d);
    ASSERT_GT(Count(entities, "Tensioni"), 0);
    double low = 1e30, high = -1e30;
    for (const Entity& e : entities) {
      if (e.layer != "Tensioni" || e.type != "LWPOLYLINE") continue;
      for (size_t i = 0; i < e.y.size(); ++i)
        if (e.x[i] < line.extentMaxX) {
          low = std::min(low, e.y[i]);
          high = std::max(high, e.y[i]);
        }
    }
    EXPECT_LE(high, base + 600) << kind;
    if (kind == 1) EXPECT_GE(low, base) << "no lower band in shear";
    else EXPECT_GE(low, base - 600);
  }
}

// With the check diagrams, as the single preview of the beam view draws
// them: the section texts over the spans ("30x50", a cell h1 high standing
// 1.5 h2 over the text row) lie below the bands, clear of the lowest bar of
// the strength diagram by at least h3.
TEST_F(BeamRebarDrawing, TheSectionTextsOfTheSpansLieClearBelowTheCheckBands) {
  cGeoTrv& line = ShowTheStrengthDiagrams();
  for (int z = 0; z < line.zoneCount; ++z) {
    BeamZoneSlot& slot = line.zones[static_cast<size_t>(z)].slot[3];
    slot.resistingMoment[0] = -35.2e6;  // 35.2 / 36 of the lower band's 600: 587 deep
    slot.resistingMoment[1] = 20.0e6;
    slot.designMoment[0] = -30.0e6;
    slot.designMoment[1] = 15.0e6;
  }
  auto d = SheetDrawing();
  ASSERT_EQ(d->checkDiagrams, 1);
  const int32_t h1 = d->textHeights[1], h2 = d->textHeights[2], h3 = d->textHeights[3];
  const auto entities = PlaceIntoDxf(*d);
  double lowestBar = 1e30;
  for (const Entity& e : entities)
    if (e.layer == "Tensioni" && e.type == "LWPOLYLINE")
      for (size_t i = 0; i < e.y.size(); ++i)
        if (e.x[i] < line.extentMaxX) lowestBar = std::min(lowestBar, e.y[i]);
  ASSERT_LT(lowestBar, 1e30) << "the strength diagram is drawn";
  // The hogging resistance drawn 35.2 / 36 x 600 = 586.7 below the bands'
  // middle line, 600 over their foot.
  EXPECT_NEAR(lowestBar, d->checkBaseY - 600 - 586.7, 1.0);
  int sections = 0;
  for (const Entity& e : entities) {
    if (e.layer != "Contorni_cls" || e.text != "30x50") continue;
    ++sections;
    ASSERT_FALSE(e.y.empty());
    double height = 0;
    for (const auto& [code, value] : e.groups)
      if (code == " 40") height = std::atof(value.c_str());
    // The DXF text's letters are 0.6 of its cell, their top a fifth of the
    // cell below the cell's top, the point the text is written at.
    EXPECT_EQ(height, h1 * 6 / 10);
    const double cellTop = e.y[0] + h1 / 5;
    // The cell's foot 1.5 h2 over the text row, its top h1 higher.
    EXPECT_NEAR(cellTop - h1, d->textRowY + h2 + h2 / 2, 1.0);
    EXPECT_LE(cellTop + h3, lowestBar) << "the section text runs under the bands";
  }
  EXPECT_EQ(sections, 2) << "one section text per span";
}

// ---- picking -------------------------------------------------------------------

cGeoTrv OneSpan() {
  cGeoTrv line(4);
  line.spanCount = 1;
  line.nodeCount = 2;
  line.zoneCount = 3;
  line.spans.resize(1);
  line.nodes.resize(2);
  line.spans[0].bottomLine = {{0, 0}, {5000, 0}, 5000, 1, 0};
  line.spans[0].topLine = {{0, 500}, {5000, 500}, 5000, 1, 0};
  line.spans[0].endNode = -1;
  return line;
}

TEST(BeamPicking, ZoneAtXAndCheckDiagramZones) {
  const cGeoTrv line = OneSpan();
  struct {
    int32_t x;
    int zone;
  } zones[] = {{0, 1}, {1124, 1}, {1125, 2}, {3874, 2}, {3875, 3}, {6000, 3}};
  for (const auto& c : zones) EXPECT_EQ(BeamZoneAtX(line, c.x), c.zone) << c.x;
  const int32_t B = 2000;
  CheckDiagramPick pick;
  ASSERT_TRUE(PickBeamCheckDiagram(line, B, {300, B - 100}, pick));
  EXPECT_EQ(pick.zone, 1);
  EXPECT_EQ(pick.x, 625);
  EXPECT_EQ(pick.band, 0);
  EXPECT_FALSE(PickBeamCheckDiagram(line, B, {1300, B - 100}, pick));
  ASSERT_TRUE(PickBeamCheckDiagram(line, B, {2500, B - 700}, pick));
  EXPECT_EQ(pick.zone, 2);
  EXPECT_EQ(pick.band, 2);
  EXPECT_FALSE(PickBeamCheckDiagram(line, B, {300, B + 1}, pick));
  EXPECT_FALSE(PickBeamCheckDiagram(line, B, {300, B - 1201}, pick));
}

TEST(BeamPicking, AClickNeverMovesAValueTheOtherWay) {
  struct {
    int value, step;
    bool up;
    int low, high, expected;
  } cases[] = {
      {16, 2, true, 6, 36, 18},   {36, 2, true, 6, 36, 36},    {6, 2, false, 6, 36, 6},
      {40, 10, false, 50, 400, 40}, {60, 10, false, 50, 400, 50}, {395, 10, true, 50, 400, 400},
      {450, 10, true, 50, 400, 450}, {450, 10, false, 50, 400, 440}, {4, 2, true, 6, 36, 6},
  };
  for (const auto& c : cases)
    EXPECT_EQ(StepEditValue(c.value, c.step, c.up, c.low, c.high), c.expected) << c.value << (c.up ? " up" : " down");
}

}  // namespace

namespace {

class BeamRebarSideBars : public BeamRebarFixture {};

// The spacing label of side bars reads the depth of their span, whether the
// bars were ever checked or not: on a sheet or in a DXF file the line is
// drawn without its checks. Two side bars in a 500 mm deep beam: two gaps of
// 500 / (2 / 2 + 1) = 250 mm, "par/25" in cm.
TEST_F(BeamRebarSideBars, TheSpacingOfSideBarsReadsTheSpanDepthWithoutTheChecks) {
  BeamRuns(Record())[3].face = 1;
  Reselect();
  for (int z = 0; z < BeamLineGeometry->zoneCount; ++z) BeamLineGeometry->zones[static_cast<size_t>(z)].height = 0;
  auto d = SheetDrawing(0);
  const auto entities = PlaceIntoDxf(*d);
  int labels = 0;
  for (const Entity& e : entities) {
    if (e.text.find("(par/") == std::string::npos) continue;
    ++labels;
    EXPECT_NE(e.text.find("(par/25)"), std::string::npos) << e.text;
  }
  EXPECT_GT(labels, 0);
}

}  // namespace
