// The elevation geometry of the frames, on small frames made in code and
// checked against hand-computed slots, coordinates and corners.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "analysis/check/check_data.h"
#include "analysis/frame/frame_geometry.h"
#include "analysis/frame/node_joints.h"
#include "model/building.h"
#include "model/hub/flux.h"
#include "model/files/project_file.h"
#include "model/messages.h"
#include "model/records/dimensions.h"
#include "model/records/frame.h"
#include "model/records/project.h"
#include "model/records/section_type.h"
#include "platform/numbers.h"
#include "tests/analysis/check/check_fixture.h"
#include "tests/support/test_folder.h"

namespace {

using FrameElevation = CheckFixture;


// Lines 1..4 along X at 5 m, 2 storeys, 30x30 columns (type 2) at levels 1
// and 2, 30x30 foundation beams and 30x50 beams above.
void StraightFrame() {
  CheckFixture::MakePlan({{0, 0}, {5000, 0}, {10000, 0}, {15000, 0}}, {{1, 2}, {2, 3}, {3, 4}}, 2);
  for (int m = 1; m <= 4; ++m) CheckFixture::Columns(m, 1, 2);
  for (int s = 1; s <= 3; ++s) {
    CheckFixture::Beams(s, 0, 0, 1);
    CheckFixture::Beams(s, 1, 2);
  }
}

const FrameGeometry& Frame(int f) { return FrameGeometryTable.at(static_cast<size_t>(f)); }

TEST_F(FrameElevation, AStraightFrameOfThreeSpansAndTwoStoreys) {
  StraightFrame();
  ASSERT_TRUE(Check()) << (Messages().empty() ? "" : Messages()[0]);
  ASSERT_GE(FrameGeometryTable.size(), 1u);
  const FrameGeometry& g = Frame(0);
  EXPECT_EQ(g.frameIndex, 0);
  EXPECT_EQ(g.columnMemberCount, 12);  // 3 levels x 4 lines
  EXPECT_EQ(g.beamMemberCount, 9);     // 3 levels x 3 spans
  EXPECT_EQ(g.lowestLevel, 0);
  EXPECT_EQ(g.highestLevel, 2);
  EXPECT_EQ(g.minX, 0);
  EXPECT_EQ(g.maxX, 15000);
  EXPECT_EQ(g.minY, 0);
  EXPECT_EQ(g.maxY, 6000);
  // Node k + 4 l.
  for (int k = 0; k < 4; ++k)
    for (int l = 0; l < 3; ++l) {
      const FrameNode& node = g.nodes[k + 4 * l];
      EXPECT_EQ(node.columnLine, k);
      EXPECT_EQ(node.level, l);
      EXPECT_EQ(node.x, 5000 * k);
      EXPECT_EQ(node.y, 3000 * l);
    }
  // Column slots: nothing at the foundation (no footing), one storey each above.
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(g.members[k].type, 0);
    for (int l = 1; l <= 2; ++l) {
      const FrameMember& c = g.members[k + 4 * l];
      EXPECT_EQ(c.type, 2);
      EXPECT_EQ(c.kind, FrameMemberKind::Column);
      EXPECT_EQ(c.startLevel, l - 1);
      EXPECT_EQ(c.endLevel, l);
      EXPECT_EQ(c.startNode, k + 4 * (l - 1));
      EXPECT_EQ(c.endNode, k + 4 * l);
    }
  }
  // Beam slot 12 + 3 l + p.
  for (int l = 0; l <= 2; ++l)
    for (int p = 0; p < 3; ++p) {
      const FrameMember& b = g.members[12 + 3 * l + p];
      EXPECT_EQ(b.type, l == 0 ? 1 : 2);
      EXPECT_EQ(b.kind, FrameMemberKind::Beam);
      EXPECT_EQ(b.element, p);
      EXPECT_EQ(b.startNode, p + 4 * l);
      EXPECT_EQ(b.endNode, p + 1 + 4 * l);
      EXPECT_EQ(b.isFoundation, l == 0 ? 1 : 0);
      EXPECT_EQ(b.runsWithFrame, 1);
      EXPECT_DOUBLE_EQ(b.dirCos, 1.0);
    }
  // The foundation beam stands on its level: top 300 mm above it, and at the
  // end node of the frame it meets the right face of the first column.
  const FrameMember& foundation = g.members[12];
  EXPECT_EQ(foundation.corners[0].x, 150);
  EXPECT_EQ(foundation.corners[0].y, 300);
  EXPECT_EQ(foundation.corners[1].x, -150);
  EXPECT_EQ(foundation.corners[1].y, 0);
  // The column of line 1 at level 1: its right face runs from the top of the
  // foundation beam to the bottom of the beam of level 1.
  const FrameMember& column = g.members[4];
  EXPECT_EQ(column.corners[1].x, 150);
  EXPECT_EQ(column.corners[1].y, 300);
  EXPECT_EQ(column.corners[2].x, 150);
  EXPECT_EQ(column.corners[2].y, 2500);
  EXPECT_EQ(GetMemberClearLength(g, column), 3000);
  // Beam of level 1, first span: from face to face of the 30 cm columns.
  EXPECT_EQ(GetMemberClearLength(g, g.members[15]), 4700);
  // The end node of the frame's first beam at level 0 has two members: the
  // beam and the column above, sorted beam (90) then column (180).
  EXPECT_EQ(g.nodes[0].memberCount, 2);
  EXPECT_EQ(g.nodes[0].members[0], 12);
  EXPECT_EQ(g.nodes[0].members[1], 4);
  // The top corner node has the column below and the roof beam: no stub at
  // a roof with flush tops (tops within 3 mm).
  EXPECT_EQ(FindColumnBelowNode(g, 8), 8);
  EXPECT_EQ(FindColumnAboveNode(g, 8), kNoMember);
  EXPECT_EQ(FindColumnAtNode(g, 4, true), 8);
  EXPECT_EQ(FindColumnAtNode(g, 4, false), 4);
  EXPECT_EQ(FindLevelBeamStartingAtNode(g, 4), 15);
  EXPECT_EQ(FindLevelBeamEndingAtNode(g, 5), 15);
}

