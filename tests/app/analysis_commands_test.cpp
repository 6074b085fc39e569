// The main window's computation commands: "Analisi elastica" with the
// analysis layer replaced by a double that answers as each test says, the
// four design commands, "Tutto" and the check summary.
#include <gtest/gtest.h>

#include <QStatusBar>

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "analysis/check/check_data.h"
#include "app/main_form.h"
#include "app/model_window.h"
#include "app/window_factory.h"
#include "model/building.h"
#include "model/hub/flux.h"
#include "model/hub/window_names.h"
#include "model/messages.h"
#include "model/records/dimensions.h"
#include "model/records/frame.h"
#include "model/records/column.h"
#include "model/records/concrete.h"
#include "model/records/level.h"
#include "model/records/limit_state.h"
#include "model/records/project.h"
#include "model/records/span.h"
#include "platform/strings.h"
#include "tests/app/main_form_fixture.h"
#include "tests/support/grid_building.h"
#include "tests/support/layer_doubles.h"
#include "tests/support/qt_app.h"
#include "tests/support/recording_ui.h"
#include "tests/support/review_building.h"

namespace {

// A window class that records how often it was created and shown.
struct FakeWindowClass {
  // Registers a factory under the given name, so a command that opens that window gets a plain
  // QWidget and the test can count the openings. The factory captures this: the object must stay
  // where it was built and outlive every command that may call it.
  explicit FakeWindowClass(const char* name) : name(name) {
    WindowClassEntry entry;
    entry.create = [this] {
      ++created;
      auto* w = new QWidget();
      window = w;
      // Registering the handle here, and not in the constructor, means the name is known as an
      // open window only once the factory has run. The tests on a second trigger depend on this,
      // and to simulate a closed window they must unregister the name again.
      Windows().Register(this->name, handle.get());
      AddChildWindow(w);
      return w;
    };
    RegisterWindowClass(name, entry);
  }
  std::string name;
  int created = 0;
  // The widget last created, null before the first opening. It is not reset when the widget is
  // deleted, so it must not be used between such a deletion and the next creation.
  QWidget* window = nullptr;
  // The initializer reads the member name, which is why name must be declared before it: members
  // are initialized in order of declaration.
  std::unique_ptr<RecordingWindow> handle = std::make_unique<RecordingWindow>(name, 0, false);
};

// Fixture for the computation commands. It replaces the operations of the analysis layer by
// lambdas that count, log and set the elastic flag, so a test controls the outcome through
// checkAnswer and analysisSucceeds, or assigns a lambda of its own.
class Commands : public MainFormWithModelWindow {
 protected:
  void SetUp() override {
    MainFormWithModelWindow::SetUp();
    MakeGridBuilding(2, 2, 2);
    // The model check of the program, through the test's layer.
    analysis.ensureModelForPhase = [](int phase) { EnsureModel(phase); };
    // Each request is counted before the answer is worked out. With checkAnswer false the && stops
    // there and the real CheckData does not run, so no messages come from it.
    analysis.checkData = [this] {
      ++checks;
      return checkAnswer && CheckData();
    };
    // The operation returns nothing: the command learns of success or failure only from the
    // elastic flag, which is therefore written in both cases.
    analysis.runElasticAnalysis = [this] {
      ++analyses;
      calls.push_back("RunElasticAnalysis");
      ProjectStateFlags.flag[FlagElastic] = analysisSucceeds ? 1 : 0;
    };
    // These two only log their name. A test that compares the whole calls vector therefore also
    // fails if the command runs one of them unexpectedly.
    analysis.checkDisplacementLimits = [this] { calls.push_back("CheckDisplacementLimits"); };
    analysis.checkSoilPressureUnderBeams = [this] { calls.push_back("CheckSoilPressureUnderBeams"); };
  }

  // QAction::trigger does nothing on a disabled action. The action is enabled by force so that the
  // test exercises the command itself, whatever state the menu logic left it in.
  void Shake() {
    form->Action("AnalisiShakedown")->setEnabled(true);
    form->Action("AnalisiShakedown")->trigger();
  }
  void Analisi() {
    form->Action("ActionAnalisi")->setEnabled(true);
    form->Action("ActionAnalisi")->trigger();
  }

  bool Called(const std::string& name) const {
    for (const std::string& c : calls)
      if (c == name) return true;
    return false;
  }

