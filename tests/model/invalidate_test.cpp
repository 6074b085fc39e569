#include "model/hub/invalidate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "model/building.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/hub/flux.h"
#include "model/records/load_condition.h"
#include "model/messages.h"
#include "model/records/project.h"
#include "model/hub/refresh.h"
#include "model/reinforcement/reinf_tables.h"
#include "model/records/slab_zone.h"
#include "model/records/span.h"
#include "model/hub/window_names.h"
#include "tests/support/layer_doubles.h"
#include "tests/support/recording_ui.h"
#include "tests/support/square_plan.h"
#include "tests/support/fresh_building.h"

namespace {

std::set<std::string> Words(const std::string& s) {
  std::set<std::string> words;
  std::istringstream in(s);
  std::string w;
  while (in >> w) words.insert(w);
  return words;
}

// A default building with every derived-data flag set, a structural model and
// a frame analysis object at stage 7, the reinforcement tables allocated, a
// message in every list, every window open and the services of the later
// layers recorded.
class Cascade : public FreshBuildingTest {
 protected:
  void SetUp() override {
    FreshBuildingTest::SetUp();
    MakeSquarePlan();
    Flux.Reset();
    Flux.lastKind = 0;
    Windows().Clear();
    ASSERT_EQ(AllocReinforcementTables(Building), 0);
    for (int flag = FlagModel; flag <= FlagPushoverCurves; ++flag) ProjectStateFlags.flag[flag] = 1;
    Building->saved = 1;
    for (int c = 0; c < kMessageCategories; ++c) MessageList.count[c] = 1;

    analysisLayer_.structuralModelExists = [this] { return model; };
    analysisLayer_.deleteStructuralModel = [this] { model = false, calls.push_back("deleteModel"); };
    analysisLayer_.frameAnalysisStage = [this]() -> int16_t* { return analysis ? &stage : nullptr; };
    analysisLayer_.deleteFrameAnalysis = [this] { analysis = false, calls.push_back("deleteAnalysis"); };
    analysisLayer_.ensureModel = [this] {
      calls.push_back("ensureModel");
      if (modelCanBeMade) ProjectStateFlags.flag[FlagModel] = 1;
    };
    designLayer_.envelopeStresses = [this] { calls.push_back("envelope"); };
    designLayer_.checkAllBeams = [this] { calls.push_back("checkBeams"); };
    designLayer_.checkAllColumns = [this] { calls.push_back("checkColumns"); };
    designLayer_.checkAllFootings = [this] { calls.push_back("checkFootings"); };
    designLayer_.checkAllRafts = [this] { calls.push_back("checkRafts"); };
    nonlinearLayer_.freePushoverResults = [this] { calls.push_back("freePushover"); };
    viewLayer_.rebuildSolidModel = [this] { calls.push_back("rebuildSolid"); };
    viewLayer_.regenerateFrameView = [this] { calls.push_back("regenerateFrameView"); };
  }
  void TearDown() override {
    windows.clear();
    FreshBuildingTest::TearDown();
  }

  void OpenAll() {
    for (const char* name : kWindowNames) windows[name] = std::make_unique<RecordingWindow>(name);
  }
  void Open(const std::string& names) {
    for (const std::string& name : Words(names)) windows[name] = std::make_unique<RecordingWindow>(name);
  }
  std::set<std::string> Closed() const {
    std::set<std::string> names;
    for (const auto& w : windows)
      if (w.second->closes > 0) names.insert(w.first);
    return names;
  }
  std::set<std::string> Reloaded() const {
    std::set<std::string> names;
    for (const auto& w : windows) {
      const std::vector<int> codes = w.second->PostedCodes();
      if (std::find(codes.begin(), codes.end(), FormCommandReload) != codes.end()) names.insert(w.first);
    }
    return names;
  }
  bool Called(const std::string& what) const { return std::find(calls.begin(), calls.end(), what) != calls.end(); }

