// The ranges and references of the stored building records, checked in one
// place per record. Every road into the engine ends here: the data check
// reports what it finds as check messages before it derives anything, and
// the binary project file refuses a model part that stands on a building
// whose records are out of range (the frame is defined from them without a
// data check).
//
// The ranges are those of the data-entry grids, in stored units; the
// products and sums that the model and the analysis form from values within
// them stay inside 32 bits (where they could not, the code saturates through
// the helpers of model/fields).
#pragma once

#include <cstdint>
#include <string>
#include <vector>
#include <initializer_list>

#include "model/records/field_ranges.h"

// Stored-unit ranges of the fields the grids edit; those of the positions,
// storey heights and section sizes come from the one table of the grids'
// ranges (model/records/field_ranges.h).
enum RecordLimits : int32_t {
  kPlanCoordinateLimitMm = kLinePosition.StoredMax(),  // column-line X and Y: -32000 .. 32000 cm
  kTopLoweringLimitMm = kLineTopLowering.StoredMax(),  // column-line top lowering rc: -3200 .. 3200 cm
  kStoreyHeightLimitMm = kStoreyHeight.StoredMax(),    // storey height: 0 .. 80000 cm
  kFootingSizeMinMm = kFootingSide.StoredMin(),      // footing B1 and B2: 10 .. 900 cm
  kFootingSizeMaxMm = kFootingSide.StoredMax(),
  kFootingHeightMaxMm = kFootingHeight.StoredMax(),  // footing Ht: 0 .. 900 cm
  kBeamSectionSizeLimitMm = kBeamSectionSize.StoredMax(),      // beam section sizes: 0 .. 3200 cm
  kColumnSectionSizeLimitMm = kColumnSectionSize.StoredMax(),  // column section sizes: 0 .. 32000 cm
  kSlabTypeSizeLimitMm = 2000,       // slab types: block height 0 .. 200 cm, topping twice that (a
                                     //   solid slab takes the block's height in it), block width
  kSlabTypeWidthLimitMm = 9000,      //   and length and rib width 0 .. 900 cm, the kind, the
                                     //   distribution 0 .. 100 %, block weight 0 .. 320 kg
  kBuildingHeightLimitMm = 10000000,  // the storeys together: 10 km
  // The outlines of beams and slab fields: a section's width, its flanges and
  // its offset beyond the column lines, trimmed at the joints (at most five
  // times that across), stay within 1.6 km of the plan's origin: held at
  // twice that.
  kOutlineLimitMm = 10 * kPlanCoordinateLimitMm,
  // Any length the model derives (rigid ends, clear lengths, elevations):
  // three of them, or a coordinate and two of them, add up within 32 bits.
  kModelLengthLimitMm = 100000000,
  // Limit-state factors, x100: the load factors 0 .. 10.00 (the grid of the
  // combinations), the material factors 1.00 .. 10.00 (a strength or a soil
  // pressure is divided by them; 0 leaves the state out of the strengths).
  kLoadFactorMax = 1000,
  kMaterialFactorMin = 100,
  kMaterialFactorMax = 1000,
  kMinModeCount = 3,                // vibration modes the analysis window allows
  kMaxModeCount = 128,
};
// The checks and the holds take these from 0, or symmetric about it.
static_assert(kLinePosition.StoredMin() == -kPlanCoordinateLimitMm, "a symmetric range");
static_assert(kLineTopLowering.StoredMin() == -kTopLoweringLimitMm, "a symmetric range");
static_assert(kStoreyHeight.StoredMin() == 0 && kBeamSectionSize.StoredMin() == 0 &&
                  kColumnSectionSize.StoredMin() == 0 && kFootingHeight.StoredMin() == 0,
              "ranges from 0");

// One fault of a stored record: the message of the data check (string id,
// formatted with args), the object it names (MessageObjectKind, 1-based
// number or -1, 0-based level or -1). Every fault is an error.
struct RecordFault {
  int id;
  int kind;
  int number;
  int level;
  std::vector<int32_t> args;
  // A string id whose text is the message's first argument (its %s), before
  // `args`; 0 for none.
  int nameId = 0;
  // Or the text itself (a record's name, Windows-1252), when `named`: a
  // record's name may be empty, and the message still takes it.
  std::string name;
  bool named = false;
};
// The faults found, in the order found; a caller that only counts them
// passes none.
using RecordFaults = std::vector<RecordFault>;

