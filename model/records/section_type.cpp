/*
 * Keeps the beam and column section types of a project: it computes their cross-section properties
 * and outline, supplies ready-made defaults, and inserts or deletes types while keeping references
 * to them right. A record gets its sizes and shape first; ComputeSectionProperties then fills the
 * properties and calls BuildSectionContour for the outline. Types are numbered from 1 but stored
 * from slot 0, with their counts in Dimensions. Inserting or deleting renumbers the types behind
 * it, so the table, the references on every level in use and the generated model's geometry are
 * changed together.
 */
#include "model/records/section_type.h"

#include <cmath>

#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/fields.h"
#include "model/hub/flux.h"
#include "model/layers.h"
#include "model/records/level.h"
#include "model/records/project.h"
#include "model/records/span.h"
#include "platform/numbers.h"
#include "platform/ui.h"
#include "platform/numbers.h"

RecordTable<SectionTypeRecord> BeamSectionTable;
RecordTable<SectionTypeRecord> ColumnSectionTable;

// Indexed by SectionShape, so the order must follow the enum values.
const char* const SectionShapeCodes[kSectionShapeCount] = {"Ret", "Tdi", "Tro", "Cir"};

namespace {

// The contour of the 300 mm circle: 12 vertices at k * 30 degrees,
// (round(cos * H / 2), round(sin * B / 2)).
constexpr TPoint kCircle300[12] = {{150, 0},     {130, 75},   {75, 130},  {0, 150},
                                   {-75, 130},   {-130, 75},  {-150, 0},  {-130, -75},
                                   {-75, -130},  {0, -150},   {75, -130}, {130, -75}};

// A default section type as the initialiser and the property computation
// leave it: the sizes, the flanges of an inverted T (B wide, H / 4 high; the
// initialiser gives none to an upright T, and the computation clears them on
// a circle), the given properties, the contour, and both flags. Rectangles
// and T shapes get their contour here (as BuildSectionContour draws it); a
// circle must be 300 mm across.
constexpr SectionTypeRecord MakeSection(const char* name, int16_t shape, int32_t B, int32_t H, double EA,
                                        double GA0, double GA1, double EJ0, double EJ1, double GJP,
                                        double centroid) {
  // Value-initialised, so what is not set below, such as ap, the reserved bytes and unused contour
  // slots, is zero.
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

  // The outline code repeats BuildSectionContour in a form the compiler can evaluate; a change to
  // the geometry there has to be made here too.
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
    r.contour[2] = {hb + r.b2, -hh + h2};
    r.contour[3] = {hb, -hh + h2};
    r.contour[4] = {hb, hh};
    r.contour[5] = {-hb, hh};
    r.contour[6] = {-hb, -hh + h1};
    r.contour[7] = {-hb - r.b1, -hh + h1};
  } else {
    r.nvert = 12;
    for (int k = 0; k < 12; ++k) r.contour[k] = kCircle300[k];
  }
  r.computed = 1;
  // Both limits are strict and must match ComputeSectionProperties: a side of exactly 50 mm gives
  // 0.
  r.inDesign = (B > 50 && H > 50) ? 1 : 0;
  return r;
}

// The properties are those ComputeSectionProperties gives for the sizes (a
// test holds every default equal to its computed form), written out to the
// last bit so that the defaults exist before any code runs.

constexpr SectionTypeRecord kBeam30x30 =
    MakeSection("30x30", SectionRectangular, 300, 300, 900, 312.5, 312.5, 67500, 67500, 113885.99999999999, 0);

}  // namespace

// After B and H the arguments are EA, GA0, GA1, EJ0, EJ1, GJP and centroid, in cm units. For
// "30x50" the area is 30 * 50 = 1500, EJ0 is 1500 * 50^2 / 12 = 312500 and EJ1 is 1500 * 30^2 / 12
// = 112500.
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
                2800000, 1636250, 26.25),
};

const SectionTypeRecord kDefaultColumnSectionTypes[kDefaultColumnSectionTypeCount] = {
    MakeSection("C 30", SectionCircular, 300, 300, 706.85834705770344, 245.43692606170259, 245.43692606170259,
                39760.782021995823, 39760.782021995823, 79521.564043991631, 0),
    kBeam30x30,
    MakeSection("30x50", SectionRectangular, 300, 500, 1500, 520.83333333333337, 520.83333333333337, 312500,
                112500, 293886, 0),
    MakeSection("30x60", SectionRectangular, 300, 600, 1800, 625, 625, 540000, 135000, 383886, 0),
    MakeSection("40x40", SectionRectangular, 400, 400, 1600, 555.55555555555554, 555.55555555555554,
                213333.33333333334, 213333.33333333334, 359935.99999999994, 0),
    MakeSection("40x60 T", SectionTInverted, 400, 600, 3600, 937.5, 1250, 1147500, 2400000, 1370000, 22.5),
};

