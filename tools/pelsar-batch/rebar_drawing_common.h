// What the kinds of pelsar-batch rebar-drawing share: whole-number
// arguments, the entity count per layer of a DXF writer, and the column-stack
// kind, which lives in a source of its own.
#pragma once

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "drawing/dxf/dxf_writer.h"

namespace rebar_batch {

inline bool WholeIn(const std::string& text, long lo, long hi, int& value) {
  if (text.empty()) return false;
  char* end = nullptr;
  const long v = std::strtol(text.c_str(), &end, 10);
  if (*end != '\0' || v < lo || v > hi) return false;
  value = static_cast<int>(v);
  return true;
}

// Entities per layer name in the writer's records.
inline std::map<std::string, int> LayerCounts(const cDxfWriter& writer) {
  std::map<std::string, int> counts;
  const std::vector<std::string>& lines = writer.EntityLines();
  bool inEntity = false;
  for (size_t i = 0; i + 1 < lines.size(); i += 2) {
    if (lines[i] == "  0") inEntity = true;
    if (inEntity && lines[i] == "  8") {
      ++counts[lines[i + 1]];
      inEntity = false;
    }
  }
  return counts;
}

}  // namespace rebar_batch

// Whether the arguments ask for the column-stack kind (--kind stack).
bool IsStackRebarDrawing(const std::vector<std::string>& args);
// rebar-drawing IN OUT.dxf --kind stack --column-line C [--direction 0|1]
// [--scale N] [--dpi D] [--limit-state I] [--check bending|shear]
// [--options-flag 0|1] [--option BYTE=V]...
int RunStackRebarDrawing(const std::vector<std::string>& args);
