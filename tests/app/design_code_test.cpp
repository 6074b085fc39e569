// The design-code window: its three choices in their order and what a switch
// of code does to the analysis, the current limit state, the seismic settings
// and the reinforcement rules.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QMdiSubWindow>
#include <QRadioButton>

#include "app/design_code_window.h"
#include "app/main_form.h"
#include "app/window_factory.h"
#include "model/records/bar_type.h"
#include "model/building.h"
#include "model/records/dimensions.h"
#include "model/hub/flux.h"
#include "model/hub/invalidate.h"
#include "model/records/limit_state.h"
#include "model/records/project.h"
#include "model/hub/window_names.h"
#include "tests/app/grid_typing.h"
#include "tests/support/layer_doubles.h"
#include "tests/support/qt_app.h"
#include "tests/support/recording_ui.h"

namespace {

// Drives the design-code window, or its ChooseDesignCode function directly, against a fresh
// building and compares the global project records before and after. The analysis layer is a
// double: its callbacks hand out the fixture's stage and count the hazard and spectrum calls, so a
// test sees what a switch of code asked of the analysis without running one. A test sets the
// project state first, then opens the window or chooses a code, then reads the globals and
// counters.
class DesignCodeWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    TestApplication();
    CreateBuilding();
    Flux.Reset();
    ClearWindowClasses();
    RegisterDesignCodeWindow();
    // The double gives the address of the fixture's field, so a stage lowered by the code under
    // test is read back directly from `stage`.
    analysis_.frameAnalysisStage = [this]() -> int16_t* { return &stage; };
    // The result tells the caller whether a site hazard was found; with false the spectrum must
    // not be computed.
    analysis_.updateSiteHazard = [this] {
      ++hazardUpdates;
      return hazardAvailable;
    };
    analysis_.computeSpectrumParameters = [this] { ++spectrumComputations; };
  }
  // The window is closed and its events are settled while its class is still registered and the
  // building still exists.
  void TearDown() override {
    if (tbNorma) tbNorma->Close();
    Settle();
    ClearWindowClasses();
    DestroyBuilding();
  }

  // Null when no window opens or it is of another class, hence the ASSERT_NE in the tests before
  // they use it.
  TtbNorma* Open() {
    QWidget* w = ShowOrCreate(WindowName::tbNorma);
    Settle();
    return dynamic_cast<TtbNorma*>(w);
  }
  // A building under DM 2008 in zone 4 with its analysis done.
  void AnalysedIn2008Zone4() {
    // Each value differs from what a switch to a 1996 code leaves (stage 7 against 3, zone 4
    // against 3, saved 1 against 0), so an untouched field shows up.
    ProjectParameters.designCode = DesignCode2008;
    ProjectParameters.seismicZone = 4;
    ProjectParameters.seismicLimitStates = 1;
    ProjectStateFlags.flag[FlagElastic] = 1;
    stage = 7;
    Building->saved = 1;
  }

  RecordingUserInterface ui;
  TestAnalysisLayer analysis_;
  int16_t stage = 0;
  bool hazardAvailable = true;
  int hazardUpdates = 0;
  int spectrumComputations = 0;
};

TEST_F(DesignCodeWindow, ShowsTheThreeCodesAndTheCurrentOne) {
  ProjectParameters.designCode = DesignCodeAllowable96;
  TtbNorma* w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(tbNorma, w);
  EXPECT_EQ(Windows().Find(WindowName::tbNorma), w);
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Contesto Normativo"));
  EXPECT_EQ(w->RadioGroup1->title(), QStringLiteral("Norma sismica di riferimento"));
  EXPECT_EQ(w->Items[0]->text(), QStringLiteral("Decreto Ministeriale 14/01/2008 (Normativa Tecnica)"));
  EXPECT_EQ(w->Items[1]->text(), QStringLiteral("Decreto Ministeriale 16/01/1996 - Stati limite"));
  EXPECT_EQ(w->Items[2]->text(), QStringLiteral("Decreto Ministeriale 16/01/1996 - Tensioni ammissibili"));
  EXPECT_EQ(w->ItemIndex(), 2);
  EXPECT_EQ(Open(), w);  // one window

  // A code changed elsewhere shows at the next activation.
  ProjectParameters.designCode = DesignCodeLimitStates96;
  // Called directly, so the test does not depend on the platform moving the focus; the index goes
  // from 2 to 1.
  w->FormActivate();
  EXPECT_EQ(w->ItemIndex(), 1);

  w->Close();
  // The global pointer may be cleared only after Close has returned, so the test waits for it.
  EXPECT_TRUE(WaitUntil([] { return tbNorma == nullptr; }));
  EXPECT_FALSE(Windows().IsOpen(WindowName::tbNorma));
}

TEST_F(DesignCodeWindow, WithTheMainWindowItIsAnMdiChild) {
  TMainForm form;
  form.show();
  EXPECT_TRUE(WaitExposed(&form));
  TtbNorma* w = Open();
  ASSERT_NE(w, nullptr);
  auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
  ASSERT_NE(sub, nullptr);
  EXPECT_TRUE(sub->isVisible());
  EXPECT_TRUE(w->isVisible());
  // The main window is local to the test, so its child is closed and gone before the form is
  // destroyed.
  w->Close();
  EXPECT_TRUE(WaitUntil([] { return tbNorma == nullptr; }));
}

