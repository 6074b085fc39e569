// The 3D view left open follows the project through a reload, as the user
// meets it: the palazzina of tests/fixtures designed and pushed by
// pelsar-batch, File > Apri, "Vista solido", the view's buttons put in a
// state ("Impegno" with or without a map, a deformed shape running or
// stopped), then a change that reloads the view: Analisi elastica, Progetto >
// Armatura > Travi, a bar typed in Dati > Armature > Travi. The view then
// shows, picture, title, status bar and legend, what the same view shows
// opened afresh on the file saved at that point and put in the same state.
// And a view the user turned keeps its place through a change of the
// building, where one left as it opened shows the new building as a view
// opened afresh does.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QTimer>
#include <QToolButton>

#include <filesystem>
#include <string>
#include <vector>

#include "app/grids/data_grids.h"
#include "app/grids/reinforcement_grids.h"
#include "app/window_factory.h"
#include "design/beams/beam_line.h"
#include "model/hub/flux.h"
#include "model/hub/window_names.h"
#include "model/layers.h"
#include "model/records/level.h"
#include "model/records/limit_state.h"
#include "model/records/project.h"
#include "model/records/column.h"
#include "model/reinforcement/reinf_tables.h"
#include "platform/qt/opengl_canvas.h"
#include "tests/app/grid_typing.h"
#include "tests/app/program_window_test.h"
#include "tests/views/view_picture.h"
#include "views/solid_view.h"

namespace fs = std::filesystem;

