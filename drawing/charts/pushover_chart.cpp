#include "drawing/charts/pushover_chart.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>
#include <vector>

#include "drawing/core/drawing_types.h"
#include "drawing/dxf/dxf_writer.h"
#include "model/fields.h"
#include "model/geometry.h"
#include "model/hub/flux.h"
#include "model/records/drawing_sizes.h"
#include "model/records/project.h"
#include "model/records/pushover_control.h"
#include "model/records/settings.h"
#include "nonlinear/pushover/pushover_records.h"
#include "platform/strings.h"
#include "platform/text.h"

cDisPushover* PushoverViewDrawing = nullptr;

namespace {

constexpr uint32_t PushRgb(int r, int g, int b) {
  return static_cast<uint32_t>(r) | (static_cast<uint32_t>(g) << 8) | (static_cast<uint32_t>(b) << 16);
}
constexpr uint32_t kPushBlack = PushRgb(0, 0, 0), kPushWhite = PushRgb(255, 255, 255), kPushBlue = PushRgb(0, 0, 255),
                   kPushRed = PushRgb(255, 0, 0), kPushYellow = PushRgb(255, 255, 0), kPushSilver = PushRgb(192, 192, 192),
                   kPushGrey = PushRgb(128, 128, 128);

const uint32_t kPushScreenStrong[4] = {PushRgb(128, 192, 0), PushRgb(0, 192, 0), PushRgb(0, 95, 192), PushRgb(192, 0, 190)};
const uint32_t kPushScreenLight[4] = {PushRgb(242, 255, 217), PushRgb(217, 255, 217), PushRgb(217, 235, 255), PushRgb(255, 217, 255)};
const uint32_t kPushDxfStrong[4] = {PushRgb(0, 255, 0), PushRgb(0, 128, 0), PushRgb(0, 0, 255), PushRgb(255, 0, 255)};

// More ticks than this on the y axis are no run of a building (2000 g): a
// damaged record, drawn as no run. The numbers of either axis stop there too.
constexpr int32_t kPushMaxSteps = 20000;
// "Nessun punto registrato": in the frame of a run that kept no point.
constexpr int kPushNoPointsText = 29713;
// The x axis reaches as far as a record keeps a displacement (10^6 cm): a
// run stopped far from the origin (a storey of tens of metres) draws its
// points; beyond that the record is damaged, drawn as no run. Its length on
// the sheet does not grow with it (the x scale makes the plot twice as wide
// as high).
constexpr int32_t kPushMaxDisplacementSteps =
    static_cast<int32_t>(1.1 * kPushoverStoredValueLimit / cDisPushover::kDisplacementStep + 1.0);

uint8_t PushOptionByte(int offset) {
  return reinterpret_cast<const uint8_t*>(DrawingOptionsTable.row[DrawingPushover])[offset];
}

// A value of a record, 0 when it is no number.
double PushFinite(double v) { return std::isfinite(v) ? v : 0.0; }

int PushPointCount(const cNolinRiks& run) {
  return std::clamp<int>(run.image.pointCount, 0, kPushoverCurvePoints);
}

// The control displacement of the run's last point, cm.
double PushLastDisplacement(const cNolinRiks& run) {
  const int n = PushPointCount(run);
  return n > 0 ? PushFinite(run.image.points[n - 1][PointDisplacement]) : 0.0;
}

// The largest control displacement of a run: its last point when it was
// evaluated (its collapse point), else the largest of its kept points, so
// that a run stopped before its end is drawn whole.
double PushLargestDisplacement(const cNolinRiks& run) {
  if (PushoverRunEvaluated(run.image)) return PushLastDisplacement(run);
  double largest = 0.0;
  for (int i = 0; i < PushPointCount(run); ++i)
    largest = std::max(largest, PushFinite(run.image.points[i][PointDisplacement]));
  return largest;
}

// How far the kept points of a run not evaluated reach below 0 in
// displacement and in load factor (0 when none does): a run whose load
// turned back past the origin (a building that gives way under its own
// loads) draws its points there too. An evaluated run is drawn from the
// origin to its collapse point, as its evaluation takes it: a point of it
// below 0 is a damaged value, clipped to the frame.
double PushDisplacementBelowZero(const cNolinRiks& run) {
  double below = 0.0;
  if (PushoverRunEvaluated(run.image)) return below;
  for (int i = 0; i < PushPointCount(run); ++i)
    below = std::max(below, -PushFinite(run.image.points[i][PointDisplacement]));
  return below;
}

double PushLoadBelowZero(const cNolinRiks& run) {
  double below = 0.0;
  if (PushoverRunEvaluated(run.image)) return below;
  for (int i = 0; i < PushPointCount(run); ++i)
    below = std::max(below, -PushFinite(run.image.points[i][PointLoadFactor]));
  return below;
}

const LimitStateEvaluation& PushSlc(const cNolinRiks& run) { return run.image.evaluation.limitStates[3]; }

// The largest load factor of a run: its SLC limit point when it was
// evaluated, else the largest of its curve (points 1 on, as the evaluation
// takes it), so that a run not evaluated is drawn to the same scale.
double PushLargestLoad(const cNolinRiks& run) {
  if (PushoverRunEvaluated(run.image)) return PushFinite(PushSlc(run).limitLoadFactor);
  double largest = 0.0;
  for (int i = 1; i < PushPointCount(run); ++i)
    largest = std::max(largest, PushFinite(run.image.points[i][PointLoadFactor]));
  return largest;
}

bool PushBaseShear() { return PushoverControlSettings.resultUnit == 1; }

// The tick count of a length: trunc(1.1 length / step + 1), from one to
// `most`.
int32_t PushSteps(double length, double step, int32_t most) {
  const double n = std::trunc(1.1 * PushFinite(length) / step + 1.0);
  return n < 1.0 ? 1 : n > most ? most : static_cast<int32_t>(n);
}

// The tick count below 0: none when no point lies there, else as above.
int32_t PushStepsBelowZero(double length, double step, int32_t most) {
  return length > 0.0 ? PushSteps(length, step, most) : 0;
}

// The tick step of an axis: the rules' step while the points span at least
// one, else the round step (1, 2 or 5 times a power of ten) of a fifth of
// their span, so that a curve of a few hundredths of a millimetre or of a
// g fills its frame.
double PushTickStep(double span, double step) {
  return span > 0.0 && span < step ? RoundAxisStep(span / 5.0) : step;
}

}  // namespace

