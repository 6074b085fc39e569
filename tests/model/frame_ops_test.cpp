// Frames: their length and direction at a node, the column lines at the ends
// of a run of spans, the direction of a span along its frame, and the frame
// that orients a column line's section.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/support/fresh_building.h"
#include "model/building.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/hub/flux.h"
#include "model/frame_ops.h"
#include "model/records/span.h"
#include "tests/support/recording_ui.h"

namespace {

class FrameOps : public FreshBuildingTest {
 protected:
  void SetUp() override {
    FreshBuildingTest::SetUp();
    // Lines 1..5: (0,0) (5000,0) (9000,0) (9000,4000) (0,5000).
    for (const auto& p : std::vector<std::pair<int, int>>{{0, 0}, {5000, 0}, {9000, 0}, {9000, 4000}, {0, 5000}}) {
      ColumnLineRecord r;
      InitColumnLineAt(r, p.first, p.second);
      EXPECT_TRUE(InsertColumnLine(Dimensions.nc + 1, r));
    }
    // Spans 1 (1,2), 2 (3,2) stored against the frame, 3 (3,4), 4 (1,5).
    for (const auto& s : std::vector<std::pair<int, int>>{{1, 2}, {3, 2}, {3, 4}, {1, 5}}) {
      SpanDefinition d;
      InitSpanDefinition(d, static_cast<int16_t>(s.first), static_cast<int16_t>(s.second));
      EXPECT_TRUE(InsertSpan(Dimensions.nb + 1, d));
    }
    Dimensions.nt = 0;
    Dimensions.nit = 0;
  }
  void TearDown() override {
    FreeFrameTable();
    Dimensions.nt = 0;
    Dimensions.nit = 0;
    FreshBuildingTest::TearDown();
  }

  // A frame over the 0-based lines `nodes` and spans `spans`.
  static int AddFrame(std::initializer_list<int16_t> nodes, std::initializer_list<int16_t> spans, int dir) {
    const int f = Dimensions.nt++;
    EXPECT_EQ(ReserveFrameLists(f, static_cast<int>(spans.size())), static_cast<int>(spans.size()));
    int k = 0;
    for (int16_t n : nodes) FrameNodes(f)[k++] = n;
    k = 0;
    for (int16_t s : spans) FrameSpans(f)[k++] = s;
    FrameTable[f].dir = dir;
    return f;
  }
  // Frames: 0 along X over lines 1-2-3 (spans 1, 2), then turning up to line
  // 4 (span 3); 1 along Y over lines 1-5 (span 4).
  static void AddFrames() {
    ASSERT_TRUE(AllocFrameTable(4, 64));
    AddFrame({0, 1, 2, 3}, {0, 1, 2}, 0);
    AddFrame({0, 4}, {3}, 1);
  }

  RecordingUserInterface ui;
};

TEST_F(FrameOps, LengthAndDirectionAlongAFrame) {
  AddFrames();
  EXPECT_DOUBLE_EQ(FrameLength(0), 500 + 400 + 400);
  EXPECT_DOUBLE_EQ(FrameLength(1), 500);

  double c, s;
  // Straight stretch: the same direction at node 0 and 1, although span 2 is
  // stored from its far end.
  GetFrameDirectionAtNode(0, 0, c, s);
  EXPECT_DOUBLE_EQ(c, 1.0);
  EXPECT_DOUBLE_EQ(s, 0.0);
  GetFrameDirectionAtNode(0, 1, c, s);
  EXPECT_DOUBLE_EQ(c, 1.0);
  EXPECT_NEAR(s, 0.0, 1e-15);
  // At the kink the bisecting average, shorter than 1.
  GetFrameDirectionAtNode(0, 2, c, s);
  EXPECT_NEAR(c, 0.5, 1e-12);
  EXPECT_NEAR(s, 0.5, 1e-12);
  EXPECT_LT(std::hypot(c, s), 1.0);
  GetFrameDirectionAtNode(0, 3, c, s);
  EXPECT_NEAR(c, 0.0, 1e-12);
  EXPECT_NEAR(s, 1.0, 1e-12);
}

TEST_F(FrameOps, RunsOfSpansAndTheirDirection) {
  int first, last;
  // Without frames: the span's own ends.
  GetBeamLineEndColumnLines(1, 1, first, last);
  EXPECT_EQ(first, 2);
  EXPECT_EQ(last, 1);
  EXPECT_TRUE(IsSpanForwardInFrame(1));

  AddFrames();
  GetBeamLineEndColumnLines(0, 2, first, last);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(last, 2);
  GetBeamLineEndColumnLines(1, 2, first, last);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(last, 3);
  GetBeamLineEndColumnLines(3, 1, first, last);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(last, 4);
  EXPECT_TRUE(IsSpanForwardInFrame(0));
  EXPECT_FALSE(IsSpanForwardInFrame(1));  // stored from line 3 to line 2
  EXPECT_TRUE(IsSpanForwardInFrame(3));

  int position;
  EXPECT_EQ(FindFrameOfSpan(2, position), 0);
  EXPECT_EQ(position, 2);
  EXPECT_EQ(FindFrameNode(1, 4), 1);
  EXPECT_EQ(FindFrameNode(1, 2), -1);
  EXPECT_EQ(FindFrameNode(2, 0), -1);  // no such frame
}

TEST_F(FrameOps, ALineAlignedWithAFrameTakesItsDirection) {
  AddFrames();
  ColumnLineRecord& line2 = ColumnLineTable[1];
  line2.ot = 0;  // along the frame nearer X
  LinkColumnLineToFrame(2);
  EXPECT_EQ(line2.telaio, 0);
  UpdateColumnLineDirection(2);
  EXPECT_EQ(line2.alfa, 0);
  EXPECT_EQ(line2.ot, 0);
  EXPECT_DOUBLE_EQ(line2.dirCos[0], 1.0);

  ColumnLineRecord& line5 = ColumnLineTable[4];
  line5.ot = 1;  // nearer Y: frame 1
  LinkColumnLineToFrame(5);
  EXPECT_EQ(line5.telaio, 1);
  UpdateColumnLineDirection(5);
  EXPECT_EQ(line5.alfa, 900);
  EXPECT_NEAR(line5.dirCos[0], 0.0, 1e-12);
  EXPECT_NEAR(line5.dirCos[1], 1.0, 1e-12);

  // Line 3 at the kink: the chord from line 2 to line 4 points at 45 degrees,
  // never more than 0.8 along an axis, so no frame orients it.
  ColumnLineRecord& line3 = ColumnLineTable[2];
  line3.ot = 0;
  LinkColumnLineToFrame(3);
  EXPECT_EQ(line3.telaio, kColumnLineNoFrame);
  // Forced onto the frame anyway, the line takes the chord's direction.
  line3.telaio = 0;
  UpdateColumnLineDirection(3);
  EXPECT_EQ(line3.alfa, 450);
  EXPECT_NEAR(line3.dirCos[0], std::sqrt(0.5), 1e-12);

  // A free-angle line is never linked, and its ot follows alfa.
  ColumnLineRecord& line1 = ColumnLineTable[0];
  line1.ot = 3;
  line1.alfa = 100;
  line1.telaio = 1;
  LinkColumnLineToFrame(1);
  EXPECT_EQ(line1.telaio, kColumnLineNoFrame);
  EXPECT_EQ(line1.ot, 2);

  // A line whose frame link is gone becomes a free-angle line.
  line2.telaio = kColumnLineNoFrame;
  UpdateColumnLineDirection(2);
  EXPECT_EQ(line2.ot, 2);
}

}  // namespace
