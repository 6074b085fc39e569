// The frame view opened from the main window on a generated two-bay frame:
// picking, the modify tool with the templates, the frame stepping, the
// repaint on a change of the current span, the model regenerated after it
// was discarded, and the elevation's colours at probe points.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QToolButton>
#include <cstring>

#include "analysis/frame/frame_geometry.h"
#include "app/main_form.h"
#include "app/view_layer.h"
#include "app/window_factory.h"
#include "drawing/frame/frame_drawing.h"
#include "model/building.h"
#include "model/geometry.h"
#include "model/hub/flux.h"
#include "model/hub/window_names.h"
#include "model/messages.h"
#include "model/records/dimensions.h"
#include "model/records/frame.h"
#include "model/records/project.h"
#include "model/records/settings.h"
#include "model/records/span.h"
#include "platform/qt/qt_canvas.h"
#include "tests/support/elevation_frame.h"
#include "tests/support/grid_building.h"
#include "tests/support/layer_doubles.h"
#include "tests/support/qt_app.h"
#include "tests/views/main_form_views.h"
#include "views/current_object_windows.h"
#include "views/frame_view.h"

namespace {

// The program's window layer without the model window.
class FrameViewLayerWithoutModelWindow : public PelsarViewLayer {
 public:
  void ShowModelWindow() override {}
};

// The reference points into the shared DrawingOptionsTable, so a byte written through it stays in
// force until StopMainFormWithViews puts the default table back.
uint8_t& PlanOptionByteOfFrameTest(int offset) {
  return reinterpret_cast<uint8_t*>(DrawingOptionsTable.row[DrawingPlan])[offset];
}

class FrameView : public ::testing::Test {
 protected:
  // InstallViewLayer is given the address of this member, so it has to live as long as the main
  // window; TearDown deletes the window while the fixture still exists.
  FrameViewLayerWithoutModelWindow views;
  void SetUp() override {
    StartMainFormWithViews(form, views, 1000, 800);
    CreateBuilding();
    CreateCurrentObjectWindows();
    // A fatal failure here skips the test body, but TearDown still runs, so the window and the
    // building are cleaned up either way.
    ASSERT_TRUE(MakeElevationFrame(2, 2));
  }
  void TearDown() override {
    FrameViewTemplatesHidden();
    StopMainFormWithViews(form);
  }

  static void FrameViewTemplatesHidden() {
    for (QWidget* w : {static_cast<QWidget*>(frmCurPil), static_cast<QWidget*>(frmCurTrv)})
      if (w) w->hide();
  }
  // Gives null when the view never appears, which is why the tests wrap the call in ASSERT_NE
  // before using frmVistaTel. On success it returns only after waiting for the view's pending form
  // command to reach 0 and for the events to settle, so a test doesn't race the first drawing.
  TfrmVistaTel* Open() {
    form->UpdateMenuItems();  // the building was made after the window
    QAction* telai = form->Action("EditTelai");
    EXPECT_TRUE(telai && telai->isEnabled());
    EXPECT_NE(nullptr, telai);
    if (telai) telai->trigger();
    EXPECT_TRUE(WaitUntil([] { return frmVistaTel != nullptr && frmVistaTel->isVisible(); }));
    if (frmVistaTel) {
      EXPECT_TRUE(WaitUntil([] { return GetFormCommand(frmVistaTel->Tag()) == 0; }));
      EXPECT_TRUE(Settle());
    }
    return frmVistaTel;
  }
  // The mapping is asked of the drawing at each call, so a point still lands right after the view
  // has been scaled anew.
  static QPoint WindowPoint(TPoint model) {
    const TPoint w = frmVistaTel->Frame()->ModelToWindow(model);
    return {w.x, w.y};
  }
  // Qt reports in buttons() the state after the event: the pressed button is held on a press, and
  // none is on a release. sendEvent runs the handlers before it returns, so their direct effects
  // can be checked at once.
  static void Mouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers mods) {
    QMouseEvent event(type, QPointF(at), w->mapToGlobal(QPointF(at)), button,
                      type == QEvent::MouseButtonRelease ? Qt::MouseButtons() : Qt::MouseButtons(button), mods);
    QApplication::sendEvent(w, &event);
  }
  static void Click(TPoint model, Qt::KeyboardModifiers mods = Qt::NoModifier, Qt::MouseButton b = Qt::LeftButton) {
    QWidget* s = frmVistaTel->Surface();
    Mouse(s, QEvent::MouseButtonPress, WindowPoint(model), b, mods);
    Mouse(s, QEvent::MouseButtonRelease, WindowPoint(model), b, mods);
  }
  // Dereferences without a check, so a frame model must exist when it is called.
  static const FrameGeometry& Geometry() { return *CurrentFrameGeometry(); }
  // The mean of the four corners, in whole units: corners (0,0), (300,0), (300,3000), (0,3000)
  // give (150,1500).
  static TPoint Centre(const FrameMember& m) {
    return {(m.corners[0].x + m.corners[1].x + m.corners[2].x + m.corners[3].x) / 4,
            (m.corners[0].y + m.corners[1].y + m.corners[2].y + m.corners[3].y) / 4};
  }