const SectionTypeRecord kDefaultSectionTemplate = kBeam30x30;

namespace {

constexpr SteelProfileRecord MakeSteelProfile(const char* name, int32_t b, int32_t h, int32_t area,
                                              int32_t inertiaStrong, int32_t inertiaWeak, int32_t modulusStrong,
                                              int32_t modulusWeak) {
  SteelProfileRecord r{};
  SetName(r.nome, name);
  r.b = b;
  r.h = h;
  r.area = area;
  r.shearArea[0] = r.shearArea[1] = area;
  r.inertia[0] = inertiaStrong;
  r.inertia[1] = inertiaWeak;
  r.modulus[0] = modulusStrong;
  r.modulus[1] = modulusWeak;
  return r;
}

}  // namespace

// The moduli are rounded table values, close to the inertia over half the side: "IPE 200" has
// 19430000 / 100 = 194300 against the 194000 stored.
const SteelProfileRecord kDefaultSteelProfiles[kDefaultSteelProfileCount] = {
    MakeSteelProfile("IPE 200", 100, 200, 2850, 19430000, 1420000, 194000, 28500),
    MakeSteelProfile("IPE 300", 150, 300, 5380, 83560000, 6040000, 557000, 80500),
    MakeSteelProfile("IPE 400", 180, 400, 8450, 231300000, 13180000, 1160000, 146000),
    MakeSteelProfile("HEB 100", 100, 100, 2600, 4500000, 1670000, 90000, 33000),
    MakeSteelProfile("HEB 200", 200, 200, 7810, 56960000, 20030000, 570000, 200000),
};

void ClearSectionType(SectionTypeRecord& record) { ZeroRecord(record); }

// The record is not zeroed first: an upright T keeps the flange sizes it already held, and the
// reserved bytes stay as they were. The result of the computation is not returned, so a caller
// learns of refused sizes from `computed` being 0.
SectionTypeRecord& InitSectionType(SectionTypeRecord& record, const char* name, int32_t B, int32_t H,
                                   int16_t shape) {
  CopyField(record.nome, name);
  record.b = B;
  record.h = H;
  record.forma = shape;
  record.ap = 0;
  // Must come before the computation, which reads the flanges of an inverted T and clears those of
  // a circle.
  if (shape > 1) {
    record.b1 = B;
    record.b2 = B;
    record.h1 = H / 4;
    record.h2 = H / 4;
  }
  ComputeSectionProperties(record);
  return record;
}

