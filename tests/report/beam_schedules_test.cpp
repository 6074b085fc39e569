// The beam schedules' own arithmetic: stirrups of a span and the cells and
// weight of a bar group, each figure by hand from its inputs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/reinforcement/reinf_tables.h"
#include "platform/text.h"
#include "report/chapters/beam_schedules.h"
#include "report/chapters/report_format.h"
#include "tests/report/schedule_cells.h"

namespace {

class BeamScheduleRows : public DecimalPointTest {};

// 300 x 500, cover 28, stirrups ø8 (area 50) with hook gs 10; zones 700 at
// 100, 1600 at 200, 700 at 100. Effective cover 28 - 8/2 = 24; positions
// 700/100 + 1 = 8, 1600/200 - 1 = 7, 8; two legs: one closed stirrup of
// width (300/1) x (3/2) = 300, length 2 x ((300 - 48) + (500 - 48) + 8 x 15)
// = 1648 mm, 164 cm; weight (8 + 7 + 8) x 164 x 50 x 0.0000785 = 14.81 kg.
const BeamStirrupSection kRectangle = {0, 300, 500, 0, 0, 0, 0};

TEST_F(BeamScheduleRows, TwoLegStirrupsOfARectangularSpan) {
  const BeamStirrupZone zones[3] = {{2, 8, 100, 700, 0}, {2, 8, 200, 1600, 0}, {2, 8, 100, 700, 0}};
  const BeamSpanStirrups s = SpanStirrupCells(zones, kRectangle, 28, 10);
  const std::vector<std::string> expected = {"ø8", "0", "0", "8", "164", "ø8", "0", "0", "7", "164",
                                             "ø8", "0", "0", "8", "164", "0",  "0", "14.81"};
  EXPECT_EQ(CellsInUtf8(s.cells), expected);
  EXPECT_NEAR(s.weight, 23 * 164 * 50 * 0.0000785, 1e-9);
}

// Three legs: one closed stirrup of width (300/2) x (4/2) = 300 and a tie per
// position of 500 - 48 + 2 x 8 x 15 = 692 mm, 69 cm.
TEST_F(BeamScheduleRows, AnOddLegCountAddsTies) {
  const BeamStirrupZone zones[3] = {{3, 8, 100, 700, 0}, {3, 8, 200, 1600, 0}, {3, 8, 100, 700, 0}};
  const BeamSpanStirrups s = SpanStirrupCells(zones, kRectangle, 28, 10);
  ASSERT_EQ(s.cells.size(), 18u);
  EXPECT_EQ(s.cells[1], "8");   // ng = positions
  EXPECT_EQ(s.cells[6], "7");
  EXPECT_EQ(s.cells[4], "164");
  EXPECT_EQ(s.cells[16], "69");
  EXPECT_EQ(s.cells[17], ReportFixed(23 * (164 + 69) * 50 * 0.0000785, 8, 2));
}

// One leg: no closed stirrup and no width (no division by 0 legs - 1), ties
// of 69 cm at every position.
TEST_F(BeamScheduleRows, OneLegHasNoClosedStirrup) {
  const BeamStirrupZone zones[3] = {{1, 8, 100, 700, 0}, {1, 8, 200, 1600, 0}, {1, 8, 100, 700, 0}};
  const BeamSpanStirrups s = SpanStirrupCells(zones, kRectangle, 28, 10);
  EXPECT_EQ(s.cells[3], "0");
  EXPECT_EQ(s.cells[4], "0");
  EXPECT_EQ(s.cells[1], "8");
  EXPECT_NEAR(s.weight, 23 * 69 * 50 * 0.0000785, 1e-9);
}

// A spacing of 0, or a negative one from an edited file, blanks the span.
TEST_F(BeamScheduleRows, ASpacingNotAbove0BlanksTheSpan) {
  for (const int spacing : {0, -100}) {
    const BeamStirrupZone zones[3] = {{2, 8, 100, 700, 0}, {2, 8, static_cast<int16_t>(spacing), 1600, 0}, {2, 8, 100, 700, 0}};
    const BeamSpanStirrups s = SpanStirrupCells(zones, kRectangle, 28, 10);
    EXPECT_EQ(s.cells, std::vector<std::string>(18, "")) << spacing;
    EXPECT_EQ(s.weight, 0) << spacing;
  }
}

// A middle zone shorter than two spacings has no positions.
TEST_F(BeamScheduleRows, AShortMiddleZoneHasNoPositions) {
  const BeamStirrupZone zones[3] = {{2, 8, 100, 700, 0}, {2, 8, 200, 150, 0}, {2, 8, 100, 700, 0}};
  const BeamSpanStirrups s = SpanStirrupCells(zones, kRectangle, 28, 10);
  EXPECT_EQ(s.cells[8], "0");
  EXPECT_NEAR(s.weight, 16 * 164 * 50 * 0.0000785, 1e-9);
}

// T sections: equal flange thicknesses give one flange stirrup across the
// whole flange, 2 x ((300 + 200 + 200 - 48) + (150 - 48) + 120) = 1748
// mm; different ones two, 2 x ((500 - 48) + (150 - 48) + 120) = 1348 and
// 2 x ((500 - 48) + (120 - 48) + 120) = 1288 mm.
TEST_F(BeamScheduleRows, FlangeStirrupsOfTSections) {
  const BeamStirrupZone zones[3] = {{2, 8, 100, 700, 0}, {2, 8, 200, 1600, 0}, {2, 8, 100, 700, 0}};
  BeamStirrupSection t = {1, 300, 500, 200, 150, 200, 150};
  BeamSpanStirrups s = SpanStirrupCells(zones, t, 28, 10);
  EXPECT_EQ(s.cells[15], "174");
  EXPECT_EQ(s.cells[2], "8");  // nstp = positions
  t.h1 = 120;
  s = SpanStirrupCells(zones, t, 28, 10);
  EXPECT_EQ(s.cells[15], "134+128");
}

TEST_F(BeamScheduleRows, BarGroupCellsAndWeights) {
  BeamBarRun run = {2, 16, 2, 1, 3, 0, 0, 0, 0};
  EXPECT_EQ(CellsInUtf8(BarGroupCells(run, 2, 6120)),
            (std::vector<std::string>{"2ø16", "dritti inferiori", "sin. trv.1", "des. trv.1", "2 x 612"}));
  // 201 mm2 x 2 x 6120 mm x 7.85e-6 = 19.31 kg
  EXPECT_EQ(ReportFixed(BarGroupWeight(16, 2, 6120), 8, 2), "19.31");
  // 1257 x 200 x 12,000 = 3,016,800,000 mm3 (past 2^31) x 7.85e-6 = 23681.88 kg
  EXPECT_EQ(ReportFixed(BarGroupWeight(40, 200, 12000), 8, 2), "23681.88");
  run = {1, 16, 0, 4, 6, 4, 0, 0, 0};
  EXPECT_EQ(CellsInUtf8(BarGroupCells(run, 1, 3000))[1], "sagomato superiore");
  EXPECT_EQ(CellsInUtf8(BarGroupCells(run, 1, 3000))[2], "sin. trv.2");
  run.face = 1;
  EXPECT_EQ(CellsInUtf8(BarGroupCells(run, 1, 3000))[1], "sagomato di parete");
}

// Stored numbers outside their range leave their cell blank.
TEST_F(BeamScheduleRows, FaceAndZoneNumbersOutsideTheirRange) {
  BeamBarRun run = {2, 16, 3, 0, 3, 0, 0, 0, 0};
  const std::vector<std::string> cells = BarGroupCells(run, 2, 6120);
  EXPECT_EQ(cells[1], "");
  EXPECT_EQ(cells[2], "");
  EXPECT_EQ(cells[3], "des. trv.1");
  run.face = -1;
  EXPECT_EQ(BarGroupCells(run, 2, 6120)[1], "");
}

}  // namespace
