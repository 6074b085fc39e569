// Saving the building in memory and opening the file again, as a user does
// after a change: the tests of what the readers keep and say.
#pragma once

#include <filesystem>
#include <string>

#include "model/building.h"
#include "model/files/project_file.h"
#include "tests/support/recording_ui.h"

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
