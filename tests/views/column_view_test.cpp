// The column reinforcement view opened from the main window on the storey of
// the drawing tests: caption, screen probes of the current run, the bar and
// stirrup edits of the mouse (each in the table at once and kept by a save
// and a reopen), the histogram values, the status bar, and a level outside
// the stack.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <filesystem>

#include "app/main_form.h"
#include "app/view_layer.h"
#include "app/window_factory.h"
#include "design/columns/column_stack.h"
#include "model/building.h"
#include "model/hub/flux.h"
#include "model/records/limit_state.h"
#include "model/records/project.h"
#include "model/records/settings.h"
#include "model/reinforcement/column_bar_table.h"
#include "model/reinforcement/reinf_tables.h"
#include "platform/qt/qt_canvas.h"
#include "rebardrawing/columns/column_picks.h"
#include "tests/support/column_rebar_building.h"
#include "tests/support/column_runs.h"
#include "tests/support/layer_doubles.h"
#include "tests/support/qt_app.h"
#include "tests/support/test_folder.h"
#include "tests/views/main_form_views.h"
#include "views/column_view.h"
#include "views/sheet_windows.h"

namespace {

// The application's own view layer, except that a request for the model window does nothing, so
// these tests run without that window.
class ColumnViewLayer : public PelsarViewLayer {
 public:
  void ShowModelWindow() override {}
};

// GoogleTest builds a new fixture for each test, but the building, Flux, the project settings and
// frmVistaPil are globals. SetUp therefore gives the ones the tests lean on a known value, and a
// test that needs another value sets it before Open, so that the first drawing already sees it.
class ColumnView : public ::testing::Test {
 protected:
  ColumnViewLayer views;
  void SetUp() override {
    StartMainFormWithViews(form, views, 1100, 850);
    CreateBuilding();
    MakeColumnRebarBuilding(1);
    ProjectStateFlags.flag[FlagElastic] = 0;
    ProjectStateFlags.flag[FlagColumnsDesigned] = 1;
    ProjectParameters.designCode = DesignCode2008;
    Flux.level = 1;
    Flux.columnLine = 1;
    Flux.columnBar = 1;
  }
  // Runs after a failed ASSERT too, so a test can return early or end with its view still open.
  void TearDown() override { StopMainFormWithViews(form); }
  // Opens the view the way a user does, through the menu action, and returns once the window is
  // visible and has no form command pending. The checks inside are EXPECTs and do not stop the
  // test: if the window never appears the result is null, which is why callers assert on it before
  // using the view.
  TfrmVistaPil* Open() {
    // The enabled state has to be brought up to date first, since triggering a disabled action
    // does nothing.
    form->UpdateMenuItems();
    QAction* pilastri = form->Action("EditArmPil");
    EXPECT_TRUE(pilastri && pilastri->isEnabled());
    if (pilastri) pilastri->trigger();
    EXPECT_TRUE(WaitUntil([] { return frmVistaPil != nullptr && frmVistaPil->isVisible(); }));
    if (frmVistaPil) {
      EXPECT_TRUE(WaitUntil([] { return GetFormCommand(frmVistaPil->Tag()) == 0; }));
      EXPECT_TRUE(Settle());
    }
    return frmVistaPil;
  }
  static ColumnReinfRecord& Record() { return ColumnReinfTable[0]; }
  // A reference into the live table: a mouse edit can be read here at once, while a value written
  // here needs RefreshDrawing before it is on the screen. The index is 0-based and Flux.columnBar
  // 1-based, so run 1 is RunAt(0).
  static ColumnBarRun& RunAt(int i) { return ColumnRuns(Record())[i]; }
  static ColumnStirrupRecord& StirrupAt(int i) { return ColumnStirrups(Record())[i]; }
  // Goes through frmVistaPil, so it may be used only between a successful Open and the closing of
  // the view.
  static cDisArmPil& D() { return *frmVistaPil->Column(); }
  static QPoint WindowPoint(TPoint model) {
    const TPoint w = D().ModelToWindow(model);
    return {w.x, w.y};
  }
  static void Mouse(QEvent::Type type, QPoint at, Qt::MouseButton button) {
    QWidget* w = frmVistaPil->Surface();
    // The last but one argument is the set of buttons still held: none on a release, because the
    // button has just gone up. sendEvent delivers synchronously, so the handler has finished when
    // this returns.
    QMouseEvent event(type, QPointF(at), w->mapToGlobal(QPointF(at)), button,
                      type == QEvent::MouseButtonRelease ? Qt::MouseButtons() : Qt::MouseButtons(button), Qt::NoModifier);
    QApplication::sendEvent(w, &event);
  }
  static void Click(TPoint model, Qt::MouseButton b = Qt::LeftButton) {
    Mouse(QEvent::MouseButtonPress, WindowPoint(model), b);
    Mouse(QEvent::MouseButtonRelease, WindowPoint(model), b);
  }
  // An edit changes the table during the click, but its redraw comes later as a form command. This
  // repaints until that command is cleared; without it the next click could be aimed at positions
  // of the old drawing.
  static void Refreshed() {
    EXPECT_TRUE(WaitUntil([] {
      frmVistaPil->Surface()->repaint();
      return GetFormCommand(frmVistaPil->Tag()) == 0;
    }));
  }
  // The bar of group g in the foot (end 0) or head section, as placed.
  static TPoint BarAt(int g, int end) {
    const ColumnBarGroup& b = GeoPil->barGroups[static_cast<size_t>(g)];
    // The faces of the first zone serve for both ends; only the origin of the section changes
    // between foot and head.
    const colrebar::ColumnSectionFaces f = colrebar::FacesOfZone(GeoPil->zones[0], D().D);
    // A bar's planPoint is relative to the column line, so that line is first located inside the
    // drawn section and the bar's offset added to it.
    const TPoint r = colrebar::ColumnLinePointInSection(f, end ? D().headSection : D().footSection);
    return {r.x + b.planPoint.x, r.y + b.planPoint.y};
  }
  // Looks at the 3 x 3 pixels around the point, which absorbs a rounding of one pixel. It reads
  // the bitmap, hence device coordinates here and window coordinates for the mouse. Without a Qt
  // bitmap it returns false, the same answer as for a colour not found.
  static bool ColourNear(TPoint model, QRgb colour) {
    auto* bitmap = dynamic_cast<QtCanvasBitmap*>(D().bitmap.get());
    if (!bitmap) return false;
    const QImage& image = bitmap->Image();
    const TPoint d = D().ModelToDevice(model);
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        const QPoint p(d.x + dx, d.y + dy);
        // The mask drops the alpha byte, so just red, green and blue are compared.
        if (image.rect().contains(p) && (image.pixel(p) & 0xFFFFFF) == (colour & 0xFFFFFF)) return true;
      }
    return false;
  }

