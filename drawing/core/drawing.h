// cDrawing: the base of every 2D drawing. A drawing keeps its content in
// integer model units and maps it to one output: a screen bitmap, a printed
// sheet (a page canvas handed in when it is placed) or a DXF file, where every
// primitive goes to a cDxfWriter in unscaled model units.
//
// The class has no virtual operations: every derived drawing offers the same
// operations under the same names (Draw, PlaceOn, LoadOptions,
// ComputeExtents, AlignEdge) and code that treats several kinds alike
// switches on the DrawingKind.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "drawing/core/drawing_types.h"
#include "model/geometry.h"
#include "platform/canvas.h"

class cDxfWriter;

// Angle of a vector in tenths of a degree, 0..3599; 0 for the null vector.
int VectorAngle(double dx, double dy);
// Each coordinate to the nearest multiple of the step, halves away from zero.
void SnapToGrid(TPoint& point, int32_t step);

class cDrawing {
 public:
  enum { kBitmapMargin = 600, kMaxZoomIn = 24, kMaxZoomOut = -8 };

  // Screen drawing for a view of that client size.
  cDrawing(int viewHeight, int viewWidth, int kind);
  // Sheet drawing at the scale denominator and resolution (device pixels per
  // mm of paper). The derived constructor sets the y scale.
  struct Sheet {};
  cDrawing(Sheet, int32_t scaleDenominator, double resolution, int kind);
  // What a sheet constructor reports: the drawing's size and origin in
  // device units.
  struct SheetSize {
    int32_t height = 0;
    int32_t width = 0;
    TPoint origin{0, 0};
  };
  // The sheet size of the extents, each side enlarged by `enlargement`
  // (1 for none), and the device origin of their lower left corner.
  SheetSize ExtentsSheetSize(double enlargement) const;
  ~cDrawing();
  cDrawing(const cDrawing&) = delete;
  cDrawing& operator=(const cDrawing&) = delete;

  // ---- canvas ----
  void ClearCanvas();
  void ResizeCanvas(int viewHeight, int viewWidth);
  // Sets the canvas and the device origin; with a writer switches to DXF
  // output for good. The derived PlaceOn then draws.
  void PrepareToPlace(Canvas* target, cDxfWriter* writer, int32_t x, int32_t y);
  // PrepareToPlace, then Draw.
  void PlaceOn(Canvas* target, cDxfWriter* writer, int32_t x, int32_t y);
  // The base drawing has no content of its own.
  bool Draw() { return true; }

  // ---- transforms ----
  TPoint ModelToDevice(TPoint p) const;
  // The device origin of a DXF placement, in model units, of a drawing
  // that sits at (x, y) device units on its page: the DXF y grows upwards
  // on the page whichever way the drawing's own y grows.
  TPoint DxfPlacement(int32_t x, int32_t y) const;
  // The corners of the extents in a DXF file placed with that origin: lo
  // holds the smaller x and y, hi the larger (a y-down drawing's y negated).
  void DxfExtents(TPoint placement, double lo[2], double hi[2]) const;
  TPoint DeviceToModel(TPoint p) const;
  TPoint ModelToWindow(TPoint p) const;
  TPoint WindowToModel(TPoint p) const;
  void CenterOn(TPoint p);

  // ---- fit and zoom (screen) ----
  void ZoomExtents(int mode);
  bool ZoomInAt(TPoint p);
  bool ZoomOutAt(TPoint p);
  void ZoomWindow(TPoint a, TPoint b);
  void UpdateStyleSizes();

  // ---- styles ----
  void SetPen(int mode, int style, uint32_t colour, int32_t width);
  void SetBrush(int style, uint32_t colour);
  void SelectFont(int angle, int height);
  void SelectFontFace(int angle, int height, bool italic, const std::string& face);

  // ---- lines and areas ----
  void DrawLine(TPoint p1, TPoint p2);
  void DrawPolyline(const TPoint* points, int n);
  void DrawPolygon(const TPoint* points, int n);
  void FillPolygon(const TPoint* points, int n, uint32_t penColour, uint32_t brushColour, int brushStyle);
  void DrawRectangle(TPoint p1, TPoint p2);
  void FillRectangle(uint32_t penColour, uint32_t brushColour, TPoint p1, TPoint p2, int brushStyle);
  void DrawEllipse(int32_t rx, int32_t ry, TPoint centre);
  void DrawEllipseOutline(int32_t rx, int32_t ry, TPoint centre);
  void FillEllipse(int32_t rx, int32_t ry, TPoint centre, uint32_t penColour, uint32_t brushColour, int brushStyle);
  void DrawCircle(int32_t r, TPoint centre);
  void DrawArc(TPoint centre, TPoint radii, TPoint start, TPoint end);
  void DrawArcWithPen(int32_t width, uint32_t colour, TPoint centre, TPoint radii, TPoint start, TPoint end);

