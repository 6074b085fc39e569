// Section types the element tests build their beams and columns from.
#pragma once

#include <cstring>

#include "model/records/section_type.h"

// The concrete modulus of the element tests, kg/cm2.
inline constexpr double kE = 300000.0;

// A rectangle 30 x 50 cm with the section terms the element stiffness reads
// (area, inertias, torsion and shear terms in cm units).
inline SectionTypeRecord Section30x50() {
  SectionTypeRecord s;
  std::memset(&s, 0, sizeof s);
  s.forma = SectionRectangular;
  s.b = 300;
  s.h = 500;
  s.EA = 1500.0;
  s.EJ0 = 30.0 * 50.0 * 50.0 * 50.0 / 12.0;
  s.EJ1 = 50.0 * 30.0 * 30.0 * 30.0 / 12.0;
  s.GJP = 280000.0;
  s.GA0 = s.GA1 = 1500.0 * 25.0 / 72.0;
  return s;
}
