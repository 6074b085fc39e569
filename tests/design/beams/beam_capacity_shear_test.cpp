// The capacity-design shear of a beam line on an analysed seismic building:
// the shear of the gravity loads (the capacity-design state's combination
// without the seismic action) plus the one the end resisting moments bring,
// the same whether a design run keeps the envelopes or not (the kept
// envelope of the state holds the seismic action and must not be taken).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "analysis/check/check_data.h"
#include "analysis/frame/elastic_analysis.h"
#include "design/base/combinations.h"
#include "design/base/design_run.h"
#include "design/beams/beam_design.h"
#include "design/beams/beam_line.h"
#include "engine/install_layers.h"
#include "model/records/limit_state.h"
#include "model/records/project.h"
#include "tests/support/analysis_fixture.h"
#include "tests/support/grid_building.h"
#include "tests/support/seismic_site.h"

namespace {

class BeamCapacityShear : public AnalysisTest {
 protected:
  void SetUp() override {
    AnalysisTest::SetUp();
    InstallEngineLayers();
    MakeGridBuilding(2, 1, 2, 5000, true);
    ASSERT_TRUE(SetModalSeismicSite(6));
    SetLimitStateDefaults();
    SetCapacityDesignDefaults();
    ProjectParameters.gammaBeamShear = 100;
    InvalidateModel();
    ProjectStateFlags.flag[FlagModel] = CheckData() ? 1 : 0;
    ASSERT_TRUE(ProjectStateFlags.flag[FlagModel]);
    ASSERT_TRUE(RunElasticAnalysisAction());
    ASSERT_NE(BeamLineGeometry, nullptr);
    // Frame 1 (along X) at level 1: two spans between columns.
    ASSERT_TRUE(BeamLineGeometry->BuildBeamLine(0, 1));
    ASSERT_GE(BeamLineGeometry->spanCount, 1);
  }

  // The capacity-design shears of the left and right zone of span 0 with
  // end resisting moments R (kg mm, both signs) everywhere.
  void Shears(int32_t out[2]) {
    cGeoTrv& g = *BeamLineGeometry;
    for (int z = 0; z < g.zoneCount; ++z)
      for (double& r : g.zones[static_cast<size_t>(z)].slot[LimitStateCapacityDesign].resistingMoment) r = kR;
    BeamCapacityDesign(g);
    out[0] = g.zones[0].slot[LimitStateCapacityDesign].shear;
    out[1] = g.zones[2].slot[LimitStateCapacityDesign].shear;
  }

  static constexpr double kR = 2.0e7;
};

TEST_F(BeamCapacityShear, GravityShearPlusTheEndMomentsWhetherTheEnvelopesAreKeptOrNot) {
  const cGeoTrv& g = *BeamLineGeometry;
  const BeamSpanRecord& span = g.spans[0];
  ASSERT_NE(span.spanRecord, nullptr);
  ASSERT_FALSE(span.excluded || span.sectionTooSmall);
  // The state's combination with and without the seismic action: the
  // seismic one is larger, so taking it would show.
  LimitStateRecord gravity = LimitStateTable[LimitStateCapacityDesign];
  ASSERT_GT(gravity.seismicFactor, 0);
  const BeamSpanEnvelopeRecord seismic = BeamSpanEnvelope(*span.spanRecord, LimitStateCapacityDesign);
  gravity.seismicFactor = 0;
  const BeamSpanEnvelopeRecord plain = BeamSpanEnvelopeUnder(*span.spanRecord, LimitStateCapacityDesign, gravity);
  const int32_t vl = std::max(std::abs(plain.shear[0][0]), std::abs(plain.shear[0][1]));
  const int32_t vlSeismic = std::max(std::abs(seismic.shear[0][0]), std::abs(seismic.shear[0][1]));
  ASSERT_GT(vlSeismic, vl);

  // By hand: V = V_gravity + gamma_Rd (R + R) / L, gamma_Rd 1.0, L the
  // larger of 3.5 h and the clear length, the product truncated.
  const double L = std::max(3.5 * span.depth, static_cast<double>(span.clearLength));
  const int32_t expected = vl + static_cast<int32_t>(static_cast<int64_t>(kR + kR) / L);

  int32_t fresh[2], kept[2];
  Shears(fresh);
  {
    const DesignRunScope run;
    Shears(kept);
  }
  EXPECT_EQ(fresh[0], expected);
  EXPECT_EQ(kept[0], fresh[0]);
  EXPECT_EQ(kept[1], fresh[1]);
  // The limit state's record is left as it was.
  EXPECT_GT(LimitStateTable[LimitStateCapacityDesign].seismicFactor, 0);
}

}  // namespace
