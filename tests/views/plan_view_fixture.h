// The plan view under the virtual X server: a main window with the square
// plan at level 1, the plan opened from "Edit > Piante", and real mouse and
// key events sent to its surface.
#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include "app/main_form.h"
#include "app/window_factory.h"
#include "model/building.h"
#include "model/hub/flux.h"
#include "model/records/project.h"
#include "model/records/settings.h"
#include "platform/qt/qt_canvas.h"
#include "tests/support/layer_doubles.h"
#include "tests/support/qt_app.h"
#include "tests/support/square_plan.h"
#include "views/plan_view.h"

// The main window over the current building, the window classes and the
// drawing options at their start; and back.
inline TMainForm* OpenMainWindowForPlan() {
  InstallQtCanvas();
  Windows().Clear();
  ClearWindowClasses();
  // Copying the defaults over the whole table keeps an option changed by one test, such as the
  // plan detail in column 15, from reaching the next.
  DrawingOptionsTable = kDefaultDrawingOptionsTable;
  auto* form = new TMainForm();
  form->show();
  return form;
}

// Deletes the form first, while the window table and the bitmap factory are still in place, and
// removes the factory last.
inline void CloseMainWindowForPlan(TMainForm* form) {
  delete form;
  Settle();
  ClearWindowClasses();
  Windows().Clear();
  ProjectStateFlags.flag[FlagModel] = 0;
  DrawingOptionsTable = kDefaultDrawingOptionsTable;
  InstallCanvasBitmapFactory(nullptr);
}

class PlanViewFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    TestApplication();
    form = OpenMainWindowForPlan();  // starts a new building
    // Made after the main window, because opening that starts a new building, which would not hold
    // a plan made earlier.
    MakeSquarePlan();
    ProjectStateFlags.flag[FlagModel] = 1;
    Flux.SetCurrent(SelectionLevel, 1);
    RegisterPlanView();
    Settle();
  }
  void TearDown() override {
    CloseMainWindowForPlan(form);
    DestroyBuilding();
    Flux.Reset();
    Flux.drawingKind = 0;
  }

  // Returns the global view pointer, which is null if no view came up, so callers assert on it.
  // The checks here are EXPECT because ASSERT cannot be used in a function that returns a value.
  TfrmVistaPia* Open() {
    QAction* piante = form->Action("EditPianta");
    EXPECT_NE(nullptr, piante);
    if (piante) piante->trigger();
    EXPECT_TRUE(WaitUntil([] { return frmVistaPia && frmVistaPia->isVisible(); })) << "no plan view shown";
    Settle();
    return frmVistaPia;
  }
  static void Mouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::LeftButton,
                    Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // A press reports its button as held and a release reports none. A move names no changed
    // button and passes `button` as the held one instead, so the default makes it a left drag and
    // Qt::NoButton a plain hover.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease || type == QEvent::MouseMove ? Qt::MouseButtons()
                                                                                                   : Qt::MouseButtons(button);
    QMouseEvent event(type, QPointF(at), w->mapToGlobal(QPointF(at)), type == QEvent::MouseMove ? Qt::NoButton : button,
                      type == QEvent::MouseMove ? Qt::MouseButtons(button) : held, modifiers);
    // sendEvent delivers at once, so the handler has run when this returns and a test can check
    // the result on its next line.
    QApplication::sendEvent(w, &event);
  }
  static void Click(QWidget* w, QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    Mouse(w, QEvent::MouseButtonPress, at, Qt::LeftButton, modifiers);
    Mouse(w, QEvent::MouseButtonRelease, at, Qt::LeftButton, modifiers);
  }
  static void Key(QWidget* w, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent down(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(w, &down);
    QKeyEvent up(QEvent::KeyRelease, key, modifiers);
    QApplication::sendEvent(w, &up);
  }

  TestAnalysisLayer analysis_;
  TMainForm* form = nullptr;
};
