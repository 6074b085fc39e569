// The effects of the 3D view: lighting, fog, animation and the colours of
// the utilisation maps. One global record that starts from the compiled-in
// defaults at every run and is never saved.
#pragma once

#include <cstdint>

struct SolidViewOptionsRecord {
  int16_t ambient;     // percent, 0..100
  int16_t diffuse;     // percent, 0..100
  int16_t specular;    // percent, 0..100
  int16_t shininess;   // 0..100, x 0.01
  int16_t fog;         // 0..100: density x 0.01 / model size
  int16_t resolution;  // 1..8 segments per column, wall and beam
  int16_t speed;       // 1..10: animation timer 200 / speed ms
  int16_t scale;       // 1..100: dynamic and pushover amplitude x 0.1
  uint32_t minColour;  // map value 0; colours with red in the low byte
  uint32_t meanColour; // map value 50
  uint32_t maxColour;  // map value 100 and above
};

// 60, 50, 10, 20, 10, 3, 5, 10, navy, white, red.
extern const SolidViewOptionsRecord kDefaultSolidViewOptions;
extern SolidViewOptionsRecord SolidViewOptions;

// Puts every option back to its default.
void ResetSolidViewOptions();

// The resolution clamped to 1..8 (what the solid model and the deformed
// shape use, whatever the record holds).
int SolidResolution();

// Animation timer interval for the speed option, ms (200 / speed, integer
// division; speed clamped to 1..10).
int AnimationInterval(int speed);

// The colour of map value `value` (percent of the limit): 0 the minimum
// colour, 50 exactly the mean, 100 and more the maximum, linear between, per
// channel rounded half away from zero; values below 0 take the minimum.
// Writes red, green, blue.
void MapColour(int value, const SolidViewOptionsRecord& options, uint8_t rgb[3]);
