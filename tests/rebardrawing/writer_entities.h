// The entities a DXF writer holds, read back from its records for the
// reinforcement-drawing tests: type, layer, text and the x and y of every
// vertex.
#pragma once

#include <cstdlib>
#include <string>
#include <vector>

struct WriterEntity {
  std::string type, layer, text;
  std::vector<double> x, y;
};

inline std::vector<WriterEntity> WriterEntities(const std::vector<std::string>& lines) {
  std::vector<WriterEntity> entities;
  for (size_t i = 0; i + 1 < lines.size(); i += 2) {
    const std::string& code = lines[i];
    const std::string& value = lines[i + 1];
    if (code == "  0") {
      entities.push_back({value, "", "", {}, {}});
      continue;
    }
    if (entities.empty()) continue;
    WriterEntity& e = entities.back();
    if (code == "  8") e.layer = value;
    else if (code == " 10") e.x.push_back(std::atof(value.c_str()));
    else if (code == " 20") e.y.push_back(std::atof(value.c_str()));
    else if (code == "  1") e.text += value;
  }
  return entities;
}

// Entities on a layer, of a type when one is given.
inline int CountEntities(const std::vector<WriterEntity>& entities, const std::string& layer,
                         const std::string& type = "") {
  int n = 0;
  for (const WriterEntity& e : entities) n += e.layer == layer && (type.empty() || e.type == type);
  return n;
}

// Whether a text on the layer (any layer for an empty name) holds `text`.
inline bool EntitiesHaveText(const std::vector<WriterEntity>& entities, const std::string& layer,
                             const std::string& text) {
  for (const WriterEntity& e : entities)
    if ((layer.empty() || e.layer == layer) && e.text.find(text) != std::string::npos) return true;
  return false;
}
