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

#include <QImage>
#include <QOpenGLWidget>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

class QOpenGLFramebufferObject;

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

  explicit TOpenGLCanvas(QWidget* parent = nullptr);
  ~TOpenGLCanvas() override;

  // Events (sender: the panel). OnInit runs once the context exists.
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

  // Tests: the next panels fail their set-up with this text (empty: none).
  static void SimulateInitFailure(const QString& text);

 protected:
  void initializeGL() override;
  void paintGL() override;
  void resizeGL(int w, int h) override;
  void showEvent(QShowEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void Fail(const QString& text);

  uint16_t pfdFlags_ = f_PFD_DRAW_TO_WINDOW | f_PFD_SUPPORT_OPENGL | f_PFD_DOUBLEBUFFER;
  int colorBits_ = 32;
  int depthBits_ = 32;
  SwapMode swapMode_ = SwapMode::Auto;
  bool initialised_ = false;
  bool failed_ = false;
  bool failureReported_ = false;
  bool swapPending_ = false;
  QString failure_;
  // The back buffer of manual swapping.
  std::unique_ptr<QOpenGLFramebufferObject> back_;
};
