// The bill of quantities on small buildings made and analysed here: every
// figure worked out by hand from the inputs written in the test.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "analysis/frame/elastic_analysis.h"
#include "design/base/bar_functions.h"
#include "design/beams/beam_line.h"
#include "design/columns/column_stack.h"
#include "design/footings/footing.h"
#include "design/quantities/quantities.h"
#include "design/rafts/raft_design.h"
#include "design/rafts/raft_geometry.h"
#include "analysis/check/check_data.h"
#include "model/messages.h"
#include "model/records/concrete.h"
#include "model/records/bar_type.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/footing_type.h"
#include "model/records/frame.h"
#include "model/records/project.h"
#include "model/records/section_type.h"
#include "model/records/slab_type.h"
#include "model/records/slab_zone.h"
#include "model/records/span.h"
#include "model/reinforcement/reinf_rules.h"
#include "model/reinforcement/reinf_tables.h"
#include "tests/design/beams/bar_runs.h"
#include "tests/support/analysis_fixture.h"
#include "tests/support/grid_building.h"
#include "tests/support/quantities_building.h"
#include "tests/support/recording_ui.h"

namespace {

// Steel by the kilogram: metres x m2 x 7850 kg/m3, in quintals.
double QuintalsByHand(double metres, double mm2) { return metres * mm2 * 1e-6 * 7850.0 / 100.0; }

class Quantities : public AnalysisTest {
 protected:
  void SetUp() override {
    AnalysisTest::SetUp();
    ui.defaultAnswer = AnswerOk;
  }
  void TearDown() override {
    ProjectStateFlags.flag[FlagBeamsDesigned] = ProjectStateFlags.flag[FlagColumnsDesigned] = 0;
    AnalysisTest::TearDown();
  }

  // The building of tests/support/quantities_building.h, analysed.
  void Build(bool slabs) {
    ASSERT_TRUE(MakeQuantitiesBuilding(slabs));
    frame = FrameOverLines12();
    ASSERT_GE(frame, 0);
  }
  void ReinforceBeam(int diameter = 16, int legs = 2, int centreSpacing = 200) {
    ASSERT_TRUE(ReinforceBeamOverLines12(diameter, legs, centreSpacing));
  }
  // The laid-out top bars of that beam: total metres (bars x length).
  double LaidBeamBarMetres() {
    cGeoTrv* g = BeamLineGeometry;
    EXPECT_TRUE(g && g->BuildBeamLine(frame, 1) && g->LayoutBars());
    double metres = 0;
    for (int i = 0; g && i < g->barGroupCount; ++i) {
      const BeamBarGroup& b = g->barGroups[static_cast<size_t>(i)];
      if (b.run && b.multiplicity > 0) metres += b.barCount * b.multiplicity * std::trunc(b.length * 0.1) / 100.0;
    }
    return metres;
  }

