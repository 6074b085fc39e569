// Section types: properties and contours by shape, the defaults against
// their computed form, insertion and deletion with the renumbering of the
// beams, the columns and the members of the generated model.
#include "model/records/section_type.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "model/building.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/hub/flux.h"
#include "model/records/project.h"
#include "model/records/span.h"
#include "platform/strings.h"
#include "platform/text.h"
#include "tests/support/layer_doubles.h"
#include "tests/support/recording_ui.h"

namespace {

// The record starts from Zero() because EveryDefaultEqualsItsComputedForm compares whole records
// byte by byte, so a byte the initialiser leaves alone must still have a known value. B and H are
// in mm. InitSectionType also computes the properties, so the result can be checked at once; a
// caller that changes a field afterwards must call ComputeSectionProperties again.
SectionTypeRecord Section(const char* name, int32_t B, int32_t H, int16_t shape) {
  SectionTypeRecord r = RecordTable<SectionTypeRecord>::Zero();
  InitSectionType(r, name, B, H, shape);
  return r;
}

// Area and second moments of a counter-clockwise polygon (mm), taken from
// its vertices alone: an independent check of the properties (cm units)
// and of the drawn contour together.
struct PolygonMoments {
  double area, cx, cy, Ixx, Iyy;  // about the centroid: Ixx of y, Iyy of x
};

// Sums one signed term per edge (Green's theorem) about the origin, then moves the results to the
// centroid. A 300 x 500 rectangle centred on the origin gives c = 75000 on each of its four edges,
// so the area is 4 * 75000 / 2 = 150000 mm2. Clockwise vertices would turn the area negative, and
// an outline without area would divide by zero.
PolygonMoments Moments(const TPoint* p, int n) {
  double a = 0, sx = 0, sy = 0, ixx = 0, iyy = 0;
  for (int k = 0; k < n; ++k) {
    // The modulo closes the polygon with the edge from the last vertex to the first. The
    // coordinates become doubles before they are multiplied, so the products are not formed in
    // integers.
    const double x0 = p[k].x, y0 = p[k].y, x1 = p[(k + 1) % n].x, y1 = p[(k + 1) % n].y;
    const double c = x0 * y1 - x1 * y0;
    a += c / 2;
    sx += (x0 + x1) * c / 6;
    sy += (y0 + y1) * c / 6;
    ixx += (y0 * y0 + y0 * y1 + y1 * y1) * c / 12;
    iyy += (x0 * x0 + x0 * x1 + x1 * x1) * c / 12;
  }
  // Parallel axis theorem: the moments about the origin lose area times squared distance, which
  // leaves those about the centroid wherever the outline lies.
  const double cx = sx / a, cy = sy / a;
  return {a, cx, cy, ixx - a * cy * cy, iyy - a * cx * cx};
}

// Sizes go in as mm and properties come out in cm: 300 x 500 gives EA = 30 * 50 = 1500, EJ0 =
// 312500 with the height cubed, and EJ1 = 112500 with the width cubed. GJP is 450000 * (1 -
// 0.34692) = 293886.
TEST(SectionProperties, Rectangle30x50) {
  const SectionTypeRecord r = Section("30x50", 300, 500, SectionRectangular);
  EXPECT_EQ(r.computed, 1);
  EXPECT_EQ(r.inDesign, 1);
  EXPECT_DOUBLE_EQ(double(r.EA), 1500.0);
  EXPECT_DOUBLE_EQ(double(r.EJ0), 30.0 * 50 * 50 * 50 / 12);
  EXPECT_DOUBLE_EQ(double(r.EJ1), 50.0 * 30 * 30 * 30 / 12);
  EXPECT_DOUBLE_EQ(double(r.GA0), 1500 / 2.88);
  EXPECT_DOUBLE_EQ(double(r.GA1), 1500 / 2.88);
  EXPECT_DOUBLE_EQ(double(r.GJP), 1500.0 * 900 * (1 - 0.5782 * 30 / 50) / 3);
  EXPECT_EQ(double(r.centroid), 0.0);
  ASSERT_EQ(r.nvert, 4);
  const PolygonMoments m = Moments(r.contour, r.nvert);
  // The outline is in mm, so areas are divided by 100 and second moments by 10000 to reach cm2 and
  // cm4.
  EXPECT_DOUBLE_EQ(m.area / 100, double(r.EA));
  EXPECT_DOUBLE_EQ(m.Ixx / 1e4, double(r.EJ0));
  EXPECT_DOUBLE_EQ(m.Iyy / 1e4, double(r.EJ1));
}

TEST(SectionProperties, InvertedT40x70) {
  // Web 40 x 70 cm, flanges 40 cm wide and 17.5 cm high on both sides of
  // its foot.
  const SectionTypeRecord r = Section("40x70 T", 400, 700, SectionTInverted);
  // These flanges come from the initialiser, since Section() takes only the web: here the width
  // equals the web's 400 and the height is a quarter of 700.
  EXPECT_EQ(r.b1, 400);
  EXPECT_EQ(r.h1, 175);
  EXPECT_DOUBLE_EQ(double(r.EA), 40.0 * 70 + 2 * 40 * 17.5);
  EXPECT_DOUBLE_EQ(double(r.centroid), (2800 * 35 + 1400 * 8.75) / 4200);  // 26.25 cm above the foot
  // By hand: web 40 x 70 and two flanges 40 x 17.5 whose centres lie 40 cm
  // to either side of the web axis.
  EXPECT_NEAR(double(r.EJ1), 70.0 * 40 * 40 * 40 / 12 + 2 * (17.5 * 40 * 40 * 40 / 12 + 700.0 * 40 * 40), 1e-6);
  EXPECT_NEAR(double(r.EJ1), 2800000.0, 1e-6);
  // Each part adds its own moment and its area times the squared distance to the common centroid
  // at 26.25 cm: 1143333.3 + 214375 for the web and 2 * (17864.6 + 214375) for the flanges,
  // 1822187.5 in all.
  EXPECT_NEAR(double(r.EJ0),
              40.0 * 70 * 70 * 70 / 12 + 2800 * (35 - 26.25) * (35 - 26.25) +
                  2 * (40 * 17.5 * 17.5 * 17.5 / 12 + 700 * (26.25 - 8.75) * (26.25 - 8.75)),
              1e-6);

  // The drawn outline: flanges at the foot, 175 mm high.
  const TPoint tee[8] = {{-600, -350}, {600, -350}, {600, -175}, {200, -175},
                         {200, 350},   {-200, 350}, {-200, -175}, {-600, -175}};
  ASSERT_EQ(r.nvert, 8);
  for (int k = 0; k < 8; ++k) EXPECT_EQ(r.contour[k], tee[k]) << k;
  const PolygonMoments m = Moments(r.contour, r.nvert);
  EXPECT_DOUBLE_EQ(m.area / 100, double(r.EA));
  EXPECT_NEAR(m.Ixx / 1e4, double(r.EJ0), 1e-6);
  EXPECT_NEAR(m.Iyy / 1e4, double(r.EJ1), 1e-6);
  // The outline is centred on the mid-height of the web, so the foot lies at y = -350. The
  // centroid at y = -87.5 is then 262.5 mm, or 26.25 cm, above it.
  EXPECT_NEAR((m.cy + 350) / 10, double(r.centroid), 1e-9);
}

TEST(SectionProperties, TShapesAgreeWithTheirOutline) {
  // Unequal flanges: the lateral centroid leaves the web axis.
  struct Case {
    int16_t shape;
    int32_t B, H, b1, h1, b2, h2;
  };
  // In the first case the web has 2800 cm2 and the flanges 200 and 525, with centres 30 and 37.5
  // cm from the web axis on opposite sides. The centroid moves (525 * 37.5 - 200 * 30) / 3525 =
  // 3.88 cm towards the wider flange, which EJ1 has to take into account. The last case has a
  // flange on one side only.
  const Case cases[] = {
      {SectionTInverted, 400, 700, 200, 100, 350, 150},
      {SectionTUpright, 300, 600, 500, 120, 250, 180},
      {SectionTUpright, 300, 600, 0, 0, 400, 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.shape << " " << c.b1 << "x" << c.h1 << " " << c.b2 << "x" << c.h2);
    SectionTypeRecord r = Section("T", c.B, c.H, c.shape);
    r.b1 = c.b1;
    r.h1 = c.h1;
    r.b2 = c.b2;
    r.h2 = c.h2;
    // Section() computed the record with the initialiser's flanges, so properties and outline are
    // stale until this call.
    ASSERT_TRUE(ComputeSectionProperties(r));
    const PolygonMoments m = Moments(r.contour, r.nvert);
    EXPECT_NEAR(m.area / 100, double(r.EA), 1e-9);
    // The tolerance is relative here because the second moments are many orders of magnitude
    // larger than the lengths checked below.
    EXPECT_NEAR(m.Ixx / 1e4, double(r.EJ0), 1e-6 * double(r.EJ0));
    EXPECT_NEAR(m.Iyy / 1e4, double(r.EJ1), 1e-6 * double(r.EJ1));
    // The stored centroid is measured from the edge that carries the flanges: down from the top
    // for an upright T, up from the foot for an inverted one. The last case gives (1800 * 30 + 800
    // * 10) / 2600 = 23.85 cm below the top. H / 2 is an integer division, so a case needs an even
    // height.
    const double fromFlangeSide = c.shape == SectionTUpright ? c.H / 2 - m.cy : m.cy + c.H / 2;
    EXPECT_NEAR(fromFlangeSide / 10, double(r.centroid), 1e-9);
  }
}

// The area tells the two apart: a circle of 30 cm has 706.9 cm2, its square 900.
TEST(SectionProperties, CircleIsTheInscribedCircleNotTheSquare) {
  const SectionTypeRecord& c = kDefaultColumnSectionTypes[0];  // "C 30"
  const double d = 30;
  EXPECT_DOUBLE_EQ(double(c.EA), M_PI * d * d / 4);
  EXPECT_NEAR(double(c.EJ0), M_PI * std::pow(d, 4) / 64, 1e-9);
  EXPECT_NEAR(double(c.EJ1), M_PI * std::pow(d, 4) / 64, 1e-9);
  EXPECT_NEAR(double(c.GJP), M_PI * std::pow(d, 4) / 32, 1e-9);
  // 25 / 72 is 1 / 2.88, the same shear factor the rectangle has.
  EXPECT_DOUBLE_EQ(double(c.GA0), double(c.EA) * 25 / 72);
  // An ellipse 20 wide, 40 high.
  const SectionTypeRecord e = Section("E", 200, 400, SectionCircular);
  EXPECT_NEAR(double(e.EJ0), M_PI * 20 * std::pow(40.0, 3) / 64, 1e-9);
  EXPECT_NEAR(double(e.EJ1), M_PI * 40 * std::pow(20.0, 3) / 64, 1e-9);
  // With equal axes this formula reduces to the pi * d^4 / 32 checked above for the circle. For 20
  // x 40 it gives 16000 * pi, about 50265.
  EXPECT_NEAR(double(e.GJP), M_PI * std::pow(20.0, 3) * std::pow(40.0, 3) / (16 * (20.0 * 20 + 40.0 * 40)), 1e-9);
  EXPECT_EQ(e.b1 | e.h1 | e.b2 | e.h2, 0);  // the initialiser's flanges are dropped
  const TPoint ring[12] = {{200, 0}, {173, 50}, {100, 87}, {0, 100}, {-100, 87}, {-173, 50},
                           {-200, 0}, {-173, -50}, {-100, -87}, {0, -100}, {100, -87}, {173, -50}};
  ASSERT_EQ(e.nvert, 12);
  for (int k = 0; k < 12; ++k) EXPECT_EQ(e.contour[k], ring[k]) << k;
}

TEST(SectionProperties, RefusalsAndTheDesignFlag) {
  struct Case {
    const char* what;
    int16_t shape;
    int32_t B, H, h1, h2;
  };
  // A flange must be lower than the whole section: h1 = 600 in a height of 600 is already refused.
  // The two flanges have a case each, so a check of one alone would not pass.
  const Case refused[] = {
      {"no width", SectionRectangular, 0, 500, 0, 0},   {"negative height", SectionRectangular, 300, -5, 0, 0},
      {"flange as high as the T", SectionTUpright, 300, 600, 600, 0},
      {"second flange too high", SectionTInverted, 300, 600, 100, 700},
      {"unknown shape", 4, 300, 600, 0, 0},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.what);
    // Starting from a valid, computed record shows that a refusal clears both flags and does not
    // leave the old values marked as good.
    SectionTypeRecord r = Section("x", 300, 300, SectionRectangular);
    ASSERT_EQ(r.computed, 1);
    r.forma = c.shape;
    r.b = c.B;
    r.h = c.H;
    r.h1 = c.h1;
    r.h2 = c.h2;
    EXPECT_FALSE(ComputeSectionProperties(r));
    EXPECT_EQ(r.computed, 0);
    EXPECT_EQ(r.inDesign, 0);
  }
  // Small but computed: out of the design.
  SectionTypeRecord small = Section("4x30", 40, 300, SectionRectangular);
  // The two flags are independent: a width of 40 mm still gets its properties, 4 * 30 = 120 cm2,
  // but the type is not offered to the design.
  EXPECT_EQ(small.computed, 1);
  EXPECT_EQ(small.inDesign, 0);
  EXPECT_DOUBLE_EQ(double(small.EA), 120.0);
}

