// The general input data of the report: headings and counts, levels, column
// lines, concretes, load types, section types and slab types, with their
// legends. The rows are read as the writer receives them; the files they
// make are checked as RTF.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "analysis/check/check_data.h"
#include "model/records/column.h"
#include "model/records/concrete.h"
#include "model/records/dimensions.h"
#include "model/records/footing_type.h"
#include "model/records/level.h"
#include "model/records/load_condition.h"
#include "model/records/project.h"
#include "model/records/section_type.h"
#include "model/records/slab_type.h"
#include "platform/grid_text.h"
#include "platform/strings.h"
#include "platform/text.h"
#include "report/engine/relazione.h"
#include "report/engine/report_registry.h"
#include "tests/report/libreoffice_text.h"
#include "tests/report/report_rows.h"
#include "tests/support/fresh_building.h"
#include "tests/support/grid_building.h"
#include "tests/support/test_folder.h"

namespace fs = std::filesystem;

namespace {

using InputGeneral = CheckedGridReportTest;

TEST_F(InputGeneral, TheGridBuildingAsTheTablesAndLibreOfficeListIt) {
  // Braces and the backslash are control characters in RTF. The rows hold them as typed, and the
  // title stays in Dimensions for the LibreOffice check at the end of this test.
  std::strcpy(Dimensions.BuildingTitle[0], "Villa {Rossi} \\ lotto 3");
  RowsByTitle w = Write({"TableHeadings", "TableLevelData", "TableColumnLines", "TableConcretes", "TableLoadTypes",
                         "TableBeamSectionTypes", "TableColumnSectionTypes", "TableSlabTypes"});
  EXPECT_EQ(w.rows["Intestazioni"].front(), "Edificio:|Villa {Rossi} \\ lotto 3");
  // The counts follow from the 2 x 2 bay grid: 3 x 3 = 9 column lines, 2 directions x 3 rows x 2
  // spans = 12 beams, 4 slab zones and 3 + 3 = 6 frames. Of the three levels, level 0 is not
  // counted as a floor.
  const std::vector<std::string> counts = {
      "Numero di piani escluso il piano posa|2",      "Numero di colonne montanti in pianta|9",
      "Numero di travi in pianta|12",                 "Numero di zone solaio definite in pianta|4",
      "Numero di telai componenti la struttura|6",    "Numero di sezioni travi di tipo diverso|6",
      "Numero di sezioni pilastri di tipo diverso|6", "Numero di impalcati di tipo diverso|2"};
  EXPECT_EQ(w.rows["Dimensioni caratteristiche"], counts);

  const std::string c = FieldText(ConcreteClassTable[0].nome);
  const std::vector<std::string>& levels = w.rows["Dati generali di piano"];
  // An ASSERT stops the test here, before levels[2] could be read past the end of a shorter table.
  ASSERT_EQ(levels.size(), 3u);
  // Rows run from the top level down, so row 0 is level 2 and row 2 is level 0. The last two cells
  // are the soil values, empty above the foundations.
  EXPECT_EQ(levels[0], "2|3.00|" + c + "|" + c + "||");
  // Level 0 has a single space, not an empty cell, in place of a storey height.
  EXPECT_EQ(levels[2].substr(0, 4), "0| |");
  EXPECT_EQ(levels[2].substr(levels[2].size() - 10), "|6.00|8.00");  // the default soil

  const std::vector<std::string>& lines = w.rows["Caratteristiche delle linee montanti"];
  ASSERT_EQ(lines.size(), 9u);
  EXPECT_EQ(lines[4].substr(0, 16), "5|5.00|5.00|5|0|");

  const std::vector<std::string>& concretes = w.rows["Caratteristiche dei tipi di calcestruzzo"];
  ASSERT_FALSE(concretes.empty());
  EXPECT_EQ(concretes[0], "1|C20/25 Rck250|250|207.50|15.96|46.69|35.91|0.20|0.35|306731|127804|2500");

  const std::vector<std::string>& loads = w.rows["Caratteristiche dei tipi di carico"];
  ASSERT_EQ(loads.size(), 12u);
  EXPECT_EQ(loads[0], "1|Permanente|Permanente|1.00|1.00|1.00");
  EXPECT_EQ(loads[2], "3|Abitazioni, uffici|Abitazioni|0.70|0.50|0.30");

  const std::vector<std::string>& beams = w.rows["Caratteristiche delle sezioni tipo travi"];
  ASSERT_EQ(beams.size(), 6u);
  // For 30 x 50 cm the area is 1500 cm2, and the inertias are 30 x 50^3 / 12 = 312500 cm4 = 31.25
  // dm4 and 50 x 30^3 / 12 = 11.25 dm4. The two 1250 are 5/6 of the area. The four empty cells are
  // the flange sizes, which a rectangle lacks.
  EXPECT_EQ(beams[1], "2|Ret.|30x50|30.0|50.0|||||31.25|11.25|1500|1250|1250");
  // The weight follows from the thickness: 0.20 m x 2500 kg/m3 = 500 kg/m2.
  EXPECT_EQ(w.rows["Caratteristiche dei tipi di solai"].at(1), "2|Platea|soletta|||||||20.0|500");

  // The heading and a section name with RTF's special characters read back
  // as typed.
  REQUIRE_LIBREOFFICE();
  std::strcpy(BeamSectionTable[0].nome, "T{1}\\x");
  // These two tables are enough for the text check: the first carries the title set at the start,
  // the second the section name just changed.
  Write({"TableHeadings", "TableBeamSectionTypes"});
  ASSERT_EQ(ConvertRtfToText(dir_, {dir_ / "report.rtf"}), "");
  const std::string text = ReadLibreOfficeText(dir_ / "report.txt");
  EXPECT_NE(text.find("Villa {Rossi} \\ lotto 3"), std::string::npos) << text;
  EXPECT_NE(text.find("T{1}\\x"), std::string::npos) << text;
}

TEST_F(InputGeneral, AllowableStressesShowTheAllowableBondStressAsTheLegendSays) {
  ProjectParameters.designCode = 1;
  RowsByTitle w = Write({"TableConcretes"});
  // Against the limit state row, the strengths change and the 0.20 and 0.35 cells disappear, which
  // leaves ten cells instead of twelve.
  EXPECT_EQ(w.rows["Caratteristiche dei tipi di calcestruzzo"].at(0),
            "1|C20/25 Rck250|250|85.00|5.33|16.86|15.99|306731|127804|2500");
  const ConcreteClassRecord& c = ConcreteClassTable[0];
  // The record stores hundredths of kg/cm2, so 1599 is printed as 15.99.
  EXPECT_EQ(c.fba, 1599);  // the allowable, not the characteristic (fbk) bond stress
  // If the two stresses were equal, the row could not tell which of them was printed.
  EXPECT_NE(c.fbk, c.fba);
  RowsByTitle legend = Write({"LegendConcretes"}, true);
  // Legend row 6, counted from 0, describes the seventh cell of the table row, the one showing
  // 15.99.
  const std::string text = legend.rows["Caratteristiche dei tipi di calcestruzzo"].at(6);
  EXPECT_EQ(text, "fba|Resistenza ammissibile di aderenza|kg/cm{\\super 2}");
}

// Codes outside their lists give empty cells, never a read past a list.
TEST_F(InputGeneral, StoredCodesOutsideTheirListsGiveEmptyCells) {
  // LevelTable[2] is the first row printed. One code lies beyond the end of the concrete list and
  // the other before its start, so both ends are tried.
  LevelTable[2].clsPil = 99;
  LevelTable[2].clsTrv = -1;
  ColumnLineTable[0].plinto = 99;
  // Footing types are numbered from 1, so 0 means no footing and must not be turned into index -1.
  ColumnLineTable[1].plinto = 0;
  // A valid value among the bad ones: angles are stored in tenths of a degree, so 900 prints as
  // 90.0°.
  ColumnLineTable[2].alfa = 900;
  BeamSectionTable[0].forma = 7;
  LoadConditionTable[0].cat = 20;
  SlabTypeTable[1].tipo = 3;
  SlabTypeTable[0].tipo = -2;
  RowsByTitle w = Write({"TableLevelData", "TableColumnLines", "TableBeamSectionTypes", "TableLoadTypes",
                         "TableSlabTypes"});
  EXPECT_EQ(w.rows["Dati generali di piano"][0], "2|3.00||||");
  const std::vector<std::string>& lines = w.rows["Caratteristiche delle linee montanti"];
  // The text from the last separator onwards is a lone "|" only when the final cell, the footing,
  // is empty.
  EXPECT_EQ(lines[0].substr(lines[0].rfind('|')), "|");
  EXPECT_EQ(lines[1].substr(lines[1].rfind('|')), "|");
  EXPECT_NE(lines[2].find("|90.0°|"), std::string::npos) << lines[2];
  EXPECT_EQ(w.rows["Caratteristiche delle sezioni tipo travi"][0].substr(0, 3), "1||");
  EXPECT_EQ(w.rows["Caratteristiche dei tipi di carico"][0].substr(0, 2), "1|");
  // The search from position 2 skips the number and finds the end of the name. The four separators
  // after it show that a bad category empties its own cell and the three coefficients too.
  EXPECT_EQ(w.rows["Caratteristiche dei tipi di carico"][0].substr(w.rows["Caratteristiche dei tipi di carico"][0].find('|', 2)),
            "||||");
  EXPECT_EQ(w.rows["Caratteristiche dei tipi di solai"][1], "2|Platea|soletta|||||||20.0|500");
  // The expected length is the "1|" prefix, the name and two separators, so the type cell right
  // after the name must be empty.
  EXPECT_EQ(w.rows["Caratteristiche dei tipi di solai"][0].substr(0, 2 + FieldText(SlabTypeTable[0].nome).size() + 2),
            "1|" + FieldText(SlabTypeTable[0].nome) + "||");
}

TEST_F(InputGeneral, GatesLeaveOutEmptyTablesWithoutAStep) {
  EXPECT_EQ(Steps("TableHeadings"), 0);
  EXPECT_EQ(Steps("TableLevelData"), 1);
  EXPECT_EQ(Steps("TableBeamSectionTypes"), 1);
  // The table lists only the user's own sections, nzt - dnzt, which is now 0.
  Dimensions.dnzt = Dimensions.nzt;  // every beam section appended by the data check
  Dimensions.nlod = 0;
  EXPECT_EQ(Steps("TableBeamSectionTypes"), 0);
  EXPECT_EQ(Steps("TableLoadTypes"), 0);
  RowsByTitle w = Write({"TableBeamSectionTypes", "TableLoadTypes", "TableColumnSectionTypes"});
  // Only the column sections still have rows, so theirs is the only title written; the two empty
  // tables leave no bare heading.
  EXPECT_EQ(w.titles, std::vector<std::string>{"Caratteristiche delle sezioni tipo pilastri"});
}

TEST_F(InputGeneral, OneLevelAndSoilOnlyAtTheFoundationLevels) {
  // Levels 0 to nlf are foundation levels, so level 1 now shows its soil values as well.
  Dimensions.nlf = 1;
  RowsByTitle w = Write({"TableLevelData"});
  const std::vector<std::string>& levels = w.rows["Dati generali di piano"];
  EXPECT_EQ(levels[0].substr(levels[0].size() - 2), "||");   // level 2 above the foundations
  EXPECT_NE(levels[1].substr(levels[1].size() - 2), "||");   // level 1 is one now
  // With one level left, only level 0 is listed and the floor count is 1 - 1 = 0.
  Dimensions.nl = 1;
  RowsByTitle one = Write({"TableHeadings", "TableLevelData"});
  EXPECT_EQ(one.rows["Dimensioni caratteristiche"][0], "Numero di piani escluso il piano posa|0");
  ASSERT_EQ(one.rows["Dati generali di piano"].size(), 1u);
  EXPECT_EQ(one.rows["Dati generali di piano"][0].substr(0, 4), "0| |");
}

TEST_F(InputGeneral, TSectionsShowTheirFlanges) {
  SectionTypeRecord& s = BeamSectionTable[0];
  s.forma = 1;
  // Section sizes are stored in mm and printed in cm: 200, 100, 150 and 120 become 20.0, 10.0,
  // 15.0 and 12.0, in the cells a rectangle leaves empty.
  s.b1 = 200;
  s.h1 = 100;
  s.b2 = 150;
  s.h2 = 120;
  RowsByTitle w = Write({"TableBeamSectionTypes"});
  const std::string row = w.rows["Caratteristiche delle sezioni tipo travi"][0];
  EXPECT_NE(row.find("|T dir.|"), std::string::npos) << row;
  EXPECT_NE(row.find("|20.0|10.0|15.0|12.0|"), std::string::npos) << row;
}

TEST_F(InputGeneral, LegendsWithTheirUnitsInTheFileAndInThePreview) {
  RowsByTitle w = Write({"LegendLevelData", "LegendColumnLines", "LegendConcretes", "LegendLoadTypes",
                         "LegendSectionTypes", "LegendSlabTypes"},
                        true);
  // Exponents in the units reach the writer as RTF superscript groups, unlike typed names, whose
  // braces are plain text.
  EXPECT_EQ(w.rows["Dati generali di piano"].at(4), "Tat|Tensione limite sul terreno di posa|kg/cm{\\super 2}");
  EXPECT_EQ(w.rows["Caratteristiche dei tipi di carico"].at(5), "psi2|Valore quasi perrmanente|");
  EXPECT_EQ(w.rows["Caratteristiche dei solai tipo"].size(), 9u);
  EXPECT_EQ(w.rows["Caratteristiche delle sezioni tipo"].at(6),
            "Ix Iy|Momenti di inerzia attorno agli assi locali X e Y|dm{\\super 4}");
  // Twelve legend rows match the twelve cells of a concrete row under the limit state code; a cell
  // added to the table needs its legend row too.
  EXPECT_EQ(w.rows["Caratteristiche dei tipi di calcestruzzo"].size(), 12u);
}

}  // namespace
