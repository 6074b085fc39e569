// cDisPushover: the capacity curve of the current pushover run (the record
// that cFlux::CurrentCurveIndex chooses) as lateral acceleration in g, or
// base shear in t, against the control displacement in cm; the equivalent
// bilinear system of each limit state, the points where the run reached
// SLE, SLO, SLD, SLV and SLC, and the bars of the demand and capacity PGA
// of every limit state with their legend. Every DXF entity goes on layer
// "0".
//
// The scales are common to every run of the pushover, so that stepping from
// one run to the next changes only the length of the axes: the x scale makes
// the plot twice as wide as high for the largest final displacement U and
// the largest SLC load factor L of all runs (10000 units a g, fewer beyond
// 3 g so that the plot stays as large as that of 3 g), and the PGA bars
// reach the top of the y axis at the largest demand or capacity ag P of any
// limit state of any run (the tallest bar drawn: a site may have an SLO ag
// above its SLC one). A run not evaluated (stopped before its end, or its
// evaluation refused) takes for U and L the largest displacement and load
// factor of its kept points and draws its curve alone: no bilinear systems,
// no PGA bars, and no SLC mark when it stopped before its end. Its points
// below 0 (a building that gives way under its own loads, its load factor
// turned back past the origin) widen the frame below 0 by as much, and the
// scale takes the whole span, from the lowest point to U and L; the axes
// cross at the origin and the numbers stand left of and below the frame. Where the
// points span less than a tick step (0.05 cm, 0.1 g) the ticks take a round
// fifth of their span. When the points span no displacement or no load (a
// sheet item without runs, runs without points) or lie beyond what a record
// keeps, only the axes are drawn, one step long each; a run that kept no
// point says so in its frame. When P is not positive no bars are drawn. The
// curve and the bilinear systems are clipped to the frame, so that a stored
// value far from the curve (a damaged file) draws nothing beyond the chart.
// A limit state is marked at the point of its step; a step of 0 (not
// reached) or beyond the kept points (a run stopped before it) has no mark.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "drawing/core/drawing.h"

class cNolinRiks;

class cDisPushover : public cDrawing {
 public:
  // Screen drawing for a view of that client size: fitted and drawn.
  cDisPushover(int viewHeight, int viewWidth);
  // Sheet drawing of the current run at the scale denominator and resolution;
  // the size returned is that of the extents.
  cDisPushover(Sheet, int32_t scaleDenominator, double resolution, uint8_t style, SheetSize* size);
  ~cDisPushover();

  void LoadOptions();
  // The text and line sizes of the options, the text heights held to the
  // range of the options window.
  void UpdateHeldStyleSizes();
  // The scales of every run (twice, after the options and the text sizes),
  // then the extents.
  void ComputeExtents();
  // The scales, the tick counts and the axis extents of all the runs.
  void ComputeScales();
  // False when there are no pushover runs (only the axes are drawn then).
  bool Draw();
  bool PlaceOn(Canvas* target, cDxfWriter* writer, int32_t x, int32_t y);

  // Colours of SLO, SLD, SLV, SLC: the strong ones of the bilinear systems,
  // the marks and the demand bars, the light ones of the capacity bars.
  uint32_t strongColours[4] = {0, 0, 0, 0};
  uint32_t lightColours[4] = {0, 0, 0, 0};
  // Model units per cm of displacement, per g of load factor and per g of
  // the PGA bars.
  double displacementScale = 0.0;
  double loadScale = 10000.0;
  double pgaScale = 0.0;
  // Tick steps of the whole chart and the axis lengths they give.
  int32_t xSteps = 1;
  int32_t ySteps = 1;
  int32_t xExtent = 0;
  int32_t yExtent = 0;
  // The steps of the numbers on the axes as last drawn, in the units shown
  // (cm; g, or t of base shear): round steps (1, 2 or 5 times a power of
  // ten) at least 2 T3 and one tick step apart.
  double xNumberStep = 0.0;
  double yNumberStep = 0.0;
  // The tick steps: the rules' 0.05 cm and 1000 units (0.1 g at the full
  // scale), or a round part of the points' span when they span less.
  double displacementStep = kDisplacementStep;
  double loadStep = kLoadStep;
  // The ticks below 0 of every run and the lengths they give (0 when no
  // point lies below 0): the frame runs from minus these to the x and y
  // extents, the axes crossing at the origin.
  int32_t xStepsBelowZero = 0;
  int32_t yStepsBelowZero = 0;
  int32_t xExtentBelowZero = 0;
  int32_t yExtentBelowZero = 0;
  // Whether the runs' points span a positive displacement and load factor
  // (else the axes only).
  bool scaled = false;
  uint8_t titleShown = 1, marksShown = 1, xNumbers = 1, yNumbers = 1, gridShown = 1;

