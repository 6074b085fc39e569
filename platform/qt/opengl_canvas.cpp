#include "platform/qt/opengl_canvas.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QScreen>
#include <QSurfaceFormat>
#include <QTimer>
#include <algorithm>

namespace {
QString& SimulatedFailure() {
  static QString text;
  return text;
}
}  // namespace

bool PrepareWindowForOpenGL(QWidget* window) {
  if (!window || !window->isWindow() || window->testAttribute(Qt::WA_WState_Created)) return false;
  // Whether OpenGL panels work on this platform at all: asked once. The
  // platforms that draw a window's panels by OpenGL are named (the offscreen
  // and minimal ones of the tests make OpenGL contexts where an X server is
  // at hand, but cannot draw a top-level window that way), and the platform
  // must then make a context.
  static const bool available = [] {
    static const QStringList composing = {QStringLiteral("xcb"),     QStringLiteral("wayland"),
                                          QStringLiteral("wayland-egl"), QStringLiteral("windows"),
                                          QStringLiteral("cocoa"),   QStringLiteral("eglfs")};
    if (!composing.contains(QGuiApplication::platformName())) return false;
    QOpenGLContext probe;
    return probe.create() && probe.isValid();
  }();
  if (!available) return false;
  auto* ready = new QOpenGLWidget(window);
  ready->setObjectName(QStringLiteral("OpenGLReady"));
  ready->setGeometry(0, 0, 0, 0);
  ready->hide();
  return true;
}

void TOpenGLCanvas::SimulateInitFailure(const QString& text) { SimulatedFailure() = text; }

TOpenGLCanvas::TOpenGLCanvas(QWidget* parent) : QOpenGLWidget(parent) {
  ApplyFormat();
  // The picture stays between paints: manual swapping shows the last swapped frame.
  setUpdateBehavior(QOpenGLWidget::PartialUpdate);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(false);
}

TOpenGLCanvas::~TOpenGLCanvas() {
  if ((back_ || font3D_ || font2D_) && context() && context()->isValid()) {
    makeCurrent();
    back_.reset();
    FreeFont(font3D_);
    FreeFont(font2D_);
    doneCurrent();
  } else {
    delete font3D_;
    delete font2D_;
  }
  font3D_ = nullptr;
  font2D_ = nullptr;
}

void TOpenGLCanvas::ApplyFormat() {
  QSurfaceFormat f = QSurfaceFormat::defaultFormat();
  f.setRenderableType(QSurfaceFormat::OpenGL);
  f.setProfile(QSurfaceFormat::CompatibilityProfile);
  f.setVersion(1, 1);
  f.setSwapBehavior(DoubleBuffered() ? QSurfaceFormat::DoubleBuffer : QSurfaceFormat::SingleBuffer);
  f.setDepthBufferSize(std::clamp(depthBits_, 0, 24));
  // Colour bits of the whole pixel: 8 a channel from 24 bits up (32 counts
  // the byte of alpha, which the panel does not ask for), 5-6-5 below.
  const bool full = colorBits_ >= 24;
  f.setRedBufferSize(full ? 8 : 5);
  f.setGreenBufferSize(full ? 8 : 6);
  f.setBlueBufferSize(full ? 8 : 5);
  requested_ = f;
  setFormat(f);
}

bool TOpenGLCanvas::event(QEvent* event) {
  // The panel's context is made by the first show or resize (or paint) that
  // reaches QOpenGLWidget: the owner's last word on its format comes first.
  if (!preInitDone_ && !initialised_ &&
      (event->type() == QEvent::Show || event->type() == QEvent::Resize || event->type() == QEvent::Paint)) {
    preInitDone_ = true;
    if (OnPreInit) OnPreInit(this);
    ApplyFormat();
  }
  return QOpenGLWidget::event(event);
}

void TOpenGLCanvas::SetPFDFlags(uint16_t flags) {
  const uint16_t old = pfdFlags_;
  const bool gdi = flags & f_PFD_SUPPORT_GDI, dbl = flags & f_PFD_DOUBLEBUFFER;
  if (gdi && dbl) {
    if (old & f_PFD_SUPPORT_GDI)
      flags &= ~f_PFD_SUPPORT_GDI;
    else
      flags &= ~f_PFD_DOUBLEBUFFER;
  } else if (!gdi && !dbl) {
    // The choice the set had stays: double buffering unless GDI support was set.
    flags |= (old & f_PFD_SUPPORT_GDI) ? f_PFD_SUPPORT_GDI : f_PFD_DOUBLEBUFFER;
  }
  pfdFlags_ = flags;
}

void TOpenGLCanvas::Fail(const QString& text) {
  failed_ = true;
  failure_ = text;
  if (failureReported_) return;
  failureReported_ = true;
  // Reported from the event loop: the owner may close itself in answer.
  QTimer::singleShot(0, this, [this] {
    if (OnFailure) OnFailure(failure_);
  });
}

void TOpenGLCanvas::showEvent(QShowEvent* event) {
  QOpenGLWidget::showEvent(event);
  // A context that could not be made never reaches initializeGL.
  QTimer::singleShot(0, this, [this] {
    if (!initialised_ && !failed_ && isVisible() && (!context() || !context()->isValid()))
      Fail(QStringLiteral("Impossibile creare il contesto OpenGL (QOpenGLContext::create)"));
  });
}

