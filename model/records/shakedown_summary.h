// The results of the shakedown analysis ("adattamento plastico") of the two
// shakedown load slots: a 208-byte block saved whole with the analysis
// results of the binary project file (between the displacement vectors and
// the seismic case records).
//
// Element 0 of each pair belongs to the ultimate slot (load conditions + 1),
// element 1 to the life-safety slot (load conditions + 2). The shakedown
// analysis (nonlinear/shakedown/) writes it; the shakedown panel shows it
// while the slot's state flag (3 or 9) is set.
#pragma once

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
struct ShakedownSummaryRecord {
  int16_t status;              // 0   0, or 2 when the search left a factor undecided; never shown
  uint8_t reserved2[14];       // 2
  double meanRatio[2];         // 16  mean residual-moment ratio
  double maxRatio[2];          // 32  largest residual-moment ratio
  double elasticLimit[2];      // 48  load factor at first yield
  double collapseEstimate[2];  // 64  always written as 0
  double shakedownFactor[2];   // 80  load factor at the limit of adaptation
  uint8_t reserved96[112];     // 96  no value
};
#pragma pack(pop)

static_assert(sizeof(ShakedownSummaryRecord) == 208, "layout");
static_assert(offsetof(ShakedownSummaryRecord, meanRatio) == 16, "layout");
static_assert(offsetof(ShakedownSummaryRecord, maxRatio) == 32, "layout");
static_assert(offsetof(ShakedownSummaryRecord, elasticLimit) == 48, "layout");
static_assert(offsetof(ShakedownSummaryRecord, collapseEstimate) == 64, "layout");
static_assert(offsetof(ShakedownSummaryRecord, shakedownFactor) == 80, "layout");

extern ShakedownSummaryRecord ShakedownSummary;

// The summary element of a shakedown load slot: 0 for the ultimate slot
// (load conditions + 1), 1 for any other.
int ShakedownSummaryElement(int slot);
// Zeroes the five values of one element (0 or 1).
void ClearShakedownSummaryElement(int element);
// Zeroes the whole block.
void ClearShakedownSummary();
