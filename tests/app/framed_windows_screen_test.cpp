// The program's windows on a laptop's screen (1366 x 768, 1000 x 700,
// 800 x 600) under a real window manager, which draws a title bar and
// borders around each: the whole frame of every message box that opening a
// file shows lies within the work area of the screen, each time the file is
// opened, and so does the main window's; every other window of the program
// opens whole within the main window's work area (a child window) or with
// its whole frame within the screen's (a window of its own), the plan
// view's status bar whole.
//
// Each size runs this program again, for the tests whose names start with
// DISABLED_, on a virtual X server of that size started by the test with a
// window manager of its own (openbox), and stopped at its end.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/main_form.h"
#include "app/view_layer.h"
#include "app/window_factory.h"
#include "model/building.h"
#include "model/hub/window_names.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/qt/qt_ui.h"
#include "platform/qt/screen_frame.h"
#include "platform/strings.h"
#include "platform/ui.h"
#include "tests/app/widget_input.h"
#include "tests/support/build_paths.h"
#include "tests/support/qt_app.h"
#include "tests/support/recording_ui.h"
#include "tests/support/test_folder.h"
#include "tests/views/main_form_views.h"
#include "views/plan_view.h"

namespace fs = std::filesystem;

namespace {

std::string FrameText(const QRect& r) {
  return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
         std::to_string(r.height());
}

// What `command` prints (its first 4 KiB).
std::string Output(const std::string& command) {
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buffer[4096];
    const size_t n = fread(buffer, 1, sizeof buffer, p);
    out.assign(buffer, n);
    pclose(p);
  }
  return out;
}

// The whole frame of top-level `w` on the screen as the X server tells it:
// the window's own place and size, grown by the extents of the frame the
// window manager drew around it; empty until the window manager has told
// them. (Read apart from Qt, which may not have heard of the frame.)
QRect XFrame(const QWidget* w) {
  const std::string id = std::to_string(w->winId());
  const std::string extents = Output("xprop -id " + id + " _NET_FRAME_EXTENTS 2>/dev/null");
  int left = 0, right = 0, top = 0, bottom = 0;
  const size_t eq = extents.find('=');
  if (eq == std::string::npos ||
      std::sscanf(extents.c_str() + eq + 1, " %d, %d, %d, %d", &left, &right, &top, &bottom) != 4)
    return QRect();
  const std::string info = Output("xwininfo -id " + id + " 2>/dev/null");
  auto field = [&](const char* name) {
    const size_t at = info.find(name);
    return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + std::strlen(name));
  };
  const int x = field("Absolute upper-left X:"), y = field("Absolute upper-left Y:");
  const int width = field("Width:"), height = field("Height:");
  if (width <= 0 || height <= 0) return QRect();
  return QRect(x - left, y - top, width + left + right, height + top + bottom);
}

// Empty when top-level `w` has a frame with a title bar, as the X server
// tells it, and its whole frame lies within the work area of its screen;
// else what is not so.
std::string FrameOutOfArea(const QWidget* w) {
  const QRect area = w->screen()->availableGeometry();
  const QRect frame = XFrame(w);
  if (frame.isEmpty()) return "no frame\n";
  std::string out;
  if (frame.top() >= w->geometry().top()) out += "no title bar above " + FrameText(w->geometry()) + "\n";
  if (!area.contains(frame))
    out += "the frame at " + FrameText(frame) + " on a work area of " + FrameText(area) + " (the window at " +
           FrameText(w->geometry()) + " as Qt holds it)\n";
  return out;
}

// A process started by the test, stopped (by its id) at the end.
class Started {
 public:
  Started() = default;
  Started(const Started&) = delete;
  Started& operator=(const Started&) = delete;
  ~Started() { Stop(); }
  // Starts `argv` with `env` added to the environment, its output to `log`;
  // `fd3`, when given, becomes its descriptor 3.
  bool Start(const std::vector<std::string>& argv, const std::vector<std::string>& env, const fs::path& log,
             int fd3 = -1) {
    std::vector<std::string> envText = env;
    for (char** e = environ; *e; ++e) envText.emplace_back(*e);
    std::vector<char*> args, envp;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (const std::string& e : envText) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (out < 0) return false;
    pid_ = fork();
    if (pid_ == 0) {
      if (fd3 >= 0 && fd3 != 3) dup2(fd3, 3);
      dup2(out, 1);
      dup2(out, 2);
      execvpe(args[0], args.data(), envp.data());
      _exit(127);
    }
    close(out);
    return pid_ > 0;
  }
  bool Running() const { return pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == 0; }
  void Stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
};

