#include "analysis/foundation/foundation_beam.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "model/records/section_type.h"

namespace {

constexpr double kWebModulus = 319326.0;  // Rck 300, kg/cm2

// A beam web of b x h cm without flanges, L cm long, along X.
FoundationElement Web(double bCm, double hCm, double Lcm, double E = kWebModulus) {
  SectionTypeRecord S{};
  InitSectionType(S, "F", static_cast<int32_t>(bCm * 10), static_cast<int32_t>(hCm * 10), 0);
  FoundationElement e;
  FoundationBeamSection(e, S, 0, 0, 0, 0);
  e.lengthMm = static_cast<int32_t>(Lcm * 10);
  e.modulus = E;
  return e;
}

// Solves the 4 x 4 bending system (w1, phi1, w2, phi2) of a beam along X with
// the loads f and the degrees of freedom in `fixed` held at 0, by Gaussian
// elimination with partial pivoting.
std::vector<double> SolveBending(const double K6[6][6], std::vector<double> f, std::vector<bool> fixed) {
  const int map[4] = {0, 1, 3, 4};
  double a[4][5];
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) a[i][j] = fixed[i] || fixed[j] ? (i == j ? 1.0 : 0.0) : K6[map[i]][map[j]];
    a[i][4] = fixed[i] ? 0.0 : f[i];
  }
  for (int c = 0; c < 4; ++c) {
    int p = c;
    for (int r = c + 1; r < 4; ++r)
      if (std::fabs(a[r][c]) > std::fabs(a[p][c])) p = r;
    for (int k = 0; k < 5; ++k) std::swap(a[c][k], a[p][k]);
    for (int r = 0; r < 4; ++r) {
      if (r == c) continue;
      const double m = a[r][c] / a[c][c];
      for (int k = c; k < 5; ++k) a[r][k] -= m * a[c][k];
    }
  }
  std::vector<double> u(4);
  for (int i = 0; i < 4; ++i) u[i] = a[i][4] / a[i][i];
  return u;
}

struct BeamRun {
  FoundationBeamTerms terms;
  std::vector<double> u;  // w1, phi1, w2, phi2
  BeamEndForces end;
  double q = 0.0;
  BeamStationValues At(double x) const {
    return FoundationBeamStation(terms, WinklerStationFunctions(x, terms.g, terms.EI), u[0], u[1], end, q);
  }
};

// The beam under end loads P1 (w1) and a uniform load q (kg/cm), ends free
// or clamped.
BeamRun SolveBeam(const FoundationElement& e, double k, double P1, double qKgPerM, bool clamped) {
  BeamRun r;
  r.terms = WinklerBeamStiffness(e, k, qKgPerM, 0.0, 0.0025);
  r.q = r.terms.loadP;
  double K[6][6], f6[6];
  BeamStiffness6(e, r.terms, K);
  BeamLoadVector(e, r.terms, r.q, f6);
  std::vector<double> f = {P1 + f6[0], f6[1], f6[3], f6[4]};
  r.u = SolveBending(K, f, std::vector<bool>(4, clamped));
  r.end = FoundationBeamEndForces(r.terms, r.u[0], r.u[1], r.u[2], r.u[3], r.q);
  return r;
}

TEST(FoundationBeamFormulas, WidthCorrectionOfTheSoilConstant) {
  // k (B' + 30)^2 / (2 B')^2: 3 x (70 / 80)^2.
  EXPECT_DOUBLE_EQ(WidthCorrectedWinkler(3.0, 40.0), 2.296875);
  // A web narrower than 30 cm takes the 30 cm value.
  EXPECT_DOUBLE_EQ(WidthCorrectedWinkler(3.0, 20.0), 3.0);
  // A 200 x 300 cm footing uses its 200 cm side: 3 x (230 / 400)^2.
  EXPECT_DOUBLE_EQ(FootingWinkler(3.0, 200.0, 300.0), 0.991875);
  EXPECT_DOUBLE_EQ(FootingWinkler(3.0, 300.0, 200.0), 0.991875);
}

TEST(FoundationBeamFormulas, SectionWithRaftFlanges) {
  // Web 40 x 80 cm, a 25 cm raft on both sides with strips of 100 cm and 200
  // cm; the 5 t cap cuts the 200 cm strip to 125 cm.
  SectionTypeRecord S{};
  InitSectionType(S, "F", 400, 800, 0);
  FoundationElement e;
  FoundationBeamSection(e, S, 1000, 250, 2000, 250);
  const double A = 40 * 80 + 100 * 25 + 125 * 25;
  const double y = (40 * 80 * 40.0 + 225 * 25 * 12.5) / A;
  const double I = 40 * 80 * 80 * 80 / 3.0 + 225 * 25 * 25 * 25 / 3.0 - y * y * A;
  EXPECT_DOUBLE_EQ(e.area, A);
  EXPECT_NEAR(e.inertia, I, 1e-6 * I);
  EXPECT_DOUBLE_EQ(e.contact, 40 + 100 + 125);
  EXPECT_DOUBLE_EQ(e.flangeWidth[0], 100);
  EXPECT_DOUBLE_EQ(e.flangeWidth[1], 125);
}

