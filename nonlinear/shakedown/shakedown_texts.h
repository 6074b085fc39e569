// The string-table texts of the shakedown analysis
// (resources/strings/shakedown.txt).
#pragma once

enum ShakedownText {
  kShakedownTextStatus = 10021,           // " Analisi a shakedown ..."
  kShakedownTextCaption = 29730,          // message box caption
  kShakedownTextNoFrame = 29731,          // no frame model: the elastic analysis first
  kShakedownTextNoElements = 29732,       // the frame's elements could not be defined
  kShakedownTextMemory = 29733,           // memory
  kShakedownTextNoLimits = 29734,         // no element received limits
  kShakedownTextNoReserve = 29735,        // upper bound within 0.001 of the elastic limit
  kShakedownTextBeamUndersized = 29736,   // %d beam (span), %d level
  kShakedownTextColumnUndersized = 29737, // %d column line, %d level
  kShakedownTextColumnBeyondCapacity = 29753,  // %d column line, %d level: axial force beyond the section
  kShakedownTextUltimate = 29738,         // "s.l. UL": names the ultimate slot in its messages
  kShakedownTextLifeSafety = 29739,       // "s.l. SV": names the life-safety slot
  // Results beyond what the slot keeps (after the slot's name):
  kShakedownTextBeamBeyond = 29746,        // %d beam element
  kShakedownTextColumnBeyond = 29747,      // %d column element
  kShakedownTextFoundationBeamBeyond = 29748,  // %d beam element on the raft
  kShakedownTextSlabElementBeyond = 29749,     // %d slab element of the raft
  kShakedownTextFootingBeyond = 29751,     // %d column line
  kShakedownTextSummaryBeyond = 29752,     // the factors and ratios
};