TEST_F(DesignCodeWindow, FromDm2008Zone4ToLimitStates96) {
  AnalysedIn2008Zone4();
  TtbNorma* w = Open();
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->ItemIndex(), 0);
  w->Items[1]->click();
  Settle();
  const ProjectParametersRecord& p = ProjectParameters;
  EXPECT_EQ(p.designCode, DesignCodeLimitStates96);
  // Zone 4 becomes 3, and the coefficient becomes 4, the value the 1996 codes give for zone 3.
  EXPECT_EQ(p.seismicZone, 3);
  EXPECT_EQ(p.seismicCoefficient96, 4);
  EXPECT_EQ(p.seismicLimitStates, 0);
  EXPECT_EQ(Flux.limitState, LimitStateQuasiPermanent);
  // The analysis is discarded down to its load stage.
  EXPECT_EQ(stage, 3);
  EXPECT_EQ(ProjectStateFlags.flag[FlagElastic], 0);
  EXPECT_EQ(Building->saved, 0);
  // Preset 0: stirrup hooks of 6 diameters.
  EXPECT_EQ(BarTypeTable[0].gs, 6);
  EXPECT_EQ(hazardUpdates, 0);
  EXPECT_EQ(w->ItemIndex(), 1);
}

TEST_F(DesignCodeWindow, TheItemAlreadyChosenChangesNothing) {
  AnalysedIn2008Zone4();
  TtbNorma* w = Open();
  ASSERT_NE(w, nullptr);
  // Qt emits clicked() even for a radio button already checked, so the click alone must not
  // discard the analysis.
  w->Items[0]->click();
  Settle();
  EXPECT_EQ(ProjectParameters.designCode, DesignCode2008);
  EXPECT_EQ(ProjectParameters.seismicZone, 4);
  EXPECT_EQ(stage, 7);
  EXPECT_EQ(ProjectStateFlags.flag[FlagElastic], 1);
  EXPECT_EQ(Building->saved, 1);
  EXPECT_EQ(hazardUpdates, 0);
}

TEST_F(DesignCodeWindow, AllowableStressesAndBackTo2008) {
  AnalysedIn2008Zone4();
  TtbNorma* w = Open();
  ASSERT_NE(w, nullptr);
  w->Items[2]->click();
  Settle();
  EXPECT_EQ(ProjectParameters.designCode, DesignCodeAllowable96);
  EXPECT_EQ(Flux.limitState, LimitStateAllowable);
  EXPECT_EQ(ProjectParameters.seismicZone, 3);

  // Back to 2008: limit state 0, the site hazard and spectrum, preset 4.
  Building->saved = 1;
  // `saved` was set to 1 again just before, so the 0 checked below comes from this second switch.
  // The single hazard update also shows that the switch to allowable stresses asked for none.
  w->Items[0]->click();
  Settle();
  EXPECT_EQ(ProjectParameters.designCode, DesignCode2008);
  EXPECT_EQ(Flux.limitState, LimitStateQuasiPermanent);
  EXPECT_EQ(hazardUpdates, 1);
  EXPECT_EQ(spectrumComputations, 1);
  EXPECT_EQ(BarTypeTable[0].gs, 10);
  EXPECT_EQ(Building->saved, 0);
  EXPECT_EQ(w->ItemIndex(), 0);
}

TEST_F(DesignCodeWindow, WithoutASiteHazardTheSpectrumStaysAndTheCodeStillChanges) {
  ProjectParameters.designCode = DesignCodeLimitStates96;
  hazardAvailable = false;
  // No window is opened: the effects belong to the function itself. The hazard is asked for once
  // and refused, the spectrum count stays 0, yet the code and the hooks of 10 diameters are set.
  ChooseDesignCode(ItemDm2008);
  EXPECT_EQ(ProjectParameters.designCode, DesignCode2008);
  EXPECT_EQ(hazardUpdates, 1);
  EXPECT_EQ(spectrumComputations, 0);
  EXPECT_EQ(BarTypeTable[0].gs, 10);
}

TEST(DesignCodeCoefficients, ZoneCoefficientsOfTheCodes) {
  // This test has no fixture to reset the global record, so it keeps a copy and puts it back at
  // the end; the EXPECT checks do not stop the test, so the last line is reached even after a
  // failure.
  ProjectParametersRecord saved = ProjectParameters;
  ProjectParameters.designCode = DesignCodeLimitStates96;
  EXPECT_EQ(DefaultZoneSeismicCoefficient(1), 10);
  EXPECT_EQ(DefaultZoneSeismicCoefficient(2), 7);
  EXPECT_EQ(DefaultZoneSeismicCoefficient(3), 4);
  EXPECT_EQ(DefaultZoneSeismicCoefficient(0), 0);
  ProjectParameters.designCode = DesignCode2008;
  ProjectParameters.constructionType = 1;
  ProjectParameters.useClass = 1;
  EXPECT_EQ(DefaultZoneSeismicCoefficient(1), 350);
  EXPECT_EQ(DefaultZoneSeismicCoefficient(4), 50);
  // Under DM 2008 the coefficient also depends on construction type and use class, so both are set
  // before each call.
  ProjectParameters.constructionType = 2;
  ProjectParameters.useClass = 3;
  EXPECT_EQ(DefaultZoneSeismicCoefficient(2), 420);  // 1.2 x 1.4 x 250
  ProjectParameters = saved;
}

}  // namespace
