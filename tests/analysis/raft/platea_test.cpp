// Rafts on elastic soil: the plate system against closed forms, the soil
// constant of a raft, and the raft analysis of small buildings.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "analysis/raft/plate_system.h"
#include "analysis/raft/platea.h"
#include "analysis/raft/tri_mesh.h"
#include "model/building.h"
#include "model/messages.h"
#include "model/records/project.h"
#include "model/records/concrete.h"
#include "model/records/dimensions.h"
#include "model/records/level.h"
#include "model/records/section_type.h"
#include "model/records/slab_type.h"
#include "model/records/slab_zone.h"
#include "model/records/span.h"
#include "tests/analysis/check/check_fixture.h"

namespace {

// ---------------------------------------------------------------- the plate system

// A square plate of side `a` cm, every node free.
struct FreePlate {
  std::unique_ptr<cTriMesh> mesh = std::make_unique<cTriMesh>(1);
  PlateSystem system;
  FreePlate(double a, const PlateMaterial& material) {
    const double xs[] = {0, a, a, 0}, ys[] = {0, 0, a, a};
    EXPECT_TRUE(SetRaftOutline(*mesh, xs, ys, 4));
    EXPECT_TRUE(Triangulate(*mesh));
    EXPECT_TRUE(system.Setup(mesh->nodes.data(), Count(), std::vector<char>(Count(), 0), material));
  }
  int Count() const { return static_cast<int>(mesh->nodes.size()); }
  int NearestNode(double x, double y) const {
    int best = 0;
    for (int n = 1; n < Count(); ++n)
      if (std::hypot(mesh->nodes[n].x - x, mesh->nodes[n].y - y) <
          std::hypot(mesh->nodes[best].x - x, mesh->nodes[best].y - y))
        best = n;
    return best;
  }
};

TEST(PlateSystem, UniformLoadSettlesTheWholePlateByQOverK) {
  // No curvature anywhere: the soil alone carries q, w = q / k.
  const PlateMaterial material{30.0, 300000.0, 0.24, 4.0};
  FreePlate plate(600.0, material);
  const double q = 0.8;  // kg/cm2
  std::vector<double> loads(plate.Count());
  for (int n = 0; n < plate.Count(); ++n) loads[n] = q * plate.mesh->nodes[n].area;
  ASSERT_TRUE(plate.system.Solve(loads.data()));
  for (int n = 0; n < plate.Count(); ++n) EXPECT_NEAR(plate.system.Deflection(n), q / material.k, 1e-9) << n;
}

TEST(PlateSystem, CentralPointLoadMatchesTheInfinitePlateOnWinklerSoil) {
  // w = P / (8 sqrt(k D)), D = E h^3 / (12 (1 - nu^2)). With h = 20 cm,
  // E = 300000 kg/cm2, k = 1 kg/cm3 the radius of relative stiffness
  // (D / k)^(1/4) is 121 cm; the plate reaches 5 of them each way from the
  // load, where the free edges change the deflection under it by less than
  // 0.2 %. The 25 cm mesh, a fifth of that radius, gives the deflection
  // within 3 % (the error falls with the square of the mesh size: 6.6 % at
  // a third of the radius, 1.5 % at a seventh).
  const PlateMaterial material{20.0, 300000.0, 0.24, 1.0};
  const double D = material.E * std::pow(material.h, 3) / (12.0 * (1.0 - material.nu * material.nu));
  const double P = 10000.0;  // kg
  FreePlate plate(1200.0, material);
  const int centre = plate.NearestNode(600.0, 600.0);
  ASSERT_LT(std::hypot(plate.mesh->nodes[centre].x - 600.0, plate.mesh->nodes[centre].y - 600.0), 15.0);
  std::vector<double> loads(plate.Count(), 0.0);
  loads[centre] = P;
  ASSERT_TRUE(plate.system.Solve(loads.data()));
  const double expected = P / (8.0 * std::sqrt(material.k * D));
  EXPECT_NEAR(plate.system.Deflection(centre), expected, 0.03 * expected);
  // Far from the load the plate hardly moves.
  EXPECT_LT(std::fabs(plate.system.Deflection(plate.NearestNode(0.0, 0.0))), 0.02 * expected);
}

// ---------------------------------------------------------------- soil constant

struct WinklerCase {
  const char* name;
  std::vector<TPoint> outline;
  double k0;
  double expected;
};

class RaftWinkler : public ::testing::TestWithParam<WinklerCase> {};

TEST_P(RaftWinkler, ScaledFromThePlateTest) {
  const WinklerCase& c = GetParam();
  EXPECT_NEAR(ScaleWinklerConstant(c.outline.data(), static_cast<int>(c.outline.size()), c.k0), c.expected, 1e-12);
}

const WinklerCase kWinklerCases[] = {
    // B = A / Lmax = 1000: 5 (1030)^2 / (4 10^6) x 1.5 x 2/3 = 1.3261...
    {"Square10m", {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}}, 5.0,
     5.0 * 1030.0 * 1030.0 / 4.0e6 * 1.5 * 2.0 / 3.0},
    // B = 25 x 1000 / 1000 = 25 <= 30.
    {"Strip25cmWide", {{0, 0}, {1000, 0}, {1000, 25}, {0, 25}}, 5.0, 5.0},
    {"Square30cm", {{0, 0}, {30, 0}, {30, 30}, {0, 30}}, 5.0, 5.0},
    // Clockwise: a negative area, no scaling.
    {"Clockwise", {{0, 0}, {0, 1000}, {1000, 1000}, {1000, 0}}, 5.0, 5.0},
    // 6 x 3 m: B = 180000 / 600 = 300, k = 2 x 330^2 / (4 x 300^2) x 1.25 x 2/3.
    {"Rectangle6x3m", {{0, 0}, {600, 0}, {600, 300}, {0, 300}}, 2.0,
     2.0 * 330.0 * 330.0 / (4.0 * 300.0 * 300.0) * 1.25 * 2.0 / 3.0},
};

