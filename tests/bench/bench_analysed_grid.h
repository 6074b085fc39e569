// The regular building of the design benchmarks: a grid of 8 x 8 bays of
// 5 m on 15 storeys with slabs, no seismic site, checked and analysed.
#pragma once

#include "analysis/check/check_data.h"
#include "analysis/frame/elastic_analysis.h"
#include "engine/install_layers.h"
#include "model/building.h"
#include "model/records/project.h"
#include "tests/support/grid_building.h"

// False when the data check or the analysis fails.
inline bool AnalysedDesignGrid() {
  CreateBuilding();
  InstallEngineLayers();
  MakeGridBuilding(8, 8, 15, 5000, true);
  ProjectParameters.seismicZone = 0;
  InvalidateModel();
  ProjectStateFlags.flag[FlagModel] = CheckData() ? 1 : 0;
  return ProjectStateFlags.flag[FlagModel] && RunElasticAnalysisAction();
}
