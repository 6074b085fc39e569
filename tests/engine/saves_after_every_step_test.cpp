// A building taken through the commands in the orders an engineer takes them
// (a seismic zone or the design code set or changed between two analyses,
// after a design, a pushover or a shakedown; the analysis kind or the modal
// options changed; a column line or a level added after a design), saved
// after every step as the main window saves it. Every file written opens
// whole (no value held, no part dropped, the flags it was saved with) and
// saves again byte for byte; and a file that holds an analysis equals what a
// fresh analysis of the same data writes, so the state the commands left in
// memory is the one the program makes from scratch. A save that finds a part
// it cannot write as the building holds it says which table and why.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "analysis/check/check_data.h"
#include "analysis/frame/elastic_analysis.h"
#include "analysis/frame/telaio3d.h"
#include "analysis/model/modello.h"
#include "analysis/seismic/seismic_hazard.h"
#include "model/building.h"
#include "model/files/project_file.h"
#include "model/hub/flux.h"
#include "model/hub/invalidate.h"
#include "model/layers.h"
#include "model/messages.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/level.h"
#include "model/records/project.h"
#include "model/records/results.h"
#include "model/records/shakedown_summary.h"
#include "model/reinforcement/reinf_tables.h"
#include "nonlinear/pushover/pushover_evaluation.h"
#include "nonlinear/pushover/pushover_run.h"
#include "nonlinear/shakedown/shake.h"
#include "platform/strings.h"
#include "tests/support/fresh_building.h"
#include "tests/support/grid_building.h"
#include "tests/support/recording_ui.h"
#include "tests/support/test_folder.h"

namespace fs = std::filesystem;

