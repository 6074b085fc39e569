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
  // Installs the member geometries' hooks on the frame geometry.
  PelsarDesignLayer();

  // The names of the operations overridden here ("BuildBeamLine" ...); a test
  // calls each and checks that no default answered.
  static const std::vector<std::string>& BuiltOperations();

  // ---- column stacks (column lines 1-based) ----
  bool BuildColumnStack(int columnLine, bool withBars) override;
  bool BuildColumnStackAtLevel(int level, int columnLine) override;
  void RelayoutColumnStack() override;

  // ---- footings ----
  bool BuildFooting(int columnLine) override;
  void RelayoutFooting() override;

  // ---- beam lines (frames 1-based) ----
  bool BuildBeamLine(int level, int frame, bool withBars) override;
  int BeamLineZoneCount() override;
  void BuildBeamLines() override;
  void RelayoutBeamLine() override;
};
