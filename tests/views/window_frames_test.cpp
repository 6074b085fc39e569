// Child windows opened while another one is maximised: a window that can
// fill the work area opens maximised like the one before it and gets back its
// own size when restored; a window of limited size (a grid) opens whole,
// with its frame, on top of the maximised one.
#include <gtest/gtest.h>

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "app/main_form.h"
#include "app/view_layer.h"
#include "app/window_factory.h"
#include "model/building.h"
#include "model/hub/flux.h"
#include "model/hub/window_names.h"
#include "model/records/project.h"
#include "tests/support/qt_app.h"
#include "tests/support/stack_rebar_building.h"
#include "tests/views/main_form_views.h"
#include "views/plan_view.h"
#include "views/stack_view.h"

namespace {

class QuietViews : public PelsarViewLayer {
 public:
  void ShowModelWindow() override {}
};

class WindowFrames : public ::testing::Test {
 protected:
  QuietViews views;
  TMainForm* form = nullptr;
  void SetUp() override {
    StartMainFormWithViews(form, views, 1100, 850);
    CreateBuilding();
    ASSERT_TRUE(MakeStackRebarBuilding(2));
    ProjectStateFlags.flag[FlagColumnsDesigned] = 1;
    ProjectParameters.designCode = DesignCode2008;
    Flux.level = 1;
    Flux.columnLine = 1;
    form->UpdateMenuItems();
  }
  void TearDown() override { StopMainFormWithViews(form); }

  QMdiSubWindow* Trigger(const char* action, const char* window) {
    form->UpdateMenuItems();
    QAction* a = form->Action(action);
    EXPECT_TRUE(a && a->isEnabled()) << action;
    if (a) a->trigger();
    EXPECT_TRUE(WaitUntil([window] { return OpenWindowWidget(window) != nullptr; })) << window;
    Settle();
    QWidget* w = OpenWindowWidget(window);
    return w ? qobject_cast<QMdiSubWindow*>(w->parentWidget()) : nullptr;
  }
  QSize Area() const { return form->MdiArea()->viewport()->size(); }
};

TEST_F(WindowFrames, AViewOpenedOverAMaximisedOneFillsTheAreaAndRestoresToItsOwnSize) {
  QMdiSubWindow* plan = Trigger("EditPianta", WindowName::frmVistaPia);
  ASSERT_NE(plan, nullptr);
  plan->showMaximized();
  ASSERT_TRUE(WaitUntil([&] { return plan->isMaximized() && plan->size() == Area(); }));

  QMdiSubWindow* stack = Trigger("EditArmPls", WindowName::frmVistaPls);
  ASSERT_NE(stack, nullptr);
  // Maximised like the window before it, over the whole work area.
  EXPECT_TRUE(WaitUntil([&] { return stack->isMaximized() && stack->geometry() == QRect(QPoint(0, 0), Area()); }))
      << stack->geometry().x() << "," << stack->geometry().y() << " " << stack->width() << "x" << stack->height();
  // Restored: the size it was made with, whole inside the area.
  stack->showNormal();
  EXPECT_TRUE(WaitUntil([&] { return !stack->isMaximized() && stack->size() == QSize(760, 520); }))
      << stack->width() << "x" << stack->height();
  EXPECT_TRUE(QRect(QPoint(0, 0), Area()).contains(stack->geometry()));
}

TEST_F(WindowFrames, AGridOpenedOverAMaximisedViewKeepsItsFrameAndTheViewItsState) {
  QMdiSubWindow* stack = Trigger("EditArmPls", WindowName::frmVistaPls);
  ASSERT_NE(stack, nullptr);
  const QSize normal = stack->size();
  stack->showMaximized();
  ASSERT_TRUE(WaitUntil([&] { return stack->isMaximized() && stack->size() == Area(); }));

  QMdiSubWindow* levels = Trigger("ActionLivelli", WindowName::grLiv);
  ASSERT_NE(levels, nullptr);
  // The grid cannot fill the area: it stands whole, framed (its title bar
  // above its table), the active window, on top of the maximised view.
  EXPECT_TRUE(WaitUntil([&] { return !levels->isMaximized() && form->MdiArea()->activeSubWindow() == levels; }));
  EXPECT_GT(levels->widget()->y(), 0) << "no title bar above the grid";
  EXPECT_TRUE(QRect(QPoint(0, 0), Area()).contains(levels->geometry()));
  EXPECT_FALSE(levels->geometry().topLeft() == QPoint(0, 0) && levels->widget()->pos() == QPoint(0, 0));

  // Back to the view: still maximised; restored to its own size.
  ShowChildWindow(stack);
  EXPECT_TRUE(WaitUntil([&] { return form->MdiArea()->activeSubWindow() == stack; }));
  EXPECT_TRUE(stack->isMaximized());
  stack->showNormal();
  EXPECT_TRUE(WaitUntil([&] { return !stack->isMaximized() && stack->size() == normal; }))
      << stack->width() << "x" << stack->height();
}

}  // namespace
