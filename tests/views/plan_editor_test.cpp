// The plan editor's tools and mouse protocol under the virtual X server:
// object and action buttons, grid and underlay snap, Ctrl+click picks.
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolButton>
#include <cstring>
#include <memory>
#include <vector>

#include "drawing/dxf/dxf_reader.h"
#include "model/beam_outline.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/slab_zone.h"
#include "model/records/span.h"
#include "tests/support/underlay_file.h"
#include "tests/views/plan_view_fixture.h"
#include "tests/support/qt_app.h"

namespace {

// Fixes the underlay settings before each test so that a drawing in metres lands in the plan as
// millimetres: at ratio 1000 the drawing's 10 becomes 10000. The fixture owns the reader through
// underlay_, while the global PlanUnderlay merely borrows it, so the two have to be set and
// cleared together.
class PlanEditorTest : public PlanViewFixture {
 protected:
  void SetUp() override {
    PlanViewFixture::SetUp();
    DxfUnderlayAnchor = 5;  // the file's own coordinates, in mm at ratio 1000
    DxfUnderlayOffsetX = DxfUnderlayOffsetY = 0;
    DxfUnderlayUnitsRatio = 1000.0;
  }
  void TearDown() override {
    // The borrowed global is cleared before its owner frees the reader; in the other order
    // PlanUnderlay would point to a destroyed object for a moment.
    PlanUnderlay = nullptr;
    underlay_.reset();
    DxfUnderlayAnchor = 0;
    DxfUnderlayOffsetX = DxfUnderlayOffsetY = 0;
    PlanViewFixture::TearDown();
  }

  // The underlay rectangle in metres: its bottom edge from (10000, 20000) to
  // (14000, 20000) in the plan.
  void LoadUnderlay() {
    // The reader is published in PlanUnderlay last, after its lines are read and fitted. A failed
    // ASSERT here leaves just this helper: the calling test carries on with PlanUnderlay unset.
    underlay_ = std::make_unique<cDxfReader>();
    ASSERT_TRUE(underlay_->ReadLinesFromText(RectangleDxf()));
    underlay_->FitToView();
    PlanUnderlay = underlay_.get();
  }
  // Uses the plan's transformation at the moment of the call, so the view must be open, and a
  // point computed before a change of scale or origin no longer matches the drawing.
  QPoint WindowOf(TfrmVistaPia* view, TPoint model) {
    const TPoint w = view->Plan()->ModelToWindow(model);
    return QPoint(w.x, w.y);
  }

