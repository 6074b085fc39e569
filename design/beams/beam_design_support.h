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

// Torsion stress factor k_T (tau = k_T T) of a beam section type: the
// rectangle's formula, three rectangles for a T or L; 0 for other shapes.
double BeamTorsionStressFactor(const SectionTypeRecord* section);
