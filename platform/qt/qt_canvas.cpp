#include "platform/qt/qt_canvas.h"

#include <QFontMetrics>
#include <QPolygon>
#include <QString>
#include <cmath>
#include <vector>

#include "platform/text.h"

namespace {

QString ToQString(const std::string& text) { return QString::fromUtf8(Cp1252ToUtf8(text).c_str()); }

Qt::PenStyle PenStyleOf(int style) {
  switch (style) {
    case PenDash: return Qt::DashLine;
    case PenDot: return Qt::DotLine;
    case PenDashDot: return Qt::DashDotLine;
    case PenDashDotDot: return Qt::DashDotDotLine;
    case PenClear: return Qt::NoPen;
    default: return Qt::SolidLine;
  }
}

Qt::BrushStyle BrushStyleOf(int style) {
  switch (style) {
    case BrushClear: return Qt::NoBrush;
    case BrushHorizontal: return Qt::HorPattern;
    case BrushVertical: return Qt::VerPattern;
    case BrushForwardDiagonal: return Qt::FDiagPattern;
    case BrushBackwardDiagonal: return Qt::BDiagPattern;
    case BrushCross: return Qt::CrossPattern;
    case BrushDiagonalCross: return Qt::DiagCrossPattern;
    default: return Qt::SolidPattern;
  }
}

QPainter::CompositionMode ModeOf(int mode) {
  switch (mode) {
    case PenModeXor: return QPainter::RasterOp_SourceXorDestination;
    case PenModeNotXor: return QPainter::RasterOp_NotSourceXorDestination;
    default: return QPainter::CompositionMode_SourceOver;
  }
}

QRect Box(CanvasPoint a, CanvasPoint b) {
  return QRect(QPoint(a.x, a.y), QPoint(b.x - 1, b.y - 1)).normalized();
}

std::vector<QPoint> Points(const CanvasPoint* p, int n) {
  std::vector<QPoint> q(static_cast<size_t>(n > 0 ? n : 0));
  for (int i = 0; i < n; ++i) q[static_cast<size_t>(i)] = QPoint(p[i].x, p[i].y);
  return q;
}

std::unique_ptr<CanvasBitmap> MakeQtBitmap(int height, int width) {
  return std::make_unique<QtCanvasBitmap>(height, width);
}

}  // namespace

QColor CanvasColour(uint32_t colour) {
  return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                static_cast<int>((colour >> 16) & 0xFF));
}

QtCanvas::QtCanvas(QPainter* painter, int height, int width) : painter_(painter), height_(height), width_(width) {
  Apply();
}

void QtCanvas::Attach(QPainter* painter, int height, int width) {
  painter_ = painter;
  height_ = height;
  width_ = width;
  Apply();
}

void QtCanvas::DrawImage(const QImage& image, CanvasPoint a, CanvasPoint b) {
  if (!Active() || image.isNull()) return;
  painter_->drawImage(QRect(QPoint(a.x, a.y), QPoint(b.x - 1, b.y - 1)), image);
}

void QtCanvas::Apply() {
  SetPen(pen_);
  SetBrush(brush_);
  SetFont(font_);
}

void QtCanvas::SetPen(const CanvasPen& pen) {
  pen_ = pen;
  if (!Active()) return;
  QPen p(CanvasColour(pen.colour));
  p.setStyle(PenStyleOf(pen.style));
  p.setWidth(pen.width > 0 ? pen.width : 0);
  painter_->setPen(p);
  painter_->setCompositionMode(ModeOf(pen.mode));
}

void QtCanvas::SetBrush(const CanvasBrush& brush) {
  brush_ = brush;
  if (!Active()) return;
  painter_->setBrush(QBrush(CanvasColour(brush.colour), BrushStyleOf(brush.style)));
}

void QtCanvas::SetFont(const CanvasFont& font) {
  font_ = font;
  qfont_ = font.face.empty() ? QFont() : QFont(ToQString(font.face));
  qfont_.setPixelSize(font.height > 0 ? font.height : 1);
  qfont_.setItalic(font.italic);
  qfont_.setWeight(QFont::Normal);
  if (Active()) painter_->setFont(qfont_);
}

