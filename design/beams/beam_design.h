// The design of the beams (CPrgTrv), beside the beam-line geometry
// (design/beams/beam_line.h). Its strengths come from the beam steels and
// concretes of every level; its design operations join it here as they are
// built.
#pragma once

#include <cstdint>

#include "design/base/design_base.h"

struct BeamZoneRecord;
struct BeamSpanRecord;

class CPrgTrv : public CProgetto {
 public:
  CPrgTrv();

  // ---- checks of the current beam line's zones (beam_checks.cpp) ----
  // Every zone whose span is neither excluded nor too small is checked with
  // the bars and envelopes it holds; failures go to the messages of the
  // current phase (CheckShear and CheckCracking set the beams' phase) and
  // to the CheckSummaryTable. The zone's face areas and homogenised sums are
  // those it had before the torsion steel was deducted.
  // Bending by strength (bit 0) and by stresses (bit 1) of the states first..last.
  void CheckBending(int first, int last);
  // Shear and torsion of the states first..last; mode 0 checks and reports,
  // mode 1 computes the capacity only (with the strut angles under the 2008
  // code). A zone without stirrups is checked with the concrete alone.
  void CheckShear(int first, int last, int mode);
  // Crack widths of the states 0..2 whose crack check is on.
  void CheckCracking();
  // The resisting moments of `limitState` of every zone (torsion steel
  // deducted), written into the zone's slot; the bars stay as they were.
  void ZoneResistingMoments(int limitState);
  // Takes the longitudinal torsion steel of zone `zone` out of its faces and
  // homogenised sums (the caller restores them).
  void TorsionSteelDeduction(int zone, const LevelDesignRecord& level);
};

// ---- section helpers of the beam checks ----

// The section view of a beam zone (widths, depth, face areas and covers,
// counts, web bars) filled from the line's faces: section face 0 is the
// bottom face, face 1 the top face; a face without bars takes the line's
// bar cover.
void LoadZoneSection(BeamZoneRecord& zone, const BeamSpanRecord& span, int barCover);

// The cracked homogenised section, concrete in tension ignored, under a
// moment M (kg mm) from the zone's homogenised sums A, S, J about the top
// edge: `sagging` compresses the top (width b), otherwise the bottom.
struct CrackedSectionStresses {
  double x = 0;         // neutral axis depth from the compressed edge
  double inertia = 0;
  double concrete = 0;  // kg/mm2
  double steel = 0;     // tension bars, kg/mm2
};
CrackedSectionStresses CrackedBeamStresses(double A, double S, double J, double b, double h, double barDepth,
                                           double M, int n, bool sagging);

// The bending strength check of one side: the design moment M and the
// resisting moment MR (kg mm) compared in units of 100000 kg mm, M truncated
// (so 2,350,000 against 2,340,000 passes: 23 > 23.4 is false).
inline bool BendingStrengthFails(int32_t M, double MR) { return M / 100000 > MR * 0.00001; }

// The shear capacity of a beam zone: b_w, d (mm), stirrup area per length
// A_sw/s (mm2/mm; 0 without stirrups), strengths kg/mm2.
struct BeamShearCapacity {
  double steel = 0;     // V_Rsd (2008) or V_wd
  double concrete = 0;  // V_Rcd (2008) or V_cd
  double capacity = 0;  // V_R, truncated
};
BeamShearCapacity BeamShearStrength(int designCode, double bw, double d, double aswPerLength, double fyw, double fc,
                                    double ft, double concreteAlone, bool strutAngles);
