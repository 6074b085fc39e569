// Beam plan outlines: end offsets, outlines by section shape, axis and
// slope, the joints where beams meet, picking.
#include "model/beam_outline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "model/building.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/hub/flux.h"
#include "model/records/level.h"
#include "model/records/section_type.h"
#include "model/records/span.h"
#include "tests/support/recording_ui.h"
#include "tests/support/fresh_building.h"

namespace {

struct Corner {
  int32_t x, y;
};

void ExpectCorners(const TPoint* got, std::vector<Corner> want) {
  for (size_t k = 0; k < want.size(); ++k) {
    EXPECT_EQ(got[k].x, want[k].x) << "corner " << k + 1;
    EXPECT_EQ(got[k].y, want[k].y) << "corner " << k + 1;
  }
}

// A default building whose plan is built here directly: column lines with
// their first axis along X, spans with their directions and span lists,
// beams on level `Flux.level` = 1 (elevation 3000 mm).
class BeamOutline : public FreshBuildingTest {
 protected:
  void SetUp() override {
    FreshBuildingTest::SetUp();
    Dimensions.nc = 0;
    Dimensions.nb = 0;
    LevelTable[0].quota = 0;
    LevelTable[1].quota = 3000;
    Flux.level = 1;
  }

  // Appends a column line at (x, y); returns its 1-based number.
  static int Line(int32_t x, int32_t y, int16_t filo = 5) {
    ColumnLineRecord& c = ColumnLineTable[Dimensions.nc];
    InitColumnLineAt(c, x, y);
    c.filo = filo;
    c.alfa = 0;
    c.dirCos[0] = 1.0;
    c.dirCos[1] = 0.0;
    c.topLevel = 1;
    return ++Dimensions.nc;
  }

  // Appends a span from line i to line j with a beam of beam section
  // `section` on every level; the span joins both lines' span lists (in the
  // order of the calls: the tests add them by increasing angle).
  static int Span(int16_t i, int16_t j, int16_t section = 2) {
    SpanDefinition& s = SpanDefinitionTable[Dimensions.nb];
    InitSpanDefinition(s, i, j);
    const ColumnLineRecord &a = ColumnLineTable[i - 1], &b = ColumnLineTable[j - 1];
    const double dx = b.xf - a.xf, dy = b.yf - a.yf, c = std::sqrt(dx * dx + dy * dy);
    s.dirCos[0] = dx / c;
    s.dirCos[1] = dy / c;
    const int number = ++Dimensions.nb;
    for (int line : {i, j}) {
      ColumnLineRecord& l = ColumnLineTable[line - 1];
      l.spans[l.nSpans++] = static_cast<int16_t>(number);
    }
    for (int level = 0; level < 2; ++level) InitBeamTemplate(LevelSpanTable.At(level, number - 1), section);
    return number;
  }

