// The stored references and ranges that the data check tests before it
// derives anything, and the counts that must fit their 16-bit fields.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "analysis/check/check_data.h"
#include "model/messages.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/footing_type.h"
#include "model/records/level.h"
#include "model/records/record_checks.h"
#include "model/records/slab_zone.h"
#include "model/records/span.h"
#include "model/reinforcement/reinf_rules.h"
#include "platform/strings.h"
#include "tests/analysis/check/check_fixture.h"
#include "tests/support/grid_building.h"

namespace {

using StoredRecords = CheckFixture;

struct RecordCase {
  const char* name;
  std::function<void()> damage;  // on a valid 1 x 1 bay, 1-storey grid building
  int id;                        // the message expected
  std::function<std::vector<int32_t>()> args;
};

// The counts of the grid building's tables, read after it is made.
int32_t ColumnSections() { return Dimensions.nzp; }
int32_t BeamSections() { return Dimensions.nzt; }

const RecordCase kCases[] = {
    {"ColumnSectionBeyondTheTable", [] { LevelColumnTable.At(1, 0).sezione = 99; }, 10261,
     [] { return std::vector<int32_t>{1, 1, 99, ColumnSections()}; }},
    {"NegativeColumnSection", [] { LevelColumnTable.At(1, 2).sezione = -1; }, 10261,
     [] { return std::vector<int32_t>{3, 1, -1, ColumnSections()}; }},
    {"NegativeBeamSection", [] { LevelSpanTable.At(1, 1).sezione = -1; }, 10260,
     [] { return std::vector<int32_t>{2, 1, -1, BeamSections()}; }},
    {"BeamSectionBeyondTheTable", [] { LevelSpanTable.At(1, 0).sezione = 40; }, 10260,
     [] { return std::vector<int32_t>{1, 1, 40, BeamSections()}; }},
    {"NegativeSlabType", [] { LevelSlabFieldTable.At(1, 0).impalcato = -3; }, 10114,
     [] { return std::vector<int32_t>{-3, 1, 1}; }},
    {"FootingTypeBeyondTheTable", [] { ColumnLineTable[3].plinto = 7; }, 10262,
     [] { return std::vector<int32_t>{4, 7, Dimensions.ntpln}; }},
    {"ColumnConcreteBeyondTheTable", [] { LevelTable[1].clsPil = 30; }, 10263,
     [] { return std::vector<int32_t>{1, 31, Dimensions.ncls}; }},
    {"BeamConcreteNegative", [] { LevelTable[1].clsTrv = -2; }, 10264,
     [] { return std::vector<int32_t>{1, -1, Dimensions.ncls}; }},
    {"BeamLoadConditionBeyondTheTable", [] { LevelSpanTable.At(1, 0).idv = 200; }, 10265,
     [] { return std::vector<int32_t>{1, 1, 200, Dimensions.nlod}; }},
    {"ColumnTransverseConditionNegative", [] { LevelColumnTable.At(1, 1).idt = -1; }, 10266,
     [] { return std::vector<int32_t>{2, 1, -1, Dimensions.nlod}; }},
    {"SlabLoadConditionBeyondTheTable", [] { LevelSlabFieldTable.At(1, 0).idv = 99; }, 10267,
     [] { return std::vector<int32_t>{1, 1, 99, Dimensions.nlod}; }},
    {"BarTypeOfTheColumnRules", [] { ColumnSpecTable.bars[1].tl = 9; }, 10268,
     [] { return std::vector<int32_t>{1, 10, Dimensions.na}; }},
    // -2,080 km: analysed before with warning 10124 only.
    {"NegativeFooting",
     [] {
       ColumnLineTable[0].plinto = 1;
       FootingTypeTable[0].b1 = -2080000000;
       FootingTypeTable[0].computed = 0;
     },
     10269,
     [] {
       return std::vector<int32_t>{1, -2080000000, FootingTypeTable[0].b2, FootingTypeTable[0].ht, kFootingSizeMinMm,
                                   kFootingSizeMaxMm, kFootingHeightMaxMm};
     }},
    {"FootingHigherThanTheGrid", [] { FootingTypeTable[0].ht = 9001; }, 10269,
     [] {
       return std::vector<int32_t>{1, FootingTypeTable[0].b1, FootingTypeTable[0].b2, 9001, kFootingSizeMinMm,
                                   kFootingSizeMaxMm, kFootingHeightMaxMm};
     }},
    {"ColumnLineFarOut", [] { ColumnLineTable[1].yf = 2000000000; }, 10270,
     [] { return std::vector<int32_t>{2, ColumnLineTable[1].xf, 2000000000, kPlanCoordinateLimitMm}; }},
    {"NegativeStorey", [] { LevelTable[1].hp = -3000; }, 10271,
     [] { return std::vector<int32_t>{1, -3000, kStoreyHeightLimitMm}; }},
    {"TopLoweringBeyondTheGrid", [] { ColumnLineTable[2].rc = 40000; }, 10272,
     [] { return std::vector<int32_t>{3, 40000, kTopLoweringLimitMm}; }},
};

class StoredRecordFaults : public StoredRecords, public ::testing::WithParamInterface<RecordCase> {};

TEST_P(StoredRecordFaults, RefuseTheModelNamingTheMemberAndTheValue) {
  MakeGridBuilding(1, 1, 1);
  ASSERT_TRUE(Check()) << ::testing::PrintToString(Messages());
  GetParam().damage();
  EXPECT_FALSE(Check());
  const std::vector<int32_t> args = GetParam().args();
  FormatArg list[8] = {FormatArg(0), FormatArg(0), FormatArg(0), FormatArg(0),
                       FormatArg(0), FormatArg(0), FormatArg(0), FormatArg(0)};
  for (size_t k = 0; k < args.size(); ++k) list[k] = FormatArg(args[k]);
  const std::string text = FormatTextArgs(LoadResString(GetParam().id), list, static_cast<int>(args.size()));
  const std::vector<std::string> messages = Messages();
  EXPECT_EQ(std::count(messages.begin(), messages.end(), text), 1) << text << "\n"
                                                                   << ::testing::PrintToString(messages);
  // Nothing was derived from the damaged building: the model phase holds
  // only the faults of the stored records.
  EXPECT_EQ(Dimensions.nt, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, StoredRecordFaults, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<RecordCase>& info) { return info.param.name; });

// 20 x 20 bays of 40 storeys: more beam elements than the 16-bit count holds.
TEST_F(StoredRecords, AModelLargerThanItsCountsIsRefusedBeforeAnythingIsSized) {
  MakeGridBuilding(20, 20, 40, 5000, false);
  EXPECT_FALSE(Check());
  bool named = false;
  for (const std::string& m : Messages())
    if (m.rfind(Text(10273, {}).substr(0, 20), 0) == 0 && m.find("32767") != std::string::npos) named = true;
  EXPECT_TRUE(named) << ::testing::PrintToString(Messages());
  EXPECT_EQ(Dimensions.nbt, 0);
  EXPECT_EQ(Dimensions.nct, 0);
}

TEST(ModelCounts, EachCountAgainstItsField) {
  std::vector<int> ids;
  RecordFaults faults;
  EXPECT_EQ(CheckModelCounts(32767, 32767, 32767, &faults), 0);
  EXPECT_EQ(CheckModelCounts(33600, 32768, 40000, &faults), 3);
  for (const RecordFault& f : faults) ids.push_back(f.id);
  EXPECT_EQ(ids, (std::vector<int>{10273, 10274, 10275}));
}

}  // namespace
