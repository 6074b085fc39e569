// The beam line on small frames made in code: spans, nodes, zones and
// supports against hand calculation, the reuse rule while beams are designed,
// and the bar layout of runs filled in code.
//
// The frame: column lines 1..4 along X at 5 m, two storeys, 30 x 30 columns
// (type 2) at levels 1 and 2, 30 x 30 foundation beams (type 1) and 30 x 50
// beams (type 2) above. At level 1 every beam runs from face to face of the
// columns: 5000 - 150 - 150 = 4700 mm clear.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "analysis/frame/frame_geometry.h"
#include "design/base/bar_functions.h"
#include "design/beams/beam_line.h"
#include "model/building.h"
#include "model/files/project_file.h"
#include "model/hub/flux.h"
#include "model/records/dimensions.h"
#include "model/layers.h"
#include "model/records/project.h"
#include "model/records/section_type.h"
#include "model/reinforcement/beam_bar_faces.h"
#include "model/reinforcement/reinf_rules.h"
#include "model/reinforcement/reinf_tables.h"
#include "tests/analysis/check/check_fixture.h"
#include "tests/design/beams/bar_runs.h"

namespace {

class BeamLine : public CheckFixture {
 protected:
  void TearDown() override {
    ProjectStateFlags.flag[FlagBeamsDesigned] = 0;
    CheckFixture::TearDown();
  }
  void StraightFrame() {
    MakePlan({{0, 0}, {5000, 0}, {10000, 0}, {15000, 0}}, {{1, 2}, {2, 3}, {3, 4}}, 2);
    for (int m = 1; m <= 4; ++m) Columns(m, 1, 2);
    for (int s = 1; s <= 3; ++s) {
      Beams(s, 0, 0, 1);
      Beams(s, 1, 2);
    }
  }
  cGeoTrv& Line() { return *BeamLineGeometry; }
  // Level 1 of frame 0 with its runs; the layout reads them from here.
  BeamReinfRecord& Record(const std::vector<BeamBarRun>& runs) {
    EXPECT_TRUE(AllocBeamReinf());
    BeamReinfRecord& r = BeamReinfTable.At(1, 0);
    EXPECT_TRUE(ReserveBeamStirrupZones(r, 9));
    EXPECT_TRUE(GrowBeamRuns(r, static_cast<int>(runs.size())));
    for (size_t i = 0; i < runs.size(); ++i) BeamRuns(r)[i] = runs[i];
    return r;
  }
};


TEST_F(BeamLine, ExistsWithTheFrameGeometry) {
  EXPECT_EQ(BeamLineGeometry, nullptr);
  StraightFrame();
  ASSERT_TRUE(Check());
  ASSERT_NE(BeamLineGeometry, nullptr);
  // Sized for the largest frame: 4 supports.
  EXPECT_EQ(Line().spanCapacity, 3);
  EXPECT_EQ(Line().nodeCapacity, 8);
  EXPECT_EQ(Line().zoneCapacity, 9);
  EXPECT_EQ(Line().frame, -1);
  FreeFrameGeometry();
  EXPECT_EQ(BeamLineGeometry, nullptr);
}

TEST_F(BeamLine, ThreeSpansBetweenColumnsAgainstHandCalculation) {
  StraightFrame();
  ASSERT_TRUE(Check());
  Flux.beamBar = 5;
  ASSERT_TRUE(Line().BuildBeamLine(0, 1));
  const cGeoTrv& g = Line();
  EXPECT_EQ(g.built, 1);
  EXPECT_EQ(g.barsPending, 1);
  EXPECT_EQ(g.checked, 0);
  EXPECT_EQ(Flux.beamBar, 1);
  EXPECT_EQ(g.spanCount, 3);
  EXPECT_EQ(g.nodeCount, 4);
  EXPECT_EQ(g.zoneCount, 9);
  EXPECT_EQ(g.barCover, BeamSpecTable.bars[1].cf);
  EXPECT_EQ(g.elevationShift, -3000);
  for (int s = 0; s < 3; ++s) {
    const BeamSpanRecord& span = g.spans[s];
    SCOPED_TRACE(s);
    EXPECT_EQ(span.startNode, s);
    EXPECT_EQ(span.endNode, s + 1);
    EXPECT_EQ(span.startColumnLine, s);
    EXPECT_EQ(span.endColumnLine, s + 1);
    EXPECT_EQ(span.clearLength, 4700);
    EXPECT_EQ(span.depth, 500);
    EXPECT_EQ(span.topWidth, 300);
    EXPECT_EQ(span.bottomWidth, 300);
    EXPECT_EQ(span.startOffset, 150);  // half the 30 cm column along the span
    EXPECT_EQ(span.endOffset, 150);
    EXPECT_EQ(span.excluded, 0);
    EXPECT_EQ(span.shortSpan, 0);  // 4700 >= 2.7 x 500
    // Top face at the level, bottom face 500 below, face to face.
    EXPECT_EQ(span.topLine.start.y, 0);
    EXPECT_EQ(span.bottomLine.start.y, -500);
    EXPECT_EQ(span.topLine.start.x, 5000 * s + 150);
    EXPECT_EQ(span.topLine.end.x, 5000 * s + 4850);
    // Zones: 0.225 L, 0.55 L, 0.225 L truncated; spans numbered in the plan.
    EXPECT_EQ(g.zones[3 * s].length, 1057);
    EXPECT_EQ(g.zones[3 * s + 1].length, 2585);
    EXPECT_EQ(g.zones[3 * s + 2].length, 1057);
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(g.zones[3 * s + k].span, s);
      EXPECT_EQ(g.zones[3 * s + k].spanNumber, s);
      EXPECT_EQ(g.zones[3 * s + k].sectionType, 1);
    }
    // The aligned beams continue through the inner nodes; the line's ends
    // meet no beam of another level.
    EXPECT_EQ(span.startContinuity[0], s == 0 ? 0 : 2);
    EXPECT_EQ(span.startContinuity[2], s == 0 ? 0 : 2);
    EXPECT_EQ(span.endContinuity[0], s == 2 ? 0 : 2);
    EXPECT_EQ(span.endContinuity[1], s == 2 ? 0 : 2);
    EXPECT_EQ(g.zones[3 * s].faces[0].continuousAtStart, s == 0 ? 0 : 1);
    EXPECT_EQ(g.zones[3 * s + 1].faces[0].continuousAtStart, 1);
    EXPECT_EQ(g.zones[3 * s + 2].faces[2].continuousAtEnd, s == 2 ? 0 : 1);
  }
  EXPECT_EQ(g.spans[0].previous, nullptr);
  EXPECT_EQ(g.spans[0].next, &g.spans[1]);
  EXPECT_EQ(g.spans[2].previous, &g.spans[1]);
  // Supports at face distance: no correction against the members' clear length.
  EXPECT_EQ(g.nodes[3].cumulativeCorrection, 0);
  // Every node has its column above and below; the inner nodes' faces meet.
  for (int n = 0; n < 4; ++n) {
    EXPECT_TRUE(g.NodeHasColumn(n));
    EXPECT_NE(g.FindColumnBelowLineNode(g.nodes[n]), nullptr);
    EXPECT_NE(g.FindColumnAboveLineNode(g.nodes[n]), nullptr);
    EXPECT_EQ(g.nodes[n].columnLine, n);
  }
  // Inner nodes: the collinear faces meet in the middle of the joint. At the
  // line's ends the face lines lie on the columns' far faces.
  for (int n = 1; n <= 2; ++n) {
    EXPECT_EQ(g.nodes[n].topMeets, 1);
    EXPECT_EQ(g.nodes[n].bottomMeets, 1);
    EXPECT_EQ(g.nodes[n].topFaceLine.start.x, 5000 * n);
    EXPECT_EQ(g.nodes[n].bottomFaceLine.end.x, 5000 * n);
  }
  EXPECT_EQ(g.nodes[0].topFaceLine.start.x, -150);
  EXPECT_EQ(g.nodes[0].bottomFaceLine.start.x, -150);
  EXPECT_EQ(g.nodes[0].bottomFaceLine.start.y, -500);
  EXPECT_EQ(g.nodes[3].topFaceLine.end.x, 15150);
  EXPECT_EQ(g.nodes[3].bottomFaceLine.end.x, 15150);
  EXPECT_EQ(g.ZonesLength(0, 2), 1057 + 2585 + 1057);
  EXPECT_EQ(g.ZonesLength(0, 8), 3 * 4699);
}