void TOpenGLCanvas::initializeGL() {
  initialised_ = true;
  if (!SimulatedFailure().isEmpty()) {
    Fail(SimulatedFailure());
    return;
  }
  QOpenGLContext* ctx = context();
  if (!ctx || !ctx->isValid()) {
    Fail(QStringLiteral("Impossibile creare il contesto OpenGL (QOpenGLContext::create)"));
    return;
  }
  if (ctx->isOpenGLES()) {
    Fail(QStringLiteral("Il contesto è OpenGL ES: serve OpenGL 1.1 con GLU"));
    return;
  }
  const GLubyte* version = ctx->functions()->glGetString(GL_VERSION);
  if (!version) {
    Fail(QStringLiteral("glGetString(GL_VERSION) non risponde: errore %1").arg(ctx->functions()->glGetError()));
    return;
  }
  if (OnInit) {
    if (Font3D_Enabled) Create3DFont();
    if (Font2D_Enabled) Create2DFont();
    OnInit(this);
  }
}

void TOpenGLCanvas::resizeGL(int w, int h) {
  if (failed_) return;
  if (back_ && back_->size() != QSize(w, h) * devicePixelRatio()) back_.reset();
  if (OnResize) OnResize(this);
}

void TOpenGLCanvas::paintGL() {
  QOpenGLFunctions* gl = context()->functions();
  // Every paint covers the whole widget at its size now, whatever viewport a
  // pick, an off-screen picture or a resize reported late left in the context.
  const QSize size = QSize(width(), height()) * devicePixelRatio();
  gl->glViewport(0, 0, size.width(), size.height());
  if (failed_ || !OnPaint) {
    gl->glClearColor(0.9f, 0.9f, 0.9f, 1);
    gl->glClear(GL_COLOR_BUFFER_BIT);
    return;
  }
  if (swapMode_ == SwapMode::Auto || !DoubleBuffered()) {
    // Painted into the widget's own back buffer, shown when paintGL returns.
    OnPaint(this);
    return;
  }
  // Manual swapping: paint into the back buffer; the widget keeps the last
  // swapped frame until SwapBuffers.
  if (!back_) back_ = std::make_unique<QOpenGLFramebufferObject>(size, QOpenGLFramebufferObject::CombinedDepthStencil);
  if (swapPending_) {
    swapPending_ = false;
    QOpenGLFramebufferObject::blitFramebuffer(nullptr, QRect(QPoint(0, 0), size), back_.get(),
                                              QRect(QPoint(0, 0), size));
  } else {
    back_->bind();
    OnPaint(this);
    back_->release();
  }
  gl->glBindFramebuffer(GL_FRAMEBUFFER, defaultFramebufferObject());
}

void TOpenGLCanvas::SwapBuffers() {
  if (!DoubleBuffered() || swapMode_ != SwapMode::Manual) return;
  swapPending_ = true;
  update();
}

bool TOpenGLCanvas::MakeOpenGLCanvasCurrent() {
  if (failed_ || !context() || !context()->isValid()) return false;
  makeCurrent();
  return true;
}

void TOpenGLCanvas::MakeOpenGLCanvasNotCurrent() {
  if (context()) doneCurrent();
}

bool TOpenGLCanvas::QueryOpenGLExtention(const QString& name) {
  if (!MakeOpenGLCanvasCurrent()) return false;
  const GLubyte* ext = context()->functions()->glGetString(GL_EXTENSIONS);
  bool found = false;
  if (ext) {
    const QStringList words = QString::fromLatin1(reinterpret_cast<const char*>(ext)).split(QLatin1Char(' '));
    found = words.contains(name);
  }
  MakeOpenGLCanvasNotCurrent();
  return found;
}

int TOpenGLCanvas::GetDisplayBPP() const {
  const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
  return s ? s->depth() : 0;
}

QImage TOpenGLCanvas::Picture() {
  if (failed_) return grab().toImage();
  return grabFramebuffer();
}

QImage TOpenGLCanvas::RenderOffscreen(QSize size, const std::function<void()>& draw, QString* error) {
  auto fail = [&](const QString& text) {
    if (error) *error = text;
    return QImage();
  };
  if (size.isEmpty()) return fail(QStringLiteral("Dimensioni dell'immagine nulle"));
  if (!MakeOpenGLCanvasCurrent()) return fail(failure_.isEmpty() ? QStringLiteral("Contesto OpenGL assente") : failure_);
  QOpenGLFunctions* gl = context()->functions();
  GLint maxSize = 0;
  gl->glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSize);
  if (maxSize > 0 && (size.width() > maxSize || size.height() > maxSize)) {
    MakeOpenGLCanvasNotCurrent();
    return fail(QStringLiteral("Immagine di %1 x %2 pixel oltre il limite di %3")
                    .arg(size.width())
                    .arg(size.height())
                    .arg(maxSize));
  }
  QImage image;
  {
    QOpenGLFramebufferObject fbo(size, QOpenGLFramebufferObject::CombinedDepthStencil);
    if (!fbo.isValid() || !fbo.bind()) {
      MakeOpenGLCanvasNotCurrent();
      return fail(QStringLiteral("Buffer fuori schermo non creato (errore %1)").arg(gl->glGetError()));
    }
    gl->glViewport(0, 0, size.width(), size.height());
    draw();
    gl->glFinish();
    image = fbo.toImage();
    fbo.release();
  }
  gl->glBindFramebuffer(GL_FRAMEBUFFER, defaultFramebufferObject());
  const QSize own = QSize(width(), height()) * devicePixelRatio();
  gl->glViewport(0, 0, own.width(), own.height());
  MakeOpenGLCanvasNotCurrent();
  return image;
}

void TOpenGLCanvas::mousePressEvent(QMouseEvent* event) {
  if (OnMouseDown) OnMouseDown(event);
}
void TOpenGLCanvas::mouseMoveEvent(QMouseEvent* event) {
  if (OnMouseMove) OnMouseMove(event);
}
void TOpenGLCanvas::mouseReleaseEvent(QMouseEvent* event) {
  if (OnMouseUp) OnMouseUp(event);
}
