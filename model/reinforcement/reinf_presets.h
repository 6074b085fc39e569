// Reinforcement rule presets: the detailing rules of a design code,
// written over the general rules of ProjectParameters, the per-level column
// and beam rules and the stirrup hook length of every bar type.
#pragma once

#include <cstdint>

enum SpecPreset {
  PresetDm96 = 0,            // "DM 9/1/96"
  PresetCm97 = 1,            // "CM 65/97"
  PresetOpcm03 = 2,          // "OPCM 3274/03"
  PresetSeismicVariant = 3,  // no button
  PresetDm08 = 4,            // "DM 14/1/08"
};

// Writes the values of `preset` (0..4) and refreshes the data grids; any
// other value writes nothing. In every case the general rules
// dialog is told to reload. Marks nothing unsaved and invalidates nothing.
void ApplySpecPreset(int preset);

// The minimum stirrup and tie hook length, in bar diameters, that a preset
// gives every bar type; -1 for a value outside 0..4.
int16_t SpecPresetStirrupHook(int preset);
