// The column-stack reinforcement view opened from the main window on the
// 400 x 400 column of the drawing tests: caption, screen probes of the current
// run, the bar and stirrup edits of the mouse (each in the table at once and
// kept by a save and a reopen), the status bar, the turn of a wall, and a
// line without columns.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <filesystem>

#include "app/main_form.h"
#include "app/view_layer.h"
#include "analysis/frame/frame_geometry.h"
#include "app/window_factory.h"
#include "design/columns/column_stack.h"
#include "model/building.h"
#include "model/hub/flux.h"
#include "model/records/column.h"
#include "model/records/project.h"
#include "model/records/section_type.h"
#include "model/records/settings.h"
#include "model/reinforcement/reinf_tables.h"
#include "platform/qt/qt_canvas.h"
#include "tests/support/column_runs.h"
#include "tests/support/layer_doubles.h"
#include "tests/support/qt_app.h"
#include "tests/support/stack_rebar_building.h"
#include "tests/support/test_folder.h"
#include "tests/views/main_form_views.h"
#include "views/stack_view.h"

namespace {

class StackViewLayer : public PelsarViewLayer {
 public:
  void ShowModelWindow() override {}
};

class StackView : public ::testing::Test {
 protected:
  StackViewLayer views;
  void SetUp() override {
    StartMainFormWithViews(form, views, 1100, 850);
    CreateBuilding();
    ASSERT_TRUE(MakeStackRebarBuilding(2));
    // The columns designed: the menu item is on, the bars go into the file.
    ProjectStateFlags.flag[FlagColumnsDesigned] = 1;
    ProjectParameters.designCode = DesignCode2008;
    Flux.level = 1;
    Flux.columnLine = 1;
    Flux.columnBar = 1;
  }
  void TearDown() override { StopMainFormWithViews(form); }
  TfrmVistaPls* Open() {
    form->UpdateMenuItems();
    QAction* stacks = form->Action("EditArmPls");
    EXPECT_TRUE(stacks && stacks->isEnabled());
    if (stacks) stacks->trigger();
    EXPECT_TRUE(WaitUntil([] { return frmVistaPls != nullptr && frmVistaPls->isVisible(); }));
    if (frmVistaPls) {
      EXPECT_TRUE(WaitUntil([] { return GetFormCommand(frmVistaPls->Tag()) == 0; }));
      EXPECT_TRUE(Settle());
    }
    return frmVistaPls;
  }
  static ColumnReinfRecord& Record() { return ColumnReinfTable[0]; }
  static ColumnBarRun& RunAt(int i) { return ColumnRuns(Record())[i]; }
  // The index of the run of a face and diameter (the tidy pass after an
  // edit sorts the runs by face); -1 when none.
  static int RunOf(int side, int diameter) {
    for (int i = 0; i < Record().runCount; ++i)
      if (RunAt(i).side == side && RunAt(i).diameter == diameter) return i;
    return -1;
  }
  // The ends of the longest segment of the first scheduled copy of run `run`
  // (0-based).
  static bool ScheduleSegment(int run, TPoint& a, TPoint& b) {
    const cGeoPil& g = *GeoPil;
    for (int j = 0; j < g.barGroupCount; ++j) {
      const ColumnBarGroup& bars = g.barGroups[static_cast<size_t>(j)];
      if (bars.run != run || !bars.placed) continue;
      int best = 0;
      double longest = -1;
      for (int k = 0; k + 1 < bars.polylineCount; ++k) {
        const double l = std::hypot(bars.schedulePolyline[k + 1].x - bars.schedulePolyline[k].x,
                                    bars.schedulePolyline[k + 1].y - bars.schedulePolyline[k].y);
        if (l > longest) longest = l, best = k;
      }
      a = bars.schedulePolyline[best];
      b = bars.schedulePolyline[best + 1];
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
  // The same segment on the bar in elevation.
  static bool ElevationSegment(int run, TPoint& a, TPoint& b) {
    if (!ScheduleSegment(run, a, b)) return false;
    const cGeoPil& g = *GeoPil;
    for (int j = 0; j < g.barGroupCount; ++j) {
      const ColumnBarGroup& bars = g.barGroups[static_cast<size_t>(j)];
      if (bars.run != run || !bars.placed) continue;
      const int32_t dx = bars.schedulePolyline[0].x - bars.polyline[0].x;
      const FrameMember* m = FrameGeometryTable[static_cast<size_t>(g.frameA)].Member(g.storeys[0].memberA);
      const int32_t shift = -dx + m->corners[0].x - frmVistaPls->Stack()->xShift;
      a.x += shift;
      b.x += shift;
      return true;
    }
    return false;
  }
  static QPoint WindowPoint(TPoint model) { return ViewWindowPoint(*frmVistaPls, model); }
  static void Mouse(QEvent::Type type, QPoint at, Qt::MouseButton button) { SendViewMouse(*frmVistaPls, type, at, button); }
  static void Click(TPoint model, Qt::MouseButton b = Qt::LeftButton) { ClickView(*frmVistaPls, model, b); }

  static void Refreshed() {
    EXPECT_TRUE(WaitUntil([] {
      frmVistaPls->Surface()->repaint();
      return GetFormCommand(frmVistaPls->Tag()) == 0;
    }));
  }
  // How many of the points along a to b show `colour` (see ViewColourAlong).
  static int ColourAlong(TPoint a, TPoint b, QRgb colour) { return ViewColourAlong(*frmVistaPls, a, b, colour); }

  TMainForm* form = nullptr;
};

TEST_F(StackView, OpensFromTheMenuWithTheLineInItsCaption) {
  TfrmVistaPls* view = Open();
  ASSERT_NE(nullptr, view);
  EXPECT_EQ(QStringLiteral("Carpenteria armature nella pilastrata 1"), view->windowTitle());
  EXPECT_EQ(view->Stack(), StackViewDrawing);
  EXPECT_EQ(DrawingStackReinf, Flux.drawingKind);
  EXPECT_EQ(QStringLiteral("Clicca un ferro o un istogramma di verifica"), view->StatusText(3));
  // "Riduci i caratteri" has no floor here.
  for (int k = 0; k < 24; ++k) view->BtnFdnClick();
  EXPECT_LT(view->Stack()->textFactor, 1.0);
  view->Close();
  EXPECT_TRUE(WaitUntil([] { return frmVistaPls == nullptr; }));
  EXPECT_EQ(nullptr, StackViewDrawing);
}

TEST_F(StackView, TheCurrentRunIsRedInTheScheduleAndInElevationUntilAnotherIsCurrent) {
  ASSERT_NE(nullptr, Open());
  // The texts of a bar stand beside the middle of its longest segment.
  TPoint scheduleA{0, 0}, scheduleB{0, 0}, elevationA{0, 0}, elevationB{0, 0};
  ASSERT_TRUE(ScheduleSegment(0, scheduleA, scheduleB));
  ASSERT_TRUE(ElevationSegment(0, elevationA, elevationB));
  EXPECT_GE(ColourAlong(scheduleA, scheduleB, qRgb(255, 0, 0)), kMostAlong);
  EXPECT_GE(ColourAlong(elevationA, elevationB, qRgb(255, 0, 0)), kMostAlong);
  // A click on the other run's schedule copy makes it current.
  TPoint other{0, 0}, otherA{0, 0}, otherB{0, 0};
  ASSERT_TRUE(ScheduleMiddle(1, other));
  ASSERT_TRUE(ScheduleSegment(1, otherA, otherB));
  Click(other);
  EXPECT_EQ(Flux.columnBar, 2);
  EXPECT_TRUE(WaitUntil([&] {
    frmVistaPls->Surface()->repaint();
    return ColourAlong(scheduleA, scheduleB, qRgb(0, 0, 0)) >= kMostAlong &&
           ColourAlong(scheduleA, scheduleB, qRgb(255, 0, 0)) == 0;
  }));
  EXPECT_GE(ColourAlong(otherA, otherB, qRgb(255, 0, 0)), kMostAlong);
}

TEST_F(StackView, ADownwardScheduleSegmentIsPicked) {
  // A bar whose schedule copy runs down: a run from zone 3 to zone 1 cannot
  // be stored, so the copy's points are turned round and picked as they are.
  ASSERT_NE(nullptr, Open());
  ColumnBarGroup* group = nullptr;
  for (int j = 0; j < GeoPil->barGroupCount; ++j)
    if (GeoPil->barGroups[static_cast<size_t>(j)].run == 1 && GeoPil->barGroups[static_cast<size_t>(j)].placed)
      group = &GeoPil->barGroups[static_cast<size_t>(j)];
  ASSERT_NE(group, nullptr);
  std::reverse(group->schedulePolyline, group->schedulePolyline + group->polylineCount);
  const TPoint a = group->schedulePolyline[0], b = group->schedulePolyline[1];
  ASSERT_GT(a.y, b.y);
  Flux.columnBar = 1;
  EXPECT_TRUE(frmVistaPls->PickBarRun({(a.x + b.x) / 2 + frmVistaPls->PickTolerance() / 2, (a.y + b.y) / 2}));
  EXPECT_EQ(Flux.columnBar, 2);
  EXPECT_FALSE(frmVistaPls->PickBarRun({(a.x + b.x) / 2 + 3 * frmVistaPls->PickTolerance(), (a.y + b.y) / 2}));
}

TEST_F(StackView, ModifyClicksOnTheDiameterKeepTheLimits) {
  ASSERT_NE(nullptr, Open());
  frmVistaPls->BtnFerroClick();
  EXPECT_TRUE(frmVistaPls->BarPanel()->isVisible());
  frmVistaPls->BtnModFeClick();
  struct {
    int16_t before;
    Qt::MouseButton button;
    int16_t after;
  } cases[] = {{34, Qt::RightButton, 36}, {36, Qt::RightButton, 36}, {8, Qt::LeftButton, 6}, {20, Qt::LeftButton, 18}};
  for (const auto& c : cases) {
    RunAt(0).diameter = c.before;
    frmVistaPls->RefreshDrawing();
    TPoint middle{0, 0};
    ASSERT_TRUE(ScheduleMiddle(0, middle));
    Click(middle, c.button);
    EXPECT_EQ(RunAt(0).diameter, c.after) << c.before;
    Refreshed();
  }
}

TEST_F(StackView, DeleteAndInsertOneBarOnAScheduledRun) {
  SetStackRuns(1, {ColumnRunOf(2, 16, 0, 1, 4, 1), ColumnRunOf(2, 16, 1, 1, 4, 1), ColumnRunOf(1, 20, 0, 1, 2)});
  ASSERT_NE(nullptr, Open());
  frmVistaPls->BtnFerroClick();
  frmVistaPls->BtnInsFeClick();
  TPoint middle{0, 0};
  ASSERT_TRUE(ScheduleMiddle(RunOf(1, 16), middle));
  Click(middle);
  ASSERT_GE(RunOf(1, 16), 0);
  EXPECT_EQ(RunAt(RunOf(1, 16)).count, 3);
  Refreshed();
  // A click on nothing does nothing.
  Click({frmVistaPls->Stack()->xMin - 5000, 0});
  EXPECT_EQ(Record().runCount, 3);
  // Deleting the one-bar run with three runs removes it; the previous run
  // becomes current.
  frmVistaPls->BtnFerroClick();
  frmVistaPls->BtnCanFeClick();
  const int single = RunOf(0, 20);
  ASSERT_GE(single, 1);
  ASSERT_TRUE(ScheduleMiddle(single, middle));
  Click(middle);
  EXPECT_EQ(Record().runCount, 2);
  EXPECT_EQ(RunOf(0, 20), -1);
  EXPECT_EQ(Flux.columnBar, single);  // the previous run
  Refreshed();
}

TEST_F(StackView, StirrupTheMiddleBandRightOfTheDimensionRaisesTheMiddleDiameterAndEditsSurvive) {
  SetStoreyStirrups(1, 0, StirrupOf(2, 2, 8, 10, 50), StirrupOf(2, 2, 8, 20));
  ProjectStateFlags.flag[FlagElastic] = 1;
  ASSERT_NE(nullptr, Open());
  EXPECT_EQ(QStringLiteral("Verifica a flessione"), frmVistaPls->StatusText(0));
  frmVistaPls->BtnStaffaClick();
  EXPECT_EQ(QStringLiteral("Verifica a taglio"), frmVistaPls->StatusText(0));
  EXPECT_EQ(QStringLiteral("Strumenti per l'editing della staffatura"), frmVistaPls->StirrupButton()->toolTip());
  EXPECT_EQ(DrawingOptionsTable.row[DrawingStackReinf][17], 1);
  const int refreshes = frmVistaPls->Refreshes();
  frmVistaPls->BtnStaffaClick();  // a second press does not redraw
  EXPECT_EQ(frmVistaPls->Refreshes(), refreshes);
  frmVistaPls->BtnModStfClick();
  // Storey 0 (0..3000): end zone 0..500, middle 500..2000; the lower half of
  // the middle band is 500..1250.
  const int32_t x = frmVistaPls->Stack()->stirrupDimensionX + frmVistaPls->PickTolerance() / 2;
  StirrupZonePick pick;
  ASSERT_TRUE(frmVistaPls->PickStirrupZone({x, 900}, pick));
  EXPECT_EQ(pick.record, 1);
  EXPECT_EQ(pick.part, 1);
  Click({x, 900}, Qt::RightButton);
  EXPECT_EQ(ColumnStirrups(Record())[1].diameter, 10);
  Refreshed();
  // Left of the line, the upper half of the lower end zone: legs in the
  // second direction, down to at least 2.
  ASSERT_TRUE(frmVistaPls->PickStirrupZone({x - frmVistaPls->PickTolerance(), 400}, pick));
  EXPECT_EQ(pick.record, 0);
  EXPECT_EQ(pick.part, 4);
  // Kept by a save and a reopen.
  const std::filesystem::path folder = FreshTestFolder("stack-view");
  const std::string path = (folder / "edited.pel").string();
  ProjectStateFlags.flag[FlagElastic] = 0;  // no results to save
  ASSERT_TRUE(Building->Save(1, path));
  frmVistaPls->Close();
  EXPECT_TRUE(WaitUntil([] { return frmVistaPls == nullptr; }));
  DestroyBuilding();
  CreateBuilding();
  ASSERT_TRUE(Building->Open(1, path));
  EXPECT_EQ(ColumnStirrups(ColumnReinfTable[0])[1].diameter, 10);
  std::filesystem::remove_all(folder);
}

TEST_F(StackView, TheStatusPanelsAndTheTurnOfAWall) {
  ProjectStateFlags.flag[FlagElastic] = 1;
  ProjectParameters.designCode = DesignCodeAllowable96;
  ASSERT_NE(nullptr, Open());
  const int before = Flux.limitState;
  frmVistaPls->StatusBarMouseDown(1);
  EXPECT_EQ(Flux.limitState, before);
  EXPECT_EQ(QStringLiteral("Verifica a flessione"), frmVistaPls->StatusText(0));
  frmVistaPls->StatusBarMouseDown(0);
  EXPECT_EQ(QStringLiteral("Verifica a taglio"), frmVistaPls->StatusText(0));
  ProjectParameters.designCode = DesignCode2008;
  frmVistaPls->StatusBarMouseDown(1);
  EXPECT_EQ(Flux.limitState, (before + 1) % (ProjectParameters.seismicLimitStates ? 8 : 4));
  // A column turns; a wall stays in direction 0.
  frmVistaPls->BtnTelClick();
  EXPECT_EQ(GeoPil->elevationFrame, 1);
  frmVistaPls->BtnTelClick();
  EXPECT_EQ(GeoPil->elevationFrame, 0);
  ColumnLineTable[0].reserved36 = 2;
  frmVistaPls->BtnTelClick();
  EXPECT_EQ(GeoPil->elevationFrame, 0);
  EXPECT_EQ(QStringLiteral("Carpenteria armature nella parete 3-4"), frmVistaPls->windowTitle());
}

// The prompt of every tool reads whole at the size the view opens with: the
// panels before it give up what their texts do not need.
TEST_F(StackView, ThePromptOfTheModifyToolIsNotCut) {
  ProjectStateFlags.flag[FlagElastic] = 1;
  ASSERT_NE(nullptr, Open());
  TfrmVistaPls* view = frmVistaPls;
  auto* bars = view->findChild<QToolButton*>(QStringLiteral("BtnFerro"));
  ASSERT_NE(bars, nullptr);
  bars->click();
  QWidget* panel = view->findChild<QWidget*>(QStringLiteral("PanelFe"));
  ASSERT_TRUE(panel && panel->isVisible());
  auto* modify = panel->findChild<QToolButton*>(QStringLiteral("Modifica"));
  ASSERT_NE(modify, nullptr);
  modify->click();
  const QString prompt = QStringLiteral("Clicca col tasto sinistro per diminuire o col destro per aumentare");
  ASSERT_EQ(prompt, view->StatusText(3));
  QLabel* label = view->StatusPanel(3);
  const int needed = label->fontMetrics().horizontalAdvance(prompt) + 2 * label->frameWidth();
  // The whole text inside the panel, and the panel inside the window.
  EXPECT_TRUE(WaitUntil([&] { return label->contentsRect().width() >= needed - 2 * label->frameWidth(); }))
      << label->width() << " < " << needed;
  EXPECT_LE(label->mapTo(view, QPoint(label->width(), 0)).x(), view->width());
  // The other panels keep their texts whole too.
  for (int i = 0; i < 3; ++i) {
    QLabel* other = view->StatusPanel(i);
    EXPECT_GE(other->contentsRect().width(), other->fontMetrics().horizontalAdvance(other->text())) << i;
  }
  // Back to the cursor tool: the shorter prompt, whole.
  view->SetMouseTool(ViewToolCursor, 0);
  EXPECT_EQ(QStringLiteral("Clicca un ferro o un istogramma di verifica"), view->StatusText(3));
  EXPECT_TRUE(WaitUntil([&] {
    return label->contentsRect().width() >= label->fontMetrics().horizontalAdvance(label->text());
  }));
}

TEST_F(StackView, ALineWithoutColumnsShowsAWhiteDrawing) {
  const int type = LevelColumnTable.At(1, 0).sezione;
  ColumnSectionTable[type - 1].b = 50;
  ColumnSectionTable[type - 1].h = 50;
  // The stack of the line built again (while the columns are designed a
  // stack built before is kept).
  ProjectStateFlags.flag[FlagColumnsDesigned] = 0;
  ASSERT_FALSE(GeoPil->BuildColumnStack(0));
  ProjectStateFlags.flag[FlagColumnsDesigned] = 1;
  ASSERT_NE(nullptr, Open());
  EXPECT_EQ(QStringLiteral("Carpenteria armature nella pilastrata 1 (non disponibile)"), frmVistaPls->windowTitle());
  auto* bitmap = dynamic_cast<QtCanvasBitmap*>(frmVistaPls->Stack()->bitmap.get());
  ASSERT_NE(nullptr, bitmap);
  const QImage& image = bitmap->Image();
  int coloured = 0;
  for (int y = 0; y < image.height(); y += 3)
    for (int x = 0; x < image.width(); x += 3) coloured += (image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
  EXPECT_EQ(coloured, 0);
}

// Narrowed by its right edge as far as the window goes, the view still shows
// each tool's prompt whole, on more lines where one is too short, and the
// texts of the other status panels too.
TEST_F(StackView, NarrowedAsFarAsItGoesEveryPromptReadsWhole) {
  ProjectStateFlags.flag[FlagElastic] = 1;  // the check panels carry their texts
  ASSERT_NE(nullptr, Open());
  ExpectEveryPromptWholeWhenNarrowed(frmVistaPls);
}

}  // namespace
