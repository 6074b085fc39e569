/*
 * Works out bar areas, rounded to whole mm2, and stirrup and tie lengths, truncated to whole mm.
 */
#include "design/records/design_records.h"

#include "model/fields.h"

namespace {
const double kPi = 3.14159265358979323846;
}

int BarArea(int diameter) { return RoundToInt(kPi * diameter * diameter / 4.0); }

int StirrupLength(int width, int height, int cover, int kind, int diameter, double hook) {
  if (width - 2 * cover <= 0 || height - 2 * cover <= 0) return 0;
  if (kind == kCircularSection) return static_cast<int>(kPi * (width - 2 * cover) + 2 * diameter * (hook + 5));
  // Section 300 x 500, cover 30, diameter 8, hook 10: 2 * (800 - 120 + 8 * 15) = 1600.
  return static_cast<int>(2 * (width + height - 4 * cover + diameter * (hook + 5)));
}

int TieLength(int size, int cover, double hook, int diameter) {
  return static_cast<int>(size - 2 * cover + 2 * diameter * (hook + 5));
}