TEST(SectionProperties, CoincidingContourVerticesAreMerged) {
  // An upright T without flanges draws as its web.
  SectionTypeRecord r = Section("T", 300, 600, SectionTUpright);
  EXPECT_EQ(r.nvert, 4);
  const TPoint web[4] = {{-150, -300}, {150, -300}, {150, 300}, {-150, 300}};
  for (int k = 0; k < 4; ++k) EXPECT_EQ(r.contour[k], web[k]) << k;
  // The slots behind nvert must be zero, not leftovers of merged vertices, because records are
  // also compared as raw bytes.
  for (int k = 4; k < kSectionContourMax; ++k) EXPECT_EQ(r.contour[k], (TPoint{0, 0})) << k;
  // An inverted T keeps flanges of at least 1 mm in its outline.
  r = Section("T", 300, 600, SectionTInverted);
  r.h1 = r.h2 = 0;
  r.b2 = 0;
  ASSERT_TRUE(ComputeSectionProperties(r));
  // One vertex of the eight goes: with b2 = 0 the tip of the right flange falls on the face of the
  // web at (150, -299). The left flange keeps the initialiser's width of 300, so its tip is at
  // -150 - 300 = -450, and the minimum height puts its top at -300 + 1 = -299.
  EXPECT_EQ(r.nvert, 7);
  EXPECT_EQ(r.contour[2], (TPoint{150, -299}));
  EXPECT_EQ(r.contour[6], (TPoint{-450, -299}));
}

