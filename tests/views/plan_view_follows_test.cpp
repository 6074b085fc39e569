// The plan view left open follows the project through its reloads, as the
// user meets it: the palazzina of tests/fixtures designed by pelsar-batch,
// File > Apri, Edit > Piante, then an edit in Dati that reloads the view.
// The view then shows, picture, title and status bar, what the same view
// opened afresh on the file saved at that point shows.
#include <gtest/gtest.h>

#include <QImage>

#include <filesystem>
#include <functional>
#include <string>

#include "app/grids/data_grids.h"
#include "app/window_factory.h"
#include "model/hub/flux.h"
#include "model/hub/window_names.h"
#include "model/records/level.h"
#include "model/records/span.h"
#include "tests/app/grid_typing.h"
#include "tests/app/program_window_test.h"
#include "views/plan_view.h"

namespace fs = std::filesystem;

namespace {

struct PlanPicture {
  QImage image;
  QString status[3];
  QString title;
};

class PlanViewFollows : public ProgramWindowTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StartProgram("plan-view-follows", AnswerOk));
    CopyPalazzina();
    ASSERT_NO_FATAL_FAILURE(Batch("design palazzina.pel designed.pel"));
  }

  void Open(const std::string& name) {
    const fs::path file = dir_ / name;
    Run("ActionFileApri", file);
    ASSERT_TRUE(WaitUntil([&file] { return CurrentFileName == file.string(); }));
  }

  // Edit > Piante at level 1, once it drew.
  TfrmVistaPia* OpenView() {
    Flux.level = 1;
    Run("EditPianta");
    EXPECT_TRUE(WaitUntil([] { return frmVistaPia && frmVistaPia->isVisible() && GetFormCommand(frmVistaPia->Tag()) == 0; }));
    return frmVistaPia;
  }

  static PlanPicture PictureOf(TfrmVistaPia* view) {
    ShowChildWindow(view);
    EXPECT_TRUE(WaitUntil([view] {
      view->Surface()->repaint();
      return GetFormCommand(view->Tag()) == 0;
    }));
    Settle();
    PlanPicture p;
    p.image = view->grab().toImage();
    for (int i = 0; i < 3; ++i) p.status[i] = view->StatusText(i);
    p.title = view->windowTitle();
    return p;
  }

  static int DifferentPixels(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return -1;
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
      for (int x = 0; x < a.width(); ++x)
        if (a.pixel(x, y) != b.pixel(x, y)) ++n;
    return n;
  }
};

// An edit in Dati, made twice as the user corrects a value: each reloads the
// view.
struct Edit {
  const char* name;
  const char* action;
  TnsGrid* (*grid)();
  const char* window;
  int column, row;
  const char* first;
  const char* second;
};

const Edit kEdits[] = {
    // Elementi > Travi at level 1: the first span's permanent load.
    {"beam load", "ActionTravi", [] { return static_cast<TnsGrid*>(grTrv); }, WindowName::grTrv, 6, 0, "5000", "6000"},
    // Livelli: the first storey's height.
    {"storey height", "ActionLivelli", [] { return static_cast<TnsGrid*>(grLiv); }, WindowName::grLiv, 2, 1, "350",
     "380"},
};

TEST_F(PlanViewFollows, AfterEachEditTheViewShowsWhatItShowsOpenedAfresh) {
  int index = 0;
  for (const Edit& edit : kEdits) {
    SCOPED_TRACE(edit.name);
    ASSERT_NO_FATAL_FAILURE(Open("designed.pel"));
    TfrmVistaPia* view = OpenView();
    ASSERT_NE(view, nullptr);
    Flux.level = 1;
    Run(edit.action);
    ASSERT_TRUE(WaitUntil([&edit] { return edit.grid() != nullptr; }));
    for (const char* value : {edit.first, edit.second}) {
      Type(*edit.grid(), edit.column, edit.row, value);
      ASSERT_NE(GetFormCommand(view->Tag()), 0) << "the edit reloads the view";
      ASSERT_TRUE(WaitUntil([view] { return GetFormCommand(view->Tag()) == 0; }));
    }
    CloseWindow(edit.window);
    ASSERT_TRUE(WaitUntil([&edit] { return edit.grid() == nullptr; }));
    Flux.level = 1;
    const PlanPicture followed = PictureOf(view);
    const std::string saved = "plan-" + std::to_string(index++) + ".pel";
    Run("ActionFileSalvaCome", dir_ / saved);

    ASSERT_NO_FATAL_FAILURE(Open(saved));
    ASSERT_TRUE(WaitUntil([] { return frmVistaPia == nullptr; }));
    TfrmVistaPia* fresh = OpenView();
    ASSERT_NE(fresh, nullptr);
    const PlanPicture opened = PictureOf(fresh);
    EXPECT_EQ(followed.title.toStdString(), opened.title.toStdString());
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(followed.status[i].toStdString(), opened.status[i].toStdString()) << "status panel " << i;
    EXPECT_EQ(DifferentPixels(followed.image, opened.image), 0) << "pixels differ from the view opened afresh";
    fresh->close();
    ASSERT_TRUE(WaitUntil([] { return frmVistaPia == nullptr; }));
  }
}

}  // namespace
