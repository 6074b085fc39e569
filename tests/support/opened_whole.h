// Whether the program's own reader takes a file it wrote as it is: the
// property of every command that says it is done and saves (the design, the
// pushover, the shakedown), for the fuzz targets that replay them in their
// own process.
#pragma once

#include <string>

#include "model/building.h"
#include "model/files/project_file.h"
#include "platform/ui.h"
#include "tests/support/recording_ui.h"

// Opens the binary project file `path` into a new building and returns the
// first box of that opening that says values were held within their limits
// or results dropped; empty when it opened whole, or when the interface in
// force is no RecordingUserInterface (nothing to read the boxes from). The
// building stays open.
inline std::string HeldOrDroppedOnOpening(const std::string& path) {
  RecordingUserInterface* ui = dynamic_cast<RecordingUserInterface*>(&UI());
  const size_t before = ui ? ui->messageBoxes.size() : 0;
  CreateBuilding();
  if (!Building->Open(ProjectFileBinary, path)) return "the file it saved does not open: " + path;
  if (!ui) return std::string();
  for (size_t i = before; i < ui->messageBoxes.size(); ++i) {
    const std::string& text = ui->messageBoxes[i].text;
    if (text.find("fuori dai limiti") != std::string::npos || text.find("non validi") != std::string::npos)
      return "opening what it saved: " + text;
  }
  return std::string();
}
