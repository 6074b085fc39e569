// The pushover of small frames made in code, their hinges filled by hand
// through the replaceable capacity step, against closed forms.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "analysis/frame/elastic_analysis.h"
#include "analysis/frame/telaio3d.h"
#include "model/records/concrete.h"
#include "model/records/dimensions.h"
#include "model/records/project.h"
#include "model/records/results.h"
#include "model/records/section_type.h"
#include "nonlinear/pushover/pushover_records.h"
#include "nonlinear/pushover/pushover_run.h"
#include "nonlinear/pushover/riks.h"
#include "tests/support/analysis_fixture.h"
#include "tests/support/grid_building.h"
#include "tests/support/recording_ui.h"

namespace {

constexpr double kEc = 285000.0;
constexpr double kTopWeight = 10000.0;  // kg on each top node

// Columns 12 tm about both axes and both signs, beams 8 tm at their three
// sections, yield rotations 0.005, ultimate plastic rotations 0.02; shear and
// joint terms left out (1e20, joints exempt).
class HandHinges : public PushoverCapacities {
 public:
  double column = 12e5, beam = 8e5;  // kg cm
  int calls = 0;
  bool ComputeHingeCapacities(cRiks& riks, std::string&) override {
    ++calls;
    for (ColumnHingeRecord& h : riks.columnHinges)
      for (int k = 0; k < 4; ++k) {
        h.posCapacity[k] = h.negCapacity[k] = column;
        h.posYield[k] = h.negYield[k] = 0.005;
        h.posUltimate[k] = h.negUltimate[k] = 0.02;
      }
    for (BeamHingeRecord& h : riks.beamHinges)
      for (int s = 0; s < 3; ++s) {
        h.posCapacity[s] = h.negCapacity[s] = beam;
        h.posYield[s] = h.negYield[s] = 0.005;
        h.posUltimate[s] = h.negUltimate[s] = 0.02;
      }
    return true;
  }
};

class Pushover : public AnalysisTest {
 protected:
  void TearDown() override {
    FreePushoverResults();
    AnalysisTest::TearDown();
  }
  // The one-bay portal of `storeys` storeys of 3 m along X: columns 30 x 30,
  // beams 30 x 50 over 5 m, E 285,000 kg/cm2, no shear or torsional
  // deformation, no node sizes, nothing but 10 t at every node above the
  // base (no self weight, no loads, no gravity moments).
  void MakePortal(int storeys = 1) {
    MakeGridBuilding(1, 0, storeys, 5000, false);
    for (int i = 0; i < ConcreteClassTable.Capacity(); ++i) ConcreteClassTable[i].Ec = static_cast<int32_t>(kEc);
    for (int i = 0; i < ColumnSectionTable.Capacity(); ++i) InitSectionType(ColumnSectionTable[i], "P", 300, 300, 0);
    for (int i = 0; i < BeamSectionTable.Capacity(); ++i) InitSectionType(BeamSectionTable[i], "T", 300, 500, 0);
    ProjectParameters.seismicZone = 0;
    ProjectParameters.shearDeformation = 0;
    ProjectParameters.nodeOffsets = 0;
    ProjectParameters.finiteNodeSize = 0;
    ProjectParameters.axialDeformation = 0;
    // The beam's torsion would restrain the column heads bending across the
    // frame: off, so that the columns are cantilevers at 90 degrees.
    ProjectParameters.torsionalDeformation = 0;
    ProjectParameters.pushoverDirections = 4;
    ProjectParameters.pushoverDistribution = 2;
    ProjectParameters.pushoverEccentricity = 0;
    ProjectParameters.pushoverEccentricityOn = 0;
    ASSERT_TRUE(RunElasticAnalysisAction());
    cTelaio3d& t = *Telaio3d;
    for (int32_t b = 0; b < t.BeamSlots(); ++b) t.beams[b].weight = 0;
    for (int32_t c = 0; c < t.ColumnSlots(); ++c) t.columns[c].weight = 0;
    for (int32_t n = 0; n < t.nodeCount; ++n) t.nodes[n].weight = n >= Dimensions.nc ? kTopWeight : 0.0;
  }
  RecordingUserInterface ui_;
};

const PushoverRecordImage& Record(int i) { return PushoverResults()[static_cast<size_t>(i)].image; }

// Closed forms of the portal (h 300 cm, L 500 cm, W = 20,000 kg):
//   Ic = 30^4 / 12 = 67,500 cm4, Ib = 30 x 50^3 / 12 = 312,500 cm4,
//   k = (Ib / L) / (Ic / h) = 625 / 225 = 2.778
//   K = 24 E Ic / h^3 x (6k + 1) / (6k + 4) = 14,618 kg/cm; K / W = 0.7309 g/cm
//   0 and 180 degrees: M_top = (H h / 2) 3k / (6k + 1) reaches the beam's 8 tm
//   first: H = 8e5 / (150 x 3k / (6k + 1)), first yield H / W = 0.5653;
//   mechanism with the column feet and the beam ends: H h = 2 x 12 + 2 x 8 tm,
//   peak (2 x 12 + 2 x 8) / (3 x 20) = 0.6667
//   90 and 270 degrees (no beam in that plane): cantilevers, first yield and
//   peak 2 x 12 / (3 x 20) = 0.4000
TEST_F(Pushover, PortalFrameAgainstClosedForms) {
  MakePortal();
  HandHinges hinges;
  PushoverOutcome outcome;
  ASSERT_TRUE(RunPushover(&hinges, &outcome, 1)) << outcome.message;
  EXPECT_EQ(hinges.calls, 1);
  ASSERT_EQ(PushoverResults().size(), 8u);

  const double Ic = 67500, Ib = 312500, h = 300, L = 500, W = 2 * kTopWeight;
  const double k = (Ib / L) / (Ic / h);
  const double K = 24 * kEc * Ic / (h * h * h) * (6 * k + 1) / (6 * k + 4);
  EXPECT_NEAR(K, 14618, 1);
  const double stiffness = K / W;
  const double firstYield = 8e5 / (h / 2 * 3 * k / (6 * k + 1)) / W;
  EXPECT_NEAR(firstYield, 0.5653, 1e-4);
  const double peak = (2 * 12 + 2 * 8) / (3.0 * 20);
  const double cantilever = 2 * 12 / (3.0 * 20);
  // Across the frame the columns stand as cantilevers: 2 x 3 E Ic / h^3.
  const double across = 2 * 3 * kEc * Ic / (h * h * h) / W;
  EXPECT_NEAR(across, 0.21375, 1e-5);

  const int directions[8] = {0, 0, 90, 90, 180, 180, 270, 270};
  for (int i = 0; i < 8; ++i) {
    const PushoverRecordImage& r = Record(i);
    SCOPED_TRACE(i);
    EXPECT_EQ(r.runNumber, i + 1);
    EXPECT_EQ(r.direction, directions[i]);
    EXPECT_EQ(r.distribution, i % 2 == 0 ? 0 : 2);
    EXPECT_NEAR(r.totalWeight, W, 1e-6);
    const bool inPlane = directions[i] % 180 == 0;
    EXPECT_NEAR(r.initialStiffness, inPlane ? stiffness : across, 0.02 * r.initialStiffness);
    EXPECT_NEAR(r.firstYieldFactor, inPlane ? firstYield : cantilever, (inPlane ? 0.02 : 0.01) * r.firstYieldFactor);
    EXPECT_NEAR(r.peakFactor, inPlane ? peak : cantilever, 0.01 * r.peakFactor);
    EXPECT_GT(r.pointCount, 10);
    // A run ended by the collapse test ends at 1 / 1.16 of its peak.
    if (r.endState == EndCollapseTest)
      EXPECT_NEAR(r.points[r.pointCount - 1][PointLoadFactor], 0.8620689655172414 * r.peakFactor, 1e-5);
    EXPECT_NE(r.endState, EndLoadFactorLimit);
    for (int p = 0; p < r.pointCount; ++p)
      for (int v = 0; v < kPushoverPointValues; ++v) EXPECT_TRUE(std::isfinite(r.points[p][v]));
  }
  // Both distributions give the same factors on one storey.
  for (int i = 0; i < 8; i += 2) {
    EXPECT_NEAR(Record(i).firstYieldFactor, Record(i + 1).firstYieldFactor, 1e-9);
    EXPECT_NEAR(Record(i).peakFactor, Record(i + 1).peakFactor, 1e-6);
  }
  EXPECT_GT(outcome.solves, 0);
}

}  // namespace
