// The seismic parameters, spectral factors, analysis options and modelling
// options windows: every field stored with its range and scale, only a change
// reported, at the invalidation level of the field, and the windows reached
// from the menus.
#include <gtest/gtest.h>

#include <filesystem>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabBar>

#include "analysis/seismic/seismic_hazard.h"
#include "app/analysis_options_window.h"
#include "app/design_code_window.h"
#include "app/main_form.h"
#include "app/seismic_windows.h"
#include "app/window_factory.h"
#include "model/building.h"
#include "model/hub/flux.h"
#include "model/hub/window_names.h"
#include "model/records/dimensions.h"
#include "model/records/limit_state.h"
#include "model/records/project.h"
#include "tests/app/main_form_fixture.h"
#include "tests/support/build_paths.h"
#include "tests/support/layer_doubles.h"
#include "tests/app/grid_typing.h"
#include "tests/support/qt_app.h"
#include "tests/support/recording_ui.h"
#include "tests/support/test_folder.h"

namespace fs = std::filesystem;

namespace {

// Checks the option windows end to end: a test opens a window by name, types or chooses in its
// controls, then reads the stored value in ProjectParameters and the extent of the discarded
// results from Raised(). The fixture stands in for the analysis layer, so an invalidation shows up
// as a deleted analysis or a lowered stage_, while the site hazard and spectrum hooks run the real
// calculations. Building, window registry, Flux and ProgramFolder are global state, set up before
// each test and put back after it. Tests call Analysed() between edits so that each edit is judged
// by itself. The menu test and the work area tests use a real main window instead.
class OptionWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TestApplication();
    Windows().Clear();
    ClearWindowClasses();
    CreateBuilding();
    Flux.Reset();
    RegisterSeismicWindows();
    RegisterAnalysisOptionWindows();
    // Hands out the address of stage_, so the code that discards results can lower the stage in
    // place and Raised() can read it afterwards. Null stands for no analysis.
    analysis_.frameAnalysisStage = [this]() -> int16_t* { return analysisExists_ ? &stage_ : nullptr; };
    // After a deletion the stage hook returns null, as it would with the analysis object gone,
    // until Analysed() brings it back.
    analysis_.deleteFrameAnalysis = [this] {
      deleted_ = true;
      analysisExists_ = false;
    };
    // The seismic input of the analysis layer, as installed in the program.
    analysis_.updateSiteHazard = [] { return UpdateSiteHazard(); };
    analysis_.computeSpectrumParameters = [] { ComputeSpectrumParameters(); };
    analysis_.zoneSeismicCoefficient = [](int zone) { return GetZoneSeismicCoefficient(zone); };
    // The seismic table is looked up under ProgramFolder, so it is pointed at the build folder,
    // with the closing slash the path needs. The old value is restored in TearDown.
    savedFolder_ = ProgramFolder;
    ProgramFolder = TestBuildDir() + "/";
    // Comes last because it writes to Building, and so that nothing done during setup counts as an
    // edit.
    Analysed();
  }
  void TearDown() override {
    // A window that was not opened has a null pointer and is skipped. The windows go before the
    // registry is cleared and the building destroyed, so that none outlives the data it edits.
    for (OptionWindow* w : std::initializer_list<OptionWindow*>{tbPsmQ, tbPsm, tbOan, tbOmo})
      if (w) w->Close();
    Settle();
    ClearWindowClasses();
    Windows().Clear();
    DestroyBuilding();
    Flux.Reset();
    ProgramFolder = savedFolder_;
  }

  // The building analysed and saved: what an edit discards shows.
  void Analysed() {
    // Stage 7 is none of the stages Raised() looks for, so an untouched analysis reads as
    // unchanged as long as the building is still marked saved.
    stage_ = 7;
    deleted_ = false;
    analysisExists_ = true;
    Building->saved = 1;
    ProjectStateFlags.flag[FlagElastic] = 1;
  }
  // The invalidation level the edits since Analysed() raised: 21 when the
  // analysis object was deleted, 2, 13 or 12 by the stage it was cut back
  // to, 0 when nothing changed.
  int Raised() const {
    // Tested before the stage because a deletion leaves stage_ at its last value, which would
    // otherwise be reported as no change or as a lesser level.
    if (deleted_) return InvalidationModel;
    switch (stage_) {
      case 3: return InvalidationAnalysisSettings;
      case 5: return InvalidationPushover;
      case 6: return InvalidationElasticAnalysis;
      // With the stage untouched, a cleared saved mark alone gives 1, so an edit that merely marks
      // the project as modified is still told apart from no edit at all.
      default: return Building->saved ? 0 : 1;
    }
  }

  template <class W>
  W* Open(const char* name) {
    // The cast gives null both when no window came back and when the window is of another class,
    // so each caller asserts on the result before using it.
    QWidget* w = ShowOrCreate(name);
    Settle();
    return dynamic_cast<W*>(w);
  }

  RecordingUserInterface ui;
  TestAnalysisLayer analysis_;
  // Written by the code under test through the pointer from frameAnalysisStage, so it must stay a
  // member that lives as long as the hooks.
  int16_t stage_ = 7;
  bool deleted_ = false;
  bool analysisExists_ = true;
  std::string savedFolder_;
};

// ---- analysis options ----------------------------------------------------------------

struct ModeCase {
  // One row: the size of the building, the text typed as number of modes and the count expected
  // after clamping. The name becomes the suffix of the test name, so it must be unique and made of
  // letters, digits or underscores.
  const char* name;
  int columnLines, levels;
  const char* typed;
  int stored;
};

