// The OpenGL panel's text, texture, picture, printing and list-sharing
// extras, rendered on the X server and read back pixel by pixel: bitmap text
// at a raster position, outline text extruded and its size from the glyph
// metrics, the characters outside a font drawing nothing, a BMP file as a
// bottom-up texture, the picture saved as BMP and printed at the three print
// scales, and lists shared between two panels of one window.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <QFontMetricsF>
#include <QPainterPath>
#include <QFile>
#include <QImage>
#include <QSurfaceFormat>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "platform/qt/opengl_canvas.h"
#include "platform/qt/qt_page_printer.h"
#include "tests/support/qt_app.h"

namespace opengl_panel_test {

// A file in a temporary folder of the test process.
QString TempFile(const char* name) {
  static QTemporaryDir dir;
  return dir.filePath(QString::fromLatin1(name));
}

// Pixels of the picture darker than mid grey.
int DarkPixels(const QImage& image, QRect r = QRect()) {
  if (r.isNull()) r = image.rect();
  int n = 0;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x)
      if (qGray(image.pixel(x, y)) < 128) ++n;
  return n;
}

// A shown panel of 160 x 80 whose paint clears to white and then runs `draw`
// in pixel coordinates (origin at the bottom left).
// The application exists before the panel is made.
struct WithApplication {
  WithApplication() { TestApplication(); }
};

class Panel : private WithApplication {
 public:
  explicit Panel(std::function<void(TOpenGLCanvas*)> draw) {
    canvas.resize(160, 80);
    canvas.OnPaint = [draw](TOpenGLCanvas* c) {
      glClearColor(1, 1, 1, 1);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      glMatrixMode(GL_PROJECTION);
      glLoadIdentity();
      glOrtho(0, 160, 0, 80, -10, 10);
      glMatrixMode(GL_MODELVIEW);
      glLoadIdentity();
      glColor3f(0, 0, 0);
      draw(c);
    };
    canvas.show();
    ready = WaitUntil([this] { return canvas.isValid() && !canvas.Failed(); });
  }
  QImage Picture() { return canvas.Picture().convertToFormat(QImage::Format_RGB32); }
  TOpenGLCanvas canvas;
  bool ready = false;
};

TEST(OpenGLPanel, BitmapTextIsDrawnAtTheRasterPositionAndNothingOutsideTheFont) {
  OpenGLFont2D* font = nullptr;
  std::string text = "HH";
  Panel p([&](TOpenGLCanvas* c) {
    if (!font) {
      QFont f = TOpenGLCanvas::DefaultFont();
      f.setPixelSize(24);
      font = c->Create2DFont(f, 32, 96);
    }
    glRasterPos2i(20, 30);
    TOpenGLCanvas::Draw2DText(font, text);
  });
  ASSERT_TRUE(p.ready);
  ASSERT_NE(nullptr, font);
  EXPECT_EQ(32, font->firstGlyph);
  EXPECT_EQ(96, font->numGlyphs);
  const QImage picture = p.Picture();
  // The text stands right of x 20 with its baseline at y 30 from the
  // bottom: dark pixels there and none left of it or below the descent.
  EXPECT_GT(DarkPixels(picture, QRect(20, 80 - 30 - 24, 50, 24)), 40);
  EXPECT_EQ(0, DarkPixels(picture, QRect(0, 0, 18, 80)));
  EXPECT_EQ(0, DarkPixels(picture, QRect(0, 80 - 20, 160, 20)));
  // A character beyond 127 leaves the whole text out.
  text = "H\xE0H";
  p.canvas.update();
  ASSERT_TRUE(WaitUntil([&] { return DarkPixels(p.Picture()) == 0; }));
  ASSERT_TRUE(p.canvas.MakeOpenGLCanvasCurrent());
  TOpenGLCanvas::FreeFont(font);
  p.canvas.MakeOpenGLCanvasNotCurrent();
}

