// The drawing options dialog and the page options dialog of the drawing
// views, and the views' option pop-up and printer button, under the virtual
// X server: the edge cases of their fields and lists, each dialog driven once
// by keyboard and mouse.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "app/window_factory.h"
#include "model/hub/flux.h"
#include "model/hub/window_names.h"
#include "model/records/drawing_sizes.h"
#include "model/records/field_ranges.h"
#include "model/records/settings.h"
#include "platform/qt/qt_canvas.h"
#include "platform/text.h"
#include "tests/support/fresh_building.h"
#include "tests/app/grid_typing.h"
#include "tests/support/qt_app.h"
#include "tests/support/recording_ui.h"
#include "tests/support/three_by_two_plan.h"
#include "views/drawing_options_window.h"
#include "views/page_options_window.h"
#include "views/plan_view.h"
#include "views/sheet_windows.h"

namespace {

// Sends the press and the release synchronously, so the widget's handlers have run by the time
// this returns. A QLineEdit inserts the event's text and not its key code, so a digit typed
// without the text argument would leave the field unchanged.
void Key(QWidget* w, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = QString()) {
  QKeyEvent down(QEvent::KeyPress, key, modifiers, text);
  QApplication::sendEvent(w, &down);
  QKeyEvent up(QEvent::KeyRelease, key, modifiers, text);
  QApplication::sendEvent(w, &up);
}

// Press and release fall on the same widget-local point, with the global position derived from it.
// The release reports no buttons held, as Qt does for the button that has just gone up.
void Click(QWidget* w, QPoint at) {
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), w->mapToGlobal(QPointF(at)), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(w, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), w->mapToGlobal(QPointF(at)), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(w, &release);
}

// The offset counts bytes from the start of the kind's record, unlike the word index used with
// row[kind][word]. The reference lets a test write a switch behind the dialog as well as read it.
uint8_t& OptionByte(int kind, int offset) {
  return reinterpret_cast<uint8_t*>(DrawingOptionsTable.row[kind])[offset];
}

// Each test starts from the default option and page tables, kind 0, and a recorder registered
// under the plan view's name. The dialogs post their redraw requests to that name, so the
// recorder's list of codes tells how often a change asked for a redraw.
class OptionDialogTest : public FreshBuildingTest {
 protected:
  void SetUp() override {
    FreshBuildingTest::SetUp();
    TestApplication();
    // Both tables are globals that outlive a test. The literal starting values in the tests, such
    // as 50 for word 0, hold only after this reset.
    DrawingOptionsTable = kDefaultDrawingOptionsTable;
    DrawingPageSettings = kDefaultDrawingPageSettings;
    Flux.drawingKind = 0;
    plan_ = std::make_unique<RecordingWindow>(WindowName::frmVistaPia, 32 * 4);
  }
  void TearDown() override {
    // The dialogs close first and Settle follows, so that work still queued by the closing runs
    // while the recorder and the tables are in place. The tables go back to their defaults for
    // whatever test comes next.
    if (frmDopz) frmDopz->Close();
    if (frmPagDis) frmPagDis->Close();
    if (frmVistaPia) frmVistaPia->Close();
    Settle();
    plan_.reset();
    InstallCanvasBitmapFactory(nullptr);
    DrawingOptionsTable = kDefaultDrawingOptionsTable;
    DrawingPageSettings = kDefaultDrawingPageSettings;
    FreshBuildingTest::TearDown();
  }

  // The kind has to be set before the window is shown, because the dialog loads the record of the
  // kind that is current at that moment.
  TfrmDopz* OpenOptions(int kind) {
    Flux.drawingKind = kind;
    TfrmDopz* d = ShowDrawingOptionsWindow();
    Settle();
    return d;
  }
  // The refresh codes posted to the plan view since the test began.
  size_t Refreshes() const { return plan_ ? plan_->PostedCodes().size() : 0; }

  // Null once ViewMenuTest has released it to make room for the real plan view; Refreshes() then
  // returns 0.
  std::unique_ptr<RecordingWindow> plan_;
};

// ---- "Opzioni di disegno" ----

struct FieldCase {
  const char* name;
  int field;  // EditFoT, EditFo0, EditFo1, EditFo2, EditGr, EditSn, EditPu
  // Index into the kind's record. It need not equal the field number: field 4 is stored in word
  // 11.
  int word;
  const char* typed;
  // The value expected both in the record and in the field's text afterwards, that is, after
  // clamping or after a rejected entry.
  int stored;
  bool redraws;
};