TEST(SectionProperties, EveryDefaultEqualsItsComputedForm) {
  // One index runs through both tables, the beam types first and the column types after them.
  for (int k = 0; k < kDefaultBeamSectionTypeCount + kDefaultColumnSectionTypeCount; ++k) {
    const SectionTypeRecord& d =
        k < kDefaultBeamSectionTypeCount ? kDefaultBeamSectionTypes[k]
                                         : kDefaultColumnSectionTypes[k - kDefaultBeamSectionTypeCount];
    SCOPED_TRACE(d.nome);
    const SectionTypeRecord computed = Section(d.nome, d.b, d.h, d.forma);
    // This covers every byte, including the contour, the flags and whatever follows the end of the
    // name. After a change to the computation, the default tables must be brought into line with
    // it.
    EXPECT_EQ(std::memcmp(&computed, &d, sizeof d), 0);
    EXPECT_EQ(double(computed.EJ1), double(d.EJ1));
    EXPECT_EQ(double(computed.GJP), double(d.GJP));
  }
}

// Steel profiles are held in mm throughout, unlike the cm values of the section types: 19430000
// mm4 is 1943 cm4. Both shear areas equal the full area.
TEST(SectionProperties, SteelProfiles) {
  const SteelProfileRecord& ipe = kDefaultSteelProfiles[0];
  EXPECT_STREQ(ipe.nome, "IPE 200");
  EXPECT_EQ(ipe.b, 100);
  EXPECT_EQ(ipe.h, 200);
  EXPECT_EQ(ipe.area, 2850);
  EXPECT_EQ(ipe.shearArea[0], 2850);
  EXPECT_EQ(ipe.shearArea[1], 2850);
  EXPECT_EQ(ipe.inertia[0], 19430000);
  EXPECT_EQ(ipe.inertia[1], 1420000);
  EXPECT_EQ(ipe.modulus[0], 194000);
  EXPECT_EQ(ipe.modulus[1], 28500);
  EXPECT_EQ(ipe.torsion, 0);
  EXPECT_STREQ(kDefaultSteelProfiles[4].nome, "HEB 200");
  EXPECT_EQ(kDefaultSteelProfiles[2].inertia[0], 231300000);

  SteelProfileRecord r;
  // The filler makes a byte that InitSteelProfile does not write show up in the comparison; a
  // zeroed record could hide it.
  std::memset(&r, 0x5A, sizeof r);
  InitSteelProfile(r, "IPE 200", 100, 200, 2850, 2850, 2850, 19430000, 1420000, 0, 194000, 28500);
  EXPECT_EQ(std::memcmp(&r, &ipe, sizeof r), 0);
}

