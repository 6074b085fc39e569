// Edits of data that no computation reads, or of nothing at all, on a
// designed, pushed and shaken project opened by "File > Apri" (the pushover
// corpus's file), as a user makes them:
//  - the choices of the 3D view per level ("Stampa > Opzioni > Disegno
//    Solido"), the drawing options and the page layouts of the drawings and
//    of the report are saved with the project: an edit marks it unsaved, with
//    or without the 3D view open, and keeps every result; the file "Salva
//    come" writes holds the new value;
//  - the factors of a load condition no element uses ("Dati > Carichi") are
//    saved all the same: the project is unsaved, the results stay;
//  - a column's section chosen again as it was ("Elementi > Pilastri")
//    changes nothing, not even the saved mark.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>

#include <cstring>

#include <filesystem>
#include <string>

#include "app/grids/tns_grid_window.h"
#include "app/report/report_page_window.h"
#include "app/window_factory.h"
#include "model/building.h"
#include "model/files/project_file.h"
#include "model/hub/flux.h"
#include "model/hub/window_names.h"
#include "model/records/dimensions.h"
#include "model/records/level.h"
#include "model/records/load_condition.h"
#include "model/records/settings.h"
#include "tests/app/grid_typing.h"
#include "tests/app/rules_follow_test.h"
#include "views/drawing_options_window.h"
#include "views/page_options_window.h"

namespace stored_data_edits {

namespace fs = std::filesystem;

using rules_follow::kEverything;
using rules_follow::kPushed;

class StoredDataEdited : public RulesFollowTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StartProgram("stored-data-edits", AnswerOk));
    ASSERT_NO_FATAL_FAILURE(OpenFuzzCopy(kPushed));
    ASSERT_EQ(Flags(), kEverything);
  }

  TnsGridWindow* OpenGrid(const char* action, const char* name) {
    Run(action);
    EXPECT_TRUE(WaitUntil([name] {
      QWidget* w = OpenWindowWidget(name);
      return w != nullptr && w->isVisible();
    }));
    return GridWindowOfWidget(OpenWindowWidget(name));
  }

  void CloseAndWait(const char* name) {
    CloseWindow(name);
    ASSERT_TRUE(WaitUntil([name] { return OpenWindowWidget(name) == nullptr; }));
  }

  // The edited project saved as "edited.pel" and opened again.
  void SaveAndReopen() {
    SavedAs("edited.pel");
    Run("ActionFileApri", dir_ / "edited.pel");
    ASSERT_TRUE(WaitUntil([this] { return CurrentFileName == (dir_ / "edited.pel").string(); }));
    EXPECT_EQ(Flags(), kEverything);
  }
};

TEST_F(StoredDataEdited, TheSolidViewsChoiceMarksTheProjectUnsavedWithoutTheView) {
  ASSERT_EQ(OpenWindowWidget(WindowName::glMdl), nullptr);
  TnsGridWindow* grid = OpenGrid("OpzioniDisSolido", WindowName::grOdm);
  ASSERT_NE(grid, nullptr);
  constexpr int kBeams = 2, kLevel = 1;
  const int16_t before = LevelTable[kLevel].levelFlags;
  // Ticked as the window does: the cell selected, its box toggled.
  ASSERT_TRUE(grid->Grid()->MoveTo(kBeams, kLevel));
  grid->Grid()->ToggleCheck(kBeams, kLevel);
  // The row is stored as the window closes.
  CloseAndWait(WindowName::grOdm);
  const int16_t edited = LevelTable[kLevel].levelFlags;
  ASSERT_NE(edited, before) << "the click changes the choice";
  EXPECT_EQ(Flags(), kEverything);
  EXPECT_EQ(Building->saved, 0);
  ASSERT_NO_FATAL_FAILURE(SaveAndReopen());
  EXPECT_EQ(LevelTable[kLevel].levelFlags, edited);
}

TEST_F(StoredDataEdited, TheDrawingOptionsMarkTheProjectUnsaved) {
  Run("OpzioniDisPiante");
  ASSERT_TRUE(WaitUntil([] { return frmDopz != nullptr && frmDopz->isVisible(); }));
  QLineEdit* edit = frmDopz->edit[0];
  ASSERT_NE(edit, nullptr);
  const QString typed = edit->text() == QStringLiteral("60") ? QStringLiteral("70") : QStringLiteral("60");
  const DrawingOptionsTableRecord before = DrawingOptionsTable;
  EnterText(edit, typed);
  CloseWindow(WindowName::frmDopz);
  ASSERT_TRUE(WaitUntil([] { return frmDopz == nullptr; }));
  ASSERT_NE(std::memcmp(&before, &DrawingOptionsTable, sizeof before), 0) << "the option changed";
  const DrawingOptionsTableRecord edited = DrawingOptionsTable;
  EXPECT_EQ(Flags(), kEverything);
  EXPECT_EQ(Building->saved, 0);
  ASSERT_NO_FATAL_FAILURE(SaveAndReopen());
  EXPECT_EQ(std::memcmp(&edited, &DrawingOptionsTable, sizeof edited), 0);
}