// SetUp runs anew for each case, so every row is measured against the default record and a refresh
// count of zero.
class DrawingOptionField : public OptionDialogTest, public ::testing::WithParamInterface<FieldCase> {};

// Checks three results of one entry: the stored word, the number of refreshes and the text the
// field is left with. Typing 200 in field 0 stores 150, posts one refresh and rewrites the field
// as 150; typing abc keeps 50, posts none and shows 50 again.
TEST_P(DrawingOptionField, StoresTheClampedNumberAndRedrawsOnlyOnAChange) {
  const FieldCase& c = GetParam();
  TfrmDopz* d = OpenOptions(0);
  Type(d->edit[c.field], c.typed);
  EXPECT_EQ(c.stored, DrawingOptionsTable.row[0][c.word]);
  EXPECT_EQ(c.redraws ? 1u : 0u, Refreshes());
  EXPECT_EQ(QString::number(c.stored), d->edit[c.field]->text());
}

// The expected values depend on the default record: 50 in word 0 and 30 in word 1 are what make
// the two unchanged cases unchanged. The lambda turns the name into part of the test's name, so it
// must be unique and hold only characters googletest accepts there.
INSTANTIATE_TEST_SUITE_P(
    Fields, DrawingOptionField,
    ::testing::Values(FieldCase{"TitleAboveItsRange", 0, 0, "200", 150, true},
                      FieldCase{"ThirdClassBelowItsRange", 3, 3, "5", 10, true},
                      FieldCase{"LettersChangeNothing", 0, 0, "abc", 50, false},
                      FieldCase{"SameValueChangesNothing", 1, 1, "30", 30, false},
                      FieldCase{"GridStep", 4, 11, "50", 100, true},
                      FieldCase{"SnapStep", 5, 12, "25", 25, true},
                      FieldCase{"PickTolerance", 6, 13, "900", 500, true}),
    [](const ::testing::TestParamInfo<FieldCase>& info) { return std::string(info.param.name); });

// The seven fields take their ranges from the one table the readers of the
// project files hold the options to: a number typed one past either end of
// a field is stored as the value the readers keep of the same number in a
// file, the end of the range; within it, as typed.
TEST_F(OptionDialogTest, TheFieldsAndTheReadersHoldToOneTable) {
  TfrmDopz* d = OpenOptions(0);
  for (int field = 0; field < kDrawingSizeFieldCount; ++field) {
    const DrawingSizeField& f = kDrawingSizeFields[field];
    SCOPED_TRACE(f.control);
    // Ties the order of the dialog's edit array to the order of the table; the loop uses one index
    // for both.
    EXPECT_EQ(d->edit[field]->objectName(), QString::fromLatin1(f.control));
    // The values alternate between the two ends, so from the second one on an entry that was
    // ignored would leave the opposite end in the record and fail.
    for (const int typed : {f.range.min - 1, f.range.max + 1, f.range.min, f.range.max}) {
      Type(d->edit[field], std::to_string(typed).c_str());
      // The first check compares with the rule the file readers apply, the second with a plain
      // clamp, so the dialog and the readers cannot drift together unnoticed.
      EXPECT_EQ(DrawingOptionsTable.row[0][f.word], KeptValue(f.range, typed)) << typed;
      EXPECT_EQ(DrawingOptionsTable.row[0][f.word], std::clamp(typed, f.range.min, f.range.max)) << typed;
    }
  }
}

// The dialog decides on a redraw by comparing with the stored byte, not by the box having moved.
// The first click takes byte 63 from 1 to 0 and posts one refresh.
TEST_F(OptionDialogTest, ASwitchAlreadyInItsNewStateRedrawsNothing) {
  TfrmDopz* d = OpenOptions(0);
  QCheckBox* activeItems = d->findChild<QCheckBox*>(QStringLiteral("BoxEle8"));
  ASSERT_NE(nullptr, activeItems);
  EXPECT_EQ(QStringLiteral("Elementi attivi"), activeItems->text());
  EXPECT_TRUE(activeItems->isChecked());
  activeItems->click();
  EXPECT_EQ(0, OptionByte(0, 63));
  EXPECT_EQ(1u, Refreshes());
  // The box is still off while the record is already on. The next click turns the box on, finds
  // the byte at 1, and the count stays at one.
  OptionByte(0, 63) = 1;  // changed behind the dialog's back
  activeItems->click();   // the box shows it on again
  EXPECT_EQ(1, OptionByte(0, 63));
  EXPECT_EQ(1u, Refreshes());
}