  static SpanRecord& Beam(int span, int level = 1) { return LevelSpanTable.At(level, span - 1); }
};

TEST_F(BeamOutline, RectangularBeamAlongXHasItsWebCornersAroundTheAxis) {
  Line(0, 0);
  Line(5000, 0);
  const int s = Span(1, 2, 2);  // "30x50": 300 mm wide
  ASSERT_TRUE(ComputeBeamOutline(s - 1));
  ExpectCorners(Beam(s).webOutline, {{0, -150}, {5000, -150}, {5000, 150}, {0, 150}});
  ExpectCorners(Beam(s).jointOutline, {{0, -150}, {5000, -150}, {5000, 150}, {0, 150}});
  ExpectCorners(Beam(s).flangeOutline, {{0, -150}, {5000, -150}, {5000, 150}, {0, 150}});
  EXPECT_EQ(Beam(s).dfi, 0);
  EXPECT_EQ(Beam(s).dfj, 0);

  // Along -Y the right side is -X.
  Line(5000, -4000);
  const int down = Span(2, 3, 2);
  ASSERT_TRUE(ComputeBeamOutline(down - 1));
  ExpectCorners(Beam(down).webOutline, {{4850, 0}, {4850, -4000}, {5150, -4000}, {5150, 0}});
}

TEST_F(BeamOutline, OffsetsPutTheBeamFaceOnTheColumnFace) {
  // A beam along +X on lines with the first axis along X: codes 1, 4, 7
  // (the column on the -Y side of the line) put the axis half a width to
  // the right (-Y), 3, 6, 9 to the left, the middle column on the line. A
  // beam along +Y: codes 1, 2, 3 (the column on the +X side) put it to the
  // right (+X), 7, 8, 9 to the left.
  struct Case {
    int16_t filo;
    int32_t alongFirst, alongSecond;
  };
  const Case cases[] = {{1, 150, 150},  {2, 0, 150},  {3, -150, 150}, {4, 150, 0},   {5, 0, 0},
                        {6, -150, 0},   {7, 150, -150}, {8, 0, -150}, {9, -150, -150}};
  Line(0, 0);
  Line(5000, 0);
  Line(0, 5000);
  const int x = Span(1, 2, 2), y = Span(1, 3, 2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.filo);
    ColumnLineTable[0].filo = c.filo;
    EXPECT_EQ(GetBeamOffsetAtColumnLine(Beam(x), SpanDefinitionTable[x - 1], ColumnLineTable[0]), c.alongFirst);
    EXPECT_EQ(GetBeamOffsetAtColumnLine(Beam(y), SpanDefinitionTable[y - 1], ColumnLineTable[0]), c.alongSecond);
    // Seen from the other end the right side is the other side.
    SpanDefinition back = SpanDefinitionTable[x - 1];
    back.dirCos[0] = -1.0;
    EXPECT_EQ(GetBeamOffsetAtColumnLine(Beam(x), back, ColumnLineTable[0]), -c.alongFirst);
  }

  // Code 1 at both ends: the axis 150 mm to the right, the web from y = -300
  // to y = 0, its left face on the fixed line.
  ColumnLineTable[0].filo = ColumnLineTable[1].filo = 1;
  ASSERT_TRUE(ComputeBeamOutline(x - 1));
  EXPECT_EQ(Beam(x).dfi, 150);
  EXPECT_EQ(Beam(x).dfj, 150);
  ExpectCorners(Beam(x).webOutline, {{0, -300}, {5000, -300}, {5000, 0}, {0, 0}});

  // Offsets entered by hand (df set) are kept, vertical offsets too.
  Beam(x).df = 1;
  Beam(x).dfi = -100;
  Beam(x).dfj = 40;
  Beam(x).dvi = 25;
  ASSERT_TRUE(ComputeBeamOutline(x - 1));
  ExpectCorners(Beam(x).webOutline, {{0, -50}, {5000, -190}, {5000, 110}, {0, 250}});
  EXPECT_EQ(Beam(x).dvi, 25);
}

TEST_F(BeamOutline, NoSectionNoOutlineAndBeamsBelowTheFoundationAreCut) {
  Line(0, 0);
  Line(5000, 0);
  const int s = Span(1, 2, 2);
  Beam(s).sezione = 0;
  EXPECT_FALSE(ComputeBeamOutline(s - 1));
  EXPECT_FALSE(RefineBeamOutline(s - 1));

  // The span stands on level 2: its beam on level 1 is cut, the others stay.
  Beam(s).sezione = 2;
  Beam(s).fp = 700;
  SpanDefinitionTable[s - 1].lf = 2;
  Flux.span = 0;
  EXPECT_FALSE(ComputeBeamOutline(s - 1));
  EXPECT_EQ(Beam(s).sezione, 0);
  EXPECT_EQ(Beam(s).fp, 0);
  EXPECT_EQ(Flux.span, s);
  EXPECT_EQ(Beam(s, 0).sezione, 2);
  Beam(s).sezione = 2;
  EXPECT_FALSE(RefineBeamOutline(s - 1));
  EXPECT_EQ(Beam(s).sezione, 0);
}

