// The level copy: whole records of the selected items go from the source
// level to every selected level but the source; the structure is invalidated
// and the data check runs again only when a record changed.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "model/building.h"
#include "model/level_copy.h"
#include "model/messages.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/project.h"
#include "model/records/slab_zone.h"
#include "model/records/span.h"
#include "tests/support/fresh_building.h"
#include "tests/support/grid_building.h"
#include "tests/support/layer_doubles.h"

namespace {

template <class R>
bool Same(const R& a, const R& b) {
  return std::memcmp(&a, &b, sizeof(R)) == 0;
}

class LevelCopy : public FreshBuildingTest {
 protected:
  void SetUp() override {
    FreshBuildingTest::SetUp();
    // 2 x 1 bays: 6 column lines, 7 spans, 2 zones; levels 0..4.
    MakeGridBuilding(2, 1, 4);
    // Level 1 differs from the others: line 2 has no column, line 3 a
    // recognisable load, span 1 no beam, zone 2 a recognisable slab.
    LevelColumnTable.At(1, 1) = RecordTable<ColumnRecord>::Zero();
    LevelColumnTable.At(1, 2).fpz = 777;
    LevelSpanTable.At(1, 0) = RecordTable<SpanRecord>::Zero();
    LevelSlabFieldTable.At(1, 1).alfa = 45;
    analysis_.checkData = [this] {
      ++checks_;
      phaseAtCheck_ = ProjectPhase;
      messagesAtCheck_ = MessageList.count[PhaseModel];
      return true;
    };
    // A valid, analysed and saved building with a message of its check.
    ProjectStateFlags.flag[FlagModel] = 1;
    ProjectStateFlags.flag[FlagElastic] = 1;
    Building->saved = 1;
    ProjectPhase = PhaseElastic;
    MessageList.items[PhaseModel][0].text = " vecchio messaggio";
    MessageList.count[PhaseModel] = 1;
  }

  LevelCopyResult Copy(int source, const char* levels, const char* columns, const char* spans,
                       const char* zones) {
    ParseLevelRanges(levels_, levels, 0, Dimensions.nl - 1);
    ParseLevelRanges(columns_, columns, 1, Dimensions.nc);
    ParseLevelRanges(spans_, spans, 1, Dimensions.nb);
    ParseLevelRanges(zones_, zones, 1, Dimensions.ns);
    return RunLevelCopy({source, &levels_, &columns_, &spans_, &zones_});
  }

  // Nothing derived was discarded and no check ran.
  void ExpectUntouched() {
    EXPECT_EQ(checks_, 0);
    EXPECT_EQ(Building->saved, 1);
    EXPECT_EQ(ProjectStateFlags.flag[FlagModel], 1);
    EXPECT_EQ(ProjectStateFlags.flag[FlagElastic], 1);
    EXPECT_EQ(MessageList.count[PhaseModel], 1);
  }