TEST_F(FrameElevation, GeneratingTwiceGivesTheSameGeometry) {
  StraightFrame();
  ASSERT_TRUE(Check());
  const std::vector<FrameGeometry> first = FrameGeometryTable;
  ASSERT_TRUE(Check());
  ASSERT_EQ(FrameGeometryTable.size(), first.size());
  for (size_t f = 0; f < first.size(); ++f) {
    const FrameGeometry& a = first[f];
    const FrameGeometry& b = FrameGeometryTable[f];
    ASSERT_EQ(a.members.size(), b.members.size());
    for (size_t s = 0; s < a.members.size(); ++s) {
      EXPECT_EQ(a.members[s].type, b.members[s].type);
      for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(a.members[s].corners[c].x, b.members[s].corners[c].x);
        EXPECT_EQ(a.members[s].corners[c].y, b.members[s].corners[c].y);
      }
    }
    for (size_t n = 0; n < a.nodes.size(); ++n) EXPECT_EQ(a.nodes[n].outlineCount, b.nodes[n].outlineCount);
  }
}

// The parts of two geometries that the builder writes.
void ExpectSameGeometry(const FrameGeometry& a, const FrameGeometry& b) {
  EXPECT_EQ(a.lowestLevel, b.lowestLevel);
  EXPECT_EQ(a.highestLevel, b.highestLevel);
  EXPECT_EQ(a.minX, b.minX);
  EXPECT_EQ(a.maxY, b.maxY);
  ASSERT_EQ(a.members.size(), b.members.size());
  for (size_t s = 0; s < a.members.size(); ++s) {
    const FrameMember &m = a.members[s], &n = b.members[s];
    EXPECT_EQ(m.type, n.type) << s;
    EXPECT_EQ(m.kind, n.kind) << s;
    EXPECT_EQ(m.startNode, n.startNode) << s;
    EXPECT_EQ(m.endNode, n.endNode) << s;
    for (int c = 0; c < 4; ++c) {
      EXPECT_EQ(m.corners[c].x, n.corners[c].x) << s;
      EXPECT_EQ(m.corners[c].y, n.corners[c].y) << s;
    }
  }
  ASSERT_EQ(a.nodes.size(), b.nodes.size());
  for (size_t k = 0; k < a.nodes.size(); ++k) {
    EXPECT_EQ(a.nodes[k].memberCount, b.nodes[k].memberCount) << k;
    ASSERT_EQ(a.nodes[k].outlineCount, b.nodes[k].outlineCount) << k;
    for (int e = 0; e < a.nodes[k].outlineCount; ++e) {
      EXPECT_EQ(a.nodes[k].outline[e].start, b.nodes[k].outline[e].start);
      EXPECT_EQ(a.nodes[k].outline[e].end, b.nodes[k].outline[e].end);
    }
  }
}

