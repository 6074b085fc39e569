// The raft reinforcement view opened from the main window on the field of
// tests/support/raft_rebar_building.h (analysed): caption, screen probe of
// the current mesh, the bar edits of the mouse (each in the table at once,
// the first click on a bar only selecting it, kept by a save and a reopen),
// the insertion of a stitching bar, the histogram labels, picking a leg that
// runs right to left, and a slab zone that is no raft.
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
#include "design/rafts/raft_design.h"
#include "design/rafts/raft_geometry.h"
#include "model/building.h"
#include "model/hub/flux.h"
#include "model/records/limit_state.h"
#include "model/records/project.h"
#include "model/records/slab_zone.h"
#include "model/reinforcement/reinf_rules.h"
#include "model/reinforcement/reinf_tables.h"
#include "platform/qt/qt_canvas.h"
#include "platform/qt/qt_ui.h"
#include "platform/strings.h"
#include "tests/support/raft_rebar_building.h"
#include "tests/support/test_folder.h"
#include "tests/views/main_form_views.h"
#include "views/raft_view.h"

namespace raft_view_test {

class RaftViewLayer : public PelsarViewLayer {
 public:
  void ShowModelWindow() override {}
};

class RaftView : public ::testing::Test {
 protected:
  RaftViewLayer views;
  void SetUp() override {
    StartMainFormWithViews(form, views, 1100, 850);
    CreateBuilding();
    MakeRaftRebarBuilding(true);
    ProjectParameters.designCode = DesignCode2008;
    ProjectParameters.raftSymmetryUnderBeams = 0;  // side 3 keeps its two different bars
    Flux.slabZone = 1;
    Flux.raftBar = 1;
    Flux.limitState = 0;
  }
  void TearDown() override {
    StopMainFormWithViews(form);
    DeleteCurrentRaftGeometry();
  }
  TfrmVistaPlt* Open() {
    form->UpdateMenuItems();
    QAction* platee = form->Action("EditArmPlt");
    EXPECT_TRUE(platee && platee->isEnabled());
    if (platee) platee->trigger();
    EXPECT_TRUE(WaitUntil([] { return frmVistaPlt != nullptr && frmVistaPlt->isVisible(); }));
    if (frmVistaPlt) {
      EXPECT_TRUE(WaitUntil([] { return GetFormCommand(frmVistaPlt->Tag()) == 0; }));
      EXPECT_TRUE(Settle());
    }
    return frmVistaPlt;
  }
  static RaftBarRecord& Bar(int zone, int index) { return RaftBars(RaftReinfTable[zone])[index]; }
  static cDisArmPlt& D() { return *frmVistaPlt->Raft(); }
  static QPoint WindowPoint(TPoint model) {
    const TPoint w = D().ModelToWindow(model);
    return {w.x, w.y};
  }
  static void Mouse(QEvent::Type type, QPoint at, Qt::MouseButton button) {
    QWidget* w = frmVistaPlt->Surface();
    QMouseEvent event(type, QPointF(at), w->mapToGlobal(QPointF(at)), button,
                      type == QEvent::MouseButtonRelease ? Qt::MouseButtons() : Qt::MouseButtons(button), Qt::NoModifier);
    QApplication::sendEvent(w, &event);
  }
  // The window pixel that comes back nearest to a model point: at the fit
  // of this small window a pixel spans some 50 mm, as much as the pick
  // tolerance, so the plain rounding can land outside it.
  static QPoint NearestPixel(TPoint model) {
    const QPoint w = WindowPoint(model);
    QPoint best = w;
    double bestDistance = HUGE_VAL;
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx) {
        const TPoint back = D().WindowToModel({w.x() + dx, w.y() + dy});
        const double d = std::hypot(static_cast<double>(back.x) - model.x, static_cast<double>(back.y) - model.y);
        if (d < bestDistance) bestDistance = d, best = {w.x() + dx, w.y() + dy};
      }
    return best;
  }
  static void Click(TPoint model, Qt::MouseButton b = Qt::LeftButton) {
    Mouse(QEvent::MouseButtonPress, NearestPixel(model), b);
    Mouse(QEvent::MouseButtonRelease, NearestPixel(model), b);
  }
  static void Refreshed() {
    EXPECT_TRUE(WaitUntil([] {
      frmVistaPlt->Surface()->repaint();
      return GetFormCommand(frmVistaPlt->Tag()) == 0;
    }));
  }
  // A point of the field in the bottom (plan 1) or top plan.
  static TPoint InPlan(int plan) {
    const TPoint g = RaftGeometry->parts[0]->centroid;
    const TPoint o = plan == 1 ? D().BottomOrigin() : D().TopOrigin();
    return {g.x + o.x + 700, g.y + o.y + 900};
  }
  // The middle of leg k of the exploded copy of section bar b of side i.
  static TPoint OnLeg(int i, int b, int k) {
    const RaftSection& s = D().sections[static_cast<size_t>(i)];
    const TPoint S = D().sectionOrigins[i];
    const int32_t T3 = D().textHeights[3];
    const int32_t drop = b == 0 ? s.e8 + 2 * T3 : s.e8 + s.e12 + T3 * (s.bars[0].count >= 2 ? 4 : 2);
    const TPoint p = s.bars[b].points[k], q = s.bars[b].points[k + 1];
    return {S.x + (p.x + q.x) / 2, S.y + (p.y + q.y) / 2 - drop};
  }

