#include "analysis/frame/telaio3d.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "analysis/frame/member_fields.h"
#include "analysis/model/modello.h"
#include "model/building.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/frame.h"
#include "model/records/level.h"
#include "model/records/results.h"
#include "model/records/section_type.h"
#include "model/records/slab_zone.h"
#include "model/records/span.h"
#include "tests/support/row_frame.h"
#include "tests/support/square_plan.h"

namespace {

enum { A = RowA, B, C, D, E, F, G, kLines };

class FrameModel : public ::testing::Test {
 protected:
  void SetUp() override {
    MakeRowFrameBuilding();
    Modello = new cModello();
    Telaio3d = new cTelaio3d();
  }
  // The model again after the building was changed.
  void Rebuild() {
    delete Telaio3d;
    delete Modello;
    Modello = new cModello();
    Telaio3d = new cTelaio3d();
  }
  void TearDown() override {
    delete Telaio3d;
    Telaio3d = nullptr;
    delete Modello;
    Modello = nullptr;
  }
  const AnalysisNode& Node(int level, int line) const { return Telaio3d->nodes[level * kLines + line]; }
  bool Free(const AnalysisNode& n) const {
    return std::all_of(n.eq, n.eq + 6, [&](int32_t e) { return e < Telaio3d->equationCount; });
  }
  bool Fixed(const AnalysisNode& n) const {
    return std::all_of(n.eq, n.eq + 6, [&](int32_t e) { return e >= Telaio3d->equationCount; });
  }
};

TEST_F(FrameModel, DefinesNodesElementsAndEquations) {
  cTelaio3d& t = *Telaio3d;
  ASSERT_TRUE(t.DefineElements());
  EXPECT_EQ(t.stage, StageAssembleStiffness);
  EXPECT_EQ(t.nodeCount, 4 * kLines);
  EXPECT_EQ(t.topLevel, 3);
  EXPECT_EQ(t.columnCount, 11);
  EXPECT_EQ(t.beamCount, 7);  // no slab zones: exactly the numbered beam elements
  EXPECT_EQ(t.slabEdgeBeamCount, 0);
  EXPECT_EQ(t.elementCount, 18);
  EXPECT_EQ(t.vectorLength, 4 * kLines * 6 + 2 * 18);

  // Every DOF owns one slot of the vector.
  std::set<int32_t> slots;
  for (int i = 0; i < t.nodeCount; ++i) slots.insert(t.nodes[i].eq, t.nodes[i].eq + 6);
  EXPECT_EQ(slots.size(), static_cast<size_t>(t.nodeCount * 6));
  EXPECT_EQ(*slots.rbegin(), t.nodeCount * 6 - 1);

  // A line founded at the top level has fixed nodes only and no element.
  for (int l = 0; l < 4; ++l) EXPECT_TRUE(Fixed(Node(l, E))) << l;
  // A line founded at level 2: fixed up to level 2, its column stands on it.
  for (int l = 0; l <= 2; ++l) EXPECT_TRUE(Fixed(Node(l, F))) << l;
  EXPECT_TRUE(Free(Node(3, F)));
  const ColumnElement& colF = t.columns[ColumnElementIndex(LevelColumnTable.At(3, F))];
  EXPECT_EQ(colF.level, 3);
  EXPECT_EQ(colF.node1, 2 * kLines + F);
  EXPECT_EQ(colF.node2, 3 * kLines + F);
  // A line nothing reaches gets no equations though its codes were free.
  for (int l = 1; l < 4; ++l) EXPECT_TRUE(Fixed(Node(l, G))) << l;

  // The run over three spans: one element, its inner nodes suppressed.
  const BeamElement& run = t.beams[SpanElementIndex(LevelSpanTable.At(3, 0))];
  EXPECT_EQ(run.node1, 3 * kLines + A);
  EXPECT_EQ(run.node2, 3 * kLines + D);
  EXPECT_TRUE(Fixed(Node(3, B)));
  EXPECT_TRUE(Fixed(Node(3, C)));
  EXPECT_TRUE(Free(Node(2, B)));

  // Elements carry their nodes' equations and their two bubbles.
  for (int b = 0; b < t.beamCount; ++b)
    for (int q = 0; q < 6; ++q) {
      EXPECT_EQ(t.beams[b].eq[q], t.nodes[t.beams[b].node1].eq[q]);
      EXPECT_EQ(t.beams[b].eq[6 + q], t.nodes[t.beams[b].node2].eq[q]);
    }
  EXPECT_EQ(t.beams[0].eqBubble[0], t.nodeCount * 6);
  EXPECT_EQ(t.beams[0].eqBubble[1], t.nodeCount * 6 + 1);
  EXPECT_EQ(t.columns[0].eqBubble[0], t.nodeCount * 6 + 2 * t.beamCount);
}

TEST_F(FrameModel, AssemblesASolvableStiffness) {
  cTelaio3d& t = *Telaio3d;
  ASSERT_TRUE(t.DefineElements());
  t.AssembleStiffness();
  EXPECT_EQ(t.stage, StageStiffnessAssembled);
  for (int b = 0; b < t.beamCount; ++b) {
    EXPECT_GT(t.beams[b].kSupport, 0.0) << b;
    EXPECT_GT(t.beams[b].kTorsSupport, 0.0) << b;
  }
  EXPECT_EQ(FactorizeSkyline(t.skyline, t.equationCount), 0);
  // A horizontal force at the top of A moves it along X, and does work.
  std::vector<double> load(static_cast<size_t>(t.equationCount), 0.0);
  load[Node(3, A).eq[0]] = 1000.0;
  const double work = SolveSkyline(t.skyline, t.equationCount, load.data());
  EXPECT_GT(work, 0.0);
  EXPECT_GT(load[Node(3, A).eq[0]], 0.0);
  EXPECT_GT(load[Node(3, D).eq[0]], 0.0);
}

TEST_F(FrameModel, SpanSlipPairsABeamWithTheBeamBelow) {
  LevelSpanTable.At(2, 1).vs = 1;
  cTelaio3d& t = *Telaio3d;
  ASSERT_TRUE(t.DefineElements());
  ASSERT_EQ(t.spanSlipCount, 1);
  const SpanSlipRecord& s = t.spanSlips[0];
  EXPECT_EQ(s.level, 2);
  EXPECT_EQ(s.span, 1);
  EXPECT_EQ(s.ends[0], Node(2, B).eq);
  EXPECT_EQ(s.ends[1], Node(2, C).eq);
  EXPECT_EQ(s.endsBelow[0], Node(1, B).eq);
  EXPECT_EQ(s.endsBelow[1], Node(1, C).eq);
  EXPECT_DOUBLE_EQ(s.doubleHeight, 600.0);
}

TEST_F(FrameModel, RigidEndsOfColumnsAndBeams) {
  // The beams (30 x 30) bend the columns (circles of 300) in their first
  // plane: the head of a column below a beam is rigid over the beam's depth
  // less a quarter of the column's size.
  const int a1 = ColumnElementIndex(LevelColumnTable.At(1, A));
  EXPECT_EQ(ColumnRigidEnds[0][a1].second, 300 - 75);
  EXPECT_EQ(ColumnRigidEnds[0][a1].first, 0);
  EXPECT_EQ(ColumnRigidEnds[0][a1].clear, 3000 - 225);
  EXPECT_EQ(ColumnRigidEnds[1][a1].clear, 3000);
  // A beam between lines 5 m apart: half the column's extent less a quarter
  // of the beam's depth at each end.
  const int b1 = SpanElementIndex(LevelSpanTable.At(1, 0));
  EXPECT_EQ(BeamRigidEnds[b1].clear, 5000);
  EXPECT_EQ(BeamRigidEnds[b1].first, 150 - 75);
  EXPECT_EQ(BeamRigidEnds[b1].second, 150 - 75);
  ASSERT_TRUE(Telaio3d->DefineElements());
  const BeamElement& beam = Telaio3d->beams[b1];
  EXPECT_DOUBLE_EQ(beam.Lf, 500.0);
  EXPECT_DOUBLE_EQ(beam.L, 500.0 - 15.0);
  EXPECT_DOUBLE_EQ(beam.off1[0], 7.5);
  EXPECT_DOUBLE_EQ(beam.off1[2], -15.0);  // the axis at mid-depth below the node
  const ColumnElement& col = Telaio3d->columns[a1];
  EXPECT_DOUBLE_EQ(col.L1, 277.5);
  EXPECT_DOUBLE_EQ(col.L2, 300.0);
  EXPECT_DOUBLE_EQ(col.rTop1, 22.5);
}

TEST_F(FrameModel, CloseColumnLinesMakeARigidBeam) {
  ColumnLineTable[B].xf = 250;
  for (int l = 0; l < 4; ++l) LevelColumnTable.At(l, B).xc = 250;
  Rebuild();
  const int b1 = SpanElementIndex(LevelSpanTable.At(1, 0));
  EXPECT_EQ(BeamRigidEnds[b1].clear, -250);
  EXPECT_EQ(BeamRigidEnds[b1].first, 150);
  EXPECT_EQ(BeamRigidEnds[b1].second, 150);
  ASSERT_TRUE(Telaio3d->DefineElements());
  EXPECT_DOUBLE_EQ(Telaio3d->beams[b1].L, 1.0);
}

TEST_F(FrameModel, LowStoreyGivesTheSmallestClearLength) {
  LevelTable[1].hp = 200;
  Rebuild();
  const int a1 = ColumnElementIndex(LevelColumnTable.At(1, A));
  EXPECT_EQ(ColumnRigidEnds[0][a1].clear, 10);
  EXPECT_EQ(ColumnRigidEnds[1][a1].clear, 10);
}

}  // namespace

namespace {

// The square plan with a beam on three of its four sides at level 1: one
// edge of its slab field is carried by nothing.
TEST(SlabEdges, AnEdgeWithoutABeamCountsOnce) {
  CreateBuilding();
  MakeSquarePlan();
  for (int s = 0; s < Dimensions.nb; ++s) ComputeSpanGeometry(s + 1);
  for (int l = 1; l < Dimensions.nl; ++l) LevelTable[l].quota = LevelTable[l - 1].quota + LevelTable[l].hp;
  ASSERT_TRUE(LinkSlabZoneEdges(SlabZoneTable[0]));
  int without = 0;
  for (int l = 1; l < Dimensions.nl; ++l) without += CountSlabEdgeBeams(l, 0);
  EXPECT_EQ(without, 0);
  LevelSpanTable.At(1, 2).sezione = 0;
  EXPECT_EQ(CountSlabEdgeBeams(1, 0), 1);
}

}  // namespace
