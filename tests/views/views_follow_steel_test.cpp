// A steel's strength typed in Dati > Ferri with the reinforcement views open,
// as the user meets it: the palazzina of tests/fixtures designed by
// pelsar-batch (every bar of it FeB44K), File > Apri, Edit > Armature >
// Pilastri, Pilastrate, Travi and Plinti at level 1, limit state "Ultima
// Sismica"; then FeB44K's tyk typed from 4400 to 3000. The checks read the
// steel's strength: every view left open shows, picture and status bar,
// what the same view opened afresh on the file saved then shows, and the
// stored checks are those of a fresh `pelsar-batch stress` of that file.
// The suite runs on the virtual X server.
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include <filesystem>
#include <string>
#include <vector>

#include "app/grids/tns_grid_window.h"
#include "app/grids/type_grids.h"
#include "app/main_form.h"
#include "app/window_factory.h"
#include "model/hub/flux.h"
#include "model/hub/window_names.h"
#include "model/records/bar_type.h"
#include "model/records/footing_type.h"
#include "model/hub/invalidate.h"
#include "model/records/limit_state.h"
#include "model/records/project.h"
#include "model/records/span.h"
#include "tests/app/grid_typing.h"
#include "tests/app/program_window_test.h"
#include "tests/support/batch_folder.h"
#include "tests/support/check_result_lines.h"
#include "tests/views/view_picture.h"
#include "views/beam_view.h"
#include "views/column_view.h"
#include "views/footing_view.h"
#include "views/stack_view.h"

namespace views_follow_steel {

namespace fs = std::filesystem;

// What a view shows: its window grabbed to an image, its four status panels
// and its title.
using Picture = ViewPicture;

struct View {
  const char* name;
  const char* action;  // the menu command that opens it
  TfrmVista* (*open)();
};

const View kViews[] = {
    {"column view", "EditArmPil", [] { return static_cast<TfrmVista*>(frmVistaPil); }},
    {"stack view", "EditArmPls", [] { return static_cast<TfrmVista*>(frmVistaPls); }},
    {"beam view", "EditArmTrv", [] { return static_cast<TfrmVista*>(frmVistaTrv); }},
    {"footing view", "EditArmPln", [] { return static_cast<TfrmVista*>(frmVistaPln); }},
};
constexpr int kViewCount = sizeof kViews / sizeof kViews[0];

constexpr int kLevel = 1;
// FeB44K, the steel of every bar of the palazzina, and the grid's columns.
constexpr int kFeB44K = 4;
constexpr int kStrengthColumn = 2;
constexpr int kAnchorageColumn = 6;

class ViewsFollowSteel : public ProgramWindowTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StartProgram("views-follow-steel", AnswerOk));
    CopyPalazzina();
    ASSERT_NO_FATAL_FAILURE(Batch("design palazzina.pel designed.pel"));
    ASSERT_NO_FATAL_FAILURE(Open("designed.pel"));
    ASSERT_EQ(ProjectStateFlags.flag[FlagElastic], 1);
    ASSERT_EQ(ProjectStateFlags.flag[FlagColumnsDesigned], 1);
    ASSERT_EQ(std::string(BarTypeTable[kFeB44K].nome), "FeB44K");
    line_ = SpanDefinitionTable[0].i;
  }

  void StandAtTheViewsPlace() const {
    Flux.level = kLevel;
    Flux.columnLine = line_;
    Flux.frame = 1;
    Flux.limitState = LimitStateSeismicLife;
  }

  TfrmVista* OpenView(const View& v) {
    StandAtTheViewsPlace();
    Run(v.action);
    TfrmVista* view = nullptr;
    EXPECT_TRUE(WaitUntil([&] {
      view = v.open();
      return view && view->isVisible() && GetFormCommand(view->Tag()) == 0;
    })) << v.name;
    return view;
  }

  static Picture PictureOf(TfrmVista* view) {
    return PictureOfView(view);
  }

  // Every view open; the text `typed` entered into the cell of the grid
  // that `action` opens (window `grid`); the grid closed; with `analyse`,
  // Analisi > Analisi elastica then (the edit dropped the analysis). Then every view
  // shows what it shows opened afresh on the file saved as `saved`, whose
  // fresh stress pass and check gives the stored checks. The views'
  // pictures before and after the edit in `before` and `after`.
  void EditAndFollow(const char* action, const char* grid, int column, int row, const char* typed,
                     const char* saved, bool analyse = false) {
    for (const View& v : kViews) ASSERT_NE(OpenView(v), nullptr) << v.name;
    for (int i = 0; i < kViewCount; ++i) before[i] = PictureOf(kViews[i].open());

    Run(action);
    ASSERT_TRUE(WaitUntil([grid] {
      QWidget* w = OpenWindowWidget(grid);
      return w != nullptr && w->isVisible();
    }));
    TnsGridWindow* window = GridWindowOfWidget(OpenWindowWidget(grid));
    ASSERT_NE(window, nullptr);
    // A click on the cell and the value typed over it, then Enter.
    Click(window, column, row);
    Keys(window, QString::fromLatin1(typed));
    Key(window, Qt::Key_Return);
    EXPECT_EQ(Flux.statusText, std::string());
    CloseWindow(grid);
    ASSERT_TRUE(WaitUntil([grid] { return OpenWindowWidget(grid) == nullptr; }));
    StandAtTheViewsPlace();
    if (analyse) {
      EXPECT_EQ(ProjectStateFlags.flag[FlagElastic], 0);
      Run("ActionAnalisi");
      ASSERT_TRUE(WaitUntil([] { return ProjectStateFlags.flag[FlagElastic] != 0; }));
      StandAtTheViewsPlace();
    }
    for (int i = 0; i < kViewCount; ++i) after[i] = PictureOf(kViews[i].open());
    const std::vector<std::string> kept = StoredCheckResultLines();
    const bool analysed = ProjectStateFlags.flag[FlagElastic] != 0;

    Run("ActionFileSalvaCome", dir_ / saved);
    ASSERT_TRUE(fs::exists(dir_ / saved));
    if (analysed) {
      std::string fresh;
      ASSERT_EQ(RunBatchIn(dir_, std::string("stress ") + saved, fresh), 0);
      EXPECT_EQ(kept, BatchLines(fresh, "record "));
    }
    ASSERT_NO_FATAL_FAILURE(Open(saved));
    for (int i = 0; i < kViewCount; ++i) {
      SCOPED_TRACE(kViews[i].name);
      TfrmVista* view = OpenView(kViews[i]);
      ASSERT_NE(view, nullptr);
      const Picture afresh = PictureOf(view);
      view->close();
      ASSERT_TRUE(WaitUntil([i] { return kViews[i].open() == nullptr; }));
      for (int k = 0; k < 4; ++k)
        EXPECT_EQ(after[i].status[k].toStdString(), afresh.status[k].toStdString()) << "status panel " << k;
      EXPECT_EQ(after[i].title.toStdString(), afresh.title.toStdString());
      EXPECT_TRUE(after[i].image == afresh.image) << "the picture differs";
    }
  }

  int line_ = 1;
  Picture before[kViewCount], after[kViewCount];
};

