// The drivers of the beam lines' re-check.
#pragma once

class cGeoTrv;

// Told of every beam line right after its check, while its zones hold the
// results (the command-line driver prints them).
class BeamLineCheckObserver {
 public:
  virtual ~BeamLineCheckObserver() = default;
  virtual void LineChecked(const cGeoTrv& line) = 0;
};

// Re-checks every beam line of every frame and level with the bars it holds
// (messages in the beams' list, the check summary and the beam elements'
// percentages), one progress step per frame and level, then makes the
// current beam line current again with its bars.
void CheckAllBeams(BeamLineCheckObserver* observer = nullptr);