TEST(OpenGLPanel, OutlineTextIsFilledAndMeasuredByItsGlyphs) {
  OpenGLFont3D* font = nullptr;
  Panel p([&](TOpenGLCanvas* c) {
    if (!font) font = c->Create3DFont(TOpenGLCanvas::DefaultFont(), 32, 96, 0.0f, 0.1f,
                                      TOpenGLCanvas::Font3DFormat::f_WGL_FONT_POLYGONS);
    glTranslatef(10, 20, 0);
    glScalef(40, 40, 40);
    TOpenGLCanvas::Draw3DText(font, "MI");
  });
  ASSERT_TRUE(p.ready);
  ASSERT_NE(nullptr, font);
  // "M" at 40 pixels to the em fills a good part of its black box.
  const QImage picture = p.Picture();
  EXPECT_GT(DarkPixels(picture, QRect(10, 80 - 20 - 40, 40, 40)), 150);
  EXPECT_EQ(0, DarkPixels(picture, QRect(0, 0, 8, 80)));
  // The size: the advance of "M" plus the black box of "I", one em high
  // units, from the font's own metrics measured here independently.
  QFont big = TOpenGLCanvas::DefaultFont();
  big.setPixelSize(256);
  const QFontMetricsF fm(big);
  QPainterPath i;
  i.addText(0, 0, big, QStringLiteral("I"));
  double x = 0, y = 0, z = 0;
  TOpenGLCanvas::Get3DTextSize(font, "MI", &x, &y, &z);
  EXPECT_NEAR((fm.horizontalAdvance(QStringLiteral("M")) + i.boundingRect().width()) / 256.0, x, 1e-4);
  EXPECT_NEAR(i.boundingRect().height() / 256.0, y, 1e-4);
  EXPECT_FLOAT_EQ(0.1f, static_cast<float>(z));
  // One character: its black box and the extrusion as depth.
  TOpenGLCanvas::Get3DTextSize(font, "I", &x, &y, &z);
  EXPECT_NEAR(i.boundingRect().width() / 256.0, x, 1e-4);
  // A character outside the font: all three 0.
  TOpenGLCanvas::Get3DTextSize(font, "I\x07", &x, &y, &z);
  EXPECT_EQ(0.0, x + y + z);
  ASSERT_TRUE(p.canvas.MakeOpenGLCanvasCurrent());
  TOpenGLCanvas::FreeFont(font);
  p.canvas.MakeOpenGLCanvasNotCurrent();
}

TEST(OpenGLPanel, EnabledFontsAreMadeBeforeOnInit) {
  TestApplication();
  TOpenGLCanvas c;
  c.resize(40, 30);
  c.Font2D_Enabled = c.Font3D_Enabled = true;
  bool both = false;
  c.OnInit = [&both](TOpenGLCanvas* p) { both = p->CurrentFont2D() && p->CurrentFont3D(); };
  c.OnPaint = [](TOpenGLCanvas*) {};
  c.show();
  ASSERT_TRUE(WaitUntil([&] { return c.isValid(); }));
  EXPECT_TRUE(both);
  EXPECT_EQ(96, c.CurrentFont3D()->numGlyphs);
  EXPECT_EQ(32, c.CurrentFont2D()->firstGlyph);
}

