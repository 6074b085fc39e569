// Section types: the sizes of beams and columns. A beam names a beam section
// type and a column a column section type by number (1-based, 0 = none); the
// two tables share one record layout.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>  // record_table.h catches std::length_error

#include "model/records/dimensions.h"  // TPoint
#include "model/records/record_table.h"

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
  kDefaultSteelProfileCount = 5,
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

// Area, shear terms, second moments, torsion constant, centroid depth and
// contour of the section from its shape and sizes (cm units: b = B / 10,
// h = H / 10, A0 = b h):
//  rectangle: EA = A0, GA0 = GA1 = A0 25 / 72, EJ0 = A0 h^2 / 12,
//    EJ1 = A0 b^2 / 12, GJP = A0 m^2 (1 - 0.5782 m / M) / 3 with m, M the
//    smaller and the larger side;
//  T shapes (flanges A1 = b1 h1 on the side of -x, A2 = b2 h2 on the side
//    of +x): EA = A = A0 + A1 + A2, centroid u from the flange side,
//    EJ0 = sum of the second moments about the flange side - A u^2,
//    EJ1 = second moment about the web axis less the shift of the centroid,
//    A0 b^2 / 12 + sum Ak (bk^2 / 3 + b^2 / 4 + b bk / 2) - G^2 / A with
//    G = A1 (b + b1) / 2 - A2 (b + b2) / 2; GA1 = A 25 / 72,
//    GA0 = (A0 + A1 h1 / h + A2 h2 / h) 25 / 72,
//    GJP = (A0 b^2 + A1 h1^2 + A2 h2^2) / 3; refused unless both flanges are
//    lower than the section;
//  circle (an ellipse b wide, h high): EA = pi A0 / 4, GA0 = GA1 = EA 25 / 72,
//    EJ0 = EA h^2 / 16, EJ1 = EA b^2 / 16, GJP = EA b^2 h^2 / (b^2 + h^2) / 4.
// Shapes other than T lose their flanges. Clears both flags first; false
// (flags clear) for non-positive sizes, a flange too high, an unknown shape
// or an empty contour; otherwise sets the computed flag and the design flag
// (B and H both above 50 mm).
bool ComputeSectionProperties(SectionTypeRecord& record);

// Writes the contour of the section about its centre, mm, with hb = B / 2
// and hh = H / 2 (integer halves), counter-clockwise:
//  rectangle: the four corners;
//  upright T: the web, its top flanges b1 wide h1 high on the side of -x and
//    b2 wide h2 high on the side of +x: 8 vertices;
//  inverted T: the same flanges at the bottom (each at least 1 mm high): 8;
//  circle: 12 vertices at k x 30 degrees, (round(cos hh), round(sin hb)).
// Consecutive coinciding vertices are merged, scanning from the last; the
// slots past the count are zeroed. Returns the count (stored in `nvert`),
// 0 for an unknown shape.
int BuildSectionContour(SectionTypeRecord& record);

// Grow a table to its count (Dimensions.nzt, Dimensions.nzp) when the count
// exceeds the capacity; false, and the table as it was, when memory is short.
bool GrowBeamSectionTable();
bool GrowColumnSectionTable();

// Inserts `record` as type `position` (1-based, 1 .. count + 1) of the beam
// or column section table: later types move up and every beam (column) on
// every level that refers to one of them follows it, as do the members of
// the generated model's frame geometry while the model flag of
// ProjectStateFlags is set (AnalysisLayer::SectionMembersInserted / Deleted). The type becomes
// current; the change is reported (37 or 38, InvalidationUnsaved). False,
// and nothing changed, for a position outside the table, no record, or no
// memory.
bool InsertBeamSectionType(int position, const SectionTypeRecord* record);
bool InsertColumnSectionType(int position, const SectionTypeRecord* record);

// Deletes type `position` (1-based), copying it to `out` when given. Refused
// for a position outside the table and for the last type. When a beam
// (column) uses it the user is asked 10003 (OK / Cancel); the beams
// (columns) that used it are left without a section and later references
// move down, in the frame geometry too. Type position - 1 becomes current;
// a type that was used reports (37 or 38, InvalidationStructure).
bool DeleteBeamSectionType(int position, SectionTypeRecord* out);
bool DeleteColumnSectionType(int position, SectionTypeRecord* out);


// ---- steel profiles ----

#pragma pack(push, 1)
// One steel profile, 228 bytes; every value in mm units.
struct SteelProfileRecord {
  char nome[20];            // 0   name, NUL-terminated
  uint8_t reserved20[24];   // 20
  int32_t b;                // 44  flange width
  int32_t h;                // 48  depth
  uint8_t reserved52[16];   // 52
  int32_t area;             // 68  mm2
  int32_t shearArea[2];     // 72  the two shear areas, equal to the area
  int32_t inertia[2];       // 80  second moments about the strong and the weak axis, mm4
  int32_t modulus[2];       // 88  section moduli about the strong and the weak axis, mm3
  int32_t torsion;          // 96  torsion term (0)
  uint8_t reserved100[32];  // 100
  TPoint contour[12];       // 132 outline points (not derived from the sizes: zero)
};
#pragma pack(pop)

static_assert(sizeof(SteelProfileRecord) == 228, "SteelProfileRecord is 228 bytes");
static_assert(offsetof(SteelProfileRecord, b) == 44, "layout");
static_assert(offsetof(SteelProfileRecord, h) == 48, "layout");
static_assert(offsetof(SteelProfileRecord, area) == 68, "layout");
static_assert(offsetof(SteelProfileRecord, shearArea) == 72, "layout");
static_assert(offsetof(SteelProfileRecord, inertia) == 80, "layout");
static_assert(offsetof(SteelProfileRecord, modulus) == 88, "layout");
static_assert(offsetof(SteelProfileRecord, torsion) == 96, "layout");
static_assert(offsetof(SteelProfileRecord, contour) == 132, "layout");

// The compiled-in profiles "IPE 200", "IPE 300", "IPE 400", "HEB 100",
// "HEB 200" (InitSteelProfile records, shear areas equal to the area,
// torsion term 0).
extern const SteelProfileRecord kDefaultSteelProfiles[kDefaultSteelProfileCount];

// Zeroes the record and stores the name (cut to 19 characters) and the values.
SteelProfileRecord& InitSteelProfile(SteelProfileRecord& record, const char* name, int32_t b, int32_t h,
                                     int32_t area, int32_t shearArea0, int32_t shearArea1, int32_t inertiaStrong,
                                     int32_t inertiaWeak, int32_t torsion, int32_t modulusStrong,
                                     int32_t modulusWeak);

// The beam (column) section type numbered `type` (1-based), null when the
// number lies outside the types in use or the table.
const SectionTypeRecord* BeamSectionType(int type);
const SectionTypeRecord* ColumnSectionType(int type);
