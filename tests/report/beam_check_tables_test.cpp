// The beam check tables: the rows of a two-span line checked by the beam
// design against hand calculations, the spans a row leaves out, the tables
// re-checking a line with its stored bars, and no crack table above the rare
// limit state.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "design/beams/beam_design.h"
#include "design/beams/beam_line.h"
#include "design/sections/slu_rect.h"
#include "model/fields.h"
#include "model/messages.h"
#include "model/records/dimensions.h"
#include "model/records/limit_state.h"
#include "model/records/project.h"
#include "model/records/span.h"
#include "report/chapters/beam_checks.h"
#include "report/engine/relazione.h"
#include "report/engine/report_registry.h"
#include "tests/design/beams/two_span_line.h"
#include "tests/design/sections/section_fixtures.h"
#include "tests/report/report_rows.h"
#include "tests/support/test_folder.h"

namespace {

using beam_checks::RowBeamCapacityDesignChecks;
using beam_checks::RowBeamCrackingChecks;
using beam_checks::RowBeamDecompressionChecks;
using beam_checks::RowBeamStrengthChecks;
using beam_checks::RowBeamStressChecks;

constexpr int kQP = LimitStateQuasiPermanent, kRare = LimitStateRare, kUlt = LimitStateUltimate;
constexpr int kLife = LimitStateSeismicLife, kCapacity = LimitStateCapacityDesign;

// The line of the fixture: frame 0 at level 1, spans 1 and 2 of 300 x 500,
// zones 0-2 and 3-5. No check switch is on.
class BeamCheckRows : public TwoSpanLineTest {
 protected:
  void SetUp() override {
    TwoSpanLineTest::SetUp();
    if (HasFatalFailure()) return;
    saved_ = DecimalSeparator;
    DecimalSeparator = '.';
    InitCheckSummary();
    for (int i = 0; i < kLimitStateCount; ++i) LimitStateTable[i].checkFlags = LimitStateTable[i].crackCheck = 0;
    MessageList.ClearAll();
    ProjectPhase = PhaseBeams;
  }
  void TearDown() override {
    DecimalSeparator = saved_;
    TwoSpanLineTest::TearDown();
  }
  BeamZoneRecord& Zone(int z) { return Line().zones[static_cast<size_t>(z)]; }
  // The bars of the cracked-section case: `bottom` mm2 at 40 from the
  // bottom, `top` at 40 from the top, homogenised with n.
  void Bars(int z, int bottom, int top) {
    BeamZoneRecord& zone = Zone(z);
    const int n = ProjectParameters.homogenisation;
    zone.faces[2].barArea = bottom;
    zone.faces[0].barArea = top;
    zone.faces[2].barCount = 3;
    zone.faces[0].barCount = top > 0 ? 2 : 0;
    zone.bottomBarDepth = zone.topBarDepth = 40;
    zone.homogenisedSteelArea = n * (bottom + top);
    zone.steelFirstMoment = n * (bottom * 460.0 + top * 40.0);
    zone.steelSecondMoment = n * (bottom * 460.0 * 460 + top * 40.0 * 40);
  }
  cRelazione report;
  char saved_ = '.';
};

// b 300, h 500, n 15, 942 mm2 at 40 from the bottom and 402 at 40 from the
// top, sagging M 10,000,000 kg mm (the cracked section of the beam checks):
// A = 20160, S = 6,741,000, J = 2,999,556,000; x = -67.2 + sqrt(67.2^2 +
// 2 S / b) = 155.187; I = J - x^2 A - 2/3 b x^3 = 1.766575e9;
// sigma_c = M x / I = 0.878461 kg/mm2 = 87.8 kg/cm2 (one decimal);
// sigma_s = 15 M (500 - x - 40) / I = 25.8817 kg/mm2 = 2588 kg/cm2.
// The second span holds the same bars upside down under the same moment
// hogging at its left end: the figures move to Sfs and Sci.
TEST_F(BeamCheckRows, StressRowsOfTheCrackedSection) {
  ProjectParameters.homogenisation = 15;
  LimitStateTable[kRare].checkFlags = CheckBitStress;
  for (int z = 0; z < 3; ++z) Bars(z, 942, 402);
  for (int z = 3; z < 6; ++z) Bars(z, 402, 942);
  Zone(1).slot[kRare].designMoment[1] = 10000000;
  Zone(3).slot[kRare].designMoment[0] = 10000000;
  CPrgTrv design;
  design.CheckBending(kRare, kRare);

  ASSERT_TRUE(RowBeamStressChecks(report, Line(), 1, 0, kRare));
  std::vector<std::string> c = report.Cells;
  ASSERT_EQ(c.size(), 20u);
  EXPECT_EQ(c[0], "1");
  EXPECT_EQ(c[1], "30x50");
  // The middle zone, cells 8 to 13: Sfs Scs Sfi Sci Sst Tc.
  EXPECT_EQ(c[10], "2588");
  EXPECT_EQ(c[9], "87.8");
  EXPECT_NEAR(std::stod(c[9]), 87.9, 0.1 + 1e-9);
  EXPECT_EQ(c[8], "0");  // no hogging moment: the top bars are not pulled
  EXPECT_EQ(c[11], "0.0");
  // The end zones carry no moment.
  EXPECT_EQ(c[4], "0");
  EXPECT_EQ(c[15], "0.0");

  ASSERT_TRUE(RowBeamStressChecks(report, Line(), 1, 3, kRare));
  c = report.Cells;
  ASSERT_EQ(c.size(), 20u);
  EXPECT_EQ(c[0], "2");
  EXPECT_EQ(c[2], "2588");
  EXPECT_EQ(c[5], "87.8");
  EXPECT_EQ(c[4], "0");
  EXPECT_EQ(c[3], "0.0");

  // The stress check ran as the design's: its ratio lowered the summary.
  const LevelDesignRecord& level = design.LevelDesignData(1);
  const double ratio = CheckSummaryTable.minRatio[CheckStress][kRare];
  EXPECT_NEAR(ratio, std::min(level.concreteCompression[kRare] / 0.878461, level.barSteel[kRare] / 25.8817), 0.01);
}

// The acting row: M+ 10,000,000 kg mm = 10.00 tm, shear 12,340 kg = 12.34 t.
// The resisting row: 942 mm2 at 40 in 300 x 500 without top bars, fcd 1.411
// and fyd 39.13 kg/mm2: x = 942 x 39.13 / (0.8095 x 300 x 1.411) = 107.57,
// z = 415.26, M = 942 x 39.13 x 415.26 = 15,306,502 kg mm = 15.31 tm.
TEST_F(BeamCheckRows, StrengthRowsActingThenResisting) {
  Bars(1, 942, 0);
  BeamZoneRecord& zone = Zone(1);
  LoadZoneSection(zone, Line().spans[0], Line().barCover);
  CPrgSluRet section;
  CPrgSluRet::Setup(section, sections_test::Level(), kUlt, sections_test::Concrete());
  CPrgSluRet::CheckBeam(section, zone);
  BeamZoneSlot& slot = zone.slot[kUlt];
  ASSERT_EQ(slot.resistingMoment[1], 15306502.0);
  slot.designMoment[0] = 2500000;
  slot.designMoment[1] = 10000000;
  slot.shear = 12340;
  slot.resistingShear = 25001;

  ASSERT_TRUE(RowBeamStrengthChecks(report, Line(), 1, 0, kUlt, 0));
  std::vector<std::string> c = report.Cells;
  ASSERT_EQ(c.size(), 13u);
  EXPECT_EQ(c[12], "");  // the mark stands on the resisting row
  EXPECT_EQ(c[0], "1");
  EXPECT_EQ(c[1], "30x50");
  EXPECT_EQ(c[2], "agenti");
  EXPECT_EQ(c[6], "2.50");
  EXPECT_EQ(c[7], "10.00");
  EXPECT_EQ(c[8], "12.34");
  EXPECT_EQ(c[3], "0.00");

  ASSERT_TRUE(RowBeamStrengthChecks(report, Line(), 1, 0, kUlt, 1));
  c = report.Cells;
  ASSERT_EQ(c.size(), 13u);
  EXPECT_EQ(c[0], "");
  EXPECT_EQ(c[1], "");
  EXPECT_EQ(c[2], "resist.");
  EXPECT_EQ(c[7], "15.31");
  EXPECT_EQ(c[8], "25.00");
  EXPECT_EQ(c[6], "0.00");  // no top bars: no hogging resistance
  // 2.5 t m of hogging against no hogging resistance fails: marked.
  EXPECT_EQ(c[12], "!");
  // Without the hogging moment every value of the zone holds (10 t m
  // against 15.31, 12.34 t against 25.00): no mark.
  slot.designMoment[0] = 0;
  ASSERT_TRUE(RowBeamStrengthChecks(report, Line(), 1, 0, kUlt, 1));
  EXPECT_EQ(report.Cells[12], " ");
  // A shear one kg over the resisting shear is marked.
  slot.shear = 25002;
  ASSERT_TRUE(RowBeamStrengthChecks(report, Line(), 1, 0, kUlt, 1));
  EXPECT_EQ(report.Cells[12], "!");
}

// Ts 12,000 kg over a life-safety shear of 8,000 gives fts 1.50; a right end
// whose life-safety shear is 0 gives ftd 0.00.
TEST_F(BeamCheckRows, CapacityDesignRowFactorsOverTheLifeSafetyShears) {
  Zone(0).slot[kCapacity].shear = 12000;
  Zone(0).slot[kLife].shear = 8000;
  Zone(0).slot[kCapacity].resistingShear = 15000;
  Zone(2).slot[kCapacity].shear = 9000;
  Zone(2).slot[kLife].shear = 0;
  Zone(2).slot[kCapacity].resistingShear = 10612;
  Zone(1).slot[kCapacity].shear = 99999;  // the middle zone is not shown
  ASSERT_TRUE(RowBeamCapacityDesignChecks(report, Line(), 1, 0));
  const std::vector<std::string> expected = {"1", "30x50", "12.00", "9.00", "15.00", "10.61", "1.50", "0.00"};
  EXPECT_EQ(report.Cells, expected);
  // The life-safety shear counts by its size.
  Zone(0).slot[kLife].shear = -8000;
  ASSERT_TRUE(RowBeamCapacityDesignChecks(report, Line(), 1, 0));
  EXPECT_EQ(report.Cells[6], "1.50");
}

// Widths in tenths of a mm print in mm; the limit 2 prints "max 0.20"; a
// width equal to the limit is no failure, a larger one is.
TEST_F(BeamCheckRows, CrackRowAgainstTheLimit) {
  Zone(0).faces[0].crackWidth[1] = 2.0;   // top, at the limit
  Zone(0).faces[2].crackWidth[1] = 1.5;
  Zone(1).faces[0].crackWidth[1] = 0.0;
  Zone(1).faces[2].crackWidth[1] = 2.01;  // bottom, past it
  Zone(2).faces[0].crackWidth[1] = 1.234;
  Zone(2).faces[2].crackWidth[1] = 0.0;
  Zone(2).faces[0].crackWidth[0] = 9.0;   // another limit state
  ASSERT_TRUE(RowBeamCrackingChecks(report, Line(), 1, 0, 2.0, LimitStateFrequent));
  const std::vector<std::string> expected = {"1",    "30x50", "0.20", "0.15", " ",    "0.00",
                                             "0.20", "!",     "0.12", "0.00", " ", "max 0.20"};
  EXPECT_EQ(report.Cells, expected);
}

// The flag marks a zone only when both ratios are below 1 (the larger of the
// two below 1): 0.8 with 1.2 and 0.5 with 1.0 are blank, 0.8 with 0.9 is not.
// As the check decides: a zone with a face below 1 (in tension) is flagged;
// a ratio of exactly 1 is not below it.
TEST_F(BeamCheckRows, DecompressionRowFlagsAZoneWithAFaceBelowOne) {
  const double ratios[3][2] = {{0.8, 1.2}, {1.0, 2.0}, {0.8, 0.9}};
  for (int k = 0; k < 3; ++k) {
    Zone(k).faces[0].crackWidth[kQP] = ratios[k][0];
    Zone(k).faces[2].crackWidth[kQP] = ratios[k][1];
  }
  ASSERT_TRUE(RowBeamDecompressionChecks(report, Line(), 1, 0, kQP));
  const std::vector<std::string> expected = {"1",    "30x50", "0.80", "1.20", "!", "1.00",
                                             "2.00", " ",     "0.80", "0.90", "!", "min 1.0"};
  EXPECT_EQ(report.Cells, expected);
}

// Above the rare limit state there are no crack results: no row, no table,
// no step.
TEST_F(BeamCheckRows, NoCrackRowsOrTablesAboveTheRareLimitState) {
  for (int s : {kUlt, kLife, static_cast<int>(LimitStateAllowable), static_cast<int>(kLimitStateCount), -1}) {
    EXPECT_FALSE(RowBeamCrackingChecks(report, Line(), 1, 0, 2.0, s)) << s;
    EXPECT_FALSE(RowBeamDecompressionChecks(report, Line(), 1, 0, s)) << s;
    ReportTableArgs a;
    a.level = 1;
    a.limitState = s;
    EXPECT_EQ(FindReportTable("TableBeamCrackingChecks")->DriverSteps(a), 0) << s;
    EXPECT_EQ(FindReportTable("TableBeamDecompressionChecks")->DriverSteps(a), 0) << s;
  }
  ReportTableArgs a;
  a.level = 1;
  a.limitState = kRare;
  EXPECT_EQ(FindReportTable("TableBeamCrackingChecks")->DriverSteps(a), 1);
  EXPECT_EQ(FindReportTable("TableBeamDecompressionChecks")->DriverSteps(a), 1);
  a.limitState = kUlt;
  EXPECT_EQ(FindReportTable("TableBeamStrengthChecks")->DriverSteps(a), 1);
  EXPECT_EQ(FindReportTable("TableBeamStressChecks")->DriverSteps(a), 1);
}

// ---- the spans a row leaves out ----

struct SkipCase {
  const char* name;
  std::function<void(cGeoTrv&)> set;
  int zone;          // the left zone of the row
  const char* trv;   // the number shown, null when the span is left out
};

class BeamCheckRowSkips : public BeamCheckRows, public ::testing::WithParamInterface<SkipCase> {};

TEST_P(BeamCheckRowSkips, ListedUnderItsUserNumberOrLeftOut) {
  const SkipCase& k = GetParam();
  k.set(Line());
  const bool listed = RowBeamStressChecks(report, Line(), 1, k.zone, kRare);
  ASSERT_EQ(listed, k.trv != nullptr);
  if (listed) {
    EXPECT_EQ(report.Cells.at(0), k.trv);
    EXPECT_EQ(report.Cells.at(1), "30x50");
  }
  // Every table's row follows the same rule.
  EXPECT_EQ(RowBeamStrengthChecks(report, Line(), 1, k.zone, kUlt, 1), listed);
  EXPECT_EQ(RowBeamCapacityDesignChecks(report, Line(), 1, k.zone), listed);
  EXPECT_EQ(RowBeamCrackingChecks(report, Line(), 1, k.zone, 2, kQP), listed);
  EXPECT_EQ(RowBeamDecompressionChecks(report, Line(), 1, k.zone, kQP), listed);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BeamCheckRowSkips,
    ::testing::Values(
        SkipCase{"FirstSpan", [](cGeoTrv&) {}, 0, "1"},
        SkipCase{"SecondSpan", [](cGeoTrv&) {}, 3, "2"},
        SkipCase{"NoActiveBeam", [](cGeoTrv&) { LevelSpanTable.At(1, 0).memberCount = 0; }, 0, nullptr},
        SkipCase{"ExcludedFromTheChecks", [](cGeoTrv& g) { g.spans[0].excluded = 1; }, 0, nullptr},
        SkipCase{"SideOf50mmOrLess", [](cGeoTrv& g) { g.spans[1].sectionTooSmall = 1; }, 3, nullptr},
        SkipCase{"SplitSpanAtItsFoundationLevel",
                 [](cGeoTrv&) {
                   SpanDefinitionTable[0].half1 = 2;
                   SpanDefinitionTable[0].lf = 1;
                 },
                 0, nullptr},
        SkipCase{"SplitSpanAtAnotherLevel", [](cGeoTrv&) { SpanDefinitionTable[0].half2 = 2; }, 0, "1"},
        // Span 2 made the second half of span 1: it shows span 1's number.
        SkipCase{"AppendedHalfUnderItsUserNumber",
                 [](cGeoTrv&) {
                   Dimensions.dnb = 1;
                   SpanDefinitionTable[0].half2 = 2;
                 },
                 3, "1"},
        SkipCase{"AppendedHalfAtTheFoundationLevelOfItsSpan",
                 [](cGeoTrv&) {
                   Dimensions.dnb = 1;
                   SpanDefinitionTable[0].half2 = 2;
                   SpanDefinitionTable[0].lf = 1;
                 },
                 3, nullptr},
        SkipCase{"ZoneSpanOfThePlanOutOfRange", [](cGeoTrv& g) { g.zones[0].spanNumber = 99; }, 0, nullptr},
        SkipCase{"ZoneSpanOfTheLineOutOfRange", [](cGeoTrv& g) { g.zones[3].span = 7; }, 3, nullptr},
        SkipCase{"NotALeftZone", [](cGeoTrv&) {}, 1, nullptr},
        SkipCase{"PastTheLastSpan", [](cGeoTrv&) {}, 6, nullptr}),
    [](const ::testing::TestParamInfo<SkipCase>& info) { return info.param.name; });

// ---- whole tables re-checking the line with its stored bars ----

// The capacity-shear line (three bars of 20 at the bottom, gravity shears of
// 900 at the left and 950 at the right ends) with two legs of 8 at 150 in
// every zone; the ultimate and life-safety states check strength with the
// permanent load alone.
class BeamCheckTables : public CapacityShearLineTest {
 protected:
  void SetUp() override {
    CapacityShearLineTest::SetUp();
    if (HasFatalFailure()) return;
    saved_ = DecimalSeparator;
    DecimalSeparator = '.';
    dir_ = FreshTestFolder("beam-check-tables");
    InitCheckSummary();
    MessageList.ClearAll();
    for (int s : {kUlt, kLife}) {
      LimitStateRecord& L = LimitStateTable[s];
      L.permanentAdverse = L.permanentFavourable = 100;
      L.seismicFactor = 0;
      L.checkFlags = CheckBitStrength;
    }
    BeamReinfRecord& r = BeamReinfTable.At(1, 0);
    for (int z = 0; z < 6; ++z) BeamStirrups(r)[z] = BeamStirrupZone{2, 8, 150, 0, 0};
    Line().barsPending = 1;
  }
  void TearDown() override {
    ProjectStateFlags.flag[FlagBeamsDesigned] = 0;
    Relazione.Listener = nullptr;
    DecimalSeparator = saved_;
    std::filesystem::remove_all(dir_);
    CapacityShearLineTest::TearDown();
  }
  BeamZoneRecord& Zone(int z) { return Line().zones[static_cast<size_t>(z)]; }
  RowsByTitle Write(const char* name, int level, int limitState) {
    ReportTableArgs args;
    args.level = level;
    args.limitState = limitState;
    return WriteReportTables(dir_ / "report.rtf", {name}, args);
  }
  // The sagging resistance of 3 x 314 = 942 mm2 at d = 500 - (cover + 10)
  // with the parabola-rectangle block: x = A fyd / (0.8095 b fcd),
  // M = A fyd (d - 0.416 x).
  double SaggingResistance(int limitState) {
    CPrgTrv design;
    const double fcd = design.LevelDesignData(1).concreteCompression[limitState];
    const double fyd = design.LevelDesignData(1).barSteel[limitState];
    const double A = 3.0 * BarArea(20), d = 500.0 - (Line().barCover + 10);
    const double x = A * fyd / (0.8095 * 300 * fcd);
    return A * fyd * (d - 0.416 * x);
  }
  std::filesystem::path dir_;
  char saved_ = '.';
};

TEST_F(BeamCheckTables, TheStrengthTableRebuildsTheLineWithItsStoredBars) {
  const double R2 = SaggingResistance(kUlt);
  // With the beams designed the line held is not rebuilt: a stale result
  // the re-check must replace.
  ProjectStateFlags.flag[FlagBeamsDesigned] = 1;
  Zone(1).slot[kUlt].resistingMoment[1] = 1;
  RowsByTitle w = Write("TableBeamStrengthChecks", 1, kUlt);
  ASSERT_EQ(w.titles.size(), 1u);
  EXPECT_EQ(w.titles[0], "Verifiche di resistenza nelle travi al piano 1 per combinazione ultima");
  const std::vector<std::string>& rows = w.rows[w.titles[0]];
  ASSERT_EQ(rows.size(), 4u);  // two spans, acting and resisting
  for (int s = 0; s < 2; ++s) {
    const std::vector<std::string> acting = SplitCells(rows[static_cast<size_t>(2 * s)]);
    const std::vector<std::string> resisting = SplitCells(rows[static_cast<size_t>(2 * s + 1)]);
    ASSERT_EQ(acting.size(), 13u);
    EXPECT_EQ(acting[0], std::to_string(s + 1));
    EXPECT_EQ(acting[2], "agenti");
    // Gravity shears at the ends: 900 (stations 0 and 10 %) and 950.
    EXPECT_EQ(acting[5], "0.90");
    EXPECT_EQ(acting[11], "0.95");
    EXPECT_EQ(resisting[2], "resist.");
    for (int k = 0; k < 3; ++k) {
      EXPECT_NEAR(std::stod(resisting[4 + 3 * k]), R2 * 1e-6, 0.002 * R2 * 1e-6 + 0.005) << rows[2 * s + 1];
      EXPECT_EQ(resisting[3 + 3 * k], "0.00");  // no top bars
    }
  }
}

// Ts = gravity shear + max(R2 left + R1 right, R1 left + R2 right) / L x 1.1
// with L = max(3.5 x 500, 4700) = 4700 and no top bars (R1 = 0); fts over the
// life-safety shear of the same end (900, 950).
TEST_F(BeamCheckTables, TheCapacityDesignTableRerunsTheCapacityShear) {
  const double R2 = SaggingResistance(kCapacity);
  const double add = R2 / 4700 * 1.1;
  RowsByTitle w = Write("TableBeamCapacityDesignChecks", 1, -1);
  const std::string title = "Verifiche di gerarchia resistenza sismica nelle travi al piano 1";
  ASSERT_EQ(w.titles, std::vector<std::string>{title});
  const std::vector<std::string>& rows = w.rows[title];
  ASSERT_EQ(rows.size(), 2u);
  for (const std::string& row : rows) {
    const std::vector<std::string> c = SplitCells(row);
    ASSERT_EQ(c.size(), 8u);
    EXPECT_NEAR(std::stod(c[2]), (900 + add) * 0.001, 0.005 + 0.005 * add * 0.001) << row;
    EXPECT_NEAR(std::stod(c[3]), (950 + add) * 0.001, 0.005 + 0.005 * add * 0.001) << row;
    EXPECT_GT(std::stod(c[4]), 0) << row;
    EXPECT_NEAR(std::stod(c[6]), (900 + add) / 900, 0.006 + 0.005 * add / 900) << row;
    EXPECT_NEAR(std::stod(c[7]), (950 + add) / 950, 0.006 + 0.005 * add / 950) << row;
  }
  // Without the life-safety state's checks its slot holds no shear: 0.00.
  LimitStateTable[kLife].checkFlags = 0;
  Line().barsPending = 1;
  w = Write("TableBeamCapacityDesignChecks", 1, -1);
  for (const std::string& row : w.rows[title]) {
    const std::vector<std::string> c = SplitCells(row);
    EXPECT_EQ(c[6], "0.00") << row;
    EXPECT_EQ(c[7], "0.00") << row;
  }
}

// A sagging moment of 50 tm at mid-span against the 942 mm2: the re-check
// of the table reports the failure among the beams' messages and counts it
// in the check summary, as the design's re-check does; the work phase of the
// program is the one it was.
TEST_F(BeamCheckTables, TheReRunChecksReportAsTheDesignsDo) {
  const size_t e = static_cast<size_t>(Line().spans[0].spanRecord->beamNumber);
  BeamResults[0][e].moment[3] = 5000000;  // kg cm
  ProjectPhase = PhaseElastic;
  MessageList.ClearAll();
  InitCheckSummary();
  RowsByTitle w = Write("TableBeamStrengthChecks", 1, kUlt);
  const std::vector<std::string>& rows = w.rows["Verifiche di resistenza nelle travi al piano 1 per combinazione ultima"];
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(SplitCells(rows[0])[7], "50.00");
  EXPECT_EQ(ProjectPhase, PhaseElastic);
  EXPECT_EQ(MessageList.count[PhaseElastic], 0);
  std::vector<std::string> texts;
  for (int i = 0; i < MessageList.count[PhaseBeams]; ++i) texts.push_back(MessageList.items[PhaseBeams][i].text);
  EXPECT_NE(std::find(texts.begin(), texts.end(),
                      "! Verifica resistenza a flessione non soddisfatta: tr.  1 liv. 1 per c. Ultima"),
            texts.end())
      << ::testing::PrintToString(texts);
  const int failures = CheckSummaryTable.failures[CheckStrength][kUlt];
  EXPECT_GE(failures, 1);
}

// A table without rows is not written at all: neither its title nor its
// header.
TEST_F(BeamCheckTables, ALevelWhoseLinesHaveNoBarsWritesNothing) {
  BeamReinfTable.At(1, 0).runCount = 0;
  Line().barsPending = 1;
  LimitStateTable[kRare].checkFlags = CheckBitStress;
  RowsByTitle w = Write("TableBeamStressChecks", 1, kRare);
  EXPECT_TRUE(w.titles.empty());
  EXPECT_TRUE(w.rows.empty());
}

// The crack switch of the ultimate and life-safety states on (with a limit
// and without): only the quasi-permanent state's table is written, and the
// count of the progress run equals the steps made.
TEST_F(BeamCheckTables, CrackSwitchesAboveTheRareStateWriteAndCountNothing) {
  ProjectStateFlags.flag[FlagBeamsDesigned] = 1;
  LimitStateTable[kQP].crackCheck = 1;
  LimitStateTable[kQP].crackWidthLimit = 2;
  LimitStateTable[kQP].checkFlags = CheckBitCrack;
  LimitStateTable[kUlt].crackCheck = 1;
  LimitStateTable[kUlt].crackWidthLimit = 2;
  LimitStateTable[kLife].crackCheck = 1;
  LimitStateTable[kLife].crackWidthLimit = 0;
  Relazione.ClearOptions();
  ParseLevelRanges(Relazione.LevelRanges, "*", 0, Dimensions.nl - 1);
  ReportOptionsFlags& o = Relazione.ReportOptions;
  o.BoxVeFes = o.BoxElmTrv = 1;
  for (uint8_t& s : o.LimitStateSelected) s = 1;
  RowsByTitle titles;
  Relazione.Listener = &titles;
  ShowStatusText(" Composizione del tabulato ...");
  const int count = Relazione.CountReportTables();
  ProgressStep(-count);
  const std::filesystem::path path = dir_ / "report.rtf";
  EXPECT_TRUE(Relazione.WriteRtfReportFile(path.string(), [] { Relazione.WriteReport(); }));
  const int steps = Progress.accumulated;
  ShowStatusText(std::string());
  Relazione.Listener = nullptr;
  Relazione.ClearOptions();
  EXPECT_EQ(RtfProblem(ReadFileText(path)), "");
  std::vector<std::string> beamTitles;
  for (const std::string& t : titles.titles)
    if (t.find("travi") != std::string::npos) beamTitles.push_back(t);
  // Level 0 has no beam line with bars: its chapter and table have no row
  // and are not written.
  const std::vector<std::string> expected = {"Verifiche strutturali delle travi al livello 1",
                                             "Verifica fessurazione travi al piano 1 per combinazione q.permanente"};
  EXPECT_EQ(beamTitles, expected);
  EXPECT_GE(steps, 2);
  EXPECT_EQ(count, std::max(steps, 1));
}

}  // namespace
