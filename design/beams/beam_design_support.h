// What the beam design steps share: the current line, the limit states
// checked, the section terms of torsion, the section view of a zone that the
// section routines read and the cracked-section stresses.
#pragma once

#include "design/beams/beam_line.h"

struct SectionTypeRecord;

// The current beam line (BeamLineGeometry, never null while a design runs).
cGeoTrv& DesignLine();
// Whether limit state i has any of the check bits `bits` on.
bool LimitStateChecked(int i, int bits);

// u = 2 (web + height + both flanges), mm, and the gross area A_c, cm2, of
// the span's section type; zero without one.
struct BeamSectionTerms {
  double perimeter = 0;
  double area = 0;
  const SectionTypeRecord* section = nullptr;
};
BeamSectionTerms SectionTerms(const BeamSpanRecord& span);
// Longitudinal torsion steel T u / (A_c 200 fy), mm2; 0 without a section.
double TorsionSteel(double T, const BeamSectionTerms& t, double fy);

// The four bending stresses of a zone (kg/mm2).
struct BeamBendingStresses {
  double sagConcrete = 0, sagSteel = 0, hogConcrete = 0, hogSteel = 0;
};

// The strut angles 45, 43, ..., 23 degrees of the 2008 shear rules: cot and
// sin 2 theta as tabulated.
inline constexpr double kStrutCot[12] = {1.0,    1.0724, 1.1504, 1.2349, 1.327, 1.4281,
                                         1.5399, 1.6643, 1.804,  1.9626, 2.1444, 2.3559};
inline constexpr double kStrutSin2[12] = {1.0,    0.9976, 0.9903, 0.9781, 0.9613, 0.9397,
                                          0.9135, 0.8829, 0.848,  0.809,  0.766,  0.7193};

// The largest tabulated cot theta whose strut strength x sin 2 theta still
// exceeds the shear V; 1 (45 degrees) when none does.
inline double LargestStrutCot(double strut, double V) {
  for (int a = 11; a >= 0; --a)
    if (strut * kStrutSin2[a] > V) return kStrutCot[a];
  return 1.0;
}

// Torsion stress factor k_T (tau = k_T T) of a beam section type: the
// rectangle's formula, three rectangles for a T or L; 0 for other shapes.
double BeamTorsionStressFactor(const SectionTypeRecord* section);
