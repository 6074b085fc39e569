// The design records the section checks read and write: the design strengths
// of a level and the zone records of beams, columns, footings and rafts.
//
// These are working records of the design run (derived data rebuilt by every
// design), not stored in the project files, so they are plain structs. They
// hold what the section checks need; the design of the members extends them.
//
// Units: lengths mm, areas mm2, forces kg (compression positive), moments
// kg*mm, stresses kg/mm2, crack widths tenths of a mm.
#pragma once

#include <cstdint>

#include "design/base/bar_functions.h"
#include "model/records/limit_state.h"
#include "model/reinforcement/stored_bar_limits.h"

// The longest anchorage, in bar diameters, the design works with is
// kAnchorageDiameterLimit (model/reinforcement/stored_bar_limits.h): the
// longest a stored raft bar keeps too.

// The design strengths of one level, per limit state (CProgetto fills them,
// design/base/design_base.h), in kg/mm2: slot k belongs to LimitStateIndex k;
// under the allowable-stress code only slot 8 is filled, otherwise the slots
// 0..7 whose checks are switched on. Never saved.
struct LevelDesignRecord {
  double concreteTension[kLimitStateCount] = {};      // tensile design strength
  double concreteCompression[kLimitStateCount] = {};  // compressive design strength (or allowable stress)
  double barSteel[kLimitStateCount] = {};             // longitudinal bars: design strength (or allowable stress)
  double stirrupSteel[kLimitStateCount] = {};         // stirrups: design strength (or allowable stress)
  double shearBase[kLimitStateCount] = {};            // concrete shear strength without shear bars
  double shearLimit[kLimitStateCount] = {};           // upper concrete shear limit
  double bondStrength = 0;                            // design bond strength of the bars
  double steelUltimateStrain = 0;                     // design ultimate strain of the bars
  int32_t steelModulus = 0;                           // kg/mm2
  int32_t anchorageDiameters = 0;                     // anchorage length, bar diameters
  int32_t minAnchorageDiameters = 0;                  // minimum anchorage length, bar diameters
  int32_t highYieldSteel = 0;                         // 1 when the bar steel's yield stress > 3200 kg/cm2
};

// ---- beams ----

// What a beam zone holds per limit state.
// In a beam line face 1 of the section is the top face (hogging moments put it
// in tension) and face 0 the bottom face.
struct BeamZoneSlot {
  int32_t designMoment[2] = {};     // [0] for face 1, [1] for face 0 (signed); the envelopes: hogging, sagging magnitudes
  int32_t envelopeMoment[2] = {};   // upper, lower
  int32_t envelopeShear = 0;
  int32_t torsion = 0;              // envelope: largest torsion magnitude
  int32_t shear = 0;                // envelope: largest shear magnitude, kg
  double resistingMoment[2] = {};   // [0] face 1 (hogging), [1] face 0 (sagging); truncated values
  double resistingShear = 0;        // shear capacity (the allowable shear when the stress check runs too)
  double gravityShear = 0;
  double steelStress[2] = {};       // under designMoment[0] and [1], same order
  double concreteStress[2] = {};    // likewise
  double shearStress = 0;           // tau of the stress check
  double stirrupStress = 0;         // sigma_w of the stress check
  double crackWidth[2] = {};        // [0] face 1, [1] face 0
};

// The bars of one face of a beam zone, as the beam line loads them.
struct BeamZoneFace {
  int32_t maxDiameter = 0;
  int32_t barCount = 0;
  int32_t barArea = 0;             // mm2
  double crackWidth[3] = {};       // limit states 0 to 2
  uint8_t continuousAtStart = 0;   // bars of the face may enter the zone from the previous one
  uint8_t continuousAtEnd = 0;     // and leave it toward the next
};

// One of the three zones of a span (left end, centre, right end).
// The under-sizing bits of a beam zone (BeamZoneRecord::flags and
// checkFlags).
enum : uint8_t { BeamZoneBendingUndersized = 2, BeamZoneShearUndersized = 4 };

struct BeamZoneRecord {
  uint8_t flags = 0;             // bit 1 under-sized in bending, bit 2 in shear
  // The same bits as the last check of the line's bars found them (bending
  // by strength or stresses, shear or shear with torsion by strength or
  // stresses); the design's own sizing keeps `flags`.
  uint8_t checkFlags = 0;
  int32_t width[2] = {};         // first width (compressed with face 0 in tension), second width
  int32_t height = 0;            // total depth
  double barArea[2] = {};        // bar totals of face 0 and face 1
  int32_t cover[2] = {};         // cover to the bar centres of face 0 and face 1
  int32_t barCount[2] = {};
  double sideBarArea = 0;        // distributed web bars, total
  int32_t barPerimeter = 0;      // total perimeter of all bars
  int32_t span = 0;
  BeamZoneSlot slot[kLimitStateCount];
  // Curvature limits of face 0 and face 1, 1/mm, in the order concrete at
  // 0.00175, bars yielding, concrete at the ultimate strain, bars at the
  // ultimate strain.
  double curvature[2][4] = {};
  int32_t fyd1000 = 0;
  int32_t fcd1000 = 0;