TEST_F(BeamLine, AGapInTheLineStartsOnAFreshNode) {
  StraightFrame();
  Beam(1, 2).sezione = 0;
  ASSERT_TRUE(Check());
  ASSERT_TRUE(Line().BuildBeamLine(0, 1));
  const cGeoTrv& g = Line();
  ASSERT_EQ(g.spanCount, 2);
  EXPECT_EQ(g.nodeCount, 4);
  EXPECT_EQ(g.zoneCount, 6);
  EXPECT_EQ(g.spans[0].startNode, 0);
  EXPECT_EQ(g.spans[0].endNode, 1);
  EXPECT_EQ(g.spans[1].startNode, 2);
  EXPECT_EQ(g.spans[1].endNode, 3);
  EXPECT_EQ(g.spans[1].startColumnLine, 2);
  EXPECT_EQ(g.zones[3].spanNumber, 2);
  // The two nodes at the gap have one span each.
  EXPECT_NE(g.nodes[1].spanEnding, nullptr);
  EXPECT_EQ(g.nodes[1].spanStarting, nullptr);
  EXPECT_EQ(g.nodes[2].spanEnding, nullptr);
  EXPECT_NE(g.nodes[2].spanStarting, nullptr);
  EXPECT_EQ(g.spans[0].next, nullptr);
  EXPECT_EQ(g.spans[1].previous, nullptr);
}

