// The design of the beams (CPrgTrv), beside the beam-line geometry
// (design/beams/beam_line.h). Its strengths come from the beam steels and
// concretes of every level; its design operations join it here as they are
// built.
#pragma once

#include <cstdint>
#include <vector>

#include "design/base/design_base.h"

class cGeoTrv;
struct BeamReinfRecord;
struct BeamSpanRecord;
struct BeamZoneRecord;
struct DetailingSpecRecord;

class CPrgTrv : public CProgetto {
 public:
  CPrgTrv();

  // ---- design of the current beam line (design/beams/beam_reinforcement_design.cpp,
  //      beam_bar_runs.cpp, beam_stirrups.cpp) ----
  // Every step works on the zones of the current beam line (BeamLineGeometry),
  // whose face areas hold the steel still required while the bars are
  // placed. Candidate lists hold five diameters in descending order, the last
  // one 0.

  // Side bars of every zone over the limit states with a check; `sideCounts`
  // (one per zone) keeps the largest count met.
  void SideBars(const LevelDesignRecord& level, const DetailingSpecRecord& detailing, int32_t* sideCounts);
  // Minimum face areas and bar counts of every zone, with bars of `diameter`
  // spaced at most `maxSpacing` mm.
  void MinimumSteel(int diameter, int maxSpacing);
  // The main and second diameter from the bending demand; `spacingScale` is
  // the desired bar spacing, mm.
  void ChooseDiameters(const LevelDesignRecord& level, const int* candidates, int spacingScale);
  // Face areas := the minimum areas; both bar depths := `depth`.
  void StartFromMinimum(int depth);
  // Allowable-stress steel of limit state `limitState` (only with its stress
  // check); returns the zones of designed spans.
  int StressDesign(const LevelDesignRecord& level, int limitState);
  // The allowable-stress iteration with the crack design, then the
  // ultimate-limit-state steel, of limit state `limitState`.
  void StrengthDesign(const LevelDesignRecord& level, int levelIndex, const int* candidates, int limitState,
                      const DetailingSpecRecord& detailing);
  // Longitudinal torsion steel of every zone of a designed span.
  void AddTorsionSteel(const LevelDesignRecord& level, int32_t* sideCounts);
  // The symmetry rules from zone `zone` (faces, then the ends and the middle
  // of its span).
  void ApplySymmetry(int zone);
  // New diameters that keep the crack width of bars not above `phi`; true
  // when `phi` is not below the main diameter afterwards.
  bool FitDiameters(int phi, const int* candidates, const DetailingSpecRecord& detailing);

  // The concrete edge stress (kg/mm2) of a rectangle with the balanced
  // steel ratio under `ratio` = M / M_b, for allowable stresses fc (concrete)
  // and fy (steel) with modular ratio n: the root of
  // ratio = s xi (3 - xi) / (fc xi_b (3 - xi_b)), xi = s / (s + fy / n),
  // xi_b = fc / (fc + fy / n). 0 for ratio <= 0.
  static double BalancedConcreteStress(double ratio, double fc, double fy, double n);
  // The same by the fixed-point iteration from s = ratio fc until two
  // values differ by 0.001 or less, bounded to `maxPasses` passes; the
  // passes made go to `passes` when given.
  static double BalancedConcreteStressIterated(double ratio, double fc, double fy, double n, int maxPasses,
                                               int* passes = nullptr);

