// What the result grids ask of the analysis beyond its stored tables: the
// design spectra, the modal combination, the combined displacement ratios of
// the checks and the pushover mode selection.
//
// The analysis sets these when it starts (InstallResultGridServices in the
// program's start-up); a service nobody set leaves its cells empty, so a grid
// never shows a value it cannot compute.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

// One mode chosen to drive the pushover: its 0-based mode index, the row of
// the excited-mass grid where it governs (2 x direction, + 1 when the second
// measure governs) and, per pushover direction, its two participation measures.
struct PushoverModeChoice {
  int32_t governingRow = 0;
  int32_t modeIndex = 0;
  double first[16] = {};
  double second[16] = {};
};

struct ResultGridServicesRecord {
  // Spectral acceleration (in g) of the horizontal and vertical spectrum of the
  // limit-state code (4 life safety, 5 damage, 6 operational) at a period, the
  // spectrum scaled by `factor`.
  std::function<double(int code, double factor, double period)> horizontalSpectrum;
  std::function<double(int code, double factor, double period)> verticalSpectrum;
  // Behaviour factors q of the limit-state code.
  std::function<double(int code)> horizontalBehaviourFactor;
  std::function<double(int code)> verticalBehaviourFactor;
  // The modal combination of values indexed by load case over the seismic
  // records in use (selector 0: the main spectrum).
  std::function<int32_t(int selector, const std::vector<int32_t>& values)> combineModalResponse;
  // Combined drift ratio of a span (0-based) and displacement ratios of a
  // column line (0-based) for a limit state at a level: out[0] max, out[1] min.
  std::function<void(int span, int limitState, int level, int32_t out[2])> spanSlip;
  std::function<void(int columnLine, int limitState, int level, int32_t y[2], int32_t x[2])> columnLineDisplacement;
  // Chooses the significant modes (at most 6) for the pushover.
  std::function<std::vector<PushoverModeChoice>()> selectPushoverModes;
};

// The one record of services (never null).
ResultGridServicesRecord& ResultGridServices();
