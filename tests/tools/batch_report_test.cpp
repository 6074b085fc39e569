// pelsar-batch report: the calculation report of a project file as it is,
// checked for well-formed RTF and read back by LibreOffice.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "model/building.h"
#include "tests/report/rtf_check.h"
#include "tests/support/batch_folder.h"
#include "tests/support/grid_building.h"
#include "tests/support/outside_tools.h"
#include "tests/support/test_folder.h"

namespace fs = std::filesystem;

namespace {

class BatchReport : public BatchFolderTest {
 protected:
  // The 2 x 2 x 2 grid building of 5 m bays and 3 m storeys with slabs, as
  // grid.pel, and analysed as done.pel.
  void MakeGrid(bool analysed) {
    MakeGridBuilding(2, 2, 2);
    ASSERT_TRUE(Building->Save(1, Path("grid.pel")));
    if (!analysed) return;
    std::string out;
    ASSERT_EQ(Batch("analyse grid.pel done.pel", out), 0) << out << Err();
  }
  std::string Err() const { return ReadFileText(dir_ / "batch.stderr"); }
  static std::vector<std::string> Lines(const std::string& text, const std::string& prefix) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
      if (line.rfind(prefix, 0) == 0) lines.push_back(line.substr(prefix.size()));
    return lines;
  }
  // Converts report.rtf with LibreOffice to `filter`; the converted file's text.
  std::string Convert(const std::string& filter, const std::string& extension) {
    EXPECT_EQ(ConvertWithLibreOffice(dir_, filter, {dir_ / "report.rtf"}), "");
    return ReadFileText(dir_ / ("report." + extension));
  }
};

TEST_F(BatchReport, EverythingOnAnAnalysedGridReadsBackInLibreOffice) {
  MakeGrid(true);
  std::string out;
  ASSERT_EQ(Batch("report done.pel report.rtf --preset all", out), 0) << out << Err();
  const std::string rtf = ReadFileText(dir_ / "report.rtf");
  EXPECT_EQ(RtfProblem(rtf), "");
  const std::vector<std::string> chapters = Lines(out, "chapter \"");
  ASSERT_FALSE(chapters.empty()) << out;
  EXPECT_NE(out.find("chapter \"Risultati globali di analisi\"\n"), std::string::npos) << out;
  // The last line: titles written, steps made, steps counted.
  std::smatch m;
  ASSERT_TRUE(std::regex_search(out, m, std::regex("tables (\\d+) steps (\\d+) count (\\d+)\n$"))) << out;
  EXPECT_EQ(std::stoi(m[1]), static_cast<int>(chapters.size() + Lines(out, "table \"").size()));
  EXPECT_EQ(std::max(std::stoi(m[2]), 1), std::stoi(m[3]));
  REQUIRE_LIBREOFFICE();
  const std::string text = Convert("txt:Text (encoded):UTF8", "txt");
  for (std::string title : chapters) {
    title.pop_back();  // the closing quote
    EXPECT_NE(text.find(title), std::string::npos) << title;
  }
  // A page per chapter (each starts one) and the contents page.
  const std::string pdf = Convert("pdf", "pdf");
  const std::regex page("/Type\\s*/Page[^s]");
  const auto pages = std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), page), std::sregex_iterator());
  EXPECT_GE(pages, static_cast<long>(chapters.size()) + 1);
}

TEST_F(BatchReport, ABoxThatWouldBeDisabledIsLeftOutWithANote) {
  MakeGrid(false);
  std::string out;
  ASSERT_EQ(Batch("report grid.pel report.rtf --options BoxAnaEla", out), 0) << out << Err();
  EXPECT_NE(Err().find("Ris.elastica: omesso, analisi elastica non eseguita"), std::string::npos) << Err();
  EXPECT_EQ(out.find("chapter \"Risultati globali di analisi\""), std::string::npos) << out;
  EXPECT_EQ(RtfProblem(ReadFileText(dir_ / "report.rtf")), "");
}

TEST_F(BatchReport, AFileThatCannotBeWrittenLeavesNothing) {
  MakeGrid(false);
  std::string out;
  EXPECT_EQ(Batch("report grid.pel missing/report.rtf", out), 1);
  EXPECT_NE(Err().find("cannot write"), std::string::npos) << Err();
  EXPECT_FALSE(fs::exists(dir_ / "missing"));
  if (geteuid() != 0) {  // root writes anywhere
    fs::create_directory(dir_ / "locked");
    chmod((dir_ / "locked").c_str(), 0555);
    EXPECT_EQ(Batch("report grid.pel locked/report.rtf", out), 1);
    EXPECT_TRUE(fs::is_empty(dir_ / "locked"));
    chmod((dir_ / "locked").c_str(), 0755);
  }
}

TEST_F(BatchReport, BadArgumentsAndUnreadableFiles) {
  MakeGrid(false);
  std::string out;
  EXPECT_EQ(Batch("report grid.pel", out), 2);
  EXPECT_EQ(Batch("report grid.pel r.rtf --preset some", out), 2);
  EXPECT_EQ(Batch("report grid.pel r.rtf --options BoxNothing", out), 2);
  EXPECT_EQ(Batch("report grid.pel r.rtf --table-mode grid", out), 2);
  EXPECT_EQ(Batch("report nothing.pel r.rtf", out), 2);
  EXPECT_FALSE(fs::exists(dir_ / "r.rtf"));
}

TEST_F(BatchReport, LevelsAndTableModeReachTheReport) {
  MakeGrid(false);
  std::string out;
  ASSERT_EQ(Batch("report grid.pel report.rtf --preset none --options BoxIntroLeg,BoxIntroSom --levels 1 "
                  "--table-mode tables --rows",
                  out),
            0)
      << Err();
  // The legends of no table: the chapter has nothing under it and is not
  // written; its step is made.
  EXPECT_TRUE(Lines(out, "chapter \"").empty()) << out;
  EXPECT_NE(out.find("tables 0 steps 1 count 1\n"), std::string::npos) << out;
}

}  // namespace
