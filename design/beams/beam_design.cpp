/*
 * Fills each level's design strengths from its beam materials at construction.
 */
#include "design/beams/beam_design.h"

CPrgTrv::CPrgTrv() {
  // Without level data, nothing is filled here.
  if (!HasLevelData()) return;
  for (int l = 0; l < LevelCount(); ++l) FillLevelDesignData(l, BeamBarSteel(l), BeamConcrete(l), BeamStirrupSteel(l));
}
