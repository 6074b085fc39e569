// pelsar-batch envelope on a building analysed by pelsar-batch analyse.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "design/base/combinations.h"
#include "model/building.h"
#include "model/files/project_file.h"
#include "model/records/dimensions.h"
#include "model/records/limit_state.h"
#include "model/records/results.h"
#include "model/records/span.h"
#include "tests/support/grid_building.h"
#include "tests/support/batch_folder.h"

namespace {

class BatchEnvelope : public BatchFolderTest {};

TEST_F(BatchEnvelope, PrintsTheSpanEnvelopeOfEveryCheckedLimitState) {
  MakeGridBuilding(2, 1, 2);
  for (int s = 0; s < Dimensions.nb; ++s) LevelSpanTable.At(2, s).fv = 300;
  ASSERT_TRUE(Building->Save(1, Path("grid.pel")));
  std::string out;
  // Not analysed yet.
  EXPECT_EQ(Batch("envelope grid.pel --span 1 --level 2", out), 1);
  EXPECT_EQ(out, "");
  ASSERT_EQ(Batch("analyse grid.pel done.pel", out), 0) << out;
  ASSERT_EQ(Batch("envelope done.pel --span 1 --level 2", out), 0);

  // The same envelope computed here on the analysed file, in the printed form.
  DestroyBuilding();
  CreateBuilding();
  ASSERT_TRUE(Building->Open(ProjectFileBinary, Path("done.pel")));
  const SpanRecord& span = LevelSpanTable.At(2, 0);
  std::string expected;
  int states = 0;
  static const char* const zones[3] = {"left", "centre", "right"};
  for (int k = 0; k < kLimitStateCount; ++k) {
    if ((LimitStateTable[k].checkFlags & 7) == 0) continue;
    ++states;
    const BeamSpanEnvelopeRecord e = BeamSpanEnvelope(span, k);
    for (int z = 0; z < 3; ++z) {
      char line[200];
      std::snprintf(line, sizeof line,
                    "span 1 level 2 ls %d zone %s m_max %d m_min %d v_max %d v_min %d t_max %d t_min %d\n", k,
                    zones[z], e.moment[z][0], e.moment[z][1], e.shear[z][0], e.shear[z][1], e.torsion[z][0],
                    e.torsion[z][1]);
      expected += line;
      // A loaded span: the envelope is not empty and each maximum bounds its minimum.
      EXPECT_GE(e.moment[z][0], e.moment[z][1]);
      EXPECT_GE(e.shear[z][0], e.shear[z][1]);
    }
    if (k == LimitStateUltimate) {
      EXPECT_GT(e.moment[1][0], 0) << "sagging at mid-span";
      EXPECT_LT(e.moment[0][1], 0) << "hogging at the support";
    }
  }
  EXPECT_GT(states, 0);
  EXPECT_EQ(out, expected);

  EXPECT_EQ(Batch("envelope done.pel --span 99 --level 2", out), 2);
  EXPECT_EQ(Batch("envelope done.pel --span 1 --level 40", out), 2);
  EXPECT_EQ(Batch("envelope done.pel --span x --level 2", out), 2);
  EXPECT_EQ(Batch("envelope missing.pel --span 1 --level 2", out), 2);
  EXPECT_EQ(Batch("envelope done.pel --level 2", out), 2);
}

// The load and combination factors of the limit states the envelope checks,
// as DM 14/01/2008 sets them in the program (partial factors of permanent,
// man-made and natural actions, favourable and adverse; the combination
// factor of the leading variable action and of the others).
struct HandFactors {
  double permanent[2], manMade[2], natural[2];  // favourable, adverse
  char leading, others;                         // 'n' none (1.0), '0' psi_0, '1' psi_1, '2' psi_2
};
const std::map<int, HandFactors> kHandFactors = {
    {0, {{0.90, 1.00}, {0, 1.00}, {0, 1.00}, '2', '2'}},  // quasi-permanent
    {1, {{0.90, 1.00}, {0, 1.00}, {0, 1.00}, '1', '2'}},  // frequent
    {2, {{0.90, 1.00}, {0, 1.00}, {0, 1.00}, 'n', '0'}},  // rare: the leading action whole
    {3, {{0.90, 1.30}, {0, 1.50}, {0, 1.50}, 'n', '0'}},  // ultimate
};

// One load condition of the building, by hand: its class and psi_0..2.
struct HandCondition {
  int slot;
  char kind;  // 'G' permanent, 'A' man-made, 'N' natural
  double psi[3];
};

// The largest (sign +1) or smallest (sign -1) combination of one effect:
// the permanent conditions with the factor of their side, each variable
// condition in turn leading, the others with their combination factor.
double HandCombination(const HandFactors& f, const std::vector<HandCondition>& conditions,
                       const std::vector<double>& effects, int sign) {
  auto factor = [&](const HandCondition& c, double e) {
    const double* pair = c.kind == 'G' ? f.permanent : c.kind == 'A' ? f.manMade : f.natural;
    return sign * e > 0 ? pair[1] : pair[0];
  };
  auto psi = [](const HandCondition& c, char which) { return which == 'n' ? 1.0 : c.psi[which - '0']; };
  double permanent = 0;
  for (const HandCondition& c : conditions)
    if (c.kind == 'G') permanent += factor(c, effects[c.slot]) * effects[c.slot];
  double best = sign > 0 ? -1e30 : 1e30;
  for (const HandCondition& lead : conditions) {
    if (lead.kind == 'G') continue;
    double sum = 0;
    for (const HandCondition& c : conditions)
      if (c.kind != 'G')
        sum += factor(c, effects[c.slot]) * psi(c, &c == &lead ? f.leading : f.others) * effects[c.slot];
    best = sign > 0 ? std::max(best, sum) : std::min(best, sum);
  }
  return permanent + best;
}

// Rounded half away from zero.
int Round(double x) { return static_cast<int>(x < 0 ? -std::floor(-x + 0.5) : std::floor(x + 0.5)); }

// The envelope of a span loaded by two variable conditions, one man-made and
// one natural, worked here from the station results stored in the analysed
// file with the factors written above.
TEST_F(BatchEnvelope, ZonesOfTwoVariableConditionsCombinedByHand) {
  MakeGridBuilding(2, 1, 2);
  // Level 2: span 1 carries 300 kg/m of dwellings (condition 3, the
  // default), its neighbour in the same row 400 kg/m of snow (condition 11).
  ASSERT_EQ(SpanBetween(2, 3), 2);
  for (int s = 0; s < Dimensions.nb; ++s) LevelSpanTable.At(2, s).fv = 300;
  LevelSpanTable.At(2, 1).fv = 400;
  LevelSpanTable.At(2, 1).idv = 11;
  ASSERT_TRUE(Building->Save(1, Path("grid.pel")));
  std::string out;
  ASSERT_EQ(Batch("analyse grid.pel done.pel", out), 0) << out;
  ASSERT_EQ(Batch("envelope done.pel --span 1 --level 2", out), 0) << out;

  DestroyBuilding();
  CreateBuilding();
  ASSERT_TRUE(Building->Open(ProjectFileBinary, Path("done.pel")));
  ASSERT_EQ(Dimensions.nlod, 12);
  // The conditions with an effect: permanent (slot 0), dwellings (2), snow
  // below 1000 m (10); every other slot of the span holds nothing.
  const std::vector<HandCondition> conditions = {
      {0, 'G', {1, 1, 1}}, {2, 'A', {0.7, 0.5, 0.3}}, {10, 'N', {0.5, 0.2, 0.0}}};
  const int element = LevelSpanTable.At(2, 0).beamNumber;
  for (int slot = 0; slot <= Dimensions.nlod; ++slot) {
    ASSERT_LT(static_cast<size_t>(element), BeamResults[slot].size()) << slot;
    const BeamResultRecord& r = BeamResults[slot][static_cast<size_t>(element)];
    bool any = false;
    for (int k = 0; k < kBeamStations; ++k) any = any || r.moment[k] != 0 || r.shear[k] != 0 || r.torque[k] != 0;
    EXPECT_EQ(any, slot == 0 || slot == 2 || slot == 10) << slot;
  }
  // Both variable conditions bend the span: the snow through the continuity.
  EXPECT_NE(BeamResults[10][static_cast<size_t>(element)].moment[0], 0);

  std::string expected;
  static const char* const zones[3] = {"left", "centre", "right"};
  for (const auto& [ls, f] : kHandFactors) {
    int zone[3][3][2];  // moment, shear, torsion; zone; max, min
    for (int c = 0; c < 3; ++c)
      for (int z = 0; z < 3; ++z) zone[c][z][0] = -2000000000, zone[c][z][1] = 2000000000;
    for (int k = 0; k < kBeamStations; ++k) {
      const int z = k <= 1 ? 0 : k <= 4 ? 1 : 2;  // stations 0-1, 2-4, 5-6
      for (int c = 0; c < 3; ++c) {
        std::vector<double> effects(static_cast<size_t>(Dimensions.nlod) + 1, 0.0);
        for (const HandCondition& h : conditions) {
          const BeamResultRecord& r = BeamResults[h.slot][static_cast<size_t>(element)];
          effects[static_cast<size_t>(h.slot)] = c == 0 ? r.moment[k] : c == 1 ? r.shear[k] : r.torque[k];
        }
        zone[c][z][0] = std::max(zone[c][z][0], Round(HandCombination(f, conditions, effects, +1)));
        zone[c][z][1] = std::min(zone[c][z][1], Round(HandCombination(f, conditions, effects, -1)));
      }
    }
    for (int z = 0; z < 3; ++z) {
      char line[200];
      std::snprintf(line, sizeof line,
                    "span 1 level 2 ls %d zone %s m_max %d m_min %d v_max %d v_min %d t_max %d t_min %d\n", ls,
                    zones[z], zone[0][z][0], zone[0][z][1], zone[1][z][0], zone[1][z][1], zone[2][z][0],
                    zone[2][z][1]);
      expected += line;
    }
  }
  EXPECT_EQ(out, expected);
}

}  // namespace