  // ---- marks ----
  void DrawTriangle(int32_t h, TPoint apex);
  void DrawStarMark(int32_t r, TPoint centre);
  void DrawArrow(int32_t length, int32_t head, TPoint tip, double c, double s);
  void DrawTwinArrow(int32_t width, int32_t length, TPoint position, int32_t head, double c, double s);

  // ---- texts ----
  int32_t TextWidth(const std::string& text);
  // The box (bounding the turned text) that DrawText gives a text: its width
  // measured on the canvas, never less than half the height per character
  // (a DXF file written without a canvas measures nothing).
  TextBox LabelBox(int angle, const std::string& text, TPoint anchor, int alignment, int32_t height);
  int32_t DrawText(int angle, const std::string& text, TPoint anchor, int alignment, int32_t height,
                   uint32_t colour);
  int32_t DrawTextInFace(int angle, const std::string& text, TPoint anchor, int alignment, int32_t height,
                         uint32_t colour, const std::string& face);
  int32_t DrawTextAlong(const std::string& text, int alignment, TPoint start, TPoint end, int32_t height,
                        uint32_t colour);
  int32_t DrawTextPair(int angle, const std::string& text1, TPoint anchor, const std::string& text2,
                       const std::string& face1, const std::string& face2, int32_t height1, int32_t height2,
                       int alignment, uint32_t colour);

  // ---- dimensions, leaders, grid, title block ----
  void DrawDimension(int32_t h, int alignment, TPoint p1, TPoint p2, uint32_t lineColour, uint32_t textColour,
                     int tickMode);
  void DrawLeader(TPoint p, int32_t length, int32_t head, int angle, int32_t textHeight, uint32_t colour,
                  int textAngle, const std::string& text);
  void DrawGrid(int32_t stepX, int32_t stepY);
  void ClearMargins();
  void DrawTitleBlock(int32_t offsetX, int32_t offsetY, int sheetOrdinal, int32_t areaHeight, int32_t areaWidth);

  bool IsDxf() const { return output == OutputDxf && dxf != nullptr; }
  int BitmapWidth() const { return bitmap ? bitmap->Width() : 0; }
  int BitmapHeight() const { return bitmap ? bitmap->Height() : 0; }

  // ---- data ----
  int32_t kind = 0;
  int32_t output = OutputScreen;
  int32_t textHeights[4] = {0, 0, 0, 0};
  int32_t lineSizes[4] = {0, 0, 0, 0};
  int32_t scale = 0;
  int32_t zoomCount = 0;
  int32_t dxfLineLayer = 0;
  int32_t dxfHatchLayer = 0;
  int32_t dxfTextLayer = 0;
  double xScale = 0.0;
  double yScale = 0.0;
  double textFactor = 0.0;
  double lineFactor = 0.0;
  double resolution = 0.47244;
  uint8_t viewStyle = 0;
  uint8_t yDown = 0;
  uint8_t fill = 0;
  TPoint origin{0, 0};
  TPoint windowOffset{0, 0};
  int32_t extents[4] = {0, 0, 0, 0};  // xmin, ymin, xmax, ymax
  std::unique_ptr<CanvasBitmap> bitmap;
  Canvas* canvas = nullptr;
  cDxfWriter* dxf = nullptr;
  std::string fontFace;

 private:
  // Device points of n model points, in a buffer reused between calls.
  const CanvasPoint* DevicePoints(const TPoint* points, int n, int extra = 0);
  // Aligns and writes a text in the font already selected; its width.
  int32_t PlaceText(int angle, const std::string& text, TPoint anchor, int alignment, int32_t h, uint32_t colour);
  CanvasPoint Device(TPoint p) const {
    const TPoint d = ModelToDevice(p);
    return {d.x, d.y};
  }
  void SetThinPen(uint32_t colour);
  void ScaleForFit(double s);
  // Scales by `factor` keeping p still in the window; the counter moves by step.
  void ZoomAbout(TPoint p, double factor, int step);
  std::unique_ptr<CanvasPoint[]> scratch_;
  int scratchSize_ = 0;
};
