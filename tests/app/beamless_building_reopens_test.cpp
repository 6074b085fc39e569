// A building of columns without beams typed into the grids as an engineer
// types it (File > Nuovo; four column lines on footings, four spans, the
// four columns of level 1 and no beam), on the seismic zone "Sismica 2",
// analysed, designed by "Progetto > Armatura > Tutto" and pushed from the
// pushover panel (issue 110): saved and opened again by "File > Apri", its
// beams have nothing to design and read designed, so "Statica Nonlineare"
// and "Adattamento Plastico" stay enabled; the panel opened from the menu
// shows the stored summary, its grids and curves open, and the file saves
// again as it was.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>

#include <filesystem>
#include <string>
#include <vector>

#include "app/grids/tns_grid_window.h"
#include "app/main_form.h"
#include "app/pushover/pushover_panel.h"
#include "app/seismic_windows.h"
#include "app/window_factory.h"
#include "model/building.h"
#include "model/files/project_file.h"
#include "model/hub/flux.h"
#include "model/hub/window_names.h"
#include "model/records/dimensions.h"
#include "model/records/project.h"
#include "nonlinear/pushover/pushover_records.h"
#include "tests/app/grid_typing.h"
#include "tests/app/typed_frame_test.h"
#include "tests/app/widget_input.h"
#include "tests/support/qt_app.h"
#include "tests/support/test_folder.h"

namespace fs = std::filesystem;

namespace {

class BeamlessBuildingReopens : public TypedFrameTest {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(StartProgram("beamless-building-reopens", AnswerOk)); }

  // A command of the menus chosen with the mouse: a click on each entry.
  bool Choose(std::initializer_list<const char*> path) {
    QStringList entries;
    for (const char* p : path) entries << QString::fromUtf8(p);
    return ClickFromMenu(form_->menuBar(), entries);
  }
  bool Enabled(const char* action) {
    form_->UpdateMenuItems();
    QAction* a = form_->Action(action);
    return a && a->isEnabled();
  }
  bool Checked(const char* action) {
    form_->UpdateMenuItems();
    QAction* a = form_->Action(action);
    return a && a->isChecked();
  }
  // The pushover panel opened from "Analisi > Statica Nonlineare".
  bool OpenPushoverPanel() {
    if (!Choose({"&Analisi", "Statica &Nonlineare"})) return false;
    return WaitUntil([] { return tbPsh != nullptr && tbPsh->isVisible(); });
  }
  // What the panel's summary shows: the twelve values of the limit states
  // and the three of the behaviour factor.
  static std::vector<QString> Summary() {
    std::vector<QString> texts;
    for (int i = 0; i < 4; ++i)
      for (QLabel* label : {tbPsh->AD[i], tbPsh->AC[i], tbPsh->RU[i]}) texts.push_back(label->text());
    for (QLabel* label : {tbPsh->lbRs, tbPsh->lbQpr, tbPsh->lbQpc}) texts.push_back(label->text());
    return texts;
  }
};