// ------------------------------------------------------------ table operations

// The two tables share every rule; a case names one of them.
struct TableCase {
  const char* name;
  bool columns;
  // Takes a one-based position and the record to insert.
  bool (*insert)(int, const SectionTypeRecord*);
  // Takes a one-based position and a place for the deleted record, which may be null.
  bool (*erase)(int, SectionTypeRecord*);
  RecordTable<SectionTypeRecord>* table;
  // A pointer to member, so that the same test code reads and writes the count of either table.
  int16_t DimensionsRecord::*count;
  int selection;
  int change;
};

const TableCase kTables[] = {
    {"beams", false, InsertBeamSectionType, DeleteBeamSectionType, &BeamSectionTable, &DimensionsRecord::nzt,
     SelectionBeamSection, ChangeBeamSectionData},
    {"columns", true, InsertColumnSectionType, DeleteColumnSectionType, &ColumnSectionTable,
     &DimensionsRecord::nzp, SelectionColumnSection, ChangeColumnSectionData},
};

// A default building with three spans and three column lines whose beams
// and columns use sections 1, 2 and 6 on level 0 and 2, 0 and 3 on level 1.
class SectionTables : public ::testing::TestWithParam<TableCase> {
 protected:
  void SetUp() override {
    CreateBuilding();
    Dimensions.nb = 3;
    Dimensions.nc = 3;
    // The values are one-based section positions, and 0 stands for no section. Types 4 and 5 stay
    // unused, while type 2 is used on both levels.
    const int16_t uses[2][3] = {{1, 2, 6}, {2, 0, 3}};
    for (int l = 0; l < 2; ++l)
      for (int i = 0; i < 3; ++i) Ref(l, i) = uses[l][i];
  }
  // The building, the flags and Flux are global, so what one test leaves would reach the next. The
  // model flag in particular is set by one of the tests.
  void TearDown() override {
    ProjectStateFlags.flag[FlagModel] = 0;
    DestroyBuilding();
    Flux.Reset();
  }
  const TableCase& T() const { return GetParam(); }
  TestAnalysisLayer analysis_;
  int16_t& Count() const { return Dimensions.*T().count; }
  // Level and index count from 0, the stored section from 1. The reference leads to the live
  // record, so tests also assign through it.
  int16_t& Ref(int level, int i) const {
    return T().columns ? LevelColumnTable.At(level, i).sezione : LevelSpanTable.At(level, i).sezione;
  }
  std::vector<int> Refs() const {
    std::vector<int> v;
    for (int l = 0; l < 2; ++l)
      for (int i = 0; i < 3; ++i) v.push_back(Ref(l, i));
    return v;
  }
  // Positions count from 1 and table slots from 0, so this must not be asked for position 0.
  std::string NameAt(int position) const { return (*T().table)[position - 1].nome; }