class ModeCount : public OptionWindowTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(ModeCount, ClampedToTheBuilding) {
  const ModeCase& c = GetParam();
  // The limit depends on the building, so the dimensions are in place before the window opens and
  // before the text is typed.
  Dimensions.nc = static_cast<int16_t>(c.columnLines);
  Dimensions.nl = static_cast<int16_t>(c.levels);
  TtbOan* w = Open<TtbOan>(WindowName::tbOan);
  ASSERT_NE(w, nullptr);
  Type(w->E1, c.typed);
  EXPECT_EQ(ProjectParameters.modeCount, c.stored);
  // The edit must show the clamped count and not the text typed, so that a later commit of the
  // same edit changes nothing.
  EXPECT_EQ(w->E1->text().toInt(), c.stored);
  // This needs a real change: a row whose expected count equals the one the building starts with
  // would raise 0 and fail here.
  EXPECT_EQ(Raised(), InvalidationPushover);
}

// The rows agree with 6 x lines x (levels - 1), held between 3 and 128: 6 x 3 x 4 = 72 cuts 200
// down, a single level or no column line gives 0 and is lifted to 3, and 6 x 40 x 9 = 2160 stops
// at 128. A count of 10 under the limit of 72 is kept.
INSTANTIATE_TEST_SUITE_P(Cases, ModeCount,
                         ::testing::Values(ModeCase{"ThreeLinesFiveLevels", 3, 5, "200", 72},
                                           ModeCase{"SingleLevel", 3, 1, "200", 3},
                                           ModeCase{"NoColumnLine", 0, 5, "200", 3},
                                           ModeCase{"ManyLines", 40, 10, "200", 128},
                                           ModeCase{"WithinRange", 3, 5, "10", 10}),
                         [](const auto& info) { return std::string(info.param.name); });

// One row for a numeric edit: the number in its object name, the text typed, the field it writes
// and the integer expected there after scaling, rounding and clamping. The level is in the numbers
// Raised() returns.
struct FieldCase {
  const char* name;
  int edit;
  const char* typed;
  // A pointer to member lets one test body check any int16_t field of the record.
  int16_t ProjectParametersRecord::*field;
  int stored;
  int level;
};

class AnalysisField : public OptionWindowTest, public ::testing::WithParamInterface<FieldCase> {};

TEST_P(AnalysisField, StoredScaledAndClampedAtItsLevel) {
  const FieldCase& c = GetParam();
  TtbOan* w = Open<TtbOan>(WindowName::tbOan);
  ASSERT_NE(w, nullptr);
  // The edit is found by its object name, so 9 looks up "E9". Renaming an edit in the window makes
  // the lookup return null and the assertion below stop the test.
  QLineEdit* edit = w->findChild<QLineEdit*>(QStringLiteral("E%1").arg(c.edit));
  ASSERT_NE(edit, nullptr);
  Type(edit, c.typed);
  EXPECT_EQ(ProjectParameters.*c.field, c.stored);
  EXPECT_EQ(Raised(), c.level);
  // The same value again changes nothing.
  Analysed();
  // With the analysis reset, typing the same text again has to clamp and round to the value
  // already stored. This would fail if the raw number, such as 1.5, were compared with the stored
  // 100.
  Type(edit, c.typed);
  EXPECT_EQ(Raised(), 0);
}

// Factors are stored in hundredths and the eccentricity as a whole number. "1,5" is read with a
// decimal comma as 150 and cut to 100, "0.055" gives 5.5 and rounds to 6, "0.05" gives 5 and is
// lifted to the minimum of 10, and "3" for the slab torsion gives 300 and is cut to 200. Each
// expected value has to differ from the initial one, or no level is raised.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnalysisField,
    ::testing::Values(
        // The damping is read by the pushover's evaluation too: level 13.
        FieldCase{"DampingCommaClamped", 9, "1,5", &ProjectParametersRecord::viscousDamping, 100, 13},
        FieldCase{"DampingRoundedHalfUp", 9, "0.055", &ProjectParametersRecord::viscousDamping, 6, 13},
        FieldCase{"EccentricityRounded", 3, "12.6", &ProjectParametersRecord::extraEccentricity, 13, 13},
        FieldCase{"EccentricityClamped", 3, "5000", &ProjectParametersRecord::extraEccentricity, 2000, 13},
        FieldCase{"CrackSLV", 10, "0.05", &ProjectParametersRecord::crackReductionSLV, 10, 13},
        FieldCase{"CrackSLD", 15, "0.5", &ProjectParametersRecord::crackReductionSLD, 50, 13},
        FieldCase{"Compressibility", 6, "0.5", &ProjectParametersRecord::columnCompressibility, 50, 2},
        FieldCase{"LiveAbove", 7, "0.7", &ProjectParametersRecord::liveReductionAbove, 70, 2},
        FieldCase{"LiveUpper", 8, "2", &ProjectParametersRecord::liveReductionUpper, 100, 2},
        FieldCase{"SlabFixity", 11, "0", &ProjectParametersRecord::slabFixity, 1, 2},
        FieldCase{"SupportTorsion", 12, "0.05", &ProjectParametersRecord::supportTorsionFactor, 10, 2},
        FieldCase{"SlabBending", 13, "0.5", &ProjectParametersRecord::slabBendingFactor, 50, 21},
        FieldCase{"SlabTorsion", 14, "3", &ProjectParametersRecord::slabTorsionFactor, 200, 21}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OptionWindowTest, AnalysisOptionsShowTheStoredValues) {
  Dimensions.nc = 3;
  Dimensions.nl = 5;
  TtbOan* w = Open<TtbOan>(WindowName::tbOan);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->Tag(), 512);
  EXPECT_EQ(w->E1->text(), QString::number(ProjectParameters.modeCount));
  // E8 edits liveReductionUpper, held in hundredths, so a stored 85 is shown as 0.85.
  EXPECT_EQ(w->E8->text(), QStringLiteral("0.85"));
  EXPECT_EQ(w->ComboAna->currentIndex(), ProjectParameters.analysisKind);
  // Opening, showing and leaving discard nothing.
  w->FormDeactivate();
  EXPECT_EQ(Raised(), 0);
}