int PushoverChartRunCount() {
  if (!ProjectStateFlags.flag[FlagPushover]) return 0;
  const int count = PushoverRecordCount(CurrentPushoverPlan());
  return std::max(0, std::min(count, static_cast<int>(PushoverResults().size())));
}

const cNolinRiks* CurrentPushoverChartRun() {
  const int index = Flux.CurrentCurveIndex();
  if (index < 0 || index >= PushoverChartRunCount()) return nullptr;
  return &PushoverResults()[static_cast<size_t>(index)];
}

PushoverRunScope::PushoverRunScope(int run) : curve_(Flux.curve), page_(Flux.curvePage) {
  const int perPage = cFlux::CurvesPerPage();
  if (run < 1 || perPage < 1) return;
  Flux.curvePage = (run - 1) / perPage + 1;
  Flux.curve = (run - 1) % perPage + 1;
}

PushoverRunScope::~PushoverRunScope() {
  Flux.curve = curve_;
  Flux.curvePage = page_;
}

std::string FormatPushoverCurveTitle() {
  const cNolinRiks* run = CurrentPushoverChartRun();
  const int direction = run ? run->image.direction : 0;
  const int eccentricity = run ? run->image.eccentricity : 0;
  const bool linear = run && run->image.distribution != 0;
  return FormatC("Curva analisi pushover in dir.%d\xB0  d.%s  ecc.%d cm", direction,
                 linear ? " lineare" : " costante", eccentricity);
}

// ---- construction ----

cDisPushover::cDisPushover(int viewHeight, int viewWidth) : cDrawing(viewHeight, viewWidth, DrawingPushover) {
  yDown = 0;
  viewStyle = 1;
  screen_ = true;
  SetColours(false);
  ComputeExtents();
  ZoomExtents(2);
  Draw();
}

cDisPushover::cDisPushover(Sheet, int32_t scaleDenominator, double res, uint8_t style, SheetSize* size)
    : cDrawing(Sheet{}, scaleDenominator, res, DrawingPushover) {
  yDown = 0;
  yScale = -xScale;
  viewStyle = style;
  Flux.drawingKind = DrawingPushover;
  SetColours(false);
  extents[0] = extents[1] = 0;
  extents[2] = extents[3] = 2000;
  ComputeExtents();
  if (size) *size = ExtentsSheetSize(1.0);
}

cDisPushover::~cDisPushover() {
  if (PushoverViewDrawing == this) PushoverViewDrawing = nullptr;
}

void cDisPushover::SetColours(bool dxfOutput) {
  for (int k = 0; k < 4; ++k) {
    strongColours[k] = dxfOutput ? kPushDxfStrong[k] : kPushScreenStrong[k];
    lightColours[k] = dxfOutput ? kPushSilver : kPushScreenLight[k];
  }
}

