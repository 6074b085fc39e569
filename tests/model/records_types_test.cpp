// Type and material tables: compiled-in defaults, templates, Clear/Init
// functions and the byte images of the records.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "model/records/bar_type.h"
#include "model/records/concrete.h"
#include "model/records/footing_type.h"
#include "model/records/load_condition.h"
#include "model/records/section_type.h"
#include "model/records/slab_type.h"
#include "tests/support/record_bytes.h"

namespace {

// Joins the bytes low first, then narrows through uint16_t to int16_t so that the sign survives:
// FB FF reads as -5, not 65531. The offset is not checked against the size of the image.
int32_t I16(const std::vector<uint8_t>& b, size_t off) {
  return static_cast<int16_t>(static_cast<uint16_t>(b[off] | (b[off + 1] << 8)));
}

int32_t I32(const std::vector<uint8_t>& b, size_t off) {
  uint32_t v = 0;
  // Goes from the highest byte down, so that b[off] ends in the lowest eight bits.
  for (int i = 3; i >= 0; --i) v = (v << 8) | b[off + i];
  return static_cast<int32_t>(v);
}

// Rebuilds the 64 bits byte by byte and copies them into a double, which also works at offsets
// that are not a multiple of 8, such as 84 in the section record.
double F64(const std::vector<uint8_t>& b, size_t off) {
  uint64_t v = 0;
  for (int i = 7; i >= 0; --i) v = (v << 8) | b[off + i];
  double d;
  std::memcpy(&d, &v, 8);
  return d;
}

std::string Text(const std::vector<uint8_t>& b, size_t off, size_t width) {
  std::string s(reinterpret_cast<const char*>(b.data() + off), width);
  // Cuts at the first zero byte. With none in the field, find returns npos and the whole width is
  // kept, so the read never passes the field's end.
  return s.substr(0, s.find('\0'));
}

bool AllZero(const std::vector<uint8_t>& b, size_t off, size_t n) {
  return std::all_of(b.begin() + off, b.begin() + off + n, [](uint8_t c) { return c == 0; });
}

// Compares the whole image, reserved bytes and padding included, which is stricter than comparing
// fields: two records with equal values still differ if one was not cleared first.
template <class R>
bool SameBytes(const R& a, const R& b) {
  return std::memcmp(&a, &b, sizeof(R)) == 0;
}

// ---------------------------------------------------------------- sections

struct SectionCase {
  // Points into the compiled-in tables; nothing is copied or owned here.
  const SectionTypeRecord* record;
  const char* name;
  // Millimetres, while the names give centimetres: "30x50" is 300 by 500.
  int32_t B, H;
  // Picks the formulas in ReferenceProps: 0 is the rectangle, 3 the circle, and what is left, here
  // 2, the inverted T.
  int16_t shape;
  int16_t vertices;
};

// The rows name their table entries by index, so the tests that use them also fix the order of the
// two default tables. Inserting or moving a default type means changing this list too.
std::vector<SectionCase> SectionCases() {
  const SectionTypeRecord* bm = kDefaultBeamSectionTypes;
  const SectionTypeRecord* cl = kDefaultColumnSectionTypes;
  return {
      {&bm[0], "30x30", 300, 300, 0, 4},   {&bm[1], "30x50", 300, 500, 0, 4},
      {&bm[2], "30x60", 300, 600, 0, 4},   {&bm[3], "30x70", 300, 700, 0, 4},
      {&bm[4], "90x21", 900, 210, 0, 4},   {&bm[5], "40x70 T", 400, 700, 2, 8},
      {&cl[0], "C 30", 300, 300, 3, 12},   {&cl[1], "30x30", 300, 300, 0, 4},
      {&cl[2], "30x50", 300, 500, 0, 4},   {&cl[3], "30x60", 300, 600, 0, 4},
      {&cl[4], "40x40", 400, 400, 0, 4},   {&cl[5], "40x60 T", 400, 600, 2, 8},
  };
}

struct Props {
  // EJ0 is the moment that grows with the cube of the height, EJ1 the one that grows with the cube
  // of the width. The centroid is set only for the T; it stays 0 for the other shapes, and the
  // records must hold 0 there as well.
  double EA, GA0, GA1, EJ0, EJ1, GJP, centroid;
};

// The section properties worked out by hand from the sizes (cm units).
Props ReferenceProps(int shape, int32_t B, int32_t H) {
  // The record's millimetres become centimetres, so areas come out in cm2 and moments in cm4:
  // 30x50 gives b = 30, h = 50 and A0 = 1500.
  const double b = B / 10.0, h = H / 10.0, A0 = b * h;
  // The torsion formula needs the shorter side over the longer one, whichever is the width: for
  // 90x21, m is 21 and M is 90.
  const double m = std::min(b, h), M = std::max(b, h);
  Props p{};
  if (shape == 0) {
    p.EA = A0;
    p.GA0 = p.GA1 = A0 / 2.88;
    p.EJ0 = b * h * h * h / 12;
    p.EJ1 = h * b * b * b / 12;
    // For 30x50: 1500 x 900 x (1 - 0.5782 x 0.6) / 3 = 293886.
    p.GJP = A0 * m * m * (1 - 0.5782 * m / M) / 3;
  } else if (shape == 3) {
    // A circle (an ellipse b wide, h high): pi b h^3 / 64, and the polar
    // moment pi b^3 h^3 / (16 (b^2 + h^2)).
    p.EA = M_PI * A0 / 4;
    p.GA0 = p.GA1 = p.EA / 2.88;
    p.EJ0 = M_PI * b * h * h * h / 64;
    p.EJ1 = M_PI * h * b * b * b / 64;
    // With b = h = d this becomes pi d^4 / 32, twice EJ0, as it must be for a circle.
    p.GJP = M_PI * b * b * b * h * h * h / (16 * (b * b + h * h));
  } else {
    // Inverted T with a flange B wide and H / 4 high on each side of the web.
    const double fb = b, fh = (H / 4) / 10.0, Af = fb * fh;
    // For 40x70: web 40 x 70 = 2800, each flange 40 x 17.5 = 700, in all 4200 cm2.
    const double A = A0 + 2 * Af;
    // Height of the centroid above the foot, from the first moments of web and flanges. For 40x70:
    // (2800 x 35 + 1400 x 8.75) / 4200 = 26.25 cm.
    const double u = (A0 * h / 2 + 2 * Af * fh / 2) / A;
    p.EA = A;
    p.centroid = u;
    // Web and flanges all stand on the foot, so their moments are taken about it (area times
    // height squared over 3) and then moved to the centroid by taking off A u^2. For 40x70:
    // 4716250 - 2894062.5 = 1822187.5. This needs u, hence the order of the lines.
    p.EJ0 = A0 * h * h / 3 + 2 * Af * fh * fh / 3 - A * u * u;
    // About the vertical axis: the web plus each flange at (b + fb) / 2
    // from it (symmetric, so the centroid stays on the web axis).
    p.EJ1 = h * b * b * b / 12 + 2 * (fh * fb * fb * fb / 12 + Af * (b + fb) * (b + fb) / 4);
    p.GA1 = A / 2.88;
    // Here the flanges count only by their share of the height, fh / h, a quarter: for 40x70,
    // (2800 + 1400 x 0.25) / 2.88 = 1093.75, against 4200 / 2.88 for GA1.
    p.GA0 = (A0 + 2 * Af * fh / h) / 2.88;
    // Sum of the strips' areas times their thickness squared, over 3: the web is b thick and each
    // flange fh. For 40x70: (2800 x 1600 + 1400 x 306.25) / 3 = 1636250.
    p.GJP = (A0 * b * b + 2 * Af * fh * fh) / 3;
  }
  return p;
}

TEST(RecordsTypesSection, DefaultTablesHoldTheTwelveTypes) {
  for (const SectionCase& c : SectionCases()) {
    SCOPED_TRACE(c.name);
    const SectionTypeRecord& r = *c.record;
    EXPECT_STREQ(r.nome, c.name);
    EXPECT_EQ(r.b, c.B);
    EXPECT_EQ(r.h, c.H);
    EXPECT_EQ(r.forma, c.shape);
    EXPECT_EQ(r.nvert, c.vertices);
    EXPECT_EQ(r.computed, 1);
    EXPECT_EQ(r.inDesign, 1);
    EXPECT_EQ(r.ap, 0);
    if (c.shape == SectionTInverted) {
      // Each flange is as wide as the web, so a 40x70 T is 3 x 400 = 1200 mm wide over all.
      EXPECT_EQ(r.b1, c.B);
      EXPECT_EQ(r.b2, c.B);
      // Integer division, as in ReferenceProps: 700 / 4 = 175 and 600 / 4 = 150.
      EXPECT_EQ(r.h1, c.H / 4);
      EXPECT_EQ(r.h2, c.H / 4);
    } else {
      // The OR of the four is zero only if each of them is zero.
      EXPECT_EQ(r.b1 | r.h1 | r.b2 | r.h2, 0);
    }
    // Contour slots past the vertex count stay zero.
    for (int k = r.nvert; k < kSectionContourMax; ++k) EXPECT_EQ(r.contour[k].x | r.contour[k].y, 0) << k;
  }
}

TEST(RecordsTypesSection, PropertiesMatchTheShapeFormulas) {
  for (const SectionCase& c : SectionCases()) {
    SCOPED_TRACE(c.name);
    const SectionTypeRecord& r = *c.record;
    const Props p = ReferenceProps(c.shape, c.B, c.H);
    // No modulus enters these values in spite of the names: EA is the plain area in cm2, GA0 and
    // GA1 are areas over 2.88, or a reduced area for the T.
    EXPECT_DOUBLE_EQ(double(r.EA), p.EA);
    EXPECT_DOUBLE_EQ(double(r.GA0), p.GA0);
    EXPECT_DOUBLE_EQ(double(r.GA1), p.GA1);
    // EXPECT_NEAR takes an absolute tolerance, so it is scaled by the value itself. The moments
    // are long products, which may round differently when multiplied in another order.
    EXPECT_NEAR(double(r.EJ0), p.EJ0, 1e-9 * p.EJ0);
    EXPECT_NEAR(double(r.EJ1), p.EJ1, 1e-9 * p.EJ1);
    EXPECT_NEAR(double(r.GJP), p.GJP, 1e-9 * p.GJP);
    EXPECT_DOUBLE_EQ(double(r.centroid), p.centroid);
    EXPECT_EQ(r.zero140[0], 0.0f);
    EXPECT_EQ(r.zero140[1], 0.0f);
  }
  // Worked examples.
  const SectionTypeRecord& s = kDefaultBeamSectionTypes[1];  // 30x50
  EXPECT_DOUBLE_EQ(double(s.EA), 1500.0);
  EXPECT_DOUBLE_EQ(double(s.EJ0), 30.0 * 50 * 50 * 50 / 12);
  EXPECT_DOUBLE_EQ(double(s.EJ1), 50.0 * 30 * 30 * 30 / 12);
  EXPECT_DOUBLE_EQ(double(s.GA0), 1500 / 2.88);
  EXPECT_DOUBLE_EQ(double(s.GJP), 1500.0 * 900 * (1 - 0.5782 * 30 / 50) / 3);
  EXPECT_DOUBLE_EQ(double(kDefaultBeamSectionTypes[5].EA), 40.0 * 70 + 2 * 40 * 17.5);
  EXPECT_DOUBLE_EQ(double(kDefaultBeamSectionTypes[5].centroid), 26.25);
}

TEST(RecordsTypesSection, Contours) {
  const SectionTypeRecord& r = kDefaultBeamSectionTypes[1];  // 30x50
  // In millimetres about the middle of the rectangle, counter-clockwise from the lower left
  // corner. The order is part of what is checked.
  const TPoint rect[4] = {{-150, -250}, {150, -250}, {150, 250}, {-150, 250}};
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(r.contour[k].x, rect[k].x) << k;
    EXPECT_EQ(r.contour[k].y, rect[k].y) << k;
  }