TEST_F(OptionDialogTest, TheFrameKindShowsOneElementNoFillAndNoSnap) {
  TfrmDopz* d = OpenOptions(1);
  EXPECT_EQ(QStringLiteral("Opzioni disegno Telai"), d->windowTitle());
  int shown = 0;
  // Boxes 7 to 16 are the ten element switches; those without a caption for the kind are hidden.
  for (int i = 0; i < 10; ++i) shown += d->box[7 + i]->isVisible() ? 1 : 0;
  EXPECT_EQ(1, shown);
  EXPECT_EQ(QStringLiteral("Terreno"), d->box[7]->text());
  EXPECT_FALSE(d->box[17]->isVisible());
  EXPECT_FALSE(d->edit[5]->isEnabled());
  EXPECT_FALSE(d->box[5]->isEnabled());
  EXPECT_FALSE(d->cmbDettaglio->isEnabled());
  EXPECT_FALSE(d->lblDettaglio->isEnabled());
  EXPECT_EQ(QStringLiteral("Quote verticali:"), d->box[3]->text());
}

TEST_F(OptionDialogTest, ThePlanKindListsItsFiveDetailsAndEnablesTheSnap) {
  TfrmDopz* d = OpenOptions(0);
  EXPECT_EQ(QStringLiteral("Opzioni disegno Piante"), d->windowTitle());
  ASSERT_EQ(5, d->cmbDettaglio->count());
  EXPECT_EQ(QStringLiteral("Mappa C.A."), d->cmbDettaglio->itemText(3));
  EXPECT_EQ(PlanEditing, d->cmbDettaglio->currentIndex());
  EXPECT_TRUE(d->edit[5]->isEnabled());
  EXPECT_TRUE(d->box[17]->isVisible());
  EXPECT_FALSE(d->box[16]->isVisible());  // element switch 9 has no caption
  // The chosen index goes straight into word 15 and posts one refresh, with no need to leave the
  // dialog.
  Choose(d->cmbDettaglio, PlanExecutive);
  EXPECT_EQ(PlanExecutive, DrawingOptionsTable.row[0][15]);
  EXPECT_EQ(1u, Refreshes());
}

TEST_F(OptionDialogTest, DefaultOnTheBeamDiagramsRestoresTheScaleAndTheHeights) {
  // The scale index and the four heights are moved off their defaults before the dialog opens, so
  // that the button has something to restore.
  DrawingOptionsTable.row[10][15] = 0;
  for (int w = 0; w < 4; ++w) DrawingOptionsTable.row[10][w] = 99;
  TfrmDopz* d = OpenOptions(10);
  EXPECT_EQ(8, d->cmbDettaglio->count());
  d->btnDefault->click();
  // Index 4 of the eight scales is the entry reading 1.00 x, checked on the next line through the
  // list itself.
  EXPECT_EQ(4, DrawingOptionsTable.row[10][15]);
  EXPECT_EQ(QStringLiteral("1.00 x"), d->cmbDettaglio->currentText());
  const int16_t heights[4] = {50, 40, 30, 35};
  for (int w = 0; w < 4; ++w) EXPECT_EQ(heights[w], DrawingOptionsTable.row[10][w]) << w;
  EXPECT_EQ(QStringLiteral("35"), d->edit[3]->text());
  // Five words change at once, yet the button posts a single refresh.
  EXPECT_EQ(1u, Refreshes());
}

// Word 14 changes without a refresh, while the font in word 8 posts one. The second half also
// proves that the recorder does receive refreshes for this kind, so the zero before it means
// something.
TEST_F(OptionDialogTest, TheLayoutDirectionIsStoredWithoutARedraw) {
  TfrmDopz* d = OpenOptions(4);
  Choose(d->cmbDisponi, 1);
  EXPECT_EQ(1, DrawingOptionsTable.row[4][14]);
  EXPECT_EQ(0u, Refreshes());
  Choose(d->cmbFont, 4);
  EXPECT_EQ(4, DrawingOptionsTable.row[4][8]);
  EXPECT_EQ(1u, Refreshes());
}

