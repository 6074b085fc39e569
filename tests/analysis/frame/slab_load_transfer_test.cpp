#include "analysis/frame/slab_load_transfer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "analysis/frame/member_fields.h"
#include "model/messages.h"
#include "model/records/dimensions.h"
#include "model/records/load_condition.h"
#include "model/records/project.h"
#include "model/records/section_type.h"
#include "model/records/slab_type.h"
#include "model/records/slab_zone.h"
#include "model/records/span.h"
#include "tests/analysis/frame/slab_fixture.h"
#include "tests/support/recording_ui.h"

namespace {

// Hand figures of the one-bay building of MakeGridBuilding (5 m bays, beams
// 30 x 50 cm centred on the column lines): the slab field's outline runs
// along the beams' inner faces, 470 x 470 cm; span 1 and 2 run along x
// (y = 0 and y = 5 m), spans 3 and 4 along y (x = 0 and x = 5 m).
constexpr double kFieldArea = 470.0 * 470.0;  // cm2
// The web of an edge beam inside the field: 15 cm wide, 470 cm long at the
// face and 500 cm at the axis (the webs are trimmed to their joints).
constexpr double kWebInside = 15.0 * (470.0 + 500.0) / 2.0;  // cm2

class SlabTransfer : public SlabFrame {
 protected:
  // The one-bay building with joists along x (no transverse strips), a slab
  // weight of 300 kg/m2 and nothing else on it, strip fixity `fixity` %;
  // `edit` changes the building further before the model is made.
  template <class Edit>
  bool OneBay(int fixity, Edit edit) {
    ProjectParameters.slabFixity = static_cast<int16_t>(fixity);
    return Make(1, 1, 1, 5000, [&] {
      SlabTypeTable[0].rt = 0;
      SlabTypeTable[0].pt = 300;
      edit();
    });
  }
  bool OneBay(int fixity) {
    return OneBay(fixity, [] {});
  }
  // Total vertical load of slot s on the beam element of a span (kg).
  static double Total(int level, int span, int slot) {
    const BeamElement& b = BeamOf(level, span);
    return b.q[slot] * b.Lf;
  }
  // The loads of every beam of the frame in slot s, kg.
  static double FrameTotal(int slot) {
    double sum = 0.0;
    for (int b = 0; b < Telaio3d->beamCount; ++b) sum += Telaio3d->beams[b].q[slot] * Telaio3d->beams[b].Lf;
    return sum;
  }
  static std::string Message(int k) { return MessageList.items[ProjectPhase][k].text; }
};

// ---- a joist field on four beams ---------------------------------------------------------------

struct RibCase {
  const char* name;
  int32_t blockWidth, ribWidth;  // mm: the strips are spaced (blocks + rib) / 2
};

class JoistField : public SlabTransfer, public ::testing::WithParamInterface<RibCase> {};

// With fixity 0 the strips are simply supported: each of the two bearing
// beams takes q A / 2, whatever the number of strips; the beams parallel to
// the joists take nothing, and no strip end moment arises.
TEST_P(JoistField, WithFixity0EachBearingBeamTakesHalfTheLoad) {
  const RibCase& c = GetParam();
  ASSERT_TRUE(OneBay(0, [&] {
    SlabTypeTable[0].bp = c.blockWidth;
    SlabTypeTable[0].bt = c.ribWidth;
  }));
  const double q = 300 * 1e-4;  // kg/cm2, no other load on the field
  AnalyzeLevelSlabs(1, *Telaio3d);
  EXPECT_EQ(MessageList.count[ProjectPhase], 0);
  for (int span : {3, 4}) EXPECT_NEAR(Total(1, span, 0), q * kFieldArea / 2.0, 1e-6) << span;
  for (int span : {1, 2}) EXPECT_NEAR(Total(1, span, 0), 0.0, 1e-9) << span;
  for (int span = 1; span <= 4; ++span) {
    const BeamElement& b = BeamOf(1, span);
    for (int s = 0; s < kLoadSlots; ++s) {
      EXPECT_EQ(b.t[s], 0.0) << span << " " << s;
      EXPECT_EQ(b.pair[s], 0.0) << span << " " << s;
      if (s != 0) {
        EXPECT_EQ(b.q[s], 0.0) << span << " " << s;
      }
    }
  }
  // The seismic weight follows the load.
  EXPECT_NEAR(BeamOf(1, 3).weight * BeamOf(1, 3).Lf, q * kFieldArea / 2.0, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Spacings, JoistField,
                         ::testing::Values(RibCase{"Ribs50cm", 400, 100}, RibCase{"Ribs20cm", 150, 50},
                                           RibCase{"Ribs1m", 800, 200},
                                           // 4.75 m strips: one position on 4.7 m, raised to two
                                           RibCase{"FewerThanTwoPositions", 9000, 500}),
                         [](const auto& info) { return std::string(info.param.name); });

// Floor loads: the permanent and variable loads also act over the beams'
// webs inside the field; the self weight of the slab does not. The variable
// load of the field's condition goes to its slot, and its quasi-permanent
// share to the masses.
TEST_F(SlabTransfer, FloorLoadsReachTheirSlotsAndTheBeamWebs) {
  ASSERT_TRUE(OneBay(0, [] {
    SlabFieldRecord& f = LevelSlabFieldTable.At(1, 0);
    f.scp = 150;  // kg/m2
    f.scv = 200;
    f.idv = 3;
  }));
  const double sw = 0.03, perm = 0.015, var = 0.02;  // kg/cm2
  AnalyzeLevelSlabs(1, *Telaio3d);
  EXPECT_NEAR(Total(1, 3, 0), (sw + perm) * kFieldArea / 2.0 + perm * kWebInside, 1e-6);
  EXPECT_NEAR(Total(1, 1, 0), perm * kWebInside, 1e-6);
  EXPECT_NEAR(Total(1, 3, 2), var * (kFieldArea / 2.0 + kWebInside), 1e-6);
  EXPECT_NEAR(Total(1, 1, 2), var * kWebInside, 1e-6);
  EXPECT_NEAR(Total(1, 3, 1), 0.0, 1e-9);
  const double psi2 = LoadConditionTable[2].psi_2 * 0.01;
  const BeamElement& b = BeamOf(1, 3);
  EXPECT_NEAR(b.weight * b.Lf, (sw + perm + psi2 * var) * kFieldArea / 2.0 + (perm + psi2 * var) * kWebInside,
              1e-6);
}

// A field whose variable condition is the first one keeps its permanent
// load: the variable load adds to slot 0 instead of replacing it.
TEST_F(SlabTransfer, AVariableLoadOfTheFirstConditionAddsToThePermanentOne) {
  ASSERT_TRUE(OneBay(0, [] {
    SlabFieldRecord& f = LevelSlabFieldTable.At(1, 0);
    f.scp = 150;
    f.scv = 200;
  }));
  LevelSlabFieldTable.At(1, 0).idv = 1;
  AnalyzeLevelSlabs(1, *Telaio3d);
  EXPECT_NEAR(Total(1, 3, 0), (0.03 + 0.015 + 0.02) * kFieldArea / 2.0 + (0.015 + 0.02) * kWebInside, 1e-6);
  EXPECT_NEAR(Total(1, 3, 2), 0.0, 1e-9);
}

// A variable condition outside the load slots is refused with a message;
// the permanent load is still carried.
TEST_F(SlabTransfer, AVariableConditionOutsideTheSlotsIsReported) {
  ASSERT_TRUE(OneBay(0));
  LevelSlabFieldTable.At(1, 0).idv = 40;
  MessageList.ClearAll();
  AnalyzeLevelSlabs(1, *Telaio3d);
  ASSERT_EQ(MessageList.count[ProjectPhase], 1);
  EXPECT_EQ(Message(0), FormatResStringII(10238, 1, 1));
  EXPECT_GT(Total(1, 3, 0), 0.0);
}

// ---- two-way fields --------------------------------------------------------------------------

struct TwoWayCase {
  const char* name;
  int16_t kind;
  int16_t transversePct;
};

class TwoWayField : public SlabTransfer, public ::testing::WithParamInterface<TwoWayCase> {};

// Strips at full rigidity both ways on a square field: every edge beam
// takes a quarter of the load.
TEST_P(TwoWayField, ASquareFieldLoadsItsFourBeamsAlike) {
  const TwoWayCase& c = GetParam();
  ProjectParameters.slabFixity = 0;
  ASSERT_TRUE(Make(1, 1, 1, 5000, [&] {
    SlabTypeRecord& type = SlabTypeTable[0];
    type.tipo = c.kind;
    type.rt = c.transversePct;
    type.pt = 300;
  }));
  AnalyzeLevelSlabs(1, *Telaio3d);
  for (int span = 1; span <= 4; ++span) EXPECT_NEAR(Total(1, span, 0), 0.03 * kFieldArea / 4.0, 1e-6) << span;
}

INSTANTIATE_TEST_SUITE_P(Kinds, TwoWayField,
                         ::testing::Values(TwoWayCase{"RibbedBothWays", SlabRibbedTwoWay, 100},
                                           TwoWayCase{"Solid", SlabSolid, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- fixity, equilibrium, shared beams ------------------------------------------------------

// Fixed strip ends hand their moments to the bearing beams as distributed
// torques (opposite on the two sides); the vertical loads stay q A / 2.
TEST_F(SlabTransfer, FixedStripEndsTwistTheBearingBeams) {
  ASSERT_TRUE(OneBay(100));
  AnalyzeLevelSlabs(1, *Telaio3d);
  const double t3 = BeamOf(1, 3).t[0], t4 = BeamOf(1, 4).t[0];
  EXPECT_GT(std::fabs(t3), 1.0);
  EXPECT_NEAR(t3, -t4, 1e-6 * std::fabs(t3));
  EXPECT_NEAR(Total(1, 3, 0), 0.03 * kFieldArea / 2.0, 1e-6);
  EXPECT_NEAR(Total(1, 4, 0), 0.03 * kFieldArea / 2.0, 1e-6);
  EXPECT_EQ(BeamOf(1, 1).t[0], 0.0);
}

// Whatever the fixity and however the fields share their beams, the beams
// of a level carry the whole weight of its slabs; a beam between two fields
// carries both halves.
TEST_F(SlabTransfer, TheBeamsCarryTheWholeSlabWeight) {
  for (int fixity : {0, 33, 100}) {
    ProjectParameters.slabFixity = static_cast<int16_t>(fixity);
    ASSERT_TRUE(Make(3, 2, 2, 5000, [] {
      SlabTypeTable[0].rt = 25;
      SlabTypeTable[0].pt = 300;
    }));
    for (int level : {2, 1}) AnalyzeLevelSlabs(level, *Telaio3d);
    EXPECT_NEAR(FrameTotal(0), 2 * 6 * 0.03 * kFieldArea, 1e-6 * 2 * 6 * 0.03 * kFieldArea) << fixity;
  }
  // One-way joists along x, fixity 0: the beams along y take half a field
  // per side.
  ProjectParameters.slabFixity = 0;
  ASSERT_TRUE(Make(2, 1, 1, 5000, [] {
    SlabTypeTable[0].rt = 0;
    SlabTypeTable[0].pt = 300;
  }));
  AnalyzeLevelSlabs(1, *Telaio3d);
  // Spans along y: x = 0 (span 5), x = 5 m (span 6), x = 10 m (span 7).
  EXPECT_NEAR(Total(1, 5, 0), 0.03 * kFieldArea / 2.0, 1e-6);
  EXPECT_NEAR(Total(1, 6, 0), 0.03 * kFieldArea, 1e-6);
  EXPECT_NEAR(Total(1, 7, 0), 0.03 * kFieldArea / 2.0, 1e-6);
}

// ---- levels and fields without work ----------------------------------------------------------

TEST_F(SlabTransfer, ALevelWithoutSlabFieldsChangesNothing) {
  ASSERT_TRUE(Make(1, 1, 2, 5000, [] { LevelSlabFieldTable.At(2, 0).impalcato = 0; }));
  MessageList.ClearAll();
  EXPECT_EQ(AnalyzeLevelSlabs(2, *Telaio3d), 0.0);
  EXPECT_EQ(AnalyzeLevelSlabs(0, *Telaio3d), 0.0);  // the foundation: rafts are not done here
  for (int b = 0; b < Telaio3d->beamCount; ++b)
    for (int s = 0; s < kLoadSlots; ++s) ASSERT_EQ(Telaio3d->beams[b].q[s], 0.0);
  EXPECT_EQ(MessageList.count[ProjectPhase], 0);
  // Without a frame model nothing happens either.
  cTelaio3d* frame = Telaio3d;
  Telaio3d = nullptr;
  EXPECT_EQ(AnalyzeLevelSlabs(1), 0.0);
  Telaio3d = frame;
}

// A field none of whose edges rests on a beam element gets message 10204 and
// keeps its loads off the beams.
TEST_F(SlabTransfer, AFieldWithoutEffectiveSupportIsReported) {
  ASSERT_TRUE(Make(1, 1, 1));
  for (int span = 1; span <= 4; ++span) MutableBeamOf(1, span).section = 0;
  MessageList.ClearAll();
  AnalyzeLevelSlabs(1, *Telaio3d);
  ASSERT_EQ(MessageList.count[ProjectPhase], 1);
  EXPECT_EQ(Message(0), FormatResStringII(10204, 1, 1));
  for (int span = 1; span <= 4; ++span) EXPECT_EQ(BeamOf(1, span).q[0], 0.0);
}

}  // namespace

namespace {

// A bearing edge over a span split by a wall panel: both halves carry it,
// each with the load per unit length of the whole edge.
TEST_F(SlabTransfer, ABeamOverAWallPanelSharesItsLoadBetweenItsHalves) {
  ASSERT_TRUE(OneBay(0, [] { LevelSpanTable.At(1, 2).pan = 200; }));
  const SpanDefinition& split = SpanDefinitionTable[2];
  ASSERT_GT(split.half2, 0);
  AnalyzeLevelSlabs(1, *Telaio3d);
  const double q1 = BeamOf(1, split.half1).q[0], q2 = BeamOf(1, split.half2).q[0];
  EXPECT_GT(q1, 0.0);
  EXPECT_DOUBLE_EQ(q1, q2);
  EXPECT_NEAR(Total(1, split.half1, 0) + Total(1, split.half2, 0), 0.03 * kFieldArea / 2.0, 1e-6);
  EXPECT_NEAR(Total(1, 4, 0), 0.03 * kFieldArea / 2.0, 1e-6);
}

}  // namespace

namespace {

// The edge along span 1 of the one-bay building lowered onto the top of its
// foundation beam (no beam at level 1 there), joists along y: that edge is a
// rigid support and its share goes to the foundation beam's span record.
// (The data check admits no such offset; the records are changed after the
// model was made.)
TEST_F(SlabTransfer, AnEdgeOnAFoundationBeamLoadsTheSpanRecord) {
  ASSERT_TRUE(OneBay(0, [] { LevelSlabFieldTable.At(1, 0).alfa = 90; }));
  LevelSpanTable.At(1, 0).sezione = 0;
  SlabFieldRecord& f = LevelSlabFieldTable.At(1, 0);
  const int hb = BeamSectionTable[LevelSpanTable.At(0, 0).sezione - 1].h;
  f.dv[0] = f.dv[1] = static_cast<int16_t>(hb - 3000);  // lines 1 and 2
  int supportLevel = -1;
  ASSERT_NE(FindSlabEdgeSupport(1, 0, 1, supportLevel), 0);  // edge 1 runs from line 1 to line 2
  ASSERT_EQ(supportLevel, 0);
  AnalyzeLevelSlabs(1, *Telaio3d);
  const double opposite = Total(1, 2, 0);  // the level-1 beam at y = 5 m
  EXPECT_GT(opposite, 0.0);
  // kg/m over the 5 m span, each strip's share truncated to whole kg/m.
  const double foundation = FoundationSlabLoad(LevelSpanTable.At(0, 0), 0) * 5.0;
  EXPECT_NEAR(foundation, opposite, 5.0 * 20);
  EXPECT_EQ(FoundationSlabLoad(LevelSpanTable.At(0, 0), 1), 0);
  for (int b = 0; b < Telaio3d->beamCount; ++b) EXPECT_EQ(Telaio3d->beams[b].q[2], 0.0);
}

}  // namespace

namespace {

// Without torsional support the support nodes' rotations have no stiffness:
// the factorization pins them and says how many, and the loads still reach
// the beams.
TEST_F(SlabTransfer, PinnedPivotsAreReportedAndTheAnalysisGoesOn) {
  ProjectParameters.supportTorsionFactor = 0;
  ASSERT_TRUE(OneBay(0));
  RecordingUserInterface ui;
  AnalyzeLevelSlabs(1, *Telaio3d);
  ASSERT_EQ(ui.messageBoxes.size(), 1u);
  EXPECT_EQ(ui.messageBoxes[0].text, "4 modi labili al livello 1");
  EXPECT_EQ(ui.messageBoxes[0].caption, "Analisi Solai");
  EXPECT_EQ(ui.messageBoxes[0].icon, IconError);
  EXPECT_EQ(ui.messageBoxes[0].buttons, ButtonsOk);
  EXPECT_NEAR(Total(1, 3, 0), 0.03 * kFieldArea / 2.0, 1e-6);
}

}  // namespace

namespace {

// Joists at 45 degrees with a beam under the edge at y = 0 only: the strips
// below the diagonal end on it, those above it on no beam at all.
TEST_F(SlabTransfer, JoistsWithoutABeamAtEitherEndAreReported) {
  ASSERT_TRUE(OneBay(0, [] { LevelSlabFieldTable.At(1, 0).alfa = 45; }));
  for (int span : {2, 3, 4}) MutableBeamOf(1, span).section = 0;
  MessageList.ClearAll();
  AnalyzeLevelSlabs(1, *Telaio3d);
  ASSERT_EQ(MessageList.count[ProjectPhase], 1);
  EXPECT_EQ(Message(0), FormatResStringII(10203, 1, 1));
  EXPECT_GT(Total(1, 1, 0), 0.0);
}

}  // namespace