namespace {

// The view's buttons as the user leaves them: "Impegno" pressed, the map
// picked on its panel, the deformed shape running.
struct ButtonState {
  bool impegno = false;
  QString map;   // the map's button, empty for none
  QString move;  // the deformed shape's button, empty for none
};

// Where the project stands: the current items the view reads.
struct CurrentItems {
  int32_t limitState, loadCase, mode, curve, curvePage;
};

CurrentItems ItemsNow() {
  return {Flux.limitState, Flux.loadCase, Flux.mode, Flux.curve, Flux.curvePage};
}

void StandAt(const CurrentItems& at) {
  Flux.limitState = at.limitState;
  Flux.loadCase = at.loadCase;
  Flux.mode = at.mode;
  Flux.curve = at.curve;
  Flux.curvePage = at.curvePage;
}

// What the view shows.
struct SolidPicture {
  QImage image;
  QString title;
  QString status[3];
  bool legend = false;
  QString legendName, legendDetail;
};

const char* const kMapButtons[] = {"ImpArm", "ImpTcd", "ImpTcb", "ImpTc", "ImpTf",
                                   "ImpPshSlo", "ImpPshSld", "ImpPshSlv", "ImpPshSlc"};
const char* const kMoveButtons[] = {"BtnMoveDin", "BtnMoveSta", "BtnMovePsh"};

// The change after which the view reloads.
enum class Change { Analysis, Redesign, BarEdit };

const char* NameOf(Change c) {
  switch (c) {
    case Change::Analysis: return "analysis";
    case Change::Redesign: return "redesign";
    default: return "bar edit";
  }
}

// A state of the buttons, as the user clicks it: `stop` releases the
// deformed shape's button once it ran.
struct StateRow {
  const char* name;
  ButtonState state;
  bool stop;
};

const StateRow kStates[] = {
    {"no button", {}, false},
    {"Impegno, no map", {true, {}, {}}, false},
    {"Impegno, % Arm.", {true, QStringLiteral("ImpArm"), {}}, false},
    {"Impegno, Cond.", {true, QStringLiteral("ImpTcd"), {}}, false},
    {"Impegno, Comb.", {true, QStringLiteral("ImpTcb"), {}}, false},
    {"Impegno, Cls", {true, QStringLiteral("ImpTc"), {}}, false},
    {"Impegno, SLV", {true, QStringLiteral("ImpPshSlv"), {}}, false},
    {"static shape", {false, {}, QStringLiteral("BtnMoveSta")}, false},
    {"modes", {false, {}, QStringLiteral("BtnMoveDin")}, false},
    {"pushover shape", {false, {}, QStringLiteral("BtnMovePsh")}, false},
    {"static shape stopped", {false, {}, QStringLiteral("BtnMoveSta")}, true},
};

class SolidViewFollows : public ProgramWindowTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StartProgram("solid-view-follows", AnswerOk));
    CopyPalazzina();
    ASSERT_NO_FATAL_FAILURE(Batch("design palazzina.pel designed.pel"));
    ASSERT_NO_FATAL_FAILURE(Batch("pushover designed.pel pushed.pel"));
  }

  // "Vista solido", once it drew.
  TglMdl* OpenView() {
    Run("ActionSolido");
    EXPECT_TRUE(WaitUntil([] { return glMdl && glMdl->GlReady() && GetFormCommand(glMdl->Tag()) == 0; }));
    return glMdl;
  }

  static bool Idle(TglMdl* view) { return GetFormCommand(view->Tag()) == 0; }

  // The buttons clicked as the user clicks them, each click's reload run.
  static void Press(TglMdl* view, const ButtonState& state, bool stop) {
    if (state.impegno) {
      QToolButton* impg = view->Button(QStringLiteral("BtnImpg"));
      ASSERT_TRUE(impg->isEnabled());
      impg->click();
      ASSERT_TRUE(WaitUntil([view] { return Idle(view); }));
      if (!state.map.isEmpty()) {
        QToolButton* map = view->Button(state.map);
        ASSERT_TRUE(WaitUntil([map] { return map->isVisible(); })) << state.map.toStdString();
        ASSERT_TRUE(map->isEnabled()) << state.map.toStdString();
        map->click();
        ASSERT_TRUE(WaitUntil([view] { return Idle(view); }));
      }
    }
    if (!state.move.isEmpty()) {
      QToolButton* move = view->Button(state.move);
      ASSERT_TRUE(move->isEnabled()) << state.move.toStdString();
      move->click();
      ASSERT_TRUE(WaitUntil([view] { return view->Animating() && Idle(view); })) << state.move.toStdString();
      if (stop) {
        move->click();
        ASSERT_TRUE(WaitUntil([view] { return !view->Animating() && Idle(view); }));
      }
    }
  }

  // The state the buttons show now.
  static ButtonState StateOf(TglMdl* view) {
    ButtonState s;
    s.impegno = view->Button(QStringLiteral("BtnImpg"))->isChecked();
    if (view->MapMode() >= 1 && view->MapMode() <= 9) s.map = QLatin1String(kMapButtons[view->MapMode() - 1]);
    for (const char* name : kMoveButtons)
      if (view->Button(QLatin1String(name))->isChecked()) s.move = QLatin1String(name);
    return s;
  }

  // What the view shows; a running shape held at its last frame.
  static SolidPicture PictureOf(TglMdl* view) {
    EXPECT_TRUE(WaitUntil([view] { return Idle(view); }));
    if (view->Animating()) {
      view->AnimationTimer()->stop();
      while (view->Frame() != 7) view->TimerTimer();
    }
    Settle();
    SolidPicture p;
    p.image = view->Canvas()->Picture();
    p.title = view->windowTitle();
    for (int i = 0; i < 3; ++i) p.status[i] = view->StatusText(i);
    p.legend = !view->Legend()->isHidden();
    p.legendName = view->Legend()->Name();
    p.legendDetail = view->Legend()->Detail();
    return p;
  }


  static void ExpectSame(const SolidPicture& followed, const SolidPicture& fresh) {
    EXPECT_EQ(followed.title.toStdString(), fresh.title.toStdString());
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(followed.status[i].toStdString(), fresh.status[i].toStdString()) << "status panel " << i;
    EXPECT_EQ(followed.legend, fresh.legend) << "the legend";
    if (followed.legend && fresh.legend) {
      EXPECT_EQ(followed.legendName.toStdString(), fresh.legendName.toStdString());
      EXPECT_EQ(followed.legendDetail.toStdString(), fresh.legendDetail.toStdString());
    }
    EXPECT_EQ(DifferentPixels(followed.image, fresh.image), 0) << "pixels differ from the view opened afresh";
  }

  // The change made as the user makes it: it posts the view a reload.
  void Make(Change change, TglMdl* view) {
    switch (change) {
      case Change::Analysis:
        Run("ActionAnalisi");
        ASSERT_NE(GetFormCommand(view->Tag()), 0) << "the analysis reloads the view";
        break;
      case Change::Redesign:
        ui_.QueueAnswer(AnswerYes);  // "redesign the beams?"
        Run("ProgettoArmTrv");
        ASSERT_EQ(ProjectStateFlags.flag[FlagBeamsDesigned], 1);
        ASSERT_NE(GetFormCommand(view->Tag()), 0) << "the design reloads the view";
        break;
      case Change::BarEdit: {
        Flux.level = 1;
        Flux.frame = 1;
        Run("DatiArmTrv");
        ASSERT_TRUE(WaitUntil([] { return grAlt != nullptr && grAtt != nullptr; }));
        const BeamReinfRecord& record = BeamReinfTable.At(1, 0);
        const int diameter = BeamRuns(record)[0].diameter + 4;
        Type(*grAlt, 2, 0, std::to_string(diameter));
        ASSERT_EQ(BeamRuns(record)[0].diameter, diameter);
        ASSERT_NE(GetFormCommand(view->Tag()), 0) << "the bar edit reloads the view";
        CloseWindow(WindowName::grAlt);
        CloseWindow(WindowName::grAtt);
        ASSERT_TRUE(WaitUntil([] { return grAlt == nullptr && grAtt == nullptr; }));
        break;
      }
    }
  }

  // One row: the pushed project opened, the view put in `row`'s state, the
  // change made, the view's reload waited for; then the project saved and
  // opened afresh, the view opened and put in the state the first one shows
  // now: the two alike.
  void FollowAndCompare(const StateRow& row, Change change, int index) {
    SCOPED_TRACE(std::string(row.name) + " through the " + NameOf(change));
    ASSERT_NO_FATAL_FAILURE(Open("pushed.pel"));
    ASSERT_EQ(ProjectStateFlags.flag[FlagPushoverCurves], 1);
    Flux.limitState = LimitStateSeismicLife;
    Flux.loadCase = 1;
    Flux.mode = 1;
    TglMdl* view = OpenView();
    ASSERT_NE(view, nullptr);
    ASSERT_NO_FATAL_FAILURE(Press(view, row.state, row.stop));
    ASSERT_NO_FATAL_FAILURE(Make(change, view));
    ASSERT_TRUE(WaitUntil([view] { return Idle(view); }));
    const SolidPicture followed = PictureOf(view);
    const ButtonState state = StateOf(view);
    const CurrentItems items = ItemsNow();
    if (row.state.impegno) {
      EXPECT_TRUE(state.impegno) << "Impegno stays pressed";
    }
    const std::string saved = "follows-" + std::to_string(index) + ".pel";
    Run("ActionFileSalvaCome", dir_ / saved);
    ASSERT_TRUE(fs::exists(dir_ / saved));

    ASSERT_NO_FATAL_FAILURE(Open(saved));
    ASSERT_TRUE(WaitUntil([] { return glMdl == nullptr; }));
    StandAt(items);
    TglMdl* fresh = OpenView();
    ASSERT_NE(fresh, nullptr);
    ASSERT_NO_FATAL_FAILURE(Press(fresh, state, false));
    ExpectSame(followed, PictureOf(fresh));
    fresh->close();
    ASSERT_TRUE(WaitUntil([] { return glMdl == nullptr; }));
  }

  void EveryState(Change change) {
    int index = 0;
    for (const StateRow& row : kStates) FollowAndCompare(row, change, index++);
  }
};

