#include "drawing/charts/spettro_chart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "analysis/seismic/seismic_action.h"
#include "drawing/core/drawing_types.h"
#include "drawing/diagrams/diagram_drawing.h"
#include "model/hub/flux.h"
#include "model/messages.h"
#include "model/records/dimensions.h"
#include "model/records/load_condition.h"
#include "model/records/project.h"
#include "model/records/results.h"
#include "model/records/settings.h"
#include "platform/strings.h"
#include "platform/text.h"

uint8_t SpectrumHorizontal = 1;
cDisSpettro* SpectrumViewDrawing = nullptr;

// Named, not anonymous: the drawing library is built in unity batches.
namespace spe {

using diagram::Rgb;
using diagram::Trunc;

constexpr uint32_t kBlack = Rgb(0, 0, 0), kWhite = Rgb(255, 255, 255), kBlue = Rgb(0, 0, 255),
                   kRed = Rgb(255, 0, 0), kGrey = Rgb(128, 128, 128), kSilver = Rgb(192, 192, 192),
                   kMaroon = Rgb(128, 0, 0), kGreen = Rgb(0, 128, 0), kFuchsia = Rgb(255, 0, 255);
constexpr double kTwoPi = 6.283185307179586;
constexpr double kGravityCm = 981.0;
// The legend's widest entry, which places the acceleration legend.
constexpr const char* kLegendSample = " salvaguardia vita (q=4.20)";
// The mode's name and its period beyond the period axis.
constexpr int kSpectrumPeriodBeyondAxis = 29712;
// The top of the grid, above the tallest ordinate (4000): the frame of the
// curves with the period axis (0 to 4 s).
constexpr int32_t kGridTop = 4400;

uint8_t Switch(int offset) { return diagram::OptionByte(DrawingSpectra, offset); }

// The group of the seismic parameters of a curve.
int CurveGroup(int curve) {
  switch (curve) {
    case SpectrumSLV: return SeismicSLV;
    case SpectrumSLD: return SeismicSLD;
    case SpectrumSLO: return SeismicSLO;
    default: return SeismicSLC;
  }
}

// The limit-state code that the spectrum functions take for a curve.
int CurveCode(int curve) {
  switch (curve) {
    case SpectrumSLC: return 9;
    case SpectrumSLV: return 4;
    case SpectrumSLD: return 5;
    case SpectrumSLO: return 6;
    default: return 3;
  }
}

std::string Printf(const char* format, double v, const char* unit = "") {
  char text[96];
  std::snprintf(text, sizeof text, format, v, unit);
  return text;
}

}  // namespace spe

uint32_t SpectrumCurveColour(int curve) {
  switch (curve) {
    case SpectrumSLC: return spe::kFuchsia;
    case SpectrumSLV: return spe::kBlue;
    case SpectrumSLD: return spe::kGreen;
    case SpectrumSLO: return spe::kMaroon;
    default: return spe::kRed;
  }
}

bool cDisSpettro::Code1996() { return ProjectParameters.designCode != DesignCode2008; }

cDisSpettro::cDisSpettro(int viewHeight, int viewWidth) : cDrawing(viewHeight, viewWidth, DrawingSpectra) {
  yDown = 0;
  screen_ = true;
  viewStyle = 1;
  Flux.drawingKind = DrawingSpectra;
  extents[0] = extents[1] = 0;
  extents[2] = extents[3] = 2000;
  ComputeExtents();
  ZoomExtents(2);
  AlignEdge(1);
  Draw();
}

cDisSpettro::cDisSpettro(Sheet, int, int32_t scaleDenominator, double res, uint8_t style, SheetSize* size)
    : cDrawing(Sheet{}, scaleDenominator, res, DrawingSpectra) {
  yDown = 0;
  yScale = -xScale;
  viewStyle = style;
  Flux.drawingKind = DrawingSpectra;
  extents[0] = extents[1] = 0;
  extents[2] = extents[3] = 2000;
  ComputeExtents();
  if (size) *size = ExtentsSheetSize(1.0);
}