TEST_F(FrameElevation, AProjectReadWithItsModelHasTheSameGeometry) {
  MakePlan({{0, 0}, {5000, 0}, {10000, 0}}, {{1, 2}, {2, 3}}, 2);
  for (int m = 1; m <= 3; ++m) Columns(m, 1, 2, 5);
  for (int s = 1; s <= 2; ++s) {
    Beams(s, 0, 0, 1);
    Beams(s, 1, 2);
  }
  Beam(1, 1).pan = Beam(2, 1).pan = 200;
  ProjectStateFlags.flag[FlagModel] = 0;
  ASSERT_TRUE(CheckData());
  ProjectStateFlags.flag[FlagModel] = 1;
  // The structural model's arrays are not built yet: the file takes zeroed ones.
  StoredModelArrays.columnElements = Dimensions.nct;
  StoredModelArrays.beamElements = Dimensions.nbt;
  StoredModelArrays.bytes.assign(ModelArraysSize(Dimensions.nct, Dimensions.nbt), 0);
  const std::vector<FrameGeometry> generated = FrameGeometryTable;
  const std::string path = ::testing::TempDir() + "frame_geometry_model.pel";
  ASSERT_TRUE(Building->Save(1, path));
  CreateBuilding();
  EXPECT_TRUE(FrameGeometryTable.empty());
  ASSERT_TRUE(Building->Open(1, path));
  std::remove(path.c_str());
  ASSERT_EQ(ProjectStateFlags.flag[FlagModel], 1);
  ASSERT_EQ(FrameGeometryTable.size(), generated.size());
  for (size_t f = 0; f < generated.size(); ++f) ExpectSameGeometry(generated[f], FrameGeometryTable[f]);
  StoredModelArrays = StoredModelArraysRecord{};
}

TEST_F(FrameElevation, AColumnMissingAtOneLevel) {
  StraightFrame();
  Column(1, 2).sezione = 0;  // line 2, level 1
  ASSERT_TRUE(Check()) << (Messages().empty() ? "" : Messages()[0]);
  const FrameGeometry& g = Frame(0);
  EXPECT_EQ(g.members[1 + 4].type, 0);
  EXPECT_EQ(g.members[1 + 8].type, 2);
  EXPECT_EQ(g.members[1 + 8].startNode, 5);
  EXPECT_EQ(FindColumnBelowNode(g, 5), kNoMember);
  EXPECT_EQ(FindColumnAboveNode(g, 5), 9);
  EXPECT_EQ(FindColumnAtNode(g, 5, false), 9);
  // Without a column below, the clear length of the beam ending there runs
  // to the left face of the column above.
  EXPECT_EQ(GetMemberClearLength(g, g.members[15]), 4700);
}

