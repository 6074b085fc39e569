// The beam reinforcement view opened from the main window on the two-span
// line of the drawing tests: caption, screen probes of the current group,
// the bar and stirrup edits of the mouse (each in the table at once and kept
// by a save and a reopen), the status bar, and a frame without beams.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <cmath>
#include <filesystem>

#include "app/main_form.h"
#include "app/view_layer.h"
#include "app/window_factory.h"
#include "design/beams/beam_line.h"
#include "model/building.h"
#include "model/hub/flux.h"
#include "model/messages.h"
#include "model/records/project.h"
#include "model/records/settings.h"
#include "model/records/span.h"
#include "model/reinforcement/beam_bar_table.h"
#include "model/reinforcement/reinf_tables.h"
#include "platform/qt/qt_canvas.h"
#include "tests/analysis/check/check_fixture.h"
#include "tests/support/beam_rebar_building.h"
#include "tests/support/layer_doubles.h"
#include "tests/support/qt_app.h"
#include "tests/support/test_folder.h"
#include "tests/views/main_form_views.h"
#include "views/beam_view.h"

namespace {

class BeamViewLayer : public PelsarViewLayer {
 public:
  void ShowModelWindow() override {}
};

class BeamView : public ::testing::Test {
 protected:
  BeamViewLayer views;
  void SetUp() override {
    StartMainFormWithViews(form, views, 1100, 850);
    CreateBuilding();
    MakeBeamRebarBuilding();
    ProjectParameters.designCode = DesignCode2008;
    Flux.level = 1;
    Flux.frame = 1;
    Flux.beamBar = 1;
  }
  void TearDown() override { StopMainFormWithViews(form); }
  TfrmVistaTrv* Open() {
    form->UpdateMenuItems();
    QAction* travi = form->Action("EditArmTrv");
    EXPECT_TRUE(travi && travi->isEnabled());
    if (travi) travi->trigger();
    EXPECT_TRUE(WaitUntil([] { return frmVistaTrv != nullptr && frmVistaTrv->isVisible(); }));
    if (frmVistaTrv) {
      EXPECT_TRUE(WaitUntil([] { return GetFormCommand(frmVistaTrv->Tag()) == 0; }));
      EXPECT_TRUE(Settle());
    }
    return frmVistaTrv;
  }
  static BeamReinfRecord& Record() { return BeamReinfTable.At(1, 0); }
  static BeamBarRun& RunAt(int i) { return BeamRuns(Record())[i]; }
  // The ends of the main segment of the first schedule group of run `run`
  // (0-based), as drawn.
  static bool ScheduleSegment(int run, TPoint& a, TPoint& b) {
    const cGeoTrv& line = *BeamLineGeometry;
    cDisArmTrv& d = *frmVistaTrv->Beams();
    for (int g = 0; g < line.barGroupCount; ++g) {
      const BeamBarGroup& group = line.barGroups[static_cast<size_t>(g)];
      if (group.run != &RunAt(run) || !cDisArmTrv::InSchedule(group)) continue;
      TPoint p[16];
      const int n = cDisArmTrv::GroupPoints(group, p);
      const int main = cDisArmTrv::MainSegment(p, n);
      const int32_t offset = d.scheduleOffsets[static_cast<size_t>(g)];
      a = {p[main].x, p[main].y + offset};
      b = {p[main + 1].x, p[main + 1].y + offset};
      return true;
    }
    return false;
  }
  // Its middle.
  static bool ScheduleMiddle(int run, TPoint& at) {
    TPoint a{0, 0}, b{0, 0};
    if (!ScheduleSegment(run, a, b)) return false;
    at = {(a.x + b.x) / 2, (a.y + b.y) / 2};
    return true;
  }
  static QPoint WindowPoint(TPoint model) { return ViewWindowPoint(*frmVistaTrv, model); }
  static void Mouse(QEvent::Type type, QPoint at, Qt::MouseButton button) { SendViewMouse(*frmVistaTrv, type, at, button); }
  static void Click(TPoint model, Qt::MouseButton b = Qt::LeftButton) { ClickView(*frmVistaTrv, model, b); }