INSTANTIATE_TEST_SUITE_P(Outlines, RaftWinkler, ::testing::ValuesIn(kWinklerCases),
                         [](const testing::TestParamInfo<WinklerCase>& i) { return std::string(i.param.name); });

TEST(RaftWinklerConstant, ThousandBySquareGivesTheRoundedFigure) {
  const TPoint square[] = {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}};
  EXPECT_NEAR(ScaleWinklerConstant(square, 4, 5.0), 1.326, 5e-4);
}

// ---------------------------------------------------------------- buildings

// A building on a raft: column lines at the corners of the plan (mm), one
// storey, foundation beams of `beamSection` on every edge, columns and beams
// above, the raft field at level 0 of a solid slab `thickness` mm thick.
class RaftBuilding : public CheckFixture {
 protected:
  void Build(const std::vector<std::pair<int32_t, int32_t>>& corners, int16_t beamSection, int32_t thickness,
             int16_t kwTenths = 50) {
    std::vector<std::pair<int, int>> spans;
    const int n = static_cast<int>(corners.size());
    for (int i = 0; i < n; ++i) spans.push_back({i + 1, (i + 1) % n + 1});
    MakePlan(corners, spans, 1);
    for (int i = 1; i <= n; ++i) Columns(i, 1, 1);
    for (int s = 1; s <= n; ++s) {
      Beams(s, 0, 0, beamSection);
      Beams(s, 1, 1);
    }
    SlabTypeRecord& slab = SlabTypeTable[0];
    InitSlabType(slab, SlabSolid);
    slab.hp = 0;
    slab.hm = thickness;
    LevelTable[0].kw = kwTenths;
    std::vector<int> lines;
    for (int i = 1; i <= n; ++i) lines.push_back(i);
    zone = ZoneOf(lines);
  }
  static int ZoneOf(const std::vector<int>& lines) {
    DimensionsRecord& d = Dimensions;
    ++d.ns;
    EXPECT_TRUE(GrowSlabZoneTables());
    SlabZoneRecord& z = SlabZoneTable[d.ns - 1];
    ClearSlabZoneRecord(z);
    for (int v : lines) z.v[z.nv++] = static_cast<int16_t>(v);
    LinkSlabZoneEdges(z);
    InitSlabFieldTemplate(LevelSlabFieldTable.At(0, d.ns - 1), 1);
    return d.ns;
  }
  // The soil reaction k * integral of w over the plate, and the sum of the
  // edge reactions handed to the beams.
  static void Balance(cPlatea& raft, double& soil, double& edges, double& lines) {
    soil = edges = lines = 0.0;
    for (int n = 0; n < static_cast<int>(raft.mesh->nodes.size()); ++n)
      soil += raft.k * raft.mesh->nodes[n].area * raft.system.Deflection(n);
    for (int i = 0; i < raft.vertexCount; ++i) {
      edges += raft.edgeReactionSum[i];
      lines += raft.lineReaction[i] * raft.edgeLength[i];
    }
  }
  int zone = 0;
};

