#include "model/section_type.h"

RecordTable<SectionTypeRecord> BeamSectionTable;
RecordTable<SectionTypeRecord> ColumnSectionTable;

const char* const SectionShapeCodes[kSectionShapeCount] = {"Ret", "Tdi", "Tro", "Cir"};

namespace {

template <size_t N>
constexpr void SetName(char (&dst)[N], const char* src) {
  size_t i = 0;
  for (; src[i] != '\0' && i + 1 < N; ++i) dst[i] = src[i];
  for (; i < N; ++i) dst[i] = '\0';
}

// The contour of the 300 mm circle: 12 vertices at k * 30 degrees,
// (round(cos * H / 2), round(sin * B / 2)).
constexpr TPoint kCircle300[12] = {{150, 0},     {130, 75},   {75, 130},  {0, 150},
                                   {-75, 130},   {-130, 75},  {-150, 0},  {-130, -75},
                                   {-75, -130},  {0, -150},   {75, -130}, {130, -75}};

// A default section type as the initialiser and the property computation
// leave it: the sizes, the flanges of an inverted T (B wide, H / 4 high; the
// initialiser gives none to an upright T, and the computation clears them on
// a circle), the given properties, the contour, and both flags. Rectangles
// and T shapes get their contour here; a circle must be 300 mm across.
constexpr SectionTypeRecord MakeSection(const char* name, int16_t shape, int32_t B, int32_t H, double EA,
                                        double GA0, double GA1, double EJ0, double EJ1, double GJP,
                                        double centroid) {
  SectionTypeRecord r{};
  SetName(r.nome, name);
  r.forma = shape;
  r.b = B;
  r.h = H;
  if (shape == SectionTInverted) {
    r.b1 = r.b2 = B;
    r.h1 = r.h2 = H / 4;
  }
  r.EA = EA;
  r.GA0 = GA0;
  r.GA1 = GA1;
  r.EJ0 = EJ0;
  r.EJ1 = EJ1;
  r.GJP = GJP;
  r.centroid = centroid;

  const int32_t hb = B / 2, hh = H / 2;
  if (shape == SectionRectangular) {
    r.nvert = 4;
    r.contour[0] = {-hb, -hh};
    r.contour[1] = {hb, -hh};
    r.contour[2] = {hb, hh};
    r.contour[3] = {-hb, hh};
  } else if (shape == SectionTUpright) {
    r.nvert = 8;
    r.contour[0] = {-hb, -hh};
    r.contour[1] = {hb, -hh};
    r.contour[2] = {hb, hh - r.h2};
    r.contour[3] = {hb + r.b2, hh - r.h2};
    r.contour[4] = {hb + r.b2, hh};
    r.contour[5] = {-hb - r.b1, hh};
    r.contour[6] = {-hb - r.b1, hh - r.h1};
    r.contour[7] = {-hb, hh - r.h1};
  } else if (shape == SectionTInverted) {
    const int32_t h1 = r.h1 < 1 ? 1 : r.h1;
    const int32_t h2 = r.h2 < 1 ? 1 : r.h2;
    r.nvert = 8;
    r.contour[0] = {-hb - r.b1, -hh};
    r.contour[1] = {hb + r.b2, -hh};
    r.contour[2] = {hb + r.b2, hh - h2};
    r.contour[3] = {hb, hh - h2};
    r.contour[4] = {hb, hh};
    r.contour[5] = {-hb, hh};
    r.contour[6] = {-hb, hh - h1};
    r.contour[7] = {-hb - r.b1, hh - h1};
  } else {
    r.nvert = 12;
    for (int k = 0; k < 12; ++k) r.contour[k] = kCircle300[k];
  }
  r.computed = 1;
  r.inDesign = (B > 50 && H > 50) ? 1 : 0;
  return r;
}

// Properties in cm units: b = B / 10, h = H / 10, A0 = b h.
//  rectangle: EA = A0, GA0 = GA1 = A0 * 25 / 72, EJ0 = A0 h^2 / 12,
//    EJ1 = A0 b^2 / 12, GJP = A0 m^2 (1 - 0.5782 m / M) / 3 (m, M the smaller
//    and larger side);
//  T shapes: flanges A1 = b1 h1, A2 = b2 h2; EA = A = A0 + A1 + A2; centroid
//    u from the flange side; EJ0 = I0 + I1 + I2 - A u^2;
//    EJ1 = A0 b^2 / 12 + A1 (b1^2 / 3 + b^2 / 4) + A2 (b2^2 / 3 + b^2 / 4) + G^2 / A;
//    GA1 = A * 25 / 72; GA0 = (A0 + A1 h1 / h + A2 h2 / h) * 25 / 72;
//    GJP = (A0 b^2 + A1 h1^2 + A2 h2^2) / 3;
//  circle: EA = pi A0 / 4, GA0 = GA1 = EA * 25 / 72, EJ0 = A0 h^2 / 16,
//    EJ1 = A0 b^2 / 16, GJP = A0 b^2 h^2 / (b^2 + h^2) / 4.
// The values are those expressions evaluated in double, left to right.

constexpr SectionTypeRecord kBeam30x30 =
    MakeSection("30x30", SectionRectangular, 300, 300, 900, 312.5, 312.5, 67500, 67500, 113885.99999999999, 0);

}  // namespace

