// What the two force-diagram drawings share: their colours, the hatching of
// a diagram against its axis, the edge alignment of a screen drawing, the
// global maxima of the analysis results that fix the scale steps, and the
// title's part that names what is shown.
#pragma once

#include <cstdint>
#include <string>

#include "drawing/core/drawing.h"

namespace diagram {

constexpr uint32_t Rgb(int r, int g, int b) {
  return static_cast<uint32_t>(r) | (static_cast<uint32_t>(g) << 8) | (static_cast<uint32_t>(b) << 16);
}
constexpr uint32_t kBlack = Rgb(0, 0, 0), kBlue = Rgb(0, 0, 255), kNavy = Rgb(0, 0, 128),
                   kFuchsia = Rgb(255, 0, 255), kAqua = Rgb(0, 255, 255), kGreen = Rgb(0, 128, 0),
                   kPurple = Rgb(128, 0, 128), kSilver = Rgb(192, 192, 192), kWhite = Rgb(255, 255, 255);

int32_t Saturate32(int64_t v);
// A byte or word of a kind's drawing options.
uint8_t OptionByte(int kind, int offset);
int16_t OptionWord(int kind, int word);
// printf of up to three whole numbers.
std::string Format(const char* format, int a, int b = 0, int c = 0);
int32_t Trunc(double v);

// Moves the device origin so that an edge of the extents meets the window:
// 1 left, 2 right, 3 bottom, 4 top, 6 left and bottom; other sides nothing.
void AlignExtentsEdge(cDrawing& d, int side);

// Hatches the area between an axis and a diagram polyline p[0..n-1] whose
// first and last points lie on the axis. Beam bands: vertical strokes from a
// sloping baseline; column panels: horizontal strokes from a vertical axis.
void HatchBand(cDrawing& d, const TPoint* p, int n, int32_t offset, int32_t spacing);
void HatchPanel(cDrawing& d, const TPoint* p, int n, int32_t offset, int32_t spacing);

// The load conditions now defined (0 without results).
int LoadConditionCount();
// Whether an action number (1-based, n + 1 the seismic envelope) is the
// seismic envelope.
bool IsSeismicEnvelope(int item);
// The result slot of an action number, -1 outside 1 .. n + 1.
int ActionSlot(int item);

// The largest moment (kg cm) of the beam results over every condition and
// the seismic slot, of the foundation beams or of the other beams; the stress
// pass's maximum wins when it has one.
int32_t BeamMomentMaximum(bool foundation);
// The largest moment (kg cm), shear and axial force (kg) of the column
// results over every condition and the seismic slot.
struct ColumnMaxima {
  double moment = 0, shear = 0, axial = 0;
};
ColumnMaxima ColumnForceMaxima();

// While a DiagramRunScope lives (a run over many drawings in which neither
// the analysis results nor the stored bars change: the composition, the
// pages and the DXF files of a sheet), the diagrams keep what depends on
// those alone: the global maxima of the results above, and each beam line's
// zones as its re-check leaves them, so that a line is checked once for all
// its diagrams. Everything kept is dropped when the last scope ends.
class DiagramRunScope {
 public:
  DiagramRunScope();
  ~DiagramRunScope();
  DiagramRunScope(const DiagramRunScope&) = delete;
  DiagramRunScope& operator=(const DiagramRunScope&) = delete;
};
bool DiagramRunKept();
// Drops what the beam diagrams keep (beam_diagram.cpp).
void DropKeptBeamLines();

// "Inviluppo comb. <state>", "Inviluppo azioni sismiche" or "Azione <name>".
std::string ModePart(int mode, int item);

}  // namespace diagram
