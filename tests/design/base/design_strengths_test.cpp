// The design strengths of a level for both codes, worked by hand, and the
// small bar functions.
#include <gtest/gtest.h>

#include <cstdio>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "design/base/design_base.h"
#include "design/columns/column_design.h"
#include "model/fields.h"
#include "model/messages.h"
#include "model/records/bar_type.h"
#include "model/records/concrete.h"
#include "model/records/limit_state.h"
#include "model/records/project.h"
#include "tests/support/fresh_building.h"

namespace {

// B450C-like bars, FeB44k-like stirrups and a concrete of fck 250 kg/cm2.
BarTypeRecord Steel(int ts, int ta, int dr, int gl = 0) {
  // The record starts all zero, so a field not set below reads 0 and the name is empty until a
  // test sets one. Two fields come straight back in the results: la as the minimum anchorage of 40
  // diameters, and me times ten as the steel modulus, 2100 -> 21000.
  BarTypeRecord b{};
  b.ts = static_cast<int16_t>(ts);
  b.ta = static_cast<int16_t>(ta);
  b.dr = static_cast<int16_t>(dr);
  b.la = 40;
  b.gl = static_cast<int16_t>(gl);
  b.gmb = 100;
  b.me = 2100;
  return b;
}

// The stored values are hundredths of kg/cm2, so a strength in kg/mm2 is the value over 100 and
// over the percent factor: 25000 / (100 x 150) = 1.6667. The shear base of the limit states has no
// field of its own here, it is 0.3 of the ftk strength; tc0 and tc1 count only for the allowable
// stresses.
ConcreteClassRecord StrengthsConcrete() {
  ConcreteClassRecord c{};
  c.fck = 25000;   // 250 kg/cm2
  c.fctk = 1800;   // 18
  c.ftk = 600;     // 6
  c.fbk = 2700;    // 27
  c.fca = 8500;    // 85
  c.tc0 = 600;     // 6
  c.tc1 = 1800;    // 18
  return c;
}

// Puts the same round partial factors in every limit state slot, so an expected value does not
// depend on the defaults of a code. A test changes a single factor or flag after this and before
// it fills a level.
class DesignStrengths : public FreshBuildingTest {
 protected:
  void SetUp() override {
    FreshBuildingTest::SetUp();
    for (int k = 0; k < kLimitStateCount; ++k) {
      LimitStateRecord& ls = LimitStateTable[k];
      // Factors are percentages: 115 stands for 1.15. Dividing kg/cm2 by the percent value also
      // turns the result into kg/mm2, as 4500 / 1.15 = 3913 kg/cm2 and 4500 / 115 = 39.13 kg/mm2.
      ls.steelFactor = 115;
      ls.concreteCompressionFactor = 150;
      ls.concreteTensionFactor = 150;
      ls.concreteShearFactor = 150;
      ls.bondFactor = 150;
      // A slot without a strength, stress or crack check gets no strengths, so each one has the
      // strength bit here and a test that wants a slot empty takes it away.
      ls.checkFlags = CheckBitStrength;
    }
    ProjectParameters.strengthReduction = 0;
  }
};

// One level filled under one code and read at one limit state slot. The strengths are in kg/mm2,
// the reduction in percent of the steel strength, and the anchorage in whole bar diameters, cut
// and not rounded.
struct StrengthCase {
  std::string name;
  int code;
  int reductionPct;
  int limitState;
  double barSteel, stirrupSteel, compression, tension, shearLimit, shearBase, bond;
  int anchorage;
};

// Adds the parameter to the common fixture in a class of its own, so the plain tests of
// DesignStrengths run once and not once for each case.
class DesignStrengthCases : public DesignStrengths, public ::testing::WithParamInterface<StrengthCase> {};

TEST_P(DesignStrengthCases, ByHand) {
  const StrengthCase& c = GetParam();
  ProjectParameters.designCode = static_cast<int16_t>(c.code);
  ProjectParameters.strengthReduction = static_cast<int16_t>(c.reductionPct);
  CProgetto p;
  ASSERT_TRUE(p.HasLevelData());
  // Bars and stirrups get different steels, 4500 against 4400 and 2550 against 2600, so a strength
  // taken from the wrong argument shows in barSteel or stirrupSteel.
  p.FillLevelDesignData(1, Steel(4500, 2550, 75), StrengthsConcrete(), Steel(4400, 2600, 75));
  const LevelDesignRecord& d = p.LevelDesignData(1);
  const int k = c.limitState;
  EXPECT_NEAR(d.barSteel[k], c.barSteel, 1e-9);
  EXPECT_NEAR(d.stirrupSteel[k], c.stirrupSteel, 1e-9);
  EXPECT_NEAR(d.concreteCompression[k], c.compression, 1e-9);
  EXPECT_NEAR(d.concreteTension[k], c.tension, 1e-9);
  EXPECT_NEAR(d.shearLimit[k], c.shearLimit, 1e-9);
  EXPECT_NEAR(d.shearBase[k], c.shearBase, 1e-9);
  EXPECT_NEAR(d.bondStrength, c.bond, 1e-12);
  EXPECT_EQ(d.anchorageDiameters, c.anchorage);
  // These three come from the bar type alone and are the same in all the cases: la, me x 10, and a
  // yield of 4500 that counts as high-yield even where the allowable stress ta gives the strength.
  EXPECT_EQ(d.minAnchorageDiameters, 40);
  EXPECT_EQ(d.steelModulus, 21000);
  EXPECT_EQ(d.highYieldSteel, 1);
}

// Expected values stand as quotients where they have no short decimal form, because they are
// compared within 1e-9. The name of a case becomes part of the test's name, so it must be unique
// and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Codes, DesignStrengthCases,
    ::testing::Values(
        // 4500 / 115 = 39.1304 kg/mm2 (450 MPa / 1.15); 250 / 150 = 1.6667; 18 / 150;
        // 6 / 150 and 0.3 x 6 / 150; bond 2700 / (100 x 150) = 0.18;
        // anchorage 3913.04 / (400 x 0.18) = 54.3 -> 54 diameters.
        StrengthCase{"LimitStates2008Ultimate", DesignCode2008, 0, LimitStateUltimate, 4500.0 / 115,
                     4400.0 / 115, 250.0 / 150, 18.0 / 150, 6.0 / 150, 1.8 / 150, 0.18, 54},
        // A 10 % steel reduction: 4500 x 0.9 / 115 = 35.217; 3521.7 / 72 = 48.9 -> 48.
        StrengthCase{"LimitStates2008SteelReducedTenPercent", DesignCode2008, 10, LimitStateUltimate,
                     4050.0 / 115, 3960.0 / 115, 250.0 / 150, 18.0 / 150, 6.0 / 150, 1.8 / 150, 0.18, 48},
        StrengthCase{"LimitStates1996Ultimate", DesignCodeLimitStates96, 0, LimitStateUltimate, 4500.0 / 115,
                     4400.0 / 115, 250.0 / 150, 18.0 / 150, 6.0 / 150, 1.8 / 150, 0.18, 54},
        // Allowable stresses, slot 8: ta / 100, fca 8500 x 0.0001 = 0.85, tc0 0.06,
        // tc1 0.18, tension fctk 1800 x 0.0001 = 0.18 kg/mm2 like every other slot;
        // anchorage ta 2550 / 72 = 35.4 -> 35.
        StrengthCase{"AllowableStresses1996", DesignCodeAllowable96, 0, LimitStateAllowable, 25.5, 26.0, 0.85,
                     0.18, 0.18, 0.06, 0.18, 35}),
    [](const ::testing::TestParamInfo<StrengthCase>& info) { return info.param.name; });

