/*
 * Maps integer model coordinates to device pixels, or to unscaled DXF units, and keeps the scale,
 * origin and style sizes that the primitives rely on. A constructor sets the factors and creates
 * the bitmap, PrepareToPlace may redirect the output, and ModelToDevice then serves whichever
 * output is current. The zoom functions change scale, line factor and origin together, so that the
 * view stays centred or a chosen point stays still. Extents must be set before ZoomExtents, and
 * after a fit UpdateStyleSizes has to be called separately, since only the stepwise zoom does it.
 */
#include "drawing/core/drawing.h"

#include <cmath>
#include <cstdlib>

#include "drawing/core/drawing_types.h"
#include "model/fields.h"
#include "model/hub/flux.h"
#include "model/records/settings.h"
#include "platform/numbers.h"

namespace {


// An unknown kind reads as 0, but the column index is not checked.
int16_t Option(int kind, int i) {
  return kind >= 0 && kind < kDrawingKindRows ? DrawingOptionsTable.row[kind][i] : 0;
}

}  // namespace

int VectorAngle(double dx, double dy) {
  if (dx == 0.0 && dy == 0.0) return 0;
  double a;
  // Dividing by the larger component keeps the ratio within 1 and avoids a zero divisor. The
  // vector (0, -5) takes the other branch: 900 - 0 + 1800 = 2700.
  if (std::fabs(dx) > std::fabs(dy)) {
    a = std::atan(dy / dx) * 1800.0 / kDrawingPi;
    if (dx <= 0) a += 1800.0;
  } else {
    a = 900.0 - std::atan(dx / dy) * 1800.0 / kDrawingPi;
    if (dy <= 0) a += 1800.0;
  }
  int v = static_cast<int16_t>(static_cast<int>(a));
  if (v < 0) v += 3600;
  return v % 3600;
}

void SnapToGrid(TPoint& point, int32_t step) {
  if (step == 0) return;
  auto snap = [step](int32_t c) {
    // Division truncates towards zero, so half a step is added away from zero first: with step 50,
    // 74 gives 50, 75 gives 100 and -75 gives -100. The 64-bit sum cannot overflow.
    const int64_t half = (c > 0 ? 1 : -1) * static_cast<int64_t>(step / 2);
    return static_cast<int32_t>(step * ((c + half) / step));
  };
  point.x = snap(point.x);
  point.y = snap(point.y);
}

cDrawing::cDrawing(int viewHeight, int viewWidth, int drawingKind) : kind(drawingKind), output(OutputScreen) {
  resolution = 0.47244;
  const int current = Flux.drawingKind;
  // Read from the current kind in Flux, not from the kind passed in, so Flux must be set before a
  // screen drawing is built. The x and y scales stay 0 until a fit runs.
  textFactor = Option(current, 18) * 0.01 * DefaultDrawingScale(current) * 0.1;
  bitmap = CreateCanvasBitmap(viewHeight + kBitmapMargin, viewWidth + kBitmapMargin);
  canvas = &bitmap->GetCanvas();
}

cDrawing::cDrawing(Sheet, int32_t scaleDenominator, double res, int drawingKind)
    : kind(drawingKind), output(OutputSheet), scale(scaleDenominator), resolution(res) {
  // A denominator of zero or less counts as 1. At 1:100 the factors below come to a tenth of the
  // denominator, 10.
  xScale = resolution / (scale > 0 ? scale : 1);
  textFactor = lineFactor = resolution / (10.0 * xScale);
  bitmap = CreateCanvasBitmap(0, 0);
  canvas = &bitmap->GetCanvas();
}

cDrawing::~cDrawing() = default;

void cDrawing::ClearCanvas() {
  if (!canvas) return;
  canvas->SetBrush({BrushSolid, 0xFFFFFF});
  canvas->FillRect({0, 0}, {canvas->ClipWidth(), canvas->ClipHeight()});
}

void cDrawing::ResizeCanvas(int viewHeight, int viewWidth) {
  // A sheet drawing's bitmap is 0 x 0 and must stay so; only a screen bitmap follows the view.
  if (bitmap && (bitmap->Width() > 0 || bitmap->Height() > 0))
    bitmap->SetSize(viewHeight + kBitmapMargin, viewWidth + kBitmapMargin);
}

