// Circular sections: the exact stress integrals against numerical
// quadrature, strain domains, confinement, the zone check and the ring
// sizing at the ultimate limit state; crack widths, decompression and ring
// sizing at the serviceability limit states.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "design/sections/slf_circle.h"
#include "design/sections/slf_rect.h"
#include "design/sections/slu_circle.h"
#include "platform/numbers.h"
#include "tests/design/sections/section_fixtures.h"
#include "platform/numbers.h"

namespace {

using sections_test::Concrete;
using sections_test::Level;
using sections_test::kRare;
using sections_test::kUls;


ColumnZoneRecord Circle(int D, int cover, int bars, int phi) {
  ColumnZoneRecord z;
  z.sectionKind = kCircularSection;
  z.size[0] = z.size[1] = D;
  z.cover = cover;
  ColumnBarFace& ring = z.face[0];
  ring.cover = cover;
  ring.count = bars;
  ring.maxDiameter = ring.minDiameter = phi;
  ring.area = bars * BarArea(phi);
  z.barPerimeter = static_cast<int32_t>(kPi * phi * bars);
  return z;
}

cSluCir Loaded(const ColumnZoneRecord& zone, const HoopRules& hoops = HoopRules()) {
  cSluCir s;
  s.limitState = kUls;
  cSluCir::LoadZone(s, zone, 1, Level(), Concrete(), hoops);
  return s;
}

// ---- integrals against quadrature ----

// Concrete and steel force and moment about the centre by summation: 20000
// strips of the circle, and the ring's bars one by one.
void Quadrature(const cSluCir& s, double* concreteF, double* concreteM, double* steelF, double* steelM) {
  *concreteF = *concreteM = *steelF = *steelM = 0;
  const int n = 20000;
  for (int i = 0; i < n; ++i) {
    const double y = (i + 0.5) * 2 * s.R / n;
    const double width = 2 * std::sqrt(std::max(0.0, s.R * s.R - (s.R - y) * (s.R - y)));
    const double e = s.e0 + s.slope * y;
    double sigma = 0;
    if (e > 0) sigma = e >= s.ec2 ? s.fcd : s.fcd * (2 * e / s.ec2 - (e / s.ec2) * (e / s.ec2));
    *concreteF += sigma * width * 2 * s.R / n;
    *concreteM += sigma * width * 2 * s.R / n * (s.R - y);
  }
  // The bars at their places round the ring (the ring spread evenly when
  // their count is not known).
  const int m = s.bars > 0 ? s.bars : 7200;
  const double first = s.bars > 0 ? s.firstBarAngle : kPi / m;
  for (int i = 0; i < m; ++i) {
    const double y = s.R - s.r * std::cos(first + i * 2 * kPi / m);
    const double sigma = std::max(-s.fyd, std::min(s.fyd, s.Es * (s.e0 + s.slope * y)));
    *steelF += sigma * s.As / m;
    *steelM += sigma * s.As / m * (s.R - y);
  }
}

struct LineCase {
  std::string name;
  double y1, e1, y2, e2;
};

class CircleIntegrals : public ::testing::TestWithParam<LineCase> {};

TEST_P(CircleIntegrals, MatchQuadrature) {
  const LineCase& k = GetParam();
  cSluCir s = Loaded(Circle(500, 40, 12, 20));
  cSluCir::SetStrainLine(s, k.y1, k.e1, k.y2, k.e2);
  double cf, cm, sf, sm;
  Quadrature(s, &cf, &cm, &sf, &sm);
  EXPECT_NEAR(cSluCir::ConcreteForce(s), cf, 1e-4 * s.fcd * s.Ag);
  EXPECT_NEAR(cSluCir::ConcreteMoment(s, s.R), cm, 1e-4 * s.fcd * s.Ag * s.R);
  EXPECT_NEAR(cSluCir::SteelForce(s), sf, 1e-3 * s.fyd * s.As);
  EXPECT_NEAR(cSluCir::SteelMoment(s, s.R), sm, 1e-3 * s.fyd * s.As * s.r);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, CircleIntegrals,
    ::testing::Values(LineCase{"ParabolaOnly", 0, 0.0015, 460, -0.01},  // edge below eps_c2
                      LineCase{"ParabolaAndBlock", 0, 0.0035, 180, 0},  // neutral axis at 180 mm
                      LineCase{"DeepNeutralAxis", 0, 0.0035, 430, 0},
                      LineCase{"WholeCompressed", 0, 0.002, 500, 0.0008},
                      LineCase{"WholeInTension", 0, -0.001, 460, -0.01},
                      LineCase{"ElasticBars", 0, 0.0008, 300, 0}),
    [](const ::testing::TestParamInfo<LineCase>& info) { return info.param.name; });

TEST(CircleUls, UniformStrainUsesTheLinearLawCappedAtFcd) {
  cSluCir s = Loaded(Circle(500, 40, 12, 20));
  cSluCir::SetStrainLine(s, 0, 0.0002, 500, 0.0002);
  EXPECT_NEAR(cSluCir::ConcreteForce(s), 3140 * 0.0002 * s.Ag, 1e-6);
  EXPECT_NEAR(cSluCir::ConcreteMoment(s, s.R), 0, 1e-6);
  cSluCir::SetStrainLine(s, 0, 0.003, 500, 0.003);
  EXPECT_NEAR(cSluCir::ConcreteForce(s), s.fcd * s.Ag, 1e-6);
  EXPECT_EQ(cSluCir::DepthOfStrain(s, 0), 1e12);
}

TEST(CircleUls, DomainsAtTheEnds) {
  cSluCir s = Loaded(Circle(500, 40, 12, 20));
  EXPECT_EQ(cSluCir::StrainDomain(s, -12 * BarArea(20) * 39.13 - 1000), 0);
  EXPECT_EQ(cSluCir::StrainDomain(s, s.fcd * s.Ag + 12 * BarArea(20) * 39.13 + 1000), 6);
  // A force equal to a boundary's falls into the next domain.
  cSluCir::StrainDomain(s, 0);
  double internal[6];
  for (int k = 0; k < 6; ++k) internal[k] = s.residual[k];
  for (int k = 0; k < 6; ++k) EXPECT_EQ(cSluCir::StrainDomain(s, internal[k]), k + 1) << k;
}

TEST(CircleUls, ResistingMomentIsInEquilibriumAndGrowsWithTheBars) {
  for (double N : {-150000.0, -50000.0, 0.0, 100000.0, 200000.0, 300000.0}) {
    double previous = -1;
    for (int bars = 6; bars <= 20; bars += 2) {
      cSluCir s = Loaded(Circle(500, 40, bars, 20));
      const double m = cSluCir::ResistingMoment(s, N);
      EXPECT_TRUE(std::isfinite(m));
      if (s.domain > 0 && s.domain < 6) {
        EXPECT_NEAR(cSluCir::SteelForce(s) + cSluCir::ConcreteForce(s), N, 5.0) << "N " << N << " bars " << bars;
      }
      EXPECT_GE(m, previous - 1) << "N " << N << " bars " << bars;
      previous = m;
    }
  }
}

TEST(CircleUls, ConfinementFactor) {
  HoopRules h;
  h.stirrupDiameter = 10;
  h.maxIncrease = 125;
  // Pitch rules with a zero: p = 0, factor 1.
  EXPECT_EQ(cSluCir::ConfinementFactor(h, 500, 20, 39.13, 1.411), 1.0);
  // p = min(12 x 20, 20% x 500, 25 cm) = 100: (Ag fcd + pi D Asp / p fyd) / (Ag fcd).
  h.spacingBarDiameters = 12;
  h.spacingPercent = 20;
  h.maxSpacingCm = 25;
  h.maxIncrease = 200;
  const double Ag = kPi * 500 * 500 / 4, Ae = kPi * 500 * BarArea(10) / 100;
  EXPECT_NEAR(cSluCir::ConfinementFactor(h, 500, 20, 39.13, 1.411), (Ag * 1.411 + Ae * 39.13) / (Ag * 1.411), 1e-12);
  // A very dense spiral is capped at the largest increase.
  h.spacingBarDiameters = 1;
  h.maxIncrease = 125;
  EXPECT_DOUBLE_EQ(cSluCir::ConfinementFactor(h, 500, 20, 39.13, 1.411), 1.25);
}

TEST(CircleUls, CheckZoneWritesMomentsCurvaturesAndStrengths) {
  ColumnZoneRecord zone = Circle(500, 40, 12, 20);
  ColumnZoneSlot& slot = zone.slot[kUls];
  slot.axialForce[0] = -400000;  // beyond the ring in tension: domain 0
  slot.axialForce[1] = 100000;
  slot.axialForce[2] = 0;
  slot.axialForce[3] = 200000;
  cSluCir s;
  cSluCir::CheckZone(s, zone, kUls, Level(), Concrete(), HoopRules());
  EXPECT_DOUBLE_EQ(zone.curvature[0][0], 1.2);  // concrete at 0.00175 with xc = 0
  EXPECT_DOUBLE_EQ(zone.curvature[0][2], 1.0);  // concrete at eps_cu
  EXPECT_DOUBLE_EQ(zone.curvature[0][3], 0.01 / 500);
  for (int i = 1; i < 4; ++i) {
    cSluCir t = Loaded(zone);
    EXPECT_EQ(slot.primaryResisting[i], std::trunc(cSluCir::ResistingMoment(t, slot.axialForce[i])));
    EXPECT_EQ(slot.secondaryResisting[i], slot.primaryResisting[i]);
  }
  EXPECT_EQ(zone.fyd1000, 39130);
  EXPECT_EQ(zone.fcd1000, 1411);
  EXPECT_NEAR(slot.squashForce, 1.411 * kPi * 250 * 250, 1e-6);
}

// The most a ring section carries: in compression the whole circle at ec2
// = 0.002 (fcd over pi R^2) with every bar beyond its yield strain 0.001863
// (fyd), in tension every bar at fyd. Beyond either the section resists no
// moment: before, the search gave the moment of its last line, up to
// 1.6 x 10^6 kg mm just beyond the compression and -1.7 x 10^8 far beyond
// the tension.
TEST(CircleUls, BeyondTheAxialCapacityNoMoment) {
  for (const int bars : {0, 8, 12}) {
    SCOPED_TRACE(testing::Message() << bars << " bars");
    const ColumnZoneRecord zone = Circle(500, 40, bars, 20);
    const double As = bars * BarArea(20);
    const double compression = 1.411 * kPi * 250 * 250 + As * 39.13, tension = -As * 39.13;
    for (const double limit : {compression, tension}) {
      const double outward = limit > 0 ? 1 : -1;
      for (const double beyond : {limit + outward * 10, limit * 1.05 + outward * 1000, limit * 3 + outward * 1e6}) {
        cSluCir s = Loaded(zone);
        EXPECT_EQ(cSluCir::ResistingMoment(s, beyond), 0) << "N " << beyond;
        EXPECT_TRUE(s.beyondCapacity) << "N " << beyond;
        EXPECT_NEAR(s.axialCapacity, limit, 1e-9 * std::fabs(limit) + 1e-9) << "N " << beyond;
        EXPECT_EQ(s.domain, limit > 0 ? 6 : 0);
      }
      // Just within, the section is not marked, and in compression it
      // still resists. (Next to the tension capacity the search of the
      // ring with its bars either side of the plane stalls on the flat
      // force of the yielded bars and gives 0, as it did before.)
      cSluCir s = Loaded(zone);
      const double m = cSluCir::ResistingMoment(s, limit - outward * 3000);
      EXPECT_FALSE(s.beyondCapacity);
      EXPECT_EQ(s.axialCapacity, 0);
      if (limit > 0) {
        EXPECT_GT(m, 0);
      }
    }
  }
}

TEST(CircleUls, CheckZoneMarksTheEntriesBeyondTheAxialCapacity) {
  ColumnZoneRecord zone = Circle(500, 40, 12, 20);
  const double As = 12 * BarArea(20);
  const double compression = 1.411 * kPi * 250 * 250 + As * 39.13;
  ColumnZoneSlot& slot = zone.slot[kUls];
  slot.axialForce[0] = -400000;  // beyond the ring's 147,440 kg
  slot.axialForce[1] = 100000;
  slot.axialForce[2] = static_cast<int32_t>(compression) + 1;
  slot.axialForce[3] = static_cast<int32_t>(compression) - 3000;
  cSluCir s;
  cSluCir::CheckZone(s, zone, kUls, Level(), Concrete(), HoopRules());
  const bool beyond[4] = {true, false, true, false};
  const double capacity[4] = {-As * 39.13, 0, compression, 0};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(slot.axialBeyond[i], beyond[i]) << i;
    EXPECT_NEAR(slot.axialCapacity[i], capacity[i], 1e-6) << i;
    EXPECT_EQ(slot.primaryResisting[i] == 0, beyond[i]) << i;
  }
}

