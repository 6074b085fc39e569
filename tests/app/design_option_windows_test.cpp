// The check options, capacity-design and general reinforcement rules windows:
// every field stored with its range and scale, the copies between limit
// states, the invalidation level of each change (seen by the layers and the
// windows the hub closes), and the windows reached from the menus.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

#include "app/capacity_design_window.h"
#include "app/check_options_window.h"
#include "app/reinforcement_rules_window.h"
#include "app/seismic_windows.h"
#include "app/main_form.h"
#include "app/window_factory.h"
#include "model/building.h"
#include "model/hub/flux.h"
#include "model/hub/window_names.h"
#include "model/records/limit_state.h"
#include "model/records/project.h"
#include "model/reinforcement/reinf_presets.h"
#include "tests/app/grid_typing.h"
#include "tests/support/layer_doubles.h"
#include "tests/support/qt_app.h"
#include "tests/support/recording_ui.h"

namespace {

class DesignOptionWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    TestApplication();
    Windows().Clear();
    ClearWindowClasses();
    CreateBuilding();
    Flux.Reset();
    RegisterCheckOptionsWindow();
    RegisterCapacityDesignWindow();
    RegisterGeneralSpecsWindow();
    analysis_.frameAnalysisStage = [this]() -> int16_t* { return &stage_; };
    analysis_.setBaseBehaviourFactor = [this] { ++behaviourFactors_; };
    // The re-check of the designed beams: what it is started with.
    design_.checkAllBeams = [this] {
      ++rechecks_;
      flagsAtRecheck_.assign(LimitStateTable.data(), LimitStateTable.data() + kLimitStateCount);
    };
    Analysed();
  }
  void TearDown() override {
    for (OptionWindow* w : std::initializer_list<OptionWindow*>{tbOve, tbGre, tbSpg})
      if (w) w->Close();
    WaitUntil([] { return !tbOve && !tbGre && !tbSpg; });
    ClearWindowClasses();
    Windows().Clear();
    DestroyBuilding();
    Flux.Reset();
  }

  // Analysed, designed and saved: what an edit discards shows. The check
  // summary stands open, as the hub's witness of a re-check.
  void Analysed() {
    stage_ = 7;
    rechecks_ = 0;
    Building->saved = 1;
    ProjectStateFlags.flag[FlagElastic] = 1;
    ProjectStateFlags.flag[FlagBeamsDesigned] = 1;
    ProjectStateFlags.flag[FlagPushover] = 1;
    ProjectStateFlags.flag[FlagShakedownUL] = 1;
    summary_ = std::make_unique<RecordingWindow>(WindowName::grQve);
  }
  // The invalidation level the edits since Analysed() raised: 2 when the
  // analysis was cut back to its load stage, 4 when the pushover and the
  // shakedowns went (the bars as laid out read the value), 6 when only the
  // pushover results went, 11 when the designs were checked again, 1 when
  // the project was only marked unsaved, 0 when nothing changed.
  int Raised() const {
    if (stage_ == 3) return InvalidationAnalysisSettings;
    if (!ProjectStateFlags.flag[FlagPushover] && ProjectStateFlags.flag[FlagElastic])
      return ProjectStateFlags.flag[FlagShakedownUL] ? InvalidationPushoverSettings : InvalidationReinforcement;
    if (rechecks_ > 0) {
      EXPECT_EQ(summary_->closes, 1) << "the check summary closes with a re-check";
      return InvalidationRecheck;
    }
    return Building->saved ? 0 : 1;
  }

  // A rule the checks read edited: the designs checked again and the project
  // unsaved; the pushover dropped before when the bars as it lays them out
  // read the rule too.
  void ExpectChecksMadeAgain(bool pushoverDropped) {
    EXPECT_GT(rechecks_, 0);
    EXPECT_GE(summary_->closes, 1) << "the check summary closes with a re-check";
    EXPECT_EQ(ProjectStateFlags.flag[FlagPushover], pushoverDropped ? 0 : 1);
    EXPECT_EQ(ProjectStateFlags.flag[FlagElastic], 1);
    EXPECT_EQ(ProjectStateFlags.flag[FlagBeamsDesigned], 1);
    EXPECT_EQ(Building->saved, 0);
  }

  template <class W>
  W* Open(const char* name) {
    QWidget* w = ShowOrCreate(name);
    EXPECT_TRUE(WaitUntil([w] { return w && w->isVisible(); }));
    return dynamic_cast<W*>(w);
  }

  static LimitStateRecord& Ls(int i) { return LimitStateTable[i]; }

  RecordingUserInterface ui;
  TestAnalysisLayer analysis_;
  TestDesignLayer design_;
  std::unique_ptr<RecordingWindow> summary_;
  int16_t stage_ = 7;
  int rechecks_ = 0;
  int behaviourFactors_ = 0;
  std::vector<LimitStateRecord> flagsAtRecheck_;
};

