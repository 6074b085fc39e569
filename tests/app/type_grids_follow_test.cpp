// The materials and types edited in their grids (Dati > Ferri, Calcestruzzo,
// Sezioni, Impalcati, Plinti) on a designed, shaken and pushed project opened
// by "File > Apri", typed as a user does (a click on the cell, Enter, the
// value, Enter): what reads the value goes and is made again, and nothing
// else. A steel's strength, bond, modulus, elongation, anchorage and hook
// are read by the checks, the pushover's hinges, the shakedown's limits and
// the bar layout: both nonlinear results go and the stored checks are made
// again, as a fresh `pelsar-batch stress` of the file saved makes them. The
// stirrups' hook goes only into the drawings; a name, or a steel no rule
// names, is read by nothing. A concrete's strength, a section's size, a slab's
// topping and a footing's size keep dropping the analysis or the model.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/grids/tns_grid_window.h"
#include "app/window_factory.h"
#include "model/building.h"
#include "model/records/dimensions.h"
#include "model/hub/flux.h"
#include "model/hub/window_names.h"
#include "model/records/project.h"
#include "tests/app/grid_typing.h"
#include "tests/app/rules_follow_test.h"
#include "tests/support/check_result_lines.h"

namespace type_grids_follow {

namespace fs = std::filesystem;

using rules_follow::kEverything;
using rules_follow::kPushed;
using rules_follow::kWithoutNonlinear;

// The analysis goes (with all that stands on it), the designs stay.
constexpr char kWithoutAnalysis[] = "01000111100000000000000000000000";
// The model goes too.
constexpr char kWithoutModel[] = "00000111100000000000000000000000";
constexpr int kFeB44K = 4;
constexpr int kB450C = 6;  // named by no rule of the file

struct TypeCase {
  const char* name;
  const char* action;  // the menu entry that opens the grid
  const char* grid;    // its window name
  int column, row;     // the cell typed into
  const char* typed;   // its new text
  const char* flags;   // the state flags after the edit
  bool checksChange;   // the stored checks are made again, and differ
};

void PrintTo(const TypeCase& c, std::ostream* os) { *os << c.name; }

class TypeGridEdited : public RulesFollowTest, public ::testing::WithParamInterface<TypeCase> {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(StartProgram("type-grids-follow", AnswerOk)); }
};

TEST_P(TypeGridEdited, MakesAgainWhatReadsTheValueAndNothingElse) {
  const TypeCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(OpenFuzzCopy(kPushed));
  ASSERT_EQ(Flags(), kEverything);
  const std::vector<std::string> opened = StoredCheckResultLines();
  ASSERT_FALSE(opened.empty());

  Run(c.action);
  ASSERT_TRUE(WaitUntil([&c] {
    QWidget* w = OpenWindowWidget(c.grid);
    return w != nullptr && w->isVisible();
  }));
  TnsGridWindow* grid = GridWindowOfWidget(OpenWindowWidget(c.grid));
  ASSERT_NE(grid, nullptr);
  const QString typed = QString::fromLatin1(c.typed);
  ASSERT_NE(Shown(grid, c.column, c.row), typed);
  // A click on the cell and the value typed over it, then Enter (Enter on
  // the last column, the cell not open, would go on to the next row).
  Click(grid, c.column, c.row);
  Keys(grid, typed);
  Key(grid, Qt::Key_Return);
  EXPECT_EQ(Shown(grid, c.column, c.row), typed) << Flux.statusText;
  EXPECT_EQ(Flux.statusText, std::string()) << "nothing went to another cell";
  CloseWindow(c.grid);
  ASSERT_TRUE(WaitUntil([&c] { return OpenWindowWidget(c.grid) == nullptr; }));

  EXPECT_EQ(Flags(), c.flags);
  EXPECT_EQ(Building->saved, 0);
  ASSERT_NO_FATAL_FAILURE(ExpectChecksFollowTheEdit(opened, c.checksChange));
}

// Each grid opened and closed without a change leaves the project saved,
// its results all kept.
TEST_F(TypeGridEdited, OpenedAndClosedWithoutAChangeLeavesTheProjectSaved) {
  ASSERT_NO_FATAL_FAILURE(OpenFuzzCopy(kPushed));
  const struct {
    const char* action;
    const char* grid;
  } grids[] = {{"ActionFerri", WindowName::grBat},     {"ActionCls", WindowName::grCls},
               {"ActionSezTrv", WindowName::grSzt},    {"ActionSezPil", WindowName::grSzp},
               {"ActionImpalcati", WindowName::grTso}, {"ActionTplinto", WindowName::grPln},
               {"ActionGenerali", WindowName::grGen}};
  for (const auto& g : grids) {
    SCOPED_TRACE(g.action);
    Run(g.action);
    const char* name = g.grid;
    ASSERT_TRUE(WaitUntil([name] {
      QWidget* w = OpenWindowWidget(name);
      return w != nullptr && w->isVisible();
    }));
    CloseWindow(name);
    ASSERT_TRUE(WaitUntil([name] { return OpenWindowWidget(name) == nullptr; }));
    EXPECT_EQ(Building->saved, 1);
    EXPECT_EQ(Flags(), kEverything);
  }
}