TEST_F(DesignStrengths, SwitchedOffLimitStateGetsNoStrengthsAndTakesEffectWithTheNextObject) {
  ProjectParameters.designCode = DesignCode2008;
  // Only this slot loses its strengths; the frequent state keeps the fixture's strength bit and
  // must still be computed, which the last check of the block shows.
  LimitStateTable[LimitStateRare].checkFlags = CheckBitAbsoluteDrift;  // none of strength, stress, crack
  {
    CProgetto p;
    p.FillLevelDesignData(1, Steel(4500, 2550, 75), StrengthsConcrete(), Steel(4500, 2550, 75));
    EXPECT_EQ(p.LevelDesignData(1).barSteel[LimitStateRare], 0.0);
    EXPECT_EQ(p.LevelDesignData(1).concreteCompression[LimitStateRare], 0.0);
    EXPECT_GT(p.LevelDesignData(1).barSteel[LimitStateFrequent], 0.0);
  }
  // The crack bit alone is enough to have the slot computed again: 4500 / 115 without the strength
  // bit.
  LimitStateTable[LimitStateRare].checkFlags = CheckBitCrack;
  CProgetto q;
  q.FillLevelDesignData(1, Steel(4500, 2550, 75), StrengthsConcrete(), Steel(4500, 2550, 75));
  EXPECT_NEAR(q.LevelDesignData(1).barSteel[LimitStateRare], 4500.0 / 115, 1e-9);
}