  TMainForm* form = nullptr;
};

TEST_F(RaftView, OpensFromTheMenuWithTheZoneInItsCaption) {
  TfrmVistaPlt* view = Open();
  ASSERT_NE(nullptr, view);
  EXPECT_EQ(QStringLiteral("Carpenteria armature nella platea 1"), view->windowTitle());
  EXPECT_EQ(view->Raft(), RaftViewDrawing);
  EXPECT_EQ(DrawingRaftReinf, Flux.drawingKind);
  EXPECT_EQ(QStringLiteral("Clicca un ferro o un istogramma di verifica"), view->StatusText(3));
  EXPECT_EQ(QStringLiteral("Individua/Interroga"), view->StatusText(2));
  EXPECT_TRUE(view->StatusText(0).isEmpty());
  view->Close();
  EXPECT_TRUE(WaitUntil([] { return frmVistaPlt == nullptr; }));
  EXPECT_EQ(nullptr, RaftViewDrawing);
}

TEST_F(RaftView, PickingTheBottomMeshTurnsItRed) {
  ASSERT_NE(nullptr, Open());
  const auto lines = D().MeshLines(1);
  ASSERT_EQ(lines.size(), 8u);
  // The first line of the second direction, read along its length: the mesh
  // label, in letters held to a least size on the screen, stands over its
  // lower half, and the plan's own bars cross its ends.
  const auto& line = lines[4];
  const TPoint o = D().BottomOrigin();
  const TPoint a{line.first.x + o.x, line.first.y + o.y}, b{line.second.x + o.x, line.second.y + o.y};
  EXPECT_EQ(DrawingColourAlong(&D(), a, b, qRgb(255, 0, 0)), 0);
  Click(InPlan(1));
  EXPECT_EQ(Flux.raftBar, 2);
  EXPECT_TRUE(WaitUntil([&] { return DrawingColourAlong(&D(), a, b, qRgb(255, 0, 0)) >= kMostAlong; }));
}