TEST_F(BeamLine, AtTheTopTheJointIsJoinedOnCopiesWithTheColumnBelowStandingAbove) {
  // Level 2 is the top: at the inner nodes a column below only, beams on
  // both sides. The frame joins the two beams' top corners in the middle of
  // the joint (x 5000); the line joins its own copies with the column below
  // standing in above, so its beams' tops stop at the column's faces (4850
  // and 5150) and the node's top face line runs across the column.
  StraightFrame();
  ASSERT_TRUE(Check());
  const FrameGeometry& frame = FrameGeometryTable[0];
  ASSERT_TRUE(Line().BuildBeamLine(0, 2));
  const cGeoTrv& g = Line();
  ASSERT_EQ(g.spanCount, 3);
  for (int n = 1; n <= 2; ++n) {
    SCOPED_TRACE(n);
    const BeamNodeRecord& node = g.nodes[n];
    const BeamSpanRecord& before = g.spans[n - 1];
    const BeamSpanRecord& after = g.spans[n];
    ASSERT_EQ(g.FindColumnAboveLineNode(node), nullptr);
    ASSERT_NE(g.FindColumnBelowLineNode(node), nullptr);
    // The frame's own corners, untouched by the line.
    EXPECT_EQ(before.member->corners[3].x, 5000 * n);
    EXPECT_EQ(after.member->corners[0].x, 5000 * n);
    EXPECT_EQ(before.memberCorners[3].x, 5000 * n);
    // The line's: trimmed at the faces of the 30 cm column.
    EXPECT_EQ(before.topLine.end.x, 5000 * n - 150);
    EXPECT_EQ(after.topLine.start.x, 5000 * n + 150);
    EXPECT_EQ(node.topFaceLine.start.x, 5000 * n - 150);
    EXPECT_EQ(node.topFaceLine.end.x, 5000 * n + 150);
    EXPECT_EQ(node.topFaceLine.start.y, 0);
    // The bottom still ends on the column's faces, as in the frame.
    EXPECT_EQ(before.bottomLine.end.x, 5000 * n - 150);
    EXPECT_EQ(after.bottomLine.start.x, 5000 * n + 150);
    // The joint's outline is the copies': closed on all four sides it has
    // no free edge, where the frame's keeps the beams' meeting point.
    const FrameNode* fn = frame.Node(node.frameNode);
    ASSERT_NE(fn, nullptr);
    EXPECT_EQ(fn->outlineCount, 1);
    EXPECT_EQ(node.outlineCount, 0);
  }
  // Level 1 has columns above and below: copies and frame agree.
  ASSERT_TRUE(Line().BuildBeamLine(0, 1));
  EXPECT_EQ(g.spans[0].topLine.end.x, 4850);
  EXPECT_EQ(g.spans[0].member->corners[3].x, 4850);
  EXPECT_EQ(g.nodes[1].outlineCount, frame.Node(g.nodes[1].frameNode)->outlineCount);
}

TEST_F(BeamLine, ATBeamTakesItsEffectiveFlanges) {
  // Flanges of 800 x 100 on both sides of the 300 x 500 web over 4700 mm:
  // min(800, max(5 x 100, 4700 / 10)) x min(40 x 100 / 500, 10) x 0.1 =
  // 500 x 8 x 0.1 = 400 each side, so the top face is 400 + 300 + 400.
  StraightFrame();
  SectionTypeRecord& t = BeamSectionTable[1];
  t.forma = 1;
  t.b1 = t.b2 = 800;
  t.h1 = t.h2 = 100;
  ASSERT_TRUE(Check());
  ASSERT_TRUE(Line().BuildBeamLine(0, 1));
  for (int s = 0; s < 3; ++s) {
    EXPECT_EQ(Line().spans[s].clearLength, 4700);
    EXPECT_EQ(Line().spans[s].topWidth, 1100);
    EXPECT_EQ(Line().spans[s].bottomWidth, 300);
    EXPECT_EQ(Line().spans[s].sectionTooSmall, 0);
  }
}

TEST_F(BeamLine, ACantileverRunsFromTheColumnFaceToItsFreeEnd) {
  // Columns on lines 1 and 2 only; span 2 reaches line 3 at level 1 with
  // nothing under its end.
  MakePlan({{0, 0}, {5000, 0}, {7000, 0}}, {{1, 2}, {2, 3}}, 1);
  for (int m = 1; m <= 2; ++m) Columns(m, 1, 1);
  Beams(1, 0, 0, 1);
  Beams(1, 1, 1);
  Beams(2, 1, 1);
  ASSERT_TRUE(Check());
  ASSERT_TRUE(Line().BuildBeamLine(0, 1));
  const cGeoTrv& g = Line();
  ASSERT_EQ(g.spanCount, 2);
  ASSERT_EQ(g.nodeCount, 3);
  EXPECT_TRUE(g.NodeHasColumn(1));
  EXPECT_FALSE(g.NodeHasColumn(2));
  // From the face of the column on line 2 (5150) to the end of the beam.
  const BeamSpanRecord& c = g.spans[1];
  EXPECT_EQ(c.topLine.start.x, 5150);
  EXPECT_EQ(c.clearLength, std::max(c.topLine.end.x, c.bottomLine.end.x) - 5150);
  EXPECT_EQ(c.topLine.end.x, 7000);
  EXPECT_EQ(c.endOffset, 0);  // no column to stand on
  // The free end: the face lines are the beam's own end corners; nothing
  // continues beyond it.
  const BeamNodeRecord& end = g.nodes[2];
  EXPECT_EQ(end.topFaceLine.start.x, c.topLine.end.x);
  EXPECT_EQ(end.topFaceLine.end.x, c.topLine.end.x);
  EXPECT_EQ(end.topMeets, 1);
  EXPECT_EQ(c.next, nullptr);
  EXPECT_EQ(c.endContinuity[0], 0);
  EXPECT_EQ(g.zones[5].faces[0].continuousAtEnd, 0);
  EXPECT_EQ(g.zones[3].faces[0].continuousAtStart, 1);  // over the column from span 1
}

TEST_F(BeamLine, ALevelWithoutBeamsGivesAnEmptyCheckedLine) {
  StraightFrame();
  for (int s = 1; s <= 3; ++s) Beam(2, s).sezione = 0;
  ASSERT_TRUE(Check());
  EXPECT_FALSE(Line().BuildBeamLine(0, 2));
  EXPECT_EQ(Line().built, 0);
  EXPECT_EQ(Line().barsPending, 0);
  EXPECT_EQ(Line().checked, 1);
  EXPECT_EQ(Line().zoneCount, 0);
  EXPECT_FALSE(Line().BuildBeamLine(5, 1));  // no such frame
  EXPECT_FALSE(Line().BuildBeamLine(0, 9));  // no such level
  EXPECT_FALSE(Line().LayoutBars());
}

