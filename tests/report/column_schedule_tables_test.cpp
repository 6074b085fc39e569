// The column schedules and the beam steel areas written on an analysed
// building whose reinforcement is filled in here, each figure by hand from
// the stored bars, stirrups and elevations; their titles and headers as
// LibreOffice reads the RTF file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "design/base/design_base.h"
#include "design/columns/column_stack.h"
#include "model/fields.h"
#include "model/messages.h"
#include "model/records/bar_type.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/footing_type.h"
#include "model/records/frame.h"
#include "model/records/project.h"
#include "model/records/section_type.h"
#include "model/records/span.h"
#include "model/reinforcement/reinf_rules.h"
#include "model/reinforcement/reinf_tables.h"
#include "tests/report/libreoffice_text.h"
#include "tests/report/report_rows.h"
#include "tests/support/analysis_fixture.h"
#include "tests/support/grid_building.h"
#include "tests/support/hand_bars.h"
#include "tests/support/recording_ui.h"

namespace column_schedule_tables {

class ColumnScheduleTables : public AnalysisTest {
 protected:
  void SetUp() override {
    AnalysisTest::SetUp();
    ui.defaultAnswer = AnswerOk;
    saved_ = DecimalSeparator;
    DecimalSeparator = '.';
    dir_ = FreshTestFolder("column-schedules");
  }
  void TearDown() override {
    DecimalSeparator = saved_;
    Relazione.Listener = nullptr;
    ProjectStateFlags.flag[FlagColumnsDesigned] = 0;
    ProjectStateFlags.flag[FlagBeamsDesigned] = 0;
    std::filesystem::remove_all(dir_);
    AnalysisTest::TearDown();
  }

  // Two bays of 5 m along X, one along Y, one storey of 3 m on 500 mm
  // footings, analysed. Column line 1 gets 2ø16 on faces 0 and 1 and 1ø14 on
  // faces 2 and 3 through both zones, end stirrups 2+2ø8/10 over 60 cm and
  // middle ones 2+2ø8/20; the beams of the frame over lines 1, 2, 3 at level
  // 1 get 2ø16 on top over both spans, 3ø14 at the bottom of the first and
  // two legs of ø8 at 100 mm over 1012 mm in the first zone.
  void Designed() {
    MakeFootedGrid(2);
    ASSERT_TRUE(RunElasticAnalysisAction());

    ASSERT_NO_FATAL_FAILURE(PlaceHandColumnBars(0));
    frame_ = FrameOverFirstThreeLines();
    ASSERT_GE(frame_, 0);
    ASSERT_NO_FATAL_FAILURE(PlaceHandBeamBars(1, frame_));
  }

  RowsByTitle Write(const std::vector<const char*>& names, const ReportTableArgs& args,
                    const std::string& file = "report.rtf") {
    return WriteReportTables(dir_ / file, names, args);
  }
  static ReportTableArgs Line(int line) {
    ReportTableArgs a;
    a.columnLine = line;
    return a;
  }
  static ReportTableArgs Level(int level) {
    ReportTableArgs a;
    a.level = level;
    return a;
  }