TEST_F(RaftView, DiameterClicksOnTheBottomMesh) {
  ASSERT_NE(nullptr, Open());
  frmVistaPlt->BtnFerroClick();
  EXPECT_TRUE(frmVistaPlt->BarPanel()->isVisible());
  frmVistaPlt->BtnDiaFeClick();
  EXPECT_FALSE(frmVistaPlt->BarPanel()->isVisible());
  EXPECT_EQ(QStringLiteral("Modifica diametro ferro"), frmVistaPlt->StatusText(2));
  // The first click only selects.
  Click(InPlan(1));
  EXPECT_EQ(Flux.raftBar, 2);
  EXPECT_EQ(Bar(0, 1).diameter, 12);
  Refreshed();
  Click(InPlan(1));
  EXPECT_EQ(Bar(0, 1).diameter, 10);
  Refreshed();
  Bar(0, 1).diameter = 36;
  Click(InPlan(1), Qt::RightButton);
  EXPECT_EQ(Bar(0, 1).diameter, 36);
  Refreshed();
}

TEST_F(RaftView, SpacingClicksKeepTheRangeAndTheBarsPerMetre) {
  ASSERT_NE(nullptr, Open());
  frmVistaPlt->BtnFerroClick();
  frmVistaPlt->BtnPasFeClick();
  // Side 1's own stitching bar (raft bar 8, record 7).
  Click(OnLeg(1, 0, 0));
  ASSERT_EQ(Flux.raftBar, 8);
  EXPECT_EQ(Bar(0, 7).spacing, 200);
  struct {
    int16_t before;
    Qt::MouseButton button;
    int16_t spacing, perMetre;
  } cases[] = {{480, Qt::RightButton, 500, 2}, {500, Qt::RightButton, 500, 2}, {80, Qt::LeftButton, 50, 20}};
  for (const auto& c : cases) {
    Bar(0, 7).spacing = c.before;
    frmVistaPlt->RefreshDrawing();
    Click(OnLeg(1, 0, 0), c.button);
    EXPECT_EQ(Bar(0, 7).spacing, c.spacing) << c.before;
    EXPECT_EQ(Bar(0, 7).barsPerMetre, c.perMetre) << c.before;
    Refreshed();
  }
  // Kept by a save and a reopen.
  const std::filesystem::path folder = FreshTestFolder("raft-view");
  const std::string path = (folder / "edited.pel").string();
  ASSERT_TRUE(Building->Save(1, path));
  frmVistaPlt->Close();
  EXPECT_TRUE(WaitUntil([] { return frmVistaPlt == nullptr; }));
  DestroyBuilding();
  CreateBuilding();
  ASSERT_TRUE(Building->Open(1, path));
  ASSERT_GE(RaftReinfTable.Count(), 1);
  EXPECT_EQ(Bar(0, 7).spacing, 50);
  EXPECT_EQ(Bar(0, 7).barsPerMetre, 20);
  std::filesystem::remove_all(folder);
}

TEST_F(RaftView, DeletingAStitchingBarEmptiesItAndTheMeshesStay) {
  ASSERT_NE(nullptr, Open());
  frmVistaPlt->BtnFerroClick();
  frmVistaPlt->BtnCanFeClick();
  ASSERT_EQ(D().sections[1].type, 6);
  Click(OnLeg(1, 0, 0));
  ASSERT_EQ(Flux.raftBar, 8);
  EXPECT_EQ(Bar(0, 7).spacing, 200);
  Refreshed();
  Click(OnLeg(1, 0, 0));
  EXPECT_EQ(Bar(0, 7).spacing, 0);
  EXPECT_EQ(Bar(0, 7).barsPerMetre, 0);
  Refreshed();
  // The next layout drops it from the plan and the section.
  EXPECT_EQ(D().sections[1].type, 5);
  EXPECT_EQ(D().sections[1].bars[0].count, 0);
  EXPECT_EQ(D().EdgeLabel(1, true), "");
  // A mesh is never deleted.
  Click(InPlan(0));
  ASSERT_EQ(Flux.raftBar, 1);
  Click(InPlan(0));
  EXPECT_EQ(Bar(0, 0).spacing, 200);
  EXPECT_EQ(Bar(0, 0).barsPerMetre, 5);
}