TEST_F(BeamLine, TheFoundationLineLiesBelowItsDeepestBeam) {
  StraightFrame();
  ASSERT_TRUE(Check());
  ASSERT_TRUE(Line().BuildBeamLine(0, 0));
  EXPECT_EQ(Line().elevationShift, -300);
  EXPECT_EQ(Line().spans[0].topLine.start.y, 0);
  EXPECT_EQ(Line().spans[0].bottomLine.start.y, -300);
}

TEST_F(BeamLine, WhileBeamsAreDesignedTheSameLineIsNotRebuilt) {
  StraightFrame();
  ASSERT_TRUE(Check());
  ASSERT_TRUE(Line().BuildBeamLine(0, 1));
  Line().zones[4].faces[0].barArea = 1234;  // a result of the design
  ProjectStateFlags.flag[FlagBeamsDesigned] = 1;
  EXPECT_TRUE(Line().BuildBeamLine(0, 1));
  EXPECT_EQ(Line().zones[4].faces[0].barArea, 1234);
  // Another line, then back: built again from the frame geometry.
  EXPECT_TRUE(Line().BuildBeamLine(0, 2));
  EXPECT_TRUE(Line().BuildBeamLine(0, 1));
  EXPECT_EQ(Line().zones[4].faces[0].barArea, 0);
  // Without the flag the same line is rebuilt too.
  Line().zones[4].faces[0].barArea = 1234;
  ProjectStateFlags.flag[FlagBeamsDesigned] = 0;
  EXPECT_TRUE(Line().BuildBeamLine(0, 1));
  EXPECT_EQ(Line().zones[4].faces[0].barArea, 0);
}

TEST_F(BeamLine, TheDesignLayerBuildsAndRelaysTheLine) {
  StraightFrame();
  ASSERT_TRUE(Check());
  Record({BarRun(2, 16, 0, 1, 9)});
  EXPECT_TRUE(Design().BuildBeamLine(1, 1, true));  // frame 1-based
  EXPECT_EQ(Design().BeamLineZoneCount(), 9);
  EXPECT_EQ(Line().barsPending, 0);
  EXPECT_EQ(Line().barGroupCount, 1);
  Design().RelayoutBeamLine();
  EXPECT_EQ(Line().barsPending, 1);
  EXPECT_FALSE(Design().BuildBeamLine(1, 3, true));  // one frame only
  // After a project file: the zone areas of every line reach the members.
  Design().BuildBeamLines();
  ASSERT_TRUE(Line().BuildBeamLine(0, 1));
  EXPECT_EQ(Line().spans[0].member->zoneBarAreas[0], 402);  // 2 x 201: top, left zone
  EXPECT_EQ(Line().spans[2].member->zoneBarAreas[2], 402);  // top, right zone
  EXPECT_EQ(Line().spans[0].member->zoneBarAreas[6], 0);    // bottom, left zone
}

TEST(EffectiveFlangeWidth, AsTheRuleGives) {
  // trunc(min(800, max(500, 500)) x min(8, 10) x 0.1)
  EXPECT_EQ(EffectiveFlangeWidth(800, 100, 5000, 500), 400);
  // A short span: L / 10 = 300 < 5 t = 500 -> 500; 40 t / h = 20 -> 10.
  EXPECT_EQ(EffectiveFlangeWidth(600, 100, 3000, 200), 500);
  EXPECT_EQ(EffectiveFlangeWidth(600, 100, 3000, 0), 0);
}

TEST(BeamBarFaceAtZone, BendsMoveTheBarsToTheOtherFace) {
  // A bottom run with bends 2 and 5: bottom in zones 1-2 and 5-6 (1-based),
  // top in zones 3-4.
  const BeamBarRun bottom = BarRun(2, 16, 2, 1, 6, 2, 5);
  const int expected[6] = {2, 2, 0, 0, 2, 2};
  for (int z = 0; z < 6; ++z) EXPECT_EQ(BeamBarFaceAtZone(bottom, z), expected[z]) << z;
  EXPECT_EQ(BeamBarFaceAtZone(BarRun(2, 16, 0, 1, 6, 2), 2), 2);
  EXPECT_EQ(BeamBarFaceAtZone(BarRun(2, 16, 0, 1, 6, 0, 4), 2), 0);
  EXPECT_EQ(BeamBarFaceAtZone(BarRun(2, 16, 0, 1, 6, 0, 4), 3), 2);
  EXPECT_EQ(BeamBarFaceAtZone(BarRun(2, 16, 1, 1, 6, 2, 5), 3), 1);
}