TEST_F(OptionWindowTest, StaticAnalysisResetsTheModalSettingsAndDisablesThem) {
  // The modal settings start at non-zero values, so that the zeros checked after the switch prove
  // a reset and not just the initial state.
  ProjectParameters.designCode = DesignCode2008;
  ProjectParameters.analysisKind = 1;
  ProjectParameters.modalCombination = 1;
  ProjectParameters.massLumping = 1;
  TtbOan* w = Open<TtbOan>(WindowName::tbOan);
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->E15->isEnabled());
  // isHidden() reports whether the box itself was hidden, whatever the state of the windows around
  // it, which isVisible() would mix in.
  EXPECT_FALSE(w->CheckCmv->isHidden());
  Choose(w->ComboAna, 0);
  EXPECT_EQ(ProjectParameters.analysisKind, 0);
  EXPECT_EQ(ProjectParameters.modalCombination, 0);
  EXPECT_EQ(ProjectParameters.massLumping, 0);
  EXPECT_EQ(Raised(), InvalidationPushover);
  for (QWidget* c : std::initializer_list<QWidget*>{w->E1, w->E9, w->E10, w->E15, w->E16, w->ComboMod, w->ComboMas,
                                                    w->CheckCmh, w->CheckCmv})
    EXPECT_FALSE(c->isEnabled()) << c->objectName().toStdString();
  // E3 holds the extra eccentricity, which stays editable in a static analysis.
  EXPECT_TRUE(w->E3->isEnabled());
}

TEST_F(OptionWindowTest, Codes1996KeepTheDamageEditsOffAndTheVerticalComplementHidden) {
  ProjectParameters.designCode = DesignCodeLimitStates96;
  ProjectParameters.analysisKind = 1;
  TtbOan* w = Open<TtbOan>(WindowName::tbOan);
  ASSERT_NE(w, nullptr);
  // E10 and E15 hold the crack reductions for SLV and SLD. Under the 1996 limit states code the
  // first stays editable in a modal analysis and the second does not.
  EXPECT_TRUE(w->E10->isEnabled());
  EXPECT_FALSE(w->E15->isEnabled());
  EXPECT_FALSE(w->E16->isEnabled());
  EXPECT_TRUE(w->CheckCmv->isHidden());
}

TEST_F(OptionWindowTest, VerticalComplementNeedsTheHorizontalOne) {
  ProjectParameters.designCode = DesignCode2008;
  ProjectParameters.analysisKind = 1;
  ProjectParameters.modalComplementH = 0;
  ProjectParameters.modalComplementV = 0;
  TtbOan* w = Open<TtbOan>(WindowName::tbOan);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(Raised(), 0);
  // The rule is kept from both sides: ticking the vertical complement ticks the horizontal one
  // with it, and clearing the horizontal one further down clears the vertical one. Vertical
  // without horizontal is therefore a state neither step leaves behind, in the record or in the
  // boxes.
  w->CheckCmv->setChecked(true);
  EXPECT_EQ(ProjectParameters.modalComplementV, 1);
  EXPECT_EQ(ProjectParameters.modalComplementH, 1);
  EXPECT_TRUE(w->CheckCmh->isChecked());
  // The seismic cases are made again with their complements.
  EXPECT_EQ(Raised(), InvalidationPushover);
  w->CheckCmh->setChecked(false);
  EXPECT_EQ(ProjectParameters.modalComplementH, 0);
  EXPECT_EQ(ProjectParameters.modalComplementV, 0);
  EXPECT_FALSE(w->CheckCmv->isChecked());
}

TEST_F(OptionWindowTest, LeavingTheWindowCommitsTheEditStillBeingTyped) {
  // The commit goes over the mode count too, and its limit comes from these dimensions. They leave
  // room for the initial count, so that it is not clamped.
  Dimensions.nc = 3;
  Dimensions.nl = 5;
  TtbOan* w = Open<TtbOan>(WindowName::tbOan);
  ASSERT_NE(w, nullptr);
  const int modes = ProjectParameters.modeCount;
  // setText() changes the text without the signal that ends an edit, which imitates a user who is
  // still typing when the window is left.
  w->E12->setText(QStringLiteral("0.4"));
  const WindowClassEntry* entry = FindWindowClass(WindowName::tbOan);
  ASSERT_TRUE(entry && entry->commit);
  // Goes through the commit function of the registered window class, the route open to code that
  // does not know the window's type. 0.4 is stored as 40.
  entry->commit(w);
  EXPECT_EQ(ProjectParameters.supportTorsionFactor, 40);
  EXPECT_EQ(ProjectParameters.modeCount, modes);
  // The level is that of the support torsion factor alone. Had the commit also changed the mode
  // count, the level would be InvalidationPushover.
  EXPECT_EQ(Raised(), InvalidationAnalysisSettings);
}

TEST_F(OptionWindowTest, ModellingSwitchesDiscardTheModel) {
  TtbOmo* w = Open<TtbOmo>(WindowName::tbOmo);
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->ckDimNod->isChecked());
  EXPECT_EQ(Raised(), 0);
  w->ckDimNod->setChecked(false);
  EXPECT_EQ(ProjectParameters.finiteNodeSize, 0);
  EXPECT_EQ(Raised(), InvalidationModel);
  // Without this reset the deletion caused by the first switch would still be on record, and the
  // second would pass without discarding anything.
  Analysed();
  w->ckDimNod->setChecked(true);
  EXPECT_EQ(ProjectParameters.finiteNodeSize, 1);
  EXPECT_EQ(Raised(), InvalidationModel);
  Analysed();
  w->ckDefTor->setChecked(false);
  EXPECT_EQ(ProjectParameters.torsionalDeformation, 0);
  // Refresh() fills the boxes from the record, so the box stays clear only if the switch really
  // was stored.
  w->Refresh();
  EXPECT_FALSE(w->ckDefTor->isChecked());
}

