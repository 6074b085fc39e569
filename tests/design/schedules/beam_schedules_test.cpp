// The beam schedules of the text project file (DIARTR, DIFETR) on an
// analysed building whose beam reinforcement is filled in code: the lines of
// one beam line, the zone of a span that is not designed, nothing without the
// analysis and beams-designed flags, and an export that still imports to the
// same input.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "analysis/frame/elastic_analysis.h"
#include "analysis/frame/text_force_sections.h"
#include "design/beams/beam_line.h"
#include "design/schedules/text_schedules.h"
#include "model/files/text_file.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/frame.h"
#include "model/records/load_condition.h"
#include "model/records/project.h"
#include "model/records/section_type.h"
#include "model/records/span.h"
#include "model/reinforcement/reinf_tables.h"
#include "platform/text.h"
#include "tests/design/beams/bar_runs.h"
#include "tests/support/analysis_fixture.h"
#include "tests/support/grid_building.h"
#include "tests/support/hand_bars.h"
#include "tests/support/recording_ui.h"
#include "tests/support/test_folder.h"

namespace fs = std::filesystem;

namespace {

class BeamSchedules : public AnalysisTest {
 protected:
  void SetUp() override {
    AnalysisTest::SetUp();
    ui.defaultAnswer = AnswerOk;
    dir = FreshTestFolder("beamschedules");
  }
  void TearDown() override {
    ProjectStateFlags.flag[FlagBeamsDesigned] = 0;
    AnalysisTest::TearDown();
    fs::remove_all(dir);
  }
  // Two bays of 5 m along X, one along Y, one storey, footings, analysed; the
  // beams of the frame over lines 1, 2, 3 at level 1 get 2 top bars of 16
  // over both spans, 3 bottom bars of 14 in the first and the stirrups of
  // the first zone; the beams are then marked designed.
  void Analyse() {
    MakeGridBuilding(2, 1, 1);
    ProjectParameters.seismicZone = 0;
    for (int line = 0; line < Dimensions.nc; ++line) ColumnLineTable[line].plinto = 1;
    ASSERT_TRUE(RunElasticAnalysisAction());
    MarkUsedLoadConditions();
    frame = FrameOverFirstThreeLines();
    ASSERT_GE(frame, 0);
    ASSERT_NO_FATAL_FAILURE(PlaceHandBeamBars(1, frame));
  }
  std::string Schedules() {
    std::string text;
    EXPECT_TRUE(WriteBeamSchedules(text));
    return text;
  }
  std::string Export(const std::string& name) {
    const fs::path p = dir / name;
    EXPECT_TRUE(WriteTextProject(p.string()));
    const std::vector<uint8_t> bytes = ReadFileBytes(p);
    return std::string(bytes.begin(), bytes.end());
  }