TEST_F(FrameElevation, AWallPanelGivesOnePanelBeamAndAWallColumn) {
  MakePlan({{0, 0}, {5000, 0}, {10000, 0}}, {{1, 2}, {2, 3}}, 2);
  for (int m = 1; m <= 3; ++m) Columns(m, 1, 2, 5);  // 40 x 40
  for (int s = 1; s <= 2; ++s) {
    Beams(s, 0, 0, 1);
    Beams(s, 1, 2);
  }
  Beam(1, 1).pan = Beam(2, 1).pan = 200;
  ASSERT_TRUE(Check()) << (Messages().empty() ? "" : Messages()[0]);
  const FrameGeometry& g = Frame(0);
  // Nodes: line 1, the generated line 4, line 2, line 3.
  ASSERT_EQ(g.columnMemberCount, 12);
  EXPECT_EQ(g.nodes[1].columnLine, 3);
  EXPECT_EQ(g.nodes[1].x, 2500);
  EXPECT_EQ(g.nodes[2].x, 5000);
  for (int l = 1; l <= 2; ++l) {
    const FrameMember& beam = g.members[12 + 3 * l];
    EXPECT_EQ(beam.kind, FrameMemberKind::PanelBeam);
    EXPECT_EQ(beam.startNode, 4 * l);
    EXPECT_EQ(beam.endNode, 2 + 4 * l);  // over both halves
    EXPECT_EQ(g.members[12 + 3 * l + 1].type, 0);
    const FrameMember& wall = g.members[1 + 4 * l];
    EXPECT_EQ(wall.kind, FrameMemberKind::WallColumn);
    EXPECT_GT(wall.type, 0);
    // The wall fills the gap between the two columns' faces.
    EXPECT_EQ(wall.corners[0].x, g.members[0 + 4 * l].corners[1].x);
    EXPECT_EQ(wall.corners[1].x, g.members[2 + 4 * l].corners[0].x);
    EXPECT_EQ(wall.corners[0].x, 200);
    EXPECT_EQ(wall.corners[1].x, 4800);
    // A node of the generated line stands for its neighbours.
    EXPECT_EQ(FindLevelBeamStartingAtNode(g, 1 + 4 * l), 12 + 3 * l);
    EXPECT_EQ(FindLevelBeamEndingAtNode(g, 1 + 4 * l), 12 + 3 * l);
  }
  // The foundation halves become one member too.
  EXPECT_EQ(g.members[12].kind, FrameMemberKind::Beam);
  EXPECT_EQ(g.members[12].endNode, 2);
  EXPECT_EQ(g.members[12].isFoundation, 1);
}

TEST_F(FrameElevation, AKinkedFrameUnrollsAlongItsSpans) {
  const double a = 15 * kPi / 180;
  const int32_t x = 5000 + static_cast<int32_t>(5000 * std::cos(a));
  const int32_t y = static_cast<int32_t>(5000 * std::sin(a));
  MakePlan({{0, 0}, {5000, 0}, {x, y}}, {{1, 2}, {2, 3}}, 1);
  for (int m = 1; m <= 3; ++m) Columns(m, 1, 1);
  for (int s = 1; s <= 2; ++s) {
    Beams(s, 0, 0, 1);
    Beams(s, 1, 1);
  }
  ASSERT_TRUE(Check());
  const FrameGeometry& g = Frame(0);
  const int32_t second = SpanDefinitionTable[1].luce * 10;
  EXPECT_EQ(g.nodes[2].x, 5000 + second);
  EXPECT_EQ(g.maxX, 5000 + second);
  EXPECT_EQ(g.members[3 + 1].corners[0].x, 5000 - 150);
  EXPECT_EQ(g.members[3 + 1].corners[1].x, 5000 + 150);
}

