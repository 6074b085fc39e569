// The Tag command protocol every child window shares (app/posted_command_window.h):
// a posted command runs after the paint, from a queued call, once; never one
// inside another; one that cannot run yet waits in the Tag; a window that
// goes with a run queued runs nothing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPaintEvent>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <vector>

#include "app/posted_command_window.h"
#include "model/hub/flux.h"
#include "tests/support/qt_app.h"

namespace {

class CommandWindow : public QWidget, public PostedCommandWindow {
 public:
  // Accepts the previous/next navigation (bit 2 of Tag / 32).
  // The commands run go into `ran`, which outlives the window.
  explicit CommandWindow(std::vector<int>& ran) : PostedCommandWindow(this, AcceptsPreviousNext * 32), ran(ran) {
    resize(200, 100);
  }

  std::vector<int>& ran;
  int paints = 0;
  bool ranInsidePaint = false;
  int depth = 0, deepest = 0;
  bool ready = true;
  std::function<void(int)> during;

 protected:
  void paintEvent(QPaintEvent* event) override {
    ++paints;
    painting_ = true;
    QWidget::paintEvent(event);
    QueuePostedCommand();
    painting_ = false;
  }
  bool PostedCommandReady(int) const override { return ready; }
  void RunPostedCommand(int command) override {
    ranInsidePaint = ranInsidePaint || painting_;
    deepest = std::max(deepest, ++depth);
    ran.push_back(command);
    if (during) during(command);
    --depth;
  }

 private:
  bool painting_ = false;
};

class PostedCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    TestApplication();
    Windows().SetActive(nullptr);
    window = new CommandWindow(ran);
    window->show();
    ASSERT_TRUE(WaitExposed(window));
  }
  void TearDown() override { delete window; }
  std::vector<int> ran;
  CommandWindow* window = nullptr;
};

TEST_F(PostedCommands, ACommandRunsOnceAfterThePaintAndTheTagKeepsWhatTheWindowAccepts) {
  PostFormCommand(window, FormCommandReload);
  EXPECT_TRUE(window->ran.empty()) << "posting only asks for a paint";
  EXPECT_EQ(GetFormCommand(window->Tag()), FormCommandReload);
  ASSERT_TRUE(WaitUntil([this] { return !window->ran.empty(); }));
  ASSERT_TRUE(Settle());
  EXPECT_EQ(window->ran, std::vector<int>{FormCommandReload});
  EXPECT_FALSE(window->ranInsidePaint);
  EXPECT_EQ(window->Tag(), AcceptsPreviousNext * 32);
  // A paint with nothing posted runs nothing.
  const int paints = window->paints;
  window->update();
  ASSERT_TRUE(WaitUntil([this, paints] { return window->paints > paints; }));
  ASSERT_TRUE(Settle());
  EXPECT_EQ(window->ran.size(), 1u);
}

// A command that shows a progress box lets paints through: what is posted
// meanwhile runs once it has ended, not inside it.
TEST_F(PostedCommands, ACommandPostedWhileOneRunsRunsAfterIt) {
  window->during = [this](int command) {
    if (command != FormCommandReload) return;
    PostFormCommand(window, FormCommandNext);
    window->repaint();
    // The command's own nested event loop, as a progress box runs one: it
    // delivers the call the paint just queued (no waiting on it here; the
    // test waits below for both commands with a deadline).
    QApplication::processEvents();
  };
  PostFormCommand(window, FormCommandReload);
  ASSERT_TRUE(WaitUntil([this] { return window->ran.size() == 2; }));
  EXPECT_EQ(window->ran, (std::vector<int>{FormCommandReload, FormCommandNext}));
  EXPECT_EQ(window->deepest, 1);
  EXPECT_EQ(GetFormCommand(window->Tag()), FormCommandNone);
}

TEST_F(PostedCommands, ACommandThatCannotRunYetWaitsInTheTagForALaterPaint) {
  window->ready = false;
  PostFormCommand(window, FormCommandReload);
  const int paints = window->paints;
  ASSERT_TRUE(WaitUntil([this, paints] { return window->paints > paints; }));
  ASSERT_TRUE(Settle());
  EXPECT_TRUE(window->ran.empty());
  EXPECT_EQ(GetFormCommand(window->Tag()), FormCommandReload);
  window->ready = true;
  window->Repaint();
  ASSERT_TRUE(WaitUntil([this] { return !window->ran.empty(); }));
  EXPECT_EQ(window->ran, std::vector<int>{FormCommandReload});
}

TEST_F(PostedCommands, AWindowThatGoesWithARunQueuedRunsNothing) {
  PostFormCommand(window, FormCommandReload);
  window->repaint();  // the run is queued now
  EXPECT_TRUE(window->ran.empty());
  delete window;
  window = nullptr;
  EXPECT_TRUE(Settle());
  EXPECT_TRUE(ran.empty());
}

}  // namespace
