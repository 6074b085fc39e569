/*
 * Turns the writer's flat list of alternating group codes and values into one record per entity,
 * which the tests can then filter by layer, type or text.
 */
#include "tests/rebardrawing/dxf_entities.h"

#include <cstdlib>

std::vector<DxfEntity> DxfEntitiesOf(const cDxfWriter& writer) {
  std::vector<DxfEntity> entities;
  const std::vector<std::string>& lines = writer.EntityLines();
  for (size_t i = 0; i + 1 < lines.size(); i += 2) {
    const std::string& code = lines[i];
    const std::string& value = lines[i + 1];
    // Code 0 opens a new entity; the pairs after it belong to that entity until the next 0.
    if (code == "  0") {
      entities.push_back(DxfEntity{value, "", "", "", 256, {}, {}});
      continue;
    }
    // Pairs ahead of the first entity have no owner.
    if (entities.empty()) continue;
    DxfEntity& e = entities.back();
    if (code == "  8") e.layer = value;
    else if (code == " 10") e.x.push_back(std::atof(value.c_str()));
    else if (code == " 20") e.y.push_back(std::atof(value.c_str()));
    else if (code == "  1") e.text += value;
    else if (code == "  6") e.lineType = value;
    else if (code == " 62") e.colour = std::atoi(value.c_str());
  }
  return entities;
}
