// Column lines and columns: insertion and deletion with the renumbering of
// span ends and zone vertices, the direction of a line, the placement of a
// column about its line, picking, paste and cut, span lists, faces and node
// extents.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/fresh_building.h"
#include "model/building.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/hub/flux.h"
#include "model/frame_ops.h"
#include "model/records/level.h"
#include "model/records/settings.h"
#include "model/records/slab_zone.h"
#include "model/records/span.h"
#include "platform/strings.h"
#include "tests/support/recording_ui.h"

namespace {

class ColumnOps : public FreshBuildingTest {
 protected:

  static int AddLine(int32_t x, int32_t y) {
    ColumnLineRecord r;
    InitColumnLineAt(r, x, y);
    EXPECT_TRUE(InsertColumnLine(Dimensions.nc + 1, r));
    return Dimensions.nc;
  }
  static int AddSpan(int i, int j) {
    SpanDefinition s;
    InitSpanDefinition(s, static_cast<int16_t>(i), static_cast<int16_t>(j));
    EXPECT_TRUE(InsertSpan(Dimensions.nb + 1, s));
    return Dimensions.nb;
  }
  // The default 5 m square: lines 1 (0,0), 2 (5000,0), 3 (0,5000), 4 (5000,5000).
  static void AddSquare() {
    for (const ColumnLineRecord& m : kDefaultColumnLines) AddLine(m.xf, m.yf);
  }
  static ColumnRecord& Column(int level, int line) { return LevelColumnTable.At(level, line - 1); }
  static ColumnLineRecord& Line(int line) { return ColumnLineTable[line - 1]; }

  // One zone over vertices 1, 2, 4, 3 with edge spans written directly.
  static void AddZone(std::initializer_list<int16_t> vertices) {
    SlabZoneRecord& z = SlabZoneTable[Dimensions.ns++];
    ClearSlabZoneRecord(z);
    for (int16_t v : vertices) z.v[z.nv++] = v;
  }

