// The footing reinforcement view opened from the main window on the footing
// of the drawing tests: caption, screen probes of the current bar, the bar
// edits of the mouse (each in the table at once and kept by a save and a
// reopen), the check-value hint, the status bar, and a column line without
// footing.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <filesystem>

#include "app/main_form.h"
#include "app/view_layer.h"
#include "design/footings/footing.h"
#include "model/building.h"
#include "model/geometry.h"
#include "model/hub/flux.h"
#include "model/records/limit_state.h"
#include "model/records/project.h"
#include "model/records/settings.h"
#include "model/reinforcement/footing_bar_table.h"
#include "model/reinforcement/reinf_tables.h"
#include "platform/qt/qt_canvas.h"
#include "tests/support/footing_rebar_building.h"
#include "tests/support/layer_doubles.h"
#include "tests/support/qt_app.h"
#include "tests/support/test_folder.h"
#include "tests/views/main_form_views.h"
#include "views/footing_view.h"

namespace {

class FootingViewLayer : public PelsarViewLayer {
 public:
  void ShowModelWindow() override {}
};

class FootingView : public ::testing::Test {
 protected:
  FootingViewLayer views;
  void SetUp() override {
    StartMainFormWithViews(form, views, 1100, 850);
    CreateBuilding();
    MakeFootingRebarBuilding();
    ProjectParameters.designCode = DesignCode2008;
    ProjectParameters.seismicLimitStates = 0;
    FootingBarTemplate = FootingBarRecord{1, 12, 1, 0};
  }
  void TearDown() override { StopMainFormWithViews(form); }
  TfrmVistaPln* Open() {
    form->UpdateMenuItems();
    QAction* plinti = form->Action("EditArmPln");
    EXPECT_TRUE(plinti && plinti->isEnabled());
    if (plinti) plinti->trigger();
    EXPECT_TRUE(WaitUntil([] { return frmVistaPln != nullptr && frmVistaPln->isVisible(); }));
    if (frmVistaPln) {
      EXPECT_TRUE(WaitUntil([] { return GetFormCommand(frmVistaPln->Tag()) == 0; }));
      EXPECT_TRUE(Settle());
    }
    return frmVistaPln;
  }
  static FootingReinfRecord& Record() { return FootingReinfTable[0]; }
  static FootingBarRecord& Bar(int i) { return FootingBars(Record())[i]; }
  // The ends of the main run of the copy of bar group i (0-based).
  static void CopySegment(int i, TPoint& a, TPoint& b) {
    const cDisArmPln& d = *frmVistaPln->Footing();
    for (int k = 0; k < GeoPln->barShapeCount; ++k) {
      const FootingBarShape& s = GeoPln->barShapes[static_cast<size_t>(k)];
      if (s.bar != i) continue;
      const bool secondary = (Bar(i).barKind & 2) != 0;
      const TPoint o = secondary ? TPoint{d.secondaryOrigin.x + s.stackOffset, d.secondaryOrigin.y}
                                 : TPoint{d.primaryOrigin.x, d.primaryOrigin.y + s.stackOffset};
      a = {o.x + s.vertices[3].x, o.y + s.vertices[3].y};
      b = {o.x + s.vertices[4].x, o.y + s.vertices[4].y};
      return;
    }
    ADD_FAILURE() << "no shape of bar " << i;
    a = b = {0, 0};
  }
  // Its middle.
  static TPoint CopyMiddle(int i) {
    TPoint a{0, 0}, b{0, 0};
    CopySegment(i, a, b);
    return {(a.x + b.x) / 2, (a.y + b.y) / 2};
  }
  static QPoint WindowPoint(TPoint model) { return ViewWindowPoint(*frmVistaPln, model); }
  static void Mouse(QEvent::Type type, QPoint at, Qt::MouseButton button) { SendViewMouse(*frmVistaPln, type, at, button); }
  static void Click(TPoint model, Qt::MouseButton b = Qt::LeftButton) {
    ClickView(*frmVistaPln, model, b);
    Refreshed();
  }
  // Waits for the posted refresh of an edit to be drawn.
  static void Refreshed() {
    EXPECT_TRUE(WaitUntil([] {
      frmVistaPln->Surface()->repaint();
      return GetFormCommand(frmVistaPln->Tag()) == 0;
    }));
  }
  // How many of the points along the main run of the copy of bar group i
  // show `colour` (see ViewColourAlong): its label and length stand over and
  // under its middle.
  static int CopyColour(int i, QRgb colour) {
    TPoint a{0, 0}, b{0, 0};
    CopySegment(i, a, b);
    return ViewColourAlong(*frmVistaPln, a, b, colour);
  }
  void Tool(void (TfrmVistaPln::*button)()) {
    frmVistaPln->BtnFerroClick();
    EXPECT_TRUE(frmVistaPln->BarPanel()->isVisible());
    (frmVistaPln->*button)();
    EXPECT_FALSE(frmVistaPln->BarPanel()->isVisible());
  }