  RecordingUserInterface ui;
};

TEST_P(SectionTables, InsertingRenumbersEveryReference) {
  // The names are taken before the insertion, for the positions in use, to prove afterwards that
  // each renumbered reference still leads to the same type.
  const std::vector<std::string> before = {NameAt(1), NameAt(2), NameAt(3), NameAt(6)};
  const SectionTypeRecord added = Section("50x50", 500, 500, SectionRectangular);
  // References at or above the inserted position go up by one, so 2, 6 and 3 become 3, 7 and 4,
  // while 1 and the empty 0 stay.
  ASSERT_TRUE(T().insert(2, &added));
  EXPECT_EQ(Count(), 7);
  EXPECT_EQ(NameAt(2), "50x50");
  // Every beam or column keeps its section.
  EXPECT_EQ(Refs(), (std::vector<int>{1, 3, 7, 3, 0, 4}));
  EXPECT_EQ(NameAt(Ref(0, 0)), before[0]);
  EXPECT_EQ(NameAt(Ref(0, 1)), before[1]);
  EXPECT_EQ(NameAt(Ref(1, 2)), before[2]);
  EXPECT_EQ(NameAt(Ref(0, 2)), before[3]);
  EXPECT_EQ(T().columns ? Flux.columnSection : Flux.beamSection, 2);
  EXPECT_EQ(Flux.lastKind, T().change);

  // Appending grows past the capacity and renumbers nothing.
  for (int k = 0; k < 3; ++k) ASSERT_TRUE(T().insert(Count() + 1, &added));
  EXPECT_EQ(Count(), 10);
  EXPECT_GE(T().table->Capacity(), 10);
  EXPECT_EQ(Refs(), (std::vector<int>{1, 3, 7, 3, 0, 4}));
  EXPECT_EQ(NameAt(10), "50x50");

  // Inserting a copy of a type of the table itself.
  ASSERT_TRUE(T().insert(1, &(*T().table)[6]));
  EXPECT_EQ(NameAt(1), before[3]);
}

