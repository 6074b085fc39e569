// Folders and files of the tests: folders of the running test in the
// system's temporary folder (TMPDIR), removed when the test ends, whole files
// as bytes, the project-file fixture.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <system_error>
#include <vector>

namespace test_folder_impl {

// What the tests asked to be removed: at the end of the running test
// (passed or failed), and at the end of the program for what was asked
// outside a test. GoogleTest deletes its listeners at the program's end.
class Removals : public ::testing::EmptyTestEventListener {
 public:
  ~Removals() override {
    RemoveAll(atTestEnd_);
    RemoveAll(atProgramEnd_);
  }
  void OnTestEnd(const ::testing::TestInfo&) override {
    std::lock_guard<std::mutex> hold(lock_);
    RemoveAll(atTestEnd_);
    scratch_.clear();
  }
  void Add(const std::filesystem::path& path) {
    std::lock_guard<std::mutex> hold(lock_);
    (InTest() ? atTestEnd_ : atProgramEnd_).push_back(path);
  }
  // The running test's scratch folder, made (empty) at its first use.
  std::filesystem::path Scratch() {
    std::lock_guard<std::mutex> hold(lock_);
    if (!scratch_.empty() && InTest()) return scratch_;
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("pelsar-test-" + std::to_string(getpid()) + "-" + std::to_string(++made_));
    std::error_code e;
    std::filesystem::remove_all(dir, e);
    std::filesystem::create_directories(dir);
    if (InTest()) {
      scratch_ = dir;
      atTestEnd_.push_back(dir);
    } else {
      atProgramEnd_.push_back(dir);
    }
    return dir;
  }

 private:
  static bool InTest() { return ::testing::UnitTest::GetInstance()->current_test_info() != nullptr; }
  static void RemoveAll(std::vector<std::filesystem::path>& paths) {
    std::error_code e;
    for (auto p = paths.rbegin(); p != paths.rend(); ++p) std::filesystem::remove_all(*p, e);
    paths.clear();
  }

  std::mutex lock_;
  std::vector<std::filesystem::path> atTestEnd_, atProgramEnd_;
  std::filesystem::path scratch_;
  int made_ = 0;
};

inline Removals& TheRemovals() {
  static Removals* const removals = [] {
    auto* r = new Removals();
    ::testing::UnitTest::GetInstance()->listeners().Append(r);
    return r;
  }();
  return *removals;
}

}  // namespace test_folder_impl

// Removes `path` (a file, or a folder with all it holds) when the running
// test ends, whether it passed or failed; asked outside a test, when the
// program ends. A test that crashes leaves its files: the test command runs
// the tests in a temporary folder of its own, which it removes.
inline void RemoveAfterTest(const std::filesystem::path& path) { test_folder_impl::TheRemovals().Add(path); }

// The running test's own empty folder in the temporary folder, the same for
// every call in one test; removed with all it holds when the test ends.
inline std::filesystem::path TestScratchFolder() { return test_folder_impl::TheRemovals().Scratch(); }

// Makes (emptied first) the folder "<prefix>-<process id>-<test name>" in the
// temporary folder and returns its path; it is removed when the test ends.
// The slashes of a parameterised test's names ("Cases/Suite", "Test/0")
// become '_', so that the folder is one folder.
inline std::filesystem::path FreshTestFolder(const std::string& prefix) {
  namespace fs = std::filesystem;
  std::string name = prefix + "-" + std::to_string(getpid()) + "-" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name();
  std::replace(name.begin(), name.end(), '/', '_');
  const fs::path dir = fs::temp_directory_path() / name;
  fs::remove_all(dir);
  fs::create_directories(dir);
  RemoveAfterTest(dir);
  return dir;
}

// The bytes of a file (none when it cannot be read); writes bytes as a file.
// Read in one piece: the fuzz targets read several files per input.
inline std::vector<uint8_t> ReadFileBytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary | std::ios::ate);
  if (!in) return {};
  const std::streamoff size = in.tellg();
  if (size <= 0) return {};
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  in.seekg(0);
  in.read(reinterpret_cast<char*>(bytes.data()), size);
  bytes.resize(static_cast<size_t>(in.gcount()));
  return bytes;
}
inline bool WriteFileBytes(const std::filesystem::path& p, const uint8_t* data, size_t size) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  return static_cast<bool>(out);
}
inline void WriteFileBytes(const std::filesystem::path& p, const std::vector<uint8_t>& b) {
  WriteFileBytes(p, b.data(), b.size());
}
// The same as text: the file's bytes whole (empty when it cannot be read).
inline std::string ReadFileText(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
inline void WriteFileText(const std::filesystem::path& p, const std::string& text) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
}
// Cuts the last `bytes` bytes off a file, as a copy broken off in transfer
// would be; false when the file is missing or shorter.
inline bool CutFileEnd(const std::filesystem::path& p, uintmax_t bytes) {
  std::error_code e;
  const uintmax_t size = std::filesystem::file_size(p, e);
  if (e || size < bytes) return false;
  std::filesystem::resize_file(p, size - bytes, e);
  return !e;
}

// A fixture of the project-file tests: a fresh folder `dir_`, no model arrays
// kept from an earlier file; the building is destroyed and the folder
// removed at the end.
class ProjectFileFixture : public ::testing::Test {
 protected:
  explicit ProjectFileFixture(const char* prefix) : prefix_(prefix) {}
  void SetUp() override;
  void TearDown() override;

  std::filesystem::path dir_;

 private:
  std::string prefix_;
};
