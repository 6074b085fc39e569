// The member forces of an analysed building in the text project file: they
// follow the frame sections with the values of the result tables, only for
// the actions that have results, and the import passes over them.
#include "analysis/frame/text_force_sections.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "analysis/frame/elastic_analysis.h"
#include "analysis/frame/member_fields.h"
#include "analysis/frame/telaio3d.h"
#include "analysis/model/modello.h"
#include "model/building.h"
#include "model/files/project_file.h"
#include "model/files/text_file.h"
#include "model/layers.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/level.h"
#include "model/records/load_condition.h"
#include "model/records/project.h"
#include "model/records/results.h"
#include "model/records/span.h"
#include "platform/strings.h"
#include "platform/text.h"
#include "tests/support/grid_building.h"
#include "tests/support/recording_ui.h"
#include "tests/support/analysis_fixture.h"
#include "tests/support/layer_doubles.h"
#include "tests/support/test_folder.h"

namespace fs = std::filesystem;

namespace {

class TextForceSections : public AnalysisTest {
 protected:
  void SetUp() override {
    AnalysisTest::SetUp();
    ui.defaultAnswer = AnswerOk;
    dir = FreshTestFolder("textforces");
  }
  void TearDown() override {
    AnalysisTest::TearDown();
    fs::remove_all(dir);
  }
  // One bay of 5 m on one storey with its footings, analysed, no seismic zone.
  void Analyse() {
    MakeGridBuilding(1, 1, 1);
    ProjectParameters.seismicZone = 0;
    for (int line = 0; line < Dimensions.nc; ++line) ColumnLineTable[line].plinto = 1;
    ASSERT_TRUE(RunElasticAnalysisAction());
    MarkUsedLoadConditions();
  }
  std::string Export(const std::string& name) {
    const fs::path p = dir / name;
    EXPECT_TRUE(WriteTextProject(p.string()));
    const std::vector<uint8_t> bytes = ReadFileBytes(p);
    return std::string(bytes.begin(), bytes.end());
  }
  static size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  }
  static std::string Name(int i) {
    const LoadConditionRecord& r = LoadConditionTable[i];
    return std::string(r.nome, strnlen(r.nome, sizeof r.nome));
  }

  RecordingUserInterface ui;
  fs::path dir;
};

TEST_F(TextForceSections, NothingWithoutAnAnalysis) {
  MakeGridBuilding(1, 1, 1);
  std::string text;
  EXPECT_TRUE(WriteMemberForceSections(text));
  EXPECT_EQ(text, "");
}

