// The reinforcement views left open follow the analysis and the checks, as
// the user meets them: the palazzina of tests/fixtures designed by
// pelsar-batch, File > Apri, Edit > Armature > Pilastri and Pilastrate on the
// column line under the first span, limit state "Ultima Sis.". Then, with the
// views open, the first span's permanent load at level 1 typed in Dati >
// Elementi > Travi (the analysis goes), Analisi > Analisi elastica, and a
// material factor changed in Analisi > Opzioni di verifica. After each step
// every view shows, picture and status bar, what the same view opened afresh
// on the file saved at that point shows: no checks while no analysis exists,
// the new checks after.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QToolButton>
#include <QWidget>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/check_options_window.h"
#include "app/grids/data_grids.h"
#include "app/grids/type_grids.h"
#include "app/main_form.h"
#include "app/shakedown_panel.h"
#include "app/window_factory.h"
#include "design/base/design_base.h"
#include "model/hub/flux.h"
#include "model/hub/window_names.h"
#include "model/records/limit_state.h"
#include "model/records/project.h"
#include "model/records/span.h"
#include "tests/app/grid_typing.h"
#include "tests/app/program_window_test.h"
#include "tests/views/view_picture.h"
#include "views/beam_view.h"
#include "views/column_view.h"
#include "views/footing_view.h"
#include "views/raft_view.h"
#include "views/stack_view.h"

namespace fs = std::filesystem;

namespace {

// What a view shows: its window (drawing, tool row and status bar) grabbed
// to an image, its four status panels and its title.

// The views followed, each by the menu command that opens it.
enum class Shown { Column, Stack, Beams, Footing, Raft };

const char* ActionOf(Shown v) {
  switch (v) {
    case Shown::Column: return "EditArmPil";
    case Shown::Stack: return "EditArmPls";
    case Shown::Beams: return "EditArmTrv";
    case Shown::Footing: return "EditArmPln";
    default: return "EditArmPlt";
  }
}

TfrmVista* ViewOf(Shown v) {
  switch (v) {
    case Shown::Column: return frmVistaPil;
    case Shown::Stack: return frmVistaPls;
    case Shown::Beams: return frmVistaTrv;
    case Shown::Footing: return frmVistaPln;
    default: return frmVistaPlt;
  }
}

const char* NameOf(Shown v) {
  switch (v) {
    case Shown::Column: return "column view";
    case Shown::Stack: return "stack view";
    case Shown::Beams: return "beam view";
    case Shown::Footing: return "footing view";
    default: return "raft view";
  }
}

constexpr Shown kViews[] = {Shown::Column, Shown::Stack, Shown::Beams, Shown::Footing, Shown::Raft};
constexpr int kViewCount = 5;

// The level and the limit state the views stand at.
constexpr int kLevel = 1;
constexpr int kLimitState = LimitStateSeismicLife;

class ViewsFollowChecks : public ProgramWindowTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StartProgram("views-follow-checks", AnswerOk));
    CopyPalazzina();
    ASSERT_NO_FATAL_FAILURE(Batch("design palazzina.pel designed.pel"));
    ASSERT_NO_FATAL_FAILURE(Open("designed.pel"));
    ASSERT_EQ(ProjectStateFlags.flag[FlagElastic], 1);
    ASSERT_EQ(ProjectStateFlags.flag[FlagColumnsDesigned], 1);
    ASSERT_EQ(ProjectStateFlags.flag[FlagBeamsDesigned], 1);
    line_ = SpanDefinitionTable[0].i;
  }

  // Where the views stand, as the user left them.
  void StandAtTheViewsPlace() const {
    Flux.level = kLevel;
    Flux.columnLine = line_;
    Flux.frame = 1;
    Flux.limitState = limitState_;
  }

  // The view opened by its menu command, at the views' place.
  TfrmVista* OpenView(Shown v) {
    StandAtTheViewsPlace();
    Run(ActionOf(v));
    TfrmVista* view = nullptr;
    EXPECT_TRUE(WaitUntil([&] {
      view = ViewOf(v);
      return view && view->isVisible() && GetFormCommand(view->Tag()) == 0;
    })) << NameOf(v);
    return view;
  }

  // The view brought forward, as the user brings it, once it ran what was
  // posted to it.
  static ViewPicture PictureOf(TfrmVista* view) {
    return PictureOfView(view);
  }

  // Every view open, as the user leaves them, one beside the other.
  void OpenEveryView() {
    for (Shown v : kViews) ASSERT_NE(OpenView(v), nullptr) << NameOf(v);
  }

  // The pictures of every open view at a step of the user's path, and the
  // project saved then as "<step>.pel".
  struct Step {
    std::string name;
    bool analysed;
    ViewPicture pictures[kViewCount];
  };
  void Follow(const std::string& name) {
    Step step{name, ProjectStateFlags.flag[FlagElastic] != 0, {}};
    for (int i = 0; i < kViewCount; ++i) step.pictures[i] = PictureOf(ViewOf(kViews[i]));
    Run("ActionFileSalvaCome", dir_ / (name + ".pel"));
    ASSERT_TRUE(fs::exists(dir_ / (name + ".pel")));
    steps_.push_back(step);
  }

  // Each step's file opened afresh, each view opened on its own at the
  // views' place: the picture the view left open showed at that step.
  void ExpectEveryStepAsOpenedAfresh() {
    for (const Step& step : steps_) {
      ASSERT_NO_FATAL_FAILURE(Open((step.name + ".pel").c_str()));
      ASSERT_EQ(ProjectStateFlags.flag[FlagElastic], step.analysed ? 1 : 0) << step.name;
      for (int i = 0; i < kViewCount; ++i) {
        SCOPED_TRACE(step.name + ", " + NameOf(kViews[i]));
        TfrmVista* view = OpenView(kViews[i]);
        ASSERT_NE(view, nullptr);
        const ViewPicture fresh = PictureOf(view);
        view->close();
        ASSERT_TRUE(WaitUntil([i] { return ViewOf(kViews[i]) == nullptr; }));
        const ViewPicture& followed = step.pictures[i];
        for (int k = 0; k < 4; ++k)
          EXPECT_EQ(followed.status[k].toStdString(), fresh.status[k].toStdString()) << "status panel " << k;
        EXPECT_EQ(followed.title.toStdString(), fresh.title.toStdString());
        EXPECT_EQ(followed.image.size(), fresh.image.size());
        EXPECT_TRUE(followed.image == fresh.image) << "the picture differs";
      }
    }
  }

  std::vector<Step> steps_;
  int line_ = 1;
  int limitState_ = kLimitState;
};