// ---- seismic site parameters -------------------------------------------------------------

class SeismicWindow : public OptionWindowTest {
 protected:
  void SetUp() override {
    // The base class creates the building first. The design code is then set before any window
    // opens, since it decides which panel the window shows.
    OptionWindowTest::SetUp();
    ProjectParameters.designCode = DesignCode2008;
  }
  TtbPsm* OpenPsm() { return Open<TtbPsm>(WindowName::tbPsm); }
};

TEST_F(SeismicWindow, Zone2GivesTheHazardAndSpectrumOfTheZone) {
  ProjectParameters.constructionType = 1;
  ProjectParameters.useClass = 1;
  ProjectParameters.soilCategory = 2;
  ProjectParameters.topographyCategory = 0;
  TtbPsm* w = OpenPsm();
  ASSERT_NE(w, nullptr);
  EXPECT_FALSE(w->PanelNtc08->isHidden());
  EXPECT_TRUE(w->PanelNtc96->isHidden());
  // Nominal life and reference life in years. With this construction type and use class both are
  // 50.
  EXPECT_EQ(w->VnVr->text(), QStringLiteral("50/50"));
  Choose(w->CmbZona08, 2);
  EXPECT_EQ(Flux.lastKind, ChangeDesignSettings);
  EXPECT_EQ(Raised(), InvalidationPushover);
  const ProjectParametersRecord& p = ProjectParameters;
  EXPECT_EQ(p.seismicLimitStates, 1);
  // Accelerations are kept in thousandths of g, indexed by limit state, and 2 is SLV. The window
  // shows 250 as 0.250.
  EXPECT_EQ(p.agStar[2], 250);
  // In hundredths, from the expression for soil C: 1.70 - 0.60 x 2.40 x 0.250 = 1.34.
  EXPECT_EQ(p.ssHorizontal[2], 134);
  // Each limit state has six periods in hundredths of a second, so SLV starts at 12, and the
  // second entry is the horizontal TC, shown below as 0.51.
  EXPECT_EQ(p.spectrumPeriods[12 + 1], 51);
  w->TabControl->setCurrentIndex(2);
  EXPECT_EQ(w->Ag->text(), QStringLiteral("0.250"));
  EXPECT_EQ(w->Fo->text(), QStringLiteral("2.40"));
  EXPECT_EQ(w->Tc->text(), QStringLiteral("0.34"));
  EXPECT_EQ(w->Tco->text(), QStringLiteral("0.51"));
  EXPECT_EQ(w->Fo1->text(), w->Fo->text());
  EXPECT_EQ(w->Fv1->text(), QStringLiteral("1.62"));  // 1.35 x 2.40 x sqrt(0.25)
  // With the site given by its zone the coordinates do not count, so their edits are blank as well
  // as disabled.
  EXPECT_TRUE(w->Lat->text().isEmpty());
  EXPECT_FALSE(w->Lat->isEnabled());
}

TEST_F(SeismicWindow, CoordinatesEnableWithTheSiteZoneAndReadTheGridAtOnce) {
  // Coordinates are kept in thousandths of a degree, so 13400 is shown as 13.400.
  ProjectParameters.longitude = 13400;
  ProjectParameters.latitude = 42360;
  TtbPsm* w = OpenPsm();
  ASSERT_NE(w, nullptr);
  EXPECT_FALSE(w->Lng->isEnabled());
  EXPECT_FALSE(w->CmbSuolo->isEnabled());  // not seismic
  // Entry 5 takes the hazard from the coordinates instead of from a zone. The values already
  // stored are used at once, with no need to type them again.
  Choose(w->CmbZona08, 5);
  EXPECT_EQ(ProjectParameters.siteFromCoordinates, 1);
  EXPECT_TRUE(w->Lng->isEnabled());
  EXPECT_EQ(w->Lng->text(), QStringLiteral("13.400"));
  EXPECT_GT(ProjectParameters.agStar[2], 200);  // L'Aquila
  EXPECT_TRUE(ui.messageBoxes.empty());
  // A new site reads the grid again.
  Analysed();
  const int16_t before = ProjectParameters.agStar[2];
  // Each edit is committed by itself, so after this line the site is the new longitude with the
  // old latitude. The acceleration is compared after both are in.
  Type(w->Lng, "9.190");
  Type(w->Lat, "45.460");  // Milan
  EXPECT_EQ(ProjectParameters.longitude, 9190);
  EXPECT_LT(ProjectParameters.agStar[2], before);
  EXPECT_EQ(Raised(), InvalidationPushover);
  Choose(w->CmbZona08, 2);
  EXPECT_EQ(ProjectParameters.siteFromCoordinates, 0);
  EXPECT_FALSE(w->Lat->isEnabled());
  EXPECT_TRUE(w->Lat->text().isEmpty());
}

// Letters typed into a number field store nothing: the status bar says so,
// as it does for a non-number pasted into a grid, and the field shows its
// value again. An emptied field keeps its value without a word.
TEST_F(SeismicWindow, LettersInANumberFieldAreToldAndTheValueShownAgain) {
  ProjectParameters.longitude = 13400;
  ProjectParameters.latitude = 42360;
  // Both fields are needed for a site given by coordinates, otherwise the latitude edit would be
  // disabled.
  ProjectParameters.seismicZone = 5;
  ProjectParameters.siteFromCoordinates = 1;
  TtbPsm* w = OpenPsm();
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(w->Lat->isEnabled());
  Analysed();
  Flux.statusText.clear();
  Type(w->Lat, " abc ");
  EXPECT_EQ(ProjectParameters.latitude, 42360);
  // The text is trimmed before it is quoted, so " abc " appears without its blanks. The accented
  // letter is a single byte, so the status text is not UTF-8.
  EXPECT_EQ(Flux.statusText, "Latitudine: \"abc\" non \xE8 un numero");
  EXPECT_EQ(w->Lat->text(), QStringLiteral("42.360"));
  EXPECT_EQ(Raised(), 0);
  Flux.statusText.clear();
  Type(w->Lat, "");
  EXPECT_EQ(ProjectParameters.latitude, 42360);
  EXPECT_TRUE(Flux.statusText.empty());
  Type(w->Lat, "45.460");
  EXPECT_EQ(ProjectParameters.latitude, 45460);
  EXPECT_TRUE(Flux.statusText.empty());
}

