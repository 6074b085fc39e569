// The OpenGL panel: a QOpenGLWidget that owns an OpenGL 1.x context (with
// GLU) and calls its owner back to set up, paint and resize with the context
// current, swaps the buffers after painting (or leaves it to the owner), and
// renders its picture off screen at any size.
//
// The owner brackets every OpenGL call it makes outside the three events with
// MakeOpenGLCanvasCurrent / MakeOpenGLCanvasNotCurrent. When the context
// cannot be made (or gives no usable OpenGL), OnFailure receives the
// context's own error text once and the panel draws nothing.
#pragma once

#include <QFont>
#include <QImage>
#include <QOpenGLWidget>
#include <QString>
#include <QSurfaceFormat>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QOpenGLFramebufferObject;
class TPagePrinter;

// Makes a top-level window, before it is first shown, ready to hold OpenGL
// panels: a window holding none is drawn on a surface of its own kind, and
// the first panel put into it later makes the platform destroy its native
// window and create another (which a window manager then places anew). A
// hidden panel that never paints, made here while the window has no native
// window yet, has the window made for OpenGL from the start. Nothing is done
// on a platform that does not draw windows by OpenGL (offscreen, minimal) or
// cannot make an OpenGL context. True when the window was readied.
bool PrepareWindowForOpenGL(QWidget* window);

// The metrics of one glyph of an outline font, in units of the font's em:
// black-box width and height, the black box's upper-left corner from the
// glyph origin (y up), and the advance to the next glyph.
struct OpenGLGlyphMetrics {
  float blackBoxX = 0, blackBoxY = 0;
  float originX = 0, originY = 0;
  float cellIncX = 0, cellIncY = 0;
};

// An outline font: one display list per glyph from `firstGlyph`, each
// drawing its glyph at the origin, one em high, in the plane z = 0 (with
// polygons, extruded back to z = -extrusion), then moving the origin on by
// its advance. Made and freed with the context current.
struct OpenGLFont3D {
  int firstGlyph = 0;
  int numGlyphs = 0;
  unsigned listBase = 0;
  float extrusion = 0;
  std::vector<OpenGLGlyphMetrics> metrics;
};

// A bitmap font: one display list per glyph, a bitmap at the raster
// position (its baseline) that moves the raster position by the advance.
struct OpenGLFont2D {
  int firstGlyph = 0;
  int numGlyphs = 0;
  unsigned listBase = 0;
};

// A texture read from a BMP file: rows from the bottom up, 3 (GL_RGB) or 4
// (GL_RGBA) bytes a pixel of GL_UNSIGNED_BYTE.
struct BMPTexture {
  int32_t reserved = 0;
  int components = 3;
  int width = 0;
  int height = 0;
  unsigned format = 0x1907;  // GL_RGB
  unsigned type = 0x1401;    // GL_UNSIGNED_BYTE
  std::vector<uint8_t> pixels;
};

class TOpenGLCanvas : public QOpenGLWidget {
 public:
  // The pixel-format request, one bit each, in this order.
  enum PFDFlag : uint16_t {
    f_PFD_DRAW_TO_WINDOW = 1 << 0,
    f_PFD_DRAW_TO_BITMAP = 1 << 1,
    f_PFD_SUPPORT_GDI = 1 << 2,
    f_PFD_SUPPORT_OPENGL = 1 << 3,
    f_PFD_GENERIC_ACCELERATED = 1 << 4,
    f_PFD_GENERIC_FORMAT = 1 << 5,
    f_PFD_NEED_PALETTE = 1 << 6,
    f_PFD_NEED_SYSTEM_PALETTE = 1 << 7,
    f_PFD_DOUBLEBUFFER = 1 << 8,
    f_PFD_STEREO = 1 << 9,
    f_PFD_SWAP_LAYER_BUFFERS = 1 << 10,
  };
  enum class SwapMode { Auto, Manual };
  enum class PrintScale { pglNone, pglPrintToFit, pglProportional };
  enum class Font3DFormat { f_WGL_FONT_LINES, f_WGL_FONT_POLYGONS };

  explicit TOpenGLCanvas(QWidget* parent = nullptr);
  ~TOpenGLCanvas() override;

