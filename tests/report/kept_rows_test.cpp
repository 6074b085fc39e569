// The report run keeps, per column stack, the checks of the column tables and
// of the joint moments for every level, and per beam line the resisting
// moments at its ends: the whole report of a designed building written with
// the kept rows is, byte for byte, the report written with every level
// running its own checks.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "analysis/frame/elastic_analysis.h"
#include "analysis/model/modello.h"
#include "model/fields.h"
#include "model/layers.h"
#include "model/records/dimensions.h"
#include "model/records/limit_state.h"
#include "model/records/project.h"
#include "report/chapters/kept_rows.h"
#include "tests/design/columns/column_seismic_site.h"
#include "tests/report/report_rows.h"
#include "tests/support/design_run.h"
#include "tests/support/recording_ui.h"

namespace {

class KeptReportRows : public ReportRowsTest {
 protected:
  void SetUp() override {
    ReportRowsTest::SetUp();
    ui.defaultAnswer = AnswerOk;
  }
  void TearDown() override {
    KeepReportRows(true);
    ProjectStateFlags.flag[FlagBeamsDesigned] = 0;
    ProjectStateFlags.flag[FlagColumnsDesigned] = 0;
    DeleteFrameAnalysis();
    DeleteStructuralModel();
    ReportRowsTest::TearDown();
  }
  // The grid with slabs analysed, its beams and columns designed and checked
  // as the commands do it.
  void AnalyseAndDesign() {
    ASSERT_TRUE(RunElasticAnalysisAction());
    DesignAsTheCommandDoes(PhaseBeams, FlagBeamsDesigned, DesignLayer::Operation::DesignBeams, [] {
      ::Design().DesignBeams();
      ::Design().CheckAllBeams();
    });
    DesignAsTheCommandDoes(PhaseColumns, FlagColumnsDesigned, DesignLayer::Operation::DesignColumns, [] {
      ::Design().DesignColumns();
      ::Design().CheckAllColumns();
    });
  }
  // The full report (every option, every level) as RTF text, with the rows
  // each title received in `rows`.
  std::string FullReport(bool keep, RowsByTitle& rows) {
    KeepReportRows(keep);
    Relazione.SelectAllOptions();
    Relazione.LevelText = ParseLevelRanges(Relazione.LevelRanges, "*", 0, Dimensions.nl - 1);
    Relazione.CountReportTables();
    Relazione.Listener = &rows;
    const std::filesystem::path path = dir_ / (keep ? "kept.rtf" : "fresh.rtf");
    EXPECT_TRUE(Relazione.WriteRtfReportFile(path.string(), [] { Relazione.WriteReport(); }));
    Relazione.Listener = nullptr;
    return ReadFileText(path);
  }
  // The rows of the tables whose title begins with `title`, over all levels
  // and limit states.
  static size_t RowsUnder(const RowsByTitle& rows, const std::string& title) {
    size_t n = 0;
    for (const auto& [t, list] : rows.rows)
      if (t.rfind(title, 0) == 0) n += list.size();
    return n;
  }
  void ExpectSameReport(const std::vector<std::string>& titlesWithRows) {
    RowsByTitle kept, fresh;
    const std::string withKept = FullReport(true, kept);
    const std::string withoutKept = FullReport(false, fresh);
    ASSERT_GT(withKept.size(), 10000u);
    EXPECT_TRUE(withKept == withoutKept) << "the reports differ from byte "
                                         << std::mismatch(withKept.begin(), withKept.end(), withoutKept.begin(),
                                                          withoutKept.end())
                                                    .first -
                                                withKept.begin();
    // The comparison covers the kept tables: they have rows.
    for (const std::string& title : titlesWithRows) EXPECT_GT(RowsUnder(kept, title), 0u) << title;
  }
  RecordingUserInterface ui;
};

// A seismic site of the 2008 code with every capacity-design rule: the
// capacity-design column tables and the joint moments have rows.
TEST_F(KeptReportRows, TheSeismicCapacityDesignReportIsTheSameAsWithFreshChecksAtEveryLevel) {
  MakeGridBuilding(2, 2, 3, 4500, true);
  SetSpectraSite();
  ProjectParameters.capacityDesignRules = CapacityColumnBeamRatio | CapacityColumnShear |
                                          CapacityColumnReducedArea | CapacityWallAxial | CapacityWallShear |
                                          CapacityWallReducedArea | CapacityBeamShear;
  ProjectParameters.gammaColumnMoment = 110;
  SetLimitStateDefaults();
  AnalyseAndDesign();
  ExpectSameReport({"Momenti nei nodi trave-pilastro", "Verifiche a pressoflessione nei pilastri al piano",
                    "Verifiche a taglio e compressione nei pilastri", "Verifiche di resistenza a pressoflessione",
                    "Verifiche di resistenza a taglio nei pilastri", "Verifica fessurazione pilastri"});
}

// Without seismic action: the stress, strength and crack tables of the
// columns.
TEST_F(KeptReportRows, TheReportWithoutSeismicActionIsTheSameAsWithFreshChecksAtEveryLevel) {
  MakeGridBuilding(3, 2, 4, 5000, true);
  SetLimitStateDefaults();
  AnalyseAndDesign();
  ExpectSameReport({"Verifiche di resistenza a pressoflessione nei pilastri",
                    "Verifiche di resistenza a taglio nei pilastri"});
}

}  // namespace
