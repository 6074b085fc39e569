// The stress run after an analysis on a small designed building: 3 x 2 bays,
// three storeys, footings under every line but one and a raft under the
// first bay. Progress, what each pass writes and leaves, and the stress
// percentages worked by hand on sections and forces put in by the test.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "analysis/frame/elastic_analysis.h"
#include "design/base/design_base.h"
#include "design/beams/beam_design.h"
#include "design/beams/beam_line.h"
#include "design/columns/column_stack.h"
#include "design/design_layer.h"
#include "design/rafts/raft_design.h"
#include "design/stress_run.h"
#include "model/layers.h"
#include "model/messages.h"
#include "model/records/column.h"
#include "model/records/concrete.h"
#include "model/records/dimensions.h"
#include "model/records/level.h"
#include "model/records/limit_state.h"
#include "model/records/project.h"
#include "model/records/results.h"
#include "model/records/section_type.h"
#include "model/records/slab_zone.h"
#include "model/records/span.h"
#include "model/reinforcement/beam_bar_table.h"
#include "model/reinforcement/column_bar_table.h"
#include "model/reinforcement/footing_bar_table.h"
#include "model/reinforcement/reinf_tables.h"
#include "tests/support/analysis_fixture.h"
#include "tests/support/grid_building.h"
#include "tests/support/recording_ui.h"
#include "tests/support/small_designed_building.h"

