// The one writer of every file the program saves (SafeFileWriter): a
// symbolic link is written through to its file and stays a link, a file with
// other hard links is rewritten in place so every name shows the new content,
// and a write stopped by the file-size limit fails cleanly: the previous file
// kept, no temporary file left, the reason named.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "model/files/file_io.h"
#include "model/files/project_file.h"
#include "model/building.h"
#include "platform/strings.h"
#include "tests/support/test_folder.h"

namespace fs = std::filesystem;

namespace {

std::string Read(const fs::path& p) {
  const std::vector<uint8_t> b = ReadFileBytes(p);
  return std::string(b.begin(), b.end());
}

void Write(const fs::path& p, const std::string& text) { WriteFileBytes(p, std::vector<uint8_t>(text.begin(), text.end())); }

// The names in `dir`, to see that no temporary file is left.
std::vector<std::string> Names(const fs::path& dir) {
  std::vector<std::string> names;
  for (const fs::directory_entry& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class SafeWriter : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = FreshTestFolder("pelsar-safe-writer"); }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

TEST_F(SafeWriter, SymbolicLinkIsWrittenThroughAndStaysALink) {
  fs::create_directories(dir_ / "real");
  Write(dir_ / "real" / "plan.txt", "old");
  fs::create_symlink("real/plan.txt", dir_ / "link.txt");  // relative, as users make them
  fs::create_symlink(dir_ / "link.txt", dir_ / "link2.txt");  // a chain of two, absolute
  ASSERT_TRUE(WriteFileSafely((dir_ / "link2.txt").string(), "new"));
  EXPECT_TRUE(fs::is_symlink(dir_ / "link.txt"));
  EXPECT_TRUE(fs::is_symlink(dir_ / "link2.txt"));
  EXPECT_EQ("new", Read(dir_ / "real" / "plan.txt"));
  EXPECT_EQ((std::vector<std::string>{"link.txt", "link2.txt", "real"}), Names(dir_));
  EXPECT_EQ((std::vector<std::string>{"plan.txt"}), Names(dir_ / "real"));
  // A link to a file not there yet makes the file.
  fs::create_symlink("real/fresh.txt", dir_ / "dangling.txt");
  ASSERT_TRUE(WriteFileSafely((dir_ / "dangling.txt").string(), "made"));
  EXPECT_TRUE(fs::is_symlink(dir_ / "dangling.txt"));
  EXPECT_EQ("made", Read(dir_ / "real" / "fresh.txt"));
}

TEST_F(SafeWriter, LinkLoopIsRefusedWithItsReason) {
  fs::create_symlink("b", dir_ / "a");
  fs::create_symlink("a", dir_ / "b");
  int why = 0;
  EXPECT_FALSE(WriteFileSafely((dir_ / "a").string(), "x", &why));
  EXPECT_EQ(FileLinkLoop, why);
  EXPECT_EQ(LoadResString(FileLinkLoop), LastFileWriteFailureText());
  EXPECT_TRUE(fs::is_symlink(dir_ / "a"));
}

TEST_F(SafeWriter, HardLinkedFileIsRewrittenInPlaceForEveryName) {
  Write(dir_ / "one.pel", "old content");
  fs::create_hard_link(dir_ / "one.pel", dir_ / "two.pel");
  chmod((dir_ / "one.pel").c_str(), 0640);
  struct stat before;
  ASSERT_EQ(0, stat((dir_ / "one.pel").c_str(), &before));
  ASSERT_TRUE(WriteFileSafely((dir_ / "one.pel").string(), "new"));
  EXPECT_EQ("new", Read(dir_ / "one.pel"));
  EXPECT_EQ("new", Read(dir_ / "two.pel"));
  struct stat after;
  ASSERT_EQ(0, stat((dir_ / "one.pel").c_str(), &after));
  EXPECT_EQ(before.st_ino, after.st_ino);
  EXPECT_EQ(2u, after.st_nlink);
  EXPECT_EQ(0640u, after.st_mode & 07777);
  EXPECT_EQ((std::vector<std::string>{"one.pel", "two.pel"}), Names(dir_));
}

TEST_F(SafeWriter, MissingFolderIsNamed) {
  int why = 0;
  EXPECT_FALSE(WriteFileSafely((dir_ / "none" / "x.txt").string(), "x", &why));
  EXPECT_EQ(FileNoFolder, why);
  EXPECT_TRUE(WriteFileSafely((dir_ / "x.txt").string(), "x", &why));
  EXPECT_EQ(0, LastFileWriteFailure());
}

// In a child process under a file-size limit of 4 KB: the write of 64 KB
// fails instead of killing the process, the previous file stays, the
// temporary file goes, and the reason is the size limit. Hard-linked targets
// (rewritten in place) keep their content too.
TEST_F(SafeWriter, FileSizeLimitFailsTheWriteAndKeepsThePreviousFile) {
  for (bool linked : {false, true}) {
    SCOPED_TRACE(linked ? "hard-linked" : "single name");
    const fs::path dir = dir_ / (linked ? "linked" : "single");
    fs::create_directories(dir);
    const fs::path target = dir / "big.txt";
    Write(target, "previous");
    if (linked) fs::create_hard_link(target, dir / "other.txt");
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      rlimit limit{4096, 4096};
      setrlimit(RLIMIT_FSIZE, &limit);
      int why = 0;
      const bool ok = WriteFileSafely(target.string(), std::string(65536, 'x'), &why);
      _exit(ok ? 10 : why == FileSizeLimit ? 0 : 11);
    }
    int status = 0;
    ASSERT_EQ(child, waitpid(child, &status, 0));
    ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(0, WEXITSTATUS(status));
    EXPECT_EQ("previous", Read(target));
    EXPECT_EQ(linked ? (std::vector<std::string>{"big.txt", "other.txt"}) : (std::vector<std::string>{"big.txt"}),
              Names(dir));
  }
}

TEST_F(SafeWriter, ProjectFileSavedThroughALinkKeepsTheLink) {
  CreateBuilding();
  fs::create_directories(dir_ / "real");
  for (int kind : {ProjectFileBinary, ProjectFileText}) {
    const std::string name = kind == ProjectFileBinary ? "p.pel" : "p.txt";
    Write(dir_ / "real" / name, "old");
    fs::create_symlink("real/" + name, dir_ / name);
    ASSERT_TRUE(Building->Save(kind, (dir_ / name).string()));
    EXPECT_TRUE(fs::is_symlink(dir_ / name));
    EXPECT_NE("old", Read(dir_ / "real" / name));
  }
  DestroyBuilding();
}

}  // namespace