// The layout of straight runs against hand calculation (FeB44K of the
// default rules: minimum anchorage 40 diameters, design anchorage 39 from the
// level's design strengths, no hook; cover 28; cutting step 10 cm; 2008
// code, so 1.25 x 39 diameters over a column).
TEST_F(BeamLine, StraightRunsLaidOutAndRoundedToTheCuttingStep) {
  StraightFrame();
  ASSERT_TRUE(Check());
  ASSERT_EQ(BeamSpecTable.bars[1].cf, 28);
  ASSERT_EQ(ProjectParameters.shearResolution, 10);
  Record({BarRun(2, 16, 0, 1, 9), BarRun(3, 14, 2, 1, 3)});
  ASSERT_TRUE(Line().BuildBeamLine(0, 1));
  ASSERT_TRUE(Line().LayoutBars());
  const cGeoTrv& g = Line();
  EXPECT_EQ(g.barsPending, 0);
  EXPECT_EQ(g.anchorageDiameters, 39);
  EXPECT_EQ(g.minAnchorageDiameters, 40);
  EXPECT_EQ(g.hookDiameters, 0);
  ASSERT_EQ(g.barGroupCount, 2);

  // Top, over the whole line: straight from 188 to 14812 at y -28 (14624);
  // both ends max(640, min(278, 900)) raised to 1.25 x 39 x 16 = 780; total
  // 16184 rounds up to 16200, 8 more at each end.
  const BeamBarGroup& top = g.barGroups[0];
  EXPECT_EQ(top.run, &BeamRuns(BeamReinfTable.At(1, 0))[0]);
  EXPECT_EQ(top.barCount, 2);
  EXPECT_EQ(top.multiplicity, 1);
  EXPECT_EQ(top.length, 16200);
  // The ends follow the concrete round the end joints: back from 14812 for
  // 788 + 14624 = 15412, the bar meets the column's far face (-150) at the
  // cover, x -122, after 14934; the 478 left turn down to the bottom layer
  // (y -472, 444 more) and the last 34 run along it to x -88. The end is the
  // mirror at x 15122 and 15088.
  EXPECT_EQ(top.firstPoint, 1);
  EXPECT_EQ(top.pointCount, 6);
  const TPoint topPoints[6] = {{-88, -472}, {-122, -472}, {-122, -28}, {15122, -28}, {15122, -472}, {15088, -472}};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(top.points[1 + i].x, topPoints[i].x) << i;
    EXPECT_EQ(top.points[1 + i].y, topPoints[i].y) << i;
  }
  EXPECT_EQ(top.segments[0].length, 34);
  EXPECT_EQ(g.BarPointCount(top), 4);
  EXPECT_TRUE(g.BarFaceIsNot2(top));

  // Bottom, first span: from 188 to the end station 4850 (continuous at the
  // node, no setback) at y -472: 4662; start max(560, 248) -> 682 over the
  // column, end max(560, min(5000 + 210 - 4850, 900)) -> 1.25 x 39 x 14 =
  // 682 both; total 6026 -> 6100, 37 more at each end.
  const BeamBarGroup& bottom = g.barGroups[1];
  EXPECT_EQ(bottom.barCount, 3);
  EXPECT_EQ(bottom.length, 6100);
  // Start: back from 4850 for 719 + 4662 = 5381, the far face at x -122
  // after 4972, then 409 up to y -63. End: forward from 188, the next span's
  // start section (5150) at x 5122 after 4934, then 447 up to y -25, 3 mm
  // past the top layer's line, too little to turn along it.
  EXPECT_EQ(bottom.firstPoint, 2);
  EXPECT_EQ(bottom.pointCount, 4);
  const TPoint bottomPoints[4] = {{-122, -63}, {-122, -472}, {5122, -472}, {5122, -25}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(bottom.points[2 + i].x, bottomPoints[i].x) << i;
    EXPECT_EQ(bottom.points[2 + i].y, bottomPoints[i].y) << i;
  }
  EXPECT_FALSE(g.BarFaceIsNot2(bottom));

  // The tidy pass before the layout gave the runs their height and length:
  // (2 x 40 x 16 + 3 x 4699 + 2 x 2 x 150) / 10.
  const BeamBarRun* runs = BeamRuns(BeamReinfTable.At(1, 0));
  EXPECT_EQ(runs[0].heightPosition, 28 + 8);
  EXPECT_EQ(runs[0].length, 1597);
  EXPECT_EQ(runs[1].heightPosition, 500 - 28 - 7);
  EXPECT_EQ(g.BarGroupLength(runs[1]), (2 * 40 * 14 + 4699) / 10);

  // A second layout without a rebuild keeps the groups.
  EXPECT_TRUE(Line().LayoutBars());
  EXPECT_EQ(Line().barGroupCount, 2);
}

TEST_F(BeamLine, ThreeGroupsEndingInOneZoneAreStaggered) {
  StraightFrame();
  ASSERT_TRUE(Check());
  // Three one-bar top runs ending in the left zone of span 2 (zone 4).
  Record({BarRun(1, 16, 0, 1, 4), BarRun(1, 16, 0, 1, 4), BarRun(1, 16, 0, 1, 4)});
  ASSERT_TRUE(Line().BuildBeamLine(0, 1));
  ASSERT_TRUE(Line().LayoutBars());
  const BeamZoneRecord& z = Line().zones[3];
  const int d = 4700 / 4;
  EXPECT_EQ(z.endStagger[0], -(d / 3));
  // Each group takes the zone's station and moves it on by the stagger: the
  // first ends at 0.35 c - d/6 from the span's origin, the next ones d/3
  // apart, and the station is left three steps on.
  ASSERT_EQ(Line().barGroupCount, 3);
  for (int i = 0; i < 3; ++i) {
    const BeamBarGroup& group = Line().barGroups[i];
    EXPECT_EQ(group.barCount, 1);
    EXPECT_EQ(group.length % 100, 0);
  }
  EXPECT_EQ(Line().zones[3].endStation[0], static_cast<int>(0.35 * 4700 - (d / 3) / 2) - 3 * (d / 3));
}

