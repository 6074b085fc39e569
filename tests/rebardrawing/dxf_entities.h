// The entities a DXF writer holds, read back for the reinforcement-drawing
// tests: type, layer, text, the x and y of every point, the line type and
// the colour index, and every other group as written.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "drawing/dxf/dxf_writer.h"

// The diameter sign of the drawings' texts ("ø" in Windows-1252).
inline const std::string kPhi(1, static_cast<char>(248));

struct DxfEntity {
  std::string type, layer, text, lineType;
  int colour = 256;
  std::vector<double> x, y;
  std::vector<std::pair<std::string, std::string>> groups;  // every other group, as written
};

std::vector<DxfEntity> DxfEntitiesOf(const cDxfWriter& writer);
