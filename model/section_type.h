// Section types: the sizes of beams and columns. A beam names a beam section
// type and a column a column section type by number (1-based, 0 = none); the
// two tables share one record layout.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>  // record_table.h catches std::length_error

#include "model/dimensions.h"  // TPoint
#include "model/record_table.h"

// Shapes (`forma`). Beams use the first three.
enum SectionShape : int16_t {
  SectionRectangular = 0,  // "Ret"
  SectionTUpright = 1,     // "Tdi"
  SectionTInverted = 2,    // "Tro"
  SectionCircular = 3,     // "Cir"
};

enum {
  kSectionShapeCount = 4,
  kSectionContourMax = 12,
  kDefaultBeamSectionTypeCount = 6,
  kDefaultColumnSectionTypeCount = 6,
};

#pragma pack(push, 1)
// One section type, 408 bytes, stored as it is in the binary project file.
// Sizes in mm; the properties in cm units.
struct SectionTypeRecord {
  char nome[20];            // 0   name, NUL-terminated
  int16_t forma;            // 20  SectionShape
  int16_t nvert;            // 22  contour vertices (4, 8 or 12)
  uint8_t reserved24[8];    // 24
  int16_t computed;         // 32  1 when the properties below are computed
  int16_t ap;               // 34  share of a beam's self weight carried as simply supported, %
  int16_t inDesign;         // 36  1 when B and H both exceed 50 mm
  uint8_t reserved38[6];    // 38
  int32_t b;                // 44  web width B
  int32_t h;                // 48  total height H
  int32_t b1;               // 52  flange width on one side (grid "Bd")
  int32_t h1;               // 56  its height (grid "Hd")
  int32_t b2;               // 60  flange width on the other side (grid "Bs")
  int32_t h2;               // 64  its height (grid "Hs")
  uint8_t reserved68[16];   // 68
  double EA;                // 84  area, cm2
  double GA0;               // 92  shear term about the first axis
  double GA1;               // 100 shear term about the second axis
  double EJ0;               // 108 second moment about the horizontal centroidal axis, cm4
  double EJ1;               // 116 second moment about the vertical axis, cm4
  double GJP;               // 124 torsion constant, cm4
  double centroid;          // 132 depth of the centroid from the flange side, cm (T shapes)
  float zero140[2];         // 140 always zero
  uint8_t reserved148[32];  // 148
  TPoint contour[kSectionContourMax];  // 180 outline about the centre, mm
  uint8_t reserved276[132]; // 276
};
#pragma pack(pop)

static_assert(sizeof(SectionTypeRecord) == 408, "SectionTypeRecord is 408 bytes");
static_assert(offsetof(SectionTypeRecord, forma) == 20, "layout");
static_assert(offsetof(SectionTypeRecord, nvert) == 22, "layout");
static_assert(offsetof(SectionTypeRecord, reserved24) == 24, "layout");
static_assert(offsetof(SectionTypeRecord, computed) == 32, "layout");
static_assert(offsetof(SectionTypeRecord, ap) == 34, "layout");
static_assert(offsetof(SectionTypeRecord, inDesign) == 36, "layout");
static_assert(offsetof(SectionTypeRecord, reserved38) == 38, "layout");
static_assert(offsetof(SectionTypeRecord, b) == 44, "layout");
static_assert(offsetof(SectionTypeRecord, h) == 48, "layout");
static_assert(offsetof(SectionTypeRecord, b1) == 52, "layout");
static_assert(offsetof(SectionTypeRecord, h1) == 56, "layout");
static_assert(offsetof(SectionTypeRecord, b2) == 60, "layout");
static_assert(offsetof(SectionTypeRecord, h2) == 64, "layout");
static_assert(offsetof(SectionTypeRecord, reserved68) == 68, "layout");
static_assert(offsetof(SectionTypeRecord, EA) == 84, "layout");
static_assert(offsetof(SectionTypeRecord, GA0) == 92, "layout");
static_assert(offsetof(SectionTypeRecord, GA1) == 100, "layout");
static_assert(offsetof(SectionTypeRecord, EJ0) == 108, "layout");
static_assert(offsetof(SectionTypeRecord, EJ1) == 116, "layout");
static_assert(offsetof(SectionTypeRecord, GJP) == 124, "layout");
static_assert(offsetof(SectionTypeRecord, centroid) == 132, "layout");
static_assert(offsetof(SectionTypeRecord, zero140) == 140, "layout");
static_assert(offsetof(SectionTypeRecord, reserved148) == 148, "layout");
static_assert(offsetof(SectionTypeRecord, contour) == 180, "layout");
static_assert(offsetof(SectionTypeRecord, reserved276) == 276, "layout");
static_assert(sizeof(TPoint) == 8, "a contour vertex is two int32");

// The beam section types: count Dimensions.nzt (of which the last
// Dimensions.dnzt were appended by the data check), capacity at least 2.
extern RecordTable<SectionTypeRecord> BeamSectionTable;
// The column section types: count Dimensions.nzp (the last Dimensions.dnzp
// appended by the data check), capacity at least 2.
extern RecordTable<SectionTypeRecord> ColumnSectionTable;

// The compiled-in section types of a new building, with their properties and
// contours already computed: beams "30x30", "30x50", "30x60", "30x70",
// "90x21", "40x70 T"; columns "C 30", "30x30", "30x50", "30x60", "40x40",
// "40x60 T".
extern const SectionTypeRecord kDefaultBeamSectionTypes[kDefaultBeamSectionTypeCount];
extern const SectionTypeRecord kDefaultColumnSectionTypes[kDefaultColumnSectionTypeCount];

// What the section template of the current-object templates is reloaded
// from: the rectangle "30x30", 300 x 300 mm, as the section initialiser
// builds it (equal to the first default beam section type).
extern const SectionTypeRecord kDefaultSectionTemplate;

// The three-letter shape codes "Ret", "Tdi", "Tro", "Cir" by SectionShape
// (grids and the text project file).
extern const char* const SectionShapeCodes[kSectionShapeCount];

// Zeroes the record.
void ClearSectionType(SectionTypeRecord& record);

// Copies the name (Windows-1252, cut to 19 characters), sets B, H and the
// shape, clears `ap`; a shape above 1 (inverted T, circle) gets both
// flanges B wide and H / 4 high. Then ComputeSectionProperties. Returns the
// record.
SectionTypeRecord& InitSectionType(SectionTypeRecord& record, const char* name, int32_t B, int32_t H,
                                   int16_t shape);

// Area, shear terms, second moments, torsion constant and contour of the
// section from its shape and sizes; false when they cannot be computed.
bool ComputeSectionProperties(SectionTypeRecord& record);
