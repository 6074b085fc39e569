// Modal correlation and the SRSS / CQC combinations over the seismic records,
// checked against hand calculations.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "analysis/seismic/modal_combination.h"
#include "model/records/dimensions.h"
#include "model/records/load_condition.h"
#include "model/records/project.h"
#include "model/records/results.h"
#include "tests/support/seismic_records_test.h"

namespace {

// Three static slots (0..2), the seismic slots 3..6, modes from slot 7.
class ModalCombinationTest : public SeismicRecordsTest {
 protected:
  void SetUp() override {
    SeismicRecordsTest::SetUp();
    // In percent: the hand formula of the correlation tests uses it as xi = 0.05.
    ProjectParameters.viscousDamping = 5;
  }

  // Modal analysis with CQC (or SRSS) and one record per period, the modes
  // first and then `residuals` residual records on slots 3, 4, 5.
  void Modes(std::vector<double> periods, bool cqc, int residuals = 0) {
    ProjectParameters.analysisKind = 1;
    ProjectParameters.modalCombination = cqc ? 1 : 0;
    const int modes = static_cast<int>(periods.size());
    Dimensions.modesInUse = static_cast<int16_t>(modes);
    // Room for the modes, up to three residual records and one spare, so two modes give tables of
    // six rows. Both tables are sized from this before Record writes into them.
    Dimensions.nmod = static_cast<int16_t>(modes + 4);
    // One past the slot of the last mode. The value vectors of the tests are indexed by slot and
    // hold 16 entries, enough for nine modes.
    Dimensions.nlc = static_cast<int16_t>(7 + modes);
    Dimensions.seismicCases = static_cast<int16_t>(modes + residuals);
    LoadSlotTables.seismicCases.assign(Dimensions.nmod, SeismicCaseRecord{});
    LoadSlotTables.modalCorrelation.assign(Dimensions.nmod, std::vector<double>(Dimensions.nmod, 0.0));
    for (int i = 0; i < modes; ++i) Record(i, 7 + i, periods[i]);
    for (int k = 0; k < residuals; ++k) Record(modes + k, 3 + k, 0.05);
    // Comes last because the correlations are computed from the periods and the combination kind
    // set above. A test that changes either afterwards has to build the matrix again.
    BuildModalCorrelationMatrix();
  }
  // The three factors differ so that a selector shows in the result: against factor[0], selector 1
  // scales by 1 / 2 and selector 2 by 0.5 / 2 = 0.25.
  static void Record(int i, int slot, double period) {
    SeismicCaseRecord& r = LoadSlotTables.seismicCases[i];
    r.slot = static_cast<int16_t>(slot);
    r.period[0] = r.period[1] = r.period[2] = period;
    r.factor[0] = 2.0;
    r.factor[1] = 1.0;
    r.factor[2] = 0.5;
  }
};

TEST_F(ModalCombinationTest, CorrelationOfHalfPeriodIsSymmetricAndSmall) {
  // r = 0.5, xi = 0.05: 8 * 0.0025 * 1.5 * 0.35355 / (0.5625 + 4 * 0.0025 * 0.5 * 2.25)
  const double hand = 8 * 0.0025 * 1.5 * std::pow(0.5, 1.5) / (0.5625 + 0.01 * 0.5 * 2.25);
  EXPECT_NEAR(CqcCorrelation(1.0, 0.5), hand, 1e-12);
  EXPECT_NEAR(CqcCorrelation(1.0, 0.5), 0.0185, 5e-5);
  // Swapping the periods turns r = 0.5 into r = 2, where the formula gives 0.1697 / 9.18, again
  // 0.0185.
  EXPECT_NEAR(CqcCorrelation(0.5, 1.0), CqcCorrelation(1.0, 0.5), 1e-12);
}

TEST_F(ModalCombinationTest, EqualPeriodsCorrelateFullyAtAnyDamping) {
  // Without damping the formula is 0 / 0 at r = 1, so the value 1 cannot come from the plain
  // quotient there.
  for (int damping : {0, 2, 5, 20}) {
    ProjectParameters.viscousDamping = static_cast<int16_t>(damping);
    EXPECT_DOUBLE_EQ(CqcCorrelation(0.7, 0.7), 1.0) << damping;
  }
  // A period that is not positive correlates with no other.
  EXPECT_DOUBLE_EQ(CqcCorrelation(0.0, 0.7), 0.0);
  EXPECT_DOUBLE_EQ(CqcCorrelation(0.7, 0.0), 0.0);
}

TEST_F(ModalCombinationTest, SrssOfThreeAndFourIsFive) {
  Modes({1.0, 0.5}, false);
  std::vector<int32_t> v(16, 0);
  v[7] = 3;
  v[8] = 4;
  EXPECT_EQ(CombineModalResponse(0, v.data()), 5);
  std::vector<double> d(16, 0.0);
  d[7] = 3;
  // The sign is lost in the square, and without cross terms it has no other way into the result.
  d[8] = -4;
  EXPECT_DOUBLE_EQ(CombineModalResponseSigned(0, d.data()), 5.0);
}

TEST_F(ModalCombinationTest, CqcOfEqualPeriodsAddsAbsoluteOrSignedCrossTerms) {
  Modes({0.8, 0.8}, true);
  std::vector<int32_t> v(16, 0);
  v[7] = 3;
  v[8] = -4;
  // The integer form takes the cross term from absolute values: the root of 49.
  EXPECT_EQ(CombineModalResponse(0, v.data()), 7);  // 9 + 16 + 2 x 12
  std::vector<double> d(v.begin(), v.end());
  EXPECT_DOUBLE_EQ(CombineModalResponseSigned(0, d.data()), 1.0);  // 9 + 16 - 2 x 12
}

TEST_F(ModalCombinationTest, SignedSumThatIsNotPositiveGivesZero) {
  Modes({0.8, 0.8}, true);
  std::vector<double> d(16, 0.0);
  d[7] = 3;
  d[8] = -3;
  // 9 + 9 - 2 x 9 leaves nothing under the root.
  EXPECT_DOUBLE_EQ(CombineModalResponseSigned(0, d.data()), 0.0);
}

TEST_F(ModalCombinationTest, StaticAnalysisNeverAddsCrossTerms) {
  Modes({0.8, 0.8}, true);
  ProjectParameters.analysisKind = 0;
  // Modes has already filled the cross terms for the modal analysis. With rho = 1 still in the
  // matrix the result below could be 7, the root of 9 + 16 + 24, instead of 5.
  BuildModalCorrelationMatrix();
  EXPECT_DOUBLE_EQ(LoadSlotTables.modalCorrelation[0][1], 0.0);
  std::vector<int32_t> v(16, 0);
  v[7] = 3;
  v[8] = 4;
  EXPECT_EQ(CombineModalResponse(0, v.data()), 5);
}

TEST_F(ModalCombinationTest, CorrelationMatrixHasUnitDiagonalAndResidualRowsOnlyFromModes) {
  Modes({1.0, 0.5}, true, 3);
  const auto& m = LoadSlotTables.modalCorrelation;
  // Two modes and three residuals use five records; the sixth row is the spare one and still gets
  // its unit diagonal.
  ASSERT_EQ(m.size(), 6u);
  for (int i = 0; i < 6; ++i) EXPECT_DOUBLE_EQ(m[i][i], 1.0) << i;
  EXPECT_NEAR(m[0][1], 0.0185, 5e-5);
  EXPECT_DOUBLE_EQ(m[0][1], m[1][0]);
  // Mode 1 (0.5 s) with the residual records (0.05 s): filled from the mode's row.
  EXPECT_DOUBLE_EQ(m[1][2], CqcCorrelation(0.05, 0.5));
  EXPECT_DOUBLE_EQ(m[2][1], m[1][2]);
  // Residual records among themselves: nothing.
  EXPECT_DOUBLE_EQ(m[2][3], 0.0);
  EXPECT_DOUBLE_EQ(m[3][4], 0.0);
}

TEST_F(ModalCombinationTest, ResidualRecordGetsCrossTermOnlyFromTheModeSide) {
  Modes({0.05}, true, 1);
  // Mode on slot 7 and the x residual on slot 3, both at 0.05 s: rho = 1, the
  // pair counted once: 9 + 16 + 12 = 37.
  std::vector<int32_t> v(16, 0);
  v[7] = 3;
  v[3] = 4;
  // The result tells the three cases apart: no cross term would give 5, and the pair counted from
  // both sides 7, the root of 49.
  EXPECT_EQ(CombineModalResponse(0, v.data()), 6);  // sqrt(37) = 6.08
}

TEST_F(ModalCombinationTest, SelectorScalesByTheRecordsFactorRatio) {
  Modes({1.0, 0.5}, false);
  std::vector<int32_t> v(16, 0);
  v[7] = 30;
  v[8] = 40;
  // Each value is scaled before it is squared: 15 and 20 combine to 25.
  EXPECT_EQ(CombineModalResponse(1, v.data()), 25);  // factor 1 / 2
  EXPECT_EQ(CombineModalResponse(2, v.data()), 13);  // factor 0.25: 12.5 rounds away from zero
  // This factor is the divisor of the ratio, so zero has to be caught. Only the second mode
  // remains, 40 x 1 / 2 = 20.
  LoadSlotTables.seismicCases[0].factor[0] = 0.0;  // a record without amplitude drops out
  EXPECT_EQ(CombineModalResponse(1, v.data()), 20);
}

TEST_F(ModalCombinationTest, CompanionsFollowTheLeadingComponent) {
  Modes({1.0, 0.5}, false);
  std::vector<int32_t> lead(16, 0), a(16, 0), b(16, 0);
  lead[7] = 3;
  lead[8] = 4;
  a[7] = 10;
  a[8] = 20;
  b[7] = -5;
  int32_t first = 0, second = 0, leading = 0;
  // Each companion is the sum of its modal values weighted by the leading ones, divided by the
  // combined leading value. It therefore keeps a sign, while the leading result is a root and has
  // none.
  CombineModalResponseWithCompanions(0, first, second, leading, a.data(), b.data(), lead.data());
  EXPECT_EQ(leading, 5);
  EXPECT_EQ(first, 22);    // (3 x 10 + 4 x 20) / 5
  EXPECT_EQ(second, -3);   // 3 x -5 / 5
}

TEST_F(ModalCombinationTest, LeadingZeroEverywhereGivesZeroCompanions) {
  Modes({1.0, 0.5}, true);
  std::vector<int32_t> lead(16, 0), a(16, 7), b(16, -9);
  // Starting from 1 shows that the call writes all three results, even though the combined leading
  // value it would divide by is zero.
  int32_t first = 1, second = 1, leading = 1;
  CombineModalResponseWithCompanions(0, first, second, leading, a.data(), b.data(), lead.data());
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 0);
  EXPECT_EQ(leading, 0);
}

}  // namespace