  RecordingUserInterface ui;
  std::filesystem::path dir_;
  char saved_ = '.';
  int frame_ = -1;
};

TEST_F(ColumnScheduleTables, TheBarsOfAColumnLine) {
  ASSERT_NO_FATAL_FAILURE(Designed());
  const std::vector<std::string> rows = Write({"TableColumnBars"}, Line(0)).rows["Distinta ferri nel pilastro 1"];
  // Each run's bars lie in one group of 2950 mm (the storey of 3000 less 50
  // with nothing above): 2ø16 weigh 201 x 5900 x 7.85e-6 = 9.309 kg, 1ø14
  // 154 x 2950 x 7.85e-6 = 3.566 kg; the line 2 x 9.309 + 2 x 3.566 = 25.750.
  const std::vector<std::string> expected = {
      "2ø16|destro||piede liv.1|testa liv.1|2x295|||590|9.31|",
      "2ø16|sinistro||piede liv.1|testa liv.1|2x295|||590|9.31|",
      "1ø14|inferiore||piede liv.1|testa liv.1|1x295|||295|3.57|",
      "1ø14|superiore||piede liv.1|testa liv.1|1x295|||295|3.57|25.75",
  };
  EXPECT_EQ(rows, expected);
}

TEST_F(ColumnScheduleTables, TheStirrupsOfAColumnLine) {
  ASSERT_NO_FATAL_FAILURE(Designed());
  const int type = LevelColumnTable.At(1, 0).sezione;
  const SectionTypeRecord* section = ColumnSectionType(type);
  ASSERT_NE(section, nullptr);
  ASSERT_EQ(section->b, 300);
  ASSERT_EQ(section->h, 500);
  ASSERT_EQ(ColumnStirrupSteel(0).gs, 10);
  const std::vector<std::string> rows =
      Write({"TableColumnStirrups"}, Line(0)).rows["Distinta staffe nel pilastro 1"];
  // Foot at 0 under the 500 mm footing, top at 3000 under 500 mm beams:
  // L1 = 500/10 + 60 = 110, L2 = 110, L3 = 300 - 220 = 80; N1 = 220/10 + 1 =
  // 23, N2 = 80/20 = 4. The 30 x 50 section, cover 40 - 8/2 = 36: Lst
  // 2 x (428 + 228 + 120) = 1552 mm, Lg1 500 - 72 + 240 = 668, Lg2
  // 300 - 72 + 240 = 468 mm; Ltot 155 x 27 = 4185 cm, 50 x 4185 x 0.0000785
  // = 16.426 kg.
  const std::vector<std::string> expected = {
      "0-1|30x50|300|155|66|46|ø8|27|0|0|4185|-|-|-|-|-|16.43|16.43"};
  EXPECT_EQ(rows, expected);
}

// A storey the stirrup design could not cover keeps li-ls, BxH, Luce and the
// total, which has nothing added.
TEST_F(ColumnScheduleTables, AStoreyWhoseStirrupsDoNotFitIsBlank) {
  ASSERT_NO_FATAL_FAILURE(Designed());
  ASSERT_TRUE(GeoPil->BuildColumnStack(0));
  GeoPil->zones[0].flags |= ZoneShearNotCovered;
  const std::vector<std::string> rows =
      Write({"TableColumnStirrups"}, Line(0)).rows["Distinta staffe nel pilastro 1"];
  EXPECT_EQ(rows, (std::vector<std::string>{"0-1|30x50|300|||||||||||||||0.00"}));
}

// Every zone with bars that do not fit, or no active column above the
// foundation: neither schedule, but a progress step each all the same.
TEST_F(ColumnScheduleTables, ALineWithoutSchedulesWritesNothingAndStillSteps) {
  ASSERT_NO_FATAL_FAILURE(Designed());
  EXPECT_EQ(FindReportTable("TableColumnBars")->DriverSteps(Line(1)), 1);
  EXPECT_EQ(FindReportTable("TableColumnStirrups")->DriverSteps(Line(1)), 1);
  // Line 2 has no runs: no bar schedule, but its stirrup schedule.
  RowsByTitle line2 = Write({"TableColumnBars", "TableColumnStirrups"}, Line(1));
  EXPECT_EQ(line2.titles, (std::vector<std::string>{"Distinta staffe nel pilastro 2"}));

  ASSERT_TRUE(GeoPil->BuildColumnStack(0));
  for (int z = 0; z < GeoPil->zoneCount; ++z) GeoPil->zones[static_cast<size_t>(z)].flags |= ZoneUndersized;
  EXPECT_TRUE(Write({"TableColumnBars", "TableColumnStirrups"}, Line(0)).titles.empty());
}

TEST_F(ColumnScheduleTables, TheAreasOfTheColumnsOfALevel) {
  ASSERT_NO_FATAL_FAILURE(Designed());
  const SectionTypeRecord* section = ColumnSectionType(LevelColumnTable.At(1, 0).sezione);
  ASSERT_NE(section, nullptr);
  ASSERT_EQ(static_cast<double>(section->EA), 1500);
  const std::vector<std::string> rows = Write({"TableColumnSteelAreas"}, Level(1)).rows["Area ferri nei pilastri al piano 1"];
  ASSERT_FALSE(rows.empty());
  // Faces 402, 402, 154, 154 mm² at head and foot of the 30 x 50 type
  // (1500 cm²): (2 x 1112)/2 / 1500 = 0.741 %; the stirrups of the storey 2+2ø8/10 over 110 + 110 cm, 2+2ø8/20
  // over 80 cm.
  EXPECT_EQ(rows[0], "1|30x50|4.02|4.02|1.54|1.54|4.02|4.02|1.54|1.54|0.74|2+2ø8/10|110+110|2+2ø8/20|80");
  // The other lines have no bars and no stirrups: zero areas, no layout.
  ASSERT_EQ(rows.size(), static_cast<size_t>(Dimensions.nc));
  EXPECT_EQ(rows[1], "2|30x50|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00||||");
}

// The beams' areas and stirrup zones, one row per span. The top 2ø16
// (402 mm²) run over all six zones, the bottom 3ø14 (462 mm²) over the first
// three; the first zone has two legs of ø8 every 10 cm over 101 cm, the
// others no stirrups. The beams are 30 x 50.
TEST_F(ColumnScheduleTables, TheAreasOfTheBeamsOfALevel) {
  ASSERT_NO_FATAL_FAILURE(Designed());
  const std::vector<std::string> rows = Write({"TableBeamSteelAreas"}, Level(1)).rows["Area ferri nelle travi al piano 1"];
  const std::vector<std::string> expected = {
      "1|30x50|4.0|0.0|4.6|2ø8/10|101|4.0|0.0|4.6|0ø0/0|0|4.0|0.0|4.6|0ø0/0|0",
      "2|30x50|4.0|0.0|0.0|0ø0/0|0|4.0|0.0|0.0|0ø0/0|0|4.0|0.0|0.0|0ø0/0|0",
  };
  EXPECT_EQ(rows, expected);
}

// A line the data check made at a wall panel is a wall, named by the column
// lines of its span.
TEST_F(ColumnScheduleTables, AWallLineIsNamedByItsSpan) {
  ASSERT_NO_FATAL_FAILURE(Designed());
  ColumnLineTable[0].splitSpan = 1;
  const SpanDefinition& span = SpanDefinitionTable[0];
  const std::string name = std::to_string(span.i) + "-" + std::to_string(span.j);
  EXPECT_EQ(Write({"TableColumnBars", "TableColumnStirrups"}, Line(0)).titles,
            (std::vector<std::string>{"Distinta ferri nella parete " + name, "Distinta staffe nella parete " + name}));
}

// The reinforcement chapters of the whole report (legends, column bar
// schedules, areas per level) with the progress count equal to the steps
// made, and their chapter titles, table titles and headers as LibreOffice
// reads the RTF file.
TEST_F(ColumnScheduleTables, TheChaptersReadByLibreOffice) {
  ASSERT_NO_FATAL_FAILURE(Designed());
  Relazione.ClearOptions();
  ParseLevelRanges(Relazione.LevelRanges, "*", 0, Dimensions.nl - 1);
  ReportOptionsFlags& o = Relazione.ReportOptions;
  o.BoxIntroLeg = o.BoxDistFe = o.BoxAreaFe = o.BoxElmPil = o.BoxElmTrv = 1;
  const int count = Relazione.CountReportTables();
  ProgressStep(-count);
  const std::filesystem::path path = dir_ / "report.rtf";
  RowsByTitle rows;
  Relazione.Listener = &rows;
  EXPECT_TRUE(Relazione.WriteRtfReportFile(path.string(), [] { Relazione.WriteReport(); }));
  Relazione.Listener = nullptr;
  EXPECT_EQ(Progress.accumulated, count);
  Relazione.ClearOptions();
  EXPECT_EQ(RtfProblem(ReadFileText(path)), "");
  // Every column line's two schedules were asked for: line 1 has both.
  EXPECT_EQ(rows.rows["Distinta ferri nel pilastro 1"].size(), 4u);
  EXPECT_EQ(rows.rows["Distinta staffe nel pilastro 1"].size(), 1u);
  EXPECT_FALSE(rows.rows["Area ferri nei pilastri al piano 1"].empty());
  EXPECT_EQ(rows.rows["Area ferri nelle travi al piano 1"].size(), 2u);

  REQUIRE_LIBREOFFICE();
  ASSERT_EQ(ConvertRtfToText(dir_, {path}), "");
  const std::string text = ReadLibreOfficeText(dir_ / "report.txt");
  for (const char* expected :
       {"Distinta ferri nei pilastri", "Disposizione armature negli elementi strutturali al livello 1",
        "Distinta ferri nel pilastro 1", "Distinta staffe nel pilastro 1", "Area ferri nei pilastri al piano 1",
        "Area ferri nelle travi al piano 1", "Distinta ferri nelle travi al piano 1",
        "Distinta staffe nelle travi al piano 1", "Sezione di testa", "Sezione di piede", "Staffatura", "Estremi",
        "Mezzeria", "Af/Ac", "Zona di sinistra", "Zona di mezzeria", "Zona di destra", "Lunghezza staffe",
        "Staffatura tipo", "dalla zona", "alla zona", "Peso tot", "Distinta staffe nei pilastri",
        "Area ferri nei pilastri", "Area ferri nelle travi", "Rapporto medio Area di ferro/Area di calcestruzzo",
        "Lembo di posizione dei ferri: sin/des/sup/inf/cir", "Area di armatura superiore, di parete, inferiore",
        "N.bracci (in dir.H/B), diametro, passo, lunghezza zona di infittimento", "2ø16", "2+2ø8/10", "4185"})
    EXPECT_NE(text.find(expected), std::string::npos) << expected;
}

}  // namespace column_schedule_tables