  // Inverted T 40x70, flanges 400 x 175 on both sides of the web's foot.
  const SectionTypeRecord& t = kDefaultBeamSectionTypes[5];
  // The origin is at half the height, not at the centroid: y runs from -350 to 350, while the
  // centroid lies 262.5 mm above the foot. The flanges end at -350 + 175 = -175, and the web spans
  // x from -200 to 200.
  const TPoint tee[8] = {{-600, -350}, {600, -350}, {600, -175}, {200, -175},
                         {200, 350},   {-200, 350}, {-200, -175}, {-600, -175}};
  for (int k = 0; k < 8; ++k) {
    EXPECT_EQ(t.contour[k].x, tee[k].x) << k;
    EXPECT_EQ(t.contour[k].y, tee[k].y) << k;
  }

  // Circle of 300 mm: 12 vertices at k * 30 degrees, rounded.
  const SectionTypeRecord& c = kDefaultColumnSectionTypes[0];
  for (int k = 0; k < 12; ++k) {
    const double a = k * M_PI / 6;
    // The rounding matters: at 30 degrees x is 129.9 and becomes 130, and at 90 degrees the tiny
    // remainder of the cosine becomes 0.
    EXPECT_EQ(c.contour[k].x, static_cast<int32_t>(std::round(std::cos(a) * 150))) << k;
    EXPECT_EQ(c.contour[k].y, static_cast<int32_t>(std::round(std::sin(a) * 150))) << k;
  }
}