  TMainForm* form = nullptr;
};

TEST_F(FrameView, OpensFromTheMainWindowWithTheFrameInItsCaption) {
  TfrmVistaTel* view = Open();
  ASSERT_NE(nullptr, view);
  EXPECT_EQ(QStringLiteral("Telaio 1"), view->windowTitle());
  EXPECT_EQ(QStringLiteral("Seleziona l'azione o l'oggetto da localizzare"), view->StatusText(1));
  EXPECT_EQ(view->Frame(), FrameViewDrawing);
  EXPECT_EQ(DrawingFrame, Flux.drawingKind);
  view->Close();
  EXPECT_TRUE(WaitUntil([] { return frmVistaTel == nullptr; }));
  EXPECT_EQ(nullptr, FrameViewDrawing);
}

TEST_F(FrameView, APointInsideAColumnAndABeamPicksTheColumn) {
  ASSERT_NE(nullptr, Open());
  const FrameGeometry& g = Geometry();
  // The second span's beam at level 1 reaching 100 mm into the column of the
  // second line in the first storey: a point of both.
  const FrameMember& column = g.members[1 + 1 * 3];
  ASSERT_NE(0, column.type);
  // Beams follow all the columns, two to a level here: + 2 passes level 0 and + 1 takes the second
  // span.
  FrameMember& into = CurrentFrameGeometry()->members[static_cast<size_t>(g.columnMemberCount + 2 + 1)];
  ASSERT_NE(0, into.type);
  // Corners 0 and 1 of a beam are its left end, whereas on a column 0 to 1 is the width and 0 to 3
  // the height. Moving both left lengthens the beam into the column.
  into.corners[0].x -= 100;
  into.corners[1].x -= 100;
  TPoint both{0, 0};
  bool found = false;
  // Scans the column in steps of 10, starting 1 inside its left edge, and stops at the first point
  // that lies in both polygons.
  for (int y = column.corners[0].y; y <= column.corners[3].y && !found; y += 10)
    for (int x = column.corners[0].x + 1; x < column.corners[1].x && !found; x += 10)
      if (PointInConvexPolygon(into.corners, 4, {x, y}) && PointInConvexPolygon(column.corners, 4, {x, y})) {
        both = {x, y};
        found = true;
      }
  ASSERT_TRUE(found);
  // Both start at 1, so a picked column shows as a changed line and a wrongly picked beam as a
  // changed span. Elements count from 0 and Flux from 1, hence the + 1 below.
  Flux.span = 1;
  Flux.columnLine = 1;
  Click(both);
  EXPECT_EQ(column.element + 1, Flux.columnLine);
  EXPECT_EQ(1, Flux.span);

  // The right button never picks.
  const FrameMember& beam = g.members[static_cast<size_t>(g.columnMemberCount + 2 + 1)];
  Click(Centre(beam), Qt::NoModifier, Qt::RightButton);
  EXPECT_EQ(1, Flux.span);
  // A beam with the cursor tool, even after "Pilastro".
  frmVistaTel->BtnPilClick();
  Click(Centre(beam));
  EXPECT_EQ(beam.element + 1, Flux.span);
  EXPECT_EQ(beam.level, Flux.level);
}

