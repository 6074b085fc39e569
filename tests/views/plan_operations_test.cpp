// The plan editor's operations on a new building: each test drives the
// operations with model points (as the mouse protocol hands them over) and
// checks the tables, the hub and the status bar.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "drawing/dxf/dxf_reader.h"
#include "drawing/plan/plan_drawing.h"
#include "model/building.h"
#include "model/hub/flux.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/project.h"
#include "model/records/settings.h"
#include "model/records/slab_zone.h"
#include "model/records/span.h"
#include "platform/qt/qt_canvas.h"
#include "tests/support/fresh_building.h"
#include "tests/support/qt_app.h"
#include "views/current_object_windows.h"
#include "views/plan_view.h"

namespace {

// The column lines the tests click in: two rows of four, 5 m by 4 m.
//   5 6 7 8      (y = 4000)
//   1 2 3 4      (y = 0)
TPoint LinePoint(int line) { return TPoint{((line - 1) % 4) * 5000, (line - 1) / 4 * 4000}; }
TPoint Mid(TPoint a, TPoint b) { return TPoint{(a.x + b.x) / 2, (a.y + b.y) / 2}; }

class PlanOperationsTest : public FreshBuildingTest {
 protected:
  void SetUp() override {
    FreshBuildingTest::SetUp();
    TestApplication();
    InstallQtCanvas();
    DrawingOptionsTable = kDefaultDrawingOptionsTable;
    Flux.SetCurrent(SelectionLevel, 1);
    view = std::make_unique<TfrmVistaPia>();
  }
  void TearDown() override {
    view.reset();
    Settle();
    DrawingOptionsTable = kDefaultDrawingOptionsTable;
    InstallCanvasBitmapFactory(nullptr);
    FreshBuildingTest::TearDown();
  }

  // The object and the tool, as the buttons choose them (choosing the slab
  // zone empties the vertex list).
  void Use(int kind, int tool) {
    view->SetMouseTool(tool, kind);
    if (kind == PlanObjectSlabZone) CurrentObjectTemplates.slabZone.nv = 0;
  }

  // Button down and up at model points, dispatched as the mouse protocol does:
  // the up operation runs only while the tracking flag is set.
  struct Operations {
    int kind;
    void (TfrmVistaPia::*down)();
    void (TfrmVistaPia::*up)();
  };
  const Operations* OperationsOfKind() const {
    static const Operations table[] = {
        {PlanObjectColumnLine, &TfrmVistaPia::ColumnLineDown, &TfrmVistaPia::ColumnLineUp},
        {PlanObjectSpan, &TfrmVistaPia::SpanDown, &TfrmVistaPia::SpanUp},
        {PlanObjectSlabZone, &TfrmVistaPia::SlabZoneDown, &TfrmVistaPia::SlabZoneUp},
        {PlanObjectColumn, &TfrmVistaPia::ColumnDown, &TfrmVistaPia::ColumnUp},
        {PlanObjectBeam, &TfrmVistaPia::BeamDown, &TfrmVistaPia::BeamUp},
        {PlanObjectSlabField, &TfrmVistaPia::SlabDown, &TfrmVistaPia::SlabUp},
        {PlanObjectUnderlay, &TfrmVistaPia::UnderlayDown, &TfrmVistaPia::UnderlayUp},
    };
    for (const Operations& o : table)
      if (o.kind == view->Kind()) return &o;
    return nullptr;
  }
  void Press(TPoint p) {
    view->SetDownPoint(p);
    if (const Operations* o = OperationsOfKind()) (view.get()->*(o->down))();
  }
  void Release(TPoint p) {
    if (!view->Tracking()) return;
    view->SetUpPoint(p);
    if (const Operations* o = OperationsOfKind()) (view.get()->*(o->up))();
  }
  void ClickAt(TPoint p) {
    Press(p);
    Release(p);
  }
  void ClickLines(std::initializer_list<int> lines) {
    for (int line : lines) ClickAt(LinePoint(line));
  }

