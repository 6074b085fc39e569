// The rules of the levels and of the rafts edited in their grids ("Progetto >
// Specifiche" and "Progetto > Diametri") on a designed project opened by
// "File > Apri", typed as a user does (a click on the cell, Enter, the value,
// Enter): a value the stored checks read makes them again, with what else
// reads it dropped, so that the file "Salva come" writes keeps the check
// percentages a fresh `pelsar-batch stress` of it computes; a value only the
// next design reads marks the project unsaved and keeps the rest.
#include <gtest/gtest.h>

#include <QComboBox>

#include <filesystem>
#include <string>
#include <vector>

#include "app/grids/tns_grid_window.h"
#include "app/grids/type_grids.h"
#include "app/window_factory.h"
#include "model/building.h"
#include "model/files/project_file.h"
#include "model/hub/flux.h"
#include "model/hub/window_names.h"
#include "model/records/project.h"
#include "model/reinforcement/reinf_rules.h"
#include "tests/app/grid_typing.h"
#include "tests/app/rules_follow_test.h"
#include "tests/support/batch_folder.h"
#include "tests/support/check_result_lines.h"

namespace rule_grids_follow {

namespace fs = std::filesystem;

using rules_follow::kEverything;
using rules_follow::kPushed;
using rules_follow::kWithoutNonlinear;

// The design corpus's rafts: analysed, designed, neither pushed nor shaken.
constexpr char kRafts[] = "design_corpus/raft-designed.pel";
constexpr char kRaftsFlags[] = "01100111100000000000000000000000";

struct GridCase {
  const char* name;
  const char* file;     // under tests/fuzz
  const char* action;   // the menu entry that opens the grid
  const char* grid;     // its window name
  int column, row;      // the cell typed into
  const char* typed;    // its new text
  const char* other;    // the text typed when the cell already shows `typed`
  const char* flags;    // the state flags after the edit
  bool checksChange;    // the stored checks read the value
  int item = -1;        // a list cell: the item chosen instead of a text
};

void PrintTo(const GridCase& c, std::ostream* os) { *os << c.name; }

class RuleGridEdited : public RulesFollowTest, public ::testing::WithParamInterface<GridCase> {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(StartProgram("rule-grids-follow", AnswerOk)); }
};

TEST_P(RuleGridEdited, MakesAgainWhatReadsTheValueAndNothingElse) {
  const GridCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(OpenFuzzCopy(c.file));
  const std::vector<std::string> opened = StoredCheckResultLines();
  ASSERT_FALSE(opened.empty());

  Run(c.action);
  ASSERT_TRUE(WaitUntil([&c] {
    QWidget* w = OpenWindowWidget(c.grid);
    return w != nullptr && w->isVisible();
  }));
  TnsGridWindow* grid = GridWindowOfWidget(OpenWindowWidget(c.grid));
  ASSERT_NE(grid, nullptr);
  if (c.item >= 0) {
    QComboBox* list = OpenListCell(grid, c.column, c.row);
    ASSERT_NE(list, nullptr);
    ASSERT_NE(list->currentIndex(), c.item);
    Choose(list, c.item);
    EXPECT_EQ(Shown(grid, c.column, c.row), list->itemText(c.item));
  } else {
    const QString typed = QString::fromLatin1(c.typed);
    const QString value = Shown(grid, c.column, c.row) == typed ? QString::fromLatin1(c.other) : typed;
    EnterInto(grid, c.column, c.row, value);
    EXPECT_EQ(Shown(grid, c.column, c.row), value) << Flux.statusText;
  }
  EXPECT_EQ(Flux.statusText, std::string()) << "nothing went to another cell";
  CloseWindow(c.grid);
  ASSERT_TRUE(WaitUntil([&c] { return OpenWindowWidget(c.grid) == nullptr; }));

  EXPECT_EQ(Flags(), c.flags);
  EXPECT_EQ(Building->saved, 0);
  ASSERT_NO_FATAL_FAILURE(ExpectChecksFollowTheEdit(opened, c.checksChange));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RuleGridEdited,
    ::testing::Values(
        // The rafts' cover: the strips' depth as the raft checks read it (the
        // last column of the grid). The edge strips govern this file's checks.
        GridCase{"RaftEdgeCover", kRafts, "ProgettoSpePlt", WindowName::grSppl, 8, 1, "40", "35", kRaftsFlags, true},
        // The steel of the rafts' distributed bars: its strengths as the checks read them.
        GridCase{"RaftSteel", kRafts, "ProgettoSpePlt", WindowName::grSppl, 7, 0, nullptr, nullptr, kRaftsFlags,
                 true, 0},
        // A spacing of the rafts' bars: the next design's.
        GridCase{"RaftSpacing", kRafts, "ProgettoSpePlt", WindowName::grSppl, 1, 0, "35", "25", kRaftsFlags, false},
        // The columns' cover of a level, in the last column.
        GridCase{"ColumnCover", kPushed, "ProgettoDiaPil", WindowName::grFep, 8, 1, "50", "45", kWithoutNonlinear,
                 true},
        // The end stretches' stirrup spacings of the columns (read by the
        // hoops of circular columns in the checks, the pushover and the
        // shakedowns), and the walls' alike.
        GridCase{"ColumnEndStirrupSpacing", kPushed, "ProgettoSpePil", WindowName::grSpp, 7, 1, "12", "13",
                 kWithoutNonlinear, true},
        GridCase{"ColumnEndStirrupSpacingInDiameters", kPushed, "ProgettoSpePil", WindowName::grSpp, 8, 1, "7", "8",
                 kWithoutNonlinear, true},
        GridCase{"ColumnEndStirrupSpacingInSide", kPushed, "ProgettoSpePil", WindowName::grSpp, 9, 1, "30", "35",
                 kWithoutNonlinear, true},
        GridCase{"WallEndStirrupSpacing", kPushed, "ProgettoSpePar", WindowName::grSpa, 6, 1, "12", "13",
                 kWithoutNonlinear, true},
        // Rules the next design reads: the columns' bar spacing, the
        // stirrups' share of the shear (last column), a beam rule.
        GridCase{"ColumnBarSpacing", kPushed, "ProgettoSpePil", WindowName::grSpp, 1, 1, "25", "20", kEverything,
                 false},
        GridCase{"ColumnStirrupShearShare", kPushed, "ProgettoSpePil", WindowName::grSpp, 13, 1, "60", "50",
                 kEverything, false},
        GridCase{"BeamStirrupSpacing", kPushed, "ProgettoSpeTrv", WindowName::grSpt, 5, 1, "25", "20", kEverything,
                 false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace rule_grids_follow