// Both divisors are set to 0 at once. The anchorage divides the steel strength by the bond
// strength, so a bond of 0 would be a second division by zero; it must read 0 diameters instead.
TEST_F(DesignStrengths, ZeroMaterialFactorGivesNoStrengthInsteadOfInfinity) {
  ProjectParameters.designCode = DesignCode2008;
  LimitStateTable[LimitStateUltimate].steelFactor = 0;
  LimitStateTable[LimitStateUltimate].bondFactor = 0;
  CProgetto p;
  p.FillLevelDesignData(1, Steel(4500, 2550, 75), StrengthsConcrete(), Steel(4500, 2550, 75));
  EXPECT_EQ(p.LevelDesignData(1).barSteel[LimitStateUltimate], 0.0);
  EXPECT_EQ(p.LevelDesignData(1).bondStrength, 0.0);
  EXPECT_EQ(p.LevelDesignData(1).anchorageDiameters, 0);
}

TEST_F(DesignStrengths, ZeroFactorLeavesTheWholeSlotUncomputedWithAWarning) {
  ProjectParameters.designCode = DesignCode2008;
  // Messages are kept by project phase. The phase is set before the fill so that the warning lands
  // in list 4, and that list is emptied first because the test counts its entries.
  ProjectPhase = 4;
  MessageList.Clear(4);
  LimitStateTable[LimitStateRare].concreteTensionFactor = 0;
  CProgetto p;
  p.FillLevelDesignData(1, Steel(4500, 2550, 75), StrengthsConcrete(), Steel(4500, 2550, 75));
  const LevelDesignRecord& d = p.LevelDesignData(1);
  // Nothing of the slot is stored, not only the strength that divides by 0.
  EXPECT_EQ(d.concreteTension[LimitStateRare], 0.0);
  EXPECT_EQ(d.barSteel[LimitStateRare], 0.0);
  EXPECT_EQ(d.concreteCompression[LimitStateRare], 0.0);
  EXPECT_EQ(d.shearLimit[LimitStateRare], 0.0);
  // The other slots are computed as usual.
  EXPECT_NEAR(d.barSteel[LimitStateUltimate], 4500.0 / 115, 1e-9);
  // Under this code the bond follows the factor of the ultimate state, so a rare state left
  // uncomputed does not touch it: 2700 / (100 x 150) = 0.18.
  EXPECT_NEAR(d.bondStrength, 0.18, 1e-12);
  ASSERT_EQ(MessageList.count[4], 1);
  const tMessage& m = MessageList.items[4][0];
  EXPECT_EQ(MessageTextSeverity(m.text), SeverityWarning);
  // The text counts levels from 1 and the record's level field from 0, so level index 1 reads
  // "livello 2" and m.level stays 1.
  EXPECT_NE(m.text.find("livello 2"), std::string::npos) << m.text;
  // It names the factor that is 0.
  EXPECT_NE(m.text.find("coefficiente parziale del calcestruzzo a trazione nullo"), std::string::npos) << m.text;
  EXPECT_EQ(m.level, 1);
}

