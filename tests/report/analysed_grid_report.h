// The report tables of a grid building analysed as the command does: the
// grid through MakeGridBuilding with a footing under every line, no seismic
// zone, the 2008 code and the default limit states; the decimal point '.',
// the report written into a fresh test folder. A test designs what its
// tables need (DesignAsTheCommandDoes) and names the design flag it set.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/limit_state.h"
#include "model/records/project.h"
#include "tests/report/report_rows.h"
#include "tests/support/analysis_fixture.h"
#include "tests/support/design_run.h"
#include "tests/support/grid_building.h"
#include "tests/support/recording_ui.h"

class AnalysedGridReportTest : public AnalysisTest {
 protected:
  void TearDown() override {
    DecimalSeparator = saved_;
    Relazione.Listener = nullptr;
    if (!dir_.empty()) std::filesystem::remove_all(dir_);
    if (designedFlag_ >= 0) ProjectStateFlags.flag[designedFlag_] = 0;
    AnalysisTest::TearDown();
  }
  // The grid of x by y bays over `storeys` analysed; the report goes to the
  // test folder `folder`; `designedFlag` is cleared when the test ends.
  void AnalyseGrid(int x, int y, int storeys, const char* folder, int designedFlag) {
    ui.defaultAnswer = AnswerOk;
    saved_ = DecimalSeparator;
    DecimalSeparator = '.';
    designedFlag_ = designedFlag;
    dir_ = FreshTestFolder(folder);
    MakeGridBuilding(x, y, storeys);
    ProjectParameters.seismicZone = 0;
    ProjectParameters.designCode = 0;
    SetLimitStateDefaults();
    for (int line = 0; line < Dimensions.nc; ++line) ColumnLineTable[line].plinto = 1;
    ASSERT_TRUE(RunElasticAnalysisAction());
  }
  // The named tables with `args`, into report.rtf.
  RowsByTitle WriteTables(const std::vector<const char*>& names, const ReportTableArgs& args) {
    return WriteReportTables(dir_ / "report.rtf", names, args);
  }

  RecordingUserInterface ui;
  std::filesystem::path dir_;

 private:
  char saved_ = '.';
  int designedFlag_ = -1;
};