TEST_F(RaftBuilding, NoRaftsClearsTheSpanFieldsAndSucceeds) {
  Build({{0, 0}, {5000, 0}, {5000, 4000}, {0, 4000}}, 1, 400);
  LevelSlabFieldTable.At(0, zone - 1).impalcato = 0;
  ASSERT_TRUE(Check());
  ASSERT_EQ(Dimensions.nplt, 0);
  for (int l = 0; l < Dimensions.nl; ++l)
    for (int s = 1; s <= Dimensions.nb; ++s) {
      Beam(l, s).raftWinkler1 = 77;
      Beam(l, s).raftStripWidth2Mm = 12;
      Beam(l, s).raftLineReaction2 = 9;
    }
  EXPECT_TRUE(AnalyseRafts());
  for (int l = 0; l < Dimensions.nl; ++l)
    for (int s = 1; s <= Dimensions.nb; ++s) {
      EXPECT_EQ(Beam(l, s).raftWinkler1, 0);
      EXPECT_EQ(Beam(l, s).raftStripWidth2Mm, 0);
      EXPECT_EQ(Beam(l, s).raftLineReaction2, 0);
    }
}

struct BalanceCase {
  const char* name;
  std::vector<std::pair<int32_t, int32_t>> corners;  // mm, counter-clockwise
  int32_t thickness;                                  // mm
  bool symmetric;                                     // every edge takes the same share
};

class RaftBalance : public RaftBuilding, public ::testing::WithParamInterface<BalanceCase> {};

TEST_P(RaftBalance, EdgeReactionsOfTheUnitSettlementBalanceTheSoil) {
  // Bending alone has no resultant: the reactions handed to the edge beams
  // carry the whole soil reaction k * integral of w, each corner node half
  // to each of its edges, and at a re-entrant corner every boundary node
  // to the edge it lies on.
  const BalanceCase& c = GetParam();
  Build(c.corners, 3, c.thickness);
  ASSERT_TRUE(Check());
  ASSERT_EQ(Dimensions.nplt, 1);
  cPlatea raft(zone);
  CurrentRaft = &raft;
  ASSERT_TRUE(raft.Analyse());
  CurrentRaft = nullptr;
  double soil, edges, lines;
  Balance(raft, soil, edges, lines);
  EXPECT_LT(soil, 0.0);
  EXPECT_NEAR(edges, soil, 1e-6 * std::fabs(soil));
  EXPECT_NEAR(lines, -soil, 1e-6 * std::fabs(soil));
  if (c.symmetric) {
    for (int i = 1; i < raft.vertexCount; ++i)
      EXPECT_NEAR(raft.edgeReactionSum[i], raft.edgeReactionSum[0], 0.05 * std::fabs(soil) / raft.vertexCount);
  }
}

