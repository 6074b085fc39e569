// The whole chain through the program's windows, as an engineer runs it on a
// two-storey building with a DM 2008 site (tests/fixtures/palazzina-modal.pel):
// open, "Analisi elastica", "Progetto > Armatura > Tutto", "Quadro verifiche"
// and "Verifica Spostamenti", every kind of sheet of "Stampa > Disegni"
// written as DXF, the report as RTF, save, reopen, and then the reinforcement
// view and grids of the beams. What the windows show agrees with what the
// files say, before and after the reopen, and every DXF file written reads
// back clean in ezdxf.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <algorithm>
#include <chrono>
#include <deque>
#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/model/modello.h"
#include "app/grids/grid_logic.h"
#include "app/grids/reinforcement_grids.h"
#include "app/grids/result_grids.h"
#include "app/main_form.h"
#include "app/report/report_composition_window.h"
#include "app/view_layer.h"
#include "app/window_factory.h"
#include "drawing/sheet/composition.h"
#include "model/building.h"
#include "model/hub/flux.h"
#include "model/hub/window_names.h"
#include "model/messages.h"
#include "model/records/dimensions.h"
#include "model/records/limit_state.h"
#include "model/records/project.h"
#include "model/records/settings.h"
#include "platform/qt/qt_canvas.h"
#include "platform/qt/qt_dialogs.h"
#include "report/engine/relazione.h"
#include "tests/app/widget_input.h"
#include "tests/support/build_paths.h"
#include "tests/support/dxf_texts.h"
#include "tests/support/layer_doubles.h"
#include "tests/support/outside_tools.h"
#include "tests/support/qt_app.h"
#include "tests/support/recording_ui.h"
#include "tests/support/test_folder.h"
#include "tests/views/main_form_views.h"
#include "views/beam_view.h"
#include "views/sheet_windows.h"

namespace fs = std::filesystem;

