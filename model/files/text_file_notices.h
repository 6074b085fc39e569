#pragma once

#include <string>
#include <vector>

#include "model/files/text_rows.h"

// The text project file's notices to the user.

// After writing: the designed kinds the file lists but no reader takes back
// ("travi, pilastri"), said in a warning box; nothing when none is designed.
void TellDesignsNotKept();

// After writing: the pushover panel's settings (directions, distribution,
// eccentricity, conditions, mechanisms, reduction factors), which the file
// has no place for and a reader takes as the defaults; said in a warning box
// that lists those that differ from the defaults, nothing when none does.
void TellPushoverSettingsNotKept();

// After reading the file at `path`: the designed kinds whose schedules it
// lists, which the building opens without; nothing when it lists none.
void TellSchedulesNotRead(const std::string& path);

// The sections the forward search did not find, named for the user: a
// section once, a per-level section with its levels ("DATPIL (liv. 0-3)").
std::string SkippedText(const std::vector<TextSectionReader::Skipped>& skipped);

// The values stored at the limit of their field, one a line: "DATTRV (liv. 1)
// riga 2: 40000 -> 32767", in the file's unit.
std::string ClampedText(const std::vector<TextSectionReader::ClampedValue>& clamped);
