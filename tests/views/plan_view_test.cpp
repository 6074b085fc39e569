// The plan view under the virtual X server: opened from "Edit > Piante",
// driven with mouse and key events on its surface.
#include <QMdiArea>
#include <QToolButton>

#include "model/hub/window_names.h"
#include "model/records/dimensions.h"
#include "tests/views/plan_view_fixture.h"
#include "tests/support/qt_app.h"

namespace {

using PlanViewTest = PlanViewFixture;

TEST_F(PlanViewTest, EditPianteOpensOneViewWithThePlanOfTheLevel) {
  TfrmVistaPia* view = Open();
  ASSERT_NE(nullptr, view);
  EXPECT_TRUE(Windows().IsOpen(WindowName::frmVistaPia));
  EXPECT_EQ(view->Plan(), PlanViewDrawing);
  EXPECT_EQ(DrawingPlan, Flux.drawingKind);
  EXPECT_EQ(PlanCaption(PlanEditing), view->windowTitle());
  EXPECT_TRUE(view->windowTitle().startsWith(QStringLiteral("Editing pianta liv. 1 : ")));
  // Dividing by 32 drops the low five bits of the tag and leaves the part compared with
  // AcceptsLevelUpDown.
  EXPECT_EQ(AcceptsLevelUpDown, view->Tag() / 32);
  EXPECT_EQ(view, Open());  // a second command shows the same window
  EXPECT_EQ(1, form->MdiArea()->subWindowList().size());
  EXPECT_EQ(QStringLiteral("Seleziona l'azione o l'oggetto da localizzare"), view->StatusText(1));

  view->Close();
  // The view may go away only after Close has returned, so the test waits for the global pointer
  // to clear before it checks the drawing pointer and the window table.
  EXPECT_TRUE(WaitUntil([] { return frmVistaPia == nullptr; }));
  EXPECT_EQ(nullptr, PlanViewDrawing);
  EXPECT_FALSE(Windows().IsOpen(WindowName::frmVistaPia));
}

TEST_F(PlanViewTest, DetailButtonCyclesTheFiveCaptionsAndComesBack) {
  TfrmVistaPia* view = Open();
  ASSERT_NE(nullptr, view);
  // The view opens on the editing caption, so the list starts with the one after it and the fifth
  // click must come back to editing. Only the start of each caption is compared.
  const char* const starts[5] = {"Carichi permanenti liv. 1", "Carichi accidentali liv. 1", "Esecutivo pianta liv. 1",
                                 "Schema pianta", "Editing pianta liv. 1"};
  for (int i = 0; i < 5; ++i) {
    view->DetailButton()->click();
    EXPECT_TRUE(view->windowTitle().startsWith(QString::fromLatin1(starts[i]))) << view->windowTitle().toStdString();
  }
  EXPECT_EQ(PlanEditing, DrawingOptionsTable.row[DrawingPlan][15]);
}

TEST_F(PlanViewTest, ZoomToolsClickAndBandAndTheDragMovesTheOrigin) {
  TfrmVistaPia* view = Open();
  ASSERT_NE(nullptr, view);
  cDisPianta* plan = view->Plan();
  QWidget* surface = view->Surface();
  const QPoint centre(surface->width() / 2, surface->height() / 2);

  // Zoom in about a point: the point stays under the cursor.
  const TPoint before = plan->WindowToModel({centre.x(), centre.y()});
  view->BtnZUpClick();
  Click(surface, centre);
  EXPECT_EQ(1, plan->zoomCount);
  const TPoint after = plan->WindowToModel({centre.x(), centre.y()});
  // Window points are whole pixels, so the conversion to model units and back cannot be exact. At
  // a scale of 0.05 pixels per unit, the tolerance would be 40 units.
  const double pixel = 2.0 / plan->xScale;  // model units of two pixels
  EXPECT_NEAR(before.x, after.x, pixel);
  EXPECT_NEAR(before.y, after.y, pixel);
  view->BtnZDnClick();
  // The tool stays active after a click, so two clicks after one choice of the tool take the
  // counter from 1 to -1.
  Click(surface, centre);
  Click(surface, centre);
  EXPECT_EQ(-1, plan->zoomCount);

  // The zoom panel enables its buttons by the zoom counter.
  view->BtnZoomClick();
  EXPECT_FALSE(view->ZoomPanel()->isHidden());
  EXPECT_TRUE(view->ZoomInButton()->isEnabled());

  // A band smaller than 21 pixels does nothing; a larger one zooms.
  view->BtnZWClick();
  const double scale = plan->xScale;
  Mouse(surface, QEvent::MouseButtonPress, centre);
  Mouse(surface, QEvent::MouseMove, centre + QPoint(10, 10));
  Mouse(surface, QEvent::MouseButtonRelease, centre + QPoint(10, 10));
  EXPECT_DOUBLE_EQ(scale, plan->xScale);
  // A band that is too small still ends the tool and brings back the cursor, so the zoom window
  // has to be chosen again before the next band.
  EXPECT_EQ(ViewToolCursor, view->Tool());
  view->BtnZWClick();
  // From 40 pixels before the centre to 40 after it on both axes, the band is 80 by 80 pixels,
  // well over the limit.
  Mouse(surface, QEvent::MouseButtonPress, centre - QPoint(40, 40));
  Mouse(surface, QEvent::MouseMove, centre + QPoint(40, 40));
  Mouse(surface, QEvent::MouseButtonRelease, centre + QPoint(40, 40));
  EXPECT_GT(plan->xScale, scale);
  // The band sets its own scale and puts the step counter, which stood at -1, back to 0.
  EXPECT_EQ(0, plan->zoomCount);

  // Drag by (30, -20) pixels: the origin follows, the margin is back at rest.
  view->BtnDragClick();
  // The origin is in window pixels, so the drag adds 30 to x and takes 20 from y whatever the
  // zoom.
  const TPoint origin = plan->origin;
  Mouse(surface, QEvent::MouseButtonPress, centre);
  Mouse(surface, QEvent::MouseMove, centre + QPoint(30, -20));
  Mouse(surface, QEvent::MouseButtonRelease, centre + QPoint(30, -20));
  EXPECT_EQ(origin.x + 30, plan->origin.x);
  EXPECT_EQ(origin.y - 20, plan->origin.y);
  EXPECT_EQ(300, plan->windowOffset.x);
  EXPECT_EQ(300, plan->windowOffset.y);

  // The default view fits again.
  view->BtnDefClick();
  EXPECT_EQ(0, plan->zoomCount);
}

TEST_F(PlanViewTest, ArrowKeysPanByFixedPixelsAndTextSizeScales) {
  TfrmVistaPia* view = Open();
  ASSERT_NE(nullptr, view);
  cDisPianta* plan = view->Plan();
  const TPoint origin = plan->origin;
  Key(view, Qt::Key_Left);
  EXPECT_EQ(origin.x - 5, plan->origin.x);
  // Shift makes the step ten times longer, 50 pixels instead of 5. The keys go to the view itself,
  // not to its drawing surface.
  Key(view, Qt::Key_Up, Qt::ShiftModifier);
  EXPECT_EQ(origin.y - 50, plan->origin.y);
  Key(view, Qt::Key_Left, Qt::ControlModifier);  // Ctrl: ignored
  // Still 5 less than at the start, from the first key alone: the Ctrl press added nothing.
  EXPECT_EQ(origin.x - 5, plan->origin.x);

  const double factor = plan->textFactor;
  view->BtnFupClick();
  EXPECT_DOUBLE_EQ(factor * 1.2, plan->textFactor);
  view->BtnFdnClick();
  view->BtnFdnClick();
  // After one step up and two down the text factor must still be 1.0 or more.
  EXPECT_GE(plan->textFactor, 1.0);
}

TEST_F(PlanViewTest, ARefreshPostedThroughTheTagRedrawsAtTheNextPaint) {
  TfrmVistaPia* view = Open();
  ASSERT_NE(nullptr, view);
  DrawingOptionsTable.row[DrawingPlan][15] = PlanSchema;
  // The changed option shows only once the view redraws. The command waits in the view's tag until
  // a paint carries it out, and the tag's command going back to 0 tells the test that the redraw
  // is done.
  PostFormCommand(WindowName::frmVistaPia, FormCommandReload);
  view->Surface()->repaint();
  EXPECT_TRUE(WaitUntil([view] { return GetFormCommand(view->Tag()) == 0; }));
  EXPECT_EQ(QStringLiteral("Schema pianta"), view->windowTitle());
}

TEST_F(PlanViewTest, MouseMoveShowsTheModelPointInMetres) {
  TfrmVistaPia* view = Open();
  ASSERT_NE(nullptr, view);
  QWidget* surface = view->Surface();
  // With no button held this is a hover, so it updates the readout without starting a drag.
  Mouse(surface, QEvent::MouseMove, QPoint(50, 60), Qt::NoButton);
  TPoint p = view->Plan()->WindowToModel({50, 60});
  // The expected text follows the same order as the readout: pixel to model point, snap to the
  // step in column 12, then millimetres to metres with two decimals. A snapped point (3500, 4200)
  // reads "3.50 , 4.20".
  SnapToGrid(p, DrawingOptionsTable.row[DrawingPlan][12]);  // "Snap" is on: the point on the grid
  EXPECT_EQ(QString::number(p.x * 0.001, 'f', 2) + QStringLiteral(" , ") + QString::number(p.y * 0.001, 'f', 2),
            view->StatusText(0));
}

}  // namespace