TEST(RecordsTypesSection, ByteImage) {
  // The T is the useful sample for the layout, since its flange sizes, centroid and eight vertices
  // are not zero.
  const std::vector<uint8_t> b = RecordBytes(kDefaultBeamSectionTypes[5]);  // "40x70 T"
  EXPECT_EQ(Text(b, 0, 20), "40x70 T");
  // The name takes 7 bytes; the other 13 of its 20 must be zero, not only the terminator.
  EXPECT_TRUE(AllZero(b, 7, 13));
  EXPECT_EQ(I16(b, 20), 2);
  EXPECT_EQ(I16(b, 22), 8);
  EXPECT_EQ(I16(b, 32), 1);
  EXPECT_EQ(I16(b, 36), 1);
  EXPECT_EQ(I32(b, 44), 400);
  EXPECT_EQ(I32(b, 48), 700);
  EXPECT_EQ(I32(b, 52), 400);
  EXPECT_EQ(I32(b, 56), 175);
  EXPECT_EQ(I32(b, 60), 400);
  EXPECT_EQ(I32(b, 64), 175);
  EXPECT_EQ(F64(b, 84), 4200.0);
  EXPECT_EQ(F64(b, 132), 26.25);
  EXPECT_EQ(I32(b, 180), -600);
  EXPECT_EQ(I32(b, 184), -350);
  // The y of the eighth vertex: each vertex takes 8 bytes, x first, so it lies at 180 + 56 + 4 =
  // 240.
  EXPECT_EQ(I32(b, 180 + 7 * 8 + 4), -175);
  EXPECT_TRUE(AllZero(b, 24, 8));
  EXPECT_TRUE(AllZero(b, 68, 16));
  EXPECT_TRUE(AllZero(b, 140, 40));
  // From the end of the eighth vertex, at 244, up to byte 408: the unused contour slots and what
  // follows them.
  EXPECT_TRUE(AllZero(b, 180 + 8 * 8, 408 - 180 - 8 * 8));
}