TEST(CircleUls, SizingReachesEveryMoment) {
  ColumnZoneRecord zone = Circle(500, 40, 6, 20);
  ColumnZoneSlot& slot = zone.slot[kUls];
  const int N[4] = {100000, 50000, 0, 150000}, M[4] = {20000000, 25000000, 15000000, 30000000};
  for (int i = 0; i < 4; ++i) {
    slot.axialForce[i] = N[i];
    slot.resultantMoment[i] = M[i];
  }
  cSluCir s;
  EXPECT_TRUE(cSluCir::SizeBars(s, zone, kUls, Level(), Concrete(), HoopRules(), 1));
  EXPECT_GT(s.As, 6 * BarArea(20));
  for (int i = 0; i < 4; ++i) EXPECT_GE(cSluCir::ResistingMoment(s, N[i]), M[i]);
}

TEST(CircleUls, UnreachableMomentIsAFailedSizingNotAnEndlessLoop) {
  ColumnZoneRecord zone = Circle(300, 40, 6, 16);
  zone.slot[kUls].resultantMoment[3] = 2000000000;
  cSluCir s;
  EXPECT_FALSE(cSluCir::SizeBars(s, zone, kUls, Level(), Concrete(), HoopRules(), 1));
  EXPECT_LE(s.As, 6 * BarArea(16) + 50 * BarArea(16));
  // A ring without a bar diameter cannot grow at all.
  ColumnZoneRecord bare = Circle(300, 40, 0, 0);
  bare.slot[kUls].resultantMoment[0] = 1000000;
  cSluCir t;
  EXPECT_FALSE(cSluCir::SizeBars(t, bare, kUls, Level(), Concrete(), HoopRules(), 1));
}

