// The portal frames of the pushover tests, made in code and analysed.
#pragma once

// E of the portals' concrete, kg/cm2, and the weight at every node above the
// base, kg.
constexpr double kPortalEc = 285000.0;
constexpr double kPortalNodeWeight = 10000.0;

// On the current building: bays of 5 m along X (and Y), `storeys` storeys of
// 3 m, columns 30 x 30, beams 30 x 50, E kPortalEc, no shear, axial or
// torsional deformation (the columns bend across a one-bay frame as free
// cantilevers), no node sizes; 4 directions with `distribution`, no
// eccentricity; analysed, then nothing but kPortalNodeWeight at every node
// above the base (no self weight, no loads, no gravity moments). False when
// the analysis fails.
bool MakePushoverPortal(int storeys, int baysX, int baysY, int distribution);