const BalanceCase kBalanceCases[] = {
    {"Square", {{0, 0}, {6000, 0}, {6000, 6000}, {0, 6000}}, 400, true},
    {"LShape", {{0, 0}, {8000, 0}, {8000, 3000}, {3000, 3000}, {3000, 7000}, {0, 7000}}, 350, false},
};

INSTANTIATE_TEST_SUITE_P(Rafts, RaftBalance, ::testing::ValuesIn(kBalanceCases),
                         [](const testing::TestParamInfo<BalanceCase>& i) { return std::string(i.param.name); });

TEST_F(RaftBuilding, ResultsGoToTheRaftSideOfEveryEdgeBeam) {
  Build({{0, 0}, {6000, 0}, {6000, 5000}, {0, 5000}}, 3, 400);
  // Span 2 turned round: it runs against the raft edge, its raft side is 1.
  std::swap(SpanDefinitionTable[1].i, SpanDefinitionTable[1].j);
  ASSERT_TRUE(Check());
  ASSERT_TRUE(AnalyseRafts());
  cPlatea raft(zone);
  const double k = raft.k;
  EXPECT_GT(k, 0.5);
  for (int s = 1; s <= 4; ++s) {
    const SpanRecord& b = Beam(0, s);
    const bool reversed = s == 2;
    const int32_t winkler = reversed ? b.raftWinkler1 : b.raftWinkler2;
    EXPECT_EQ(winkler, static_cast<int32_t>(k * 1000.0 + 0.5)) << s;
    EXPECT_EQ(reversed ? b.raftThickness1Mm : b.raftThickness2Mm, 400) << s;
    EXPECT_GT(reversed ? b.raftLineReaction1 : b.raftLineReaction2, 0) << s;
    EXPECT_GT(reversed ? b.raftStripWidth1Mm : b.raftStripWidth2Mm, 0) << s;
    EXPECT_EQ(reversed ? b.raftWinkler2 : b.raftWinkler1, 0) << s;
    EXPECT_EQ(reversed ? b.raftLineReaction2 : b.raftLineReaction1, 0) << s;
    // The level above has no raft.
    EXPECT_EQ(Beam(1, s).raftWinkler1 + Beam(1, s).raftWinkler2, 0) << s;
  }
  const SlabFieldRecord& field = LevelSlabFieldTable.At(0, zone - 1);
  EXPECT_LT(field.raftMoment1, 0);
  EXPECT_LT(field.raftMoment2, 0);
}

TEST_F(RaftBuilding, BeamAsDeepAsTheRaftKeepsThePlateOnItsAxis) {
  // A 30 x 30 beam under a 30 cm raft: ratio 1, C = 0. The plate outline is
  // the field outline in cm and the strip starts from nothing.
  Build({{0, 0}, {6000, 0}, {6000, 5000}, {0, 5000}}, 1, 300);
  ASSERT_TRUE(Check());
  cPlatea raft(zone);
  const SlabFieldRecord& field = LevelSlabFieldTable.At(0, zone - 1);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(raft.outline[i].x, field.outline[i].x / 10) << i;
    EXPECT_EQ(raft.outline[i].y, field.outline[i].y / 10) << i;
    EXPECT_EQ(raft.stripWidth[i], 0.0) << i;
  }
  // A 30 x 60 beam: C = (1 - (30/60)^3) x 300 x 0.5 = 131.25 mm, the strip
  // 13.1 cm, every field edge 131 mm further in.
  for (int s = 1; s <= 4; ++s) Beam(0, s).sezione = 3;
  cPlatea deeper(zone);
  const int inward[4][2] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_DOUBLE_EQ(deeper.stripWidth[i], 13.1) << i;
    EXPECT_EQ(deeper.outline[i].x, (field.outline[i].x + 131 * inward[i][0]) / 10) << i;
    EXPECT_EQ(deeper.outline[i].y, (field.outline[i].y + 131 * inward[i][1]) / 10) << i;
  }
}

