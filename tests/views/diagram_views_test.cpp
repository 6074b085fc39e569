// The two force-diagram views opened from the main window on a generated
// two-bay frame with results written by the test: the status bar's clicks
// (mode, stepping back with Shift and wrapping, the limit states without
// the capacity-design one, the boundary between the panels), the mode kept
// when the view is closed and opened again, a wall's rotation, level
// stepping, and the beam envelope rendered through the Qt canvas.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <memory>
#include <vector>

#include "app/main_form.h"
#include "app/view_layer.h"
#include "app/window_factory.h"
#include "design/beams/beam_envelopes.h"
#include "design/beams/beam_line.h"
#include "design/columns/column_stack.h"
#include "drawing/diagrams/beam_diagram.h"
#include "drawing/diagrams/diagram_scales.h"
#include "model/building.h"
#include "model/hub/flux.h"
#include "model/hub/window_names.h"
#include "model/messages.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/limit_state.h"
#include "model/records/load_condition.h"
#include "model/records/project.h"
#include "model/records/settings.h"
#include "platform/qt/qt_canvas.h"
#include "tests/support/elevation_frame.h"
#include "tests/support/force_results.h"
#include "tests/support/layer_doubles.h"
#include "tests/support/qt_app.h"
#include "tests/views/main_form_views.h"
#include "views/diagram_views.h"

