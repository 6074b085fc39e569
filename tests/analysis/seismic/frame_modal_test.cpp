// The modal analysis and the storey torsion properties run by the elastic
// analysis on frames of grid buildings.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "analysis/analysis_layer.h"
#include "analysis/frame/elastic_analysis.h"
#include "analysis/frame/telaio3d.h"
#include "analysis/model/modello.h"
#include "analysis/seismic/frame_modal.h"
#include "analysis/seismic/storey_torsion.h"
#include "analysis/seismic/seismic_hazard.h"
#include "model/building.h"
#include "model/records/dimensions.h"
#include "model/records/level.h"
#include "model/records/load_condition.h"
#include "model/records/project.h"
#include "model/records/results.h"
#include "tests/support/analysis_fixture.h"
#include "tests/support/grid_building.h"
#include "tests/support/seismic_site.h"

namespace {

class FrameModal : public AnalysisTest {
 protected:
  // A grid building on a seismic site of the 2008 code, modal analysis with
  // `modes` modes.
  static void Seismic(int nx, int ny, int storeys, int modes) {
    MakeGridBuilding(nx, ny, storeys);
    ASSERT_TRUE(SetModalSeismicSite(modes));
  }
};

TEST_F(FrameModal, TheElasticAnalysisFindsTheModesAndTheStoreyGroups) {
  Seismic(2, 2, 3, 6);
  ASSERT_TRUE(RunElasticAnalysisAction());
  const int modes = Dimensions.modesInUse;
  ASSERT_GE(modes, 3);
  EXPECT_LE(modes, 6);
  EXPECT_EQ(ProjectParameters.modeCount, modes);
  EXPECT_EQ(Dimensions.seismicCases, modes + 3);
  const auto& r = LoadSlotTables.seismicCases;
  for (int i = 0; i < modes; ++i) {
    EXPECT_EQ(r[i].slot, LoadSlotLayout.firstMode + i);
    EXPECT_GT(r[i].period[0], 0.0) << i;
    if (i > 0) {
      EXPECT_LE(r[i].period[0], r[i - 1].period[0]) << i;
    }
  }
  // The first modes of a regular frame are translations carrying most of
  // the mass; the residual records complete it.
  EXPECT_GT(r[0].effectiveMass[0] + r[0].effectiveMass[1], 0.6);
  EXPECT_EQ(r[modes].direction, 5);
  EXPECT_EQ(r[modes + 2].direction, 7);
  EXPECT_NEAR(r[modes + 1].modal, 1.0, 1e-12);
  EXPECT_GT(ProjectParameters.modalMassShare[0], 0);
  // The mode responses and the residual x case are in their slots.
  const auto& d = LoadSlotTables.displacements;
  auto largest = [&](int slot) {
    double m = 0;
    for (double v : d[static_cast<size_t>(slot)]) m = std::max(m, std::fabs(v));
    return m;
  };
  EXPECT_GT(largest(LoadSlotLayout.firstMode), 0.0);
  EXPECT_GT(largest(LoadSlotLayout.seismic), 0.0);
  double support[3];
  SumSupportReactions(*Telaio3d, LoadSlotLayout.firstMode, support);
  EXPECT_GT(std::fabs(support[0]) + std::fabs(support[1]), 0.0);
  // The storey torsion properties followed the analysis.
  const StoreyGroupRecord top = ReadStoreyGroup(LevelTable[0]);
  EXPECT_EQ(top.upper, 3);
  EXPECT_GT(top.weight, 0.0);
  EXPECT_NEAR(top.stiffnessCentre[0], top.massCentre[0], 1e-3 * std::fabs(top.massCentre[0]) + 1e-3);
  EXPECT_EQ(ReadStoreyGroup(LevelTable[2]).lower, 0);
}

}  // namespace
