// Spans and beams: plan geometry, insertion and deletion with the
// renumbering of zone edges and column-line span lists, the questions before
// destroying data, picking, paste and cut, reversing, and the columns and
// stiffness that wall panels give to their end lines.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "tests/support/fresh_building.h"
#include "model/building.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/hub/flux.h"
#include "model/records/level.h"
#include "model/messages.h"
#include "model/records/section_type.h"
#include "model/records/slab_zone.h"
#include "model/records/span.h"
#include "platform/strings.h"
#include "tests/support/layer_doubles.h"
#include "tests/support/recording_ui.h"

namespace {

// Runs span operations on a building to which each test adds its own column lines and spans. The
// helpers take the one-based numbers that the records store, and subtract 1 to reach the
// zero-based tables. Levels are zero-based in both.
class SpanOps : public FreshBuildingTest {
 protected:
  // Flux is shared between tests, so confirmations are switched back on here, even when a failed
  // ASSERT leaves a test early.
  void TearDown() override {
    Flux.confirmEdits = 1;
    FreshBuildingTest::TearDown();
  }

  // Callbacks assigned by a test capture its locals by reference. Those locals are gone before
  // TearDown runs, so nothing there may trigger the callbacks.
  TestAnalysisLayer analysis_;

  // Appends at nc + 1, so the new count is also the new line's number. EXPECT is used because
  // ASSERT needs a function returning void.
  static int AddLine(int32_t x, int32_t y) {
    ColumnLineRecord r;
    InitColumnLineAt(r, x, y);
    EXPECT_TRUE(InsertColumnLine(Dimensions.nc + 1, r));
    return Dimensions.nc;
  }
  // Builds a definition without storing it, so a test can also prepare ends that insertion
  // refuses, such as 3-3.
  static SpanDefinition Def(int i, int j) {
    SpanDefinition s;
    InitSpanDefinition(s, static_cast<int16_t>(i), static_cast<int16_t>(j));
    return s;
  }
  // Both lines must already be in the table: insertion computes the geometry from them and enters
  // the span in their span lists.
  static int AddSpan(int i, int j) {
    EXPECT_TRUE(InsertSpan(Dimensions.nb + 1, Def(i, j)));
    return Dimensions.nb;
  }
  // The default square: lines 1 (0,0), 2 (5000,0), 3 (0,5000), 4 (5000,5000)
  // and its sides 1 (1,2), 2 (3,4), 3 (1,3), 4 (2,4).
  static void AddSquare() {
    for (const ColumnLineRecord& m : kDefaultColumnLines) AddLine(m.xf, m.yf);
    for (const SpanDefinition& s : kDefaultSpans) AddSpan(s.i, s.j);
  }
  static SpanDefinition& Span(int span) { return SpanDefinitionTable[span - 1]; }
  static SpanRecord& Beam(int level, int span) { return LevelSpanTable.At(level, span - 1); }
  static ColumnLineRecord& Line(int line) { return ColumnLineTable[line - 1]; }
  static std::vector<int> List(int line) {
    const ColumnLineRecord& m = Line(line);
    return std::vector<int>(m.spans, m.spans + m.nSpans);
  }
  static SlabZoneRecord& AddZone(std::initializer_list<int16_t> edges) {
    SlabZoneRecord& z = SlabZoneTable[Dimensions.ns++];
    ClearSlabZoneRecord(z);
    for (int16_t e : edges) {
      z.v[z.nv] = 1;
      z.l[z.nv++] = e;
    }
    return z;
  }

