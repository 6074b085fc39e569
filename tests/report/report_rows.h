// Report tables written for a test: the rows each title received, and the
// RTF file they made checked as well formed.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "analysis/check/check_data.h"
#include "model/records/project.h"
#include "platform/text.h"
#include "report/engine/relazione.h"
#include "report/engine/report_registry.h"
#include "tests/report/rtf_check.h"
#include "tests/support/split_cells.h"
#include "tests/support/fresh_building.h"
#include "tests/support/grid_building.h"
#include "tests/support/test_folder.h"

// The rows written under each title, joined by "|", in UTF-8.
class RowsByTitle : public ReportListener {
 public:
  void Title(bool, const std::string& title) override {
    current_ = Cp1252ToUtf8(title);
    titles.push_back(current_);
  }
  void Row(const std::vector<std::string>& cells) override {
    std::string line;
    for (size_t i = 0; i < cells.size(); ++i) line += (i ? "|" : "") + Cp1252ToUtf8(cells[i]);
    rows[current_].push_back(line);
  }
  void Skipped(const std::string&) override {}
  std::vector<std::string> titles;
  std::map<std::string, std::vector<std::string>> rows;

 private:
  std::string current_;
};

// Writes the named tables (legends under the legends chapter's header when
// `legends`) with `args` into the RTF file `path` and returns what the writer
// received; the file must be well formed.
inline RowsByTitle WriteReportTables(const std::filesystem::path& path, const std::vector<const char*>& names,
                                     const ReportTableArgs& args = {}, bool legends = false) {
  RowsByTitle rows;
  Relazione.Listener = &rows;
  EXPECT_TRUE(Relazione.WriteRtfReportFile(path.string(), [&] {
    Relazione.BeginReportOutput();
    if (legends) {
      Relazione.HeaderLines = {"Simbolo|Descrizione|Misura"};
      Relazione.ColumnSpecs = {"<170   |<660   |<170"};
    }
    for (const char* name : names) {
      ReportTable* table = FindReportTable(name);
      EXPECT_NE(table, nullptr) << name;
      if (table) table->Write(Relazione, args);
    }
  }));
  EXPECT_EQ(RtfProblem(ReadFileText(path)), "");
  Relazione.Listener = nullptr;
  return rows;
}

class ReportRowsTest : public FreshBuildingTest {
 protected:
  void SetUp() override {
    FreshBuildingTest::SetUp();
    dir_ = FreshTestFolder("report-rows");
    savedSeparator_ = DecimalSeparator;
    DecimalSeparator = '.';
  }
  void TearDown() override {
    DecimalSeparator = savedSeparator_;
    Relazione.Listener = nullptr;
    std::filesystem::remove_all(dir_);
    FreshBuildingTest::TearDown();
  }
  // The named tables (legends when `legends`) with `args` into report.rtf.
  RowsByTitle Write(const std::vector<const char*>& names, bool legends = false, const ReportTableArgs& args = {}) {
    return WriteReportTables(dir_ / "report.rtf", names, args, legends);
  }
  RowsByTitle WriteAtLevel(const std::vector<const char*>& names, int level) {
    ReportTableArgs args;
    args.level = level;
    return Write(names, false, args);
  }
  static int Steps(const char* name, const ReportTableArgs& args = {}) {
    return FindReportTable(name)->DriverSteps(args);
  }

  std::filesystem::path dir_;
  char savedSeparator_ = '.';
};

// The 2 x 2 bay grid of 5 m bays and two storeys of 3 m through the data
// check, under the 2008 code: the building the input tables are read on.
class CheckedGridReportTest : public ReportRowsTest {
 protected:
  void SetUp() override {
    ReportRowsTest::SetUp();
    MakeGridBuilding(2, 2, 2);
    ProjectParameters.designCode = 0;
    ASSERT_TRUE(CheckData());
  }
};
