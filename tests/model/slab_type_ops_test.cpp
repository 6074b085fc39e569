// Slab types: self weight, insertion and deletion with the renumbering of
// the slab fields.
#include "model/records/slab_type.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "model/building.h"
#include "model/records/dimensions.h"
#include "model/hub/flux.h"
#include "model/records/slab_zone.h"
#include "platform/text.h"
#include "tests/support/recording_ui.h"
#include "tests/support/fresh_building.h"

namespace {

TEST(SlabTypeWeight, Ribbed) {
  // "Lat.cemento 1": 8 blocks per m2; 100 kg/m2 of topping, 80 of ribs, 120
  // of blocks.
  SlabTypeRecord r = kDefaultSlabTypes[0];
  r.pt = 0;
  ComputeSlabTypeWeight(r);
  EXPECT_EQ(r.pt, 300);
  EXPECT_EQ(std::memcmp(&r, &kDefaultSlabTypes[0], sizeof r), 0);
  for (int k = 0; k < kSlabKindCount; ++k) {
    SlabTypeRecord d = kDefaultSlabTypes[k];
    ComputeSlabTypeWeight(d);
    EXPECT_EQ(std::memcmp(&d, &kDefaultSlabTypes[k], sizeof d), 0) << k;
  }

  // A block width of 0 counts as 5 mm and stays so; a rib width of 0 as 2.
  r = kDefaultSlabTypes[1];
  r.bp = 0;
  r.bt = 0;
  ComputeSlabTypeWeight(r);
  EXPECT_EQ(r.bp, 5);
  EXPECT_EQ(r.bt, 2);
  EXPECT_EQ(r.lp, 250);
  const double n = 1e6 / 7 / 250;
  EXPECT_EQ(r.pt, static_cast<int32_t>(2.5 * 40 + n * 250 * 2 * 160 * 2.5e-6 + n * 15 + 0.5));
}

TEST(SlabTypeWeight, SolidAndOtherKinds) {
  SlabTypeRecord r = kDefaultSlabTypes[2];
  r.hp = 50;
  r.hm = 250;
  ComputeSlabTypeWeight(r);
  EXPECT_EQ(r.hp, 0);
  EXPECT_EQ(r.hm, 300);
  EXPECT_EQ(r.pt, 750);
  ComputeSlabTypeWeight(r);  // once only
  EXPECT_EQ(r.hm, 300);
  EXPECT_EQ(r.pt, 750);
  r.hm = 201;
  ComputeSlabTypeWeight(r);
  EXPECT_EQ(r.pt, 503);  // 502.5, half away from zero

  SlabTypeRecord other = kDefaultSlabTypes[0];
  other.tipo = 3;
  other.pt = 1;
  other.bp = 0;
  ComputeSlabTypeWeight(other);
  EXPECT_EQ(other.pt, 1);
  EXPECT_EQ(other.bp, 0);
}

// A building with three zones whose slab fields use types 1, 2, 0 on
// level 1 and 2, 0, 0 on level 0.
class SlabTypeTableOps : public FreshBuildingTest {
 protected:
  void SetUp() override {
    FreshBuildingTest::SetUp();
    Dimensions.ns = 3;
    const int16_t uses[2][3] = {{2, 0, 0}, {1, 2, 0}};
    for (int l = 0; l < 2; ++l)
      for (int z = 0; z < 3; ++z) LevelSlabFieldTable.At(l, z).impalcato = uses[l][z];
  }
  static std::vector<int> Uses() {
    std::vector<int> v;
    for (int l = 0; l < 2; ++l)
      for (int z = 0; z < 3; ++z) v.push_back(LevelSlabFieldTable.At(l, z).impalcato);
    return v;
  }
  RecordingUserInterface ui;
};

TEST_F(SlabTypeTableOps, InsertingRenumbersTheSlabFields) {
  SlabTypeRecord added;
  InitSlabType(added, SlabRibbedTwoWay);
  ASSERT_TRUE(InsertSlabType(1, &added));
  EXPECT_EQ(Dimensions.nf, 3);
  EXPECT_STREQ(SlabTypeTable[0].nome, "Lat.cemento 2");
  EXPECT_STREQ(SlabTypeTable[1].nome, "Lat.cemento 1");
  EXPECT_STREQ(SlabTypeTable[2].nome, "Platea");
  EXPECT_EQ(Uses(), (std::vector<int>{3, 0, 0, 2, 3, 0}));
  EXPECT_EQ(Flux.slabType, 1);
  ASSERT_TRUE(InsertSlabType(4, &added));  // grows past the capacity
  EXPECT_EQ(Dimensions.nf, 4);
  EXPECT_EQ(Uses(), (std::vector<int>{3, 0, 0, 2, 3, 0}));
  EXPECT_EQ(Flux.slabType, 4);
  EXPECT_FALSE(InsertSlabType(6, &added));
  EXPECT_FALSE(InsertSlabType(1, nullptr));
}

TEST_F(SlabTypeTableOps, AUsedTypeAndTheLastTypeStay) {
  EXPECT_FALSE(DeleteSlabType(2, nullptr));
  ASSERT_EQ(ui.messageBoxes.size(), 1u);
  EXPECT_EQ(Cp1252ToUtf8(ui.LastMessage().text), "Il tipo di impalcato è usato nei solai.");
  EXPECT_EQ(ui.LastMessage().buttons, ButtonsOk);
  EXPECT_EQ(Dimensions.nf, 2);

  // Unused: later references move down.
  SlabTypeRecord added;
  InitSlabType(added, SlabRibbedTwoWay);
  ASSERT_TRUE(InsertSlabType(1, &added));  // uses now 3 0 0 / 2 3 0
  SlabTypeRecord out = RecordTable<SlabTypeRecord>::Zero();
  ASSERT_TRUE(DeleteSlabType(1, &out));
  EXPECT_STREQ(out.nome, "Lat.cemento 2");
  EXPECT_EQ(Uses(), (std::vector<int>{2, 0, 0, 1, 2, 0}));
  EXPECT_EQ(Flux.slabType, 1);

  // The last type cannot be deleted, even unused.
  for (int l = 0; l < 2; ++l)
    for (int z = 0; z < 3; ++z) LevelSlabFieldTable.At(l, z).impalcato = 0;
  ASSERT_TRUE(DeleteSlabType(2, nullptr));
  EXPECT_EQ(Flux.slabType, 1);
  EXPECT_FALSE(DeleteSlabType(1, &out));
  EXPECT_STREQ(out.nome, "Lat.cemento 1");
  EXPECT_EQ(Dimensions.nf, 1);
  EXPECT_EQ(ui.messageBoxes.size(), 1u);
}

}  // namespace