  // ---- bar runs ----
  void PlaceSideBars(BeamReinfRecord& record, const int32_t* sideCounts);
  void PlaceSpanBars(BeamReinfRecord& record, int maxSpacing);
  void JoinRunsAtNodes(BeamReinfRecord& record);
  void ExtendOverShortSupports(BeamReinfRecord& record, const LevelDesignRecord& level, int firstRun);
  void PlaceBentBars(BeamReinfRecord& record);
  void ExtendBentRuns(BeamReinfRecord& record, const LevelDesignRecord& level, int firstRun);
  void PlaceZoneBars(BeamReinfRecord& record, const LevelDesignRecord& level, int face);
  void UseSecondDiameter(BeamReinfRecord& record, int firstRun);
  // Lowers the requirement of `face` over zones first..last (0-based) by
  // `area` and widens their diameter range to `diameter`.
  void DeductPlacedBars(int face, int first, int last, int area, int diameter);
  int BarAreaOf(int diameter) const { return diameter == mainDiameter ? mainBarArea : secondBarArea; }

  // ---- stirrups ----
  // Sizes the stirrup zones of the line's record; messages 10133 and 10160;
  // bit 2 of a zone's flags where the shear stress limit is passed or the
  // smallest spacing cannot carry the shear.
  void DesignStirrups(BeamReinfRecord& record, const LevelDesignRecord& level, int startDiameter, int levelIndex,
                      const DetailingSpecRecord& detailing);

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
  // The resisting moments of `limitState` of every zone, written into the
  // zone's slot, with the torsion steel of that limit state alone deducted
  // (the torsion in the other slots may be stale); the bars stay as they
  // were.
  void ZoneResistingMoments(int limitState);
  // Takes the longitudinal torsion steel of zone `zone` out of its faces and
  // homogenised sums (the caller restores them): the largest that the
  // torsion of the checked limit states `first` to `last` asks for.
  void TorsionSteelDeduction(int zone, const LevelDesignRecord& level, int first, int last);

  int mainDiameter = 0;
  int secondDiameter = 0;
  int sideDiameter = 0;
  int barAxisDepth = 0;
  int mainBarArea = 0;
  int secondBarArea = 0;

 private:
  void ExtendRuns(BeamReinfRecord& record, const LevelDesignRecord& level, int firstRun, bool bentOnly);
  bool ZonesLinked(int face, int zone, int length) const;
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
  double inertia = 0;   // 0 (and no stresses) when the steel gives the section none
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
// The web a zone's shear is checked on: b_w the smaller of the span's two
// widths, d its depth less the top bars' depth (the line's cover without
// top bars).
struct BeamShearWeb {
  double bw = 0, d = 0, topBarDepth = 0;
};
BeamShearWeb ZoneShearWeb(const cGeoTrv& line, const BeamZoneRecord& zone);
// The shear the concrete strut carries at most (kg): V_Rcd = 0.225 fc b_w d
// under the 2008 code, 0.3 fc b_w d under the 1996 codes. No stirrups help
// past it.
double BeamStrutShear(int designCode, double bw, double d, double fc);
BeamShearCapacity BeamShearStrength(int designCode, double bw, double d, double aswPerLength, double fyw, double fc,
                                    double ft, double concreteAlone, bool strutAngles);

// The beam detailing rules as the design reads them: every spacing, share
// and factor clamped to the range its grid accepts, so that a rule read from
// a text project file can never reach a division as 0.
DetailingSpecRecord ClampedBeamDetailing(const DetailingSpecRecord& detailing);

// What one beam design left per zone before any bar was placed: the required
// areas (mm2) of the top, side and bottom faces, for each level and frame.
struct BeamZoneRequirement {
  int32_t top = 0, side = 0, bottom = 0;
};
// Indexed [level][frame]; filled by the beam design drivers, cleared with
// them.
extern std::vector<std::vector<std::vector<BeamZoneRequirement>>> BeamDesignRequirements;

// ---- drivers ----
// Designs the current beam line with BeamWorkingSpecs, then re-checks it.
void DesignBeamFrame();
// Designs every beam line of every frame and level.
void DesignAllBeams();
// The shear of the capacity-design state from the resisting moments of the
// span ends (rule 3) on the current beam line.
void BeamCapacityDesign();
// The same on a given beam line (the one a check holds).
void BeamCapacityDesign(cGeoTrv& line);