cDisSpettro::~cDisSpettro() {
  if (SpectrumViewDrawing == this) SpectrumViewDrawing = nullptr;
}

void cDisSpettro::LoadOptions() {
  fontFace = DrawingFontFace(diagram::OptionWord(DrawingSpectra, 8));
  if (viewStyle == 0) {
    // A composed sheet shows everything: horizontal acceleration spectra
    // with title, axes, legend, values, grid and mode marks, filled.
    titleShown = axesShown = legendShown = valuesShown = gridShown = 1;
    horizontal = acceleration = marksShown = fill = 1;
  } else {
    titleShown = spe::Switch(48);
    axesShown = spe::Switch(49);
    legendShown = spe::Switch(50);
    valuesShown = spe::Switch(51);
    gridShown = spe::Switch(52);
    // The view's switch is the one component switch of the screen chart and
    // of a sheet made from the view.
    horizontal = SpectrumHorizontal ? 1 : 0;
    acceleration = spe::Switch(56);
    marksShown = spe::Switch(57);
    fill = spe::Switch(65);
  }
  // The 1996 code has one spectrum, the horizontal one.
  if (Code1996()) horizontal = 1;
}

double cDisSpettro::CurveFactor(int curve) const {
  const ProjectParametersRecord& p = ProjectParameters;
  const int v = horizontal ? 0 : 1;
  switch (curve) {
    case SpectrumSLV: {
      const double q = horizontal ? GetHorizontalBehaviourFactor(4) : GetVerticalBehaviourFactor(4);
      // A behaviour factor that is no factor leaves the spectrum elastic.
      return q > 0.0 ? 1.0 / q : 1.0;
    }
    case SpectrumSLD: return p.spectrumFactors[2 * SeismicSLD + v] * 0.01;
    case SpectrumSLO: return p.spectrumFactors[2 * SeismicSLO + v] * 0.01;
    default: return 1.0;
  }
}

double cDisSpettro::Ordinate(int curve, double period) const {
  const int code = spe::CurveCode(curve);
  const double factor = CurveFactor(curve);
  const double sa = horizontal || Code1996() ? ComputeHorizontalSpectrum(code, factor, period)
                                             : ComputeVerticalSpectrum(code, factor, period);
  return std::isfinite(sa) ? sa : 0.0;
}

double cDisSpettro::CornerPeriod(int curve, int which) const {
  if (curve == Spectrum1996) return which == 0 ? 0.0 : 0.8;
  const int v = horizontal ? 0 : 1;
  return ProjectParameters.spectrumPeriods[6 * spe::CurveGroup(curve) + 3 * v + which] / 100.0;
}

double cDisSpettro::LongestPeriod() const {
  if (Code1996()) return 2.6;
  int16_t td = 0;
  for (int g = 0; g < 4; ++g) td = std::max(td, ProjectParameters.spectrumPeriods[6 * g + 2]);
  return td / 100.0 + 0.1;
}

TPoint cDisSpettro::SpectrumPoint(int curve, double period) const {
  return {spe::Trunc(period * periodScale + 0.5), spe::Trunc(ordinateScale * Ordinate(curve, period) + 0.5)};
}

TPoint cDisSpettro::DisplacementPoint(int curve, double period) const {
  // From the unrounded acceleration: at long periods, once the scale has
  // been fitted, a rounded acceleration ordinate is only a few units and
  // would carry several per cent into the displacement.
  const double r = period / spe::kTwoPi;
  return {spe::Trunc(period * periodScale + 0.5),
          spe::Trunc(r * r * spe::kGravityCm * ordinateScale * Ordinate(curve, period) + 0.5)};
}

TPoint cDisSpettro::ChartPoint(int curve, double period) const {
  return acceleration ? SpectrumPoint(curve, period) : DisplacementPoint(curve, period);
}