namespace {


// The columns' section references live in LevelColumnTable, the beams' in
// LevelSpanTable; both are walked over the levels and items in use.
template <class Visit>
void ForEachSectionReference(bool columns, Visit visit) {
  // Each loop stops at the smaller of the count in use and the table's own size, so a count ahead
  // of the allocation never indexes past it. The visitor receives the reference itself and may
  // rewrite it.
  const int levels = Dimensions.nl;
  if (columns) {
    for (int l = 0; l < levels && l < LevelColumnTable.Levels(); ++l)
      for (int i = 0; i < Dimensions.nc && i < LevelColumnTable.RowCapacity(); ++i)
        visit(LevelColumnTable.At(l, i).sezione);
  } else {
    for (int l = 0; l < levels && l < LevelSpanTable.Levels(); ++l)
      for (int i = 0; i < Dimensions.nb && i < LevelSpanTable.RowCapacity(); ++i)
        visit(LevelSpanTable.At(l, i).sezione);
  }
}

bool GrowSectionTable(RecordTable<SectionTypeRecord>& table, int count) {
  if (count <= table.Capacity()) return true;
  return table.Reallocate(count);
}

bool InsertSectionType(bool columns, int position, const SectionTypeRecord* record) {
  RecordTable<SectionTypeRecord>& table = columns ? ColumnSectionTable : BeamSectionTable;
  int16_t& count = columns ? Dimensions.nzp : Dimensions.nzt;
  if (!record || position < 1 || position > count + 1) return false;
  const SectionTypeRecord copy = *record;  // the record may live in the table itself
  // The count goes up first because the grow functions take the wanted size from Dimensions; it is
  // taken back when memory is short, before anything else has changed.
  ++count;
  if (!(columns ? GrowColumnSectionTable() : GrowBeamSectionTable())) {
    --count;
    return false;
  }
  if (position < count) {
    // Runs from the top down so that no type is overwritten before it has moved. Inserting at 2
    // among 4 types copies slot 3 to 4, 2 to 3 and 1 to 2, and references 2, 3, 4 become 3, 4, 5.
    // Appending skips this block, as nothing lies behind the new type. A reference of 0 (none)
    // stays 0, since position is at least 1.
    for (int k = count - 1; k >= position; --k) table[k] = table[k - 1];
    ForEachSectionReference(columns, [position](int16_t& s) {
      if (s >= position) ++s;
    });
    if (ProjectStateFlags.flag[FlagModel]) Analysis().SectionMembersInserted(columns, position);
  }
  table[position - 1] = copy;
  Flux.SetCurrent(columns ? SelectionColumnSection : SelectionBeamSection, position);
  Flux.NotifyChange(columns ? ChangeColumnSectionData : ChangeBeamSectionData, InvalidationUnsaved);
  return true;
}

bool DeleteSectionType(bool columns, int position, SectionTypeRecord* out) {
  RecordTable<SectionTypeRecord>& table = columns ? ColumnSectionTable : BeamSectionTable;
  int16_t& count = columns ? Dimensions.nzp : Dimensions.nzt;
  if (position < 1 || position > count || position > table.Capacity()) return false;
  // Copied before the remaining refusals, so `out` is filled even when the function then returns
  // false for the last type or a cancelled question.
  if (out) *out = table[position - 1];
  if (count < 2) return false;
  bool used = false;
  // This first pass only looks; the question is asked before anything is changed, so Cancel leaves
  // table and references intact.
  ForEachSectionReference(columns, [&used, position](int16_t& s) { used = used || s == position; });
  if (used && ShowMessage(10003, 10000, IconQuestion, ButtonsOkCancel) != AnswerOk) return false;
  // Closes the gap from the bottom up, then zeroes the slot left over at the end. Deleting type 3
  // of 5 moves 4 to 3 and 5 to 4; references to 3 become 0, 4 becomes 3 and 5 becomes 4.
  for (int k = position; k < count; ++k) table[k - 1] = table[k];
  ZeroRecord(table[count - 1]);
  ForEachSectionReference(columns, [position](int16_t& s) {
    if (s == position)
      s = 0;
    else if (s > position)
      --s;
  });
  if (ProjectStateFlags.flag[FlagModel]) Analysis().SectionMembersDeleted(columns, position);
  --count;
  // Deleting type 1 passes 0 here.
  Flux.SetCurrent(columns ? SelectionColumnSection : SelectionBeamSection, position - 1);
  if (used) Flux.NotifyChange(columns ? ChangeColumnSectionData : ChangeBeamSectionData, InvalidationStructure);
  return true;
}

}  // namespace