  std::unique_ptr<cDxfReader> underlay_;
};

// Clicks one pixel with an insert tool and then with the zoom tool and compares the stored points.
// The hand-set transformation gives 200 + 300 - 376 = 124 for x and -(150 + 300 - 324) = -126 for
// y, which the two ASSERTs confirm before anything is clicked.
TEST_F(PlanEditorTest, ClicksActOnTheSnapGridExceptWithTheZoomTools) {
  TfrmVistaPia* view = Open();
  ASSERT_NE(nullptr, view);
  ASSERT_EQ(50, DrawingOptionsTable.row[DrawingPlan][12]);
  // One pixel per mm, the client point (200, 150) on the model point (124, -126).
  cDisPianta* plan = view->Plan();
  plan->xScale = 1.0;
  plan->yScale = -1.0;
  plan->windowOffset = {300, 300};
  plan->origin = {376, 324};
  ASSERT_EQ(124, plan->WindowToModel({200, 150}).x);
  ASSERT_EQ(-126, plan->WindowToModel({200, 150}).y);

  view->BtnMonClick();
  view->BtnInsClick();
  Click(view->Surface(), QPoint(200, 150));
  // With a 50 mm grid, 124 lies just short of the halfway mark 125 and goes down to 100, while
  // -126 lies just past -125 and goes to -150. Cutting towards zero would give -100 instead.
  EXPECT_EQ(100, view->DownPoint().x);
  EXPECT_EQ(-150, view->DownPoint().y);

  view->BtnZUpClick();
  Click(view->Surface(), QPoint(200, 150));
  EXPECT_EQ(124, view->DownPoint().x);
  EXPECT_EQ(-126, view->DownPoint().y);
  EXPECT_EQ(1, plan->zoomCount);

  // Only the left button acts.
  view->BtnZUpClick();
  // The zoom tool has just been chosen again, so a count still at 1 shows that the right button
  // was ignored, not that no tool was ready.
  Mouse(view->Surface(), QEvent::MouseButtonPress, QPoint(200, 150), Qt::RightButton);
  EXPECT_EQ(1, plan->zoomCount);
}

// The action buttons that an object button enables, by the building.
struct EnablingCase {
  const char* name;
  int kind;
  // Runs after the view has opened and before the object button is clicked, so the expected states
  // hold only if the click looks at the building afresh. It is a plain function pointer and cannot
  // reach the fixture.
  void (*arrange)();
  // Expected enabled states of Insert, Delete, Move, Modify and Dimension, in that order. The last
  // two are not compared for the underlay, whose panel hides those buttons.
  bool ins, can, mov, mod, quo;
};

// Leaves the fixture's building as it is: a square with four column lines, a span on each side and
// one slab zone.
void SquarePlan() {}
// Zeroes the counts alone; the records stay in their tables but no longer count as part of the
// building.
void NoColumnLines() { Dimensions.nc = Dimensions.nb = Dimensions.ns = 0; }
// Two lines cannot bound a zone, which needs at least three vertices, so Insert must be off for
// slab zones.
void TwoColumnLines() {
  Dimensions.nc = 2;
  Dimensions.nb = Dimensions.ns = 0;
}
// A zero sezione or impalcato marks a place as vacant. The lines, spans and zones themselves stay,
// so there is room to insert members but nothing to delete.
void NoMembersOnTheLevel() {
  for (int i = 0; i < Dimensions.nc; ++i) LevelColumnTable.At(1, i).sezione = 0;
  for (int i = 0; i < Dimensions.nb; ++i) LevelSpanTable.At(1, i).sezione = 0;
  for (int i = 0; i < Dimensions.ns; ++i) LevelSlabFieldTable.At(1, i).impalcato = 0;
}
void HalfTheMembersOnTheLevel() {
  LevelColumnTable.At(1, 0).sezione = LevelColumnTable.At(1, 3).sezione = 0;
  LevelSpanTable.At(1, 2).sezione = 0;
}
// Carries the fixture's reader to UnderlayLoaded, which has no access to the test object.
cDxfReader* gUnderlayForCase = nullptr;
void UnderlayLoaded() { PlanUnderlay = gUnderlayForCase; }

class PlanEditorEnabling : public PlanEditorTest, public ::testing::WithParamInterface<EnablingCase> {};

TEST_P(PlanEditorEnabling, ActionButtonsFollowTheBuilding) {
  const EnablingCase& c = GetParam();
  LoadUnderlay();
  gUnderlayForCase = PlanUnderlay;
  // The view opens without an underlay in each case. The reader stays alive in underlay_, and the
  // UnderlayLoaded arrangement alone puts it back.
  PlanUnderlay = nullptr;
  TfrmVistaPia* view = Open();
  ASSERT_NE(nullptr, view);
  c.arrange();
  QToolButton* object = view->ObjectButton(c.kind);
  ASSERT_NE(nullptr, object);
  object->click();
  EXPECT_EQ(c.kind, view->Kind());
  EXPECT_EQ(ViewToolCursor, view->Tool());
  EXPECT_FALSE(view->ActionPanel()->isHidden());
  EXPECT_EQ(c.ins, view->ActionButton(PlanToolInsert)->isEnabled());
  EXPECT_EQ(c.can, view->ActionButton(PlanToolDelete)->isEnabled());
  EXPECT_EQ(c.mov, view->ActionButton(PlanToolMove)->isEnabled());
  const bool underlay = c.kind == PlanObjectUnderlay;
  EXPECT_EQ(underlay, view->ActionButton(PlanToolModify)->isHidden());
  EXPECT_EQ(underlay, view->ActionButton(PlanToolDimension)->isHidden());
  if (!underlay) {
    EXPECT_EQ(c.mod, view->ActionButton(PlanToolModify)->isEnabled());
    EXPECT_EQ(c.quo, view->ActionButton(PlanToolDimension)->isEnabled());
  }
  // The panel opens beside the button, its top 3 pixels above the button's (1 for the underlay).
  const QPoint top = object->mapTo(view, QPoint(0, 0));
  EXPECT_EQ(top.y() - (underlay ? 1 : 3), view->ActionPanel()->y());
  // QRect::right() is the last column inside the rectangle, hence the + 1: a panel at x = 0 and 40
  // wide has right() 39, and the action panel starts at 40.
  EXPECT_EQ(view->ToolPanel()->geometry().right() + 1, view->ActionPanel()->x());
}

// Read the rows in pairs to see the rules: Insert depends on a vacant place, Delete on something
// present. With a column on each line Insert is off, and with two lines freed it is on. Move is
// offered just for column lines and a loaded underlay.
const EnablingCase kEnablingCases[] = {
    {"ColumnLinesOfTheSquare", PlanObjectColumnLine, SquarePlan, true, true, true, true, false},
    {"ColumnLinesNone", PlanObjectColumnLine, NoColumnLines, true, false, false, false, false},
    {"SpansOfTheSquare", PlanObjectSpan, SquarePlan, true, true, false, false, true},
    {"SpansNone", PlanObjectSpan, NoColumnLines, true, false, false, false, false},
    {"SlabZoneOnTwoColumnLines", PlanObjectSlabZone, TwoColumnLines, false, false, false, false, false},
    {"SlabZoneOfTheSquare", PlanObjectSlabZone, SquarePlan, true, true, false, false, true},
    {"ColumnsEveryLineTaken", PlanObjectColumn, SquarePlan, false, true, false, true, true},
    {"ColumnsHalfTheLines", PlanObjectColumn, HalfTheMembersOnTheLevel, true, true, false, true, true},
    {"ColumnsNoneOnTheLevel", PlanObjectColumn, NoMembersOnTheLevel, true, false, false, false, false},
    {"BeamsEverySpanTaken", PlanObjectBeam, SquarePlan, false, true, false, true, true},
    {"BeamsOneSpanFree", PlanObjectBeam, HalfTheMembersOnTheLevel, true, true, false, true, true},
    {"SlabFieldsEveryZoneTaken", PlanObjectSlabField, SquarePlan, false, true, false, true, true},
    {"SlabFieldsNoneOnTheLevel", PlanObjectSlabField, NoMembersOnTheLevel, true, false, false, false, false},
    {"UnderlayNotLoaded", PlanObjectUnderlay, SquarePlan, true, false, false, false, false},
    {"UnderlayLoaded", PlanObjectUnderlay, UnderlayLoaded, true, true, true, false, false},
};

// The case name becomes part of the test name, so it must be unique in the table and free of
// spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Table, PlanEditorEnabling, ::testing::ValuesIn(kEnablingCases),
                         [](const ::testing::TestParamInfo<EnablingCase>& info) { return info.param.name; });