void cDisSpettro::ComputeScales() {
  const double start = acceleration ? 1000.0 : 100000.0;
  ordinateScale = start;
  // The tallest ordinate at the starting scale, unrounded, so that it comes
  // out at 4000 exactly whatever its size.
  double m = 0.0;
  auto consider = [&m, this](int curve, double period) {
    double y = ordinateScale * Ordinate(curve, period);
    if (!acceleration) {
      const double r = period / spe::kTwoPi;
      y *= r * r * spe::kGravityCm;
    }
    m = std::max(m, y);
  };
  if (acceleration) {
    if (Code1996()) {
      consider(Spectrum1996, 0.0);
    } else {
      for (int c = SpectrumSLC; c <= SpectrumSLO; ++c) {
        consider(c, 0.0);
        consider(c, CornerPeriod(c, 0));
      }
    }
  } else if (Code1996()) {
    consider(Spectrum1996, LongestPeriod());
  } else {
    consider(SpectrumSLC, CornerPeriod(SpectrumSLC, 2));
    consider(SpectrumSLC, LongestPeriod());
  }
  startMaximum = m;
  xExtent = kPeriodExtent;
  yExtent = kPeriodExtent / 2;
  if (m > 0.0) ordinateScale = yExtent / m * start;
}

void cDisSpettro::AxisEnds() {
  const int32_t t1 = textHeights[1], t3 = textHeights[3];
  xEnd = t1 + xExtent + 2 * t3;
  yEnd = t1 + yExtent + 3 * t3;
}

void cDisSpettro::ComputeExtents() {
  LoadOptions();
  ComputeScales();
  UpdateStyleSizes();
  AxisEnds();
  const int32_t t0 = textHeights[0], t1 = textHeights[1], t3 = textHeights[3];
  extents[0] = -4 * t3;
  extents[1] = -6 * t3;
  extents[2] = xEnd + t1 + t3;
  extents[3] = yEnd + t3;
  if (legendShown) {
    const TextBox legend = LegendBox();
    extents[2] = std::max(extents[2], legend.right);
    extents[3] = std::max(extents[3], legend.top);
  }
  if (titleShown) {
    SelectFont(0, spe::Trunc(t0 * xScale));
    extents[3] = std::max(extents[3] + t0, TitleY());
    extents[2] = std::max(extents[2], TextWidth(Title()));
  }
}

TextBox cDisSpettro::LegendBox() {
  TextBox box;
  if (!legendShown) return box;
  const int32_t t2 = textHeights[2], t3 = textHeights[3];
  SelectFont(0, spe::Trunc(t2 * xScale));
  const int32_t width = std::max<int32_t>(TextWidth(spe::kLegendSample),
                                          static_cast<int32_t>(std::strlen(spe::kLegendSample)) * t2 / 2);
  box.left = acceleration ? xEnd - width : 3 * t3 + t2;
  box.right = box.left + t2 + width;
  // Over the grid, the y axis's head and the mode's name (T3 above the
  // axis's end).
  box.bottom = yEnd + t3 + t3 / 2;
  box.top = box.bottom + (Code1996() ? 1 : 4) * t2;
  return box;
}

int32_t cDisSpettro::TitleY() {
  const int32_t t0 = textHeights[0], t3 = textHeights[3];
  const int32_t y = 2 * t0 + yEnd;
  if (!legendShown) return y;
  const TextBox legend = LegendBox();
  SelectFont(0, spe::Trunc(t0 * xScale));
  const int32_t width = std::max<int32_t>(TextWidth(Title()), static_cast<int32_t>(Title().size()) * t0 / 2);
  const TextBox title{0, y - t0, width, y};
  return BoxesOverlap(title, legend) ? legend.top + t3 / 2 + t0 : y;
}

void cDisSpettro::AlignEdge(int side) {
  ComputeExtents();
  diagram::AlignExtentsEdge(*this, side);
}

std::string cDisSpettro::Title() const {
  return std::string("Spettri di risposta sismici in ") + (acceleration ? "accelerazione" : "spostamento");
}

