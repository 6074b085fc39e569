// Saving the building in memory and opening the file again, as a user does
// after a change: the tests of what the readers keep and say.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "model/building.h"
#include "model/files/project_file.h"
#include "tests/support/recording_ui.h"
#include "tests/support/test_folder.h"

// Saves the building as `kind` (p.pel or p.txt in `dir`) and opens it again
// into a new building; `ui` keeps the boxes of the opening only. False when
// the file cannot be written or read.
inline bool SaveAndOpenAgain(const std::filesystem::path& dir, int kind, RecordingUserInterface& ui) {
  const std::string path = (dir / (kind == ProjectFileBinary ? "p.pel" : "p.txt")).string();
  if (!Building->Save(kind, path)) return false;
  CreateBuilding();
  ui.Reset();
  return Building->Open(kind, path);
}

// A test of what the readers keep and say: a test folder of its own, named
// after `folder`; the building destroyed and the folder removed at the end.
class ReopenedBuildingTest : public ::testing::Test {
 protected:
  explicit ReopenedBuildingTest(const char* folder) : folder_(folder) {}
  void SetUp() override { dir_ = FreshTestFolder(folder_); }
  void TearDown() override {
    DestroyBuilding();
    std::filesystem::remove_all(dir_);
  }
  // The building saved as `kind` and opened again (see SaveAndOpenAgain).
  bool Reopen(int kind) { return SaveAndOpenAgain(dir_, kind, ui); }
  // The texts of the boxes of the last opening, UTF-8, in order.
  std::vector<std::string> Boxes() const {
    std::vector<std::string> texts;
    for (size_t i = 0; i < ui.messageBoxes.size(); ++i) texts.push_back(ui.MessageTextUtf8(i));
    return texts;
  }
  // Every box of the last opening, one after the other.
  std::string AllBoxes() const {
    std::string all;
    for (const std::string& t : Boxes()) all += t + "\n---\n";
    return all;
  }

  RecordingUserInterface ui;
  std::filesystem::path dir_;

 private:
  const char* folder_;
};
