// The column and footing schedules of the text project file on an analysed
// building whose reinforcement is filled in here.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "analysis/frame/elastic_analysis.h"
#include "analysis/frame/text_force_sections.h"
#include "design/schedules/text_schedules.h"
#include "model/files/text_file.h"
#include "model/records/bar_type.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/footing_type.h"
#include "model/records/project.h"
#include "model/records/section_type.h"
#include "model/reinforcement/reinf_rules.h"
#include "model/reinforcement/reinf_tables.h"
#include "tests/support/analysis_fixture.h"
#include "tests/support/grid_building.h"
#include "tests/support/hand_bars.h"
#include "tests/support/recording_ui.h"
#include "tests/support/test_folder.h"

namespace fs = std::filesystem;

namespace {

// Checks the column and footing schedule text against bars placed by hand, and shows that
// importing an export brings none of that reinforcement back. Each test starts with Designed(),
// which builds the grid, runs the analysis, places the bars and sets the design flag, in that
// order. One test compares the text of WriteReinforcementSchedules exactly, one switches the flags
// to see which sections drop out, and one goes through real files with Export(). Building,
// reinforcement and flags are global, so a ReadTextProject replaces what the next Export() writes.
class ColumnSchedules : public AnalysisTest {
 protected:
  void SetUp() override {
    AnalysisTest::SetUp();
    // Exporting a designed building and reading a file that lists schedules both raise message
    // boxes, so an answer is set before any test body runs.
    ui.defaultAnswer = AnswerOk;
    dir = FreshTestFolder("colschedules");
  }
  void TearDown() override {
    AnalysisTest::TearDown();
    fs::remove_all(dir);
  }

