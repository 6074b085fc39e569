// The frame elevation on generated frames: the sheet size, the ground strokes
// of the foundation beams, the section labels, the level labels, picking and
// the DXF file (one layer, read back by ezdxf, the same file twice).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/frame/frame_geometry.h"
#include "drawing/dxf/dxf_writer.h"
#include "drawing/frame/frame_drawing.h"
#include "model/hub/flux.h"
#include "model/records/dimensions.h"
#include "model/records/section_type.h"
#include "model/records/settings.h"
#include "tests/analysis/check/check_fixture.h"
#include "tests/drawing/drawing_test_support.h"
#include "tests/support/elevation_frame.h"

namespace {

// Pixels per mm of paper at 600 dpi.
const double k600Dpi = 600.0 / 25.4;

class FrameDrawing : public CheckFixture {
 protected:
  void SetUp() override {
    CheckFixture::SetUp();
    DrawingOptionsTable = kDefaultDrawingOptionsTable;
    ASSERT_TRUE(MakeElevationFrame(2, 2));
  }
  void TearDown() override {
    DrawingOptionsTable = kDefaultDrawingOptionsTable;
    CheckFixture::TearDown();
  }
  static const FrameGeometry& Geometry() { return *CurrentFrameGeometry(); }

  // The drawing's calls on a recording canvas, at scale 1:1 and one pixel per
  // mm, so that device x is model x and device y is minus model y.
  static std::vector<std::string> Record() {
    cDisTel::SheetSize size;
    cDisTel frame(cDrawing::Sheet{}, 1, 1.0, 1, &size);
    RecordingCanvas canvas;
    EXPECT_TRUE(frame.PlaceOn(&canvas, nullptr, 0, 0));
    return canvas.calls;
  }
  static bool HasText(const std::vector<std::string>& calls, const std::string& text) {
    for (const std::string& c : calls) {
      int x = 0, y = 0, at = -1;
      if (std::sscanf(c.c_str(), "text %d %d %n", &x, &y, &at) >= 2 && at > 0 &&
          c.substr(static_cast<size_t>(at)) == text)
        return true;
    }
    return false;
  }

