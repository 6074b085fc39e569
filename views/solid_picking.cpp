// The 3D view's mouse: turning, flying and panning the camera, and picking
// an object into the current items in selection mode.
#include "views/solid_view.h"

#include <GL/gl.h>

#include <QLabel>
#include <QMouseEvent>
#include <algorithm>
#include <cmath>

#include "model/hub/flux.h"
#include "platform/qt/opengl_canvas.h"

namespace {
// Counted in GLuint values: a hit with one name takes four, so 128 such hits fit.
constexpr int kSelectBufferSize = 512;
}  // namespace

void TglMdl::MouseDown(QMouseEvent* e) {
  setCursor(Qt::BlankCursor);
  canvas_->setCursor(Qt::BlankCursor);
  // Any button but the left counts as 2, which pans.
  button_ = e->button() == Qt::LeftButton ? 1 : 2;
  last_ = e->position().toPoint();
  if (selectMode_) PickAt(last_);
}

void TglMdl::MouseMove(QMouseEvent* e) {
  const QPoint p = e->position().toPoint();
  if (!selectMode_ && button_ != 0) {
    const double dx = p.x() - last_.x(), dy = p.y() - last_.y();
    if (button_ == 1 && navigation_ == NavigationRotate) {
      // Degrees per pixel: a drag of 100 pixels turns the model by 20.
      az_ += 0.2 * dx;
      ax_ -= 0.2 * dy;
    } else if (button_ == 1) {
      // camZ_ is negative, so dragging down moves the camera away: 10 pixels take -2000 to -2200.
      camZ_ = camZ_ * (1 + 0.01 * dy);
      az_ += 0.4 * dx;
    } else {
      // The step grows with the distance: at camZ_ = -2000 each pixel shifts the pan by 2 units.
      panX_ += 0.001 * camZ_ * dx;
      panY_ -= 0.001 * camZ_ * dy;
    }
    // From now on RebuildModel leaves the camera where it is.
    if (dx != 0 || dy != 0) placedByUser_ = true;
    canvas_->update();
  }
  // Kept up to date in selection mode too, so that a later drag starts without a jump.
  last_ = p;
}

void TglMdl::MouseUp(QMouseEvent*) {
  button_ = 0;
  unsetCursor();
  canvas_->setCursor(selectMode_ ? Qt::PointingHandCursor : Qt::ArrowCursor);
  // The text of the picked object therefore stands while the button is held.
  status_[1]->clear();
}

void TglMdl::PickAt(QPoint point) {
  if (!model_ || !glReady_ || !canvas_->MakeOpenGLCanvasCurrent()) return;
  // The viewport is in device pixels while Qt gives logical ones; at a ratio of 2, point 100
  // becomes 200.
  pick_ = point * canvas_->devicePixelRatio();
  GLuint buffer[kSelectBufferSize] = {};
  glSelectBuffer(kSelectBufferSize, buffer);
  glRenderMode(GL_SELECT);
  glInitNames();
  // glLoadName in the lists replaces the top of the name stack, so the stack must hold one entry;
  // 0 means no object.
  glPushName(0);
  const int w = canvas_->width() * canvas_->devicePixelRatio(), h = std::max(1, int(canvas_->height() * canvas_->devicePixelRatio()));
  // Must precede ApplyView(true), which reads the viewport back to place the pick region.
  glViewport(0, 0, w, h);
  ApplyView(true);
  if (animating_ && animSolids_) {
    glCallList(animSolids_ + frame_);
    glCallList(animSlabs_ + frame_);
  } else if (modelList_) {
    glCallList(modelList_);
  }
  int hits = glRenderMode(GL_RENDER);
  if (hits < 0) hits = kSelectBufferSize / 4;  // overflow: the records that fit
  // The hit whose nearest and farthest depths are both closest.
  double bestMin = 1000, bestMax = 1000;
  int chosen = -1;
  size_t i = 0;
  for (int k = 0; k < hits && i + 3 <= kSelectBufferSize; ++k) {
    // A hit record is the number of names, the nearest depth, the farthest depth, then the names,
    // the last being the innermost.
    const GLuint names = buffer[i];
    if (i + 3 + names > kSelectBufferSize) break;
    // Scaled by 2^-31, the 32-bit depths run from 0 to 2, so the starting 1000 loses to the first
    // named hit.
    const double zmin = buffer[i + 1] * std::ldexp(1.0, -31), zmax = buffer[i + 2] * std::ldexp(1.0, -31);
    const GLuint name = names > 0 ? buffer[i + 2 + names] : 0;
    // Both depths must be smaller: after (0.5, 0.9) a hit at (0.4, 1.0) is passed over.
    if (name > 0 && zmin < bestMin && zmax < bestMax) {
      bestMin = zmin;
      bestMax = zmax;
      chosen = static_cast<int>(name) - 1;
    }
    i += 3 + names;
  }
  canvas_->MakeOpenGLCanvasNotCurrent();
  if (chosen < 0 || size_t(chosen) >= model_->objects.size()) return;
  const cObjectgl& o = model_->objects[static_cast<size_t>(chosen)];
  switch (o.kind) {
    case SolidBeam:
      Flux.SetCurrent(SelectionSpan, o.number);
      break;
    case SolidColumn:
    case SolidFooting:
    case SolidWall:
      Flux.SetCurrent(SelectionColumnLine, o.number);
      break;
    case SolidSlab:
    case SolidRaft:
      Flux.SetCurrent(SelectionSlabZone, o.number);
      break;
    default:
      return;  // a node joint selects nothing
  }
  Flux.SetCurrent(SelectionLevel, o.level);
  ShowPickedObject(o);
}

void TglMdl::ShowPickedObject(const cObjectgl& o) {
  static const char* kWords[6] = {"Trave: ", "Pilastro: ", "Plinto: ", "Parete: ", "Solaio: ", "Platea: "};
  // The kind indexes kWords, so a value outside 0 to 5 has no word and leaves the panel as it was.
  if (o.kind < 0 || o.kind > 5) return;
  status_[1]->setText(QStringLiteral("Livello: ") + QString::number(o.level) + QStringLiteral("    ") +
                      QString::fromUtf8(kWords[o.kind]) + QString::number(o.number));
  SetStatusWidths();
}
