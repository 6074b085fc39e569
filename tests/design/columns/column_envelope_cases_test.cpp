// The four cases of a column zone: which combinations the envelope keeps at
// an end when the axial force governs, and the mid-height extremes merged
// into them; a hand case through the element envelope; and a building
// symmetric in plan, whose mirror-image columns must get mirror-image cases,
// the same bars and the same check figures in every limit state.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "analysis/frame/elastic_analysis.h"
#include "design/columns/column_checks.h"
#include "design/columns/column_design.h"
#include "design/columns/column_envelopes.h"
#include "design/columns/column_stack.h"
#include "model/layers.h"
#include "model/messages.h"
#include "model/records/column.h"
#include "model/records/combination_factors.h"
#include "model/records/dimensions.h"
#include "model/records/limit_state.h"
#include "model/records/load_condition.h"
#include "model/records/project.h"
#include "model/records/results.h"
#include "model/records/section_type.h"
#include "model/records/span.h"
#include "model/records/slab_zone.h"
#include "model/reinforcement/reinf_tables.h"
#include "nonlinear/shakedown/shake.h"
#include "tests/design/columns/column_seismic_site.h"
#include "tests/support/analysis_fixture.h"
#include "tests/support/design_run.h"
#include "tests/support/grid_building.h"
#include "tests/support/recording_ui.h"

