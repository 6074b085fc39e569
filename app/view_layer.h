// The windows' answers to the building data (model/layers.h).
//
// Each operation of ViewLayer that a window provides is overridden here and
// named in BuiltOperations, as the window that provides it is built; the
// others keep their documented defaults.
#pragma once

#include <string>
#include <vector>

#include "model/layers.h"

class PelsarViewLayer : public ViewLayer {
 public:
  // The names of the operations overridden here ("FlashCurrentBeam" ...); a
  // test calls each and checks that no default answered.
  static const std::vector<std::string>& BuiltOperations();

  // The plan editor's four current-object windows, hidden, owned by the main
  // window.
  void CreateCurrentObjectWindows() override;
  // The open 3D view replaces its solid model.
  void RebuildSolidModel() override;
  // The DXF underlay is freed (the program ends).
  void DestroyDxfReader() override;
};