  // Events (sender: the panel). OnPreInit runs once, before the context is
  // made (when the panel is first shown or sized): the last moment at which
  // the pixel-format properties (SetPFDFlags, SetColorBits, SetDepthBits)
  // still choose the context's format; they are applied right after it. When
  // the panel moves to another top-level window, Qt makes its context again
  // by itself with the format it has (OnInit runs again, OnPreInit does not).
  // OnInit runs once the context exists.
  std::function<void(TOpenGLCanvas*)> OnPreInit;
  std::function<void(TOpenGLCanvas*)> OnInit;
  std::function<void(TOpenGLCanvas*)> OnPaint;
  std::function<void(TOpenGLCanvas*)> OnResize;
  std::function<void(QMouseEvent*)> OnMouseDown;
  std::function<void(QMouseEvent*)> OnMouseMove;
  std::function<void(QMouseEvent*)> OnMouseUp;
  // The context could not be made or is unusable: the error text.
  std::function<void(const QString& error)> OnFailure;

  // Keeps exactly one of f_PFD_SUPPORT_GDI and f_PFD_DOUBLEBUFFER: when
  // both are given the one newly added wins; when neither, the old choice
  // stays (double buffering unless GDI support was set before).
  void SetPFDFlags(uint16_t flags);
  uint16_t PFDFlags() const { return pfdFlags_; }
  // Whether the format was requested double-buffered (no GDI support).
  bool DoubleBuffered() const { return (pfdFlags_ & f_PFD_SUPPORT_GDI) == 0; }
  void SetSwapMode(SwapMode mode) { swapMode_ = mode; }
  SwapMode GetSwapMode() const { return swapMode_; }
  void SetColorBits(int bits) { colorBits_ = bits; }
  void SetDepthBits(int bits) { depthBits_ = bits; }
  int ColorBits() const { return colorBits_; }
  int DepthBits() const { return depthBits_; }
  // The format asked of Qt for the context, from those properties as they
  // were after OnPreInit (the context's own format() is what the driver gave).
  const QSurfaceFormat& RequestedFormat() const { return requested_; }

  // The context current (true) or released.
  bool MakeOpenGLCanvasCurrent();
  void MakeOpenGLCanvasNotCurrent();
  // With manual swapping: shows what was painted last (double-buffered only).
  void SwapBuffers();

  // Whether the context is usable, and why not.
  bool Failed() const { return failed_; }
  const QString& FailureText() const { return failure_; }
  // Whether `name` is one of the words of GL_EXTENSIONS.
  bool QueryOpenGLExtention(const QString& name);
  // Bits per pixel of the screen.
  int GetDisplayBPP() const;

  // The picture as shown on the screen.
  QImage Picture();
  // Renders `draw` (context current, viewport set to the size) into an
  // off-screen buffer of `size` pixels and returns it; a null image, with
  // the reason in `error`, when no buffer of that size can be made.
  QImage RenderOffscreen(QSize size, const std::function<void()>& draw, QString* error = nullptr);

  // ---- text ----
  // The font properties; with a font enabled, its font is made before
  // OnInit runs. A height below 0 is the character height in pixels.
  bool Font3D_Enabled = false;
  QFont Font3D_Type = DefaultFont();
  int Font3D_FirstGylph = 32;
  int Font3D_NumGylph = 96;
  float Font3D_MaxDeviation = 0.0f;
  float Font3D_Extrustion = 0.1f;
  Font3DFormat Font3D_Format = Font3DFormat::f_WGL_FONT_POLYGONS;
  bool Font2D_Enabled = false;
  QFont Font2D_Type = DefaultFont();
  int Font2D_FirstGylph = 32;
  int Font2D_NumGylph = 96;
  // "Arial", 9 pixels.
  static QFont DefaultFont();

