// Slab zones and slab fields: vertex lists, insertion and deletion, edges,
// area, picking, paste and cut, and the beams that carry a field's edges.
#include "model/records/slab_zone.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/building.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/hub/flux.h"
#include "model/records/level.h"
#include "model/records/span.h"
#include "platform/strings.h"
#include "platform/text.h"
#include "tests/support/recording_ui.h"
#include "tests/support/fresh_building.h"

namespace {

std::vector<int> List(const int16_t* v, int n) { return std::vector<int>(v, v + n); }

// A default building with six column lines, two 5 m squares side by side:
//   3 (0, 5000)   4 (5000, 5000)   6 (10000, 5000)
//   1 (0, 0)      2 (5000, 0)      5 (10000, 0)
// and the spans 1-2, 2-4, 4-3, 3-1 of the left square; level 1 at 3000 mm.
class SlabZones : public FreshBuildingTest {
 protected:
  void SetUp() override {
    FreshBuildingTest::SetUp();
    const int32_t at[6][2] = {{0, 0}, {5000, 0}, {0, 5000}, {5000, 5000}, {10000, 0}, {10000, 5000}};
    for (int i = 0; i < 6; ++i) InitColumnLineAt(ColumnLineTable[i], at[i][0], at[i][1]);
    Dimensions.nc = 6;
    const int16_t ends[4][2] = {{1, 2}, {2, 4}, {4, 3}, {3, 1}};
    for (int s = 0; s < 4; ++s) InitSpanDefinition(SpanDefinitionTable[s], ends[s][0], ends[s][1]);
    Dimensions.nb = 4;
    LevelTable[1].quota = 3000;
  }

  // Stores a zone as given (no normalisation), appended.
  static int StoreZone(std::vector<int16_t> v) {
    SlabZoneRecord& z = SlabZoneTable[Dimensions.ns];
    ClearSlabZoneRecord(z);
    for (size_t k = 0; k < v.size(); ++k) z.v[k] = v[k];
    z.nv = static_cast<int16_t>(v.size());
    return ++Dimensions.ns;
  }
  static SlabFieldRecord& Field(int zone, int level) { return LevelSlabFieldTable.At(level, zone - 1); }