namespace {

// The side-bar labels ("... (par/NN)") among the texts of DXF files.
std::vector<std::string> SpacingLabels(const std::vector<fs::path>& files) {
  std::vector<std::string> labels;
  for (const fs::path& f : files)
    for (const std::string& text : DxfTexts(f))
      if (text.find("(par/") != std::string::npos) labels.push_back(text);
  return labels;
}

// The cells of the table rows of an RTF report that follow the paragraph
// `title` up to the next title: each row's text split at its tabs, its
// control words dropped. The report writes a row as one line of text
// ("\tqr\tx1037 ... 1\tab 0.000\tab ... \par").
std::vector<std::vector<std::string>> RtfRowsAfter(const std::string& rtf, const std::string& title) {
  std::vector<std::vector<std::string>> rows;
  size_t at = rtf.find("\n" + title + " \\par");
  if (at == std::string::npos) return rows;
  at = rtf.find('\n', at + 1);
  const size_t end = rtf.find("\\s18", at);  // the next title's paragraph style
  std::istringstream lines(rtf.substr(at, end == std::string::npos ? std::string::npos : end - at));
  std::string line;
  static const std::regex kTabStops(R"(\\t(qr|x\d+)\s?)");
  while (std::getline(lines, line)) {
    if (line.find("\\tab") == std::string::npos) continue;
    line = std::regex_replace(line, kTabStops, "");
    const size_t par = line.find("\\par");
    if (par != std::string::npos) line.erase(par);
    std::vector<std::string> cells;
    size_t from = 0;
    for (;;) {
      const size_t tab = line.find("\\tab", from);
      std::string cell = line.substr(from, tab == std::string::npos ? std::string::npos : tab - from);
      cell.erase(0, cell.find_first_not_of(' '));
      cell.erase(cell.find_last_not_of(' ') + 1);
      cells.push_back(cell);
      if (tab == std::string::npos) break;
      from = tab + 4;
    }
    rows.push_back(cells);
  }
  return rows;
}

// A number as a grid or the report shows it, whatever the decimal separator.
double Shown(std::string text) {
  std::replace(text.begin(), text.end(), ',', '.');
  return std::stod(text);
}

class EndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    StartMainFormWithViews(form_, views_, 1280, 960);
    ASSERT_TRUE(WaitExposed(form_));
    CompositionSettings = kDefaultCompositionSettings;
    DrawingPageSettings = kDefaultDrawingPageSettings;
    ReportPageSettings = kDefaultReportPageSettings;
    Relazione.ClearOptions();
    ui_.defaultAnswer = AnswerOk;
    dir_ = FreshTestFolder("end-to-end");
    project_ = dir_ / "palazzina.pel";
    fs::copy_file(fs::path(TestSourceDir()) / "tests" / "fixtures" / "palazzina-modal.pel", project_);
    savedDialog_ = FileDialogRunner();
    FileDialogRunner() = AnswerFileDialogs(answers_, &requests_);
  }
  void TearDown() override {
    delete frmDSprw;
    delete frmDprw;
    StopMainFormWithViews(form_, [] {
      DeleteFrameAnalysis();
      DeleteStructuralModel();
    });
    FileDialogRunner() = savedDialog_;
    CurrentFileName.clear();
    CompositionSettings = kDefaultCompositionSettings;
    DrawingPageSettings = kDefaultDrawingPageSettings;
    ReportPageSettings = kDefaultReportPageSettings;
    Relazione.ClearOptions();
    fs::remove_all(dir_);
  }

  // A menu command, as a click on its entry; the next file dialog answers `file`.
  void Run(const char* action, const fs::path& file = {}) {
    if (!file.empty()) answers_.push_back(file);
    QAction* a = form_->Action(action);
    ASSERT_NE(a, nullptr) << action;
    ASSERT_TRUE(a->isEnabled()) << action;
    a->trigger();
  }
  // The text of a message box the run showed, for the failure messages.
  std::string Messages() const {
    std::string all;
    for (size_t i = 0; i < ui_.messageBoxes.size(); ++i) all += ui_.MessageTextUtf8(i) + "\n";
    return all;
  }

  // "Quadro verifiche": per check its row, one cell per limit state.
  std::map<std::string, std::vector<std::string>> Summary() {
    std::map<std::string, std::vector<std::string>> rows;
    Run("ProgettoQuadroVer");
    EXPECT_TRUE(WaitUntil([] { return grQve != nullptr; })) << Messages();
    if (!grQve) return rows;
    for (int row = 0; row < grQve->RowCount(); ++row) {
      std::vector<std::string>& cells = rows[grQve->DisplayText(0, row)];
      for (int c = 1; c <= kLimitStateCount; ++c) cells.push_back(grQve->DisplayText(c, row));
    }
    CloseWindow(WindowName::grQve);
    EXPECT_TRUE(WaitUntil([] { return grQve == nullptr; }));
    return rows;
  }

  // "Verifica Spostamenti" at a level and limit state: per column line the
  // two values of its row, empty when the row shows none.
  std::vector<std::vector<std::string>> DisplacementGrid(int level, int state) {
    Flux.level = level;
    Flux.limitState = state;
    Run("RisAna_VerificaSpo");
    std::vector<std::vector<std::string>> rows;
    EXPECT_TRUE(WaitUntil([] { return grVspt != nullptr; })) << Messages();
    if (!grVspt) return rows;
    // No note that the level has nothing to check where the report has values.
    EXPECT_EQ(grVspt->Note(), "");
    for (int row = 0; row < grVspt->RowCount(); ++row)
      rows.push_back({grVspt->DisplayText(0, row), grVspt->DisplayText(1, row), grVspt->DisplayText(2, row)});
    CloseWindow(WindowName::grVspt);
    EXPECT_TRUE(WaitUntil([] { return grVspt == nullptr; }));
    return rows;
  }

  // Edit > Armature > Travi, then its single-drawing preview written as one
  // DXF file: the view's caption and the file.
  QString BeamViewToDxf(const fs::path& file) {
    Run("EditArmTrv");
    EXPECT_TRUE(WaitUntil([] { return frmVistaTrv && frmVistaTrv->isVisible(); }));
    if (!frmVistaTrv) return {};
    const QString caption = frmVistaTrv->windowTitle();
    frmVistaTrv->BtnPrinterClick();
    EXPECT_TRUE(WaitUntil([] { return frmDSprw && frmDSprw->isVisible(); }));
    if (!frmDSprw) return caption;
    frmDSprw->chkDxf->setChecked(true);
    answers_.push_back(file);
    frmDSprw->brnStampaSingola->click();
    EXPECT_TRUE(WaitUntil([file] { return fs::exists(file); })) << Messages();
    frmDSprw->close();
    EXPECT_TRUE(WaitUntil([] { return frmDSprw == nullptr; }));
    frmVistaTrv->Close();
    EXPECT_TRUE(WaitUntil([] { return frmVistaTrv == nullptr; }));
    return caption;
  }

  PelsarViewLayer views_;
  RecordingUserInterface ui_;
  TMainForm* form_ = nullptr;
  fs::path dir_, project_;
  std::deque<fs::path> answers_;
  std::vector<FileDialogRequest> requests_;
  FileDialogFunction savedDialog_;
};

