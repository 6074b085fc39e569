/*
 * Feeds small DXF texts, built in memory or written to disk, to cDxfReader and checks the lines it
 * keeps, its array growth, the mapping into model units and the snapping of points. Two string
 * builders supply most input: one makes a LINE record, the other wraps records in a HEADER and an
 * ENTITIES section. The anchor, offsets and units ratio are globals, so the fixture resets them
 * around its tests. Tests that change them do so before FitToView, because that call turns drawing
 * coordinates into model ones.
 */
#include "drawing/dxf/dxf_reader.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "model/records/settings.h"
#include "tests/drawing/drawing_test_support.h"

namespace {

// A LINE entity as CAD programs write it, with a layer name.
std::string LineEntity(double x1, double y1, double x2, double y2, const std::string& layer = "0",
                       bool withZ = true) {
  // Codes are padded with blanks and lines end in CR LF, so the reader has to accept both.
  std::string s = "  0\r\nLINE\r\n  5\r\n2F\r\n100\r\nAcDbEntity\r\n  8\r\n" + layer + "\r\n100\r\nAcDbLine\r\n";
  // std::to_string writes six decimals, so 0.25 survives exactly, while anything finer than a
  // millionth would be rounded here.
  s += " 10\r\n" + std::to_string(x1) + "\r\n 20\r\n" + std::to_string(y1) + "\r\n";
  if (withZ) s += " 30\r\n0.0\r\n";
  s += " 11\r\n" + std::to_string(x2) + "\r\n 21\r\n" + std::to_string(y2) + "\r\n";
  if (withZ) s += " 31\r\n0.0\r\n";
  return s;
}

// The HEADER section comes first so that the reader must pass over a section before it meets
// ENTITIES. The entities are glued in as they are, so they have to end with a line break.
std::string FileOf(const std::string& entities) {
  return "  0\r\nSECTION\r\n  2\r\nHEADER\r\n  0\r\nENDSEC\r\n  0\r\nSECTION\r\n  2\r\nENTITIES\r\n" + entities +
         "  0\r\nENDSEC\r\n  0\r\nEOF\r\n";
}

// The ratio of 1000 makes model units millimetres when the drawing is in metres.
class DxfReaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DrawingOptionsTable = kDefaultDrawingOptionsTable;
    DxfUnderlayAnchor = 0;
    DxfUnderlayOffsetX = DxfUnderlayOffsetY = 0;
    DxfUnderlayUnitsRatio = 1000.0;
  }
  // Resetting afterwards as well keeps changed options from reaching tests outside this fixture.
  void TearDown() override { SetUp(); }
};

// The capacity goes 1000, 2000, 3000 for 2500 lines. The corners are in drawing units, since
// FitToView has not been called.
TEST_F(DxfReaderTest, GrowsTheArrayInStepsOfAThousand) {
  std::string entities;
  for (int i = 0; i < 2500; ++i) entities += LineEntity(i, 0, i, 1);
  cDxfReader r;
  EXPECT_EQ(1000, r.Capacity());
  ASSERT_TRUE(r.ReadLinesFromText(FileOf(entities)));
  EXPECT_EQ(2500, r.LineCount());
  EXPECT_EQ(3000, r.Capacity());
  EXPECT_DOUBLE_EQ(2499.0, r.Line(2499).start.x);
  EXPECT_DOUBLE_EQ(2499.0, r.MaxCorner().x);
  EXPECT_DOUBLE_EQ(1.0, r.MaxCorner().y);
}

// The circle ends its lines with LF and the LINE record with CR LF, so one file mixes both. The
// circle's 10 and 20 groups must not end up in the line's start.
TEST_F(DxfReaderTest, ReadsFromAFileAndSkipsOtherEntities) {
  const std::string path = TempPath("underlay.dxf");
  WriteWholeFile(path, FileOf("  0\nCIRCLE\n 10\n5\n 20\n5\n 40\n1\n" + LineEntity(1.5, -2, 3, 4, "0", false)));
  cDxfReader r;
  ASSERT_TRUE(r.ReadLines(path));
  ASSERT_EQ(1, r.LineCount());
  EXPECT_DOUBLE_EQ(1.5, r.Line(0).start.x);
  EXPECT_DOUBLE_EQ(-2.0, r.Line(0).start.y);
  EXPECT_DOUBLE_EQ(4.0, r.Line(0).end.y);
  // No 30 and 31 groups: z stays 0.
  EXPECT_DOUBLE_EQ(0.0, r.Line(0).start.z);
  EXPECT_DOUBLE_EQ(0.0, r.Line(0).end.z);
}