namespace {

std::string Flags(const ProjectStateFlagsRecord& f) {
  std::string s;
  for (uint8_t b : f.flag) s += b ? '1' : '0';
  return s;
}

// ---- the commands, as the windows run them --------------------------------------------------

// "Parametri sismici", the zone of the 2008 code (0 non-seismic, 1 to 4).
void SetZone(int zone) {
  ProjectParameters.seismicZone = static_cast<int16_t>(zone);
  if (zone >= 1 && zone <= 4 && Analysis().UpdateSiteHazard()) Analysis().ComputeSpectrumParameters();
  Flux.NotifyChange(ChangeDesignSettings, InvalidationPushover);
}

// The design-code window.
void SetCode(int code) {
  ProjectParametersRecord& p = ProjectParameters;
  p.designCode = static_cast<int16_t>(code);
  Flux.NotifyChange(ChangeDesignSettings, InvalidationAnalysisSettings);
  if (code == DesignCode2008) {
    if (Analysis().UpdateSiteHazard()) Analysis().ComputeSpectrumParameters();
  } else {
    p.seismicLimitStates = 0;
    p.seismicZone = std::min<int16_t>(p.seismicZone, 3);
  }
}

// "Opzioni di analisi": static (0) or modal (1), and the vertical complement.
void SetAnalysisKind(int kind) {
  ProjectParameters.analysisKind = static_cast<int16_t>(kind);
  if (kind == 0) ProjectParameters.modalCombination = 0;
  Flux.Invalidate(InvalidationPushover);
}
void SetVerticalComplement() {
  ProjectParameters.modalComplementV = 1;
  ProjectParameters.modalComplementH = 1;
  Flux.Invalidate(InvalidationElasticAnalysis);
}

void Analyse() { ASSERT_TRUE(RunElasticAnalysisAction()); }

// "Progetto > Armatura > Tutto".
void DesignAll() {
  DesignLayer& d = Design();
  const struct {
    int phase, flag;
    void (DesignLayer::*design)();
    void (DesignLayer::*check)();
  } kinds[] = {{PhaseBeams, FlagBeamsDesigned, &DesignLayer::DesignBeams, &DesignLayer::CheckAllBeams},
               {PhaseColumns, FlagColumnsDesigned, &DesignLayer::DesignColumns, &DesignLayer::CheckAllColumns},
               {PhaseFootings, FlagFootingsDesigned, &DesignLayer::DesignFootings, &DesignLayer::CheckAllFootings}};
  for (const auto& k : kinds) {
    ProjectPhase = k.phase;
    (d.*k.design)();
    (d.*k.check)();
    ProjectStateFlags.flag[k.flag] = 1;
  }
  ProjectStateFlags.flag[FlagPushover] = ProjectStateFlags.flag[FlagPushoverCurves] = 0;
}

// The pushover panel's "Analisi", evaluated.
void Push() {
  PushoverOutcome outcome;
  ASSERT_TRUE(RunPushover(nullptr, &outcome)) << outcome.message;
  ProjectStateFlags.flag[FlagPushover] = 1;
  ProjectStateFlags.flag[FlagPushoverCurves] = EvaluatePushoverResults() ? 1 : 0;
}

// The shakedown panel, both slots, then the designs checked again.
void Shake() {
  ProjectPhase = PhaseShakedown;
  const struct {
    int slot, flag;
  } slots[] = {{UltimateShakedownSlot(), FlagShakedownUL}, {LifeSafetyShakedownSlot(), FlagShakedownSV}};
  for (const auto& s : slots) {
    ProjectStateFlags.flag[s.flag] = 0;
    ShakedownOutcome outcome;
    RunShakedownSlot(s.slot, nullptr, &outcome);
    ProjectStateFlags.flag[s.flag] = outcome.beyondFields ? 0 : 1;
  }
  RecheckDesigns();
}

// "Montanti" and "Livelli": a line inserted past the others, a level under
// the roof.
void AddColumnLine() {
  Flux.NotifyChange(ChangeColumnLineData, InvalidationStructure);
  ColumnLineRecord line = CurrentObjectTemplates.columnLine;
  line.xf = 20000;
  line.yf = 20000;
  ASSERT_TRUE(InsertColumnLine(Dimensions.nc, line));
  Flux.NotifyChange(ChangeColumnLineData, InvalidationStructure);
}
void AddLevel() {
  ASSERT_TRUE(InsertLevel(Dimensions.nl - 1, CurrentObjectTemplates.level));
  Flux.NotifyChange(ChangeLevelData, InvalidationStructure);
}

struct Step {
  const char* name;
  std::function<void()> run;
};

struct Order {
  const char* name;
  std::vector<Step> steps;
};

const Step kAnalyse{"analisi", Analyse};
const Step kDesign{"progetto", DesignAll};
const Step kPush{"pushover", Push};
const Step kShake{"adattamento", Shake};
Step Zone(int zone) {
  return {zone == 0 ? "zona 0" : zone == 2 ? "zona 2" : "zona 3", [zone] { SetZone(zone); }};
}

std::vector<Order> Orders() {
  return {
      {"zone set between two static analyses",
       {{"statica", [] { SetAnalysisKind(0); }}, kAnalyse, Zone(2), kAnalyse}},
      {"zone set between two modal analyses", {kAnalyse, Zone(2), kAnalyse}},
      {"zone taken away", {Zone(2), kAnalyse, Zone(0), kAnalyse}},
      {"zone changed", {Zone(2), kAnalyse, Zone(3), kAnalyse}},
      {"code changed and back",
       {Zone(2), kAnalyse, {"DM96", [] { SetCode(DesignCodeLimitStates96); }}, kAnalyse,
        {"DM2008", [] { SetCode(DesignCode2008); }}, kAnalyse}},
      {"analysis kind changed and back",
       {Zone(2), kAnalyse, {"statica", [] { SetAnalysisKind(0); }}, kAnalyse,
        {"dinamica", [] { SetAnalysisKind(1); }}, kAnalyse}},
      {"vertical complement set", {Zone(2), kAnalyse, {"complementare", SetVerticalComplement}, kAnalyse}},
      {"zone set after a design", {kAnalyse, kDesign, Zone(2), kAnalyse, kDesign}},
      {"zone changed after a pushover and a shakedown",
       {Zone(2), kAnalyse, kDesign, kPush, kShake, Zone(3), kAnalyse, kPush, kShake}},
      {"column line added after a design", {Zone(2), kAnalyse, kDesign, {"montante", AddColumnLine}, kAnalyse}},
      {"level added after a design", {Zone(2), kAnalyse, kDesign, {"livello", AddLevel}, kAnalyse}},
  };
}

class SavesAfterEveryStep : public FreshBuildingTest {
 protected:
  void SetUp() override {
    FreshBuildingTest::SetUp();
    dir_ = FreshTestFolder("saves-after-every-step");
    ui_.defaultAnswer = AnswerOk;
  }
  void TearDown() override {
    DeleteFrameAnalysis();
    DeleteStructuralModel();
    FreshBuildingTest::TearDown();
  }