void cDisPushover::LoadOptions() {
  // Sheets and DXF files always carry the title.
  titleShown = output == OutputScreen ? PushOptionByte(48) : 1;
  gridShown = PushOptionByte(52);
  marksShown = PushOptionByte(55);
  xNumbers = PushOptionByte(58);
  yNumbers = PushOptionByte(59);
  fill = PushOptionByte(65);
  fontFace = DrawingFontFace(DrawingOptionsTable.row[DrawingPushover][8]);
}

void cDisPushover::UpdateHeldStyleSizes() {
  UpdateStyleSizes();
  // A text height beyond the range of the options window (a table filled in
  // code past the readers, which hold it) is drawn at the range's end: one
  // below 0 turned the chart inside out, hundreds of thousands of units
  // beside its extents.
  for (int i = 0; i < 4; ++i) {
    const FieldRange& range = kDrawingSizeFields[i].range;
    const int16_t option = DrawingOptionsTable.row[DrawingPushover][kDrawingSizeFields[i].word];
    const int32_t held = std::clamp<int32_t>(option, range.min, range.max);
    if (held != option) textHeights[i] = TruncToInt32(held * textFactor);
  }
}

// ---- scales and extents ----

void cDisPushover::ComputeScales() {
  double U = 0.0, L = 0.0, P = 0.0, Ub = 0.0, Lb = 0.0;
  const int runs = PushoverChartRunCount();
  for (int k = 0; k < runs; ++k) {
    const cNolinRiks& run = PushoverResults()[static_cast<size_t>(k)];
    U = std::max(U, PushLargestDisplacement(run));
    L = std::max(L, PushLargestLoad(run));
    Ub = std::max(Ub, PushDisplacementBelowZero(run));
    Lb = std::max(Lb, PushLoadBelowZero(run));
    // The tallest bar drawn: the demand or the capacity of any limit state
    // (a site whose SLO ag stands above its SLC one gives a taller SLO bar).
    // A run not evaluated draws no bars.
    if (!PushoverRunEvaluated(run.image)) continue;
    for (const LimitStateEvaluation& ls : run.image.evaluation.limitStates)
      P = std::max({P, PushFinite(ls.ag), PushFinite(ls.capacityAg)});
  }
  // The spans of the points, from the lowest to the highest: the origin and
  // the points above it as the rules take them, and the points below 0.
  const double spanU = U + Ub, spanL = L + Lb;
  // The rules' 10000 units a g up to 3 g; beyond, the scale that draws the
  // plot as large as that of 3 g (the plot is twice as wide as high), so that
  // the chart fits a page at some scale of the sheets: a run may reach
  // several g (its limit is 999), and the chart of 3.5 g at 10000 a g was
  // left out of an A4 sheet as larger than the page at every scale.
  loadScale = spanL > kFullScaleLoad ? 10000.0 * kFullScaleLoad / spanL : 10000.0;
  displacementStep = PushTickStep(spanU, kDisplacementStep);
  // In whole model units (at 10000 a g: a span below 0.1 g).
  loadStep = std::max(1.0, std::round(PushTickStep(spanL * loadScale, kLoadStep)));
  const double nx = std::trunc(1.1 * U / displacementStep + 1.0);
  const double ny = std::trunc(1.1 * L * loadScale / loadStep + 1.0);
  const double nxb = Ub > 0.0 ? std::trunc(1.1 * Ub / displacementStep + 1.0) : 0.0;
  const double nyb = Lb > 0.0 ? std::trunc(1.1 * Lb * loadScale / loadStep + 1.0) : 0.0;
  // The curves need the spans only: a run stopped before its end, or not
  // evaluated, draws its points though no run gives a PGA bar.
  scaled = spanU > 0.0 && spanL > 0.0 && nx + nxb <= kPushMaxDisplacementSteps && ny + nyb <= kPushMaxSteps;
  if (scaled) {
    displacementScale = 2.0 * spanL * loadScale / spanU;
    xSteps = static_cast<int32_t>(nx);
    ySteps = static_cast<int32_t>(ny);
    xStepsBelowZero = static_cast<int32_t>(nxb);
    yStepsBelowZero = static_cast<int32_t>(nyb);
  } else {
    // The axes alone, one step each, the x step twice as long as the y step.
    displacementStep = kDisplacementStep;
    loadStep = kLoadStep;
    displacementScale = 2.0 * kLoadStep / kDisplacementStep;
    xSteps = ySteps = 1;
    xStepsBelowZero = yStepsBelowZero = 0;
  }
  const int32_t T1 = textHeights[1], T2 = textHeights[2], T3 = textHeights[3];
  xExtent = TruncToInt32(xSteps * displacementStep * displacementScale + std::max(T1, 2 * T2) + T3);
  yExtent = TruncToInt32(ySteps * loadStep);
  xExtentBelowZero = XLength(xStepsBelowZero);
  yExtentBelowZero = YLength(yStepsBelowZero);
  pgaScale = scaled && P > 0.0 ? yExtent / P : 0.0;
}