// A row inserted in each grid ("Inserisci riga") and deleted again ("Elimina
// riga"): the tables change, nothing computed reads their order, and the
// project is to be saved, its results all kept.
TEST_F(TypeGridEdited, ARowInsertedOrDeletedMarksTheProjectChanged) {
  const fs::path in = dir_ / "in.pel";
  fs::copy_file(fs::path(TestSourceDir()) / "tests" / "fuzz" / kPushed, in);
  const struct {
    const char* action;
    const char* grid;
    const int16_t* count;
  } grids[] = {{"ActionFerri", WindowName::grBat, &Dimensions.na},
               {"ActionCls", WindowName::grCls, &Dimensions.ncls},
               {"ActionSezTrv", WindowName::grSzt, &Dimensions.nzt},
               {"ActionSezPil", WindowName::grSzp, &Dimensions.nzp},
               {"ActionImpalcati", WindowName::grTso, &Dimensions.nf},
               {"ActionTplinto", WindowName::grPln, &Dimensions.ntpln}};
  for (const auto& g : grids) {
    for (const char* command : {"ActionInsertItem", "ActionDeleteItem"}) {
      SCOPED_TRACE(std::string(g.action) + " " + command);
      Run("ActionFileApri", in);
      ASSERT_TRUE(WaitUntil([&in] { return CurrentFileName == in.string() && Building->saved == 1; }));
      Run(g.action);
      const char* name = g.grid;
      ASSERT_TRUE(WaitUntil([name] {
        QWidget* w = OpenWindowWidget(name);
        return w != nullptr && w->isVisible();
      }));
      TnsGridWindow* window = GridWindowOfWidget(OpenWindowWidget(name));
      ASSERT_NE(window, nullptr);
      const int16_t count = *g.count;
      if (std::string(command) == "ActionDeleteItem") {
        // A row of its own first, saved, so that the row deleted is one
        // nothing uses.
        Run("ActionInsertItem");
        ASSERT_TRUE(WaitUntil([&] { return *g.count == count + 1; }));
        Run("ActionFileSalva");
        ASSERT_TRUE(WaitUntil([] { return Building->saved == 1; }));
        Run(command);
        ASSERT_TRUE(WaitUntil([&] { return *g.count == count; }));
      } else {
        Run(command);
        ASSERT_TRUE(WaitUntil([&] { return *g.count == count + 1; }));
      }
      CloseWindow(name);
      ASSERT_TRUE(WaitUntil([name] { return OpenWindowWidget(name) == nullptr; }));
      EXPECT_EQ(Building->saved, 0);
      EXPECT_EQ(Flags(), kEverything);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TypeGridEdited,
    ::testing::Values(
        // Dati > Ferri, FeB44K: tyk, gmb, E, Agt, lanc, lgan.
        TypeCase{"SteelStrength", "ActionFerri", WindowName::grBat, 2, kFeB44K, "3000", kWithoutNonlinear, true},
        TypeCase{"SteelBond", "ActionFerri", WindowName::grBat, 3, kFeB44K, "1.50", kWithoutNonlinear, true},
        TypeCase{"SteelModulus", "ActionFerri", WindowName::grBat, 4, kFeB44K, "1900", kWithoutNonlinear, true},
        TypeCase{"SteelElongation", "ActionFerri", WindowName::grBat, 5, kFeB44K, "4.0", kWithoutNonlinear, true},
        TypeCase{"SteelAnchorage", "ActionFerri", WindowName::grBat, 6, kFeB44K, "60", kWithoutNonlinear, true},
        TypeCase{"SteelHook", "ActionFerri", WindowName::grBat, 7, kFeB44K, "5", kWithoutNonlinear, true},
        // The stirrups' hook: the drawings only.
        TypeCase{"SteelStirrupHook", "ActionFerri", WindowName::grBat, 8, kFeB44K, "12", kEverything, false},
        TypeCase{"SteelName", "ActionFerri", WindowName::grBat, 1, kFeB44K, "FeB44", kEverything, false},
        TypeCase{"UnnamedSteelStrength", "ActionFerri", WindowName::grBat, 2, kB450C, "3000", kEverything, false},
        // A concrete's strength: the analysis, as before.
        TypeCase{"ConcreteStrength", "ActionCls", WindowName::grCls, 4, 0, "200.00", kWithoutAnalysis, false},
        // A column section's width, a footing's height: the model, as before.
        TypeCase{"ColumnSectionWidth", "ActionSezPil", WindowName::grSzp, 3, 0, "45.0", kWithoutModel, false},
        TypeCase{"FootingHeight", "ActionTplinto", WindowName::grPln, 4, 0, "75.0", kWithoutModel, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace type_grids_follow