TEST_F(SeismicWindow, WithoutTheTableTheCoordinatesAreStoredButNothingIsRecomputed) {
  const fs::path empty = FreshTestFolder("pelsar-psm");
  // Replaced before the window opens, so that the table is missing for the opening as well as for
  // the edit.
  ProgramFolder = empty.string() + "/";
  ProjectParameters.seismicZone = 5;
  ProjectParameters.siteFromCoordinates = 1;
  // A marker value: finding 111 again after the edit shows that the hazard was not computed anew.
  ProjectParameters.agStar[2] = 111;
  TtbPsm* w = OpenPsm();
  ASSERT_NE(w, nullptr);
  Type(w->Lng, "12.000");
  EXPECT_EQ(ProjectParameters.longitude, 12000);
  EXPECT_EQ(ProjectParameters.agStar[2], 111);
  // Exactly one message for opening the window and making one edit, so the missing table is not
  // reported twice.
  ASSERT_EQ(ui.messageBoxes.size(), 1u);
  EXPECT_EQ(ui.messageBoxes[0].caption, "File di impostazione non trovato: TabellaSismica08.res");
  // The longitude is stored, but with no new hazard the results of the analysis are left alone.
  EXPECT_EQ(Raised(), 0);
  fs::remove_all(empty);
}

TEST_F(SeismicWindow, ReturnPeriodsAreClampedAndRecomputeTheirLimitState) {
  ProjectParameters.seismicZone = 2;
  ProjectParameters.siteFromCoordinates = 0;
  TtbPsm* w = OpenPsm();
  ASSERT_NE(w, nullptr);
  Type(w->Pro, "3");
  // Return periods are held between 10 and 5000 years, so 3 becomes 10 here and 6000 becomes 5000
  // below.
  EXPECT_EQ(ProjectParameters.returnPeriod[0], 10);
  EXPECT_EQ(ProjectParameters.agStar[0], 69);  // below 30 years: the 30-year column
  EXPECT_EQ(Raised(), InvalidationPushover);
  Type(w->Prc, "6000");
  EXPECT_EQ(ProjectParameters.returnPeriod[3], 5000);
  EXPECT_EQ(ProjectParameters.agStar[3], 461);
  // The ground acceleration used for limit state 3 has to follow its newly computed agStar.
  EXPECT_EQ(ProjectParameters.groundAcceleration[6], 461);
}

TEST_F(SeismicWindow, BehaviourFactorRangeAndLabelFollowTheTab) {
  ProjectParameters.seismicZone = 2;
  TtbPsm* w = OpenPsm();
  ASSERT_NE(w, nullptr);
  w->TabControl->setCurrentIndex(2);
  EXPECT_EQ(w->LbQo->text(), QStringLiteral("q"));
  Type(w->Qo, "12");
  // The factors are stored in pairs, horizontal then vertical, at twice the tab index, so tab 2
  // writes to 4 and 5. As q they are at least 1.00 and the horizontal one at most 9.00: 12 becomes
  // 900 and 0.2 becomes 100.
  EXPECT_EQ(ProjectParameters.spectrumFactors[4], 900);
  Type(w->Qv, "0.2");
  EXPECT_EQ(ProjectParameters.spectrumFactors[5], 100);
  w->TabControl->setCurrentIndex(1);
  EXPECT_EQ(w->LbQo->text(), QStringLiteral("eta"));
  Type(w->Qo, "0.2");
  // On tab 1 the same edit holds eta, limited to 0.50 to 1.00, so 0.2 becomes 50 and 3 becomes
  // 100.
  EXPECT_EQ(ProjectParameters.spectrumFactors[2], 50);
  Type(w->Qo, "3");
  EXPECT_EQ(ProjectParameters.spectrumFactors[2], 100);
}

TEST_F(SeismicWindow, CornerPeriodsStayInTheirOrder) {
  ProjectParameters.seismicZone = 2;
  // The periods of limit state 1, edited on tab 1. The first three of its six entries are TB, TC
  // and TD in hundredths of a second.
  int16_t* h = ProjectParameters.spectrumPeriods + 6 * 1;
  h[0] = 10;
  h[1] = 30;
  h[2] = 120;
  TtbPsm* w = OpenPsm();
  ASSERT_NE(w, nullptr);
  w->TabControl->setCurrentIndex(1);
  Type(w->Tbo, "0.5");
  EXPECT_EQ(h[0], 30);  // not above TC
  Type(w->Tdo, "0.1");
  EXPECT_EQ(h[2], 30);  // not below TC
  Type(w->Tdo, "9");
  // 9 s is cut to the upper limit of 4.00 s, which also makes room for the next step.
  EXPECT_EQ(h[2], 400);
  Type(w->Tco, "5");
  // TC is capped by the TD just stored: 5 s gives 500 and is cut to 400. With TD still at 30 the
  // result would be 30, so the order of these edits matters.
  EXPECT_EQ(h[1], 400);
}