int32_t cDisPushover::XLength(int32_t steps) const {
  return TruncToInt32(steps * displacementStep * displacementScale);
}

int32_t cDisPushover::YLength(int32_t steps) const { return TruncToInt32(steps * loadStep); }

void cDisPushover::ComputeExtents() {
  for (int pass = 0; pass < 2; ++pass) {
    LoadOptions();
    UpdateHeldStyleSizes();
    ComputeScales();
  }
  const int32_t T0 = textHeights[0], T1 = textHeights[1], T2 = textHeights[2], T3 = textHeights[3];
  // The PGA bars, the numbers and the legend stand left of and below the
  // points below 0.
  extents[0] = TruncToInt32(-16.0 * T3 - xExtentBelowZero);
  // The legend's heading stands T3 under its boxes, T2 + 3 T3 under the
  // axis: below -6 T3 when T2 is more than twice T3.
  extents[1] = TruncToInt32(std::min(-6.0 * T3, -static_cast<double>(T2) - 4.0 * T3) - yExtentBelowZero);
  extents[2] = TruncToInt32(static_cast<double>(T1) + xExtent + T3);
  extents[3] = TruncToInt32(static_cast<double>(yExtent) + std::max(T0 + T1 + T2 + T3, 5 * T3));
  if (titleShown) {
    // The title starts at the frame's left (the y axis while no point lies
    // below 0), over the points below 0 rather than beyond the x axis.
    SelectFont(0, TruncToInt32(T0 * xScale));
    extents[3] += T0;
    extents[2] = std::max(extents[2], TruncToInt32(static_cast<double>(TextWidth(FormatPushoverCurveTitle())) -
                                                   xExtentBelowZero));
  }
  // The value texts stand on the PGA bars, the tallest as high as the y
  // extent: room for the longest of them.
  extents[3] = std::max(extents[3], PgaLabelsTop());
  // A run that kept no point: its axes long enough for the word in its frame.
  if (const cNolinRiks* run = CurrentPushoverChartRun(); run && PushPointCount(*run) == 0) {
    const RunAxes axes = NoPointsAxes();
    extents[2] = std::max(extents[2], TruncToInt32(static_cast<double>(T1) + XLength(axes.mx) + std::max(T1, 2 * T2) +
                                                   2.0 * T3));
    extents[3] = std::max(extents[3], TruncToInt32(static_cast<double>(YLength(axes.my)) +
                                                   std::max(T0 + T1 + T2 + T3, 5 * T3) + (titleShown ? T0 : 0)));
  }
}

TextBox cDisPushover::NoPointsBox() {
  const int32_t T3 = textHeights[3];
  return LabelBox(0, LoadResString(kPushNoPointsText), {T3, T3}, AlignLeft + AlignBottom, T3);
}

cDisPushover::RunAxes cDisPushover::NoPointsAxes() {
  // The word from T3 right of and above the origin, T3 clear of the frame.
  const TextBox box = NoPointsBox();
  const double width = displacementStep * displacementScale, height = loadStep;
  RunAxes axes;
  if (width > 0.0)
    axes.mx = static_cast<int32_t>(std::clamp(std::ceil((static_cast<double>(box.right) + textHeights[3]) / width),
                                              1.0, static_cast<double>(kPushMaxDisplacementSteps)));
  if (height > 0.0)
    axes.my = static_cast<int32_t>(std::clamp(std::ceil((static_cast<double>(box.top) + textHeights[3]) / height),
                                              1.0, static_cast<double>(kPushMaxSteps)));
  return axes;
}

int32_t cDisPushover::PgaLabelsTop() {
  if (pgaScale <= 0.0) return INT32_MIN;
  const int32_t T3 = textHeights[3];
  int32_t top = INT32_MIN;
  const int runs = PushoverChartRunCount();
  for (int r = 0; r < runs; ++r) {
    const cNolinRiks& run = PushoverResults()[static_cast<size_t>(r)];
    if (!PushoverRunEvaluated(run.image)) continue;
    for (int k = 1; k <= 4; ++k) {
      const LimitStateEvaluation& ls = run.image.evaluation.limitStates[k - 1];
      const double demand = PushFinite(ls.ag), capacity = PushFinite(ls.capacityAg);
      const int32_t x0 = PgaBarLeft(k);
      const TextBox box = LabelBox(900, FormatC(" %.2f/%.2f [g]", capacity, demand),
                                   {x0 + 3 * T3 / 2, TruncToInt32(std::max(capacity, demand) * pgaScale)},
                                   AlignLeft + AlignBottom, T3);
      top = std::max(top, box.top);
    }
  }
  return top;
}