  // Eight column lines inserted by clicks.
  void InsertEightLines() {
    Use(PlanObjectColumnLine, PlanToolInsert);
    ClickLines({1, 2, 3, 4, 5, 6, 7, 8});
    ASSERT_EQ(8, Dimensions.nc);
  }
  // A span joined by clicks on its two end lines.
  void JoinSpan(int a, int b) {
    Use(PlanObjectSpan, PlanToolInsert);
    ClickLines({a, b});
  }
  int SpanBetween(int a, int b) const {
    for (int k = 0; k < Dimensions.nb; ++k) {
      const SpanDefinition& d = SpanDefinitionTable[k];
      if ((d.i == a && d.j == b) || (d.i == b && d.j == a)) return k + 1;
    }
    return 0;
  }
  std::vector<int> ZoneVertices(int zone) const {
    const SlabZoneRecord& z = SlabZoneTable[zone - 1];
    std::vector<int> v(z.v, z.v + z.nv);
    std::sort(v.begin(), v.end());
    return v;
  }

  std::unique_ptr<TfrmVistaPia> view;
};

TEST_F(PlanOperationsTest, ColumnLinesGoWhereClickedAndATakenPlaceIsRefusedWithItsReason) {
  InsertEightLines();
  for (int line = 1; line <= 8; ++line) {
    EXPECT_EQ(LinePoint(line).x, ColumnLineTable[line - 1].xf) << line;
    EXPECT_EQ(LinePoint(line).y, ColumnLineTable[line - 1].yf) << line;
  }
  EXPECT_EQ(8, Flux.columnLine);

  // Within the pick tolerance of line 2: nothing inserted, line 2 current, the reason said.
  ClickAt(TPoint{5000 + PlanPickTolerance(), -PlanPickTolerance()});
  EXPECT_EQ(8, Dimensions.nc);
  EXPECT_EQ(2, Flux.columnLine);
  EXPECT_EQ(QStringLiteral(" Operazione annullata [Montante esistente]"), view->EditorOutcome());
  EXPECT_TRUE(view->StatusText(2).endsWith(view->EditorOutcome()));

  // The next click that acts clears the reason.
  ClickAt(TPoint{20000, 0});
  EXPECT_EQ(9, Dimensions.nc);
  EXPECT_TRUE(view->EditorOutcome().isEmpty());
}

TEST_F(PlanOperationsTest, AMovedColumnLineTakesTheReleasePointAndItsSpansFollow) {
  InsertEightLines();
  JoinSpan(1, 2);
  ASSERT_EQ(1, Dimensions.nb);
  Use(PlanObjectColumnLine, PlanToolMove);
  Press(LinePoint(2));
  EXPECT_TRUE(view->Tracking());
  Release(TPoint{6000, 0});
  EXPECT_FALSE(view->Tracking());
  EXPECT_EQ(6000, ColumnLineTable[1].xf);
  EXPECT_EQ(600, SpanDefinitionTable[0].luce);  // cm
  // A press on no line moves nothing.
  Press(TPoint{2500, 2000});
  EXPECT_FALSE(view->Tracking());
}

TEST_F(PlanOperationsTest, ASpanStartedOnOneLineEndsOnTheNextClickAndIsNotRepeatedBackwards) {
  InsertEightLines();
  Use(PlanObjectSpan, PlanToolInsert);
  // Pressed and released on line 3: the span is started.
  ClickAt(LinePoint(3));
  EXPECT_EQ(0, Dimensions.nb);
  EXPECT_TRUE(view->Tracking());
  // A click on nothing keeps it started; a click on line 7 ends it.
  ClickAt(TPoint{2500, 2000});
  EXPECT_EQ(0, Dimensions.nb);
  ClickAt(LinePoint(7));
  ASSERT_EQ(1, Dimensions.nb);
  EXPECT_EQ(3, SpanDefinitionTable[0].i);
  EXPECT_EQ(7, SpanDefinitionTable[0].j);
  EXPECT_EQ(1, Flux.span);
  EXPECT_FALSE(view->Tracking());

  // 7 - 3 again, by pressing on 7 and releasing on 3: nothing, and the reason said.
  Press(LinePoint(7));
  Release(LinePoint(3));
  EXPECT_EQ(1, Dimensions.nb);
  EXPECT_FALSE(view->Tracking());
  EXPECT_EQ(QStringLiteral(" Operazione annullata [Campata ripetuta]"), view->EditorOutcome());

  // Pressing on one line and releasing on another joins them at once.
  Press(LinePoint(1));
  Release(LinePoint(2));
  EXPECT_EQ(2, Dimensions.nb);
  EXPECT_EQ(2, SpanBetween(1, 2));
}

TEST_F(PlanOperationsTest, SlabZoneClosesOnItsFirstVertexAndNeedsThreeVertices) {
  InsertEightLines();
  Use(PlanObjectSlabZone, PlanToolInsert);
  SlabZoneRecord& list = CurrentObjectTemplates.slabZone;

  // 1, 2, 1: two vertices, nothing inserted, the list kept.
  ClickLines({1, 2, 1});
  EXPECT_EQ(0, Dimensions.ns);
  ASSERT_EQ(2, list.nv);
  EXPECT_EQ(1, list.v[0]);
  EXPECT_EQ(2, list.v[1]);

  // ... then 5 and 1: the triangle 1, 2, 5.
  ClickLines({5, 1});
  ASSERT_EQ(1, Dimensions.ns);
  EXPECT_EQ((std::vector<int>{1, 2, 5}), ZoneVertices(1));
  EXPECT_GT(SlabZoneArea(SlabZoneTable[0]), 0.0);  // stored counter-clockwise
  EXPECT_EQ(0, list.nv);
  EXPECT_FALSE(view->Tracking());

  // The same zone again is refused with the table's reason, the list emptied.
  ClickLines({5, 2, 1, 5});
  EXPECT_EQ(1, Dimensions.ns);
  EXPECT_EQ(QStringLiteral(" Operazione annullata [Zona ripetuta]"), view->EditorOutcome());
  EXPECT_EQ(0, list.nv);
}

TEST_F(PlanOperationsTest, ASeventeenthVertexIsRefusedAndTheListStaysWithinItsSixteen) {
  Use(PlanObjectColumnLine, PlanToolInsert);
  for (int k = 0; k < 17; ++k) ClickAt(TPoint{k * 1000, (k % 2) * 1000});
  ASSERT_EQ(17, Dimensions.nc);
  Use(PlanObjectSlabZone, PlanToolInsert);
  SlabZoneRecord& list = CurrentObjectTemplates.slabZone;
  for (int k = 0; k < 17; ++k) ClickAt(TPoint{k * 1000, (k % 2) * 1000});
  EXPECT_EQ(kMaxSlabZoneVertices, list.nv);
  EXPECT_EQ(16, list.v[15]);
  EXPECT_EQ(QStringLiteral(" Operazione annullata [Troppi vertici]"), view->EditorOutcome());
  EXPECT_EQ(0, Dimensions.ns);
}

TEST_F(PlanOperationsTest, ADeletedColumnIsPastedOnTheNextLineAndATakenOrFoundationPlaceIsRefused) {
  InsertEightLines();
  ColumnRecord& column = CurrentObjectTemplates.column;
  column = kDefaultColumns[1];
  column.fpz = 1234;
  column.fvx = 56;
  Use(PlanObjectColumn, PlanToolInsert);
  ClickAt(LinePoint(1));
  ASSERT_EQ(kDefaultColumns[1].sezione, LevelColumnTable.At(1, 0).sezione);

  // On the same line again: refused.
  ClickAt(LinePoint(1));
  EXPECT_EQ(QStringLiteral(" Operazione annullata [Pilastro esistente]"), view->EditorOutcome());

  // Deleted: the template holds it; inserted on line 6: the same column there.
  column = kDefaultColumns[0];
  Use(PlanObjectColumn, PlanToolDelete);
  ClickAt(LinePoint(1));
  EXPECT_EQ(0, LevelColumnTable.At(1, 0).sezione);
  Use(PlanObjectColumn, PlanToolInsert);
  ClickAt(LinePoint(6));
  const ColumnRecord& moved = LevelColumnTable.At(1, 5);
  EXPECT_EQ(kDefaultColumns[1].sezione, moved.sezione);
  EXPECT_EQ(1234, moved.fpz);
  EXPECT_EQ(56, moved.fvx);
  EXPECT_GE(moved.idv, 3);
  EXPECT_EQ(ColumnLineTable[5].xf, moved.xc);  // placed on its line (centred)

  // At the foundation level of the line: refused.
  Flux.SetCurrent(SelectionLevel, 0);
  ClickAt(LinePoint(2));
  EXPECT_EQ(0, LevelColumnTable.At(0, 1).sezione);
  EXPECT_EQ(QStringLiteral(" Operazione annullata [Livello non ammesso]"), view->EditorOutcome());
}

TEST_F(PlanOperationsTest, BeamsGoOnFreeSpansAndQuotaFiveTimesComesBackWithoutReporting) {
  InsertEightLines();
  JoinSpan(1, 2);
  CurrentObjectTemplates.beam = kDefaultBeams[1];
  Use(PlanObjectBeam, PlanToolInsert);
  const TPoint middle = Mid(LinePoint(1), LinePoint(2));
  ClickAt(middle);
  ASSERT_EQ(kDefaultBeams[1].sezione, LevelSpanTable.At(1, 0).sezione);
  ClickAt(middle);
  EXPECT_EQ(QStringLiteral(" Operazione annullata [Trave esistente]"), view->EditorOutcome());

  Building->saved = 1;
  ProjectStateFlags.flag[FlagModel] = 1;
  const int16_t start = SpanDimensionCode(LevelSpanTable.At(1, 0));
  Use(PlanObjectBeam, PlanToolDimension);
  ClickAt(middle);
  EXPECT_EQ((start + 1) % 5, SpanDimensionCode(LevelSpanTable.At(1, 0)));
  EXPECT_EQ(0, Building->saved);
  for (int k = 0; k < 4; ++k) ClickAt(middle);
  EXPECT_EQ(start, SpanDimensionCode(LevelSpanTable.At(1, 0)));
  EXPECT_EQ(1, ProjectStateFlags.flag[FlagModel]);  // nothing invalidated

  // Deleted: gone, and the template holds it.
  CurrentObjectTemplates.beam = kDefaultBeams[0];
  Use(PlanObjectBeam, PlanToolDelete);
  ClickAt(middle);
  EXPECT_EQ(0, LevelSpanTable.At(1, 0).sezione);
  EXPECT_EQ(kDefaultBeams[1].sezione, CurrentObjectTemplates.beam.sezione);
}

TEST_F(PlanOperationsTest, ARibbedSlabIsRefusedAtTheZoneBaseLevelAndLaidOneLevelUp) {
  InsertEightLines();
  Use(PlanObjectSlabZone, PlanToolInsert);
  ClickLines({1, 2, 6, 5, 1});
  ASSERT_EQ(1, Dimensions.ns);
  SlabFieldRecord& slab = CurrentObjectTemplates.slabField;
  slab = kDefaultSlabFields[1];
  ASSERT_EQ(SlabRibbed, SlabTypeTable[slab.impalcato - 1].tipo);
  const TPoint inside{2500, 2000};

  Flux.SetCurrent(SelectionLevel, 0);
  Use(PlanObjectSlabField, PlanToolInsert);
  ClickAt(inside);
  EXPECT_EQ(0, LevelSlabFieldTable.At(0, 0).impalcato);
  EXPECT_EQ(QStringLiteral(" Operazione annullata [Solaio nervato in fondazione]"), view->EditorOutcome());

  Flux.SetCurrent(SelectionLevel, 1);
  ClickAt(inside);
  EXPECT_EQ(slab.impalcato, LevelSlabFieldTable.At(1, 0).impalcato);
  ClickAt(inside);
  EXPECT_EQ(QStringLiteral(" Operazione annullata [Solaio esistente]"), view->EditorOutcome());

  // A solid slab is a raft at the base level.
  slab.impalcato = 2;
  Flux.SetCurrent(SelectionLevel, 0);
  ClickAt(inside);
  EXPECT_EQ(2, LevelSlabFieldTable.At(0, 0).impalcato);
}

TEST_F(PlanOperationsTest, TheUnderlayMovesFromASnappedPointToTheReleasePoint) {
  // One line of 10 m drawn in metres, centred on the origin: (-5000, 0) to (5000, 0).
  const std::string file =
      "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n  0\r\nLINE\r\n  8\r\n0\r\n 10\r\n0.0\r\n 20\r\n0.0\r\n"
      " 11\r\n10.0\r\n 21\r\n0.0\r\n  0\r\nENDSEC\r\n  0\r\nEOF\r\n";
  auto reader = std::make_unique<cDxfReader>();
  ASSERT_TRUE(reader->ReadLinesFromText(file));
  DxfUnderlayAnchor = 0;
  DxfUnderlayOffsetX = DxfUnderlayOffsetY = 0;
  DxfUnderlayUnitsRatio = 1000.0;
  reader->FitToView();
  PlanUnderlay = reader.get();
  ASSERT_EQ(-5000, PlanUnderlay->Line(0).modelStart.x);

  Use(PlanObjectUnderlay, PlanToolMove);
  // Far from every line end and midpoint: nothing, and the reason said.
  Press(TPoint{-2500, 3000});
  EXPECT_FALSE(view->Tracking());
  EXPECT_EQ(QStringLiteral(" Operazione annullata [Punto non trovato]"), view->EditorOutcome());

  // Near the start: snapped onto it, and dropped on (1000, 2000).
  Press(TPoint{-5040, 30});
  EXPECT_TRUE(view->Tracking());
  EXPECT_EQ(-5000, view->DownPoint().x);
  EXPECT_EQ(0, view->DownPoint().y);
  Release(TPoint{1000, 2000});
  EXPECT_FALSE(view->Tracking());
  EXPECT_EQ(6000, DxfUnderlayOffsetX);
  EXPECT_EQ(2000, DxfUnderlayOffsetY);
  EXPECT_EQ(1000, PlanUnderlay->Line(0).modelStart.x);
  EXPECT_EQ(2000, PlanUnderlay->Line(0).modelStart.y);

  PlanUnderlay = nullptr;
  DxfUnderlayOffsetX = DxfUnderlayOffsetY = 0;
}

TEST_F(PlanOperationsTest, ATypedCoordinateOfMontanteCorrenteIsKeptWhileClicking) {
  CreateCurrentObjectWindows();
  ASSERT_NE(nullptr, frmCurMon);
  view->BtnMonClick();
  view->BtnInsClick();
  ASSERT_TRUE(frmCurMon->isVisible());
  frmCurMon->Edit("EX")->setText(QStringLiteral("500"));
  frmCurMon->Box("ChkX")->setChecked(true);
  frmCurMon->FormDeactivate();  // the focus goes to the plan
  ASSERT_TRUE(frmCurMon->ApplyX());
  ClickAt(TPoint{1000, 1000});
  ClickAt(TPoint{-3000, 2500});
  ASSERT_EQ(2, Dimensions.nc);
  EXPECT_EQ(5000, ColumnLineTable[0].xf);
  EXPECT_EQ(1000, ColumnLineTable[0].yf);
  EXPECT_EQ(5000, ColumnLineTable[1].xf);
  EXPECT_EQ(2500, ColumnLineTable[1].yf);
  // A click whose kept coordinate falls on an existing line inserts nothing.
  ClickAt(TPoint{-3000, 1000});
  EXPECT_EQ(2, Dimensions.nc);
  EXPECT_EQ(QStringLiteral(" Operazione annullata [Montante esistente]"), view->EditorOutcome());
  frmCurMon->Box("ChkX")->setChecked(false);
  frmCurMon->FormDeactivate();
  view->HideTemplateWindows();
}

TEST_F(PlanOperationsTest, ModifyCopiesTheCheckedFieldsOfPilastroCorrenteIntoTheColumnClicked) {
  CreateCurrentObjectWindows();
  InsertEightLines();
  CurrentObjectTemplates.column = kDefaultColumns[1];
  Use(PlanObjectColumn, PlanToolInsert);
  ClickLines({1, 2});
  view->BtnPilClick();
  view->BtnModClick();
  ASSERT_TRUE(frmCurPil->isVisible());
  frmCurPil->Edit("EFZP")->setText(QStringLiteral("12.5"));
  frmCurPil->Box("ChkFZP")->setChecked(true);
  frmCurPil->FormDeactivate();
  ClickAt(LinePoint(2));
  EXPECT_EQ(1250, LevelColumnTable.At(1, 1).fpz);
  EXPECT_EQ(kDefaultColumns[1].fpz, LevelColumnTable.At(1, 0).fpz);
  view->HideTemplateWindows();
}

}  // namespace
