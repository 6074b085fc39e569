// Concrete classes: the values derived from Rck for the limit-state and the
// allowable-stress codes, insertion and deletion with the renumbering of
// the levels.
#include "model/records/concrete.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "model/building.h"
#include "model/records/dimensions.h"
#include "model/hub/flux.h"
#include "model/records/level.h"
#include "platform/strings.h"
#include "tests/support/recording_ui.h"
#include "tests/support/fresh_building.h"

namespace {

// Checks the concrete-class code by fixed figures: the values derived from Rck first, then the
// table operations. The value tests build a record from Rck alone and compare its fields, and
// those of the default classes byte for byte. The table tests insert and delete by position
// counted from 1, while the levels refer to a class by index from 0, so each operation must shift
// those references along with the table.
ConcreteClassRecord Concrete(int32_t rck) {
  ConcreteClassRecord c;
  // A fill other than zero makes a field that InitConcreteClass leaves unset show up in the
  // comparisons.
  std::memset(&c, 0x5A, sizeof c);
  InitConcreteClass(c, "c", rck);
  return c;
}

TEST(ConcreteValues, Rck300UnderBothCodes) {
  const ConcreteClassRecord c = Concrete(300);
  // Limit states (f = 24.41 N/mm2).
  EXPECT_EQ(c.fck, 24900);
  EXPECT_EQ(c.fctk, 1803);
  EXPECT_EQ(c.ftk, 5603);  // 5602.5 rounded away from zero
  EXPECT_EQ(c.fbk, 4057);
  EXPECT_EQ(c.ec, 20);
  EXPECT_EQ(c.ecu, 35);
  // Allowable stresses.
  EXPECT_EQ(c.fca, 9750);
  EXPECT_EQ(c.tc0, 600);
  EXPECT_EQ(c.tc1, 1829);
  EXPECT_EQ(c.fba, 1800);
  // Both.
  EXPECT_EQ(c.Ec, 319326);
  EXPECT_EQ(c.Gc, 133052);
  EXPECT_EQ(c.ps, 2500);
  EXPECT_EQ(c.def, 1);
}

// At this strength the allowable stresses sit at round figures: fca is 6000 here and 9750 for Rck
// 300, a rise of 25 for each unit of Rck.
TEST(ConcreteValues, Rck150UnderBothCodes) {
  const ConcreteClassRecord c = Concrete(150);
  EXPECT_EQ(c.fck, 12450);
  EXPECT_EQ(c.fctk, 1136);
  EXPECT_EQ(c.ftk, 2801);
  EXPECT_EQ(c.fbk, 2556);
  EXPECT_EQ(c.ec, 20);
  EXPECT_EQ(c.ecu, 35);
  EXPECT_EQ(c.fca, 6000);
  EXPECT_EQ(c.tc0, 400);
  EXPECT_EQ(c.tc1, 1400);
  EXPECT_EQ(c.fba, 1200);
  EXPECT_EQ(c.Ec, 277119);
  EXPECT_EQ(c.Gc, 115466);
}

// The first two cases straddle f = 50: one more unit of Rck takes ecu from 35 to 34 while ec still
// gives 20. By f = 90 both meet at 26.
TEST(ConcreteValues, HighStrengthStrainsAndNoStrength) {
  struct Case {
    int32_t rck;
    int32_t ec, ecu;
  };
  // f = 0.83 Rck / 10.2: 49.96 (614), 50.04 (615), 56.96 (700), 90.00 (1106).
  const Case cases[] = {{614, 20, 35}, {615, 20, 34}, {700, 22, 30}, {1106, 26, 26}};
  for (const Case& k : cases) {
    const ConcreteClassRecord c = Concrete(k.rck);
    EXPECT_EQ(c.ec, k.ec) << k.rck;
    EXPECT_EQ(c.ecu, k.ecu) << k.rck;
  }
  // Without a strength nothing is derived.
  for (int32_t rck : {0, -250}) {
    ConcreteClassRecord c = RecordTable<ConcreteClassRecord>::Zero();
    c.rck = rck;
    // An arbitrary mark: it survives only if the computation returns before writing, which def
    // staying 0 confirms.
    c.fck = 77;
    ComputeConcreteProperties(c);
    EXPECT_EQ(c.fck, 77);
    EXPECT_EQ(c.def, 0);
  }
}

// The comparison covers the whole record, so initialisation must also settle the bytes after the
// end of the name.
TEST(ConcreteValues, TheDefaultsAreTheirDerivedForm) {
  for (const ConcreteClassRecord& d : kDefaultConcreteClasses) {
    ConcreteClassRecord c;
    InitConcreteClass(c, d.nome, d.rck);
    EXPECT_EQ(std::memcmp(&c, &d, sizeof c), 0) << d.nome;
  }
}

// The default building (three concretes) with levels using 2/1 and 0/2
// (clsPil/clsTrv).
class ConcreteTable : public FreshBuildingTest {
 protected:
  void SetUp() override {
    FreshBuildingTest::SetUp();
    LevelTable[0].clsPil = 2;
    LevelTable[0].clsTrv = 1;
    LevelTable[1].clsPil = 0;
    LevelTable[1].clsTrv = 2;
  }
  static std::vector<int> Uses() {
    return {LevelTable[0].clsPil, LevelTable[0].clsTrv, LevelTable[1].clsPil, LevelTable[1].clsTrv};
  }
  RecordingUserInterface ui;
};

TEST_F(ConcreteTable, InsertingKeepsEveryLevelOnItsConcrete) {
  ConcreteClassRecord added;
  InitConcreteClass(added, "Rck400", 400);
  // Cleared so that the kind checked below can only come from this insertion.
  Flux.lastKind = 0;
  ASSERT_TRUE(InsertConcreteClass(2, &added));
  EXPECT_EQ(Dimensions.ncls, 4);
  EXPECT_STREQ(ConcreteClassTable[1].nome, "Rck400");
  // Position 2 is index 1: references 2, 1, 2 move up by one and 0 stays.
  EXPECT_EQ(Uses(), (std::vector<int>{3, 2, 0, 3}));
  EXPECT_STREQ(ConcreteClassTable[LevelTable[0].clsTrv].nome, "C25/30 Rck300");
  EXPECT_EQ(Flux.concrete, 2);
  EXPECT_EQ(Flux.lastKind, ChangeConcreteData);

  // The source lies in the table being shifted, so its content must be taken before the records
  // move.
  ASSERT_TRUE(InsertConcreteClass(1, &ConcreteClassTable[3]));  // a copy of the last one
  EXPECT_STREQ(ConcreteClassTable[0].nome, "C28/35 Rck350");
  EXPECT_EQ(Uses(), (std::vector<int>{4, 3, 1, 4}));
  EXPECT_FALSE(InsertConcreteClass(7, &added));
  EXPECT_FALSE(InsertConcreteClass(1, nullptr));
  EXPECT_EQ(Dimensions.ncls, 5);
}

TEST_F(ConcreteTable, AUsedConcreteAndTheLastOneStay) {
  EXPECT_FALSE(DeleteConcreteClass(3, nullptr));
  ASSERT_EQ(ui.messageBoxes.size(), 1u);
  EXPECT_EQ(ui.LastMessage().text, LoadResString(10011));
  EXPECT_EQ(ui.LastMessage().caption, LoadResString(10000));
  EXPECT_EQ(ui.LastMessage().icon, IconError);
  EXPECT_EQ(Dimensions.ncls, 3);

  // Index 1 is now free; the references 2, 2, 0, 2 become 1, 1, 0, 1 when it goes.
  LevelTable[0].clsTrv = 2;  // concrete 2 now unused
  ConcreteClassRecord out;
  ASSERT_TRUE(DeleteConcreteClass(2, &out));
  EXPECT_STREQ(out.nome, "C25/30 Rck300");
  EXPECT_EQ(Uses(), (std::vector<int>{1, 1, 0, 1}));
  EXPECT_STREQ(ConcreteClassTable[1].nome, "C28/35 Rck350");
  EXPECT_EQ(Flux.concrete, 1);

  for (int l = 0; l < 2; ++l) LevelTable[l].clsPil = LevelTable[l].clsTrv = 0;
  ASSERT_TRUE(DeleteConcreteClass(2, nullptr));
  // The last class is refused without a box, yet its record is still handed out.
  EXPECT_FALSE(DeleteConcreteClass(1, &out));
  EXPECT_STREQ(out.nome, "C20/25 Rck250");
  EXPECT_EQ(Dimensions.ncls, 1);
  EXPECT_FALSE(DeleteConcreteClass(2, nullptr));
  EXPECT_EQ(ui.messageBoxes.size(), 1u);
}

}  // namespace