namespace {

struct Snapshot {
  std::vector<CheckResultRecord> tables[4];
  static Snapshot Take() {
    return {{ColumnCheckResults, BeamCheckResults, FootingCheckResults, RaftCheckResults}};
  }
};

bool SameCheckFields(const CheckResultRecord& a, const CheckResultRecord& b) {
  return a.reinforcementPct == b.reinforcementPct &&
         std::memcmp(a.concreteCheckPct, b.concreteCheckPct, sizeof a.concreteCheckPct) == 0 &&
         std::memcmp(a.steelCheckPct, b.steelCheckPct, sizeof a.steelCheckPct) == 0;
}

bool SameStressFields(const CheckResultRecord& a, const CheckResultRecord& b) {
  return std::memcmp(a.combinationStressPct, b.combinationStressPct, sizeof a.combinationStressPct) == 0 &&
         std::memcmp(a.loadConditionStressPct, b.loadConditionStressPct, sizeof a.loadConditionStressPct) == 0;
}

bool AnyNonZero(const std::vector<CheckResultRecord>& t, bool stress) {
  for (const CheckResultRecord& r : t) {
    for (int i = 0; i < kCheckLimitStates; ++i)
      if (stress ? r.combinationStressPct[i] != 0 : (r.concreteCheckPct[i] != 0 || r.steelCheckPct[i] != 0)) return true;
    if (!stress && r.reinforcementPct != 0) return true;
  }
  return false;
}

class StressRun : public AnalysisTest {
 protected:
  void SetUp() override {
    AnalysisTest::SetUp();
    ui.defaultAnswer = AnswerOk;
    ASSERT_TRUE(MakeSmallAnalysedBuilding());
  }
  static void DesignEverything() { DesignEveryKind(); }
  static void RecheckEverything() {
    Design().CheckAllBeams();
    Design().CheckAllColumns();
    Design().CheckAllFootings();
    Design().CheckAllRafts();
  }
  RecordingUserInterface ui;
};

TEST_F(StressRun, IsTheDesignLayersAndStepsOncePerMemberWithItsText) {
  ASSERT_TRUE(Design().Provides(DesignLayer::Operation::EnvelopeStresses));
  ASSERT_TRUE(Design().Provides(DesignLayer::Operation::ClearDesignedReinforcement));
  ui.Reset();
  Design().EnvelopeStresses();
  ASSERT_FALSE(ui.statusTexts.empty());
  EXPECT_EQ(ui.statusTexts.front(), " Inviluppo tensioni ...");
  EXPECT_TRUE(ui.open);  // the caller closes it
  // 12 column lines (the last without a footing), 7 frames x 4 levels, 6 zones.
  EXPECT_EQ(Dimensions.nc, 12);
  EXPECT_EQ(Progress.accumulated, 2 * 12 + Dimensions.nt * Dimensions.nl + 6);
  EXPECT_EQ(ui.position, ui.maximum);
}

TEST_F(StressRun, WithoutSlabZonesTheRaftGeometryIsStillMadeAndTheRestRuns) {
  DeleteCurrentRaftGeometry();
  for (CheckResultRecord& r : ColumnCheckResults) r = CheckResultRecord{};
  const int16_t zones = Dimensions.ns;
  Dimensions.ns = 0;
  ui.Reset();
  ShowStatusText("x");
  EnvelopeStresses();
  Dimensions.ns = zones;
  EXPECT_NE(RaftGeometry, nullptr);
  EXPECT_EQ(Progress.accumulated, 2 * Dimensions.nc + Dimensions.nt * Dimensions.nl);
  EXPECT_TRUE(AnyNonZero(ColumnCheckResults, true));
  EXPECT_TRUE(AnyNonZero(BeamCheckResults, true));
}

TEST_F(StressRun, EachPassKeepsTheOthersFieldsAndClearsThePushoverGroupsOfFoundations) {
  // Heavier beams, so that the footings (90 x 90 x 50 cm, which share the
  // load with the foundation beams and the rafts) show a stress of at least
  // one per cent: under the fixture's own loads a footing takes about 11 t,
  // 1.4 kg/cm2 under it, a face moment of about 1.4 x 90 x 30^2 / 2 = 55,000
  // kg cm and 55,000 / (90 x 50^3 / 12) x 25 = 1.5 kg/cm2, below 1 % of the
  // concrete's reference strength.
  ASSERT_TRUE(ReanalyseWithBeamLoads(3000, 2000));
  // The analysis ran the stress pass: stresses everywhere, no check fields.
  EXPECT_TRUE(AnyNonZero(ColumnCheckResults, true));
  EXPECT_TRUE(AnyNonZero(BeamCheckResults, true));
  EXPECT_TRUE(AnyNonZero(FootingCheckResults, true));
  EXPECT_TRUE(AnyNonZero(RaftCheckResults, true));
  EXPECT_FALSE(AnyNonZero(ColumnCheckResults, false));
  EXPECT_FALSE(AnyNonZero(BeamCheckResults, false));
  DesignEverything();
  EXPECT_TRUE(AnyNonZero(ColumnCheckResults, false));
  EXPECT_TRUE(AnyNonZero(BeamCheckResults, false));
  EXPECT_TRUE(AnyNonZero(FootingCheckResults, false));
  EXPECT_TRUE(AnyNonZero(RaftCheckResults, false));
  auto dirtyPushover = [] {
    for (std::vector<CheckResultRecord>* t : {&FootingCheckResults, &RaftCheckResults})
      for (CheckResultRecord& r : *t) r.pushoverSloPct[0] = r.pushoverSldPct[5] = r.pushoverSlvPct[95] = r.pushoverSlcPct[1] = 7;
  };
  // Which foundation records still hold a pushover value; the last line has
  // no footing and no pass writes its record.
  auto pushoverLeft = [] {
    std::string left;
    auto scan = [&left](const char* kind, const std::vector<CheckResultRecord>& t, size_t count) {
      for (size_t i = 0; i < count && i < t.size(); ++i) {
        const CheckResultRecord& r = t[i];
        for (int k = 0; k < 96; ++k)
          if (r.pushoverSloPct[k] || r.pushoverSldPct[k] || r.pushoverSlvPct[k] || r.pushoverSlcPct[k]) {
            left += std::string(kind) + " " + std::to_string(i) + " ";
            break;
          }
      }
    };
    scan("footing", FootingCheckResults, FootingCheckResults.size() - 1);
    scan("raft", RaftCheckResults, 1);
    return left;
  };
  const Snapshot checked = Snapshot::Take();
  dirtyPushover();
  ShowStatusText("x");
  EnvelopeStresses();
  EXPECT_EQ(pushoverLeft(), "");
  const Snapshot stressed = Snapshot::Take();
  for (int t = 0; t < 4; ++t)
    for (size_t i = 0; i < checked.tables[t].size(); ++i)
      EXPECT_TRUE(SameCheckFields(checked.tables[t][i], stressed.tables[t][i])) << "table " << t << " element " << i;
  dirtyPushover();
  RecheckEverything();
  EXPECT_EQ(pushoverLeft(), "");
  const Snapshot rechecked = Snapshot::Take();
  for (int t = 0; t < 4; ++t)
    for (size_t i = 0; i < stressed.tables[t].size(); ++i) {
      EXPECT_TRUE(SameStressFields(stressed.tables[t][i], rechecked.tables[t][i])) << "table " << t << " element " << i;
      EXPECT_TRUE(SameCheckFields(checked.tables[t][i], rechecked.tables[t][i])) << "table " << t << " element " << i;
    }
}

// Reference strength 24900 / 177 = 140 kg/cm2 (integer division).
TEST_F(StressRun, LoadSlotStressesOfAColumnAndABeamByHand) {
  const int factor = LimitStateTable[LimitStateUltimate].concreteCompressionFactor;
  ASSERT_EQ(factor, 177);
  LevelTable[1].clsPil = LevelTable[1].clsTrv = 1;  // C25/30
  ASSERT_EQ(ColumnConcrete(1).fck, 24900);
  ASSERT_EQ(BeamConcrete(1).fck, 24900);
  // The column of line 1 at level 1 made 300 x 300: A 900 cm2, I 67,500 cm4,
  // y 15 cm; slot 0 gives N 30,000 kg and M 200,000 kg cm at the head:
  // 200,000 / 67,500 x 15 + 30,000 / 900 = 44.44 + 33.33 = 77.8 kg/cm2,
  // 77.8 / 140 = 55 %.
  const ColumnRecord& column = LevelColumnTable.At(1, 0);
  SectionTypeRecord& cs = ColumnSectionTable[column.sezione - 1];
  cs.b = cs.h = 300;
  cs.EA = 900;
  cs.EJ0 = cs.EJ1 = 67500;
  ColumnResultRecord& cr = ColumnResults[0][static_cast<size_t>(column.columnNumber)];
  cr = ColumnResultRecord{};
  cr.moment[0] = 200000;
  cr.axial[0] = 30000;
  // A beam 300 x 500: I 312,500 cm4, arm 25 cm; slot 0's moment 1,000,000
  // kg cm somewhere along it: 1,000,000 / 312,500 x 25 = 80 kg/cm2, 57 %.
  const SpanRecord& span = LevelSpanTable.At(1, 0);
  ASSERT_GT(span.memberCount, 0);
  SectionTypeRecord& bs = BeamSectionTable[span.sezione - 1];
  bs.b = 300;
  bs.h = 500;
  bs.EJ0 = 312500;
  BeamResultRecord& br = BeamResults[0][static_cast<size_t>(span.beamNumber)];
  br = BeamResultRecord{};
  br.moment[3] = -1000000;
  ShowStatusText("x");
  EnvelopeStresses();
  EXPECT_EQ(ColumnCheckResults[static_cast<size_t>(column.columnNumber)].loadConditionStressPct[0], 55);
  EXPECT_EQ(BeamCheckResults[static_cast<size_t>(span.beamNumber)].loadConditionStressPct[0], 57);
}

// The combination stresses of the stress pass, worked by hand on the design
// strength of C25/30 at the ultimate limit state: fcd = 249 / 1.77 =
// 140.678 kg/cm2 (1.40678 in the level's records, hundreds of kg/cm2).
TEST_F(StressRun, CombinationStressOfABeamByHand) {
  LevelTable[1].clsTrv = 1;  // C25/30
  ASSERT_EQ(BeamConcrete(1).fck, 24900);
  cGeoTrv& g = *BeamLineGeometry;
  ASSERT_TRUE(g.BuildBeamLine(0, 1));
  const SpanRecord& span = *g.spans[0].spanRecord;
  ASSERT_GT(span.memberCount, 0);
  CPrgTrv design;
  EXPECT_NEAR(design.LevelDesignData(1).concreteCompression[LimitStateUltimate], 249.0 / 177, 1e-9);
  // A beam 300 x 500: I = 30 x 50^3 / 12 = 312,500 cm4, arm 25 cm. A hogging
  // design moment of 12,000,000 (kg cm x 10) in the left zone at limit
  // state 3: 1,200,000 / 312,500 x 25 = 96 kg/cm2, 96 / 140.678 = 68 %.
  SectionTypeRecord& bs = BeamSectionTable[span.sezione - 1];
  bs.b = 300;
  bs.h = 500;
  bs.EJ0 = 312500;
  for (int k = 0; k < 3; ++k)
    for (BeamZoneSlot& slot : g.zones[static_cast<size_t>(k)].slot) slot = BeamZoneSlot{};
  g.zones[0].slot[LimitStateUltimate].designMoment[0] = 12000000;
  g.StressEnvelope(2);  // the stress pass on these zones, without new envelopes
  const CheckResultRecord& r = BeamCheckResults[static_cast<size_t>(span.beamNumber)];
  EXPECT_EQ(r.combinationStressPct[LimitStateUltimate], 68);
  EXPECT_EQ(r.combinationStressPct[LimitStateRare], 0);
}

// A column whose only load is permanent: at limit state 3 its effects count
// 1.30 times (adverse). Column line 1 at level 1, 300 x 300: A 900 cm2,
// I 67,500 cm4, y 15 cm; N 30,000 kg and M 200,000 kg cm at the head give
// 39,000 kg and 260,000 kg cm: 260,000 / 67,500 x 15 + 39,000 / 900 =
// 57.78 + 43.33 = 101.1 kg/cm2, 101.1 / 140.678 = 71 %.
TEST_F(StressRun, CombinationStressOfAColumnByHand) {
  LevelTable[1].clsPil = 1;  // C25/30
  ASSERT_EQ(ColumnConcrete(1).fck, 24900);
  const ColumnRecord& column = LevelColumnTable.At(1, 0);
  SectionTypeRecord& cs = ColumnSectionTable[column.sezione - 1];
  cs.b = cs.h = 300;
  cs.EA = 900;
  cs.EJ0 = cs.EJ1 = 67500;
  for (int slot = 0; slot <= Dimensions.nlod; ++slot)
    ColumnResults[slot][static_cast<size_t>(column.columnNumber)] = ColumnResultRecord{};
  ColumnResultRecord& cr = ColumnResults[0][static_cast<size_t>(column.columnNumber)];
  cr.moment[0] = 200000;
  cr.axial[0] = 30000;
  ShowStatusText("x");
  EnvelopeStresses();
  EXPECT_EQ(ColumnCheckResults[static_cast<size_t>(column.columnNumber)].combinationStressPct[LimitStateUltimate], 71);
}

// The raft under the first bay, 600 thick (I = 100 x 60^3 / 12 = 1,800,000
// cm4/m, y 30 cm), on C25/30, loaded by a permanent mesh moment of 3,000,000
// kg cm/m alone: at limit state 3, 1.30 x 3,000,000 / 1,800,000 x 30 =
// 65.0 kg/cm2, 65.0 / 140.678 = 46 %.
TEST_F(StressRun, CombinationStressOfARaftByHand) {
  LevelTable[0].clsTrv = 1;  // C25/30
  for (int slot = 0; slot <= Dimensions.nlod; ++slot) {
    for (RaftSettlementResult& m : SlabElementResults[slot]) m = RaftSettlementResult{};
    for (FoundationBeamResult& b : FoundationBeamResults[slot]) b = FoundationBeamResult{};
  }
  const int element = LevelSlabFieldTable.At(0, 0).fieldNumber;
  ASSERT_LT(static_cast<size_t>(element), SlabElementResults[0].size());
  SlabElementResults[0][static_cast<size_t>(element)].moment[0] = 3000000;
  ShowStatusText("x");
  EnvelopeStresses();
  ASSERT_FALSE(RaftCheckResults.empty());
  EXPECT_EQ(RaftCheckResults[0].combinationStressPct[LimitStateUltimate], 46);
}

// The check pass's steel share of a beam: 1005 mm2 on average over its three
// zones (three faces each) against 1500 cm2 of section: 0.67 % x 0.2 = 13;
// then 2.5 % gives 50 and 6 % the cap, 100.
TEST_F(StressRun, SteelShareOfABeamByHand) {
  cGeoTrv& g = *BeamLineGeometry;
  ASSERT_TRUE(g.BuildBeamLine(0, 1));
  const SpanRecord& span = *g.spans[0].spanRecord;
  BeamSectionTable[span.sezione - 1].EA = 1500;
  for (const auto& [area, pct] : std::vector<std::pair<int, int>>{{1005, 13}, {3750, 50}, {9000, 100}}) {
    for (int k = 0; k < 3; ++k) {
      for (auto& f : g.zones[static_cast<size_t>(k)].faces) f.barArea = 0;
      g.zones[static_cast<size_t>(k)].faces[0].barArea = area;
    }
    g.StressEnvelope(1);
    EXPECT_EQ(BeamCheckResults[static_cast<size_t>(span.beamNumber)].reinforcementPct, pct) << area;
  }
}

// After a new model the stored bars are tidied without merging: a run with
// no bars goes, the designed runs stay as they were.
TEST_F(StressRun, ANewModelTidiesTheStoredBarsWithoutMerging) {
  DesignEverything();
  BeamReinfRecord& beam = BeamReinfTable.At(1, 0);
  ColumnReinfRecord& column = ColumnReinfTable[0];
  FootingReinfRecord& footing = FootingReinfTable[0];
  const std::vector<BeamBarRun> beamRuns(BeamRuns(beam), BeamRuns(beam) + beam.runCount);
  const int columnRuns = column.runCount, footingBars = footing.barCount;
  ASSERT_GT(beamRuns.size(), 0u);
  ASSERT_GT(columnRuns, 0);
  ASSERT_GT(footingBars, 0);
  ASSERT_TRUE(InsertBeamBar(beam, 1, 0, 0, 16, 0, 0, 0, 0));
  ASSERT_TRUE(InsertColumnBar(column, 1, 0, 0, 16, 0, 0));
  ASSERT_TRUE(InsertFootingBar(footing, 1, 0, 0, 12));
  ASSERT_TRUE(Design().Provides(DesignLayer::Operation::ClearDesignedReinforcement));
  Design().ClearDesignedReinforcement();
  EXPECT_EQ(column.runCount, columnRuns);
  EXPECT_EQ(footing.barCount, footingBars);
  ASSERT_EQ(beam.runCount, static_cast<int16_t>(beamRuns.size()));
  for (size_t i = 0; i < beamRuns.size(); ++i) {
    EXPECT_EQ(BeamRuns(beam)[i].count, beamRuns[i].count) << i;
    EXPECT_EQ(BeamRuns(beam)[i].firstZone, beamRuns[i].firstZone) << i;
    EXPECT_EQ(BeamRuns(beam)[i].lastZone, beamRuns[i].lastZone) << i;
  }
}

}  // namespace

// The largest beam moments the stress run saw scale the force diagrams; a
// model made again, or another building, must not keep those of the last one.
TEST(StressRunMaxima, ANewModelStartsWithoutTheBeamMaximaOfTheLastOne) {
  PelsarDesignLayer design;
  BeamMomentMaxElevation = 2345678;
  BeamMomentMaxFoundation = 12345;
  design.DeleteMemberGeometries();
  EXPECT_EQ(BeamMomentMaxElevation, 0);
  EXPECT_EQ(BeamMomentMaxFoundation, 0);
}