// The bond divides by two percentages, the bar's own reduction gmb and the bond factor of the
// ultimate state. Either one at 0 must leave the bond and the anchorage at 0, keep the strengths
// of the slot, and give one message that names the factor at fault.
TEST_F(DesignStrengths, AZeroBondFactorLeavesOnlyTheBondUncomputedAndSaysWhichFactor) {
  ProjectParameters.designCode = DesignCode2008;
  ProjectPhase = 4;
  struct Case {
    const char* what;
    int16_t barReduction, stateFactor;
    const char* said;  // nullptr: no message
  };
  const Case cases[] = {
      {"both factors set", 100, 150, nullptr},
      {"the bar's reduction is 0", 0, 150, "Tipo barra B450C: fattore di riduzione dell'aderenza nullo"},
      {"the state's factor is 0", 100, 0, "coefficiente parziale dell'aderenza nullo"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Emptied for each case, since the checks below want exactly one message or none.
    MessageList.Clear(4);
    LimitStateTable[LimitStateUltimate].bondFactor = c.stateFactor;
    BarTypeRecord bar = Steel(4500, 2550, 75);
    // Steel() leaves the name empty, and the message about the bar's reduction quotes it.
    SetName(bar.nome, "B450C");
    bar.gmb = c.barReduction;
    CProgetto p;
    p.FillLevelDesignData(1, bar, StrengthsConcrete(), bar);
    const LevelDesignRecord& d = p.LevelDesignData(1);
    // The ultimate strengths are computed whatever the bond: fyk / 1.15 and
    // fck / 1.5 with the default factors.
    EXPECT_NEAR(d.barSteel[LimitStateUltimate], 4500.0 / 115, 1e-9);
    EXPECT_NEAR(d.concreteCompression[LimitStateUltimate], 250.0 / 150, 1e-9);
    if (!c.said) {
      // fbd = fbk / (gmb x factor) = 27 kg/cm2 x 100 / (1.00 x 1.50 x 100 x 100) = 0.18 kg/mm2.
      EXPECT_NEAR(d.bondStrength, 0.18, 1e-12);
      EXPECT_EQ(MessageList.count[4], 0);
      continue;
    }
    EXPECT_EQ(d.bondStrength, 0.0);
    ASSERT_EQ(MessageList.count[4], 1);
    const std::string& text = MessageList.items[4][0].text;
    EXPECT_NE(text.find(c.said), std::string::npos) << text;
    EXPECT_NE(text.find("tensione di aderenza e ancoraggi del livello 2 non calcolati"), std::string::npos) << text;
    // The strengths were computed, so the message must speak of bond and anchorage only and not
    // say that the strengths were left out.
    EXPECT_EQ(text.find("resistenze"), std::string::npos) << text;
  }
}

TEST_F(DesignStrengths, RefillingALevelClearsWhatTheOldFillLeft) {
  ProjectParameters.designCode = DesignCode2008;
  CProgetto p;
  p.FillLevelDesignData(1, Steel(4500, 2550, 75), StrengthsConcrete(), Steel(4500, 2550, 75));
  // Without a value from the first fill, the zero read after the second one would prove nothing.
  ASSERT_GT(p.LevelDesignData(1).barSteel[LimitStateRare], 0.0);
  // The flag changes under an object that already exists, so the second fill has to read the limit
  // state table again and also clear the slot it now skips.
  LimitStateTable[LimitStateRare].checkFlags = 0;
  p.FillLevelDesignData(1, Steel(4500, 2550, 75), StrengthsConcrete(), Steel(4500, 2550, 75));
  EXPECT_EQ(p.LevelDesignData(1).barSteel[LimitStateRare], 0.0);
}

TEST_F(DesignStrengths, AFreshObjectReadsZeroInEverySlot) {
  CProgetto p;
  ASSERT_TRUE(p.HasLevelData());
  for (int l = 0; l < p.LevelCount(); ++l) {
    const LevelDesignRecord& d = p.LevelDesignData(l);
    for (int k = 0; k < kLimitStateCount; ++k) {
      EXPECT_EQ(d.barSteel[k], 0.0);
      EXPECT_EQ(d.concreteTension[k], 0.0);
    }
    EXPECT_EQ(d.bondStrength, 0.0);
    EXPECT_EQ(d.anchorageDiameters, 0);
  }
}

// ---- the program's own materials with the default factors of each code ----

// The compiled-in bar type and concrete of that name.
const BarTypeRecord& DefaultSteel(const char* name) {
  // The search fails the test but still returns the first entry, because a function that returns a
  // reference cannot use the fatal assertions, which need a void function. A wrong name therefore
  // shows as this failure, followed by wrong numbers.
  for (const BarTypeRecord& b : kDefaultBarTypes)
    if (std::string(b.nome) == name) return b;
  ADD_FAILURE() << name;
  return kDefaultBarTypes[0];
}

const ConcreteClassRecord& Rck300() {
  for (const ConcreteClassRecord& c : kDefaultConcreteClasses)
    if (c.rck == 300) return c;
  ADD_FAILURE() << "Rck 300";
  return kDefaultConcreteClasses[0];
}

// Runs the same fill with the program's own materials and default factors, which the fixture above
// replaces with round ones.
class DefaultFactorStrengths : public FreshBuildingTest {
 protected:
  // The default limit states of `code` at a site without seismic zone, no
  // steel reduction; level 1 filled with `bar` for bars and stirrups.
  const LevelDesignRecord& Fill(int code, const char* bar) {
    // Code and zone are set before SetLimitStateDefaults, which makes the table for them, and the
    // design object is filled only when the table is ready.
    ProjectParameters.designCode = static_cast<int16_t>(code);
    ProjectParameters.seismicZone = 0;
    ProjectParameters.strengthReduction = 0;
    SetLimitStateDefaults();
    // A new object replaces the one before it, so a reference returned by an earlier call must not
    // be read after the next one.
    design_ = std::make_unique<CProgetto>();
    design_->FillLevelDesignData(1, DefaultSteel(bar), Rck300(), DefaultSteel(bar));
    return design_->LevelDesignData(1);
  }
  std::unique_ptr<CProgetto> design_;
};

struct DefaultStrengthRow {
  int limitState;
  double fc, ft, fy, tauLimit, tauBase;
};

// Rck 300: fck 24900, fctk 1803, ftk 5603, fbk 4057; B450C ts 4500.
// The rows are the hand values of the default factors of code 0.
TEST_F(DefaultFactorStrengths, Code2008WithB450CAndRck300) {
  // The rows below are worked from these four values. If the compiled-in class changes, the test
  // stops here instead of failing in every row.
  ASSERT_EQ(Rck300().fck, 24900);
  ASSERT_EQ(Rck300().fctk, 1803);
  ASSERT_EQ(Rck300().ftk, 5603);
  ASSERT_EQ(Rck300().fbk, 4057);
  const LevelDesignRecord& d = Fill(DesignCode2008, "B450C");
  // Each row divides by the percent factors of its own slot. For slots 0 to 3 these are 223, 191,
  // 167 and 177 for compression, as in 249 / 177 = 1.40678; 135, 130, 125 and 115 for steel; 225,
  // 200, 175 and 150 for shear, as in 56.03 / 150 = 0.37353. The base is 0.3 of the shear limit.
  const DefaultStrengthRow rows[] = {
      {0, 1.11659, 0.18030, 33.3333, 0.24902, 0.07471},
      {1, 1.30366, 0.18030, 34.6154, 0.28015, 0.08404},
      {2, 1.49102, 0.18030, 36.0000, 0.32017, 0.09605},
      {3, 1.40678, 0.12020, 39.1304, 0.37353, 0.11206},
  };
  for (const DefaultStrengthRow& r : rows) {
    SCOPED_TRACE(r.limitState);
    // The tolerances are half a unit of the last digit written in the rows: five decimals for
    // concrete, four for steel.
    EXPECT_NEAR(d.concreteCompression[r.limitState], r.fc, 5e-6);
    EXPECT_NEAR(d.concreteTension[r.limitState], r.ft, 5e-6);
    EXPECT_NEAR(d.barSteel[r.limitState], r.fy, 5e-5);
    EXPECT_NEAR(d.stirrupSteel[r.limitState], r.fy, 5e-5);
    EXPECT_NEAR(d.shearLimit[r.limitState], r.tauLimit, 5e-6);
    EXPECT_NEAR(d.shearBase[r.limitState], r.tauBase, 6e-6);  // 0.084045 given as 0.08404
  }
  // Without a seismic zone the slots from 4 on stay empty, and so does the allowable stress slot,
  // which belongs to another code.
  for (int k = 4; k < kLimitStateCount; ++k) {
    EXPECT_EQ(d.barSteel[k], 0.0) << k;
    EXPECT_EQ(d.concreteCompression[k], 0.0) << k;
  }
  // bond 4057 / (100 x 150); trunc(3913.04 / (400 x 0.27047)) = 36.
  EXPECT_NEAR(d.bondStrength, 0.27047, 5e-6);
  EXPECT_EQ(d.anchorageDiameters, 36);
  EXPECT_EQ(d.minAnchorageDiameters, 40);
  EXPECT_EQ(d.steelModulus, 21000);
  // 0.0009 x 75, the elongation of this steel.
  EXPECT_NEAR(d.steelUltimateStrain, 0.0675, 1e-12);
  EXPECT_EQ(d.highYieldSteel, 1);
}

TEST_F(DefaultFactorStrengths, AllowableStressesWithFeB44KAndFeB32K) {
  const LevelDesignRecord& d = Fill(DesignCodeAllowable96, "FeB44K");
  const int k = LimitStateAllowable;
  EXPECT_NEAR(d.barSteel[k], 26.00, 1e-12);
  EXPECT_NEAR(d.concreteCompression[k], 0.975, 1e-12);
  EXPECT_NEAR(d.shearBase[k], 0.0600, 1e-12);
  EXPECT_NEAR(d.shearLimit[k], 0.1829, 1e-12);
  EXPECT_NEAR(d.concreteTension[k], 0.1803, 1e-12);  // fctk in kg/mm2, not kg/cm2
  EXPECT_NEAR(d.bondStrength, 0.40570, 1e-12);        // 4057 / (100 x 100)
  EXPECT_EQ(d.anchorageDiameters, 16);                // trunc(2600 / 162.28)
  // The allowable stress code fills its own slot and leaves those below it at 0.
  for (int s = 0; s < LimitStateAllowable; ++s) EXPECT_EQ(d.barSteel[s], 0.0) << s;
  // FeB32K, hooked and not high-yield: bond 4057 / (225 x 100) = 0.18031;
  // trunc(1600 / (400 x 0.18031)) - 20 = 22 - 20.
  const LevelDesignRecord& e = Fill(DesignCodeAllowable96, "FeB32K");
  EXPECT_EQ(e.highYieldSteel, 0);
  EXPECT_NEAR(e.bondStrength, 4057.0 / 22500, 1e-12);
  EXPECT_EQ(e.anchorageDiameters, 2);
}

TEST_F(DefaultFactorStrengths, LimitStates1996UltimateState) {
  const LevelDesignRecord& d = Fill(DesignCodeLimitStates96, "B450C");
  // 249 / 189 = 1.31746, and for the tension 18.03 / 160 = 0.11269.
  EXPECT_NEAR(d.concreteCompression[LimitStateUltimate], 1.31746, 5e-6);
  EXPECT_NEAR(d.concreteTension[LimitStateUltimate], 0.11269, 5e-6);
  EXPECT_NEAR(d.steelUltimateStrain, 0.01, 1e-12);  // 0.075 capped
  EXPECT_EQ(d.anchorageDiameters, 38);
}

// Both steels have the same gl of 9, so only the yield strength decides whether the 20 diameters
// are taken off. The two fills go to different levels of one object.
TEST_F(DesignStrengths, HookedSmoothBarsLoseTwentyDiametersOnlyBelowHighYield) {
  ProjectParameters.designCode = DesignCode2008;
  CProgetto p;
  // FeB32K: 3200 is not high-yield; 3200 / 115 x 100 / 72 = 38.6 -> 38, less 20.
  p.FillLevelDesignData(1, Steel(3200, 1600, 75, 9), StrengthsConcrete(), Steel(3200, 1600, 75));
  EXPECT_EQ(p.LevelDesignData(1).highYieldSteel, 0);
  EXPECT_EQ(p.LevelDesignData(1).anchorageDiameters, 18);
  // FeB38K: 3800 / 115 x 100 / 72 = 45.9 -> 45, kept.
  p.FillLevelDesignData(0, Steel(3800, 2200, 75, 9), StrengthsConcrete(), Steel(3800, 2200, 75));
  EXPECT_EQ(p.LevelDesignData(0).highYieldSteel, 1);
  EXPECT_EQ(p.LevelDesignData(0).anchorageDiameters, 45);
}

TEST_F(DesignStrengths, AnAnchorageBeyondAnyBarIsHeldAtTheLimit) {
  // fyd / (4 fbd) in diameters, computed in floating point and held within
  // 1000: the least bond the concrete grid lets in (0.01 kg/cm2), and a
  // damaged file's steel and strength reduction that took the count past
  // what an int holds.
  struct Case {
    const char* what;
    int code, ts, ta, gmb, fbk, reductionPct, diameters;
  };
  //
  // Held, the anchorage is said, with the diameters the level's materials
  // give (trunc, within what the message's integer holds) and the limit.
  const char* const held = "! Livello 2: ancoraggio di %s diametri oltre i %s con cui lavora il progetto: tenuto a %s "
                           "diametri";
  // Runs parallel to the cases by index: a row added to one table needs its row in the other. The
  // diameters are the count before it is held, and a null entry means that no message may appear.
  struct Said {
    const char *diameters, *limit, *kept;
  };
  const Case cases[] = {
      // 3800 / 1.15 = 3304 kg/cm2 over 400 x 27 / (100 x 150): 45.9, kept.
      {"sound", DesignCode2008, 3800, 2200, 100, 2700, 0, 45},
      // 3304 x 100 / (400 x 0.01 / 1.5) = 123,913 diameters.
      {"bond of 0.01 kg/cm2", DesignCode2008, 3800, 2200, 100, 1, 0, 1000},
      // 32767 x 328.68 / 1.15 x 100 / (400 x 0.01 / (327.67 x 1.5)): 1.1e11.
      {"damaged steel", DesignCode2008, 32767, 2200, 32767, 1, -32768, 1000},
      // -32768 / (400 x 0.01 / 1.0): -8.2e6, held to -1000, less 20 (hooked, not high-yield).
      {"negative allowable stress", DesignCodeAllowable96, 3200, -32768, 100, 1, 0, -1020},
  };
  const Said said[] = {{nullptr, nullptr, nullptr},
                       {"123913", "1000", "1000"},
                       {"2000000000", "1000", "1000"},
                       // -32768 x 100 x 150 / 400: the allowable stress over 400 fbk / (gmb x 1.5).
                       {"-1228800", "-1000", "-1000"}};
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.what);
    ProjectParameters.designCode = static_cast<int16_t>(c.code);
    ProjectParameters.strengthReduction = static_cast<int16_t>(c.reductionPct);
    MessageList.Clear(ProjectPhase);
    CProgetto p;
    // Every bar here is hooked, yet only the steel of 3200 is below high-yield. Its 20 diameters
    // come off after the count is held, so the stored value is -1020 while the message says -1000.
    BarTypeRecord steel = Steel(c.ts, c.ta, 75, 9);
    steel.gmb = static_cast<int16_t>(c.gmb);
    ConcreteClassRecord concrete = StrengthsConcrete();
    concrete.fbk = c.fbk;
    // The stirrups stay sound in every case, so what is held and said comes from the main bars.
    p.FillLevelDesignData(1, steel, concrete, Steel(3800, 2200, 75));
    EXPECT_EQ(p.LevelDesignData(1).anchorageDiameters, c.diameters);
    std::vector<std::string> texts;
    for (int m = 0; m < MessageList.count[ProjectPhase]; ++m) texts.push_back(MessageList.items[ProjectPhase][m].text);
    if (!said[i].diameters) {
      EXPECT_TRUE(texts.empty()) << texts.front();
      continue;
    }
    char expected[200];
    std::snprintf(expected, sizeof expected, held, said[i].diameters, said[i].limit, said[i].kept);
    // Comparing the whole list checks both the exact text and that nothing else was reported.
    EXPECT_EQ(texts, std::vector<std::string>{expected});
  }
  // The reduction is a global setting; it goes back to 0 whatever the last case holds.
  ProjectParameters.strengthReduction = 0;
}

