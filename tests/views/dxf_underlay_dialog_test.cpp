// The DXF underlay window ("Sfondo Dxf") driven by keyboard and mouse: a
// file in metres opened, centred on the plan origin at millimetre scale and
// drawn in the chosen colour; the unit list, the typed ratio and the
// translations acting at once; "Nascondi" / "Applica"; a file that cannot be
// read.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>

#include <string>
#include <vector>

#include "app/main_form.h"
#include "app/window_factory.h"
#include "drawing/plan/plan_underlay.h"
#include "model/building.h"
#include "model/hub/flux.h"
#include "model/hub/window_names.h"
#include "model/records/settings.h"
#include "platform/qt/qt_canvas.h"
#include "platform/qt/qt_dialogs.h"
#include "tests/app/grid_typing.h"
#include "tests/app/widget_input.h"
#include "tests/support/qt_app.h"
#include "tests/support/recording_ui.h"
#include "tests/support/test_folder.h"
#include "tests/support/three_by_two_plan.h"
#include "tests/support/underlay_file.h"
#include "views/dxf_underlay_dialog.h"

namespace {

// The order is left, bottom, right, top, in millimetres. Without an underlay the result is empty,
// so a comparison fails cleanly, but a test that indexes it must have loaded a file first.
std::vector<int32_t> Extents() {
  if (!PlanUnderlay) return {};
  const int32_t* e = PlanUnderlay->ModelExtents();
  return {e[0], e[1], e[2], e[3]};
}

// Runs the dialog inside a real main form, with only the file chooser replaced. The windows, the
// building, the underlay and its settings are all global, so SetUp and TearDown both reset them.
class UnderlayDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TestApplication();
    InstallQtCanvas();
    Windows().Clear();
    ClearWindowClasses();
    CreateBuilding();
    Flux.Reset();
    DrawingOptionsTable = kDefaultDrawingOptionsTable;
    // The loaded underlay and its settings are separate globals: deleting the drawing does not
    // stand in for resetting offsets, unit and colour.
    DeleteUnderlay();
    ResetUnderlaySettings();
    folder_ = FreshTestFolder("pelsar-sfondo");
    path_ = (folder_ / "rilievo.dxf").string();
    const std::string text = RectangleDxf();
    WriteFileBytes(path_, std::vector<uint8_t>(text.begin(), text.end()));
    // Kept for TearDown to put back, because the replacement captures this fixture and must not
    // outlive it.
    savedRunner_ = FileDialogRunner();
    // Reads answer_ and chosen_ when the dialog is asked for, so a test can change them between
    // two clicks. It also counts the calls and keeps the last request for inspection.
    FileDialogRunner() = [this](QWidget*, const FileDialogRequest& request) {
      ++dialogs_;
      request_ = request;
      FileDialogResult r;
      r.accepted = answer_;
      r.path = QString::fromStdString(chosen_);
      return r;
    };
    chosen_ = path_;
    // Owned by the fixture and deleted in TearDown, after the underlay window has been closed.
    form = new TMainForm();
    form->show();
    EXPECT_TRUE(WaitExposed(form));
  }
  void TearDown() override {
    CloseUnderlayDialog();
    delete form;
    Settle();
    FileDialogRunner() = savedRunner_;
    DeleteUnderlay();
    ResetUnderlaySettings();
    ClearWindowClasses();
    Windows().Clear();
    DestroyBuilding();
    Flux.Reset();
    DrawingOptionsTable = kDefaultDrawingOptionsTable;
    InstallCanvasBitmapFactory(nullptr);
    // Comes after the underlay has been deleted, so nothing loaded from the folder is left when
    // its files go.
    std::filesystem::remove_all(folder_);
  }

  // Loads through the button and the replaced chooser, as a user would. It expects answer_ to be
  // true and chosen_ to name a readable file, which is how SetUp leaves them.
  TfrmDxfRead* OpenWithFile() {
    TfrmDxfRead* w = ShowUnderlayDialog();
    Settle();
    ClickCentre(w->BtnApri);
    return w;
  }

  RecordingUserInterface ui;
  TMainForm* form = nullptr;
  FileDialogFunction savedRunner_;
  FileDialogRequest request_;
  std::filesystem::path folder_;
  std::string path_, chosen_;
  bool answer_ = true;
  int dialogs_ = 0;
};

