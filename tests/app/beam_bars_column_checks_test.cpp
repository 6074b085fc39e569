// The bars of a beam line changed in the beam view (Edit > Armature > Travi:
// "Riprogetta", the bar tools) and in its grid (Dati > Armature > Travi),
// through the program as a user has it, on the palazzina of tests/fixtures
// designed by pelsar-batch, then also shaken and pushed: the columns'
// stored checks follow the new bars (their capacity design sums the beams'
// resisting moments at every joint, their joint checks take the beams' bar
// areas), and a shakedown the new bars drop takes its residual forces out of
// every stored check, so that the file "Salva come" writes keeps what
// `pelsar-batch stress` of it computes. The redesign drops the pushover and
// the shakedowns as the edits drop them; the check summary stays that of the
// line's own check. The same holds for the bars of a column stack, a
// footing and a raft typed in their grids on a shaken project, and for a
// column stack's "Riprogetta" in the column and column-stack views on a
// shaken and pushed one.
#include <gtest/gtest.h>

#include <QAction>
#include <QToolButton>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/grids/reinforcement_grids.h"
#include "app/grids/type_grids.h"
#include "design/base/design_base.h"
#include "design/beams/beam_design.h"
#include "design/beams/beam_line.h"
#include "design/columns/column_stack.h"
#include "design/footings/footing.h"
#include "design/rafts/raft_geometry.h"
#include "model/building.h"
#include "model/hub/flux.h"
#include "model/hub/window_names.h"
#include "model/records/limit_state.h"
#include "model/records/project.h"
#include "model/reinforcement/beam_bar_table.h"
#include "model/reinforcement/reinf_tables.h"
#include "tests/app/grid_typing.h"
#include "tests/app/program_window_test.h"
#include "tests/support/batch_folder.h"
#include "tests/support/check_result_lines.h"
#include "views/beam_view.h"
#include "views/column_view.h"
#include "views/stack_view.h"

namespace fs = std::filesystem;

