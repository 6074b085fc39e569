// What a column zone holds per limit state: the envelope forces of its four
// cases (frame A largest, frame A smallest negated, frame B largest, frame B
// smallest negated), their design moments and what the section checks find.
//
// Moments are kg*mm x 10 in the integer fields (as the envelopes store them)
// and kg*mm in the resisting moments; forces kg, compression positive;
// stresses in the unit of the level design strengths (kg/mm2).
#pragma once

#include <algorithm>
#include <cstdint>
#include <iterator>

struct ColumnZoneState {
  int32_t moment[4] = {};
  int32_t otherMoment[4] = {};
  int32_t designMoment[4] = {};
  int32_t axialForce[4] = {};
  int32_t shear[2] = {};              // directions A and B
  double steelStress[4] = {};
  double concreteStress[4] = {};
  double resistingMoment[4] = {};
  double otherResistingMoment[4] = {};
  // Per case: its axial force lies beyond what the section carries (the
  // resisting moments are 0, the case fails its strength check whatever
  // its moments), and the capacity it passes (kg, compression positive).
  bool axialBeyond[4] = {};
  double axialCapacity[4] = {};
  // The shear checks, per direction A and B.
  double shearStress[2] = {};
  double stirrupStress[2] = {};
  double shearCapacity[2] = {};
};

// Clears the steel and concrete stresses of the four cases.
inline void ClearServiceStresses(ColumnZoneState& s) {
  std::fill(std::begin(s.steelStress), std::end(s.steelStress), 0.0);
  std::fill(std::begin(s.concreteStress), std::end(s.concreteStress), 0.0);
}
