#include "design/beams/beam_level_data.h"

#include <algorithm>

#include "model/records/bar_type.h"
#include "model/records/dimensions.h"
#include "model/reinforcement/reinf_rules.h"

BeamLevelBars LevelBeamBars(int level) {
  BeamLevelBars bars;
  if (level < 0 || level >= BeamSpecTable.bars.Capacity()) return bars;
  const int type = BeamSpecTable.bars[level].tl;
  const int types = std::min<int>(Dimensions.na, BarTypeTable.Capacity());
  if (type < 0 || type >= types) return bars;
  const BarTypeRecord& steel = BarTypeTable[type];
  bars.minAnchorageDiameters = steel.la;
  bars.hookDiameters = steel.gl;
  // Stand-in for CProgetto::FillLevelDesignData / AnchorageDiameters (the
  // design base class): the minimum anchorage.
  bars.anchorageDiameters = steel.la;
  return bars;
}