// Prompt (panel 1) and action text (panel 2) after an object and an action.
struct ToolTextCase {
  const char* name;
  int kind;
  int tool;
  const char* prompt;
  const char* action;
};

class PlanEditorTexts : public PlanEditorTest, public ::testing::WithParamInterface<ToolTextCase> {};

// The underlay is loaded for each row because click() on a disabled button does nothing, and the
// underlay's Move is disabled without one. The object button comes first, since it sets the
// enabled state of the actions.
TEST_P(PlanEditorTexts, PromptAndActionNameTheObject) {
  const ToolTextCase& c = GetParam();
  LoadUnderlay();
  TfrmVistaPia* view = Open();
  ASSERT_NE(nullptr, view);
  view->ObjectButton(c.kind)->click();
  view->ActionButton(c.tool)->click();
  EXPECT_EQ(c.tool, view->Tool());
  EXPECT_EQ(QString::fromUtf8(c.prompt), view->StatusText(1));
  EXPECT_EQ(QString::fromUtf8(c.action), view->StatusText(2));
  EXPECT_TRUE(view->ActionPanel()->isHidden());
}

// These are the exact texts, including the trailing " : " of the action names. The underlay's Move
// differs: panel 2 shows the Ctrl+click hint in place of an action name.
const ToolTextCase kToolTextCases[] = {
    {"InsertColumnLine", PlanObjectColumnLine, PlanToolInsert, "Click per inserire il Montante", "Inserisci montante : "},
    {"DeleteSpan", PlanObjectSpan, PlanToolDelete, "Click per cancellare la Campata", "Cancella campata : "},
    {"MoveColumnLine", PlanObjectColumnLine, PlanToolMove, "Click e trascinare per spostare il Montante",
     "Sposta montante : "},
    {"ModifyBeam", PlanObjectBeam, PlanToolModify, "Click per modificare la Trave", "Modifica trave : "},
    {"DimensionSlabField", PlanObjectSlabField, PlanToolDimension, "Cliccare il Solaio per quotare",
     "Quota solaio : "},
    {"DimensionSlabZone", PlanObjectSlabZone, PlanToolDimension, "Cliccare la Zona solaio per quotare",
     "Quota zona solaio : "},
    {"MoveUnderlay", PlanObjectUnderlay, PlanToolMove, "Click e trascinare per spostare lo sfondo Dxf",
     "Ctrl+Click per assegnare l'origine [0,0] nel punto cliccato"},
};

