// The column and column-stack views warn of a column that fails its checks
// as the user meets it: the overloaded small building
// (tests/support/small_designed_building.h) opened with File > Apri,
// analysed with Analisi > Analisi elastica (which checks its designs again),
// then Edit > Armature > Pilastri and Pilastrate. Column 9 fails at level 3
// in bending at Ultima and in its stresses, column 12 passes. The same
// building analysed by pelsar-batch and then opened: the stack view's status
// right after the opening.
#include <gtest/gtest.h>

#include <QAction>

#include <string>

#include "design/columns/column_stack.h"
#include "model/building.h"
#include "model/hub/flux.h"
#include "model/records/project.h"
#include "rebardrawing/columns/column_sections.h"
#include "tests/app/program_window_test.h"
#include "tests/support/small_designed_building.h"
#include "views/column_view.h"
#include "views/stack_view.h"

namespace {

const QString kColumnPrompt = QStringLiteral("Clicca un ferro o un istogramma di verifica");
const QString kWarning = QStringLiteral("! Sottodimensionamento a presso-flessione");

// The program, with the column and column-stack views opened as the user
// opens them.
class ColumnViewsWindowTest : public ProgramWindowTest {
 protected:
  // Edit > Armature > Pilastri (Pilastrate) on column line `line`, at the
  // level the program stands at; the view open before closed first.
  template <class View>
  void OpenColumnView(View*& view, const char* action, int line) {
    if (view) {
      view->close();
      ASSERT_TRUE(WaitUntil([&view] { return view == nullptr; }));
    }
    Flux.columnLine = line;
    Run(action);
    ASSERT_TRUE(WaitUntil([&view] { return view && view->isVisible() && GetFormCommand(view->Tag()) == 0; }));
  }
};

class ColumnWarningWindow : public ColumnViewsWindowTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StartProgram("column-warning-window", AnswerOk));
    Run("ActionFileNuovo");
    ASSERT_TRUE(SaveOverloadedSmallBuilding((dir_ / "raised.pel").string()));
    Run("ActionFileNuovo");
    Run("ActionFileApri", dir_ / "raised.pel");
    ASSERT_TRUE(WaitUntil([this] { return CurrentFileName == (dir_ / "raised.pel").string(); }));
    ASSERT_EQ(ProjectStateFlags.flag[FlagElastic], 0);
    Run("ActionAnalisi");
    ASSERT_TRUE(WaitUntil([] { return ProjectStateFlags.flag[FlagElastic] != 0; }));
    ASSERT_EQ(ProjectStateFlags.flag[FlagColumnsDesigned], 1);
  }
  // Edit > Armature > Pilastri (Pilastrate) on column line `line` at level
  // 3, the view of another line closed first.
  template <class View>
  void Open(View*& view, const char* action, int line) {
    Flux.level = 3;
    OpenColumnView(view, action, line);
  }
};

// The option byte of the check diagrams of a drawing kind.
uint8_t& HistogramOption(int kind, int offset) {
  return reinterpret_cast<uint8_t*>(DrawingOptionsTable.row[kind])[offset];
}

TEST_F(ColumnWarningWindow, TheColumnAndStackViewsWarnOfTheFailingColumnOnly) {
  ASSERT_NO_FATAL_FAILURE(Open(frmVistaPil, "EditArmPil", 9));
  ASSERT_TRUE(WaitUntil([] { return frmVistaPil->StatusText(3) == kWarning; })) << frmVistaPil->StatusText(3).toStdString();
  // The crosses the view drew read the checks of the stack it shows.
  ASSERT_TRUE(GeoPil && GeoPil->checked);
  const int z = GeoPil->ZoneOfLevel(3);
  const colrebar::ColumnResistanceCross head =
      colrebar::ResistanceCrossOf(GeoPil->zones[static_cast<size_t>(z + 1)].states[LimitStateUltimate],
                                  GeoPil->zones[static_cast<size_t>(z)].states[LimitStateUltimate],
                                  GeoPil->zones[static_cast<size_t>(z + 1)].states[LimitStateUltimate], 0);
  EXPECT_GT(head.largest, 0);
  // With and without the check diagrams ("Istogrammi verifica"), which
  // check the stack themselves when they are drawn.
  for (const uint8_t histograms : {1, 0}) {
    HistogramOption(DrawingColumnReinf, 58) = histograms;
    HistogramOption(DrawingStackReinf, 63) = histograms;
    SCOPED_TRACE(histograms ? "with the check diagrams" : "without the check diagrams");
    // Each view on its own, so that the stack it shows is built anew.
    for (const int line : {9, 12, 9}) {
      ASSERT_NO_FATAL_FAILURE(Open(frmVistaPil, "EditArmPil", line));
      const QString expected = line == 9 ? kWarning : kColumnPrompt;
      EXPECT_TRUE(WaitUntil([&] { return frmVistaPil->StatusText(3) == expected; }))
          << line << ": " << frmVistaPil->StatusText(3).toStdString();
    }
    frmVistaPil->close();
    ASSERT_TRUE(WaitUntil([] { return frmVistaPil == nullptr; }));
    for (const int line : {12, 9, 12}) {
      ASSERT_NO_FATAL_FAILURE(Open(frmVistaPls, "EditArmPls", line));
      EXPECT_TRUE(WaitUntil([&] { return frmVistaPls->StatusText(3).startsWith(QStringLiteral("!")) == (line == 9); }))
          << line << ": " << frmVistaPls->StatusText(3).toStdString();
      if (line == 9) {
        EXPECT_EQ(frmVistaPls->StatusText(3), kWarning);
      }
    }
    frmVistaPls->close();
    ASSERT_TRUE(WaitUntil([] { return frmVistaPls == nullptr; }));
  }
}

