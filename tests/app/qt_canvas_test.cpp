// Drawings rendered through the Qt canvas into a QImage, checked at probe
// pixels. No window is shown.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <cstdlib>

#include "drawing/core/demo_drawing.h"
#include "drawing/core/drawing.h"
#include "model/hub/flux.h"
#include "model/records/settings.h"
#include "platform/qt/qt_canvas.h"
#include "tests/support/qt_app.h"

namespace {

class QtCanvasTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TestApplication();
    DrawingOptionsTable = kDefaultDrawingOptionsTable;
    InstallQtCanvas();
    Flux.drawingKind = DrawingPlan;
  }
  void TearDown() override { InstallCanvasBitmapFactory(nullptr); }
  static QRgb Rgb(int r, int g, int b) { return qRgb(r, g, b); }
};

// The box of the pixels that are not white within `area`; empty when none.
QRect InkBox(const QImage& image, const QRect& area) {
  QRect box;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) box = box.united(QRect(x, y, 1, 1));
  return box;
}

TEST_F(QtCanvasTest, LinePolygonAndTextLandOnTheirPixels) {
  cDrawing d(200, 200, DrawingPlan);  // an 800 x 800 bitmap
  auto* bitmap = dynamic_cast<QtCanvasBitmap*>(d.bitmap.get());
  ASSERT_NE(nullptr, bitmap);
  ASSERT_EQ(800, bitmap->Image().width());
  d.xScale = 1.0;
  d.yScale = -1.0;
  d.origin = {400, 400};
  d.ClearCanvas();

  d.SetPen(PenModeCopy, PenSolid, 0x0000FF, 3);  // red, 3 pixels
  d.DrawLine({-100, 0}, {100, 0});
  d.fill = 1;
  d.SetPen(PenModeCopy, PenSolid, 0x000000, 1);
  d.SetBrush(BrushSolid, 0xFF0000);  // blue
  const TPoint square[4] = {{0, 50}, {100, 50}, {100, 150}, {0, 150}};
  d.DrawPolygon(square, 4);
  const int32_t width = d.DrawText(0, "Pelsar", {-300, 300}, AlignLeft + AlignTop, 40, 0x008000);

  const QImage& image = bitmap->Image();
  EXPECT_EQ(Rgb(255, 0, 0), image.pixel(400, 400));
  EXPECT_EQ(Rgb(255, 0, 0), image.pixel(310, 401));
  EXPECT_EQ(Rgb(255, 255, 255), image.pixel(400, 420));
  EXPECT_EQ(Rgb(255, 255, 255), image.pixel(280, 400));
  EXPECT_EQ(Rgb(0, 0, 255), image.pixel(450, 300));  // inside the square
  EXPECT_EQ(Rgb(0, 0, 0), image.pixel(400, 300));    // its left side
  EXPECT_EQ(Rgb(255, 255, 255), image.pixel(450, 200));

  // The text: top-left at device (100, 100), 40 pixels high.
  ASSERT_GT(width, 0);
  const QRect ink = InkBox(image, QRect(90, 90, width + 20, 60));
  ASSERT_FALSE(ink.isEmpty());
  EXPECT_GE(ink.left(), 100);
  EXPECT_GE(ink.top(), 100);
  EXPECT_LE(ink.right(), 100 + width);
  EXPECT_LE(ink.bottom(), 140);
  EXPECT_GT(ink.width(), width / 2);
}

// The drawings write eta as "h" in the "Symbol" face (the spectra's legend):
// the canvas draws the Greek letter itself, as wide as Qt makes it.
TEST_F(QtCanvasTest, SymbolFaceLettersAreDrawnAsGreekLetters) {
  auto canvasText = [](const std::string& face, const std::string& text, int& width) {
    QImage image(60, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QtCanvas canvas(&painter, image.height(), image.width());
    canvas.SetFont({face, 24, 0, false});
    canvas.TextOut({5, 5}, text);
    width = canvas.TextWidth(text);
    return image;
  };
  // The reference: eta drawn by Qt in the default face, top-left at (5, 5).
  QImage eta(60, 40, QImage::Format_RGB32);
  eta.fill(Qt::white);
  QFont font;
  font.setPixelSize(24);
  {
    QPainter painter(&eta);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(5, 5 + QFontMetrics(font).ascent(), QString(QChar(0x03B7)));
  }
  int symbolWidth = 0, latinWidth = 0;
  const QImage symbol = canvasText("Symbol", "h", symbolWidth);
  EXPECT_EQ(eta, symbol);
  EXPECT_EQ(QFontMetrics(font).horizontalAdvance(QString(QChar(0x03B7))), symbolWidth);
  // The same letter in an ordinary face stays a Latin h.
  EXPECT_NE(eta, canvasText("", "h", latinWidth));
}

TEST_F(QtCanvasTest, ArcRunsCounterClockwiseFromStartToEnd) {
  cDrawing d(200, 200, DrawingPlan);
  const QImage& image = dynamic_cast<QtCanvasBitmap&>(*d.bitmap).Image();
  d.xScale = 1.0;
  d.yScale = -1.0;
  d.origin = {400, 400};
  d.ClearCanvas();
  d.SetPen(PenModeCopy, PenSolid, 0x000000, 3);
  // A quarter from (100, 0) to (0, 100): the upper right on a y-up drawing.
  d.DrawArc({0, 0}, {100, 100}, {100, 0}, {0, 100});
  EXPECT_FALSE(InkBox(image, QRect(465, 325, 8, 8)).isEmpty());   // at 45 degrees
  EXPECT_TRUE(InkBox(image, QRect(325, 465, 8, 8)).isEmpty());    // at 225 degrees
  EXPECT_TRUE(InkBox(image, QRect(465, 465, 8, 8)).isEmpty());    // at 315 degrees
}

TEST_F(QtCanvasTest, GridDotsAndClearedMargins) {
  cDrawing d(200, 200, DrawingPlan);
  const QImage& image = dynamic_cast<QtCanvasBitmap&>(*d.bitmap).Image();
  d.xScale = 0.01;
  d.yScale = -0.01;
  d.origin = {0, 800};
  d.ClearCanvas();
  d.DrawGrid(1000, 1000);
  EXPECT_EQ(Rgb(128, 128, 128), image.pixel(400, 400));
  EXPECT_EQ(Rgb(255, 255, 255), image.pixel(405, 405));
  d.ClearMargins();
  EXPECT_EQ(Rgb(255, 255, 255), image.pixel(50, 50));
  EXPECT_EQ(Rgb(128, 128, 128), image.pixel(400, 400));
}

TEST_F(QtCanvasTest, DemoSheetPaintsOnAPageImage) {
  QImage page(420 * 4, 297 * 4, QImage::Format_RGB32);  // 4 pixels a millimetre
  page.fill(Qt::white);
  QPainter painter(&page);
  QtCanvas canvas(&painter, page.height(), page.width());
  cDemoDrawing d(4.0);
  d.PlaceOn(&canvas, nullptr, 0, page.height());
  painter.end();
  // The border of the sheet, the solid grey triangle and the red ellipse.
  EXPECT_NE(Rgb(255, 255, 255), page.pixel(0, page.height() / 2));
  if (const char* out = std::getenv("PELSAR_DEMO_PNG")) page.save(QString::fromUtf8(out));
  EXPECT_EQ(Rgb(128, 128, 128), page.pixel(85 * 4, page.height() - 160 * 4));
  EXPECT_EQ(Rgb(255, 0, 0), page.pixel(125 * 4, page.height() - 110 * 4));
}

}  // namespace
