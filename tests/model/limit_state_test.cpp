// Limit-state defaults per design code, the switch and exposure rules, the
// flag word, the capacity-design defaults and the check summary.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "model/records/limit_state.h"
#include "model/records/project.h"
#include "platform/strings.h"

namespace {

// The tests set global project parameters, let SetLimitStateDefaults or a related call rebuild
// LimitStateTable from them, then read the records, indexed 0 to 8 by limit state. Since the
// defaults are derived at the moment of the call, a parameter such as use class or environment has
// to be written before SetCode; a later write leaves the table as it was. The summary tests go one
// step further: InitCheckSummary turns the table's switches into CheckSummaryTable, so it must run
// after SetCode. Parameters and table are global, so the fixture restores and reallocates them
// around each test.
class LimitStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ProjectParameters = kDefaultProjectParameters;
    // A fatal failure here makes gtest skip the test body, which indexes the table without
    // checking that it exists.
    ASSERT_TRUE(AllocateLimitStates());
  }
  void TearDown() override {
    // WithoutTableNothingIsTouched has already freed the table when it gets here, so freeing twice
    // must be harmless.
    FreeLimitStates();
    ProjectParameters = kDefaultProjectParameters;
  }

  // Both fields are stored before the defaults are computed, because the switches depend on code
  // and zone together. The check summary is not refreshed here; tests that need it call
  // InitCheckSummary themselves.
  static void SetCode(int code, int zone) {
    ProjectParameters.designCode = static_cast<int16_t>(code);
    ProjectParameters.seismicZone = static_cast<int16_t>(zone);
    SetLimitStateDefaults();
  }

  // The six switches of state i as a string "strength stress crack absolute drift soil".
  static std::string Switches(int i) {
    const LimitStateRecord& r = LimitStateTable[i];
    std::string s;
    // The characters run in the order of the flag bits 1, 2, 4, 8, 16, 32, so a string can be
    // checked against checkFlags by hand: "100101" is 1 + 8 + 32 = 41. Any non-zero switch,
    // negative ones included, reads as '1'.
    for (int v : {r.strengthCheck, r.stressCheck, r.crackCheck, r.absoluteDriftCheck, r.interstoreyDriftCheck,
                  r.soilPressureCheck})
      s += v ? '1' : '0';
    return s;
  }
};

TEST_F(LimitStateTest, RecordLayoutMatchesTheStoredWords) {
  // w40 (check flags) and w41..w46 (switches) sit at bytes 80..93.
  LimitStateRecord r{};
  r.checkFlags = 0x1234;
  r.soilPressureCheck = 7;
  // Viewing the record as 16-bit words turns byte 80 into index 40. Checking the first and the
  // last word of the run is enough to notice a field added or removed before or between them.
  const auto* w = reinterpret_cast<const int16_t*>(&r);
  EXPECT_EQ(w[40], 0x1234);
  EXPECT_EQ(w[46], 7);
}

TEST_F(LimitStateTest, Code2008WithoutSeismicZone) {
  SetCode(DesignCode2008, 0);
  const char* names[9] = {"Quasi Permanente", "Frequente",   "Raro",           "Ultimo", "Sismico SLV/SLC",
                          "Sismico SLO/SLD",  "Sismico SLO", "Gerarchia res.", ""};
  for (int i = 0; i < 9; ++i) EXPECT_STREQ(LimitStateTable[i].name, names[i]) << i;
  // Serviceability: stresses and cracks (rare state stresses only); ultimate:
  // strength and soil pressure; no seismic state checks anything.
  const char* expected[9] = {"011000", "011000", "010000", "100001", "000000",
                             "000000", "000000", "000000", "000000"};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(Switches(i), expected[i]) << i;
  // The same switches as bits: "011000" gives 2 + 4 = 6, "010000" gives 2 and "100001" gives 1 +
  // 32 = 33.
  const int16_t flags[9] = {6, 6, 2, 33, 0, 0, 0, 0, 0};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(LimitStateTable[i].checkFlags, flags[i]) << i;

  const LimitStateRecord& u = LimitStateTable[LimitStateUltimate];
  EXPECT_EQ(u.permanentFavourable, 90);
  EXPECT_EQ(u.permanentAdverse, 130);
  EXPECT_EQ(u.manMadeAdverse, 150);
  EXPECT_EQ(u.naturalAdverse, 150);
  EXPECT_EQ(u.concreteCompressionFactor, 177);
  EXPECT_EQ(u.steelFactor, 115);
  EXPECT_EQ(u.soilFactor, 230);
  EXPECT_EQ(u.crackWidthRatio, 100);
  // Ordinary exposure, steel not sensitive: 0.3 and 0.4 mm.
  EXPECT_EQ(LimitStateTable[0].crackWidthLimit, 3);
  EXPECT_EQ(LimitStateTable[1].crackWidthLimit, 4);
  // The rare state has a limit although its crack switch is off: limits are filled in whether or
  // not the check applies. The drift limits of states 5 and 6 below are set in the same way
  // without a seismic zone.
  EXPECT_EQ(LimitStateTable[2].crackWidthLimit, 4);
  EXPECT_EQ(LimitStateTable[0].leadingPsi, Psi2);
  EXPECT_EQ(LimitStateTable[1].leadingPsi, Psi1);
  EXPECT_EQ(LimitStateTable[5].interstoreyDriftLimit, 50);
  EXPECT_EQ(LimitStateTable[6].interstoreyDriftLimit, 33);
  // The allowable-stress state is empty under this code.
  LimitStateRecord zero{};
  // The comparison covers every byte, so the name and each factor must be zero, not just the
  // switches.
  EXPECT_EQ(std::memcmp(&LimitStateTable[8], &zero, sizeof zero), 0);
}

