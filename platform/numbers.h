// Numeric constants shared by every layer.
#pragma once

inline constexpr double kPi = 3.14159265358979323846;