// Dati > Elementi > Travi at level 1: span row 1's permanent load typed
// 5000; the analysis goes, the designs stay. Then Analisi elastica.
TEST_F(ViewsFollowChecks, ThroughADataEditAndTheAnalysis) {
  ASSERT_NO_FATAL_FAILURE(OpenEveryView());
  const ViewPicture before = PictureOf(frmVistaPil);
  EXPECT_FALSE(before.status[0].isEmpty()) << "the analysed project shows its check kind";

  Flux.level = kLevel;
  Run("ActionTravi");
  ASSERT_TRUE(WaitUntil([] { return grTrv != nullptr; }));
  Type(*grTrv, 6, 0, "5000");
  ASSERT_EQ(LevelSpanTable.At(kLevel, 0).fp, 5000);
  ASSERT_EQ(ProjectStateFlags.flag[FlagElastic], 0);
  ASSERT_EQ(ProjectStateFlags.flag[FlagColumnsDesigned], 1);
  CloseWindow(WindowName::grTrv);
  ASSERT_TRUE(WaitUntil([] { return grTrv == nullptr; }));
  StandAtTheViewsPlace();
  {
    const ViewPicture edited = PictureOf(frmVistaPil);
    EXPECT_TRUE(edited.status[0].isEmpty() && edited.status[1].isEmpty())
        << "no check kind nor limit state without an analysis: " << edited.status[0].toStdString() << " / "
        << edited.status[1].toStdString();
  }
  ASSERT_NO_FATAL_FAILURE(Follow("edited"));

  Run("ActionAnalisi");
  ASSERT_TRUE(WaitUntil([] { return ProjectStateFlags.flag[FlagElastic] != 0; }));
  StandAtTheViewsPlace();
  ASSERT_NO_FATAL_FAILURE(Follow("analysed"));
  // The load moved the column's checks: its crosses are others.
  EXPECT_FALSE(steps_.back().pictures[0].image == before.image);
  ExpectEveryStepAsOpenedAfresh();
}

// Analisi > Opzioni di verifica: "Cls compr." of the quasi-permanent state
// raised to 8 (the concrete's allowable stress a fraction of what it was).
TEST_F(ViewsFollowChecks, ThroughACheckOptionChange) {
  ASSERT_NO_FATAL_FAILURE(OpenEveryView());
  Run("OpzioniVerifica");
  ASSERT_TRUE(WaitUntil([] { return tbOve != nullptr && tbOve->isVisible(); }));
  auto* edit = tbOve->findChild<QLineEdit*>(QStringLiteral("Pccm"));
  ASSERT_NE(edit, nullptr);
  ASSERT_TRUE(edit->isEnabled());
  const int16_t before = LimitStateTable[LimitStateQuasiPermanent].concreteCompressionFactor;
  Type(edit, "8");
  ASSERT_EQ(LimitStateTable[LimitStateQuasiPermanent].concreteCompressionFactor, 800) << before;
  ASSERT_EQ(ProjectStateFlags.flag[FlagElastic], 1);
  CloseWindow(WindowName::tbOve);
  ASSERT_TRUE(WaitUntil([] { return tbOve == nullptr; }));
  StandAtTheViewsPlace();
  ASSERT_NO_FATAL_FAILURE(Follow("options"));
  // The stack fails its stress checks now.
  EXPECT_EQ(steps_.back().pictures[1].status[3].toStdString(), "! Sottodimensionamento a presso-flessione");
  ExpectEveryStepAsOpenedAfresh();
}