void cDisSpettro::Dot(TPoint p, uint32_t colour) {
  SetPen(PenModeCopy, PenSolid, spe::kBlack, lineSizes[2]);
  SetBrush(BrushSolid, colour);
  const int32_t r = textHeights[3] / 8;
  DrawEllipse(r, r, p);
}

bool cDisSpettro::InCurveFrame(TPoint p) const {
  return p.x >= 0 && p.x <= xExtent && p.y >= 0 && p.y <= spe::kGridTop;
}

void cDisSpettro::CurveLine(TPoint a, TPoint b) {
  if (InCurveFrame(a) && InCurveFrame(b)) {
    DrawLine(a, b);
    return;
  }
  // Corner periods typed beyond the axis (a TD of 327.67 s) put their
  // points hundreds of thousands of units to the right: the part within.
  const double x0 = a.x, y0 = a.y, dx = static_cast<double>(b.x) - a.x, dy = static_cast<double>(b.y) - a.y;
  double enter = 0.0, leave = 1.0;
  if (!ClipSegmentToBox(x0, y0, dx, dy, 0.0, xExtent, 0.0, spe::kGridTop, enter, leave)) return;
  // Rounded inwards: the ends of the piece stay within the frame.
  const auto at = [&](double t, double lo, double hi, double v0, double d) {
    return static_cast<int32_t>(std::clamp(std::round(v0 + t * d), lo, hi));
  };
  const TPoint from{at(enter, 0, xExtent, x0, dx), at(enter, 0, spe::kGridTop, y0, dy)};
  const TPoint to{at(leave, 0, xExtent, x0, dx), at(leave, 0, spe::kGridTop, y0, dy)};
  DrawLine(from, to);
}

void cDisSpettro::CurveDot(TPoint p, uint32_t colour) {
  // The dot of a corner period beyond the axis is not drawn.
  if (InCurveFrame(p)) Dot(p, colour);
}

void cDisSpettro::DrawAxes() {
  const int32_t t1 = textHeights[1], t3 = textHeights[3];
  SetPen(PenModeCopy, PenSolid, spe::kBlack, lineSizes[2]);
  SetBrush(BrushSolid, spe::kBlack);
  DrawLine({0, 0}, {0, yEnd});
  const TPoint up[3] = {{0, yEnd}, {-t3 / 2, yEnd - t3}, {t3 / 2, yEnd - t3}};
  DrawPolygon(up, 3);
  DrawLine({0, 0}, {xEnd, 0});
  const TPoint right[3] = {{xEnd, 0}, {xEnd - t3, t3 / 2}, {xEnd - t3, -t3 / 2}};
  DrawPolygon(right, 3);
  const int32_t small = spe::Trunc(0.8 * t1);
  if (axesShown) {
    DrawText(0, acceleration ? "Sa" : "Sd", {-t3, yEnd}, AlignRight, t1, spe::kBlack);
    DrawText(0, acceleration ? "[g]" : "[cm]", {-t3, yEnd - t1}, AlignRight, small, spe::kBlack);
    DrawText(0, "T", {xEnd, -t3 / 2}, AlignRight, t1, spe::kBlack);
    DrawText(0, "[sec]", {xEnd, -t3 / 2 - t1}, AlignRight, small, spe::kBlack);
  }
  // The numbers fall on round values, at least 2 T3 and one tick step of
  // the rules (400 model units, 800 on the period axis) apart; the highest
  // stays under the axis's name.
  yNumberStep = RoundAxisStep(std::max(400.0, 2.0 * t3) / ordinateScale);
  const int yDecimals = RoundAxisDecimals(yNumberStep, 2);
  const int32_t yLast = std::min<int32_t>(spe::kGridTop, yEnd - 2 * t1);
  for (int i = 0; yNumberStep > 0.0 && i <= 1000; ++i) {
    const int32_t y = spe::Trunc(i * yNumberStep * ordinateScale + 0.5);
    if (y > yLast) break;
    if (i > 0 && gridShown) {
      SetPen(PenModeCopy, PenSolid, spe::kSilver, 0);
      DrawLine({0, y}, {8800, y});
    }
    if (axesShown) {
      char text[48];
      std::snprintf(text, sizeof text, "%8.*f", yDecimals, i * yNumberStep);
      // The origin's 0 is the period axis's: the ordinates' one, as tall as
      // T1, would hang over it.
      if (i > 0) DrawText(0, text, {-t3, y}, AlignRight, t1, spe::kBlack);
      SetPen(PenModeCopy, PenSolid, spe::kBlack, lineSizes[1]);
      DrawLine({-t3, y}, {0, y});
    }
  }
  xNumberStep = RoundAxisStep(std::max(800.0, 2.0 * t3) / periodScale);
  const int xDecimals = RoundAxisDecimals(xNumberStep, 2);
  for (int i = 0; xNumberStep > 0.0 && i <= 1000; ++i) {
    const int32_t x = spe::Trunc(i * xNumberStep * periodScale + 0.5);
    if (x > kPeriodExtent) break;
    if (i > 0 && gridShown) {
      SetPen(PenModeCopy, PenSolid, spe::kSilver, 0);
      DrawLine({x, 0}, {x, spe::kGridTop});
    }
    if (axesShown) {
      char text[48];
      std::snprintf(text, sizeof text, "%8.*f", xDecimals, i * xNumberStep);
      DrawText(900, text, {x, -t3}, AlignRight + AlignBottom, t1, spe::kBlack);
      SetPen(PenModeCopy, PenSolid, spe::kBlack, lineSizes[1]);
      DrawLine({x, -t3}, {x, 0});
    }
  }
}

