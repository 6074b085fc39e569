// What the beam bar layout needs of a level's design data: the anchorage and
// hook lengths of the level's beam bar steel, in bar diameters.
#pragma once

struct BeamLevelBars {
  int anchorageDiameters = 0;     // the design anchorage length
  int minAnchorageDiameters = 0;  // the steel's minimum (BarTypeRecord.la)
  int hookDiameters = 0;          // the steel's hook (BarTypeRecord.gl)
};

// From the design strengths of the level (a beam design object) and its
// beam bar steel; zero outside the levels.
BeamLevelBars LevelBeamBars(int level);