namespace {

// The beam line changed: the first storey's line of the first frame, whose
// spans stand on the stacks of the building's corner and edge.
constexpr int kLevel = 1, kFrame = 1;

class BeamBarsColumnChecks : public ProgramWindowTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StartProgram("beam-bars-column-checks", AnswerOk));
    CopyPalazzina();
    ASSERT_NO_FATAL_FAILURE(Batch("design palazzina.pel designed.pel"));
  }

  // File > Apri of `name`, analysed as saved, with the members of `designed`
  // designed.
  void OpenProject(const char* name, int designed = FlagColumnsDesigned) {
    Run("ActionFileNuovo");
    ASSERT_NO_FATAL_FAILURE(Open(name));
    ASSERT_EQ(ProjectStateFlags.flag[FlagElastic], 1);
    ASSERT_EQ(ProjectStateFlags.flag[designed], 1);
  }

  // Edit > Armature > Travi on the line changed.
  TfrmVistaTrv* OpenBeamView() {
    Flux.level = kLevel;
    Flux.frame = kFrame;
    Run("EditArmTrv");
    EXPECT_TRUE(WaitUntil([] { return frmVistaTrv != nullptr && frmVistaTrv->isVisible(); }));
    if (!frmVistaTrv) return nullptr;
    EXPECT_TRUE(WaitUntil([] { return GetFormCommand(frmVistaTrv->Tag()) == 0; }));
    EXPECT_EQ(frmVistaTrv->windowTitle().toStdString(), "Carpenteria armature nel telaio 1 al livello 1");
    return frmVistaTrv;
  }

  // The view's button of `text`, in `panel` when given.
  static QToolButton* Button(QWidget* view, const char* text, const QWidget* panel = nullptr) {
    for (QToolButton* b : view->findChildren<QToolButton*>())
      if (b->text() == QString::fromLatin1(text) && (!panel || b->parentWidget() == panel)) return b;
    return nullptr;
  }
  static void Click(QToolButton* button) {
    ASSERT_NE(button, nullptr);
    button->click();
  }

 public:
  // "Riprogetta" > "Assegna le specifiche": the first bar diameter of the
  // working rules made larger; then "Riprogetta" > "Esegui il riprogetto".
  void Redesign() {
    TfrmVistaTrv* view = OpenBeamView();
    ASSERT_NE(view, nullptr);
    ASSERT_NO_FATAL_FAILURE(Click(Button(view, "Riprogetta")));
    ASSERT_NO_FATAL_FAILURE(Click(Button(view, "Assegna le specifiche")));
    ASSERT_TRUE(WaitUntil([] { return grCstr != nullptr; }));
    const int diameter = std::min(BeamWorkingSpecs.d0 + 8, 32);
    Type(*grCstr, 1, 0, std::to_string(diameter));
    ASSERT_EQ(BeamWorkingSpecs.d0, diameter);
    ASSERT_NO_FATAL_FAILURE(Click(Button(view, "Riprogetta")));
    QToolButton* run = Button(view, "Esegui il riprogetto");
    ASSERT_NE(run, nullptr);
    ASSERT_TRUE(WaitUntil([run] { return run->isVisible(); }));
    run->click();
    ASSERT_TRUE(WaitUntil([view] { return GetFormCommand(view->Tag()) == 0; }));
  }

  // "Ferri", "Modifica", and a right click on the middle of the first run's
  // schedule copy: its diameter one step up.
  void RaiseADiameterInTheView() {
    TfrmVistaTrv* view = OpenBeamView();
    ASSERT_NE(view, nullptr);
    ASSERT_NO_FATAL_FAILURE(Click(Button(view, "Ferri")));
    ASSERT_NO_FATAL_FAILURE(Click(Button(view, "Modifica", view->BarPanel())));
    BeamReinfRecord& record = BeamReinfTable.At(kLevel, kFrame - 1);
    const int16_t before = BeamRuns(record)[0].diameter;
    TPoint middle{0, 0};
    ASSERT_TRUE(ScheduleMiddle(*view, &BeamRuns(record)[0], middle));
    ClickView(*view, middle, Qt::RightButton);
    ASSERT_EQ(BeamRuns(record)[0].diameter, before + 2);
    ASSERT_TRUE(WaitUntil([view] {
      view->Surface()->repaint();
      return GetFormCommand(view->Tag()) == 0;
    }));
  }

  // Dati > Armature > Travi, the first run's diameter typed in its grid, and
  // the grid closed.
  void RaiseADiameterInTheGrid() {
    Flux.level = kLevel;
    Flux.frame = kFrame;
    Run("DatiArmTrv");
    ASSERT_TRUE(WaitUntil([] { return grAlt != nullptr && grAtt != nullptr; }));
    const BeamReinfRecord& record = BeamReinfTable.At(kLevel, kFrame - 1);
    ASSERT_EQ(BeamLineGeometry->level, kLevel);
    ASSERT_EQ(BeamLineGeometry->frame, kFrame - 1);
    const int diameter = BeamRuns(record)[0].diameter + 4;
    Type(*grAlt, 2, 0, std::to_string(diameter));
    ASSERT_EQ(BeamRuns(record)[0].diameter, diameter);
    CloseWindow(WindowName::grAlt);
    CloseWindow(WindowName::grAtt);
    ASSERT_TRUE(WaitUntil([] { return grAlt == nullptr && grAtt == nullptr; }));
  }

  // Dati > Armature > Pilastri on the first column line, the first run's
  // bar count typed one higher, and the grids closed.
  void RaiseACountInTheColumnGrid() {
    Flux.columnLine = 1;
    Run("DatiArmPil");
    ASSERT_TRUE(WaitUntil([] { return grAlp != nullptr && grAtp != nullptr; }));
    ColumnReinfRecord* record = CurrentColumnReinf();
    ASSERT_NE(record, nullptr);
    const int count = ColumnRuns(*record)[0].count + 1;
    const int line = GeoPil->columnLine;
    Type(*grAlp, 1, 0, std::to_string(count));
    ASSERT_EQ(ColumnRuns(*record)[0].count, count);
    EXPECT_EQ(GeoPil->columnLine, line) << "the stack shown stays current";
    CloseWindow(WindowName::grAlp);
    CloseWindow(WindowName::grAtp);
    ASSERT_TRUE(WaitUntil([] { return grAlp == nullptr && grAtp == nullptr; }));
  }

  // Edit > Armature > Pilastri on the first column line at the first
  // storey, then "Riprogetta" > "Esegui il riprogetto".
  void RedesignInTheColumnView() {
    Flux.level = kLevel;
    ASSERT_NO_FATAL_FAILURE(RedesignInColumnView(frmVistaPil, "EditArmPil"));
  }
  // The same in Edit > Armature > Pilastrate.
  void RedesignInTheStackView() { ASSERT_NO_FATAL_FAILURE(RedesignInColumnView(frmVistaPls, "EditArmPls")); }

  // Dati > Armature > Plinti under the first column line, the first group's
  // diameter typed two higher, and the grid closed.
  void RaiseADiameterInTheFootingGrid() {
    Flux.columnLine = 1;
    Run("DatiArmPln");
    ASSERT_TRUE(WaitUntil([] { return grApl != nullptr; }));
    FootingReinfRecord* record = CurrentFootingReinf();
    ASSERT_NE(record, nullptr);
    const int diameter = FootingBars(*record)[0].diameter + 2;
    const int line = GeoPln->columnLine;
    Type(*grApl, 2, 0, std::to_string(diameter));
    ASSERT_EQ(FootingBars(*record)[0].diameter, diameter);
    EXPECT_EQ(GeoPln->columnLine, line) << "the footing shown stays current";
    CloseWindow(WindowName::grApl);
    ASSERT_TRUE(WaitUntil([] { return grApl == nullptr; }));
  }

  // Dati > Armature > Platee on the first slab zone with a raft, the first
  // mesh's diameter typed two higher, and the grid closed.
  void RaiseADiameterInTheRaftGrid() {
    int zone = 0;
    while (zone < RaftReinfTable.Count() && RaftReinfTable[zone].barCount <= 0) ++zone;
    ASSERT_LT(zone, RaftReinfTable.Count());
    Flux.slabZone = zone + 1;
    Run("DatiArmPlt");
    ASSERT_TRUE(WaitUntil([] { return grAplt != nullptr; }));
    const RaftReinfRecord& record = RaftReinfTable[zone];
    const int diameter = RaftBars(record)[0].diameter + 2;
    Type(*grAplt, 2, 0, std::to_string(diameter));
    ASSERT_EQ(RaftBars(record)[0].diameter, diameter);
    ASSERT_NE(RaftGeometry, nullptr);
    EXPECT_EQ(RaftGeometry->slabZone, zone) << "the raft shown stays current";
    CloseWindow(WindowName::grAplt);
    ASSERT_TRUE(WaitUntil([] { return grAplt == nullptr; }));
  }

 protected:
  // `action` on the first column line, then the view's "Riprogetta" >
  // "Esegui il riprogetto"; the view closed after.
  template <class View>
  void RedesignInColumnView(View*& view, const char* action) {
    Flux.columnLine = 1;
    Run(action);
    ASSERT_TRUE(WaitUntil([&view] { return view && view->isVisible() && GetFormCommand(view->Tag()) == 0; }));
    ASSERT_NE(GeoPil, nullptr);
    ASSERT_NO_FATAL_FAILURE(Click(Button(view, "Riprogetta")));
    QToolButton* run = Button(view, "Esegui il riprogetto");
    ASSERT_NE(run, nullptr);
    ASSERT_TRUE(WaitUntil([run] { return run->isVisible(); }));
    run->click();
    ASSERT_TRUE(WaitUntil([&view] {
      view->repaint();
      return GetFormCommand(view->Tag()) == 0;
    }));
    view->close();
    ASSERT_TRUE(WaitUntil([&view] { return view == nullptr; }));
  }

  // The middle of the main segment of the first schedule copy of `run`.
  static bool ScheduleMiddle(TfrmVistaTrv& view, const BeamBarRun* run, TPoint& at) {
    const cGeoTrv& line = *BeamLineGeometry;
    cDisArmTrv& d = *view.Beams();
    for (int g = 0; g < line.barGroupCount && g < static_cast<int>(d.scheduleOffsets.size()); ++g) {
      const BeamBarGroup& group = line.barGroups[static_cast<size_t>(g)];
      if (group.run != run || !cDisArmTrv::InSchedule(group)) continue;
      TPoint p[16];
      const int n = cDisArmTrv::GroupPoints(group, p);
      const int main = cDisArmTrv::MainSegment(p, n);
      const int32_t offset = d.scheduleOffsets[static_cast<size_t>(g)];
      at = {(p[main].x + p[main + 1].x) / 2, (p[main].y + p[main + 1].y) / 2 + offset};
      return true;
    }
    return false;
  }

  // The project saved as `name`: what it keeps, opened again, is what a
  // fresh stress pass and check of it computes, and so is what the
  // building held.
  void ExpectStoredChecksOfAFreshStress(const char* name) {
    const std::vector<std::string> held = StoredCheckResultLines();
    ASSERT_FALSE(SavedAs(name).empty());
    std::string out;
    ASSERT_EQ(RunBatchIn(dir_, std::string("stress ") + name, out), 0);
    const std::vector<std::string> fresh = BatchLines(out, "record ");
    ASSERT_FALSE(fresh.empty());
    Run("ActionFileNuovo");
    Run("ActionFileApri", dir_ / name);
    ASSERT_TRUE(WaitUntil([this, name] { return CurrentFileName == (dir_ / name).string(); }));
    const std::vector<std::string> kept = StoredCheckResultLines();
    EXPECT_EQ(kept, held);
    std::string first;
    EXPECT_EQ(CheckLinesUnlike(kept, fresh, first), 0u) << first;
  }
};