  TestAnalysisLayer analysis;
  int checks = 0;
  bool checkAnswer = true;
  int analyses = 0;
  bool analysisSucceeds = true;
  // Names of the analysis operations in the order they were called. The data check is not logged
  // here but counted in checks.
  std::vector<std::string> calls;
};

// The command must stop at the refused check: one error box, the model window opened with the
// reason listed on its page, and neither an analysis nor the elastic flag.
TEST_F(Commands, AModelThatCannotBeGeneratedStopsTheAnalysisAfterShowingWhy) {
  checkAnswer = false;
  // Replaces the fixture's lambda, so checks is not counted in this test. The phase is set before
  // the message is added because AddCheckMessage files it under the current ProjectPhase; that
  // puts it in list 0, the page examined below.
  analysis.checkData = [this] {
    ProjectPhase = PhaseModel;
    AddCheckMessage("! Linea montante 7 senza pilastri", MessageObjectColumnLine, 7, 2);
    return checkAnswer;
  };
  Analisi();
  ASSERT_EQ(ui.messageBoxes.size(), 1u);
  EXPECT_EQ(ui.messageBoxes[0].text, LoadResString(10010));
  EXPECT_EQ(ui.messageBoxes[0].caption, LoadResString(9016));
  EXPECT_EQ(ui.messageBoxes[0].icon, IconError);
  ASSERT_NE(frmModello, nullptr);
  ASSERT_EQ(frmModello->Lists[0]->count(), 1);
  EXPECT_EQ(frmModello->Lists[0]->item(0)->text(), QStringLiteral("! Linea montante 7 senza pilastri"));
  EXPECT_TRUE(frmModello->PageVisible(0));
  EXPECT_EQ(analyses, 0);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(ProjectStateFlags.flag[FlagElastic], 0);
}

// CreateBuilding discards the grid made in SetUp and leaves no column lines. The command must then
// return before the data check, so even checks stays at 0 and no box appears.
TEST_F(Commands, ABuildingWithoutColumnLinesDoesNothing) {
  CreateBuilding();
  ASSERT_EQ(Dimensions.nc, 0);
  Analisi();
  EXPECT_TRUE(ui.messageBoxes.empty());
  EXPECT_EQ(checks, 0);
  EXPECT_EQ(analyses, 0);
  EXPECT_EQ(frmModello, nullptr);
}

// The grid depends on two parameters. In a seismic zone, kind 0 opens the static grid and kind 1
// the modal one; in zone 0 none opens, although the third case has kind 1.
TEST_F(Commands, ASuccessfulAnalysisOpensTheResultGridOfItsKindAndReloadsTheViews) {
  struct Case {
    const char* name;
    int zone;
    int kind;
    const char* grid;  // null: none
  };
  for (const Case& c : {Case{"static", 2, 0, WindowName::grSta}, Case{"modal", 2, 1, WindowName::grDin},
                        Case{"not seismic", 0, 1, nullptr}}) {
    SCOPED_TRACE(c.name);
    // Built anew for each case, so the counters start at 0 and the factories registered under the
    // two names point to live objects.
    FakeWindowClass statics(WindowName::grSta), modal(WindowName::grDin);
    RecordingWindow solid(WindowName::glMdl), spectra(WindowName::frmVistaSpe), pushover(WindowName::tbPsh),
        storeys(WindowName::grPia);
    // The elastic flag must be lowered for each case, since a raised one makes the command skip
    // the computation. The shakedown flag and saved start at 1 so that the zeros expected below
    // can only come from the command.
    ProjectStateFlags.flag[FlagElastic] = 0;
    ProjectStateFlags.flag[FlagShakedownUL] = 1;
    ProjectParameters.seismicZone = static_cast<int16_t>(c.zone);
    ProjectParameters.analysisKind = static_cast<int16_t>(c.kind);
    Building->saved = 1;
    calls.clear();
    Analisi();
    EXPECT_EQ(ProjectStateFlags.flag[FlagModel], 1);
    EXPECT_EQ(ProjectStateFlags.flag[FlagElastic], 1);
    EXPECT_EQ(ProjectStateFlags.flag[FlagShakedownUL], 0);
    EXPECT_EQ(Building->saved, 0);
    EXPECT_EQ(ProjectPhase, PhaseElastic);
    EXPECT_EQ(calls, std::vector<std::string>{"RunElasticAnalysis"});
    // With a null grid both comparisons are false, so the third case requires 0 openings of either
    // window.
    EXPECT_EQ(statics.created, c.grid == WindowName::grSta ? 1 : 0);
    EXPECT_EQ(modal.created, c.grid == WindowName::grDin ? 1 : 0);
    for (RecordingWindow* view : {&solid, &spectra, &pushover, &storeys}) {
      // The assertion must stop the test here, because back() on an empty vector is undefined.
      // Only the last posted code is compared, so other commands may come before the reload.
      ASSERT_FALSE(view->PostedCodes().empty()) << view->name;
      EXPECT_EQ(view->PostedCodes().back(), FormCommandReload) << view->name;
    }
    EXPECT_TRUE(ui.messageBoxes.empty());
    EXPECT_FALSE(ui.open);  // the status box is closed
    // The handles registered in this pass are destroyed at its end, so the registry is emptied
    // first. Otherwise the next case could find a grid that no longer exists and would not create
    // its own.
    Windows().Clear();
    // subWindowList returns a copy, so deleting subwindows inside the loop does not disturb the
    // iteration. The model window is spared because frmModello still refers to it.
    for (QMdiSubWindow* sub : form->MdiArea()->subWindowList())
      if (sub->widget() != frmModello) delete sub;
  }
}

// A raised elastic flag stands for results that are still valid: the second run skips both the
// data check and the analysis, and only opens the grid again.
TEST_F(Commands, ASecondAnalysisDoesNotComputeAgainButReopensTheGrid) {
  FakeWindowClass statics(WindowName::grSta);
  ProjectParameters.seismicZone = 1;
  ProjectParameters.analysisKind = 0;
  Analisi();
  ASSERT_EQ(analyses, 1);
  ASSERT_EQ(statics.created, 1);
  // The grid was closed meanwhile; the second run opens it again.
  Windows().Unregister(WindowName::grSta);
  // Deletes the subwindow around the widget, and with it the widget, its child. Together with the
  // Unregister above this stands for the user closing the grid; leaving the name registered would
  // make the command take the grid as open.
  delete statics.window->parentWidget();
  calls.clear();
  Analisi();
  EXPECT_EQ(analyses, 1);
  EXPECT_EQ(checks, 1);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(statics.created, 2);
  EXPECT_EQ(ProjectStateFlags.flag[FlagElastic], 1);
}

// A failure leaves the elastic flag at 0, and that is what makes the second trigger compute again:
// analyses goes from 1 to 2, while the grid is created only on the second run.
TEST_F(Commands, AFailedAnalysisOpensNoGridAndRunsAgainNextTime) {
  FakeWindowClass statics(WindowName::grSta);
  RecordingWindow solid(WindowName::glMdl);
  ProjectParameters.seismicZone = 1;
  ProjectParameters.analysisKind = 0;
  analysisSucceeds = false;
  Analisi();
  EXPECT_EQ(analyses, 1);
  EXPECT_EQ(ProjectStateFlags.flag[FlagElastic], 0);
  EXPECT_EQ(statics.created, 0);
  // The views are told to reload after a failure too.
  EXPECT_EQ(solid.PostedCodes().back(), FormCommandReload);
  analysisSucceeds = true;
  Analisi();
  EXPECT_EQ(analyses, 2);
  EXPECT_EQ(statics.created, 1);
}

TEST_F(Commands, TheAnalysisMessagesOpenTheModelWindowOnTheirPage) {
  // The lambda does not set ProjectPhase. The message reaches the elastic page only if the command
  // has moved to PhaseElastic before calling the layer.
  analysis.runElasticAnalysis = [this] {
    ++analyses;
    AddCheckMessage(" Spostamento eccessivo", MessageObjectSpan, 3, 1);
    ProjectStateFlags.flag[FlagElastic] = 1;
  };
  Analisi();
  ASSERT_NE(frmModello, nullptr);
  EXPECT_TRUE(frmModello->PageVisible(PhaseElastic));
  EXPECT_EQ(frmModello->ActivePhase(), PhaseElastic);
  EXPECT_EQ(frmModello->Lists[PhaseElastic]->count(), 1);
}

TEST_F(Commands, WithoutTheFrameAnalysisTheUserIsToldAndNoFlagIsSet) {
  analysis.runElasticAnalysis = nullptr;  // the layer's default answers
  Analisi();
  ASSERT_EQ(ui.messageBoxes.size(), 1u);
  EXPECT_EQ(ui.messageBoxes[0].text, LoadResString(9505));
  EXPECT_EQ(ProjectStateFlags.flag[FlagElastic], 0);
}

// ---- design commands ----

class DesignCommands : public Commands {
 protected:
  // Starts each test from a building with its model made and the elastic flag raised by hand, so
  // the design commands find an analysed building without any analysis having run.
  void SetUp() override {
    Commands::SetUp();
    EnsureModel(-1);
    ASSERT_EQ(ProjectStateFlags.flag[FlagModel], 1);
    ProjectStateFlags.flag[FlagElastic] = 1;
    for (const char* kind : {"Beams", "Columns", "Footings", "Rafts"}) {
      const std::string k = kind;
      designs[k] = 0;
      rechecks[k] = 0;
    }
    design.designBeams = [this] { Designed("Beams"); };
    design.designColumns = [this] { Designed("Columns"); };
    design.designFootings = [this] { Designed("Footings"); };
    design.designRafts = [this] { Designed("Rafts"); };
    design.checkAllBeams = [this] { ++rechecks["Beams"]; };
    design.checkAllColumns = [this] { ++rechecks["Columns"]; };
    design.checkAllFootings = [this] { ++rechecks["Footings"]; };
    design.checkAllRafts = [this] { ++rechecks["Rafts"]; };
  }
  // Samples the phase and the pushover flag at the moment of the design. Looking at them after the
  // command could not tell whether the pushover was dropped before the design or after it.
  void Designed(const std::string& kind) {
    ++designs[kind];
    order.push_back(kind);
    phaseSeen = ProjectPhase;
    pushoverSeen = ProjectStateFlags.flag[FlagPushover];
  }
  void Trigger(const char* action) {
    form->Action(action)->setEnabled(true);
    form->Action(action)->trigger();
  }

