// The under-sized sections and the safety summary: the cells of a section
// whose acting values were set by hand against its resisting ones, the limit
// states a table lists, the summary's rows from the check summary; then, on
// a building the program designed, the tables against the checks' own
// results, one beam run halved.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "design/beams/beam_drivers.h"
#include "design/beams/beam_line.h"
#include "design/columns/column_stack.h"
#include "design/footings/footing_drivers.h"
#include "design/footings/footing.h"
#include "design/rafts/raft_geometry.h"
#include "model/layers.h"
#include "model/messages.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/footing_type.h"
#include "model/records/frame.h"
#include "model/records/limit_state.h"
#include "model/records/project.h"
#include "model/records/span.h"
#include "model/building.h"
#include "model/fields.h"
#include "model/files/project_file.h"
#include "model/reinforcement/reinf_tables.h"
#include "report/chapters/report_format.h"
#include "report/chapters/undersized_summary.h"
#include "report/engine/relazione.h"
#include "report/engine/report_registry.h"
#include "tests/report/report_rows.h"
#include "tests/support/recording_ui.h"
#include "tests/support/small_designed_building.h"

namespace {

using Cells = std::vector<std::string>;
constexpr int kUlt = LimitStateUltimate;

// ---- the cells of one section ---------------------------------------------------

class UndersizedCells : public CheckedGridReportTest {
 protected:
  void SetUp() override {
    CheckedGridReportTest::SetUp();
    if (HasFatalFailure()) return;
    for (int s = 0; s < kLimitStateCount; ++s) report.ReportOptions.LimitStateSelected[s] = 1;
  }
  cRelazione report;
  Cells cells;
};

// Footing face "des" of line 3 at the ultimate state; Ma 25,500,000 kg mm =
// 25.50 t m over Mr 20,000,000 = 20.00 t m; Ta 10,000 kg = 10.0 t under
// Tr 15,000 = 15.0 t. A type of 1500 x 1800 mm reads 150x180.
TEST_F(UndersizedCells, AFootingFaceFailingOnlyInBendingLeavesTheShearCellsEmpty) {
  ASSERT_GE(FootingTypeTable.Capacity(), 1);
  Dimensions.ntpln = std::max<int16_t>(Dimensions.ntpln, 1);
  FootingTypeTable[0].b1 = 1500;
  FootingTypeTable[0].b2 = 1800;
  cGeoPln g;
  g.columnLine = 2;
  g.footingType = 1;
  g.sides[0].resistingMoment = 20000000;
  g.sides[0].shearResistance = 15000;
  g.limitStates[kUlt].faceMoment[0] = 25500000;
  g.limitStates[kUlt].faceShear[0] = 10000;
  ASSERT_TRUE(undersized::FootingFaceCells(g, 0, kUlt, cells));
  EXPECT_EQ(cells, (Cells{"3", "150x180", "des", "slu", "25.50", "20.00", "", ""}));
  // Only the shear exceeded (16,000 kg = 16.0 t): the moment cells empty.
  g.limitStates[kUlt].faceMoment[0] = 19000000;
  g.limitStates[kUlt].faceShear[0] = 16000;
  ASSERT_TRUE(undersized::FootingFaceCells(g, 0, kUlt, cells));
  EXPECT_EQ(cells, (Cells{"3", "150x180", "des", "slu", "", "", "16.0", "15.0"}));
  // Equal values are no excess.
  g.limitStates[kUlt].faceShear[0] = 15000;
  EXPECT_FALSE(undersized::FootingFaceCells(g, 0, kUlt, cells));
  EXPECT_TRUE(cells.empty());
}

// A column zone of a 300 x 400 storey from level 0 to 1, in its four cases.
class UndersizedColumnCells : public UndersizedCells {
 protected:
  void SetUp() override {
    UndersizedCells::SetUp();
    if (HasFatalFailure()) return;
    stack = std::make_unique<cGeoPil>(Dimensions.nl);
    stack->storeys.resize(1);
    stack->storeys[0].b = 300;
    stack->storeys[0].h = 400;
    stack->storeys[0].bottomLevel = 0;
    stack->storeys[0].topLevel = 1;
    stack->zones.resize(2);
    stack->zoneCount = 2;
    for (ColumnStackZone& z : stack->zones) z.storey = 0;
    ColumnLineTable[0].alfa = 300;
  }
  ColumnZoneState& State(int z) { return stack->zones[static_cast<size_t>(z)].states[kUlt]; }
  std::unique_ptr<cGeoPil> stack;
};

// fd = (Ma1 / Mr1)^2 + (Ma2 / Mr2)^2: (2.5 / 1.0)^2 + (2.5 / 1.0)^2 = 12.5,
// shown as ">10"; case 1 negates its Ma1 (1,200,000 kg mm reads -1.20 t m,
// fd 1.44). fd = 0.4^2 + 0.8^2 = 0.80 with a shear of 15,000 kg (either
// sign) over a resisting 12,000 kg: five "-" and 15.0 and 12.0 t.
TEST_F(UndersizedColumnCells, BiaxialFactorAboveTenAndShearAlone) {
  ColumnZoneState& v = State(1);
  v.moment[0] = 2500000;
  v.resistingMoment[0] = 1000000;
  v.otherMoment[0] = 2500000;
  v.otherResistingMoment[0] = 1000000;
  v.shearCapacity[0] = 50000;
  ASSERT_TRUE(undersized::ColumnCaseCells(*stack, 0, 1, kUlt, 0, cells));
  EXPECT_EQ(cells, (Cells{"1", "30.0\xB0", "30x40", "0-1", "testa", "des", "slu", "2.50", "1.00", "2.50", "1.00",
                          ">10", "-", "-"}));

  v.moment[1] = 1200000;
  v.resistingMoment[1] = 1000000;
  v.otherResistingMoment[1] = 1000000;
  ASSERT_TRUE(undersized::ColumnCaseCells(*stack, 0, 1, kUlt, 1, cells));
  EXPECT_EQ(Cells(cells.begin() + 5, cells.end()),
            (Cells{"sin", "slu", "-1.20", "1.00", "0.00", "1.00", "1.44", "-", "-"}));

  ColumnZoneState& foot = State(0);
  foot.moment[2] = 400000;
  foot.resistingMoment[2] = 1000000;
  foot.otherMoment[2] = 800000;
  foot.otherResistingMoment[2] = 1000000;
  foot.shear[1] = -15000;
  foot.shearCapacity[1] = 12000;
  ASSERT_TRUE(undersized::ColumnCaseCells(*stack, 0, 0, kUlt, 2, cells));
  EXPECT_EQ(Cells(cells.begin() + 4, cells.end()),
            (Cells{"piede", "sup", "slu", "-", "-", "-", "-", "-", "15.0", "12.0"}));
  // The shear below its capacity: nothing to list.
  foot.shear[1] = 11999;
  EXPECT_FALSE(undersized::ColumnCaseCells(*stack, 0, 0, kUlt, 2, cells));
  // A zone the checks skip (a side not positive) is never listed.
  foot.shear[1] = -15000;
  stack->zones[0].flags = ZoneSkipped;
  EXPECT_FALSE(undersized::ColumnCaseCells(*stack, 0, 0, kUlt, 2, cells));
}

// A case whose axial force passes what the section carries resists no
// moment at all: listed with fd ">10" even without a moment (it read 0.00
// and was left out).
TEST_F(UndersizedColumnCells, ACaseBeyondItsAxialCapacityIsListedWithoutAMoment) {
  ColumnZoneState& v = State(1);
  v.axialForce[2] = 300000;
  v.axialBeyond[2] = true;
  v.axialCapacity[2] = 200000;
  ASSERT_TRUE(undersized::ColumnCaseCells(*stack, 0, 1, kUlt, 2, cells));
  EXPECT_EQ(Cells(cells.begin() + 5, cells.end()),
            (Cells{"sup", "slu", "0.00", "0.00", "0.00", "0.00", ">10", "-", "-"}));
  v.axialBeyond[2] = false;
  EXPECT_FALSE(undersized::ColumnCaseCells(*stack, 0, 1, kUlt, 2, cells));
}

// A raft 300 mm thick: "100x30"; at the second edge (span 7) a line reaction
// of -9,000 kg/m, compared by its magnitude (9.0 t) with 8,000 kg/m (8.0 t);
// the moments within their resistance show "-".
TEST_F(UndersizedCells, ARaftEdgeFailingInShear) {
  cGeoPlt raft;
  raft.slabZone = 4;
  raft.parts[0] = std::make_unique<cPlateaL>();
  raft.parts[0]->thickness = 300;
  raft.parts[0]->vertexCount = 4;
  raft.parts[0]->edgeSpans[1] = 7;
  raft.strips.resize(6);
  raft.stripCount = 6;
  RaftStrip& edge = raft.strips[3];
  edge.slabElement = 1;
  edge.negativeResistingMoment = 5000000;
  edge.positiveResistingMoment = 5000000;
  RaftStripLimitState& slot = edge.limitStates[kUlt];
  slot.negativeMoment = 1000000;
  slot.positiveMoment = 5000000;
  slot.shear = -9000;
  slot.shearResistance = 8000;
  ASSERT_TRUE(undersized::RaftPositionCells(raft, 3, kUlt, cells));
  EXPECT_EQ(cells, (Cells{"5", "100x30", "Trave 7", "slu", "-", "-", "-", "-", "9.0", "8.0"}));
  // A strip that does not exist lists nothing.
  EXPECT_FALSE(undersized::RaftPositionCells(raft, 0, kUlt, cells));
}

// Only the limit states the report selects and whose strength check is on.
TEST_F(UndersizedCells, OnlySelectedLimitStatesWithTheStrengthCheckAreListed) {
  for (int s = 0; s < kLimitStateCount; ++s) {
    LimitStateTable[s].checkFlags = CheckBitStrength;
    report.ReportOptions.LimitStateSelected[s] = 1;
    EXPECT_TRUE(undersized::LimitStateListed(report, s)) << s;
    report.ReportOptions.LimitStateSelected[s] = 0;
    EXPECT_FALSE(undersized::LimitStateListed(report, s)) << s;
    report.ReportOptions.LimitStateSelected[s] = 1;
    LimitStateTable[s].checkFlags = CheckBitStress | CheckBitCrack;
    EXPECT_FALSE(undersized::LimitStateListed(report, s)) << s;
  }
  EXPECT_FALSE(undersized::LimitStateListed(report, -1));
  EXPECT_FALSE(undersized::LimitStateListed(report, kLimitStateCount));
}

// ---- the safety summary's rows ----------------------------------------------------

TEST_F(UndersizedCells, SummaryRowsInTheirOrderWithDashesWhereNoCheckApplies) {
  ProjectParameters.designCode = DesignCodeAllowable96;
  for (int s = 0; s < kLimitStateCount; ++s) {
    LimitStateRecord& L = LimitStateTable[s];
    L.stressCheck = L.strengthCheck = L.crackCheck = L.interstoreyDriftCheck = L.absoluteDriftCheck =
        L.soilPressureCheck = 0;
  }
  LimitStateTable[LimitStateAllowable].stressCheck = 1;
  LimitStateTable[LimitStateAllowable].soilPressureCheck = 1;
  InitCheckSummary();
  // A check that applies but found no element has no factor: "--", never
  // the start value 1000.00 as if it were a result; one that found a factor
  // of 0.8734 shows 0.87.
  CheckSummaryTable.minRatio[CheckSoilPressure][LimitStateAllowable] = 0.8734;
  const char* names[6] = {"Punte di tensione",    "Fessurazione",         "Resistenza ultima",
                          "Spostamenti relativi", "Spostamenti assoluti", "Tensioni in fondazione"};
  for (int row = 0; row < 6; ++row) {
    undersized::RowSafetySummary(report, row);
    ASSERT_EQ(report.Cells.size(), 10u);
    EXPECT_EQ(report.Cells[0], names[row]);
    for (int s = 0; s < kLimitStateCount; ++s) {
      std::string expected = "--";
      if (s == LimitStateAllowable && row == 5) expected = "0.87";
      EXPECT_EQ(report.Cells[static_cast<size_t>(1 + s)], expected) << "row " << row << " ls " << s;
    }
  }
  // The cracking row reads the cracking kind, the strength row the strength kind.
  LimitStateTable[LimitStateRare].crackCheck = 1;
  InitCheckSummary();
  CheckSummaryTable.minRatio[CheckCrack][LimitStateRare] = 2.5;
  undersized::RowSafetySummary(report, 1);
  EXPECT_EQ(report.Cells[1 + LimitStateRare], "2.50");
  undersized::RowSafetySummary(report, 2);
  EXPECT_EQ(report.Cells[1 + LimitStateRare], "--");
}

// ---- on a building the program designed --------------------------------------------

class UndersizedReport : public ReportRowsTest {
 protected:
  void SetUp() override {
    ReportRowsTest::SetUp();
    ui.defaultAnswer = AnswerOk;
    ASSERT_TRUE(MakeSmallAnalysedBuilding());
    DesignEveryKind();
    Relazione.ClearOptions();
    for (int s = 0; s < kLimitStateCount; ++s) Relazione.ReportOptions.LimitStateSelected[s] = 1;
  }
  void TearDown() override {
    Relazione.ClearOptions();
    ReportRowsTest::TearDown();
  }
  RecordingUserInterface ui;
};

const char* const kBeamTitle = "Sezioni sotto dimensionate nelle travi";
const char* const kUndersized[4] = {"TableUndersizedFootings", "TableUndersizedBeams", "TableUndersizedColumns",
                                    "TableUndersizedRafts"};

// Per beam zone and limit state, where the re-check of the design's own
// driver finds an acting value above its resisting one.
class ZonesOverTheirResistance : public BeamLineCheckObserver {
 public:
  void LineChecked(const cGeoTrv& line) override {
    for (int z = 0; z < line.zoneCount; ++z) {
      const BeamZoneRecord& zone = line.zones[static_cast<size_t>(z)];
      if (line.spans[static_cast<size_t>(zone.span)].excluded) continue;
      for (int s = 0; s < kLimitStateCount; ++s) {
        if (!(LimitStateTable[s].checkFlags & CheckBitStrength)) continue;
        const BeamZoneSlot& v = zone.slot[s];
        if (v.designMoment[0] > v.resistingMoment[0] || v.designMoment[1] > v.resistingMoment[1] ||
            std::abs(v.shear) > v.resistingShear)
          found.insert({line.level, GetUserSpanNumber(zone.spanNumber + 1), z % 3, s});
      }
    }
  }
  std::set<std::tuple<int, int, int, int>> found;
};

// Per footing face and limit state, where the design's re-check of the
// footings finds an acting value above its resisting one.
class FacesOverTheirResistance : public FootingCheckObserver {
 public:
  void FootingChecked(const cGeoPln& g) override {
    const char* names[4] = {"des", "sin", "sup", "inf"};
    for (int j = 0; j < 4; ++j)
      for (int s = 0; s < kLimitStateCount; ++s) {
        if (!(LimitStateTable[s].checkFlags & CheckBitStrength)) continue;
        const FootingLimitStateRecord& v = g.limitStates[s];
        if (v.faceMoment[j] > g.sides[j].resistingMoment || v.faceShear[j] > g.sides[j].shearResistance)
          found.insert({g.columnLine + 1, names[j], s});
      }
  }
  std::set<std::tuple<int, std::string, int>> found;
};

// The beams, columns and rafts of the designed building pass their strength
// checks: their tables write nothing, not even a title. The footings are
// listed face by face exactly where their own re-check finds them short.
// With no limit state selected nothing is listed at all.
TEST_F(UndersizedReport, SectionsThatPassWriteNothingAndShortOnesAreListedAsTheirCheckFindsThem) {
  ZonesOverTheirResistance recheck;
  CheckAllBeams(&recheck);
  ASSERT_TRUE(recheck.found.empty());
  RowsByTitle out = Write({kUndersized[1], kUndersized[2], kUndersized[3]});
  std::string written;
  for (const auto& [title, rows] : out.rows)
    for (const std::string& row : rows) written += title + ": " + row + "\n";
  EXPECT_TRUE(out.titles.empty()) << written;
  for (const char* name : kUndersized) EXPECT_EQ(Steps(name), 0) << name;

  FacesOverTheirResistance footings;
  CheckAllFootings(&footings);
  std::set<std::tuple<int, std::string, int>> listed;
  out = Write({kUndersized[0]});
  for (const std::string& row : out.rows["Sezioni sotto dimensionate nei plinti"]) {
    const Cells c = SplitCells(row);
    ASSERT_EQ(c.size(), 8u) << row;
    int s = 0;
    while (s < kLimitStateCount && LimitStateName(s, false) != c[3]) ++s;
    listed.insert({std::stoi(c[0]), c[2], s});
    // A pair left empty is not exceeded.
    EXPECT_EQ(c[4].empty(), c[5].empty()) << row;
    EXPECT_EQ(c[6].empty(), c[7].empty()) << row;
  }
  EXPECT_EQ(listed, footings.found);

  for (int s = 0; s < kLimitStateCount; ++s) Relazione.ReportOptions.LimitStateSelected[s] = 0;
  EXPECT_TRUE(Write({kUndersized[0], kUndersized[1], kUndersized[2], kUndersized[3]}).titles.empty());
}

// The beams loaded with 3 and 2 t/m and designed for them, then one bottom
// run of the beams of frame 1 at level 1 halved and the project saved and
// opened again: the beam table lists exactly the zones and limit
// states where the design's re-check finds acting above resisting, whatever
// the report's level selection; a limit state left out of the report, or
// whose strength check is off, is not listed.
TEST_F(UndersizedReport, AHalvedBeamRunListsItsZonesExactlyWhereTheRecheckFails) {
  ASSERT_TRUE(ReanalyseWithBeamLoads(3000, 2000));
  DesignEveryKind();
  ZonesOverTheirResistance designed;
  CheckAllBeams(&designed);
  BeamReinfRecord& record = BeamReinfTable.At(1, 0);
  BeamBarRun* runs = BeamRuns(record);
  ASSERT_NE(runs, nullptr);
  // The bottom run of the most bars.
  int halved = -1;
  for (int k = 0; k < record.runCount; ++k)
    if (runs[k].face == 2 && runs[k].count >= 2 && (halved < 0 || runs[k].count > runs[halved].count)) halved = k;
  ASSERT_GE(halved, 0);
  runs[halved].count = static_cast<int16_t>(runs[halved].count / 2);
  const std::string path = (dir_ / "halved.pel").string();
  ASSERT_TRUE(SaveProject(ProjectFileBinary, path));
  cEdificio* reopened = CreateBuilding();
  ASSERT_TRUE(reopened->Open(ProjectFileBinary, path));
  ASSERT_TRUE(ProjectStateFlags.flag[FlagBeamsDesigned]);

  ZonesOverTheirResistance recheck;
  CheckAllBeams(&recheck);
  // The halved run leaves zones of level 1 short that were not.
  int shortened = 0;
  for (const auto& f : recheck.found)
    if (!designed.found.count(f)) {
      EXPECT_EQ(std::get<0>(f), 1);
      ++shortened;
    }
  ASSERT_GT(shortened, 0);

  Relazione.LevelText = ParseLevelRanges(Relazione.LevelRanges, "2", 0, Dimensions.nl - 1);
  const char* zoneNames[3] = {"sin", "mez", "des"};
  auto listed = [&]() {
    std::set<std::tuple<int, int, int, int>> rows;
    RowsByTitle out = Write({"TableUndersizedBeams"});
    for (const std::string& row : out.rows[kBeamTitle]) {
      const Cells c = SplitCells(row);
      EXPECT_EQ(c.size(), 12u) << row;
      if (c.size() != 12u) continue;
      const int zone = static_cast<int>(std::find(zoneNames, zoneNames + 3, c[4]) - zoneNames);
      int s = 0;
      while (s < kLimitStateCount && LimitStateName(s, false) != c[5]) ++s;
      rows.insert({std::stoi(c[2]), std::stoi(c[0]), zone, s});
      // A pair is filled only where its acting value exceeds the resisting one.
      for (int k = 6; k < 12; k += 2)
        if (c[static_cast<size_t>(k)] != "-") {
          EXPECT_GT(std::stod(c[static_cast<size_t>(k)]), std::stod(c[static_cast<size_t>(k + 1)])) << row;
        }
    }
    return rows;
  };
  EXPECT_EQ(listed(), recheck.found);

  // The ultimate state left out of the report, then its strength check off.
  const int s = std::get<3>(*recheck.found.begin());
  std::set<std::tuple<int, int, int, int>> without = recheck.found;
  for (auto it = without.begin(); it != without.end();) it = std::get<3>(*it) == s ? without.erase(it) : std::next(it);
  Relazione.ReportOptions.LimitStateSelected[s] = 0;
  EXPECT_EQ(listed(), without);
  Relazione.ReportOptions.LimitStateSelected[s] = 1;
  LimitStateTable[s].strengthCheck = 0;
  UpdateLimitStateFlags();
  EXPECT_EQ(listed(), without);
}

// The summary rebuilt by the table equals the one the command "Quadro
// verifiche" rebuilds (the same re-checks through the layers), and its
// re-checks count among the report's progress steps.
TEST_F(UndersizedReport, TheSummaryIsRebuiltAsTheCheckSummaryCommandRebuildsIt) {
  InitCheckSummary();
  Analysis().CheckDisplacementLimits();
  Design().CheckAllBeams();
  Design().CheckAllColumns();
  Design().CheckAllFootings();
  Design().CheckAllRafts();
  Analysis().CheckSoilPressureUnderBeams();
  const CheckSummaryTableRecord command = CheckSummaryTable;
  // A summary left over from elsewhere is not what the table shows.
  InitCheckSummary();
  const char* title = "Quadro complessivo dei fattori di sicurezza delle verifiche";
  RowsByTitle out = Write({"TableSafetySummary"});
  ASSERT_EQ(out.rows[title].size(), 6u);
  const int kinds[6] = {CheckStress, CheckCrack, CheckStrength, CheckInterstoreyDrift, CheckAbsoluteDrift,
                        CheckSoilPressure};
  int factors = 0;
  for (int row = 0; row < 6; ++row) {
    const Cells c = SplitCells(out.rows[title][static_cast<size_t>(row)]);
    ASSERT_EQ(c.size(), 10u);
    for (int s = 0; s < kLimitStateCount; ++s) {
      const int k = kinds[row];
      char text[64];
      std::snprintf(text, sizeof text, "%.2f", command.minRatio[k][s]);
      // Not checked, or checked with nothing to check: no factor.
      const bool none = command.failures[k][s] < 0 || command.minRatio[k][s] == kCheckSummaryNoRatio;
      EXPECT_EQ(c[static_cast<size_t>(1 + s)], none ? "--" : text) << row << " " << s;
      EXPECT_NE(c[static_cast<size_t>(1 + s)], "1000.00") << row << " " << s;
      if (command.failures[k][s] >= 0 && command.minRatio[k][s] < 1000) ++factors;
    }
  }
  EXPECT_GT(factors, 0);
  EXPECT_EQ(FindReportTable("TableSafetySummary")->OwnSteps({}),
            Dimensions.nt * Dimensions.nl + Dimensions.nc + ColumnLinesInUse());
}

}  // namespace