TEST_F(UnderlayDialogTest, CreatedOnceFromTheSettings) {
  // Offsets are stored in whole millimetres and shown in metres with three decimals, so 1234 must
  // read 1.234 and -500 must read -0.500.
  UnderlaySettings.offsetX = 1234;
  UnderlaySettings.offsetY = -500;
  UnderlaySettings.anchor = 2;
  TfrmDxfRead* w = ShowUnderlayDialog();
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(WaitUntil([w] { return w->isVisible(); }));
  EXPECT_EQ(ShowUnderlayDialog(), w);
  // The window lives inside the main form's MDI area, not as a separate top-level window.
  EXPECT_NE(qobject_cast<QMdiSubWindow*>(w->parentWidget()), nullptr);
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Sfondo Dxf"));
  EXPECT_EQ(w->LbName->text(), QStringLiteral("File aperto: nessuno"));
  EXPECT_TRUE(w->RadioSelU->isChecked());
  EXPECT_TRUE(w->CmbSelU->isEnabled());
  EXPECT_FALSE(w->EditRapU->isEnabled());
  EXPECT_EQ(w->CmbSelU->currentText(), QStringLiteral("m"));
  EXPECT_EQ(w->CmbPos->currentText(), QStringLiteral("X+ Y-"));
  EXPECT_EQ(w->CmbDxfColor->currentText(), QStringLiteral("Turchese"));
  EXPECT_EQ(w->CmbDxfColor->count(), 16);
  EXPECT_EQ(w->EditRapU->text(), QStringLiteral("1.000"));
  EXPECT_EQ(w->EditX->text(), QStringLiteral("1.234"));
  EXPECT_EQ(w->EditY->text(), QStringLiteral("-0.500"));
  // No file: disabled, captioned by the plan option (on in a new building).
  EXPECT_FALSE(w->BtnApplica->isEnabled());
  EXPECT_EQ(w->BtnApplica->text(), QStringLiteral("Nascondi"));
  CloseUnderlayDialog();
  EXPECT_TRUE(WaitUntil([] { return frmDxfRead == nullptr; }));
  EXPECT_FALSE(IsWindowOpen(WindowName::frmDxfRead));
}

TEST_F(UnderlayDialogTest, AFileInMetresIsCentredAndTheCentimetreUnitShrinksItAtOnce) {
  // Takes the plan view's name, so that the refresh the dialog asks for can be read back as a
  // pending code.
  RecordingWindow plan(WindowName::frmVistaPia);
  TfrmDxfRead* w = OpenWithFile();
  EXPECT_EQ(dialogs_, 1);
  EXPECT_EQ(request_.filters, QStringList{QStringLiteral("Autocad R14 Dxf (*.dxf)")});
  EXPECT_EQ(request_.folder, QStringLiteral("."));
  EXPECT_EQ(w->LbName->text(), QStringLiteral("File aperto: rilievo.dxf"));
  EXPECT_TRUE(w->BtnApplica->isEnabled());
  EXPECT_EQ(w->BtnApplica->text(), QStringLiteral("Nascondi"));
  EXPECT_TRUE(UnderlayShown());
  // Opening a file switches the plan's solid fills off.
  EXPECT_FALSE(PlanSolidFills());
  // The rectangle measures 4 by 3 drawing units. At 1000 mm to the unit that is 4000 by 3000, and
  // centred on the origin it reaches 2000 and 1500 to either side.
  EXPECT_EQ(Extents(), (std::vector<int32_t>{-2000, -1500, 2000, 1500}));
  EXPECT_EQ(plan.PendingCode(), 1);
  // Clears the pending code, so the one checked at the end must come from the change of unit.
  plan.tag = 0;
  // "m" -> "dm" -> "cm" by the arrow key.
  SendKey(w->CmbSelU, Qt::Key_Up);
  SendKey(w->CmbSelU, Qt::Key_Up);
  Settle();
  EXPECT_EQ(w->CmbSelU->currentText(), QStringLiteral("cm"));
  EXPECT_EQ(UnderlaySettings.unitIndex, 1);
  // A centimetre is 10 mm, so the 4 by 3 units shrink to 40 by 30 mm and the extents to 20 and 15
  // either side. The ratio field shows the same value in metres, 0.010.
  EXPECT_DOUBLE_EQ(UnderlaySettings.unitsRatio, 10.0);
  EXPECT_EQ(w->EditRapU->text(), QStringLiteral("0.010"));
  EXPECT_EQ(Extents(), (std::vector<int32_t>{-20, -15, 20, 15}));
  EXPECT_EQ(plan.PendingCode(), 1);
}