  TMainForm* form = nullptr;
};

TEST_F(FootingView, OpensFromTheMenuWithColumnLineAndLevelInItsCaption) {
  TfrmVistaPln* view = Open();
  ASSERT_NE(nullptr, view);
  EXPECT_EQ(QStringLiteral("Carpenteria armature nel plinto 1 al livello 0"), view->windowTitle());
  EXPECT_EQ(Flux.drawingKind, DrawingFootingReinf);
  EXPECT_EQ(QStringLiteral("Individua/Interroga"), view->StatusText(2));
  EXPECT_EQ(QStringLiteral("Clicca un ferro o un istogramma di verifica"), view->StatusText(3));
  view->BtnFerroClick();
  view->BtnCanFeClick();
  EXPECT_EQ(QStringLiteral("Elimina ferro"), view->StatusText(2));
  EXPECT_EQ(QStringLiteral("Clicca per eliminare un ferro"), view->StatusText(3));
}

TEST_F(FootingView, TheCurrentBarIsRedAtItsCopyAndThePreviousOneBlack) {
  ASSERT_NE(nullptr, Open());
  Flux.SetCurrent(SelectionFootingBar, 1);
  frmVistaPln->RefreshDrawing();
  EXPECT_GE(CopyColour(0, qRgb(255, 0, 0)), kMostAlong);
  EXPECT_GE(CopyColour(1, qRgb(0, 0, 0)), kMostAlong);
  EXPECT_EQ(CopyColour(1, qRgb(255, 0, 0)), 0);
  // Through the hub: the view's ShowCurrentBar draws over the bitmap.
  Flux.SetCurrent(SelectionFootingBar, 2);
  EXPECT_GE(CopyColour(1, qRgb(255, 0, 0)), kMostAlong);
  EXPECT_GE(CopyColour(0, qRgb(0, 0, 0)), kMostAlong);
  EXPECT_EQ(CopyColour(0, qRgb(255, 0, 0)), 0);
  // A click on a copy makes it current.
  Click(CopyMiddle(2));
  EXPECT_EQ(Flux.footingBar, 3);
}

TEST_F(FootingView, TheFirstDeleteClickSelectsTheSecondRemovesABarOrTheRecord) {
  ASSERT_NE(nullptr, Open());
  Flux.SetCurrent(SelectionFootingBar, 1);
  Tool(&TfrmVistaPln::BtnCanFeClick);
  Click(CopyMiddle(1));
  EXPECT_EQ(Flux.footingBar, 2);
  EXPECT_EQ(Bar(1).count, 3);
  Click(CopyMiddle(1));
  EXPECT_EQ(Bar(1).count, 2);
  // A group of one bar goes, kept in the template, while 3 groups remain.
  Bar(1).count = 1;
  Click(CopyMiddle(1));
  ASSERT_EQ(Record().barCount, 2);
  EXPECT_EQ(FootingBarTemplate.count, 1);
  EXPECT_EQ(FootingBarTemplate.diameter, 12);
  // With two groups left the last bar stays; the template still copies it.
  Bar(0).count = 1;
  Bar(0).diameter = 16;
  Flux.SetCurrent(SelectionFootingBar, 1);
  Click(CopyMiddle(0));
  EXPECT_EQ(Record().barCount, 2);
  EXPECT_EQ(Bar(0).count, 1);
  EXPECT_EQ(FootingBarTemplate.diameter, 16);
  // Delete then insert below the plan: the group comes back, open, primary.
  Tool(&TfrmVistaPln::BtnInsFeClick);
  Click({450, 1200});
  ASSERT_EQ(Record().barCount, 3);
  EXPECT_EQ(Bar(2).count, 1);
  EXPECT_EQ(Bar(2).diameter, 16);
  EXPECT_EQ(Bar(2).barKind, 0);
  EXPECT_EQ(Flux.footingBar, 3);
}

TEST_F(FootingView, DiameterClicksKeepTheLimits) {
  ASSERT_NE(nullptr, Open());
  Tool(&TfrmVistaPln::BtnModFeClick);
  Bar(0).diameter = 34;
  Flux.SetCurrent(SelectionFootingBar, 1);
  Click(CopyMiddle(0), Qt::RightButton);
  EXPECT_EQ(Bar(0).diameter, 36);
  Click(CopyMiddle(0), Qt::RightButton);
  EXPECT_EQ(Bar(0).diameter, 36);
  Bar(0).diameter = 8;
  Click(CopyMiddle(0), Qt::LeftButton);
  EXPECT_EQ(Bar(0).diameter, 6);
  Click(CopyMiddle(0), Qt::LeftButton);
  EXPECT_EQ(Bar(0).diameter, 6);
  // The type tool opens and closes in the same direction.
  Tool(&TfrmVistaPln::BtnQuoFeClick);
  Click(CopyMiddle(2));
  EXPECT_EQ(Bar(2).barKind, 2);  // the first click selects
  Click(CopyMiddle(2));
  EXPECT_EQ(Bar(2).barKind, 3);
}

TEST_F(FootingView, InsertsWithTheInitialTemplateBelowAndRightOfThePlan) {
  ASSERT_NE(nullptr, Open());
  Tool(&TfrmVistaPln::BtnInsFeClick);
  Click({450, 1200});
  ASSERT_EQ(Record().barCount, 4);
  EXPECT_EQ(Bar(3).count, 1);
  EXPECT_EQ(Bar(3).diameter, 12);
  EXPECT_EQ(Bar(3).barKind, 0);
  EXPECT_EQ(Flux.footingBar, 4);
  Click({1200, 450});
  ASSERT_EQ(Record().barCount, 5);
  EXPECT_EQ(Bar(4).barKind, 2);
  // On a copy: one bar more.
  Click(CopyMiddle(0));
  EXPECT_EQ(Bar(0).count, 5);
  // Nowhere: nothing.
  Click({-2000, -2000});
  EXPECT_EQ(Record().barCount, 5);
}

TEST_F(FootingView, TheMomentBandShowsItsRatioWhileTheButtonIsHeld) {
  ProjectStateFlags.flag[FlagElastic] = 1;
  Flux.limitState = 3;
  ASSERT_LT(3, LimitStateTable.Capacity());
  LimitStateTable[3].strengthCheck = 1;
  LimitStateTable[3].stressCheck = 0;
  ASSERT_NE(nullptr, Open());
  ASSERT_EQ(frmVistaPln->Footing()->checkDiagrams, 1);
  const cDisArmPln& d = *frmVistaPln->Footing();
  const int32_t u = d.checkSize / 8;
  const TPoint band{d.checkCentre.x + u + 3 * u / 2, d.checkCentre.y + u / 2};
  Mouse(QEvent::MouseButtonPress, WindowPoint(band), Qt::LeftButton);
  QLabel* hint = frmVistaPln->HintLabel();
  EXPECT_TRUE(hint->isVisible());
  EXPECT_TRUE(hint->text().startsWith(QStringLiteral("Ma/Mu: "))) << hint->text().toStdString();
  Mouse(QEvent::MouseButtonRelease, WindowPoint(band), Qt::LeftButton);
  EXPECT_FALSE(hint->isVisible());
  // The shear band beside it.
  const TPoint shear{band.x, d.checkCentre.y - u / 2};
  Mouse(QEvent::MouseButtonPress, WindowPoint(shear), Qt::LeftButton);
  EXPECT_TRUE(hint->text().startsWith(QStringLiteral("Ta/Tu: "))) << hint->text().toStdString();
  Mouse(QEvent::MouseButtonRelease, WindowPoint(shear), Qt::LeftButton);
}

TEST_F(FootingView, TheLimitStatePanelCyclesFourStatesAndNotUnderTheAllowableStressCode) {
  ProjectParameters.designCode = DesignCode2008;
  Flux.limitState = 0;
  ASSERT_NE(nullptr, Open());
  QLabel* panel = frmVistaPln->StatusPanel(1);
  const QPoint at(panel->width() / 2, panel->height() / 2);
  std::vector<int> seen;
  for (int i = 0; i < 4; ++i) {
    QMouseEvent event(QEvent::MouseButtonPress, QPointF(at), panel->mapToGlobal(QPointF(at)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(panel, &event);
    seen.push_back(Flux.limitState);
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 0}));
  ProjectParameters.designCode = DesignCodeAllowable96;
  frmVistaPln->StatusBarMouseDown(1);
  EXPECT_EQ(Flux.limitState, 0);
}

TEST_F(FootingView, EditsSurviveASaveAndAReopen) {
  ASSERT_NE(nullptr, Open());
  Tool(&TfrmVistaPln::BtnModFeClick);
  Flux.SetCurrent(SelectionFootingBar, 3);
  Click(CopyMiddle(2), Qt::RightButton);
  EXPECT_EQ(Bar(2).diameter, 16);
  const std::filesystem::path folder = FreshTestFolder("footing-view");
  const std::string path = (folder / "edited.pel").string();
  ASSERT_TRUE(Building->Save(1, path));
  frmVistaPln->Close();
  EXPECT_TRUE(WaitUntil([] { return frmVistaPln == nullptr; }));
  DestroyBuilding();
  CreateBuilding();
  ASSERT_TRUE(Building->Open(1, path));
  ASSERT_EQ(FootingReinfTable[0].barCount, 3);
  EXPECT_EQ(FootingBars(FootingReinfTable[0])[2].diameter, 16);
  std::filesystem::remove_all(folder);
}

TEST_F(FootingView, AColumnLineWithoutFootingShowsAWhiteDrawing) {
  Flux.columnLine = 2;
  ASSERT_NE(nullptr, Open());
  EXPECT_EQ(QStringLiteral("Carpenteria armature nel plinto 2 al livello 0 (non presente)"), frmVistaPln->windowTitle());
  auto* bitmap = dynamic_cast<QtCanvasBitmap*>(frmVistaPln->Footing()->bitmap.get());
  ASSERT_NE(nullptr, bitmap);
  const QImage& image = bitmap->Image();
  int coloured = 0;
  for (int y = 0; y < image.height(); y += 3)
    for (int x = 0; x < image.width(); x += 3) coloured += (image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
  EXPECT_EQ(coloured, 0);
  // The tools find nothing.
  Tool(&TfrmVistaPln::BtnInsFeClick);
  Click({450, 1200});
  EXPECT_EQ(FootingReinfTable[1].barCount, 0);
}

TEST_F(FootingView, TheScreenFitReservesRoomForTheCheckTitle) {
  ProjectStateFlags.flag[FlagElastic] = 1;
  ASSERT_NE(nullptr, Open());
  cDisArmPln& d = *frmVistaPln->Footing();
  GeoPln->barShapeCount = 0;
  d.ComputeExtents();
  d.SelectFont(0, TruncToInt32(d.textHeights[1] * d.xScale));
  const int32_t w = d.TextWidth("C. Quasi Perm.") / 2;
  EXPECT_EQ(d.extents[2], std::max(d.secondaryOrigin.x + d.textHeights[1] + 50,
                                   d.checkCentre.x + std::max(d.checkSize / 2, w) + 50));
  // A fresh screen drawing measures the title before its first fit.
  cDisArmPln fresh(400, 600);
  EXPECT_GT(fresh.xScale, 0);
  fresh.SelectFont(0, TruncToInt32(fresh.textHeights[1] * fresh.xScale));
  const int32_t w2 = fresh.TextWidth("C. Quasi Perm.") / 2;
  EXPECT_GE(fresh.extents[2] + 20, fresh.checkCentre.x + w2 + 50);
}

// Narrowed by its right edge as far as the window goes, the view still shows
// each tool's prompt whole, on more lines where one is too short, and the
// texts of the other status panels too.
TEST_F(FootingView, NarrowedAsFarAsItGoesEveryPromptReadsWhole) {
  ProjectStateFlags.flag[FlagElastic] = 1;  // the check panels carry their texts
  ASSERT_NE(nullptr, Open());
  ExpectEveryPromptWholeWhenNarrowed(frmVistaPln);
}

}  // namespace
