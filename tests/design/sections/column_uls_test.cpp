// Rectangular column and wall zones under axial force and bending: strain
// domains, resisting moments against a fibre integration of the same strain
// families, the zone check, and the bar sizing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "design/sections/slu_rect.h"
#include "tests/design/sections/section_fixtures.h"

namespace {

using sections_test::Column;
using sections_test::Concrete;
using sections_test::Level;

using sections_test::kEyd;
using sections_test::kFcd;
using sections_test::kFyd;
using sections_test::kUls;

CPrgSluRet LoadedRect(const ColumnZoneRecord& zone, int scale = 1) {
  CPrgSluRet r;
  CPrgSluRet::Setup(r, Level(), kUls, Concrete());
  CPrgSluRet::LoadColumnZone(r, zone, scale);
  return r;
}

double Mu(const ColumnZoneRecord& zone, double N, int axis = 0, int face = 0, int* domain = nullptr) {
  CPrgSluRet r = LoadedRect(zone);
  const double m = CPrgSluRet::ResistingMoment(r, axis, face, N);
  if (domain) *domain = r.domain;
  return m;
}

// ---- an independent fibre integration ----

// Section of axis 0: depth h, width b, bars A' at c', A at d, side bars
// spread between them; strain line eps(y) = top + (bottom - top) y / h,
// compression positive.
struct Fibres {
  double b, h, cTop, cBottom, Atop, Abottom, Aside;
  double Force(double top, double slope, double* moment) const {
    double F = 0, M = 0;
    const int n = 4000;
    for (int i = 0; i < n; ++i) {
      const double y = (i + 0.5) * h / n;
      const double e = top + slope * y;
      double s = 0;
      if (e > 0) s = e >= 0.002 ? kFcd : kFcd * (2 * e / 0.002 - (e / 0.002) * (e / 0.002));
      F += s * b * h / n;
      M += s * b * h / n * (h / 2 - y);
    }
    auto bar = [&](double area, double y) {
      const double s = std::max(-kFyd, std::min(kFyd, kFyd * (top + slope * y) / kEyd));
      F += s * area;
      M += s * area * (h / 2 - y);
    };
    bar(Atop, cTop);
    bar(Abottom, h - cBottom);
    const int m = 400;
    for (int i = 0; i < m; ++i) bar(Aside / m, cTop + (i + 0.5) * (h - cTop - cBottom) / m);
    *moment = M;
    return F;
  }
  // The strain families of the ultimate states, in order of growing axial
  // force: bars at eps_su with the edge from tension to the neutral axis at
  // x2, then the edge at eps_cu down to x = h, then the edge at eps_c2 with
  // the far edge from 0 to eps_c2. Returns the moment at axial force N.
  double Moment(double N) const {
    const double d = h - cBottom;
    auto line = [&](double t, double* top, double* slope) {
      if (t < 1) {  // edge strain from -eps_su to 0, bars at -eps_su
        *top = -0.01 * (1 - t);
        *slope = (-0.01 - *top) / d;
      } else if (t < 2) {  // x from 0 to x2
        const double x = (t - 1) * d * 0.0035 / 0.0135;
        *slope = -0.01 / (d - x);
        *top = -*slope * x;
      } else if (t < 3) {  // edge at eps_cu, x from x2 to h
        const double x2 = d * 0.0035 / 0.0135;
        const double x = x2 + (t - 2) * (h - x2);
        *top = 0.0035;
        *slope = -0.0035 / x;
      } else {  // edge at eps_c2, far edge from 0 to eps_c2
        const double p = std::min(t - 3, 1.0) * 0.002;
        *top = 0.002;
        *slope = (p - 0.002) / h;
      }
    };
    auto force = [&](double t, double* m) {
      double top, slope;
      line(t, &top, &slope);
      return Force(top, slope, m);
    };
    double lo = 0, hi = 4, m;
    // Within each family the force grows; find the family, then bisect.
    for (double start : {0.0, 1.0, 2.0, 3.0}) {
      const double end = start + (start == 3.0 ? 1.0 : 0.999999);
      if (force(end, &m) >= N) {
        lo = start;
        hi = end;
        break;
      }
    }
    for (int i = 0; i < 60; ++i) {
      const double mid = 0.5 * (lo + hi);
      (force(mid, &m) < N ? lo : hi) = mid;
    }
    force(0.5 * (lo + hi), &m);
    return std::fabs(m);
  }
};

struct FibreCase {
  std::string name;
  int h, b, cover, face, side;
};

class ColumnAgainstFibres : public ::testing::TestWithParam<FibreCase> {};

TEST_P(ColumnAgainstFibres, ResistingMomentOverTheAxialForceRange) {
  const FibreCase& k = GetParam();
  const ColumnZoneRecord zone = Column(k.h, k.b, k.cover, k.face, k.side);
  const Fibres ref{double(k.b), double(k.h), double(k.cover), double(k.cover), double(k.face), double(k.face),
                   2.0 * k.side};
  const double squash = kFcd * k.b * k.h + kFyd * (2 * k.face + 2 * k.side);
  const double tension = kFyd * (2 * k.face + 2 * k.side);
  for (double share : {-0.9, -0.5, -0.1, 0.0, 0.05, 0.15, 0.3, 0.45, 0.6, 0.7, 0.8}) {
    const double N = share < 0 ? share * tension : share * squash;
    int domain;
    const double m = Mu(zone, N, 0, 0, &domain);
    const double expected = ref.Moment(N);
    EXPECT_NEAR(m, expected, 2e-3 * expected + 2000) << "N " << N << " domain " << domain;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, ColumnAgainstFibres,
                         ::testing::Values(FibreCase{"Square", 400, 400, 40, 1256, 0},
                                           FibreCase{"RectangleWithSideBars", 600, 300, 40, 942, 628},
                                           FibreCase{"LightlyReinforced", 500, 300, 40, 402, 0},
                                           FibreCase{"Wall", 1500, 300, 40, 1570, 1570}),
                         [](const ::testing::TestParamInfo<FibreCase>& info) { return info.param.name; });

TEST(ColumnUls, BothBarsYieldedClosedForm) {
  // Domain 3, both layers yielded: x = N / (0.809524 b fcd) = 145.91 mm and
  // M = 2 A fyd L / 2 + N (h/2 - x) + 0.472789 b x^2 fcd.
  const double N = 50000, b = 300, h = 500, A = 942, L = 420;
  const double x = N / (0.809524 * b * kFcd);
  const double expected = A * kFyd * L + N * (h / 2 - x) + 0.472789 * b * x * x * kFcd;
  int domain;
  EXPECT_NEAR(Mu(Column(500, 300, 40, 942), N, 0, 0, &domain), expected, 1e-5 * expected);
  EXPECT_EQ(domain, 3);
}

TEST(ColumnUls, AnAxialForceAtABoundaryFallsIntoTheNextDomain) {
  const ColumnZoneRecord zone = Column(500, 300, 40, 942, 402);
  CPrgSluRet r = LoadedRect(zone);
  CPrgSluRet::SelectAxis(r, 0, 0);
  CPrgSluRet::ResistanceDomain(r, 0);
  double internal[6];
  for (int i = 0; i < 6; ++i) internal[i] = r.R[i];
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(CPrgSluRet::ResistanceDomain(r, internal[i]), i + 1) << "boundary " << i;
    EXPECT_EQ(CPrgSluRet::ResistanceDomain(r, internal[i] - 1), i) << "boundary " << i;
  }
}

TEST(ColumnUls, TensionBeyondTheBarsIsDomainZeroAndFinite) {
  int domain;
  const double m = Mu(Column(500, 300, 40, 942), -2 * 942 * kFyd - 10000, 0, 0, &domain);
  EXPECT_EQ(domain, 0);
  EXPECT_TRUE(std::isfinite(m));
  EXPECT_NEAR(m, 0, 1);
  const double squeezed = Mu(Column(500, 300, 40, 942), 10 * kFcd * 500 * 300, 0, 0, &domain);
  EXPECT_EQ(domain, 6);
  EXPECT_TRUE(std::isfinite(squeezed));
}

TEST(ColumnUls, SideBarsUnderUniformStrainUseTheUniformFormula) {
  CPrgSluRet r = LoadedRect(Column(500, 300, 40, 942, 500));
  CPrgSluRet::SelectAxis(r, 0, 0);
  EXPECT_DOUBLE_EQ(r.Aside, 1000);
  // Uniform compression below yield: sigma = fyd eps / eps_yd.
  EXPECT_NEAR(CPrgSluRet::SideBarsForce(r, 0.001, -0.001), 1000 * kFyd * 0.001 / kEyd, 1e-9);
  EXPECT_NEAR(CPrgSluRet::SideBarsMomentAboutCentre(r, 0.001, -0.001), 0, 1e-6);
  // Uniform tension beyond yield.
  EXPECT_NEAR(CPrgSluRet::SideBarsForce(r, -0.005, 0.005), -1000 * kFyd, 1e-9);
  // No side bars: nothing.
  CPrgSluRet none = LoadedRect(Column(500, 300, 40, 942, 0));
  CPrgSluRet::SelectAxis(none, 0, 0);
  EXPECT_EQ(CPrgSluRet::SideBarsForce(none, 0.0035, 0.01), 0);
  EXPECT_EQ(CPrgSluRet::SideBarsMomentAboutTensionEnd(none, 0.0035, 0.01), 0);
}

TEST(ColumnUls, SideBarIntegralsOfALinearElasticStrain) {
  // Strains within yield at both ends: a linear stress from +s1 to -s2;
  // force q L (s1 - s2) / 2, moment about the tension end q L^2 (2 s1 - s2) / 6.
  CPrgSluRet r = LoadedRect(Column(500, 300, 40, 942, 500));
  CPrgSluRet::SelectAxis(r, 0, 0);
  const double L = 420, q = 1000 / L, e1 = 0.0015, e2 = 0.0005;
  const double s1 = kFyd * e1 / kEyd, s2 = kFyd * e2 / kEyd;
  EXPECT_NEAR(CPrgSluRet::SideBarsForce(r, e1, e2), q * L * (s1 - s2) / 2, 1e-9);
  EXPECT_NEAR(CPrgSluRet::SideBarsMomentAboutTensionEnd(r, e1, e2), q * L * L * (2 * s1 - s2) / 6, 1e-6);
  EXPECT_NEAR(CPrgSluRet::SideBarsMomentAboutCompressedEnd(r, e1, e2), -q * L * L * (s1 - 2 * s2) / 6, 1e-6);
}

// ---- properties over a grid of sections ----

struct Section {
  int h, b, cover, side;
};
const Section kSections[] = {{400, 400, 40, 0}, {500, 300, 40, 0}, {600, 300, 45, 628}, {300, 800, 35, 402}};

TEST(ColumnProperties, ResistingMomentGrowsWithTheBarArea) {
  for (const Section& s : kSections)
    for (double share : {-0.3, 0.0, 0.2, 0.5}) {
      const double N = share * kFcd * s.b * s.h;
      double previous = -1;
      for (int face = 0; face <= 4000; face += 200) {
        const double m = Mu(Column(s.h, s.b, s.cover, face, s.side), N);
        EXPECT_GE(m, previous * (1 - 1e-6) - 10) << s.h << "x" << s.b << " N " << N << " face " << face;
        previous = m;
      }
    }
}

TEST(ColumnProperties, InteractionCurveOfASymmetricSectionIsSymmetricInM) {
  for (const Section& s : kSections)
    for (double share = -0.4; share <= 1.0; share += 0.1) {
      const ColumnZoneRecord zone = Column(s.h, s.b, s.cover, 942, s.side);
      const double N = share * kFcd * s.b * s.h;
      for (int axis = 0; axis < 2; ++axis) {
        const double positive = Mu(zone, N, axis, 0), negative = Mu(zone, N, axis, 1);
        EXPECT_NEAR(positive, negative, 1e-9 * positive + 1e-6) << s.h << "x" << s.b << " N " << N;
      }
    }
}

TEST(ColumnProperties, SwappingTheFacesSwapsTheResistingMoments) {
  for (const Section& s : kSections)
    for (double share : {-0.2, 0.0, 0.3, 0.7}) {
      ColumnZoneRecord zone = Column(s.h, s.b, s.cover, 0, s.side);
      zone.face[0].area = 402;
      zone.face[1].area = 1256;
      ColumnZoneRecord swapped = zone;
      std::swap(swapped.face[0], swapped.face[1]);
      const double N = share * kFcd * s.b * s.h;
      EXPECT_NEAR(Mu(zone, N, 0, 0), Mu(swapped, N, 0, 1), 1e-6) << s.h << "x" << s.b << " N " << N;
      EXPECT_NEAR(Mu(zone, N, 0, 1), Mu(swapped, N, 0, 0), 1e-6) << s.h << "x" << s.b << " N " << N;
    }
}

// ---- beyond the axial capacity ----

// The most the section carries: in compression the whole section at eps_c2
// = 0.002, beyond the bars' yield strain 39.13 / 21000 = 0.001863, so fcd b h
// with every bar at fyd; in tension every bar at fyd. Beyond either no strain
// state balances N and the section resists no moment (it gave the moment of
// the search's last state: up to 9 x 10^8 kg mm in compression, and in
// tension the unbalance of an asymmetric section's yielded bars, 7 x 10^6
// kg mm for 1256 and 402 mm2).
struct CapacityCase {
  std::string name;
  int faceOne, faceZero, side;  // zone faces 1 and 0 (axis 0's faces 0 and 1), 2 and 3 each
};

class ColumnBeyondItsCapacity : public ::testing::TestWithParam<CapacityCase> {};

TEST_P(ColumnBeyondItsCapacity, ResistsNoMomentOnEitherSideOfTheRange) {
  const CapacityCase& k = GetParam();
  ColumnZoneRecord zone = Column(500, 300, 40, 0, k.side);
  zone.face[1].area = k.faceOne;
  zone.face[0].area = k.faceZero;
  const double bars = k.faceOne + k.faceZero + 2.0 * k.side;
  const double compression = kFcd * 300 * 500 + bars * kFyd, tension = -bars * kFyd;
  for (int axis = 0; axis < 2; ++axis)
    for (int face = 0; face < 2; ++face) {
      SCOPED_TRACE(testing::Message() << "axis " << axis << " face " << face);
      for (const double limit : {compression, tension}) {
        const double outward = limit > 0 ? 1 : -1;
        for (const double beyond : {limit + outward, limit * 1.3, limit * 4}) {
          CPrgSluRet r = LoadedRect(zone);
          EXPECT_EQ(CPrgSluRet::ResistingMoment(r, axis, face, beyond), 0) << "N " << beyond;
          EXPECT_TRUE(r.beyondCapacity) << "N " << beyond;
          EXPECT_NEAR(r.axialCapacity, limit, 1e-9 * std::fabs(limit)) << "N " << beyond;
          EXPECT_EQ(r.domain, limit > 0 ? 6 : 0);
        }
        // Just within: a moment, as the strain families of the fibres give
        // it (axis 0, whose faces the fibres hold: the tension face's bars
        // at the bottom), and no flag.
        const double within = limit - 3000 * outward;
        CPrgSluRet r = LoadedRect(zone);
        const double m = CPrgSluRet::ResistingMoment(r, axis, face, within);
        EXPECT_FALSE(r.beyondCapacity);
        EXPECT_EQ(r.axialCapacity, 0);
        if (axis == 0) {
          const double top = face == 0 ? k.faceZero : k.faceOne, bottom = face == 0 ? k.faceOne : k.faceZero;
          const Fibres ref{300, 500, 40, 40, top, bottom, 2.0 * k.side};
          const double expected = ref.Moment(within);
          EXPECT_NEAR(m, expected, 2e-3 * expected + 2000) << "N " << within;
        }
      }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ColumnBeyondItsCapacity,
                         ::testing::Values(CapacityCase{"Symmetric", 942, 942, 402},
                                           CapacityCase{"Asymmetric", 1256, 402, 0},
                                           CapacityCase{"AsymmetricWithSideBars", 402, 1256, 628}),
                         [](const ::testing::TestParamInfo<CapacityCase>& info) { return info.param.name; });

// Just within either capacity a symmetric section resists alike with either
// face in tension (beyond, both give 0, above).
TEST(ColumnBeyondItsCapacity, BothFacesOfASymmetricSectionAlike) {
  const ColumnZoneRecord zone = Column(500, 300, 40, 942, 402);
  const double bars = 2 * 942 + 2 * 402;
  for (const double N : {kFcd * 300 * 500 + bars * kFyd - 500, -bars * kFyd + 500}) {
    const double a = Mu(zone, N, 0, 0), b = Mu(zone, N, 0, 1);
    EXPECT_GT(a, 0) << "N " << N;
    EXPECT_NEAR(a, b, 1e-9 * a) << "N " << N;
  }
}

// ---- the zone check ----

ColumnZoneRecord Asymmetric() {
  ColumnZoneRecord zone = Column(500, 300, 40, 0);
  zone.face[0].area = 402;   // tension face 1 of axis 0
  zone.face[1].area = 1256;  // tension face 0 of axis 0
  ColumnZoneSlot& slot = zone.slot[kUls];
  for (int s = 0; s < 4; ++s) slot.axialForce[s] = 40000;
  slot.primaryMoment[0] = -9000000;
  slot.secondaryMoment[0] = -2000000;
  return zone;
}

TEST(ColumnCheck, BiaxialCheckFollowsTheSignsOfTheMoments) {
  ColumnZoneRecord zone = Asymmetric();
  CPrgSluRet r;
  CPrgSluRet::Setup(r, Level(), kUls, Concrete());
  CPrgSluRet::CheckColumn(r, zone, 1);
  const ColumnZoneSlot& slot = zone.slot[kUls];
  // Set (0, 0) has a negative moment: face 1 (the 402 mm2 of zone face 0) in tension.
  EXPECT_NEAR(slot.primaryResisting[0], Mu(zone, 40000, 0, 1), 1e-6);
  EXPECT_NEAR(slot.secondaryResisting[0], Mu(zone, 40000, 1, 1), 1e-6);
  EXPECT_NEAR(slot.primaryResisting[1], Mu(zone, 40000, 0, 1), 1e-6);
  EXPECT_NEAR(slot.secondaryResisting[1], Mu(zone, 40000, 1, 0), 1e-6);
  EXPECT_DOUBLE_EQ(slot.squashForce, kFcd * 500 * 300);
  EXPECT_EQ(zone.fyd1000, 39130);
  EXPECT_EQ(zone.fcd1000, 1411);
  for (int s = 0; s < 4; ++s)
    for (int k = 0; k < 4; ++k) EXPECT_GT(zone.curvature[s][k], 0) << s << " " << k;
}

// The sets beyond the section's capacity are marked with the capacity
// they pass, in compression and in tension; the others are not.
TEST(ColumnCheck, SetsBeyondTheAxialCapacityAreMarked) {
  ColumnZoneRecord zone = Asymmetric();
  const double bars = 402 + 1256;
  const double compression = kFcd * 500 * 300 + bars * kFyd, tension = -bars * kFyd;
  ColumnZoneSlot& slot = zone.slot[kUls];
  slot.axialForce[0] = static_cast<int32_t>(compression) + 1;
  slot.axialForce[1] = static_cast<int32_t>(compression) - 1000;
  slot.axialForce[2] = static_cast<int32_t>(tension) - 1;
  slot.axialForce[3] = static_cast<int32_t>(tension) + 1000;
  for (int biaxial = 0; biaxial < 2; ++biaxial) {
    SCOPED_TRACE(biaxial);
    CPrgSluRet r;
    CPrgSluRet::Setup(r, Level(), kUls, Concrete());
    CPrgSluRet::CheckColumn(r, zone, biaxial);
    const bool beyond[4] = {true, false, true, false};
    const double capacity[4] = {compression, 0, tension, 0};
    for (int s = 0; s < 4; ++s) {
      EXPECT_EQ(slot.axialBeyond[s], beyond[s]) << s;
      EXPECT_NEAR(slot.axialCapacity[s], capacity[s], 1e-6) << s;
      if (beyond[s]) {
        EXPECT_EQ(slot.primaryResisting[s], 0) << s;
        EXPECT_EQ(slot.secondaryResisting[s], 0) << s;
      } else {
        EXPECT_GT(slot.primaryResisting[s], 0) << s;
      }
    }
  }
}

TEST(ColumnCheck, UniaxialCheckFollowsTheSetIndexAndLeavesNoSecondary) {
  ColumnZoneRecord zone = Asymmetric();
  CPrgSluRet r;
  CPrgSluRet::Setup(r, Level(), kUls, Concrete());
  CPrgSluRet::CheckColumn(r, zone, 0);
  const ColumnZoneSlot& slot = zone.slot[kUls];
  EXPECT_NEAR(slot.primaryResisting[0], Mu(zone, 40000, 0, 0), 1e-6);
  EXPECT_NEAR(slot.primaryResisting[1], Mu(zone, 40000, 0, 1), 1e-6);
  for (int s = 0; s < 4; ++s) EXPECT_EQ(slot.secondaryResisting[s], 0);
}

// ---- sizing ----

CPrgSluRet Sized(const ColumnZoneRecord& zone, int n = 1, double rho = 0, double beta = 0) {
  CPrgSluRet r;
  CPrgSluRet::Setup(r, Level(), kUls, Concrete());
  r.rho = rho;
  r.beta = beta;
  CPrgSluRet::DesignColumn(r, zone, n);
  return r;
}

TEST(ColumnSizing, ZeroForcesKeepThePresentBars) {
  ColumnZoneRecord zone = Column(500, 300, 40, 3 * 628, 3 * 402, 20);
  const CPrgSluRet r = Sized(zone, 3);
  EXPECT_NEAR(r.area[0], 628, 1e-9);
  EXPECT_NEAR(r.area[1], 628, 1e-9);
  EXPECT_NEAR(r.area[2], 402, 1e-9);
  EXPECT_NEAR(r.area[3], 402, 1e-9);
  EXPECT_TRUE(r.sized);
}

struct SizingCase {
  std::string name;
  int h, b;
  int primary[4], secondary[4], axial[4];
};

class ColumnSizingResists : public ::testing::TestWithParam<SizingCase> {};

TEST_P(ColumnSizingResists, SizedZonePassesTheBiaxialCheck) {
  const SizingCase& k = GetParam();
  ColumnZoneRecord zone = Column(k.h, k.b, 40, 0, 0, 16);
  for (int s = 0; s < 4; ++s) {
    zone.slot[kUls].primaryMoment[s] = k.primary[s];
    zone.slot[kUls].secondaryMoment[s] = k.secondary[s];
    zone.slot[kUls].axialForce[s] = k.axial[s];
  }
  const CPrgSluRet r = Sized(zone, 1, 1.0);
  ASSERT_TRUE(r.sized);
  ColumnZoneRecord checked = zone;
  const int faces[4] = {1, 0, 3, 2};
  for (int i = 0; i < 4; ++i) checked.face[faces[i]].area = static_cast<int32_t>(std::ceil(r.area[i]));
  CPrgSluRet c;
  CPrgSluRet::Setup(c, Level(), kUls, Concrete());
  CPrgSluRet::CheckColumn(c, checked, 1);
  for (int s = 0; s < 4; ++s) {
    const ColumnZoneSlot& slot = checked.slot[kUls];
    const double r1 = k.primary[s] / slot.primaryResisting[s], r2 = k.secondary[s] / slot.secondaryResisting[s];
    EXPECT_LE(r1 * r1 + r2 * r2, 1.0 + 1e-3) << "set " << s;
  }
  // rho 1: opposite faces equal.
  EXPECT_NEAR(r.area[0], r.area[1], 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ColumnSizingResists,
    ::testing::Values(
        SizingCase{"Bending", 500, 300, {20000000, -20000000, 5000000, -5000000}, {0, 0, 0, 0}, {40000, 40000, 40000, 40000}},
        SizingCase{"Biaxial", 400, 400, {15000000, -12000000, 10000000, -9000000}, {6000000, -4000000, 5000000, -3000000},
                   {60000, 60000, 60000, 60000}},
        SizingCase{"HighCompression", 400, 400, {8000000, -8000000, 8000000, -8000000}, {0, 0, 0, 0},
                   {250000, 250000, 250000, 250000}},
        SizingCase{"Tension", 500, 300, {6000000, -6000000, 2000000, -2000000}, {0, 0, 0, 0},
                   {-30000, -30000, -30000, -30000}}),
    [](const ::testing::TestParamInfo<SizingCase>& info) { return info.param.name; });

TEST(ColumnSizing, AMomentAtASizingBoundaryFallsIntoTheNextDomain) {
  // With N = 0 the residual of boundary i is its internal moment about the
  // tension bars minus |M|: M equal to it is no longer below the boundary.
  CPrgSluRet r = LoadedRect(Column(500, 300, 40, 942, 402));
  CPrgSluRet::SelectAxis(r, 0, 0);
  CPrgSluRet::SizingDomain(r, 0, 0);
  double internal[6];
  for (int i = 0; i < 6; ++i) internal[i] = r.R[i];
  for (int i = 1; i < 6; ++i) {
    ASSERT_GT(internal[i], 0);
    EXPECT_EQ(CPrgSluRet::SizingDomain(r, 0, internal[i]), i + 1) << "boundary " << i;
    EXPECT_EQ(CPrgSluRet::SizingDomain(r, 0, internal[i] * (1 - 1e-9)), i) << "boundary " << i;
  }
}

TEST(ColumnSizing, WallGivesItsShareToTheSideBars) {
  // h > 3.33 b: beta per cent of the moment excess over the balanced state
  // goes to the side bars, the rest to the compressed face (1.01 each).
  const double b = 200, h = 1500, c = 40, d = h - c, L = h - 2 * c, N = 0, M = 400000000, beta = 40;
  CPrgSluRet r;
  CPrgSluRet::Setup(r, Level(), kUls, Concrete());
  r.beta = beta;
  CPrgSluRet::LoadColumnZone(r, Column(1500, 200, 40, 0), 1);
  CPrgSluRet::SelectAxis(r, 0, 0);
  const double x3 = d * 0.0035 / (0.0035 + kEyd);
  const double Mres = (d - x3) * 0.809524 * b * x3 * kFcd + 0.472789 * b * x3 * x3 * kFcd;
  const double excess = M + (h / 2 - c) * N - Mres;
  CPrgSluRet::EstimateColumnBars(r, 0, 0, N, M);
  EXPECT_NEAR(r.Aside, 1.01 * excess * beta / 100 / (kFyd * L), 1e-6);
  EXPECT_NEAR(r.Acomp, 1.01 * excess * (1 - beta / 100) / (kFyd * L), 1e-6);
}

TEST(ColumnSizing, SquatColumnUnderLargeCompressionSplitsTheDeficit) {
  const double b = 400, h = 400, c = 40, L = 320, N = 400000, M = 1000000;
  CPrgSluRet r;
  CPrgSluRet::Setup(r, Level(), kUls, Concrete());
  CPrgSluRet::LoadColumnZone(r, Column(400, 400, 40, 0), 1);
  CPrgSluRet::SelectAxis(r, 0, 0);
  const double Mc = M - (h / 2 - c) * N;
  const double deficit = -(h / 2 - c) * kFcd * b * h - Mc;
  ASSERT_GT(deficit, 0);
  CPrgSluRet::EstimateColumnBars(r, 0, 0, N, M);
  EXPECT_NEAR(r.Atens, 1.01 * deficit * (b / (b + h)) / (kFyd * L), 1e-6);
  EXPECT_NEAR(r.Aside, 2.02 * deficit * (h / (b + h)) / (kFyd * L), 1e-6);
}

TEST(ColumnSizing, WithoutRhoOppositeFacesDiffer) {
  ColumnZoneRecord zone = Column(500, 300, 40, 0, 0, 16);
  zone.slot[kUls].primaryMoment[0] = 25000000;
  zone.slot[kUls].axialForce[0] = 20000;
  const CPrgSluRet free = Sized(zone, 1, 0);
  const CPrgSluRet tied = Sized(zone, 1, 1);
  EXPECT_GT(free.area[0], free.area[1]);
  EXPECT_NEAR(tied.area[0], tied.area[1], 1e-9);
}

}  // namespace

namespace {

TEST(ColumnSizing, RulesOfTheProject) {
  ProjectParametersRecord project = kDefaultProjectParameters;
  project.columnSymmetryFaces = 60;
  project.wallLateralShare = 35;
  CPrgSluRet r;
  CPrgSluRet::SetSizingRules(r, project);
  EXPECT_DOUBLE_EQ(r.rho, 0.6);
  EXPECT_DOUBLE_EQ(r.beta, 35);
}

}  // namespace
