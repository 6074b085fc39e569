// Colours and DXF layers shared by the sources of the raft-field drawing.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "model/geometry.h"

namespace raftrebar {

constexpr uint32_t Rgb(int r, int g, int b) {
  return static_cast<uint32_t>(r) | (static_cast<uint32_t>(g) << 8) | (static_cast<uint32_t>(b) << 16);
}
constexpr uint32_t kBlack = Rgb(0, 0, 0), kRed = Rgb(255, 0, 0), kBlue = Rgb(0, 0, 255), kNavy = Rgb(0, 0, 128),
                   kGreen = Rgb(0, 128, 0), kPurple = Rgb(128, 0, 128), kLight = Rgb(240, 240, 240),
                   kFuchsia = Rgb(255, 0, 255), kAqua = Rgb(0, 255, 255);
constexpr char kDiameterSign = static_cast<char>(248);

// The layers of kind 8, by index.
enum Layer {
  LayerFieldOutline = 0, LayerSectionOutline = 1, LayerFieldBars = 2, LayerSectionBars = 3, LayerStresses = 4,
  LayerSectionDimensions = 5, LayerFieldLabels = 6, LayerSectionLabels = 7
};

inline TPoint RaftAdd(TPoint a, TPoint b) { return {a.x + b.x, a.y + b.y}; }
// Truncated toward zero and saturated to 32 bits; 0 for no number.
inline int32_t RaftSat32(double v) {
  if (!(v == v)) return 0;
  return static_cast<int32_t>(std::max(std::min(std::trunc(v), 2147483647.0), -2147483648.0));
}

}  // namespace raftrebar