// Both flags are cleared before the first check, so every early return leaves them 0. The property
// fields are not cleared then and may still hold earlier values; read them only while `computed`
// is 1.
bool ComputeSectionProperties(SectionTypeRecord& r) {
  r.computed = 0;
  r.inDesign = 0;
  if (r.b <= 0 || r.h <= 0) return false;
  // Divided as doubles, so 215 mm becomes 21.5 cm and no millimetres are lost.
  const double b = r.b / 10.0, h = r.h / 10.0, A0 = b * h;
  const double m = b < h ? b : h, M = b < h ? h : b;
  switch (r.forma) {
    case SectionRectangular:
      r.b1 = r.h1 = r.b2 = r.h2 = 0;
      r.EA = A0;
      r.centroid = 0.0;
      r.GA0 = r.GA1 = A0 * 25.0 / 72.0;
      r.EJ0 = A0 * h * h / 12.0;
      r.EJ1 = A0 * b * b / 12.0;
      // For 30 x 50 cm: 1500 * 900 * (1 - 0.5782 * 30 / 50) / 3 = 293886.
      r.GJP = A0 * m * m * (1.0 - 0.5782 * m / M) / 3.0;
      break;
    case SectionTUpright:
    case SectionTInverted: {
      if (r.h1 >= r.h || r.h2 >= r.h) return false;
      const double b1 = r.b1 / 10.0, h1 = r.h1 / 10.0, b2 = r.b2 / 10.0, h2 = r.h2 / 10.0;
      const double A1 = b1 * h1, A2 = b2 * h2, A = A0 + A1 + A2;
      // Static and second moments about the flange side.
      const double S = A0 * h / 2.0 + A1 * h1 / 2.0 + A2 * h2 / 2.0;
      const double I = A0 * h * h / 3.0 + A1 * h1 * h1 / 3.0 + A2 * h2 * h2 / 3.0;
      // For the default "40x70 T" (flanges 40 x 17.5 cm): S = 98000 + 2 * 6125 = 110250 and A =
      // 2800 + 2 * 700 = 4200, so u = 26.25 cm.
      const double u = S / A;
      r.EA = A;
      r.centroid = u;
      r.EJ0 = I - A * u * u;
      // About the web axis: each flange's own b^3 h / 12 plus its area times
      // the square of its distance (b + bk) / 2 from the web axis; then moved
      // to the centroid, which lies -G / A from the web axis.
      const double G = A1 * (b + b1) / 2.0 - A2 * (b + b2) / 2.0;
      // Each bracket is bk^2 / 12 + ((b + bk) / 2)^2 multiplied out. Equal flanges make G zero,
      // and the last term drops out.
      r.EJ1 = A0 * b * b / 12.0 + A1 * (b1 * b1 / 3.0 + b * b / 4.0 + b * b1 / 2.0) +
              A2 * (b2 * b2 / 3.0 + b * b / 4.0 + b * b2 / 2.0) - G * G / A;
      r.GA1 = A * 25.0 / 72.0;
      // A flange counts here only by its share of the height: 700 * 17.5 / 70 = 175 for each
      // flange of the "40x70 T", giving 3150 * 25 / 72 = 1093.75.
      r.GA0 = (A0 + A1 * h1 / h + A2 * h2 / h) * 25.0 / 72.0;
      r.GJP = (A0 * b * b + A1 * h1 * h1 + A2 * h2 * h2) / 3.0;
      break;
    }
    case SectionCircular: {
      r.b1 = r.h1 = r.b2 = r.h2 = 0;
      const double A = kPi * A0 / 4.0;
      r.EA = A;
      r.centroid = 0.0;
      r.GA0 = r.GA1 = A * 25.0 / 72.0;
      r.EJ0 = A * h * h / 16.0;
      r.EJ1 = A * b * b / 16.0;
      // With b = h = d this becomes A d^2 / 8, twice EJ0: 79521.56 for d = 30 cm.
      r.GJP = A * b * b * h * h / (b * b + h * h) / 4.0;
      break;
    }
    default:
      return false;
  }
  // Comes after the switch so that the outline is drawn from the flanges as the shape's case left
  // them.
  if (BuildSectionContour(r) == 0) return false;
  r.computed = 1;
  r.inDesign = (r.b > 50 && r.h > 50) ? 1 : 0;
  return true;
}