TEST_F(TextForceSections, FramesThenTheForcesOfEveryUsedConditionWithTheEngineValues) {
  ASSERT_NO_FATAL_FAILURE(Analyse());
  const std::string text = Export("forces.txt");
  const size_t frames = text.find("\r\nDATTEL\r\n"), forces = text.find("\r\nSOLTRV\r\n");
  ASSERT_NE(frames, std::string::npos);
  ASSERT_NE(forces, std::string::npos);
  EXPECT_LT(frames, forces);
  EXPECT_GT(frames, text.rfind("RIBSOL"));

  // Every level has beams (the foundation beams at level 0), only level 1
  // holds columns (the storey below it); one section per level and used
  // condition.
  int used = 0;
  for (int i = 0; i < Dimensions.nlod; ++i) {
    const std::string heading = "riportanti le sollecitazioni per azione ";
    const bool isUsed = (LoadConditionTable[i].u & 0xFF) != 0;
    used += isUsed;
    const std::string name = (i >= 2 ? "Variabile " : "") + Name(i) + "\r\n";
    EXPECT_EQ(Count(text, "//Righe=numero di travi al livello 1, " + heading + name), isUsed ? 1u : 0u) << i;
    EXPECT_EQ(Count(text, "//Righe=numero di pilastri al livello 1, " + heading + name), isUsed ? 1u : 0u) << i;
  }
  ASSERT_GE(used, 2);
  EXPECT_EQ(Count(text, "\r\nSOLTRV\r\n"), static_cast<size_t>(2 * used));
  EXPECT_EQ(Count(text, "\r\nSOLPIL\r\n"), static_cast<size_t>(used));
  EXPECT_EQ(Count(text, "di pilastri al livello 0,"), 0u);

  // The permanent action: the beam of span 1 at level 1 (lines 1 and 2) and
  // the column of line 1, in t and t m.
  const SpanRecord& beam = LevelSpanTable.At(1, 0);
  const BeamResultRecord& b = BeamResults[0][SpanElementIndex(beam)];
  const RigidEndRecord& e = BeamRigidEnds[SpanElementIndex(beam)];
  EXPECT_NE(b.moment[3], 0);
  const std::string beamRow =
      FormatC("  1 e  1- 2 %5.2f %8.2f %8.2f %8.2f %8.2f %8.2f %8.2f %8.2f %8.2f %8.2f %8.2f %8.2f %8.2f \r\n",
              (e.clear - e.first - e.second) / 1000.0, b.moment[0] / 1e5, b.moment[1] / 1e5, b.moment[2] / 1e5,
              b.moment[3] / 1e5, b.moment[4] / 1e5, b.moment[5] / 1e5, b.moment[6] / 1e5, b.axial / 1e3,
              b.shear[0] / 1e3, b.shear[6] / 1e3, b.torque[0] / 1e5, b.torque[6] / 1e5);
  const size_t permanent = text.find("al livello 1, riportanti le sollecitazioni per azione " + Name(0) + "\r\n");
  ASSERT_NE(permanent, std::string::npos);
  EXPECT_EQ(text.find(beamRow, permanent), text.find("\r\n  1 ", permanent) + 2) << text.substr(permanent, 900);

  const ColumnResultRecord& c = ColumnResults[0][ColumnElementIndex(LevelColumnTable.At(1, 0))];
  EXPECT_GT(c.axial[4], 0);  // compression at the foot
  const std::string columnRow = FormatC(
      "     1   %5.1f\xB0  0- 1   30x50  H  %5.2f %5.2f %5.2f %8.2f %5.2f %8.2f %5.2f %5.2f %8.2f \r\n",
      ColumnLineTable[0].alfa / 10.0, c.shear[0] / 1e3, c.moment[0] / 1e5, c.axial[0] / 1e3, c.moment[2] / 1e5,
      c.axial[2] / 1e3, c.shear[2] / 1e3, c.moment[4] / 1e5, c.axial[4] / 1e3, c.torque / 1e5);
  const size_t columns = text.find("pilastri al livello 1, riportanti le sollecitazioni per azione " + Name(0));
  ASSERT_NE(columns, std::string::npos);
  EXPECT_NE(text.find(columnRow, columns), std::string::npos) << text.substr(columns, 900);
}

TEST_F(TextForceSections, TheExportImportsToTheSameInput) {
  ASSERT_NO_FATAL_FAILURE(Analyse());
  const std::string full = Export("full.txt");
  const size_t at = full.find("\r\nDATTEL\r\n");
  ASSERT_NE(at, std::string::npos);
  ASSERT_NE(full.find("\r\nSOLPIL\r\n"), std::string::npos);
  std::ofstream(dir / "cut.txt", std::ios::binary) << full.substr(0, at);

  // The import passes over frames and forces: both files give one building.
  ASSERT_TRUE(ReadTextProject((dir / "full.txt").string()));
  EXPECT_EQ(ProjectStateFlags.flag[FlagElastic], 0);
  const std::string a = Export("a.txt");
  ASSERT_TRUE(ReadTextProject((dir / "cut.txt").string()));
  EXPECT_EQ(a, Export("b.txt"));
  EXPECT_EQ(a.find("SOLTRV"), std::string::npos);
  EXPECT_EQ(a, full.substr(0, at));
}

