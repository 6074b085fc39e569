// The column and wall schedules' own arithmetic: the cells of a bar run, the
// stirrups of a storey and the areas of a column at a level, each figure by
// hand from its inputs (BarArea: ø8 50, ø10 79, ø16 201, ø40 1257 mm²).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/fields.h"
#include "model/reinforcement/reinf_tables.h"
#include "platform/text.h"
#include "report/chapters/beam_schedules.h"
#include "report/chapters/column_schedules.h"
#include "report/chapters/report_format.h"
#include "tests/report/schedule_cells.h"

namespace column_schedule_rows {

class ColumnScheduleRows : public DecimalPointTest {};

// ---- bar runs ----

// 4ø16 on face 0 from the foot to the head of the first storey, in groups of
// 2 x 3,500 and 2 x 3,200 mm: Ltot (7000 + 6400) / 10 = 1340 cm, weight
// 201 x 13,400 x 7.85e-6 = 21.143 kg.
TEST_F(ColumnScheduleRows, ARunInTwoGroups) {
  const ColumnBarRun run{4, 16, 0, 1, 2, 0, 0};
  const ColumnRunRow row = ColumnRunCells(run, {{2, 3500}, {2, 3200}}, {0});
  const std::vector<std::string> expected = {"4ø16", "destro", "", "piede liv.1", "testa liv.1",
                                             "2x350", "2x320", "", "1340", "21.14"};
  EXPECT_EQ(CellsInUtf8(row.cells), expected);
  EXPECT_NEAR(row.weight, 201 * 13400 * 7.85e-6, 1e-9);
}

// Four groups: Lf1 to Lf3 show the first three, Ltot and Peso count all four:
// (3500 + 3200 + 3000 + 2800) / 10 = 1250 cm, 201 x 12,500 x 7.85e-6 =
// 19.723 kg.
TEST_F(ColumnScheduleRows, MoreThanThreeGroupsListTheFirstThreeAndCountAll) {
  const ColumnBarRun run{4, 16, 1, 1, 4, 0, 0};
  const ColumnRunRow row = ColumnRunCells(run, {{1, 3500}, {1, 3200}, {1, 3000}, {1, 2800}}, {0, 1});
  const std::vector<std::string> expected = {"4ø16", "sinistro", "", "piede liv.1", "testa liv.2",
                                             "1x350", "1x320", "1x300", "1250", "19.72"};
  EXPECT_EQ(CellsInUtf8(row.cells), expected);
}

// 200 bars ø40 of 12 m: 1257 x 2,400,000 mm³ is past 2^31; in doubles
// 1257 x 200 x 12,000 x 7.85e-6 = 23681.88 kg.
TEST_F(ColumnScheduleRows, AHeavyRunWeighsInDoubles) {
  const ColumnBarRun run{200, 40, 4, 1, 2, 0, 0};
  const ColumnRunRow row = ColumnRunCells(run, {{200, 12000}}, {0});
  EXPECT_EQ(row.cells[8], "240000");
  EXPECT_EQ(row.cells[9], "23681.88");
}

struct FaceCase {
  int side;
  const char* word;
};
class ColumnRunFaces : public ColumnScheduleRows, public ::testing::WithParamInterface<FaceCase> {};

// Faces 0 to 3 by their words, 4 and over bars on a circle; a face number
// below 0 from an edited file leaves the cell blank.
TEST_P(ColumnRunFaces, NamesTheFace) {
  const ColumnBarRun run{2, 16, static_cast<int16_t>(GetParam().side), 1, 2, 0, 0};
  EXPECT_EQ(ColumnRunCells(run, {{2, 3000}}, {0}).cells[1], GetParam().word);
}
INSTANTIATE_TEST_SUITE_P(Faces, ColumnRunFaces,
                         ::testing::Values(FaceCase{0, "destro"}, FaceCase{1, "sinistro"}, FaceCase{2, "inferiore"},
                                           FaceCase{3, "superiore"}, FaceCase{4, "Circolare"},
                                           FaceCase{7, "Circolare"}, FaceCase{-1, ""}),
                         [](const ::testing::TestParamInfo<FaceCase>& i) {
                           return i.param.side < 0 ? std::string("Minus1") : "Face" + std::to_string(i.param.side);
                         });

struct ZoneCase {
  int zone;
  const char* words;
};
class ColumnRunZones : public ColumnScheduleRows, public ::testing::WithParamInterface<ZoneCase> {};

// Two storeys standing on levels 0 and 2 (zones 1 to 4): zone z names the
// foot or head of storey (z - 1) div 2 and its bottom level + 1; a zone
// outside the stack (0, or 5 past its last storey) leaves the cell blank.
TEST_P(ColumnRunZones, NamesTheZone) {
  const ColumnBarRun run{2, 16, 0, static_cast<int16_t>(GetParam().zone), static_cast<int16_t>(GetParam().zone), 0, 0};
  const ColumnRunRow row = ColumnRunCells(run, {{2, 3000}}, {0, 2});
  EXPECT_EQ(row.cells[3], GetParam().words);
  EXPECT_EQ(row.cells[4], GetParam().words);
}
INSTANTIATE_TEST_SUITE_P(Zones, ColumnRunZones,
                         ::testing::Values(ZoneCase{0, ""}, ZoneCase{1, "piede liv.1"}, ZoneCase{2, "testa liv.1"},
                                           ZoneCase{3, "piede liv.3"}, ZoneCase{4, "testa liv.3"}, ZoneCase{5, ""},
                                           ZoneCase{-3, ""}),
                         [](const ::testing::TestParamInfo<ZoneCase>& i) {
                           return i.param.zone < 0 ? std::string("Minus3") : "Zone" + std::to_string(i.param.zone);
                         });

// ---- stirrups of a storey ----

// Storey 0-3000 mm, framing 0 below and 500 above, end zones 45 cm:
// L1 = 0 + 45, L2 = 500/10 + 45 = 95, L3 = 300 - 45 - 95 = 160.
const ColumnStoreyElevations kStorey = {0, 3000, {0, 0}, {2500, 2500}};

TEST_F(ColumnScheduleRows, TheStretchesOfAStorey) {
  const ColumnStirrupStretches s = StoreyStirrupStretches(kStorey, 45);
  EXPECT_EQ(s.lower, 45);
  EXPECT_EQ(s.upper, 95);
  EXPECT_EQ(s.middle, 160);
  // The higher framing at the foot and the lower one at the top count;
  // framing inside the storey counts 0: L1 = 300/10 + 45 = 75, L2 = 45,
  // L3 = 300 - 120 = 180.
  const ColumnStoreyElevations e = {0, 3000, {300, 200}, {3100, 3200}};
  const ColumnStirrupStretches t = StoreyStirrupStretches(e, 45);
  EXPECT_EQ(t.lower, 75);
  EXPECT_EQ(t.upper, 45);
  EXPECT_EQ(t.middle, 180);
}

struct StirrupCase {
  const char* name;
  ColumnStirrupRecord end, middle;
  ColumnStirrupSection section;
  bool doNotFit;
  std::vector<std::string> cells;
};

// 400 x 400, cover 28, gs 10. N1 = (45 + 95)/10 + 1 = 15, N2 = 160/20 = 8.
// Effective cover 28 - 8/2 = 24: Lst = 2 x (352 + 352 + 8 x 15) = 1648 mm,
// 164 cm; Lg1 = Lg2 = 400 - 48 + 2 x 8 x 15 = 592 mm, 59 cm.
const ColumnStirrupSection kSquare = {400, 400, 0, 28, false};
const ColumnStirrupRecord kEnd = {2, 2, 8, 10, 45, 0};
const ColumnStirrupRecord kMiddle = {2, 2, 8, 20, 160, 0};

std::vector<StirrupCase> StirrupCases() {
  return {
      // One combined type: nst 15 + 8 = 23, Ltot 164 x 23 = 3772 cm,
      // 50 x 3772 x 0.0000785 = 14.805 kg.
      {"Combined", kEnd, kMiddle, kSquare, false,
       {"164", "59", "59", "ø8", "23", "0", "0", "3772", "-", "-", "-", "-", "-", "14.81"}},
      // ø10 in the middle: two types, both bent with d1: Ltot1 164 x 15 =
      // 2460, Ltot2 164 x 8 = 1312; (50 x 2460 + 79 x 1312) x 0.0000785 =
      // 17.792 kg.
      {"TwoTypes", kEnd, {2, 2, 10, 20, 160, 0}, kSquare, false,
       {"164", "59", "59", "ø8", "15", "0", "0", "2460", "ø10", "8", "0", "0", "1312", "17.79"}},
      // Legs 4 + 3 at the ends, 3 + 2 in the middle: H ties 2 x 15 + 1 x 8 =
      // 38, B ties 1 x 15 = 15; Ltot 38 x 59 + 164 x 23 + 15 x 59 = 6899,
      // 50 x 6899 x 0.0000785 = 27.079 kg.
      {"Ties", {4, 3, 8, 10, 45, 0}, {3, 2, 8, 20, 160, 0}, kSquare, false,
       {"164", "59", "59", "ø8", "23", "38", "15", "6899", "-", "-", "-", "-", "-", "27.08"}},
      // A wall 300 x 2000: no closed stirrup, every leg a tie of
      // (2000 + 300)/10 = 230 cm in direction H, 300 - 48 + 240 = 492 mm,
      // 49 cm in direction B; ties 2 x 15 + 2 x 8 = 46 each way; Ltot
      // 46 x 230 + 46 x 49 = 12834, 50 x 12834 x 0.0000785 = 50.373 kg.
      {"Wall", kEnd, kMiddle, {300, 2000, 0, 28, true}, false,
       {"0", "230", "49", "ø8", "23", "46", "46", "12834", "-", "-", "-", "-", "-", "50.37"}},
      // A circle of 400: pi x 352 + 240 = 1345.8 mm, 134 cm; Ltot 134 x 23 =
      // 3082, 50 x 3082 x 0.0000785 = 12.097 kg.
      {"Circle", kEnd, kMiddle, {400, 400, 3, 28, false}, false,
       {"134", "59", "59", "ø8", "23", "0", "0", "3082", "-", "-", "-", "-", "-", "12.10"}},
      // The stirrup design found no spacing: blank.
      {"DoNotFit", kEnd, kMiddle, kSquare, true, std::vector<std::string>(14, "")},
      // A spacing of 0 or below from an edited file: blank as if the stirrups
      // did not fit, no division.
      {"EndSpacing0", {2, 2, 8, 0, 45, 0}, kMiddle, kSquare, false, std::vector<std::string>(14, "")},
      {"MiddleSpacingNegative", kEnd, {2, 2, 8, -20, 160, 0}, kSquare, false, std::vector<std::string>(14, "")},
  };
}

class ColumnStoreyStirrupCases : public ColumnScheduleRows, public ::testing::WithParamInterface<StirrupCase> {};

TEST_P(ColumnStoreyStirrupCases, CellsAndWeight) {
  const StirrupCase& c = GetParam();
  const ColumnStoreyStirrups s = StoreyStirrupCells(c.end, c.middle, kStorey, c.section, 10, c.doNotFit);
  EXPECT_EQ(CellsInUtf8(s.cells), c.cells);
  if (c.cells.back().empty())
    EXPECT_EQ(s.weight, 0);
  else
    EXPECT_EQ(ReportFixed(s.weight, 8, 2), c.cells.back());
}
INSTANTIATE_TEST_SUITE_P(Storeys, ColumnStoreyStirrupCases, ::testing::ValuesIn(StirrupCases()),
                         [](const ::testing::TestParamInfo<StirrupCase>& i) { return std::string(i.param.name); });

// ---- steel areas of a column at a level ----

// Three ø16 (603 mm²) on every face of head and foot of a 40 x 40 type
// (1600 cm²): (8 x 603)/2 = 2412 mm², 2412/1600 = 1.5075 %.
ColumnAreaInput ThreePerFace() {
  ColumnAreaInput in;
  for (int f = 0; f < 4; ++f) in.head[f] = in.foot[f] = 603;
  in.sectionArea = 1600;
  in.end = &kEnd;
  in.middle = &kMiddle;
  in.elevations = kStorey;
  return in;
}

TEST_F(ColumnScheduleRows, TheAreasAndStirrupsOfAColumn) {
  const std::vector<std::string> expected = {"6.03", "6.03", "6.03", "6.03", "6.03",     "6.03", "6.03",
                                             "6.03", "1.51", "2+2ø8/10", "45+95", "2+2ø8/20", "160"};
  EXPECT_EQ(CellsInUtf8(ColumnAreaCells(ThreePerFace())), expected);
}

// Both records alike in legs, diameter and spacing: one description over the
// storey's 300 cm.
TEST_F(ColumnScheduleRows, AgreeingRecordsShowOneStirrupLayout) {
  ColumnAreaInput in = ThreePerFace();
  const ColumnStirrupRecord alike = {2, 2, 8, 10, 160, 0};
  in.middle = &alike;
  const std::vector<std::string> cells = CellsInUtf8(ColumnAreaCells(in));
  const std::vector<std::string> tail(cells.end() - 4, cells.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"2+2ø8/10", "300", "", ""}));
}