  RecordingUserInterface ui;
  int frame = -1;
};

TEST(SectionQuantities, PerimetersOfTheShapes) {
  SectionTypeRecord t[3] = {};
  InitSectionType(t[0], "R", 300, 500, SectionRectangular);
  InitSectionType(t[1], "C", 400, 400, SectionCircular);
  InitSectionType(t[2], "T", 300, 600, SectionTInverted);  // flanges 300 wide, 150 high
  SectionQuantitiesRecord q[3];
  SectionQuantities(q, 3, t);
  // Rectangle 30 x 50 cm: 160, 130 (2h + b), 100 (2h).
  EXPECT_EQ(q[0].fullPerimeter, 160);
  EXPECT_EQ(q[0].beamFormworkPerimeter, 130);
  EXPECT_EQ(q[0].sidePerimeter, 100);
  EXPECT_DOUBLE_EQ(q[0].area, 1500.0);
  // Circle b = h = 40 cm: rho = sqrt(3200 x 0.125) = 20, 2 pi 20 = 125.66 -> 126 for all three.
  EXPECT_EQ(q[1].fullPerimeter, 126);
  EXPECT_EQ(q[1].beamFormworkPerimeter, 126);
  EXPECT_EQ(q[1].sidePerimeter, 126);
  // Inverted T, web 30 x 60, flanges 30 x 15 both sides: 2 (30 + 60) + 2 30 + 2 30 = 300;
  // 2 60 + 30 + 30 + 30 = 210; 120.
  EXPECT_EQ(q[2].fullPerimeter, 300);
  EXPECT_EQ(q[2].beamFormworkPerimeter, 210);
  EXPECT_EQ(q[2].sidePerimeter, 120);
}

TEST(SectionQuantities, StirrupPiecesOfTheBeam) {
  // 300 x 500, cover 40 less half the 8 mm diameter, hook 6: 2 (300 + 500 - 4 36 + 8 x 11) = 1488;
  // the tie of a third leg: 500 - 72 + 2 x 8 x 11 = 604.
  EXPECT_EQ(StirrupLength(300, 500, 36, 0, 8, 6), 1488);
  EXPECT_EQ(TieLength(500, 36, 6, 8), 604);
}

TEST(SectionQuantities, WeightPerCentimetreTakesTheEvenDiameterBelow) {
  // phi 16: 201 mm2; 4 bars 600 cm = 2400 cm -> 0.3787 qt. phi 13 is weighed as phi 12 (113 mm2):
  // 10000 cm -> 0.887 qt, not 1.044 (133 mm2).
  EXPECT_NEAR(2400 * cConsuntivo::WeightPerCm(16 / 2), 0.3787, 5e-5);
  EXPECT_NEAR(10000 * cConsuntivo::WeightPerCm(13 / 2), 0.887, 5e-4);
  EXPECT_NEAR(2400 * cConsuntivo::WeightPerCm(8), QuintalsByHand(24.0, 201), 1e-12);
}

TEST_F(Quantities, NothingDesignedGivesFalse) {
  Build(false);
  cConsuntivo q;
  EXPECT_FALSE(q.ComputeQuantities());
  EXPECT_EQ(q.diameterCount, 0);
}

TEST_F(Quantities, ConcreteAndFormworkOfBeamsColumnsAndFootingsByHand) {
  Build(false);
  ReinforceBeam();
  cConsuntivo q;
  ASSERT_TRUE(q.ComputeQuantities());
  ASSERT_EQ(q.levels.size(), 2u);
  const LevelQuantities& top = q.levels[1];
  const LevelQuantities& ground = q.levels[0];
  // Four beams 0.3 x 0.5 x 5.00 m per level: 4 x 0.75 m3. Formwork 2h + b = 1.3 m x 5 m = 6.5 m2 each
  // at level 1; the ground beams of the foundation level 2h = 1.0 m x 5 m = 5.0 m2 each.
  EXPECT_NEAR(top.beamConcrete, 4 * 0.75, 1e-9);
  EXPECT_NEAR(top.beamFormwork, 4 * 6.5, 1e-9);
  EXPECT_NEAR(ground.beamConcrete, 4 * 0.75, 1e-9);
  EXPECT_NEAR(ground.beamFormwork, 4 * 5.0, 1e-9);
  // Columns 0.3 x 0.3 standing on the 0.5 m ground beams, 2.50 m to the top of the level-1 beams, at
  // the level above their base: 0.225 m3 and 4 x 0.3 x 2.5 = 3.0 m2 each.
  EXPECT_NEAR(top.columnConcrete, 4 * 0.225, 1e-9);
  EXPECT_NEAR(top.columnFormwork, 4 * 3.0, 1e-9);
  // Footings 1.5 x 1.5 x 0.5 m at the foundation level 0: 1.125 m3 and 2 (1.5 + 1.5) 0.5 = 3.0 m2.
  EXPECT_NEAR(ground.columnConcrete, 4 * 1.125, 1e-9);
  EXPECT_NEAR(ground.columnFormwork, 4 * 3.0, 1e-9);
  // Totals are the sums of the levels.
  EXPECT_NEAR(q.concrete, top.beamConcrete + top.columnConcrete + ground.beamConcrete + ground.columnConcrete, 1e-9);
  EXPECT_NEAR(q.formwork, top.beamFormwork + top.columnFormwork + ground.beamFormwork + ground.columnFormwork, 1e-9);
  EXPECT_EQ(q.slabArea, 0.0);
}

struct FlangeCase {
  const char* name;
  int h1, h2;
  double perRow;  // cm: the closed stirrup of the web and those round the flanges
};

class FlangeStirrups : public Quantities, public testing::WithParamInterface<FlangeCase> {};

// The web 300 x 500 with flanges 200 wide on both sides, cover 40 less 4, hook 6.
TEST_P(FlangeStirrups, AddOneOrTwoStirrupsARow) {
  const FlangeCase& c = GetParam();
  Build(false);
  SectionTypeRecord& t = BeamSectionTable[0];
  t.forma = SectionTUpright;
  t.b1 = t.b2 = 200;
  t.h1 = c.h1;
  t.h2 = c.h2;
  ReinforceBeam();
  cConsuntivo q;
  ASSERT_TRUE(q.ComputeQuantities());
  EXPECT_NEAR(q.levels[1].Length(QuantityBeamStirrups, 4), 36 * c.perRow, 1e-6);
}

// Equal flanges: one stirrup 300 + 200 + 200 wide and 100 high, 2 (700 + 100 - 144 + 88) = 1488 mm.
// Unequal: 500 x 100 and 500 x 150, 2 (500 + 100 - 144 + 88) = 1088 and 2 (500 + 150 - 144 + 88) = 1188 mm.
INSTANTIATE_TEST_SUITE_P(
    Quantities, FlangeStirrups,
    testing::Values(FlangeCase{"EqualFlanges", 100, 100, 148.8 + 148.8},
                    FlangeCase{"UnequalFlanges", 150, 100, 148.8 + 108.8 + 118.8}),
    [](const testing::TestParamInfo<FlangeCase>& i) { return std::string(i.param.name); });

TEST_F(Quantities, ColumnsOfASecondStoreyAreThreeMetres) {
  ASSERT_TRUE(MakeQuantitiesBuilding(false, 2));
  ASSERT_TRUE(ReinforceBeamOverLines12());
  cConsuntivo q;
  ASSERT_TRUE(q.ComputeQuantities());
  ASSERT_EQ(q.levels.size(), 3u);
  // 0.3 x 0.3 x 3.00 m from level 1 to 2: 0.27 m3 and 3.6 m2 each, at level 2; the first storey's
  // 2.50 m at level 1; the footings at level 0.
  EXPECT_NEAR(q.levels[2].columnConcrete, 4 * 0.27, 1e-9);
  EXPECT_NEAR(q.levels[2].columnFormwork, 4 * 3.6, 1e-9);
  EXPECT_NEAR(q.levels[1].columnConcrete, 4 * 0.225, 1e-9);
  EXPECT_NEAR(q.levels[0].columnConcrete, 4 * 1.125, 1e-9);
  EXPECT_NEAR(q.concrete, q.levels[0].beamConcrete + q.levels[0].columnConcrete + q.levels[1].beamConcrete +
                              q.levels[1].columnConcrete + q.levels[2].beamConcrete + q.levels[2].columnConcrete,
              1e-9);
}

TEST_F(Quantities, BeamStirrupsAndBarsByHand) {
  Build(false);
  ReinforceBeam();
  cConsuntivo q;
  ASSERT_TRUE(q.ComputeQuantities());
  ASSERT_EQ(BeamLineGeometry->barCover, 40);
  const LevelQuantities& top = q.levels[1];
  // Ends: 1125 div 100 + 1 = 12 each; centre 2750 div 200 - 1 = 12: 36 stirrups of 148.8 cm = 5356.8 cm
  // of phi 8 (50 mm2): 0.2103 qt.
  EXPECT_NEAR(top.Length(QuantityBeamStirrups, 4), 5356.8, 1e-6);
  EXPECT_NEAR(top.beamStirrups, 0.2103, 5e-5);
  EXPECT_NEAR(top.beamStirrups, QuintalsByHand(53.568, 50), 1e-9);
  // The top bars as laid out, weighed by the kilogram: metres x 201 mm2 x 7850 kg/m3.
  const double metres = LaidBeamBarMetres();
  EXPECT_GT(metres, 4 * 5.0);
  EXPECT_NEAR(top.Length(QuantityBeamBars, 8), metres * 100, 1e-6);
  EXPECT_NEAR(top.beamBars, QuintalsByHand(metres, 201), 1e-9);
  EXPECT_NEAR(q.totalSteel, top.beamBars + top.beamStirrups, 1e-12);
  ASSERT_EQ(q.diameterCount, 2);
  EXPECT_EQ(q.diameters[0], 4);
  EXPECT_EQ(q.diameters[1], 8);
}

// Column line 1: two corner bars of 16 on each of two faces over the storey,
// stirrups of two legs of 8 at 10 cm in the end zones (60 cm beyond the
// joints) and at 20 cm in the centre; its footing six bars of 14.
TEST_F(Quantities, ColumnStirrupsBarsAndFootingBarsByHand) {
  Build(false);
  for (int l = 0; l < ColumnSpecTable.bars.Capacity(); ++l) ColumnSpecTable.bars[l].cf = 40;
  BarTypeTable[ColumnSpecTable.bars[1].ts].gs = 6;
  ColumnReinfRecord& c = ColumnReinfTable[0];
  ASSERT_TRUE(GrowColumnRuns(c, 2));
  ASSERT_TRUE(ReserveColumnStirrups(c, 2));
  ColumnRuns(c)[0] = ColumnBarRun{2, 16, 0, 1, 2, 1, 0};
  ColumnRuns(c)[1] = ColumnBarRun{2, 16, 1, 1, 2, 1, 0};
  ColumnStirrups(c)[0] = ColumnStirrupRecord{2, 2, 8, 10, 60, 0};
  ColumnStirrups(c)[1] = ColumnStirrupRecord{2, 2, 8, 20, 80, 0};
  FootingReinfRecord& f = FootingReinfTable[0];
  ASSERT_TRUE(GrowFootingBars(f, 1));
  FootingBars(f)[0] = FootingBarRecord{6, 14, 0, 0};
  ProjectStateFlags.flag[FlagColumnsDesigned] = ProjectStateFlags.flag[FlagFootingsDesigned] = 1;
  cConsuntivo q;
  ASSERT_TRUE(q.ComputeQuantities());
  ASSERT_TRUE(GeoPil->BuildColumnStack(0));
  ASSERT_EQ(GeoPil->zones[0].cover, 40);
  // The storey runs from the foundation node (0) to 3000; the ground beam rises 500 above its foot and the
  // level-1 beam hangs 500 below its head: foot zone 50 + 60 = 110 cm, head zone 50 + 60 = 110 cm,
  // 220 div 10 + 1 = 23 end rows; centre 300 - 220 = 80 cm, 80 div 20 = 4 rows. Each row one closed stirrup
  // 2 (300 + 300 - 4 x 36 + 8 x 11) = 1088 mm: 27 x 108.8 cm of phi 8.
  EXPECT_NEAR(q.levels[1].Length(QuantityColumnStirrups, 4), 27 * 108.8, 1e-6);
  EXPECT_NEAR(q.levels[1].columnStirrups, QuintalsByHand(27 * 1.088, 50), 1e-9);
  // The bars as laid out in the stack, at level 1; the footing's at level 0.
  GeoPil->LayoutBars();
  GeoPil->UpdateBarGroups();
  double metres = 0;
  for (int i = 0; i < GeoPil->barGroupCount; ++i)
    metres += std::trunc(GeoPil->barGroups[static_cast<size_t>(i)].length * 0.1) / 100.0;
  EXPECT_GT(metres, 4 * 2.5);
  EXPECT_NEAR(q.levels[1].columnBars, QuintalsByHand(metres, 201), 1e-9);
  ASSERT_TRUE(GeoPln->BuildFooting(0) && GeoPln->LayoutBars());
  const double footing = 6 * std::trunc(GeoPln->barShapes[0].length * 0.1) / 100.0;
  EXPECT_GT(footing, 6 * 1.0);
  EXPECT_NEAR(q.levels[0].Length(QuantityColumnBars, 7), footing * 100, 1e-6);
  EXPECT_NEAR(q.levels[0].columnBars, QuintalsByHand(footing, 154), 1e-9);
  EXPECT_EQ(q.levels[1].Length(QuantityColumnBars, 7), 0.0);
  ProjectStateFlags.flag[FlagColumnsDesigned] = ProjectStateFlags.flag[FlagFootingsDesigned] = 0;
}

TEST_F(Quantities, ThreeLegsAddATie) {
  Build(false);
  ReinforceBeam(16, 3);
  cConsuntivo q;
  ASSERT_TRUE(q.ComputeQuantities());
  // One closed stirrup (300 / 2) x 2 = 300 wide, 148.8 cm, and one tie of 60.4 cm per row; 36 rows.
  EXPECT_NEAR(q.levels[1].Length(QuantityBeamStirrups, 4), 36 * (148.8 + 60.4), 1e-6);
}

struct QuantityStirrupCase {
  const char* name;
  int legs, centreSpacing;
  double cm;  // what is counted
};

class UncountedStirrups : public Quantities, public testing::WithParamInterface<QuantityStirrupCase> {};

TEST_P(UncountedStirrups, AreLeftOutWithANote) {
  const QuantityStirrupCase& c = GetParam();
  Build(false);
  ReinforceBeam(16, c.legs, c.centreSpacing);
  cConsuntivo q;
  ASSERT_TRUE(q.ComputeQuantities());
  EXPECT_NEAR(q.levels[1].Length(QuantityBeamStirrups, 4), c.cm, 1e-6);
  EXPECT_FALSE(q.notes.empty());
}

// One leg: no zone counted; spacing 0 in the centre: only the two ends (24 x 148.8 cm).
INSTANTIATE_TEST_SUITE_P(Quantities, UncountedStirrups,
                         testing::Values(QuantityStirrupCase{"OneLeg", 1, 200, 0.0}, QuantityStirrupCase{"NoCentreSpacing", 2, 0, 24 * 148.8}),
                         [](const testing::TestParamInfo<QuantityStirrupCase>& i) { return std::string(i.param.name); });

struct QuantityBarCase {
  const char* name;
  int diameter, index, area;  // the bar, its table index and the area it is weighed with (mm2)
};

class BarWeights : public Quantities, public testing::WithParamInterface<QuantityBarCase> {};

TEST_P(BarWeights, AreTheLaidLengthTimesTheAreaOfTheEvenDiameter) {
  const QuantityBarCase& c = GetParam();
  Build(false);
  ReinforceBeam(c.diameter);
  cConsuntivo q;
  ASSERT_TRUE(q.ComputeQuantities());
  const double metres = LaidBeamBarMetres();
  EXPECT_NEAR(q.levels[1].Length(QuantityBeamBars, c.index), metres * 100, 1e-6);
  EXPECT_NEAR(q.levels[1].beamBars, QuintalsByHand(metres, c.area), 1e-9);
  EXPECT_EQ(q.diameters.back(), c.index);
}

// phi 13 is weighed as phi 12 (113 mm2, not 133); the tables reach as far as the largest bar, so a bar of
// 40 mm (index 20) keeps its length and its weight.
INSTANTIATE_TEST_SUITE_P(Quantities, BarWeights,
                         testing::Values(QuantityBarCase{"Phi13AsPhi12", 13, 6, 113}, QuantityBarCase{"Phi40", 40, 20, 1257}),
                         [](const testing::TestParamInfo<QuantityBarCase>& i) { return std::string(i.param.name); });

TEST_F(Quantities, ALineWhoseLayoutFailsStillGivesItsConcrete) {
  Build(false);
  ReinforceBeam();
  // A second line with stirrups but no bar run: it lays out nothing.
  const int other = frame == 0 ? 1 : 0;
  BeamReinfRecord& r = BeamReinfTable.At(1, other);
  ASSERT_TRUE(ReserveBeamStirrupZones(r, 3));
  BeamStirrups(r)[0] = BeamStirrupZone{2, 10, 100, 1125, 0};
  cConsuntivo q;
  ASSERT_TRUE(q.ComputeQuantities());
  EXPECT_NEAR(q.levels[1].beamConcrete, 4 * 0.75, 1e-9);
  EXPECT_EQ(q.levels[1].Length(QuantityBeamStirrups, 5), 0.0);
}

TEST_F(Quantities, ComputingTwiceGivesTheSameTotals) {
  Build(false);
  ReinforceBeam();
  cConsuntivo q;
  ASSERT_TRUE(q.ComputeQuantities());
  const double concrete = q.concrete, steel = q.totalSteel, formwork = q.formwork;
  const int count = q.diameterCount;
  ASSERT_TRUE(q.ComputeQuantities());
  EXPECT_DOUBLE_EQ(q.concrete, concrete);
  EXPECT_DOUBLE_EQ(q.totalSteel, steel);
  EXPECT_DOUBLE_EQ(q.formwork, formwork);
  EXPECT_EQ(q.diameterCount, count);
}

TEST_F(Quantities, SlabsTakeTheWebInsideTheirDepthOncePerBeam) {
  Build(true);
  ReinforceBeam();
  const SlabFieldRecord& field = LevelSlabFieldTable.At(1, 0);
  ASSERT_GT(field.impalcato, 0);
  const SlabTypeRecord& slab = SlabTypeTable[field.impalcato - 1];
  const double t = (slab.hp + slab.hm) * 0.001;  // m
  ASSERT_GT(t, 0.0);
  cGeoTrv* g = BeamLineGeometry;
  ASSERT_TRUE(g->BuildBeamLine(frame, 1));
  const double clear = g->spans[0].clearLength * 0.001;
  cConsuntivo q;
  ASSERT_TRUE(q.ComputeQuantities());
  // Four beams, each under the one field: 0.75 - 0.3 x t x clear length.
  EXPECT_NEAR(q.levels[1].beamConcrete, 4 * (0.75 - 0.3 * t * clear), 1e-9);
  // The slab area: the zone's 5 x 5 m.
  EXPECT_NEAR(q.levels[1].slabArea, 25.0, 1e-9);
}

}  // namespace