// After the user conditions come the seismic action of a seismic site and
// the nonlinear actions whose shakedown was run, from the slots of the three
// fixed conditions.
TEST_F(TextForceSections, SeismicAndNonlinearActionsFollowTheUserConditions) {
  ASSERT_NO_FATAL_FAILURE(Analyse());
  const int n = Dimensions.nlod;
  const SpanRecord& beam = LevelSpanTable.At(1, 0);
  for (int slot = n; slot < n + 3; ++slot)
    ASSERT_LT(static_cast<size_t>(SpanElementIndex(beam)), BeamResults[slot].size()) << slot;
  BeamResults[n][SpanElementIndex(beam)].moment[0] = 1234500;
  BeamResults[n + 1][SpanElementIndex(beam)].moment[0] = 2345600;
  BeamResults[n + 2][SpanElementIndex(beam)].moment[0] = 3456700;
  ProjectParameters.seismicZone = 2;
  ProjectStateFlags.flag[FlagShakedownUL] = 1;
  ProjectStateFlags.flag[FlagShakedownSV] = 1;
  std::string text;
  ASSERT_TRUE(WriteMemberForceSections(text));
  const std::string head = "//Righe=numero di travi al livello 1, riportanti le sollecitazioni per azione ";
  const size_t seismic = text.find(head + "Sismica\r\n");
  const size_t nonSeismic = text.find(head + "Nonlineare per S.L. ultimo non sismico\r\n");
  const size_t seismicNl = text.find(head + "Nonlineare per S.L. ultimo sismico\r\n");
  ASSERT_NE(seismic, std::string::npos);
  ASSERT_NE(nonSeismic, std::string::npos);
  ASSERT_NE(seismicNl, std::string::npos);
  EXPECT_LT(text.rfind(head + "Permanente"), seismic);
  EXPECT_LT(seismic, nonSeismic);
  EXPECT_LT(nonSeismic, seismicNl);
  EXPECT_NE(text.find("   12.35 ", seismic), std::string::npos);
  EXPECT_LT(text.find("   34.57 ", nonSeismic), seismicNl);
  EXPECT_NE(text.find("   23.46 ", seismicNl), std::string::npos);
}

// The design layers' sections go around the forces: the schedules before,
// the quantities after; a failing one fails the export.
TEST_F(TextForceSections, SchedulesBeforeAndQuantitiesAfterTheForces) {
  ASSERT_NO_FATAL_FAILURE(Analyse());
  TestDesignLayer design;
  design.writeTextScheduleSections = [](std::string& t) {
    t += "\r\nDIARPI\r\n";
    return true;
  };
  design.writeTextQuantitySections = [](std::string& t) {
    t += "\r\nQUANTITA\r\n";
    return true;
  };
  const std::string text = Export("designed.txt");
  const size_t schedules = text.find("\r\nDIARPI\r\n"), forces = text.find("\r\nSOLTRV\r\n");
  ASSERT_NE(schedules, std::string::npos);
  EXPECT_LT(text.find("\r\nMONTEL\r\n"), schedules);
  EXPECT_LT(schedules, forces);
  EXPECT_EQ(text.find("\r\nQUANTITA\r\n"), text.size() - 12);

  design.writeTextQuantitySections = [](std::string&) { return false; };
  EXPECT_FALSE(WriteTextProject((dir / "failed.txt").string()));
  EXPECT_EQ(ProjectFileFailure(), LoadResString(TextResultsNotWritten));
  EXPECT_FALSE(fs::exists(dir / "failed.txt"));
}

// With the engine's layers an analysed building carries its result sections;
// with an analysis layer that writes none the save fails with its reason
// rather than writing a file short of them, and an older file stays as it was.
TEST_F(TextForceSections, AnAnalysedBuildingIsNeverWrittenWithoutItsResults) {
  ASSERT_NO_FATAL_FAILURE(Analyse());
  const std::string text = Export("analysed.txt");
  for (const char* section : {"\r\nDATTEL\r\n", "\r\nSOLTRV\r\n", "\r\nSOLPIL\r\n"})
    EXPECT_NE(text.find(section), std::string::npos) << section;
  {
    TestAnalysisLayer analysis;  // provides no text sections
    EXPECT_FALSE(Analysis().Provides(AnalysisLayer::Operation::WriteTextResultSections));
    EXPECT_FALSE(WriteTextProject((dir / "analysed.txt").string()));
    EXPECT_EQ(ProjectFileFailure(), LoadResString(TextResultsNotWritten));
  }
  std::ifstream in(dir / "analysed.txt", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), text);
  // Without an analysis there is nothing to lose: the same layer writes.
  ProjectStateFlags.flag[FlagElastic] = 0;
  TestAnalysisLayer analysis;
  EXPECT_TRUE(WriteTextProject((dir / "plain.txt").string()));
}

}  // namespace