// The first 120 is typed while the dialog still holds kind 0 but kind 4 is current. The dialog
// then loads kind 4 and drops the entry, so word 0 stays 50 in both records; only the second 120
// reaches the beams.
TEST_F(OptionDialogTest, AnotherKindMadeCurrentIsShownBeforeAnythingIsStored) {
  TfrmDopz* d = OpenOptions(0);
  Flux.drawingKind = 4;  // a beam view became active meanwhile
  Type(d->edit[0], "120");
  EXPECT_EQ(50, DrawingOptionsTable.row[4][0]);
  EXPECT_EQ(50, DrawingOptionsTable.row[0][0]);
  EXPECT_EQ(4, d->LoadedKind());
  EXPECT_EQ(QStringLiteral("Opzioni disegno Travi"), d->windowTitle());
  Type(d->edit[0], "120");  // now on the beams
  EXPECT_EQ(120, DrawingOptionsTable.row[4][0]);
}

// For a kind outside the table the dialog reports -1 as its loaded kind and disables itself.
// Leaving it must not use that -1 as a row index.
TEST_F(OptionDialogTest, AKindWithoutARecordDisablesTheDialog) {
  TfrmDopz* d = OpenOptions(99);
  EXPECT_EQ(-1, d->LoadedKind());
  EXPECT_FALSE(d->isEnabled());
  d->FormDeactivate();  // stores nothing anywhere
  // Comparing the whole table catches a write into any row, not just one that a test would think
  // to look at.
  EXPECT_EQ(0, std::memcmp(&DrawingOptionsTable, &kDefaultDrawingOptionsTable, sizeof DrawingOptionsTable));
}

TEST_F(OptionDialogTest, DrawingOptionsByKeyboardAndMouse) {
  TfrmDopz* d = OpenOptions(0);
  EXPECT_EQ(d, ShowDrawingOptionsWindow());  // one instance
  EXPECT_TRUE(Windows().IsOpen(WindowName::frmDopz));
  // Keyboard: a new title height confirmed with Enter; the detail list
  // stepped with the arrow key.
  QLineEdit* title = d->edit[0];
  // The field opens showing 50, which must be selected and deleted first or the digits would be
  // added to it.
  title->selectAll();
  Key(title, Qt::Key_Delete);
  // Qt's digit key codes are consecutive, so "7" gives Key_0 + 7, which is Key_7. The digit also
  // travels as text, which is what the field inserts.
  for (const char* digit : {"7", "0"})
    Key(title, Qt::Key_0 + (digit[0] - '0'), Qt::NoModifier, QString::fromLatin1(digit));
  Key(title, Qt::Key_Return);
  EXPECT_EQ(70, DrawingOptionsTable.row[0][0]);
  // One step down from PlanEditing, the entry selected by default, is stored as soon as the arrow
  // key moves the list.
  Key(d->cmbDettaglio, Qt::Key_Down);
  EXPECT_EQ(PlanPermanentMap, DrawingOptionsTable.row[0][15]);
  // Mouse: the solid fills switch off.
  QCheckBox* fill = d->box[17];
  Click(fill, fill->rect().center());
  EXPECT_EQ(0, OptionByte(0, 65));
  d->Close();
  // Close() may return before the window is destroyed, so the test waits for the global pointer to
  // be cleared before it checks the window list.
  EXPECT_TRUE(WaitUntil([] { return frmDopz == nullptr; }));
  EXPECT_FALSE(Windows().IsOpen(WindowName::frmDopz));
}

// ---- "Opzioni impaginazione disegni" ----

TEST_F(OptionDialogTest, PageMarginsAndSpacingsAreClamped) {
  TfrmPagDis* p = ShowPageOptionsWindow();
  Settle();
  EXPECT_EQ(QStringLiteral("Opzioni impaginazione disegni"), p->windowTitle());
  // 150 is cut to the upper limit of 100, 0 is raised to the lower limit of 1, and a letter leaves
  // the stored 10 alone.
  Type(p->editTop, "150");
  EXPECT_EQ(100, DrawingPageSettings.marginTop);
  Type(p->editSin, "0");
  EXPECT_EQ(1, DrawingPageSettings.innerSpacing);
  Type(p->editSes, "x");
  EXPECT_EQ(10, DrawingPageSettings.outerSpacing);
  // Page settings change the sheet and not the view, so none of the three entries posts a refresh.
  EXPECT_EQ(0u, Refreshes());
}

