// The one writer of every file the program saves (SafeFileWriter): a
// symbolic link is written through to its file and stays a link, a file with
// other hard links is rewritten in place so every name shows the new content,
// and a write stopped by the file-size limit fails cleanly: the previous file
// kept, no temporary file left, the reason named. Files saved as one batch
// replace their targets only at the batch's commit, each one that fails
// keeps its target and is named, the others are put in place.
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

// Opens `path` in `writer`, writes `text` and hands the file to `batch`, as
// the DXF writer does (the handing whatever the write did).
bool WriteInto(SafeFileBatch& batch, SafeFileWriter& writer, const fs::path& path, const std::string& text) {
  if (!writer.Open(path.string())) return false;
  const bool written = writer.WriteText(text);
  return writer.Commit(batch) && written;
}

TEST_F(SafeWriter, BatchPutsItsFilesInPlaceOnlyAtItsCommit) {
  Write(dir_ / "a.dxf", "old a");
  chmod((dir_ / "a.dxf").c_str(), 0640);
  SafeFileBatch batch;
  SafeFileWriter writer;
  ASSERT_TRUE(WriteInto(batch, writer, dir_ / "a.dxf", "new a"));
  ASSERT_TRUE(WriteInto(batch, writer, dir_ / "b.dxf", "new b"));
  EXPECT_EQ(2u, batch.Waiting());
  // Written whole, not yet in place: the old file as it was, no new one.
  EXPECT_EQ("old a", Read(dir_ / "a.dxf"));
  EXPECT_FALSE(fs::exists(dir_ / "b.dxf"));
  EXPECT_EQ(3u, Names(dir_).size()) << "the old file and two temporary files";
  ASSERT_TRUE(batch.Commit());
  EXPECT_EQ(0u, batch.Waiting());
  EXPECT_EQ("new a", Read(dir_ / "a.dxf"));
  EXPECT_EQ("new b", Read(dir_ / "b.dxf"));
  EXPECT_EQ((std::vector<std::string>{"a.dxf", "b.dxf"}), Names(dir_));
  struct stat info;
  ASSERT_EQ(0, stat((dir_ / "a.dxf").c_str(), &info));
  EXPECT_EQ(0640u, info.st_mode & 07777) << "the replaced file's permissions";
  const mode_t mask = umask(0);
  umask(mask);
  ASSERT_EQ(0, stat((dir_ / "b.dxf").c_str(), &info));
  EXPECT_EQ(0666u & ~mask, info.st_mode & 07777) << "a plain create's permissions";
  EXPECT_TRUE(batch.FailedPaths().empty());
  EXPECT_EQ(0, LastFileWriteFailure());
}

// In a child process under a file-size limit of 4 KB: the file of 64 KB
// fails at its write, loses its temporary file at once and keeps its
// target, with the size limit as the reason; the files before and after it
// are put in place by the commit.
TEST_F(SafeWriter, BatchFileWhoseWriteFailsKeepsItsTarget) {
  Write(dir_ / "big.dxf", "previous");
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    rlimit limit{4096, 4096};
    setrlimit(RLIMIT_FSIZE, &limit);
    SafeFileBatch batch;
    SafeFileWriter writer;
    int code = 0;
    if (!WriteInto(batch, writer, dir_ / "a.dxf", "new a")) code = 11;
    if (WriteInto(batch, writer, dir_ / "big.dxf", std::string(65536, 'x'))) code = 12;
    if (writer.FailureId() != FileSizeLimit) code = 13;
    if (!WriteInto(batch, writer, dir_ / "c.dxf", "new c")) code = 14;
    if (batch.Waiting() != 2) code = 15;
    if (!batch.Commit()) code = 16;
    _exit(code);
  }
  int status = 0;
  ASSERT_EQ(child, waitpid(child, &status, 0));
  ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  EXPECT_EQ(0, WEXITSTATUS(status));
  EXPECT_EQ("new a", Read(dir_ / "a.dxf"));
  EXPECT_EQ("previous", Read(dir_ / "big.dxf"));
  EXPECT_EQ("new c", Read(dir_ / "c.dxf"));
  EXPECT_EQ((std::vector<std::string>{"a.dxf", "big.dxf", "c.dxf"}), Names(dir_));
}

// A file that cannot be put in place at the commit (its target became a
// folder meanwhile) loses its temporary file and is named with the reason;
// the others are in place.
TEST_F(SafeWriter, BatchFileThatCannotBePutInPlaceIsNamed) {
  Write(dir_ / "a.dxf", "old a");
  SafeFileBatch batch;
  SafeFileWriter writer;
  ASSERT_TRUE(WriteInto(batch, writer, dir_ / "a.dxf", "new a"));
  ASSERT_TRUE(WriteInto(batch, writer, dir_ / "b.dxf", "new b"));
  ASSERT_TRUE(WriteInto(batch, writer, dir_ / "c.dxf", "new c"));
  fs::create_directories(dir_ / "b.dxf" / "inside");
  EXPECT_FALSE(batch.Commit());
  EXPECT_EQ((std::vector<std::string>{(dir_ / "b.dxf").string()}), batch.FailedPaths());
  EXPECT_EQ(FileWriteError, batch.FailureId());
  EXPECT_EQ(FileWriteError, LastFileWriteFailure());
  EXPECT_EQ("new a", Read(dir_ / "a.dxf"));
  EXPECT_TRUE(fs::is_directory(dir_ / "b.dxf" / "inside"));
  EXPECT_EQ("new c", Read(dir_ / "c.dxf"));
  EXPECT_EQ((std::vector<std::string>{"a.dxf", "b.dxf", "c.dxf"}), Names(dir_));
}

TEST_F(SafeWriter, BatchDestroyedWithFilesWaitingPutsThemInPlace) {
  {
    SafeFileBatch batch;
    SafeFileWriter writer;
    ASSERT_TRUE(WriteInto(batch, writer, dir_ / "x.dxf", "x"));
  }
  EXPECT_EQ("x", Read(dir_ / "x.dxf"));
  EXPECT_EQ((std::vector<std::string>{"x.dxf"}), Names(dir_));
}

}  // namespace