INSTANTIATE_TEST_SUITE_P(Table, PlanEditorTexts, ::testing::ValuesIn(kToolTextCases),
                         [](const ::testing::TestParamInfo<ToolTextCase>& info) { return info.param.name; });

TEST_F(PlanEditorTest, ObjectButtonsAreOneGroupAndTheUnderlayButtonItsOwn) {
  LoadUnderlay();
  TfrmVistaPia* view = Open();
  ASSERT_NE(nullptr, view);
  EXPECT_TRUE(view->CursorButton()->isChecked());
  view->ObjectButton(PlanObjectColumn)->click();
  EXPECT_TRUE(view->ObjectButton(PlanObjectColumn)->isChecked());
  EXPECT_FALSE(view->CursorButton()->isChecked());
  view->ObjectButton(PlanObjectUnderlay)->click();
  EXPECT_TRUE(view->ObjectButton(PlanObjectUnderlay)->isChecked());
  EXPECT_TRUE(view->ObjectButton(PlanObjectColumn)->isChecked());  // the other group stays
  view->ObjectButton(PlanObjectUnderlay)->click();                  // pressing it again keeps it down
  EXPECT_TRUE(view->ObjectButton(PlanObjectUnderlay)->isChecked());
  EXPECT_EQ(PlanObjectUnderlay, view->Kind());

  // "Inserisci" on the underlay releases the button and closes the panel
  // (the underlay window opens).
  view->ActionButton(PlanToolInsert)->click();
  EXPECT_FALSE(view->ObjectButton(PlanObjectUnderlay)->isChecked());
  EXPECT_TRUE(view->ActionPanel()->isHidden());

  // "Cancella" on the underlay hides it and brings the solid fills back; the
  // underlay stays loaded.
  auto* bytes = reinterpret_cast<uint8_t*>(DrawingOptionsTable.row[DrawingPlan]);
  // Cleared first, so that the 1 found afterwards can come only from the delete. The indexes 62
  // and 65 count bytes of the options row, not its entries.
  bytes[65] = 0;
  view->ObjectButton(PlanObjectUnderlay)->click();
  view->ActionButton(PlanToolDelete)->click();
  EXPECT_EQ(0, bytes[62]);
  EXPECT_EQ(1, bytes[65]);
  EXPECT_EQ(underlay_.get(), PlanUnderlay);
}

TEST_F(PlanEditorTest, DetailLevelsEnableTheirObjects) {
  TfrmVistaPia* view = Open();
  ASSERT_NE(nullptr, view);
  // The order matters: the three grid objects come first and the three members after them,
  // matching the two columns of the table below.
  const int objects[6] = {PlanObjectColumnLine, PlanObjectSpan, PlanObjectSlabZone,
                          PlanObjectColumn,     PlanObjectBeam, PlanObjectSlabField};
  // Per detail 0..4: grid objects, then members.
  const bool enabled[5][2] = {{true, false}, {true, true}, {false, true}, {false, true}, {false, false}};
  for (int detail = 0; detail < 5; ++detail) {
    DrawingOptionsTable.row[DrawingPlan][15] = static_cast<int16_t>(detail);
    view->RefreshDrawing();
    // i / 3 is 0 for the first three objects and 1 for the last three, which picks the column.
    // Detail 1 enables both groups and detail 4 neither.
    for (int i = 0; i < 6; ++i)
      EXPECT_EQ(enabled[detail][i / 3], view->ObjectButton(objects[i])->isEnabled()) << "detail " << detail;
  }
}