// How the user left the camera before the building changed.
enum class Placement { AsOpened, Turned, TurnedThenDefault };

// A change of the building with the view open.
enum class BuildingChange {
  // Dati > Livelli: the first storey 50 cm taller; the building grows, the
  // analysis goes, the designs stay.
  StoreyHeight,
  // Dati > Montanti: the first column line 50 cm further out along x; the
  // designs and the analysis go.
  LineMoved,
};

struct BuildingRow {
  const char* name;
  BuildingChange change;
  Placement placement;
  ButtonState state;
};

const BuildingRow kBuildingRows[] = {
    {"storey height, as opened", BuildingChange::StoreyHeight, Placement::AsOpened, {}},
    {"storey height, as opened, Impegno and Comb.", BuildingChange::StoreyHeight, Placement::AsOpened,
     {true, QStringLiteral("ImpTcb"), {}}},
    {"storey height, turned", BuildingChange::StoreyHeight, Placement::Turned, {}},
    {"storey height, turned then default", BuildingChange::StoreyHeight, Placement::TurnedThenDefault, {}},
    {"column line moved, as opened, Impegno and Comb.", BuildingChange::LineMoved, Placement::AsOpened,
     {true, QStringLiteral("ImpTcb"), {}}},
    {"column line moved, as opened, Impegno and % Arm.", BuildingChange::LineMoved, Placement::AsOpened,
     {true, QStringLiteral("ImpArm"), {}}},
    {"column line moved, turned", BuildingChange::LineMoved, Placement::Turned, {}},
};