void cDisSpettro::DrawAccelerationCurve(int curve) {
  const uint32_t colour = SpectrumCurveColour(curve);
  SetPen(PenModeCopy, PenSolid, colour, 6);
  if (curve == Spectrum1996) {
    const TPoint p0 = SpectrumPoint(curve, 0.0), p1 = SpectrumPoint(curve, 0.8);
    CurveLine(p0, p1);
    TPoint previous = p1;
    for (int i = 1; i <= 50; ++i) {
      const TPoint p = SpectrumPoint(curve, 0.8 + i * (2.5 - 0.8) / 50);
      CurveLine(previous, p);
      previous = p;
    }
    CurveDot(p0, spe::kGrey);
    CurveDot(p1, spe::kGrey);
    return;
  }
  const double tb = CornerPeriod(curve, 0), tc = CornerPeriod(curve, 1), td = CornerPeriod(curve, 2);
  const TPoint p[4] = {SpectrumPoint(curve, 0.0), SpectrumPoint(curve, tb), SpectrumPoint(curve, tc),
                       SpectrumPoint(curve, td)};
  CurveLine(p[0], p[1]);
  CurveLine(p[1], p[2]);
  TPoint previous = p[2];
  for (int i = 1; i <= 50; ++i) {
    const TPoint q = SpectrumPoint(curve, tc + i * (td - tc) / 50);
    CurveLine(previous, q);
    previous = q;
  }
  for (int i = 1; i <= 50; ++i) {
    const TPoint q = SpectrumPoint(curve, td + i * (4.0 - td) / 50);
    CurveLine(previous, q);
    previous = q;
  }
  for (const TPoint& q : p) CurveDot(q, colour);
}