TEST_F(PlanEditorTest, NothingToShowDisablesTheDefaultViewAndTheZoom) {
  TfrmVistaPia* view = Open();
  ASSERT_NE(nullptr, view);
  EXPECT_TRUE(view->DefaultButton()->isEnabled());
  // The counts change behind the view's back; the cursor button is what makes it work out its
  // enabled states again. An underlay alone then suffices to bring the zoom back.
  NoColumnLines();
  view->BtnCursorClick();
  EXPECT_FALSE(view->DefaultButton()->isEnabled());
  EXPECT_FALSE(view->ZoomButton()->isEnabled());
  LoadUnderlay();
  view->BtnCursorClick();
  EXPECT_TRUE(view->ZoomButton()->isEnabled());
}

TEST_F(PlanEditorTest, TheCursorReloadsTheTemplatesAndTheSlabZoneStartsEmpty) {
  TfrmVistaPia* view = Open();
  ASSERT_NE(nullptr, view);
  Flux.columnLine = 4;
  Flux.span = 3;
  view->BtnCursorClick();
  EXPECT_EQ(0, std::memcmp(&ColumnLineTable[3], &CurrentObjectTemplates.columnLine, sizeof(ColumnLineRecord)));
  EXPECT_EQ(0, std::memcmp(&SpanDefinitionTable[2], &CurrentObjectTemplates.span, sizeof(SpanDefinition)));
  EXPECT_EQ(4, CurrentObjectTemplates.slabZone.nv);  // the square's zone

  view->BtnCsoClick();
  EXPECT_EQ(0, CurrentObjectTemplates.slabZone.nv);
  view->BtnInsClick();
  // A zone half drawn is dropped when the view is activated again.
  CurrentObjectTemplates.slabZone.v[0] = 1;
  CurrentObjectTemplates.slabZone.v[1] = 2;
  CurrentObjectTemplates.slabZone.nv = 2;
  // Activation empties the vertex list but keeps the chosen tool and object, so the user can start
  // the zone again at once.
  view->FormActivate();
  EXPECT_EQ(0, CurrentObjectTemplates.slabZone.nv);
  EXPECT_EQ(PlanToolInsert, view->Tool());
  EXPECT_EQ(PlanObjectSlabZone, view->Kind());
  EXPECT_FALSE(view->Tracking());
}

