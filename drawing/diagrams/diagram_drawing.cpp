/*
 * Helpers on which the force-diagram drawings rely: hatching, edge alignment, option lookups,
 * titles and the largest moments, shears and axial forces of the results. An action number is
 * turned into a result slot, with the seismic envelope in the slot just after the last load
 * condition, so the scans for the maxima run through that slot too. Those maxima are recomputed on
 * each request unless a run scope is alive; then the first request stores them and the end of the
 * outermost scope drops them.
 */
#include "drawing/diagrams/diagram_drawing.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <cstring>

#include "design/beams/beam_line.h"
#include "drawing/diagrams/diagram_scales.h"
#include "model/geometry.h"
#include "model/records/dimensions.h"
#include "model/records/level.h"
#include "model/records/limit_state.h"
#include "model/records/load_condition.h"
#include "model/records/results.h"
#include "model/records/settings.h"
#include "model/records/span.h"

namespace diagram {

int32_t Saturate32(int64_t v) {
  return v > INT32_MAX ? INT32_MAX : v < INT32_MIN ? INT32_MIN : static_cast<int32_t>(v);
}
int32_t Trunc(double v) { return TruncToInt32(v); }

// The offset counts bytes from the start of the row, while OptionWord counts whole row elements.
uint8_t OptionByte(int kind, int offset) {
  return reinterpret_cast<const uint8_t*>(DrawingOptionsTable.row[kind])[offset];
}
int16_t OptionWord(int kind, int word) { return DrawingOptionsTable.row[kind][word]; }

// Text beyond 63 characters is cut off; arguments the format does not use are ignored.
std::string Format(const char* format, int a, int b, int c) {
  char text[64];
  std::snprintf(text, sizeof text, format, a, b, c);
  return text;
}

// Each shift is the gap in model units between the window's edge and the extents' edge, turned
// into device units by xScale, which serves for y as well. With the extents' left at 500, the
// window's at 300 and a scale of 0.1, origin.x moves by -20. The left edge is taken at pixel 31,
// not 0.
void AlignExtentsEdge(cDrawing& d, int side) {
  const TPoint a = d.WindowToModel({31, 0});
  const TPoint b = d.WindowToModel({d.BitmapWidth(), d.BitmapHeight()});
  const auto shift = [&d](int64_t model) { return Trunc(static_cast<double>(model) * d.xScale); };
  if (side == 1 || side == 6) d.origin.x += shift(static_cast<int64_t>(a.x) - d.extents[0]);
  if (side == 2) d.origin.x += shift(static_cast<int64_t>(b.x) - d.extents[2]);
  // y grows downwards on the screen: the model's y runs the other way.
  if (side == 3 || side == 6) d.origin.y -= shift(static_cast<int64_t>(b.y) - d.extents[1]);
  if (side == 4) d.origin.y -= shift(static_cast<int64_t>(a.y) - d.extents[3]);
}

void HatchBand(cDrawing& d, const TPoint* p, int n, int32_t offset, int32_t spacing) {
  if (n < 2 || spacing <= 0) return;
  const int64_t L = static_cast<int64_t>(p[n - 1].x) - p[0].x, H = static_cast<int64_t>(p[n - 1].y) - p[0].y;
  if (L < 1) return;
  // Half the remainder goes to each end, centring the strokes when offset is 0. For L = 1000 and
  // spacing 100, b is 0 and k runs 0 to 10; the strokes at 0 and 1000 fall to the 24-unit end
  // margins, leaving nine.
  const int64_t b = offset + (L % spacing) / 2;
  for (int64_t k = 0; k <= L / spacing; ++k) {
    const int64_t x = p[0].x + b + k * spacing;
    if (x <= p[0].x + 24 || x >= p[n - 1].x - 24) continue;
    const int64_t y0 = p[0].y + (H * b) / L + k * ((spacing * H) / L);
    int64_t y1 = y0;
    for (int i = 1; i < n; ++i) {
      // The strict comparison passes over a vertical jump (two points with equal x), so a stroke
      // exactly there takes the segment after the jump. The points must run in ascending x.
      if (x < p[i].x) {
        const int64_t dx = static_cast<int64_t>(p[i].x) - p[i - 1].x;
        y1 = dx != 0 ? p[i - 1].y + (x - p[i - 1].x) * (static_cast<int64_t>(p[i].y) - p[i - 1].y) / dx : p[i].y;
        break;
      }
    }
    d.DrawLine({Saturate32(x), Saturate32(y0)}, {Saturate32(x), Saturate32(y1)});
  }
}

// Same scheme as HatchBand with the axes exchanged, except that the axis is taken as truly
// vertical: each stroke starts at p[0].x. The points must run in ascending y.
void HatchPanel(cDrawing& d, const TPoint* p, int n, int32_t offset, int32_t spacing) {
  if (n < 2 || spacing <= 0) return;
  const int64_t H = static_cast<int64_t>(p[n - 1].y) - p[0].y;
  if (H < 1) return;
  for (int64_t k = 0; k <= H / spacing; ++k) {
    const int64_t y = p[0].y + (H % spacing) / 2 + offset + k * spacing;
    if (y <= p[0].y + 24 || y >= p[n - 1].y - 24) continue;
    int64_t x = p[0].x;
    for (int i = 1; i < n; ++i) {
      if (y < p[i].y) {
        const int64_t dy = static_cast<int64_t>(p[i].y) - p[i - 1].y;
        x = dy != 0 ? p[i - 1].x + (y - p[i - 1].y) * (static_cast<int64_t>(p[i].x) - p[i - 1].x) / dy : p[i].x;
        break;
      }
    }
    d.DrawLine({p[0].x, Saturate32(y)}, {Saturate32(x), Saturate32(y)});
  }
}

int LoadConditionCount() {
  const int n = Dimensions.nlod;
  // The count must stay below kResultSlots because slot n itself holds the seismic envelope.
  return n > 0 && n < kResultSlots ? n : 0;
}

bool IsSeismicEnvelope(int item) { return item == LoadConditionCount() + 1; }

// With 3 conditions, items 1 to 3 give slots 0 to 2 and item 4, the seismic envelope, gives slot
// 3.
int ActionSlot(int item) {
  const int n = LoadConditionCount();
  return item >= 1 && item <= n + 1 && item - 1 < kResultSlots ? item - 1 : -1;
}

namespace {

// Scopes may nest, so they are counted rather than flagged.
int DiagramRunScopes = 0;
// The maxima of the results, kept for a run: of the other beams [0] and of
// the foundation beams [1]; of the columns.
bool BeamMaximumKept[2] = {false, false};
// Validity is kept in separate flags since 0 is a genuine maximum, found when there are no
// results.
int32_t KeptBeamMaximum[2] = {0, 0};
bool ColumnMaximaKept = false;
ColumnMaxima KeptColumnMaxima;

int32_t ResultBeamMomentMaximum(bool foundation);
ColumnMaxima ResultColumnForceMaxima();

}  // namespace

DiagramRunScope::DiagramRunScope() { ++DiagramRunScopes; }

DiagramRunScope::~DiagramRunScope() {
  if (--DiagramRunScopes > 0) return;
  BeamMaximumKept[0] = BeamMaximumKept[1] = false;
  ColumnMaximaKept = false;
  DropKeptBeamLines();
}

bool DiagramRunKept() { return DiagramRunScopes > 0; }

int32_t BeamMomentMaximum(bool foundation) {
  const int32_t stress = foundation ? BeamMomentMaxFoundation : BeamMomentMaxElevation;
  // Read afresh on each call and never stored, so a stress maximum that appears during a run takes
  // effect at once.
  if (stress > 0) return stress;
  if (!DiagramRunKept()) return ResultBeamMomentMaximum(foundation);
  if (!BeamMaximumKept[foundation]) {
    KeptBeamMaximum[foundation] = ResultBeamMomentMaximum(foundation);
    BeamMaximumKept[foundation] = true;
  }
  return KeptBeamMaximum[foundation];
}

ColumnMaxima ColumnForceMaxima() {
  if (!DiagramRunKept()) return ResultColumnForceMaxima();
  if (!ColumnMaximaKept) {
    KeptColumnMaxima = ResultColumnForceMaxima();
    ColumnMaximaKept = true;
  }
  return KeptColumnMaxima;
}

namespace {

int32_t ResultBeamMomentMaximum(bool foundation) {
  int64_t best = 0;
  const int n = LoadConditionCount();
  for (int l = 0; l < Dimensions.nl; ++l)
    for (int s = 0; s < Dimensions.nb; ++s) {
      const SpanRecord& span = LevelSpanTable.At(l, s);
      // Skips spans without a section, of the other beam kind or without a beam number.
      if (span.sezione == 0 || (span.foundationBeam != 0) != foundation || span.beamNumber < 0) continue;
      for (int slot = 0; slot <= n && slot < kResultSlots; ++slot) {
        const std::vector<BeamResultRecord>& table = BeamResults[slot];
        if (span.beamNumber >= static_cast<int>(table.size())) continue;
        // Magnitudes are compared in 64 bits because that of INT32_MIN does not fit in 32; the
        // result is saturated on return.
        for (int32_t m : table[static_cast<size_t>(span.beamNumber)].moment)
          best = std::max<int64_t>(best, std::llabs(m));
      }
    }
  return Saturate32(best);
}

ColumnMaxima ResultColumnForceMaxima() {
  ColumnMaxima m;
  const int n = LoadConditionCount();
  for (int slot = 0; slot <= n && slot < kResultSlots; ++slot)
    for (const ColumnResultRecord& r : ColumnResults[slot]) {
      for (int k = 0; k < 6; ++k) m.moment = std::max(m.moment, std::fabs(static_cast<double>(r.moment[k])));
      for (int k = 0; k < 4; ++k) m.shear = std::max(m.shear, std::fabs(static_cast<double>(r.shear[k])));
      for (int k = 0; k < 6; ++k) m.axial = std::max(m.axial, std::fabs(static_cast<double>(r.axial[k])));
    }
  return m;
}

}  // namespace

std::string ModePart(int mode, int item) {
  if (mode == DiagramCombination) {
    // In this mode the item is a 0-based limit state, whereas action items start at 1. The bounded
    // length covers a name that fills its field without a terminator.
    const char* name = item >= 0 && item < kLimitStateCount ? LimitStateTable[item].name : "";
    return std::string("Inviluppo comb. ") + std::string(name, strnlen(name, sizeof LimitStateTable[0].name));
  }
  if (IsSeismicEnvelope(item)) return "Inviluppo azioni sismiche";
  std::string name;
  // An item outside the defined conditions leaves the name empty, and the title is just "Azione ".
  if (item >= 1 && item <= LoadConditionCount() && item <= LoadConditionTable.Capacity()) {
    const char* s = LoadConditionTable[item - 1].nome;
    name.assign(s, strnlen(s, sizeof LoadConditionTable[0].nome));
  }
  return "Azione " + name;
}

}  // namespace diagram