TEST_F(StoredDataEdited, TheDrawingsPageLayoutMarksTheProjectUnsaved) {
  Run("OpzioniFoglioDis");
  ASSERT_TRUE(WaitUntil([] { return frmPagDis != nullptr && frmPagDis->isVisible(); }));
  const int16_t typed = DrawingPageSettings.marginTop == 20 ? 25 : 20;
  EnterText(frmPagDis->editTop, QString::number(typed));
  CloseWindow(WindowName::frmPagDis);
  ASSERT_TRUE(WaitUntil([] { return frmPagDis == nullptr; }));
  ASSERT_EQ(DrawingPageSettings.marginTop, typed);
  EXPECT_EQ(Building->saved, 0);
  ASSERT_NO_FATAL_FAILURE(SaveAndReopen());
  EXPECT_EQ(DrawingPageSettings.marginTop, typed);
}

TEST_F(StoredDataEdited, TheReportsPageLayoutMarksTheProjectUnsaved) {
  Run("OpzioniFoglioTab");
  ASSERT_TRUE(WaitUntil([] { return frmPagTab != nullptr && frmPagTab->isVisible(); }));
  const int16_t typed = ReportPageSettings.marginTop == 30 ? 35 : 30;
  EnterText(frmPagTab->EditMsup, QString::number(typed));
  CloseWindow(WindowName::frmPagTab);
  ASSERT_TRUE(WaitUntil([] { return frmPagTab == nullptr; }));
  ASSERT_EQ(ReportPageSettings.marginTop, typed);
  EXPECT_EQ(Building->saved, 0);
  ASSERT_NO_FATAL_FAILURE(SaveAndReopen());
  EXPECT_EQ(ReportPageSettings.marginTop, typed);
}

TEST_F(StoredDataEdited, AnUnusedLoadConditionsFactorMarksTheProjectUnsaved) {
  int row = -1;
  // The user's conditions follow the permanent and the thermal ones.
  for (int i = 2; i < Dimensions.nlod && row < 0; ++i)
    if ((LoadConditionTable[i].u & 0xFF) == 0 && LoadConditionKind(LoadConditionTable[i]) != LoadClassNone) row = i;
  ASSERT_GE(row, 0) << "the file has a load condition of a kind that no element uses";
  TnsGridWindow* grid = OpenGrid("ActionCarichi", WindowName::grLod);
  ASSERT_NE(grid, nullptr);
  constexpr int kPsi2 = 7;
  const int16_t typed = LoadConditionTable[row].psi_2 == 40 ? 50 : 40;
  // Typed as the window does: the cell selected, opened, changed, accepted.
  Type(*grid->Grid(), kPsi2, row, typed == 40 ? "0.4" : "0.5");
  EXPECT_EQ(Flux.statusText, std::string());
  CloseAndWait(WindowName::grLod);
  ASSERT_EQ(LoadConditionTable[row].psi_2, typed);
  EXPECT_EQ(Flags(), kEverything);
  EXPECT_EQ(Building->saved, 0);
  ASSERT_NO_FATAL_FAILURE(SaveAndReopen());
  EXPECT_EQ(LoadConditionTable[row].psi_2, typed);
}

TEST_F(StoredDataEdited, AColumnsSectionChosenAgainChangesNothing) {
  Flux.SetCurrent(SelectionLevel, 1);
  TnsGridWindow* grid = OpenGrid("ActionPilastri", WindowName::grPil);
  ASSERT_NE(grid, nullptr);
  constexpr int kSection = 1, kLine = 0;
  QComboBox* list = OpenListCell(grid, kSection, kLine);
  ASSERT_NE(list, nullptr);
  ASSERT_GT(list->currentIndex(), 0) << "the column has a section";
  Choose(list, list->currentIndex());
  CloseAndWait(WindowName::grPil);
  EXPECT_EQ(Flags(), kEverything);
  EXPECT_EQ(Building->saved, 1);
}

}  // namespace stored_data_edits