TEST_F(SeismicWindow, UseClassSwitchesTheDamageAndOperationalChecks) {
  ProjectParameters.seismicZone = 2;
  ProjectParameters.useClass = 1;
  // The defaults are filled in after the use class is set to 1, and the assertion below makes sure
  // that the drift check starts out under the damage limit state.
  SetLimitStateDefaults();
  ASSERT_EQ(LimitStateTable[LimitStateSeismicDamage].interstoreyDriftCheck, 1);
  TtbPsm* w = OpenPsm();
  ASSERT_NE(w, nullptr);
  Choose(w->CmbClasse, 2);
  EXPECT_EQ(ProjectParameters.useClass, 2);
  // Class 2 moves the drift check from the damage to the operational limit state and turns on the
  // stress check for damage.
  EXPECT_EQ(LimitStateTable[LimitStateSeismicDamage].interstoreyDriftCheck, 0);
  EXPECT_EQ(LimitStateTable[LimitStateSeismicDamage].stressCheck, 1);
  EXPECT_EQ(LimitStateTable[LimitStateSeismicOperational].interstoreyDriftCheck, 1);
  // 75 years with a 10% probability of exceedance: -75 / ln(1 - 0.10) = 711.8, rounded to 712.
  EXPECT_EQ(ProjectParameters.returnPeriod[2], 712);  // VR 75
  EXPECT_EQ(w->Pru->text(), QStringLiteral("712"));
  EXPECT_EQ(Raised(), InvalidationPushover);
}

TEST_F(SeismicWindow, DuctilityResetsTheBehaviourFactor) {
  ProjectParameters.seismicZone = 2;
  ProjectParameters.ductilityClass = 1;
  TtbPsm* w = OpenPsm();
  ASSERT_NE(w, nullptr);
  // The class starts at 1, so choosing 0 is a real change, which sets ka and works out q again.
  Choose(w->CmbDutt, 0);
  EXPECT_EQ(ProjectParameters.ka, 450);
  EXPECT_EQ(ProjectParameters.spectrumFactors[4], 585);  // 1 x 1 x 4.5 x 1.3
}

TEST_F(SeismicWindow, LeavingTheWindowKeepsATypedReturnPeriod) {
  ProjectParameters.seismicZone = 2;
  TtbPsm* w = OpenPsm();
  ASSERT_NE(w, nullptr);
  // Leaving commits the edits, so the displayed texts have to convert back to the stored values
  // exactly. A loss in rounding would discard results without any typing.
  w->FormDeactivate();
  EXPECT_EQ(Raised(), 0);  // nothing typed, nothing discarded
  w->Pro->setText(QStringLiteral("45"));
  const WindowClassEntry* entry = FindWindowClass(WindowName::tbPsm);
  ASSERT_TRUE(entry && entry->commit);
  entry->commit(w);
  EXPECT_EQ(ProjectParameters.returnPeriod[0], 45);
  EXPECT_EQ(w->Pro->text(), QStringLiteral("45"));
  EXPECT_EQ(Raised(), InvalidationPushover);
}

TEST_F(SeismicWindow, CollapseTabNeitherShowsNorCommitsItsBehaviourFactors) {
  ProjectParameters.seismicZone = 2;
  TtbPsm* w = OpenPsm();
  ASSERT_NE(w, nullptr);
  w->TabControl->setCurrentIndex(2);
  // The initial q: 1 x 1 x 3 x 1.3 = 3.90.
  EXPECT_EQ(w->Qo->text(), QStringLiteral("3.90"));
  w->TabControl->setCurrentIndex(3);
  EXPECT_TRUE(w->Qo->isHidden());
  EXPECT_TRUE(w->Qv->isHidden());
  EXPECT_TRUE(w->GuidaFattoriO->isHidden());
  // The hidden edits still hold the SLV texts: the collapse factors keep theirs.
  w->FormDeactivate();
  // A commit that ignored the hidden state would write the 3.90 left in the edit here as 390.
  EXPECT_EQ(ProjectParameters.spectrumFactors[6], 100);
  EXPECT_EQ(ProjectParameters.spectrumFactors[7], 100);
  EXPECT_EQ(ProjectParameters.spectrumFactors[4], 390);
  EXPECT_EQ(Raised(), 0);
}

TEST_F(SeismicWindow, SwitchingTabsKeepsWhatWasTypedOnTheTabLeft) {
  ProjectParameters.seismicZone = 2;
  TtbPsm* w = OpenPsm();
  ASSERT_NE(w, nullptr);
  w->TabControl->setCurrentIndex(1);
  // Left uncommitted on purpose. The tab change has to store it under the tab being left, limit
  // state 1, before the edit is filled with the value of tab 0.
  w->Sso->setText(QStringLiteral("1.25"));
  w->TabControl->setCurrentIndex(0);
  EXPECT_EQ(ProjectParameters.ssHorizontal[1], 125);
  EXPECT_EQ(w->Sso->text(), QStringLiteral("%1").arg(OptionWindow::Fixed(ProjectParameters.ssHorizontal[0] / 100.0, 2)));
}

TEST_F(SeismicWindow, DefaultSpectrumOfTheTabDiscardsTheResultsOnlyWhenItChanges) {
  ProjectParameters.seismicZone = 2;
  ProjectParameters.soilCategory = 2;
  ProjectParameters.siteFromCoordinates = 0;
  // The order matters: the hazard is read for the return periods, and the spectrum parameters are
  // derived from the hazard. Afterwards the record already holds the defaults, so the first click
  // has nothing to change.
  ComputeReturnPeriods();
  ASSERT_TRUE(UpdateSiteHazard());
  ComputeSpectrumParameters();
  TtbPsm* w = OpenPsm();
  ASSERT_NE(w, nullptr);
  w->DefaultSpettri->click();
  EXPECT_EQ(Raised(), 0);
  w->TabControl->setCurrentIndex(2);
  Type(w->Tbo, "0.1");
  // Clears the level raised by typing TB, so that the one checked at the end comes from the
  // button.
  Analysed();
  w->DefaultSpettri->click();
  // TB is a third of TC: 0.51 / 3 = 0.17, stored at the first SLV entry.
  EXPECT_EQ(ProjectParameters.spectrumPeriods[12], 17);
  EXPECT_EQ(w->Tbo->text(), QStringLiteral("0.17"));
  EXPECT_EQ(Raised(), InvalidationPushover);
}