cDrawing::SheetSize cDrawing::ExtentsSheetSize(double enlargement) const {
  SheetSize size;
  size.height = TruncToInt32((static_cast<double>(extents[3]) - extents[1]) * xScale * enlargement);
  size.width = TruncToInt32((static_cast<double>(extents[2]) - extents[0]) * xScale * enlargement);
  size.origin = {TruncToInt32(extents[0] * xScale), TruncToInt32(extents[1] * yScale)};
  return size;
}

void cDrawing::PrepareToPlace(Canvas* target, cDxfWriter* writer, int32_t x, int32_t y) {
  canvas = target;
  origin = {x, y};
  if (writer) {
    output = OutputDxf;
    dxf = writer;
    // Only the factors change here; textHeights and lineSizes keep their old values until
    // UpdateStyleSizes runs.
    textFactor = scale * 0.1;
    lineFactor = 0.1;
  }
}

void cDrawing::PlaceOn(Canvas* target, cDxfWriter* writer, int32_t x, int32_t y) {
  PrepareToPlace(target, writer, x, y);
  Draw();
}

// ---- transforms ----------------------------------------------------------

TPoint cDrawing::ModelToDevice(TPoint p) const {
  // A damaged file's coordinates stay within 32 bits on the sheet.
  if (output == OutputDxf) {
    // Widened before negation, because the smallest 32-bit value has no positive counterpart.
    const int64_t y = yDown ? -static_cast<int64_t>(p.y) : p.y;
    return {SaturateToInt(int64_t{origin.x} + p.x), SaturateToInt(int64_t{origin.y} + y)};
  }
  return {SaturateToInt(int64_t{origin.x} + RoundToInt(p.x * xScale)),
          SaturateToInt(int64_t{origin.y} + RoundToInt(p.y * yScale))};
}

TPoint cDrawing::DxfPlacement(int32_t x, int32_t y) const {
  if (xScale == 0.0 || yScale == 0.0) return {0, 0};
  // A y-down drawing negates its model y in DXF output: its page offset
  // must be negated with it, as that of a y-up drawing is by its scale.
  const double ys = yDown ? -yScale : yScale;
  return {TruncToInt32(x / xScale), TruncToInt32(y / ys)};
}

void cDrawing::DxfExtents(TPoint placement, double lo[2], double hi[2]) const {
  // Negation swaps the ends: y from 100 to 500 becomes -500 to -100, so the low corner comes from
  // ymax.
  const double y1 = yDown ? -static_cast<double>(extents[3]) : extents[1];
  const double y2 = yDown ? -static_cast<double>(extents[1]) : extents[3];
  lo[0] = static_cast<double>(extents[0]) + placement.x;
  hi[0] = static_cast<double>(extents[2]) + placement.x;
  lo[1] = y1 + placement.y;
  hi[1] = y2 + placement.y;
}

TPoint cDrawing::DeviceToModel(TPoint p) const {
  if (xScale == 0.0 || yScale == 0.0) return {0, 0};
  return {RoundToInt((p.x - origin.x) / xScale), RoundToInt((p.y - origin.y) / yScale)};
}

TPoint cDrawing::ModelToWindow(TPoint p) const {
  return {TruncToInt32(p.x * xScale) + origin.x - windowOffset.x,
          TruncToInt32(p.y * yScale) + origin.y - windowOffset.y};
}

TPoint cDrawing::WindowToModel(TPoint p) const {
  if (xScale == 0.0 || yScale == 0.0) return {0, 0};
  return {TruncToInt32((p.x + windowOffset.x - origin.x) / xScale),
          TruncToInt32((p.y + windowOffset.y - origin.y) / yScale)};
}

void cDrawing::CenterOn(TPoint p) {
  const TPoint d = ModelToDevice(p);
  // ModelToDevice already includes the current origin, so the origin moves by the remaining
  // difference and is not simply replaced.
  origin.x += BitmapWidth() / 2 - d.x;
  origin.y += BitmapHeight() / 2 - d.y;
}

// ---- fit and zoom ----------------------------------------------------------

