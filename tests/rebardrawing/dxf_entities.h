// The entities a DXF writer holds, read back for the reinforcement-drawing
// tests: type, layer, text, the x and y of every point, the line type and
// the colour index.
#pragma once

#include <string>
#include <vector>

#include "drawing/dxf/dxf_writer.h"

struct DxfEntity {
  std::string type, layer, text, lineType;
  int colour = 256;
  std::vector<double> x, y;
};

std::vector<DxfEntity> DxfEntitiesOf(const cDxfWriter& writer);
