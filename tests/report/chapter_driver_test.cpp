// The chapter driver, the legends chapter and the table count: which
// chapters and tables a report holds for a set of options and a project
// state, in which order, and that the progress steps made are the steps
// counted. Recording entries stand in for the chapters' tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/building.h"
#include "model/fields.h"
#include "model/messages.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/limit_state.h"
#include "model/records/load_condition.h"
#include "model/records/project.h"
#include "model/records/span.h"
#include "report/engine/relazione.h"
#include "report/engine/report_registry.h"
#include "tests/report/rtf_check.h"
#include "tests/support/fresh_building.h"
#include "tests/support/grid_building.h"
#include "tests/support/recording_ui.h"
#include "tests/support/test_folder.h"

namespace fs = std::filesystem;

namespace {

std::string CallText(const std::string& name, const ReportTableArgs& a) {
  std::string text = name;
  if (a.level >= 0) text += " l=" + std::to_string(a.level);
  if (a.slot >= 0) text += " c=" + std::to_string(a.slot);
  if (a.limitState >= 0) text += " s=" + std::to_string(a.limitState);
  if (a.run >= 0) text += " k=" + std::to_string(a.run);
  if (a.columnLine >= 0) text += " m=" + std::to_string(a.columnLine);
  return text;
}

// Stands for one table or legend: notes every call in the shared log and
// writes it as a row (a chapter with nothing under it is not written).
class RecordingTable : public ReportTable {
 public:
  RecordingTable(const std::string& name, std::vector<std::string>& log) : ReportTable(name.c_str()), log_(log) {}
  void Write(cRelazione& r, const ReportTableArgs& args) override {
    log_.push_back(CallText(Name(), args));
    r.Cells = {log_.back()};
    r.WriteCellRows();
  }

 private:
  std::vector<std::string>& log_;
};

class RecordingContext : public ReportPushoverContext {
 public:
  explicit RecordingContext(std::vector<std::string>& log, bool prepares) : log_(log), prepares_(prepares) {}
  bool Prepare() override {
    log_.push_back(prepares_ ? "prepare" : "prepare failed");
    return prepares_;
  }
  bool CanPrepare() const override { return prepares_; }
  void ComputeHingeCapacities() override {
    log_.push_back("hinges");
    ProgressStep(1);
  }
  void Release() override { log_.push_back("release"); }

