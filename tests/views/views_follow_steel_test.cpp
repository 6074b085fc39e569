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
#include "model/records/limit_state.h"
#include "model/records/project.h"
#include "model/records/span.h"
#include "tests/app/grid_typing.h"
#include "tests/app/program_window_test.h"
#include "tests/support/batch_folder.h"
#include "tests/support/check_result_lines.h"
#include "views/beam_view.h"
#include "views/column_view.h"
#include "views/footing_view.h"
#include "views/stack_view.h"

namespace views_follow_steel {

namespace fs = std::filesystem;

// What a view shows: its window grabbed to an image, its four status panels
// and its title.
struct Picture {
  QImage image;
  QString status[4];
  QString title;
};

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

  void Open(const char* name) {
    const fs::path file = dir_ / name;
    Run("ActionFileApri", file);
    ASSERT_TRUE(WaitUntil([&file] { return CurrentFileName == file.string(); }));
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
    ShowChildWindow(view);
    EXPECT_TRUE(WaitUntil([view] {
      view->Surface()->repaint();
      return GetFormCommand(view->Tag()) == 0;
    }));
    Settle();
    Picture p;
    p.image = view->grab().toImage();
    for (int i = 0; i < 4; ++i) p.status[i] = view->StatusText(i);
    p.title = view->windowTitle();
    return p;
  }

  int line_ = 1;
};

TEST_F(ViewsFollowSteel, AStrengthTypedInTheSteelsGrid) {
  for (const View& v : kViews) ASSERT_NE(OpenView(v), nullptr) << v.name;
  Picture before[kViewCount];
  for (int i = 0; i < kViewCount; ++i) before[i] = PictureOf(kViews[i].open());
  const std::vector<std::string> opened = StoredCheckResultLines();

  Run("ActionFerri");
  ASSERT_TRUE(WaitUntil([] {
    QWidget* w = OpenWindowWidget(WindowName::grBat);
    return w != nullptr && w->isVisible();
  }));
  TnsGridWindow* grid = GridWindowOfWidget(OpenWindowWidget(WindowName::grBat));
  ASSERT_NE(grid, nullptr);
  ASSERT_EQ(BarTypeTable[kFeB44K].ts, 4400);
  EnterInto(grid, kStrengthColumn, kFeB44K, QStringLiteral("3000"));
  ASSERT_EQ(BarTypeTable[kFeB44K].ts, 3000);
  CloseWindow(WindowName::grBat);
  ASSERT_TRUE(WaitUntil([] { return OpenWindowWidget(WindowName::grBat) == nullptr; }));
  EXPECT_EQ(ProjectStateFlags.flag[FlagElastic], 1) << "the analysis does not read the steel";
  StandAtTheViewsPlace();

  Picture followed[kViewCount];
  for (int i = 0; i < kViewCount; ++i) followed[i] = PictureOf(kViews[i].open());
  // The weaker steel fills the checks' histograms of the column and of the
  // stack further.
  EXPECT_FALSE(followed[0].image == before[0].image);
  EXPECT_FALSE(followed[1].image == before[1].image);
  const std::vector<std::string> kept = StoredCheckResultLines();
  EXPECT_NE(kept, opened);

  // The file saved then: its fresh stress pass and check, and each view
  // opened afresh on it.
  Run("ActionFileSalvaCome", dir_ / "steel.pel");
  ASSERT_TRUE(fs::exists(dir_ / "steel.pel"));
  std::string fresh;
  ASSERT_EQ(RunBatchIn(dir_, "stress steel.pel", fresh), 0);
  EXPECT_EQ(kept, BatchLines(fresh, "record "));

  ASSERT_NO_FATAL_FAILURE(Open("steel.pel"));
  ASSERT_EQ(BarTypeTable[kFeB44K].ts, 3000);
  for (int i = 0; i < kViewCount; ++i) {
    SCOPED_TRACE(kViews[i].name);
    TfrmVista* view = OpenView(kViews[i]);
    ASSERT_NE(view, nullptr);
    const Picture afresh = PictureOf(view);
    view->close();
    ASSERT_TRUE(WaitUntil([i] { return kViews[i].open() == nullptr; }));
    for (int k = 0; k < 4; ++k)
      EXPECT_EQ(followed[i].status[k].toStdString(), afresh.status[k].toStdString()) << "status panel " << k;
    EXPECT_EQ(followed[i].title.toStdString(), afresh.title.toStdString());
    EXPECT_TRUE(followed[i].image == afresh.image) << "the picture differs";
  }
}

}  // namespace views_follow_steel