void QtCanvas::Line(CanvasPoint a, CanvasPoint b) {
  if (Active()) painter_->drawLine(a.x, a.y, b.x, b.y);
}

void QtCanvas::Polyline(const CanvasPoint* points, int n) {
  if (!Active() || n <= 0) return;
  const std::vector<QPoint> q = Points(points, n);
  painter_->drawPolyline(q.data(), n);
}

void QtCanvas::Polygon(const CanvasPoint* points, int n) {
  if (!Active() || n <= 0) return;
  const std::vector<QPoint> q = Points(points, n);
  painter_->drawPolygon(q.data(), n);
}

void QtCanvas::Rectangle(CanvasPoint a, CanvasPoint b) {
  if (Active()) painter_->drawRect(Box(a, b));
}

void QtCanvas::Ellipse(CanvasPoint a, CanvasPoint b) {
  if (Active()) painter_->drawEllipse(Box(a, b));
}

void QtCanvas::Arc(CanvasPoint a, CanvasPoint b, CanvasPoint start, CanvasPoint end) {
  if (!Active()) return;
  const QRect box = Box(a, b);
  const double cx = (a.x + b.x) * 0.5, cy = (a.y + b.y) * 0.5;
  // Counter-clockwise on the device, whose y grows downwards.
  const double s = std::atan2(cy - start.y, start.x - cx) * 180.0 / M_PI;
  const double e = std::atan2(cy - end.y, end.x - cx) * 180.0 / M_PI;
  double span = e - s;
  while (span <= 0.0) span += 360.0;
  if (start.x == end.x && start.y == end.y) span = 360.0;
  painter_->drawArc(box, static_cast<int>(std::lround(s * 16)), static_cast<int>(std::lround(span * 16)));
}

void QtCanvas::FillRect(CanvasPoint a, CanvasPoint b) {
  if (!Active()) return;
  const QRect r = QRect(QPoint(a.x, a.y), QPoint(b.x - 1, b.y - 1)).normalized();
  painter_->fillRect(r, QBrush(CanvasColour(brush_.colour), BrushStyleOf(brush_.style)));
}

void QtCanvas::SetPixel(CanvasPoint p, uint32_t colour) {
  if (!Active()) return;
  painter_->save();
  painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
  painter_->setPen(QPen(CanvasColour(colour), 0));
  painter_->drawPoint(p.x, p.y);
  painter_->restore();
}

void QtCanvas::TextOut(CanvasPoint p, const std::string& text) {
  if (!Active()) return;
  painter_->save();
  painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
  painter_->translate(p.x, p.y);
  if (font_.escapement != 0) painter_->rotate(-font_.escapement / 10.0);
  painter_->setPen(CanvasColour(textColour_));
  painter_->setFont(qfont_);
  painter_->drawText(0, QFontMetrics(qfont_).ascent(), ToQString(text));
  painter_->restore();
}

int QtCanvas::TextWidth(const std::string& text) {
  return QFontMetrics(qfont_).horizontalAdvance(ToQString(text));
}

QtCanvasBitmap::QtCanvasBitmap(int height, int width) : canvas_(nullptr, 0, 0) { SetSize(height, width); }

QtCanvasBitmap::~QtCanvasBitmap() {
  if (painter_.isActive()) painter_.end();
}

void QtCanvasBitmap::SetSize(int height, int width) {
  if (painter_.isActive()) painter_.end();
  if (height > 0 && width > 0) {
    image_ = QImage(width, height, QImage::Format_RGB32);
    image_.fill(Qt::white);
    painter_.begin(&image_);
  } else {
    image_ = QImage();
  }
  canvas_.Attach(&painter_, image_.height(), image_.width());
}

void InstallQtCanvas() { InstallCanvasBitmapFactory(&MakeQtBitmap); }