 private:
  std::vector<std::string>& log_;
  bool prepares_;
};

// Every table and legend of the report, recording.
struct RecordingRegistry {
  explicit RecordingRegistry(std::vector<std::string>& log) {
    for (const std::string& name : ReportEntryNames())
      if (name.rfind("Table", 0) == 0 || name.rfind("Legend", 0) == 0)
        tables.push_back(std::make_unique<RecordingTable>(name, log));
  }
  std::vector<std::unique_ptr<RecordingTable>> tables;
};

class TitleLog : public ReportListener {
 public:
  void Title(bool chapter, const std::string& title) override { (chapter ? chapters : sections).push_back(title); }
  void Row(const std::vector<std::string>&) override {}
  void Skipped(const std::string& name) override { skipped.push_back(name); }
  std::vector<std::string> chapters, sections, skipped;
};

bool Has(const std::vector<std::string>& list, const std::string& item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

bool HasPrefix(const std::vector<std::string>& list, const std::string& prefix) {
  return std::any_of(list.begin(), list.end(), [&](const std::string& s) { return s.rfind(prefix, 0) == 0; });
}

class ChapterDriver : public FreshBuildingTest {
 protected:
  void SetUp() override {
    FreshBuildingTest::SetUp();
    dir_ = FreshTestFolder("pelsar-chapter-driver");
    InstallUserInterface(&ui_);
    // A 2 x 2 grid of 5 m bays, two storeys, slabs; every level holds
    // columns and beams. The report marks the conditions in use from the
    // elements: the permanent one, the slabs' variable one, and the thermal
    // one through a beam with a temperature change.
    MakeGridBuilding(2, 2, 2);
    for (int l = 0; l < Dimensions.nl; ++l)
      for (int c = 0; c < Dimensions.nc; ++c) {
        ColumnRecord& col = LevelColumnTable.At(l, c);
        col.memberStoreys = col.sezione != 0 ? 1 : 0;
      }
    LevelSpanTable.At(1, 0).dt = 10;
    Relazione.ClearOptions();
    ParseLevelRanges(Relazione.LevelRanges, "*", 0, Dimensions.nl - 1);
    Relazione.Listener = &titles_;
  }
  void TearDown() override {
    Relazione.Listener = nullptr;
    Relazione.ClearOptions();
    InstallUserInterface(nullptr);
    fs::remove_all(dir_);
    FreshBuildingTest::TearDown();
  }
  // Writes the report into an RTF file with a progress run of the count;
  // the steps made in steps.
  std::string Write(int& count, int& steps) {
    ShowStatusText(" Composizione del tabulato ...");
    count = Relazione.CountReportTables();
    ProgressStep(-count);
    const fs::path path = dir_ / "report.rtf";
    EXPECT_TRUE(Relazione.WriteRtfReportFile(path.string(), [] { Relazione.WriteReport(); }));
    steps = Progress.accumulated;
    ShowStatusText(std::string());
    return ReadFileText(path);
  }

  fs::path dir_;
  RecordingUserInterface ui_;
  TitleLog titles_;
  std::vector<std::string> log_;
};

TEST_F(ChapterDriver, OnlyTheContentsGiveThePrologueAndTheContentsHeading) {
  RecordingRegistry tables(log_);
  Relazione.ReportOptions.BoxIntroSom = 1;
  int count = 0, steps = 0;
  const std::string rtf = Write(count, steps);
  EXPECT_EQ(RtfProblem(rtf), "");
  EXPECT_EQ(rtf.compare(0, 6, "{\\rtf1"), 0);
  EXPECT_NE(rtf.find("\\pagebb Sommario \\par"), std::string::npos);
  EXPECT_NE(rtf.find("(Inserire il sommario con i comandi dell'editore testi utilizzato) \\par"), std::string::npos);
  EXPECT_EQ(rtf.back(), '}');
  EXPECT_TRUE(titles_.chapters.empty());
  EXPECT_TRUE(log_.empty());
  EXPECT_EQ(count, 1);
  EXPECT_EQ(steps, 0);
}

// One case of the gates: the options and state it sets, the calls and
// chapter titles that must and must not be there.
struct GateCase {
  const char* name;
  std::function<void(ReportOptionsFlags&)> set;
  std::vector<std::string> calls, noCalls;
  std::vector<std::string> chapters, noChapters;  // a chapter listed in noChapters is matched by its start
};

void Elastic() { ProjectStateFlags.flag[FlagElastic] = 1; }
void ColumnsDesigned() { ProjectStateFlags.flag[FlagColumnsDesigned] = 1; }

const GateCase kGateCases[] = {
    // A chapter with nothing under it is not written.
    {"LegendsAlone", [](ReportOptionsFlags& o) { o.BoxIntroLeg = 1; }, {}, {}, {}, {"Legende dei simboli utilizzati nelle tabelle", "Dati"}},
    {"QuantitiesAlone", [](ReportOptionsFlags& o) { o.BoxConsGlo = 1; }, {"TableQuantities"}, {}, {"Consuntivi dei materiali"}, {}},
    {"BeamLoadsWithoutTheBeamBox",
     [](ReportOptionsFlags& o) {
       Elastic();
       o.BoxScaTrv = 1;
     },
     {}, {"TableBeamLoads l=1 c=0", "TableBeamLoads l=2 c=0"}, {}, {"Risultati globali di analisi"}},
    {"ThermalSlotInFoundationLoadsAndForcesNeverInBeamLoads",
     [](ReportOptionsFlags& o) {
       Elastic();
       ProjectParameters.noThermalLoads = 0;
       o.BoxScaFnd = o.BoxScaTrv = o.BoxElmTrv = o.BoxAzPer = o.BoxAzTer = 1;
     },
     {"TableFoundationLoads c=0", "TableFoundationLoads c=1", "TableFoundationLoads c=2", "TableBeamLoads l=1 c=0",
      "TableBeamLoads l=1 c=2", "TableBeamActionForces l=1 c=0", "TableBeamActionForces l=1 c=1"},
     {"TableBeamLoads l=0 c=1", "TableBeamLoads l=1 c=1", "TableBeamLoads l=2 c=1"},
     {"Sollecitazioni negli elementi strutturali al livello 1"}, {}},
    {"NoThermalActionNoThermalSlot",
     [](ReportOptionsFlags& o) {
       Elastic();
       ProjectParameters.noThermalLoads = 1;
       o.BoxScaFnd = o.BoxElmTrv = o.BoxAzTer = 1;
     },
     {"TableFoundationLoads c=0"}, {"TableFoundationLoads c=1", "TableBeamActionForces l=1 c=1"}, {}, {}},
    {"EccentricityOnWithZeroValueRunsOnce",
     [](ReportOptionsFlags& o) {
       o.BoxAnaPsh = 1;
       ProjectParameters.pushoverEccentricityOn = 1;
       ProjectParameters.pushoverEccentricity = 0;
     },
     {"TablePushoverSettings", "TablePushoverResults k=0", "TablePushoverChecks k=0", "TableMostEngagedElements"},
     {"TablePushoverResults k=1", "TablePushoverChecks k=2"}, {}, {}},
    {"EccentricityOnRunsThrice",
     [](ReportOptionsFlags& o) {
       o.BoxAnaPsh = 1;
       ProjectParameters.pushoverEccentricityOn = 1;
       ProjectParameters.pushoverEccentricity = 5;
     },
     {"TablePushoverResults k=0", "TablePushoverResults k=1", "TablePushoverResults k=2", "TablePushoverChecks k=2"},
     {}, {}, {}},
    {"ANegativeEccentricityRunsThrice",
     [](ReportOptionsFlags& o) {
       o.BoxAnaPsh = 1;
       ProjectParameters.pushoverEccentricityOn = 1;
       ProjectParameters.pushoverEccentricity = -5;
     },
     {"TablePushoverResults k=0", "TablePushoverResults k=1", "TablePushoverResults k=2", "TablePushoverChecks k=2"},
     {}, {}, {}},
    {"ColumnChecksStartAtLevelOne",
     [](ReportOptionsFlags& o) {
       Elastic();
       ColumnsDesigned();
       o.BoxVeRes = o.BoxElmPil = 1;
       o.LimitStateSelected[3] = 1;
       LimitStateTable[3].strengthCheck = 1;
     },
     {"TableColumnBendingChecks l=1 s=3", "TableColumnShearChecks l=2 s=3"},
     {"TableColumnBendingChecks l=0 s=3", "TableColumnShearChecks l=0 s=3"},
     {"Verifiche strutturali dei pilastri al livello 1"}, {"Verifiche strutturali dei pilastri al livello 0"}},
    {"CapacityDesignNeverEnvelopes",
     [](ReportOptionsFlags& o) {
       Elastic();
       o.BoxInvSl = o.BoxElmTrv = 1;
       o.LimitStateSelected[7] = 1;
       LimitStateTable[7].checkFlags = 7;
     },
     {"TableCombinationFactors"}, {"TableBeamEnvelopes l=1 s=7"}, {}, {}},
    {"LevelOutsideTheRangesButEveryColumnSchedule",
     [](ReportOptionsFlags& o) {
       ColumnsDesigned();
       ParseLevelRanges(Relazione.LevelRanges, "0 .. 1", 0, Dimensions.nl - 1);
       o.BoxDistFe = o.BoxAreaFe = o.BoxElmPil = 1;
     },
     {"TableColumnBars m=0", "TableColumnStirrups m=0", "TableColumnBars m=8", "TableColumnStirrups m=8",
      "TableColumnSteelAreas l=1"},
     {"TableColumnSteelAreas l=2"},
     {"Distinta ferri nei pilastri", "Disposizione armature negli elementi strutturali al livello 1"},
     {"Disposizione armature negli elementi strutturali al livello 2"}},
};

void PrintTo(const GateCase& c, std::ostream* os) { *os << c.name; }

class ChapterDriverGates : public ChapterDriver, public ::testing::WithParamInterface<GateCase> {};

TEST_P(ChapterDriverGates, WritesWhatTheGatesAllowAndCountsWhatItWrites) {
  const GateCase& c = GetParam();
  RecordingRegistry tables(log_);
  c.set(Relazione.ReportOptions);
  int count = 0, steps = 0;
  const std::string rtf = Write(count, steps);
  EXPECT_EQ(RtfProblem(rtf), "");
  for (const std::string& call : c.calls) EXPECT_TRUE(HasPrefix(log_, call)) << call;
  for (const std::string& call : c.noCalls) EXPECT_FALSE(Has(log_, call)) << call;
  for (const std::string& title : c.chapters) EXPECT_TRUE(Has(titles_.chapters, title)) << title;
  for (const std::string& title : c.noChapters) EXPECT_FALSE(HasPrefix(titles_.chapters, title)) << title;
  // The count is never below 1, so that a progress run is never empty.
  EXPECT_EQ(std::max(steps, 1), count);
  EXPECT_TRUE(titles_.skipped.empty() || titles_.skipped == std::vector<std::string>{"PushoverContext"});
}

INSTANTIATE_TEST_SUITE_P(Cases, ChapterDriverGates, ::testing::ValuesIn(kGateCases),
                         [](const ::testing::TestParamInfo<GateCase>& info) { return info.param.name; });

// With no table chosen the legends chapter has nothing under it: its title
// is not written, and it still makes its one step.
TEST_F(ChapterDriver, LegendsAloneWriteNoTitleAndOneStep) {
  RecordingRegistry tables(log_);
  Relazione.ReportOptions.BoxIntroLeg = 1;
  int count = 0, steps = 0;
  Write(count, steps);
  EXPECT_TRUE(titles_.chapters.empty());
  EXPECT_TRUE(log_.empty());
  EXPECT_EQ(count, 1);
  EXPECT_EQ(steps, 1);
}

// The seismic masses are tabled only with a seismic zone, the dynamic ones
// and the modes with a modal analysis, the static ones without: their
// legends go with them (a building without seismic action has none).
TEST_F(ChapterDriver, MassLegendsGoWithTheirTables) {
  RecordingRegistry tables(log_);
  Elastic();
  const char* const legends[3] = {"LegendDynamicMasses", "LegendModalResults", "LegendStaticMasses"};
  const char* const masses[3] = {"TableDynamicMasses", "TableModalResults", "TableStaticMasses"};
  for (const auto& [zone, kind] : {std::pair{0, 0}, std::pair{0, 1}, std::pair{2, 1}, std::pair{2, 0}}) {
    ProjectParameters.seismicZone = static_cast<int16_t>(zone);
    ProjectParameters.analysisKind = static_cast<int16_t>(kind);
    Relazione.ReportOptions = ReportOptionsFlags{};
    Relazione.ReportOptions.BoxIntroLeg = Relazione.ReportOptions.BoxAnaEla = 1;
    log_.clear();
    int count = 0, steps = 0;
    Write(count, steps);
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(Has(log_, legends[k]), Has(log_, masses[k])) << legends[k] << " zone " << zone << " kind " << kind;
      if (zone == 0) {
        EXPECT_FALSE(Has(log_, legends[k])) << legends[k] << " kind " << kind;
      }
    }
    EXPECT_EQ(steps, count);
  }
}

TEST_F(ChapterDriver, CrackingLegendsFollowTheServiceabilityStatesAndDecompressionTheEnvironment) {
  RecordingRegistry tables(log_);
  // The legends are those of tables that wrote rows: the beams designed,
  // so that their check tables are written.
  ProjectStateFlags.flag[FlagBeamsDesigned] = 1;
  ReportOptionsFlags& o = Relazione.ReportOptions;
  o.BoxIntroLeg = o.BoxVeFes = o.BoxElmTrv = 1;
  o.LimitStateSelected[5] = 1;
  int count = 0, steps = 0;
  Write(count, steps);
  EXPECT_FALSE(Has(log_, "LegendBeamCrackingChecks"));
  log_.clear();
  o.LimitStateSelected[0] = 1;
  ProjectParameters.environment = 0;
  Write(count, steps);
  EXPECT_TRUE(Has(log_, "LegendBeamCrackingChecks"));
  EXPECT_FALSE(Has(log_, "LegendBeamDecompressionChecks"));
}

TEST_F(ChapterDriver, AFailedPushoverPreparationSkipsTheHingesAndTheLimitRotations) {
  RecordingRegistry tables(log_);
  for (const bool prepares : {false, true}) {
    log_.clear();
    RecordingContext context(log_, prepares);
    ReportOptionsFlags& o = Relazione.ReportOptions;
    o.BoxAnaPsh = o.BoxElmTrv = o.BoxElmPil = 1;
    int count = 0, steps = 0;
    Write(count, steps);
    EXPECT_EQ(steps, count) << prepares;
    EXPECT_EQ(Has(log_, "hinges"), prepares);
    EXPECT_EQ(Has(log_, "TableBeamLimitRotations l=1"), prepares);
    EXPECT_EQ(Has(log_, "TableColumnLimitRotations l=2"), prepares);
    EXPECT_FALSE(Has(log_, "TableBeamLimitRotations l=0"));
    EXPECT_EQ(Has(log_, "release"), prepares);
    EXPECT_TRUE(Has(log_, "TableMostEngagedElements"));
  }
}

// Every column layout of the report has at most 32 pieces and every body
// row as many cells as its layout has columns.
class LayoutCheck : public ReportListener {
 public:
  void Title(bool, const std::string&) override {}
  void Row(const std::vector<std::string>& cells) override {
    for (const std::string& spec : Relazione.ColumnSpecs)
      EXPECT_LE(std::count(spec.begin(), spec.end(), '|') + 1, 32) << spec;
    if (!Relazione.ColumnSpecs.empty()) {
      cRelazione probe;
      probe.ParseColumnSpec(Relazione.ColumnSpecs.back());
      EXPECT_EQ(static_cast<int>(cells.size()), probe.ColumnCount) << Relazione.ColumnSpecs.back();
    }
    ++rows;
  }
  void Skipped(const std::string&) override {}
  int rows = 0;
};

TEST_F(ChapterDriver, TheStepsMadeAreTheStepsCountedForBothPresets) {
  Elastic();
  for (int flag : {FlagBeamsDesigned, FlagColumnsDesigned, FlagFootingsDesigned, FlagRaftsDesigned})
    ProjectStateFlags.flag[flag] = 1;
  for (const bool recording : {false, true}) {
    log_.clear();
    std::unique_ptr<RecordingRegistry> tables;
    if (recording) tables = std::make_unique<RecordingRegistry>(log_);
    for (const bool all : {false, true}) {
      if (all)
        Relazione.SelectAllOptions();
      else
        Relazione.SetDefaultOptions();
      LayoutCheck layouts;
      Relazione.Listener = &layouts;
      int count = 0, steps = 0;
      const std::string rtf = Write(count, steps);
      Relazione.Listener = &titles_;
      EXPECT_EQ(RtfProblem(rtf), "");
      EXPECT_EQ(steps, count) << (all ? "all" : "default") << (recording ? " recording" : "");
      EXPECT_GE(count, 1);
    }
  }
}

// Every table the report names has its chapter installed.
TEST(ReportRegistry, ListsTheTablesNoChapterHasInstalled) {
  EXPECT_EQ(MissingReportEntries(), std::vector<std::string>{});
}

TEST(ReportRegistry, AStandInHidesAnEntryUntilItGoes) {
  std::vector<std::string> log;
  {
    RecordingTable first("TableLevelData", log);
    {
      RecordingTable second("TableLevelData", log);
      EXPECT_EQ(FindReportTable("TableLevelData"), &second);
    }
    EXPECT_EQ(FindReportTable("TableLevelData"), &first);
  }
  EXPECT_EQ(FindReportTable("TableLevelData") == nullptr, Has(MissingReportEntries(), "TableLevelData"));
}

}  // namespace
