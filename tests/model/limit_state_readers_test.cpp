// What reads each value of the limit states that "Opzioni di Verifica"
// edits: one value changed at a time on the defaults of the 2008 code with
// the seismic design, its readers as the computations that read it.
#include <gtest/gtest.h>

#include <vector>

#include "model/records/limit_state.h"
#include "model/records/limit_state_readers.h"
#include "model/records/parameter_ranges.h"

namespace {

struct ReadersCase {
  const char* name;
  int state;
  int16_t LimitStateRecord::*field;
  uint8_t readers;
};

void PrintTo(const ReadersCase& c, std::ostream* os) { *os << c.name; }

class LimitStateReaders : public ::testing::TestWithParam<ReadersCase> {};

TEST_P(LimitStateReaders, OneValueChangedIsReadByItsComputations) {
  const ReadersCase& c = GetParam();
  std::vector<LimitStateRecord> before(kLimitStateCount), after;
  for (int i = 0; i < kLimitStateCount; ++i) {
    before[i] = LimitStateRecord{};
    before[i].concreteCompressionFactor = 150;
    before[i].steelFactor = 115;
    before[i].bondFactor = 150;
    before[i].interstoreyDriftLimit = 50;
    before[i].strengthCheck = 1;
  }
  after = before;
  EXPECT_EQ(ReadersOfChangedLimitStates(before.data(), after.data()), 0) << "nothing changed, nothing read";
  after[c.state].*c.field = static_cast<int16_t>(after[c.state].*c.field + 5);
  EXPECT_EQ(ReadersOfChangedLimitStates(before.data(), after.data()), c.readers);
}

using L = LimitStateRecord;
constexpr uint8_t kChecks = ReadByChecks;
constexpr uint8_t kLayout = ReadByBarLayout;
constexpr uint8_t kPushover = ReadByPushover | ReadByChecks;
constexpr uint8_t kAnalysis = ReadByAnalysis | ReadByChecks;

INSTANTIATE_TEST_SUITE_P(
    Cases, LimitStateReaders,
    ::testing::Values(
        // The strengths the bars are laid out with (the ultimate state's
        // anchorages), the pushover's hinges and the shakedowns' limits.
        ReadersCase{"UltimateSteel", LimitStateUltimate, &L::steelFactor, kLayout},
        ReadersCase{"UltimateConcrete", LimitStateUltimate, &L::concreteCompressionFactor, kLayout},
        ReadersCase{"UltimateBond", LimitStateUltimate, &L::bondFactor, kLayout},
        ReadersCase{"UltimateSwitch", LimitStateUltimate, &L::strengthCheck, kLayout},
        ReadersCase{"LifeSafetyShear", LimitStateSeismicLife, &L::concreteShearFactor, kLayout},
        ReadersCase{"LifeSafetySwitch", LimitStateSeismicLife, &L::checkFlags, kLayout},
        ReadersCase{"AllowableBond", LimitStateAllowable, &L::bondFactor, kLayout},
        // The checks alone.
        ReadersCase{"LifeSafetyBond", LimitStateSeismicLife, &L::bondFactor, kChecks},
        ReadersCase{"RareSteel", LimitStateRare, &L::steelFactor, kChecks},
        ReadersCase{"CapacityDesignSteel", LimitStateCapacityDesign, &L::steelFactor, kChecks},
        ReadersCase{"UltimateSoil", LimitStateUltimate, &L::soilFactor, kChecks},
        ReadersCase{"FrequentCrackWidth", LimitStateFrequent, &L::crackWidthLimit, kChecks},
        ReadersCase{"UltimateDrift", LimitStateUltimate, &L::interstoreyDriftLimit, kChecks},
        ReadersCase{"DamageAbsoluteDrift", LimitStateSeismicDamage, &L::absoluteDriftLimit, kChecks},
        // The pushover's drift limits.
        ReadersCase{"DamageDrift", LimitStateSeismicDamage, &L::interstoreyDriftLimit, kPushover},
        ReadersCase{"OperationalDrift", LimitStateSeismicOperational, &L::interstoreyDriftLimit, kPushover},
        // The combinations of the elastic results and the soil pressures the
        // foundation analysis keeps.
        ReadersCase{"RarePermanentFactor", LimitStateRare, &L::permanentAdverse, kAnalysis},
        ReadersCase{"UltimateSoilSwitch", LimitStateUltimate, &L::soilPressureCheck, kAnalysis}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LimitStateReaders, TheJointFactorsAreReadByTheChecksAndThePushover) {
  EXPECT_EQ(ReadersOfJointFactors(), ReadByChecks | ReadByPushover);
}

}  // namespace