TEST_F(BeamLine, SidePairsOfOneShapeMergeIntoTheFirstGroup) {
  StraightFrame();
  ASSERT_TRUE(Check());
  // In the centre zone the two pairs of a 4-bar side run are straight and of
  // one shape.
  Record({BarRun(4, 12, 1, 2, 2)});
  ASSERT_TRUE(Line().BuildBeamLine(0, 1));
  ASSERT_TRUE(Line().LayoutBars());
  ASSERT_EQ(Line().barGroupCount, 2);
  EXPECT_EQ(Line().barGroups[0].multiplicity, 2);
  EXPECT_EQ(Line().barGroups[1].multiplicity, 0);
  EXPECT_EQ(Line().barGroups[0].barCount, 2);
  // Over a whole span the ends turn round the end column at their own
  // heights: the two pairs differ in shape and stay apart.
  Record({BarRun(4, 12, 1, 1, 3)});
  Line().barsPending = 1;
  ASSERT_TRUE(Line().LayoutBars());
  ASSERT_EQ(Line().barGroupCount, 2);
  EXPECT_EQ(Line().barGroups[0].multiplicity, 1);
  EXPECT_EQ(Line().barGroups[1].multiplicity, 1);
}

TEST_F(BeamLine, ABentRunHasSixPointsAndEndsOnTheOtherFace) {
  StraightFrame();
  ASSERT_TRUE(Check());
  ProjectParameters.taperGroups = 1;
  Record({BarRun(2, 16, 2, 1, 6, 3)});
  ASSERT_TRUE(Line().BuildBeamLine(0, 1));
  ASSERT_TRUE(Line().LayoutBars());
  ASSERT_EQ(Line().barGroupCount, 1);
  const BeamBarGroup& group = Line().barGroups[0];
  EXPECT_EQ(Line().BarPointCount(group), 6);
  // The start turns up the end column's far face (x -122, to y -28 and 73
  // along the top layer); the bend runs from (4850, -472) to (5294, -28);
  // forward at the top, the end meets the next span's start section at the
  // inner column (10150, at the cover 10122) and turns down to the bottom
  // layer and back along it.
  EXPECT_EQ(group.firstPoint, 1);
  EXPECT_EQ(group.pointCount, 8);
  const TPoint points[8] = {{-49, -28}, {-122, -28}, {-122, -472}, {4850, -472},
                            {5294, -28}, {10122, -28}, {10122, -472}, {10010, -472}};
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(group.points[1 + i].x, points[i].x) << i;
    EXPECT_EQ(group.points[1 + i].y, points[i].y) << i;
  }
  // Starts on the bottom face, its straight part ends on the top one.
  EXPECT_EQ(group.points[3].y, -472);
  EXPECT_EQ(group.points[6].y, -28);
  EXPECT_EQ(group.length % 100, 0);
}

TEST_F(BeamLine, MaxTaperGroupsSplitABentRun) {
  StraightFrame();
  ASSERT_TRUE(Check());
  ProjectParameters.taperGroups = 2;
  Record({BarRun(7, 16, 2, 1, 6, 3)});
  ASSERT_TRUE(Line().BuildBeamLine(0, 1));
  ASSERT_TRUE(Line().LayoutBars());
  ASSERT_EQ(Line().barGroupCount, 2);
  EXPECT_EQ(Line().barGroups[0].barCount, 4);
  EXPECT_EQ(Line().barGroups[1].barCount, 3);
}

TEST_F(BeamLine, ZoneReinforcementFromTheRuns) {
  StraightFrame();
  ASSERT_TRUE(Check());
  // 2 top bars of 16 over the whole line, 3 bottom bars of 14 in span 1 and
  // a bottom run of 2 x 20 bent up in zone 2 and back down in zone 5.
  Record({BarRun(2, 16, 0, 1, 9), BarRun(3, 14, 2, 1, 3), BarRun(2, 20, 2, 1, 6, 2, 5)});
  ASSERT_TRUE(Line().BuildBeamLine(0, 1));
  Line().LoadZoneReinforcement();
  const cGeoTrv& g = Line();
  EXPECT_EQ(g.zones[0].faces[0].barArea, 402);
  EXPECT_EQ(g.zones[0].faces[2].barArea, 462 + 628);
  EXPECT_EQ(g.zones[0].faces[2].barCount, 5);
  EXPECT_EQ(g.zones[0].faces[2].maxDiameter, 20);
  EXPECT_EQ(g.zones[0].minBarDiameter, 14);
  EXPECT_EQ(g.zones[0].maxBarDiameter, 20);
  EXPECT_EQ(g.zones[0].topBarDepth, 28 + 8);
  EXPECT_EQ(g.zones[0].bottomBarDepth, 28 + 10);
  // Zones 3 and 4 (1-based) hold the bent bars on top.
  EXPECT_EQ(g.zones[2].faces[0].barArea, 402 + 628);
  EXPECT_EQ(g.zones[3].faces[0].barArea, 402 + 628);
  EXPECT_EQ(g.zones[3].faces[2].barArea, 0);
  EXPECT_EQ(g.zones[4].faces[2].barArea, 628);
  EXPECT_EQ(g.zones[6].faces[2].barArea, 0);
  EXPECT_EQ(g.zones[6].minBarDiameter, 16);
  // Homogenised area and first moment of zone 7 (top bars only, n = 15).
  EXPECT_EQ(g.zones[6].homogenisedSteelArea, 15 * 402);
  EXPECT_DOUBLE_EQ(g.zones[6].steelFirstMoment, 15.0 * 402 * 36);
  EXPECT_EQ(g.zones[6].barPerimeter, static_cast<int>(2 * 16 * 3.14159265358979323846));
  // Nothing is left of a previous load.
  Line().LoadZoneReinforcement();
  EXPECT_EQ(g.zones[0].faces[0].barArea, 402);
}