struct AreaCase {
  const char* name;
  double sectionArea;
  int flags;
  bool stirrups;
  std::vector<std::string> cells;
};
class ColumnAreaCases : public ColumnScheduleRows, public ::testing::WithParamInterface<AreaCase> {};

TEST_P(ColumnAreaCases, BlankCells) {
  ColumnAreaInput in = ThreePerFace();
  in.sectionArea = GetParam().sectionArea;
  in.flags = GetParam().flags;
  if (!GetParam().stirrups) in.end = in.middle = nullptr;
  EXPECT_EQ(CellsInUtf8(ColumnAreaCells(in)), GetParam().cells);
}
const std::vector<std::string> kAreas(8, "6.03");
std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
INSTANTIATE_TEST_SUITE_P(
    Columns, ColumnAreaCases,
    ::testing::Values(
        // A missing section type (area 0): no ratio, no division.
        AreaCase{"NoSectionType", 0, 0, true, Join(kAreas, {"", "2+2ø8/10", "45+95", "2+2ø8/20", "160"})},
        // The bars do not fit: areas and ratio blank, the stirrups shown.
        AreaCase{"BarsDoNotFit", 1600, 1, true,
                 Join(std::vector<std::string>(9, ""), {"2+2ø8/10", "45+95", "2+2ø8/20", "160"})},
        // The stirrups do not fit, or the line has no stirrup records.
        AreaCase{"StirrupsDoNotFit", 1600, 2, true, Join(kAreas, {"1.51", "", "", "", ""})},
        AreaCase{"NoStirrupRecords", 1600, 0, false, Join(kAreas, {"1.51", "", "", "", ""})}),
    [](const ::testing::TestParamInfo<AreaCase>& i) { return std::string(i.param.name); });

// ---- beam zones ----

// Top 2ø16 (402 mm²), no web bars, bottom 3ø14 (462 mm²); two legs of ø8
// every 150 mm over 700 mm.
TEST_F(ColumnScheduleRows, TheAreasAndStirrupsOfABeamZone) {
  const int areas[3] = {402, 0, 462};
  const BeamStirrupZone stirrups = {2, 8, 150, 700, 0};
  EXPECT_EQ(CellsInUtf8(BeamZoneAreaCells(areas, &stirrups)),
            (std::vector<std::string>{"4.0", "0.0", "4.6", "2ø8/15", "70"}));
  EXPECT_EQ(CellsInUtf8(BeamZoneAreaCells(areas, nullptr)), (std::vector<std::string>{"4.0", "0.0", "4.6", "", ""}));
}

}  // namespace column_schedule_rows