namespace {

// ---- the merge of the mid-height extremes ----

struct MergeCase {
  const char* what;
  bool axial;
  int32_t first, second;  // the end moments of the maximum and the minimum case
  int32_t cmax, cmin;     // the mid-height extremes
  int32_t wantFirst, wantSecond;
};

// The block's axial forces and other-axis moments stay as they are; only the
// two moments change.
std::array<int32_t, 2> Merge(bool axial, int32_t first, int32_t second, int32_t cmax, int32_t cmin) {
  int32_t block[6] = {first, second, 300, 100, 7, -7};
  MergeMidHeightExtremes(block, axial, cmax, cmin);
  EXPECT_EQ(block[2], 300);
  EXPECT_EQ(block[3], 100);
  EXPECT_EQ(block[4], 7);
  EXPECT_EQ(block[5], -7);
  return {block[0], block[1]};
}

TEST(ColumnEndCases, MidHeightExtremesJoinTheCasesOfTheirSign) {
  const MergeCase cases[] = {
      // The moment governs: the extreme end moments take the larger of
      // themselves and the mid-height extreme of their side, as ever.
      {"moment governs", false, 500, -400, 600, -300, 600, -400},
      {"moment governs, both ends negative", false, -100, -400, 50, -300, 50, -400},
      // The axial force governs, the largest axial force's moment positive:
      // the same as when the moment governs.
      {"Nmax positive", true, 144920, -71260, 80510, -71260, 144920, -71260},
      // Its mirror image: the largest axial force's moment negative. It
      // keeps it; the positive extreme joins the positive case.
      {"Nmax negative", true, -144920, 71260, 71260, -80510, -144920, 71260},
      {"Nmax negative, larger extremes", true, -1000, 200, 900, -1500, -1500, 900},
      // Both cases positive: the positive extreme may raise the larger one;
      // the negative extreme, which no case covers, takes the place of the
      // case nearer to zero.
      {"both positive", true, 300, 800, 1000, -200, -200, 1000},
      {"both positive, no negative extreme", true, 300, 800, 500, 100, 300, 800},
      {"both negative", true, -300, -800, 200, -1000, 200, -1000},
      {"both negative, no positive extreme", true, -300, -800, -100, -500, -300, -800},
      // Equal magnitudes: the largest axial force's case keeps its moment
      // and takes the extreme of its sign.
      {"equal", true, 400, 400, 500, -100, 500, -100},
      {"equal negative", true, -400, -400, 100, -500, -500, 100},
      {"one zero", true, 0, -400, 250, -100, 250, -400},
      {"both zero", true, 0, 0, 250, -100, 250, -100},
  };
  for (const MergeCase& c : cases) {
    SCOPED_TRACE(c.what);
    const std::array<int32_t, 2> got = Merge(c.axial, c.first, c.second, c.cmax, c.cmin);
    EXPECT_EQ(got[0], c.wantFirst);
    EXPECT_EQ(got[1], c.wantSecond);
    // When the axial force governs, every moment of the other sign (a
    // mirror image; the extremes swap) gives the same cases with moments of
    // the other sign.
    if (c.axial && (c.first != 0 || c.second != 0)) {
      const std::array<int32_t, 2> mirror = Merge(c.axial, -c.first, -c.second, -c.cmin, -c.cmax);
      EXPECT_EQ(mirror[0], -got[0]);
      EXPECT_EQ(mirror[1], -got[1]);
    }
  }
}

// ---- a hand case through the element envelope ----

class ColumnEndCasesOfAnElement : public AnalysisTest {
 protected:
  void SetUp() override {
    AnalysisTest::SetUp();
    ui.defaultAnswer = AnswerOk;
    MakeGridBuilding(1, 1, 1);
    ProjectParameters.seismicZone = 0;
    SetLimitStateDefaults();
    ASSERT_TRUE(RunElasticAnalysisAction());
    ASSERT_NE(GeoPil, nullptr);
    ASSERT_TRUE(GeoPil->BuildColumnStack(0));
  }
  void TearDown() override {
    ProjectStateFlags.flag[FlagColumnsDesigned] = 0;
    AnalysisTest::TearDown();
  }
  RecordingUserInterface ui;
};

// Limit state 3 with factors 1.0 / 1.3 on the permanent loads and 0 / 1.5 on
// the variable ones, one variable condition (combination factor 1 as the
// leading one). Head of the column in frame A (results in kg cm, kg):
//   permanent (slot 0): N 100,000, head moment +1,000, mid-height +500;
//   variable (slot 2):  N  20,000, head moment -3,000, mid-height +2,000.
// Axial force 1.3 x 100,000 + 1.5 x 20,000 = 160,000 at most (moment 1.3 x
// 1,000 - 1.5 x 3,000 = -3,200), 100,000 at least (moment +1,000); the
// head moment ranges from 1,000 - 4,500 = -3,500 to 1,300: 60,000 > 4,800 x
// 1.5 x 60 / h, the axial force governs. Mid-height: at most 1.3 x 500 +
// 1.5 x 2,000 = 3,650, at least 500. So the largest axial force keeps its
// own end moment -3,200 (the positive mid-height extreme does not replace
// it), the smallest takes the larger positive moment, 3,650.
TEST_F(ColumnEndCasesOfAnElement, TheLargestAxialForceKeepsItsNegativeEndMoment) {
  LimitStateRecord& L = LimitStateTable[3];
  L.permanentFavourable = 100;
  L.permanentAdverse = 130;
  L.manMadeFavourable = L.naturalFavourable = 0;
  L.manMadeAdverse = L.naturalAdverse = 150;
  L.seismicFactor = 0;
  const ColumnRecord& col = *GeoPil->storeys[0].column;
  const size_t e = static_cast<size_t>(col.columnNumber);
  const int n = Dimensions.nlod;
  ASSERT_GT(n, 2);
  for (int slot = 0; slot <= n; ++slot) {
    ASSERT_LT(e, ColumnResults[slot].size());
    ColumnResults[slot][e] = ColumnResultRecord{};
  }
  // Slot 0 permanent, slot 2 variable with a combination factor of 1 as the
  // leading action, in the building's conditions: the hand figures rest on
  // it (the other conditions are left without effects).
  CombinationFactorTable t;
  MakeCombinationFactorTable(L, &LoadConditionTable[0], n, t);
  ASSERT_DOUBLE_EQ(t.adverse[0], 1.3);
  ASSERT_DOUBLE_EQ(t.favourable[0], 1.0);
  ASSERT_DOUBLE_EQ(t.adverse[2], 1.5);
  ASSERT_DOUBLE_EQ(t.favourable[2], 0.0);
  ASSERT_DOUBLE_EQ(t.leading[2], 1.0);
  ColumnResultRecord& g = ColumnResults[0][e];
  ColumnResultRecord& q = ColumnResults[2][e];
  g.axial[0] = 100000;
  g.moment[0] = 1000;
  g.moment[2] = 500;
  q.axial[0] = 20000;
  q.moment[0] = -3000;
  q.moment[2] = 2000;
  ColumnEndEnvelopeRecord out[2];
  ColumnElementEnvelope(col, 3, out);
  const int32_t* head = out[0].head;
  EXPECT_EQ(head[2], 160000);
  EXPECT_EQ(head[0], -3200);
  EXPECT_EQ(head[3], 100000);
  EXPECT_EQ(head[1], 3650);

  // The zone's cases: the largest axial force with the moment -3,200 (x 10
  // in the zone), so that its check puts face 1 in tension.
  for (int L2 = 0; L2 < kLimitStateCount; ++L2) LimitStateTable[L2].checkFlags = L2 == 3 ? CheckBitStrength : 0;
  ColumnEnvelopes(3, 3);
  const ColumnZoneState& head0 = GeoPil->zones[1].states[3];
  EXPECT_EQ(head0.axialForce[0], 160000);
  EXPECT_EQ(head0.moment[0], -32000);
  EXPECT_EQ(head0.axialForce[1], 100000);
  EXPECT_EQ(head0.moment[1], -36500);
}

// ---- a building symmetric in plan ----

// What a check leaves of one zone case: its axial force, its moment and
// other-axis moment with the sign of the combination (the minimum cases
// negated back), its design moment so signed, its resisting moment.
using Case = std::tuple<int32_t, int32_t, int32_t, int32_t, int64_t>;

struct StackSeen {
  int frameA = -1, frameB = -1;
  std::vector<ColumnStackZone> zones;
};

class Recorder : public ColumnStackCheckObserver {
 public:
  std::map<int, StackSeen> stacks;
  void StackChecked(const cGeoPil& g) override {
    StackSeen& s = stacks[g.columnLine];
    s.frameA = g.frameA;
    s.frameB = g.frameB;
    s.zones.assign(g.zones.begin(), g.zones.begin() + g.zoneCount);
  }
};

// The cases of frame d (0 A, 1 B) of a zone state, as a sorted list; with
// `mirrorOwn` the frame's own moments take the other sign, with
// `mirrorOther` the other-axis moments; without `resisting` the resisting
// moments left out (0).
std::vector<Case> CasesOf(const ColumnZoneState& s, int d, bool mirrorOwn, bool mirrorOther, bool resisting = true) {
  std::vector<Case> out;
  for (int i = 0; i < 2; ++i) {
    const int c = 2 * d + i;
    const int32_t sign = i == 0 ? 1 : -1;
    const int32_t own = mirrorOwn ? -1 : 1, other = mirrorOther ? -1 : 1;
    out.emplace_back(s.axialForce[c], own * sign * s.moment[c], other * s.otherMoment[c],
                     own * sign * s.designMoment[c], resisting ? static_cast<int64_t>(s.resistingMoment[c]) : 0);
  }
  std::sort(out.begin(), out.end());
  return out;
}

// The runs of a line as (count, diameter, side, first zone, last zone),
// sorted; with `swap` the two faces of one frame (0 and 1, or 2 and 3)
// exchanged.
std::vector<std::array<int, 5>> RunsOf(int line, int swapFirst) {
  std::vector<std::array<int, 5>> out;
  const ColumnReinfRecord& r = ColumnReinfTable[line];
  const ColumnBarRun* runs = ColumnRuns(r);
  for (int i = 0; runs && i < r.runCount; ++i) {
    int side = runs[i].side;
    if (swapFirst >= 0 && (side == swapFirst || side == swapFirst + 1)) side = 2 * swapFirst + 1 - side;
    out.push_back({runs[i].count, runs[i].diameter, side, runs[i].firstZone, runs[i].lastZone});
  }
  std::sort(out.begin(), out.end());
  return out;
}

class MirrorColumns : public AnalysisTest {
 protected:
  void SetUp() override {
    AnalysisTest::SetUp();
    ui.defaultAnswer = AnswerOk;
  }
  void TearDown() override {
    ProjectStateFlags.flag[FlagColumnsDesigned] = 0;
    AnalysisTest::TearDown();
  }
  RecordingUserInterface ui;
};

// Two bays of 3.00 m each way, one storey, slabs, 40 x 40 columns, no
// seismic action. The middle lines along X and along Y are planes of
// symmetry: lines 1 and 3, 4 and 6, 7 and 9 are mirror images across the
// first, lines 1 and 7, 2 and 8, 3 and 9 across the second. In a mirror
// image the moments of the frame the two lines share (the one the plane
// cuts across) take the other sign and those of the other frame do not;
// the axial forces are equal. So in every checked limit state the cases of
// the shared frame are those of the mirror line with their moments negated,
// the cases of the other frame those with their other-axis moments negated,
// each with the same resisting moment; and the bars are the same, the two
// faces of the shared frame exchanged.
// The faces' required steel of a line, zone by zone; with `swapFirst` 0
// or 2 the two faces of that frame exchanged.
std::vector<std::array<int32_t, 4>> RequiredOf(int line, int swapFirst) {
  std::vector<std::array<int32_t, 4>> out;
  if (line >= static_cast<int>(ColumnDesignRequirements.size())) return out;
  for (const ColumnZoneRequirement& z : ColumnDesignRequirements[static_cast<size_t>(line)]) {
    std::array<int32_t, 4> f = {z.face[0], z.face[1], z.face[2], z.face[3]};
    if (swapFirst >= 0) std::swap(f[static_cast<size_t>(swapFirst)], f[static_cast<size_t>(swapFirst) + 1]);
    out.push_back(f);
  }
  return out;
}

// Compares every pair of mirror-image lines: in every checked limit state
// the cases of the shared frame are those of the mirror line with their
// moments negated, the cases of the other frame those with their other-axis
// moments negated, each with the same resisting moment (with `resisting`);
// the required steel and the bars are the same, the two faces of the shared
// frame exchanged. Returns how many zone frames it compared and, in
// `negativeFirst`, how many had a first case of negative moment.
int ExpectMirrorImages(std::map<int, StackSeen>& stacks, const std::vector<std::array<int, 2>>& pairs,
                       int* negativeFirst, bool resisting = true) {
  int compared = 0;
  for (const auto& p : pairs) {
    SCOPED_TRACE(testing::Message() << "lines " << p[0] + 1 << " and " << p[1] + 1);
    const StackSeen& a = stacks[p[0]];
    const StackSeen& b = stacks[p[1]];
    // The frame the two lines share is the one the plane cuts across.
    int shared = -1;
    if (a.frameA == b.frameA) shared = 0;
    if (a.frameB == b.frameB) shared = 1;
    EXPECT_GE(shared, 0);
    if (shared < 0) continue;
    EXPECT_FALSE(a.frameA == b.frameA && a.frameB == b.frameB);
    EXPECT_EQ(a.zones.size(), b.zones.size());
    if (a.zones.size() != b.zones.size()) continue;
    for (size_t z = 0; z < a.zones.size(); ++z)
      for (int L = 0; L < kLimitStateCount; ++L) {
        if (!(LimitStateTable[L].checkFlags & (CheckBitStrength | CheckBitStress | CheckBitCrack))) continue;
        SCOPED_TRACE(testing::Message() << "zone " << z + 1 << " limit state " << L);
        for (int d = 0; d < 2; ++d) {
          const bool own = d == shared;
          EXPECT_EQ(CasesOf(a.zones[z].states[L], d, own, !own, resisting),
                    CasesOf(b.zones[z].states[L], d, false, false, resisting));
          ++compared;
          if (a.zones[z].states[L].moment[2 * d] < 0 || b.zones[z].states[L].moment[2 * d] < 0) ++*negativeFirst;
        }
      }
    EXPECT_EQ(RequiredOf(p[0], shared == 0 ? 0 : 2), RequiredOf(p[1], -1));
    EXPECT_EQ(RunsOf(p[0], shared == 0 ? 0 : 2), RunsOf(p[1], -1));
  }
  return compared;
}

TEST_F(MirrorColumns, MirrorImageColumnsGetMirrorImageCasesAndTheSameBars) {
  MakeGridBuilding(2, 2, 1, 3000, true);
  SetEveryColumnSection(400, 400);
  ProjectParameters.seismicZone = 0;
  SetLimitStateDefaults();
  ASSERT_TRUE(RunElasticAnalysisAction());
  for (const auto& m : ui.messageBoxes) ADD_FAILURE() << m.text;
  ASSERT_NO_FATAL_FAILURE(DesignAsTheCommandDoes(PhaseColumns, FlagColumnsDesigned,
                                                 DesignLayer::Operation::DesignColumns,
                                                 [] { Design().DesignColumns(); }));
  Recorder seen;
  MessageList.Clear(PhaseColumns);
  InitCheckSummary();
  CheckAllColumns(&seen);
  ASSERT_EQ(seen.stacks.size(), 9u);
  int negativeFirst = 0;
  const int compared =
      ExpectMirrorImages(seen.stacks, {{0, 2}, {3, 5}, {6, 8}, {0, 6}, {1, 7}, {2, 8}}, &negativeFirst);
  EXPECT_GT(compared, 0);
  // The building holds ends whose first case has a negative moment (the
  // largest axial force's combination, bending the other way).
  EXPECT_GT(negativeFirst, 0);

  // The shakedown's limits of the ultimate state: at every end and in each
  // plane the larger moment is the positive limit, with a resistance.
  cShake shake(nullptr);
  shake.columnCount = Dimensions.nct;
  shake.columns.assign(static_cast<size_t>(Dimensions.nct), ShakeColumnRecord{});
  std::string error;
  ASSERT_TRUE(DesignedShakedownLimits().LoadShakedownLimits(shake, LimitStateUltimate, error)) << error;
  int ends = 0;
  for (const ShakeColumnRecord& c : shake.columns)
    for (int k = 0; k < 4; ++k) {
      EXPECT_GE(c.envelopeMax[k], c.envelopeMin[k]) << "end " << k;
      EXPECT_GT(c.resistingPos[k], 0);
      EXPECT_GT(c.resistingNeg[k], 0);
      ++ends;
    }
  EXPECT_EQ(ends, 4 * 9);
}

// Three bays of 5 m by one, four storeys of 3 m, slabs of 600 + 300 kg/m2,
// 40 x 40 columns, 30 x 50 beams, designed under the 2008 code with seismic
// design and every capacity rule: beams first, then columns. The middle line
// along X is a plane of symmetry (lines 1 and 5, 2 and 6, 3 and 7, 4 and 8),
// and so is the middle line along Y (lines 1 and 4, 2 and 3, 5 and 8, 6 and
// 7). The floors' loads make the beams' hogging resistance at the supports
// larger than their sagging one, and the capacity design sums them at a
// joint per sway: the hogging one of a beam going one way and the sagging
// one of a beam coming the other, which a mirror image exchanges. So
// mirror-image columns must still get mirror-image cases in every limit
// state, the capacity design's among them, the same required steel and the
// same bars.
//
// The resisting moments are left out of the comparison: where a face has
// more bars in one storey than in the next, the rules lay the extra bars
// from the face's low end, the same way on both lines, so that the laid
// sections of two mirror-image columns need not be mirror images. Where the
// resisting moments of a zone are mirror images, so is its capacity-design
// shear.
TEST_F(MirrorColumns, MirrorImageColumnsOfASeismicDesignGetTheSameCapacityDesignAndBars) {
  MakeGridBuilding(3, 1, 4, 5000, true);
  SetEveryColumnSection(400, 400);
  ASSERT_EQ(BeamSectionTable[1].b, 300);
  ASSERT_EQ(BeamSectionTable[1].h, 500);
  for (int l = 1; l < Dimensions.nl; ++l) {
    for (int k = 0; k < Dimensions.nb; ++k) LevelSpanTable.At(l, k).sezione = 2;
    for (int z = 0; z < Dimensions.ns; ++z) {
      LevelSlabFieldTable.At(l, z).scp = 600;
      LevelSlabFieldTable.At(l, z).scv = 300;
    }
  }
  SetSpectraSite();
  SetLimitStateDefaults();
  SetCapacityDesignDefaults();
  ASSERT_EQ(ProjectParameters.capacityDesignRules & CapacityColumnBeamRatio, CapacityColumnBeamRatio);
  ASSERT_TRUE(RunElasticAnalysisAction());
  for (const auto& m : ui.messageBoxes) ADD_FAILURE() << m.text;
  ASSERT_NO_FATAL_FAILURE(DesignAsTheCommandDoes(PhaseBeams, FlagBeamsDesigned, DesignLayer::Operation::DesignBeams,
                                                 [] { Design().DesignBeams(); }));
  ASSERT_NO_FATAL_FAILURE(DesignAsTheCommandDoes(PhaseColumns, FlagColumnsDesigned,
                                                 DesignLayer::Operation::DesignColumns,
                                                 [] { Design().DesignColumns(); }));
  // The joint sums of line 1 are those of line 5 with the first two
  // exchanged, and they differ.
  int32_t s1[4], s5[4];
  JointBeamMomentSums(0, 1, s1);
  JointBeamMomentSums(4, 1, s5);
  EXPECT_NE(s1[0], s1[1]);
  EXPECT_EQ(s1[0], s5[1]);
  EXPECT_EQ(s1[1], s5[0]);

  Recorder seen;
  MessageList.Clear(PhaseColumns);
  InitCheckSummary();
  CheckAllColumns(&seen);
  ASSERT_EQ(seen.stacks.size(), 8u);
  ASSERT_TRUE(LimitStateTable[LimitStateCapacityDesign].checkFlags & CheckBitStrength);
  const std::vector<std::array<int, 2>> pairs = {{0, 4}, {1, 5}, {2, 6}, {3, 7}, {0, 3}, {1, 2}, {4, 7}, {5, 6}};
  int negativeFirst = 0;
  EXPECT_GT(ExpectMirrorImages(seen.stacks, pairs, &negativeFirst, false), 0);

  // The capacity-design shears where the resisting moments are mirror
  // images.
  int shears = 0;
  for (const auto& p : pairs) {
    const StackSeen& a = seen.stacks[p[0]];
    const StackSeen& b = seen.stacks[p[1]];
    const int shared = a.frameA == b.frameA ? 0 : 1;
    for (size_t z = 0; z < a.zones.size() && z < b.zones.size(); ++z) {
      const ColumnZoneState& x = a.zones[z].states[LimitStateCapacityDesign];
      const ColumnZoneState& y = b.zones[z].states[LimitStateCapacityDesign];
      auto resisting = [](const ColumnZoneState& s, int d) {
        std::array<double, 2> r = {s.resistingMoment[2 * d], s.resistingMoment[2 * d + 1]};
        std::sort(r.begin(), r.end());
        return r;
      };
      const ColumnZoneState& xf = a.zones[z & ~size_t{1}].states[LimitStateCapacityDesign];
      const ColumnZoneState& xh = a.zones[z | 1].states[LimitStateCapacityDesign];
      const ColumnZoneState& yf = b.zones[z & ~size_t{1}].states[LimitStateCapacityDesign];
      const ColumnZoneState& yh = b.zones[z | 1].states[LimitStateCapacityDesign];
      if (resisting(xf, shared) != resisting(yf, shared) || resisting(xh, shared) != resisting(yh, shared)) continue;
      SCOPED_TRACE(testing::Message() << "lines " << p[0] + 1 << " and " << p[1] + 1 << ", zone " << z + 1);
      EXPECT_EQ(x.shear[shared], y.shear[shared]);
      ++shears;
    }
  }
  EXPECT_GT(shears, 0);
  ProjectStateFlags.flag[FlagBeamsDesigned] = 0;
}

}  // namespace
