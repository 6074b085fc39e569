// The seismic site the modal-analysis tests analyse their buildings on: the
// 2008 code, zone 2 of the hazard grid, the ultimate limit state only, a
// modal analysis of `modes` modes with both residual complements.
#pragma once

#include "analysis/seismic/seismic_hazard.h"
#include "model/records/project.h"

// False when the site's hazard could not be computed.
inline bool SetModalSeismicSite(int modes) {
  ProjectParametersRecord& p = ProjectParameters;
  p.designCode = DesignCode2008;
  p.seismicZone = 2;
  p.seismicLimitStates = 1;
  p.analysisKind = 1;
  p.modeCount = static_cast<int16_t>(modes);
  p.modalComplementH = 1;
  p.modalComplementV = 1;
  if (!ComputeZoneHazard()) return false;
  ComputeSpectrumParameters();
  return true;
}