TEST_F(FrameElevation, AFrameLongerThanAHundredKilometresIsRefused) {
  // Eleven spans of a damaged file, each at the 10 km a span may hold: their
  // nodes' abscissae, the spans' sums, would reach 110 km.
  std::vector<std::pair<int32_t, int32_t>> points;
  std::vector<std::pair<int, int>> spans;
  for (int m = 0; m < 12; ++m) points.push_back({5000 * m, 0});
  for (int k = 1; k <= 11; ++k) spans.push_back({k, k + 1});
  MakePlan(points, spans, 1);
  for (int m = 1; m <= 12; ++m) Columns(m, 1, 1);
  for (int k = 1; k <= 11; ++k) {
    Beams(k, 0, 0, 1);
    Beams(k, 1, 1);
  }
  ASSERT_TRUE(Check()) << (Messages().empty() ? "" : Messages()[0]);
  // The model's own geometry of the frame, its arrays sized for it.
  FrameGeometry& g = FrameGeometryTable.at(0);
  ASSERT_TRUE(BuildFrameGeometry(g, 0));
  for (int k = 0; k < 11; ++k) SpanDefinitionTable[k].luce = 1000000;
  EXPECT_FALSE(BuildFrameGeometry(g, 0));
  EXPECT_EQ(Count(10206, {1}), 1);
  // At 100 km it is built.
  SpanDefinitionTable[10].luce = 0;
  EXPECT_TRUE(BuildFrameGeometry(g, 0));
  EXPECT_EQ(g.nodes[11].x, 100000000);
}

// A damaged file's frame record: a direction that is no number and a line
// far off the plan are held on opening, and said.
TEST_F(FrameElevation, AFrameRecordBeyondThePlanIsHeldOnOpening) {
  StraightFrame();
  ASSERT_TRUE(Check());
  ProjectStateFlags.flag[FlagModel] = 1;
  ASSERT_EQ(FrameTable[0].dir, 0);
  FrameTable[0].dirCos[0] = std::nan("");
  FrameTable[0].lineOffset = -1e300;
  const std::filesystem::path folder = FreshTestFolder("pelsar-frame-hold");
  const std::string path = (folder / "frame.pel").string();
  ASSERT_TRUE(SaveProject(ProjectFileBinary, path));
  CreateBuilding();
  ui.Reset();
  const bool opened = Building->Open(ProjectFileBinary, path);
  std::filesystem::remove_all(folder);
  ASSERT_TRUE(opened);
  EXPECT_EQ(ProjectStateFlags.flag[FlagModel], 1);
  const FrameRecord r = FrameTable[0];
  EXPECT_EQ(r.dirCos[0], 1.0);
  EXPECT_EQ(r.dirCos[1], 0.0);
  EXPECT_EQ(r.lineOffset, -96000.0);
  ASSERT_EQ(ui.messageBoxes.size(), 1u);
  EXPECT_NE(ui.MessageTextUtf8(0).find("Telai fuori dai limiti delle tabelle: 2 valori"), std::string::npos)
      << ui.MessageTextUtf8(0);
}

TEST_F(FrameElevation, ANodeWithTooManyMembersRefusesTheModel) {
  // Thirteen beams of one span climb from every level to the top node of
  // line 2, where the top beam and the column below meet them too.
  constexpr int kStoreys = 14;
  MakePlan({{0, 0}, {5000, 0}}, {{1, 2}}, kStoreys);
  Columns(1, 1, kStoreys);
  Columns(2, 1, kStoreys);
  Beams(1, 0, 0, 1);
  Beams(1, 1, kStoreys);
  for (int l = 1; l < kStoreys; ++l) Beam(l, 1).dp = static_cast<int16_t>(kStoreys - l);
  EXPECT_FALSE(Check());
  EXPECT_EQ(Count(10206, {1}), 1);
  EXPECT_EQ(ProjectStateFlags.flag[FlagModel], 0);
}