  TestAnalysisLayer analysisLayer_;
  TestDesignLayer designLayer_;
  TestNonlinearLayer nonlinearLayer_;
  TestViewLayer viewLayer_;
  bool model = true;
  bool analysis = true;
  bool modelCanBeMade = false;
  int16_t stage = 7;
  std::vector<std::string> calls;
  std::map<std::string, std::unique_ptr<RecordingWindow>> windows;
};

TEST_F(Cascade, TheAnalysisStageIsLoweredToWhereTheNextAnalysisResumes) {
  const struct {
    int level, from;
    bool kept;
    int to;
  } cases[] = {
      {InvalidationAnalysisSettings, 7, true, 3},
      {InvalidationElasticAnalysis, 7, true, 6},
      {InvalidationPushover, 7, true, 5},
      {InvalidationAnalysisSettings, 2, true, 2},  // never raised
      {InvalidationPushover, 4, true, 4},
      {InvalidationElasticAnalysis, 5, true, 5},   // the seismic stage has not run: it must not be skipped
      {InvalidationRecheck, 7, true, 7},
      {InvalidationUnsaved, 7, true, 7},
      {InvalidationReinforcement, 7, true, 7},
      {InvalidationPushoverSettings, 7, true, 7},
      {InvalidationStructure, 7, false, 0},
      {InvalidationModel, 7, false, 0},
  };
  for (const auto& c : cases) {
    analysis = true;
    stage = static_cast<int16_t>(c.from);
    calls.clear();
    Flux.Invalidate(c.level);
    EXPECT_EQ(analysis, c.kept) << c.level << " from " << c.from;
    EXPECT_EQ(Called("deleteAnalysis"), !c.kept) << c.level;
    if (c.kept) {
      EXPECT_EQ(stage, c.to) << c.level << " from " << c.from;
    }
  }
}

TEST_F(Cascade, LevelZeroAndUnknownLevelsTouchNothing) {
  OpenAll();
  for (int level : {0, 7, 10, 14, -3, 62}) {
    Flux.Invalidate(level);
    EXPECT_EQ(Building->saved, 1) << level;
  }
  for (int flag = FlagModel; flag <= FlagPushoverCurves; ++flag) EXPECT_EQ(ProjectStateFlags.flag[flag], 1);
  EXPECT_TRUE(Closed().empty());
  EXPECT_TRUE(Reloaded().empty());
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(stage, 7);
  EXPECT_GT(ColumnReinfTable.Count(), 0);
}

TEST_F(Cascade, EachLevelClearsItsFlagsAndMarksTheBuildingUnsaved) {
  const std::map<int, std::string> cleared = {
      {InvalidationUnsaved, ""},
      {InvalidationRecheck, ""},
      {InvalidationElasticAnalysis, "2 3 9"},
      {InvalidationPushover, "2 3 4 9 10"},
      {InvalidationAnalysisSettings, "2 3 4 9 10"},
      {InvalidationModel, "1 2 3 4 9 10"},
      {InvalidationStructure, "1 2 3 4 5 6 7 8 9 10"},
      {InvalidationReinforcement, "3 4 9 10"},
      {InvalidationRefreshAll, ""},
      {InvalidationPushoverSettings, "4 10"},
      {InvalidationPushoverResults, "10"},
  };
  for (const auto& c : cleared) {
    for (int flag = FlagModel; flag <= FlagPushoverCurves; ++flag) ProjectStateFlags.flag[flag] = 1;
    Building->saved = 1;
    Flux.Invalidate(c.first);
    std::string got;
    for (int flag = FlagModel; flag <= FlagPushoverCurves; ++flag)
      if (!ProjectStateFlags.flag[flag]) got += (got.empty() ? "" : " ") + std::to_string(flag);
    EXPECT_EQ(got, c.second) << "level " << c.first;
    EXPECT_EQ(Building->saved, 0) << "level " << c.first;
  }
}

// With every window open: the windows each level closes and those it tells to
// reload. The levels of the main chain add the steps of every later level.
TEST_F(Cascade, EachLevelClosesAndReloadsItsWindows) {
  struct Steps {
    std::string closes, reloads;
  };
  const std::map<int, Steps> own = {
      {InvalidationStructure,
       {"grAlp grAlt grApl grAplt grAtp grAtt grScf grEqp grStrv grSpan grSpil grSplt grTer grPia grSca grVspt "
        "grVsco frmVistaTrv frmVistaPil frmVistaPln frmVistaPlt frmVistaPls frmVistaDiaTrv frmVistaDiaPil",
        ""}},
      // No model can be made: the 3D and frame views close with the element views.
      {InvalidationModel,
       {"glMdl frmVistaTel frmVistaTrv frmVistaPil frmVistaPln frmVistaPlt frmVistaPls frmVistaDiaTrv "
        "frmVistaDiaPil",
        "frmVistaPia frmVistaSpe frmModello"}},
      {InvalidationAnalysisSettings, {"", "grLod frmVistaSpe tbPsm tbGre"}},
      {InvalidationPushover, {"grRks grPsh frmVistaPsh grEqp", "tbPsh"}},
      {InvalidationElasticAnalysis,
       {"grSca grStrv grSpil grSpan grSplt grScf grDin grSta grTer grVspt grVsco tbShk frmVistaDiaTrv "
        "frmVistaDiaPil",
        "frmVistaPia frmModello frmVistaTrv frmVistaPil frmVistaPls frmVistaPln frmVistaPlt"}},
      {InvalidationRecheck, {"grQve", "glMdl"}},
      {InvalidationUnsaved, {"", ""}},
  };
  const int chain[] = {InvalidationStructure,        InvalidationModel,           InvalidationAnalysisSettings,
                       InvalidationPushover,         InvalidationElasticAnalysis, InvalidationRecheck,
                       InvalidationUnsaved};
  std::map<int, Steps> expected;
  for (int i = 0; i < 7; ++i) {
    Steps all;
    for (int j = i; j < 7; ++j) {
      all.closes += " " + own.at(chain[j]).closes;
      all.reloads += " " + own.at(chain[j]).reloads;
    }
    expected[chain[i]] = all;
  }
  expected[InvalidationReinforcement] = {"tbShk grPsh frmVistaPsh grEqp tbPsh grRks grQve",
                                         "glMdl frmVistaTrv frmVistaPil frmVistaPln frmVistaPlt frmVistaPls "
                                         "frmModello frmTprw"};
  expected[InvalidationRefreshAll] = {
      "frmVistaTrv frmVistaPil frmVistaPln frmVistaTel frmVistaPlt frmVistaPls frmVistaDiaTrv frmVistaDiaPil",
      "glMdl frmVistaPia frmVistaSpe grLiv grMon grCam grCso grSzt grSzp grTso grBat grTrv grPil grSol grAlt grAtt grAlp "
      "grAtp grApl grAplt grSta grDin grPia grTer grFep grFet grSpp grSpt grSppl grSpa grFepa grSlv grQve grGen grScf grCls grPln grOdm"};
  expected[InvalidationPushoverSettings] = {"grRks grPsh frmVistaPsh grEqp", "tbPsh glMdl"};
  expected[InvalidationPushoverResults] = {"grPsh frmVistaPsh grRks grEqp", "tbPsh glMdl"};

  model = false;
  for (const auto& e : expected) {
    OpenAll();
    Flux.Invalidate(e.first);
    const std::set<std::string> closes = Words(e.second.closes);
    std::set<std::string> reloads;
    for (const std::string& w : Words(e.second.reloads))
      if (!closes.count(w)) reloads.insert(w);  // a window closed first is not told to reload
    EXPECT_EQ(Closed(), closes) << "level " << e.first;
    EXPECT_EQ(Reloaded(), reloads) << "level " << e.first;
    windows.clear();
    Windows().Clear();
  }
}

TEST_F(Cascade, StructureFreesTheDesignsAndTheModelButKeepsTheModelMessages) {
  ASSERT_GT(BeamReinfTable.Levels(), 0);
  Flux.Invalidate(InvalidationStructure);
  EXPECT_EQ(ColumnReinfTable.Count(), 0);
  EXPECT_EQ(FootingReinfTable.Count(), 0);
  EXPECT_EQ(BeamReinfTable.Levels(), 0);
  EXPECT_EQ(RaftReinfTable.Count(), 0);
  EXPECT_FALSE(model);
  EXPECT_EQ(MessageList.count[0], 1);
  for (int c = 1; c < kMessageCategories; ++c) EXPECT_EQ(MessageList.count[c], 0) << c;

  // Without a model nothing is deleted and every message list stays.
  calls.clear();
  for (int c = 0; c < kMessageCategories; ++c) MessageList.count[c] = 1;
  Flux.Invalidate(InvalidationStructure);
  EXPECT_FALSE(Called("deleteModel"));
  for (int c = 0; c < kMessageCategories; ++c) EXPECT_EQ(MessageList.count[c], 1) << c;
}

TEST_F(Cascade, StructureClosesTheElementGridsOfEmptyTables) {
  Open("grPil grTrv grSol");
  Flux.Invalidate(InvalidationStructure);
  EXPECT_TRUE(Closed().empty());
  Dimensions.nc = 0;
  Dimensions.nb = 0;
  Dimensions.ns = 0;
  Flux.Invalidate(InvalidationStructure);
  EXPECT_EQ(Closed(), Words("grPil grTrv grSol"));
}

TEST_F(Cascade, ANewModelIsMadeOnlyForAnOpen3DOrFrameView) {
  // No view that needs the model: no data check.
  Flux.Invalidate(InvalidationModel);
  EXPECT_FALSE(Called("ensureModel"));

  // The model can be made: the 3D view rebuilds its solid and stays.
  Open("glMdl frmVistaTel");
  modelCanBeMade = true;
  analysis = true;
  calls.clear();
  Flux.Invalidate(InvalidationModel);
  EXPECT_EQ(calls, (std::vector<std::string>{"deleteAnalysis", "ensureModel", "rebuildSolid", "freePushover"}));
  EXPECT_TRUE(Closed().empty());
  EXPECT_EQ(ProjectStateFlags.flag[FlagModel], 1);

  // It cannot: both views close.
  modelCanBeMade = false;
  calls.clear();
  Flux.Invalidate(InvalidationModel);
  EXPECT_EQ(calls, (std::vector<std::string>{"ensureModel", "freePushover"}));
  EXPECT_EQ(Closed(), Words("glMdl frmVistaTel"));
}

TEST_F(Cascade, TheFrameViewAloneMakesTheModelAgainOnlyAfterTheCascade) {
  Open("frmVistaTel");
  modelCanBeMade = true;
  calls.clear();
  Flux.Invalidate(InvalidationModel);
  // No check from inside the cascade: the view is asked to make the model
  // itself, and stays open.
  EXPECT_FALSE(Called("ensureModel"));
  EXPECT_TRUE(Called("regenerateFrameView"));
  EXPECT_TRUE(Closed().empty());
  EXPECT_EQ(ProjectStateFlags.flag[FlagModel], 0);
}

TEST_F(Cascade, RecheckRunsOnlyOnAValidAnalysisAndOnlyForMadeDesigns) {
  RecordingUserInterface ui;
  ProjectStateFlags.flag[FlagColumnsDesigned] = 0;
  ProjectStateFlags.flag[FlagRaftsDesigned] = 0;
  ui.StatusBoxShow(" Verifica ...");
  Flux.Invalidate(InvalidationRecheck);
  EXPECT_EQ(calls, (std::vector<std::string>{"envelope", "checkBeams", "checkFootings"}));
  EXPECT_FALSE(ui.open);
  EXPECT_EQ(ProjectStateFlags.flag[FlagBeamsDesigned], 1);  // the designs stay made

  // Without an elastic analysis nothing is checked; the building is still unsaved.
  calls.clear();
  ui.StatusBoxShow(" Verifica ...");
  ProjectStateFlags.flag[FlagElastic] = 0;
  Building->saved = 1;
  Flux.Invalidate(InvalidationRecheck);
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(ui.open);
  EXPECT_EQ(Building->saved, 0);

  // Through level 12 the analysis is gone before the re-check step.
  ProjectStateFlags.flag[FlagElastic] = 1;
  Flux.Invalidate(InvalidationElasticAnalysis);
  EXPECT_TRUE(calls.empty());
}

// Each kind is checked under its own phase, so that its messages go to its
// own list (the rafts' too, not to the footings' before them), and the phase
// shown before the re-check is shown after it.
TEST_F(Cascade, RecheckChecksEachKindUnderItsOwnPhase) {
  std::vector<int> phases;
  designLayer_.checkAllBeams = [&phases] { phases.push_back(ProjectPhase); };
  designLayer_.checkAllColumns = [&phases] { phases.push_back(ProjectPhase); };
  designLayer_.checkAllFootings = [&phases] {
    phases.push_back(ProjectPhase);
    ProjectPhase = PhaseFootings;  // as the footing check leaves it
  };
  designLayer_.checkAllRafts = [&phases] { phases.push_back(ProjectPhase); };
  ProjectPhase = PhaseShakedown;
  Flux.Invalidate(InvalidationRecheck);
  EXPECT_EQ(phases, (std::vector<int>{PhaseBeams, PhaseColumns, PhaseFootings, PhaseRafts}));
  EXPECT_EQ(ProjectPhase, PhaseShakedown);
}

TEST_F(Cascade, PushoverSettingsKeepTheResultRecordsAndDiscardingThemFreesThem) {
  const struct {
    int level;
    bool freed;
  } cases[] = {
      {InvalidationPushoverSettings, false}, {InvalidationPushoverResults, true}, {InvalidationPushover, true},
      {InvalidationReinforcement, true},     {InvalidationElasticAnalysis, false}, {InvalidationRecheck, false},
  };
  for (const auto& c : cases) {
    calls.clear();
    Flux.Invalidate(c.level);
    EXPECT_EQ(Called("freePushover"), c.freed) << c.level;
  }

  for (int c = 0; c < kMessageCategories; ++c) MessageList.count[c] = 1;
  Flux.Invalidate(InvalidationPushoverResults);
  EXPECT_EQ(MessageList.count[PhasePushover], 1);
  Flux.Invalidate(InvalidationPushoverSettings);
  for (int c = 0; c < kMessageCategories; ++c) EXPECT_EQ(MessageList.count[c], c == PhasePushover ? 0 : 1) << c;
}

TEST_F(Cascade, AnalysisSettingsMarkTheLoadConditionsInUse) {
  for (int i = 0; i < Dimensions.nlod; ++i) LoadConditionTable[i].u = 0;
  Flux.Invalidate(InvalidationElasticAnalysis);
  EXPECT_EQ(LoadConditionTable[0].u, 0);
  Flux.Invalidate(InvalidationAnalysisSettings);
  EXPECT_NE(LoadConditionTable[0].u, 0);  // the permanent condition is always in use
}

TEST_F(Cascade, NotifyChangeRefreshesBeforeItInvalidates) {
  // The views still open when the edit is reported receive its refresh, then
  // the cascade closes the stale ones.
  Open("grTrv grStrv");
  Flux.NotifyChange(ChangeSectionUse, InvalidationStructure);
  EXPECT_EQ(windows["grTrv"]->PostedCodes(), std::vector<int>{FormCommandReload});
  EXPECT_EQ(windows["grStrv"]->closes, 1);
  EXPECT_EQ(Flux.lastKind, ChangeSectionUse);
}

}  // namespace

