/*
 * Picks round steps and drawing scales for the force diagrams and sets the column panels side by
 * side. A maximum first selects a step from a table or a chain of bounds. ScaleOf then turns step
 * and factor into a scale and a half-width, and the resulting DiagramScale feeds both the ticks
 * and the panel layout. The functions keep no state between calls: the mode variables are only
 * defined here, and the layout takes its mode as an argument.
 */
#include "drawing/diagrams/diagram_scales.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

#include "model/geometry.h"

int16_t BeamDiagramMode = 0;
int16_t ColumnDiagramMode = 0;

const double DiagramScaleFactors[kDiagramScaleFactors] = {0.10, 0.25, 0.50, 0.75, 1.00, 1.50, 2.00, 2.50};

double DiagramScaleFactor(int option) {
  return option >= 0 && option < kDiagramScaleFactors ? DiagramScaleFactors[option] : 1.0;
}

namespace {

// Five ascending bounds split the maxima into six bands, one step each. kColumnSteps is indexed by
// DiagramQuantity, so its rows must keep the order moment, shear, axial.
struct StepTable {
  double bounds[5];
  int32_t steps[6];
};
// Below bounds[0] steps[0], ..., at or above bounds[4] steps[5].
const StepTable kColumnSteps[3] = {
    {{400000, 2000000, 4000000, 10000000, 20000000}, {100000, 500000, 1000000, 2500000, 5000000, 10000000}},
    {{2000, 10000, 20000, 50000, 100000}, {1000, 5000, 10000, 25000, 50000, 100000}},
    {{10000, 20000, 50000, 100000, 200000}, {5000, 10000, 25000, 50000, 100000, 250000}},
};

// The panel is at least one step wide, even for a tiny local maximum. With step 5000 and factor
// 1.0 the scale is 0.2, so a maximum of 12000 gives 2400 and one of 300 gives 1000.
DiagramScale ScaleOf(int32_t step, double factor, double localMaximum) {
  DiagramScale s;
  s.step = step;
  s.scale = factor * 1000.0 / step;
  s.halfWidth = TruncToInt32(std::max(std::fabs(localMaximum), static_cast<double>(step)) * s.scale);
  return s;
}

}  // namespace

int32_t ColumnDiagramStep(DiagramQuantity quantity, double globalMaximum, double localMaximum) {
  const StepTable& t = kColumnSteps[quantity];
  const double g = std::fabs(globalMaximum);
  int k = 0;
  while (k < 5 && g >= t.bounds[k]) ++k;
  int32_t step = t.steps[k];
  if (quantity == DiagramAxial) return step;
  // The floor on the divisor avoids a division by zero when the global maximum is zero. A shear
  // with global 15000 has step 10000; a local 30000 gives r = 2 and doubles it to 20000.
  const double r = std::fabs(localMaximum) / std::max(g, quantity == DiagramMoment ? 1000.0 : 100.0);
  if (r > 1.2) step *= r < 3 ? 2 : r < 8 ? 5 : 10;
  return step;
}

DiagramScale ColumnDiagramScale(DiagramQuantity quantity, double factor, double globalMaximum, double localMaximum) {
  return ScaleOf(ColumnDiagramStep(quantity, globalMaximum, localMaximum), factor, localMaximum);
}

int32_t BeamDiagramStep(int32_t momentMaximum) {
  const int32_t a = momentMaximum / 100;
  return a < 4000 ? 1000 : a < 20000 ? 5000 : a < 40000 ? 10000 : a < 100000 ? 25000 : a < 200000 ? 50000 : 100000;
}

BeamDiagramScales ComputeBeamDiagramScales(double factor, int32_t momentMaximum, double localMoment,
                                           double localShear) {
  const int32_t step = BeamDiagramStep(momentMaximum);
  return {ScaleOf(100 * step, factor, localMoment), ScaleOf(step, factor, localShear)};
}

DiagramTicks ComputeDiagramTicks(const DiagramScale& s, DiagramQuantity quantity) {
  DiagramTicks t;
  if (s.step <= 0 || s.scale <= 0.0) return t;
  // The added 1.0 keeps the last tick when the division falls a hair short of a whole step. Step
  // 5000, scale 0.2 and half-width 2400 give 12001 / 5000, so 2 ticks.
  t.count = TruncToInt32((s.halfWidth / s.scale + 1.0) / s.step);
  t.spacing = TruncToInt32(s.step * s.scale);
  t.value = quantity == DiagramMoment ? s.step / 100000 : s.step / 1000;
  return t;
}

ColumnPanelLayout LayOutColumnPanels(const DiagramScale& m, const DiagramScale& t, const DiagramScale& n,
                                     const bool shown[kColumnDiagramPanels], int mode, int32_t g) {
  ColumnPanelLayout layout;
  // The advance of the axis before each panel, and each panel's half-width.
  const int64_t advance[kColumnDiagramPanels] = {m.halfWidth,
                                                 5LL * g + 2LL * m.halfWidth,
                                                 static_cast<int64_t>(m.halfWidth) + 5LL * g + t.halfWidth,
                                                 5LL * g + 2LL * t.halfWidth,
                                                 static_cast<int64_t>(t.halfWidth) + 5LL * g + n.halfWidth,
                                                 5LL * g + 2LL * n.halfWidth};
  const int32_t half[kColumnDiagramPanels] = {m.halfWidth, m.halfWidth, t.halfWidth,
                                              t.halfWidth, n.halfWidth, n.halfWidth};
  const int panels = mode == DiagramCombination ? 6 : 5;
  int64_t x = 0, width = 0;
  // A hidden panel adds neither advance nor width. With half-widths 1000 (M) and 500 (T), g = 100
  // and only panels 0 and 2 shown, the axes fall at 1000 and 3000 and the width is 4000.
  for (int p = 0; p < kColumnDiagramPanels; ++p) {
    if (!shown[p]) continue;
    width += 2LL * half[p] + (p < 5 ? 5LL * g : g);
    if (p >= panels) continue;
    x += advance[p];
    layout.axis[p] = static_cast<int32_t>(std::min<int64_t>(x, INT32_MAX));
  }
  // The sums run in 64 bits and are cut to INT32_MAX only when stored, so large half-widths cannot
  // wrap.
  layout.width = static_cast<int32_t>(std::min<int64_t>(width, INT32_MAX));
  return layout;
}
