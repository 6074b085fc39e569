// Partial and combination factors of a limit state.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "design/sections/load_factors.h"

namespace {

// Factors are stored as whole hundredths, so 130 is read back as 1.3. The six values all differ,
// so a lookup that takes the wrong field fails the test.
LimitStateRecord State(int leading, int others) {
  LimitStateRecord s;
  // Must come before the assignments, since it clears the whole record; fields not set below stay
  // zero.
  std::memset(&s, 0, sizeof s);
  s.permanentFavourable = 100;
  s.permanentAdverse = 130;
  s.manMadeFavourable = 0;
  s.manMadeAdverse = 150;
  s.naturalFavourable = 10;
  s.naturalAdverse = 140;
  s.leadingPsi = static_cast<int16_t>(leading);
  s.accompanyingPsi = static_cast<int16_t>(others);
  return s;
}

// The three psi values differ, so the factor returned shows which one was picked: 70 gives 0.7, 30
// gives 0.3.
LoadConditionRecord Condition(int category) {
  LoadConditionRecord c;
  std::memset(&c, 0, sizeof c);
  c.cat = static_cast<int16_t>(category);
  c.psi_0 = 70;
  c.psi_1 = 50;
  c.psi_2 = 30;
  return c;
}

TEST(LoadFactors, PartialFactorsByKind) {
  const LimitStateRecord s = State(0, 0);
  // Kinds 4 and -1 match no load class and must give zero for both factors, as LoadClassNone does.
  const struct {
    int kind;
    double adverse, favourable;
  } cases[] = {{LoadClassPermanent, 1.3, 1.0}, {LoadClassAnthropic, 1.5, 0.0}, {LoadClassNatural, 1.4, 0.1},
               {LoadClassNone, 0, 0},          {4, 0, 0},                        {-1, 0, 0}};
  for (const auto& k : cases) {
    EXPECT_DOUBLE_EQ(AdverseLoadFactor(s, k.kind), k.adverse) << k.kind;
    EXPECT_DOUBLE_EQ(FavourableLoadFactor(s, k.kind), k.favourable) << k.kind;
  }
}

struct PsiCase {
  // Becomes the test's name suffix, so it must be unique and hold only letters, digits or
  // underscores.
  std::string name;
  int leadingSelector, otherSelector, category;
  // Chooses which selector applies: with selectors 1 and 3, true gives psi_0 (0.7) and false gives
  // psi_2 (0.3).
  bool leading;
  double expected;
};

class CombinationFactor : public ::testing::TestWithParam<PsiCase> {};

TEST_P(CombinationFactor, Value) {
  const PsiCase& k = GetParam();
  EXPECT_DOUBLE_EQ(GetCombinationFactor(State(k.leadingSelector, k.otherSelector), Condition(k.category), k.leading),
                   k.expected);
}

// Permanent loads expect 1.0 even with selector 5, which is out of range and would otherwise give
// 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, CombinationFactor,
    ::testing::Values(PsiCase{"PermanentIgnoresTheSelectors", 3, 5, LoadCategoryPermanent, false, 1.0},
                      PsiCase{"PermanentLeading", 2, 2, LoadCategoryPermanent, true, 1.0},
                      PsiCase{"SelectorZeroIsOne", 0, 0, LoadCategoryDwellings, true, 1.0},
                      PsiCase{"LeadingPsi0", 1, 3, LoadCategoryDwellings, true, 0.7},
                      PsiCase{"OthersPsi2", 1, 3, LoadCategoryDwellings, false, 0.3},
                      PsiCase{"NaturalPsi1", 2, 2, LoadCategorySnowLow, true, 0.5},
                      PsiCase{"SelectorOutsideRangeIsZero", 4, -1, LoadCategoryWind, true, 0.0},
                      PsiCase{"NegativeSelectorIsZero", 4, -1, LoadCategoryWind, false, 0.0}),
    [](const ::testing::TestParamInfo<PsiCase>& info) { return info.param.name; });

// Labels are indexed by selector, so psi_0 sits at 1, after the plain 1.0.
TEST(LoadFactors, SelectorLabels) {
  EXPECT_STREQ(PsiSelectorLabels[0], "1.0");
  EXPECT_STREQ(PsiSelectorLabels[1], "psi_0");
  EXPECT_STREQ(PsiSelectorLabels[2], "psi_1");
  EXPECT_STREQ(PsiSelectorLabels[3], "psi_2");
}

}  // namespace