namespace {

// Bays of 10.4 m on rafts 500 mm thick over foundation beams 400 x 800
// (fields of 10 x 10 m between their faces), analysed and with the rafts
// designed.
class RaftQuantities : public AnalysisTest {
 protected:
  void SetUp() override {
    AnalysisTest::SetUp();
    ui.defaultAnswer = AnswerOk;
  }
  void Make(int bays) {
    MakeGridBuilding(bays, 1, 1, 10400, true);
    ProjectParameters.seismicZone = 0;
    for (int i = 0; i < ConcreteClassTable.Capacity(); ++i) ConcreteClassTable[i].Ec = 285000;
    for (int i = 0; i < ColumnSectionTable.Capacity(); ++i) InitSectionType(ColumnSectionTable[i], "P", 300, 500, 0);
    for (int i = 0; i < BeamSectionTable.Capacity(); ++i) InitSectionType(BeamSectionTable[i], "T", 300, 500, 0);
    PutRaftsUnderTheBays(500);
    ASSERT_TRUE(CheckData());
    ProjectStateFlags.flag[FlagModel] = 1;
    ASSERT_TRUE(RunElasticAnalysisAction());
    ProjectPhase = PhaseRafts;
    DesignAllRafts();
    ProjectStateFlags.flag[FlagRaftsDesigned] = 1;
  }
  void TearDown() override {
    ProjectStateFlags.flag[FlagRaftsDesigned] = 0;
    AnalysisTest::TearDown();
  }
  RecordingUserInterface ui;
};

TEST_F(RaftQuantities, ConcreteMeshesAndStitchingBarsByHand) {
  Make(1);
  cConsuntivo q;
  ASSERT_TRUE(q.ComputeQuantities());
  // 10 x 10 m x 0.5 m.
  EXPECT_NEAR(q.levels[0].raftConcrete, 50.0, 1e-9);
  EXPECT_EQ(q.levels[1].raftConcrete, 0.0);
  // The meshes as laid out, by the kilogram; the bill takes each direction's mean length in whole cm, so
  // it may fall short by up to 1 cm a bar.
  cGeoPlt& raft = CurrentRaftGeometry();
  ASSERT_TRUE(raft.BuildRaft(0) && raft.LayoutBars());
  const RaftBarRecord* rec = RaftBars(RaftReinfTable[0]);
  double meshes = 0, slack = 0, stitching = 0;
  for (int s = 0; s < 2; ++s)
    for (int face = 0; face < 2; ++face) {
      const RaftStrip& st = raft.strips[static_cast<size_t>(s)];
      const int count = face == 0 ? st.topBarCount : st.bottomBarCount;
      const int first = face == 0 ? st.topFirstBar : st.bottomFirstBar;
      for (int b = 0; b < count; ++b)
        meshes += QuintalsByHand(raft.bars[static_cast<size_t>(first + b)].length * 0.001, BarArea(rec[face].diameter));
      slack += QuintalsByHand(count * 0.01, BarArea(rec[face].diameter));
    }
  ASSERT_GT(meshes, 0.0);
  EXPECT_LE(q.levels[0].raftMeshes, meshes + 1e-9);
  EXPECT_GE(q.levels[0].raftMeshes, meshes - slack);
  // The stitching bars: each edge's bars of this raft at their cut length.
  for (int k = 0; k < raft.VertexCount(); ++k) {
    const RaftStrip& st = raft.strips[static_cast<size_t>(2 + k)];
    const RaftBarRecord& bar = rec[RaftStitchRecord(k, 1)];
    stitching += QuintalsByHand(st.bottomBarCount * std::trunc(bar.length * 0.1) * 0.01, BarArea(bar.diameter));
  }
  EXPECT_NEAR(q.levels[0].raftBars, stitching, 1e-9);
  EXPECT_NEAR(q.raftMeshes + q.raftBars, q.levels[0].raftMeshes + q.levels[0].raftBars, 1e-12);
}

// Two rafts with equal stitching bars across their shared beam: one group
// of bars crosses both, laid by each raft; the bill counts it once.
TEST_F(RaftQuantities, AGroupAcrossBothRaftsIsCountedOnce) {
  Make(2);
  cGeoPlt& raft = CurrentRaftGeometry();
  ASSERT_TRUE(raft.BuildRaft(0));
  const int n = raft.VertexCount();
  int shared = -1;
  for (int k = 0; k < n; ++k)
    if (raft.strips[static_cast<size_t>(2 + n + k)].Exists()) shared = k;
  ASSERT_GE(shared, 0);
  RaftBarRecord& own = RaftBars(RaftReinfTable[0])[RaftStitchRecord(shared, 1)];
  RaftBarRecord& other = RaftBars(RaftReinfTable[1])[RaftStitchRecord(raft.neighbourEdge[shared], 1)];
  own = RaftBarRecord{14, 200, 0, 5, 7};
  other = own;
  cConsuntivo q;
  ASSERT_TRUE(q.ComputeQuantities());
  // Raft 1 laid out again: its group across the shared beam, and its other edges.
  ASSERT_TRUE(raft.BuildRaft(0) && raft.LayoutBars());
  ASSERT_EQ(raft.beamRuns[static_cast<size_t>(shared)].type, 1);
  const RaftStrip& st = raft.strips[static_cast<size_t>(2 + shared)];
  const double group = QuintalsByHand(st.bottomBarCount * std::trunc(own.length * 0.1) * 0.01, BarArea(14));
  double edges[2] = {};
  for (int z = 0; z < 2; ++z) {
    ASSERT_TRUE(raft.BuildRaft(z) && raft.LayoutBars());
    for (int k = 0; k < raft.VertexCount(); ++k) {
      if (raft.beamRuns[static_cast<size_t>(k)].type == 1) continue;
      const RaftBarRecord& bar = RaftBars(RaftReinfTable[z])[RaftStitchRecord(k, 1)];
      edges[z] += QuintalsByHand(raft.strips[static_cast<size_t>(2 + k)].bottomBarCount * std::trunc(bar.length * 0.1) * 0.01,
                                 BarArea(bar.diameter));
    }
  }
  EXPECT_NEAR(q.levels[0].raftBars, edges[0] + edges[1] + group, 1e-9);
}

}  // namespace