// The owner's last word on the format: OnPreInit runs once, before there is
// a context (and so before OnInit), however often the panel is shown and
// sized afterwards, and what it sets is the format asked of Qt.
TEST(OpenGLPanel, PreInitRunsOnceBeforeTheContextAndChoosesItsFormat) {
  TestApplication();
  using P = TOpenGLCanvas;
  TOpenGLCanvas c;
  c.resize(40, 30);
  std::vector<std::string> events;
  bool contextAtPreInit = true;
  c.OnPreInit = [&](TOpenGLCanvas* p) {
    events.push_back("pre-init");
    contextAtPreInit = p->context() != nullptr;
    p->SetPFDFlags(p->PFDFlags() | P::f_PFD_SUPPORT_GDI);
    p->SetDepthBits(16);
    p->SetColorBits(16);
  };
  c.OnInit = [&](TOpenGLCanvas*) { events.push_back("init"); };
  c.OnPaint = [](TOpenGLCanvas*) {};
  // Before the first show the format is the constructor's: double-buffered,
  // 24 bits of depth, 8 bits a channel.
  EXPECT_EQ(QSurfaceFormat::DoubleBuffer, c.RequestedFormat().swapBehavior());
  EXPECT_EQ(24, c.RequestedFormat().depthBufferSize());
  c.show();
  ASSERT_TRUE(WaitUntil([&] { return c.isValid() && !c.Failed(); }));
  c.resize(60, 40);
  c.hide();
  c.show();
  ASSERT_TRUE(WaitUntil([&] { return c.isVisible() && c.width() == 60; }));
  EXPECT_EQ((std::vector<std::string>{"pre-init", "init"}), events);
  EXPECT_FALSE(contextAtPreInit);
  // GDI support drops double buffering; 16 colour bits are 5-6-5.
  EXPECT_FALSE(c.DoubleBuffered());
  const QSurfaceFormat& f = c.RequestedFormat();
  EXPECT_EQ(QSurfaceFormat::SingleBuffer, f.swapBehavior());
  EXPECT_EQ(16, f.depthBufferSize());
  EXPECT_EQ(5, f.redBufferSize());
  EXPECT_EQ(6, f.greenBufferSize());
  EXPECT_EQ(5, f.blueBufferSize());
}

TEST(OpenGLPanel, ABmpFileBecomesABottomUpTexture) {
  TestApplication();
  QImage image(3, 2, QImage::Format_RGB32);
  image.setPixel(0, 0, qRgb(10, 20, 30));    // top left
  image.setPixel(0, 1, qRgb(200, 100, 50));  // bottom left
  for (int x = 1; x < 3; ++x)
    for (int y = 0; y < 2; ++y) image.setPixel(x, y, qRgb(0, 0, 0));
  const QString path = TempFile("texture.bmp");
  ASSERT_TRUE(image.save(path, "BMP"));
  std::unique_ptr<BMPTexture> t(TOpenGLCanvas::LoadBMPTexture(path, true));
  ASSERT_NE(nullptr, t);
  EXPECT_EQ(4, t->components);
  EXPECT_EQ(3, t->width);
  EXPECT_EQ(2, t->height);
  EXPECT_EQ(static_cast<unsigned>(GL_RGBA), t->format);
  EXPECT_EQ(static_cast<unsigned>(GL_UNSIGNED_BYTE), t->type);
  ASSERT_EQ(24u, t->pixels.size());
  // Row 0 is the bottom row of the file's picture.
  EXPECT_EQ((std::vector<uint8_t>{200, 100, 50, 255}), std::vector<uint8_t>(t->pixels.begin(), t->pixels.begin() + 4));
  EXPECT_EQ((std::vector<uint8_t>{10, 20, 30, 255}), std::vector<uint8_t>(t->pixels.begin() + 12, t->pixels.begin() + 16));
  std::unique_ptr<BMPTexture> rgb(TOpenGLCanvas::LoadBMPTexture(path, false));
  ASSERT_NE(nullptr, rgb);
  EXPECT_EQ(18u, rgb->pixels.size());
  // Anything that is no BMP file: none.
  const QString other = TempFile("texture.txt");
  QFile text(other);
  ASSERT_TRUE(text.open(QIODevice::WriteOnly));
  text.write("not a bitmap");
  text.close();
  EXPECT_EQ(nullptr, TOpenGLCanvas::LoadBMPTexture(other, false));
  EXPECT_EQ(nullptr, TOpenGLCanvas::LoadBMPTexture(QStringLiteral("/nonexistent/x.bmp"), false));
}