void cDrawing::ScaleForFit(double s) {
  xScale = s;
  yScale = yDown ? xScale : -xScale;
  // Line sizes are in model units, so they shrink as the scale grows and their size in pixels
  // stays constant. textFactor is untouched, so text grows with the drawing.
  lineFactor = xScale != 0.0 ? resolution / xScale : 0.0;
}

void cDrawing::ZoomExtents(int mode) {
  origin = {0, 0};
  windowOffset = {kBitmapMargin / 2, kBitmapMargin / 2};
  const double w = static_cast<double>(extents[2]) - extents[0];
  const double h = static_cast<double>(extents[3]) - extents[1];
  // Extents of no width or height fit as if one unit wide.
  const double sw = (BitmapWidth() - kBitmapMargin) / (w != 0.0 ? w : 1.0);
  const double sh = (BitmapHeight() - kBitmapMargin) / (h != 0.0 ? h : 1.0);
  switch (mode) {
    case 0: ScaleForFit(sw * 1.0); break;
    // Five sixths of the fit leaves a twelfth of the space free at either end. Mode 0 fits the
    // width exactly, mode 2 takes the tighter side, and other values keep the scale and only
    // recentre.
    case 1: ScaleForFit(sh * 0.8333333333333334); break;
    case 2: ScaleForFit((sh < sw ? sh : sw) * 0.8333333333333334); break;
    default: ScaleForFit(xScale); break;
  }
  CenterOn({static_cast<int32_t>((static_cast<int64_t>(extents[0]) + extents[2]) / 2),
            static_cast<int32_t>((static_cast<int64_t>(extents[1]) + extents[3]) / 2)});
  zoomCount = 0;
}

void cDrawing::ZoomAbout(TPoint p, double factor, int step) {
  // The window position of p is taken before and after scaling, and the origin absorbs the shift.
  // With origin 0, a point at pixel 100 moves to 120 at factor 1.2, so the origin moves by -20.
  const TPoint w0 = ModelToWindow(p);
  xScale *= factor;
  yScale *= factor;
  lineFactor /= factor;
  const TPoint w1 = ModelToWindow(p);
  origin.x += w0.x - w1.x;
  origin.y += w0.y - w1.y;
  UpdateStyleSizes();
  zoomCount += step;
}

bool cDrawing::ZoomInAt(TPoint p) {
  if (zoomCount >= kMaxZoomIn) return false;
  ZoomAbout(p, 1.2, 1);
  return true;
}

bool cDrawing::ZoomOutAt(TPoint p) {
  if (zoomCount <= kMaxZoomOut) return false;
  // The inverse of 1.2, so one step out undoes one step in.
  ZoomAbout(p, 0.8333333333333334, -1);
  return true;
}

void cDrawing::ZoomWindow(TPoint a, TPoint b) {
  int64_t hy = std::llabs(static_cast<int64_t>(b.y) - a.y);
  int64_t hx = std::llabs(static_cast<int64_t>(b.x) - a.x);
  // Limits the magnification for a tiny window: a bitmap 1400 high gives at least 70 model units,
  // so at most 800 / 70 = 11.4 pixels per unit. Bitmaps under 20 pixels give 0, hence the floor of
  // 1 below.
  if (hy < BitmapHeight() / 20) hy = BitmapHeight() / 20;
  if (hx < BitmapWidth() / 20) hx = BitmapWidth() / 20;
  if (hy == 0) hy = 1;
  if (hx == 0) hx = 1;
  const double sy = static_cast<double>(BitmapHeight() - kBitmapMargin) / hy;
  const double sx = static_cast<double>(BitmapWidth() - kBitmapMargin) / hx;
  ScaleForFit(sy < sx ? sy : sx);
  CenterOn({static_cast<int32_t>((static_cast<int64_t>(a.x) + b.x) / 2),
            static_cast<int32_t>((static_cast<int64_t>(a.y) + b.y) / 2)});
  zoomCount = 0;
}

void cDrawing::UpdateStyleSizes() {
  for (int i = 0; i < 4; ++i) {
    // Options 0 to 3 are text heights and 4 to 7 line sizes. With a factor of 10, a height option
    // of 25 becomes 250 model units.
    textHeights[i] = TruncToInt32(Option(kind, i) * textFactor);
    lineSizes[i] = TruncToInt32(Option(kind, 4 + i) * lineFactor);
  }
}