  RecordingUserInterface ui;
  fs::path dir;
  int frame = -1;
};

TEST_F(BeamSchedules, TheZonesAndBarsOfOneBeamLine) {
  ASSERT_NO_FATAL_FAILURE(Analyse());
  const std::string text = Schedules();
  const std::string head = "DIARTR\r\n"
                           "//Righe=numero zone estremo-mezzeria-estremo della travata, riportanti le aree ferro e le "
                           "staffe presenti (NB:tavola non obbligatoria)\r\n" +
                           FormatC("//DISTINTA AREE DI FERRO E STAFFE NELLE TRAVI DEL TELAIO %d (1-3) AL LIVELLO 1\r\n",
                                   frame + 1);
  const size_t at = text.find(head);
  ASSERT_NE(at, std::string::npos) << text;
  // The 30 x 50 columns show their 30 cm along X: 4700 mm clear per span,
  // zones of 1057, 2585 and 1057 mm; the top bars (402 mm2) over all six
  // zones, the bottom ones (462 mm2) over the first three; the first zone's
  // stirrups: 2 legs of 8 mm every 10 cm, 10 of them over their 101 cm stretch.
  const std::string zones =
      "//                                      Staffatura nella zona       Area ferro nella zona \r\n"
      "//iz pos trv     prg  sez     L    R    nb #ds/ps  ntot/luce      Afsup     Afpar     Afinf\r\n"
      "   1 sin   1 normale    2   105    0     2 #8 /10    10/101         402         0       462\r\n"
      "   2 mez   1 normale    2   258    0     0 #0 /0      0/0           402         0       462\r\n"
      "   3 des   1 normale    2   105    0     0 #0 /0      0/0           402         0       462\r\n"
      "   4 sin   2 normale    2   105    0     0 #0 /0      0/0           402         0         0\r\n"
      "   5 mez   2 normale    2   258    0     0 #0 /0      0/0           402         0         0\r\n"
      "   6 des   2 normale    2   105    0     0 #0 /0      0/0           402         0         0\r\n";
  EXPECT_EQ(text.substr(at + head.size(), zones.size()), zones);
  const size_t bars = text.find("DIFETR\r\n", at);
  ASSERT_EQ(bars, at + head.size() + zones.size());
  const std::string barHead =
      FormatC("DIFETR\r\n//DISTINTA FERRI TRAVI TELAIO %d (1-3) AL LIVELLO 1\r\n", frame + 1) +
      "//Righe=numero ferri long. della travata, riportanti le caratteristiche dei gruppi di ferri presenti "
      "(NB:tavola non obbligatoria)\r\n"
      "//n#df pos  zi  zf   lung   zsi zsf\r\n";
  EXPECT_EQ(text.substr(bars, barHead.size()), barHead);
  // The bar lengths in cm, by hand. Top: the straight part runs from 38 mm
  // past the first column's face (x 188) to 38 mm before the last one's
  // (x 9812), 9624 mm; each end max(640, min(578, 900)) = 640, raised over a
  // column to 1.25 x 39 x 16 = 780 (39 diameters: the level's design
  // anchorage); 11184 rounds up to 11200. Bottom: from
  // x 188 to the inner column's face at 4850 (the bars continue there, no
  // setback), 4662 mm; ends max(560, 548) and max(560, 360) raised to
  // 1.25 x 39 x 14 = 682; 6026 rounds up to 6100.
  const std::string rows = "  2#16 sup   1   6   1120     0   0\r\n"
                           "  3#14 inf   1   3    610     0   0\r\n";
  EXPECT_EQ(text.substr(bars + barHead.size(), rows.size()), rows);
  // One line with bars: one pair of sections.
  EXPECT_EQ(text.find("DIARTR", at + 1), std::string::npos);
}

TEST_F(BeamSchedules, AZoneThatIsNotDesignedKeepsItsFirstFourFields) {
  ASSERT_NO_FATAL_FAILURE(Analyse());
  // The foundation beams' section too narrow to design (below 51 mm).
  BeamReinfRecord& r = BeamReinfTable.At(0, frame);
  ASSERT_TRUE(ReserveBeamStirrupZones(r, 6));
  ASSERT_TRUE(GrowBeamRuns(r, 1));
  BeamRuns(r)[0] = BarRun(2, 12, 0, 1, 6);
  BeamSectionTable[LevelSpanTable.At(0, 0).sezione - 1].b = 50;
  const std::string text = Schedules();
  const size_t at = text.find(FormatC("TELAIO %d (1-3) AL LIVELLO 0\r\n", frame + 1));
  ASSERT_NE(at, std::string::npos) << text;
  const size_t first = text.find("\r\n   1 sin", at);
  ASSERT_NE(first, std::string::npos);
  EXPECT_EQ(text.substr(first, 48), "\r\n   1 sin   1 normale \r\n   2 mez   1 normale \r\n");
}

TEST_F(BeamSchedules, NothingWithoutTheAnalysisOrTheDesign) {
  ASSERT_NO_FATAL_FAILURE(Analyse());
  ASSERT_NE(Schedules(), "");
  ProjectStateFlags.flag[FlagBeamsDesigned] = 0;
  EXPECT_EQ(Schedules(), "");
  ProjectStateFlags.flag[FlagBeamsDesigned] = 1;
  ProjectStateFlags.flag[FlagElastic] = 0;
  EXPECT_EQ(Schedules(), "");
}

TEST_F(BeamSchedules, TheExportCarriesThemAndImportsToTheSameInput) {
  ASSERT_NO_FATAL_FAILURE(Analyse());
  const std::string full = Export("full.txt");
  const size_t frames = full.find("\r\nDATTEL\r\n");
  const size_t zones = full.find("\r\nDIARTR\r\n");
  const size_t forces = full.find("\r\nSOLTRV\r\n");
  ASSERT_NE(frames, std::string::npos);
  ASSERT_NE(zones, std::string::npos);
  ASSERT_NE(forces, std::string::npos);
  EXPECT_LT(frames, zones);
  EXPECT_LT(zones, forces);
  std::ofstream(dir / "cut.txt", std::ios::binary) << full.substr(0, frames);
  ASSERT_TRUE(ReadTextProject((dir / "full.txt").string()));
  const std::string a = Export("a.txt");
  ASSERT_TRUE(ReadTextProject((dir / "cut.txt").string()));
  EXPECT_EQ(a, Export("b.txt"));
  EXPECT_EQ(a, full.substr(0, frames));
}

}  // namespace