// The stirrup zones of span 1 from its clear length L and depth 500 with the
// rules' 100 % of the depth, against the cases worked by hand.
struct StirrupCase {
  const char* name;
  int L, pitchLeft, pitchRight;
  int left, centre, right;
};

class StirrupZones : public BeamLine, public ::testing::WithParamInterface<StirrupCase> {};

TEST_P(StirrupZones, FromTheClearLengthAndThePitches) {
  const StirrupCase& c = GetParam();
  StraightFrame();
  ASSERT_TRUE(Check());
  ProjectParameters.beamSupportZone = 100;
  BeamReinfRecord& r = Record({});
  ASSERT_TRUE(Line().BuildBeamLine(0, 1));
  Line().spans[0].clearLength = c.L;
  BeamStirrups(r)[0].spacing = static_cast<int16_t>(c.pitchLeft);
  BeamStirrups(r)[2].spacing = static_cast<int16_t>(c.pitchRight);
  SetSpanStirrupZones(0);
  EXPECT_EQ(BeamStirrups(r)[0].length, c.left);
  EXPECT_EQ(BeamStirrups(r)[1].length, c.centre);
  EXPECT_EQ(BeamStirrups(r)[2].length, c.right);
}

INSTANTIATE_TEST_SUITE_P(
    BeamLine, StirrupZones,
    ::testing::Values(
        // e = max(500, 675) = 675, centre 1650.
        StirrupCase{"NoPitches", 3000, 0, 0, 675, 1650, 675},
        // 600 < 675 - 33: the ends round up to 700, the centre takes 1600.
        StirrupCase{"Pitch100", 3000, 100, 100, 700, 1600, 700},
        // 4 x 150 = 600 < 675 - 50: up to 750, centre 1500.
        StirrupCase{"Pitch150", 3000, 150, 150, 750, 1500, 750},
        // One pitch only: no rounding.
        StirrupCase{"OnePitch", 3000, 100, 0, 675, 1650, 675},
        // e = min(500, 400) = 400, nothing in the middle.
        StirrupCase{"VeryShort", 800, 0, 0, 400, 0, 400}),
    [](const ::testing::TestParamInfo<StirrupCase>& i) { return std::string(i.param.name); });

TEST_F(BeamLine, AColumnStandingOnTheBeamDoublesTheEndZoneUnderThe2008Code) {
  StraightFrame();
  Column(1, 2).sezione = 0;  // line 2 has a column above level 1 only
  ASSERT_TRUE(Check());
  ProjectParameters.beamSupportZone = 100;
  BeamReinfRecord& r = Record({});
  ASSERT_TRUE(Line().BuildBeamLine(0, 1));
  Line().spans[0].clearLength = 3000;
  SetSpanStirrupZones(0);
  EXPECT_EQ(BeamStirrups(r)[0].length, 1000);  // 2 h
  EXPECT_EQ(BeamStirrups(r)[1].length, 1000);
  // A foundation beam keeps the plain rule, and so does the 1996 code.
  Line().spans[0].member->isFoundation = 1;
  SetSpanStirrupZones(0);
  EXPECT_EQ(BeamStirrups(r)[0].length, 675);
  Line().spans[0].member->isFoundation = 0;
  ProjectParameters.designCode = 1;
  SetSpanStirrupZones(0);
  EXPECT_EQ(BeamStirrups(r)[0].length, 675);
  // A span too small to design keeps its lengths.
  Line().spans[0].sectionTooSmall = 1;
  BeamStirrups(r)[0].length = 1;
  SetSpanStirrupZones(0);
  EXPECT_EQ(BeamStirrups(r)[0].length, 1);
}

TEST_F(BeamLine, NavigationWrapsOverLevelsAndFrames) {
  StraightFrame();
  for (int s = 1; s <= 3; ++s) Beam(2, s).sezione = 0;  // no beams at level 2
  ASSERT_TRUE(Check());
  ASSERT_TRUE(Line().BuildBeamLine(0, 1));
  // One frame: the next frame is the same one at the same level.
  EXPECT_TRUE(Line().SelectNextFrame());
  EXPECT_EQ(Line().level, 1);
  EXPECT_EQ(Line().frame, 0);
  EXPECT_EQ(Flux.beamLineZone, 1);
  // Level 2 has no beams: the next level wraps to the foundation.
  EXPECT_TRUE(Line().SelectNextLevel());
  EXPECT_EQ(Line().level, 0);
  EXPECT_TRUE(Line().SelectPreviousLevel());
  EXPECT_EQ(Line().level, 1);
  EXPECT_TRUE(Line().SelectPreviousFrame());
  EXPECT_EQ(Line().level, 1);
  // No beams anywhere (their members emptied): false, the last candidate
  // built and empty.
  for (FrameMember& m : FrameGeometryTable[0].members)
    if (m.IsBeam()) m.type = 0;
  EXPECT_FALSE(Line().SelectNextLevel());
  EXPECT_EQ(Line().built, 0);
}


