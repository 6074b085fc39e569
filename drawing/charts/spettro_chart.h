// cDisSpettro: the design response spectra of the building's seismic input
// (DrawingKind 9), in acceleration (g) or displacement (cm), for the
// horizontal or the vertical component: under DM 14/01/2008 the four
// spectra of SLO, SLD, SLV and SLC, under the 1996 code the one spectrum of
// the ultimate state. After a modal analysis the current vibration mode is
// marked at its periods with its ordinates; a period beyond the period axis
// (4 s) is marked at the axis's end, within the frame, with the ordinate of
// its period, and the mode's name says the period. The curves are clipped
// to the frame of the period axis and the grid, whatever corner periods the
// seismic parameters hold.
//
// The period axis takes 2000 model units per second (8000 for four
// seconds); the tallest ordinate drawn is scaled to 4000, half of it. The
// spectrum view owns one screen instance (SpectrumViewDrawing); sheets and
// DXF files make further ones with the sheet constructor and PlaceOn. Every
// DXF entity goes on layer "0".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "drawing/core/drawing.h"

// The spectrum view's component switch: 1 the horizontal spectrum, 0 the
// vertical one. The view sets it; the screen drawing and the sheets made
// from the view (view style 1) take it as their component.
extern uint8_t SpectrumHorizontal;

// The curves: 0 SLC, 1 SLV, 2 SLD, 3 SLO (DM 14/01/2008), 4 the 1996 code.
enum SpectrumCurve { SpectrumSLC = 0, SpectrumSLV = 1, SpectrumSLD = 2, SpectrumSLO = 3, Spectrum1996 = 4 };

// A text of the current mode's marks as the chart wrote it: the text, its
// anchor and alignment, its colour, and the rectangle it covers (model
// units, y up).
struct SpectrumLabel {
  std::string text;
  TPoint anchor;
  int alignment = 0;
  uint32_t colour = 0;
  int32_t left = 0, bottom = 0, right = 0, top = 0;
};

class cDisSpettro : public cDrawing {
 public:
  enum { kPeriodScale = 2000, kPeriodExtent = 8000, kOrdinateExtent = 4000 };

  // Screen chart for a view of that client size: fitted, aligned left and
  // drawn.
  cDisSpettro(int viewHeight, int viewWidth);
  // Sheet chart; `element` is not used. The size returned is that of the
  // extents.
  cDisSpettro(Sheet, int element, int32_t scaleDenominator, double resolution, uint8_t style, SheetSize* size);
  ~cDisSpettro();

  void LoadOptions();
  void ComputeScales();
  void ComputeExtents();
  // Recomputes the extents and moves the chart so that its left (1), right
  // (2), bottom (3) or top (4) edge meets the window (the left edge 31
  // pixels in); any other side moves nothing.
  void AlignEdge(int side);
  bool Draw();
  bool PlaceOn(Canvas* target, cDxfWriter* writer, int32_t x, int32_t y) {
    PrepareToPlace(target, writer, x, y);
    return Draw();
  }

  // The model point of a curve's acceleration ordinate at the period T (s):
  // (trunc(T x scale + 0.5), trunc(y scale x Sa + 0.5)).
  TPoint SpectrumPoint(int curve, double period) const;
  // The same period with the spectral displacement, in the y scale's cm.
  TPoint DisplacementPoint(int curve, double period) const;
  // The ordinate (g) of a curve at T through the spectra of the analysis.
  double Ordinate(int curve, double period) const;
  // TB, TC, TD (s) of a curve in the chart's component.
  double CornerPeriod(int curve, int which) const;
  // The longest period drawn: 2.6 s under the 1996 code, else the largest
  // horizontal TD of the four limit states plus 0.1 s.
  double LongestPeriod() const;
  // The plateau factor handed to the spectrum of a curve (eta of SLO and
  // SLD, 1/q of SLV, 1 of SLC and of the 1996 code).
  double CurveFactor(int curve) const;
  // Whether the drawing follows the 1996 code.
  static bool Code1996();

  // Fields the view reads: model units per second and per unit of the
  // ordinate (g or cm).
  double PeriodUnit() const { return periodScale; }
  double OrdinateUnit() const { return ordinateScale; }

  // The chart's title, "Spettri di risposta sismici in " and the ordinate.
  std::string Title() const;

  double periodScale = kPeriodScale;
  // The tallest ordinate of the last scales at the starting scale (1000 per
  // g, or 100000 per cm), before the fit to 4000.
  double startMaximum = 0.0;
  double ordinateScale = 1000.0;
  int32_t xExtent = kPeriodExtent;
  int32_t yExtent = kOrdinateExtent;
  int32_t xEnd = 0, yEnd = 0;
  // The steps of the numbers on the axes as last drawn (s; g or cm): round
  // steps (1, 2 or 5 times a power of ten) at least 2 T3 and 400 model
  // units (800 on the period axis) apart.
  double xNumberStep = 0.0;
  double yNumberStep = 0.0;
  // Switches (options of kind 9; all on for a composed sheet).
  uint8_t titleShown = 0, axesShown = 1, legendShown = 1, valuesShown = 1, gridShown = 1;
  uint8_t horizontal = 1, acceleration = 1, marksShown = 1;
  // The texts of the current mode's marks of the last drawing: the ordinate
  // of each mark and the name of the mode. A value that would cover another
  // is moved down by its height until it covers none.
  std::vector<SpectrumLabel> modeLabels;

 private:
  void AxisEnds();
  void DrawAxes();
  void DrawAccelerationCurve(int curve);
  void DrawDisplacementCurve(int curve);
  void MarkCurrentCase();
  // A text of height T3 at the anchor with the rectangle it covers.
  SpectrumLabel Label(const std::string& text, TPoint anchor, int alignment, uint32_t colour);
  void DrawLegend();
  // The legend's box, above the plot and the mode's name (nothing when the
  // legend is off), and the title's anchor, above the legend where the two
  // would meet.
  TextBox LegendBox();
  int32_t TitleY();
  // The point of a curve at T in the chart's ordinate (acceleration or
  // displacement).
  TPoint ChartPoint(int curve, double period) const;
  void Dot(TPoint p, uint32_t colour);
  // The curves' frame: the period axis (0 to the x extent, 4 s) by the grid
  // (0 to 4400). A segment of a curve is clipped to it, and the dot of a
  // corner beyond it is left out.
  bool InCurveFrame(TPoint p) const;
  void CurveLine(TPoint a, TPoint b);
  void CurveDot(TPoint p, uint32_t colour);
  bool screen_ = false;
};

// The spectrum view's chart; null when the view is not open.
extern cDisSpettro* SpectrumViewDrawing;

// Colours of the curves, by SpectrumCurve.
uint32_t SpectrumCurveColour(int curve);