  // Waits for the posted refresh of an edit to be drawn.
  static void Refreshed() {
    EXPECT_TRUE(WaitUntil([] {
      frmVistaTrv->Surface()->repaint();
      return GetFormCommand(frmVistaTrv->Tag()) == 0;
    }));
  }
  // How many of the points along a to b show `colour` (see ViewColourAlong).
  static int ColourAlong(TPoint a, TPoint b, QRgb colour) { return ViewColourAlong(*frmVistaTrv, a, b, colour); }

  TMainForm* form = nullptr;
};

TEST_F(BeamView, OpensFromTheMenuWithFrameAndLevelInItsCaption) {
  TfrmVistaTrv* view = Open();
  ASSERT_NE(nullptr, view);
  EXPECT_EQ(QStringLiteral("Carpenteria armature nel telaio 1 al livello 1"), view->windowTitle());
  EXPECT_EQ(view->Beams(), BeamViewDrawing);
  EXPECT_EQ(DrawingBeamReinf, Flux.drawingKind);
  EXPECT_EQ(QStringLiteral("Clicca un ferro o un istogramma di verifica"), view->StatusText(3));
  view->Close();
  EXPECT_TRUE(WaitUntil([] { return frmVistaTrv == nullptr; }));
  EXPECT_EQ(nullptr, BeamViewDrawing);
}

TEST_F(BeamView, TheCurrentGroupIsRedOnTheScreenAndTheMarginWhite) {
  ASSERT_NE(nullptr, Open());
  // The main segment of the first run's schedule copy, whose label and
  // length stand over and under its middle.
  TPoint a{0, 0}, b{0, 0};
  ASSERT_TRUE(ScheduleSegment(0, a, b));
  EXPECT_GE(ColourAlong(a, b, qRgb(255, 0, 0)), kMostAlong);
  // Another run current: the first one's schedule copy turns black.
  Flux.SetCurrent(SelectionBeamBar, 2);
  EXPECT_TRUE(WaitUntil([&] {
    return ColourAlong(a, b, qRgb(0, 0, 0)) >= kMostAlong && ColourAlong(a, b, qRgb(255, 0, 0)) == 0;
  }));
  frmVistaTrv->RefreshDrawing();
  auto* bitmap = dynamic_cast<QtCanvasBitmap*>(frmVistaTrv->Beams()->bitmap.get());
  ASSERT_NE(nullptr, bitmap);
  const QImage& image = bitmap->Image();
  for (int x = 0; x < image.width(); x += 7) {
    EXPECT_EQ(image.pixel(x, 50) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(image.pixel(x, image.height() - 50) & 0xFFFFFF, 0xFFFFFFu);
  }
  for (int y = 0; y < image.height(); y += 7) {
    EXPECT_EQ(image.pixel(50, y) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(image.pixel(image.width() - 50, y) & 0xFFFFFF, 0xFFFFFFu);
  }
}

TEST_F(BeamView, ModifyClicksOnTheDiameterKeepTheLimits) {
  ASSERT_NE(nullptr, Open());
  frmVistaTrv->BtnFerroClick();
  EXPECT_TRUE(frmVistaTrv->BarPanel()->isVisible());
  frmVistaTrv->BtnModFeClick();
  struct {
    int16_t before;
    Qt::MouseButton button;
    int16_t after;
  } cases[] = {{16, Qt::RightButton, 18}, {36, Qt::RightButton, 36}, {6, Qt::LeftButton, 6}, {20, Qt::LeftButton, 18}};
  for (const auto& c : cases) {
    RunAt(0).diameter = c.before;
    frmVistaTrv->RefreshDrawing();
    TPoint middle{0, 0};
    ASSERT_TRUE(ScheduleMiddle(0, middle));
    Click(middle, c.button);
    EXPECT_EQ(RunAt(0).diameter, c.after) << c.before;
    Refreshed();
  }
}

TEST_F(BeamView, ADragFromZoneTwoDownToZoneFiveAppendsACurrentBottomRun) {
  ASSERT_NE(nullptr, Open());
  frmVistaTrv->BtnFerroClick();
  frmVistaTrv->BtnInsFeClick();
  const cGeoTrv& line = *BeamLineGeometry;
  const int32_t below = frmVistaTrv->Beams()->scheduleBottomY - 300;
  const int32_t x2 = (line.spans[0].bottomLine.start.x + line.spans[0].bottomLine.end.x) / 2;
  const int32_t x5 = (line.spans[1].bottomLine.start.x + line.spans[1].bottomLine.end.x) / 2;
  ASSERT_EQ(BeamZoneAtX(line, x2), 2);
  ASSERT_EQ(BeamZoneAtX(line, x5), 5);
  Mouse(QEvent::MouseButtonPress, WindowPoint({x2, below}), Qt::LeftButton);
  EXPECT_TRUE(frmVistaTrv->Tracking());
  EXPECT_EQ(frmVistaTrv->StartZone(), 2);
  Mouse(QEvent::MouseMove, WindowPoint({x5, below - 200}), Qt::LeftButton);
  Mouse(QEvent::MouseButtonRelease, WindowPoint({x5, below - 200}), Qt::LeftButton);
  ASSERT_EQ(Record().runCount, 5);
  EXPECT_EQ(RunAt(4).firstZone, 2);
  EXPECT_EQ(RunAt(4).lastZone, 5);
  EXPECT_EQ(RunAt(4).face, 2);
  EXPECT_EQ(Flux.beamBar, 5);
  Refreshed();
  EXPECT_EQ(frmVistaTrv->Beams()->currentRun, &RunAt(4));
  TPoint a{0, 0}, b{0, 0};
  ASSERT_TRUE(ScheduleSegment(4, a, b));
  EXPECT_GE(ColourAlong(a, b, qRgb(255, 0, 0)), kMostAlong);
}

TEST_F(BeamView, DeletingTheLastBarOfAGroupKeepsItAsTheTemplateAndEditsSurviveASave) {
  ASSERT_NE(nullptr, Open());
  RunAt(3).count = 1;
  frmVistaTrv->RefreshDrawing();
  const BeamBarRun removed = RunAt(3);
  frmVistaTrv->BtnFerroClick();
  frmVistaTrv->BtnCanFeClick();
  TPoint middle{0, 0};
  ASSERT_TRUE(ScheduleMiddle(3, middle));
  Click(middle);
  ASSERT_EQ(Record().runCount, 3);
  EXPECT_EQ(BeamBarTemplate.diameter, removed.diameter);
  EXPECT_EQ(BeamBarTemplate.firstZone, removed.firstZone);
  EXPECT_EQ(BeamBarTemplate.lastZone, removed.lastZone);
  Refreshed();
  // A stirrup spacing raised by a right click on its text.
  frmVistaTrv->BtnStaffaClick();
  frmVistaTrv->BtnModStfClick();
  const SpanStirrupPlan plan = cDisArmTrv::PlanSpanStirrups(*BeamLineGeometry, 0);
  const LineSegment& base = BeamLineGeometry->spans[0].bottomLine;
  const int32_t y = base.start.y - frmVistaTrv->Beams()->dimensionOffset - frmVistaTrv->Beams()->textHeights[2] / 2;
  const int32_t from = plan.zoneLength[0], to = plan.clearLength - plan.zoneLength[2];
  Click({base.start.x + from + 3 * (to - from) / 4, y}, Qt::RightButton);
  EXPECT_EQ(BeamStirrups(Record())[1].spacing, 210) << frmVistaTrv->Beams()->textHeights[2];
  Refreshed();
  // Kept by a save and a reopen.
  const std::filesystem::path folder = FreshTestFolder("beam-view");
  const std::string path = (folder / "edited.pel").string();
  ASSERT_TRUE(Building->Save(1, path));
  frmVistaTrv->Close();
  EXPECT_TRUE(WaitUntil([] { return frmVistaTrv == nullptr; }));
  DestroyBuilding();
  CreateBuilding();
  ASSERT_TRUE(Building->Open(1, path));
  EXPECT_EQ(BeamReinfTable.At(1, 0).runCount, 3);
  EXPECT_EQ(BeamStirrups(BeamReinfTable.At(1, 0))[1].spacing, 210);
  std::filesystem::remove_all(folder);
}

TEST_F(BeamView, TheLimitStatePanelDoesNothingUnderTheAllowableStressCode) {
  ProjectStateFlags.flag[FlagElastic] = 1;
  ProjectParameters.designCode = DesignCodeAllowable96;
  ASSERT_NE(nullptr, Open());
  const int before = Flux.limitState;
  frmVistaTrv->StatusBarMouseDown(1);
  EXPECT_EQ(Flux.limitState, before);
  EXPECT_EQ(QStringLiteral("Verifica a flessione"), frmVistaTrv->StatusText(0));
  frmVistaTrv->StatusBarMouseDown(0);
  EXPECT_EQ(QStringLiteral("Verifica a taglio"), frmVistaTrv->StatusText(0));
  ProjectParameters.designCode = DesignCode2008;
  frmVistaTrv->StatusBarMouseDown(1);
  EXPECT_EQ(Flux.limitState, (before + 1) % (ProjectParameters.seismicLimitStates ? 8 : 4));
}

TEST_F(BeamView, APressOnTheCheckPanelTogglesTheCheckKindAndClosingReleasesTheView) {
  ProjectStateFlags.flag[FlagElastic] = 1;
  ASSERT_NE(nullptr, Open());
  QLabel* panel = frmVistaTrv->StatusPanel(0);
  const QPoint at(panel->width() / 2, panel->height() / 2);
  auto press = [&] {
    QMouseEvent event(QEvent::MouseButtonPress, QPointF(at), panel->mapToGlobal(QPointF(at)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(panel, &event);
  };
  EXPECT_EQ(QStringLiteral("Verifica a flessione"), frmVistaTrv->StatusText(0));
  press();
  EXPECT_EQ(QStringLiteral("Verifica a taglio"), frmVistaTrv->StatusText(0));
  press();
  EXPECT_EQ(QStringLiteral("Verifica a flessione"), frmVistaTrv->StatusText(0));
  frmVistaTrv->close();
  EXPECT_TRUE(WaitUntil([] { return frmVistaTrv == nullptr; }));
  EXPECT_EQ(nullptr, BeamViewDrawing);
}

// The current frame has no beams at the level (as level 0 after a reopen,
// or a line whose beams were taken away): the view opens on the first line
// there is, foundation beams included, not on nothing; a line that loses its
// beams while shown is drawn white under "(non presente)".
TEST_F(BeamView, AFrameWithoutBeamsAtTheLevelOpensTheFirstLineAndShowsAWhiteDrawingWhenLost) {
  ASSERT_NE(nullptr, Open());
  frmVistaTrv->Close();
  ASSERT_TRUE(WaitUntil([] { return frmVistaTrv == nullptr; }));
  for (int s = 1; s <= 2; ++s) CheckFixture::Beam(1, s).sezione = 0;
  ASSERT_TRUE(CheckFixture::Check());
  const int runs = Record().runCount;
  Flux.level = 1;
  Flux.frame = 1;
  ASSERT_NE(nullptr, Open());
  EXPECT_EQ(QStringLiteral("Carpenteria armature nel telaio 1 al livello 0"), frmVistaTrv->windowTitle())
      << frmVistaTrv->windowTitle().toStdString();
  EXPECT_EQ(0, Flux.level);
  Flux.level = 1;
  frmVistaTrv->RefreshDrawing();
  EXPECT_EQ(QStringLiteral("Carpenteria armature nel telaio 1 al livello 1 (non presente)"), frmVistaTrv->windowTitle());
  auto* bitmap = dynamic_cast<QtCanvasBitmap*>(frmVistaTrv->Beams()->bitmap.get());
  ASSERT_NE(nullptr, bitmap);
  const QImage& image = bitmap->Image();
  int coloured = 0;
  for (int y = 0; y < image.height(); y += 3)
    for (int x = 0; x < image.width(); x += 3) coloured += (image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
  EXPECT_EQ(coloured, 0);
  EXPECT_EQ(Record().runCount, runs);
}

// Narrowed by its right edge as far as the window goes, the view still shows
// each tool's prompt whole, on more lines where one is too short, and the
// texts of the other status panels too.
TEST_F(BeamView, NarrowedAsFarAsItGoesEveryPromptReadsWhole) {
  ProjectStateFlags.flag[FlagElastic] = 1;  // the check panels carry their texts
  ASSERT_NE(nullptr, Open());
  ExpectEveryPromptWholeWhenNarrowed(frmVistaTrv);
}

}  // namespace