  // One bay of 5 m, one storey of 3 m, a 1600 x 2000 x 500 footing under
  // every line, analysed; line 1 carries bars and stirrups and its footing
  // four kinds of bars; the columns and footings marked designed.
  void Designed() {
    MakeFootedGrid(1);
    ProjectParameters.shearResolution = 5;
    ASSERT_TRUE(RunElasticAnalysisAction());

    // A failed ASSERT leaves only the function it is in; this wrapper, like the ones around
    // Designed() in the tests, passes the stop on to the caller.
    ASSERT_NO_FATAL_FAILURE(PlaceHandColumnBars(0));

    FootingReinfRecord& f = FootingReinfTable[0];
    // Makes room for the four records before the loop below writes through FootingBars(f).
    ASSERT_TRUE(GrowFootingBars(f, 4));
    // Number, diameter and kind come first: kinds 0 and 1 are the open and closed bars of
    // direction p, 2 and 3 those of direction s. So {4, 12, 1, 0} is listed as "4#12 chiuso_p",
    // and as a closed bar it counts in both the top and the bottom area.
    const FootingBarRecord bars[4] = {{6, 14, 0, 0}, {4, 12, 1, 0}, {5, 16, 2, 0}, {2, 20, 3, 0}};
    for (int i = 0; i < 4; ++i) FootingBars(f)[i] = bars[i];

    ProjectStateFlags.flag[FlagFootingsDesigned] = 1;
  }
  std::string Export(const std::string& name) {
    const fs::path p = dir / name;
    EXPECT_TRUE(WriteTextProject(p.string()));
    // Binary mode keeps the \r\n pairs, which the section searches in the tests match literally.
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  RecordingUserInterface ui;
  fs::path dir;
};

TEST_F(ColumnSchedules, ExactLinesOfOneColumnLineAndOneFooting) {
  ASSERT_NO_FATAL_FAILURE(Designed());
  std::string text;
  ASSERT_TRUE(WriteReinforcementSchedules(text));
  // The expected rows print section 3 as a literal, so a different numbering stops here instead of
  // showing up as a text mismatch.
  const int section = LevelColumnTable.At(1, 0).sezione;
  ASSERT_EQ(section, 3);
  // One storey from the footing's top (500) to the beams' soffit (2500):
  // luce 2000 / 20; faces des, sin with 2 x 201, sup and inf with 154. The
  // bars run through both zones: 3000 less 50 with nothing above, in cm.
  const std::string columns =
      "DIARPI\r\n"
      "//Righe=numero zone piede-testa del pilastro, riportanti le aree ferro presenti (NB:tavola non obbligatoria)\r\n"
      "//DISTINTA AREE DI FERRO NEL PILASTRO 1\r\n"
      "//iz   p/t liv      prg sez  luce     Afdes     Afsin     Afsup     Afinf\r\n"
      "   1 piede   1  normale   3   100       402       402       154       154\r\n"
      "   2 testa   1  normale   3   100       402       402       154       154\r\n"
      "DISTPI\r\n"
      "//Righe=numero di tese del pilastro, riportanti le staffe presenti (NB:tavola non obbligatoria)\r\n"
      "//DISTINTA STAFFE NEL PILASTRO 1\r\n"
      "//liv   nbpe nbse dste pste ltre   nbpc nbsc dstc pstc ltrc\r\n"
      "    1      2    2    8   10   60      2    2    8   20   80\r\n"
      "DIFEPI\r\n"
      "//Righe=numero ferri long. del pilastro, riportanti le caratteristiche dei gruppi di ferri presenti "
      "(NB:tavola non obbligatoria)\r\n"
      "//DISTINTA FERRI LONGITUDINALI NEL PILASTRO 1\r\n"
      "//n#df lembo  zi  zf   lung    quota\r\n"
      "  2#16   des   1   2    295        0 \r\n"
      "  2#16   sin   1   2    295        0 \r\n"
      "  1#14   sup   1   2    295        0 \r\n"
      "  1#14   inf   1   2    295        0 \r\n";
  // Footing 1: 10 bars across 1600 - 80 (9 gaps of 168), 7 across 2000 - 80
  // (6 gaps of 320); direction 1 top 4 x 113, bottom 6 x 154 + 452; direction
  // 2 top 2 x 314, bottom 5 x 201 + 628. Lengths as the bar shapes.
  const char dir = (ColumnLineTable[0].ot & 1) ? 'Y' : 'X';
  // The leading std::string makes + dir append a character; on a bare literal it would move the
  // pointer. The letter follows the low bit of the column line's ot.
  const std::string footings = std::string(
      "DIZOPL\r\n"
      "//Righe=numero plinti, riportanti le aree di ferro presenti (NB:tavola non obbligatoria)\r\n"
      "//DISTINTA GLOBALE PLINTI\r\n"
      "//n. sepl sepi dir  lf   hp       prg    Afs1    Afi1    Afs2    Afi2\r\n"
      "  1   168  320   ") + dir + "   0   50   normale    4.52   13.76    6.28   16.33\r\n"
      "DIFEPL\r\n"
      "//Righe=numero ferri nel plinto, riportanti le caratteristiche dei gruppi di ferri presenti (NB:tavola "
      "non obbligatoria)\r\n"
      "//DISTINTA FERRI PLINTO 1\r\n"
      "//n#df      tipo  lung\r\n"
      "  6#14  aperto_p   220\r\n"
      "  4#12  chiuso_p   490\r\n"
      "  5#16  aperto_s   185\r\n"
      "  2#20  chiuso_s   420\r\n";
  // Equality over the whole text also fixes the order, columns before footings, and that no other
  // column line or footing is listed.
  EXPECT_EQ(text, columns + footings);
}

TEST_F(ColumnSchedules, NothingWithoutTheAnalysisOrTheirDesignFlag) {
  ASSERT_NO_FATAL_FAILURE(Designed());
  std::string text;
  ProjectStateFlags.flag[FlagColumnsDesigned] = 0;
  ProjectStateFlags.flag[FlagFootingsDesigned] = 0;
  // Having nothing to list still counts as success: the call returns true and the text stays
  // empty.
  ASSERT_TRUE(WriteReinforcementSchedules(text));
  EXPECT_EQ(text, "");
  ProjectStateFlags.flag[FlagColumnsDesigned] = 1;
  ProjectStateFlags.flag[FlagFootingsDesigned] = 1;
  ProjectStateFlags.flag[FlagElastic] = 0;
  ASSERT_TRUE(WriteReinforcementSchedules(text));
  EXPECT_EQ(text, "");
  ProjectStateFlags.flag[FlagElastic] = 1;
  ProjectStateFlags.flag[FlagFootingsDesigned] = 0;
  // The earlier calls left the string empty, so the DIARPI found here comes from this call, with
  // the footings alone switched off.
  ASSERT_TRUE(WriteReinforcementSchedules(text));
  EXPECT_NE(text.find("DIARPI"), std::string::npos);
  EXPECT_EQ(text.find("DIZOPL"), std::string::npos);
}

TEST_F(ColumnSchedules, TheExportStillImportsToTheSameInput) {
  ASSERT_NO_FATAL_FAILURE(Designed());
  const std::string full = Export("full.txt");
  const size_t frames = full.find("\r\nDATTEL\r\n");
  const size_t schedules = full.find("\r\nDIARPI\r\n");
  ASSERT_NE(frames, std::string::npos);
  ASSERT_NE(schedules, std::string::npos);
  EXPECT_LT(frames, schedules);
  EXPECT_LT(schedules, full.find("\r\nDIZOPL\r\n"));
  // A missing DIZOPL gives npos, the largest size_t, which passes the comparison above but fails
  // this one.
  EXPECT_LT(full.find("\r\nDIZOPL\r\n"), full.find("\r\nSOLTRV\r\n"));
  // Keeps only what precedes DATTEL, the input without results or schedules. The temporary stream
  // closes at the end of the statement, so the file is complete before it is read.
  std::ofstream(dir / "cut.txt", std::ios::binary) << full.substr(0, frames);

  ASSERT_TRUE(ReadTextProject((dir / "full.txt").string()));
  // Has to be exported before cut.txt is read, since that import replaces the same global
  // building.
  const std::string a = Export("a.txt");
  ASSERT_TRUE(ReadTextProject((dir / "cut.txt").string()));
  EXPECT_EQ(a, Export("b.txt"));
  // The full file did list DIARPI, so its absence here shows that the import did not restore the
  // column design.
  EXPECT_EQ(a.find("DIARPI"), std::string::npos);
}

}  // namespace
