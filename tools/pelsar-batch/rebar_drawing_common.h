// What the kinds of pelsar-batch rebar-drawing share: whole-number
// arguments, the entity count per layer of a DXF writer, and the column-stack
// kind, which lives in a source of its own.
#pragma once

#include <cstdlib>
#include <map>
#include <string>
#include <utility>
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

// The arguments every kind takes: scale, resolution, limit state, check
// kind, options flag and option bytes.
struct CommonRebarArgs {
  int scale = 50, dpi = 300, limitState = -1, check = -1, optionsFlag = 1;
  std::vector<std::pair<int, int>> options;
};

// Reads one of the common arguments `key` `value`: false when `key` is none
// of them (`known` false) or its value is out of range (`known` true).
inline bool ReadCommonRebarArg(const std::string& k, const std::string& v, CommonRebarArgs& a, bool& known) {
  known = true;
  if (k == "--scale") return WholeIn(v, 1, 100000, a.scale);
  if (k == "--dpi") return WholeIn(v, 10, 4800, a.dpi);
  if (k == "--limit-state") return WholeIn(v, 0, 8, a.limitState);
  if (k == "--check") {
    a.check = v == "shear" ? 1 : 0;
    return v == "bending" || v == "shear";
  }
  if (k == "--options-flag") return WholeIn(v, 0, 1, a.optionsFlag);
  if (k == "--option") {
    const size_t eq = v.find('=');
    int byte = 0, value = 0;
    const bool ok =
        eq != std::string::npos && WholeIn(v.substr(0, eq), 0, 71, byte) && WholeIn(v.substr(eq + 1), 0, 255, value);
    a.options.emplace_back(byte, value);
    return ok;
  }
  known = false;
  return false;
}

// The option bytes, the check kind and the limit state into the kind's
// options and the hub.
void ApplyCommonRebarArgs(int kind, const CommonRebarArgs& a);

}  // namespace rebar_batch

// Whether the arguments ask for the column-stack kind (--kind stack).
bool IsStackRebarDrawing(const std::vector<std::string>& args);
// rebar-drawing IN OUT.dxf --kind stack --column-line C [--direction 0|1]
// [--scale N] [--dpi D] [--limit-state I] [--check bending|shear]
// [--options-flag 0|1] [--option BYTE=V]...
int RunStackRebarDrawing(const std::vector<std::string>& args);
// Whether the arguments ask for every drawing of a kind or of every kind
// (--all).
bool IsAllRebarDrawing(const std::vector<std::string>& args);
// rebar-drawing IN OUTDIR --all [--kind K] [--scale N] [--dpi D]
// [--limit-state I] [--check bending|shear] [--options-flag 0|1]
// [--option BYTE=V (with --kind)]...
int RunAllRebarDrawings(const std::vector<std::string>& args);
