// The corner bars of a rectangular column zone at the ultimate and the
// serviceability limit states: each keeps its own area and place in the
// checks about both axes, and the side bars are the bars laid between the
// corners. A 400 x 400 foot whose two opposite faces have corners of
// different diameters, against a strain compatibility solution of the bars as
// laid (ultimate) and against the homogenised section of the bars as laid
// (serviceability); a zone with equal corners, whose results are those of the
// four equal corners as ever.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "design/base/bar_functions.h"
#include "design/sections/slf_rect.h"
#include "design/sections/slu_rect.h"
#include "tests/design/sections/section_fixtures.h"
#include "tests/design/textbook_column_section.h"

namespace column_corner_bars_test {

using sections_test::Concrete;
using sections_test::kUls;

// The strengths of the building's level as `strengths` prints them: fcd
// 1.17232 and fyd 38.26087 kg/mm2, Es 21000 kg/mm2, ultimate steel strain
// 0.0648; the parabola-rectangle at 0.002 and 0.0035.
constexpr double kFcd = 1.17232, kFyd = 38.26087, kEsu = 0.0648;
const textbook_column::Materials kMaterials{kFcd, kFyd, 21000, 0.002, 0.0035, kEsu};

LevelDesignRecord PrintedLevel() {
  LevelDesignRecord level = sections_test::Level(kFcd, kFyd);
  level.steelUltimateStrain = kEsu;
  level.steelModulus = 21000;
  return level;
}

constexpr int kPhi12 = 113, kPhi16 = 201;

// The foot of a 400 x 400 column with a cover of 30 mm to the bars, laid as
// the bar layout lays them (slots evenly spaced between cover + 10 mm from
// both ends of a face, the end bars moved out to cover + half their
// diameter). Zone faces 0 and 1 (with the corners): a phi 12 corner at the
// end of face 2, a phi 16 corner at the end of face 3 and two phi 12 between,
// their axes 38 mm in (the largest diameter's). Zone face 2: four phi 12
// between the corners, so that the whole face holds six phi 12; zone face
// 3: four phi 12 between the two phi 16 corners; both 36 mm in. With
// `equalCorners` the phi 12 corners are phi 16 too.
ColumnZoneRecord Foot(bool equalCorners = false) {
  const int nearCorner = equalCorners ? kPhi16 : kPhi12;
  ColumnZoneRecord z;
  z.size[0] = z.size[1] = 400;
  z.cover = 30;
  for (int f = 0; f < 2; ++f) {
    ColumnBarFace& face = z.face[f];
    face.count = 4;
    face.area = nearCorner + 2 * kPhi12 + kPhi16;
    face.maxDiameter = 16;
    face.minDiameter = 12;
    face.cover = 38;
    // Places between the layers of faces 2 (at 0) and 3 (at 1), 328 mm
    // apart: the near corner on the layer of face 2, the two slots at 40 +
    // 320 / 3 and 40 + 640 / 3 from face 2, the far corner 38 mm from face 3.
    ColumnLaidBars& laid = z.laid[f];
    laid.count = 4;
    const float at[4] = {0.0f, static_cast<float>((40 + 320.0 / 3 - 36) / 328),
                         static_cast<float>((40 + 640.0 / 3 - 36) / 328), static_cast<float>(326.0 / 328)};
    const float area[4] = {static_cast<float>(nearCorner), kPhi12, kPhi12, kPhi16};
    for (int k = 0; k < 4; ++k) {
      laid.at[k] = at[k];
      laid.area[k] = area[k];
    }
  }
  for (int f = 2; f < 4; ++f) {
    ColumnBarFace& face = z.face[f];
    face.count = 4;
    face.area = 4 * kPhi12;
    face.maxDiameter = face.minDiameter = 12;
    face.cover = 36;
    // Six slots 64 mm apart from 40 mm, the end ones the corners': at 104,
    // 168, 232 and 296 mm between the layers of faces 0 and 1, 324 mm apart.
    ColumnLaidBars& laid = z.laid[f];
    laid.count = 4;
    for (int k = 0; k < 4; ++k) {
      laid.at[k] = static_cast<float>((40 + 64 * (k + 1) - 38) / 324.0);
      laid.area[k] = kPhi12;
    }
  }
  return z;
}

double Resisting(const ColumnZoneRecord& zone, int axis, int face, double N) {
  CPrgSluRet r;
  CPrgSluRet::Setup(r, PrintedLevel(), kUls, Concrete());
  CPrgSluRet::LoadColumnZone(r, zone, 1);
  return CPrgSluRet::ResistingMoment(r, axis, face, N);
}

// About axis 1 (across faces 2 and 3), the face of six phi 12 in tension,
// depths from the compressed face 3: its four phi 12 at 36 and its phi 16
// corners at 38; the two phi 12 of faces 0 and 1 between the corners at 40 +
// 320 / 3 and at 400 minus that (two at each); the six phi 12 at 364.
// Plane sections, the parabola-rectangle and elastic-perfectly plastic bars
// at N = 11,057 kg: 13,333,001 kg mm, the 13,328,904 of the laid bars within
// 0.05 % (the bars' exact places). Every corner taken as a phi 16 moved 2 x
// (201 - 113) mm2 of the side bars onto the tension face: 14,470,849 here,
// 8.5 % above.
TEST(ColumnCornerBars, EachCornerKeepsItsOwnBar) {
  const double N = 11057, laidFigure = 13328904;
  const double between = 40 + 320.0 / 3;
  textbook_column::Section sixInTension{400, 400, {}};
  sixInTension.bars = {{36, 4 * kPhi12}, {38, 2 * kPhi16}, {between, 2 * kPhi12}, {400 - between, 2 * kPhi12},
                       {364, 6 * kPhi12}};
  const double derived = textbook_column::ResistingMoment(sixInTension, kMaterials, N);
  EXPECT_NEAR(derived, laidFigure, 0.0005 * laidFigure);
  const ColumnZoneRecord foot = Foot();
  // Tension face 1 of axis 1 is zone face 2.
  const double mr = Resisting(foot, 1, 1, N);
  EXPECT_NEAR(mr, laidFigure, 0.005 * laidFigure);
  EXPECT_NEAR(mr, derived, 0.005 * derived);

  // The other way round (the phi 16 corners in tension) and about axis 0,
  // whose two layers (zone faces 0 and 1) hold both kinds of corner and
  // whose side bars are the four phi 12 of faces 2 and 3 at 104, 168, 232
  // and 296 mm: each within 0.5 % of the strain compatibility solution,
  // over axial forces from a pull to a third of the squash load.
  textbook_column::Section sixCompressed{400, 400, {}};
  sixCompressed.bars = {{36, 6 * kPhi12}, {between, 2 * kPhi12}, {400 - between, 2 * kPhi12}, {364, 4 * kPhi12},
                        {362, 2 * kPhi16}};
  textbook_column::Section axis0{400, 400, {}};
  axis0.bars = {{38, 3 * kPhi12 + kPhi16}, {362, 3 * kPhi12 + kPhi16}};
  for (int k = 0; k < 4; ++k) axis0.bars.push_back({40.0 + 64 * (k + 1), 2 * kPhi12});
  for (double n : {-20000.0, 0.0, N, 60000.0}) {
    SCOPED_TRACE(testing::Message() << "N " << n);
    const double a = textbook_column::ResistingMoment(sixInTension, kMaterials, n);
    const double b = textbook_column::ResistingMoment(sixCompressed, kMaterials, n);
    const double c = textbook_column::ResistingMoment(axis0, kMaterials, n);
    EXPECT_NEAR(Resisting(foot, 1, 1, n), a, 0.005 * a);
    EXPECT_NEAR(Resisting(foot, 1, 0, n), b, 0.005 * b);
    EXPECT_NEAR(Resisting(foot, 0, 0, n), c, 0.005 * c);
    EXPECT_NEAR(Resisting(foot, 0, 1, n), c, 0.005 * c);
  }
}

// Equal corners: every corner a phi 16 and the bars between them a third of
// the way between the layers. Whether the layout's places are known or not
// (then all four corners are the bar of the faces' largest diameter and the
// two between them evenly spaced, as ever), the same resisting moments; and
// those of the bars.
TEST(ColumnCornerBars, EqualCornersAreUnchanged) {
  ColumnZoneRecord laid = Foot(true);
  for (int f = 0; f < 2; ++f) {
    laid.laid[f].at[0] = 0;
    laid.laid[f].at[1] = 1.0f / 3;
    laid.laid[f].at[2] = 2.0f / 3;
    laid.laid[f].at[3] = 1;
  }
  ColumnZoneRecord unknown = laid;
  unknown.laid[0].count = unknown.laid[1].count = 0;
  const double third = 36 + 328.0 / 3;
  textbook_column::Section axis1{400, 400, {}};
  axis1.bars = {{36, 4 * kPhi12 + 2 * kPhi16}, {third, 2 * kPhi12}, {400 - third, 2 * kPhi12},
                {364, 4 * kPhi12 + 2 * kPhi16}};
  for (double n : {-20000.0, 0.0, 11057.0, 60000.0})
    for (int axis = 0; axis < 2; ++axis)
      for (int face = 0; face < 2; ++face) {
        SCOPED_TRACE(testing::Message() << "N " << n << " axis " << axis << " face " << face);
        const double m = Resisting(laid, axis, face, n);
        EXPECT_NEAR(m, Resisting(unknown, axis, face, n), 1e-6 * m);
        if (axis == 1) {
          const double t = textbook_column::ResistingMoment(axis1, kMaterials, n);
          EXPECT_NEAR(m, t, 0.005 * t);
        }
      }
}

// The section record itself: the corners counted in each layer and the side
// bars of each axis, in mm2.
TEST(ColumnCornerBars, LayersAndSideBarsOfTheSectionModel) {
  CPrgSluRet r;
  CPrgSluRet::Setup(r, PrintedLevel(), kUls, Concrete());
  CPrgSluRet::LoadColumnZone(r, Foot(), 1);
  // Axis 0: zone faces 1 and 0 whole, the side bars those of faces 2 and 3.
  EXPECT_DOUBLE_EQ(r.area[0], 3 * kPhi12 + kPhi16);
  EXPECT_DOUBLE_EQ(r.area[1], 3 * kPhi12 + kPhi16);
  // Axis 1: zone face 3 with the two phi 16 corners, zone face 2 with the
  // two phi 12.
  EXPECT_DOUBLE_EQ(r.area[2], 4 * kPhi12 + 2 * kPhi16);
  EXPECT_DOUBLE_EQ(r.area[3], 6 * kPhi12);
  CPrgSluRet::SelectAxis(r, 0, 0);
  EXPECT_DOUBLE_EQ(r.Aside, 8 * kPhi12);
  CPrgSluRet::SelectAxis(r, 1, 1);
  EXPECT_DOUBLE_EQ(r.Aside, 4 * kPhi12);
  EXPECT_DOUBLE_EQ(r.Atens, 6 * kPhi12);
  EXPECT_DOUBLE_EQ(r.Acomp, 4 * kPhi12 + 2 * kPhi16);
}

// ---- serviceability ----

// The homogenised section of direction 1 (400 x 400) at the moment it
// cracks: concrete E in compression and alpha E in tension, bars n E, plane
// sections, the tension edge at fcr. `bars` are (depth from the compressed
// edge, area); N compression positive. The neutral axis x by bisection of the
// axial equilibrium, and the stress of a bar at depth `barDepth`.
struct Cracking {
  double x, barStress;
};

Cracking AtCracking(const std::vector<std::pair<double, double>>& bars, double N, double n, double alpha, double fcr,
                    double barDepth) {
  const double B = 400, H = 400;
  auto excess = [&](double x) {  // compression less tension less N, for x in (0, H)
    const double Ek = fcr / (alpha * (H - x));  // E times the curvature
    double s = B * Ek * x * x / 2 - B * alpha * Ek * (H - x) * (H - x) / 2;
    for (const auto& [y, a] : bars) s -= n * Ek * (y - x) * a;
    return s - N;
  };
  double lo = 0, hi = H - 1e-9;
  for (int i = 0; i < 200; ++i) {
    const double m = (lo + hi) / 2;
    (excess(m) > 0 ? hi : lo) = m;
  }
  const double x = (lo + hi) / 2;
  return {x, n * fcr / (alpha * (H - x)) * (barDepth - x)};
}

CPrgSlfRet ServiceMaterials() {
  CPrgSlfRet r;
  CPrgSlfRet::SetMaterials(r, sections_test::Level(), sections_test::kRare, 15);
  return r;
}

// The neutral axis found back from the steel stress at cracking that the
// model gives for face (d, f): sigma_sr = n (fcr / alpha) (u - c) / u with
// u = H - x.
double ModelNeutralAxis(const CPrgSlfRet& r, int d, int f, double sigmaSr) {
  const double u = r.coverFace[d][f] / (1 - sigmaSr * r.alpha / (r.n * r.fcr));
  return r.H[d] - u;
}

// About axis 1 the foot's layers are those of zone faces 3 and 2: face 3
// holds its four phi 12 (36 mm in) and the two phi 16 corners (38 mm in),
// face 2 six phi 12 (its four and the two phi 12 corners); between them the
// two phi 12 of faces 0 and 1 at 40 + 320 / 3 mm from face 2 and two at 400
// minus that. The neutral axis and the bar stress at cracking of the section
// as laid, n = 15, at N = 0 and 20,000 kg, with either face in tension, agree
// with the model's within 0.5 % (within 0.06 % in fact: the phi 16 corners lie
// 2 mm deeper than the layer). Every corner a phi 16 put 2 x (201 - 113) mm2
// of the side bars into face 2: the neutral axis 1.7 % (N = 0) and 0.9 %
// (20,000 kg) away. The crack width of face 2 by the rules' formula, with the
// six phi 12 as laid (64 mm apart) and the bar stress at cracking of the
// section as laid: the phi 16 corners made it 8 % narrower.
TEST(ColumnCornerBars, ServiceabilityCountsEachCornerWhereLaid) {
  const double between = 40 + 320.0 / 3;
  // Depths from the edge of face 3 (face 2 in tension) and from that of face 2.
  const std::vector<std::pair<double, double>> face2InTension = {
      {36, 4 * kPhi12}, {38, 2 * kPhi16}, {400 - between, 2 * kPhi12}, {between, 2 * kPhi12}, {364, 6 * kPhi12}};
  const std::vector<std::pair<double, double>> face3InTension = {
      {36, 6 * kPhi12}, {between, 2 * kPhi12}, {400 - between, 2 * kPhi12}, {364, 4 * kPhi12}, {362, 2 * kPhi16}};
  const ColumnZoneRecord foot = Foot();
  for (double N : {0.0, 20000.0}) {
    ColumnZoneRecord zone = foot;
    zone.slot[sections_test::kRare].axialForce[2] = zone.slot[sections_test::kRare].axialForce[3] = N;
    CPrgSlfRet r = ServiceMaterials();
    CPrgSlfRet::LoadColumnZone(r, zone, sections_test::kRare);
    // Face (1, 1) is zone face 2, face (1, 0) zone face 3.
    for (int f = 0; f < 2; ++f) {
      SCOPED_TRACE(testing::Message() << "N " << N << " face (1, " << f << ")");
      const Cracking hand = AtCracking(f == 1 ? face2InTension : face3InTension, N, r.n, r.alpha, r.fcr, 364);
      double sigmaSr = 0;
      CPrgSlfRet::CrackingMoment(r, 1, f, &sigmaSr);
      EXPECT_NEAR(sigmaSr, hand.barStress, 0.005 * hand.barStress);
      EXPECT_NEAR(ModelNeutralAxis(r, 1, f, sigmaSr), hand.x, 0.005 * hand.x);
    }
  }

  // Face 2 in tension under 20,000 kg and 20,000,000 kg mm, its bars at 20
  // kg/mm2 (as the stress check would have stored): w = 17 srm (sigma_s /
  // Es) zeta in tenths of a mm, srm = 2 (c - phi / 2 + s / 10) + k2k3 phi /
  // rho, rho = As / (b (7.5 phi + c)), zeta = 1 - beta1beta2 (sigma_sr /
  // sigma_s)^2.
  ColumnZoneRecord zone = foot;
  ColumnZoneSlot& slot = zone.slot[sections_test::kRare];
  slot.primaryMoment[3] = 20000000;
  slot.axialForce[3] = 20000;
  slot.steelStress[3] = 20;
  CPrgSlfRet r = ServiceMaterials();
  CPrgSlfRet::ColumnCrackWidths(r, zone, sections_test::kRare);
  const double sigmaSr = AtCracking(face2InTension, 20000, 15, 0.5, r.fcr, 364).barStress;
  const double As = 6 * kPhi12, phi = 12, c = 36, s = 64;
  const double rho = As / (400 * (7.5 * phi + c));
  const double srm = 2 * (c - phi / 2 + s / 10) + 0.05 * phi / rho;  // k2k3 of improved bond
  const double zeta = 1 - 0.5 * sigmaSr * sigmaSr / (20.0 * 20.0);
  const double w = 17 * srm * (20 / r.Es) * zeta;
  EXPECT_NEAR(r.result[1][1], w, 0.005 * w);
  EXPECT_EQ(r.result[1][0], 0);
  EXPECT_EQ(r.result[0][0], 0);
  EXPECT_EQ(r.result[0][1], 0);
}

// Equal corners (all phi 16): whether the layout's places are known or not,
// the serviceability model holds the same layers (each with its two phi 16
// corners) and side bars (the four phi 12 of faces 0 and 1 between them),
// and gives the same crack widths and decompression ratios to the last bit.
TEST(ColumnCornerBars, ServiceabilityWithEqualCornersIsUnchanged) {
  ColumnZoneRecord laid = Foot(true);
  ColumnZoneRecord unknown = laid;
  unknown.laid[0].count = unknown.laid[1].count = 0;
  ColumnZoneSlot& slot = laid.slot[sections_test::kRare];
  const int moments[4] = {9000000, -7000000, 12000000, -15000000};
  for (int k = 0; k < 4; ++k) {
    slot.primaryMoment[k] = moments[k];
    slot.axialForce[k] = 20000 + 5000 * k;
    slot.steelStress[k] = 18 + k;
  }
  unknown.slot[sections_test::kRare] = slot;
  CPrgSlfRet a = ServiceMaterials(), b = ServiceMaterials();
  CPrgSlfRet::LoadColumnZone(a, laid, sections_test::kRare);
  CPrgSlfRet::LoadColumnZone(b, unknown, sections_test::kRare);
  EXPECT_EQ(a.As[1][0], 4 * kPhi12 + 2 * kPhi16);
  EXPECT_EQ(a.As[1][1], 4 * kPhi12 + 2 * kPhi16);
  EXPECT_EQ(a.sideBars[1], 4 * kPhi12);
  for (int d = 0; d < 2; ++d) {
    EXPECT_EQ(a.sideBars[d], b.sideBars[d]);
    for (int f = 0; f < 2; ++f) {
      EXPECT_EQ(a.As[d][f], b.As[d][f]);
      EXPECT_EQ(a.AsOther[d][f], b.AsOther[d][f]);
    }
  }
  EXPECT_EQ(a.barPerimeter, b.barPerimeter);
  CPrgSlfRet::ColumnCrackWidths(a, laid, sections_test::kRare);
  CPrgSlfRet::ColumnCrackWidths(b, unknown, sections_test::kRare);
  CPrgSlfRet c = ServiceMaterials(), e = ServiceMaterials();
  CPrgSlfRet::ColumnDecompression(c, laid, sections_test::kRare);
  CPrgSlfRet::ColumnDecompression(e, unknown, sections_test::kRare);
  int cracked = 0;
  for (int d = 0; d < 2; ++d)
    for (int f = 0; f < 2; ++f) {
      EXPECT_EQ(a.result[d][f], b.result[d][f]);
      EXPECT_EQ(c.result[d][f], e.result[d][f]);
      cracked += a.result[d][f] > 0;
    }
  EXPECT_GT(cracked, 0);  // the widths compared are not all the zero of an uncracked section
}

}  // namespace column_corner_bars_test