  TMainForm* form = nullptr;
};

TEST_F(ColumnView, OpensFromTheMenuWithColumnAndLevelsInItsCaption) {
  TfrmVistaPil* view = Open();
  ASSERT_NE(nullptr, view);
  EXPECT_EQ(QStringLiteral("Carpenteria armature nel pilastro 1:  liv. 0-1"), view->windowTitle());
  EXPECT_EQ(view->Column(), ColumnViewDrawing);
  EXPECT_EQ(DrawingColumnReinf, Flux.drawingKind);
  EXPECT_EQ(QStringLiteral("Clicca un ferro o un istogramma di verifica"), view->StatusText(3));
  view->Close();
  EXPECT_TRUE(WaitUntil([] { return frmVistaPil == nullptr; }));
  EXPECT_EQ(nullptr, ColumnViewDrawing);
}

TEST_F(ColumnView, TheCurrentRunIsRedInBothSectionsAndBlackWhenAnotherIsCurrent) {
  ASSERT_NE(nullptr, Open());
  // Group 0 belongs to run 1 (current).
  ASSERT_EQ(GeoPil->barGroups[0].run, 0);
  EXPECT_TRUE(ColourNear(BarAt(0, 0), qRgb(255, 0, 0)));
  EXPECT_TRUE(ColourNear(BarAt(0, 1), qRgb(255, 0, 0)));
  Flux.SetCurrent(SelectionColumnBar, 2);
  // The change of selection is drawn later, so the colours are polled. Red must also be gone from
  // the foot bar, because black alone could come from a neighbouring pixel.
  EXPECT_TRUE(WaitUntil([] {
    return ColourNear(BarAt(0, 0), qRgb(0, 0, 0)) && !ColourNear(BarAt(0, 0), qRgb(255, 0, 0)) &&
           ColourNear(BarAt(0, 1), qRgb(0, 0, 0));
  }));
  EXPECT_TRUE(ColourNear(BarAt(2, 0), qRgb(255, 0, 0)));
}

