#include "design/beams/beam_level_data.h"

#include "design/base/design_base.h"
#include "model/records/bar_type.h"

BeamLevelBars LevelBeamBars(int level) {
  BeamLevelBars bars;
  // A beam design object fills the level's design strengths.
  CPrgTrv design;
  if (!design.HasLevelData() || level < 0 || level >= design.LevelCount()) return bars;
  const LevelDesignRecord& data = design.LevelDesignData(level);
  const BarTypeRecord& steel = BeamBarSteel(level);
  bars.anchorageDiameters = data.anchorageDiameters;
  bars.minAnchorageDiameters = data.minAnchorageDiameters;
  bars.hookDiameters = steel.gl;
  return bars;
}
