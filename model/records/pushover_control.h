// The control point of the pushover curves and the unit of their results:
// process-wide settings of the pushover panel, kept for the session and not
// saved in the project file.
#pragma once

#include <cstdint>

struct PushoverControlSettingsRecord {
  int16_t columnLine = 1;     // control column line, 1-based
  int16_t level = 1;          // control level, 1-based (0 is the foundation)
  uint8_t assignedPoint = 0;  // 0: the energy-equivalent control displacement; 1: the node of line and level
  uint8_t resultUnit = 0;     // curves and exports: 0 acceleration in g, 1 base shear in t
};

// The settings in force; a new process starts with line 1, level 1, the
// energy-equivalent displacement and the acceleration unit.
inline PushoverControlSettingsRecord PushoverControlSettings;

// The structural model's node of a control column line and level (node
// level x lines + line - 1); -1 when the line or the level lies outside the
// building of `lines` column lines and `levels` levels.
inline int PushoverControlNode(const PushoverControlSettingsRecord& settings, int lines, int levels) {
  if (settings.columnLine < 1 || settings.columnLine > lines) return -1;
  if (settings.level < 0 || settings.level >= levels) return -1;
  return settings.level * lines + settings.columnLine - 1;
}
