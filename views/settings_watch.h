// The stored settings an options window edits (drawing options, page
// layouts): they are saved with the project, so an edit that changes them
// marks it unsaved. The watch keeps them as they were last seen; Note()
// after an edit marks the project unsaved when they differ, once a change;
// Seen() takes them as they stand (a window loading what another project
// brought).
#pragma once

#include <cstring>

#include "model/hub/flux.h"

template <class Record>
class SettingsWatch {
 public:
  explicit SettingsWatch(const Record& watched) : watched_(watched) { std::memcpy(&seen_, &watched_, sizeof seen_); }

  void Seen() { std::memcpy(&seen_, &watched_, sizeof seen_); }

  void Note() {
    if (std::memcmp(&seen_, &watched_, sizeof seen_) == 0) return;
    std::memcpy(&seen_, &watched_, sizeof seen_);
    MarkBuildingUnsaved();
  }

 private:
  const Record& watched_;
  Record seen_;
};