TEST_F(BeamOutline, TBeamFlangesWidenTheirSides) {
  Line(0, 0);
  Line(5000, 0);
  const int s = Span(1, 2, 6);  // "40x70 T": web 400, flanges 400 on both sides
  ASSERT_TRUE(ComputeBeamOutline(s - 1));
  ExpectCorners(Beam(s).webOutline, {{0, -200}, {5000, -200}, {5000, 200}, {0, 200}});
  ExpectCorners(Beam(s).flangeOutline, {{0, -600}, {5000, -600}, {5000, 600}, {0, 600}});
  ExpectCorners(Beam(s).jointOutline, {{0, -600}, {5000, -600}, {5000, 600}, {0, 600}});

  // b1 widens the right side, b2 the left; an odd web width is halved down.
  SectionTypeRecord& t = BeamSectionTable[5];
  t.b = 301;
  t.b1 = 100;
  t.b2 = 0;
  ASSERT_TRUE(ComputeBeamOutline(s - 1));
  ExpectCorners(Beam(s).flangeOutline, {{0, -250}, {5000, -250}, {5000, 150}, {0, 150}});

  // An upright T of even web width without flanges: flange outline = web outline.
  t.forma = SectionTUpright;
  t.b = 300;
  t.b1 = 0;
  ASSERT_TRUE(ComputeBeamOutline(s - 1));
  for (int k = 0; k < 4; ++k) EXPECT_EQ(Beam(s).flangeOutline[k], Beam(s).webOutline[k]) << k;
}

TEST_F(BeamOutline, AxisAndSlope) {
  Line(0, 0);
  Line(3000, 4000);
  const int s = Span(1, 2, 2);
  ASSERT_TRUE(RefineBeamOutline(s - 1));
  EXPECT_DOUBLE_EQ(double(Beam(s).axisCos[0]), 0.6);
  EXPECT_DOUBLE_EQ(double(Beam(s).axisCos[1]), 0.8);
  EXPECT_DOUBLE_EQ(double(Beam(s).slopeCos), 1.0);

  // From the foundation (0 mm) up to level 1 (3000 mm), 5000 mm in plan;
  // the roof lowering of the line at its top level counts at that end only.
  Flux.level = 0;
  Beam(s, 0).dp = 1;
  ColumnLineTable[1].rc = 1000;  // line 2's top level is 1
  ASSERT_TRUE(RefineBeamOutline(s - 1));
  EXPECT_NEAR(double(Beam(s, 0).slopeCos), 5000 / std::sqrt(5000.0 * 5000 + 2000.0 * 2000), 1e-12);

  // Both ends on one point: no direction, and the slope word holds the rise.
  ColumnLineTable[1].xf = ColumnLineTable[1].yf = 0;
  ASSERT_TRUE(RefineBeamOutline(s - 1));
  EXPECT_EQ(double(Beam(s, 0).axisCos[0]), 0.0);
  EXPECT_EQ(double(Beam(s, 0).axisCos[1]), 0.0);
  EXPECT_EQ(double(Beam(s, 0).slopeCos), 2000.0);
}

TEST_F(BeamOutline, PerpendicularBeamsJoinInnerAndOuterEdges) {
  Line(0, 0);
  Line(5000, 0);
  Line(0, 5000);
  const int x = Span(1, 2, 2), y = Span(1, 3, 2);
  ASSERT_TRUE(RefineBeamOutline(x - 1));
  ASSERT_TRUE(RefineBeamOutline(y - 1));
  // (X, Y): corner 4 of X with corner 1 of Y, the inner edges; (Y, X):
  // corner 4 of Y with corner 1 of X, the outer edges.
  ExpectCorners(Beam(x).webOutline, {{-150, -150}, {5000, -150}, {5000, 150}, {150, 150}});
  ExpectCorners(Beam(y).webOutline, {{150, 150}, {150, 5000}, {-150, 5000}, {-150, -150}});
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(Beam(x).jointOutline[k], Beam(x).webOutline[k]) << k;
    EXPECT_EQ(Beam(x).flangeOutline[k], Beam(x).jointOutline[k]) << k;
  }
}

