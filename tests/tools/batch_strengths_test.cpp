// pelsar-batch strengths on buildings saved by the program itself, against
// the design strengths worked by hand.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "model/building.h"
#include "model/records/bar_type.h"
#include "model/records/concrete.h"
#include "model/records/dimensions.h"
#include "model/records/level.h"
#include "model/records/limit_state.h"
#include "model/records/project.h"
#include "model/reinforcement/reinf_rules.h"
#include "tests/support/batch_folder.h"

namespace {

// 0-based index in the building's tables of the steel and concrete named.
int SteelIndex(const char* name) {
  for (int i = 0; i < Dimensions.na; ++i)
    if (std::string(BarTypeTable[i].nome) == name) return i;
  ADD_FAILURE() << name;
  return 0;
}

int ConcreteIndex(int rck) {
  for (int i = 0; i < Dimensions.ncls; ++i)
    if (ConcreteClassTable[i].rck == rck) return i;
  ADD_FAILURE() << rck;
  return 0;
}

class BatchStrengths : public BatchFolderTest {
 protected:
  // Every level's beams and columns in `steel` (bars and stirrups) and Rck
  // 300, the default limit states of `code` at a site without seismic zone,
  // no steel reduction; saved as strengths.pel.
  void SaveBuilding(int code, const char* steel) {
    ProjectParameters.designCode = static_cast<int16_t>(code);
    ProjectParameters.seismicZone = 0;
    ProjectParameters.strengthReduction = 0;
    SetLimitStateDefaults();
    const int s = SteelIndex(steel);
    const int c = ConcreteIndex(300);
    for (int l = 0; l < Dimensions.nl; ++l) {
      BeamSpecTable.bars[l].tl = BeamSpecTable.bars[l].ts = static_cast<int16_t>(s);
      ColumnSpecTable.bars[l].tl = ColumnSpecTable.bars[l].ts = static_cast<int16_t>(s);
      LevelTable[l].clsTrv = LevelTable[l].clsPil = static_cast<int16_t>(c);
    }
    ASSERT_TRUE(Building->Save(1, Path("strengths.pel")));
  }
  int Strengths(const std::string& args, std::string& out) { return Batch("strengths " + args, out); }
  static int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  }
};

// Rck 300: fck 24900, fctk 1803, ftk 5603, fbk 4057; B450C ts 4500, dr 75.
// Code 0 default factors (x100) of states 0..3, concrete 223/191/167/177,
// tension 100/100/100/150, shear 225/200/175/150, steel 135/130/125/115, bond
// 150: fc 249 / 223 = 1.11659, ft 18.03 / 100, fy 4500 / 135 = 33.33333,
// tau_limit 56.03 / 225 = 0.24902, tau_base 0.3 x 56.03 / 225 = 0.07471 (state 1:
// 0.3 x 56.03 / 200 = 0.084045, printed 0.08405) and so
// on; bond 4057 / (100 x 150) = 0.27047; anchorage trunc(3913.04 / 108.19) =
// 36; strain 0.0009 x 75.
const char kB450CRck300Level[] =
    "ls 0 fc 1.11659 ft 0.18030 fy 33.33333 fyw 33.33333 tau_base 0.07471 tau_limit 0.24902\n"
    "level %d ls 1 fc 1.30366 ft 0.18030 fy 34.61538 fyw 34.61538 tau_base 0.08405 tau_limit 0.28015\n"
    "level %d ls 2 fc 1.49102 ft 0.18030 fy 36.00000 fyw 36.00000 tau_base 0.09605 tau_limit 0.32017\n"
    "level %d ls 3 fc 1.40678 ft 0.12020 fy 39.13043 fyw 39.13043 tau_base 0.11206 tau_limit 0.37353\n"
    "level %d bond 0.27047 anchorage_diam 36 min_anchorage_diam 40 steel_modulus 21000 ultimate_strain 0.06750 "
    "high_yield 1\n";

std::string LevelLines(const char* format, int level) {
  std::string text = "level " + std::to_string(level) + " " + format;
  const std::string mark = "%d";
  for (size_t at; (at = text.find(mark)) != std::string::npos;) text.replace(at, mark.size(), std::to_string(level));
  return text;
}