TEST(RecordsTypesSection, TemplateClearAndInit) {
  // The 30x30 rectangle is in both tables, at index 0 for beams and 1 for columns; the three
  // copies must stay equal byte for byte.
  EXPECT_TRUE(SameBytes(kDefaultSectionTemplate, kDefaultBeamSectionTypes[0]));
  EXPECT_TRUE(SameBytes(kDefaultSectionTemplate, kDefaultColumnSectionTypes[1]));
  EXPECT_STREQ(kDefaultSectionTemplate.nome, "30x30");

  // Starts from the T because its flanges and contour are filled, so a clear that missed them
  // would show.
  SectionTypeRecord r = kDefaultBeamSectionTypes[5];
  ClearSectionType(r);
  EXPECT_TRUE(SameBytes(r, RecordTable<SectionTypeRecord>::Zero()));

  // Shapes above 1 receive flanges B wide and H / 4 high; ap is cleared.
  r.ap = 60;
  SectionTypeRecord& same = InitSectionType(r, "50x90 T", 500, 900, SectionTInverted);
  // The initialiser returns its own argument, so a call can be passed straight on to another
  // function.
  EXPECT_EQ(&same, &r);
  EXPECT_STREQ(r.nome, "50x90 T");
  EXPECT_EQ(r.forma, SectionTInverted);
  EXPECT_EQ(r.b, 500);
  EXPECT_EQ(r.h, 900);
  EXPECT_EQ(r.ap, 0);
  EXPECT_EQ(r.b1, 500);
  EXPECT_EQ(r.b2, 500);
  EXPECT_EQ(r.h1, 225);
  EXPECT_EQ(r.h2, 225);

  // An upright T starts without flanges; a long name is cut to 19.
  ClearSectionType(r);
  InitSectionType(r, "a name longer than twenty", 300, 600, SectionTUpright);
  // The 19th character is the blank after "than", so the kept name ends in a space.
  EXPECT_EQ(std::string(r.nome), "a name longer than ");
  EXPECT_EQ(r.b1 | r.h1 | r.b2 | r.h2, 0);

  // The codes are indexed by the record's shape number, so their order must follow it: 2 is the
  // inverted T and 3 the circle, as in the default sections.
  EXPECT_STREQ(SectionShapeCodes[0], "Ret");
  EXPECT_STREQ(SectionShapeCodes[1], "Tdi");
  EXPECT_STREQ(SectionShapeCodes[2], "Tro");
  EXPECT_STREQ(SectionShapeCodes[3], "Cir");
}

// ---------------------------------------------------------------- footings

TEST(RecordsTypesFooting, DefaultTypeAndItsBytes) {
  const FootingTypeRecord& f = kDefaultFootingType;
  EXPECT_STREQ(f.nome, "90x90 h50");
  EXPECT_EQ(f.b1, 900);
  EXPECT_EQ(f.b2, 900);
  EXPECT_EQ(f.ht, 500);
  EXPECT_EQ(f.kw, 80);
  EXPECT_EQ(f.td, 60);
  EXPECT_EQ(f.angle, 0);
  EXPECT_EQ(f.computed, 1);
  EXPECT_EQ(f.sizesOk, 1);
  // Sizes are in mm but the area is in cm2 and the inertias in cm4: 90 x 90 = 8100 and 90^4 / 12 =
  // 5467500.
  EXPECT_DOUBLE_EQ(double(f.area), 8100.0);
  EXPECT_DOUBLE_EQ(double(f.inertia1), std::pow(90.0, 4) / 12);
  EXPECT_DOUBLE_EQ(double(f.inertia2), std::pow(90.0, 4) / 12);
  EXPECT_DOUBLE_EQ(double(f.cosAngle), 1.0);
  EXPECT_DOUBLE_EQ(double(f.sinAngle), 0.0);
  // Centred on the footing and in mm, in the same order as the rectangle's contour:
  // counter-clockwise from the lower left.
  const TPoint corners[4] = {{-450, -450}, {450, -450}, {450, 450}, {-450, 450}};
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(f.outline[k].x, corners[k].x) << k;
    EXPECT_EQ(f.outline[k].y, corners[k].y) << k;
  }

  const std::vector<uint8_t> b = RecordBytes(f);
  EXPECT_EQ(Text(b, 0, 20), "90x90 h50");
  EXPECT_EQ(I16(b, 20), 80);
  EXPECT_EQ(I16(b, 22), 60);
  EXPECT_EQ(I16(b, 24), 150);
  EXPECT_EQ(I16(b, 28), 30);
  EXPECT_EQ(I16(b, 36), 1);
  EXPECT_EQ(I16(b, 38), 1);
  EXPECT_EQ(I32(b, 52), 900);
  EXPECT_EQ(I32(b, 56), 900);
  EXPECT_EQ(I32(b, 60), 500);
  EXPECT_EQ(I32(b, 64), 8000);
  EXPECT_EQ(I32(b, 68), 0);
  EXPECT_EQ(I32(b, 612), -450);
  // The y of the fourth corner: three corners of 8 bytes after 612, then 4 bytes for its x.
  EXPECT_EQ(I32(b, 612 + 3 * 8 + 4), 450);
  EXPECT_EQ(F64(b, 676), 8100.0);
  EXPECT_EQ(F64(b, 700), 1.0);
  EXPECT_TRUE(AllZero(b, 26, 2));
  EXPECT_TRUE(AllZero(b, 30, 6));
  EXPECT_TRUE(AllZero(b, 40, 12));
  EXPECT_TRUE(AllZero(b, 72, 540));
  EXPECT_TRUE(AllZero(b, 644, 32));
  EXPECT_TRUE(AllZero(b, 708, 32));
}