// The field holds metres for one drawing unit and the setting holds millimetres: 0.5 is stored as
// 500, which makes the 4 units 2000 mm wide, or 1000 either side.
TEST_F(UnderlayDialogTest, TheTypedRatioIsInDxfUnitsPerMetre) {
  TfrmDxfRead* w = OpenWithFile();
  ClickCentre(w->RadioRapU);
  EXPECT_TRUE(w->RadioRapU->isChecked());
  EXPECT_TRUE(w->EditRapU->isEnabled());
  EXPECT_FALSE(w->CmbSelU->isEnabled());
  EnterText(w->EditRapU, QStringLiteral("0.5"));
  EXPECT_DOUBLE_EQ(UnderlaySettings.unitsRatio, 500.0);
  EXPECT_EQ(Extents(), (std::vector<int32_t>{-1000, -750, 1000, 750}));
  EnterText(w->EditRapU, QStringLiteral("0"));
  // A ratio of zero would collapse the drawing to a point, so the stored value stops at a small
  // positive minimum.
  EXPECT_DOUBLE_EQ(UnderlaySettings.unitsRatio, 0.0001);
  EnterText(w->EditRapU, QStringLiteral("abc"));  // unreadable: kept
  EXPECT_DOUBLE_EQ(UnderlaySettings.unitsRatio, 0.0001);
  // Committing with the ratio typed keeps it; with the list it follows the list.
  w->FormDeactivate();
  EXPECT_DOUBLE_EQ(UnderlaySettings.unitsRatio, 0.0001);
  // Going back to the list makes the next commit take the ratio from the selected unit, still
  // metres, hence 1000.
  ClickCentre(w->RadioSelU);
  w->FormDeactivate();
  EXPECT_DOUBLE_EQ(UnderlaySettings.unitsRatio, 1000.0);
}

TEST_F(UnderlayDialogTest, TheTranslationMovesTheUnderlayInMillimetres) {
  TfrmDxfRead* w = OpenWithFile();
  EnterText(w->EditX, QStringLiteral("2.5"));
  EXPECT_EQ(UnderlaySettings.offsetX, 2500);
  // The 2500 mm are added to the centred extents: -2000 becomes 500 and 2000 becomes 4500, while Y
  // stays as it was.
  EXPECT_EQ(Extents(), (std::vector<int32_t>{500, -1500, 4500, 1500}));
  EnterText(w->EditY, QStringLiteral("-2000000"));  // clamped to a thousand kilometres
  // The typed value would be -2000000000 mm; the limit keeps half of that.
  EXPECT_EQ(UnderlaySettings.offsetY, -1000000000);
  // The quadrant list: X+ Y+ puts the lower-left corner on the origin (plus the translation).
  EnterText(w->EditY, QStringLiteral("0"));
  w->CmbPos->setCurrentIndex(1);
  // setCurrentIndex does not emit activated, which Qt reserves for a choice by the user, so the
  // test emits it to reach the dialog's handler.
  emit w->CmbPos->activated(1);
  EXPECT_EQ(Extents(), (std::vector<int32_t>{2500, 0, 6500, 3000}));
}

TEST_F(UnderlayDialogTest, HideTurnsTheFillsOnAndApplyBringsTheUnderlayBackKeepingThem) {
  TfrmDxfRead* w = OpenWithFile();
  // Loading had switched the fills off; hiding the underlay switches them on, and the button's
  // caption changes to the opposite action.
  ClickCentre(w->BtnApplica);
  EXPECT_FALSE(UnderlayShown());
  EXPECT_TRUE(PlanSolidFills());
  EXPECT_EQ(w->BtnApplica->text(), QStringLiteral("Applica"));
  // Hidden: the translation waits for the underlay to be shown again.
  EnterText(w->EditX, QStringLiteral("1"));
  EXPECT_EQ(Extents()[0], -2000);
  ClickCentre(w->BtnApplica);
  EXPECT_TRUE(UnderlayShown());
  EXPECT_TRUE(PlanSolidFills());
  EXPECT_EQ(w->BtnApplica->text(), QStringLiteral("Nascondi"));
  // Showing the underlay applies the waiting metre: -2000 plus 1000.
  EXPECT_EQ(Extents()[0], -1000);
}