// The screen these tests run on, from PELSAR_TEST_SCREEN ("800x600").
QSize GivenScreen() {
  const char* given = std::getenv("PELSAR_TEST_SCREEN");
  int w = 0, h = 0;
  if (!given || std::sscanf(given, "%dx%d", &w, &h) != 2) return QSize();
  return QSize(w, h);
}

class FramedWindowsOnScreen : public ::testing::Test {
 protected:
  // Runs this program's DISABLED_ tests on a virtual X server of `size`
  // with a window manager, and fails with what they said when one fails.
  static void RunOnScreen(QSize size) {
    const fs::path dir = TestScratchFolder();
    const std::string w = std::to_string(size.width()), h = std::to_string(size.height());
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    Started server;
    ASSERT_TRUE(server.Start({"Xvfb", "-displayfd", "3", "-screen", "0", w + "x" + h + "x24", "-nolisten", "tcp"},
                             {}, dir / "xvfb.txt", pipeFds[1]));
    close(pipeFds[1]);
    // The server writes its display number once it is ready.
    std::string display;
    QDeadlineTimer deadline(20000);
    pollfd p{pipeFds[0], POLLIN, 0};
    while (display.find('\n') == std::string::npos && !deadline.hasExpired() &&
           poll(&p, 1, static_cast<int>(deadline.remainingTime())) > 0) {
      char buffer[32];
      const ssize_t n = read(pipeFds[0], buffer, sizeof buffer);
      if (n <= 0) break;
      display.append(buffer, static_cast<size_t>(n));
    }
    close(pipeFds[0]);
    ASSERT_NE(display.find('\n'), std::string::npos) << "Xvfb did not start: " << ReadFileText(dir / "xvfb.txt");
    display = ":" + display.substr(0, display.find('\n'));
    // The window manager keeps what it writes in the test's folder.
    const std::vector<std::string> home = {"DISPLAY=" + display, "HOME=" + dir.string(),
                                           "XDG_CONFIG_HOME=" + (dir / "config").string(),
                                           "XDG_CACHE_HOME=" + (dir / "cache").string(),
                                           "XDG_DATA_HOME=" + (dir / "data").string()};
    Started manager;
    ASSERT_TRUE(manager.Start({"openbox", "--sm-disable"}, home, dir / "openbox.txt"))
        << "openbox is needed (scripts/setup.sh installs it)";

    std::string self(4096, '\0');
    const ssize_t n = readlink("/proc/self/exe", self.data(), self.size() - 1);
    ASSERT_GT(n, 0);
    self.resize(static_cast<size_t>(n));
    const fs::path out = dir / "run.txt";
    const std::string command = "DISPLAY='" + display + "' QT_QPA_PLATFORM=xcb PELSAR_TEST_SCREEN=" + w + "x" + h +
                                " '" + self +
                                "' --gtest_also_run_disabled_tests '--gtest_filter=FramedWindowsOnScreen.DISABLED_*' >'" +
                                out.string() + "' 2>&1";
    const int status = std::system(command.c_str());
    const std::string said = ReadFileText(out);
    EXPECT_TRUE(manager.Running()) << ReadFileText(dir / "openbox.txt");
    manager.Stop();
    server.Stop();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << said;
    EXPECT_NE(said.find("[  PASSED  ] 2 tests"), std::string::npos) << said;
  }

  // The program as it starts: every window kept on the screen, its windows
  // registered, the main window shown at its own size, framed by the window
  // manager.
  void StartProgram() {
    TestApplication();
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    const QSize given = GivenScreen();
    ASSERT_TRUE(given.isValid()) << "run by the tests named for a screen's size";
    ASSERT_EQ(QGuiApplication::primaryScreen()->size(), given);
    KeepEveryWindowOnScreen();
    InstallUserInterface(&recording_);
    saved_ = FileDialogRunner();
    StartMainFormWithViews(form, views_);
    // The window manager frames the main window once it runs.
    ASSERT_TRUE(WaitUntil(
        [&] { return form->windowHandle() && form->windowHandle()->isExposed() && !XFrame(form).isEmpty(); },
        20000))
        << "no window manager framed the main window";
    Settle();
    started_ = true;
  }
  void TearDown() override {
    if (!started_) return;
    FileDialogRunner() = saved_;
    InstallUserInterface(nullptr);
    StopMainFormWithViews(form);
  }