TEST(RecordsTypesFooting, InitFromSourceOrDefault) {
  EXPECT_TRUE(SameBytes(kDefaultFootingTemplate, kDefaultFootingType));

  FootingTypeRecord r = RecordTable<FootingTypeRecord>::Zero();
  // A null source is allowed and selects the default type.
  InitFootingType(r, nullptr);
  EXPECT_TRUE(SameBytes(r, kDefaultFootingType));

  FootingTypeRecord src = kDefaultFootingType;
  CopyField(src.nome, "120x150");
  // Only the name and the sizes change; the area and the outline of src stay those of 90x90. The
  // comparison below therefore holds only if the record is copied as it is, with nothing worked
  // out again.
  src.b1 = 1200;
  src.b2 = 1500;
  InitFootingType(r, &src);
  EXPECT_TRUE(SameBytes(r, src));
  // Source and target are the same record: an initialiser that cleared the target before copying
  // would lose the data.
  InitFootingType(r, &r);  // a copy of itself
  EXPECT_TRUE(SameBytes(r, src));
}

// ---------------------------------------------------------------- slab types

// Self weight of a slab type, kg/m2, worked out from its geometry.
double SlabWeight(const SlabTypeRecord& s) {
  // A solid slab weighs 2.5 kg/m2 for each mm of thickness: 200 mm gives 500. Returning here also
  // keeps the zero block and rib sizes of "Platea" out of the divisions below.
  if (s.tipo == SlabSolid) return 2.5 * (s.hp + s.hm);
  // Blocks in a square metre, one for each block plus rib width and block length: 1e6 / (400 +
  // 100) / 250 = 8.
  const double blocksPerM2 = 1e6 / (s.bp + s.bt) / s.lp;
  // Volume of the rib beside one block: 250 x 100 x 160 = 4000000 mm3. The leading 1.0 makes the
  // product a double, so larger sizes cannot overflow 32 bits.
  const double ribMm3 = 1.0 * s.lp * s.bt * s.hp;
  // Topping, ribs and blocks: 2.5 x 40 = 100, 8 x 4000000 x 2.5e-6 = 80 and 8 x 1500 / 100 = 120,
  // in all 300. The division by 100 takes pp as hundredths of a kg.
  return 2.5 * s.hm + blocksPerM2 * ribMm3 * 2.5e-6 + blocksPerM2 * s.pp / 100.0;
}

TEST(RecordsTypesSlab, DefaultsPerKindAndForTheBuilding) {
  struct Row {
    const char* name;
    int16_t tipo, rt;
    int32_t bp, hp, lp, bt, hm, pp, pt;
  };
  const Row rows[3] = {
      {"Lat.cemento 1", 0, 0, 400, 160, 250, 100, 40, 1500, 300},
      {"Lat.cemento 2", 1, 100, 400, 160, 250, 100, 40, 1500, 300},
      {"Platea", 2, 0, 0, 0, 0, 0, 200, 1500, 500},
  };
  for (int k = 0; k < 3; ++k) {
    const SlabTypeRecord& s = kDefaultSlabTypes[k];
    SCOPED_TRACE(rows[k].name);
    EXPECT_STREQ(s.nome, rows[k].name);
    EXPECT_EQ(s.tipo, rows[k].tipo);
    EXPECT_EQ(s.rt, rows[k].rt);
    EXPECT_EQ(s.bp, rows[k].bp);
    EXPECT_EQ(s.hp, rows[k].hp);
    EXPECT_EQ(s.lp, rows[k].lp);
    EXPECT_EQ(s.bt, rows[k].bt);
    EXPECT_EQ(s.hm, rows[k].hm);
    EXPECT_EQ(s.pp, rows[k].pp);
    EXPECT_EQ(s.pt, rows[k].pt);
    // The stored weight is a constant of the record; this ties it to the geometry, so a default
    // whose sizes change without its weight fails here.
    EXPECT_DOUBLE_EQ(SlabWeight(s), s.pt);
    const std::vector<uint8_t> b = RecordBytes(s);
    EXPECT_EQ(I16(b, 20), rows[k].tipo);
    EXPECT_EQ(I16(b, 22), rows[k].rt);
    EXPECT_EQ(I32(b, 36), rows[k].bp);
    EXPECT_EQ(I32(b, 40), rows[k].hp);
    EXPECT_EQ(I32(b, 44), rows[k].lp);
    EXPECT_EQ(I32(b, 60), rows[k].bt);
    EXPECT_EQ(I32(b, 64), rows[k].hm);
    EXPECT_EQ(I32(b, 68), rows[k].pp);
    EXPECT_EQ(I32(b, 92), rows[k].pt);
    EXPECT_TRUE(AllZero(b, 24, 12));
    EXPECT_TRUE(AllZero(b, 48, 12));
    EXPECT_TRUE(AllZero(b, 72, 20));
    EXPECT_TRUE(AllZero(b, 96, 36));
  }
  // A new building has "Lat.cemento 1" and "Platea".
  EXPECT_TRUE(SameBytes(kDefaultBuildingSlabTypes[0], kDefaultSlabTypes[0]));
  EXPECT_TRUE(SameBytes(kDefaultBuildingSlabTypes[1], kDefaultSlabTypes[2]));
  // A new slab type starts empty, unlike sections and footings, whose templates are a usable
  // default type.
  EXPECT_TRUE(SameBytes(kDefaultSlabTypeTemplate, RecordTable<SlabTypeRecord>::Zero()));
  EXPECT_STREQ(SlabRibTypeNames[0], "nervato");
  EXPECT_STREQ(SlabRibTypeNames[1], "nerv.incr.");
  EXPECT_STREQ(SlabRibTypeNames[2], "soletta");
}