TEST_F(SeismicWindow, Codes1996ShowTheirPanel) {
  ProjectParameters.designCode = DesignCodeAllowable96;
  ProjectParameters.seismicZone = 0;
  TtbPsm* w = OpenPsm();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->PanelNtc08->isHidden());
  EXPECT_FALSE(w->Cs96->isEnabled());
  Choose(w->CmbZona96, 2);
  EXPECT_EQ(ProjectParameters.seismicZone, 2);
  // In hundredths: zone 2 gives 7, shown as 0.07.
  EXPECT_EQ(ProjectParameters.seismicCoefficient96, 7);
  EXPECT_EQ(ProjectParameters.seismicLimitStates, 0);
  EXPECT_TRUE(w->Cs96->isEnabled());
  EXPECT_EQ(w->Cs96->text(), QStringLiteral("0.07"));
  Analysed();
  Type(w->Ff96, "2");
  // 2 gives 200 and is cut to the maximum of 160. The zero typed below is lifted to the minimum of
  // 1.
  EXPECT_EQ(ProjectParameters.foundationCoefficient96, 160);
  Type(w->Cs96, "0");
  EXPECT_EQ(ProjectParameters.seismicCoefficient96, 1);
  EXPECT_EQ(Raised(), InvalidationPushover);
}

TEST_F(SeismicWindow, ChoosingDm2008ComputesTheSiteHazardOfTheZone) {
  ProjectParameters.designCode = DesignCodeAllowable96;
  ProjectParameters.seismicZone = 2;
  ProjectParameters.soilCategory = 2;
  // The hazard of the zone depends on the return periods, so they are computed before the code is
  // changed. No window is open here: choosing the code has to fill in the seismic data by itself.
  ComputeReturnPeriods();
  ChooseDesignCode(ItemDm2008);
  EXPECT_EQ(ProjectParameters.agStar[SeismicSLV], 250);
  EXPECT_EQ(ProjectParameters.ssHorizontal[SeismicSLV], 134);
  ChooseDesignCode(ItemLimitStates96);
  EXPECT_EQ(ProjectParameters.seismicCoefficient96, 7);
}

// ---- spectral factors ---------------------------------------------------------------------

TEST_F(SeismicWindow, SpectralFactorsDefaultsAndProduct) {
  ProjectParameters.seismicZone = 2;
  TtbPsm* psm = OpenPsm();
  ASSERT_NE(psm, nullptr);
  psm->TabControl->setCurrentIndex(2);
  psm->GuidaFattoriO->click();
  // The window is waited for, because it need not exist yet when click() returns.
  ASSERT_TRUE(WaitUntil([] { return tbPsmQ != nullptr; }));
  TtbPsmQ* w = tbPsmQ;
  w->Reload();
  EXPECT_EQ(w->qo->text(), QStringLiteral("3.90"));
  EXPECT_EQ(w->qv->text(), QStringLiteral("1.50"));
  EXPECT_EQ(w->EditDutts->text(), QStringLiteral("Classe B [bassa]"));
  EXPECT_EQ(w->EtaO->text(), QStringLiteral("0.66"));
  EXPECT_EQ(Raised(), 0);

  Type(w->Kr, "0.8");
  Type(w->Kw, "0.9");
  Type(w->Rs, "1.15");
  // q is recomputed after each factor, so this value needs all three edits.
  EXPECT_EQ(ProjectParameters.spectrumFactors[4], 248);  // 0.8 x 0.9 x 3 x 1.15 = 2.484
  EXPECT_EQ(w->qo->text(), QStringLiteral("2.48"));
  EXPECT_EQ(Raised(), InvalidationPushover);
  Type(w->Kr, "7");
  // The typed factors have ranges as well: 7 is cut to 6.00, and 0.3 for kw is lifted to 0.50.
  EXPECT_EQ(ProjectParameters.kr, 600);
  Type(w->Kw, "0.3");
  EXPECT_EQ(ProjectParameters.kw, 50);
}

TEST_F(SeismicWindow, SpectralFactorsHeightIrregularityLowersQByAFifth) {
  TtbPsmQ* w = Open<TtbPsmQ>(WindowName::tbPsmQ);
  ASSERT_NE(w, nullptr);
  w->Reload();
  Choose(w->ComboRegoh, 1);
  EXPECT_EQ(ProjectParameters.kr, 80);
  // 0.8 x 1 x 3 x 1.3 = 3.12, a fifth below the initial 3.90.
  EXPECT_EQ(ProjectParameters.spectrumFactors[4], 312);
  Choose(w->ComboTipos, 2);
  EXPECT_EQ(ProjectParameters.ka, 300);
  EXPECT_EQ(ProjectParameters.overstrengthRatio, 110);
}

TEST_F(SeismicWindow, SpectralFactorsRestoreTheViscousFactors) {
  ProjectParameters.spectrumFactors[2] = 80;
  TtbPsmQ* w = Open<TtbPsmQ>(WindowName::tbPsmQ);
  ASSERT_NE(w, nullptr);
  // Reloading this window is more than a display step: it puts the viscous factor back from 80 to
  // 66 and, since that is a change, discards the pushover results.
  w->Reload();
  EXPECT_EQ(ProjectParameters.spectrumFactors[2], 66);
  EXPECT_EQ(Raised(), InvalidationPushover);
}

// ---- the menus ------------------------------------------------------------------------------