TEST_F(LimitStateTest, Code2008SeismicStatesFollowUseClassAndConstructionType) {
  struct Case {
    int useClass, constructionType;
    const char* damage;
    const char* operational;
  };
  // Only use class 3 with construction type 2 is strategic.
  const Case cases[] = {{3, 2, "010000", "000010"},
                        {1, 1, "000010", "000000"},
                        {3, 1, "000010", "000000"},
                        {2, 2, "000010", "000000"}};
  for (const Case& c : cases) {
    ProjectParameters.useClass = static_cast<int16_t>(c.useClass);
    ProjectParameters.constructionType = static_cast<int16_t>(c.constructionType);
    SetCode(DesignCode2008, 2);
    SCOPED_TRACE(std::to_string(c.useClass) + "/" + std::to_string(c.constructionType));
    EXPECT_EQ(Switches(LimitStateSeismicLife), "100101");
    EXPECT_EQ(Switches(LimitStateSeismicDamage), c.damage);
    EXPECT_EQ(Switches(LimitStateSeismicOperational), c.operational);
    EXPECT_EQ(Switches(LimitStateCapacityDesign), "100000");
    EXPECT_EQ(Switches(LimitStateUltimate), "100001");
    EXPECT_EQ(LimitStateTable[LimitStateSeismicLife].checkFlags, 41);
  }
}

TEST_F(LimitStateTest, AllowableStressCode) {
  for (int zone : {0, 3}) {
    SetCode(DesignCodeAllowable96, zone);
    SCOPED_TRACE(zone);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(Switches(i), "000000") << i;
    EXPECT_EQ(Switches(LimitStateAllowable), zone ? "010111" : "010001");
    // Without a zone, stress and soil give 2 + 32 = 34; a seismic zone adds both drift checks, 8 +
    // 16, for 58.
    EXPECT_EQ(LimitStateTable[LimitStateAllowable].checkFlags, zone ? 58 : 34);
    EXPECT_STREQ(LimitStateTable[LimitStateAllowable].name, "Tens.Ammissibili");
    for (int i = 4; i < 8; ++i) EXPECT_STREQ(LimitStateTable[i].name, "") << i;
    // No exposure rule under this code: the 1996 defaults stay.
    EXPECT_EQ(LimitStateTable[0].crackWidthLimit, 2);
    EXPECT_EQ(LimitStateTable[1].crackWidthLimit, 4);
    EXPECT_EQ(LimitStateTable[0].concreteCompressionFactor, 223);
  }
  // Under the other two codes this exposure tightens the crack limits and raises the concrete
  // factor of state 0 to 250. Here the numbers must stay as they were, and the rare state must not
  // gain a crack check.
  ProjectParameters.environment = 2;
  ProjectParameters.steelSensitivity = 1;
  SetCode(DesignCodeAllowable96, 0);
  EXPECT_EQ(LimitStateTable[0].crackWidthLimit, 2);
  EXPECT_EQ(LimitStateTable[0].concreteCompressionFactor, 223);
  EXPECT_EQ(LimitStateTable[2].crackCheck, 0);
}

