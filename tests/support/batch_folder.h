// The fixture of the pelsar-batch tests: a fresh folder for the test and a new
// building; Batch runs pelsar-batch in that folder.
#pragma once

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "model/building.h"
#include "tests/support/build_paths.h"
#include "tests/support/test_folder.h"

// pelsar-batch ARGS in the folder `dir`; its exit status, standard output in
// `out` (standard output and standard error are left there as batch.stdout
// and batch.stderr).
inline int RunBatchIn(const std::filesystem::path& dir, const std::string& args, std::string& out) {
  const std::string cmd =
      "cd '" + dir.string() + "' && '" + BatchExe() + "' " + args + " >batch.stdout 2>batch.stderr";
  const int raw = std::system(cmd.c_str());
  const std::vector<uint8_t> bytes = ReadFileBytes(dir / "batch.stdout");
  out.assign(bytes.begin(), bytes.end());
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

class BatchFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = FreshTestFolder(std::string("pelsar-batch-") +
                           ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name());
    CreateBuilding();
  }
  void TearDown() override {
    DestroyBuilding();
    std::filesystem::remove_all(dir_);
  }
  // pelsar-batch ARGS in the test folder; its exit status, standard output in
  // `out` (standard error goes to batch.stderr).
  int Batch(const std::string& args, std::string& out) { return RunBatchIn(dir_, args, out); }
  // What the last run wrote on standard error.
  std::string Errors() const {
    const std::vector<uint8_t> bytes = ReadFileBytes(dir_ / "batch.stderr");
    return std::string(bytes.begin(), bytes.end());
  }
  std::string Path(const char* name) const { return (dir_ / name).string(); }
  // The state flags of a saved project, as `info` prints them (the first 11).
  std::string FlagsOf(const std::string& name) {
    std::string out;
    if (Batch("info '" + name + "'", out) != 0) return "unreadable";
    std::istringstream in(out);
    std::string line;
    while (std::getline(in, line))
      if (line.rfind("flags ", 0) == 0) return line.substr(6, 11);
    return "no flags";
  }
  // The palazzina of tests/fixtures designed by pelsar-batch, as designed.pel
  // (the design exits 3 when it names under-sized members, and saves its
  // file all the same).
  void DesignPalazzina() {
    std::filesystem::copy_file(std::filesystem::path(TestSourceDir()) / "tests" / "fixtures" / "palazzina-modal.pel",
                               dir_ / "palazzina.pel");
    std::string out;
    const int designed = Batch("design palazzina.pel designed.pel", out);
    ASSERT_TRUE(designed == 0 || designed == 3) << designed << Errors();
  }
  // The palazzina designed, then shaken down in both slots, as shaken.pel.
  void ShakePalazzina() {
    ASSERT_NO_FATAL_FAILURE(DesignPalazzina());
    std::string out;
    ASSERT_EQ(Batch("shakedown designed.pel shaken.pel", out), 0) << Errors();
  }

  std::filesystem::path dir_;
};

// The lines of pelsar-batch's output that start with `first`.
inline std::vector<std::string> BatchLines(const std::string& out, const std::string& first) {
  std::vector<std::string> lines;
  std::istringstream in(out);
  std::string line;
  while (std::getline(in, line))
    if (line.rfind(first, 0) == 0) lines.push_back(line);
  return lines;
}

// The number after the word `key` in a line of words "name N key value
// ...": a key after the name first ("shakedown ... shakedown X" gives X),
// the name itself last ("run 3 ..." gives 3 for "run"); NAN when missing.
inline double BatchValue(const std::string& line, const std::string& key) {
  std::istringstream in(line);
  std::string name, word;
  in >> name;
  const std::streampos afterName = in.tellg();
  while (in >> word)
    if (word == key && in >> word) return std::atof(word.c_str());
  if (name == key) {
    in.clear();
    in.seekg(afterName);
    if (in >> word) return std::atof(word.c_str());
  }
  return NAN;
}