  // The frame written to a DXF file at 1:100.
  static std::string WriteDxf(const std::string& name) {
    const std::string path = TempPath(name);
    cDisTel::SheetSize size;
    cDisTel frame(cDrawing::Sheet{}, 100, 11.811, 0, &size);
    cDxfWriter writer("", "", frame.extents[0], frame.extents[1], 0, frame.extents[2], frame.extents[3], 0);
    EXPECT_TRUE(writer.OpenDxfFile(path, DrawingFrame));
    EXPECT_TRUE(frame.PlaceOn(frame.canvas, &writer, 0, 0));
    EXPECT_TRUE(writer.CloseDxfFile());
    return path;
  }
};

TEST_F(FrameDrawing, SheetIsFivePercentLargerThanTheExtents) {
  // The elevation's box as the drawing reads it.
  FrameGeometry& g = *CurrentFrameGeometry();
  g.minX = 0;
  g.minY = 0;
  g.maxX = 10000;
  g.maxY = 6000;
  cDisTel::SheetSize size;
  cDisTel frame(cDrawing::Sheet{}, 100, k600Dpi, 1, &size);
  EXPECT_NEAR(0.2362, frame.xScale, 1e-4);
  EXPECT_EQ(500, frame.textHeights[0]);
  EXPECT_EQ(450, frame.textHeights[1]);
  EXPECT_EQ(350, frame.textHeights[2]);
  EXPECT_EQ(300, frame.textHeights[3]);
  // x: 0 - 3 x 300 - 3 x 350 - 1000 .. 10000 + 1000; y: 0 - 450 - 300 - 1100 .. 6000 + 500 + 900 + 100.
  EXPECT_EQ(-2950, frame.extents[0]);
  EXPECT_EQ(-1850, frame.extents[1]);
  EXPECT_EQ(11000, frame.extents[2]);
  EXPECT_EQ(7500, frame.extents[3]);
  // 9350 x 600 / 2540 x 1.05 = 2319.1 and 13950 x 600 / 2540 x 1.05 = 3460.0.
  EXPECT_EQ(2319, size.height);
  EXPECT_EQ(3460, size.width);
  EXPECT_EQ(-696, size.origin.x);
  EXPECT_EQ(437, size.origin.y);
}

TEST_F(FrameDrawing, RandomUpToReachesBothEndsAndNeverLeavesTheRange) {
  cDisTel::SheetSize size;
  cDisTel frame(cDrawing::Sheet{}, 100, 11.811, 1, &size);
  for (const int32_t n : {1, 600, 10000, 2147483647}) {
    int32_t low = n, high = 0;
    for (int k = 0; k < 200000; ++k) {
      const int32_t r = frame.RandomUpTo(n);
      ASSERT_GE(r, 0) << n;
      ASSERT_LE(r, n) << n;
      low = std::min(low, r);
      high = std::max(high, r);
    }
    EXPECT_EQ(0, low) << n;
    EXPECT_EQ(n, high) << n;
  }
  EXPECT_EQ(0, frame.RandomUpTo(0));
  EXPECT_EQ(0, frame.RandomUpTo(-5));
}

TEST_F(FrameDrawing, GroundStrokesStayInTheirBandUnderTheBeam) {
  cDisTel::SheetSize size;
  cDisTel frame(cDrawing::Sheet{}, 1, 1.0, 1, &size);
  RecordingCanvas canvas;
  frame.PrepareToPlace(&canvas, nullptr, 0, 0);
  frame.DrawGround(1000, 11000, 600, 2000);
  // 600 x 10000 / 20000 strokes and the base line last.
  ASSERT_EQ(301u, canvas.calls.size());
  EXPECT_EQ("line 1000 -2000 11000 -2000", canvas.calls.back());
  int left = 0, right = 0;
  for (size_t k = 0; k + 1 < canvas.calls.size(); ++k) {
    int x1, y1, x2, y2;
    ASSERT_EQ(4, std::sscanf(canvas.calls[k].c_str(), "line %d %d %d %d", &x1, &y1, &x2, &y2)) << canvas.calls[k];
    EXPECT_GE(x1, 1000);
    EXPECT_LE(x1, 11000 + 40);
    EXPECT_GE(-y1, 2000 - 600);
    EXPECT_LE(-y1, 2000);
    EXPECT_EQ(40, std::abs(x2 - x1));
    EXPECT_EQ(-y2, -y1 - 40);
    (x2 > x1 ? right : left)++;
  }
  // The direction flips before every stroke with an even count left.
  EXPECT_EQ(150, left);
  EXPECT_EQ(150, right);

  canvas.calls.clear();
  frame.DrawGround(5000, 5000, 600, 0);
  EXPECT_TRUE(canvas.calls.empty());
}

TEST_F(FrameDrawing, FlangedAndCircularBeamSectionsAreLabelledByTheirWidth) {
  struct Case {
    int16_t shape;
    int32_t b, h, b1, b2;
    const char* label;
  };
  const Case cases[] = {
      {0, 300, 500, 0, 0, "30x50 R"},
      {1, 300, 500, 400, 500, "120x50 Tdi"},
      {2, 300, 500, 400, 500, "120x50 Tro"},
      {3, 400, 400, 0, 0, "40x40 C"},
  };
  const FrameGeometry& g = Geometry();
  const int type = g.members[static_cast<size_t>(g.columnMemberCount + g.beamMemberCount - 1)].type;
  ASSERT_GE(type, 1);
  for (const Case& c : cases) {
    SectionTypeRecord& s = BeamSectionTable[type - 1];
    s.forma = c.shape;
    s.b = c.b;
    s.h = c.h;
    s.b1 = c.b1;
    s.b2 = c.b2;
    EXPECT_TRUE(HasText(Record(), c.label)) << c.label;
  }
}

TEST_F(FrameDrawing, LevelLabelsRunFromTheLowestLevelToTheTop) {
  const std::vector<std::string> calls = Record();
  for (const char* label : {"liv 0", "liv 1", "liv 2"}) EXPECT_TRUE(HasText(calls, label)) << label;
  EXPECT_FALSE(HasText(calls, "liv 3"));
  // Column-line numbers and span numbers at the bottom.
  for (const char* number : {"1", "2", "3"}) EXPECT_TRUE(HasText(calls, number)) << number;
}

TEST_F(FrameDrawing, FootingsAreFilledPolygonsAndTheTitleOnlyWhenAsked) {
  const std::vector<std::string> calls = Record();
  // Each footing's outline as one polygon (device y is minus model y).
  const FrameGeometry& g = Geometry();
  int footings = 0;
  for (int slot = 0; slot < g.columnMemberCount; ++slot) {
    const FrameMember& m = g.members[static_cast<size_t>(slot)];
    if (m.type == 0 || !m.isFoundation) continue;
    ++footings;
    std::string polygon = "polygon";
    for (const TPoint& c : m.corners) polygon += " " + std::to_string(c.x) + " " + std::to_string(-c.y);
    EXPECT_NE(calls.end(), std::find(calls.begin(), calls.end(), polygon)) << polygon;
  }
  EXPECT_EQ(3, footings);
  EXPECT_FALSE(HasText(calls, "Telaio 1"));
  reinterpret_cast<uint8_t*>(DrawingOptionsTable.row[DrawingFrame])[48] = 1;
  const std::vector<std::string> titled = Record();
  EXPECT_TRUE(HasText(titled, "Telaio 1"));
  EXPECT_TRUE(HasText(titled, "Scala 1:1"));
}

TEST_F(FrameDrawing, PickingFindsColumnsAndBeamsBySeparateSearches) {
  const FrameGeometry& g = Geometry();
  // The beam of the second span at level 1.
  const FrameMember& beam = g.members[static_cast<size_t>(g.columnMemberCount + 1 * 2 + 1)];
  ASSERT_NE(0, beam.type);
  const TPoint mid = PointMid(PointMid(beam.corners[0], beam.corners[2]), PointMid(beam.corners[1], beam.corners[3]));
  Flux.level = 0;
  EXPECT_FALSE(PickFrameColumnAt(mid.x, mid.y));
  ASSERT_TRUE(PickFrameBeamAt(mid.x, mid.y));
  EXPECT_EQ(1, Flux.level);
  EXPECT_EQ(beam.element + 1, Flux.span);

  // The column of the third line in the second storey.
  const FrameMember& column = g.members[2 + 2 * 3];
  ASSERT_NE(0, column.type);
  const TPoint in{(column.corners[0].x + column.corners[1].x) / 2, (column.corners[0].y + column.corners[3].y) / 2};
  EXPECT_FALSE(PickFrameBeamAt(in.x, in.y));
  ASSERT_TRUE(PickFrameColumnAt(in.x, in.y));
  EXPECT_EQ(2, Flux.level);
  EXPECT_EQ(column.element + 1, Flux.columnLine);

  EXPECT_FALSE(PickFrameBeamAt(-50000, -50000));
  EXPECT_FALSE(PickFrameColumnAt(-50000, -50000));
}

TEST_F(FrameDrawing, DxfHasEveryEntityOnContornoAndIsTheSameTwice) {
  const std::string first = WriteDxf("frame1.dxf"), second = WriteDxf("frame2.dxf");
  const std::string bytes = ReadWholeFile(first);
  EXPECT_EQ(bytes, ReadWholeFile(second));
  std::set<std::string> layers;
  bool entities = false;
  int count = 0;
  for (const DxfPair& p : ReadDxfPairs(first)) {
    if (p.code == "  2" && p.value == "ENTITIES") entities = true;
    if (p.code == "  0" && p.value == "ENDSEC") entities = false;
    if (entities && (p.code == "  8" || p.code == "8")) {
      layers.insert(p.value);
      ++count;
    }
  }
  EXPECT_GT(count, 200);  // the ground strokes of two foundation beams among them
  EXPECT_EQ(std::set<std::string>{"Contorno"}, layers);

  const std::string python = PythonWithEzdxf();
  REQUIRE_EZDXF();
  int status = -1;
  const std::string out =
      RunCommand(python +
                     " -c \"import sys; from ezdxf import recover; d, a = recover.readfile(sys.argv[1]); "
                     "b = d.audit(); print(len(a.errors) + len(b.errors) + len(a.fixes) + len(b.fixes), len(d.modelspace()), "
                     "sorted(set(e.dxf.layer for e in d.modelspace())))\" '" +
                     first + "' 2>&1",
                 &status);
  EXPECT_EQ(0, status) << out;
  int errors = -1, read = 0;
  std::istringstream(out) >> errors >> read;
  EXPECT_EQ(0, errors) << out;
  EXPECT_GT(read, 200) << out;
  EXPECT_NE(std::string::npos, out.find("['Contorno']")) << out;
}

// Two bays of 5 m and two storeys of 3 m: every text reads from the bottom or
// the right; the span measures ("500") stand below their line, clear of the
// span numbers above it, and the storey heights ("300") read upwards.
TEST_F(FrameDrawing, EveryTextReadsUprightAndTheSpanMeasuresClearTheSpanNumbers) {
  cDisTel::SheetSize size;
  cDisTel frame(cDrawing::Sheet{}, 1, 1.0, 1, &size);
  RecordingCanvas canvas;
  ASSERT_TRUE(frame.PlaceOn(&canvas, nullptr, 0, 0));
  EXPECT_EQ(UpsideDownTexts(canvas), std::vector<std::string>{});
  std::vector<const RecordingCanvas::Text*> spans, heights;
  for (const RecordingCanvas::Text& t : canvas.texts) {
    if (TrimBlanks(t.text) == "500") spans.push_back(&t);
    if (TrimBlanks(t.text) == "300") heights.push_back(&t);
  }
  ASSERT_EQ(spans.size(), 2u);
  ASSERT_EQ(heights.size(), 2u);
  for (const RecordingCanvas::Text* h : heights) EXPECT_EQ(h->escapement, 900);
  for (const RecordingCanvas::Text* m : spans) {
    EXPECT_EQ(m->escapement, 0);
    for (const RecordingCanvas::Text& t : canvas.texts)
      if (&t != m && !TrimBlanks(t.text).empty()) {
        EXPECT_FALSE(TextBoxesOverlap(*m, t)) << t.text;
      }
  }
}

}  // namespace