// ---- drawing ----

bool cDisPushover::PlaceOn(Canvas* target, cDxfWriter* writer, int32_t x, int32_t y) {
  PrepareToPlace(target, writer, x, y);
  if (writer) SetColours(true);
  return Draw();
}

TPoint cDisPushover::CurvePoint(double displacement, double load) const {
  return {TruncToInt32(PushFinite(displacement) * displacementScale), TruncToInt32(PushFinite(load) * loadScale)};
}

int32_t cDisPushover::PgaBarLeft(int k) const {
  return TruncToInt32((3.0 * k - 18.0) * textHeights[3] - xExtentBelowZero);
}

bool cDisPushover::InFrame(double displacement, double load) const {
  const double x = PushFinite(displacement) * displacementScale, y = PushFinite(load) * loadScale;
  return x >= -xExtentBelowZero && x <= xExtent && y >= -yExtentBelowZero && y <= yExtent;
}

bool cDisPushover::ClipToFrame(double& x0, double& y0, double& x1, double& y1, bool& cutStart, bool& cutEnd) const {
  const double dx = x1 - x0, dy = y1 - y0;
  double enter = 0.0, leave = 1.0;
  if (!ClipSegmentToBox(x0, y0, dx, dy, -xExtentBelowZero, xExtent, -yExtentBelowZero, yExtent, enter, leave))
    return false;
  cutStart = enter > 0.0;
  cutEnd = leave < 1.0;
  const double sx = x0, sy = y0;
  if (cutStart) {
    x0 = sx + enter * dx;
    y0 = sy + enter * dy;
  }
  if (cutEnd) {
    x1 = sx + leave * dx;
    y1 = sy + leave * dy;
  }
  return true;
}

void cDisPushover::DrawClippedPolyline(const std::vector<std::pair<double, double>>& values) {
  // The pieces of the line within the frame, each drawn as one polyline:
  // a value far from the curve (a damaged file's load factor of -10^6) takes
  // the line to the frame's edge, not off the sheet.
  std::vector<TPoint> piece;
  const auto flush = [&] {
    if (piece.size() >= 2) DrawPolyline(piece.data(), static_cast<int>(piece.size()));
    piece.clear();
  };
  for (size_t i = 1; i < values.size(); ++i) {
    double x0 = PushFinite(values[i - 1].first) * displacementScale, y0 = PushFinite(values[i - 1].second) * loadScale;
    double x1 = PushFinite(values[i].first) * displacementScale, y1 = PushFinite(values[i].second) * loadScale;
    bool cutStart = false, cutEnd = false;
    if (!ClipToFrame(x0, y0, x1, y1, cutStart, cutEnd)) {
      flush();
      continue;
    }
    if (cutStart) flush();
    if (piece.empty()) piece.push_back({TruncToInt32(x0), TruncToInt32(y0)});
    piece.push_back({TruncToInt32(x1), TruncToInt32(y1)});
    if (cutEnd) flush();
  }
  flush();
}

bool cDisPushover::Draw() {
  LoadOptions();
  UpdateHeldStyleSizes();
  ComputeScales();
  if (output == OutputScreen) ClearCanvas();
  dxfLineLayer = 1;
  dxfHatchLayer = 3;
  dxfTextLayer = 2;
  const bool runs = PushoverChartRunCount() > 0;
  const cNolinRiks* current = CurrentPushoverChartRun();
  const cNolinRiks* run = scaled ? current : nullptr;
  // The axes of the current run, within those of every run.
  RunAxes axes;
  if (run) {
    axes.my = std::min(PushSteps(PushLargestLoad(*run) * loadScale, loadStep, kPushMaxSteps), ySteps);
    axes.mx = std::min(PushSteps(PushLargestDisplacement(*run), displacementStep, kPushMaxDisplacementSteps), xSteps);
    axes.myBelow =
        std::min(PushStepsBelowZero(PushLoadBelowZero(*run) * loadScale, loadStep, kPushMaxSteps), yStepsBelowZero);
    axes.mxBelow = std::min(
        PushStepsBelowZero(PushDisplacementBelowZero(*run), displacementStep, kPushMaxDisplacementSteps),
        xStepsBelowZero);
  }
  // A run that kept no point (stopped at its first) says so in its frame.
  const bool noPoints = current && PushPointCount(*current) == 0;
  if (noPoints) axes = NoPointsAxes();
  labels_.clear();
  DrawAxes(axes);
  DrawTicks(run, axes);
  if (run) {
    // A run not evaluated has its curve only: no bilinear systems, no PGA
    // (nor has any run when no run gives a PGA to scale the bars by).
    const bool evaluated = PushoverRunEvaluated(run->image);
    if (evaluated) DrawBilinearSystems(*run);
    DrawCurve(*run);
    if (evaluated && pgaScale > 0.0) {
      DrawPgaBars(*run);
      DrawLegend();
    }
    // The marks last: their names go where no other text is.
    if (marksShown) DrawMarks(*run);
  }
  if (noPoints) {
    const int32_t T3 = textHeights[3];
    DrawLabel(0, LoadResString(kPushNoPointsText), {T3, T3}, AlignLeft + AlignBottom, T3, kPushRed);
  }
  SetBrush(BrushSolid, kPushWhite);
  return runs;
}