// The overloaded building analysed by pelsar-batch (which checks its designs
// again) and opened with File > Apri, as the user finds it on opening.
class StackStatusAfterOpening : public ColumnViewsWindowTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StartProgram("stack-status-after-opening", AnswerOk));
    Run("ActionFileNuovo");
    ASSERT_TRUE(SaveOverloadedSmallBuilding((dir_ / "raised.pel").string()));
    ASSERT_NO_FATAL_FAILURE(Batch("analyse raised.pel analysed.pel"));
    Run("ActionFileNuovo");
    Run("ActionFileApri", dir_ / "analysed.pel");
    ASSERT_TRUE(WaitUntil([this] { return CurrentFileName == (dir_ / "analysed.pel").string(); }));
    ASSERT_EQ(ProjectStateFlags.flag[FlagElastic], 1);
  }
  // Edit > Armature > Pilastrate (Pilastri) on column line `line`, at the
  // level the program stands at; the view open before closed first.
  template <class View>
  void Open(View*& view, const char* action, int line) {
    OpenColumnView(view, action, line);
  }
};

// The stack view speaks for every storey of its stack right after the
// opening: the check kind and the limit state, and the warning for a stack
// any storey of which fails (9 at level 3, 6 at level 1), the prompt for one
// whose storeys all pass (12). The level the column view last left changes
// nothing: column 9 passes at level 1, its stack still fails.
TEST_F(StackStatusAfterOpening, TheStackViewWarnsOfAFailingStackWhateverTheLevel) {
  ASSERT_EQ(Flux.limitState, 0);
  const struct {
    int line;
    QString panel3;
  } stacks[] = {{9, kWarning}, {12, kColumnPrompt}, {6, kWarning}};
  for (const auto& s : stacks) {
    SCOPED_TRACE(s.line);
    ASSERT_NO_FATAL_FAILURE(Open(frmVistaPls, "EditArmPls", s.line));
    EXPECT_TRUE(WaitUntil([&] { return frmVistaPls->StatusText(3) == s.panel3; }))
        << frmVistaPls->StatusText(3).toStdString();
    EXPECT_EQ(frmVistaPls->StatusText(0).toStdString(), "Verifica a flessione");
    EXPECT_EQ(frmVistaPls->StatusText(1).toStdString(), "Quasi Perm.");
  }
  frmVistaPls->close();
  ASSERT_TRUE(WaitUntil([] { return frmVistaPls == nullptr; }));

  // The column view keeps its rule, its own storey's checks: column 9 at
  // level 1 passes.
  Flux.level = 1;
  ASSERT_NO_FATAL_FAILURE(Open(frmVistaPil, "EditArmPil", 9));
  EXPECT_TRUE(WaitUntil([] { return frmVistaPil->StatusText(3) == kColumnPrompt; }))
      << frmVistaPil->StatusText(3).toStdString();
  frmVistaPil->close();
  ASSERT_TRUE(WaitUntil([] { return frmVistaPil == nullptr; }));
  ASSERT_NO_FATAL_FAILURE(Open(frmVistaPls, "EditArmPls", 9));
  EXPECT_TRUE(WaitUntil([] { return frmVistaPls->StatusText(3) == kWarning; }))
      << frmVistaPls->StatusText(3).toStdString();
  frmVistaPls->close();
  ASSERT_TRUE(WaitUntil([] { return frmVistaPls == nullptr; }));
}

}  // namespace