TEST_F(RaftBuilding, RaftResultsTravelWithTheProjectFile) {
  Build({{0, 0}, {6000, 0}, {6000, 5000}, {0, 5000}}, 3, 400);
  ASSERT_TRUE(Check());
  ASSERT_TRUE(AnalyseRafts());
  ProjectStateFlags.flag[FlagModel] = 0;
  std::vector<SpanRecord> beams;
  for (int s = 1; s <= 4; ++s) beams.push_back(Beam(0, s));
  const SlabFieldRecord field = LevelSlabFieldTable.At(0, zone - 1);
  ASSERT_NE(beams[0].raftLineReaction2, 0);
  const std::string path = ::testing::TempDir() + "raft_results.pel";
  ASSERT_TRUE(Building->Save(1, path));
  CreateBuilding();
  ASSERT_TRUE(Building->Open(1, path));
  std::remove(path.c_str());
  for (int s = 1; s <= 4; ++s) {
    const SpanRecord& b = Beam(0, s);
    const SpanRecord& a = beams[s - 1];
    EXPECT_EQ(b.raftStripWidth1Mm, a.raftStripWidth1Mm);
    EXPECT_EQ(b.raftStripWidth2Mm, a.raftStripWidth2Mm);
    EXPECT_EQ(b.raftThickness2Mm, a.raftThickness2Mm);
    EXPECT_EQ(b.raftEdgeMoment2, a.raftEdgeMoment2);
    EXPECT_EQ(b.raftLineReaction2, a.raftLineReaction2);
    EXPECT_EQ(b.raftWinkler2, a.raftWinkler2);
  }
  EXPECT_EQ(LevelSlabFieldTable.At(0, zone - 1).raftMoment1, field.raftMoment1);
  EXPECT_EQ(LevelSlabFieldTable.At(0, zone - 1).raftMoment2, field.raftMoment2);
}

TEST_F(RaftBuilding, BothHalvesOfASplitSpanCarryTheRaftValues) {
  // A wall panel under the beam of span 1 at level 1: the data check splits
  // span 1 into two generated halves, which receive the raft's values.
  Build({{0, 0}, {6000, 0}, {6000, 5000}, {0, 5000}}, 3, 400);
  Beam(1, 1).pan = 200;
  ASSERT_TRUE(Check()) << (Messages().empty() ? "" : Messages()[0]);
  const SpanDefinition& split = SpanDefinitionTable[0];
  ASSERT_NE(split.half1, 0);
  ASSERT_NE(split.half2, 0);
  ASSERT_TRUE(AnalyseRafts());
  const SpanRecord& whole = Beam(0, 1);
  ASSERT_GT(whole.raftLineReaction2, 0);
  for (int half : {split.half1, split.half2}) {
    const SpanRecord& b = Beam(0, half);
    EXPECT_EQ(b.raftLineReaction2, whole.raftLineReaction2) << half;
    EXPECT_EQ(b.raftEdgeMoment2, whole.raftEdgeMoment2) << half;
    EXPECT_EQ(b.raftStripWidth2Mm, whole.raftStripWidth2Mm) << half;
    EXPECT_EQ(b.raftThickness2Mm, whole.raftThickness2Mm) << half;
    EXPECT_EQ(b.raftWinkler2, whole.raftWinkler2) << half;
  }
}

