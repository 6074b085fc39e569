/*
 * Carries requests from the building data to the windows that answer them, mostly by forwarding to
 * a view's global pointer and doing nothing when that pointer is null. The model window and the
 * pushover view are asked for only when the window factory holds a creator for them. Both solid
 * picture operations get their image from one helper, so the size reported and the picture drawn
 * follow the same redraw rule.
 */
#include "app/view_layer.h"

#include <QTimer>

#include "app/main_form.h"
#include "app/model_window.h"
#include "app/window_factory.h"
#include "drawing/plan/plan_underlay.h"
#include "model/hub/flux.h"
#include "model/hub/window_names.h"
#include "platform/qt/qt_canvas.h"
#include "views/beam_view.h"
#include "views/raft_view.h"
#include "views/stack_view.h"
#include "views/column_view.h"
#include "views/current_object_windows.h"
#include "views/footing_view.h"
#include "views/frame_view.h"
#include "views/plan_view.h"
#include "views/pushover_view.h"
#include "views/solid_view.h"

// Keep this list in step with the overrides: an operation overridden here but left out of the
// cases gets the base class's answer instead of true.
bool PelsarViewLayer::Provides(Operation operation) const {
  switch (operation) {
    case Operation::CreateCurrentObjectWindows:
    case Operation::ShowModelWindow:
    case Operation::RebuildSolidModel:
    case Operation::DestroyDxfReader:
    case Operation::FlashCurrentFrame:
    case Operation::FlashCurrentBeam:
    case Operation::FlashCurrentColumn:
    case Operation::FlashCurrentSlab:
    case Operation::SolidPictureSize:
    case Operation::DrawSolidPicture:
    case Operation::RepaintFrameViewOnBeamChange:
    case Operation::RepaintFrameViewOnColumnChange:
    case Operation::FrameViewCursorTool:
    case Operation::RegenerateFrameView:
    case Operation::ShowCurrentBeamBar:
    case Operation::ShowCurrentRaftBar:
    case Operation::ShowCurrentStackBar:
    case Operation::ShowCurrentFootingBar:
    case Operation::ShowCurrentColumnBar:
    case Operation::ShowPushoverCurveView:
      return true;
    default:
      return RebarDrawingViewLayer::Provides(operation);
  }
}

void PelsarViewLayer::CreateCurrentObjectWindows() { ::CreateCurrentObjectWindows(MainForm); }

// The leading :: in the body is needed, since the bare name would find this method again and
// recurse without end. The same holds for FrameViewCursorTool.
void PelsarViewLayer::ShowModelWindow() {
  // Once the program made the window known (RegisterModelWindow).
  if (HasWindowCreator(WindowName::frmModello)) ::ShowModelWindow();
}

void PelsarViewLayer::RebuildSolidModel() {
  if (!glMdl) return;
  glMdl->RebuildModel();
  // The lists follow the new model at the view's next paint.
  PostFormCommand(glMdl, FormCommandReload);
  // Comes after the post, so the reload command is already queued when the view paints.
  glMdl->Repaint();
}

void PelsarViewLayer::DestroyDxfReader() { DeleteUnderlay(); }

void PelsarViewLayer::FlashCurrentFrame() {
  if (frmVistaPia) frmVistaPia->FlashCurrentFrame();
}

void PelsarViewLayer::FlashCurrentBeam() {
  if (frmVistaPia) frmVistaPia->FlashCurrentBeam();
}

void PelsarViewLayer::FlashCurrentColumn() {
  if (frmVistaPia) frmVistaPia->FlashCurrentColumn();
}

void PelsarViewLayer::FlashCurrentSlab() {
  if (frmVistaPia) frmVistaPia->FlashCurrentSlab();
}

namespace {
// The 3D view's picture: drawn anew when the view has none yet or showed
// something since (a reload, the camera moved); the last one drawn while an
// animation runs.
const QImage* SolidViewPicture() {
  // The pointer returned refers to the view's own image, so use it at once and don't keep it past
  // the view's life or its next drawing.
  if (!glMdl) return nullptr;
  if (glMdl->PictureImage().isNull() || glMdl->PictureStale()) glMdl->DrawPicture();
  // Tested again because the image can still be null after DrawPicture; callers then get nullptr.
  return glMdl->PictureImage().isNull() ? nullptr : &glMdl->PictureImage();
}
}  // namespace

// On false, width and height are left as the caller set them.
bool PelsarViewLayer::SolidPictureSize(int& width, int& height) {
  const QImage* picture = SolidViewPicture();
  if (!picture) return false;
  width = picture->width();
  height = picture->height();
  return true;
}

void PelsarViewLayer::DrawSolidPicture(Canvas& canvas, CanvasPoint a, CanvasPoint b) {
  const QImage* picture = SolidViewPicture();
  // Only a QtCanvas can take a QImage; on another kind of canvas nothing is drawn and no error is
  // raised, though the line above may already have redrawn the picture.
  if (auto* qt = dynamic_cast<QtCanvas*>(&canvas); qt && picture) qt->DrawImage(*picture, a, b);
}

void PelsarViewLayer::RepaintFrameViewOnBeamChange() {
  if (frmVistaTel) frmVistaTel->RepaintOnBeamChange();
}

void PelsarViewLayer::RepaintFrameViewOnColumnChange() {
  if (frmVistaTel) frmVistaTel->RepaintOnColumnChange();
}

void PelsarViewLayer::FrameViewCursorTool() { ::FrameViewCursorTool(); }

void PelsarViewLayer::RegenerateFrameView() {
  if (!frmVistaTel) return;
  // Queued: the invalidation that discarded the model finishes first.
  QTimer::singleShot(0, frmVistaTel, [] {
    // With the view as the timer's context, Qt drops the call if the view is destroyed first. The
    // pointer is tested again because it can have been cleared between queuing and running.
    if (frmVistaTel) frmVistaTel->RegenerateModel();
  });
}


void PelsarViewLayer::ShowCurrentBeamBar() {
  if (frmVistaTrv) frmVistaTrv->ShowCurrentBar();
}

void PelsarViewLayer::ShowCurrentRaftBar() {
  if (frmVistaPlt) frmVistaPlt->ShowCurrentBar();
}

void PelsarViewLayer::ShowCurrentStackBar() {
  if (frmVistaPls) frmVistaPls->ShowCurrentBar();
}

void PelsarViewLayer::ShowCurrentFootingBar() {
  if (frmVistaPln) frmVistaPln->ShowCurrentBar();
}

void PelsarViewLayer::ShowCurrentColumnBar() {
  if (frmVistaPil) frmVistaPil->ShowCurrentBar();
}

// ShowOrCreate looks for an open view first and brings it to the front, so repeated calls don't
// create a second one.
void PelsarViewLayer::ShowPushoverCurveView() {
  // Once the program made the view known (RegisterPushoverView).
  if (HasWindowCreator(WindowName::frmVistaPsh)) ShowOrCreate(WindowName::frmVistaPsh);
}