TEST_P(SectionTables, InsertionRefusals) {
  const SectionTypeRecord added = Section("50x50", 500, 500, SectionRectangular);
  // With six types the valid positions are 1 to 7, where 7 appends. A null record is refused even
  // at a valid position.
  EXPECT_FALSE(T().insert(0, &added));
  EXPECT_FALSE(T().insert(8, &added));
  EXPECT_FALSE(T().insert(1, nullptr));
  EXPECT_EQ(Count(), 6);
  EXPECT_EQ(Refs(), (std::vector<int>{1, 2, 6, 2, 0, 3}));
}

TEST_P(SectionTables, TheGeneratedModelFollowsOnlyWhileItExists) {
  std::vector<std::string> calls;
  // Each call is logged as table, direction and position, such as "B+3". The lambdas hold the
  // local list by reference and stay installed until the fixture goes, so nothing may trigger them
  // during TearDown.
  analysis_.sectionMembersInserted = [&calls](bool columns, int p) {
    calls.push_back(std::string(columns ? "C" : "B") + "+" + std::to_string(p));
  };
  analysis_.sectionMembersDeleted = [&calls](bool columns, int p) {
    calls.push_back(std::string(columns ? "C" : "B") + "-" + std::to_string(p));
  };
  const SectionTypeRecord added = Section("50x50", 500, 500, SectionRectangular);
  const std::string kind = T().columns ? "C" : "B";
  ASSERT_TRUE(T().insert(1, &added));
  EXPECT_TRUE(calls.empty());
  ProjectStateFlags.flag[FlagModel] = 1;
  ASSERT_TRUE(T().insert(3, &added));
  // Position 5 now holds the former type 3, moved up by both insertions and still used on level 1.
  // The deletion therefore asks, and it succeeds only if the recording interface answers OK with
  // nothing queued.
  ASSERT_TRUE(T().erase(5, nullptr));
  ASSERT_TRUE(T().insert(Count() + 1, &added));  // nothing moves
  EXPECT_EQ(calls, (std::vector<std::string>{kind + "+3", kind + "-5"}));
}