// ---- check options ------------------------------------------------------------------------

struct CheckFieldCase {
  const char* name;
  int code;
  bool seismic;
  const char* edit;
  const char* typed;
  int state;
  int16_t LimitStateRecord::*field;
  int stored;
  int copiedTo;  // -1: no copy
  int level;
};

class CheckField : public DesignOptionWindows, public ::testing::WithParamInterface<CheckFieldCase> {};

TEST_P(CheckField, StoredScaledCopiedAtItsLevel) {
  const CheckFieldCase& c = GetParam();
  ProjectParameters.designCode = static_cast<int16_t>(c.code);
  ProjectParameters.seismicZone = c.seismic ? 2 : 0;
  ProjectParameters.seismicLimitStates = c.seismic ? 1 : 0;
  SetLimitStateDefaults();
  // The switches that show the fields under test.
  for (int i = 0; i < kLimitStateCount; ++i) {
    Ls(i).absoluteDriftCheck = Ls(i).interstoreyDriftCheck = Ls(i).soilPressureCheck = 1;
    Ls(i).strengthCheck = Ls(i).stressCheck = 1;
  }
  TtbOve* w = Open<TtbOve>(WindowName::tbOve);
  ASSERT_NE(w, nullptr);
  QLineEdit* edit = w->findChild<QLineEdit*>(QString::fromLatin1(c.edit));
  ASSERT_NE(edit, nullptr);
  ASSERT_TRUE(edit->isEnabled()) << c.edit;
  const int16_t otherBefore = c.copiedTo < 0 ? 0 : Ls(c.copiedTo).*c.field;
  Type(edit, c.typed);
  EXPECT_EQ(Ls(c.state).*c.field, c.stored);
  if (c.copiedTo >= 0) {
    EXPECT_NE(otherBefore, c.stored);
    EXPECT_EQ(Ls(c.copiedTo).*c.field, c.stored);
  }
  EXPECT_EQ(Raised(), c.level);
  // The same value again changes nothing.
  Analysed();
  Type(edit, c.typed);
  EXPECT_EQ(Raised(), 0);
}