  // Two bays by one, two storeys, slabs, as the grids make it.
  static void MakeBuilding() {
    CreateBuilding();
    Flux.Reset();
    MakeGridBuilding(2, 1, 2, 5000, true);
    ProjectStateFlags.flag[FlagModel] = CheckData() ? 1 : 0;
  }

  // Opens `file` into a new building, as "File > Apri" does; the boxes the
  // opening shows.
  std::vector<std::string> Open(const fs::path& file) {
    CreateBuilding();
    ui_.Reset();
    EXPECT_TRUE(Building->Open(ProjectFileBinary, file.string())) << file << ": " << ProjectFileFailure();
    std::vector<std::string> boxes;
    for (const auto& box : ui_.messageBoxes) boxes.push_back(box.text);
    return boxes;
  }

  // The analysis again from the data, as pelsar-batch analyse runs it: the
  // designs kept and checked again, no shakedown.
  static void AnalyseAfresh() {
    const ProjectStateFlagsRecord opened = ProjectStateFlags;
    InvalidateModel();
    ProjectStateFlags.flag[FlagModel] = CheckData() ? 1 : 0;
    ASSERT_TRUE(RunElasticAnalysisAction());
    for (int flag : {FlagBeamsDesigned, FlagColumnsDesigned, FlagFootingsDesigned, FlagRaftsDesigned})
      ProjectStateFlags.flag[flag] = opened.flag[flag];
    RecheckDesigns();
  }