TEST_F(ColumnView, InsertingOnTheHeadsTopFace) {
  ASSERT_NE(nullptr, Open());
  frmVistaPil->BtnFerroClick();
  frmVistaPil->BtnInsFeClick();
  // A section's origin is its left edge at mid-depth, with y growing upwards: half the width
  // across and half the depth plus 10 up lies just outside the top face.
  const TPoint top{D().headSection.x + D().W / 2, D().headSection.y + D().D / 2 + 10};
  const int runs = Record().runCount;
  // A right click: side 2 over the head zone only.
  Click(top, Qt::RightButton);
  ASSERT_EQ(Record().runCount, runs + 1);
  bool found = false;
  // The new run is searched for by side and zones, so the test does not depend on where in the
  // table it is put.
  for (int i = 0; i < Record().runCount; ++i)
    if (RunAt(i).side == 2 && RunAt(i).firstZone == 2 && RunAt(i).lastZone == 2) found = true;
  EXPECT_TRUE(found);
  Refreshed();
  // A left click: both zones of the storey.
  Click(top, Qt::LeftButton);
  found = false;
  for (int i = 0; i < Record().runCount; ++i)
    if (RunAt(i).side == 2 && RunAt(i).firstZone == 1 && RunAt(i).lastZone == 2) found = true;
  EXPECT_TRUE(found);
}

TEST_F(ColumnView, DiametersStepToTheirLimits) {
  ASSERT_NE(nullptr, Open());
  frmVistaPil->BtnFerroClick();
  frmVistaPil->BtnModFeClick();
  // Diameters move in steps of 2, up on a right click and down on a left one: 34 goes to 36 and,
  // below, 8 to 6.
  RunAt(0).diameter = 34;
  frmVistaPil->RefreshDrawing();
  Click(BarAt(0, 0), Qt::RightButton);
  EXPECT_EQ(RunAt(0).diameter, 36);
  Refreshed();
  RunAt(0).diameter = 8;
  frmVistaPil->RefreshDrawing();
  Click(BarAt(0, 0), Qt::LeftButton);
  EXPECT_EQ(RunAt(0).diameter, 6);
}

TEST_F(ColumnView, StirrupQuartersKeepTheirLimitsAndUniformTurnsDifferentiated) {
  // Equal records are what make the stirrups uniform. They are prepared before Open so that the
  // first drawing already finds them so.
  StirrupAt(1) = StirrupAt(0);
  StirrupAt(0).spacing = 40;
  StirrupAt(1).spacing = 40;
  StirrupAt(0).legsSecondary = 2;
  ASSERT_NE(nullptr, Open());
  ASSERT_EQ(D().uniformStirrups, 1);
  frmVistaPil->BtnStaffaClick();
  frmVistaPil->BtnModStfClick();
  // Left edge at mid-depth again: a quarter or three quarters of W across, and D / 4 up or down,
  // is the middle of each quarter.
  const TPoint o = D().endStirrups;
  // Quarter 2 (lower right): a spacing of 40 stays on an increase.
  Click({o.x + 3 * D().W / 4, o.y - D().D / 4}, Qt::RightButton);
  EXPECT_EQ(StirrupAt(0).spacing, 40);
  Refreshed();
  // Quarter 4 (upper left): 2 legs stay on a decrease.
  Click({o.x + D().W / 4, o.y + D().D / 4}, Qt::LeftButton);
  EXPECT_EQ(StirrupAt(0).legsSecondary, 2);
  Refreshed();
  // Quarter 1 (lower left): one click on the diameter makes the records differ.
  Click({o.x + D().W / 4, o.y - D().D / 4}, Qt::LeftButton);
  EXPECT_EQ(StirrupAt(0).diameter, 6);
  Refreshed();
  EXPECT_EQ(D().uniformStirrups, 0);
  EXPECT_EQ(D().StirrupNotes()[0], "Staffatura differenziata");
}

