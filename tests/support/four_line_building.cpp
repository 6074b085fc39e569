/*
 * Strips a one-bay, one-storey grid down to the requested beams, columns and footings, then sets
 * the limit state defaults, the seismic site and the pushover parameters.
 */
#include "tests/support/four_line_building.h"

#include <gtest/gtest.h>

#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/limit_state.h"
#include "model/records/project.h"
#include "model/records/span.h"
#include "tests/support/grid_building.h"
#include "tests/support/seismic_site.h"

void MakeFourLineBuilding(bool beams, bool columns, bool footings) {
  MakeGridBuilding(1, 1, 1, 5000, false);
  for (int l = 0; l < Dimensions.nl; ++l) {
    // With beams but no footings, level 0 keeps its spans and level 1 is reset; with both, each
    // level keeps them.
    if (!beams || (!footings && l > 0))
      for (int s = 0; s < Dimensions.nb; ++s) InitSpanRecord(LevelSpanTable.At(l, s));
    if (!columns)
      for (int m = 0; m < Dimensions.nc; ++m) LevelColumnTable.At(l, m).sezione = 0;
  }
  for (int m = 0; m < Dimensions.nc; ++m) ColumnLineTable[m].plinto = footings ? 1 : 0;
  SetLimitStateDefaults();
  ASSERT_TRUE(SetModalSeismicSite(6));
  ProjectParameters.pushoverDirections = 4;
  ProjectParameters.pushoverDistribution = 0;
  ProjectParameters.pushoverEccentricityOn = 0;
}
