// The capacity design of the columns at a joint, by hand: the sums of the
// beams' resisting moments per sway, their shares between the column below
// and the column above by stiffness, each case keeping its own axial force
// and the larger of its own moment and the share of the sway that bends it
// that way; on two column lines that are mirror images, so that the beam
// between them starts at one and ends at the other. And the sign convention
// that pairs a sway with a head case and a foot case, read off a frame pushed
// sideways by the elastic analysis.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "analysis/frame/elastic_analysis.h"
#include <utility>
#include "design/beams/beam_design.h"
#include "design/beams/beam_line.h"
#include "design/columns/column_design.h"
#include "design/columns/column_envelopes.h"
#include "design/columns/column_stack.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/limit_state.h"
#include "model/records/project.h"
#include "model/records/results.h"
#include "model/records/section_type.h"
#include "model/records/slab_zone.h"
#include "model/records/span.h"
#include "model/reinforcement/reinf_tables.h"
#include "tests/design/columns/column_seismic_site.h"
#include "tests/support/analysis_fixture.h"
#include "tests/support/grid_building.h"
#include "tests/support/recording_ui.h"

namespace {

// One bay of 5 m each way, two storeys of 3 m: lines 1 (0, 0), 2 (5, 0),
// 3 (0, 5), 4 (5, 5). The columns of the ground storey 40 x 40, those of the
// upper storey 30 x 30; every column's first axis along X (frame A along X).
class JointCapacityDesign : public AnalysisTest {
 protected:
  void SetUp() override {
    AnalysisTest::SetUp();
    ui.defaultAnswer = AnswerOk;
    MakeGridBuilding(1, 1, 2);
    SetEveryColumnSection(400, 400);
    SectionTypeRecord& upper = ColumnSectionTable[1];
    upper.forma = 0;
    upper.b = upper.h = 300;
    upper.computed = 0;
    for (int line = 0; line < Dimensions.nc; ++line) {
      LevelColumnTable.At(2, line).sezione = 2;
      ColumnLineTable[line].plinto = 1;
    }
  }
  void TearDown() override {
    ProjectStateFlags.flag[FlagColumnsDesigned] = 0;
    AnalysisTest::TearDown();
  }
  RecordingUserInterface ui;
};

// The bars of every beam line: 4 phi 16 on top and 2 phi 16 below, end to
// end, so that a beam's hogging resistance is about twice its sagging one.
void PutUnevenBeamBars() {
  ASSERT_TRUE(AllocBeamReinf());
  cGeoTrv& b = *BeamLineGeometry;
  for (int l = 0; l < Dimensions.nl; ++l)
    for (int f = 0; f < Dimensions.nt; ++f) {
      if (!b.BuildBeamLine(f, l)) continue;
      BeamReinfRecord& r = BeamReinfTable.At(l, f);
      const int16_t zones = static_cast<int16_t>(b.zoneCount);
      ASSERT_TRUE(GrowBeamRuns(r, 2));
      BeamRuns(r)[0] = BeamBarRun{4, 16, 0, 1, zones, 0, 0, 0, 0};
      BeamRuns(r)[1] = BeamBarRun{2, 16, 2, 1, zones, 0, 0, 0, 0};
    }
}

// The capacity-design resisting moments (hogging, sagging) of the end of the
// span from line a to line b at line `at`, level 1, as the beam check gives
// them, truncated.
std::array<double, 2> BeamEndResistances(int a, int b, int at) {
  cGeoTrv& line = *BeamLineGeometry;
  for (int f = 0; f < Dimensions.nt; ++f) {
    if (!line.BuildBeamLine(f, 1)) continue;
    line.LoadZoneReinforcement();
    CPrgTrv t;
    t.ZoneResistingMoments(LimitStateCapacityDesign);
    for (int s = 0; s < line.spanCount; ++s) {
      const BeamSpanRecord& span = line.spans[static_cast<size_t>(s)];
      if (span.startColumnLine != a || span.endColumnLine != b) continue;
      const BeamZoneRecord& z = line.zones[static_cast<size_t>(3 * s + (at == a ? 0 : 2))];
      return {std::trunc(z.slot[LimitStateCapacityDesign].resistingMoment[0]),
              std::trunc(z.slot[LimitStateCapacityDesign].resistingMoment[1])};
    }
  }
  ADD_FAILURE() << "no span from line " << a + 1 << " to line " << b + 1;
  return {0, 0};
}

struct CaseSet {
  int32_t N[4];
  int32_t M[4];
};

// The slot-7 cases of zones 0 (foot below), 1 (head below), 2 (foot above)
// and 3 (head above) of the current stack, written from `in`, then the
// capacity design run; returns what it leaves.
std::array<CaseSet, 4> RunCapacityDesign(const std::array<CaseSet, 4>& in) {
  cGeoPil& g = *GeoPil;
  EXPECT_EQ(g.zoneCount, 4);
  for (int z = 0; z < 4; ++z) {
    ColumnZoneState& s = g.zones[static_cast<size_t>(z)].states[LimitStateCapacityDesign];
    s = ColumnZoneState{};
    for (int c = 0; c < 4; ++c) {
      s.axialForce[c] = in[z].N[c];
      s.moment[c] = in[z].M[c];
      s.otherMoment[c] = 777;
    }
  }
  ColumnCapacityDesign();
  std::array<CaseSet, 4> out{};
  for (int z = 0; z < 4; ++z) {
    const ColumnZoneState& s = g.zones[static_cast<size_t>(z)].states[LimitStateCapacityDesign];
    for (int c = 0; c < 4; ++c) {
      out[z].N[c] = s.axialForce[c];
      out[z].M[c] = s.moment[c];
      EXPECT_EQ(s.otherMoment[c], 0);
      EXPECT_EQ(s.designMoment[c], s.moment[c]);
    }
  }
  return out;
}

// Frame A's two cases exchanged: what a mirror image across a plane
// perpendicular to X makes of a column's cases.
std::array<CaseSet, 4> MirrorA(std::array<CaseSet, 4> z) {
  for (CaseSet& c : z) {
    std::swap(c.N[0], c.N[1]);
    std::swap(c.M[0], c.M[1]);
  }
  return z;
}

// The data check turns every column's first axis along its frame: alfa is
// 90 degrees, axis A along +Y, axis B along -X. Line 1 (0, 0) and line 3
// (0, 5) are mirror images across y = 2.5 m, and the beam along Y starts at
// line 1 and ends at line 3: at line 1 it lies on the +A side (cA = +1), its
// hogging resistance R1 goes into sum 0 and its sagging one R2 into sum 1;
// at line 3 it lies on the -A side (cA = -1), R2 into sum 0 and R1 into sum
// 1. The beams along X start at both lines and lie on their -B side (cB =
// -1): the sagging resistance into sum 2, the hogging one into sum 3.
//
// With g = 1.30 and the stiffnesses b h^2 of the face blocks, 400^3 below
// and 300^3 above, the column below takes k1 / (k1 + k2) = 64 / 91 of a sum
// and the column above 27 / 91. Sway i reaches the head below in case h(i)
// and the foot above in the other case of the frame: h(i) = i in both
// frames (the sign convention checked by
// SwayPairsTheHeadAndFootCasesAsTheFrameBends below).
// What one column already carries beyond its share is taken off the other's
// share; each case then keeps its own axial force and the larger of its own
// moment and its share. The foot of the ground storey takes the larger of
// its moment and the head's, case by case (the smaller where its own is
// below 1).
TEST_F(JointCapacityDesign, EachCaseTakesTheShareOfItsOwnSwayWithItsOwnAxialForce) {
  SetSpectraSite();
  SetLimitStateDefaults();
  ASSERT_TRUE(RunElasticAnalysisAction());
  for (const auto& m : ui.messageBoxes) ADD_FAILURE() << m.text;
  ASSERT_NO_FATAL_FAILURE(PutUnevenBeamBars());
  LimitStateTable[LimitStateCapacityDesign].checkFlags = CheckBitStrength;
  ASSERT_TRUE(LimitStateHasStrengths(LimitStateCapacityDesign));
  const int lines[2] = {0, 2};
  for (int line : lines) ASSERT_EQ(ColumnLineTable[line].alfa, 900);

  // The beams' resistances at the two lines (the bars run end to end, so
  // both ends alike), hogging clearly above sagging.
  const std::array<double, 2> y1 = BeamEndResistances(0, 2, 0), y3 = BeamEndResistances(0, 2, 2);
  const std::array<double, 2> x1 = BeamEndResistances(0, 1, 0), x3 = BeamEndResistances(2, 3, 2);
  EXPECT_EQ(y1, y3);
  EXPECT_EQ(x1, x3);
  const double R1 = y1[0], R2 = y1[1];
  ASSERT_GT(R2, 0);
  ASSERT_GT(R1, 1.5 * R2);
  // 4 phi 16 (804 mm2) in tension, B450C: R1 between As fyd x 0.8 d and
  // As fyk x d, d the beam's depth less about 40 mm.
  const SectionTypeRecord& beam = BeamSectionTable[LevelSpanTable.At(1, SpanBetween(1, 3) - 1).sezione - 1];
  const double d = beam.h - 40;
  EXPECT_GT(R1, 804 * 45 / 1.15 * 0.8 * d);
  EXPECT_LT(R1, 804 * 45 * d);

  // The sums at joint level 1, worked out above.
  const double sumsByHand[2][4] = {{R1, R2, x1[1], x1[0]}, {R2, R1, x3[1], x3[0]}};
  for (int k = 0; k < 2; ++k) {
    int32_t sums[4];
    JointBeamMomentSums(lines[k], 1, sums);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(sums[i], sumsByHand[k][i]) << "line " << lines[k] + 1 << " sum " << i;
  }

  ProjectParameters.capacityDesignRules = CapacityColumnBeamRatio;
  ProjectParameters.gammaColumnMoment = 130;
  const double g = 1.30, below = 64.0 / 91.0, above = 27.0 / 91.0;

  // Line 1's cases, each axial force its own: the head below carries more
  // than the sagging sway's share in case 1 and little in case 0, the foot
  // above more than the sagging sway's share in case 0 and little in case 1.
  const double m1S1 = R2 * g * below, m2S1 = R2 * g * above;
  std::array<CaseSet, 4> in{};
  in[0] = {{61000, 59000, 60500, 59500}, {900000, 700000, 0, 0}};
  in[1] = {{60000, 58000, 60200, 59200}, {500000, static_cast<int32_t>(1.4 * m1S1), 800000, 300000}};
  in[2] = {{31000, 29000, 30500, 29500}, {static_cast<int32_t>(1.3 * m2S1), 400000, 200000, 100000}};
  in[3] = {{30000, 28000, 30200, 29200}, {1000000, 1100000, 600000, 500000}};

  // By hand, sway by sway.
  auto byHand = [&](const std::array<CaseSet, 4>& z, const double S[4], const int headCase[4]) {
    std::array<CaseSet, 4> out = z;
    static const int kOther[4] = {1, 0, 3, 2};
    for (int i = 0; i < 4; ++i) {
      const int h = headCase[i], f = kOther[h];
      double m1 = S[i] * g * below, m2 = S[i] * g * above;
      const double e1 = z[1].M[h] - m1, e2 = z[2].M[f] - m2;
      if (e1 > 0) m2 -= e1;
      if (e2 > 0) m1 -= e2;
      out[1].M[h] = std::max<int32_t>(z[1].M[h], static_cast<int32_t>(std::trunc(m1)));
      out[2].M[f] = std::max<int32_t>(z[2].M[f], static_cast<int32_t>(std::trunc(m2)));
    }
    for (int c = 0; c < 4; ++c)
      out[0].M[c] = out[0].M[c] < 1 ? std::min(out[0].M[c], out[1].M[c]) : std::max(out[0].M[c], out[1].M[c]);
    for (int c = 0; c < 4; ++c) out[3].M[c] = z[3].M[c];  // the top: no joint above
    return out;
  };
  const int headCase[4] = {0, 1, 2, 3};

  ASSERT_TRUE(GeoPil->BuildColumnStack(0));
  const std::array<CaseSet, 4> got1 = RunCapacityDesign(in);
  const std::array<CaseSet, 4> want1 = byHand(in, sumsByHand[0], headCase);
  ASSERT_TRUE(GeoPil->BuildColumnStack(2));
  const std::array<CaseSet, 4> in2 = MirrorA(in);
  const std::array<CaseSet, 4> got2 = RunCapacityDesign(in2);
  const std::array<CaseSet, 4> want2 = byHand(in2, sumsByHand[1], headCase);
  for (int z = 0; z < 4; ++z)
    for (int c = 0; c < 4; ++c) {
      SCOPED_TRACE(testing::Message() << "zone " << z + 1 << " case " << c);
      EXPECT_EQ(got1[z].M[c], want1[z].M[c]) << "line 1";
      EXPECT_EQ(got2[z].M[c], want2[z].M[c]) << "line 3";
      // Every case keeps its own axial force.
      EXPECT_EQ(got1[z].N[c], in[z].N[c]);
      EXPECT_EQ(got2[z].N[c], in2[z].N[c]);
    }
  // The two lines are mirror images.
  const std::array<CaseSet, 4> back = MirrorA(got2);
  for (int z = 0; z < 4; ++z)
    for (int c = 0; c < 4; ++c) {
      EXPECT_EQ(back[z].M[c], got1[z].M[c]) << "zone " << z + 1 << " case " << c;
      EXPECT_EQ(back[z].N[c], got1[z].N[c]) << "zone " << z + 1 << " case " << c;
    }
  // The figures reach every branch: the head's case 1 and the foot's case
  // 0 keep their own moments, above the sagging sway's shares; the head's
  // case 0 and the foot's case 1 take the hogging sway's shares.
  EXPECT_EQ(got1[1].M[1], in[1].M[1]);
  EXPECT_GT(got1[1].M[0], in[1].M[0]);
  EXPECT_EQ(got1[2].M[0], in[2].M[0]);
  EXPECT_GT(got1[2].M[1], in[2].M[1]);
}

// Pushed sideways by forces at the heads, a beam framing into line 1 and the
// column below the joint bend as they do in one sway. Compared with the
// gravity loads, which hog every beam end, the push tells which sum that
// sway belongs to: a beam lying on the + side of the frame's axis puts its
// hogging resistance into the frame's first sum, one on the - side its
// sagging one. The case of the head below that the push makes the larger
// (the moment's sign in the zone's convention) is the one the capacity
// design must write that sum into, and the foot above bends the other way:
// in both frames the head takes sum i in case i.
// Line 1's axis A runs along +Y, its axis B along -X (alfa 90 degrees): the
// beam to line 3 lies on the + side of A, the beam to line 2 on the - side
// of B.
TEST_F(JointCapacityDesign, SwayPairsTheHeadAndFootCasesAsTheFrameBends) {
  ProjectParameters.seismicZone = 0;
  SetLimitStateDefaults();
  struct Frame {
    const char* what;
    int span;       // the beam framing into line 1 in the frame
    int16_t fx, fy; // the push, hundredths of t at every head
    int side;       // the side of the frame's axis the beam lies on
  };
  const Frame frames[2] = {{"frame A, pushed along Y", SpanBetween(1, 3), 0, 1000, 1},
                           {"frame B, pushed along X", SpanBetween(1, 2), 1000, 0, -1}};
  // The results of slot 0 (the permanent loads) of a run with the push.
  auto run = [&](int16_t fx, int16_t fy) {
    for (int l = 1; l < Dimensions.nl; ++l)
      for (int line = 0; line < Dimensions.nc; ++line) {
        LevelColumnTable.At(l, line).fpx = fx;
        LevelColumnTable.At(l, line).fpy = fy;
      }
    InvalidateModel();
    EXPECT_TRUE(RunElasticAnalysisAction());
    return std::make_pair(ColumnResults[0], BeamResults[0]);
  };
  const auto gravity = run(0, 0);
  ASSERT_EQ(ColumnLineTable[0].alfa, 900);
  for (int d = 0; d < 2; ++d) {
    const Frame& fr = frames[d];
    SCOPED_TRACE(fr.what);
    ASSERT_GT(fr.span, 0);
    const auto pushed = run(fr.fx, fr.fy);
    const int beam = LevelSpanTable.At(1, fr.span - 1).beamNumber;
    ASSERT_GE(beam, 0);
    // The span starts at line 1: station 0 is its end there.
    ASSERT_EQ(SpanDefinitionTable[fr.span - 1].i, 1);
    const double hog = gravity.second[static_cast<size_t>(beam)].moment[0];
    const double push = pushed.second[static_cast<size_t>(beam)].moment[0] - hog;
    ASSERT_NE(hog, 0);
    ASSERT_GT(std::fabs(push), std::fabs(hog) * 0.01);
    const bool hogs = (push > 0) == (hog > 0);
    const int sum = 2 * d + (hogs == (fr.side > 0) ? 0 : 1);
    // The push alone in slot 0, every other slot empty: the zones' cases.
    for (int s = 0; s < kResultSlots; ++s)
      for (ColumnResultRecord& r : ColumnResults[s]) r = ColumnResultRecord{};
    for (size_t e = 0; e < ColumnResults[0].size(); ++e) {
      ColumnResultRecord& r = ColumnResults[0][e];
      const ColumnResultRecord &p = pushed.first[e], &q = gravity.first[e];
      for (int k = 0; k < 6; ++k) {
        r.moment[k] = p.moment[k] - q.moment[k];
        r.otherMoment[k] = p.otherMoment[k] - q.otherMoment[k];
      }
    }
    ASSERT_TRUE(GeoPil->BuildColumnStack(0));
    ColumnEnvelopes(LimitStateUltimate, LimitStateUltimate);
    const ColumnZoneState& head = GeoPil->zones[1].states[LimitStateUltimate];
    const ColumnZoneState& foot = GeoPil->zones[2].states[LimitStateUltimate];
    // The push's moments factored 1.0 and 1.3: the case of their sign is the
    // larger.
    ASSERT_NE(head.moment[2 * d], head.moment[2 * d + 1]);
    ASSERT_NE(foot.moment[2 * d], foot.moment[2 * d + 1]);
    const int headCase = head.moment[2 * d] > head.moment[2 * d + 1] ? 2 * d : 2 * d + 1;
    const int footCase = foot.moment[2 * d] > foot.moment[2 * d + 1] ? 2 * d : 2 * d + 1;
    EXPECT_NE(headCase, footCase);
    EXPECT_EQ(headCase, sum);
    // The capacity design writes that sum alone into the head's case and
    // the upper foot's case of that sway, and nothing into the others.
    for (int z = 0; z < GeoPil->zoneCount; ++z)
      GeoPil->zones[static_cast<size_t>(z)].states[LimitStateCapacityDesign] = ColumnZoneState{};
    int32_t sums[4] = {0, 0, 0, 0};
    sums[sum] = 1000000;
    DistributeJointMoments(0, sums, 1.0);
    const ColumnZoneState& h7 = GeoPil->zones[1].states[LimitStateCapacityDesign];
    const ColumnZoneState& f7 = GeoPil->zones[2].states[LimitStateCapacityDesign];
    for (int c = 2 * d; c < 2 * d + 2; ++c) {
      EXPECT_EQ(h7.moment[c] > 0, c == headCase) << "head case " << c;
      EXPECT_EQ(f7.moment[c] > 0, c == footCase) << "foot case " << c;
    }
  }
}

}  // namespace
