// The building document: a new building, its capacities, and its life cycle.
#include <gtest/gtest.h>

#include <cstring>

#include "model/records/bar_type.h"
#include "model/building.h"
#include "model/records/column.h"
#include "model/records/concrete.h"
#include "model/records/dimensions.h"
#include "model/records/footing_type.h"
#include "model/records/level.h"
#include "model/records/limit_state.h"
#include "model/records/load_condition.h"
#include "model/messages.h"
#include "model/records/project.h"
#include "model/records/section_type.h"
#include "model/records/settings.h"
#include "model/records/slab_type.h"
#include "model/records/slab_zone.h"
#include "model/records/span.h"
#include "tests/support/layer_doubles.h"

namespace {

// Runs the whole-building calls against the program's global state and checks what they leave
// behind. CreateBuilding fills the global Building, Dimensions and the record tables; the tests
// then read or alter those globals, call back into the building, and compare. TearDown destroys
// the building after each fixture test, so the next starts without one. The plain tests need no
// building: one exercises the project flags directly and cleans up after itself, the others
// compare the stored default records byte by byte.
class BuildingTest : public ::testing::Test {
 protected:
  void TearDown() override { DestroyBuilding(); }
};

TEST_F(BuildingTest, NewBuildingHoldsTheDefaults) {
  cEdificio* b = CreateBuilding();
  ASSERT_EQ(b, Building);
  const DimensionsRecord& d = Dimensions;
  EXPECT_EQ(d.nl, 2);
  EXPECT_EQ(d.ncls, 3);
  EXPECT_EQ(d.nlod, 12);
  EXPECT_EQ(d.nzt, 6);
  EXPECT_EQ(d.nzp, 6);
  EXPECT_EQ(d.nf, 2);
  EXPECT_EQ(d.na, 7);
  EXPECT_EQ(d.ntpln, 1);
  EXPECT_EQ(d.nc, 0);
  EXPECT_EQ(d.nb, 0);
  EXPECT_EQ(d.ns, 0);
  EXPECT_EQ(b->saved, 1);

  EXPECT_STREQ(LevelTable[0].nome, "Fondazione");
  EXPECT_STREQ(LevelTable[1].nome, "Nuovo livello");
  EXPECT_EQ(LevelTable[1].hp, 3000);
  EXPECT_STREQ(BarTypeTable[0].nome, "FeB22K");
  EXPECT_STREQ(LoadConditionTable[0].nome, "Permanente");
  // The special conditions follow the nlod ordinary ones: with nlod 12 those fill entries 0 to 11,
  // and the three extra records land at 12, 13 and 14.
  EXPECT_STREQ(LoadConditionTable[12].nome, "Sisma");
  EXPECT_STREQ(LoadConditionTable[13].nome, "Nonlineare sismico");
  EXPECT_STREQ(LoadConditionTable[14].nome, "Nonlineare non sismico");

  // Design code 0, modal analysis with 24 modes, SRSS, 5 % damping, class B.
  EXPECT_EQ(ProjectParameters.designCode, DesignCode2008);
  EXPECT_EQ(ProjectParameters.analysisKind, 1);
  EXPECT_EQ(ProjectParameters.modeCount, 24);
  EXPECT_EQ(ProjectParameters.modalCombination, 0);
  EXPECT_EQ(ProjectParameters.viscousDamping, 5);
  EXPECT_EQ(ProjectParameters.ductilityClass, 1);
  const int16_t periods[4] = {30, 50, 475, 975};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(ProjectParameters.returnPeriod[i], periods[i]);
  EXPECT_EQ(ProjectParameters.gammaColumnMoment, 110);
  EXPECT_EQ(ProjectParameters.gammaFoundation, 110);
  // Latitudes of Italian sites lie beyond the 16-bit range.
  EXPECT_EQ(ProjectParameters.latitude, 41854);

  for (int i = 0; i < 32; ++i) EXPECT_EQ(ProjectStateFlags.flag[i], 0) << "flag " << i;
  for (int c = 0; c < kMessageCategories; ++c) EXPECT_EQ(MessageList.count[c], 0);
}

// A new building has nc, nb and ns at 0, so the first group of capacities shows the floors alone.
// The second group changes Dimensions and allocates again, to show where a count exceeds its
// floor.
TEST_F(BuildingTest, CapacitiesNeverBelowTheirMinima) {
  CreateBuilding();
  EXPECT_EQ(ColumnLineTable.Capacity(), 20);
  EXPECT_EQ(SpanDefinitionTable.Capacity(), 16);
  EXPECT_EQ(SlabZoneTable.Capacity(), 8);
  // Here the count decides: 12 conditions plus the 3 special ones make 15.
  EXPECT_EQ(LoadConditionTable.Capacity(), 15);
  EXPECT_EQ(LimitStateTable.Capacity(), 9);
  EXPECT_EQ(LevelColumnTable.Levels(), 2);
  EXPECT_EQ(LevelColumnTable.RowCapacity(), 20);
  EXPECT_EQ(LevelSpanTable.RowCapacity(), 16);
  EXPECT_EQ(LevelSlabFieldTable.RowCapacity(), 8);

  // A file that declares no level still gets one; 25 column lines get 25.
  Dimensions.nl = 0;
  Dimensions.nc = 25;
  Dimensions.nlod = 2;
  // AllocateTables reads Dimensions at the time of the call and replaces tables that are already
  // allocated, so the new counts must be set before it.
  ASSERT_TRUE(Building->AllocateTables());
  EXPECT_EQ(LevelTable.Capacity(), 1);
  EXPECT_EQ(ColumnLineTable.Capacity(), 25);
  EXPECT_EQ(LevelColumnTable.Levels(), 1);
  EXPECT_EQ(LevelColumnTable.RowCapacity(), 25);
  // 2 conditions plus 3 special ones would need only 5 entries, so 11 is the floor of this table.
  EXPECT_EQ(LoadConditionTable.Capacity(), 11);
}

// TearDown still destroys this building afterwards, so destruction must also cope with tables that
// are already gone.
TEST_F(BuildingTest, FreeTablesTwiceIsHarmless) {
  CreateBuilding();
  Building->FreeTables();
  Building->FreeTables();
  EXPECT_FALSE(LevelTable.Allocated());
  EXPECT_FALSE(LevelColumnTable.Allocated());
  EXPECT_FALSE(LimitStateTable.Allocated());
}

TEST_F(BuildingTest, SecondCreateReplacesTheBuildingButNotTheTemplateWindows) {
  // The counters are declared before the two layer doubles, so they outlive the lambdas that hold
  // references to them.
  int windowsMade = 0;
  int analysisDeleted = 0;
  TestViewLayer views;
  TestAnalysisLayer analysis;
  views.createCurrentObjectWindows = [&] { ++windowsMade; };
  analysis.deleteAnalysisObjects = [&] { ++analysisDeleted; };
  CreateBuilding();  // the windows may already exist from an earlier test
  const int afterFirst = windowsMade;
  EXPECT_LE(afterFirst, 1);
  // Both values are moved off their defaults so that the checks for 2 and 1 below prove a reset,
  // not a leftover.
  Dimensions.nl = 5;
  Building->saved = 0;
  cEdificio* second = CreateBuilding();
  EXPECT_EQ(second, Building);
  EXPECT_EQ(windowsMade, afterFirst);
  EXPECT_EQ(analysisDeleted, 1);  // the first building ended the analysis with itself
  EXPECT_EQ(Dimensions.nl, 2);
  EXPECT_EQ(second->saved, 1);
  // Destroyed here and not left to TearDown, because the doubles end with the test body and could
  // no longer count the call. TearDown then calls DestroyBuilding with Building already null.
  DestroyBuilding();
  EXPECT_EQ(Building, nullptr);
  EXPECT_EQ(analysisDeleted, 2);
}

TEST_F(BuildingTest, PlanOriginAndSwap) {
  CreateBuilding();
  Dimensions.planOrigin[0] = 1500;
  Dimensions.planOrigin[1] = -200;
  // Subtracting a negative origin adds: x is 1000 - 1500 = -500, y is 300 - (-200) = 500.
  TPoint p = SubtractPlanOrigin(1000, 300);
  EXPECT_EQ(p.x, -500);
  EXPECT_EQ(p.y, 500);
  int16_t a = 3, b = -7;
  SwapShorts(a, b);
  EXPECT_EQ(a, -7);
  EXPECT_EQ(b, 3);
}

// Starting with every flag at 1 makes a cleared flag visible. Flags 1 to 8 and 10 must drop to 0,
// while 9 and 0 must stay set.
TEST(ProjectState, InvalidateModelKeepsTheLifeSafetyShakedown) {
  for (auto& f : ProjectStateFlags.flag) f = 1;
  InvalidateModel();
  for (int i = 1; i <= 8; ++i) EXPECT_EQ(ProjectStateFlags.flag[i], 0) << i;
  EXPECT_EQ(ProjectStateFlags.flag[10], 0);
  EXPECT_EQ(ProjectStateFlags.flag[9], 1);
  EXPECT_EQ(ProjectStateFlags.flag[0], 1);
  // The flags are global and this test has no fixture to reset them, so the ones still set would
  // leak into later tests.
  std::memset(&ProjectStateFlags, 0, sizeof ProjectStateFlags);
}

// A new building after a project whose life-safety shakedown was done: the
// flag must not carry over, or the new building's life-safety envelopes would
// add the residual slot of results it does not have.
TEST_F(BuildingTest, ANewBuildingCarriesNoDerivedFlagOfTheLastOne) {
  CreateBuilding();
  // This includes flag 9, which InvalidateModel leaves set, so creation cannot rely on that call
  // alone to clear all 32.
  for (auto& f : ProjectStateFlags.flag) f = 1;
  CreateBuilding();
  for (int i = 0; i < 32; ++i) EXPECT_EQ(ProjectStateFlags.flag[i], 0) << i;
}

TEST(StoredSettings, DefaultBytes) {
  // Drawing options: a word 257 is the two bytes 1,1, 256 the bytes 0,1.
  const auto* bytes = reinterpret_cast<const uint8_t*>(&kDefaultDrawingOptionsTable);
  EXPECT_EQ(kDefaultDrawingOptionsTable.row[0][11], 1000);
  // A row is 36 words of 2 bytes, 72 bytes, so word 24 starts at byte 48. The low byte comes
  // first: 0 then 1 is 256.
  EXPECT_EQ(bytes[0 * 72 + 24 * 2], 0);
  EXPECT_EQ(bytes[0 * 72 + 24 * 2 + 1], 1);
  EXPECT_EQ(bytes[0 * 72 + 25 * 2], 1);
  EXPECT_EQ(bytes[0 * 72 + 25 * 2 + 1], 1);
  // Rows 3 and 9 must repeat rows 2 and 1 over all 72 bytes, so editing one row of a pair alone
  // fails here.
  EXPECT_EQ(std::memcmp(kDefaultDrawingOptionsTable.row[3], kDefaultDrawingOptionsTable.row[2], 72), 0);
  EXPECT_EQ(std::memcmp(kDefaultDrawingOptionsTable.row[9], kDefaultDrawingOptionsTable.row[1], 72), 0);
  EXPECT_EQ(kDefaultDrawingOptionsTable.row[6][31], 257);
  EXPECT_EQ(kDefaultDrawingOptionsTable.row[11][14], 1);
  EXPECT_EQ(kDefaultDrawingOptionsTable.row[11][15], 4);
  for (int k = 12; k < 16; ++k)
    for (int w = 0; w < 36; ++w) EXPECT_EQ(kDefaultDrawingOptionsTable.row[k][w], 0);

  const auto* page = reinterpret_cast<const uint8_t*>(&kDefaultDrawingPageSettings);
  // Comparing raw bytes also catches a field that moved or changed size while its value, read by
  // name, would still be right.
  const uint8_t pageBytes[24] = {15, 0, 15, 0, 5, 0, 5, 0, 200, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0};
  EXPECT_EQ(std::memcmp(page, pageBytes, 24), 0);
  const auto* report = reinterpret_cast<const uint8_t*>(&kDefaultReportPageSettings);
  const uint8_t reportBytes[24] = {0, 0, 9, 0, 15, 0, 15, 0, 20, 0, 25, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0};
  EXPECT_EQ(std::memcmp(report, reportBytes, 24), 0);

  // The dimensions the constructor starts from.
  EXPECT_EQ(kDefaultDimensions.nc, 4);
  // These counts differ from those of a finished new building, where nc, nb and ns are all 0:
  // creation resets them after starting from this record.
  EXPECT_EQ(kDefaultDimensions.nb, 4);
  EXPECT_EQ(kDefaultDimensions.ns, 1);
  EXPECT_EQ(kDefaultDimensions.reserved40, 15);
  EXPECT_EQ(kDefaultDimensions.nlc, 2);
  EXPECT_EQ(kDefaultDimensions.nzpx, 5);
}

TEST(StoredSettings, ParameterBytesAtTheirOffsets) {
  const auto* p = reinterpret_cast<const uint8_t*>(&kDefaultProjectParameters);
  // Joins two bytes, low byte first; the cast to int16_t restores the sign of negative values.
  auto word = [&](int offset) { return static_cast<int16_t>(p[offset] | (p[offset + 1] << 8)); };
  auto dword = [&](int offset) {
    // The top byte is made unsigned before the shift by 24, since a byte of 128 or more would not
    // fit a signed int.
    return static_cast<int32_t>(p[offset] | (p[offset + 1] << 8) | (p[offset + 2] << 16) |
                                (static_cast<uint32_t>(p[offset + 3]) << 24));
  };
  EXPECT_EQ(word(6), 24);
  EXPECT_EQ(word(16), 100);
  EXPECT_EQ(word(48), 33);
  EXPECT_EQ(dword(128), 12522);
  EXPECT_EQ(dword(132), 41854);
  // The four return periods are consecutive words from byte 176, so the last, 975, is at 176 + 2 *
  // 3 = 182.
  EXPECT_EQ(word(176), 30);
  EXPECT_EQ(word(182), 975);
  // Word 14 of the block at byte 256, that is byte 284.
  EXPECT_EQ(word(256 + 2 * (12 + 2)), 200);  // TD of SLV
  EXPECT_EQ(word(304 + 2 * 4), 390);       // q of SLV
  EXPECT_EQ(word(428), 255);
  EXPECT_EQ(p[588], 1);
  EXPECT_EQ(p[590], 1);
  EXPECT_EQ(p[596], 1);
  EXPECT_EQ(p[600], 1);
  EXPECT_EQ(dword(612), 900);
  EXPECT_EQ(word(616), 50);
  EXPECT_EQ(p[667], 0);
}

}  // namespace