TEST_F(LimitStateTest, LimitStates96Code) {
  SetCode(DesignCodeLimitStates96, 0);
  EXPECT_EQ(Switches(LimitStateUltimate), "100000");
  // The soil pressure check sits in the allowable-stress state under this code, whereas the 2008
  // code puts it in the ultimate state.
  EXPECT_EQ(Switches(LimitStateAllowable), "000001");
  EXPECT_EQ(LimitStateTable[LimitStateUltimate].seismicFactor, 150);
  EXPECT_EQ(LimitStateTable[LimitStateUltimate].permanentAdverse, 140);
  SetCode(DesignCodeLimitStates96, 1);
  // Seismic zone: the ultimate state checks the displacements; no seismic state does.
  EXPECT_EQ(Switches(LimitStateUltimate), "100110");
  // Strength and the two drift checks: 1 + 8 + 16 = 25.
  EXPECT_EQ(LimitStateTable[LimitStateUltimate].checkFlags, 25);
  for (int i = 4; i < 8; ++i) EXPECT_EQ(Switches(i), "000000") << i;
}

TEST_F(LimitStateTest, ExposureRules) {
  struct Case {
    int code, environment, sensitive;
    // w32 holds the expected crack width limits in tenths of a millimetre and w24 the concrete
    // compression factors, both for states 0, 1 and 2.
    int16_t w32[3];
    int16_t w24[3];
    const char* cracks;  // crack switches of states 0, 1, 2
  };
  // The concrete factors follow the environment alone; code and steel sensitivity move only the
  // crack limits and switches. A limit of 0 does not mean "no check": with {0, 2, 4} and "110"
  // state 0 is still checked, so readers must go by the switch.
  const Case cases[] = {
      {0, 0, 0, {3, 4, 4}, {223, 191, 167}, "110"},
      {0, 0, 1, {2, 3, 4}, {223, 191, 167}, "110"},
      {0, 1, 0, {2, 3, 4}, {236, 207, 175}, "110"},
      {0, 1, 1, {0, 2, 4}, {236, 207, 175}, "110"},  // decompression and 0.2 mm
      {0, 2, 0, {2, 2, 4}, {250, 223, 200}, "110"},
      {0, 2, 1, {0, 2, 4}, {250, 223, 200}, "110"},
      {2, 0, 0, {2, 4, 0}, {223, 191, 167}, "110"},
      {2, 0, 1, {1, 2, 0}, {223, 191, 167}, "110"},
      {2, 1, 0, {1, 2, 0}, {236, 207, 175}, "110"},
      {2, 1, 1, {0, 1, 0}, {236, 207, 175}, "110"},
      // Very aggressive under code 2: the rare state is checked, the frequent
      // one keeps its default limit but is not checked.
      {2, 2, 0, {1, 4, 2}, {250, 223, 200}, "101"},
      {2, 2, 1, {0, 4, 1}, {250, 223, 200}, "101"},
  };
  for (const Case& c : cases) {
    ProjectParameters.environment = static_cast<int16_t>(c.environment);
    ProjectParameters.steelSensitivity = static_cast<int16_t>(c.sensitive);
    SetCode(c.code, 0);
    SCOPED_TRACE(std::to_string(c.code) + " " + std::to_string(c.environment) + " " + std::to_string(c.sensitive));
    std::string cracks;
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(LimitStateTable[i].crackWidthLimit, c.w32[i]) << i;
      EXPECT_EQ(LimitStateTable[i].concreteCompressionFactor, c.w24[i]) << i;
      cracks += LimitStateTable[i].crackCheck ? '1' : '0';
      // The flag word follows the switches.
      EXPECT_EQ((LimitStateTable[i].checkFlags & CheckBitCrack) != 0, LimitStateTable[i].crackCheck != 0) << i;
    }
    EXPECT_EQ(cracks, c.cracks);
  }
}

TEST_F(LimitStateTest, UnknownExposureKeepsTheDefaultLimits) {
  // The cases above cover environments 0 to 2 only. With 5 the limits stay at 2 and 3, the same
  // numbers as ordinary exposure with sensitive steel.
  ProjectParameters.environment = 5;
  ProjectParameters.steelSensitivity = 1;
  SetCode(DesignCode2008, 0);
  EXPECT_EQ(LimitStateTable[0].crackWidthLimit, 2);
  EXPECT_EQ(LimitStateTable[1].crackWidthLimit, 3);
  EXPECT_EQ(LimitStateTable[0].concreteCompressionFactor, 223);
}