TEST(RecordsTypesSlab, InitByKind) {
  SlabTypeRecord r;
  for (int16_t kind = 0; kind < 3; ++kind) {
    // Fills the record with a value that is not zero, so that any byte InitSlabType leaves alone
    // shows in the comparison.
    std::memset(&r, 0x5A, sizeof r);
    EXPECT_EQ(&InitSlabType(r, kind), &r);
    EXPECT_TRUE(SameBytes(r, kDefaultSlabTypes[kind])) << kind;
  }
  // A kind outside 0 to 2 is not refused or corrected: the record is cleared and keeps the number
  // as given, even -1.
  for (int16_t kind : {int16_t(3), int16_t(-1), int16_t(100)}) {
    std::memset(&r, 0x5A, sizeof r);
    InitSlabType(r, kind);
    SlabTypeRecord expected = RecordTable<SlabTypeRecord>::Zero();
    expected.tipo = kind;
    EXPECT_TRUE(SameBytes(r, expected)) << kind;
  }
  std::memset(&r, 0x5A, sizeof r);
  ClearSlabType(r);
  EXPECT_TRUE(SameBytes(r, RecordTable<SlabTypeRecord>::Zero()));
}

// ---------------------------------------------------------------- concretes

// The values derived from Rck, worked out from the code formulas.
ConcreteClassRecord ReferenceConcrete(int32_t R) {
  // Starts from a zero record because the result is compared whole; the name stays empty here and
  // the caller fills it in.
  ConcreteClassRecord c = RecordTable<ConcreteClassRecord>::Zero();
  // From Rck in kg/cm2 to the cylinder strength in N/mm2: Rck 300 gives 0.83 x 300 / 10.2 = 24.4.
  const double f = 0.83 * R / 10.2;
  auto rnd = [](double v) { return static_cast<int32_t>(std::round(v)); };
  c.rck = R;
  // In hundredths of kg/cm2: 83 x 300 = 24900, which is 249 kg/cm2.
  c.fck = rnd(83.0 * R);
  // The exponent is written 0.66666, not 2/3. The results are compared as whole integers, so
  // another approximation could change the last digit.
  c.fctk = rnd(214.2 * std::pow(f, 0.66666));
  // Worked from fck after its rounding, as fbk is from fctk and fba from tc0. The order of the
  // lines and the rounding at each step are thus part of the result.
  c.ftk = rnd(0.225 * c.fck);
  c.fbk = rnd(2.25 * c.fctk);
  // For Rck 300: 100 x (60 + 150 / 4) = 9750. Rck 150 is the base of this and the next two
  // formulas, which give 60, 4 and 14 there before the factor 100.
  c.fca = rnd(100 * (60 + (R - 150) / 4.0));
  c.tc0 = rnd(100 * (4 + (R - 150) / 75.0));
  // For Rck 300: 100 x (14 + 150 / 35) = 1828.57, rounded to 1829.
  c.tc1 = rnd(100 * (14 + (R - 150) / 35.0));
  c.fba = rnd(3.0 * c.tc0);
  c.ec = 20;
  c.ecu = 35;
  c.Ec = rnd(224400 * std::pow((f + 8) / 10, 0.3));
  // Taken from the rounded Ec and then cut, not rounded like the other values; using rnd here
  // could give one unit more.
  c.Gc = static_cast<int32_t>(c.Ec * 5.0 / 12);
  c.ps = 2500;
  c.def = 1;
  return c;
}