// Entries beyond the ring's axial capacity, without a moment: the sizing
// adds bars until the ring carries them (it added none, the resisting
// moment of 0, or of the search's last line, not being below a moment of
// 0). In compression the circle of 500 with its concrete at 1.411 carries
// 277,059 kg besides the bars: 50,000 kg more takes 5 phi 20 at 39.13 (4
// carry 49,147 kg). In tension 6 phi 20 carry 6 x 314 x 39.13 = 73,721 kg:
// 400,000 kg takes 33 bars (405,465 kg), and one more where the moment of
// the ring so near its tension capacity reads a hair below 0 (the search
// of the ring with its bars either side of the plane stalls there on the
// flat force of the yielded bars, as it always did). Beyond what 50 bars
// more carry the sizing fails.
TEST(CircleUls, SizingCarriesAnAxialForceBeyondTheRing) {
  const double concrete = 1.411 * kPi * 250 * 250;
  struct Case {
    double N;
    int least, most;  // the ring's bars after the sizing
  };
  for (const Case& k : {Case{concrete + 50000, 5, 5}, Case{-400000, 33, 34}}) {
    SCOPED_TRACE(k.N);
    ColumnZoneRecord zone = Circle(500, 40, k.N < 0 ? 6 : 0, 20);
    for (int i = 0; i < 4; ++i) zone.slot[kUls].axialForce[i] = static_cast<int32_t>(k.N);
    cSluCir s;
    EXPECT_TRUE(cSluCir::SizeBars(s, zone, kUls, Level(), Concrete(), HoopRules(), 1));
    EXPECT_GE(s.As, k.least * BarArea(20));
    EXPECT_LE(s.As, k.most * BarArea(20));
    cSluCir t = s;
    cSluCir::ResistingMoment(t, k.N);
    EXPECT_FALSE(t.beyondCapacity);
  }
  ColumnZoneRecord zone = Circle(500, 40, 6, 20);
  zone.slot[kUls].axialForce[0] = -(6 + 51) * BarArea(20) * 39.13;
  cSluCir s;
  EXPECT_FALSE(cSluCir::SizeBars(s, zone, kUls, Level(), Concrete(), HoopRules(), 1));
  EXPECT_EQ(s.As, (6 + 50) * BarArea(20));
}