TEST_F(DesignStrengths, UltimateStrainOfTheSteel) {
  const struct {
    int code, dr;
    double strain;
  } cases[] = {
      {DesignCode2008, 120, 0.0009 * 72},  // above 100: x 0.6
      {DesignCode2008, 100, 0.0009 * 100}, // 100 itself is not reduced
      {DesignCodeLimitStates96, 25, 0.01}, // 0.025 capped
      {DesignCodeAllowable96, 8, 0.008},
  };
  for (const auto& c : cases) {
    ProjectParameters.designCode = static_cast<int16_t>(c.code);
    CProgetto p;
    p.FillLevelDesignData(1, Steel(4500, 2550, c.dr), StrengthsConcrete(), Steel(4500, 2550, c.dr));
    EXPECT_NEAR(p.LevelDesignData(1).steelUltimateStrain, c.strain, 1e-12) << c.code << " " << c.dr;
  }
}

// Valid levels run from 0 to LevelCount() - 1. The test tries the index just outside each end for
// writing; a read outside gives a record of zeros and not the data of a neighbouring level.
TEST_F(DesignStrengths, LevelOutsideTheBuildingReadsZeroAndIsNotWritten) {
  CProgetto p;
  p.FillLevelDesignData(-1, Steel(4500, 2550, 75), StrengthsConcrete(), Steel(4500, 2550, 75));
  p.FillLevelDesignData(p.LevelCount(), Steel(4500, 2550, 75), StrengthsConcrete(), Steel(4500, 2550, 75));
  EXPECT_EQ(p.LevelDesignData(p.LevelCount()).barSteel[LimitStateUltimate], 0.0);
  EXPECT_EQ(p.LevelDesignData(-5).steelModulus, 0);
}

