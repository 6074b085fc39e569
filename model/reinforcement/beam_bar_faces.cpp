/*
 * Compares the 1-based zone with the run's bend zones, where 0 means no bend, and also covers runs
 * with a single bend.
 */
#include "model/reinforcement/beam_bar_faces.h"

int BeamBarFaceAtZone(const BeamBarRun& run, int zone) {
  if (run.face != 0 && run.face != 2) return run.face;
  const int z = zone + 1, b1 = run.firstBend, b2 = run.secondBend;
  const int other = 2 - run.face;
  if (b1 > 0 && b2 > 0) return z <= b1 || z >= b2 ? run.face : other;
  if (b1 > 0) return z <= b1 ? run.face : other;
  if (b2 > 0) return z < b2 ? run.face : other;
  return run.face;
}
