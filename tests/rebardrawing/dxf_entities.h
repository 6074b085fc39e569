// The entities a DXF writer holds, read back from its entity records.
#pragma once

#include <string>
#include <vector>

class cDxfWriter;

struct DxfEntity {
  std::string type, layer, text;
  std::vector<double> x, y;
};
std::vector<DxfEntity> DxfEntities(const cDxfWriter& writer);