  RecordingUserInterface ui;
};

TEST_F(SlabZones, NormalisingStartsAtTheLowestLineCounterClockwise) {
  struct Case {
    std::vector<int16_t> in;
    bool ok;
    std::vector<int> out;
  };
  const Case cases[] = {
      {{3, 1, 2, 4}, true, {1, 2, 4, 3}},     // counter-clockwise: rotated
      {{1, 3, 4, 2}, true, {1, 2, 4, 3}},     // clockwise: reversed
      {{4, 2, 1, 3}, true, {1, 2, 4, 3}},     // clockwise from line 4
      {{1, 2, 2, 4, 3}, true, {1, 2, 4, 3}},  // a repeated vertex is dropped
      {{4, 3, 1, 2, 4}, true, {1, 2, 4, 3}},  // a closing repetition too
      {{1, 2, 5}, true, {1, 5, 2}},           // no area: taken as clockwise
      {{1, 2}, false, {}},
      {{1, 2, 2, 1}, false, {}},
      {{1, 2, 7}, false, {}},  // no line 7
      {{0, 1, 2, 4}, false, {}},
  };
  for (const Case& c : cases) {
    std::vector<int16_t> v = c.in;
    v.resize(16, 0);
    int16_t n = static_cast<int16_t>(c.in.size());
    SCOPED_TRACE(::testing::PrintToString(c.in));
    ASSERT_EQ(NormalizeSlabZone(v.data(), n), c.ok);
    if (!c.ok) continue;
    EXPECT_EQ(List(v.data(), n), c.out);
    for (size_t k = n; k < c.in.size(); ++k) EXPECT_EQ(v[k], 0) << k;
  }

  // The old position of every new vertex.
  int16_t v[16] = {3, 1, 2, 4};
  int16_t order[16];
  int16_t n = 4;
  ASSERT_TRUE(NormalizeSlabZone(v, n, order));
  EXPECT_EQ(List(order, 4), (std::vector<int>{1, 2, 3, 0}));
  int16_t w[16] = {1, 3, 4, 4, 2};
  n = 5;
  ASSERT_TRUE(NormalizeSlabZone(w, n, order));
  EXPECT_EQ(List(order, 4), (std::vector<int>{0, 4, 2, 1}));
}

TEST_F(SlabZones, InsertingNormalisesAndRefusesRepeatedZones) {
  SlabZoneRecord t;
  ClearSlabZoneRecord(t);
  const int16_t v[4] = {3, 1, 2, 4}, l[4] = {13, 14, 11, 12};  // edges 4-3, 3-1, 1-2, 2-4
  for (int k = 0; k < 4; ++k) {
    t.v[k] = v[k];
    t.l[k] = l[k];
  }
  t.nv = 4;
  ASSERT_TRUE(InsertSlabZone(1, &t));
  EXPECT_EQ(Dimensions.ns, 1);
  EXPECT_EQ(List(SlabZoneTable[0].v, 4), (std::vector<int>{1, 2, 4, 3}));
  // The template is normalised in place, its edges following their ends.
  EXPECT_EQ(List(t.v, 4), (std::vector<int>{1, 2, 4, 3}));
  EXPECT_EQ(List(t.l, 4), (std::vector<int>{14, 11, 12, 13}));
  EXPECT_EQ(Flux.slabZone, 1);
  EXPECT_EQ(Flux.lastKind, ChangeSlabZoneData);
  EXPECT_EQ(Flux.statusText, "");

  // The same polygon entered the other way round.
  SlabZoneRecord again;
  ClearSlabZoneRecord(again);
  const int16_t w[4] = {1, 3, 4, 2};
  for (int k = 0; k < 4; ++k) again.v[k] = w[k];
  again.nv = 4;
  EXPECT_FALSE(InsertSlabZone(2, &again));
  EXPECT_EQ(Flux.statusText, " Operazione annullata [Zona ripetuta]");
  EXPECT_EQ(Dimensions.ns, 1);

  // Degenerate lists and bad calls are refused silently.
  Flux.statusText.clear();
  again.nv = 2;
  EXPECT_FALSE(InsertSlabZone(2, &again));
  again.nv = 17;
  EXPECT_FALSE(InsertSlabZone(2, &again));
  EXPECT_FALSE(InsertSlabZone(1, nullptr));
  EXPECT_FALSE(InsertSlabZone(3, &t));
  EXPECT_FALSE(InsertSlabZone(0, &t));
  EXPECT_EQ(Dimensions.ns, 1);
  EXPECT_EQ(Flux.statusText, "");

  // The grid inserts zones without vertices.
  SlabZoneRecord empty;
  ClearSlabZoneRecord(empty);
  ASSERT_TRUE(InsertSlabZone(2, &empty));
  ASSERT_TRUE(InsertSlabZone(2, &empty));
  EXPECT_EQ(Dimensions.ns, 3);
}

TEST_F(SlabZones, InsertingMovesLaterZonesWithTheirFields) {
  for (int k = 0; k < 8; ++k) StoreZone({1, 2, 4, 3});  // the whole first allocation
  ASSERT_EQ(SlabZoneTable.Capacity(), 8);
  Field(1, 1).impalcato = 1;
  Field(1, 1).scp = 250;
  Field(8, 0).impalcato = 2;
  SlabZoneRecord t;
  ClearSlabZoneRecord(t);
  const int16_t v[4] = {2, 5, 6, 4};
  for (int k = 0; k < 4; ++k) t.v[k] = v[k];
  t.nv = 4;
  ASSERT_TRUE(InsertSlabZone(1, &t));
  EXPECT_EQ(Dimensions.ns, 9);
  EXPECT_GE(SlabZoneTable.Capacity(), 9);
  EXPECT_GE(LevelSlabFieldTable.RowCapacity(), 9);
  EXPECT_EQ(List(SlabZoneTable[0].v, 4), (std::vector<int>{2, 5, 6, 4}));
  EXPECT_EQ(Field(1, 1).impalcato, 0);
  EXPECT_EQ(Field(2, 1).impalcato, 1);
  EXPECT_EQ(Field(2, 1).scp, 250);
  EXPECT_EQ(Field(9, 0).impalcato, 2);
}

TEST_F(SlabZones, TurningAStoredZoneCarriesItsVertexData) {
  // A clockwise zone 1 3 4 2 whose field data belong to its vertices:
  // vertex 3 sits a level higher, every vertex has its own offset.
  const int z = StoreZone({1, 3, 4, 2});
  SlabZoneRecord& zone = SlabZoneTable[z - 1];
  const int16_t edges[4] = {21, 24, 23, 22};  // 2-1, 1-3, 3-4, 4-2
  for (int k = 0; k < 4; ++k) zone.l[k] = edges[k];
  for (int level = 0; level < 2; ++level) {
    const int16_t dp[4] = {0, 1, 0, 0}, dv[4] = {10, 30, 40, 20};  // lines 1, 3, 4, 2
    for (int k = 0; k < 4; ++k) {
      Field(z, level).dp[k] = dp[k];
      Field(z, level).dv[k] = static_cast<int16_t>(dv[k] + level);
    }
  }
  ASSERT_TRUE(NormalizeStoredSlabZone(z - 1));
  EXPECT_EQ(List(zone.v, 4), (std::vector<int>{1, 2, 4, 3}));
  EXPECT_EQ(List(zone.l, 4), (std::vector<int>{24, 21, 22, 23}));
  for (int level = 0; level < 2; ++level) {
    EXPECT_EQ(List(Field(z, level).dp, 4), (std::vector<int>{0, 0, 0, 1})) << level;
    EXPECT_EQ(List(Field(z, level).dv, 4), (std::vector<int>{10 + level, 20 + level, 40 + level, 30 + level}))
        << level;
  }

  ReverseSlabZone(z - 1);
  EXPECT_EQ(List(zone.v, 4), (std::vector<int>{3, 4, 2, 1}));
  EXPECT_EQ(List(zone.l, 4), (std::vector<int>{24, 23, 22, 21}));
  EXPECT_EQ(List(Field(z, 1).dp, 4), (std::vector<int>{1, 0, 0, 0}));
  EXPECT_EQ(List(Field(z, 1).dv, 4), (std::vector<int>{31, 41, 21, 11}));

  // An invalid list is left alone.
  const int bad = StoreZone({1, 2});
  Field(bad, 1).dv[0] = 5;
  EXPECT_FALSE(NormalizeStoredSlabZone(bad - 1));
  EXPECT_EQ(List(SlabZoneTable[bad - 1].v, 2), (std::vector<int>{1, 2}));
  EXPECT_EQ(Field(bad, 1).dv[0], 5);
}

TEST_F(SlabZones, DeletingAZoneWithFieldsAsksFirst) {
  StoreZone({1, 2, 4, 3});
  StoreZone({2, 5, 6, 4});
  StoreZone({1, 5, 6, 3});
  Field(1, 0).impalcato = 2;  // only a raft
  Field(2, 1).impalcato = 1;
  Field(2, 1).scv = 200;
  Field(3, 0).impalcato = 2;

  ui.QueueAnswer(AnswerNo);
  SlabZoneRecord out;
  EXPECT_FALSE(DeleteSlabZone(1, &out));
  ASSERT_EQ(ui.messageBoxes.size(), 1u);
  EXPECT_EQ(ui.LastMessage().text, LoadResString(10009));
  EXPECT_EQ(Cp1252ToUtf8(ui.LastMessage().text),
            "! La zona solaio è utilizzata\n in solai esistenti.\n Vuoi cancellarla ?");
  EXPECT_EQ(ui.LastMessage().caption, LoadResString(10000));
  EXPECT_EQ(ui.LastMessage().buttons, ButtonsYesNo);
  EXPECT_EQ(ui.LastMessage().icon, IconQuestion);
  EXPECT_EQ(Dimensions.ns, 3);
  EXPECT_EQ(Field(1, 0).impalcato, 2);

  // Yes: the zone leaves with its fields, the later ones move down.
  Flux.level = 1;
  ASSERT_TRUE(DeleteSlabZone(1, &out));
  EXPECT_EQ(List(out.v, 4), (std::vector<int>{1, 2, 4, 3}));
  EXPECT_EQ(Dimensions.ns, 2);
  EXPECT_EQ(List(SlabZoneTable[0].v, 4), (std::vector<int>{2, 5, 6, 4}));
  EXPECT_EQ(Field(1, 1).impalcato, 1);
  EXPECT_EQ(Field(1, 1).scv, 200);
  EXPECT_EQ(Field(1, 0).impalcato, 0);
  EXPECT_EQ(Field(2, 0).impalcato, 2);
  EXPECT_EQ(Field(3, 0).impalcato, 0);  // the vacated slot is clear
  EXPECT_EQ(Flux.slabZone, 1);
  EXPECT_EQ(Flux.level, 1);
  EXPECT_EQ(Flux.confirmEdits, 1);
  EXPECT_EQ(Flux.lastKind, ChangeSlabZoneData);

  // A field above the foundation is cut first; the current zone steps back.
  ASSERT_TRUE(DeleteSlabZone(2, nullptr));  // asks: Yes by default
  EXPECT_EQ(Flux.slabZone, 1);
  EXPECT_EQ(ui.messageBoxes.size(), 3u);
  ASSERT_TRUE(DeleteSlabZone(1, nullptr));
  EXPECT_EQ(Dimensions.ns, 0);
  EXPECT_EQ(Field(1, 1).impalcato, 0);
  EXPECT_EQ(Flux.slabZone, 1);
  EXPECT_FALSE(DeleteSlabZone(1, nullptr));

  // A zone without fields goes without a question.
  StoreZone({1, 2, 4, 3});
  ASSERT_TRUE(DeleteSlabZone(1, nullptr));
  EXPECT_EQ(ui.messageBoxes.size(), 4u);
}

TEST_F(SlabZones, EdgesAreaAndFoundationLevel) {
  const int z = StoreZone({1, 2, 4, 3});
  SlabZoneRecord& zone = SlabZoneTable[z - 1];
  EXPECT_TRUE(LinkSlabZoneEdges(zone));
  EXPECT_EQ(List(zone.l, 4), (std::vector<int>{4, 1, 2, 3}));  // 3-1, 1-2, 2-4, 4-3
  EXPECT_DOUBLE_EQ(SlabZoneArea(zone), 500.0 * 500);

  const int w = StoreZone({2, 5, 6, 4});  // no spans on three of its edges
  EXPECT_FALSE(LinkSlabZoneEdges(SlabZoneTable[w - 1]));
  EXPECT_EQ(List(SlabZoneTable[w - 1].l, 4), (std::vector<int>{2, 0, 0, 0}));

  SlabZoneRecord cw = zone;
  const int16_t reversed[4] = {1, 3, 4, 2};
  for (int k = 0; k < 4; ++k) cw.v[k] = reversed[k];
  EXPECT_DOUBLE_EQ(SlabZoneArea(cw), -250000.0);
  cw.nv = 2;
  EXPECT_EQ(SlabZoneArea(cw), 0.0);
  cw.nv = 20;
  EXPECT_FALSE(LinkSlabZoneEdges(cw));  // vertices 5 .. 16 are no lines
  EXPECT_EQ(cw.nv, 16);
  cw.nv = 0;
  EXPECT_FALSE(LinkSlabZoneEdges(cw));

  ColumnLineTable[3].lf = 2;
  ColumnLineTable[0].lf = 1;
  zone.lf = 7;
  UpdateSlabZoneFoundationLevel(zone);
  EXPECT_EQ(zone.lf, 2);
  ColumnLineTable[3].lf = 0;
  ColumnLineTable[0].lf = 0;
  UpdateSlabZoneFoundationLevel(zone);
  EXPECT_EQ(zone.lf, 0);

  EXPECT_EQ(FindDuplicateSlabZone(z - 1), 0);
  StoreZone({1, 2, 4, 3});
  EXPECT_EQ(FindDuplicateSlabZone(z - 1), 3);
  EXPECT_EQ(FindDuplicateSlabZone(2), 1);
}

TEST_F(SlabZones, PickingCyclesThroughOverlappingZones) {
  StoreZone({1, 2, 4, 3});  // left square
  StoreZone({1, 5, 6, 3});  // both squares
  Flux.slabZone = 1;
  EXPECT_TRUE(FindSlabZoneAt(2500, 2500));
  EXPECT_EQ(Flux.slabZone, 2);
  EXPECT_TRUE(FindSlabZoneAt(2500, 2500));
  EXPECT_EQ(Flux.slabZone, 1);
  EXPECT_TRUE(FindSlabZoneAt(5000, 5000));  // a shared corner
  EXPECT_EQ(Flux.slabZone, 2);
  EXPECT_TRUE(FindSlabZoneAt(7500, 100));
  EXPECT_EQ(Flux.slabZone, 2);
  EXPECT_FALSE(FindSlabZoneAt(7500, 5001));

  // A field counts only on the current level and not below the zone's foundation.
  Flux.level = 1;
  Field(2, 1).impalcato = 1;
  EXPECT_FALSE(FindSlabFieldAt(2500, 2500));  // zone 1, no field
  EXPECT_EQ(Flux.slabZone, 1);
  EXPECT_TRUE(FindSlabFieldAt(2500, 2500));
  EXPECT_EQ(Flux.slabZone, 2);
  SlabZoneTable[1].lf = 2;
  EXPECT_FALSE(FindSlabFieldAt(7500, 2500));
  EXPECT_EQ(Flux.slabZone, 2);
}

TEST_F(SlabZones, PasteAndCut) {
  const int z = StoreZone({1, 2, 4, 3});
  Flux.level = 1;
  SlabFieldRecord f;
  InitSlabFieldTemplate(f, 2);
  f.idv = 1;
  f.scv = 300;
  Flux.slabZone = 0;
  ASSERT_TRUE(PasteSlabField(z, &f));
  EXPECT_EQ(Field(z, 1).impalcato, 2);
  EXPECT_EQ(Field(z, 1).idv, 3);
  EXPECT_EQ(Field(z, 1).scv, 300);
  EXPECT_EQ(Field(z, 0).impalcato, 0);
  EXPECT_EQ(Flux.slabZone, z);
  EXPECT_EQ(Flux.lastKind, ChangeSlabFieldData);

  SlabFieldRecord out;
  Flux.lastKind = 0;
  ASSERT_TRUE(CutSlabField(z, &out));
  EXPECT_EQ(out.scv, 300);
  EXPECT_EQ(Field(z, 1).impalcato, 0);
  EXPECT_EQ(Field(z, 1).scv, 0);
  EXPECT_EQ(Flux.lastKind, ChangeSlabFieldData);
  EXPECT_FALSE(PasteSlabField(z + 1, &f));
  EXPECT_FALSE(PasteSlabField(z, nullptr));
  EXPECT_FALSE(CutSlabField(0, nullptr));
}

TEST_F(SlabZones, TheBeamUnderAnEdge) {
  const int z = StoreZone({1, 2, 4, 3});
  ASSERT_TRUE(LinkSlabZoneEdges(SlabZoneTable[z - 1]));
  for (int i = 0; i < 4; ++i) ColumnLineTable[i].topLevel = 1;
  Field(z, 1).impalcato = 1;  // "Lat.cemento 1", 200 mm thick
  for (int s = 0; s < 4; ++s) InitBeamTemplate(LevelSpanTable.At(1, s), 2);  // 30x50
  int level = -1;

  // Edge 1 (lines 1-2, span 1): the 500 mm beam of level 1 under a 200 mm slab.
  EXPECT_EQ(FindSlabEdgeSupport(1, z - 1, 1, level), 2);
  EXPECT_EQ(level, 1);
  // A foundation beam 300 mm high stands well below the slab of level 1.
  InitBeamTemplate(LevelSpanTable.At(0, 0), 1);
  EXPECT_EQ(FindSlabEdgeSupport(1, z - 1, 1, level), 2);
  EXPECT_EQ(level, 1);

  // The roof lowering of line 2 at its top level drops the beam's end and
  // the slab's corner there alike; a slab corner raised 300 mm above the
  // beam leaves the edge without a beam.
  ColumnLineTable[1].rc = 250;
  EXPECT_EQ(FindSlabEdgeSupport(1, z - 1, 1, level), 2);
  Field(z, 1).dv[0] = 300;  // line 1's slab corner raised 300 mm
  level = -1;
  EXPECT_EQ(FindSlabEdgeSupport(1, z - 1, 1, level), 0);
  EXPECT_EQ(level, 1);
  ColumnLineTable[1].rc = 0;

  // Edge ends on different levels: the one farther from the field's level,
  // the span's end j on a tie (span 1 runs 1 -> 2; reversed, 2 -> 1).
  LevelSpanTable.At(1, 0).sezione = 0;
  LevelSpanTable.At(0, 0).sezione = 0;
  Field(z, 1).dv[0] = 0;
  Field(z, 1).dp[0] = -1;  // line 1 on level 0
  EXPECT_EQ(FindSlabEdgeSupport(1, z - 1, 1, level), 0);
  EXPECT_EQ(level, 0);
  Field(z, 1).dp[1] = 1;  // line 2 on level 2
  EXPECT_EQ(FindSlabEdgeSupport(1, z - 1, 1, level), 0);
  EXPECT_EQ(level, 2);
  std::swap(SpanDefinitionTable[0].i, SpanDefinitionTable[0].j);
  EXPECT_EQ(FindSlabEdgeSupport(1, z - 1, 1, level), 0);
  EXPECT_EQ(level, 0);
  std::swap(SpanDefinitionTable[0].i, SpanDefinitionTable[0].j);
  Field(z, 1).dp[0] = Field(z, 1).dp[1] = 0;

  // A raft: the slab stands on the foundation level, the foundation beam
  // rises from it.
  Field(z, 0).impalcato = 2;  // "Platea", 200 mm
  InitBeamTemplate(LevelSpanTable.At(0, 1), 3);  // 30x60 under edge 2 (lines 2-4)
  EXPECT_EQ(FindSlabEdgeSupport(2, z - 1, 0, level), 3);
  EXPECT_EQ(level, 0);
  // The slab of level 1 is carried by the beam of level 1, not this one.
  EXPECT_EQ(FindSlabEdgeSupport(2, z - 1, 1, level), 2);
  EXPECT_EQ(level, 1);

  // A span split under a wall panel: the panel's beam at the higher end.
  SpanDefinitionTable[2].half1 = 7;
  SpanDefinitionTable[2].half2 = 8;
  LevelSpanTable.At(1, 2).pan = 200;
  LevelSpanTable.At(1, 2).sezione = 4;
  Field(z, 1).dv[2] = Field(z, 1).dv[3] = 2000;  // far above any beam
  EXPECT_EQ(FindSlabEdgeSupport(3, z - 1, 1, level), 4);
  EXPECT_EQ(level, 1);
  LevelSpanTable.At(1, 2).pan = 0;
  EXPECT_EQ(FindSlabEdgeSupport(3, z - 1, 1, level), 0);

  // Outside the tables: nothing.
  EXPECT_EQ(FindSlabEdgeSupport(4, z - 1, 1, level), 0);
  EXPECT_EQ(FindSlabEdgeSupport(0, z, 1, level), 0);
}

}  // namespace