void cDisPushover::DrawAxes(const RunAxes& axes) {
  const int32_t T0 = textHeights[0], T1 = textHeights[1], T2 = textHeights[2], T3 = textHeights[3];
  const int32_t yEnd = TruncToInt32(axes.my * loadStep + T1 + T2 + T3);
  const int32_t xEnd =
      TruncToInt32(axes.mx * displacementStep * displacementScale + std::max(T1, 2 * T2) + T3);
  if (titleShown)
    DrawLabel(0, FormatPushoverCurveTitle(), {-xExtentBelowZero, TruncToInt32(static_cast<double>(yEnd) + T0)},
              AlignLeft, T0, kPushBlue);
  SetPen(PenModeCopy, PenSolid, kPushBlack, lineSizes[2]);
  SetBrush(BrushSolid, kPushBlack);
  const bool shear = PushBaseShear();
  // The y axis with its arrow head, its name and unit; through the origin,
  // from the lowest point of the run.
  DrawLine({0, -YLength(axes.myBelow)}, {0, yEnd});
  const TPoint up[3] = {{0, yEnd}, {-T3 / 2, yEnd - T3}, {T3 / 2, yEnd - T3}};
  DrawPolygon(up, 3);
  DrawLabel(0, shear ? "T" : "a", {-T3, yEnd}, AlignRight, T1, kPushBlack);
  DrawLabel(0, shear ? "[T]" : "[g]", {-T3, yEnd - T1}, AlignRight, T2, kPushBlack);
  // The x axis likewise.
  DrawLine({-XLength(axes.mxBelow), 0}, {xEnd, 0});
  const TPoint right[3] = {{xEnd, 0}, {xEnd - T3, T3 / 2}, {xEnd - T3, -T3 / 2}};
  DrawPolygon(right, 3);
  DrawLabel(0, "u", {xEnd, -T3 / 2}, AlignRight, T1, kPushBlack);
  DrawLabel(0, "[cm]", {xEnd, -T3 / 2 - T1}, AlignRight, T2, kPushBlack);
}

namespace {

// A model coordinate rounded half away from 0.
int32_t PushTickAt(double v) { return v < 0.0 ? -TruncToInt32(-v + 0.5) : TruncToInt32(v + 0.5); }

}  // namespace