TEST_P(SectionTables, DeletingAUsedTypeAsksAndClearsItsUsers) {
  // Cancel: nothing changes, but the record was handed out.
  ui.QueueAnswer(AnswerCancel);
  SectionTypeRecord out = RecordTable<SectionTypeRecord>::Zero();
  EXPECT_FALSE(T().erase(2, &out));
  EXPECT_EQ(std::string(out.nome), NameAt(2));
  ASSERT_EQ(ui.messageBoxes.size(), 1u);
  EXPECT_EQ(ui.LastMessage().text, LoadResString(10003));
  // The resource text is in code page 1252, so it is converted before it is compared with the
  // UTF-8 literal.
  EXPECT_EQ(Cp1252ToUtf8(ui.LastMessage().text), "! Il tipo è utilizzato \n Vuoi cancellarlo ?");
  EXPECT_EQ(ui.LastMessage().caption, " Attenzione !!!");
  EXPECT_EQ(ui.LastMessage().icon, IconQuestion);
  EXPECT_EQ(ui.LastMessage().buttons, ButtonsOkCancel);
  EXPECT_EQ(Count(), 6);
  EXPECT_EQ(Refs(), (std::vector<int>{1, 2, 6, 2, 0, 3}));

  // OK: its users lose their section, later ones move down.
  const std::string third = NameAt(3), sixth = NameAt(6);
  ui.QueueAnswer(AnswerOk);
  // Cleared so that the kind checked below can only come from this deletion.
  Flux.lastKind = 0;
  ASSERT_TRUE(T().erase(2, nullptr));
  EXPECT_EQ(Count(), 5);
  // Both users of type 2 drop to 0, and the references above it go down by one: 6 to 5 and 3 to 2.
  EXPECT_EQ(Refs(), (std::vector<int>{1, 0, 5, 0, 0, 2}));
  EXPECT_EQ(NameAt(2), third);
  EXPECT_EQ(NameAt(5), sixth);
  EXPECT_EQ(T().columns ? Flux.columnSection : Flux.beamSection, 1);
  EXPECT_EQ(Flux.lastKind, T().change);

  // An unused type goes without a question and without a report.
  Flux.lastKind = 0;
  ASSERT_TRUE(T().erase(4, nullptr));
  // The two boxes are those of the cancelled and the confirmed deletion; this one added none. Flux
  // receives only the new selection, the position before the deleted one, and not a change of
  // data.
  EXPECT_EQ(ui.messageBoxes.size(), 2u);
  EXPECT_EQ(Flux.lastKind, T().columns ? SelectionColumnSection : SelectionBeamSection);
  EXPECT_EQ(T().columns ? Flux.columnSection : Flux.beamSection, 3);
  EXPECT_EQ(Refs(), (std::vector<int>{1, 0, 4, 0, 0, 2}));
}

TEST_P(SectionTables, TheLastTypeStays) {
  // k / 3 is the level and k % 3 the index. Without users, no deletion below stops to ask.
  for (int k = 0; k < 6; ++k) Ref(k / 3, k % 3) = 0;
  while (Count() > 1) ASSERT_TRUE(T().erase(Count(), nullptr));
  SectionTypeRecord out = RecordTable<SectionTypeRecord>::Zero();
  // The refusal still hands out the record, as the cancelled deletion does.
  EXPECT_FALSE(T().erase(1, &out));
  EXPECT_EQ(std::string(out.nome), NameAt(1));
  EXPECT_EQ(Count(), 1);
  EXPECT_FALSE(T().erase(2, nullptr));
  EXPECT_FALSE(T().erase(0, nullptr));
  // Neither the last type nor a position out of range leads to a question; the result alone tells
  // the caller.
  EXPECT_TRUE(ui.messageBoxes.empty());
}

// The case name becomes part of the test name, so it must be unique and made of characters that
// GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(BothTables, SectionTables, ::testing::ValuesIn(kTables),
                         [](const ::testing::TestParamInfo<TableCase>& info) { return std::string(info.param.name); });

}  // namespace
