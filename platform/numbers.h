// Numeric constants that every layer shares.
#pragma once

inline constexpr double kPi = 3.14159265358979323846;

// Pi to 14 decimals, as the drawings have always computed their angles: a
// coordinate truncated after a rotation by a right angle depends on the
// last digits (a text turned upright lands on 499, not 500), so the drawings
// keep this value.
inline constexpr double kDrawingPi = 3.14159265358979;
