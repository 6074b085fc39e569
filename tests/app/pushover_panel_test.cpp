// The pushover panel: every setting stored with its range and scale and
// discarding the pushover results, "Analisi" offered only on an analysed and
// designed building, one message per way a run fails, the summary and its
// colours, the control point and the unit of the results.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPalette>
#include <QPushButton>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "app/grids/pushover_grids.h"
#include "app/pushover/pushover_panel.h"
#include "app/pushover/pushover_panel_engine.h"
#include "app/window_factory.h"
#include "model/building.h"
#include "model/fields.h"
#include "model/hub/flux.h"
#include "model/hub/window_names.h"
#include "model/records/dimensions.h"
#include "model/records/project.h"
#include "model/records/pushover_control.h"
#include "nonlinear/pushover/pushover_export.h"
#include "nonlinear/pushover/pushover_records.h"
#include "platform/strings.h"
#include "platform/text.h"
#include "tests/app/pushover_test_records.h"
#include "tests/app/scripted_pushover_engine.h"
#include "tests/app/widget_input.h"
#include "tests/support/layer_doubles.h"
#include "tests/support/qt_app.h"
#include "tests/support/recording_ui.h"

namespace {

using namespace pushover_test;

// A click on the box's indicator, at its left end.
void ClickBox(QCheckBox* box) {
  // The point is in the box's own coordinates: 6 pixels from the left, halfway down. A checkbox
  // answers a press over its indicator or label, so the centre of a box stretched wider than its
  // text could miss both.
  const QPointF at(6, box->height() / 2);
  QMouseEvent press(QEvent::MouseButtonPress, at, box->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(box, &press);
  // The toggle and its clicked signal come with the release, not with the press, so both events
  // have to reach the box at the same point. The release lists no button as still held, since the
  // left one has just gone up.
  QMouseEvent release(QEvent::MouseButtonRelease, at, box->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(box, &release);
  Settle();
}

// Both colours have to match, the red background and the white text. A label with just one of them
// is neither Red nor Plain, so the tests assert the state they expect instead of negating the
// other.
bool Red(const QLabel* l) {
  return l->palette().color(QPalette::Window) == QColor(Qt::red) &&
         l->palette().color(QPalette::WindowText) == QColor(Qt::white);
}
bool Plain(const QLabel* l) {
  // The reference is the application's palette for this label's class. The background is compared
  // with its Button colour, not its Window colour, so a label that had simply taken the default
  // window background would pass only where the two colours coincide.
  const QPalette standard = QApplication::palette(l);
  return l->palette().color(QPalette::Window) == standard.color(QPalette::Button) &&
         l->palette().color(QPalette::WindowText) == standard.color(QPalette::WindowText);
}

// Builds the text expected in a field or label. QString::number writes a point whatever the
// locale, and the point is then replaced by the program's separator: with a comma, Shown(0.889, 3)
// gives "0,889".
QString Shown(double v, int decimals) {
  QString s = QString::number(v, 'f', decimals);
  s.replace(QLatin1Char('.'), QLatin1Char(DecimalSeparator));
  return s;
}

// The fixture under all the panel tests: a new building with the seismic parameters set, the panel
// and its grids registered, and a scripted engine in place of the real analysis. A test first puts
// the project in the state it needs, then opens the panel, because opening already reads the
// project and may correct it.
class PushoverPanel : public ::testing::Test {
 protected:
  // The window classes are cleared before the panel and the grids are registered, so no
  // registration of an earlier test remains. The ag written at the end has to be other than zero:
  // on a project where it is zero, opening the panel replaces the stored factors with the
  // defaults.
  void SetUp() override {
    TestApplication();
    Windows().Clear();
    ClearWindowClasses();
    CreateBuilding();
    Flux.Reset();
    RegisterPushoverPanel();
    RegisterPushoverGrids();
    // The seismic parameters set: the ag of SLV and its q of 3.90.
    ProjectParameters.groundAcceleration[2 * SeismicSLV] = 250;
    // Stored in hundredths: 390 is the q of 3.90 against which the summary colours the 3.60 and
    // the 8.38.
    ProjectParameters.spectrumFactors[2 * SeismicSLV] = 390;
  }
  // The windows go first and Settle lets their closing finish, so that no open panel or grid is
  // left to read the records and the building freed after it. The grids are closed by name whether
  // or not the test opened them.
  void TearDown() override {
    if (tbPsh) tbPsh->Close();
    for (const char* name : {WindowName::grRks, WindowName::grPsh, WindowName::grEqp}) CloseWindow(name);
    Settle();
    FreePushoverResults();
    ClearWindowClasses();
    Windows().Clear();
    DestroyBuilding();
    Flux.Reset();
  }

  // An analysed building with its beams and columns designed.
  static void ReadyForPushover() {
    // The flags are set by hand with no analysis or design behind them. "Analisi" needs the last
    // three; the AnalysisButton cases enable it without FlagModel.
    for (int f : {FlagModel, FlagElastic, FlagBeamsDesigned, FlagColumnsDesigned}) StateFlag(f) = 1;
  }
  // As after a run and its evaluation.
  static void RunAndEvaluated() {
    // The 24 records are 4 directions x 2 distributions x 3 eccentricities (0, +5 and -5 cm),
    // which the grids show as three pages of 8 runs. With both pushover flags set the panel takes
    // them as run and evaluated.
    ReadyForPushover();
    EccentricSettings();
    FillRecords(24);
    StateFlag(FlagPushover) = StateFlag(FlagPushoverCurves) = 1;
  }

  // Gives null when the window is missing or of another type, so each test asserts the pointer
  // before using it. The scripted engine is set once the window exists: whatever the panel showed
  // while opening did not come from it. The engine belongs to the fixture, and TearDown closes the
  // panel before the engine goes.
  TtbPsh* Open() {
    QWidget* w = ShowOrCreate(WindowName::tbPsh);
    Settle();
    auto* panel = dynamic_cast<TtbPsh*>(w);
    if (panel) panel->SetEngine(&engine);
    return panel;
  }
  // The second ShowSummary is needed because Open sets the engine after the panel has been built;
  // it fills the labels from engine.summary, which has to be set beforehand.
  TtbPsh* OpenWithSummary() {
    TtbPsh* w = Open();
    if (w) w->ShowSummary();
    return w;
  }

  // Collects the message boxes in a list. GoogleTest builds a new fixture for each test, so the
  // counts the tests check start from an empty list.
  RecordingUserInterface ui;
  ScriptedEngine engine;
};

// ---- settings -----------------------------------------------------------------------------

struct DirectionCase {
  // Becomes the end of the test's name, so it may hold only letters, digits and underscores and
  // must differ from the other cases of its suite.
  const char* name;
  const char* typed;
  int stored;
};
// GoogleTest finds this overload by the type of its argument and prints the case by name; without
// it a failure would show the bytes of the struct.
void PrintTo(const DirectionCase& c, std::ostream* os) { *os << c.name; }

// The parameter comes through WithParamInterface because PushoverPanel is already a Test;
// TestWithParam would bring in a second Test base.
class PushoverDirections : public PushoverPanel, public ::testing::WithParamInterface<DirectionCase> {};

// The count starts at 4 and no case stores 4, so each of them has to discard the runs. The curve
// is put on 3 beforehand, otherwise finding it at 1 would prove nothing.
TEST_P(PushoverDirections, TypedCountStoredWithinTwoToSixteenAndShownAsStored) {
  const DirectionCase& c = GetParam();
  RunAndEvaluated();
  Flux.curve = 3;
  TtbPsh* w = Open();
  ASSERT_NE(w, nullptr);
  EnterText(w->Ensc, QString::fromLatin1(c.typed));
  EXPECT_EQ(ProjectParameters.pushoverDirections, c.stored);
  // The field shows what was stored, not what was typed: after "20" it reads 16.
  EXPECT_EQ(w->Ensc->text(), QString::number(c.stored));
  // The runs are stale and the curve goes back to the first.
  EXPECT_EQ(StateFlag(FlagPushover), 0);
  EXPECT_EQ(StateFlag(FlagPushoverCurves), 0);
  EXPECT_EQ(Flux.curve, 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, PushoverDirections,
                         ::testing::Values(DirectionCase{"TwentyToSixteen", "20", 16},
                                           DirectionCase{"OneToTwo", "1", 2}, DirectionCase{"ZeroToTwo", "0", 2},
                                           DirectionCase{"SevenKept", "7", 7}),
                         [](const auto& info) { return std::string(info.param.name); });

// Here the count is already in the project when the panel opens, as after reading a file, so it
// has not passed through the limits of the edit field.
struct StoredDirectionCase {
  const char* name;
  int16_t inFile;
  int16_t shown;
};
void PrintTo(const StoredDirectionCase& c, std::ostream* os) { *os << c.name; }

class StoredDirections : public PushoverPanel, public ::testing::WithParamInterface<StoredDirectionCase> {};

// Nothing is typed: opening alone corrects the record. A stored 20 becomes 16 and -3 becomes 2,
// both clearing the run flag, while 4 stays as it is and the flag with it.
TEST_P(StoredDirections, APanelOpenedOnAProjectBringsTheCountWithinTwoToSixteen) {
  const StoredDirectionCase& c = GetParam();
  ReadyForPushover();
  ProjectParameters.pushoverDirections = c.inFile;
  StateFlag(FlagPushover) = 1;
  TtbPsh* w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(ProjectParameters.pushoverDirections, c.shown);
  EXPECT_EQ(w->Ensc->text(), QString::number(c.shown));
  // Only a count that had to change discards the runs.
  EXPECT_EQ(StateFlag(FlagPushover), c.inFile == c.shown ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, StoredDirections,
                         ::testing::Values(StoredDirectionCase{"Twenty", 20, 16}, StoredDirectionCase{"One", 1, 2},
                                           StoredDirectionCase{"Zero", 0, 2}, StoredDirectionCase{"Negative", -3, 2},
                                           StoredDirectionCase{"Four", 4, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

// One case for one edit field. The object name finds the widget and the pointer to member finds
// the record field it writes, so a single test body serves all the factors.
struct FactorCase {
  const char* name;
  const char* edit;
  const char* typed;
  int16_t ProjectParametersRecord::*field;
  int stored;
};
void PrintTo(const FactorCase& c, std::ostream* os) { *os << c.name; }

class ReductionFactor : public PushoverPanel, public ::testing::WithParamInterface<FactorCase> {};

// The typed value is multiplied by 100, brought within the range of its own field and shown again
// with two decimals: "3,5" is 350, stored as 300 for the frames and shown as 3.00 with the
// program's separator.
TEST_P(ReductionFactor, StoredInHundredthsWithinItsRange) {
  const FactorCase& c = GetParam();
  RunAndEvaluated();
  TtbPsh* w = Open();
  ASSERT_NE(w, nullptr);
  // The lookup goes by object name, so renaming a widget in the panel breaks the case at the
  // assertion below and not at compile time.
  auto* edit = w->findChild<QLineEdit*>(QString::fromLatin1(c.edit));
  ASSERT_NE(edit, nullptr);
  EnterText(edit, QString::fromLatin1(c.typed));
  EXPECT_EQ(ProjectParameters.*c.field, c.stored);
  EXPECT_EQ(edit->text(), Shown(c.stored / 100.0, 2));
  EXPECT_EQ(StateFlag(FlagPushover), 0);
}

// Comma and point are both read as the decimal separator. The cases show different limits: the
// frames stay within 100 and 300, the walls reach 320, the SLV rotation stops at 50 and the
// confinement may be 0. A new case needs a stored value unlike the starting one, since the test
// expects the runs to be discarded.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReductionFactor,
    ::testing::Values(
        FactorCase{"FramesCommaClamped", "Efrsi", "3,5", &ProjectParametersRecord::ductilityReductionFrames, 300},
        FactorCase{"FramesPointClamped", "Efrsi", "3.5", &ProjectParametersRecord::ductilityReductionFrames, 300},
        FactorCase{"FramesBelowOne", "Efrsi", "0,2", &ProjectParametersRecord::ductilityReductionFrames, 100},
        FactorCase{"WallsUpTo320", "Efrpa", "3,5", &ProjectParametersRecord::ductilityReductionWalls, 320},
        FactorCase{"Detailing", "Efrli", "0,8", &ProjectParametersRecord::ductilityReductionDetailing, 80},
        FactorCase{"ConfinementZero", "Efrco", "0", &ProjectParametersRecord::confinementFactor, 0},
        FactorCase{"SlvRotationFloor", "Efrds", "0,3", &ProjectParametersRecord::rotationReductionSLV, 50}),
    [](const auto& info) { return std::string(info.param.name); });

// "2.5" is a number but not a whole one, and the direction count refuses it instead of rounding
// it. The field goes back to the stored 4, and the run flag still at 1 shows that the refused
// texts did not count as edits.
TEST_F(PushoverPanel, ATextThatIsNoNumberStoresNothingAndKeepsTheRuns) {
  RunAndEvaluated();
  TtbPsh* w = Open();
  ASSERT_NE(w, nullptr);
  EnterText(w->Efrsi, QStringLiteral("abc"));
  EnterText(w->Ensc, QStringLiteral("2.5"));
  EXPECT_EQ(ProjectParameters.ductilityReductionFrames, 150);
  EXPECT_EQ(ProjectParameters.pushoverDirections, 4);
  EXPECT_EQ(w->Ensc->text(), QStringLiteral("4"));
  EXPECT_EQ(StateFlag(FlagPushover), 1);
}

// A zero ag for SLV stands for seismic parameters not yet set, and opening the panel then writes
// the defaults into the project. The values stored beforehand all differ from those defaults, so
// each reset is visible; the confinement factor is not among them and stays at 40.
TEST_F(PushoverPanel, ProjectWithoutSeismicParametersTakesTheDefaultFactorsButKeepsTheConfinement) {
  ProjectParametersRecord& p = ProjectParameters;
  p.groundAcceleration[2 * SeismicSLV] = 0;
  p.ductilityReductionFrames = 200;
  p.ductilityReductionWalls = 210;
  p.ductilityReductionDetailing = 60;
  p.rotationReductionSLV = 90;
  p.confinementFactor = 40;
  p.pushoverDistribution = 0;
  TtbPsh* w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(p.ductilityReductionFrames, 150);
  EXPECT_EQ(p.ductilityReductionWalls, 160);
  EXPECT_EQ(p.ductilityReductionDetailing, 85);
  EXPECT_EQ(p.rotationReductionSLV, 75);
  EXPECT_EQ(p.pushoverDistribution, 2);
  EXPECT_EQ(p.confinementFactor, 40);
  EXPECT_EQ(w->CmbAcc->currentText(), QStringLiteral("Costante e Lineare"));
  EXPECT_EQ(w->Efrco->text(), Shown(0.40, 2));
  // With the parameters set, opening changes nothing; the button restores.
  w->Close();
  Settle();
  // Only the ag changes its role here: with 250 in place the same opening leaves the 200 alone,
  // which shows that the zero ag is what brings the defaults in.
  p.groundAcceleration[2 * SeismicSLV] = 250;
  p.ductilityReductionFrames = 200;
  // The pointer is taken again because the first panel was closed; the old one must not be used
  // after the Settle above.
  w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(p.ductilityReductionFrames, 200);
  // The button gives the defaults whatever the ag, and it too leaves the confinement at 40.
  ClickCentre(w->BtnDefault);
  EXPECT_EQ(p.ductilityReductionFrames, 150);
  EXPECT_EQ(w->Efrsi->text(), Shown(1.50, 2));
  EXPECT_EQ(p.confinementFactor, 40);
}

// Walks through the settings on one open panel, so the order counts: each block starts from the
// values the previous one left, and the run flag is set back to 1 where a later step has to show
// that it clears it.
TEST_F(PushoverPanel, SettingsAndSwitchesStoredOnlyWhenChanged) {
  RunAndEvaluated();
  TtbPsh* w = Open();
  ASSERT_NE(w, nullptr);
  ProjectParametersRecord& p = ProjectParameters;
  EXPECT_EQ(w->CmbAcc->currentIndex(), 2);
  EXPECT_TRUE(w->chkEcc->isChecked());
  EXPECT_TRUE(w->edEcc->isEnabled());
  // The same value again discards nothing.
  EnterText(w->edEcc, QStringLiteral("5"));
  EXPECT_EQ(StateFlag(FlagPushover), 1);
  // 1500 is brought down to the upper limit of 999. That differs from the stored 5, so this time
  // the runs go.
  EnterText(w->edEcc, QStringLiteral("1500"));
  EXPECT_EQ(p.pushoverEccentricity, 999);
  EXPECT_EQ(StateFlag(FlagPushover), 0);
  // Switched off: the field greys, one page remains.
  Flux.curvePage = 3;
  // Page 3 holds the runs at -5 cm. With the eccentricity off there are no such runs, so the page
  // in view has to go back to 1.
  ClickBox(w->chkEcc);
  EXPECT_EQ(p.pushoverEccentricityOn, 0);
  EXPECT_FALSE(w->edEcc->isEnabled());
  EXPECT_EQ(Flux.curvePage, 1);
  // The mechanism boxes: an unchecked box sets its bit.
  struct Bit {
    QCheckBox* box;
    uint8_t bit;
  };
  // The field keeps the mechanisms that are switched off, the reverse of what the boxes show. The
  // bits add up over the loop, 4, then 12, then 28, which is why each check masks its own bit.
  for (const Bit& b : {Bit{w->ChkCotPil, 4}, Bit{w->ChkCotTrv, 8}, Bit{w->ChkCoNod, 16}}) {
    ASSERT_TRUE(b.box->isChecked());
    // Set again before each click, so that each box is seen to discard the runs by itself and not
    // thanks to the one before.
    StateFlag(FlagPushover) = 1;
    ClickBox(b.box);
    EXPECT_EQ(p.pushoverDisabledCollapse & b.bit, b.bit) << b.box->objectName().toStdString();
    EXPECT_EQ(StateFlag(FlagPushover), 0);
  }
  // Checking the joint box again takes its 16 out of 28 and leaves 12, the bits of the other two
  // boxes untouched.
  ClickBox(w->ChkCoNod);
  EXPECT_EQ(p.pushoverDisabledCollapse, 4 | 8);
  // The condition switches.
  ClickBox(w->ChkSlvRfn);
  // Unlike the mechanism bits, these two settings have a field each. One click turns this one to
  // 1, and the next click turns the yield rotation limit to 0.
  EXPECT_EQ(p.pushoverJointLimit, 1);
  ClickBox(w->ChkSleRot);
  EXPECT_EQ(p.pushoverYieldRotationLimit, 0);
  // The load distribution.
  Flux.curve = 5;
  // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user, so the
  // test emits it after changing the index. Without it the panel would not store the new
  // distribution.
  w->CmbAcc->setCurrentIndex(0);
  emit w->CmbAcc->activated(0);
  EXPECT_EQ(p.pushoverDistribution, 0);
  EXPECT_EQ(Flux.curve, 1);
  // Bending collapse cannot be switched off: a file that did is shown on.
  EXPECT_FALSE(w->ChkCofPil->isEnabled());
  p.pushoverDisabledCollapse = 1 | 2 | 8;
  // ShowSummary also corrects the record: of the 11 stored (1 + 2 + 8) it drops bits 1 and 2, the
  // bending mechanisms, and keeps the 8 that the user may set.
  w->ShowSummary();
  EXPECT_TRUE(w->ChkCofPil->isChecked());
  EXPECT_TRUE(w->ChkCofTrv->isChecked());
  EXPECT_FALSE(w->ChkCotTrv->isChecked());
  EXPECT_EQ(p.pushoverDisabledCollapse, 8);
}

// ---- the analysis -------------------------------------------------------------------------

struct EnableCase {
  const char* name;
  // The flags to raise before the panel opens; those not listed stay clear.
  std::vector<int> flags;
  bool enabled;
};
void PrintTo(const EnableCase& c, std::ostream* os) { *os << c.name; }

class AnalysisButton : public PushoverPanel, public ::testing::WithParamInterface<EnableCase> {};

// The button's state is read right after opening, without a click, so it depends on nothing but
// the flags in the project.
TEST_P(AnalysisButton, OfferedOnlyWithTheAnalysisAndBothDesignsUntilEvaluated) {
  for (int f : GetParam().flags) StateFlag(f) = 1;
  TtbPsh* w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->BtnAvvia->isEnabled(), GetParam().enabled);
}

// A run without its evaluation still offers the button, because the click then has the evaluation
// left to do; once FlagPushoverCurves is set as well there is nothing left and the button is
// greyed.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnalysisButton,
    ::testing::Values(EnableCase{"Nothing", {}, false}, EnableCase{"AnalysisOnly", {FlagElastic}, false},
                      EnableCase{"BeamsOnly", {FlagElastic, FlagBeamsDesigned}, false},
                      EnableCase{"ColumnsOnly", {FlagElastic, FlagColumnsDesigned}, false},
                      EnableCase{"DesignsWithoutAnalysis", {FlagBeamsDesigned, FlagColumnsDesigned}, false},
                      EnableCase{"Ready", {FlagElastic, FlagBeamsDesigned, FlagColumnsDesigned}, true},
                      EnableCase{"RunNotEvaluated",
                                 {FlagElastic, FlagBeamsDesigned, FlagColumnsDesigned, FlagPushover}, true},
                      EnableCase{"RunAndEvaluated",
                                 {FlagElastic, FlagBeamsDesigned, FlagColumnsDesigned, FlagPushover,
                                  FlagPushoverCurves},
                                 false}),
    [](const auto& info) { return std::string(info.param.name); });

struct FailureCase {
  const char* name;
  // The code the scripted engine returns from its run in place of a success.
  int failure;
  int textId;  // 0: no box of the panel's own
};
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class RunFailure : public PushoverPanel, public ::testing::WithParamInterface<FailureCase> {};

// A failed run ends the click: no evaluation follows and neither flag is set. The box joins the
// text of the failure and the engine's own message with a line break. For a static failure the
// panel adds no box, since the run has already told the user.
TEST_P(RunFailure, EachFailureSaysItsOwnAndLeavesBothFlagsClear) {
  const FailureCase& c = GetParam();
  ReadyForPushover();
  TtbPsh* w = Open();
  ASSERT_NE(w, nullptr);
  engine.failure = c.failure;
  engine.message = "trave 3 livello 2";
  ClickCentre(w->BtnAvvia);
  EXPECT_EQ(engine.runs, 1);
  EXPECT_EQ(engine.evaluations, 0);
  EXPECT_EQ(StateFlag(FlagPushover), 0);
  EXPECT_EQ(StateFlag(FlagPushoverCurves), 0);
  EXPECT_FALSE(ui.open);
  if (c.textId == 0) {
    EXPECT_TRUE(ui.messageBoxes.empty());
  } else {
    ASSERT_EQ(ui.messageBoxes.size(), 1u);
    EXPECT_EQ(ui.LastMessage().text, LoadResString(c.textId) + "\ntrave 3 livello 2");
    EXPECT_EQ(ui.LastMessage().caption, "Analisi a scansione");
    EXPECT_EQ(ui.LastMessage().icon, IconError);
  }
  // The button stays available, so the user can correct the project and run again.
  EXPECT_TRUE(w->BtnAvvia->isEnabled());
  EXPECT_EQ(w->RU[0]->text(), QStringLiteral("--"));
}

INSTANTIATE_TEST_SUITE_P(Cases, RunFailure,
                         ::testing::Values(FailureCase{"NoHorizontalLoads", PushoverNoPattern, 29720},
                                           FailureCase{"UnderSizedElement", PushoverNoCapacities, 29722},
                                           FailureCase{"Refused", PushoverRefused, 29723},
                                           FailureCase{"StaticFailureToldByTheRun", PushoverStaticFailure, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// RunFailure compares each box with the same resource the panel loads, so it would also pass if
// two failures shared one text. This test keeps the texts apart and fixes the words of the first.
TEST_F(PushoverPanel, FailureTextsAreTheirOwn) {
  EXPECT_EQ(LoadResString(29720), "Carichi orizzontali nulli");
  EXPECT_NE(LoadResString(29722), LoadResString(29720));
  EXPECT_NE(LoadResString(29723), LoadResString(29720));
}

// Follows a whole cycle on one panel: buttons greyed before the run, results and colours after it,
// and everything back to the start after an edit.
TEST_F(PushoverPanel, OneClickRunsAndEvaluatesThenTheSummaryShowsItsFailuresInRed) {
  ReadyForPushover();
  EccentricSettings();
  engine.records = 24;
  engine.summary = ExampleSummary();
  TtbPsh* w = Open();
  ASSERT_NE(w, nullptr);
  for (QPushButton* b : {w->Button1, w->Button2, w->Button3}) EXPECT_FALSE(b->isEnabled());
  ClickCentre(w->BtnAvvia);
  EXPECT_EQ(engine.runs, 1);
  // A successful run goes straight on to the evaluation within the same click, so both counters
  // stand at 1 and both flags are set.
  EXPECT_EQ(engine.evaluations, 1);
  EXPECT_EQ(StateFlag(FlagPushover), 1);
  EXPECT_EQ(StateFlag(FlagPushoverCurves), 1);
  EXPECT_FALSE(ui.open);
  EXPECT_TRUE(ui.messageBoxes.empty());
  EXPECT_FALSE(w->BtnAvvia->isEnabled());
  for (QPushButton* b : {w->Button1, w->Button2, w->Button3}) EXPECT_TRUE(b->isEnabled());
  // The labels are compared with the same example the engine gave, index by index over the four
  // limit states. The demand labels stay plain whatever the result: red marks a ratio or a
  // capacity that falls short.
  const PushoverPanelSummary s = ExampleSummary();
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(w->RU[i]->text(), Shown(s.displacementRatio[i], 3)) << i;
    EXPECT_EQ(w->AC[i]->text(), Shown(s.capacityAg[i], 3)) << i;
    EXPECT_EQ(w->AD[i]->text(), Shown(s.demandAg[i], 3)) << i;
    EXPECT_TRUE(Plain(w->AD[i])) << i;
  }
  // 0.889 and 0.9955 below 1, 0.05 g below 0.060 g and 0.07 g below 0.075 g.
  EXPECT_TRUE(Red(w->RU[0]) && Red(w->RU[1]));
  EXPECT_TRUE(Plain(w->RU[2]) && Plain(w->RU[3]));
  EXPECT_TRUE(Red(w->AC[0]) && Red(w->AC[1]));
  EXPECT_TRUE(Plain(w->AC[2]) && Plain(w->AC[3]));
  EXPECT_EQ(w->lbRs->text(), Shown(1.20, 2));
  EXPECT_EQ(w->lbQpr->text(), Shown(3.60, 2));
  EXPECT_EQ(w->lbQpc->text(), Shown(8.38, 2));
  // 3.60 below the q of 3.90, 8.38 above it.
  EXPECT_TRUE(Red(w->lbQpr));
  EXPECT_TRUE(Plain(w->lbQpc) && Plain(w->lbRs));

  // An edit discards the runs: every label back to "--" in its plain colours.
  EnterText(w->Efrsi, QStringLiteral("2"));
  EXPECT_EQ(StateFlag(FlagPushover), 0);
  EXPECT_EQ(StateFlag(FlagPushoverCurves), 0);
  for (QLabel* l : {w->AD[0], w->AD[1], w->AD[2], w->AD[3], w->AC[0], w->AC[1], w->AC[2], w->AC[3], w->RU[0],
                    w->RU[1], w->RU[2], w->RU[3], w->lbRs, w->lbQpr, w->lbQpc}) {
    EXPECT_EQ(l->text(), QStringLiteral("--")) << l->objectName().toStdString();
    EXPECT_TRUE(Plain(l)) << l->objectName().toStdString();
  }
  for (QPushButton* b : {w->Button1, w->Button2, w->Button3}) EXPECT_FALSE(b->isEnabled());
  EXPECT_TRUE(w->BtnAvvia->isEnabled());
}

// The invalidation clears the flags without calling the panel, which notices when it next paints.
// The test therefore waits for the text to change instead of reading it at once.
TEST_F(PushoverPanel, AnInvalidationFromAnotherWindowClearsTheSummaryAtTheNextPaint) {
  RunAndEvaluated();
  engine.summary = ExampleSummary();
  TtbPsh* w = OpenWithSummary();
  ASSERT_NE(w, nullptr);
  // Asserted first so that the plain colours further down prove a change, not a label that was
  // never coloured.
  ASSERT_TRUE(Red(w->RU[0]));
  // The analysis options discard the pushover.
  Flux.Invalidate(InvalidationPushover);
  EXPECT_TRUE(WaitUntil([w] { return w->RU[0]->text() == QStringLiteral("--"); }));
  EXPECT_TRUE(Plain(w->RU[0]));
  EXPECT_TRUE(Plain(w->lbQpr));
  EXPECT_FALSE(w->Button1->isEnabled());
}

// The two flags stand for the two steps. After the refusal FlagPushover alone is set, so the
// second click skips the run: the runs stay at 1 while the evaluations go to 2.
TEST_F(PushoverPanel, ARefusedEvaluationKeepsTheRunsAndTheNextClickEvaluatesOnly) {
  ReadyForPushover();
  engine.evaluates = false;
  TtbPsh* w = Open();
  ASSERT_NE(w, nullptr);
  ClickCentre(w->BtnAvvia);
  EXPECT_EQ(StateFlag(FlagPushover), 1);
  EXPECT_EQ(StateFlag(FlagPushoverCurves), 0);
  EXPECT_EQ(w->RU[0]->text(), QStringLiteral("--"));
  EXPECT_TRUE(w->BtnAvvia->isEnabled());
  engine.evaluates = true;
  ClickCentre(w->BtnAvvia);
  EXPECT_EQ(engine.runs, 1);
  EXPECT_EQ(engine.evaluations, 2);
  EXPECT_EQ(StateFlag(FlagPushoverCurves), 1);
}

// An evaluation refused on runs the saved project holds changes nothing:
// the project stays saved; the evaluation made marks it unsaved.
TEST_F(PushoverPanel, ARefusedEvaluationLeavesTheProjectSaved) {
  // The first click makes the runs and has its evaluation refused, which is the starting point
  // wanted here: the clicks after it only evaluate.
  ReadyForPushover();
  engine.evaluates = false;
  TtbPsh* w = Open();
  ASSERT_NE(w, nullptr);
  ClickCentre(w->BtnAvvia);
  ASSERT_EQ(StateFlag(FlagPushover), 1);
  ASSERT_EQ(StateFlag(FlagPushoverCurves), 0);
  // Set by hand in place of a real save. The refused click has to leave it at 1 and the accepted
  // one has to bring it to 0, because only then does the project hold something new.
  Building->saved = 1;
  ClickCentre(w->BtnAvvia);
  EXPECT_EQ(engine.evaluations, 2);
  EXPECT_EQ(StateFlag(FlagPushoverCurves), 0);
  EXPECT_EQ(Building->saved, 1);
  engine.evaluates = true;
  ClickCentre(w->BtnAvvia);
  EXPECT_EQ(StateFlag(FlagPushoverCurves), 1);
  EXPECT_EQ(Building->saved, 0);
}

TEST_F(PushoverPanel, CurvesButtonGoesThroughTheViewLayer) {
  RunAndEvaluated();
  TtbPsh* w = OpenWithSummary();
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(w->Button3->isEnabled());
  {
    // A view layer without the pushover view: the function is told as not
    // available yet.
    TestViewLayer none;
    // The block ends the life of the empty layer before the second layer is made further down.
    ClickCentre(w->Button3);
  }
  // The drawing kind is set before the view is asked for, so it is 3 even when no view could open.
  EXPECT_EQ(Flux.drawingKind, 3);
  ASSERT_EQ(ui.messageBoxes.size(), 1u);
  EXPECT_EQ(ui.LastMessage().text, LoadResString(9505));
  TestViewLayer views;
  int shown = 0;
  // The function counts its calls in a local variable taken by reference. The box count still at 1
  // after the click shows that the message is not given when the view exists.
  views.showPushoverCurveView = [&shown] { ++shown; };
  ClickCentre(w->Button3);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(ui.messageBoxes.size(), 1u);
}

// Runs that all hold no evaluation (each stopped before its end, or
// evaluated beyond what its record keeps): the program's own summary has no
// value to give, and the panel shows none (it showed 9999.000 for every
// ratio and PGA); their grids and curves still open. One evaluated run
// brings the values back.
TEST_F(PushoverPanel, RunsNoneEvaluatedLeaveTheSummaryWithoutValues) {
  RunAndEvaluated();
  // A zeroed evaluation is how a record says it has none, while both project flags stay at 1. The
  // panel therefore has to look at the records themselves, not only at the flags.
  for (cNolinRiks& r : MutablePushoverResults()) r.image.evaluation = PushoverEvaluation{};
  TtbPsh* w = Open();
  ASSERT_NE(w, nullptr);
  // The program's own engine replaces the scripted one, since the summary under test is the one
  // worked out from the records.
  w->SetEngine(&DefaultPushoverPanelEngine());
  w->ShowSummary();
  for (QLabel* l : {w->AD[0], w->AD[1], w->AD[2], w->AD[3], w->AC[0], w->AC[1], w->AC[2], w->AC[3], w->RU[0],
                    w->RU[1], w->RU[2], w->RU[3], w->lbRs, w->lbQpr, w->lbQpc}) {
    EXPECT_EQ(l->text(), QStringLiteral("--")) << l->objectName().toStdString();
    EXPECT_TRUE(Plain(l)) << l->objectName().toStdString();
  }
  // The buttons follow the flags and not the values: the grids and curves still have runs to show.
  for (QPushButton* b : {w->Button1, w->Button2, w->Button3}) EXPECT_TRUE(b->isEnabled());
  // The records are rewritten without the panel knowing, so the summary has to be asked for again.
  FillRecords(24);
  w->ShowSummary();
  EXPECT_EQ(w->AC[SeismicSLV]->text(), Shown(0.444, 3));
  EXPECT_EQ(w->lbQpr->text(), Shown(3.60, 2));
}

// The summary leaves out the runs that hold no evaluation and says so under
// itself, naming them over all the runs (as the messages do) and why: here
// run 3, whose evaluation is gone, and run 12, stopped before its end. The
// values stand, those of the other runs. With every run evaluated the line
// is hidden, and an edit that discards the runs hides it too.
TEST_F(PushoverPanel, TheSummarySaysWhichRunsItLeavesOut) {
  RunAndEvaluated();
  // A reference to the whole vector, used again after FillRecords has filled it anew. A reference
  // to one of its records could be left dangling by that call, so the records are indexed each
  // time.
  std::vector<cNolinRiks>& records = MutablePushoverResults();
  // Indices start from 0 and the message counts from 1: records 2 and 11 are named as runs 3 and
  // 12.
  records[2].image.evaluation = PushoverEvaluation{};
  records[11].image.evaluation = PushoverEvaluation{};
  records[11].image.endState = EndRunFailed;
  TtbPsh* w = Open();
  ASSERT_NE(w, nullptr);
  w->SetEngine(&DefaultPushoverPanelEngine());
  w->ShowSummary();
  // The same 0.444 that the full set of 24 gives, so leaving out the two runs has not changed this
  // value.
  EXPECT_EQ(w->AC[SeismicSLV]->text(), Shown(0.444, 3));
  EXPECT_TRUE(w->lbLeftOut->isVisible());
  EXPECT_EQ(w->lbLeftOut->text(),
            QString::fromUtf8("Il quadro riassuntivo non tiene conto delle analisi non valutate (numerate da 1 su "
                              "tutte le analisi, come nei messaggi):\nAnalisi non valutate, senza risultati di "
                              "verifica (valori fuori dai limiti dei risultati o analisi interrotta): 3, 12"));
  FillRecords(24);
  w->ShowSummary();
  EXPECT_FALSE(w->lbLeftOut->isVisible());
  EXPECT_TRUE(w->lbLeftOut->text().isEmpty());
  // One run is taken out again so that the line is visible before the edit; otherwise finding it
  // hidden afterwards would prove nothing.
  records[2].image.evaluation = PushoverEvaluation{};
  w->ShowSummary();
  EXPECT_TRUE(w->lbLeftOut->isVisible());
  // An edit discards the runs: nothing to leave out.
  EnterText(w->Efrsi, QStringLiteral("2"));
  EXPECT_EQ(StateFlag(FlagPushover), 0);
  EXPECT_FALSE(w->lbLeftOut->isVisible());
}

TEST_F(PushoverPanel, ResultButtonsOpenTheGridsOnce) {
  RunAndEvaluated();
  TtbPsh* w = OpenWithSummary();
  ASSERT_NE(w, nullptr);
  ClickCentre(w->Button1);
  ClickCentre(w->Button2);
  ASSERT_NE(grRks, nullptr);
  ASSERT_NE(grPsh, nullptr);
  // Kept to compare addresses: the second click on the button has to bring back the same grid, not
  // build another.
  TgrRks* first = grRks;
  ClickCentre(w->Button1);
  EXPECT_EQ(grRks, first);
  // The first page only: 4 directions x 2 distributions are 8 runs, and the checks grid has 4
  // limit states for each, 32 rows.
  EXPECT_EQ(grRks->RowCount(), 8);
  EXPECT_EQ(grPsh->RowCount(), 32);
}

// ---- control point and unit of the results --------------------------------------------

// A building of 6 column lines and 4 levels (0 the foundation, 3 the roof).
class PushoverControl : public PushoverPanel {
 protected:
  // The base part comes first because it creates the building, and the dimensions are written on
  // top of it. The control settings are kept aside and then reset, so each test starts from the
  // defaults of a new session.
  void SetUp() override {
    PushoverPanel::SetUp();
    saved_ = PushoverControlSettings;
    PushoverControlSettings = PushoverControlSettingsRecord();
    Dimensions.nc = 6;
    Dimensions.nl = 4;
    engine.summary = ExampleSummary();
  }
  // The panel is closed by the base part before the settings go back, so it never sees them change
  // while open.
  void TearDown() override {
    PushoverPanel::TearDown();
    PushoverControlSettings = saved_;
  }
  // The control settings are global and neither the building nor Flux is relied on to restore
  // them; this copy gives them back to the tests that follow.
  PushoverControlSettingsRecord saved_;
};

TEST_F(PushoverControl, ControlsShowTheSettingsWhenThePanelOpens) {
  // The values in order are the column line, the level, the assigned point switch and the unit of
  // the results.
  PushoverControlSettings = {5, 2, 1, 1};
  TtbPsh* w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->ChkUtype->isChecked());
  EXPECT_EQ(w->Enod->text(), QStringLiteral("5"));
  EXPECT_EQ(w->Eliv->text(), QStringLiteral("2"));
  EXPECT_TRUE(w->Enod->isEnabled());
  EXPECT_TRUE(w->Eliv->isEnabled());
  EXPECT_EQ(w->CmbResPsh->currentText(), QStringLiteral("Taglio(T)"));
  w->Close();
  Settle();
  // A new session: line 1, level 1, the energy-equivalent displacement, the
  // acceleration; line and level greyed while no point is assigned.
  PushoverControlSettings = PushoverControlSettingsRecord();
  w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_FALSE(w->ChkUtype->isChecked());
  EXPECT_EQ(w->Enod->text(), QStringLiteral("1"));
  EXPECT_EQ(w->Eliv->text(), QStringLiteral("1"));
  EXPECT_FALSE(w->Enod->isEnabled());
  EXPECT_FALSE(w->Eliv->isEnabled());
  EXPECT_EQ(w->CmbResPsh->currentText(), QStringLiteral("Acc. (% g)"));
}

// The same scheme as FactorCase, on the control settings instead of the project parameters; the
// stored value is a plain count, not hundredths.
struct ControlPointCase {
  const char* name;
  const char* edit;
  const char* typed;
  int16_t PushoverControlSettingsRecord::*field;
  int stored;
};
void PrintTo(const ControlPointCase& c, std::ostream* os) { *os << c.name; }

class ControlPointEdit : public PushoverControl, public ::testing::WithParamInterface<ControlPointCase> {};

TEST_P(ControlPointEdit, LevelAndLineKeptInsideTheBuilding) {
  const ControlPointCase& c = GetParam();
  RunAndEvaluated();
  // Line and level both start at 2, so one comparison with 2 tells whether a case changed its
  // field, whichever of the two it edits. The point is assigned, which keeps the two fields
  // enabled for typing.
  PushoverControlSettings = {2, 2, 1, 0};
  TtbPsh* w = OpenWithSummary();
  ASSERT_NE(w, nullptr);
  // Makes sure the summary is on show, so that the "--" after a change, or the 0.889 kept without
  // one, means something.
  ASSERT_EQ(w->RU[0]->text(), Shown(0.889, 3));
  auto* edit = w->findChild<QLineEdit*>(QString::fromLatin1(c.edit));
  ASSERT_NE(edit, nullptr);
  EnterText(edit, QString::fromLatin1(c.typed));
  EXPECT_EQ(PushoverControlSettings.*c.field, c.stored);
  EXPECT_EQ(edit->text(), QString::number(c.stored));
  // A changed point discards the runs; the same point, or no number, keeps them.
  const bool changed = c.stored != 2;
  EXPECT_EQ(StateFlag(FlagPushover), changed ? 0 : 1);
  EXPECT_EQ(StateFlag(FlagPushoverCurves), changed ? 0 : 1);
  EXPECT_EQ(w->RU[0]->text(), changed ? QStringLiteral("--") : Shown(0.889, 3));
}

// With 6 lines and 4 levels the line stays within 1 and 6 and the level within 1 and 3. The
// foundation, level 0, cannot be the control point and becomes 1. A text that is not a whole
// number, such as "1.5", leaves the 2 in place.
INSTANTIATE_TEST_SUITE_P(
    Cases, ControlPointEdit,
    ::testing::Values(ControlPointCase{"LevelInside", "Eliv", "3", &PushoverControlSettingsRecord::level, 3},
                      // Level 4 does not exist (4 levels are 0 to 3).
                      ControlPointCase{"LevelAboveRoof", "Eliv", "4", &PushoverControlSettingsRecord::level, 3},
                      ControlPointCase{"LevelFarAbove", "Eliv", "99", &PushoverControlSettingsRecord::level, 3},
                      ControlPointCase{"LevelFoundation", "Eliv", "0", &PushoverControlSettingsRecord::level, 1},
                      ControlPointCase{"LevelNegative", "Eliv", "-2", &PushoverControlSettingsRecord::level, 1},
                      ControlPointCase{"LevelNoNumber", "Eliv", "x", &PushoverControlSettingsRecord::level, 2},
                      ControlPointCase{"LevelSame", "Eliv", "2", &PushoverControlSettingsRecord::level, 2},
                      ControlPointCase{"LineLast", "Enod", "6", &PushoverControlSettingsRecord::columnLine, 6},
                      ControlPointCase{"LineBeyond", "Enod", "7", &PushoverControlSettingsRecord::columnLine, 6},
                      ControlPointCase{"LineZero", "Enod", "0", &PushoverControlSettingsRecord::columnLine, 1},
                      ControlPointCase{"LineNoNumber", "Enod", "1.5", &PushoverControlSettingsRecord::columnLine, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PushoverControl, AStoredPointAlwaysNamesANodeOfTheModel) {
  // Whatever is typed, the run finds the node of line and level.
  RunAndEvaluated();
  PushoverControlSettings.assignedPoint = 1;
  TtbPsh* w = Open();
  ASSERT_NE(w, nullptr);
  for (const char* typed : {"0", "3", "4", "32767", "-32768"}) {
    EnterText(w->Eliv, QString::fromLatin1(typed));
    EnterText(w->Enod, QString::fromLatin1(typed));
    // A negative result would mean that no node answers to the line and level.
    EXPECT_GE(PushoverControlNode(PushoverControlSettings, Dimensions.nc, Dimensions.nl), 0) << typed;
  }
}

// The point used to read the results changes with this switch, so the old runs no longer apply.
// One label from each group is checked: demand, ratio and behaviour factor.
TEST_F(PushoverControl, TheAssignedPointSwitchDiscardsTheRunsAndFreesLineAndLevel) {
  RunAndEvaluated();
  TtbPsh* w = OpenWithSummary();
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->AD[2]->text(), Shown(0.250, 3));
  ClickBox(w->ChkUtype);
  EXPECT_EQ(PushoverControlSettings.assignedPoint, 1);
  EXPECT_TRUE(w->Eliv->isEnabled());
  EXPECT_TRUE(w->Enod->isEnabled());
  EXPECT_EQ(StateFlag(FlagPushover), 0);
  EXPECT_EQ(StateFlag(FlagPushoverCurves), 0);
  for (QLabel* l : {w->AD[2], w->RU[0], w->lbQpc}) {
    EXPECT_EQ(l->text(), QStringLiteral("--"));
    EXPECT_TRUE(Plain(l));
  }
  // The second click goes back to no assigned point and greys the level again.
  ClickBox(w->ChkUtype);
  EXPECT_EQ(PushoverControlSettings.assignedPoint, 0);
  EXPECT_FALSE(w->Eliv->isEnabled());
}

TEST_F(PushoverControl, TheUnitChangesTheOrdinateOfTheExportAndKeepsTheRuns) {
  RunAndEvaluated();
  TtbPsh* w = OpenWithSummary();
  ASSERT_NE(w, nullptr);
  // Exports the curves anew at each call with the unit in force at that moment, so the same line
  // number can be read before and after the choice. Past the end it gives an empty string, and the
  // check fails without an index out of range.
  auto line = [](int n) {
    const QStringList lines = QString::fromLatin1(PushoverCurvesText(PushoverControlSettings.resultUnit))
                                  .split(QStringLiteral("\r\n"));
    return n < lines.size() ? lines[n] : QString();
  };
  // Run 1 weighs 100 t; its curve point 1 stands at 0.06 g.
  EXPECT_EQ(line(3), QStringLiteral("a = Accelerazione sismica [%g]"));
  EXPECT_TRUE(line(15).startsWith(QStringLiteral("    0.060\t"))) << line(15).toStdString();
  // As with the distribution box, the index alone would not reach the panel: activated is emitted
  // by hand to stand for the user's choice.
  w->CmbResPsh->setCurrentIndex(1);
  emit w->CmbResPsh->activated(1);
  EXPECT_EQ(PushoverControlSettings.resultUnit, 1);
  // Base shear = 0.06 g x 100 t = 6.000 t.
  EXPECT_EQ(line(3), QStringLiteral("T = Taglio sismico alla base [T]"));
  EXPECT_TRUE(line(15).startsWith(QStringLiteral("    6.000\t"))) << line(15).toStdString();
  // Only the display changes: the runs and their summary stay.
  EXPECT_EQ(StateFlag(FlagPushover), 1);
  EXPECT_EQ(StateFlag(FlagPushoverCurves), 1);
  EXPECT_EQ(w->RU[0]->text(), Shown(0.889, 3));
  w->CmbResPsh->setCurrentIndex(0);
  emit w->CmbResPsh->activated(0);
  EXPECT_EQ(PushoverControlSettings.resultUnit, 0);
  EXPECT_EQ(line(3), QStringLiteral("a = Accelerazione sismica [%g]"));
}

}  // namespace
