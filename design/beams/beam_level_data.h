// What the beam bar layout needs of a level's design data: the anchorage and
// hook lengths of the level's beam bar steel, in bar diameters.
#pragma once

struct BeamLevelBars {
  int anchorageDiameters = 0;     // the design anchorage length
  int minAnchorageDiameters = 0;  // the steel's minimum (BarTypeRecord.la)
  int hookDiameters = 0;          // the steel's hook (BarTypeRecord.gl)
};

// From the level's beam rules and bar steel. The design anchorage length
// comes from the level's design strengths; until the design objects exist
// it is the steel's minimum anchorage.
BeamLevelBars LevelBeamBars(int level);