TEST(RecordsTypesConcrete, DefaultsAreDerivedFromRck) {
  const char* names[3] = {"C20/25 Rck250", "C25/30 Rck300", "C28/35 Rck350"};
  const int32_t rck[3] = {250, 300, 350};
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(names[k]);
    ConcreteClassRecord expected = ReferenceConcrete(rck[k]);
    CopyField(expected.nome, names[k]);
    EXPECT_TRUE(SameBytes(kDefaultConcreteClasses[k], expected));
    // The comparison above already covers these fields; they are repeated because it can only say
    // that the bytes differ, while these show which value and by how much.
    EXPECT_EQ(kDefaultConcreteClasses[k].fck, expected.fck);
    EXPECT_EQ(kDefaultConcreteClasses[k].fctk, expected.fctk);
    EXPECT_EQ(kDefaultConcreteClasses[k].Ec, expected.Ec);
    EXPECT_EQ(kDefaultConcreteClasses[k].Gc, expected.Gc);
  }
  // The worked example of the code: C25/30.
  const ConcreteClassRecord& c = kDefaultConcreteClasses[1];
  EXPECT_EQ(c.fck, 24900);
  EXPECT_EQ(c.fca, 9750);
  EXPECT_EQ(c.tc0, 600);
  EXPECT_EQ(c.tc1, 1829);
  EXPECT_EQ(c.fba, 1800);
  EXPECT_EQ(c.ec, 20);
  EXPECT_EQ(c.ecu, 35);
  EXPECT_EQ(c.ps, 2500);

  const std::vector<uint8_t> b = RecordBytes(c);
  EXPECT_EQ(Text(b, 0, 20), "C25/30 Rck300");
  EXPECT_EQ(I32(b, 20), 300);
  EXPECT_EQ(I32(b, 24), 24900);
  EXPECT_EQ(I32(b, 40), 9750);
  EXPECT_EQ(I32(b, 48), 1829);
  EXPECT_EQ(I32(b, 56), 20);
  EXPECT_EQ(I32(b, 60), 35);
  EXPECT_EQ(I32(b, 72), 2500);
  EXPECT_EQ(I16(b, 100), 1);
  // Nothing is stored between ps, which ends at 76, and the flag at 100; the last check covers the
  // bytes after the flag.
  EXPECT_TRUE(AllZero(b, 76, 24));
  EXPECT_TRUE(AllZero(b, 102, 6));
}

TEST(RecordsTypesConcrete, TemplateClearAndInit) {
  EXPECT_TRUE(SameBytes(kDefaultConcreteTemplate, RecordTable<ConcreteClassRecord>::Zero()));
  ConcreteClassRecord r = kDefaultConcreteClasses[2];
  ClearConcreteClass(r);
  EXPECT_TRUE(SameBytes(r, RecordTable<ConcreteClassRecord>::Zero()));

  // A dirty record shows whether InitConcreteClass clears the bytes it does not set, which the
  // checks on the image below look for.
  std::memset(&r, 0x5A, sizeof r);
  EXPECT_EQ(&InitConcreteClass(r, "Rck400", 400), &r);
  EXPECT_STREQ(r.nome, "Rck400");
  EXPECT_EQ(r.rck, 400);
  const std::vector<uint8_t> b = RecordBytes(r);
  // "Rck400" and its terminator take bytes 0 to 6. The rest of the field must be zero too, since a
  // plain string copy would leave the 0x5A there.
  EXPECT_TRUE(AllZero(b, 7, 13));
  EXPECT_TRUE(AllZero(b, 76, 24));
  EXPECT_TRUE(AllZero(b, 102, 6));
}

// ---------------------------------------------------------------- bar types

TEST(RecordsTypesBar, SevenDefaultSteels) {
  struct Row {
    const char* name;
    // In the order of the record, where the eight values follow the name as 16-bit integers from
    // offset 20 to 34.
    int16_t ts, ta, dr, la, gl, gs, gmb, me;
  };
  const Row rows[7] = {
      {"FeB22K", 2200, 1200, 240, 40, 9, 6, 225, 2100}, {"FeB32K", 3200, 1600, 230, 60, 9, 6, 225, 2100},
      {"FeB38Knc", 3800, 1900, 140, 30, 0, 6, 100, 2100}, {"FeB38K", 3800, 2200, 140, 30, 0, 6, 100, 2100},
      {"FeB44K", 4400, 2600, 120, 40, 0, 6, 100, 2100},  {"B450A", 4500, 2600, 25, 40, 0, 6, 100, 2100},
      {"B450C", 4500, 2600, 75, 40, 0, 6, 100, 2100},
  };
  for (int k = 0; k < 7; ++k) {
    SCOPED_TRACE(rows[k].name);
    const std::vector<uint8_t> b = RecordBytes(kDefaultBarTypes[k]);
    EXPECT_EQ(Text(b, 0, 20), rows[k].name);
    EXPECT_EQ(I16(b, 20), rows[k].ts);
    EXPECT_EQ(I16(b, 22), rows[k].ta);
    EXPECT_EQ(I16(b, 24), rows[k].dr);
    EXPECT_EQ(I16(b, 26), rows[k].la);
    EXPECT_EQ(I16(b, 28), rows[k].gl);
    EXPECT_EQ(I16(b, 30), rows[k].gs);
    EXPECT_EQ(I16(b, 32), rows[k].gmb);
    EXPECT_EQ(I16(b, 34), rows[k].me);
    EXPECT_TRUE(AllZero(b, std::strlen(rows[k].name), 20 - std::strlen(rows[k].name)));
    EXPECT_TRUE(AllZero(b, 36, 8));
  }
  // A new bar type starts as a copy of the first steel, FeB22K, not as an empty row.
  EXPECT_TRUE(SameBytes(kDefaultBarTypeTemplate, kDefaultBarTypes[0]));
}

// ---------------------------------------------------------------- load conditions

