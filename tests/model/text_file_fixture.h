// The text-file tests' fixture: a fresh building in a test folder, export
// and import through files in it, and helpers over the file's lines.
#pragma once

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "model/records/bar_type.h"
#include "model/building.h"
#include "model/records/column.h"
#include "model/records/concrete.h"
#include "model/records/dimensions.h"
#include "model/records/footing_type.h"
#include "model/records/level.h"
#include "model/records/limit_state.h"
#include "model/records/load_condition.h"
#include "model/records/project.h"
#include "model/reinforcement/reinf_rules.h"
#include "model/records/section_type.h"
#include "model/records/slab_type.h"
#include "model/records/slab_zone.h"
#include "model/records/span.h"
#include "model/files/project_file.h"
#include "model/files/text_file.h"
#include "platform/strings.h"
#include "platform/text.h"
#include "tests/support/layer_doubles.h"
#include "tests/support/recording_ui.h"
#include "tests/support/test_folder.h"

namespace fs = std::filesystem;

namespace {

// Inline: a unity batch may hold a test that includes this and uses none.
inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t p = 0;
  while (p < text.size()) {
    size_t e = text.find("\r\n", p);
    if (e == std::string::npos) e = text.size();
    lines.push_back(text.substr(p, e - p));
    p = e + 2;
  }
  return lines;
}

inline std::string Join(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& l : lines) text += l + "\r\n";
  return text;
}

// Index of the first data row of the n-th section `tag` (0-based).
inline size_t FirstRow(const std::vector<std::string>& lines, const std::string& tag, int n = 0) {
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i] != tag || n-- > 0) continue;
    size_t r = i + 1;
    while (r < lines.size() && lines[r].compare(0, 2, "//") == 0) ++r;
    return r;
  }
  ADD_FAILURE() << "no section " << tag;
  return lines.size();
}

template <class R>
bool SameBytes(const R& a, const R& b) {
  return std::memcmp(&a, &b, sizeof(R)) == 0;
}

}  // namespace

// Outside the anonymous namespace: the test files that include this header
// share the one fixture class, as GoogleTest asks of a suite's tests.
class TextFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = FreshTestFolder("pelsar-text").string();
    CreateBuilding();
  }
  void TearDown() override {
    DestroyBuilding();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  std::string Path(const std::string& name) const { return (fs::path(dir_) / name).string(); }

  // Exports the building and returns the file's text.
  std::string Export(const std::string& name = "out.txt") {
    EXPECT_TRUE(WriteTextProject(Path(name)));
    return ReadFileText(Path(name));
  }
  // Imports `text` into a new building.
  bool Import(const std::string& text) {
    WriteFileText(Path("in.txt"), text);
    CreateBuilding();
    ui.Reset();
    return ReadTextProject(Path("in.txt"));
  }

  RecordingUserInterface ui;  // answers OK
  std::string dir_;
};