  TestAnalysisLayer analysis_;
  LevelRangeList levels_{}, columns_{}, spans_{}, zones_{};
  int checks_ = 0;
  int phaseAtCheck_ = -1;
  int messagesAtCheck_ = -1;
};

TEST_F(LevelCopy, EveryColumnOfLevelOneToEveryLevelIncludingAbsences) {
  const SpanRecord beamOnTwo = LevelSpanTable.At(2, 0);
  const LevelCopyResult r = Copy(1, "*", "*", "", "");
  EXPECT_EQ(r.copied, 4 * 6);
  for (int level = 0; level < Dimensions.nl; ++level)
    for (int line = 0; line < Dimensions.nc; ++line)
      EXPECT_TRUE(Same(LevelColumnTable.At(level, line), LevelColumnTable.At(1, line)))
          << "level " << level << " line " << line + 1;
  EXPECT_EQ(LevelColumnTable.At(3, 1).sezione, 0);  // the absence went along
  EXPECT_EQ(LevelColumnTable.At(0, 2).fpz, 777);    // the foundation too
  // Beams and slabs were not selected.
  EXPECT_TRUE(Same(LevelSpanTable.At(2, 0), beamOnTwo));
  EXPECT_EQ(LevelSlabFieldTable.At(2, 1).alfa, LevelSlabFieldTable.At(3, 1).alfa);
  EXPECT_NE(LevelSlabFieldTable.At(2, 1).alfa, 45);
  // Invalidated, then checked again on an empty model list.
  EXPECT_EQ(checks_, 1);
  EXPECT_EQ(phaseAtCheck_, PhaseModel);
  EXPECT_EQ(messagesAtCheck_, 0);
  EXPECT_EQ(Building->saved, 0);
  EXPECT_EQ(ProjectStateFlags.flag[FlagElastic], 0);
  EXPECT_EQ(ProjectStateFlags.flag[FlagModel], 1);  // the check's answer
}

TEST_F(LevelCopy, TheModelFlagTakesTheCheckResult) {
  analysis_.checkData = [] { return false; };
  Copy(1, "2", "2", "", "");
  EXPECT_EQ(ProjectStateFlags.flag[FlagModel], 0);
}

TEST_F(LevelCopy, ARangeAroundTheSourceSkipsIt) {
  // Source 2: make it recognisable, and the neighbours different from it.
  LevelColumnTable.At(2, 0).fpz = 222;
  const ColumnRecord level0 = LevelColumnTable.At(0, 0), level4 = LevelColumnTable.At(4, 0);
  const LevelCopyResult r = Copy(2, "1..3", "1", "", "");
  EXPECT_EQ(r.copied, 2);
  EXPECT_EQ(LevelColumnTable.At(1, 0).fpz, 222);
  EXPECT_EQ(LevelColumnTable.At(3, 0).fpz, 222);
  EXPECT_TRUE(Same(LevelColumnTable.At(0, 0), level0));
  EXPECT_TRUE(Same(LevelColumnTable.At(4, 0), level4));
}

TEST_F(LevelCopy, BeamsAndSlabFieldsGoWhole) {
  const LevelCopyResult r = Copy(1, "2 4", "", "1..2", "2");
  EXPECT_EQ(r.copied, 2 * (2 + 1));
  for (int level : {2, 4}) {
    EXPECT_EQ(LevelSpanTable.At(level, 0).sezione, 0) << level;  // the beam went away
    EXPECT_TRUE(Same(LevelSpanTable.At(level, 1), LevelSpanTable.At(1, 1))) << level;
    EXPECT_TRUE(Same(LevelSlabFieldTable.At(level, 1), LevelSlabFieldTable.At(1, 1))) << level;
  }
  EXPECT_NE(LevelSpanTable.At(3, 0).sezione, 0);
  EXPECT_NE(LevelSlabFieldTable.At(3, 1).alfa, 45);
}

struct NothingCase {
  const char* name;
  int source;
  const char* levels;
  const char* columns;
};

class LevelCopyNothing : public LevelCopy, public ::testing::WithParamInterface<NothingCase> {};

// An empty destination, nothing selected to copy, only the source as the
// destination, a source outside the building: no record changes, and the
// structure, its results and its messages stay as they were.
TEST_P(LevelCopyNothing, ChangesAndInvalidatesNothing) {
  const NothingCase& c = GetParam();
  const std::vector<ColumnRecord> before(LevelColumnTable[0], LevelColumnTable[0] + Dimensions.nc);
  const LevelCopyResult r = Copy(c.source, c.levels, c.columns, "", "");
  EXPECT_EQ(r.copied, 0);
  EXPECT_EQ(r.changed, 0);
  for (int line = 0; line < Dimensions.nc; ++line) EXPECT_TRUE(Same(LevelColumnTable.At(0, line), before[line]));
  ExpectUntouched();
}

INSTANTIATE_TEST_SUITE_P(Selections, LevelCopyNothing,
                         ::testing::Values(NothingCase{"EmptyDestination", 1, "", "*"},
                                           NothingCase{"NothingSelected", 1, "*", ""},
                                           NothingCase{"OnlyTheSource", 1, "1", "*"},
                                           NothingCase{"SourceAboveTheTop", 5, "*", "*"},
                                           NothingCase{"NegativeSource", -1, "*", "*"}),
                         [](const ::testing::TestParamInfo<NothingCase>& info) { return info.param.name; });

TEST_F(LevelCopy, RecordsAlreadyEqualInvalidateNothing) {
  // Level 2 and level 3 hold the same columns already.
  const LevelCopyResult r = Copy(2, "3", "*", "", "");
  EXPECT_EQ(r.copied, 6);
  EXPECT_EQ(r.changed, 0);
  ExpectUntouched();
}

}  // namespace