struct Case {
  const char* name;
  const char* project;
  void (BeamBarsColumnChecks::*change)();
};

const Case kCases[] = {
    {"Riprogetta", "designed.pel", &BeamBarsColumnChecks::Redesign},
    {"a diameter raised with the view's tool", "designed.pel", &BeamBarsColumnChecks::RaiseADiameterInTheView},
    {"a diameter typed in the grid", "designed.pel", &BeamBarsColumnChecks::RaiseADiameterInTheGrid},
    {"Riprogetta, shaken and pushed", "pushed.pel", &BeamBarsColumnChecks::Redesign},
    {"a diameter typed in the grid, shaken and pushed", "pushed.pel", &BeamBarsColumnChecks::RaiseADiameterInTheGrid},
};

TEST_F(BeamBarsColumnChecks, TheStoredChecksAreThoseOfAFreshStressAfterTheBeamBarsChange) {
  ASSERT_NO_FATAL_FAILURE(Batch("shakedown designed.pel shaken.pel"));
  ASSERT_NO_FATAL_FAILURE(Batch("pushover shaken.pel pushed.pel"));
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(OpenProject(c.project));
    const std::vector<std::string> before = StoredCheckResultLines();
    ASSERT_NO_FATAL_FAILURE((this->*c.change)());
    // The new bars drop what stood on the old ones.
    for (int flag : {FlagShakedownUL, FlagShakedownSV, FlagPushover, FlagPushoverCurves})
      EXPECT_EQ(ProjectStateFlags.flag[flag], 0) << flag;
    // The columns' checks moved with them.
    size_t columnsMoved = 0;
    const std::vector<std::string> after = StoredCheckResultLines();
    for (size_t i = 0; i < after.size() && i < before.size(); ++i)
      if (after[i] != before[i] && after[i].rfind("record column ", 0) == 0) ++columnsMoved;
    EXPECT_GT(columnsMoved, 0u);
    ASSERT_NO_FATAL_FAILURE(ExpectStoredChecksOfAFreshStress("changed.pel"));
    if (frmVistaTrv) {
      frmVistaTrv->Close();
      ASSERT_TRUE(WaitUntil([] { return frmVistaTrv == nullptr; }));
    }
  }
}