using L = LimitStateRecord;
INSTANTIATE_TEST_SUITE_P(
    Cases, CheckField,
    ::testing::Values(
        // Allowable stresses: the displacement limits and soil factor of state 8.
        CheckFieldCase{"TuasReachesAllowableState", 1, false, "Tuas", "0.4", 8, &L::absoluteDriftLimit, 40, -1, 11},
        CheckFieldCase{"TureReachesAllowableState", 1, false, "Ture", "0,35", 8, &L::interstoreyDriftLimit, 35, -1,
                       11},
        CheckFieldCase{"VfndTaReachesAllowableState", 1, false, "VfndTa", "2.5", 8, &L::soilFactor, 250, -1, 11},
        // Under the 1996 limit states the operational column is the ultimate state.
        CheckFieldCase{"OuasUnderCode2IsUltimate", 2, false, "Ouas", "0.3", 3, &L::absoluteDriftLimit, 30, -1, 11},
        // The pushover reads the drift limits of damage and operation only.
        CheckFieldCase{"OureUnderCode2IsUltimate", 2, false, "Oure", "0.25", 3, &L::interstoreyDriftLimit, 25, -1,
                       11},
        CheckFieldCase{"OureUnderCode0IsOperational", 0, true, "Oure", "0.25", 6, &L::interstoreyDriftLimit, 25, -1,
                       6},
        CheckFieldCase{"DureChangesThePushoverLimits", 0, true, "Dure", "0.4", 5, &L::interstoreyDriftLimit, 40, -1,
                       6},
        CheckFieldCase{"DtfUnderCode2IsAllowableState", 2, false, "Dtf", "2", 8, &L::soilFactor, 200, -1, 11},
        // The life-safety factors reach the capacity-design state; the
        // pushover's hinges and the shakedowns' limits read them too.
        CheckFieldCase{"SlvConcreteReachesCapacityState", 0, true, "Sccm", "1.6", 4, &L::concreteCompressionFactor,
                       160, 7, 4},
        CheckFieldCase{"SlvSteelReachesCapacityState", 0, true, "Sfem", "1.2", 4, &L::steelFactor, 120, 7, 4},
        CheckFieldCase{"SlvSoilReachesCapacityState", 0, true, "Stf", "2.1", 4, &L::soilFactor, 210, 7, 11},
        // The damage factors reach the operational state.
        CheckFieldCase{"SldBondReachesOperationalState", 0, true, "Dadm", "1.7", 5, &L::bondFactor, 170, 6, 11},
        CheckFieldCase{"SldSoilReachesOperationalState", 0, true, "Dtf", "2.2", 5, &L::soilFactor, 220, 6, 11},
        CheckFieldCase{"CrackWidthInTenths", 0, false, "Pdef", "0.45", 0, &L::crackWidthLimit, 5, -1, 11},
        // A factor divides a strength or a pressure: 1.00 to 10.00, as on
        // opening a file and in the data check. Those of the ultimate state
        // give the anchorages of the bars as laid out.
        CheckFieldCase{"ZeroMaterialFactorTakesTheLeast", 0, false, "Uccm", "0", 3, &L::concreteCompressionFactor, 100,
                       -1, 4},
        CheckFieldCase{"ZeroSoilFactorTakesTheLeast", 0, false, "Utf", "0", 3, &L::soilFactor, 100, -1, 11},
        CheckFieldCase{"TinyFactorTakesTheLeast", 0, false, "Ufem", "0.01", 3, &L::steelFactor, 100, -1, 4},
        CheckFieldCase{"LargeFactorTakesTheLargest", 0, false, "Ufem", "500", 3, &L::steelFactor, 1000, -1, 4},
        CheckFieldCase{"LargestEntryTakesTheLargest", 0, false, "Pccm", "1000", 0, &L::concreteCompressionFactor,
                       1000, -1, 11},
        CheckFieldCase{"LargeCrackWidthFitsItsField", 0, false, "Fdef", "1000", 1, &L::crackWidthLimit, 10000, -1,
                       11}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DesignOptionWindows, CheckOptionsShowThePanelAndCaptionsOfTheCode) {
  ProjectParameters.designCode = DesignCode2008;
  ProjectParameters.seismicZone = 0;
  ProjectParameters.seismicLimitStates = 0;
  SetLimitStateDefaults();
  TtbOve* w = Open<TtbOve>(WindowName::tbOve);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Opzioni di verifica"));
  // The reload it posted to itself runs when it is painted.
  EXPECT_TRUE(WaitUntil([w] { return w->Tag() == 512; }));
  EXPECT_TRUE(w->PanelSl->isVisible());
  EXPECT_FALSE(w->PanelTa->isVisible());
  EXPECT_EQ(w->cbDtf->text(), QStringLiteral("Sld"));
  EXPECT_EQ(w->cbOas->text(), QStringLiteral("Slo"));
  // Without the seismic design the seismic boxes and the capacity-design button are off.
  for (QCheckBox* b : {w->cbSvr, w->cbStf, w->cbDvt, w->cbSas, w->cbDas, w->cbSre, w->cbDre, w->cbOas, w->cbOre})
    EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
  EXPECT_FALSE(w->BtnGre->isVisible());
  // The ultimate state checks strength: its factors show, enabled; the
  // frequent state's crack width follows its switch.
  EXPECT_TRUE(w->cbUvr->isChecked());
  EXPECT_EQ(w->Uccm->text(), QStringLiteral("1.77"));
  EXPECT_TRUE(w->Uccm->isEnabled());
  EXPECT_EQ(w->Fdef->text(), QStringLiteral("0.40"));
  // A state without its check shows nothing and takes nothing.
  EXPECT_EQ(w->Sccm->text(), QString());
  EXPECT_FALSE(w->Sccm->isEnabled());

  ProjectParameters.designCode = DesignCodeLimitStates96;
  SetLimitStateDefaults();
  w->Reload();
  EXPECT_EQ(w->cbDtf->text(), QStringLiteral("UN"));
  EXPECT_EQ(w->cbOre->text(), QStringLiteral("UL"));
  // There they switch the displacement checks of the ultimate state.
  EXPECT_TRUE(w->cbOas->isEnabled());
  EXPECT_TRUE(w->cbOre->isEnabled());

  ProjectParameters.designCode = DesignCodeAllowable96;
  SetLimitStateDefaults();
  w->Reload();
  EXPECT_FALSE(w->PanelSl->isVisible());
  EXPECT_TRUE(w->PanelTa->isVisible());
  EXPECT_EQ(w->VfndTa->text(), QStringLiteral("3.00"));
  // The window takes the size of the panel shown.
  EXPECT_TRUE(WaitUntil([w] { return w->width() < w->PanelSl->sizeHint().width(); }));
  // Opening, showing and leaving discard nothing.
  w->FormDeactivate();
  EXPECT_EQ(Raised(), 0);
}

TEST_F(DesignOptionWindows, SlvStrengthSwitchReachesTheCapacityState) {
  ProjectParameters.seismicZone = 2;
  ProjectParameters.seismicLimitStates = 1;
  SetLimitStateDefaults();
  TtbOve* w = Open<TtbOve>(WindowName::tbOve);
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(w->cbSvr->isChecked());
  ASSERT_TRUE(w->BtnGre->isVisible());
  w->cbSvr->click();
  EXPECT_EQ(Ls(4).strengthCheck, 0);
  EXPECT_EQ(Ls(7).strengthCheck, 0);
  EXPECT_FALSE(w->Sccm->isEnabled());
  // The life-safety strengths go: the pushover and the shakedowns read them.
  EXPECT_EQ(Raised(), InvalidationReinforcement);
  EXPECT_GT(rechecks_, 0);
}

TEST_F(DesignOptionWindows, ASwitchReachesTheFlagWordsBeforeTheRecheck) {
  SetLimitStateDefaults();
  TtbOve* w = Open<TtbOve>(WindowName::tbOve);
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(Ls(2).crackCheck, 0);
  w->cbRvf->click();
  EXPECT_EQ(Ls(2).crackCheck, 1);
  ASSERT_EQ(rechecks_, 1);
  // The re-check the switch started already reads the crack check of state 2.
  EXPECT_TRUE(flagsAtRecheck_[2].checkFlags & CheckBitCrack);
  EXPECT_EQ(Ls(2).checkFlags, flagsAtRecheck_[2].checkFlags);
  // Its field is enabled and shows the stored width.
  EXPECT_TRUE(w->Rdef->isEnabled());
  EXPECT_EQ(w->Rdef->text(), QStringLiteral("%1").arg(OptionWindow::Fixed(Ls(2).crackWidthLimit / 10.0, 2)));
}

TEST_F(DesignOptionWindows, UncheckingTheJointCheckKeepsItsFactor) {
  ProjectParameters.designCode = DesignCode2008;
  ProjectParameters.jointTensionFactor = 45;
  ProjectParameters.jointCompressionFactor = 50;
  TtbOve* w = Open<TtbOve>(WindowName::tbOve);
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(w->cbRnt->isChecked());
  EXPECT_EQ(w->Rnt->text(), QStringLiteral("0.45"));
  w->cbRnt->click();
  EXPECT_EQ(ProjectParameters.jointTensionFactor, -45);
  EXPECT_FALSE(w->Rnt->isEnabled());
  // The checks and the pushover's joints read it; the shakedowns do not.
  EXPECT_EQ(Raised(), InvalidationPushoverSettings);
  EXPECT_GT(rechecks_, 0);
  w->cbRnt->click();
  EXPECT_EQ(ProjectParameters.jointTensionFactor, 45);
  EXPECT_TRUE(w->Rnt->isEnabled());
  EXPECT_EQ(w->Rnt->text(), QStringLiteral("0.45"));
  // The factor is held within 0.20 .. 1.00 (0.30 .. 1.00 in compression).
  Type(w->Rnt, "0.1");
  EXPECT_EQ(ProjectParameters.jointTensionFactor, 20);
  Type(w->Rnc, "3");
  EXPECT_EQ(ProjectParameters.jointCompressionFactor, 100);
  EXPECT_EQ(w->Rnc->text(), QStringLiteral("1.00"));
}

TEST_F(DesignOptionWindows, ANewExposureResetsEveryLimitState) {
  ProjectParameters.designCode = DesignCode2008;
  ProjectParameters.environment = 0;
  ProjectParameters.steelSensitivity = 1;
  SetLimitStateDefaults();
  TtbOve* w = Open<TtbOve>(WindowName::tbOve);
  ASSERT_NE(w, nullptr);
  // Edits of the engineer that the defaults replace.
  Type(w->Uccm, "2");
  Type(w->Pdef, "0.4");
  ASSERT_EQ(Ls(3).concreteCompressionFactor, 200);
  Analysed();
  Choose(w->cbAgr, 1);
  EXPECT_EQ(ProjectParameters.environment, 1);
  // Aggressive, sensitive: decompression at the quasi-permanent state, 0.2 mm
  // at the frequent one, the factors of the table.
  EXPECT_EQ(Ls(0).crackWidthLimit, 0);
  EXPECT_EQ(Ls(1).crackWidthLimit, 2);
  EXPECT_EQ(Ls(0).concreteCompressionFactor, 236);
  EXPECT_EQ(Ls(3).concreteCompressionFactor, 177);
  EXPECT_EQ(w->Uccm->text(), QStringLiteral("1.77"));
  EXPECT_EQ(w->Pdef->text(), QStringLiteral("0.00"));
  // The new values are to be saved and the designs checked again; the
  // ultimate state's factors are read by the bars as laid out.
  EXPECT_EQ(Raised(), InvalidationReinforcement);
  EXPECT_GT(rechecks_, 0);
  // The same exposure again changes nothing.
  Analysed();
  Choose(w->cbAgr, 1);
  EXPECT_EQ(Raised(), 0);
}

TEST_F(DesignOptionWindows, LeavingTheWindowCommitsAndRecomputesTheFlags) {
  SetLimitStateDefaults();
  TtbOve* w = Open<TtbOve>(WindowName::tbOve);
  ASSERT_NE(w, nullptr);
  w->Ufem->setText(QStringLiteral("1,3"));
  Ls(0).stressCheck = 0;  // a switch changed elsewhere, flags not yet recomputed
  w->FormDeactivate();
  EXPECT_EQ(Ls(3).steelFactor, 130);
  EXPECT_EQ(Ls(0).checkFlags & CheckBitStress, 0);
  EXPECT_EQ(Raised(), InvalidationReinforcement);
  EXPECT_GT(rechecks_, 0);
  // Closing commits what is typed and clears the window's pointer.
  w->Ucsm->setText(QStringLiteral("1.4"));
  w->Close();
  EXPECT_TRUE(WaitUntil([] { return tbOve == nullptr; }));
  EXPECT_EQ(Ls(3).concreteShearFactor, 140);
}

TEST_F(DesignOptionWindows, TheGerarchiaButtonOpensTheCapacityDesignWindow) {
  ProjectParameters.seismicZone = 2;
  ProjectParameters.seismicLimitStates = 1;
  TtbOve* w = Open<TtbOve>(WindowName::tbOve);
  ASSERT_NE(w, nullptr);
  w->BtnGre->click();
  EXPECT_TRUE(WaitUntil([] { return tbGre != nullptr && tbGre->isVisible(); }));
  EXPECT_TRUE(Windows().IsOpen(WindowName::tbGre));
}

// ---- capacity design ------------------------------------------------------------------------

struct GreFieldCase {
  const char* name;
  int bit;
  const char* typed;
  int16_t ProjectParametersRecord::*field;
  int stored;
  int level;
};

class GreField : public DesignOptionWindows, public ::testing::WithParamInterface<GreFieldCase> {};

TEST_P(GreField, ClampedToItsRangeAtItsLevel) {
  const GreFieldCase& c = GetParam();
  ProjectParameters.ductilityClass = 0;
  SetCapacityDesignDefaults();
  TtbGre* w = Open<TtbGre>(WindowName::tbGre);
  ASSERT_NE(w, nullptr);
  Type(w->FactorEdit(c.bit), c.typed);
  EXPECT_EQ(ProjectParameters.*c.field, c.stored);
  EXPECT_EQ(w->FactorEdit(c.bit)->text(), OptionWindow::Fixed(c.stored / 100.0, 2));
  EXPECT_EQ(Raised(), c.level);
  Analysed();
  Type(w->FactorEdit(c.bit), c.typed);
  EXPECT_EQ(Raised(), 0);
}

using PP = ProjectParametersRecord;
INSTANTIATE_TEST_SUITE_P(
    Cases, GreField,
    ::testing::Values(GreFieldCase{"AmplificationAboveTwo", 0, "2.5", &PP::gammaColumnMoment, 200, 11},
                      GreFieldCase{"ReductionBelowZero", 2, "-0.2", &PP::columnConcreteShare, 0, 11},
                      GreFieldCase{"AmplificationBelowOne", 3, "0,5", &PP::gammaBeamShear, 100, 11},
                      GreFieldCase{"WallAxialRounded", 5, "1.234", &PP::gammaWallAxial, 123, 11},
                      GreFieldCase{"FoundationFactorAnalysisSettings", 7, "1.5", &PP::gammaFoundation, 150, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DesignOptionWindows, ARuleSwitchedOffEmptiesItsField) {
  ProjectParameters.ductilityClass = 0;
  SetCapacityDesignDefaults();
  TtbGre* w = Open<TtbGre>(WindowName::tbGre);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Opzioni di Gerarchia delle resistenze"));
  EXPECT_FALSE(w->ChkGre->isChecked());
  EXPECT_EQ(w->Gtpa->text(), QStringLiteral("1.20"));
  w->ChkGtpa->click();
  EXPECT_EQ(ProjectParameters.capacityDesignRules, 255 - CapacityWallShear);
  EXPECT_EQ(w->Gtpa->text(), QString());
  EXPECT_FALSE(w->Gtpa->isEnabled());
  EXPECT_EQ(Raised(), InvalidationRecheck);
  w->ChkGtpa->click();
  EXPECT_EQ(w->Gtpa->text(), QStringLiteral("1.20"));
  // The foundation rule changes the foundation loads: level 2.
  Analysed();
  w->ChkGfnd->click();
  EXPECT_EQ(Raised(), InvalidationAnalysisSettings);
}

TEST_F(DesignOptionWindows, AllRulesOffTicksExcludeAndAClickTurnsThemAllOn) {
  ProjectParameters.capacityDesignRules = 0;
  ProjectParameters.ductilityClass = 1;
  TtbGre* w = Open<TtbGre>(WindowName::tbGre);
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->ChkGre->isChecked());
  EXPECT_EQ(w->EditDutts->text(), QStringLiteral("Classe B [bassa]"));
  for (int bit = 0; bit < TtbGre::kRules; ++bit) EXPECT_FALSE(w->RuleBox(bit)->isChecked());
  w->ChkGre->click();
  EXPECT_EQ(ProjectParameters.capacityDesignRules, 255);
  for (int bit = 0; bit < TtbGre::kRules; ++bit) EXPECT_TRUE(w->RuleBox(bit)->isChecked()) << bit;
  EXPECT_FALSE(w->ChkGre->isChecked());
  // The foundation rule came on: the analysis settings are stale.
  EXPECT_EQ(Raised(), InvalidationAnalysisSettings);
  Analysed();
  w->ChkGre->click();
  EXPECT_EQ(ProjectParameters.capacityDesignRules, 0);
  EXPECT_EQ(Raised(), InvalidationAnalysisSettings);
}

TEST_F(DesignOptionWindows, TheDefaultButtonTakesTheDuctilityClass) {
  ProjectParameters.ductilityClass = 0;
  ProjectParameters.capacityDesignRules = 255;
  SetCapacityDesignDefaults();
  ProjectParameters.gammaColumnShear = 190;
  TtbGre* w = Open<TtbGre>(WindowName::tbGre);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->EditDutts->text(), QStringLiteral("Classe A [alta]"));
  // Only a column factor differs: the foundation rule stays on with its factor.
  w->BtnDef->click();
  EXPECT_EQ(ProjectParameters.gammaColumnShear, 130);
  EXPECT_EQ(behaviourFactors_, 1);
  EXPECT_EQ(Raised(), InvalidationRecheck);
  // A new class changes the foundation factor.
  Analysed();
  ProjectParameters.ductilityClass = 1;
  w->BtnDef->click();
  EXPECT_EQ(ProjectParameters.gammaFoundation, 110);
  EXPECT_EQ(w->Gfnd->text(), QStringLiteral("1.10"));
  EXPECT_EQ(Raised(), InvalidationAnalysisSettings);
}

// The terms of the behaviour factor ("Fattori di struttura"): ka is read by
// the pushover's evaluation besides q. A ka that leaves q as it was (the
// product truncated to hundredths) still drops the pushover; the elastic
// results, which read q alone, stay.
TEST_F(DesignOptionWindows, AKaThatLeavesTheBehaviourFactorAsItWasDropsThePushover) {
  ProjectParametersRecord& p = ProjectParameters;
  for (int i = 0; i < 4; ++i) p.spectrumFactors[i] = kDefaultProjectParameters.spectrumFactors[i];
  p.kr = 100;
  p.kw = 50;
  p.ka = 450;
  p.overstrengthRatio = 100;
  p.spectrumFactors[2 * SeismicSLV] = 225;
  p.spectrumFactors[2 * SeismicSLV + 1] = 150;
  RegisterSeismicWindows();
  TtbPsmQ* w = Open<TtbPsmQ>(WindowName::tbPsmQ);
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(Raised(), 0) << "opening changes nothing";
  Type(w->Ka, "4.51");
  EXPECT_EQ(p.ka, 451);
  EXPECT_EQ(p.spectrumFactors[2 * SeismicSLV], 225) << "q as it was";
  EXPECT_EQ(Raised(), InvalidationPushoverSettings);
  w->Close();
  EXPECT_TRUE(WaitUntil([] { return tbPsmQ == nullptr; }));
}

// The defaults put back the base of the behaviour factor (ka), which the
// pushover's evaluation reads: a ka typed by hand goes, and the pushover with
// it; the elastic results, which read q, stay.
TEST_F(DesignOptionWindows, TheDefaultButtonsBaseBehaviourFactorDropsThePushover) {
  ProjectParameters.ductilityClass = 0;
  SetCapacityDesignDefaults();
  ProjectParameters.ka = 300;
  analysis_.setBaseBehaviourFactor = [this] {
    ++behaviourFactors_;
    ProjectParameters.ka = 450;
  };
  TtbGre* w = Open<TtbGre>(WindowName::tbGre);
  ASSERT_NE(w, nullptr);
  w->BtnDef->click();
  EXPECT_EQ(ProjectParameters.ka, 450);
  EXPECT_EQ(Raised(), InvalidationPushoverSettings);
  EXPECT_EQ(Building->saved, 0);
  // Everything at its default already: nothing changes.
  Analysed();
  w->BtnDef->click();
  EXPECT_EQ(Raised(), 0);
}

// ---- general reinforcement rules ------------------------------------------------------------

struct SpecCase {
  const char* name;
  const char* edit;
  const char* typed;
  int16_t ProjectParametersRecord::*field;  // null: the lap length
  int stored;
  const char* shown;
  // Read by the bars as the pushover and the shakedowns lay them out, not
  // by the checks alone.
  bool laidOut;
};

class SpecField : public DesignOptionWindows, public ::testing::WithParamInterface<SpecCase> {};

TEST_P(SpecField, StoredClampedAndShownAsKept) {
  const SpecCase& c = GetParam();
  TtbSpg* w = Open<TtbSpg>(WindowName::tbSpg);
  ASSERT_NE(w, nullptr);
  QLineEdit* edit = w->Edit(c.edit);
  ASSERT_NE(edit, nullptr);
  Type(edit, c.typed);
  const int stored = c.field ? ProjectParameters.*c.field : ProjectParameters.jointLapLength;
  EXPECT_EQ(stored, c.stored);
  EXPECT_EQ(edit->text(), QString::fromUtf8(c.shown));
  // The checks read every rule: made again, the pushover gone first when
  // the laid-out bars read it.
  ExpectChecksMadeAgain(c.laidOut);
  EXPECT_EQ(Flux.lastKind, ChangeParameters);
  // Leaving it unchanged tells nobody.
  Analysed();
  Flux.lastKind = 0;
  Type(edit, c.shown);
  EXPECT_EQ(Raised(), 0);
  EXPECT_EQ(Flux.lastKind, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SpecField,
    ::testing::Values(SpecCase{"BeamBarLengthClamped", "EdTrv1", "20", &PP::beamBarMaxLength, 1600, "16.0", false},
                      SpecCase{"BeamBarLengthWithComma", "EdTrv1", "2,5", &PP::beamBarMaxLength, 300, "3.0", false},
                      SpecCase{"MinSteelRoundedAway", "EdTrv5", "0.125", &PP::beamMinSteel, 13, "0.13", false},
                      SpecCase{"NodeLapInMillimetres", "EdTrv8", "35", nullptr, 350, "35.0", true},
                      SpecCase{"HomogenisationInteger", "EdGen1", "40", &PP::homogenisation, 25, "25", true},
                      SpecCase{"AlignmentInteger", "EdTrv9", "0", &PP::barAlignment, 1, "1", true},
                      SpecCase{"SideShareOneDecimal", "EdPil10", "37.5", &PP::wallLateralShare, 38, "38.0", true},
                      SpecCase{"AnchorRadiusMillimetres", "EdPil11", "7.5", &PP::anchorRadius, 75, "7.5", true},
                      SpecCase{"HoopIncrease", "EdPil16", "1.3", &PP::hoopIncrease, 125, "1.25", true},
                      SpecCase{"RaftSteel", "EdPlt3", "0.05", &PP::raftMaxSteelEdge, 7, "0.07", false},
                      SpecCase{"WallAspectRatio", "Edrp1", "5", &PP::wallAspectRatio, 500, "5.0", true},
                      SpecCase{"WallLength", "Edrp2", "2000", &PP::wallMinLength, 1000, "1000", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DesignOptionWindows, UnreadableTextLeavesTheRuleAndShowsItAgain) {
  ProjectParameters.beamSymmetryEnds = 30;
  TtbSpg* w = Open<TtbSpg>(WindowName::tbSpg);
  ASSERT_NE(w, nullptr);
  Type(w->Edit("EdTrv2"), "abc");
  EXPECT_EQ(ProjectParameters.beamSymmetryEnds, 30);
  EXPECT_EQ(w->Edit("EdTrv2")->text(), QStringLiteral("30"));
  EXPECT_EQ(Raised(), 0);
}

TEST_F(DesignOptionWindows, RaftSymmetryIsReportedAsAChange) {
  ProjectParameters.raftSymmetryUnderBeams = 0;
  TtbSpg* w = Open<TtbSpg>(WindowName::tbSpg);
  ASSERT_NE(w, nullptr);
  w->CheckBox1->click();
  EXPECT_EQ(ProjectParameters.raftSymmetryUnderBeams, 1);
  // The rafts' check reads it, no frame member does.
  ExpectChecksMadeAgain(false);
  EXPECT_EQ(Flux.lastKind, ChangeParameters);
}

TEST_F(DesignOptionWindows, SpliceModeIsReportedOnlyWhenItChanges) {
  ProjectParameters.barContinuation = 0;
  TtbSpg* w = Open<TtbSpg>(WindowName::tbSpg);
  ASSERT_NE(w, nullptr);
  Choose(w->ComboBox2, 0);
  EXPECT_EQ(Raised(), 0);
  Choose(w->ComboBox2, 1);
  EXPECT_EQ(ProjectParameters.barContinuation, 1);
  // The column stacks lay their bars out by it.
  ExpectChecksMadeAgain(true);
}

TEST_F(DesignOptionWindows, HoopIncreaseTypedIsKeptOnClose) {
  TtbSpg* w = Open<TtbSpg>(WindowName::tbSpg);
  ASSERT_NE(w, nullptr);
  w->Edit("EdPil16")->setText(QStringLiteral("1.1"));
  w->Close();
  EXPECT_TRUE(WaitUntil([] { return tbSpg == nullptr; }));
  EXPECT_EQ(ProjectParameters.hoopIncrease, 110);
  ExpectChecksMadeAgain(true);
}

TEST_F(DesignOptionWindows, APresetReloadsEveryControl) {
  ProjectParameters.seismicZone = 0;
  ProjectParameters.beamMaxSteel = 300;
  ProjectParameters.columnMinSteel = 100;
  TtbSpg* w = Open<TtbSpg>(WindowName::tbSpg);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->Edit("EdTrv7")->text(), QStringLiteral("3.00"));
  w->BtnCm97->click();
  EXPECT_EQ(ProjectParameters.beamMaxSteel, 326);
  EXPECT_EQ(w->Edit("EdTrv7")->text(), QStringLiteral("3.26"));
  EXPECT_EQ(w->Edit("EdTrv5")->text(), QStringLiteral("0.33"));
  EXPECT_EQ(w->Edit("EdPil5")->text(), QStringLiteral("17"));
  ExpectChecksMadeAgain(true);
  // The same preset again changes nothing: nothing is told.
  Analysed();
  w->BtnCm97->click();
  EXPECT_EQ(Raised(), 0);
  // A preset applied elsewhere reaches the open window through its posted reload.
  ApplySpecPreset(PresetDm96);
  EXPECT_TRUE(WaitUntil([w] { return w->Edit("EdTrv7")->text() == QStringLiteral("6.00"); }));
  EXPECT_EQ(w->Edit("EdPil7")->text(), QStringLiteral("0.30"));
}

// ---- the menus ------------------------------------------------------------------------------

TEST(DesignOptionMenus, TheMenusOpenTheThreeWindows) {
  TestApplication();
  Windows().Clear();
  ClearWindowClasses();
  RecordingUserInterface ui;
  auto* form = new TMainForm();
  form->show();
  CreateBuilding();
  RegisterCheckOptionsWindow();
  RegisterCapacityDesignWindow();
  RegisterGeneralSpecsWindow();
  form->UpdateMenuItems();
  for (const char* action : {"OpzioniVerifica", "ActionOpzioniGerarchia", "ProgettoSpeGen"}) {
    ASSERT_NE(form->Action(action), nullptr) << action;
    form->Action(action)->setVisible(true);
    form->Action(action)->setEnabled(true);
    form->Action(action)->trigger();
  }
  EXPECT_TRUE(WaitUntil([] { return tbOve && tbGre && tbSpg; }));
  EXPECT_EQ(form->MdiArea()->subWindowList().size(), 3);
  // A second time shows the open window.
  TtbOve* first = tbOve;
  form->Action("OpzioniVerifica")->trigger();
  EXPECT_EQ(tbOve, first);
  EXPECT_EQ(form->MdiArea()->subWindowList().size(), 3);
  delete form;
  EXPECT_TRUE(WaitUntil([] { return !tbOve && !tbGre && !tbSpg; }));
  ClearWindowClasses();
  Windows().Clear();
  DestroyBuilding();
}

}  // namespace
