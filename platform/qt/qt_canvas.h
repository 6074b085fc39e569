// The drawings' canvas over QPainter, and the off-screen bitmap of the screen
// drawings as a QImage.
#pragma once

#include <QFont>
#include <QImage>
#include <QPainter>

#include "platform/canvas.h"

class QtCanvas : public Canvas {
 public:
  // Paints with `painter` (not owned) on a surface of that size.
  QtCanvas(QPainter* painter, int height, int width);

  // Points the canvas at another painter or size; the pen, brush and font
  // are applied to it.
  void Attach(QPainter* painter, int height, int width);

  void SetPen(const CanvasPen& pen) override;
  CanvasPen Pen() const override { return pen_; }
  void SetBrush(const CanvasBrush& brush) override;
  CanvasBrush Brush() const override { return brush_; }
  void SetFont(const CanvasFont& font) override;
  void SetTextColour(uint32_t colour) override { textColour_ = colour; }
  void Line(CanvasPoint a, CanvasPoint b) override;
  void Polyline(const CanvasPoint* points, int n) override;
  void Polygon(const CanvasPoint* points, int n) override;
  void Rectangle(CanvasPoint a, CanvasPoint b) override;
  void Ellipse(CanvasPoint a, CanvasPoint b) override;
  void Arc(CanvasPoint a, CanvasPoint b, CanvasPoint start, CanvasPoint end) override;
  void FillRect(CanvasPoint a, CanvasPoint b) override;
  void SetPixel(CanvasPoint p, uint32_t colour) override;
  void TextOut(CanvasPoint p, const std::string& text) override;
  int TextWidth(const std::string& text) override;
  int ClipWidth() const override { return width_; }
  int ClipHeight() const override { return height_; }
  // Stretches `image` into the rectangle a (top-left) - b (bottom-right).
  void DrawImage(const QImage& image, CanvasPoint a, CanvasPoint b);

 private:
  bool Active() const { return painter_ && painter_->isActive(); }
  void Apply();

  QPainter* painter_;
  int height_;
  int width_;
  CanvasPen pen_;
  CanvasBrush brush_;
  CanvasFont font_;
  QFont qfont_;
  // The face is "Symbol": Latin letters stand for Greek ones.
  bool symbol_ = false;
  uint32_t textColour_ = 0;
};

// A screen drawing's bitmap: a white QImage with its painter and canvas.
class QtCanvasBitmap : public CanvasBitmap {
 public:
  QtCanvasBitmap(int height, int width);
  ~QtCanvasBitmap() override;
  Canvas& GetCanvas() override { return canvas_; }
  int Width() const override { return image_.width(); }
  int Height() const override { return image_.height(); }
  void SetSize(int height, int width) override;
  // The picture; painting on it goes on while the bitmap lives.
  const QImage& Image() const { return image_; }

 private:
  QImage image_;
  QPainter painter_;
  QtCanvas canvas_;
};

// The 0x00BBGGRR colour as a QColor.
QColor CanvasColour(uint32_t colour);

// Makes the drawings' bitmaps QImages from now on.
void InstallQtCanvas();
