/*
 * Makes a three-storey grid building with a footing under each column line, either on a seismic
 * site with six modes or with seismic action switched off. The analysed variant runs the elastic
 * analysis only if the building could be made.
 */
#include "tests/support/review_building.h"

#include "analysis/frame/elastic_analysis.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/limit_state.h"
#include "model/records/project.h"
#include "tests/support/grid_building.h"
#include "tests/support/seismic_site.h"

bool MakeReviewBuilding(bool seismic) {
  MakeGridBuilding(3, 2, 3);
  ProjectParametersRecord& p = ProjectParameters;
  if (seismic) {
    p.soilCategory = 3;    // D
    p.ductilityClass = 1;  // B
    // Soil and ductility class are set first, because this call also computes the spectrum
    // parameters.
    if (!SetModalSeismicSite(6)) return false;
  } else {
    p.seismicZone = 0;
    p.seismicLimitStates = 0;
  }
  SetLimitStateDefaults();
  for (int line = 0; line < Dimensions.nc; ++line) ColumnLineTable[line].plinto = 1;
  return true;
}

bool MakeAnalysedReviewBuilding(bool seismic) { return MakeReviewBuilding(seismic) && RunElasticAnalysisAction(); }
