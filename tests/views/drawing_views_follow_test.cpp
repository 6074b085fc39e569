// The plan and frame views left open follow the project through their
// reloads, as the user meets them: the palazzina of tests/fixtures designed
// by pelsar-batch, File > Apri, Edit > Piante or Edit > Telai, then an edit in
// Dati that reloads the view. The view then shows, picture, title and status
// bar, what the same view opened afresh on the file saved at that point
// shows; a frame view the user zoomed keeps its scale.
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
#include "tests/views/main_form_views.h"
#include "tests/views/view_picture.h"
#include "views/frame_view.h"
#include "views/plan_view.h"

namespace fs = std::filesystem;

namespace {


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

class DrawingViewFollows : public ProgramWindowTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StartProgram("drawing-views-follow", AnswerOk));
    CopyPalazzina();
    ASSERT_NO_FATAL_FAILURE(Batch("design palazzina.pel designed.pel"));
  }

  // Edit > Piante at level 1, or Edit > Telai on frame 1, once it drew.
  TfrmVista* OpenView(const char* action, TfrmVista* (*view)()) {
    Flux.level = 1;
    Flux.frame = 1;
    Run(action);
    EXPECT_TRUE(WaitUntil([view] { return view() && view()->isVisible() && GetFormCommand(view()->Tag()) == 0; }));
    return view();
  }

  static ViewPicture PictureOf(TfrmVista* view) {
    return PictureOfView(view, 3);
  }

  // The edit typed twice in its grid, each time reloading `view`; the grid
  // closed.
  void MakeTwice(const Edit& edit, TfrmVista* view) {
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
    Flux.frame = 1;
  }

  static void ExpectSame(const ViewPicture& followed, const ViewPicture& opened) {
    EXPECT_EQ(followed.title.toStdString(), opened.title.toStdString());
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(followed.status[i].toStdString(), opened.status[i].toStdString()) << "status panel " << i;
    EXPECT_EQ(DifferentPixels(followed.image, opened.image), 0) << "pixels differ from the view opened afresh";
  }
};

TfrmVista* PlanView() { return frmVistaPia; }
TfrmVista* FrameView() { return frmVistaTel; }

using PlanViewFollows = DrawingViewFollows;
using FrameViewFollows = DrawingViewFollows;

TEST_F(PlanViewFollows, AfterEachEditTheViewShowsWhatItShowsOpenedAfresh) {
  int index = 0;
  for (const Edit& edit : kEdits) {
    SCOPED_TRACE(edit.name);
    ASSERT_NO_FATAL_FAILURE(Open("designed.pel"));
    TfrmVista* view = OpenView("EditPianta", PlanView);
    ASSERT_NE(view, nullptr);
    ASSERT_NO_FATAL_FAILURE(MakeTwice(edit, view));
    const ViewPicture followed = PictureOf(view);
    const std::string saved = "plan-" + std::to_string(index++) + ".pel";
    Run("ActionFileSalvaCome", dir_ / saved);

    ASSERT_NO_FATAL_FAILURE(Open(saved));
    ASSERT_TRUE(WaitUntil([] { return frmVistaPia == nullptr; }));
    TfrmVista* fresh = OpenView("EditPianta", PlanView);
    ASSERT_NE(fresh, nullptr);
    ExpectSame(followed, PictureOf(fresh));
    fresh->close();
    ASSERT_TRUE(WaitUntil([] { return frmVistaPia == nullptr; }));
  }
}

// A taller storey: the frame view left as it opened is fitted to the new
// frame as a view opened afresh fits it; one the user zoomed keeps its scale.
TEST_F(FrameViewFollows, ATallerStoreyRefitsAViewLeftAsOpenedAndKeepsOneTheUserZoomed) {
  const Edit& storey = kEdits[1];
  for (bool zoomed : {false, true}) {
    SCOPED_TRACE(zoomed ? "zoomed" : "as opened");
    ASSERT_NO_FATAL_FAILURE(Open("designed.pel"));
    TfrmVista* view = OpenView("EditTelai", FrameView);
    ASSERT_NE(view, nullptr);
    if (zoomed) {
      view->BtnZUpClick();
      ClickView(*view, view->Drawing()->WindowToModel({200, 150}));
      view->SetMouseTool(ViewToolCursor, 0);
    }
    const double scale = view->Drawing()->xScale;
    ASSERT_NO_FATAL_FAILURE(MakeTwice(storey, view));
    const ViewPicture followed = PictureOf(view);
    if (zoomed) {
      EXPECT_EQ(view->Drawing()->xScale, scale) << "the zoom stays";
      view->close();
      ASSERT_TRUE(WaitUntil([] { return frmVistaTel == nullptr; }));
      continue;
    }
    EXPECT_NE(view->Drawing()->xScale, scale) << "the taller frame is fitted anew";
    Run("ActionFileSalvaCome", dir_ / "frame.pel");
    ASSERT_NO_FATAL_FAILURE(Open("frame.pel"));
    ASSERT_TRUE(WaitUntil([] { return frmVistaTel == nullptr; }));
    TfrmVista* fresh = OpenView("EditTelai", FrameView);
    ASSERT_NE(fresh, nullptr);
    ExpectSame(followed, PictureOf(fresh));
    fresh->close();
    ASSERT_TRUE(WaitUntil([] { return frmVistaTel == nullptr; }));
  }
}

}  // namespace