// Runs as a damaged project file may bring them: no diameter, a diameter no
// bar has, the largest count, zones beyond the line. The layout and the zone
// sums take only the usable ones and stay within range.
TEST_F(BeamLine, RunsOfADamagedFileAreSkippedNotSummedOutOfRange) {
  StraightFrame();
  ASSERT_TRUE(Check());
  Record({BarRun(2, 0, 0, 1, 9), BarRun(32767, 32767, 2, 1, 9), BarRun(3, 14, 2, 8, 40), BarRun(2, 16, 0, 1, 9),
          BarRun(32767, 100, 2, 1, 9), BarRun(32767, 100, 2, 1, 9), BarRun(-4, 16, 7, -3, 2)});
  ASSERT_TRUE(Line().BuildBeamLine(0, 1));
  EXPECT_TRUE(Line().LayoutBars());
  for (int i = 0; i < Line().barGroupCount; ++i) EXPECT_GT(Line().barGroups[i].length, 0);
  Line().LoadZoneReinforcement();
  EXPECT_EQ(Line().zones[0].faces[0].barArea, 402);
  EXPECT_EQ(Line().zones[0].faces[2].barArea, 2 * 32767 * BarArea(100));
  EXPECT_EQ(Line().zones[8].faces[2].barCount, 2 * 32767 + 3);  // the clamped run ends in the last zone
}


// A project file with designed beams: on reading, every beam line is built
// and its zone areas reach the frame members.
TEST_F(BeamLine, AProjectReadWithDesignedBeamsStoresTheZoneAreas) {
  StraightFrame();
  ASSERT_TRUE(Check());
  Record({BarRun(2, 16, 0, 1, 9), BarRun(3, 14, 2, 4, 6)});
  ProjectStateFlags.flag[FlagModel] = 1;
  ProjectStateFlags.flag[FlagBeamsDesigned] = 1;
  // The structural model's arrays are not built here: the file takes zeroed ones.
  StoredModelArrays.columnElements = Dimensions.nct;
  StoredModelArrays.beamElements = Dimensions.nbt;
  StoredModelArrays.bytes.assign(ModelArraysSize(Dimensions.nct, Dimensions.nbt), 0);
  const std::string path = ::testing::TempDir() + "beam_line_designed.pel";
  ASSERT_TRUE(Building->Save(1, path));
  CreateBuilding();
  ASSERT_TRUE(Building->Open(1, path));
  std::remove(path.c_str());
  StoredModelArrays = StoredModelArraysRecord{};
  ASSERT_EQ(ProjectStateFlags.flag[FlagBeamsDesigned], 1);
  ASSERT_NE(BeamLineGeometry, nullptr);
  const FrameGeometry& g = FrameGeometryTable.at(0);
  const int base = g.columnMemberCount + 1 * 3;  // the beams of level 1
  for (int p = 0; p < 3; ++p) {
    const FrameMember& m = g.members[static_cast<size_t>(base + p)];
    SCOPED_TRACE(p);
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(m.zoneBarAreas[k], 402);                      // top
      EXPECT_EQ(m.zoneBarAreas[3 + k], 0);                    // sides
      EXPECT_EQ(m.zoneBarAreas[6 + k], p == 1 ? 462 : 0);     // bottom, span 2 only
    }
  }
  // Other levels hold no bars.
  EXPECT_EQ(g.members[static_cast<size_t>(g.columnMemberCount)].zoneBarAreas[0], 0);
}


// The soffit under the top line of the frame (columns below only): the beams'
// bottom 500 below the level, the columns' end regions 300 lower at the nodes.
TEST_F(BeamLine, SoffitProfileEvery250Millimetres) {
  StraightFrame();
  ASSERT_TRUE(Check());
  ASSERT_TRUE(Line().BuildBeamLine(0, 2));
  std::vector<int32_t> samples(2 * 70, 0);
  Line().SoffitProfile(samples.data(), 70, 0);
  auto at = [&](int i) { return samples[2 * static_cast<size_t>(i)]; };
  // Samples from x -150 (the first column's far face), centres 125 + 250 i.
  EXPECT_EQ(at(0), -800);  // the column at line 1 reaches x 150
  EXPECT_EQ(at(1), -800);
  EXPECT_EQ(at(2), -500);
  EXPECT_EQ(at(19), -500);
  EXPECT_EQ(at(20), -800);  // line 2: x 4850 .. 5150
  EXPECT_EQ(at(21), -800);
  EXPECT_EQ(at(22), -500);
  EXPECT_EQ(at(61), -800);  // line 4, up to x 15150
  EXPECT_EQ(at(62), 1000000);
  for (int i = 0; i < 70; ++i) EXPECT_EQ(samples[2 * static_cast<size_t>(i) + 1], 1000000);
  // The offset lowers the beams' soffit, not the columns'.
  Line().SoffitProfile(samples.data(), 70, 50);
  EXPECT_EQ(at(2), -550);
  EXPECT_EQ(at(0), -800);
}

TEST_F(BeamLine, TheSoffitSkipsASpanWithoutFaceLines) {
  // An excluded span's face lines have no length (nothing to divide by):
  // its stretch is left unsampled, its neighbours are sampled as before.
  StraightFrame();
  ASSERT_TRUE(Check());
  ASSERT_TRUE(Line().BuildBeamLine(0, 2));
  for (LineSegment* l : {&Line().spans[1].topLine, &Line().spans[1].bottomLine}) {
    l->end = l->start;
    l->length = 0;
  }
  std::vector<int32_t> samples(2 * 70, 0);
  Line().SoffitProfile(samples.data(), 70, 0);
  auto at = [&](int i) { return samples[2 * static_cast<size_t>(i)]; };
  EXPECT_EQ(at(2), -500);      // span 1
  EXPECT_EQ(at(30), 1000000);  // x 7475, in span 2: nothing
  EXPECT_EQ(at(42), -500);     // span 3
  EXPECT_EQ(at(20), -800);     // the column at line 2
}

}  // namespace
