// A building drawn in the plan view with the mouse, as a user does: column
// lines clicked on the snap grid, spans, a slab zone, then the columns, beams
// and slab field of level 1. The open grids follow every edit, and the
// project file gives the building back.
#include <QMdiSubWindow>
#include <QToolButton>
#include <cstdio>
#include <set>
#include <string>

#include "app/grids/tns_grid_window.h"
#include "app/grids/data_grids.h"
#include "model/files/project_file.h"
#include "model/hub/flux.h"
#include "model/hub/window_names.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/slab_zone.h"
#include "model/records/span.h"
#include "tests/app/grid_typing.h"
#include "tests/support/building_snapshot.h"
#include "tests/views/plan_view_fixture.h"
#include "tests/support/qt_app.h"

namespace {

// The four corners of a 5 m by 4 m bay, counter-clockwise.
const TPoint kCorner[4] = {{0, 0}, {5000, 0}, {5000, 4000}, {0, 4000}};

class PlanDrawnByMouse : public PlanViewFixture {
 protected:
  void SetUp() override {
    PlanViewFixture::SetUp();
    RegisterDataGrids();
    // A new building: no column lines, spans or slab zones.
    Dimensions.nc = Dimensions.nb = Dimensions.ns = 0;
    CurrentObjectTemplates.column = kDefaultColumns[1];
    CurrentObjectTemplates.beam = kDefaultBeams[1];
    CurrentObjectTemplates.slabField = kDefaultSlabFields[1];
  }
  void TearDown() override {
    for (TnsGrid* g : {static_cast<TnsGrid*>(grMon), static_cast<TnsGrid*>(grPil)})
      if (TnsGridWindow* w = GridWindowOf(g)) w->Frame()->close();
    Settle();
    PlanViewFixture::TearDown();
  }

  // 20 mm to the pixel, the model origin at the client point (100, 300).
  void Scale(TfrmVistaPia* view) {
    cDisPianta* plan = view->Plan();
    plan->xScale = 0.05;
    plan->yScale = -0.05;
    plan->windowOffset = {300, 300};
    plan->origin = {400, 600};
  }
  // The client point of a model point, one pixel off: the snap grid of 50 mm
  // brings the click back onto the point.
  QPoint At(TPoint model) const {
    const TPoint w = view_->Plan()->ModelToWindow(model);
    return QPoint(w.x + 1, w.y - 1);
  }
  TPoint LineAt(int line) const { return kCorner[(line - 1) % 4]; }
  void ClickLine(int line) { Click(view_->Surface(), At(LineAt(line))); }
  // The object button, then "Inserisci", as the user presses them.
  void ChooseInsert(int kind) {
    QToolButton* object = view_->ObjectButton(kind);
    ASSERT_NE(nullptr, object);
    object->click();
    QToolButton* insert = view_->ActionButton(PlanToolInsert);
    ASSERT_TRUE(insert->isEnabled()) << kind;
    insert->click();
    Settle();
  }