// ---- serviceability ----

CPrgSlfCir Slf(const ColumnZoneRecord& zone) {
  CPrgSlfCir c;
  CPrgSlfCir::SetMaterials(c, Level(), kRare, 15);
  CPrgSlfCir::LoadZone(c, zone, kRare);
  return c;
}

ColumnZoneRecord Loaded(int N, int M, double sigma = 20.0) {
  ColumnZoneRecord zone = Circle(500, 40, 12, 20);
  for (int i = 0; i < 4; ++i) {
    zone.slot[kRare].axialForce[i] = N;
    zone.slot[kRare].steelStress[i] = sigma;
  }
  zone.slot[kRare].resultantMoment[0] = M;
  return zone;
}

TEST(CircleSlf, TensionThatCracksTheSectionAloneLeavesNoCrackingMoment) {
  // Uncracked, the whole depth stretched (theta = 0) carries
  // -(pi R^2 / 2 + n As / (2 alpha)) fcr, about -33,000 kg here: beyond it
  // the section is cracked by N alone.
  CPrgSlfCir c = Slf(Loaded(-50000, 20000000));
  double sigmaSr, theta;
  EXPECT_EQ(CPrgSlfCir::CrackingMoment(c, 0, 0, &sigmaSr, &theta), 0);
  EXPECT_EQ(theta, 0);
  CPrgSlfCir::CrackWidths(c, Loaded(-50000, 20000000), kRare);
  EXPECT_GT(c.result[0][0], 0);
  EXPECT_TRUE(std::isfinite(c.result[0][0]));
}