TEST_F(RaftView, InsertingOnASideWithoutBarsTakesTheEdgeRowsSpacing) {
  ASSERT_NE(nullptr, Open());
  frmVistaPlt->BtnFerroClick();
  frmVistaPlt->BtnInsFeClick();
  EXPECT_EQ(QStringLiteral("Clicca su un lato della sezione per inserire un ferro"), frmVistaPlt->StatusText(3));
  struct {
    int16_t fx, spacing, perMetre;
  } cases[] = {{20, 200, 5}, {0, 100, 10}};  // 0 from a text file: held to 10 cm
  for (const auto& c : cases) {
    Bar(0, 5) = RaftBarRecord{};
    frmVistaPlt->RefreshDrawing();
    ASSERT_EQ(D().sections[0].type, 5);
    RaftSpecTable.detailing[RaftRowEdge].fx = c.fx;
    const RaftSection& s = D().sections[0];
    const TPoint S = D().sectionOrigins[0];
    Click({S.x + s.outline[0].x + 200, S.y + s.outline[0].y + 100});
    EXPECT_EQ(Bar(0, 5).diameter, 6);
    EXPECT_EQ(Bar(0, 5).spacing, c.spacing);
    EXPECT_EQ(Bar(0, 5).barsPerMetre, c.perMetre);
    EXPECT_EQ(Flux.raftBar, 6);
    Refreshed();
    EXPECT_EQ(D().sections[0].type, 6);
  }
}

TEST_F(RaftView, AnExplodedLegRunningRightToLeftIsPicked) {
  ASSERT_NE(nullptr, Open());
  const RaftSection& s = D().sections[3];
  ASSERT_EQ(s.type, 2);
  ASSERT_GE(s.bars[1].count, 2);
  ASSERT_GT(s.bars[1].points[0].x, s.bars[1].points[1].x);  // the neighbour's bar runs leftward
  const TPoint at = OnLeg(3, 1, 0);
  EXPECT_TRUE(frmVistaPlt->PickBar(at));
  EXPECT_EQ(Flux.raftBar, 2 * 4 + 2 * 3 + 6);
  Flux.raftBar = 1;
  Click(at);
  EXPECT_EQ(Flux.raftBar, 2 * 4 + 2 * 3 + 6);
}

TEST_F(RaftView, AHistogramShowsItsValueExceptOnItsMiddleLine) {
  for (int i = 0; i < LimitStateTable.Capacity(); ++i) LimitStateTable[i].strengthCheck = 1;
  ASSERT_NE(nullptr, Open());
  ASSERT_EQ(D().checks, 1);
  const TPoint anchor = D().HistogramAnchor(0, 0);
  const int32_t x = anchor.x, y = anchor.y;
  QLabel* hint = frmVistaPlt->HintLabel();
  // Exactly on the middle line (a model point: a pixel need not fall on it).
  int strip = -1, part = -1;
  EXPECT_FALSE(frmVistaPlt->HitCheckHistogram({x - 200, y + 200}, strip, part));
  frmVistaPlt->PickAt({x - 200, y + 200}, Qt::LeftButton, Qt::NoModifier);
  EXPECT_FALSE(hint->isVisible());
  ASSERT_TRUE(frmVistaPlt->HitCheckHistogram({x - 200, y + 201}, strip, part));
  EXPECT_EQ(strip, 2);
  EXPECT_EQ(part, 0);
  const QPoint upper = WindowPoint({x - 200, y + 300});
  Mouse(QEvent::MouseButtonPress, upper, Qt::LeftButton);
  EXPECT_TRUE(hint->isVisible());
  EXPECT_TRUE(hint->text().startsWith(QStringLiteral("Ma/Mu: "))) << hint->text().toStdString();
  Mouse(QEvent::MouseButtonRelease, upper, Qt::LeftButton);
  EXPECT_FALSE(hint->isVisible());
}