  static constexpr double kDisplacementStep = 0.05;  // cm
  static constexpr int32_t kLoadStep = 1000;         // model units, 0.1 g at the full scale
  // The largest SLC load factor drawn at 10000 units a g; a larger one is
  // drawn at the scale that makes its plot as large as this one's.
  static constexpr double kFullScaleLoad = 3.0;  // g

 private:
  // The tick counts of the current run's axes, above and below 0.
  struct RunAxes {
    int32_t mx = 1, my = 1, mxBelow = 0, myBelow = 0;
  };
  void SetColours(bool dxfOutput);
  // The lengths of a number of ticks.
  int32_t XLength(int32_t steps) const;
  int32_t YLength(int32_t steps) const;
  void DrawAxes(const RunAxes& axes);
  void DrawTicks(const cNolinRiks* run, const RunAxes& axes);
  // The left of the PGA bar of limit state k (1 SLO to 4 SLC).
  int32_t PgaBarLeft(int k) const;
  // The place of the word of a run that kept no point, and the axes that
  // hold it.
  TextBox NoPointsBox();
  RunAxes NoPointsAxes();
  void DrawBilinearSystems(const cNolinRiks& run);
  void DrawCurve(const cNolinRiks& run);
  void DrawMarks(const cNolinRiks& run);
  void DrawPgaBars(const cNolinRiks& run);
  void DrawLegend();
  TPoint CurvePoint(double displacement, double load) const;
  // The frame of the curves: from the origin to the x and y extents of every
  // run. The curve and the bilinear systems are clipped to it; a mark whose
  // point lies beyond it is not drawn.
  bool InFrame(double displacement, double load) const;
  // Clips a segment in model units to the frame, saying which ends it cut;
  // false when none of it lies within.
  bool ClipToFrame(double& x0, double& y0, double& x1, double& y1, bool& cutStart, bool& cutEnd) const;
  // The polyline through (displacement, load factor) values, clipped to the
  // frame.
  void DrawClippedPolyline(const std::vector<std::pair<double, double>>& values);
  // Draws a text and keeps its box, so that the names of the marks, laid
  // out last, cover none of the texts.
  void DrawLabel(int angle, const std::string& text, TPoint anchor, int alignment, int32_t height, uint32_t colour);
  // A mark's name at its point: where the rules put it when it covers no
  // text drawn so far, else at the first free place beside the mark.
  void PlaceMarkLabel(const char* name, TPoint point, int alignment);
  // The top of the highest value text of the PGA bars over every run.
  int32_t PgaLabelsTop();
  bool screen_ = false;
  std::vector<TextBox> labels_;
};

// The pushover view's drawing; null when that view is not open.
extern cDisPushover* PushoverViewDrawing;

// The runs the chart reads: those of the current pushover settings that the
// record array holds, none while the pushover has not run (state byte 4).
int PushoverChartRunCount();
// The current run (cFlux::CurrentCurveIndex); null when it is not one of
// those runs.
const cNolinRiks* CurrentPushoverChartRun();

// While it lives, run `run` (1-based over every run of the pushover; 0
// keeps the current one) is the current run, set without telling the views
// (a sheet item of one run); the current run comes back at its end.
class PushoverRunScope {
 public:
  explicit PushoverRunScope(int run);
  ~PushoverRunScope();
  PushoverRunScope(const PushoverRunScope&) = delete;
  PushoverRunScope& operator=(const PushoverRunScope&) = delete;

 private:
  int32_t curve_;
  int32_t page_;
};

// The title of the current run, the pushover view's caption too:
// "Curva analisi pushover in dir.90°  d. lineare  ecc.0 cm" (Windows-1252).
std::string FormatPushoverCurveTitle();