  // A new outline font of the glyphs first .. first + count - 1 (Windows-1252
  // codes) from the font's outlines; null when no lists can be had. The
  // context must be current. `deviation` is not used: the outlines are
  // flattened by Qt to well under a hundredth of the em.
  OpenGLFont3D* Create3DFont(const QFont& font, int first, int count, float deviation, float extrusion,
                             Font3DFormat format);
  // Replaces the panel's own outline font with one of the Font3D properties.
  void Create3DFont();
  // A new bitmap font, the glyphs rasterised by a painter; null when no
  // lists can be had. The context must be current.
  OpenGLFont2D* Create2DFont(const QFont& font, int first, int count);
  // Replaces the panel's own bitmap font with one of the Font2D properties.
  void Create2DFont();
  // Deletes a font's lists (context current) and the font.
  static void FreeFont(OpenGLFont3D* font);
  static void FreeFont(OpenGLFont2D* font);
  OpenGLFont3D* CurrentFont3D() const { return font3D_; }
  OpenGLFont2D* CurrentFont2D() const { return font2D_; }
  // The text (Windows-1252) through the font's lists at the current model
  // (3D) or raster (2D) position; nothing when the font is null, the text
  // empty or a character lies outside the font. The one-argument forms use
  // the panel's own font. The context must be current.
  void Draw3DText(const std::string& text);
  static void Draw3DText(const OpenGLFont3D* font, const std::string& text);
  void Draw2DText(const std::string& text);
  static void Draw2DText(const OpenGLFont2D* font, const std::string& text);
  // The extent of a text in an outline font: the advances of all characters
  // but the last plus the black box of the last, and the extrusion as depth;
  // all 0 when a character lies outside the font; nothing for a null font or
  // an empty text.
  void Get3DTextSize(const std::string& text, double* x, double* y, double* z) const;
  static void Get3DTextSize(const OpenGLFont3D* font, const std::string& text, double* x, double* y, double* z);

  // ---- textures, pictures, printing ----
  // A BMP file as a texture (alpha 255 with `alpha`); null when it cannot be
  // read.
  static BMPTexture* LoadBMPTexture(const QString& fileName, bool alpha);
  // The panel's picture saved as a BMP file; false when it cannot be written.
  bool SaveOpenGLCanvasToFile(const QString& fileName);
  // The panel's picture on one page of the printer (a document of its own):
  // margins of 0.18 inch, and the size by PrintScale. False, with the
  // message "Print: Malloc Error", when there is no picture to print.
  bool PrintOpenGLCanvas(TPagePrinter& printer);
  PrintScale printScale = PrintScale::pglProportional;
  int PixelsPerInch = 96;
  // The rectangle (printer pixels: left, top, right, bottom) that a picture
  // of w x h pixels takes on a page of pageW x pageH at dpiX x dpiY.
  static void PrintRectangle(PrintScale scale, int pixelsPerInch, int w, int h, int pageW, int pageH, int dpiX,
                             int dpiY, int rect[4]);
  // Whether the display lists of this panel's context are also those of the
  // other's. Qt fixes the sharing when it makes the contexts (panels in one
  // top-level window, or every panel with Qt::AA_ShareOpenGLContexts): the
  // call answers whether the two share, it cannot join them later.
  bool CanvasShareLists(TOpenGLCanvas* other);

  // Tests: the next panels fail their set-up with this text (empty: none).
  static void SimulateInitFailure(const QString& text);

 protected:
  bool event(QEvent* event) override;
  void initializeGL() override;
  void paintGL() override;
  void resizeGL(int w, int h) override;
  void showEvent(QShowEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void Fail(const QString& text);
  // The context's format from the pixel-format properties.
  void ApplyFormat();

  uint16_t pfdFlags_ = f_PFD_DRAW_TO_WINDOW | f_PFD_SUPPORT_OPENGL | f_PFD_DOUBLEBUFFER;
  int colorBits_ = 32;
  int depthBits_ = 32;
  SwapMode swapMode_ = SwapMode::Auto;
  bool initialised_ = false;
  bool preInitDone_ = false;
  bool failed_ = false;
  bool failureReported_ = false;
  bool swapPending_ = false;
  QString failure_;
  QSurfaceFormat requested_;
  // The back buffer of manual swapping.
  std::unique_ptr<QOpenGLFramebufferObject> back_;
  OpenGLFont3D* font3D_ = nullptr;
  OpenGLFont2D* font2D_ = nullptr;
};