TEST_F(BatchStrengths, BeamsAndColumnsOfEveryLevelUnderTheLimitStates2008) {
  SaveBuilding(DesignCode2008, "B450C");
  std::string expected;
  for (int l = 0; l < Dimensions.nl; ++l) expected += LevelLines(kB450CRck300Level, l);
  std::string out;
  EXPECT_EQ(Strengths("strengths.pel", out), 0);
  EXPECT_EQ(out, expected);
  EXPECT_EQ(Strengths("strengths.pel --for beams", out), 0);
  EXPECT_EQ(out, expected);
  EXPECT_EQ(Strengths("strengths.pel --for columns", out), 0);
  EXPECT_EQ(out, expected);
  // Footings: the foundation level alone, from the column steel and concrete.
  EXPECT_EQ(Strengths("strengths.pel --for footings", out), 0);
  EXPECT_EQ(out, LevelLines(kB450CRck300Level, 0));
}

TEST_F(BatchStrengths, AllowableStressesGiveSlotEightOnly) {
  SaveBuilding(DesignCodeAllowable96, "FeB44K");
  // ta 2600 / 100; fca 9750, tc0 600, tc1 1829 x 0.0001; fctk 1803 x 0.0001;
  // bond 4057 / (100 x 100); trunc(2600 / (400 x 0.4057)) = 16; strain 0.12
  // capped to 0.01.
  const char level[] =
      "ls 8 fc 0.97500 ft 0.18030 fy 26.00000 fyw 26.00000 tau_base 0.06000 tau_limit 0.18290\n"
      "level %d bond 0.40570 anchorage_diam 16 min_anchorage_diam 40 steel_modulus 21000 ultimate_strain 0.01000 "
      "high_yield 1\n";
  std::string expected;
  for (int l = 0; l < Dimensions.nl; ++l) expected += LevelLines(level, l);
  std::string out;
  EXPECT_EQ(Strengths("strengths.pel --for columns", out), 0);
  EXPECT_EQ(out, expected);
}

TEST_F(BatchStrengths, ZeroMaterialFactorLeavesItsStateOut) {
  ProjectParameters.designCode = DesignCode2008;
  SetLimitStateDefaults();
  SaveBuilding(DesignCode2008, "B450C");
  LimitStateTable[LimitStateRare].steelFactor = 0;
  ASSERT_TRUE(Building->Save(1, Path("strengths.pel")));
  std::string out;
  EXPECT_EQ(Strengths("strengths.pel", out), 0);
  EXPECT_EQ(out.find("ls 2 "), std::string::npos) << out;
  EXPECT_NE(out.find("level 0 ls 3 fc 1.40678"), std::string::npos) << out;
  // Said once per level, naming the factor; no other warning.
  EXPECT_NE(out.find("warning 0 -1 0  Stato limite Raro: coefficiente parziale dell'acciaio nullo, resistenze del "
                     "livello 1 non calcolate\n"),
            std::string::npos)
      << out;
  EXPECT_EQ(Count(out, "warning "), Count(out, " bond "));
}

TEST_F(BatchStrengths, ABarWithoutBondReductionIsNamedAndTheUltimateStrengthsStand) {
  ProjectParameters.designCode = DesignCode2008;
  SetLimitStateDefaults();
  SaveBuilding(DesignCode2008, "B450C");
  for (int i = 0; i < Dimensions.na; ++i) BarTypeTable[i].gmb = 0;
  ASSERT_TRUE(Building->Save(1, Path("strengths.pel")));
  std::string out;
  EXPECT_EQ(Strengths("strengths.pel", out), 0);
  EXPECT_NE(out.find("level 0 ls 3 fc 1.40678"), std::string::npos) << out;
  EXPECT_NE(out.find("level 0 bond 0.00000 anchorage_diam 0 "), std::string::npos) << out;
  EXPECT_NE(out.find("fattore di riduzione dell'aderenza nullo, tensione di aderenza e ancoraggi del livello 1 non "
                     "calcolati"),
            std::string::npos)
      << out;
  EXPECT_EQ(out.find("resistenze"), std::string::npos) << out;
}

TEST_F(BatchStrengths, BadArgumentsAndUnreadableInput) {
  SaveBuilding(DesignCode2008, "B450C");
  std::string out;
  EXPECT_EQ(Strengths("strengths.pel --for slabs", out), 2);
  EXPECT_EQ(Strengths("strengths.pel --with beams", out), 2);
  EXPECT_EQ(Strengths("missing.pel", out), 2);
  EXPECT_EQ(out, "");
}

}  // namespace
