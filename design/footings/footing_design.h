// The design of the footings (CPrgPln), beside the footing geometry
// (design/footings/footing.h): the bar diameters, the steel of the two bar
// directions at every limit state, the bar groups; and the checks of the
// present bars. Its strengths are those of level 0 only: the level-0 column
// bar steel as both steels and the level-0 column concrete. Messages go to
// the footings' list, object kind footing, number column line + 1.
//
// Units: mm, mm2, kg, kg mm, kg/mm2.
#pragma once

#include "design/base/design_base.h"
#include "model/reinforcement/reinf_rules.h"

struct FootingReinfRecord;

// The column detailing of level 0 as the footing design reads it: the bar
// spacings fx and fm and the closed-bar spacing sx (cm) held to the ranges
// the rule grids allow, so that a text project file cannot bring a spacing
// of 0 into the divisions.
DetailingSpecRecord FootingDetailing();

// The shear resistance (kg) of a footing section without shear
// reinforcement, b wide with the effective depth d (mm) to the axis of its
// tension bars of area `tensionArea` (mm2): under DM 2008 (4.1.2.1.3.1)
// max{0.18 k (100 rho fck)^(1/3) / 1.5, 0.035 k^(3/2) fck^(1/2)} b d with
// k = 1 + (200 / d)^(1/2) <= 2 and rho = tensionArea / (b d) <= 0.02, fck in
// N/mm2; under DM 1996 (4.2.2.2) 0.25 fctd r (1 + 50 rho) b d with r = 1.6 - d
// (d in m) not below 1, fctd in kg/mm2. No axial force.
double FootingShearResistance(double b, double d, double tensionArea, double fck, double fctd);

class CPrgPln : public CProgetto {
 public:
  CPrgPln();

  // Minimum steel of both directions on both faces: the larger of the
  // beams' per-face minimum percentage of b h and the smallest diameter
  // every fx.
  void MinimumSteel(const DetailingSpecRecord& spec, int smallestDiameter);
  // The open and closed bar diameters from the face moments and the sorted
  // rule diameters (descending), `spacing` mm apart.
  void ChooseBarDiameters(const LevelDesignRecord& record, const int sorted[4], int spacing);
  // Bottom and top steel of both directions at one limit state.
  void DesignLimitState(const LevelDesignRecord& record, int limitState);
  // Appends the closed and open bar groups of both directions; false when
  // memory is short.
  bool MakeBarRecords(FootingReinfRecord& record);

  void CheckBending(int first, int last);
  void CheckShearAndPunching(int first, int last);
  void CheckCracking() {}
  void CheckSoilPressure();

  int closedBarDiameter = 0;
  int openBarDiameter = 0;
  int barAxisDistance = 0;
  int closedBarArea = 0;
  int openBarArea = 0;
};