TEST_F(FrameElevation, AllocationNeedsEveryArgument) {
  ASSERT_TRUE(AllocateFrameGeometry(2, 3, 4));
  EXPECT_EQ(FrameGeometryTable.size(), 2u);
  EXPECT_EQ(FrameGeometryTable[0].nodes.size(), 12u);
  EXPECT_EQ(FrameGeometryTable[0].members.size(), 20u);  // 4 x (2 x 3 - 1)
  EXPECT_FALSE(AllocateFrameGeometry(0, 3, 4));
  EXPECT_FALSE(AllocateFrameGeometry(2, 0, 4));
  EXPECT_FALSE(AllocateFrameGeometry(2, 3, 0));
  EXPECT_EQ(FrameGeometryTable.size(), 2u);
  FreeFrameGeometry();
  EXPECT_TRUE(FrameGeometryTable.empty());
}

TEST_F(FrameElevation, InvalidationAndTheBuildingFreeTheGeometry) {
  StraightFrame();
  ASSERT_TRUE(Check());
  EXPECT_FALSE(FrameGeometryTable.empty());
  ProjectStateFlags.flag[FlagModel] = 1;
  Flux.Invalidate(InvalidationStructure);
  EXPECT_TRUE(FrameGeometryTable.empty());
  ASSERT_TRUE(Check());
  EXPECT_FALSE(FrameGeometryTable.empty());
  DestroyBuilding();
  EXPECT_TRUE(FrameGeometryTable.empty());
  CreateBuilding();
}

TEST_F(FrameElevation, SectionInsertionRenumbersTheMembers) {
  StraightFrame();
  ASSERT_TRUE(Check());
  ProjectStateFlags.flag[FlagModel] = 1;
  SectionTypeRecord section = ColumnSectionTable[0];
  ASSERT_TRUE(InsertColumnSectionType(1, &section));
  EXPECT_EQ(Frame(0).members[4].type, 3);   // column 2 -> 3
  EXPECT_EQ(Frame(0).members[15].type, 2);  // beams keep theirs
}

TEST_F(FrameElevation, AngularOrderAtANode) {
  FrameMember m[4];
  // A column below, a column above, a level beam leaving to the right and a
  // level beam arriving from the left, at node 5.
  m[0].kind = FrameMemberKind::Column;
  m[0].endNode = 5;
  m[1].kind = FrameMemberKind::Beam;
  m[1].endNode = 5;
  m[2].kind = FrameMemberKind::Column;
  m[2].startNode = 5;
  m[3].kind = FrameMemberKind::Beam;
  m[3].startNode = 5;
  int16_t list[4] = {0, 1, 2, 3};
  SortMembersAtNode(5, 4, list, m, 3);
  EXPECT_EQ(list[0], 3);
  EXPECT_EQ(list[1], 2);
  EXPECT_EQ(list[2], 1);
  EXPECT_EQ(list[3], 0);
}

TEST_F(FrameElevation, ParallelMembersMeetOnThePerpendicularThroughTheNode) {
  FrameNode node;
  node.index = 1;
  node.x = 1000;
  node.y = 0;
  FrameMember p, r;
  p.kind = r.kind = FrameMemberKind::Beam;
  p.dirCos = r.dirCos = 1.0;
  p.dirSin = r.dirSin = 0.0;
  p.startNode = 1;  // leaves to the right: corner 0 at the node
  p.corners[0] = {1100, 300};
  r.endNode = 1;  // arrives from the left: corner 3 at the node
  r.corners[3] = {900, 300};
  JoinMemberCorners(node, p, r);
  EXPECT_EQ(p.corners[0].x, 1000);
  EXPECT_EQ(p.corners[0].y, 300);
  EXPECT_EQ(r.corners[3].x, 1000);
  EXPECT_EQ(r.corners[3].y, 300);
}

// ---- the section a frame sees at a column line with a free angle ----

struct OrientationCase {
  const char* name;
  int16_t alfaTenths;  // the section's first axis to X
  int32_t halfWidth;   // of the column in the elevation of the frame along X
};