TEST_F(DesignStrengths, ColumnDesignObjectTakesTheLevelRules) {
  ProjectParameters.designCode = DesignCode2008;
  // No fill is called here: the column object has its level strengths as soon as it is made, from
  // the column steel of that level.
  CPrgPil columns;
  const BarTypeRecord& steel = ColumnBarSteel(1);
  const LimitStateRecord& ult = LimitStateTable[LimitStateUltimate];
  // The 1.0 keeps the division in floating point; both operands are integers and would otherwise
  // be cut to a whole number.
  EXPECT_NEAR(columns.LevelDesignData(1).barSteel[LimitStateUltimate], steel.ts * 1.0 / ult.steelFactor, 1e-9);
  EXPECT_EQ(columns.LevelDesignData(1).steelModulus, steel.me * 10);
}

// ---- bar functions ----

TEST(BarFunctions, StirrupLengthRoundsToTheMillimetre) {
  // 2 x (260 + 460) + 2 x 8 x 11 = 1616; circle pi x 260 + 176 = 992.8 -> 993.
  EXPECT_EQ(StirrupLength(300, 500, 20, 0, 8, 6), 1616);
  EXPECT_EQ(StirrupLength(300, 300, 20, kCircularSection, 8, 6), 993);
  // A circle needs only its width; a rectangle both sizes.
  EXPECT_EQ(StirrupLength(300, 0, 20, kCircularSection, 8, 6), 993);
  EXPECT_EQ(StirrupLength(300, 40, 20, 0, 8, 6), 0);
  EXPECT_EQ(StirrupLength(40, 300, 20, kCircularSection, 8, 6), 0);
}