TEST_F(BeamlessBuildingReopens, ItsStoredPushoverOpensAndSavesAsItWas) {
  ASSERT_NO_FATAL_FAILURE(TypeFrame(/*beams=*/false));

  // "Parametri Sismici": zone "Sismica 2".
  Run("ActionpSismici");
  ASSERT_TRUE(WaitUntil([] { return tbPsm != nullptr && tbPsm->isVisible(); }));
  ASSERT_EQ(tbPsm->CmbZona08->itemText(2), QStringLiteral("Sismica 2"));
  ::Choose(tbPsm->CmbZona08, 2);
  ASSERT_EQ(ProjectParameters.seismicZone, 2);
  CloseWindow(WindowName::tbPsm);
  ASSERT_TRUE(WaitUntil([] { return tbPsm == nullptr; }));

  // "Genera Modello", "Analisi elastica": a model of columns alone.
  Run("ActionModello");
  ASSERT_EQ(ProjectStateFlags.flag[FlagModel], 1);
  ASSERT_EQ(Dimensions.nbt, 0);
  ASSERT_GT(Dimensions.nct, 0);
  Run("ActionAnalisi");
  ASSERT_EQ(ProjectStateFlags.flag[FlagElastic], 1);

  // "Progetto > Armatura > Tutto": the columns and the footings; the beams
  // have nothing to design, and no box asks about them.
  const size_t boxes = ui_.messageBoxes.size();
  ASSERT_TRUE(Choose({"&Progetto", "&Armatura", "&Tutto"}));
  ASSERT_TRUE(WaitUntil([] {
    return ProjectStateFlags.flag[FlagColumnsDesigned] != 0 && ProjectStateFlags.flag[FlagFootingsDesigned] != 0;
  }));
  for (size_t i = boxes; i < ui_.messageBoxes.size(); ++i) ADD_FAILURE() << ui_.messageBoxes[i].text;
  EXPECT_EQ(ProjectStateFlags.flag[FlagBeamsDesigned], 0);  // nothing designed, nothing to keep
  EXPECT_TRUE(Checked("ProgettoArmTrv"));
  EXPECT_TRUE(Checked("ProgettoTutto"));
  EXPECT_TRUE(Enabled("AnalisiIncrementale"));
  EXPECT_TRUE(Enabled("AnalisiShakedown"));

  // "Statica Nonlineare", "Analisi": run and evaluated, the summary shown.
  ASSERT_TRUE(OpenPushoverPanel());
  ASSERT_TRUE(tbPsh->BtnAvvia->isEnabled());
  ClickCentre(tbPsh->BtnAvvia);
  ASSERT_TRUE(WaitUntil(
      [] { return ProjectStateFlags.flag[FlagPushover] != 0 && ProjectStateFlags.flag[FlagPushoverCurves] != 0; },
      60000));
  const size_t runs = PushoverResults().size();
  ASSERT_GT(runs, 0u);
  ASSERT_TRUE(WaitUntil([] { return tbPsh->Button1->isEnabled(); }));
  const std::vector<QString> summary = Summary();
  ASSERT_NE(summary.front(), QStringLiteral("--"));
  CloseWindow(WindowName::tbPsh);
  ASSERT_TRUE(WaitUntil([] { return tbPsh == nullptr; }));

  // Saved, and opened again by "File > Apri" over a new building.
  const fs::path file = dir_ / "senza-travi.pel";
  Run("ActionFileSalvaCome", file);
  ASSERT_EQ(Building->saved, 1);
  const std::vector<uint8_t> bytes = ReadFileBytes(file);
  ASSERT_FALSE(bytes.empty());
  Run("ActionFileNuovo");
  ASSERT_EQ(ProjectStateFlags.flag[FlagPushover], 0);
  answers_.push_back(file);
  ASSERT_TRUE(Choose({"&File", "&Apri"}));
  ASSERT_TRUE(WaitUntil([&file] { return CurrentFileName == file.string(); }));
  EXPECT_EQ(ui_.messageBoxes.size(), boxes) << ui_.messageBoxes.back().text;
  ASSERT_EQ(ProjectStateFlags.flag[FlagPushover], 1);
  ASSERT_EQ(ProjectStateFlags.flag[FlagPushoverCurves], 1);
  // The file keeps no flag of a design without beams: the beams read
  // designed all the same, and so the pushover and the shakedown stay
  // reachable, and "Tutto" keeps its mark.
  EXPECT_EQ(ProjectStateFlags.flag[FlagBeamsDesigned], 0);
  EXPECT_TRUE(Enabled("AnalisiIncrementale"));
  EXPECT_TRUE(Enabled("AnalisiShakedown"));
  EXPECT_TRUE(Checked("ProgettoTutto"));
  EXPECT_TRUE(Checked("AnalisiIncrementale"));

  // The panel from the menu: the stored summary, the grids and the curves.
  ASSERT_TRUE(OpenPushoverPanel());
  EXPECT_EQ(PushoverResults().size(), runs);
  EXPECT_TRUE(Summary() == summary);
  EXPECT_FALSE(tbPsh->BtnAvvia->isEnabled());  // run and evaluated: nothing left to do
  ASSERT_TRUE(tbPsh->Button1->isEnabled());
  ASSERT_TRUE(tbPsh->Button3->isEnabled());
  ClickCentre(tbPsh->Button1);
  EXPECT_TRUE(WaitUntil([] { return OpenWindowWidget(WindowName::grRks) != nullptr; }));
  ClickCentre(tbPsh->Button3);
  EXPECT_TRUE(WaitUntil([] { return OpenWindowWidget(WindowName::frmVistaPsh) != nullptr; }));

  // Saved again, byte for byte the file it was opened from.
  Run("ActionFileSalvaCome", dir_ / "di-nuovo.pel");
  EXPECT_EQ(ui_.messageBoxes.size(), boxes) << ui_.messageBoxes.back().text;
  EXPECT_TRUE(ReadFileBytes(dir_ / "di-nuovo.pel") == bytes) << "opened and saved again, the file is not the same";
}

}  // namespace