TEST_F(OptionDialogTest, TheTitleBandIsStoredWhenTheDialogIsLeft) {
  TfrmPagDis* p = ShowPageOptionsWindow();
  Settle();
  ASSERT_EQ(9, p->cmbHdrA->count());
  // The entries are found by caption, which checks that caption and stored index still match:
  // "banda inf" must be stored as 6 and "6 cm" as 2.
  Choose(p->cmbHdrA, p->cmbHdrA->findText(QStringLiteral("banda inf")));
  Choose(p->cmbHdrDb, p->cmbHdrDb->findText(QStringLiteral("6 cm")));
  p->FormDeactivate();
  EXPECT_EQ(6, DrawingPageSettings.titlePosition);
  EXPECT_EQ(2, DrawingPageSettings.titleBandSize);
}

// An index beyond the end of its list selects nothing, and the list then reports -1. Leaving the
// dialog must keep the stored number instead of writing that -1 over it; the same is checked for
// the details, where 9 lies outside the plan's five entries.
TEST_F(OptionDialogTest, AStoredIndexOutsideItsListIsKeptWhenTheDialogIsLeft) {
  DrawingPageSettings.titlePosition = 42;  // from a damaged file
  TfrmPagDis* p = ShowPageOptionsWindow();
  Settle();
  EXPECT_EQ(-1, p->cmbHdrA->currentIndex());
  p->FormDeactivate();
  EXPECT_EQ(42, DrawingPageSettings.titlePosition);
  DrawingOptionsTable.row[0][15] = 9;
  TfrmDopz* d = OpenOptions(0);
  d->FormDeactivate();
  EXPECT_EQ(9, DrawingOptionsTable.row[0][15]);
}

TEST_F(OptionDialogTest, PageOptionsByKeyboardAndMouseAndDefault) {
  TfrmPagDis* p = ShowPageOptionsWindow();
  Settle();
  EXPECT_EQ(p, ShowPageOptionsWindow());
  // Keyboard: the left margin.
  p->editLeft->selectAll();
  Key(p->editLeft, Qt::Key_Delete);
  Key(p->editLeft, Qt::Key_8, Qt::NoModifier, QStringLiteral("8"));
  Key(p->editLeft, Qt::Key_Return);
  EXPECT_EQ(8, DrawingPageSettings.marginLeft);
  // Mouse: framed on, page break on.
  Click(p->chkRqr, p->chkRqr->rect().center());
  Click(p->chkBrk, p->chkBrk->rect().center());
  EXPECT_EQ(1, DrawingPageSettings.framed);
  EXPECT_EQ(1, DrawingPageSettings.newPagePerKind);
  // Changed directly in the settings while the dialog is open, so that the default button has to
  // restore this value too, besides the margin of 8 and the framing.
  DrawingPageSettings.centred = 0;
  Click(p->btnDefault, p->btnDefault->rect().center());
  EXPECT_EQ(0, DrawingPageSettings.framed);
  EXPECT_EQ(1, DrawingPageSettings.centred);
  EXPECT_EQ(5, DrawingPageSettings.marginLeft);
  EXPECT_TRUE(p->chkCen->isChecked());
  p->Close();
  EXPECT_TRUE(WaitUntil([] { return frmPagDis == nullptr; }));
}

// ---- the views' pop-up and printer button ----

class ViewMenuTest : public OptionDialogTest {
 protected:
  // The real view draws, so it needs the Qt canvas. The recorder gives up the plan view's name
  // before the view is created, and the plan and the level exist before it first draws. The base
  // TearDown removes the canvas again.
  void SetUp() override {
    OptionDialogTest::SetUp();
    InstallQtCanvas();
    plan_.reset();
    MakeThreeByTwoPlan();
    Flux.level = 1;
    view_ = ShowPlanView();
    Settle();
  }
  // Not owned here: the base TearDown closes the view through frmVistaPia.
  TfrmVistaPia* view_ = nullptr;
};

