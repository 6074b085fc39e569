/*
 * Carries out the drawings' canvas calls with a QPainter, either one handed in from outside or the
 * one a QtCanvasBitmap keeps on its own QImage. The canvas remembers pen, brush and font itself,
 * so they can be set without a painter and are applied again whenever Attach brings a new one.
 * Drawing calls do nothing while the painter is missing or inactive. InstallQtCanvas registers the
 * factory through which the drawings' bitmaps become QtCanvasBitmap objects.
 */
#include "platform/qt/qt_canvas.h"

#include <QFontMetrics>
#include <QPolygon>
#include <QString>
#include <cmath>
#include <vector>

#include "platform/text.h"

namespace {

QString ToQString(const std::string& text) { return QString::fromUtf8(Cp1252ToUtf8(text).c_str()); }

// The drawings write Greek letters as Latin ones in the "Symbol" face (its
// "h" is eta, its "f" phi): here they become the Greek letters themselves,
// drawn in an ordinary face that has them.
bool IsSymbolFace(const std::string& face) { return QString::fromStdString(face).compare(QLatin1String("Symbol"), Qt::CaseInsensitive) == 0; }

QString SymbolText(const std::string& text) {
  static const char16_t kUpper[26] = {u'\u0391', u'\u0392', u'\u03A7', u'\u0394', u'\u0395', u'\u03A6', u'\u0393',
                                      u'\u0397', u'\u0399', u'\u03D1', u'\u039A', u'\u039B', u'\u039C', u'\u039D',
                                      u'\u039F', u'\u03A0', u'\u0398', u'\u03A1', u'\u03A3', u'\u03A4', u'\u03A5',
                                      u'\u03C2', u'\u03A9', u'\u039E', u'\u03A8', u'\u0396'};
  static const char16_t kLower[26] = {u'\u03B1', u'\u03B2', u'\u03C7', u'\u03B4', u'\u03B5', u'\u03C6', u'\u03B3',
                                      u'\u03B7', u'\u03B9', u'\u03D5', u'\u03BA', u'\u03BB', u'\u03BC', u'\u03BD',
                                      u'\u03BF', u'\u03C0', u'\u03B8', u'\u03C1', u'\u03C3', u'\u03C4', u'\u03C5',
                                      u'\u03D6', u'\u03C9', u'\u03BE', u'\u03C8', u'\u03B6'};
  QString out = ToQString(text);
  // Each letter is replaced in place by its position in the alphabet: "p" is number 15 counted
  // from 0 and gives U+03C0, pi. Digits, signs and accented letters stay as they are.
  for (QChar& c : out) {
    const char16_t u = c.unicode();
    if (u >= u'A' && u <= u'Z') c = QChar(kUpper[u - u'A']);
    else if (u >= u'a' && u <= u'z') c = QChar(kLower[u - u'a']);
  }
  return out;
}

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
    // In both inverting modes, drawing the same shape a second time brings back the pixels that
    // were there before.
    case PenModeXor: return QPainter::RasterOp_SourceXorDestination;
    case PenModeNotXor: return QPainter::RasterOp_NotSourceXorDestination;
    default: return QPainter::CompositionMode_SourceOver;
  }
}

QRect Box(CanvasPoint a, CanvasPoint b) {
  // The corner b is exclusive, while QRect's second point is inclusive, hence the -1: from (0,0)
  // to (10,10) the rectangle is 10 wide and covers 0 to 9. Corners given in reverse order are
  // swapped by normalized().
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
  // Red is in the lowest byte, so 0x00FF8000 gives red 0, green 128 and blue 255.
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
  // A newly begun painter has its own default pen, brush and font, so the remembered ones must be
  // set on it again.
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
  // Remembered even without an active painter, so that Apply can set it later.
  pen_ = pen;
  if (!Active()) return;
  QPen p(CanvasColour(pen.colour));
  p.setStyle(PenStyleOf(pen.style));
  // Width 0 is Qt's cosmetic pen, one pixel wide whatever the transformation.
  p.setWidth(pen.width > 0 ? pen.width : 0);
  painter_->setPen(p);
  // The mode stays on the painter and also affects what is drawn after the pen is set. FillRect,
  // SetPixel and TextOut therefore switch to plain copying for their own work.
  painter_->setCompositionMode(ModeOf(pen.mode));
}