void cDisPushover::DrawTicks(const cNolinRiks* run, const RunAxes& axes) {
  const int32_t T3 = textHeights[3];
  const int32_t plotWidth = XLength(axes.mx), plotHeight = YLength(axes.my);
  // The numbers stand left of and below the run's frame: at the axes while
  // no point lies below 0.
  const int32_t plotLeft = -XLength(axes.mxBelow), plotBottom = -YLength(axes.myBelow);
  const double weight = run ? PushFinite(run->image.totalWeight) : 0.0;
  const bool shear = PushBaseShear();
  // The numbers fall on round values of what they show (g, or t of base
  // shear; cm), at least 2 T3 and one tick step apart; from 0 up, then
  // from 0 down.
  const double shown = shear && weight > 0.0 ? weight * 0.001 : 1.0;
  const double yPerModel = shown / loadScale;
  yNumberStep = RoundAxisStep(std::max(loadStep, 2.0 * T3) * yPerModel);
  const int yDecimals = RoundAxisDecimals(yNumberStep, 2);
  for (const int32_t way : {1, -1}) {
    for (int32_t i = way > 0 ? 0 : -1; yNumberStep > 0.0 && std::abs(i) <= kPushMaxSteps; i += way) {
      const double value = i * yNumberStep;
      const int32_t y = PushTickAt(value / yPerModel);
      if (y > plotHeight || y < plotBottom) break;
      if (gridShown && i != 0) {
        SetPen(PenModeCopy, PenSolid, kPushSilver, 0);
        DrawLine({plotLeft, y}, {plotWidth, y});
      }
      if (yNumbers) {
        // In base shear without a weight every number is 0.
        DrawLabel(0, FormatC("%4.*f", yDecimals, shear && weight <= 0.0 ? 0.0 : value), {plotLeft - T3, y},
                  AlignRight, T3, kPushBlack);
        SetPen(PenModeCopy, PenSolid, kPushBlack, lineSizes[1]);
        DrawLine({plotLeft - T3, y}, {plotLeft, y});
      }
    }
  }
  xNumberStep = RoundAxisStep(std::max(displacementStep, 2.0 * T3 / displacementScale));
  const int xDecimals = RoundAxisDecimals(xNumberStep, 1);
  for (const int32_t way : {1, -1}) {
    for (int32_t i = way > 0 ? 0 : -1; xNumberStep > 0.0 && std::abs(i) <= kPushMaxSteps; i += way) {
      const double value = i * xNumberStep;
      const int32_t x = PushTickAt(value * displacementScale);
      if (x > plotWidth || x < plotLeft) break;
      if (gridShown && i != 0) {
        SetPen(PenModeCopy, PenSolid, kPushSilver, 0);
        DrawLine({x, plotBottom}, {x, plotHeight});
      }
      if (xNumbers) {
        DrawLabel(900, FormatC("%8.*f", xDecimals, value), {x, plotBottom - T3}, AlignRight + AlignBottom, T3,
                  kPushBlack);
        SetPen(PenModeCopy, PenSolid, kPushBlack, lineSizes[1]);
        DrawLine({x, plotBottom - T3}, {x, plotBottom});
      }
    }
  }
}

void cDisPushover::DrawBilinearSystems(const cNolinRiks& run) {
  for (int k = 3; k >= 0; --k) {
    const LimitStateEvaluation& ls = run.image.evaluation.limitStates[k];
    SetPen(PenModeCopy, PenDash, strongColours[k], 0);
    DrawClippedPolyline({{0.0, 0.0}, {ls.yieldDisplacement, ls.yieldForce}});
    DrawClippedPolyline({{ls.yieldDisplacement, ls.yieldForce}, {ls.capacityDisplacement, ls.yieldForce}});
  }
}

void cDisPushover::DrawCurve(const cNolinRiks& run) {
  const int n = PushPointCount(run);
  if (n < 2) return;
  std::vector<std::pair<double, double>> values(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i)
    values[static_cast<size_t>(i)] = {run.image.points[i][PointDisplacement], run.image.points[i][PointLoadFactor]};
  SetPen(PenModeCopy, PenSolid, kPushBlue, 4);
  DrawClippedPolyline(values);
}

void cDisPushover::DrawMarks(const cNolinRiks& run) {
  const int32_t T3 = textHeights[3];
  const int n = PushPointCount(run);
  struct Mark {
    int point;
    const char* name;
    int alignment;
    uint32_t colour;
  };
  const Mark marks[5] = {
      {kPushoverElasticPoints - 1, " SLE", AlignLeft, kPushYellow},
      {run.image.sloStep, " SLO", AlignRight + AlignBottom, strongColours[0]},
      {run.image.sldStep, " SLD", AlignCentre + AlignBottom, strongColours[1]},
      {run.image.slvStep, " SLV", AlignLeft + AlignBottom, strongColours[2]},
      // A run stopped before its end reached no collapse: its last kept
      // point is no SLC.
      {run.image.endState == EndRunFailed ? -1 : n - 1, " SLC", AlignLeft, strongColours[3]},
  };
  for (const Mark& m : marks) {
    // A step of 0 is a limit state the run did not reach (the run counts
    // its steps from the first after the origin, and keeps 0 until the
    // state is reached; one stopped before reaching it keeps -1).
    if (m.point <= 0 || m.point >= n) continue;
    const float* point = run.image.points[m.point];
    // A point beyond the frame (clipped off the curve) has no mark.
    if (!InFrame(point[PointDisplacement], point[PointLoadFactor])) continue;
    const TPoint p = CurvePoint(point[PointDisplacement], point[PointLoadFactor]);
    SetPen(PenModeCopy, PenSolid, kPushBlack, lineSizes[2]);
    SetBrush(BrushSolid, m.colour);
    DrawCircle(T3 / 3, p);
    PlaceMarkLabel(m.name, p, m.alignment);
  }
}

