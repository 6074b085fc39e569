#include "analysis/frame/displacement_results.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/frame/telaio3d.h"
#include "analysis/model/modello.h"
#include "model/building.h"
#include "model/messages.h"
#include "model/records/dimensions.h"
#include "model/records/limit_state.h"
#include "model/records/load_condition.h"
#include "model/records/project.h"
#include "model/records/results.h"
#include "model/records/span.h"
#include "platform/strings.h"
#include "tests/support/row_frame.h"

namespace {

enum { A = RowA, B, C, D, E, F, G, kLines };
constexpr int kStatic = 3;  // permanent, thermal, first variable

// The row frame analysed with three static slots and one seismic case in slot
// 3, whose damage and operational responses are 1/2 and 1/4 of the main one.
class DisplacementResults : public ::testing::Test {
 protected:
  void SetUp() override {
    MakeRowFrameBuilding();
    Dimensions.nlod = kStatic;
    ProjectParameters.seismicZone = 0;
    ProjectParameters.seismicLimitStates = 0;
    ProjectParameters.modalCombination = 0;
  }
  // The frame model and the result tables; call after the building is set.
  void Analyse() {
    Modello = new cModello();
    Telaio3d = new cTelaio3d();
    ASSERT_TRUE(Telaio3d->DefineElements());
    ASSERT_TRUE(Modello->AllocateResults(kStatic));
    Dimensions.nlc = kStatic + 4;
    Dimensions.seismicCases = 1;
    LoadSlotTables.displacements.resize(kStatic + 1, std::vector<double>(Telaio3d->vectorLength, 0.0));
    SeismicCaseRecord seismic{};
    seismic.slot = kStatic;
    seismic.period[0] = 0.25;
    seismic.factor[0] = 1.0;
    seismic.factor[1] = 0.5;
    seismic.factor[2] = 0.25;
    LoadSlotTables.seismicCases.assign(1, seismic);
  }
  void TearDown() override {
    delete Telaio3d;
    Telaio3d = nullptr;
    delete Modello;
    Modello = nullptr;
    MessageList.ClearAll();
    DestroyBuilding();
  }
  const AnalysisNode& Node(int level, int line) const { return Telaio3d->nodes[level * kLines + line]; }
  // Sets a horizontal displacement of a node (0 ux, 1 uy) in a slot.
  void Move(int slot, int level, int line, int dof, double value) {
    const int32_t eq = Node(level, line).eq[dof];
    ASSERT_LT(eq, Telaio3d->equationCount);
    LoadSlotTables.displacements[slot][eq] = value;
  }
  static const int32_t* LineRow(int line, int level) {
    return LoadSlotTables.columnLineDisplacements[line].data() + (level - 1) * (2 * kStatic + 6);
  }
  static int32_t* SpanRow(int span, int level) {
    return LoadSlotTables.spanSlips[span].data() + (level - 1) * (kStatic + 3);
  }
  static int32_t* WritableLineRow(int line, int level) {
    return LoadSlotTables.columnLineDisplacements[line].data() + (level - 1) * (2 * kStatic + 6);
  }
};

TEST_F(DisplacementResults, ColumnLineRatiosAreTruncatedOverTheNodeElevation) {
  ProjectParameters.seismicZone = 2;
  ProjectParameters.seismicLimitStates = 1;
  Analyse();
  // Level 1 stands 300 cm above elevation 0: 0.60015 cm is 2000.5 millionths.
  Move(0, 1, A, 0, 0.60015);
  Move(0, 1, A, 1, -0.30015);  // toward zero: -1000, not -1001
  Move(2, 1, A, 0, 0.00150015);
  Move(kStatic, 1, A, 0, -0.06006);  // -200 millionths, combined as a magnitude
  Move(kStatic, 1, A, 1, 0.03003);
  for (int line = 0; line < kLines; ++line) Telaio3d->StoreColumnLineDisplacements(line);
  const int32_t* row = LineRow(A, 1);
  const std::vector<int32_t> expected = {2000, -1000, 0, 0, 5, 0, 200, 100, 100, 50, 50, 25};
  EXPECT_EQ(std::vector<int32_t>(row, row + 2 * kStatic + 6), expected);
  // B and C have no node at the top level: their rows there are zero, the
  // rows below are filled; G has nothing at all.
  Move(0, 2, B, 0, 0.6003);
  Move(0, 3, D, 0, 0.9009);
  for (int line = 0; line < kLines; ++line) Telaio3d->StoreColumnLineDisplacements(line);
  EXPECT_EQ(LineRow(B, 2)[0], 1000);
  EXPECT_EQ(LineRow(D, 3)[0], 1001);
  for (int k = 0; k < 2 * kStatic + 6; ++k) {
    EXPECT_EQ(LineRow(B, 3)[k], 0) << k;
    EXPECT_EQ(LineRow(G, 2)[k], 0) << k;
  }
}

TEST_F(DisplacementResults, WithoutASeismicZoneTheCombinationsAreZero) {
  Analyse();
  Move(kStatic, 1, A, 0, 0.6);
  LevelSpanTable.At(1, 0).vs = 1;
  Telaio3d->BuildSpanSlipTable();
  Telaio3d->StoreColumnLineDisplacements(A);
  Telaio3d->StoreSpanSlips();
  for (int k = 2 * kStatic; k < 2 * kStatic + 6; ++k) EXPECT_EQ(LineRow(A, 1)[k], 0) << k;
  for (int k = kStatic; k < kStatic + 3; ++k) EXPECT_EQ(SpanRow(0, 1)[k], 0) << k;
}

TEST_F(DisplacementResults, SpanSlipIsTheDriftAlongTheSpanOverTheDoubleHeight) {
  ProjectParameters.seismicZone = 2;
  LevelSpanTable.At(2, 1).vs = 1;  // over the beam of level 1
  LevelSpanTable.At(1, 0).vs = 1;  // over the foundation
  Analyse();
  ASSERT_EQ(Telaio3d->spanSlipCount, 2);
  // Span 1 at level 2: the double height is 600 cm; the drift along X is
  // (0.2 + 0.20033) - (0.05 + 0.05) = 0.30033 cm: 500.55 millionths.
  Move(1, 2, B, 0, 0.2);
  Move(1, 2, C, 0, 0.20033);
  Move(1, 1, B, 0, 0.05);
  Move(1, 1, C, 0, 0.05);
  Move(1, 2, B, 1, 5.0);  // across the span: no drift
  // Span 0 at level 1 over fixed nodes: 600 cm too, its ends those below
  // span 1 (0.05 cm in slot 1: 83.3 millionths); the seismic drift is
  // negative and combines as a magnitude, and counts above with its sign
  // turned.
  Move(kStatic, 1, A, 0, -0.03);
  Move(kStatic, 1, B, 0, -0.03);
  Telaio3d->StoreSpanSlips();
  const int32_t* upper = SpanRow(1, 2);
  EXPECT_EQ(std::vector<int32_t>(upper, upper + kStatic + 3), (std::vector<int32_t>{0, 501, 0, 50, 0, 0}));
  const int32_t* lower = SpanRow(0, 1);
  EXPECT_EQ(std::vector<int32_t>(lower, lower + kStatic + 3), (std::vector<int32_t>{0, 83, 0, 100, 0, 0}));
  // Other rows stay zero, and a second pass starts again from zero.
  EXPECT_EQ(SpanRow(1, 1)[1], 0);
  SpanRow(2, 2)[0] = 7;
  Telaio3d->StoreSpanSlips();
  EXPECT_EQ(SpanRow(2, 2)[0], 0);
}

// ---- combinations --------------------------------------------------------------------------

// Factors x 100: permanent 130 / 100, man-made and natural 150 / 0, seismic
// 100; the leading action at 1.0, the others at psi_0 (thermal 60, variable
// 70).
LimitStateRecord TestLimitState() {
  LimitStateRecord s{};
  s.permanentAdverse = 130;
  s.permanentFavourable = 100;
  s.manMadeAdverse = s.naturalAdverse = 150;
  s.manMadeFavourable = s.naturalFavourable = 0;
  s.seismicFactor = 100;
  s.leadingPsi = PsiNone;
  s.accompanyingPsi = Psi0;
  return s;
}

struct CombinationCase {
  const char* name;
  double values[4];  // permanent, thermal, variable, seismic
  double max, min;
  double maxFactors[4];
};

class SlotCombination : public ::testing::TestWithParam<CombinationCase> {};

TEST_P(SlotCombination, PicksFactorsByTheSignAndTheBestLeadingAction) {
  const CombinationCase& c = GetParam();
  LoadConditionRecord conditions[3] = {kDefaultLoadConditions[LoadCategoryPermanent],
                                       kDefaultLoadConditions[LoadCategoryThermal],
                                       kDefaultLoadConditions[LoadCategoryDwellings]};
  conditions[1].psi_0 = 60;
  conditions[2].psi_0 = 70;
  const LimitStateRecord s = TestLimitState();
  double factors[4] = {};
  EXPECT_NEAR(CombineSlotsMax(s, conditions, 3, c.values, factors), c.max, 1e-9);
  for (int k = 0; k < 4; ++k) EXPECT_NEAR(factors[k], c.maxFactors[k], 1e-12) << k;
  EXPECT_NEAR(CombineSlotsMin(s, conditions, 3, c.values, nullptr), c.min, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SlotCombination,
    ::testing::Values(
        // Max: 1.3 x 10, then the variable load leads (1.5 x 6 + 1.5 x 0.6 x 4
        // = 12.6 beats 1.5 x 4 + 1.5 x 0.7 x 6 = 12.3), + 2. Min: the
        // permanent load at 1.0, the variable ones favourable (0), - 2.
        CombinationCase{"Positive", {10, 4, 6, 2}, 13 + 12.6 + 2, 10 - 2, {1.3, 0.9, 1.5, 1.0}},
        // Negative permanent and thermal values: favourable for the maximum,
        // adverse for the minimum.
        CombinationCase{"Mixed", {-10, -4, 6, 2}, -10 + 9 + 2, -13 - 6 - 2, {1.0, 0.0, 1.5, 1.0}},
        // Nothing variable beats 0: no variable part.
        CombinationCase{"NoVariable", {5, 0, 0, 0}, 6.5, 5, {1.3, 0.0, 0.0, 1.0}}),
    [](const ::testing::TestParamInfo<CombinationCase>& info) { return std::string(info.param.name); });

// The rows of line A and span 1 at level 2 set by hand, every limit state
// with the factors above, stiffness reductions SLV 0.5, SLD 1, SLO 0.6, q = 3,
// TC = 0.5 s.
class LimitStateResults : public DisplacementResults {
 protected:
  void SetUp() override {
    DisplacementResults::SetUp();
    ProjectParameters.seismicZone = 2;
    ProjectParameters.crackReductionSLV = 50;
    ProjectParameters.crackReductionSLD = 100;
    ProjectParameters.crackReductionSLO = 60;
    ProjectParameters.spectrumFactors[2 * SeismicSLV] = 300;
    ProjectParameters.spectrumPeriods[SeismicSLV * 6 + 1] = 50;
    ProjectParameters.protectionCoefficient = 100;
    for (int p = 0; p < kLimitStateCount; ++p) LimitStateTable[p] = TestLimitState();
    LoadConditionTable[1].psi_0 = 60;
    LoadConditionTable[2].psi_0 = 70;
    Analyse();
    const int32_t line[2 * kStatic + 6] = {10000, -4000, 0, 0, 2000, 0, 1000, 500, 600, 300, 300, 150};
    std::copy(line, line + 2 * kStatic + 6, WritableLineRow(A, 2));
    const int32_t span[kStatic + 3] = {5000, 0, 1000, 400, 200, 100};
    std::copy(span, span + kStatic + 3, SpanRow(1, 2));
  }
};

struct StateCase {
  const char* name;
  int state;
  double period;  // of the first seismic case, s
  int32_t x[2], y[2], slip[2];
};

class StateResults : public LimitStateResults, public ::testing::WithParamInterface<StateCase> {};

TEST_P(StateResults, CombineTheStoredRatiosForTheState) {
  const StateCase& c = GetParam();
  LoadSlotTables.seismicCases[0].period[0] = c.period;
  int32_t y[2], x[2], slip[2];
  ASSERT_TRUE(ComputeColumnLineDisplacement(A, c.state, 2, y, x));
  EXPECT_EQ(x[0], c.x[0]);
  EXPECT_EQ(x[1], c.x[1]);
  EXPECT_EQ(y[0], c.y[0]);
  EXPECT_EQ(y[1], c.y[1]);
  ASSERT_TRUE(ComputeSpanSlip(1, c.state, 2, slip));
  EXPECT_EQ(slip[0], c.slip[0]);
  EXPECT_EQ(slip[1], c.slip[1]);
}

// x: 1.3 x 10000 + 1.5 x 2000 + S and 10000 - S; y: -4000 + S and -1.3 x
// 4000 - S, as magnitudes; slip: 1.3 x 5000 + 1.5 x 1000 + S and 5000 - S;
// over the divisor.
INSTANTIATE_TEST_SUITE_P(
    States, StateResults,
    ::testing::Values(
        // 1996 allowable stresses: the seismic displacement nine times, not
        // divided (S = 9000 and 4500); the drift by 0.05 x 100 - 3 = 2 over
        // the SLV reduction (S = 1600).
        StateCase{"Allowable", LimitStateAllowable, 0.25, {25000, 1000}, {500, 9700}, {9600, 3400}},
        // 1996 ultimate: nine times over the SLV reduction (S = 18000, 9000;
        // drift 1600), all over 1.5.
        StateCase{"Ultimate", LimitStateUltimate, 0.25, {22667, 5333}, {3333, 9467}, {6400, 2267}},
        // SLV with T1 below TC: mu = 1 + 2 x 0.5 / 0.25 = 5 (below 5q - 4 =
        // 11), over the SLV reduction: S = 10000, 5000; drift 4000.
        StateCase{"LifeShortPeriod", LimitStateSeismicLife, 0.25, {26000, 0}, {1000, 10200}, {12000, 1000}},
        // T1 at least TC: mu = q = 3.
        StateCase{"LifeLongPeriod", LimitStateSeismicLife, 1.0, {22000, 4000}, {1000, 8200}, {10400, 2600}},
        // SLD and SLO from their own columns over their own reductions.
        StateCase{"Damage", LimitStateSeismicDamage, 0.25, {16600, 9400}, {3700, 5500}, {8200, 4800}},
        StateCase{"Operational", LimitStateSeismicOperational, 0.25, {16500, 9500}, {3750, 5450}, {8167, 4833}},
        // Any other state: the SLV combination as it is.
        StateCase{"Rare", LimitStateRare, 0.25, {17000, 9000}, {3500, 5700}, {8400, 4600}}),
    [](const ::testing::TestParamInfo<StateCase>& info) { return std::string(info.param.name); });

TEST_F(LimitStateResults, OutsideTheTablesGivesZeros) {
  int32_t y[2] = {9, 9}, x[2] = {9, 9}, slip[2] = {9, 9};
  EXPECT_FALSE(ComputeColumnLineDisplacement(kLines, LimitStateRare, 2, y, x));
  EXPECT_FALSE(ComputeColumnLineDisplacement(A, LimitStateRare, 4, y, x));
  EXPECT_FALSE(ComputeSpanSlip(1, kLimitStateCount, 2, slip));
  EXPECT_EQ(y[0] | y[1] | x[0] | x[1] | slip[0] | slip[1], 0);
}

// ---- checks ---------------------------------------------------------------------------------

class DisplacementChecks : public DisplacementResults {
 protected:
  void SetUp() override {
    DisplacementResults::SetUp();
    ProjectParameters.seismicZone = 2;
    ProjectParameters.crackReductionSLD = 100;
    ProjectParameters.crackReductionSLO = 100;
    LevelSpanTable.At(2, 1).vs = 1;
    for (int p = 0; p < kLimitStateCount; ++p) {
      LimitStateRecord& s = LimitStateTable[p];
      s = TestLimitState();
    }
    // Damage: drift limit 0.5 %, displacement limit 0.2 %.
    LimitStateRecord& damage = LimitStateTable[LimitStateSeismicDamage];
    damage.interstoreyDriftCheck = damage.absoluteDriftCheck = 1;
    damage.interstoreyDriftLimit = 50;
    damage.absoluteDriftLimit = 20;
    // Operational: both checks on with the limits 0.
    LimitStateRecord& operational = LimitStateTable[LimitStateSeismicOperational];
    operational.interstoreyDriftCheck = operational.absoluteDriftCheck = 1;
    UpdateLimitStateFlags();
    InitCheckSummary();
    Analyse();
    // Drift 5020 millionths: 0.4 % over its limit. Displacement 2600: 30 %.
    SpanRow(1, 2)[kStatic + 1] = 5020;
    SpanRow(1, 2)[kStatic + 2] = 5020;
    WritableLineRow(A, 3)[2 * kStatic + 2] = 2600;
    WritableLineRow(A, 3)[2 * kStatic + 4] = 2600;
  }
  // The summary's ratios are doubles of a packed record: copied, never bound.
  static double Ratio(int column, int state) { return double{CheckSummaryTable.minRatio[column][state]}; }
  static std::vector<std::string> Messages() {
    std::vector<std::string> texts;
    for (int k = 0; k < MessageList.count[PhaseElastic]; ++k) texts.push_back(MessageList.items[PhaseElastic][k].text);
    return texts;
  }
};

TEST_F(DisplacementChecks, WarnCountAndKeepTheSmallestRatio) {
  ProjectPhase = PhaseBeams;
  CheckDisplacementLimits();
  EXPECT_EQ(ProjectPhase, PhaseElastic);
  const std::vector<std::string> expected = {
      "! Scorrimento relativo limite superato del 1% nella campata  2 al liv.  2",
      "! Spostamento assoluto limite superato del 30% nel montante  1 al liv.  3"};
  EXPECT_EQ(Messages(), expected);
  const tMessage& drift = MessageList.items[PhaseElastic][0];
  EXPECT_EQ(drift.kind, MessageObjectSpan);
  EXPECT_EQ(drift.number, 2);
  EXPECT_EQ(drift.level, 2);
  const tMessage& line = MessageList.items[PhaseElastic][1];
  EXPECT_EQ(line.kind, MessageObjectColumnLine);
  EXPECT_EQ(line.number, 1);
  EXPECT_EQ(line.level, 3);
  const int p = LimitStateSeismicDamage;
  EXPECT_EQ(CheckSummaryTable.failures[CheckInterstoreyDrift][p], 1);
  EXPECT_DOUBLE_EQ(Ratio(CheckInterstoreyDrift, p), 5000.0 / 5020.0);
  EXPECT_EQ(CheckSummaryTable.failures[CheckAbsoluteDrift][p], 1);
  EXPECT_DOUBLE_EQ(Ratio(CheckAbsoluteDrift, p), 2000.0 / 2600.0);
  // A limit of 0 neither warns nor gives a ratio, though its switch is on.
  const int o = LimitStateSeismicOperational;
  EXPECT_EQ(CheckSummaryTable.failures[CheckInterstoreyDrift][o], 0);
  EXPECT_EQ(Ratio(CheckInterstoreyDrift, o), kCheckSummaryNoRatio);
  EXPECT_EQ(Ratio(CheckAbsoluteDrift, o), kCheckSummaryNoRatio);
}

TEST_F(DisplacementChecks, ValuesWithinTheLimitsOnlyGiveTheRatio) {
  SpanRow(1, 2)[kStatic + 1] = 4000;
  WritableLineRow(A, 3)[2 * kStatic + 2] = 1000;
  CheckDisplacementLimits();
  EXPECT_TRUE(Messages().empty());
  const int p = LimitStateSeismicDamage;
  EXPECT_EQ(CheckSummaryTable.failures[CheckInterstoreyDrift][p], 0);
  EXPECT_DOUBLE_EQ(Ratio(CheckInterstoreyDrift, p), 5000.0 / 4000.0);
  EXPECT_DOUBLE_EQ(Ratio(CheckAbsoluteDrift, p), 2.0);
}

}  // namespace