namespace {

class DiagramLayerWithoutModelWindow : public PelsarViewLayer {
 public:
  void ShowModelWindow() override {}
};

class DiagramViews : public ::testing::Test {
 protected:
  DiagramLayerWithoutModelWindow views;
  void SetUp() override {
    BeamDiagramMode = ColumnDiagramMode = DiagramAction;
    StartMainFormWithViews(form, views, 1000, 800);
    CreateBuilding();
    ASSERT_TRUE(MakeElevationFrame(2, 2));
    ClearForceResults();
    BeamResultOf(0, 1, 0).moment[3] = 600000;
    ProjectStateFlags.flag[FlagElastic] = 1;
    Flux.level = 1;
    Flux.loadCase = 1;
  }
  void TearDown() override {
    StopMainFormWithViews(form, [] { FreeForceResults(); });
    BeamDiagramMode = ColumnDiagramMode = DiagramAction;
  }
  template <class View>
  View* Open(const char* action, View* const& view) {
    form->UpdateMenuItems();
    QAction* a = form->Action(action);
    EXPECT_TRUE(a && a->isEnabled()) << action;
    if (a) a->trigger();
    EXPECT_TRUE(WaitUntil([&view] { return view != nullptr && view->isVisible(); }));
    if (view) {
      EXPECT_TRUE(WaitUntil([&view] { return GetFormCommand(view->Tag()) == 0; }));
      EXPECT_TRUE(Settle());
    }
    return view;
  }
  TfrmVistaDiaTrv* OpenBeams() { return Open("DiaSoll_Trv", frmVistaDiaTrv); }
  TfrmVistaDiaPil* OpenColumns() { return Open("DiaSoll_Pil", frmVistaDiaPil); }
  // A click in the middle of a status panel.
  static int Middle(const TfrmVistaDia& v, int panel) {
    int x = 0;
    for (int i = 0; i < panel; ++i) x += v.StatusPanelWidth(i);
    return x + v.StatusPanelWidth(panel) / 2;
  }
  TMainForm* form = nullptr;
};

TEST_F(DiagramViews, TheBeamViewOpensFromTheMainWindowOnTheCurrentLine) {
  TfrmVistaDiaTrv* v = OpenBeams();
  ASSERT_NE(nullptr, v);
  EXPECT_EQ(QStringLiteral("Diagrammi sollecitazioni nel telaio 1 al livello 1"), v->windowTitle());
  EXPECT_EQ(QStringLiteral("Azione"), v->StatusPanel(0));
  EXPECT_EQ(QStringLiteral("Individua/Interroga"), v->StatusPanel(2));
  EXPECT_EQ(QStringLiteral("Clicca nel 1° o 2° riquadro per cambiare i riferimenti azione/combinazione"),
            v->StatusPanel(3));
  EXPECT_EQ(v->Diagram(), BeamDiagramViewDrawing);
  EXPECT_EQ(DrawingBeamDiagrams, Flux.drawingKind);
  EXPECT_EQ(0, v->PendingSide());
  // Discarding the elastic analysis closes it.
  Flux.Invalidate(InvalidationElasticAnalysis);
  EXPECT_TRUE(WaitUntil([] { return frmVistaDiaTrv == nullptr; }));
  EXPECT_EQ(nullptr, BeamDiagramViewDrawing);
}

TEST_F(DiagramViews, ShiftClickOnTheSecondPanelStepsBackAndWraps) {
  TfrmVistaDiaTrv* v = OpenBeams();
  ASSERT_NE(nullptr, v);
  // The entry before the first is the seismic envelope of a seismic
  // building, else the last load condition in use.
  int last = 0;
  for (int c = 1; c <= Dimensions.nlod; ++c)
    if (LoadConditionTable[c - 1].u & 0xFF) last = c;
  if (ProjectParameters.seismicZone > 0) last = Dimensions.nlod + 1;
  ASSERT_GT(last, 1);
  ASSERT_EQ(1, Flux.loadCase);
  v->StatusBarMouseDown(Middle(*v, 1), Qt::ShiftModifier);
  EXPECT_EQ(last, Flux.loadCase);
  EXPECT_EQ(last, v->Diagram()->item);
  v->StatusBarMouseDown(Middle(*v, 1), Qt::NoModifier);
  EXPECT_EQ(1, Flux.loadCase);
}

TEST_F(DiagramViews, TheLimitStatesCycleWithoutTheCapacityDesignOne) {
  ProjectParameters.designCode = 2;
  ProjectParameters.seismicLimitStates = 1;
  for (int k = 0; k < kLimitStateCount; ++k) LimitStateTable[k].checkFlags |= CheckBitStrength;
  TfrmVistaDiaTrv* v = OpenBeams();
  ASSERT_NE(nullptr, v);
  v->StatusBarMouseDown(Middle(*v, 0), Qt::NoModifier);
  ASSERT_EQ(DiagramCombination, BeamDiagramMode);
  EXPECT_EQ(QStringLiteral("Combinazione"), v->StatusPanel(0));
  Flux.limitState = 0;
  std::vector<int> seen;
  for (int i = 0; i < 8; ++i) {
    v->StatusBarMouseDown(Middle(*v, 1), Qt::NoModifier);
    seen.push_back(Flux.limitState);
  }
  EXPECT_EQ((std::vector<int>{1, 2, 3, 4, 5, 6, 0, 1}), seen);
  EXPECT_EQ(1, v->Diagram()->item);
}

TEST_F(DiagramViews, AClickOnThePanelBoundaryDoesNothing) {
  TfrmVistaDiaTrv* v = OpenBeams();
  ASSERT_NE(nullptr, v);
  v->StatusBarMouseDown(v->StatusPanelWidth(0), Qt::NoModifier);
  EXPECT_EQ(DiagramAction, BeamDiagramMode);
  EXPECT_EQ(1, Flux.loadCase);
  // One pixel either side does act (the boundary read again: the panels
  // take the room their new texts need).
  v->StatusBarMouseDown(v->StatusPanelWidth(0) + 1, Qt::NoModifier);
  EXPECT_NE(1, Flux.loadCase);
  v->StatusBarMouseDown(v->StatusPanelWidth(0) - 1, Qt::NoModifier);
  EXPECT_EQ(DiagramCombination, BeamDiagramMode);
}

// In a main window of the default size the view as it opens shows its four
// status panels whole, the hint of the status bar's clicks too (beside the
// others, or on a row of its own); a click on a panel acts on that panel.
TEST_F(DiagramViews, AtTheDefaultSizeTheStatusPanelsAreReadWhole) {
  form->resize(1008, 729);
  ASSERT_TRUE(WaitUntil([this] { return form->size() == QSize(1008, 729); }));
  for (bool columns : {false, true}) {
    TfrmVistaDia* v = columns ? static_cast<TfrmVistaDia*>(OpenColumns()) : OpenBeams();
    ASSERT_NE(nullptr, v);
    ASSERT_EQ(QStringLiteral("Clicca nel 1\u00b0 o 2\u00b0 riquadro per cambiare i riferimenti azione/combinazione"),
              v->StatusPanel(3));
    // Every text the view shows in a panel of its own.
    int prompts = 0;
    for (QLabel* panel : v->findChildren<QLabel*>()) {
      if (!panel->isVisibleTo(v) || panel->text().isEmpty()) continue;
      prompts += panel->text() == v->StatusPanel(3);
      EXPECT_TRUE(ShowsWholeText(panel)) << columns;
      EXPECT_TRUE(v->rect().contains(QRect(panel->mapTo(v, QPoint(0, 0)), panel->size())))
          << columns << " \"" << panel->text().toStdString() << "\" lies outside the view";
    }
    EXPECT_EQ(1, prompts) << columns;
    // A click in the middle of the second panel steps the load condition,
    // one in the first changes the mode, one on the hint nothing.
    auto click = [v](int i) {
      QLabel* panel = v->TfrmVista::StatusPanel(i);
      const QPointF at(panel->width() / 2, panel->height() / 2);
      QMouseEvent press(QEvent::MouseButtonPress, at, panel->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                        Qt::NoModifier);
      QApplication::sendEvent(panel, &press);
    };
    const int16_t mode = columns ? ColumnDiagramMode : BeamDiagramMode;
    Flux.loadCase = 1;
    click(3);
    EXPECT_EQ(1, Flux.loadCase);
    click(1);
    EXPECT_NE(1, Flux.loadCase) << columns;
    click(0);
    EXPECT_NE(mode, columns ? ColumnDiagramMode : BeamDiagramMode) << columns;
    v->Close();
    ASSERT_TRUE(WaitUntil([columns] { return columns ? frmVistaDiaPil == nullptr : frmVistaDiaTrv == nullptr; }));
  }
}

TEST_F(DiagramViews, TheColumnViewKeepsItsModeWhenClosedAndOpenedAgain) {
  TfrmVistaDiaPil* v = OpenColumns();
  ASSERT_NE(nullptr, v);
  EXPECT_EQ(QStringLiteral("Diagrammi sollecitazioni nella pilastrata 1"), v->windowTitle());
  v->StatusBarMouseDown(Middle(*v, 0), Qt::NoModifier);
  ASSERT_EQ(DiagramCombination, ColumnDiagramMode);
  v->Close();
  ASSERT_TRUE(WaitUntil([] { return frmVistaDiaPil == nullptr; }));
  v = OpenColumns();
  ASSERT_NE(nullptr, v);
  EXPECT_EQ(QStringLiteral("Combinazione"), v->StatusPanel(0));
  EXPECT_EQ(DiagramCombination, v->Diagram()->mode);
  // The beam view keeps its own mode.
  EXPECT_EQ(DiagramAction, BeamDiagramMode);
}

TEST_F(DiagramViews, RotatingAWallLeavesTheFlagAtZero) {
  TfrmVistaDiaPil* v = OpenColumns();
  ASSERT_NE(nullptr, v);
  ASSERT_NE(nullptr, GeoPil);
  v->BtnTelClick();
  EXPECT_EQ(1, GeoPil->elevationFrame);
  EXPECT_EQ(1, v->Diagram()->viewRotated);
  v->BtnTelClick();
  EXPECT_EQ(0, GeoPil->elevationFrame);
  // The line made a wall's: the flag stays 0.
  SpanDefinitionTable[0].i = 1;
  ColumnLineTable[0].reserved36 = 1;
  v->BtnTelClick();
  EXPECT_EQ(0, GeoPil->elevationFrame);
  EXPECT_TRUE(v->windowTitle().startsWith(QStringLiteral("Diagrammi sollecitazioni nella parete")));
}

TEST_F(DiagramViews, LevelUpFromTheTopWrapsAndKeepsThePlace) {
  TfrmVistaDiaTrv* v = OpenBeams();
  ASSERT_NE(nullptr, v);
  // The first level from the bottom where the frame has beams.
  const int expected = Flux.SelectBeam(0, 1, false) ? 0 : 1;
  Flux.level = Dimensions.nl - 1;
  const TPoint origin = v->Diagram()->origin;
  // The main window's level button while the view is the active one.
  Windows().SetActive(v);
  form->ActionGoUpExecute();
  EXPECT_EQ(0, v->PendingSide());
  EXPECT_EQ(expected, Flux.level);
  // The hub's reload redraws it in place.
  EXPECT_TRUE(WaitUntil([v] { return GetFormCommand(v->Tag()) == 0; }));
  EXPECT_EQ(origin.x, v->Diagram()->origin.x);
  EXPECT_TRUE(v->windowTitle().endsWith(QStringLiteral("al livello %1").arg(expected)));
}

TEST_F(DiagramViews, NextFrameWithoutOtherBeamsStaysOnTheCurrentOne) {
  // One row of lines: the only frame with beams is the first; the frames
  // across it are single lines.
  ASSERT_GT(Dimensions.nt, 1);
  TfrmVistaDiaTrv* v = OpenBeams();
  ASSERT_NE(nullptr, v);
  Windows().SetActive(v);
  form->ActionNextExecute();
  EXPECT_TRUE(WaitUntil([v] { return GetFormCommand(v->Tag()) == 0; }));
  EXPECT_EQ(1, Flux.frame);
  EXPECT_EQ(0, v->PendingSide());  // redrawn, its alignment used
  EXPECT_EQ(QStringLiteral("Diagrammi sollecitazioni nel telaio 1 al livello 1"), v->windowTitle());
}

// The beam envelope rendered through the Qt canvas: the moment band hatched
// in fuchsia and the resisting line green.
TEST_F(DiagramViews, TheEnvelopeIsHatchedFuchsiaWithAGreenResistingLine) {
  for (int k = 0; k < 7; ++k) BeamResultOf(0, 1, 0).moment[k] = 500000;
  ASSERT_TRUE(Flux.SelectBeam(1, 1, false));
  BeamDiagramMode = DiagramCombination;
  Flux.limitState = LimitStateUltimate;
  LimitStateTable[LimitStateUltimate].checkFlags |= CheckBitStrength;
  auto d = std::make_unique<cDisDiaTrv>(900, 1200);
  // The designed zones' sagging resisting moment: 1,500,000 kg cm.
  cGeoTrv& line = *BeamLineGeometry;
  for (int z = 0; z < 3; ++z) line.zones[static_cast<size_t>(z)].slot[LimitStateUltimate].resistingMoment[1] = 15000000;
  ASSERT_TRUE(d->Draw());
  const QImage& image = dynamic_cast<QtCanvasBitmap&>(*d->bitmap).Image();
  TPoint m[2], t[2];
  ASSERT_TRUE(d->SpanBaselines(0, m, t));
  const BeamStationEnvelopeRecord e = BeamStationEnvelopes(0, LimitStateUltimate);
  const int32_t mid = (m[0].x + m[1].x) / 2;
  ASSERT_GT(e.moment[3][0], 0);
  // Half way down the centre zone's sagging envelope some hatch stroke is fuchsia.
  const TPoint hatch = d->ModelToDevice({mid, m[0].y - static_cast<int32_t>(e.moment[3][0] * d->scaleM / 2)});
  bool fuchsia = false;
  for (int dx = -8; dx <= 8 && !fuchsia; ++dx) fuchsia = image.pixel(hatch.x + dx, hatch.y) == qRgb(255, 0, 255);
  EXPECT_TRUE(fuchsia);
  // The resisting line 1,500,000 x scale below the baseline is green along
  // the span (its value is written beside it).
  const int32_t resisting = m[0].y - static_cast<int32_t>(1500000 * d->scaleM);
  EXPECT_GE(DrawingColourAlong(d.get(), {m[0].x, resisting}, {m[1].x, resisting}, qRgb(0, 128, 0)), kMostAlong);
  // Not above the baseline, where the hogging resisting line is 0.
  const TPoint above = d->ModelToDevice({mid, m[0].y + static_cast<int32_t>(1500000 * d->scaleM)});
  EXPECT_NE(qRgb(0, 128, 0), image.pixel(above.x, above.y));
}

}  // namespace
