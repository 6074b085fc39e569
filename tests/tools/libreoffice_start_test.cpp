// The start of the test run's LibreOffice (tests/support/libreoffice_instance.sh,
// ctest's fixture "libreoffice"), against a real LibreOffice: an office left
// open on the fixture's profile is ended first (a new office would hand its
// document to it and end at once); an office killed during its start is
// started once more; killed again, the start fails and says why, and leaves
// no office and no folder behind.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>
#include <sys/wait.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/build_paths.h"
#include "tests/support/outside_tools.h"
#include "tests/support/test_folder.h"

namespace fs = std::filesystem;

namespace {

const std::string kScript = TestSourceDir() + "/tests/support/libreoffice_instance.sh";

// The number in a file, 0 when there is none.
long NumberIn(const fs::path& file) {
  std::ifstream in(file);
  long n = 0;
  return in >> n ? n : 0;
}

bool Alive(long group) { return group > 1 && kill(static_cast<pid_t>(-group), 0) == 0; }

// Waits, up to `seconds`, until `done` holds, looking every 10 ms.
template <class Done>
bool WaitFor(Done done, int seconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

struct StartResult {
  int status = -1;     // the script's exit status
  std::string output;  // its standard output and error
};

// Runs the script's `start` on `dir` and kills the first `kills` offices it
// starts (their process group, SIGKILL) as soon as each names itself in
// DIR/pid.starting, long before LibreOffice has opened anything.
StartResult StartKilling(const fs::path& dir, int kills) {
  const fs::path out = dir.string() + ".out";
  StartResult run;
  std::thread script([&] {
    const int raw = std::system(("bash '" + kScript + "' start '" + dir.string() + "' >'" + out.string() + "' 2>&1").c_str());
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  });
  long last = 0;
  for (int k = 0; k < kills; ++k) {
    long office = 0;
    const bool seen = WaitFor(
        [&] {
          office = NumberIn(dir / "pid.starting");
          return office > 1 && office != last;
        },
        120);
    EXPECT_TRUE(seen) << "start " << k + 1 << " never named its office";
    if (!seen) break;
    EXPECT_FALSE(fs::exists(dir / ".~lock.held.rtf#")) << "killed after its start, not during it";
    kill(static_cast<pid_t>(-office), SIGKILL);
    kill(static_cast<pid_t>(office), SIGKILL);
    last = office;
  }
  script.join();
  run.output = ReadFileText(out);
  fs::remove(out);
  return run;
}

int Stop(const fs::path& dir) {
  const int raw = std::system(("bash '" + kScript + "' stop '" + dir.string() + "' >/dev/null 2>&1").c_str());
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

TEST(LibreOfficeStart, AnOfficeKilledDuringItsStartIsStartedOnceMoreAndTwiceFailsSayingWhy) {
  REQUIRE_LIBREOFFICE();
  const fs::path base = FreshTestFolder("libreoffice-start");

  // An office left open on the fixture's profile by an earlier run, which
  // never ran its stop step.
  const fs::path dir = base / "office";
  fs::create_directories(dir);
  WriteFileText(dir / "left.rtf", "{\\rtf1\\ansi left open\\par}");
  const std::string profile = "-env:UserInstallation=file://" + (dir / "profile").string();
  const std::string doc = (dir / "left.rtf").string();
  // Its temporary files in the test's folder: the office is killed, and
  // leaves them.
  fs::create_directories(base / "left-tmp");
  std::vector<std::string> environment{"TMPDIR=" + (base / "left-tmp").string()};
  for (char** e = environ; *e; ++e)
    if (std::string(*e).rfind("TMPDIR=", 0) != 0) environment.push_back(*e);
  std::vector<char*> envp;
  for (std::string& e : environment) envp.push_back(e.data());
  envp.push_back(nullptr);
  const char* const argv[] = {"soffice", profile.c_str(), "--headless", "--invisible", "--norestore", "--nologo",
                              doc.c_str(), nullptr};
  const pid_t left = fork();
  ASSERT_GE(left, 0);
  if (left == 0) {
    setsid();
    const int null = open("/dev/null", O_RDWR);
    dup2(null, 0);
    dup2(null, 1);
    dup2(null, 2);
    execvpe("soffice", const_cast<char* const*>(argv), envp.data());
    _exit(127);
  }
  // Reaped as soon as it ends (an office ended by the script is no zombie
  // that it waits for), and ended whatever the test's outcome.
  std::atomic<bool> leftEnded{false};
  std::thread reaper([&] {
    waitpid(left, nullptr, 0);
    leftEnded = true;
  });
  struct EndLeft {
    pid_t pid;
    std::atomic<bool>& ended;
    std::thread& reaper;
    ~EndLeft() {
      if (!ended) {
        kill(-pid, SIGKILL);
        kill(pid, SIGKILL);
      }
      reaper.join();
    }
  } endLeft{left, leftEnded, reaper};
  ASSERT_TRUE(WaitFor([&] { return fs::exists(dir / ".~lock.left.rtf#"); }, 150)) << "the left office did not start";

  // Killed once: ended the left office, started again, open.
  const StartResult once = StartKilling(dir, 1);
  EXPECT_EQ(once.status, 0) << once.output;
  EXPECT_NE(once.output.find("ending the office left open on " + (dir / "profile").string()), std::string::npos)
      << once.output;
  EXPECT_NE(once.output.find("LibreOffice ended during its start, started again: it was ended by signal 9 (KILL)"),
            std::string::npos)
      << once.output;
  EXPECT_NE(once.output.find("LibreOffice open for the run"), std::string::npos) << once.output;
  EXPECT_TRUE(WaitFor([&] { return leftEnded.load(); }, 30)) << "the left office still runs";
  const long office = NumberIn(dir / "pid");
  EXPECT_TRUE(Alive(office)) << once.output;
  EXPECT_FALSE(fs::exists(dir / "pid.starting"));
  EXPECT_EQ(Stop(dir), 0);
  EXPECT_TRUE(WaitFor([&] { return !Alive(office); }, 30));
  EXPECT_FALSE(fs::exists(dir));

  // Killed twice: fails, saying why, with nothing left.
  const fs::path twice = base / "twice";
  const StartResult failed = StartKilling(twice, 2);
  EXPECT_EQ(failed.status, 1) << failed.output;
  EXPECT_NE(failed.output.find("LibreOffice ended during its start, started again: it was ended by signal 9 (KILL)"),
            std::string::npos)
      << failed.output;
  EXPECT_NE(failed.output.find("LibreOffice did not start: it was ended by signal 9 (KILL)"), std::string::npos)
      << failed.output;
  EXPECT_NE(failed.output.find("its output"), std::string::npos) << failed.output;
  EXPECT_FALSE(fs::exists(twice));

  fs::remove_all(base);
}

}  // namespace
