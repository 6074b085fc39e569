// The bars the beam benchmarks give every beam line of the generated
// building: a top run over the whole line, a bottom run in every span and,
// when asked, stirrups in every zone.
#pragma once

#include "design/beams/beam_line.h"
#include "model/records/dimensions.h"
#include "model/reinforcement/reinf_tables.h"

// False when a table cannot be allocated.
inline bool GiveEveryBeamLineBars(int topCount, int topDiameter, int bottomCount, int bottomDiameter,
                                  const BeamStirrupZone* stirrups) {
  if (!BeamLineGeometry || !AllocBeamReinf()) return false;
  for (int l = 0; l < Dimensions.nl; ++l)
    for (int f = 0; f < Dimensions.nt; ++f) {
      if (!BeamLineGeometry->BuildBeamLine(f, l)) continue;
      const int zones = BeamLineGeometry->zoneCount, spans = zones / 3;
      BeamReinfRecord& r = BeamReinfTable.At(l, f);
      if (!ReserveBeamStirrupZones(r, zones) || !GrowBeamRuns(r, spans + 1)) return false;
      BeamBarRun* runs = BeamRuns(r);
      runs[0] = BeamBarRun{static_cast<int16_t>(topCount), static_cast<int16_t>(topDiameter), 0, 1,
                           static_cast<int16_t>(zones), 0, 0, 0, 0};
      for (int s = 0; s < spans; ++s)
        runs[s + 1] = BeamBarRun{static_cast<int16_t>(bottomCount), static_cast<int16_t>(bottomDiameter), 2,
                                 static_cast<int16_t>(3 * s + 1), static_cast<int16_t>(3 * s + 3), 0, 0, 0, 0};
      if (stirrups)
        for (int z = 0; z < zones; ++z) BeamStirrups(r)[z] = *stirrups;
    }
  return true;
}