  TMainForm* form = nullptr;

 private:
  PelsarViewLayer views_;
  RecordingUserInterface recording_;
  FileDialogFunction saved_;
  bool started_ = false;
};

// What a box was seen to be once framed and settled.
struct FramedBox {
  QString text;
  QRect frame;
  std::string outOfArea;
};

constexpr const char* kSeen = "pelsar_test_framed_seen";

// Runs `run`, which shows message boxes one after another, and answers each
// with Return once the window manager has framed it and its whole frame is
// within the work area, or, failing that, once 20 s have passed since it
// showed: then it is noted as it was last seen.
std::vector<FramedBox> WatchFramedBoxes(const std::function<void()>& run) {
  std::vector<FramedBox> seen;
  QMessageBox* current = nullptr;
  QDeadlineTimer deadline;
  QTimer poll;
  poll.setInterval(20);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible() || box->property(kSeen).isValid()) return;
    if (box != current) {
      current = box;
      deadline.setRemainingTime(20000);
    }
    if (!box->windowHandle() || !box->windowHandle()->isExposed()) {
      if (deadline.hasExpired()) {
        ADD_FAILURE() << "the box \"" << box->text().left(80).toStdString() << "\" was not shown";
        box->setProperty(kSeen, true);
        box->done(0);
      }
      return;
    }
    const std::string out = FrameOutOfArea(box);
    if (!out.empty() && !deadline.hasExpired()) return;
    seen.push_back({box->text(), XFrame(box), out});
    box->setProperty(kSeen, true);
    current = nullptr;
    QCoreApplication::postEvent(box->windowHandle(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier));
    QCoreApplication::postEvent(box->windowHandle(),
                                new QKeyEvent(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier));
  });
  poll.start();
  run();
  poll.stop();
  return seen;
}

TEST_F(FramedWindowsOnScreen, OnAScreenOf800x600) { RunOnScreen(QSize(800, 600)); }
TEST_F(FramedWindowsOnScreen, OnAScreenOf1000x700) { RunOnScreen(QSize(1000, 700)); }
TEST_F(FramedWindowsOnScreen, OnAScreenOf1366x768) { RunOnScreen(QSize(1366, 768)); }

// File > Apri of files whose opening shows boxes of every kind (short, wide,
// a long list scrolled), with the program's boxes: the main window and each
// box, its title bar and borders, within the work area; the file of the
// footing size opened six times over, each box within each time. Then boxes
// as wide as the screen allows, short and tall.
TEST_F(FramedWindowsOnScreen, DISABLED_EveryBoxOfOpeningAFileHasItsWholeFrameWithinTheWorkArea) {
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  EXPECT_TRUE(WaitUntil([&] { return FrameOutOfArea(form).empty(); })) << FrameOutOfArea(form);
  QtUserInterface qt(form);
  InstallUserInterface(&qt);
  const fs::path fuzz = fs::path(TestSourceDir()) / "tests" / "fuzz";
  const struct {
    fs::path file;
    int openings;
  } cases[] = {
      {fuzz / "analysis_regressions" / "beam-ends-moved-past-the-integer-limit.pel", 1},
      {fuzz / "analysis_regressions" / "foundation-level-beyond-the-levels.pel", 1},
      {fuzz / "regressions" / "footing-size-at-the-integer-limit-read-with-the-results.pel", 6},
  };
  int tall = 0;
  for (const auto& c : cases) {
    const fs::path file = TestScratchFolder() / c.file.filename();
    fs::copy_file(c.file, file, fs::copy_options::overwrite_existing);
    FileDialogRunner() = AnswerFileDialogsWith(file);
    for (int opening = 1; opening <= c.openings; ++opening) {
      SCOPED_TRACE(c.file.filename().string() + ", opening " + std::to_string(opening));
      // The damaged file opened before left the project changed: taken as
      // saved, so that no question to save it comes before the next opening.
      if (Building) Building->saved = 1;
      const std::vector<FramedBox> seen = WatchFramedBoxes([&] { form->ActionFileApriExecute(); });
      EXPECT_FALSE(seen.empty());
      for (const FramedBox& box : seen) {
        SCOPED_TRACE(box.text.left(70).toStdString());
        EXPECT_EQ(box.outOfArea, "");
        if (box.frame.height() * 10 > form->screen()->availableGeometry().height() * 9) ++tall;
      }
      EXPECT_EQ(CurrentFileName, file.string());
      EXPECT_EQ(FrameOutOfArea(form), "");
    }
  }
  // Among them the boxes fitted to the work area's height.
  EXPECT_GT(tall, 0);

  // Boxes as wide as a small screen lets them be (one line longer than the
  // screen is wide), with a few lines and with many, asked for directly.
  std::string wide = "Valori riportati nei limiti:";
  for (int i = 0; i < 12; ++i) wide += " coordinate, ribassamenti e direzioni dei fili fissi,";
  for (int lines : {1, 8, 120}) {
    SCOPED_TRACE(std::to_string(lines) + " lines");
    std::string text = wide;
    for (int i = 1; i < lines; ++i) text += "\nRiga " + std::to_string(i);
    const std::vector<FramedBox> seen =
        WatchFramedBoxes([&] { qt.MessageBox(text, LoadResString(9033), IconWarning, ButtonsOk); });
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].outOfArea, "");
  }
}