namespace {

// The count of the changes of results and checks (ChecksRevision), which the
// open reinforcement views read to lay out, check and draw their member
// afresh: it moves where the elastic results go, where the designs are
// checked again, where bars are edited and at the refresh of everything,
// and nowhere else; each move tells those views to reload.
TEST_F(Cascade, TheChecksCountMovesWhereResultsOrChecksChange) {
  const struct {
    int level;
    bool elastic;  // the elastic analysis present before
    bool moves;
  } cases[] = {
      {InvalidationNone, true, false},
      {InvalidationUnsaved, true, false},
      {InvalidationPushoverSettings, true, false},
      {InvalidationPushoverResults, true, false},
      {InvalidationRecheck, false, false},  // nothing to check again without an analysis
      {InvalidationRecheck, true, true},
      {InvalidationElasticAnalysis, true, true},
      {InvalidationPushover, true, true},
      {InvalidationAnalysisSettings, true, true},
      {InvalidationModel, true, true},
      {InvalidationStructure, true, true},
      {InvalidationReinforcement, true, true},
      {InvalidationRefreshAll, true, true},
  };
  const char* const views[] = {WindowName::frmVistaTrv, WindowName::frmVistaPil, WindowName::frmVistaPls,
                               WindowName::frmVistaPln, WindowName::frmVistaPlt};
  for (const auto& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + (c.elastic ? ", analysed" : ", not analysed"));
    for (int flag = FlagModel; flag <= FlagPushoverCurves; ++flag) ProjectStateFlags.flag[flag] = 1;
    ProjectStateFlags.flag[FlagElastic] = c.elastic ? 1 : 0;
    model = true;
    for (const char* v : views) Open(v);
    const uint64_t before = ChecksRevision();
    Flux.Invalidate(c.level);
    EXPECT_EQ(ChecksRevision() != before, c.moves);
    if (c.moves) {
      for (const char* v : views) {
        if (windows.at(v)->closes == 0) {
          EXPECT_EQ(Reloaded().count(v), 1u) << v;
        }
      }
    }
    windows.clear();
    Windows().Clear();
  }
  // The re-check of the designs moves it whoever runs it (the analysis, the
  // shakedown).
  const uint64_t before = ChecksRevision();
  RecheckDesigns();
  EXPECT_NE(ChecksRevision(), before);
}

}  // namespace