TEST_F(LimitStateTest, FlagWordCountsEveryNonZeroSwitchOnce) {
  SetCode(DesignCode2008, 0);
  LimitStateRecord& r = LimitStateTable[2];
  // Starting with all bits set shows that the word is rebuilt from nothing, not added to.
  r.checkFlags = -1;  // stale bits are dropped
  // A switch counts as on or off, whatever its value: 5 must contribute 1, not its own bits 1 and
  // 4, and the -1 below must contribute only 4.
  r.strengthCheck = 5;
  r.stressCheck = 0;
  r.crackCheck = -1;
  r.absoluteDriftCheck = 0;
  r.interstoreyDriftCheck = 1;
  r.soilPressureCheck = 1;
  UpdateLimitStateFlags();
  EXPECT_EQ(r.checkFlags, 1 + 4 + 16 + 32);
}

TEST_F(LimitStateTest, ResetNamesKeepsMaterialFactorsAndSwitches) {
  SetCode(DesignCode2008, 2);
  // The 999s are markers: the one in the steel factor must survive the reset, the one in the
  // permanent factor must be replaced by the 140 of the new code.
  LimitStateTable[3].steelFactor = 999;
  LimitStateTable[3].permanentAdverse = 999;
  LimitStateTable[3].accompanyingPsi = 0;
  // The code is changed directly, because SetCode would rebuild the whole record and wipe the
  // markers.
  ProjectParameters.designCode = DesignCodeLimitStates96;
  ResetLimitStateNames();
  const LimitStateRecord& u = LimitStateTable[3];
  EXPECT_EQ(u.permanentFavourable, 100);
  EXPECT_EQ(u.permanentAdverse, 140);
  EXPECT_EQ(u.seismicFactor, 150);
  EXPECT_EQ(u.accompanyingPsi, 1);
  EXPECT_EQ(u.steelFactor, 999);
  // Full defaults for the 1996 limit states would switch this off, so the 1 is left over from the
  // 2008 code. The strength switch of state 4 below stays on in the same way, even though that
  // state has lost its name.
  EXPECT_EQ(u.soilPressureCheck, 1);
  // The seismic states lose their names and factors under the 1996 codes.
  EXPECT_STREQ(LimitStateTable[4].name, "");
  EXPECT_EQ(LimitStateTable[4].seismicFactor, 0);
  EXPECT_EQ(LimitStateTable[4].strengthCheck, 1);
  EXPECT_STREQ(LimitStateTable[8].name, "Tens.Ammissibili");
}

TEST_F(LimitStateTest, WithoutTableNothingIsTouched) {
  FreeLimitStates();
  SetLimitStateDefaults();
  ResetLimitStateNames();
  UpdateLimitStateFlags();
  EXPECT_FALSE(LimitStateTable.Allocated());
  // The summary is separate from the limit-state table and is still filled: with no switches to
  // read, every cell becomes -1, "does not apply".
  InitCheckSummary();
  for (int c = 0; c < kCheckSummaryColumns; ++c)
    for (int i = 0; i < kLimitStateCount; ++i) EXPECT_EQ(CheckSummaryTable.failures[c][i], -1);
}

TEST(CapacityDesignDefaults, FollowTheDuctilityClass) {
  ProjectParameters = kDefaultProjectParameters;
  // A value other than the expected 255, to show that the call overwrites the rules as well as the
  // factors.
  ProjectParameters.capacityDesignRules = 3;
  ProjectParameters.ductilityClass = 0;
  SetCapacityDesignDefaults();
  const ProjectParametersRecord& p = ProjectParameters;
  EXPECT_EQ(p.capacityDesignRules, 255);
  EXPECT_EQ(p.gammaColumnMoment, 130);
  EXPECT_EQ(p.gammaColumnShear, 130);
  EXPECT_EQ(p.columnConcreteShare, 55);
  EXPECT_EQ(p.gammaBeamShear, 120);
  EXPECT_EQ(p.gammaWallShear, 120);
  EXPECT_EQ(p.gammaWallAxial, 150);
  EXPECT_EQ(p.wallConcreteShare, 35);
  EXPECT_EQ(p.gammaFoundation, 130);

  // Class B gives back the stored defaults of a new building.
  ProjectParameters.ductilityClass = 1;
  SetCapacityDesignDefaults();
  // Equality over the whole record means class B writes back each value class 0 had changed, and
  // that neither call touches an unrelated parameter.
  EXPECT_EQ(std::memcmp(&ProjectParameters, &kDefaultProjectParameters, sizeof ProjectParameters), 0);
  ProjectParameters = kDefaultProjectParameters;
}