void cDisPushover::DrawPgaBars(const cNolinRiks& run) {
  static const char* const kNames[4] = {"SLO", "SLD", "SLV", "SLC"};
  const int32_t T3 = textHeights[3];
  for (int k = 1; k <= 4; ++k) {
    const LimitStateEvaluation& ls = run.image.evaluation.limitStates[k - 1];
    const double demand = PushFinite(ls.ag), capacity = PushFinite(ls.capacityAg);
    const int32_t x0 = PgaBarLeft(k);
    SetPen(PenModeCopy, PenSolid, kPushBlack, 0);
    SetBrush(BrushSolid, lightColours[k - 1]);
    DrawRectangle({x0, 0}, {x0 + 2 * T3, TruncToInt32(capacity * pgaScale)});
    SetBrush(BrushSolid, strongColours[k - 1]);
    DrawRectangle({x0 + T3 / 2, 0}, {x0 + 3 * T3 / 2, TruncToInt32(demand * pgaScale)});
    // A capacity that does not exceed the demand is told in red.
    const uint32_t text = capacity > demand ? kPushBlack : kPushRed;
    DrawLabel(0, kNames[k - 1], {x0 + T3, 0}, AlignCentre, T3, text);
    DrawLabel(900, FormatC(" %.2f/%.2f [g]", capacity, demand),
             {x0 + 3 * T3 / 2, TruncToInt32(std::max(capacity, demand) * pgaScale)}, AlignLeft + AlignBottom, T3,
             text);
  }
}

void cDisPushover::DrawLegend() {
  const int32_t T2 = textHeights[2], T3 = textHeights[3];
  const int32_t x0 = TruncToInt32(-9.0 * T3 - xExtentBelowZero), y0 = TruncToInt32(-T2 - 3.0 * T3 - yExtentBelowZero);
  const int32_t small = TruncToInt32(0.8 * T3);
  SetPen(PenModeCopy, PenSolid, kPushBlack, 0);
  SetBrush(BrushSolid, kPushSilver);
  DrawRectangle({x0, y0}, {x0 + 2 * T3, y0 + 2 * T3});
  DrawLabel(0, " capacit\xE0", {x0 + 5 * T3 / 2, y0 + 2 * T3}, AlignLeft, small, kPushBlack);
  SetBrush(BrushSolid, kPushGrey);
  DrawRectangle({x0 + T3 / 2, y0}, {x0 + 3 * T3 / 2, y0 + T3});
  DrawLabel(0, " domanda", {x0 - T3 / 2, y0 + T3}, AlignRight, small, kPushBlack);
  DrawLabel(0, " Legenda pga", {x0 + T3, y0 - T3}, AlignCentre + AlignBottom, T3, kPushBlack);
}

void cDisPushover::DrawLabel(int angle, const std::string& text, TPoint anchor, int alignment, int32_t height,
                             uint32_t colour) {
  labels_.push_back(LabelBox(angle, text, anchor, alignment, height));
  DrawText(angle, text, anchor, alignment, height, colour);
}

void cDisPushover::PlaceMarkLabel(const char* name, TPoint p, int alignment) {
  const int32_t T3 = textHeights[3], r = T3 / 3;
  const auto free = [this](const TextBox& box) {
    for (const TextBox& other : labels_)
      if (BoxesOverlap(box, other)) return false;
    return true;
  };
  // Where the rules put it, then beside the mark (right or left of it,
  // above or below), one text height further out at each round.
  // A point at the edge of the integers (a damaged file's load factor of
  // 1e30) keeps its label there: the places are summed in 64 bits.
  const auto at = [](int64_t x, int64_t y) { return TPoint{SaturateToInt(x), SaturateToInt(y)}; };
  const int64_t px = p.x, py = p.y;
  TPoint anchor = at(px + T3 / 6, py + T3 / 6);
  TextBox box = LabelBox(0, name, anchor, alignment, T3);
  for (int round = 0; !free(box) && round < 8; ++round) {
    const int64_t up = py + r + int64_t{round} * T3, down = py - r - int64_t{round} * T3;
    const struct {
      TPoint at;
      int alignment;
    } places[4] = {{at(px + r, up), AlignLeft + AlignBottom},
                   {at(px + r, down), AlignLeft + AlignTop},
                   {at(px - r, up), AlignRight + AlignBottom},
                   {at(px - r, down), AlignRight + AlignTop}};
    for (const auto& place : places) {
      const TextBox candidate = LabelBox(0, name, place.at, place.alignment, T3);
      if (free(candidate)) {
        anchor = place.at;
        alignment = place.alignment;
        box = candidate;
        break;
      }
    }
  }
  labels_.push_back(box);
  DrawText(0, name, anchor, alignment, T3, kPushBlack);
}
