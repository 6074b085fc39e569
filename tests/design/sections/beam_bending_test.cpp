// Rectangular sections in bending at the ultimate limit state: beam zones,
// footing directions and raft strips, against the stress-block closed forms.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "design/sections/slu_rect.h"
#include "tests/design/sections/section_fixtures.h"

namespace {

using sections_test::Beam;
using sections_test::Concrete;
using sections_test::Level;

using sections_test::kEyd;
using sections_test::kFcd;
using sections_test::kFyd;
using sections_test::kUls;

CPrgSluRet Record() {
  CPrgSluRet r;
  CPrgSluRet::Setup(r, Level(), kUls, Concrete());
  return r;
}

// Resisting moments with the bottom (face 0) and the top (face 1) in tension.
struct Resisting {
  double bottom, top;
};
Resisting Check(BeamZoneRecord zone) {
  CPrgSluRet r = Record();
  CPrgSluRet::CheckBeam(r, zone);
  return {zone.slot[kUls].resistingMoment[1], zone.slot[kUls].resistingMoment[0]};
}

// ---- check: closed forms of the stress block ----

struct CheckCase {
  std::string name;
  int b, h, c;
  double As, AsTop;
  double expected;  // hand calculation below, before truncation
};

// Bars yielded on both sides: x = (A - A') fyd / (0.809524 b fcd) and
// z = (d - x) + (A' fyd (x - c') + 0.472789 b x^2 fcd) / (A' fyd + 0.809524 b x fcd).
double PlasticClosedForm(int b, int h, int c, double A, double Ap) {
  const double d = h - c, x = (A - Ap) * kFyd / (0.809524 * b * kFcd);
  const double z = (d - x) + (Ap * kFyd * (x - c) + 0.472789 * b * x * x * kFcd) / (Ap * kFyd + 0.809524 * b * x * kFcd);
  return A * kFyd * z;
}

// Tension bars elastic (A above the balanced area), no compressed bars: x is
// the positive root of k x^2 + A r x - A r d = 0, r = eps_cu / eps_yd,
// k = 0.809524 b fcd / fyd; sigma = fyd r (d - x) / x, z = d - 0.416x.
double ElasticClosedForm(int b, int h, int c, double A) {
  const double d = h - c, k = 0.809524 * b * kFcd / kFyd, ratio = 0.0035 / kEyd;
  const double x = (-A * ratio + std::sqrt(A * ratio * A * ratio + 4 * k * A * ratio * d)) / (2 * k);
  const double sigma = kFyd * ratio * (d - x) / x;
  return A * sigma * (d - x + 0.472789 / 0.809524 * x);
}

class BeamCheck : public ::testing::TestWithParam<CheckCase> {};

TEST_P(BeamCheck, MatchesTheHandCalculationToTheUnit) {
  const CheckCase& k = GetParam();
  const Resisting m = Check(Beam(k.b, k.h, k.c, k.As, k.AsTop));
  EXPECT_EQ(m.bottom, std::trunc(k.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BeamCheck,
    ::testing::Values(
        // b 300, h 500, cover 40, 3 phi 20: x = 107.567, z = 415.256,
        // M = 942 x 39.13 x 415.256 = 15,306,502 kg mm.
        CheckCase{"ReferenceBeam", 300, 500, 40, 942, 0, 15306502.0},
        CheckCase{"ReferenceBeamClosedForm", 300, 500, 40, 942, 0, PlasticClosedForm(300, 500, 40, 942, 0)},
        CheckCase{"CompressedBarsYielded", 300, 500, 40, 1884, 226, PlasticClosedForm(300, 500, 40, 1884, 226)},
        CheckCase{"WideShallow", 800, 300, 30, 1200, 0, PlasticClosedForm(800, 300, 30, 1200, 0)},
        CheckCase{"TensionBarsElastic", 300, 500, 40, 3500, 0, ElasticClosedForm(300, 500, 40, 3500)}),
    [](const ::testing::TestParamInfo<CheckCase>& info) { return info.param.name; });

TEST(BeamCheckEdges, ResistingMomentIsContinuousWhereTheTensionBarsStopYielding) {
  // N_lim = k x_lim + A': above it the tension bars are elastic.
  const double xlim = 460 * 0.0035 / (0.0035 + kEyd);
  const double Nlim = 0.809524 * 300 * kFcd / kFyd * xlim + 402;
  const Resisting below = Check(Beam(300, 500, 40, Nlim * (1 - 1e-9), 402));
  const Resisting above = Check(Beam(300, 500, 40, Nlim * (1 + 1e-9), 402));
  EXPECT_NEAR(below.bottom, above.bottom, 2.0);
}

TEST(BeamCheckEdges, FaceWithoutBarsGivesZeroAndCurvatureLimitsOfOne) {
  BeamZoneRecord zone = Beam(300, 500, 40, 0, 0);
  CPrgSluRet r = Record();
  CPrgSluRet::CheckBeam(r, zone);
  EXPECT_EQ(zone.slot[kUls].resistingMoment[0], 0.0);
  EXPECT_EQ(zone.slot[kUls].resistingMoment[1], 0.0);
  // Neutral axis at the edge: the concrete limits (x not above the strain) are 1.
  EXPECT_EQ(zone.curvature[0][0], 1.0);
  EXPECT_EQ(zone.curvature[0][2], 1.0);
  EXPECT_DOUBLE_EQ(zone.curvature[0][1], kEyd / 460);
  EXPECT_EQ(zone.fyd1000, 39130);
  EXPECT_EQ(zone.fcd1000, 1411);
}

TEST(BeamCheckEdges, CurvatureLimitsOfTheReferenceBeam) {
  BeamZoneRecord zone = Beam(300, 500, 40, 942, 0);
  CPrgSluRet r = Record();
  CPrgSluRet::CheckBeam(r, zone);
  const double x = 942 * kFyd / (0.809524 * 300 * kFcd);
  EXPECT_NEAR(zone.curvature[0][0], 0.00175 / x, 1e-12);
  EXPECT_NEAR(zone.curvature[0][1], kEyd / (460 - x), 1e-12);
  EXPECT_NEAR(zone.curvature[0][2], 0.0035 / x, 1e-12);
  EXPECT_NEAR(zone.curvature[0][3], 0.01 / (460 - x), 1e-12);
}

// ---- properties over a grid of sections ----

struct Grid {
  int b, h, c;
  double web;
};
const Grid kGrid[] = {{250, 400, 30, 0}, {300, 500, 40, 0}, {300, 500, 40, 400}, {400, 700, 45, 0}, {200, 900, 40, 600}};
const double kAreas[] = {0, 226, 402, 942, 1884, 3500};

TEST(BeamProperties, SwappingTheFacesSwapsTheResistingMoments) {
  for (const Grid& g : kGrid)
    for (double a0 : kAreas)
      for (double a1 : kAreas) {
        const Resisting m = Check(Beam(g.b, g.h, g.c, a0, a1, g.web));
        const Resisting s = Check(Beam(g.b, g.h, g.c, a1, a0, g.web));
        EXPECT_EQ(m.bottom, s.top) << g.b << "x" << g.h << " A0 " << a0 << " A1 " << a1;
        EXPECT_EQ(m.top, s.bottom) << g.b << "x" << g.h << " A0 " << a0 << " A1 " << a1;
      }
}

TEST(BeamProperties, ResistingMomentGrowsWithTheTensionBars) {
  for (const Grid& g : kGrid)
    for (double top : {0.0, 402.0, 942.0}) {
      double previous = -1;
      for (double bottom = 0; bottom <= 4000; bottom += 100) {
        const double m = Check(Beam(g.b, g.h, g.c, bottom, top, g.web)).bottom;
        EXPECT_GE(m, previous - 1) << g.b << "x" << g.h << " bottom " << bottom << " top " << top;
        previous = m;
      }
    }
}

// ---- design ----

struct Designed {
  double bottom, top;
};
Designed Design(BeamZoneRecord zone, int momentFace1, int momentFace0) {
  zone.slot[kUls].designMoment[0] = momentFace1;
  zone.slot[kUls].designMoment[1] = momentFace0;
  CPrgSluRet r = Record();
  CPrgSluRet::DesignBeam(r, zone);
  return {r.area[0], r.area[1]};
}

TEST(BeamDesign, BothMomentsZeroKeepThePresentBars) {
  const Designed a = Design(Beam(300, 500, 40, 628, 402), 0, 0);
  EXPECT_EQ(a.bottom, 628);
  EXPECT_EQ(a.top, 402);
}

TEST(BeamDesign, RequiredAreaBelowThePresentOneKeepsThePresent) {
  const Designed a = Design(Beam(300, 500, 40, 3000, 0), 0, 5000000);
  EXPECT_EQ(a.bottom, 3000);
}

TEST(BeamDesign, SmallMomentClosedForm) {
  // No compressed bars, x above x_y: 0.336735 (b fcd / fyd) x^2 -
  // 0.809524 (b d fcd / fyd) x + M / fyd = 0, A = M / (fyd z).
  const double M = 12000000, b = 300, d = 460;
  const double qa = 0.336735 * b * kFcd / kFyd, qb = -0.809524 * b * d * kFcd / kFyd, qc = M / kFyd;
  const double x = (-qb - std::sqrt(qb * qb - 4 * qa * qc)) / (2 * qa);
  const double z = d - x + 0.472789 / 0.809524 * x;
  const Designed a = Design(Beam(300, 500, 40, 0, 0), 0, static_cast<int>(M));
  EXPECT_NEAR(a.bottom, M / (kFyd * z), 1e-6);
  EXPECT_EQ(a.top, 0);
}

TEST(BeamDesign, MomentAboveTheBalancedCapacityGrowsOnlyTheCompressedBars) {
  // M_lim at x_lim without compressed bars; the excess goes to A' by
  // excess / (fyd L) and x stays at x_lim.
  const double b = 300, d = 460, L = 420, c = 40;
  const double xlim = d * 0.0035 / (0.0035 + kEyd);
  const double Mlim = 0.809524 * b * xlim * kFcd * (d - xlim) + 0.472789 * b * xlim * xlim * kFcd;
  const double excess = 3000000;
  const double M = std::floor(Mlim + excess);
  const double Ap = (M - Mlim) / (kFyd * L);
  const double z = (d - xlim) + (Ap * kFyd * (xlim - c) + 0.472789 * b * xlim * xlim * kFcd) /
                                    (Ap * kFyd + 0.809524 * b * xlim * kFcd);
  const Designed a = Design(Beam(300, 500, 40, 0, 0), 0, static_cast<int>(M));
  EXPECT_NEAR(a.top, Ap, 1e-6);
  EXPECT_NEAR(a.bottom, M / kFyd / z, 1e-6);
}

struct RoundTrip {
  std::string name;
  double bottom, top;
  int momentFace1, momentFace0;
};

class BeamDesignRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(BeamDesignRoundTrip, DesignedBarsResistTheMoments) {
  const RoundTrip& k = GetParam();
  BeamZoneRecord zone = Beam(300, 500, 40, k.bottom, k.top);
  const Designed a = Design(zone, k.momentFace1, k.momentFace0);
  EXPECT_GE(a.bottom, k.bottom);
  EXPECT_GE(a.top, k.top);
  const Resisting m = Check(Beam(300, 500, 40, a.bottom, a.top));
  if (k.momentFace0 > 0) {
    EXPECT_GE(m.bottom, k.momentFace0 * (1 - 1e-4));
  }
  if (k.momentFace1 > 0) {
    EXPECT_GE(m.top, k.momentFace1 * (1 - 1e-4));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BeamDesignRoundTrip,
    ::testing::Values(RoundTrip{"Sagging", 0, 0, 0, 15000000}, RoundTrip{"Hogging", 0, 0, 20000000, 0},
                      RoundTrip{"BothFacesSameSign", 0, 0, 18000000, 12000000},
                      RoundTrip{"BeyondBalanced", 0, 0, 0, 42000000},
                      // A small moment with a large present compressed area:
                      // the compressed bars stay elastic (cubic branch).
                      RoundTrip{"LargeCompressedArea", 0, 3000, 0, 3000000}),
    [](const ::testing::TestParamInfo<RoundTrip>& info) { return info.param.name; });

TEST(BeamDesign, NegativeMomentPutsItsResultOnTheOppositeFace) {
  // The moment of face 0 negative: its tension result goes to face 1.
  const Designed pos = Design(Beam(300, 500, 40, 0, 0), 0, 15000000);
  const Designed neg = Design(Beam(300, 500, 40, 0, 0), 0, -15000000);
  EXPECT_NEAR(neg.top, pos.bottom, 1e-9);
  EXPECT_NEAR(neg.bottom, pos.top, 1e-9);
}

// ---- footings and rafts ----

FootingRecord FootingOf(int width, int height, int cover, int bottom, int top, int m0, int m1) {
  FootingRecord f;
  f.cover = cover;
  for (FootingDirection& d : f.direction) {
    d.width = width;
    d.height = height;
    d.bottomArea[0] = d.bottomArea[1] = bottom;
    d.topArea[0] = d.topArea[1] = top;
  }
  f.designMoment[kUls][0][0] = m0;
  f.designMoment[kUls][0][1] = m1;
  return f;
}

TEST(FootingDesign, WithoutTopBarsTheBottomAreaFollowsTheConcreteBlock) {
  const double b = 1500, d = 550, M = 40000000;
  const double qa = 0.336735 * b * kFcd / kFyd, qb = -0.809524 * b * d * kFcd / kFyd, qc = M / kFyd;
  const double x = (-qb - std::sqrt(qb * qb - 4 * qa * qc)) / (2 * qa);
  const double z = d - x + 0.472789 / 0.809524 * x;
  CPrgSluRet r = Record();
  CPrgSluRet::DesignFooting(r, FootingOf(1500, 600, 50, 0, 0, static_cast<int>(M), 1000), 0);
  EXPECT_NEAR(r.area[0], M / kFyd / z, 1e-6);
  EXPECT_EQ(r.area[1], 0);
}

TEST(FootingDesign, TwoNegativeMomentsUseTheLargerOne) {
  CPrgSluRet a = Record(), b = Record();
  CPrgSluRet::DesignFooting(a, FootingOf(1500, 600, 50, 0, 0, -40000000, -10000000), 0);
  CPrgSluRet::DesignFooting(b, FootingOf(1500, 600, 50, 0, 0, 10000000, 0), 0);
  EXPECT_DOUBLE_EQ(a.area[0], b.area[0]);
}

TEST(FootingDesign, LargerPresentAreaStaysAndZeroMomentGivesNoNaN) {
  CPrgSluRet r = Record();
  CPrgSluRet::DesignFooting(r, FootingOf(1500, 600, 50, 5000, 0, 1000000, 0), 0);
  EXPECT_EQ(r.area[0], 5000);
  CPrgSluRet z = Record();
  CPrgSluRet::DesignFooting(z, FootingOf(1500, 600, 50, 0, 0, 0, 0), 0);
  EXPECT_EQ(z.area[0], 0);
  EXPECT_EQ(z.area[1], 0);
}

TEST(FootingCheck, BothFieldsOfEachDirectionTakeTheResistingMoment) {
  FootingRecord f = FootingOf(1500, 600, 50, 2000, 0, 0, 0);
  f.direction[1].width = 1200;
  CPrgSluRet r = Record();
  CPrgSluRet::CheckFooting(r, f);
  EXPECT_EQ(f.direction[0].resistingMoment[0], static_cast<int32_t>(PlasticClosedForm(1500, 600, 50, 2000, 0)));
  EXPECT_EQ(f.direction[0].resistingMoment[1], f.direction[0].resistingMoment[0]);
  EXPECT_EQ(f.direction[1].resistingMoment[0], static_cast<int32_t>(PlasticClosedForm(1200, 600, 50, 2000, 0)));
  EXPECT_EQ(f.direction[1].resistingMoment[1], f.direction[1].resistingMoment[0]);
}

RaftFieldRecord Raft(int thickness, int cover, int a0, int a1, int m1, int m0) {
  RaftFieldRecord f;
  f.thickness = thickness;
  f.cover = cover;
  f.barArea[0] = a0;
  f.barArea[1] = a1;
  f.designMoment[kUls][0] = m1;
  f.designMoment[kUls][1] = m0;
  return f;
}

TEST(Raft, ZeroMomentsKeepTheBars) {
  CPrgSluRet r = Record();
  CPrgSluRet::DesignRaft(r, Raft(800, 50, 785, 565, 0, 0));
  EXPECT_EQ(r.area[0], 785);
  EXPECT_EQ(r.area[1], 565);
}

TEST(Raft, CheckIsTheBeamCheckOfAMetreWideStrip) {
  RaftFieldRecord f = Raft(800, 50, 1000, 565, 0, 0);
  CPrgSluRet r = Record();
  CPrgSluRet::CheckRaft(r, f);
  const Resisting beam = Check(Beam(1000, 800, 50, 1000, 565));
  EXPECT_EQ(f.resistingMoment[kUls][0], static_cast<int32_t>(beam.bottom));
  EXPECT_EQ(f.resistingMoment[kUls][1], static_cast<int32_t>(beam.top));
}

}  // namespace