TEST_F(LimitStateTest, CheckSummaryFollowsTheSwitches) {
  SetCode(DesignCode2008, 2);
  // A leftover count, which the call must replace; afterwards 0 means the check applies with no
  // failure so far, and -1 that it does not apply.
  CheckSummaryTable.failures[0][0] = 12;
  InitCheckSummary();
  // The ultimate state: strength and soil pressure apply.
  EXPECT_EQ(CheckSummaryTable.failures[CheckStrength][3], 0);
  EXPECT_EQ(CheckSummaryTable.failures[CheckSoilPressure][3], 0);
  EXPECT_EQ(CheckSummaryTable.failures[CheckStress][3], -1);
  // Quasi-permanent: stress and crack.
  EXPECT_EQ(CheckSummaryTable.failures[CheckStress][0], 0);
  EXPECT_EQ(CheckSummaryTable.failures[CheckCrack][0], 0);
  EXPECT_EQ(CheckSummaryTable.failures[CheckStrength][0], -1);
  // Life safety: absolute displacement (w44) goes to column 4, not 3.
  EXPECT_EQ(CheckSummaryTable.failures[CheckAbsoluteDrift][4], 0);
  EXPECT_EQ(CheckSummaryTable.failures[CheckInterstoreyDrift][4], -1);
  // Damage state (not strategic): drift.
  EXPECT_EQ(CheckSummaryTable.failures[CheckInterstoreyDrift][5], 0);
  EXPECT_EQ(CheckSummaryTable.failures[CheckStrength][7], 0);
  for (int c = 0; c < kCheckSummaryColumns; ++c)
    for (int i = 0; i < kLimitStateCount; ++i) {
      // The comparison macro takes its arguments by reference, and a reference to a packed double
      // could be misaligned. The starting ratio is 1000 in every cell, whether the check applies
      // or not.
      const double ratio = CheckSummaryTable.minRatio[c][i];  // packed: copy, do not bind
      EXPECT_EQ(ratio, 1000.0);
      EXPECT_EQ(CheckSummaryTable.failures[c][8], -1);
    }
  // Stored column-major: [c][i] at position 9c + i.
  const auto* flat = reinterpret_cast<const int16_t*>(&CheckSummaryTable);
  // Neighbouring states with different answers pin the order: the ultimate state checks soil
  // pressure and the rare state does not. Reading from the start of the structure also requires
  // the failure counts to come first in it.
  EXPECT_EQ(flat[9 * CheckSoilPressure + 3], 0);
  EXPECT_EQ(flat[9 * CheckSoilPressure + 2], -1);
}

TEST_F(LimitStateTest, CheckSummaryWithoutCapacityDesignRules) {
  SetCode(DesignCode2008, 2);
  // Cleared after SetCode, so the switch of the capacity-design state stays on, as the assertion
  // confirms. The -1 below therefore comes from InitCheckSummary reading the rules itself, and the
  // other states keep their checks.
  ProjectParameters.capacityDesignRules = 0;
  ASSERT_NE(LimitStateTable[LimitStateCapacityDesign].strengthCheck, 0);
  InitCheckSummary();
  EXPECT_EQ(CheckSummaryTable.failures[CheckStrength][LimitStateCapacityDesign], -1);
  EXPECT_EQ(CheckSummaryTable.failures[CheckStrength][LimitStateSeismicLife], 0);
}

TEST(LimitStateNames, StringTable) {
  // The first nine follow the order of the limit-state table; the tenth, "SLC", has no record
  // there, since the table ends at index 8.
  const char* shortNames[10] = {"QP", "FR", "RA", "SLU", "SLV", "SLD", "SLO", "GR", "TA", "SLC"};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(LoadResString(10330 + i), shortNames[i]) << i;
  EXPECT_EQ(LoadResString(10320), "Quasi Perm.");
  // Resource strings hold accented letters as single bytes, so \xE0 is one character; the space
  // after it ends the escape.
  EXPECT_EQ(LoadResString(10326), "Operativit\xE0 Sis.");
  EXPECT_EQ(LoadResString(10329), "Collasso Sis.");
  EXPECT_EQ(LoadResString(10340), "Q.Permanente");
  EXPECT_EQ(LoadResString(10348), "T.Ammissibili");
}

}  // namespace