TEST(CircleSlf, CrackingBisectionSolvesTheAxialEquilibrium) {
  for (int N : {0, 100000, -20000}) {
    CPrgSlfCir c = Slf(Loaded(N, 0));
    double sigmaSr, theta;
    CPrgSlfCir::CrackingMoment(c, 0, 0, &sigmaSr, &theta);
    EXPECT_GE(theta, 0);
    EXPECT_LE(theta, kPi);
    const double g = CPrgSlfCir::ConcreteForceAtCracking(c, theta) + CPrgSlfCir::SteelForceAtCracking(c, theta) - N;
    EXPECT_NEAR(g, 0, 1.0) << N;
  }
}

TEST(CircleSlf, KernOfATenthOfTheRadius) {
  // R = 250: M / N = 25 mm is inside, 50 mm is computed in bending.
  CPrgSlfCir in = Slf(Loaded(400000, 10000000));
  CPrgSlfCir::CrackWidths(in, Loaded(400000, 10000000), kRare);
  EXPECT_EQ(in.result[0][0], 0);
  CPrgSlfCir out = Slf(Loaded(40000, 20000000));
  CPrgSlfCir::CrackWidths(out, Loaded(40000, 20000000), kRare);
  EXPECT_GT(out.result[0][0], 0);
  EXPECT_DOUBLE_EQ(out.result[0][0], CPrgSlfCir::BendingCrackWidth(out, 0, 0, 20000000));
}