// Splitting the value at its blanks would turn "esterni" into a group code and shift the code and
// value pairs after it.
TEST_F(DxfReaderTest, AValueWithBlanksKeepsThePairing) {
  cDxfReader r;
  ASSERT_TRUE(r.ReadLinesFromText(FileOf(LineEntity(1, 2, 3, 4, "Muri esterni piano terra") + LineEntity(5, 6, 7, 8))));
  ASSERT_EQ(2, r.LineCount());
  EXPECT_DOUBLE_EQ(1.0, r.Line(0).start.x);
  EXPECT_DOUBLE_EQ(4.0, r.Line(0).end.y);
  EXPECT_DOUBLE_EQ(7.0, r.Line(1).end.x);
}

// LINE opens a record as the value of group 0. Here it also appears as a layer and as a text's
// content, yet the count must be 1.
TEST_F(DxfReaderTest, LineAsTheValueOfAnotherGroupStartsNoRecord) {
  // A CIRCLE on a layer named LINE, and a text whose value is LINE.
  const std::string circle = "  0\r\nCIRCLE\r\n  8\r\nLINE\r\n 10\r\n1\r\n 20\r\n1\r\n 40\r\n2\r\n";
  const std::string text = "  0\r\nTEXT\r\n  1\r\nLINE\r\n 10\r\n9\r\n";
  cDxfReader r;
  ASSERT_TRUE(r.ReadLinesFromText(FileOf(circle + text + LineEntity(0, 0, 1, 1, "LINE"))));
  EXPECT_EQ(1, r.LineCount());
}

TEST_F(DxfReaderTest, NothingToReadGivesFalse) {
  cDxfReader r;
  EXPECT_FALSE(r.ReadLines(TempPath("missing.dxf")));
  EXPECT_EQ(0, r.LineCount());
  EXPECT_DOUBLE_EQ(0.0, r.MinCorner().x);  // unchanged when the file cannot be opened
  // This text has no ENTITIES section at all; the next one has the section but no LINE in it.
  EXPECT_FALSE(r.ReadLinesFromText("  0\r\nSECTION\r\n  2\r\nHEADER\r\n  0\r\nENDSEC\r\n"));
  EXPECT_FALSE(r.ReadLinesFromText(FileOf("  0\r\nCIRCLE\r\n 40\r\n1\r\n")));
  TPoint p{0, 0};
  EXPECT_FALSE(r.SnapToLine(p));
}

// The last line is followed by neither a 0 group nor ENDSEC, so the end of the text itself has to
// complete the record.
TEST_F(DxfReaderTest, MissingEndsecReadsToTheEnd) {
  cDxfReader r;
  ASSERT_TRUE(r.ReadLinesFromText("  2\nENTITIES\n" + LineEntity(1, 1, 2, 2) + LineEntity(3, 3, 4, 4)));
  EXPECT_EQ(2, r.LineCount());
}

// A bad number costs just that coordinate: the line is kept and the following group still gives y
// = 7.
TEST_F(DxfReaderTest, UnreadableCoordinateStaysZero) {
  cDxfReader r;
  ASSERT_TRUE(r.ReadLinesFromText(FileOf("  0\nLINE\n 10\nabc\n 20\n7\n 11\n1\n 21\n1\n")));
  EXPECT_DOUBLE_EQ(0.0, r.Line(0).start.x);
  EXPECT_DOUBLE_EQ(7.0, r.Line(0).start.y);
}