void QtCanvas::SetBrush(const CanvasBrush& brush) {
  brush_ = brush;
  if (!Active()) return;
  painter_->setBrush(QBrush(CanvasColour(brush.colour), BrushStyleOf(brush.style)));
}

void QtCanvas::SetFont(const CanvasFont& font) {
  font_ = font;
  symbol_ = IsSymbolFace(font.face);
  // A Symbol face falls back to the default font, since SymbolText supplies real Greek characters.
  // The font is built even without a painter because TextWidth measures with it.
  qfont_ = font.face.empty() || symbol_ ? QFont() : QFont(ToQString(font.face));
  // Qt rejects pixel sizes of 0 or less, so 1 is the smallest.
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
  // The arc runs counter-clockwise from start to end. From the right (0 degrees) to the top (90)
  // the span is 90; from the top to the right it is -90 and becomes 270. A span of 0 becomes the
  // full ellipse.
  double span = e - s;
  while (span <= 0.0) span += 360.0;
  if (start.x == end.x && start.y == end.y) span = 360.0;
  // drawArc takes sixteenths of a degree, so 90 degrees are passed as 1440.
  painter_->drawArc(box, static_cast<int>(std::lround(s * 16)), static_cast<int>(std::lround(span * 16)));
}

void QtCanvas::FillRect(CanvasPoint a, CanvasPoint b) {
  if (!Active()) return;
  const QRect r = QRect(QPoint(a.x, a.y), QPoint(b.x - 1, b.y - 1)).normalized();
  // The brush is copied whatever mix the pen draws with: a picture that
  // left an inverting pen behind is still cleared by the next one.
  const QPainter::CompositionMode mode = painter_->compositionMode();
  painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
  painter_->fillRect(r, QBrush(CanvasColour(brush_.colour), BrushStyleOf(brush_.style)));
  painter_->setCompositionMode(mode);
}

void QtCanvas::SetPixel(CanvasPoint p, uint32_t colour) {
  if (!Active()) return;
  // Saving and restoring keeps the painter in step with the remembered pen and its mode.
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
  // Moving the origin to p first makes the text turn about p.
  painter_->translate(p.x, p.y);
  // The escapement is in tenths of a degree counter-clockwise, while a positive QPainter angle
  // turns clockwise on the screen: 900 gives -90, text running upwards.
  if (font_.escapement != 0) painter_->rotate(-font_.escapement / 10.0);
  painter_->setPen(CanvasColour(textColour_));
  painter_->setFont(qfont_);
  // drawText places the baseline, so the ascent is added to make p the top of the line.
  painter_->drawText(0, QFontMetrics(qfont_).ascent(), symbol_ ? SymbolText(text) : ToQString(text));
  painter_->restore();
}

int QtCanvas::TextWidth(const std::string& text) {
  // Converts the text exactly as TextOut does, so the width measured is that of the characters
  // drawn. No painter is needed.
  return QFontMetrics(qfont_).horizontalAdvance(symbol_ ? SymbolText(text) : ToQString(text));
}

QtCanvasBitmap::QtCanvasBitmap(int height, int width) : canvas_(nullptr, 0, 0) { SetSize(height, width); }

QtCanvasBitmap::~QtCanvasBitmap() {
  if (painter_.isActive()) painter_.end();
}

void QtCanvasBitmap::SetSize(int height, int width) {
  // The painter must let go of the image before it is replaced. The old picture is lost, and a new
  // one starts white.
  if (painter_.isActive()) painter_.end();
  if (height > 0 && width > 0) {
    image_ = QImage(width, height, QImage::Format_RGB32);
    image_.fill(Qt::white);
    painter_.begin(&image_);
  } else {
    // A size of zero or less leaves a null image and an inactive painter: the canvas stays usable
    // but draws nothing, and width and height read 0.
    image_ = QImage();
  }
  // Comes after begin(), because the pen, brush and font reach only an active painter.
  canvas_.Attach(&painter_, image_.height(), image_.width());
}

void InstallQtCanvas() { InstallCanvasBitmapFactory(&MakeQtBitmap); }