TEST_F(FrameView, CtrlClickCopiesABeamIntoTheTemplateUnchanged) {
  ASSERT_NE(nullptr, Open());
  ASSERT_NE(nullptr, frmCurTrv);
  const FrameGeometry& g = Geometry();
  const FrameMember& beam = g.members[static_cast<size_t>(g.columnMemberCount + 2 + 1)];
  SpanRecord& record = LevelSpanTable.At(beam.level, beam.element);
  record.pan = 0;
  // A copy by value, taken after pan is set: it serves as the reference for both the template and
  // the record itself.
  const SpanRecord before = record;
  // Cleared so that a match afterwards can only come from the click, not from what the template
  // held before.
  std::memset(&CurrentObjectTemplates.beam, 0, sizeof CurrentObjectTemplates.beam);
  frmVistaTel->BtnTrvClick();
  EXPECT_TRUE(frmVistaTel->EditPanel()->isVisible());
  EXPECT_TRUE(frmVistaTel->ModifyButton()->isEnabled());
  // click() does nothing on a disabled button, so the object kind has to be chosen first, as
  // BtnTrvClick does above.
  frmVistaTel->ModifyButton()->click();
  EXPECT_EQ(FrameToolModify, frmVistaTel->Tool());
  EXPECT_TRUE(WaitUntil([] { return frmCurTrv->isVisible(); }));
  Click(Centre(beam), Qt::ControlModifier);
  EXPECT_EQ(0, std::memcmp(&CurrentObjectTemplates.beam, &before, sizeof before));
  EXPECT_EQ(0, std::memcmp(&record, &before, sizeof before));
  // Back to the cursor: the template window goes.
  frmVistaTel->BtnCursorClick();
  EXPECT_TRUE(WaitUntil([] { return !frmCurTrv->isVisible(); }));
}

TEST_F(FrameView, NextFrameSkipsFramesWithoutMembersAndWraps) {
  ASSERT_TRUE(MakeElevationFrame(2, 2, 1));
  ASSERT_GE(Dimensions.nt, 3);
  ASSERT_NE(nullptr, Open());
  // FrameTable counts from 0 and Flux.frame from 1: row 1 is frame 2, so Next from 1 must land on
  // 3.
  FrameTable[1].beamMembers = FrameTable[1].columnMembers = 0;
  Flux.frame = 1;
  PostFormCommand(frmVistaTel, FormCommandNext);
  frmVistaTel->Repaint();
  EXPECT_TRUE(WaitUntil([] { return Flux.frame == 3; }));
  EXPECT_TRUE(WaitUntil([] { return frmVistaTel->windowTitle() == QStringLiteral("Telaio 3"); }));
  // From the last frame Next has to wrap round to the first.
  Flux.frame = Dimensions.nt;
  PostFormCommand(frmVistaTel, FormCommandNext);
  frmVistaTel->Repaint();
  EXPECT_TRUE(WaitUntil([] { return Flux.frame == 1; }));
  // Back from 3 over the empty frame 2.
  Flux.frame = 3;
  PostFormCommand(frmVistaTel, FormCommandPrevious);
  frmVistaTel->Repaint();
  EXPECT_TRUE(WaitUntil([] { return Flux.frame == 1; }));
}