  fs::path dir_;
  RecordingUserInterface ui_;
};

TEST_F(SavesAfterEveryStep, EveryFileOpensWholeSavesAgainAsItIsAndEqualsAFreshAnalysis) {
  struct Saved {
    std::string what;
    fs::path file;
    std::string flags;
  };
  std::vector<Saved> saved;
  int order = 0;
  for (const Order& o : Orders()) {
    SCOPED_TRACE(o.name);
    MakeBuilding();
    ASSERT_EQ(ProjectStateFlags.flag[FlagModel], 1);
    int k = 0;
    std::string done;
    for (const Step& s : o.steps) {
      done += std::string(done.empty() ? "" : ", ") + s.name;
      ASSERT_NO_FATAL_FAILURE(s.run()) << done;
      const fs::path file = dir_ / ("o" + std::to_string(order) + "-" + std::to_string(++k) + ".pel");
      ui_.Reset();
      ASSERT_TRUE(Building->Save(ProjectFileBinary, file.string())) << done << ": " << ProjectFileFailure();
      EXPECT_TRUE(ui_.messageBoxes.empty()) << done << ": " << ui_.messageBoxes.front().text;
      EXPECT_EQ(Flags(BinaryFlagsLastWritten()), Flags(ProjectStateFlags)) << done << ": a part was left out";
      saved.push_back({std::string(o.name) + ": " + done, file, Flags(ProjectStateFlags)});
    }
    ++order;
  }
  for (const Saved& s : saved) {
    SCOPED_TRACE(s.what);
    const std::vector<uint8_t> bytes = ReadFileBytes(s.file);
    const std::vector<std::string> boxes = Open(s.file);
    EXPECT_TRUE(boxes.empty()) << boxes.front();
    EXPECT_EQ(Flags(ProjectStateFlags), s.flags);
    const fs::path again = dir_ / "again.pel";
    ASSERT_TRUE(Building->Save(ProjectFileBinary, again.string()));
    EXPECT_TRUE(ReadFileBytes(again) == bytes) << "opened and saved again, the file is not the same";
    // An analysed file without nonlinear results: the same data analysed
    // from scratch write the same file.
    const bool analysed = s.flags[FlagElastic] == '1' && s.flags[FlagPushover] == '0' &&
                          s.flags[FlagShakedownUL] == '0' && s.flags[FlagShakedownSV] == '0';
    if (!analysed) continue;
    ASSERT_NO_FATAL_FAILURE(AnalyseAfresh());
    ASSERT_TRUE(Building->Save(ProjectFileBinary, again.string()));
    EXPECT_TRUE(ReadFileBytes(again) == bytes) << "a fresh analysis of the same data writes another file";
  }
}

// ---- a state the writer cannot keep ------------------------------------------------------------

// Seismic records short of what the counts say (as a zone set between two
// analyses left them): the file is written without the results, said with
// the table, and the building in memory is what the file keeps, so that the
// next analysis makes the results again and they save.
TEST_F(SavesAfterEveryStep, ResultsShortOfTheirCountsAreLeftOutSaidAndMadeAgain) {
  MakeBuilding();
  SetZone(2);
  Analyse();
  LoadSlotTables.seismicCases.resize(1);
  const fs::path file = dir_ / "short.pel";
  ui_.Reset();
  ASSERT_TRUE(Building->Save(ProjectFileBinary, file.string()));
  ASSERT_EQ(ui_.messageBoxes.size(), 1u);
  const std::string& said = ui_.messageBoxes.front().text;
  EXPECT_NE(said.find("senza i risultati dell'analisi elastica"), std::string::npos) << said;
  EXPECT_NE(said.find("tabella dei casi sismici e dei modi: 1 righe"), std::string::npos) << said;
  EXPECT_EQ(ProjectStateFlags.flag[FlagElastic], 0);
  EXPECT_EQ(BinaryFlagsLastWritten().flag[FlagElastic], 0);
  EXPECT_EQ(Building->saved, 1);
  const std::vector<uint8_t> bytes = ReadFileBytes(file);
  EXPECT_TRUE(Open(file).empty());
  EXPECT_EQ(ProjectStateFlags.flag[FlagElastic], 0);
  EXPECT_EQ(ProjectStateFlags.flag[FlagModel], 1);
  // The analysis runs whole again, and the results save.
  Analyse();
  ui_.Reset();
  ASSERT_TRUE(Building->Save(ProjectFileBinary, file.string()));
  EXPECT_TRUE(ui_.messageBoxes.empty());
  EXPECT_EQ(BinaryFlagsLastWritten().flag[FlagElastic], 1);
}

// A design table that does not match the model is left out with its reason;
// a table of the building shorter than its count refuses the save, naming
// it, and the previous file stays.
TEST_F(SavesAfterEveryStep, ADesignTableThatDoesNotMatchIsLeftOutAndAShortBuildingTableRefusesTheSave) {
  MakeBuilding();
  Analyse();
  DesignAll();
  ColumnReinfTable[0].runCount = static_cast<int16_t>(ColumnReinfTable[0].runCapacity + 1);
  const fs::path file = dir_ / "design.pel";
  ui_.Reset();
  ASSERT_TRUE(Building->Save(ProjectFileBinary, file.string()));
  ASSERT_EQ(ui_.messageBoxes.size(), 1u);
  const std::string& said = ui_.messageBoxes.front().text;
  EXPECT_NE(said.find("senza le armature progettate dei pilastri"), std::string::npos) << said;
  EXPECT_NE(said.find("record 1:"), std::string::npos) << said;
  EXPECT_EQ(ProjectStateFlags.flag[FlagColumnsDesigned], 0);
  EXPECT_EQ(ProjectStateFlags.flag[FlagBeamsDesigned], 1);
  EXPECT_TRUE(Open(file).empty());
  EXPECT_EQ(ProjectStateFlags.flag[FlagColumnsDesigned], 0);
  EXPECT_EQ(ProjectStateFlags.flag[FlagBeamsDesigned], 1);

  const std::vector<uint8_t> previous = ReadFileBytes(file);
  Dimensions.nc = static_cast<int16_t>(ColumnLineTable.Capacity() + 1);
  EXPECT_FALSE(Building->Save(ProjectFileBinary, file.string()));
  EXPECT_NE(ProjectFileFailure().find("tabella dei montanti:"), std::string::npos) << ProjectFileFailure();
  EXPECT_TRUE(ReadFileBytes(file) == previous);
}

}  // namespace
