// What the result grids ask of the analysis beyond its stored tables: the
// design spectra, the modal combination, the combined displacement ratios of
// the checks and the pushover mode selection.
//
// They default to the analysis's own operations; a test may put others in
// their place, and an operation set to nothing leaves its cells empty.
#pragma once

#include <cstdint>
#include <functional>

struct ResultGridServicesRecord {
  // Spectral acceleration (in g) of the horizontal and vertical spectrum of the
  // limit-state code (4 life safety, 5 damage, 6 operational) at a period, the
  // plateau multiplied by `factor`.
  std::function<double(int code, double factor, double period)> horizontalSpectrum;
  std::function<double(int code, double factor, double period)> verticalSpectrum;
  // Behaviour factors q of the limit-state code.
  std::function<double(int code)> horizontalBehaviourFactor;
  std::function<double(int code)> verticalBehaviourFactor;
  // The modal combination of values indexed by load slot (as many as the
  // highest slot of the seismic records + 1) over the seismic records in use
  // (selector 0: the main spectrum).
  std::function<int32_t(int selector, const int32_t* values)> combineModalResponse;
  // Combined drift ratio of a span (0-based) and displacement ratios of a
  // column line (0-based) for a limit state at a level: [0] the largest,
  // [1] the smallest; false when there are no results for them.
  std::function<bool(int span, int limitState, int level, int32_t out[2])> spanSlip;
  std::function<bool(int columnLine, int limitState, int level, int32_t y[2], int32_t x[2])> columnLineDisplacement;
  // Chooses the significant modes (at most 6) into PushoverModeTable and
  // returns how many.
  std::function<int()> selectPushoverModes;
};

// The analysis's own operations.
ResultGridServicesRecord AnalysisResultGridServices();
// The record in force (the analysis's operations until replaced).
ResultGridServicesRecord& ResultGridServices();
