/*
 * Keeps the one global record of view options and turns it into clamped segment counts, timer
 * intervals and map colours.
 */
#include "drawing/solid/solid_options.h"

#include <algorithm>
#include <cmath>

const SolidViewOptionsRecord kDefaultSolidViewOptions = {60, 50, 10, 20, 10, 3, 5, 10, 0x800000u, 0xFFFFFFu, 0x0000FFu};
SolidViewOptionsRecord SolidViewOptions = kDefaultSolidViewOptions;

void ResetSolidViewOptions() { SolidViewOptions = kDefaultSolidViewOptions; }

int SolidResolution() { return std::clamp<int>(SolidViewOptions.resolution, 1, 8); }

int AnimationInterval(int speed) { return 200 / std::clamp(speed, 1, 10); }

void MapColour(int value, const SolidViewOptionsRecord& options, uint8_t rgb[3]) {
  // Signed distance from the mean, -50..50; 0.02 is 1/50. With the default colours, value 20 gives
  // d = -30, so red is 255 - 153 = 102.
  const int d = std::max(std::min(value, 100), 0) - 50;
  for (int c = 0; c < 3; ++c) {
    const double lo = (options.minColour >> (8 * c)) & 0xFF;
    const double mean = (options.meanColour >> (8 * c)) & 0xFF;
    const double hi = (options.maxColour >> (8 * c)) & 0xFF;
    const double v = d < 0 ? mean - (-d) * (mean - lo) * 0.02 : mean - d * (mean - hi) * 0.02;
    rgb[c] = static_cast<uint8_t>(std::clamp(std::round(v), 0.0, 255.0));
  }
}