TEST_F(UnderlayDialogTest, AFileThatCannotBeReadLeavesNone) {
  TfrmDxfRead* w = OpenWithFile();
  ASSERT_TRUE(UnderlayLoaded());
  // No such file exists. The failed read also removes the underlay loaded before it, and the
  // window goes back to its state without a file, with no message box.
  chosen_ = path_ + ".nonesiste";
  ClickCentre(w->BtnApri);
  EXPECT_FALSE(UnderlayLoaded());
  EXPECT_EQ(w->LbName->text(), QStringLiteral("File aperto: nessuno"));
  EXPECT_FALSE(w->BtnApplica->isEnabled());
  EXPECT_EQ(w->BtnApplica->text(), QStringLiteral("Applica"));
  EXPECT_FALSE(UnderlayShown());
  EXPECT_TRUE(ui.messageBoxes.empty());
}

TEST_F(UnderlayDialogTest, ACancelledOpenChangesNothing) {
  TfrmDxfRead* w = OpenWithFile();
  answer_ = false;
  // The path points to a missing file on purpose: if the dialog used it despite the cancel, the
  // loaded underlay would be lost and the test would fail.
  chosen_ = path_ + ".nonesiste";
  ClickCentre(w->BtnApri);
  EXPECT_TRUE(UnderlayLoaded());
  EXPECT_EQ(UnderlayFileName, "rilievo.dxf");
  EXPECT_TRUE(UnderlayShown());
}

TEST_F(UnderlayDialogTest, LeavingTheWindowCommitsTheFields) {
  TfrmDxfRead* w = ShowUnderlayDialog();
  Settle();
  // Setting the text or the index from code counts as no user edit, so the values can reach the
  // settings only through FormDeactivate.
  w->EditY->setText(QStringLiteral("1.5"));  // typed, not yet left
  w->CmbPos->setCurrentIndex(3);
  w->CmbDxfColor->setCurrentIndex(15);
  w->FormDeactivate();
  EXPECT_EQ(UnderlaySettings.offsetY, 1500);
  EXPECT_EQ(UnderlaySettings.anchor, 3);
  EXPECT_EQ(UnderlaySettings.colourIndex, 15);
  // Reactivated, it shows what the plan editor moved meanwhile.
  UnderlaySettings.offsetX = -3000;
  w->LoadFields();
  EXPECT_EQ(w->EditX->text(), QStringLiteral("-3.000"));
}

// The plan draws the underlay in the colour of the window's list.
TEST_F(UnderlayDialogTest, ThePlanDrawsTheUnderlayInTheChosenColour) {
  MakeThreeByTwoPlan();
  Flux.level = 1;
  TfrmDxfRead* w = OpenWithFile();
  // Draws a new plan on every call, so each count reflects the settings of that moment and does
  // not depend on an open view having repainted.
  auto count = [](QRgb colour) {
    cDisPianta plan(800, 1200);
    // The cast to a reference throws if the bitmap is not the Qt one, so the test relies on
    // InstallQtCanvas in SetUp.
    const QImage& image = dynamic_cast<QtCanvasBitmap&>(*plan.bitmap).Image();
    // On the bottom edge of the rectangle, (1000, -1500), clear of the building.
    const TPoint d = plan.ModelToDevice({1000, -1500});
    int n = 0;
    // Searches five by five pixels around the point, which allows for rounding in the conversion.
    // The edge is horizontal and crosses the whole square, so at least three matching pixels are
    // expected; the mask ignores the alpha byte.
    for (int y = d.y - 2; y <= d.y + 2; ++y)
      for (int x = d.x - 2; x <= d.x + 2; ++x)
        if (image.valid(x, y) && (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF)) ++n;
    return n;
  };
  const QRgb teal = qRgb(0, 128, 128), black = qRgb(0, 0, 0);
  EXPECT_GE(count(teal), 3);
  // Shows that nothing black lies near the point beforehand, so black pixels counted later belong
  // to the underlay.
  EXPECT_EQ(count(black), 0);
  SendKey(w->CmbDxfColor, Qt::Key_End);  // "Nero", the last
  Settle();
  EXPECT_EQ(UnderlaySettings.colourIndex, 15);
  EXPECT_EQ(count(teal), 0);
  EXPECT_GE(count(black), 3);
  ClickCentre(w->BtnApplica);  // hidden: not drawn
  EXPECT_EQ(count(black), 0);
}

}  // namespace