// The lower half of a mesh diagram belongs to the stress diagram: picked
// only while the limit state draws it.
TEST_F(RaftView, TheLowerHalfOfAMeshDiagramOnlyWithTheStressDiagram) {
  ASSERT_NE(nullptr, Open());
  const TPoint C = D().checkCentre;
  int strip = -1, part = -1;
  for (int stress : {0, 1}) {
    LimitStateTable[Flux.limitState].stressCheck = static_cast<int16_t>(stress);
    EXPECT_EQ(frmVistaPlt->HitCheckHistogram({C.x + 300, C.y - 300}, strip, part), stress == 1);
    if (stress) {
      EXPECT_EQ(part, 1);
    }
    ASSERT_TRUE(frmVistaPlt->HitCheckHistogram({C.x - 300, C.y + 300}, strip, part));
    EXPECT_EQ(strip, 0);
    EXPECT_EQ(part, 0);
  }
}

TEST_F(RaftView, NextAndPreviousStepThroughTheRaftFields) {
  ASSERT_NE(nullptr, Open());
  frmVistaPlt->ShowNextItem();
  frmVistaPlt->RefreshDrawing();
  EXPECT_EQ(Flux.slabZone, 2);
  EXPECT_EQ(QStringLiteral("Carpenteria armature nella platea 2"), frmVistaPlt->windowTitle());
  frmVistaPlt->ShowPreviousItem();
  frmVistaPlt->ShowPreviousItem();
  frmVistaPlt->RefreshDrawing();
  EXPECT_EQ(Flux.slabZone, 4);  // wrapped
}

TEST_F(RaftView, TheLimitStatePanelStepsExceptUnderTheAllowableStressCode) {
  ASSERT_NE(nullptr, Open());
  const int before = Flux.limitState;
  EXPECT_EQ(frmVistaPlt->StatusText(1).toStdString(), FromCp1252(LoadResString(10320 + before)).toStdString());
  frmVistaPlt->StatusBarMouseDown(0);  // panel 0 does nothing
  EXPECT_EQ(Flux.limitState, before);
  frmVistaPlt->StatusBarMouseDown(1);
  EXPECT_EQ(Flux.limitState, (before + 1) % (ProjectParameters.seismicLimitStates ? 8 : 4));
  ProjectParameters.designCode = DesignCodeAllowable96;
  const int now = Flux.limitState;
  frmVistaPlt->StatusBarMouseDown(1);
  EXPECT_EQ(Flux.limitState, now);
}

TEST_F(RaftView, ASlabZoneThatIsNoRaftGivesABlankDrawing) {
  ASSERT_NE(nullptr, Open());
  LevelSlabFieldTable.At(0, 3).impalcato = 0;
  Flux.slabZone = 4;
  frmVistaPlt->RefreshDrawing();
  EXPECT_EQ(QStringLiteral("Carpenteria armature nella platea 4 (non presente)"), frmVistaPlt->windowTitle());
  auto* bitmap = dynamic_cast<QtCanvasBitmap*>(D().bitmap.get());
  ASSERT_NE(nullptr, bitmap);
  const QImage& image = bitmap->Image();
  for (int y = 0; y < image.height(); y += 13)
    for (int x = 0; x < image.width(); x += 13) ASSERT_EQ(image.pixel(x, y) & 0xFFFFFF, 0xFFFFFFu) << x << " " << y;
  // Picking finds nothing.
  EXPECT_FALSE(frmVistaPlt->PickBar({0, 0}));
}

// Narrowed by its right edge as far as the window goes, the view still shows
// each tool's prompt whole, on more lines where one is too short, and the
// texts of the other status panels too.
TEST_F(RaftView, NarrowedAsFarAsItGoesEveryPromptReadsWhole) {
  ASSERT_NE(nullptr, Open());
  ExpectEveryPromptWholeWhenNarrowed(frmVistaPlt);
}

}  // namespace raft_view_test