// A drag on the panel with `button`, as the user turns or pans.
void Drag(QWidget* w, Qt::MouseButton button, QPoint from, QPoint to) {
  QMouseEvent press(QEvent::MouseButtonPress, from, w->mapToGlobal(from), button, button, Qt::NoModifier);
  QApplication::sendEvent(w, &press);
  QMouseEvent move(QEvent::MouseMove, to, w->mapToGlobal(to), Qt::NoButton, button, Qt::NoModifier);
  QApplication::sendEvent(w, &move);
  QMouseEvent release(QEvent::MouseButtonRelease, to, w->mapToGlobal(to), button, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(w, &release);
}

struct Camera {
  double ax, az, z, panX, panY;
  bool operator==(const Camera& o) const {
    return ax == o.ax && az == o.az && z == o.z && panX == o.panX && panY == o.panY;
  }
};

Camera CameraOf(const TglMdl* view) {
  return {view->CameraAx(), view->CameraAz(), view->CameraZ(), view->PanX(), view->PanY()};
}

// A view left as it opened shows the changed building as a view opened
// afresh on it does: the camera fitted to the new building, the map that
// the change took away gone with its caption and legend. A view the user
// turned keeps its camera; "Vista di default" makes it follow again.
TEST_F(SolidViewFollows, ABuildingChangeRefitsAViewLeftAsOpenedAndKeepsOneTheUserTurned) {
  int index = 0;
  for (const BuildingRow& row : kBuildingRows) {
    SCOPED_TRACE(row.name);
    ASSERT_NO_FATAL_FAILURE(Open("pushed.pel"));
    Flux.limitState = LimitStateSeismicLife;
    TglMdl* view = OpenView();
    ASSERT_NE(view, nullptr);
    const double openedSize = view->Model()->size;
    ASSERT_NO_FATAL_FAILURE(Press(view, row.state, false));
    if (row.placement != Placement::AsOpened) {
      Drag(view->Canvas(), Qt::LeftButton, {100, 100}, {150, 80});
      Drag(view->Canvas(), Qt::RightButton, {100, 100}, {120, 90});
      ASSERT_NE(view->CameraAz(), 30);
      if (row.placement == Placement::TurnedThenDefault) view->Button(QStringLiteral("sbDefault"))->click();
    }
    const Camera before = CameraOf(view);
    switch (row.change) {
      case BuildingChange::StoreyHeight: {
        Run("ActionLivelli");
        ASSERT_TRUE(WaitUntil([] { return grLiv != nullptr; }));
        const int height = LevelTable[1].hp;
        Type(*grLiv, 2, 1, std::to_string(height / 10 + 50));
        ASSERT_EQ(LevelTable[1].hp, height + 500);
        CloseWindow(WindowName::grLiv);
        ASSERT_TRUE(WaitUntil([] { return grLiv == nullptr; }));
        break;
      }
      case BuildingChange::LineMoved: {
        Run("ActionMontanti");
        ASSERT_TRUE(WaitUntil([] { return grMon != nullptr; }));
        const int x = ColumnLineTable[0].xf;
        Type(*grMon, 1, 0, std::to_string(x / 10 - 50));
        ASSERT_EQ(ColumnLineTable[0].xf, x - 500);
        ASSERT_EQ(ProjectStateFlags.flag[FlagBeamsDesigned], 0);
        CloseWindow(WindowName::grMon);
        ASSERT_TRUE(WaitUntil([] { return grMon == nullptr; }));
        break;
      }
    }
    ASSERT_TRUE(WaitUntil([] { return glMdl && Idle(glMdl); })) << "the view stays open and reloads";
    ASSERT_EQ(glMdl, view);
    ASSERT_NE(view->Model()->size, openedSize) << "the building grew";
    if (row.placement == Placement::Turned) {
      EXPECT_TRUE(CameraOf(view) == before) << "the view the user turned keeps its camera";
      view->close();
      ASSERT_TRUE(WaitUntil([] { return glMdl == nullptr; }));
      continue;
    }
    const SolidPicture followed = PictureOf(view);
    const Camera camera = CameraOf(view);
    const ButtonState state = StateOf(view);
    const std::string saved = "building-" + std::to_string(index++) + ".pel";
    Run("ActionFileSalvaCome", dir_ / saved);
    ASSERT_NO_FATAL_FAILURE(Open(saved));
    ASSERT_TRUE(WaitUntil([] { return glMdl == nullptr; }));
    Flux.limitState = LimitStateSeismicLife;
    TglMdl* fresh = OpenView();
    ASSERT_NE(fresh, nullptr);
    ASSERT_NO_FATAL_FAILURE(Press(fresh, state, false));
    EXPECT_TRUE(CameraOf(fresh) == camera) << "the camera of a view opened afresh";
    ExpectSame(followed, PictureOf(fresh));
    fresh->close();
    ASSERT_TRUE(WaitUntil([] { return glMdl == nullptr; }));
  }
}

// The picture the drawing sheets place of the 3D view ("Disegni", a 3D
// picture) is the one the view shows after its reload, as the same view
// opened afresh on the saved file gives it, not the one drawn before.
TEST_F(SolidViewFollows, TheSheetsPictureIsTheOneTheViewShowsAfterItsReload) {
  ASSERT_NO_FATAL_FAILURE(Open("pushed.pel"));
  Flux.limitState = LimitStateSeismicLife;
  TglMdl* view = OpenView();
  ASSERT_NE(view, nullptr);
  const ButtonState state{true, QStringLiteral("ImpArm"), {}};
  ASSERT_NO_FATAL_FAILURE(Press(view, state, false));
  int width = 0, height = 0;
  ASSERT_TRUE(Views().SolidPictureSize(width, height));
  const QImage before = view->PictureImage();
  ASSERT_FALSE(before.isNull());

  ASSERT_NO_FATAL_FAILURE(Make(Change::BarEdit, view));
  ASSERT_TRUE(WaitUntil([view] { return Idle(view) && view->PictureStale(); })) << "the view showed its reload";
  ASSERT_TRUE(Views().SolidPictureSize(width, height));
  const QImage followed = view->PictureImage();
  EXPECT_GT(DifferentPixels(before, followed), 0) << "the new bars show in the map";
  Run("ActionFileSalvaCome", dir_ / "sheet.pel");

  ASSERT_NO_FATAL_FAILURE(Open("sheet.pel"));
  ASSERT_TRUE(WaitUntil([] { return glMdl == nullptr; }));
  Flux.limitState = LimitStateSeismicLife;
  TglMdl* fresh = OpenView();
  ASSERT_NE(fresh, nullptr);
  ASSERT_NO_FATAL_FAILURE(Press(fresh, state, false));
  ASSERT_TRUE(Views().SolidPictureSize(width, height));
  EXPECT_EQ(DifferentPixels(followed, fresh->PictureImage()), 0) << "pixels differ from the view opened afresh";
}

TEST_F(SolidViewFollows, EveryStateOfTheButtonsThroughTheAnalysis) { EveryState(Change::Analysis); }

TEST_F(SolidViewFollows, EveryStateOfTheButtonsThroughARedesign) { EveryState(Change::Redesign); }

TEST_F(SolidViewFollows, EveryStateOfTheButtonsThroughABarEdit) { EveryState(Change::BarEdit); }

}  // namespace