// Every window the program has, opened one after another over a designed,
// pushed and shaken project: a child window whole within the main window's
// work area (the visible part of its MDI area, itself within the screen's
// work area); a window of its own with its whole frame within the screen's
// work area. The plan view's status bar is whole within its window.
TEST_F(FramedWindowsOnScreen, DISABLED_EveryWindowOpensWholeWithinTheWorkArea) {
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  EXPECT_TRUE(WaitUntil([&] { return FrameOutOfArea(form).empty(); })) << FrameOutOfArea(form);
  const fs::path project = TestScratchFolder() / "shaken.pel";
  fs::copy_file(fs::path(TestSourceDir()) / "tests" / "fuzz" / "pushover_corpus" / "pushed-and-shaken.pel", project,
                fs::copy_options::overwrite_existing);
  FileDialogRunner() = AnswerFileDialogsWith(project);
  form->ActionFileApriExecute();
  ASSERT_EQ(CurrentFileName, project.string());
  const QRect screenArea = form->screen()->availableGeometry();
  QWidget* viewport = form->MdiArea()->viewport();
  auto global = [](const QWidget* w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); };
  EXPECT_TRUE(screenArea.contains(global(viewport)))
      << "the work area at " << FrameText(global(viewport)) << " on a screen of " << FrameText(screenArea);
  const std::vector<std::string> names = WindowClassNames();
  ASSERT_GT(names.size(), 40u);
  int children = 0, own = 0;
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    if (!ShowOrCreate(name)) continue;
    QWidget* view = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (view = OpenWindowWidget(name)) && view->isVisible(); }));
    QMdiSubWindow* sub = nullptr;
    for (QWidget* w = view; w && !sub; w = w->parentWidget()) sub = qobject_cast<QMdiSubWindow*>(w);
    if (sub) {
      ++children;
      EXPECT_TRUE(WaitUntil([&] { return viewport->rect().contains(sub->geometry()); }))
          << "the window at " << FrameText(sub->geometry()) << " in a work area of " << FrameText(viewport->rect());
    } else {
      ++own;
      QWidget* top = view->window();
      EXPECT_NE(top, form);
      EXPECT_TRUE(WaitUntil([&] { return FrameOutOfArea(top).empty(); }, 20000)) << FrameOutOfArea(top);
    }
    if (name == WindowName::frmVistaPia) {
      ASSERT_NE(frmVistaPia, nullptr);
      QLabel* panel = frmVistaPia->StatusPanel(0);
      ASSERT_NE(panel, nullptr);
      QWidget* bar = panel->parentWidget();
      ASSERT_NE(bar, nullptr);
      EXPECT_TRUE(bar->isVisible());
      EXPECT_GE(bar->height(), bar->sizeHint().height());
      EXPECT_TRUE(global(viewport).contains(global(bar)))
          << "the status bar at " << FrameText(global(bar)) << " in a work area at " << FrameText(global(viewport));
    }
    CloseWindow(name);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindowOpen(name); }));
  }
  // Both kinds met.
  EXPECT_GT(children, 30);
  EXPECT_GT(own, 0);
}

}  // namespace