TEST_F(ColumnView, StatusPanelZeroTogglesTheCheckKindAndEditsSurviveASave) {
  ProjectStateFlags.flag[FlagElastic] = 1;
  ASSERT_NE(nullptr, Open());
  EXPECT_EQ(QStringLiteral("Verifica a flessione"), frmVistaPil->StatusText(0));
  frmVistaPil->StatusBarMouseDown(0);
  EXPECT_EQ(QStringLiteral("Verifica a taglio"), frmVistaPil->StatusText(0));
  // Deleting one bar of a run of two leaves one; kept by a save and a reopen.
  frmVistaPil->BtnFerroClick();
  frmVistaPil->BtnCanFeClick();
  Click(BarAt(0, 0));
  ASSERT_EQ(RunAt(0).count, 1);
  Refreshed();
  ProjectStateFlags.flag[FlagElastic] = 0;
  const std::filesystem::path folder = FreshTestFolder("column-view");
  const std::string path = (folder / "edited.pel").string();
  ASSERT_TRUE(Building->Save(1, path));
  // The view has to be gone before the building it draws is destroyed, and closing is not
  // immediate, hence the wait.
  frmVistaPil->Close();
  EXPECT_TRUE(WaitUntil([] { return frmVistaPil == nullptr; }));
  // With the building in memory thrown away, the count of 1 read below can only come from the
  // file.
  DestroyBuilding();
  CreateBuilding();
  ASSERT_TRUE(Building->Open(1, path));
  EXPECT_EQ(ColumnRuns(ColumnReinfTable[0])[0].count, 1);
  std::filesystem::remove_all(folder);
}

TEST_F(ColumnView, ALevelOutsideTheStackIsNotPresentAndBlank) {
  // The fixture's column has one storey, levels 0-1, so level 2 lies above its stack.
  Flux.level = 2;
  ASSERT_NE(nullptr, Open());
  frmVistaPil->RefreshDrawing();
  EXPECT_TRUE(frmVistaPil->windowTitle().endsWith(QStringLiteral(" (non presente)"))) << frmVistaPil->windowTitle().toStdString();
}

}  // namespace

namespace {

TEST_F(ColumnView, ThePrintPreviewShowsTheStoreyOfTheView) {
  ASSERT_NE(nullptr, Open());
  frmVistaPil->BtnPrinterClick();
  ASSERT_TRUE(WaitUntil([] { return frmDSprw != nullptr; }));
  ASSERT_NE(nullptr, frmDSprw->Item());
  EXPECT_EQ(frmDSprw->Item()->kind, DrawingColumnReinf);
  EXPECT_EQ(frmDSprw->Item()->element1, 1);  // the level
  EXPECT_EQ(frmDSprw->Item()->element2, 1);  // the column line
  EXPECT_NE(nullptr, frmDSprw->Item()->drawing);
  // The preview is a window of its own, so the test closes it and waits for it to go.
  frmDSprw->close();
  EXPECT_TRUE(WaitUntil([] { return frmDSprw == nullptr; }));
}

}  // namespace

namespace {

TEST_F(ColumnView, AHistogramArmShowsItsValuesWhileTheButtonIsDown) {
  ProjectStateFlags.flag[FlagElastic] = 1;
  Flux.limitState = 3;
  LimitStateTable[3].strengthCheck = 1;
  LimitStateTable[3].stressCheck = 0;
  ASSERT_NE(nullptr, Open());
  // Same index as Flux.limitState above: the histogram takes its values from the state of the
  // current limit state.
  ColumnZoneState& s = GeoPil->zones[0].states[3];
  s.moment[0] = -12340000;
  s.resistingMoment[0] = 25000000;
  // A value far from the other two, which would stand out if the hint took the wrong resisting
  // moment.
  s.otherResistingMoment[0] = 1e9;
  frmVistaPil->RefreshDrawing();
  // The point below uses fixed offsets, 200 + 120 = 320 from the histogram's origin, so the size
  // is pinned first.
  ASSERT_EQ(D().H, 400);
  const TPoint arm{D().footHistogram.x + 200 + 120, D().footHistogram.y};
  Mouse(QEvent::MouseButtonPress, WindowPoint(arm), Qt::LeftButton);
  EXPECT_TRUE(frmVistaPil->HintLabel()->isVisible());
  // Moments are shown divided by 1e6, and the resisting one takes the sign of the acting one:
  // -12340000 reads -12.34 and 25000000 reads -25.00.
  EXPECT_EQ(QStringLiteral(" Ma/Mu: -12.34/-25.00 "), frmVistaPil->HintLabel()->text());
  Mouse(QEvent::MouseButtonRelease, WindowPoint(arm), Qt::LeftButton);
  EXPECT_FALSE(frmVistaPil->HintLabel()->isVisible());
}

// Narrowed by its right edge as far as the window goes, the view still shows
// each tool's prompt whole, on more lines where one is too short, and the
// texts of the other status panels too.
TEST_F(ColumnView, NarrowedAsFarAsItGoesEveryPromptReadsWhole) {
  ProjectStateFlags.flag[FlagElastic] = 1;  // the check panels carry their texts
  ASSERT_NE(nullptr, Open());
  ExpectEveryPromptWholeWhenNarrowed(frmVistaPil);
}

}  // namespace