TEST_F(PlanEditorTest, CtrlClickOnABeamCopiesItIntoTheBeamTemplateOnly) {
  // The beams of level 1 with their outlines, 300 mm wide about the sides
  // of the square; beam 1 (along y = 0) with a load of its own.
  const TPoint outlines[4][4] = {{{0, -150}, {5000, -150}, {5000, 150}, {0, 150}},
                                 {{0, 4850}, {5000, 4850}, {5000, 5150}, {0, 5150}},
                                 {{-150, 0}, {150, 0}, {150, 5000}, {-150, 5000}},
                                 {{4850, 0}, {5150, 0}, {5150, 5000}, {4850, 5000}}};
  // Each outline runs round its rectangle corner by corner and is stored before the view opens, so
  // the clicks below can be judged against known beam areas.
  for (int s = 0; s < 4; ++s)
    for (int k = 0; k < 4; ++k) LevelSpanTable.At(1, s).webOutline[k] = outlines[s][k];
  SpanRecord& beam = LevelSpanTable.At(1, 0);
  beam.fp = 1234;
  TfrmVistaPia* view = Open();
  ASSERT_NE(nullptr, view);
  // Makes sure the template differs beforehand; otherwise the equality checked after the click
  // would prove nothing.
  ASSERT_NE(0, std::memcmp(&beam, &CurrentObjectTemplates.beam, sizeof beam));
  // Copies of the level 1 rows, the counts and the column template, compared byte for byte later
  // to show that the pick changes none of them.
  std::vector<SpanRecord> beams(LevelSpanTable[1], LevelSpanTable[1] + Dimensions.nb);
  std::vector<ColumnRecord> columns(LevelColumnTable[1], LevelColumnTable[1] + Dimensions.nc);
  const DimensionsRecord dimensions = Dimensions;
  const ColumnRecord columnTemplate = CurrentObjectTemplates.column;

  view->BtnTrvClick();  // no action chosen
  Click(view->Surface(), WindowOf(view, {2500, 0}), Qt::ControlModifier);

  EXPECT_EQ(1, Flux.span);
  EXPECT_EQ(0, std::memcmp(&beam, &CurrentObjectTemplates.beam, sizeof beam));
  EXPECT_EQ(0, std::memcmp(beams.data(), LevelSpanTable[1], beams.size() * sizeof(SpanRecord)));
  EXPECT_EQ(0, std::memcmp(columns.data(), LevelColumnTable[1], columns.size() * sizeof(ColumnRecord)));
  EXPECT_EQ(0, std::memcmp(&dimensions, &Dimensions, sizeof dimensions));
  EXPECT_EQ(0, std::memcmp(&columnTemplate, &CurrentObjectTemplates.column, sizeof columnTemplate));

  // A Ctrl+click beside every beam copies nothing.
  CurrentObjectTemplates.beam.fp = 7;
  // The centre of the square is 2350 mm from the nearest beam edge (2500 - 150). A wrong pick of
  // beam 1 would overwrite the 7 with 1234.
  Click(view->Surface(), WindowOf(view, {2500, 2500}), Qt::ControlModifier);
  EXPECT_EQ(7, CurrentObjectTemplates.beam.fp);
}

TEST_F(PlanEditorTest, CtrlClickOnAnUnderlayMidpointMakesItTheOrigin) {
  LoadUnderlay();
  TfrmVistaPia* view = Open();
  ASSERT_NE(nullptr, view);
  view->BtnDxfClick();
  // Beside the midpoint (12000, 20000) of the bottom edge, within the snap distance.
  Click(view->Surface(), WindowOf(view, {12040, 19960}), Qt::ControlModifier);
  // The offset is the negated midpoint, which moves that point to 0. The edge from 10000 to 14000
  // then runs from -2000 to 2000, as the start checked below shows.
  EXPECT_EQ(-12000, DxfUnderlayOffsetX);
  EXPECT_EQ(-20000, DxfUnderlayOffsetY);
  const cDxfLine& line = underlay_->Line(0);
  EXPECT_EQ(0, (line.modelStart.x + line.modelEnd.x) / 2);
  EXPECT_EQ(0, (line.modelStart.y + line.modelEnd.y) / 2);
  EXPECT_EQ(-2000, line.modelStart.x);

  // Far from every end and midpoint: nothing moves.
  Click(view->Surface(), WindowOf(view, {1000, 1000}), Qt::ControlModifier);
  EXPECT_EQ(-12000, DxfUnderlayOffsetX);
  EXPECT_EQ(-2000, underlay_->Line(0).modelStart.x);
}

TEST_F(PlanEditorTest, InsertingAColumnLineNearAnUnderlayEndSnapsThere) {
  LoadUnderlay();
  TfrmVistaPia* view = Open();
  ASSERT_NE(nullptr, view);
  QWidget* surface = view->Surface();
  const QPoint near = WindowOf(view, {10050, 20050});

  // Without an insert or move tool the cross does not show.
  view->BtnMonClick();
  // An object without an action is not enough to show the mark, even this close to the underlay's
  // corner.
  Mouse(surface, QEvent::MouseMove, near, Qt::NoButton);
  EXPECT_FALSE(view->SnapMarkShown());

  view->BtnInsClick();
  Mouse(surface, QEvent::MouseMove, near + QPoint(1, 1), Qt::NoButton);
  ASSERT_TRUE(view->SnapMarkShown());
  EXPECT_EQ(10000, view->SnappedUnderlayPoint().x);
  EXPECT_EQ(20000, view->SnappedUnderlayPoint().y);
  Click(surface, near + QPoint(1, 1));
  // The click takes the underlay's end exactly. The grid alone would not give it, as the cursor is
  // about 50 mm away, a whole grid step.
  EXPECT_EQ(10000, view->DownPoint().x);
  EXPECT_EQ(20000, view->DownPoint().y);
  ASSERT_EQ(5, Dimensions.nc);
  EXPECT_EQ(10000, ColumnLineTable[4].xf);
  EXPECT_EQ(20000, ColumnLineTable[4].yf);

  // Away from the line the cross goes and the click stays on the grid.
  const QPoint away = WindowOf(view, {4000, 4000});
  Mouse(surface, QEvent::MouseMove, away, Qt::NoButton);
  EXPECT_FALSE(view->SnapMarkShown());
  Click(surface, away);
  // Rounding to whole pixels makes the exact model point uncertain, so the test asks for a
  // multiple of 50 and not for 4000 itself.
  EXPECT_EQ(0, view->DownPoint().x % 50);
  EXPECT_NE(10000, view->DownPoint().x);
}

