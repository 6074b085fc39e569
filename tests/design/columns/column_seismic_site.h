// A seismic site of the 2008 code with its spectra given straight (no hazard
// grid), for the column design tests: peak accelerations, behaviour factors
// and spectrum periods of the four seismic limit states, seismic design on.
#pragma once

#include "model/records/project.h"

inline void SetSpectraSite() {
  ProjectParametersRecord& q = ProjectParameters;
  q.designCode = 0;
  q.seismicZone = 2;
  q.seismicLimitStates = 1;
  for (int s = 0; s < 4; ++s) {
    q.groundAcceleration[2 * s] = q.groundAcceleration[2 * s + 1] = static_cast<int16_t>(100 + 50 * s);
    q.spectrumFactors[2 * s] = 300;
    q.spectrumFactors[2 * s + 1] = 150;
    const int16_t periods[6] = {15, 45, 220, 5, 15, 100};
    for (int k = 0; k < 6; ++k) q.spectrumPeriods[6 * s + k] = periods[k];
  }
}
