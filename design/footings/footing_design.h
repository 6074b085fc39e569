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
