// The footing envelopes with the foundation analysis in the loop: the moment
// the foundation analysis leaves at the base of a column on an isolated
// footing reaches the soil pressures at full size.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "analysis/check/check_data.h"
#include "analysis/foundation/fondazione.h"
#include "analysis/frame/elastic_analysis.h"
#include "design/footings/footing.h"
#include "design/footings/footing_envelopes.h"
#include "model/messages.h"
#include "model/records/column.h"
#include "model/records/concrete.h"
#include "model/records/dimensions.h"
#include "model/records/footing_type.h"
#include "model/records/limit_state.h"
#include "model/records/project.h"
#include "model/records/results.h"
#include "model/records/section_type.h"
#include "model/records/span.h"
#include "tests/support/analysis_fixture.h"
#include "tests/support/grid_building.h"

namespace {

class FootingUnderAnalysis : public AnalysisTest {
 protected:
  void TearDown() override {
    GeoPln = held_;
    AnalysisTest::TearDown();
  }
  cGeoPln footing;
  cGeoPln* held_ = GeoPln;
};

// One bay of 5 m, one storey, no foundation beam: both columns on footings
// 200 x 300 cm, 60 cm high; 20 t on each column head and 5 t across the
// first one bend the frame.
TEST_F(FootingUnderAnalysis, TheBaseMomentReachesTheSoilPressuresAtFullSize) {
  MakeGridBuilding(1, 0, 1, 5000, false);
  for (int i = 0; i < ConcreteClassTable.Capacity(); ++i) ConcreteClassTable[i].Ec = 285000;
  for (int i = 0; i < ColumnSectionTable.Capacity(); ++i) InitSectionType(ColumnSectionTable[i], "P", 300, 500, 0);
  for (int i = 0; i < BeamSectionTable.Capacity(); ++i) InitSectionType(BeamSectionTable[i], "T", 300, 500, 0);
  LevelSpanTable.At(0, 0).sezione = 0;
  ProjectParameters.seismicZone = 0;
  LevelColumnTable.At(1, 0).fpz = 20000;
  LevelColumnTable.At(1, 1).fpz = 20000;
  LevelColumnTable.At(1, 0).fpx = 5000;
  Dimensions.ntpln = std::max<int16_t>(Dimensions.ntpln, 1);
  FootingTypeRecord& T = FootingTypeTable[0];
  InitFootingType(T, nullptr);
  T.b1 = 2000;
  T.b2 = 3000;
  T.ht = 600;
  T.kw = 40;
  ASSERT_TRUE(ComputeFootingTypeProperties(T));
  ColumnLineTable[0].plinto = ColumnLineTable[1].plinto = 1;
  ASSERT_TRUE(CheckData());
  ProjectStateFlags.flag[FlagModel] = 1;
  ASSERT_TRUE(RunElasticAnalysisAction());
  ASSERT_TRUE(RunFoundationAnalysis(0));

  // Only the first load condition's results, combined with factor 1.
  for (int s = 1; s < kResultSlots; ++s)
    for (FootingPressureResult& r : ColumnLineResults[s]) r = FootingPressureResult{};
  LimitStateRecord& L = LimitStateTable[LimitStateQuasiPermanent];
  L.permanentFavourable = L.permanentAdverse = L.manMadeFavourable = L.manMadeAdverse = 100;
  L.naturalFavourable = L.naturalAdverse = 100;
  L.leadingPsi = L.accompanyingPsi = 0;
  L.soilFactor = 100;
  L.checkFlags = CheckBitSoilPressure;
  L.soilPressureCheck = 1;

  delete GeoPln;  // the program's own, made by the data check
  GeoPln = &footing;
  ASSERT_TRUE(footing.BuildFooting(0));
  FootingEnvelopes(LimitStateQuasiPermanent, LimitStateQuasiPermanent);

  // By hand in cm, per direction d: N (kg, with the footing's weight) and M
  // (kg cm) act on the length 300 cm (A) or 200 cm (B): area 60,000 cm2, W
  // = 200 x 300^2 / 6 = 3,000,000 cm3 (A) or 300 x 200^2 / 6 = 2,000,000
  // (B). The pad's own share q cancels from the net pressures: N / A +-
  // |M| / W (full contact, e below a sixth of the length).
  const FootingPressureResult& r = ColumnLineResults[0][0];
  double largestShare = 0;
  for (int d = 0; d < 2; ++d) {
    const double N = r.value[3 * d], M = std::fabs(r.value[3 * d + 1]);
    const double W = d == 0 ? 3.0e6 : 2.0e6, sixth = d == 0 ? 50.0 : 200.0 / 6;
    ASSERT_GT(N, 0);
    ASSERT_LT(M / N, sixth);
    largestShare = std::max(largestShare, M / W);
    const FootingSideRecord* s = &footing.sides[2 * d];
    EXPECT_NEAR(std::max(s[0].maxSoilPressure[0], s[1].maxSoilPressure[0]), (N / 60000.0 + M / W) * 100, 1.0) << d;
    EXPECT_NEAR(std::min(s[0].maxSoilPressure[0], s[1].maxSoilPressure[0]), (N / 60000.0 - M / W) * 100, 1.0) << d;
  }
  // The moment's share is large enough that a tenth of it would show.
  EXPECT_GT(largestShare, 0.1);
}

}  // namespace