TEST(BarFunctions, CeilDiv) {
  EXPECT_EQ(CeilDiv(0, 3), 0);
  // A negative count gives 0, so a caller never gets a negative number of pieces.
  EXPECT_EQ(CeilDiv(-4, 3), 0);
  EXPECT_EQ(CeilDiv(7, 3), 3);
  EXPECT_EQ(CeilDiv(6, 3), 2);
  EXPECT_EQ(CeilDiv(1, 3), 1);
}

// The values follow (n + 1) / (3 (n - 1)) for false and (n - 1) / (3 (n + 1)) for true: 4 / 6 for
// three bars, 4 / 18 for five. One bar in the first form would divide by zero and no bars in the
// second would give -1/3; both must read 0.
TEST(BarFunctions, BarSpreadFactor) {
  EXPECT_DOUBLE_EQ(BarSpreadFactor(false, 2), 1.0);
  EXPECT_NEAR(BarSpreadFactor(false, 3), 2.0 / 3, 1e-12);
  EXPECT_NEAR(BarSpreadFactor(false, 100000), 1.0 / 3, 1e-4);
  EXPECT_EQ(BarSpreadFactor(false, 1), 0.0);
  EXPECT_NEAR(BarSpreadFactor(true, 1), 0.0, 1e-12);
  EXPECT_NEAR(BarSpreadFactor(true, 2), 1.0 / 9, 1e-12);
  EXPECT_NEAR(BarSpreadFactor(true, 5), 4.0 / 18, 1e-12);
  EXPECT_EQ(BarSpreadFactor(true, 0), 0.0);
}

TEST(BarFunctions, SortBarDiameters) {
  const short mixed[4] = {0, 16, 0, 20};
  // One entry longer than the input: the fifth is written as 0 after the four diameters, and the
  // array is not initialised here, so the function has to write it.
  int sorted[5];
  // Diameters come out from large to small, and the two empty places take the smallest one in use,
  // which is also returned: 0, 16, 0, 20 -> 20, 16, 16, 16.
  EXPECT_EQ(SortBarDiameters(mixed, sorted), 16);
  EXPECT_EQ(sorted[0], 20);
  EXPECT_EQ(sorted[1], 16);
  EXPECT_EQ(sorted[2], 16);
  EXPECT_EQ(sorted[3], 16);
  EXPECT_EQ(sorted[4], 0);
  const short none[4] = {0, 0, 0, 0};
  // The array still holds the diameters of the first call, so the zeros checked below must have
  // been written by this one.
  EXPECT_EQ(SortBarDiameters(none, sorted), 0);
  for (int v : sorted) EXPECT_EQ(v, 0);
}

}  // namespace