TEST_F(RaftBuilding, AColumnLineAlongASideKeepsItsCorner) {
  // Line 2 stands on the straight bottom side, 4 m from line 1 and 6 m from
  // line 3: the plate edges of spans 1 and 2 meet there, not midway.
  Build({{0, 0}, {4000, 0}, {10000, 0}, {10000, 5000}, {0, 5000}}, 3, 300);
  ASSERT_TRUE(Check());
  const SlabFieldRecord& field = LevelSlabFieldTable.At(0, zone - 1);
  cPlatea raft(zone);
  // 30 x 60 beams under 30 cm: C = 131.25 mm, the side 131 mm further in.
  EXPECT_EQ(raft.outline[1].x, field.outline[1].x / 10);
  EXPECT_EQ(raft.outline[1].y, (field.outline[1].y + 131) / 10);
  EXPECT_EQ(raft.outline[1].y, raft.outline[0].y);
  EXPECT_EQ(raft.outline[1].y, raft.outline[2].y);
  CurrentRaft = &raft;
  ASSERT_TRUE(raft.Analyse());
  CurrentRaft = nullptr;
  EXPECT_NEAR(raft.edgeLength[1], raft.outline[1].x - raft.outline[0].x, 1e-9);
  EXPECT_NEAR(raft.edgeLength[2], raft.outline[2].x - raft.outline[1].x, 1e-9);
  // Both spans of the side carry nearly the same line reaction.
  EXPECT_NEAR(raft.lineReaction[1], raft.lineReaction[2], 0.15 * raft.lineReaction[2]);
}

TEST_F(RaftBuilding, AFlangedBeamAddsTheFlangeOnTheRaftSide) {
  // A 40 x 70 inverted T with its one flange (40 x 17.5 cm) on the side of
  // its first flange, under a 15 cm raft. Span 2 runs against the raft edge:
  // the raft lies on its first flange's side; the other spans run with the
  // edge and take the second flange, which is missing.
  Build({{0, 0}, {6000, 0}, {6000, 5000}, {0, 5000}}, 6, 150);
  SectionTypeRecord& t = BeamSectionTable[5];
  ASSERT_EQ(t.forma, SectionTInverted);
  t.b1 = 400, t.h1 = 175, t.b2 = 0, t.h2 = 0;
  std::swap(SpanDefinitionTable[1].i, SpanDefinitionTable[1].j);
  ASSERT_TRUE(Check());
  cPlatea raft(zone);
  const double web = (1.0 - std::pow(150.0 / 700.0, 3)) * 400 * 0.5;  // 198.0 mm
  const double flange = (1.0 - std::pow(150.0 / 175.0, 3)) * 400;     // 148.1 mm
  for (int i = 0; i < 4; ++i) {
    const double C = i == 2 ? web + flange : web;  // edge 2 is span 2
    EXPECT_DOUBLE_EQ(raft.stripWidth[i], std::trunc(C) * 0.1) << i;
  }
}

TEST_F(RaftBuilding, AnOutlineCrossedByTheBeamsSharesIsRefusedByTheDataCheck) {
  // A trapezoid raft 6 m at the foot, 1 m at the head, 2 m high, 40 cm
  // thick; the beam of its foot (span 1) 3 m wide and 70 cm deep moves that
  // edge inwards by (1 - (400/700)^3) * 3000 / 2 = 1220 mm from the beam's
  // face, past the point where the two sides meet (2.4 m above the foot):
  // the outline the analysis meshes crosses itself. The data check refuses
  // it with the mesher's message naming the zone, so that the analysis is
  // never asked.
  Build({{0, 0}, {6000, 0}, {3500, 2000}, {2500, 2000}}, 3, 400);
  SectionTypeRecord& wide = BeamSectionTable[3];
  wide.forma = SectionRectangular;
  wide.b = 3000, wide.h = 700, wide.b1 = wide.h1 = wide.b2 = wide.h2 = 0;
  Beam(0, 1).sezione = 4;
  EXPECT_FALSE(Check());
  const std::string text = FormatResStringI(24197, zone);
  const std::vector<std::string> messages = Messages();
  EXPECT_EQ(std::count(messages.begin(), messages.end(), text), 1) << ::testing::PrintToString(messages);
  // Under a beam of the others' section the same outline is sound.
  Beam(0, 1).sezione = 3;
  EXPECT_TRUE(Check()) << ::testing::PrintToString(Messages());
}

}  // namespace