struct FitCase {
  const char* name;
  int anchor;
  int offsetX, offsetY;
  int xmin, ymin, xmax, ymax;
};
class DxfFit : public DxfReaderTest, public ::testing::WithParamInterface<FitCase> {};
TEST_P(DxfFit, MapsTheDrawingByAnchorAndOffset) {
  // A drawing from (2, 3) to (12, 8) in metres.
  cDxfReader r;
  ASSERT_TRUE(r.ReadLinesFromText(FileOf(LineEntity(2, 3, 12, 8))));
  DxfUnderlayAnchor = GetParam().anchor;
  DxfUnderlayOffsetX = GetParam().offsetX;
  DxfUnderlayOffsetY = GetParam().offsetY;
  r.FitToView();
  const int32_t* e = r.ModelExtents();
  EXPECT_EQ(GetParam().xmin, e[0]);
  EXPECT_EQ(GetParam().ymin, e[1]);
  EXPECT_EQ(GetParam().xmax, e[2]);
  EXPECT_EQ(GetParam().ymax, e[3]);
  // The line runs from the lower left to the upper right corner, so its start must give xmin and
  // its end ymax.
  EXPECT_EQ(GetParam().xmin, r.Line(0).modelStart.x);
  EXPECT_EQ(GetParam().ymax, r.Line(0).modelEnd.y);
}
// The drawing measures 10 m by 5 m, so 10000 by 5000 units. Anchor 0 centres it on the origin and
// 1 to 4 put one of its corners there. Anchor 5 keeps its own place plus the offset: x = 2 * 1000
// + 100 = 2100, y = 3 * 1000 - 200 = 2800.
INSTANTIATE_TEST_SUITE_P(Anchors, DxfFit,
                         ::testing::Values(FitCase{"centred", 0, 0, 0, -5000, -2500, 5000, 2500},
                                           FitCase{"xPlusYPlus", 1, 0, 0, 0, 0, 10000, 5000},
                                           FitCase{"xPlusYMinus", 2, 0, 0, 0, -5000, 10000, 0},
                                           FitCase{"xMinusYMinus", 3, 0, 0, -10000, -5000, 0, 0},
                                           FitCase{"xMinusYPlus", 4, 0, 0, -10000, 0, 0, 5000},
                                           FitCase{"none", 5, 100, -200, 2100, 2800, 12100, 7800}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DxfReaderTest, SnapsWithinHalfThePickTolerancePlusFive) {
  DrawingOptionsTable.row[0][13] = 200;  // tolerance 105
  // Anchor 5 with a ratio of 1 leaves model coordinates equal to those in the file.
  DxfUnderlayAnchor = 5;
  DxfUnderlayUnitsRatio = 1.0;
  cDxfReader r;
  ASSERT_TRUE(r.ReadLinesFromText(FileOf(LineEntity(0, 0, 1000, 0) + LineEntity(0, 0, 0, 1000))));
  r.FitToView();
  // The point is 104 from the end (1000, 0) on both axes, about 147 in a straight line, so the
  // tolerance applies per axis.
  TPoint p{1104, 104};
  EXPECT_TRUE(r.SnapToLine(p));
  EXPECT_EQ(1000, p.x);
  EXPECT_EQ(0, p.y);
  // Exactly 105 away is already too far, and a failed snap leaves the point as it was.
  TPoint q{1105, 0};
  EXPECT_FALSE(r.SnapToLine(q));
  EXPECT_EQ(1105, q.x);
  // The midpoint, and ties keep the earlier line's start.
  TPoint m{520, 30};
  EXPECT_TRUE(r.SnapToLine(m));
  EXPECT_EQ(500, m.x);
  EXPECT_EQ(0, m.y);
  TPoint o{3, 3};
  EXPECT_TRUE(r.SnapToLine(o));
  EXPECT_EQ(0, o.x);
  EXPECT_EQ(0, o.y);
}

// Survey drawings in real-world metres: a UTM plan (easting 500,000 m,
// northing 4,640,000 m) lies beyond 32-bit millimetres, and so does one at
// x = -3,000 km. "Centrato" still centres it on the plan's origin, every line
// keeps its length, and the other anchors put it in their quadrant.
struct FarCase {
  const char* name;
  double x0, y0;
};
class DxfFar : public DxfReaderTest, public ::testing::WithParamInterface<FarCase> {};
TEST_P(DxfFar, AnchorsPlaceTheDrawingWhereverItLies) {
  const double x0 = GetParam().x0, y0 = GetParam().y0;
  cDxfReader r;
  // A 20 m x 10 m rectangle and a diagonal, 0.25 m precise.
  ASSERT_TRUE(r.ReadLinesFromText(FileOf(LineEntity(x0, y0, x0 + 20, y0) + LineEntity(x0 + 20, y0, x0 + 20, y0 + 10) +
                                         LineEntity(x0 + 0.25, y0 + 0.25, x0 + 20, y0 + 10))));
  // The anchor is still 0 here. A point 0.25 m inside the lower left corner lands 250 units from
  // it, at -9750 and -4750.
  r.FitToView();
  const int32_t* e = r.ModelExtents();
  EXPECT_EQ(-10000, e[0]);
  EXPECT_EQ(-5000, e[1]);
  EXPECT_EQ(10000, e[2]);
  EXPECT_EQ(5000, e[3]);
  EXPECT_EQ((TPoint{-10000, -5000}), r.Line(0).modelStart);
  EXPECT_EQ((TPoint{10000, -5000}), r.Line(0).modelEnd);
  EXPECT_EQ((TPoint{10000, 5000}), r.Line(1).modelEnd);
  EXPECT_EQ((TPoint{-9750, -4750}), r.Line(2).modelStart);
  // Anchor 3 puts the upper right corner on the origin; the offset then gives xmax = 500 and xmin
  // = 500 - 20000 = -19500.
  DxfUnderlayAnchor = 3;  // X- Y-
  DxfUnderlayOffsetX = 500;
  r.FitToView();
  EXPECT_EQ(-19500, r.ModelExtents()[0]);
  EXPECT_EQ(500, r.ModelExtents()[2]);
  EXPECT_EQ(0, r.ModelExtents()[3]);
  // Its own place is beyond the plan: the points stop at the underlay's bound.
  DxfUnderlayAnchor = 5;
  r.FitToView();
  // Widened before std::abs, because the magnitude of the smallest int32_t does not fit in an int.
  for (int k = 0; k < 4; ++k) EXPECT_LE(std::abs(static_cast<int64_t>(r.ModelExtents()[k])), kUnderlayModelLimit);
  EXPECT_LE(r.ModelExtents()[0], r.ModelExtents()[2]);
  EXPECT_LE(r.ModelExtents()[1], r.ModelExtents()[3]);
}
// A 32-bit integer ends at 2,147,483,647. The first case exceeds it in y (4.64e9 mm) but not in x
// (5e8), the second in x but not in y, the third in both.
INSTANTIATE_TEST_SUITE_P(RealWorld, DxfFar,
                         ::testing::Values(FarCase{"utmNorthing", 500000.0, 4640000.0},
                                           FarCase{"farWest", -3e6, -2e6},
                                           FarCase{"farEastAndSouth", 9e6, -4.64e6}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DxfReaderTest, AFileWithoutLineEndsIsReadInPiecesAndSkipped) {
  // 3 MB of one "line": the reader keeps a bounded piece of it and goes on.
  const std::string path = TempPath("no_line_ends.dxf");
  // Group 999 is a DXF comment, and the long run is its value. The pairing has to be right again
  // at the LINE that follows.
  WriteWholeFile(path, "  2\nENTITIES\n999\n" + std::string(3u << 20, 'x') + "\n" + LineEntity(1, 1, 2, 2));
  cDxfReader r;
  ASSERT_TRUE(r.ReadLines(path));
  EXPECT_EQ(1, r.LineCount());
  EXPECT_DOUBLE_EQ(2.0, r.Line(0).end.y);
}

TEST_F(DxfReaderTest, ADeviceOrFolderIsNoDrawing) {
  cDxfReader r;
  // This device delivers zero bytes without end, so reading it to the end would never finish.
  EXPECT_FALSE(r.ReadLines("/dev/zero"));
  EXPECT_FALSE(r.ReadLines(TempPath("")));
  EXPECT_EQ(0, r.LineCount());
}

}  // namespace