TEST_F(BeamOutline, JointOutlinesOfTBeamsMeetAtTheirFlangeEdges) {
  Line(0, 0);
  Line(5000, 0);
  Line(0, 5000);
  const int x = Span(1, 2, 6), y = Span(1, 3, 6);  // 400 webs, 400 flanges
  ASSERT_TRUE(RefineBeamOutline(x - 1));
  ASSERT_TRUE(RefineBeamOutline(y - 1));
  ExpectCorners(Beam(x).webOutline, {{-200, -200}, {5000, -200}, {5000, 200}, {200, 200}});
  ExpectCorners(Beam(x).jointOutline, {{-600, -600}, {5000, -600}, {5000, 600}, {600, 600}});
  ExpectCorners(Beam(y).jointOutline, {{600, 600}, {600, 5000}, {-600, 5000}, {-600, -600}});
  ExpectCorners(Beam(y).flangeOutline, {{600, 600}, {600, 5000}, {-600, 5000}, {-600, -600}});
}

TEST_F(BeamOutline, CollinearBeamsSlideToThePerpendicularFoot) {
  Line(0, 0);
  Line(5000, 0);
  Line(10000, 0);
  const int a = Span(1, 2, 2), b = Span(2, 3, 2);
  // Facing corners that stop short of, or run past, the line.
  Beam(a).axisCos[0] = Beam(b).axisCos[0] = 1.0;
  Beam(a).webOutline[1] = {4800, -150};
  Beam(a).webOutline[2] = {5300, 150};
  Beam(b).webOutline[0] = {5200, -150};
  Beam(b).webOutline[3] = {4700, 150};
  Beam(a).jointOutline[1] = {4900, -150};
  Beam(b).jointOutline[0] = {5100, -150};
  TrimBeamJointsAtColumnLine(1, 1);
  ExpectCorners(Beam(a).webOutline + 1, {{5000, -150}, {5000, 150}});
  ExpectCorners(Beam(b).webOutline, {{5000, -150}});
  ExpectCorners(Beam(b).webOutline + 3, {{5000, 150}});
  ExpectCorners(Beam(a).jointOutline + 1, {{5000, -150}});
  ExpectCorners(Beam(b).jointOutline, {{5000, -150}});
  ExpectCorners(Beam(a).flangeOutline + 1, {{5000, -150}});

  // The same through the refinement of both beams.
  ASSERT_TRUE(RefineBeamOutline(a - 1));
  ASSERT_TRUE(RefineBeamOutline(b - 1));
  ExpectCorners(Beam(a).webOutline, {{0, -150}, {5000, -150}, {5000, 150}, {0, 150}});
  ExpectCorners(Beam(b).webOutline, {{5000, -150}, {10000, -150}, {10000, 150}, {5000, 150}});
}