// The bars of the other members change no other member's check; the
// shakedown they drop takes its residual forces out of every stored check,
// and the pushover goes with it.
struct ShakenCase {
  const char* name;
  const char* project;
  int designed;
  void (BeamBarsColumnChecks::*change)();
};

const ShakenCase kShakenCases[] = {
    {"a count typed in the column stack grid", "shaken.pel", FlagColumnsDesigned,
     &BeamBarsColumnChecks::RaiseACountInTheColumnGrid},
    {"a diameter typed in the footing grid", "shaken.pel", FlagFootingsDesigned,
     &BeamBarsColumnChecks::RaiseADiameterInTheFootingGrid},
    {"a diameter typed in the raft grid", "raft-shaken.pel", FlagRaftsDesigned,
     &BeamBarsColumnChecks::RaiseADiameterInTheRaftGrid},
    {"Riprogetta in the column view, shaken and pushed", "pushed.pel", FlagColumnsDesigned,
     &BeamBarsColumnChecks::RedesignInTheColumnView},
    {"Riprogetta in the column stack view, shaken and pushed", "pushed.pel", FlagColumnsDesigned,
     &BeamBarsColumnChecks::RedesignInTheStackView},
};

TEST_F(BeamBarsColumnChecks, TheStoredChecksAreThoseOfAFreshStressAfterOtherBarsDropAShakedown) {
  ASSERT_NO_FATAL_FAILURE(Batch("shakedown designed.pel shaken.pel"));
  fs::copy_file(fs::path(TestSourceDir()) / "tests" / "fuzz" / "design_corpus" / "raft-designed.pel",
                dir_ / "raft.pel");
  ASSERT_NO_FATAL_FAILURE(Batch("shakedown raft.pel raft-shaken.pel"));
  ASSERT_NO_FATAL_FAILURE(Batch("pushover shaken.pel pushed.pel"));
  for (const ShakenCase& c : kShakenCases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(OpenProject(c.project, c.designed));
    ASSERT_TRUE(ProjectStateFlags.flag[FlagShakedownUL] || ProjectStateFlags.flag[FlagShakedownSV]);
    ASSERT_NO_FATAL_FAILURE((this->*c.change)());
    for (int flag : {FlagShakedownUL, FlagShakedownSV, FlagPushover, FlagPushoverCurves})
      EXPECT_EQ(ProjectStateFlags.flag[flag], 0) << flag;
    ASSERT_NO_FATAL_FAILURE(ExpectStoredChecksOfAFreshStress("changed.pel"));
  }
}

}  // namespace