TEST(FoundationBeamFormulas, SeriesAndExactTermsAgreeAtTheirBoundary) {
  double series[6], exact[6];
  WinklerSeriesTerms(0.02, series);
  WinklerExactTerms(0.02, exact);
  const char* names = "CBAWVU";
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(exact[i] / series[i], 1.0, 1e-8) << names[i];
}

TEST(FoundationBeamFormulas, ExactTermsReachTheLongBeamLimits) {
  double exact[6];
  const double m = 99.9;
  WinklerExactTerms(m, exact);
  EXPECT_NEAR(exact[0] / m, 1.0, 1e-6);
  EXPECT_NEAR(exact[2] / (m * m), 1.0, 1e-6);
  EXPECT_NEAR(exact[4] / (2 * m * m * m), 1.0, 1e-6);
  double limit[6];
  WinklerTerms(100.0, limit);
  EXPECT_EQ(limit[1], 0.0);
  EXPECT_EQ(limit[3], 0.0);
  EXPECT_EQ(limit[5], 0.0);
}

// With negligible soil the terms are those of an ordinary beam 40 x 80, L =
// 600 cm: I = 40 x 80^3 / 12 = 1,706,666.7 cm4, EI = 5.44983e11 kg cm2.
TEST(FoundationBeamFormulas, NegligibleSoilGivesTheOrdinaryBeam) {
  for (double k : {0.0, 1e-9}) {
    const FoundationBeamTerms t = WinklerBeamStiffness(Web(40, 80, 600), k, 0, 0, 0.0025);
    EXPECT_NEAR(t.t[0], 3.63322e9, 1e4) << k;  // 4EI/L
    EXPECT_NEAR(t.t[1], 3.63322e9 / 2, 1e4) << k;  // 2EI/L
    EXPECT_NEAR(t.t[2], 9.08305e6, 10) << k;  // 6EI/L^2
    EXPECT_NEAR(t.t[4], 30276.8, 0.1) << k;   // 12EI/L^3
    EXPECT_NEAR(t.t[5], 30276.8, 0.1) << k;
    EXPECT_NEAR(t.loadShear, 300.0, 1e-6) << k;      // L/2
    EXPECT_NEAR(t.loadMoment, 30000.0, 1e-3) << k;   // L^2/12
  }
}

// The clamped-beam load terms: the settlement of a uniform load q held at
// both ends, (t4 - t5) w0 and (t2 - t3) w0 with w0 = q / g, across the three
// branches of the terms and the series of the load terms.
TEST(FoundationBeamFormulas, ClampedLoadTermsMatchTheStiffnessTerms) {
  for (double L : {60.0, 300.0, 600.0, 1500.0, 3000.0}) {
    const FoundationBeamTerms t = WinklerBeamStiffness(Web(40, 80, L), 3.0, 0, 0, 0.0025);
    const double m = t.lambda * t.L;
    EXPECT_NEAR((t.t[4] - t.t[5]) / t.g, t.loadShear, 1e-6 * t.loadShear) << "m " << m;
    EXPECT_NEAR((t.t[2] - t.t[3]) / t.g, t.loadMoment, 1e-6 * t.loadMoment) << "m " << m;
  }
}

