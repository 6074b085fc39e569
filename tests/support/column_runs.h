// A column bar run written in a test: count bars of a diameter on a side,
// from one 1-based zone to another, corner bars or not.
#pragma once

#include <cstdint>

#include "model/reinforcement/reinf_tables.h"

inline ColumnBarRun ColumnRunOf(int count, int diameter, int side, int first, int last, int corner = 0) {
  ColumnBarRun r{};
  r.count = static_cast<int16_t>(count);
  r.diameter = static_cast<int16_t>(diameter);
  r.side = static_cast<int16_t>(side);
  r.firstZone = static_cast<int16_t>(first);
  r.lastZone = static_cast<int16_t>(last);
  r.corner = static_cast<int16_t>(corner);
  return r;
}