  RecordingUserInterface ui;
};

TEST_F(SpanOps, GeometryFromTheEndLines) {
  const int o = AddLine(0, 0);
  struct Case {
    int32_t x, y;
    int16_t alfa;
    int32_t luce;
  };
  // Coordinates are in mm, alfa in tenths of a degree and luce in cm, the last two cut off rather
  // than rounded. (-4000, -3000) lies at 216.87 degrees and gives 2168; 5009 mm gives 500. The 5
  // mm span (3, 4) has length 0 but still gets an angle and direction cosines.
  const Case cases[] = {
      {5000, 0, 0, 500},     {0, 5000, 900, 500},   {-5000, 0, 1800, 500}, {0, -5000, 2700, 500},
      {5009, 0, 0, 500},     {3000, 4000, 531, 500}, {-4000, -3000, 2168, 500}, {3, 4, 531, 0},
  };
  // All the cases start at the same line, and a line takes at most eight spans. With eight cases
  // the list is full, so a further one needs another origin.
  for (const Case& c : cases) {
    const int line = AddLine(c.x, c.y);
    const int span = AddSpan(o, line);
    EXPECT_EQ(Span(span).alfa, c.alfa) << c.x << "," << c.y;
    EXPECT_EQ(Span(span).luce, c.luce) << c.x << "," << c.y;
    const double length = std::hypot(c.x, c.y);
    EXPECT_NEAR(Span(span).dirCos[0], c.x / length, 1e-12);
    EXPECT_NEAR(Span(span).dirCos[1], c.y / length, 1e-12);
  }
  // Coincident lines and a missing end compute nothing.
  const int twin = AddLine(0, 0);
  // Changes the end directly, bypassing the span lists, so that only the computation is tested.
  // The length of 500 from the first case must fall to 0.
  Span(1).j = static_cast<int16_t>(twin);
  EXPECT_EQ(ComputeSpanGeometry(1), 0);
  EXPECT_EQ(Span(1).luce, 0);
  Span(1).j = 0;
  EXPECT_EQ(ComputeSpanGeometry(1), 0);
  Span(1).j = 99;
  EXPECT_EQ(ComputeSpanGeometry(1), 0);
}

TEST_F(SpanOps, InsertingBeforeSpanOneRenumbersZoneEdgesAndSpanLists) {
  AddSquare();
  SlabZoneRecord& zone = AddZone({1, 4, 2, 3});
  Beam(1, 1) = kDefaultBeams[1];
  // half1 holds a span number too, so insertion has to shift it like a zone edge: 4 becomes 5,
  // found afterwards on span 4, which was span 3.
  Span(3).half1 = 4;  // as after a split by the data check
  const int extra = AddLine(2500, -3000);

  ASSERT_TRUE(InsertSpan(1, Def(1, extra)));
  EXPECT_EQ(Dimensions.nb, 5);
  EXPECT_EQ(Flux.span, 1);
  EXPECT_EQ(Span(1).i, 1);
  EXPECT_EQ(Span(1).j, extra);
  EXPECT_GT(Span(1).luce, 0);
  EXPECT_EQ(Span(2).j, 2);
  // Each edge number at or above the insertion position goes up by one: 1, 4, 2, 3 become 2, 5, 3,
  // 4.
  const int16_t edges[4] = {2, 5, 3, 4};
  for (int k = 0; k < 4; ++k) EXPECT_EQ(zone.l[k], edges[k]) << k;
  // The beam row of each level moves along with the definitions. The new span starts without
  // beams, and the beam set on span 1 is now on span 2.
  for (int l = 0; l < Dimensions.nl; ++l) EXPECT_EQ(Beam(l, 1).sezione, 0) << l;
  EXPECT_EQ(Beam(1, 2).sezione, 2);
  EXPECT_EQ(Span(4).half1, 5);
  // Line 1: the new span leaves at about -50 degrees, after spans 2 (0) and 4 (90).
  EXPECT_EQ(List(1), (std::vector<int>{2, 4, 1}));
  EXPECT_EQ(List(2), (std::vector<int>{5, 2}));
  EXPECT_EQ(List(extra), (std::vector<int>{1}));
  EXPECT_TRUE(Flux.statusText.empty());
}

TEST_F(SpanOps, InsertionRefusals) {
  AddSquare();
  // Position 2 is valid, so only the equal ends can cause this refusal. With four spans the valid
  // positions are 1 to 5, which is why 0 and 6 fail below.
  EXPECT_FALSE(InsertSpan(2, Def(3, 3)));
  EXPECT_EQ(Flux.statusText, " Operazione annullata [nodi di estremo coincidenti]");
  EXPECT_FALSE(InsertSpan(0, Def(1, 4)));
  EXPECT_FALSE(InsertSpan(6, Def(1, 4)));
  EXPECT_EQ(Flux.statusText, " Operazione annullata");
  EXPECT_EQ(Dimensions.nb, 4);
  // A span with no ends yet is stored as it is and joins no list.
  ASSERT_TRUE(InsertSpan(5, Def(0, 0)));
  EXPECT_EQ(Dimensions.nb, 5);
  EXPECT_EQ(List(1).size(), 2u);
}

TEST_F(SpanOps, ANinthSpanAtALineIsInsertedThenDeletedAgain) {
  const int centre = AddLine(0, 0);
  for (int k = 0; k < 9; ++k) {
    // Steps of 0.6 rad reach 4.8 rad at the ninth line, short of a full turn, so no two spans
    // share a direction.
    const double a = k * 0.6;
    AddLine(static_cast<int32_t>(4000 * std::cos(a)), static_cast<int32_t>(4000 * std::sin(a)));
  }
  for (int k = 0; k < 8; ++k) AddSpan(centre, k + 2);
  // Clears earlier messages, so the count of 1 below can come only from the refused span.
  MessageList.ClearAll();
  Flux.span = 3;
  EXPECT_FALSE(InsertSpan(9, Def(10, centre)));
  EXPECT_EQ(Dimensions.nb, 8);
  EXPECT_EQ(Line(centre).nSpans, 8);
  // Undoing the insertion must also take the span out of the list at its other end.
  EXPECT_EQ(Line(10).nSpans, 0);
  // rfind with position 0 tests for a prefix, leaving the rest of the status text open.
  EXPECT_EQ(Flux.statusText.rfind(" Operazione annullata", 0), 0u);
  ASSERT_EQ(MessageList.count[0], 1);
  EXPECT_EQ(MessageList.items[0][0].text, "! Troppe campate sul montante 1");
  EXPECT_EQ(MessageList.items[0][0].kind, MessageObjectColumnLine);
  EXPECT_EQ(MessageList.items[0][0].number, 1);
  EXPECT_EQ(MessageList.items[0][0].level, -1);
  EXPECT_TRUE(ui.messageBoxes.empty());
}

TEST_F(SpanOps, DeletingAsksForBeamsAndZonesAndRenumbers) {
  AddSquare();
  SlabZoneRecord& zone = AddZone({1, 2, 3, 4});
  Beam(1, 2) = kDefaultBeams[1];
  Beam(0, 2) = kDefaultBeams[0];
  Beam(1, 3) = kDefaultBeams[1];
  Beam(1, 4) = kDefaultBeams[1];
  // Marks the beam of span 4, so that it can be recognised after moving down to span 3.
  Beam(1, 4).fp = 450;
  std::vector<std::pair<int, int>> joints;
  int relinks = 0;
  analysis_.recomputeJoints = [&](int line, int level) { joints.emplace_back(line, level); };
  analysis_.linkSpansToColumnLines = [&] { ++relinks; };

  // Without confirmations a used span is refused silently.
  Flux.confirmEdits = 0;
  EXPECT_FALSE(DeleteSpan(2, nullptr));
  EXPECT_EQ(Flux.statusText, " Operazione annullata");
  EXPECT_TRUE(ui.messageBoxes.empty());
  Flux.confirmEdits = 1;

  SpanDefinition out{};
  ui.QueueAnswer(AnswerNo);
  EXPECT_FALSE(DeleteSpan(2, &out));
  EXPECT_EQ(out.i, 3);
  ASSERT_EQ(ui.messageBoxes.size(), 1u);
  EXPECT_EQ(ui.LastMessage().text, LoadResString(10008));
  EXPECT_EQ(ui.MessageTextUtf8(0), "! La campata è utilizzata\n in zone solaio.\n Vuoi cancellarla ?");
  EXPECT_EQ(ui.LastMessage().caption, " Attenzione !!!");

  // Span 3 bounds the zone and carries beams: two questions.
  ui.QueueAnswer(AnswerYes);
  // The zone question comes first and the beam question second. A No to either leaves the span in
  // place.
  ui.QueueAnswer(AnswerNo);
  EXPECT_FALSE(DeleteSpan(3, nullptr));
  ASSERT_EQ(ui.messageBoxes.size(), 3u);
  EXPECT_EQ(ui.LastMessage().text, LoadResString(10007));
  EXPECT_EQ(ui.LastMessage().icon, IconQuestion);
  EXPECT_EQ(ui.LastMessage().buttons, ButtonsYesNo);
  EXPECT_EQ(Dimensions.nb, 4);

  ui.defaultAnswer = AnswerYes;
  // Beams are cut on the current level, so deletion has to change Flux.level while it works. The
  // checks below require the level and confirmEdits to be restored.
  Flux.level = 1;
  ASSERT_TRUE(DeleteSpan(3, nullptr));
  EXPECT_EQ(Dimensions.nb, 3);
  EXPECT_EQ(Span(3).i, 2);  // the old span 4
  EXPECT_EQ(Beam(1, 3).fp, 450);
  // The zone's edge on the deleted span names no span; later edges shift.
  const int16_t edges[4] = {1, 2, 0, 3};
  for (int k = 0; k < 4; ++k) EXPECT_EQ(zone.l[k], edges[k]) << k;
  EXPECT_EQ(List(1), (std::vector<int>{1}));
  EXPECT_EQ(List(3), (std::vector<int>{2}));
  EXPECT_EQ(List(2), (std::vector<int>{3, 1}));
  // The beam at level 1 was cut (its joints recomputed); level 0 is not visited.
  EXPECT_EQ(joints, (std::vector<std::pair<int, int>>{{1, 1}, {3, 1}}));
  EXPECT_EQ(relinks, 1);
  EXPECT_EQ(Flux.level, 1);
  EXPECT_EQ(Flux.confirmEdits, 1);
  // The current span steps back to the one before the deleted span. It never drops below 1, as the
  // next test shows.
  EXPECT_EQ(Flux.span, 2);
  EXPECT_EQ(Flux.lastKind, ChangeSpanDefinitionData);
  EXPECT_EQ(Flux.statusText, " Operazione effettuata");
}

TEST_F(SpanOps, DeletingTheFirstOrOnlySpanKeepsSpanOneCurrent) {
  AddLine(0, 0);
  AddLine(5000, 0);
  AddLine(0, 5000);
  AddSpan(1, 2);
  AddSpan(1, 3);
  ASSERT_TRUE(DeleteSpan(1, nullptr));
  EXPECT_EQ(Flux.span, 1);
  EXPECT_EQ(Span(1).j, 3);
  EXPECT_EQ(List(1), (std::vector<int>{1}));
  EXPECT_EQ(List(3), (std::vector<int>{1}));
  EXPECT_EQ(List(2).size(), 0u);
  ASSERT_TRUE(DeleteSpan(1, nullptr));
  EXPECT_EQ(Dimensions.nb, 0);
  EXPECT_EQ(Flux.span, 1);
  EXPECT_FALSE(DeleteSpan(1, nullptr));
}

TEST_F(SpanOps, ReversingTwiceRestoresTheBeams) {
  AddSquare();
  SpanRecord& b = Beam(1, 1);
  b = kDefaultBeams[1];
  b.dfi = 120;
  b.dfj = -40;
  b.dvi = -200;
  b.dvj = 50;
  EXPECT_EQ(ReverseSpan(1), 3);
  EXPECT_EQ(Span(1).i, 2);
  EXPECT_EQ(Span(1).j, 1);
  // dfi and dfj change ends and sign: 120, -40 becomes 40, -120. dvi and dvj change ends only.
  EXPECT_EQ(b.dfi, 40);
  EXPECT_EQ(b.dfj, -120);
  EXPECT_EQ(b.dvi, 50);
  EXPECT_EQ(b.dvj, -200);
  // The geometry is stale at this point: a span running towards negative X has alfa 1800.
  EXPECT_EQ(Span(1).alfa, 0);  // left for the next geometry update
  ReverseSpan(1);
  EXPECT_EQ(b.dfi, 120);
  EXPECT_EQ(b.dfj, -40);
  EXPECT_EQ(b.dvi, -200);
  EXPECT_EQ(b.dvj, 50);
  EXPECT_EQ(Span(1).i, 1);
}

TEST_F(SpanOps, NewEndsMoveTheSpanBetweenSpanLists) {
  AddSquare();
  EXPECT_EQ(SetSpanEnds(1, 1, 2), 0);
  EXPECT_EQ(SetSpanEnds(1, 1, 4), 3);
  EXPECT_EQ(Span(1).alfa, 450);
  EXPECT_EQ(Span(1).luce, 707);
  EXPECT_EQ(List(1), (std::vector<int>{1, 3}));
  EXPECT_EQ(List(2), (std::vector<int>{4}));
  EXPECT_EQ(List(4), (std::vector<int>{2, 1, 4}));
  EXPECT_EQ(FindDuplicateSpan(1), 0);
  Span(2).i = 4;
  Span(2).j = 1;
  // Direction does not matter: 4-1 repeats 1-4.
  EXPECT_EQ(FindDuplicateSpan(1), 2);
  EXPECT_TRUE(IsSpanDefinitionValid(Span(1)));
  EXPECT_FALSE(IsSpanDefinitionValid(Def(2, 2)));
  EXPECT_FALSE(IsSpanDefinitionValid(Def(1, 5)));
  EXPECT_FALSE(IsSpanDefinitionValid(Def(0, 1)));
  Line(4).lf = 1;
  EXPECT_TRUE(UpdateSpanFoundationLevel(1));
  EXPECT_EQ(Span(1).lf, 1);
  Span(3).j = 0;
  EXPECT_FALSE(UpdateSpanFoundationLevel(3));
}

TEST_F(SpanOps, PickingASpanNearItsAxis) {
  AddSquare();
  // The points below are chosen for a tolerance of 200 mm, with the limit included: 200 hits and
  // 201 misses.
  ASSERT_EQ(PlanPickTolerance(), 200);
  Flux.span = 4;
  EXPECT_TRUE(FindSpanAt(2500, 200));
  EXPECT_EQ(Flux.span, 1);
  EXPECT_FALSE(FindSpanAt(2500, 201));
  EXPECT_TRUE(FindSpanAt(-200, 2500));
  EXPECT_EQ(Flux.span, 3);
  EXPECT_TRUE(FindSpanAt(5200, 1000));  // beyond no length, across within the tolerance
  EXPECT_EQ(Flux.span, 4);
  EXPECT_TRUE(FindSpanAt(2500, 5000));
  EXPECT_EQ(Flux.span, 2);
  EXPECT_FALSE(FindSpanAt(2500, 2500));
  // Along the axis, up to the tolerance beyond an end: (0,0) is nearer span 1.
  EXPECT_TRUE(FindSpanAt(-150, 0));
  EXPECT_EQ(Flux.span, 1);
  EXPECT_FALSE(FindSpanAt(-300, -300));
}

TEST_F(SpanOps, PasteAndCutABeam) {
  AddSquare();
  std::vector<std::pair<int, int>> joints;
  analysis_.recomputeJoints = [&](int line, int level) { joints.emplace_back(line, level); };
  Flux.level = 1;
  SpanRecord b = kDefaultBeams[1];
  b.idv = 0;
  b.dp = 1;
  b.pan = 250;
  ASSERT_TRUE(PasteSpanRecord(4, b));
  // Pasting sets idv to 3, whatever the template held, and keeps dp. Unlike cutting, it recomputes
  // no joints.
  EXPECT_EQ(Beam(1, 4).idv, 3);
  EXPECT_EQ(Beam(1, 4).dp, 1);
  EXPECT_EQ(Flux.span, 4);
  EXPECT_TRUE(joints.empty());

  // Span 4 was split into spans 1 and 2 (as the data check does).
  Span(4).half1 = 1;
  Span(4).half2 = 2;
  Beam(1, 1) = kDefaultBeams[1];
  Beam(1, 2) = kDefaultBeams[1];
  Beam(1, 3) = kDefaultBeams[1];
  SpanRecord out{};
  ASSERT_TRUE(CutSpanRecord(4, &out));
  EXPECT_EQ(out.sezione, 2);
  EXPECT_EQ(out.pan, 250);
  // The beam was pasted with dp 1, but the record handed back has it cleared.
  EXPECT_EQ(out.dp, 0);
  EXPECT_EQ(Beam(1, 4).sezione, 0);
  EXPECT_EQ(Beam(1, 4).idv, 0);
  // Because the beam has a panel, cutting it also clears the halves at this level. Span 3 is not a
  // half and keeps its beam.
  EXPECT_EQ(Beam(1, 1).sezione, 0);
  EXPECT_EQ(Beam(1, 2).sezione, 0);
  EXPECT_EQ(Beam(1, 3).sezione, 2);
  EXPECT_EQ(joints, (std::vector<std::pair<int, int>>{{2, 1}, {4, 1}}));
  EXPECT_EQ(Flux.lastKind, ChangeBeamData);
  // A half reports the span it was split from, here 2 gives 4. Other numbers come back unchanged.
  EXPECT_EQ(GetUserSpanNumber(2), 4);
  EXPECT_EQ(GetUserSpanNumber(3), 3);
  EXPECT_EQ(GetUserSpanNumber(0), 0);

  // Without a panel the halves stay.
  Beam(1, 1) = kDefaultBeams[1];
  Beam(1, 4) = kDefaultBeams[1];
  ASSERT_TRUE(CutSpanRecord(4, nullptr));
  EXPECT_EQ(Beam(1, 1).sezione, 2);
  EXPECT_FALSE(CutSpanRecord(5, nullptr));
}

TEST_F(SpanOps, WallPanelsGiveColumnsAndStiffness) {
  AddSquare();
  const int sections = Dimensions.nzp;
  const int level = 1;
  SpanRecord& panel = Beam(level, 1);  // span 1 along X, lines 1 and 2
  panel = kDefaultBeams[1];
  panel.pan = 250;
  LevelColumnTable.At(level, 0) = kDefaultColumns[1];  // line 1 has a column

  EXPECT_TRUE(AttachSpanPanelToColumns(level, 0));
  EXPECT_EQ(Dimensions.nzp, sections + 1);
  const SectionTypeRecord& added = ColumnSectionTable[sections];
  EXPECT_STREQ(added.nome, "25x25");
  EXPECT_EQ(added.b, 250);
  EXPECT_EQ(added.h, 250);
  EXPECT_EQ(added.forma, SectionRectangular);
  EXPECT_EQ(LevelColumnTable.At(level, 0).sezione, 3);
  // Columns store one-based section numbers, so the type at index sections has number sections +
  // 1.
  EXPECT_EQ(LevelColumnTable.At(level, 1).sezione, sections + 1);
  EXPECT_EQ(LevelColumnTable.At(level, 1).xc, 5000);

  // A second panel of the same thickness over a line without a column reuses it.
  SpanRecord& second = Beam(level, 4);  // span 4: lines 2 and 4
  second = panel;
  EXPECT_TRUE(AttachSpanPanelToColumns(level, 3));
  EXPECT_EQ(Dimensions.nzp, sections + 1);
  EXPECT_EQ(LevelColumnTable.At(level, 3).sezione, sections + 1);
  EXPECT_EQ(FindOrAddColumnSectionType(250, 250), sections + 1);
  EXPECT_EQ(FindOrAddColumnSectionType(300, 500), 3);  // the default "30x50"

  // Both ends stand: the panel stiffens them. L = 500 cm, storey 300 cm;
  // line 1's first axis along Y (alfa 900), line 2's along X.
  Line(2).ot = 2;
  Line(2).alfa = 0;
  // The direction is derived from ot and alfa, so it has to be refreshed before the panel is
  // resolved along the column's axes.
  UpdateColumnLineDirection(2);
  EXPECT_FALSE(AttachSpanPanelToColumns(level, 0));
  const double k = 12 * 2.88 * 500.0 * 500.0 / (300.0 * 300.0);
  const ColumnRecord& c1 = LevelColumnTable.At(level, 0);
  const ColumnRecord& c2 = LevelColumnTable.At(level, 1);
  EXPECT_NEAR(c1.panelStiffness[0], 0.0, 1e-3);
  EXPECT_NEAR(c1.panelStiffness[1], k, 1e-3);
  EXPECT_NEAR(c2.panelStiffness[0], k, 1e-3);
  EXPECT_NEAR(c2.panelStiffness[1], 0.0, 1e-3);

  // With a delta-level, or without a panel, nothing happens.
  panel.dp = 1;
  EXPECT_FALSE(AttachSpanPanelToColumns(level, 0));
  panel.dp = 0;
  panel.pan = 0;
  EXPECT_FALSE(AttachSpanPanelToColumns(level, 0));
  // Still one panel's share, so neither refused call added to it.
  EXPECT_NEAR(c2.panelStiffness[0], k, 1e-3);
}

TEST_F(SpanOps, AnInstalledSectionInsertionIsUsed) {
  AddSquare();
  int position = 0;
  // The callback stands in for the real insertion and leaves nzp unchanged, so nzp + 1 is still
  // the new number afterwards. The name comes from whole centimetres: 205 x 459 mm gives 20x45.
  analysis_.insertColumnSectionType = [&](int p, const SectionTypeRecord& r) {
    position = p;
    EXPECT_STREQ(r.nome, "20x45");
    return true;
  };
  EXPECT_EQ(FindOrAddColumnSectionType(205, 459), Dimensions.nzp + 1);
  EXPECT_EQ(position, Dimensions.nzp + 1);
}

}  // namespace
