// Colours, DXF layers and record look-ups shared by the sources of the beam
// reinforcement drawing.
#pragma once

#include <cstdint>

#include "design/beams/beam_line.h"
#include "model/records/section_type.h"
#include "model/reinforcement/reinf_tables.h"

namespace beamrebar {

constexpr uint32_t Rgb(int r, int g, int b) {
  return static_cast<uint32_t>(r) | (static_cast<uint32_t>(g) << 8) | (static_cast<uint32_t>(b) << 16);
}
constexpr uint32_t kBlack = Rgb(0, 0, 0), kRed = Rgb(255, 0, 0), kBlue = Rgb(0, 0, 255), kGreen = Rgb(0, 128, 0),
                   kPurple = Rgb(128, 0, 128), kGrey = Rgb(128, 128, 128), kLight = Rgb(240, 240, 240),
                   kAqua = Rgb(0, 255, 255), kShearDemand = Rgb(255, 65, 255), kBendingDemand = Rgb(255, 65, 145);
constexpr char kDiameterSign = static_cast<char>(248);

// The layers of kind 4, by index.
enum Layer {
  LayerOutline = 0, LayerColumnLines = 1, LayerScheduleBars = 2, LayerBeamBars = 3, LayerStirrupShapes = 4,
  LayerBeamStirrups = 5, LayerStresses = 6, LayerSectionTexts = 7, LayerBarTexts = 8, LayerStirrupTexts = 9
};

// The stirrup zones of the line's record; null when it holds fewer than the
// line's zones.
inline const BeamStirrupZone* StirrupZones(const cGeoTrv& line) {
  const BeamReinfRecord* record = line.ReinforcementRecord();
  if (!record || record->zoneCount < line.zoneCount) return nullptr;
  return BeamStirrups(*record);
}

// The section type of span s; null outside the table.
inline const SectionTypeRecord* SpanSection(const cGeoTrv& line, int s) {
  const int z = 3 * s;
  if (z < 0 || z >= static_cast<int>(line.zones.size())) return nullptr;
  const int t = line.zones[static_cast<size_t>(z)].sectionType;
  return t >= 0 && t < BeamSectionTable.Capacity() ? &BeamSectionTable[t] : nullptr;
}

// The x range and the lowest y of the four corners of a member stub.
struct StubBox {
  int32_t x0, x1, low;
};
inline StubBox BoxOf(const TPoint (&corners)[4]) {
  StubBox box{corners[0].x, corners[0].x, corners[0].y};
  for (const TPoint& c : corners) {
    box.x0 = c.x < box.x0 ? c.x : box.x0;
    box.x1 = c.x > box.x1 ? c.x : box.x1;
    box.low = c.y < box.low ? c.y : box.low;
  }
  return box;
}

}  // namespace beamrebar