TEST_F(ViewMenuTest, TheRightClickMenuOpensBothDialogsForThePlan) {
  // A kind other than the plan's, so the 0 found later can only come from the view making its own
  // kind current.
  Flux.drawingKind = 5;
  QWidget* surface = view_->Surface();
  QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(40, 40), surface->mapToGlobal(QPoint(40, 40)));
  QApplication::sendEvent(surface, &menuEvent);
  Settle();
  QMenu* menu = view_->OptionPopup();
  ASSERT_TRUE(menu->isVisible());
  ASSERT_EQ(2, menu->actions().size());
  QAction* page = menu->actions()[0];
  QAction* options = menu->actions()[1];
  EXPECT_EQ(QStringLiteral("Opzioni foglio di disegno"), page->text());
  EXPECT_EQ(QKeySequence(Qt::CTRL | Qt::Key_F), page->shortcut());
  EXPECT_EQ(QStringLiteral("Opzioni di disegno"), options->text());
  EXPECT_EQ(QKeySequence(Qt::CTRL | Qt::Key_O), options->shortcut());
  // Clicks the menu itself, at the rectangle it gives the action, so the entry is chosen as a user
  // would choose it.
  Click(menu, menu->actionGeometry(options).center());
  ASSERT_TRUE(WaitUntil([] { return frmDopz != nullptr; }));
  EXPECT_EQ(0, Flux.drawingKind);
  EXPECT_EQ(QStringLiteral("Opzioni disegno Piante"), frmDopz->windowTitle());
  // The click has already used the pop-up, so the other action is triggered directly.
  page->trigger();
  EXPECT_TRUE(WaitUntil([] { return frmPagDis != nullptr; }));
}

// Qt offers a key to the focused widget as a ShortcutOverride before it looks for shortcuts.
// Accepting it makes the key arrive as an ordinary key press, which is how the view keeps Ctrl+O
// and Ctrl+F from the main window.
TEST_F(ViewMenuTest, CtrlFAndCtrlOWinOverTheMainWindowKeysInTheView) {
  QKeyEvent override(QEvent::ShortcutOverride, Qt::Key_O, Qt::ControlModifier);
  // A new event counts as accepted, so without this the check below would pass even if the view
  // ignored the key.
  override.ignore();
  QApplication::sendEvent(view_, &override);
  EXPECT_TRUE(override.isAccepted());
  Flux.drawingKind = 7;
  Key(view_, Qt::Key_O, Qt::ControlModifier);
  EXPECT_NE(nullptr, frmDopz);
  EXPECT_EQ(0, Flux.drawingKind);
  Key(view_, Qt::Key_F, Qt::ControlModifier);
  EXPECT_NE(nullptr, frmPagDis);
  // Other Ctrl keys are left to the main window.
  QKeyEvent other(QEvent::ShortcutOverride, Qt::Key_S, Qt::ControlModifier);
  other.ignore();
  QApplication::sendEvent(view_, &other);
  EXPECT_FALSE(other.isAccepted());
}

TEST_F(ViewMenuTest, ThePrinterButtonSavesTheOrientationAndPreviewsThePlan) {
  RecordingUserInterface ui;
  // Any value other than 0 would do; the check after the click needs to see it replaced.
  Flux.printerOrientation = 7;
  QToolButton* printer = view_->findChild<QToolButton*>(QStringLiteral("BtnPrinter"));
  ASSERT_NE(nullptr, printer);
  EXPECT_EQ(QStringLiteral("Anteprima di stampa"), printer->toolTip());
  printer->click();
  EXPECT_EQ(0, Flux.printerOrientation);  // the A4 portrait default
  EXPECT_TRUE(ui.messageBoxes.empty());
  ASSERT_NE(nullptr, frmDSprw);
  ASSERT_TRUE(WaitUntil([] { return frmDSprw->isVisible(); }));
  ASSERT_NE(nullptr, frmDSprw->Item());
  EXPECT_EQ(0, frmDSprw->Item()->kind);
  // The preview's element is the level set in SetUp, so this fails if the button previews some
  // other floor.
  EXPECT_EQ(1, frmDSprw->Item()->element1) << "the plan of the view's level";
  // TearDown does not close the preview, so the test deletes it; the next line checks that its
  // destructor clears the global.
  delete frmDSprw;
  EXPECT_EQ(nullptr, frmDSprw);
}

TEST_F(ViewMenuTest, ActivatingTheViewMakesItsKindCurrent) {
  Flux.drawingKind = 9;
  // Called directly, so the test does not depend on the window system delivering an activation.
  view_->FormActivate();
  EXPECT_EQ(0, Flux.drawingKind);
}

}  // namespace