TEST_F(PlanEditorTest, ASpanRubberLineFollowsTheCursorUntilTheToolChanges) {
  TfrmVistaPia* view = Open();
  ASSERT_NE(nullptr, view);
  QWidget* surface = view->Surface();
  view->BtnCamClick();
  view->BtnInsClick();
  // Pressed and released on column line 1: the span waits for its second end.
  const QPoint anchor = WindowOf(view, {0, 0});
  // Press and release on the same line leave the span open, so Tracking() stays true with no
  // button held.
  Click(surface, anchor);
  ASSERT_TRUE(view->Tracking());
  // Left of the square, whose sides start at x = 0, so the middle pixel lies clear of them and its
  // colour tells whether the rubber line is there.
  const QPoint cursor = WindowOf(view, {-3000, 0});
  Mouse(surface, QEvent::MouseMove, cursor, Qt::NoButton);
  const QPoint middle((anchor.x() + cursor.x()) / 2, anchor.y());
  const QColor silver(192, 192, 192);
  EXPECT_EQ(silver, surface->grab().toImage().pixelColor(middle));

  // Another tool ends the span and takes the line away.
  view->BtnCursorClick();
  EXPECT_FALSE(view->Tracking());
  EXPECT_EQ(QString(), view->StatusText(2));
  EXPECT_NE(silver, surface->grab().toImage().pixelColor(middle));
}

TEST_F(PlanEditorTest, AnotherChildActivatedAndBackDropsAHalfDrawnZone) {
  TfrmVistaPia* view = Open();
  ASSERT_NE(nullptr, view);
  QMdiArea* area = form->MdiArea();
  QMdiSubWindow* planWindow = area->activeSubWindow();
  ASSERT_NE(nullptr, planWindow);
  // A second child is needed so that the plan can really lose and regain activation; the
  // sub-window takes ownership of the widget.
  QMdiSubWindow* other = area->addSubWindow(new QWidget());
  other->show();

  view->BtnCsoClick();
  view->BtnInsClick();
  CurrentObjectTemplates.slabZone.v[0] = 1;
  CurrentObjectTemplates.slabZone.nv = 1;
  area->setActiveSubWindow(other);
  Settle();
  EXPECT_EQ(1, CurrentObjectTemplates.slabZone.nv);  // leaving the plan keeps it
  area->setActiveSubWindow(planWindow);
  // The zone is dropped on return, not on leaving. The activation may be handled a little later
  // through the event loop, so the test waits for it before checking the tool and the prompt.
  EXPECT_TRUE(WaitUntil([] { return CurrentObjectTemplates.slabZone.nv == 0; }));
  EXPECT_EQ(PlanToolInsert, view->Tool());
  EXPECT_EQ(QStringLiteral("Click per inserire la Zona solaio"), view->StatusText(1));
}

TEST_F(PlanEditorTest, ALevelStepClosesTheActionPanel) {
  TfrmVistaPia* view = Open();
  ASSERT_NE(nullptr, view);
  view->BtnTrvClick();
  // Confirms that the panel is open first, or the check after the level step would pass without
  // testing anything.
  ASSERT_FALSE(view->ActionPanel()->isHidden());
  view->GoUp();
  EXPECT_TRUE(view->ActionPanel()->isHidden());
}

}  // namespace