  RecordingUserInterface ui;
};

TEST_F(ColumnOps, InsertingBeforeLineOneRenumbersEveryReference) {
  AddSquare();
  AddSpan(1, 2);
  AddSpan(3, 4);
  AddZone({1, 2, 4, 3});
  Column(1, 1) = kDefaultColumns[1];
  Column(0, 4) = kDefaultColumns[0];
  Line(2).lf = 1;

  ColumnLineRecord t = kDefaultColumnLineTemplate;
  t.xf = -3000;
  t.nSpans = 5;  // a template copied from a line with spans
  t.spans[0] = 2;
  ASSERT_TRUE(InsertColumnLine(1, t));
  ASSERT_EQ(Dimensions.nc, 5);
  EXPECT_EQ(Line(1).xf, -3000);
  EXPECT_EQ(Line(1).nSpans, 0);
  EXPECT_EQ(Line(1).nColumnMembers, Dimensions.nl);
  EXPECT_EQ(Line(3).lf, 1);
  for (int l = 0; l < Dimensions.nl; ++l) EXPECT_EQ(Column(l, 1).sezione, 0) << l;
  EXPECT_EQ(Column(1, 2).sezione, 3);
  EXPECT_EQ(Column(0, 5).sezione, 4);
  EXPECT_EQ(SpanDefinitionTable[0].i, 2);
  EXPECT_EQ(SpanDefinitionTable[0].j, 3);
  EXPECT_EQ(SpanDefinitionTable[1].i, 4);
  EXPECT_EQ(SpanDefinitionTable[1].j, 5);
  const int16_t vertices[4] = {2, 3, 5, 4};
  for (int k = 0; k < 4; ++k) EXPECT_EQ(SlabZoneTable[0].v[k], vertices[k]) << k;
  EXPECT_EQ(Flux.columnLine, 1);

  EXPECT_FALSE(InsertColumnLine(0, t));
  EXPECT_FALSE(InsertColumnLine(7, t));
  EXPECT_EQ(Dimensions.nc, 5);
}

TEST_F(ColumnOps, AnInsertedLineTakesItsDirectionFromItsMode) {
  ColumnLineRecord t = kDefaultColumnLineTemplate;
  t.ot = 1;  // aligned with a frame nearer Y: no frame yet
  t.telaio = 3;
  ASSERT_TRUE(InsertColumnLine(1, t));
  EXPECT_EQ(Line(1).telaio, kColumnLineNoFrame);
  EXPECT_EQ(Line(1).alfa, 900);
  EXPECT_EQ(Line(1).ot, 3);
  EXPECT_NEAR(Line(1).dirCos[0], 0.0, 1e-12);
  EXPECT_NEAR(Line(1).dirCos[1], 1.0, 1e-12);

  t.ot = 0;
  ASSERT_TRUE(InsertColumnLine(2, t));
  EXPECT_EQ(Line(2).alfa, 0);
  EXPECT_EQ(Line(2).ot, 2);

  // Free angles: 30 degrees is nearer X, 60 nearer Y, and so are their
  // negative and opposite counterparts.
  const struct {
    int16_t alfa;
    int16_t ot;
  } angles[] = {{300, 2}, {600, 3}, {450, 3}, {449, 2}, {-1700, 2}, {-900, 3}, {2000, 2}, {3500, 2}};
  for (const auto& a : angles) {
    Line(1).ot = 2;
    Line(1).alfa = a.alfa;
    UpdateColumnLineDirection(1);
    EXPECT_EQ(Line(1).ot, a.ot) << a.alfa;
    EXPECT_NEAR(Line(1).dirCos[0], std::cos(a.alfa * M_PI / 1800), 1e-12) << a.alfa;
  }
}

TEST_F(ColumnOps, DeletingRefusesOrAsksAsTheLineIsUsed) {
  AddSquare();
  AddSpan(2, 4);
  AddZone({2, 4, 3});
  Column(1, 1) = kDefaultColumns[1];

  ColumnLineRecord out{};
  EXPECT_FALSE(DeleteColumnLine(2, &out));  // span 1 ends there
  ASSERT_EQ(ui.messageBoxes.size(), 1u);
  EXPECT_EQ(ui.LastMessage().text, LoadResString(10005));
  EXPECT_EQ(ui.MessageTextUtf8(0), "! Il montante è utilizzato\n in campate.\n Impossibile cancellarlo !");
  EXPECT_EQ(ui.LastMessage().caption, " Attenzione !!!");
  EXPECT_EQ(ui.LastMessage().icon, IconError);
  EXPECT_EQ(ui.LastMessage().buttons, ButtonsOk);
  EXPECT_EQ(out.xf, 5000);  // copied before the checks

  EXPECT_FALSE(DeleteColumnLine(3, nullptr));  // a zone vertex only
  EXPECT_EQ(ui.LastMessage().text, LoadResString(10006));
  EXPECT_EQ(ui.LastMessage().icon, IconError);

  ui.QueueAnswer(AnswerNo);
  EXPECT_FALSE(DeleteColumnLine(1, nullptr));  // only columns: asked
  EXPECT_EQ(ui.LastMessage().text, LoadResString(10004));
  EXPECT_EQ(ui.LastMessage().buttons, ButtonsYesNo);
  EXPECT_EQ(ui.LastMessage().icon, IconQuestion);
  EXPECT_EQ(ui.messageBoxes.size(), 3u);
  EXPECT_EQ(Dimensions.nc, 4);
  EXPECT_EQ(Column(1, 1).sezione, 3);

  // Yes: the later lines, with their columns, and every reference shift down.
  Column(1, 2).fpz = 77;
  ui.QueueAnswer(AnswerYes);
  Flux.statusText = "x";
  ASSERT_TRUE(DeleteColumnLine(1, nullptr));
  EXPECT_EQ(Dimensions.nc, 3);
  EXPECT_EQ(Line(1).xf, 5000);
  EXPECT_EQ(Column(1, 1).sezione, 0);
  EXPECT_EQ(Column(1, 1).fpz, 77);
  EXPECT_EQ(SpanDefinitionTable[0].i, 1);
  EXPECT_EQ(SpanDefinitionTable[0].j, 3);
  const int16_t vertices[3] = {1, 3, 2};
  for (int k = 0; k < 3; ++k) EXPECT_EQ(SlabZoneTable[0].v[k], vertices[k]) << k;
  EXPECT_EQ(Flux.columnLine, 1);
  EXPECT_EQ(Flux.lastKind, ChangeColumnLineData);
  EXPECT_TRUE(Flux.statusText.empty());
  EXPECT_FALSE(DeleteColumnLine(4, nullptr));
}

TEST_F(ColumnOps, DeletingLeavesThePreviousLineCurrent) {
  AddSquare();
  ASSERT_TRUE(DeleteColumnLine(3, nullptr));
  EXPECT_EQ(Flux.columnLine, 2);
  EXPECT_EQ(Line(3).yf, 5000);
  EXPECT_EQ(Line(3).xf, 5000);
  while (Dimensions.nc > 1) ASSERT_TRUE(DeleteColumnLine(Dimensions.nc, nullptr));
  ASSERT_TRUE(DeleteColumnLine(1, nullptr));
  EXPECT_EQ(Dimensions.nc, 0);
  EXPECT_EQ(Flux.columnLine, 1);
  EXPECT_FALSE(DeleteColumnLine(1, nullptr));
}

TEST_F(ColumnOps, PlacementCodesMoveTheCentreByHalfTheSection) {
  const int line = AddLine(1000, 2000);
  ColumnRecord c = kDefaultColumns[1];  // "30x50": B 300, H 500
  struct Case {
    int16_t filo, alfa;
    int32_t dx, dy;
  };
  const Case cases[] = {
      {1, 0, 250, -150}, {5, 0, 0, 0},     {9, 0, -250, 150}, {2, 0, 250, 0},
      {4, 0, 0, -150},   {1, 900, 150, 250}, {3, 1800, -250, -150},
  };
  for (const Case& k : cases) {
    Line(line).filo = k.filo;
    Line(line).alfa = k.alfa;
    Line(line).ot = 2;
    UpdateColumnLineDirection(line);
    PlaceColumn(c, line);
    EXPECT_EQ(c.xc, 1000 + k.dx) << "filo " << k.filo << " alfa " << k.alfa;
    EXPECT_EQ(c.yc, 2000 + k.dy) << "filo " << k.filo << " alfa " << k.alfa;
  }
  c.sezione = 0;  // no section: the fixed point
  PlaceColumn(c, line);
  EXPECT_EQ(c.xc, 1000);
  EXPECT_EQ(c.yc, 2000);
}

TEST_F(ColumnOps, PropagationPlacesTheColumnsAndTheFoundationFollows) {
  ASSERT_TRUE(InsertLevel(2, DefaultLevelRecord(2)));
  ASSERT_TRUE(InsertLevel(3, DefaultLevelRecord(3)));
  const int line = AddLine(0, 0);
  Line(line).filo = 1;
  Line(line).lf = 1;
  for (int l = 0; l < 4; ++l) Column(l, line) = kDefaultColumns[1];
  PropagateColumnLineToLevels(line);
  // alfa 900 (the template): the first axis along Y.
  for (int l = 0; l < 4; ++l) {
    EXPECT_EQ(Column(l, line).xc, 150) << l;
    EXPECT_EQ(Column(l, line).yc, 250) << l;
  }
  // No column just above the foundation: every level is placed on its own.
  Column(2, line).sezione = 0;
  Column(0, line).sezione = 2;  // "30x30"
  PropagateColumnLineToLevels(line);
  EXPECT_EQ(Column(0, line).xc, 150);
  EXPECT_EQ(Column(0, line).yc, 150);
  EXPECT_EQ(Column(2, line).xc, 0);
}

TEST_F(ColumnOps, PickingLinesAndColumns) {
  AddSquare();
  Dimensions.dnc = 1;  // line 4 generated by the data check
  ASSERT_EQ(PlanPickTolerance(), 200);
  EXPECT_TRUE(FindColumnLineAt(5200, -200));
  EXPECT_EQ(Flux.columnLine, 2);
  EXPECT_FALSE(FindColumnLineAt(5201, 0));
  EXPECT_FALSE(FindColumnLineAt(5000, 5000));  // generated
  EXPECT_TRUE(FindColumnLineAt(100, 4900));
  EXPECT_EQ(Flux.columnLine, 3);

  // Columns at the current level 1 above their foundation 0: a 30x50 column
  // (H along the line's first axis, alfa 900 = Y).
  Flux.SetCurrent(SelectionLevel, 1);
  Column(1, 2) = kDefaultColumns[1];
  PlaceColumn(Column(1, 2), 2);
  EXPECT_TRUE(FindColumnAt(5000 + 149, 249));
  EXPECT_EQ(Flux.columnLine, 2);
  EXPECT_FALSE(FindColumnAt(5000 + 150, 0));  // on the face: outside
  EXPECT_FALSE(FindColumnAt(5000, 250));
  Line(2).lf = 1;  // standing on its foundation level: not a column here
  EXPECT_FALSE(FindColumnAt(5000, 0));
}

TEST_F(ColumnOps, CoincidentLines) {
  AddSquare();
  EXPECT_EQ(FindCoincidentColumnLine(2), 0);
  AddLine(5000, 0);
  EXPECT_EQ(FindCoincidentColumnLine(2), 5);
  EXPECT_EQ(FindCoincidentColumnLine(5), 2);
}

TEST_F(ColumnOps, PasteAndCutAtTheCurrentLevel) {
  AddSquare();
  Flux.level = 1;
  ColumnRecord c = kDefaultColumns[1];
  c.fpz = 120;
  c.idv = 1;
  ASSERT_TRUE(PasteColumn(3, c));
  EXPECT_EQ(Column(1, 3).idv, 3);
  EXPECT_EQ(Column(1, 3).fpz, 120);
  EXPECT_EQ(Column(0, 3).sezione, 0);
  EXPECT_EQ(Flux.columnLine, 3);

  ColumnRecord out{};
  Flux.columnLine = 1;
  ASSERT_TRUE(CutColumn(3, &out));
  EXPECT_EQ(out.sezione, 3);
  EXPECT_EQ(Column(1, 3).sezione, 0);
  EXPECT_EQ(Column(1, 3).fpz, 120);  // only the section goes
  EXPECT_EQ(Flux.columnLine, 3);
  EXPECT_FALSE(PasteColumn(5, c));
  EXPECT_FALSE(CutColumn(0, nullptr));
}

TEST_F(ColumnOps, SpanListsAreOrderedByTheLeavingDirection) {
  // A centre line with eight neighbours around it.
  const int centre = AddLine(0, 0);
  const int32_t around[8][2] = {{0, 3000}, {-3000, 0}, {3000, 3000}, {3000, 0},
                                {0, -3000}, {-3000, 3000}, {3000, -3000}, {-3000, -3000}};
  for (const auto& p : around) AddLine(p[0], p[1]);
  // Spans out of the centre and into it alike.
  for (int k = 0; k < 8; ++k) (k % 2 ? AddSpan(k + 2, centre) : AddSpan(centre, k + 2));
  const ColumnLineRecord& m = Line(centre);
  ASSERT_EQ(m.nSpans, 8);
  // Leaving angles 0, 45, 90, 135, 180, 225, 270, 315 degrees.
  const int16_t expected[8] = {4, 3, 1, 6, 2, 8, 5, 7};
  for (int k = 0; k < 8; ++k) EXPECT_EQ(m.spans[k], expected[k]) << k;

  // A ninth span has no room.
  EXPECT_FALSE(AddSpanToColumnLine(centre, 9));
  RemoveSpanFromColumnLine(centre, 3);
  ASSERT_EQ(m.nSpans, 7);
  EXPECT_EQ(m.spans[1], 1);
  RemoveSpanFromColumnLine(centre, 3);  // not there: nothing
  EXPECT_EQ(m.nSpans, 7);
}

TEST_F(ColumnOps, TheFaceASpanArrivesAt) {
  AddSquare();
  AddSpan(1, 2);  // +X
  AddSpan(3, 1);  // arrives at 1 from +Y
  for (int line = 1; line <= 4; ++line) {
    Line(line).ot = 2;
    Line(line).alfa = 0;
    UpdateColumnLineDirection(line);
  }
  int side = -1;
  EXPECT_EQ(SpanSideAtColumnLine(0, 0, side), 0);  // along the first axis, positive side
  EXPECT_EQ(side, 0);
  EXPECT_EQ(SpanSideAtColumnLine(1, 0, side), 0);  // the same span seen from its end j
  EXPECT_EQ(side, 1);
  EXPECT_EQ(SpanSideAtColumnLine(0, 1, side), 1);  // toward +Y from line 1
  EXPECT_EQ(side, 1);
  EXPECT_EQ(SpanSideAtColumnLine(2, 1, side), 1);  // toward -Y from line 3
  EXPECT_EQ(side, 0);
}

TEST_F(ColumnOps, NodeExtentsBeyondTheColumn) {
  AddSquare();
  const int a = AddSpan(1, 2);  // along +X from line 1
  const int b = AddSpan(3, 1);  // along -Y into line 1
  const int c = AddSpan(1, 4);  // diagonal, shallower
  Line(1).ot = 2;
  Line(1).alfa = 0;
  Line(1).nColumnMembers = 1;
  UpdateColumnLineDirection(1);
  const int level = 1;
  Column(level, 1) = kDefaultColumns[1];  // 30x50: H 500 along X
  PlaceColumn(Column(level, 1), 1);       // centred at (0, 0)

  auto beam = [&](int span, int16_t section, std::initializer_list<TPoint> corners) {
    SpanRecord& r = LevelSpanTable.At(level, span - 1);
    r = kDefaultBeams[1];
    r.sezione = section;
    int k = 0;
    for (const TPoint& p : corners) r.webOutline[k++] = p;
  };
  // Span a: 30x50 (H 500) from (0,0) to (5000,0), 300 wide.
  beam(a, 2, {{0, -150}, {5000, -150}, {5000, 150}, {0, 150}});
  // Span b: 30x60 from line 3 down to line 1: its end j corners 2 and 3 are at line 1.
  beam(b, 3, {{150, 5000}, {400, -600}, {-400, -600}, {-150, 5000}});
  // Span c: 30x30, shallower than a: ignored.
  beam(c, 1, {{-900, -900}, {9000, 9000}, {9000, 9000}, {-900, 900}});

  int32_t e[4];
  GetNodeExtentsBeyondColumn(level, 0, a - 1, e);
  // Box from R = (0,0) and b's corners (400,-600), (-400,-600); half sizes 250 along X, 150 along Y.
  EXPECT_EQ(e[0], 150);  // 0 - (-400) - 250
  EXPECT_EQ(e[1], 150);  // 400 - 0 - 250
  EXPECT_EQ(e[2], 450);  // 0 - (-600) - 150
  EXPECT_EQ(e[3], 0);

  LevelSpanTable.At(level, b - 1).dp = 1;  // a delta-level: not at this node
  GetNodeExtentsBeyondColumn(level, 0, a - 1, e);
  EXPECT_EQ(e[0] + e[1] + e[2] + e[3], 0);

  LevelSpanTable.At(level, a - 1).sezione = 0;  // no beam on the span asked about
  e[0] = 7;
  GetNodeExtentsBeyondColumn(level, 0, a - 1, e);
  EXPECT_EQ(e[0], 0);
}

}  // namespace
