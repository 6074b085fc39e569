// The abstract canvas that every 2D drawing paints on, in device units
// (pixels of a screen bitmap or of a printed page).
//
// The engine draws through this interface only; the window layer implements
// it over its painter and installs a bitmap factory at start-up. Without one,
// bitmaps carry a canvas that paints nothing and measures texts from the font
// height alone, which is what the command-line tools and the engine tests use.
//
// Colours are 0x00BBGGRR; texts are Windows-1252. Pen, brush, font and text
// colour are state of the canvas and persist until changed.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

struct CanvasPoint {
  int32_t x;
  int32_t y;
};

// Pen modes of the drawings: plain copy, and the two inverting modes of the
// rubber-band aids.
enum CanvasPenMode { PenModeCopy = 4, PenModeXor = 14, PenModeNotXor = 15 };
enum CanvasPenStyle { PenSolid = 0, PenDash = 1, PenDot = 2, PenDashDot = 3, PenDashDotDot = 4, PenClear = 5 };
enum CanvasBrushStyle {
  BrushSolid = 0,
  BrushClear = 1,
  BrushHorizontal = 2,
  BrushVertical = 3,
  BrushForwardDiagonal = 4,
  BrushBackwardDiagonal = 5,
  BrushCross = 6,
  BrushDiagonalCross = 7,
};

struct CanvasPen {
  int mode = PenModeCopy;
  int style = PenSolid;
  uint32_t colour = 0;
  int width = 1;  // pixels; 0 draws one pixel wide
};

struct CanvasBrush {
  int style = BrushSolid;
  uint32_t colour = 0xFFFFFF;
};

struct CanvasFont {
  std::string face;    // empty: the platform's default face
  int height = 1;      // cell height in pixels
  int escapement = 0;  // tenths of a degree, counter-clockwise on the device
  bool italic = false;
};

class Canvas {
 public:
  virtual ~Canvas() = default;

  virtual void SetPen(const CanvasPen& pen) = 0;
  virtual CanvasPen Pen() const = 0;
  virtual void SetBrush(const CanvasBrush& brush) = 0;
  virtual CanvasBrush Brush() const = 0;
  virtual void SetFont(const CanvasFont& font) = 0;
  virtual void SetTextColour(uint32_t colour) = 0;

  virtual void Line(CanvasPoint a, CanvasPoint b) = 0;
  virtual void Polyline(const CanvasPoint* points, int n) = 0;
  // Filled with the brush and outlined with the pen.
  virtual void Polygon(const CanvasPoint* points, int n) = 0;
  virtual void Rectangle(CanvasPoint a, CanvasPoint b) = 0;
  virtual void Ellipse(CanvasPoint a, CanvasPoint b) = 0;
  // The elliptic arc in the box a-b, counter-clockwise on the device from the
  // radial through `start` to the radial through `end`; the whole outline
  // when they are the same point.
  virtual void Arc(CanvasPoint a, CanvasPoint b, CanvasPoint start, CanvasPoint end) = 0;
  // Fills the rectangle with the brush, no outline.
  virtual void FillRect(CanvasPoint a, CanvasPoint b) = 0;
  virtual void SetPixel(CanvasPoint p, uint32_t colour) = 0;

  // Writes the text with its top-left corner at p (rotated about p by the
  // font's escapement), transparent background, in the text colour.
  virtual void TextOut(CanvasPoint p, const std::string& text) = 0;
  // Advance width in pixels of the text in the current font (unrotated).
  virtual int TextWidth(const std::string& text) = 0;

  // The clip rectangle: (0, 0) to (ClipWidth, ClipHeight).
  virtual int ClipWidth() const = 0;
  virtual int ClipHeight() const = 0;
};

// An off-screen picture with its canvas.
class CanvasBitmap {
 public:
  virtual ~CanvasBitmap() = default;
  virtual Canvas& GetCanvas() = 0;
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  virtual void SetSize(int height, int width) = 0;
};

using CanvasBitmapFactory = std::unique_ptr<CanvasBitmap> (*)(int height, int width);

// Installs the factory of bitmaps (nullptr: the default, painting nothing).
void InstallCanvasBitmapFactory(CanvasBitmapFactory factory);
// A bitmap of that size from the installed factory; never null.
std::unique_ptr<CanvasBitmap> CreateCanvasBitmap(int height, int width);

// The default canvas: keeps its state, paints nothing, and measures a text
// as trunc(0.5 x font height) pixels per character.
class MeasuringCanvas : public Canvas {
 public:
  void SetPen(const CanvasPen& pen) override { pen_ = pen; }
  CanvasPen Pen() const override { return pen_; }
  void SetBrush(const CanvasBrush& brush) override { brush_ = brush; }
  CanvasBrush Brush() const override { return brush_; }
  void SetFont(const CanvasFont& font) override { font_ = font; }
  void SetTextColour(uint32_t colour) override { textColour_ = colour; }
  void Line(CanvasPoint, CanvasPoint) override {}
  void Polyline(const CanvasPoint*, int) override {}
  void Polygon(const CanvasPoint*, int) override {}
  void Rectangle(CanvasPoint, CanvasPoint) override {}
  void Ellipse(CanvasPoint, CanvasPoint) override {}
  void Arc(CanvasPoint, CanvasPoint, CanvasPoint, CanvasPoint) override {}
  void FillRect(CanvasPoint, CanvasPoint) override {}
  void SetPixel(CanvasPoint, uint32_t) override {}
  void TextOut(CanvasPoint, const std::string&) override {}
  int TextWidth(const std::string& text) override;
  int ClipWidth() const override { return width_; }
  int ClipHeight() const override { return height_; }
  void SetClip(int height, int width) {
    height_ = height;
    width_ = width;
  }
  const CanvasFont& Font() const { return font_; }
  uint32_t TextColour() const { return textColour_; }

 private:
  CanvasPen pen_;
  CanvasBrush brush_;
  CanvasFont font_;
  uint32_t textColour_ = 0;
  int height_ = 0;
  int width_ = 0;
};