// The user data: every stored reference against its table (beam and column
// sections, slab types, footing types, concretes, bar types, load
// conditions of members that exist) and the ranges of the positions, storey
// heights, top lowerings, footing sizes and the reinforcement rules of
// columns, walls and beams (the ranges of their grids); the concretes and
// steels the levels use, each with a strength, a stiffness and a law of its
// strains. Appends each fault to `faults` (when given); returns the number
// of faults.
int CheckBuildingRecords(RecordFaults* faults = nullptr);

// Holds within the ranges of their grids (those CheckBuildingRecords tests)
// the positions and sizes a project file brings: the column lines' X, Y and
// top lowering and their direction cosines (finite, within -1..1, else along
// X), the derived fields the plan and the drawings read before a data check
// makes them again (a span's length and direction, a beam's axis and slope, a
// column's centre: near the plan, and directions that are directions; the
// outlines of beams and slab fields within kOutlineLimitMm), the storey
// heights, the sizes of the beam
// and column section types, the
// slab types (kind, distribution, sizes, block weight) and the footing types
// (sizes and height). The drawings, the design and the report compute in 32
// bits from these; a damaged file's value beyond them would overflow there.
// A changed section or footing type has its properties made again. Returns
// how many values it held; each named in *lines when given ("Filo fisso 3,
// X [cm]: 40000 -> 32000", as the grids show it).
int HoldStoredRecordRanges(std::vector<std::string>* lines = nullptr);

// The frames of the model part as read (after their lists): a direction
// that is no direction (not a number, a cosine beyond 1) taken along its
// class's axis, the line's distance from the origin held within the plan's
// diagonal. A frame with no spans takes its direction from its record.
// Returns how many values it held; each named in *lines when given.
int HoldStoredFrameRanges(std::vector<std::string>* lines = nullptr);

// The model part as the binary project file supplies it: the derived counts
// and fields of the records (member storeys and numbers, spans of a member,
// element numbers, delta-levels, elevations, column centres, frame lists,
// column-line and zone links) against the building. True when the frame can
// be defined from them (the reader of the analysis results also asks
// CheckBuildingRecords and StoredRigidEndsValid first).
bool StoredModelPartValid();

// The rigid ends of the model arrays (block 40) within the model's lengths.
bool StoredRigidEndsValid();

// The counts of the model the data check is about to store (beam, column
// and slab-field elements, the frames' index pool): each must fit its 16-bit
// field. Calls `sink` for each that does not; returns the number of faults.
int CheckModelCounts(long beams, long columns, long slabFields, RecordFaults* faults = nullptr);

struct DimensionsRecord;
// The counts that the data check, the model generation and the analysis
// derive, and the reserved one the text file carries (the others size the
// building's tables): one below zero means nothing (the data check derives
// it again) and becomes 0, whichever file brought it, so that what opens
// saves as it reopens.
// Returns how many it cleared.
int ClearNegativeDerivedCounts(DimensionsRecord& d);

struct LimitStateRecord;
// The factors of one limit state outside their ranges (load factors, the
// material factors other than 0, the selectors of the combination
// coefficients 0..3); the first one found in *first when given.
int LimitStateFactorsOutOfRange(const LimitStateRecord& r, int16_t* first = nullptr);

struct ProjectParametersRecord;
// Brings the analysis and seismic settings a file supplies into the ranges
// of their windows (mode count 3..128, the reduction factors, the switches
// and the lists): a value no window lets in never reaches the analysis.
// A mode count outside its range is said (a warning box) when `say`, not only
// clamped. Returns how many values it changed.
// The others are named in *lines when given ("Zona sismica: 9 -> 5").
int ClampAnalysisParameters(ProjectParametersRecord& p, bool say = true, std::vector<std::string>* lines = nullptr);

// Puts back the code's value (DefaultLimitStates) of every material factor of
// the limit states (concrete, bond, steel, soil) that a file brings negative:
// a strength is divided by it (0 leaves the state out, as the strengths say).
// Returns how many it put back.
// Each named in *lines when given ("Stato limite Ultima, Fe trazione: -1.15 ->
// 1.15").
int RestoreLimitStateMaterialFactors(int designCode, std::vector<std::string>* lines = nullptr);

// Puts back the code's value of every factor of the limit states that lies
// outside its range (LimitStateFactorsOutOfRange; the negative material
// factors are RestoreLimitStateMaterialFactors's): a damaged file's factor of
// 327 on the steel or 0.01 on the concrete would size sections beyond any
// building. Returns how many it put back.
// Each named in *lines when given.
int RestoreLimitStateFactorsOutOfRange(int designCode, std::vector<std::string>* lines = nullptr);