// FeB44K's tyk from 4400 to 3000, as the user types it.
TEST_F(ViewsFollowSteel, AStrengthTypedInTheSteelsGrid) {
  const std::vector<std::string> opened = StoredCheckResultLines();
  ASSERT_NO_FATAL_FAILURE(EditAndFollow("ActionFerri", WindowName::grBat, kStrengthColumn, kFeB44K, "3000", "steel.pel"));
  EXPECT_EQ(BarTypeTable[kFeB44K].ts, 3000);
  EXPECT_EQ(ProjectStateFlags.flag[FlagElastic], 1) << "the analysis does not read the steel";
  EXPECT_NE(StoredCheckResultLines(), opened);
  // The weaker steel fills the checks' histograms of the column and of the
  // stack further.
  EXPECT_FALSE(after[0].image == before[0].image);
  EXPECT_FALSE(after[1].image == before[1].image);
}

// FeB44K's least anchorage, 40 diameters, made 70: the bars are laid out
// again, longer where they are anchored.
TEST_F(ViewsFollowSteel, AnAnchorageTypedInTheSteelsGrid) {
  ASSERT_NO_FATAL_FAILURE(EditAndFollow("ActionFerri", WindowName::grBat, kAnchorageColumn, kFeB44K, "70", "anchorage.pel"));
  EXPECT_EQ(BarTypeTable[kFeB44K].la, 70);
  EXPECT_FALSE(after[1].image == before[1].image) << "the stack's bars are longer";
}

// Without an analysis (a load typed, say), FeB44K's least anchorage made 70:
// the views lay the bars out again, though nothing is checked.
TEST_F(ViewsFollowSteel, AnAnchorageTypedWithoutAnAnalysis) {
  for (const View& v : kViews) ASSERT_NE(OpenView(v), nullptr) << v.name;
  // The analysis dropped as an edit of a load drops it.
  Flux.Invalidate(InvalidationAnalysisSettings);
  ASSERT_EQ(ProjectStateFlags.flag[FlagElastic], 0);
  ASSERT_NO_FATAL_FAILURE(EditAndFollow("ActionFerri", WindowName::grBat, kAnchorageColumn, kFeB44K, "70", "anchorage.pel"));
  EXPECT_EQ(BarTypeTable[kFeB44K].la, 70);
  EXPECT_FALSE(after[1].image == before[1].image) << "the stack's bars are longer";
}

// The footing type's height, 50 cm, made 75 in Dati > Plinti (the model
// goes), then the analysis: the footing view shows the taller footing fitted
// as a view opened now fits it.
TEST_F(ViewsFollowSteel, AFootingHeightTypedAndTheAnalysis) {
  const int32_t height = FootingTypeTable[0].ht;
  const std::string typed = std::to_string(height / 10 + 25) + ".0";
  ASSERT_NO_FATAL_FAILURE(EditAndFollow("ActionTplinto", WindowName::grPln, 4, 0, typed.c_str(), "footing.pel", true));
  EXPECT_EQ(FootingTypeTable[0].ht, height + 250);
  EXPECT_FALSE(after[3].image == before[3].image);
}

}  // namespace views_follow_steel
