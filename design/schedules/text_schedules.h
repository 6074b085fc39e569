// The reinforcement schedules of the text project file: after the frames,
// before the member forces, the designed columns (DIARPI, DISTPI, DIFEPI),
// beams (DIARTR, DIFETR) and footings (DIZOPL, DIFEPL). Each part writes only
// when the elastic analysis and its own design flag are set.
#pragma once

#include <string>

// Each appends its sections to `text`; false only where a failed write ends
// the export.
bool WriteColumnSchedules(std::string& text);
bool WriteBeamSchedules(std::string& text);
bool WriteFootingSchedules(std::string& text);

// The three in their order.
bool WriteReinforcementSchedules(std::string& text);