TEST(OptionWindowMenus, TheMenusOpenTheFourWindows) {
  TestApplication();
  Windows().Clear();
  ClearWindowClasses();
  RecordingUserInterface ui;
  auto* form = new TMainForm();
  form->show();
  EXPECT_TRUE(WaitExposed(form));
  CreateBuilding();
  ProjectParameters.seismicZone = 2;  // the guide buttons need a seismic site
  RegisterSeismicWindows();
  RegisterAnalysisOptionWindows();
  form->UpdateMenuItems();
  for (const char* action : {"ActionpSismici", "OpzioniAnalisi", "ActionOpzioniMod"}) {
    ASSERT_NE(form->Action(action), nullptr) << action;
    // "Opzioni Modellazione" is a hidden entry.
    form->Action(action)->setVisible(true);
    // trigger() does nothing on a disabled action, so the state left by UpdateMenuItems() is
    // overridden.
    form->Action(action)->setEnabled(true);
    form->Action(action)->trigger();
  }
  EXPECT_TRUE(WaitUntil([&] { return Windows().IsOpen(WindowName::tbPsm); }));
  EXPECT_TRUE(Windows().IsOpen(WindowName::tbOan));
  EXPECT_TRUE(Windows().IsOpen(WindowName::tbOmo));
  ASSERT_NE(tbPsm, nullptr);
  tbPsm->GuidaFattoriV->click();
  EXPECT_TRUE(WaitUntil([&] { return Windows().IsOpen(WindowName::tbPsmQ); }));
  // The three windows opened from the menus plus the spectral factors, each in its own subwindow.
  EXPECT_EQ(form->MdiArea()->subWindowList().size(), 4);

  // The analysis takes what is still typed in the seismic parameters (the
  // active form) and in the analysis options.
  ASSERT_NE(tbOan, nullptr);
  // Both texts are set without ending the edit. One window will be active and the other not, so
  // the analysis command has to commit more than the active form.
  tbOan->E12->setText(QStringLiteral("0.3"));
  tbPsm->Pro->setText(QStringLiteral("44"));
  // The work area activates subwindows, not the widgets inside them, so the one that holds tbPsm
  // is searched for.
  for (QMdiSubWindow* sub : form->MdiArea()->subWindowList())
    if (sub->widget() == tbPsm) form->MdiArea()->setActiveSubWindow(sub);
  Settle();
  ASSERT_EQ(ActiveForm(), tbPsm);
  form->Action("ActionAnalisi")->setEnabled(true);
  form->Action("ActionAnalisi")->trigger();
  EXPECT_EQ(ProjectParameters.supportTorsionFactor, 30);
  EXPECT_EQ(ProjectParameters.returnPeriod[0], 44);
  // Deleting the main form takes the option windows with it, and their global pointers must become
  // null. The registry and the building are cleared after that.
  delete form;
  EXPECT_TRUE(WaitUntil([] { return tbPsm == nullptr; }));
  EXPECT_EQ(tbOan, nullptr);
  ClearWindowClasses();
  Windows().Clear();
  DestroyBuilding();
}

// ---- in the work area ----------------------------------------------------------------------

// The seismic parameters window in the work area of the main window: the
// panels of the codes differ in size, and the window's frame follows the
// panel of the code chosen while it is open (as the design-code window does
// it), within the work area, back to the size it opened at with its first
// code.
class SeismicWindowInWorkArea : public MainFormWithModelWindow {
 protected:
  void SetUp() override {
    MainFormWithModelWindow::SetUp();
    RegisterSeismicWindows();
    ProjectParameters.designCode = DesignCode2008;
  }
  void TearDown() override {
    // Closed while the main window still exists, since the base class takes that down.
    if (tbPsm) tbPsm->Close();
    Settle();
    MainFormWithModelWindow::TearDown();
  }
};

TEST_F(SeismicWindowInWorkArea, ItsFrameFollowsThePanelOfTheCodeChosenWhileItIsOpen) {
  auto* w = dynamic_cast<TtbPsm*>(ShowOrCreate(WindowName::tbPsm));
  ASSERT_NE(w, nullptr);
  // A widget placed in the work area has the subwindow as its parent, and that is where the frame
  // and its size are found.
  auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
  ASSERT_NE(sub, nullptr);
  ASSERT_TRUE(WaitUntil([w] { return w->isVisible(); }));
  Settle();
  const QSize opened = sub->size();
  const QSize panel2008 = w->size();
  ASSERT_EQ(opened, panel2008.grownBy(sub->contentsMargins()));
  // Subwindow positions are relative to the viewport, so the area starts at the origin.
  const QRect area(QPoint(0, 0), form->MdiArea()->viewport()->size());

  // The code is changed directly in the record, so Reload() is what makes the open window switch
  // its panel.
  ProjectParameters.designCode = DesignCodeAllowable96;
  w->Reload();
  // Waits for the panel to change size first. Otherwise the frame check below could pass on the
  // old sizes, which already match.
  ASSERT_TRUE(WaitUntil([&] { return w->size() != panel2008; }));
  EXPECT_TRUE(WaitUntil([&] { return sub->size() == w->size().grownBy(sub->contentsMargins()); }))
      << sub->width() << "x" << sub->height() << " round " << w->width() << "x" << w->height();
  EXPECT_TRUE(area.contains(sub->geometry()));

  ProjectParameters.designCode = DesignCode2008;
  w->Reload();
  // Compared with the size at opening and not just with the panel, so a frame that drifts by a few
  // pixels on each change of code is caught.
  EXPECT_TRUE(WaitUntil([&] { return sub->size() == opened; }))
      << sub->width() << "x" << sub->height() << " for " << opened.width() << "x" << opened.height();
  EXPECT_TRUE(area.contains(sub->geometry()));
}

}  // namespace
