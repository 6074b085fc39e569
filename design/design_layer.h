// The design layer's answers to the building data (model/layers.h).
//
// Each operation of DesignLayer that the design layer builds is overridden here
// and named in BuiltOperations; the operations not built yet keep their
// documented defaults.
#pragma once

#include <string>
#include <vector>

#include "model/layers.h"

class PelsarDesignLayer : public DesignLayer {
 public:
  // The names of the operations overridden here ("BuildBeamLine" ...); a test
  // calls each and checks that no default answered.
  static const std::vector<std::string>& BuiltOperations();

  // ---- beam lines (design/beams/beam_line.h) ----
  // `frame` 1-based; false without the beam-line geometry.
  bool BuildBeamLine(int level, int frame, bool withBars) override;
  int BeamLineZoneCount() override;
  void BuildBeamLines() override;
  void RelayoutBeamLine() override;
};

// The frame geometry creates and deletes the design layer's member
// geometries (the beam line ...) through FrameGeometryHooks: sets them.
void InstallMemberGeometryHooks();
