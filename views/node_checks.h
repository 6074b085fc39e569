// The check results the 3D view colours its elements by: which value of a
// check record a colour map shows, and the record of a beam-column node.
#pragma once

#include "model/records/results.h"

// The colour maps of the 3D view (its "mappa" modes).
enum SolidCheckMap {
  MapReinforcement = 1,       // the reinforcement ratio
  MapLoadConditionStress = 2,  // the stress of the current load condition
  MapCombinationStress = 3,    // the stress of the current limit state's combination
  MapConcreteCheck = 4,        // the concrete check of the current limit state
  MapSteelCheck = 5,           // the steel check of the current limit state
  MapPushoverSlo = 6,          // the pushover checks of the current curve, SLO to SLC
  MapPushoverSld = 7,
  MapPushoverSlv = 8,
  MapPushoverSlc = 9,
};

// The value map `map` shows of record `r`: `loadCondition` is 1-based, `limitState`
// and `curve` 0-based; 0 for a map or an index outside the record.
int CheckMapValue(const CheckResultRecord& r, int map, int loadCondition, int limitState, int curve);

// The record of the node of column line `line` (0-based) at `level`: the mean,
// truncated, of the records of the beams meeting there, for the values a node
// shows (the reinforcement, the first five limit states, the first four load
// conditions); zero when no beam meets there.
CheckResultRecord NodeCheckRecord(int line, int level);