const SectionTypeRecord kDefaultBeamSectionTypes[kDefaultBeamSectionTypeCount] = {
    kBeam30x30,
    MakeSection("30x50", SectionRectangular, 300, 500, 1500, 520.83333333333337, 520.83333333333337, 312500,
                112500, 293886, 0),
    MakeSection("30x60", SectionRectangular, 300, 600, 1800, 625, 625, 540000, 135000, 383886, 0),
    MakeSection("30x70", SectionRectangular, 300, 700, 2100, 729.16666666666663, 729.16666666666663, 857500,
                157500, 473886, 0),
    MakeSection("90x21", SectionRectangular, 900, 210, 1890, 656.25, 656.25, 69457.5, 1275750,
                240347.02859999999, 0),
    MakeSection("40x70 T", SectionTInverted, 400, 700, 4200, 1093.75, 1458.3333333333333, 1822187.4999999991,
                1680000, 1636250, 26.25),
};

const SectionTypeRecord kDefaultColumnSectionTypes[kDefaultColumnSectionTypeCount] = {
    MakeSection("C 30", SectionCircular, 300, 300, 706.85834705770344, 245.43692606170259, 245.43692606170259,
                50625, 50625, 101250, 0),
    kBeam30x30,
    MakeSection("30x50", SectionRectangular, 300, 500, 1500, 520.83333333333337, 520.83333333333337, 312500,
                112500, 293886, 0),
    MakeSection("30x60", SectionRectangular, 300, 600, 1800, 625, 625, 540000, 135000, 383886, 0),
    MakeSection("40x40", SectionRectangular, 400, 400, 1600, 555.55555555555554, 555.55555555555554,
                213333.33333333334, 213333.33333333334, 359935.99999999994, 0),
    MakeSection("40x60 T", SectionTInverted, 400, 600, 3600, 937.5, 1250, 1147500, 1440000, 1370000, 22.5),
};

const SectionTypeRecord kDefaultSectionTemplate = kBeam30x30;

void ClearSectionType(SectionTypeRecord& record) { ZeroRecord(record); }

SectionTypeRecord& InitSectionType(SectionTypeRecord& record, const char* name, int32_t B, int32_t H,
                                   int16_t shape) {
  CopyField(record.nome, name);
  record.b = B;
  record.h = H;
  record.forma = shape;
  record.ap = 0;
  if (shape > 1) {
    record.b1 = B;
    record.b2 = B;
    record.h1 = H / 4;
    record.h2 = H / 4;
  }
  ComputeSectionProperties(record);
  return record;
}

// Hook: the property and contour computation by shape is filled in with the
// section-type operations; until then nothing is computed.
bool ComputeSectionProperties(SectionTypeRecord& record) { return false; }
