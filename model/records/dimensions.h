// The counts from which every table of the building is sized.
#pragma once

#include <cstddef>
#include <cstdint>

#include "model/geometry.h"

#pragma pack(push, 1)
// One global record of 616 bytes, stored whole in the binary project file, so
// its offsets are part of the file format. "Derived" counts are recomputed by
// the data check, the model generation or the analysis and only stored here.
struct DimensionsRecord {
  int16_t nl;     // 0   levels, level 0 being the foundation
  int16_t nla;    // 2   levels above the foundation (derived: nl - 1)
  int16_t ncls;   // 4   concrete classes
  int16_t nlod;   // 6   user load conditions (the table holds 3 more)
  int16_t nc;     // 8   column lines
  int16_t dnc;    // 10  column lines appended by the data check (derived)
  int16_t nb;     // 12  spans
  int16_t dnb;    // 14  spans appended by the data check (derived)
  int16_t nzt;    // 16  beam section types
  int16_t dnzt;   // 18  beam section types appended by the data check (derived)
  int16_t nzp;    // 20  column section types
  int16_t dnzp;   // 22  column section types appended by the data check (derived)
  int16_t nzpx;   // 24  legacy column-section extension records
  int16_t reserved26;  // 26  touched only by the older-file reader
  int16_t nf;     // 28  slab types
  int16_t ns;     // 30  slab zones
  int16_t na;     // 32  bar types
  int16_t npl;    // 34  footings: column lines carrying a footing type (derived)
  int16_t ntpln;  // 36  footing types
  int16_t nplt;   // 38  rafts: slab zones with a field at their foundation level (derived)
  int16_t reserved40;  // 40  read by nothing; the default holds 15
  uint8_t reserved42[10];
  int16_t nct;    // 52  column elements of the model (derived)
  int16_t nbt;    // 54  beam elements of the model (derived)
  int16_t npt;    // 56  beam elements carrying a wall panel (derived)
  int16_t nst;    // 58  slab-field elements of the model (derived)
  uint8_t reserved60[12];
  int16_t nt;     // 72  frames (derived)
  int16_t nit;    // 74  size of the frames' shared index pool (derived)
  int16_t nnt;    // 76  largest number of nodes of one frame (derived)
  int16_t nztc;   // 78  reserved; carried by the DATDIM text section only
  uint8_t reserved80[12];
  int16_t nlc;    // 92  load cases: user conditions plus seismic cases (derived)
  int16_t nlcSeismicAllocated;  // 94  seismic cases with allocated result tables (derived)
  uint8_t reserved96[8];
  int16_t beamReinfLevels;  // 104 levels for which the beam reinforcement table is allocated
  uint8_t reserved106[10];
  int16_t nlf;    // 116 highest foundation level of any column line (derived)
  int16_t nmod;   // 118 seismic case records: modes in use plus 4 (derived)
  int16_t modesInUse;     // 120 vibration modes in use (derived)
  int16_t seismicCases;   // 122 seismic cases of the analysis (derived)
  uint8_t reserved124[4];
  int32_t planOrigin[2];      // 128 centre of the column lines' bounding box, mm (derived)
  int32_t planExtents[2];     // 136 width and depth of that box, mm (derived)
  int32_t beamLineMaxima[2];  // 144 running maxima of the beam-line geometry (derived)
  int32_t stackMaxima[3];     // 152 running maxima of the column-stack geometry (derived)
  uint8_t reserved164[4];
  double planOriginCm[2];     // 168 plan origin in cm
  uint8_t reserved184[48];
  char BuildingTitle[6][64];  // 232 building, municipality, client, designer, calculator, works director
};
#pragma pack(pop)

static_assert(sizeof(DimensionsRecord) == 616, "DimensionsRecord is 616 bytes");
static_assert(offsetof(DimensionsRecord, nc) == 8, "layout");
static_assert(offsetof(DimensionsRecord, ntpln) == 36, "layout");
static_assert(offsetof(DimensionsRecord, reserved40) == 40, "layout");
static_assert(offsetof(DimensionsRecord, nct) == 52, "layout");
static_assert(offsetof(DimensionsRecord, nt) == 72, "layout");
static_assert(offsetof(DimensionsRecord, nztc) == 78, "layout");
static_assert(offsetof(DimensionsRecord, nlc) == 92, "layout");
static_assert(offsetof(DimensionsRecord, beamReinfLevels) == 104, "layout");
static_assert(offsetof(DimensionsRecord, nlf) == 116, "layout");
static_assert(offsetof(DimensionsRecord, planOrigin) == 128, "layout");
static_assert(offsetof(DimensionsRecord, stackMaxima) == 152, "layout");
static_assert(offsetof(DimensionsRecord, planOriginCm) == 168, "layout");
static_assert(offsetof(DimensionsRecord, BuildingTitle) == 232, "layout");

extern DimensionsRecord Dimensions;

// The compiled-in counts of a new building.
extern const DimensionsRecord kDefaultDimensions;

// A plan point (mm) relative to the plan origin.
TPoint SubtractPlanOrigin(int32_t x, int32_t y);

// Exchanges two 16-bit values.
void SwapShorts(int16_t& a, int16_t& b);