// The station functions take their series below lambda x = 1 and the
// hyperbolic forms above; both sides of the switch agree.
TEST(FoundationBeamFormulas, StationSeriesMeetsTheHyperbolicForms) {
  const double g = 91.875, EI = 5.44983e11;
  const double lambda = std::pow(g / (4 * EI), 0.25);
  const WinklerStation a = WinklerStationFunctions((1.0 - 1e-12) / lambda, g, EI);
  const WinklerStation b = WinklerStationFunctions((1.0 + 1e-12) / lambda, g, EI);
  EXPECT_NEAR(a.F1 / b.F1, 1.0, 1e-9);
  EXPECT_NEAR(a.F2 / b.F2, 1.0, 1e-9);
  EXPECT_NEAR(a.F3 / b.F3, 1.0, 1e-9);
  EXPECT_NEAR(a.F4 / b.F4, 1.0, 1e-9);
  EXPECT_NEAR(a.G1 / b.G1, 1.0, 1e-9);
  EXPECT_NEAR(a.G4 / b.G4, 1.0, 1e-9);
  // Without soil: F2 = x, F3 = x^2 / 2, F4 = 0, G4 = x^3 / 6EI, G1 = x^4 / 24EI.
  const WinklerStation z = WinklerStationFunctions(300.0, 0.0, EI);
  EXPECT_DOUBLE_EQ(z.F1, 1.0);
  EXPECT_DOUBLE_EQ(z.F2, 300.0);
  EXPECT_DOUBLE_EQ(z.F3, 45000.0);
  EXPECT_DOUBLE_EQ(z.F4, 0.0);
  EXPECT_DOUBLE_EQ(z.G4, 300.0 * 300 * 300 / (6 * EI));
  EXPECT_DOUBLE_EQ(z.G1, 300.0 * 300 * 300 * 300 / (24 * EI));
}

// A semi-infinite beam against the closed form (Hetenyi): web 40 x 80, B =
// 40 cm, E = 319,326, k = 3 kg/cm3: g = 2.296875 x 40 = 91.875 kg/cm2,
// lambda = (g / 4EI)^(1/4) = 0.00254794 /cm; 10 t on the first end of a beam
// 3000 cm long (lambda L = 7.6) with nothing else at its nodes.
TEST(FoundationBeamFormulas, SemiInfiniteBeamMatchesTheClosedForm) {
  const double P = 10000.0;
  const BeamRun r = SolveBeam(Web(40, 80, 3000), 3.0, P, 0.0, false);
  const double g = r.terms.g, lambda = r.terms.lambda;
  EXPECT_DOUBLE_EQ(g, 91.875);
  EXPECT_NEAR(lambda, 0.00254794, 1e-8);
  // End settlement 2 P lambda / g = 0.55465 cm.
  EXPECT_NEAR(r.u[0], 2 * P * lambda / g, 2e-5);
  EXPECT_NEAR(r.u[0], 0.55465, 1e-5);
  // The line reproduces the end movements it starts from.
  const BeamStationValues end = r.At(3000.0);
  EXPECT_NEAR(end.settlement, r.u[2], 1e-9 + 1e-7 * std::fabs(r.u[2]));
  // Pressure at station 0: g w / B = 1.274 kg/cm2, stored x 100 as 127 in a
  // slot without self weight.
  const BeamStationValues s0 = r.At(0.0);
  EXPECT_NEAR(s0.pressure, 1.27397, 1e-4);
  EXPECT_EQ(std::lround(s0.pressure * 100.0), 127);
  // Shear at station 0: the load.
  EXPECT_NEAR(std::fabs(s0.shear), P, 0.5);
  // Moment at x = 300 cm: (P / lambda) e^(-lambda x) sin(lambda x).
  const double x = 300.0;
  const double closed = P / lambda * std::exp(-lambda * x) * std::sin(lambda * x);
  EXPECT_NEAR(closed, 1264759.0, 1.0);
  EXPECT_NEAR(std::fabs(r.At(x).moment), 1264757.0, 2.0);
  // The same beam 15 m long settles 0.08 % more.
  const BeamRun shorter = SolveBeam(Web(40, 80, 1500), 3.0, P, 0.0, false);
  EXPECT_NEAR(shorter.u[0] / r.u[0] - 1.0, 0.0008, 0.00005);
}

// The uniform load alone: q = 2000 kg/m settles the free beam uniformly by
// q / g = 20 / 91.875 = 0.21769 cm with no moment or shear; the pressure is
// q / B = 0.5 kg/cm2 plus the self weight's A gamma / B = 3200 x 0.0025 / 40
// = 0.2.
TEST(FoundationBeamFormulas, UniformLoadSettlesUniformly) {
  const BeamRun r = SolveBeam(Web(40, 80, 3000), 3.0, 0.0, 2000.0, false);
  EXPECT_NEAR(r.u[0], 0.21769, 1e-5);
  EXPECT_NEAR(r.u[2], 0.21769, 1e-5);
  EXPECT_NEAR(r.terms.wp, 20.0 / 91.875, 1e-12);
  EXPECT_DOUBLE_EQ(r.terms.pg, 0.2);
  for (double xi : {0.0, 0.1, 0.35, 0.5, 0.65, 0.9, 1.0}) {
    const BeamStationValues v = r.At(xi * 3000.0);
    EXPECT_NEAR(v.moment, 0.0, 1.0) << xi;
    EXPECT_NEAR(v.shear, 0.0, 0.01) << xi;
    EXPECT_NEAR(v.pressure, 0.5, 1e-7) << xi;
    EXPECT_EQ(std::lround((v.pressure + r.terms.pg) * 100.0), 70) << xi;
  }
}