  TfrmVistaPia* view_ = nullptr;
};

int SpanBetween(int a, int b) {
  for (int k = 0; k < Dimensions.nb; ++k) {
    const SpanDefinition& d = SpanDefinitionTable[k];
    if ((d.i == a && d.j == b) || (d.i == b && d.j == a)) return k + 1;
  }
  return 0;
}

TEST_F(PlanDrawnByMouse, ABayDrawnWithTheMouseIsInTheTablesAndTheGridsAndSurvivesTheFile) {
  // The grids are open while the plan is drawn.
  TnsGridWindow* lines = ::Open(WindowName::grMon);
  TnsGridWindow* columns = ::Open(WindowName::grPil);
  ASSERT_NE(nullptr, lines);
  ASSERT_NE(nullptr, columns);
  view_ = Open();
  ASSERT_NE(nullptr, view_);
  // Side by side, so that every window is seen (and painted) while the plan is drawn.
  form->resize(1260, 1000);
  Settle();
  if (auto* sub = qobject_cast<QMdiSubWindow*>(view_->parentWidget())) sub->setGeometry(0, 0, 600, 480);
  lines->Frame()->setGeometry(610, 0, 600, 300);
  columns->Frame()->setGeometry(610, 310, 600, 400);
  Settle();
  ASSERT_EQ(50, DrawingOptionsTable.row[DrawingPlan][12]);  // the snap step, mm
  Scale(view_);
  ASSERT_GE(view_->Surface()->width(), 400);
  ASSERT_GE(view_->Surface()->height(), 320);

  // Four column lines, each click one pixel off its grid point.
  ChooseInsert(PlanObjectColumnLine);
  for (int line = 1; line <= 4; ++line) ClickLine(line);
  ASSERT_EQ(4, Dimensions.nc);
  for (int line = 1; line <= 4; ++line) {
    EXPECT_EQ(LineAt(line).x, ColumnLineTable[line - 1].xf) << line;
    EXPECT_EQ(LineAt(line).y, ColumnLineTable[line - 1].yf) << line;
  }
  // The grid runs the reload the edit posted at its next paint.
  EXPECT_TRUE(WaitUntil([lines] { return GetFormCommand(lines->Grid()->Tag()) == 0; }));
  EXPECT_EQ(4, lines->Grid()->RowCount());
  EXPECT_EQ(QStringLiteral("500.0"), Shown(lines, 1, 2));  // x of line 3, cm
  EXPECT_EQ(QStringLiteral("400.0"), Shown(lines, 2, 2));  // y

  // Four spans: pressed and released on one line, then a click on the other.
  ChooseInsert(PlanObjectSpan);
  const int ends[4][2] = {{1, 2}, {2, 3}, {3, 4}, {4, 1}};
  for (const auto& e : ends) {
    ClickLine(e[0]);
    ClickLine(e[1]);
  }
  ASSERT_EQ(4, Dimensions.nb);
  for (const auto& e : ends) EXPECT_NE(0, SpanBetween(e[0], e[1])) << e[0] << "-" << e[1];
  EXPECT_EQ(500, SpanDefinitionTable[SpanBetween(1, 2) - 1].luce);

  // The slab zone 1, 2, 3, 4 closed on 1.
  ChooseInsert(PlanObjectSlabZone);
  for (int line : {1, 2, 3, 4, 1}) ClickLine(line);
  ASSERT_EQ(1, Dimensions.ns);
  const SlabZoneRecord& zone = SlabZoneTable[0];
  ASSERT_EQ(4, zone.nv);
  EXPECT_EQ((std::set<int>{1, 2, 3, 4}), (std::set<int>{zone.v[0], zone.v[1], zone.v[2], zone.v[3]}));
  for (int k = 0; k < 4; ++k) EXPECT_NE(0, zone.l[k]) << "edge " << k;  // every edge on its span

  // Level 1: a column on every line, a beam on every span, the slab field.
  ASSERT_EQ(1, Flux.level);
  ChooseInsert(PlanObjectColumn);
  for (int line = 1; line <= 4; ++line) ClickLine(line);
  ChooseInsert(PlanObjectBeam);
  for (const auto& e : ends) Click(view_->Surface(), At(TPoint{(LineAt(e[0]).x + LineAt(e[1]).x) / 2,
                                                               (LineAt(e[0]).y + LineAt(e[1]).y) / 2}));
  ChooseInsert(PlanObjectSlabField);
  Click(view_->Surface(), At(TPoint{2500, 2000}));
  Settle();

  // Exactly that: on level 1 and nowhere else.
  for (int level = 0; level < Dimensions.nl; ++level) {
    const bool one = level == 1;
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(one ? kDefaultColumns[1].sezione : 0, LevelColumnTable.At(level, i).sezione) << level << " " << i;
      EXPECT_EQ(one ? kDefaultBeams[1].sezione : 0, LevelSpanTable.At(level, i).sezione) << level << " " << i;
    }
    EXPECT_EQ(one ? kDefaultSlabFields[1].impalcato : 0, LevelSlabFieldTable.At(level, 0).impalcato) << level;
  }
  // The column grid of the level shows the four columns.
  EXPECT_EQ(4, columns->Grid()->RowCount());
  for (int row = 0; row < 4; ++row) EXPECT_FALSE(Shown(columns, 1, row).isEmpty()) << row;

  // Saved and opened again: the same building.
  view_->Close();
  for (TnsGridWindow* w : {lines, columns}) w->Frame()->close();
  Settle();
  ExpectSameAfterSaveAndOpen("plan_drawn_by_mouse.pel");
}

}  // namespace