void cDisSpettro::DrawDisplacementCurve(int curve) {
  const uint32_t colour = SpectrumCurveColour(curve);
  const double longest = LongestPeriod();
  SetPen(PenModeCopy, PenSolid, colour, 6);
  if (curve == Spectrum1996) {
    TPoint previous = DisplacementPoint(curve, 0.0);
    for (int i = 1; i <= 10; ++i) {
      const TPoint q = DisplacementPoint(curve, i * 0.08);
      CurveLine(previous, q);
      previous = q;
    }
    for (int i = 1; i <= 5; ++i) {
      const TPoint q = DisplacementPoint(curve, 0.8 + i * (longest - 0.8) / 5);
      CurveLine(previous, q);
      previous = q;
    }
    CurveDot(DisplacementPoint(curve, 0.0), spe::kGrey);
    CurveDot(DisplacementPoint(curve, 0.8), spe::kGrey);
    return;
  }
  const double tb = CornerPeriod(curve, 0), tc = CornerPeriod(curve, 1), td = CornerPeriod(curve, 2);
  TPoint previous = DisplacementPoint(curve, 0.0);
  for (int i = 1; i <= 100; ++i) {
    const TPoint q = DisplacementPoint(curve, i * tc / 100);
    CurveLine(previous, q);
    previous = q;
  }
  const TPoint pc = DisplacementPoint(curve, tc), pd = DisplacementPoint(curve, td);
  CurveLine(pc, pd);
  CurveLine(pd, DisplacementPoint(curve, longest));
  for (double t : {0.0, tb, tc, td}) CurveDot(DisplacementPoint(curve, t), colour);
}

namespace spe {

bool Covers(const SpectrumLabel& a, const SpectrumLabel& b) {
  return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
}

}  // namespace spe

SpectrumLabel cDisSpettro::Label(const std::string& text, TPoint anchor, int alignment, uint32_t colour) {
  const int32_t t3 = textHeights[3];
  SelectFont(0, spe::Trunc(t3 * xScale));
  int32_t w = TextWidth(text);
  // Without a canvas to measure on (a DXF file written alone) the texts take
  // half their height per character, as the measuring canvas has them.
  if (w <= 0) w = static_cast<int32_t>(text.size()) * (t3 / 2);
  SpectrumLabel label{text, anchor, alignment, colour};
  const SplitAlignment a = SplitAlignmentCode(alignment);
  label.left = a.horizontal == AlignRight ? anchor.x - w : a.horizontal == AlignCentre ? anchor.x - w / 2 : anchor.x;
  label.right = label.left + w;
  label.bottom = a.vertical == AlignBottom ? anchor.y : anchor.y - t3;
  label.top = label.bottom + t3;
  return label;
}

