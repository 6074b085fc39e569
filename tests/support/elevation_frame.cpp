/*
 * Turns a generated grid into a checked model with frame 1 current at level 0; footing type 1 is
 * assigned just when a type exists.
 */
#include "tests/support/elevation_frame.h"

#include "analysis/check/check_data.h"
#include "analysis/frame/frame_geometry.h"
#include "model/hub/flux.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/project.h"
#include "tests/support/grid_building.h"

bool MakeElevationFrame(int bays, int storeys, int rows) {
  MakeGridBuilding(bays, rows, storeys, 5000, false);
  if (Dimensions.ntpln >= 1)
    for (int k = 0; k < Dimensions.nc; ++k) ColumnLineTable[k].plinto = 1;
  ProjectStateFlags.flag[FlagModel] = 0;
  if (!CheckData()) return false;
  Flux.frame = 1;
  Flux.level = 0;
  // A passed check is not enough: without frame geometry the result is still false.
  return !FrameGeometryTable.empty();
}