TEST_F(BeamOutline, JointsSkipLinesWithOneBeamAndStandInForGeneratedHalves) {
  Line(0, 0);
  Line(5000, 0);
  Line(0, 5000);
  const int x = Span(1, 2, 2), y = Span(1, 3, 2);
  ASSERT_TRUE(ComputeBeamOutline(x - 1));
  ASSERT_TRUE(ComputeBeamOutline(y - 1));
  Beam(x).axisCos[0] = 1.0;
  Beam(y).axisCos[1] = 1.0;

  // Without a beam on the Y span nothing is trimmed at line 1.
  Beam(y).sezione = 0;
  TrimBeamJointsAtColumnLine(0, 1);
  ExpectCorners(Beam(x).webOutline, {{0, -150}, {5000, -150}, {5000, 150}, {0, 150}});

  // A generated half listed at the line stands for its user span: the half
  // has a beam, the user span's outline is trimmed.
  Beam(y).sezione = 2;
  SpanDefinition& half = SpanDefinitionTable[Dimensions.nb];
  InitSpanDefinition(half, 1, 3);
  const int halfNumber = ++Dimensions.nb;
  ++Dimensions.dnb;
  SpanDefinitionTable[y - 1].half1 = static_cast<int16_t>(halfNumber);
  SpanDefinitionTable[y - 1].half2 = static_cast<int16_t>(halfNumber);
  InitBeamTemplate(Beam(halfNumber), 2);
  ColumnLineTable[0].spans[1] = static_cast<int16_t>(halfNumber);
  TrimBeamJointsAtColumnLine(0, 1);
  ExpectCorners(Beam(x).webOutline, {{-150, -150}, {5000, -150}, {5000, 150}, {150, 150}});
  ExpectCorners(Beam(y).webOutline, {{150, 150}, {150, 5000}, {-150, 5000}, {-150, -150}});
}

TEST_F(BeamOutline, PickingAndDistanceFromTheAxis) {
  Line(0, 0);
  Line(5000, 0);
  Line(5000, 5000);
  const int a = Span(1, 2, 2), b = Span(2, 3, 2);
  ASSERT_TRUE(RefineBeamOutline(a - 1));
  ASSERT_TRUE(RefineBeamOutline(b - 1));

  EXPECT_TRUE(FindBeamAt(2500, 150));  // on the edge
  EXPECT_EQ(Flux.span, a);
  EXPECT_TRUE(FindBeamAt(5100, 2500));
  EXPECT_EQ(Flux.span, b);
  EXPECT_FALSE(FindBeamAt(2500, 151));

  // A beam whose span stands higher, or no beam, is not picked.
  SpanDefinitionTable[a - 1].lf = 2;
  EXPECT_FALSE(FindBeamAt(2500, 0));
  SpanDefinitionTable[a - 1].lf = 0;
  Beam(a).sezione = 0;
  EXPECT_FALSE(FindBeamAt(2500, 0));

  // Positive on the left of i -> j.
  EXPECT_EQ(PointOffsetFromBeamAxis(1, a - 1, 1000, 120), 120);
  EXPECT_EQ(PointOffsetFromBeamAxis(1, a - 1, 1000, -80), -80);
  EXPECT_EQ(PointOffsetFromBeamAxis(1, b - 1, 4900, 1000), 100);
  EXPECT_EQ(PointOffsetFromBeamAxis(1, b - 1, 5300, 1000), -300);
}

TEST_F(BeamOutline, RecomputingTheJointsAtALine) {
  Line(0, 0);
  Line(5000, 0);
  Line(0, 5000);
  const int x = Span(1, 2, 2), y = Span(1, 3, 2);
  Flux.level = 0;
  RecomputeJointsAtColumnLine(0, 1);  // the beams of level 1, from level 0
  EXPECT_EQ(Flux.level, 0);
  ExpectCorners(Beam(x).webOutline, {{-150, -150}, {5000, -150}, {5000, 150}, {150, 150}});
  ExpectCorners(Beam(y).webOutline, {{150, 150}, {150, 5000}, {-150, 5000}, {-150, -150}});
  ExpectCorners(Beam(x, 0).webOutline, {{0, 0}, {0, 0}, {0, 0}, {0, 0}});

  // With the Y beam gone the X beam is a plain rectangle again.
  Beam(y).sezione = 0;
  RecomputeJointsAtColumnLine(0, 1);
  ExpectCorners(Beam(x).webOutline, {{0, -150}, {5000, -150}, {5000, 150}, {0, 150}});
}

}  // namespace
