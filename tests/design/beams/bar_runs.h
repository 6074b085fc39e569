// Beam bar runs made in code for the beam-line and schedule tests.
#pragma once

#include <cstdint>

#include "model/reinforcement/reinf_tables.h"

// `count` bars of `diameter` on `face` (0 top, 1 side, 2 bottom) from zone
// `first` to `last` (1-based), bent in zones `bend1` and `bend2` (0 none).
inline BeamBarRun BarRun(int count, int diameter, int face, int first, int last, int bend1 = 0, int bend2 = 0) {
  BeamBarRun r{};
  r.count = static_cast<int16_t>(count);
  r.diameter = static_cast<int16_t>(diameter);
  r.face = static_cast<int16_t>(face);
  r.firstZone = static_cast<int16_t>(first);
  r.lastZone = static_cast<int16_t>(last);
  r.firstBend = static_cast<int16_t>(bend1);
  r.secondBend = static_cast<int16_t>(bend2);
  return r;
}