  TestDesignLayer design;
  std::map<std::string, int> designs, rechecks;
  std::vector<std::string> order;
  // The two values start at -1, which is no flag value, so a test expecting 0 also fails when no
  // design ran at all.
  int phaseSeen = -1;
  int pushoverSeen = -1;
};

TEST_F(DesignCommands, BeamsAreDesignedCheckedAndTheBuildingMarkedUnsaved) {
  ProjectStateFlags.flag[FlagPushover] = 1;
  ProjectStateFlags.flag[FlagPushoverCurves] = 1;
  Building->saved = 1;
  Flux.frame = 2;
  // The old message is filed under the beams' phase, where the command must clear it before the
  // new design. The expected count of 0 also relies on the doubles adding no message of their own.
  ProjectPhase = PhaseBeams;
  AddCheckMessage(" vecchio messaggio", MessageObjectSpan, 1, 1);
  Trigger("ProgettoArmTrv");
  EXPECT_EQ(designs["Beams"], 1);
  EXPECT_EQ(rechecks["Beams"], 1);
  EXPECT_EQ(phaseSeen, PhaseBeams);
  EXPECT_EQ(pushoverSeen, 0);  // the pushover stands on the beams' bars
  EXPECT_EQ(MessageList.count[PhaseBeams], 0);
  EXPECT_EQ(ProjectStateFlags.flag[FlagBeamsDesigned], 1);
  EXPECT_EQ(Building->saved, 0);
  // Flux counts from 1 and FrameSpans from 0: frame 2 is index 1, and its first span, also an
  // index from 0, becomes a span number by adding 1.
  EXPECT_EQ(Flux.span, FrameSpans(1)[0] + 1);
  ASSERT_FALSE(ui.statusTexts.empty());
  EXPECT_EQ(ui.statusTexts[0], LoadResString(10012));
  EXPECT_FALSE(ui.open);
  EXPECT_TRUE(ui.messageBoxes.empty());
}

// New bars of any kind drop the pushover (the reinforcement invalidation
// the design's notice runs): it goes before the design, as for the beams.
TEST_F(DesignCommands, TheFootingDesignDropsThePushoverBeforeItDesigns) {
  // With no footing types there would be nothing to design, and the double that samples the
  // pushover flag would not run.
  if (Dimensions.npl == 0) Dimensions.npl = 1;
  ProjectStateFlags.flag[FlagPushover] = 1;
  Trigger("ProgettoArmPln");
  EXPECT_EQ(designs["Footings"], 1);
  EXPECT_EQ(pushoverSeen, 0);
  EXPECT_EQ(ProjectStateFlags.flag[FlagPushover], 0);
  EXPECT_EQ(ProjectStateFlags.flag[FlagFootingsDesigned], 1);
}

// A shakedown goes before the design too, so that the design and its check
// count no residual forces; once designed, the stress pass and the checks of
// the designs the command did not make are made again without them. Without
// a shakedown neither runs again: only the columns' check, which reads the
// beams' bars.
TEST_F(DesignCommands, AShakedownGoesBeforeTheDesignAndTheOtherChecksAreMadeAgain) {
  std::vector<std::string> steps;
  // The step's name records whether either shakedown flag was still raised when the design ran, so
  // the comparison of steps below also proves that both were lowered beforehand.
  design.designBeams = [&] {
    steps.push_back(ProjectStateFlags.flag[FlagShakedownUL] || ProjectStateFlags.flag[FlagShakedownSV]
                        ? "design beams shaken"
                        : "design beams");
  };
  design.checkAllBeams = [&] { steps.push_back("check beams"); };
  design.checkAllColumns = [&] { steps.push_back("check columns"); };
  design.checkAllFootings = [&] { steps.push_back("check footings"); };
  design.envelopeStresses = [&] { steps.push_back("stresses"); };
  // No footing types and no rafts, yet the footings' check is expected below: what has it made
  // again is the raised FlagFootingsDesigned, not the number of footings.
  Dimensions.npl = 0;
  Dimensions.nplt = 0;
  ProjectStateFlags.flag[FlagColumnsDesigned] = 1;
  ProjectStateFlags.flag[FlagFootingsDesigned] = 1;
  ProjectStateFlags.flag[FlagShakedownUL] = 1;
  ProjectStateFlags.flag[FlagShakedownSV] = 1;
  Trigger("ProgettoArmTrv");
  EXPECT_EQ(steps, (std::vector<std::string>{"design beams", "check beams", "stresses", "check columns",
                                             "check footings"}));
  EXPECT_EQ(ProjectStateFlags.flag[FlagShakedownUL], 0);
  EXPECT_EQ(ProjectStateFlags.flag[FlagShakedownSV], 0);
  EXPECT_EQ(ProjectStateFlags.flag[FlagBeamsDesigned], 1);
  EXPECT_FALSE(ui.open);

  steps.clear();
  // The first run raised FlagBeamsDesigned, so the command now asks before designing again. With
  // the shakedown flags already at 0, the stresses and the footings' check drop out of the
  // expected steps.
  ui.QueueAnswer(AnswerYes);
  Trigger("ProgettoArmTrv");
  EXPECT_EQ(steps, (std::vector<std::string>{"design beams", "check beams", "check columns"}));
}

// The columns' check reads the beams' bars: beams designed after the
// columns were last checked, by this command or before it, check them again
// once the command's designs are done, with the check summary left as the
// command's own checks made it. No other kind reads another's bars.
TEST_F(DesignCommands, TheColumnsCheckedBeforeTheBeamsAreDesignedAreCheckedAgainAfterThem) {
  std::vector<std::string> steps;
  // Makes a double that logs its name and, for a check, adds one failure to its column of the
  // summary; designs pass -1 and add none. The parameters are captured by value because they are
  // gone when the lambda runs, while steps must be shared by reference.
  auto kindStep = [&](const char* what, int column) {
    return [&steps, what, column] {
      steps.push_back(what);
      // Each check leaves a failure of its own in the summary.
      if (column >= 0) CountCheckFailure(column, 3);
    };
  };
  design.designBeams = kindStep("design beams", -1);
  design.designColumns = kindStep("design columns", -1);
  design.designFootings = kindStep("design footings", -1);
  design.checkAllBeams = kindStep("check beams", 0);
  design.checkAllColumns = kindStep("check columns", 1);
  design.checkAllFootings = kindStep("check footings", 2);
  design.envelopeStresses = [&] { steps.push_back("stresses"); };
  Dimensions.npl = 1;
  Dimensions.nplt = 0;
  struct Case {
    const char* action;
    std::vector<int> designed;  // the flags set before
    std::vector<int> answers;   // to the questions whether to design again
    std::vector<std::string> steps;
  };
  // A question is asked for each existing design the command would redo, so the answers follow the
  // order beams, columns, footings. In the second case the columns are declined but still checked,
  // because the beams changed; in the third they are designed after the beams, and their own check
  // is enough.
  const Case cases[] = {
      {"ProgettoArmTrv",
       {FlagColumnsDesigned, FlagFootingsDesigned},
       {},
       {"design beams", "check beams", "check columns"}},
      {"ProgettoTutto",
       {FlagBeamsDesigned, FlagColumnsDesigned, FlagFootingsDesigned},
       {AnswerYes, AnswerNo, AnswerNo},
       {"design beams", "check beams", "check columns"}},
      {"ProgettoTutto",
       {FlagBeamsDesigned, FlagColumnsDesigned, FlagFootingsDesigned},
       {AnswerYes, AnswerYes, AnswerNo},
       {"design beams", "check beams", "design columns", "check columns"}},
      {"ProgettoArmPil", {FlagBeamsDesigned, FlagColumnsDesigned}, {AnswerYes}, {"design columns", "check columns"}},
      {"ProgettoArmPln",
       {FlagBeamsDesigned, FlagColumnsDesigned, FlagFootingsDesigned},
       {AnswerYes},
       {"design footings", "check footings"}},
      {"ProgettoArmTrv", {}, {}, {"design beams", "check beams"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.action) + " " + std::to_string(c.designed.size()));
    // The cases share one building, and each run raises flags. All four are lowered before the
    // case's own are set, so no design from the previous case causes a question or a further
    // check.
    for (int flag : {FlagBeamsDesigned, FlagColumnsDesigned, FlagFootingsDesigned, FlagRaftsDesigned})
      ProjectStateFlags.flag[flag] = 0;
    for (int flag : c.designed) ProjectStateFlags.flag[flag] = 1;
    InitCheckSummary();
    steps.clear();
    ui.Reset();
    for (int a : c.answers) ui.QueueAnswer(a);
    Trigger(c.action);
    EXPECT_EQ(steps, c.steps);
    // Each queued answer must match one box: a question too many or too few, or a refusal, changes
    // the count.
    EXPECT_EQ(ui.messageBoxes.size(), c.answers.size());
    // The summary counts the checks that followed a design only.
    int made[3] = {};
    // Counts a check only when the step just before it is a design. For design beams, check beams,
    // check columns this gives 1 for the beams and 0 for the columns, so the failure added by the
    // columns' repeated check must not remain in the summary.
    for (size_t i = 0; i < steps.size(); ++i)
      if (i > 0 && steps[i].rfind("check ", 0) == 0 && steps[i - 1].rfind("design ", 0) == 0)
        ++made[steps[i] == "check beams" ? 0 : steps[i] == "check columns" ? 1 : 2];
    // A cell of the table below zero is taken as no failures, hence the max with 0.
    for (int column = 0; column < 3; ++column)
      EXPECT_EQ(std::max<int>(CheckSummaryTable.failures[column][3], 0), made[column]) << column;
    EXPECT_FALSE(ui.open);
  }
}

TEST_F(DesignCommands, ADesignThatExistsIsRedoneOnlyWhenTheUserSaysYes) {
  struct Case {
    const char* action;
    int flag;
    int question;
    const char* kind;
  };
  for (const Case& c : {Case{"ProgettoArmTrv", FlagBeamsDesigned, 9091, "Beams"},
                        Case{"ProgettoArmPil", FlagColumnsDesigned, 9092, "Columns"},
                        Case{"ProgettoArmPln", FlagFootingsDesigned, 9093, "Footings"}}) {
    SCOPED_TRACE(c.action);
    if (Dimensions.npl == 0) Dimensions.npl = 1;  // the footings are there to be designed
    ProjectStateFlags.flag[c.flag] = 1;
    Building->saved = 1;
    ui.Reset();
    // The same command is triggered twice. After No, the design count, the flag and saved must be
    // as before; after Yes, the design runs once.
    ui.QueueAnswer(AnswerNo);
    Trigger(c.action);
    ASSERT_EQ(ui.messageBoxes.size(), 1u);
    EXPECT_EQ(ui.messageBoxes[0].text, LoadResString(c.question));
    EXPECT_EQ(ui.messageBoxes[0].buttons, ButtonsYesNo);
    EXPECT_EQ(designs[c.kind], 0);
    EXPECT_EQ(ProjectStateFlags.flag[c.flag], 1);
    EXPECT_EQ(Building->saved, 1);
    ui.QueueAnswer(AnswerYes);
    Trigger(c.action);
    EXPECT_EQ(designs[c.kind], 1);
  }
}

TEST_F(DesignCommands, WithoutTheDesignLayerTheUserIsToldAndNothingChanges) {
  // Takes the place of the fixture's design double while it is in scope, so none of the lambdas
  // set in SetUp answers.
  TestDesignLayer absent;  // every operation answered by the layer's default
  ProjectStateFlags.flag[FlagBeamsDesigned] = 1;
  ProjectStateFlags.flag[FlagPushover] = 1;
  Building->saved = 1;
  ProjectPhase = PhaseBeams;
  AddCheckMessage(" messaggio del progetto", MessageObjectSpan, 1, 1);
  // The phase is moved away from the beams after the message is filed. If the refused command left
  // ProjectPhase at the beams' phase, the comparison below would show it.
  ProjectPhase = PhaseElastic;
  const ProjectStateFlagsRecord flags = ProjectStateFlags;
  ui.QueueAnswer(AnswerYes);
  Trigger("ProgettoArmTrv");
  ASSERT_EQ(ui.messageBoxes.size(), 2u);  // the question, then the refusal
  EXPECT_EQ(ui.messageBoxes[1].text, LoadResString(9505));
  EXPECT_EQ(std::string(ui.messageBoxes[1].caption), "Travi");
  // Compares the whole record with the copy taken before the command, so a change to any flag is
  // caught, not only to the two raised here.
  EXPECT_EQ(0, std::memcmp(&flags, &ProjectStateFlags, sizeof flags));
  EXPECT_EQ(Building->saved, 1);
  EXPECT_EQ(ProjectPhase, PhaseElastic);
  EXPECT_EQ(MessageList.count[PhaseBeams], 1);
  EXPECT_FALSE(ui.open);

  // "Tutto" stops at the first design it cannot do: one box only.
  ui.Reset();
  ProjectStateFlags.flag[FlagBeamsDesigned] = 0;
  // With the beams' flag lowered there is no question first, so the single box is the refusal
  // itself. A second one would mean that the command went on to the columns.
  Trigger("ProgettoTutto");
  EXPECT_EQ(ui.messageBoxes.size(), 1u);
}

TEST_F(DesignCommands, EverythingWithoutFootingsAndRaftsDesignsBeamsAndColumns) {
  // No footing types on the column lines, no raft: the two lists are emptied.
  Dimensions.npl = 0;
  Dimensions.nplt = 0;
  // Leaves an old message in each of the two phases that will have nothing to design. The command
  // must empty both lists all the same, while the footings' flag stays at 0.
  for (int phase : {PhaseFootings, PhaseRafts}) {
    ProjectPhase = phase;
    AddCheckMessage(" vecchio", MessageObjectColumnLine, 1, 0);
  }
  Trigger("ProgettoTutto");
  EXPECT_EQ(order, (std::vector<std::string>{"Beams", "Columns"}));
  EXPECT_EQ(rechecks["Beams"], 1);
  EXPECT_EQ(rechecks["Columns"], 1);
  EXPECT_EQ(MessageList.count[PhaseFootings], 0);
  EXPECT_EQ(MessageList.count[PhaseRafts], 0);
  EXPECT_EQ(ProjectStateFlags.flag[FlagFootingsDesigned], 0);
  EXPECT_TRUE(ui.messageBoxes.empty());
}

// A finished design says so in the status bar, with what its checks left in
// the model window; a design the user declined says nothing.
TEST_F(DesignCommands, AFinishedDesignSaysSoWithItsMessages) {
  design.checkAllBeams = [this] {
    ++rechecks["Beams"];
    AddCheckMessage(" Trave 1 armatura insufficiente", MessageObjectBeam, 1, 1);
    AddCheckMessage(" Trave 2 armatura insufficiente", MessageObjectBeam, 2, 1);
  };
  design.checkAllColumns = [this] {
    ++rechecks["Columns"];
    AddCheckMessage(" Pilastro 3 sezione insufficiente", MessageObjectColumn, 3, 1);
  };
  Dimensions.npl = 0;
  Dimensions.nplt = 0;
  struct Case {
    const char* action;
    int answer;  // to the question whether to design again; 0 none asked
    const char* said;
  };
  // The cases run in this order on one building. The first two find no design and ask nothing; the
  // third finds the beams designed and declines; the last redoes both kinds and adds up their
  // messages, 2 for the beams and 1 for the columns, giving 3. The second also covers the singular
  // wording.
  const Case cases[] = {
      {"ProgettoArmTrv", 0,
       "Progetto delle travi eseguito: 2 messaggi di verifica nella finestra \"Modellazione strutturale\""},
      {"ProgettoArmPil", 0,
       "Progetto dei pilastri eseguito: 1 messaggio di verifica nella finestra \"Modellazione strutturale\""},
      {"ProgettoArmTrv", AnswerNo, ""},
      {"ProgettoTutto", AnswerYes,
       "Progetto di tutte le armature eseguito: 3 messaggi di verifica nella finestra \"Modellazione strutturale\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.action) + " " + std::to_string(c.answer));
    // Without this the notice of the previous case could still be showing, and the declined
    // design, which must say nothing, would be compared with that text.
    form->statusBar()->clearMessage();
    if (c.answer) {
      ui.QueueAnswer(c.answer);
      ui.QueueAnswer(c.answer);
    }
    Trigger(c.action);
    EXPECT_EQ(form->Notice().toStdString(), c.said);
  }
  // No message at all.
  design.checkAllBeams = [this] { ++rechecks["Beams"]; };
  // The beams are already designed, so the question needs an answer. The messages left by the
  // earlier checks must be gone as well, or the notice would not say that there are none.
  ui.QueueAnswer(AnswerYes);
  Trigger("ProgettoArmTrv");
  EXPECT_EQ(form->Notice().toStdString(), "Progetto delle travi eseguito: nessun messaggio di verifica");
}

// The first trigger runs the checks, the rafts' included, and creates the grid, which registers
// its handle. The second finds that name open, so neither the creations nor the checks increase.
TEST_F(DesignCommands, TheCheckSummaryWhileItsGridIsOpenOnlyBringsItToTheFront) {
  FakeWindowClass summary(WindowName::grQve);
  Trigger("ProgettoQuadroVer");
  EXPECT_EQ(summary.created, 1);
  EXPECT_EQ(rechecks["Beams"], 1);
  EXPECT_EQ(rechecks["Rafts"], 1);
  ASSERT_FALSE(ui.statusTexts.empty());
  EXPECT_EQ(ui.statusTexts[0], LoadResString(10013));
  Trigger("ProgettoQuadroVer");
  EXPECT_EQ(summary.created, 1);
  EXPECT_EQ(rechecks["Beams"], 1);
}

}  // namespace

namespace {

TEST_F(Commands, TheShakedownCommandPreparesItsPhaseAndOpensThePanel) {
  // Without the panel in this version the user is told.
  Shake();
  ASSERT_EQ(ui.messageBoxes.size(), 1u);
  EXPECT_EQ(ui.messageBoxes[0].text, LoadResString(9505));

  FakeWindowClass panel(WindowName::tbShk);
  ProjectPhase = PhaseShakedown;
  AddCheckMessage(" vecchio", MessageObjectNone, -1, -1);
  // The phase is moved back after the old message is filed, so that PhaseShakedown below can only
  // have been set by the command.
  ProjectPhase = PhaseModel;
  Shake();
  EXPECT_EQ(panel.created, 1);
  EXPECT_EQ(ProjectPhase, PhaseShakedown);
  EXPECT_EQ(MessageList.count[PhaseShakedown], 0);
  // Open, it is only shown again.
  ProjectPhase = PhaseModel;
  // With the panel registered as open, the command must skip its preparation: the phase stays at
  // PhaseModel and no second panel is created.
  Shake();
  EXPECT_EQ(panel.created, 1);
  EXPECT_EQ(ProjectPhase, PhaseModel);
}

TEST_F(Commands, TheCheckSummaryWithoutTheDesignLayerChangesNothing) {
  TestDesignLayer absent;  // every operation answered by the layer's default
  FakeWindowClass summary(WindowName::grQve);
  // The message is filed under the columns and the phase then moved to the model. A refused
  // command must keep both, so it may not clear the lists or change phase before it knows that the
  // layer can answer.
  ProjectPhase = PhaseColumns;
  AddCheckMessage(" verifica pilastro", MessageObjectColumn, 2, 1);
  ProjectPhase = PhaseModel;
  form->Action("ProgettoQuadroVer")->setEnabled(true);
  form->Action("ProgettoQuadroVer")->trigger();
  ASSERT_EQ(ui.messageBoxes.size(), 1u);
  EXPECT_EQ(ui.messageBoxes[0].text, LoadResString(9505));
  EXPECT_EQ(MessageList.count[PhaseColumns], 1);
  EXPECT_EQ(ProjectPhase, PhaseModel);
  EXPECT_EQ(summary.created, 0);
  EXPECT_FALSE(ui.open);
}

}  // namespace

namespace {

// "Analisi elastica" with the program's own layers on a small frame.
class RealAnalysis : public MainFormWithModelWindow {
 protected:
  // This fixture has no layer doubles: the commands run the program's own model check, analysis
  // and design. The grid is smaller than the one used with the doubles.
  void SetUp() override {
    InstallLayers();
    MainFormWithModelWindow::SetUp();
    MakeGridBuilding(1, 1, 2);
  }
};

TEST_F(RealAnalysis, AnalysesOnceOpensTheGridAndTheSecondRunComputesNothing) {
  FakeWindowClass statics(WindowName::grSta);
  ProjectParameters.seismicZone = 0;
  form->Action("ActionAnalisi")->setEnabled(true);
  form->Action("ActionAnalisi")->trigger();
  ASSERT_EQ(ProjectStateFlags.flag[FlagElastic], 1) << MessageList.count[PhaseElastic];
  EXPECT_EQ(statics.created, 0);  // no seismic zone: no result grid
  EXPECT_FALSE(ui.statusTexts.empty());
  EXPECT_FALSE(ui.open);
  ui.Reset();
  // The zone is written straight into the record, which leaves the elastic flag raised. The second
  // run therefore reuses the results of the first and only opens the grid that zone 0 had held
  // back.
  ProjectParameters.seismicZone = 2;
  ProjectParameters.analysisKind = 0;
  form->Action("ActionAnalisi")->setEnabled(true);
  form->Action("ActionAnalisi")->trigger();
  EXPECT_TRUE(ui.statusTexts.empty());  // no stage ran again
  EXPECT_EQ(ProjectStateFlags.flag[FlagElastic], 1);
  EXPECT_EQ(statics.created, 1);
}

// "Progetto > Travi" and "Pilastri" on the seismic copy of the review
// building: the design phases' messages name the beams and the columns short
// of the code's seismic minimums, as warnings.
TEST_F(RealAnalysis, TheDesignCommandsNameTheSeismicShortfalls) {
  ui.defaultAnswer = AnswerOk;
  ASSERT_TRUE(MakeAnalysedReviewBuilding(true));
  for (const char* action : {"ProgettoArmTrv", "ProgettoArmPil"}) {
    form->Action(action)->setEnabled(true);
    form->Action(action)->trigger();
  }
  ASSERT_EQ(ProjectStateFlags.flag[FlagBeamsDesigned], 1);
  ASSERT_EQ(ProjectStateFlags.flag[FlagColumnsDesigned], 1);
  // Counts the messages of a phase that contain the given text and, for each match, also requires
  // the severity to be a warning. Messages without the text are skipped and may have any severity.
  auto count = [](int phase, const char* what) {
    int n = 0;
    for (int i = 0; i < MessageList.count[phase]; ++i) {
      const std::string& text = MessageList.items[phase][i].text;
      if (text.find(what) == std::string::npos) continue;
      EXPECT_EQ(MessageTextSeverity(text), SeverityWarning) << text;
      ++n;
    }
    return n;
  };
  EXPECT_GT(count(PhaseBeams, "7.4.6.2.1) non rispettati: tr. "), 0);
  EXPECT_GT(count(PhaseColumns, "7.4.6.2.2) non rispettati: pil. "), 0);
  ProjectStateFlags.flag[FlagBeamsDesigned] = ProjectStateFlags.flag[FlagColumnsDesigned] = 0;
}

TEST_F(RealAnalysis, AConcreteOfRck0StopsTheModelNamingTheClass) {
  ProjectParameters.seismicZone = 0;
  // The class table is indexed from 0 but shown from 1: entry 1 is the class the message calls n.
  // 2. The level keeps its index, so LevelTable[2] is named as level 2.
  ConcreteClassRecord& k = ConcreteClassTable[1];
  k.rck = k.Ec = k.Gc = 0;
  LevelTable[2].clsTrv = 1;
  form->Action("ActionAnalisi")->setEnabled(true);
  form->Action("ActionAnalisi")->trigger();
  EXPECT_EQ(ProjectStateFlags.flag[FlagElastic], 0);
  ASSERT_EQ(ui.messageBoxes.size(), 1u);
  EXPECT_EQ(ui.messageBoxes[0].text, LoadResString(10010));
  ASSERT_NE(frmModello, nullptr);
  EXPECT_TRUE(frmModello->PageVisible(PhaseModel));
  // The expected text takes the class name from the table itself, so it does not depend on what
  // the default classes are called.
  const QString named = QString::fromUtf8("! La classe di calcestruzzo ") + QString::fromLatin1(k.nome) +
                        QString::fromUtf8(" (n. 2), usata dal livello 2, ha Rck 0, E 0 e G 0 kg/cmq");
  bool listed = false;
  for (int i = 0; i < frmModello->Lists[PhaseModel]->count(); ++i)
    listed = listed || frmModello->Lists[PhaseModel]->item(i)->text().contains(named);
  EXPECT_TRUE(listed);
}

TEST_F(RealAnalysis, AColumnLeftOutOfTheDesignIsNamedInTheColumnsPageOfTheModelWindow) {
  // Replaces the grid made in SetUp with a smaller one, on which a single column is given the
  // undersized section.
  MakeGridBuilding(1, 0, 1);
  ProjectParameters.seismicZone = 0;
  // Both indices are 1, but the message expected below names column 2 at level 1: column lines
  // count from 0 here and levels are shown by their index. The 50 mm sides are 1 mm short of the
  // 51 mm minimum.
  LevelColumnTable.At(1, 1).sezione = static_cast<int16_t>(FindOrAddColumnSectionType(50, 50));
  form->Action("ActionAnalisi")->setEnabled(true);
  form->Action("ActionAnalisi")->trigger();
  ASSERT_EQ(ProjectStateFlags.flag[FlagElastic], 1) << MessageList.count[PhaseElastic];
  form->Action("ProgettoArmPil")->setEnabled(true);
  form->Action("ProgettoArmPil")->trigger();
  // Leaving a column out does not fail the design: the flag is still raised, and the message on
  // the columns' page is what tells the user.
  EXPECT_EQ(ProjectStateFlags.flag[FlagColumnsDesigned], 1);
  ASSERT_NE(frmModello, nullptr);
  EXPECT_TRUE(frmModello->PageVisible(PhaseColumns));
  const QString named = QString::fromUtf8(
      "! Il pilastro 2 al livello 1 ha la sezione 50 x 50 mm, sotto il minimo di 51 mm: escluso dal progetto e "
      "dalle verifiche");
  bool listed = false;
  for (int i = 0; i < frmModello->Lists[PhaseColumns]->count(); ++i)
    listed = listed || frmModello->Lists[PhaseColumns]->item(i)->text().contains(named);
  EXPECT_TRUE(listed);
}

}  // namespace