// Analisi > Adattamento Plastico, both slots run from the panel: the checks
// count the residual forces from then on.
TEST_F(ViewsFollowChecks, ThroughAShakedown) {
  ASSERT_NO_FATAL_FAILURE(OpenEveryView());
  Run("AnalisiShakedown");
  ASSERT_TRUE(WaitUntil([] { return tbShk != nullptr && tbShk->isVisible(); }));
  ASSERT_TRUE(tbShk->cbUL->isChecked() && tbShk->cbSV->isChecked());
  tbShk->Button1->click();
  ASSERT_EQ(ProjectStateFlags.flag[FlagShakedownUL], 1);
  ASSERT_EQ(ProjectStateFlags.flag[FlagShakedownSV], 1);
  CloseWindow(WindowName::tbShk);
  ASSERT_TRUE(WaitUntil([] { return tbShk == nullptr; }));
  StandAtTheViewsPlace();
  ASSERT_NO_FATAL_FAILURE(Follow("shaken"));
  ExpectEveryStepAsOpenedAfresh();
}

// The beam view's "Riprogetta" with a larger first diameter in its working
// rules: the beam line's new bars are checked, and with them the stacks its
// spans stand on; the other views left open follow as after any edit.
TEST_F(ViewsFollowChecks, ThroughARedesignInTheBeamView) {
  // At the capacity design, whose column checks read the beams' bars.
  limitState_ = LimitStateCapacityDesign;
  ASSERT_NO_FATAL_FAILURE(OpenEveryView());
  ViewPicture before[kViewCount];
  for (int i = 0; i < kViewCount; ++i) before[i] = PictureOf(ViewOf(kViews[i]));
  TfrmVistaTrv* view = frmVistaTrv;
  ShowChildWindow(view);
  auto button = [view](const char* text) -> QToolButton* {
    for (QToolButton* b : view->findChildren<QToolButton*>())
      if (b->text() == QString::fromLatin1(text)) return b;
    return nullptr;
  };
  ASSERT_NE(button("Riprogetta"), nullptr);
  button("Riprogetta")->click();
  ASSERT_NE(button("Assegna le specifiche"), nullptr);
  button("Assegna le specifiche")->click();
  ASSERT_TRUE(WaitUntil([] { return grCstr != nullptr; }));
  const int diameter = std::min(BeamWorkingSpecs.d0 + 8, 32);
  Type(*grCstr, 1, 0, std::to_string(diameter));
  ASSERT_EQ(BeamWorkingSpecs.d0, diameter);
  CloseWindow(WindowName::grCstr);
  ASSERT_TRUE(WaitUntil([] { return grCstr == nullptr; }));
  button("Riprogetta")->click();
  QToolButton* run = button("Esegui il riprogetto");
  ASSERT_NE(run, nullptr);
  ASSERT_TRUE(WaitUntil([run] { return run->isVisible(); }));
  StandAtTheViewsPlace();
  run->click();
  StandAtTheViewsPlace();
  ASSERT_NO_FATAL_FAILURE(Follow("redesigned"));
  // The column's capacity-design checks read the new beam bars.
  EXPECT_FALSE(steps_.back().pictures[0].image == before[0].image);
  ExpectEveryStepAsOpenedAfresh();
}

// A view whose picture the user zoomed keeps the zoom across new checks,
// and shows the new checks: its status bar that of the view opened afresh.
TEST_F(ViewsFollowChecks, AZoomedViewKeepsItsZoomAndShowsTheNewChecks) {
  TfrmVista* view = OpenView(Shown::Stack);
  ASSERT_NE(view, nullptr);
  view->BtnZUpClick();
  const double fitted = view->Drawing()->xScale;
  ClickView(*view, view->Drawing()->WindowToModel({200, 200}));
  const double zoomed = view->Drawing()->xScale;
  ASSERT_NE(zoomed, fitted);
  view->SetMouseTool(ViewToolCursor, 0);

  Run("OpzioniVerifica");
  ASSERT_TRUE(WaitUntil([] { return tbOve != nullptr && tbOve->isVisible(); }));
  Type(tbOve->findChild<QLineEdit*>(QStringLiteral("Pccm")), "8");
  CloseWindow(WindowName::tbOve);
  ASSERT_TRUE(WaitUntil([] { return tbOve == nullptr; }));
  StandAtTheViewsPlace();
  const ViewPicture followed = PictureOf(view);
  EXPECT_EQ(view->Drawing()->xScale, zoomed);

  Run("ActionFileSalvaCome", dir_ / "zoomed.pel");
  ASSERT_NO_FATAL_FAILURE(Open("zoomed.pel"));
  TfrmVista* fresh = OpenView(Shown::Stack);
  ASSERT_NE(fresh, nullptr);
  const ViewPicture opened = PictureOf(fresh);
  EXPECT_TRUE(opened.status[3].startsWith(QStringLiteral("!"))) << opened.status[3].toStdString();
  for (int k = 0; k < 4; ++k)
    EXPECT_EQ(followed.status[k].toStdString(), opened.status[k].toStdString()) << "status panel " << k;
}

}  // namespace