int BuildSectionContour(SectionTypeRecord& r) {
  // Integer halves keep the outline symmetric but drop the odd millimetre: a width of 301 is drawn
  // from -150 to 150.
  const int32_t hb = r.b / 2, hh = r.h / 2;
  // Built in a zeroed scratch array and copied whole at the end, so no vertices of an earlier,
  // longer outline survive in the record.
  TPoint c[kSectionContourMax] = {};
  int n = 0;
  switch (r.forma) {
    case SectionRectangular:
      c[0] = {-hb, -hh};
      c[1] = {hb, -hh};
      c[2] = {hb, hh};
      c[3] = {-hb, hh};
      n = 4;
      break;
    case SectionTUpright: {
      // In 64 bits, held within the integers: a damaged file's flanges may
      // stand at the limits of their fields.
      const int64_t b1 = r.b1, b2 = r.b2, h1 = r.h1, h2 = r.h2;
      c[0] = {-hb, -hh};
      c[1] = {hb, -hh};
      c[2] = {hb, SaturateToInt(hh - h2)};
      c[3] = {SaturateToInt(hb + b2), SaturateToInt(hh - h2)};
      c[4] = {SaturateToInt(hb + b2), hh};
      c[5] = {SaturateToInt(-hb - b1), hh};
      c[6] = {SaturateToInt(-hb - b1), SaturateToInt(hh - h1)};
      c[7] = {-hb, SaturateToInt(hh - h1)};
      n = 8;
      break;
    }
    case SectionTInverted: {
      // The flanges stand on the bottom face, h1 and h2 high (at least 1 mm,
      // so that they never vanish from the outline).
      const int64_t h1 = r.h1 < 1 ? 1 : r.h1, h2 = r.h2 < 1 ? 1 : r.h2, b1 = r.b1, b2 = r.b2;
      // For the default "40x70 T", hb = 200, hh = 350 and the flanges are 400 x 175: the foot runs
      // from (-600, -350) to (600, -350), rises to y = -175, and the web goes on up to y = 350.
      // The 1 mm minimum applies to the outline only; the computed properties use the stored
      // heights.
      c[0] = {SaturateToInt(-hb - b1), -hh};
      c[1] = {SaturateToInt(hb + b2), -hh};
      c[2] = {SaturateToInt(hb + b2), SaturateToInt(-hh + h2)};
      c[3] = {hb, SaturateToInt(-hh + h2)};
      c[4] = {hb, hh};
      c[5] = {-hb, hh};
      c[6] = {-hb, SaturateToInt(-hh + h1)};
      c[7] = {SaturateToInt(-hb - b1), SaturateToInt(-hh + h1)};
      n = 8;
      break;
    }
    case SectionCircular:
      for (int k = 0; k < 12; ++k) {
        const double a = k * kPi / 6.0;
        c[k] = {RoundToInt(std::cos(a) * hh), RoundToInt(std::sin(a) * hb)};
      }
      n = 12;
      break;
    default:
      n = 0;
      break;
  }
  // An upright T without flanges shrinks from 8 vertices to the 4 corners of its web here. Going
  // downwards, the vertex shifted into slot k has already been compared with an equal of its new
  // neighbour, so no second pass is needed. The first and last vertices are not compared with each
  // other.
  for (int k = n - 1; k >= 1; --k) {
    if (c[k] != c[k - 1]) continue;
    for (int j = k; j < n - 1; ++j) c[j] = c[j + 1];
    c[n - 1] = TPoint{0, 0};
    --n;
  }
  for (int k = 0; k < kSectionContourMax; ++k) r.contour[k] = c[k];
  r.nvert = static_cast<int16_t>(n);
  return n;
}

// The count in Dimensions must already hold the wanted size when these are called; a table is
// never shrunk.
bool GrowBeamSectionTable() { return GrowSectionTable(BeamSectionTable, Dimensions.nzt); }
bool GrowColumnSectionTable() { return GrowSectionTable(ColumnSectionTable, Dimensions.nzp); }

bool InsertBeamSectionType(int position, const SectionTypeRecord* record) {
  return InsertSectionType(false, position, record);
}
bool InsertColumnSectionType(int position, const SectionTypeRecord* record) {
  return InsertSectionType(true, position, record);
}
bool DeleteBeamSectionType(int position, SectionTypeRecord* out) { return DeleteSectionType(false, position, out); }
bool DeleteColumnSectionType(int position, SectionTypeRecord* out) { return DeleteSectionType(true, position, out); }

SteelProfileRecord& InitSteelProfile(SteelProfileRecord& record, const char* name, int32_t b, int32_t h,
                                     int32_t area, int32_t shearArea0, int32_t shearArea1, int32_t inertiaStrong,
                                     int32_t inertiaWeak, int32_t torsion, int32_t modulusStrong,
                                     int32_t modulusWeak) {
  // Zeroing first also clears the outline and the reserved bytes, which no argument sets.
  ZeroRecord(record);
  CopyField(record.nome, name);
  record.b = b;
  record.h = h;
  record.area = area;
  record.shearArea[0] = shearArea0;
  record.shearArea[1] = shearArea1;
  record.inertia[0] = inertiaStrong;
  record.inertia[1] = inertiaWeak;
  record.torsion = torsion;
  record.modulus[0] = modulusStrong;
  record.modulus[1] = modulusWeak;
  return record;
}

// The pointer leads into the live table: an insertion may reallocate it, and inserting or deleting
// can put another type in the same slot, so look the type up again after either. Number 0, meaning
// no section, gives null.
const SectionTypeRecord* BeamSectionType(int type) {
  if (type < 1 || type > Dimensions.nzt || type > BeamSectionTable.Capacity()) return nullptr;
  return &BeamSectionTable[type - 1];
}

const SectionTypeRecord* ColumnSectionType(int type) {
  if (type < 1 || type > Dimensions.nzp || type > ColumnSectionTable.Capacity()) return nullptr;
  return &ColumnSectionTable[type - 1];
}