TEST_F(EndToEnd, AnalyseDesignDrawReportSaveAndReopenAgree) {
  const auto start = std::chrono::steady_clock::now();
  // ---- open, analyse, design ----
  Run("ActionFileApri", project_);
  ASSERT_EQ(CurrentFileName, project_.string()) << Messages();
  ASSERT_GT(Dimensions.nl, 1);
  Run("ActionAnalisi");
  ASSERT_TRUE(WaitUntil([] { return ProjectStateFlags.flag[FlagElastic] != 0; })) << Messages();
  Run("ProgettoTutto");
  ASSERT_TRUE(WaitUntil([] {
    return ProjectStateFlags.flag[FlagBeamsDesigned] != 0 && ProjectStateFlags.flag[FlagColumnsDesigned] != 0;
  })) << Messages();

  // ---- the checks in the windows ----
  const auto summary = Summary();
  ASSERT_EQ(summary.count("Spostamenti assoluti"), 1u);
  const std::vector<std::string>& absolute = summary.at("Spostamenti assoluti");
  ASSERT_EQ(absolute.size(), static_cast<size_t>(kLimitStateCount));
  const std::string slvFactor = absolute[LimitStateSeismicLife];
  ASSERT_FALSE(slvFactor.empty()) << "the SLV displacement check is on in the fixture";
  // The placeholder of "no value" is never shown as a factor.
  for (const auto& [check, cells] : summary)
    for (const std::string& cell : cells) EXPECT_NE(cell, "1000.00") << check;
  const int top = Dimensions.nl - 1;
  const auto grid = DisplacementGrid(top, LimitStateSeismicLife);
  ASSERT_EQ(static_cast<int>(grid.size()), Dimensions.nc);

  // ---- every kind of sheet, one DXF file a sheet ----
  Run("StampaDisegni");
  ASSERT_TRUE(WaitUntil([] { return frmDis && frmDis->isVisible(); }));
  frmDis->btnSelezione->click();
  int kinds = 0;
  for (QCheckBox* box : frmDis->checks)
    if (box && box->isEnabled()) {
      box->setChecked(true);
      ++kinds;
    }
  ASSERT_TRUE(frmDis->checks[ComposeBeams]->isChecked()) << "the beams are designed";
  answers_.push_back(dir_ / "Tavola.dxf");
  frmDis->btnDxf->click();
  std::vector<fs::path> sheets;
  for (int n = 0; fs::exists(dir_ / ("Tavola" + std::to_string(n) + ".dxf")); ++n)
    sheets.push_back(dir_ / ("Tavola" + std::to_string(n) + ".dxf"));
  ASSERT_GE(sheets.size(), static_cast<size_t>(kinds)) << Messages();
  frmDis->Close();
  ASSERT_TRUE(WaitUntil([] { return frmDis == nullptr; }));

  // The beam lines' side bars: their spacing is the span's depth over the gaps.
  const std::vector<std::string> sheetLabels = SpacingLabels(sheets);
  ASSERT_FALSE(sheetLabels.empty());
  for (const std::string& label : sheetLabels) EXPECT_NE(label.find("(par/25)"), std::string::npos) << label;

  // ---- the report as RTF, with its default chapters ----
  Run("StampaTabulati");
  ASSERT_TRUE(WaitUntil([] { return frmTab && frmTab->isVisible(); }));
  ClickCentre(frmTab->BtnDefault);
  const fs::path rtfFile = dir_ / "relazione.rtf";
  answers_.push_back(rtfFile);
  ClickCentre(frmTab->BtnEsportaRtf);
  ASSERT_TRUE(WaitUntil([rtfFile] { return fs::exists(rtfFile) && fs::file_size(rtfFile) > 0; })) << Messages();
  frmTab->close();
  ASSERT_TRUE(WaitUntil([] { return frmTab == nullptr; }));
  const std::string rtf = ReadFileText(rtfFile);

  // The report's summary shows the grid's factor, the same text.
  const auto reportSummary = RtfRowsAfter(rtf, "Quadro complessivo dei fattori di sicurezza delle verifiche");
  std::vector<std::string> reportRow;
  for (const auto& row : reportSummary)
    if (!row.empty() && row[0] == "Spostamenti assoluti") reportRow = row;
  ASSERT_EQ(reportRow.size(), 1u + kLimitStateCount) << rtf.size();
  EXPECT_EQ(reportRow[1 + LimitStateSeismicLife], slvFactor);
  // The report's displacements at the top level: each column line's values
  // as the grid shows them (groups of seven cells: the line, sax, say, sx,
  // sy and two blanks; the limit closes the row).
  const auto reportTable = RtfRowsAfter(
      rtf, "Verifica degli spostamenti al piano " + std::to_string(top) + " per combinazione ultima sismica");
  int lines = 0;
  for (const auto& row : reportTable) {
    if (row.empty() || row[0] == "Mon") continue;
    for (size_t at = 0; at + 7 < row.size(); at += 7) {
      if (row[at].empty()) continue;
      const int line = std::stoi(row[at]);
      ASSERT_TRUE(line >= 1 && line <= static_cast<int>(grid.size())) << line;
      const auto& shown = grid[static_cast<size_t>(line - 1)];
      ASSERT_FALSE(shown[1].empty()) << "line " << line << ": the grid shows no value where the report does";
      // The report writes three decimals.
      EXPECT_NEAR(Shown(shown[1]), Shown(row[at + 1]), 0.0005 + 1e-9) << "line " << line;
      EXPECT_NEAR(Shown(shown[2]), Shown(row[at + 2]), 0.0005 + 1e-9) << "line " << line;
      ++lines;
    }
  }
  EXPECT_EQ(lines, Dimensions.nc);

  // ---- save, reopen ----
  Run("ActionFileSalva");
  ASSERT_TRUE(WaitUntil([] { return Building && Building->saved == 1; })) << Messages();
  EXPECT_TRUE(fs::exists(fs::path(project_.string() + ".bak")) || fs::exists(dir_ / "palazzina.bak"));
  Run("ActionFileNuovo");
  ASSERT_TRUE(WaitUntil([] { return CurrentFileName.empty(); })) << Messages();
  Run("ActionFileApri", project_);
  ASSERT_EQ(CurrentFileName, project_.string()) << Messages();
  ASSERT_NE(ProjectStateFlags.flag[FlagBeamsDesigned], 0) << "the design is kept in the file";

  // The reinforcement view opens on the first beam line there is (frame 1
  // has no beams at the foundation level), and its drawing says what the
  // sheets said.
  const fs::path beamFile = dir_ / "trave.dxf";
  const QString caption = BeamViewToDxf(beamFile);
  EXPECT_EQ(caption.toStdString(), "Carpenteria armature nel telaio 1 al livello 1");
  const std::vector<std::string> viewLabels = SpacingLabels({beamFile});
  ASSERT_FALSE(viewLabels.empty());
  for (const std::string& label : viewLabels) EXPECT_NE(label.find("(par/25)"), std::string::npos) << label;

  // Dati > Armature > Travi: both grids open on the same beam line, with rows.
  Run("DatiArmTrv");
  ASSERT_TRUE(WaitUntil([] { return grAlt && grAtt; }));
  EXPECT_GT(grAlt->RowCount(), 0) << grAlt->Caption();
  EXPECT_GT(grAtt->RowCount(), 0) << grAtt->Caption();
  EXPECT_EQ(grAlt->Caption().rfind("Ferri telaio 1 [", 0), 0u) << grAlt->Caption();
  EXPECT_NE(grAlt->Caption().find("liv. 1"), std::string::npos) << grAlt->Caption();
  EXPECT_EQ(grAtt->Caption(), "Staffe tel 1 liv 1");
  CloseWindow(WindowName::grAlt);
  CloseWindow(WindowName::grAtt);
  ASSERT_TRUE(WaitUntil([] { return !grAlt && !grAtt; }));

  // The same check values in the grids after the reopen.
  EXPECT_EQ(Summary(), summary);
  EXPECT_EQ(DisplacementGrid(top, LimitStateSeismicLife), grid);

  // ---- every DXF file of the run reads back clean ----
  std::vector<fs::path> written = sheets;
  written.push_back(beamFile);
  if (MissingEzdxf().empty()) {
    for (const EzdxfAudit& a : AuditWithEzdxf(written)) {
      EXPECT_EQ(a.problems, 0) << a.name;
      EXPECT_GT(a.entities, 0) << a.name;
    }
  } else {
    REQUIRE_EZDXF();
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  RecordProperty("seconds", std::to_string(seconds));
}

}  // namespace