TEST(OpenGLPanel, ThePictureIsSavedAndPrintedAtThePrintScales) {
  Panel p([](TOpenGLCanvas*) {
    glColor3f(1, 0, 0);
    glRecti(0, 0, 160, 80);
  });
  ASSERT_TRUE(p.ready);
  const QString path = TempFile("panel.bmp");
  ASSERT_TRUE(p.canvas.SaveOpenGLCanvasToFile(path));
  QImage saved(path, "BMP");
  ASSERT_EQ(QSize(160, 80), saved.size());
  EXPECT_EQ(qRgb(255, 0, 0), saved.pixel(80, 40) | 0xFF000000u);
  // A 160 x 80 picture on an A4 page at 300 dpi (2480 x 3508), margins
  // trunc(0.18 x 300) = 54: proportional at 96 pixels per inch is
  // 160 x 300 / 96 = 500 by 250; to fit the largest whole factor of
  // (2480 - 108) / 160 = 14 (and 3400 / 80 = 42): 2240 by 1120; none: as
  // it is. A picture larger than the page is reduced to fit.
  using S = TOpenGLCanvas::PrintScale;
  struct Case {
    S scale;
    int ppi, w, h, right, bottom;
  } cases[] = {{S::pglProportional, 96, 160, 80, 54 + 500, 54 + 250},
               {S::pglProportional, 0, 160, 80, 54 + 500, 54 + 250},
               {S::pglProportional, 150, 160, 80, 54 + 320, 54 + 160},
               {S::pglPrintToFit, 96, 160, 80, 54 + 2240, 54 + 1120},
               {S::pglNone, 96, 160, 80, 54 + 160, 54 + 80},
               {S::pglPrintToFit, 96, 4744, 100, 54 + 2372, 54 + 50}};
  for (const Case& c : cases) {
    int r[4];
    TOpenGLCanvas::PrintRectangle(c.scale, c.ppi, c.w, c.h, 2480, 3508, 300, 300, r);
    EXPECT_EQ(54, r[0]);
    EXPECT_EQ(54, r[1]);
    EXPECT_EQ(c.right, r[2]) << static_cast<int>(c.scale) << " " << c.ppi;
    EXPECT_EQ(c.bottom, r[3]) << static_cast<int>(c.scale) << " " << c.ppi;
  }
  // Printed through the page printer: red inside the rectangle, white
  // paper outside it.
  QtPagePrinter printer(300);
  p.canvas.printScale = S::pglProportional;
  ASSERT_TRUE(p.canvas.PrintOpenGLCanvas(printer));
  ASSERT_EQ(1, printer.PageCount());
  const QImage page = printer.RenderPage(1, 1.0).convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(qRgb(255, 0, 0), page.pixel(54 + 250, 54 + 125));
  EXPECT_EQ(qRgb(255, 255, 255), page.pixel(54 + 520, 54 + 125));
  EXPECT_EQ(qRgb(255, 255, 255), page.pixel(40, 40));
}

TEST(OpenGLPanel, PanelsOfOneWindowShareTheirLists) {
  TestApplication();
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* a = new TOpenGLCanvas(&window);
  auto* b = new TOpenGLCanvas(&window);
  layout->addWidget(a);
  layout->addWidget(b);
  GLuint list = 0;
  a->OnInit = [&list](TOpenGLCanvas*) {
    list = glGenLists(1);
    glNewList(list, GL_COMPILE);
    glColor3f(0, 0, 1);
    glRecti(-1, -1, 1, 1);
    glEndList();
  };
  a->OnPaint = [](TOpenGLCanvas*) {};
  b->OnPaint = [&list](TOpenGLCanvas*) {
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    if (list) glCallList(list);
  };
  window.resize(80, 120);
  window.show();
  ASSERT_TRUE(WaitUntil([&] { return a->isValid() && b->isValid() && list != 0; }));
  EXPECT_TRUE(a->CanvasShareLists(b));
  EXPECT_FALSE(a->CanvasShareLists(nullptr));
  // The list made in the first panel draws in the second.
  b->update();
  ASSERT_TRUE(WaitUntil([&] { return b->Picture().pixel(10, 10) == qRgb(0, 0, 255); }));
}

}  // namespace opengl_panel_test