TEST(CircleSlf, NegativeEntryCountsForTheOppositeSideWhichKeepsTheLarger) {
  ColumnZoneRecord zone = Loaded(40000, -20000000);
  zone.slot[kRare].resultantMoment[1] = 15000000;
  CPrgSlfCir c = Slf(zone);
  CPrgSlfCir::CrackWidths(c, zone, kRare);
  EXPECT_EQ(c.result[0][0], 0);
  EXPECT_DOUBLE_EQ(c.result[0][1], std::max(CPrgSlfCir::BendingCrackWidth(c, 0, 1, 20000000),
                                            CPrgSlfCir::BendingCrackWidth(c, 0, 1, 15000000)));
}

TEST(CircleSlf, RingWithoutBarsDoesNotSatisfy) {
  ColumnZoneRecord zone = Loaded(40000, 20000000);
  zone.face[0] = ColumnBarFace();
  zone.face[0].cover = 40;
  zone.face[0].maxDiameter = 100;
  CPrgSlfCir c = Slf(zone);
  EXPECT_EQ(c.spacing, static_cast<int>(2 * kPi * 210));  // one bar assumed: min(14 x 100, 2 pi r / 1)
  CPrgSlfCir::CrackWidths(c, zone, kRare);
  EXPECT_GT(c.result[0][0], 1000.0);
  EXPECT_TRUE(std::isfinite(c.result[0][0]));
}

TEST(CircleSlf, Decompression) {
  CPrgSlfCir c = Slf(Loaded(200000, 10000000));
  CPrgSlfCir::Decompression(c, Loaded(200000, 10000000), kRare);
  // s0 = 2 N / (pi R^2 + n As); Md = s0 pi R^3 / 8 + n As s0 r^2 / (4 R).
  const double As = 12 * BarArea(20), s0 = 2 * 200000 / (kPi * 250 * 250 + 15 * As);
  EXPECT_NEAR(c.result[0][0], (s0 * kPi * 250.0 * 250 * 250 / 8 + 15 * As * s0 * 210 * 210 / 1000.0) / 10000000, 1e-12);
  EXPECT_EQ(c.result[0][1], 2.0);
  CPrgSlfCir t = Slf(Loaded(-5000, 10000000));
  CPrgSlfCir::Decompression(t, Loaded(-5000, 10000000), kRare);
  EXPECT_EQ(t.result[0][0], 0);
}

TEST(CircleSlf, SizingAddsOneToFiftyBarsAndThePerimeterOnlyInTension) {
  bool ok = false;
  CPrgSlfCir bending = Slf(Loaded(40000, 20000000, 30.0));
  const double perimeter = bending.barPerimeter;
  EXPECT_EQ(CPrgSlfCir::SizeBarsForCrackWidth(bending, 0, 0, 1000, 16, &ok), 12 * BarArea(20) + BarArea(16));
  EXPECT_TRUE(ok);
  EXPECT_EQ(bending.barPerimeter, perimeter);
  CPrgSlfCir never = Slf(Loaded(40000, 20000000, 30.0));
  EXPECT_EQ(CPrgSlfCir::SizeBarsForCrackWidth(never, 0, 0, 0, 16, &ok), 12 * BarArea(20) + 50 * BarArea(16));
  EXPECT_FALSE(ok);
  CPrgSlfCir tension = Slf(Loaded(-100000, 5000000, 30.0));
  CPrgSlfCir::SizeBarsForCrackWidth(tension, 0, 0, 0, 16, &ok);
  EXPECT_NEAR(tension.barPerimeter, perimeter + 50 * kPi * 16, 1e-6);
}

}  // namespace

namespace {

TEST(CircleUls, HoopRulesComeFromTheColumnRulesAndTheProject) {
  BarSpecRecord bars{};
  bars.ds = 10;
  ColumnDetailingWords detailing{};
  detailing.se = 10;
  detailing.sn = 6;
  detailing.sb = 25;
  ProjectParametersRecord project = kDefaultProjectParameters;
  project.hoopIncrease = 120;
  const HoopRules h = HoopRulesOf(bars, detailing, project);
  EXPECT_EQ(h.stirrupDiameter, 10);
  EXPECT_EQ(h.maxSpacingCm, 10);
  EXPECT_EQ(h.spacingBarDiameters, 6);
  EXPECT_EQ(h.spacingPercent, 25);
  EXPECT_EQ(h.maxIncrease, 120);
}

}  // namespace
