/*
 * Supplies the tables and small calculations that drawings share: default scales, clipping,
 * alignment codes, label overlap, round axis steps and font names. The functions keep no state, so
 * they can be called in any order. Lookups by kind or font option fall back to a default outside
 * their range.
 */
#include "drawing/core/drawing_types.h"

#include <algorithm>
#include <cmath>

const int32_t DefaultDrawingScales[kDrawingKinds] = {100, 100, 100, 100, 100, 20, 100, 50, 100, 70, 100, 100};

bool ClipSegmentToBox(double x0, double y0, double dx, double dy, double xmin, double xmax, double ymin, double ymax,
                      double& enter, double& leave) {
  // Every edge's inequality p t <= q holds on the part within.
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {x0 - xmin, xmax - x0, y0 - ymin, ymax - y0};
  enter = 0.0;
  leave = 1.0;
  for (int k = 0; k < 4; ++k) {
    // Parallel to this edge, the segment is wholly on one side of it.
    if (p[k] == 0.0) {
      if (q[k] < 0.0) return false;
      continue;
    }
    const double t = q[k] / p[k];
    // A negative p means the segment is entering. From x 0 by 10 in the box 2 to 8, enter becomes
    // 0.2 and leave 0.8.
    if (p[k] < 0.0)
      enter = std::max(enter, t);
    else
      leave = std::min(leave, t);
    if (enter > leave) return false;
  }
  return true;
}

int32_t DefaultDrawingScale(int kind) {
  return kind >= 0 && kind < kDrawingKinds ? DefaultDrawingScales[kind] : 100;
}

// Code 30 splits into centre and baseline, 14 into centre and bottom.
SplitAlignment SplitAlignmentCode(int code) {
  if (code > 23) return {code - AlignBaseline, AlignBaseline};
  if (code < 8) return {code, AlignTop};
  return {code - AlignBottom, AlignBottom};
}

bool BoxesOverlap(const TextBox& a, const TextBox& b) {
  return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
}

double RoundAxisStep(double least) {
  // The negated test also catches NaN.
  if (!(least > 0.0) || !std::isfinite(least)) return 0.0;
  double power = std::pow(10.0, std::floor(std::log10(least)));
  // The power from the logarithm may come out a rounding below or above.
  if (power > least) power /= 10.0;
  for (;;) {
    // For 0.3 the power is 0.1; 0.1 and 0.2 are too small, so 0.5 is returned.
    for (double m : {1.0, 2.0, 5.0})
      if (m * power >= least * (1.0 - 1e-12)) return m * power;
    power *= 10.0;
  }
}

int RoundAxisDecimals(double step, int least) {
  int decimals = 0;
  if (step > 0.0 && std::isfinite(step))
    while (decimals < 9 && std::fabs(step * std::pow(10.0, decimals) - std::round(step * std::pow(10.0, decimals))) >
                               1e-6 * step * std::pow(10.0, decimals))
      ++decimals;
  return std::max(decimals, least);
}

const char* const FontFaceTable[kFontFaces] = {"Times New Roman", "Arial", "Comic Sans MS", "Lucida Sans",
                                               "Italic",          "Romans", "Simplex"};
const char* const DxfFontFiles[kDxfFontFiles] = {"Arial.ttf",  "Comic.ttf",  "Lsansi.ttf",
                                                 "Italic.shx", "Romans.shx", "Simplex.shx"};

const char* DrawingFontFace(int fontOption) {
  // The + 1 skips the report's face at index 0.
  return fontOption >= 0 && fontOption < kDxfFontFiles ? FontFaceTable[fontOption + 1] : FontFaceTable[1];
}

const char* DxfFontFile(int fontOption) {
  return fontOption >= 0 && fontOption < kDxfFontFiles ? DxfFontFiles[fontOption] : DxfFontFiles[0];
}