TEST_F(FrameView, TheCurrentSpanRepaintsTheViewOnlyWithActiveItems) {
  ASSERT_NE(nullptr, Open());
  Windows().SetActive(nullptr);  // another window is the active one
  PlanOptionByteOfFrameTest(63) = 0;
  const int before = frmVistaTel->HubRepaints();
  // Switches between spans 1 and 2, so each SetCurrent really changes the value. The repaint count
  // is compared straight after, without waiting, because the hub notifies the view inside the
  // call.
  Flux.SetCurrent(SelectionSpan, Flux.span == 1 ? 2 : 1);
  EXPECT_EQ(before, frmVistaTel->HubRepaints());
  PlanOptionByteOfFrameTest(63) = 1;
  Flux.SetCurrent(SelectionSpan, Flux.span == 1 ? 2 : 1);
  EXPECT_EQ(before + 1, frmVistaTel->HubRepaints());
  // Not while the view is the active window.
  Windows().SetActive(frmVistaTel);
  Flux.SetCurrent(SelectionSpan, Flux.span == 1 ? 2 : 1);
  EXPECT_EQ(before + 1, frmVistaTel->HubRepaints());
}

TEST_F(FrameView, ADiscardedModelIsMadeAgainAfterTheCascade) {
  ASSERT_NE(nullptr, Open());
  Flux.Invalidate(InvalidationModel);
  // Not from inside the cascade.
  EXPECT_EQ(0, ProjectStateFlags.flag[FlagModel]);
  // WaitUntil lets the event loop run, and the model is made again there; the flag was still 0
  // right after Invalidate.
  EXPECT_TRUE(WaitUntil([] { return ProjectStateFlags.flag[FlagModel] == 1; }));
  EXPECT_NE(nullptr, frmVistaTel);
  EXPECT_NE(nullptr, CurrentFrameGeometry());
}

// The elevation rendered through the Qt canvas.
class FrameImage : public FrameView {
 protected:
  // The caller owns the drawing, while image_ and frame_ only point into it: At works just as long
  // as the returned pointer is kept. No draw call follows, so the pixels are those left by the
  // constructor.
  std::unique_ptr<cDisTel> Render() {
    auto frame = std::make_unique<cDisTel>(900, 1200);
    image_ = &dynamic_cast<QtCanvasBitmap&>(*frame->bitmap).Image();
    frame_ = frame.get();
    return frame;
  }
  // Device coordinates are those of the bitmap, unlike the window ones used for clicks. One exact
  // pixel is enough because the probes lie in the middle of a member, away from its outline.
  QRgb At(TPoint model) const {
    const TPoint d = frame_->ModelToDevice(model);
    return image_->pixel(d.x, d.y);
  }
  const QImage* image_ = nullptr;
  cDisTel* frame_ = nullptr;
};

TEST_F(FrameImage, FootingsAreBlueAndWallColumnsGreyOnlyWithSeveralLines) {
  FrameGeometry& g = *CurrentFrameGeometry();
  const FrameMember& footing = g.members[0];
  ASSERT_NE(0, footing.type);
  ASSERT_TRUE(footing.isFoundation);
  FrameMember& wall = g.members[1 + 1 * 3];
  ASSERT_NE(0, wall.type);
  // Set before Render, since the colours are fixed once the drawing is constructed.
  wall.kind = FrameMemberKind::WallColumn;
  {
    // Looks unused, but it keeps the bitmap alive for At; the block frees it before the next
    // drawing is made.
    auto frame = Render();
    EXPECT_EQ(qRgb(0, 0, 255), At(Centre(footing)));
    EXPECT_EQ(qRgb(192, 192, 192), At(Centre(wall)));
  }
  // The same column in a frame of one column line is an outline only.
  FrameTable[0].nNodes = 1;
  {
    // A new drawing is needed to see the changed node count. White at the centre means the inside
    // of the column was left unfilled.
    auto frame = Render();
    EXPECT_EQ(qRgb(255, 255, 255), At(Centre(wall)));
  }
}

}  // namespace