class FrameColumnOrientation : public CheckFixture, public ::testing::WithParamInterface<OrientationCase> {};

TEST_P(FrameColumnOrientation, DepthWhenTheAxisIsNearerTheFrame) {
  // A 30 x 60 column (type 4: width 300, depth 600) on line 2 of the
  // straight frame along X.
  StraightFrame();
  Columns(2, 1, 2, 4);
  ColumnLineTable[1].ot = 2;
  ColumnLineTable[1].alfa = GetParam().alfaTenths;
  ASSERT_TRUE(Check()) << (Messages().empty() ? "" : Messages()[0]);
  const FrameMember& column = Frame(0).members[1 + 4 * 1];
  ASSERT_EQ(column.type, 4);
  EXPECT_EQ(column.corners[0].x, 5000 - GetParam().halfWidth);
  EXPECT_EQ(column.corners[1].x, 5000 + GetParam().halfWidth);
}

// At 44.9 degrees the frame sees the depth; at exactly 45 degrees, in every
// quadrant, the width (the cosine and sine differ in their last bit only,
// one way at 45 and 225 degrees, the other at 135 and 315).
const OrientationCase kOrientations[] = {
    {"Along", 0, 300},         {"At44_9", 449, 300},      {"At45", 450, 150},
    {"At45_1", 451, 150},      {"At135", 1350, 150},      {"At134_9", 1349, 150},
    {"At135_1", 1351, 300},    {"At225", 2250, 150},      {"At315", 3150, 150},
    {"At315_1", 3151, 300},    {"Across", 900, 150},
};

INSTANTIATE_TEST_SUITE_P(FreeAngles, FrameColumnOrientation, ::testing::ValuesIn(kOrientations),
                         [](const testing::TestParamInfo<OrientationCase>& i) { return std::string(i.param.name); });

// ---- a joint outline that would need more than its 16 segments ----

TEST_F(FrameElevation, AJointOutlineBeyondSixteenSegmentsIsRefusedWithoutOverflow) {
  // A roof node (level 1, only a column below) met by eleven beams that
  // leave and arrive in turn, their tops and bottoms well off the node's top
  // and bottom: every pair of neighbouring beams needs a stub of the column
  // and its three edges, some thirty segments in all.
  FrameNode node;
  node.index = 5;
  node.level = 1;
  node.x = 5000;
  node.y = 3000;
  node.topExtent = 200;
  node.bottomExtent = -700;
  std::vector<FrameMember> m(12);
  m[0].kind = FrameMemberKind::Column;
  m[0].startNode = 1;
  m[0].endNode = 5;
  m[0].corners[0] = {4850, 0};
  m[0].corners[1] = {5150, 0};
  m[0].corners[2] = {5150, 2500};
  m[0].corners[3] = {4850, 2500};
  int16_t list[12];
  for (int k = 1; k < 12; ++k) {
    FrameMember& b = m[k];
    b.kind = FrameMemberKind::Beam;
    const double angle = 0.05 * k;
    b.dirCos = std::cos(angle);
    b.dirSin = std::sin(angle);
    if (k % 2) {
      b.startNode = 5;
      b.endNode = static_cast<int16_t>(100 + k);
    } else {
      b.startNode = static_cast<int16_t>(100 + k);
      b.endNode = 5;
    }
    for (TPoint& c : b.corners) c = {5000 + 10 * k, 3000 - 50 * k};
    list[k - 1] = static_cast<int16_t>(k);
  }
  list[11] = 0;
  EXPECT_FALSE(BuildNodeOutline(node, m.data(), 12, true, list));
  EXPECT_EQ(node.outlineCount, kFrameNodeOutline);
  // Without collecting nothing is written and nothing refused.
  node.outlineCount = 0;
  EXPECT_TRUE(BuildNodeOutline(node, m.data(), 12, false, list));
  EXPECT_EQ(node.outlineCount, 0);
}

}  // namespace