void cDisSpettro::MarkCurrentCase() {
  modeLabels.clear();
  if (!marksShown || !ProjectStateFlags.flag[FlagElastic] || ProjectParameters.analysisKind == 0) return;
  const int index = Flux.mode - 1;
  if (index < 0 || index >= Dimensions.nmod || static_cast<size_t>(index) >= LoadSlotTables.seismicCases.size())
    return;
  const SeismicCaseRecord& m = LoadSlotTables.seismicCases[static_cast<size_t>(index)];
  const int32_t t3 = textHeights[3];
  const char* unit = acceleration ? "g" : "cm";
  struct Mark {
    int curve;
    double period;
    double c;
    uint32_t text;
  };
  Mark marks[3];
  int n = 0;
  if (Code1996()) {
    marks[n++] = {Spectrum1996, m.period[0], -0.7071, spe::kRed};
  } else {
    marks[n++] = {SpectrumSLO, m.period[2], 0.7071, spe::kMaroon};
    marks[n++] = {SpectrumSLD, m.period[1], 0.7071, spe::kGreen};
    marks[n++] = {SpectrumSLV, m.period[0], -0.7071, spe::kBlue};
  }
  // A period beyond the period axis (a storey of hundreds of metres gives
  // thousands of seconds) is marked at the axis's end, held within the
  // frame, its value pointed at from the left, and the mode's name says the
  // period.
  const auto beyondAxis = [this](double period) { return period * periodScale + 0.5 >= xExtent + 1.0; };
  // The points and the texts first, the texts laid out, then drawn mark by
  // mark.
  TPoint points[3];
  int valueOf[3] = {-1, -1, -1};
  std::vector<SpectrumLabel> values;
  for (int i = 0; i < n; ++i) {
    Mark& k = marks[i];
    if (!std::isfinite(k.period) || k.period < 0.0) continue;
    points[i] = ChartPoint(k.curve, k.period);
    const double ordinate = points[i].y / ordinateScale;
    if (beyondAxis(k.period)) {
      points[i] = {xExtent, std::clamp<int32_t>(points[i].y, 0, yExtent)};
      k.c = std::fabs(k.c);
    }
    if (!valuesShown) continue;
    const int32_t shaft = spe::Trunc(1.5 * t3);
    const std::string text = spe::Printf(k.curve == Spectrum1996 ? "%8.3f %s" : "%.3f %s", ordinate, unit);
    SpectrumLabel label;
    for (int turn = 0; turn < 2; ++turn) {
      const TPoint tail{spe::Trunc(points[i].x - shaft * k.c), spe::Trunc(points[i].y + shaft * 0.7071)};
      label = Label(text, tail, (k.c < 0 ? AlignLeft : AlignRight) + AlignBottom, k.text);
      // A value left of its point that would reach the y axis (a short
      // period) goes to the right of it, its arrow turned.
      if (k.c < 0 || label.left >= t3 / 2) break;
      k.c = -k.c;
    }
    valueOf[i] = static_cast<int>(values.size());
    values.push_back(label);
  }
  const double period = m.period[0];
  const bool line = std::isfinite(period) && period >= 0.0;
  const bool lineBeyond = line && beyondAxis(period);
  const int32_t lineX = !line ? 0 : lineBeyond ? xExtent : spe::Trunc(period * periodScale + 0.5);
  if (line && valuesShown) {
    std::string name;
    if (m.slot >= LoadSlotLayout.firstMode) {
      name = diagram::Format("modo nr.%d", Flux.mode);
    } else {
      const int c = m.slot - LoadSlotLayout.seismic;
      name = std::string("compl. ") + (c == 1 ? "y" : c == 2 ? "z" : "x");
    }
    // The mode's name stays at the top of its line; at the axis's end it
    // ends there and says the period (in the exponent form past 10^6 s, a
    // damaged file's).
    if (lineBeyond) {
      const std::string seconds = FormatC(period < 1e6 ? "%.2f" : "%.2e", period);
      const FormatArg args[2] = {FormatArg(name), FormatArg(seconds)};
      modeLabels.push_back(Label(FormatTextArgs(LoadResString(spe::kSpectrumPeriodBeyondAxis), args, 2),
                                 {lineX, yEnd}, AlignRight + AlignBottom, spe::kBlue));
    } else {
      modeLabels.push_back(Label(name, {lineX, yEnd}, AlignBottom, spe::kBlue));
    }
  }
  // The values from the highest down: one that would cover a text already
  // placed goes down by its height until it covers none (the values of SLO
  // and SLD may be a few thousandths of g apart).
  std::vector<int> order(values.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
  std::stable_sort(order.begin(), order.end(),
                   [&](int a, int b) { return values[static_cast<size_t>(a)].bottom > values[static_cast<size_t>(b)].bottom; });
  std::vector<SpectrumLabel> placed = modeLabels;
  for (int i : order) {
    SpectrumLabel& v = values[static_cast<size_t>(i)];
    const int32_t height = v.top - v.bottom;
    for (bool moved = height > 0; moved;) {
      moved = false;
      for (const SpectrumLabel& other : placed)
        if (spe::Covers(v, other)) {
          v.anchor.y -= height;
          v.bottom -= height;
          v.top -= height;
          moved = true;
        }
    }
    placed.push_back(v);
  }

  for (int i = 0; i < n; ++i) {
    const Mark& k = marks[i];
    if (!std::isfinite(k.period) || k.period < 0.0) continue;
    const uint32_t colour = SpectrumCurveColour(k.curve);
    SetPen(PenModeCopy, PenSolid, colour, 1);
    SetBrush(BrushSolid, colour);
    DrawEllipse(t3 / 8, t3 / 8, points[i]);
    DrawArrow(spe::Trunc(1.5 * t3), t3 / 4, points[i], k.c, -0.7071);
    if (valueOf[i] < 0) continue;
    const SpectrumLabel& v = values[static_cast<size_t>(valueOf[i])];
    DrawText(0, v.text, v.anchor, v.alignment, t3, v.colour);
  }
  if (!line) return;
  SetPen(PenModeCopy, PenDashDot, spe::kBlue, 1);
  DrawLine({lineX, 0}, {lineX, yEnd});
  if (!modeLabels.empty()) {
    const SpectrumLabel& name = modeLabels.front();
    DrawText(0, name.text, name.anchor, name.alignment, t3, name.colour);
  }
  modeLabels.insert(modeLabels.end(), values.begin(), values.end());
}

void cDisSpettro::DrawLegend() {
  if (!legendShown) return;
  const int32_t t2 = textHeights[2];
  const TextBox box = LegendBox();
  const int32_t x = box.left;
  // The 1996 entry at the legend's foot; the four of 2008 one under the
  // other from its top.
  int32_t y = Code1996() ? box.bottom : box.top;
  auto sample = [&](uint32_t colour, int32_t width) {
    SetPen(PenModeCopy, PenSolid, colour, width);
    DrawLine({x, y + t2 / 2}, {x + t2, y + t2 / 2});
  };
  if (Code1996()) {
    sample(spe::kRed, 12);
    DrawText(0, " ultimo", {x + t2, y}, AlignBottom, t2, spe::kRed);
    return;
  }
  const int v = horizontal ? 0 : 1;
  const double eta[2] = {ProjectParameters.spectrumFactors[2 * SeismicSLO + v] * 0.01,
                         ProjectParameters.spectrumFactors[2 * SeismicSLD + v] * 0.01};
  const char* names[2] = {" operativit\xE0 (", " danno ("};
  const uint32_t colours[2] = {spe::kMaroon, spe::kGreen};
  for (int k = 0; k < 2; ++k) {
    y -= t2;
    sample(colours[k], 8);
    const TPoint at{x + t2, y};
    if (IsDxf()) {
      DrawText(0, std::string(names[k]) + spe::Printf("eta=%.2f)", eta[k]), at, AlignBottom, t2, colours[k]);
    } else {
      // The Greek eta: "h" in the Symbol face between the two runs.
      TPoint p = at;
      p.x += DrawText(0, names[k], p, AlignBottom, t2, colours[k]);
      p.x += DrawTextInFace(0, "h", p, AlignBottom, t2, colours[k], "Symbol");
      DrawText(0, spe::Printf("=%.2f)", eta[k]), p, AlignBottom, t2, colours[k]);
    }
  }
  const double q = horizontal ? GetHorizontalBehaviourFactor(4) : GetVerticalBehaviourFactor(4);
  y -= t2;
  sample(spe::kBlue, 12);
  DrawText(0, spe::Printf(" salvaguardia vita (q=%.2f)", q), {x + t2, y}, AlignBottom, t2, spe::kBlue);
  y -= t2;
  sample(spe::kFuchsia, 12);
  DrawText(0, " collasso (q=1.00)", {x + t2, y}, AlignBottom, t2, spe::kFuchsia);
}

bool cDisSpettro::Draw() {
  LoadOptions();
  ComputeScales();
  UpdateStyleSizes();
  AxisEnds();
  if (output == OutputScreen) ClearCanvas();
  dxfLineLayer = 0;
  dxfHatchLayer = 1;
  dxfTextLayer = 2;
  if (titleShown)
    DrawText(0, Title(), {0, TitleY()}, AlignLeft, textHeights[0], spe::kBlue);
  DrawAxes();
  if (Code1996()) {
    acceleration ? DrawAccelerationCurve(Spectrum1996) : DrawDisplacementCurve(Spectrum1996);
  } else {
    for (int c = SpectrumSLC; c <= SpectrumSLO; ++c) acceleration ? DrawAccelerationCurve(c) : DrawDisplacementCurve(c);
  }
  MarkCurrentCase();
  DrawLegend();
  SetBrush(BrushSolid, spe::kWhite);
  return true;
}
