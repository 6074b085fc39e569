#include "design/beams/beam_level_data.h"

#include <algorithm>

#include "design/base/design_base.h"
#include "design/beams/beam_design.h"
#include "model/records/bar_type.h"

BeamLevelBars LevelBeamBars(int level) {
  BeamLevelBars bars;
  // A beam design object fills the level's design strengths.
  CPrgTrv design;
  if (!design.HasLevelData() || level < 0 || level >= design.LevelCount()) return bars;
  const LevelDesignRecord& data = design.LevelDesignData(level);
  const BarTypeRecord& steel = BeamBarSteel(level);
  // Within what a bar can take (the steels of a damaged file may hold anything).
  bars.anchorageDiameters = std::clamp<int>(data.anchorageDiameters, 0, kAnchorageDiameterLimit);
  bars.minAnchorageDiameters = std::clamp<int>(data.minAnchorageDiameters, 0, kAnchorageDiameterLimit);
  bars.hookDiameters = std::clamp<int>(steel.gl, 0, kAnchorageDiameterLimit);
  return bars;
}
