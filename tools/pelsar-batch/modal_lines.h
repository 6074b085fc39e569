// The lines of `pelsar-batch analyse` that describe a modal analysis: one per
// mode, the residual records, the modal base shears, and one per storey
// group.
#pragma once

#include <cstdio>

// mode N period_s T mass_x % mass_y % mass_rot %
// residual D period_s T mass %            (D x, y, z; only those in use)
// base_shear N x Vx y Vy                   (kg, per mode and residual record)
// base_shear_combined x Vx y Vy            (kg, by the modal combination)
void PrintModalAnalysis(std::FILE* out);

// storey G lower L upper U weight_kg W mass_centre_cm X Y stiffness_centre_cm X Y torsional_radius_cm R
void PrintStoreyGroups(std::FILE* out);