  // ---- the beam line (design/beams/beam_line.h) ----
  // `span` above is the index of the zone's span in the line.
  int32_t length = 0;          // 0.225 L, 0.55 L, 0.225 L
  int32_t supportPart = 0;     // end zones: half the support width; the zone covers length + supportPart
  int32_t minBarDiameter = 32, maxBarDiameter = 0;
  int32_t strainUse[2] = {};   // x 1000, the ultimate check
  int32_t minBottomArea = 0, minTopArea = 0;
  int32_t homogenisedSteelArea = 0;
  int32_t startStation[3] = {}, endStation[3] = {};  // per face
  int32_t startStagger[3] = {}, endStagger[3] = {};
  BeamZoneFace faces[3];
  int32_t topBarDepth = 0, bottomBarDepth = 0;  // largest cover + diameter / 2
  int32_t spanNumber = 0;      // 0-based span of the plan
  double steelFirstMoment = 0, steelSecondMoment = 0;
  int16_t sectionType = 0;     // 0-based beam section type
  uint8_t sideBarCount = 0;
};

// ---- columns and walls ----



struct ColumnBarFace {
  int32_t count = 0;
  int32_t cover = 0;        // to the bar centres
  int32_t maxDiameter = 0;
  int32_t minDiameter = 0;
  int32_t area = 0;         // total; held multiplied by n while the design sizes the zone
};

// The bars of one face of a column zone as the bar layout lays them, when it
// is known (count 0: not known, the face's bars are taken evenly spaced):
// each bar's place across the section as a fraction of the distance between
// the two bar layers it lies between, from the layer of face 0 (for faces 2
// and 3) or of face 2 (for faces 0 and 1), and its area. A face of more bars
// than the record holds is left not known.
constexpr int kLaidFaceBars = 32;
struct ColumnLaidBars {
  int32_t count = 0;
  float at[kLaidFaceBars] = {};
  float area[kLaidFaceBars] = {};
};

// What a column zone holds per limit state. The four force sets are in the
// order (axis 0, index 0), (0, 1), (1, 0), (1, 1).
struct ColumnZoneSlot {
  int32_t primaryMoment[4] = {};    // about the set's axis
  int32_t secondaryMoment[4] = {};  // about the other axis
  int32_t axialForce[4] = {};       // compression positive
  int32_t resultantMoment[4] = {};  // circular sections: the resultant of the two planes
  double steelStress[4] = {};
  double primaryResisting[4] = {};
  double secondaryResisting[4] = {};  // 0 in a uniaxial check
  double axisResisting[4] = {};       // axis 1 +, axis 1 -, axis 2 +, axis 2 -
  double resistingShear[4] = {};
  double squashForce = 0;             // fcd x first size x second size
  // Per set: its axial force lies beyond what the section carries (its
  // resisting moments are 0), and the capacity it passes (kg, compression
  // positive; 0 within).
  bool axialBeyond[4] = {};
  double axialCapacity[4] = {};
};

// One end of a storey's column (foot first, head second).
struct ColumnZoneRecord {
  uint8_t flags = 0;                  // bit 0 section too small, bit 2 skip
  int16_t sectionKind = 0;            // kCircularSection for a circle
  int32_t size[2] = {};               // the circle's diameter in size[0]
  int32_t cover = 0;
  int32_t barPerimeter = 0;
  // Faces 0 and 1 opposite, with the corner bars; faces 2 and 3 opposite,
  // without them. A circular zone keeps its ring on face 0.
  ColumnBarFace face[4];
  ColumnLaidBars laid[4];             // where the bar layout put each face's bars
  double crackResult[4][3] = {};      // per face, per serviceability limit state
  ColumnZoneSlot slot[kLimitStateCount];
  // Per force set, the curvature limits of the primary computation (order
  // as in BeamZoneRecord::curvature).
  double curvature[4][4] = {};
  int32_t fyd1000 = 0;
  int32_t fcd1000 = 0;
};

// ---- footings and rafts ----

struct FootingDirection {
  int32_t width = 0;
  int32_t height = 0;
  int32_t bottomArea[2] = {};       // both receive the same value
  int32_t topArea[2] = {};
  int32_t resistingMoment[2] = {};  // both receive the same value
  // Distances of the bottom and of the top bars' axes from their faces, mm;
  // 0 takes the footing's cover.
  double bottomAxis = 0;
  double topAxis = 0;
};

struct FootingRecord {
  int32_t cover = 0;
  FootingDirection direction[2];
  int32_t designMoment[kLimitStateCount][2][2] = {};  // per slot and direction, two moments
};

// A raft field in bending: a strip 1000 mm wide.
struct RaftFieldRecord {
  int32_t plate = 0;          // its part of the raft
  int32_t thickness = 0;      // the part's thickness, copied from it
  int32_t cover = 0;
  int32_t barArea[2] = {};    // faces 0 (bottom) and 1
  int32_t designMoment[kLimitStateCount][2] = {};      // [0] face 1, [1] face 0
  int32_t resistingMoment[kLimitStateCount][2] = {};   // [0] face 0, [1] face 1
};

// A raft strip for the serviceability checks, per metre.
struct RaftStripRecord {
  int32_t plate = 0;
  int32_t thickness = 0;
  int32_t cover = 0;
  int32_t barPerimeter = 0;
  int32_t barCount[2] = {};
  double barArea[2] = {};     // per metre
  int32_t designMoment[kLimitStateCount][2] = {};
  double steelStress[kLimitStateCount][2] = {};
};