// Without soil, clamped at both ends under q only: the fixed-end forces qL/2
// and qL^2/12 and the moment qL^2/24 at mid-span (q = 20 kg/cm, L = 600 cm:
// 6000 kg, 600,000 and 300,000 kg cm), with finite numbers throughout.
TEST(FoundationBeamFormulas, BeamWithoutSoilGivesTheFixedEndForces) {
  const BeamRun r = SolveBeam(Web(40, 80, 600), 0.0, 0.0, 2000.0, true);
  EXPECT_EQ(r.terms.g, 0.0);
  EXPECT_EQ(r.terms.wp, 0.0);
  EXPECT_NEAR(std::fabs(r.end.V), 6000.0, 1e-6);
  EXPECT_NEAR(std::fabs(r.end.M), 600000.0, 1e-4);
  const BeamStationValues s0 = r.At(0.0), mid = r.At(300.0), s1 = r.At(600.0);
  EXPECT_NEAR(std::fabs(s0.shear), 6000.0, 1e-6);
  EXPECT_NEAR(std::fabs(s0.moment), 600000.0, 1e-4);
  EXPECT_NEAR(std::fabs(mid.moment), 300000.0, 1e-4);
  EXPECT_LT(mid.moment * s0.moment, 0.0);  // sagging against hogging
  EXPECT_NEAR(std::fabs(s1.moment), 600000.0, 1e-4);
  EXPECT_NEAR(mid.shear, 0.0, 1e-6);
  EXPECT_EQ(s0.pressure, 0.0);
  EXPECT_NEAR(s1.settlement, 0.0, 1e-12);
}

// The stub is a member fixed at both ends: E A / L on the settlements, 4EI/L
// and 2EI/L on the rotations, turned into the plan axes by the line's axis.
TEST(FoundationBeamFormulas, StubIsAMemberFixedAtBothEnds) {
  const double E = 285000.0, b = 30.0, h = 50.0, L = 300.0;
  const double I1 = b * h * h * h / 12, I2 = h * b * b * b / 12;
  FoundationElement e;
  e.stubAxial = E * b * h / L;
  e.stubBending[0] = E * I1 / L;
  e.stubBending[1] = E * I2 / L;
  double K[6][6];
  StubStiffness6(e, K);
  EXPECT_DOUBLE_EQ(K[0][0], E * b * h / L);
  EXPECT_DOUBLE_EQ(K[0][3], -E * b * h / L);
  EXPECT_DOUBLE_EQ(K[1][1], 4 * E * I1 / L);
  EXPECT_DOUBLE_EQ(K[1][4], 2 * E * I1 / L);
  EXPECT_DOUBLE_EQ(K[2][2], 4 * E * I2 / L);
  EXPECT_DOUBLE_EQ(K[5][2], 2 * E * I2 / L);
  EXPECT_EQ(K[0][1], 0.0);
  // At 90 degrees the planes swap.
  e.cosA = 0.0;
  e.sinA = 1.0;
  StubStiffness6(e, K);
  EXPECT_NEAR(K[1][1], 4 * E * I2 / L, 1e-6);
  EXPECT_NEAR(K[2][2], 4 * E * I1 / L, 1e-6);
  EXPECT_NEAR(K[1][2], 0.0, 1e-6);
}

// The beam matrix along a plan direction: the slope along the beam couples
// to the rotation pair by the beam's direction cosines.
TEST(FoundationBeamFormulas, BeamMatrixTurnsWithItsDirection) {
  FoundationElement e = Web(40, 80, 600);
  const FoundationBeamTerms t = WinklerBeamStiffness(e, 3.0, 0, 0, 0.0025);
  double K0[6][6], K[6][6];
  BeamStiffness6(e, t, K0);
  e.cosA = 0.6;
  e.sinA = 0.8;
  BeamStiffness6(e, t, K);
  EXPECT_DOUBLE_EQ(K[0][0], K0[0][0]);
  EXPECT_NEAR(K[0][1], 0.6 * K0[0][1], 1e-9 * std::fabs(K0[0][1]));
  EXPECT_NEAR(K[0][2], 0.8 * K0[0][1], 1e-9 * std::fabs(K0[0][1]));
  for (int i = 0; i < 6; ++i)
    for (int j = 0; j < 6; ++j) EXPECT_DOUBLE_EQ(K[i][j], K[j][i]);
}

}  // namespace
