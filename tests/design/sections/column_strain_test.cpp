// The resisting moment of a column whose faces hold intermediate bars: every
// bar with the strain of the plane section at its own depth. A 30 x 50
// column with four phi 20 on each long face, by a closed form at a known
// neutral axis and against the textbook solution of
// tests/design/textbook_column_section.h; a column with corner bars only,
// which the layout leaves as it was; and the biaxial zone check.
#include <gtest/gtest.h>

#include <cmath>

#include "design/sections/slu_circle.h"
#include "design/sections/slu_rect.h"
#include "tests/design/sections/section_fixtures.h"
#include "tests/design/textbook_column_section.h"

namespace column_strain_test {

using sections_test::Concrete;
using sections_test::kFcd;
using sections_test::kFyd;
using sections_test::kUls;
using sections_test::Level;

// 20 mm bar: trunc(pi 10^2).
constexpr double kPhi20 = 314;

// h = 500 (first size, bent by axis 0) by b = 300, bar axes 40 mm from every
// face: two phi 20 on each short face (faces 0 and 1, the corners) and two
// more phi 20 on each long face between the corners (faces 2 and 3), so four
// phi 20 on each long face. `shortFaceBars` 3 puts one more bar in the middle
// of each short face.
ColumnZoneRecord LongFaceBars(int shortFaceBars = 2) {
  ColumnZoneRecord z;
  z.size[0] = 500;
  z.size[1] = 300;
  z.cover = 40;
  for (ColumnBarFace& f : z.face) {
    f.cover = 40;
    f.maxDiameter = f.minDiameter = 20;
  }
  z.face[0].count = z.face[1].count = shortFaceBars;
  z.face[0].area = z.face[1].area = static_cast<int32_t>(shortFaceBars * kPhi20);
  z.face[2].count = z.face[3].count = 2;
  z.face[2].area = z.face[3].area = static_cast<int32_t>(2 * kPhi20);
  return z;
}

double Mu(const ColumnZoneRecord& zone, double N, int axis = 0, int face = 0, int* domain = nullptr) {
  CPrgSluRet r;
  CPrgSluRet::Setup(r, Level(), kUls, Concrete());
  CPrgSluRet::LoadColumnZone(r, zone, 1);
  const double m = CPrgSluRet::ResistingMoment(r, axis, face, N);
  if (domain) *domain = r.domain;
  return m;
}

// The textbook section about axis 0 of LongFaceBars(): bars at depths 40,
// 180, 320 and 460 (the intermediate ones a third of the way between the
// layers), two phi 20 at each.
textbook_column::Section StrongAxis() {
  return {300, 500, {{40, 2 * kPhi20}, {180, 2 * kPhi20}, {320, 2 * kPhi20}, {460, 2 * kPhi20}}};
}

const textbook_column::Materials kMaterials{kFcd, kFyd, 21000, 0.002, 0.0035, 0.01};

// A closed form at the neutral axis x = 200 mm (edge at 0.0035, the
// stress block of the parabola-rectangle at 2 and 3.5 per mille: force
// 17/21 b x fcd at 99/238 x from the edge). Bar strains 0.0035 (x - y) / x:
// y = 40: 0.0028 (yielded, +fyd); y = 180: 0.00035 (elastic, 21000 x
// 0.00035 = 7.35 kg/mm2); y = 320: -0.0021 and y = 460: -0.00455 (both
// yielded, -fyd). N is the sum of the forces, M their moment about the
// mid-depth 250.
TEST(ColumnIntermediateBars, ClosedFormAtAKnownNeutralAxis) {
  const double b = 300, x = 200, A = 2 * kPhi20;
  const double Cc = 17.0 / 21.0 * b * x * kFcd;
  const double s180 = 21000 * 0.00035;
  const double N = Cc + A * kFyd + A * s180 - A * kFyd - A * kFyd;
  const double M = Cc * (250 - 99.0 / 238.0 * x) + A * kFyd * 210 + A * s180 * 70 + A * kFyd * 70 + A * kFyd * 210;
  int domain;
  const double m = Mu(LongFaceBars(), N, 0, 0, &domain);
  EXPECT_EQ(domain, 3);
  EXPECT_NEAR(m, M, 1e-4 * M);
}

// Against the textbook over the axial forces of a column: from tension to
// half the squash load, within 1 %.
TEST(ColumnIntermediateBars, ThirtyByFiftyWithinOnePercentOfTheTextbook) {
  const textbook_column::Section s = StrongAxis();
  const double squash = kFcd * 300 * 500 + kFyd * 8 * kPhi20;
  for (double share : {-0.15, 0.0, 0.05, 0.1, 0.2, 0.3, 0.4, 0.5}) {
    const double N = share * squash;
    const double expected = textbook_column::ResistingMoment(s, kMaterials, N);
    EXPECT_NEAR(Mu(LongFaceBars(), N), expected, 0.01 * expected) << "N " << N;
    EXPECT_NEAR(Mu(LongFaceBars(), N, 0, 1), expected, 0.01 * expected) << "N " << N;
  }
}

// Corner bars only (faces 2 and 3 empty): nothing between the layers, the
// resisting moment is the same whether the faces' bar counts are known or
// not, and equals the closed form with both layers yielded.
TEST(ColumnIntermediateBars, CornerBarsOnlyAreUnchanged) {
  ColumnZoneRecord counted = LongFaceBars();
  counted.face[2].count = counted.face[3].count = 0;
  counted.face[2].area = counted.face[3].area = 0;
  ColumnZoneRecord areasOnly = counted;
  for (ColumnBarFace& f : areasOnly.face) f.count = 0;
  for (double N : {-20000.0, 0.0, 50000.0, 120000.0, 200000.0})
    for (int axis = 0; axis < 2; ++axis)
      EXPECT_DOUBLE_EQ(Mu(counted, N, axis), Mu(areasOnly, N, axis)) << "N " << N << " axis " << axis;
  // Domain 3 with both layers yielded: x = N / (0.809524 b fcd), M = A fyd L
  // + N (h/2 - x) + 0.472789 b x^2 fcd.
  const double N = 50000, b = 300, h = 500, A = 2 * kPhi20, L = 420;
  const double x = N / (0.809524 * b * kFcd);
  const double expected = A * kFyd * L + N * (h / 2 - x) + 0.472789 * b * x * x * kFcd;
  EXPECT_NEAR(Mu(counted, N), expected, 1e-5 * expected);
}

// The biaxial check: with three phi 20 on each short face, the moment about
// the weak axis (depth 300) has four phi 20 in each layer (the long faces
// with their corners) and one phi 20 of each short face at mid-depth; the
// strong axis has three phi 20 per layer and the long faces' two
// intermediate bars each at a third. Both resisting moments within 1 % of
// the textbook.
TEST(ColumnIntermediateBars, BiaxialCheckWithinOnePercentOfTheTextbook) {
  ColumnZoneRecord zone = LongFaceBars(3);
  ColumnZoneSlot& slot = zone.slot[kUls];
  for (int s = 0; s < 4; ++s) {
    slot.axialForce[s] = 40000 + 30000 * s;
    slot.primaryMoment[s] = 10000000;
    slot.secondaryMoment[s] = 4000000;
  }
  CPrgSluRet r;
  CPrgSluRet::Setup(r, Level(), kUls, Concrete());
  CPrgSluRet::CheckColumn(r, zone, 1);
  const textbook_column::Section strong{
      300, 500, {{40, 3 * kPhi20}, {180, 2 * kPhi20}, {320, 2 * kPhi20}, {460, 3 * kPhi20}}};
  const textbook_column::Section weak{500, 300, {{40, 4 * kPhi20}, {150, 2 * kPhi20}, {260, 4 * kPhi20}}};
  for (int s = 0; s < 4; ++s) {
    const double N = slot.axialForce[s];
    const textbook_column::Section& primary = s < 2 ? strong : weak;
    const textbook_column::Section& secondary = s < 2 ? weak : strong;
    const double m1 = textbook_column::ResistingMoment(primary, kMaterials, N);
    const double m2 = textbook_column::ResistingMoment(secondary, kMaterials, N);
    EXPECT_NEAR(slot.primaryResisting[s], m1, 0.01 * m1) << "set " << s;
    EXPECT_NEAR(slot.secondaryResisting[s], m2, 0.01 * m2) << "set " << s;
  }
}

// A circular column of diameter 400 with eight phi 16 (201 mm2) round a
// ring of radius 152 (bar axes 48 mm from the edge), no hoops: the bars at
// their places, the resisting moment the smaller of the two symmetric
// placings (a bar in the plane of bending, or the plane between two bars),
// each by the textbook with the bars at depths 200 - 152 cos(a + k 45
// degrees); within 1 %. The ring spread evenly would lie between the two.
TEST(ColumnIntermediateBars, CircleWithItsBarsAtTheirPlaces) {
  ColumnZoneRecord zone;
  zone.sectionKind = kCircularSection;
  zone.size[0] = zone.size[1] = 400;
  zone.face[0].count = 8;
  zone.face[0].area = 8 * 201;
  zone.face[0].cover = 48;
  zone.face[0].maxDiameter = zone.face[0].minDiameter = 16;
  const HoopRules none{};
  const double pi = std::acos(-1.0);
  for (double N : {-20000.0, 0.0, 60000.0, 150000.0}) {
    cSluCir c;
    c.limitState = kUls;
    cSluCir::LoadZone(c, zone, 1, Level(), Concrete(), none);
    const double m = cSluCir::ResistingMoment(c, N);
    double expected = 1e30;
    for (double first : {0.0, pi / 8}) {
      textbook_column::Section s{400, 400, {}, true};
      for (int k = 0; k < 8; ++k) s.bars.push_back({200 - 152 * std::cos(first + k * pi / 4), 201});
      expected = std::min(expected, textbook_column::ResistingMoment(s, kMaterials, N));
    }
    EXPECT_NEAR(m, expected, 0.01 * expected) << "N " << N;
  }
}

}  // namespace column_strain_test
