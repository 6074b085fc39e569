// The demo report through pelsar-batch: a well-formed RTF file that
// LibreOffice reads back with every title, the accented letters and every
// table cell; in both table modes.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "model/building.h"
#include "model/records/settings.h"
#include "report/engine/relazione.h"
#include "report/engine/report_demo.h"
#include "tests/report/rtf_check.h"
#include "tests/support/build_paths.h"
#include "tests/support/outside_tools.h"
#include "tests/support/test_folder.h"

namespace fs = std::filesystem;

namespace {

// Splits at any whitespace, so tabs, line breaks and padding between table cells all count alike.
// A cell of several words therefore becomes several entries.
std::vector<std::string> DemoWords(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// True when `cells` stand one after the other among `words`.
bool HasRun(const std::vector<std::string>& words, const std::vector<std::string>& cells) {
  // The sum stays on the left because the sizes are unsigned: words.size() - cells.size() would
  // wrap round when the text has fewer words than the run.
  for (size_t i = 0; i + cells.size() <= words.size(); ++i) {
    size_t k = 0;
    while (k < cells.size() && words[i + k] == cells[k]) ++k;
    if (k == cells.size()) return true;
  }
  return false;
}

class DemoReport : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = FreshTestFolder("pelsar-demo");
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Returns the exit code of `command`, or -1 when it did not exit normally, for example when a
  // signal ended it. It runs inside dir_, so relative names in `command` land there, and its
  // output is left in run.out and run.err for the test to read until the next call overwrites
  // them.
  int Run(const std::string& command) {
    const int raw = std::system(("cd '" + dir_.string() + "' && " + command + " >run.out 2>run.err").c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  }

  // The RTF converted to UTF-8 text by LibreOffice; "" when it failed.
  std::string TextOf(const fs::path& rtf) {
    // A failed conversion is recorded without stopping the test, since a function that returns a
    // value cannot use ASSERT.
    EXPECT_EQ(ConvertWithLibreOffice(dir_, "txt:Text (encoded):UTF8", {rtf}), "");
    fs::path txt = rtf;
    txt.replace_extension(".txt");
    std::string text = ReadFileText(txt);
    // LibreOffice keeps runs of blanks as six-per-em spaces (U+2006).
    for (size_t at = text.find("\xE2\x80\x86"); at != std::string::npos; at = text.find("\xE2\x80\x86", at))
      text.replace(at, 3, " ");
    return text;
  }

  // Titles and accented phrases are sought as plain substrings, table rows as runs of words,
  // because the blanks between cells depend on the layout. `rtf` chooses the spelling of the unit
  // expected in the legend.
  void ExpectEverythingIn(const std::string& text, bool rtf) {
    for (const char* title : {"Relazione di calcolo", "Premesse", "Legenda dei simboli", "Dati dei livelli",
                              "Risultati globali di analisi", "Sollecitazioni più gravose",
                              "Sollecitazioni nelle travi", "Sommario"})
      EXPECT_NE(text.find(title), std::string::npos) << title;
    for (const char* accented : {"è redatta", "perché", "qualità", "proprietà", "più combinazioni", "così via",
                                 "già combinati", "Villa {Rossi} \\ lotto 3"})
      EXPECT_NE(text.find(accented), std::string::npos) << accented;
    const std::vector<std::string> words = DemoWords(text);
    // The superscript markup is gone after conversion, so kg/cm{\super 2} reads as the single word
    // kg/cm2.
    EXPECT_TRUE(HasRun(words, {"Tat", "Tensione", "limite", "sul", "terreno", "di", "posa",
                               rtf ? "kg/cm2" : "kg/cmq"}));
    // Eight words for six columns: "Cls pilastri" and "Cls travi" are two words each. The level
    // rows below have six.
    EXPECT_TRUE(HasRun(words, {"Liv", "Hp", "Cls", "pilastri", "Cls", "travi", "Tat", "Kwt"}));
    EXPECT_TRUE(HasRun(words, {"0", "0.00", "C28/35", "C25/30", "1.50", "3"}));
    EXPECT_TRUE(HasRun(words, {"4", "12.80", "C28/35", "C25/30", "2.50", "7"}));
    EXPECT_TRUE(HasRun(words, {"n.", "L", "(m)", "M", "(tm)", "T", "(t)", "N", "(t)"}));
    // Each cell is compared as one word, so a demo cell that is empty or holds a blank would never
    // match.
    for (int row = 0; row < kDemoLongTableRows; ++row) {
      std::string cells[5];
      DemoLongTableRow(row, cells);
      EXPECT_TRUE(HasRun(words, std::vector<std::string>(cells, cells + 5))) << "row " << row + 1;
    }
  }

  fs::path dir_;
};

TEST_F(DemoReport, BatchWritesAWellFormedReport) {
  ASSERT_EQ(Run("'" + BatchExe() + "' report-demo demo.rtf"), 0) << ReadFileText(dir_ / "run.err");
  EXPECT_EQ(ReadFileText(dir_ / "run.out"), "");
  const std::string rtf = ReadFileText(dir_ / "demo.rtf");
  EXPECT_EQ(RtfProblem(rtf), "");
  // The file is code page 1252, where é is byte E9, written as an escape.
  EXPECT_NE(rtf.find("perch\\'e9"), std::string::npos);
  EXPECT_NE(rtf.find("Villa \\{Rossi\\} \\\\ lotto 3"), std::string::npos);
  // Markup for a superscript must pass through unescaped, unlike the braces in the project name
  // above.
  EXPECT_NE(rtf.find("kg/cm{\\super 2}"), std::string::npos);
  EXPECT_NE(rtf.find("\\pagebb Sommario"), std::string::npos);
}

TEST_F(DemoReport, BatchFailsOnAFolderThatDoesNotExist) {
  // Exit code 1 means the file could not be written, 2 that the file name is missing from the
  // command.
  EXPECT_EQ(Run("'" + BatchExe() + "' report-demo missing/demo.rtf"), 1);
  EXPECT_NE(ReadFileText(dir_ / "run.err").find("cannot write"), std::string::npos);
  EXPECT_EQ(Run("'" + BatchExe() + "' report-demo"), 2);
}

TEST_F(DemoReport, LibreOfficeReadsEveryTitleAccentAndCell) {
  REQUIRE_LIBREOFFICE();
  ASSERT_EQ(Run("'" + BatchExe() + "' report-demo demo.rtf"), 0);
  ExpectEverythingIn(TextOf(dir_ / "demo.rtf"), true);
}

TEST_F(DemoReport, LibreOfficeReadsTheRtfTableMode) {
  REQUIRE_LIBREOFFICE();
  CreateBuilding();
  // The report is written in this process, where the table mode can be set directly before
  // writing.
  ReportPageSettings.tableMode = RtfTables;
  cRelazione report;
  const fs::path path = dir_ / "tables.rtf";
  ASSERT_TRUE(WriteDemoRtf(report, path.string()));
  DestroyBuilding();
  const std::string rtf = ReadFileText(path);
  EXPECT_EQ(RtfProblem(rtf), "");
  // Proves that the mode took effect: tab-stop output has no row definitions, yet could pass the
  // other checks.
  EXPECT_NE(rtf.find("\\trowd"), std::string::npos);
  ExpectEverythingIn(TextOf(path), true);
}

}  // namespace