TEST(RecordsTypesLoad, CategoryDefaultsAreTheDefaultConditions) {
  struct Row {
    const char* code;
    const char* shortName;
    const char* name;
    int16_t psi0, psi1, psi2;
    // An index into LoadConditionKindNames: 1 permanent, 2 from use by people, 3 natural, with 0
    // kept for no condition.
    int kind;
  };
  const Row rows[kLoadCategoryCount] = {
      {"Per", "Permanente", "Permanente", 100, 100, 100, 1},
      {"Ter", "Termico", "Termico", 60, 50, 0, 3},
      {"Vab", "Abitazioni", "Abitazioni, uffici", 70, 50, 30, 2},
      {"Vaf", "A.affollati", "Ambienti affollati", 70, 70, 60, 2},
      {"Vcm", "A.commerciali", "Ambienti commerciali", 70, 70, 60, 2},
      {"Vma", "Bibl.Magaz.", "Biblioteche, archivi", 100, 90, 80, 2},
      {"Vpa1", "Parcheggi1", "Parcheggi (p<30kN)", 70, 70, 60, 2},
      {"Vpa2", "Parcheggi2", "Parcheggi (p>30kN)", 70, 50, 30, 2},
      {"Vco", "Coperture", "Coperture", 60, 30, 20, 2},
      {"Vve", "Vento", "Vento", 60, 20, 0, 3},
      {"Vne1", "Neve BQ", "Neve (q<1000 m)", 50, 20, 0, 3},
      {"Vne2", "Neve AQ", "Neve (q>1000 m)", 70, 50, 20, 3},
      {"Sis", "Sisma", "Sisma", 100, 100, 100, 3},
      {"Nl1", "NonLineare1", "Nonlineare sismico", 100, 100, 100, 3},
      {"Nl2", "NonLineare2", "Nonlineare non sismico", 100, 100, 100, 3},
  };
  for (int k = 0; k < kLoadCategoryCount; ++k) {
    SCOPED_TRACE(rows[k].name);
    const LoadConditionRecord& r = kDefaultLoadConditions[k];
    // Codes, short names and default conditions are separate arrays that share the category as
    // index. A category added or moved in one has to be added or moved in all of them, or the rows
    // here no longer agree.
    EXPECT_STREQ(LoadCategoryCodes[k], rows[k].code);
    EXPECT_STREQ(LoadCategoryNames[k], rows[k].shortName);
    // The kind is worked out from the category, not read from a field of its own: the last test
    // changes only cat and the kind follows.
    EXPECT_EQ(LoadConditionKind(r), rows[k].kind);
    const std::vector<uint8_t> b = RecordBytes(r);
    EXPECT_EQ(Text(b, 0, 32), rows[k].name);
    EXPECT_TRUE(AllZero(b, std::strlen(rows[k].name), 32 - std::strlen(rows[k].name)));
    EXPECT_EQ(I16(b, 32), 0);  // rowTag
    // Each default condition carries its own position as category, which ties the order of the
    // table to the category numbers.
    EXPECT_EQ(I16(b, 34), k);  // cat
    EXPECT_EQ(I16(b, 36), rows[k].psi0);
    EXPECT_EQ(I16(b, 38), rows[k].psi1);
    EXPECT_EQ(I16(b, 40), rows[k].psi2);
    EXPECT_EQ(I16(b, 42), 0);
    EXPECT_EQ(I16(b, 44), 0);  // u
  }
  // A new building: twelve user conditions, then the three fixed ones.
  EXPECT_EQ(kDefaultUserLoadConditions + kFixedLoadConditions, kLoadCategoryCount);
  EXPECT_STREQ(kDefaultLoadConditions[0].nome, "Permanente");
  // The fixed conditions begin right after the user ones, at index 12, and their order counts:
  // earthquake first, then the two nonlinear ones at 13 and 14.
  EXPECT_STREQ(kDefaultLoadConditions[kDefaultUserLoadConditions].nome, "Sisma");
  EXPECT_STREQ(kDefaultLoadConditions[kDefaultUserLoadConditions + 1].nome, "Nonlineare sismico");
  EXPECT_STREQ(kDefaultLoadConditions[kDefaultUserLoadConditions + 2].nome, "Nonlineare non sismico");

  EXPECT_STREQ(LoadConditionKindNames[0], "non presente");
  EXPECT_STREQ(LoadConditionKindNames[1], "Permanente");
  EXPECT_STREQ(LoadConditionKindNames[2], "Antropico");
  EXPECT_STREQ(LoadConditionKindNames[3], "Naturale");
}

TEST(RecordsTypesLoad, KindOutsideTheCategories) {
  // Starts from a valid condition of kind 2, so a result of none can come only from the changed
  // category.
  LoadConditionRecord r = kDefaultLoadConditions[2];
  // The values just outside the 15 categories, -1 and 15, and the two ends of the 16-bit range. A
  // lookup that tested only the upper bound would read before its table for the negative ones.
  for (int16_t cat : {int16_t(-1), int16_t(15), int16_t(-32768), int16_t(32767)}) {
    r.cat = cat;
    EXPECT_EQ(LoadConditionKind(r), LoadClassNone) << cat;
  }
}

}  // namespace
